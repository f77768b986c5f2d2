/*
 * Edits the income side of a training action's justification row and works out its totals as the
 * amounts change. Construction builds numbered boxes, ties them to columns through their Tag
 * property, loads the row into them and then formats them. When the user leaves an editable box,
 * eventFilter reformats it and pm_Recalcula_Ingresos refreshes the totals, kept as numbers in
 * vmdMatriculas and vmdIngresos. Saving copies the boxes into vmcRegistro, with those numbers and
 * the stored cost and grant taking the place of the box texts. vmcRegistro is null when the row
 * could not be read, and then neither saving nor closing writes anything.
 */
#include "app/training/action/FrmTRIN.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/action/ImportesFormacion.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/WaitCursor.h"

using controles::Color_Texto;
using controles::Nuevo;

namespace {

// The name the screen is registered under and later unloaded by, so both uses must share this
// constant.
const QString kPantalla = QStringLiteral("FrmTRIN");
const QColor kAzul(0, 0, 255);
const QColor kGrisClaro(224, 224, 224);

// The editable fields: fees, counts, other grants and own financing.
bool Editable(int n) { return (n >= 1 && n <= 8) || n == 14 || n == 15; }
// The participant counts, one for each fee box 1 to 4: count n belongs to fee n - 4.
bool Cuenta(int n) { return n >= 5 && n <= 8; }

}  // namespace

// The order matters: the controls must exist before they get their column tags, and the tags must
// be set before the row is loaded, since loading finds the boxes through them. Number formatting
// comes last, because loading and recalculating both replace the texts.
FrmTRIN::FrmTRIN(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    // The list of combo links is global and shared between screens. This one has no combos, so it
    // leaves a single empty link here and again in Form_Unload, and pm_Grabar passes that list to
    // the mandatory-field check.
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    Carga_Orden_Tabulacion(this);
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
}

