#pragma once
// Formulas and the record selection as the callers write them, turned into
// named values and a condition whose values are bound, never pasted into SQL.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/values/Value.h"

namespace kestro::report {

struct NamedValue {
    QString name;
    QString value;
};

// Reads "name='value'" (a quote inside the value doubled). Throws
// ReportError(errors::Formula) on anything else.
NamedValue parseFormula(const QString& text);

// A condition of SQL text over validated column names with "?" for every value.
struct Condition {
    QString sql;
    std::vector<Value> parameters;
};

// Reads a selection: comparisons of a field {TABLE.COLUMN} with a text ('...'
// or "...", quotes doubled), a number or true/false, joined by AND, OR, NOT and
// brackets; a field in a list, {T.C} in [v, ...], and fields in a list of
// value groups, ({T.A}, {T.B}) in [(a, b), ...], each one bound list. Only tables of allowedTables
// may be named. An empty selection selects every row. Throws ReportError(errors::Formula) on
// anything else.
Condition compileSelection(const QString& text, const QStringList& allowedTables);

}  // namespace kestro::report
