// A generation killed at each of its steps, in a child process of this test
// executable: at the next start the projects and phases carry their earlier
// stamps and marks, the send folder and the diskette hold nothing new, and a
// new generation works. And what a power loss would leave: the delivery is on
// the disk before the record that could undo it goes.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <cstdio>
#include <functional>

#include "app/generation/DiarioGeneracion.h"
#include "app/generation/Envio.h"
#include "app/generation/EnvioInsercion.h"
#include "app/shell/Strings.h"
#include "platform/system/DiskSync.h"
#include "tests/app/generation/FormacionFixture.h"
#include "tests/support/Hijo.h"
#include "tests/support/ProgressWatcher.h"
#include "tests/support/SincronizacionesSQLite.h"

using namespace kestro::test;

namespace {

const char* const kPasos[] = {"diario", "marcas",      "generales", "programa",
                              "xml",    "comprimidos", "entrega",   "entregado"};

// What the child needs to find the parent's folders.
constexpr const char* kVarCarpeta = "KESTRO_HIJO_CARPETA";
constexpr const char* kVarCache = "KESTRO_HIJO_CACHE";
constexpr const char* kVarPaso = "KESTRO_HIJO_PASO";
constexpr const char* kVarPrograma = "KESTRO_HIJO_PROGRAMA";
constexpr const char* kVarMedio = "KESTRO_HIJO_MEDIO";
constexpr const char* kVarEspera = "KESTRO_HIJO_ESPERA";
constexpr const char* kVarLimite = "KESTRO_HIJO_LIMITE";

QList<T_AccionGenerada> proyectos() {
    return {{"IL", 1, "FENDOR", "Uno", 17, "15/03/2005"}, {"AC", 2, "FENDOR", "Dos", 18, ""}};
}

// The configuration as start-up reads it, over the program folder carpeta.
void configura(const QString& carpeta) {
    vgsFicheroIni = carpeta + "/KESTRO05.ini";
    vgsRutaBases = carpeta + "/Bases/";
    vgsBaseDG = shippedFileName("BASDG");
    vgsBaseInsercion = shippedFileName("BASLA");
    vgsBaseFormacion = shippedFileName("BASTR");
    vgsBaseAux = shippedFileName("BASAUX");
    vgsUbica = carpeta + "/Envio/";
    vgsUbicaTmp = "C:\\TEMP\\KESTRO05\\";
    vgsNombreDG = "BSDGEN05";
    vgsNombreInsercion = "BSLAEN05";
    vgsNombreFormacion = "BSTREN05";
    vgsExtenBas = "mdb";
    vgsExtenBDC = "bdc";
    vgsFichLog = "Generacion.log";
    vgsIdioma = "C";
    vgiNumIdioma = 1;
    GeneracionFixture::eligeEntidad("G00123456", "001");
}

bool generaLA(const QString& medio) {
    EnvioInsercion::Estado estado;
    return EnvioInsercion::fm_Generar_Envio(estado, medio, proyectos(), &GeneracionFixture::reloj);
}

bool generaTR(const QString& medio) {
    QString sello;
    vgsPrograma = "GV";
    vgsBasePrograma = vgsBaseFormacion;
    return EnvioFormacion::fm_Generar_Envio(sello, medio, FormacionFixture::seleccion(),
                                            &GeneracionFixture::reloj);
}

struct Caso {
    const char* programa;  // "LA" or "TR"
    const char* paso;
    const char* medio;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.programa << "_" << c.paso << "_" << c.medio;
}

std::vector<Caso> casos() {
    std::vector<Caso> out;
    for (const char* programa : {"LA", "TR"}) {
        for (const char* paso : kPasos) out.push_back({programa, paso, "KELVORO"});
        out.push_back({programa, "entrega", "DISQUETE"});
        out.push_back({programa, "entregado", "DISQUETE"});
    }
    return out;
}

// The training fixture's entity, with the insertion projects of EnvioTest too.
class Interrupcion : public FormacionFixture, public ::testing::WithParamInterface<Caso> {
  protected:
    void SetUp() override {
        FormacionFixture::SetUp();
        const QString acci =
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, OKDA, "
            "OKDP, OKDE, FECGEN) VALUES ";
        TempProgramFolder::exec(
            dg, {acci + "('G00123456', '001', 'IL', 1, 'FENDOR', 'Uno', 17, -1, -1, -1, "
                        "'15/03/2005 - 10:20:30')",
                 acci + "('G00123456', '001', 'AC', 2, 'FENDOR', 'Dos', 18, -1, -1, -1, NULL)"});
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO) "
                 "VALUES ('G00123456', '001', 'IL', 1), ('G00123456', '001', 'AC', 2)"});
        configura(folder.path());
        vgsPrograma = "GV";
        vgsBasePrograma = vgsBaseFormacion;
    }
    QString sellos() const {
        return dgValue(
            "SELECT group_concat(IFNULL(FECGEN, 'NULL'), '|') FROM (SELECT FECGEN FROM TBBSACCI "
            "WHERE SUBTIPO <> 'GV' AND IDACCION IN (1, 2) ORDER BY IDACCION)");
    }
    QString estado() const { return sellos() + " / " + marcas(1) + " / " + marcas(2); }
    // The child that generates up to the step of c, dying there or, with
    // espera, waiting there to be killed.
    // With limite, the child's files may not grow past that many bytes.
    void arranca(QProcess& hijo, const Caso& c, bool espera, qint64 limite = 0) const {
        QProcessEnvironment entorno;
        entorno.insert(kVarCarpeta, folder.path());
        entorno.insert(kVarCache, cache.path());
        entorno.insert(kVarPaso, c.paso);
        entorno.insert(kVarPrograma, c.programa);
        entorno.insert(kVarMedio, c.medio);
        if (espera) entorno.insert(kVarEspera, "1");
        if (limite) entorno.insert(kVarLimite, QString::number(limite));
        arrancaHijo(hijo, "InterrupcionHijo.DISABLED_GeneraHastaElPaso", entorno);
    }
    QStringList entregados() const {
        QStringList out;
        for (const QString& carpeta :
             {envios("G00123456001"),
              folder.file("C/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/G00123456001") + "/",
              folder.file("A") + "/"})
            for (const QString& f : QDir(carpeta).entryList(QDir::Files)) out << carpeta + f;
        return out;
    }
};

