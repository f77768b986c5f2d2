#include "app/shell/ModFunci/CamposPantalla.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <deque>
#include <memory>

#include "app/shell/Controles.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/Strings.h"
#include "platform/ui/BarraNX2.h"
#include "platform/values/Value.h"

namespace {

constexpr long kTipoFecha = 7;
constexpr int kAltoBarra = 24;

bool editable(QWidget* w) {
    if (!w->isEnabled()) return false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return !t->isReadOnly();
    return true;
}

class FiltroCampo : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* campo = static_cast<QWidget*>(objeto);
        switch (evento->type()) {
            case QEvent::FocusIn:
                // A locked box keeps its own background, in and out.
                campo->setProperty("PintadoFoco", editable(campo));
                if (editable(campo)) pinta(campo, controles::Color_Foco());
                break;
            case QEvent::FocusOut:
                if (campo->property("PintadoFoco").toBool()) pinta(campo, Qt::white);
                campo->setProperty("PintadoFoco", false);
                // A field left shows its start again, as it opened.
                if (auto* e = qobject_cast<QLineEdit*>(campo); e && Deja_El_Campo(evento))
                    e->setCursorPosition(0);
                break;
            case QEvent::KeyPress: {
                const int tecla = static_cast<QKeyEvent*>(evento)->key();
                const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
                // Multi-line texts keep Enter for new lines; number fields have their own.
                if (intro && (qobject_cast<QLineEdit*>(campo) || qobject_cast<QComboBox*>(campo)) &&
                    !campo->objectName().startsWith(QLatin1String("txtNumero"),
                                                    Qt::CaseInsensitive)) {
                    // Where Tab goes.
                    if (QWidget* w = Siguiente_Control(campo)) w->setFocus(Qt::TabFocusReason);
                    return true;
                }
                break;
            }
            default:
                break;
        }
        return false;
    }

  private:
    static void pinta(QWidget* campo, const QColor& color) { Pinta_Fondo_Campo(campo, color); }
};

bool esBotonComando(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
           !qobject_cast<const QRadioButton*>(w);
}

// What the user brings into the box (typed, pasted, dropped), not what the
// screen loads into it.
bool Lo_Trae_El_Usuario(const QWidget* caja) {
    return caja && (caja->window()->focusWidget() == caja || caja->underMouse());
}

// A text box's validator: what the user types, pastes or drops is refused
// when it holds a control character, which no column keeps and the
// submission cannot carry; the line breaks of a text of several lines become
// single blanks first, so such a text is pasted on one line.
class ValidadorTexto : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override {
        if (Lo_Trae_El_Usuario(qobject_cast<const QWidget*>(parent())))
            posicion = Saltos_En_Blancos(texto, posicion);
        return Texto_Sin_Controles(texto, false) ? Acceptable : Invalid;
    }

  private:
    // Each CR LF, CR or LF of psTexto becomes one blank; the position moves with the text.
    static int Saltos_En_Blancos(QString& psTexto, int piPosicion) {
        QString hecho;
        hecho.reserve(psTexto.size());
        int posicion = piPosicion;
        for (int i = 0; i < psTexto.size(); ++i) {
            const QChar c = psTexto[i];
            if (c == u'\r' && i + 1 < psTexto.size() && psTexto[i + 1] == u'\n') {
                if (i < piPosicion) --posicion;
                continue;  // the LF that follows gives the blank
            }
            hecho += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
        }
        psTexto = hecho;
        return posicion;
    }
};

// The characters a multi-line box's text takes in its column: each line
// break is written as CR LF.
int Largo_Guardado(const QTextDocument* documento) {
    const QString texto = documento->toPlainText();
    return int(texto.size() + texto.count(QLatin1Char('\n')));
}

