/*
 * Shows the records of a query in a tree view, flat or under group bands. rebind() reads the whole
 * recordset into the model's rows and keeps the recordset open, so that update() and
 * deleteCurrentRow() can write through it. Callers number columns and visible rows, group bands
 * included, from 1, while the view and the stored rows count from 0. An edit is held pending until
 * update(), which also runs when the current row changes or the list is regrouped or sorted. After
 * a rebuild, afterRebuild() lays out the columns and sets the current row again.
 */
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/provider/Connection.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/TypeCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/ProgramTitle.h"

namespace kestro::ui {

namespace {

// Divided as double so that qRound() sees the fraction; an integer division would have dropped it
// already.
int pixels(int twips) { return qRound(double(twips) / TwipsPerPixel); }

// Each group level moves the rows beneath it right by this much.
constexpr int kGroupIndentPixels = 12;

// The Windows virtual-key code the screens test.
int windowsKeyCode(const QKeyEvent& event) {
    // Both Enter keys give 13, and Qt's separate key for Shift+Tab gives 9 like Tab. A key found
    // in none of the cases gives 0, and the grid still reports it with that code.
    const int key = event.key();
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            break;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;  // same codes as ASCII digits and capitals
    // The function keys follow one another in both numberings: F5 is 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    return 0;
}

// Row height and word wrap, which a tree view leaves to its delegate.
class GridDelegate : public QStyledItemDelegate {
  public:
    // The row height comes as a pointer to the grid's own field and is read at each sizeHint(), so
    // setRowHeight() has only to ask for a new layout.
    GridDelegate(ListGridModel* model, const int* rowHeightTwips, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), rowHeightTwips_(rowHeightTwips) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A font given by the model may set just some attributes, such as bold; resolve() takes
        // the others from the view's font.
        const QVariant own = index.data(Qt::FontRole);
        const QFont font =
            own.canConvert<QFont>() ? own.value<QFont>().resolve(option.font) : option.font;
        QSize size = measured(option, index, font);
        // Never lower than the font's full height: accented capitals keep their accents.
        const int designed = *rowHeightTwips_ > 0 ? pixels(*rowHeightTwips_) : size.height();
        // The measured height counts only when no row height is set, so wrapped text does not
        // raise a row whose height is designed. A design of 17 pixels with a font that needs 19
        // gives 19.
        size.setHeight(std::max(designed, fullHeight(font)));
        return size;
    }

    // The selected row is filled flat with the selected-row style (the
    // view's highlight), whatever the platform style would draw.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.state &= ~QStyle::State_HasFocus;  // the fill shows the current row
        // With the selected state removed, the style draws an ordinary item. The highlight goes in
        // as its background brush and the highlighted text colour as its text colour, both from
        // the palette that updateSelectedPalette() fills.
        if (opt.state & QStyle::State_Selected) {
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = opt.palette.brush(QPalette::Highlight);
            opt.palette.setBrush(QPalette::Text, opt.palette.brush(QPalette::HighlightedText));
        }
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The view's columns count from 0 and the model's column() from 1. It may give null, hence
        // the tests of col.
        const GridColumn* col = model_->column(index.column() + 1);
        if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        // A cell with a check box is drawn in parts: the cell without its box, the strip to the
        // left of its text, and the box last, on top of both.
        QStyleOptionViewItem cell(opt);
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        // Asked with opt, which still has the check feature; cell has just lost it.
        QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        // The platform puts a check box at the left whatever the alignment.
        if (opt.text.isEmpty() && col && col->cellAlignment == AlignCenter)
            box.moveCenter(opt.rect.center());
        else if (!opt.text.isEmpty())
            cell.rect.setLeft(box.right() + 4);
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        // The text cell was moved right to clear the box, which leaves this strip without the
        // row's colour. It ends one pixel before the cell's left edge, so the two meet without a
        // gap or an overlap.
        if (!opt.text.isEmpty()) {  // the part of the row under the box
            QStyleOptionViewItem under(opt);
            under.features &= ~QStyleOptionViewItem::HasCheckIndicator;
            under.text.clear();
            under.rect.setRight(cell.rect.left() - 1);
            style->drawControl(QStyle::CE_ItemViewItem, &under, painter, widget);
        }
        // The box keeps the plain colours (dark tick on a light box) on every
        // row colour, the selected row's included.
        QStyleOptionViewItem check(option);
        check.rect = box;
        check.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        // A partly checked state shows as unchecked.
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        check.palette = widget ? widget->palette() : QApplication::palette();
        check.palette.setColor(QPalette::Base, Qt::white);
        check.palette.setColor(QPalette::Window, Qt::white);
        check.palette.setColor(QPalette::Text, Qt::black);
        check.palette.setColor(QPalette::WindowText, Qt::black);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // Both paint() and the base class's sizeHint() come through here, so a column wraps alike
        // when measured and when drawn.
        QStyledItemDelegate::initStyleOption(option, index);
        const GridColumn* col = model_->column(index.column() + 1);
        if (col && col->wordWrap) option->features |= QStyleOptionViewItem::WrapText;
    }

  private:
    // A tree view measures its rows at no width: a cell's size then follows
    // from its text, font and check box alone, and a list shown again (back
    // from a menu, after a save) measures the same texts as before.
    QSize measured(const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QFont& font) const {
        // Sizes are kept just for the view's own measuring, which passes a negative width. With a
        // real width, a size hint from the model or an icon, the size depends on more than the
        // stored key holds, so it is worked out anew.
        if (option.rect.width() >= 0 || index.data(Qt::SizeHintRole).isValid() ||
            index.data(Qt::DecorationRole).isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        const QVariant display = index.data(Qt::DisplayRole);
        const GridColumn* col = model_->column(index.column() + 1);
        const bool text = display.isValid(), check = index.data(Qt::CheckStateRole).isValid(),
                   wrap = col && col->wordWrap;
        // Sizes are grouped by the things other than the text that change them. There are at most
        // eight such groups, so a plain search does.
        auto kind = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
            return k.font == font && k.text == text && k.check == check && k.wrap == wrap;
        });
        if (kind == kinds_.end()) {
            // When full, the store is emptied and fills again from the rows measured next; this
            // costs time but does not change a result.
            if (kinds_.size() >= 8) kinds_.clear();
            kinds_.push_back({font, text, check, wrap, {}});
            // Taken again after push_back(), which may move the elements and so invalidate the
            // iterator found before.
            kind = kinds_.end() - 1;
        }
        const QString shown = display.toString();
        const auto found = kind->sizes.constFind(shown);
        if (found != kind->sizes.constEnd()) return *found;
        if (kind->sizes.size() >= 4096) kind->sizes.clear();
        return *kind->sizes.insert(shown, QStyledItemDelegate::sizeHint(option, index));
    }

    struct Kind {
        QFont font;
        bool text, check, wrap;
        QHash<QString, QSize> sizes;
    };
    // Mutable because sizeHint() is const; what is kept here can be dropped at any moment without
    // changing an answer.
    mutable std::vector<Kind> kinds_;

    // The cell font's line height (ascent and descent) with room above and
    // below for the marks of accented capitals, which reach past the ascent.
    int fullHeight(const QFont& font) const {
        // A view asks for every row of a long list; its rows use a font or two.
        for (const auto& [known, height] : heights_)
            if (known == font) return height;
        // The bounding box's top is negative above the baseline. With ascent 12, descent 3 and a
        // top of -14, the marks reach 2 pixels past the ascent, so the height is 15 + 2 * 2 = 19.
        // The margin is at least 1 pixel on each side, even when the marks stay below the ascent.
        const QFontMetrics metrics(font);
        const int above =
            -metrics.tightBoundingRect(QStringLiteral("ÁÉÍÓÚÑÜ")).top() - metrics.ascent();
        const int height = metrics.height() + 2 * std::max(1, above);
        if (heights_.size() >= 4) heights_.clear();
        heights_.emplace_back(font, height);
        return height;
    }

    ListGridModel* model_;
    const int* rowHeightTwips_;
    mutable std::vector<std::pair<QFont, int>> heights_;
};

