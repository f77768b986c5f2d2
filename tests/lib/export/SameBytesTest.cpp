// The exact bytes of the file and the digest, pinned: any rewriting of how the
// export reads, renders or writes must leave both as they are.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "ExportFixture.h"
#include "lib/export/Quillet3Error.h"
#include "platform/profile/Windows1252.h"
#include "platform/provider/ProviderError.h"

using namespace exporttest;
using kestro::test::TempProgramFolder;

namespace {

// Taken from the export as it was before its reading and writing were rewritten.
const QString kExpectedHash = "BDAEDDEF954571C5013168DC66487195";

QString md5Hex(const QByteArray& bytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SameBytesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        buildDatabases(folder_);
        // Every kind of value, characters in and outside Windows-1252 (pairs
        // too) and enough rows that the text runs far past any buffer.
        QStringList statements = {
            "CREATE TABLE VALORES (N INTEGER, P SMALLINT, B BYTE, S SINGLE, D DOUBLE, "
            "M CURRENCY, F DATETIME, Y BIT NOT NULL DEFAULT 0, T TEXT(255), L LONGTEXT)",
            "INSERT INTO VALORES VALUES (-2147483647, -32767, 200, 3.1415927, "
            "123456789012345.678, 92233720368.5477, '2026-12-31 23:59:58', -1, "
            "'€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡ÿ ñÑ', 'Ωλ\U0001F600\U0001F600x\ty\r\nz')",
            "INSERT INTO VALORES VALUES (0, 0, 0, 0.1, 1e-7, 0.0001, '1899-12-30', 0, '', "
            "'&<>\"''&amp;')",
            "INSERT INTO VALORES VALUES (NULL, NULL, NULL, NULL, -0.5, NULL, NULL, 0, NULL, NULL)",
            "CREATE TABLE MUCHAS (K INTEGER, V TEXT(255))",
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000) "
            "INSERT INTO MUCHAS SELECT n, substr('ab', 1, n % 3) || "
            "replace(hex(zeroblob(40 + n % 7)), '00', '\U0001F600') FROM c"};
        folder_.createDatabase("VALORES.mdb", statements);
        bases_.elements = {base(folder_, "ENVIO"), base(folder_, "VALORES"), base(folder_, "SOLO"),
                           base(folder_, "MIXTA")};
    }
    T_XML xml() const { return {folder_.path() + "/", "ENVIO.xml", "J05"}; }

    TempProgramFolder folder_;
    T_BasesArray bases_;
};

TEST_F(SameBytesTest, FileAndDigestKeepTheirBytes) {
    const QString expectedFile = "E0BA6EB888D3579F7D7D128E8B96A73B";
    const T_Identificacion identifica = {{"CIF", "B123"}, {"NOMBRE", "Pérez & Hijos €"}};
    for (int vez = 0; vez < 2; ++vez) {  // a second round on the same object
        clsXml3 export3;
        const QString hash = export3.Obten_Hash_En_XML("K05", bases_, xml());
        T_Identificacion pares = identifica;
        pares.push_back({"HASH", hash});
        ASSERT_TRUE(export3.Generar_XML(pares, bases_, xml(), "Título & ñ"));
        const QByteArray bytes = fileBytes(xml().Ubica + xml().Nombre);
        EXPECT_EQ(md5Hex(bytes), expectedFile) << bytes.size();
        EXPECT_EQ(hash, kExpectedHash);
        const QString bases = basesPart(readXml(xml().Ubica + xml().Nombre).text);
        EXPECT_EQ(hash, md5Hex(kestro::text::toWindows1252("K05" + bases)));
    }
    // Read again by the file alone, without the digest's reading.
    clsXml3 solo;
    T_Identificacion pares = identifica;
    pares.push_back({"HASH", kExpectedHash});
    ASSERT_TRUE(solo.Generar_XML(pares, bases_, xml(), "Título & ñ"));
    EXPECT_EQ(md5Hex(fileBytes(xml().Ubica + xml().Nombre)), expectedFile);
}

