/*
 * Builds and runs a single-frame data-entry page for a practice in a company. Two tables tie its
 * controls to the row's columns and its lists to code tables, and the base class uses them to load
 * and save. Opening fills the boxes, looks up the descriptions that the row does not hold, copies
 * in the action's planned hours and then sets which fields show. Two check boxes rule that last
 * step, and changing either one empties the fields it hides.
 */
#include "app/training/participants/Frm92PR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/WaitCursor.h"
#include "platform/values/Value.h"

namespace {

// The first number must be the index given to Lista and the box name the one used in kEnlaces,
// since those names are the link between the two tables.
const paginas::Lista_Codigos kListas[] = {
    {0, "txtBSPA92DPFJ", 1, "Tabla_Formas_Juridicas", "ID_LETRA", "NOMBRE_C", "NOMBRE_E"},
    {1, "txtBSPA92DPNT", 2, "T06_Tamaño_Empresa", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {2, "txtBSPA92DPCO", 2, "T08_Colectivo", "CODIGO", "DESC_CAS", "DESC_EUS"},
};

// In screen order after the participant's key, which is the tab order and
// the mandatory-field check's.
const paginas::Enlace kEnlaces[] = {
    {"txtNumero", 0, "BSPA92DPHP"},
    {"txtNumero", 1, "BSPA92DPHB"},
    {"txtDato", 0, "BSPA92DPFI"},
    {"txtDato", 1, "BSPA92DPFF"},
    {"txtDato", 2, "BSPA92DPNIF"},
    {"txtDato", 3, "BSPA92DPNO"},
    {"txtBSPA92DPFJ", -1, "BSPA92DPFJ"},
    {"cmboDato", 0, ""},
    {"txtDato", 4, "BSPA92DPDO"},
    {"chkDato", 0, "BSPA92DPEE"},
    {"txtDato", 5, "BSPA92DPPAE"},
    {"txtDato", 6, "BSPA92DPPRE"},
    {"txtDato", 8, "BSPA92DPMU"},
    {"txtDato", 7, "BSPA92DPME"},
    {"txtDato", 11, "BSPA92DPCP"},
    {"txtDato", 12, "BSPA92DPTF"},
    {"txtBSPA92DPNT", -1, "BSPA92DPNT"},
    {"cmboDato", 1, ""},
    {"txtDato", 13, "BSPA92DPAC"},
    {"txtDato", 15, "BSPA92DPDP"},
    {"txtDato", 16, "BSPA92DPNP"},
    {"txtBSPA92DPCO", -1, "BSPA92DPCO"},
    {"cmboDato", 2, ""},
    {"chkDato", 1, "BSPA92DPFC"},
    {"txtDato", 17, "BSPA92DPFCN"},
    {"txtNumero", 2, "BSPA92DCFCH"},
    {"chkBSPAOKDP", -1, "BSPAOKDP"},
};

}  // namespace

// The controls have to exist before Form_Load loads the row into them.
Frm92PR::Frm92PR(QWidget* parent)
    : PaginaCampos(QStringLiteral("TBBSPARTR"), QStringLiteral("92PR"), true, parent) {
    Crea_Controles();
    Form_Load();
}

void Frm92PR::Crea_Controles() {
    QGroupBox* m = Marco(this, 0, QRect(8, 52, 769, 341), QString());
    // Rows count from 1 and are 23 pixels apart, so row 1 is at 12 and row 14 at 311, which still
    // fits the frame's height of 341.
    auto y = [](int fila) { return 12 + 23 * (fila - 1); };
    auto rotulo = [&](int e, int texto, int x, int fila, int ancho) {
        return Rotulo(m, e, texto, QRect(x, y(fila) + 2, ancho, 18));
    };
    // The label is made with text number 0 and at once given text 223 in capitals, because the
    // helper sets texts as they are.
    QLabel* titulo = rotulo(0, 0, 8, 1, 753);
    titulo->setText(Texto(223).toUpper());
    QFont subrayada = titulo->font();
    subrayada.setUnderline(true);
    titulo->setFont(subrayada);
    // The planned hours are never shown, yet their box must exist: kEnlaces ties it to a column
    // and Form_Load writes to it. The visible hours field takes the same row.
    rotulo(1, 512, 8, 2, 100)->hide();
    QLineEdit* propuestas = Numero(m, 0, QRect(110, y(2), 57, 0), false);
    propuestas->hide();
    Bloquea(propuestas, true);
    rotulo(2, 546, 8, 2, 255);
    Numero(m, 1, QRect(265, y(2), 57, 0), true);
    rotulo(3, 44, 8, 3, 255);
    Dato(m, 0, QRect(265, y(3), 81, 0), 10, true);
    rotulo(4, 45, 400, 3, 150);
    Dato(m, 1, QRect(552, y(3), 81, 0), 10, true);
    rotulo(5, 7, 8, 4, 255);
    Dato(m, 2, QRect(265, y(4), 97, 0), 9, true);
    rotulo(6, 224, 372, 4, 188);
    Dato(m, 3, QRect(562, y(4), 199, 0), 100);
    rotulo(7, 225, 8, 5, 255);
    Lista(m, 0, QRect(265, y(5), 250, 0));
    rotulo(8, 226, 8, 6, 255);
    Dato(m, 4, QRect(265, y(6), 496, 0), 100);
    rotulo(9, 227, 8, 7, 235);
    Casilla(m, 0, QRect(245, y(7) + 2, 16, 18));
    rotulo(10, 422, 270, 7, 80);
    Dato(m, 5, QRect(352, y(7), 180, 0), 100);
    rotulo(11, 272, 540, 7, 70);
    Dato(m, 6, QRect(612, y(7), 149, 0), 100);
    rotulo(12, 185, 8, 8, 255);
    Dato(m, 8, QRect(265, y(8), 49, 0), 5, true);
    Buscador(m, 0, QRect(317, y(8), 24, 21));
    Dato(m, 9, QRect(345, y(8), 230, 0), 0);
    Dato(m, 10, QRect(579, y(8), 182, 0), 0);
    // Box 7 covers the place of boxes 8, 9 and 10 and the search button; pm_Muestra_Localizacion
    // shows one set at a time.
    Dato(m, 7, QRect(265, y(8), 496, 0), 100);
    rotulo(13, 186, 8, 9, 255);
    Dato(m, 11, QRect(265, y(9), 57, 0), 5, true);
    rotulo(14, 228, 400, 9, 150);
    Dato(m, 12, QRect(552, y(9), 113, 0), 15, true);
    rotulo(15, 40, 8, 10, 255);
    Lista(m, 1, QRect(265, y(10), 250, 0));
    rotulo(16, 41, 8, 11, 255);
    Dato(m, 13, QRect(265, y(11), 41, 0), 3, true);
    Buscador(m, 1, QRect(309, y(11), 24, 21));
    Dato(m, 14, QRect(337, y(11), 424, 0), 0);
    rotulo(17, 229, 8, 12, 255);
    Dato(m, 15, QRect(265, y(12), 97, 0), 9, true);
    Dato(m, 16, QRect(365, y(12), 396, 0), 100);
    rotulo(18, 230, 8, 13, 255);
    Lista(m, 2, QRect(265, y(13), 496, 0));
    rotulo(19, 85, 8, 14, 235);
    Casilla(m, 1, QRect(245, y(14) + 2, 16, 18));
    rotulo(20, 23, 270, 14, 60);
    Dato(m, 17, QRect(332, y(14), 250, 0), 100);
    rotulo(21, 208, 590, 14, 100);
    Numero(m, 2, QRect(704, y(14), 57, 0), true);
    // These are the two hours boxes the user fills in. Box 0 is hidden and locked, so it needs
    // neither the limit nor the bold type.
    for (int i : {1, 2}) {
        auto* regla = txtNumero(i)->findChild<clsCampoNumero*>();
        regla->Limite(4);
        QFont negrita = txtNumero(i)->font();
        negrita.setBold(true);
        txtNumero(i)->setFont(negrita);
    }
    // These hold descriptions that follow from the codes in boxes 8 and 13. They have no column in
    // kEnlaces, so they are looked up again at each opening.
    for (int i : {9, 10, 14}) Bloquea(txtDato(i), true);
    // The same indexes as the branches of Sale_Campo; a new branch there needs its box added here.
    for (int i : {0, 1, 8, 11, 13}) Vigila_Salida(txtDato(i));
    connect(chkDato(0), &QCheckBox::toggled, this, [this] { pm_Muestra_Localizacion(); });
    connect(chkDato(1), &QCheckBox::toggled, this,
            [this] { pm_Muestra_Formacion_Complementaria(); });
    for (int i : {0, 1})
        connect(static_cast<QToolButton*>(BotonBuscar(i)), &QToolButton::clicked, this,
                [this, i] { BotonBuscar_Click(i); });
    for (const paginas::Lista_Codigos& l : kListas) Caja_Oculta(m, QLatin1String(l.oculto));
    Cajas_Clave(m);
    Caja_Oculta(this, QStringLiteral("chkBSPAOKDP"), true);
    Pon_Botones_Pie([this](int i) { Boton_Click(i); }, {2, 3, 5, 6});
}

// Loading comes first, then the descriptions and lists that depend on the loaded codes, then the
// planned hours, and last the visible fields. If Abre_Accion fails, the rest is skipped and no
// hours are written.
void Frm92PR::Form_Load() {
    kestro::ui::WaitCursor reloj;
    if (!Abre_Accion(kListas, kEnlaces)) return;
    if (chkDato(0)->isChecked()) Valida_Municipio(txtDato(8), txtDato(9), txtDato(10));
    Valida_CNAE(txtDato(13), txtDato(14));
    pm_Carga_Combos();
    // The action's planned hours go into the row at every opening, and into
    // the loaded record, so they count as no edit.
    double horas = 0;
    // When the planned hours are not a number, neither the box nor the record is touched and both
    // keep what was loaded.
    if (kestro::regional::parseNumber(vgsAccDuracionHoras, &horas)) {
        txtNumero(0)->setText(Formatea_Numero(vgsAccDuracionHoras));
        // The record takes a 16-bit whole number, so the hours must stay within 32767. Halves go
        // to the even neighbour, so 12.5 is stored as 12 and 13.5 as 14.
        Actualiza_Campo(vmcRegistro, QStringLiteral("BSPA92DPHP"), false,
                        static_cast<int16_t>(kestro::regional::roundHalfEven(horas)), QString(), 0);
    }
    // Both are called directly because the check boxes signal a change only, and a loaded value
    // may equal the one they started with.
    pm_Muestra_Localizacion();
    pm_Muestra_Formacion_Complementaria();
}

void Frm92PR::pm_Carga_Combos() { Carga_Combos(kListas); }

void Frm92PR::pm_Recoge_Codigos() { Recoge_Codigos(kListas); }

void Frm92PR::pm_Lee_Participante() { Lee_Fila(); }

// Ticked means a company in Spain, with its municipality in boxes 8 to 10; unticked means one
// abroad, with boxes 5 to 7. The side that is hidden is emptied, so the row does not keep two
// addresses, and going back does not restore it.
void Frm92PR::pm_Muestra_Localizacion() {
    const bool espana = chkDato(0)->isChecked();
    for (int i : {8, 9, 10}) {
        txtDato(i)->setVisible(espana);
        if (!espana) txtDato(i)->clear();
    }
    BotonBuscar(0)->setVisible(espana);
    for (int i : {5, 6, 7}) {
        txtDato(i)->setVisible(!espana);
        if (espana) txtDato(i)->clear();
    }
    Etiqueta(10)->setVisible(!espana);
    Etiqueta(11)->setVisible(!espana);
}

// The name and hours of the complementary training exist only while box 1 is ticked. Unticking
// empties them, so hidden values are not saved with the row.
void Frm92PR::pm_Muestra_Formacion_Complementaria() {
    const bool dada = chkDato(1)->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Etiqueta(20)), static_cast<QWidget*>(Etiqueta(21)),
                       static_cast<QWidget*>(txtDato(17)), static_cast<QWidget*>(txtNumero(2))})
        w->setVisible(dada);
    if (!dada) {
        txtDato(17)->clear();
        txtNumero(2)->clear();
    }
}

