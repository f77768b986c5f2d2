/*
 * Checks the arithmetic that links a project's amounts, then drives the income form FrmLAIN and
 * the summary form FrmLARS through the project menu as a user would. Each form test seeds rows,
 * opens a form from the menu, acts on its boxes and buttons, and compares box texts, dialogs and
 * stored values. Two databases are involved: la holds the project's justification, granted and
 * income-line rows, and dg holds the action index that receives the amounts when FrmLAIN is left.
 * Rows must be seeded before a form opens, and dialog answers queued before the click that raises
 * the dialog. The amounts obey D = A - (B + C) and J = D - E throughout.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/entities/FrmAccio.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/insertion/project/FrmLAIN.h"
#include "app/insertion/project/FrmLARS.h"
#include "app/insertion/project/FrmMDALA.h"
#include "app/insertion/project/ImportesProyecto.h"
#include "app/shell/ModFunci/Barra.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/insertion/project/ProyectoFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::IngresosProyecto;
using kestro::test::MenuProyecto;
using kestro::test::Pulsa;
using kestro::test::ResumenProyecto;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;
using kestro::ui::ListGrid;

namespace {

// Label colours are compared exactly with these: green for income saved complete or a grant
// justified, red for income saved with an amount left empty or an amount still pending.
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

// Drives the calculation on plain texts, without a form. Amounts use a decimal comma and optional
// grouping dots, and an empty text counts as 0.
TEST(ImportesProyecto, TheRuleLinksTheAmounts) {
    struct Caso {
        const char* a;
        const char* b;
        const char* c;
        const char* e;
        const char* d;
        const char* j;
    };
    // Second row traced: D = 10000 - (2500,5 + 1000) = 6499,5 and J = 6499,5 - 5000 = 1499,5.
    // Negative results are kept, as in the fifth row, where B + C exceeds A by 100.
    const Caso casos[] = {
        {"", "", "", "", "0", "0"},
        {"10.000", "2.500,5", "1.000", "5.000", "6499,5", "1499,5"},
        {"0", "0", "0", "5.000", "0", "-5000"},
        {"1.234,5", "0", "0", "0", "1234,5", "1234,5"},
        {"1000", "800", "300", "100", "-100", "-200"},
        // The arithmetic's binary noise never reaches the texts.
        {"999,94", "", "", "1.000", "999,94", "-0,06"},
        {"1.000,01", "0,07", "999,94", "1.000", "0", "-1000"},
        {"0,3", "0,1", "0,2", "", "0", "0"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.a);
        // The array order is A, B, C, D, E, J and the total of the income lines, so D and J start
        // empty and E sits between them, unlike the order of the fields in Caso.
        Importes_Proyecto f{k.a, k.b, k.c, "", k.e, "", ""};
        // D is worked out before J, the order in which the amounts build on each other. With the
        // last argument false the results carry no grouping dots: 6499,5 rather than 6.499,5.
        pm_Recalcula_Importes(f, 3, false);
        pm_Recalcula_Importes(f, 5, false);
        EXPECT_EQ(f[3], k.d);
        EXPECT_EQ(f[5], k.j);
    }
    Importes_Proyecto f{"1", "2", "3", "4", "5", "6", "1.234,567"};
    const Importes_Proyecto antes = f;
    // A, C, E and the lines' total are inputs, and 7 lies past the seven texts filled here. Asking
    // to recalculate one of them must leave the whole array as it was, even with grouping switched
    // on.
    for (int i : {0, 2, 4, 6, 7}) {
        pm_Recalcula_Importes(f, i, true);
        EXPECT_EQ(f, antes) << i;
    }
    // B takes the lines' total from position 6. The text is cut to two decimals, not rounded:
    // 1.234,567 gives 1.234,56, where rounding would give 1.234,57.
    pm_Recalcula_Importes(f, 1, true);
    EXPECT_EQ(f[1], "1.234,56");
    // Grouping dots do not change the value read, and text that is no number reads as 0 instead of
    // failing.
    EXPECT_EQ(Lee_Importe("1.234,5"), Lee_Importe("1234,5"));
    EXPECT_EQ(Lee_Importe("texto"), 0);
}

class FrmLAINTest : public kestro::test::ProyectoTest {
  protected:
    // Unloading by name here also covers a test that stopped at a failed assertion with its form
    // still open. The forms go before the base fixture takes down its own state.
    void TearDown() override {
        Formularios::Descarga("FrmLAIN");
        Formularios::Descarga("FrmLARS");
        ProyectoTest::TearDown();
    }

    // Project 1 of entity A with its justification and granted rows.
    void proyecto(const QString& a, const QString& b, const QString& c, const QString& e,
                  const QString& ijus = "NULL") {
        // The arguments are pasted into the SQL as they stand, so amounts need a decimal point and
        // the word NULL stores a null. The first four go to A, B, C and E; E lives in the granted
        // table, apart from the others. The stored justified amount is free to disagree with the
        // rest, which lets tests tell a computed J from a stored one.
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, "
                 "BSLA_IMPPRE, BSLA_INGENT, BSLA_INGPRO_J, BSLA_IJUS) VALUES ('A11111111', "
                 "'000', 1, 'IL', " +
                     a + ", " + b + ", " + c + ", " + ijus + ")",
                 "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                 "BSLA_TOTAL_F) VALUES ('A11111111', '000', 'IL', 1, " +
                     e + ")"});
    }
    // A fatal assertion needs a function returning void, so this check is kept out of
    // abreIngresos, which returns a reference.
    void abreMenu() { ASSERT_GT(abreProyecto(1), 0); }
    // The reference serves only while this opening of the form lasts. After leaving and reopening,
    // ask ingresos() again, as the test of the index row does.
    FrmLAIN& abreIngresos() {
        abreMenu();
        Pulsa(menu()->Boton(MenuProyecto::Ingresos));
        return *ingresos();
    }
    FrmLAIN* ingresos() { return qobject_cast<FrmLAIN*>(Formularios::Cargado("FrmLAIN")); }
    FrmLARS* resumen() { return qobject_cast<FrmLARS*>(Formularios::Cargado("FrmLARS")); }

    // Values come back as text and are compared as text, so a whole amount in these columns reads
    // 0.0 or 10000.0 and a fraction has a point, whatever the boxes on screen show.
    QString la_(const QString& sql) { return TempProgramFolder::scalar(la, sql); }
    QString dg_(const QString& sql) { return TempProgramFolder::scalar(dg, sql); }
    static const QString kFila;
};
// Starts with a space so that it can be appended straight to a SELECT and its column list.
const QString FrmLAINTest::kFila = " FROM TBBSILPR_J WHERE BSLA_NIF='A11111111' AND BSLA_IDPRO=1";

// The stored justified amount is -5000, yet J must show 1.499,5, that is 10000 - 3500,5 - 5000:
// the form computes it instead of trusting the row.
TEST_F(FrmLAINTest, TheIncomeButtonShowsTheProjectsAmounts) {
    proyecto("10000", "2500.5", "1000", "5000", "-5000");
    FrmLAIN& f = abreIngresos();
    // Opening the income form unloads the menu; leaving it brings the menu back, so tests fetch
    // menu() again afterwards.
    EXPECT_FALSE(Formularios::EstaCargado("FrmMDALA"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.size(), QSize(788, 465));
    EXPECT_EQ(f.Etiqueta(1)->text(), "OTRAS FINANCIACIONES");
    EXPECT_EQ(f.Etiqueta(2)->text(), "INGRESOS PROPIOS");
    EXPECT_EQ(f.Etiqueta(8)->text(), "(C)");
    EXPECT_EQ(f.Boton(IngresosProyecto::Grabar)->text(), "Grabar");
    EXPECT_EQ(f.Boton(IngresosProyecto::MenuPrincipal)->text(), "Menu Principal");
    EXPECT_EQ(f.Boton(IngresosProyecto::RecuperaSolicitud)->text(), "S");
    EXPECT_EQ(f.txtNumero(1)->text(), "2.500,5");
    EXPECT_EQ(f.txtNumero(2)->text(), "1.000");
    // B is made from the income lines and cannot be typed; C is the amount the user enters.
    EXPECT_TRUE(f.txtNumero(1)->isReadOnly());
    EXPECT_FALSE(f.txtNumero(2)->isReadOnly());
    EXPECT_EQ(f.txtNumero(3)->text(), "6.499,5");
    EXPECT_EQ(f.txtNumero(5)->text(), "1.499,5");
    // There are no lines, so their total is 0 while B still shows the stored 2.500,5. Merely
    // opening the form does not replace B with the total.
    EXPECT_EQ(f.txtNumero(6)->text(), "0");
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(FrmLAINTest, AFreshProjectIsLeftWithoutAQuestion) {
    // As the load leaves it: A, B and C 0 and the justified amount -E.
    proyecto("0", "0", "0", "5000", "-5000");
    FrmLAIN& f = abreIngresos();
    EXPECT_EQ(f.txtNumero(5)->text(), "-5.000");
    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    EXPECT_EQ(modal.count(), 0);
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAIN"));
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    // Leaving copies the amounts to the action index even when nothing was typed or saved.
    EXPECT_EQ(dg_("SELECT BSGAST || ' ' || BSOFIN || ' ' || BSIPRO || ' ' || BSJUS FROM TBBSACCI "
                  "WHERE NIF='A11111111' AND IDACCION=1"),
              "0.0 0.0 0.0 -5000.0");
}

TEST_F(FrmLAINTest, OwnIncomeTypedAndSavedSetsTheFlagAndTheMenuColour) {
    proyecto("10000", "0", "0", "5000", "-5000");
    // Cleared first, so that the -1 expected further down can only come from the save.
    TempProgramFolder::exec(dg,
                            {"UPDATE TBBSACCI SET OKDI=0 WHERE NIF='A11111111' AND IDACCION=1"});
    FrmLAIN& f = abreIngresos();
    // Leaving the box groups the text and recalculates: D = 10000 - 1234,5 = 8765,5 and J = 8765,5
    // - 5000 = 3765,5.
    Teclea_Y_Deja(f.txtNumero(2), "1234,5");
    EXPECT_EQ(f.txtNumero(2)->text(), "1.234,5");
    EXPECT_EQ(f.txtNumero(3)->text(), "8.765,5");
    EXPECT_EQ(f.txtNumero(5)->text(), "3.765,5");
    // A second comma and a tenth character are refused.
    Teclea_Y_Deja(f.txtNumero(2), "12,3,4");
    EXPECT_EQ(f.txtNumero(2)->text(), "12,34");
    // The limit of nine counts the characters typed, not the dots added on leaving: the final 0 is
    // refused and 123456789 becomes 123.456.789.
    Teclea_Y_Deja(f.txtNumero(2), "1234567890");
    EXPECT_EQ(f.txtNumero(2)->text(), "123.456.789");
    Teclea_Y_Deja(f.txtNumero(2), "1234,5");

    f.Boton(IngresosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // A complete save ticks the box, sets the global flag and writes -1, the stored form of true,
    // in both databases. The menu label takes its green from this state.
    EXPECT_TRUE(f.chkBSLAOKIN()->isChecked());
    EXPECT_TRUE(vgbOKDI);
    EXPECT_EQ(la_("SELECT BSLA_INGPRO_J" + kFila), "1234.5");
    EXPECT_EQ(la_("SELECT BSLA_IJUS" + kFila), "3765.5");
    EXPECT_EQ(la_("SELECT BSLA_OKIN" + kFila), "-1");
    EXPECT_EQ(dg_("SELECT OKDI FROM TBBSACCI WHERE NIF='A11111111' AND IDACCION=1"), "-1");

    // Saved: leaving asks nothing; the action index takes the amounts.
    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    EXPECT_EQ(modal.count(), 1);
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAIN"));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(4)), kVerde);
    EXPECT_EQ(dg_("SELECT BSGAST || ' ' || BSOFIN || ' ' || BSIPRO || ' ' || BSJUS FROM TBBSACCI "
                  "WHERE NIF='A11111111' AND IDACCION=1"),
              "10000.0 0.0 1234.5 3765.5");
}

TEST_F(FrmLAINTest, SavingWithAnEmptyMandatoryAmountAsksFirst) {
    // B (mandatory) empty; C empty is saved as 0.
    proyecto("10000", "NULL", "NULL", "5000");
    FrmLAIN& f = abreIngresos();
    // The answer is queued beforehand because the dialog blocks inside the click. After No nothing
    // reaches the row, where C is still null, although the box already shows 0.
    modal.press("No");
    f.Boton(IngresosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(la_("SELECT BSLA_INGPRO_J IS NULL" + kFila), "1");
    EXPECT_EQ(f.txtNumero(2)->text(), "0");

    // Two answers, used in order: Sí to the question and Aceptar to the confirmation. With the
    // first question that makes three dialogs.
    modal.press("Sí");
    modal.press("Aceptar");
    f.Boton(IngresosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 3);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Saving in spite of the empty B stores the amounts but leaves the income flagged as
    // incomplete, which the menu then shows in red.
    EXPECT_FALSE(f.chkBSLAOKIN()->isChecked());
    EXPECT_FALSE(vgbOKDI);
    EXPECT_EQ(la_("SELECT BSLA_INGPRO_J" + kFila), "0.0");
    EXPECT_EQ(la_("SELECT BSLA_OKIN" + kFila), "0");

    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    EXPECT_EQ(modal.count(), 3);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(4)), kRojo);
}

TEST_F(FrmLAINTest, LeavingWithAnUnsavedChangeAsksAndKeepsTheSavedIncomeEverywhere) {
    proyecto("10000", "0", "0", "5000", "-5000");
    FrmLAIN& f = abreIngresos();
    Teclea_Y_Deja(f.txtNumero(2), "1000");
    // No keeps the form open with the typed 1000 in place, so the second attempt to leave must ask
    // again.
    modal.press("No");
    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    ASSERT_TRUE(Formularios::EstaCargado("FrmLAIN"));

    modal.press("Sí");
    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAIN"));
    EXPECT_EQ(la_("SELECT BSLA_INGPRO_J" + kFila), "0.0");
    // The flag is expected at -1 although Grabar was never pressed, and proyecto does not fill
    // this column.
    EXPECT_EQ(la_("SELECT BSLA_OKIN" + kFila), "-1");
    // The action index agrees with the project's row: the dropped C is in neither.
    EXPECT_EQ(dg_("SELECT BSIPRO || ' ' || BSJUS FROM TBBSACCI WHERE NIF='A11111111' AND "
                  "IDACCION=1"),
              "0.0 5000.0");
}

// As the user does it with the mouse: a click in C, the keys, a click on the button.
TEST_F(FrmLAINTest, AMouseClickOnSaveAfterTypingStoresTheAmountsOfWhatWasTyped) {
    proyecto("10000", "0", "0", "5000", "-5000");
    FrmLAIN& f = abreIngresos();
    QWidget* ventana = f.window();
    // A widget has keyboard focus only in the active window. Without this the click on C would not
    // focus it and there would be no focus to lose when the button is pressed.
    ventana->activateWindow();
    QApplication::setActiveWindow(ventana);
    QLineEdit* c = f.txtNumero(2);
    QTest::mouseClick(c, Qt::LeftButton);
    ASSERT_TRUE(c->hasFocus());
    c->selectAll();
    QTest::keyClicks(c, "1234,5");
    modal.press("Aceptar");
    // The press itself takes the focus from C, and that is what groups the text and recalculates
    // J. The save must therefore see 1234,5 and 3765,5, not the 0 and -5000 that were loaded.
    kestro::test::Pulsa_Sin_Pausa(
        f.Boton(IngresosProyecto::Grabar));  // press and release, nothing between
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(c->text(), "1.234,5");
    EXPECT_EQ(f.txtNumero(5)->text(), "3.765,5");
    EXPECT_EQ(la_("SELECT BSLA_INGPRO_J || ' ' || BSLA_IJUS" + kFila), "1234.5 3765.5");

    // Saved as typed: leaving asks nothing.
    QTest::mouseClick(f.Boton(IngresosProyecto::MenuPrincipal), Qt::LeftButton);
    borraPendientes();
    EXPECT_EQ(modal.count(), 1);
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAIN"));
}

TEST_F(FrmLAINTest, OnlyTheProjectsIndexRowAndIncomeColumnsAreWritten) {
    // A with more decimals than shown, a stale justified amount, and a training
    // action of the entity with the project's file and action numbers.
    proyecto("1234.567", "0", "0", "1000", "7");
    // This row differs from the project's index row in its subtype. Its values 1 to 4 would change
    // if the update matched only entity and action number.
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, "
             "BSGAST, BSOFIN, BSIPRO, BSJUS) VALUES ('A11111111', '000', 'GV', 1, 'GORVASTINA', "
             "'Curso', 11, 1, 2, 3, 4)"});
    FrmLAIN& f = abreIngresos();
    // Nothing typed: the hidden computed amounts are no change.
    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    EXPECT_EQ(modal.count(), 0);
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAIN"));
    const QString importes =
        "SELECT BSGAST || ' ' || BSOFIN || ' ' || BSIPRO || ' ' || BSJUS FROM TBBSACCI WHERE "
        "NIF='A11111111' AND IDACCION=1 AND SUBTIPO=";
    // A as read, not its two-decimal display; J follows it.
    EXPECT_EQ(dg_(importes + "'IL'"), "1234.567 0.0 0.0 234.567");
    EXPECT_EQ(dg_(importes + "'GV'"), "1.0 2.0 3.0 4.0");

    ASSERT_NE(menu(), nullptr);
    Pulsa(menu()->Boton(MenuProyecto::Ingresos));
    FrmLAIN& g = *ingresos();
    modal.press("Aceptar");
    // Saving with nothing typed must not write the display text back: A would fall from 1234.567
    // to 1234.56, and J from 234.567 to 234.56.
    g.Boton(IngresosProyecto::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(la_("SELECT BSLA_IMPPRE" + kFila), "1234.567");
    EXPECT_EQ(la_("SELECT BSLA_IJUS" + kFila), "234.567");
    Pulsa(g.Boton(IngresosProyecto::MenuPrincipal));
    // The index row agrees with the project row.
    EXPECT_EQ(dg_(importes + "'IL'"), "1234.567 0.0 0.0 234.567");
}

TEST_F(FrmLAINTest, AProjectWhoseRowCannotBeReadIsShownLockedAndWritesNothing) {
    // A justification row without its granted row: the joined query finds nothing.
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, "
             "BSLA_IMPPRE, BSLA_INGPRO_J) VALUES ('A11111111', '000', 1, 'IL', 500, 20)"});
    // Distinct values in the index row make any write show up. Normal leaving would overwrite the
    // amounts.
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET BSGAST=9, BSIPRO=8, BSJUS=7, OKDI=0 WHERE "
                                 "NIF='A11111111' AND IDACCION=1"});
    // Queued before opening, since the message appears while the form is being loaded.
    modal.press("Aceptar");
    FrmLAIN& f = abreIngresos();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "No se han podido leer los datos del proyecto.");
    EXPECT_TRUE(f.txtNumero(2)->isReadOnly());
    EXPECT_FALSE(f.Boton(IngresosProyecto::Grabar)->isEnabled());
    EXPECT_FALSE(f.Boton(IngresosProyecto::Lista)->isEnabled());
    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    EXPECT_EQ(modal.count(), 1);
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAIN"));
    EXPECT_EQ(dg_("SELECT BSGAST || ' ' || BSIPRO || ' ' || BSJUS || ' ' || OKDI FROM TBBSACCI "
                  "WHERE NIF='A11111111' AND IDACCION=1"),
              "9.0 8.0 7.0 0");
    EXPECT_EQ(la_("SELECT BSLA_INGPRO_J" + kFila), "20.0");
}

TEST_F(FrmLAINTest, LinesAreStoredAtOnceAndMakeB) {
    proyecto("10000", "0", "0", "5000", "-5000");
    // The first line belongs to another entity and must not be listed, but its number 7 affects
    // the numbering. The second is a line of A's application, kept in the table without the _J
    // ending.
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILIN_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IDING, BSLA_ENTIDAD, BSLA_IMPORTE) VALUES ('B22222222', '001', 'IL', 1, 7, "
             "'Otra', 1)",
             "INSERT INTO TBBSILIN (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IDING, BSLA_ENTIDAD, BSLA_IMPORTE) VALUES ('A11111111', '000', 'IL', 1, 1, "
             "'Diputación', 1500.25)"});
    FrmLAIN& f = abreIngresos();
    f.Boton(IngresosProyecto::Lista)->click();
    // With no line to act on, the buttons to modify and delete are hidden; they return with the
    // first stored line.
    EXPECT_TRUE(f.Boton(IngresosProyecto::Modificar)->isHidden());
    EXPECT_TRUE(f.Boton(IngresosProyecto::Borrar)->isHidden());
    ListGrid& g = *f.GridIng();
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.columnCaption(6), "ENTIDAD");

    // An empty amount is refused.
    f.Boton(IngresosProyecto::Anadir)->click();
    // The list is disabled while a line is being edited, so the current row cannot change under
    // the edit panel.
    EXPECT_FALSE(g.isEnabled());
    f.txtDato(0)->setText("Ayuntamiento");
    modal.press("Aceptar");
    f.Boton(IngresosProyecto::GrabarIngreso)->click();
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILIN_J WHERE BSLA_NIF='A11111111'"), "0");

    // Taken over from the application, then stored.
    f.Boton(IngresosProyecto::RecuperaSolicitud)->click();
    ASSERT_TRUE(f.Boton(IngresosProyecto::Seleccionar)->isEnabled());
    // Row 1 is expected to hold the application line seeded above.
    f.GridIngS()->setCurrentRow(1);
    f.Boton(IngresosProyecto::Seleccionar)->click();
    EXPECT_EQ(f.txtDato(0)->text(), "Diputación");
    EXPECT_EQ(f.txtNumero(7)->text(), "1.500,25");
    modal.press("Aceptar");
    f.Boton(IngresosProyecto::GrabarIngreso)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_TRUE(g.isEnabled());
    EXPECT_FALSE(f.Boton(IngresosProyecto::Borrar)->isHidden());
    // The line number follows the whole table's highest.
    EXPECT_EQ(la_("SELECT BSLA_IDING || ' ' || BSLA_IMPORTE FROM TBBSILIN_J WHERE "
                  "BSLA_NIF='A11111111'"),
              "8 1500.25");
    // Storing a line carries its amount through the chain: total 1500,25, then B, then J = 10000 -
    // 1500,25 - 5000 = 3499,75. Both B and J are written to the project row without pressing
    // Grabar.
    EXPECT_EQ(f.txtNumero(6)->text(), "1.500,25");
    EXPECT_EQ(f.txtNumero(1)->text(), "1.500,25");
    EXPECT_EQ(f.txtNumero(5)->text(), "3.499,75");
    EXPECT_EQ(la_("SELECT BSLA_INGENT || ' ' || BSLA_IJUS" + kFila), "1500.25 3499.75");

    // Deleting asks twice and waits; B goes back to 0.
    WaitRecorder esperas;
    const int antes = modal.count();
    // The second question is answered No, so the line stays. Deleting needs Sí twice.
    modal.press("Sí");
    modal.press("No");
    f.Boton(IngresosProyecto::Borrar)->click();
    EXPECT_EQ(modal.count(), antes + 2);
    EXPECT_EQ(g.rowCount(), 1);
    modal.press("Sí");
    modal.press("Sí");
    f.Boton(IngresosProyecto::Borrar)->click();
    // The first attempt used the two positions from antes on, so this is the opening question of
    // the second attempt.
    EXPECT_EQ(modal.seen()[size_t(antes + 2)].text, "¿Está seguro de querer borrar este registro?");
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(esperas.totalMilliseconds(), 2000);
    EXPECT_TRUE(f.Boton(IngresosProyecto::Borrar)->isHidden());
    EXPECT_EQ(f.txtNumero(1)->text(), "0");
    EXPECT_EQ(la_("SELECT BSLA_INGENT" + kFila), "0.0");

    // Lines changed, C not touched: leaving asks nothing.
    f.Boton(IngresosProyecto::VolverDeLaLista)->click();
    const int preguntas = modal.count();
    Pulsa(f.Boton(IngresosProyecto::MenuPrincipal));
    EXPECT_EQ(modal.count(), preguntas);
    EXPECT_FALSE(Formularios::EstaCargado("FrmLAIN"));
}

TEST_F(FrmLAINTest, ALineIsModifiedInPlaceAndTheEditPanelsReturnAsksWhenTheFieldsChanged) {
    proyecto("10000", "2000", "0", "5000", "3000");
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILIN_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IDING, BSLA_ENTIDAD, BSLA_IMPORTE) VALUES ('A11111111', '000', 'IL', 1, 1, "
             "'Ayuntamiento', 2000)"});
    abreMenu();
    // The caption of this button follows the language in force when the form opens, so the
    // language is set before the click and put back only after the caption has been read.
    vgsIdioma = "E";
    Pulsa(menu()->Boton(MenuProyecto::Ingresos));
    FrmLAIN& f = *ingresos();
    EXPECT_EQ(f.Boton(IngresosProyecto::RecuperaSolicitud)->text(), "E");
    vgsIdioma = "C";  // the questions below in Spanish
    f.Boton(IngresosProyecto::Lista)->click();
    EXPECT_FALSE(f.Boton(IngresosProyecto::Modificar)->isHidden());
    EXPECT_EQ(f.txtNumero(6)->text(), "2.000");
    f.Boton(IngresosProyecto::Modificar)->click();
    EXPECT_EQ(f.txtDato(0)->text(), "Ayuntamiento");
    EXPECT_EQ(f.txtNumero(7)->text(), "2.000");
    EXPECT_FALSE(f.GridIng()->isEnabled());

    // Unchanged fields: back without a question.
    f.Boton(IngresosProyecto::VolverDelIngreso)->click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_TRUE(f.GridIng()->isEnabled());

    // Now the amount differs from the one loaded into the panel. No keeps the panel open and the
    // list disabled, and the new amount can still be saved.
    f.Boton(IngresosProyecto::Modificar)->click();
    f.txtNumero(7)->setText("2500");
    modal.press("No");
    f.Boton(IngresosProyecto::VolverDelIngreso)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_FALSE(f.GridIng()->isEnabled());

    modal.press("Aceptar");
    f.Boton(IngresosProyecto::GrabarIngreso)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Counts the whole table on purpose: one line with 2500 proves an update, where an insert
    // would give two lines. B follows with 2500, and J = 10000 - 2500 - 5000 = 2500.
    EXPECT_EQ(la_("SELECT COUNT(*) || ' ' || SUM(BSLA_IMPORTE) FROM TBBSILIN_J"), "1 2500.0");
    EXPECT_EQ(f.txtNumero(1)->text(), "2.500");
    EXPECT_EQ(la_("SELECT BSLA_INGENT || ' ' || BSLA_IJUS" + kFila), "2500.0 2500.0");
}

TEST_F(FrmLAINTest, TheSummaryShowsTheAmountsAndTheVerdict) {
    struct Caso {
        const char* c;
        const char* e;
        const char* cajas[6];
        const char* veredicto;
        QColor color;
    };
    // The boxes are listed as A, B, C, D, E, J. In the fourth case D = 10000 - 2000,5 - 500,129 =
    // 7499,371 and J = 0,001, shown as 0. Computing from the shown C of 500,12 would give D =
    // 7499,38 and J = 0,01.
    const Caso casos[] = {
        {"500",
         "7000",
         {"10.000", "2.000,5", "500", "7.499,5", "7.000", "499,5"},
         "SUBVENCIÓN JUSTIFICADA",
         kVerde},
        // Zero is never pending.
        {"500",
         "7499.5",
         {"10.000", "2.000,5", "500", "7.499,5", "7.499,5", "0"},
         "SUBVENCIÓN JUSTIFICADA",
         kVerde},
        {"500",
         "8000",
         {"10.000", "2.000,5", "500", "7.499,5", "8.000", "-500,5"},
         "IMPORTE PENDIENTE  DE JUSTIFICAR:  500,5",
         kRojo},
        // Shown cut to two decimals, computed from the full values.
        {"500.129",
         "7499.37",
         {"10.000", "2.000,5", "500,12", "7.499,37", "7.499,37", "0"},
         "SUBVENCIÓN JUSTIFICADA",
         kVerde},
        // An unknown grant: no verdict claims it justified.
        {"NULL", "NULL", {"10.000", "2.000,5", "", "7.999,5", "", "7.999,5"}, "", kVerde},
    };
    // The menu opens once, before the cases' rows exist; the summary reads them at each opening,
    // so replacing them between openings is enough.
    abreMenu();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.e);
        TempProgramFolder::exec(la, {"DELETE FROM TBBSILPR_J", "DELETE FROM TBBSILPR_G"});
        // The stored justified amount is never shown.
        proyecto("10000", "2000.5", k.c, k.e, "123");
        ASSERT_NE(menu(), nullptr);
        Pulsa(menu()->Boton(MenuProyecto::Resumen));
        ASSERT_NE(resumen(), nullptr);
        FrmLARS& r = *resumen();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(r.txtNumero(i)->text(), k.cajas[i]) << i;
        EXPECT_EQ(r.Etiqueta(12)->text(), k.veredicto);
        // With an empty verdict the label's colour means nothing, so the colour given in the null
        // case is not compared.
        if (!QString(k.veredicto).isEmpty()) {
            EXPECT_EQ(color(r.Etiqueta(12)), k.color);
        }
        Pulsa(r.Boton(ResumenProyecto::MenuPrincipal));
        EXPECT_FALSE(Formularios::EstaCargado("FrmLARS"));
    }
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(FrmLAINTest, TheSummaryOfAProjectWithoutItsGrantedRowGivesNoVerdict) {
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, "
             "BSLA_IMPPRE, BSLA_INGENT, BSLA_INGPRO_J) VALUES ('A11111111', '000', 1, 'IL', 500, "
             "0, 0)"});
    abreMenu();
    Pulsa(menu()->Boton(MenuProyecto::Resumen));
    ASSERT_NE(resumen(), nullptr);
    FrmLARS& r = *resumen();
    // Without a granted row E stays empty rather than 0. A 0 would make J positive and let the
    // verdict claim the grant justified.
    EXPECT_EQ(r.txtNumero(4)->text(), "");
    EXPECT_EQ(r.Etiqueta(12)->text(), "");
}

TEST_F(FrmLAINTest, TheSummaryCaptionsFollowTheLanguage) {
    proyecto("0", "0", "0", "0");
    abreMenu();
    for (int idioma : {1, 2}) {
        // Both language globals are changed together, 1 with C and 2 with E, and before the form
        // opens, because each opening is expected to show captions in the current language.
        vgiNumIdioma = idioma;
        vgsIdioma = idioma == 1 ? "C" : "E";
        Pulsa(menu()->Boton(MenuProyecto::Resumen));
        FrmLARS& r = *resumen();
        const bool es = idioma == 1;
        EXPECT_EQ(r.Etiqueta(0)->text(), es ? "GASTOS DEL PROYECTO" : "PROIEKTUKO GASTUAK");
        EXPECT_EQ(r.Etiqueta(3)->text(),
                  es ? "GASTO NETO JUSTIFICADO" : "JUSTIFIKATUTAKO GASTU GARBIA");
        EXPECT_EQ(r.Etiqueta(4)->text(),
                  es ? "IMPORTE A JUSTIFICAR SEGÚN LA O.F." : "AFAREN ARABERA JUSTIFIKATZEKOA");
        // The formula captions are the same in both languages.
        EXPECT_EQ(r.Etiqueta(9)->text(), "(D) = ( A -  (B + C))");
        EXPECT_EQ(r.Etiqueta(11)->text(), "( D - E )");
        EXPECT_EQ(r.Boton(ResumenProyecto::MenuPrincipal)->text(),
                  es ? "Menu Principal" : "Menu nagusia");
        EXPECT_EQ(r.findChild<kestro::ui::BarraNX2*>("BarraNX21")->titulo(),
                  es ? "RESUMEN" : "LABURPENA");
        Pulsa(r.Boton(ResumenProyecto::MenuPrincipal));
    }
}

// D = 10000 - (2000,5 + 500) = 7499,5 and J = 7499,5 - 8000 = -500,5. The verdict gives the
// pending amount without its sign, and the stored justified amount of 0 plays no part.
TEST_F(FrmLAINTest, TheSummaryExampleGivesDAndJ) {
    proyecto("10000", "2000.5", "500", "8000", "0");
    abreMenu();
    Pulsa(menu()->Boton(MenuProyecto::Resumen));
    FrmLARS& r = *resumen();
    EXPECT_EQ(r.txtNumero(3)->text(), "7.499,5");
    EXPECT_EQ(r.txtNumero(4)->text(), "8.000");
    EXPECT_EQ(r.txtNumero(5)->text(), "-500,5");
    EXPECT_EQ(r.Etiqueta(12)->text(), "IMPORTE PENDIENTE  DE JUSTIFICAR:  500,5");
    EXPECT_EQ(color(r.Etiqueta(12)), kRojo);
}

}  // namespace
