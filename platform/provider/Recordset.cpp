/*
 * Runs a query to its end when a recordset opens and keeps the rows in memory as raw cells, which
 * become typed values only when read. Edits gather in one buffer; update(), or a move with an edit
 * pending, writes them to SQLite first and then to the rows in memory. Writing needs a result that
 * comes straight from one table, and the row is found again by its key or by the values as read.
 * RowReader is the forward-only counterpart: it steps a live statement, stores no rows and shares
 * the same conversion.
 */
#include "platform/provider/Recordset.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/QuotedNames.h"
#include "platform/provider/TypeCodes.h"

namespace kestro::data {

namespace {
// The text is fetched before its byte count, because fetching can convert the value to UTF-8 and
// so change the length. NULL gives a null string.
QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

[[noreturn]] void closedError() {
    throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
}
}  // namespace

Recordset::Recordset() = default;

Recordset::~Recordset() {
    // The connection was given a raw pointer to this object in open(), so it must drop it before
    // the object goes. After close() or detach() connection_ is empty and nothing is left to do.
    if (connection_) connection_->forgetRecordset(this);
}

// The three unnamed int arguments are ignored. An open recordset is closed first, which drops a
// pending edit, and open_ is set only at the very end, so an exception on the way leaves the
// recordset closed.
void Recordset::open(const QString& sql, const ConnectionPtr& connection, int, int, int,
                     const std::vector<Value>& parameters) {
    if (open_) close();
    if (!connection || !connection->isOpen()) closedError();
    Statement st = connection->prepare(sql, parameters);
    sqlite3_stmt* stmt = st.get();
    readStructure(stmt);
    std::vector<int> dynamicType(fields_.size(), 0);
    int rc;
    rows_.reset(fields_.size());
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < int(fields_.size()); ++c) {
            rows_.appendCell(stmt, c);
            // The first integer, float or text cell decides for a column without a declared type.
            // Cells NULL, 5, 'x' give Integer: NULL leaves the entry at 0, 5 sets it, and 'x' no
            // longer counts.
            if (fields_[size_t(c)].type < 0 && dynamicType[size_t(c)] == 0) {
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        dynamicType[size_t(c)] = types::Integer;
                        break;
                    case SQLITE_FLOAT:
                        dynamicType[size_t(c)] = types::Double;
                        break;
                    case SQLITE_TEXT:
                        dynamicType[size_t(c)] = types::VarWChar;
                        break;
                    default:
                        break;
                }
            }
        }
        rows_.endRow();
    }
    // Rows read before the error are dropped, so a query that breaks off halfway leaves no partial
    // result behind.
    if (rc != SQLITE_DONE) {
        fields_.clear();
        rows_.reset(0);
        connection->fail(rc);
    }
    // An expression's cells read as stored; its field reports the first cell's type.
    readTypes_.clear();
    for (size_t c = 0; c < fields_.size(); ++c) {
        // The negative type is saved before the field's own type is replaced; cellValue() converts
        // by this copy.
        readTypes_.push_back(fields_[c].type);
        // With no rows, or nothing but NULLs, no cell has decided the type and the field reports
        // text.
        if (fields_[c].type < 0)
            fields_[c].type = dynamicType[c] ? dynamicType[c] : types::VarWChar;
    }
    // Has to be set before readKey(), which takes its database handle from it.
    connection_ = connection;
    if (editable()) readKey();
    connection_->registerRecordset(this);
    open_ = true;
    pos_ = 0;
}

// Collects the primary key's columns in key order for rowMatch(). When the query cannot be
// prepared or the table declares no key, the list stays empty and rows are matched by their values
// instead.
void Recordset::readKey() {
    const QString sql =
        QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk > 0 ORDER BY pk");
    sqlite3* db = connection_->handle();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK) return;
    Statement st(raw);
    const QByteArray table = table_.toUtf8();
    const QByteArray schema = schema_.toUtf8();
    sqlite3_bind_text(raw, 1, table.constData(), table.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, schema.constData(), schema.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(raw) == SQLITE_ROW) keyColumns_.push_back(columnText(raw, 0));
}

