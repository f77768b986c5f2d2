/*
 * Opens the adviser-action screen and its complementary-training companion as a user would, then
 * checks the rows they write and the shared screen list. A test seeds rows, calls abre with the
 * codes to list, such as "0904|FC94", presses buttons and reads back widgets, tables and the
 * globals vgaPantallas and vgsOKESTR. Answers to message boxes are queued in modal before the
 * press that raises them. Ticking the complementary training on the first screen is what brings
 * the second into the walk, so most of the checks turn on that box.
 */
#include "tests/app/training/actiontypes/TiposAccionFixture.h"

using kestro::test::borraPendientes;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::TipoAccion;
using kestro::test::TiposAccionTest;

namespace {

// Just the key of action 1, so a test can tell by a row count whether the opening deleted the row
// or kept it.
const QString kFC94 =
    "INSERT INTO TBBSFC94 (FC94NIF, FC94DISC, FC94NEXP, FC94IDAC) VALUES ('B22222222', '001', "
    "31, 1)";

// aseso() and fc94() look the form up at each call, so they give null once a screen is unloaded; a
// pointer kept across "Menu Principal" would dangle.
class AsesoTest : public TiposAccionTest {
  protected:
    FrmAseso* aseso() { return pantalla<FrmAseso>("FrmAseso"); }
    FrmFC94* fc94() { return pantalla<FrmFC94>("FrmFC94"); }
    // The column goes in brackets, as its name begins with a digit.
    QString fila(const QString& columna) { return enTR1(columna, "TBBS0904", "0904"); }
    QString filasFC94() { return enTR("SELECT COUNT(*) FROM TBBSFC94"); }
    // Ticks the complementary training with its hours, dates, and saves.
    void formacionYGraba() {
        // The box is ticked before the hours are typed, because the hours field of an unticked
        // type is disabled.
        aseso()->chkDato(4)->setChecked(true);
        Teclea_Y_Deja(aseso()->txtNumero(6), "10");
        aseso()->txtLinea(15)->setText("01/03/2005");
        modal.press("Aceptar");
        pulsa(aseso(), TipoAccion::Grabar);
    }
};

TEST_F(AsesoTest, TheFirstOpeningWritesTheEntityAsAdviserAndNoType) {
    participante({"11111111"});
    vgsEntRazon = "Beta Kooperatiba";
    abre("0904");
    ASSERT_NE(aseso(), nullptr);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(fila("[0904OK]"), "0");
    EXPECT_EQ(fila("[0904NOCE]"), "Beta Kooperatiba");
    EXPECT_EQ(fila("[0904DENO]"), "Curso B");
    EXPECT_EQ(fila("[0904PARE]"), "1");
    EXPECT_EQ(fila("[0904HORE]").toDouble(), 0);
    EXPECT_FALSE(fila("[0904HORE]").isEmpty());
    EXPECT_EQ(fila("[0904FORM]"), "0");
    // Position 1: no centre to recover from an earlier screen.
    EXPECT_TRUE(aseso()->Boton(TipoAccion::Centro)->isHidden());
    for (int h : {2, 3, 4, 5, 6, 9}) EXPECT_FALSE(aseso()->txtNumero(h)->isEnabled()) << h;
    // A save with no type ticked has no hours.
    modal.press("Aceptar");
    pulsa(aseso(), TipoAccion::Grabar);
    EXPECT_EQ(modal.last().text, Texto(8106));
    EXPECT_EQ(vgsOKESTR, "I");
}

// Five typed digits are cut to four, 12345 to 1234, and the total is 10 + 1234 = 1244. Unticking
// the type empties its hours and takes them out again, leaving 10.
TEST_F(AsesoTest, TheTypesHoursMakeTheTotal) {
    abre("0904");
    ASSERT_NE(aseso(), nullptr);
    pulsa(aseso(), TipoAccion::Siguiente);
    aseso()->chkDato(0)->setChecked(true);
    aseso()->chkDato(4)->setChecked(true);
    Teclea_Y_Deja(aseso()->txtNumero(2), "10");
    Teclea_Y_Deja(aseso()->txtNumero(6), "12345");
    EXPECT_EQ(aseso()->txtNumero(6)->text(), "1.234");
    EXPECT_EQ(aseso()->txtNumero(1)->text(), "1.244");
    aseso()->chkDato(4)->setChecked(false);
    EXPECT_EQ(aseso()->txtNumero(6)->text(), "");
    EXPECT_FALSE(aseso()->txtNumero(6)->isEnabled());
    EXPECT_EQ(aseso()->txtNumero(1)->text(), "10");
}

TEST_F(AsesoTest, TheComplementaryTrainingTypeDecidesTheScreenList) {
    struct Caso {
        const char* tipoJus;
        QStringList lista;  // after opening with the type unticked
        const char* estado;
        bool siguiente;
        QStringList listaTrasGrabar;
        const char* estadoTrasGrabar;
    } casos[] = {
        {"0904|FC94", {"0904", "FC94"}, "I", false, {"0904", "FC94"}, "TF"},
        {"0904|FC94|1302", {"0904", "1302"}, "II", true, {"0904", "FC94", "1302"}, "TII"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoJus);
        // The companion row is put back for each case, so the count of 0 after the opening shows
        // that the opening deleted it.
        TempProgramFolder::exec(tr, {"DELETE FROM TBBS0904", "DELETE FROM TBBSFC94", kFC94});
        abre(c.tipoJus);
        ASSERT_NE(aseso(), nullptr);
        EXPECT_EQ(vgaPantallas, c.lista);
        // With two codes the list keeps FC94 but there is one state letter and no next screen;
        // with three codes FC94 leaves the list and two letters remain.
        EXPECT_EQ(vgsOKESTR, c.estado);
        EXPECT_EQ(aseso()->Boton(TipoAccion::PantallaSiguiente)->isHidden(), !c.siguiente);
        EXPECT_EQ(filasFC94(), "0");
        formacionYGraba();
        // The save puts FC94 back in its place, before 1302, and adds its state: "TF" or "TII".
        EXPECT_EQ(vgaPantallas, c.listaTrasGrabar);
        EXPECT_EQ(vgsOKESTR, c.estadoTrasGrabar);
        EXPECT_FALSE(aseso()->Boton(TipoAccion::PantallaSiguiente)->isHidden());
        EXPECT_EQ(fila("[0904FORM]"), "-1");
        pulsa(aseso(), TipoAccion::MenuPrincipal);
        EXPECT_EQ(aseso(), nullptr);
        Formularios::Descarga("FrmMDATR");
        borraPendientes();
    }
}

// The state shrinks to "I" as it does when editing, but the seeded row is still there.
TEST_F(AsesoTest, ConsultationAdjustsTheListButDeletesNothing) {
    TempProgramFolder::exec(tr, {kFC94});
    abre("0904|FC94", true);
    ASSERT_NE(aseso(), nullptr);
    EXPECT_EQ(vgsOKESTR, "I");
    EXPECT_EQ(filasFC94(), "1");
    EXPECT_TRUE(aseso()->Boton(TipoAccion::Grabar)->isHidden());
    EXPECT_TRUE(aseso()->BotonBuscar(0)->isHidden());
    EXPECT_TRUE(aseso()->txtLinea(0)->isReadOnly());
    EXPECT_FALSE(aseso()->chkDato(0)->isEnabled());
}

TEST_F(AsesoTest, LeavingAOneScreenListWithoutTheTypeKeepsTheScreen) {
    abre("0904");
    ASSERT_NE(aseso(), nullptr);
    aseso()->txtLinea(17)->setText("01/03/2005");
    // "Sí" gives up the typed date, and "Aceptar" closes the message that keeps the screen open.
    modal.press("Sí");
    modal.press("Aceptar");
    pulsa(aseso(), TipoAccion::MenuPrincipal);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.seen()[1].text, Texto(8048));
    ASSERT_NE(aseso(), nullptr);
    EXPECT_EQ(aseso()->txtLinea(17)->text(), "");
    // Now without changes it goes.
    pulsa(aseso(), TipoAccion::MenuPrincipal);
    EXPECT_EQ(aseso(), nullptr);
    EXPECT_NE(menu(), nullptr);
}

