/*
 * Opens a path read-only to get a descriptor, forces it to disk through forceToDisk and turns the
 * outcome into a bool, a message and an errno. File and folder syncs differ only in the open flag,
 * and both pass through the replaceable call held in seam().
 */
#include "platform/system/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace kestro::system {

namespace {

SyncCall& seam() {
    // Built on first use, so static initialisation order does not matter.
    static SyncCall call;
    return call;
}

bool sync(const QString& path, bool folder, QString* error, int* errorNumber) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    // Saved at once, because later calls may overwrite errno.
    int reason = fd < 0 ? errno : 0;
    if (fd >= 0) {
        reason = forceToDisk(fd, path);
        // A close failure counts only when the sync succeeded, so the first reason is the one
        // reported.
        if (::close(fd) != 0 && reason == 0) reason = errno;
    }
    // Where the file system cannot sync at all there is nothing more to force.
    if (reason == 0 || reason == EINVAL || reason == ENOTSUP) return true;
    if (errorNumber) *errorNumber = reason;
    if (error) *error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(reason));
    return false;
}

}  // namespace

bool syncFile(const QString& path, QString* error, int* errorNumber) {
    return sync(path, false, error, errorNumber);
}

bool syncFolder(const QString& path, QString* error, int* errorNumber) {
    return sync(path, true, error, errorNumber);
}

int systemSync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int forceToDisk(int fd, const QString& path) { return seam() ? seam()(fd, path) : systemSync(fd); }

void setSyncCall(SyncCall call) { seam() = std::move(call); }

void setSyncObserver(std::function<void(const QString&)> observer) {
    // Wrapping an empty observer would make a non-empty seam that throws when called.
    if (!observer) return setSyncCall({});
    setSyncCall([observer = std::move(observer)](int fd, const QString& path) {
        observer(path);
        return systemSync(fd);
    });
}

}  // namespace kestro::system
