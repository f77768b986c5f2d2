// Loading a package of 500 projects with 10,000 expense rows and 10,000
// authorised-person rows, against inserting the same rows with plain prepared
// SQLite statements in one transaction per file; and the unpack and the check
// that come before it. The load is measured twice: with the
// one key derivation of the package's password (a package never opened
// here), and without it (the check before the load has derived the key, as
// on the load screen).
//
// BM_LoadWholePackage is what the user waits for from the first confirmation
// to the end of the load: unpack, check (its one key derivation) and load.
// It is read against BM_DeriveKey (the key derivation alone) plus
// BM_PlainInserts. The pairs are compared run in alternation, on one core:
//   taskset -c 2 build/bench/LoadBench --benchmark_enable_random_interleaving=true
//       --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/entities/ModDisqu.h"
#include "app/shell/ModVarCom.h"
#include "platform/provider/Connection.h"
#include "platform/provider/Envelope.h"
#include "platform/provider/JetDialect.h"
#include "platform/ui/ModalSeam.h"
#include "tests/app/entities/EstadoCarga.h"
#include "tests/support/PackageMaker.h"

using kestro::Value;
using namespace kestro::test;

namespace {
constexpr int kProjects = 500;
constexpr int kExpenses = 10000;
constexpr int kPersons = 10000;
const QString kNIF = QStringLiteral("G00123456");
const QString kClave = QStringLiteral("CLAVE");

void run(const QString& path, const QStringList& statements) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    kestro::data::jet::registerFunctions(db);
    for (const QString& s : statements)
        sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Fixture {
    QTemporaryDir dir;
    QString package, bases, templDG, templLA;
    QStringList dgTables = {"TBBSDAGE", "TBBSPECO", "TBBSREPR", "TBBSCPROM", "TBBSACCI"};
    QStringList laTables = {"TBBSILPR", "TBBSILPR_G", "TBBSILPR_J", "TBBSILCB", "TBBSILCO",
                            "TBBSILCP", "TBBSILGC",   "TBBSILIN",   "TBBSILAU"};
    PackageContents contents;
    Fixture() {
        qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toUtf8());
        const QStringList schema = loadSchemaFiles(KESTRO_SOURCE_DIR);
        bases = dir.path() + "/Bases/";
        QDir().mkpath(bases);
        QFile(bases + "System.mdw").open(QIODevice::WriteOnly);
        templDG = dir.path() + "/dg.tpl";
        templLA = dir.path() + "/la.tpl";
        run(templDG, createTablesFrom(schema, dgTables));
        run(templLA, createTablesFrom(schema, laTables));
        contents = samplePackage(
            createTablesFrom(
                schema, {"TBBSDAGE", "TBBSPECO", "TBBSREPR", "TBBSCPROM", "TBBSILPR", "TBBSILPR_G",
                         "TBBSILCB", "TBBSILCO", "TBBSILCP", "TBBSILGC", "TBBSILIN", "TBBSILAU"}),
            kNIF, kClave);
        for (auto& t : contents.tables) {
            if (t.table == "TBBSILPR") {
                auto row = t.rows[0];
                t.rows.clear();
                for (int p = 1; p <= kProjects; ++p) {
                    row[2] = int16_t(p);
                    t.rows << row;
                }
            } else if (t.table == "TBBSILGC") {
                auto row = t.rows[0];
                t.rows.clear();
                for (int i = 1; i <= kExpenses; ++i) {
                    row[3] = int16_t(1 + i % kProjects);
                    row[4] = int16_t(i);
                    t.rows << row;
                }
            } else if (t.table == "TBBSILAU") {
                auto row = t.rows[0];
                t.rows.clear();
                for (int i = 1; i <= kPersons; ++i) {
                    row[2] = QString::number(10000000 + i);
                    t.rows << row;
                }
            }
        }
        package = dir.path() + "/BENCH.J05";
        makePackage(contents, package);
        estadoCarga(bases, QString());
        kestro::ui::setModalHandler([](QDialog&) { return 0; });
    }
    void freshTargets() {
        for (const QString& f : {vgsBaseDG, vgsBaseInsercion}) QFile::remove(bases + f);
        QFile::copy(templDG, bases + vgsBaseDG);
        QFile::copy(templLA, bases + vgsBaseInsercion);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void load(benchmark::State& state, bool derive) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.freshTargets();
        ModDisqu::fm_Descomprimir_Origen(f.package);
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
        if (!ModDisqu::fm_Comprobar_Entidad(kNIF, kClave)) state.SkipWithError("check failed");
        if (derive) kestro::data::envelope::forgetDerivedKey();
        state.ResumeTiming();
        if (!ModDisqu::fm_Cargar_Datos(kClave)) state.SkipWithError("load failed");
    }
}

