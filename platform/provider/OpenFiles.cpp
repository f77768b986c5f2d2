#include "platform/provider/OpenFiles.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "platform/provider/Envelope.h"
#include "platform/provider/ProviderError.h"
#include "platform/files/Scratch.h"

namespace kestro::data {

namespace {
QString lockPathFor(const QString& databasePath) {
    QFileInfo info(databasePath);
    return info.absolutePath() + "/" + info.completeBaseName() + ".ldb";
}

[[noreturn]] void inUse(const QString& databasePath) {
    throw ProviderError(errors::Generic,
                        "Could not use '" + databasePath + "'; file already in use.");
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

DatabaseLock::DatabaseLock(const QString& databasePath, bool exclusive)
    : lockPath_(lockPathFor(databasePath)) {
    fd_ = ::open(lockPath_.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // Jet cannot open a file whose folder does not let it write the lock file.
        throw ProviderError(errors::Generic, "Cannot open the file '" + databasePath +
                                                 "'. It is already opened exclusively by "
                                                 "another user, or you need permission to view "
                                                 "its data.");
    }
    if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        inUse(databasePath);
    }
}

DatabaseLock::~DatabaseLock() {
    if (fd_ < 0) return;
    // The last one out removes the lock file, as Jet does.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(lockPath_.toLocal8Bit().constData());
    ::close(fd_);
}

struct WorkingCopy::Private {
    files::ScratchFolder folder{QStringLiteral("db")};
};

namespace {
QHash<QString, std::weak_ptr<WorkingCopy>>& openCopies() {
    static QHash<QString, std::weak_ptr<WorkingCopy>> copies;
    return copies;
}
}  // namespace

std::shared_ptr<WorkingCopy> WorkingCopy::acquire(const QString& envelopePath,
                                                  const QString& password) {
    const QString key = canonical(envelopePath);
    auto& copies = openCopies();
    if (auto existing = copies.value(key).lock()) {
        if (!samePassword(existing->password_, password))
            throw ProviderError(errors::NotValidPassword, "Not a valid password.");
        return existing;
    }
    if (password.isEmpty()) throw ProviderError(errors::NotValidPassword, "Not a valid password.");
    std::shared_ptr<WorkingCopy> copy(new WorkingCopy());
    copy->folder_ = std::make_unique<Private>();
    if (!copy->folder_->folder.isValid())
        throw ProviderError(errors::Generic, "Could not make a private work folder: " +
                                                 copy->folder_->folder.error());
    copy->envelopePath_ = envelopePath;
    copy->workingPath_ = copy->folder_->folder.path() + "/" + QFileInfo(envelopePath).fileName();
    const auto result = envelope::decryptFile(envelopePath, copy->workingPath_, password);
    if (result.status == envelope::Status::WrongPassword)
        throw ProviderError(errors::NotValidPassword, "Not a valid password.");
    if (!result.ok())
        throw ProviderError(errors::Generic,
                            "Unrecognized database format '" + envelopePath + "'.");
    copy->password_ = password;
    copy->digest_ = digestOf(copy->workingPath_);
    copies.insert(key, copy);
    return copy;
}

void WorkingCopy::flush() {
    const QByteArray now = digestOf(workingPath_);
    if (now == digest_) return;
    const auto result = envelope::encryptFile(workingPath_, envelopePath_, password_);
    if (!result.ok()) throw ProviderError(errors::Generic, result.message);
    digest_ = now;
}

WorkingCopy::~WorkingCopy() {
    // A failed write-back keeps the envelope as it was: the change is lost, the file is not.
    try {
        flush();
    } catch (const ProviderError&) {
    }
    wipe(password_);
    auto& copies = openCopies();
    for (auto it = copies.begin(); it != copies.end();) {
        if (it->expired())
            it = copies.erase(it);
        else
            ++it;
    }
}

}  // namespace kestro::data
