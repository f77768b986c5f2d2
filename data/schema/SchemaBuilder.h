#pragma once
// Builds the shipped databases from their SQL files, for the build and for tests.

#include <QString>
#include <QStringList>
#include <vector>

namespace kestro::schema {

struct ShippedDatabase {
    QString key;       // configuration key (BASDG, BASLA...)
    QString fileName;  // file name in Bases/
    QStringList sqlFiles;
};

// The list in Bases.txt of the schema folder.
std::vector<ShippedDatabase> readDatabaseList(const QString& schemaFolder, QString* error);

// Writes a fresh database file from the SQL files, all or nothing: the file is
// built beside the target and renamed into place once it is whole.
bool buildDatabase(const QString& target, const QStringList& sqlPaths, QString* error);

// Builds every database of the list into basesFolder, with the workgroup file
// the connections ask for.
bool buildAll(const QString& schemaFolder, const QString& basesFolder, QString* error);

}  // namespace kestro::schema