// A package arrives from elsewhere: its key has never been derived here.
void BM_LoadPackage(benchmark::State& state) { load(state, true); }
// The check has just derived the key, as the load screen runs them.
void BM_LoadPackageKeyDerived(benchmark::State& state) { load(state, false); }

// What the user waits for before the load: the unpack of the package file,
// and the check of the typed NIF and password (its one key derivation included).
void BM_UnpackPackage(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!ModDisqu::fm_Descomprimir_Origen(f.package)) state.SkipWithError("unpack failed");
        state.PauseTiming();
        ModDisqu::Limpia_Carga();
        state.ResumeTiming();
    }
}

void BM_CheckPackage(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        ModDisqu::fm_Descomprimir_Origen(f.package);
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
        kestro::data::envelope::forgetDerivedKey();
        state.ResumeTiming();
        if (!ModDisqu::fm_Comprobar_Entidad(kNIF, kClave)) state.SkipWithError("check failed");
        state.PauseTiming();
        ModDisqu::Limpia_Carga();
        state.ResumeTiming();
    }
}

// From the first confirmation to the end: unpack, check, load; the key
// derived once, by the check.
void BM_LoadWholePackage(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.freshTargets();
        kestro::data::envelope::forgetDerivedKey();
        state.ResumeTiming();
        if (!ModDisqu::fm_Descomprimir_Origen(f.package)) state.SkipWithError("unpack failed");
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
        if (!ModDisqu::fm_Comprobar_Entidad(kNIF, kClave)) state.SkipWithError("check failed");
        if (!ModDisqu::fm_Cargar_Datos(kClave)) state.SkipWithError("load failed");
    }
}

// The key derivation of a package's password alone, as the envelope makes it.
void BM_DeriveKey(benchmark::State& state) {
    const QByteArray clave = kClave.toUtf8();
    const unsigned char sal[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    unsigned char clavePlana[32];
    for (auto _ : state) {
        if (PKCS5_PBKDF2_HMAC(clave.constData(), int(clave.size()), sal, int(sizeof sal),
                              int(kestro::data::envelope::Pbkdf2Iterations), EVP_sha256(),
                              int(sizeof clavePlana), clavePlana) != 1)
            state.SkipWithError("no key");
        benchmark::DoNotOptimize(clavePlana);
    }
}

// The same rows written with prepared statements, one transaction per file.
void BM_PlainInserts(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.freshTargets();
        state.ResumeTiming();
        for (const QString& file : {vgsBaseInsercion, vgsBaseDG}) {
            sqlite3* db = nullptr;
            sqlite3_open((f.bases + file).toUtf8().constData(), &db);
            kestro::data::jet::registerFunctions(db);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (const auto& t : f.contents.tables) {
                const bool general =
                    QStringList{"TBBSDAGE", "TBBSPECO", "TBBSREPR", "TBBSCPROM"}.contains(t.table);
                if (general != (file == vgsBaseDG)) continue;
                QStringList marks;
                for (int i = 0; i < t.columns.size(); ++i) marks << "?";
                const QByteArray sql = ("INSERT INTO " + t.table + " (" + t.columns.join(',') +
                                        ") VALUES (" + marks.join(',') + ")")
                                           .toUtf8();
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
                for (const auto& row : t.rows) {
                    sqlite3_reset(st);
                    for (int i = 0; i < row.size(); ++i)
                        kestro::data::Connection::bind(st, i + 1, row[i]);
                    sqlite3_step(st);
                }
                sqlite3_finalize(st);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    }
}

BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPackageKeyDerived)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnpackPackage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckPackage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadWholePackage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
