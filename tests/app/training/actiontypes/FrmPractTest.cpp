/*
 * Works the FrmPract screen, where a list of practices and the detail of one share a form, and
 * checks TBBS1302 and the participant tables after each step. Pagina_Frente is 0 on the list and 1
 * on the detail, while Modo is A when adding, M when modifying and B when deleting. Completeness
 * is kept per practice in [1302OK] and for the list in the global vgsOKESTR, which the tests read
 * after leaving the detail, deleting or going back to the menu.
 */
#include <QRadioButton>

#include "tests/app/training/actiontypes/TiposAccionFixture.h"

using kestro::test::ListaParticipantes;
using kestro::test::Practicas;
using kestro::test::Pulsa;
using kestro::test::TempProgramFolder;
using kestro::test::TipoAccion;
using kestro::test::TiposAccionTest;
using kestro::test::WaitRecorder;

namespace {

class PractTest : public TiposAccionTest {
  protected:
    FrmPract* pract() { return pantalla<FrmPract>("FrmPract"); }
    // Hides the two-argument pulsa of the base class. A failed ASSERT_NE returns from this helper
    // alone, so the test goes on without the press.
    void pulsa(int boton) {
        ASSERT_NE(pract(), nullptr);
        Pulsa(pract()->Boton(boton));
    }
    // A practice of an action of entity B.
    void practica(int nexp, int idac, int id, const char* nombre, bool ok = false) {
        // File 31 with action 1 is what the screen opens; other numbers make rows that it must
        // neither list nor touch.
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS1302 ([1302NIF], [1302DISC], [1302NEXP], [1302IDAC], "
                         "[1302IDPR], [1302NOPR], [1302TIPA], [1302PARE], [1302OK]) VALUES "
                         "('B22222222', '001', %1, %2, %3, '%4', 1, 0, %5)")
                     .arg(nexp)
                     .arg(idac)
                     .arg(id)
                     .arg(QLatin1String(nombre))
                     .arg(ok ? -1 : 0)});
    }
    // Looks up by practice id without the action, which works because the tests give each practice
    // in the table its own id.
    QString practicaTR(int id, const char* columna) {
        return enTR(QString("SELECT [%1] FROM TBBS1302 WHERE [1302IDPR]=%2")
                        .arg(QLatin1String(columna))
                        .arg(id));
    }
};

TEST_F(PractTest, ANewPracticeIsCompleteOnSaveAndIncompleteWithoutParticipantsOnReturn) {
    // Ids go on from the whole table's: other actions hold 1 to 5.
    for (int id = 1; id <= 5; ++id) practica(40, 7, id, "Otra");
    abre("1302");
    ASSERT_NE(pract(), nullptr);
    EXPECT_EQ(pract()->Practicas()->rowCount(), 0);
    // With an empty list there is nothing to modify or delete, and with 1302 as the sole entry of
    // the walk there is no next screen.
    EXPECT_TRUE(pract()->Boton(Practicas::Modificar)->isHidden());
    EXPECT_TRUE(pract()->Boton(Practicas::Borrar)->isHidden());
    EXPECT_TRUE(pract()->Boton(Practicas::PantallaSiguiente)->isHidden());
    pulsa(Practicas::Anadir);
    EXPECT_EQ(pract()->Pagina_Frente(), 1);
    EXPECT_EQ(pract()->Modo(), "A");
    // Participants hang from a stored practice id, so the button stays hidden until the first
    // save.
    EXPECT_TRUE(pract()->Boton(Practicas::Participantes)->isHidden());
    // Without a name or a participant type nothing is saved.
    modal.press("Aceptar");
    pulsa(Practicas::Grabar);
    EXPECT_EQ(modal.last().text, Texto(8003));
    pract()->txtDato(4)->setText("Taller Uno");
    modal.press("Aceptar");
    pulsa(Practicas::Grabar);
    EXPECT_EQ(modal.last().text, Texto(8092));
    // Both refusals left the table with the five rows of the other action.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS1302"), "5");
    pract()->optDato(2)->click();
    modal.press("Aceptar");
    pulsa(Practicas::Grabar);
    EXPECT_EQ(modal.last().text, Texto(8021));
    EXPECT_EQ(practicaTR(6, "1302NEXP"), "31");
    // A save marks the practice complete even with no participants. Volver checks again and turns
    // the flag to 0, so the value depends on when it is read.
    EXPECT_EQ(practicaTR(6, "1302OK"), "-1");
    EXPECT_EQ(practicaTR(6, "1302PARE"), "0");
    // The option index is stored plus one: optDato(2) gives 3.
    EXPECT_EQ(practicaTR(6, "1302TIPA"), "3");
    // The switch from A to M is what makes the next save update practice 6 and not insert a
    // seventh row.
    EXPECT_EQ(pract()->Modo(), "M");
    EXPECT_FALSE(pract()->Boton(Practicas::Participantes)->isHidden());
    EXPECT_EQ(pract()->Etiqueta(22)->text(), Texto(8062));
    EXPECT_EQ(pract()->Practicas()->rowCount(), 1);
    // A second save writes the same practice.
    pract()->txtDato(6)->setText("Empresa");
    modal.press("Aceptar");
    pulsa(Practicas::Grabar);
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS1302"), "6");
    EXPECT_EQ(practicaTR(6, "1302NEMP"), "Empresa");
    pulsa(Practicas::Volver);
    EXPECT_EQ(pract()->Pagina_Frente(), 0);
    EXPECT_EQ(practicaTR(6, "1302OK"), "0");
    EXPECT_EQ(vgsOKESTR, "F");
}

