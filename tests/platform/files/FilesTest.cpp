/*
 * Checks the path, drive-letter and scratch-folder functions of kestro::files, mostly against real
 * files in a temporary folder. The fixture points HOME and XDG_CACHE_HOME into that folder before
 * each of its tests, so scratchRoot() and the per-user drive defaults resolve inside it. The Paths
 * case works on strings alone. The fixture tests lay out folders, files and symbolic links by
 * hand, call the function under test and then look at the disk with lstat, a listing or an
 * existence check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/files/DriveMap.h"
#include "platform/files/Paths.h"
#include "platform/files/Scratch.h"

using namespace kestro::files;

namespace {

// HOME and XDG_CACHE_HOME inside a temporary folder for the test's length.
class FilesTest : public testing::Test {
  protected:
    // The old values are read before they are overwritten. qgetenv gives an empty array for an
    // unset variable as well as for an empty one, so hadCache_ keeps the difference for TearDown.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        oldHome_ = qgetenv("HOME");
        oldCache_ = qgetenv("XDG_CACHE_HOME");
        hadCache_ = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home() + "/cache"));
        QDir().mkpath(home());
    }
    void TearDown() override {
        qputenv("HOME", oldHome_);
        if (hadCache_) {
            qputenv("XDG_CACHE_HOME", oldCache_);
        } else {
            // Putting back an empty value would leave the variable set, where before the test it
            // did not exist.
            qunsetenv("XDG_CACHE_HOME");
        }
    }
    QString home() const { return dir_.path() + "/home"; }
    // Creates the file or truncates an old one. A failed ASSERT_TRUE returns from this helper
    // alone, so the calling test goes on with the failure recorded.
    static void touch(const QString& path, const QByteArray& content = "x") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
    }
    // lstat describes a link itself, where stat would describe its target, so a link standing in
    // for a folder fails the S_ISDIR check.
    static struct stat lstatOf(const QString& path) {
        struct stat st {};
        EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st;
    }

    QTemporaryDir dir_;

  private:
    QByteArray oldHome_, oldCache_;
    bool hadCache_ = false;
};

TEST(Paths, SplitAndJoinAcceptBothSeparators) {
    struct Case {
        QString path, fileName;
    } cases[] = {{"C:\\a\\b.txt", "b.txt"},
                 {"b.txt", "b.txt"},
                 {"C:\\a\\", ""},
                 {"a/b\\c.J05", "c.J05"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(fileName(c.path), c.fileName) << c.path.toStdString();

    // Separators where the two parts meet collapse into one, and the backslashes inside either
    // part are turned. An empty first part adds no slash, so a relative path stays relative.
    EXPECT_EQ(joinPath("/p/", "\\Bases\\x.mdb"), "/p/Bases/x.mdb");
    EXPECT_EQ(joinPath("/p\\Bases", "x.mdb"), "/p/Bases/x.mdb");
    EXPECT_EQ(joinPath("/", "x"), "/x");
    EXPECT_EQ(joinPath("", "a\\b"), "a/b");
    EXPECT_EQ(toSlashes("..\\XAQ_QOJ\\"), "../XAQ_QOJ/");
    // The doubled and the trailing separator give no empty levels.
    EXPECT_EQ(pathLevels("C:\\TEMP\\\\OSMIRTO/JU05\\"),
              (QStringList{"C:", "TEMP", "OSMIRTO", "JU05"}));
}

TEST_F(FilesTest, FindsAFileWithoutRegardToCaseKeepingItsName) {
    const QString bases = dir_.path() + "/Bases";
    QDir().mkpath(bases);
    touch(bases + "/DBBSDG05.mdb");
    touch(bases + "/a.txt");
    // This needs a file system that tells case apart; on any other, the line would write to a.txt
    // again.
    touch(bases + "/A.TXT");

    EXPECT_EQ(findInFolder(bases, "dbbsdg05.MDB"), bases + "/DBBSDG05.mdb");
    EXPECT_EQ(findInFolder(bases, "A.TXT"), bases + "/A.TXT");  // the exact one first
    EXPECT_EQ(findInFolder(bases, "a.txt"), bases + "/a.txt");
    EXPECT_EQ(findInFolder(bases, "missing.mdb"), "");
    EXPECT_EQ(findInFolder(bases + "/nowhere", "x"), "");

    // Every level may differ in case: BASES is found as Bases and dbbsdg05.mdb as DBBSDG05.mdb.
    EXPECT_EQ(resolveCase(dir_.path() + "\\BASES\\dbbsdg05.mdb"), bases + "/DBBSDG05.mdb");
    // Levels from the first missing one on stay as given.
    EXPECT_EQ(resolveCase(dir_.path() + "/bases/New/x.mdb"), bases + "/New/x.mdb");
    EXPECT_EQ(resolveCase(dir_.path() + "/bases/"), bases + "/");
}

TEST_F(FilesTest, DriveMapDefaultsAndIniKeys) {
    const QString program = dir_.path() + "/program";
    QDir().mkpath(program);
    const QString ini = program + "/KESTRO05.ini";
    // Section name and drive letter are also accepted in small letters. C shows "~" standing for
    // HOME, D a relative folder taken from the program folder, and E, which has no key, falls back
    // to KESTRO05/E under HOME.
    touch(ini,
          "[Parametros]\r\nIDIOMA=C\r\n[unidades]\r\na=/media/usb0/\r\nC=~/disco\r\n"
          "D=Datos\\D\r\n");
    const DriveMap map = DriveMap::fromIni(ini, program);
    const QString temp = scratchRoot();
    EXPECT_EQ(temp, home() + "/cache/kestro05/TEMP");

    // C:\TEMP wins over the C key and leads to the scratch root, but only as a whole level:
    // C:\TEMPORAL\x still follows C=~/disco. A path without a drive letter just has its separators
    // turned.
    struct Case {
        QString windows, local;
    } cases[] = {
        {"A:\\", "/media/usb0/"},
        {"a:/x\\y.J05", "/media/usb0/x/y.J05"},
        {"A:", "/media/usb0"},
        {"C:\\XAQ\\OSMIRTO\\2004\\JUSTIF\\ENVIOS\\",
         home() + "/disco/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/"},
        {"D:\\x", program + "/Datos/D/x"},
        {"E:\\x", home() + "/KESTRO05/E/x"},
        {"C:\\TEMP\\OSMIRTO\\JU05\\FD\\", temp + "/OSMIRTO/JU05/FD/"},
        {"c:\\temp\\TBBSJU05LA", temp + "/TBBSJU05LA"},
        {"C:\\TEMP", temp},
        {"C:\\TEMPORAL\\x", home() + "/disco/TEMPORAL/x"},
        {"..\\XAQ_QOJ\\", "../XAQ_QOJ/"},
        {"/already/linux", "/already/linux"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.toLocal(c.windows), c.local) << c.windows.toStdString();

    // Without the section every drive has its per-user default.
    const DriveMap defaults = DriveMap::fromIni(program + "/missing.ini", program);
    EXPECT_EQ(defaults.toLocal("A:\\"), home() + "/KESTRO05/A/");
    // folder() takes a small letter too and ends without a slash, while toLocal keeps the trailing
    // one of its input.
    EXPECT_EQ(defaults.folder('c'), home() + "/KESTRO05/C");
}

TEST_F(FilesTest, ScratchLevelsArePrivateAndOwned) {
    const QString fd = DriveMap().toLocal("C:\\TEMP\\OSMIRTO\\JU05\\FD\\");
    // A level that exists with a wider mode is narrowed.
    QDir().mkpath(home() + "/cache/kestro05");
    // The mode mkpath gives depends on the umask, so chmod sets 0755 outright to leave something
    // to narrow.
    chmod(QFile::encodeName(home() + "/cache/kestro05").constData(), 0755);

    QString error;
    ASSERT_TRUE(createFolders(fd, &error)) << error.toStdString();
    // Climbs from FD through JU05, OSMIRTO and TEMP to kestro05 and stops at the cache folder,
    // which is not held to 0700. cleanPath drops the trailing slash, without which the first step
    // up would name FD again.
    for (QString level = QDir::cleanPath(fd); level != home() + "/cache";
         level = QFileInfo(level).path()) {
        const struct stat st = lstatOf(level);
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << level.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0700u) << level.toStdString();
        EXPECT_EQ(st.st_uid, geteuid()) << level.toStdString();
    }
    EXPECT_TRUE(createFolders(fd, &error)) << "again, when it exists";

    // A level that is a link is refused, wherever it points.
    const QString elsewhere = dir_.path() + "/elsewhere";
    QDir().mkpath(elsewhere);
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(),
                      QFile::encodeName(scratchRoot() + "/TBBSJU05LA").constData()),
              0);
    EXPECT_FALSE(createFolders(scratchRoot() + "/TBBSJU05LA", &error));
    EXPECT_TRUE(error.contains("link")) << error.toStdString();
    // The link is refused as a middle level too, and the next check shows that no folder was made
    // through it.
    EXPECT_FALSE(createFolders(scratchRoot() + "/TBBSJU05LA/sub"));
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "/sub"));
}

TEST_F(FilesTest, EmptyingRemovesOnlyRegularFilesAndFollowsNoLink) {
    const QString work = scratchRoot() + "/TBBSJU05LA";
    ASSERT_TRUE(createFolders(work));
    const QString outside = dir_.path() + "/keep";
    QDir().mkpath(outside);
    touch(outside + "/precious.mdb", "data");
    touch(work + "/DBBSJLAD.mde");
    touch(work + "/.hidden");
    QDir().mkpath(work + "/sub");
    touch(work + "/sub/inner");
    ASSERT_EQ(symlink(QFile::encodeName(outside + "/precious.mdb").constData(),
                      QFile::encodeName(work + "/link.mdb").constData()),
              0);
    ASSERT_EQ(symlink(QFile::encodeName(outside).constData(),
                      QFile::encodeName(work + "/linkdir").constData()),
              0);

    QString error;
    ASSERT_TRUE(removeRegularFiles(work, &error)) << error.toStdString();
    // Hidden and System bring dot files and dangling links into the listing, so .hidden is proved
    // gone and both links proved kept.
    EXPECT_EQ(
        QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name),
        (QStringList{"link.mdb", "linkdir", "sub"}));
    EXPECT_TRUE(QFileInfo::exists(work + "/sub/inner"));
    QFile kept(outside + "/precious.mdb");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "data");

    // A folder that does not exist counts as already empty.
    EXPECT_TRUE(removeRegularFiles(scratchRoot() + "/missing"));
    // A folder reached through a link is not emptied.
    EXPECT_FALSE(removeRegularFiles(work + "/linkdir"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/precious.mdb"));
}

TEST_F(FilesTest, ScratchFolderRemovesItselfButNotWhatLinksPointTo) {
    const QString outside = dir_.path() + "/keep";
    QDir().mkpath(outside);
    touch(outside + "/precious.mdb", "data");
    QString path;
    {
        ScratchFolder scratch(QStringLiteral("gen"));
        ASSERT_TRUE(scratch.isValid()) << scratch.error().toStdString();
        // Copied out because the path is checked again after scratch has been destroyed.
        path = scratch.path();
        EXPECT_TRUE(path.startsWith(scratchRoot() + "/gen-"));
        const struct stat st = lstatOf(path);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, geteuid());
        QDir().mkpath(path + "/a/b");
        touch(path + "/a/b/file");
        touch(path + "/top");
        ASSERT_EQ(symlink(QFile::encodeName(outside).constData(),
                          QFile::encodeName(path + "/a/linkdir").constData()),
                  0);
        // The same prefix gives a second folder of its own, so two users of "gen" do not share
        // files.
        ScratchFolder other(QStringLiteral("gen"));
        EXPECT_NE(other.path(), path);
    }
    // The destructor has removed the whole tree, nested folders included, but took away linkdir as
    // a link without entering it.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(outside + "/precious.mdb"));
}

}  // namespace
