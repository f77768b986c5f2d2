/*
 * Dialogs, waits and system messages each pass through a replaceable hook kept in a function-local
 * static, and an empty hook means the real Qt behaviour. A system message goes to the installed
 * route first; without one it becomes a QMessageBox, which is run through execModal, so a modal
 * handler answers it too. The hooks are shared by the whole process, and ScopedModalHandler swaps
 * one in and puts the former one back.
 */
#include "platform/ui/ModalSeam.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/Progress.h"

namespace kestro::ui {
namespace {
ModalHandler& modalHandler() {
    static ModalHandler handler;
    return handler;
}
WaitHandler& waitHandler() {
    static WaitHandler handler;
    return handler;
}
SystemMessageRoute& systemMessageRoute() {
    static SystemMessageRoute route;
    return route;
}
}  // namespace

void setSystemMessageRoute(SystemMessageRoute route) { systemMessageRoute() = std::move(route); }

int execModal(QDialog& dialog) {
    // Comes before the handler is consulted, so progress windows are hidden however the dialog is
    // answered.
    Progress::stepAside();
    if (auto& handler = modalHandler()) {
        return handler(dialog);
    }
    return dialog.exec();
}

void setModalHandler(ModalHandler handler) { modalHandler() = std::move(handler); }

void wait(int milliseconds) {
    if (auto& handler = waitHandler()) {
        handler(milliseconds);
        return;
    }
    // A zero or negative wait returns without processing events. An installed handler still
    // receives such values as they are.
    if (milliseconds <= 0) return;
    QEventLoop loop;
    // The timer can only fire once the loop runs, so its quit cannot arrive before exec().
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void setWaitHandler(WaitHandler handler) { waitHandler() = std::move(handler); }

SysAnswer systemMessageBox(const QString& text, SysIcon icon, SysButtons buttons,
                           const QString& title) {
    // A route that wants the Qt box must call standardMessageBox; calling this function again
    // would recurse.
    if (auto& route = systemMessageRoute()) return route(text, icon, buttons, title);
    return standardMessageBox(text, icon, buttons, title);
}

SysAnswer standardMessageBox(const QString& text, SysIcon icon, SysButtons buttons,
                             const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // A text that reads as markup (a name, a path) is shown as it is.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
        case SysIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case SysIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case SysIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case SysIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case SysIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    switch (buttons) {
        case SysButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case SysButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case SysButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case SysButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // A modal handler has to return a QMessageBox button value here: 0 or 1, as a plain QDialog
    // would give, lands in the default case.
    switch (execModal(box)) {
        case QMessageBox::Yes:
            return SysAnswer::Yes;
        case QMessageBox::No:
            return SysAnswer::No;
        case QMessageBox::Ok:
            return SysAnswer::Ok;
        case QMessageBox::Cancel:
            return SysAnswer::Cancel;
        default:  // closed without a button
            return buttons == SysButtons::Ok ? SysAnswer::Ok : SysAnswer::Cancel;
    }
}

// The current handler is copied before the body replaces it. Nested objects must end in reverse
// order of creation, or an older handler replaces a newer one.
ScopedModalHandler::ScopedModalHandler(ModalHandler handler) : previous_(modalHandler()) {
    setModalHandler(std::move(handler));
}

ScopedModalHandler::~ScopedModalHandler() { setModalHandler(std::move(previous_)); }

}  // namespace kestro::ui
