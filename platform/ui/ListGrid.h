#pragma once
// The list grid every list of the program uses: it is given a connection
// string and an SQL text, reads its rows itself over its own provider
// connection and keeps them while it is bound. Columns, rows and selection
// are numbered from 1; a row number counts the group rows the view shows.

#include <QString>
#include <QWidget>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ui/ListGridModel.h"
#include "platform/values/Value.h"

class QTreeView;
class QAbstractItemModel;

namespace kestro::data {
class Connection;
class Recordset;
}  // namespace kestro::data

namespace kestro::ui {

class ListGrid : public QWidget {
    Q_OBJECT
  public:
    explicit ListGrid(QWidget* parent = nullptr);
    ~ListGrid() override;

    // --- Binding ---------------------------------------------------------
    void setConnectionString(const QString& text) { connectionString_ = text; }
    const QString& connectionString() const { return connectionString_; }
    void setRecordSource(const QString& sql) { recordSource_ = sql; }
    // Values bound to the record source's "?" markers, in order.
    void setParameters(std::vector<Value> values) { parameters_ = std::move(values); }
    const QString& recordSource() const { return recordSource_; }
    // Opens the grid's own connection, runs the record source and reads its
    // rows. With rebuildColumns the columns are made anew from the statement
    // (captions are the column names); without it the layout is kept when the
    // statement gives as many columns. A failure shows the system message box
    // ("number - description") and leaves the grid without rows; returns false.
    bool rebind(bool rebuildColumns = true);
    // Repaints the grid as it stands (no new reading).
    void refresh();
    // Closes the grid's recordset and connection; the rows go.
    void unbind();
    bool isBound() const;

    // While one lives, the column changes made on the grid are laid out once,
    // when the last one ends, instead of once for each change.
    class LayoutBatch {
      public:
        explicit LayoutBatch(ListGrid& grid);
        ~LayoutBatch();
        LayoutBatch(const LayoutBatch&) = delete;
        LayoutBatch& operator=(const LayoutBatch&) = delete;

      private:
        ListGrid& grid_;
    };

    // --- Columns (1-based; a column outside the grid is ignored) -----------
    int columnCount() const;
    QString columnName(int column) const;
    int columnType(int column) const;  // provider type code
    void setColumnCaption(int column, const QString& caption);
    QString columnCaption(int column) const;
    void setColumnHeaderAlignment(int column, Alignment alignment);
    Alignment columnHeaderAlignment(int column) const;
    void setColumnAlignment(int column, Alignment alignment);
    Alignment columnAlignment(int column) const;
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    // Widths in twips; a hidden column keeps its width. Width 0 shows nothing.
    void setColumnWidth(int column, int twips);
    int columnWidth(int column) const;
    // Width of the widest of the caption and the cells' texts.
    void autoSizeColumn(int column);
    // A column whose values tell one row from another (a DNI, a name): it is
    // never narrower than its widest value, measured when the rows load; the
    // room comes from the columns that can spare it, whose headings wrap.
    void setColumnWholeValues(int column, bool whole);
    bool columnWholeValues(int column) const;
    // Number display format: "#,##0.00", "#,##0".
    void setColumnFormat(int column, const QString& format);
    QString columnFormat(int column) const;
    // Long description, shown as the header's tooltip.
    void setColumnSecondText(int column, const QString& text);
    QString columnSecondText(int column) const;
    // A text the screen keeps with the column (a code, for instance).
    void setColumnTag(int column, const QString& tag);
    QString columnTag(int column) const;
    // The format style the header is drawn in; empty for the plain header.
    void setColumnHeaderStyle(int column, const QString& styleName);
    QString columnHeaderStyle(int column) const;
    void setColumnWordWrap(int column, bool wrap);
    // Codes shown as texts: a cell whose value equals a code shows its text.
    void setColumnValueList(int column, std::vector<ValueListItem> items);
    void addColumnValueListItem(int column, const Value& code, const QString& text);
    void clearColumnValueList(int column);

    // --- Rows ------------------------------------------------------------
    int rowCount() const;    // rows shown, group rows included
    int currentRow() const;  // 0 when there is none
    // Makes a row current; false (nothing changes) for a row outside 1..rowCount.
    bool setCurrentRow(int row);
    bool moveFirst();
    bool moveNext();
    bool isGroupRow(int row) const;
    // A cell of the current row; Null on a group row or when there is no row.
    Value value(int column) const;
    // A cell of a row shown, whichever row is current: a screen reads many
    // rows so without moving through them. Null on a group row or outside.
    // It holds until the rows change.
    const Value& rowValue(int row, int column) const;
    // Asks the processor for a shown row's cells ahead of their reading: a
    // screen reading thousands of rows names a row some places ahead of the
    // one it reads, and reads each at nearly the cost of one in its cache.
    void prefetchRow(int row) const;
    // Row height in twips for every row; 0 gives the natural height.
    void setRowHeight(int twips);
    int rowHeight() const { return rowHeightTwips_; }
    // Opens every group.
    void expandAll();
    // Closes every group: only the group rows are shown, and numbered, until
    // expandAll opens them again.
    void collapseAll();
    // The row shown at the top, and scrolling a row there.
    int firstVisibleRow() const;
    void setFirstVisibleRow(int row);
    // A data row's lasting mark (from 1) for as long as the grid is bound;
    // 0 for a group row. rowOfBookmark gives the row showing it, 0 when none.
    long rowBookmark(int row) const;
    int rowOfBookmark(long bookmark) const;
    // The first row shown whose cells hold the values given, column by
    // column (compared as texts; Null matches nothing); 0 when none. A screen
    // finds the row it worked on so, wherever a new reading put it.
    int findRow(const std::vector<std::pair<int, Value>>& cells) const;

