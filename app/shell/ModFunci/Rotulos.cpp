#include "app/shell/ModFunci/Rotulos.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace {

constexpr int kHolgura = 2;          // kept free beside another control
constexpr int kHolguraVertical = 0;  // a text's own leading keeps lines apart
constexpr int kMargenLista = 4;      // a list draws its entry a little inside its field
constexpr double kPasoLetra = 0.025;
constexpr double kMenorUnaLinea = 0.95;              // smaller than this, a caption rather wraps
constexpr double kMenorEnvuelto = 0.75;              // and wrapped, no smaller than this
constexpr const char* kLetraDiseno = "LetraDiseno";  // the font a label was designed with

QString Texto_Plano(QString psTexto) {
    if (Qt::mightBeRichText(psTexto)) {
        QTextDocument documento;
        documento.setHtml(psTexto);
        psTexto = documento.toPlainText();
    }
    return psTexto;
}

// The caption's text and the width and height its control needs beyond the
// room it gives the text.
struct Rotulo {
    QString texto;
    int extraAncho = 0;
    int extraAlto = 0;
    Qt::Alignment alineacion = Qt::AlignLeft;
};

bool Es_Rotulo(QWidget* w, Rotulo& r) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->pixmap().toImage().width() > 0) return false;
        r.texto = l->textFormat() == Qt::PlainText ? l->text() : Texto_Plano(l->text());
        const QRect c = l->contentsRect();
        r.extraAncho = l->width() - c.width() + 2 * l->margin() + std::max(0, l->indent());
        r.extraAlto = l->height() - c.height() + 2 * l->margin();
        r.alineacion = l->alignment();
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        r.texto = b->text().remove(QLatin1Char('&'));
        QStyleOptionButton opcion;
        opcion.initFrom(b);
        const QRect c =
            b->style()->subElementRect(qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                                   : QStyle::SE_RadioButtonContents,
                                       &opcion, b);
        r.extraAncho = b->width() - c.width();
        r.extraAlto = b->height() - c.height();
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        r.texto = b->text().remove(QLatin1Char('&'));
        QStyleOptionButton opcion;
        opcion.initFrom(b);
        const QRect c = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, b);
        r.extraAncho = b->width() - c.width();
        if (!b->icon().isNull()) r.extraAncho += b->iconSize().width() + 4;
        r.extraAlto = b->height() - c.height();
        r.alineacion = Qt::AlignHCenter;
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        // A list shows the entry chosen in its field: room for the longest.
        const QFontMetrics fm(b->font());
        for (int i = 0; i < b->count(); ++i)
            if (fm.horizontalAdvance(b->itemText(i)) > fm.horizontalAdvance(r.texto))
                r.texto = b->itemText(i);
        QStyleOptionComboBox opcion;
        opcion.initFrom(b);
        opcion.editable = b->isEditable();
        const QRect c = b->style()->subControlRect(QStyle::CC_ComboBox, &opcion,
                                                   QStyle::SC_ComboBoxEditField, b);
        r.extraAncho = b->width() - c.width() + kMargenLista;
        r.extraAlto = 0;
        return !r.texto.isEmpty();
    } else if (auto* b = qobject_cast<QToolButton*>(w)) {
        if (b->toolButtonStyle() == Qt::ToolButtonIconOnly) return false;
        r.texto = b->text().remove(QLatin1Char('&'));
        r.extraAncho = 6;
        r.extraAlto = 6;
        if (b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !b->icon().isNull())
            r.extraAlto += b->iconSize().height() + 1;
        if (b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !b->icon().isNull())
            r.extraAncho += b->iconSize().width() + 4;
        r.alineacion = Qt::AlignHCenter;
    } else {
        return false;
    }
    return !r.texto.trimmed().isEmpty();
}

// The room of the control's frame that no other control takes, as far as the
// control may grow in each direction.
struct Limites {
    int izquierda, derecha, arriba, abajo;
};

Limites Limites_Libres(QWidget* w) {
    QWidget* padre = w->parentWidget();
    const QRect g = w->geometry();
    QRect area = padre->contentsRect();
    if (auto* marco = qobject_cast<QGroupBox*>(padre)) area.adjust(2, 2, -2, -2), (void)marco;
    Limites l{area.left() + kHolgura, area.right() - kHolgura, area.top() + kHolgura,
              area.bottom() - kHolgura};
    for (QObject* o : padre->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == w || !s->isVisibleTo(padre) || s->isWindow()) continue;
        const QRect h = s->geometry();
        if (h.intersects(g)) continue;  // already over it, as designed
        const bool fila = h.top() <= g.bottom() && h.bottom() >= g.top();
        const bool columna = h.left() <= g.right() && h.right() >= g.left();
        if (fila && h.left() > g.right()) l.derecha = std::min(l.derecha, h.left() - kHolgura);
        if (fila && h.right() < g.left()) l.izquierda = std::max(l.izquierda, h.right() + kHolgura);
        if (columna && h.top() > g.bottom())
            l.abajo = std::min(l.abajo, h.top() - 1 - kHolguraVertical);
        if (columna && h.bottom() < g.top())
            l.arriba = std::max(l.arriba, h.bottom() + 1 + kHolguraVertical);
    }
    return l;
}

