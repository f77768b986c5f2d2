#include "platform/system/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <chrono>
#include <thread>

namespace kestro::system {

namespace {

constexpr mode_t kReadableByAll = 0644;

// Whether fd is still the file at path: the last holder may have removed it.
bool stillThere(int fd, const QByteArray& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool refused(int err) { return err == EACCES || err == EPERM || err == EROFS; }

int openLockFile(const QByteArray& path) {
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, kReadableByAll);
    if (fd < 0 && refused(errno)) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        // Unreadable, so made by no holder of today: an earlier program's,
        // left behind. It goes, and the lock starts afresh.
        struct stat st {};
        if (::stat(path.constData(), &st) == 0 && st.st_uid != ::geteuid() &&
            ::unlink(path.constData()) == 0)
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, kReadableByAll);
        else
            errno = EACCES;
    }
    if (fd < 0) return -1;
    // Others must be able to open it whatever this process's umask.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
        (st.st_mode & kReadableByAll) != kReadableByAll)
        ::fchmod(fd, kReadableByAll);
    return fd;
}

}  // namespace

LockFile::Result LockFile::tryLock(bool exclusive) {
    if (fd_ >= 0) return Result::Taken;
    error_ = 0;
    const QByteArray native = QFile::encodeName(path_);
    // The last holder takes the file alone for a moment before it removes
    // it: a few tries, not one, tell that from a real holder.
    for (int attempt = 0;; ++attempt) {
        fd_ = openLockFile(native);
        if (fd_ < 0) {
            error_ = errno;
            return Result::Failed;
        }
        if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            if (stillThere(fd_, native)) return Result::Taken;
        } else if (attempt >= 20) {
            ::close(fd_);
            fd_ = -1;
            return Result::Held;
        }
        ::close(fd_);
        fd_ = -1;
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void LockFile::release() {
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace kestro::system
