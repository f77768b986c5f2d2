#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "platform/report/Formula.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/Hijo.h"
#include "tests/support/ModalRecorder.h"

using namespace kestro;
using namespace kestro::report;

namespace {

long errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ReportError& e) {
        return e.number();
    }
    return 0;
}

// A printer that keeps what it was given.
struct FakePrinter {
    bool present = true;
    int printed = 0;
    bool asked = false;
    FakePrinter() {
        setPrinterSeam({[this] { return present; },
                        [this](const LaidOutReport&, bool ask) {
                            ++printed;
                            asked = ask;
                        }});
    }
    ~FakePrinter() { setPrinterSeam({}); }
};

class ReportEngine : public ::testing::Test {
  protected:
    test::ReportFixture fx;
    ReportControl control;

    void projectList(const QString& file, const QString& selection) {
        control.reset();
        control.setReportFile(fx.report(file));
        control.setDataFile(0, fx.general);
        control.setDataFile(1, fx.reference);
        control.setFormula(1, "Entidad='B12345678 - Talleres O''Neill'");
        control.setFormula(2, "Titulo='Relación de proyectos'");
        control.setFormula(3, "DNIRESP='12345678Z'");
        control.setFormula(4, "NOMRESP='Ana Pérez'");
        control.setSelectionFormula(selection);
    }
};

}  // namespace

TEST(ReportFormula, NamedValuesAreRead) {
    const struct {
        const char* text;
        const char* name;
        const char* value;
    } good[] = {{"Entidad='B1 - Nombre'", "Entidad", "B1 - Nombre"},
                {"NOMRESP='O''Brien'", "NOMRESP", "O'Brien"},
                {"Titulo=''", "Titulo", ""},
                {" TIPOINFORME = 'II' ", "TIPOINFORME", "II"}};
    for (const auto& c : good) {
        const NamedValue nv = parseFormula(c.text);
        EXPECT_EQ(nv.name, c.name);
        EXPECT_EQ(nv.value, c.value);
    }
    for (const char* bad :
         {"Entidad=x", "Entidad='a' OR 1=1", "='x'", "Entidad='open", "Ent idad='x'", "Entidad"})
        EXPECT_EQ(errorOf([&] { parseFormula(bad); }), errors::Formula) << bad;
}

TEST(ReportSelection, ValuesAreBoundAndFieldsChecked) {
    const Condition c = compileSelection(test::ReportFixture::selection(), {"TBBSACCI"});
    EXPECT_EQ(c.sql.count('?'), 8);
    EXPECT_FALSE(c.sql.contains("IL"));
    EXPECT_FALSE(c.sql.contains("B12345678"));
    ASSERT_EQ(c.parameters.size(), 8u);
    EXPECT_EQ(c.parameters[0], Value("IL"));
    EXPECT_EQ(c.parameters[1], Value::longValue(101));
    EXPECT_EQ(c.parameters[7], Value("0"));
    EXPECT_EQ(compileSelection("", {"T"}).sql, "1=1");
    EXPECT_EQ(compileSelection("5 < {T.N}", {"T"}).sql, "T.N > ?");

    // What a value with an undoubled quote leaves behind, other tables and
    // anything that is not a field are refused.
    for (const char* bad : {"{TBBSACCI.NIF}='X' OR '1'='1'", "{OTRA.NIF}='X'",
                            "{TBBSACCI.NIF; DROP TABLE TBBSACCI}='X'", "{TBBSACCI.NIF}=",
                            "{TBBSACCI.NIF}='X'; DELETE FROM TBBSACCI", "({TBBSACCI.NIF}='X'"})
        EXPECT_EQ(errorOf([&] { compileSelection(bad, {"TBBSACCI"}); }), errors::Formula) << bad;
}

