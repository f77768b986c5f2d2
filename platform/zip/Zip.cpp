/*
 * Creates or extends ZIP archives from files on disk, and supplies the error type and the name
 * test that unpacking relies on. create and add differ in their open flags and in how they treat
 * an empty list; both hand the work to write. There the sources are checked first, then registered
 * with libzip, and the archive itself is produced only when it is closed.
 */
#include "platform/zip/Zip.h"

#include <QFileInfo>

#include "platform/system/WholeFile.h"
#include "platform/zip/ZipDetail.h"

namespace kestro::zip {

using detail::errorText;
using detail::localPath;

// The text carries just the archive's file name, while archivePath_ keeps the path as it was
// given.
ZipError::ZipError(const QString& operation, const QString& archivePath, const QString& detail,
                   Cause cause)
    : std::runtime_error(
          (operation + " '" + QFileInfo(archivePath).fileName() + "': " + detail).toStdString()),
      operation_(operation),
      archivePath_(archivePath),
      detail_(detail),
      cause_(cause) {}

QString ZipError::message() const { return QString::fromStdString(what()); }

Source Source::of(const QString& path) { return {path, QFileInfo(path).fileName()}; }

// Dots are refused only as the whole name, so "..x" and ".profile" pass, while "a/b" does not.
bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..") return false;
    for (QChar c : name) {
        if (c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

namespace {

void write(const QString& operation, const QString& archivePath, const QList<Source>& sources,
           int openFlags) {
    for (const Source& source : sources) {
        if (source.name.isEmpty())
            throw ZipError(operation, archivePath, "an entry without a name");
        QFileInfo info(source.path);
        if (!info.isFile() || !info.isReadable())
            throw ZipError(operation, archivePath, "cannot read '" + source.path + "'");
    }

    int code = 0;
    zip_t* archive = zip_open(localPath(archivePath).constData(), openFlags, &code);
    if (!archive) throw ZipError(operation, archivePath, errorText(code));

    // Does not return. Callers copy the text of zip_strerror into detail beforehand, because the
    // discard frees the archive that owns it.
    auto fail = [&](const QString& detail, bool diskFull = false) {
        zip_discard(archive);
        throw ZipError(operation, archivePath, detail,
                       diskFull ? ZipError::Cause::DiskFull : ZipError::Cause::Other);
    };
    for (const Source& source : sources) {
        // This only registers the file, whole from offset 0; libzip reads its contents in
        // zip_close, so the file must stay in place until then.
        zip_source_t* data =
            zip_source_file_create(localPath(source.path).constData(), 0, 0, nullptr);
        if (!data) fail("cannot read '" + source.path + "'");
        zip_int64_t index = zip_file_add(archive, source.name.toUtf8().constData(), data,
                                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it must be
            // freed here.
            zip_source_free(data);
            fail(QString::fromUtf8(zip_strerror(archive)));
        }
        if (zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 0) < 0)
            fail(QString::fromUtf8(zip_strerror(archive)));
    }
    // libzip writes a temporary file beside the archive and renames it over.
    if (zip_close(archive) < 0)
        fail(QString::fromUtf8(zip_strerror(archive)),
             kestro::system::isDiskFullError(zip_error_code_system(zip_get_error(archive))));
}

}  // namespace

void create(const QString& archivePath, const QList<Source>& sources) {
    // An archive without entries would not be written at all.
    if (sources.isEmpty()) throw ZipError("create", archivePath, "no files to put in the archive");
    write("create", archivePath, sources, ZIP_CREATE | ZIP_TRUNCATE);
}

void add(const QString& archivePath, const QList<Source>& sources) {
    // Adding nothing is no error, and a missing archive is not created by it.
    if (sources.isEmpty()) return;
    write("add to", archivePath, sources, ZIP_CREATE | ZIP_CHECKCONS);
}

}  // namespace kestro::zip
