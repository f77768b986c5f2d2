// Reading 100,000 rows of 10 columns: the data-access class against a plain
// sqlite3_step loop over the same file. The headline is BM_RsADOEveryField,
// which turns every cell into a value as the loop does; BM_RsADO takes one
// field of each row, as a screen that reads a key column does.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "lib/data/clsAcDat.h"

namespace {
constexpr int kRows = 100000;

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
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100000)"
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

void BM_PlainSqliteLoop(benchmark::State& state) {
    const QByteArray path = fixture().path.toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM T", -1, &st, nullptr);
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Each value read into what a Qt program holds: texts as QString.
            for (int c = 0; c < 10; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_TEXT: {
                        const QString text = QString::fromUtf8(
                            reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                            sqlite3_column_bytes(st, c));
                        sum += text.size();
                        break;
                    }
                    case SQLITE_FLOAT:
                        sum += (long long)sqlite3_column_double(st, c);
                        break;
                    default:
                        sum += sqlite3_column_int64(st, c);
                        break;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Reads every row through the data-access class, taking the first field of each
// row as a value, or with everyField every field, as a screen that shows them all does.
void readThroughRsADO(benchmark::State& state, bool everyField) {
    clsAcDat datos;
    const QString path = fixture().path;
    for (auto _ : state) {
        ConnectionPtr con;
        datos.ConectaADO(con, path);
        RecordsetPtr rs;
        datos.RsADO(rs, con, "SELECT * FROM T");
        long long sum = 0;
        for (; !rs->eof(); rs->moveNext()) {
            sum += rs->value(0).toLong();
            if (everyField)
                for (int c = 1; c < 10; ++c) sum += rs->value(c).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(sum);
        rs.reset();
        datos.DesConectaADO(con);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RsADO(benchmark::State& state) { readThroughRsADO(state, false); }
void BM_RsADOEveryField(benchmark::State& state) { readThroughRsADO(state, true); }

// The like-for-like pair first: every field of every row, as the plain loop reads it.
BENCHMARK(BM_RsADOEveryField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqliteLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RsADO)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
