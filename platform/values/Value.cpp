#include "platform/values/Value.h"

#include <cmath>
#include <limits>

namespace kestro {

namespace {
const QDateTime& zeroDate() {
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero;
}

[[noreturn]] void overflow() { throw ValueError(6, "Overflow"); }
[[noreturn]] void mismatch() { throw ValueError(13, "Type mismatch"); }
[[noreturn]] void invalidNull() { throw ValueError(94, "Invalid use of Null"); }

// Before the zero date the days count backwards but the time still runs forwards: 29/12/1899 06:00
// is day -1 with fraction 0.25 and gives -1.25, not -0.75.
double dateToSerial(const QDateTime& date) {
    const QDateTime utc(date.date(), date.time(), Qt::UTC);
    const double days = double(zeroDate().date().daysTo(utc.date()));
    const double fraction = utc.time().msecsSinceStartOfDay() / 86400000.0;
    // Serial dates before the zero date keep the time as a positive fraction.
    return days >= 0 ? days + fraction : days - fraction;
}

// Undoes dateToSerial: -1.25 truncates to day -1, and the remaining 0.25 is added as 06:00 of
// 29/12/1899. The fraction loses its sign, so -0.25 and 0.25 both give 06:00 of the zero date.
QDateTime serialToDate(double serial) {
    // NaN compares false with everything, so it is the finite test that stops it before the casts
    // below.
    if (!std::isfinite(serial) || std::fabs(serial) > 2958465.0) overflow();
    const double days = std::trunc(serial);
    const double fraction = std::fabs(serial - days);
    const qint64 ms = qint64(std::llround(fraction * 86400000.0));
    QDateTime result(zeroDate().date().addDays(qint64(days)), QTime(0, 0), Qt::UTC);
    return result.addMSecs(ms);
}
}  // namespace

Value::Value(bool b) : type_(ValueType::Boolean), b_(b) {}
Value::Value(int16_t i) : type_(ValueType::Integer), i_(i) {}
Value::Value(int32_t l) : type_(ValueType::Long), i_(l) {}
Value::Value(float f) : type_(ValueType::Single), d_(f) {}
Value::Value(double d) : type_(ValueType::Double), d_(d) {}
// The clock reading is taken as it stands and labelled UTC, not converted: 10:00 local stays
// 10:00, and no daylight-saving change can shift a stored time.
Value::Value(const QDateTime& date)
    : type_(ValueType::Date), date_(QDateTime(date.date(), date.time(), Qt::UTC)) {}
Value::Value(const QDate& date)
    : type_(ValueType::Date), date_(QDateTime(date, QTime(0, 0), Qt::UTC)) {}
Value::Value(const QString& text) : type_(ValueType::Text), text_(text) {}
// Without this overload a string literal would become a Boolean, as C++ prefers the built-in
// pointer-to-bool conversion to building a QString.
Value::Value(const char* text) : type_(ValueType::Text), text_(QString::fromUtf8(text)) {}

Value Value::null() {
    Value v;
    v.type_ = ValueType::Null;
    return v;
}

// Scales before rounding: 1.23456 becomes 12345.6, then 12346, that is 1.2346. The bound lies just
// under the int64_t limit, so the cast cannot overflow.
Value Value::currency(double amount) {
    const double scaled = std::round(amount * 10000.0);
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.22e18) overflow();
    return currencyRaw(int64_t(scaled));
}

Value Value::currencyRaw(int64_t tenThousandths) {
    Value v;
    v.type_ = ValueType::Currency;
    v.i_ = tenThousandths;
    return v;
}

Value Value::integer(int value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        overflow();
    return Value(int16_t(value));
}

Value Value::longValue(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        overflow();
    return Value(int32_t(value));
}

bool Value::isNumeric() const {
    switch (type_) {
        case ValueType::Empty:
        case ValueType::Boolean:
        case ValueType::Integer:
        case ValueType::Long:
        case ValueType::Single:
        case ValueType::Double:
        case ValueType::Currency:
            return true;
        case ValueType::Text: {
            double d;
            return regional::parseNumber(text_, &d);
        }
        default:
            return false;
    }
}

