/*
 * Lists a ZIP archive and unpacks its plain files into a folder. Both entry points open the
 * archive read-only through openForReading and classify entries with kindOf. Unpacking runs in
 * three passes whose order matters: a plan is made from the declared sizes and checked against the
 * limits, each planned entry is extracted to a temporary file in the target folder, and only then
 * are the temporaries renamed to their final names. An exception in the first two passes leaves
 * the existing files alone, and the temporaries delete themselves.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/system/DiskSync.h"
#include "platform/system/WholeFile.h"
#include "platform/zip/Zip.h"
#include "platform/zip/ZipDetail.h"

namespace kestro::zip {

using detail::errorText;
using detail::localPath;

namespace {

constexpr zip_uint8_t OpsysOsX = 19;  // stores Unix modes, as Unix does
constexpr zip_uint32_t DosDirectory = 0x10;
constexpr zip_uint32_t DosReparsePoint = 0x400;  // a Windows link

// Closes without writing, which suits an archive opened for reading; the unique_ptr runs it on
// every exit, exceptions included.
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

// ZIP_CHECKCONS makes libzip run extra consistency checks while opening, so an archive that fails
// them is refused before any entry is looked at.
Archive openForReading(const QString& operation, const QString& archivePath) {
    if (!QFileInfo(archivePath).isFile()) throw ZipError(operation, archivePath, "no such archive");
    int code = 0;
    zip_t* archive =
        zip_open(localPath(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) throw ZipError(operation, archivePath, errorText(code));
    return Archive(archive);
}

EntryKind kindOf(zip_t* archive, zip_uint64_t index, const QString& name) {
    if (name.endsWith('/')) return EntryKind::Directory;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read counts as Other, so unpack leaves it out.
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) < 0)
        return EntryKind::Other;
    if (opsys == ZIP_OPSYS_UNIX || opsys == OpsysOsX) {
        // The Unix mode sits in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, whose type bits
        // 0xA000 mean a symbolic link. A type of 0 means none was recorded; like a regular file,
        // such an entry still goes through the DOS tests below.
        const mode_t type = (attributes >> 16) & S_IFMT;
        if (type == S_IFLNK) return EntryKind::Link;
        if (type == S_IFDIR) return EntryKind::Directory;
        if (type != 0 && type != S_IFREG) return EntryKind::Other;
    }
    if (attributes & DosDirectory) return EntryKind::Directory;
    if (attributes & DosReparsePoint) return EntryKind::Link;
    return EntryKind::File;
}

// A missing name becomes an empty string, which isPlainFileName refuses, so unpack ignores such an
// entry.
QString nameOf(zip_t* archive, zip_uint64_t index) {
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

// size is what the archive declares. When written equals it, extract also checks that the entry
// really ends there.
struct Planned {
    zip_uint64_t index;
    QString name;
    int64_t size;
    int64_t written;  // less than size for the capped member
};

// Reads one entry into a fresh temporary file in the folder; nothing of the
// entry may exceed what it declared or the cap.
std::unique_ptr<QTemporaryFile> extract(zip_t* archive, const Planned& entry, const QString& folder,
                                        const QString& archivePath, const Limits& limits) {
    auto fail = [&](const QString& detail, int err = 0) -> ZipError {
        return ZipError("unpack", archivePath, "'" + entry.name + "': " + detail,
                        kestro::system::isDiskFullError(err) ? ZipError::Cause::DiskFull
                                                             : ZipError::Cause::Other);
    };
    // The temporary lies in the target folder so that the later rename stays within one file
    // system. Until auto-removal is switched off, destroying the object deletes the file.
    auto file = std::make_unique<QTemporaryFile>(folder + "/.unpack-XXXXXX");
    if (!file->open()) throw fail("cannot write in the folder: " + file->errorString());
    // Written straight to the descriptor: no buffer between the write and its errno.
    const auto put = [&](const char* bytes, int64_t size) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        while (size > 0) {
            const ssize_t n = ::write(file->handle(), bytes, size_t(size));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A write of 0 bytes sets no errno; it is reported as a full disk rather than
                // retried without end.
                const int err = n < 0 ? errno : ENOSPC;
                throw fail(QString::fromLocal8Bit(std::strerror(err)), err);
            }
            bytes += n;
            size -= n;
        }
    };

    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> data(zip_fopen_index(archive, entry.index, 0),
                                                           zip_fclose);
    if (!data) throw fail(QString::fromUtf8(zip_strerror(archive)));
    std::vector<char> buffer(64 * 1024);
    int64_t total = 0;
    while (total < entry.written) {
        // Asking for no more than the remainder stops a capped member exactly at its cap: with
        // written at 100000 the first round asks for 65536 bytes and, if it gets them, the second
        // for 34464.
        const auto want = std::min<int64_t>(int64_t(buffer.size()), entry.written - total);
        zip_int64_t got = zip_fread(data.get(), buffer.data(), zip_uint64_t(want));
        if (got < 0) throw fail(QString::fromUtf8(zip_file_strerror(data.get())));
        if (got == 0) break;
        total += got;
        if (total > limits.maxEntrySize) throw fail("more data than the archive declares");
        put(buffer.data(), got);
    }
    if (entry.written == entry.size) {
        // Reading to the end checks the entry's CRC; a capped member is not read so far.
        char extra = 0;
        const zip_int64_t got = zip_fread(data.get(), &extra, 1);
        if (got < 0) throw fail(QString::fromUtf8(zip_file_strerror(data.get())));
        if (got > 0) throw fail("more data than the archive declares");
    }
    if (total != entry.written) throw fail("less data than the archive declares");
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (const int err = kestro::system::forceToDisk(file->handle(), file->fileName()))
        throw fail(QString::fromLocal8Bit(std::strerror(err)), err);
    return file;
}

}  // namespace

// Applies neither the limits nor the plain-name test, so an entry listed as File may still be
// ignored or refused by unpack.
QList<Entry> list(const QString& archivePath) {
    Archive archive = openForReading("list", archivePath);
    QList<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), i, 0, &stat) < 0)
            throw ZipError("list", archivePath, QString::fromUtf8(zip_strerror(archive.get())));
        Entry entry;
        entry.name = nameOf(archive.get(), i);
        entry.size = static_cast<int64_t>(stat.size);
        entry.kind = kindOf(archive.get(), i, entry.name);
        entries.append(entry);
    }
    return entries;
}

UnpackResult unpack(const QString& archivePath, const QString& folder, const Limits& limits) {
    const QString operation = "unpack";
    if (!QFileInfo(folder).isDir())
        throw ZipError(operation, archivePath, "no folder '" + folder + "'");
    Archive archive = openForReading(operation, archivePath);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > limits.maxEntries)
        throw ZipError(
            operation, archivePath,
            QString("%1 entries, more than the %2 allowed").arg(count).arg(limits.maxEntries),
            ZipError::Cause::TooManyEntries);

    // Decide everything from the central directory before writing a byte.
    UnpackResult result;
    std::vector<Planned> plan;
    int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), i, 0, &stat) < 0)
            throw ZipError(operation, archivePath, QString::fromUtf8(zip_strerror(archive.get())));
        const QString name = nameOf(archive.get(), i);
        // Of several entries with the same name the first wins and the later ones are ignored. The
        // comparison respects case, so A.TXT and a.txt are both planned.
        if (kindOf(archive.get(), i, name) != EntryKind::File || !isPlainFileName(name) ||
            result.written.contains(name)) {
            result.ignored.append(name);
            continue;
        }
        const auto declared = static_cast<int64_t>(stat.size);
        const bool capped = !limits.cappedName.isEmpty() &&
                            name.compare(limits.cappedName, Qt::CaseInsensitive) == 0;
        // The limits see the capped size: with a cap of 1 MiB, a 600 MiB member counts as 1 MiB
        // and passes the default limit of 512 MiB.
        const int64_t size = capped ? std::min(declared, limits.cappedSize) : declared;
        if (size > limits.maxEntrySize)
            throw ZipError(
                operation, archivePath,
                QString("'%1' is larger than %2 bytes").arg(name).arg(limits.maxEntrySize));
        total += size;
        if (total > limits.maxTotalSize)
            throw ZipError(operation, archivePath,
                           QString("the files are larger than %1 bytes").arg(limits.maxTotalSize));
        plan.push_back({static_cast<zip_uint64_t>(i), name, declared, size});
        result.written.append(name);
    }

    // Kept in the order of plan, so files[i] belongs to plan[i]. If an extraction throws,
    // destroying the vector deletes the temporaries made so far.
    std::vector<std::unique_ptr<QTemporaryFile>> files;
    for (const Planned& entry : plan)
        files.push_back(extract(archive.get(), entry, folder, archivePath, limits));

    // rename() replaces whatever bears the name, a link included, never its target.
    for (size_t i = 0; i < plan.size(); ++i) {
        const QString target = QDir(folder).filePath(plan[i].name);
        if (::rename(localPath(files[i]->fileName()).constData(), localPath(target).constData()) !=
            0)
            throw ZipError(operation, archivePath,
                           "cannot write '" + plan[i].name +
                               "': " + QString::fromLocal8Bit(std::strerror(errno)));
        // Once renamed, the file belongs to the folder, so the object gives up deleting it.
        // Temporaries not yet renamed still go if a later rename throws.
        files[i]->setAutoRemove(false);
    }
    return result;
}

}  // namespace kestro::zip
