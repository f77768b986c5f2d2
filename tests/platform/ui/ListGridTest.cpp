#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include "platform/ui/ListGrid.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

namespace {

using kestro::Value;
using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;
using kestro::ui::ListGrid;

const QString AllLines = "SELECT ID, NOMBRE, GRUPO, IMPORTE, OK, CODIGO FROM LINEAS ORDER BY ID";

// The model tester's findings, which it reports as warnings of its own category.
QStringList modelFailures;
QtMessageHandler previousHandler = nullptr;
void collectModelFailures(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        QLatin1String(context.category) == QLatin1String("qt.modeltest"))
        modelFailures << text;
    else if (previousHandler)
        previousHandler(type, context, text);
}

class ListGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every reset, insert and removal the grid makes is checked against
        // the rules views rely on, as it happens.
        modelFailures.clear();
        previousHandler = qInstallMessageHandler(collectModelFailures);
        tester_ = std::make_unique<QAbstractItemModelTester>(
            grid_.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        database_ = folder_.createDatabase(
            "Datos.mdb",
            {"CREATE TABLE LINEAS (ID INTEGER PRIMARY KEY, NOMBRE TEXT(50) COLLATE JETTEXT, "
             "GRUPO TEXT(10) COLLATE JETTEXT, IMPORTE DOUBLE, OK BIT NOT NULL DEFAULT 0, "
             "CODIGO TEXT(2))",
             "INSERT INTO LINEAS VALUES (1, 'ana', 'B', 1234.5, -1, '01')",
             "INSERT INTO LINEAS VALUES (2, 'luis', 'A', 1000000, 0, '02')",
             "INSERT INTO LINEAS VALUES (3, 'Carmen', 'B', 0.005, -1, '03')",
             "INSERT INTO LINEAS VALUES (4, 'Beatriz', 'A', -2.5, 0, NULL)",
             "CREATE TABLE GRUPOS (GRUPO TEXT(10), TEXTO TEXT(20))",
             "INSERT INTO GRUPOS VALUES ('A', 'Grupo A')",
             "INSERT INTO GRUPOS VALUES ('B', 'Grupo B')"});
        grid_.resize(600, 300);
        grid_.show();
    }
    void TearDown() override {
        tester_.reset();
        qInstallMessageHandler(previousHandler);
        EXPECT_TRUE(modelFailures.isEmpty()) << modelFailures.join('\n').toStdString();
    }

    bool bind(const QString& sql) {
        grid_.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + database_ +
                                  ";Persist Security Info=False");
        grid_.setRecordSource(sql);
        return grid_.rebind(true);
    }

    QModelIndex indexOfRow(int row, int column = 1) {
        grid_.setCurrentRow(row);
        const QModelIndex current = grid_.view()->currentIndex();
        return current.sibling(current.row(), column - 1);
    }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) {
        return grid_.model()->data(indexOfRow(row, column), role);
    }
    QString names() {
        QStringList list;
        for (int r = 1; r <= grid_.rowCount(); ++r) {
            grid_.setCurrentRow(r);
            list << (grid_.isGroupRow(r)
                         ? "[" + cell(r, 1).toString().section(" (", 0, 0).section(": ", -1) + "]"
                         : grid_.value(2).toText());
        }
        return list.join(",");
    }

    TempProgramFolder folder_;
    QString database_;
    ListGrid grid_;
    std::unique_ptr<QAbstractItemModelTester> tester_;  // after the grid: gone before it
};

TEST_F(ListGridTest, ColumnsComeFromTheStatementInOrder) {
    ASSERT_TRUE(bind(AllLines));
    ASSERT_EQ(grid_.columnCount(), 6);
    const QStringList expected{"ID", "NOMBRE", "GRUPO", "IMPORTE", "OK", "CODIGO"};
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(grid_.columnName(c), expected[c - 1]);
        EXPECT_EQ(grid_.columnCaption(c), expected[c - 1]);
    }
    EXPECT_EQ(grid_.columnType(4), 5);
    EXPECT_EQ(grid_.columnType(5), 11);
    EXPECT_EQ(grid_.rowCount(), 4);
    EXPECT_EQ(grid_.currentRow(), 1);
    EXPECT_EQ(grid_.value(2).toText(), "ana");
    EXPECT_TRUE(grid_.value(5).toBoolean());
    EXPECT_TRUE(grid_.value(7).isNull());  // outside the grid
}

TEST_F(ListGridTest, ColumnLayoutReadsBackAndReachesTheView) {
    ASSERT_TRUE(bind(AllLines));
    grid_.setColumnCaption(2, "Nombre");
    grid_.setColumnHeaderAlignment(2, kestro::ui::AlignCenter);
    grid_.setColumnAlignment(4, kestro::ui::AlignRight);
    grid_.setColumnSecondText(5, "Datos completos");
    grid_.setColumnVisible(1, false);
    grid_.setColumnWidth(1, 1200);
    grid_.setColumnWidth(2, 3000);
    grid_.setColumnWidth(6, 0);

    auto* model = grid_.model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Nombre");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(cell(1, 4, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(), "Datos completos");
    EXPECT_FALSE(grid_.isColumnVisible(1));
    EXPECT_TRUE(grid_.view()->isColumnHidden(0));
    EXPECT_EQ(grid_.columnWidth(1), 1200);  // a hidden column keeps its width
    EXPECT_EQ(grid_.columnWidth(2), 3000);
    EXPECT_EQ(grid_.view()->header()->sectionSize(1), 200);  // 15 twips to the pixel
    EXPECT_TRUE(grid_.isColumnVisible(6));
    EXPECT_TRUE(grid_.view()->isColumnHidden(5));  // no width, nothing shown

    // Auto size fits the longest text, hidden or not.
    grid_.autoSizeColumn(2);
    const int fitted = grid_.columnWidth(2);
    EXPECT_GT(fitted, 0);
    EXPECT_EQ(fitted % 15, 0);
    EXPECT_GE(fitted / 15, grid_.view()->fontMetrics().horizontalAdvance("Beatriz"));
    EXPECT_LT(fitted, 3000);
    grid_.autoSizeColumn(1);
    EXPECT_GT(grid_.columnWidth(1), 0);

    // Header styles, tags, and a row height for wrapped text.
    auto& ordered = grid_.addFormatStyle("ConOrden");
    ordered.setBackColor(QColor(192, 255, 192));
    ordered.setFontBold(true);
    grid_.setColumnHeaderStyle(2, "ConOrden");
    grid_.setColumnTag(2, "06");
    EXPECT_EQ(grid_.columnTag(2), "06");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
              QColor(192, 255, 192));
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    grid_.setColumnHeaderStyle(2, "");
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
    grid_.setColumnWordWrap(2, true);
    grid_.setRowHeight(500);
    EXPECT_EQ(grid_.view()->visualRect(indexOfRow(2, 2)).height(), 33);

    // Operations on columns that are not there change nothing.
    grid_.setColumnCaption(9, "x");
    EXPECT_EQ(grid_.columnCaption(9), "");
}

