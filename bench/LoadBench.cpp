// Loading a package of 500 projects with 10,000 expense rows and 10,000
// authorised-person rows, against two anchors that make rows with direct
// SQLite; and the unpack and the check that come before it. The load is
// measured twice: with the one key derivation of the package's password (a
// package never opened here), and without it (the check before the load has
// derived the key, as on the load screen).
//
// BM_PlainInsertSelect, the like-for-like anchor, starts where the load does,
// from the unpacked and checked package, and ends where it ends, with the
// same rows committed in both program databases and the unpacked package
// removed: the package decrypted into memory, the two databases attached,
// and in one transaction one INSERT ... SELECT per table (the trims and Nz of
// the contacts, representatives and authorised persons in SQL, every sized
// text through the databases' own jet_fit, a row whose key is already there
// left out), the justification rows with their three updates and the index
// rows as the load makes them. The setup checks that both leave the same rows.
//
// BM_PlainInserts, the row-by-row anchor: the package's rows, held in memory,
// written into fresh program databases with one prepared INSERT per table
// run for each row, one transaction per file; no package read, no
// justification or index rows.
//
// BM_LoadWholePackage is what the user waits for from the first confirmation
// to the end of the load: unpack, check (its one key derivation) and load.
// It is read against BM_DeriveKey (the key derivation alone) plus
// BM_PlainInsertSelect. The pairs are compared run in alternation, on one core:
//   taskset -c 2 build/bench/LoadBench --benchmark_enable_random_interleaving=true
//       --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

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
    // Unpacked and checked, as the load screen leaves it before the load.
    bool unpackedAndChecked() {
        ModDisqu::fm_Descomprimir_Origen(package);
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
        return ModDisqu::fm_Comprobar_Entidad(kNIF, kClave);
    }

    std::vector<QByteArray> plainStatements;
    QString plainDiffers;  // what the plain load leaves otherwise than the load; "" when nothing
    void setUpPlain();
    bool plainLoad() const;
};

// Every row of every table of both program databases, each as its values'
// types and texts, sorted: what a load leaves, whatever the order it wrote.
QStringList rowsOf(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList rows;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QByteArray table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM \"" + table + "\"", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString row = QString::fromUtf8(table);
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row += "|" + QString::number(sqlite3_column_type(st, c)) + ":" +
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            rows << row;
        }
        sqlite3_finalize(st);
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A table's columns and the size each text column declares (0 for none).
std::vector<std::pair<QString, int>> columnsOf(const QString& path, const QString& table) {
    std::vector<std::pair<QString, int>> columns;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?)", -1, &st, nullptr);
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString type =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        const int open = type.indexOf('(');
        columns.emplace_back(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
            type.startsWith("TEXT") && open > 0 ? type.mid(open + 1).chopped(1).toInt() : 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return columns;
}