bool Es_Salto(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// A multi-line box one line high: after a change of more than a character
// (a paste, a cut, a drop, a text loaded) it shows the start of its text.
// Left to itself it would rest on the last line, or past it on an empty one,
// once the change is done: so the start is shown after it.
void Muestra_Inicio(QAbstractScrollArea* caja, QTextDocument* documento) {
    QPointer<QAbstractScrollArea> vigilada = caja;
    QObject::connect(documento, &QTextDocument::contentsChange, caja,
                     [vigilada, documento](int, int quitado, int anadido) {
                         if (!vigilada || quitado + anadido <= 1) return;
                         const int linea = vigilada->fontMetrics().lineSpacing();
                         const int margen = int(documento->documentMargin());
                         if (vigilada->viewport()->height() >= 2 * (linea + margen)) return;
                         QMetaObject::invokeMethod(
                             vigilada,
                             [vigilada] {
                                 if (vigilada) vigilada->verticalScrollBar()->setValue(0);
                             },
                             Qt::QueuedConnection);
                     });
}

// The same rule for a multi-line box, which keeps its line breaks: what an
// edit brought in is taken out again at once, and so is what it brought
// beyond the box's "MaxLength" (its column's size, a line break counting the
// two characters it is stored as).
void Vigila_Multilinea(QWidget* caja, QTextDocument* documento) {
    if (caja->property("TextoVigilado").toBool()) return;
    caja->setProperty("TextoVigilado", true);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(caja)) Muestra_Inicio(area, documento);
    QPointer<QWidget> vigilada = caja;
    QObject::connect(documento, &QTextDocument::contentsChange, documento,
                     [vigilada, documento](int desde, int, int anadido) {
                         if (anadido <= 0 || !vigilada) return;
                         QTextCursor cursor(documento);
                         // A change over the whole text counts the document's
                         // closing position as added: it cannot be cut.
                         const int ultimo = documento->characterCount() - 1;
                         desde = std::clamp(desde, 0, ultimo);
                         int fin = std::min(desde + anadido, ultimo);
                         for (int i = fin - 1; Lo_Trae_El_Usuario(vigilada) && i >= desde; --i) {
                             const QChar c = documento->characterAt(i);
                             // Paragraph and line separators are the box's line breaks.
                             if (Es_Salto(c) || Texto_Sin_Controles(QString(c), true)) continue;
                             cursor.setPosition(i);
                             cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
                             cursor.removeSelectedText();  // emits again, with nothing added
                             --fin;
                         }
                         const int limite = vigilada->property("MaxLength").toInt();
                         int sobra = Largo_Guardado(documento) - limite;
                         if (limite <= 0 || sobra <= 0) return;
                         // Off the end of what came in, until the rest fits.
                         int corte = fin;
                         while (sobra > 0 && corte > desde)
                             sobra -= Es_Salto(documento->characterAt(--corte)) ? 2 : 1;
                         cursor.setPosition(corte);
                         cursor.setPosition(fin, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                     });
}

void Vigila_Texto(QWidget* w) {
    if (w->property("TextoVigilado").toBool()) return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->validator()) return;  // a number field's own checks every character
        e->setValidator(new ValidadorTexto(e));
        e->setProperty("TextoVigilado", true);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && !t->isReadOnly()) {
        Vigila_Multilinea(t, t->document());
    } else if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->isReadOnly()) {
        Vigila_Multilinea(t, t->document());
    }
}

void Prepara_Textos(QWidget* pfPantalla) {
    for (QWidget* w : pfPantalla->findChildren<QWidget*>()) Vigila_Texto(w);
}

// A command button takes the focus itself when pressed: otherwise the press
// gives it to a container (the sub-window's frame), which hands it back to
// the field, and the field would be left twice.
void Toma_Foco_Al_Pulsar(QWidget* boton) {
    if (!(boton->focusPolicy() & Qt::ClickFocus))
        boton->setFocusPolicy(Qt::FocusPolicy(boton->focusPolicy() | Qt::ClickFocus));
}

// The work the leave handlers handed on, oldest first.
struct Pendiente {
    QPointer<QObject> contexto;
    std::function<void()> trabajo;
    bool hecho = false;
};
std::deque<std::shared_ptr<Pendiente>>& Pendientes() {
    static std::deque<std::shared_ptr<Pendiente>> lista;
    return lista;
}

