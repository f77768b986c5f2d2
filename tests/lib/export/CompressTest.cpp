/*
 * Compresses files through clsXml3::Comprime_XML and checks the archive by listing and unpacking
 * it with kestro::zip. Each test gets its own temporary folder holding a small ENVIO.xml, which
 * some tests replace or add to. The call is given folder, file name and final extension, and the
 * archive is expected beside the source under that extension. Besides the contents, the tests look
 * at leftover archives, the current folder and the errors raised.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "lib/export/Quillet3Error.h"
#include "lib/export/clsXml3.h"
#include "platform/zip/Zip.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::TempProgramFolder;

namespace {

// ASSERT_TRUE needs a void function and returns only from this helper, so a failed open marks the
// test as failed but its caller runs on.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CompressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = dir_.path() + "/";
        write(folder_ + "ENVIO.xml", "<ENTIDAD/>");
        QDir::setCurrent(dir_.path());
    }
    // Runs before dir_ is destroyed, so the temporary folder is no longer the current one when it
    // is deleted.
    void TearDown() override { QDir::setCurrent(QDir::tempPath()); }
    TempProgramFolder dir_;
    QString folder_;
};

TEST_F(CompressTest, ArchiveCopiedUnderTheFinalExtensionAndArchivesRemoved) {
    // Archives with the extension in any mix of case must go, whatever their name, and the earlier
    // ENVIO.J05 must be replaced by the new archive.
    write(folder_ + "VIEJO.ZIP", "old");
    write(folder_ + "otro.Zip", "old");
    write(folder_ + "ENVIO.J05", "earlier copy");

    clsXml3 export3;
    EXPECT_TRUE(export3.Comprime_XML({folder_, "ENVIO.xml", "J05"}));

    const QStringList left = QDir(folder_).entryList(QDir::Files, QDir::Name);
    for (const QString& name : left)
        EXPECT_FALSE(name.endsWith(".zip", Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_TRUE(left.contains("ENVIO.xml"));

    const auto entries = kestro::zip::list(folder_ + "ENVIO.J05");
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, "ENVIO.xml");
    QTemporaryDir out;
    kestro::zip::unpack(folder_ + "ENVIO.J05", out.path());
    EXPECT_EQ(read(out.path() + "/ENVIO.xml"), QByteArray("<ENTIDAD/>"));

    // The library's folder is current afterwards.
    EXPECT_EQ(QDir::currentPath(), QDir(KESTRO_DIST_DIR).canonicalPath());
}

// Large files are deflated in blocks on several threads: every kind of file
// must come back byte for byte, its checksum and size right, also one read
// and deflated a round of blocks at a time.
TEST_F(CompressTest, EveryFileComesBackWholeFromItsArchive) {
    // The fixed seed and the wrapping 32-bit arithmetic give the same data on every run. About one
    // step in three adds a repeated line that compresses well, the others a single scattered byte,
    // so blocks hold both kinds of content.
    QByteArray grande;
    quint32 semilla = 12345;
    while (grande.size() < 20 * 1024 * 1024 + 333) {  // several rounds of blocks
        semilla = semilla * 1103515245u + 12345u;
        if ((semilla >> 20) % 3 == 0)
            grande += "<CMP ID='BSLA_IMPORTE' IMP='S' PRC='S'>123,45</CMP>\r\n";
        else
            grande += char(semilla >> 24);
    }
    const struct {
        QString nombre;
        QByteArray bytes;
    } casos[] = {{"VACIO.xml", {}},
                 {"UNO.xml", "x"},
                 {"GRANDE.mdb", grande},
                 {QString::fromUtf8("AÑO€.xml"), "ñ"}};
    clsXml3 export3;
    for (const auto& c : casos) {
        write(folder_ + c.nombre, c.bytes);
        ASSERT_TRUE(export3.Comprime_XML({folder_, c.nombre, "J05"})) << c.nombre.toStdString();
        // Dropping the last three characters keeps the dot: GRANDE.mdb becomes GRANDE.J05.
        const QString final = folder_ + c.nombre.chopped(3) + "J05";
        const auto entries = kestro::zip::list(final);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].name, c.nombre);
        EXPECT_EQ(entries[0].size, c.bytes.size());
        QTemporaryDir out;
        EXPECT_EQ(kestro::zip::unpack(final, out.path()).written, QStringList{c.nombre});
        EXPECT_EQ(read(out.path() + "/" + c.nombre), c.bytes) << c.nombre.toStdString();
    }
}

// As many threads as the processors the process may use: the archive is
// the same bytes on one processor as on all of them.
TEST_F(CompressTest, TheArchiveIsTheSameBytesOnOneProcessorAsOnMany) {
    QByteArray grande;
    quint32 semilla = 777;
    while (grande.size() < 9 * 1024 * 1024 + 17) {
        semilla = semilla * 1103515245u + 12345u;
        grande += (semilla >> 20) % 2 ? QByteArray("<CMP ID='BSPANOM'>Núñez</CMP>\r\n")
                                      : QByteArray(1, char(semilla >> 24));
    }
    write(folder_ + "ENVIO.xml", grande);
    clsXml3 export3;
    ASSERT_TRUE(export3.Comprime_XML({folder_, "ENVIO.xml", "J05"}));
    const QByteArray todos = read(folder_ + "ENVIO.J05");

    cpu_set_t antes;
    ASSERT_EQ(sched_getaffinity(0, sizeof antes, &antes), 0);
    cpu_set_t uno;
    CPU_ZERO(&uno);
    // Takes the first processor the process is allowed to use, since a fixed number might lie
    // outside its mask.
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &antes)) {
            CPU_SET(c, &uno);
            break;
        }
    // The 0 stands for the calling thread; threads it creates from here on inherit the
    // single-processor mask.
    ASSERT_EQ(sched_setaffinity(0, sizeof uno, &uno), 0);
    // The result is kept and asserted only after the mask is restored. A failed ASSERT_TRUE leaves
    // the function at once and would keep later tests on one processor.
    const bool hecho = export3.Comprime_XML({folder_, "ENVIO.xml", "J05"});
    sched_setaffinity(0, sizeof antes, &antes);
    ASSERT_TRUE(hecho);
    EXPECT_EQ(read(folder_ + "ENVIO.J05"), todos);
}

TEST_F(CompressTest, ADatabaseFileKeepsItsNameInTheArchive) {
    write(folder_ + "BASDG.mdb", "SQLite format 3");
    clsXml3 export3;
    EXPECT_TRUE(export3.Comprime_XML({folder_, "BASDG.mdb", "J05"}));
    // value(0) gives a default entry for an empty list, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(kestro::zip::list(folder_ + "BASDG.J05").value(0).name, "BASDG.mdb");
    EXPECT_TRUE(QFile::exists(folder_ + "BASDG.mdb"));
}

TEST_F(CompressTest, MissingFileRaisesAndCopiesNothing) {
    clsXml3 export3;
    EXPECT_THROW(export3.Comprime_XML({folder_, "FALTA.xml", "J05"}), kestro::zip::ZipError);
    EXPECT_FALSE(QFile::exists(folder_ + "FALTA.J05"));
    EXPECT_FALSE(QFile::exists(folder_ + "FALTA.ZIP"));
}

TEST_F(CompressTest, FailedCopyIsRaisedNotPassedOverAsSuccess) {
    ASSERT_TRUE(QDir(folder_).mkdir("ENVIO.J05"));  // nothing can be renamed over a folder
    clsXml3 export3;
    EXPECT_THROW(export3.Comprime_XML({folder_, "ENVIO.xml", "J05"}), quillet3::Quillet3Error);
    // The failure path must clean up too: the intermediate archive is gone and the current folder
    // is the same as after a success.
    EXPECT_FALSE(QFile::exists(folder_ + "ENVIO.ZIP"));
    EXPECT_EQ(QDir::currentPath(), QDir(KESTRO_DIST_DIR).canonicalPath());
}

}  // namespace
