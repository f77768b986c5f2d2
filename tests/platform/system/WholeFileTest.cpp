#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/system/DiskSync.h"
#include "platform/system/LockFile.h"
#include "platform/system/WholeFile.h"
#include "tests/support/Hijo.h"

using namespace kestro::system;

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// As on a full disk: no file of this process may grow past a few bytes.
void smallFiles() { kestro::test::limitaFicheros(64); }

class WholeFileTest : public testing::Test {
  protected:
    QString file(const QString& name) const { return dir_.filePath(name); }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir_;
};

TEST_F(WholeFileTest, ReplacesTheFileKeepingItsModeAndLeavesNothingBeside) {
    put(file("a.ini"), "old");
    ASSERT_EQ(chmod(QFile::encodeName(file("a.ini")).constData(), 0640), 0);
    ASSERT_TRUE(writeWholeFile(file("a.ini"), "new content"));
    EXPECT_EQ(contentOf(file("a.ini")), "new content");
    struct stat st {};
    stat(QFile::encodeName(file("a.ini")).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    ASSERT_TRUE(copyWholeFile(file("a.ini"), file("b.ini")));
    EXPECT_EQ(contentOf(file("b.ini")), "new content");

    // A writer that goes back to fill in a header.
    WholeFile header(file("c.bin"));
    ASSERT_TRUE(header.open());
    EXPECT_EQ(header.write("xxxx-body"), 9);
    EXPECT_TRUE(header.seek(0));
    EXPECT_EQ(header.write("HEAD"), 4);
    ASSERT_TRUE(header.commit());
    EXPECT_EQ(contentOf(file("c.bin")), "HEAD-body");
    EXPECT_EQ(entries(), (QStringList{"a.ini", "b.ini", "c.bin"}));
}

// A scratch file lands whole in place as any other, only without waiting for
// the disk: the file and its folder are forced there for the durable kind alone.
TEST_F(WholeFileTest, AScratchFileIsWholeInPlaceButNotForcedToTheDisk) {
    put(file("source"), "copied bytes");
    struct Case {
        const char* name;
        Durability durability;
        QStringList synced;  // what reaches the disk with the commits
    };
    const QString folder = QDir::cleanPath(dir_.path());
    const std::vector<Case> cases = {
        {"on disk",
         Durability::OnDisk,
         {file("bytes"), folder, file("copy"), folder, file("device"), folder}},
        {"scratch", Durability::Scratch, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"bytes", "copy", "device"}) put(file(name), "old");
        QStringList synced;
        setSyncObserver([&](const QString& path) { synced << QDir::cleanPath(path); });
        EXPECT_TRUE(writeWholeFile(file("bytes"), "new\r\nbytes", nullptr, c.durability));
        EXPECT_TRUE(copyWholeFile(file("source"), file("copy"), nullptr, c.durability));
        WholeFile device(file("device"), c.durability);
        EXPECT_TRUE(device.open() && device.write("xx-body") == 7 && device.seek(0) &&
                    device.write("HD") == 2 && device.commit());
        setSyncObserver({});
        EXPECT_EQ(synced, c.synced);
        EXPECT_EQ(contentOf(file("bytes")), "new\r\nbytes");
        EXPECT_EQ(contentOf(file("copy")), "copied bytes");
        EXPECT_EQ(contentOf(file("device")), "HD-body");
        EXPECT_EQ(entries(), (QStringList{"bytes", "copy", "device", "source"}));
    }
}

// A disk that refuses to force the file's data, or its folder's entries:
// false with the disk's errno, and the folder as it was, the old file byte
// for byte (or none, where there was none).
TEST_F(WholeFileTest, ASyncTheDiskRefusesFailsTheCommitAndKeepsTheOldFile) {
    const QString folder = QDir::cleanPath(dir_.path());
    struct Case {
        const char* name;
        QString refused;  // the path whose sync fails
        bool old;         // whether there is a file to replace
    };
    const std::vector<Case> cases = {
        {"the file's data", file("a.ini"), true},
        {"the folder's entries", folder, true},
        {"the folder's entries, a new file", folder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file("a.ini"));
        if (c.old) put(file("a.ini"), "the settings as they were");
        const QStringList before = entries();
        QStringList synced;
        setSyncCall([&](int fd, const QString& path) {
            synced << QDir::cleanPath(path);
            return QDir::cleanPath(path) == c.refused ? EIO : systemSync(fd);
        });
        int err = 0;
        EXPECT_FALSE(writeWholeFile(file("a.ini"), "new", &err));
        setSyncCall({});
        EXPECT_EQ(err, EIO);
        EXPECT_TRUE(synced.contains(c.refused));
        EXPECT_EQ(contentOf(file("a.ini")), c.old ? "the settings as they were" : "<missing>");
        EXPECT_EQ(entries(), before);
    }
}

