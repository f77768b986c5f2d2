/*
 * Builds the controls of a data screen and wires them to it under one Estilo, which fixes fonts,
 * tab numbering, event filtering and callbacks. The public builders lean on a few private steps:
 * Nuevo creates and places the widget, Pon_Letra sets its font, and Campo_Nuevo gives a field its
 * tab index and event filter. The tab counter is shared, so the order of the calls is the tab
 * order. Campos drives the same builders from a table, one row at a time.
 */
#include "app/shell/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/Strings.h"

namespace controles {

// orden_ reads estilo_, not pcEstilo, which has already been moved from; this relies on estilo_
// being declared before orden_ in the class.
Constructor::Constructor(QObject* pcPantalla, Estilo pcEstilo)
    : pantalla_(pcPantalla), estilo_(std::move(pcEstilo)), orden_(estilo_.primero) {}

// With primero = 5, three calls give 5, 6 and 7. It numbers the control even when Estilo::orden is
// false, since only Campo_Nuevo tests that flag.
void Constructor::Ordena(QWidget* pcControl) { pcControl->setProperty("TabIndex", orden_++); }

// Under Padre the bold flag is ignored. Marco starts from the font the control inherited from its
// parent and sets only the weight, so a child of a bold frame turns plain while keeping family and
// size.
void Constructor::Pon_Letra(QWidget* pcControl, bool pbNegrita) const {
    switch (estilo_.letra) {
        case Letra_De::Padre:
            break;
        case Letra_De::Pantalla:
            pcControl->setFont(Letra(pbNegrita));
            break;
        case Letra_De::Marco: {
            QFont letra = pcControl->font();
            letra.setBold(pbNegrita);
            pcControl->setFont(letra);
            break;
        }
    }
}

// The two settings are independent: a locked or hidden field passes false and gets no filter, yet
// still uses up a tab index.
void Constructor::Campo_Nuevo(QWidget* pcCampo, bool pbFiltrado) {
    if (estilo_.orden) Ordena(pcCampo);
    if (estilo_.filtro && pbFiltrado) pcCampo->installEventFilter(pantalla_);
}

QGroupBox* Constructor::Marco(QWidget* padre, int indice, const QRect& sitio, const char* nombre) {
    auto* m = Nuevo<QGroupBox>(padre, nombre, indice, sitio);
    // Pages lie on top of one another, so without a filled background the controls of the page
    // below would show through.
    m->setAutoFillBackground(true);
    Pon_Letra(m, true);
    return m;
}

QLabel* Constructor::Etiqueta(QWidget* padre, int indice, const QRect& sitio,
                              const QString& texto) {
    auto* e = Nuevo<QLabel>(padre, "Etiqueta", indice, sitio);
    Pon_Letra(e);
    if (estilo_.partidos) e->setWordWrap(true);
    if (!texto.isEmpty()) e->setText(texto);
    return e;
}

// The array name decides the behaviour: only "txtNumero" is right-aligned, reports to cambia and
// turns bold under Marco.
QLineEdit* Constructor::Caja(QWidget* padre, const char* psArray, int indice, const QRect& sitio,
                             bool pbFiltrada) {
    const bool numero = qstrcmp(psArray, "txtNumero") == 0;
    auto* t = Nuevo<QLineEdit>(padre, psArray, indice, sitio);
    if (numero) t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textChanged also fires when the program sets the text, so cambia runs while data is loaded,
    // not just on typing. The lambda holds its own copy of the callback, and the connection ends
    // when the screen is destroyed.
    if (numero && estilo_.cambia)
        QObject::connect(t, &QLineEdit::textChanged, pantalla_,
                         [cambia = estilo_.cambia, indice] { cambia(indice); });
    Pon_Letra(t, numero && estilo_.letra == Letra_De::Marco);
    Campo_Nuevo(t, pbFiltrada);
    return t;
}

template <class T>
T* Constructor::Campo_De(QWidget* padre, const char* psArray, int indice, const QRect& sitio) {
    auto* c = Nuevo<T>(padre, psArray, indice, sitio);
    Pon_Letra(c);
    Campo_Nuevo(c, false);
    return c;
}

QLineEdit* Constructor::Dato(QWidget* padre, int indice, const QRect& sitio, int piMaximo) {
    QLineEdit* t = Caja(padre, "txtDato", indice, sitio, true);
    // A maximum of 0 passed to Qt would refuse all text, so 0 or less leaves Qt's own default
    // limit.
    if (piMaximo > 0) t->setMaxLength(piMaximo);
    return t;
}

QLineEdit* Constructor::Dato_Bloqueado(QWidget* padre, int indice, const QRect& sitio) {
    QLineEdit* t = Caja(padre, "txtDato", indice, sitio, false);
    Bloquea(t);
    return t;
}

QLineEdit* Constructor::Numero(QWidget* padre, int indice, const QRect& sitio, bool pbDecimal,
                               int piLimite) {
    // The screen's filter first: it runs after the field's own handler.
    QLineEdit* n = Caja_Numero(padre, indice, sitio);
    // Qt calls the event filter installed last first, so installing this one after Caja_Numero
    // puts it ahead of the screen's.
    clsCampoNumero::Instala(n, pbDecimal, piLimite);
    return n;
}

QLineEdit* Constructor::Caja_Numero(QWidget* padre, int indice, const QRect& sitio) {
    return Caja(padre, "txtNumero", indice, sitio, true);
}

QLineEdit* Constructor::Numero_Bloqueado(QWidget* padre, int indice, const QRect& sitio) {
    QLineEdit* n = Caja(padre, "txtNumero", indice, sitio, false);
    Bloquea(n);
    return n;
}

// Shares the "txtDato" array with the one-line boxes, so its index must not repeat one of theirs.
QPlainTextEdit* Constructor::Memo(QWidget* padre, int indice, const QRect& sitio, int piLargo) {
    auto* m = Nuevo<QPlainTextEdit>(padre, "txtDato", indice, sitio);
    Pon_Letra(m);
    m->setTabChangesFocus(true);
    if (estilo_.barras) m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (piLargo > 0) Limita_Memo(m, piLargo);
    Campo_Nuevo(m, true);
    return m;
}

QComboBox* Constructor::Combo(QWidget* padre, int indice, const QRect& sitio) {
    auto* c = Campo_De<QComboBox>(padre, "cmboDato", indice, sitio);
    // The lambda drops the entry number Qt sends and passes the list's own index in its array.
    // Filling or clearing the list can trigger it too, as the current entry moves from or to -1.
    if (estilo_.elige)
        QObject::connect(c, &QComboBox::currentIndexChanged, pantalla_,
                         [elige = estilo_.elige, indice] { elige(indice); });
    return c;
}

QCheckBox* Constructor::Casilla(QWidget* padre, int indice, const QRect& sitio) {
    auto* c = Campo_De<QCheckBox>(padre, "chkDato", indice, sitio);
    // Set by the binding or by the user, the reaction is the same.
    if (estilo_.marca)
        QObject::connect(c, &QCheckBox::toggled, pantalla_,
                         [marca = estilo_.marca, indice] { marca(indice); });
    return c;
}

// Sets no "Index" and no geometry, as the field is found by name. The explicit hide keeps it
// hidden when its parent is shown.
template <class T>
T* Constructor::Escondido(QWidget* padre, const QString& psNombre) {
    auto* w = new T(padre);
    w->setObjectName(psNombre);
    Campo_Nuevo(w, false);
    w->hide();
    return w;
}

QLineEdit* Constructor::Oculto(QWidget* padre, const QString& psNombre) {
    return Escondido<QLineEdit>(padre, psNombre);
}

QCheckBox* Constructor::Casilla_Oculta(QWidget* padre, const QString& psNombre) {
    return Escondido<QCheckBox>(padre, psNombre);
}

QPushButton* Constructor::Boton(QWidget* padre, int indice, const QRect& sitio, const char* psArray,
                                std::function<void(int)> pfPulsa) {
    auto* b = Nuevo<QPushButton>(padre, psArray, indice, sitio);
    if (estilo_.letra == Letra_De::Pantalla) Pon_Letra(b);
    // A callback given for this button wins over the style's. With neither, nothing is connected,
    // because calling an empty std::function would throw.
    if (!pfPulsa) pfPulsa = estilo_.pulsa;
    if (pfPulsa)
        QObject::connect(b, &QPushButton::clicked, pantalla_,
                         [pfPulsa, indice] { pfPulsa(indice); });
    return b;
}

// Leaves picture and caption to the caller; like Boton, it takes no tab index.
QToolButton* Constructor::Boton_Dibujo(QWidget* padre, int indice, const QRect& sitio) {
    auto* b = Nuevo<QToolButton>(padre, "Boton", indice, sitio);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(24, 24));
    if (estilo_.letra == Letra_De::Pantalla) Pon_Letra(b);
    if (estilo_.pulsa)
        QObject::connect(b, &QToolButton::clicked, pantalla_,
                         [pulsa = estilo_.pulsa, indice] { pulsa(indice); });
    return b;
}

