/*
 * Drives screens through their life in Formularios: a factory is registered under a name, and the
 * screen is then loaded, shown in an MDI area, hidden and unloaded by that name. The tests tell a
 * reused screen from a new one by the static counters of PantallaPrueba. Unloading frees the name
 * at once but the object dies later, so borraPendientes has to run before destroyed screens are
 * counted. Other tests cover modal dialogues, the notice for a missing form and the table from
 * screen codes to form names.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/shell/Formularios.h"
#include "app/shell/ModVarCom.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/shell/EnCadaIdioma.h"
#include "tests/app/shell/StandIns.h"
#include "tests/support/Gestos.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::borraPendientes;
using kestro::test::ModalRecorder;
using kestro::test::PantallaPrueba;

namespace {

class FormulariosTest : public ::testing::Test {
  protected:
    // The registry, the area pointer, the language globals and the counters all outlive a single
    // test, so each one is set again here. The letter and the number of the language are set as a
    // pair; the tests that expect Castilian text depend on them.
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        Formularios::Pon_Area(&area);
        area.resize(800, 500);
        Formularios::Registra("FrmPrueba", [] { return new PantallaPrueba; });
        PantallaPrueba::creadas = PantallaPrueba::destruidas = PantallaPrueba::descargas = 0;
    }
    // GoogleTest calls this before the fixture's members are destroyed, so Formularios lets go of
    // the area while it still exists. Pending deletions are run first, which keeps a screen
    // unloaded by one test from being counted as destroyed in the next.
    void TearDown() override {
        Formularios::Quita_Registro("FrmPrueba");
        Formularios::Quita_Registro("FrmDialogo");
        borraPendientes();
        Formularios::Pon_Area(nullptr);
        ModVarCom::Reinicia();
    }
    QMdiArea area;
};

// Names that differ in case reach the same object, so the counter stays at 1, while objectName
// keeps the spelling used at registration. An unregistered name yields nullptr from Carga and
// false from Muestra.
TEST_F(FormulariosTest, LoadsOnFirstUseByNameWithoutRegardToCase) {
    EXPECT_FALSE(Formularios::EstaCargado("FrmPrueba"));
    QWidget* primero = Formularios::Carga("FRMPRUEBA");
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(Formularios::Carga("frmprueba"), primero);
    EXPECT_EQ(PantallaPrueba::creadas, 1);
    EXPECT_EQ(primero->objectName(), "FrmPrueba");
    EXPECT_EQ(Formularios::Nombre(primero), "FrmPrueba");
    EXPECT_FALSE(primero->isVisible()) << "a loaded screen is not shown until asked";
    EXPECT_EQ(Formularios::Carga("FrmOtro"), nullptr);
    EXPECT_FALSE(Formularios::Muestra("FrmOtro"));
}

TEST_F(FormulariosTest, ScreenIsAFramelessFixedSubWindowAtTheTopLeft) {
    // A widget counts as visible only when its ancestors are shown too, so without this the
    // isVisible check below would fail.
    area.show();
    ASSERT_TRUE(Formularios::Muestra("FrmPrueba"));
    auto* pantalla = Formularios::Cargado("FrmPrueba");
    auto* ventana = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget());
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->windowFlags().testFlag(Qt::FramelessWindowHint));
    // With no frame to take up room, the sub-window and the screen inside it have the same size,
    // 788 by 465, which fits in the 800 by 500 area.
    EXPECT_EQ(ventana->geometry(), QRect(0, 0, 788, 465));
    EXPECT_EQ(pantalla->size(), QSize(788, 465));
    EXPECT_TRUE(pantalla->isVisible());
    EXPECT_EQ(Formularios::Activo(), pantalla);
}

// The edited title is the marker: it survives hiding because the object is kept, and goes back to
// "Entidades" after unloading because the factory builds a second screen.
TEST_F(FormulariosTest, HiddenScreenComesBackWithItsStateAndUnloadMakesANewOne) {
    area.show();
    Formularios::Muestra("FrmPrueba");
    auto* pantalla = static_cast<PantallaPrueba*>(Formularios::Cargado("FrmPrueba"));
    pantalla->Titulo->setText("cambiado");
    Formularios::Oculta("FrmPrueba");
    EXPECT_FALSE(pantalla->isVisible());
    EXPECT_EQ(Formularios::Activo(), nullptr);
    Formularios::Muestra("FrmPrueba");
    EXPECT_EQ(Formularios::Cargado("FrmPrueba"), pantalla);
    EXPECT_EQ(pantalla->Titulo->text(), "cambiado");

    Formularios::Descarga("FrmPrueba");
    EXPECT_FALSE(Formularios::EstaCargado("FrmPrueba"));
    // The unload is counted immediately, while the destructor runs only once the pending deletions
    // are processed.
    EXPECT_EQ(PantallaPrueba::descargas, 1);
    borraPendientes();
    EXPECT_EQ(PantallaPrueba::destruidas, 1);
    Formularios::Muestra("FrmPrueba");
    EXPECT_EQ(PantallaPrueba::creadas, 2);
    EXPECT_EQ(static_cast<PantallaPrueba*>(Formularios::Cargado("FrmPrueba"))->Titulo->text(),
              "Entidades");
    Formularios::Descarga("FrmPrueba");
    Formularios::Descarga("FrmPrueba");  // not loaded: left alone
    EXPECT_EQ(PantallaPrueba::descargas, 2);
}

// The clicked button belongs to the screen being unloaded, so destroying that screen on the spot
// would delete the sender in the middle of its own signal. Deletion therefore has to wait, yet the
// name must be free at once, or the Muestra that follows would find the old screen instead of
// creating the second.
TEST_F(FormulariosTest, ScreenUnloadsItselfFromItsOwnHandler) {
    area.show();
    Formularios::Muestra("FrmPrueba");
    auto* pantalla = static_cast<PantallaPrueba*>(Formularios::Cargado("FrmPrueba"));
    auto* boton = static_cast<QPushButton*>(Control(pantalla, "Boton", 0));
    ASSERT_NE(boton, nullptr);
    QObject::connect(boton, &QPushButton::clicked, pantalla, [pantalla] {
        Formularios::Descarga(pantalla);
        Formularios::Muestra("FrmPrueba");  // the next screen, loaded anew
    });
    boton->click();
    borraPendientes();
    EXPECT_EQ(PantallaPrueba::creadas, 2);
    EXPECT_EQ(PantallaPrueba::destruidas, 1);
    EXPECT_TRUE(Formularios::Cargado("FrmPrueba")->isVisible());
}

// Llama answers false both for a screen that is not loaded, which it does not load by itself, and
// for a routine the screen lacks. The counter proves that the one successful call ran exactly
// once.
TEST_F(FormulariosTest, CallsAPublicRoutineByName) {
    EXPECT_FALSE(Formularios::Llama("FrmPrueba", "pg_Cargar_Formulario")) << "not loaded";
    auto* pantalla = static_cast<PantallaPrueba*>(Formularios::Carga("FrmPrueba"));
    EXPECT_TRUE(Formularios::Llama("FrmPrueba", "pg_Cargar_Formulario"));
    EXPECT_FALSE(Formularios::Llama("FrmPrueba", "pm_No_Existe"));
    EXPECT_EQ(pantalla->recargas, 1);
}

TEST_F(FormulariosTest, DialogRunsModallyThroughTheSeam) {
    Formularios::Registra("FrmDialogo", [] {
        auto* d = new QDialog;
        d->setWindowTitle("Dialogo");
        return d;
    });
    ModalRecorder recorder;
    // The scripted answer stands in for the user, so the modal loop does not block the test.
    recorder.answer([](QDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(Formularios::Muestra_Modal("FrmDialogo"), QDialog::Accepted);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().title, "Dialogo");
    // An unregistered name gives -1, which cannot be confused with Rejected (0) or Accepted (1).
    EXPECT_EQ(Formularios::Muestra_Modal("FrmNinguno"), -1);
}

TEST_F(FormulariosTest, MissingFormIsReportedInTheCurrentLanguage) {
    ModalRecorder recorder;
    EXPECT_FALSE(Formularios::Muestra_O_Avisa("FrmEntid"));
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_TRUE(recorder.last().text.contains("FrmEntid"));
    EXPECT_TRUE(recorder.last().text.contains("no está"));
    EXPECT_EQ(recorder.last().icon, TI_Exclamacion);
}

// Opening and closing are looked up separately because some codes have just one side: SISIN only
// opens and DALA only closes. An empty name means there is no form for that use. Codes are case
// sensitive, so "DE" maps and "de" does not, and the form names are compared exactly, including
// the lower-case f of frmTRFA and frmTRCO.
TEST_F(FormulariosTest, ScreenCodesMapOntoFormNames) {
    using Formularios::Uso;
    struct Caso {
        const char* codigo;
        const char* abre;
        const char* cierra;
    } casos[] = {
        {"0901", "FrmCurso", "FrmCurso"},
        {"0903", "FrmFcpra", "FrmFcpra"},
        {"0904", "FrmAseso", "FrmAseso"},
        {"FC94", "FrmFC94", "FrmFC94"},
        {"1302", "FrmPract", "FrmPract"},
        {"1201", "FrmSemin", "FrmSemin"},
        {"1202", "FrmPubli", "FrmPubli"},
        {"1301", "FrmMaque", "FrmMaque"},
        {"DE", "FrmPARDE", "FrmPARDE"},
        {"DA", "FrmPARDA", "FrmPARDA"},
        {"DP", "FrmPARDP", "FrmPARDP"},
        {"SL", "FrmPARSL", "FrmPARSL"},
        {"92CU", "Frm92CU", "Frm92CU"},
        {"92PR", "Frm92PR", "Frm92PR"},
        {"TRFA", "frmTRFA", "frmTRFA"},
        {"TRCO", "frmTRCO", "frmTRCO"},
        {"TRIN", "FrmTRIN", "FrmTRIN"},
        {"SISIN", "FrmSisIn", ""},
        {"DALA", "", "FrmDALA"},
        {"de", "", ""},
        {"92CP", "", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(Formularios::De_Codigo(c.codigo, Uso::Abrir), c.abre);
        EXPECT_EQ(Formularios::De_Codigo(c.codigo, Uso::Cerrar), c.cierra);
    }
}

// The whole notice, in each language as the language menu sets it.
TEST_F(FormulariosTest, MissingFormIsToldWordForWordInEitherLanguage) {
    kestro::test::En_Cada_Idioma("La pantalla FrmEntid no está en esta versión del programa.",
                                 "FrmEntid pantaila ez dago programaren bertsio honetan.",
                                 [] { Formularios::Aviso_No_Disponible("FrmEntid"); });
}

}  // namespace
