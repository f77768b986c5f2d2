/*
 * Offers table definitions, fields, saved queries, transactions and password changes on top of one
 * Connection. OpenDatabase opens the connection; tableDef loads a table's columns on the first
 * request and keeps them in tables_ under the upper-cased name. A Field that belongs to a table
 * points back to its TableDef, so a change to its position or properties goes at once through
 * saveDetails into kColumnsTable. References to a TableDef or Field last only until newPassword,
 * close or the destructor empties that cache.
 */
#include "platform/provider/Dao.h"

#include <sqlite3.h>

#include "platform/provider/Catalog.h"
#include "platform/provider/ConnectionString.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/QuotedNames.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/TypeCodes.h"

namespace kestro::data::dao {

namespace {
[[noreturn]] void itemNotFound(const QString& name) {
    throw ProviderError(errors::ItemNotFound, errortexts::daoItemNotFound(name));
}

[[noreturn]] void propertyNotFound(const QString& name) {
    throw ProviderError(errors::PropertyNotFound, errortexts::propertyNotFound(name));
}

// The engine's field type of a declared column type.
int daoType(const QString& declared) {
    // appendField switches on the same numbering when it declares a column, so the two must agree
    // wherever both have a case.
    switch (typeCodeForDeclaration(declared)) {
        case types::Boolean:
            return 1;
        case types::UnsignedTinyInt:
            return 2;
        case types::SmallInt:
            return 3;
        case types::Integer:
            return 4;
        case types::Currency:
            return 5;
        case types::Single:
            return 6;
        case types::Double:
            return 7;
        case types::Date:
            return 8;
        case types::LongVarWChar:
            return 12;
        case types::Numeric:
            return 20;
        default:
            return dbText;
    }
}

// TEXT(64) gives 64. A declaration without parentheses gives 0, as does content that is not a
// whole number.
int declaredSize(const QString& declared) {
    const int open = declared.indexOf('('), close = declared.indexOf(')');
    if (open < 0 || close < open) return 0;
    return declared.mid(open + 1, close - open - 1).trimmed().toInt();
}

// The password is the last piece the program writes (";pwd=" and the text as
// typed), so it runs to the end and may hold a ";" of its own.
QString passwordOf(const QString& connect) {
    // With ";pwd=a;b" the first piece is empty, the second starts at 1 and has its "=" at 3 within
    // the piece, so the result is everything from 5 on: "a;b".
    qsizetype start = 0;
    while (start <= connect.size()) {
        const qsizetype end = connect.indexOf(';', start);
        const QString piece = connect.mid(start, end < 0 ? -1 : end - start);
        const qsizetype eq = piece.indexOf('=');
        if (eq > 0 &&
            piece.left(eq).trimmed().compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0)
            return connect.mid(start + eq + 1);
        if (end < 0) break;
        start = end + 1;
    }
    return QString();
}

// Runs SQL directly on the SQLite handle, without the Jet translation that Connection::execute
// applies.
void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before it is freed.
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        const errortexts::EngineError e = errortexts::engineError(
            sqlite3_errcode(db), sqlite3_extended_errcode(db), text, errortexts::systemErrno(db));
        throw ProviderError(errors::Generic, e.description);
    }
}
}  // namespace

// --- Field ---

void Field::setOrdinalPosition(int position) {
    ordinal_ = position;
    // A field fresh from createField has no table yet; its position stays in the object until
    // appendField saves it.
    if (appended_ && table_) table_->saveDetails(*this);
}

Value Field::property(const QString& name) const {
    // Properties are keyed by upper-cased name, so the lookup ignores case while the Property
    // keeps its name as given.
    const auto it = properties_.find(name.toUpper());
    if (it == properties_.end()) propertyNotFound(name);
    return it->second.value;
}

void Field::setProperty(const QString& name, const Value& value) {
    const auto it = properties_.find(name.toUpper());
    if (it == properties_.end()) propertyNotFound(name);
    it->second.value = value;
    if (appended_ && table_) table_->saveDetails(*this);
}

Property Field::createProperty(const QString& name, int type, const Value& value) const {
    return Property{name, type, value};
}

void Field::appendProperty(const Property& property) {
    if (properties_.count(property.name.toUpper()))
        throw ProviderError(errors::ObjectExists, errortexts::objectExistsInCollection());
    properties_[property.name.toUpper()] = property;
    if (appended_ && table_) table_->saveDetails(*this);
}

// --- TableDef ---

