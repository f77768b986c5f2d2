/*
 * Turns a libzip error code into text, and a Qt path into the encoded bytes that libzip and the
 * system calls take.
 */
#pragma once
// Shared inside the ZIP layer only.

#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kestro::zip::detail {

inline QString errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

inline QByteArray localPath(const QString& path) { return QFile::encodeName(path); }

}  // namespace kestro::zip::detail
