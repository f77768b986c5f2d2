#pragma once
// Windows-1252, the ANSI code page of the program's text files (the ini, the
// logs). Qt offers no such codec without ICU, and the table is small.

#include <QByteArray>
#include <QString>

namespace kestro::text {

// Every byte decodes; the five bytes 1252 leaves unassigned map to the C1
// controls of the same value, as Windows does, so a round trip keeps them.
QString fromWindows1252(const QByteArray& bytes);
// A character with no 1252 form becomes '?'.
QByteArray toWindows1252(const QString& text);

}  // namespace kestro::text
