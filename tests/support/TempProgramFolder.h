#pragma once
// A throw-away program folder (Bases/, RPT/, File/) with real SQLite files.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

namespace kestro::test {

class TempProgramFolder {
  public:
    TempProgramFolder();

    QString path() const;       // the program folder, no trailing slash
    QString basesPath() const;  // Bases/ with a trailing slash, as vgsRutaBases
    QString file(const QString& relative) const;

    // Creates Bases/<name> from the statements (plain SQLite), with the
    // workgroup file beside it; returns its full path.
    QString createDatabase(const QString& name, const QStringList& statements);
    // Runs statements on an existing file with plain SQLite.
    static void exec(const QString& databasePath, const QStringList& statements);
    // First column of the first row of a query, as text ("" when no row).
    static QString scalar(const QString& databasePath, const QString& sql);

  private:
    QTemporaryDir dir_;
};

}  // namespace kestro::test