// The pieces a heading may break between: its words, and a compound word
// after its hyphen ("Parte-" "hartzaileen").
QStringList headingPieces(const QString& text) {
    // The last piece of a word carries a space and a piece cut at a hyphen does not, so joining
    // pieces gives the heading back with its runs of spaces reduced to one. "Parte-hartzaileen zk"
    // becomes "Parte-", "hartzaileen " and "zk". A text with no words gives an empty list.
    QStringList pieces;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        qsizetype from = 0;
        // A hyphen that ends a word is no place to break, as nothing would follow it. One that
        // begins a word ends the search for that word, which then stays whole.
        for (qsizetype i = word.indexOf(QLatin1Char('-')); i > 0 && i < word.size() - 1;
             i = word.indexOf(QLatin1Char('-'), i + 1)) {
            pieces << word.mid(from, i + 1 - from);
            from = i + 1;
        }
        pieces << word.mid(from) + QLatin1Char(' ');
    }
    // Takes off the space that the last word was given.
    if (!pieces.isEmpty()) pieces.last().chop(1);
    return pieces;
}

// A heading's pieces on as few lines as hold them in the width.
QStringList wrappedHeading(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& piece : headingPieces(text)) {
        const QString longer = line + piece;
        // Lines are filled greedily. The width is taken without the trailing space, which does not
        // show. A piece wider than the column still gets a line to itself, since pieces are not
        // split; applyColumns() keeps columns wide enough for the longest.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer.trimmed()) > width) {
            lines << line.trimmed();
            line = piece;
        } else {
            line = longer;
        }
    }
    // An empty heading gives one empty line, so callers that count lines get at least 1.
    if (!line.isEmpty() || lines.isEmpty()) lines << line.trimmed();
    return lines;
}

// Headings that do not fit their column wrap onto more lines rather than
// lose letters; the grid makes the header as high as the lines need.
class GridHeader : public QHeaderView {
  public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // The breaks are chosen in lines(), so Qt must not shorten the text with dots on top of
        // that.
        setTextElideMode(Qt::ElideNone);
    }

    // The lines the heading of a section is drawn on.
    QStringList lines(int logicalIndex) const {
        QStyleOptionHeader opt;
        // Calls the base class by name. The override below calls lines(), so going through it here
        // would recurse without end.
        QHeaderView::initStyleOptionForIndex(&opt, logicalIndex);
        // The label is measured at the section's present width, so the answer holds until the
        // section is resized; the header's height must therefore be fitted after the widths are
        // set.
        opt.rect = QRect(0, 0, sectionSize(logicalIndex), height());
        const int width = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this).width();
        const QFontMetrics metrics(sectionFont(logicalIndex));
        // Line breaks given in the caption stay; a given line is wrapped further just when it is
        // too wide.
        QStringList all;
        for (const QString& given : opt.text.split(QLatin1Char('\n')))
            all << (metrics.horizontalAdvance(given) <= width
                        ? QStringList{given}
                        : wrappedHeading(given, metrics, width));
        return all;
    }

    // The room a section needs beyond its heading's text.
    int padding(int logicalIndex) const {
        QStyleOptionHeader opt;
        QHeaderView::initStyleOptionForIndex(&opt, logicalIndex);
        // A trial section 1000 pixels wide shows what the style takes for its margins: a label 994
        // wide means a padding of 6. The width is arbitrary and is subtracted again.
        opt.rect = QRect(0, 0, 1000, height());
        return 1000 - style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this).width();
    }

    // The widest piece of a section's heading, with the section's padding.
    int widestWord(int logicalIndex) const {
        // Read from the model rather than from a style option, whose text the override has already
        // wrapped to the present width.
        const QString text =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                    : QString();
        const QFontMetrics metrics(sectionFont(logicalIndex));
        int widest = 0;
        for (const QString& given : text.split(QLatin1Char('\n')))
            for (const QString& piece : headingPieces(given))
                widest = std::max(widest, metrics.horizontalAdvance(piece.trimmed()));
        // A section without a heading answers 0, leaving its column's width to the other rules.
        return widest > 0 ? widest + padding(logicalIndex) + 1 : 0;
    }

    // The narrowest a section may be with its heading on at most two lines
    // (a heading given on several lines keeps each of them whole).
    int twoLineWidth(int logicalIndex) const {
        const QString text =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString()
                    : QString();
        const QFontMetrics metrics(sectionFont(logicalIndex));
        const QStringList given = text.split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : given) {
            int best = metrics.horizontalAdvance(line);
            const QStringList pieces = headingPieces(line);
            // Tries the break after each piece and keeps the split whose longer half is shortest.
            // If "Fecha" is 30 pixels wide, "de alta" 35, "Fecha de" 45 and "alta" 20, the splits
            // need 35 and 45, so 35 wins. A heading with given line breaks skips this loop.
            for (qsizetype k = 1; given.size() == 1 && k < pieces.size(); ++k) {
                const QString a = pieces.mid(0, k).join(QString()).trimmed();
                const QString b = pieces.mid(k).join(QString()).trimmed();
                best = std::min(
                    best, std::max(metrics.horizontalAdvance(a), metrics.horizontalAdvance(b)));
            }
            widest = std::max(widest, best);
        }
        return widest > 0 ? widest + padding(logicalIndex) + 1 : 0;
    }

    // Heading styles may set only part of a font; the header's own font fills in what is left.
    QFont sectionFont(int logicalIndex) const {
        const QVariant own =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole) : QVariant();
        return own.canConvert<QFont>() ? own.value<QFont>().resolve(font()) : font();
    }

  protected:
    // QHeaderView paints its sections from this option, so the wrapped lines reach the style as
    // one text with line breaks in it.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        option->text = lines(logicalIndex).join(QLatin1Char('\n'));
    }
};

}  // namespace

// The tree view inside the grid: it reports key presses and paints group rows by itself. It emits
// no signals of its own for them; the ListGrid constructor fills onKey.
class ListGrid::View : public QTreeView {
  public:
    View(ListGridModel* model, QWidget* parent) : QTreeView(parent), model_(model) {}
    std::function<void(int)> onKey;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The view handles the key first, so by the time onKey runs an arrow key has already moved
        // the current row and the row signals have gone out.
        QTreeView::keyPressEvent(event);
        if (onKey) onKey(windowsKeyCode(*event));
    }

    // A group row is one band across the grid in the group style, its text
    // starting where the first shown column starts, whichever columns are hidden.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        const ListGridModel::Node* node = model_->nodeOf(index);
        if (!node || !node->group) {
            QTreeView::drawRow(painter, option, index);
            return;
        }
        // Measured from the viewport, not from the sections, so the band spans the visible width
        // however the columns are scrolled or hidden.
        const QRect band(0, option.rect.top(), viewport()->width(), option.rect.height());
        const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
        QColor back = model_->data(index, Qt::BackgroundRole).value<QColor>();
        QColor fore = model_->data(index, Qt::ForegroundRole).value<QColor>();
        // On a selected band the selection colours win over the colours the model gives.
        if (selected) {
            back = palette().color(QPalette::Highlight);
            fore = palette().color(QPalette::HighlightedText);
        }
        painter->save();
        painter->fillRect(band, back.isValid() ? back : palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(band.bottomLeft(), band.bottomRight());
        int level = 0;
        // Counts the groups above this one, leaving out the root, which has no parent. An
        // outermost group is at level 0; a group inside it is at level 1 and starts its text 12 +
        // 4 = 16 pixels into the first shown column.
        for (const auto* p = node->parent; p && p->parent; p = p->parent) ++level;
        // A result of 0 means that no column is shown; the text then starts from the left edge.
        const int first = model_->firstShownColumn();
        const int start = first > 0 ? header()->sectionViewportPosition(first - 1) : 0;
        const QRect text = band.adjusted(start + level * indentation() + 4, 0, -4, 0);
        painter->setPen(fore.isValid() ? fore : palette().color(QPalette::ButtonText));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          model_->groupText(node));
        painter->restore();
    }

    // The indentation beside the rows of a group is drawn in the group style,
    // as the bands above them.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex&) const override {
        // The base class is not called, so no branch lines or arrows are drawn. The group style
        // may be absent or have no colour, and then the button colour serves, as it does for the
        // bands.
        const FormatStyle* group = model_->style(QStringLiteral("RowGroup"));
        const QColor back = group && group->backColor().isValid()
                                ? group->backColor()
                                : palette().color(QPalette::Button);
        painter->fillRect(rect, back);
    }

  private:
    ListGridModel* model_;
};

