#pragma once
// A recordset read whole when it is opened: navigation both ways, fields by
// position and by name, and, on a SELECT of one base table, changes and new rows.

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/provider/Connection.h"
#include "platform/values/Value.h"

namespace kestro::data {

struct Field {
    QString name;
    int type = 0;          // provider type code
    QString sourceColumn;  // the base table's column, empty for an expression
};

// Rows kept in one block as SQLite gave them, the texts in one buffer: a
// recordset of many rows is read without an allocation per cell, and a cell
// becomes a value when it is asked for. A row changed or added holds values.
class RowStore {
  public:
    struct Cell {
        int storage = 0;  // SQLITE_INTEGER, _FLOAT, _TEXT, _BLOB or _NULL
        uint32_t length = 0;
        union {
            int64_t integer;
            double real;
            uint64_t offset;  // into the text buffer
        };
        Cell() : integer(0) {}
    };

    void reset(size_t width) {
        width_ = width;
        count_ = 0;
        cells_.clear();
        text_.clear();
        values_.clear();
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t width() const { return width_; }

    void appendCell(sqlite3_stmt* stmt, int column);
    void endRow() { ++count_; }
    void appendRow(std::vector<Value>&& values);

    const Cell& cell(size_t row, size_t column) const { return cells_[row * width_ + column]; }
    const char* text(const Cell& c) const { return text_.data() + c.offset; }
    // The row's values when it was changed or added, nullptr otherwise.
    const std::vector<Value>* values(size_t row) const {
        const auto it = values_.find(row);
        return it == values_.end() ? nullptr : &it->second;
    }
    void assign(size_t row, const std::vector<Value>& values) { values_[row] = values; }
    void erase(size_t row);

  private:
    size_t width_ = 0;
    size_t count_ = 0;
    std::vector<Cell> cells_;
    std::string text_;
    std::map<size_t, std::vector<Value>> values_;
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
    Value cellValue(size_t row, size_t column) const;
    std::vector<Value> rowValues(size_t row) const;
    Value storedForm(int index, const Value& value) const;
    void readKey();
    QString rowMatch(std::vector<Value>* values) const;
    void runWrite(const QString& sql, const std::vector<Value>& values);
    void writeChanges();
    void insertNew();

    ConnectionPtr connection_;
    bool open_ = false;
    std::vector<Field> fields_;
    std::vector<int> readTypes_;  // the type each column's cells convert by (-1: as stored)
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

// The rows of a statement one at a time, forward only, nothing kept: for a
// walk over a table too large to hold. Values convert as a recordset's do.
class RowReader {
  public:
    RowReader(const ConnectionPtr& connection, const QString& sql,
              const std::vector<Value>& parameters = {});
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    int fieldCount() const { return int(fields_.size()); }
    const Field& field(int index) const { return fields_[size_t(index)]; }
    // The next row; false at the end. Raises the provider's error.
    bool next();
    Value value(int index) const;
    // The cell as it is stored, for a reader that renders the common cells
    // without a value in between.
    StorageClass storage(int index) const;
    int64_t integer(int index) const;
    QString text(int index) const;  // a text cell's UTF-8 decoded
    // A text cell's UTF-8 bytes, valid until the next call on the reader.
    QByteArrayView utf8(int index) const;

  private:
    ConnectionPtr connection_;
    Statement statement_;
    std::vector<Field> fields_;
};

}  // namespace kestro::data
