/*
 * Checks the menu of a project's expenses: what it shows on opening, what it stores on saving or
 * leaving, and what it leaves alone when a read or a write fails. A test writes the project's rows
 * first, because the screen reads them as it opens, then gets there through the project menu or
 * straight from the program-wide variables. The results are read from the screen, from the project
 * row in la and from the action index in dg. Most projects show five kinds with their totals;
 * subtype "ES" shows a business plan with its own save button.
 */
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/insertion/expenses/FrmLAGA.h"
#include "app/insertion/project/FrmMDALA.h"
#include "tests/app/insertion/IconosFixture.h"
#include "tests/app/insertion/project/ProyectoFixture.h"

using kestro::test::borraPendientes;
using kestro::test::MenuGastos;
using kestro::test::MenuProyecto;
using kestro::test::Pulsa;
using kestro::test::TempProgramFolder;

namespace {

// Green marks a kind whose flag is set and red one whose flag is not. The comparison is exact, and
// Qt::green is (0, 255, 0), so it could not stand in for the first.
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

class FrmLAGATest : public kestro::test::ProyectoTest {
  protected:
    void TearDown() override {
        Formularios::Descarga("FrmLAGA");
        ProyectoTest::TearDown();
    }

    // The justification and granted rows of project id of entity A.
    void proyecto(int id, const QString& subtipo, const QString& columnas, const QString& valores) {
        // Writes the two rows that the screen reads joined; with either one missing it finds
        // nothing. The names in columnas and the values in valores must match in number and order.
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, " +
                     columnas + ") VALUES ('A11111111', '000', " + QString::number(id) + ", '" +
                     subtipo + "', " + valores + ")",
                 "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                 "BSLA_TOTAL_F) VALUES ('A11111111', '000', '" +
                     subtipo + "', " + QString::number(id) + ", 500)"});
    }
    // Returns a reference, so it can't use ASSERT, which needs a void function. The reference is
    // good only until the form is unloaded.
    FrmLAGA& abreGastos(int id) {
        EXPECT_GT(abreProyecto(id), 0);
        Pulsa(menu()->Boton(MenuProyecto::Gastos));
        return *gastos();
    }
    // The menu shown straight from the program-wide state.
    FrmLAGA& muestraGastos() {
        // Skips the project menu, so the entity and action variables must already be set, by hand
        // or by an earlier abreGastos.
        EXPECT_TRUE(Formularios::Muestra("FrmLAGA"));
        return *gastos();
    }
    FrmLAGA* gastos() { return qobject_cast<FrmLAGA*>(Formularios::Cargado("FrmLAGA")); }
    QString la_(const QString& sql) { return TempProgramFolder::scalar(la, sql); }
    QString dg_(const QString& sql) { return TempProgramFolder::scalar(dg, sql); }
    static const char* const kFlags;
};
// Fourteen columns, so valores needs fourteen values in this order: the total, the five kind
// amounts, the five kind flags (-1 set, 0 not set) and three income figures.
const char* const FrmLAGATest::kFlags =
    "BSLA_IMPPRE, BSLA_PEIN, BSLA_PEEX, BSLA_GEAD, BSLA_MFLE, BSLA_PEDO, BSLA_OKPI, BSLA_OKPE, "
    "BSLA_OKGE, BSLA_OKGM, BSLA_OKPD, BSLA_INGENT, BSLA_INGPRO_J, BSLA_TOTAL";

