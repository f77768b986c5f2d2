#pragma once
// What a long operation on the user-interface thread is doing, shown while it
// runs: once it has run past a moment, a small window beside the program's
// shows the step's text and how many of the steps are done, and the program's
// windows repaint at each step. User input waits until the operation ends, as
// it always did; nothing is shown for an operation quicker than the moment.

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

namespace kestro::ui {

class Progress {
  public:
    // steps: how many the operation goes through, each announced by step().
    explicit Progress(int steps);
    ~Progress();  // the window goes with the operation
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // The next step begins: its text, and the steps before it as done.
    void step(const QString& text);
    // Within a long step: the windows repaint, at most every few hundredths of a second.
    void tick();

    // The window, once the moment has passed; nullptr before.
    QWidget* window() const { return window_.get(); }

    // A dialog is about to ask the user something: the progress windows step
    // aside, and come back at their operation's next step.
    static void stepAside();

  private:
    void repaint();

    int steps_ = 0;
    int done_ = 0;
    QString text_;
    QElapsedTimer running_;
    QElapsedTimer sinceRepaint_;
    std::unique_ptr<QWidget> window_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

// How long an operation runs before its progress shows, in milliseconds
// (half a second unless set; tests set 0).
int progressDelay();
void setProgressDelay(int milliseconds);

}  // namespace kestro::ui