void Ejecuta(std::shared_ptr<Pendiente> p) {  // a copy: the list lets go of it
    if (p->hecho) return;
    p->hecho = true;
    auto& lista = Pendientes();
    lista.erase(std::remove(lista.begin(), lista.end(), p), lista.end());
    if (p->contexto) p->trabajo();
}

// A command button activated by any means (a press of the mouse, which is
// also what a tap gives, its shortcut, or Space or Enter on it) first takes
// the focus, whatever its focus policy, and the whole leave handler of the
// field being left runs then and there, what it handed on included: the
// release may follow the press with nothing processed between them. When
// the handler kept the focus on its field (a value refused), the activation
// is swallowed. One filter for the whole program, so a button built after
// its screen showed, or on a dialog, is covered as well.
class FiltroBotones : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        Qt::FocusReason razon;
        switch (evento->type()) {
            case QEvent::Polish:
                // Dialogs and boxes built after their screen showed get the same rules.
                if (objeto->isWidgetType()) {
                    auto* w = static_cast<QWidget*>(objeto);
                    if (esBotonComando(w)) Toma_Foco_Al_Pulsar(w);
                    Vigila_Texto(w);
                }
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) return false;
                razon = Qt::MouseFocusReason;
                break;
            case QEvent::Shortcut:
                razon = Qt::ShortcutFocusReason;
                break;
            case QEvent::KeyPress: {
                const int tecla = static_cast<QKeyEvent*>(evento)->key();
                if (tecla != Qt::Key_Space && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
                    return false;
                razon = Qt::OtherFocusReason;
                break;
            }
            default:
                return false;
        }
        if (!objeto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objeto);
        if (!esBotonComando(w) || !w->isEnabled() || Boton_Activable(w, razon)) return false;
        // Swallowed whole: a press that went on to the button's containers
        // would give one of them the focus, and the field would be left again.
        evento->accept();
        return true;
    }
};

// The screen's one filter of its kind, installed once on every widget chosen.
template <class Filtro, class Elige>
void Instala_Filtro(QWidget* pfPantalla, const QString& psNombre, const char* psMarca,
                    Elige elige) {
    QObject* filtro = pfPantalla->findChild<QObject*>(psNombre, Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new Filtro(pfPantalla);
        filtro->setObjectName(psNombre);
    }
    for (QWidget* w : pfPantalla->findChildren<QWidget*>()) {
        if (!elige(w) || w->property(psMarca).toBool()) continue;
        w->setProperty(psMarca, true);
        w->installEventFilter(filtro);
    }
}

}  // namespace

void Pinta_Fondo_Campo(QWidget* pcCampo, const QColor& pcColor) {
    if (!pcCampo) return;
    QPalette paleta = pcCampo->palette();
    // A list that cannot be typed into is drawn as a button.
    auto* lista = qobject_cast<QComboBox*>(pcCampo);
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(grupo, QPalette::Base, pcColor);
        if (lista && !lista->isEditable())
            paleta.setColor(grupo, QPalette::Button,
                            pcColor == Qt::white
                                ? QApplication::palette(lista).color(grupo, QPalette::Button)
                                : pcColor);
    }
    pcCampo->setPalette(paleta);
    // A multi-line box paints its page with its viewport's own palette.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(pcCampo)) {
        QPalette pagina = area->viewport()->palette();
        for (const auto grupo : {QPalette::Active, QPalette::Inactive})
            pagina.setColor(grupo, QPalette::Base, pcColor);
        area->viewport()->setPalette(pagina);
    }
}

void Tras_Dejar_Campo(QObject* pcContexto, std::function<void()> pfTrabajo) {
    if (!pcContexto || !pfTrabajo) return;
    auto p = std::make_shared<Pendiente>();
    p->contexto = pcContexto;
    p->trabajo = std::move(pfTrabajo);
    Pendientes().push_back(p);
    QMetaObject::invokeMethod(
        pcContexto, [p] { Ejecuta(p); }, Qt::QueuedConnection);
}

