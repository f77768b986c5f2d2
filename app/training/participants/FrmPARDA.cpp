/*
 * Shows and stores one participant's attendance, with the percentage kept as a value derived from
 * two boxes rather than typed. The constructor builds the controls, then Form_Load binds them to
 * columns, reads the row and overwrites the hours with those of the action. From there the change
 * signals carry the work: a change in attended or total hours recalculates the percentage, and a
 * change in the percentage shows or hides the remarks. Hidden check boxes and a hidden text box
 * hold what is stored, while the option buttons and the rating list in front of them write into
 * these. Grabar validates, works out the page's completeness flag and writes the row, in that
 * order, because the flag is one of the bound fields.
 */
#include "app/training/participants/FrmPARDA.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/Controles.h"
#include "app/training/participants/Asistencia.h"
#include "platform/ui/AbreDocumento.h"
#include "platform/ui/WaitCursor.h"

namespace {

const QColor kAzul(0, 0, 255);
const QColor kRojo(255, 0, 0);

const char kNotaSinHoras[] =
    "Este participante no podrá estar validado porque NO ha asignado un nº de horas a esta acción "
    "(Datos específicos de la acción). Deberá volver a validar-grabar estos datos para comprobar "
    "su estado una vez que haya asignado las horas a la acción.";

// Ties a control to its column and tab position. An indice of -1 means a control outside the
// numbered arrays, looked up by name alone.
struct Enlace {
    const char* control;
    int indice;
    const char* columna;
    int orden;
};
// The hidden boxes are bound here, not the option buttons or the list that feed them;
// pm_Asigna_Campos gives those a tab position without a column. Keys start at 21 and the first
// button stands at 30, so there is room for nine key boxes before the numbers collide.
const Enlace kEnlaces[] = {
    {"txtNumero", 0, "BSPAASHO", 1}, {"txtNumero", 1, "BSPAHORE", 2},
    {"txtNumero", 2, "BSPAAHPC", 3}, {"chkDato", 0, "BSPAAPAP", 4},
    {"chkDato", 1, "BSPADIPL", 7},   {"txtCAMMA", -1, "BSPACAMMA", 10},
    {"txtDato", 0, "BSPAOBSE", 11},  {"chkBSPAOKDA", -1, "BSPAOKDA", 20},
};
// The participant's key follows.
constexpr int kOrdenClave = 21;

}  // namespace

FrmPARDA::FrmPARDA(QWidget* parent)
    : PaginaParticipante(QStringLiteral("TBBSPARTR"), true, parent) {
    // The controls must exist first, since Form_Load looks them up by name and index. Both run
    // inside the constructor, so the virtual pm_Lee_Participante resolves to this class's version.
    Crea_Controles();
    Form_Load();
}

