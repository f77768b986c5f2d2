/*
 * Opens the FrmFcpra screen from the action's menu and checks the row it creates in TBBS0903, how
 * it totals hours and what a save does to the participants. A test inserts its rows, calls abre,
 * works the boxes and buttons, then compares the widgets, the recorded message boxes and the
 * database. The answer to a message box is queued with modal.press before the button that raises
 * it.
 */
#include "tests/app/training/actiontypes/TiposAccionFixture.h"

using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::TipoAccion;
using kestro::test::TiposAccionTest;

namespace {

class FcpraTest : public TiposAccionTest {
  protected:
    FrmFcpra* fcpra() { return pantalla<FrmFcpra>("FrmFcpra"); }
    QString fila(const QString& columna) { return enTR1(columna, "TBBS0903", "0903"); }
    // Filters by DNI alone, so a test must not give the same DNI to two rows of TBBSPARTR.
    QString participanteTR(const char* dni, const char* columna) {
        return enTR(QString("SELECT %1 FROM TBBSPARTR WHERE BSPADNI='%2'")
                        .arg(QLatin1String(columna), QLatin1String(dni)));
    }
};

// The row is read straight after opening and before any save, so opening the screen must already
// have created it. Flags are stored as -1 for true and 0 for false.
TEST_F(FcpraTest, ANewActionGetsItsPhasesAndAZeroTotalIsRefused) {
    participante({"11111111"});
    abre("0903");
    ASSERT_NE(fcpra(), nullptr);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(fila("[0903FORM]"), "-1");
    EXPECT_EQ(fila("[0903EMPL]"), "-1");
    EXPECT_EQ(fila("[0903EMPH]"), "0");
    EXPECT_EQ(fila("[0903TOHO]"), "0");
    EXPECT_EQ(fila("[0903PARE]"), "1");
    EXPECT_EQ(fila("[0903FORP]"), "1");
    EXPECT_EQ(fila("[0903OK]"), "0");
    EXPECT_FALSE(fcpra()->chkDato(3)->isEnabled());
    EXPECT_FALSE(fcpra()->txtNumero(4)->isEnabled());
    modal.press("Aceptar");
    pulsa(fcpra(), TipoAccion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8106));
}

TEST_F(FcpraTest, TheTrainingAndTotalHoursAreSummedInWholeHours) {
    abre("0903");
    ASSERT_NE(fcpra(), nullptr);
    FrmFcpra& f = *fcpra();
    pulsa(&f, TipoAccion::Siguiente);
    // 30 + 5 + 5 + 2,5 makes 42,5, which is shown as 42. The 3,5 typed later makes 43,5, shown as
    // 44.
    const std::pair<int, const char*> cursos[] = {{1, "30"}, {2, "5"}, {3, "5"}, {17, "2,5"}};
    for (const auto& [i, t] : cursos) Teclea_Y_Deja(f.txtNumero(i), t);
    EXPECT_EQ(f.txtNumero(7)->text(), "42");
    f.chkDato(0)->setChecked(true);
    Teclea_Y_Deja(f.txtNumero(4), "10");
    Teclea_Y_Deja(f.txtNumero(8), "40");
    // 42 + 10 + 40 gives 92. Unticking chkDato(0) empties box 4 and takes its 10 out of the total,
    // which leaves 82.
    EXPECT_EQ(f.txtNumero(16)->text(), "92");
    f.chkDato(0)->setChecked(false);
    EXPECT_EQ(f.txtNumero(4)->text(), "");
    EXPECT_EQ(f.txtNumero(16)->text(), "82");
    // A half goes to the even hour.
    Teclea_Y_Deja(f.txtNumero(17), "3,5");
    EXPECT_EQ(f.txtNumero(7)->text(), "44");
}