void Constructor::Campos(QWidget* padre, std::span<const Campo> paFilas,
                         const std::function<void(const Campo&, QWidget*, QLabel*)>& pfHecho) {
    for (const Campo& f : paFilas) {
        QLabel* rotulo = nullptr;
        // Index 0 is a real caption, so only a negative one means none.
        if (f.rotulo.indice >= 0)
            rotulo = Etiqueta(padre, f.rotulo.indice, f.rotulo.sitio,
                              f.rotulo.texto ? Texto(f.rotulo.texto) : QString());
        QWidget* campo = nullptr;
        switch (f.clase) {
            case Campo::Dato:
                campo = Dato(padre, f.indice, f.sitio, f.limite);
                break;
            // The row's limite is ignored here; the length is fixed at ten.
            case Campo::Fecha: {
                QLineEdit* fecha = Dato(padre, f.indice, f.sitio, 10);
                fecha->setAlignment(Qt::AlignCenter);
                campo = fecha;
                break;
            }
            case Campo::Memo:
                campo = Memo(padre, f.indice, f.sitio, f.limite);
                break;
            case Campo::Numero:
            case Campo::Entero:
                // An Entero row with limite 4 takes 4 digits; with limite 0 it falls back to
                // kLimiteCampoNumero.
                campo = Numero(padre, f.indice, f.sitio, f.clase == Campo::Numero,
                               f.limite > 0 ? f.limite : kLimiteCampoNumero);
                break;
            case Campo::Lista:
                campo = Combo(padre, f.indice, f.sitio);
                break;
        }
        // The cast gives null for a multi-line box or a list, so calculado affects one-line fields
        // only. Unlike Bloquea, it leaves colour and focus alone.
        if (auto* t = qobject_cast<QLineEdit*>(campo); t && f.calculado) t->setReadOnly(true);
        if (f.columna) campo->setProperty("Tag", QString::fromLatin1(f.columna));
        // Called last, so the callback finds the field with its Tag and read-only state already
        // set and can override them.
        if (pfHecho) pfHecho(f, campo, rotulo);
    }
}

}  // namespace controles
