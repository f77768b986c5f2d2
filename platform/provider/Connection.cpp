#include "platform/provider/Connection.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <mutex>

#include "platform/provider/Catalog.h"
#include "platform/provider/ConnectionString.h"
#include "platform/provider/Envelope.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/JetDialect.h"
#include "platform/provider/OpenFiles.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/QuotedNames.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/TypeCodes.h"

namespace kestro::data {

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Connection::Connection() = default;

Connection::~Connection() {
    if (isOpen()) close();
}

namespace {
bool readableFile(const QString& path) {
    QFileInfo info(path);
    return info.exists() && info.isFile() && info.isReadable();
}

QString canonicalPath(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

std::mutex receivedMutex;
std::set<QString>& receivedFiles() {
    static std::set<QString> files;
    return files;
}

bool isReceived(const QString& path) {
    const std::lock_guard<std::mutex> lock(receivedMutex);
    return receivedFiles().count(canonicalPath(path)) > 0;
}

// Decrypts a protected file into the connection's schema, held in memory and read-only.
void loadReceived(sqlite3* db, const char* schema, const QString& path, const QString& password) {
    if (password.isEmpty())
        throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
    unsigned char* plain = nullptr;
    sqlite3_int64 size = 0;
    const auto result = envelope::decryptToMemory(path, password, [&](qint64 bytes) {
        size = bytes;
        plain = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(bytes)));
        return plain;
    });
    if (!result.ok()) {
        sqlite3_free(plain);
        if (result.status == envelope::Status::WrongPassword)
            throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
        throw ProviderError(errors::Generic, errortexts::unrecognizedFormat(path));
    }
    // SQLite frees the buffer with the schema, and on a failure here too.
    if (sqlite3_deserialize(db, schema, plain, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
            SQLITE_OK ||
        sqlite3_exec(db, (std::string("PRAGMA \"") + schema + "\".schema_version").c_str(), nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        throw ProviderError(errors::Generic, errortexts::unrecognizedFormat(path));
}
}  // namespace

void Connection::markReceived(const QString& path) {
    const QString key = canonicalPath(QString(path).replace('\\', '/'));
    const std::lock_guard<std::mutex> lock(receivedMutex);
    receivedFiles().insert(key);
}

void Connection::open() {
    if (isOpen()) throw ProviderError(errors::Generic, errortexts::objectOpen());
    const ConnectionString cs = ConnectionString::parse(connectionString_);
    if (!cs.provider.isEmpty() &&
        cs.provider.compare(QLatin1String("Microsoft.Jet.OLEDB.4.0"), Qt::CaseInsensitive) != 0)
        throw ProviderError(errors::ProviderNotFound, errortexts::providerNotFound());
    const QString path = QString(cs.dataSource).replace('\\', '/');
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        throw ProviderError(errors::Generic, errortexts::fileNotFound(cs.dataSource), false,
                            native::FileNotFound);
    // Each cause its own text: a file there but not to be read is no missing
    // one, and an empty file is no database (SQLite would take it for a new one).
    if (!info.isReadable())
        throw ProviderError(errors::Generic, errortexts::exclusiveOrNoPermission(cs.dataSource));
    if (info.size() == 0)
        throw ProviderError(errors::Generic, errortexts::unrecognizedFormat(cs.dataSource));
    if (!cs.systemDatabase.isEmpty() &&
        !readableFile(QString(cs.systemDatabase).replace('\\', '/')))
        throw ProviderError(errors::Generic, errortexts::workgroupMissing());
    auto lock = std::make_unique<DatabaseLock>(path, exclusive_);
    std::shared_ptr<WorkingCopy> copy;
    QString file = path;
    // A protected file from outside is only read: it is decrypted in memory,
    // so no plain copy of it outlives the program, however the program ends.
    const bool inMemory = envelope::isEnvelope(path) && isReceived(path);
    if (inMemory) {
        file = QStringLiteral(":memory:");
    } else if (envelope::isEnvelope(path)) {
        copy = WorkingCopy::acquire(path, cs.databasePassword);
        file = copy->path();
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw ProviderError(errors::Generic, errortexts::exclusiveOrNoPermission(cs.dataSource),
                            false, native::FileInUse);
    }
    // SQLite opens a file it may not write for reading alone, without a word:
    // the user would learn it only at the first change.
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        throw ProviderError(errors::Generic, errortexts::readOnly());
    }
    if (inMemory) {
        try {
            loadReceived(db, "main", path, cs.databasePassword);
        } catch (const ProviderError&) {
            sqlite3_close(db);
            throw;
        }
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, 2000);
    // A file that is no database, or whose catalogue is damaged, fails on its
    // first read of the catalogue, so read it now; a file another program is
    // writing is in use, not damaged.
    const int read =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (read != SQLITE_OK) {
        sqlite3_close(db);
        if ((read & 0xff) == SQLITE_BUSY || (read & 0xff) == SQLITE_LOCKED)
            throw ProviderError(errors::Generic, errortexts::fileInUse(cs.dataSource), false,
                                native::FileInUse);
        throw ProviderError(errors::Generic, errortexts::unrecognizedFormat(cs.dataSource));
    }
    db_ = db;
    path_ = cs.dataSource;
    lock_ = std::move(lock);
    copy_ = std::move(copy);
    jet::registerFunctions(db_);
    if (!isReceived(path)) createSavedViews();
}

void Connection::createSavedView(const QString& name, const QString& jetCommand) {
    Statement probe = prepare(jetCommand, {});
    const QString translated = QString::fromUtf8(sqlite3_sql(probe.get()));
    probe = Statement();
    const QByteArray ddl = ("CREATE TEMP VIEW " + quotedName(name) + " AS " + translated).toUtf8();
    char* message = nullptr;
    if (sqlite3_exec(db_, ddl.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        throw ProviderError(errors::Syntax, errortexts::savedQuery(name, text));
    }
}

void Connection::dropSavedView(const QString& name) {
    const QByteArray ddl = ("DROP VIEW IF EXISTS temp." + quotedName(name)).toUtf8();
    sqlite3_exec(db_, ddl.constData(), nullptr, nullptr, nullptr);
}

// Saved queries may build on one another, so those that fail are tried again
// while any progress is made; one that still fails (its file gone) stays out,
// and a query that uses it fails then with the provider's error.
void Connection::createSavedViews() {
    Catalog catalog(*this);
    std::vector<std::pair<QString, QString>> pending;
    const std::vector<QString> views = catalog.views();
    if (views.empty()) return;
    std::set<QString> tables;
    for (const CatalogTable& t : catalog.tables())
        if (t.type != QLatin1String("VIEW")) tables.insert(t.name.toUpper());
    for (const QString& name : views)
        // A TEMP view would be found before the table of its name.
        if (!tables.count(name.toUpper())) pending.emplace_back(name, catalog.viewCommand(name));
    bool progress = true;
    while (!pending.empty() && progress) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            try {
                createSavedView(it->first, it->second);
                it = pending.erase(it);
                progress = true;
            } catch (const ProviderError&) {
                ++it;
            }
        }
    }
}

// Jet drops a saved query with DROP TABLE as well; such a statement goes to the catalogue.
bool Connection::dropsSavedQuery(const QString& sql) {
    static const QRegularExpression drop(
        QStringLiteral("^\\s*DROP\\s+(?:TABLE|VIEW)\\s+\\[?([A-Za-z0-9_]+)\\]?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = drop.match(sql);
    if (!match.hasMatch()) return false;
    Catalog catalog(*this);
    const QString name = match.captured(1);
    for (const QString& view : catalog.views())
        if (view.compare(name, Qt::CaseInsensitive) == 0) {
            catalog.deleteView(view);
            return true;
        }
    for (const QString& procedure : catalog.procedures())
        if (procedure.compare(name, Qt::CaseInsensitive) == 0) {
            catalog.deleteProcedure(procedure);
            return true;
        }
    return false;
}

void Connection::close() {
    if (!isOpen()) throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
    for (Recordset* rs : std::set<Recordset*>(recordsets_)) rs->detach();
    recordsets_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    attached_.clear();
    sizesChecked_.clear();
    copy_.reset();  // the last connection writes a changed copy back
    lock_.reset();
}

void Connection::changePassword(const QString& oldPassword, const QString& newPassword) {
    if (!isOpen()) throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
    if (!exclusive_) throw ProviderError(errors::Generic, errortexts::exclusiveToChangePassword());
    const QString file = QString(path_).replace('\\', '/');
    if (copy_) {
        copy_->flush();
    } else if (!oldPassword.isEmpty()) {
        throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
    }
    const std::set<Recordset*> stillOpen = recordsets_;
    for (Recordset* rs : stillOpen) rs->detach();
    recordsets_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    attached_.clear();
    sizesChecked_.clear();
    copy_.reset();
    const auto result = envelope::changePassword(file, oldPassword, newPassword);
    // Open again whatever happened, with the password the file now has.
    ConnectionString cs = ConnectionString::parse(connectionString_);
    const QString current = result.ok() ? newPassword : oldPassword;
    QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                   ConnectionString::quote(path_);
    if (!cs.systemDatabase.isEmpty())
        text += ";Jet OLEDB:System Database=" + ConnectionString::quote(cs.systemDatabase);
    if (!current.isEmpty())
        text += ";Jet OLEDB:Database Password=" + ConnectionString::quote(current);
    connectionString_ = text;
    lock_.reset();
    open();
    if (result.status == envelope::Status::WrongPassword)
        throw ProviderError(errors::NotValidPassword, errortexts::notValidPassword());
    if (result.status == envelope::Status::Damaged ||
        result.status == envelope::Status::NotEnvelope)
        throw ProviderError(errors::Generic, errortexts::unrecognizedFormat(path_));
    if (!result.ok()) throw ProviderError(errors::Generic, errortexts::fileNotWritten(path_));
}

void Connection::attach(const QString& path) {
    if (attached_.contains(path)) return;
    const QString schema = jet::schemaFor(path);
    const QString file = QString(path).replace('\\', '/');
    if (!readableFile(file))
        throw ProviderError(errors::Generic, errortexts::fileNotFound(path), false,
                            native::FileNotFound);
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = ("ATTACH DATABASE ? AS \"" + schema + "\"").toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        fail(sqlite3_errcode(db_));
    Statement st(raw);
    const QByteArray bytes = file.toUtf8();
    sqlite3_bind_text(raw, 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE)
        throw ProviderError(errors::Generic, errortexts::unrecognizedFormat(path));
    attached_.insert(path, schema);
}

void Connection::attachScratchFile(const QString& path) {
    attach(path);
    const QByteArray schema = quotedName(attached_.value(path)).toUtf8();
    for (const char* pragma : {".journal_mode = MEMORY", ".synchronous = OFF"})
        if (sqlite3_exec(db_, ("PRAGMA " + schema + pragma).constData(), nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            fail(sqlite3_errcode(db_));
}

void Connection::attachReceived(const QString& path, const QString& password) {
    if (attached_.contains(path)) return;
    if (!isOpen()) throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
    const QString schema = jet::schemaFor(path);
    const QString file = QString(path).replace('\\', '/');
    if (!readableFile(file))
        throw ProviderError(errors::Generic, errortexts::fileNotFound(path), false,
                            native::FileNotFound);
    const QByteArray ddl = ("ATTACH DATABASE ':memory:' AS \"" + schema + "\"").toUtf8();
    if (sqlite3_exec(db_, ddl.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sqlite3_errcode(db_));
    try {
        loadReceived(db_, schema.toUtf8().constData(), file, password);
    } catch (const ProviderError&) {
        sqlite3_exec(db_, ("DETACH DATABASE \"" + schema + "\"").toUtf8().constData(), nullptr,
                     nullptr, nullptr);
        throw;
    }
    attached_.insert(path, schema);
}

long Connection::executeSkippingKeysPresent(const QString& sql) {
    long copied = 0;
    if (copiedWhole(*jet::translate(sql), &copied)) return copied;
    Statement st = prepare(sql, {}, true);
    runToEnd(st.get());
    return long(sqlite3_changes(db_));
}

Statement Connection::prepare(const QString& sql, const std::vector<Value>& parameters,
                              bool skipKeysPresent) {
    if (!isOpen()) throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
    if (parameters.empty() && dropsSavedQuery(sql)) {
        // Done in the catalogue: an unknown pragma is SQLite's statement that does nothing.
        sqlite3_stmt* none = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA kestro_nothing", -1, &none, nullptr);
        return Statement(none);
    }
    const auto translation = jet::translate(sql);
    if (!translation->error.isEmpty()) throw ProviderError(errors::Syntax, translation->error);
    for (const QString& path : translation->attachPaths) attach(path);
    if (!translation->writeTable.isEmpty() && translation->insertSelect.empty()) {
        // An INSERT ... SELECT checks its sizes in the statement itself.
        checkTextSizes(translation->writeSchema, translation->writeTable);
    } else if (!sizesChecked_.empty()) {
        static const QRegularExpression definition(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
        if (definition.match(sql).hasMatch()) schemaChanged();
    }
    refuseAmbiguousSet(*translation);
    const std::string text = translation->insertSelect.empty()
                                 ? translation->sql
                                 : insertByName(*translation, skipKeysPresent);
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.c_str(), int(text.size()), &raw, &tail);
    Statement st(raw);
    if (rc != SQLITE_OK) fail(rc);
    if (!raw) throw ProviderError(errors::Syntax, errortexts::invalidStatement());
    const int expected = sqlite3_bind_parameter_count(raw);
    if (expected != int(parameters.size()))
        throw ProviderError(errors::NoSuchColumn, errortexts::missingParameters());
    for (int i = 0; i < expected; ++i) bind(raw, i + 1, parameters[size_t(i)]);
    return st;
}

namespace {

struct TargetColumn {
    QString name;
    int size = 0;
};

std::vector<TargetColumn> targetColumns(sqlite3* db, const QString& table, const QString& schema) {
    std::vector<TargetColumn> out;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?, ?)", -1, &raw,
                           nullptr) != SQLITE_OK)
        return out;
    Statement st(raw);
    const QByteArray t = table.toUtf8(), s = schema.toUtf8();
    sqlite3_bind_text(raw, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, s.constData(), s.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(raw) == SQLITE_ROW)
        out.push_back(
            {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))),
             declaredTextSize(
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1))))});
    return out;
}

