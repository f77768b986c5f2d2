/*
 * Drives the staff-cost screen, where a person's row owns monthly lines, and checks the fields
 * against the tables. Control moves inwards from the grid to the row frame, the list of lines and
 * the line frame, and comes back out by one return button per level. A line's amount derives from
 * its pay and hours and the row's agreement hours; the lines add up to the row, the rows to the
 * kind, and the kinds to the project and the action index. Answers to questions are queued in
 * modal before the press that needs them.
 */
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/insertion/expenses/FrmLAGA.h"
#include "app/insertion/expenses/FrmLAGP.h"
#include "app/pickers/FrmRECU.h"
#include "app/pickers/RegistroSelectores.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/insertion/IconosFixture.h"
#include "tests/app/insertion/project/ProyectoFixture.h"
#include "tests/app/pickers/Seleccion.h"

using kestro::test::borraPendientes;
using kestro::test::Elige;
using kestro::test::MenuGastos;
using kestro::test::MenuProyecto;
using kestro::test::Personal;
using kestro::test::Pulsa;
using kestro::test::Seleccion;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

namespace {

// Works on project 2, whose other kinds are seeded as complete, so the project's expenses flag
// depends on the staff rows that each test creates.
class FrmLAGPTest : public kestro::test::ProyectoTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, as the inserts below need its databases. The pickers have
        // to be registered before a test presses one of the J buttons.
        ProyectoTest::SetUp();
        Registra_Selectores();
        // Project 2 (AC): kind "1" already totals 100, the other kinds complete.
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, "
                 "BSLA_IMPPRE, BSLA_PEEX, BSLA_OKPE, BSLA_OKGE, BSLA_OKGM, BSLA_OKPD, "
                 "BSLA_INGENT, BSLA_INGPRO_J, BSLA_TOTAL) VALUES ('A11111111', '000', 2, 'AC', "
                 "100, 100, -1, -1, -1, -1, 0, 0, 0)",
                 "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                 "BSLA_TOTAL_F) VALUES ('A11111111', '000', 'AC', 2, 0)"});
    }
    void TearDown() override {
        // The forms are unloaded before the base tears down, the staff screen ahead of the menu
        // that opened it.
        Formularios::Descarga("FrmLAGP");
        Formularios::Descarga("FrmLAGA");
        ProyectoTest::TearDown();
    }

    // Opens the staff screen for management personnel, going through the project and its expense
    // menu if that menu is not loaded yet. The returned reference is good for that visit; tests
    // call this again after going back to the menu.
    FrmLAGP& abrePersonal() {
        if (!Formularios::EstaCargado("FrmLAGA")) {
            EXPECT_GT(abreProyecto(2), 0);
            Pulsa(menu()->Boton(MenuProyecto::Gastos));
        }
        Pulsa(gastos()->Boton(MenuGastos::PersonalGestion));
        // Focus only moves inside the active window.
        QWidget* ventana = personal()->window();
        ventana->activateWindow();
        QApplication::setActiveWindow(ventana);
        return *personal();
    }
    FrmLAGA* gastos() { return qobject_cast<FrmLAGA*>(Formularios::Cargado("FrmLAGA")); }
    FrmLAGP* personal() { return qobject_cast<FrmLAGP*>(Formularios::Cargado("FrmLAGP")); }

    // A new line typed in the line data frame, saved.
    void lineaNueva(FrmLAGP& f, const char* mes, const char* ano, const char* horas, const char* a,
                    const char* b, const char* c) {
        // Fields are left one by one because the derived ones are worked out on leaving: number 8
        // is the sum of a, b and c, 9 the hourly cost and 10 the imputed amount.
        f.Boton(Personal::AnadirDetalle)->click();
        Elige(f.cmboDato(1), mes);
        Teclea_Y_Deja(f.txtDato(6), ano);
        Teclea_Y_Deja(f.txtNumero(4), horas);
        Teclea_Y_Deja(f.txtNumero(5), a);
        Teclea_Y_Deja(f.txtNumero(6), b);
        Teclea_Y_Deja(f.txtNumero(7), c);
        // Cleared just before saving, so a caller's count covers this save alone.
        modal.clear();
        f.Boton(Personal::GrabarDetalle)->click();
    }
    QString la_(const QString& sql) { return TempProgramFolder::scalar(la, sql); }
    QString dg_(const QString& sql) { return TempProgramFolder::scalar(dg, sql); }
    // A stored staff row 5 of project 2 with one September line.
    void filaGuardada(const char* convenio = "1720") {
        // The stored figures agree with each other: 1500 + 125 + 875 = 2500, an hourly cost of
        // 17.44, and 100 hours make 1744, which the row repeats as its own total. Call this before
        // the screen is opened, so that the grid reads the row.
        TempProgramFolder::exec(
            la,
            {QString("INSERT INTO TBBSILGC_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                     "BSLA_IDGASTO, BSLA_TIPO, BSLA_DNI, BSLA_LET, BSLA_NOM, BSLA_AP1, BSLA_CAT, "
                     "BSLA_HCOG, BSLA_RAN, BSLA_HOR, BSLA_IMPORTEG, BSLA_OKDA, BSLA_OK) VALUES "
                     "('A11111111', '000', 'AC', 2, 5, '2', 'X1234567', 'L', 'Jon', 'Bat', '01', "
                     "%1, 2500, 100, 1744, -1, -1)")
                 .arg(convenio),
             "INSERT INTO TBBSILP2 (BSLANIFD, BSLADISD, BSLASUBD, BSLAIDPD, BSLAIDGD, BSLAIDD, "
             "BSLADMES, BSLADANO, BSLADHOR, BSLADSBR, BSLADPGE, BSLADSSM, BSLADREM, BSLADIMH, "
             "BSLADIMP, BSLATIPOD) VALUES ('A11111111', '000', 'AC', 2, 5, 1, '09', '2005', 100, "
             "1500, 125, 875, 2500, 17.44, 1744, '2')"});
    }
    // The record picker answered with its first row chosen.
    void eligeEnPicker() {
        // The answer is used by the next dialog to open, so this goes right before the J button. A
        // dialog of another type would make the reference cast throw.
        modal.answer([](QDialog& d) {
            auto& picker = dynamic_cast<FrmRECU&>(d);
            picker.show();
            picker.Datos()->setCurrentRow(1);
            picker.Boton(Seleccion::Seleccionar)->click();
            return d.result();
        });
    }
    QString proyecto(const QString& columnas) {
        return la_("SELECT " + columnas + " FROM TBBSILPR_J WHERE BSLA_IDPRO=2");
    }
};