// Column changes made in a batch (batches may nest) reach the view once,
// when the outermost ends, exactly as the same changes made one by one.
TEST_F(ListGridTest, ColumnChangesInABatchReachTheViewWhenTheBatchEnds) {
    const auto cambia = [](ListGrid& g) {
        g.setColumnCaption(2, "Nombre de la persona");
        g.setColumnCaption(3, "Grupo");
        g.setColumnVisible(1, false);
        g.setColumnWidth(2, 600);  // narrower than its heading's longest word
        g.setColumnWidth(4, 1500);
        g.autoSizeColumn(3);
        g.setColumnWidth(6, 0);
    };
    const auto vista = [](const ListGrid& g) {
        QStringList out;
        for (int c = 0; c < g.columnCount(); ++c)
            out << QString("%1:%2")
                       .arg(g.view()->isColumnHidden(c) ? "-" : "+")
                       .arg(g.view()->header()->sectionSize(c));
        return out.join(' ') + QString(" h%1").arg(g.view()->header()->height());
    };
    ASSERT_TRUE(bind(AllLines));
    const QString antes = vista(grid_);
    cambia(grid_);
    const QString unoAUno = vista(grid_);
    ASSERT_NE(unoAUno, antes);

    ListGrid otra;
    otra.resize(600, 300);
    otra.show();
    otra.setConnectionString(grid_.connectionString());
    otra.setRecordSource(AllLines);
    ASSERT_TRUE(otra.rebind(true));
    {
        ListGrid::LayoutBatch fuera(otra);
        {
            ListGrid::LayoutBatch dentro(otra);
            cambia(otra);
        }
        EXPECT_EQ(vista(otra), antes) << "laid out before the outer batch ended";
        EXPECT_EQ(otra.columnCaption(2), "Nombre de la persona");  // the settings read back at once
    }
    EXPECT_EQ(vista(otra), unoAUno);
}

// Reading the rows again keeps the groups and the sort keys.
TEST_F(ListGridTest, ARebindKeepsItsGroupsAndSortKeys) {
    ASSERT_TRUE(bind(AllLines));
    grid_.addGroup(3, 1);
    grid_.addSortKey(2, -1);
    ASSERT_EQ(names(), "[A],luis,Beatriz,[B],Carmen,ana");
    ASSERT_TRUE(grid_.rebind(false));
    EXPECT_EQ(grid_.currentRow(), 1);
    EXPECT_EQ(grid_.groups().size(), 1u);
    EXPECT_EQ(grid_.sortKeys().size(), 1u);
    EXPECT_EQ(names(), "[A],luis,Beatriz,[B],Carmen,ana");
}

TEST_F(ListGridTest, FormSettingsOfEveryList) {
    ASSERT_TRUE(bind(AllLines));
    EXPECT_FALSE(grid_.editAllowed());
    EXPECT_EQ(grid_.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid_.view()->header()->sectionsMovable());
    EXPECT_FALSE(grid_.groupByBoxVisible());
    EXPECT_EQ(grid_.headerHeight(), 285);
    EXPECT_EQ(grid_.view()->header()->height(), 19);
}

TEST(ListGridFormat, NumbersTheSpanishWay) {
    struct Case {
        double value;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1000000, "#,##0", "1.000.000"},
        {0.005, "#,##0.00", "0,01"},
        {1.005, "#,##0.00", "1,01"},
        {-2.5, "#,##0", "-3"},
        {-0.001, "#,##0.00", "0,00"},
        {999.995, "#,##0.00", "1.000,00"},
        {0, "#,##0", "0"},
        {12345.678, "0.00", "12345,68"},
        {123456789012.5, "#,##0", "123.456.789.013"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kestro::ui::formatNumber(c.value, c.format), c.shown) << c.value << c.format;
}