TEST_P(Interrupcion, TheNextStartPutsBackWhatTheKilledRunChanged) {
    const Caso c = GetParam();
    const bool disquete = QString(c.medio) == "DISQUETE";
    if (disquete) QDir().mkpath(folder.file("A"));
    const QString antes = estado();
    ASSERT_TRUE(entregados().isEmpty());

    QProcess hijo;
    arranca(hijo, c, false);
    ASSERT_TRUE(hijo.waitForFinished(120000));
    ASSERT_EQ(hijo.exitStatus(), QProcess::CrashExit) << "the child was not killed:\n"
                                                      << hijo.readAllStandardOutput().toStdString();

    // The child got as far as the step: what it left is what a crash leaves.
    const QString paso = c.paso;
    EXPECT_TRUE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
    if (paso == "diario") {
        EXPECT_EQ(estado(), antes);  // recorded, nothing stamped yet
    } else {
        EXPECT_NE(estado(), antes);
    }
    EXPECT_EQ(entregados().isEmpty(), !paso.startsWith("entrega"));

    // The next start.
    modal.clear();
    EXPECT_TRUE(DiarioGeneracion::pm_Deshacer_Pendiente());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8214));
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(entregados().isEmpty()) << entregados().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));

    // And a new generation goes through.
    modal.clear();
    EXPECT_TRUE(QString(c.programa) == "LA" ? generaLA(c.medio) : generaTR(c.medio));
    EXPECT_EQ(modal.last().text, Texto(8076));
    EXPECT_FALSE(entregados().isEmpty());
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
}

INSTANTIATE_TEST_SUITE_P(Pasos, Interrupcion, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return std::string(info.param.programa) + "_" + info.param.paso + "_" +
                                    info.param.medio;
                         });

