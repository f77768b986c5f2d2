#include "platform/system/WholeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/system/DiskSync.h"

namespace kestro::system {

namespace {

// What names the new file beside its target: "." + the target's name, this
// mark, and six characters of its own; the old file kept aside during a
// commit has a "~" more. Only the program makes such names.
const QString kMark = QStringLiteral(".kestro~");

// The mode a plain save gives a new file: 0666 less the process's umask.
mode_t newFileMode() {
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path names once its links are followed: a link is written
// through, in its target's folder. A path that leads nowhere is itself.
QString followLinks(const QString& path) {
    QString p = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(p);
        if (!info.isSymLink()) break;
        const QString to = info.symLinkTarget();
        if (to.isEmpty()) break;
        p = QDir::cleanPath(QDir(info.absolutePath()).absoluteFilePath(to));
    }
    return p;
}

bool writeAll(int fd, const char* data, qint64 len, qint64 at, int* err) {
    qint64 done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(len - done), off_t(at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *err = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool readWhole(int fd, QByteArray* bytes, int* err) {
    bytes->clear();
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *err = errno;
            return false;
        }
        if (n == 0) return true;
        bytes->append(block, qsizetype(n));
    }
}

// Whether the name is one of the program's new or kept-aside files.
bool isLeftover(const QString& name, bool* keptAside) {
    const int mark = name.lastIndexOf(kMark);
    if (!name.startsWith(QLatin1Char('.')) || mark <= 1) return false;
    QString rest = name.mid(mark + kMark.size());
    *keptAside = rest.endsWith(QLatin1Char('~'));
    if (*keptAside) rest.chop(1);
    if (rest.size() != 6) return false;
    for (const QChar c : rest)
        if (!(c.isLetterOrNumber() && c.unicode() < 128)) return false;
    return true;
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

WholeFile::WholeFile(const QString& path, Durability durability, Links links)
    : path_(path), durability_(durability), links_(links) {}

WholeFile::~WholeFile() { cancel(); }

bool WholeFile::fail(int err) {
    if (!errno_) errno_ = err ? err : EIO;
    return false;
}

bool WholeFile::open(OpenMode mode) {
    if (fd_ >= 0 || (mode & ReadOnly)) return false;
    errno_ = 0;
    size_ = 0;
    inPlace_ = false;
    buffer_.clear();
    old_.clear();
    file_ = links_ == Links::Follow ? followLinks(path_) : QFileInfo(path_).absoluteFilePath();
    const QByteArray file = QFile::encodeName(file_);
    struct stat st {
    }, own{};
    const bool exists = ::stat(file.constData(), &st) == 0;
    const bool link = ::lstat(file.constData(), &own) == 0 && S_ISLNK(own.st_mode);
    // A file there that this user may not write stays as it is (a link to
    // be replaced is no file of its own).
    if (exists && !link && ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0)
        return fail(errno);
    QByteArray templ = QFile::encodeName(besideTemplate(file_));
    fd_ = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd_ < 0) {
        // A folder that takes no new file, over a file this user may write:
        // the file itself is written, its old bytes kept to be put back.
        const int refused = errno;
        if (!exists || link || !S_ISREG(st.st_mode)) return fail(refused);
        fd_ = ::open(file.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        int err = 0;
        if (fd_ < 0) return fail(refused);
        if (!readWhole(fd_, &old_, &err)) {
            ::close(fd_);
            fd_ = -1;
            return fail(err);
        }
        inPlace_ = true;
        return QIODevice::open(WriteOnly | Unbuffered | (mode & Truncate));
    }
    temp_ = QFile::decodeName(templ);
    // Held while the new file lives, so a sweep of leftovers passes it by.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    ::fchmod(fd_, exists ? (st.st_mode & 07777) : newFileMode());
    return QIODevice::open(WriteOnly | Unbuffered | (mode & Truncate));
}

qint64 WholeFile::writeData(const char* data, qint64 len) {
    if (fd_ < 0 || errno_) return -1;
    const qint64 at = pos();
    if (inPlace_) {
        if (buffer_.size() < at + len) buffer_.resize(at + len, '\0');
        std::memcpy(buffer_.data() + at, data, size_t(len));
    } else {
        int err = 0;
        if (!writeAll(fd_, data, len, at, &err)) {
            fail(err);
            return -1;
        }
    }
    size_ = std::max(size_, at + len);
    return len;
}

bool WholeFile::seek(qint64 pos) {
    if (fd_ < 0 || pos < 0) return false;
    return QIODevice::seek(pos);
}

qint64 WholeFile::size() const { return size_; }

bool WholeFile::commitInPlace(bool onDisk) {
    const bool write = !errno_;
    int err = 0;
    if (write && !writeAll(fd_, buffer_.constData(), size_, 0, &err)) fail(err);
    if (write && !errno_ && ::ftruncate(fd_, off_t(size_)) != 0) fail(errno);
    if (write && !errno_ && onDisk)
        if (const int e = forceToDisk(fd_, file_)) fail(e);
    // The old bytes back, as far as the disk lets them.
    if (write && errno_ && writeAll(fd_, old_.constData(), old_.size(), 0, &err) &&
        ::ftruncate(fd_, off_t(old_.size())) == 0 && onDisk)
        forceToDisk(fd_, file_);
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    inPlace_ = false;
    buffer_.clear();
    old_.clear();
    QIODevice::close();
    return !errno_;
}

bool WholeFile::commit() {
    if (fd_ < 0) return false;
    const bool onDisk = durability_ == Durability::OnDisk;
    if (inPlace_) return commitInPlace(onDisk);
    if (!errno_ && onDisk)
        if (const int err = forceToDisk(fd_, file_)) fail(err);
    // A second descriptor keeps the new file held until it has its name.
    const int held = ::dup(fd_);
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    QIODevice::close();
    const QByteArray temp = QFile::encodeName(temp_), target = QFile::encodeName(file_);
    temp_.clear();
    // The old file under a second name until its folder is on the disk, so a
    // folder that cannot be synced gets it back.
    struct stat st {};
    const bool existed = ::lstat(target.constData(), &st) == 0;
    const QByteArray old = temp + '~';
    const bool kept =
        !errno_ && onDisk && existed && ::link(target.constData(), old.constData()) == 0;
    if (!errno_ && ::rename(temp.constData(), target.constData()) != 0) fail(errno);
    if (held >= 0) ::close(held);
    if (errno_) {
        ::unlink(temp.constData());
        if (kept) ::unlink(old.constData());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    int err = 0;
    if (onDisk && !syncFolder(QFileInfo(file_).absolutePath(), nullptr, &err)) {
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
    buffer_.clear();
    old_.clear();
    inPlace_ = false;
    if (isOpen()) QIODevice::close();
}

QString besideTemplate(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + "/." + info.fileName() + kMark + "XXXXXX";
}

void removeLeftovers(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        bool keptAside = false;
        if (!isLeftover(name, &keptAside)) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (keptAside) {
            ::unlink(path.constData());
            continue;
        }
        // A new file still held is a write going on now.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.constData());
        ::close(fd);
    }
}

void WholeFile::close() { cancel(); }

bool WholeFile::diskFull() const { return isDiskFullError(errno_); }

bool writeWholeFile(const QString& path, const QByteArray& bytes, int* err, Durability durability,
                    Links links) {
    WholeFile file(path, durability, links);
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