// The plain load's statements, made once from the program databases'
// columns, as a program written for them would hold them.
void Fixture::setUpPlain() {
    const auto insert = [&](const QString& file, const QString& into, const QString& table,
                            const std::vector<std::pair<QString, QString>>& values,
                            const QString& from) {
        QStringList columns, selected;
        const auto target = columnsOf(file, table);
        for (const auto& [column, value] : values) {
            const auto found = std::find_if(target.begin(), target.end(),
                                            [&](const auto& c) { return c.first == column; });
            columns << column;
            selected << (found != target.end() && found->second > 0
                             ? "jet_fit(" + value + ", " + QString::number(found->second) + ")"
                             : value);
        }
        plainStatements.push_back(("INSERT INTO " + into + "." + table + " (" + columns.join(", ") +
                                   ") SELECT " + selected.join(", ") + " FROM " + from +
                                   " WHERE true ON CONFLICT DO NOTHING")
                                      .toUtf8());
    };
    const auto same = [&](const QString& file, const QString& into, const QString& table) {
        std::vector<std::pair<QString, QString>> values;
        for (const auto& c : columnsOf(file, table)) values.emplace_back(c.first, c.first);
        insert(file, into, table, values, "p." + table);
    };
    // Nz, and Trim before it where marked.
    const auto trimmed = [&](const QString& file, const QString& into, const QString& table,
                             const QStringList& trims) {
        std::vector<std::pair<QString, QString>> values;
        for (const auto& c : columnsOf(file, table))
            values.emplace_back(c.first, trims.contains(c.first)
                                             ? "coalesce(trim(" + c.first + "), '')"
                                             : "coalesce(" + c.first + ", '')");
        insert(file, into, table, values, "p." + table);
    };
    same(templDG, "g", "TBBSDAGE");
    same(templDG, "g", "TBBSCPROM");
    trimmed(templDG, "g", "TBBSPECO",
            {"PECOFJ", "PECOLETRA", "PECONOMBRE", "PECODOM", "PECOMUN", "PECOCPOS", "PECOEMAIL",
             "PECOTFNO", "PECOTFNO2", "PECOFAX"});
    trimmed(templDG, "g", "TBBSREPR", {"REPRFJ", "REPRLETRA", "REPRNOMBRE", "REPRTIRE"});
    for (const char* t :
         {"TBBSILPR", "TBBSILPR_G", "TBBSILCB", "TBBSILCO", "TBBSILCP", "TBBSILGC", "TBBSILIN"})
        same(templLA, "main", t);
    trimmed(templLA, "main", "TBBSILAU", {"DNI", "NOMBRE", "TIPO"});

    // The justification row: the project's own columns, four copied into
    // their justified twins, the rest empty or zero.
    std::vector<std::pair<QString, QString>> justified;
    for (const auto& c : columnsOf(templLA, "TBBSILPR")) justified.emplace_back(c.first, c.first);
    for (const char* twin :
         {"BSLA_PROSPECCION", "BSLA_HORAS_PROSP", "BSLA_DESCFORM", "BSLA_CENTROFORMA"})
        justified.emplace_back(QString(twin) + "_J", twin);
    for (const char* empty :
         {"BSLA_DESACCION_J", "BSLA_FORT_J", "BSLA_FORTP_J", "BSLA_FORP_J", "BSLA_SECT_J",
          "BSLA_DEFPRAC_J", "BSLA_INREAL_J", "BSLA_EXPIN_J", "BSLA_INSG_J"})
        justified.emplace_back(empty, "''");
    for (const char* zero :
         {"BSLA_GASTO1", "BSLA_GASTO2", "BSLA_IMPPRE", "BSLA_INGENT", "BSLA_INGPRO_J"})
        justified.emplace_back(zero, "0");
    insert(templLA, "main", "TBBSILPR_J", justified, "p.TBBSILPR");
    const QString project =
        "G.BSLA_IDPRO = %1.BSLA_IDPRO AND G.BSLA_SUBTIPO = %1.BSLA_SUBTIPO AND "
        "G.BSLA_DISCRIMI = %1.BSLA_DISCRIMI AND G.BSLA_NIF = %1.BSLA_NIF";
    plainStatements.push_back(
        "UPDATE main.TBBSILPR_J SET BSLA_INGPRO_J = 0 WHERE BSLA_INGPRO_J IS NULL");
    plainStatements.push_back(
        ("UPDATE main.TBBSILPR_J AS J SET BSLA_IJUS = J.BSLA_IMPPRE - J.BSLA_INGENT - "
         "J.BSLA_INGPRO_J - G.BSLA_TOTAL_F FROM main.TBBSILPR_G AS G WHERE " +
         project.arg("J") +
         " AND (J.BSLA_NIF, J.BSLA_DISCRIMI) IN (SELECT DAGENIF, DAGEDISCRI FROM p.TBBSDAGE)")
            .toUtf8());
    plainStatements.push_back(
        "UPDATE main.TBBSILPR_G SET ImporteProySolicitado = 0 WHERE ImporteProySolicitado IS NULL");

    // The index row of each project.
    const QString tipo = "coalesce(P.BSLA_ACCI, '') || coalesce(P.BSLA_IN_TIPO, '')";
    const QString economia =
        "CASE WHEN P.BSLA_SUBTIPO = '80' OR (P.BSLA_SUBTIPO = 'IL' AND "
        "upper(substr(" +
        tipo + ", 1, 1)) = 'C') THEN -1 ELSE 0 END";
    insert(templDG, "g", "TBBSACCI",
           {{"NIF", "P.BSLA_NIF"},
            {"DISCRI", "P.BSLA_DISCRIMI"},
            {"SUBTIPO", "P.BSLA_SUBTIPO"},
            {"IDACCION", "P.BSLA_IDPRO"},
            {"DEPAR", "'Fendor'"},
            {"NOMBRE", "P.BSLA_DENCOR"},
            {"NUMEXP", "P.BSLA_NUMEXP"},
            {"TIPOAC", "0"},
            {"TIPOLA", tipo},
            {"SERVICIO", "P.BSLA_SERV"},
            {"TIPO", "P.BSLA_TIPO"},
            {"ANIO", "P.BSLA_ANIO"},
            {"BSSUBV", "G.ImporteSubvProyecto"},
            {"OKDA", "CASE WHEN P.BSLA_SUBTIPO = '80' THEN -1 ELSE 0 END"},
            {"OKDP", "CASE WHEN P.BSLA_SUBTIPO = '87' THEN -1 ELSE 0 END"},
            {"OKDG", economia},
            {"OKDI", economia},
            {"OKDE", economia}},
           "p.TBBSILPR AS P LEFT JOIN p.TBBSILPR_G AS G ON " + project.arg("P"));

    // Both loads once each into fresh databases: the same rows.
    freshTargets();
    if (!unpackedAndChecked() || !ModDisqu::fm_Cargar_Datos(kClave)) {
        plainDiffers = "the load failed";
        return;
    }
    const QStringList loaded = rowsOf(bases + vgsBaseDG) + rowsOf(bases + vgsBaseInsercion);
    freshTargets();
    if (!unpackedAndChecked() || !plainLoad()) {
        plainDiffers = "the plain load failed";
        return;
    }
    ModDisqu::Limpia_Carga();
    if (rowsOf(bases + vgsBaseDG) + rowsOf(bases + vgsBaseInsercion) != loaded)
        plainDiffers = "the plain load leaves other rows";
}