// A list of projects is one bound list, however long: 3,000 projects by an
// OR each would pass SQLite's expression depth.
TEST(ReportSelection, ListsAreBoundListsOfAnyLength) {
    const Condition uno = compileSelection("{T.N} in [1, 2, 'x'] AND {T.A}='y'", {"T"});
    EXPECT_EQ(uno.sql, "T.N IN (?, ?, ?) AND T.A = ?");
    EXPECT_EQ(uno.parameters.size(), 4u);
    QStringList grupos;
    for (int i = 1; i <= 3000; ++i) grupos << QString("('il', %1, %2)").arg(i + 100).arg(i);
    const Condition muchos =
        compileSelection("({TBBSACCI.SUBTIPO}, {TBBSACCI.NUMEXP}, {TBBSACCI.IDACCION}) in [" +
                             grupos.join(", ") + "] AND {TBBSACCI.NIF}='B1'",
                         {"TBBSACCI"});
    EXPECT_TRUE(
        muchos.sql.startsWith("ucase(TBBSACCI.SUBTIPO & '|' & TBBSACCI.NUMEXP & '|' & "
                              "TBBSACCI.IDACCION) IN (?, ?"))
        << muchos.sql.left(120).toStdString();
    ASSERT_EQ(muchos.parameters.size(), 3001u);
    EXPECT_EQ(muchos.parameters[0], Value("IL|101|1"));
    EXPECT_FALSE(muchos.sql.contains("il"));
    for (const char* bad : {"{T.N} in []", "{T.N} in [1", "({T.A}, {T.B}) in [(1)]",
                            "({T.A}, {OTRA.B}) in [(1, 2)]", "({T.A}, {T.B}) in [({T.C}, 1)]"})
        EXPECT_EQ(errorOf([&] { compileSelection(bad, {"T"}); }), errors::Formula) << bad;
}

TEST_F(ReportEngine, ReportFilesAreReadWithTheirSubreports) {
    control.setReportFile(fx.report("ACCLAC.rpt"));
    EXPECT_EQ(control.subreportCount(), 0);
    // The design's paths use "\" and other cases than the file's.
    control.setReportFile(fx.folder.path() + "\\RPT\\reslac.RPT");
    ASSERT_EQ(control.subreportCount(), 1);
    EXPECT_EQ(control.subreportName(0), "ImportesProyecto");
    EXPECT_EQ(errorOf([&] { control.subreportName(1); }), errors::Subreport);
    EXPECT_EQ(errorOf([&] { control.setSubreportToChange("Otro"); }), errors::Subreport);
}

TEST_F(ReportEngine, MissingOrBrokenReportFileGivesAClearError) {
    try {
        control.setReportFile(fx.report("NOEXISTE.rpt"));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), errors::ReportFile);
        EXPECT_TRUE(e.description().contains("NOEXISTE.rpt"));
    }
    QFile broken(fx.report("ROTO.rpt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<report><detail><query>SELECT 1</query></detail><unknown/></report>");
    broken.close();
    EXPECT_EQ(errorOf([&] { control.setReportFile(fx.report("ROTO.rpt")); }), errors::Definition);
    control.reset();
    EXPECT_EQ(errorOf([&] { control.run(1); }), errors::ReportFile);
}

