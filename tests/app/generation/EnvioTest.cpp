#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>

#include "app/generation/DiarioGeneracion.h"
#include "app/generation/Envio.h"
#include "app/generation/EnvioInsercion.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/report/ReportControl.h"
#include "tests/app/generation/GeneracionFixture.h"

using namespace kestro::test;

namespace {

// Entity G00123456/001 with two complete projects, IL 1 (file 17, generated
// before) and AC 2 (file 18, never generated), a project of another entity
// and the rows of each in the programme tables.
class EnvioTest : public GeneracionFixture {
  protected:
    void SetUp() override {
        GeneracionFixture::SetUp();
        const QString acci =
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, OKDA, "
            "OKDP, OKDE, FECGEN) VALUES ";
        const QString parti =
            "INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPADNI) "
            "VALUES ";
        TempProgramFolder::exec(
            dg, {"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGEDEPARTAMENTO) VALUES "
                 "('G00123456', '001', 'Formación'), ('G00123456', '002', NULL)",
                 acci + "('G00123456', '001', 'IL', 1, 'FENDOR', 'Uno', 17, -1, -1, -1, "
                        "'15/03/2005 - 10:20:30')",
                 acci + "('G00123456', '001', 'AC', 2, 'FENDOR', 'Dos', 18, -1, -1, -1, NULL)",
                 acci + "('G00123456', '001', 'IL', 3, 'FENDOR', 'Tres', 19, -1, -1, -1, NULL)",
                 parti + "('G00123456', '001', 'IL', 17, 1, '11111111')",
                 parti + "('G00123456', '001', 'IL', 17, 1, '22222222')",
                 parti + "('G00123456', '001', 'AC', 18, 2, '33333333')",
                 parti + "('G00123456', '001', 'IL', 19, 3, '44444444')"});
        QStringList filas;
        for (const char* p : {"'IL', 1", "'AC', 2", "'IL', 3"}) {
            const QString k = QStringLiteral("'G00123456', '001', ") + p;
            filas << "INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO) "
                     "VALUES (" +
                         k + ")"
                  << "INSERT INTO TBBSILGC (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                     "BSLA_IDGASTO) VALUES (" +
                         k + ", 1)"
                  << "INSERT INTO TBBSILP2 (BSLANIFD, BSLADISD, BSLASUBD, BSLAIDPD, BSLAIDGD, "
                     "BSLAIDD) VALUES (" +
                         k + ", 1, 1)"
                  << "INSERT INTO TBBSILC2 (BSLANIFC, BSLADISC, BSLASUBC, BSLAIDPC, BSLAIDGC, "
                     "BSLAIDC) VALUES (" +
                         k + ", 1, 1)";
        }
        filas << "INSERT INTO TBBSILAU (NIF, DISCRIMI, DNI, NOMBRE) VALUES "
                 "('G00123456', '001', '55555555', 'Autorizada'), "
                 "('B22222222', '001', '66666666', 'Otra')";
        TempProgramFolder::exec(la, filas);
        eligeEntidad("G00123456", "001");
        vgsEntDepartamento = QString::fromUtf8("Formación");
    }

  public:
    static QList<T_AccionGenerada> seleccion() {
        return {{"IL", 1, "FENDOR", "Uno", 17, "15/03/2005"}, {"AC", 2, "FENDOR", "Dos", 18, ""}};
    }
    bool genera(const QString& medio = "KELVORO") {
        return EnvioInsercion::fm_Generar_Envio(estado, medio, seleccion(),
                                                &GeneracionFixture::reloj);
    }
    // FECGEN of projects 1 and 2, "NULL" for none.
    QString sellos() const {
        return dgValue(
            "SELECT group_concat(IFNULL(FECGEN, 'NULL'), '|') FROM (SELECT FECGEN "
            "FROM TBBSACCI WHERE IDACCION IN (1, 2) ORDER BY IDACCION)");
    }
    static void ejecuta(const QString& base, const QString& sql) {
        TempProgramFolder::exec(base, {sql});
    }