TEST_F(PractTest, AddingAndReturningUntouchedAsksNothingAndWritesNothing) {
    practica(31, 1, 1, "Taller");
    abre("1302");
    ASSERT_NE(pract(), nullptr);
    EXPECT_FALSE(pract()->Boton(Practicas::Modificar)->isHidden());
    pulsa(Practicas::Anadir);
    pulsa(Practicas::Volver);
    // Adding and returning untouched raises no question and leaves the one existing row.
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS1302"), "1");
    EXPECT_EQ(pract()->Pagina_Frente(), 0);
    // Changes are asked about; No keeps the detail.
    pulsa(Practicas::Modificar);
    EXPECT_EQ(pract()->txtDato(4)->text(), "Taller");
    pract()->txtDato(4)->setText("Otro");
    modal.press("No");
    pulsa(Practicas::Volver);
    EXPECT_EQ(pract()->Pagina_Frente(), 1);
    EXPECT_EQ(pract()->txtDato(4)->text(), "Otro");
}

// Practices 1 and 2 belong to the open action and practice 3 to another. Deleting practice 1 must
// take its two participants out of both databases and leave the one of practice 2.
TEST_F(PractTest, DeletingAPracticeAsksTwiceAndRemovesOnlyItsParticipants) {
    WaitRecorder espera;
    practica(31, 1, 1, "Primera", true);
    practica(31, 1, 2, "Segunda", true);
    practica(32, 2, 3, "De otra acción");
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBS0904 ([0904NIF], [0904DISC], [0904NEXP], [0904IDAC], [0904PARE]) "
             "VALUES ('B22222222', '001', 31, 1, 9)"});
    participante({"11111111", 1});
    participante({"22222222", 1});
    participante({"33333333", 2});
    abre("1302");
    ASSERT_NE(pract(), nullptr);
    EXPECT_EQ(pract()->Practicas()->rowCount(), 2);
    // Grid rows count from 1, so this is practice 1. Setting the row from code is followed by the
    // clicked signal, raised by hand as a user's click would.
    pract()->Practicas()->setCurrentRow(1);
    emit pract()->Practicas()->clicked();
    pulsa(Practicas::Borrar);
    EXPECT_EQ(pract()->Modo(), "B");
    EXPECT_EQ(pract()->Boton(Practicas::Grabar)->text(), Texto(9014));
    EXPECT_FALSE(pract()->txtDato(4)->isEnabled());
    // The first pass refuses the second question and must delete nothing, so the form stays in
    // mode B and the second pass can ask both again. Clearing the recorder each time keeps the
    // count at 2 per pass.
    for (const char* segunda : {"No", "Sí"}) {
        modal.clear();
        modal.press("Sí");
        modal.press(segunda);
        pulsa(Practicas::Grabar);
        EXPECT_EQ(modal.count(), 2);
    }
    EXPECT_EQ(modal.seen()[0].text, Texto(8017));
    EXPECT_EQ(modal.seen()[1].text, Texto(8045));
    // The recorder lives from the start of the test, so this total covers both passes.
    EXPECT_EQ(espera.totalMilliseconds(), 2000);
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS1302 WHERE [1302IDPR]=1"), "0");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS1302"), "2");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR WHERE BSPAIDSA=1"), "0");
    EXPECT_EQ(enDG("SELECT COUNT(*) FROM TBBSPARTI WHERE BSPAIDSA=1"), "0");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR WHERE BSPAIDSA=2"), "1");
    // The stored 9 is replaced by a fresh count of the action's participants, of whom one is left.
    EXPECT_EQ(enTR1("[0904PARE]", "TBBS0904", "0904"), "1");
    EXPECT_EQ(pract()->Pagina_Frente(), 0);
    EXPECT_EQ(pract()->Modo(), "");
    EXPECT_EQ(pract()->Practicas()->rowCount(), 1);
    // The remaining practice was inserted as complete, so the list now counts as complete.
    EXPECT_EQ(vgsOKESTR, "T");
    // The advised-action screen was not loaded to be told.
    EXPECT_EQ(Formularios::Cargado("FrmAseso"), nullptr);
}

