/*
 * Packs, lists and unpacks real archives in a temporary folder, then looks at both the returned
 * results and what is left on disk. Archives come from the code under test or, where odd entries
 * are needed, from RawArchive, which drives libzip directly. The cases cover replacing and
 * extending an archive, the entries that unpacking passes over, size limits and damaged input.
 * Each test gets its own folder, so files never carry over from one test to another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/zip/Zip.h"

namespace kz = kestro::zip;

namespace {

// Truncates a file that already exists, and closes it on return, so the content is on disk before
// the caller goes on. Returning the path lets a call stand where a path is needed.
QString writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// A file that can't be opened reads as empty, so comparing with non-empty content also proves that
// the file exists.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden, system and folder entries are listed too, so that a leftover temporary, a dangling link
// or an unwanted subfolder shows up. Sorting by name gives a fixed order to compare with.
QStringList folderFiles(const QString& folder) {
    return QDir(folder).entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// An archive written entry by entry with libzip itself, so that it can hold
// what our own writer never makes.
class RawArchive {
  public:
    explicit RawArchive(const QString& path) {
        int code = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(archive_, nullptr);
    }
    ~RawArchive() {
        // Reached with an open archive when close() was not called or failed; discarding frees the
        // handle without writing the changes.
        if (archive_) zip_discard(archive_);
    }
    zip_int64_t file(const char* name, const QByteArray& content) {
        // libzip doesn't copy the buffer and reads it only in zip_close, so the bytes must live
        // until then. The list holds a share of each array, whose data stays in place when the
        // list grows.
        contents_.append(content);
        const QByteArray& kept = contents_.last();
        zip_source_t* source = zip_source_buffer(archive_, kept.constData(), kept.size(), 0);
        return zip_file_add(archive_, name, source, 0);
    }
    void link(const char* name, const char* target) {
        // A symbolic link is stored as an entry whose content is the target path. What marks it as
        // a link is the Unix mode, kept in the upper 16 bits of the external attributes.
        zip_int64_t index = file(name, target);
        zip_file_set_external_attributes(archive_, index, 0, ZIP_OPSYS_UNIX,
                                         (S_IFLNK | 0777) << 16);
    }
    void directory(const char* name) { zip_dir_add(archive_, name, 0); }
    void close() {
        // A successful zip_close frees the handle, so the pointer is cleared to keep the
        // destructor off it. On failure the assertion returns first and the destructor still
        // discards the archive.
        ASSERT_EQ(zip_close(archive_), 0) << zip_strerror(archive_);
        archive_ = nullptr;
    }

  private:
    zip_t* archive_ = nullptr;
    QList<QByteArray> contents_;
};

// The temporary folder is removed with the fixture. path() only builds a name, while folder() also
// creates the directory and can be called again for one that exists.
class Zip : public testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString folder(const QString& name) const {
        QDir(dir_.path()).mkpath(name);
        return dir_.filePath(name);
    }
    QTemporaryDir dir_;
};

TEST_F(Zip, RoundTripKeepsNamesCaseAndContent) {
    const QByteArray big(200 * 1024, 'x');
    const QString db = writeFile(path("DBBSJLAD.mde"), big);
    const QString log = writeFile(path("log.txt"), "línea 1\r\nlínea 2\r\n");
    const QString archive = path("PAQUETE.J05");
    // Source::of stores the file under its own name; the second source gives another name, so
    // log.txt is stored as Carga.LOG.
    kz::create(archive, {kz::Source::of(db), {log, "Carga.LOG"}});

    const auto entries = kz::list(archive);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, "DBBSJLAD.mde");
    EXPECT_EQ(entries[0].size, big.size());
    EXPECT_EQ(entries[0].kind, kz::EntryKind::File);
    EXPECT_EQ(entries[1].name, "Carga.LOG");
    EXPECT_LT(QFileInfo(archive).size(), big.size() / 10) << "entries are deflated";

    const QString out = folder("out");
    writeFile(out + "/Carga.LOG", "an older file of the same name");
    const auto result = kz::unpack(archive, out);
    EXPECT_EQ(result.written, QStringList({"DBBSJLAD.mde", "Carga.LOG"}));
    EXPECT_TRUE(result.ignored.isEmpty());
    EXPECT_EQ(readFile(out + "/DBBSJLAD.mde"), big);
    EXPECT_EQ(readFile(out + "/Carga.LOG"), readFile(log));
    EXPECT_EQ(folderFiles(out), QStringList({"Carga.LOG", "DBBSJLAD.mde"})) << "no temporary left";
}

TEST_F(Zip, CreateReplacesAndAddExtends) {
    const QString a = writeFile(path("a.xml"), "first");
    const QString b = writeFile(path("b.mdb"), "second");
    const QString archive = writeFile(path("x.ZIP"), "not an archive yet");
    kz::create(archive, {kz::Source::of(a)});
    kz::add(archive, {kz::Source::of(b)});
    writeFile(a, "first, changed");
    // Adding a name that is already there replaces that entry in its old position: a.xml stays
    // first, now with 14 bytes, and no third entry appears.
    kz::add(archive, {kz::Source::of(a)});

    const auto entries = kz::list(archive);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, "a.xml");
    EXPECT_EQ(entries[0].size, QByteArray("first, changed").size());
    EXPECT_EQ(entries[1].name, "b.mdb");

    kz::create(archive, {kz::Source::of(b)});
    EXPECT_EQ(kz::list(archive).size(), 1);
}

TEST_F(Zip, UnpackTakesOnlyPlainFiles) {
    const QString archive = path("unsafe.zip");
    RawArchive raw(archive);
    raw.file("good.txt", "kept");
    raw.file("a/b.txt", "in a folder");
    raw.file("../x", "above");
    raw.file("/abs", "absolute");
    raw.file("a\\b.txt", "windows folder");
    raw.file("..", "dots");
    raw.file("line\nbreak", "control");
    raw.link("link", "/etc/passwd");
    raw.directory("sub");
    raw.file("good.txt", "duplicate");  // libzip refuses: not added
    raw.close();

    const QString out = folder("out");
    const auto result = kz::unpack(archive, out);
    EXPECT_EQ(result.written, QStringList({"good.txt"}));
    // Ignored names come back unchanged and in archive order. The folder was added as "sub" but is
    // reported as "sub/", since libzip ends directory names with a slash.
    EXPECT_EQ(result.ignored, QStringList({"a/b.txt", "../x", "/abs", "a\\b.txt", "..",
                                           "line\nbreak", "link", "sub/"}));
    EXPECT_EQ(folderFiles(out), QStringList({"good.txt"}));
    EXPECT_EQ(readFile(out + "/good.txt"), "kept");
    // "../x" taken from the out folder would land here, one level up.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("x")));
    EXPECT_FALSE(QFileInfo::exists("/abs"));
}

TEST_F(Zip, UnpackReplacesALinkNotItsTarget) {
    const QString archive = path("p.zip");
    RawArchive raw(archive);
    raw.file("victim.txt", "from the archive");
    raw.close();
    const QString outside = writeFile(path("outside.txt"), "untouched");
    const QString out = folder("out");
    ASSERT_TRUE(QFile::link(outside, out + "/victim.txt"));

    kz::unpack(archive, out);
    EXPECT_EQ(readFile(outside), "untouched");
    EXPECT_FALSE(QFileInfo(out + "/victim.txt").isSymLink());
    EXPECT_EQ(readFile(out + "/victim.txt"), "from the archive");
    // In Qt's permission flags these bits are the ones for the group and for others.
    EXPECT_EQ(QFileInfo(out + "/victim.txt").permissions() & 0x0077, 0) << "owner only";
}

TEST_F(Zip, CapsRefuseBeforeWriting) {
    const QString archive = path("caps.zip");
    RawArchive raw(archive);
    raw.file("one", QByteArray(100, 'a'));
    raw.file("two", QByteArray(100, 'b'));
    raw.file("three", QByteArray(100, 'c'));
    raw.directory("d");
    raw.close();

    struct Case {
        kz::Limits limits;
        const char* says;
    } cases[] = {
        {{3, 1000, 1000}, "4 entries, more than the 3 allowed"},
        {{64, 99, 1000}, "'one' is larger than 99 bytes"},
        {{64, 1000, 299}, "larger than 299 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const QString out = folder(c.says);
        try {
            kz::unpack(archive, out, c.limits);
            ADD_FAILURE() << "nothing refused the archive";
        } catch (const kz::ZipError& e) {
            EXPECT_EQ(e.operation(), "unpack");
            EXPECT_TRUE(e.message().startsWith("unpack 'caps.zip': ")) << e.what();
            EXPECT_TRUE(e.message().contains(c.says)) << e.what();
        }
        EXPECT_TRUE(folderFiles(out).isEmpty());
    }
    // Limits that are met exactly are accepted; three files are written because the directory is
    // not.
    EXPECT_EQ(kz::unpack(archive, folder("fits"), {4, 100, 300}).written.size(), 3);
    // A capped member is written only as far as its cap, whatever caps the others.
    kz::Limits capped{4, 99, 300};
    // The capped name matches "two" whatever its case. Its own cap cuts the file to 10 bytes
    // instead of refusing it, but the general limit of 99 still refuses "one".
    capped.cappedName = "TWO";
    capped.cappedSize = 10;
    try {
        kz::unpack(archive, folder("capped"), capped);
        ADD_FAILURE() << "'one' is still larger than its cap";
    } catch (const kz::ZipError&) {
    }
    capped.maxEntrySize = 100;
    EXPECT_EQ(kz::unpack(archive, folder("capped"), capped).written.size(), 3);
    EXPECT_EQ(readFile(folder("capped") + "/two"), QByteArray(10, 'b'));
    EXPECT_EQ(readFile(folder("capped") + "/one"), QByteArray(100, 'a'));
}

TEST_F(Zip, DamagedArchivesGiveClearErrors) {
    QByteArray content;  // text that deflates poorly, so every byte of the data matters
    // A fixed generator gives the same letters on every run; the 32-bit product wraps around, and
    // the letter is taken from the upper half of the value.
    for (uint32_t x = 1; content.size() < 50 * 1024; x = x * 1103515245 + 12345)
        content.append(char('a' + (x >> 16) % 26));
    const QString source = writeFile(path("DBBSJLAD.mde"), content);
    const QString good = path("good.zip");
    kz::create(good, {kz::Source::of(source)});
    const QByteArray bytes = readFile(good);

    // A byte in the middle of the compressed data, behind the local header.
    auto le = [&](int at) { return uchar(bytes[at]) | uchar(bytes[at + 1]) << 8; };
    // A local header has 30 fixed bytes, followed by the name and the extra field, whose lengths
    // stand at offsets 26 and 28. The compressed size starts at 18; its low 16 bits are enough
    // here, as some 50 KB of letters deflate to less than 64 KB.
    const int dataStart = 30 + le(26) + le(28);
    QByteArray flipped = bytes;
    // XOR with a non-zero value changes the byte whatever it was, while the headers and the
    // directory stay intact, so the damage lies in the data alone.
    flipped[dataStart + le(18) / 2] = char(flipped[dataStart + le(18) / 2] ^ 0x55);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"garbage.zip", "this is no archive at all"},
        {"empty.zip", ""},
        {"truncated.zip", bytes.left(bytes.size() / 2)},
        {"flipped.zip", flipped},
    };
    for (const auto& c : cases) {
        const QString archive = writeFile(path(c.name), c.bytes);
        const QString out = folder(QString(c.name) + ".out");
        try {
            kz::unpack(archive, out);
            ADD_FAILURE() << c.name;
        } catch (const kz::ZipError& e) {
            EXPECT_TRUE(e.message().startsWith(QString("unpack '") + c.name + "': ")) << e.what();
            EXPECT_GT(e.detail().size(), 3) << e.what();
        }
        // The flipped archive still has a readable directory, so its error can come as late as the
        // reading of the data; even then no partial file may remain.
        EXPECT_TRUE(folderFiles(out).isEmpty()) << c.name;
    }

    EXPECT_THROW(kz::unpack(path("missing.zip"), folder("m")), kz::ZipError);
    EXPECT_THROW(kz::unpack(good, path("no-such-folder")), kz::ZipError);
    EXPECT_THROW(kz::create(path("n.zip"), {{path("no-such-file"), "x"}}), kz::ZipError);
    EXPECT_THROW(kz::list(path("garbage.zip")), kz::ZipError);
}

}  // namespace
