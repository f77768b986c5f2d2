#pragma once
// A file written whole or not at all: the bytes go to a new file beside the
// target, every write is checked as it is made (no buffer hides a failure),
// and only a commit that has seen every byte reach the disk renames it over
// the target. Any failure, or an object that goes without a commit, removes
// the new file and leaves the old one byte for byte as it was.
//
// A target this user may not write is left alone (the open fails). A link
// in the target's place is replaced, unless the writer follows links: then
// it is written through, the new file made beside the file it leads to.
// Where the folder takes no new file but the target may be written, the
// bytes wait in memory and the commit writes the target itself, putting its
// old bytes back when that or its sync fails.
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

// What a link in the target's place gets: replaced by the file, or written
// through (a file the user keeps elsewhere, as a shared settings file).
enum class Links { Replace, Follow };

class WholeFile : public QIODevice {
  public:
    explicit WholeFile(const QString& path, Durability durability = Durability::OnDisk,
                       Links links = Links::Replace);
    ~WholeFile() override;
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Opens the new file beside the target (write only); false when it
    // cannot be made, or when the target is there and this user may not
    // write it. A new target gets the mode a plain save gives it, an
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
    bool commitInPlace(bool onDisk);
    QString path_;
    Durability durability_;
    Links links_;
    QString file_;  // the file written: the path, or where its links lead
    QString temp_;
    int fd_ = -1;
    int errno_ = 0;
    qint64 size_ = 0;
    // Written in place: what the commit writes, and the old bytes it puts back.
    bool inPlace_ = false;
    QByteArray buffer_, old_;
};

// Where a new file is made beside target before it takes target's place:
// a template (for mkstemp or QTemporaryFile) of a hidden name the sweep of
// leftovers knows. Its writer holds the file (flock) until it has its name.
QString besideTemplate(const QString& target);

// At start: the new files of writes that ended before their commit (a kill,
// a power loss) and the old files kept aside by a commit, left in the
// folder, removed; a new file a write still holds is passed by.
void removeLeftovers(const QString& folder);

// Whether an errno says there is no room left: the disk, a quota, or the
// largest file this process may write.
bool isDiskFullError(int err);
// The same for the last failure of a Qt file (which keeps only its text).
bool isDiskFull(const QFileDevice& file);

// The bytes as the whole file; false (errno in *err) with the old file kept.
bool writeWholeFile(const QString& path, const QByteArray& bytes, int* err = nullptr,
                    Durability durability = Durability::OnDisk, Links links = Links::Replace);
// A copy of from at to, whole or not at all; false (errno in *err) with the
// old file at to kept.
bool copyWholeFile(const QString& from, const QString& to, int* err = nullptr,
                   Durability durability = Durability::OnDisk);

}  // namespace kestro::system
