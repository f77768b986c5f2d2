#pragma once
// The catalogue of one database: its tables and the saved queries kept in the
// catalogue table, which every connection turns into TEMP views.

#include <QString>
#include <vector>

#include "platform/provider/Connection.h"

namespace kestro::data {

// Starts with "MSys" so the submission export skips it as a system table.
inline constexpr const char* kSavedQueriesTable = "MSysKestroQueries";

struct CatalogTable {
    QString name;
    QString type;  // "TABLE", "VIEW" (a saved select query) or "SYSTEM TABLE"
};

// Lives no longer than the statement or routine that made it: it holds the
// connection by reference.
class Catalog {
  public:
    explicit Catalog(Connection& connection);
    // For a caller holding the connection by pointer; a null one is a closed one.
    explicit Catalog(const ConnectionPtr& connection);

    // Tables, views and system tables in name order, as the catalogue lists them.
    std::vector<CatalogTable> tables() const;
    std::vector<QString> views() const;
    std::vector<QString> procedures() const;

    // The stored text of a view or procedure; error 3265 when there is none.
    QString viewCommand(const QString& name) const;
    QString procedureCommand(const QString& name) const;

    // Stores a new saved query; fails when any object of that name exists.
    void appendView(const QString& name, const QString& command);
    void appendProcedure(const QString& name, const QString& command);
    void replaceViewCommand(const QString& name, const QString& command);
    // Removes a saved query; error 3265 when there is none of that kind.
    void deleteView(const QString& name);
    void deleteProcedure(const QString& name);
    // Removes a table or, as Jet's DROP TABLE does, a saved query of that name.
    void deleteTable(const QString& name);

  private:
    void ensureStore();
    bool objectExists(const QString& name) const;
    QString command(const QString& name, const char* kind) const;
    void remove(const QString& name, const char* kind);
    void store(const QString& name, const char* kind, const QString& command);
    Connection& connection_;
};

}  // namespace kestro::data
