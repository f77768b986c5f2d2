/*
 * Keeps a database file inside a password-protected envelope: a 76-byte header followed by the
 * data under AES-256-GCM. deriveKeys turns the password with the header's salt and count into a
 * cipher key and a password check. Opener verifies a header and decrypts, Sealer makes a fresh
 * header and encrypts, and transform streams a file through one or both into a temporary file that
 * then replaces the target. Both classes need begin, then update for the chunks in file order,
 * then finish. The last derivation is shared by the whole process until forgetDerivedKey wipes it.
 */
#include "platform/provider/Envelope.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/system/DiskSync.h"
#include "platform/system/WholeFile.h"

namespace kestro::data::envelope {

namespace {

constexpr char Magic[8] = {'K', 'E', 'S', 'T', 'R', 'O', 'E', 'V'};
constexpr int SaltSize = 16;
constexpr int NonceSize = 12;
constexpr int CheckSize = 16;
constexpr int TagSize = 16;
constexpr int KeySize = 32;
// Header layout by byte: magic 0 to 7, version 8 and 9, two zero bytes, iteration count 12 to 15,
// salt 16 to 31, nonce 32 to 43, password check 44 to 59, tag 60 to 75. The tag must stay last
// because startCipher authenticates everything before TagAt. Moving an offset makes existing
// envelopes unreadable.
constexpr int SaltAt = 16, NonceAt = 32, CheckAt = 44, TagAt = 60;
static_assert(TagAt + TagSize == HeaderSize);
// A header asking for far more than we write is treated as damaged rather
// than leaving the program deriving for a minute.
constexpr uint32_t MinIterations = 100000;
constexpr uint32_t MaxIterations = 10 * Pbkdf2Iterations;
constexpr qint64 ChunkSize = 64 * 1024;
const char SqliteMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes

using Header = std::array<unsigned char, HeaderSize>;

// Lowest byte first, whatever the machine's own order: 100000 in four bytes becomes A0 86 01 00.
// At most four bytes make sense for a 32-bit value.
void putLE(unsigned char* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t getLE(const unsigned char* at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

Result failure(Status status, const QString& operation, const QString& path,
               const QString& detail) {
    // Only the file's name goes into the message, not its directory.
    return {status, operation + " '" + QFileInfo(path).fileName() + "': " + detail};
}

// Bytes that held a secret; wiped when they go.
template <size_t N>
struct Secret {
    std::array<unsigned char, N> bytes{};
    // OPENSSL_cleanse is not optimised away, as a plain memset before the end of an object's life
    // may be.
    ~Secret() { OPENSSL_cleanse(bytes.data(), N); }
    unsigned char* data() { return bytes.data(); }
};

// A chunk buffer wiped like Secret. It must not be resized: growing the vector would free the old
// storage without wiping it.
struct Buffer {
    std::vector<unsigned char> bytes;
    explicit Buffer(size_t size) : bytes(size) {}
    ~Buffer() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    unsigned char* data() { return bytes.data(); }
};

struct Keys {
    Secret<KeySize> key;
    Secret<CheckSize> check;
};

// Shared by every thread of the process; read and written under its mutex.
struct LastDerivation {
    std::mutex mutex;
    bool valid = false;
    Secret<32> fingerprint;
    Secret<KeySize> master;
};

LastDerivation& lastDerivation() {
    // There is one entry for the process, so work that alternates between two files derives the
    // key each time.
    static LastDerivation last;
    return last;
}

// PBKDF2 gives one master secret; the cipher key and the password check are
// taken from it apart, so the stored check says nothing about the key.
bool deriveKeys(const QString& password, const unsigned char* salt, uint32_t iterations,
                Keys& keys) {
    QByteArray utf8 = password.toUtf8();
    // The same file is opened several times in a row (the load's password check,
    // its password change, every connection): the last derivation is kept in
    // memory, found again by a digest of salt, count and password.
    auto& last = lastDerivation();
    Secret<32> fingerprint;
    bool cacheable = false;
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        unsigned int length = 0;
        // Salt and count have fixed lengths and come before the password, so two different inputs
        // cannot run together into the same bytes.
        const bool hashed = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                            EVP_DigestUpdate(context, salt, SaltSize) == 1 &&
                            EVP_DigestUpdate(context, &iterations, sizeof iterations) == 1 &&
                            EVP_DigestUpdate(context, utf8.constData(), size_t(utf8.size())) == 1 &&
                            EVP_DigestFinal_ex(context, fingerprint.data(), &length) == 1;
        EVP_MD_CTX_free(context);
        // Without a digest the derivation still goes ahead; its result is just not kept.
        cacheable = hashed;
    }
    Secret<KeySize> master;
    bool found = false;
    if (cacheable) {
        // The lock covers only the copying, not the slow PBKDF2 below. Two threads may therefore
        // derive at the same time, and the later one replaces the entry.
        std::lock_guard<std::mutex> lock(last.mutex);
        if (last.valid && CRYPTO_memcmp(last.fingerprint.data(), fingerprint.data(), 32) == 0) {
            std::memcpy(master.data(), last.master.data(), KeySize);
            found = true;
        }
    }
    if (!found) {
        const bool derived = PKCS5_PBKDF2_HMAC(utf8.constData(), utf8.size(), salt, SaltSize,
                                               static_cast<int>(iterations), EVP_sha256(), KeySize,
                                               master.data()) == 1;
        if (!derived) {
            OPENSSL_cleanse(utf8.data(), utf8.size());
            return false;
        }
        // After a password change this entry belongs to the new envelope, because transform starts
        // the Opener before the Sealer. Opening the file again with the new password then finds
        // its key here.
        if (cacheable) {
            std::lock_guard<std::mutex> lock(last.mutex);
            last.valid = true;
            std::memcpy(last.fingerprint.data(), fingerprint.data(), 32);
            std::memcpy(last.master.data(), master.data(), KeySize);
        }
    }
    OPENSSL_cleanse(utf8.data(), utf8.size());
    // HMAC-SHA256 yields 32 bytes, so size may be at most that: the key takes all of them, the
    // check the first 16.
    auto label = [&](const char* text, unsigned char* out, int size) {
        Secret<EVP_MAX_MD_SIZE> mac;
        unsigned int length = 0;
        if (!HMAC(EVP_sha256(), master.data(), KeySize,
                  reinterpret_cast<const unsigned char*>(text), std::strlen(text), mac.data(),
                  &length))
            return false;
        std::memcpy(out, mac.data(), size);
        return true;
    };
    return label("KESTRO envelope key", keys.key.data(), KeySize) &&
           label("KESTRO envelope check", keys.check.data(), CheckSize);
}

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// The update with a null output feeds the 60 header bytes before the tag as associated data. They
// are not encrypted, but the tag covers them, so a changed header shows when finish runs. For
// encryption the header must therefore be complete up to the tag before this call.
Cipher startCipher(bool encrypt, const Keys& keys, const Header& header) {
    Cipher cipher(EVP_CIPHER_CTX_new());
    int unused = 0;
    if (!cipher ||
        EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, keys.key.bytes.data(),
                          header.data() + NonceAt, encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(cipher.get(), nullptr, &unused, header.data(), TagAt) != 1)
        return nullptr;
    return cipher;
}

// The outgoing side of a transformation: an envelope under a new password, or
// the plain file.
class Sealer {
  public:
    bool begin(const QString& password, Header& header) {
        std::memcpy(header.data(), Magic, sizeof Magic);
        putLE(header.data() + 8, Version, 2);
        putLE(header.data() + 12, Pbkdf2Iterations, 4);
        // Salt and nonce are new for each envelope, even under an unchanged password, because GCM
        // must not use a nonce twice with the same key.
        if (RAND_bytes(header.data() + SaltAt, SaltSize) != 1 ||
            RAND_bytes(header.data() + NonceAt, NonceSize) != 1)
            return false;
        if (!deriveKeys(password, header.data() + SaltAt, Pbkdf2Iterations, keys_)) return false;
        // Must be in the header before startCipher, which authenticates it.
        std::memcpy(header.data() + CheckAt, keys_.check.data(), CheckSize);
        cipher_ = startCipher(true, keys_, header);
        return cipher_ != nullptr;
    }
    bool update(const unsigned char* in, int size, unsigned char* out, int* outSize) {
        return EVP_EncryptUpdate(cipher_.get(), out, outSize, in, size) == 1;
    }
    bool finish(unsigned char* tag) {
        // GCM has no last block to pad, so nothing is written to none. The tag can be read only
        // after the final call.
        int unused = 0;
        unsigned char none[16];
        return EVP_EncryptFinal_ex(cipher_.get(), none, &unused) == 1 &&
               EVP_CIPHER_CTX_ctrl(cipher_.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag) == 1;
    }

  private:
    Keys keys_;
    Cipher cipher_;
};

// The incoming side when the source is an envelope.
class Opener {
  public:
    // Reads and checks the header; afterwards the file stands at the data.
    Status begin(QFile& in, const QString& password, QString* detail) {
        Header header{};
        const qint64 got = in.read(reinterpret_cast<char*>(header.data()), HeaderSize);
        // The magic is tested before the length, so a short foreign file is not an envelope, while
        // 40 bytes that begin with the magic are a damaged one.
        if (got < static_cast<qint64>(sizeof Magic) ||
            std::memcmp(header.data(), Magic, sizeof Magic)) {
            *detail = "not an encrypted database";
            return Status::NotEnvelope;
        }
        if (got < HeaderSize) {
            *detail = "the file is damaged (cut short)";
            return Status::Damaged;
        }
        const uint32_t version = getLE(header.data() + 8, 2);
        const uint32_t iterations = getLE(header.data() + 12, 4);
        if (version != Version || getLE(header.data() + 10, 2) != 0) {
            *detail = QString("unknown envelope version %1").arg(version);
            return Status::Damaged;
        }
        // Checked before the derivation, whose running time grows with this count.
        if (iterations < MinIterations || iterations > MaxIterations) {
            *detail = "the file is damaged (header)";
            return Status::Damaged;
        }
        if (!deriveKeys(password, header.data() + SaltAt, iterations, keys_)) {
            *detail = "the key could not be derived";
            return Status::Error;
        }
        // Tells a wrong password from a damaged file before any data is decrypted; the tag alone
        // could not tell them apart.
        if (CRYPTO_memcmp(keys_.check.data(), header.data() + CheckAt, CheckSize) != 0) {
            *detail = "not a valid password";
            return Status::WrongPassword;
        }
        std::memcpy(tag_.data(), header.data() + TagAt, TagSize);
        cipher_ = startCipher(false, keys_, header);
        if (!cipher_) {
            *detail = "the cipher could not be started";
            return Status::Error;
        }
        return Status::Ok;
    }
    bool update(const unsigned char* in, int size, unsigned char* out, int* outSize) {
        return EVP_DecryptUpdate(cipher_.get(), out, outSize, in, size) == 1;
    }
    // Whether the data and the header are what was sealed.
    bool finish() {
        // EVP_DecryptFinal_ex compares the tag from the header with the one computed over header
        // and data. Until it succeeds, whatever update gave out is unproven and must not be used.
        int unused = 0;
        unsigned char none[16];
        return EVP_CIPHER_CTX_ctrl(cipher_.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag_.data()) ==
                   1 &&
               EVP_DecryptFinal_ex(cipher_.get(), none, &unused) == 1;
    }

  private:
    Keys keys_;
    std::array<unsigned char, TagSize> tag_{};
    Cipher cipher_;
};

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

std::optional<mode_t> modeOf(const QString& path) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    // Keeps the permission bits and drops the file type, so the result can go to fchmod.
    return info.st_mode & 07777;
}

// Reads inPath, opened when oldPassword is given, and writes outPath, sealed
// when newPassword is given, through a temporary file renamed over outPath
// only once everything was read, authenticated and written.
Result transform(const QString& operation, const QString& inPath, const QString& outPath,
                 const QString* oldPassword, const QString* newPassword, mode_t mode) {
    QFile in(inPath);  // unbuffered: no copy of the data in buffers we cannot wipe
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(Status::Error, operation, inPath,
                       "cannot read the file: " + in.errorString());

    Opener opener;
    // The password is checked before the temporary file is made, so a wrong one leaves the
    // directory untouched.
    if (oldPassword) {
        QString detail;
        const Status status = opener.begin(in, *oldPassword, &detail);
        if (status != Status::Ok) return failure(status, operation, inPath, detail);
    }

    // It lies beside the target because rename replaces a file in one step only within one file
    // system. Each return before setAutoRemove(false) leaves its removal to the destructor.
    QTemporaryFile out(kestro::system::besideTemplate(outPath));
    if (!out.open())
        return failure(Status::Error, operation, outPath,
                       "cannot write beside the file: " + out.errorString());
    // Held until it takes the file's place, so a start's sweep passes it by.
    ::flock(out.handle(), LOCK_EX | LOCK_NB);
    auto writeFailed = [&] {
        return failure(Status::Error, operation, outPath,
                       "cannot write the file: " + out.errorString());
    };

    Sealer sealer;
    Header header{};
    if (newPassword) {
        if (!sealer.begin(*newPassword, header))
            return failure(Status::Error, operation, outPath, "the key could not be derived");
        // The tag is still zero here, since it is known only after the last chunk; this write
        // reserves its place.
        if (out.write(reinterpret_cast<const char*>(header.data()), HeaderSize) != HeaderSize)
            return writeFailed();
    }

    // GCM gives out as many bytes as it takes in, so the extra 16 and 32 bytes are headroom.
    Buffer read(ChunkSize), opened(ChunkSize + 16), sealed(ChunkSize + 32);
    for (;;) {
        const qint64 got = in.read(reinterpret_cast<char*>(read.data()), ChunkSize);
        if (got < 0)
            return failure(Status::Error, operation, inPath,
                           "cannot read the file: " + in.errorString());
        if (got == 0) break;
        const unsigned char* data = read.data();
        int size = static_cast<int>(got);
        if (oldPassword) {
            // size is both input and output: it becomes the count of bytes decrypted, which the
            // sealer or the write then uses.
            if (!opener.update(data, size, opened.data(), &size))
                return failure(Status::Error, operation, inPath, "decryption failed");
            data = opened.data();
        }
        if (newPassword) {
            if (!sealer.update(data, size, sealed.data(), &size))
                return failure(Status::Error, operation, outPath, "encryption failed");
            data = sealed.data();
        }
        if (out.write(reinterpret_cast<const char*>(data), size) != size) return writeFailed();
    }
    // By now all the decrypted data is in the temporary file, but nothing has reached outPath. A
    // failure here therefore leaves the target as it was.
    if (oldPassword && !opener.finish())
        return failure(Status::Damaged, operation, inPath,
                       "the file is damaged (it does not authenticate)");
    if (newPassword) {
        if (!sealer.finish(header.data() + TagAt))
            return failure(Status::Error, operation, outPath, "encryption failed");
        // Goes back to fill in the 16 tag bytes that were zero in the first write.
        if (!out.seek(TagAt) ||
            out.write(reinterpret_cast<const char*>(header.data() + TagAt), TagSize) != TagSize)
            return writeFailed();
    }
    // Permissions and contents are settled before the rename, so the target name never shows a
    // half-written file or one with other permissions.
    if (!out.flush() || ::fchmod(out.handle(), mode) != 0 ||
        kestro::system::forceToDisk(out.handle(), out.fileName()) != 0)
        return writeFailed();
    // inPath and outPath may be the same file, as in changePassword; the source has been read to
    // its end by now.
    if (::rename(QFile::encodeName(out.fileName()).constData(),
                 QFile::encodeName(outPath).constData()) != 0)
        return failure(Status::Error, operation, outPath,
                       "cannot replace the file: " + systemError());
    // The temporary name is gone after the rename, so the destructor has nothing left to remove.
    out.setAutoRemove(false);
    return {};
}

bool looksLikeSqlite(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = file.read(sizeof SqliteMagic);
    // An empty file counts as well, because SQLite opens one as an empty database.
    return start.isEmpty() || start == QByteArray(SqliteMagic, sizeof SqliteMagic);
}

}  // namespace

bool isEnvelope(const QString& path) {
    QFile file(path);
    // A file that cannot be opened or is shorter than the magic gives false, not an error.
    return file.open(QIODevice::ReadOnly) &&
           file.read(sizeof Magic) == QByteArray(Magic, sizeof Magic);
}

Result encryptFile(const QString& plainPath, const QString& envelopePath, const QString& password) {
    if (password.isEmpty())
        return failure(Status::Error, "encrypt", envelopePath, "an empty password");
    // An existing envelope keeps its permissions; a new one takes those of the plain file, or 0600
    // when neither can be read.
    const mode_t mode = modeOf(envelopePath).value_or(modeOf(plainPath).value_or(0600));
    return transform("encrypt", plainPath, envelopePath, nullptr, &password, mode);
}

Result decryptFile(const QString& envelopePath, const QString& plainPath, const QString& password) {
    // The decrypted file is open to its owner only, whatever the envelope allowed.
    return transform("decrypt", envelopePath, plainPath, &password, nullptr, 0600);
}

Result decryptToMemory(const QString& envelopePath, const QString& password,
                       const std::function<unsigned char*(qint64)>& allocate) {
    const QString operation = "decrypt";
    QFile in(envelopePath);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failure(Status::Error, operation, envelopePath,
                       "cannot read the file: " + in.errorString());
    Opener opener;
    QString detail;
    const Status status = opener.begin(in, password, &detail);
    if (status != Status::Ok) return failure(status, operation, envelopePath, detail);
    // A file of 4172 bytes holds 4096 bytes of data behind its 76-byte header.
    const qint64 size = in.size() - HeaderSize;
    // The memory stays the caller's, also after a failure. It may then hold data that did not
    // authenticate, so it is to be used only when the result is Ok.
    unsigned char* plain = size > 0 ? allocate(size) : nullptr;
    if (!plain)
        return failure(size > 0 ? Status::Error : Status::Damaged, operation, envelopePath,
                       size > 0 ? "not enough memory" : "the file is damaged (empty)");
    Buffer read(ChunkSize);
    qint64 done = 0;
    for (;;) {
        const qint64 got = in.read(reinterpret_cast<char*>(read.data()), ChunkSize);
        if (got < 0)
            return failure(Status::Error, operation, envelopePath,
                           "cannot read the file: " + in.errorString());
        if (got == 0) break;
        // GCM gives out as many bytes as it takes in.
        if (done + got > size) return failure(Status::Damaged, operation, envelopePath, "grown");
        int out = 0;
        if (!opener.update(read.data(), int(got), plain + done, &out))
            return failure(Status::Error, operation, envelopePath, "decryption failed");
        done += out;
    }
    // A file that became shorter while it was read ends with done below size and is refused too.
    if (done != size || !opener.finish())
        return failure(Status::Damaged, operation, envelopePath,
                       "the file is damaged (it does not authenticate)");
    return {};
}

Result changePassword(const QString& path, const QString& oldPassword, const QString& newPassword) {
    const QString operation = "change the password of";
    const std::optional<mode_t> mode = modeOf(path);
    if (!mode) return failure(Status::Error, operation, path, "no such file");

    // Four cases follow: an envelope is sealed again under the new password or, when that is
    // empty, turned into a plain file; a plain database is sealed or, with both passwords empty,
    // left alone.
    if (isEnvelope(path)) {
        // An envelope never has an empty password, since encryptFile refuses one, so this is
        // answered without a derivation.
        if (oldPassword.isEmpty())
            return failure(Status::WrongPassword, operation, path, "not a valid password");
        return transform(operation, path, path, &oldPassword,
                         newPassword.isEmpty() ? nullptr : &newPassword, *mode);
    }
    if (!looksLikeSqlite(path))
        return failure(Status::NotEnvelope, operation, path, "not a database");
    // A plain database has no password to match but the empty one.
    if (!oldPassword.isEmpty())
        return failure(Status::WrongPassword, operation, path, "not a valid password");
    if (newPassword.isEmpty()) return {};
    return transform(operation, path, path, nullptr, &newPassword, *mode);
}

void forgetDerivedKey() {
    LastDerivation& last = lastDerivation();
    // Taken so that no thread copies the master key while it is being wiped. The next deriveKeys
    // then runs PBKDF2 in full.
    std::lock_guard<std::mutex> lock(last.mutex);
    OPENSSL_cleanse(last.master.data(), KeySize);
    OPENSSL_cleanse(last.fingerprint.data(), 32);
    last.valid = false;
}

}  // namespace kestro::data::envelope