// The columns of a table or view as its name finds it where a statement
// would: the schema named, or else the first that holds it.
std::vector<TargetColumn> sourceColumns(sqlite3* db, const QString& table, const QString& schema) {
    if (!schema.isEmpty()) return targetColumns(db, table, schema);
    std::vector<TargetColumn> out;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &raw, nullptr) !=
        SQLITE_OK)
        return out;
    Statement st(raw);
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(raw, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(raw) == SQLITE_ROW)
        out.push_back(
            {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))), 0});
    return out;
}

// A value going into a sized text column passes jet_fit, which refuses one
// that is too long: the check is part of the statement, not a trigger.
QString fitted(const QString& value, int size) {
    return size > 0 ? "jet_fit(" + value + ", " + QString::number(size) + ")" : value;
}

}  // namespace

// Jet appends the SELECT's columns to the target's columns of the same names,
// whatever their order (or, with a column list, to those columns in order);
// a column the target lacks is an error.
std::string Connection::insertByName(const jet::Translation& translation, bool skipKeysPresent) {
    const std::string& select = translation.insertSelect;
    // The SELECT's column names: a whole table's are its catalogue's, so the
    // statement is prepared once; any other SELECT is prepared to tell them.
    QStringList selected;
    if (!translation.insertSourceTable.isEmpty())
        for (const TargetColumn& c :
             sourceColumns(db_, translation.insertSourceTable, translation.insertSourceSchema))
            selected << c.name;
    if (selected.isEmpty()) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db_, select.c_str(), int(select.size()), &raw, nullptr);
        Statement st(raw);
        if (rc != SQLITE_OK) fail(rc);
        if (!raw) throw ProviderError(errors::Syntax, errortexts::invalidStatement());
        for (int c = 0; c < sqlite3_column_count(raw); ++c)
            selected << QString::fromUtf8(sqlite3_column_name(raw, c));
    }
    const QString schema =
        translation.insertSchema.isEmpty() ? QStringLiteral("main") : translation.insertSchema;
    const std::vector<TargetColumn> target = targetColumns(db_, translation.insertTable, schema);
    if (target.empty())
        throw ProviderError(errors::NoSuchTable,
                            errortexts::noTargetTable(translation.insertTable));
    const int count = int(selected.size());
    if (!translation.insertColumns.isEmpty() && translation.insertColumns.size() != count)
        throw ProviderError(errors::Syntax, errortexts::valueCountMismatch());
    // A wide table's columns found by their folded names, not one by one: the
    // first of each name, confirmed as the scan compares, or else the scan.
    QHash<QString, size_t> byFolded;
    byFolded.reserve(qsizetype(target.size()));
    for (size_t t = target.size(); t-- > 0;) byFolded.insert(target[t].name.toCaseFolded(), t);
    const auto sameName = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    QStringList columns, sources, values, sizes, sized;
    for (int c = 0; c < count; ++c) {
        const QString name =
            translation.insertColumns.isEmpty() ? selected[c] : translation.insertColumns[c];
        const auto hit = byFolded.constFind(name.toCaseFolded());
        const auto found =
            hit != byFolded.cend() && sameName(target[*hit].name, name)
                ? target.begin() + std::ptrdiff_t(*hit)
                : std::find_if(target.begin(), target.end(),
                               [&](const TargetColumn& t) { return sameName(t.name, name); });
        if (found == target.end())
            throw ProviderError(errors::Syntax, errortexts::unknownInsertField(name));
        columns << quotedName(found->name);
        const QString source = "c" + QString::number(c);
        sources << source;
        values << source;
        if (found->size > 0) {
            sizes << QString::number(found->size);
            sized << source;
        }
    }
    // The sizes checked once a row, on the row's way in (a text too long
    // fails the statement as jet_fit does), its values passed on untouched.
    if (!sized.isEmpty()) {
        QStringList checks;
        for (qsizetype from = 0; from < sized.size(); from += 100)
            checks << "jet_fits('" + sizes.mid(from, 100).join(',') + "', " +
                          sized.mid(from, 100).join(", ") + ")";
        values[0] = "CASE WHEN " + checks.join(" AND ") + " THEN " + values[0] + " END";
    }
    const QString into = quotedName(schema) + '.' + quotedName(translation.insertTable);
    // The SELECT's columns under names of ours; "WHERE 1" keeps ON CONFLICT
    // from being read as a join's ON.
    return ("WITH kestro_src(" + sources.join(',') + ") AS (").toUtf8().toStdString() + select +
           (") INSERT INTO " + into + " (" + columns.join(", ") + ") SELECT " + values.join(", ") +
            " FROM kestro_src WHERE 1" + (skipKeysPresent ? " ON CONFLICT DO NOTHING" : ""))
               .toUtf8()
               .toStdString();
}

