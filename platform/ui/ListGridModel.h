#pragma once
// The rows, columns, groups, sort keys and format styles of a list grid, as a
// tree model: group rows are parents of the rows of their run of equal values.

#include <QAbstractItemModel>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/values/Value.h"

namespace kestro::ui {

// Screen measures are given in twips: 15 to the pixel.
constexpr int TwipsPerPixel = 15;

// Windows colour values are 0x00BBGGRR.
QColor colorFromOle(uint32_t bgr);
uint32_t oleFromColor(const QColor& color);

// Display format of a number ("#,##0.00", "#,##0"), the Spanish way: thousands
// dot, decimal comma, rounded half away from zero on the value's 15 digits.
QString formatNumber(double value, const QString& format);

// Orders two cell values: Null and Empty first, numbers by value, dates by
// date, text as the database orders it (case ignored, "Área" beside "Arco",
// "Ñ" after "N").
int compareValues(const Value& a, const Value& b);

// A named set of colours and font settings. What a style leaves unset is
// taken from the styles beneath it.
class FormatStyle {
  public:
    explicit FormatStyle(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    // An invalid colour while unset.
    QColor backColor() const { return back_; }
    QColor foreColor() const { return fore_; }
    void setBackColor(const QColor& color);
    void setForeColor(const QColor& color);
    bool fontBold() const { return bold_.value_or(false); }
    bool hasFontBold() const { return bold_.has_value(); }
    void setFontBold(bool bold);

  private:
    friend class ListGridModel;
    QString name_;
    QColor back_;
    QColor fore_;
    std::optional<bool> bold_;
    std::function<void()> changed_;
};

// One of the styles the grid itself provides ("Default", "OddRow", "EvenRow",
// "RowGroup", "PreviewRow", "SelectedRow"), by name in any case.
bool isBuiltInStyle(const QString& name);

enum class ConditionOperator { Equal = 1 };

// Rows whose cell in the column meets the comparison are drawn in the
// condition's own format style.
class FormatCondition {
  public:
    FormatCondition(QString name, int column, ConditionOperator op, Value value)
        : name_(std::move(name)),
          column_(column),
          op_(op),
          value_(std::move(value)),
          style_(name_) {}

    const QString& name() const { return name_; }
    int column() const { return column_; }  // 1-based
    ConditionOperator conditionOperator() const { return op_; }
    const Value& value() const { return value_; }
    FormatStyle& formatStyle() { return style_; }
    const FormatStyle& formatStyle() const { return style_; }
    bool holds(const Value& cell) const;

  private:
    friend class ListGridModel;
    QString name_;
    int column_;
    ConditionOperator op_;
    Value value_;
    FormatStyle style_;
};

struct ValueListItem {
    Value code;
    QString text;
};

// Where a column's texts stand in their cells. A type of its own, so that
// neither a bare number nor one of Qt's alignment flags can be given for it.
enum class Alignment { Left, Center, Right };
inline constexpr Alignment AlignLeft = Alignment::Left;
inline constexpr Alignment AlignCenter = Alignment::Center;
inline constexpr Alignment AlignRight = Alignment::Right;

struct GridColumn {
    QString name;  // the statement's column name
    int type = 0;  // provider type code
    QString caption;
    bool captionGiven = false;  // set by the screen, not the column's name
    Alignment headerAlignment = AlignLeft;
    Alignment cellAlignment = AlignLeft;
    bool visible = true;
    int widthTwips = 1500;
    QString format;
    QString secondText;   // shown as the header's tooltip
    QString tag;          // a text the screen keeps with the column
    QString headerStyle;  // a format style name for the header, empty for none
    bool wordWrap = false;
    std::vector<ValueListItem> valueList;
    // A column that tells one row from another keeps its values whole.
    bool wholeValues = false;
    int widestValue = -1;  // pixels, measured once per load; -1 until then
};

struct GridRow {
    std::vector<Value> cells;
    long record = -1;  // position in the grid's recordset, -1 when none
    long bookmark = 0;
};

struct SortKey {
    int column = 0;     // 1-based
    int direction = 1;  // 1 ascending, -1 descending
};

class ListGridModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    struct Node {
        Node* parent = nullptr;
        int indexInParent = 0;
        bool group = false;
        int row = -1;         // data row, for a row that is not a group
        int shownAt = -1;     // 0-based place among the rows shown, as last laid out
        int groupColumn = 0;  // 1-based, for a group row
        Value groupValue;
        int number = 0;  // 1-based position with every group open
        int stripe = 0;  // 1-based position among the data rows of its group
        bool expanded = true;
        std::vector<Node*> children;  // owned by the model's node stores
    };

