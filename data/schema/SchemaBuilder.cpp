/*
 * Turns SQL files into finished SQLite databases, driven by two plain-text lists, Bases.txt and
 * Envio.txt. buildAll runs the SQL files named for each database, and buildSendDatabases then
 * takes table definitions out of those results, so it has to run second. Both end in
 * writeDatabase, which fills a partial file and gives it the final name last. Failures come back
 * as false or an empty list, with the failing step described in *error.
 */
#include "data/schema/SchemaBuilder.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <utility>

#include "platform/provider/JetDialect.h"

namespace kestro::schema {

std::vector<ShippedDatabase> readDatabaseList(const QString& schemaFolder, QString* error) {
    std::vector<ShippedDatabase> result;
    QFile list(QDir(schemaFolder).filePath("Bases.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = "cannot read " + list.fileName();
        return result;
    }
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() < 3) {
            *error = "bad line in Bases.txt: " + line;
            // One bad line empties the whole list, so buildAll stops before it writes a database
            // instead of building only the lines above.
            return {};
        }
        result.push_back({parts[0], parts[1], parts.mid(2)});
    }
    return result;
}

namespace {

// Writes target from scripts (text, where it comes from), all or nothing: the
// file is built beside the target and renamed into place once it is whole.
bool writeDatabase(const QString& target,
                   const std::vector<std::pair<QByteArray, QString>>& scripts, QString* error) {
    const QString partial = target + ".partial";
    // A partial file left by an interrupted run would be opened as it stands, and its tables would
    // clash with the CREATE statements.
    QFile::remove(partial);
    sqlite3* db = nullptr;
    if (sqlite3_open(partial.toUtf8().constData(), &db) != SQLITE_OK) {
        *error = partial + ": " + QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite hands out a handle even when opening fails. It is closed only after its error
        // message has been read.
        sqlite3_close(db);
        return false;
    }
    // Text columns declare the program's collation, which must be known to create them.
    kestro::data::jet::registerFunctions(db);
    bool ok = true;
    // Runs one text, which may hold several statements, and clears ok on an error; where tells the
    // user which script failed. SQLite allocates the message, so sqlite3_free has to release it.
    auto run = [&](const QByteArray& sql, const QString& where) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            *error = where + ": " + QString::fromUtf8(message ? message : "failed");
            ok = false;
        }
        sqlite3_free(message);
        return ok;
    };
    // One file that can be copied: no write-ahead log beside it.
    run("PRAGMA journal_mode=DELETE; BEGIN", target);
    for (const auto& [sql, where] : scripts) {
        if (!ok) break;
        run(sql, where);
    }
    if (ok) run("COMMIT", target);
    // Closing without the COMMIT rolls the scripts back. It also comes before the renaming, since
    // Windows normally refuses to move a file that is open.
    sqlite3_close(db);
    // QFile::rename does not overwrite, so an existing target is removed first, and only when the
    // new file is complete.
    if (ok && QFile::exists(target) && !QFile::remove(target)) {
        *error = "cannot replace " + target;
        ok = false;
    }
    if (ok && !QFile::rename(partial, target)) {
        *error = "cannot write " + target;
        ok = false;
    }
    if (!ok) QFile::remove(partial);
    return ok;
}

// The CREATE TABLE texts of the named tables of a built database.
bool tableDefinitions(const QString& database, const QStringList& tables,
                      std::vector<std::pair<QByteArray, QString>>* scripts, QString* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        *error = database + ": " + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?",
                                 -1, &st, nullptr) == SQLITE_OK;
    if (!ok) *error = database + ": " + QString::fromUtf8(sqlite3_errmsg(db));
    for (const QString& table : tables) {
        if (!ok) break;
        // The one statement serves all the tables, and SQLite refuses to bind a new name until it
        // has been reset.
        sqlite3_reset(st);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_ROW) {
            *error = database + ": no table " + table;
            ok = false;
            break;
        }
        // SQLite stores the text without its closing semicolon. The QByteArray copies it, as the
        // column's pointer dies at the next reset. Only rows of type table are asked for, so
        // separate indexes and triggers do not come along.
        scripts->emplace_back(
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ";",
            database + " " + table);
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Finalizing null, after a failed prepare, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

}  // namespace

// Reads all the scripts before writing, so an unreadable file leaves an existing target untouched.
bool buildDatabase(const QString& target, const QStringList& sqlPaths, QString* error) {
    std::vector<std::pair<QByteArray, QString>> scripts;
    for (const QString& path : sqlPaths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = "cannot read " + path;
            return false;
        }
        scripts.emplace_back(file.readAll(), path);
    }
    return writeDatabase(target, scripts, error);
}

// Same layout as Bases.txt with one more field: key, file name, source database, then at least one
// table, hence the minimum of four parts.
std::vector<SendDatabase> readSendDatabaseList(const QString& schemaFolder, QString* error) {
    std::vector<SendDatabase> result;
    QFile list(QDir(schemaFolder).filePath("Envio.txt"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = "cannot read " + list.fileName();
        return result;
    }
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() < 4) {
            *error = "bad line in Envio.txt: " + line;
            return {};
        }
        result.push_back({parts[0], parts[1], parts[2], parts.mid(3)});
    }
    return result;
}

bool buildSendDatabases(const QString& schemaFolder, const QString& basesFolder,
                        const QString& sendFolder, QString* error) {
    const auto list = readSendDatabaseList(schemaFolder, error);
    if (list.empty()) return false;
    QDir().mkpath(sendFolder);
    const QDir bases(basesFolder), send(sendFolder);
    // Stops at the first failure; send databases finished before it stay in the folder.
    for (const SendDatabase& d : list) {
        std::vector<std::pair<QByteArray, QString>> scripts;
        if (!tableDefinitions(bases.filePath(d.sourceFile), d.tables, &scripts, error) ||
            !writeDatabase(send.filePath(d.fileName), scripts, error))
            return false;
    }
    return true;
}

bool buildAll(const QString& schemaFolder, const QString& basesFolder, QString* error,
              const QString& sampleFolder) {
    const auto list = readDatabaseList(schemaFolder, error);
    if (list.empty()) return false;
    QDir().mkpath(basesFolder);
    const QDir schema(schemaFolder), bases(basesFolder);
    for (const ShippedDatabase& d : list) {
        QStringList paths;
        for (const QString& f : d.sqlFiles) paths << schema.filePath(f);
        // Sample files join the end of the same list, so they run after the tables exist and in
        // the same transaction: a failing sample also keeps the new database from being put in
        // place.
        if (!sampleFolder.isEmpty()) {
            const QDir samples(sampleFolder);
            const QString prefix = d.key.mid(3).toLower() + '-';
            for (const QString& f : samples.entryList({prefix + "*.sql"}, QDir::Files, QDir::Name))
                paths << samples.filePath(f);
        }
        if (!buildDatabase(bases.filePath(d.fileName), paths, error)) return false;
    }
    // The workgroup file is only looked for, never read; written anew so the
    // build sees it as up to date.
    QFile workgroup(bases.filePath("System.mdw"));
    // Reached only when all the databases were built, so a failed run leaves an existing file and
    // its time alone.
    if (!workgroup.open(QIODevice::WriteOnly)) {
        *error = "cannot write " + workgroup.fileName();
        return false;
    }
    return true;
}

}  // namespace kestro::schema
