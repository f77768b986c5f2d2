/*
 * Keeps a grid's rows and columns and offers them to a Qt view as a tree of bands (group nodes)
 * and data nodes. The rows stay in the order they were read; layoutNodes ranks the key columns,
 * sorts a list of row numbers and has layoutGroups cut it into nested nodes that point back to the
 * rows. Changes to groups or sortKeys show only after the next rebuild or reset, which makes new
 * nodes, so node pointers held from before are then dead. The list of nodes shown is made on
 * demand, when visibleDirty_ says the old one no longer holds. Styles and conditions are consulted
 * when a cell is painted, and a change to one asks for a repaint through the callback set by
 * watch.
 */
#include "platform/ui/ListGridModel.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/provider/JetFunctions.h"

namespace kestro::ui {

// Red sits in the lowest byte: 0x00BFFFFF gives red 255, green 255, blue 191. The top byte is
// ignored.
QColor colorFromOle(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

uint32_t oleFromColor(const QColor& color) {
    return uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16);
}

// Takes only two things from the format: the zeros after its point give the decimals, and a comma
// before the point asks for grouping. The result has a comma for decimals and dots for thousands
// whatever the locale: 1234.5 in "#,##0.00" gives digits 123450 with four before the comma, so
// "1.234,50".
QString formatNumber(double value, const QString& format) {
    const int point = format.indexOf('.');
    const int decimals = point < 0 ? 0 : int(format.mid(point + 1).count('0'));
    const bool grouped = format.left(point < 0 ? format.size() : point).contains(',');
    // An infinity or NaN has no digits or exponent to take apart below.
    if (!std::isfinite(value)) return QString::number(value);

    // The value's 15 significant digits, rounded as decimal text so that
    // 1,005 shows as 1,01 and not as the binary value's 1,00.
    const QString e = QString::number(std::fabs(value), 'e', 14);
    // One digit before the point and fourteen after it; the point itself is skipped.
    QString digits = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf('e') + 1).toInt();
    int intDigits = exponent + 1;
    if (intDigits <= 0) {
        // Below 1 the zeros after the point are written out, so that cutting by position works as
        // for larger values: 0.05 has exponent -2 and intDigits -1, gets two zeros in front and
        // becomes 005..., read as 0 and 05.
        digits = QString(-intDigits + 1, '0') + digits;
        intDigits = 1;
    }
    const int keep = intDigits + decimals;
    // The digit after the last one kept is read next, so it must exist; a value of 1e15 with two
    // decimals needs 19 digits and has 15.
    if (digits.size() < keep + 1) digits += QString(keep + 1 - digits.size(), '0');
    const bool up = digits[keep] >= '5';
    digits.truncate(keep);
    // The sign was taken off before, so a half rounds away from zero. The carry runs left through
    // the nines: 9.995 with two decimals keeps 999, which turns to 000 and then 1000, shown as
    // "10,00".
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // Every kept digit was a nine, so the whole part grows by one digit and the split point
        // moves with it.
        if (i < 0) {
            digits.prepend('1');
            ++intDigits;
        }
    }
    QString whole = digits.left(intDigits);
    const QString fraction = digits.mid(intDigits);
    while (whole.size() > 1 && whole[0] == '0') whole.remove(0, 1);
    // Counts from the right and stops before the first digit, so 123456 gives "123.456" with no
    // leading dot.
    if (grouped)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, '.');
    QString text = whole;
    if (decimals > 0) text += ',' + fraction;
    // Tested on the rounded digits, so that -0.004 with two decimals shows "0,00" and not "-0,00".
    const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == '0'; });
    if (value < 0 && !zero) text.prepend('-');
    return text;
}

namespace {
// A number held as one, not a text that reads as one.
bool isNumber(const Value& v) {
    // A text such as "007" is therefore shown with its zeros and compared as text.
    return v.type() != ValueType::Text && !v.isEmpty() && v.isNumeric();
}
}  // namespace