TEST_F(FrmLAGATest, TheProjectMenuOpensTheKindsWithTheirTotalsAndColours) {
    // The total agrees with its kinds: 1000 + 1234.5 + 0 + 500 + 500 = 3234.5.
    proyecto(2, "AC", kFlags, "3234.5, 1000, 1234.5, 0, 500, 500, -1, -1, -1, -1, -1, 10, 20, 30");
    FrmLAGA& f = abreGastos(2);
    Espera_Iconos_Propios(f);
    EXPECT_FALSE(Formularios::EstaCargado("FrmMDALA"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.size(), QSize(788, 465));
    EXPECT_EQ(f.Etiqueta(0)->text(), "Gastos de personal gestión");
    EXPECT_EQ(f.Etiqueta(2)->text(), "Seguros de participantes en formación práctica");
    EXPECT_EQ(f.Etiqueta(9)->text(), "GASTOS");
    EXPECT_EQ(f.Etiqueta(8)->text(), "TOTAL");
    EXPECT_EQ(f.Boton(MenuGastos::MenuPrincipal)->text(), "Menu Principal");
    const char* totales[] = {"1.000", "1.234,5", "0", "500", "500"};
    // Box, button and label of a kind share the index i, in the order of the amounts in kFlags.
    // The expected texts use a dot for thousands and a comma for decimals.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.txtNumero(i)->text(), totales[i]) << i;
        EXPECT_TRUE(f.txtNumero(i)->isReadOnly());
        EXPECT_TRUE(f.Boton(i)->isEnabled());
        EXPECT_EQ(color(f.Etiqueta(i)), kVerde) << i;
        EXPECT_FALSE(f.Boton(i)->icon().isNull()) << i;
    }
    EXPECT_EQ(f.txtNumero(8)->text(), "3.234,5");
    EXPECT_TRUE(f.Frame(0)->isVisible());
    // All five flags set: the expenses flag is stored at once, with the action's.
    EXPECT_EQ(la_("SELECT BSLA_OKDG FROM TBBSILPR_J WHERE BSLA_IDPRO=2"), "-1");
    EXPECT_TRUE(vgbOKDG);
    EXPECT_EQ(dg_("SELECT OKDG FROM TBBSACCI WHERE IDACCION=2"), "-1");
    EXPECT_EQ(modal.count(), 0);

    // Menu Principal: the justified amount in the row, the total in the action index.
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET BSOFIN=1, BSIPRO=2, BSSUBV=3 WHERE "
                                 "IDACCION=2"});
    Pulsa(f.Boton(MenuGastos::MenuPrincipal));
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAGA"));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(3)), kVerde);
    // The justified amount is the total less the three income figures: 3234.5 - 10 - 20 - 30 =
    // 3174.5. The action index takes off its own three columns instead: 3234.5 - 1 - 2 - 3 =
    // 3228.5.
    EXPECT_EQ(la_("SELECT BSLA_IJUS || '|' || BSLA_IMPPRE || '|' || BSLA_PEEX || '|' || BSLA_OKDG "
                  "FROM TBBSILPR_J WHERE BSLA_IDPRO=2"),
              "3174.5|3234.5|1234.5|-1");
    EXPECT_EQ(dg_("SELECT BSGAST || '|' || BSJUS FROM TBBSACCI WHERE IDACCION=2"), "3234.5|3228.5");
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(FrmLAGATest, LeavingTheKindsKeepsTheDecimalsTheBoxesDoNotShow) {
    proyecto(2, "AC", kFlags,
             "1234.567, 1234.567, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0.005, 0.25, 1000.125");
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET BSOFIN=0, BSIPRO=0, BSSUBV=0 WHERE "
                                 "IDACCION=2"});
    FrmLAGA& f = abreGastos(2);
    // The box cuts 1234.567 to two decimals; rounding would show ,57. Storing the box's text would
    // therefore lose the third decimal.
    EXPECT_EQ(f.txtNumero(8)->text(), "1.234,56");
    Pulsa(f.Boton(MenuGastos::MenuPrincipal));
    // 1234.567 - 0.005 - 0.25 - 1000.125 = 234.187, worked out from the stored values with no
    // decimal dropped.
    EXPECT_EQ(la_("SELECT BSLA_IMPPRE || '|' || BSLA_PEIN || '|' || BSLA_INGENT || '|' || "
                  "BSLA_INGPRO_J || '|' || BSLA_TOTAL || '|' || BSLA_IJUS FROM TBBSILPR_J WHERE "
                  "BSLA_IDPRO=2"),
              "1234.567|1234.567|0.005|0.25|1000.125|234.187");
    // The action index keeps the total as read; its justified amount is in
    // cents, as the department's figures are.
    EXPECT_EQ(dg_("SELECT BSGAST || '|' || BSJUS FROM TBBSACCI WHERE IDACCION=2"),
              "1234.567|1234.57");
}