// The file written from the digest's reading is the file the databases give
// when read again, piece after piece: pieces of the code page (its letters of
// 0x80..0x9F too) and pieces with characters outside it.
TEST_F(SameBytesTest, TheFileFromTheDigestsReadingIsTheFileReadAgain) {
    folder_.createDatabase(
        "PAGINA.mdb",
        {"CREATE TABLE EURO (K INTEGER, V TEXT(255))",
         "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 10000) "
         "INSERT INTO EURO SELECT n, '€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡ÿ ñÑ' || n FROM c",
         "CREATE TABLE GRIEGO (K INTEGER, V TEXT(255))",
         "INSERT INTO GRIEGO VALUES (1, 'Ωλ\U0001F600')"});
    T_BasesArray pagina;
    pagina.elements = {base(folder_, "PAGINA"), base(folder_, "VALORES")};
    const T_XML otro{folder_.path() + "/", "OTRO.xml", "J05"};
    clsXml3 solo;
    ASSERT_TRUE(solo.Generar_XML({}, pagina, otro, "t"));
    clsXml3 export3;
    export3.Obten_Hash_En_XML("K05", pagina, xml());
    ASSERT_TRUE(export3.Generar_XML({}, pagina, xml(), "t"));
    const QByteArray bytes = fileBytes(xml().Ubica + xml().Nombre);
    EXPECT_GT(bytes.size(), 3 << 20);  // several pieces
    EXPECT_EQ(bytes, fileBytes(otro.Ubica + otro.Nombre));
}

// The first database is written and digested while the next is read: a
// reading that fails on the way raises the provider's error, and the object
// digests correctly afterwards.
TEST_F(SameBytesTest, AReadingThatFailsOnTheWayRaisesItsError) {
    clsXml3 export3;
    T_BasesArray falta;
    falta.elements = {base(folder_, "VALORES"), base(folder_, "FALTA")};
    EXPECT_THROW(export3.Obten_Hash_En_XML("K05", falta, xml()), kestro::data::ProviderError);
    EXPECT_EQ(export3.Obten_Hash_En_XML("K05", bases_, xml()), kExpectedHash);
}

// The digest's reading serves the file only while the databases stay as they
// were: a change of the same size right after it still shows.
TEST_F(SameBytesTest, ReadingServesBothOnlyWhileTheFilesStayTheSame) {
    clsXml3 export3;
    T_BasesArray mixta;
    mixta.elements = {base(folder_, "MIXTA")};
    const QString before = export3.Obten_Hash_En_XML("K05", mixta, xml());
    folder_.exec(folder_.basesPath() + "MIXTA.mdb", {"UPDATE Obliga SET CAMPO = 'x>z'"});
    ASSERT_TRUE(export3.Generar_XML({}, mixta, xml(), "t"));
    const QString bases = basesPart(readXml(xml().Ubica + xml().Nombre).text);
    EXPECT_TRUE(bases.contains("'S'>x&gt;z</CMP>")) << bases.toStdString();
    const QString after = export3.Obten_Hash_En_XML("K05", mixta, xml());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, md5Hex(kestro::text::toWindows1252("K05" + bases)));

    // A character XML refuses, met by the digest's reading, still stops the file.
    folder_.exec(folder_.basesPath() + "MIXTA.mdb",
                 {"UPDATE Obliga SET CAMPO = 'a' || char(2) || 'b'"});
    export3.Obten_Hash_En_XML("K05", mixta, xml());
    try {
        export3.Generar_XML({}, mixta, xml(), "t");
        FAIL() << "no error";
    } catch (const quillet3::Quillet3Error& e) {
        EXPECT_TRUE(
            e.description().contains("la base MIXTA, tabla Obliga, fila CAMPO = a?b, campo CAMPO"))
            << e.description().toStdString();
    }
}

}  // namespace
