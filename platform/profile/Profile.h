#pragma once
// Private profile strings (ini files) as the program expects them of Windows.
//
// - Section and key names are matched without regard to case, after trimming.
// - A value is trimmed; a value enclosed in a pair of double or single quotes
//   loses them; at most kMaxValueLength characters come back.
// - A missing file, section or key gives the default.
// - Lines starting with ';' are comments; lines before the first section
//   belong to no section.
// - Writing replaces the value of the key's first line (keeping the key's
//   spelling in the file), adds the key at the end of the section, or adds the
//   section at the end of the file, creating the file when missing. Every other
//   line stays byte for byte as it was, line endings included.
// - The file is replaced atomically (written beside it, then renamed), so a
//   crash leaves either the old or the new file. A file the user may not
//   write is left as it is (the write fails); a link is written through to
//   the file it leads to; where the folder takes no new file, a file the
//   user may write is written in place, its old bytes back if that fails.
// - Encoding: Windows-1252, the program's own. A file that is valid UTF-8
//   (with or without a byte-order mark) and holds non-ASCII text is read as
//   UTF-8 and written back as UTF-8, so a file edited on Linux is not garbled.
//   New files are Windows-1252 with CRLF line endings.

#include <QString>
#include <QStringList>

namespace kestro::profile {

inline constexpr int kMaxValueLength = 254;

QString readString(const QString& section, const QString& key, const QString& defaultValue,
                   const QString& file);
// The values of several keys of one section, in their order, from one
// reading of the file: each as readString would give it.
QStringList readStrings(const QString& section, const QStringList& keys,
                        const QString& defaultValue, const QString& file);

// False when the file cannot be read or written, or when a name or the value
// would break the file's structure (a line break, an empty name, "=" in a
// key or a key starting with "[" or ";", "]" in a section name).
bool writeString(const QString& section, const QString& key, const QString& value,
                 const QString& file);

}  // namespace kestro::profile