TEST_F(PractTest, ThePracticesParticipantsAreEnteredFromItsDetailAndTheirCountComesBack) {
    practica(31, 1, 1, "Taller");
    participante({"11111111", 1, false, true});
    tipo(3);  // "1302": the menu works in the initial-report phase
    abre("1302");
    ASSERT_NE(pract(), nullptr);
    pulsa(Practicas::Modificar);
    EXPECT_EQ(pract()->Modo(), "M");
    // The one participant is validated, so the warning label has nothing to say.
    EXPECT_FALSE(pract()->Etiqueta(22)->isVisible());
    pulsa(Practicas::Participantes);
    ASSERT_NE(lista(), nullptr);
    // The screen is hidden and not unloaded, so its detail can come back as it was. Meanwhile the
    // globals hold the screen code and practice id the participants belong to.
    EXPECT_FALSE(pract()->isVisible());
    EXPECT_EQ(vgsPantallaOrigen, "1302");
    EXPECT_EQ(vgiSubId, 1);
    EXPECT_EQ(lista()->Participantes()->rowCount(), 1);
    Pulsa(lista()->Boton(ListaParticipantes::Volver));
    EXPECT_TRUE(pract()->isVisible());
    EXPECT_EQ(pract()->Pagina_Frente(), 1);
    EXPECT_EQ(pract()->txtNumero(2)->text(), "1");
    // The practice was inserted with 0 participants; coming back from the list stores the real
    // count.
    EXPECT_EQ(practicaTR(1, "1302PARE"), "1");
    // Leaving the detail now finds the practice complete.
    pulsa(Practicas::Volver);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(practicaTR(1, "1302OK"), "-1");
    EXPECT_EQ(vgsOKESTR, "T");
}

TEST_F(PractTest, LeavingAnEmptyListMarksTheSpecificDataIncomplete) {
    abre("1302");
    ASSERT_NE(pract(), nullptr);
    // Set to true beforehand so that the reset on leaving can be seen.
    vgbOKDA = true;
    pulsa(Practicas::MenuPrincipal);
    EXPECT_EQ(pract(), nullptr);
    EXPECT_EQ(vgsOKESTR, "F");
    EXPECT_FALSE(vgbOKDA);
    EXPECT_NE(menu(), nullptr);
}

// The walk's first screen has none before it; a later one walks back.
TEST_F(PractTest, ThePreviousButtonShowsOnlyWhereThereIsAScreenBefore) {
    abre("1302");
    ASSERT_NE(pract(), nullptr);
    // Positions in the walk count from 1.
    EXPECT_EQ(vgiPantalla, 1);
    EXPECT_TRUE(pract()->Boton(Practicas::PantallaAnterior)->isHidden());
    pulsa(Practicas::MenuPrincipal);
    ASSERT_NE(menu(), nullptr);

    abre("0901|1302");
    ASSERT_NE(pantalla("FrmCurso"), nullptr);
    // FrmCurso takes its button numbers from TipoAccion and FrmPract from Practicas, so the enum
    // must match the screen being pressed.
    Pulsa(pantalla("FrmCurso")->Boton(TipoAccion::PantallaSiguiente));
    ASSERT_NE(pract(), nullptr);
    EXPECT_EQ(vgiPantalla, 2);
    EXPECT_FALSE(pract()->Boton(Practicas::PantallaAnterior)->isHidden());
    pulsa(Practicas::PantallaAnterior);
    EXPECT_EQ(vgiPantalla, 1);
    ASSERT_NE(pantalla("FrmCurso"), nullptr);
    EXPECT_TRUE(pantalla("FrmCurso")->isVisible());
}

}  // namespace