// A generation held at a step in a child: a second start and a second
// generation, here, each leave the stamps, marks, files and record as they
// are; once the child is killed, the next start undoes its run.
TEST_F(Interrupcion, ARunningGenerationIsNeitherUndoneNorJoinedByAnother) {
    for (const Caso c : {Caso{"LA", "programa", "KELVORO"}, Caso{"TR", "entrega", "KELVORO"}}) {
        SCOPED_TRACE(std::string(c.programa) + " " + c.paso);
        const QString antes = estado();
        QProcess hijo;
        arranca(hijo, c, true);
        QByteArray dicho;
        while (!dicho.contains("en el paso") && hijo.waitForReadyRead(60000))
            dicho += hijo.readAllStandardOutput();
        ASSERT_TRUE(dicho.contains("en el paso")) << dicho.toStdString();

        const QString durante = estado();
        const QStringList ficheros = entregados();
        QFile registro(DiarioGeneracion::Fichero_Diario());
        ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
        const QByteArray anotado = registro.readAll();
        registro.close();
        const auto igual = [&] {
            EXPECT_EQ(estado(), durante);
            EXPECT_EQ(entregados(), ficheros);
            ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
            EXPECT_EQ(registro.readAll(), anotado);
            registro.close();
        };
        modal.clear();
        EXPECT_FALSE(DiarioGeneracion::pm_Deshacer_Pendiente());  // a second start
        EXPECT_EQ(modal.count(), 0);
        igual();
        EXPECT_FALSE(QString(c.programa) == "LA" ? generaLA(c.medio) : generaTR(c.medio));
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, Texto(8240));
        igual();

        hijo.kill();
        ASSERT_TRUE(hijo.waitForFinished(60000));
        modal.clear();
        EXPECT_TRUE(DiarioGeneracion::pm_Deshacer_Pendiente());
        EXPECT_EQ(modal.last().text, Texto(8214));
        EXPECT_EQ(estado(), antes);
        EXPECT_TRUE(entregados().isEmpty());
        EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
    }
}

// A ";" in the work folder's path, as a HOME may hold one: the XML reads the
// send databases through a connection text that must quote it.
TEST_F(Interrupcion, AWorkFolderWithASemicolonGeneratesInBothProgrammes) {
    qputenv("XDG_CACHE_HOME", (cache.path() + "/con;punto").toUtf8());
    for (const char* programa : {"LA", "TR"}) {
        SCOPED_TRACE(programa);
        modal.clear();
        EXPECT_TRUE(QString(programa) == "LA" ? generaLA("KELVORO") : generaTR("KELVORO"));
        EXPECT_EQ(modal.last().text, Texto(8076));
        EXPECT_TRUE(Envio::Carpeta_Trabajo().contains(';'));
    }
}

// A work folder with room for the send databases but not for the XML, in a
// child whose files may not grow past a limit: the user is told the disk is
// full, and the run is undone as any failed run is.
TEST_F(Interrupcion, AFullWorkFolderSaysTheDiskIsFullAndLosesNothing) {
    // Rows whose XML (UTF-16, every value tagged) outgrows their database.
    TempProgramFolder::exec(
        la, {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO TBBSILGC (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IDGASTO, BSLA_CONCEPTO) SELECT 'G00123456', '001', 'IL', 1, i, "
             "replace(hex(zeroblob(100)), '0', 'c') FROM n"});
    const QString antes = estado();
    QProcess hijo;
    arranca(hijo, {"LA", "", "KELVORO"}, false, 2 * 1024 * 1024);
    ASSERT_TRUE(hijo.waitForFinished(120000));
    const QString dicho = QString::fromUtf8(hijo.readAllStandardOutput());
    EXPECT_EQ(hijo.exitCode(), 0) << dicho.toStdString();
    // The XML is what finds the disk full, and says so before the step's own message.
    EXPECT_TRUE(
        dicho.contains(QString::fromUtf8("MENSAJE: El disco está lleno.\nMENSAJE: ") + Texto(8082)))
        << dicho.toStdString();
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(entregados().isEmpty());
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
}