// Resets everything that belongs to the previous result, then describes the new columns. table_
// and schema_ are filled only if every column comes directly from the same table outside the temp
// schema. For "SELECT a, b + 1 FROM t" the second column has no origin, so both stay empty.
void Recordset::readStructure(sqlite3_stmt* stmt) {
    fields_.clear();
    byName_.clear();
    rows_.reset(0);
    table_.clear();
    schema_.clear();
    keyColumns_.clear();
    editing_ = adding_ = false;
    const int count = sqlite3_column_count(stmt);
    QString table, schema;
    // A statement can return columns and still write, as INSERT ... RETURNING does; such a result
    // is not tied to a table.
    bool oneTable = count > 0 && sqlite3_stmt_readonly(stmt);
    for (int c = 0; c < count; ++c) {
        Field f;
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        f.type = typeCodeForDeclaration(QString::fromUtf8(sqlite3_column_decltype(stmt, c)));
        const char* origin = sqlite3_column_origin_name(stmt, c);
        const char* originTable = sqlite3_column_table_name(stmt, c);
        const char* originSchema = sqlite3_column_database_name(stmt, c);
        if (origin && originTable && originSchema) {
            f.sourceColumn = QString::fromUtf8(origin);
            const QString t = QString::fromUtf8(originTable);
            const QString s = QString::fromUtf8(originSchema);
            // The first column with an origin sets the table, and later ones must agree with it.
            // The schema is compared too, since attached databases can hold tables of the same
            // name.
            if (table.isEmpty()) {
                table = t;
                schema = s;
            } else if (t.compare(table, Qt::CaseInsensitive) != 0 || s != schema) {
                oneTable = false;
            }
        } else {
            oneTable = false;
        }
        // Two columns of one name: the name finds the first, as ADO's does.
        const QString key = f.name.toUpper();
        if (!byName_.contains(key)) byName_.insert(key, c);
        fields_.push_back(f);
    }
    if (oneTable && schema != QLatin1String("temp")) {
        table_ = table;
        schema_ = schema;
    }
}

namespace {
// A stored value as a field of the declared type gives it.
Value convert(int storage, int64_t integer, double real, const char* text, int length, int type) {
    // Tested before the type, so a NULL stays null even in a Boolean column. Callers pass blobs as
    // SQLITE_TEXT, which leaves integer, float and text for the cases below.
    if (storage == SQLITE_NULL) return Value::null();
    auto asText = [&] { return QString::fromUtf8(text, length); };
    switch (type) {
        case types::SmallInt:
        case types::UnsignedTinyInt:
            // Both small types accept the full 16-bit range. 40000 in such a column does not fit,
            // leaves the switch and comes back from the fallback below as a 32-bit integer.
            if (storage == SQLITE_INTEGER && integer >= -32768 && integer <= 32767)
                return Value(int16_t(integer));
            break;
        case types::Integer:
            if (storage == SQLITE_INTEGER && integer >= INT32_MIN && integer <= INT32_MAX)
                return Value(int32_t(integer));
            break;
        case types::Single:
            // An integer cell carries its number in integer and has 0 in real, so the storage
            // class must choose which one is read. Text in a number column is returned as text by
            // the fallback.
            if (storage != SQLITE_TEXT)
                return Value(float(storage == SQLITE_INTEGER ? double(integer) : real));
            break;
        case types::Double:
        case types::Numeric:
            if (storage != SQLITE_TEXT)
                return Value(storage == SQLITE_INTEGER ? double(integer) : real);
            break;
        case types::Currency:
            if (storage != SQLITE_TEXT)
                return Value::currency(storage == SQLITE_INTEGER ? double(integer) : real);
            break;
        case types::Boolean:
            // Nonzero numbers all count as true, so -1 and 1 read the same.
            if (storage != SQLITE_TEXT)
                return Value(storage == SQLITE_INTEGER ? integer != 0 : real != 0);
            break;
        case types::Date: {
            QDateTime date;
            // The ISO form is tried first on the raw bytes; a QString is built only when that
            // fails and the regional form has to be tried. Text that is no date, or a number, is
            // given as stored.
            if (storage == SQLITE_TEXT && (regional::parseIsoDate(text, length, &date) ||
                                           regional::parseDate(asText(), &date)))
                return Value(date);
            break;
        }
        case types::Char:
        case types::VarWChar:
        case types::LongVarWChar:
            // A number in a text column reads as SQLite's text of it.
            if (storage == SQLITE_INTEGER) return Value(QString::number(integer));
            if (storage == SQLITE_FLOAT) {
                // The 'g' format drops trailing zeros, so 3.0 first becomes "3" and then gets ".0"
                // back, while 2.5 and 1e+20 stay as they are. The finite test keeps the suffix off
                // infinity and NaN.
                QString t = QString::number(real, 'g', 15);
                if (std::isfinite(real) && !t.contains('.') && !t.contains('e')) t += ".0";
                return Value(t);
            }
            return Value(asText());
        default:
            break;
    }
    // The stored value does not fit the declared type: give it as stored.
    switch (storage) {
        case SQLITE_INTEGER:
            // SQLite integers have 64 bits. 3000000000 is above INT32_MAX, 2147483647, and
            // therefore comes out as a double.
            if (integer >= INT32_MIN && integer <= INT32_MAX) return Value(int32_t(integer));
            return Value(double(integer));
        case SQLITE_FLOAT:
            return Value(real);
        default:
            return Value(asText());
    }
}
}  // namespace