TEST_F(FcpraTest, ChangedPracticeHoursInvalidateOnlyThisActionsParticipants) {
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBS0903 ([0903NIF], [0903DISC], [0903NEXP], [0903IDAC], [0903FORM], "
             "[0903FORH], [0903EMPL], [0903EMPH], [0903TOHO], [0903PARE]) VALUES "
             "('B22222222', '001', 31, 1, -1, 0, -1, 40, 40, 0)",
             // Another action with its own practice hours.
             "INSERT INTO TBBS0903 ([0903NIF], [0903DISC], [0903NEXP], [0903IDAC], [0903EMPH]) "
             "VALUES ('B22222222', '001', 32, 2, 30)",
             "INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
             "BSPADNI, BSPANHOR, BSPAOKDP, BSPAOKIF) VALUES ('B22222222', '001', 'GV', 32, 2, 0, "
             "'66666666', 40, -1, -1)"});
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
             "BSPADNI, BSPAPSUS) VALUES ('B22222222', '001', 'GV', 32, 2, 0, '66666666', 0)"});
    // The save changes the practice hours from 40 to 50. Someone with 40 hours and no reason loses
    // validity, and one with a reason keeps both. Someone who already has 50 stays valid but loses
    // the reason, as there is no difference left to explain. NULL hours leave the person valid.
    struct Persona {
        const char* dni;
        const char* horas;
        const char* motivo;
        const char* okdp;  // after the save
        const char* motivoTras;
    } personas[] = {
        {"11111111", "40", "NULL", "0", ""},    {"22222222", "40", "''", "0", ""},
        {"33333333", "40", "'x'", "-1", "x"},   {"44444444", "50", "'x'", "-1", ""},
        {"55555555", "NULL", "NULL", "-1", ""},
    };
    for (const Persona& p : personas)
        participante({p.dni,
                      0,
                      false,
                      true,
                      true,
                      {},
                      {},
                      ", BSPANHOR, BSPAMNHP, BSPAOKDP",
                      QString(", %1, %2, -1").arg(p.horas, p.motivo)});
    // Qualified because FcpraTest::fila hides this one and would read a column of TBBS0903
    // instead. The flag starts at -1 so that its reset by the save can be seen.
    MenuAccionTest::fila("BSTROKPF=-1");
    abre("0903");
    ASSERT_NE(fcpra(), nullptr);
    EXPECT_EQ(modal.count(), 0);
    // Still valid after opening, so the changes checked below come from the save.
    EXPECT_EQ(participanteTR("11111111", "BSPAOKDP"), "-1");
    pulsa(fcpra(), TipoAccion::Siguiente);
    Teclea_Y_Deja(fcpra()->txtNumero(8), "50");
    EXPECT_EQ(fcpra()->txtNumero(16)->text(), "50");
    modal.press("Aceptar");
    pulsa(fcpra(), TipoAccion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8021));
    for (const Persona& p : personas) {
        SCOPED_TRACE(p.dni);
        EXPECT_EQ(participanteTR(p.dni, "BSPAOKDP"), p.okdp);
        EXPECT_EQ(participanteTR(p.dni, "BSPAOKIF"), p.okdp);
        EXPECT_EQ(participanteTR(p.dni, "BSPAMNHP"), p.motivoTras);
    }
    // This person's 40 hours differ from the 30 of action 2, yet the save of action 1 must leave
    // the row alone.
    EXPECT_EQ(participanteTR("66666666", "BSPAOKDP"), "-1");
    EXPECT_EQ(columna("BSTROKPF"), "0");
    EXPECT_EQ(columna("BSTRHORA").toDouble(), 50);
}

}  // namespace

namespace {

TEST_F(FcpraTest, TheWalkButtonsOnlyAskAboutChanges) {
    abre("0903|1302");
    ASSERT_NE(fcpra(), nullptr);
    EXPECT_FALSE(fcpra()->Boton(TipoAccion::PantallaSiguiente)->isHidden());
    fcpra()->txtLinea(15)->setText("01/03/2005");
    modal.press("Sí");
    pulsa(fcpra(), TipoAccion::PantallaSiguiente);
    EXPECT_EQ(modal.count(), 1);
    EXPECT_EQ(vgiPantalla, 1);
    EXPECT_TRUE(fcpra()->isVisible());
    // Answering Sí empties the changed box but does not move on: the walk stays at screen 1 and
    // FrmPract is not loaded.
    EXPECT_EQ(fcpra()->txtLinea(15)->text(), "");
    EXPECT_EQ(Formularios::Cargado("FrmPract"), nullptr);
}

}  // namespace