    EnvioInsercion::Estado estado;
};

TEST_F(EnvioTest, ASubmissionCopiesExactlyTheSelectedProjectsAndDeliversToTheSendFolder) {
    ASSERT_TRUE(genera());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8076));
    EXPECT_EQ(printed, 2);  // project list and economic summary
    EXPECT_EQ(estado.vmsFechaGeneracion, kSello);
    EXPECT_EQ(sellos(), QString(kSello) + "|" + kSello);
    EXPECT_EQ(dgValue("SELECT IFNULL(FECGEN, 'NULL') FROM TBBSACCI WHERE IDACCION = 3"), "NULL");

    const QString sendDG = trabajo() + "BSDGEN05.mdb";
    const QString sendLA = trabajo() + "BSLAEN05.mdb";
    const auto en = [](const QString& base, const QString& sql) {
        return TempProgramFolder::scalar(base, sql);
    };
    // With a department only that row of the entity goes.
    EXPECT_EQ(en(sendDG, "SELECT group_concat(DAGEDISCRI) FROM TBBSDAGE"), "001");
    EXPECT_EQ(en(sendDG,
                 "SELECT group_concat(IDACCION || ':' || FECGEN, ',') FROM (SELECT * FROM TBBSACCI "
                 "ORDER BY IDACCION)"),
              QString("1:%1,2:%1").arg(kSello));
    EXPECT_EQ(
        en(sendDG, "SELECT group_concat(BSPADNI) FROM (SELECT BSPADNI FROM TBBSPARTI ORDER BY 1)"),
        "11111111,22222222,33333333");
    for (const char* t : {"TBBSILPR", "TBBSILGC", "TBBSILP2", "TBBSILC2"})
        EXPECT_EQ(en(sendLA, QString("SELECT COUNT(*) FROM %1").arg(t)), "2") << t;
    // The entity's authorised persons, whatever the projects.
    EXPECT_EQ(en(sendLA, "SELECT group_concat(DNI) FROM TBBSILAU"), "55555555");

    // The work folder holds the whole file set; the send folder the package and the log.
    QStringList ficheros = QDir(trabajo()).entryList(QDir::Files);
    ficheros.sort();
    EXPECT_EQ(ficheros, QStringList({"BSDGEN05.bdc", "BSDGEN05.mdb", "BSLAEN05.bdc", "BSLAEN05.mdb",
                                     QString(kNombre) + ".J05", QString(kNombre) + ".xml",
                                     "Generacion.log"}));
    QStringList entregados = QDir(envios("G00123456001")).entryList(QDir::Files);
    entregados.sort();
    EXPECT_EQ(entregados, QStringList({QString(kNombre) + ".J05", QString(kNombre) + ".LOG"}));
    // The empty send databases stay empty.
    EXPECT_EQ(en(folder.file("Envio/BSDGEN05.mdb"), "SELECT COUNT(*) FROM TBBSACCI"), "0");

    // A second generation in the same minute replaces the first in the send folder.
    modal.clear();
    ASSERT_TRUE(genera());
    EXPECT_EQ(QDir(envios("G00123456001")).entryList(QDir::Files).size(), 2);
}

// A second run in the same minute delivers under the same names; when it
// fails half-way, the first run's package and log are back as they were.
TEST_F(EnvioTest, AFailedRunUnderTheSameNamesGivesTheEarlierDeliveryBack) {
    ASSERT_TRUE(genera());
    const QString carpeta = envios("G00123456001");
    const QString paquete = carpeta + kNombre + ".J05";
    {
        QFile f(paquete);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("primero");
    }
    const auto lee = [](const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = lee(paquete);
    const QString sellosAntes = sellos();
    // The package is copied, then its log cannot be.
    DiarioGeneracion::Pon_Observador([this](const char* paso) {
        if (QByteArray(paso) == "entrega") QFile::remove(trabajo() + vgsFichLog);
    });
    const auto sinObservador = qScopeGuard([] { DiarioGeneracion::Pon_Observador({}); });
    modal.clear();
    EXPECT_FALSE(genera());
    EXPECT_EQ(lee(paquete), antes);
    QStringList entregados = QDir(carpeta).entryList(QDir::Files);
    entregados.sort();
    EXPECT_EQ(entregados, QStringList({QString(kNombre) + ".J05", QString(kNombre) + ".LOG"}));
    EXPECT_EQ(sellos(), sellosAntes);
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));

    // The next run that ends well leaves only its own two files.
    DiarioGeneracion::Pon_Observador({});
    modal.clear();
    ASSERT_TRUE(genera());
    entregados = QDir(carpeta).entryList(QDir::Files);
    entregados.sort();
    EXPECT_EQ(entregados, QStringList({QString(kNombre) + ".J05", QString(kNombre) + ".LOG"}));
    EXPECT_NE(lee(paquete), antes);
}

