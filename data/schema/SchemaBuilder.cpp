#include "data/schema/SchemaBuilder.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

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
            return {};
        }
        result.push_back({parts[0], parts[1], parts.mid(2)});
    }
    return result;
}

bool buildDatabase(const QString& target, const QStringList& sqlPaths, QString* error) {
    const QString partial = target + ".partial";
    QFile::remove(partial);
    sqlite3* db = nullptr;
    if (sqlite3_open(partial.toUtf8().constData(), &db) != SQLITE_OK) {
        *error = partial + ": " + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // Text columns declare the program's collation, which must be known to create them.
    kestro::data::jet::registerFunctions(db);
    bool ok = true;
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
    for (const QString& path : sqlPaths) {
        if (!ok) break;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = "cannot read " + path;
            ok = false;
            break;
        }
        run(file.readAll(), path);
    }
    if (ok) run("COMMIT", target);
    sqlite3_close(db);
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

bool buildAll(const QString& schemaFolder, const QString& basesFolder, QString* error) {
    const auto list = readDatabaseList(schemaFolder, error);
    if (list.empty()) return false;
    QDir().mkpath(basesFolder);
    const QDir schema(schemaFolder), bases(basesFolder);
    for (const ShippedDatabase& d : list) {
        QStringList paths;
        for (const QString& f : d.sqlFiles) paths << schema.filePath(f);
        if (!buildDatabase(bases.filePath(d.fileName), paths, error)) return false;
    }
    // The workgroup file is only looked for, never read; written anew so the
    // build sees it as up to date.
    QFile workgroup(bases.filePath("System.mdw"));
    if (!workgroup.open(QIODevice::WriteOnly)) {
        *error = "cannot write " + workgroup.fileName();
        return false;
    }
    return true;
}

}  // namespace kestro::schema
