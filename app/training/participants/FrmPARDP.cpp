/*
 * Runs the participant page that records whether the practice was done: dates, hours, contract and
 * employer if it was, a reason if not. The two cases are boxes in the same place, and the hidden
 * chkDato(0) holds the choice that the option buttons set and pm_Muestra_Practica shows. Coded
 * values live in hidden boxes tied to table columns; the combos are selected from them at loading
 * and copied back to them at saving. Form_Load needs the controls built first, and Grabar
 * validates and collects the codes before it writes.
 */
#include "app/training/participants/FrmPARDP.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/participants/Asistencia.h"
#include "platform/ui/WaitCursor.h"
#include "platform/values/Value.h"

namespace {

// Ties a combo to the hidden box that keeps its code, and to the table and columns that fill its
// list. ancho is the code's width, used both to find an entry by its code and to take the code
// from the chosen entry.
struct Lista_Codigos {
    int combo;
    const char* oculto;
    int ancho;
    const char* tabla;
    const char* codigo;
    const char* castellano;
    const char* euskera;
};
// The loops over this table create the hidden boxes and link, fill, select, collect and clear the
// lists. A new list also needs its combo in Crea_Controles, its column in kEnlaces and its tab
// position in pm_Asigna_Campos.
const Lista_Codigos kListas[] = {
    {0, "txtBSPAFJUE", 1, "Tabla_Formas_Juridicas", "ID_LETRA", "NOMBRE_C", "NOMBRE_E"},
    {1, "txtBSPANTRE", 2, "T06_Tamaño_Empresa", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {2, "txtBSPAACTE", 2, "T04_Actividad_Empresarial", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {3, "txtBSPAPTCO", 3, "Tabla_Tipo_Contrato", "CODIGO", "DESC_CAS", "DESC_EUS"},
};

// Binds a control to its table column and its place in the tab order. An indice of -1 marks a
// control that is found by name alone.
struct Enlace {
    const char* control;
    int indice;
    const char* columna;
    int orden;
};
// In screen order, which is the mandatory-field check's.
const Enlace kEnlaces[] = {
    {"chkDato", 0, "BSPAPRAC", 1},       {"txtMemo", 8, "BSPAMNPR", 4},
    {"txtDato", 6, "BSPAFEIN", 5},       {"txtDato", 7, "BSPAFEFI", 6},
    {"txtNumero", 1, "BSPANHOR", 7},     {"txtMemo", 9, "BSPAMNHP", 8},
    {"txtBSPAPTCO", -1, "BSPAPTCO", 9},  {"txtDato", 0, "BSPANIFE", 10},
    {"txtDato", 1, "BSPARAZE", 11},      {"txtBSPAFJUE", -1, "BSPAFJUE", 12},
    {"txtBSPANTRE", -1, "BSPANTRE", 13}, {"txtBSPAACTE", -1, "BSPAACTE", 14},
    {"txtDato", 2, "BSPARDNE", 15},      {"txtDato", 3, "BSPARNOE", 16},
    {"chkBSPAOKDP", -1, "BSPAOKDP", 30},
};
// The participant's key follows.
constexpr int kOrdenClave = 31;

}  // namespace

// Form_Load reads and fills the controls, so they have to exist before it runs.
FrmPARDP::FrmPARDP(QWidget* parent)
    : PaginaParticipante(QStringLiteral("TBBSPARTR"), true, parent) {
    Crea_Controles();
    Form_Load();
}

QString FrmPARDP::fms_Horas_Practica() { return asistencia::fms_Horas_Practica(); }

QGroupBox* FrmPARDP::Bloque(bool pbRealizada) const {
    return pbRealizada ? Practica_ : No_Practica_;
}

void FrmPARDP::Crea_Controles() {
    QGroupBox* m = Marco(this, 0, QRect(8, 80, 769, 313), QStringLiteral("1 / 1"));
    Rotulo(m, 0, 303, QRect(8, 14, 753, 18));
    Rotulo(m, 1, 37, QRect(8, 40, 84, 18));
    auto* opciones = new QGroupBox(m);
    opciones->setObjectName(QStringLiteral("FrameBSPAAPAP"));
    opciones->setGeometry(96, 32, 113, 29);
    auto* grupo = new QButtonGroup(opciones);
    // Option 0 means the practice was done, option 1 that it was not.
    for (int k : {0, 1}) {
        QRadioButton* o = Opcion(opciones, k, QRect(8 + 56 * k, 6, 46, 18));
        o->setText(Texto(k == 0 ? 9008 : 9009));
        grupo->addButton(o);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            // Changing the choice signals both buttons of the group; only the one switched on may
            // act, or the page would be switched twice.
            if (!on) return;
            chkDato(0)->setChecked(k == 0);
            pm_Muestra_Practica();
        });
    }
    // Never seen by the user: it stands for the option buttons towards the BSPAPRAC column.
    Casilla(m, 0, QRect(0, 0, 13, 13))->hide();
    for (bool realizada : {false, true}) {
        auto* b = new QGroupBox(m);
        b->setObjectName(realizada ? QStringLiteral("FramePRAC") : QStringLiteral("FrameNOPRAC"));
        b->setGeometry(8, 64, 753, 244);
        b->setFlat(true);
        (realizada ? Practica_ : No_Practica_) = b;
    }
    Rotulo(No_Practica_, 18, 510, QRect(8, 10, 600, 18));
    Memo(No_Practica_, 8, QRect(8, 30, 737, 60), 100);
    QGroupBox* p = Practica_;
    // Row n starts at 8 + 26 * n, so the last one used, row 8, starts at 216 inside a box 244
    // high.
    auto fila = [](int n) { return 8 + 26 * n; };
    Rotulo(p, 14, 44, QRect(8, fila(0) + 2, 150, 18));
    Dato(p, 6, QRect(160, fila(0), 81, 0), 10, true);
    Rotulo(p, 15, 45, QRect(264, fila(0) + 2, 150, 18));
    Dato(p, 7, QRect(416, fila(0), 81, 0), 10, true);
    Rotulo(p, 16, 46, QRect(8, fila(1) + 2, 150, 18));
    Numero(p, 1, QRect(160, fila(1), 81, 0), true);
    // textChanged also fires when the program sets the text, so filling in the expected hours or
    // clearing the box updates the reason for the difference too.
    connect(txtNumero(1), &QLineEdit::textChanged, this, [this] { Pon_Motivo_Diferencia(); });
    Rotulo(p, 19, 511, QRect(264, fila(1) - 4, 150, 42))->setWordWrap(true);
    Memo(p, 9, QRect(416, fila(1), 329, 36), 100);
    Rotulo(p, 17, 47, QRect(8, fila(3) - 6 + 2, 150, 18));
    Lista(p, 3, QRect(160, fila(3) - 6, 585, 0));
    Rotulo(p, 2, 38, QRect(8, fila(4) + 2, 400, 18));
    Rotulo(p, 3, 7, QRect(8, fila(5) + 2, 150, 18));
    Dato(p, 0, QRect(160, fila(5), 97, 0), 9, true);
    Rotulo(p, 4, 12, QRect(264, fila(5) + 2, 150, 18));
    Dato(p, 1, QRect(416, fila(5), 329, 0), 100);
    Rotulo(p, 5, 39, QRect(8, fila(6) + 2, 150, 18));
    Lista(p, 0, QRect(160, fila(6), 250, 0));
    Rotulo(p, 6, 40, QRect(416, fila(6) + 2, 110, 18));
    Lista(p, 1, QRect(528, fila(6), 217, 0));
    Rotulo(p, 7, 41, QRect(8, fila(7) + 2, 150, 18));
    Lista(p, 2, QRect(160, fila(7), 585, 0));
    // The responsible person's boxes stand in the column of the others; the
    // label takes two lines.
    Rotulo(p, 8, 42, QRect(8, fila(8) - 4, 150, 30))->setWordWrap(true);
    Dato(p, 2, QRect(160, fila(8), 97, 0), 9, true);
    Dato(p, 3, QRect(264, fila(8), 481, 0), 100);
    // These boxes are tidied by Sale_Campo when the focus leaves them: 6 and 7 as dates, the
    // others in capitals.
    for (int i : {0, 1, 2, 3, 6, 7}) txtDato(i)->installEventFilter(this);
    for (const Lista_Codigos& l : kListas) Caja_Oculta(p, QLatin1String(l.oculto));
    Cajas_Clave(m);
    Caja_Oculta(this, QStringLiteral("chkBSPAOKDP"), true);
    Pon_Botones_Comunes([this](int i) { Boton_Click(i); });
}

