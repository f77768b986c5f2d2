// A list grid bound to 10,000 rows of 10 columns and shown
// (BM_ListGridShown), against two anchors:
//
// BM_RsADOPainted, the like-for-like anchor (goal: within 1.25 times): the
// same rows shown the plain way. The data-access class reads every value, a
// plain table model keeps them and gives each painted cell its text (a
// yes/no as its check box), and a table view of uniform rows without grid
// lines or row headers, the first row current, paints them. The setup checks
// that both views give every cell the same text and check state.
// BM_RsADO, the reading alone (no goal): the data-access class opens the
// same statement and reads every value of every row, nothing kept or shown.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"

namespace {
constexpr int kRows = 10000;
const QString kSql = QStringLiteral("SELECT * FROM T");

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture() {
        path = dir.path() + "/bench.mdb";
        QFile(dir.path() + "/System.mdw").open(QIODevice::WriteOnly);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(
            db,
            "CREATE TABLE T (ID INTEGER PRIMARY KEY, NIF TEXT(9), NOMBRE TEXT(50), "
            "HORAS DOUBLE, IMPORTE CURRENCY, FECHA DATETIME, OK BIT, N SMALLINT, "
            "CODIGO TEXT(10), NOTAS TEXT(100));"
            "BEGIN;"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 10000)"
            " INSERT INTO T SELECT i, printf('%08dA', i), 'Nombre de la persona ' || i,"
            " i * 1.5, i * 0.25, '2005-03-07', -(i % 2), i % 1000, 'C' || (i % 50),"
            " 'Observaciones de la fila ' || i FROM c;"
            "COMMIT;",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The rows as a plain model holds them.
class PlainModel : public QAbstractTableModel {
  public:
    void reset(std::vector<std::vector<kestro::Value>> rows, int columns) {
        beginResetModel();
        rows_ = std::move(rows);
        columns_ = columns;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const kestro::Value& v = rows_[size_t(index.row())][size_t(index.column())];
        const bool yesNo = v.type() == kestro::ValueType::Boolean;
        if (role == Qt::CheckStateRole && yesNo) return v.toBoolean() ? Qt::Checked : Qt::Unchecked;
        if (role != Qt::DisplayRole || yesNo || v.isNull() || v.isEmpty()) return {};
        return v.toText();
    }

  private:
    std::vector<std::vector<kestro::Value>> rows_;
    int columns_ = 0;
};

struct PlainList {
    clsAcDat datos;
    PlainModel model;
    QTableView view;
    PlainList() {
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.setShowGrid(false);
        view.resize(780, 400);
        view.show();
    }
    void load(const QString& path) {
        ConnectionPtr con;
        datos.ConectaADO(con, path);
        RecordsetPtr rs;
        datos.RsADO(rs, con, kSql);
        const int columns = rs->fieldCount();
        std::vector<std::vector<kestro::Value>> rows;
        rows.reserve(size_t(rs->recordCount()));
        for (; !rs->eof(); rs->moveNext()) {
            std::vector<kestro::Value> row;
            row.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) row.push_back(rs->value(c));
            rows.push_back(std::move(row));
        }
        rs.reset();
        datos.DesConectaADO(con);
        model.reset(std::move(rows), columns);
        view.setCurrentIndex(model.index(0, 0));
        view.viewport()->repaint();
    }
};

// Where the two views' cells differ, "" when nowhere.
QString differences(const QAbstractItemModel& grid, const QAbstractItemModel& plain) {
    if (grid.rowCount() != plain.rowCount() || grid.columnCount() != plain.columnCount())
        return "the views hold other rows or columns";
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QVariant gridCheck = grid.data(grid.index(r, c), Qt::CheckStateRole);
            const QVariant plainCheck = plain.data(plain.index(r, c), Qt::CheckStateRole);
            if (grid.data(grid.index(r, c)).toString() !=
                    plain.data(plain.index(r, c)).toString() ||
                gridCheck.isValid() != plainCheck.isValid() ||
                gridCheck.toInt() != plainCheck.toInt())
                return QString("row %1, column %2 differs").arg(r + 1).arg(c + 1);
        }
    return {};
}

// Every value of every row, as the grid takes them, and nothing more.
void BM_RsADO(benchmark::State& state) {
    clsAcDat datos;
    const QString path = fixture().path;
    for (auto _ : state) {
        ConnectionPtr con;
        datos.ConectaADO(con, path);
        RecordsetPtr rs;
        datos.RsADO(rs, con, kSql);
        long long sum = 0;
        for (; !rs->eof(); rs->moveNext())
            for (int c = 0; c < rs->fieldCount(); ++c) sum += rs->value(c).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(sum);
        rs.reset();
        datos.DesConectaADO(con);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows read and shown the plain way.
void BM_RsADOPainted(benchmark::State& state) {
    PlainList plain;
    const QString path = fixture().path;
    {
        kestro::ui::ListGrid grid;
        grid.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
                                 ";Persist Security Info=False");
        grid.setRecordSource(kSql);
        grid.rebind(true);
        plain.load(path);
        const QString differ = differences(*grid.model(), plain.model);
        if (!differ.isEmpty()) state.SkipWithError(qPrintable(differ));
    }
    for (auto _ : state) plain.load(path);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Bound, laid out and painted: what a user waits for.
void BM_ListGridShown(benchmark::State& state) {
    kestro::ui::ListGrid grid;
    grid.resize(780, 400);
    grid.show();
    grid.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fixture().path +
                             ";Persist Security Info=False");
    grid.setRecordSource(kSql);
    for (auto _ : state) {
        grid.rebind(true);
        grid.view()->viewport()->repaint();
        benchmark::DoNotOptimize(grid.rowCount());
    }
    if (grid.rowCount() != kRows) state.SkipWithError("the grid did not read every row");
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_RsADOPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RsADO)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListGridShown)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
