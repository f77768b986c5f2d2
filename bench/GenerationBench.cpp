// Generating the submissions of an entity (BM_GenerateSubmission,
// BM_GenerateTrainingSubmission) against two anchors made with direct SQLite
// (bench/plain/PlainSubmission.h), each with the same selection:
//
// BM_PlainPipeline, BM_PlainTrainingPipeline: the same outputs made the plain
// way on one thread, the yardstick of the goal (within 1.3 times): the
// selected rows copied and stamped, the XML rendered once from the send
// databases with OpenSSL's MD5 of its BASES part patched into its header,
// the XML and the send databases deflated with zlib at the system's level
// into archives of the same layout, the log written, the package and the log
// delivered, each file synced as it is finished.
// BM_PlainCopyAndWrite, BM_PlainTrainingCopyAndWrite: the floor of that work,
// no goal: the selected rows copied by one INSERT ... SELECT per table into
// a copy of the empty send database (no stamps), and one write of the
// generation's XML bytes, then fdatasync. What the generation takes above it
// is the rendering, the digest, the compression and the delivery the format
// demands.
//
// Both sides end with what they wrote on the disk: the generation syncs its
// deliveries and the benchmark syncs every file it leaves in its work folder.
// The setup checks that the pipeline gives the same XML bytes, digest and
// archive members as the generation.
//
// BM_GenerateSubmissionOverCap/10000/12: a selection whose participants and
// expense rows (120,000 each) pass the format's 32,766 rows, refused before
// anything is stamped or copied (goal: 0.3 s).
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
//       --benchmark_repetitions=3 --benchmark_filter='Submission|Plain'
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
#include "bench/plain/PlainSubmission.h"
#include "data/schema/SchemaBuilder.h"
#include "lib/export/clsXml3.h"
#include "platform/provider/JetDialect.h"
#include "platform/system/DiskSync.h"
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

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
};

QDateTime clock() { return QDateTime(QDate(2005, 12, 31), QTime(15, 30, 59)); }

// The plain side's inputs and its run. The XML's header and the log are
// taken from the system's first run: texts of a few lines each that the run
// only formats.
struct PlainRun {
    QString work, send;  // its work folder and its send folder, with "/"
    std::vector<plain::Selected> selection;
    std::vector<plain::Copy> copies;
    std::vector<plain::Database> databases;  // in the XML
    QStringList zipped;                      // send databases, file names without extension
    QString xml, package, deliveredLog;      // file names
    QByteArray header, log;
    qint64 digestAt = -1;
    QString digest;
    // The floor's: the generation's XML, the copies without the stamps.
    QByteArray xmlBytes;
    std::vector<plain::Copy> unstamped;

    bool copyAndWrite() const {
        for (const plain::Copy& c : unstamped)
            if (!plain::copyRows(c, selection, "G00123456", "001", "31/12/2005 - 15:30:59"))
                return false;
        return plain::writeFile(work + xml, xmlBytes);
    }

    bool run() {
        for (const plain::Copy& c : copies)
            if (!plain::copyRows(c, selection, "G00123456", "001", "31/12/2005 - 15:30:59"))
                return false;
        bool ok = true;
        digest = plain::writeXml(work + xml, header, digestAt, "K05", databases, &ok);
        ok = ok && plain::zipFile(work + xml, xml, work + package);
        for (const QString& d : zipped)
            ok = ok && plain::zipFile(work + d + ".mdb", d + ".mdb", work + d + ".bdc");
        return ok && plain::writeFile(work + "Generacion.log", log) && plain::syncFolder(work) &&
               plain::copyFile(work + package, send + package) &&
               plain::copyFile(work + "Generacion.log", send + deliveredLog) &&
               plain::syncFolder(send);
    }
};

