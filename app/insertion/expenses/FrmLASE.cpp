#include "app/insertion/expenses/FrmLASE.h"

#include <QLabel>
#include <QLineEdit>

#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;

FrmLASE::FrmLASE(QWidget* parent) : PantallaFacturas(kTablaSeguros, "Seguros", 8, parent) {
    // Entry order is the order of the checks.
    Nuevo_Rotulo(0, QRect(12, 30, 150, 21));
    Nuevo_Dato(0, QRect(166, 30, 591, 21), 50, "BSLACON");
    Nuevo_Rotulo(20, QRect(12, 60, 150, 21));
    Nuevo_Dato(10, QRect(166, 60, 100, 21), 9, "BSLANIFP");
    Nuevo_Rotulo(1, QRect(290, 60, 90, 21));
    Nuevo_Dato(1, QRect(384, 60, 373, 21), 50, "BSLAPRO");
    Nuevo_Rotulo(3, QRect(12, 90, 150, 21));
    Nuevo_Fecha(2, QRect(166, 90, 90, 21), "BSLAFSE");
    Nuevo_Rotulo(2, QRect(290, 90, 210, 21));
    Nuevo_Numero(0, QRect(504, 90, 60, 21), false, "BSLANPAS");
    Nuevo_Rotulo(4, QRect(12, 120, 152, 21));
    Nuevo_Numero(1, QRect(166, 120, 100, 21), true, "BSLAIMP");
    Nuevo_Rotulo(5, QRect(290, 120, 210, 21));
    Nuevo_Numero(2, QRect(504, 120, 100, 21), true, "BSLAIIM");
    Form_Load();
}

QString FrmLASE::Titulo() const { return Texto(638).toUpper(); }

void FrmLASE::Pon_Rotulos() {
    const std::pair<int, int> rotulos[] = {{0, 58},  {1, 60},  {2, 634},
                                           {3, 141}, {4, 636}, {5, 266}};
    for (auto [e, t] : rotulos) Etiqueta(e)->setText(Texto(t));
    Etiqueta(20)->setText(QStringLiteral("NIF proveedor"));
}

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

void FrmLASE::Form_Unload() {
    vgiFilaGrid = 0;
    vgiFilaDetalle = 0;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Actualiza_Resumen_Seguros();
}
