#include "platform/system/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/system/DiskSync.h"

namespace kestro::system {

namespace {

// The mode a plain save gives a new file: 0666 less the process's umask.
mode_t newFileMode() {
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool isDiskFullError(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

bool isDiskFull(const QFileDevice& file) {
    if (file.error() == QFileDevice::ResourceError) return true;  // Qt's name for ENOSPC
    if (file.error() == QFileDevice::NoError) return false;
    const QString text = file.errorString();
    for (int err : {ENOSPC, EDQUOT, EFBIG})
        if (text == QString::fromLocal8Bit(std::strerror(err))) return true;
    return false;
}

WholeFile::WholeFile(const QString& path, Durability durability)
    : path_(path), durability_(durability) {}

WholeFile::~WholeFile() { cancel(); }

bool WholeFile::fail(int err) {
    if (!errno_) errno_ = err ? err : EIO;
    return false;
}

bool WholeFile::open(OpenMode mode) {
    if (fd_ >= 0 || (mode & ReadOnly)) return false;
    errno_ = 0;
    size_ = 0;
    const QFileInfo info(path_);
    QByteArray templ = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    fd_ = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd_ < 0) return fail(errno);
    temp_ = QFile::decodeName(templ);
    struct stat st {};
    const mode_t keep = ::stat(QFile::encodeName(path_).constData(), &st) == 0
                            ? (st.st_mode & 07777)
                            : newFileMode();
    ::fchmod(fd_, keep);
    return QIODevice::open(WriteOnly | Unbuffered | (mode & Truncate));
}

qint64 WholeFile::writeData(const char* data, qint64 len) {
    if (fd_ < 0 || errno_) return -1;
    qint64 done = 0;
    const qint64 at = pos();
    while (done < len) {
        const ssize_t n = ::pwrite(fd_, data + done, size_t(len - done), off_t(at + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
            return -1;
        }
        if (n == 0) {
            fail(ENOSPC);
            return -1;
        }
        done += n;
    }
    size_ = std::max(size_, at + done);
    return done;
}

bool WholeFile::seek(qint64 pos) {
    if (fd_ < 0 || pos < 0) return false;
    return QIODevice::seek(pos);
}

qint64 WholeFile::size() const { return size_; }

bool WholeFile::commit() {
    if (fd_ < 0) return false;
    const bool onDisk = durability_ == Durability::OnDisk;
    if (!errno_ && onDisk)
        if (const int err = forceToDisk(fd_, path_)) fail(err);
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    QIODevice::close();
    const QByteArray temp = QFile::encodeName(temp_), target = QFile::encodeName(path_);
    temp_.clear();
    // The old file under a second name until its folder is on the disk, so a
    // folder that cannot be synced gets it back.
    struct stat st {};
    const bool existed = ::lstat(target.constData(), &st) == 0;
    const QByteArray old = temp + '~';
    const bool kept =
        !errno_ && onDisk && existed && ::link(target.constData(), old.constData()) == 0;
    if (!errno_ && ::rename(temp.constData(), target.constData()) != 0) fail(errno);
    if (errno_) {
        ::unlink(temp.constData());
        if (kept) ::unlink(old.constData());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    int err = 0;
    if (onDisk && !syncFolder(QFileInfo(path_).absolutePath(), nullptr, &err)) {
        fail(err);
        if (kept)
            ::rename(old.constData(), target.constData());
        else if (!existed)
            ::unlink(target.constData());
        return false;
    }
    if (kept) ::unlink(old.constData());
    return true;
}

void WholeFile::cancel() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(QFile::encodeName(temp_).constData());
        temp_.clear();
    }
    if (isOpen()) QIODevice::close();
}

void WholeFile::close() { cancel(); }

bool WholeFile::diskFull() const { return isDiskFullError(errno_); }

bool writeWholeFile(const QString& path, const QByteArray& bytes, int* err, Durability durability) {
    WholeFile file(path, durability);
    const bool ok = file.open() && file.write(bytes) == bytes.size() && file.commit();
    if (!ok) file.cancel();
    if (err) *err = ok ? 0 : file.errorNumber();
    return ok;
}

bool copyWholeFile(const QString& from, const QString& to, int* err, Durability durability) {
    const auto done = [err](bool ok, int e) {
        if (err) *err = ok ? 0 : e;
        return ok;
    };
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return done(false, errno);
    WholeFile out(to, durability);
    if (!out.open()) {
        ::close(in);
        return done(false, out.errorNumber());
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    int readError = 0;
    for (;;) {
        const ssize_t n = ::read(in, block.data(), size_t(block.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = errno;
        if (n <= 0) break;
        if (out.write(block.constData(), n) != n) break;
    }
    ::close(in);
    if (readError) {
        out.cancel();
        return done(false, readError);
    }
    const bool ok = out.commit();
    return done(ok, out.errorNumber());
}

}  // namespace kestro::system