    // --- Editing -----------------------------------------------------------
    // Writing cells is refused (false) unless editing is allowed, or a new row
    // is being added. update() commits the row: through the grid's recordset
    // when the statement reads one table, else in the grid alone.
    void setEditAllowed(bool allowed) { editAllowed_ = allowed; }
    bool editAllowed() const { return editAllowed_; }
    // Adding and deleting rows of the bound statement, where a screen allows it.
    void setAddAllowed(bool allowed) { addAllowed_ = allowed; }
    bool addAllowed() const { return addAllowed_; }
    void setDeleteAllowed(bool allowed) { deleteAllowed_ = allowed; }
    bool deleteAllowed() const { return deleteAllowed_; }
    bool setValue(int column, const Value& value);
    // Starts a new row; its cells are written with setValue and stored by update().
    bool addNewRow();
    // Stores the pending change or new row; on failure the system message box
    // reports it, the row goes back to what it was, and the result is false.
    bool update();
    void cancelUpdate();
    // Deletes the current row from the bound statement's table.
    bool deleteCurrentRow();

    // --- Grouping and sorting (take effect at once) --------------------------
    // Direction 1 ascending, -1 descending.
    void addGroup(int column, int direction = 1);
    void clearGroups();
    std::vector<SortKey> groups() const;
    void refreshGroups();
    void addSortKey(int column, int direction = 1);
    void clearSortKeys();
    std::vector<SortKey> sortKeys() const;
    void applySort();

    // --- Format styles and conditions -----------------------------------------
    // The grid's own styles "Default", "OddRow", "EvenRow", "RowGroup",
    // "PreviewRow" and "SelectedRow" stay when the others are cleared.
    void clearFormatStyles();
    FormatStyle& addFormatStyle(const QString& name);
    FormatStyle* formatStyle(const QString& name);  // by name, any case; nullptr when none
    void clearFormatConditions();
    FormatCondition& addFormatCondition(int column, ConditionOperator op, const Value& value,
                                        const QString& name);
    FormatCondition* formatCondition(const QString& name);

    // --- Selection of several rows --------------------------------------------
    void setMultiSelect(bool multi);
    std::vector<int> selectedRows() const;  // in the order they were selected
    void setRowSelected(int row, bool selected);
    // The selection becomes these rows (group rows as given), made as one
    // selection of contiguous ranges: one change, however many rows.
    void setSelectedRows(const std::vector<int>& rows);
    void clearSelection();

    // --- Form settings ----------------------------------------------------------
    void setColumnDragAllowed(bool allowed);
    // The grid has no group-by box; the setting is kept as the screens give it.
    void setGroupByBoxVisible(bool visible) { groupByBoxVisible_ = visible; }
    bool groupByBoxVisible() const { return groupByBoxVisible_; }
    // The designed height; a heading that wraps onto more lines raises it.
    void setHeaderHeight(int twips);
    int headerHeight() const { return headerHeightTwips_; }

    QTreeView* view() const;
    QAbstractItemModel* model() const;

  signals:
    // A click on a row, after the row became current.
    void clicked();
    void doubleClicked();
    // A key, with its Windows key code (38 up, 40 down, 13 Enter), after the
    // grid has handled it (the current row has moved).
    void keyPressed(int keyCode);
    // The current row changed, by any means (0 when none).
    void currentRowChanged(int row);
    // The current row changed by the user or by the screen, not by the grid
    // reading or ordering its rows again (a rebind, a new grouping or sort):
    // the row a screen remembers as the one worked on.
    void currentRowChosen(int row);
    void selectionChanged();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    class View;
    void reportFailure(long number, const QString& description) const;
    void applyLayout();
    void applyColumn(int column);
    void applyColumns();
    // The widest shown value of a column with its cell's margins, in pixels.
    int widestValue(int column) const;
    // The measured widths go with the rows they were measured on.
    void forgetValueWidths();
    // The designed header height, or more where a heading wraps.
    void fitHeaderHeight();
    void closeRecordset();
    // rowsKept: the same rows in another order or grouping, whose widths still hold.
    void afterRebuild(int keepDataRow, bool rowsKept = false);
    void setAllExpanded(bool expanded);
    void updateSelectedPalette();
    bool positionRecordset(long record);
    ListGridModel::Node* currentNode() const;
    void rebuildKeepingCurrent();
    void forgetPending();

    View* view_ = nullptr;
    ListGridModel* model_ = nullptr;
    QString connectionString_;
    QString recordSource_;
    std::vector<Value> parameters_;
    std::shared_ptr<data::Connection> connection_;
    std::unique_ptr<data::Recordset> recordset_;
    bool editAllowed_ = false;
    bool addAllowed_ = false;
    bool deleteAllowed_ = false;
    bool groupByBoxVisible_ = false;
    int headerHeightTwips_ = 0;
    int rowHeightTwips_ = 0;
    // The row being changed or added.
    int pendingRow_ = -1;  // data row; -1 when none
    bool adding_ = false;
    std::vector<Value> pendingOriginal_;
    std::vector<Value> pendingCells_;
    std::vector<bool> pendingChanged_;
    std::vector<const ListGridModel::Node*> selectionOrder_;   // for selectedRows()
    std::unordered_set<const ListGridModel::Node*> selected_;  // the same nodes, to look up
    long nextBookmark_ = 1;
    int lastRow_ = -1;
    int batchDepth_ = 0;
    bool layoutPending_ = false;
    bool reading_ = false;  // the grid lays its rows out anew
};

}  // namespace kestro::ui
