/*
 * Follows a delivery from end to end: digest the databases, write the XML with that digest among
 * its pairs, then read the file as its receiver would. Further tests fix how values are rendered,
 * which characters and arguments are refused and what the error says. The last two check which
 * copy of libQuillet3.so serves a new object, by asking the dynamic loader where its code lives.
 * SetUp builds the ENVIO and MIXTA databases anew for each test, so a test may alter them freely.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include "ExportFixture.h"
#include "lib/export/CreaExportador.h"
#include "lib/export/Quillet3Error.h"
#include "platform/profile/Windows1252.h"

using exporttest::base;
using kestro::Value;
using kestro::test::TempProgramFolder;

namespace {

class EntregaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exporttest::buildDatabases(folder_);
        bases_.elements = {base(folder_, "ENVIO"), base(folder_, "MIXTA")};
        xml_ = {folder_.basesPath(), "ENVIO.xml", "J05"};
    }
    QString ruta() const { return xml_.Ubica + xml_.Nombre; }
    TempProgramFolder folder_;
    T_BasesArray bases_;
    T_XML xml_;
    clsXml3 export3_;
};

// What the receiving side does: parse the file as XML and digest its BASES
// part on its own, as the three characters and the Windows-1252 bytes.
TEST_F(EntregaTest, TheReceivingSideParsesTheFileAndFindsTheSameDigest) {
    const QString hash = export3_.Obten_Hash_En_XML("K05", bases_, xml_);
    ASSERT_TRUE(
        export3_.Generar_XML({{"HASH", hash}, {"NOMBRE", "Pérez & Hijos"}}, bases_, xml_, "Envío"));
    QFile file(ruta());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // The reader gets the raw bytes and has to work out the encoding from the byte-order mark, as
    // a receiver's parser does.
    QXmlStreamReader reader(bytes);
    QStringList valores;
    QString nombre;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (reader.name() == u"CMP" && reader.attributes().value("ID") == u"NOMBRE")
            valores << reader.readElementText();
        // This is the NOMBRE element made from the identification pair, not the CMP field of that
        // name collected above.
        if (reader.name() == u"NOMBRE") nombre = reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(nombre, "Pérez & Hijos");
    // One value for each DATOS row: the markup characters come back unescaped, and NULL and the
    // empty text both arrive as empty.
    EXPECT_EQ(valores, QStringList({"A<B & \"C\" 'd'", "", ""}));

    const QString texto = exporttest::readXml(ruta()).text;
    const QByteArray digerido = "K05" + kestro::text::toWindows1252(exporttest::basesPart(texto));
    EXPECT_EQ(hash,
              QString::fromLatin1(
                  QCryptographicHash::hash(digerido, QCryptographicHash::Md5).toHex().toUpper()));
}

TEST_F(EntregaTest, AValueIsRenderedOneWay) {
    // Midnight drops the time from a date. Numbers take a decimal comma, no thousands separator
    // and at most 15 significant digits, so 1/3 ends after fifteen threes and 3.0 is just 3.
    // Spaces around a text are kept.
    const QDateTime dia(QDate(2005, 3, 1), QTime(0, 0));
    const struct {
        Value valor;
        const char* texto;
    } casos[] = {
        {Value(QStringLiteral(" texto ")), " texto "},
        {Value(int16_t(-7)), "-7"},
        {Value(int32_t(123456)), "123456"},
        {Value(3.0), "3"},
        {Value(1234.5), "1234,5"},
        {Value(1.0 / 3.0), "0,333333333333333"},
        {Value(dia), "01/03/2005"},
        {Value(QDateTime(QDate(2005, 3, 1), QTime(9, 5, 7))), "01/03/2005 09:05:07"},
        {Value(true), "Verdadero"},
        {Value(false), "Falso"},
        {Value::null(), ""},
    };
    for (const auto& c : casos) EXPECT_EQ(clsXml3::Texto_Valor(c.valor), c.texto) << c.texto;
}

// The message names the table and the row by its key (not its place in the
// XML): a table without a key of its own by its first column.
TEST_F(EntregaTest, ACharacterXmlDoesNotAllowStopsTheFileNamingWhereItStands) {
    TempProgramFolder::exec(folder_.basesPath() + "MIXTA.mdb",
                            {"INSERT INTO Obliga VALUES ('a' || char(1) || 'b')"});
    // Caught by hand instead of with EXPECT_THROW because the description is checked too; the
    // refused character appears in it as a question mark.
    try {
        export3_.Generar_XML({}, bases_, xml_, "t");
        FAIL() << "no error";
    } catch (const quillet3::Quillet3Error& e) {
        EXPECT_TRUE(e.description().contains("la base MIXTA, tabla Obliga, fila CAMPO = a?b, "
                                             "campo CAMPO"))
            << e.description().toStdString();
        EXPECT_FALSE(e.description().contains("registro")) << e.description().toStdString();
    }
    EXPECT_FALSE(QFile::exists(ruta()));
    // No row of Obliga equals x, so the delete empties the table and the next error can only come
    // from CLAVE. Its key has two columns, and the message must give both, NIF = B1 and NRO = 7,
    // for the second row.
    TempProgramFolder::exec(
        folder_.basesPath() + "MIXTA.mdb",
        {"DELETE FROM Obliga WHERE CAMPO <> 'x'",
         "CREATE TABLE CLAVE (NIF TEXT(9), NRO INTEGER, TEXTO TEXT(50), PRIMARY KEY (NIF, NRO))",
         "INSERT INTO CLAVE VALUES ('B1', 1, 'bien'), ('B1', 7, 'mal' || char(2))"});
    try {
        export3_.Generar_XML({}, bases_, xml_, "t");
        FAIL() << "no error";
    } catch (const quillet3::Quillet3Error& e) {
        EXPECT_TRUE(e.description().contains(
            "la base MIXTA, tabla CLAVE, fila NIF = B1, NRO = 7, campo TEXTO"))
            << e.description().toStdString();
    }
    EXPECT_FALSE(QFile::exists(ruta()));
    // Tab, CR and LF are allowed; so is a character beyond the basic plane.
    EXPECT_TRUE(clsXml3::Es_Texto_XML(QString::fromUtf8("a\tb\r\nc \U0001F600")));
    // A null, a control character, a noncharacter and half of a surrogate pair.
    for (const char16_t c : {u'\0', u'\x1f', u'\xfffe', u'\xd800'})
        EXPECT_FALSE(clsXml3::Es_Texto_XML(QString(QChar(c)))) << int(c);
    // The identification pairs are held to the same rule as the database values, and again no file
    // is left.
    EXPECT_THROW(export3_.Generar_XML({{"NOMBRE", QString(QChar(u'\x0b'))}}, bases_, xml_, "t"),
                 quillet3::Quillet3Error);
    EXPECT_FALSE(QFile::exists(ruta()));
}

// Lengths 0, 2 and 4 are refused, and 3 gives the 32 hex digits of an MD5.
TEST_F(EntregaTest, TheAppendixMustBeThreeCharacters) {
    for (const char* apendice : {"", "K5", "K055"})
        EXPECT_THROW(export3_.Obten_Hash_En_XML(apendice, bases_, xml_), quillet3::Quillet3Error)
            << apendice;
    EXPECT_EQ(export3_.Obten_Hash_En_XML("K05", bases_, xml_).size(), 32);
}

TEST_F(EntregaTest, AFinalExtensionZipIsRefusedAndNothingIsTouched) {
    QFile::copy(folder_.basesPath() + "ENVIO.mdb", folder_.basesPath() + "ENVIO.zip");
    for (const char* extension : {"zip", "ZIP", "Zip"}) {
        const T_XML base = {folder_.basesPath(), "ENVIO.mdb", extension};
        // Comprime_XML clears .zip files from the folder, so the refusal has to come first: the
        // existing ENVIO.zip must outlive the call in every spelling of the extension.
        EXPECT_THROW(export3_.Comprime_XML(base), quillet3::Quillet3Error) << extension;
        EXPECT_TRUE(QFile::exists(folder_.basesPath() + "ENVIO.zip"));
    }
}

// Which file the code of an object comes from.
QString libreriaDe(const clsXml3& objeto) {
    Dl_info info{};
    // An object with virtual functions starts with the pointer to its class's table under the
    // platform's C++ ABI. That table lies in the library that built the object, and dladdr gives
    // the library's path, whereas the static type is the same for every copy.
    const void* vtabla = *reinterpret_cast<void* const*>(&objeto);
    return dladdr(vtabla, &info) && info.dli_fname ? QFileInfo(info.dli_fname).canonicalFilePath()
                                                   : QString();
}

TEST_F(EntregaTest, TheRegisteredLibraryIsTheOneThatRuns) {
    const QString registro = folder_.file("componentes.txt");
    const QString enviada =
        QFileInfo(QStringLiteral(KESTRO_DIST_DIR "/libQuillet3.so")).canonicalFilePath();
    // Nothing registered: the library beside the program.
    EXPECT_EQ(libreriaDe(*quillet3::Crea_clsXml3(registro)), enviada);

    QDir().mkpath(folder_.file("XAQ_QOJ"));
    const QString copia = folder_.file("XAQ_QOJ/libQuillet3.so");
    ASSERT_TRUE(QFile::copy(enviada, copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile lista(registro);
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write(QFileInfo(copia).canonicalFilePath().toUtf8() + "\n");
    // Closed so that the line is on disk before the registration is read.
    lista.close();
    ASSERT_EQ(quillet3::Libreria_Registrada(registro), QFileInfo(copia).canonicalFilePath());
    auto registrado = quillet3::Crea_clsXml3(registro);
    EXPECT_EQ(libreriaDe(*registrado), QFileInfo(copia).canonicalFilePath());
    // And it works: the digest is the same as the shipped library's.
    EXPECT_EQ(registrado->Obten_Hash_En_XML("K05", bases_, xml_),
              export3_.Obten_Hash_En_XML("K05", bases_, xml_));

    // A library others could have changed is never loaded.
    QFile::setPermissions(
        copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther);
    // The call raises an error rather than falling back to the shipped library.
    EXPECT_THROW(quillet3::Crea_clsXml3(registro), quillet3::Quillet3Error);
}

// The register tool that Sorvik starts writes where the program reads.
TEST_F(EntregaTest, ARegistrationByTheRegisterToolTakesEffect) {
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    // Set in this process and inherited by the tool it starts, so both use the same registration
    // under the temporary folder and the user's own stays untouched.
    qputenv("XDG_CONFIG_HOME", folder_.file("config").toUtf8());
    QDir().mkpath(folder_.file("XAQ_QOJ"));
    const QString copia = folder_.file("XAQ_QOJ/libQuillet3.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_DIST_DIR "/libQuillet3.so"), copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // True only if the tool started, ended within 30 seconds and returned 0.
    const auto herramienta = [&](const QStringList& argumentos) {
        QProcess p;
        p.start(QStringLiteral(KESTRO_DIST_DIR "/kestro-regsvr"), argumentos);
        return p.waitForFinished(30000) && p.exitCode() == 0;
    };
    ASSERT_TRUE(herramienta({"/s", copia}));
    EXPECT_EQ(libreriaDe(*quillet3::Crea_clsXml3()), QFileInfo(copia).canonicalFilePath());
    ASSERT_TRUE(herramienta({"/u", "/s", copia}));
    EXPECT_EQ(libreriaDe(*quillet3::Crea_clsXml3()),
              QFileInfo(QStringLiteral(KESTRO_DIST_DIR "/libQuillet3.so")).canonicalFilePath());
    // A null result means the variable was not set, which differs from set but empty, so it is
    // removed rather than set to an empty text.
    if (antes.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", antes);
}

}  // namespace