// A whole table into an empty one of the same columns, every text within
// its size: SQLite's own copy moves the stored rows and index entries as they
// are, with no key compared, instead of inserting them one by one. Where that
// cannot be told beforehand (a key repeated in the source), nothing is left of
// the try and the caller takes the statement's own way.
bool Connection::copiedWhole(const jet::Translation& translation, long* rows) {
    if (!translation.error.isEmpty() || !translation.insertSourceWhole ||
        translation.insertSourceSchema.isEmpty() || !translation.insertColumns.isEmpty())
        return false;
    for (const QString& path : translation.attachPaths) attach(path);
    const QString schema =
        translation.insertSchema.isEmpty() ? QStringLiteral("main") : translation.insertSchema;
    const std::vector<TargetColumn> target = targetColumns(db_, translation.insertTable, schema);
    const std::vector<TargetColumn> source =
        targetColumns(db_, translation.insertSourceTable, translation.insertSourceSchema);
    if (target.empty() || target.size() != source.size()) return false;
    QStringList fits;
    for (size_t c = 0; c < target.size(); ++c) {
        if (target[c].name.compare(source[c].name, Qt::CaseInsensitive) != 0) return false;
        if (target[c].size > 0)
            fits << "(" + fitted(quotedName(source[c].name), target[c].size) + " IS NULL)";
    }
    const QString into = quotedName(schema) + '.' + quotedName(translation.insertTable);
    const QString from = quotedName(translation.insertSourceSchema) + '.' +
                         quotedName(translation.insertSourceTable);
    const auto none = [&](const QString& sql) {
        sqlite3_stmt* raw = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
            return false;
        Statement st(raw);
        return sqlite3_step(raw) == SQLITE_DONE;
    };
    // The sum never falls below zero: the scan only looks for a text too long.
    if (!none("SELECT 1 FROM " + into + " LIMIT 1") ||
        (!fits.isEmpty() && !none("SELECT 1 FROM " + from + " WHERE " + fits.join(" + ") + " < 0")))
        return false;
    if (sqlite3_exec(db_, "SAVEPOINT kestro_copy", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const QByteArray copy = ("INSERT INTO " + into + " SELECT * FROM " + from).toUtf8();
    const int rc = sqlite3_exec(db_, copy.constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) *rows = long(sqlite3_changes(db_));
    const auto undo = qScopeGuard([&] {
        if (rc != SQLITE_OK)
            sqlite3_exec(db_, "ROLLBACK TO kestro_copy", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE kestro_copy", nullptr, nullptr, nullptr);
    });
    // A key repeated goes the statement's way; any other failure is the copy's own.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_CONSTRAINT) fail(rc);
    return rc == SQLITE_OK;
}

// Jet refuses a SET column without its table when another table of the join
// has a column of that name too; SQLite would write the first table's.
void Connection::refuseAmbiguousSet(const jet::Translation& translation) {
    for (const auto& [schema, table] : translation.otherJoinedTables) {
        const QString where = schema.isEmpty() ? QStringLiteral("main") : schema;
        const std::vector<TargetColumn> columns = targetColumns(db_, table, where);
        for (const QString& set : translation.unqualifiedSetColumns)
            for (const TargetColumn& c : columns)
                if (c.name.compare(set, Qt::CaseInsensitive) == 0)
                    throw ProviderError(errors::Generic, errortexts::ambiguousField(set));
    }
}

Statement Connection::prepareRowInsert(const QString& path, const QString& table, int columns) {
    if (!isOpen()) throw ProviderError(errors::ObjectClosed, errortexts::objectClosed());
    if (!path.isEmpty()) attach(path);
    const QString schema = path.isEmpty() ? QStringLiteral("main") : attached_.value(path);
    const std::vector<TargetColumn> target = targetColumns(db_, table, schema);
    if (target.empty()) throw ProviderError(errors::NoSuchTable, errortexts::noTargetTable(table));
    QStringList values;
    for (int c = 0; c < columns; ++c)
        values << fitted("?" + QString::number(c + 1),
                         size_t(c) < target.size() ? target[size_t(c)].size : 0);
    const QByteArray sql = ("INSERT INTO " + quotedName(schema) + '.' + quotedName(table) +
                            " VALUES (" + values.join(", ") + ")")
                               .toUtf8();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &raw, nullptr);
    Statement st(raw);
    if (rc != SQLITE_OK) fail(rc);
    return st;
}

void Connection::insertRow(sqlite3_stmt* stmt, const std::vector<Value>& values) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < values.size(); ++i) bind(stmt, int(i) + 1, values[i]);
    const int rc = sqlite3_step(stmt);
    // Reset by the next row; the message stays for fail() meanwhile.
    if (rc != SQLITE_DONE) fail(rc);
}

