// Generating the submissions of an entity against copying the same rows with
// plain prepared SQLite statements and writing the same XML bytes with one
// buffered write. Both sides end with what they wrote on the disk, as a
// delivery must: the copies' commits sync their files, the XML written by
// the anchor is synced, and so is every file the generation leaves in its
// work folder (the delivered ones it syncs itself).
//
// Insertion: projects with 20 participants and 20 expense rows each; the
// arguments are the projects and the rows per project (500/20 is the shape
// the memory goal is set on; 100, 500, 2,500 at 12 and 10,000 at 3 show the
// cost growing with the projects, each under the format's 32,766 rows).
// Training: 500 actions, every phase selected, 20 participants of each
// report and 10 expense rows per action.
//
// The pairs are compared run in alternation, on one core:
//   taskset -c 2 build/bench/GenerationBench --benchmark_enable_random_interleaving=true
//       --benchmark_repetitions=3 --benchmark_filter='Submission|CopyAndWrite'
//
// Counters: peak_rss_MB is the resident memory of the process at its peak
// during one generation above what it held before it; kept_MB what it holds
// after it (freed heap handed back first), both in MiB. They are taken with
// the timing paused.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "app/generation/EnvioFormacion.h"
#include "app/generation/EnvioInsercion.h"
#include "app/shell/ModVarCom.h"
#include "data/schema/SchemaBuilder.h"
#include "lib/export/clsXml3.h"
#include "platform/system/DiskSync.h"
#include "platform/provider/JetDialect.h"
#include "platform/ui/ModalSeam.h"

namespace {
const QString kNIF = QStringLiteral("G00123456");
const QString kDiscri = QStringLiteral("001");

void run(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    kestro::data::jet::registerFunctions(db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Resident memory from /proc/self/status, in bytes: "VmRSS" now, "VmHWM" the peak.
double statusBytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').first().toDouble() *
                   1024;
    return 0;
}

// Every file a folder holds, and the folder's entries, on the disk.
void syncFolderFiles(const QString& folder) {
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) kestro::system::syncFile(files.next());
    kestro::system::syncFolder(folder);
}

// Runs one generation, its work folder's files synced within the time, and
// sets the memory counters from it with the timing paused.
template <typename F>
bool measured(benchmark::State& state, const QString& work, F&& generate) {
    state.PauseTiming();
    malloc_trim(0);
    const double idle = statusBytes("VmRSS:");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));  // resets the peak
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    clear.close();
    state.ResumeTiming();
    const bool ok = generate();
    syncFolderFiles(work);
    state.PauseTiming();
    const double peak = statusBytes("VmHWM:");
    malloc_trim(0);
    state.counters["peak_rss_MB"] = (peak - idle) / (1024 * 1024);
    state.counters["kept_MB"] = (statusBytes("VmRSS:") - idle) / (1024 * 1024);
    state.ResumeTiming();
    return ok;
}