TEST_F(ReportEngine, ProjectListToPdfHoldsEntityProjectsAndTotals) {
    projectList("ACCLAC.rpt", test::ReportFixture::selection());
    QTemporaryDir out;
    const QString pdf = out.filePath("ACCLAC.pdf");
    control.setOutputA(2);
    control.setOutputFile(pdf);
    control.run(1);

    const QString text = control.lastReport().text();
    EXPECT_TRUE(text.contains("Relación de proyectos"));
    EXPECT_TRUE(text.contains("B12345678 - Talleres O'Neill"));
    EXPECT_TRUE(text.contains("Ana Pérez - 12345678Z"));
    EXPECT_TRUE(text.contains("Tipo de ayuda: Itinerarios de inserción"));
    EXPECT_TRUE(text.contains("Taller de empleo O'Donnell"));
    EXPECT_TRUE(text.contains("Inserción de jóvenes"));
    EXPECT_TRUE(text.contains("15/03/2005"));
    EXPECT_FALSE(text.contains("Proyecto no elegido"));
    EXPECT_FALSE(text.contains("Proyecto de otra entidad"));
    EXPECT_TRUE(text.contains("TOTAL"));
    EXPECT_TRUE(text.contains("20.000,00"));
    EXPECT_TRUE(text.contains("999,00"));
    EXPECT_TRUE(text.contains("Página 1 de 1"));

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    file.close();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed: the PDF's text is not read";
    }
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished());
    const QString extracted = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(extracted.contains("B12345678 - Talleres O'Neill"));
    EXPECT_TRUE(extracted.contains("Inserción de jóvenes"));
    EXPECT_TRUE(extracted.contains("20.000,00"));
}

TEST_F(ReportEngine, EconomicSummaryJoinsTheProgrammeAmounts) {
    control.reset();
    control.setReportFile(fx.report("RESLAE.rpt"));
    control.setDataFile(0, fx.general);
    control.setDataFile(1, fx.reference);
    control.setFormula(1, "Entidad='B12345678 - Talleres'");
    control.setFormula(2, "Titulo='Laburpen ekonomikoa'");
    control.setSelectionFormula(test::ReportFixture::selection());
    control.setSubreportToChange(control.subreportName(0));
    control.setDataFile(0, fx.insertion);
    control.setOutputA(2);
    QTemporaryDir out;
    control.setOutputFile(out.filePath("r.pdf"));
    control.run(1);
    const QString text = control.lastReport().text();
    EXPECT_TRUE(text.contains("Gizarteratze ibilbideak"));
    EXPECT_TRUE(text.contains("6.499,50"));   // D of the first project
    EXPECT_TRUE(text.contains("1.499,50"));   // its J
    EXPECT_TRUE(text.contains("-500,50"));    // J of the second
    EXPECT_TRUE(text.contains("13.999,00"));  // D in total
    EXPECT_TRUE(text.contains("GUZTIRA"));
    EXPECT_TRUE(text.contains("1. orria / 1"));
}

TEST_F(ReportEngine, QuotesAndSqlTextInValuesSelectNothingAndHarmNothing) {
    // Doubled as the callers do: the value is the whole text, bound.
    projectList("ACCLAC.rpt",
                "{TBBSACCI.NIF}='B12345678'' OR ''1''=''1' AND {TBBSACCI.DISCRI}='0'");
    QTemporaryDir out;
    control.setOutputA(2);
    control.setOutputFile(out.filePath("a.pdf"));
    control.run(1);
    EXPECT_TRUE(control.lastReport().text().contains("No hay proyectos seleccionados."));
    EXPECT_FALSE(control.lastReport().text().contains("Taller de empleo"));

    // A formula is bound the same way where a definition's query uses it.
    QFile def(fx.report("PRUEBA.rpt"));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    def.write(
        "<report><formula name='Entidad'/><detail><query>SELECT NOMBRE FROM TBBSACCI "
        "WHERE NIF = {?Entidad}</query><column field='NOMBRE'/><empty>nada</empty>"
        "</detail></report>");
    def.close();
    control.reset();
    control.setReportFile(fx.report("PRUEBA.rpt"));
    control.setDataFile(0, fx.general);
    control.setFormula(1, "Entidad='x''); DROP TABLE TBBSACCI; --'");
    control.setOutputA(2);
    control.setOutputFile(out.filePath("b.pdf"));
    control.run(1);
    EXPECT_TRUE(control.lastReport().text().contains("nada"));
    EXPECT_EQ(test::TempProgramFolder::scalar(fx.general, "SELECT COUNT(*) FROM TBBSACCI"), "4");
}