void FrmPARDA::Crea_Controles() {
    QGroupBox* m = Marco(this, 0, QRect(8, 80, 769, 313), QStringLiteral("1 / 1"));
    QLabel* titulo = Rotulo(m, 0, 0, QRect(8, 17, 753, 18));
    QFont subrayada = titulo->font();
    subrayada.setUnderline(true);
    titulo->setFont(subrayada);
    const struct {
        int rotulo, texto, numero, y;
        bool azul, editable;
    } numeros[] = {
        {2, 29, 1, 40, true, false}, {1, 32, 0, 64, false, true}, {3, 33, 2, 88, true, false}};
    // The rows run from top to bottom as total hours (box 1), attended hours (box 0) and
    // percentage (box 2). Box 0 is the one open to typing; the other two are filled by code.
    for (const auto& n : numeros) {
        QLabel* e = Rotulo(m, n.rotulo, n.texto, QRect(8, n.y + 2, 204, 18));
        QLineEdit* t = Numero(m, n.numero, QRect(214, n.y, 89, 0), n.editable);
        QFont negrita = t->font();
        negrita.setBold(true);
        t->setFont(negrita);
        if (n.azul) {
            controles::Color_Texto(e, kAzul);
            controles::Color_Texto(t, kAzul);
        }
        // Boxes 0 and 1 feed the percentage, and box 2 reacts to it. Calcula_Porcentaje writes box
        // 2, whose own signal then runs Pon_Observaciones, so the chain ends there and does not
        // loop. The index is captured by value because n is gone when the signal arrives.
        connect(t, &QLineEdit::textChanged, this, [this, i = n.numero] {
            if (i == 2)
                Pon_Observaciones();
            else
                Calcula_Porcentaje();
        });
    }
    const struct {
        int rotulo, texto, y, primera;
        const char* marco;
    } pares[] = {{4, 501, 121, 0, "FrameBSPAAPAP"}, {9, 34, 145, 2, "FrameBSPADIPL"}};
    for (const auto& p : pares) {
        Rotulo(m, p.rotulo, p.texto, QRect(8, p.y, 204, 18));
        auto* marco = new QGroupBox(m);
        marco->setObjectName(QLatin1String(p.marco));
        marco->setGeometry(214, p.y - 9, 113, 29);
        // One group per pair keeps the aptitude and diploma answers independent of each other.
        auto* grupo = new QButtonGroup(marco);
        for (int k = 0; k < 2; ++k) {
            QRadioButton* o = Opcion(marco, p.primera + k, QRect(8 + 56 * k, 6, 46, 18));
            o->setText(Texto(k == 0 ? 9008 : 9009));
            grupo->addButton(o);
            // Turns an option into its stored check box: options 0 and 1 drive box 0, options 2
            // and 3 drive box 1, and the even one checks it. Option 3 gives 3 / 2 = 1 and 3 % 2 =
            // 1, so box 1 is unchecked. The option being switched off also signals and is ignored.
            // The boxes are created further down, so no option may be checked before that.
            connect(o, &QRadioButton::toggled, this, [this, i = p.primera + k](bool on) {
                if (!on) return;
                chkDato(i / 2)->setChecked(i % 2 == 0);
            });
        }
    }
    for (int i : {0, 1}) {
        QCheckBox* k = Casilla(m, i, QRect(0, 0, 13, 13));
        k->hide();
        // Aptitude is one of the two conditions of the diploma notice, so a change in it has to
        // refresh the notice; the diploma box has no such effect.
        if (i == 0) connect(k, &QCheckBox::toggled, this, [this] { Pon_Aviso_Diploma(); });
    }
    QFont aviso = font();
    aviso.setPointSizeF(9.75);
    QLabel* diploma = Rotulo(m, 6, 502, QRect(360, 104, 353, 37), false);
    diploma->setWordWrap(true);
    diploma->setFont(aviso);
    controles::Color_Texto(diploma, kAzul);
    auto* ayuda = new QToolButton(m);
    ayuda->setObjectName(QStringLiteral("BotonAyuda"));
    ayuda->setGeometry(720, 112, 41, 37);
    ayuda->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ayuda->setIconSize(QSize(24, 24));
    ayuda->setToolTip(Texto(524));
    connect(ayuda, &QToolButton::clicked, this, [this] { BotonAyuda_Click(); });
    Ayuda_ = ayuda;
    QLabel* normativa = Rotulo(m, 12, 545, QRect(360, 144, 353, 21), false);
    normativa->setFont(aviso);
    controles::Color_Texto(normativa, kAzul);
    Rotulo(m, 14, 614, QRect(8, 168, 489, 29))->setWordWrap(true);
    QComboBox* valor = Lista(m, 0, QRect(512, 168, 41, 0));
    for (int v = 1; v <= 5; ++v) valor->addItem(QString::number(v));
    valor->setCurrentIndex(-1);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so selecting
    // the stored rating on loading does not write back into the hidden box.
    connect(valor, &QComboBox::activated, this,
            [this](int) { Oculto("txtCAMMA")->setText(cmboDato(0)->currentText()); });
    Rotulo(m, 5, 35, QRect(8, 200, 753, 16));
    QPlainTextEdit* observaciones = Memo(m, 0, QRect(8, 216, 753, 45), 255);
    observaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    observaciones->setTabChangesFocus(true);
    QLabel* nota = Rotulo(m, 13, 0, QRect(8, 264, 753, 45), false);
    nota->setText(QString::fromUtf8(kNotaSinHoras));
    nota->setWordWrap(true);
    nota->setFont(aviso);
    controles::Color_Texto(nota, kRojo);
    Caja_Oculta(m, QStringLiteral("txtCAMMA"));
    Cajas_Clave(m);
    Caja_Oculta(this, QStringLiteral("chkBSPAOKDA"), true);
    Pon_Botones_Comunes([this](int i) { Boton_Click(i); });
}

// The memo is bound as txtDato(0): the binding finds it by its tag.
void FrmPARDA::pm_Asigna_Campos() {
    // A row of the table with a wrong name or index would leave w null and fail on the next
    // property call, so the table and Crea_Controles have to change together.
    for (const Enlace& e : kEnlaces) {
        QWidget* w = e.indice < 0 ? Unico(QLatin1String(e.control))
                     : QLatin1String(e.control) == QLatin1String("txtDato")
                         ? static_cast<QWidget*>(txtMemo(e.indice))
                         : Control(this, QLatin1String(e.control), e.indice);
        w->setProperty("Tag", QLatin1String(e.columna));
        w->setProperty("TabIndex", e.orden);
    }
    Asigna_Claves(kOrdenClave);
    // Controls with no column still need a place in the tab order. The rating list takes the same
    // number, 10, as the hidden box it fills.
    const std::pair<QWidget*, int> otros[] = {{optDato(0), 5}, {optDato(1), 6},   {optDato(2), 8},
                                              {optDato(3), 9}, {cmboDato(0), 10}, {Ayuda_, 12},
                                              {Boton(1), 30},  {Boton(4), 31},    {Boton(0), 32}};
    for (auto [w, orden] : otros) w->setProperty("TabIndex", orden);
}