void Completa_Dejar_Campo() {
    // What the work adds runs too, before this returns.
    while (!Pendientes().empty()) Ejecuta(Pendientes().front());
}

bool Boton_Activable(QWidget* pcBoton, Qt::FocusReason piRazon) {
    if (!pcBoton) return false;
    QPointer<QWidget> boton = pcBoton;
    QWidget* ventana = boton->window();
    QWidget* foco = boton;
    while (foco->focusProxy()) foco = foco->focusProxy();
    if (ventana->focusWidget() != foco) boton->setFocus(piRazon);
    Completa_Dejar_Campo();
    // A leave handler that closed the screen leaves no button to activate;
    // one that kept the focus on its field (a value refused) stops it.
    if (boton.isNull()) return false;
    return boton->window()->focusWidget() == foco;
}

void Limita_Memo(QPlainTextEdit* pcMemo, int piLargo) {
    if (!pcMemo) return;
    pcMemo->setProperty("MaxLength", piLargo);
    Vigila_Multilinea(pcMemo, pcMemo->document());
}

bool Texto_Sin_Controles(const QString& psTexto, bool pbMultilinea) {
    for (QChar c : psTexto) {
        if (pbMultilinea && (c == u'\r' || c == u'\n')) continue;
        if (c.category() == QChar::Other_Control) return false;
    }
    return true;
}

bool Fechas_Registro_Validas(QWidget* pfPantalla, const T_RegistroPtr& pcRegistro, int piMensaje,
                             Tipo_Icono piIcono) {
    if (!pfPantalla || !pcRegistro) return true;
    for (QLineEdit* caja : pfPantalla->findChildren<QLineEdit*>()) {
        const QString tag = caja->property("Tag").toString();
        const QString texto = caja->text().trimmed();
        if (tag.isEmpty() || texto.isEmpty()) continue;
        const T_Campo* campo = pcRegistro->Busca(tag);
        if (!campo || campo->Tipo().toLong() != kTipoFecha) continue;
        if (!kestro::regional::normalDate(texto).isEmpty()) continue;
        Muestra_Mensaje(Texto(piMensaje), piIcono);
        for (QWidget* w = caja; w && w != pfPantalla; w = w->parentWidget()) w->raise();
        caja->setFocus();
        return false;
    }
    return true;
}

bool Deja_El_Campo(const QEvent* pcEvento) {
    if (!pcEvento || pcEvento->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason razon = static_cast<const QFocusEvent*>(pcEvento)->reason();
    return razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason;
}

void Prepara_Campos(QWidget* pfPantalla) {
    if (!pfPantalla) return;
    Instala_Filtro<FiltroCampo>(
        pfPantalla, QStringLiteral("FiltroCampos"), "CampoPreparado", [](QWidget* w) {
            const bool campo = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
            // A combo's own line edit is reached through the combo.
            return campo && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                   !w->property("CampoPropio").toBool();
        });
    Prepara_Textos(pfPantalla);
    for (QWidget* w : pfPantalla->findChildren<QWidget*>())
        if (esBotonComando(w)) Toma_Foco_Al_Pulsar(w);
    static QPointer<FiltroBotones> filtro;
    if (!filtro && qApp) {
        filtro = new FiltroBotones(qApp);
        qApp->installEventFilter(filtro);
    }
    // The field that got the focus while the screen loaded, before its filter.
    QWidget* foco = pfPantalla->window()->focusWidget();
    if (foco && pfPantalla->isAncestorOf(foco)) {
        if (auto* lista = qobject_cast<QComboBox*>(foco->parentWidget())) foco = lista;
        if (foco->property("CampoPreparado").toBool() && editable(foco)) {
            Pinta_Fondo_Campo(foco, controles::Color_Foco());
            foco->setProperty("PintadoFoco", true);
        }
    }
}

namespace {

bool Alcanzable(QWidget* w, QWidget* zona) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !zona->isAncestorOf(w))
        return false;
    for (QWidget* p = w->parentWidget(); p && p != zona; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractScrollArea*>(p)) return false;
    return w->isEnabled() && Control_A_La_Vista(w);
}