// Numbers are kept in the cell itself; text goes to the end of one buffer shared by all rows, and
// the cell remembers offset and length. Nothing is converted to the field's type here.
void RowStore::appendCell(sqlite3_stmt* stmt, int column) {
    Cell c;
    c.storage = sqlite3_column_type(stmt, column);
    switch (c.storage) {
        case SQLITE_INTEGER:
            c.integer = sqlite3_column_int64(stmt, column);
            break;
        case SQLITE_FLOAT:
            c.real = sqlite3_column_double(stmt, column);
            break;
        case SQLITE_NULL:
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            // Blobs are relabelled as text, so later readers of the cell have one case fewer to
            // handle.
            c.storage = SQLITE_TEXT;
            c.length = uint32_t(sqlite3_column_bytes(stmt, column));
            // Taken before the append, while the buffer's size is still the position where this
            // text will start.
            c.offset = text_.size();
            text_.append(text ? text : "", c.length);
            break;
        }
    }
    cells_.push_back(c);
}

void RowStore::appendRow(std::vector<Value>&& values) {
    // Blank cells keep the row * width_ arithmetic right for the rows that follow, though the
    // row's content lives in values_. count_ is still the new row's index when the values are
    // stored.
    cells_.resize(cells_.size() + width_);
    values_[count_] = std::move(values);
    ++count_;
}

void RowStore::erase(size_t row) {
    // The row's text stays in text_: removing it would shift the offsets held by the cells after
    // it.
    cells_.erase(cells_.begin() + long(row * width_), cells_.begin() + long((row + 1) * width_));
    std::map<size_t, std::vector<Value>> moved;
    // Rows behind the erased one move up by one, and their keys must follow. With values at rows 1
    // and 4, erasing row 2 leaves them at 1 and 3.
    for (auto& [r, v] : values_)
        if (r != row) moved.emplace(r > row ? r - 1 : r, std::move(v));
    values_ = std::move(moved);
    --count_;
}

// Reads a column of a live statement; insertNew() uses it for the row it reads back. The storage
// class is asked for first, because fetching a blob as text may change what SQLite reports for it.
Value Recordset::readValue(sqlite3_stmt* stmt, int column, int type) const {
    const int storage = sqlite3_column_type(stmt, column);
    const char* text = nullptr;
    int length = 0;
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        length = sqlite3_column_bytes(stmt, column);
    }
    return convert(storage == SQLITE_BLOB ? SQLITE_TEXT : storage,
                   storage == SQLITE_INTEGER ? sqlite3_column_int64(stmt, column) : 0,
                   storage == SQLITE_FLOAT ? sqlite3_column_double(stmt, column) : 0,
                   text ? text : "", length, type);
}

