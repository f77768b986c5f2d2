#pragma once
// The generation screens' graphical command button.

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

// A graphical button whose caption wraps under its picture, as the design's
// buttons do when the caption is wider than the button; text() stays whole.
class Boton_Grafico : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton panel;
        panel.initFrom(this);
        panel.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &panel, &p, this);
        const QSize lado = iconSize();
        const QRect sitio((width() - lado.width()) / 2, 4, lado.width(), lado.height());
        icon().paint(&p, sitio, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.drawText(rect().adjusted(2, sitio.bottom() + 2, -2, -2),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    }
};