ListGrid::ListGrid(QWidget* parent) : QWidget(parent) {
    model_ = new ListGridModel(this);
    view_ = new View(model_, this);
    view_->setHeader(new GridHeader(view_));
    view_->setModel(model_);
    view_->setItemDelegate(new GridDelegate(model_, &rowHeightTwips_, view_));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setAllColumnsShowFocus(false);
    // Rows can differ in height through their fonts, so the view has to ask the delegate about
    // rows one by one instead of measuring the first for all.
    view_->setUniformRowHeights(false);
    view_->setRootIsDecorated(false);
    // Groups stay open: a collapsed group would renumber the rows under
    // the screens that remember a row by its number.
    view_->setItemsExpandable(false);
    view_->setExpandsOnDoubleClick(false);
    view_->setIndentation(kGroupIndentPixels);
    view_->setWordWrap(true);
    view_->header()->setStretchLastSection(false);
    // Narrow designed columns (a check letter's 15 pixels) keep their width.
    view_->header()->setMinimumSectionSize(1);
    view_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    // The form settings every list of the program is built with.
    setColumnDragAllowed(false);
    // These calls reach through view_ to its GridHeader and palette, so they must follow the
    // building of the view above.
    setHeaderHeight(285);
    updateSelectedPalette();

    model_->selectedStyleChanged = [this] { updateSelectedPalette(); };
    connect(model_, &ListGridModel::repaintNeeded, this, &ListGrid::refresh);
    connect(view_, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { model_->setExpanded(i, true); });
    // Undoes a collapse that the model does not know about, such as one made from the keyboard.
    // collapseAll() marks the model's groups first, so its own collapses pass this test and stay.
    connect(view_, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
        if (model_->nodeOf(i) && model_->nodeOf(i)->expanded) view_->expand(i);
    });
    connect(view_, &QAbstractItemView::clicked, this, [this] { emit clicked(); });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] { emit doubleClicked(); });
    view_->onKey = [this](int code) { emit keyPressed(code); };
    // This is the selection model that setModel() created; setting a model again would give the
    // view another one without these connections.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // A group band and a row's highlight reach past the last column, where
        // a repaint of the rows' cells alone would leave the old one standing.
        view_->viewport()->update();
        const int row = currentRow();
        // The handler also runs when just the column changes, and that is no change of row.
        if (row == lastRow_) return;
        // The pending edit is written before listeners hear of the new row. update() forgets the
        // edit before it writes, so a change of row caused by the writing does not commit it
        // twice.
        if (pendingRow_ >= 0 || adding_) update();  // leaving a row commits it, as grids do
        lastRow_ = row;
        emit currentRowChanged(row);
        // reading_ is set while the grid reads or rebuilds, so currentRowChosen leaves out moves
        // the grid makes then; currentRowChanged reports them too.
        if (!reading_) emit currentRowChosen(row);
    });
    // A change is walked by its ranges, row by row: a selection of thousands
    // of rows is a few ranges, and every cell of it would be thousands times more.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& added, const QItemSelection& removed) {
                view_->viewport()->update();
                // A removed row can turn up in several ranges, one for each block of columns.
                // Erasing it from selected_ succeeds once, so it is gathered once.
                std::unordered_set<const ListGridModel::Node*> gone;
                for (const QItemSelectionRange& range : removed)
                    for (int r = range.top(); r <= range.bottom(); ++r)
                        if (const auto* node =
                                model_->nodeOf(range.model()->index(r, 0, range.parent()));
                            node && selected_.erase(node))
                            gone.insert(node);
                // One pass takes out the whole batch and keeps the order of the rows that remain.
                if (!gone.empty())
                    std::erase_if(selectionOrder_,
                                  [&](const auto* node) { return gone.count(node); });
                // The rows of one change come in the list's order.
                const size_t before = selectionOrder_.size();
                for (const QItemSelectionRange& range : added) {
                    // When a row's columns arrive as several ranges, the one holding the first
                    // column stands for the row.
                    if (range.left() != 0) continue;
                    for (int r = range.top(); r <= range.bottom(); ++r)
                        if (const auto* node =
                                model_->nodeOf(range.model()->index(r, 0, range.parent()));
                            node && selected_.insert(node).second)
                            selectionOrder_.push_back(node);
                }
                // Sorts just the rows added by this change. With row 5 chosen first and rows 2 and
                // 3 added together later, the order is 5, 2, 3.
                std::sort(selectionOrder_.begin() + qsizetype(before), selectionOrder_.end(),
                          [this](const auto* a, const auto* b) {
                              return model_->visibleNumber(a) < model_->visibleNumber(b);
                          });
                emit selectionChanged();
            });
    // The selection model forgets its rows on a reset without telling: so do we.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Emptied before the reset, since the stored pointers may lead to nodes that the reset
        // frees.
        selectionOrder_.clear();
        selected_.clear();
    });
}

// Done here while the members still live: clearing the model runs the reset handler, which touches
// them. The model and view are children and are deleted later, by QWidget's destructor.
ListGrid::~ListGrid() { unbind(); }

void ListGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Values measured in the old font no longer tell the widths.
    if (event->type() == QEvent::FontChange) {
        forgetValueWidths();
        applyColumns();
    }
}

QAbstractItemModel* ListGrid::model() const { return model_; }

QTreeView* ListGrid::view() const { return view_; }

// --- Binding ------------------------------------------------------------------

namespace {
// Most columns of a long list repeat a few texts (a code, a type, a date):
// the rows share one copy of each, so that thousands of rows are kept and
// freed without a block per cell. A column of many different texts (names)
// is soon left alone.
class SharedTexts {
  public:
    // Needs the column count up front, as share() indexes by it without a check.
    explicit SharedTexts(size_t columns) : seen_(columns) {}
    // In place: a cell is never moved for it.
    void share(size_t column, Value& value) {
        if (value.type() != ValueType::Text) return;
        Seen& seen = seen_[column];
        if (seen.varied) return;
        // The kept list is short, so comparing one by one costs less than a hash would. A hit
        // replaces the cell's value with the kept one.
        for (const Value& v : seen.texts)
            if (v == value) {
                value = v;
                return;
            }
        // The first 8 different texts are kept. Any later text not among them is a miss, and the
        // 65th miss gives the column up and frees its texts: in a column of unique names that
        // happens at row 73. Hits do not lower the count.
        if (seen.texts.size() < kKept) {
            seen.texts.push_back(value);
        } else if (++seen.misses > kMisses) {
            seen.varied = true;
            seen.texts.clear();
        }
    }