// A row that was edited or added holds finished values, and these win over the cells. Other rows
// convert by readTypes_ rather than the reported type: if an expression gives 'x' and then 5, the
// field reports text but the second row still reads as the number 5.
Value Recordset::cellValue(size_t row, size_t column) const {
    if (const auto* values = rows_.values(row)) return (*values)[column];
    const RowStore::Cell& c = rows_.cell(row, column);
    return convert(c.storage, c.storage == SQLITE_INTEGER ? c.integer : 0,
                   c.storage == SQLITE_FLOAT ? c.real : 0,
                   c.storage == SQLITE_TEXT ? rows_.text(c) : "", int(c.length),
                   readTypes_[column]);
}

std::vector<Value> Recordset::rowValues(size_t row) const {
    std::vector<Value> out;
    out.reserve(fields_.size());
    for (size_t c = 0; c < fields_.size(); ++c) out.push_back(cellValue(row, c));
    return out;
}

// Closing twice is an error, unlike detach(). An edit not yet written is discarded. The connection
// is told before the pointer to it is released.
void Recordset::close() {
    requireOpen();
    if (connection_) connection_->forgetRecordset(this);
    connection_.reset();
    open_ = false;
    rows_.reset(0);
    fields_.clear();
    byName_.clear();
    editing_ = adding_ = false;
}

// Ends in the same state as close(), but neither requires an open recordset nor calls back into
// the connection.
void Recordset::detach() {
    connection_.reset();
    open_ = false;
    rows_.reset(0);
    fields_.clear();
    byName_.clear();
    editing_ = adding_ = false;
}

void Recordset::requireOpen() const {
    if (!open_) closedError();
}

// During addNew() the buffer is the current row, so the position is not checked; this lets a row
// be added to an empty recordset.
void Recordset::requireCurrent() const {
    requireOpen();
    if (adding_) return;
    if (pos_ < 0 || pos_ >= long(rows_.size()))
        throw ProviderError(errors::NoCurrentRecord, errortexts::noCurrentRecord());
}

// An empty result is at both ends at once, whatever pos_ holds, so bof() and eof() test for it
// separately.
bool Recordset::bof() const {
    requireOpen();
    return rows_.empty() || pos_ < 0;
}

bool Recordset::eof() const {
    requireOpen();
    return rows_.empty() || pos_ >= long(rows_.size());
}

void Recordset::moveFirst() {
    requireOpen();
    // A move saves a pending edit first. If that write throws, the position does not change and
    // the edit remains pending.
    if (editPending()) update();
    pos_ = 0;
}

void Recordset::moveNext() {
    requireOpen();
    if (editPending()) update();
    // Stepping past the last row is allowed once: with three rows, pos_ goes from 2 to 3 and eof()
    // turns true, and the next call throws NoCurrentRecord. After a pending addNew() the saved row
    // is the last one, so this step ends at eof().
    if (eof()) requireCurrent();
    ++pos_;
}

void Recordset::movePrevious() {
    requireOpen();
    if (editPending()) update();
    // The mirror of moveNext(): from row 0 the position becomes -1, which is bof(), and a further
    // step back throws.
    if (bof()) requireCurrent();
    --pos_;
}

void Recordset::moveLast() {
    requireOpen();
    if (editPending()) update();
    pos_ = long(rows_.size()) - 1;
}

long Recordset::recordCount() const {
    requireOpen();
    return long(rows_.size());
}

const Field& Recordset::field(int index) const {
    requireOpen();
    if (index < 0 || index >= int(fields_.size()))
        throw ProviderError(errors::ItemNotFound, errortexts::itemNotFound());
    return fields_[size_t(index)];
}

int Recordset::fieldIndex(const QString& name) const {
    requireOpen();
    const auto it = byName_.constFind(name.toUpper());
    if (it == byName_.constEnd())
        throw ProviderError(errors::ItemNotFound, errortexts::itemNotFound());
    return it.value();
}

Value Recordset::value(int index) const {
    // Called for its checks alone: the recordset must be open and the index in range. setValue()
    // does the same.
    field(index);
    // While an edit is pending the caller sees the unsaved values.
    if (editPending()) return buffer_[size_t(index)];
    requireCurrent();
    return cellValue(size_t(pos_), size_t(index));
}