TEST_F(ListGridTest, DisplayFormatsAndValueLists) {
    ASSERT_TRUE(bind(AllLines));
    grid_.setColumnFormat(4, "#,##0.00");
    EXPECT_EQ(cell(1, 4).toString(), "1.234,50");
    EXPECT_EQ(cell(3, 4).toString(), "0,01");
    EXPECT_EQ(grid_.value(4).toDouble(), 0.005);  // the value itself is untouched
    grid_.setColumnFormat(4, "#,##0");
    EXPECT_EQ(cell(2, 4).toString(), "1.000.000");
    grid_.setColumnFormat(4, "");
    EXPECT_EQ(cell(1, 4).toString(), "1234,5");

    grid_.setColumnValueList(6, {{Value("01"), "Uno"}, {Value("02"), "Dos"}});
    EXPECT_EQ(cell(1, 6).toString(), "Uno");
    EXPECT_EQ(grid_.value(6).toText(), "01");
    EXPECT_EQ(cell(2, 6).toString(), "Dos");
    EXPECT_EQ(cell(3, 6).toString(), "03");  // no text for the code
    EXPECT_EQ(cell(4, 6).toString(), "");
    grid_.clearColumnValueList(6);
    EXPECT_EQ(cell(1, 6).toString(), "01");

    // Yes/no cells show as check boxes.
    EXPECT_EQ(cell(1, 5, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(cell(2, 5, Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(ListGridTest, GroupRowsAreNumberedAndReadAsNull) {
    ASSERT_TRUE(bind(AllLines));
    grid_.addGroup(3, 1);
    grid_.addSortKey(2, 1);
    EXPECT_EQ(grid_.rowCount(), 6);
    EXPECT_EQ(names(), "[A],Beatriz,luis,[B],ana,Carmen");
    EXPECT_TRUE(grid_.isGroupRow(1));
    EXPECT_FALSE(grid_.isGroupRow(2));
    ASSERT_TRUE(grid_.setCurrentRow(4));
    for (int c = 1; c <= 6; ++c) EXPECT_TRUE(grid_.value(c).isNull());
    EXPECT_EQ(grid_.rowBookmark(4), 0);
    ASSERT_TRUE(grid_.setCurrentRow(3));
    EXPECT_EQ(grid_.value(2).toText(), "luis");
    EXPECT_EQ(grid_.rowOfBookmark(grid_.rowBookmark(3)), 3);
    // A band shows the value and the count, and the caption only where the
    // screen gave the column one: never the column's own name.
    EXPECT_EQ(cell(1, 1).toString(), "A (2)");
    grid_.setColumnCaption(3, "Grupo");
    EXPECT_EQ(cell(1, 1).toString(), "Grupo: A (2)");
    grid_.setColumnCaption(3, "");
    EXPECT_EQ(cell(1, 1).toString(), "A (2)");

    // Groups cannot be closed: neither a double click on a band nor the keys
    // change the rows or their numbers.
    QTreeView* view = grid_.view();
    const QRect band = view->visualRect(indexOfRow(4, 1));
    ASSERT_TRUE(grid_.setCurrentRow(5));  // ana
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, band.center());
    view->setFocus();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Minus, Qt::Key_Asterisk}) QTest::keyClick(view, key);
    EXPECT_EQ(grid_.rowCount(), 6);
    EXPECT_EQ(names(), "[A],Beatriz,luis,[B],ana,Carmen");
    view->collapse(indexOfRow(1, 1));
    EXPECT_EQ(grid_.rowCount(), 6);
    EXPECT_FALSE(grid_.isGroupRow(2));

    // A screen closes them all at once, and opens them all again.
    grid_.collapseAll();
    EXPECT_EQ(grid_.rowCount(), 2);
    EXPECT_TRUE(grid_.isGroupRow(2));
    grid_.expandAll();
    EXPECT_EQ(names(), "[A],Beatriz,luis,[B],ana,Carmen");
    view->collapse(indexOfRow(1, 1));
    EXPECT_EQ(grid_.rowCount(), 6);

    grid_.clearGroups();
    grid_.addGroup(3, -1);
    EXPECT_EQ(names(), "[B],ana,Carmen,[A],Beatriz,luis");
    ASSERT_EQ(grid_.groups().size(), 1u);
    EXPECT_EQ(grid_.groups()[0].column, 3);
    EXPECT_EQ(grid_.groups()[0].direction, -1);
}

TEST_F(ListGridTest, SortKeysBothWaysAndKeepTheCurrentRecord) {
    ASSERT_TRUE(bind(AllLines));
    ASSERT_TRUE(grid_.setCurrentRow(3));  // Carmen
    grid_.addSortKey(2, 1);
    grid_.applySort();
    EXPECT_EQ(grid_.value(2).toText(), "Carmen");
    EXPECT_EQ(grid_.currentRow(), 3);
    EXPECT_EQ(names(), "ana,Beatriz,Carmen,luis");  // text without regard to case
    grid_.clearSortKeys();
    grid_.addSortKey(2, -1);
    EXPECT_EQ(names(), "luis,Carmen,Beatriz,ana");
    grid_.clearSortKeys();
    grid_.addSortKey(4, 1);  // numbers by value
    EXPECT_EQ(names(), "Beatriz,Carmen,ana,luis");
    grid_.addSortKey(1, -1);
    ASSERT_EQ(grid_.sortKeys().size(), 2u);
    EXPECT_EQ(grid_.sortKeys().back().column, 1);
}

TEST_F(ListGridTest, TextSortsAsTheDatabaseOrdersIt) {
    ASSERT_TRUE(bind(AllLines));
    TempProgramFolder folder;
    const QString file = folder.createDatabase(
        "Orden.mdb", {"CREATE TABLE T (ID INTEGER, N TEXT(20) COLLATE JETTEXT)",
                      "INSERT INTO T VALUES (1, 'Nuria')", "INSERT INTO T VALUES (2, 'Ñandú')",
                      "INSERT INTO T VALUES (3, 'Arco')", "INSERT INTO T VALUES (4, 'Área')",
                      "INSERT INTO T VALUES (5, 'Oscar')", "INSERT INTO T VALUES (6, 'árbol')",
                      "INSERT INTO T VALUES (7, 'Zoe')"});
    grid_.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file +
                              ";Persist Security Info=False");
    grid_.setRecordSource("SELECT ID, N FROM T");
    ASSERT_TRUE(grid_.rebind(true));
    grid_.addSortKey(2, 1);
    EXPECT_EQ(names(), "árbol,Arco,Área,Nuria,Ñandú,Oscar,Zoe");
    grid_.clearSortKeys();
    grid_.addGroup(2, 1);
    grid_.setCurrentRow(1);
    EXPECT_EQ(cell(1, 1).toString(), "árbol (1)");
}

// Values the order holds equal (the same text in another case) make one
// group, named as its first row, and keep the order they were read in, under
// every key and both ways; Null comes before the empty text, and numbers go
// by value, not by their text.
TEST_F(ListGridTest, ValuesTheOrderHoldsEqualStayTogetherInReadOrder) {
    TempProgramFolder folder;
    const QString file = folder.createDatabase(
        "Iguales.mdb",
        {"CREATE TABLE T (ID INTEGER, N TEXT(20), G TEXT(10) COLLATE JETTEXT, C TEXT(5), "
         "V DOUBLE)",
         "INSERT INTO T VALUES (1, 'uno', 'Norte', 'AC', 10)",
         "INSERT INTO T VALUES (2, 'dos', 'NORTE', NULL, 9)",
         "INSERT INTO T VALUES (3, 'tres', 'sur', 'ac', 10)",
         "INSERT INTO T VALUES (4, 'cuatro', 'norte', '', 100)",
         "INSERT INTO T VALUES (5, 'cinco', 'Sur', 'AC', 9)",
         "INSERT INTO T VALUES (6, 'seis', 'Ñu', 'es', 2)"});
    grid_.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file +
                              ";Persist Security Info=False");
    grid_.setRecordSource("SELECT ID, N, G, C, V FROM T ORDER BY ID");
    ASSERT_TRUE(grid_.rebind(true));
    struct Case {
        std::vector<kestro::ui::SortKey> groups, keys;
        const char* shown;
    };
    const Case cases[] = {
        {{}, {{3, 1}}, "uno,dos,cuatro,seis,tres,cinco"},
        {{}, {{3, -1}}, "tres,cinco,seis,uno,dos,cuatro"},
        {{}, {{4, 1}}, "dos,cuatro,uno,tres,cinco,seis"},
        {{}, {{5, 1}}, "seis,dos,cinco,uno,tres,cuatro"},
        {{}, {{3, 1}, {5, -1}}, "cuatro,uno,dos,seis,tres,cinco"},
        {{{3, 1}}, {{4, 1}}, "[NORTE],dos,cuatro,uno,[Ñu],seis,[sur],tres,cinco"},
        {{{3, -1}, {4, 1}},
         {{5, 1}},
         "[Sur],[AC],cinco,tres,[Ñu],[es],seis,[NORTE],[],dos,[],cuatro,[AC],uno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        grid_.clearGroups();
        grid_.clearSortKeys();
        for (const auto& g : c.groups) grid_.addGroup(g.column, g.direction);
        for (const auto& k : c.keys) grid_.addSortKey(k.column, k.direction);
        EXPECT_EQ(names(), c.shown);
    }
}

// Rows that read the same text hold it each as their own: a change to one
// leaves the others as they were read.
TEST_F(ListGridTest, AChangedCellLeavesTheRowsOfTheSameTextAlone) {
    ASSERT_TRUE(bind("SELECT ID, NOMBRE, GRUPO FROM LINEAS ORDER BY ID"));
    ASSERT_TRUE(grid_.setCurrentRow(3));  // Carmen, in group B as ana
    grid_.setEditAllowed(true);
    ASSERT_TRUE(grid_.setValue(3, Value("C")));
    ASSERT_TRUE(grid_.update());
    grid_.setEditAllowed(false);
    const char* groups[] = {"B", "A", "C", "A"};
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(grid_.setCurrentRow(row));
        EXPECT_EQ(grid_.value(3).toText(), groups[row - 1]);
    }
    EXPECT_EQ(TempProgramFolder::scalar(database_, "SELECT COUNT(*) FROM LINEAS WHERE GRUPO='B'"),
              "1");
}