// The text of a PDF file, as a reader shows it; empty when it cannot be read.
QString pdfText(const QString& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) return {};
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ReportEngine, WithoutAPrinterThePreviewOpensAndPrintsToAPdfFile) {
    FakePrinter printer;
    printer.present = false;
    test::ModalRecorder modal;
    QTemporaryDir out;

    // The preview's print button asks for a file and writes the report there.
    projectList("ACCLAC.rpt", test::ReportFixture::selection());
    control.setWindowTitle("Informe Borrador");
    control.setOutputA(0);
    modal.printPreviewToPdf(out.filePath("vista.pdf"));
    control.run(1);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.seen()[0].className, "QPrintPreviewDialog");
    EXPECT_EQ(modal.seen()[1].className, "QFileDialog");
    // Straight to the printer: the file is asked for at once.
    control.setOutputA(1);
    modal.answerPdfFile(out.filePath("directo.pdf"));
    control.run(1);
    EXPECT_EQ(modal.count(), 3);
    EXPECT_EQ(printer.printed, 0);
    for (const char* name : {"vista.pdf", "directo.pdf"}) {
        QFile file(out.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(file.read(5).startsWith("%PDF")) << name;
        const QString text = pdfText(out.filePath(name));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) continue;
        EXPECT_TRUE(text.contains("B12345678 - Talleres O'Neill")) << name;
        EXPECT_TRUE(text.contains("Inserción de jóvenes")) << name;
    }

    // Closing the preview, or the file dialogue, prints nothing and is no failure.
    modal.clear();
    control.setOutputA(0);
    EXPECT_EQ(errorOf([&] { control.run(1); }), 0);
    control.setOutputA(1);
    EXPECT_EQ(errorOf([&] { control.run(1); }), 0);
    EXPECT_EQ(modal.count(), 2);

    // A file that cannot be written fails naming it and the system's cause,
    // never as a missing printer.
    const auto fallo = [&](const QString& fichero) {
        try {
            control.run(1);
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), errors::Output);
            EXPECT_EQ(e.file(), fichero);
            EXPECT_EQ(e.systemError(), ENOENT);
            return;
        }
        ADD_FAILURE() << "written: " << fichero.toStdString();
    };
    control.setOutputA(0);
    modal.printPreviewToPdf(out.filePath("no/existe/vista.pdf"));
    fallo(out.filePath("no/existe/vista.pdf"));
    control.setOutputA(1);
    modal.answerPdfFile(out.filePath("no/existe/directo.pdf"));
    fallo(out.filePath("no/existe/directo.pdf"));

    // With a printer the print goes to it.
    printer.present = true;
    control.setOutputC(2);
    control.setOutputA(1);
    control.run(1);
    EXPECT_EQ(printer.printed, 1);
    EXPECT_TRUE(printer.asked);
}

// A PDF on a full disk, or in a folder the user may not write, fails with
// the system's cause and leaves no part of itself; each in a child, whose
// files may not grow past a few bytes, or which is another user (only root
// can be one here).
TEST_F(ReportEngine, APdfThatCannotBeWrittenFailsWithItsCauseAndLeavesNothing) {
    projectList("ACCLAC.rpt", test::ReportFixture::selection());
    QTemporaryDir out;
    ASSERT_EQ(chmod(QFile::encodeName(out.path()).constData(), 0755), 0);
    control.setOutputA(2);
    control.setOutputFile(out.filePath("entero.pdf"));
    control.run(1);
    const LaidOutReport informe = control.lastReport();
    struct Caso {
        const char* nombre;
        std::function<bool()> prepara;
        int causa;
    };
    const Caso casos[] = {
        {"a full disk", [] { return test::limitaFicheros(2048); }, EFBIG},
        {"a folder of another user", [] { return test::comoOtroUsuario(); }, EACCES},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.causa == EACCES && geteuid() != 0) continue;
        const QString destino = out.filePath("fallido.pdf");
        const int codigo = test::enHijo([&] {
            if (!c.prepara()) return 2;
            try {
                writePdf(informe, destino);
            } catch (const ReportError& e) {
                return e.file() == destino && e.systemError() == c.causa ? 0 : 3;
            }
            return 1;
        });
        EXPECT_EQ(codigo, 0);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"entero.pdf"});
    }
}

