/*
 * Provides the frame of a participant page: it creates the controls, reads and writes the
 * participant's row, and handles focus, keys and the shared buttons. Indexed controls are kept in
 * arrays_ and hidden boxes in unicos_, where the accessors look them up. Lee_Fila leaves the
 * record and its statement in vmcRegistro and vmsSQL, and Escribe_Fila uses both again, so a write
 * needs an earlier read. Participant and action come from globals, which must be set before the
 * row is read. Leaving by the menu button settles unsaved changes first.
 */
#include "app/training/participants/PaginaParticipante.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <utility>

#include "app/shell/Controles.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/PlainLabel.h"

using kestro::Value;

namespace {

const QColor kAzul(0, 0, 255);
// Dato, Numero and Lista use this height and ignore that of the zone they are given.
constexpr int kAltoCampo = 21;

void Pinta_Fondo(QWidget* pcCampo, const QColor& pcColor) { Pinta_Fondo_Campo(pcCampo, pcColor); }

}  // namespace

// psTabla decides the database as well as the statement (see Base); pbFinal picks the menu that
// Menu_Participante goes back to.
PaginaParticipante::PaginaParticipante(const QString& psTabla, bool pbFinal, QWidget* parent)
    : Pantalla(parent), tabla_(psTabla), final_(pbFinal) {}

// --- The key --------------------------------------------------------------------

namespace {

// The participant's key: hidden box and column, in the order of Clave().
const std::pair<const char*, const char*> kCajasClave[] = {
    {"txtNIF", "BSPANIFP"},    {"txtDISCRI", "BSPADISP"}, {"txtSUBTIPO", "BSPASUB"},
    {"txtNUMEXP", "BSPANEXP"}, {"txtIDAC", "BSPAIDAC"},   {"txtIDSUBAC", "BSPAIDSA"},
    {"txtDNI", "BSPADNI"},
};

}  // namespace

// Joins the seven key columns: for table T the text starts " WHERE [T].[BSPANIFP]=? AND
// [T].[BSPADISP]=?". The leading blank lets Lee_Fila append it straight to the table name, and the
// values travel apart, from Clave().
QString PaginaParticipante::Condicion(const QString& psTabla) {
    QString condicion;
    for (const auto& [caja, columna] : kCajasClave)
        condicion += (condicion.isEmpty() ? " WHERE " : " AND ") +
                     QStringLiteral("[%1].[%2]=?").arg(psTabla, QLatin1String(columna));
    return condicion;
}

// Values meet the question marks by position, so this order must stay that of kCajasClave; a
// change in one needs the same change in the other.
std::vector<Value> PaginaParticipante::Clave(const QString& psDNI) {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(vgiAccExpediente),
            Value(vgiAccId),  Value(vgiSubId),     Value(psDNI)};
}

// The blanks are fixed, so an empty vgsParApe2 leaves one at the end.
QString PaginaParticipante::Texto_Participante() {
    return vgsParDNI + vgsParLetra + " - " + vgsParNombre + " " + vgsParApe1 + " " + vgsParApe2;
}

// --- Building ---------------------------------------------------------------------

QLabel* PaginaParticipante::Rotulo(QWidget* pcPadre, int piIndice, int piTexto, QRect pcZona,
                                   bool pbNegrita) {
    auto* e = kestro::ui::plainLabel(pcPadre);
    e->setObjectName(QStringLiteral("Etiqueta"));
    e->setGeometry(pcZona);
    e->setFont(controles::Letra(pbNegrita));
    if (piTexto > 0) e->setText(Texto(piTexto));
    // A negative index keeps the label out of the array, so Etiqueta(i) cannot return it; its
    // parent still owns it.
    if (piIndice >= 0) {
        e->setProperty("Index", piIndice);
        arrays_[QStringLiteral("Etiqueta")][piIndice] = e;
    }
    return e;
}

QLineEdit* PaginaParticipante::Dato(QWidget* pcPadre, int piIndice, QRect pcZona, int piLargo,
                                    bool pbCentrado) {
    auto* t = new QLineEdit(pcPadre);
    t->setObjectName(QStringLiteral("txtDato"));
    t->setProperty("Index", piIndice);
    t->setGeometry(pcZona.x(), pcZona.y(), pcZona.width(), kAltoCampo);
    // A length of 0 keeps Qt's own limit.
    if (piLargo > 0) t->setMaxLength(piLargo);
    if (pbCentrado) t->setAlignment(Qt::AlignCenter);
    // An index used twice replaces the entry, while the first box stays on the page, so indexes
    // must be unique within an array.
    arrays_[QStringLiteral("txtDato")][piIndice] = t;
    return t;
}