// This page has no buttons of its own beyond the shared ones, so the answer of Botones_Comunes is
// not needed.
void Frm92PR::Boton_Click(int piIndice) {
    Botones_Comunes(
        piIndice, [this] { Grabar(); }, [this] { pm_Limpia_Pantalla(); });
}

// Index 0 searches municipalities and index 1 activity codes. The result comes back in global
// variables, with a flag that tells a choice from a dialog closed without one; in that case the
// boxes stay as they were.
void Frm92PR::BotonBuscar_Click(int piIndice) {
    const QString formulario =
        piIndice == 0 ? QStringLiteral("FrmMuni") : QStringLiteral("FrmCNAE");
    if (!Abre_Modal(formulario)) return;
    if (piIndice == 0) {
        if (!vgbMuniElegido) return;
        txtDato(8)->setText(vgsMuniCodigo);
        txtDato(9)->setText(vgsMuniNombre);
        txtDato(10)->setText(vgsMuniProvincia);
        txtDato(8)->setFocus();
    } else {
        if (!vgbCnaeElegido) return;
        txtDato(13)->setText(vgsCnaeCodigo);
        // The description box joins group and description with a dash, while the code alone goes
        // to box 13, the one tied to a column.
        txtDato(14)->setText(vgsCnaeGrupo + " - " + vgsCnaeDescripcion);
        txtDato(13)->setFocus();
    }
}

