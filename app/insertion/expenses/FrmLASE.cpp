/*
 * Builds the insurance entry screen on top of PantallaFacturas from a table of fields, the list's
 * query and captions, and the checks on what was typed. The constructor places the fields and then
 * loads the form. The list and the summary made on closing both take the project key from the
 * shared vgs and vgi globals, so these must name the open project while the screen is in use.
 */
#include "app/insertion/expenses/FrmLASE.h"

#include <QLabel>
#include <QLineEdit>

#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"

using controles::Campo;
using kestro::Value;

namespace {

// Entry order is the order of the checks.
const Campo kSeguro[] = {
    {Campo::Dato, 0, {166, 30, 591, 21}, 50, "BSLACON", {0, {12, 30, 150, 21}, 58}},
    {Campo::Dato, 10, {166, 60, 100, 21}, 9, "BSLANIFP", {20, {12, 60, 150, 21}}},
    {Campo::Dato, 1, {384, 60, 373, 21}, 50, "BSLAPRO", {1, {290, 60, 90, 21}, 60}},
    {Campo::Fecha, 2, {166, 90, 90, 21}, 0, "BSLAFSE", {3, {12, 90, 150, 21}, 141}},
    {Campo::Entero, 0, {504, 90, 60, 21}, 0, "BSLANPAS", {2, {290, 90, 210, 21}, 634}},
    {Campo::Numero, 1, {166, 120, 100, 21}, 0, "BSLAIMP", {4, {12, 120, 152, 21}, 636}},
    {Campo::Numero, 2, {504, 120, 100, 21}, 0, "BSLAIIM", {5, {290, 120, 210, 21}, 266}},
};

}  // namespace

FrmLASE::FrmLASE(QWidget* parent) : PantallaFacturas(kTablaSeguros, "Seguros", 8, parent) {
    Pon_Campos(kSeguro);
    // Called here because virtual calls reach this class's overrides only once the base
    // constructor has finished.
    Form_Load();
}

QString FrmLASE::Titulo() const { return Texto(638).toUpper(); }

void FrmLASE::Pon_Rotulos() { Etiqueta(20)->setText(QStringLiteral("NIF proveedor")); }

void FrmLASE::Enlaza_Lista() {
    kestro::ui::ListGrid& g = *Lista();
    g.setRecordSource(QStringLiteral(
        "SELECT BSLACON, BSLANIFP, BSLAFSE, BSLANPAS, BSLAIMP, BSLAIIM, BSLAIDG, BSLAOK "
        "FROM TBBSLASE_J WHERE BSLANIF=? AND BSLADIS=? AND BSLASUB=? AND BSLAIDP=? AND "
        "BSLATIPO=5 ORDER BY BSLAIDG"));
    g.setParameters(
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId))});
    g.rebind(true);
    const QString cabeceras[] = {
        Texto(58), Texto(7) + " " + Texto(60), Texto(141), Texto(634), Texto(636), Texto(402)};
    // Captions cover the first six columns of the SELECT; BSLAIDG and BSLAOK come after them and
    // get none here.
    for (int c = 1; c <= 6; ++c) {
        g.setColumnCaption(c, Cabecera(cabeceras[c - 1]));
        g.setColumnWidth(c, c == 1 ? 3790 : 1433);
    }
    for (int c : {5, 6}) {
        g.setColumnFormat(c, QStringLiteral("#,##0.00"));
        g.setColumnAlignment(c, kestro::ui::AlignRight);
    }
}

bool FrmLASE::fmb_Valida_Datos() {
    // Stops at the first empty field, so a single warning is shown; the date is checked before the
    // amounts.
    for (QLineEdit* campo : {txtDato(0), txtDato(10), txtDato(1), txtDato(2), txtNumero(0)})
        if (campo->text().isEmpty()) {
            Aviso(8003, campo);
            return false;
        }
    if (!Valida_Fecha(txtDato(2))) return false;
    for (QLineEdit* campo : {txtNumero(1), txtNumero(2)})
        if (campo->text().isEmpty()) {
            Aviso(8003, campo);
            return false;
        }
    return true;
}

// Resets the shared row positions and combo links before the summary is rebuilt; the total it
// returns is not used here.
void FrmLASE::Form_Unload() {
    vgiFilaGrid = 0;
    vgiFilaDetalle = 0;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Actualiza_Resumen_Seguros();
}
