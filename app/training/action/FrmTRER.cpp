/*
 * Edits the texts and check boxes of a training action's justification row on three group boxes
 * that share one rectangle, where raising a box makes it the visible page. Column names in the
 * property "Tag" tie the controls to vmcRegistro for loading, comparing and saving. The
 * constructor builds, tags, captions and loads the controls in that order, then sets what is
 * visible according to the data. An incomplete row may be saved once the user confirms, and the
 * completeness flag records the difference. Leaving asks first if there are unsaved changes.
 */
#include "app/training/action/FrmTRER.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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

using controles::Color_Texto;
using controles::Nuevo;

namespace {

const QString kPantalla = QStringLiteral("FrmTRER");
const QColor kVerde(0, 128, 0);
constexpr int kLimiteTexto = 65535;

// A multi-line box keeps at most kLimiteTexto characters, as typed or pasted.
void Limita_Texto(QPlainTextEdit* pcTexto) {
    // setPlainText emits textChanged again, so this handler runs a second time inside itself; the
    // text is within the limit by then and that run returns at once.
    QObject::connect(pcTexto, &QPlainTextEdit::textChanged, pcTexto, [pcTexto] {
        const QString texto = pcTexto->toPlainText();
        if (texto.size() <= kLimiteTexto) return;
        QTextCursor cursor = pcTexto->textCursor();
        // Kept before the text is replaced, because setPlainText puts the cursor back at the
        // start. With 65540 characters and the cursor at 65538, the text is cut to 65535 and the
        // cursor goes to 65535, the new end.
        const int posicion = std::min(cursor.position(), kLimiteTexto);
        pcTexto->setPlainText(texto.left(kLimiteTexto));
        cursor = pcTexto->textCursor();
        cursor.setPosition(posicion);
        pcTexto->setTextCursor(cursor);
    });
}

}  // namespace

// Loading needs the tags, and the visibility settings below need the loaded values, so these calls
// cannot change places.
FrmTRER::FrmTRER(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    // Starts the shared list of combo links with a single default entry, as this screen has no
    // combo boxes. pm_Grabar hands the list to the check for empty fields.
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Carga_Orden_Tabulacion(this);
    // Set by hand because toggled fires only on a change: a check box that stays unchecked through
    // loading would leave box 6 visible.
    textos_[6]->setVisible(casillas_[3]->isChecked());
    // For an action whose type contains "1202", box 5 and its label are hidden; the box keeps its
    // tag and its loaded value.
    const bool publicaciones = vgsAccTipoJus.contains(QLatin1String("1202"));
    textos_[5]->setVisible(!publicaciones);
    etiquetas_[5]->setVisible(!publicaciones);
    pm_Muestra_Pagina(1, nullptr);
}