void TableDef::load() {
    fields_.clear();
    sqlite3* db = connection_->handle();
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "SELECT cid, name, type FROM pragma_table_info(?)", -1, &raw, nullptr);
    // Takes over the raw statement and finalizes it on every way out, including the throw for a
    // missing table.
    Statement st(raw);
    const QByteArray table = name_.toUtf8();
    sqlite3_bind_text(raw, 1, table.constData(), table.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        auto f = std::make_unique<Field>();
        f->ordinal_ = sqlite3_column_int(raw, 0);
        f->name_ = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)));
        const QString declared =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 2)));
        f->type_ = daoType(declared);
        f->size_ = declaredSize(declared);
        f->appended_ = true;
        f->table_ = this;
        fields_.push_back(std::move(f));
    }
    // SQLite reports an unknown table as no rows, not as an error, so an empty list means the
    // table is missing.
    if (fields_.empty()) itemNotFound(name_);
    // The details kept beside the table: descriptions and positions set by the program.
    Recordset details;
    // When the details cannot be read, the fields keep the positions SQLite gave them and have no
    // description.
    try {
        details.open(QStringLiteral("SELECT ColumnName, Ordinal, Description FROM ") +
                         kColumnsTable + " WHERE TableName = ?",
                     connection_, 1, 3, -1, {Value(name_)});
    } catch (const ProviderError&) {
        return;  // no details kept in this file
    }
    for (; !details.eof(); details.moveNext()) {
        const QString column = details.value(0).toText();
        for (auto& f : fields_) {
            if (f->name_.compare(column, Qt::CaseInsensitive) != 0) continue;
            if (!details.value(1).isNull()) f->ordinal_ = details.value(1).toInteger();
            if (!details.value(2).isNull())
                f->properties_[QStringLiteral("DESCRIPTION")] =
                    Property{QStringLiteral("Description"), dbText, details.value(2)};
        }
    }
}

Field& TableDef::field(const QString& name) {
    for (auto& f : fields_)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0) return *f;
    itemNotFound(name);
}

Field TableDef::createField(const QString& name, int type, int size) const {
    Field f;
    f.name_ = name;
    f.type_ = type;
    f.size_ = size;
    return f;
}

Field& TableDef::appendField(const Field& field) {
    // Checked before the file is touched, and without regard to case, because SQLite treats column
    // names that way too.
    for (auto& f : fields_)
        if (f->name_.compare(field.name_, Qt::CaseInsensitive) == 0)
            throw ProviderError(errors::FieldTwice, errortexts::fieldTwice(field.name_));
    QString declared;
    switch (field.type_) {
        case 1:
            // SQLite adds a NOT NULL column only with a default that is not null; the rows already
            // there then read as 0.
            declared = "BIT NOT NULL DEFAULT 0";
            break;
        case 2:
            declared = "BYTE";
            break;
        case 3:
            declared = "SMALLINT";
            break;
        case 4:
            declared = "INTEGER";
            break;
        case 5:
            declared = "CURRENCY";
            break;
        case 6:
            declared = "SINGLE";
            break;
        case 7:
            declared = "DOUBLE";
            break;
        case 8:
            declared = "DATETIME";
            break;
        case 12:
            declared = "LONGTEXT COLLATE JETTEXT";
            break;
        default:
            declared =
                QStringLiteral("TEXT(%1) COLLATE JETTEXT").arg(field.size_ > 0 ? field.size_ : 255);
    }
    const QByteArray sql = ("ALTER TABLE " + quotedName(name_) + " ADD COLUMN " +
                            quotedName(field.name_) + " " + declared)
                               .toUtf8();
    exec(connection_->handle(), sql.constData());
    // The ALTER went past Connection::execute, so the connection has to be told to renew its text
    // size checks.
    connection_->schemaChanged();
    auto f = std::make_unique<Field>(field);
    f->appended_ = true;
    f->table_ = this;
    // Position 0 counts as not set and puts the field last: with three fields already there, the
    // new one gets 3.
    if (f->ordinal_ == 0) f->ordinal_ = int(fields_.size());
    // The vector holds pointers, so growing it leaves references to earlier fields valid.
    fields_.push_back(std::move(f));
    saveDetails(*fields_.back());
    return *fields_.back();
}