// Turns a value into the form the field holds, before it enters the buffer. Null and empty values
// become false in a Boolean field and null in the others. Blank text is also null for numbers and
// dates, but stays text in a text field.
Value Recordset::storedForm(int index, const Value& value) const {
    const Field& f = fields_[size_t(index)];
    if (value.isNull() || value.isEmpty()) {
        return f.type == types::Boolean ? Value(false) : Value::null();
    }
    try {
        if (isNumberType(f.type)) {
            if (value.type() == ValueType::Text && value.toText().trimmed().isEmpty())
                return Value::null();
            switch (f.type) {
                case types::SmallInt:
                case types::UnsignedTinyInt:
                    return Value(value.toInteger());
                case types::Integer:
                    return Value(value.toLong());
                case types::Single:
                    return Value(value.toSingle());
                case types::Currency:
                    // Currency is passed on in its raw form, so it makes no detour through a
                    // double.
                    return Value::currencyRaw(value.toCurrencyRaw());
                default:
                    return Value(value.toDouble());
            }
        }
        if (f.type == types::Date) {
            if (value.type() == ValueType::Text && value.toText().trimmed().isEmpty())
                return Value::null();
            return Value(value.toDate());
        }
        if (f.type == types::Boolean) return Value(value.toBoolean());
    } catch (const ValueError& e) {
        // The caller gets the provider's own error with the field's name in it instead of a bare
        // conversion error.
        throw ProviderError(errors::TypeMismatch, errortexts::typeMismatchInField(f.name));
    }
    return Value(value.toText());
}

void Recordset::setValue(int index, const Value& value) {
    field(index);
    if (!editable()) throw ProviderError(errors::NotEditable, errortexts::notUpdatable());
    // The first change copies the whole current row into the buffer; later changes, and those
    // after addNew(), go into the buffer already there.
    if (!editPending()) {
        requireCurrent();
        buffer_ = rowValues(size_t(pos_));
        changed_.assign(fields_.size(), false);
        editing_ = true;
    }
    // If the value cannot be converted this throws before the field is marked as changed, so its
    // old content stays and will not be written.
    buffer_[size_t(index)] = storedForm(index, value);
    changed_[size_t(index)] = true;
}

void Recordset::addNew() {
    requireOpen();
    if (!editable()) throw ProviderError(errors::NotEditable, errortexts::notUpdatable());
    // An edit still pending is saved first, since both would use the same buffer.
    if (editPending()) update();
    buffer_.assign(fields_.size(), Value::null());
    // Fields never set stay unmarked and are left out of the INSERT, which lets the table's
    // defaults apply.
    changed_.assign(fields_.size(), false);
    adding_ = true;
}

void Recordset::cancelUpdate() {
    requireOpen();
    // The position was never moved by addNew(), so the row that was current before it is current
    // again.
    editing_ = adding_ = false;
    buffer_.clear();
}

// The flags and the buffer are cleared only after the write has succeeded. When it throws, the
// edit is still pending: the caller can correct a value and try again, or call cancelUpdate().
// Without a pending edit nothing happens.
void Recordset::update() {
    requireOpen();
    if (adding_) {
        insertNew();
    } else if (editing_) {
        writeChanges();
    }
    editing_ = adding_ = false;
    buffer_.clear();
}

// Runs one of the recordset's own writes. Its SQL is ours, not the caller's
// Jet text, so it goes to SQLite as it stands.
void Recordset::runWrite(const QString& sql, const std::vector<Value>& values) {
    connection_->checkTextSizes(schema_, table_);
    sqlite3* db = connection_->handle();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        connection_->fail(sqlite3_errcode(db));
    Statement st(raw);
    // SQLite numbers parameters from 1. The values must come in the order of the question marks in
    // the SQL.
    for (size_t i = 0; i < values.size(); ++i) Connection::bind(raw, int(i) + 1, values[i]);
    connection_->runToEnd(raw);
}