// The width the text needs on one line; its height at a width, wrapped.
int Ancho_Linea(const QFontMetrics& fm, const QString& texto) {
    return fm.boundingRect(QRect(0, 0, 100000, 100000), 0, texto).width();
}
int Alto_A(const QFontMetrics& fm, const QString& texto, int ancho, bool ajusta) {
    return fm
        .boundingRect(QRect(0, 0, std::max(1, ancho), 100000), ajusta ? Qt::TextWordWrap : 0, texto)
        .height();
}

int Largo_Palabra(const QFontMetrics& fm, const QString& texto) {
    int largo = 0;
    for (const QString& p :
         texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        largo = std::max(largo, fm.horizontalAdvance(p));
    return largo;
}

// The largest size of the font, down to the given share of it, at which the
// caption fits; none when even that is too large.
template <typename Cabe>
std::optional<QFont> Letra_Que_Cabe(const QFont& pcLetra, double pdMenor, Cabe cabe) {
    for (double f = 1 - kPasoLetra; f >= pdMenor - 1e-9; f -= kPasoLetra) {
        QFont letra = pcLetra;
        if (pcLetra.pointSizeF() > 0)
            letra.setPointSizeF(pcLetra.pointSizeF() * f);
        else
            letra.setPixelSize(std::max(1, int(pcLetra.pixelSize() * f)));
        if (cabe(QFontMetrics(letra))) return letra;
    }
    return std::nullopt;
}

void Ajusta(QWidget* w) {
    // A label drawn smaller for a longer text is measured again at its own font.
    if (const QVariant d = w->property(kLetraDiseno); d.isValid()) w->setFont(d.value<QFont>());
    Rotulo r;
    if (!Es_Rotulo(w, r) || !w->parentWidget()) return;
    const QFontMetrics fm(w->font());
    auto* etiqueta = qobject_cast<QLabel*>(w);
    // A box of the program's own may draw its caption wrapped, and says so.
    const bool ajusta = etiqueta ? etiqueta->wordWrap() : w->property("wordWrap").toBool();
    QRect g = w->geometry();
    const int anchoTexto = g.width() - r.extraAncho;
    const int altoTexto = g.height() - r.extraAlto;
    const int largoPalabra = Largo_Palabra(fm, r.texto);
    auto* lista = qobject_cast<QComboBox*>(w);
    const bool cabe =
        lista    ? Ancho_Linea(fm, r.texto) <= anchoTexto
        : ajusta ? largoPalabra <= anchoTexto && Alto_A(fm, r.texto, anchoTexto, true) <= altoTexto
                 : Ancho_Linea(fm, r.texto) <= anchoTexto &&
                       Alto_A(fm, r.texto, anchoTexto, false) <= altoTexto;
    if (cabe) return;
    const Limites l = Limites_Libres(w);
    // Wider, on the side the text is not aligned to (both for centred texts).
    const int quiere =
        (ajusta ? std::max(largoPalabra, 0) : Ancho_Linea(fm, r.texto)) + r.extraAncho + 1;
    if (quiere > g.width()) {
        int falta = quiere - g.width();
        const int haciaDerecha = std::max(0, l.derecha - g.right());
        const int haciaIzquierda = std::max(0, g.left() - l.izquierda);
        int derecha = 0, izquierda = 0;
        if (r.alineacion & Qt::AlignRight) {
            izquierda = std::min(falta, haciaIzquierda);
            derecha = std::min(falta - izquierda, haciaDerecha);
        } else if (r.alineacion & Qt::AlignHCenter) {
            izquierda = std::min(falta / 2, haciaIzquierda);
            derecha = std::min(falta - izquierda, haciaDerecha);
            izquierda = std::min(falta - derecha, haciaIzquierda);
        } else {
            // A left-aligned caption keeps its left edge, lined up with its
            // column: what the right cannot give it, it wraps.
            derecha = std::min(falta, haciaDerecha);
        }
        g.adjust(-izquierda, 0, derecha, 0);
    }
    if (!etiqueta && ajusta && !lista) {
        // A button or box that wraps its caption: its lines get their height.
        const int alto = Alto_A(fm, r.texto, g.width() - r.extraAncho, true) + r.extraAlto;
        if (alto > g.height()) {
            const int falta = alto - g.height();
            const int abajo = std::min(falta, std::max(0, l.abajo - g.bottom()));
            const int arriba = std::min(falta - abajo, std::max(0, g.top() - l.arriba));
            g.adjust(0, -arriba, 0, abajo);
        }
    }
    if (etiqueta) {
        const int ancho = g.width() - r.extraAncho;
        const int libreAbajo = std::max(0, l.abajo - g.bottom());
        const int libreArriba = std::max(0, g.top() - l.arriba);
        // Taller, into the free room below, then above.
        const auto crece = [&](int alto) {
            if (alto <= g.height()) return;
            const int falta = alto - g.height();
            const int abajo = std::min(falta, libreAbajo);
            g.adjust(0, -std::min(falta - abajo, libreArriba), 0, abajo);
        };
        const auto unaLinea = [&](const QFontMetrics& m) {
            return Ancho_Linea(m, r.texto) <= ancho &&
                   Alto_A(m, r.texto, ancho, false) + r.extraAlto <= g.height() + libreAbajo;
        };
        const auto envuelto = [&](const QFontMetrics& m) {
            return Largo_Palabra(m, r.texto) <= ancho &&
                   Alto_A(m, r.texto, ancho, true) + r.extraAlto <=
                       g.height() + libreAbajo + libreArriba;
        };
        // What the room cannot hold at the screen's font is drawn a little
        // smaller: on one line when that is enough, else wrapped.
        const QFont diseno = etiqueta->font();
        std::optional<QFont> letra;
        bool envuelve = ajusta || Ancho_Linea(fm, r.texto) > ancho;
        if (envuelve && !ajusta) letra = Letra_Que_Cabe(diseno, kMenorUnaLinea, unaLinea);
        if (letra) envuelve = false;
        if (envuelve && !envuelto(fm)) letra = Letra_Que_Cabe(diseno, kMenorEnvuelto, envuelto);
        if (letra) {
            if (!etiqueta->property(kLetraDiseno).isValid())
                etiqueta->setProperty(kLetraDiseno, diseno);
            etiqueta->setFont(*letra);
        }
        const QFontMetrics medida(letra ? *letra : diseno);
        if (envuelve && Largo_Palabra(medida, r.texto) <= ancho) {
            etiqueta->setWordWrap(true);
            crece(Alto_A(medida, r.texto, ancho, true) + r.extraAlto);
        } else if (!envuelve) {
            const int alto = Alto_A(medida, r.texto, ancho, false) + r.extraAlto;
            if (alto > g.height()) g.adjust(0, 0, 0, std::min(alto - g.height(), libreAbajo));
        }
    }
    if (g != w->geometry()) w->setGeometry(g);
}

bool Dentro_De_Control(QWidget* w, QWidget* pantalla) {
    for (QWidget* p = w->parentWidget(); p && p != pantalla; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
            p->inherits("kestro::ui::ListGrid"))
            return true;
    return false;
}

// Fits the screen's captions again once something hidden on it shows (a page
// raised, a sub-frame or a button a choice brings up): they are fitted among
// the controls that show with them, after the choice has done its work.
class Reajuste : public QObject {
  public:
    explicit Reajuste(QWidget* pfPantalla) : QObject(pfPantalla), pantalla_(pfPantalla) {}

    static Reajuste* De(QWidget* pfPantalla) {
        for (QObject* o : pfPantalla->children())
            if (auto* r = dynamic_cast<Reajuste*>(o)) return r;
        return new Reajuste(pfPantalla);
    }

  protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Show && !pendiente_) {
            pendiente_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pendiente_ = false;
                    Ajusta_Rotulos(pantalla_);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QWidget* pantalla_;
    bool pendiente_ = false;
};

}  // namespace

void Ajusta_Rotulos(QWidget* pfPantalla) {
    if (!pfPantalla) return;
    Reajuste* reajuste = nullptr;
    for (QWidget* w : pfPantalla->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("qt_")) || w->isWindow() ||
            Dentro_De_Control(w, pfPantalla))
            continue;
        if (w->isVisibleTo(pfPantalla)) {
            Ajusta(w);
        } else {
            if (!reajuste) reajuste = Reajuste::De(pfPantalla);
            w->installEventFilter(reajuste);  // once, however often it is installed
        }
    }
}