namespace {
QString sizeTriggerTag(const QString& key) {
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}
}  // namespace

// A table created, changed or dropped: its size triggers are made again at its next write.
void Connection::schemaChanged() {
    if (!isOpen()) return;
    for (const QString& key : sizesChecked_)
        for (const char* event : {"INSERT", "UPDATE"}) {
            const QString ddl = "DROP TRIGGER IF EXISTS temp.\"kestro_size_" + sizeTriggerTag(key) +
                                '_' + event + '"';
            sqlite3_exec(db_, ddl.toUtf8().constData(), nullptr, nullptr, nullptr);
        }
    sizesChecked_.clear();
}

// Temporary triggers of this connection, made the first time a table is
// written: the file and its schema stay as shipped.
void Connection::checkTextSizes(const QString& schema, const QString& table) {
    const QString where = schema.isEmpty() ? QStringLiteral("main") : schema;
    const QString key = where.toLower() + '.' + table.toLower();
    if (!sizesChecked_.insert(key).second) return;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?, ?)", -1, &raw,
                           nullptr) != SQLITE_OK)
        return;
    Statement st(raw);
    const QByteArray t = table.toUtf8(), s = where.toUtf8();
    sqlite3_bind_text(raw, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, s.constData(), s.size(), SQLITE_TRANSIENT);
    QStringList sizes, inserted, changed;  // an update is refused only for the values it writes
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        const int size = declaredTextSize(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1))));
        if (size <= 0) continue;
        sizes << QString::number(size);
        inserted << "NEW." + quotedName(name);
        changed << "CASE WHEN NEW." + quotedName(name) + " IS NOT OLD." + quotedName(name) +
                       " THEN NEW." + quotedName(name) + " END";
    }
    if (sizes.isEmpty()) return;
    // One call per hundred columns: a function takes at most 127 arguments.
    auto test = [&](const QStringList& values) {
        QStringList calls;
        for (qsizetype from = 0; from < values.size(); from += 100)
            calls << "jet_toolong('" + sizes.mid(from, 100).join(',') + "', " +
                         values.mid(from, 100).join(", ") + ")";
        return calls.join(" OR ");
    };
    const QString target = quotedName(where) + '.' + quotedName(table);
    const QString tag = sizeTriggerTag(key);
    for (const char* event : {"INSERT", "UPDATE"}) {
        const bool insert = QLatin1String(event) == QLatin1String("INSERT");
        const QString ddl = QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS \"kestro_size_") +
                            tag + '_' + event + "\" BEFORE " + event + " ON " + target +
                            " BEGIN SELECT RAISE(ABORT, '" + jet::kTooLong + "') WHERE " +
                            test(insert ? inserted : changed) + "; END";
        sqlite3_exec(db_, ddl.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
}