TEST_F(ListGridTest, GroupBandsAreDrawnAndTheFirstColumnMakesRoomForThem) {
    ASSERT_TRUE(bind(AllLines));
    grid_.setColumnVisible(1, false);  // the band still reads where column 2 starts
    grid_.setColumnWidth(2, 1500);
    grid_.setColumnAlignment(5, kestro::ui::AlignCenter);
    grid_.setColumnWidth(5, 1500);
    QTreeView* view = grid_.view();
    const int plain = view->header()->sectionSize(1);
    EXPECT_EQ(plain, 100);
    grid_.addGroup(3, 1);
    grid_.addGroup(6, 1);
    EXPECT_EQ(grid_.columnWidth(2), 1500);  // as the screen set it
    EXPECT_EQ(view->header()->sectionSize(1), plain + 2 * view->indentation());
    EXPECT_EQ(view->header()->sectionSize(4), 100);

    const QColor groupBack = grid_.formatStyle("RowGroup")->backColor();
    const QRect band = view->visualRect(indexOfRow(2, 2));  // a band of the second level
    grid_.setCurrentRow(3);                                 // off the band again
    QCoreApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    int drawn = 0;
    for (int x = band.left(); x < view->viewport()->width() - 1; ++x)
        if (shown.pixelColor(x, band.center().y()) != groupBack) ++drawn;
    EXPECT_EQ(shown.pixelColor(view->viewport()->width() - 3, band.top() + 2), groupBack);
    EXPECT_GT(drawn, 5);  // the band's text

    // A centred yes/no column draws its box in the middle of the cell.
    const QRect okCell = view->visualRect(indexOfRow(3, 5));
    grid_.setCurrentRow(2);
    QCoreApplication::processEvents();
    const QImage boxes = view->viewport()->grab().toImage();
    const QColor cellBack = boxes.pixelColor(okCell.left() + 2, okCell.center().y());
    auto differs = [&](int x) { return boxes.pixelColor(x, okCell.center().y()) != cellBack; };
    int left = okCell.left(), right = okCell.right();
    while (left < right && !differs(left)) ++left;
    while (right > left && !differs(right)) --right;
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right) / 2, okCell.center().x(), 3);
}

