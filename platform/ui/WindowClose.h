#pragma once
// A window the user cannot close (the main window leaves only through its
// exit button): no close button, and a close asked for by the window system
// (the title bar, Alt+F4) is refused. The program itself can still close it.

class QWidget;

namespace kestro::ui {

// Call before the window is shown: changing window flags re-creates the window.
void removeCloseCommand(QWidget& window);

}  // namespace kestro::ui
