/*
 * Compares clsMD5 with fixed digests and with Qt's own MD5, for texts, for steps made by hand and
 * for files. The second half checks Obten_Hash_En_XML, which digests a three-character appendix
 * followed by the BASES part of the XML. There the expected value is worked out from a file that
 * Generar_XML really wrote, so digest and file are held to the same text.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "ExportFixture.h"
#include "lib/export/clsMD5.h"
#include "platform/profile/Windows1252.h"

using namespace exporttest;
using kestro::test::TempProgramFolder;

namespace {

QString reference(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())
        .toUpper();
}

TEST(Md5Test, KnownDigests) {
    clsMD5 md5;
    EXPECT_EQ(md5.DigestStrToHexStr(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(md5.DigestStrToHexStr("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(md5.DigestStrToHexStr("message digest"), "F96B697D7CB7938D525A2F31AAF161D0");
    EXPECT_EQ(md5.DigestStrToHexStr(QString("1234567890").repeated(8)),
              "57EDF4A22BE3C955AC49DA2E2107B67A");
    // MD5 pads with at least nine bytes to a multiple of 64. 55 bytes just fill one block and 56
    // need a second; 119 and 120 are the same border one block later.
    for (int length : {55, 56, 57, 63, 64, 119, 120, 121, 200}) {
        const QString text = QString("k").repeated(length);
        EXPECT_EQ(md5.DigestStrToHexStr(text), reference(text.toLatin1())) << length;
        EXPECT_EQ(md5.DigestStrToHexStr(text, true), reference(text.toLatin1())) << length;
    }
}

TEST(Md5Test, TextIsTakenAsWindows1252) {
    clsMD5 md5;
    // In Windows-1252 ñ is the byte F1 and € the byte 80; Latin-1 has no €.
    EXPECT_EQ(md5.DigestStrToHexStr("Año €"), reference(QByteArray("A\xF1o \x80")));
}

TEST(Md5Test, RegistersAndStepsByHand) {
    clsMD5 md5;
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");  // 0x67452301
    EXPECT_EQ(md5.RegisterB(), "-271733879");  // 0xefcdab89
    md5.MD5Update(2, QByteArray("ab"));
    md5.MD5Update(1, QByteArray("cX"));  // only the first byte counts
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), "900150983CD24FB0D6963F7D28E17F72");
    // A new digest starts from fresh registers. The registers hold the result low byte first, as
    // signed decimals: the digest of the empty text begins D4 1D 8C D9, so A is 0xD98C1DD4, or
    // -645128748.
    md5.DigestStrToHexStr("");
    EXPECT_EQ(QStringList({md5.RegisterA(), md5.RegisterB(), md5.RegisterC(), md5.RegisterD()}),
              QStringList({"-645128748", "78774415", "-1744207639", "2118318316"}));
}

TEST(Md5Test, LongLeftRotate) {
    struct Case {
        int32_t value, bits, result;
    };
    // The count wraps at 32, so 33 turns by 1, while 0 and negative counts change nothing. The
    // result is also written back into the first argument.
    for (const Case& c : {Case{1, 1, 2}, Case{1, 33, 2}, Case{int32_t(0x80000001u), 1, 3},
                          Case{5, 0, 5}, Case{5, -1, 5}, Case{0x12345678, 8, 0x34567812}}) {
        int32_t value = c.value, bits = c.bits;
        EXPECT_EQ(clsMD5::LongLeftRotate(value, bits), c.result);
        EXPECT_EQ(value, c.result);
    }
}

TEST(Md5Test, FileDigestWithMarkAndKey) {
    TempProgramFolder folder;
    const QString path = folder.file("firma.bin");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("CONTENIDO#MARCA\r\n");
    }
    clsMD5 md5;
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0), reference("CONTENIDO#MARCA\r\n"));
    EXPECT_EQ(md5.strMarcaFichero(), "");
    // The last 8 bytes, #MARCA and the line end, stay out of the digest, and the mark is reported
    // without its # and line end.
    EXPECT_EQ(md5.DigestFileToHexStr(path, 8), reference("CONTENIDO"));
    EXPECT_EQ(md5.strMarcaFichero(), "MARCA");
    EXPECT_TRUE(md5.booProcesoOK());

    // The key is padded with spaces to 64 bytes, 5 + 59, and digested ahead of the content.
    const QByteArray key = QByteArray("clave") + QByteArray(59, ' ');
    EXPECT_EQ(md5.DigestFileToHexStr(path, 8, QString("clave")), reference(key + "CONTENIDO"));

    md5.DigestFileToHexStr(folder.file("falta.bin"), 0);
    EXPECT_FALSE(md5.booProcesoOK());
    EXPECT_EQ(md5.intError(), 53);
    EXPECT_FALSE(md5.strError().isEmpty());
}

class HashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        buildDatabases(folder_);
        bases_.elements = {base(folder_, "ENVIO"), base(folder_, "MIXTA")};
    }
    TempProgramFolder folder_;
    T_BasesArray bases_;
    const T_XML xml_{QString(), "no.xml", "J05"};
};

TEST_F(HashTest, DigestsTheAppendixAndTheBasesPartOfTheXml) {
    clsXml3 export3;
    const QString hash = export3.Obten_Hash_En_XML("K5#", bases_, xml_);
    const T_XML file{folder_.path() + "/", "E.xml", "J05"};
    ASSERT_TRUE(export3.Generar_XML({{"HASH", hash}}, bases_, file, "titulo"));
    const QString bases = basesPart(readXml(file.Ubica + file.Nombre).text);
    // Shows that basesPart found its closing tag before the slice is digested.
    ASSERT_TRUE(bases.endsWith("</BASES>\r\n"));
    EXPECT_EQ(hash, reference(kestro::text::toWindows1252("K5#" + bases)));

    // Neither the pairs, the title nor the file take part; the appendix does.
    clsXml3 other;
    EXPECT_EQ(other.Obten_Hash_En_XML("K5#", bases_, {"/x/", "y.xml", "Z"}), hash);
    EXPECT_NE(other.Obten_Hash_En_XML("K5$", bases_, xml_), hash);
}

TEST_F(HashTest, AnyChangeOfTheContentChangesIt) {
    clsXml3 export3;
    const QString before = export3.Obten_Hash_En_XML("K5#", bases_, xml_);
    // The new text is as long as the old, and the same object must still notice it.
    folder_.exec(folder_.basesPath() + "MIXTA.mdb", {"UPDATE Obliga SET CAMPO = 'x>z'"});
    EXPECT_NE(export3.Obten_Hash_En_XML("K5#", bases_, xml_), before);
}

TEST_F(HashTest, EmptyListGivesTheEmptyText) {
    clsXml3 export3;
    // With no bases the result is empty, not the digest of the appendix alone.
    EXPECT_EQ(export3.Obten_Hash_En_XML("K5#", T_BasesArray{}, xml_), "");
}

}  // namespace
