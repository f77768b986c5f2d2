#pragma once
// A report definition as read from its file in RPT/: page, data files, the
// formulas it takes, header lines, a detail table from a query, groups,
// totals, subreports and the page footer.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace kestro::report {

struct ColumnDef {
    QString field;  // a field of the detail's query (or of a row subreport)
    QString title;
    double width = 1;  // share of the table's width
    Qt::Alignment align = Qt::AlignLeft;
    QString format;  // "", "text", "integer", "number", "money", "date"
    bool total = false;
};

struct TableDef {
    QString title;  // template shown above the table (subreports at the end)
    QString query;  // {?name} a bound named value; {selection} the record selection
    QList<ColumnDef> columns;
    QString groupField;  // empty: no groups
    QString groupLabel;  // template over the group's first row
    QString groupTotal;  // template of a group's total line; empty: none
    QString totalLabel;  // label of the grand total line; empty: no total line
    QString emptyText;   // shown when the query gives no row
};

struct SubreportDef {
    QString name;
    // "row": run for each detail row with that row's fields bound, its first row's
    // fields joining the detail row; "end": its own table after the detail.
    QString placement = QStringLiteral("end");
    QMap<int, QString> schemas;  // data file index -> schema name (0 is "main")
    TableDef table;
};

struct HeaderLine {
    QString label;
    QString text;  // template
};

struct ReportDefinition {
    QString path;
    QString pageSize = QStringLiteral("A4");
    bool landscape = false;
    double marginMm = 15;
    QMap<int, QString> schemas;   // data file index -> schema name (0 is "main")
    QStringList formulas;         // the formula names the report takes
    QStringList selectionTables;  // tables a selection may name
    // A query of one row whose fields the templates (title, header labels and
    // texts, column titles, footer) may name like formulas, so one definition
    // can carry its captions in both languages; empty for none.
    QString labels;
    QString title;  // template
    QList<HeaderLine> header;
    TableDef detail;
    QList<SubreportDef> subreports;
    QString footer;  // template; {page} and {pages} besides the formulas
};

// Reads a definition; throws ReportError (errors::ReportFile when the file
// cannot be read, errors::Definition when it is not a valid definition).
ReportDefinition readDefinition(const QString& path);

// Fills a template: {name} takes the value of that name, {{ and }} are braces.
// A name without a value gives the empty text.
QString fillTemplate(const QString& text, const std::function<QString(const QString&)>& value);

}  // namespace kestro::report