TEST_F(EnvioTest, ToTheDiskette) {
    QDir().mkpath(folder.file("A"));
    ASSERT_TRUE(genera("DISQUETE"));
    QStringList disquete = QDir(folder.file("A")).entryList(QDir::Files);
    disquete.sort();
    EXPECT_EQ(disquete, QStringList({"BSDGEN05.bdc", "BSLAEN05.bdc", QString(kNombre) + ".J05",
                                     "Generacion.log"}));
    EXPECT_EQ(modal.last().text, Texto(8076));
}

// Each failure shows its message and leaves every project with the stamp it had.
struct Fallo {
    const char* nombre;
    std::function<void(EnvioTest&)> prepara;
    const char* medio;
    std::function<QString()> mensaje;  // the last message begins with it
    int icono;
};

void PrintTo(const Fallo& f, std::ostream* os) { *os << f.nombre; }

class EnvioFallo : public EnvioTest, public ::testing::WithParamInterface<Fallo> {
  protected:
    void TearDown() override {
        DiarioGeneracion::Pon_Observador({});
        EnvioTest::TearDown();
    }
};

TEST_P(EnvioFallo, ShowsItsMessageAndKeepsEachProjectsEarlierStamp) {
    const QString antes = sellos();
    GetParam().prepara(*this);
    EXPECT_FALSE(genera(GetParam().medio));
    ASSERT_GE(modal.count(), 1);
    // The program's box shows each line of the message on a line of its own.
    EXPECT_TRUE(modal.last().text.startsWith(GetParam().mensaje().replace('\n', '\r')))
        << modal.last().text.toStdString();
    EXPECT_EQ(modal.last().icon, GetParam().icono);
    for (const auto& visto : modal.seen()) EXPECT_NE(visto.text, Texto(8076));
    EXPECT_EQ(sellos(), antes);
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(QDir(envios("G00123456001")).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, EnvioFallo,
    ::testing::Values(
        Fallo{"MissingEmptySendDatabase",
              [](EnvioTest& t) { QFile::remove(t.folder.file("Envio/BSLAEN05.mdb")); }, "KELVORO",
              [] { return Texto(8081); }, TI_Informacion},
        Fallo{"GeneralCopyStatementFails",
              [](EnvioTest& t) {
                  EnvioTest::ejecuta(t.folder.file("Envio/BSDGEN05.mdb"), "DROP TABLE TBBSPARTI");
              },
              "KELVORO", [] { return Texto(8080); }, TI_Informacion},
        Fallo{"ProgrammeCopyStatementFails",
              [](EnvioTest& t) {
                  EnvioTest::ejecuta(t.folder.file("Envio/BSLAEN05.mdb"), "DROP TABLE TBBSILAU");
              },
              "KELVORO", [] { return Texto(8079); }, TI_Informacion},
        // A folder in the XML's place: step 3 removes only files.
        Fallo{
            "ExportError",
            [](EnvioTest& t) { QDir().mkpath(t.trabajo() + GeneracionFixture::kNombre + ".xml"); },
            "KELVORO", [] { return Texto(8082); }, TI_Error},
        Fallo{"DisketteMissingAtDelivery", [](EnvioTest&) {}, "DISQUETE",
              [] { return Texto(8009) + "\n" + Texto(8205); }, TI_Error},
        Fallo{"DisketteNotEmptyAtDelivery",
              [](EnvioTest& t) {
                  QDir().mkpath(t.folder.file("A"));
                  QFile f(t.folder.file("A/OTRO.TXT"));
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
              },
              "DISQUETE", [] { return Texto(8026) + "\n" + Texto(8205); }, TI_Error},
        Fallo{"SendFolderCannotBeMade",
              [](EnvioTest& t) {
                  QDir().mkpath(t.envios(""));
                  QFile f(t.envios("G00123456001").chopped(1));
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
              },
              "KELVORO", [] { return Texto(8200) + "\n"; }, TI_Error},
        // A link in the entity's place must not lead the package elsewhere.
        Fallo{"SendFolderIsALinkElsewhere",
              [](EnvioTest& t) {
                  QDir().mkpath(t.envios(""));
                  QDir().mkpath(t.folder.file("fuera"));
                  ASSERT_TRUE(
                      QFile::link(t.folder.file("fuera"), t.envios("G00123456001").chopped(1)));
              },
              "KELVORO", [] { return Texto(8210) + "\n"; }, TI_Error},
        // Half a delivery is none: the package goes again when its log cannot follow.
        Fallo{"LogCannotBeCopiedToTheSendFolder",
              [](EnvioTest& t) {
                  QDir().mkpath(t.envios("G00123456001") + GeneracionFixture::kNombre + ".LOG");
              },
              "KELVORO", [] { return Texto(8202) + "\n"; }, TI_Error},
        Fallo{"LogCannotBeWritten",
              [](EnvioTest& t) { QDir().mkpath(t.trabajo() + "Generacion.log"); }, "KELVORO",
              [] { return Texto(8203) + "\n"; }, TI_Error},
        // A value a step cannot take, in the program's words, never the program's end.
        Fallo{"AValueAStepCannotTakeAfterTheStamps",
              [](EnvioTest&) { GeneracionFixture::fallaEnElPaso("marcas"); }, "KELVORO",
              [] { return "6 - Desbordamiento\n" + Texto(8205); }, TI_Error},
        Fallo{"AValueAStepCannotTakeWhileDelivering",
              [](EnvioTest&) { GeneracionFixture::fallaEnElPaso("entrega"); }, "KELVORO",
              [] { return "6 - Desbordamiento\n" + Texto(8205); }, TI_Error}),
    [](const ::testing::TestParamInfo<Fallo>& info) { return std::string(info.param.nombre); });

TEST_F(EnvioTest, AFailedCopyStatementIsReportedBeforeItsMessage) {
    ejecuta(folder.file("Envio/BSLAEN05.mdb"), "DROP TABLE TBBSILAU");
    EXPECT_FALSE(genera());
    ASSERT_EQ(modal.count(), 2);
    EXPECT_TRUE(modal.seen()[0].text.contains(" - ")) << modal.seen()[0].text.toStdString();
    EXPECT_EQ(modal.seen()[1].text, Texto(8079));
}

TEST_F(EnvioTest, AFailedExportLeavesNoSendDatabaseLocked) {
    QDir().mkpath(trabajo() + kNombre + ".xml");
    EXPECT_FALSE(genera());
    for (const char* f : {"BSDGEN05.mdb", "BSLAEN05.mdb"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((trabajo() + f).toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 0);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK)
            << f;
        sqlite3_close(db);
    }
}

// Settings that would lose files, and entity keys that cannot name a folder,
// are refused before anything is written.
struct Ajuste {
    const char* nombre;
    std::function<void(EnvioTest&)> prepara;
    int mensaje;
};

void PrintTo(const Ajuste& a, std::ostream* os) { *os << a.nombre; }

class EnvioAjuste : public EnvioTest, public ::testing::WithParamInterface<Ajuste> {};

TEST_P(EnvioAjuste, IsRefusedBeforeAnythingIsDone) {
    const QString antes = sellos();
    GetParam().prepara(*this);
    EXPECT_FALSE(genera());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.startsWith(Texto(GetParam().mensaje)))
        << modal.last().text.toStdString();
    EXPECT_FALSE(QDir(trabajo()).exists());
    EXPECT_EQ(sellos(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Ajustes, EnvioAjuste,
    ::testing::Values(
        Ajuste{"ExtenBasOfTwo", [](EnvioTest&) { vgsExtenBas = "md"; }, 8206},
        Ajuste{"ExtenBasZip", [](EnvioTest&) { vgsExtenBas = "ZIP"; }, 8207},
        Ajuste{"ExtenBdcZipInAnyCase", [](EnvioTest&) { vgsExtenBDC = "Zip"; }, 8207},
        Ajuste{"WorkFolderIsTheProgramFolder",
               [](EnvioTest& t) { vgsUbicaTmp = t.folder.path() + "/"; }, 8208},
        Ajuste{"WorkFolderHoldsTheProgramFolder",
               [](EnvioTest& t) { vgsUbicaTmp = QFileInfo(t.folder.path()).absolutePath(); }, 8208},
        Ajuste{"WorkFolderIsTheDatabasesFolder",
               [](EnvioTest& t) { vgsUbicaTmp = t.folder.basesPath(); }, 8208},
        Ajuste{"WorkFolderIsTheEmptySendDatabasesFolder",
               [](EnvioTest& t) { vgsUbicaTmp = t.folder.file("Envio"); }, 8208},
        Ajuste{"WorkFolderIsTheHomeFolder", [](EnvioTest&) { vgsUbicaTmp = QDir::homePath(); },
               8208},
        Ajuste{"WorkFolderIsARoot", [](EnvioTest&) { vgsUbicaTmp = "/"; }, 8208},
        Ajuste{"WorkFolderIsADrivesRoot", [](EnvioTest&) { vgsUbicaTmp = "C:\\"; }, 8208},
        Ajuste{"NifClimbingOutOfTheSendFolder", [](EnvioTest&) { vgsEntNIF = "../../../"; }, 8209},
        Ajuste{"DiscriminatorTooLong", [](EnvioTest&) { vgsEntDiscri = "0001"; }, 8209}),
    [](const ::testing::TestParamInfo<Ajuste>& info) { return std::string(info.param.nombre); });

TEST_F(EnvioTest, XmlNameAndCopyStatements) {
    EXPECT_EQ(EnvioInsercion::Nombre_XML("31/12/2005 - 15:30:59"), "BSLAIL0512311530");
    // Without a department every row of the entity goes; values are bound, never pasted.
    vgsEntDepartamento.clear();
    vgsEntNIF = "G0'123456";
    const auto generales = EnvioInsercion::Sentencias_Datos_Generales(seleccion(), "/t/a'b.mdb");
    ASSERT_EQ(generales.size(), 3u);
    EXPECT_EQ(generales[0].sql,
              "INSERT INTO TBBSDAGE IN '/t/a''b.mdb' SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND "
              "DAGEDISCRI = ?");
    EXPECT_EQ(
        generales[1].sql,
        "INSERT INTO TBBSACCI IN '/t/a''b.mdb' SELECT * FROM TBBSACCI WHERE NIF = ? AND "
        "DISCRI = ? AND (ucase(SUBTIPO) & '|' & NUMEXP & '|' & IDACCION) IN (SELECT value FROM "
        "json_each(?))");
    // The selection's keys, one value however many projects are selected.
    ASSERT_EQ(generales[1].valores.size(), 3u);
    EXPECT_TRUE(generales[1].valores[2].toText().startsWith("[\"IL|17|1\","));
    EXPECT_FALSE(generales[1].sql.contains("G0"));
    const auto programa = EnvioInsercion::Sentencias_Datos_Programa(seleccion(), "/t/b.mdb");
    ASSERT_EQ(programa.size(), 10u);
    EXPECT_TRUE(programa[9].sql.endsWith("FROM TBBSILAU WHERE NIF = ? AND DISCRIMI = ?"));
}

// A selection's keys are bound as one list; a key holding what that list
// must escape still picks its own row and no other.
TEST_F(EnvioTest, ASelectionsKeysPickTheirRowsWhateverTheyHold) {
    const QStringList claves = {"a\"b", "c\\d", "e\nf", "g\th", QString::fromUtf8("ñ|€|😀"), ""};
    QStringList filas;
    for (const QString& c : claves + QStringList{"a", "b\"", "c\\", "ef", "e\\nf", "x"})
        filas << "('" + QString(c).replace('\'', "''") + "')";
    ejecuta(dg, "CREATE TABLE CLAVES (K TEXT, M INTEGER DEFAULT 0)");
    ejecuta(dg, "INSERT INTO CLAVES (K) VALUES " + filas.join(", "));
    Envio::Sentencia s{"UPDATE CLAVES SET M = 1 WHERE ", {}};
    s.sql += Envio::En_Lista("K", claves, s.valores);
    ASSERT_EQ(s.valores.size(), 1u);
    ASSERT_TRUE(Envio::fm_Ejecuta_En(vgsRutaBases + vgsBaseDG, {s}))
        << qPrintable(modal.last().text);
    EXPECT_EQ(dgValue("SELECT group_concat(replace(replace(K, char(10), '\\n'), char(9), '\\t'), "
                      "' ') FROM (SELECT K FROM CLAVES WHERE M = 1 ORDER BY rowid)"),
              QString::fromUtf8("a\"b c\\d e\\nf g\\th ñ|€|😀 "));
    // An empty selection picks nothing.
    Envio::Sentencia ninguna{"UPDATE CLAVES SET M = 2 WHERE ", {}};
    ninguna.sql += Envio::En_Lista("K", {}, ninguna.valores);
    ASSERT_TRUE(Envio::fm_Ejecuta_En(vgsRutaBases + vgsBaseDG, {ninguna}));
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM CLAVES WHERE M = 2"), "0");
}

// Rows of participants of a project of the entity in TBBSPARTI.
void Participantes(const QString& psBase, const char* psProyecto, int piFilas) {
    TempProgramFolder::exec(
        psBase, {QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                         "< %1) INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                         "BSPAIDAC, BSPADNI) SELECT 'G00123456', '001', %2, 'D' || i FROM n")
                     .arg(piFilas)
                     .arg(psProyecto)});
}

// The format's 32,766 rows per table: a selection over it is refused naming
// the table before anything of the run is done; the work folder an earlier
// run left, the stamps and the send folder stay as they were.
TEST_F(EnvioTest, ASelectionOverTheRowCapIsRefusedBeforeAnythingIsDone) {
    Participantes(dg, "'AC', 18, 2", 32766);
    QDir().mkpath(trabajo());
    QFile anterior(trabajo() + "anterior.txt");
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.close();
    const QString antes = sellos();
    EXPECT_FALSE(genera());
    ASSERT_EQ(modal.count(), 1);
    // The program's box shows each line of the message on a line of its own.
    EXPECT_EQ(modal.last().text, Texto(8211) + "\rTBBSPARTI");
    EXPECT_EQ(sellos(), antes);
    EXPECT_TRUE(QFile::exists(trabajo() + "anterior.txt"));
    for (const char* f : {"BSDGEN05.mdb", "BSLAEN05.mdb", "Generacion.log"})
        EXPECT_FALSE(QFile::exists(trabajo() + f)) << f;
    EXPECT_FALSE(QDir(envios("G00123456001")).exists());
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
}

// The probe before the copies counts no further than one row past the cap:
// the selected rows are what count, not those of the table.
TEST_F(EnvioTest, TheProbeCountsTheSelectedRowsUpToTheCap) {
    struct Caso {
        const char* nombre;
        int elegidas;  // rows of a selected project, added to the three of the selection
        int otras;     // rows of a project not selected
        bool admitida;
    } const casos[] = {{"at the cap", 32763, 0, true},
                       {"one over", 32764, 0, false},
                       {"the table over it, the selection under", 10, 32766, true}};
    const QString vacia = dg + ".vacia";
    ASSERT_TRUE(QFile::copy(dg, vacia));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(dg);
        ASSERT_TRUE(QFile::copy(vacia, dg));
        if (c.elegidas) Participantes(dg, "'AC', 18, 2", c.elegidas);
        if (c.otras) Participantes(dg, "'IL', 19, 3", c.otras);
        modal.clear();
        Conexion_ADO conexion(Acceso_Datos(), dg);
        EXPECT_EQ(Envio::fm_Filas_Admitidas(
                      conexion, EnvioInsercion::Sentencias_Datos_Generales(seleccion(), "/t/b")),
                  c.admitida);
        EXPECT_EQ(modal.count(), c.admitida ? 0 : 1);
    }
}