  private:
    static constexpr size_t kKept = 8;
    static constexpr int kMisses = 64;
    struct Seen {
        std::vector<Value> texts;
        int misses = 0;
        bool varied = false;
    };
    std::vector<Seen> seen_;
};
}  // namespace

bool ListGrid::rebind(bool rebuildColumns) {
    // The guard puts the old value back on each way out, exceptions included. While it is set,
    // moves of the current row are not reported as chosen.
    const QScopedValueRollback guard(reading_, true);
    // An edit still pending is dropped here, not written.
    forgetPending();
    std::vector<GridColumn> previous;
    // Copied before anything is released, because the model's columns are replaced further down
    // and may have to hand on their settings.
    for (int c = 1; c <= model_->columnCount(); ++c) previous.push_back(*model_->column(c));
    // The rows read before go first: their memory serves the new ones, and
    // no more than one reading is held at once.
    closeRecordset();
    // Skipped for an empty model, which has no rows to give back.
    if (!model_->rows().empty()) model_->releaseRows();
    try {
        auto connection = std::make_shared<data::Connection>();
        connection->setConnectionString(connectionString_);
        connection->open();
        auto recordset = std::make_unique<data::Recordset>();
        recordset->open(recordSource_, connection, 1, 3, -1, parameters_);
        std::vector<GridColumn> columns(size_t(recordset->fieldCount()));
        for (int i = 0; i < recordset->fieldCount(); ++i) {
            const data::Field& f = recordset->field(i);
            GridColumn& col = columns[size_t(i)];
            // Settings are handed on by position, and only when the number of columns is the same:
            // column 3 keeps its caption, width and format even if the query now names that field
            // differently. Name and type are taken from the new field in both cases.
            if (!rebuildColumns && previous.size() == columns.size())
                col = previous[size_t(i)];
            else
                col.caption = f.name;
            col.name = f.name;
            col.type = f.type;
        }
        std::vector<GridRow> rows;
        rows.reserve(size_t(recordset->recordCount()));
        long record = 0;
        SharedTexts shared(columns.size());
        // A recordset at its beginning and its end at once is empty and has no first record to go
        // to.
        if (!recordset->bof() || !recordset->eof()) recordset->moveFirst();
        for (; !recordset->eof(); recordset->moveNext()) {
            GridRow row;
            // The record number is the row's place in the recordset, from 0, which
            // positionRecordset() walks to later. The bookmark counter is not set back between
            // readings, so a bookmark from an earlier one matches no new row.
            row.record = record++;
            row.bookmark = nextBookmark_++;
            row.cells.reserve(columns.size());
            for (size_t i = 0; i < columns.size(); ++i) {
                // The value is put in place first and shared there, which spares a temporary for
                // each cell.
                row.cells.push_back(recordset->value(int(i)));
                shared.share(i, row.cells.back());
            }
            rows.push_back(std::move(row));
        }
        // The members take over only after the last record has been read. If reading fails
        // halfway, the half-used connection and recordset are local and end with the try block.
        connection_ = std::move(connection);
        recordset_ = std::move(recordset);
        model_->reset(std::move(columns), std::move(rows));
    } catch (const data::ProviderError& e) {
        // A failed reading leaves the grid empty rather than showing old rows. The message comes
        // last, when the columns, the current row and the signals are already in order. Exceptions
        // other than ProviderError pass on to the caller.
        unbind();
        afterRebuild(-1);
        reportFailure(e.number(), e.description());
        return false;
    }
    afterRebuild(-1);
    return true;
}

void ListGrid::closeRecordset() {
    // The recordset goes first, as it reads through the connection closed next.
    recordset_.reset();
    if (connection_) connection_->close();
    connection_.reset();
}

void ListGrid::unbind() {
    // Pending cells belong to rows about to vanish, so they are dropped without being written.
    forgetPending();
    closeRecordset();
    // An empty model is left alone, which spares its listeners a needless reset.
    if (model_->columnCount() || !model_->rows().empty()) model_->clear();
}

bool ListGrid::isBound() const { return recordset_ != nullptr; }

void ListGrid::refresh() {
    view_->viewport()->update();
    view_->header()->viewport()->update();
}

void ListGrid::reportFailure(long number, const QString& description) const {
    systemMessageBox(QString::number(number) + " - " + description, SysIcon::Critical,
                     SysButtons::Ok, programTitle());
}

void ListGrid::applyLayout() {
    applyColumns();
    if (!model_->groups.empty()) view_->expandAll();  // a list without groups has nothing to open
}

// Batches may nest: the depth counts them, and the layout waits for the outermost to end. The grid
// is held by reference and must outlive the batch.
ListGrid::LayoutBatch::LayoutBatch(ListGrid& grid) : grid_(grid) { ++grid_.batchDepth_; }

ListGrid::LayoutBatch::~LayoutBatch() {
    // The depth is lowered before the call; otherwise applyColumns() would see an open batch and
    // merely note the request again. Nothing is laid out if no one asked during the batch.
    if (--grid_.batchDepth_ == 0 && grid_.layoutPending_) grid_.applyColumns();
}

void ListGrid::applyColumns() {
    // Inside a batch the columns are laid out once, when it ends.
    if (batchDepth_ > 0) {
        layoutPending_ = true;
        return;
    }
    layoutPending_ = false;
    // The rows' indentation goes into the first shown column, which is
    // widened by it so that its values stay readable.
    const int first = model_->firstShownColumn();
    // Moving the tree lays every row out again: only when it changes.
    if (first > 0 && view_->treePosition() != first - 1) view_->setTreePosition(first - 1);
    auto* header = static_cast<GridHeader*>(view_->header());
    struct Shown {
        // All but the column number are pixels: the designed width with any indentation, the least
        // that loses no letters, and the width that keeps the heading on two lines.
        int column, designed, least, tidy;
    };
    std::vector<Shown> shown;
    int growth = 0;
    for (int c = 1; c <= model_->columnCount(); ++c) {
        const GridColumn* col = model_->column(c);
        // A width of 0 hides a column just as its visible flag does. Hidden columns take no part
        // in the sums below.
        const bool visible = col->visible && col->widthTwips > 0;
        view_->setColumnHidden(c - 1, !visible);
        if (!visible) continue;
        int width = pixels(col->widthTwips);
        // With two group levels the first shown column is 2 * 12 = 24 pixels wider than designed.
        if (c == first) width += model_->groupDepth() * view_->indentation();
        // A heading wraps at its spaces and hyphens; a column is never
        // narrower than its heading's longest piece, which would lose
        // letters, nor than the widest value of a column that identifies a row.
        int least = std::max(1, header->widestWord(c - 1));
        // For the first shown column, the difference of the two widths is the indentation just
        // added, which its values need on top of their own width.
        if (col->wholeValues)
            least = std::max(least,
                             widestValue(c) + (c == first ? width - pixels(col->widthTwips) : 0));
        // Sums how far columns must grow beyond their design; this is what the others are asked to
        // give up.
        growth += std::max(0, least - width);
        shown.push_back({c, width, least, std::max(least, header->twoLineWidth(c - 1))});
    }
    // What the widened columns take is given up by the columns with room to
    // spare, so that the grid keeps its designed width. Their headings go
    // onto more than two lines only when that spares the user a scroll.
    int tidySlack = 0, slack = 0;
    for (const Shown& s : shown) {
        tidySlack += std::max(0, s.designed - s.tidy);
        slack += std::max(0, s.designed - s.least);
    }
    // Three cases, here with 20 pixels to spare at two-line headings and 50 at the least widths. A
    // growth of 15 is met within the 20. A growth of 30 squeezes headings onto more lines. A
    // growth of 60 cannot be met even so, so the columns give just the 20 and the grid becomes
    // wider.
    const bool squeeze = growth > tidySlack && growth <= slack;
    if (!squeeze) slack = tidySlack;
    int owed = std::min(growth, slack);
    for (const Shown& s : shown) {
        int width = std::max(s.designed, s.least);
        const int spare = std::max(0, s.designed - (squeeze ? s.least : s.tidy));
        if (owed > 0 && spare > 0 && slack > 0) {
            // A column gives in proportion to its room, rounded up so that the shares reach the
            // sum, and capped by what is still owed. For a growth of 10 with 20 and 10 pixels to
            // spare, the first gives 7 and the second, with a share of 4, the 3 that remain.
            const int give = std::min({spare, owed, (spare * growth + slack - 1) / slack});
            width -= give;
            owed -= give;
        }
        header->resizeSection(s.column - 1, width);
    }
    // Comes after the resizing, since the number of lines a heading takes depends on its section's
    // width.
    fitHeaderHeight();
}

