/*
 * Makes a temporary program folder and works on its databases through the plain SQLite interface,
 * not the program's data layer. Each call of exec or scalar opens its own connection, registers
 * the program's SQL functions on it before any statement runs, and closes it again, so no
 * connection outlives a call. The folder goes away with the QTemporaryDir member.
 */
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "platform/provider/JetDialect.h"

namespace kestro::test {

TempProgramFolder::TempProgramFolder() {
    QDir root(dir_.path());
    root.mkpath("Bases");
    root.mkpath("RPT");
    root.mkpath("File");
    // Opening for writing is enough to create the empty file; it closes when the constructor ends.
    QFile mdw(root.filePath("Bases/System.mdw"));
    mdw.open(QIODevice::WriteOnly);
}

QString TempProgramFolder::path() const { return dir_.path(); }
QString TempProgramFolder::basesPath() const { return dir_.path() + "/Bases/"; }
QString TempProgramFolder::file(const QString& relative) const {
    return dir_.path() + "/" + relative;
}

QString TempProgramFolder::createDatabase(const QString& name, const QStringList& statements) {
    const QString full = basesPath() + name;
    // An earlier file of that name would keep its tables and make the CREATE statements fail.
    QFile::remove(full);
    exec(full, statements);
    return full;
}

void TempProgramFolder::exec(const QString& databasePath, const QStringList& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &db), SQLITE_OK);
    // Text columns declare the program's collation, which must be known to build them.
    kestro::data::jet::registerFunctions(db);
    for (const QString& s : statements) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &err);
        // Not fatal, so the later statements still run and the connection is still closed.
        EXPECT_EQ(rc, SQLITE_OK) << s.toStdString() << ": " << (err ? err : "");
        sqlite3_free(err);
    }
    sqlite3_close(db);
}

QString TempProgramFolder::scalar(const QString& databasePath, const QString& sql) {
    sqlite3* db = nullptr;
    QString result;
    // Read-only mode never creates a file, so a wrong path gives an empty result and leaves no new
    // database behind.
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        kestro::data::jet::registerFunctions(db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            // The text belongs to the statement and must be copied before sqlite3_finalize. A NULL
            // column gives the same null string as no row.
            result = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
        }
        sqlite3_finalize(st);
    }
    // A failed open can still leave a handle that has to be closed.
    sqlite3_close(db);
    return result;
}

}  // namespace kestro::test