TEST_F(FrmLAGATest, AKindFlagNotSetTurnsItsLabelRedAndTheExpensesIncomplete) {
    proyecto(2, "AC", kFlags, "0, 0, 0, 0, 0, 0, -1, -1, 0, -1, -1, 0, 0, 0");
    // Starts at -1 so that the 0 checked below can only come from the opening. The amounts are all
    // 0 and four labels are still green: the colour follows the flag, not the amount.
    TempProgramFolder::exec(la, {"UPDATE TBBSILPR_J SET BSLA_OKDG=-1"});
    FrmLAGA& f = abreGastos(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(color(f.Etiqueta(i)), i == 2 ? kRojo : kVerde) << i;
    EXPECT_EQ(la_("SELECT BSLA_OKDG FROM TBBSILPR_J WHERE BSLA_IDPRO=2"), "0");
    EXPECT_FALSE(vgbOKDG);
    EXPECT_EQ(dg_("SELECT OKDG FROM TBBSACCI WHERE IDACCION=2"), "0");
}

TEST_F(FrmLAGATest, AnEntityOf87OpensItsKindsOnlyWhenItIsAnAssociation) {
    arranca();
    TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET SUBTIPO='87', OKDG=-1 WHERE NIF='A11111111' AND IDACCION=3"});
    proyecto(3, "87", kFlags, "0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, 0");
    // What opening the project from its menu would set; muestraGastos goes round that menu.
    vgsEntNIF = "A11111111";
    vgsEntDiscri = "000";
    vgsAccSubtipo = "87";
    vgiAccId = 3;
    vgiAccExpediente = 13;
    vgsBasePrograma = vgsBaseInsercion;
    struct Caso {
        const char* razon;
        bool abiertas;
        const char* okdg;
    };
    // The odd capitals check that the word is found whatever its case. The association goes first,
    // so the foundation runs with the action's flag at -1 and would show if it wrote a 0 there.
    const Caso casos[] = {{"aSoCiación Alfa", true, "-1"}, {"Fundación Beta", false, "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.razon);
        // Each pass starts from 0 in the row and false in vgbOKDG, so a set flag in the first pass
        // can't be carried over to the second.
        TempProgramFolder::exec(la, {"UPDATE TBBSILPR_J SET BSLA_OKDG=0 WHERE BSLA_IDPRO=3"});
        vgsEntRazon = c.razon;
        vgbOKDG = false;
        FrmLAGA& f = muestraGastos();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f.Boton(i)->isEnabled(), c.abiertas) << i;
            EXPECT_EQ(f.txtNumero(i)->isEnabled(), c.abiertas) << i;
        }
        EXPECT_EQ(la_("SELECT BSLA_OKDG FROM TBBSILPR_J WHERE BSLA_IDPRO=3"), c.okdg);
        EXPECT_EQ(vgbOKDG, c.abiertas);
        Formularios::Descarga("FrmLAGA");
        borraPendientes();
    }
    // The action's flags were written only for the association.
    EXPECT_EQ(dg_("SELECT OKDG FROM TBBSACCI WHERE IDACCION=3"), "-1");
}

TEST_F(FrmLAGATest, AnInvoiceKindOpensTheInvoiceScreenInItsPlace) {
    proyecto(2, "AC", kFlags, "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    const std::pair<int, const char*> clases[] = {{MenuGastos::DocenteExterno, "1"},
                                                  {MenuGastos::Seguros, "4"},
                                                  {MenuGastos::OtrosGastos, "3"}};
    // A pointer, not a reference, because each click unloads the menu and the loop has to point to
    // the new one at its end.
    FrmLAGA* f = &abreGastos(2);
    for (auto [b, tipo] : clases) {
        Pulsa(f->Boton(b));
        EXPECT_EQ(modal.count(), 0) << b;
        EXPECT_EQ(gastos(), nullptr) << b;
        EXPECT_TRUE(Formularios::EstaCargado("FrmLAGC")) << b;
        EXPECT_EQ(vgsTipoGasto, tipo);
        Formularios::Descarga("FrmLAGC");
        borraPendientes();
        f = &muestraGastos();
    }
}