// Each control goes into a map under its index, and the rest of the class reaches it only by that
// number. The boxes are created by the numero lambda, which also decides from Editable whether a
// box is locked.
void FrmTRIN::Crea_Controles() {
    int orden = 0;
    const auto numero = [this, &orden](QWidget* padre, int n, const QRect& sitio) {
        auto* campo = Nuevo<QLineEdit>(padre, "txtNumero", n, sitio);
        campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont negrita = campo->font();
        negrita.setBold(true);
        negrita.setPointSize(8);
        campo->setFont(negrita);
        // The counter is captured by reference and shared by all the boxes, so creation order is
        // tab order. Moving a creation call changes the TabIndex of everything after it.
        campo->setProperty("TabIndex", orden++);
        if (!Editable(n)) {
            campo->setReadOnly(true);
            QPalette gris = campo->palette();
            gris.setColor(QPalette::Base, kGrisClaro);
            campo->setPalette(gris);
        }
        // Installed before the field's own handler, so it runs after it: the
        // totals count the amounts as they are shown.
        if (Editable(n)) campo->installEventFilter(this);
        clsCampoNumero::Instala(campo, !Cuenta(n));
        numeros_[n] = campo;
        return campo;
    };

    etiquetas_[18] = Nuevo<QLabel>(this, "Etiqueta", 18, QRect(630, 49, 70, 18));
    etiquetas_[18]->setAlignment(Qt::AlignCenter);
    documento_ = Nuevo<QLineEdit>(this, "txtDato", 0, QRect(700, 49, 70, 18));
    documento_->setMaxLength(5);
    documento_->setProperty("TabIndex", orden++);

    marcos_[0] = Nuevo<QGroupBox>(this, "Frame", 0, QRect(10, 68, 768, 44));
    etiquetas_[2] = Nuevo<QLabel>(marcos_[0], "Etiqueta", 2, QRect(20, 16, 220, 18));
    Color_Texto(etiquetas_[2], kAzul);

    marcos_[1] = Nuevo<QGroupBox>(this, "Frame", 1, QRect(10, 114, 768, 200));
    const std::pair<int, int> cabeceras[] = {{3, 300}, {5, 470}, {7, 620}};
    for (const auto& [i, x] : cabeceras) {
        etiquetas_[i] = Nuevo<QLabel>(marcos_[1], "Etiqueta", i, QRect(x, 12, 140, 30));
        etiquetas_[i]->setWordWrap(true);
        etiquetas_[i]->setAlignment(Qt::AlignCenter);
    }
    // Row r ties four indexes together: fee r, count r + 4, total r + 8 and caption r + 7. Row 2,
    // for example, stands at y = 74 with boxes 2, 6 and 10 and label 9. pm_Recalcula_Ingresos
    // relies on the same offsets.
    for (int r = 1; r <= 4; ++r) {
        const int y = 44 + 30 * (r - 1);
        etiquetas_[r + 7] = Nuevo<QLabel>(marcos_[1], "Etiqueta", r + 7, QRect(10, y, 280, 20));
        numero(marcos_[1], r, QRect(310, y, 110, 20));
        numero(marcos_[1], r + 4, QRect(490, y, 90, 20));
        numero(marcos_[1], r + 8, QRect(630, y, 120, 20));
    }
    // The signs between the fee, count and total columns, over the four rows.
    etiquetas_[4] = Nuevo<QLabel>(marcos_[1], "Etiqueta", 4, QRect(430, 44, 50, 110));
    etiquetas_[6] = Nuevo<QLabel>(marcos_[1], "Etiqueta", 6, QRect(585, 44, 40, 110));
    for (int i : {4, 6}) {
        QFont grande = etiquetas_[i]->font();
        grande.setPointSize(24);
        etiquetas_[i]->setFont(grande);
        etiquetas_[i]->setAlignment(Qt::AlignCenter);
    }
    etiquetas_[4]->setText(QStringLiteral("*"));
    etiquetas_[6]->setText(QStringLiteral("="));
    etiquetas_[15] = Nuevo<QLabel>(marcos_[1], "Etiqueta", 15, QRect(380, 168, 100, 20));
    etiquetas_[15]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i : {16, 17}) {
        etiquetas_[i] = Nuevo<QLabel>(marcos_[1], "Etiqueta", i,
                                      i == 16 ? QRect(490, 168, 90, 20) : QRect(630, 168, 120, 20));
        etiquetas_[i]->setFrameShape(QFrame::Box);
        etiquetas_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Color_Texto(etiquetas_[i], kAzul);
    }
    Color_Texto(etiquetas_[15], kAzul);

    marcos_[2] = Nuevo<QGroupBox>(this, "Frame", 2, QRect(10, 316, 768, 96));
    const std::pair<int, int> resumen[] = {{12, 13}, {13, 14}, {14, 15}};
    // Label i captions box n, 27 pixels apart: labels 12, 13 and 14 stand at y = 12, 39 and 66
    // beside boxes 13, 14 and 15.
    for (const auto& [i, n] : resumen) {
        const int y = 12 + 27 * (i - 12);
        etiquetas_[i] = Nuevo<QLabel>(marcos_[2], "Etiqueta", i, QRect(300, y, 300, 20));
        numero(marcos_[2], n, QRect(630, y, 120, 20));
    }
    Color_Texto(etiquetas_[12], kAzul);
    numero(marcos_[0], 0, QRect(630, 14, 120, 20));
    Color_Texto(numeros_[0], kAzul);
    Color_Texto(numeros_[13], kAzul);

    // Hidden: the key, the cost and grant written back, the derived totals.
    const char* clave[] = {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC"};
    // The key boxes are filed by name, not by index, because Liga_Claves and Pon_Claves look them
    // up under exactly these four names.
    for (const char* nombre : clave) {
        auto* campo = Nuevo<QLineEdit>(this, nombre, -1, QRect(0, 0, 10, 10));
        campo->setProperty("TabIndex", orden++);
        campo->hide();
        claves_[QLatin1String(nombre)] = campo;
    }
    // These hold total income, cost, grant and the amount still to justify. They are never seen,
    // but they carry column tags like the visible boxes and so take part in loading and saving.
    for (int n = 16; n <= 19; ++n) numero(this, n, QRect(0, 0, 10, 10))->hide();
    completo_ = Nuevo<QCheckBox>(this, "chkBSTROKIN", -1, QRect(0, 0, 10, 10));
    completo_->setProperty("TabIndex", orden++);
    completo_->hide();

    const std::pair<int, int> botones[] = {{1, 10}, {2, 200}, {3, 400}, {4, 650}};
    for (const auto& [i, x] : botones) {
        auto* boton = Nuevo<QPushButton>(this, "Boton", i, QRect(x, 420, 128, 38));
        // The init-capture copies the index into the lambda; a structured binding cannot be
        // captured by its plain name in C++17, and the loop variable is gone by the time of the
        // click.
        connect(boton, &QPushButton::clicked, this, [this, i = i] { Boton_Click(i); });
        botones_[i] = boton;
    }
    // Boton_Click has no branch for buttons 2 and 3, so they stay hidden although they are
    // connected.
    botones_[2]->hide();
    botones_[3]->hide();
}