// Finds the current row again: by the table's primary key when the recordset
// holds it, else by the values as read. Floating columns are left out of the
// match, since a Single read back need not equal the double that is stored.
QString Recordset::rowMatch(std::vector<Value>* values) const {
    // Taken from the stored rows and not from the edit buffer, so changing a key works: when id
    // goes from 7 to 9, the match still looks for 7.
    const std::vector<Value> original = rowValues(size_t(pos_));
    std::vector<size_t> match;
    if (!keyColumns_.empty()) {
        for (const QString& key : keyColumns_) {
            size_t found = fields_.size();
            for (size_t c = 0; c < fields_.size(); ++c)
                if (fields_[c].sourceColumn.compare(key, Qt::CaseInsensitive) == 0) found = c;
            // Part of a key may fit several rows, so one missing column discards the whole key.
            // With key (a, b) and only a selected, the match falls back to the values as read.
            if (found == fields_.size()) {
                match.clear();
                break;
            }
            match.push_back(found);
        }
    }
    if (match.empty()) {
        for (size_t c = 0; c < fields_.size(); ++c) {
            const int t = fields_[c].type;
            if (t != types::Single && t != types::Double && t != types::Numeric) match.push_back(c);
        }
    }
    // If every column is floating they are all used after all, since the WHERE clause needs at
    // least one condition.
    if (match.empty())
        for (size_t c = 0; c < fields_.size(); ++c) match.push_back(c);
    QStringList where;
    // IS also matches NULL with NULL, where = would never find the row.
    for (size_t c : match) {
        where << quotedName(fields_[c].sourceColumn) + " IS ?";
        values->push_back(original[c]);
    }
    return where.join(" AND ");
}

void Recordset::writeChanges() {
    QStringList sets;
    std::vector<Value> values;
    for (size_t c = 0; c < fields_.size(); ++c) {
        // Columns the user did not touch are left out, so the UPDATE does not overwrite them with
        // values read earlier.
        if (!changed_[c]) continue;
        sets << quotedName(fields_[c].sourceColumn) + " = ?";
        values.push_back(buffer_[c]);
    }
    if (sets.isEmpty()) return;
    // The row is found again by its values as read: optimistic, as the design locks.
    const QString target = quotedName(schema_) + "." + quotedName(table_);
    // Must follow the loop above: it appends its values behind those of SET, in the order the
    // question marks appear.
    const QString where = rowMatch(&values);
    // Matching by values can hit several identical rows. The inner SELECT with LIMIT 1 settles on
    // one rowid, so only one of them changes.
    const QString sql = "UPDATE " + target + " SET " + sets.join(", ") +
                        " WHERE rowid = (SELECT rowid FROM " + target + " WHERE " + where +
                        " LIMIT 1)";
    runWrite(sql, values);
    sqlite3* db = connection_->handle();
    // No change means that no row matches any more. The exception comes before the row in memory
    // is replaced, so that keeps its old values.
    if (sqlite3_changes(db) != 1)
        throw ProviderError(errors::RowNotLocated, errortexts::rowNotLocated());
    rows_.assign(size_t(pos_), buffer_);
}

void Recordset::insertNew() {
    QStringList columns, marks;
    std::vector<Value> values;
    for (size_t c = 0; c < fields_.size(); ++c) {
        if (!changed_[c]) continue;
        columns << quotedName(fields_[c].sourceColumn);
        marks << "?";
        values.push_back(buffer_[c]);
    }
    const QString target = quotedName(schema_) + "." + quotedName(table_);
    // An empty column list is not valid SQL, so a new row with no field set takes the DEFAULT
    // VALUES form.
    const QString sql = columns.isEmpty() ? "INSERT INTO " + target + " DEFAULT VALUES"
                                          : "INSERT INTO " + target + " (" + columns.join(", ") +
                                                ") VALUES (" + marks.join(", ") + ")";
    runWrite(sql, values);
    sqlite3* db = connection_->handle();
    // Read the row back so defaults the table fills show as stored.
    QStringList names;
    for (const Field& f : fields_) names << quotedName(f.sourceColumn);
    const QString back = "SELECT " + names.join(", ") + " FROM " + target + " WHERE rowid = ?";
    sqlite3_stmt* readRaw = nullptr;
    // Starts as the buffer, so the row still has values when it cannot be read back.
    std::vector<Value> row = buffer_;
    if (sqlite3_prepare_v2(db, back.toUtf8().constData(), -1, &readRaw, nullptr) == SQLITE_OK) {
        Statement read(readRaw);
        // The rowid is the one this database connection inserted last, so no other insert may run
        // on it between the write and this call.
        sqlite3_bind_int64(readRaw, 1, sqlite3_last_insert_rowid(db));
        if (sqlite3_step(readRaw) == SQLITE_ROW)
            for (int c = 0; c < int(fields_.size()); ++c)
                row[size_t(c)] = readValue(readRaw, c, fields_[size_t(c)].type);
    }
    // The new row goes to the end and becomes current, regardless of the query's sorting or its
    // WHERE clause.
    rows_.appendRow(std::move(row));
    pos_ = long(rows_.size()) - 1;
}

