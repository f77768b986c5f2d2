#pragma once
// A ZIP archive of one file, deflated in blocks on a thread for each processor
// the process may use (up to eight): a large submission file compresses in a
// fraction of the time one deflate takes, and the same bytes come out however
// many there are.

#include <QString>

namespace quillet3::detail {

// Makes the archive (an existing file there is replaced) holding the file at
// ruta under nombre. Raises kestro::zip::ZipError when the file cannot be
// read or the archive cannot be written; nothing half written is left.
void Zip_Rapido(const QString& archivo, const QString& ruta, const QString& nombre);

}  // namespace quillet3::detail
