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
// the connections ask for. With a sample folder, each database also runs, in
// name order, that folder's files named after its key without "BAS" ("dg-*.sql"
// for BASDG, "tr-*.sql" for BASTR).
bool buildAll(const QString& schemaFolder, const QString& basesFolder, QString* error,
              const QString& sampleFolder = QString());

// An empty send database: the named tables of a shipped database, as it
// defines them, so a generation copies every column into its own.
struct SendDatabase {
    QString key;         // configuration key of its name (NOMBREDG, NOMBRELA...)
    QString fileName;    // file name in the send folder
    QString sourceFile;  // the shipped database in Bases/ whose tables it takes
    QStringList tables;
};

// The list in Envio.txt of the schema folder.
std::vector<SendDatabase> readSendDatabaseList(const QString& schemaFolder, QString* error);

// Builds the send databases into sendFolder from the databases already built
// in basesFolder.
bool buildSendDatabases(const QString& schemaFolder, const QString& basesFolder,
                        const QString& sendFolder, QString* error);

}  // namespace kestro::schema