TEST_F(ListGridTest, StylesAndConditionsColourTheRows) {
    ASSERT_TRUE(bind(AllLines));
    // The grid's own styles: odd and even rows.
    EXPECT_EQ(cell(1, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 191));
    EXPECT_EQ(cell(2, 2, Qt::BackgroundRole).value<QColor>(), QColor(176, 215, 193));
    for (const char* name :
         {"Default", "OddRow", "EvenRow", "RowGroup", "PreviewRow", "selectedrow"})
        EXPECT_NE(grid_.formatStyle(name), nullptr) << name;

    auto& mine = grid_.addFormatStyle("Mio");
    mine.setBackColor(Qt::blue);
    mine.setFontBold(true);
    EXPECT_EQ(grid_.formatStyle("MIO"), &mine);
    grid_.clearFormatStyles();
    EXPECT_EQ(grid_.formatStyle("Mio"), nullptr);
    EXPECT_NE(grid_.formatStyle("SelectedRow"), nullptr);  // the grid's own stay

    auto& complete =
        grid_.addFormatCondition(5, kestro::ui::ConditionOperator::Equal, Value(true), "Completo");
    complete.formatStyle().setBackColor(Qt::white);
    complete.formatStyle().setForeColor(QColor(0, 128, 64));
    auto& incomplete = grid_.addFormatCondition(5, kestro::ui::ConditionOperator::Equal,
                                                Value(false), "NoCompleto");
    incomplete.formatStyle().setBackColor(Qt::white);
    incomplete.formatStyle().setForeColor(QColor(216, 5, 27));
    complete.formatStyle().setFontBold(true);
    EXPECT_EQ(grid_.formatCondition("completo"), &complete);
    EXPECT_EQ(complete.column(), 5);

    for (int row : {1, 3}) {
        EXPECT_EQ(cell(row, 2, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        EXPECT_EQ(cell(row, 2, Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 64));
        EXPECT_TRUE(cell(row, 2, Qt::FontRole).value<QFont>().bold());
    }
    for (int row : {2, 4}) {
        EXPECT_EQ(cell(row, 2, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        EXPECT_EQ(cell(row, 2, Qt::ForegroundRole).value<QColor>(), QColor(216, 5, 27));
    }

    grid_.addGroup(3);
    EXPECT_EQ(cell(1, 1, Qt::BackgroundRole).value<QColor>(),
              grid_.formatStyle("RowGroup")->backColor());

    grid_.clearFormatConditions();
    EXPECT_EQ(grid_.formatCondition("Completo"), nullptr);
}

TEST_F(ListGridTest, SelectedRowIsFilledWithItsStyle) {
    ASSERT_TRUE(bind(AllLines));
    const QRect other = grid_.view()->visualRect(indexOfRow(3, 2));
    const QRect current = grid_.view()->visualRect(indexOfRow(2, 2));  // row 2 now current
    grid_.formatStyle("SelectedRow")->setBackColor(QColor(216, 5, 27));
    QCoreApplication::processEvents();
    const QImage image = grid_.view()->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(current.center().x() + 30, current.center().y()),
              QColor(216, 5, 27));
    EXPECT_EQ(image.pixelColor(other.center().x() + 30, other.center().y()), QColor(255, 255, 191));
}

TEST_F(ListGridTest, CurrentRowByCodeMouseAndKeys) {
    ASSERT_TRUE(bind(AllLines));
    QSignalSpy clicks(&grid_, &ListGrid::clicked);
    QSignalSpy doubles(&grid_, &ListGrid::doubleClicked);
    QSignalSpy changes(&grid_, &ListGrid::currentRowChanged);
    std::vector<std::pair<int, int>> keys;  // key code, row when it came
    QObject::connect(&grid_, &ListGrid::keyPressed,
                     [&](int code) { keys.emplace_back(code, grid_.currentRow()); });

    EXPECT_FALSE(grid_.setCurrentRow(0));
    EXPECT_FALSE(grid_.setCurrentRow(5));
    EXPECT_EQ(grid_.currentRow(), 1);
    EXPECT_TRUE(grid_.moveNext());
    EXPECT_EQ(grid_.currentRow(), 2);
    EXPECT_TRUE(grid_.moveFirst());
    EXPECT_EQ(grid_.currentRow(), 1);
    EXPECT_EQ(clicks.count(), 0);  // moves by code are no clicks
    changes.clear();

    QTreeView* view = grid_.view();
    const QRect third = view->visualRect(indexOfRow(3, 2));
    grid_.setCurrentRow(1);
    changes.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(grid_.currentRow(), 3);
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 3);

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], std::make_pair(40, 4));  // after the row has moved
    EXPECT_EQ(keys[1], std::make_pair(38, 3));
    EXPECT_EQ(keys[2], std::make_pair(38, 2));
    EXPECT_EQ(keys[3].first, 13);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(grid_.currentRow(), 3);
}

// A row the user or the screen makes current is a chosen row; where the
// grid's own reading of its rows (a rebind, a new sort) lands is not. A row
// worked on is found again by its cells, wherever the reading put it.
TEST_F(ListGridTest, OnlyARowMadeCurrentIsChosenAndARowIsFoundByItsCells) {
    QSignalSpy elegidas(&grid_, &ListGrid::currentRowChosen);
    QSignalSpy cambios(&grid_, &ListGrid::currentRowChanged);
    ASSERT_TRUE(bind(AllLines));
    EXPECT_GE(cambios.count(), 1);
    EXPECT_EQ(elegidas.count(), 0) << "the rebind lands on row 1 by itself";

    ASSERT_TRUE(grid_.setCurrentRow(3));
    ASSERT_EQ(elegidas.count(), 1);
    EXPECT_EQ(elegidas.at(0).at(0).toInt(), 3);
    QTreeView* view = grid_.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(indexOfRow(2)).center());
    EXPECT_EQ(elegidas.last().at(0).toInt(), 2);

    elegidas.clear();
    cambios.clear();
    ASSERT_TRUE(grid_.rebind(true));
    grid_.addSortKey(2, -1);
    grid_.applySort();
    EXPECT_GE(cambios.count(), 1);
    EXPECT_EQ(elegidas.count(), 0);

    // Sorted by name downwards, without regard to case: luis, Carmen, Beatriz, ana.
    EXPECT_EQ(grid_.findRow({{1, Value(int32_t(1))}}), 4);
    EXPECT_EQ(grid_.findRow({{3, Value("B")}, {2, Value("Beatriz")}}), 0);
    EXPECT_EQ(grid_.findRow({{3, Value("A")}, {2, Value("Beatriz")}}), 3);
    EXPECT_EQ(grid_.findRow({{6, Value::null()}}), 0) << "Null matches nothing";
    EXPECT_EQ(grid_.findRow({{9, Value("x")}}), 0);
    EXPECT_EQ(grid_.findRow({}), 0) << "no cell to meet finds no row";
    EXPECT_EQ(elegidas.count(), 0) << "finding moves nothing";
}

