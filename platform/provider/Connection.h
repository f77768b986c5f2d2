#pragma once
// A provider connection to one database file, over SQLite.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/values/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kestro::data {

namespace jet {
struct Translation;
}
class Recordset;
class DatabaseLock;
class WorkingCopy;

// How a cell of the current row is stored, whatever its column declares.
enum class StorageClass { Integer, Float, Text, Blob, Null };

// Where a result column comes from: its base table, column and schema, or
// empty names for an expression.
struct ColumnOrigin {
    QString table;
    QString column;
    QString schema;
};

// A prepared statement that finalizes itself, with the cells of its current row.
class Statement {
  public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

    int columnCount() const;
    ColumnOrigin columnOrigin(int column) const;
    StorageClass storageClass(int column) const;
    // A cell's bytes as stored (a text's UTF-8, a blob's bytes).
    QByteArray bytes(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;

    // Parameters from 1, as SQLite numbers them.
    void bindText(int index, const QString& value);
    void bindBytes(int index, const QByteArray& value);

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setConnectionString(const QString& text) { connectionString_ = text; }
    // An exclusive open fails at once while any other connection has the file.
    void setExclusive(bool exclusive) { exclusive_ = exclusive; }
    const QString& connectionString() const { return connectionString_; }

    // Opens the file the connection string names; never creates one.
    // Throws ProviderError (never with the connection string or password in it).
    void open();
    // Closes the connection and the recordsets still open on it.
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs an action statement (Jet dialect); returns the rows it affected.
    long execute(const QString& sql, const std::vector<Value>& parameters = {});

    // Jet text translated, files attached, parameters bound. With skipKeysPresent,
    // an INSERT ... SELECT leaves out the rows whose key (primary or unique) is
    // already there; any other rule a row breaks still fails it.
    Statement prepare(const QString& sql, const std::vector<Value>& parameters,
                      bool skipKeysPresent = false);
    long executeSkippingKeysPresent(const QString& sql);
    // SQLite's own text, untranslated: for reading a file's catalogue and cells
    // as they are stored. Throws ProviderError.
    Statement prepareNative(const QString& sql);
    // The next row of a statement: true on a row, false at the end; throws on failure.
    bool step(Statement& statement);
    // The primary key columns of a table, in key order.
    std::vector<QString> primaryKey(const QString& schema, const QString& table);
    // Attaches a file under a schema name the caller chose (and checked).
    void attachAs(const QString& path, const QString& schema);

    // One row insert into a table of the connection or of a file it has
    // attached (path empty: its own), values by position, prepared once and
    // run for each row. A text longer than its column fails as Jet's does.
    Statement prepareRowInsert(const QString& path, const QString& table, int columns);
    void insertRow(sqlite3_stmt* stmt, const std::vector<Value>& values);
    // Steps a statement to its end; throws on failure.
    void runToEnd(sqlite3_stmt* stmt);

    // Builds a saved query as a TEMP view of this connection (its files attached).
    void createSavedView(const QString& name, const QString& jetCommand);
    void dropSavedView(const QString& name);

    sqlite3* handle() const { return db_; }
    // The database file's path as the connection string gives it.
    const QString& databasePath() const { return path_; }
    bool isProtected() const { return copy_ != nullptr; }
    // Changes the file's password: closes, re-encrypts (or decrypts when the new
    // one is empty) and opens again. Only on an exclusive connection.
    void changePassword(const QString& oldPassword, const QString& newPassword);

    // To be called after a table was created, changed or dropped other than
    // through execute(): the checks of its text sizes are made again.
    void schemaChanged();

    // A file received from outside (a package, its working copy): its saved
    // queries are never built, so what reads it reads the file's own tables.
    static void markReceived(const QString& path);

    // Attaches the file a statement names with IN '<path>' ahead of time: a
    // transaction cannot attach, so work that writes into another file under
    // one transaction attaches it first.
    void attachFile(const QString& path) { attach(path); }
    // The same for a scratch file, made again whenever it is needed: its
    // changes are journaled in memory and never forced to the disk. A
    // transaction still rolls back; a crash may leave the file unusable.
    void attachScratchFile(const QString& path);
    // Attaches a password-protected file received from outside decrypted in
    // memory, read-only, under the name statements give it with IN '<path>':
    // no decrypted copy of it is ever written to disk.
    void attachReceived(const QString& path, const QString& password);

    // Binds a value the way the provider stores it (Booleans -1/0, dates ISO text).
    static void bind(sqlite3_stmt* stmt, int index, const Value& value);
    // Throws the provider error for the connection's last SQLite failure.
    [[noreturn]] void fail(int code) const;

  private:
    friend class Recordset;
    void attach(const QString& path);
    void createSavedViews();
    bool dropsSavedQuery(const QString& sql);
    std::string insertByName(const jet::Translation& translation, bool skipKeysPresent);
    bool copiedWhole(const jet::Translation& translation, long* rows);
    void refuseAmbiguousSet(const jet::Translation& translation);
    // Jet refuses a text longer than its column's declared size.
    void checkTextSizes(const QString& schema, const QString& table);
    void registerRecordset(Recordset* rs) { recordsets_.insert(rs); }
    void forgetRecordset(Recordset* rs) { recordsets_.erase(rs); }

    QString connectionString_;
    QString path_;
    bool exclusive_ = false;
    std::unique_ptr<DatabaseLock> lock_;
    std::shared_ptr<WorkingCopy> copy_;
    sqlite3* db_ = nullptr;
    QHash<QString, QString> attached_;  // path -> schema
    std::set<Recordset*> recordsets_;
    std::set<QString> sizesChecked_;  // "schema.table" with its size triggers in place
};

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace kestro::data