void ListGrid::fitHeaderHeight() {
    auto* header = static_cast<GridHeader*>(view_->header());
    int lines = 1;
    for (int c = 1; c <= model_->columnCount(); ++c)
        if (!view_->isColumnHidden(c - 1))
            lines = std::max(lines, int(header->lines(c - 1).size()));
    // A single line asks for nothing extra, so the designed height holds. Three lines of a font 15
    // pixels high need 3 * 15 + 6 = 51, which wins over a designed 19.
    const int needed = lines > 1 ? lines * QFontMetrics(header->font()).height() + 6 : 0;
    header->setFixedHeight(std::max(pixels(headerHeightTwips_), needed));
}

// The number is not used: one column's new width changes what the others have to give, so they are
// laid out together.
void ListGrid::applyColumn(int) { applyColumns(); }

// keepDataRow is an index into the model's stored rows, not a visible number; -1 keeps none.
// rowsKept says that the values are unchanged, so their measured widths still hold.
void ListGrid::afterRebuild(int keepDataRow, bool rowsKept) {
    const QScopedValueRollback guard(reading_, true);
    // The rebuild may have replaced the nodes these pointers name, so they are dropped before
    // anything can read them.
    selectionOrder_.clear();
    selected_.clear();
    if (!rowsKept) forgetValueWidths();
    applyLayout();
    // A row that cannot be found again gives way to the first visible one; an empty list is left
    // without a current row.
    ListGridModel::Node* node = model_->nodeOfRow(keepDataRow);
    if (node) {
        setCurrentRow(model_->visibleNumber(node));
    } else if (rowCount() > 0) {
        setCurrentRow(1);
    }
    // Catches a change that no signal of the selection model told. If row 5 was current and the
    // list is now empty, currentRow() gives 0 and listeners hear 0. A row that lands on the same
    // number sends nothing.
    const int row = currentRow();
    if (row != lastRow_) {
        lastRow_ = row;
        emit currentRowChanged(row);
    }
}

void ListGrid::rebuildKeepingCurrent() {
    // Written before the node is read, because saving a new row rebuilds the model and changes
    // which row is current.
    if (pendingRow_ >= 0 || adding_) update();
    const auto* node = currentNode();
    // Remembered by its place in the stored rows, which regrouping and sorting leave as it is,
    // while visible numbers change. A group band has no stored row, so the list then returns to
    // its first row.
    const int keep = node && !node->group ? node->row : -1;
    const QScopedValueRollback guard(reading_, true);
    model_->rebuild();
    afterRebuild(keep, true);
}

void ListGrid::updateSelectedPalette() {
    // Used without a test for null, so the model has to hold a style of this name whenever this
    // runs.
    const FormatStyle* selected = model_->style("SelectedRow");
    QPalette palette = view_->palette();
    // Set for the inactive state too, so the selected row looks the same when the focus is
    // elsewhere. A colour the style leaves out keeps the value the palette had.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        if (selected->backColor().isValid())
            palette.setColor(group, QPalette::Highlight, selected->backColor());
        if (selected->foreColor().isValid())
            palette.setColor(group, QPalette::HighlightedText, selected->foreColor());
    }
    view_->setPalette(palette);
    refresh();
}

// --- Columns ------------------------------------------------------------------

int ListGrid::columnCount() const { return model_->columnCount(); }

// Like the other column getters, answers with a plain default (empty text, 0, left aligned or
// hidden) when the model has no such column. The setters ignore such a number silently.
QString ListGrid::columnName(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->name : QString();
}

int ListGrid::columnType(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->type : 0;
}

QString ListGrid::columnCaption(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->caption : QString();
}

Alignment ListGrid::columnHeaderAlignment(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->headerAlignment : AlignLeft;
}

Alignment ListGrid::columnAlignment(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->cellAlignment : AlignLeft;
}

bool ListGrid::isColumnVisible(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->visible : false;
}

// The width as set, in twips; applyColumns() may show the column wider or narrower.
int ListGrid::columnWidth(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->widthTwips : 0;
}

QString ListGrid::columnFormat(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->format : QString();
}

QString ListGrid::columnSecondText(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->secondText : QString();
}

QString ListGrid::columnTag(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->tag : QString();
}

QString ListGrid::columnHeaderStyle(int column) const {
    const GridColumn* col = model_->column(column);
    return col ? col->headerStyle : QString();
}

void ListGrid::setColumnCaption(int column, const QString& caption) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->caption = caption;
    // Tells a caption set by a caller from the field name that rebind() fills in.
    col->captionGiven = true;
    model_->columnChanged(column);
    // The longest word of a heading limits how narrow its column may be, so a new caption can move
    // the others as well.
    applyColumns();
}

// Alignment changes no width, so the columns are not laid out again.
void ListGrid::setColumnHeaderAlignment(int column, Alignment alignment) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->headerAlignment = alignment;
    model_->columnChanged(column);
}

void ListGrid::setColumnAlignment(int column, Alignment alignment) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->cellAlignment = alignment;
    model_->columnChanged(column);
}

void ListGrid::setColumnVisible(int column, bool visible) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->visible = visible;
    model_->columnChanged(column);
    applyColumn(column);
}

void ListGrid::setColumnWidth(int column, int twips) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    // Negative widths become 0, and applyColumns() hides a column of width 0.
    col->widthTwips = std::max(0, twips);
    model_->columnChanged(column);
    applyColumn(column);
}

void ListGrid::setColumnFormat(int column, const QString& format) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->format = format;
    // -1 marks the width as not measured; a new format changes the texts that widestValue()
    // measures.
    col->widestValue = -1;
    model_->columnChanged(column);
    // Values limit the width just in columns that show them whole; the others keep theirs until
    // autoSizeColumn() is called again.
    if (col->wholeValues) applyColumns();
}

void ListGrid::setColumnSecondText(int column, const QString& text) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->secondText = text;
    model_->columnChanged(column);
}

void ListGrid::setColumnTag(int column, const QString& tag) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->tag = tag;
    model_->columnChanged(column);
}

void ListGrid::setColumnHeaderStyle(int column, const QString& styleName) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->headerStyle = styleName;
    model_->columnChanged(column);
}

void ListGrid::setColumnWordWrap(int column, bool wrap) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->wordWrap = wrap;
    model_->columnChanged(column);
    // Wrapping can change the height of rows, which a repaint alone would not measure again.
    view_->doItemsLayout();
}

void ListGrid::setColumnValueList(int column, std::vector<ValueListItem> items) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->valueList = std::move(items);
    col->widestValue = -1;
    model_->columnChanged(column);
    if (col->wholeValues) applyColumns();
}

void ListGrid::addColumnValueListItem(int column, const Value& code, const QString& text) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->valueList.push_back({code, text});
    // With whole values on, adding an item measures and lays out the columns again. When many are
    // added in a row, a LayoutBatch around them does that once, at its end.
    col->widestValue = -1;
    model_->columnChanged(column);
    if (col->wholeValues) applyColumns();
}

