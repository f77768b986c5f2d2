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
#include <QTextEdit>

#include "platform/ui/BarraNX2.h"

namespace {

const QColor kAmarillo(255, 255, 192);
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
                if (editable(campo)) pinta(campo, kAmarillo);
                break;
            case QEvent::FocusOut:
                pinta(campo, Qt::white);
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
                    if (QWidget* siguiente = campo->nextInFocusChain()) {
                        // Skip widgets that cannot take the focus, as Tab does.
                        QWidget* w = siguiente;
                        while (w != campo && !(w->focusPolicy() & Qt::TabFocus && w->isEnabled() &&
                                               w->isVisibleTo(campo->window())))
                            w = w->nextInFocusChain();
                        if (w != campo) w->setFocus(Qt::TabFocusReason);
                    }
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

// A command button takes the focus when it is pressed, whatever its focus
// policy, so the field being left runs its leave handler before the click;
// what that handler queued on the screen (a recomputation after the field's
// own formatting, a refocus) runs before the click too.
class FiltroBoton : public QObject {
  public:
    explicit FiltroBoton(QWidget* pantalla) : QObject(pantalla), pantalla_(pantalla) {}

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
            return false;
        QPointer<QWidget> boton = static_cast<QWidget*>(objeto);
        if (!boton->isEnabled() || boton->hasFocus()) return false;
        boton->setFocus(Qt::MouseFocusReason);
        QCoreApplication::sendPostedEvents(pantalla_, QEvent::MetaCall);
        // A leave handler that closed the screen leaves no button to press;
        // one that kept the focus on its field (a value refused) stops the click.
        if (boton.isNull()) return true;
        QWidget* foco = boton;
        while (foco->focusProxy()) foco = foco->focusProxy();
        return boton->window()->focusWidget() != foco;
    }

  private:
    QWidget* pantalla_;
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
    Instala_Filtro<FiltroBoton>(pfPantalla, QStringLiteral("FiltroBotones"), "BotonPreparado",
                                esBotonComando);
    // The field that got the focus while the screen loaded, before its filter.
    QWidget* foco = pfPantalla->window()->focusWidget();
    if (foco && pfPantalla->isAncestorOf(foco)) {
        if (auto* lista = qobject_cast<QComboBox*>(foco->parentWidget())) foco = lista;
        if (foco->property("CampoPreparado").toBool() && editable(foco))
            Pinta_Fondo_Campo(foco, kAmarillo);
    }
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