// The three local functions create a control and enter it in its map under its index. The tab
// index follows the order of creation, so moving a call to texto changes the tab order.
void FrmTRER::Crea_Controles() {
    int orden = 0;
    const auto texto = [this, &orden](QWidget* pagina, int n, const QRect& sitio) {
        auto* campo = Nuevo<QPlainTextEdit>(pagina, "txtDato", n, sitio);
        campo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        campo->setTabChangesFocus(true);
        campo->setProperty("TabIndex", orden++);
        Limita_Texto(campo);
        textos_[n] = campo;
    };
    const auto etiqueta = [this](QWidget* pagina, int n, const QRect& sitio) {
        etiquetas_[n] = Nuevo<QLabel>(pagina, "Etiqueta", n, sitio);
        etiquetas_[n]->setWordWrap(true);
    };
    const auto boton = [this](QWidget* padre, int i, const QRect& sitio) {
        auto* b = Nuevo<QPushButton>(padre, "Boton", i, sitio);
        connect(b, &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
        botones_[i] = b;
    };

    // All pages take the same place, and their backgrounds are filled so that the raised one
    // covers the others.
    const QRect sitioPagina(10, 52, 768, 360);
    for (int p = 1; p <= 3; ++p) {
        paginas_[p] = Nuevo<QGroupBox>(this, "Frame", p, sitioPagina);
        paginas_[p]->setAutoFillBackground(true);
    }

    QGroupBox* p1 = paginas_[1];
    etiqueta(p1, 0, QRect(10, 18, 748, 44));
    texto(p1, 0, QRect(10, 64, 748, 110));
    etiqueta(p1, 1, QRect(10, 178, 748, 44));
    texto(p1, 1, QRect(10, 224, 748, 90));
    boton(p1, 4, QRect(630, 318, 128, 36));

    QGroupBox* p2 = paginas_[2];
    etiqueta(p2, 3, QRect(10, 18, 748, 18));
    texto(p2, 3, QRect(10, 38, 748, 70));
    etiqueta(p2, 4, QRect(10, 112, 748, 18));
    texto(p2, 4, QRect(10, 132, 748, 80));
    etiqueta(p2, 5, QRect(10, 216, 748, 18));
    texto(p2, 5, QRect(10, 236, 748, 78));
    boton(p2, 9, QRect(10, 318, 128, 36));
    boton(p2, 10, QRect(630, 318, 128, 36));
    botones_[10]->hide();

    QGroupBox* p3 = paginas_[3];
    for (int i = 0; i <= 3; ++i) {
        // The boxes are 28 pixels apart, which puts the last one at y = 108, just above text box 6
        // at 136.
        auto* casilla = Nuevo<QCheckBox>(p3, "chkDato", i, QRect(20, 24 + 28 * i, 720, 22));
        casilla->setProperty("TabIndex", orden++);
        casillas_[i] = casilla;
    }
    texto(p3, 6, QRect(44, 136, 714, 120));
    etiqueta(p3, 6, QRect(10, 262, 748, 40));
    QFont negrita = etiquetas_[6]->font();
    negrita.setBold(true);
    etiquetas_[6]->setFont(negrita);
    Color_Texto(etiquetas_[6], kVerde);
    boton(p3, 11, QRect(10, 318, 128, 36));
    connect(casillas_[3], &QCheckBox::toggled, this, [this](bool pbMarcado) {
        // Unchecking drops the text, so that no text is saved for a box that is not checked.
        // Checking it again shows an empty box.
        if (!pbMarcado) textos_[6]->clear();
        textos_[6]->setVisible(pbMarcado);
    });

    // Hidden: the key, written from the program-wide state, and the flag.
    for (const char* nombre : {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC"}) {
        auto* campo = Nuevo<QLineEdit>(this, nombre, -1, QRect(0, 0, 10, 10));
        campo->setProperty("TabIndex", orden++);
        campo->hide();
        claves_[QLatin1String(nombre)] = campo;
    }
    completo_ = Nuevo<QCheckBox>(this, "chkBSTROKAD", -1, QRect(0, 0, 10, 10));
    completo_->setProperty("TabIndex", orden++);
    completo_->hide();

    // These two belong to the screen and not to a page. They lie below the pages, which end at y =
    // 412, and so stay in reach whichever page is raised.
    boton(this, 0, QRect(10, 420, 128, 38));
    boton(this, 3, QRect(650, 420, 128, 38));
}

void FrmTRER::pm_Asigna_Campos() {
    importes::Liga_Claves(claves_);
    // The indexes skip 2, as there is no text box with that number; looping from 0 to 6 would not
    // do.
    const std::pair<int, const char*> textos[] = {{0, "BSTRA111"}, {1, "BSTRA112"},
                                                  {3, "BSTRBRDE"}, {4, "BSTRPROG"},
                                                  {5, "BSTRDOCE"}, {6, "BSTROTES"}};
    for (const auto& [n, columna] : textos) textos_[n]->setProperty("Tag", QLatin1String(columna));
    const char* casillas[] = {"BSTRCHDP", "BSTRCHCD", "BSTRCHDJ", "BSTRCHOT"};
    for (int i = 0; i <= 3; ++i) casillas_[i]->setProperty("Tag", QLatin1String(casillas[i]));
    completo_->setProperty("Tag", QStringLiteral("BSTROKAD"));
}

void FrmTRER::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    const std::pair<int, int> etiquetas[] = {{0, 450}, {1, 451}, {3, 453},
                                             {4, 454}, {5, 455}, {6, 581}};
    for (const auto& [i, n] : etiquetas) etiquetas_[i]->setText(Texto(n));
    paginas_[1]->setTitle(Texto(482));
    paginas_[2]->setTitle(Texto(26));
    paginas_[3]->setTitle(Texto(488));
    // The captions are consecutive: check box 0 takes text 489 and check box 3 takes text 492.
    for (int i = 0; i <= 3; ++i) casillas_[i]->setText(Texto(489 + i));
    for (int i : {4, 10}) {
        botones_[i]->setText(Texto(9011));
        botones_[i]->setIcon(Icono_Recurso(QStringLiteral("SIGUIENTE")));
    }
    for (int i : {9, 11}) {
        botones_[i]->setText(Texto(9010));
        botones_[i]->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
    }
    botones_[0]->setText(Texto(9016));
    botones_[0]->setIcon(Icono_Recurso(QStringLiteral("ACEPTAR")));
    botones_[3]->setText(Texto(96));
    botones_[3]->setIcon(Icono_Recurso(QStringLiteral("DETALLE")));

    // In consultation the texts can still be scrolled and copied, the check boxes are disabled and
    // the save button is hidden. Leaving and paging work as usual.
    if (vpbConsultaIntermedio) {
        for (auto& [n, campo] : textos_) campo->setReadOnly(true);
        for (auto& [n, casilla] : casillas_) casilla->setEnabled(false);
        botones_[0]->hide();
    }
}

void FrmTRER::pm_Carga_Datos() {
    // A missing row reads as empty columns; the first save adds it.
    vmcRegistro = importes::Lee_Justificacion();
    if (vmcRegistro) Acceso_Datos().Carga_Datos_Formulario(this, vmcRegistro);
}

int FrmTRER::Pagina_Delante() const {
    // The page in front is the last of the three among the screen's children.
    int delante = 1;
    int mayor = -1;
    const QObjectList& hijos = children();
    for (const auto& [p, pagina] : paginas_) {
        const int posicion = int(hijos.indexOf(pagina));
        if (posicion > mayor) {
            mayor = posicion;
            delante = p;
        }
    }
    return delante;
}

void FrmTRER::pm_Muestra_Pagina(int piPagina, QWidget* pcFoco) {
    // Only the stacking changes; all three pages remain visible widgets to Qt. A null pcFoco
    // leaves the focus where it was.
    paginas_[piPagina]->raise();
    if (pcFoco) pcFoco->setFocus();
}

void FrmTRER::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 0:
            pm_Grabar();
            break;
        case 3:
            pm_Menu_Principal();
            break;
        case 4:
            // Buttons 4 and 11 both lead to page 2, one from each side, and put the focus on its
            // first text.
            pm_Muestra_Pagina(2, textos_[3]);
            break;
        case 9:
            pm_Muestra_Pagina(1, textos_[0]);
            break;
        case 10:
            pm_Muestra_Pagina(3, nullptr);
            break;
        case 11:
            pm_Muestra_Pagina(2, textos_[3]);
            break;
        default:
            break;
    }
}

