/*
 * Drives the insurance screen of an open project through its buttons and fields, and checks what
 * reaches the messages, the line table and the project. The fixture opens the screen over a loaded
 * project and reads a saved row back as one string. One test takes a new line through the save
 * checks. The other follows a single line from adding to deletion, closing and reopening the
 * screen so that each stage starts from what the last one stored.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/insertion/expenses/FrmLASE.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/insertion/expenses/FacturasFixture.h"

using kestro::test::borraPendientes;
using kestro::test::FacturasProyecto;
using kestro::test::Pulsa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

namespace {

class FrmLASETest : public kestro::test::FacturasTest {
  protected:
    // No menu opens the screen: it is shown by its name over the open project.
    FrmLASE& abreSeguros() {
        // A project form that is still loaded is reused, so a call after cierra() goes on with the
        // same project. The returned reference lasts only until the screen is unloaded.
        if (!Formularios::EstaCargado("FrmMDALA")) {
            EXPECT_GT(abreProyecto(2), 0);
        }
        EXPECT_TRUE(Formularios::Muestra("FrmLASE"));
        activa(seguros());
        return *seguros();
    }
    FrmLASE* seguros() { return qobject_cast<FrmLASE*>(Formularios::Cargado("FrmLASE")); }
    QString linea(int id) {
        // The three flags run together without bars: -1-1-1 is all set, and -100 is -1, 0, 0.
        // quote() turns a null amount into the word NULL, where a bare null would make the whole
        // string null. An id without a row gives an empty string.
        return la_(QString("SELECT BSLACON || '|' || BSLATIPO || '|' || BSLANPAS || '|' || "
                           "quote(BSLAIMP) || '|' || quote(BSLAIIM) || '|' || BSLAOKDA || "
                           "BSLAOKDE || BSLAOK FROM TBBSLASE_J WHERE BSLAIDG=%1")
                       .arg(id));
    }
    // Closes the screen as "Menu Gastos" does, before the expense menu recomputes.
    void cierra() {
        Formularios::Descarga("FrmLASE");
        borraPendientes();
    }
};

TEST_F(FrmLASETest, TheChecksRunInTheirOrderWithTheDateWindow) {
    FrmLASE& f = abreSeguros();
    EXPECT_EQ(f.Frame(0)->title(), "SEGUROS");
    EXPECT_EQ(f.Seguros()->rowCount(), 0);
    EXPECT_FALSE(f.Boton(FacturasProyecto::Modificar)->isVisibleTo(&f));
    EXPECT_FALSE(f.Boton(FacturasProyecto::RecuperaJustificacion)->isVisibleTo(&f));
    f.Boton(FacturasProyecto::Anadir)->click();
    EXPECT_EQ(f.Frame(1)->title(), "SEGUROS - AÑADIR");
    struct Paso {
        QLineEdit* campo;
        const char* valor;  // typed after the check failed on it
        const char* texto;
    };
    // Each row names the field that must stop the save, and its value lets the next save get
    // further, so the rows stand in the order of the checks. The date window is tested after the
    // first number but before the two amounts are asked for. 28/02/2005 fills the empty date yet
    // falls one day short of the window, and 01/05/2006 is one day past it.
    const Paso pasos[] = {
        {f.txtDato(0), "Póliza", "Debe indicar el dato."},
        {f.txtDato(10), "B1", "Debe indicar el dato."},
        {f.txtDato(1), "Aseguradora", "Debe indicar el dato."},
        {f.txtDato(2), "28/02/2005", "Debe indicar el dato."},
        {f.txtNumero(0), "12", "Debe indicar el dato."},
        {f.txtDato(2), "01/05/2006", "La fecha no puede ser menor que 01-03-2005"},
        {f.txtDato(2), "30/04/2006", "La fecha no puede ser mayor que 30-04-2006"},
        {f.txtNumero(1), "300", "Debe indicar el dato."},
        {f.txtNumero(2), "300", "Debe indicar el dato."},
    };
    for (const Paso& p : pasos) {
        modal.clear();
        f.Boton(FacturasProyecto::Grabar)->click();
        ASSERT_EQ(modal.count(), 1) << p.valor;
        EXPECT_EQ(modal.last().text, p.texto) << p.valor;
        EXPECT_TRUE(p.campo->hasFocus()) << p.valor;
        EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSLASE_J"), "0");
        Teclea_Y_Deja(p.campo, p.valor);
    }
    // The number of insured persons takes no comma; an amount takes one.
    Teclea_Y_Deja(f.txtNumero(0), "1,2");
    EXPECT_EQ(f.txtNumero(0)->text(), "12");
    Teclea_Y_Deja(f.txtNumero(1), "3,5,1");
    EXPECT_EQ(f.txtNumero(1)->text(), "3,51");
    modal.clear();
    f.Boton(FacturasProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Saving does not compare the amounts: 3,51 and 300 are stored with all three flags set.
    EXPECT_EQ(linea(1), "Póliza|5|12|3.51|300.0|-1-1-1");
    EXPECT_EQ(la_("SELECT BSLAFSE FROM TBBSLASE_J"), "2006-04-30");
}

TEST_F(FrmLASETest, TheLineFlagsFollowTheSaveTheAmountsOnLeavingAndTheProjectOnClosing) {
    WaitRecorder espera;
    // Line numbers run over the whole table.
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSLASE_J (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDG, BSLATIPO) "
             "VALUES ('B22222222', '000', 'AC', 9, 57, 5)"});
    FrmLASE& f = abreSeguros();

    // Añadir and straight back: nothing asked, nothing written.
    modal.clear();
    f.Boton(FacturasProyecto::Anadir)->click();
    f.Boton(FacturasProyecto::Volver)->click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSLASE_J"), "1");

    f.Boton(FacturasProyecto::Anadir)->click();
    Teclea_Y_Deja(f.txtDato(0), "Póliza");
    Teclea_Y_Deja(f.txtDato(10), "B1");
    Teclea_Y_Deja(f.txtDato(1), "Aseguradora");
    Teclea_Y_Deja(f.txtDato(2), "1/3/2005");
    EXPECT_EQ(f.txtDato(2)->text(), "01/03/2005");
    Teclea_Y_Deja(f.txtNumero(0), "4");
    Teclea_Y_Deja(f.txtNumero(1), "100");
    Teclea_Y_Deja(f.txtNumero(2), "150");
    f.Boton(FacturasProyecto::Grabar)->click();
    EXPECT_EQ(f.Modo(), "M");
    EXPECT_EQ(f.Frame(1)->title(), "SEGUROS - MODIFICAR");
    EXPECT_EQ(f.Seguros()->rowCount(), 1);
    EXPECT_EQ(f.Seguros()->currentRow(), 1);
    EXPECT_EQ(linea(58), "Póliza|5|4|100.0|150.0|-1-1-1");
    // Above the insured amount: incorrect once left, without a message.
    modal.clear();
    f.Boton(FacturasProyecto::Volver)->click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(linea(58), "Póliza|5|4|100.0|150.0|-100");
    cierra();
    // Closing with an incomplete line leaves the flag at 0 in the project row, in vgbOKDG and in
    // the action row. The project total stays at 0.0, here and after the amounts are accepted
    // below.
    EXPECT_EQ(proyecto("BSLA_OKDG || '|' || quote(BSLA_IMPPRE)"), "0|0.0");
    EXPECT_FALSE(vgbOKDG);
    EXPECT_EQ(dg_("SELECT OKDG || OKDE FROM TBBSACCI WHERE IDACCION=2"), "00");

    // Equal amounts pass; dropped input plays no part in the flags.
    FrmLASE& g = abreSeguros();
    EXPECT_EQ(g.Seguros()->currentRow(), 1);
    g.Boton(FacturasProyecto::Modificar)->click();
    Teclea_Y_Deja(g.txtNumero(2), "100");
    g.Boton(FacturasProyecto::Grabar)->click();
    // This 0 is typed after the save and then given up, so the flags come from the stored 100 and
    // 100. The answer is queued first because the question comes up during the click.
    Teclea_Y_Deja(g.txtNumero(2), "0");
    modal.press("Sí");
    g.Boton(FacturasProyecto::Volver)->click();
    EXPECT_EQ(linea(58), "Póliza|5|4|100.0|100.0|-1-1-1");
    cierra();
    EXPECT_EQ(proyecto("BSLA_OKDG || '|' || quote(BSLA_IMPPRE)"), "-1|0.0");
    EXPECT_TRUE(vgbOKDG);
    EXPECT_EQ(dg_("SELECT OKDG FROM TBBSACCI WHERE IDACCION=2"), "-1");

    // Deleting the line: two questions, a pause, the list empty.
    FrmLASE& h = abreSeguros();
    h.Boton(FacturasProyecto::Borrar)->click();
    EXPECT_EQ(h.Boton(FacturasProyecto::Grabar)->text(), "Borrar");
    EXPECT_FALSE(h.txtNumero(0)->isEnabled());
    modal.press("Sí");
    modal.press("Sí");
    h.Boton(FacturasProyecto::Grabar)->click();
    EXPECT_EQ(linea(58), "");
    EXPECT_EQ(espera.totalMilliseconds(), 2000);
    EXPECT_FALSE(h.Boton(FacturasProyecto::Modificar)->isVisibleTo(&h));
    // Menu Gastos leads to the expense menu; with no lines they count as complete.
    Pulsa(h.Boton(FacturasProyecto::MenuGastos));
    EXPECT_NE(gastos(), nullptr);
    EXPECT_EQ(seguros(), nullptr);
    EXPECT_TRUE(vgbOKDG);
}

}  // namespace
