#pragma once
// Jet's functions as SQLite functions, and the text collation.

#include <QString>

struct sqlite3;

namespace kestro::data::jet {

// Jet's Format of a number or date with a pattern ("0.00", "#,##0.00",
// "dd/mm/yyyy"...), in the Spanish regional form.
QString formatNumber(double value, const QString& pattern);
QString formatDate(const QString& isoOrText, const QString& pattern, bool* ok);

// Compares two UTF-8 texts as the JETTEXT collation does.
int compareText(const char* a, int aLength, const char* b, int bLength);

}  // namespace kestro::data::jet