// Null and empty count as equal and come before everything else. Two numbers compare as doubles
// and two dates as dates; any other pair, a number against a text included, compares by its text
// in the Jet collation. Only the sign of the result has a meaning. Sorting, value lists and format
// conditions all rest on this one order.
int compareValues(const Value& a, const Value& b) {
    const bool aNone = a.isNull() || a.isEmpty();
    const bool bNone = b.isNull() || b.isEmpty();
    if (aNone || bNone) return aNone == bNone ? 0 : (aNone ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == ValueType::Date && b.type() == ValueType::Date) {
        const QDateTime x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QByteArray x = a.toText().toUtf8(), y = b.toText().toUtf8();
    return data::jet::compareText(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

// changed_ is set by ListGridModel::watch; a style that is not watched yet has none to call, so
// its setters just store.
void FormatStyle::setBackColor(const QColor& color) {
    back_ = color;
    if (changed_) changed_();
}

void FormatStyle::setForeColor(const QColor& color) {
    fore_ = color;
    if (changed_) changed_();
}

void FormatStyle::setFontBold(bool bold) {
    bold_ = bold;
    if (changed_) changed_();
}

// Absent cells are refused first because compareValues holds two absent values equal: a condition
// made with Null would otherwise mark each blank cell.
bool FormatCondition::holds(const Value& cell) const {
    if (cell.isNull() || cell.isEmpty()) return false;
    return compareValues(cell, value_) == 0;
}

namespace {
// The order matters: the constructor and styleRole reach these styles by their position in
// builtIn_, so a new name belongs at the end.
const char* const builtInNames[] = {"Default",  "OddRow",     "EvenRow",
                                    "RowGroup", "PreviewRow", "SelectedRow"};
}

bool isBuiltInStyle(const QString& name) {
    for (const char* builtIn : builtInNames)
        if (name.compare(QLatin1String(builtIn), Qt::CaseInsensitive) == 0) return true;
    return false;
}

ListGridModel::ListGridModel(QObject* parent) : QAbstractItemModel(parent) {
    const QPalette palette = QApplication::palette();
    for (const char* name : builtInNames) {
        builtIn_.push_back(std::make_unique<FormatStyle>(QString::fromLatin1(name)));
        watch(*builtIn_.back());
    }
    // The fields are written directly, not through the setters, so nothing is signalled while the
    // model is being built. PreviewRow, at position 4, gets no colours.
    builtIn_[0]->back_ = QColor(Qt::white);
    builtIn_[0]->fore_ = QColor(Qt::black);
    builtIn_[1]->back_ = colorFromOle(0x00BFFFFF);
    builtIn_[2]->back_ = colorFromOle(0x00C1D7B0);
    // The palette is read once, here; a later change of the application palette does not reach
    // these styles by itself.
    builtIn_[3]->back_ = palette.color(QPalette::Button);
    builtIn_[3]->fore_ = palette.color(QPalette::ButtonText);
    builtIn_[5]->back_ = palette.color(QPalette::Highlight);
    builtIn_[5]->fore_ = palette.color(QPalette::HighlightedText);
}

ListGridModel::~ListGridModel() = default;

// Each row must bring at least as many cells as there are columns: rankColumn, data and styleRole
// index the cells without checking.
void ListGridModel::reset(std::vector<GridColumn> columns, std::vector<GridRow> rows) {
    // One reset for the whole change: each makes the view lay out every row.
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    // Groups and keys of columns the new statement lacks are dropped.
    auto outside = [this](const SortKey& k) { return k.column < 1 || k.column > columnCount(); };
    // Must follow the change of columns_, since the test uses the new column count. Format
    // conditions are not dropped here; styleRole passes over those whose column is missing.
    std::erase_if(groups, outside);
    std::erase_if(sortKeys, outside);
    layoutNodes();
    endResetModel();
}

// With no columns left every group and sort key falls outside, so these go too; releaseRows keeps
// them.
void ListGridModel::clear() { reset({}, {}); }

void ListGridModel::releaseRows() {
    beginResetModel();
    rows_ = {};
    layoutNodes();
    endResetModel();
}

// Numbered from 1. The pointer leads into columns_ and holds only until the next reset.
GridColumn* ListGridModel::column(int column) {
    if (column < 1 || column > columnCount()) return nullptr;
    return &columns_[size_t(column - 1)];
}

const GridColumn* ListGridModel::column(int column) const {
    if (column < 1 || column > columnCount()) return nullptr;
    return &columns_[size_t(column - 1)];
}

void ListGridModel::columnChanged(int column) {
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    emit repaintNeeded();
}

// The row is a place in rows_, from 0, not a shown row number. Only a repaint is asked for: a row
// whose key cell changed stays in its old place and band until a rebuild.
void ListGridModel::rowChanged(int row) {
    if (row < 0 || row >= int(dataNodes_.size())) return;
    const Node* node = dataNodes_[size_t(row)];
    emit dataChanged(indexOf(node, 0), indexOf(node, columnCount() - 1));
}

void ListGridModel::rebuild() {
    beginResetModel();
    layoutNodes();
    endResetModel();
}

// Callers wrap this in beginResetModel and endResetModel, because every node the view's indexes
// refer to is replaced.
void ListGridModel::layoutNodes() {
    root_.children.clear();
    dataStore_.clear();
    dataStore_.reserve(rows_.size());  // no reallocation: the children point into it
    groupStore_.clear();
    dataNodes_.assign(rows_.size(), nullptr);
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // Group columns go first, which brings the rows of one band together and makes rank_[level]
    // belong to groups[level], as layoutGroups expects.
    std::vector<SortKey> keys = groups;
    keys.insert(keys.end(), sortKeys.begin(), sortKeys.end());
    // Each key column's values ranked once: the rows are then ordered, and
    // their groups told apart, by whole numbers.
    rank_.assign(keys.size(), {});
    for (size_t k = 0; k < keys.size(); ++k) rank_[k] = rankColumn(keys[k].column);
    // Stable, so rows with equal keys stay in the order they were read. A descending key turns the
    // comparison round, not the result, so ties keep that order there too.
    if (!keys.empty())
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const int x = rank_[k][size_t(a)], y = rank_[k][size_t(b)];
                if (x != y) return keys[k].direction < 0 ? x > y : x < y;
            }
            return false;
        });
    layoutGroups(&root_, order, 0, order.size(), 0);
    // Not earlier: layoutGroups tells the bands apart by these ranks.
    rank_.clear();
    int number = 0;
    // Odd and even rows alternate under each band; the bands do not count.
    std::function<void(Node*)> numberNodes = [&](Node* parent) {
        // Starts again in each band, so the first data row under it is always an odd one. The
        // number above runs on through closed bands as well: with two bands of two rows the second
        // band is 4, though visibleNumber gives 2 while the first is closed.
        int stripe = 0;
        for (Node* child : parent->children) {
            child->number = ++number;
            if (child->group)
                numberNodes(child);
            else
                child->stripe = ++stripe;
        }
    };
    numberNodes(&root_);
    visibleDirty_ = true;
}

