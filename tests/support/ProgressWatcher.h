#pragma once
// Watches the program's windows while a long operation runs: the texts of
// the progress window each time it is painted, and the paints of a screen
// made to need one (as when another window uncovers it) once the progress
// window is up.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "platform/ui/Progress.h"

namespace kestro::test {

class ProgressWatcher : public QObject {
  public:
    // Every operation counts as a long one while the watcher lives.
    explicit ProgressWatcher(QWidget* screen = nullptr)
        : screen_(screen), previousDelay_(ui::progressDelay()) {
        ui::setProgressDelay(0);
        qApp->installEventFilter(this);
    }
    ~ProgressWatcher() override {
        qApp->removeEventFilter(this);
        ui::setProgressDelay(previousDelay_);
    }

    // The progress window's texts in the order painted, each once in a row.
    QStringList texts;
    // Paints of the screen after the progress window first showed.
    int screenPaints = 0;

    // Whether a progress window is still there, shown or not.
    static bool progressWindowExists() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Progreso")) return true;
        return false;
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(object);
        if (!w) return false;
        if (event->type() == QEvent::Show && screen_ &&
            w->objectName() == QLatin1String("Progreso"))
            screen_->update();
        if (event->type() == QEvent::Paint) {
            if (w->objectName() == QLatin1String("Texto") &&
                w->window()->objectName() == QLatin1String("Progreso")) {
                const QString text = static_cast<QLabel*>(w)->text();
                if (texts.isEmpty() || texts.last() != text) texts << text;
            }
            if (w == screen_ && !texts.isEmpty()) ++screenPaints;
        }
        return false;
    }

  private:
    QWidget* screen_;
    int previousDelay_;
};

}  // namespace kestro::test