// The PDF that stands in for the printer is offered under the report's own
// title and subject, in the folder a PDF went to last; calling a print at
// once off is told apart from printing, closing a preview is not.
TEST_F(ReportEngine, APdfIsOfferedUnderTheReportsNameAndAPrintCalledOffIsTold) {
    FakePrinter printer;
    printer.present = false;
    test::ModalRecorder modal;
    QTemporaryDir out;
    setPdfFolder(out.path());
    QString carpeta, nombre;
    const auto lee = [&](QDialog& d) {
        auto* archivo = qobject_cast<QFileDialog*>(&d);
        carpeta = archivo ? archivo->directory().absolutePath() : QString();
        const auto* caja = archivo ? archivo->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        nombre = caja ? caja->text() : QString();
        return int(QDialog::Rejected);
    };
    const struct {
        const char *titulo, *asunto, *ofrecido;
    } casos[] = {
        {"Relación de proyectos", "1, 3", "Relación de proyectos - 1, 3.pdf"},
        {"Relación de proyectos", "", "Relación de proyectos.pdf"},
        {"Gastos 1/2: \"A\"", "6 - Curso", "Gastos 1_2_ _A_ - 6 - Curso.pdf"},
        {"", "", "Informe Borrador.pdf"},  // the window title when it has no title
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ofrecido);
        projectList("ACCLAC.rpt", test::ReportFixture::selection());
        control.setFormula(2, QString("Titulo='%1'").arg(QString::fromUtf8(c.titulo)));
        control.setDocumentSubject(QString::fromUtf8(c.asunto));
        control.setWindowTitle("Informe Borrador");
        control.setOutputA(1);
        modal.answer(lee);
        EXPECT_EQ(errorOf([&] { control.run(1); }), 0);
        EXPECT_EQ(nombre, QString::fromUtf8(c.ofrecido));
        EXPECT_EQ(carpeta, out.path());
        EXPECT_TRUE(control.cancelled());
    }
    // Written: the next dialogue opens where it went, and the print is no call-off.
    QDir().mkpath(out.filePath("otra"));
    modal.answerPdfFile(out.filePath("otra/lista.pdf"));
    control.run(1);
    EXPECT_FALSE(control.cancelled());
    EXPECT_EQ(pdfFolder(), out.filePath("otra"));
    // A preview closed without printing is no call-off; nor is a real printer's print.
    control.setOutputA(0);
    control.run(1);
    EXPECT_FALSE(control.cancelled());
    printer.present = true;
    control.setOutputA(1);
    control.run(1);
    EXPECT_FALSE(control.cancelled());
    EXPECT_EQ(printer.printed, 1);
    // A folder that is gone is not offered.
    QDir(out.filePath("otra")).removeRecursively();
    EXPECT_NE(pdfFolder(), out.filePath("otra"));
    setPdfFolder({});
}

TEST_F(ReportEngine, PreviewIsShownThroughTheModalSeam) {
    FakePrinter printer;
    test::ModalRecorder modal;
    projectList("ACCLAC.rpt", test::ReportFixture::selection());
    control.setWindowTitle("Informe Borrador");
    control.setOutputA(0);
    control.run(1);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().className, "QPrintPreviewDialog");
    EXPECT_EQ(modal.last().title, "Informe Borrador");
}