// Gives each row the rank of its value in the column, from 0 and without gaps. Cells "b", Null,
// "B", "a" yield 2, 0, 2, 1. Only different texts go through the collation, which is the costly
// part when thousands of rows share a few values.
std::vector<int> ListGridModel::rankColumn(int column) const {
    const size_t c = size_t(column - 1);
    // The column's different values, a text once however many rows hold it.
    struct Distinct {
        const Value* value;
        QByteArray text;  // a text in the form the collation compares
    };
    std::vector<Distinct> distinct;
    // Holds each row's place in distinct at first; the last loop turns the places into ranks.
    std::vector<int> ofRow(rows_.size());
    QHash<QString, int> texts;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const Value& v = rows_[r].cells[c];
        // Rows in runs of one value (a code, a type) need no look-up.
        if (r > 0 && v.type() == ValueType::Text && v == rows_[r - 1].cells[c]) {
            ofRow[r] = ofRow[r - 1];
            continue;
        }
        if (v.type() == ValueType::Text) {
            const QString text = v.toText();
            const auto found = texts.constFind(text);
            if (found != texts.constEnd()) {
                ofRow[r] = *found;
                continue;
            }
            // The look-up is exact, so "abc" and "ABC" are two entries here and meet only when the
            // ranks are given.
            texts.insert(text, int(distinct.size()));
            ofRow[r] = int(distinct.size());
            distinct.push_back({&v, text.toUtf8()});
        } else {
            // Other values get an entry for each row, repeated or not; equal ones receive the same
            // rank below.
            ofRow[r] = int(distinct.size());
            distinct.push_back({&v, {}});
        }
    }
    auto compare = [](const Distinct& a, const Distinct& b) {
        // Two texts use the UTF-8 form made once above instead of converting again at each
        // comparison; the outcome must agree with compareValues.
        if (a.value->type() != ValueType::Text || b.value->type() != ValueType::Text)
            return compareValues(*a.value, *b.value);
        return data::jet::compareText(a.text.constData(), int(a.text.size()), b.text.constData(),
                                      int(b.text.size()));
    };
    std::vector<int> sorted(distinct.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return compare(distinct[size_t(a)], distinct[size_t(b)]) < 0;
    });
    // Values the order holds equal ("abc" and "ABC") share a rank.
    std::vector<int> rankOf(distinct.size());
    int rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // After sorting, equal values are neighbours, so comparing with the one before is enough
        // to know whether the rank goes up.
        if (i > 0 && compare(distinct[size_t(sorted[i - 1])], distinct[size_t(sorted[i])]) != 0)
            ++rank;
        rankOf[size_t(sorted[i])] = rank;
    }
    for (int& r : ofRow) r = rankOf[size_t(r)];
    return ofRow;
}

