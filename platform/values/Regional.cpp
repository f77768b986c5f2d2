/*
 * Numbers, currency amounts and dates are turned into Spanish text (decimal comma, day first) and
 * read back from it, with ISO dates handled beside them. The parsers check the shape of the text
 * first and the range of the result after, and write to the output only on success, so a failed
 * call leaves the caller's value as it was. Parsed date-times are in UTC, and a time without a
 * date is carried on 30/12/1899, which formatDate recognises in turn.
 */
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

#include "platform/values/Value.h"

namespace kestro::regional {

namespace {
QString trimmedZeros(QString digits) {
    // Without a comma the zeros belong to the whole number ("100"), and after an E they belong to
    // the exponent, so both are left alone.
    if (digits.contains(',') && !digits.contains('E')) {
        while (digits.endsWith('0')) digits.chop(1);
        // When only zeros followed the comma, it goes as well.
        if (digits.endsWith(',')) digits.chop(1);
    }
    return digits;
}

QString formatSignificant(double value, int digits) {
    // Handled apart so that negative zero does not come out as "-0".
    if (value == 0) return QStringLiteral("0");
    char buffer[64];
    // %G drops trailing zeros and changes to an exponent once the number has more whole digits
    // than asked for: with 15 digits, 1e15 gives "1E+15".
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    QString text = QString::fromLatin1(buffer);
    // VB writes exponents as E+15 / E-05 with at least two digits, as printf does.
    text.replace('.', ',');
    return text;
}
}  // namespace

QString formatDouble(double value) { return formatSignificant(value, 15); }
// Seven digits hide the noise of the widening to double: 0.1f is about 0.10000000149 as a double
// and shows as "0,1".
QString formatSingle(float value) { return formatSignificant(value, 7); }

QString formatCurrency(int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // One is added before negating and once more after, since the smallest int64_t has no positive
    // counterpart.
    const uint64_t magnitude =
        negative ? uint64_t(-(tenThousandths + 1)) + 1 : uint64_t(tenThousandths);
    QString text = QString::number(magnitude / 10000);
    const uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        // Padding keeps the place value: 10050 leaves the fraction 50, which becomes "0050", and
        // the result is "1,005".
        text += ',' + QString::number(fraction).rightJustified(4, '0');
        text = trimmedZeros(text);
    }
    return negative ? '-' + text : text;
}

bool parseNumber(const QString& input, double* out) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return false;
    QString normal;
    normal.reserve(text.size());
    int i = 0;
    if (text[0] == '+' || text[0] == '-') {
        normal += text[0];
        i = 1;
    }
    bool digits = false;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            normal += c;
            digits = true;
        } else if (c == '.' && !comma) {
            continue;  // thousands mark
        } else if (c == ',' && !comma) {
            comma = true;
            normal += '.';
        } else if ((c == 'E' || c == 'e') && digits) {
            // Exponent: E, optional sign, digits.
            QString rest = text.mid(i + 1);
            static const QRegularExpression exponent(QStringLiteral("^[+-]?\\d+$"));
            // The exponent must take up the rest of the text, which is why the loop ends after it.
            if (!exponent.match(rest).hasMatch()) return false;
            normal += 'E' + rest;
            break;
        } else {
            return false;
        }
    }
    // Refuses a sign or separators alone, such as "-" or ",", while ",5" passes.
    if (!digits) return false;
    bool ok = false;
    const double value = normal.toDouble(&ok);  // QString::toDouble is always C locale
    if (!ok || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

QString formatDate(const QDateTime& date) {
    const QDate d = date.date();
    const QTime t = date.time();
    // A time on the zero date is shown alone, but midnight on that date is shown as "30/12/1899".
    const bool zeroDate = d == QDate(1899, 12, 30);
    const bool midnight = t == QTime(0, 0);
    if (zeroDate && !midnight) return t.toString(QStringLiteral("HH:mm:ss"));
    QString text = d.toString(QStringLiteral("dd/MM/yyyy"));
    if (!midnight) text += ' ' + t.toString(QStringLiteral("HH:mm:ss"));
    return text;
}

namespace {
// Day, month and year of a day-first date as typed; false when the shape is not one.
bool dayFirstParts(const QString& text, int* day, int* month, int* year) {
    // Only the shape is checked here, so 31/02/2024 passes; callers must test the resulting QDate.
    // The two separators may differ.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    const auto m = shape.match(text);
    if (!m.hasMatch()) return false;
    *day = m.captured(1).toInt();
    *month = m.captured(2).toInt();
    *year = m.captured(3).toInt();
    // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930. Four-digit years stay as
    // typed.
    if (m.captured(3).size() == 2) *year += *year < 30 ? 2000 : 1900;  // VB's window
    return true;
}
}  // namespace

bool readDate(const QString& text, QDate* out) {
    int day = 0, month = 0, year = 0;
    if (!dayFirstParts(text.trimmed(), &day, &month, &year)) return false;
    const QDate date(year, month, day);
    if (!date.isValid()) return false;
    *out = date;
    return true;
}

// For instance "1-2-29" becomes "01/02/2029"; a text that is not a valid date gives an empty
// string.
QString normalDate(const QString& text) {
    QDate date;
    if (!readDate(text, &date)) return {};
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

bool parseDate(const QString& input, QDateTime* out) {
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression withTime(
        QStringLiteral("^(\\S+)\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    static const QRegularExpression timeOnly(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QString text = input.trimmed();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // A time or seconds left out are captured as empty strings, which toInt() turns into 0, so a
    // date alone means midnight.
    if (auto m = iso.match(text); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
        hour = m.captured(4).toInt();
        minute = m.captured(5).toInt();
        second = m.captured(6).toInt();
    } else if (auto m = timeOnly.match(text); m.hasMatch()) {
        year = 1899;
        month = 12;
        day = 30;
        hour = m.captured(1).toInt();
        minute = m.captured(2).toInt();
        second = m.captured(3).toInt();
    } else if (auto t = withTime.match(text); t.hasMatch()) {
        if (!dayFirstParts(t.captured(1), &day, &month, &year)) return false;
        hour = t.captured(2).toInt();
        minute = t.captured(3).toInt();
        second = t.captured(4).toInt();
    } else if (!dayFirstParts(text, &day, &month, &year)) {
        return false;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The patterns let through values such as 25:00 or month 13; they are refused here.
    if (!date.isValid() || !time.isValid()) return false;
    *out = QDateTime(date, time, Qt::UTC);
    return true;
}

bool parseIsoDate(const char* t, int n, QDateTime* out) {
    // Gives -1 for a character that is not a digit, so one test for negative parts further down
    // covers all the fields.
    auto digits = [t](int at, int count) {
        int v = 0;
        for (int i = at; i < at + count; ++i) {
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // The length is tested first, so the fixed positions read afterwards lie within the n
    // characters; no terminating zero is needed.
    if ((n != 10 && n != 19) || t[4] != '-' || t[7] != '-') return false;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    int hour = 0, minute = 0, second = 0;
    if (n == 19) {
        if ((t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':') return false;
        hour = digits(11, 2);
        minute = digits(14, 2);
        second = digits(17, 2);
    }
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return false;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) return false;
    *out = QDateTime(date, time, Qt::UTC);
    return true;
}

QString isoDate(const QDateTime& date) {
    // Midnight is written as the date alone, which parseIsoDate reads back as midnight.
    if (date.time() == QTime(0, 0)) return date.date().toString(Qt::ISODate);
    return date.date().toString(Qt::ISODate) + ' ' +
           date.time().toString(QStringLiteral("HH:mm:ss"));
}

double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace kestro::regional
