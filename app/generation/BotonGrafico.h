#pragma once
// The generation screens' graphical command button.

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

// A graphical button whose caption wraps under its picture, as the design's
// buttons do when the caption is wider than the button; text() stays whole.
// It says how it lays out its caption (text under the picture, wrapped), so
// that what fits captions gives its lines the height they need.
class Boton_Grafico : public QToolButton {
  public:
    explicit Boton_Grafico(QWidget* parent = nullptr) : QToolButton(parent) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setProperty("wordWrap", true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton panel;
        panel.initFrom(this);
        panel.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &panel, &p, this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        const QRect dentro = rect().adjusted(kMargen, kMargen, -kMargen, -kMargen);
        if (icon().isNull()) {  // the caption alone, in the middle
            p.drawText(dentro, Qt::AlignCenter | Qt::TextWordWrap, text());
            return;
        }
        const QSize lado = iconSize();
        const QRect sitio((width() - lado.width()) / 2, kMargen, lado.width(), lado.height());
        icon().paint(&p, sitio, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawText(dentro.adjusted(0, lado.height() + 1, 0, 0),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    }

  private:
    static constexpr int kMargen = 3;
};
