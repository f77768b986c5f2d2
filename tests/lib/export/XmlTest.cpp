/*
 * Runs the XML export of clsXml3 against databases on disk and compares what it writes. For each
 * test the fixture builds a set of databases in a temporary folder; the test lists some of them in
 * a T_BasesArray, may alter them with SQL first, and then calls Generar_XML. The outcome is read
 * back from ENVIO.xml in that same folder, or judged by a false result or an exception. Expected
 * documents are put together line by line in the order of the file, with registro and campos
 * building the records.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "ExportFixture.h"
#include "lib/export/Quillet3Error.h"
#include "platform/provider/Envelope.h"
#include "platform/provider/ProviderError.h"

using namespace exporttest;
using kestro::test::TempProgramFolder;

namespace {

// Takes names and values in turn and makes one CMP line of each pair; a name left without a value
// at the end is dropped. Values go in as they are, so callers pass them already escaped.
QStringList campos(const QStringList& pares) {
    QStringList out;
    for (qsizetype i = 0; i + 1 < pares.size(); i += 2)
        out << "<CMP ID='" + pares[i] + "' IMP='S' PRC='S'>" + pares[i + 1] + "</CMP>";
    return out;
}

// The field count is half the list: ten strings give CAMPOS NUMERO='5'. numero starts again from 1
// in each table.
QStringList registro(int numero, const QStringList& pares) {
    return QStringList{QString("<REGISTRO NOMBRE='%1'>").arg(numero),
                       QString("<CAMPOS NUMERO='%1'>").arg(pares.size() / 2)} +
           campos(pares) + QStringList{"</CAMPOS>", "</REGISTRO>"};
}

class XmlTest : public ::testing::Test {
  protected:
    void SetUp() override { buildDatabases(folder_); }
    // Names the same file as xmlPath(), but split into folder and name, so the two must change
    // together.
    T_XML xml() const { return {folder_.path() + "/", "ENVIO.xml", "J05"}; }
    QString xmlPath() const { return folder_.path() + "/ENVIO.xml"; }

    TempProgramFolder folder_;
};

TEST_F(XmlTest, WritesTheDocumentAsLaidOut) {
    clsXml3 export3;
    T_BasesArray bases;
    bases.lowerBound = 0;  // position 0 is never read: it names no file
    // Four elements from position 0 give an upper bound of 3. The export reads positions 1 to 3,
    // hence BASES NUMERO='3' below.
    bases.elements = {{"/no/such/", "NADA", "mdb", ""},
                      base(folder_, "ENVIO"),
                      base(folder_, "SOLO"),
                      base(folder_, "MIXTA")};
    const T_Identificacion identifica = {{"CIF", "B123"}, {"NOMBRE", "Pérez & Hijos <S.L.>"}};
    // Plain ASCII with one character to replace, each alone: nothing else
    // in the cell sends it the long way.
    folder_.exec(folder_.basesPath() + "MIXTA.mdb",
                 {"INSERT INTO Obliga VALUES ('a&b'), ('c<d'), ('e\"f')"});

    // The last argument ends up inside an XML comment, where its & stays as it is, while the & in
    // NOMBRE is escaped.
    EXPECT_TRUE(export3.Generar_XML(identifica, bases, xml(), "Justificación & 2026"));

    QStringList expected = {"<?xml version='1.0'?>",
                            "<!-- Justificación & 2026 -->",
                            "<ENTIDAD>",
                            "<IDENTIFICACION>",
                            "<CIF>B123</CIF>",
                            "<NOMBRE>Pérez &amp; Hijos &lt;S.L.&gt;</NOMBRE>",
                            "</IDENTIFICACION>",
                            "<BASES NUMERO='3'>",
                            "<BASE NOMBRE=\"ENVIO\">",
                            "<TABLAS NUMERO='3'>",
                            "<TABLA NOMBRE=\"DATOS\">",
                            "<REGISTROS NUMERO='3'>"};
    // Values are written the Spanish way whatever the machine: a decimal comma, Verdadero and
    // Falso for booleans. The apostrophes around d stay unescaped.
    expected += registro(1, {"ID", "1", "NOMBRE", "A&lt;B &amp; &quot;C&quot; 'd'", "IMPORTE",
                             "1234,5", "ALTA", "01/03/2026", "ACTIVO", "Verdadero"});
    // A cell with nothing to show keeps its CMP line with empty text, so every record of the table
    // has the same five fields.
    expected +=
        registro(2, {"ID", "2", "NOMBRE", "", "IMPORTE", "", "ALTA", "", "ACTIVO", "Falso"});
    expected +=
        registro(3, {"ID", "3", "NOMBRE", "", "IMPORTE", "0,25", "ALTA", "", "ACTIVO", "Falso"});
    // A table without rows still counts in TABLAS NUMERO, but gets no REGISTROS element at all,
    // not one with a count of 0.
    expected += {"</REGISTROS>",
                 "</TABLA>",
                 "<TABLA NOMBRE=\"VACIA\">",
                 "</TABLA>",
                 "<TABLA NOMBRE=\"VISTA\">",
                 "<REGISTROS NUMERO='1'>"};
    expected += registro(1, {"ID", "1"});
    // A database with no tables to export differs: it keeps its TABLAS element, with a count of 0.
    expected += {"</REGISTROS>",
                 "</TABLA>",
                 "</TABLAS>",
                 "</BASE>",
                 "<BASE NOMBRE=\"SOLO\">",
                 "<TABLAS NUMERO='0'>",
                 "</TABLAS>",
                 "</BASE>",
                 "<BASE NOMBRE=\"MIXTA\">",
                 "<TABLAS NUMERO='1'>",
                 "<TABLA NOMBRE=\"Obliga\">",
                 "<REGISTROS NUMERO='4'>"};
    // This row comes with the fixture's database; the three inserted above follow it in the order
    // of the INSERT.
    expected += registro(1, {"CAMPO", "x&gt;y"});
    expected += registro(2, {"CAMPO", "a&amp;b"});
    expected += registro(3, {"CAMPO", "c&lt;d"});
    expected += registro(4, {"CAMPO", "e&quot;f"});
    expected += {"</REGISTROS>", "</TABLA>", "</TABLAS>", "</BASE>", "</BASES>", "</ENTIDAD>"};

    const XmlFile file = readXml(xmlPath());
    // FF FE is the byte order mark of UTF-16, little-endian; the XML declaration itself names no
    // encoding.
    EXPECT_EQ(file.bom, QByteArray("\xFF\xFE"));
    EXPECT_EQ(file.text, lines(expected));
}

TEST_F(XmlTest, SkipsSystemTablesAndOnlyUpperCaseObliga) {
    // The two rules treat case differently. MSYS counts in any case but only at the start of the
    // name, so XMSYS stays; OBLIGA must match whole and in capitals.
    for (const auto& [name, skipped] :
         std::vector<std::pair<QString, bool>>{{"MSYSX", true},
                                               {"MSysKestroQueries", true},
                                               {"msysotra", true},
                                               {"mSyS", true},
                                               {"OBLIGA", true},
                                               {"Obliga", false},
                                               {"obliga", false},
                                               {"OBLIGAS", false},
                                               {"MSY", false},
                                               {"XMSYS", false}})
        EXPECT_EQ(clsXml3::Se_Omite_Tabla(name), skipped) << name.toStdString();
}

// An & that already begins an entity is escaped like any other. The & of a replacement must not be
// escaped again: < gives &lt;, never &amp;lt;.
TEST_F(XmlTest, EscapesEachSpecialCharacterOnce) {
    EXPECT_EQ(clsXml3::Codifica_Texto_XML("&amp; <a href=\"x\">'b'</a>"),
              "&amp;amp; &lt;a href=&quot;x&quot;&gt;'b'&lt;/a&gt;");
    EXPECT_EQ(clsXml3::Codifica_Texto_XML(""), "");
}

TEST_F(XmlTest, EmptyListWritesNothing) {
    clsXml3 export3;
    T_BasesArray vacio;
    EXPECT_FALSE(export3.Generar_XML({}, vacio, xml(), "t"));
    T_BasesArray cero;
    cero.lowerBound = 0;
    // One element at position 0 leaves nothing from position 1 on, so the list counts as empty
    // even though it holds a database.
    cero.elements = {base(folder_, "ENVIO")};  // upper bound 0
    EXPECT_FALSE(export3.Generar_XML({}, cero, xml(), "t"));
    EXPECT_FALSE(QFile::exists(xmlPath()));
}

TEST_F(XmlTest, FailureRaisesAndLeavesTheEarlierFile) {
    {
        // The inner block destroys the QFile, which flushes and closes it before the export runs
        // on the same path.
        QFile earlier(xmlPath());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("EARLIER");
    }
    clsXml3 export3;
    T_BasesArray bases;
    // The error comes with the second database, after a good first one, so this also shows that no
    // half-made document replaces the file.
    bases.elements = {base(folder_, "ENVIO"), base(folder_, "FALTA")};
    EXPECT_THROW(export3.Generar_XML({}, bases, xml(), "t"), kestro::data::ProviderError);

    T_BasesArray fuera;
    fuera.lowerBound = 2;  // position 1 lies outside the array
    fuera.elements = {base(folder_, "ENVIO")};
    // Caught by hand rather than with EXPECT_THROW because the error number matters too.
    try {
        export3.Generar_XML({}, fuera, xml(), "t");
        ADD_FAILURE() << "no error";
    } catch (const quillet3::Quillet3Error& e) {
        EXPECT_EQ(e.number(), quillet3::errors::SubscriptOutOfRange);
    }

    QFile earlier(xmlPath());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("EARLIER"));
}

TEST_F(XmlTest, UnwritableFileRaises) {
    clsXml3 export3;
    T_BasesArray bases;
    // SOLO can be read, so what fails here is the writing, into a folder that does not exist.
    bases.elements = {base(folder_, "SOLO")};
    EXPECT_THROW(export3.Generar_XML({}, bases, {folder_.path() + "/no/such/", "X.xml", ""}, "t"),
                 quillet3::Quillet3Error);
}

// Both calls use one object. Anything kept from the first would show up as ENVIO or as a count of
// 2.
TEST_F(XmlTest, SecondCallReflectsOnlyItsDatabases) {
    clsXml3 export3;
    T_BasesArray both;
    both.elements = {base(folder_, "ENVIO"), base(folder_, "SOLO")};
    ASSERT_TRUE(export3.Generar_XML({}, both, xml(), "t"));
    T_BasesArray solo;
    solo.elements = {base(folder_, "SOLO")};
    ASSERT_TRUE(export3.Generar_XML({}, solo, xml(), "t"));
    EXPECT_EQ(basesPart(readXml(xmlPath()).text),
              lines({"<BASES NUMERO='1'>", "<BASE NOMBRE=\"SOLO\">", "<TABLAS NUMERO='0'>",
                     "</TABLAS>", "</BASE>", "</BASES>"}));
}

TEST_F(XmlTest, ReadsAPasswordProtectedDatabase) {
    const QString path = folder_.basesPath() + "SOLO.mdb";
    folder_.exec(path, {"CREATE TABLE DATO (A TEXT(5))", "INSERT INTO DATO VALUES ('uno')"});
    // The password is set last, because the exec above opens the database without one.
    ASSERT_TRUE(kestro::data::envelope::changePassword(path, "", "clave").ok());

    clsXml3 export3;
    T_BasesArray bases;
    bases.elements = {base(folder_, "SOLO", "clave")};
    ASSERT_TRUE(export3.Generar_XML({}, bases, xml(), "t"));
    EXPECT_TRUE(readXml(xmlPath()).text.contains("<CMP ID='A' IMP='S' PRC='S'>uno</CMP>\r\n"));

    bases.elements = {base(folder_, "SOLO", "otra")};
    try {
        export3.Generar_XML({}, bases, xml(), "t");
        ADD_FAILURE() << "no error";
    } catch (const kestro::data::ProviderError& e) {
        EXPECT_EQ(e.number(), kestro::data::errors::NotValidPassword);
        // The message may reach the screen or a log, so it must not repeat the password that was
        // tried.
        EXPECT_FALSE(e.description().contains("otra"));
    }
}

TEST_F(XmlTest, TooManyRowsOverflow) {
    QStringList statements = {"CREATE TABLE MUCHAS (N INTEGER)",
                              "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                              "WHERE n < 32767) INSERT INTO MUCHAS SELECT n FROM c"};
    folder_.createDatabase("GRANDE.mdb", statements);
    clsXml3 export3;
    T_BasesArray bases;
    bases.elements = {base(folder_, "GRANDE")};
    try {
        export3.Generar_XML({}, bases, xml(), "t");
        ADD_FAILURE() << "no error";
    } catch (const quillet3::Quillet3Error& e) {
        EXPECT_EQ(e.number(), quillet3::errors::Overflow);
    }
    EXPECT_FALSE(QFile::exists(xmlPath()));

    // Takes away exactly one row, which leaves 32,766. The same export object is used again, so an
    // overflow must not spoil it for later calls.
    folder_.exec(folder_.basesPath() + "GRANDE.mdb", {"DELETE FROM MUCHAS WHERE N = 1"});
    EXPECT_TRUE(export3.Generar_XML({}, bases, xml(), "t"));  // 32,766 rows still fit
}

}  // namespace