// The order matters: the expected hours are read before pm_Muestra_Practica offers them, the tab
// positions are assigned before Carga_Orden_Tabulacion, and the row is read before the combos look
// up their codes.
void FrmPARDP::Form_Load() {
    kestro::ui::WaitCursor reloj;
    vmsHorasPractica = fms_Horas_Practica();
    pm_Enlaza_Combos();
    pm_Asigna_Campos();
    Pon_Barras(Texto_Participante());
    Lee_Fila();
    Formatea_Campos_Numero(this);
    pm_Muestra_Practica();
    Carga_Orden_Tabulacion(this);
    pm_Carga_Combos();
    // If this changes the button, its toggled handler runs and shows the matching box again.
    optDato(chkDato(0)->isChecked() ? 0 : 1)->setChecked(true);
    Recuerda_Foco_Carga();
}

void FrmPARDP::pm_Enlaza_Combos() {
    vgaEnlacesCombo.clear();
    for (const Lista_Codigos& l : kListas)
        vgaEnlacesCombo.append({cmboDato(l.combo), Oculto(QLatin1String(l.oculto))});
}

void FrmPARDP::pm_Asigna_Campos() {
    for (const Enlace& e : kEnlaces) {
        const QString nombre = QLatin1String(e.control);
        // Three ways to the control: by name alone, through the memo accessor, or by name and
        // index. The cast gives the branches a common pointer type.
        QWidget* w = e.indice < 0                         ? Unico(nombre)
                     : nombre == QLatin1String("txtMemo") ? static_cast<QWidget*>(txtMemo(e.indice))
                                                          : Control(this, nombre, e.indice);
        w->setProperty("Tag", QLatin1String(e.columna));
        w->setProperty("TabIndex", e.orden);
    }
    Asigna_Claves(kOrdenClave);
    // The option buttons fill the places 2 and 3 left free in kEnlaces, and each combo shares the
    // number of its hidden box, such as 12 for cmboDato(0) and txtBSPAFJUE.
    const std::pair<QWidget*, int> otros[] = {
        {optDato(0), 2},   {optDato(1), 3}, {cmboDato(3), 9}, {cmboDato(0), 12}, {cmboDato(1), 13},
        {cmboDato(2), 14}, {Boton(1), 40},  {Boton(4), 41},   {Boton(0), 42}};
    for (auto [w, orden] : otros) w->setProperty("TabIndex", orden);
}