void Recordset::deleteCurrent() {
    requireCurrent();
    if (!editable()) throw ProviderError(errors::NotEditable, errortexts::notUpdatable());
    std::vector<Value> values;
    const QString target = quotedName(schema_) + "." + quotedName(table_);
    const QString where = rowMatch(&values);
    const QString sql = "DELETE FROM " + target + " WHERE rowid = (SELECT rowid FROM " + target +
                        " WHERE " + where + " LIMIT 1)";
    runWrite(sql, values);
    // The position stays, so the next row moves into it. With three rows, deleting row 1 makes the
    // former row 2 current; deleting row 2 leaves the recordset at eof().
    rows_.erase(size_t(pos_));
}

// Only prepares the statement and describes its columns; the first row is reached by the first
// next(). The reader keeps its own ConnectionPtr, which next() needs to report errors.
RowReader::RowReader(const ConnectionPtr& connection, const QString& sql,
                     const std::vector<Value>& parameters)
    : connection_(connection) {
    if (!connection || !connection->isOpen()) closedError();
    statement_ = connection->prepare(sql, parameters);
    sqlite3_stmt* stmt = statement_.get();
    const int count = sqlite3_column_count(stmt);
    for (int c = 0; c < count; ++c) {
        Field f;
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        // No row has been read yet, so a column without a declared type keeps its negative code
        // here and its values come as stored.
        f.type = typeCodeForDeclaration(QString::fromUtf8(sqlite3_column_decltype(stmt, c)));
        fields_.push_back(f);
    }
}

// Stop calling after false: sqlite3_step() on a finished statement would start it over.
bool RowReader::next() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) connection_->fail(rc);
    return false;
}

// Valid only after next() returned true, like the other accessors. The conversion is that of
// Recordset, so a column reads alike through both.
Value RowReader::value(int index) const {
    sqlite3_stmt* stmt = statement_.get();
    const int storage = sqlite3_column_type(stmt, index);
    const char* text = nullptr;
    int length = 0;
    if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        length = sqlite3_column_bytes(stmt, index);
    }
    return convert(storage == SQLITE_BLOB ? SQLITE_TEXT : storage,
                   storage == SQLITE_INTEGER ? sqlite3_column_int64(stmt, index) : 0,
                   storage == SQLITE_FLOAT ? sqlite3_column_double(stmt, index) : 0,
                   text ? text : "", length, fields_[size_t(index)].type);
}

StorageClass RowReader::storage(int index) const { return statement_.storageClass(index); }

// Bypasses the field's type and uses SQLite's own conversion: NULL gives 0 and the text '12' gives
// 12.
int64_t RowReader::integer(int index) const {
    return sqlite3_column_int64(statement_.get(), index);
}

QString RowReader::text(int index) const { return columnText(statement_.get(), index); }

// The view points into SQLite's memory and copies nothing, so it must not be used after next() or
// the reader's end. NULL gives an empty view.
QByteArrayView RowReader::utf8(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), index));
    return QByteArrayView(text, text ? sqlite3_column_bytes(statement_.get(), index) : 0);
}

}  // namespace kestro::data