bool Fixture::plainLoad() const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((bases + vgsBaseInsercion).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return false;
    kestro::data::jet::registerFunctions(db);
    const auto exec = [&](const QByteArray& sql) {
        return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    unsigned char* plain = nullptr;
    sqlite3_int64 size = 0;
    const auto decrypted = kestro::data::envelope::decryptToMemory(
        ModDisqu::Carpeta_Descompresion() + vgsBaseCarga, kClave, [&](qint64 bytes) {
            size = bytes;
            return plain = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(bytes)));
        });
    bool ok = decrypted.ok() && exec(("ATTACH '" + bases + vgsBaseDG + "' AS g").toUtf8()) &&
              exec("ATTACH ':memory:' AS p") &&
              sqlite3_deserialize(db, "p", plain, size, size,
                                  SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
                  SQLITE_OK;
    if (!decrypted.ok()) sqlite3_free(plain);
    ok = ok && exec("BEGIN");
    for (const QByteArray& sql : plainStatements) ok = ok && exec(sql);
    ok = ok && exec("COMMIT");
    sqlite3_close(db);
    return ok;
}

Fixture& fixture() {
    static Fixture f;
    static const bool plain = (f.setUpPlain(), true);
    (void)plain;
    return f;
}

void load(benchmark::State& state, bool derive) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.freshTargets();
        if (!f.unpackedAndChecked()) state.SkipWithError("check failed");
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

// The same rows made the plain way (see the top of this file).
void BM_PlainInsertSelect(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.plainDiffers.isEmpty()) state.SkipWithError(qPrintable(f.plainDiffers));
    for (auto _ : state) {
        state.PauseTiming();
        f.freshTargets();
        if (!f.unpackedAndChecked()) state.SkipWithError("check failed");
        state.ResumeTiming();
        if (!f.plainLoad()) state.SkipWithError("the plain load failed");
        // The load ends with the unpacked package removed, and so does this.
        ModDisqu::Limpia_Carga();
    }
}

// The package's rows written one by one with prepared statements, one transaction per file.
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
                    if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("a row was refused");
                }
                sqlite3_finalize(st);
            }
            if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                state.SkipWithError("no commit");
            sqlite3_close(db);
        }
    }
}

BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPackageKeyDerived)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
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
