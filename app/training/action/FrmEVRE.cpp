/*
 * Edits two long texts of an action's justification row on two stacked pages, of which one is in
 * front at a time. The constructor builds the controls, tags them with their column names and then
 * loads the row into vmcRegistro, which stays null if nothing could be read. Saving and the check
 * for changes both depend on that pointer. A save works out the completeness flag first, puts it
 * in the hidden check box and in the program-wide vgbOKER, and then writes the row and updates the
 * final report's state.
 */
#include "app/training/action/FrmEVRE.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/Controles.h"
#include "app/training/action/ImportesFormacion.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/WaitCursor.h"

using controles::Nuevo;

namespace {

const QString kPantalla = QStringLiteral("FrmEVRE");

// The box takes no more than the column holds.
void Limita(QPlainTextEdit* pcTexto) {
    // characterCount includes the closing paragraph mark, hence the minus one. The cut is made at
    // the end of the document, wherever the user typed: with 65540 characters the last 5 go. The
    // removal raises textChanged again, and that second call returns here because the length now
    // equals the limit.
    if (pcTexto->document()->characterCount() - 1 <= FrmEVRE::kLargoTexto) return;
    QTextCursor cursor(pcTexto->document());
    cursor.setPosition(FrmEVRE::kLargoTexto);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

}  // namespace

// The tags are set before the row is loaded, and the tab order is read after Crea_Controles has
// given the controls their TabIndex. Page 2 is created last and so lies on top; the final raise
// puts page 1 in front.
FrmEVRE::FrmEVRE(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Carga_Orden_Tabulacion(this);
    marcos_[1]->raise();
}

void FrmEVRE::Crea_Controles() {
    const QRect pagina(10, 56, 768, 356);
    const std::pair<int, int> paginas[] = {{1, 2}, {2, 7}};
    for (const auto& [m, t] : paginas) {
        auto* marco = Nuevo<QGroupBox>(this, "Frame", m, pagina);
        // The two pages share one place: the page in front covers the other whole.
        marco->setAutoFillBackground(true);
        marcos_[m] = marco;
        const int e = m == 1 ? 2 : 10;
        etiquetas_[e] = Nuevo<QLabel>(marco, "Etiqueta", e, QRect(12, 20, 744, 36));
        etiquetas_[e]->setWordWrap(true);
        QFont negrita = etiquetas_[e]->font();
        negrita.setBold(true);
        etiquetas_[e]->setFont(negrita);
        auto* texto = Nuevo<QPlainTextEdit>(marco, "txtDato", t, QRect(12, 60, 744, 242));
        texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // As in the other text boxes, Tab leaves the box rather than entering a tab.
        texto->setTabChangesFocus(true);
        // The texts take tab positions 0 and 1. The hidden key fields follow with 2 to 5 and the
        // hidden check box with 6, so no two of these share a position.
        texto->setProperty("TabIndex", m - 1);
        connect(texto, &QPlainTextEdit::textChanged, this, [texto] { Limita(texto); });
        textos_[t] = texto;
        const int b = m == 1 ? 6 : 7;
        auto* boton = Nuevo<QPushButton>(marco, "Boton", b, QRect(m == 1 ? 628 : 12, 308, 128, 38));
        connect(boton, &QPushButton::clicked, this, [this, b = b] { Boton_Click(b); });
        botones_[b] = boton;
    }
    // Only the second text is filtered; in the first one Enter stays an ordinary line break.
    textos_[7]->installEventFilter(this);

    int orden = 2;
    for (const char* nombre : {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC"}) {
        auto* campo = Nuevo<QLineEdit>(this, nombre, -1, QRect(0, 0, 10, 10));
        campo->setProperty("TabIndex", orden++);
        campo->hide();
        claves_[QLatin1String(nombre)] = campo;
    }
    completo_ = Nuevo<QCheckBox>(this, "chkBSTROKER", -1, QRect(0, 0, 10, 10));
    completo_->setProperty("TabIndex", orden++);
    completo_->hide();

    const std::pair<int, int> botones[] = {{0, 10}, {1, 200}, {2, 400}, {3, 650}};
    for (const auto& [i, x] : botones) {
        auto* boton = Nuevo<QPushButton>(this, "Boton", i, QRect(x, 420, 128, 38));
        connect(boton, &QPushButton::clicked, this, [this, i = i] { Boton_Click(i); });
        botones_[i] = boton;
    }
    botones_[1]->hide();
    botones_[2]->hide();
}

void FrmEVRE::pm_Asigna_Campos() {
    importes::Liga_Claves(claves_);
    textos_[2]->setProperty("Tag", QStringLiteral("BSTRA11E"));
    textos_[7]->setProperty("Tag", QStringLiteral("BSTRA11R"));
    completo_->setProperty("Tag", QStringLiteral("BSTROKER"));
}

void FrmEVRE::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    marcos_[1]->setTitle(Texto(483));
    marcos_[2]->setTitle(Texto(538));
    etiquetas_[2]->setText(Texto(452));
    etiquetas_[10]->setText(Texto(537));
    const std::tuple<int, int, const char*> botones[] = {
        {6, 9011, "SIGUIENTE"}, {7, 9010, "ANTERIOR"}, {0, 9016, "ACEPTAR"},
        {3, 96, "DETALLE"},     {1, 9010, "ANTERIOR"}, {2, 9011, "SIGUIENTE"}};
    for (const auto& [i, n, icono] : botones) {
        botones_[i]->setText(Texto(n));
        botones_[i]->setIcon(Icono_Recurso(QLatin1String(icono)));
    }
}

// The row is kept after loading because pm_Grabar and fmb_Hay_Cambios compare the screen with it.
// If none is found, the boxes stay empty and saving does nothing.
void FrmEVRE::pm_Carga_Datos() {
    vmcRegistro = importes::Lee_Justificacion();
    if (vmcRegistro) Acceso_Datos().Carga_Datos_Formulario(this, vmcRegistro);
}

bool FrmEVRE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textos_[7] && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The line break goes in, and then the focus moves on as with Tab.
            textos_[7]->insertPlainText(QStringLiteral("\n"));
            // sendEvent delivers at once, so an event on the stack will do. The Tab passes through
            // this same filter, matches neither Enter key and reaches the box, which moves the
            // focus because of setTabChangesFocus. Returning true then stops the original key,
            // which would otherwise add a second line break.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(textos_[7], &tab);
            return true;
        }
    }
    return Pantalla::eventFilter(watched, event);
}