// Follows one staff row from its creation to its deletion and checks after each step that lines,
// row, kind, project and action index agree.
TEST_F(FrmLAGPTest, AUserKeepsAStaffRowAndItsLinesAndTheKindTotalFollows) {
    WaitRecorder espera;
    FrmLAGP& f = abrePersonal();
    EXPECT_EQ(vgsTipoGasto, "2");
    Espera_Iconos_Propios(f);
    // The form's own type is 1 although the expense kind is "2"; the two numberings are separate.
    EXPECT_EQ(FrmLAGP::vmiTipo, 1);
    EXPECT_EQ(f.Frame(0)->title(), "GASTOS DE PERSONAL GESTIÓN");
    EXPECT_EQ(f.Personal()->rowCount(), 0);
    EXPECT_FALSE(f.Boton(Personal::Modificar)->isVisibleTo(&f));
    EXPECT_FALSE(f.Boton(Personal::Borrar)->isVisibleTo(&f));
    EXPECT_EQ(f.Etiqueta(21)->text(), "1. Se han indicado todos sus datos");

    // Añadir and straight back: nothing typed, nothing asked.
    f.Boton(Personal::Anadir)->click();
    EXPECT_EQ(f.Frame(1)->title(), "GASTOS DE PERSONAL GESTIÓN - AÑADIR");
    // Lines hang from a stored row, so their button appears only once the row has been saved.
    EXPECT_FALSE(f.Boton(Personal::Detalles)->isVisibleTo(&f));
    f.Boton(Personal::Volver)->click();
    EXPECT_EQ(modal.count(), 0);

    f.Boton(Personal::Anadir)->click();
    Teclea_Y_Deja(f.txtDato(0), "12345678");
    // The control letter comes from the remainder of the number divided by 23: 12345678 leaves 14,
    // which is Z.
    EXPECT_EQ(f.txtDato(1)->text(), "Z");
    f.txtDato(2)->setText("Ana");
    f.txtDato(3)->setText("Uno");
    f.cmboDato(0)->setCurrentIndex(2);
    Teclea_Y_Deja(f.txtNumero(0), "1720");
    EXPECT_EQ(f.txtNumero(0)->text(), "1.720");
    f.Boton(Personal::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(f.Modo_Personal(), "M");
    EXPECT_EQ(f.Frame(1)->title(), "GASTOS DE PERSONAL GESTIÓN - MODIFICAR");
    EXPECT_TRUE(f.Boton(Personal::Detalles)->isVisibleTo(&f));
    EXPECT_EQ(f.Personal()->rowCount(), 1);
    EXPECT_EQ(f.Personal()->currentRow(), 1);
    // The row's own data are complete (-1), but it has no lines yet, so the overall flag is 0.
    EXPECT_EQ(la_("SELECT BSLA_IDGASTO || '|' || BSLA_DNI || '|' || BSLA_LET || '|' || BSLA_CAT "
                  "|| '|' || BSLA_HCOG || '|' || BSLA_TIPO || '|' || BSLA_OKDA || '|' || BSLA_OK "
                  "FROM TBBSILGC_J"),
              "1|12345678|Z|02|1720.0|2|-1|0");

    // Its monthly lines.
    f.Boton(Personal::Detalles)->click();
    // The row frame is locked while its lines are open, which keeps the agreement hours from
    // changing under them.
    EXPECT_FALSE(f.Frame(1)->isEnabled());
    EXPECT_FALSE(f.Boton(Personal::ModificarDetalle)->isVisibleTo(&f));
    lineaNueva(f, "03", "2005", "100", "1.500", "125", "875");
    // The agreement's 1720 hours a year are 143,33 a month, so 2500 / 143,33 = 17,44 an hour and
    // 100 hours make 1744.
    EXPECT_EQ(f.txtNumero(8)->text(), "2.500");
    EXPECT_EQ(f.txtNumero(9)->text(), "17,44");
    EXPECT_EQ(f.txtNumero(10)->text(), "1.744");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(f.Modo_Detalle(), "M");
    EXPECT_EQ(f.Frame(3)->title(), "DETALLE PERSONAL - MODIFICAR");
    // The row's total is refreshed as soon as the line is saved, without leaving the line frame.
    EXPECT_EQ(f.txtNumero(3)->text(), "1.744");
    // A second Grabar updates the same line.
    Teclea_Y_Deja(f.txtNumero(4), "50");
    f.Boton(Personal::GrabarDetalle)->click();
    // One line and not two: the first save changed the frame to modify mode. 50 hours at 17,44 are
    // 872.
    EXPECT_EQ(la_("SELECT COUNT(*) || '|' || SUM(BSLADIMP) FROM TBBSILP2"), "1|872.0");
    // A January line sorts first; the one just written is the one selected.
    lineaNueva(f, "01", "06", "10", "100", "0", "0");
    EXPECT_EQ(f.Detalle()->rowCount(), 2);
    EXPECT_EQ(f.Detalle()->currentRow(), 1);
    EXPECT_EQ(vgiFilaDetalle, 1);
    // 100 / 143,33 is 0,6977, rounded to 0,70, and 10 hours make 7.
    EXPECT_EQ(la_("SELECT BSLADANO || '|' || BSLADMES || '|' || BSLADIMH || '|' || BSLADIMP || "
                  "'|' || BSLATIPOD FROM TBBSILP2 WHERE BSLADMES='01'"),
              "06|01|0.7|7.0|2");
    // Totals over both lines: 2500 + 100 of pay, 50 + 10 hours and 872 + 7 imputed.
    EXPECT_EQ(f.txtNumero(1)->text(), "2.600");
    EXPECT_EQ(f.txtNumero(2)->text(), "60");
    EXPECT_EQ(f.txtNumero(3)->text(), "879");

    // Back through the frames without a question.
    modal.clear();
    // The levels are left from the inside out: line, list of lines, then the row.
    f.Boton(Personal::VolverDelDetalle)->click();
    f.Boton(Personal::VolverDeLosDetalles)->click();
    EXPECT_TRUE(f.Frame(1)->isEnabled());
    f.Boton(Personal::Volver)->click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(f.Personal()->value(5).toDouble(), 879);

    // New agreement hours recompute the lines.
    f.Boton(Personal::Modificar)->click();
    Teclea_Y_Deja(f.txtNumero(0), "1650");
    // Saving the row reworks its stored lines. 1650 / 12 = 137,5, so the costs become 18,18 and
    // 0,73 an hour, and the amounts 50 x 18,18 = 909 and 10 x 0,73 = 7,3.
    f.Boton(Personal::Grabar)->click();
    EXPECT_EQ(la_("SELECT group_concat(BSLADIMH || '/' || BSLADIMP, ' ') FROM (SELECT * FROM "
                  "TBBSILP2 ORDER BY BSLAIDD)"),
              "18.18/909.0 0.73/7.3");
    EXPECT_EQ(f.txtNumero(3)->text(), "916,3");

    // Menu Gastos totals the kind into the project row.
    Pulsa(f.Boton(Personal::MenuGastos));
    ASSERT_NE(gastos(), nullptr);
    // The 100 already there plus 916.3 gives 1016.3. With this kind complete as well, the expenses
    // flag of the project turns to -1.
    EXPECT_EQ(proyecto("BSLA_PEIN || '|' || BSLA_OKPI || '|' || BSLA_IMPPRE || '|' || BSLA_OKDG"),
              "916.3|-1|1016.3|-1");
    EXPECT_EQ(gastos()->txtNumero(0)->text(), "916,3");
    Pulsa(gastos()->Boton(MenuGastos::MenuPrincipal));
    // The action index is read after leaving the expense menu for the project menu, the step that
    // updates it.
    EXPECT_EQ(dg_("SELECT BSGAST || '|' || OKDG FROM TBBSACCI WHERE IDACCION=2"), "1016.3|-1");

    // Deleting the lines, then the row.
    Pulsa(menu()->Boton(MenuProyecto::Gastos));
    FrmLAGP& g = abrePersonal();
    g.Boton(Personal::Modificar)->click();
    g.Boton(Personal::Detalles)->click();
    // quedan is the number of lines left after each delete, 1 and then 0. Borrar can be pressed
    // again at once because a line stays selected, and the modify button goes away with the last
    // one.
    for (int quedan = 1; quedan >= 0; --quedan) {
        g.Boton(Personal::BorrarDetalle)->click();
        modal.clear();
        modal.press("Sí");
        modal.press("Sí");
        g.Boton(Personal::GrabarDetalle)->click();
        EXPECT_EQ(modal.count(), 2);
        EXPECT_EQ(g.Detalle()->rowCount(), quedan);
        EXPECT_EQ(g.Boton(Personal::ModificarDetalle)->isVisibleTo(&g), quedan > 0);
    }
    // Two confirmed line deletes at 2000 ms each; the saves before them add nothing.
    EXPECT_EQ(espera.totalMilliseconds(), 4000);
    // Without lines the row remains, with its totals at 0 and marked as not correct.
    EXPECT_EQ(la_("SELECT BSLA_RAN || '|' || BSLA_HOR || '|' || BSLA_IMPORTEG || '|' || "
                  "BSLA_OKDE || '|' || BSLA_OK FROM TBBSILGC_J"),
              "0.0|0.0|0.0|0|0");
    EXPECT_EQ(g.txtNumero(3)->text(), "0");
    Pulsa(g.Boton(Personal::MenuGastos));
    // A staff row without lines makes the whole kind incomplete, and with it the project's
    // expenses, even though it adds nothing to the 100.
    EXPECT_EQ(proyecto("BSLA_PEIN || '|' || BSLA_OKPI || '|' || BSLA_IMPPRE || '|' || BSLA_OKDG"),
              "0.0|0|100.0|0");

    FrmLAGP& h = abrePersonal();
    h.Boton(Personal::Borrar)->click();
    EXPECT_EQ(h.Boton(Personal::Grabar)->text(), "Borrar");
    EXPECT_FALSE(h.txtDato(0)->isEnabled());
    // Yes and then No: the second question can still stop the delete, and the form stays in delete
    // mode for another try.
    modal.press("Sí");
    modal.press("No");
    h.Boton(Personal::Grabar)->click();
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "1");
    EXPECT_EQ(h.Modo_Personal(), "B");
    modal.press("Sí");
    modal.press("Sí");
    h.Boton(Personal::Grabar)->click();
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");
    EXPECT_EQ(h.Personal()->rowCount(), 0);
    EXPECT_FALSE(h.Boton(Personal::Modificar)->isVisibleTo(&h));
    Pulsa(h.Boton(Personal::MenuGastos));
    // A kind with no rows counts as complete, unlike a kind holding a row without lines, so both
    // flags return to -1.
    EXPECT_EQ(proyecto("BSLA_PEIN || '|' || BSLA_OKPI || '|' || BSLA_IMPPRE || '|' || BSLA_OKDG"),
              "0.0|-1|100.0|-1");
}