// The Tag names the column that a box is loaded from and saved to. Boxes 9 to 12, the row totals,
// get none: they have no column here and are rebuilt from fee and count at each recalculation.
void FrmTRIN::pm_Asigna_Campos() {
    importes::Liga_Claves(claves_);
    documento_->setProperty("Tag", QStringLiteral("BSTRNDOC"));
    const std::pair<int, const char*> columnas[] = {
        {0, "BSTRPART"},  {1, "BSTRMDES"},  {2, "BSTRMDAS"},  {3, "BSTRMAND"},
        {4, "BSTRMRES"},  {5, "BSTRPDES"},  {6, "BSTRPDAS"},  {7, "BSTRPAND"},
        {8, "BSTRPRES"},  {13, "BSTRIMAT"}, {14, "BSTROSUB"}, {15, "BSTRFPRO"},
        {16, "BSTRINGR"}, {17, "BSTRCOST"}, {18, "BSTRSUBV"}, {19, "BSTRSUBJ"}};
    for (const auto& [n, columna] : columnas)
        numeros_[n]->setProperty("Tag", QLatin1String(columna));
    completo_->setProperty("Tag", QStringLiteral("BSTROKIN"));
}

// Each pair is a label index and the number of its text. Labels 4 and 6 are left out because they
// keep their signs, and 16 and 17 because pm_Recalcula_Ingresos fills them.
void FrmTRIN::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    const std::pair<int, int> textos[] = {{18, 52},  {2, 148},  {3, 149},  {5, 113},  {7, 93},
                                          {8, 152},  {9, 153},  {10, 154}, {11, 155}, {15, 93},
                                          {12, 156}, {13, 157}, {14, 158}};
    for (const auto& [i, n] : textos) etiquetas_[i]->setText(Texto(n));
    botones_[1]->setText(Texto(9016));
    botones_[1]->setIcon(Icono_Recurso(QStringLiteral("ACEPTAR")));
    botones_[4]->setText(Texto(96));
    botones_[4]->setIcon(Icono_Recurso(QStringLiteral("DETALLE")));
    botones_[2]->setText(Texto(9010));
    botones_[2]->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
    botones_[3]->setText(Texto(9011));
    botones_[3]->setIcon(Icono_Recurso(QStringLiteral("SIGUIENTE")));
}

