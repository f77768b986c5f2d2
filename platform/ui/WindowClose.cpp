#include "platform/ui/WindowClose.h"

#include <QCloseEvent>
#include <QObject>
#include <QWidget>

namespace kestro::ui {
namespace {

class RefuseUserClose : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A close from the window system arrives as a spontaneous event;
        // QWidget::close() called by the program does not.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void removeCloseCommand(QWidget& window) {
    Qt::WindowFlags flags = window.windowFlags();
    if (!flags.testFlag(Qt::CustomizeWindowHint)) {
        // Spell out the decorations a default window has, so only Close goes.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint;
    }
    flags &= ~Qt::WindowCloseButtonHint;
    window.setWindowFlags(flags);
    window.installEventFilter(new RefuseUserClose(&window));
}

}  // namespace kestro::ui
