/*
 * Draws group boxes as an etched line with the title sitting on it, as a proxy over another style.
 * subControlRect() settles where frame, title and contents lie, and drawComplexControl() paints
 * from those same rectangles, so layout and drawing agree. Boxes with a check box, and the other
 * controls, go to the base style.
 */
#include "platform/ui/FrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace kestro::ui {
namespace {

constexpr int kTitleInset = 8;  // the title's start from the frame's left edge
constexpr int kTitleGap = 2;    // the line stops this far from the title's text

class FrameStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect r = box->rect;
        const QRect title = titleRect(*box);
        // The line runs through the title's middle: a title 16 pixels high at the top of the box
        // puts it 7 pixels down.
        const int line = title.isEmpty() ? r.top() : title.center().y();
        switch (sub) {
            case SC_GroupBoxFrame:
                return QRect(QPoint(r.left(), line), r.bottomRight());
            case SC_GroupBoxLabel:
                return title;
            case SC_GroupBoxContents:
                // The contents start just under the line, not under the title, so a control placed
                // high may stand beside the title's lower half.
                return QRect(QPoint(r.left() + 3, line + 2), r.bottomRight() - QPoint(3, 3));
            default:
                return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
        const QRect title = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        painter->save();
        const QColor dark = box->palette.color(QPalette::Window).darker(130);
        const QColor light = box->palette.color(QPalette::Light);
        // An etched line, broken where the title stands.
        const QRect outer = frame.adjusted(0, 0, -1, -1);
        // One pixel down and right of the dark outline. The outline was made one pixel smaller so
        // that this light copy still ends within the frame.
        const QRect inner = outer.translated(1, 1);
        // The light line goes first, so that the dark one covers it where they cross.
        for (const auto& [r, c] : {std::pair{inner, light}, std::pair{outer, dark}}) {
            painter->setPen(c);
            if (title.isEmpty()) {
                painter->drawLine(r.topLeft(), r.topRight());
            } else {
                painter->drawLine(r.topLeft(), QPoint(title.left() - kTitleGap, r.top()));
                painter->drawLine(QPoint(title.right() + kTitleGap, r.top()), r.topRight());
            }
            painter->drawLine(r.topLeft(), r.bottomLeft());
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomRight());
        }
        painter->restore();
        // Written after restore(), so the pens set for the lines do not reach the text.
        if (!title.isEmpty())
            proxy()->drawItemText(
                painter, title, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextShowMnemonic,
                box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
    }

  private:
    // Where the title is written: at the top left, a little in from the edge.
    static QRect titleRect(const QStyleOptionGroupBox& box) {
        if (box.text.isEmpty()) return {};
        const QFontMetrics& fm = box.fontMetrics;
        const QSize size(fm.horizontalAdvance(box.text) + 1, fm.height());
        // A long title is cut short of the right edge by the same inset, which leaves a piece of
        // line at the corner.
        return QRect(box.rect.topLeft() + QPoint(kTitleInset, 0), size)
            .intersected(box.rect.adjusted(0, 0, -kTitleInset, 0));
    }
};

}  // namespace

QStyle* newFrameStyle(QStyle* base) { return new FrameStyle(base); }

void installFrameStyle() {
    // FrameStyle is itself a QProxyStyle, so a second call stops here; so does a call made when
    // the application already has another proxy style.
    if (!qApp || qApp->style()->inherits("QProxyStyle")) return;
    // A fresh style of the same name is made as the base, because setStyle() deletes the
    // application's previous style and the proxy takes over the one it is given.
    QStyle* base = QStyleFactory::create(qApp->style()->name());
    QApplication::setStyle(newFrameStyle(base));
}

}  // namespace kestro::ui