// Runs at construction and again when the user leaves without saving. The cost and grant are set
// aside as values before the boxes are filled, since the box texts lose the decimals beyond cents.
// Both are null when there is no row or it lacks the column.
void FrmTRIN::pm_Carga_Datos() {
    vmcRegistro = importes::Lee_Justificacion();
    const auto leido = [this](const char* columna) {
        const T_Campo* c = vmcRegistro ? vmcRegistro->Busca(QLatin1String(columna)) : nullptr;
        return c ? c->Valor() : kestro::Value::null();
    };
    vmvCoste = leido("BSTRCOST");
    vmvSubvencion = leido("BSTRSUBV");
    if (vmcRegistro) Acceso_Datos().Carga_Datos_Formulario(this, vmcRegistro);
    // Has to follow the load, which puts the stored totals into their boxes; this replaces them
    // with totals that agree with the fees and counts on screen.
    pm_Recalcula_Ingresos();
}

// Each income figure is what its box shows, cut to cents, as the next one
// reads it; the amount still to justify comes from the stored cost and grant.
void FrmTRIN::pm_Recalcula_Ingresos() {
    using importes::Importe_Mostrado;
    using importes::Texto_Importe;
    using importes::Valor;
    double matriculas = 0;
    for (int r = 1; r <= 4; ++r) {
        // A fee of 10.25 with 3 participants gives 30.75. Each product is cut before it is added,
        // so the sum matches the row totals the user sees: two rows of 10.006 count as 10.00 each
        // and make 20.00, not 20.01.
        const double fila = Importe_Mostrado(Valor(numeros_[r]) * Valor(numeros_[r + 4]));
        numeros_[r + 8]->setText(Texto_Importe(fila));
        matriculas += fila;
    }
    long personas = 0;
    // The conversion to long drops any fraction from each count before adding, so 2.7 would count
    // as 2 here.
    for (int n = 5; n <= 8; ++n) personas += long(Valor(numeros_[n]));
    etiquetas_[16]->setText(Texto_Importe(double(personas)));
    // Adding doubles can leave a tiny binary remainder even when each term is in whole cents.
    // Passing the sum through its display form again keeps the member equal to the text in label
    // 17 and box 13.
    vmdMatriculas = Importe_Mostrado(matriculas);
    etiquetas_[17]->setText(Texto_Importe(vmdMatriculas));
    numeros_[13]->setText(Texto_Importe(vmdMatriculas));
    vmdIngresos = Importe_Mostrado(vmdMatriculas + Valor(numeros_[14]) + Valor(numeros_[15]));
    numeros_[16]->setText(Texto_Importe(vmdIngresos));
    // Must come after vmdIngresos is set, because fmd_Justificado reads that member and not the
    // boxes.
    numeros_[19]->setText(Texto_Importe(fmd_Justificado()));
}

// With a cost of 1000, income of 300 and a grant of 600, 100 remains; a grant of 800 would give
// -100. The result is not cut to cents, so it keeps the precision of the stored cost and grant.
double FrmTRIN::fmd_Justificado() const {
    return formacion::ImporteValor(vmvCoste) - vmdIngresos - formacion::ImporteValor(vmvSubvencion);
}

// Only editable boxes have this filter. The thousands dots are removed before formatting, so a
// text that already has them can go through again. The event is passed on in every case, so the
// box still handles losing the focus.
bool FrmTRIN::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event)) {
        auto* campo = qobject_cast<QLineEdit*>(watched);
        if (campo && !campo->isReadOnly() && campo->isEnabled()) {
            campo->setText(Formatea_Numero(Quita_Puntos(campo->text())));
            pm_Recalcula_Ingresos();
        }
    }
    return Pantalla::eventFilter(watched, event);
}

void FrmTRIN::Boton_Click(int piIndice) {
    if (piIndice == 1) pm_Grabar();
    if (piIndice == 4) pm_Menu_Principal();
}

// An empty document box stops the save outright, unlike the other mandatory fields, which the user
// may choose to leave empty.
bool FrmTRIN::fmb_Valida_Datos() {
    if (!documento_->text().isEmpty()) return true;
    Muestra_Mensaje(Texto(8003), TI_Informacion, TB_Aceptar);
    documento_->setFocus();
    return false;
}