// The plain side set up beside a generation that has just run in work: the
// header (its digest's place zeroed when it has one) and the log; then one
// run, whose outputs must be the generation's. What differs, "" when nothing.
QString setUpPlain(PlainRun& p, const QString& work, const QString& name, const QString& extension,
                   bool digest) {
    QDir().mkpath(p.work);
    QDir().mkpath(p.send);
    p.xml = name + ".xml";
    p.package = name + "." + extension;
    p.deliveredLog = name + ".LOG";
    const QByteArray xml = fileBytes(work + p.xml);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(xml.constData() + 2),
                                            (xml.size() - 2) / 2);
    QString head = text.left(text.indexOf("<BASES NUMERO="));
    if (digest) {
        const qsizetype at = head.indexOf("<HASH>") + 6;
        head.replace(at, 32, QString(32, '0'));
        p.digestAt = 2 + 2 * at;
    }
    p.header =
        xml.left(2) + QByteArray(reinterpret_cast<const char*>(head.utf16()), head.size() * 2);
    p.log = fileBytes(work + "Generacion.log");
    p.xmlBytes = xml;
    p.unstamped = p.copies;
    for (plain::Copy& c : p.unstamped) c.first.clear();
    if (!p.copyAndWrite()) return "the plain copy failed";
    if (!p.run()) return "the plain run failed";
    if (fileBytes(p.work + p.xml) != xml) return "the plain XML differs";
    if (digest && !text.contains("<HASH>" + p.digest + "</HASH>")) return "the digests differ";
    for (const QString& folder : {work, p.work}) {
        if (plain::memberOf(folder + p.package) != fileBytes(folder + p.xml))
            return "a package does not hold its XML";
        for (const QString& d : p.zipped)
            if (plain::memberOf(folder + d + ".bdc") != fileBytes(folder + d + ".mdb"))
                return "an archive does not hold its database";
    }
    if (fileBytes(p.send + p.package) != fileBytes(p.work + p.package) ||
        fileBytes(p.send + p.deliveredLog) != p.log)
        return "the plain delivery differs";
    return QString();
}

// ---- Insertion -------------------------------------------------------------

struct Insercion : Folder {
    QList<T_AccionGenerada> projects;
    QByteArray xmlBytes;
    EnvioInsercion::Estado estado;
    PlainRun plain;
    QString plainDiffers;

