#pragma once
// How Qt's own file dialog reads in the program: its files' dates in the
// application's default locale (QLocale::setDefault), as its other texts
// follow the program, whatever the machine's; its columns whole.

class QFileDialog;

namespace kestro::ui {

// For a dialog that does not use the desktop's own: its date column in the
// default locale's short form.
void datesInDefaultLocale(QFileDialog& dialog);

// For a dialog that does not use the desktop's own: once a folder's files
// are read, its size, type and date columns take what their headings and
// entries need, and the dialog widens for them, as far as its screen allows.
void columnsWhole(QFileDialog& dialog);

}  // namespace kestro::ui