void FrmTRER::pm_Grabar() {
    // Without the row read at loading (already reported) a save would give
    // flags for data never shown, and write nothing.
    if (!vmcRegistro) return;
    vmbOK = true;
    // A null result means that no required field is empty. Otherwise the user decides: refusing
    // ends here with nothing written, accepting saves the row as incomplete.
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The check box goes into the row through its tag, so it has to be set before pm_Graba_Datos;
    // vgbOKAD carries the same answer to the rest of the program.
    completo_->setChecked(vmbOK);
    vgbOKAD = vmbOK;
    pm_Graba_Datos(true);
    // The flags follow even when the row could not be written.
    Actualiza_Justificacion(QStringLiteral("AD"),
                            !vgsOKESTR.isEmpty() && vgsOKESTR.at(0) == QLatin1Char('T'));
    Actualiza_Justificacion(QStringLiteral("II"), false);
}

void FrmTRER::pm_Graba_Datos(bool pbMensaje) {
    if (!vmcRegistro) return;
    importes::Graba_Con_Claves(this, claves_, vmcRegistro, pbMensaje);
}

void FrmTRER::pm_Menu_Principal() {
    // Without a record there is nothing to compare, so the screen closes without a question.
    if (vmcRegistro && Hay_Cambios(this, vmcRegistro) && !Confirma_Salir_Sin_Grabar()) return;
    Vuelve_Menu_Acciones(kPantalla);
}

// Puts the shared list back to the one default entry, so that the next screen does not inherit
// links from this one.
void FrmTRER::Form_Unload() { vgaEnlacesCombo = {T_EnlaceCombo{}}; }

void Registra_FrmTRER() {
    // The lambda creates a fresh screen at each call, so each opening loads the row again.
    Formularios::Registra(kPantalla, [] { return new FrmTRER; });
}