// Acts on the box's Index property: 0 and 1 are dates, 11 must be digits, and 8 and 13 refresh the
// description beside them.
void Frm92PR::Sale_Campo(QLineEdit* t) {
    const int i = t->property("Index").toInt();
    if (i == 0 || i == 1) {
        Sale_Fecha(t);
    } else if (i == 11) {
        const QString texto = t->text();
        bool numero = !texto.isEmpty();
        for (QChar c : texto) numero = numero && c.isDigit();
        // A blank is accepted; a text with a letter in it brings the message and returns the
        // focus, without changing what was typed.
        if (!texto.isEmpty() && !numero) {
            Muestra_Mensaje(Texto(8049), TI_Informacion);
            t->setFocus();
        }
    } else if (i == 8) {
        Valida_Municipio(t, txtDato(9), txtDato(10));
    } else if (i == 13) {
        Valida_CNAE(t, txtDato(14));
    }
}

// Checks the hours, then the dates, then the company's name, and stops at the first failure. With
// one frame there is nothing to raise before giving the focus.
bool Frm92PR::fmb_Valida_Datos() {
    auto falla = [this](int piTexto, QWidget* pcFoco) {
        Muestra_Mensaje(Texto(piTexto), TI_Informacion);
        pcFoco->setFocus();
        return false;
    };
    const QString horas = Quita_Puntos(txtNumero(1)->text());
    if (horas.isEmpty() || horas == QLatin1String("0")) return falla(8106, txtNumero(1));
    if (const int error = Error_Fechas(txtDato(0), txtDato(1))) return falla(error, txtDato(0));
    if (txtDato(3)->text().isEmpty()) return falla(8003, txtDato(3));
    return true;
}

// The hours passed on are those the user typed in box 1, not the hidden planned hours.
void Frm92PR::Grabar() {
    Graba_Accion({txtDato(0), txtDato(1)}, txtNumero(1)->text(), "BSPA92DPHB", "chkBSPAOKDP",
                 vgbParOKDP);
}

// Box 0 is left out on purpose: the planned hours belong to the action and are not the user's to
// clear.
void Frm92PR::pm_Limpia_Pantalla() {
    txtNumero(1)->clear();
    txtNumero(2)->clear();
    for (int i = 0; i <= 17; ++i) txtDato(i)->clear();
    // A cleared page starts as a company in Spain without complementary training. If either box
    // changes state, its signal rearranges the fields.
    chkDato(0)->setChecked(true);
    chkDato(1)->setChecked(false);
    for (const paginas::Lista_Codigos& l : kListas) cmboDato(l.combo)->setCurrentIndex(-1);
}

// A new page is built at each call of the factory.
void Registra_Frm92PR() {
    Formularios::Registra(QStringLiteral("Frm92PR"), [] { return new Frm92PR; });
}