void TableDef::saveDetails(const Field& field) {
    connection_->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kColumnsTable +
                         " (TableName TEXT(64) NOT NULL COLLATE JETTEXT, ColumnName TEXT(64) NOT "
                         "NULL COLLATE JETTEXT, Ordinal SMALLINT, Description LONGTEXT, PRIMARY "
                         "KEY (TableName, ColumnName))");
    // Of a field's properties only the description is written to the file; others live as long as
    // the Field object.
    const auto it = field.properties_.find(QStringLiteral("DESCRIPTION"));
    const Value description = it == field.properties_.end() ? Value::null() : it->second.value;
    // The primary key allows one row for each table and column, so the old row goes before the new
    // one is inserted.
    connection_->execute(
        QStringLiteral("DELETE FROM ") + kColumnsTable + " WHERE TableName = ? AND ColumnName = ?",
        {Value(name_), Value(field.name_)});
    connection_->execute(
        QStringLiteral("INSERT INTO ") + kColumnsTable +
            " (TableName, ColumnName, Ordinal, Description) VALUES (?, ?, ?, ?)",
        {Value(name_), Value(field.name_), Value(int32_t(field.ordinal_)), description});
}

// --- Database ---

std::unique_ptr<Database> Database::OpenDatabase(const QString& path, bool exclusive, bool,
                                                 const QString& connect) {
    std::unique_ptr<Database> db(new Database());
    // Kept so that newPassword can compare the old password it is given.
    db->password_ = passwordOf(connect);
    auto connection = std::make_shared<Connection>();
    QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                   ConnectionString::quote(path);
    if (!db->password_.isEmpty())
        text += ";Jet OLEDB:Database Password=" + ConnectionString::quote(db->password_);
    connection->setConnectionString(text);
    connection->setExclusive(exclusive);
    try {
        connection->open();
    } catch (const ProviderError& e) {
        // These two native codes become the error's main number, which is where callers look for
        // them; other failures pass on unchanged.
        if (e.native() == native::FileInUse)
            throw ProviderError(native::FileInUse, e.description());
        if (e.native() == native::FileNotFound)
            throw ProviderError(native::FileNotFound, e.description());
        throw;
    }
    db->connection_ = std::move(connection);
    return db;
}

Database::~Database() {
    if (connection_ && connection_->isOpen()) {
        // Calls SQLite directly and ignores the result, because exec could throw and a destructor
        // must not.
        if (inTransaction_)
            sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        connection_->close();
    }
}

TableDef& Database::tableDef(const QString& name) {
    if (!connection_ || !connection_->isOpen()) itemNotFound(name);
    // This creates an empty slot for a new name. If load throws, the slot stays null, so the next
    // request tries the file again.
    auto& slot = tables_[name.toUpper()];
    if (!slot) {
        auto table = std::make_unique<TableDef>();
        table->name_ = name;
        table->connection_ = connection_;
        table->load();  // 3265 when the file has no such table
        slot = std::move(table);
    }
    return *slot;
}

bool Database::hasQueryDef(const QString& name) const {
    Catalog catalog(*connection_);
    // The comparison respects case, unlike the lookup of tables and fields.
    for (const QString& v : catalog.views())
        if (v == name) return true;
    for (const QString& p : catalog.procedures())
        if (p == name) return true;
    return false;
}

void Database::createQueryDef(const QString& name, const QString& sql) {
    Catalog catalog(*connection_);
    // The first word decides: a text starting with SELECT in any case is stored as a view,
    // anything else, such as an INSERT, as a procedure.
    if (sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        catalog.appendView(name, sql);
    else
        catalog.appendProcedure(name, sql);
}

void Database::execute(const QString& sql) { connection_->execute(sql); }

void Database::beginTrans() {
    exec(connection_->handle(), "BEGIN");
    // Reached only when BEGIN succeeded, since exec throws otherwise. In the same way a failed
    // COMMIT leaves the flag set, and the destructor still rolls back.
    inTransaction_ = true;
}

void Database::commitTrans() {
    exec(connection_->handle(), "COMMIT");
    inTransaction_ = false;
}

void Database::rollback() {
    exec(connection_->handle(), "ROLLBACK");
    inTransaction_ = false;
    // TEMP views follow the rollback; the file's catalogue does too.
}

void Database::newPassword(const QString& oldPassword, const QString& newPassword) {
    if (oldPassword != password_)
        throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
    // Drops the loaded tables before the connection closes and reopens the file, so references
    // handed out earlier end here, even if the change then fails.
    tables_.clear();
    connection_->changePassword(oldPassword, newPassword);
    // Set only after the change succeeded; after a failure the old password remains the one to
    // match.
    password_ = newPassword;
}

void Database::close() {
    tables_.clear();
    if (connection_ && connection_->isOpen()) connection_->close();
}

}  // namespace kestro::data::dao