// The program folder with its shipped and empty send databases, configured.
struct Folder {
    QTemporaryDir dir;
    QString program, bases, work;
    Folder() {
        program = dir.path() + "/prog";
        bases = program + "/Bases/";
        QString error;
        const QString schema = QStringLiteral(KESTRO_SOURCE_DIR) + "/data/schema";
        kestro::schema::buildAll(schema, bases, &error);
        kestro::schema::buildSendDatabases(schema, bases, program + "/Envio", &error);
        QFile ini(program + "/KESTRO05.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Unidades]\r\nC=" + (program + "/C").toUtf8() + "\r\n");
        ini.close();
        work = dir.path() + "/cache/kestro05/TEMP/KESTRO05/";
    }
    // The globals as start-up sets them, over this folder.
    void configure() const {
        qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toUtf8());
        vgsFicheroIni = program + "/KESTRO05.ini";
        vgsRutaBases = bases;
        vgsBaseDG = "BDDG05.mdb";
        vgsBaseInsercion = "BDLA05.mdb";
        vgsBaseFormacion = "BDTR05.mdb";
        vgsBaseAux = "BDAUX05.mdb";
        vgsUbica = program + "/Envio/";
        vgsUbicaTmp = "C:\\TEMP\\KESTRO05\\";
        vgsNombreDG = "BSDGEN05";
        vgsNombreInsercion = "BSLAEN05";
        vgsNombreFormacion = "BSTREN05";
        vgsExtenBas = "mdb";
        vgsExtenBDC = "bdc";
        vgsFichLog = "Generacion.log";
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgsEntNIF = kNIF;
        vgsEntDiscri = kDiscri;
        vgsEntRazon = "Entidad";
        // No report files: the summaries end at their message, answered at once.
        kestro::ui::setModalHandler([](QDialog&) { return 0; });
    }
    QByteArray read(const QString& path) const {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

QDateTime clock() { return QDateTime(QDate(2005, 12, 31), QTime(15, 30, 59)); }

// A copy of named tables of a database into a fresh copy of an empty send
// database, each by the entity's key, with prepared statements in one
// transaction.
struct PlainCopy {
    QString source, send;
    std::vector<std::pair<QString, std::pair<QString, QString>>> tables;  // table, its key
};

void plainCopies(const Folder& f, const QString& plain, const std::vector<PlainCopy>& copies) {
    for (const auto& c : copies) {
        QFile::remove(plain + c.send);
        QFile::copy(f.program + "/Envio/" + c.send, plain + c.send);
        sqlite3* db = nullptr;
        sqlite3_open((f.bases + c.source).toUtf8().constData(), &db);
        kestro::data::jet::registerFunctions(db);
        const QByteArray attach = ("ATTACH '" + plain + c.send + "' AS s").toUtf8();
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [t, key] : c.tables) {
            const QByteArray sql = ("INSERT INTO s." + t + " SELECT * FROM main." + t + " WHERE " +
                                    key.first + " = ? AND " + key.second + " = ?")
                                       .toUtf8();
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            sqlite3_bind_text(st, 1, "G00123456", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "001", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DETACH s", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

void plainWrite(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    kestro::system::syncFile(path);
}

// ---- Insertion -------------------------------------------------------------

struct Insercion : Folder {
    QList<T_AccionGenerada> projects;
    QByteArray xmlBytes;
    EnvioInsercion::Estado estado;

    Insercion(int projectCount, int perProject) {
        QString dg =
            "BEGIN; INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('G00123456', '001');";
        QString la =
            "BEGIN; INSERT INTO TBBSILAU (NIF, DISCRIMI, DNI) VALUES ('G00123456', '001', "
            "'1');";
        for (int p = 1; p <= projectCount; ++p) {
            dg += QString(
                      "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, "
                      "NUMEXP, OKDA, OKDP, OKDE) VALUES ('G00123456', '001', 'IL', %1, "
                      "'FENDOR', 'Proyecto %1', %1, -1, -1, -1);")
                      .arg(p);
            la += QString(
                      "INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                      "BSLA_IDPRO, BSLA_DENCOR) VALUES ('G00123456', '001', 'IL', %1, "
                      "'Proyecto de inserción %1');")
                      .arg(p);
            projects << T_AccionGenerada{"IL", p, "FENDOR", QString("Proyecto %1").arg(p), p, ""};
        }
        const int rows = projectCount * perProject;
        for (int i = 1; i <= rows; ++i)
            dg += QString(
                      "INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                      "BSPAIDAC, BSPADNI, BSPANOM, BSPAAPE1) VALUES ('G00123456', '001', "
                      "'IL', %1, %1, '%2', 'Nombre', 'Apellido Núñez');")
                      .arg(1 + i % projectCount)
                      .arg(10000000 + i);
        for (int i = 1; i <= rows; ++i)
            la += QString(
                      "INSERT INTO TBBSILGC (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                      "BSLA_IDPRO, BSLA_IDGASTO, BSLA_TIPO, BSLA_CONCEPTO, BSLA_IMPORTE) "
                      "VALUES ('G00123456', '001', 'IL', %1, %2, '1', 'Gasto & cía', "
                      "123.45);")
                      .arg(1 + i % projectCount)
                      .arg(i);
        run(bases + "BDDG05.mdb", dg + "COMMIT;");
        run(bases + "BDLA05.mdb", la + "COMMIT;");
        configure();
        generate();
        xmlBytes = read(work + "BSLAIL0512311530.xml");
    }
    bool generate() {
        configure();
        return EnvioInsercion::fm_Generar_Envio(estado, "KELVORO", projects, &clock);
    }
};

Insercion& insercion(int projects, int perProject) {
    static std::map<std::pair<int, int>, std::unique_ptr<Insercion>> made;
    auto& f = made[{projects, perProject}];
    if (!f) f = std::make_unique<Insercion>(projects, perProject);
    return *f;
}

void BM_GenerateSubmission(benchmark::State& state) {
    Insercion& f = insercion(int(state.range(0)), int(state.range(1)));
    if (f.xmlBytes.isEmpty()) state.SkipWithError("no XML written");
    for (auto _ : state)
        if (!measured(state, f.work, [&] { return f.generate(); }))
            state.SkipWithError("generation failed");
    state.counters["xml_bytes"] = double(f.xmlBytes.size());
}

// The same rows copied with prepared statements, the same bytes written at once.
void BM_PlainCopyAndWrite(benchmark::State& state) {
    Insercion& f = insercion(int(state.range(0)), int(state.range(1)));
    const QString plain = f.dir.path() + "/plain/";
    QDir().mkpath(plain);
    const std::pair<QString, QString> la = {"BSLA_NIF", "BSLA_DISCRIMI"};
    const std::vector<PlainCopy> copies = {{"BDDG05.mdb",
                                            "BSDGEN05.mdb",
                                            {{"TBBSDAGE", {"DAGENIF", "DAGEDISCRI"}},
                                             {"TBBSACCI", {"NIF", "DISCRI"}},
                                             {"TBBSPARTI", {"BSPANIFP", "BSPADISP"}}}},
                                           {"BDLA05.mdb",
                                            "BSLAEN05.mdb",
                                            {{"TBBSILPR", la},
                                             {"TBBSILPR_G", la},
                                             {"TBBSILPR_J", la},
                                             {"TBBSILIN", la},
                                             {"TBBSILIN_J", la},
                                             {"TBBSILGC", la},
                                             {"TBBSILGC_J", la},
                                             {"TBBSILAU", {"NIF", "DISCRIMI"}}}}};
    for (auto _ : state) {
        plainCopies(f, plain, copies);
        plainWrite(plain + "BSLAIL.xml", f.xmlBytes);
    }
}

// The export step alone, on a copy of the send databases the generation made:
// digest and XML, then the three compressions.
struct ExportCopy {
    QString folder;
    T_BasesArray bases;
    T_XML xml;
    explicit ExportCopy(Insercion& f) : folder(f.dir.path() + "/export/") {
        QDir().mkpath(folder);
        for (const QString name : {"BSDGEN05.mdb", "BSLAEN05.mdb"}) {
            QFile::remove(folder + name);
            QFile::copy(f.work + name, folder + name);
        }
        bases = T_BasesArray{1,
                             {T_Bases{folder, "BSDGEN05", "mdb", QString()},
                              T_Bases{folder, "BSLAEN05", "mdb", QString()}}};
        xml = T_XML{folder, "BSLAIL.xml", "J05"};
    }
};

void BM_ExportDigestAndXml(benchmark::State& state) {
    ExportCopy c(insercion(500, 20));
    for (auto _ : state) {
        clsXml3 export3;
        const QString hash = export3.Obten_Hash_En_XML("K05", c.bases, c.xml);
        if (!export3.Generar_XML({{"HASH", hash}}, c.bases, c.xml, "t"))
            state.SkipWithError("no XML written");
    }
}

void BM_ExportCompress(benchmark::State& state) {
    ExportCopy c(insercion(500, 20));
    clsXml3 export3;
    export3.Generar_XML({}, c.bases, c.xml, "t");
    for (auto _ : state) {
        export3.Comprime_XML(c.xml);
        for (const QString name : {"BSDGEN05.mdb", "BSLAEN05.mdb"})
            export3.Comprime_XML(T_XML{c.folder, name, "bdc"});
    }
}

// ---- Training --------------------------------------------------------------

constexpr int kActions = 500;

struct Formacion : Folder {
    QList<T_Fase_Accion> phases;
    QByteArray xmlBytes;
    QString stamp;

    Formacion() {
        QString dg =
            "BEGIN; INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('G00123456', '001');";
        QString tr = "BEGIN;";
        const QString k = "'G00123456', '001', %1, %2";
        for (int a = 1; a <= kActions; ++a) {
            const int exp = 1 + a / 50;
            const QString key = k.arg(exp).arg(a);
            dg += QString(
                      "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, NUMEXP, IDACCION, NOMBRE, "
                      "TIPOAC) VALUES ('G00123456', '001', 'GV', %1, %2, 'Acción %2', 3);")
                      .arg(exp)
                      .arg(a);
            tr +=
                "INSERT INTO TBBSTRAC (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, BSACDENOM, "
                "BSACTIPOAC) VALUES (" +
                key + QString(", 'Acción %1', 3);").arg(a) +
                "INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, "
                "BSACTIPOAC_F) VALUES (" +
                key + ", 3);" +
                "INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO, BSTROKII, "
                "BSTROKIF, BSTROKDE) VALUES (" +
                key + ", -1, -1, -1);" +
                "INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], [0901IDAC]) VALUES (" +
                key + ");" +
                "INSERT INTO TBBSFC94 (FC94NIF, FC94DISC, FC94NEXP, FC94IDAC) VALUES (" + key +
                ");";
            for (int p = 1; p <= 20; ++p) {
                dg += QString(
                          "INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                          "BSPAIDAC, BSPADNI, BSPANOM, BSPAAPE1) VALUES ('G00123456', '001', "
                          "'GV', %1, %2, '%3', 'Nombre', 'Apellido Núñez');")
                          .arg(exp)
                          .arg(a)
                          .arg(a * 100 + p);
                tr += QString(
                          "INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                          "BSPAIDAC, BSPAIDSA, BSPADNI) VALUES ('G00123456', '001', 'GV', %1, "
                          "%2, %3, '%4');")
                          .arg(exp)
                          .arg(a)
                          .arg(p)
                          .arg(a * 100 + p);
            }
            for (int g = 1; g <= 10; ++g)
                tr +=
                    "INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA) "
                    "VALUES (" +
                    key + QString(", %1);").arg(g);
            for (int fase = 1; fase <= 3; ++fase)
                phases << T_Fase_Accion{0, 0, exp, a, QString("Acción %1").arg(a), fase, false};
        }
        for (int exp = 1; exp <= 1 + kActions / 50; ++exp)
            tr += QString(
                      "INSERT INTO TBBSTRAU (BSAUNIF, BSAUDISCRIMI, BSAUNUMEXP, BSAUDNI) VALUES "
                      "('G00123456', '001', %1, '9%1');")
                      .arg(exp);
        run(bases + "BDDG05.mdb", dg + "COMMIT;");
        run(bases + "BDTR05.mdb", tr + "COMMIT;");
        generate();
        xmlBytes = read(work + "BSTR0512311530.xml");
    }
    bool generate() {
        configure();
        vgsPrograma = "GV";
        vgsBasePrograma = vgsBaseFormacion;
        return EnvioFormacion::fm_Generar_Envio(stamp, "KELVORO", phases, &clock);
    }
};

Formacion& formacion() {
    static Formacion f;
    return f;
}

void BM_GenerateTrainingSubmission(benchmark::State& state) {
    Formacion& f = formacion();
    if (f.xmlBytes.isEmpty()) state.SkipWithError("no XML written");
    for (auto _ : state)
        if (!measured(state, f.work, [&] { return f.generate(); }))
            state.SkipWithError("generation failed");
    state.counters["xml_bytes"] = double(f.xmlBytes.size());
}

// The same rows of the training submission copied with prepared statements
// (every table the generation copies), the same bytes written at once.
void BM_PlainTrainingCopyAndWrite(benchmark::State& state) {
    Formacion& f = formacion();
    const QString plain = f.dir.path() + "/plain/";
    QDir().mkpath(plain);
    PlainCopy trCopy{"BDTR05.mdb", "BSTREN05.mdb", {}};
    trCopy.tables = {{"TBBSTRAC_J", {"BSTRNIF", "BSTRDIS"}},
                     {"TBBSTRAC", {"BSACNIF", "BSACDISCRIMI"}},
                     {"TBBSTRAC_G", {"BSACNIF", "BSACDISCRIMI"}},
                     {"TBBSTRAU", {"BSAUNIF", "BSAUDISCRIMI"}},
                     {"TBBSPARTR", {"BSPANIFP", "BSPADISP"}}};
    for (const char* t : {"TBBS0901", "TBBS0902", "TBBS0903", "TBBS0904", "TBBS1201", "TBBS1202",
                          "TBBS12AS", "TBBS12PO", "TBBS1301", "TBBS1302", "TBBSFC94"}) {
        const QString table = QString::fromLatin1(t);
        const QString code = "[" + table.right(4);
        trCopy.tables.push_back({table, {code + "NIF]", code + "DISC]"}});
    }
    for (const char* t : {"TBBS81GA", "TBBS81PE", "TBBS82EQ", "TBBS82LO", "TBBS82PE"}) {
        const QString table = QString::fromLatin1(t);
        const QString code = "[" + table.right(2) + table.mid(4, 2);
        trCopy.tables.push_back({table, {code + "NIF]", code + "DISC]"}});
    }
    const std::vector<PlainCopy> copies = {{"BDDG05.mdb",
                                            "BSDGEN05.mdb",
                                            {{"TBBSDAGE", {"DAGENIF", "DAGEDISCRI"}},
                                             {"TBBSACCI", {"NIF", "DISCRI"}},
                                             {"TBBSPARTI", {"BSPANIFP", "BSPADISP"}}}},
                                           trCopy};
    for (auto _ : state) {
        plainCopies(f, plain, copies);
        plainWrite(plain + "BSTR.xml", f.xmlBytes);
    }
}

BENCHMARK(BM_GenerateSubmission)
    ->Args({500, 20})
    ->Args({100, 12})
    ->Args({500, 12})
    ->Args({2500, 12})
    ->Args({10000, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_PlainCopyAndWrite)
    ->Args({500, 20})
    ->Args({100, 12})
    ->Args({500, 12})
    ->Args({2500, 12})
    ->Args({10000, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_GenerateTrainingSubmission)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainTrainingCopyAndWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportDigestAndXml)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportCompress)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