void FrmPARDP::pm_Carga_Combos() {
    for (const Lista_Codigos& l : kListas)
        Carga_Lista(cmboDato(l.combo), l.tabla, l.codigo, l.castellano, l.euskera);
    pm_Selecciona_Codigos();
}

void FrmPARDP::pm_Selecciona_Codigos() {
    for (const Lista_Codigos& l : kListas)
        Selecciona_Codigo(cmboDato(l.combo), Oculto(QLatin1String(l.oculto))->text(), l.ancho);
}

// The reverse of pm_Selecciona_Codigos. The hidden boxes carry the column tags, not the combos, so
// a new choice reaches the row only after this has run.
void FrmPARDP::pm_Recoge_Codigos() {
    for (const Lista_Codigos& l : kListas)
        Oculto(QLatin1String(l.oculto))->setText(Codigo_Lista(cmboDato(l.combo), l.ancho));
}

// Shows the box that matches chkDato(0) and empties the data of the other case, so a reason for
// not practising and practice data do not stay together on screen.
void FrmPARDP::pm_Muestra_Practica() {
    if (chkDato(0)->isChecked()) {
        txtMemo(8)->clear();
        No_Practica_->hide();
        Practica_->show();
        // The expected hours are only a proposal for an empty box: with 40 expected, an empty box
        // gets 40, while one that holds 38 keeps it.
        if (txtNumero(1)->text().isEmpty() && !vmsHorasPractica.isEmpty())
            txtNumero(1)->setText(Formatea_Numero(vmsHorasPractica));
        txtDato(6)->setFocus();
    } else {
        No_Practica_->show();
        pm_Limpia_Pantalla();
        Practica_->hide();
        // The focus goes to a control in the box just shown, since a hidden one could not take it.
        txtMemo(8)->setFocus();
    }
}

void FrmPARDP::pm_Limpia_Pantalla() {
    // Checking the button fires its handler, which clears chkDato(0) and comes back here through
    // pm_Muestra_Practica. That second pass finds the button checked and goes on, so the recursion
    // ends there.
    if (!optDato(1)->isChecked()) optDato(1)->setChecked(true);
    for (int i : {6, 7, 0, 1, 2, 3}) txtDato(i)->clear();
    txtNumero(1)->clear();
    txtMemo(9)->clear();
    for (const Lista_Codigos& l : kListas) cmboDato(l.combo)->setCurrentIndex(-1);
}

// Asks for a reason only while both hours are known and differ. They are compared as numbers, so
// formatting does not count. With 40 expected, typing 38 shows the memo; going back to 40, or
// emptying the hours, hides it and discards its text.
void FrmPARDP::Pon_Motivo_Diferencia() {
    const QString horas = txtNumero(1)->text();
    const bool difiere = !horas.isEmpty() && !vmsHorasPractica.isEmpty() &&
                         asistencia::Numero(horas) != asistencia::Numero(vmsHorasPractica);
    if (!difiere) txtMemo(9)->clear();
    txtMemo(9)->setVisible(difiere);
    Etiqueta(19)->setVisible(difiere);
}