void ListGrid::clearColumnValueList(int column) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    col->valueList.clear();
    // Without a list, widestValue() counts the check box of a Boolean value again, so the old
    // width cannot stand.
    col->widestValue = -1;
    model_->columnChanged(column);
    if (col->wholeValues) applyColumns();
}

namespace {
constexpr int kCellPadding = 12;  // the cell's margins on both sides
}  // namespace

namespace {
// The widths of the texts measured in a font, kept for the process: a list
// opened again (back from a project's menu) shows the same texts, and
// shaping each of thousands of names anew is most of its opening.
QHash<QString, int>& measuredIn(const QFont& font) {
    // Static, so the grids of the process share it, with one table of texts for each font key. The
    // reference returned should be used before another font is asked for, as adding one may move
    // the outer table's entries.
    static QHash<QString, QHash<QString, int>> fonts;
    QHash<QString, int>& measured = fonts[font.key()];
    // Checked just when a table is fetched, so it is not emptied in the middle of a column; one
    // pass may take it past the bound.
    if (measured.size() > 200000) measured.clear();  // a bound on what is kept
    return measured;
}
}  // namespace

int ListGrid::widestValue(int column) const {
    GridColumn* col = model_->column(column);
    if (!col) return 0;
    // A stored 0 is a real answer, given by a list without rows; negative means not measured yet.
    if (col->widestValue >= 0) return col->widestValue;
    const QFontMetrics cells(view_->font());
    int widest = 0;
    // A column holds few different texts (codes, flags, dates): each is measured once.
    QHash<QString, int>& measured = measuredIn(view_->font());
    const Value* previous = nullptr;
    for (const GridRow& row : model_->rows()) {
        const Value& v = row.cells[size_t(column - 1)];
        // The same value as the row before shows the same text (a number
        // or a date can equal another that shows otherwise: -0, a time zone).
        const bool exact = v.type() != ValueType::Single && v.type() != ValueType::Double &&
                           v.type() != ValueType::Date;
        // Saves the formatting as well as the measuring, which pays off in sorted columns with
        // long runs of one value.
        if (exact && previous && v == *previous) continue;
        previous = &v;
        const QString text = model_->displayText(column, v);
        // The kept width already includes the cell's margins.
        auto found = measured.constFind(text);
        if (found == measured.constEnd())
            found = measured.insert(text, cells.horizontalAdvance(text) + kCellPadding);
        int w = *found;
        // Added outside the table, since another column may show the same text without a box.
        if (v.type() == ValueType::Boolean && col->valueList.empty()) w += 20;  // the check box
        widest = std::max(widest, w);
    }
    col->widestValue = widest;
    return widest;
}

// Needed whenever stored values or the font change; otherwise widestValue() goes on answering with
// the old measure.
void ListGrid::forgetValueWidths() {
    for (int c = 1; c <= model_->columnCount(); ++c) model_->column(c)->widestValue = -1;
}

void ListGrid::autoSizeColumn(int column) {
    GridColumn* col = model_->column(column);
    if (!col) return;
    const QFontMetrics header(view_->header()->font());
    // The heading as the header draws it, with the header's own margins.
    const int heading =
        header.horizontalAdvance(col->caption) +
        std::max(kCellPadding, static_cast<GridHeader*>(view_->header())->padding(column - 1) + 1);
    // The heading is measured whole, on one line. With a caption of 50 pixels, a margin of 12 and
    // a widest value of 80, the column becomes 80 pixels, stored in twips like the other widths.
    // Values that arrive later do not widen it.
    col->widthTwips = std::max(heading, widestValue(column)) * TwipsPerPixel;
    applyColumn(column);
}

void ListGrid::setColumnWholeValues(int column, bool whole) {
    GridColumn* col = model_->column(column);
    if (!col || col->wholeValues == whole) return;
    col->wholeValues = whole;
    applyColumns();
}

bool ListGrid::columnWholeValues(int column) const {
    const GridColumn* col = model_->column(column);
    return col && col->wholeValues;
}

// --- Rows ---------------------------------------------------------------------

ListGridModel::Node* ListGrid::currentNode() const { return model_->nodeOf(view_->currentIndex()); }

// Group bands count as rows here and in the other calls that take a row number.
int ListGrid::rowCount() const { return int(model_->visibleNodes().size()); }

// 0 stands for no current row, since rows count from 1.
int ListGrid::currentRow() const {
    const auto* node = currentNode();
    return node ? model_->visibleNumber(node) : 0;
}

bool ListGrid::setCurrentRow(int row) {
    const auto& nodes = model_->visibleNodes();
    if (row < 1 || row > int(nodes.size())) return false;
    // The current cell goes into the first shown column; with none shown it stays in column 0.
    int column = 0;
    for (int c = 1; c <= model_->columnCount(); ++c)
        if (!view_->isColumnHidden(c - 1)) {
            column = c - 1;
            break;
        }
    const QModelIndex index = model_->indexOf(nodes[size_t(row - 1)], column);
    // With multiple selection the current row moves and the selection stays as it was; with single
    // selection the row becomes the selected one.
    const auto flags = view_->selectionMode() == QAbstractItemView::ExtendedSelection
                           ? QItemSelectionModel::NoUpdate
                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // Runs the currentChanged handler before it returns, so a pending edit of the row being left
    // is written and listeners are told by then.
    view_->selectionModel()->setCurrentIndex(index, flags);
    view_->scrollTo(index);
    return true;
}

bool ListGrid::moveFirst() { return setCurrentRow(1); }

// With no current row this goes to row 1, as currentRow() is 0. On the last row it returns false
// and stays, which can end a loop. It stops on group bands too.
bool ListGrid::moveNext() { return setCurrentRow(currentRow() + 1); }

bool ListGrid::isGroupRow(int row) const {
    const auto& nodes = model_->visibleNodes();
    return row >= 1 && row <= int(nodes.size()) && nodes[size_t(row - 1)]->group;
}

Value ListGrid::value(int column) const {
    if (column < 1 || column > model_->columnCount()) return Value::null();
    // While a row is being added, its unsaved cells are read in place of the current row's. An
    // edit of an existing row needs no such case, as setValue() writes straight into the stored
    // row.
    if (adding_) return pendingCells_[size_t(column - 1)];
    const auto* node = currentNode();
    if (!node || node->group) return Value::null();
    return model_->rows()[size_t(node->row)].cells[size_t(column - 1)];
}

// Gives a reference into the model's rows, good until they change. A bad number or a group band
// gets one lasting null value, so the reference is valid in those cases as well.
const Value& ListGrid::rowValue(int row, int column) const {
    static const Value none = Value::null();
    const auto& nodes = model_->visibleNodes();
    if (row < 1 || row > int(nodes.size()) || column < 1 || column > model_->columnCount())
        return none;
    const auto* node = nodes[size_t(row - 1)];
    if (node->group) return none;
    return model_->rows()[size_t(node->row)].cells[size_t(column - 1)];
}

void ListGrid::prefetchRow(int row) const {
    const auto& nodes = model_->visibleNodes();
    if (row < 1 || row > int(nodes.size())) return;
    const auto* node = nodes[size_t(row - 1)];
    if (node->group) return;
    const std::vector<Value>& cells = model_->rows()[size_t(node->row)].cells;
    const auto* from = reinterpret_cast<const char*>(cells.data());
    const auto* to = reinterpret_cast<const char*>(cells.data() + cells.size());
    // A hint to the processor that changes nothing the program can observe. Cells filling 200
    // bytes take four steps, at 0, 64, 128 and 192. It reaches the values themselves, not what
    // they may keep elsewhere.
    for (const char* line = from; line < to; line += 64) __builtin_prefetch(line);
}

