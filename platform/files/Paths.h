#pragma once
// Paths as the program writes them (with "\") turned into Linux paths (with
// "/"), and file look-up that forgives case as Windows does.

#include <QString>
#include <QStringList>

namespace kestro::files {

// Every "\" becomes "/".
QString toSlashes(const QString& path);
// folder + "/" + name, accepting either separator in both and leaving one "/"
// between them; an empty folder gives name.
QString joinPath(const QString& folder, const QString& name);
// The part after the last "\" or "/": the whole path when it holds none, ""
// when it ends with one.
QString fileName(const QString& path);
// The levels of a path split at "\" and "/", empty levels dropped.
QStringList pathLevels(const QString& path);

// The full path of the entry of folder whose name equals name without regard
// to case, with its real name: the exact spelling when it exists, else the
// first match in name order; "" when there is none.
QString findInFolder(const QString& folder, const QString& name);
// path with each existing level spelled as on disk (looked up as above);
// levels from the first missing one on are kept as given. Separators become "/".
QString resolveCase(const QString& path);

}  // namespace kestro::files
