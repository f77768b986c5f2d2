#pragma once
// A file written whole or not at all: the bytes go to a new file beside the
// target, every write is checked as it is made (no buffer hides a failure),
// and only a commit that has seen every byte reach the disk renames it over
// the target. Any failure, or an object that goes without a commit, removes
// the new file and leaves the old one byte for byte as it was.
//
// Every writer of the program goes through this: settings, records, logs,
// copies, archives, reports.

#include <QFileDevice>
#include <QIODevice>
#include <QString>

namespace kestro::system {

// How far a commit takes the file: onto the disk, or, for a scratch file of a
// work folder that nothing needs after a power loss (what is delivered from
// it is synced where it is delivered), whole into place without waiting for
// the disk.
enum class Durability { OnDisk, Scratch };

class WholeFile : public QIODevice {
  public:
    explicit WholeFile(const QString& path, Durability durability = Durability::OnDisk);
    ~WholeFile() override;
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Opens the new file beside the target (write only); false when it
    // cannot be made. A new target gets the mode a plain save gives it, an
    // existing one keeps its own.
    bool open(OpenMode mode = WriteOnly) override;
    // Flushes to the disk (unless Scratch) and renames over the target; false,
    // with the old file kept, when any write failed or the data, or the
    // folder's entry for it, could not reach the disk.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();
    void close() override;  // without a commit: cancel

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

    QString target() const { return path_; }
    // The errno of the first failure, 0 when none.
    int errorNumber() const { return errno_; }
    // Whether that failure says the disk (or the size the file may reach) is full.
    bool diskFull() const;

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

  private:
    bool fail(int err);
    QString path_;
    Durability durability_;
    QString temp_;
    int fd_ = -1;
    int errno_ = 0;
    qint64 size_ = 0;
};

// Whether an errno says there is no room left: the disk, a quota, or the
// largest file this process may write.
bool isDiskFullError(int err);
// The same for the last failure of a Qt file (which keeps only its text).
bool isDiskFull(const QFileDevice& file);

// The bytes as the whole file; false (errno in *err) with the old file kept.
bool writeWholeFile(const QString& path, const QByteArray& bytes, int* err = nullptr,
                    Durability durability = Durability::OnDisk);
// A copy of from at to, whole or not at all; false (errno in *err) with the
// old file at to kept.
bool copyWholeFile(const QString& from, const QString& to, int* err = nullptr,
                   Durability durability = Durability::OnDisk);

}  // namespace kestro::system