void ListGrid::setRowHeight(int twips) {
    // 0 gives the rows their measured height back. The delegate reads this field by pointer, so
    // the new layout below is enough.
    rowHeightTwips_ = std::max(0, twips);
    view_->doItemsLayout();
}

void ListGrid::expandAll() {
    setAllExpanded(true);
    view_->expandAll();
}

void ListGrid::collapseAll() {
    // The model must be marked first: the handler of the view's collapsed signal reopens a group
    // that the model still holds as expanded.
    setAllExpanded(false);
    view_->collapseAll();
}

void ListGrid::setAllExpanded(bool expanded) {
    // A std::function, so that the lambda can call itself. It goes down through groups and passes
    // over data rows.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model_->rowCount(parent); ++r) {
            const QModelIndex i = model_->index(r, 0, parent);
            const auto* node = model_->nodeOf(i);
            if (!node || !node->group) continue;
            model_->setExpanded(i, expanded);
            walk(i);
        }
    };
    // An invalid index stands for the root, so the walk begins at the outermost groups.
    walk({});
}

int ListGrid::firstVisibleRow() const {
    // Looks just inside the viewport's top left corner, so a row cut off at the top still counts.
    // With nothing there the answer is 0.
    const auto* node = model_->nodeOf(view_->indexAt(QPoint(1, 1)));
    return node ? model_->visibleNumber(node) : 0;
}

void ListGrid::setFirstVisibleRow(int row) {
    const auto& nodes = model_->visibleNodes();
    if (row < 1 || row > int(nodes.size())) return;
    // Rows near the end may not reach the top, as the view scrolls no further than its last row.
    view_->scrollTo(model_->indexOf(nodes[size_t(row - 1)]), QAbstractItemView::PositionAtTop);
}

// 0 answers for group bands and for numbers out of range.
long ListGrid::rowBookmark(int row) const {
    const auto& nodes = model_->visibleNodes();
    if (row < 1 || row > int(nodes.size()) || nodes[size_t(row - 1)]->group) return 0;
    return model_->rows()[size_t(nodes[size_t(row - 1)]->row)].bookmark;
}

int ListGrid::rowOfBookmark(long bookmark) const {
    const auto& rows = model_->rows();
    // Bookmarks stay with their rows through sorting, grouping and saving, so this gives the row's
    // number as it is now. It searches the stored rows one by one.
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].bookmark == bookmark) return model_->visibleNumber(model_->nodeOfRow(int(r)));
    return 0;
}

int ListGrid::findRow(const std::vector<std::pair<int, Value>>& cells) const {
    const auto& nodes = model_->visibleNodes();
    for (size_t n = 0; n < nodes.size(); ++n) {
        if (nodes[n]->group) continue;
        const auto& row = model_->rows()[size_t(nodes[n]->row)].cells;
        // An empty list of conditions matches no row, not the first one.
        bool same = !cells.empty();
        for (const auto& [column, wanted] : cells) {
            // A column the rows do not have ends the search with 0, as no row could match.
            if (column < 1 || size_t(column) > row.size()) return 0;
            const Value& held = row[size_t(column - 1)];
            // Compared as text, so values of different types match when they are written alike.
            // Null equals nothing here, not even another null.
            same = same && !held.isNull() && !wanted.isNull() && held.toText() == wanted.toText();
        }
        if (same) return int(n) + 1;
    }
    return 0;
}

// --- Editing ------------------------------------------------------------------

void ListGrid::forgetPending() {
    // -1, since 0 is the index of the first stored row.
    pendingRow_ = -1;
    adding_ = false;
    pendingOriginal_.clear();
    pendingCells_.clear();
    pendingChanged_.clear();
}

bool ListGrid::setValue(int column, const Value& value) {
    if (column < 1 || column > model_->columnCount()) return false;
    const size_t c = size_t(column - 1);
    // A new row has no stored row yet, so its values gather in pendingCells_ and the current row
    // is left untouched.
    if (adding_) {
        pendingCells_[c] = value;
        pendingChanged_[c] = true;
        return true;
    }
    if (!editAllowed_) return false;
    const auto* node = currentNode();
    if (!node || node->group) return false;
    // The first change to a row keeps a copy of its cells for cancelUpdate() and for a failed
    // save; later changes to the same row add to that edit. An edit still open on another row is
    // written first.
    if (pendingRow_ != node->row) {
        if (pendingRow_ >= 0) update();
        pendingRow_ = node->row;
        pendingOriginal_ = model_->rows()[size_t(pendingRow_)].cells;
        pendingChanged_.assign(size_t(model_->columnCount()), false);
    }
    // Goes into the model at once, so the grid shows it and value() reads it before it is saved.
    // Column widths wait for update().
    model_->rows()[size_t(pendingRow_)].cells[c] = value;
    pendingChanged_[c] = true;
    model_->rowChanged(pendingRow_);
    return true;
}

bool ListGrid::addNewRow() {
    // Needs an open recordset, as a new row has no place to be saved without one.
    if (!addAllowed_ || !isBound()) return false;
    // If the open edit cannot be saved, no new row is begun.
    if (pendingRow_ >= 0 && !update()) return false;
    forgetPending();
    // The row appears in the list when update() has saved it; until then it exists just in the
    // pending cells.
    adding_ = true;
    pendingCells_.assign(size_t(model_->columnCount()), Value::null());
    pendingChanged_.assign(size_t(model_->columnCount()), false);
    return true;
}

bool ListGrid::positionRecordset(long record) {
    if (!recordset_ || record < 0 || record >= recordset_->recordCount()) return false;
    // Walks from the first record, so the cost grows with the number: record 3 takes moveFirst()
    // and three moveNext().
    recordset_->moveFirst();
    for (long i = 0; i < record; ++i) recordset_->moveNext();
    return true;
}

bool ListGrid::update() {
    // Nothing pending counts as success, so callers may call this without asking first.
    if (!adding_ && pendingRow_ < 0) return true;
    const bool adding = adding_;
    const int row = pendingRow_;
    // The pending state is copied and then forgotten before anything is written. Making the new
    // row current further down runs the row-change handler, which would otherwise start this same
    // update again.
    std::vector<Value> cells = adding ? pendingCells_ : model_->rows()[size_t(row)].cells;
    const std::vector<bool> changed = pendingChanged_;
    const std::vector<Value> original = pendingOriginal_;
    forgetPending();
    const bool throughRecordset = recordset_ && recordset_->editable();
    // The edited values are already in the model, so there is nothing left to do. A new row gets
    // no such exception and fails below with a message.
    if (!throughRecordset && !adding) return true;  // a joined list keeps the values itself
    try {
        // Thrown here to share the one path of failure below, with its clean-up and its message.
        if (!throughRecordset)
            throw data::ProviderError(data::errors::NotEditable, data::errortexts::notUpdatable());
        if (adding) {
            recordset_->addNew();
        } else if (!positionRecordset(model_->rows()[size_t(row)].record)) {
            throw data::ProviderError(data::errors::NoCurrentRecord,
                                      data::errortexts::noCurrentRecord());
        }
        // Only the fields that were set are written, so values untouched in the grid are not sent
        // back.
        for (size_t c = 0; c < changed.size(); ++c)
            if (changed[c]) recordset_->setValue(int(c), cells[c]);
        recordset_->update();
        // The whole record is read back, so the row shows what the recordset holds after saving,
        // including fields filled in along the way.
        for (int c = 0; c < recordset_->fieldCount(); ++c) cells[size_t(c)] = recordset_->value(c);
    } catch (const data::ProviderError& e) {
        // Takes back the change begun on the recordset, so the next edit does not start inside it.
        // An edited row returns to its original cells; the values of a new row are lost, as they
        // were forgotten above.
        if (recordset_) recordset_->cancelUpdate();
        if (!adding) {
            model_->rows()[size_t(row)].cells = original;
            model_->rowChanged(row);
        }
        reportFailure(e.number(), e.description());
        return false;
    }
    if (adding) {
        GridRow added;
        added.cells = std::move(cells);
        // The new record is taken to be the last one: with 10 records after saving, its number is
        // 9.
        added.record = recordset_->recordCount() - 1;
        added.bookmark = nextBookmark_++;
        model_->rows().push_back(std::move(added));
        model_->rebuild();
        // The row was put at the end of the stored rows, so its index there is known even though
        // sorting may show it elsewhere. It becomes the current row.
        afterRebuild(int(model_->rows().size()) - 1);
    } else {
        // Without a rebuild here, a row whose sort or group value has changed keeps its place
        // until applySort() or refreshGroups().
        model_->rows()[size_t(row)].cells = std::move(cells);
        model_->rowChanged(row);
        forgetValueWidths();
        applyColumns();
    }
    return true;
}