// There are three ways through. Without a document number nothing is written; with another
// mandatory box empty the user must confirm, and the row is then saved as incomplete; otherwise it
// is saved as complete.
void FrmTRIN::pm_Grabar() {
    // Without the row read at loading (already reported) there is nothing to
    // write back, and no flag to give for data never shown.
    if (!vmcRegistro) return;
    vmbOK = true;
    if (!fmb_Valida_Datos()) {
        vmbOK = false;
        return;
    }
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The hidden check box is bound to BSTROKIN, so it has to be set before pm_Graba_Datos copies
    // the controls into the record.
    completo_->setChecked(vmbOK);
    vgbOKDI = vmbOK;
    pm_Graba_Datos(true);
    Actualiza_Justificacion(QStringLiteral("DE"));
}

void FrmTRIN::pm_Graba_Datos(bool pbMensaje) {
    if (!vmcRegistro) return;
    // A missing row is added with its key, as the other report screens do.
    // The totals go as worked out, never as their boxes show them: the cost
    // and the grant stay as stored, the amount still to justify follows them.
    importes::Graba_Con_Claves(this, claves_, vmcRegistro, pbMensaje,
                               {{QStringLiteral("BSTRIMAT"), kestro::Value(vmdMatriculas)},
                                {QStringLiteral("BSTRINGR"), kestro::Value(vmdIngresos)},
                                {QStringLiteral("BSTRCOST"), vmvCoste},
                                {QStringLiteral("BSTRSUBV"), vmvSubvencion},
                                {QStringLiteral("BSTRSUBJ"), kestro::Value(fmd_Justificado())}});
}

// Compares the screen with a reduced copy of the record that lacks the columns of the locked
// boxes, and leaves vmcRegistro itself as it is. The untagged boxes 9 to 12 add only empty names
// to the list, which match no column.
bool FrmTRIN::fmb_Hay_Cambios() {
    if (!vmcRegistro) return false;
    // The locked totals are worked out from the row, never typed: a total the
    // row holds as none (or as an older figure) is no edit to ask about.
    QStringList calculadas;
    for (const auto& [n, campo] : numeros_)
        if (!Editable(n)) calculadas << campo->property("Tag").toString();
    auto tecleables = std::make_shared<T_Registro>(vmcRegistro->Tabla());
    for (const T_Campo& c : vmcRegistro->Campos())
        if (!calculadas.contains(c.Nombre(), Qt::CaseInsensitive)) tecleables->Add(c);
    return Hay_Cambios(this, tecleables);
}

void FrmTRIN::pm_Menu_Principal() {
    if (fmb_Hay_Cambios()) {
        if (!Confirma_Salir_Sin_Grabar()) return;
        // The action index gets the saved totals, as the row holds them.
        pm_Carga_Datos();
        // The reload has refilled the boxes, so they need the same two formatting steps as in the
        // constructor.
        Quita_Formato_Campos_Numero(this);
        Formatea_Campos_Numero(this);
    }
    Registro_Actual()->Descarga(kPantalla);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}

void FrmTRIN::Form_Unload() {
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    // A screen that could not read the row would write zeros over the totals.
    if (!vmcRegistro) return;
    // The income the row holds (the record follows every write): the action
    // index never takes a figure its justification row lacks.
    const T_Campo* ingresos = vmcRegistro->Busca(QStringLiteral("BSTRINGR"));
    // Takes the figure from the record and not from vmdIngresos, which may hold edits that were
    // never saved. A row without the column gives 0.
    Graba_Ingresos_Indice(ingresos ? formacion::ImporteValor(ingresos->Valor()) : 0);
}

void Registra_FrmTRIN() {
    Formularios::Registra(kPantalla, [] { return new FrmTRIN; });
}