// The first control of pcZona the user can see and reach that pfAcepta
// takes: the lowest "TabIndex" among those that carry one, or else the first
// in the focus chain.
QWidget* Primer_Control(QWidget* pcZona, const std::function<bool(QWidget*)>& pfAcepta) {
    QWidget* elegido = nullptr;
    int menor = 0;
    for (QWidget* w : pcZona->findChildren<QWidget*>()) {
        bool ok = false;
        const int orden = w->property("TabIndex").toInt(&ok);
        if (!ok || (elegido && orden >= menor) || !Alcanzable(w, pcZona) || !pfAcepta(w)) continue;
        elegido = w;
        menor = orden;
    }
    // Without tab indexes, the focus chain's order.
    for (QWidget* w = pcZona->nextInFocusChain(); !elegido && w && w != pcZona;
         w = w->nextInFocusChain()) {
        if (!pcZona->isAncestorOf(w)) break;
        if (Alcanzable(w, pcZona) && pfAcepta(w)) elegido = w;
    }
    return elegido;
}

// A box the user cannot type into.
bool Caja_Bloqueada(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
    return false;
}

// A field the user types into or chooses in.
bool Campo_Editable(const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w)) return true;
    const bool caja = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                      qobject_cast<const QTextEdit*>(w);
    return caja && !Caja_Bloqueada(w);
}

}  // namespace

bool Foco_Primer_Control(QWidget* pcZona) {
    if (!pcZona) return false;
    QWidget* elegido = Primer_Control(pcZona, [](QWidget*) { return true; });
    if (!elegido) return false;
    elegido->setFocus(Qt::OtherFocusReason);
    return true;
}

void Foco_A_La_Vista(QWidget* pfPantalla) {
    if (!pfPantalla) return;
    QWidget* foco = pfPantalla->window()->focusWidget();
    while (foco && foco->focusProxy()) foco = foco->focusProxy();
    const bool visto =
        foco && pfPantalla->isAncestorOf(foco) && foco->isEnabled() && Control_A_La_Vista(foco);
    if (visto && !Caja_Bloqueada(foco)) return;
    // A locked box is no place to start while there is somewhere to type, or
    // else something else to act on.
    QWidget* elegido = Primer_Control(pfPantalla, Campo_Editable);
    if (!elegido)
        elegido = Primer_Control(pfPantalla, [](QWidget* w) { return !Caja_Bloqueada(w); });
    if (!elegido && !visto) elegido = Primer_Control(pfPantalla, [](QWidget*) { return true; });
    if (elegido) elegido->setFocus(Qt::OtherFocusReason);
}

void Letra_Boton_J(QWidget* pcBoton) {
    if (!pcBoton) return;
    QFont letra = pcBoton->font();
    letra.setPointSizeF(14.25);
    letra.setBold(true);
    pcBoton->setFont(letra);
}

void Pon_Barras_Titulo(QWidget* pfPantalla, const QStringList& psTitulos) {
    if (!pfPantalla) return;
    int arriba = 0;
    for (int i = 0; i < psTitulos.size(); ++i) {
        kestro::ui::BarraNX2* barra = nullptr;
        for (auto* b : pfPantalla->findChildren<kestro::ui::BarraNX2*>(QStringLiteral("BarraNX2")))
            if (b->property("Index").toInt() == i) barra = b;
        if (!barra) {
            barra = new kestro::ui::BarraNX2(pfPantalla);
            barra->setObjectName(QStringLiteral("BarraNX2"));
            barra->setProperty("Index", i);
        }
        barra->setGeometry(0, arriba, pfPantalla->width(), kAltoBarra);
        barra->setColor(i == 0 ? 2 : i == 1 ? 5 : 4);
        barra->setMostrarSubtitulo(false);
        barra->setTitulo(psTitulos[i]);
        barra->show();
        arriba += kAltoBarra;
    }
}