void ListGrid::cancelUpdate() {
    // A new row has touched nothing in the model, so forgetting it is enough.
    if (pendingRow_ >= 0) {
        model_->rows()[size_t(pendingRow_)].cells = pendingOriginal_;
        model_->rowChanged(pendingRow_);
    }
    forgetPending();
}

bool ListGrid::deleteCurrentRow() {
    if (!deleteAllowed_) return false;
    // An unsaved edit is undone before anything else, and stays undone even if the deletion then
    // fails.
    cancelUpdate();
    const auto* node = currentNode();
    if (!node || node->group) return false;
    const int row = node->row;
    // Read now, since the rebuild below gives the rows new numbers.
    const int number = currentRow();
    auto& rows = model_->rows();
    const long record = rows[size_t(row)].record;
    try {
        if (!recordset_ || !recordset_->editable())
            throw data::ProviderError(data::errors::NotEditable, data::errortexts::notUpdatable());
        if (!positionRecordset(record))
            throw data::ProviderError(data::errors::NoCurrentRecord,
                                      data::errortexts::noCurrentRecord());
        recordset_->deleteCurrent();
    } catch (const data::ProviderError& e) {
        // The stored rows have not been touched yet, so a failed deletion leaves the list as it
        // was.
        reportFailure(e.number(), e.description());
        return false;
    }
    rows.erase(rows.begin() + row);
    // The recordset's later records move up by one: after record 4 is deleted, record 5 becomes 4.
    // Without this, later edits would be written to the wrong record.
    for (GridRow& r : rows)
        if (r.record > record) --r.record;
    model_->rebuild();
    // Goes to the first row for a moment; the next line then moves to the row that took the
    // deleted one's number. With the last of 10 rows deleted, that is row 9. An empty list gives
    // 0, which setCurrentRow() refuses.
    afterRebuild(-1);
    setCurrentRow(std::min(number, rowCount()));
    return true;
}

// --- Grouping and sorting -----------------------------------------------------

void ListGrid::addGroup(int column, int direction) {
    if (column < 1 || column > model_->columnCount()) return;
    // Any negative direction means descending, and the rest, 0 included, ascending.
    model_->groups.push_back({column, direction < 0 ? -1 : 1});
    rebuildKeepingCurrent();
}

void ListGrid::clearGroups() {
    model_->groups.clear();
    rebuildKeepingCurrent();
}

std::vector<SortKey> ListGrid::groups() const { return model_->groups; }

void ListGrid::refreshGroups() { rebuildKeepingCurrent(); }

void ListGrid::addSortKey(int column, int direction) {
    if (column < 1 || column > model_->columnCount()) return;
    model_->sortKeys.push_back({column, direction < 0 ? -1 : 1});
    // Rebuilds at once, so keys added one after another each rebuild the list and save an open
    // edit first.
    rebuildKeepingCurrent();
}

void ListGrid::clearSortKeys() {
    model_->sortKeys.clear();
    rebuildKeepingCurrent();
}

std::vector<SortKey> ListGrid::sortKeys() const { return model_->sortKeys; }

// Puts rows whose values have changed since the last rebuild back in their places; refreshGroups()
// does the same.
void ListGrid::applySort() { rebuildKeepingCurrent(); }

// --- Styles -------------------------------------------------------------------

void ListGrid::clearFormatStyles() { model_->clearStyles(); }

FormatStyle& ListGrid::addFormatStyle(const QString& name) { return model_->addStyle(name); }

FormatStyle* ListGrid::formatStyle(const QString& name) { return model_->style(name); }

void ListGrid::clearFormatConditions() { model_->clearConditions(); }

FormatCondition& ListGrid::addFormatCondition(int column, ConditionOperator op, const Value& value,
                                              const QString& name) {
    return model_->addCondition(column, op, value, name);
}

FormatCondition* ListGrid::formatCondition(const QString& name) { return model_->condition(name); }

// --- Selection ----------------------------------------------------------------

void ListGrid::setMultiSelect(bool multi) {
    view_->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
}

std::vector<int> ListGrid::selectedRows() const {
    std::vector<int> rows;
    // In the order the rows were selected, not that of the list. A node without a visible number
    // is left out.
    for (const auto* node : selectionOrder_)
        if (const int n = model_->visibleNumber(node)) rows.push_back(n);
    return rows;
}

void ListGrid::setRowSelected(int row, bool selected) {
    const auto& nodes = model_->visibleNodes();
    if (row < 1 || row > int(nodes.size())) return;
    // Adds or removes this one row; the rest of the selection and the current row stay.
    view_->selectionModel()->select(
        model_->indexOf(nodes[size_t(row - 1)]),
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
            QItemSelectionModel::Rows);
}

void ListGrid::setSelectedRows(const std::vector<int>& rows) {
    const auto& nodes = model_->visibleNodes();
    std::vector<int> shown;
    shown.reserve(rows.size());
    for (int row : rows)
        if (row >= 1 && row <= int(nodes.size())) shown.push_back(row);
    // Sorted so that neighbours come together. The order and any repeats in the given list are
    // lost, and numbers out of range were dropped above.
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    // Each run of brothers next to each other is one range.
    const int last = std::max(0, model_->columnCount() - 1);
    QItemSelection selection;
    // Rows 2, 3, 4 and 7 under one parent become two ranges, 2 to 4 and 7. Rows of different
    // groups part into separate ranges because their parents differ.
    for (size_t i = 0; i < shown.size();) {
        const auto* first = nodes[size_t(shown[i] - 1)];
        const auto* end = first;
        size_t j = i + 1;
        for (; j < shown.size(); ++j) {
            const auto* next = nodes[size_t(shown[j] - 1)];
            if (next->parent != end->parent || next->indexInParent != end->indexInParent + 1) break;
            end = next;
        }
        selection.append(
            QItemSelectionRange(model_->indexOf(first, 0), model_->indexOf(end, last)));
        i = j;
    }
    // One call for the whole set, so the change arrives as one and thousands of rows do not each
    // send a signal. An empty set clears the selection.
    view_->selectionModel()->select(
        selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListGrid::clearSelection() { view_->selectionModel()->clearSelection(); }

// --- Form settings --------------------------------------------------------------

void ListGrid::setColumnDragAllowed(bool allowed) { view_->header()->setSectionsMovable(allowed); }

void ListGrid::setHeaderHeight(int twips) {
    // Negative heights become 0. This is the least height; headings that wrap can still make the
    // header higher.
    headerHeightTwips_ = std::max(0, twips);
    fitHeaderHeight();
}

}  // namespace kestro::ui