// Lays out order[begin, end) under the parent. The part must already be sorted by rank from this
// level on, so that each band is one unbroken run: ranks 0, 0, 1 give a band of two rows and a
// band of one. Each run is then split by the next level, and past the last level the rows become
// data nodes.
void ListGridModel::layoutGroups(Node* parent, const std::vector<int>& order, size_t begin,
                                 size_t end, size_t level) {
    if (level >= groups.size()) {
        parent->children.reserve(parent->children.size() + (end - begin));
        for (size_t i = begin; i < end; ++i) {
            Node& node = dataStore_.emplace_back();
            node.parent = parent;
            node.indexInParent = int(parent->children.size());
            node.row = order[i];
            // Filed by the row's place in rows_, so nodeOfRow finds it however the rows are
            // ordered.
            dataNodes_[size_t(order[i])] = &node;
            parent->children.push_back(&node);
        }
        return;
    }
    const size_t c = size_t(groups[level].column - 1);
    size_t run = begin;
    while (run < end) {
        // The band takes the value of its first row in sorted order; when "abc" and "ABC" share a
        // band, that one is the heading.
        const Value& key = rows_[size_t(order[run])].cells[c];
        size_t next = run + 1;
        while (next < end && rank_[level][size_t(order[next])] == rank_[level][size_t(order[run])])
            ++next;
        // Each band is allocated on its own because their number is not known beforehand: the
        // store may grow while children and parents already point to the nodes.
        Node* node = groupStore_.emplace_back(std::make_unique<Node>()).get();
        node->parent = parent;
        node->indexInParent = int(parent->children.size());
        node->group = true;
        node->groupColumn = groups[level].column;
        node->groupValue = key;
        parent->children.push_back(node);
        layoutGroups(node, order, run, next, level + 1);
        run = next;
    }
}

// A closed band is listed but nothing under it is. The nodes left out keep their old shownAt,
// which is why visibleNumber checks it.
const std::vector<ListGridModel::Node*>& ListGridModel::visibleNodes() {
    if (visibleDirty_) {
        visible_.clear();
        std::function<void(Node*)> walk = [&](Node* parent) {
            for (Node* child : parent->children) {
                child->shownAt = int(visible_.size());
                visible_.push_back(child);
                if (child->group && child->expanded) walk(child);
            }
        };
        walk(&root_);
        visibleDirty_ = false;
    }
    return visible_;
}

// Returns the place from 1, or 0 for a node that is null or hidden. If band A is closed, its first
// row still remembers place 1, where band B now stands, and the comparison with the node itself
// gives 0. The list must be brought up to date before shownAt is read.
int ListGridModel::visibleNumber(const Node* node) {
    // A node hidden since it was last shown keeps a place another node now holds.
    const auto& nodes = visibleNodes();
    const int at = node ? node->shownAt : -1;
    return at >= 0 && at < int(nodes.size()) && nodes[size_t(at)] == node ? at + 1 : 0;
}

// An index carries its parent node, not its own; the node is the parent's child at the index's
// row. An index made before the last rebuild points to a node that is gone and must not be passed.
ListGridModel::Node* ListGridModel::nodeOf(const QModelIndex& index) const {
    if (!index.isValid()) return nullptr;
    Node* parent = static_cast<Node*>(index.internalPointer());
    if (!parent || index.row() < 0 || index.row() >= int(parent->children.size())) return nullptr;
    return parent->children[size_t(index.row())];
}

// The root has no index of its own: in Qt an invalid index stands for the parent of the top rows.
QModelIndex ListGridModel::indexOf(const Node* node, int column) const {
    if (!node || node == &root_) return {};
    return createIndex(node->indexInParent, column, node->parent);
}

