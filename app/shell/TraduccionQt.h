#pragma once
// Qt's own texts (context menus, print and file dialogs) in the program's
// language.

#include <QString>

// Installs Qt's catalogue for the language letter ("C" Spanish, "E" Basque),
// replacing the one installed before, with the program's own texts for the
// few the catalogue lacks, and makes that language Qt's default locale (its
// widgets' dates). Qt ships no Basque catalogue on every system: Spanish
// stands in for it. Returns the catalogue's language ("es", "eu"), empty
// when none could be loaded (Qt's English stays).
QString Instala_Traduccion_Qt(const QString& psIdioma);
