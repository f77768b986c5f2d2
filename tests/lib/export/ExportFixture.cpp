/*
 * Builds the small databases the export tests read and takes the written XML apart again. The
 * tables mix ordinary values with NULLs, markup characters, system tables and names differing only
 * in case. readXml decodes the file and basesPart cuts out the section that is digested.
 */
#include "ExportFixture.h"

#include <QtEndian>
#include <memory>

#include "platform/provider/Catalog.h"
#include "platform/provider/Connection.h"

namespace exporttest {

void buildDatabases(kestro::test::TempProgramFolder& folder) {
    const QString envio = folder.createDatabase(
        "ENVIO.mdb",
        {"CREATE TABLE DATOS (ID INTEGER, NOMBRE TEXT(50), IMPORTE DOUBLE, ALTA DATETIME, "
         "ACTIVO BIT NOT NULL DEFAULT 0)",
         "INSERT INTO DATOS VALUES (1, 'A<B & \"C\" ''d''', 1234.5, '2026-03-01', -1)",
         "INSERT INTO DATOS VALUES (2, NULL, NULL, NULL, 0)",
         "INSERT INTO DATOS VALUES (3, '', 0.25, NULL, 0)", "CREATE TABLE MSysRaro (A TEXT(5))",
         "INSERT INTO MSysRaro VALUES ('x')", "CREATE TABLE msysotra (A TEXT(5))",
         "INSERT INTO msysotra VALUES ('x')",
         "CREATE TABLE OBLIGA (TABLA TEXT(30), CAMPO TEXT(30), OBLIGA BIT)",
         "INSERT INTO OBLIGA VALUES ('DATOS', 'ID', -1)", "CREATE TABLE VACIA (A TEXT(5))"});
    auto connection = std::make_shared<kestro::data::Connection>();
    connection->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + envio);
    connection->open();
    // Added through the catalog once the tables exist, since the view selects from DATOS.
    kestro::data::Catalog(*connection).appendView("VISTA", "SELECT ID FROM DATOS WHERE ID = 1");
    connection->close();

    folder.createDatabase(
        "SOLO.mdb", {"CREATE TABLE OBLIGA (TABLA TEXT(30))", "INSERT INTO OBLIGA VALUES ('x')",
                     "CREATE TABLE MSYSFOO (A TEXT(5))"});
    // Table names are one case within a database file.
    folder.createDatabase(
        "MIXTA.mdb", {"CREATE TABLE Obliga (CAMPO TEXT(10))", "INSERT INTO Obliga VALUES ('x>y')"});
}

XmlFile readXml(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    XmlFile out;
    out.bom = bytes.left(2);
    // Joins byte pairs, low byte first, after the two-byte mark; an odd last byte is dropped.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        out.text += QChar(qFromLittleEndian<char16_t>(bytes.constData() + i));
    return out;
}

QString basesPart(const QString& document) {
    const auto start = document.indexOf("<BASES NUMERO=");
    const auto end = document.indexOf("</BASES>\r\n");
    // The closing tag and its line end are 10 characters and belong to the part. Both markers must
    // be present for the slice to be meaningful.
    return document.mid(start, end + 10 - start);
}

}  // namespace exporttest