ListGridModel::Node* ListGridModel::nodeOfRow(int row) const {
    if (row < 0 || row >= int(dataNodes_.size())) return nullptr;
    return dataNodes_[size_t(row)];
}

// Only records the state, so that the shown nodes are counted anew; no signal goes out and the
// view is not told to open or close the branch.
void ListGridModel::setExpanded(const QModelIndex& index, bool expanded) {
    if (Node* node = nodeOf(index)) {
        node->expanded = expanded;
        visibleDirty_ = true;
    }
}

// The callback keeps the style's address, so a watched style must not move; styles and conditions
// are held by pointer for this reason.
void ListGridModel::watch(FormatStyle& style) {
    FormatStyle* s = &style;
    style.changed_ = [this, s] {
        // styleRole does not read the SelectedRow style, so whoever paints the selection is told
        // apart from the repaint.
        if (s->name() == QLatin1String("SelectedRow") && selectedStyleChanged)
            selectedStyleChanged();
        stylesChanged();
    };
}

void ListGridModel::stylesChanged() {
    // With no columns the range would run from 0 to -1.
    if (!columns_.empty()) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit repaintNeeded();
}

// References given out by addStyle end here. A heading that names a cleared style goes back to
// plain, since styles are looked up by name at each painting.
void ListGridModel::clearStyles() {
    styles_.clear();
    stylesChanged();
}

// A name already taken, in any case, returns that style as it stands, built-in ones included:
// adding "default" gives the grid's own "Default".
FormatStyle& ListGridModel::addStyle(const QString& name) {
    if (FormatStyle* existing = style(name)) return *existing;
    styles_.push_back(std::make_unique<FormatStyle>(name));
    watch(*styles_.back());
    stylesChanged();
    return *styles_.back();
}

FormatStyle* ListGridModel::style(const QString& name) {
    for (auto& s : builtIn_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
    for (auto& s : styles_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
    return nullptr;
}

void ListGridModel::clearConditions() {
    conditions_.clear();
    stylesChanged();
}

// The column is not checked here and names may repeat, in which case condition() finds the first.
// The reference holds until clearConditions.
FormatCondition& ListGridModel::addCondition(int column, ConditionOperator op, const Value& value,
                                             const QString& name) {
    conditions_.push_back(std::make_unique<FormatCondition>(name, column, op, value));
    watch(conditions_.back()->style_);
    stylesChanged();
    return *conditions_.back();
}

FormatCondition* ListGridModel::condition(const QString& name) {
    for (auto& c : conditions_)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

// The value list comes first, so a Null or a Boolean can have a text of its own; the first
// matching item wins. Without a match, blanks and Booleans give no text, and the format touches
// only true numbers.
QString ListGridModel::displayText(int column, const Value& value) const {
    const GridColumn* col = this->column(column);
    if (!col) return {};
    for (const ValueListItem& item : col->valueList)
        if (compareValues(item.code, value) == 0) return item.text;
    if (value.isNull() || value.isEmpty() || value.type() == ValueType::Boolean) return {};
    if (!col->format.isEmpty() && isNumber(value))
        return formatNumber(value.toDouble(), col->format);
    return value.toText();
}

// Counts the data rows at any depth, not the inner bands: a band holding bands of 3 and 4 rows
// shows "(7)". The caption goes in front only when one was given.
QString ListGridModel::groupText(const Node* node) const {
    if (!node || !node->group) return {};
    const GridColumn* g = column(node->groupColumn);
    int count = 0;
    std::function<void(const Node*)> countRows = [&](const Node* n) {
        for (const Node* c : n->children) c->group ? countRows(c) : void(++count);
    };
    countRows(node);
    QString text =
        displayText(node->groupColumn, node->groupValue) + " (" + QString::number(count) + ")";
    if (g && g->captionGiven && !g->caption.isEmpty()) text.prepend(g->caption + ": ");
    return text;
}

// Returns 0 when no column is both visible and wider than 0.
int ListGridModel::firstShownColumn() const {
    for (int c = 1; c <= columnCount(); ++c) {
        const GridColumn& col = columns_[size_t(c - 1)];
        if (col.visible && col.widthTwips > 0) return c;
    }
    return 0;
}

QModelIndex ListGridModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* p = parent.isValid() ? nodeOf(parent) : &root_;
    if (!p || row < 0 || row >= int(p->children.size()) || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, const_cast<Node*>(p));
}

QModelIndex ListGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const Node* p = static_cast<Node*>(child.internalPointer());
    return indexOf(p);
}

int ListGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(root_.children.size());
    // By Qt's convention for trees only the first column has children.
    if (parent.column() > 0) return 0;
    const Node* node = nodeOf(parent);
    return node ? int(node->children.size()) : 0;
}

