// The cells of a statement's current row, and the native statements of the
// few callers that must read a file as SQLite stores it.

#include <sqlite3.h>

#include "platform/provider/Connection.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"

namespace kestro::data {
namespace {
// SQLite returns a null pointer for a name it does not have; this turns it into a null QString.
QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }
}  // namespace

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

// A column computed by an expression has no origin, so its three names come back empty. An alias
// in the SELECT does not matter: these are the names in the base table.
ColumnOrigin Statement::columnOrigin(int column) const {
    return {utf8(sqlite3_column_table_name(stmt_, column)),
            utf8(sqlite3_column_origin_name(stmt_, column)),
            utf8(sqlite3_column_database_name(stmt_, column))};
}

// This is the type of the value in the current row, not the declared type, so it can differ from
// row to row. Ask for it before text() or bytes(), because their conversions can make SQLite's
// answer undefined.
StorageClass Statement::storageClass(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return StorageClass::Integer;
        case SQLITE_FLOAT:
            return StorageClass::Float;
        case SQLITE_TEXT:
            return StorageClass::Text;
        case SQLITE_BLOB:
            return StorageClass::Blob;
        default:
            return StorageClass::Null;
    }
}

QByteArray Statement::bytes(int column) const {
    // The blob call comes before the size call: it may convert the value, and the size must be
    // that of the converted form. The copy outlives the next step.
    const void* data = sqlite3_column_blob(stmt_, column);
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column));
}

QString Statement::text(int column) const {
    // The text call goes first so that the length then counts UTF-8 bytes. Passing that length
    // keeps a text with an embedded zero character whole.
    const unsigned char* data = sqlite3_column_text(stmt_, column);
    return QString::fromUtf8(reinterpret_cast<const char*>(data),
                             sqlite3_column_bytes(stmt_, column));
}

qint64 Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

void Statement::bindText(int index, const QString& value) {
    const QByteArray b = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because b is gone on return. Indexes
    // start at 1, and a null QString is bound as empty text, not as NULL.
    sqlite3_bind_text(stmt_, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void Statement::bindBytes(int index, const QByteArray& value) {
    sqlite3_bind_blob(stmt_, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
}

Statement Connection::prepareNative(const QString& sql) {
    if (!isOpen()) throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    // With no tail pointer requested, just the first statement in sql is compiled and whatever
    // follows it is ignored.
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &raw, nullptr);
    Statement st(raw);
    if (rc != SQLITE_OK) fail(rc);
    return st;
}

bool Connection::step(Statement& statement) {
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Everything but a row or the end arrives here, a busy database included. There is no return
    // after it, so fail must throw.
    fail(rc);
}

std::vector<QString> Connection::primaryKey(const QString& schema, const QString& table) {
    // pk is the column's 1-based place in the key and 0 outside it, so PRIMARY KEY (b, a) gives b,
    // a whatever the column order. Without a declared key the result is empty.
    Statement st =
        prepareNative(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk > 0 "
                                     "ORDER BY pk"));
    st.bindText(1, table);
    st.bindText(2, schema);
    std::vector<QString> result;
    while (step(st)) result.push_back(st.text(0));
    return result;
}

void Connection::attachAs(const QString& path, const QString& schema) {
    Statement st = prepareNative("ATTACH DATABASE ? AS \"" + schema + "\"");
    st.bindText(1, path);
    // ATTACH yields no row, so this one step does all the work and its false result carries no
    // news; a failure raises from step.
    step(st);
}

}  // namespace kestro::data