// The copy itself still counts what it writes: one over the cap keeps none of its rows.
TEST_F(EnvioTest, TheCopyOverTheCapKeepsNothingAndNamesItsTable) {
    Participantes(dg, "'AC', 18, 2", 32766);
    ASSERT_TRUE(Envio::pm_Crear_Directorios(Envio::Carpeta_Trabajo()));
    ASSERT_TRUE(Envio::fm_Prepara_Carpeta_Trabajo({"BSDGEN05.mdb"}));
    const QString envio = trabajo() + "BSDGEN05.mdb";
    bool excedida = false;
    Conexion_ADO conexion(Acceso_Datos(), dg);
    EXPECT_FALSE(Envio::fm_Copia_Datos(
        conexion, EnvioInsercion::Sentencias_Datos_Generales(seleccion(), envio), envio, excedida));
    EXPECT_TRUE(excedida);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8211) + "\rTBBSPARTI");
    for (const char* t : {"TBBSDAGE", "TBBSACCI", "TBBSPARTI"})
        EXPECT_EQ(TempProgramFolder::scalar(envio, QString("SELECT COUNT(*) FROM %1").arg(t)), "0")
            << t;
}

// A failed run puts the stamps back in one go and leaves no record behind.
TEST_F(EnvioTest, AFailedRunLeavesNoRecordOfItself) {
    QDir().mkpath(trabajo() + kNombre + ".xml");
    const QString antes = sellos();
    EXPECT_FALSE(genera());
    EXPECT_EQ(sellos(), antes);
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
    QDir(trabajo() + kNombre + ".xml").removeRecursively();
    modal.clear();
    EXPECT_TRUE(genera());
    EXPECT_EQ(sellos(), QString(kSello) + "|" + kSello);
}