TEST_F(ListGridTest, CellsAreWrittenOnlyWhileEditingIsAllowed) {
    ASSERT_TRUE(bind(AllLines));
    ASSERT_TRUE(grid_.setCurrentRow(2));
    EXPECT_FALSE(grid_.setValue(5, Value(true)));
    EXPECT_FALSE(grid_.value(5).toBoolean());

    grid_.setEditAllowed(true);
    EXPECT_TRUE(grid_.setValue(5, Value(true)));
    EXPECT_TRUE(grid_.setValue(2, Value("Luis María")));
    EXPECT_EQ(cell(2, 2).toString(), "Luis María");  // shown before the commit
    ASSERT_TRUE(grid_.update());
    grid_.refresh();
    grid_.setEditAllowed(false);
    EXPECT_FALSE(grid_.setValue(2, Value("otro")));
    EXPECT_EQ(grid_.value(2).toText(), "Luis María");
    EXPECT_TRUE(grid_.value(5).toBoolean());
    // A list of one table writes through its recordset.
    EXPECT_EQ(TempProgramFolder::scalar(database_, "SELECT NOMBRE FROM LINEAS WHERE ID=2"),
              "Luis María");
    EXPECT_EQ(TempProgramFolder::scalar(database_, "SELECT OK FROM LINEAS WHERE ID=2"), "-1");

    // A cancelled change goes back to what was read.
    grid_.setEditAllowed(true);
    grid_.setValue(2, Value("nadie"));
    grid_.cancelUpdate();
    EXPECT_EQ(grid_.value(2).toText(), "Luis María");
}

TEST_F(ListGridTest, AJoinedListKeepsWrittenCellsItself) {
    ASSERT_TRUE(
        bind("SELECT LINEAS.ID, NOMBRE, TEXTO, OK FROM LINEAS INNER JOIN GRUPOS ON "
             "LINEAS.GRUPO = GRUPOS.GRUPO ORDER BY LINEAS.ID"));
    ASSERT_TRUE(grid_.setCurrentRow(4));
    grid_.setEditAllowed(true);
    ASSERT_TRUE(grid_.setValue(4, Value(true)));
    ASSERT_TRUE(grid_.update());
    grid_.setEditAllowed(false);
    EXPECT_TRUE(grid_.value(4).toBoolean());
    EXPECT_EQ(TempProgramFolder::scalar(database_, "SELECT OK FROM LINEAS WHERE ID=4"), "0");
}

TEST_F(ListGridTest, AddsAndDeletesRowsOfItsQueryWhereAllowed) {
    ASSERT_TRUE(bind(AllLines));
    EXPECT_FALSE(grid_.addNewRow());
    EXPECT_FALSE(grid_.deleteCurrentRow());

    grid_.setAddAllowed(true);
    ASSERT_TRUE(grid_.addNewRow());
    grid_.setValue(1, Value(int32_t(9)));
    grid_.setValue(2, Value("Zoe"));
    grid_.setValue(4, Value("1.234,5"));  // a typed number, stored as one
    ASSERT_TRUE(grid_.update());
    EXPECT_EQ(grid_.rowCount(), 5);
    EXPECT_EQ(grid_.currentRow(), 5);
    EXPECT_EQ(grid_.value(2).toText(), "Zoe");
    EXPECT_EQ(grid_.value(5).toBoolean(), false);  // the table's default, read back
    EXPECT_EQ(TempProgramFolder::scalar(database_, "SELECT IMPORTE FROM LINEAS WHERE ID=9"),
              "1234.5");

    // A row the table refuses: reported, nothing added.
    {
        ModalRecorder modal;
        ASSERT_TRUE(grid_.addNewRow());
        grid_.setValue(1, Value(int32_t(1)));
        EXPECT_FALSE(grid_.update());
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().icon, int(QMessageBox::Critical));
        EXPECT_EQ(modal.last().title, "KESTRO05");
    }
    EXPECT_EQ(grid_.rowCount(), 5);

    grid_.setDeleteAllowed(true);
    ASSERT_TRUE(grid_.setCurrentRow(2));
    ASSERT_TRUE(grid_.deleteCurrentRow());
    EXPECT_EQ(grid_.rowCount(), 4);
    EXPECT_EQ(grid_.currentRow(), 2);
    EXPECT_EQ(grid_.value(2).toText(), "Carmen");
    EXPECT_EQ(TempProgramFolder::scalar(database_, "SELECT COUNT(*) FROM LINEAS WHERE ID=2"), "0");
    // The rows after the deleted one are still found in the recordset.
    grid_.setEditAllowed(true);
    grid_.setCurrentRow(4);
    grid_.setValue(2, Value("Zoé"));
    ASSERT_TRUE(grid_.update());
    EXPECT_EQ(TempProgramFolder::scalar(database_, "SELECT NOMBRE FROM LINEAS WHERE ID=9"), "Zoé");
}

TEST_F(ListGridTest, AFailingQueryShowsNoRowsAndOneCriticalMessage) {
    ASSERT_TRUE(bind(AllLines));
    ModalRecorder modal;
    EXPECT_FALSE(bind("SELECT * FROM NOEXISTE"));
    EXPECT_EQ(grid_.rowCount(), 0);
    EXPECT_EQ(grid_.columnCount(), 0);
    EXPECT_EQ(grid_.currentRow(), 0);
    EXPECT_TRUE(grid_.value(1).isNull());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().icon, int(QMessageBox::Critical));
    EXPECT_EQ(modal.last().title, "KESTRO05");
    EXPECT_EQ(modal.last().buttons, QStringList{"OK"});
    EXPECT_TRUE(modal.last().text.contains(QRegularExpression("^-?\\d+ - .+")))
        << modal.last().text.toStdString();
    // The screen lays out its columns all the same.
    grid_.setColumnCaption(2, "Nombre");
    grid_.autoSizeColumn(2);
    grid_.addGroup(3);
    EXPECT_FALSE(grid_.setCurrentRow(1));

    modal.clear();
    grid_.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                              folder_.basesPath() + "Falta.mdb;Persist Security Info=False");
    grid_.setRecordSource(AllLines);
    EXPECT_FALSE(grid_.rebind());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_FALSE(modal.last().text.contains("Provider="));
}

TEST_F(ListGridTest, SeveralRowsSelectedInTheirOrder) {
    ASSERT_TRUE(bind(AllLines));
    grid_.addGroup(3);
    grid_.setMultiSelect(true);
    grid_.clearSelection();
    grid_.setRowSelected(5, true);
    grid_.setRowSelected(2, true);
    grid_.setRowSelected(1, true);
    EXPECT_EQ(grid_.selectedRows(), (std::vector<int>{5, 2, 1}));
    grid_.setRowSelected(2, false);
    EXPECT_EQ(grid_.selectedRows(), (std::vector<int>{5, 1}));
    EXPECT_EQ(grid_.rowBookmark(1), 0);  // a group row has no bookmark
    EXPECT_NE(grid_.rowBookmark(5), 0);
}