TEST_F(FrmLAGATest, TheBusinessPlanTotalsItsMiddleColumnOnGrabar) {
    // Subtype "ES" is what selects the plan. The three subtracted columns are set to 0 so that
    // they don't alter the action's justified amount.
    TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET SUBTIPO='ES', BSOFIN=0, BSIPRO=0, BSSUBV=0 WHERE IDACCION=2"});
    proyecto(2, "ES",
             "BSLA_IMPPRE, BSLAIGC, BSLAIGC3, BSLAINO3, BSLAINO4, BSLA_INGENT, "
             "BSLA_INGPRO_J, BSLA_TOTAL",
             "7, 1, 2, 3, 4, 0, 0, 5000");
    FrmLAGA& f = abreGastos(2);
    EXPECT_TRUE(f.Frame(1)->isVisible());
    EXPECT_EQ(f.Etiqueta(10)->text(), "PREVISTO SOLICITUD");
    EXPECT_EQ(f.Etiqueta(13)->text(), "INVERSIONES");
    EXPECT_EQ(f.Etiqueta(14)->text(), "Gastos de constitución");
    EXPECT_EQ(f.Etiqueta(31)->text(), "Otros ingresos");
    EXPECT_EQ(f.txtNumero(9)->text(), "1");
    EXPECT_EQ(f.txtNumero(24)->text(), "2");
    EXPECT_EQ(f.txtNumero(38)->text(), "3");
    EXPECT_EQ(f.txtNumero(53)->text(), "4");
    EXPECT_FALSE(f.txtNumero(30)->isReadOnly());
    // The opening leaves the flag as it was.
    EXPECT_EQ(modal.count(), 0);

    f.txtNumero(30)->setText("1.000,25");
    f.txtNumero(10)->setText("999");  // first column: never counted
    f.Boton(MenuGastos::GrabarPlan)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Only the middle column is added: 2 + 3 + 1000.25 = 1005.25, replacing the 7 stored before.
    // The 999 is saved in its own column but not counted, and 1005.25 less the 5000 of income is
    // -3994.75. quote() writes a null as NULL; without it a single null column would make the
    // whole joined text null.
    EXPECT_EQ(la_("SELECT quote(BSLA_IMPPRE) || '|' || quote(BSLAFCA3) || '|' || quote(BSLAICO) || "
                  "'|' || quote(BSLA_IJUS) || "
                  "'|' || BSLA_OKDG FROM TBBSILPR_J WHERE BSLA_IDPRO=2"),
              "1005.25|1000.25|999.0|-3994.75|-1");
    EXPECT_EQ(f.txtNumero(58)->text(), "-3.994,75");
    EXPECT_TRUE(vgbOKDG);

    // Leaving without Grabar keeps the stored plan and sends the stored total.
    f.txtNumero(24)->setText("50");
    Pulsa(f.Boton(MenuGastos::MenuPrincipalDelPlan));
    EXPECT_EQ(la_("SELECT BSLAIGC3 FROM TBBSILPR_J WHERE BSLA_IDPRO=2"), "2.0");
    EXPECT_EQ(dg_("SELECT BSGAST FROM TBBSACCI WHERE IDACCION=2"), "1005.25");
    EXPECT_NE(menu(), nullptr);
}