TEST_F(ReportEngine, LongListsBreakIntoNumberedPagesWithHeadings) {
    QStringList rows;
    for (int i = 0; i < 120; ++i)
        rows << QString(
                    "INSERT INTO TBBSACCI VALUES ('C22222222','0','IL',%1,'E','Proyecto %1',"
                    "%1,NULL,1,0)")
                    .arg(i + 1);
    test::TempProgramFolder::exec(fx.general, rows);
    projectList("ACCLAC.rpt", "{TBBSACCI.NIF}='C22222222'");
    QTemporaryDir out;
    control.setOutputA(2);
    control.setOutputFile(out.filePath("long.pdf"));
    control.run(1);
    const auto& pages = control.lastReport().pages;
    ASSERT_GE(pages.size(), 2u);
    const QString n = QString::number(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const QStringList t = pages[i].texts();
        EXPECT_TRUE(t.contains(QString("Página %1 de %2").arg(i + 1).arg(n)));
        EXPECT_TRUE(t.contains("Nº Expediente")) << "page " << i + 1;
    }
    EXPECT_TRUE(pages.back().texts().contains("120,00"));
}

TEST_F(ReportEngine, MissingDataFileIsReported) {
    projectList("ACCLAC.rpt", "");
    control.setDataFile(1, "");
    control.setOutputA(2);
    QTemporaryDir out;
    control.setOutputFile(out.filePath("x.pdf"));
    EXPECT_EQ(errorOf([&] { control.run(1); }), errors::DataFile);
    EXPECT_FALSE(QFile::exists(out.filePath("x.pdf")));
}

// Numbers in a narrow money column print whole, on one line, as rounded on screen.
TEST(ReportLayout, NumbersAreNeitherCutNorWrapped) {
    TableContent t;
    ColumnDef nombre{"NOMBRE", "Nombre", 20, Qt::AlignLeft, "", false};
    ColumnDef importe{"IMPORTE", "Importe", 1, Qt::AlignRight, "money", true};
    ColumnDef horas{"HORAS", "Horas", 1, Qt::AlignRight, "number", false};
    t.columns = {nombre, importe, horas};
    t.rows = {{Value("Un proyecto de nombre muy largo que ocupa la fila"), Value(13333332.33),
               Value(1234567.5)},
              {Value("Otro"), Value(2.675), Value(2.675)}};
    t.totalLabel = "Total";
    ReportContent content;
    content.tables = {t};
    const LaidOutReport report = layOut(content);
    ASSERT_EQ(report.pages.size(), 1u);

    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(72 / 0.0254));
    image.setDotsPerMeterY(qRound(72 / 0.0254));
    QStringList found;
    for (const PageItem& item : report.pages[0].items) {
        if (item.kind != PageItem::Text || item.text.isEmpty() || !item.text[0].isDigit()) continue;
        found << item.text;
        QFont font("DejaVu Sans");
        font.setPointSizeF(item.fontSize);
        font.setBold(item.bold);
        const double width = QFontMetricsF(font, &image).horizontalAdvance(item.text);
        EXPECT_GE(item.rect.width(), width) << item.text.toStdString();
        EXPECT_FALSE(item.flags & Qt::TextWordWrap) << item.text.toStdString();
    }
    EXPECT_EQ(found,
              QStringList({"13.333.332,33", "1.234.567,5", "2,68", "2,67", "13.333.335,01"}));
    // The same rounding as the screens' grids.
    EXPECT_EQ(formatValue(Value(2.675), "money"), "2,68");
    EXPECT_EQ(formatValue(Value(-0.004), "money"), "0,00");
    EXPECT_EQ(formatValue(Value(1.005), "money"), "1,01");
}

namespace {

// The measures of a text item's font as a report draws it, in points.
QFontMetricsF medidaImpresa(const PageItem& item) {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(72 / 0.0254));
        i.setDotsPerMeterY(qRound(72 / 0.0254));
        return i;
    }();
    QFont font("DejaVu Sans");
    font.setPointSizeF(item.fontSize);
    font.setBold(item.bold);
    return QFontMetricsF(font, &image);
}

