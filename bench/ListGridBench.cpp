// A list grid bound to 10,000 rows of 10 columns and shown, against the
// data-access class reading the same rows (goal: within 1.25 times).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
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

// Every value of every row, as the grid takes them.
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