void FrmEVRE::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 0:
            pm_Grabar();
            break;
        case 3:
            pm_Menu_Principal();
            break;
        case 6:
            // Both pages stay visible to Qt even when covered, so the text can take the focus
            // before its page is raised.
            textos_[7]->setFocus();
            marcos_[2]->raise();
            break;
        case 7:
            marcos_[1]->raise();
            textos_[2]->setFocus();
            break;
        default:
            break;
    }
}

void FrmEVRE::pm_Grabar() {
    // Without the row read at loading (already reported) a save would write
    // empty texts over stored ones and a flag for data never seen.
    if (!vmcRegistro) return;
    // The screen counts as complete until an empty mandatory field is found. The user may still
    // save it as incomplete; a refusal leaves before the check box, vgbOKER or the row is touched.
    vmbOK = true;
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The check box must be set before pm_Graba_Datos, which saves from the form. vgbOKER carries
    // the same value to FrmMDATR, which colours its label 10 by it when it next loads.
    completo_->setChecked(vmbOK);
    vgbOKER = vmbOK;
    pm_Graba_Datos(true);
    Actualiza_Justificacion(QStringLiteral("IF"));
}

void FrmEVRE::pm_Graba_Datos(bool pbMensaje) {
    importes::Graba_Con_Claves(this, claves_, vmcRegistro, pbMensaje);
}

bool FrmEVRE::fmb_Hay_Cambios() {
    if (vmcRegistro) return Hay_Cambios(this, vmcRegistro);
    // Nothing was read: whatever the user typed would be lost.
    return !textos_[2]->toPlainText().isEmpty() || !textos_[7]->toPlainText().isEmpty();
}

void FrmEVRE::pm_Menu_Principal() {
    // The question is asked only when there are changes; with none the user goes straight back to
    // the menu.
    if (fmb_Hay_Cambios() && !Confirma_Salir_Sin_Grabar()) return;
    Vuelve_Menu_Acciones(kPantalla);
}

// vgaEnlacesCombo is shared by the program, so it goes back to the single blank entry the
// constructor gave it and this screen leaves nothing of its own behind.
void FrmEVRE::Form_Unload() { vgaEnlacesCombo = {T_EnlaceCombo{}}; }

void Registra_FrmEVRE() {
    Formularios::Registra(kPantalla, [] { return new FrmEVRE; });
}
