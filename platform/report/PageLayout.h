#pragma once
// A report laid out on pages: what goes where, in points, before it is painted
// on a printer, a preview or a PDF file. Tests read the pages' texts.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/ReportDefinition.h"
#include "platform/values/Value.h"

class QPagedPaintDevice;
class QPainter;

namespace kestro::report {

struct PageItem {
    enum Kind { Text, Line };
    Kind kind = Text;
    QRectF rect;  // points from the page's top left; a line runs from topLeft to bottomRight
    QString text;
    double fontSize = 8;
    bool bold = false;
    int flags = 0;  // Qt::Alignment and Qt::TextWordWrap
};

struct Page {
    std::vector<PageItem> items;
    QStringList texts() const;
};

struct LaidOutReport {
    QSizeF pageSize;  // points
    bool landscape = false;
    QString windowTitle;
    QString documentName;  // its title and what it is about: the name a PDF of it is offered
    std::vector<Page> pages;
    QString text() const;  // every text of every page, one line each
};

// The contents of one table as the report shows it.
struct TableContent {
    QString title;
    QList<ColumnDef> columns;
    std::vector<std::vector<Value>> rows;  // one value per column
    QStringList groupKeys;                 // per row; empty list: no groups
    QStringList groupLabels;               // per row
    QStringList groupTotals;               // per row
    QString totalLabel;
    QString emptyText;
};

struct ReportContent {
    QString pageSizeName;
    bool landscape = false;
    double marginMm = 15;
    QString title;
    QList<QPair<QString, QString>> header;
    std::vector<TableContent> tables;  // the detail, then the subreports at the end
    QString footer;                    // template with {page} and {pages}
};

LaidOutReport layOut(const ReportContent& content);

// A value as a column of that format shows it.
QString formatValue(const Value& value, const QString& format);

// Paints every page on a printer or PDF writer already set to the report's page.
void paint(const LaidOutReport& report, QPagedPaintDevice& device);
// Writes the report as a PDF file; throws ReportError(errors::Output) on failure.
void writePdf(const LaidOutReport& report, const QString& path);

}  // namespace kestro::report
