#pragma once
// A password-protected database is kept on disk as an encrypted envelope of
// the whole SQLite file: AES-256-GCM under a key derived from the password with
// PBKDF2-HMAC-SHA256 and a salt of its own. Connections work on a decrypted
// copy and write it back through encryptFile.
//
// Layout (76-byte header, then the ciphertext, as long as the plain file):
//   0 magic "KESTROEV" | 8 version u16 | 10 zero u16 | 12 iterations u32
//  16 salt (16) | 32 nonce (12) | 44 password check (16) | 60 GCM tag (16)
// Integers are little-endian; bytes 0 to 59 are authenticated with the data.
// The check, derived from the password apart from the key, tells a wrong
// password from a damaged file without decrypting anything.

#include <QString>
#include <cstdint>
#include <functional>

namespace kestro::data::envelope {

constexpr uint32_t Pbkdf2Iterations = 600000;  // PBKDF2-HMAC-SHA256, written into each file
constexpr uint16_t Version = 1;
constexpr int HeaderSize = 76;

enum class Status {
    Ok,
    WrongPassword,  // the password does not open the file
    Damaged,        // an envelope whose header or data was changed or cut short
    NotEnvelope,    // a file that is no envelope at all
    Error,          // a file that cannot be read or written, a bad argument
};

struct Result {
    Status status = Status::Ok;
    QString message;  // the operation and the file's name; never a password
    bool ok() const { return status == Status::Ok; }
};

// Whether the file starts as an envelope does.
bool isEnvelope(const QString& path);

// Encrypts a plain file into an envelope under a fresh salt and nonce. The
// envelope is written beside its final name and renamed over it, so a failure
// leaves any earlier file there intact; it keeps that file's mode, or the
// plain file's. The two paths may be the same. An empty password is refused.
Result encryptFile(const QString& plainPath, const QString& envelopePath, const QString& password);

// Decrypts an envelope into a plain file of mode 0600. The caller names a path
// in a private folder. Nothing is left at plainPath unless the whole file
// decrypted and authenticated.
Result decryptFile(const QString& envelopePath, const QString& plainPath, const QString& password);

// Decrypts an envelope into memory: allocate(size) gives the buffer for the
// plain file (nullptr: out of memory). Nothing is written to disk; the buffer
// holds the whole file only when the result is Ok, and is the caller's to
// free whatever the result.
Result decryptToMemory(const QString& envelopePath, const QString& password,
                       const std::function<unsigned char*(qint64)>& allocate);

// Changes the password of a database file in place: an envelope is
// re-encrypted under the new password, or left as a plain SQLite file when the
// new one is empty; a plain file (old password empty) is encrypted. The file's
// mode is kept.
Result changePassword(const QString& path, const QString& oldPassword, const QString& newPassword);

// The last key derivation is kept in memory so that opening the same file
// again does not pay PBKDF2 again; this wipes it.
void forgetDerivedKey();

}  // namespace kestro::data::envelope
