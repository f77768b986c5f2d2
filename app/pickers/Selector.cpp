/*
 * Holds the common base of the pickers and the helpers that build their buttons, bars and labels.
 * A picker ends through Cierra, which lets the derived form save its state before the dialog
 * finishes and the form registry unloads it. The helpers give controls of one kind the same object
 * name and tell them apart by an Index property.
 */
#include "app/pickers/Selector.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Strings.h"
#include "platform/ui/PlainLabel.h"

namespace selectores {

// The hints leave a title bar without a close button, so the form's own buttons are the way out.
Selector::Selector(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
}

// The order matters: Form_Unload still needs the controls, done then sets the result, and Descarga
// comes last because the form is given up there. Callers should use no member afterwards.
void Selector::Cierra(int piResultado) {
    Form_Unload();
    done(piResultado);
    Formularios::Descarga(this);
}

// Refusing the event keeps a close request from the window system from skipping the steps in
// Cierra.
void Selector::closeEvent(QCloseEvent* event) { event->ignore(); }

namespace {
// A command button with its picture above its text, as the graphical buttons
// of the design are drawn; the text gets the whole width under the picture.
class BotonGrafico : public QPushButton {
  public:
    BotonGrafico(const QIcon& icono, const QString& texto, QWidget* padre)
        : QPushButton(icono, texto, padre) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opcion;
        initStyleOption(&opcion);
        // With text and icon removed the style draws only the button's frame and background; both
        // are painted by hand below.
        opcion.text.clear();
        opcion.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, opcion);
        const QFontMetrics fm(font());
        const int alto = text().isEmpty() ? 0 : fm.height();
        const QSize lado = iconSize();
        // Centres picture, gap and text as one block. For a height of 57, a 24 pixel icon and a 16
        // pixel font, (57 - 24 - 16 - 2) / 2 gives 7, and the text starts at 7 + 24 + 2 = 33. On a
        // low button the top is held at 2.
        const int arriba = (height() - lado.height() - alto - kSeparacion) / 2;
        const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(
            &p,
            QRect((width() - lado.width()) / 2, std::max(2, arriba), lado.width(), lado.height()),
            Qt::AlignCenter, modo);
        if (alto == 0) return;
        const QRect zona(2, std::max(2, arriba) + lado.height() + kSeparacion, width() - 4, alto);
        p.drawItemText(zona, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                       isEnabled(), text(), QPalette::ButtonText);
    }

  private:
    static constexpr int kSeparacion = 2;
};
}  // namespace

QPushButton* Crea_Boton(QWidget* pcPadre, int piIndice, const QString& psIcono,
                        const QString& psTexto, const QRect& pcZona) {
    auto* boton = new BotonGrafico(Icono_Recurso(psIcono), psTexto, pcPadre);
    boton->setIconSize(QSize(24, 24));
    boton->setObjectName(QStringLiteral("Boton"));
    boton->setProperty("Index", piIndice);
    boton->setGeometry(pcZona);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one.
    boton->setAutoDefault(false);
    return boton;
}

QFrame* Crea_Barra(QWidget* pcPadre, int piIndice, const QRect& pcZona) {
    auto* barra = new QFrame(pcPadre);
    barra->setObjectName(QStringLiteral("BarraNX2"));
    barra->setProperty("Index", piIndice);
    barra->setGeometry(pcZona);
    // Without this the frame would not paint the Window colour set below.
    barra->setAutoFillBackground(true);
    QPalette paleta = barra->palette();
    paleta.setColor(QPalette::Window, QColor(0, 0, 128));  // colour setting 5
    barra->setPalette(paleta);
    return barra;
}

QLabel* Crea_Etiqueta(QWidget* pcPadre, int piIndice, const QString& psTexto, const QRect& pcZona) {
    auto* etiqueta = kestro::ui::plainLabel(pcPadre, psTexto);
    etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    etiqueta->setProperty("Index", piIndice);
    etiqueta->setGeometry(pcZona);
    etiqueta->setFont(controles::Letra(true));
    return etiqueta;
}

// Returns captions at 0 to 2 and their value labels at 3 to 5; callers rely on these positions.
// Rows start at 120, 360 and 600 twips, with the bar below them.
std::vector<QLabel*> Crea_Cabecera(QWidget* pcPadre) {
    std::vector<QLabel*> etiquetas;
    const int fijas[] = {322, 323, 19};
    for (int i = 0; i < 3; ++i)
        etiquetas.push_back(
            Crea_Etiqueta(pcPadre, i, Texto(fijas[i]), Zona_Twips(120, 120 + 240 * i, 1335, 255)));
    for (int i = 0; i < 3; ++i) {
        QLabel* valor =
            Crea_Etiqueta(pcPadre, 3 + i, QString(), Zona_Twips(1440, 120 + 240 * i, 10335, 255));
        valor->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
        etiquetas.push_back(valor);
    }
    Crea_Barra(pcPadre, 0, Zona_Twips(120, 1020, 11655, 195));
    return etiquetas;
}

// The last test also counts a value as empty when it merely converts to empty text.
bool Vacio(const kestro::Value& pvValor) {
    return pvValor.isNull() || pvValor.isEmpty() || pvValor.toText().isEmpty();
}

// Converts each number separately; at 15 twips to the pixel, 120 becomes 8.
QRect Zona_Twips(int piLeft, int piTop, int piWidth, int piHeight) {
    return QRect(Px(piLeft), Px(piTop), Px(piWidth), Px(piHeight));
}

}  // namespace selectores
