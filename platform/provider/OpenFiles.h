#pragma once
// What a connection holds on its database file while it is open: a share of
// the lock file beside it, and for a password-protected file the decrypted
// working copy that every connection to that file shares. Both are safe to
// use from several threads: the process-wide tables behind them are locked.

#include <QString>
#include <memory>

#include "platform/system/LockFile.h"

namespace kestro::data {

// A Jet-like lock file ("<name>.ldb" beside the database): connections hold it
// shared, an exclusive open holds it alone. flock on a separate file keeps
// clear of SQLite's own POSIX locks on the database file.
class DatabaseLock {
  public:
    // Throws ProviderError (-2147467259) when the file is in use the other way.
    DatabaseLock(const QString& databasePath, bool exclusive);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

  private:
    kestro::system::LockFile lock_;
};

// The decrypted copy of an envelope, shared by its connections and written
// back encrypted when the last one closes, only if its content changed.
class WorkingCopy {
  public:
    // Decrypts on first use; throws 3031 for a missing or wrong password.
    static std::shared_ptr<WorkingCopy> acquire(const QString& envelopePath,
                                                const QString& password);
    ~WorkingCopy();

    const QString& path() const { return workingPath_; }
    // Writes the changes back now (before a password change); throws on failure.
    void flush();

    struct Private;

  private:
    WorkingCopy() = default;
    QString envelopePath_;
    QString workingPath_;
    QString password_;
    std::unique_ptr<Private> folder_;
    QByteArray digest_;  // of the copy as last written to the envelope
};

// Removes the working copies that no running program holds: what a program
// that ended without closing its connections left decrypted.
void sweepAbandonedCopies();

}  // namespace kestro::data