TEST_F(AsesoTest, TheComplementaryTrainingShowsTheAdvisedFiguresAndChecksOnlyItsDates) {
    // The type is stored as ticked (-1) with 25 hours and 3 participants, the figures the
    // companion screen must show.
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBS0904 ([0904NIF], [0904DISC], [0904NEXP], [0904IDAC], [0904FORM], "
             "[0904FORH], [0904HORE], [0904PARE], [0904NOCE]) VALUES ('B22222222', '001', 31, 1, "
             "-1, 25, 25, 3, 'Asesora SL')"});
    abre("0904|FC94");
    ASSERT_NE(aseso(), nullptr);
    EXPECT_FALSE(aseso()->Boton(TipoAccion::PantallaSiguiente)->isHidden());
    pulsa(aseso(), TipoAccion::Siguiente);
    pulsa(aseso(), TipoAccion::PantallaSiguiente);
    ASSERT_NE(fc94(), nullptr);
    EXPECT_FALSE(aseso()->isVisible());
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(enTR1("COUNT(*)", "TBBSFC94", "FC94"), "1");
    EXPECT_EQ(enTR1("FC94NOCE", "TBBSFC94", "FC94"), "");
    EXPECT_EQ(fc94()->txtNumero(0)->text(), "3");
    EXPECT_EQ(fc94()->txtNumero(2)->text(), "25");
    // Its centre comes from the advised action's when asked.
    pulsa(fc94(), TipoAccion::Centro);
    EXPECT_EQ(fc94()->txtMemo(1)->toPlainText(), "Asesora SL");
    // A start in 2003 and an end before the start are refused; a start with no end is saved. No
    // hours are typed here, so they are not asked for.
    struct Caso {
        const char* inicio;
        const char* fin;
        int texto;
    } casos[] = {
        {"31/12/2003", "", 8072}, {"02/03/2005", "01/03/2005", 8034}, {"02/03/2005", "", 8021}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.inicio << " " << c.fin);
        modal.clear();
        fc94()->txtLinea(15)->setText(c.inicio);
        fc94()->txtLinea(16)->setText(c.fin);
        modal.press("Aceptar");
        pulsa(fc94(), TipoAccion::Grabar);
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, Texto(c.texto));
    }
    EXPECT_EQ(enTR1("FC94OK", "TBBSFC94", "FC94"), "-1");
    // The first screen was never saved and stays "I"; the companion is now "T".
    EXPECT_EQ(vgsOKESTR, "IT");
    // Any value but 0 will do, so that the reset on going back can be seen.
    vgiSubId = 4;
    pulsa(fc94(), TipoAccion::PantallaAnterior);
    EXPECT_EQ(vgiSubId, 0);
    EXPECT_TRUE(aseso()->isVisible());
    EXPECT_FALSE(fc94()->isVisible());
}

}  // namespace
