/*
 * Supplies what is particular to invoice expenses to the general invoice screen it derives from:
 * the form's fields, the list's query and captions, the checks before saving and the retrieval of
 * earlier data. The kind in vgsTipoGasto selects the rows and the title, so one class serves
 * several kinds. It has to be set before the screen is built, because loading takes place in the
 * constructor.
 */
#include "app/insertion/expenses/FrmLAGC.h"

#include <QLabel>
#include <QLineEdit>

#include "app/insertion/expenses/ResumenGastos.h"
#include "app/insertion/project/ImportesProyecto.h"
#include "app/pickers/FrmRECU.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"

using controles::Campo;
using kestro::Value;

namespace {

// Each entry places a box, ties it to a column and describes its label. Label 20 has no text
// number here; Pon_Rotulos writes its caption.
const Campo kFactura[] = {
    {Campo::Dato, 0, {166, 30, 591, 21}, 50, "BSLA_CONCEPTO", {0, {12, 30, 150, 21}, 58}},
    {Campo::Dato, 10, {166, 60, 100, 21}, 9, "BSLA_NIFP", {20, {12, 60, 150, 21}}},
    {Campo::Dato, 1, {384, 60, 373, 21}, 50, "BSLA_PRO", {1, {290, 60, 90, 21}, 60}},
    {Campo::Dato, 2, {166, 90, 160, 21}, 15, "BSLA_NFA", {2, {12, 90, 150, 21}, 64}},
    {Campo::Fecha, 3, {166, 120, 90, 21}, 0, "BSLA_FCF", {3, {12, 120, 150, 21}, 141}},
    {Campo::Numero, 1, {412, 120, 92, 21}, 0, "BSLA_IMPORTE", {4, {268, 120, 144, 21}, 424}},
    {Campo::Numero, 2, {662, 120, 95, 21}, 0, "BSLA_IMPIMP", {5, {514, 120, 146, 21}, 402}},
    {Campo::Fecha, 11, {166, 150, 90, 21}, 0, "BSLA_FCP", {6, {12, 150, 150, 21}, 63}},
};

}  // namespace

int16_t FrmLAGC::vmiTipo = 4;

// Loading is started here and not in the base constructor, where the virtual functions overridden
// below would not yet be reached. The fields have to exist before it.
FrmLAGC::FrmLAGC(QWidget* parent) : PantallaFacturas(kTablaFacturas, "Personal", 9, parent) {
    vmiTipo = 4;
    Pon_Campos(kFactura);
    Form_Load();
}

// An unknown kind gives an empty title.
QString FrmLAGC::Titulo() const {
    const Clase_Gasto* clase = De_Tipo_Gasto(vgsTipoGasto);
    return clase ? Texto(clase->Texto).toUpper() : QString();
}

QString FrmLAGC::Tipo() const { return vgsTipoGasto; }

void FrmLAGC::Pon_Rotulos() { Etiqueta(20)->setText(QStringLiteral("NIF proveedor")); }

void FrmLAGC::Enlaza_Lista() {
    kestro::ui::ListGrid& g = *Lista();
    // The selected columns set the numbering used below, counted from 1: the captions cover the
    // first seven, and 6 and 7 are the two amounts.
    g.setRecordSource(QStringLiteral(
        "SELECT BSLA_CONCEPTO, BSLA_NIFP, BSLA_NFA, BSLA_FCF, BSLA_FCP, BSLA_IMPORTE, "
        "BSLA_IMPIMP, BSLA_IDGASTO, BSLA_OK FROM TBBSILGC_J WHERE BSLA_NIF=? AND "
        "BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=? AND BSLA_TIPO=? "
        "ORDER BY BSLA_IDGASTO"));
    g.setParameters({Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                     Value(int32_t(vgiAccId)), Value(vgsTipoGasto)});
    g.rebind(true);
    const QString cabeceras[] = {
        Texto(58), Texto(7) + " " + Texto(60), Texto(64), Texto(141), Texto(63), Texto(424),
        Texto(402)};
    for (int c = 1; c <= 7; ++c) {
        g.setColumnCaption(c, Cabecera(cabeceras[c - 1]));
        g.setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        g.setColumnWidth(c, c == 1 ? 3800 : 1180);
    }
    for (int c : {6, 7}) {
        g.setColumnFormat(c, QStringLiteral("#,##0.00"));
        g.setColumnAlignment(c, kestro::ui::AlignRight);
    }
}

// Reports only the first failure. The concept and the supplier's NIF must be filled in before the
// invoice date is looked at.
bool FrmLAGC::fmb_Valida_Datos() {
    for (QLineEdit* campo : {txtDato(0), txtDato(10)})
        if (campo->text().isEmpty()) {
            Aviso(8003, campo);
            return false;
        }
    return Valida_Fecha(txtDato(3));
}

void FrmLAGC::Recupera() {
    vgsPantallaLlamante = QStringLiteral("FRMLAGP");
    FrmRECU::vmiTipo = vmiTipo;
    Formularios::Muestra_Modal(QStringLiteral("FrmRECU"));
    // The modal call returns after the picker closes; without a choice the fields stay as they
    // were.
    if (vgbRecuElegido) {
        txtDato(0)->setText(vgsRecuConcepto);
        txtNumero(1)->setText(Escribe_Importe(vgdRecuImporte, true));
        txtNumero(2)->setText(Escribe_Importe(vgdRecuImputado, true));
    }
    vgcRecuRegistro.reset();
    txtDato(0)->setFocus();
}

void FrmLAGC::Form_Unload() {
    vgiFilaGrid = 0;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    // The column named here is the one totalled into the project's row: for invoices the imputed
    // amount, not the full BSLA_IMPORTE.
    pm_Actualiza_Resumen_Gastos(QStringLiteral("BSLA_IMPIMP"));
}