// The width a text is drawn at in a report, in points.
double anchoImpreso(const PageItem& item) {
    return medidaImpresa(item).horizontalAdvance(item.text);
}

const PageItem* itemDe(const Page& page, const QString& text) {
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Text && item.text == text) return &item;
    return nullptr;
}

// Header lines: every value stands clear of its label, in one column; a line
// without a label is a heading across the page, not a value of the line above.
TEST(ReportLayout, HeadingsCrossThePageAndEveryLabelHasAGapAfterIt) {
    ReportContent content;
    content.marginMm = 20;
    content.header = {{"Curso:", "Curso B"},
                      {"", "Persona que certifica la justificación de gastos generales:"},
                      {"Nombre y apellidos:", "Miren O'Neill"},
                      {"Cargo:", "persona autorizada"},
                      {"", "CERTIFICA que los gastos de gestión imputados son los siguientes:"}};
    const LaidOutReport report = layOut(content);
    ASSERT_EQ(report.pages.size(), 1u);
    const Page& page = report.pages[0];
    const double margin = 20 * 72.0 / 25.4;
    const double width = report.pageSize.width() - 2 * margin;
    double valueLeft = -1;
    for (const auto& [label, value] : content.header) {
        SCOPED_TRACE(value.toStdString());
        const PageItem* v = itemDe(page, value);
        ASSERT_NE(v, nullptr);
        if (label.isEmpty()) {
            EXPECT_NEAR(v->rect.left(), margin, 0.01);
            EXPECT_NEAR(v->rect.width(), width, 0.01);
            EXPECT_GE(v->rect.width(), anchoImpreso(*v));
            continue;
        }
        const PageItem* l = itemDe(page, label);
        ASSERT_NE(l, nullptr);
        EXPECT_GE(l->rect.width(), anchoImpreso(*l));
        EXPECT_GE(v->rect.left() - (l->rect.left() + anchoImpreso(*l)), 6.0);
        if (valueLeft < 0) valueLeft = v->rect.left();
        EXPECT_NEAR(v->rect.left(), valueLeft, 0.01);
    }
    // The heading under "Curso:" stands below its value, not beside its label.
    EXPECT_GT(itemDe(page, content.header[1].second)->rect.top(),
              itemDe(page, "Curso B")->rect.bottom());
}

// Narrow columns headed by long words: a heading breaks at its spaces and
// after its hyphens, and no piece is wider than its column, so headings
// never run into their neighbours.
TEST(ReportLayout, AColumnIsNeverNarrowerThanAPieceOfItsHeading) {
    TableContent t;
    t.columns = {ColumnDef{"NOMBRE", "Ekintza", 30, Qt::AlignLeft, "", false},
                 ColumnDef{"PART", "Parte-hartzaileak", 4, Qt::AlignRight, "integer", true},
                 ColumnDef{"MUJE", "Emakumeak", 4, Qt::AlignRight, "integer", true},
                 ColumnDef{"HOMB", "Gizonak", 4, Qt::AlignRight, "integer", true},
                 ColumnDef{"FECHA", "Disketeratze data", 14, Qt::AlignCenter, "", false}};
    t.rows = {{Value("Seminarios de empleo"), Value(int32_t(0)), Value(int32_t(0)),
               Value(int32_t(0)), Value("31/12/2005 - 15:30:59")}};
    ReportContent content;
    content.landscape = true;
    content.tables = {t};
    const LaidOutReport report = layOut(content);
    const Page& page = report.pages.at(0);
    // The headings are the bold texts above the first rule.
    std::vector<const PageItem*> headings;
    for (const PageItem& item : page.items)
        if (item.kind == PageItem::Text && item.bold && item.rect.top() < 80)
            headings.push_back(&item);
    ASSERT_EQ(headings.size(), 5u);
    static const QRegularExpression pieces(QStringLiteral("\\s+|(?<=-)(?=\\w)"));
    for (size_t i = 0; i < headings.size(); ++i) {
        SCOPED_TRACE(headings[i]->text.toStdString());
        for (const QString& piece : headings[i]->text.split(pieces, Qt::SkipEmptyParts)) {
            PageItem p = *headings[i];
            p.text = piece;
            EXPECT_GE(headings[i]->rect.width(), anchoImpreso(p)) << piece.toStdString();
        }
        if (i > 0) {
            EXPECT_GE(headings[i]->rect.left(), headings[i - 1]->rect.right());
        }
    }
}