// What the next start makes of the record of a run that did not end: a
// sound one is undone; one this user cannot read (another user's, 0600, as a
// umask of 077 left it) is kept where it is and its path told; one cut short
// is set aside under another name, never lost, and the user told to check the
// last generation. Records are written readable by all, as their lock is.
TEST_F(Interrupcion, AtStartARecordIsUndoneKeptOrSetAsideAndNeverLost) {
    // Only root can be another user here; any other user cannot read a 0000 file of its own.
    const bool comoOtro = geteuid() == 0;
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(vgsRutaBases).constData(), 0777), 0);
    const QString registro = DiarioGeneracion::Fichero_Diario();
    const QString apartado = registro + ".DANADO";
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        bool otroUsuario;
        QString mensaje;
        QString sellos;  // FECGEN of projects 1 and 2 after the start
        bool queda, aparte;
    };
    const QString delRun = "31/12/2005 - 15:30:59|31/12/2005 - 15:30:59";
    const std::vector<Caso> casos = {
        {"sound", [] {}, false, Texto(8214), "01/01/2005 - 10:00:00|NULL", false, false},
        {"another user's, 0600",
         [&] { chmod(QFile::encodeName(registro).constData(), comoOtro ? 0600 : 0000); }, comoOtro,
         Texto(8246) + "\n" + registro, delRun, true, false},
        {"cut short", [&] { QFile(registro).resize(60); }, false, Texto(8247) + "\n" + apartado,
         delRun, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(apartado);
        TempProgramFolder::exec(
            dg, {"UPDATE TBBSACCI SET FECGEN = '31/12/2005 - 15:30:59' WHERE SUBTIPO <> 'GV'"});
        DiarioGeneracion::Diario d{vgsRutaBases + vgsBaseDG, "G00123456", "001", {}, {}, {}};
        d.sellos.push_back({"IL", 17, 1, kestro::Value(QString("01/01/2005 - 10:00:00"))});
        d.sellos.push_back({"AC", 18, 2, kestro::Value::null()});
        const mode_t mascara = umask(077);
        const bool escrito = DiarioGeneracion::Escribe(d);
        umask(mascara);
        ASSERT_TRUE(escrito);
        EXPECT_EQ(QFileInfo(registro).permissions() & QFile::ReadOther, QFile::ReadOther);
        c.prepara();
        QFile f(registro);
        QByteArray antes;
        if (f.open(QIODevice::ReadOnly)) antes = f.readAll();
        f.close();

        QStringList dicho;
        if (c.otroUsuario) {
            QProcess hijo;
            QProcessEnvironment entorno;
            entorno.insert(kVarCarpeta, folder.path());
            arrancaHijo(hijo, "InterrupcionHijo.DISABLED_ArrancaDeNuevo", entorno, true);
            ASSERT_TRUE(hijo.waitForFinished(60000));
            const QString salida = QString::fromUtf8(hijo.readAllStandardOutput());
            EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
            static const QRegularExpression mensaje(QStringLiteral("MENSAJE<<(.*?)>>"),
                                                    QRegularExpression::DotMatchesEverythingOption);
            for (auto m = mensaje.globalMatch(salida); m.hasNext();) dicho << m.next().captured(1);
        } else {
            modal.clear();
            EXPECT_TRUE(DiarioGeneracion::pm_Deshacer_Pendiente());
            for (const auto& visto : modal.seen()) dicho << QString(visto.text).replace('\r', '\n');
        }
        EXPECT_EQ(dicho.isEmpty() ? QString() : dicho.last(), c.mensaje);
        EXPECT_EQ(sellos(), c.sellos);
        EXPECT_EQ(QFile::exists(registro), c.queda);
        if (c.queda && QFile::exists(registro)) {
            chmod(QFile::encodeName(registro).constData(), 0644);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), antes);
            f.close();
            QFile::remove(registro);
        }
        EXPECT_EQ(QFile::exists(apartado), c.aparte);
        if (c.aparte && QFile::exists(apartado)) {
            QFile a(apartado);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), antes);
            EXPECT_EQ(antes.size(), 60);
        }
    }
}