// Many rows selected at once are one change, a range for each run of
// neighbours under one band; any row is read where it stands, the current
// row staying put.
TEST_F(ListGridTest, RowsSelectedAtOnceAndReadWhereTheyStand) {
    ASSERT_TRUE(bind(AllLines));
    grid_.addGroup(3);  // [A] luis, Beatriz [B] ana, Carmen
    grid_.setMultiSelect(true);
    grid_.clearSelection();
    grid_.setCurrentRow(2);
    QSignalSpy changes(&grid_, &ListGrid::selectionChanged);
    grid_.setSelectedRows({6, 3, 2, 5, 9, 0, 3});  // outside the grid and twice: left out
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(grid_.view()->selectionModel()->selection().size(), 2);
    EXPECT_EQ(grid_.selectedRows(), (std::vector<int>{2, 3, 5, 6}));
    grid_.setSelectedRows({2, 3, 5, 6});  // the same rows: no change
    EXPECT_EQ(changes.count(), 1);
    grid_.setSelectedRows({1, 5});  // a band among them; the others go
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(grid_.selectedRows(), (std::vector<int>{5, 1}));  // ana was there before
    EXPECT_EQ(grid_.rowValue(5, 2).toText(), "ana");
    EXPECT_EQ(grid_.rowValue(3, 2).toText(), "Beatriz");
    for (const auto& [row, column] : {std::pair{1, 2}, {0, 2}, {7, 2}, {5, 7}})
        EXPECT_TRUE(grid_.rowValue(row, column).isNull()) << row << "," << column;
    // A row asked for ahead, a band's and one outside among them, reads as before.
    for (int row : {-1, 0, 1, 5, 7}) grid_.prefetchRow(row);
    EXPECT_EQ(grid_.rowValue(5, 2).toText(), "ana");
    EXPECT_EQ(grid_.currentRow(), 2);
    // A band closed hides its rows from the selection; read again, none is selected.
    grid_.collapseAll();
    EXPECT_EQ(grid_.selectedRows(), (std::vector<int>{1}));
    grid_.expandAll();
    ASSERT_TRUE(grid_.rebind(false));
    EXPECT_TRUE(grid_.selectedRows().empty());
}

}  // namespace

TEST_F(ListGridTest, StripesAlternateUnderEachBandWithoutCountingTheBands) {
    ASSERT_TRUE(bind(AllLines));
    grid_.addGroup(3);  // [A] luis, Beatriz [B] ana, Carmen
    const QColor odd = grid_.formatStyle("OddRow")->backColor();
    const QColor even = grid_.formatStyle("EvenRow")->backColor();
    ASSERT_NE(odd, even);
    QStringList stripes;
    for (int r = 1; r <= grid_.rowCount(); ++r) {
        if (grid_.isGroupRow(r)) {
            stripes << "band";
            continue;
        }
        const QColor back = cell(r, 2, Qt::BackgroundRole).value<QColor>();
        stripes << (back == odd ? "odd" : back == even ? "even" : back.name());
    }
    EXPECT_EQ(stripes, QStringList({"band", "odd", "even", "band", "odd", "even"}));
}

// Rows are measured by their texts: one of two lines is twice as high,
// whether the list is read for the first time or again, and every row grows
// with the font.
TEST_F(ListGridTest, ARowIsAsHighAsItsLinesEveryTimeTheListIsRead) {
    database_ = folder_.createDatabase(
        "Notas.mdb", {"CREATE TABLE NOTAS (ID INTEGER PRIMARY KEY, TEXTO TEXT(50))",
                      "INSERT INTO NOTAS VALUES (1, 'una'), (2, 'dos' || char(13, 10) || "
                      "'líneas'), (3, 'Ñandú'), (4, 'una')"});
    const QString sql = "SELECT ID, TEXTO FROM NOTAS ORDER BY ID";
    auto heights = [&] {
        std::vector<int> out;
        for (int r = 1; r <= grid_.rowCount(); ++r)
            out.push_back(grid_.view()->visualRect(indexOfRow(r, 2)).height());
        return out;
    };
    ASSERT_TRUE(bind(sql));
    const std::vector<int> first = heights();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_GT(first[1], first[0] * 3 / 2);
    EXPECT_EQ(first[2], first[0]);
    EXPECT_EQ(first[3], first[0]);
    ASSERT_TRUE(grid_.rebind(false));
    EXPECT_EQ(heights(), first);

    QFont larger = grid_.view()->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid_.view()->setFont(larger);
    ASSERT_TRUE(grid_.rebind(false));
    const std::vector<int> grown = heights();
    EXPECT_GT(grown[0], first[0]);
    EXPECT_GT(grown[1], grown[0] * 3 / 2);
}

TEST_F(ListGridTest, RowsAreNeverLowerThanTheFontAndHeadingsWrapRatherThanLoseLetters) {
    ASSERT_TRUE(bind(AllLines));
    grid_.setRowHeight(120);  // 8 pixels: less than any font's line
    const int font = QFontMetrics(grid_.view()->font()).height();
    EXPECT_GE(grid_.view()->visualRect(grid_.view()->currentIndex()).height(), font);

    QHeaderView* header = grid_.view()->header();
    const int designed = header->height();
    grid_.setColumnCaption(2, "Importe imputado del mes");
    grid_.setColumnWidth(2, 60 * kestro::ui::TwipsPerPixel);
    // Two lines at least; the widest word still fits its column.
    EXPECT_GE(header->height(), 2 * QFontMetrics(header->font()).height());
    EXPECT_GT(header->height(), designed);
    EXPECT_GE(header->sectionSize(1), QFontMetrics(header->font()).horizontalAdvance("imputado"));
    grid_.setColumnCaption(2, "Nombre");
    EXPECT_EQ(header->height(), designed);
    // A single word wider than its designed column widens the column.
    grid_.setColumnCaption(3, "Identificación");
    grid_.setColumnWidth(3, 20 * kestro::ui::TwipsPerPixel);
    EXPECT_GT(header->sectionSize(2),
              QFontMetrics(header->font()).horizontalAdvance("Identificación"));
}

