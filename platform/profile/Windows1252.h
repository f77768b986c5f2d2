#pragma once
// Windows-1252, the ANSI code page of the program's text files (the ini, the
// logs). Qt offers no such codec without ICU, and the table is small.

#include <QByteArray>
#include <QString>

namespace kestro::text {

// Every byte decodes; the five bytes 1252 leaves unassigned map to the C1
// controls of the same value, as Windows does, so a round trip keeps them.
QString fromWindows1252(const QByteArray& bytes);
// The same into out, which has room for size characters: sixteen bytes at a
// time where none of them is of 0x80..0x9F.
void fromWindows1252(const char* bytes, qsizetype size, char16_t* out);
// A character with no 1252 form becomes '?'.
QByteArray toWindows1252(const QString& text);

}  // namespace kestro::text