// The record is read back as it was written, whatever its texts hold.
TEST_F(Interrupcion, ARecordIsReadBackAsItWasWritten) {
    using kestro::Value;
    const QString raros = QString::fromUtf8("a\"b\\c\nd\te\x01 ñ€😀");
    DiarioGeneracion::Diario d{vgsRutaBases + raros, "G0\"123456", raros, {}, {}, {}};
    d.sellos = {{"IL", 17, 1, Value(QString("01/01/2005 - 10:00:00"))},
                {raros, -3, 2147483647, Value::null()}};
    d.marcas = {{5, 6, 1, Value(raros), Value(true)}, {7, 8, 3, Value::null(), Value(false)}};
    d.ficheros = QStringList{"/t/" + raros, ""};
    d.apartados = QStringList{"/t/é"};
    ASSERT_TRUE(DiarioGeneracion::Escribe(d));
    const auto leido = DiarioGeneracion::Lee();
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->id, d.id);
    EXPECT_EQ(leido->base, d.base);
    EXPECT_EQ(leido->nif, d.nif);
    EXPECT_EQ(leido->dis, d.dis);
    ASSERT_EQ(leido->sellos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(leido->sellos[i].subtipo, d.sellos[i].subtipo);
        EXPECT_EQ(leido->sellos[i].numexp, d.sellos[i].numexp);
        EXPECT_EQ(leido->sellos[i].idaccion, d.sellos[i].idaccion);
        EXPECT_TRUE(leido->sellos[i].fecgen == d.sellos[i].fecgen) << i;
    }
    ASSERT_EQ(leido->marcas.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(leido->marcas[i].numexp, d.marcas[i].numexp);
        EXPECT_EQ(leido->marcas[i].idaccion, d.marcas[i].idaccion);
        EXPECT_EQ(leido->marcas[i].fase, d.marcas[i].fase);
        EXPECT_TRUE(leido->marcas[i].fecha == d.marcas[i].fecha) << i;
        EXPECT_TRUE(leido->marcas[i].enviado == d.marcas[i].enviado) << i;
    }
    EXPECT_EQ(leido->ficheros, d.ficheros);
    EXPECT_EQ(leido->apartados, d.apartados);
    // Only the run that wrote it drops it.
    DiarioGeneracion::Borra(DiarioGeneracion::Diario{});
    EXPECT_TRUE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
    DiarioGeneracion::Borra(d);
    EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
}

struct Entrega {
    const char* programa;
    const char* medio;
};

class Durabilidad : public Interrupcion {};

// Each delivered file, and each folder from its own up to the medium's, is
// forced to the disk while the record of the run still stands: once the
// record goes, the stamps stand and nothing may undo the delivery.
TEST_F(Durabilidad, TheDeliveryIsOnTheDiskBeforeTheRecordOfTheRunGoes) {
    QDir().mkpath(folder.file("A"));
    const SincronizacionesSQLite sqlite;  // over every connection the runs open
    for (const Entrega e : {Entrega{"LA", "KELVORO"}, Entrega{"LA", "DISQUETE"},
                            Entrega{"TR", "KELVORO"}, Entrega{"TR", "DISQUETE"}}) {
        SCOPED_TRACE(std::string(e.programa) + " " + e.medio);
        for (const QString& f : entregados()) QFile::remove(f);
        modal.clear();
        QStringList conDiario, sinDiario;  // synced while the record stood, and after
        kestro::system::setSyncObserver([&](const QString& ruta) {
            (QFile::exists(DiarioGeneracion::Fichero_Diario()) ? conDiario : sinDiario)
                << QDir::cleanPath(ruta);
        });
        const qsizetype antes = sqlite.rutas().size();
        const bool hecho = QString(e.programa) == "LA" ? generaLA(e.medio) : generaTR(e.medio);
        const QStringList deSQLite = sqlite.rutas().mid(antes);
        kestro::system::setSyncObserver({});
        ASSERT_TRUE(hecho) << modal.last().text.toStdString();
        EXPECT_FALSE(QFile::exists(DiarioGeneracion::Fichero_Diario()));
        const QStringList ficheros = entregados();
        ASSERT_FALSE(ficheros.isEmpty());
        QStringList entrega;  // the files, their folder and, for the send folder, its parent
        for (const QString& f : ficheros) {
            const QString carpeta = QFileInfo(f).absolutePath();
            entrega << QDir::cleanPath(f) << carpeta;
            if (QString(e.medio) == "KELVORO") entrega << QFileInfo(carpeta).absolutePath();
        }
        for (const QString& ruta : entrega) {
            EXPECT_TRUE(conDiario.contains(ruta)) << ruta.toStdString();
            EXPECT_FALSE(sinDiario.contains(ruta)) << ruta.toStdString();
        }
        // The work folder's files are scratch, its send databases too: only what
        // is delivered waits for the disk, and the stamps or marks in the
        // programme's own database.
        const QString trabajo = QDir::cleanPath(Envio::Carpeta_Trabajo());
        for (const QString& ruta : conDiario + sinDiario + deSQLite)
            EXPECT_FALSE(ruta == trabajo || ruta.startsWith(trabajo + '/')) << ruta.toStdString();
        // Each programme's first run stamps anew; a second one on the same
        // clock writes the same stamps, which changes nothing to force.
        const QString marcada = QDir::cleanPath(
            vgsRutaBases + (QString(e.programa) == "LA" ? vgsBaseDG : vgsBaseFormacion));
        if (QString(e.medio) == "KELVORO") {
            EXPECT_TRUE(deSQLite.contains(marcada)) << deSQLite.join(' ').toStdString();
        }
    }
}

