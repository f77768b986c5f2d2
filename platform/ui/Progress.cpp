/*
 * Progress is driven by the working code itself, on its own thread: step() and tick() lead to
 * repaint(), which creates the window once the delay has passed, updates it and lets pending
 * events run. No timer stands behind it, so an operation that calls neither shows nothing. Live
 * objects are kept in a shared list, through which stepAside() hides their windows.
 */
#include "platform/ui/Progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/ui/PlainLabel.h"
#include "platform/ui/ProgramTitle.h"

namespace kestro::ui {

namespace {

int& delay() {
    static int milliseconds = 500;
    return milliseconds;
}

// Repaints closer together than this would only slow the work down.
constexpr qint64 kRepaintMilliseconds = 40;

// Holds plain pointers without owning them: the constructor adds each object and the destructor
// removes it.
std::vector<Progress*>& running() {
    static std::vector<Progress*> all;
    return all;
}

}  // namespace

int progressDelay() { return delay(); }
void setProgressDelay(int milliseconds) { delay() = std::max(0, milliseconds); }

// At least one step, because a QProgressBar with the range 0 to 0 turns into a busy indicator.
Progress::Progress(int steps) : steps_(std::max(1, steps)) {
    running_.start();
    sinceRepaint_.start();
    running().push_back(this);
}

Progress::~Progress() { std::erase(running(), this); }

void Progress::stepAside() {
    for (Progress* p : running())
        if (p->window_) p->window_->hide();
}

void Progress::step(const QString& text) {
    // An empty text_ means no step has begun, so the first call counts nothing as done: with three
    // steps the bar shows 0, 1, 2.
    if (!text_.isEmpty()) done_ = std::min(done_ + 1, steps_);
    text_ = text;
    repaint();
}

void Progress::tick() {
    if (sinceRepaint_.elapsed() >= kRepaintMilliseconds) repaint();
}

void Progress::repaint() {
    // The delay governs only the first appearance; with a delay of 0 the first step already shows
    // the window.
    if (!window_ && running_.elapsed() < delay()) return;
    if (!window_) {
        // Beside the program's window, never taking the focus from it: what
        // the user typed and clicked is not moved by it.
        QWidget* over = QApplication::activeWindow();
        window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint |
                                                         Qt::WindowTitleHint |
                                                         Qt::WindowDoesNotAcceptFocus);
        window_->setObjectName(QStringLiteral("Progreso"));
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setWindowTitle(programTitle());
        window_->setFixedSize(420, 96);
        auto* layout = new QVBoxLayout(window_.get());
        label_ = kestro::ui::plainLabel(window_.get());
        label_->setObjectName(QStringLiteral("Texto"));
        label_->setWordWrap(true);
        bar_ = new QProgressBar(window_.get());
        bar_->setObjectName(QStringLiteral("Barra"));
        bar_->setRange(0, steps_);
        layout->addWidget(label_);
        layout->addWidget(bar_);
        const QRect area = over ? over->frameGeometry()
                           : QApplication::primaryScreen()
                               ? QApplication::primaryScreen()->availableGeometry()
                               : QRect(0, 0, 800, 600);
        window_->move(area.center() - window_->rect().center());
        // Kept above the program's window, as its dialogs are, without belonging to it.
        if (over && over->windowHandle()) {
            // Asking for the id creates the native window; before that windowHandle() would be
            // null, as the window has not been shown.
            window_->winId();
            if (QWindow* ventana = window_->windowHandle())
                ventana->setTransientParent(over->windowHandle());
        }
    }
    // Also brings back a window that stepAside() hid.
    window_->show();
    label_->setText(text_);
    bar_->setValue(done_);
    // Paints and the windowing system's own events; the user's input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after the events have run, so their time does not count towards the next tick's
    // interval.
    sinceRepaint_.restart();
}

}  // namespace kestro::ui