QPlainTextEdit* PaginaParticipante::Memo(QWidget* pcPadre, int piIndice, QRect pcZona,
                                         int piLargo) {
    auto* m = new QPlainTextEdit(pcPadre);
    // Named like the one-line boxes but stored under "txtMemo", so a memo and a one-line box may
    // share an index: txtMemo(i) and txtDato(i) stay apart.
    m->setObjectName(QStringLiteral("txtDato"));
    m->setProperty("Index", piIndice);
    m->setGeometry(pcZona);
    // Tab moves to the next control instead of writing a tab character.
    m->setTabChangesFocus(true);
    // QPlainTextEdit has no maximum length of its own, hence the helper.
    if (piLargo > 0) Limita_Memo(m, piLargo);
    arrays_[QStringLiteral("txtMemo")][piIndice] = m;
    return m;
}

QLineEdit* PaginaParticipante::Numero(QWidget* pcPadre, int piIndice, QRect pcZona,
                                      bool pbEditable) {
    auto* t = new QLineEdit(pcPadre);
    t->setObjectName(QStringLiteral("txtNumero"));
    t->setProperty("Index", piIndice);
    t->setGeometry(pcZona.x(), pcZona.y(), pcZona.width(), kAltoCampo);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A box that is not editable is made read-only and does without the number-typing behaviour.
    if (pbEditable)
        clsCampoNumero::Instala(t);
    else
        t->setReadOnly(true);
    arrays_[QStringLiteral("txtNumero")][piIndice] = t;
    return t;
}

QComboBox* PaginaParticipante::Lista(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* c = new QComboBox(pcPadre);
    c->setObjectName(QStringLiteral("cmboDato"));
    c->setProperty("Index", piIndice);
    c->setGeometry(pcZona.x(), pcZona.y(), pcZona.width(), kAltoCampo);
    arrays_[QStringLiteral("cmboDato")][piIndice] = c;
    return c;
}

QCheckBox* PaginaParticipante::Casilla(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* k = new QCheckBox(pcPadre);
    k->setObjectName(QStringLiteral("chkDato"));
    k->setProperty("Index", piIndice);
    k->setGeometry(pcZona);
    k->setFont(controles::Letra(true));
    arrays_[QStringLiteral("chkDato")][piIndice] = k;
    return k;
}

// Qt makes radio buttons with the same parent exclude one another, so pcPadre decides which
// options form a group.
QRadioButton* PaginaParticipante::Opcion(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* o = new QRadioButton(pcPadre);
    o->setObjectName(QStringLiteral("optDato"));
    o->setProperty("Index", piIndice);
    o->setGeometry(pcZona);
    o->setFont(controles::Letra(true));
    arrays_[QStringLiteral("optDato")][piIndice] = o;
    return o;
}

QToolButton* PaginaParticipante::Boton_Pagina(QWidget* pcPadre, int piIndice, const char* psIcono,
                                              QRect pcZona) {
    auto* b = new QToolButton(pcPadre);
    b->setObjectName(QStringLiteral("Boton"));
    b->setProperty("Index", piIndice);
    b->setGeometry(pcZona);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(24, 24));
    const QIcon icono = Icono_Recurso(QLatin1String(psIcono));
    // An icon name with no resource gives a null icon; the standard one keeps the button from
    // being blank.
    b->setIcon(icono.isNull() ? style()->standardIcon(QStyle::SP_FileDialogDetailedView) : icono);
    arrays_[QStringLiteral("Boton")][piIndice] = b;
    return b;
}

QGroupBox* PaginaParticipante::Marco(QWidget* pcPadre, int piIndice, QRect pcZona,
                                     const QString& psTitulo) {
    auto* m = new QGroupBox(pcPadre);
    m->setObjectName(QStringLiteral("Frame"));
    m->setProperty("Index", piIndice);
    m->setGeometry(pcZona);
    // The filled background makes a raised frame cover whatever lies beneath it.
    m->setAutoFillBackground(true);
    m->setTitle(psTitulo);
    arrays_[QStringLiteral("Frame")][piIndice] = m;
    return m;
}