// A run that takes more than a moment shows each of its steps while it runs.
TEST_F(Durabilidad, ALongRunShowsItsSteps) {
    for (const char* programa : {"LA", "TR"}) {
        SCOPED_TRACE(programa);
        for (const QString& f : entregados()) QFile::remove(f);
        modal.clear();
        ProgressWatcher vigia;
        QStringList alAcabar;
        modal.answer([&](QDialog&) {  // the closing message
            alAcabar = vigia.texts;
            return 0;
        });
        ASSERT_TRUE(QString(programa) == "LA" ? generaLA("KELVORO") : generaTR("KELVORO"));
        EXPECT_EQ(modal.last().text, Texto(8076));
        EXPECT_EQ(alAcabar, QStringList({Texto(8237), Texto(8238),
                                         Texto(QString(programa) == "LA" ? 8239 : 8244),
                                         Texto(8245), Texto(8242), Texto(8243)}));
    }
}

// Run only as the child of the tests above: starts again over the program
// folder, as another user, and says what it told.
TEST(InterrupcionHijo, DISABLED_ArrancaDeNuevo) {
    const QString carpeta = qEnvironmentVariable(kVarCarpeta);
    ASSERT_FALSE(carpeta.isEmpty());
    ModVarCom::Reinicia();
    configura(carpeta);
    ModalRecorder modal;
    DiarioGeneracion::pm_Deshacer_Pendiente();
    for (const auto& visto : modal.seen())
        std::printf("MENSAJE<<%s>>\n",
                    QString(visto.text).replace('\r', '\n').toUtf8().constData());
}

// Run only as the child of the tests above: generates and dies at the step,
// or with KESTRO_HIJO_ESPERA waits there to be killed.
TEST(InterrupcionHijo, DISABLED_GeneraHastaElPaso) {
    const QString carpeta = qEnvironmentVariable(kVarCarpeta);
    ASSERT_FALSE(carpeta.isEmpty());
    qputenv("XDG_CACHE_HOME", qgetenv(kVarCache));
    ModVarCom::Reinicia();
    configura(carpeta);
    kestro::report::setPrinterSeam({[] { return true; }, [](const auto&, bool) {}});
    ModalRecorder modal;
    const QByteArray paso = qgetenv(kVarPaso);
    const bool espera = qEnvironmentVariableIsSet(kVarEspera);
    DiarioGeneracion::Pon_Observador([paso, espera](const char* p) {
        if (paso != p) return;
        if (espera) {
            std::fputs("en el paso\n", stdout);
            std::fflush(stdout);
            std::getchar();  // until killed
        }
        std::raise(SIGKILL);
    });
    const QString medio = qEnvironmentVariable(kVarMedio);
    if (qEnvironmentVariableIsSet(kVarLimite)) {
        ASSERT_TRUE(limitaFicheros(qEnvironmentVariable(kVarLimite).toULongLong()));
        EXPECT_FALSE(generaLA(medio));
        for (const auto& visto : modal.seen())
            std::printf("MENSAJE: %s\n", visto.text.toUtf8().constData());
        return;
    }
    const bool hecho = qgetenv(kVarPrograma) == "LA" ? generaLA(medio) : generaTR(medio);
    ADD_FAILURE() << "not killed at " << paso.constData() << "; generated: " << hecho;
}

}  // namespace