TEST_F(FrmLAGATest, AProjectWhoseRowCannotBeReadStoresNothingAndSaysSo) {
    // Justification rows without their granted rows: the joined read finds nothing.
    for (const char* subtipo : {"AC", "ES"}) {
        SCOPED_TRACE(subtipo);
        TempProgramFolder::exec(la, {"DELETE FROM TBBSILPR_J"});
        // The five kind flags are set while BSLA_OKDG is 0. A project that could be read would
        // have BSLA_OKDG turned to -1 on opening, so the 0 at the end shows that nothing was
        // written.
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, "
                         "BSLA_SUBTIPO, BSLA_IMPPRE, BSLA_OKDG, BSLA_OKPI, BSLA_OKPE, BSLA_OKGE, "
                         "BSLA_OKGM, BSLA_OKPD) VALUES ('A11111111', '000', 2, '%1', 700, 0, -1, "
                         "-1, -1, -1, -1)")
                     .arg(subtipo)});
        TempProgramFolder::exec(
            dg, {QString("UPDATE TBBSACCI SET SUBTIPO='%1', BSGAST=9, BSJUS=8, OKDG=0, OKDE=0 "
                         "WHERE IDACCION=2")
                     .arg(subtipo)});
        const QString accion =
            "SELECT BSGAST || '|' || BSJUS || '|' || OKDG || '|' || OKDE FROM TBBSACCI WHERE "
            "IDACCION=2";
        const QString proyecto =
            "SELECT COUNT(*) || '|' || BSLA_IMPPRE || '|' || BSLA_OKDG FROM TBBSILPR_J";
        modal.clear();
        ASSERT_GT(abreProyecto(2), 0);
        // Taken after the project is open and before the expenses are, so the comparison at the
        // end covers only what the expense screen does.
        const QString antes = dg_(accion);
        vgbOKDG = false;
        Pulsa(menu()->Boton(MenuProyecto::Gastos));
        FrmLAGA& f = *gastos();
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, "No se han podido leer los datos del proyecto.");
        EXPECT_FALSE(vgbOKDG);
        if (QString(subtipo) == "ES") {
            // A save that cannot happen says so, and the typed plan goes nowhere.
            f.txtNumero(24)->setText("1.000");
            f.Boton(MenuGastos::GrabarPlan)->click();
            ASSERT_EQ(modal.count(), 2);
            EXPECT_EQ(modal.last().text, "No se han podido leer los datos del proyecto.");
            EXPECT_FALSE(vgbOKDG);
            f.Boton(MenuGastos::MenuPrincipalDelPlan)->click();
        } else {
            f.Boton(MenuGastos::MenuPrincipal)->click();
        }
        borraPendientes();
        // One message for the failed opening and, for "ES", one more for the failed save. Leaving
        // adds none.
        EXPECT_EQ(modal.count(), subtipo == QString("ES") ? 2 : 1);
        EXPECT_FALSE(Formularios::EstaCargado("FrmLAGA"));
        EXPECT_NE(menu(), nullptr);
        EXPECT_EQ(la_(proyecto), "1|700.0|0");
        EXPECT_EQ(dg_(accion), antes);
        EXPECT_EQ(antes, "9.0|8.0|0|0");
    }
}

TEST_F(FrmLAGATest, APlanThatIsNotStoredNeverReachesTheActionIndex) {
    TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET SUBTIPO='ES', BSGAST=7, BSOFIN=0, BSIPRO=0, BSSUBV=0, OKDG=0 "
             "WHERE IDACCION=2"});
    proyecto(2, "ES", "BSLA_IMPPRE, BSLAIGC3, BSLA_OKDG", "7, 7, 0");
    // The row is read, but its write fails.
    TempProgramFolder::exec(la, {"CREATE TRIGGER sin_grabar BEFORE UPDATE ON TBBSILPR_J BEGIN "
                                 "SELECT RAISE(ABORT, 'bloqueado'); END"});
    vgbOKDG = false;
    FrmLAGA& f = abreGastos(2);
    EXPECT_EQ(modal.count(), 0);
    f.txtNumero(24)->setText("1.000");
    f.Boton(MenuGastos::GrabarPlan)->click();
    ASSERT_GE(modal.count(), 1);
    // The wording of the error is left open; what counts is that no box reports a successful save.
    for (const auto& caja : modal.seen()) EXPECT_NE(caja.text, "Registro grabado correctamente.");
    EXPECT_FALSE(vgbOKDG);
    EXPECT_FALSE(f.Casilla("chkBSLAOKDG")->isChecked());
    Pulsa(f.Boton(MenuGastos::MenuPrincipalDelPlan));
    EXPECT_EQ(la_("SELECT BSLA_IMPPRE || '|' || BSLAIGC3 || '|' || BSLA_OKDG FROM TBBSILPR_J"),
              "7.0|7.0|0");
    // The stored total, not the 1.000 summed on the screen.
    EXPECT_EQ(dg_("SELECT BSGAST || '|' || OKDG FROM TBBSACCI WHERE IDACCION=2"), "7.0|0");
}

}  // namespace