    explicit ListGridModel(QObject* parent = nullptr);
    ~ListGridModel() override;

    // Replaces columns and rows; keeps groups, sort keys, styles and conditions.
    void reset(std::vector<GridColumn> columns, std::vector<GridRow> rows);
    void clear();
    // The rows go, the columns, groups and sort keys stay: a grid reading
    // anew frees the rows it had before it makes the new ones.
    void releaseRows();

    int columnCount() const { return int(columns_.size()); }
    GridColumn* column(int column);  // 1-based; nullptr out of range
    const GridColumn* column(int column) const;
    void columnChanged(int column);  // repaints a column and its header

    std::vector<GridRow>& rows() { return rows_; }
    const std::vector<GridRow>& rows() const { return rows_; }
    void rowChanged(int row);

    // Groups and sort keys take effect at once.
    std::vector<SortKey> groups;
    std::vector<SortKey> sortKeys;
    void rebuild();  // orders and groups the rows again

    // Rows as the view shows them, group rows included, collapsed ones' rows left out.
    const std::vector<Node*>& visibleNodes();
    int visibleNumber(const Node* node);  // 1-based, 0 when hidden
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node, int column = 0) const;
    Node* nodeOfRow(int row) const;  // the node of a data row
    void setExpanded(const QModelIndex& index, bool expanded);

    // Styles: the built-in ones stay when the program's are cleared.
    void clearStyles();
    FormatStyle& addStyle(const QString& name);
    FormatStyle* style(const QString& name);
    void clearConditions();
    FormatCondition& addCondition(int column, ConditionOperator op, const Value& value,
                                  const QString& name);
    FormatCondition* condition(const QString& name);
    // Called when the selected-row style changes.
    std::function<void()> selectedStyleChanged;

    // The text a cell shows.
    QString displayText(int column, const Value& value) const;
    // A group row's band: the column's caption when the screen gave one, the
    // value and the number of rows in the group.
    QString groupText(const Node* node) const;
    // The first column the view shows, 1-based; 0 when none.
    int firstShownColumn() const;
    // Group levels above the data rows.
    int groupDepth() const { return int(groups.size()); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    // Something drawn changed that no row or header signal covers.
    void repaintNeeded();

  private:
    void layoutNodes();  // orders and groups the rows, inside a reset
    // Each data row's place among the column's values in the grid's order;
    // rows whose values the order holds equal have the same.
    std::vector<int> rankColumn(int column) const;
    void watch(FormatStyle& style);
    void stylesChanged();
    QVariant styleRole(const Node* node, int role) const;
    void layoutGroups(Node* parent, const std::vector<int>& order, size_t begin, size_t end,
                      size_t level);

    std::vector<GridColumn> columns_;
    std::vector<GridRow> rows_;
    Node root_;
    std::vector<Node*> dataNodes_;  // by data row
    // The nodes, kept together: a long list is laid out and freed at once.
    std::vector<Node> dataStore_;
    std::vector<std::unique_ptr<Node>> groupStore_;
    std::vector<std::vector<int>> rank_;  // by key (groups first), while laying out
    std::vector<Node*> visible_;
    bool visibleDirty_ = true;
    std::vector<std::unique_ptr<FormatStyle>> builtIn_;
    std::vector<std::unique_ptr<FormatStyle>> styles_;
    std::vector<std::unique_ptr<FormatCondition>> conditions_;
};

}  // namespace kestro::ui