void Connection::runToEnd(sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc);
}

long Connection::execute(const QString& sql, const std::vector<Value>& parameters) {
    Statement st = prepare(sql, parameters);
    runToEnd(st.get());
    return long(sqlite3_changes(db_));
}

void Connection::bind(sqlite3_stmt* stmt, int index, const Value& value) {
    switch (value.type()) {
        case ValueType::Empty:
        case ValueType::Null:
            sqlite3_bind_null(stmt, index);
            break;
        case ValueType::Boolean:
            sqlite3_bind_int(stmt, index, value.toBoolean() ? -1 : 0);
            break;
        case ValueType::Integer:
        case ValueType::Long:
            sqlite3_bind_int64(stmt, index, value.toLong());
            break;
        case ValueType::Single:
        case ValueType::Double:
        case ValueType::Currency:
            sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case ValueType::Date: {
            const QByteArray text = regional::isoDate(value.toDate()).toUtf8();
            sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        case ValueType::Text: {
            const QByteArray text = value.toText().toUtf8();
            sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
    }
}

void Connection::fail(int code) const {
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    if (message == QLatin1String(jet::kTooLong))
        // Jet's refusal, reported by the provider as its generic failure.
        throw ProviderError(errors::Generic, errortexts::fieldTooSmall());
    const int extended = db_ ? sqlite3_extended_errcode(db_) : code;
    const errortexts::EngineError e =
        errortexts::engineError(code, extended, message, errortexts::systemErrno(db_));
    const bool keyPresent =
        extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE;
    throw ProviderError(e.number, e.description, e.constraint, 0, keyPresent);
}

}  // namespace kestro::data
