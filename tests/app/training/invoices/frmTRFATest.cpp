/*
 * Runs the external-expenses screen from the action menu through its frames: VAT regime, invoice
 * list, invoice, teachers, work report and certificate. A test stores its rows first, opens the
 * screen with abreGastos(), works it with pulsa() and typed text, and then compares the boxes, the
 * recorded messages and the tables. The screen reads its rows when it loads, so rows changed
 * behind it need it opened again. The teachers' amounts feed the invoice, and the invoices feed
 * the costs stored on leaving.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/Pantalla.h"
#include "app/shell/Strings.h"
#include "app/training/action/FrmMDATR.h"
#include "app/training/action/FrmTRIN.h"
#include "app/training/invoices/frmTRFA.h"
#include "lib/data/clsAcDat.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/training/action/MenuAccionFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::Deja;
using kestro::test::Elige;
using kestro::test::Facturas;
using kestro::test::MenuAccion;
using kestro::test::MenuAccionTest;
using kestro::test::Pulsa;
using kestro::test::RegimenIVA;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;

namespace {

// The four key values in the order NIF, DISC, NEXP, IDAC. An INSERT that uses it must list its key
// columns first and in this order.
const QString kClave = "'B22222222', '001', 31, 1";

// Action 1 of entity B (file 31), its external expenses opened from its menu.
// The own-costs screen is a stand-in: its "<< Anterior" brings this one back.
class GastosTest : public MenuAccionTest {
  protected:
    // Screens are opened by name, so each one a test can reach needs its factory registered before
    // the menu asks for it.
    void SetUp() override {
        MenuAccionTest::SetUp();
        Registra_FrmMDATR();
        Registra_frmTRFA();
        Registra_FrmTRIN();
        Formularios::Registra("frmTRCO", [] { return new Pantalla; });
    }
    // Registration goes through static calls and outlives the fixture object, so the names are
    // taken out again for the tests that follow.
    void TearDown() override {
        MenuAccionTest::TearDown();
        for (const char* f : {"FrmMDATR", "frmTRFA", "FrmTRIN", "frmTRCO"})
            Formularios::Quita_Registro(f);
    }

    // An empty text becomes NULL, which lets a test leave a mandatory column unfilled. A quote is
    // doubled so that a surname with one does not end the SQL literal.
    static QString texto(const QString& t) {
        return t.isEmpty() ? "NULL" : "'" + QString(t).replace("'", "''") + "'";
    }
    // An invoice whose inputs give its amount under any regime (no VAT, 100 %).
    void factura(int id, const QString& iden, double impo, bool ok, const QString& prov = "Prov") {
        // The same number serves as base and as amount: (n + 0) x 100 % = n. QString::number()
        // keeps six significant digits, enough for 163.52, but 12345.67 would be stored as
        // 12345.7.
        const QString n = QString::number(impo);
        TempProgramFolder::exec(
            tr,
            {"INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA,"
             " GA81NDOC, GA81IDEN, GA81PROV, GA81IMFA, GA81IIVA, GA81IMPU, GA81IMPO,"
             " GA81OK) VALUES (" +
             kClave + ", " + QString::number(id) + ", '" + QString::number(id) + "', '" + iden +
             "', " + texto(prov) + ", " + n + ", 0, 100, " + n + ", " + (ok ? "-1" : "0") + ")"});
    }
    // A teacher at 12,5 an hour, 10 hours taught and 3 of management.
    void profesor(int idga, const QString& dni, double impu, double ceim, bool ok,
                  const QString& ape1 = "Uno") {
        // Nothing is worked out here: the caller passes amounts that fit 12,5 an hour, 125 for the
        // 10 hours and 37.5 for the 3 of management. The letter is fixed at Z, which belongs to
        // 12345678. An empty first surname is stored as NULL.
        TempProgramFolder::exec(
            tr, {"INSERT INTO TBBS81PE (PE81NIF, PE81DISC, PE81NEXP, PE81IDAC, PE81IDGA,"
                 " PE81DNI, PE81LETR, PE81NOM, PE81APE1, PE81APE2, PE81COST, PE81HIMP,"
                 " PE81IMPU, PE81THDG, PE81CEIM, PE81HPAF, PE81HIAF, PE81THDF, PE81OK) VALUES (" +
                 kClave + ", " + QString::number(idga) + ", '" + dni + "', 'Z', 'ANE', " +
                 texto(ape1) + ", 'DOS', 12.5, 10, " + QString::number(impu) + ", 3, " +
                 QString::number(ceim) + ", 3, 10, 10, " + (ok ? "-1" : "0") + ")"});
    }
    QString enTR(const QString& sql) { return escalar(tr, sql); }

    // The menu's external-expenses button; its notice is accepted.
    void abreGastos() {
        abre(MenuAccion::Gastos);
        ASSERT_NE(p(), nullptr);
        // Forgets the notice, so that a test counts messages from zero.
        modal.clear();
    }
    // Looked up on each call and not kept, because leaving to the menu unloads the screen; the
    // result is then null.
    frmTRFA* p() { return qobject_cast<frmTRFA*>(Formularios::Cargado("frmTRFA")); }
    // Only a button on show can be pressed.
    static void pulsa(QPushButton* b) {
        // isVisible() also requires the parents to be visible, so a button on a hidden frame fails
        // the test here instead of being clicked where no user could.
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
        Pulsa(b);
    }
    // Row f of the invoice list, opened with "Modificar" or "Borrar".
    void abreFactura(int f, int boton) {
        // The list counts its rows from 1. "Modificar" and "Borrar" act on the current row, so the
        // row has to be set before the press.
        p()->Facturas()->setCurrentRow(f);
        pulsa(p()->Boton(boton));
    }

    // One recorder for each test, so the waits it adds up belong to that test alone.
    kestro::test::WaitRecorder esperas;
};

// Two databases receive the result: the action's own row, read with columna(), and its entry in
// TBBSACCI, read with indice(). Different incomes are stored in the two so that a mix-up would
// show.
TEST_F(GastosTest, LeavingStoresTheCappedCostAndTheInvoicesFlag) {
    factura(1, "06", 800, true);
    factura(2, "01", 200, true);  // management: exactly a quarter of the direct costs
    fila("BSTRINGR=NULL, BSTRSUBV=100");
    TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET BSINGR=50, BSSUBV=100 WHERE NIF='B22222222' AND IDACCION=1"});
    // Starts false, so that the true read after leaving must have been set by the screen.
    vgbOKDG = false;
    abreGastos();
    EXPECT_EQ(p()->Frente(), 0);
    EXPECT_EQ(p()->Facturas()->rowCount(), 2);
    EXPECT_EQ(p()->Facturas()->currentRow(), 1);
    pulsa(p()->Boton(Facturas::MenuPrincipal));
    EXPECT_EQ(p(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(vgbOKDG);
    EXPECT_EQ(columna("BSTRCOST"), "1000.0");
    // 1000 of cost less 100 of grant, and nothing for the NULL income.
    EXPECT_EQ(columna("BSTRSUBJ"), "900.0");  // an income not given counts as 0
    EXPECT_EQ(columna("BSTRCPEX"), "800.0");
    EXPECT_EQ(columna("BSTRGEST"), "200.0");
    EXPECT_EQ(indice("BSGAST"), "1000.0");
    // 1000 - 50 - 100, with the income and the grant of this database.
    EXPECT_EQ(indice("BSJUS"), "850.0");

    // A cent more of management is cut to a quarter; an incomplete invoice clears the flag.
    TempProgramFolder::exec(tr, {"UPDATE TBBS81GA SET GA81IMPO=200.01, GA81OK=0 WHERE GA81IDGA=2"});
    abreGastos();
    pulsa(p()->Boton(Facturas::MenuPrincipal));
    // A quarter of 800 is 200, so 200.01 counts as 200 and the cost does not move.
    EXPECT_EQ(columna("BSTRCOST"), "1000.0");
    EXPECT_FALSE(vgbOKDG);

    // No invoice: the VAT frame in front, its "Menu Principal" does the same; the flag is true.
    TempProgramFolder::exec(tr, {"DELETE FROM TBBS81GA"});
    abreGastos();
    // With no invoice stored the VAT frame comes up in front of the list.
    EXPECT_EQ(p()->Frente(), 4);
    EXPECT_FALSE(p()->BotonIVA(RegimenIVA::Siguiente)->isVisible());
    pulsa(p()->BotonIVA(RegimenIVA::MenuPrincipal));
    EXPECT_TRUE(vgbOKDG);
    EXPECT_EQ(columna("BSTRCOST"), "0.0");
    // 0 - 50 - 100: the result is stored negative, not held at 0.
    EXPECT_EQ(indice("BSJUS"), "-150.0");
}

// Follows a regime from its option button to the stored row and on to the amount of an invoice,
// which must use the stored regime and not the one clicked.
TEST_F(GastosTest, RegimeIsSavedByItsOptionAndAnUnsavedChoiceNeverReachesTheInvoices) {
    abreGastos();
    QLineEdit* prorrata = p()->txtNumero(10);
    // C with no percentage: 8003, nothing stored.
    p()->optDato(3)->click();
    EXPECT_TRUE(prorrata->isVisible());
    pulsa(p()->BotonIVA(RegimenIVA::Grabar));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    // columna() accepts an expression, and "1" here means that the regime is still NULL.
    EXPECT_EQ(columna("BSTRREDE IS NULL"), "1");
    struct Caso {
        int opcion;
        const char* letra;
        const char* porcentaje;
    };
    // The second value is the percentage stored with the regime: A sets 0 and B sets 100. C takes
    // the one in the box, so right after B it finds 100 there.
    const Caso casos[] = {{1, "A", "0.0"}, {2, "B", "100.0"}, {3, "C", "100.0"}};
    for (const Caso& c : casos) {
        p()->optDato(c.opcion)->click();
        pulsa(p()->BotonIVA(RegimenIVA::Grabar));
        EXPECT_EQ(columna("BSTRREDE"), c.letra);
        EXPECT_EQ(columna("BSTRPRAP"), c.porcentaje);  // B then C keeps the 100
        EXPECT_TRUE(p()->BotonIVA(RegimenIVA::Siguiente)->isVisible());
    }
    // Still the one message from the refused save: the three good ones said nothing.
    EXPECT_EQ(modal.count(), 1);
    Teclea_Y_Deja(prorrata, "333");  // two digits at most
    EXPECT_EQ(prorrata->text(), "33");
    pulsa(p()->BotonIVA(RegimenIVA::Grabar));
    EXPECT_EQ(columna("BSTRPRAP"), "33.0");

    // A chosen and not saved: leaving the frame puts C 33 back.
    p()->optDato(1)->click();
    // The unsaved A is dropped here, which the option and the percentage checked below confirm.
    pulsa(p()->BotonIVA(RegimenIVA::Siguiente));
    EXPECT_EQ(p()->Frente(), 0);
    EXPECT_TRUE(p()->optDato(3)->isChecked());
    EXPECT_EQ(prorrata->text(), "33");
    pulsa(p()->Boton(Facturas::Anadir));
    Teclea_Y_Deja(p()->txtNumero(2), "1000");
    Teclea_Y_Deja(p()->txtNumero(5), "210");
    Teclea_Y_Deja(p()->txtNumero(11), "50");
    // With the stored 33: (1000 + 210 x 0,67) x 50 % = 570,35. The unsaved regime A would have
    // given 605.
    EXPECT_EQ(p()->txtNumero(0)->text(), "570,35");
}

// Takes a rent invoice through its whole life: added with a field missing, saved as incomplete,
// completed by a second save on the same row and found again in the list.
TEST_F(GastosTest, RentInvoiceIsAddedWithItsSurfacesAndTheNextRowIsSelected) {
    // Stored before the screen opens, as the amounts below depend on this regime and percentage.
    fila("BSTRREDE='C', BSTRPRAP=33");
    factura(1, "03", 50, true);
    abreGastos();
    // With invoices the regime is shown read-only.
    pulsa(p()->Boton(Facturas::PantallaAnterior));
    EXPECT_EQ(p()->Frente(), 4);
    EXPECT_TRUE(p()->optDato(3)->isChecked());
    // An invoice already exists, so the regime its amount was worked out with can be looked at but
    // not changed.
    EXPECT_FALSE(p()->optDato(1)->isEnabled());
    EXPECT_FALSE(p()->txtNumero(10)->isEnabled());
    EXPECT_FALSE(p()->BotonIVA(RegimenIVA::Grabar)->isVisible());
    pulsa(p()->BotonIVA(RegimenIVA::Siguiente));
    pulsa(p()->Boton(Facturas::Anadir));
    EXPECT_EQ(p()->Frente(), 1);
    EXPECT_EQ(p()->Frame(1)->title(), "FACTURAS - AÑADIR");
    EXPECT_EQ(p()->Modo(), "A");
    EXPECT_FALSE(p()->Boton(Facturas::Profesorado)->isVisible());
    Teclea_Y_Deja(p()->txtDato(0), "7");
    // Identification "04" brings up the two surface boxes, and with them the surface share in the
    // amount.
    Elige(p()->cmboDato(0), "04");
    EXPECT_TRUE(p()->txtNumero(3)->isVisible());
    // Each pair is a box number and the text for it. Box 4, the used surface, is left out on
    // purpose to see the amount wait for it.
    for (const auto& [n, t] : {std::pair{2, "1000"}, {5, "210"}, {11, "50"}, {3, "200"}})
        Teclea_Y_Deja(p()->txtNumero(n), t);
    EXPECT_EQ(p()->txtNumero(0)->text(), "");  // the used surface is still empty
    Teclea_Y_Deja(p()->txtNumero(4), "50");
    // 570,35 x 50 / 200 = 142,5875, with the decimals after the second dropped.
    EXPECT_EQ(p()->txtNumero(0)->text(), "142,58");
    Teclea_Y_Deja(p()->txtNumero(11), "100,5");  // capped on leaving
    EXPECT_EQ(p()->txtNumero(11)->text(), "100");
    // Back to 50 %, so that the amount stored below is 142,58 again and not that of 100 %.
    Teclea_Y_Deja(p()->txtNumero(11), "50");
    Teclea_Y_Deja(p()->txtDato(10), "Calle Mayor 3");
    // A short date is completed when the box is left: two-digit day and month, four-digit year.
    Teclea_Y_Deja(p()->txtDato(7), "1/2/05");
    EXPECT_EQ(p()->txtDato(7)->text(), "01/02/2005");

    // The supplier is mandatory: saved anyway, incomplete.
    modal.press("Sí");
    pulsa(p()->Boton(Facturas::GrabarFactura));
    // The question about the missing field comes first and the save message second, so the row was
    // written once the question was accepted.
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.seen()[0].text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The new invoice takes id 2, after the existing 1. Its flag is 0 because the supplier is
    // missing, and the date is stored year first.
    EXPECT_EQ(enTR("SELECT GA81IMPO || ' ' || GA81OK || ' ' || GA81IDEN || ' ' || GA81FECF FROM "
                   "TBBS81GA WHERE GA81IDGA=2"),
              "142.58 0 04 2005-02-01");
    EXPECT_EQ(p()->Modo(), "M");
    // The row to select on the way back to the list is noted at the save.
    EXPECT_EQ(vgiFilaGrid, 2);
    // A second save writes the same row.
    Teclea_Y_Deja(p()->txtDato(5), "Inmobiliaria");
    pulsa(p()->Boton(Facturas::GrabarFactura));
    // Count, supplier and flag joined: one row, the supplier filled in and the invoice complete
    // (-1).
    EXPECT_EQ(enTR("SELECT COUNT(*) || GA81PROV || GA81OK FROM TBBS81GA WHERE GA81IDGA=2"),
              "1Inmobiliaria-1");
    pulsa(p()->Boton(Facturas::VolverDeLaFactura));
    EXPECT_EQ(p()->Frente(), 0);
    EXPECT_EQ(p()->Facturas()->rowCount(), 2);
    EXPECT_EQ(p()->Facturas()->currentRow(), 2);
    // Column 5 of the list holds the invoice id, which ties the selected row to the one just
    // saved.
    EXPECT_EQ(p()->Facturas()->value(5).toLong(), 2);
}

// A wrong invoice date and "Grabar" pressed at once: the check runs first,
// keeps the focus on the date and writes nothing; a right one is saved as
// typed, and leaving afterwards asks nothing.
TEST_F(GastosTest, AnInvoiceDateTypedBeforeAnInstantClickIsCheckedFirst) {
    fila("BSTRREDE='C', BSTRPRAP=33");
    abreGastos();
    pulsa(p()->Boton(Facturas::Anadir));
    Teclea_Y_Deja(p()->txtDato(0), "7");
    Elige(p()->cmboDato(0), "04");
    // The five numbers give an amount, so that the date is the one thing wrong when "Grabar" is
    // pressed.
    for (const auto& [n, t] : {std::pair{2, "1000"}, {5, "210"}, {11, "50"}, {3, "200"}, {4, "50"}})
        Teclea_Y_Deja(p()->txtNumero(n), t);
    Teclea_Y_Deja(p()->txtDato(10), "Calle Mayor 3");
    Teclea_Y_Deja(p()->txtDato(5), "Inmobiliaria");
    modal.clear();
    kestro::test::Teclea_Y_Pulsa(p()->txtDato(7), "31/02/05", p()->Boton(Facturas::GrabarFactura));
    borraPendientes();
    EXPECT_TRUE(p()->txtDato(7)->hasFocus());
    // A single message shows that the click did not reach the save: that would have added its own.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, ::Texto(8049));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81GA"), "0");

    modal.clear();
    // The same box and the same button with a date that exists, so the only change between refusal
    // and save is the text typed.
    kestro::test::Teclea_Y_Pulsa(p()->txtDato(7), "1/2/05", p()->Boton(Facturas::GrabarFactura));
    borraPendientes();
    EXPECT_EQ(enTR("SELECT GA81FECF FROM TBBS81GA"), "2005-02-01");
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    modal.clear();
    pulsa(p()->Boton(Facturas::VolverDeLaFactura));
    EXPECT_EQ(p()->Frente(), 0);
    // A question about unsaved changes starts with text 8019; none may appear, because the click
    // saved what had just been typed.
    for (const auto& d : modal.seen()) EXPECT_FALSE(d.text.startsWith(::Texto(8019)));
}

// A teaching invoice is judged again on the way back to the list. It needs its mandatory data, at
// least one teacher, all of them validated, and an amount within 1 of the teachers' sum.
TEST_F(GastosTest, TeachingInvoiceIsCompleteOnReturnOnlyWithItsTeachersInAgreement) {
    struct Caso {
        const char* nombre;
        double importe;
        int profesores;  // 0 none, 1 validated, 2 one not validated
        bool proveedor;
        bool completa;
    };
    // The teacher adds up to 125 + 37,5 = 162,5. An invoice of 163,5 differs by exactly 1 and
    // passes; 163,52 differs by 1,02 and does not.
    const Caso casos[] = {
        {"agreement", 162.5, 1, true, true},
        {"difference of 1", 163.5, 1, true, true},
        {"difference above 1", 163.52, 1, true, false},
        {"teacher not validated", 162.5, 2, true, false},
        {"no teacher", 162.5, 0, true, false},
        {"mandatory missing", 162.5, 1, false, false},
    };
    for (const Caso& c : casos) {
        TempProgramFolder::exec(tr, {"DELETE FROM TBBS81GA", "DELETE FROM TBBS81PE"});
        // The flag is stored as the opposite of the expected one, so a return that wrote nothing
        // would fail the case.
        factura(4, "06", c.importe, !c.completa, c.proveedor ? "Prov" : "");
        if (c.profesores) profesor(4, "12345678", 125, 37.5, c.profesores == 1);
        abreGastos();
        abreFactura(1, Facturas::Modificar);
        // The identification is locked while the invoice has teachers, since they hang from that
        // choice.
        EXPECT_EQ(p()->cmboDato(0)->isEnabled(), c.profesores == 0) << c.nombre;
        EXPECT_TRUE(p()->Boton(Facturas::Profesorado)->isVisible()) << c.nombre;
        // The sum is empty, not "0", when there is no teacher.
        EXPECT_EQ(p()->txtNumero(1)->text(), c.profesores ? "162,5" : "") << c.nombre;
        modal.clear();
        pulsa(p()->Boton(Facturas::VolverDeLaFactura));
        EXPECT_EQ(enTR("SELECT GA81OK FROM TBBS81GA"), c.completa ? "-1" : "0") << c.nombre;
        // Of all the cases, the difference above 1 is the one that tells the user; the others just
        // store the flag.
        EXPECT_EQ(modal.count(), QString(c.nombre) == "difference above 1" ? 1 : 0) << c.nombre;
        // Unloads the screen so that the next case loads the rows it has written itself.
        Formularios::Descarga("frmTRFA");
        borraPendientes();
    }
}

// Invoice 8 and its teacher are there to show that the deletion follows the invoice id.
TEST_F(GastosTest, DeletingAnInvoiceDeletesItsTeachersWithIt) {
    factura(3, "06", 100, false);
    factura(8, "03", 10, true);
    profesor(3, "12345678", 50, 0, true);
    profesor(3, "87654321", 50, 0, true);
    profesor(8, "11111111", 1, 0, true);  // of another invoice: stays
    abreGastos();
    // Row 1 is invoice 3. Opening it this way locks the boxes and turns the save button into
    // "Borrar".
    abreFactura(1, Facturas::Borrar);
    EXPECT_FALSE(p()->txtDato(0)->isEnabled());
    EXPECT_EQ(p()->Boton(Facturas::GrabarFactura)->text(), "Borrar");
    // One "No" is enough: the second question is not reached and both invoices stay.
    modal.press("No");
    pulsa(p()->Boton(Facturas::GrabarFactura));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81GA"), "2");
    // Both questions have to be accepted before anything is deleted.
    modal.press("Sí");
    modal.press("Sí");
    pulsa(p()->Boton(Facturas::GrabarFactura));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81GA WHERE GA81IDGA=3"), "0");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81PE WHERE PE81IDGA=3"), "0");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81PE"), "1");
    EXPECT_EQ(p()->Frente(), 0);
    EXPECT_EQ(p()->Facturas()->rowCount(), 1);
    EXPECT_EQ(p()->Facturas()->currentRow(), 1);
    // The total covers the whole test, so the refused deletion added no wait to the 2000 of the
    // accepted one.
    EXPECT_EQ(esperas.totalMilliseconds(), 2000);
}

TEST_F(GastosTest, WalkForwardFromExternalExpensesOpensOwnCostsEveryTime) {
    factura(1, "03", 10, true);
    abreGastos();
    // The walk in its order. vgiPantalla counts from 1 in it, so external expenses are 1 and own
    // costs 2.
    EXPECT_EQ(vgaPantallas, QStringList({"TRFA", "TRCO", "TRIN"}));
    // Goes forward twice, because after coming back the position has to be right again; a position
    // that had moved on would open the third screen the second time.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        pulsa(p()->Boton(Facturas::PantallaSiguiente));
        ASSERT_NE(Formularios::Cargado("frmTRCO"), nullptr) << vuelta;
        EXPECT_TRUE(Formularios::Cargado("frmTRCO")->isVisible());
        EXPECT_FALSE(p()->isVisible());
        // The third screen must not be loaded on the way.
        EXPECT_FALSE(Formularios::EstaCargado("FrmTRIN"));
        EXPECT_EQ(vgiPantalla, 2);
        // Own costs' "<< Anterior": it unloads itself and shows this screen again.
        Registro_Actual()->Descarga("frmTRCO");
        Muestra_Formulario("frmTRFA");
        borraPendientes();
        EXPECT_TRUE(p()->isVisible());
        EXPECT_EQ(p()->Frente(), 0);
    }
    // Without an own-costs screen the user is told and stays here.
    Formularios::Quita_Registro("frmTRCO");
    modal.clear();
    // With the name unregistered there is no form to show, so this press has to leave the current
    // screen as it is.
    pulsa(p()->Boton(Facturas::PantallaSiguiente));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.contains("frmTRCO"));
    EXPECT_TRUE(p()->isVisible());
    // The position stays at this screen, so that the walk does not count the one that could not be
    // opened.
    EXPECT_EQ(vgiPantalla, 1);
}

// Adds a teacher by hand: identity, price per hour and hours from the work report. The amounts are
// followed up to the invoice, whose 162,5 was chosen to match the teacher's 125 + 37,5.
TEST_F(GastosTest, TeacherTakesHoursFromTheWorkReportAndIsSavedOnce) {
    factura(4, "06", 162.5, false);
    abreGastos();
    abreFactura(1, Facturas::Modificar);
    pulsa(p()->Boton(Facturas::Profesorado));
    EXPECT_EQ(p()->Frente(), 2);
    // The invoice stays on show above its teachers, disabled and with its height cut to 200; both
    // are put back on return.
    EXPECT_FALSE(p()->Frame(1)->isEnabled());
    EXPECT_EQ(p()->Frame(1)->height(), 200);
    EXPECT_FALSE(p()->Boton(Facturas::ModificarProfesor)->isVisible());
    pulsa(p()->Boton(Facturas::AnadirProfesor));
    EXPECT_EQ(p()->Frente(), 3);
    Teclea_Y_Deja(p()->txtDato(11), "12345678");
    // Leaving the number works out the letter: 12345678 modulo 23 is 14, which is Z.
    EXPECT_EQ(p()->txtDato(12)->text(), "Z");
    Teclea_Y_Deja(p()->txtDato(12), "A");
    // The wrong letter stops the save with one message and takes the focus to the letter box.
    pulsa(p()->Boton(Facturas::GrabarProfesor));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "El DNI es incorrecto.");
    EXPECT_TRUE(p()->txtDato(12)->hasFocus());
    Teclea_Y_Deja(p()->txtDato(12), "z");
    Teclea_Y_Deja(p()->txtDato(13), "ane");
    Teclea_Y_Deja(p()->txtDato(14), "uno");
    EXPECT_EQ(p()->txtDato(14)->text(), "UNO");
    // The hours taught cannot be typed on this page, since they come from the work report.
    EXPECT_TRUE(p()->txtNumero(8)->isReadOnly());
    Teclea_Y_Deja(p()->txtNumero(7), "12,5");
    pulsa(p()->Boton(Facturas::ParteTrabajo));
    EXPECT_EQ(p()->Frente(), 6);
    EXPECT_FALSE(p()->Boton(Facturas::CertificadoDelParte)->isVisible());
    Teclea_Y_Deja(p()->txtNumero(19), "3");
    Teclea_Y_Deja(p()->txtNumero(20), "10");
    // Boxes 32 and 33 are the totals of the report: management hours from box 19 and teaching
    // hours from box 20.
    EXPECT_EQ(p()->txtNumero(32)->text(), "3");
    EXPECT_EQ(p()->txtNumero(33)->text(), "10");
    // The certificate was hidden while the report was empty and appears once it has hours.
    EXPECT_TRUE(p()->Boton(Facturas::CertificadoDelParte)->isVisible());
    pulsa(p()->Boton(Facturas::VolverDelParte));
    EXPECT_EQ(p()->Frente(), 3);
    // Returning carries the two totals to the teacher and multiplies them by the price: 10 x 12,5
    // = 125 and 3 x 12,5 = 37,5.
    EXPECT_EQ(p()->txtNumero(8)->text(), "10");
    EXPECT_EQ(p()->txtNumero(9)->text(), "125");
    EXPECT_EQ(p()->txtNumero(13)->text(), "3");
    EXPECT_EQ(p()->txtNumero(14)->text(), "37,5");
    modal.clear();
    pulsa(p()->Boton(Facturas::GrabarProfesor));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enTR("SELECT PE81DNI || PE81LETR || ' ' || PE81IMPU || ' ' || PE81CEIM || ' ' || "
                   "PE81HPAF || ' ' || PE81OK FROM TBBS81PE"),
              "12345678Z 125.0 37.5 3.0 -1");
    // The row's key is stored: the modify layout from now on, and a second save updates it.
    EXPECT_EQ(p()->Modo_Profesor(), "M");
    EXPECT_FALSE(p()->txtDato(11)->isEnabled());
    // The invoice's sum of teachers is brought up to date by the save: 125 + 37,5.
    EXPECT_EQ(p()->txtNumero(1)->text(), "162,5");
    pulsa(p()->Boton(Facturas::GrabarProfesor));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81PE"), "1");
    pulsa(p()->Boton(Facturas::VolverDelProfesor));
    EXPECT_EQ(p()->Frente(), 2);
    EXPECT_EQ(p()->Profesorado()->rowCount(), 1);

    // The same DNI again on this invoice: 8018 and nothing written.
    pulsa(p()->Boton(Facturas::AnadirProfesor));
    Teclea_Y_Deja(p()->txtDato(11), "12345678");
    Teclea_Y_Deja(p()->txtDato(13), "Otra");
    Teclea_Y_Deja(p()->txtDato(14), "Dos");
    modal.clear();
    pulsa(p()->Boton(Facturas::GrabarProfesor));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro dado ya de alta.");
    // The refused save leaves the page in add mode, so it does not turn into a change of the
    // teacher already stored.
    EXPECT_EQ(p()->Modo_Profesor(), "A");
    // The name is still that of the first teacher, so the repeated DNI neither added a row nor
    // overwrote one.
    EXPECT_EQ(enTR("SELECT COUNT(*) || PE81NOM FROM TBBS81PE"), "1ANE");

    // Back on the invoice: its teachers agree with it, so it is complete on return.
    modal.press("Sí");
    // The refused teacher is still on the page as an unsaved change, so leaving asks; the "Sí"
    // queued above answers it.
    pulsa(p()->Boton(Facturas::VolverDelProfesor));
    pulsa(p()->Boton(Facturas::VolverDelProfesorado));
    EXPECT_TRUE(p()->Frame(1)->isEnabled());
    EXPECT_EQ(p()->Frame(1)->height(), 410);
    EXPECT_FALSE(p()->cmboDato(0)->isEnabled());
    pulsa(p()->Boton(Facturas::VolverDeLaFactura));
    // The invoice was stored as incomplete, so this -1 was written on return.
    EXPECT_EQ(enTR("SELECT GA81OK FROM TBBS81GA"), "-1");
}

TEST_F(GastosTest, CertificatePrintsItsValuesWithAQuoteUnchanged) {
    // The report files are copied into the program folder of the test, under RPT, before the
    // certificate is printed.
    QDir().mkpath(folder.file("RPT"));
    for (const char* f : {"CERJGGFC.rpt", "CERJGGFE.rpt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/reports/" + f,
                                folder.file(QString("RPT/") + f)));
    TempProgramFolder::exec(tr, {"INSERT INTO TBBSTRAU (BSAUNIF, BSAUDISCRIMI, BSAUNUMEXP, "
                                 "BSAUDNI, BSAULETRA, BSAUNOMAPE) VALUES ('B22222222', '001', "
                                 "31, '33333333', 'P', 'Miren Hiru')"});
    // The same amounts as the teacher's sum, and a surname with a quote that has to come through
    // database, screen, report and PDF unchanged.
    factura(4, "06", 162.5, false);
    profesor(4, "12345678", 125, 37.5, true, "O'Neill");
    abreGastos();
    abreFactura(1, Facturas::Modificar);
    pulsa(p()->Boton(Facturas::Profesorado));
    pulsa(p()->Boton(Facturas::ModificarProfesor));
    EXPECT_EQ(p()->txtDato(14)->text(), "O'Neill");
    EXPECT_EQ(p()->txtNumero(14)->text(), "37,5");
    pulsa(p()->Boton(Facturas::ParteTrabajo));
    // Management hours read with the teacher: the certificate can be opened.
    pulsa(p()->Boton(Facturas::CertificadoDelParte));
    EXPECT_EQ(p()->Frente(), 7);
    // The file number 31 closes a fixed prefix, the same form that Numero_Expediente() gives.
    EXPECT_EQ(p()->txtDato(19)->text(), "5/12/GV/2003/31");
    EXPECT_EQ(p()->txtDato(23)->text(), "Miren Hiru");
    EXPECT_EQ(p()->txtDato(26)->text(), "persona autorizada");
    EXPECT_EQ(p()->txtDato(27)->text(), "Profesorado externo - ");
    EXPECT_EQ(p()->txtNumero(34)->text(), "37,5");

    // No printer: the preview still opens; a PDF that cannot be written says
    // why, on the certificate page still.
    kestro::report::setPrinterSeam({[] { return false; }, {}});
    modal.clear();
    modal.printPreviewToPdf(folder.file("no/existe/certificado.pdf"));
    // With no printer and a folder that does not exist, the press still records the preview first
    // and the reason for the failed PDF last.
    pulsa(p()->Boton(Facturas::Imprimir));
    ASSERT_EQ(modal.count(), 3);
    EXPECT_EQ(modal.seen()[0].className, "QPrintPreviewDialog");
    EXPECT_TRUE(modal.last().text.endsWith("\rLa carpeta no existe."))
        << modal.last().text.toStdString();
    EXPECT_EQ(p()->Frente(), 7);

    kestro::report::setPrinterSeam({[] { return true; }, {}});
    modal.clear();
    pulsa(p()->Boton(Facturas::Imprimir));  // the preview is closed by the recorder
    // The value reaches the report with its quote single: doubling it belongs to SQL and would
    // show up in print.
    EXPECT_EQ(*Informe().formula("PROFESOR"), "12345678 Z - ANE O'Neill DOS");
    EXPECT_EQ(*Informe().formula("CONCEPTO"), "Profesorado externo");
    EXPECT_EQ(*Informe().formula("IDIOMA"), "C");
    // Kept as a copy, because the Basque print below replaces the last report and reset() follows.
    const kestro::report::LaidOutReport impreso = Informe().lastReport();
    // The amount with its two decimals, the unit only in its column's heading.
    ASSERT_FALSE(impreso.pages.empty());
    EXPECT_TRUE(impreso.pages[0].texts().contains("37,50")) << impreso.text().toStdString();
    // The Basque user gets the Basque certificate.
    vgsIdioma = "E";
    pulsa(p()->Boton(Facturas::Imprimir));
    // The language is a global, so it goes back to "C" right after the one print that needs the
    // other.
    vgsIdioma = "C";
    kestro::report::setPrinterSeam({});
    EXPECT_EQ(*Informe().formula("IDIOMA"), "E");
    EXPECT_TRUE(Informe().lastReport().text().contains("ZIURTAGIRIA"));
    Informe().reset();
    QTemporaryDir salida;
    const QString pdf = salida.filePath("certificado.pdf");
    // Writes the Spanish copy kept above, not the Basque report printed last.
    kestro::report::writePdf(impreso, pdf);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Skipping leaves the test at this point; the checks made so far still count.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed: the PDF is not read";
    QProcess proceso;
    // "-layout" keeps the page's columns and "-" sends the text to the standard output, where it
    // is read as UTF-8.
    proceso.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(proceso.waitForFinished());
    const QString texto = QString::fromUtf8(proceso.readAllStandardOutput());
    for (const char* valor : {"5/12/GV/2003/31", "Miren Hiru", "33333333-P", "O'Neill", "37,5",
                              "Curso B", "persona autorizada"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(valor))) << valor;
}

// A picker stand-in: the dialog hands back the row the test read.
T_RegistroPtr Fila(const QString& base, const QString& tabla, const QString& sql) {
    // Gives null when the database cannot be opened. The connection is closed before returning, so
    // the caller works with the record after its connection has gone.
    clsAcDat& datos = Acceso_Datos();
    ConnectionPtr con;
    if (!datos.ConectaADO(con, base)) return nullptr;
    T_RegistroPtr r = datos.Lee_Registro(con, tabla, sql);
    datos.DesConectaADO(con);
    return r;
}

// Copying another row fills in its data but not its identity. The invoice keeps its own key and,
// having teachers, its identification; the teacher keeps the DNI. Nothing reaches the tables until
// a save.
TEST_F(GastosTest, CopiesKeepTheKeyTheLockedIdentificationAndTheTeachersDni) {
    Formularios::Registra("FrmRECU", [] { return new QDialog; });
    Formularios::Registra("FrmREPAR", [] { return new QDialog; });
    factura(4, "06", 162.5, false);
    profesor(4, "12345678", 125, 37.5, true);
    // The source belongs to action 2 and has another identification, "03", so a copied key or
    // identification would be noticed.
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA, GA81NDOC,"
             " GA81IDEN, GA81CONC, GA81PROV, GA81IMPO, GA81OK) VALUES ('B22222222', '001', 31, 2,"
             " 9, '99', '03', 'Copiado', 'Otro', 10, -1)"});
    profesor(9, "87654321", 1, 1, true, "COPIA");
    abreGastos();
    abreFactura(1, Facturas::Modificar);
    ASSERT_FALSE(p()->cmboDato(0)->isEnabled());
    // Plays the user in the picker: the record and the chosen flag are set while the dialog is
    // open, and the screen takes them once it has been accepted.
    modal.answer([&](QDialog& d) {
        vgcRecuRegistro =
            Fila(tr, "TBBS81GA", "SELECT * FROM TBBS81GA WHERE GA81IDGA=9 AND GA81IDAC=2");
        vgbRecuElegido = true;
        d.accept();
        return int(QDialog::Accepted);
    });
    pulsa(p()->Boton(Facturas::RecuperaFactura));
    EXPECT_EQ(p()->Oculto("txtIDGA")->text(), "4");
    EXPECT_EQ(p()->Oculto("txtIDAC")->text(), "1");
    EXPECT_EQ(p()->txtDato(3)->text(), "Copiado");
    EXPECT_EQ(p()->Oculto("txtGA81IDEN")->text(), "06");
    EXPECT_EQ(p()->cmboDato(0)->currentText().left(2), "06");
    // The shared record is released after the copy, so a later visit cannot take it up again.
    EXPECT_EQ(vgcRecuRegistro, nullptr);
    // Nothing is written yet: leaving asks first.
    modal.clear();
    modal.press("No");
    pulsa(p()->Boton(Facturas::VolverDeLaFactura));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    // "No" keeps the invoice in front with the copied data still unsaved.
    EXPECT_EQ(p()->Frente(), 1);
    // The concept in the table is still NULL: the copy exists on the screen alone.
    EXPECT_EQ(enTR("SELECT GA81CONC IS NULL FROM TBBS81GA WHERE GA81IDGA=4"), "1");

    // The teacher copied in the modify view: the row keeps its own DNI.
    pulsa(p()->Boton(Facturas::Profesorado));
    p()->Profesorado()->setCurrentRow(1);
    pulsa(p()->Boton(Facturas::ModificarProfesor));
    modal.answer([&](QDialog& d) {
        vgcReparRegistro = Fila(tr, "TBBS81PE", "SELECT * FROM TBBS81PE WHERE PE81DNI='87654321'");
        vgbReparElegido = true;
        d.accept();
        return int(QDialog::Accepted);
    });
    pulsa(p()->Boton(Facturas::RecuperaProfesor));
    EXPECT_EQ(p()->txtDato(11)->text(), "12345678");
    EXPECT_EQ(p()->txtDato(14)->text(), "COPIA");
    modal.clear();
    pulsa(p()->Boton(Facturas::GrabarProfesor));
    EXPECT_EQ(enTR("SELECT PE81DNI || PE81APE1 FROM TBBS81PE WHERE PE81IDGA=4"), "12345678COPIA");
    // Still two teachers: the copy changed the row of invoice 4, and the source row stayed.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81PE"), "2");
    // These two names were registered by this test and are not in TearDown()'s list, so they are
    // taken out here.
    Formularios::Quita_Registro("FrmRECU");
    Formularios::Quita_Registro("FrmREPAR");
}

TEST_F(GastosTest, NoInvoiceIsWrittenOnceTheIdentifiersAreUsedUp) {
    // The highest id sits in an invoice of another entity, file and action and still blocks this
    // one: ids run over the whole table and end at 32767.
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA, GA81OK)"
             " VALUES ('A11111111', '000', 21, 5, 32767, 0)"});
    fila("BSTRREDE='A', BSTRPRAP=0");
    abreGastos();
    EXPECT_TRUE(p()->optDato(1)->isChecked());
    pulsa(p()->BotonIVA(RegimenIVA::Siguiente));
    pulsa(p()->Boton(Facturas::Anadir));
    // The user is told as soon as the invoice is begun, before typing anything.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.contains("32767"));
    Teclea_Y_Deja(p()->txtDato(0), "1");
    Teclea_Y_Deja(p()->txtDato(5), "Prov");
    modal.clear();
    modal.press("Sí");  // the imputed amount is mandatory: saved anyway
    pulsa(p()->Boton(Facturas::GrabarFactura));
    // First the question about the missing amount, then the refusal for lack of an id. Accepting
    // the question does not get the row written.
    ASSERT_EQ(modal.count(), 2);
    EXPECT_TRUE(modal.last().text.contains("32767"));
    // Still in add mode: turning to modify would point at a row that was never stored.
    EXPECT_EQ(p()->Modo(), "A");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81GA"), "1");
}

// The note of identification "02", whole, in each language.
TEST_F(GastosTest, TheConsumptionNoteInEitherLanguage) {
    const struct {
        int menu;
        const char* nota;
    } idiomas[] = {
        {1,
         "No se suvencionarán los costes derivados de consumos, reparaciones, mantenimiento, ni "
         "las inversiones en infraestructuras \ry equipamientos (Artículo 57.- Gastos imputables "
         "según Decreto Foral nº 82/2004 de 20 de abril)"},
        {2,
         "Ez dira diruz lagunduko kontsumoen, konponketen eta mantentze-lanen kostuak, ezta "
         "azpiegituretako \reta ekipamenduetako inbertsioak ere (57. artikulua.- Egotz daitezkeen "
         "gastuak, apirilaren 20ko 82/2004 Foru Dekretua)"},
    };
    abreGastos();
    pulsa(p()->Boton(Facturas::Anadir));
    for (const auto& i : idiomas) {
        SCOPED_TRACE(i.menu);
        // Changes the language through the main window's menu while the invoice is open, so the
        // note must be looked up when it is shown.
        principal->Barra_ButtonMenuClick(i.menu);
        modal.clear();
        // The same choice raises the note a second time because "02" does not stay selected after
        // the first.
        Elige(p()->cmboDato(0), "02");
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, QString::fromUtf8(i.nota));
    }
}

// Walks through the identifications and checks which boxes each one shows, locks or empties, then
// does the same with the expense type and the form of payment.
TEST_F(GastosTest, IdentificationTypeAndPaymentShowTheFieldsTheyAskFor) {
    factura(1, "03", 10, true);
    abreGastos();
    pulsa(p()->Boton(Facturas::Anadir));
    frmTRFA& f = *p();
    // "02" cannot be chosen: its note, then no identification.
    Elige(f.cmboDato(0), "02");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.startsWith("No se suvencionarán los costes derivados"));
    EXPECT_EQ(f.cmboDato(0)->currentIndex(), -1);
    // "01" fixes the expense type and asks for the hours invoiced.
    Elige(f.cmboDato(0), "01");
    EXPECT_EQ(f.cmboDato(1)->currentIndex(), 1);
    // The list is blocked by a property and not disabled, so it can still take the focus; the Down
    // key that follows must leave the choice alone.
    EXPECT_TRUE(f.cmboDato(1)->property("Bloqueado").toBool());
    QTest::keyClick(f.cmboDato(1), Qt::Key_Down);
    EXPECT_EQ(f.cmboDato(1)->currentIndex(), 1);
    // Leaving the type list with "01" recalls the invoice requirements.
    modal.clear();
    // Focus changes reach a box only in an active window, so the window is activated before the
    // list is entered and left.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.cmboDato(1)->setFocus(Qt::TabFocusReason);
    Deja(f.cmboDato(1));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.startsWith("Las facturas y sus documentos sustitutivos"));
    EXPECT_TRUE(f.txtNumero(12)->isVisible());
    EXPECT_EQ(f.Etiqueta(47)->text().left(20), "A modo orientativo l");
    // The box takes four digits and drops the fifth, then shows them with the dot.
    Teclea_Y_Deja(f.txtNumero(12), "12345");
    EXPECT_EQ(f.txtNumero(12)->text(), "1.234");
    Elige(f.cmboDato(0), "07");
    EXPECT_FALSE(f.cmboDato(1)->property("Bloqueado").toBool());
    EXPECT_FALSE(f.txtNumero(12)->isVisible());
    // The hours are emptied along with their box, so a value nobody can see is not kept for the
    // new identification.
    EXPECT_EQ(f.txtNumero(12)->text(), "");
    EXPECT_TRUE(f.txtDatoVarios()->isVisible());
    EXPECT_FALSE(f.Etiqueta(47)->isVisible());
    Elige(f.cmboDato(0), "03");
    EXPECT_FALSE(f.txtDatoVarios()->isVisible());
    EXPECT_TRUE(f.Etiqueta(47)->text().startsWith("Entre los conceptos incluidos en material"));

    // Expense type "06" and payment "99" need their "other" text filled in.
    Teclea_Y_Deja(f.txtDato(0), "5");
    EXPECT_FALSE(f.txtDato(2)->isVisible());
    Elige(f.cmboDato(1), "06");
    Elige(f.cmboDato(2), "99");
    EXPECT_TRUE(f.txtDato(2)->isVisible());
    EXPECT_TRUE(f.txtDato(6)->isVisible());
    modal.clear();
    pulsa(f.Boton(Facturas::GrabarFactura));
    // This text is required outright: the message comes without the offer to save anyway, and the
    // first missing box gets the focus.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_TRUE(f.txtDato(2)->hasFocus());
    Teclea_Y_Deja(f.txtDato(2), "Tipo propio");
    modal.clear();
    pulsa(f.Boton(Facturas::GrabarFactura));
    EXPECT_EQ(modal.count(), 1);
    // With the type filled in, the check moves on to the next missing text, that of the payment.
    EXPECT_TRUE(f.txtDato(6)->hasFocus());
    // Another form of payment hides its text box, and with it the requirement.
    Elige(f.cmboDato(2), "01");
    EXPECT_FALSE(f.txtDato(6)->isVisible());
    // A date that does not exist: 8049 and the focus back in the field.
    modal.clear();
    Teclea_Y_Deja(f.txtDato(8), "31/02/05");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_TRUE(f.txtDato(8)->hasFocus());
    // The one row is the invoice stored at the start: none of the refused saves wrote anything.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81GA"), "1");
}

// A QPlainTextEdit takes Tab as a character unless told otherwise. The text must therefore come
// out without one, and the focus must move on.
TEST_F(GastosTest, TabLeavesTheOtherExpensesBoxAsItLeavesEveryOtherField) {
    abreGastos();
    pulsa(p()->Boton(Facturas::Anadir));
    frmTRFA& f = *p();
    Elige(f.cmboDato(0), "07");
    QPlainTextEdit* varios = f.txtDatoVarios();
    ASSERT_TRUE(varios->isVisible());
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    varios->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(varios, "Fotocopias");
    QTest::keyClick(varios, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(varios->hasFocus());
    EXPECT_EQ(varios->toPlainText(), "Fotocopias");
    // Sent to whichever widget has the focus now, so the way back is tried from where Tab really
    // led.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(varios->hasFocus()) << "Shift+Tab comes back to it";
}

// The degree list depends on the main title, and the teachers' sum depends on the rows. Both are
// followed until nothing is left to show.
TEST_F(GastosTest, DegreeListFollowsTheMainTitleAndTheLastTeacherGoesWithItsSum) {
    factura(4, "06", 162.5, false);
    profesor(4, "12345678", 125, 37.5, true);
    abreGastos();
    abreFactura(1, Facturas::Modificar);
    pulsa(p()->Boton(Facturas::Profesorado));
    p()->Profesorado()->setCurrentRow(1);
    pulsa(p()->Boton(Facturas::ModificarProfesor));
    frmTRFA& f = *p();
    EXPECT_FALSE(f.cmboDato(4)->isEnabled());
    Elige(f.cmboDato(3), "09");
    ASSERT_TRUE(f.cmboDato(4)->isEnabled());
    EXPECT_EQ(f.cmboDato(4)->itemText(0), "");
    // The degrees offered begin with the code of the title, 09, after a blank entry for no choice.
    EXPECT_EQ(f.cmboDato(4)->itemText(1), "0901 - Magisterio");
    f.cmboDato(4)->setCurrentIndex(1);
    pulsa(f.Boton(Facturas::GrabarProfesor));
    // The codes are stored, without the text shown beside them.
    EXPECT_EQ(enTR("SELECT PE81TITU || '/' || PE81DILI FROM TBBS81PE"), "09/0901");
    Elige(f.cmboDato(3), "02");
    EXPECT_FALSE(f.cmboDato(4)->isEnabled());
    pulsa(f.Boton(Facturas::GrabarProfesor));
    // A title without degrees stores NULL, so the old 0901 does not stay behind. Without the
    // IFNULL the joined text would be NULL as well.
    EXPECT_EQ(enTR("SELECT PE81TITU || '/' || IFNULL(PE81DILI, 'nada') FROM TBBS81PE"), "02/nada");
    pulsa(f.Boton(Facturas::VolverDelProfesor));

    // Deleting asks twice; the last teacher leaves an empty list and no sum.
    f.Profesorado()->setCurrentRow(1);
    pulsa(f.Boton(Facturas::BorrarProfesor));
    EXPECT_FALSE(f.Boton(Facturas::RecuperaProfesor)->isVisible());
    // Nothing of the teacher about to go looks as if it could be typed in.
    for (QWidget* w : f.Frame(3)->findChildren<QWidget*>()) {
        // Looks at the boxes the user sees on this frame. The line edit inside a combo box is
        // passed over, since the combo itself is checked.
        if (!w->isVisibleTo(f.Frame(3)) ||
            !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        SCOPED_TRACE(w->objectName().toStdString() + "(" +
                     w->property("Index").toString().toStdString() + ")");
        EXPECT_FALSE(w->isEnabled());
    }
    modal.clear();
    modal.press("Sí");
    // Accepting the first question and refusing the second leaves the teacher in place.
    modal.press("No");
    pulsa(f.Boton(Facturas::GrabarProfesor));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81PE"), "1");
    modal.press("Sí");
    modal.press("Sí");
    pulsa(f.Boton(Facturas::GrabarProfesor));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS81PE"), "0");
    EXPECT_EQ(f.Frente(), 2);
    EXPECT_EQ(f.Profesorado()->rowCount(), 0);
    EXPECT_FALSE(f.Boton(Facturas::ModificarProfesor)->isVisible());
    EXPECT_FALSE(f.Boton(Facturas::BorrarProfesor)->isVisible());
    // The sum is emptied rather than set to 0, as for an invoice that never had teachers.
    EXPECT_EQ(f.txtNumero(1)->text(), "");
    // Back on the invoice: without teachers its identification can change again.
    pulsa(f.Boton(Facturas::VolverDelProfesorado));
    EXPECT_TRUE(f.cmboDato(0)->isEnabled());
    EXPECT_TRUE(f.Etiqueta(21)->isVisible());
}

}  // namespace
