/*
 * Lists and changes the tables and saved queries of one database. A saved query is a row in
 * MSysKestroQueries, and a view is also a TEMP view of the connection, so storing, replacing and
 * removing must keep the two in step. Lookups run through texts on the bare SQLite handle, changes
 * through Connection::execute. The store is created with the first saved query, so its readers ask
 * storeExists first.
 */
#include "platform/provider/Catalog.h"

#include <sqlite3.h>

#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/QuotedNames.h"

namespace kestro::data {

namespace {
// These words are stored in the Kind column and compared exactly: changing one would hide the rows
// already saved under it.
const char* kView = "VIEW";
const char* kProcedure = "PROCEDURE";

[[noreturn]] void notFound(const QString& name) {
    throw ProviderError(errors::ItemNotFound, errortexts::itemNotFound(name));
}

// Gives the first column of every row. A statement that cannot be prepared gives an empty list,
// which callers cannot tell from no rows.
std::vector<QString> texts(sqlite3* db, const char* sql, const std::vector<QString>& args) {
    sqlite3_stmt* raw = nullptr;
    std::vector<QString> result;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return result;
    Statement st(raw);
    for (size_t i = 0; i < args.size(); ++i) {
        const QByteArray bytes = args[i].toUtf8();
        // SQLite must take its own copy, since bytes is gone at the end of this pass, before the
        // statement is stepped.
        sqlite3_bind_text(raw, int(i) + 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(raw) == SQLITE_ROW)
        result.push_back(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))));
    return result;
}

// Checks the pointer before the delegating constructor needs a reference from it.
Connection& opened(const ConnectionPtr& connection) {
    if (!connection) throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
    return *connection;
}

bool storeExists(sqlite3* db) {
    return !texts(db, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ?",
                  {QString::fromLatin1(kSavedQueriesTable)})
                .empty();
}
}  // namespace

Catalog::Catalog(Connection& connection) : connection_(connection) {
    if (!connection_.isOpen())
        throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
}

Catalog::Catalog(const ConnectionPtr& connection) : Catalog(opened(connection)) {}

