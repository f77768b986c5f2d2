/*
 * Opens the data files of one report or subreport on a single connection and turns its query
 * templates into bound SQL. The constructor checks the files the definition names, opens file 0
 * and attaches the rest, so a constructed object is ready for queries. Each query rewrites its
 * template, runs it on that shared connection and copies the rows into memory. Provider errors
 * leave here as ReportError.
 */
#include "platform/report/ReportData.h"

#include <QFileInfo>

#include "platform/files/Paths.h"
#include "platform/provider/ConnectionString.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/report/ReportError.h"

namespace kestro::report {
namespace {

QString fileOf(const QString& path) { return files::resolveCase(path); }

// The data files beyond the first are reached as schemas of the one connection;
// the path is bound, the schema name was checked when the definition was read.
void attach(data::Connection& connection, const QString& path, const QString& schema) {
    try {
        connection.attachAs(fileOf(path), schema);
    } catch (const data::ProviderError&) {
        throw ReportError(errors::DataFile, QStringLiteral("Cannot open data file ") + path);
    }
}

}  // namespace

// When two fields differ only in case, the first one wins.
int TableData::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

DataSource::DataSource(const QMap<int, QString>& schemas, const QMap<int, QString>& paths,
                       const QString& owner)
    : owner_(owner) {
    // The walk goes over the schemas, not the paths, so a path whose index the definition does not
    // name is ignored. It finishes before any connection is made, which lets the error name the
    // exact file.
    for (auto it = schemas.cbegin(); it != schemas.cend(); ++it) {
        const QString path = paths.value(it.key());
        // value() returns an empty text for a missing key, so a file never set and one set to an
        // empty path fail alike.
        if (path.isEmpty())
            throw ReportError(
                errors::DataFile,
                QStringLiteral("Data file %1 of %2 is not given").arg(it.key()).arg(owner));
        if (!QFileInfo(fileOf(path)).isFile())
            throw ReportError(
                errors::DataFile,
                QStringLiteral("Data file %1 of %2 not found: %3").arg(it.key()).arg(owner, path));
    }
    connection_ = std::make_shared<data::Connection>();
    connection_->setConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
        data::ConnectionString::quote(fileOf(paths.value(0))));
    try {
        connection_->open();
    } catch (const data::ProviderError& e) {
        throw ReportError(errors::DataFile,
                          QStringLiteral("Data file 0 of %1: %2").arg(owner, e.description()));
    }
    // Attaching needs the open connection, and index 0 is skipped because it is the database just
    // opened.
    for (auto it = schemas.cbegin(); it != schemas.cend(); ++it)
        if (it.key() != 0) attach(*connection_, paths.value(it.key()), it.value());
}

TableData DataSource::query(const QString& queryTemplate, const ValueLookup& lookup,
                            const Condition* selection) const {
    QString sql;
    std::vector<Value> parameters;
    const QString& t = queryTemplate;
    // With id 7 and a selection, "id={?id} AND {selection}" becomes "id=? AND (condition)", with 7
    // first in parameters and the selection's values after it. Placeholders and parameters must be
    // added in the same left-to-right order, since binding goes by position.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != '{') {
            sql += t[i];
            continue;
        }
        const qsizetype end = t.indexOf('}', i);
        if (end < 0)
            throw ReportError(errors::Definition,
                              QStringLiteral("Query of %1 not valid").arg(owner_));
        const QString name = t.mid(i + 1, end - i - 1).trimmed();
        if (name == QLatin1String("selection")) {
            if (selection) {
                // The parentheses keep an OR inside the condition from regrouping with the query's
                // own AND.
                sql += "(" + selection->sql + ")";
                parameters.insert(parameters.end(), selection->parameters.begin(),
                                  selection->parameters.end());
            } else {
                // A condition that is true for every row keeps the surrounding WHERE valid when
                // there is no selection.
                sql += QStringLiteral("1=1");
            }
        } else if (name.startsWith('?')) {
            const std::optional<Value> value = lookup(name.mid(1).trimmed());
            if (!value)
                throw ReportError(
                    errors::Definition,
                    QStringLiteral("Query of %1 names an unknown value {%2}").arg(owner_, name));
            sql += '?';
            parameters.push_back(*value);
        } else {
            throw ReportError(errors::Definition,
                              QStringLiteral("Query of %1 names {%2}").arg(owner_, name));
        }
        // Continues at the closing brace, which the loop's increment then steps over.
        i = end;
    }
    TableData data;
    try {
        data::Recordset rs;
        rs.open(sql, connection_, 1, 3, -1, parameters);
        for (int f = 0; f < rs.fieldCount(); ++f) data.fields << rs.field(f).name;
        for (; !rs.eof(); rs.moveNext()) {
            // A row gets one value per field in field order, so an index from fieldIndex also fits
            // the row.
            std::vector<Value> row;
            row.reserve(size_t(rs.fieldCount()));
            for (int f = 0; f < rs.fieldCount(); ++f) row.push_back(rs.value(f));
            data.rows.push_back(std::move(row));
        }
    } catch (const data::ProviderError& e) {
        throw ReportError(errors::Query, QStringLiteral("No se han podido leer los datos de %1: %2")
                                             .arg(owner_, e.description()));
    }
    return data;
}

}  // namespace kestro::report
