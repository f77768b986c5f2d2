#pragma once
// Small send databases in a temporary program folder, and the XML read back.

#include <QFile>
#include <QStringList>

#include "lib/export/clsXml3.h"
#include "tests/support/TempProgramFolder.h"

namespace exporttest {

inline QString lines(const QStringList& list) { return list.join(QStringLiteral("\r\n")) + "\r\n"; }

// ENVIO: DATOS (three rows of every kind of value), system tables, OBLIGA, an
// empty table and a saved select query. SOLO: nothing exported. MIXTA: a
// table Obliga.
void buildDatabases(kestro::test::TempProgramFolder& folder);

inline T_Bases base(const kestro::test::TempProgramFolder& folder, const QString& nombre,
                    const QString& password = QString()) {
    return {folder.basesPath(), nombre, QStringLiteral("mdb"), password};
}

// The file's bytes: the byte-order mark, then the UTF-16LE text.
struct XmlFile {
    QByteArray bom;
    QString text;
};
XmlFile readXml(const QString& path);

// The lines of the BASES part of a document.
QString basesPart(const QString& document);

}  // namespace exporttest