// Where a text item's lines are drawn, in points, as the page paints them.
QRectF tinta(const PageItem& item) {
    return medidaImpresa(item).boundingRect(item.rect, item.flags, item.text);
}

// Neighbouring columns never run together: the number of a right-aligned
// column and the name of the left-aligned one after it, their headings too,
// stand a clear gap apart, on the generation reports' columns in both
// languages. Each row: the columns' headings and one row's values.
TEST(ReportLayout, NeighbouringColumnsStandApart) {
    const struct {
        bool landscape;
        const char* expediente;
        const char* accion;
        const char* nombre;
    } filas[] = {{true, "Nº Expediente", "Nº Acción", "Acción"},
                 {true, "Espediente zenbakia", "Ekintza zk.", "Ekintza"},
                 {false, "Nº Expediente", "Nº Acción", "Proyecto"}};
    for (const auto& f : filas) {
        SCOPED_TRACE(f.nombre);
        TableContent t;
        t.columns = {ColumnDef{"NUMEXP", f.expediente, 9, Qt::AlignRight, "integer", false},
                     ColumnDef{"IDACCION", f.accion, 7, Qt::AlignRight, "integer", false},
                     ColumnDef{"NOMBRE", f.nombre, 30, Qt::AlignLeft, "", false},
                     ColumnDef{"HORAS", "Horas", 7, Qt::AlignRight, "number", true},
                     ColumnDef{"FECHA", "Fecha Generación", 14, Qt::AlignCenter, "date", false}};
        t.rows = {{Value(int32_t(31)), Value(int32_t(12345)), Value("Acción centro"), Value(120.5),
                   Value("15/03/2005 - 10:20:30")}};
        ReportContent content;
        content.landscape = f.landscape;
        content.tables = {t};
        const LaidOutReport report = layOut(content);
        const Page& page = report.pages.at(0);
        // The texts of one line of the table, left to right: headings, then values.
        std::vector<std::vector<const PageItem*>> lineas;
        for (const PageItem& item : page.items) {
            if (item.kind != PageItem::Text || item.rect.top() < 40) continue;
            if (lineas.empty() ||
                std::abs(lineas.back().front()->rect.top() - item.rect.top()) > 0.5)
                lineas.emplace_back();
            lineas.back().push_back(&item);
        }
        ASSERT_GE(lineas.size(), 2u);
        for (size_t l = 0; l < 2; ++l) {
            ASSERT_EQ(lineas[l].size(), 5u);
            for (size_t i = 1; i < lineas[l].size(); ++i) {
                const QRectF antes = tinta(*lineas[l][i - 1]), despues = tinta(*lineas[l][i]);
                EXPECT_GE(despues.left() - antes.right(), 6.0)
                    << lineas[l][i - 1]->text.toStdString() << " | "
                    << lineas[l][i]->text.toStdString();
            }
        }
        // With the room the name leaves, a number's heading reads on one line.
        for (size_t i : {0, 1})
            EXPECT_LT(tinta(*lineas[0][i]).height(), 1.5 * tinta(*lineas[0][2]).height())
                << lineas[0][i]->text.toStdString();
        // The generation date on one line, as a date.
        EXPECT_EQ(lineas[1][4]->text, "15/03/2005");
        EXPECT_FALSE(lineas[1][4]->flags & Qt::TextWordWrap);
    }
}

}  // namespace
