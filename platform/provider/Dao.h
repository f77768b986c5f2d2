#pragma once
// The database-engine objects the start-up upgrade, the load and the training
// generation use: an exclusive open with an optional password, table
// definitions and fields by name, a new text field with its description and
// position, saved queries by name, transactions and a password change.
// Their errors carry the engine's own numbers (ProviderError.h):
// errors::ItemNotFound, errors::PropertyNotFound, errors::NotValidPassword,
// native::FileInUse and native::FileNotFound.

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/provider/Connection.h"
#include "platform/values/Value.h"

namespace kestro::data::dao {

constexpr int dbText = 10;

// Column details that SQLite keeps nowhere: kept in a system table of the file.
inline constexpr const char* kColumnsTable = "MSysKestroColumns";

class TableDef;

struct Property {
    QString name;
    int type = dbText;
    Value value;
};

class Field {
  public:
    const QString& name() const { return name_; }
    int type() const { return type_; }
    int size() const { return size_; }
    int ordinalPosition() const { return ordinal_; }
    void setOrdinalPosition(int position);

    // A user-defined property; error 3270 when the field has none of that name.
    Value property(const QString& name) const;
    void setProperty(const QString& name, const Value& value);
    Property createProperty(const QString& name, int type, const Value& value) const;
    void appendProperty(const Property& property);

  private:
    friend class TableDef;
    QString name_;
    int type_ = dbText;
    int size_ = 0;
    int ordinal_ = 0;
    bool appended_ = false;
    TableDef* table_ = nullptr;
    std::map<QString, Property> properties_;  // by upper-cased name
};

class TableDef {
  public:
    const QString& name() const { return name_; }
    // Error 3265 when the table has no field of that name.
    Field& field(const QString& name);
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    Field createField(const QString& name, int type, int size) const;
    // Adds the column to the table in the file.
    Field& appendField(const Field& field);

  private:
    friend class Database;
    friend class Field;
    void load();
    void saveDetails(const Field& field);
    QString name_;
    ConnectionPtr connection_;
    std::vector<std::unique_ptr<Field>> fields_;
};

class Database {
  public:
    // connect is the engine's connection text: ";pwd=" and a password, or empty.
    // An exclusive open fails with 3045 while any other connection has the file;
    // a wrong password fails with 3031.
    static std::unique_ptr<Database> OpenDatabase(const QString& path, bool exclusive,
                                                  bool readOnly, const QString& connect);
    ~Database();

    TableDef& tableDef(const QString& name);      // error 3265 when missing
    bool hasQueryDef(const QString& name) const;  // exact name, as the engine looks it up
    void createQueryDef(const QString& name, const QString& sql);
    void execute(const QString& sql);  // fails on error
    void beginTrans();
    void commitTrans();
    void rollback();
    // Changes the password from the old to the new one; an empty new one removes it.
    void newPassword(const QString& oldPassword, const QString& newPassword);
    void close();

    ConnectionPtr connection() const { return connection_; }

  private:
    Database() = default;
    ConnectionPtr connection_;
    QString password_;
    std::map<QString, std::unique_ptr<TableDef>> tables_;
    bool inTransaction_ = false;
};

}  // namespace kestro::data::dao
