/*
 * Drives the dissemination screen FrmTRER through real clicks and key presses, then checks what
 * reaches the action's row (read with columna) and its index row (read with indice). Each test
 * first shapes the stored data, then opens the screen from the action menu, works through its
 * pages and finishes at a save or at the way back to the menu. The message recorder stands in for
 * the user at message boxes: an answer is queued before the click that brings the box up, and the
 * texts are read afterwards. The mandatory texts, the completeness flags and the read-only mode
 * all depend on stored data, so the setup has to come before the opening.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/shell/Pantalla.h"
#include "app/training/action/FrmMDATR.h"
#include "app/training/action/FrmTRER.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/training/action/MenuAccionFixture.h"

using kestro::test::borraPendientes;
using kestro::test::Difusion;
using kestro::test::MenuAccion;
using kestro::test::MenuAccionTest;
using kestro::test::Pulsa;

namespace {

// Menu label colours: a section saved as complete turns green, one saved as incomplete turns red.
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

// Adds the screen's registration and its text helpers to the menu fixture. pantalla() looks the
// form up again on each call, because the tests close and reopen it; a null result is how they
// tell that it has closed.
class DifusionTest : public MenuAccionTest {
  protected:
    void SetUp() override {
        MenuAccionTest::SetUp();
        // This flag is global, and opening an action with both reports sent turns it on. It is
        // cleared before and after each test so that read-only mode cannot carry over into the
        // next one.
        vpbConsultaIntermedio = false;
        Registra_FrmMDATR();
        Registra_FrmTRER();
    }
    void TearDown() override {
        MenuAccionTest::TearDown();
        vpbConsultaIntermedio = false;
        for (const char* f : {"FrmMDATR", "FrmTRER"}) Formularios::Quita_Registro(f);
    }

    // Takes a raw SQL assignment list, such as "TIPOAC=30, OKESTR='TT'", and applies it to the
    // index row of action 1. Call it before the screen opens if the screen is to see the values.
    void accion(const QString& valores) {
        kestro::test::TempProgramFolder::exec(
            dg, {"UPDATE TBBSACCI SET " + valores + " WHERE NIF='B22222222' AND IDACCION=1"});
    }
    // Marks one column of the action's row as mandatory, with -1 standing for true as in the other
    // flags. Columns without such a row can stay empty without a question.
    void obligatorio(const QString& columna) {
        kestro::test::TempProgramFolder::exec(
            tr, {"INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES ('TBBSTRAC_J', '" + columna +
                 "', -1)"});
    }
    // Opens the screen from the menu's dissemination button.
    void abre() {
        MenuAccionTest::abre(MenuAccion::Difusion);
        ASSERT_NE(pantalla(), nullptr);
    }
    FrmTRER* pantalla() { return qobject_cast<FrmTRER*>(Formularios::Cargado("FrmTRER")); }

    // The user clicks into the text and types.
    static void escribe(QPlainTextEdit* campo, const QString& texto) {
        // Qt gives a widget keyboard focus only inside the active window, so the window is
        // activated before the field asks for focus.
        QWidget* ventana = campo->window();
        ventana->activateWindow();
        QApplication::setActiveWindow(ventana);
        campo->setFocus(Qt::MouseFocusReason);
        // Typing goes after the existing text, so " nuevo" typed into "Temario" gives "Temario
        // nuevo".
        campo->moveCursor(QTextCursor::End);
        QTest::keyClicks(campo, texto);
    }
    QPlainTextEdit* t(int i) { return pantalla()->txtDato(i); }
    void pulsa(int boton) { Pulsa(pantalla()->Boton(boton)); }
};

TEST_F(DifusionTest, AMissingRowOpensEmptyAndTheFirstSaveAddsIt) {
    // With the row deleted the screen has nothing to load, and the save further down must insert
    // the row instead of updating it.
    kestro::test::TempProgramFolder::exec(tr, {"DELETE FROM TBBSTRAC_J" + kFila});
    abre();
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(pantalla()->isVisible());
    EXPECT_EQ(pantalla()->size(), QSize(788, 465));
    EXPECT_EQ(pantalla()->Pagina_Delante(), 1);
    EXPECT_EQ(pantalla()->Frame(1)->title(), "Actividades de difusión");
    EXPECT_EQ(pantalla()->Frame(3)->title(), "Documentación adjunta para la justificación");
    EXPECT_EQ(pantalla()->chkDato(3)->text(), "Otros a especificar");
    EXPECT_EQ(pantalla()->Boton(Difusion::Grabar)->text(), "Grabar");
    EXPECT_EQ(pantalla()->Boton(Difusion::MenuPrincipal)->text(), "Menu Principal");
    EXPECT_EQ(pantalla()->Boton(Difusion::SiguienteDeLaPrimera)->text(), "Siguiente >>");
    EXPECT_FALSE(pantalla()->Boton(Difusion::SiguienteDeLaSegunda)->isVisibleTo(pantalla()));
    // Text 5 is shown for this action type, while text 6 stays hidden until check box 3 is ticked.
    EXPECT_TRUE(t(5)->isVisibleTo(pantalla()));
    EXPECT_FALSE(t(6)->isVisibleTo(pantalla()));
    for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_TRUE(t(i)->toPlainText().isEmpty()) << i;

    // Enter is a line break inside the text.
    escribe(t(0), "Carteles");
    QTest::keyClick(t(0), Qt::Key_Return);
    QTest::keyClicks(t(0), "y prensa");
    EXPECT_EQ(t(0)->toPlainText(), "Carteles\ny prensa");
    EXPECT_TRUE(t(0)->hasFocus());

    pulsa(Difusion::SiguienteDeLaPrimera);
    EXPECT_EQ(pantalla()->Pagina_Delante(), 2);
    // Changing page also moves the focus to a text of the page that comes to the front: text 3 on
    // page 2, text 0 on the way back to page 1.
    EXPECT_TRUE(t(3)->hasFocus());
    escribe(t(3), "Soldadura");
    pulsa(Difusion::AnteriorDeLaSegunda);
    EXPECT_EQ(pantalla()->Pagina_Delante(), 1);
    EXPECT_TRUE(t(0)->hasFocus());

    pantalla()->chkDato(1)->click();
    pantalla()->chkDato(3)->click();
    EXPECT_TRUE(t(6)->isVisibleTo(pantalla()));
    t(6)->setPlainText("Fotos");

    // The answer is queued first because the box opens, is answered and closes while the click is
    // still being handled.
    modal.press("Aceptar");
    pulsa(Difusion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Saving leaves the screen open; going back to the menu is a separate step.
    EXPECT_NE(pantalla(), nullptr);
    // The editor's "\n" is stored as "\r\n", and a check box as -1 or 0. Text 1 was left empty,
    // yet the row counts as complete (BSTROKAD -1) because no column is mandatory in this test.
    const std::pair<const char*, const char*> guardado[] = {{"BSTRA111", "Carteles\r\ny prensa"},
                                                            {"BSTRBRDE", "Soldadura"},
                                                            {"BSTRA112", ""},
                                                            {"BSTRCHDP", "0"},
                                                            {"BSTRCHCD", "-1"},
                                                            {"BSTRCHOT", "-1"},
                                                            {"BSTROTES", "Fotos"},
                                                            {"BSTROKAD", "-1"}};
    for (const auto& [c, v] : guardado) EXPECT_EQ(columna(c), v) << c;
    EXPECT_TRUE(vgbOKAD);
    EXPECT_EQ(indice("OKDA"), "-1");

    // Unchecking "other documents" empties and hides their text.
    pantalla()->chkDato(3)->click();
    EXPECT_FALSE(t(6)->isVisibleTo(pantalla()));
    EXPECT_TRUE(t(6)->toPlainText().isEmpty());
    // Clearing resets the count and the last message, so later checks see just the boxes raised
    // from here on.
    modal.clear();
    pulsa(Difusion::Grabar);
    EXPECT_EQ(columna("BSTROTES"), "");
    EXPECT_EQ(columna("BSTRCHOT"), "0");

    modal.clear();
    pulsa(Difusion::MenuPrincipal);
    // Everything on screen was saved just before, so leaving raises no question.
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(pantalla(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(2)), kVerde);
}

TEST_F(DifusionTest, MandatoryTextsAskAndDecideTheFlags) {
    // The three columns cover three cases: BSTRA112 is a text shown on page 1, BSTRDOCE belongs to
    // a text this action type hides, and BSTROTES counts only while "Otros a especificar" is
    // ticked.
    for (const char* c : {"BSTRA112", "BSTRDOCE", "BSTROTES"}) obligatorio(c);
    // An action type with the publications screen, which the shipped table lacks.
    kestro::test::TempProgramFolder::exec(
        folder.basesPath() + kestro::test::shippedFileName("BASAUX"),
        {"INSERT INTO Tabla_TIAC_TIJUS_TR (CODACC, DESCCAS, DESCEUS, TIPOJUS) "
         "VALUES (30, 'Tipo 30', 'Mota 30', '0901|1202')"});
    accion("TIPOAC=30, OKESTR='TT'");
    // BSTRDOCE gets a value although its text will be hidden, to show later that a save does not
    // wipe it.
    fila("BSTROKPI=-1, BSTRDOCE='Guardado'");
    abre();
    // The publications screen: no documentation text, never required.
    EXPECT_FALSE(t(5)->isVisibleTo(pantalla()));
    EXPECT_FALSE(pantalla()->Etiqueta(5)->isVisibleTo(pantalla()));
    escribe(t(0), "Carteles");
    // Moves to page 2 so that the return to page 1 after the refused save can be seen.
    pulsa(Difusion::SiguienteDeLaPrimera);

    // No: the page of the empty text comes to the front, nothing is written.
    modal.press("No");
    pulsa(Difusion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(modal.last().icon, int(TI_Pregunta));
    EXPECT_EQ(pantalla()->Pagina_Delante(), 1);
    EXPECT_TRUE(t(1)->hasFocus());
    // Text 0 had already been typed, so its empty column proves that answering No stops the whole
    // save and not just the missing field.
    EXPECT_EQ(columna("BSTRA111"), "");

    // Every visible mandatory text filled: complete, and so the sections.
    escribe(t(1), "Logotipo");
    modal.clear();
    modal.press("Aceptar");
    pulsa(Difusion::Grabar);
    // A single message means the question was not asked: the hidden BSTRDOCE and the unticked
    // BSTROTES did not count as missing.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(columna("BSTROKAD"), "-1");
    EXPECT_EQ(columna("BSTRDOCE"), "Guardado");
    // This further flag follows the completeness of the sections: -1 here, and back to 0 below
    // once the dissemination data is saved as incomplete.
    EXPECT_EQ(columna("BSTROKII"), "-1");
    EXPECT_EQ(indice("OKDA"), "-1");
    EXPECT_EQ(indice("OKESTR"), "TT");
    EXPECT_EQ(vgsOKESTR, "TT");

    // "Other documents" checked and empty: page 3 on No, incomplete on Yes.
    pantalla()->chkDato(3)->click();
    modal.clear();
    modal.press("No");
    pulsa(Difusion::Grabar);
    EXPECT_EQ(pantalla()->Pagina_Delante(), 3);
    EXPECT_TRUE(t(6)->hasFocus());
    pulsa(Difusion::AnteriorDeLaTercera);
    EXPECT_EQ(pantalla()->Pagina_Delante(), 2);
    modal.clear();
    // Answers are used in the order queued: "Sí" for the question about the missing text, then
    // "Aceptar" for the confirmation, which gives the count of 2.
    modal.press("Sí");
    modal.press("Aceptar");
    pulsa(Difusion::Grabar);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(columna("BSTROKAD"), "0");
    EXPECT_EQ(columna("BSTRCHOT"), "-1");
    EXPECT_EQ(columna("BSTROKII"), "0");
    EXPECT_EQ(indice("OKDA"), "0");
    EXPECT_FALSE(vgbOKAD);
    pulsa(Difusion::MenuPrincipal);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(2)), kRojo);
}

TEST_F(DifusionTest, AScreenNotYetEnteredKeepsTheActionIncomplete) {
    // The same save as in the other tests, but with a different OKESTR. The row's own flag still
    // becomes -1 while the index flag OKDA stays 0, so the two must not be taken as equal.
    accion("OKESTR='TI'");
    abre();
    modal.press("Aceptar");
    pulsa(Difusion::Grabar);
    EXPECT_EQ(columna("BSTROKAD"), "-1");
    EXPECT_EQ(indice("OKDA"), "0");
    EXPECT_EQ(indice("OKES"), "0");
    EXPECT_EQ(columna("BSTROKII"), "0");  // no participants complete either
    EXPECT_EQ(vgsOKESTR, "TI");
}

TEST_F(DifusionTest, LeavingWithUnsavedTextsAsks) {
    fila("BSTRPROG='Temario'");
    abre();
    pulsa(Difusion::SiguienteDeLaPrimera);
    EXPECT_EQ(t(4)->toPlainText(), "Temario");
    escribe(t(4), " nuevo");
    modal.press("No");
    pulsa(Difusion::MenuPrincipal);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    ASSERT_NE(pantalla(), nullptr);
    // Answering No keeps the screen open with the typed text intact.
    EXPECT_EQ(t(4)->toPlainText(), "Temario nuevo");

    modal.press("Sí");
    pulsa(Difusion::MenuPrincipal);
    EXPECT_EQ(pantalla(), nullptr);
    EXPECT_NE(menu(), nullptr);
    // Answering "Sí" drops the edit; the stored text is the one from before the screen opened.
    EXPECT_EQ(columna("BSTRPROG"), "Temario");
}

TEST_F(DifusionTest, StoredLineEndsComeBackAsStoredAndAreNoChange) {
    // Builds the "\r\n" pair inside the SQL with char(13) and char(10), giving the form in which a
    // save stores a line break.
    fila("BSTRA111='Carteles' || char(13) || char(10) || 'y prensa', BSTRBRDE='Soldadura'");
    abre();
    EXPECT_EQ(t(0)->toPlainText(), "Carteles\ny prensa");
    pulsa(Difusion::MenuPrincipal);
    // The editor holds "\n" where the row holds "\r\n". If the two were compared as they stand, an
    // untouched screen would ask about unsaved changes.
    EXPECT_EQ(modal.count(), 0);
    ASSERT_EQ(pantalla(), nullptr);

    // The second opening saves without any edit, to check that the round trip neither doubles nor
    // loses the carriage return.
    abre();
    modal.press("Aceptar");
    pulsa(Difusion::Grabar);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(columna("BSTRA111"), "Carteles\r\ny prensa");
    EXPECT_EQ(columna("BSTRBRDE"), "Soldadura");
}

TEST_F(DifusionTest, WithoutTheRowReadSavingIsRefusedAndNoFlagChanges) {
    fila("BSTROKAD=0, BSTRA111='Carteles'");
    accion("OKDA=0, OKESTR='T'");
    // The menu is opened while the program database can still be found; the name is changed
    // afterwards, so that it is the opening of this screen that fails to read.
    abreMenu();
    const QString base = vgsBasePrograma;
    vgsBasePrograma = "NOHAY.mdb";
    Pulsa(menu()->Boton(MenuAccion::Difusion));
    ASSERT_NE(pantalla(), nullptr);
    EXPECT_GE(modal.count(), 1);  // the data-access class's report
    // The right name is back before the save, so an untouched row below shows that the screen
    // refused to write, and not that the database was still out of reach. Otherwise the empty
    // texts would replace "Carteles".
    vgsBasePrograma = base;
    modal.clear();
    pulsa(Difusion::Grabar);
    // The refusal is silent: neither a question nor a confirmation appears.
    EXPECT_EQ(modal.count(), 0);
    EXPECT_FALSE(vgbOKAD);
    EXPECT_EQ(columna("BSTROKAD"), "0");
    EXPECT_EQ(columna("BSTRA111"), "Carteles");
    EXPECT_EQ(indice("OKDA"), "0");
}

TEST_F(DifusionTest, BothReportsSentShowTheDataReadOnly) {
    accion("TIPOAC=1");
    // Both sent flags, BSTRENII and BSTRENIF, are set together with their dates; that pair is what
    // puts the screen in read-only mode.
    fila(
        "BSTRENII=-1, BSTRENIF=-1, BSTRFEII='01/03/2005', BSTRFEIF='01/07/2005', "
        "BSTRA111='Carteles', BSTRCHOT=-1, BSTROTES='Fotos'");
    abre();
    EXPECT_TRUE(vpbConsultaIntermedio);
    EXPECT_FALSE(pantalla()->Boton(Difusion::Grabar)->isVisibleTo(pantalla()));
    // The texts become read-only while the check boxes are disabled, so long texts can still be
    // focused and scrolled.
    for (int i : {0, 1, 3, 4, 5, 6}) EXPECT_TRUE(t(i)->isReadOnly()) << i;
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(pantalla()->chkDato(i)->isEnabled()) << i;
    EXPECT_EQ(t(0)->toPlainText(), "Carteles");
    EXPECT_TRUE(t(6)->isVisibleTo(pantalla()));
    QTest::keyClicks(t(0), "x");
    EXPECT_EQ(t(0)->toPlainText(), "Carteles");
    // Paging and leaving must go on working in read-only mode, and leaving asks nothing since
    // nothing could change.
    pulsa(Difusion::SiguienteDeLaPrimera);
    EXPECT_EQ(pantalla()->Pagina_Delante(), 2);
    pulsa(Difusion::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(pantalla(), nullptr);
    EXPECT_NE(menu(), nullptr);
}

}  // namespace
