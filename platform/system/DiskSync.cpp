#include "platform/system/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace kestro::system {

namespace {

std::function<void(const QString&)>& observer() {
    static std::function<void(const QString&)> o;
    return o;
}

bool sync(const QString& path, bool folder, QString* error) {
    notifySync(path);
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    int reason = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if ((folder ? ::fsync(fd) : ::fdatasync(fd)) != 0) reason = errno;
        if (::close(fd) != 0 && reason == 0) reason = errno;
    }
    // Where the file system cannot sync at all there is nothing more to force.
    if (reason == 0 || reason == EINVAL || reason == ENOTSUP) return true;
    if (error) *error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(reason));
    return false;
}

}  // namespace

bool syncFile(const QString& path, QString* error) { return sync(path, false, error); }

bool syncFolder(const QString& path, QString* error) { return sync(path, true, error); }

void notifySync(const QString& path) {
    if (observer()) observer()(path);
}

void setSyncObserver(std::function<void(const QString&)> observer_) {
    observer() = std::move(observer_);
}

}  // namespace kestro::system
