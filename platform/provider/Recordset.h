#pragma once
// A recordset read whole when it is opened: navigation both ways, fields by
// position and by name, and, on a SELECT of one base table, changes and new rows.

#include <QHash>
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "platform/provider/Connection.h"
#include "platform/values/Value.h"

namespace kestro::data {

struct Field {
    QString name;
    int type = 0;          // provider type code
    QString sourceColumn;  // the base table's column, empty for an expression
};

// Rows kept in one block: a recordset of many rows is read without an
// allocation per row.
class RowStore {
  public:
    void reset(size_t width) {
        width_ = width;
        cells_.clear();
    }
    size_t size() const { return width_ ? cells_.size() / width_ : 0; }
    bool empty() const { return cells_.empty(); }
    std::span<const Value> operator[](size_t row) const {
        return {cells_.data() + row * width_, width_};
    }
    std::vector<Value> copy(size_t row) const {
        auto r = (*this)[row];
        return {r.begin(), r.end()};
    }
    void assign(size_t row, const std::vector<Value>& values) {
        std::copy(values.begin(), values.end(), cells_.begin() + long(row * width_));
    }
    void append(Value&& cell) { cells_.push_back(std::move(cell)); }
    void appendRow(std::vector<Value>&& values) {
        for (auto& v : values) cells_.push_back(std::move(v));
    }
    void erase(size_t row) {
        cells_.erase(cells_.begin() + long(row * width_),
                     cells_.begin() + long((row + 1) * width_));
    }

  private:
    size_t width_ = 0;
    std::vector<Value> cells_;
};

class Recordset {
  public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opens sql on the connection; cursor, lock and options are accepted as the
    // callers pass them (keyset, optimistic, -1): every recordset is keyset-like.
    void open(const QString& sql, const ConnectionPtr& connection, int cursorType = 1,
              int lockType = 3, int options = -1, const std::vector<Value>& parameters = {});
    void close();
    bool isOpen() const { return open_; }

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    long recordCount() const;
    long absolutePosition() const { return pos_ + 1; }  // 1-based, 0 at BOF

    int fieldCount() const { return int(fields_.size()); }
    const Field& field(int index) const;
    int fieldIndex(const QString& name) const;  // error 3265 when missing
    Value value(int index) const;
    Value value(const QString& name) const { return value(fieldIndex(name)); }
    // Changes a field of the current row (or of the new row after addNew).
    void setValue(int index, const Value& value);
    void setValue(const QString& name, const Value& value) { setValue(fieldIndex(name), value); }

    bool editable() const { return !table_.isEmpty(); }
    const QString& baseTable() const { return table_; }
    bool editPending() const { return editing_ || adding_; }
    void addNew();
    void update();  // writes the pending change or new row
    void cancelUpdate();
    void deleteCurrent();

  private:
    friend class Connection;
    void detach();  // the connection closed under it
    void requireOpen() const;
    void requireCurrent() const;
    void readStructure(sqlite3_stmt* stmt);
    Value readValue(sqlite3_stmt* stmt, int column, int type) const;
    Value storedForm(int index, const Value& value) const;
    void readKey();
    QString rowMatch(std::vector<Value>* values) const;
    void runWrite(const QString& sql, const std::vector<Value>& values, const QString& operation);
    void writeChanges();
    void insertNew();

    ConnectionPtr connection_;
    bool open_ = false;
    std::vector<Field> fields_;
    QHash<QString, int> byName_;  // upper-cased name -> index
    RowStore rows_;
    long pos_ = 0;
    QString table_;                    // editable base table, empty when read-only
    QString schema_;                   // its schema ("main" or an attached one)
    std::vector<QString> keyColumns_;  // primary key of the base table, may be empty
    std::vector<Value> buffer_;        // the row being changed or added
    std::vector<bool> changed_;
    bool editing_ = false;
    bool adding_ = false;
};

}  // namespace kestro::data