// The submission went: a report that cannot be printed says so, and the
// closing message says the reports were not all printed.
TEST_F(EnvioTest, AReportThatFailsIsToldAndTheClosingMessageSaysSo) {
    QFile::remove(folder.file("RPT/RESLAC.rpt"));
    EXPECT_TRUE(genera());
    ASSERT_EQ(modal.count(), 2);
    EXPECT_TRUE(modal.seen()[0].text.contains(Texto(8212) + " RESLAC.rpt"))
        << modal.seen()[0].text.toStdString();
    EXPECT_EQ(modal.last().text, Texto(8213));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(sellos(), QString(kSello) + "|" + kSello);
}

// Without a printer each report is asked for as a PDF file: offered under its
// own title and projects, in the user's documents folder, then in the folder
// chosen last. Calling a file off prints nothing, and the closing message
// says so.
TEST_F(EnvioTest, WithoutAPrinterEachReportIsOfferedUnderItsOwnNameAndCanBeCalledOff) {
    QTemporaryDir casa;
    const QByteArray antesHome = qgetenv("HOME"), antesConfig = qgetenv("XDG_CONFIG_HOME");
    const auto vuelve = qScopeGuard([&] {
        qputenv("HOME", antesHome);
        if (antesConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", antesConfig);
        kestro::report::setPdfFolder({});
    });
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", casa.filePath("config").toUtf8());
    const QString documentos = casa.filePath("Documents"), otra = casa.filePath("Otra");
    ASSERT_TRUE(QDir().mkpath(documentos) && QDir().mkpath(otra));
    kestro::report::setPdfFolder({});
    kestro::report::setPrinterSeam({[] { return false; }, {}});

    struct Ofrecido {
        QString carpeta, nombre;
    };
    std::vector<Ofrecido> ofrecidos;
    // Reads what the dialogue offers; accepts it (in the folder given) or calls it off.
    const auto responde = [&](bool acepta, const QString& carpeta = QString()) {
        modal.answer([&, acepta, carpeta](QDialog& d) {
            auto* archivo = qobject_cast<QFileDialog*>(&d);
            if (!archivo) {
                ADD_FAILURE() << "a file dialogue was expected";
                return int(QDialog::Rejected);
            }
            const auto* caja = archivo->findChild<QLineEdit*>("fileNameEdit");
            ofrecidos.push_back({archivo->directory().absolutePath(), caja ? caja->text() : ""});
            if (!acepta) return int(QDialog::Rejected);
            if (!carpeta.isEmpty()) archivo->setDirectory(carpeta);
            QMetaObject::invokeMethod(archivo, "accept", Qt::DirectConnection);
            return archivo->result();
        });
    };
    const QString lista = Texto(495) + " - 1, 2.pdf", resumen = Texto(496) + " - 1, 2.pdf";

    // Both called off: the submission went, the reports did not.
    responde(false);
    responde(false);
    ASSERT_TRUE(genera());
    ASSERT_EQ(ofrecidos.size(), 2u);
    EXPECT_EQ(ofrecidos[0].carpeta, documentos);
    EXPECT_EQ(ofrecidos[0].nombre, lista);
    EXPECT_EQ(ofrecidos[1].nombre, resumen);
    EXPECT_EQ(modal.last().text, Texto(8213));
    EXPECT_TRUE(QDir(documentos).entryList(QDir::Files).isEmpty());

    // Accepted as offered: two files side by side, the first not overwritten.
    ofrecidos.clear();
    modal.clear();
    responde(true);
    responde(true);
    ASSERT_TRUE(genera());
    ASSERT_EQ(ofrecidos.size(), 2u);
    EXPECT_EQ(ofrecidos[1].carpeta, documentos);
    EXPECT_EQ(QDir(documentos).entryList(QDir::Files, QDir::Name), QStringList({lista, resumen}));
    EXPECT_EQ(modal.last().text, Texto(8076));

    // The folder chosen for one report is offered for the next.
    ofrecidos.clear();
    modal.clear();
    responde(true, otra);
    responde(false);
    ASSERT_TRUE(genera());
    ASSERT_EQ(ofrecidos.size(), 2u);
    EXPECT_EQ(ofrecidos[1].carpeta, otra);
    EXPECT_EQ(QDir(otra).entryList(QDir::Files), QStringList({lista}));
    EXPECT_EQ(modal.last().text, Texto(8213));
}

// A record of an unfinished run that cannot be undone yet is kept, and no
// new run may take its place.
TEST_F(EnvioTest, ARecordThatCannotBeUndoneYetStopsANewRun) {
    QFile roto(folder.file("rota.mdb"));  // not a database: the stamps cannot go back
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write(QByteArray(4096, 'x'));
    roto.close();
    DiarioGeneracion::Diario pendiente{folder.file("rota.mdb"), "G00123456", "001", {}, {}, {}};
    pendiente.sellos.push_back({"IL", 17, 1, kestro::Value::null()});
    ASSERT_TRUE(DiarioGeneracion::Escribe(pendiente));
    const QString antes = sellos();
    EXPECT_FALSE(genera());
    ASSERT_GE(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.startsWith(Texto(8204))) << modal.last().text.toStdString();
    EXPECT_EQ(sellos(), antes);
    EXPECT_TRUE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
    // Once its database is gone there is nothing left to put back: the record goes.
    ASSERT_TRUE(QFile::remove(folder.file("rota.mdb")));
    modal.clear();
    EXPECT_TRUE(genera());
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
}

// A run drops its own record only: one that finds another run's record in
// place of its own, whether it ends well or fails, leaves that record as it is.
TEST_F(EnvioTest, ARunLeavesAnotherRunsRecordInPlaceOfItsOwn) {
    const struct {
        const char* nombre;
        const char* paso;  // where the other record takes the place of this run's
        bool falla;        // the delivery's log taken away there
    } casos[] = {{"ending well", "entregado", false}, {"failing", "entrega", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QByteArray otro;
        DiarioGeneracion::Pon_Observador([&](const char* paso) {
            if (QByteArray(paso) != c.paso || !otro.isEmpty()) return;
            std::optional<DiarioGeneracion::Diario> d = DiarioGeneracion::Lee();
            ASSERT_TRUE(d);
            d->id = DiarioGeneracion::Diario::Nuevo_Id();
            ASSERT_TRUE(DiarioGeneracion::Escribe(*d));
            QFile f(DiarioGeneracion::Fichero_Diario());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            otro = f.readAll();
            if (c.falla) QFile::remove(trabajo() + vgsFichLog);
        });
        const auto sinObservador = qScopeGuard([] { DiarioGeneracion::Pon_Observador({}); });
        modal.clear();
        EXPECT_EQ(genera(), !c.falla);
        ASSERT_FALSE(otro.isEmpty()) << "the run never reached " << c.paso;
        QFile f(DiarioGeneracion::Fichero_Diario());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "the other run's record went";
        EXPECT_EQ(f.isOpen() ? f.readAll() : QByteArray(), otro);
        f.close();
        QFile::remove(DiarioGeneracion::Fichero_Diario());
    }
}

}  // namespace