void FrmPARDA::pm_Carga_Pantalla() {
    Pon_Barras(Texto_Participante());
    Etiqueta(0)->setText(Texto(302).toUpper());
}

void FrmPARDA::Form_Load() {
    kestro::ui::WaitCursor reloj;
    // A single blank link: the rating list is copied to txtCAMMA by its own handler and needs no
    // code pairing.
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    // Starts visible; the signals of the percentage box hide it during loading when there is no
    // percentage or it reaches 80.
    txtMemo(0)->show();
    pm_Lee_Participante();
    Carga_Orden_Tabulacion(this);
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
    Pon_Aviso_Diploma();
    // The stored boxes have been read by now, so the options are set from them. The option's
    // handler writes the same value back, which changes nothing.
    optDato(chkDato(0)->isChecked() ? 0 : 1)->setChecked(true);
    optDato(chkDato(1)->isChecked() ? 2 : 3)->setChecked(true);
    // The hours come from the action and replace whatever the row held. No hours is turned into
    // "0", the exact text that the red note and Grabar test for.
    QString horas = asistencia::Horas_Participante(vgsAccTipoJus);
    if (horas.isEmpty()) horas = QStringLiteral("0");
    txtNumero(1)->setText(Formatea_Numero(horas));
    // Hours equal to those bound change no text, and the stored percentage would stay.
    Calcula_Porcentaje();
    // Hours the column cannot hold are not stored rather than stored wrong.
    if (const std::optional<int16_t> entera = asistencia::Horas_Enteras(horas)) {
        Actualiza_Campo(vmcRegistro, QStringLiteral("BSPAHORE"), false, *entera, QString(), 0);
        // The column holds the whole hours, the box the hours themselves: the
        // question on leaving compares with what is shown, or 1.290,5 against
        // 1290 would ask about an edit nobody made.
        if (T_Campo* leido = vmcRegistro ? vmcRegistro->Busca(QStringLiteral("BSPAHORE")) : nullptr)
            leido->Valor() = kestro::Value(asistencia::Numero(horas).value_or(0));
    } else {
        Muestra_Mensaje(Texto(8300), TI_Informacion);
    }
    // The red note explains in advance why the page cannot be complete: with no hours assigned,
    // Grabar stores the flag unchecked.
    Etiqueta(13)->setVisible(horas == QLatin1String("0"));
}

void FrmPARDA::pm_Lee_Participante() {
    // The row has to be read before the rating is selected, because the selection starts from the
    // hidden box that the row fills. Without environment-module hours the rating list and its
    // label stay hidden.
    Lee_Fila();
    vmdHorasMA = asistencia::fmd_Horas_Medio_Ambiente();
    const bool modulo = vmdHorasMA > 0;
    Etiqueta(14)->setVisible(modulo);
    cmboDato(0)->setVisible(modulo);
    if (modulo) pm_Selecciona_Codigos();
}

void FrmPARDA::pm_Selecciona_Codigos() {
    QComboBox* c = cmboDato(0);
    // A stored "3" selects the third entry. Text outside 1 to 5, such as the "0" kept for a course
    // without the module, is not found and gives index -1, an empty list.
    c->setCurrentIndex(c->findText(Oculto("txtCAMMA")->text(), Qt::MatchExactly));
}

void FrmPARDA::Calcula_Porcentaje() {
    // Works on the shown texts, so an edit counts at once. With 50 attended out of 100 the result
    // is below 80: the remarks appear and the diploma notice goes. An empty result means there is
    // no percentage to judge, so the notice, the rule under it and the help button are hidden.
    const QString porcentaje = asistencia::Porcentaje(txtNumero(0)->text(), txtNumero(1)->text());
    txtNumero(2)->setText(porcentaje);
    if (porcentaje.isEmpty()) {
        Etiqueta(6)->hide();
        Etiqueta(12)->hide();
        Ayuda_->hide();
    } else {
        Pon_Aviso_Diploma();
    }
}

void FrmPARDA::Pon_Aviso_Diploma() {
    // Needs a percentage, one that reaches 80, and aptitude checked. The empty text is tested
    // first so that Alcanza_80 receives an actual figure.
    const QString porcentaje = txtNumero(2)->text();
    const bool aviso =
        !porcentaje.isEmpty() && asistencia::Alcanza_80(porcentaje) && chkDato(0)->isChecked();
    Etiqueta(6)->setVisible(aviso);
    Etiqueta(12)->setVisible(aviso);
    Ayuda_->setVisible(aviso);
}

