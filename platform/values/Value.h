#pragma once
// The one value type of the program (a Variant), with the conversions of the
// Spanish regional settings the system was designed under, whatever the locale.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace kestro {

enum class ValueType { Empty, Null, Boolean, Integer, Long, Single, Double, Currency, Date, Text };

// A conversion that cannot be made: number 6 overflow, 13 type mismatch, 94 invalid use of Null.
class ValueError : public std::runtime_error {
  public:
    ValueError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

  private:
    int number_;
};

class Value {
  public:
    Value() = default;  // Empty
    Value(bool b);
    Value(int16_t i);
    Value(int32_t l);
    Value(float f);
    Value(double d);
    Value(const QDateTime& date);
    Value(const QDate& date);
    Value(const QString& text);
    Value(const char* text);

    static Value null();
    static Value empty() { return Value(); }
    static Value currency(double amount);  // rounded to four decimals
    static Value currencyRaw(int64_t tenThousandths);
    static Value integer(int value);        // 16-bit; ValueError 6 when out of range
    static Value longValue(int64_t value);  // 32-bit; ValueError 6 when out of range

    ValueType type() const { return type_; }
    bool isEmpty() const { return type_ == ValueType::Empty; }
    bool isNull() const { return type_ == ValueType::Null; }
    bool isNumeric() const;  // numeric types, Boolean and Empty (as VB's IsNumeric on values)

    // Text as VB's CStr under Spanish settings; Null and Empty give "".
    QString toText() const;
    double toDouble() const;    // CDbl: Empty 0; Null error 94; bad text error 13
    int16_t toInteger() const;  // CInt: rounds half to even; error 6 out of range
    int32_t toLong() const;     // CLng
    float toSingle() const;
    int64_t toCurrencyRaw() const;  // CCur in ten-thousandths
    bool toBoolean() const;         // CBool: non-zero is true
    QDateTime toDate() const;       // CDate: text "dd/mm/yyyy [hh:mm[:ss]]" or ISO

    bool operator==(const Value& other) const;  // same type and same content
    bool operator!=(const Value& other) const { return !(*this == other); }

  private:
    ValueType type_ = ValueType::Empty;
    bool b_ = false;
    int64_t i_ = 0;  // Integer, Long, Currency (ten-thousandths)
    double d_ = 0;   // Single, Double
    QDateTime date_;
    QString text_;
};

namespace regional {

// Text of a number: decimal comma, no thousands, 15 significant digits for doubles.
QString formatDouble(double value);
QString formatSingle(float value);
QString formatCurrency(int64_t tenThousandths);
// Parses a number typed the Spanish way: "1.234,5" is 1234.5 (dots are
// thousands and ignored, the comma is the decimal mark); spaces around, a
// leading sign. Returns false on anything else.
bool parseNumber(const QString& text, double* out);
// "dd/mm/yyyy", with " hh:mm:ss" when the time is not midnight; time alone when
// the date is the zero date 30/12/1899.
QString formatDate(const QDateTime& date);
// The one reader of dates typed day first, as every date field takes them:
// d/m/yyyy with "/", "-" or "." between the parts, spaces around; a two-digit
// year is windowed (00-29 in the 2000s, 30-99 in the 1900s); a day or month
// that does not exist (31/02/2005, 32/13/2005) is refused. No time part.
bool readDate(const QString& text, QDate* out);
// A date field's text as it is written back: "dd/mm/yyyy"; "" when the text
// is no date (readDate).
QString normalDate(const QString& text);
// CDate of a text: a day-first date (readDate) or ISO yyyy-mm-dd, each with an
// optional time, or a time alone.
bool parseDate(const QString& text, QDateTime* out);
// The stored ISO form alone, read straight from bytes (the provider's fast path).
bool parseIsoDate(const char* text, int length, QDateTime* out);
// ISO form used to store dates so they sort: "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss".
QString isoDate(const QDateTime& date);
// Banker's rounding as VB's CInt and CLng do.
double roundHalfEven(double value);

}  // namespace regional
}  // namespace kestro