void FrmPARDP::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 0:
            Menu_Participante();
            break;
        case 1:
            Grabar();
            break;
        case 4:
            // Only a Yes empties the practice data. The page then stands as not practised, and the
            // table keeps its row until Grabar.
            if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) == TR_Si) {
                chkDato(0)->setChecked(false);
                pm_Limpia_Pantalla();
            }
            break;
        default:
            break;
    }
}

// Stops at the first rule broken, shows its message and puts the focus on the field to correct.
// The rules are a reason when there was no practice, dates in order, and a reason when the hours
// differ.
bool FrmPARDP::fmb_Valida_Practica() {
    const bool realizada = chkDato(0)->isChecked();
    if (!realizada && txtMemo(8)->toPlainText().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Error);
        txtMemo(8)->setFocus();
        return false;
    }
    const QString inicio = txtDato(6)->text(), fin = txtDato(7)->text();
    // Dates are compared only when both are filled in. The same day for start and end passes; a
    // start one day after the end does not.
    if (!inicio.isEmpty() && !fin.isEmpty() && Compara_Fechas(inicio, fin) == QLatin1String(">")) {
        Muestra_Mensaje(Texto(8034), TI_Informacion);
        Practica_->raise();
        txtDato(6)->setFocus();
        return false;
    }
    // Without expected hours there is nothing to compare with, so no reason can be demanded.
    if (vmsHorasPractica.isEmpty()) return true;
    const QString horas = txtNumero(1)->text();
    // With 40 expected, 38 hours need a text in txtMemo(9). Empty hours pass this check.
    if (!horas.isEmpty() && realizada &&
        asistencia::Numero(horas) != asistencia::Numero(vmsHorasPractica) &&
        txtMemo(9)->toPlainText().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Error);
        txtMemo(9)->setFocus();
        return false;
    }
    return true;
}

void FrmPARDP::Grabar() {
    vmbCompleto = true;
    if (!fmb_Valida_Practica()) return;
    pm_Recoge_Codigos();
    // Works on the codes just collected. Declining the question leaves the row unwritten;
    // accepting saves it as incomplete.
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbCompleto = false;
    }
    // This box is bound to the BSPAOKDP column, so it must be set before Escribe_Fila.
    Marca("chkBSPAOKDP")->setChecked(vmbCompleto);
    if (!Escribe_Fila()) return;
    Muestra_Mensaje(Texto(8021), TI_Informacion);
    // The shared flag changes only after a successful write, so it does not run ahead of the
    // table.
    vgbParOKDP = Marca("chkBSPAOKDP")->isChecked();
}

// Hands the work to Tras_Dejar_Campo and lets the event go on to the base class. The box is held
// by a QPointer because it may be gone when the call runs, and Saliendo_ is tested again then
// because it may have changed.
bool FrmPARDP::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event)) {
        auto* campo = qobject_cast<QLineEdit*>(watched);
        if (campo && !Saliendo_)
            Tras_Dejar_Campo(this, [this, campo = QPointer<QLineEdit>(campo)] {
                if (campo && !Saliendo_) Sale_Campo(campo);
            });
    }
    return PaginaParticipante::eventFilter(watched, event);
}

// Saliendo_ is held up throughout because the message box and setFocus move the focus, and the
// resulting events would start this again.
void FrmPARDP::Sale_Campo(QLineEdit* t) {
    const int i = t->property("Index").toInt();
    Saliendo_ = true;
    if (i == 6 || i == 7) {
        const QString texto = t->text().trimmed();
        if (!texto.isEmpty()) {
            const QString fecha = kestro::regional::normalDate(texto);
            // A text that cannot be read as a date stays as typed and gets the focus back; an
            // empty box is accepted without a message.
            if (fecha.isEmpty()) {
                Muestra_Mensaje(Texto(8049), TI_Informacion);
                t->setFocus();
            } else {
                t->setText(fecha);
            }
        }
    } else {
        // Identity numbers and names are kept in capitals, so "12345678z" becomes "12345678Z".
        t->setText(t->text().toUpper());
    }
    Saliendo_ = false;
}

// Registers a function that creates the page, so no page is built at registration.
void Registra_FrmPARDP() {
    Formularios::Registra(QStringLiteral("FrmPARDP"), [] { return new FrmPARDP; });
}
