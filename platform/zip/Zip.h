#pragma once
// ZIP archives: making one from files, listing it, and unpacking it into a
// folder so that only plain files land there, whatever the archive claims.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>

namespace kestro::zip {

// A failed archive operation; the text names the operation and the archive's
// file name, e.g. "unpack 'PAQUETE.J05': Not a zip archive".
class ZipError : public std::runtime_error {
  public:
    enum class Cause {
        Other,
        DiskFull,       // a file could not be written for want of room
        TooManyEntries  // more entries than Limits::maxEntries
    };
    ZipError(const QString& operation, const QString& archivePath, const QString& detail,
             Cause cause = Cause::Other);
    const QString& operation() const { return operation_; }
    Cause cause() const { return cause_; }
    const QString& archivePath() const { return archivePath_; }
    const QString& detail() const { return detail_; }
    QString message() const;

  private:
    QString operation_;
    QString archivePath_;
    QString detail_;
    Cause cause_ = Cause::Other;
};

// A file to put into an archive: where it lies and the name it gets inside.
struct Source {
    QString path;
    QString name;
    // The file under its own file name.
    static Source of(const QString& path);
};

enum class EntryKind { File, Directory, Link, Other };

struct Entry {
    QString name;      // as stored in the archive
    int64_t size = 0;  // uncompressed
    EntryKind kind = EntryKind::File;
};

constexpr int64_t MiB = 1024 * 1024;

// Caps of an unpack; an archive beyond any of them is refused before anything
// is written.
struct Limits {
    int maxEntries = 4096;             // counts every entry, ignored ones too
    int64_t maxEntrySize = 512 * MiB;  // uncompressed bytes of one entry
    int64_t maxTotalSize = 512 * MiB;  // uncompressed bytes of the entries written
    // A member (its name without regard to case) of which only the first
    // cappedSize bytes are written, however large it is.
    QString cappedName{};
    int64_t cappedSize = 0;
};

struct UnpackResult {
    QStringList written;  // names of the files now in the folder, in archive order
    QStringList ignored;  // names of the entries left out (not plain files)
};

// Makes a new archive (an existing file there is replaced) holding each source
// under its name, deflated.
void create(const QString& archivePath, const QList<Source>& sources);

// Adds the sources to an archive, replacing an entry of the same name; the
// archive is made when it does not exist.
void add(const QString& archivePath, const QList<Source>& sources);

// Every entry of the archive, in archive order.
QList<Entry> list(const QString& archivePath);

// Whether an entry name is a plain file name: no folder part, no "." or "..",
// no separator of either kind and no control character.
bool isPlainFileName(const QString& name);

// Unpacks the regular files with plain names into an existing folder, under
// their names with their letter case kept, replacing files of the same name.
// Everything else is ignored. Files are written to a temporary name and
// renamed only once every one of them has been read and checked, so a damaged
// archive or a broken cap leaves the folder as it was. The files get mode 0600.
UnpackResult unpack(const QString& archivePath, const QString& folder, const Limits& limits = {});

}  // namespace kestro::zip
