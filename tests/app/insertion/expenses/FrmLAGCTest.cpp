/*
 * Drives the supplier-invoice screen by its buttons and fields, then compares captions, focus and
 * messages with what the tables hold. The fixture reaches the screen through project 2 and its
 * expense menu, and seeds or reads invoice rows in la, while dg holds the action index. Answers
 * are queued in modal before the press that raises the question. Saving writes the invoice,
 * leaving its frame settles the flags, and returning to the expense menu carries the kind's total
 * to the project row. Flags are -1 for true and 0 for false.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/insertion/expenses/FrmLAGC.h"
#include "app/pickers/FrmRECU.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/insertion/expenses/FacturasFixture.h"
#include "tests/app/pickers/Seleccion.h"

using kestro::test::borraPendientes;
using kestro::test::FacturasProyecto;
using kestro::test::MenuGastos;
using kestro::test::MenuProyecto;
using kestro::test::Pulsa;
using kestro::test::Seleccion;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

namespace {

// Adds to the base fixture the route to the invoice screen, a form filler, a row seeder and a row
// reader. Seed rows before opening the screen, or unload and show it again, so that its grid reads
// them.
class FrmLAGCTest : public kestro::test::FacturasTest {
  protected:
    // The expense menu's button of the kind, pressed.
    FrmLAGC& abreFacturas(int boton) {
        // With the expense menu already loaded the project is not opened again, so a test can call
        // this for one kind after another. EXPECT is used because ASSERT returns without a value
        // and would not compile in a method that returns a reference.
        if (!Formularios::EstaCargado("FrmLAGA")) {
            EXPECT_GT(abreProyecto(2), 0);
            Pulsa(menu()->Boton(MenuProyecto::Gastos));
        }
        // Presses that move to another form go through Pulsa, while those that stay inside the
        // form use click().
        Pulsa(gastos()->Boton(boton));
        // The focus checks need this form's window to be the active one, since a widget in an
        // inactive window has no focus.
        activa(facturas());
        return *facturas();
    }
    // The form is looked up by name on each call, so the result follows an unload and a new show.
    // qobject_cast gives null if the form found is not a FrmLAGC.
    FrmLAGC* facturas() { return qobject_cast<FrmLAGC*>(Formularios::Cargado("FrmLAGC")); }

    // Types a complete invoice, leaving each field in turn so that its formatting and checks run.
    // Index 0 is the concept, 10 the provider's NIF, 1 its name, 2 the invoice number, 3 the
    // invoice date and 11 the payment date; number 1 is the invoice amount and 2 the imputed one.
    static void rellena(FrmLAGC& f, const char* concepto, const char* importe,
                        const char* imputado) {
        Teclea_Y_Deja(f.txtDato(0), concepto);
        Teclea_Y_Deja(f.txtDato(10), "B12345678");
        Teclea_Y_Deja(f.txtDato(1), "Proveedor SA");
        Teclea_Y_Deja(f.txtDato(2), "F-1");
        // The first day the date window accepts, typed without leading zeros so that the field has
        // to complete it to 01/03/2005.
        Teclea_Y_Deja(f.txtDato(3), "1/3/2005");
        Teclea_Y_Deja(f.txtNumero(1), importe);
        Teclea_Y_Deja(f.txtNumero(2), imputado);
        // This date lies years after the window that ends on 30/04/2006 and is still stored,
        // because the window applies to the invoice date alone.
        Teclea_Y_Deja(f.txtDato(11), "01/01/2010");
    }
    // A stored invoice of project 2.
    void factura(int id, const char* tipo, const char* importe, const char* imputado,
                 const char* okda = "-1") {
        // The first arg() fills each %1, so id also ends up in the concept and invoice number: id
        // 5 gives "Póliza 5" and "N-5". The second call then fills %2 to %5 in one pass. BSLA_OKDE
        // and BSLA_OK are not given here; the screen works them out when the invoice is left.
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSILGC_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                         "BSLA_IDPRO, BSLA_IDGASTO, BSLA_TIPO, BSLA_CONCEPTO, BSLA_NIFP, "
                         "BSLA_PRO, BSLA_NFA, BSLA_FCF, BSLA_FCP, BSLA_IMPORTE, BSLA_IMPIMP, "
                         "BSLA_OKDA) VALUES ('A11111111', '000', 'AC', 2, %1, '%2', 'Póliza %1', "
                         "'B1', 'Aseguradora', 'N-%1', '2005-06-01', '2005-07-01', %3, %4, %5)")
                     .arg(id)
                     .arg(tipo, importe, imputado, okda)});
    }
    // Gives one invoice as concept|amount|imputed|flags, or an empty string when the row is gone.
    // quote() turns a null amount into the word NULL, which would otherwise make the whole
    // concatenation null. The three flags run together without a separator: "-100" reads as -1, 0,
    // 0 and "0-10" as 0, -1, 0.
    QString fila(int id) {
        return la_(QString("SELECT BSLA_CONCEPTO || '|' || quote(BSLA_IMPORTE) || '|' || "
                           "quote(BSLA_IMPIMP) || '|' || BSLA_OKDA || BSLA_OKDE || BSLA_OK "
                           "FROM TBBSILGC_J WHERE BSLA_IDGASTO=%1")
                       .arg(id));
    }
};

// Runs one full cycle of add, save again, modify and delete for each of three kinds against the
// same tables, so the identifiers and the project total carry over from one kind to the next.
TEST_F(FrmLAGCTest, AUserKeepsTheInvoicesOfEachKindAndTheKindTotalFollows) {
    WaitRecorder espera;
    // Identifiers up to 57 are taken by another project.
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILGC_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IDGASTO, BSLA_TIPO) VALUES ('B22222222', '000', 'AC', 9, 57, '1')"});
    // What differs between kinds: the menu button, the stored type, the caption, and the project
    // columns that take the kind's total and its completeness flag.
    struct Clase {
        int boton;
        const char* tipo;
        const char* titulo;
        const char* total;
        const char* bandera;
    };
    const Clase clases[] = {
        {MenuGastos::DocenteExterno, "1", "GASTOS DE PERSONAL DOCENTE EXTERNO", "BSLA_PEEX",
         "BSLA_OKPE"},
        {MenuGastos::OtrosGastos, "3", "OTROS GASTOS DE FORMACIÓN", "BSLA_MFLE", "BSLA_OKGM"},
        {MenuGastos::Seguros, "4", "SEGUROS DE PARTICIPANTES EN FORMACIÓN PRÁCTICA", "BSLA_GEAD",
         "BSLA_OKGE"},
    };
    // The next identifier is one more than the largest in the whole table, whatever its project or
    // kind, so the row 57 of project 9 makes the first one 58.
    int siguiente = 58;
    // The project's total before the current kind. It grows by 2500 per kind, so BSLA_IMPPRE goes
    // 2500, 5000, 7500.
    double previo = 0;
    for (const Clase& c : clases) {
        SCOPED_TRACE(c.tipo);
        FrmLAGC& f = abreFacturas(c.boton);
        EXPECT_EQ(vgsTipoGasto, c.tipo);
        // The three kinds share this value; vgsTipoGasto is what tells them apart.
        EXPECT_EQ(FrmLAGC::vmiTipo, 4);
        EXPECT_EQ(f.Frame(0)->title(), c.titulo);
        // From the second kind on, the project already has invoices of earlier kinds, so an empty
        // grid also shows that the list is filtered by kind.
        EXPECT_EQ(f.Personal()->rowCount(), 0);
        // isVisibleTo asks whether the button itself is hidden, without depending on the form
        // being on screen.
        EXPECT_FALSE(f.Boton(FacturasProyecto::Modificar)->isVisibleTo(&f));
        EXPECT_FALSE(f.Boton(FacturasProyecto::Borrar)->isVisibleTo(&f));

        // A first invoice, saved twice: one row, the table's next identifier.
        modal.clear();
        f.Boton(FacturasProyecto::Anadir)->click();
        EXPECT_EQ(f.Frame(1)->title(), QString(c.titulo) + " - AÑADIR");
        EXPECT_TRUE(f.txtDato(0)->hasFocus());
        rellena(f, "Curso", "1000", "12,345");
        // Further decimals are dropped on leaving the field: 12,345 becomes 12,34 and not 12,35.
        EXPECT_EQ(f.txtNumero(2)->text(), "12,34");
        EXPECT_EQ(f.txtDato(3)->text(), "01/03/2005");
        f.Boton(FacturasProyecto::Grabar)->click();
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
        // The first save turns add mode into modify mode. Without that change the second save
        // below would insert another row.
        EXPECT_EQ(f.Modo(), "M");
        EXPECT_EQ(f.Frame(1)->title(), QString(c.titulo) + " - MODIFICAR");
        const int primera = siguiente++;
        EXPECT_EQ(fila(primera), "Curso|1000.0|12.34|-1-1-1");
        EXPECT_EQ(la_(QString("SELECT BSLA_TIPO || BSLA_NIFP || BSLA_FCP FROM TBBSILGC_J WHERE "
                              "BSLA_IDGASTO=%1")
                          .arg(primera)),
                  QString(c.tipo) + "B123456782010-01-01");
        Teclea_Y_Deja(f.txtNumero(2), "1000");
        f.Boton(FacturasProyecto::Grabar)->click();
        EXPECT_EQ(f.Personal()->rowCount(), 1);
        EXPECT_EQ(fila(primera), "Curso|1000.0|1000.0|-1-1-1");
        f.Boton(FacturasProyecto::Volver)->click();
        // Grid rows are numbered from 1, and coming back selects the invoice just edited.
        EXPECT_EQ(f.Personal()->currentRow(), 1);

        // A second one imputes more than its amount: incorrect once left.
        f.Boton(FacturasProyecto::Anadir)->click();
        rellena(f, "Material", "1000", "1500");
        f.Boton(FacturasProyecto::Grabar)->click();
        const int segunda = siguiente++;
        // The save itself still marks the invoice as correct, although 1500 is more than 1000. The
        // comparison is made on Volver.
        EXPECT_EQ(fila(segunda), "Material|1000.0|1500.0|-1-1-1");
        modal.clear();
        f.Boton(FacturasProyecto::Volver)->click();
        // Everything was saved, so leaving asks nothing even though it rewrites the flags.
        EXPECT_EQ(modal.count(), 0);
        // The data are complete (-1), but the amounts fail (0), and the overall flag needs both,
        // so it is 0 as well.
        EXPECT_EQ(fila(segunda), "Material|1000.0|1500.0|-100");
        EXPECT_EQ(f.Personal()->currentRow(), 2);

        // Modifying the first, then adding: the first stays as it was.
        f.Personal()->setCurrentRow(1);
        // Moving the current row and emitting the signal by hand stands for a user's click on the
        // row.
        emit f.Personal()->clicked();
        f.Boton(FacturasProyecto::Modificar)->click();
        EXPECT_EQ(f.txtDato(0)->text(), "Curso");
        EXPECT_EQ(f.txtNumero(1)->text(), "1.000");
        f.Boton(FacturasProyecto::Volver)->click();
        f.Boton(FacturasProyecto::Anadir)->click();
        EXPECT_EQ(f.txtDato(0)->text(), "");
        // The hidden field carries the identifier of the invoice being edited. It has to be empty
        // after Añadir, or the new invoice would still point at the first one.
        EXPECT_EQ(f.Oculto("txtIDG")->text(), "");
        rellena(f, "Otro", "40", "40");
        f.Boton(FacturasProyecto::Grabar)->click();
        const int tercera = siguiente++;
        EXPECT_EQ(fila(primera), "Curso|1000.0|1000.0|-1-1-1");
        EXPECT_EQ(fila(tercera), "Otro|40.0|40.0|-1-1-1");
        f.Boton(FacturasProyecto::Volver)->click();
        EXPECT_EQ(f.Personal()->rowCount(), 3);

        // Deleting the last one.
        EXPECT_EQ(f.Personal()->currentRow(), 3);
        // Borrar deletes nothing yet: it shows the invoice with its fields disabled and turns
        // Grabar into the button that confirms.
        f.Boton(FacturasProyecto::Borrar)->click();
        EXPECT_EQ(f.Boton(FacturasProyecto::Grabar)->text(), "Borrar");
        EXPECT_FALSE(f.Boton(FacturasProyecto::RecuperaJustificacion)->isVisibleTo(&f));
        EXPECT_FALSE(f.txtDato(10)->isEnabled());
        EXPECT_FALSE(f.txtDato(11)->isEnabled());
        EXPECT_FALSE(f.txtNumero(2)->isEnabled());
        // The delete asks twice, and the answers are used in the order queued. A No to the second
        // question keeps the row and leaves the form in delete mode.
        modal.press("Sí");
        modal.press("No");
        f.Boton(FacturasProyecto::Grabar)->click();
        EXPECT_EQ(f.Modo(), "B");
        EXPECT_NE(fila(tercera), "");
        modal.press("Sí");
        modal.press("Sí");
        f.Boton(FacturasProyecto::Grabar)->click();
        EXPECT_EQ(fila(tercera), "");
        siguiente = tercera;  // the largest identifier went with it
        EXPECT_EQ(f.Personal()->rowCount(), 2);
        // After a delete the selection goes to the first row, not to the neighbour of the deleted
        // one.
        EXPECT_EQ(f.Personal()->currentRow(), 1);
        EXPECT_TRUE(f.Frame(0)->isVisible());

        // Menu Gastos: the kind's total, its flag and the expenses flag follow the rows.
        Pulsa(f.Boton(FacturasProyecto::MenuGastos));
        ASSERT_NE(gastos(), nullptr);
        // The two invoices left impute 1000 + 1500 = 2500. The second exceeds its amount, so the
        // kind's flag and the project's expenses flag are both 0.
        EXPECT_EQ(proyecto(QString("quote(%1) || '|' || %2 || '|' || BSLA_OKDG || '|' || "
                                   "quote(BSLA_IMPPRE)")
                               .arg(c.total, c.bandera)),
                  QString("2500.0|0|0|%1.0").arg(previo + 2500));
        // The same result has to reach three places: the project row, this global and the action
        // index.
        EXPECT_FALSE(vgbOKDG);
        EXPECT_EQ(dg_("SELECT OKDG FROM TBBSACCI WHERE IDACCION=2"), "0");
        previo += 2500;
    }
    // One wait of 2000 ms for the confirmed delete of each kind; the saves and the refused delete
    // add none.
    EXPECT_EQ(espera.totalMilliseconds(), 3 * 2000);

    // With the incorrect invoice of kind "4" mended the kind is complete again.
    FrmLAGC& f = abreFacturas(MenuGastos::Seguros);
    // Row 2 is the invoice that imputes 1500 of 1000. Lowered to 1000 it no longer exceeds its
    // amount, and the kind's total becomes 1000 + 1000 = 2000.
    f.Personal()->setCurrentRow(2);
    f.Boton(FacturasProyecto::Modificar)->click();
    Teclea_Y_Deja(f.txtNumero(2), "1000");
    f.Boton(FacturasProyecto::Grabar)->click();
    f.Boton(FacturasProyecto::Volver)->click();
    Pulsa(f.Boton(FacturasProyecto::MenuGastos));
    EXPECT_EQ(proyecto("BSLA_OKGE || '|' || quote(BSLA_GEAD)"), "-1|2000.0");
}

// Grabar checks the concept, then the NIF, then the invoice date, and only afterwards asks about a
// missing provider. The provider stays empty through the table of cases, yet each one gives a
// single message.
TEST_F(FrmLAGCTest, TheChecksStopAtTheirFirstFailureAndTheDateWindowKeepsItsEnds) {
    FrmLAGC& f = abreFacturas(MenuGastos::OtrosGastos);
    f.Boton(FacturasProyecto::Anadir)->click();
    struct Caso {
        const char* concepto;
        const char* nif;
        const char* fecha;
        const char* texto;
        QWidget* foco;
    };
    // The first case lacks both concept and NIF and must stop at the concept. The dates are the
    // day before the window opens, 28/02/2005, and the day after it closes, 01/05/2006.
    const Caso casos[] = {
        {"", "", "01/03/2005", "Debe indicar el dato.", f.txtDato(0)},
        {"Curso", "", "01/03/2005", "Debe indicar el dato.", f.txtDato(10)},
        {"Curso", "B1", "28/02/2005", "La fecha no puede ser menor que 01-03-2005", f.txtDato(3)},
        {"Curso", "B1", "01/05/2006", "La fecha no puede ser mayor que 30-04-2006", f.txtDato(3)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.nif << " " << c.fecha);
        Teclea_Y_Deja(f.txtDato(0), c.concepto);
        Teclea_Y_Deja(f.txtDato(10), c.nif);
        Teclea_Y_Deja(f.txtDato(3), c.fecha);
        modal.clear();
        f.Boton(FacturasProyecto::Grabar)->click();
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, c.texto);
        EXPECT_TRUE(c.foco->hasFocus());
    }
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");

    // A text that is no date is refused on leaving the field.
    modal.clear();
    Teclea_Y_Deja(f.txtDato(11), "ayer");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_TRUE(f.txtDato(11)->hasFocus());
    // Typed and straight to Grabar with the mouse: said once, nothing written.
    f.txtDato(11)->selectAll();
    // keyClicks leaves the cursor in the field, so it is the mouse press on Grabar that makes the
    // field lose focus. 31/02 has the shape of a date but is no day of the calendar.
    QTest::keyClicks(f.txtDato(11), "31/02/2005");
    // The second pass types nothing new: the wrong text still has to be refused, again with one
    // message and not one from the field plus one from Grabar.
    for (int vez = 0; vez < 2; ++vez) {
        modal.clear();
        QTest::mouseClick(f.Boton(FacturasProyecto::Grabar), Qt::LeftButton);
        ASSERT_EQ(modal.count(), 1) << vez;
        EXPECT_EQ(modal.last().text, "Dato incorrecto");
        EXPECT_TRUE(f.txtDato(11)->hasFocus());
    }
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");
    // An empty payment date is accepted, which lets the later checks be reached.
    Teclea_Y_Deja(f.txtDato(11), "");

    // The last day passes; the empty provider is mandatory: No goes back to it.
    Teclea_Y_Deja(f.txtDato(3), "30/04/2006");
    modal.clear();
    modal.press("No");
    f.Boton(FacturasProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_TRUE(f.txtDato(1)->hasFocus());
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");
    // Yes stores it as incomplete, whatever its amounts.
    Teclea_Y_Deja(f.txtNumero(1), "2500,5");
    EXPECT_EQ(f.txtNumero(1)->text(), "2.500,5");
    Teclea_Y_Deja(f.txtNumero(2), "100");
    modal.press("Sí");
    f.Boton(FacturasProyecto::Grabar)->click();
    // Saved as incomplete, the invoice has its three flags at 0 until it is left.
    EXPECT_EQ(fila(1), "Curso|2500.5|100.0|000");
    f.Boton(FacturasProyecto::Volver)->click();
    // Leaving compares the amounts, and 100 does not exceed 2500,5, so the middle flag becomes -1.
    // The overall flag stays 0 because the provider is still missing.
    EXPECT_EQ(fila(1), "Curso|2500.5|100.0|0-10");

    // An empty invoice date passes the checks.
    f.Boton(FacturasProyecto::Anadir)->click();
    Teclea_Y_Deja(f.txtDato(0), "Sin fecha");
    Teclea_Y_Deja(f.txtDato(10), "B1");
    modal.clear();
    modal.press("Sí");
    f.Boton(FacturasProyecto::Grabar)->click();
    // The question about the provider and the message that the row was saved.
    EXPECT_EQ(modal.count(), 2);
    // The empty date is stored as a null, not as an empty text.
    EXPECT_EQ(la_("SELECT quote(BSLA_FCF) FROM TBBSILGC_J WHERE BSLA_IDGASTO=2"), "NULL");
}

// Discarding typed changes must leave the stored amounts alone, and the flags written on the way
// out have to match those amounts.
TEST_F(FrmLAGCTest, LeavingWithoutSavingKeepsTheStoredAmountsForTheFlags) {
    factura(5, "1", "100", "100");
    FrmLAGC& f = abreFacturas(MenuGastos::DocenteExterno);
    ASSERT_EQ(f.Personal()->rowCount(), 1);
    EXPECT_EQ(f.Personal()->currentRow(), 1);

    // Añadir and straight back: nothing asked, nothing stored, the row selected again.
    modal.clear();
    f.Boton(FacturasProyecto::Anadir)->click();
    f.Boton(FacturasProyecto::Volver)->click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "1");
    EXPECT_EQ(f.Personal()->currentRow(), 1);

    f.Boton(FacturasProyecto::Modificar)->click();
    EXPECT_EQ(f.txtDato(3)->text(), "01/06/2005");
    Teclea_Y_Deja(f.txtNumero(2), "0");
    // No keeps the frame open with the typed 0 still in place; Yes then abandons it.
    modal.press("No");
    f.Boton(FacturasProyecto::Volver)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_EQ(f.txtNumero(2)->text(), "0");
    EXPECT_TRUE(f.Frame(1)->isVisible());
    modal.press("Sí");
    f.Boton(FacturasProyecto::Volver)->click();
    EXPECT_TRUE(f.Frame(0)->isVisible());
    // The row still imputes 100 of 100, so it is flagged complete and correct despite the 0 that
    // was on screen.
    EXPECT_EQ(fila(5), "Póliza 5|100.0|100.0|-1-1-1");
}

// An invoice changed through the expense menu alone: the justified amount the
// menu leaves in the action index is the project row's, to the cent, and
// not the remainder of a binary subtraction.
TEST_F(FrmLAGCTest, AnInvoiceChangedThroughTheMenuLeavesTheIndexTheProjectsJustifiedAmount) {
    // The project row and the action index start from the same 150 of income and 1000 of subsidy,
    // so the justified amount can be compared in both afterwards.
    TempProgramFolder::exec(
        la, {"UPDATE TBBSILPR_J SET BSLA_IMPPRE=3004.2, BSLA_MFLE=3004.2, BSLA_INGENT=150, "
             "BSLA_TOTAL=1000 WHERE BSLA_IDPRO=2",
             "UPDATE TBBSILPR_G SET BSLA_TOTAL_F=1000 WHERE BSLA_IDPRO=2"});
    TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET BSOFIN=150, BSIPRO=0, BSSUBV=1000 WHERE IDACCION=2"});
    factura(1, "3", "5000", "3004.2");
    FrmLAGC& f = abreFacturas(MenuGastos::OtrosGastos);
    ASSERT_EQ(f.Personal()->rowCount(), 1);
    f.Personal()->setCurrentRow(1);
    f.Boton(FacturasProyecto::Modificar)->click();
    Teclea_Y_Deja(f.txtNumero(2), "3004,3");
    modal.clear();
    f.Boton(FacturasProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    f.Boton(FacturasProyecto::Volver)->click();
    Pulsa(f.Boton(FacturasProyecto::MenuGastos));
    ASSERT_NE(gastos(), nullptr);
    Pulsa(gastos()->Boton(MenuGastos::MenuPrincipal));
    // The expense menu has to be gone before the index is read, since leaving it is the step that
    // updates the index.
    ASSERT_EQ(gastos(), nullptr);
    // 3004.3 - 150 - 1000 = 1854.3. Printing 17 significant digits would expose a trailing
    // remainder that a shorter format rounds away.
    EXPECT_EQ(proyecto("BSLA_IMPPRE || '|' || printf('%!.17g', BSLA_IJUS)"), "3004.3|1854.3");
    EXPECT_EQ(dg_("SELECT BSGAST || '|' || printf('%!.17g', BSJUS) FROM TBBSACCI WHERE IDACCION=2"),
              "3004.3|1854.3");
}

TEST_F(FrmLAGCTest, AnInvoiceThatCouldNotBeWrittenLeavesTheScreenAsBefore) {
    // RAISE(ABORT) makes each insert into the invoice table fail and undoes it, so the screen sees
    // a database error at the moment of saving.
    TempProgramFolder::exec(la, {"CREATE TRIGGER sin_altas BEFORE INSERT ON TBBSILGC_J BEGIN "
                                 "SELECT RAISE(ABORT, 'sin altas'); END"});
    FrmLAGC& f = abreFacturas(MenuGastos::DocenteExterno);
    f.Boton(FacturasProyecto::Anadir)->click();
    rellena(f, "Curso", "10", "10");
    modal.clear();
    f.Boton(FacturasProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_NE(modal.last().text, "Registro grabado correctamente.");
    // The form changes to modify mode only after a successful write, so the user can press Grabar
    // again and still add.
    EXPECT_EQ(f.Modo(), "A");
    EXPECT_EQ(f.Frame(1)->title(), "GASTOS DE PERSONAL DOCENTE EXTERNO - AÑADIR");
    EXPECT_EQ(f.Oculto("txtIDG")->text(), "");
    EXPECT_EQ(f.Personal()->rowCount(), 0);
    // The input is still unsaved.
    modal.clear();
    modal.press("Sí");
    f.Boton(FacturasProyecto::Volver)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");

    // A stored invoice whose change could not be written keeps its flags by what is stored.
    TempProgramFolder::exec(la, {"DROP TRIGGER sin_altas"});
    factura(5, "1", "100", "100");
    // The trigger fires only for updates that set BSLA_IMPIMP. Saving the invoice fails, while a
    // statement that sets just the flags still goes through.
    TempProgramFolder::exec(
        la, {"CREATE TRIGGER sin_cambios BEFORE UPDATE OF BSLA_IMPIMP ON TBBSILGC_J BEGIN "
             "SELECT RAISE(ABORT, 'sin cambios'); END"});
    Formularios::Descarga("FrmLAGC");
    // The comma operator shows the form first and looks it up afterwards. From here on g is used,
    // because f refers to the form that was unloaded.
    FrmLAGC& g = *(Formularios::Muestra("FrmLAGC"), facturas());
    g.Boton(FacturasProyecto::Modificar)->click();
    Teclea_Y_Deja(g.txtNumero(2), "0");
    modal.clear();
    g.Boton(FacturasProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    modal.press("Sí");
    g.Boton(FacturasProyecto::Volver)->click();
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_EQ(fila(5), "Póliza 5|100.0|100.0|-1-1-1");
}

// The picker lists invoices of the project that share the current kind. It copies the concept and
// both amounts into the form and stores nothing.
TEST_F(FrmLAGCTest, TheRecordPickerFillsOnlyTheConceptAndTheAmounts) {
    factura(5, "4", "2500.5", "100");
    factura(6, "1", "1", "1");  // another kind: not offered
    FrmLAGC& f = abreFacturas(MenuGastos::Seguros);
    f.Boton(FacturasProyecto::Anadir)->click();
    Teclea_Y_Deja(f.txtDato(10), "B2");
    Teclea_Y_Deja(f.txtDato(1), "Mío");

    // Cancelled: nothing changes.
    modal.clear();
    f.Boton(FacturasProyecto::RecuperaJustificacion)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(f.txtDato(0)->text(), "");

    int filas = 0;
    // The handler runs inside the button press that opens the picker, while filas is still alive.
    // Casting to a reference throws if some other dialog appears, and the dialog's own result is
    // returned as the answer.
    modal.answer([&filas](QDialog& d) {
        auto& picker = dynamic_cast<FrmRECU&>(d);
        picker.show();
        filas = picker.Datos()->rowCount();
        picker.Datos()->setCurrentRow(1);
        picker.Boton(Seleccion::Seleccionar)->click();
        return d.result();
    });
    f.Boton(FacturasProyecto::RecuperaJustificacion)->click();
    // The invoice screen announces itself to the picker by the same name as the staff screen does.
    EXPECT_EQ(vgsPantallaLlamante, "FRMLAGP");
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(f.txtDato(0)->text(), "Póliza 5");
    EXPECT_EQ(f.txtNumero(1)->text(), "2.500,5");
    EXPECT_EQ(f.txtNumero(2)->text(), "100");
    // The chosen row has NIF "B1", provider "Aseguradora" and a date, but what the user typed
    // stays and the empty date stays empty.
    EXPECT_EQ(f.txtDato(10)->text(), "B2");
    EXPECT_EQ(f.txtDato(1)->text(), "Mío");
    EXPECT_EQ(f.txtDato(3)->text(), "");
    EXPECT_TRUE(f.txtDato(0)->hasFocus());
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "2");
}

// The delete first needs a numeric identifier in the hidden field, then two confirmations. With
// the grid empty, the buttons that act on a row disappear.
TEST_F(FrmLAGCTest, DeletingTheOnlyInvoiceHidesModifyAndDeleteAndWantsANumericId) {
    WaitRecorder espera;
    factura(5, "3", "10", "10");
    FrmLAGC& f = abreFacturas(MenuGastos::OtrosGastos);
    EXPECT_TRUE(f.Boton(FacturasProyecto::Modificar)->isVisibleTo(&f));
    f.Boton(FacturasProyecto::Borrar)->click();
    // An identifier that is no number stops the delete before its questions.
    f.Oculto("txtIDG")->setText("5x");
    modal.clear();
    f.Boton(FacturasProyecto::Grabar)->click();
    // One message and no question: the row must survive because the text "5x" is not accepted as
    // 5.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe seleccionar el registro.");
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "1");
    f.Oculto("txtIDG")->setText("5");
    modal.press("Sí");
    modal.press("Sí");
    f.Boton(FacturasProyecto::Grabar)->click();
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");
    EXPECT_FALSE(f.Boton(FacturasProyecto::Modificar)->isVisibleTo(&f));
    EXPECT_FALSE(f.Boton(FacturasProyecto::Borrar)->isVisibleTo(&f));
    EXPECT_EQ(f.Modo(), "");
    EXPECT_EQ(espera.totalMilliseconds(), 2000);
}

// Both language globals are set after the project is open and before the expense menu is built, so
// the forms created from then on take their texts in Basque.
TEST_F(FrmLAGCTest, TheInvoiceAndInsuranceScreensShowInBasque) {
    EXPECT_GT(abreProyecto(2), 0);
    vgsIdioma = "E";
    vgiNumIdioma = 2;
    Pulsa(menu()->Boton(MenuProyecto::Gastos));
    FrmLAGC& f = abreFacturas(MenuGastos::OtrosGastos);
    EXPECT_EQ(f.Frame(0)->title(), "BESTE TREBAKUNTZA GASTUAK");
    EXPECT_EQ(f.Etiqueta(18)->text(),
              "2. Ekintzari egotzitako zenbatekoa fakturakoa bestekoa izan daiteke gehienez");
    EXPECT_EQ(f.Personal()->columnCaption(6), "Fakturaren\nzenbatekoa");
    f.Boton(FacturasProyecto::Anadir)->click();
    EXPECT_EQ(f.Frame(1)->title(), "BESTE TREBAKUNTZA GASTUAK - ERANTSI");
    EXPECT_EQ(f.Etiqueta(20)->text(), "NIF proveedor");
    EXPECT_EQ(f.Etiqueta(5)->text(), "Egotzitako zenbatekoa");
    EXPECT_EQ(f.Boton(FacturasProyecto::RecuperaJustificacion)->toolTip(),
              "Justifikazio honetan sartutako informazioa berreskuratu.");
    Formularios::Descarga("FrmLAGC");
    ASSERT_TRUE(Formularios::Muestra("FrmLASE"));
    // The insurance screen is reached through the base class that the invoice screens share, which
    // is enough for its frames, labels and buttons.
    auto* s = qobject_cast<PantallaFacturas*>(Formularios::Cargado("FrmLASE"));
    EXPECT_EQ(s->Frame(0)->title(), "ASEGURUAK");
    EXPECT_EQ(s->Etiqueta(5)->text(), "Ekintzari egotzitako zenbatekoa");
    EXPECT_EQ(s->Boton(FacturasProyecto::MenuGastos)->text(), "Gastuen menua");
}

}  // namespace