QWidget* PaginaParticipante::Caja_Oculta(QWidget* pcPadre, const QString& psNombre,
                                         bool pbCasilla) {
    QWidget* w = pbCasilla ? static_cast<QWidget*>(new QCheckBox(pcPadre))
                           : static_cast<QWidget*>(new QLineEdit(pcPadre));
    w->setObjectName(psNombre);
    w->hide();
    // Stored by name alone, so a name must be used once per page; Oculto and Marca then cast to
    // the kind of box they expect.
    unicos_[psNombre] = w;
    return w;
}

// Marks the control for eventFilter, which colours its background on entering and turns it white
// on leaving.
void PaginaParticipante::Sin_Intro(QWidget* pcCampo) {
    pcCampo->setProperty("CampoPropio", true);
    pcCampo->installEventFilter(this);
}

// Marks the memo so that eventFilter turns Enter into a move to the next control. Installing the
// filter on a control that already has it does not double it, so this can be combined with
// Sin_Intro.
void PaginaParticipante::Intro_Siguiente(QPlainTextEdit* pcCampo) {
    pcCampo->setProperty("IntroSigue", true);
    pcCampo->installEventFilter(this);
}

void PaginaParticipante::Bloquea(QLineEdit* pcCaja, bool pbBloqueada) {
    pcCaja->setReadOnly(pbBloqueada);
    // A locked box takes no focus either, so Tab and the mouse pass it by.
    pcCaja->setFocusPolicy(pbBloqueada ? Qt::NoFocus : Qt::StrongFocus);
    QPalette p = pcCaja->palette();
    // The normal colour comes from a fresh palette, because the box's own still holds the blue
    // from when it was locked.
    p.setColor(QPalette::Text, pbBloqueada ? kAzul : QPalette().color(QPalette::Text));
    p.setColor(QPalette::Base, Qt::white);
    pcCaja->setPalette(p);
}

// focusWidget() also answers before the page is shown, giving the child that would receive the
// focus.
void PaginaParticipante::Recuerda_Foco_Carga() { Foco_Carga_ = focusWidget(); }

void PaginaParticipante::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    QWidget* foco = Foco_Carga_;
    // Cleared before use, so the remembered control serves one showing and later ones leave the
    // focus alone.
    Foco_Carga_.clear();
    // isVisibleTo(this) tests for hidden frames between the control and the page, whatever the
    // state of the page itself.
    if (foco && foco->isVisibleTo(this) && foco->isEnabled()) foco->setFocus();
}

bool PaginaParticipante::eventFilter(QObject* watched, QEvent* event) {
    auto* campo = qobject_cast<QWidget*>(watched);
    if (campo && event->type() == QEvent::KeyPress && campo->property("IntroSigue").toBool()) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            // Consuming the key keeps the line break out of the memo.
            return true;
        }
    }
    if (campo && campo->property("CampoPropio").toBool()) {
        if (event->type() == QEvent::FocusIn) {
            auto* t = qobject_cast<QLineEdit*>(campo);
            // A disabled or read-only field is not coloured, as nothing can be typed in it.
            if (campo->isEnabled() && !(t && t->isReadOnly()))
                Pinta_Fondo(campo, controles::Color_Foco());
        } else if (event->type() == QEvent::FocusOut) {
            // White without looking at the field's state, so the focus colour does not stay on one
            // that was locked while it had the focus.
            Pinta_Fondo(campo, Qt::white);
        }
    }
    return Pantalla::eventFilter(watched, event);
}

// --- Accessors ----------------------------------------------------------------------

template <class T>
T* PaginaParticipante::De(const char* psArray, int piIndice) const {
    // Searching with find adds no entry for an unknown name or index. The result is null then, and
    // also when the widget is of another type.
    auto a = arrays_.find(QLatin1String(psArray));
    if (a == arrays_.end()) return nullptr;
    auto it = a->second.find(piIndice);
    return it == a->second.end() ? nullptr : qobject_cast<T*>(it->second);
}