QString Value::toText() const {
    switch (type_) {
        case ValueType::Empty:
        case ValueType::Null:
            return QString();
        case ValueType::Boolean:
            return b_ ? QStringLiteral("-1") : QStringLiteral("0");
        case ValueType::Integer:
        case ValueType::Long:
            return QString::number(i_);
        case ValueType::Single:
            return regional::formatSingle(float(d_));
        case ValueType::Double:
            return regional::formatDouble(d_);
        case ValueType::Currency:
            return regional::formatCurrency(i_);
        case ValueType::Date:
            return regional::formatDate(date_);
        case ValueType::Text:
            return text_;
    }
    return QString();
}

double Value::toDouble() const {
    switch (type_) {
        case ValueType::Empty:
            return 0;
        // invalidNull does not return, so the missing break cannot fall into the Boolean case.
        case ValueType::Null:
            invalidNull();
        case ValueType::Boolean:
            return b_ ? -1 : 0;
        case ValueType::Integer:
        case ValueType::Long:
            return double(i_);
        case ValueType::Single:
        case ValueType::Double:
            return d_;
        case ValueType::Currency:
            return double(i_) / 10000.0;
        case ValueType::Date:
            return dateToSerial(date_);
        case ValueType::Text: {
            double d;
            if (!regional::parseNumber(text_, &d)) mismatch();
            return d;
        }
    }
    return 0;
}

// The range is tested after rounding, so 32767.4 passes as 32767 while 32767.5 goes to the even
// 32768 and overflows.
int16_t Value::toInteger() const {
    if (type_ == ValueType::Integer) return int16_t(i_);
    const double rounded = regional::roundHalfEven(toDouble());
    if (rounded < -32768.0 || rounded > 32767.0) overflow();
    return int16_t(rounded);
}

int32_t Value::toLong() const {
    if (type_ == ValueType::Integer || type_ == ValueType::Long) return int32_t(i_);
    const double rounded = regional::roundHalfEven(toDouble());
    if (rounded < -2147483648.0 || rounded > 2147483647.0) overflow();
    return int32_t(rounded);
}

float Value::toSingle() const {
    const double d = toDouble();
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) overflow();
    return float(d);
}

// A Currency hands over its integer directly, since a trip through double could lose digits once
// the raw value passes 2^53.
int64_t Value::toCurrencyRaw() const {
    if (type_ == ValueType::Currency) return i_;
    return currency(toDouble()).i_;
}

bool Value::toBoolean() const {
    if (type_ == ValueType::Boolean) return b_;
    if (type_ == ValueType::Text) {
        const QString t = text_.trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("verdadero")) return true;
        if (t == QLatin1String("false") || t == QLatin1String("falso")) return false;
    }
    return toDouble() != 0;
}

// Text is read by parseDate, not as a serial. Numbers and Booleans are serials: Long 2 gives
// 01/01/1900 and True, being -1, gives 29/12/1899.
QDateTime Value::toDate() const {
    switch (type_) {
        case ValueType::Date:
            return date_;
        case ValueType::Null:
            invalidNull();
        case ValueType::Empty:
            return zeroDate();
        case ValueType::Text: {
            QDateTime d;
            if (!regional::parseDate(text_, &d)) mismatch();
            return d;
        }
        default:
            return serialToDate(toDouble());
    }
}

// Nothing is converted first, so Integer 1 differs from Long 1. Two Nulls are equal here, unlike
// in a VB or SQL comparison.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case ValueType::Empty:
        case ValueType::Null:
            return true;
        case ValueType::Boolean:
            return b_ == other.b_;
        case ValueType::Integer:
        case ValueType::Long:
        case ValueType::Currency:
            return i_ == other.i_;
        case ValueType::Single:
        case ValueType::Double:
            return d_ == other.d_;
        case ValueType::Date:
            return date_ == other.date_;
        case ValueType::Text:
            return text_ == other.text_;
    }
    return false;
}

}  // namespace kestro
