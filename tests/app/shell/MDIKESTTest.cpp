#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/shell/Formularios.h"
#include "app/shell/MDIKEST.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/Estructura.h"
#include "app/shell/ModFunci/Ventanas.h"
#include "app/shell/ModIni.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/provider/Connection.h"
#include "platform/provider/Dao.h"
#include "platform/provider/Envelope.h"
#include "platform/system/DiskSync.h"
#include "platform/system/WholeFile.h"
#include "tests/app/shell/BarraPrincipal.h"
#include "tests/app/shell/StandIns.h"
#include "tests/support/Gestos.h"
#include "tests/support/Hijo.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::BarraPrincipal;
using kestro::test::borraPendientes;
using kestro::test::ModalRecorder;
using kestro::test::PantallaPrueba;
using kestro::test::TempProgramFolder;

namespace {

// The tests derive other configurations by replacing text in this one, such as "IDIOMA=C" or
// "EXTENBDC=Z05". A replacement that finds nothing leaves the text as it was without an error, so
// these lines and the tests must change together. The leading comment and the [Unidades] section
// are there to show that the exit keeps what it does not own.
const char* const kIni =
    "; configuration of the tests\n"
    "[Parametros]\n"
    "IDIOMA=C\n"
    "ORDEN=01\n"
    "GRUPO=02\n"
    "BASDG=DG.mdb\n"
    "BASAZ=AZ.mdb\n"
    "BASLA=LA.mdb\n"
    "BASTR=TR.mdb\n"
    "BASAUX=AUX.mdb\n"
    "BASDISCARAZ=CARAZ.mde\n"
    "BASDISCARLA=DBBSJLAD.mde\n"
    "BASDISCARTR=CARTR.mde\n"
    "LOGDISCARAZ=LOGAZ.txt\n"
    "LOGDISCARLA=LOGLA.txt\n"
    "LOGDISCARTR=LOGTR.txt\n"
    "UBICA=\\Envio\\\n"
    "UBICATMP=C:\\TEMP\\KESTRO05\\\n"
    "NOMBREDG=BSDG\n"
    "NOMBRELA=BSLA\n"
    "NOMBRETR=BSTR\n"
    "NOMBREXML=BSXML\n"
    "EXTENBAS=mdb\n"
    "EXTENLOG=log\n"
    "EXTENXMLC=J05\n"
    "EXTENBDC=Z05\n"
    "FICHLOG=Generacion.log\n"
    "\n"
    "[Unidades]\n"
    "A=/media/disquete\n";

// Statements for a participants' table with or without BSPAMSMA. The column is declared here as
// TEXT(1), while start-up adds it as TEXT(2), so a test can tell a column left alone from one that
// was added. The INSERT names its columns and therefore fits both forms of the table.
QStringList participantes(bool conBSPAMSMA) {
    QString columnas =
        "BSPANIFP TEXT(9) NOT NULL, BSPADNI TEXT(9) NOT NULL, BSPANOM TEXT(50), BSPAOKDE BIT";
    if (conBSPAMSMA) columnas += ", BSPAMSMA TEXT(1)";
    return {"CREATE TABLE TBBSPARTI (" + columnas + ")",
            "INSERT INTO TBBSPARTI (BSPANIFP, BSPADNI, BSPANOM, BSPAOKDE) VALUES ('A1', '1', "
            "'Ana', 0)"};
}

// Base of the window tests. SetUp leaves a folder from which a start succeeds without a message; a
// test that wants something else overwrites the configuration or the database before calling
// arranca.
class MDIKESTTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        escribeIni(kIni);
        folder.createDatabase("DG.mdb", participantes(true));
        registra("FrmEntid");
    }
    // The window goes first, while the registrations and the globals it may use are still there.
    // Registrations outlive a test, so the names that tests add are removed here along with
    // FrmEntid; a test that registers another name must add it to this list.
    void TearDown() override {
        principal.reset();
        for (const char* f : {"FrmEntid", "FrmAccio", "FrmOtra", "FrmGDLA", "FrmGDTR"})
            Formularios::Quita_Registro(f);
        borraPendientes();
        ModVarCom::Reinicia();
    }

    // Replaces the whole file. It is opened without text translation, so the bytes on disk are
    // those given and leeIni can be compared with them exactly.
    void escribeIni(const QByteArray& texto) {
        QFile f(folder.file("KESTRO05.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    QByteArray leeIni() {
        QFile f(folder.file("KESTRO05.ini"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Reads through the program's own Lee_Ini and so gives the value as the program reads it.
    // Checks on comments, other sections or the file as a whole use the raw bytes of leeIni
    // instead.
    QString ini(const char* clave) {
        return Lee_Ini("Parametros", clave, folder.file("KESTRO05.ini"));
    }
    static void registra(const char* nombre) {
        Formularios::Registra(nombre, [] { return new PantallaPrueba; });
    }
    // The new window is built before the assignment destroys the one held, so a test that starts
    // twice resets principal first to keep two from existing at once. The result is false when
    // start-up refuses to go on.
    bool arranca() {
        principal = std::make_unique<MDIKEST>(folder.path());
        return principal->Form_Load();
    }
    // The cast holds only because the screens registered in this fixture are PantallaPrueba
    // objects. A test that registered another class could not use this helper for it.
    PantallaPrueba* pantalla(const char* nombre) {
        return static_cast<PantallaPrueba*>(Formularios::Cargado(nombre));
    }
    QAction* boton(int i) { return principal->Boton(i); }

  public:
    // Public because the failure cases of UpgradeTest use the folder through a reference to the
    // fixture, which C++ does not allow for protected members from the class derived for a test.
    TempProgramFolder folder;
    ModalRecorder recorder;
    // Declared last and so destroyed first, before the recorder and the folder, should TearDown
    // not have released it.
    std::unique_ptr<MDIKEST> principal;
};

TEST_F(MDIKESTTest, StartUpFillsTheStateFromTheConfiguration) {
    ASSERT_TRUE(arranca());
    EXPECT_EQ(recorder.count(), 0);
    const QString carpeta = folder.path();
    EXPECT_EQ(vgsFicheroIni, carpeta + "/KESTRO05.ini");
    EXPECT_EQ(vgsRutaBases, carpeta + "/Bases/");
    // The pairs hold references to the globals, not copies, so the loop compares what start-up
    // left in them.
    const std::pair<QString&, const char*> claves[] = {
        {vgsOrden, "01"},
        {vgsGrupo, "02"},
        {vgsBaseDG, "DG.mdb"},
        {vgsBaseInfraestructura, "AZ.mdb"},
        {vgsBaseInsercion, "LA.mdb"},
        {vgsBaseFormacion, "TR.mdb"},
        {vgsBaseAux, "AUX.mdb"},
        {vgsBaseCargaInfraestructura, "CARAZ.mde"},
        {vgsBaseCargaInsercion, "DBBSJLAD.mde"},
        {vgsBaseCargaFormacion, "CARTR.mde"},
        {vgsLogCargaInfraestructura, "LOGAZ.txt"},
        {vgsLogCargaInsercion, "LOGLA.txt"},
        {vgsLogCargaFormacion, "LOGTR.txt"},
        {vgsUbicaTmp, "C:\\TEMP\\KESTRO05\\"},
        {vgsNombreDG, "BSDG"},
        {vgsNombreInsercion, "BSLA"},
        {vgsNombreFormacion, "BSTR"},
        {vgsNombreXML, "BSXML"},
        {vgsExtenBas, "mdb"},
        {vgsExtenLog, "log"},
        {vgsExtenXMLC, "J05"},
        {vgsExtenBDC, "Z05"},
        {vgsFichLog, "Generacion.log"},
    };
    for (const auto& [variable, valor] : claves) EXPECT_EQ(variable, valor);
    // UBICA is relative: "\Envio\" is appended to the program folder with its separators turned.
    // UBICATMP, checked above, keeps its backslashes and drive letter.
    EXPECT_EQ(vgsUbica, carpeta + "/Envio/");
    EXPECT_EQ(vgsIdioma, "C");
    EXPECT_EQ(vgiNumIdioma, 1);
    EXPECT_FALSE(vgsUsuario.isEmpty());
    EXPECT_FALSE(vgsEquipo.isEmpty());
    EXPECT_NE(vgoMensaje, nullptr);
    EXPECT_NE(vgoDatos, nullptr);
}

// The program's writes killed at a step of their commit, in a child: the
// next start removes the hidden files they left in the program folder and
// in Bases/, and nothing else: not the user's own hidden files, nor the new
// file of a write going on now.
TEST_F(MDIKESTTest, StartUpRemovesTheFilesAKilledWriteLeft) {
    // Paths of the files that the killed writes were replacing, one in the program folder and two
    // in Bases/, because start-up has to clear both folders.
    const QString ini = folder.file("KESTRO05.ini"),
                  registro = folder.basesPath() + "GENERACION.PEN";
    const QString sellada = folder.basesPath() + "SELLADA.mdb";
    const struct {
        const char* nombre;
        std::function<void()> escribe;
        QString mataEn;  // the path whose sync is never done
    } casos[] = {
        {"the settings, before their rename", [&] { kestro::system::writeWholeFile(ini, kIni); },
         ini},
        {"the generation's record, before its folder is on the disk",
         [&] { kestro::system::writeWholeFile(registro, "{}"); },
         QDir::cleanPath(folder.basesPath())},
        {"an encrypted database written back, before its rename",
         [&] {
             kestro::data::envelope::encryptFile(folder.basesPath() + "DG.mdb", sellada, "clave");
         },
         "*"},
    };
    // Lists names that begin with a dot. QDir leaves hidden files out unless asked for them, so
    // without the Hidden filter the list would be empty and the checks below would say nothing.
    const auto ocultos = [](const QString& carpeta) {
        return QDir(carpeta).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System,
                                       QDir::Name);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A round starts with no window and no hidden file. Otherwise something left by the
        // previous round could pass for the leftover of this one.
        principal.reset();
        for (const QString& carpeta : {folder.path(), folder.basesPath()})
            for (const QString& f : ocultos(carpeta)) QFile::remove(carpeta + "/" + f);
        for (const QString& anterior : {registro, sellada}) {
            QFile f(anterior);  // what the write replaces
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("{}");
        }
        // The write runs in a child because SIGKILL cannot be caught: no destructor or clean-up
        // runs, as when the program is killed from outside. The replaced sync call also stays in
        // the child, so the parent's later writes do not meet it.
        const int codigo = kestro::test::enHijo([&] {
            kestro::system::setSyncCall([&](int, const QString& sincronizado) {
                // The star kills at the first sync, whatever path it names. For the other cases
                // both paths are compared in cleaned form, since basesPath() ends in a slash.
                if (c.mataEn == "*" || QDir::cleanPath(sincronizado) == c.mataEn)
                    std::raise(SIGKILL);
                return 0;
            });
            c.escribe();
            return 0;
        });
        // A child that finished its write would return 0.
        ASSERT_EQ(codigo, -1) << "the write was not killed";
        // Makes sure there is something to remove; without it the test would also pass if the
        // killed write had left no file.
        ASSERT_FALSE((ocultos(folder.path()) + ocultos(folder.basesPath())).isEmpty())
            << "nothing was left";
        // The user's own, and a write still going on.
        for (const char* propio : {".KESTRO05.ini.bak", ".notas"}) {
            // The first name begins like the hidden file of a settings write, ".KESTRO05.ini.", so
            // a clean-up that went by that prefix alone would delete the user's copy.
            QFile f(folder.file(propio));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Opened and written but not committed, so its hidden file exists while start-up cleans
        // the folder. The five bytes are "[P]" and the line end.
        kestro::system::WholeFile enCurso(folder.file("Otro.ini"));
        ASSERT_TRUE(enCurso.open());
        ASSERT_EQ(enCurso.write("[P]\r\n"), 5);

        ASSERT_TRUE(arranca());
        const QStringList hay = ocultos(folder.path());
        // The two files of the user and the one of the write still going on.
        EXPECT_EQ(hay.size(), 3) << hay.join(' ').toStdString();
        for (const char* propio : {".KESTRO05.ini.bak", ".notas"})
            EXPECT_TRUE(hay.contains(propio));
        EXPECT_EQ(hay.filter(QRegularExpression("^\\.Otro\\.ini\\.")).size(), 1)
            << "the write going on lost its file";
        EXPECT_EQ(ocultos(folder.basesPath()), QStringList{});
        // The commit needs the hidden file, so its success shows that the clean-up left a live
        // write usable.
        EXPECT_TRUE(enCurso.commit());
        EXPECT_TRUE(QFile::exists(folder.file("Otro.ini")));
        QFile::remove(folder.file("Otro.ini"));
        for (const char* propio : {".KESTRO05.ini.bak", ".notas"})
            QFile::remove(folder.file(propio));
    }
}

TEST_F(MDIKESTTest, ZipAsTheCompressedDatabasesExtensionIsToldAtStartUp) {
    // The mixed-case spelling shows that the extension is compared without regard to case.
    for (const char* extension : {"zip", "ZiP"}) {
        SCOPED_TRACE(extension);
        recorder.clear();
        // The replacement works on a fresh copy of kIni, so the second round does not depend on
        // the first.
        escribeIni(QByteArray(kIni).replace("EXTENBDC=Z05", QByteArray("EXTENBDC=") + extension));
        ASSERT_TRUE(arranca());
        ASSERT_EQ(recorder.count(), 1);
        EXPECT_TRUE(recorder.last().text.contains("EXTENBDC"));
        // The message is a warning: start-up still returns true and shows the entity list.
        EXPECT_TRUE(pantalla("FrmEntid")->isVisible());
        principal.reset();
        borraPendientes();
    }
}

TEST_F(MDIKESTTest, WindowIsFixedCaptionedAndShowsTheEntityList) {
    // Row numbers such as an earlier session could leave; start-up has to set both to 0.
    vgiFilaAccion = 4;
    vgiFilaEntidad = 3;
    ASSERT_TRUE(arranca());
    EXPECT_EQ(vgiFilaAccion, 0);
    EXPECT_EQ(vgiFilaEntidad, 0);
    EXPECT_EQ(principal->windowTitle(), "OSMIRTO - JUSTIFICACIONES FENDOR 2005");
    // The literal above fixes the wording, this line its source: text 48 in capitals. The two
    // together catch a change in either.
    EXPECT_EQ(principal->windowTitle(), Texto(48).toUpper());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(principal->size(), QSize(800, 574));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(principal->minimumSize(), principal->maximumSize());
    EXPECT_FALSE(principal->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(principal->Panel(1)->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(principal->Panel(2)->text(), "");

    PantallaPrueba* entidades = pantalla("FrmEntid");
    ASSERT_NE(entidades, nullptr);
    EXPECT_TRUE(entidades->isVisible());
    // The screen sits inside a QMdiSubWindow, so position and size are those of its parent widget,
    // not its own.
    auto* ventana = qobject_cast<QMdiSubWindow*>(entidades->parentWidget());
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->mdiArea(), principal->Area());
    EXPECT_EQ(ventana->geometry(), QRect(0, 0, 788, 465));
    // The area must be at least as high as the list, or the bottom of the list would be cut off.
    EXPECT_GE(principal->Area()->height(), 465);

    // A request to maximise is made from code, as a window system could make it, and the window
    // has to return to its fixed size.
    principal->setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(principal->isMaximized());
    EXPECT_EQ(principal->size(), QSize(800, 574));
}

TEST_F(MDIKESTTest, ToolbarAfterStartUp) {
    ASSERT_TRUE(arranca());
    // Buttons count from 1 and separators take a number too; an empty key marks them. The last
    // three, for the programmes, are there from the start but hidden.
    struct Caso {
        int indice;
        const char* clave;
        const char* texto;
        bool habilitado;
        bool visible;
    } casos[] = {
        {1, "SALIR", "Salir", true, true},
        {2, "", "", true, true},
        {3, "ENTI", "Entidades", true, true},
        {4, "", "", true, true},
        {5, "ACCION", "Acciones", false, true},
        {6, "", "", true, true},
        {7, "GENERAR", "Genera disquete", false, true},
        {8, "", "", true, true},
        {9, "IDIOMA", "Idioma", true, true},
        {10, "", "", true, false},
        {11, "FENDOR", "Fendor", true, false},
        {12, "GORVASTINA", "Gorvastina", true, false},
    };
    for (const Caso& c : casos) {
        QAction* b = boton(c.indice);
        ASSERT_NE(b, nullptr) << c.indice;
        EXPECT_EQ(b->isSeparator(), QString(c.clave).isEmpty()) << c.indice;
        EXPECT_EQ(b->objectName(), c.clave) << c.indice;
        EXPECT_EQ(b->text(), c.texto) << c.indice;
        // A hidden action reads as disabled; its own setting shows once it is shown.
        if (c.visible) {
            EXPECT_EQ(b->isEnabled(), c.habilitado) << c.indice;
        }
        EXPECT_EQ(b->isVisible(), c.visible) << c.indice;
        if (!b->isSeparator()) {
            EXPECT_FALSE(b->icon().isNull()) << c.indice;
        }
    }
    EXPECT_EQ(principal->Entrada_Idioma(1)->text(), "Castellano");
    EXPECT_EQ(principal->Entrada_Idioma(2)->text(), "Euskera");
    EXPECT_EQ(principal->Entrada_Idioma(1)->objectName(), "CASTELLANO");
    auto* idioma = qobject_cast<QToolButton*>(
        principal->Barra()->widgetForAction(boton(BarraPrincipal::Idioma)));
    ASSERT_NE(idioma, nullptr);
    // This mode splits the button in two: the arrow opens the menu, the rest is an ordinary
    // button.
    EXPECT_EQ(idioma->popupMode(), QToolButton::MenuButtonPopup);
    // Looking a button up by its key ignores case, since the key is "GENERAR".
    EXPECT_EQ(principal->Boton("generar"), boton(BarraPrincipal::Generar));
}

TEST_F(MDIKESTTest, LanguageOfTheConfiguration) {
    // A value that begins with a capital E means Basque, so "EUS" and "Euskera" both count.
    // Anything else is Spanish, including "e", an empty value and a missing key.
    const std::pair<const char*, const char*> casos[] = {
        {"E", "E"},       {"EUS", "E"}, {"Euskera", "E"}, {"e", "C"},
        {"euskera", "C"}, {"C", "C"},   {"", "C"},        {nullptr, "C"},
    };
    for (const auto& [valor, esperado] : casos) {
        QByteArray texto(kIni);
        // A null value removes the whole line, while an empty one leaves the key with nothing
        // after the equals sign.
        texto.replace("IDIOMA=C\n", valor ? QByteArray("IDIOMA=") + valor + "\n" : "");
        escribeIni(texto);
        ASSERT_TRUE(arranca()) << (valor ? valor : "(missing)");
        EXPECT_EQ(vgsIdioma, esperado) << (valor ? valor : "(missing)");
        EXPECT_EQ(vgiNumIdioma, QString(esperado) == "E" ? 2 : 1);
        principal.reset();
    }
    // The last case left the file without the key, so the "C" read back below was written by the
    // program and not by the test.
    ASSERT_TRUE(arranca());
    principal->Barra_ButtonClick(BarraPrincipal::Salir);
    EXPECT_EQ(ini("IDIOMA"), "C") << "a lower-case e is Spanish and written back so";
}

TEST_F(MDIKESTTest, BasqueConfigurationShowsTheToolbarInBasque) {
    QByteArray texto(kIni);
    texto.replace("IDIOMA=C", "IDIOMA=E");
    escribeIni(texto);
    ASSERT_TRUE(arranca());
    EXPECT_EQ(principal->windowTitle(), Texto(48).toUpper());
    EXPECT_TRUE(principal->windowTitle().startsWith("OSMIRTO - 2005KO"));
    EXPECT_EQ(boton(BarraPrincipal::Salir)->text(), "Irten");
    EXPECT_EQ(boton(BarraPrincipal::Entidades)->text(), "Entitateak");
    EXPECT_EQ(boton(BarraPrincipal::Generar)->text(), "Disketeratu");
    EXPECT_EQ(principal->Entrada_Idioma(1)->text(), "Gaztelania");
    // The list is loaded after the language has been read, so its title is Basque without any
    // switch.
    EXPECT_EQ(pantalla("FrmEntid")->Titulo->text(), "Entitateak");
}

TEST_F(MDIKESTTest, MissingKeysReadEmptyAndUbicaIsTheProgramFolder) {
    escribeIni("[Parametros]\nBASDG=DG.mdb\n");
    ASSERT_TRUE(arranca());
    EXPECT_EQ(vgsOrden, "");
    EXPECT_EQ(vgsBaseInsercion, "");
    EXPECT_EQ(vgsFichLog, "");
    // An absent UBICA adds nothing to the program folder, not even a final slash, unlike the
    // "/Envio/" of the full configuration.
    EXPECT_EQ(vgsUbica, folder.path());
}

TEST_F(MDIKESTTest, HabilitaBarraFollowsTheChosenEntity) {
    ASSERT_TRUE(arranca());
    // One digit for each of the buttons 1 to 9, separators included: "111101011" means that 5 and
    // 7, Acciones and Genera disquete, are off. The programme buttons are left out because they
    // are hidden, and a hidden action reads as disabled.
    auto estados = [this] {
        QString s;
        for (int i = 1; i <= 9; ++i) s += boton(i)->isEnabled() ? '1' : '0';
        return s;
    };
    Habilita_Barra(false);
    EXPECT_EQ(estados(), "000000000");
    boton(BarraPrincipal::Fendor)->setVisible(true);
    EXPECT_FALSE(boton(BarraPrincipal::Fendor)->isEnabled()) << "a hidden button is disabled too";
    boton(BarraPrincipal::Fendor)->setVisible(false);
    Habilita_Barra(true);
    EXPECT_EQ(estados(), "111101011") << "no entity: Acciones and Genera disquete stay off";
    // The NIF of the chosen entity is what lets the two buttons be enabled.
    vgsEntNIF = "A12345678";
    Habilita_Barra(true);
    EXPECT_EQ(estados(), "111111111");
    EXPECT_FALSE(boton(BarraPrincipal::Fendor)->isVisible()) << "visibility is not touched";
    // Habilita_Barra(true) also reached this button while it was hidden; showing it makes that
    // setting readable.
    boton(BarraPrincipal::Fendor)->setVisible(true);
    EXPECT_TRUE(boton(BarraPrincipal::Fendor)->isEnabled());
    boton(BarraPrincipal::Fendor)->setVisible(false);

    registra("FrmAccio");
    Formularios::Muestra("FrmAccio");
    // Going back to the entity list unloads the action list and drops the choice of entity: the
    // two buttons are off again although the NIF was set before the click.
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    EXPECT_FALSE(Formularios::EstaCargado("FrmAccio"));
    EXPECT_TRUE(pantalla("FrmEntid")->isVisible());
    EXPECT_EQ(estados(), "111101011");

    Limpia_Entidad();
    EXPECT_EQ(vgsEntNIF, "");
    Habilita_Barra(true);
    EXPECT_FALSE(boton(BarraPrincipal::Acciones)->isEnabled());
}

TEST_F(MDIKESTTest, LimpiaEntidadKeepsTheAddress) {
    vgsEntFJ = "SA";
    vgsEntNIF = "A1";
    vgsEntDiscri = "001";
    vgsEntRazon = "Razón";
    vgsEntDepartamento = "Dpto";
    vgsRepDNI = "1";
    vgsRepNombre = "Ana";
    vgsEntDomicilio = "Calle 1";
    vgsEntEmail = "a@b.c";
    Limpia_Entidad();
    // Pointers to the globals themselves, so the loop reads their values after the call. The
    // variables that identify the entity and its representative are emptied; the address and
    // e-mail are not.
    for (const QString* s : {&vgsEntFJ, &vgsEntNIF, &vgsEntDiscri, &vgsEntRazon,
                             &vgsEntDepartamento, &vgsRepDNI, &vgsRepNombre})
        EXPECT_EQ(*s, "");
    EXPECT_EQ(vgsEntDomicilio, "Calle 1");
    EXPECT_EQ(vgsEntEmail, "a@b.c");
}

TEST_F(MDIKESTTest, LanguageSwitchRecaptionsAndReachesScreensOpenedAfterwards) {
    registra("FrmOtra");
    ASSERT_TRUE(arranca());
    // Loaded but not shown. It keeps its Spanish title through the switch, which sets it against
    // the same screen loaded again further down.
    Formularios::Carga("FrmOtra");  // loaded before the switch
    Formularios::Muestra("FrmEntid");
    principal->Entrada_Idioma(2)->trigger();
    EXPECT_EQ(vgsIdioma, "E");
    EXPECT_EQ(vgiNumIdioma, 2);
    EXPECT_EQ(ini("IDIOMA"), "E") << "written at once";
    // Both spellings of the section name are counted. A write that missed the existing section
    // because of its case would add a second one, and the sum would be 2.
    EXPECT_EQ(leeIni().count("[Parametros]") + leeIni().count("[PARAMETROS]"), 1);
    EXPECT_EQ(principal->windowTitle(), Texto(48).toUpper());
    EXPECT_EQ(boton(BarraPrincipal::Acciones)->text(), "Ekintzak");
    EXPECT_EQ(boton(BarraPrincipal::Idioma)->text(), "Hizkuntza");
    EXPECT_EQ(boton(BarraPrincipal::Fendor)->text(), "Fendor");
    // The entry for Basque changes its own name too, from "Euskera" to "Euskara".
    EXPECT_EQ(principal->Entrada_Idioma(2)->text(), "Euskara");

    PantallaPrueba* entidades = pantalla("FrmEntid");
    EXPECT_EQ(static_cast<QLabel*>(Control(entidades, "Etiqueta", 0))->text(), "ENTITATEAK");
    EXPECT_EQ(static_cast<QPushButton*>(Control(entidades, "Boton", 0))->text(), Texto(529));
    EXPECT_EQ(static_cast<QPushButton*>(Control(entidades, "Boton", 5))->text(),
              Texto(9007) + " FENDOR");
    EXPECT_EQ(entidades->columnas[1], Texto(6));
    // Some captions are cut or put in capitals after the text is fetched; this one keeps the first
    // four letters of text 8.
    EXPECT_EQ(entidades->columnas[3], Texto(8).left(4).toUpper());
    EXPECT_EQ(entidades->columnas[5], Texto(269).toUpper());
    EXPECT_EQ(entidades->Titulo->text(), "Entidades") << "only what the switch names changes";

    EXPECT_EQ(pantalla("FrmOtra")->Titulo->text(), "Entidades");
    // Showing a screen that is still loaded would bring back the old object. It is unloaded first
    // so that a new one is built in the language now in force.
    Formularios::Descarga("FrmOtra");
    Formularios::Muestra("FrmOtra");
    EXPECT_EQ(pantalla("FrmOtra")->Titulo->text(), "Entitateak") << "reloaded: new language";

    principal->Entrada_Idioma(1)->trigger();
    EXPECT_EQ(ini("IDIOMA"), "C");
    EXPECT_EQ(boton(BarraPrincipal::Salir)->text(), "Salir");
}

TEST_F(MDIKESTTest, TheLanguageButtonDropsItsRaisedLookWhenItsMenuCloses) {
    ASSERT_TRUE(arranca());
    auto* barra = principal->findChild<QToolBar*>();
    ASSERT_NE(barra, nullptr);
    auto* idioma = qobject_cast<QToolButton*>(
        barra->widgetForAction(principal->Boton(BarraPrincipal::Idioma)));
    ASSERT_NE(idioma, nullptr);
    // The pointer was over the button when it opened the menu, and left
    // meanwhile; once the menu has closed the button knows it.
    idioma->setAttribute(Qt::WA_UnderMouse, true);
    QCursor::setPos(principal->mapToGlobal(principal->rect().bottomRight()));
    // The signal is sent by hand, without opening the menu, to reach just the handler that runs on
    // closing. Events are then processed in case the button is updated later from the event loop.
    emit principal->Boton(BarraPrincipal::Idioma)->menu()->aboutToHide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(idioma->testAttribute(Qt::WA_UnderMouse));
    // Qt's own texts follow the toolbar's language (Spanish stands in for Basque).
    principal->Entrada_Idioma(2)->trigger();
    const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    principal->Entrada_Idioma(1)->trigger();
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print"), imprimir);
}

TEST_F(MDIKESTTest, LanguageSwitchOnTheActionListReloadsIt) {
    registra("FrmAccio");
    ASSERT_TRUE(arranca());
    Formularios::Muestra("FrmAccio");
    // Entry 2 is Basque, chosen here through the handler instead of the menu action.
    principal->Barra_ButtonMenuClick(2);
    PantallaPrueba* acciones = pantalla("FrmAccio");
    // One reload for one switch. The labels checked next show that the screen is also given its
    // new captions.
    EXPECT_EQ(acciones->recargas, 1);
    EXPECT_EQ(static_cast<QLabel*>(Control(acciones, "Etiqueta", 0))->text(), Texto(168));
    EXPECT_EQ(static_cast<QLabel*>(Control(acciones, "Etiqueta", 12))->text(), Texto(182));
    EXPECT_EQ(static_cast<QLabel*>(Control(acciones, "Etiqueta", 18))->text(), Texto(178));
    EXPECT_EQ(pantalla("FrmEntid")->columnas.size(), 0u) << "hidden behind: not re-captioned";
}

TEST_F(MDIKESTTest, ProgrammeToggleSwapsTheButtonsAndReloadsTheList) {
    registra("FrmAccio");
    ASSERT_TRUE(arranca());
    Formularios::Muestra("FrmAccio");
    // A plain start hides the separator and the programme buttons, so the test shows them itself.
    boton(BarraPrincipal::AntesDeLosProgramas)->setVisible(true);
    boton(BarraPrincipal::Gorvastina)->setVisible(true);
    vgsPrograma = "FD";
    // A button names the programme it leads to: pressing Gorvastina sets GV, hides that button and
    // offers Fendor in its place.
    boton(BarraPrincipal::Gorvastina)->trigger();
    EXPECT_EQ(vgsPrograma, "GV");
    EXPECT_FALSE(boton(BarraPrincipal::Gorvastina)->isVisible());
    EXPECT_TRUE(boton(BarraPrincipal::Fendor)->isVisible());
    EXPECT_EQ(pantalla("FrmAccio")->recargas, 1);
    boton(BarraPrincipal::Fendor)->trigger();
    EXPECT_EQ(vgsPrograma, "FD");
    EXPECT_TRUE(boton(BarraPrincipal::Gorvastina)->isVisible());
    EXPECT_FALSE(boton(BarraPrincipal::Fendor)->isVisible());
    EXPECT_EQ(pantalla("FrmAccio")->recargas, 2);
}

TEST_F(MDIKESTTest, GenerateOpensTheProgrammesScreenOrSaysItIsMissing) {
    registra("FrmAccio");
    ASSERT_TRUE(arranca());
    vgsEntNIF = "A1";
    Habilita_Barra(true);
    Formularios::Muestra("FrmAccio");

    // With no programme chosen there is no screen to open, and the click neither closes the list
    // nor shows a message.
    vgsPrograma = "";
    principal->Barra_ButtonClick(BarraPrincipal::Generar);
    EXPECT_TRUE(Formularios::EstaCargado("FrmAccio"));
    EXPECT_EQ(recorder.count(), 0);

    // FD leads to FrmGDLA, which is not registered here. The list stays loaded and the toolbar
    // enabled, so the user can go on after the message.
    vgsPrograma = "FD";
    principal->Barra_ButtonClick(BarraPrincipal::Generar);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_TRUE(recorder.last().text.contains("FrmGDLA"));
    EXPECT_TRUE(Formularios::EstaCargado("FrmAccio"));
    EXPECT_TRUE(boton(BarraPrincipal::Salir)->isEnabled()) << "the toolbar stays usable";

    registra("FrmGDTR");
    vgsPrograma = "GV";
    principal->Barra_ButtonClick(BarraPrincipal::Generar);
    EXPECT_FALSE(Formularios::EstaCargado("FrmAccio"));
    EXPECT_TRUE(pantalla("FrmGDTR")->isVisible());
    // The database of the programme follows the choice: GV takes the file named by BASTR.
    EXPECT_EQ(vgsBasePrograma, "TR.mdb");
    // While the generation screen is open, buttons 1 to 9 are disabled, separators included.
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(boton(i)->isEnabled()) << i;
}

TEST_F(MDIKESTTest, ActionsButtonWithoutAnActionListOpensNothing) {
    ASSERT_TRUE(arranca());
    kestro::test::ModalRecorder boxes;
    // FrmAccio is not registered here. Unlike Genera disquete, this button does not report the
    // missing screen.
    principal->Barra_ButtonClick(BarraPrincipal::Acciones);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(vgiFilaAccion, 0);
}

TEST_F(MDIKESTTest, ExitWritesTheThreeKeysBackAndKeepsTheOtherLines) {
    ASSERT_TRUE(arranca());
    registra("FrmOtra");
    Formularios::Muestra("FrmOtra");
    principal->Barra_ButtonMenuClick(2);
    // Changed only in memory, so the values found in the file afterwards come from the exit.
    vgsOrden = "03";
    // An empty group has to be written as well; if it were skipped, the old 02 would come back at
    // the next start.
    vgsGrupo = "";
    boton(BarraPrincipal::Salir)->trigger();
    EXPECT_FALSE(principal->isVisible());
    EXPECT_FALSE(Formularios::EstaCargado("FrmEntid"));
    EXPECT_FALSE(Formularios::EstaCargado("FrmOtra"));
    // The exit also releases the two shared objects created at start-up.
    EXPECT_EQ(vgoMensaje, nullptr);
    EXPECT_EQ(vgoDatos, nullptr);
    EXPECT_EQ(ini("IDIOMA"), "E");
    EXPECT_EQ(ini("ORDEN"), "03");
    EXPECT_EQ(ini("GRUPO"), "");
    const QByteArray texto = leeIni();
    EXPECT_TRUE(texto.startsWith("; configuration of the tests\n"));
    EXPECT_TRUE(texto.contains("BASDISCARLA=DBBSJLAD.mde\n"));
    // The expected text stops before the final line end, so the test does not fix how the file
    // ends.
    EXPECT_TRUE(texto.contains("[Unidades]\nA=/media/disquete"));

    principal.reset();
    // Clears the globals, so that the language and order checked next can only have been read from
    // the file.
    ModVarCom::Reinicia();
    ASSERT_TRUE(arranca());
    EXPECT_EQ(vgsIdioma, "E") << "the next start shows the language in force at exit";
    EXPECT_EQ(vgsOrden, "03");
}

TEST_F(MDIKESTTest, WithoutTheEntityListTheMainWindowStaysEmpty) {
    // Undoes the registration made by SetUp. The missing list is reported, yet start-up still
    // succeeds.
    Formularios::Quita_Registro("FrmEntid");
    ASSERT_TRUE(arranca());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_TRUE(recorder.last().text.contains("FrmEntid"));
    EXPECT_EQ(recorder.last().title, Texto(48));
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(principal->Area()->subWindowList().isEmpty());

    // The empty area shows the background picture on white.
    QCoreApplication::processEvents();
    const QImage fondo = principal->Area()->viewport()->grab().toImage();
    EXPECT_EQ(fondo.pixelColor(2, 2), QColor(Qt::white));
    // Samples one pixel in four in each direction, about a sixteenth of them. The threshold asks
    // for a picture that really covers some surface, not just a few stray points.
    int pintados = 0;
    for (int y = 0; y < fondo.height(); y += 4)
        for (int x = 0; x < fondo.width(); x += 4)
            if (fondo.pixelColor(x, y) != QColor(Qt::white)) ++pintados;
    EXPECT_GT(pintados, 200);
}

// Centred on its screen, the window keeps its corner on a screen smaller than
// itself: on 640 x 480 the toolbar and "Salir" stay within reach.
TEST(Ventanas, TheCentredWindowKeepsItsCornerOnTheScreen) {
    // For the 800 x 574 window, 1024 x 768 gives (1024 - 800) / 2 = 112 and (768 - 574) / 2 = 97.
    // On 640 the offset would be -80 and is raised to the screen's own edge, which is 1920 on the
    // second screen and not 0.
    const QSize ventana(kAnchoVentana, kAltoVentana);
    const struct {
        QRect pantalla;
        QPoint esquina;
    } casos[] = {
        {QRect(0, 0, 1024, 768), QPoint(112, 97)},
        {QRect(0, 0, 800, 600), QPoint(0, 13)},
        {QRect(0, 0, 640, 480), QPoint(0, 0)},
        {QRect(1920, 0, 640, 480), QPoint(1920, 0)},  // a second screen to the right
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla.width());
        EXPECT_EQ(Esquina_Centrada(c.pantalla, ventana), c.esquina);
    }
}

// Tests of the start-up step that brings the participants' table up to date. The helpers are
// public for the same reason as the folder: the failure cases call dg() through an UpgradeTest
// reference.
class UpgradeTest : public MDIKESTTest {
  public:
    QString dg() { return folder.basesPath() + "DG.mdb"; }
    // The type as declared in the table, read directly from SQLite and not through the program's
    // own layer. It is empty when the column does not exist, which is how the failure tests see
    // that nothing was added.
    QString tipo() {
        return TempProgramFolder::scalar(
            dg(), "SELECT type FROM pragma_table_info('TBBSPARTI') WHERE name = 'BSPAMSMA'");
    }
};

TEST_F(UpgradeTest, MissingColumnIsAddedOnceWithItsDescription) {
    // Replaces the database from SetUp, which already has the column.
    folder.createDatabase("DG.mdb", participantes(false));
    ASSERT_TRUE(arranca());
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_TRUE(tipo().startsWith("TEXT(2)")) << tipo().toStdString();
    {
        // Opened in a block of its own and closed at its end, because the second start below needs
        // the file free: a connection held open elsewhere makes start-up fail.
        auto base = kestro::data::dao::Database::OpenDatabase(dg(), false, true, QString());
        auto& campo = base->tableDef("TBBSPARTI").field("BSPAMSMA");
        EXPECT_EQ(campo.size(), 2);
        // The position is a stored property, not a count: this small table has only four other
        // columns.
        EXPECT_EQ(campo.ordinalPosition(), 24);
        EXPECT_EQ(campo.property("Description").toText(),
                  "Módulo de sensibilización medioambiental (S/N)");
        base->close();
    }
    EXPECT_EQ(TempProgramFolder::scalar(dg(), "SELECT BSPANOM FROM TBBSPARTI"), "Ana");
    EXPECT_TRUE(Formularios::EstaCargado("FrmEntid"));

    principal.reset();
    // The number of column details after the first start. The second start finds the column and
    // must add no further row.
    const QString detalles = TempProgramFolder::scalar(
        dg(), QString("SELECT COUNT(*) FROM ") + kestro::data::dao::kColumnsTable);
    ASSERT_TRUE(arranca());
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_EQ(TempProgramFolder::scalar(
                  dg(), QString("SELECT COUNT(*) FROM ") + kestro::data::dao::kColumnsTable),
              detalles);
}

TEST_F(UpgradeTest, PresentColumnIsLeftAsItIs) {
    ASSERT_TRUE(arranca());
    EXPECT_EQ(recorder.count(), 0);
    EXPECT_EQ(tipo(), "TEXT(1)");
    // Not even the table of column details is created when there is nothing to change.
    EXPECT_EQ(TempProgramFolder::scalar(
                  dg(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'MSysKestroColumns'"),
              "0");
}

TEST_F(UpgradeTest, ShippedDatabasesStartWithoutChange) {
    kestro::test::buildShippedDatabases(folder);
    QByteArray texto(kIni);
    // The shipped database has a file name of its own, so the configuration must point to it;
    // otherwise the start would use the small DG.mdb from SetUp.
    texto.replace("BASDG=DG.mdb", "BASDG=" + kestro::test::shippedFileName("BASDG").toUtf8());
    escribeIni(texto);
    ASSERT_TRUE(arranca());
    EXPECT_EQ(recorder.count(), 0);
}

TEST_F(UpgradeTest, FailureEndsTheProgramWithoutTouchingTheConfiguration) {
    struct Caso {
        const char* nombre;
        std::function<void(UpgradeTest&)> prepara;
    } casos[] = {
        {"missing database", [](UpgradeTest& t) { QFile::remove(t.dg()); }},
        {"no participant table",
         [](UpgradeTest& t) { t.folder.createDatabase("DG.mdb", {"CREATE TABLE OTRA (A INT)"}); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rebuilt for each case, since the preparation deletes the file or replaces its only
        // table.
        folder.createDatabase("DG.mdb", participantes(false));
        c.prepara(*this);
        const QByteArray antes = leeIni();
        recorder.clear();
        ASSERT_FALSE(arranca());
        ASSERT_EQ(recorder.count(), 1);
        // The standard box, with only its OK button and no icon.
        EXPECT_EQ(recorder.last().className, "QMessageBox");
        EXPECT_EQ(recorder.last().buttons.size(), 1)
            << recorder.last().buttons.join(", ").toStdString();
        EXPECT_EQ(recorder.last().icon, int(QMessageBox::NoIcon));
        // The title is the program's name and not text 48, which heads the message about a missing
        // screen.
        EXPECT_EQ(recorder.last().title, "KESTRO05");
        EXPECT_FALSE(recorder.last().text.isEmpty());
        EXPECT_FALSE(principal->isVisible());
        EXPECT_FALSE(Formularios::EstaCargado("FrmEntid"));
        // The window is destroyed before the file is compared, so that a write made on its way out
        // would be noticed too.
        principal.reset();
        EXPECT_EQ(leeIni(), antes);
    }
}

// The column, its position and its description are one change: when the
// description cannot be written, the column is not there either, and the
// user reads why.
TEST_F(UpgradeTest, AColumnWhoseDescriptionCannotBeWrittenIsNotAddedAtAll) {
    QStringList base = participantes(false);
    // The table of column details is created beforehand with a rule that accepts no description
    // except null or a single blank. The column itself can be added, so the failure comes in the
    // middle of the change.
    base << QString("CREATE TABLE ") + kestro::data::dao::kColumnsTable +
                " (TableName TEXT(64), ColumnName TEXT(64), Ordinal SMALLINT, Description "
                "LONGTEXT CHECK (Description IS NULL OR Description = ' '), PRIMARY KEY "
                "(TableName, ColumnName))";
    folder.createDatabase("DG.mdb", base);
    ASSERT_FALSE(arranca());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_TRUE(recorder.last().text.contains(QString::fromUtf8("regla de validación")))
        << recorder.last().text.toStdString();
    // The column was undone together with the rest, and no detail row is left behind.
    EXPECT_EQ(tipo(), "");
    EXPECT_EQ(TempProgramFolder::scalar(
                  dg(), QString("SELECT COUNT(*) FROM ") + kestro::data::dao::kColumnsTable),
              "0");
}

// A disk with no room for the change, in a child whose files may not grow
// past 2 KiB: the user reads that the disk is full, and nothing is changed.
TEST_F(UpgradeTest, AFullDiskIsToldAndTheColumnIsNotAdded) {
    folder.createDatabase("DG.mdb", participantes(false));
    QProcess hijo;
    QProcessEnvironment entorno;
    entorno.insert("KESTRO_BASES", folder.basesPath());
    // The child is this test program again, running a single disabled test. It learns the folder
    // from the environment because it shares no variables with the parent.
    kestro::test::arrancaHijo(hijo, "UpgradeHijo.DISABLED_ActualizaEnDiscoLleno", entorno);
    ASSERT_TRUE(hijo.waitForFinished(60000));
    // The exit code is 0 only if the child's own checks passed; its output is added to the message
    // because its failures would not be seen otherwise.
    EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardOutput().toStdString();
    EXPECT_EQ(tipo(), "");
}

// Run only as the child of the test above.
TEST(UpgradeHijo, DISABLED_ActualizaEnDiscoLleno) {
    ModVarCom::Reinicia();
    // No window is started here, so the two globals that locate the database are set by hand.
    vgsRutaBases = qEnvironmentVariable("KESTRO_BASES");
    vgsBaseDG = "DG.mdb";
    ModalRecorder recorder;
    // The limit applies to the whole process, which is why this runs in a child: set in the
    // parent, it would also hit the tests that follow.
    ASSERT_TRUE(kestro::test::limitaFicheros(2048));
    EXPECT_FALSE(Actualiza_Estructura_Base());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, QString::fromUtf8("El disco está lleno."));
}

// The databases' folder on a file system with no free inode, in a child
// that mounts one of its own: the user reads that the disk is full, not that
// a permission is missing, whether the lock file or the change's journal is
// what cannot be made; nothing is changed.
TEST_F(UpgradeTest, AFolderWithNoFreeInodeIsToldAsAFullDisk) {
    const struct {
        const char* nombre;
        // With the column there and no lock file, the lock file is what cannot be made. With the
        // lock file there and the column missing, the failure moves on to the change itself.
        bool columna;  // the column is there: nothing to change
        bool
            cerrojoDejado;  // a lock file left by a killed program, so only the change needs a file
    } casos[] = {{"nothing to change", true, false},
                 {"a column to add, the lock file there", false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        folder.createDatabase("DG.mdb", participantes(c.columna));
        QTemporaryDir montaje;
        QProcess hijo;
        QProcessEnvironment entorno;
        entorno.insert("KESTRO_MONTAJE", montaje.path());
        entorno.insert("KESTRO_DG", dg());
        // An empty value stands for no lock file; the child tests whether the variable is empty.
        entorno.insert("KESTRO_CERROJO", c.cerrojoDejado ? "1" : "");
        kestro::test::arrancaHijo(hijo, "UpgradeHijo.DISABLED_ActualizaSinInodos", entorno);
        ASSERT_TRUE(hijo.waitForFinished(60000));
        const QByteArray dicho = hijo.readAllStandardOutput();
        // Looked at before the exit code, because a child that cannot mount returns without a
        // failed check and so ends with 0. Skipping leaves the whole test, not just this case.
        if (dicho.contains("SIN_MONTAJE"))
            GTEST_SKIP() << "no file system of its own can be mounted here: "
                         << dicho.mid(dicho.indexOf("SIN_MONTAJE")).left(200).toStdString();
        EXPECT_EQ(hijo.exitCode(), 0) << dicho.toStdString();
        EXPECT_EQ(tipo(), c.columna ? "TEXT(1)" : "");
    }
}

// Run only as the child of the test above.
TEST(UpgradeHijo, DISABLED_ActualizaSinInodos) {
    // The order of the calls below matters. A mount namespace is made first and its mounts turned
    // private, so that the small file system mounted last does not spread to the rest of the
    // machine.
    const QByteArray montaje = QFile::encodeName(qEnvironmentVariable("KESTRO_MONTAJE"));
    // A mount of this process alone, gone with it.
    if (geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("kestro", montaje.constData(), "tmpfs", 0, "size=8m,nr_inodes=64") != 0) {
        // errno says something only when one of the calls failed. Without root none of them was
        // made, so that reason is given in words.
        std::printf("SIN_MONTAJE %s\n", geteuid() != 0 ? "needs root" : std::strerror(errno));
        return;
    }
    const QString bases = QFile::decodeName(montaje) + "/";
    // The database, and the lock file where wanted, must be in place before the inodes run out, as
    // no file can be created after that.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("KESTRO_DG"), bases + "DG.mdb"));
    if (!qEnvironmentVariableIsEmpty("KESTRO_CERROJO")) {
        QFile cerrojo(bases + "DG.ldb");
        ASSERT_TRUE(cerrojo.open(QIODevice::WriteOnly));
    }
    // Every inode taken.
    for (int i = 0;; ++i) {
        // The files stay empty, so it is the 64 inodes that run out and not the 8 MB. The loop
        // ends only when a file cannot be created, and any reason other than ENOSPC fails the
        // test.
        const int fd = ::open(QFile::encodeName(bases + QString::number(i)).constData(),
                              O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0) {
            ASSERT_EQ(errno, ENOSPC);
            break;
        }
        ::close(fd);
    }
    ModVarCom::Reinicia();
    vgsRutaBases = bases;
    vgsBaseDG = "DG.mdb";
    ModalRecorder recorder;
    // Refused even where there is no column to add, because using the database already needs its
    // lock file.
    EXPECT_FALSE(Actualiza_Estructura_Base());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, QString::fromUtf8("El disco está lleno."));
}

TEST_F(UpgradeTest, DatabaseHeldOpenElsewhereEndsTheProgram) {
    // Stays open until the end of the test. Closed before arranca, it would leave the file free
    // and the start would succeed.
    auto otra = std::make_shared<kestro::data::Connection>();
    otra->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dg());
    otra->open();
    const QByteArray antes = leeIni();
    ASSERT_FALSE(arranca());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().className, "QMessageBox");
    EXPECT_EQ(recorder.last().buttons.size(), 1);
    EXPECT_FALSE(Formularios::EstaCargado("FrmEntid"));
    principal.reset();
    EXPECT_EQ(leeIni(), antes);
    otra->close();
}

}  // namespace

namespace {
// The language button of a started, active main window, and where its arrow is.
class BotonIdiomaTest : public MDIKESTTest {
  protected:
    // Starts the window and waits until it is active before handing out the button. The result is
    // null if any step fails, so callers check it before use.
    QToolButton* idioma() {
        if (!arranca()) return nullptr;
        principal->activateWindow();
        if (!QTest::qWaitForWindowActive(principal.get())) return nullptr;
        auto* barra = principal->findChild<QToolBar*>();
        return barra ? qobject_cast<QToolButton*>(
                           barra->widgetForAction(principal->Boton(BarraPrincipal::Idioma)))
                     : nullptr;
    }
    // Asks the style where the arrow lies instead of assuming a width. initFrom fills in only the
    // general state of the widget, so the parts and the split-button feature are set by hand;
    // without them the style would have no arrow to place.
    static QRect flecha(QToolButton* b) {
        QStyleOptionToolButton opcion;
        opcion.initFrom(b);
        opcion.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        opcion.features = QStyleOptionToolButton::MenuButtonPopup;
        return b->style()->subControlRect(QStyle::CC_ToolButton, &opcion, QStyle::SC_ToolButtonMenu,
                                          b);
    }
};

// With a real pointer: over the language button, its menu opened and closed
// again, the pointer moved away. The button then looks as it did before the
// pointer ever reached it, however the menu went.
TEST_F(BotonIdiomaTest, TheLanguageButtonIsFlatOnceThePointerLeavesAfterItsMenu) {
    // The local variable hides the method of the same name even in its own initialiser, hence
    // this->. The same goes for flecha below.
    QToolButton* idioma = this->idioma();
    ASSERT_NE(idioma, nullptr);
    QWidget* lejos = principal->centralWidget();
    // The pointer is moved away before the reference picture is taken, so that it shows the button
    // at rest.
    QTest::mouseMove(lejos, lejos->rect().center());
    const QImage llano = idioma->grab().toImage();
    QMenu* menu = principal->Boton(BarraPrincipal::Idioma)->menu();
    // The menu closes with the pointer still on the button, or gone from it.
    for (bool sePasa : {false, true}) {
        SCOPED_TRACE(sePasa ? "left during the menu" : "left after the menu");
        QTest::mouseMove(idioma, idioma->rect().center());
        ASSERT_TRUE(idioma->underMouse());
        EXPECT_NE(idioma->grab().toImage(), llano);  // raised under the pointer
        bool abierto = false;
        // Set before the press because the open menu runs its own event loop and the press does
        // not return until it closes. The timer fires inside that loop, notes that the menu is
        // visible, and closes it with Escape.
        QTimer::singleShot(0, menu, [menu, lejos, sePasa, &abierto] {
            abierto = menu->isVisible();
            if (sePasa) QTest::mouseMove(lejos, lejos->rect().center());
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        // A press on the button's arrow opens the menu.
        const QRect flecha = this->flecha(idioma);
        QTest::mousePress(idioma, Qt::LeftButton, {}, flecha.center());
        QTest::mouseRelease(idioma, Qt::LeftButton, {}, flecha.center());
        QCoreApplication::processEvents();
        // Without this check the rest could pass although no menu had ever opened.
        EXPECT_TRUE(abierto);
        QTest::mouseMove(lejos, lejos->rect().center());
        // A second move to another point, because in the second round the pointer is already at
        // the centre and the first move may bring no event.
        QTest::mouseMove(lejos, lejos->rect().center() + QPoint(5, 5));
        EXPECT_FALSE(idioma->underMouse());
        EXPECT_EQ(idioma->grab().toImage(), llano);
    }
}
}  // namespace

namespace {
// The user switches language from the button's menu with the pointer, under
// a window system whose menu holds the pointer while it is open (as X does):
// the pointer goes from the button onto the other language and clicks it,
// the main window is entered again where the entry was, and the pointer moves
// away. Nothing of that tells the button the pointer left it; it must look,
// once the menu has closed, as a button the pointer has left, after each
// switch.
TEST_F(BotonIdiomaTest, TheLanguageButtonIsFlatAfterAChoiceFromItsMenu) {
    QToolButton* idioma = this->idioma();
    ASSERT_NE(idioma, nullptr);
    QWidget* barra = idioma->parentWidget();
    QWidget* lejos = principal->centralWidget();
    QMenu* menu = principal->Boton(BarraPrincipal::Idioma)->menu();
    // Basque first and then back to Spanish, so each round is a real change of language.
    for (int entrada : {2, 1}) {
        SCOPED_TRACE(entrada == 2 ? "to Basque" : "to Spanish");
        QTest::mouseMove(lejos, lejos->rect().center());
        QTest::mouseMove(idioma, idioma->rect().center());
        ASSERT_TRUE(idioma->underMouse());
        // Worked out anew in each round: the caption changes with the language and may move the
        // arrow.
        const QRect flecha = this->flecha(idioma);
        QTest::mouseMove(idioma, flecha.center());
        QPoint sitio;
        // Runs while the press below is still waiting for the menu, so the locals taken by
        // reference are alive. It chooses the entry, which closes the menu and lets the press
        // return.
        QTimer::singleShot(0, menu, [&, menu, entrada] {
            // Entries count from 1 and the menu's list of actions from 0.
            const QPoint local = menu->actionGeometry(menu->actions().at(entrada - 1)).center();
            sitio = menu->mapToGlobal(local);
            QCursor::setPos(sitio);
            QCoreApplication::processEvents();
            // The menu holds the pointer: the button was never told it left.
            idioma->setAttribute(Qt::WA_UnderMouse, true);
            QTest::mouseClick(menu, Qt::LeftButton, {}, local);
        });
        QTest::mousePress(idioma, Qt::LeftButton, {}, flecha.center());
        QTest::mouseRelease(idioma, Qt::LeftButton, {}, flecha.center());
        QCoreApplication::processEvents();
        // Still null if the timer did not find the menu, in which case the positions used below
        // would mean nothing.
        ASSERT_FALSE(sitio.isNull());
        EXPECT_EQ(vgsIdioma, entrada == 2 ? "E" : "C");
        // The main window entered where the entry was, then the pointer away.
        QWindow* ventana = principal->windowHandle();
        // The entry's place on the screen, turned into coordinates of the main window, because the
        // enter event is sent to that window.
        const QPointF dentro = ventana->mapFromGlobal(sitio);
        QEnterEvent entra(dentro, dentro, QPointF(sitio));
        QCoreApplication::sendEvent(ventana, &entra);
        QTest::mouseMove(lejos, lejos->rect().center());
        QTest::mouseMove(lejos, lejos->rect().center() + QPoint(5, 5));
        QCoreApplication::processEvents();
        EXPECT_FALSE(idioma->underMouse());
        // Kept before the pointer crosses the button again. The picture to compare it with is
        // taken afterwards and not before the switch, because the new language has changed the
        // caption.
        const QImage visto = idioma->grab().toImage();
        // Saves a picture of the toolbar for viewing when the variable names a folder; no check
        // depends on it.
        if (const QString png = qEnvironmentVariable("KESTRO_PANTALLAS_PNG"); !png.isEmpty())
            barra->grab().save(QStringLiteral("%1/Barra_%2.png").arg(png).arg(entrada));
        // The same button once the pointer has crossed it again and left.
        QTest::mouseMove(idioma, idioma->rect().center());
        QTest::mouseMove(lejos, lejos->rect().center());
        EXPECT_EQ(visto, idioma->grab().toImage());
    }
}
}  // namespace