std::vector<CatalogTable> Catalog::tables() const {
    std::vector<CatalogTable> result;
    sqlite3* db = connection_.handle();
    // "_" stands for any character in LIKE, so it is escaped: "sqlite_sequence" is left out, but a
    // table "sqliteData" is listed.
    for (const QString& name :
         texts(db,
               "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE "
               "'sqlite\\_%' ESCAPE '\\'",
               {})) {
        // The store's own table has this prefix too and so is listed as a system table.
        const bool system = name.left(4).compare(QLatin1String("MSys"), Qt::CaseInsensitive) == 0;
        result.push_back({name, system ? QStringLiteral("SYSTEM TABLE") : QStringLiteral("TABLE")});
    }
    for (const QString& name : views()) result.push_back({name, QStringLiteral("VIEW")});
    std::sort(result.begin(), result.end(), [](const CatalogTable& a, const CatalogTable& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return result;
}

std::vector<QString> Catalog::views() const {
    if (!storeExists(connection_.handle())) return {};
    return texts(connection_.handle(),
                 "SELECT Name FROM MSysKestroQueries WHERE Kind = ? ORDER BY Position",
                 {QString::fromLatin1(kView)});
}

std::vector<QString> Catalog::procedures() const {
    if (!storeExists(connection_.handle())) return {};
    return texts(connection_.handle(),
                 "SELECT Name FROM MSysKestroQueries WHERE Kind = ? ORDER BY Position",
                 {QString::fromLatin1(kProcedure)});
}

// The name matches in any case, but the kind must fit as well: asking for a procedure's text as a
// view throws. remove relies on that throw as its check.
QString Catalog::command(const QString& name, const char* kind) const {
    if (!storeExists(connection_.handle())) notFound(name);
    const auto found = texts(connection_.handle(),
                             "SELECT Command FROM MSysKestroQueries WHERE Name = ? COLLATE NOCASE "
                             "AND Kind = ?",
                             {name, QString::fromLatin1(kind)});
    if (found.empty()) notFound(name);
    return found.front();
}

QString Catalog::viewCommand(const QString& name) const { return command(name, kView); }
QString Catalog::procedureCommand(const QString& name) const { return command(name, kProcedure); }

void Catalog::ensureStore() {
    connection_.execute(
        "CREATE TABLE IF NOT EXISTS MSysKestroQueries (Name TEXT(64) NOT NULL COLLATE NOCASE "
        "PRIMARY KEY, Kind TEXT(10) NOT NULL, Command LONGTEXT NOT NULL, Position INTEGER NOT "
        "NULL)");
}

// sqlite_master is searched without a type, so an index or trigger of that name counts as well as
// a table.
bool Catalog::objectExists(const QString& name) const {
    sqlite3* db = connection_.handle();
    if (!texts(db, "SELECT name FROM main.sqlite_master WHERE name = ? COLLATE NOCASE", {name})
             .empty())
        return true;
    return storeExists(db) &&
           !texts(db, "SELECT Name FROM MSysKestroQueries WHERE Name = ? COLLATE NOCASE", {name})
                .empty();
}

// The name is checked before anything changes. A view is built ahead of its row, so a text that
// fails to build leaves no row behind.
void Catalog::store(const QString& name, const char* kind, const QString& commandText) {
    if (name.trimmed().isEmpty()) throw ProviderError(errors::Syntax, errortexts::emptyQueryName());
    if (objectExists(name)) throw ProviderError(errors::Generic, errortexts::objectExists(name));
    ensureStore();
    // A view is checked by building it; a bad text never reaches the file.
    if (QLatin1String(kind) == QLatin1String(kView)) connection_.createSavedView(name, commandText);
    try {
        // The new position is one above the highest: an empty store gives 0 + 1, and with 1 and 3
        // present the next is 4. views and procedures list in this order.
        connection_.execute(
            "INSERT INTO MSysKestroQueries (Name, Kind, Command, Position) VALUES (?, ?, ?, "
            "(SELECT COALESCE(MAX(Position), 0) + 1 FROM MSysKestroQueries))",
            {Value(name), Value(QString::fromLatin1(kind)), Value(commandText)});
    } catch (...) {
        // Without its row the TEMP view must not stay. For a procedure there is none, and the drop
        // does nothing.
        connection_.dropSavedView(name);
        throw;
    }
}

void Catalog::appendView(const QString& name, const QString& commandText) {
    store(name, kView, commandText);
}

void Catalog::appendProcedure(const QString& name, const QString& commandText) {
    store(name, kProcedure, commandText);
}

// Reading the old text first makes an unknown name throw before anything is dropped, and keeps
// what is needed to rebuild the view. The row is updated last, so a new text that fails leaves the
// stored one as it was.
void Catalog::replaceViewCommand(const QString& name, const QString& commandText) {
    const QString old = viewCommand(name);
    // The old view has to go first, as its name would be taken when the new one is created.
    connection_.dropSavedView(name);
    try {
        connection_.createSavedView(name, commandText);
    } catch (...) {
        connection_.createSavedView(name, old);
        throw;
    }
    connection_.execute("UPDATE MSysKestroQueries SET Command = ? WHERE Name = ? COLLATE NOCASE",
                        {Value(commandText), Value(name)});
}

void Catalog::remove(const QString& name, const char* kind) {
    command(name, kind);  // 3265 when missing
    connection_.execute("DELETE FROM MSysKestroQueries WHERE Name = ? COLLATE NOCASE AND Kind = ?",
                        {Value(name), Value(QString::fromLatin1(kind))});
    if (QLatin1String(kind) == QLatin1String(kView)) connection_.dropSavedView(name);
}

void Catalog::deleteView(const QString& name) { remove(name, kView); }
void Catalog::deleteProcedure(const QString& name) { remove(name, kProcedure); }

// A saved query of either kind is looked for first, so where a table has the same name the query
// is removed and the table stays.
void Catalog::deleteTable(const QString& name) {
    sqlite3* db = connection_.handle();
    if (storeExists(db) &&
        !texts(db, "SELECT Name FROM MSysKestroQueries WHERE Name = ? COLLATE NOCASE", {name})
             .empty()) {
        connection_.execute("DELETE FROM MSysKestroQueries WHERE Name = ? COLLATE NOCASE",
                            {Value(name)});
        connection_.dropSavedView(name);
        return;
    }
    // Fetches the name as the database spells it, and only for a real table, so that an index of
    // that name is not taken for one.
    const auto real = texts(
        db, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
        {name});
    if (real.empty()) throw ProviderError(errors::NoSuchTable, errortexts::noSuchTable(name));
    // A table name cannot be a bound parameter, hence the quoting. "main." keeps the drop from
    // reaching a TEMP or attached object of that name, and keeps the statement from matching the
    // pattern in Connection::dropsSavedQuery.
    connection_.execute("DROP TABLE main." + quotedName(real.front()));
}

}  // namespace kestro::data