// Grabar checks the number, then its letter, then the agreement hours, and asks about the missing
// name only when those have passed. The name is empty in the table of cases and is never reached
// there.
TEST_F(FrmLAGPTest, TheStaffChecksStopAtTheirFirstFailure) {
    FrmLAGP& f = abrePersonal();
    f.Boton(Personal::Anadir)->click();
    struct Caso {
        const char* dni;
        const char* letra;  // typed over the computed one; nullptr keeps it
        const char* horas;
        const char* texto;
        QWidget* foco;
    };
    const Caso casos[] = {
        {"", nullptr, "1720", "Debe indicar el dato.", f.txtDato(0)},
        {"12345678", "A", "1720", "El DNI es incorrecto.", f.txtDato(0)},
        {"12345678", nullptr, "", "Debe indicar el dato.", f.txtNumero(0)},
        {"12345678", nullptr, "0", "El importe no puede ser 0.", f.txtNumero(0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dni);
        Teclea_Y_Deja(f.txtDato(0), c.dni);
        // The letter is replaced after the number field has been left, because leaving it computes
        // the letter again. For the same reason the "A" of one case does not reach the next.
        if (c.letra) f.txtDato(1)->setText(c.letra);
        Teclea_Y_Deja(f.txtNumero(0), c.horas);
        modal.clear();
        f.Boton(Personal::Grabar)->click();
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, c.texto);
        EXPECT_TRUE(c.foco->hasFocus());
        EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");
    }
    // A foreign number gets the letter of its seven digits; another first letter none.
    Teclea_Y_Deja(f.txtDato(0), "x1234567");
    EXPECT_EQ(f.txtDato(0)->text(), "X1234567");
    // The remainder of 1234567 divided by 23 is 19, which is L. The leading X takes no part in it
    // and is turned into a capital.
    EXPECT_EQ(f.txtDato(1)->text(), "L");
    Teclea_Y_Deja(f.txtDato(0), "A1234567");
    EXPECT_EQ(f.txtDato(1)->text(), "");
    // A fifth digit of agreement hours is refused.
    Teclea_Y_Deja(f.txtNumero(0), "17205");
    EXPECT_EQ(f.txtNumero(0)->text(), "1.720");
    f.txtNumero(0)->setText("1720");
    // With the whole text selected, a new digit replaces it. The four-digit limit must count what
    // would remain, or a full field could not be overtyped.
    f.txtNumero(0)->selectAll();
    QKeyEvent nueve(QEvent::KeyPress, 0, Qt::NoModifier, "9");
    QCoreApplication::sendEvent(f.txtNumero(0), &nueve);
    EXPECT_EQ(f.txtNumero(0)->text(), "9");

    // The name is mandatory: No stops on it, Yes stores the row as incomplete.
    Teclea_Y_Deja(f.txtDato(0), "12345678");
    // A small letter passes the check and is stored as typed. The agreement hours are still the 9
    // entered above, which is enough to pass because it is not 0.
    f.txtDato(1)->setText("z");
    f.txtDato(3)->setText("Uno");
    f.cmboDato(0)->setCurrentIndex(1);
    modal.clear();
    modal.press("No");
    f.Boton(Personal::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_TRUE(f.txtDato(2)->hasFocus());
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILGC_J"), "0");
    modal.press("Sí");
    f.Boton(Personal::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Accepting the question stores the row with its data flag at 0, which also keeps the overall
    // flag at 0.
    EXPECT_EQ(la_("SELECT BSLA_LET || '|' || BSLA_OKDA || '|' || BSLA_OK FROM TBBSILGC_J"),
              "z|0|0");
    // A blank category puts the focus on its list, not on the hidden code.
    f.txtDato(2)->setText("Ana");
    f.cmboDato(0)->setCurrentIndex(0);
    modal.press("No");
    f.Boton(Personal::Grabar)->click();
    EXPECT_TRUE(f.cmboDato(0)->hasFocus());
}

// Leaving asks when the fields differ from what was loaded or saved, at the row level and at the
// line level. No stays with the typed values, Yes drops them.
TEST_F(FrmLAGPTest, VolverAsksOnlyAboutUnsavedChanges) {
    filaGuardada();
    FrmLAGP& f = abrePersonal();
    ASSERT_EQ(f.Personal()->rowCount(), 1);
    EXPECT_TRUE(f.Boton(Personal::Modificar)->isVisibleTo(&f));
    f.Boton(Personal::Modificar)->click();
    EXPECT_EQ(f.txtDato(2)->text(), "Jon");
    EXPECT_EQ(f.cmboDato(0)->currentText().left(2), "01");
    EXPECT_EQ(f.txtNumero(3)->text(), "1.744");
    // The total comes from the lines, so the user cannot type over it.
    EXPECT_TRUE(f.txtNumero(3)->isReadOnly());
    f.txtDato(2)->setText("Iker");
    modal.press("No");
    f.Boton(Personal::Volver)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_EQ(f.Modo_Personal(), "M");
    EXPECT_EQ(f.txtDato(2)->text(), "Iker");
    modal.press("Sí");
    f.Boton(Personal::Volver)->click();
    // The new name was never written, so the stored one is unchanged.
    EXPECT_EQ(la_("SELECT BSLA_NOM FROM TBBSILGC_J"), "Jon");

    // The same for a line: typing asks, delete mode never does.
    modal.clear();
    f.Boton(Personal::Modificar)->click();
    f.Boton(Personal::Detalles)->click();
    f.Boton(Personal::ModificarDetalle)->click();
    EXPECT_EQ(f.cmboDato(1)->currentText(), "09 - Septiembre");
    EXPECT_EQ(f.txtNumero(10)->text(), "1.744");
    Teclea_Y_Deja(f.txtNumero(4), "99");
    modal.press("No");
    f.Boton(Personal::VolverDelDetalle)->click();
    EXPECT_EQ(modal.count(), 1);
    EXPECT_TRUE(f.Frame(3)->isVisible());
    // Switching to delete mode with 99 hours still unsaved drops the pending question: the count
    // of dialogs stays at 1 on the way out.
    f.Boton(Personal::BorrarDetalle)->click();
    EXPECT_EQ(f.Boton(Personal::GrabarDetalle)->text(), "Borrar");
    EXPECT_FALSE(f.txtNumero(4)->isEnabled());
    EXPECT_FALSE(f.Boton(Personal::RecuperaDetalle)->isVisibleTo(&f));
    f.Boton(Personal::VolverDelDetalle)->click();
    EXPECT_EQ(modal.count(), 1);
}

// The year is checked on leaving its field and the month against the accepted period on saving,
// while hours and amounts are limited or recomputed as they are typed and left.
TEST_F(FrmLAGPTest, TheLineFieldsRefuseABadYearAndAMonthOutOfRange) {
    filaGuardada();
    FrmLAGP& f = abrePersonal();
    f.Boton(Personal::Modificar)->click();
    f.Boton(Personal::Detalles)->click();
    f.Boton(Personal::AnadirDetalle)->click();
    EXPECT_EQ(f.Frame(3)->title(), "DETALLE PERSONAL - AÑADIR");
    // A new line starts empty and takes nothing from the stored September line.
    EXPECT_EQ(f.txtNumero(5)->text(), "");
    Teclea_Y_Deja(f.txtDato(6), "2a");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_TRUE(f.txtDato(6)->hasFocus());

    // February 2005 is the month just before the accepted period, which runs from 1/3/2005 to
    // 30/4/2006.
    Elige(f.cmboDato(1), "02");
    Teclea_Y_Deja(f.txtDato(6), "2005");
    Teclea_Y_Deja(f.txtNumero(4), "100");
    Teclea_Y_Deja(f.txtNumero(5), "1.000");
    EXPECT_EQ(f.txtNumero(9)->text(), "6,98");  // 1000 / 143,33
    modal.clear();
    f.Boton(Personal::GrabarDetalle)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text,
              " Sólo se aceptan gastos comprendidos entre el 1/3/2005 y 30/4/2006 ");
    // The message concerns the month and year together, and the focus goes to the month.
    EXPECT_TRUE(f.cmboDato(1)->hasFocus());
    // The hours of a month fit the value that holds them.
    Teclea_Y_Deja(f.txtNumero(4), "123456");
    // Digits beyond the fourth are refused while typing, so 123456 ends as 1234.
    EXPECT_EQ(f.txtNumero(4)->text(), "1.234");
    // Emptying the hours empties the imputed amount.
    Teclea_Y_Deja(f.txtNumero(4), "");
    // The result is blank and not 0: without hours there is no imputed amount to show.
    EXPECT_EQ(f.txtNumero(10)->text(), "");
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSILP2"), "1");
}

// The same picker serves the two J buttons, one for the row and one for a line. Each copies its
// own set of fields into the form and overwrites what was typed in them.
TEST_F(FrmLAGPTest, JCopiesARowAlreadyEntered) {
    filaGuardada();
    FrmLAGP& f = abrePersonal();
    f.Boton(Personal::Anadir)->click();
    f.txtDato(2)->setText("escrito");
    eligeEnPicker();
    f.Boton(Personal::RecuperaJustificacion)->click();
    // The caller's name tells the picker what to offer: this one asks for staff rows, and the line
    // button further down uses FRMLAGPD.
    EXPECT_EQ(vgsPantallaLlamante, "FRMLAGP");
    EXPECT_EQ(FrmRECU::vmiTipo, 1);
    EXPECT_EQ(f.txtDato(0)->text(), "X1234567");
    EXPECT_EQ(f.txtDato(1)->text(), "L");
    EXPECT_EQ(f.txtDato(2)->text(), "Jon");
    EXPECT_EQ(f.txtDato(3)->text(), "Bat");
    EXPECT_EQ(f.txtNumero(0)->text(), "");  // the agreement hours are not copied
    f.Boton(Personal::Volver)->click();
    // Cleared so that the count at the end covers the line's picker alone.
    modal.clear();

    // A line: month, hours and amounts, not the year.
    f.Boton(Personal::Modificar)->click();
    f.Boton(Personal::Detalles)->click();
    f.Boton(Personal::AnadirDetalle)->click();
    f.txtDato(6)->setText("2006");
    eligeEnPicker();
    f.Boton(Personal::RecuperaDetalle)->click();
    EXPECT_EQ(vgsPantallaLlamante, "FRMLAGPD");
    EXPECT_EQ(f.cmboDato(1)->currentText().left(2), "09");
    // The stored line is from 2005, so the 2006 that was typed shows the year is left as it was.
    EXPECT_EQ(f.txtDato(6)->text(), "2006");
    EXPECT_EQ(f.txtNumero(4)->text(), "100");
    EXPECT_EQ(f.txtNumero(5)->text(), "1.500");
    EXPECT_EQ(f.txtNumero(9)->text(), "17,44");
    EXPECT_EQ(f.txtNumero(10)->text(), "1.744");
    EXPECT_EQ(modal.count(), 1);  // the picker itself
}

// Internal teaching staff, kind "5", use the same form as management staff, with captions that
// follow the kind and the language.
TEST_F(FrmLAGPTest, TheInternalTeachingKindShowsInBasque) {
    EXPECT_GT(abreProyecto(2), 0);
    // The language is changed before the expense menu opens, so that menu and the staff screen are
    // built with Basque texts.
    vgsIdioma = "E";
    vgiNumIdioma = 2;
    Pulsa(menu()->Boton(MenuProyecto::Gastos));
    Pulsa(gastos()->Boton(MenuGastos::DocenteInterno));
    // The form is fetched directly, as abrePersonal would press the button of the management kind.
    FrmLAGP& f = *personal();
    EXPECT_EQ(vgsTipoGasto, "5");
    EXPECT_EQ(f.Frame(0)->title(), "BARNEKO IRAKASLE LANGILEEN GASTUAK");
    EXPECT_EQ(f.Boton(Personal::MenuGastos)->text(), "Gastuen menua");
    f.Boton(Personal::Anadir)->click();
    f.Boton(Personal::Detalles)->setVisible(true);
    EXPECT_EQ(f.Frame(1)->title(), "BARNEKO IRAKASLE LANGILEEN GASTUAK - ERANTSI");
    EXPECT_EQ(f.Boton(Personal::RecuperaJustificacion)->text(), "J");
    EXPECT_EQ(f.Boton(Personal::RecuperaJustificacion)->toolTip(),
              "Justifikazio honetan sartutako informazioa berreskuratu.");
}

}  // namespace
