// Generating the insertion submission of an entity with 500 projects, 10,000
// participants and 10,000 expense rows, against copying the same rows with
// plain prepared SQLite statements and writing the same XML bytes with one
// buffered write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/generation/EnvioInsercion.h"
#include "app/shell/ModVarCom.h"
#include "data/schema/SchemaBuilder.h"
#include "lib/export/clsXml3.h"
#include "platform/provider/JetDialect.h"
#include "platform/ui/ModalSeam.h"

namespace {
constexpr int kProjects = 500;
constexpr int kParticipants = 10000;
constexpr int kExpenses = 10000;
const QString kNIF = QStringLiteral("G00123456");
const QString kDiscri = QStringLiteral("001");

void run(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    kestro::data::jet::registerFunctions(db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Fixture {
    QTemporaryDir dir;
    QString program, bases, work, xml;
    QList<T_AccionGenerada> projects;
    QByteArray xmlBytes;
    EnvioInsercion::Estado estado;

    Fixture() {
        qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toUtf8());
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

        QString dg =
            "BEGIN; INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('G00123456', '001');";
        QString la =
            "BEGIN; INSERT INTO TBBSILAU (NIF, DISCRIMI, DNI) VALUES ('G00123456', '001', "
            "'1');";
        for (int p = 1; p <= kProjects; ++p) {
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
        for (int i = 1; i <= kParticipants; ++i)
            dg += QString(
                      "INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                      "BSPAIDAC, BSPADNI, BSPANOM, BSPAAPE1) VALUES ('G00123456', '001', "
                      "'IL', %1, %1, '%2', 'Nombre', 'Apellido Núñez');")
                      .arg(1 + i % kProjects)
                      .arg(10000000 + i);
        for (int i = 1; i <= kExpenses; ++i)
            la += QString(
                      "INSERT INTO TBBSILGC (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                      "BSLA_IDPRO, BSLA_IDGASTO, BSLA_TIPO, BSLA_CONCEPTO, BSLA_IMPORTE) "
                      "VALUES ('G00123456', '001', 'IL', %1, %2, '1', 'Gasto & cía', "
                      "123.45);")
                      .arg(1 + i % kProjects)
                      .arg(i);
        run(bases + "BDDG05.mdb", dg + "COMMIT;");
        run(bases + "BDLA05.mdb", la + "COMMIT;");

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
        work = dir.path() + "/cache/kestro05/TEMP/KESTRO05/";
        xml = work + "BSLAIL0512311530.xml";
        generate();
        QFile written(xml);
        written.open(QIODevice::ReadOnly);
        xmlBytes = written.readAll();
    }
    bool generate() {
        return EnvioInsercion::fm_Generar_Envio(estado, "KELVORO", projects, [] {
            return QDateTime(QDate(2005, 12, 31), QTime(15, 30, 59));
        });
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_GenerateSubmission(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.xmlBytes.isEmpty()) state.SkipWithError("no XML written");
    for (auto _ : state)
        if (!f.generate()) state.SkipWithError("generation failed");
    state.counters["xml_bytes"] = double(f.xmlBytes.size());
}

// The same rows copied with prepared statements, the same bytes written at once.
void BM_PlainCopyAndWrite(benchmark::State& state) {
    Fixture& f = fixture();
    const QString plain = f.dir.path() + "/plain/";
    QDir().mkpath(plain);
    const struct {
        QString source, send;
        QStringList tables;
        QString nif, discri;
    } copies[] = {{"BDDG05.mdb", "BSDGEN05.mdb", {"TBBSDAGE", "TBBSACCI", "TBBSPARTI"}, "", ""},
                  {"BDLA05.mdb",
                   "BSLAEN05.mdb",
                   {"TBBSILPR", "TBBSILPR_G", "TBBSILPR_J", "TBBSILIN", "TBBSILIN_J", "TBBSILGC",
                    "TBBSILGC_J", "TBBSILAU"},
                   "",
                   ""}};
    const auto keyOf = [](const QString& table) -> std::pair<QString, QString> {
        if (table == "TBBSDAGE") return {"DAGENIF", "DAGEDISCRI"};
        if (table == "TBBSACCI") return {"NIF", "DISCRI"};
        if (table == "TBBSPARTI") return {"BSPANIFP", "BSPADISP"};
        if (table == "TBBSILAU") return {"NIF", "DISCRIMI"};
        return {"BSLA_NIF", "BSLA_DISCRIMI"};
    };
    for (auto _ : state) {
        for (const auto& c : copies) {
            QFile::remove(plain + c.send);
            QFile::copy(f.program + "/Envio/" + c.send, plain + c.send);
            sqlite3* db = nullptr;
            sqlite3_open((f.bases + c.source).toUtf8().constData(), &db);
            kestro::data::jet::registerFunctions(db);
            const QByteArray attach = ("ATTACH '" + plain + c.send + "' AS s").toUtf8();
            sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (const QString& t : c.tables) {
                const auto [nif, discri] = keyOf(t);
                const QByteArray sql = ("INSERT INTO s." + t + " SELECT * FROM main." + t +
                                        " WHERE " + nif + " = ? AND " + discri + " = ?")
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
        QFile out(plain + "BSLAIL.xml");
        out.open(QIODevice::WriteOnly);
        out.write(f.xmlBytes);
        out.close();
    }
}

// The export step alone, on a copy of the send databases the generation made:
// digest and XML, then the three compressions.
struct ExportCopy {
    QString folder;
    T_BasesArray bases;
    T_XML xml;
    explicit ExportCopy(Fixture& f) : folder(f.dir.path() + "/export/") {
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
    ExportCopy c(fixture());
    for (auto _ : state) {
        clsXml3 export3;
        const QString hash = export3.Obten_Hash_En_XML("K05", c.bases, c.xml);
        if (!export3.Generar_XML({{"HASH", hash}}, c.bases, c.xml, "t"))
            state.SkipWithError("no XML written");
    }
}

void BM_ExportCompress(benchmark::State& state) {
    ExportCopy c(fixture());
    clsXml3 export3;
    export3.Generar_XML({}, c.bases, c.xml, "t");
    for (auto _ : state) {
        export3.Comprime_XML(c.xml);
        for (const QString name : {"BSDGEN05.mdb", "BSLAEN05.mdb"})
            export3.Comprime_XML(T_XML{c.folder, name, "bdc"});
    }
}

BENCHMARK(BM_ExportDigestAndXml)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportCompress)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GenerateSubmission)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainCopyAndWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
