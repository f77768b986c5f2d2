/*
 * Checks the money side of a training action: the income screen FrmTRIN, the summary FrmTRRS and,
 * in one test, the own-cost screen frmTRCO. Amounts are typed in Spanish form, totalled on screen,
 * saved to the action's row and copied to its index row when the screen is left. The rule running
 * through the tests is justified amount = cost - grant - income, where a negative result is money
 * still pending. A total is therefore compared in up to three places, namely the screen, the row
 * and the index row, and the summary must tell the same story.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/shell/Pantalla.h"
#include "app/training/action/FrmMDATR.h"
#include "app/training/action/FrmTRIN.h"
#include "app/training/action/FrmTRRS.h"
#include "app/training/owncosts/frmTRCO.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/training/action/MenuAccionFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::Costes;
using kestro::test::Ingresos;
using kestro::test::MenuAccion;
using kestro::test::MenuAccionTest;
using kestro::test::Pulsa;
using kestro::test::Resumen;
using kestro::test::Teclea_Y_Deja;

namespace {

// Green marks a section saved as complete on the menu and a justified grant on the summary; red
// marks an incomplete section or an amount still pending.
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

// Action 1 of entity B: cost 20.000, awarded grant 5.000, 12 participants;
// its index row holds them too, as the cost screens and the department's
// package leave it.
class EconomiaTest : public MenuAccionTest {
  protected:
    // The base setup comes first because the lines below write to the databases it prepares. The
    // same cost and grant go into both the row and the index row, so that they start in agreement.
    void SetUp() override {
        MenuAccionTest::SetUp();
        Registra_FrmMDATR();
        Registra_FrmTRIN();
        Registra_FrmTRRS();
        Registra_frmTRCO();
        fila("BSTRCOST=20000, BSTRSUBV=5000, BSTRPART=12");
        kestro::test::TempProgramFolder::exec(
            dg, {"UPDATE TBBSACCI SET BSGAST=20000, BSSUBV=5000 WHERE NIF='B22222222' AND "
                 "IDACCION=1"});
    }
    void TearDown() override {
        MenuAccionTest::TearDown();
        for (const char* f : {"FrmMDATR", "FrmTRIN", "FrmTRRS", "frmTRCO"})
            Formularios::Quita_Registro(f);
    }

    // Null when the form is not loaded, which the tests use to see that a screen has closed.
    FrmTRIN* ingresos() { return qobject_cast<FrmTRIN*>(Formularios::Cargado("FrmTRIN")); }
    FrmTRRS* resumen() { return qobject_cast<FrmTRRS*>(Formularios::Cargado("FrmTRRS")); }

    // Reads the text as displayed, with "." between thousands and "," before decimals; the stored
    // form is read with columna.
    QString n(int i) { return ingresos()->txtNumero(i)->text(); }
    void pulsa(int boton) { Pulsa(ingresos()->Boton(boton)); }

    // Fees and counts of the four rows, other grants and own financing.
    void rellena() {
        // Fields 1 to 4 take the fees and 5 to 8 the matching counts. Field 4 is left out on
        // purpose, so the fourth row has a count of 4 and no fee, and must total 0. Field 15, own
        // financing, is also left empty.
        const std::pair<int, const char*> tecleos[] = {{1, "12,5"}, {5, "3"},      {2, "0,339"},
                                                       {6, "3"},    {3, "1000"},   {7, "2"},
                                                       {8, "4"},    {14, "1000,5"}};
        // Each field is left after typing, since the display form and the totals are checked in
        // that state.
        for (const auto& [i, t] : tecleos) Teclea_Y_Deja(ingresos()->txtNumero(i), t);
    }
};

TEST_F(EconomiaTest, IncomeTypedInSpanishFormIsTotalledAsShown) {
    abre(MenuAccion::Ingresos);
    ASSERT_NE(ingresos(), nullptr);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(ingresos()->isVisible());
    EXPECT_EQ(ingresos()->size(), QSize(788, 465));
    EXPECT_EQ(n(0), "12");
    EXPECT_TRUE(ingresos()->txtNumero(0)->isReadOnly());
    EXPECT_EQ(ingresos()->Boton(Ingresos::Grabar)->text(), "Grabar");
    EXPECT_EQ(ingresos()->Boton(Ingresos::MenuPrincipal)->text(), "Menu Principal");
    EXPECT_FALSE(ingresos()->Boton(Ingresos::PantallaAnterior)->isVisible());
    EXPECT_FALSE(ingresos()->Boton(Ingresos::PantallaSiguiente)->isVisible());
    EXPECT_EQ(ingresos()->Etiqueta(8)->text(), "Participante desempleado");
    // Nothing typed yet: the justified amount is cost less grant.
    EXPECT_EQ(n(19), "15.000");

    rellena();
    EXPECT_EQ(n(1), "12,5");
    EXPECT_EQ(n(2), "0,33");  // cut, not rounded
    EXPECT_EQ(n(3), "1.000");
    // Row totals are fee by count: 12,5 x 3 = 37,5; 0,33 x 3 = 0,99, from the cut fee and not the
    // typed 0,339; 1.000 x 2 = 2.000. They add up to 2.038,49, and the other grants of 1.000,5
    // bring the income to 3.038,99. The justified amount is then 15.000 - 3.038,99 = 11.961,01.
    const std::pair<int, const char*> totales[] = {
        {9, "37,5"},      {10, "0,99"},     {11, "2.000"},    {12, "0"},
        {13, "2.038,49"}, {16, "3.038,99"}, {19, "11.961,01"}};
    for (const auto& [i, t] : totales) EXPECT_EQ(n(i), t) << i;
    // The sum of the four counts, 3 + 3 + 2 + 4, including the row that has no fee.
    EXPECT_EQ(ingresos()->Etiqueta(16)->text(), "12");
    EXPECT_EQ(ingresos()->Etiqueta(17)->text(), "2.038,49");

    // Income above cost less grant: the amount pending, with its sign.
    Teclea_Y_Deja(ingresos()->txtNumero(14), "30000");
    // The income is now 2.038,49 + 30.000 = 32.038,49, and 15.000 less that is -17.038,49.
    EXPECT_EQ(n(19), "-17.038,49");

    // The key filter: no comma in a count, one in a fee, no minus, nine characters.
    struct Caso {
        int campo;
        const char* tecleo;
        const char* queda;
    };
    // A refused key is skipped and the following ones still count, so "1,5" in a count becomes 15
    // and "1,5,2" in a fee becomes 1,52. The limit of nine applies to the typed characters; the
    // separators in "123.456.789" come on top of it.
    const Caso casos[] = {
        {5, "1,5", "15"}, {1, "1,5,2", "1,52"}, {15, "-7", "7"}, {4, "1234567890", "123.456.789"}};
    for (const Caso& c : casos) {
        Teclea_Y_Deja(ingresos()->txtNumero(c.campo), c.tecleo);
        EXPECT_EQ(n(c.campo), c.queda) << c.tecleo;
    }
    // The document number takes at most five characters.
    QTest::keyClicks(ingresos()->txtDato(0), "ABCDEFG");
    EXPECT_EQ(ingresos()->txtDato(0)->text(), "ABCDE");
}

TEST_F(EconomiaTest, SavingNeedsTheDocumentNumberThenStoresTheRowAndTheFlag) {
    abre(MenuAccion::Ingresos);
    rellena();
    // The document number is required whatever the OBLIGA table holds: the box is plain
    // information with no way to save regardless, and the fees already typed are not written.
    pulsa(Ingresos::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_EQ(modal.last().icon, int(TI_Informacion));
    EXPECT_EQ(columna("BSTRMDES"), "");
    EXPECT_FALSE(vgbOKDI);

    ingresos()->txtDato(0)->setText("D-1");
    modal.clear();
    pulsa(Ingresos::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_TRUE(vgbOKDI);
    EXPECT_TRUE(ingresos()->chkBSTROKIN()->isChecked());
    // Columns hold "." decimals without thousands separators, and the cut 0.33 is what is stored,
    // not the typed 0,339. Cost and grant are written back along with the income, and BSTROKIN
    // becomes -1 because the required data is there.
    const std::pair<const char*, const char*> guardado[] = {
        {"BSTRNDOC", "D-1"},     {"BSTRMDES", "12.5"},     {"BSTRPDES", "3"},
        {"BSTRMDAS", "0.33"},    {"BSTRIMAT", "2038.49"},  {"BSTROSUB", "1000.5"},
        {"BSTRINGR", "3038.99"}, {"BSTRSUBJ", "11961.01"}, {"BSTRCOST", "20000.0"},
        {"BSTRSUBV", "5000.0"},  {"BSTROKIN", "-1"}};
    for (const auto& [c, v] : guardado) EXPECT_EQ(columna(c), v) << c;
    // The completeness flag is in the index row straight after the save, whereas the totals are
    // checked there after the screen is left.
    EXPECT_EQ(indice("OKDI"), "-1");

    // Saved: the menu comes back without a question, income in green; the
    // totals reach the action index.
    modal.clear();
    pulsa(Ingresos::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(ingresos(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(7)), kVerde);
    EXPECT_EQ(indice("BSINGR"), "3038.99");
    EXPECT_EQ(indice("BSJUS"), "11961.01");
}

TEST_F(EconomiaTest, AnEmptyMandatoryFieldAsksBeforeSavingAsIncomplete) {
    // BSTRFPRO is the column behind field 15, which rellena() leaves empty.
    kestro::test::TempProgramFolder::exec(
        tr, {"INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES ('TBBSTRAC_J', 'BSTRFPRO', -1)"});
    abre(MenuAccion::Ingresos);
    rellena();
    ingresos()->txtDato(0)->setText("7");
    modal.press("No");
    pulsa(Ingresos::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(modal.last().icon, int(TI_Pregunta));
    // The document number was filled in, so its empty column shows that No stopped the whole save.
    EXPECT_EQ(columna("BSTRNDOC"), "");

    modal.clear();
    // Two boxes follow one another on a single click, so both answers are queued beforehand, in
    // the order the boxes appear.
    modal.press("Sí");
    modal.press("Aceptar");
    pulsa(Ingresos::Grabar);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(columna("BSTRNDOC"), "7");
    // Saving anyway stores the data but marks it as incomplete in the row, the global flag and the
    // index.
    EXPECT_EQ(columna("BSTROKIN"), "0");
    EXPECT_FALSE(vgbOKDI);
    EXPECT_EQ(indice("OKDI"), "0");
    pulsa(Ingresos::MenuPrincipal);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(color(menu()->Etiqueta(7)), kRojo);
}

TEST_F(EconomiaTest, LeavingWithUnsavedIncomeAsksAndCopiesTheSavedTotals) {
    abre(MenuAccion::Ingresos);
    // The amount is typed but not saved. The screen counts it in field 16 at once, while the row
    // does not know it yet.
    Teclea_Y_Deja(ingresos()->txtNumero(14), "1234,56");
    modal.press("No");
    pulsa(Ingresos::MenuPrincipal);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    ASSERT_NE(ingresos(), nullptr);
    EXPECT_EQ(n(16), "1.234,56");

    modal.press("Sí");
    pulsa(Ingresos::MenuPrincipal);
    EXPECT_EQ(ingresos(), nullptr);
    EXPECT_NE(menu(), nullptr);
    // The action index agrees with the row: the dropped income is in neither.
    EXPECT_EQ(columna("BSTROSUB"), "");
    // Leaving copies totals to the index here too, but from what is saved: income 0 and 20.000 -
    // 5.000 = 15.000. Copying the screen's totals would have left 1.234,56 in the index alone.
    EXPECT_EQ(indice("BSINGR"), "0.0");
    EXPECT_EQ(indice("BSJUS"), "15000.0");
}

TEST_F(EconomiaTest, ComputedIncomeCarriesNoBinaryNoise) {
    struct Caso {
        const char* fila;
        const char* otras;
        const char* propia;
        const char* ingresos;
        const char* justificado;
    };
    // Each case breaks if raw binary results are cut to two decimals. 999.94 is held slightly
    // high, so less 1000 it gives about -0.05999999999995, which would show as -0,05 instead of
    // -0,06. Likewise 0.1 + 0.2 gives 0.30000000000000004, which taken from 0.3 leaves a tiny
    // negative amount where exactly 0 is due.
    const Caso casos[] = {
        {"BSTRCOST=999.94, BSTRSUBV=1000", "", "", "0", "-0,06"},
        {"BSTRCOST=1000.01, BSTRSUBV=0", "0,07", "999,94", "1.000,01", "0"},
        {"BSTRCOST=0.3, BSTRSUBV=0", "0,1", "0,2", "0,3", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila);
        fila(c.fila);
        abre(MenuAccion::Ingresos);
        ASSERT_NE(ingresos(), nullptr);
        // An empty string means that the field is not touched in this case.
        if (*c.otras) Teclea_Y_Deja(ingresos()->txtNumero(14), c.otras);
        if (*c.propia) Teclea_Y_Deja(ingresos()->txtNumero(15), c.propia);
        EXPECT_EQ(n(16), c.ingresos);
        EXPECT_EQ(n(19), c.justificado);
        modal.press("Sí");
        pulsa(Ingresos::MenuPrincipal);
        ASSERT_EQ(ingresos(), nullptr);
        // Closes the menu as well, so the next pass opens everything afresh over the row it has
        // just rewritten.
        Pulsa(menu()->Boton(MenuAccion::Volver));
    }
}

// As the user does it: a click in the field, the keys, a click on the button.
TEST_F(EconomiaTest, AMouseClickOnSaveAfterTypingStoresWhatWasTyped) {
    abre(MenuAccion::Ingresos);
    FrmTRIN& f = *ingresos();
    f.txtDato(0)->setText("D-1");
    QWidget* ventana = f.window();
    // The window must be active, or the click into the field would not give it the focus checked
    // below.
    ventana->activateWindow();
    QApplication::setActiveWindow(ventana);
    QTest::mouseClick(f.txtNumero(15), Qt::LeftButton);
    ASSERT_TRUE(f.txtNumero(15)->hasFocus());
    QTest::keyClicks(f.txtNumero(15), "1000,5");
    modal.press("Aceptar");
    // No step leaves the field first: this one click both takes the user out of it and saves, and
    // the text typed last must be part of what is stored.
    QTest::mouseClick(f.Boton(Ingresos::Grabar), Qt::LeftButton);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(columna("BSTRFPRO"), "1000.5");
    EXPECT_EQ(columna("BSTRINGR"), "1000.5");
    // 20000 - 5000 - 1000.5.
    EXPECT_EQ(columna("BSTRSUBJ"), "13999.5");
}

// While "Registro grabado correctamente." is up, shown as a real dialogue,
// a fee just typed shows its display form, however "Grabar" was reached.
TEST_F(EconomiaTest, WhileTheSavedMessageIsUpTheFeeShowsItsDisplayForm) {
    abre(MenuAccion::Ingresos);
    FrmTRIN& f = *ingresos();
    f.txtDato(0)->setText("D-1");
    // Three ways of reaching the save, which differ in where the focus is when it starts: already
    // in another field, moving with the click, or still in the fee. The lambdas hold a reference
    // to the screen, so it must stay open for the whole loop.
    const struct {
        const char* como;
        std::function<void()> graba;
    } caminos[] = {
        // First, as the first save of a freshly opened screen.
        {"Tab through the row, then a click",
         [&f] {
             // Three Tabs lead from fee 1 to fee 2. The assertion ties the case to that tab order,
             // so a changed order fails here and not in a later check.
             for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), f.txtNumero(2));
             QTest::mouseClick(f.Boton(Ingresos::Grabar), Qt::LeftButton);
         }},
        {"a click right after typing",
         [&f] { kestro::test::Pulsa_Sin_Pausa(f.Boton(Ingresos::Grabar)); }},
        {"the field keeping the focus", [&f] { f.Boton(Ingresos::Grabar)->click(); }},
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.como);
        QString visto;
        // The callback runs while the box is up, which is the only moment when the field can be
        // seen as the user sees it behind the message. Reading it after the save would miss a
        // value reformatted too late.
        modal.answer([&](QDialog& d) {
            // The box as the user meets it: shown and the active window.
            d.show();
            // Making the box active takes the activation away from the screen's window, as happens
            // with a real dialogue.
            QApplication::setActiveWindow(&d);
            d.activateWindow();
            QCoreApplication::processEvents();
            visto = f.txtNumero(1)->text();
            return kestro::test::ModalRecorder::clickButton(d, "Aceptar");
        });
        kestro::test::Teclea(f.txtNumero(1), "1234,5");
        c.graba();
        borraPendientes();
        // One box per pass; the clear() at the end of the loop keeps this count valid for the next
        // way.
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
        EXPECT_EQ(visto, "1.234,5");
        EXPECT_EQ(columna("BSTRMDES"), "1234.5");
        modal.clear();
    }
}

TEST_F(EconomiaTest, AMissingRowIsWrittenWithItsKeyAndOnlyTheActionsIndexRowTakesTheTotals) {
    // With no row to update, the save has to insert one that the key condition used by columna
    // finds again.
    kestro::test::TempProgramFolder::exec(tr, {"DELETE FROM TBBSTRAC_J" + kFila});
    // No cost and no grant known for the action; a project of the entity
    // with the action's file and action numbers.
    kestro::test::TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET BSGAST=NULL, BSSUBV=NULL WHERE NIF='B22222222' AND IDACCION=1",
             "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, "
             "BSINGR, BSJUS) VALUES ('B22222222', '001', 'IL', 1, 'FENDOR', 'Proyecto', 31, 1, "
             "2)"});
    abre(MenuAccion::Ingresos);
    ASSERT_NE(ingresos(), nullptr);
    ingresos()->txtDato(0)->setText("D-2");
    Teclea_Y_Deja(ingresos()->txtNumero(14), "100");
    modal.press("Aceptar");
    pulsa(Ingresos::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // A joined expression checks three columns in one read. In SQL a null in any of them would
    // make the whole result null, so a match also proves that all three were filled.
    EXPECT_EQ(columna("BSTRNDOC || ' ' || BSTROSUB || ' ' || BSTROKIN"), "D-2 100.0 -1");
    pulsa(Ingresos::MenuPrincipal);
    // Still the one box from the save: leaving added no question.
    EXPECT_EQ(modal.count(), 1);
    const QString totales =
        "SELECT BSINGR || ' ' || BSJUS FROM TBBSACCI WHERE NIF='B22222222' "
        "AND IDACCION=1 AND SUBTIPO=";
    // Unknown cost and grant count as 0, so 0 - 0 - 100 = -100. The second row shares entity, file
    // and action number and differs in SUBTIPO, so its 1 and 2 survive only if the update also
    // tells the subtypes apart.
    EXPECT_EQ(escalar(dg, totales + "'GV'"), "100.0 -100.0");
    EXPECT_EQ(escalar(dg, totales + "'IL'"), "1.0 2.0");
}

TEST_F(EconomiaTest, SummaryShowsTheStoredFiguresAndWhetherTheGrantIsJustified) {
    // BSTRINGR and BSTRFPRO get three decimals on purpose, to see how the summary cuts them.
    fila(
        "BSTRHORA=120, BSTRFINI='2005-02-01', BSTRFFIN='2005-06-30', BSTRINGR=1234.567, "
        "BSTRCPPR=8000, BSTRCPEX=2500.5, BSTRGEST_JA=900, BSTRCONS=300, BSTRMDID=200, "
        "BSTRLEAM=150.25, BSTRLEAL=600, BSTRVARI=75, BSTRIMAT=234.5, BSTROSUB=1000, "
        "BSTRFPRO=0.067");
    struct Caso {
        const char* subj;
        const char* linea;
        QColor color;
    };
    // The stored sign decides the line and its colour, and the amount is shown without its sign.
    // So -0.004 is still pending and red although its two decimals show 0, while exactly 0 is
    // justified. With NULL the amount comes from the other columns: 20000 - 5000 - 1234.567 is
    // positive, hence justified.
    const Caso casos[] = {
        {"NULL", "SUBVENCIÓN JUSTIFICADA", kVerde},
        {"0", "SUBVENCIÓN JUSTIFICADA", kVerde},
        {"1500", "SUBVENCIÓN JUSTIFICADA", kVerde},
        {"-1234.5", "IMPORTE PENDIENTE  DE JUSTIFICAR:  1.234,5", kRojo},
        {"-0.004", "IMPORTE PENDIENTE  DE JUSTIFICAR:  0", kRojo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.subj);
        // Rewrites just the justified amount; the other figures stay for all the cases and for the
        // checks after the loop.
        fila(QStringLiteral("BSTRSUBJ=") + c.subj);
        modal.clear();
        abre(MenuAccion::Resumen);
        ASSERT_NE(resumen(), nullptr);
        EXPECT_EQ(menu(), nullptr);
        QLabel* linea = resumen()->Etiqueta(27);
        EXPECT_EQ(linea->text(), c.linea);
        EXPECT_EQ(color(linea), c.color);
        EXPECT_FALSE(resumen()->txtNumero(5)->isVisible());
        Pulsa(resumen()->Boton(Resumen::MenuPrincipal));
        EXPECT_EQ(modal.count(), 0);
        EXPECT_EQ(resumen(), nullptr);
        ASSERT_NE(menu(), nullptr);
        Pulsa(menu()->Boton(MenuAccion::Volver));
    }

    abre(MenuAccion::Resumen);
    FrmTRRS* r = resumen();
    // Index 5 is missing because that field is hidden. Decimals are cut, not rounded: 1234.567
    // shows as 1.234,56 and 0.067 as 0,06.
    const std::pair<int, const char*> cifras[] = {
        {0, "120"},     {1, "12"},     {2, "20.000"}, {3, "1.234,56"}, {4, "5.000"},   {6, "8.000"},
        {7, "2.500,5"}, {8, "900"},    {9, "300"},    {10, "200"},     {11, "150,25"}, {12, "600"},
        {13, "75"},     {14, "234,5"}, {15, "1.000"}, {16, "0,06"}};
    for (const auto& [i, t] : cifras) {
        EXPECT_EQ(r->txtNumero(i)->text(), t) << i;
        EXPECT_TRUE(r->txtNumero(i)->isReadOnly()) << i;
    }
    // Dates stored as year-month-day are shown as day/month/year.
    EXPECT_EQ(r->Dato(0)->text(), "01/02/2005");
    EXPECT_EQ(r->Dato(1)->text(), "30/06/2005");
    EXPECT_EQ(r->Etiqueta(3)->text(), "Duración horas");
    EXPECT_EQ(r->Etiqueta(26)->text(), "Financiación propia");
    EXPECT_FALSE(r->Boton(Resumen::PantallaAnterior)->isVisible());
    EXPECT_EQ(r->Boton(Resumen::MenuPrincipal)->text(), "Menu Principal");
}

// The grant not given: cost less income is what is pending, in the action's
// row and its index row alike, and the screens that show it agree.
TEST_F(EconomiaTest, AGrantNotGivenCountsAsNothingWhereverThePendingAmountIsDerived) {
    // Cost and grant are emptied in the row and, below, in the index row, so no screen can pick up
    // a leftover figure from the setup.
    fila("BSTRSUBV=NULL, BSTRCOST=NULL");
    kestro::test::TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET BSGAST=NULL, BSSUBV=NULL WHERE NIF='B22222222' AND "
             "IDACCION=1"});
    // An own-cost record of 1000.25 that the income screen does not count yet; it enters the total
    // when the own-cost screen is visited.
    kestro::test::TempProgramFolder::exec(
        tr, {"INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE, PE82DNIG,"
             " PE82TACT, PE82OK, PE82COIM) VALUES ('B22222222', '001', 31, 1, 1, '00000001',"
             " '01', -1, 1000.25)"});
    // Nothing given yet: the screen derives its totals and asks nothing.
    abre(MenuAccion::Ingresos);
    ASSERT_NE(ingresos(), nullptr);
    // All parts are missing, and the result is a plain 0, not a blank. Deriving it is not an edit,
    // so leaving raises no question.
    EXPECT_EQ(n(19), "0");
    pulsa(Ingresos::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    ASSERT_EQ(ingresos(), nullptr);
    // The menu is already up, so its button is pressed directly.
    Pulsa(menu()->Boton(MenuAccion::Ingresos));
    ingresos()->txtDato(0)->setText("D-1");
    Teclea_Y_Deja(ingresos()->txtNumero(14), "5000");
    // The cost is still unknown, so 0 - 0 - 5.000.
    EXPECT_EQ(n(19), "-5.000");
    pulsa(Ingresos::Grabar);
    pulsa(Ingresos::MenuPrincipal);
    ASSERT_NE(menu(), nullptr);
    // The own-cost screen opened and left: the total cost and what it leaves.
    Pulsa(menu()->Boton(MenuAccion::CostesPropios));
    auto* costes = qobject_cast<frmTRCO*>(Formularios::Cargado("frmTRCO"));
    ASSERT_NE(costes, nullptr);
    // Leaving the own-cost screen without touching it is enough to bring the cost into the row and
    // to derive the justified amount again: 1000.25 - 5000 = -3999.75.
    Pulsa(costes->Boton(Costes::MenuPrincipal));
    ASSERT_NE(menu(), nullptr);
    // IFNULL turns a missing amount into the word Null; without it one null would blank out the
    // whole joined text and hide which column was empty.
    EXPECT_EQ(columna("BSTRCOST || ' ' || BSTRINGR || ' ' || IFNULL(BSTRSUBJ, 'Null')"),
              "1000.25 5000.0 -3999.75");
    EXPECT_EQ(indice("BSGAST || ' ' || BSINGR || ' ' || IFNULL(BSJUS, 'Null')"),
              "1000.25 5000.0 -3999.75");

    modal.clear();
    Pulsa(menu()->Boton(MenuAccion::Resumen));
    ASSERT_NE(resumen(), nullptr);
    // The same -3999.75, now without its sign since the wording already says that it is pending.
    EXPECT_EQ(resumen()->Etiqueta(27)->text(), "IMPORTE PENDIENTE  DE JUSTIFICAR:  3.999,75");
    EXPECT_EQ(color(resumen()->Etiqueta(27)), kRojo);
    Pulsa(resumen()->Boton(Resumen::MenuPrincipal));

    // Nothing typed: leaving the income screen asks nothing.
    abre(MenuAccion::Ingresos);
    ASSERT_NE(ingresos(), nullptr);
    EXPECT_EQ(n(19), "-3.999,75");
    pulsa(Ingresos::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(ingresos(), nullptr);
    // Opening and leaving the income screen once more must not disturb the figure in the index.
    EXPECT_EQ(indice("BSJUS"), "-3999.75");
}

// A row whose justified amount was never derived: the summary derives it.
TEST_F(EconomiaTest, TheSummaryOfARowWithoutAJustifiedAmountShowsWhatIsPending) {
    // The missing grant counts as 0, so 1000 - 0 - 5000 leaves 4.000 pending. Taking the NULL
    // justified amount as 0 would wrongly announce the grant as justified.
    fila("BSTRCOST=1000, BSTRINGR=5000, BSTRSUBV=NULL, BSTRSUBJ=NULL");
    abre(MenuAccion::Resumen);
    ASSERT_NE(resumen(), nullptr);
    EXPECT_EQ(resumen()->Etiqueta(27)->text(), "IMPORTE PENDIENTE  DE JUSTIFICAR:  4.000");
    EXPECT_EQ(color(resumen()->Etiqueta(27)), kRojo);
}

}  // namespace