TEST_F(ListGridTest, TicksStayDarkOnALightBoxOnTheSelectedRow) {
    ASSERT_TRUE(bind(AllLines));
    grid_.setColumnAlignment(5, kestro::ui::AlignCenter);
    ASSERT_TRUE(grid_.setCurrentRow(1));  // ana, OK ticked, drawn in the highlight
    QApplication::processEvents();
    const QImage image = grid_.view()->viewport()->grab().toImage();
    const QModelIndex index = indexOfRow(1, 5);
    const QRect box = grid_.view()->visualRect(index);
    int dark = 0, light = 0;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const int level = qGray(image.pixel(x, y));
            dark += level < 80;
            light += level > 220;
        }
    EXPECT_GT(dark, 4);    // the tick
    EXPECT_GT(light, 20);  // the box around it, whatever the highlight colour
}

// A column that tells rows apart shows its widest value whole, when the rows
// load and when a row grows; the room comes from a column that can spare it,
// whose heading wraps, a compound word after its hyphen.
TEST_F(ListGridTest, AnIdentifyingColumnShowsItsWidestValueWhole) {
    ASSERT_TRUE(bind(AllLines));
    QHeaderView* header = grid_.view()->header();
    const QFontMetrics cells(grid_.view()->font());
    grid_.setColumnWidth(1, 40 * kestro::ui::TwipsPerPixel);
    grid_.setColumnWidth(2, 40 * kestro::ui::TwipsPerPixel);
    grid_.setColumnCaption(3, "Parte-hartzaileen datuak");
    grid_.setColumnWidth(3, 400 * kestro::ui::TwipsPerPixel);
    for (int c = 4; c <= 6; ++c) grid_.setColumnVisible(c, false);
    grid_.setEditAllowed(true);
    grid_.setCurrentRow(2);
    ASSERT_TRUE(grid_.setValue(2, Value("Etxeberria Goikoetxea de la Fuente")));
    ASSERT_TRUE(grid_.update());
    EXPECT_LT(header->sectionSize(1), cells.horizontalAdvance("Etxeberria Goikoetxea"));

    grid_.setColumnWholeValues(2, true);
    const int need = cells.horizontalAdvance("Etxeberria Goikoetxea de la Fuente");
    EXPECT_GT(header->sectionSize(1), need);
    // The grid keeps its width: the third column gave the room.
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2), 480);
    EXPECT_GT(header->sectionSize(2),
              QFontMetrics(header->font()).horizontalAdvance("hartzaileen"));

    // A longer value written later widens the column again; a reload measures anew.
    ASSERT_TRUE(grid_.setValue(2, Value("Etxeberria Goikoetxea de la Fuente y Arana")));
    ASSERT_TRUE(grid_.update());
    EXPECT_GT(header->sectionSize(1),
              cells.horizontalAdvance("Etxeberria Goikoetxea de la Fuente y Arana"));
    ASSERT_TRUE(bind("SELECT ID, NOMBRE FROM LINEAS WHERE ID <> 2"));
    EXPECT_FALSE(grid_.columnWholeValues(2));  // a new statement's columns start afresh
    grid_.setColumnWidth(2, 40 * kestro::ui::TwipsPerPixel);
    grid_.setColumnWholeValues(2, true);
    EXPECT_GE(header->sectionSize(1), cells.horizontalAdvance("Beatriz"));
    EXPECT_LT(header->sectionSize(1), cells.horizontalAdvance("Etxeberria Goikoetxea"));
    ASSERT_TRUE(bind(AllLines));

    // A narrow column with a compound heading wraps after the hyphen.
    grid_.setColumnCaption(3, "Parte-hartzaileen");
    grid_.setColumnWidth(3, 10 * kestro::ui::TwipsPerPixel);
    EXPECT_LT(header->sectionSize(2),
              QFontMetrics(header->font()).horizontalAdvance("Parte-hartzaileen"));
    EXPECT_GE(header->height(), 2 * QFontMetrics(header->font()).height());
}

// The same rows grouped, sorted or regrouped keep the identifying column's
// width; a row added or removed measures it again, narrower when the widest
// value went.
TEST_F(ListGridTest, AnIdentifyingColumnFollowsItsRowsNotTheirOrder) {
    ASSERT_TRUE(bind(AllLines));
    QHeaderView* header = grid_.view()->header();
    const QFontMetrics cells(grid_.view()->font());
    grid_.setColumnWidth(2, 40 * kestro::ui::TwipsPerPixel);
    grid_.setColumnWholeValues(2, true);
    grid_.setAddAllowed(true);
    grid_.setDeleteAllowed(true);
    ASSERT_TRUE(grid_.addNewRow());
    grid_.setValue(1, Value(int32_t(9)));
    grid_.setValue(2, Value("Zubizarreta Goikoetxea de la Fuente"));
    ASSERT_TRUE(grid_.update());
    const int widest = cells.horizontalAdvance("Zubizarreta Goikoetxea de la Fuente");
    const std::vector<std::pair<const char*, std::function<void()>>> orders = {
        {"grouped", [&] { grid_.addGroup(3, 1); }},
        {"sorted", [&] { grid_.addSortKey(2, -1); }},
        {"regrouped", [&] { grid_.refreshGroups(); }},
        {"ungrouped", [&] { grid_.clearGroups(); }},
    };
    for (const auto& [name, reorder] : orders) {
        SCOPED_TRACE(name);
        reorder();
        EXPECT_GT(header->sectionSize(1), widest);
    }
    // Widths measured in one font say nothing of another.
    QFont larger = grid_.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid_.setFont(larger);
    EXPECT_GT(header->sectionSize(1),
              QFontMetrics(grid_.view()->font())
                  .horizontalAdvance("Zubizarreta Goikoetxea de la Fuente"));
    grid_.setFont(QFont());
    ASSERT_TRUE(grid_.setCurrentRow(1));  // sorted downwards: the widest value first
    ASSERT_EQ(grid_.value(2).toText(), "Zubizarreta Goikoetxea de la Fuente");
    ASSERT_TRUE(grid_.deleteCurrentRow());
    EXPECT_LT(header->sectionSize(1), widest);
    EXPECT_GE(header->sectionSize(1), cells.horizontalAdvance("Beatriz"));
}
