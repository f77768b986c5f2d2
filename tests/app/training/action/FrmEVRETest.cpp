/*
 * Drives the evaluation and results screen through its real widgets. The tests reach it from the
 * action menu, type into its two texts, press its buttons and then compare what the message boxes,
 * the database row, the global flags and the menu's label colour say about the same save. Answers
 * to message boxes are queued with modal.press() before the click that raises them. Rows and
 * mandatory columns are prepared before abre(), so that the screen finds them when it loads.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/entities/FrmAccio.h"
#include "app/shell/Pantalla.h"
#include "app/training/action/FrmEVRE.h"
#include "app/training/action/FrmMDATR.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/training/action/MenuAccionFixture.h"

using kestro::test::borraPendientes;
using kestro::test::Evaluacion;
using kestro::test::MenuAccion;
using kestro::test::MenuAccionTest;
using kestro::test::Pulsa;

namespace {

// The menu paints a section's label green once the section is complete and red while it is not.
// The comparison is exact, so another shade fails.
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);
const QString kGrabado = QStringLiteral("Registro grabado correctamente.");
// The \r separates the two lines of the message. The tests compare the whole text with ==, so the
// separator counts as much as the words.
const QString kIncompleto = QStringLiteral("Debe indicar el dato.\r¿Desea grabar de todos modos?");

// Action 1 of entity B (file 31), opened from the action list, then its
// evaluation and results button.
class EvaluacionTest : public MenuAccionTest {
  protected:
    // Both screens are registered because the tests go from the menu to this screen and back, and
    // each is found by its name.
    void SetUp() override {
        MenuAccionTest::SetUp();
        Registra_FrmMDATR();
        Registra_FrmEVRE();
    }
    // The registry is reached through static calls, so an entry left behind would still be there
    // for the next test.
    void TearDown() override {
        MenuAccionTest::TearDown();
        for (const char* f : {"FrmMDATR", "FrmEVRE"}) Formularios::Quita_Registro(f);
    }

    // Makes one column mandatory by adding its row to OBLIGA, with -1 as the true value. The tests
    // call it before abre(). Without it a save with an empty text raises no question.
    void obligatorio(const char* campo) {
        kestro::test::TempProgramFolder::exec(
            tr, {QStringLiteral("INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES "
                                "('TBBSTRAC_J', '%1', -1)")
                     .arg(QLatin1String(campo))});
    }
    // A fatal assertion inside abreMenu() ends just that helper and not its caller, so the menu is
    // checked again here before its button is used.
    void abre() {
        abreMenu();
        if (!menu()) return;
        Pulsa(menu()->Boton(MenuAccion::Evaluacion));
        ASSERT_NE(pantalla(), nullptr);
    }
    // Gives null once the screen is unloaded, which is how the tests check that it closed. texto()
    // and pulsa() use the pointer directly, so they need the screen open.
    FrmEVRE* pantalla() { return qobject_cast<FrmEVRE*>(Formularios::Cargado("FrmEVRE")); }
    QPlainTextEdit* texto(int i) { return pantalla()->txtDato(i); }

    // A widget can hold the focus only inside the active window. The window is therefore activated
    // first, and the focus is given as if the user had arrived with Tab.
    static void enfoca(QWidget* campo) {
        QWidget* ventana = campo->window();
        ventana->activateWindow();
        QApplication::setActiveWindow(ventana);
        campo->setFocus(Qt::TabFocusReason);
    }
    // Sends real key events, so the text passes through the screen's own key handling, which
    // setPlainText() would bypass. The focus is asserted first because the later focus checks
    // start from it.
    void escribe(int i, const QString& t) {
        enfoca(texto(i));
        ASSERT_TRUE(texto(i)->hasFocus());
        QTest::keyClicks(texto(i), t);
    }
    void pulsa(int boton) { Pulsa(pantalla()->Boton(boton)); }
    // Which of the two pages stands in front (the later sibling is drawn on top).
    int delante() {
        // raise() moves a widget to the end of its parent's child list, so the larger index is the
        // page raised last. With Frame(1) at 5 and Frame(2) at 8 the result is 2.
        const QObjectList hijos = pantalla()->children();
        return hijos.indexOf(pantalla()->Frame(1)) > hijos.indexOf(pantalla()->Frame(2)) ? 1 : 2;
    }
    static QColor color(QWidget* w) { return w->palette().color(QPalette::WindowText); }
};

TEST_F(EvaluacionTest, TheMenuOpensTheScreenOnTheEvaluationPageAndThePagesChange) {
    abre();
    FrmEVRE* f = pantalla();
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->size(), QSize(788, 465));
    EXPECT_EQ(f->Frame(1)->title(), "Evaluación");
    EXPECT_EQ(f->Frame(2)->title(), "Resultados");
    EXPECT_EQ(f->Etiqueta(10)->text(), "RESULTADOS: resultados obtenidos");
    EXPECT_TRUE(f->Etiqueta(2)->font().bold());
    EXPECT_EQ(f->Boton(Evaluacion::Grabar)->text(), "Grabar");
    EXPECT_EQ(f->Boton(Evaluacion::MenuPrincipal)->text(), "Menu Principal");
    EXPECT_EQ(f->Boton(Evaluacion::Siguiente)->text(), "Siguiente >>");
    EXPECT_EQ(f->Boton(Evaluacion::Anterior)->text(), "<< Anterior");
    EXPECT_FALSE(f->Boton(Evaluacion::PantallaAnterior)->isVisible());
    EXPECT_FALSE(f->Boton(Evaluacion::PantallaSiguiente)->isVisible());
    EXPECT_FALSE(f->chkBSTROKER()->isVisible());
    EXPECT_EQ(delante(), 1);
    EXPECT_TRUE(texto(2)->toPlainText().isEmpty());

    // The focus starts in the text of page 1, so finding it in text 7 afterwards proves that the
    // page button moved it.
    enfoca(texto(2));
    pulsa(Evaluacion::Siguiente);
    EXPECT_EQ(delante(), 2);
    EXPECT_TRUE(texto(7)->hasFocus());
    pulsa(Evaluacion::Anterior);
    EXPECT_EQ(delante(), 1);
    EXPECT_TRUE(texto(2)->hasFocus());

    // Enter only breaks the line in the evaluation; in the results it also moves on.
    escribe(2, "uno");
    QTest::keyClick(texto(2), Qt::Key_Return);
    QTest::keyClicks(texto(2), "dos");
    EXPECT_EQ(texto(2)->toPlainText(), "uno\ndos");
    EXPECT_TRUE(texto(2)->hasFocus());
    pulsa(Evaluacion::Siguiente);
    QTest::keyClicks(texto(7), "tres");
    QTest::keyClick(texto(7), Qt::Key_Return);
    EXPECT_EQ(texto(7)->toPlainText(), "tres\n");
    EXPECT_FALSE(texto(7)->hasFocus());

    // The box takes a whole column's worth and no more.
    texto(2)->setPlainText(QString(FrmEVRE::kLargoTexto, 'x'));
    EXPECT_EQ(texto(2)->toPlainText().size(), FrmEVRE::kLargoTexto);
    enfoca(texto(2));
    texto(2)->moveCursor(QTextCursor::End);
    QTest::keyClicks(texto(2), "yz");
    EXPECT_EQ(texto(2)->toPlainText().size(), FrmEVRE::kLargoTexto);
    EXPECT_FALSE(texto(2)->toPlainText().contains('y'));
}

TEST_F(EvaluacionTest, SavingWithoutMandatoryTextsStoresTheRowAndMarksTheSectionComplete) {
    abre();
    escribe(2, "Bien recibida");
    pulsa(Evaluacion::Siguiente);
    escribe(7, "Cinco contratos");
    modal.press("Aceptar");
    pulsa(Evaluacion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, kGrabado);
    EXPECT_EQ(modal.last().icon, int(TI_Informacion));
    EXPECT_EQ(columna("BSTRA11E"), "Bien recibida");
    EXPECT_EQ(columna("BSTRA11R"), "Cinco contratos");
    // Flags are stored as -1 for true and 0 for false. The same result is checked in the column,
    // the hidden check box, the global and the value read by indice(), which must agree after a
    // save.
    EXPECT_EQ(columna("BSTROKER"), "-1");
    EXPECT_TRUE(pantalla()->chkBSTROKER()->isChecked());
    EXPECT_TRUE(vgbOKER);
    EXPECT_EQ(indice("OKER"), "-1");

    // Saving again without changes writes again and says so again.
    modal.clear();
    modal.press("Aceptar");
    pulsa(Evaluacion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, kGrabado);

    // Saved: back to the menu without a question, the section in green.
    modal.clear();
    pulsa(Evaluacion::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(pantalla(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(10)), kVerde);

    // Opened again, the screen shows what was stored.
    Pulsa(menu()->Boton(MenuAccion::Evaluacion));
    ASSERT_NE(pantalla(), nullptr);
    EXPECT_EQ(texto(2)->toPlainText(), "Bien recibida");
    EXPECT_EQ(texto(7)->toPlainText(), "Cinco contratos");
}

TEST_F(EvaluacionTest, EmptyMandatoryTextsAskOnceForTheFirstAndNoShowsItsPage) {
    obligatorio("BSTRA11E");
    obligatorio("BSTRA11R");
    abre();
    enfoca(texto(2));
    // Page 2 is brought forward first, so that answering No has to bring page 1 back. Both texts
    // are empty, yet one question is expected.
    pulsa(Evaluacion::Siguiente);
    modal.press("No");
    pulsa(Evaluacion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, kIncompleto);
    EXPECT_EQ(modal.last().icon, int(TI_Pregunta));
    EXPECT_EQ(delante(), 1);
    EXPECT_TRUE(texto(2)->hasFocus());
    EXPECT_FALSE(vgbOKER);
    EXPECT_EQ(indice("OKER"), "0");

    // Yes saves it as incomplete; the results text alone is still one question.
    escribe(7, "Algo");
    modal.clear();
    // Answers are used in the order they were queued: the first goes to the question, the second
    // to the message that the row was saved.
    modal.press("Sí");
    modal.press("Aceptar");
    pulsa(Evaluacion::Grabar);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.seen().front().text, kIncompleto);
    EXPECT_EQ(modal.last().text, kGrabado);
    EXPECT_EQ(columna("BSTRA11R"), "Algo");
    EXPECT_EQ(columna("BSTROKER"), "0");
    EXPECT_FALSE(pantalla()->chkBSTROKER()->isChecked());
    EXPECT_FALSE(vgbOKER);
    EXPECT_EQ(indice("OKER"), "0");
    pulsa(Evaluacion::MenuPrincipal);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(10)), kRojo);
}

TEST_F(EvaluacionTest, TheFinalReportFlagFollowsTheEvaluationParticipantsAndProjectTexts) {
    obligatorio("BSTRA11E");
    struct Caso {
        bool pf, si, completa, final;
    };
    // The five cases agree with si || (pf && completa). In the third, pf is true but the
    // evaluation is incomplete, so the result is false; in the fourth, si is enough by itself.
    const Caso casos[] = {{true, false, true, true},
                          {false, false, true, false},
                          {true, false, false, false},
                          {false, true, false, true},
                          {false, true, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pf << c.si << c.completa);
        abre();
        // Set after opening and just before saving, so that whatever the opening loads into these
        // globals does not decide the case.
        vgbOKPF = c.pf;
        vgbOKSI = c.si;
        // The cases share one row, so the text is set even when it is empty: the third case has to
        // remove the "Texto" saved by the second.
        texto(2)->setPlainText(c.completa ? "Texto" : "");
        modal.clear();
        if (!c.completa) modal.press("Sí");
        modal.press("Aceptar");
        pulsa(Evaluacion::Grabar);
        EXPECT_EQ(vgbOKER, c.completa);
        EXPECT_EQ(vgbOKIF, c.final);
        EXPECT_EQ(columna("BSTROKIF"), c.final ? "-1" : "0");
        pulsa(Evaluacion::MenuPrincipal);
        ASSERT_NE(menu(), nullptr);
        // Goes back from the menu to the list, so that the next round opens the screen by the same
        // path.
        Pulsa(menu()->Boton(MenuAccion::Volver));
    }
}

TEST_F(EvaluacionTest, AMissingRowIsAddedWithItsKeyAtTheFirstSave) {
    // Deleted before opening, so the screen loads without a row and the save has to insert one
    // instead of updating it.
    kestro::test::TempProgramFolder::exec(tr, {"DELETE FROM TBBSTRAC_J WHERE BSTRNIF='B22222222'"});
    abre();
    EXPECT_TRUE(texto(2)->toPlainText().isEmpty());
    escribe(2, "Nueva");
    modal.press("Aceptar");
    pulsa(Evaluacion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, kGrabado);
    EXPECT_EQ(escalar(tr, "SELECT COUNT(*) FROM TBBSTRAC_J WHERE BSTRNIF='B22222222'"), "1");
    EXPECT_EQ(columna("BSTRA11E"), "Nueva");
    EXPECT_EQ(columna("BSTROKER"), "-1");
}

TEST_F(EvaluacionTest, LeavingWithUnsavedTextsAsksAndYesDropsThem) {
    abre();
    escribe(2, "Sin grabar");
    // No keeps the screen and the typed text. The second attempt answers Yes, and the column is
    // still empty afterwards.
    modal.press("No");
    pulsa(Evaluacion::MenuPrincipal);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_EQ(modal.last().icon, int(TI_Pregunta));
    ASSERT_NE(pantalla(), nullptr);
    EXPECT_EQ(texto(2)->toPlainText(), "Sin grabar");

    modal.press("Sí");
    pulsa(Evaluacion::MenuPrincipal);
    EXPECT_EQ(pantalla(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(columna("BSTRA11E"), "");
    EXPECT_FALSE(vgbOKER);
    EXPECT_EQ(indice("OKER"), "0");
}

}  // namespace

namespace {

TEST_F(EvaluacionTest, WithoutTheRowReadSavingWritesNothingAndTypedTextsStillCount) {
    abreMenu();
    const QString base = vgsBasePrograma;
    // The wrong database name is in place just while the screen loads. The menu is already open,
    // and the name is restored before saving, so it is the failed read that keeps the save from
    // writing, not an unreachable database.
    vgsBasePrograma = "NOHAY.mdb";
    Pulsa(menu()->Boton(MenuAccion::Evaluacion));
    ASSERT_NE(pantalla(), nullptr);
    EXPECT_GE(modal.count(), 1);  // the data-access class's report
    vgsBasePrograma = base;
    escribe(2, "Texto");
    modal.clear();
    pulsa(Evaluacion::Grabar);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_FALSE(vgbOKER);
    EXPECT_EQ(columna("BSTRA11E"), "");
    modal.press("No");
    pulsa(Evaluacion::MenuPrincipal);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_NE(pantalla(), nullptr);
}

}  // namespace
