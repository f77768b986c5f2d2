#include "platform/provider/OpenFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/files/Scratch.h"
#include "platform/provider/Envelope.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/system/WholeFile.h"

namespace kestro::data {

namespace {
QString lockPathFor(const QString& databasePath) {
    QFileInfo info(databasePath);
    return info.absolutePath() + "/" + info.completeBaseName() + ".ldb";
}

[[noreturn]] void inUse(const QString& databasePath) {
    throw ProviderError(errors::Generic, errortexts::fileInUse(databasePath), false,
                        native::FileInUse);
}

QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

bool samePassword(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return x.size() == y.size() &&
           CRYPTO_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly)) hash.addData(&file);
    return hash.result();
}

void wipe(QString& text) {
    if (!text.isEmpty()) OPENSSL_cleanse(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}
}  // namespace

namespace {
// Within the process, taking and leaving lock files is one step at a time, so
// a thread never meets another's "last one out" half done.
std::mutex& lockFileMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

DatabaseLock::DatabaseLock(const QString& databasePath, bool exclusive)
    : lock_(lockPathFor(databasePath)) {
    std::lock_guard<std::mutex> guard(lockFileMutex());
    switch (lock_.tryLock(exclusive)) {
        case kestro::system::LockFile::Result::Taken:
            return;
        case kestro::system::LockFile::Result::Held:
            inUse(databasePath);
        case kestro::system::LockFile::Result::Failed:
            // Jet cannot open a file whose folder does not let it write the
            // lock file; one with no room (or no free inode) left says so.
            if (kestro::system::isDiskFullError(lock_.error()))
                throw ProviderError(errors::Generic, errortexts::diskFull());
            throw ProviderError(errors::Generic, errortexts::exclusiveOrNoPermission(databasePath));
    }
}

DatabaseLock::~DatabaseLock() {
    std::lock_guard<std::mutex> guard(lockFileMutex());
    lock_.release();
}

namespace {
const QString kCopyPrefix = QStringLiteral("db");

// Working-copy folders are made under this lock held shared and swept under
// it held alone, so the sweep never meets a folder not yet held by its maker.
class SweepLock {
  public:
    explicit SweepLock(int operation) {
        const QString root = files::scratchRoot();
        if (!files::createFolders(root)) return;
        fd_ = ::open(QFile::encodeName(root + "/copies.lck").constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, operation) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~SweepLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool held() const { return fd_ >= 0; }
    SweepLock(const SweepLock&) = delete;
    SweepLock& operator=(const SweepLock&) = delete;

  private:
    int fd_ = -1;
};

// The open folder, held shared while its copy lives.
int holdFolder(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The process-wide table of open working copies, with the copies whose last
// connection is writing them back: a new acquire of such a file waits for
// that, so it never decrypts the envelope as it was before the change.
struct CopyTable {
    std::mutex mutex;
    std::condition_variable released;
    QHash<QString, std::weak_ptr<WorkingCopy>> copies;
};

CopyTable& copyTable() {
    static CopyTable table;
    return table;
}
}  // namespace

struct WorkingCopy::Private {
    Private() {
        SweepLock sweep(LOCK_SH);
        folder = std::make_unique<files::ScratchFolder>(kCopyPrefix);
        if (folder->isValid()) held = holdFolder(folder->path());
    }
    ~Private() {
        folder.reset();
        if (held >= 0) ::close(held);
    }
    std::unique_ptr<files::ScratchFolder> folder;
    int held = -1;
    QString key;
};

std::shared_ptr<WorkingCopy> WorkingCopy::acquire(const QString& envelopePath,
                                                  const QString& password) {
    const QString key = canonical(envelopePath);
    CopyTable& table = copyTable();
    std::unique_lock<std::mutex> lock(table.mutex);
    for (;;) {
        const auto it = table.copies.constFind(key);
        if (it == table.copies.constEnd()) break;
        if (auto existing = it.value().lock()) {
            if (!samePassword(existing->password_, password))
                throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
            return existing;
        }
        table.released.wait(lock);  // its last connection is writing it back
    }
    if (password.isEmpty())
        throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
    std::shared_ptr<WorkingCopy> copy(new WorkingCopy());
    copy->folder_ = std::make_unique<Private>();
    if (!copy->folder_->folder->isValid() || copy->folder_->held < 0)
        throw ProviderError(errors::Generic, errortexts::privateFolder());
    copy->envelopePath_ = envelopePath;
    copy->workingPath_ = copy->folder_->folder->path() + "/" + QFileInfo(envelopePath).fileName();
    const auto result = envelope::decryptFile(envelopePath, copy->workingPath_, password);
    if (result.status == envelope::Status::WrongPassword)
        throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
    if (!result.ok())
        throw ProviderError(errors::Generic, errortexts::unrecognizedFormat(envelopePath));
    copy->password_ = password;
    copy->digest_ = digestOf(copy->workingPath_);
    copy->folder_->key = key;
    table.copies.insert(key, copy);
    return copy;
}

void WorkingCopy::flush() {
    const QByteArray now = digestOf(workingPath_);
    if (now == digest_) return;
    const auto result = envelope::encryptFile(workingPath_, envelopePath_, password_);
    if (!result.ok())
        throw ProviderError(errors::Generic, errortexts::fileNotWritten(envelopePath_));
    digest_ = now;
}

WorkingCopy::~WorkingCopy() {
    // A failed write-back keeps the envelope as it was: the change is lost, the file is not.
    try {
        flush();
    } catch (const ProviderError&) {
    }
    wipe(password_);
    if (!folder_ || folder_->key.isEmpty()) return;
    CopyTable& table = copyTable();
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.copies.find(folder_->key);
        if (it != table.copies.end() && it->expired()) table.copies.erase(it);
    }
    table.released.notify_all();
}

void sweepAbandonedCopies() {
    SweepLock sweep(LOCK_EX);
    if (!sweep.held()) return;
    const QString root = files::scratchRoot();
    DIR* dir = ::opendir(QFile::encodeName(root).constData());
    if (!dir) return;
    QStringList abandoned;
    while (dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.startsWith(kCopyPrefix + '-')) continue;
        const QString path = root + '/' + name;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A folder that a running program holds keeps its copy.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) abandoned << path;
        ::close(fd);
    }
    ::closedir(dir);
    for (const QString& path : abandoned) files::removeTree(path);
}

}  // namespace kestro::data