QLineEdit* PaginaParticipante::txtDato(int i) const { return De<QLineEdit>("txtDato", i); }
QPlainTextEdit* PaginaParticipante::txtMemo(int i) const {
    return De<QPlainTextEdit>("txtMemo", i);
}
QLineEdit* PaginaParticipante::txtNumero(int i) const { return De<QLineEdit>("txtNumero", i); }
QComboBox* PaginaParticipante::cmboDato(int i) const { return De<QComboBox>("cmboDato", i); }
QCheckBox* PaginaParticipante::chkDato(int i) const { return De<QCheckBox>("chkDato", i); }
QRadioButton* PaginaParticipante::optDato(int i) const { return De<QRadioButton>("optDato", i); }
QAbstractButton* PaginaParticipante::Boton(int i) const { return De<QAbstractButton>("Boton", i); }
QLabel* PaginaParticipante::Etiqueta(int i) const { return De<QLabel>("Etiqueta", i); }
QGroupBox* PaginaParticipante::Frame(int i) const { return De<QGroupBox>("Frame", i); }

QWidget* PaginaParticipante::Unico(const QString& psNombre) const {
    return controles::Busca(unicos_, psNombre);
}
// Null for an unknown name and also for a check box of that name; Pon_Claves relies on this to
// pass over absent boxes.
QLineEdit* PaginaParticipante::Oculto(const QString& psNombre) const {
    return qobject_cast<QLineEdit*>(Unico(psNombre));
}
QCheckBox* PaginaParticipante::Marca(const QString& psNombre) const {
    return qobject_cast<QCheckBox*>(Unico(psNombre));
}

// --- Title bars, key boxes, the row -----------------------------------------------------

void PaginaParticipante::Pon_Barras(const QString& psParticipante) {
    // The controls sit at fixed coordinates, so the page keeps one size.
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(
        this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre, psParticipante});
}

// Creates the first piCuantas boxes in key order, so a page may hold part of the key; the count
// cannot exceed the seven entries of kCajasClave.
void PaginaParticipante::Cajas_Clave(QWidget* pcPadre, int piCuantas) {
    for (int i = 0; i < piCuantas; ++i) Caja_Oculta(pcPadre, QLatin1String(kCajasClave[i].first));
}

// Cajas_Clave must have created at least as many boxes before. From piOrden 1 with seven boxes,
// txtNIF gets position 1 and txtDNI 7.
void PaginaParticipante::Asigna_Claves(int piOrden, int piCuantas) {
    for (int i = 0; i < piCuantas; ++i) {
        QWidget* caja = Unico(QLatin1String(kCajasClave[i].first));
        caja->setProperty("Tag", QLatin1String(kCajasClave[i].second));
        caja->setProperty("TabIndex", piOrden + i);
    }
}

void PaginaParticipante::Pon_Claves() {
    const std::pair<const char*, QString> claves[] = {
        {"txtNIF", vgsEntNIF},
        {"txtDISCRI", vgsEntDiscri},
        {"txtSUBTIPO", vgsAccSubtipo},
        {"txtNUMEXP", QString::number(vgiAccExpediente)},
        {"txtIDAC", QString::number(vgiAccId)},
        {"txtIDSUBAC", QString::number(vgiSubId)},
        {"txtDNI", vgsParDNI},
    };
    // A page may have created fewer boxes than the key has parts, so missing ones are skipped.
    for (const auto& [nombre, valor] : claves)
        if (QLineEdit* caja = Oculto(QLatin1String(nombre))) caja->setText(valor);
}

// Read and write both ask here, so they go to the same database.
QString PaginaParticipante::Base() const {
    return tabla_ == QLatin1String("TBBSPARTI") ? vgsBaseDG : vgsBasePrograma;
}

bool PaginaParticipante::Lee_Fila() {
    const QString base = Base();
    // Kept in the member because Escribe_Fila passes the same statement again.
    vmsSQL = "SELECT * FROM " + tabla_ + Condicion(tabla_);
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + base);
    if (!conexion) return false;
    T_RegistroPtr registro = datos.Lee_Registro(conexion, tabla_, vmsSQL, Clave(vgsParDNI));
    // Without a row, vmcRegistro and the controls keep what they held, and the caller learns of it
    // from the result.
    if (registro) {
        vmcRegistro = registro;
        datos.Carga_Datos_Formulario(this, vmcRegistro);
    }
    return static_cast<bool>(registro);
}

