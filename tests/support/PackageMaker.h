#pragma once
// Builds received data packages (.J05) from fixture data: a ZIP holding the
// password-protected package database and its log in Windows-1252. Free of
// the test framework, so the build's sample-package tool uses it too.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/values/Value.h"

namespace kestro::test {

// The rows of one table: values by column name, in row order.
struct TableRows {
    QString table;
    QStringList columns;
    QList<QList<Value>> rows;
};

// Another member of the archive, as stored (its name may be anything).
struct ExtraMember {
    QString name;
    QByteArray content;
};

struct PackageContents {
    QStringList schema;  // CREATE TABLE statements of the package database
    QList<TableRows> tables;
    QString password;  // the database password, as the department sets it; empty: none
    QString databaseName = QStringLiteral("DBBSJLAD.mde");
    QString logName = QStringLiteral("LOGBSJLA.txt");
    QStringList logLines;  // see logFor()
    QList<ExtraMember> extras;
    bool withDatabase = true;
    bool withLog = true;
};

// The CREATE TABLE statements of a SQL file, optionally only of the named tables.
QStringList createTablesFrom(const QString& sqlFile, const QStringList& tables = {});
QStringList createTablesFrom(const QStringList& sqlFiles, const QStringList& tables = {});

// The shipped schema files of the tables a load reads and writes, under the source folder.
QStringList loadSchemaFiles(const QString& sourceFolder);

// A package log of ten lines: line 8 carries the NIF at position 23, line 10
// the responsible person's identity number at 23 and name from 35.
QStringList logFor(const QString& nif, const QString& dniResponsable,
                   const QString& nombreResponsable);

// Writes the package; false with the reason on failure.
bool makePackage(const PackageContents& contents, const QString& packagePath,
                 QString* error = nullptr);

// A fictitious entity with two projects, ready for makePackage (schema and log filled in).
PackageContents samplePackage(const QStringList& schema, const QString& nif,
                              const QString& password);

// The package the build ships (README, "Trying it"): the sample above with a
// project of every menu variant, each with its granted figures.
PackageContents shippedSamplePackage(const QStringList& schema, const QString& nif,
                                     const QString& password);

}  // namespace kestro::test