void FrmPARDA::Pon_Observaciones() {
    const QString porcentaje = txtNumero(2)->text();
    // Remarks are asked for when there is a percentage and it falls short of 80, the same
    // condition under which fmb_Valida_Datos demands them.
    txtMemo(0)->setVisible(!porcentaje.isEmpty() && !asistencia::Alcanza_80(porcentaje));
}

void FrmPARDA::Boton_Click(int piIndice) {
    Botones_Comunes(
        piIndice, [this] { Grabar(); }, [this] { pm_Limpia_Pantalla(); });
}

void FrmPARDA::pm_Limpia_Pantalla() {
    for (int i : {0, 1, 2}) txtNumero(i)->clear();
    txtMemo(0)->clear();
    chkDato(0)->setChecked(false);
    // An exclusive group does not let its checked option be switched off directly, so clearing
    // selects the negative one, which also leaves chkDato(0) unchecked.
    optDato(1)->setChecked(true);
    Etiqueta(6)->hide();
    Etiqueta(12)->hide();
    Ayuda_->hide();
}

bool FrmPARDA::fmb_Valida_Datos() {
    // Besides checking, this method adjusts fields: it sets the rating to "0" when the course has
    // no module and empties the remarks when they do not apply. It must therefore run before the
    // row is written.
    if (vmdHorasMA > 0) {
        const QString valor = Oculto("txtCAMMA")->text();
        if (valor.isEmpty() || valor == QLatin1String("0")) {
            Muestra_Mensaje(Texto(8113), TI_Informacion);
            cmboDato(0)->setFocus();
            return false;
        }
    } else {
        Oculto("txtCAMMA")->setText(QStringLiteral("0"));
    }
    const QString horas = txtNumero(1)->text();
    const QString asistidas = txtNumero(0)->text();
    // Compares numbers and not texts, since as text "9" would come after "10". With 1.290,5 hours,
    // 1.300 attended is refused. Empty boxes and "0" hours skip the test, as there is nothing to
    // compare with.
    if (!horas.isEmpty() && horas != QLatin1String("0") && !asistidas.isEmpty() &&
        asistencia::Numero(asistidas).value_or(0) > asistencia::Numero(horas).value_or(0)) {
        Muestra_Mensaje(Texto(8011), TI_Informacion);
        txtNumero(0)->setFocus();
        return false;
    }
    const QString porcentaje = txtNumero(2)->text();
    // With no percentage there is no threshold to apply, so remarks are neither required nor
    // removed.
    if (porcentaje.isEmpty()) return true;
    if (!asistencia::Alcanza_80(porcentaje)) {
        if (txtMemo(0)->toPlainText().isEmpty()) {
            Muestra_Mensaje(Texto(8003), TI_Informacion);
            txtMemo(0)->setFocus();
            return false;
        }
        return true;
    }
    // At 80 or more the remarks box is hidden, and emptying it keeps text the user cannot see from
    // being stored.
    txtMemo(0)->clear();
    return true;
}

void FrmPARDA::Grabar() {
    // Starts from complete and lets later checks lower it. A validation failure stops the save; an
    // empty required field or missing hours still allows it, with the flag unchecked.
    vmbCompleto = true;
    if (!fmb_Valida_Datos()) {
        vmbCompleto = false;
        return;
    }
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        // Declining leaves the row as it was; accepting stores the page as incomplete.
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbCompleto = false;
    }
    if (vgsAccDuracionHoras.isEmpty() || txtNumero(1)->text() == QLatin1String("0")) {
        Muestra_Mensaje(Dos_Lineas(8101, 8102), TI_Informacion);
        vmbCompleto = false;
    }
    // The flag goes into its bound box before the write, otherwise the row would keep the previous
    // state.
    Marca("chkBSPAOKDA")->setChecked(vmbCompleto);
    if (!Escribe_Fila()) return;
    Muestra_Mensaje(Texto(8021), TI_Informacion);
    // Published after a successful write, so the shared flag does not run ahead of the stored one.
    vgbParOKDA = Marca("chkBSPAOKDA")->isChecked();
}

void FrmPARDA::BotonAyuda_Click() {
    if (!kestro::ui::openDocument(Carpeta_Programa() + QStringLiteral("/File/ElabDiplo.pdf")))
        Muestra_Mensaje(Texto(8099), TI_Error);
}

void Registra_FrmPARDA() {
    Formularios::Registra(QStringLiteral("FrmPARDA"), [] { return new FrmPARDA; });
}