int ListGridModel::columnCount(const QModelIndex&) const { return columnCount(); }

// Each layer overrides only what it sets: an odd row under a condition that sets just the text
// colour keeps the OddRow background. Conditions apply in the order they were added, the last one
// winning, and a later style may also turn bold off again.
QVariant ListGridModel::styleRole(const Node* node, int role) const {
    // Later styles win over earlier ones for what they set.
    std::vector<const FormatStyle*> layers{builtIn_[0].get()};
    if (node->group) {
        layers.push_back(builtIn_[3].get());
    } else {
        layers.push_back(node->stripe % 2 ? builtIn_[1].get() : builtIn_[2].get());
        const GridRow& row = rows_[size_t(node->row)];
        // A condition may outlive the column it was made for, so its column is checked before the
        // cell is read.
        for (const auto& c : conditions_)
            if (c->column() >= 1 && c->column() <= columnCount() &&
                c->holds(row.cells[size_t(c->column() - 1)]))
                layers.push_back(&c->style_);
    }
    QColor back, fore;
    std::optional<bool> bold;
    for (const FormatStyle* s : layers) {
        if (s->back_.isValid()) back = s->back_;
        if (s->fore_.isValid()) fore = s->fore_;
        if (s->bold_) bold = s->bold_;
    }
    switch (role) {
        case Qt::BackgroundRole:
            return back.isValid() ? QVariant(back) : QVariant();
        case Qt::ForegroundRole:
            return fore.isValid() ? QVariant(fore) : QVariant();
        case Qt::FontRole:
            if (bold.value_or(false)) {
                QFont font;
                font.setBold(true);
                return font;
            }
            // With no value the view uses its own font.
            return {};
    }
    return {};
}

namespace {
Qt::Alignment qtAlignment(Alignment alignment) {
    switch (alignment) {
        case AlignCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case AlignRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        case AlignLeft:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    const Node* node = nodeOf(index);
    const GridColumn* col = column(index.column() + 1);
    if (!node || !col) return {};
    switch (role) {
        // Answered before bands and data rows part ways, so a band is coloured across all its
        // columns although only the first carries its text.
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
            return styleRole(node, role);
        default:
            break;
    }
    if (node->group) {
        if (role != Qt::DisplayRole || index.column() != 0) return {};
        return groupText(node);
    }
    const Value& value = rows_[size_t(node->row)].cells[size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return displayText(index.column() + 1, value);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(qtAlignment(col->cellAlignment));
        case Qt::CheckStateRole:
            // Drawn as a check box only without a value list; displayText leaves the cell's text
            // empty for a Boolean, so the two do not show together.
            if (value.type() == ValueType::Boolean && col->valueList.empty())
                return value.toBoolean() ? Qt::Checked : Qt::Unchecked;
            return {};
    }
    return {};
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const GridColumn* col = column(section + 1);
    if (orientation != Qt::Horizontal || !col) return {};
    switch (role) {
        case Qt::DisplayRole:
            return col->caption;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(qtAlignment(col->headerAlignment));
        case Qt::ToolTipRole:
            return col->secondText.isEmpty() ? QVariant() : QVariant(col->secondText);
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: {
            if (col->headerStyle.isEmpty()) return {};
            // style() is not const, but looking up a name changes nothing in the model.
            auto* self = const_cast<ListGridModel*>(this);
            const FormatStyle* s = self->style(col->headerStyle);
            if (!s) return {};
            if (role == Qt::BackgroundRole && s->backColor().isValid()) return s->backColor();
            if (role == Qt::ForegroundRole && s->foreColor().isValid()) return s->foreColor();
            if (role == Qt::FontRole && s->hasFontBold()) {
                QFont font;
                font.setBold(s->fontBold());
                return font;
            }
            return {};
        }
    }
    return {};
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Told so, the view lays out a long list without asking each row for children.
    const Node* node = nodeOf(index);
    if (node && !node->group)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace kestro::ui