bool PaginaParticipante::Escribe_Fila() {
    // The key boxes are refreshed first, since the form's values, key included, are copied into
    // the record further down.
    Pon_Claves();
    // Without the row read at opening there is nothing to write it from.
    if (!Fechas_Registro_Validas(this, vmcRegistro) || !vmcRegistro) return false;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + Base());
    if (!conexion) return false;
    // Set up before the form changes the record and released by Grabado() after a successful
    // write, so a failed write does not pass for a saved one.
    Registro_Sin_Grabar sinGrabar(vmcRegistro);
    datos.Guarda_Datos_Formulario(this, vmcRegistro);
    const bool escrito =
        datos.Escribe_Registro(conexion, tabla_, vmsSQL, vmcRegistro, Clave(vgsParDNI));
    if (escrito) sinGrabar.Grabado();
    return escrito;
}

// Choices made in the code lists count once pm_Recoge_Codigos has copied them to their boxes, so
// that call comes first.
bool PaginaParticipante::Hay_Cambios_Pagina() { return Hay_Cambios(this, vmcRegistro); }

// --- Code lists ---------------------------------------------------------------------------

void PaginaParticipante::Carga_Lista(QComboBox* pcLista, const char* psTabla, const char* psCodigo,
                                     const char* psCastellano, const char* psEuskera) {
    // Blocks the list's signals until the method returns, so that clearing and filling it do not
    // look like a choice by the user.
    QSignalBlocker bloqueo(pcLista);
    pcLista->clear();
    Carga_Combo(pcLista, QString::fromUtf8(psTabla), QLatin1String(psCodigo),
                QLatin1String(En_Euskera() ? psEuskera : psCastellano), QString(), QString(), true);
    // Qt selects the first item when an empty list is filled; without this, a row with no code
    // would seem to have that one.
    pcLista->setCurrentIndex(-1);
}

// --- Leaving --------------------------------------------------------------------------------

void PaginaParticipante::Menu_Participante() {
    // Comes before the comparison, or a change made just in a combo would go unnoticed.
    pm_Recoge_Codigos();
    if (Hay_Cambios_Pagina()) {
        // On No the page stays open as it was; on Yes the participant is read again before the
        // menu opens.
        if (!Confirma_Salir_Sin_Grabar()) return;
        pm_Lee_Participante();
    }
    // Closes the pages up to the current one: with vgiPagina 2, entries 0 and 1. The second test
    // stops the loop at the end of a shorter list.
    for (int i = 0; i < vgiPagina && i < vgaPaginas.size(); ++i) Cierra_Pantalla(vgaPaginas[i]);
    Muestra_Formulario(final_ ? QStringLiteral("FrmMPARIF") : QStringLiteral("FrmMPARII"));
}

bool PaginaParticipante::Botones_Comunes(int piIndice, const std::function<void()>& pfGrabar,
                                         const std::function<void()>& pfLimpiar) {
    // True means the click was dealt with; on false the page handles the index itself, as with 2
    // and 3, back and forward.
    switch (piIndice) {
        case 0:
            Menu_Participante();
            return true;
        case 1:
            pfGrabar();
            return true;
        case 4:
            if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) == TR_Si) pfLimpiar();
            // A No to the question also counts as handled, so the page does not act on the click
            // again.
            return true;
        default:
            return false;
    }
}

void PaginaParticipante::Pon_Botones_Comunes(const std::function<void(int)>& pfClick) {
    // These numbers are the cases of Botones_Comunes; changing one here means changing it there.
    const Boton_Pie botones[] = {{1, 9016, "ACEPTAR", QRect(8, 400, 81, 57)},
                                 {4, 9012, "LIMPIAR", QRect(96, 400, 81, 57)},
                                 {0, 306, "DETALLE", kZonaMenu}};
    Pon_Botones(botones, pfClick);
}

void PaginaParticipante::Pon_Botones(std::span<const Boton_Pie> paBotones,
                                     const std::function<void(int)>& pfClick) {
    for (const Boton_Pie& b : paBotones) {
        QToolButton* boton = Boton_Pagina(this, b.boton, b.icono, b.zona);
        if (b.texto) boton->setText(Texto(b.texto));
        // The click handler copies pfClick and the index, because the table is a local of the
        // caller and is gone by the time the user clicks.
        connect(boton, &QToolButton::clicked, this, [pfClick, i = b.boton] { pfClick(i); });
    }
}

// Drops the pairs, which point to this page's combos, and leaves a single blank one that the next
// Enlaza_Combos clears.
void PaginaParticipante::Form_Unload() { vgaEnlacesCombo = {T_EnlaceCombo{}}; }
