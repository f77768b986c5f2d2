#pragma once
// The Jet dialect the system's statements are written in, translated to SQLite.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace kestro::data::jet {

struct Translation {
    std::string sql;          // SQLite text (UTF-8); "?" parameters kept in their order
    QStringList attachPaths;  // files named by IN '<path>', in order of first use
    QString error;            // non-empty: the statement is not valid Jet SQL
    // INSERT INTO <table> SELECT without a column list: the target and the
    // SELECT alone, so that the columns can be matched by name.
    QString insertSchema, insertTable;
    std::string insertSelect;
    QStringList insertColumns;  // INSERT INTO <table> (<columns>) SELECT: by position
    // INSERT ... SELECT * FROM <one table>: that table (schema empty when not
    // named), whose columns are the SELECT's.
    QString insertSourceSchema, insertSourceTable;
    bool insertSourceWhole = false;  // ... and every row of it: no WHERE, no ORDER BY
    // The table an INSERT or UPDATE writes (schema empty: the statement's own file).
    QString writeSchema, writeTable;
    // An UPDATE over a join: its SET columns without a table, and the other
    // tables joined (schema, name), in which none of them may also stand.
    QStringList unqualifiedSetColumns;
    std::vector<std::pair<QString, QString>> otherJoinedTables;
};

// Translates one Jet statement; cached by statement text (one UI thread).
std::shared_ptr<const Translation> translate(const QString& jetSql);
// Translates without the cache.
Translation translateUncached(const QString& jetSql);
void clearCache();

// The schema name the translated SQL uses for an attached file.
QString schemaFor(const QString& path);

// Registers the Jet functions and the JETTEXT collation on a connection.
void registerFunctions(sqlite3* db);

// Collation of text columns: case-insensitive, accents as a second-level
// difference, Ñ as its own letter after N.
inline constexpr const char* kTextCollation = "JETTEXT";

// The failure of jet_fit(value, size) and of the size triggers: a text longer
// than the size its column declares.
inline constexpr const char* kTooLong = "kestro: text longer than its column";

}  // namespace kestro::data::jet