TEST_F(WholeFileTest, AWriterThatGoesWithoutCommitLeavesTheOldFile) {
    put(file("a.ini"), "old");
    {
        WholeFile w(file("a.ini"));
        ASSERT_TRUE(w.open());
        w.write("half");
    }
    EXPECT_EQ(contentOf(file("a.ini")), "old");
    EXPECT_EQ(entries(), QStringList{"a.ini"});
}

// Each way of writing, on a disk with no room: false, the cause known, the
// old file byte for byte, and no new file left beside it.
TEST_F(WholeFileTest, OnAFullDiskEveryWayOfWritingFailsAndKeepsTheOldFile) {
    const QByteArray old = "the settings as they were";
    const QByteArray big(4096, 'x');
    put(file("source"), big);
    struct Case {
        const char* name;
        std::function<bool(int&)> write;
    };
    const std::vector<Case> cases = {
        {"bytes", [&](int& err) { return writeWholeFile(file("target"), big, &err); }},
        {"copy", [&](int& err) { return copyWholeFile(file("source"), file("target"), &err); }},
        {"device",
         [&](int& err) {
             WholeFile w(file("target"));
             const bool ok = w.open() && w.write(big) == big.size() && w.commit();
             err = w.errorNumber();
             return ok;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(file("target"), old);
        const int code = kestro::test::enHijo([&] {
            smallFiles();
            int err = 0;
            if (c.write(err)) return 1;
            return isDiskFullError(err) ? 0 : 2;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(contentOf(file("target")), old);
        EXPECT_EQ(entries(), (QStringList{"source", "target"}));
    }
}

TEST_F(WholeFileTest, ALockIsHeldUntilReleasedAndGoesWithItsLastHolder) {
    const QString path = file("GEN.LCK");
    LockFile first(path), second(path);
    EXPECT_EQ(first.tryLock(), LockFile::Result::Taken);
    EXPECT_EQ(second.tryLock(), LockFile::Result::Held);
    EXPECT_EQ(second.tryLock(false), LockFile::Result::Held);
    first.release();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(second.tryLock(false), LockFile::Result::Taken);
    LockFile third(path);
    EXPECT_EQ(third.tryLock(false), LockFile::Result::Taken);  // shared with the second
    second.release();
    EXPECT_TRUE(QFile::exists(path));  // the third still holds it
    third.release();
    EXPECT_FALSE(QFile::exists(path));

    // One a killed program left, held by nobody, is taken.
    put(path, "");
    EXPECT_EQ(first.tryLock(), LockFile::Result::Taken);
    struct stat st {};
    stat(QFile::encodeName(path).constData(), &st);
    EXPECT_EQ(st.st_mode & 0444, 0444u) << "others must be able to open it";

    LockFile nowhere(file("no/such/folder/X.LCK"));
    EXPECT_EQ(nowhere.tryLock(), LockFile::Result::Failed);
}

// Lock files another user left behind, one readable by all and one as an
// earlier program made them (0600): both are taken. Only root can be
// another user here.
TEST_F(WholeFileTest, ALockFileOfAnotherUserIsTakenByThisOne) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    for (const mode_t mode : {mode_t(0644), mode_t(0600)}) {
        SCOPED_TRACE(mode);
        const QString path = file("BASE.ldb");
        put(path, "");
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
        const int code = kestro::test::enHijo([&] {
            if (!kestro::test::comoOtroUsuario()) return 3;
            LockFile lock(path);
            if (lock.tryLock() != LockFile::Result::Taken) return 1;
            lock.release();
            return QFile::exists(path) ? 2 : 0;
        });
        EXPECT_EQ(code, 0);
    }
}

}  // namespace