    // overCap: rows past the format's cap, so no generation can run; none is made.
    Insercion(int projectCount, int perProject, bool overCap = false) {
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
        if (overCap) return;
        generate();
        xmlBytes = fileBytes(work + "BSLAIL0512311530.xml");
        setUpPlain(projectCount);
    }
    void setUpPlain(int projectCount) {
        plain.work = dir.path() + "/plain/work/";
        plain.send = dir.path() + "/plain/send/";
        for (int p = 1; p <= projectCount; ++p) plain.selection.push_back({"IL", p, p, 0});
        const QString sel = " IN (SELECT s, n, i FROM temp.sel)";
        const QString byProject =
            " = ?1 AND %2 = ?2 AND (upper(%3), %4) IN (SELECT s, i FROM temp.sel)";
        const auto la = [&](const char* t, const char* n, const char* d, const char* s,
                            const char* id) {
            return plain::TableCopy{t, QString(n) + QString(byProject).arg(d, s, id)};
        };
        plain.copies = {
            {bases + "BDDG05.mdb",
             program + "/Envio/BSDGEN05.mdb",
             plain.work + "BSDGEN05.mdb",
             {"UPDATE main.TBBSACCI SET FECGEN = ?3 WHERE NIF = ?1 AND DISCRI = ?2 AND "
              "(upper(SUBTIPO), NUMEXP, IDACCION)" +
              sel},
             {{"TBBSDAGE", "DAGENIF = ?1 AND DAGEDISCRI = ?2"},
              {"TBBSACCI", "NIF = ?1 AND DISCRI = ?2 AND (upper(SUBTIPO), NUMEXP, IDACCION)" + sel},
              {"TBBSPARTI",
               "BSPANIFP = ?1 AND BSPADISP = ?2 AND (upper(BSPASUB), BSPANEXP, BSPAIDAC)" + sel}}},
            {bases + "BDLA05.mdb",
             program + "/Envio/BSLAEN05.mdb",
             plain.work + "BSLAEN05.mdb",
             {},
             {la("TBBSILPR", "BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"),
              la("TBBSILPR_G", "BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"),
              la("TBBSILPR_J", "BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"),
              la("TBBSILIN", "BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"),
              la("TBBSILIN_J", "BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"),
              la("TBBSILGC", "BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"),
              la("TBBSILGC_J", "BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"),
              la("TBBSILC2", "BSLANIFC", "BSLADISC", "BSLASUBC", "BSLAIDPC"),
              la("TBBSILP2", "BSLANIFD", "BSLADISD", "BSLASUBD", "BSLAIDPD"),
              {"TBBSILAU", "NIF = ?1 AND DISCRIMI = ?2"}}}};
        plain.databases = {{"BSDGEN05", plain.work + "BSDGEN05.mdb"},
                           {"BSLAEN05", plain.work + "BSLAEN05.mdb"}};
        plain.zipped = {"BSDGEN05", "BSLAEN05"};
        plainDiffers = ::setUpPlain(plain, work, "BSLAIL0512311530", "J05", true);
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

// A selection whose participants and expense rows pass the format's cap:
// refused, nothing stamped or copied.
void BM_GenerateSubmissionOverCap(benchmark::State& state) {
    static Insercion f(int(state.range(0)), int(state.range(1)), true);
    const auto stamps = [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2((f.bases + "BDDG05.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM TBBSACCI WHERE FECGEN IS NOT NULL", -1, &st,
                           nullptr);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    };
    for (auto _ : state)
        if (f.generate()) state.SkipWithError("a generation over the cap ran");
    if (stamps() != 0) state.SkipWithError("the refusal left stamps");
}

void BM_GenerateSubmission(benchmark::State& state) {
    Insercion& f = insercion(int(state.range(0)), int(state.range(1)));
    if (f.xmlBytes.isEmpty()) state.SkipWithError("no XML written");
    for (auto _ : state)
        if (!measured(state, f.work, [&] { return f.generate(); }))
            state.SkipWithError("generation failed");
    state.counters["xml_bytes"] = double(f.xmlBytes.size());
}

// The same outputs made the plain way.
void BM_PlainPipeline(benchmark::State& state) {
    Insercion& f = insercion(int(state.range(0)), int(state.range(1)));
    if (!f.plainDiffers.isEmpty()) state.SkipWithError(qPrintable(f.plainDiffers));
    for (auto _ : state)
        if (!f.plain.run()) state.SkipWithError("the plain run failed");
}

// The floor: the same rows copied, the same XML bytes written once.
void BM_PlainCopyAndWrite(benchmark::State& state) {
    Insercion& f = insercion(int(state.range(0)), int(state.range(1)));
    if (!f.plainDiffers.isEmpty()) state.SkipWithError(qPrintable(f.plainDiffers));
    for (auto _ : state)
        if (!f.plain.copyAndWrite()) state.SkipWithError("the plain copy failed");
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
    PlainRun plain;
    QString plainDiffers;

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
        xmlBytes = fileBytes(work + "BSTR0512311530.xml");
        setUpPlain();
    }
    void setUpPlain() {
        plain.work = dir.path() + "/plain/work/";
        plain.send = dir.path() + "/plain/send/";
        for (const T_Fase_Accion& p : phases)
            plain.selection.push_back({"GV", p.NumExp, p.IdAccion, p.Fase});
        const auto of = [](const QString& key, const char* phases) {
            return "(" + key + ") IN (SELECT n, i FROM temp.sel WHERE f " + phases + ")";
        };
        plain::Copy tr{bases + "BDTR05.mdb",
                       program + "/Envio/BSTREN05.mdb",
                       plain.work + "BSTREN05.mdb",
                       {},
                       {}};
        const char* marks[3][2] = {
            {"BSTRFEII", "BSTRENII"}, {"BSTRFEIF", "BSTRENIF"}, {"BSTRFEDE", "BSTRENDE"}};
        for (int phase = 1; phase <= 3; ++phase)
            tr.first << QString(
                            "UPDATE main.TBBSTRAC_J SET %1 = ?3, %2 = -1 WHERE BSTRNIF = ?1 AND "
                            "BSTRDIS = ?2 AND ")
                                .arg(marks[phase - 1][0], marks[phase - 1][1]) +
                            of("BSTRNEXP, BSTRNRO", phase == 1   ? "= 1"
                                                    : phase == 2 ? "= 2"
                                                                 : "= 3");
        tr.tables = {{"TBBSTRAC_J", "BSTRNIF = ?1 AND BSTRDIS = ?2 AND " +
                                        of("BSTRNEXP, BSTRNRO", "BETWEEN 1 AND 3")},
                     {"TBBSTRAC", "BSACNIF = ?1 AND BSACDISCRIMI = ?2 AND " +
                                      of("BSACNUMEXP, BSACNRO", "BETWEEN 1 AND 3")},
                     {"TBBSTRAC_G", "BSACNIF = ?1 AND BSACDISCRIMI = ?2 AND " +
                                        of("BSACNUMEXP, BSACNRO", "BETWEEN 1 AND 3")},
                     {"TBBSTRAU",
                      "BSAUNIF = ?1 AND BSAUDISCRIMI = ?2 AND BSAUNUMEXP IN (SELECT n FROM "
                      "temp.sel WHERE f BETWEEN 1 AND 3)"},
                     {"TBBSPARTR",
                      "BSPANIFP = ?1 AND BSPADISP = ?2 AND " + of("BSPANEXP, BSPAIDAC", "= 2")}};
        const auto coded = [&](const char* t, const QString& code, const char* phases) {
            const QString c = "[" + code;
            tr.tables.push_back({t, c + "NIF] = ?1 AND " + c + "DISC] = ?2 AND " +
                                        of(c + "NEXP], " + c + "IDAC]", phases)});
        };
        for (const char* t :
             {"TBBS0901", "TBBS0902", "TBBS0903", "TBBS0904", "TBBS1201", "TBBS1202", "TBBS12AS",
              "TBBS12PO", "TBBS1301", "TBBS1302", "TBBSFC94"})
            coded(t, QString(t).right(4), "= 1");
        for (const char* t : {"TBBS81GA", "TBBS81PE", "TBBS82EQ", "TBBS82LO", "TBBS82PE"})
            coded(t, QString(t).right(2) + QString(t).mid(4, 2), "= 3");
        plain::Copy dg{bases + "BDDG05.mdb",
                       program + "/Envio/BSDGEN05.mdb",
                       plain.work + "BSDGEN05.mdb",
                       {},
                       {{"TBBSDAGE", "DAGENIF = ?1 AND DAGEDISCRI = ?2"},
                        {"TBBSACCI", "NIF = ?1 AND DISCRI = ?2 AND SUBTIPO = 'GV' AND " +
                                         of("NUMEXP, IDACCION", "BETWEEN 1 AND 3")},
                        {"TBBSPARTI", "BSPANIFP = ?1 AND BSPADISP = ?2 AND BSPASUB = 'GV' AND " +
                                          of("BSPANEXP, BSPAIDAC", "= 1")}}};
        // The insertion programme's send database travels empty.
        plain::Copy la{bases + "BDLA05.mdb",
                       program + "/Envio/BSLAEN05.mdb",
                       plain.work + "BSLAEN05.mdb",
                       {},
                       {}};
        plain.copies = {dg, la, tr};
        plain.databases = {{"BSDGEN05", plain.work + "BSDGEN05.mdb"},
                           {"BSTREN05", plain.work + "BSTREN05.mdb"}};
        plain.zipped = {"BSDGEN05", "BSLAEN05", "BSTREN05"};
        plainDiffers = ::setUpPlain(plain, work, "BSTR0512311530", "J04", false);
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

// The same outputs made the plain way.
void BM_PlainTrainingPipeline(benchmark::State& state) {
    Formacion& f = formacion();
    if (!f.plainDiffers.isEmpty()) state.SkipWithError(qPrintable(f.plainDiffers));
    for (auto _ : state)
        if (!f.plain.run()) state.SkipWithError("the plain run failed");
}

// The floor: the same rows copied, the same XML bytes written once.
void BM_PlainTrainingCopyAndWrite(benchmark::State& state) {
    Formacion& f = formacion();
    if (!f.plainDiffers.isEmpty()) state.SkipWithError(qPrintable(f.plainDiffers));
    for (auto _ : state)
        if (!f.plain.copyAndWrite()) state.SkipWithError("the plain copy failed");
}

// The insertion shapes each side of the pair runs.
void Insertions(benchmark::internal::Benchmark* b) {
    for (const auto& [projects, rows] :
         {std::pair{500, 20}, {100, 12}, {500, 12}, {2500, 12}, {10000, 3}})
        b->Args({projects, rows});
}

BENCHMARK(BM_GenerateSubmission)->Apply(Insertions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainPipeline)->Apply(Insertions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainCopyAndWrite)->Apply(Insertions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GenerateSubmissionOverCap)
    ->Args({10000, 12})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_GenerateTrainingSubmission)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainTrainingPipeline)->Unit(benchmark::kMillisecond)->Iterations(5);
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
