#pragma once
// The rows of a report: a connection to a report's data file 0 with its other
// data files attached under the schema names the definition gives, and its
// queries run with every value bound.

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/provider/Connection.h"
#include "platform/report/Formula.h"
#include "platform/values/Value.h"

namespace kestro::report {

struct TableData {
    QStringList fields;
    std::vector<std::vector<Value>> rows;
    int fieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)
};

// Finds the value of a name ({?name} in a query); nullopt when it has none.
using ValueLookup = std::function<std::optional<Value>(const QString& name)>;

class DataSource {
  public:
    // schemas: data file index -> schema name; paths: data file index -> path.
    // Throws ReportError(errors::DataFile) for a file not given or not opened.
    DataSource(const QMap<int, QString>& schemas, const QMap<int, QString>& paths,
               const QString& owner);

    // Runs a query of a definition: {?name} becomes a bound value found by
    // lookup, {selection} the selection's condition with its bound values.
    TableData query(const QString& queryTemplate, const ValueLookup& lookup,
                    const Condition* selection = nullptr) const;

  private:
    data::ConnectionPtr connection_;
    QString owner_;
};

}  // namespace kestro::report
