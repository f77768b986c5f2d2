#pragma once
// Qt's file dialog writes its files' dates in the machine's locale, whatever
// the application's; this makes it write them in the application's default
// locale (QLocale::setDefault), as its other texts follow the program.

class QFileDialog;

namespace kestro::ui {

// For a dialog that does not use the desktop's own: its date column in the
// default locale's short form.
void datesInDefaultLocale(QFileDialog& dialog);

}  // namespace kestro::ui
