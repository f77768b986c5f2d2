#pragma once
// Every modal dialog, message box and wait of the program runs through here,
// so tests can read a dialog, answer it and skip waits without a display.

#include <QString>
#include <functional>

class QDialog;

namespace kestro::ui {

// Receives the dialog that would be executed; returns what exec() would.
using ModalHandler = std::function<int(QDialog&)>;
using WaitHandler = std::function<void(int milliseconds)>;

// Runs a dialog modally: exec() in production, the installed handler in tests.
int execModal(QDialog& dialog);
void setModalHandler(ModalHandler handler);  // empty: back to exec()

// Waits without freezing the window (the program's Espera/Sleep).
void wait(int milliseconds);
void setWaitHandler(WaitHandler handler);  // empty: back to a real wait

// The standard system message box (not the program's bilingual one).
enum class SysIcon { None, Critical, Question, Exclamation, Information };
enum class SysButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class SysAnswer { Ok, Cancel, Yes, No };
SysAnswer systemMessageBox(const QString& text, SysIcon icon, SysButtons buttons,
                           const QString& title);
// The standard system message box itself, whatever route is installed.
SysAnswer standardMessageBox(const QString& text, SysIcon icon, SysButtons buttons,
                             const QString& title);
// Where the program shows what would go to the system box: its own box, in
// the user's language (installed by the program; empty: the system box).
using SystemMessageRoute = std::function<SysAnswer(const QString& text, SysIcon icon,
                                                   SysButtons buttons, const QString& title)>;
void setSystemMessageRoute(SystemMessageRoute route);

// Installs a handler for the lifetime of the object.
class ScopedModalHandler {
  public:
    explicit ScopedModalHandler(ModalHandler handler);
    ~ScopedModalHandler();
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

  private:
    ModalHandler previous_;
};

}  // namespace kestro::ui
