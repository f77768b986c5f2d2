/*
 * Gives SQLite the functions, the LIKE operator and the text order that translated Jet statements
 * rely on. registerFunctions installs the kFunctions table and the JETTEXT collation on a
 * connection, and SQLite then calls the wrappers with raw values. A wrapper deals with NULL first,
 * converts through toValue or numberOf, and answers through resultText, resultNumber or a direct
 * SQLite result. Conversion failures travel as ValueError and guarded turns them into the
 * statement's error. roundDecimal serves both Round and number formatting, with a different rule
 * for halves. What outlives a call is parsed arguments in SQLite's auxiliary data and one C
 * locale.
 */
#include "platform/provider/JetFunctions.h"

#include <locale.h>
#include <sqlite3.h>

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/provider/ErrorTexts.h"
#include "platform/provider/JetDialect.h"
#include "platform/provider/TypeCodes.h"
#include "platform/values/Value.h"

namespace kestro::data::jet {

namespace {

// --- values between SQLite and Jet ---

Value toValue(sqlite3_value* v) {
    // Integers outside 32 bits become doubles, so 3000000000 is handled as 3000000000.0 and not
    // cut to a Long. A blob takes the default branch and is read as UTF-8 text.
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return Value::null();
        case SQLITE_INTEGER: {
            const sqlite3_int64 i = sqlite3_value_int64(v);
            if (i >= INT32_MIN && i <= INT32_MAX) return Value(int32_t(i));
            return Value(double(i));
        }
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        default:
            return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                           sqlite3_value_bytes(v)));
    }
}

QString textOf(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// A stored text of plain ASCII, whose letters are its bytes: the common
// case of codes and names, cut and upper-cased without a round trip through
// UTF-16. Anything else (a number, an accent) goes by the value type.
bool asciiText(sqlite3_value* v, const char** text, int* length) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    *text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    *length = sqlite3_value_bytes(v);
    // Below 0x80 one byte is one character, so callers may cut and count by bytes. A single
    // accented letter sends the whole text down the slower path.
    for (int i = 0; i < *length; ++i)
        if (static_cast<unsigned char>((*text)[i]) >= 0x80) return false;
    return *text != nullptr;
}

void resultText(sqlite3_context* ctx, const QString& text) {
    // The bytes die with this function, so SQLITE_TRANSIENT is needed to make SQLite take its own
    // copy.
    const QByteArray bytes = text.toUtf8();
    sqlite3_result_text(ctx, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double d) {
    // A whole result goes back as INTEGER, so 3.0 reads as 3 when it is later turned into text.
    // The bound lies just under 2^53, where a double still holds each whole number exactly;
    // larger, fractional and non-finite results stay REAL.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Marked, so the error texts tell them from the engine's own (English) texts.
void resultError(sqlite3_context* ctx, const QString& message) {
    const QByteArray bytes = errortexts::markOwn(message).toUtf8();
    sqlite3_result_error(ctx, bytes.constData(), int(bytes.size()));
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// Jet's number of a value: text is read the Spanish way.
double numberOf(sqlite3_value* v) {
    // Text goes through the value type, which may throw ValueError, so callers run this inside
    // guarded or catch the error themselves as truthOf does. They also test for NULL beforehand.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        default:
            return toValue(v).toDouble();
    }
}

bool truthOf(sqlite3_value* v) {
    // NULL and text that is no number both count as false, so jet_iif answers with its third
    // argument instead of failing the statement.
    if (isNull(v)) return false;
    try {
        return numberOf(v) != 0;
    } catch (const ValueError&) {
        return false;
    }
}

// Runs body; a conversion error of the value type becomes the statement's error.
template <typename F>
void guarded(sqlite3_context* ctx, F body) {
    // SQLite calls these functions from C, so a ValueError must not escape from here. A return
    // inside body leaves only body, which is why the wrappers make guarded their last step.
    try {
        body();
    } catch (const ValueError& e) {
        resultError(ctx, errortexts::runtime(e.number(), QString::fromStdString(e.what())));
    }
}

// A number written with a point, whatever the locale's decimal separator:
// strtod follows LC_NUMERIC, and a comma-decimal locale would cut at the point.
double numberWithPoint(const std::string& text) {
    // Built on first use and kept for the life of the process. Text without a leading number
    // converts to 0, which fnVal relies on.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text.c_str(), nullptr, c);
}

// --- decimal rounding on the 15 significant digits VB works with ---

struct Decimal {
    bool negative = false;
    std::string integer;   // no leading zeros; empty for zero
    std::string fraction;  // exactly the asked decimals
};

// Rounds in decimal digits rather than in binary. With 2 decimals 2.675 becomes the digits
// 267500000000000 with the point after the first; 3 are kept and the next is an exact 5. Half-even
// looks at the 7, which is odd, and gives 2.68, while 2.665 gives 2.66, or 2.67 when halfEven is
// false.
Decimal roundDecimal(double value, int decimals, bool halfEven) {
    Decimal d;
    d.negative = value < 0;
    char buf[64];
    // One digit before the point and 14 after make 15 significant digits, which drops the binary
    // noise that would hide an exact half.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    // Anything but a digit is skipped, so the decimal separator of the current locale does not
    // matter.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    int point = exponent + 1;
    // A value below 0.1 needs its leading zeros written out: 0.05 has exponent -2 and point -1, so
    // one zero goes in front and the digits start 05 with the point at 0.
    if (point <= 0) {
        digits.insert(0, size_t(-point), '0');
        point = 0;
    }
    // Values with more than 15 integer digits are filled up with zeros, so that the substr calls
    // below stay inside the string.
    if (point > int(digits.size())) digits.append(size_t(point - int(digits.size())), '0');
    const size_t keep = size_t(point + decimals);
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    bool up = false;
    if (digits.size() > keep) {
        const char next = digits[keep];
        // Any non-zero digit after the 5 puts the value above the half, so it rounds up under
        // either rule.
        const bool rest = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        if (next > '5' || (next == '5' && (rest || !halfEven)))
            up = true;
        else if (next == '5' && halfEven)
            up = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
        digits.resize(keep);
    }
    if (up) {
        // The carry runs leftwards through the nines: 9.99 to 1 decimal keeps 99, which turns into
        // 00.
        int i = int(keep) - 1;
        for (; i >= 0; --i) {
            if (digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
            } else {
                ++digits[size_t(i)];
                break;
            }
        }
        // The carry left the front, so a 1 is added and the point moves right: 00 becomes 100 with
        // the point at 2, that is 10.0.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    d.integer = digits.substr(0, size_t(point));
    d.fraction = digits.substr(size_t(point));
    const size_t first = d.integer.find_first_not_of('0');
    d.integer = first == std::string::npos ? std::string() : d.integer.substr(first);
    // A negative value that rounds to zero loses its sign, so -0.004 to 2 decimals is not shown as
    // -0,00.
    if (d.integer.empty() && d.fraction.find_first_not_of('0') == std::string::npos)
        d.negative = false;
    return d;
}

double roundJet(double value, int decimals) {
    const Decimal d = roundDecimal(value, decimals, true);
    // The closing 0 keeps a digit after the point when no decimals were asked, and does not change
    // the value.
    const std::string text =
        (d.negative ? "-" : "") + (d.integer.empty() ? "0" : d.integer) + "." + d.fraction + "0";
    return numberWithPoint(text);
}

bool isDatePattern(const QString& pattern) {
    bool letters = false;
    for (QChar c : pattern) {
        const QChar l = c.toLower();
        // One digit placeholder anywhere makes it a number pattern, whatever letters stand around
        // it as literal text.
        if (l == '0' || l == '#') return false;
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's') letters = true;
    }
    return letters;
}

QString namedPattern(const QString& pattern) {
    const QString p = pattern.toLower();
    if (p == QLatin1String("fixed")) return QStringLiteral("0.00");
    if (p == QLatin1String("standard")) return QStringLiteral("#,##0.00");
    if (p == QLatin1String("percent")) return QStringLiteral("0.00%");
    // The empty pattern makes fnFormat return the plain text of the value.
    if (p == QLatin1String("general number")) return QString();
    if (p == QLatin1String("short date")) return QStringLiteral("dd/mm/yyyy");
    if (p == QLatin1String("short time")) return QStringLiteral("hh:nn");
    if (p == QLatin1String("long time")) return QStringLiteral("hh:nn:ss");
    return pattern;
}

// --- the JETTEXT collation ---

// Reads one code point of UTF-8; malformed bytes stand for themselves.
inline unsigned decode(const unsigned char*& p, const unsigned char* end) {
    const unsigned c = *p++;
    if (c < 0x80 || p >= end) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The mask keeps the payload bits of the lead byte: C3 91 gives 3 from the first byte, then 3
    // * 64 + 0x11 = 0xD1, the letter Ñ. The loop stops at the first byte that is no continuation,
    // so a cut sequence never swallows the next letter.
    unsigned cp = c & (0x3F >> extra);
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// Base letter and accent of the Latin-1 letters from U+00C0.
struct Latin {
    char base;
    unsigned char accent;
};
// Indexed by the low five bits from U+00C0, so capital and small letters 0x20 apart share an
// entry: É (C9) and é (E9) both reach index 9, 'e' with accent 1. The accent numbers matter only
// by their order. Changing the table changes the sort order, and indexes already built with this
// collation would have to be rebuilt.
constexpr Latin kLatin[32] = {{'a', 2}, {'a', 1}, {'a', 3}, {'a', 5},  {'a', 4}, {'a', 6}, {'a', 8},
                              {'c', 7}, {'e', 2}, {'e', 1}, {'e', 3},  {'e', 4}, {'i', 2}, {'i', 1},
                              {'i', 3}, {'i', 4}, {'d', 9}, {'n', 0},  {'o', 2}, {'o', 1}, {'o', 3},
                              {'o', 5}, {'o', 4}, {0, 0},   {'o', 10}, {'u', 2}, {'u', 1}, {'u', 3},
                              {'u', 4}, {'y', 1}, {0, 0},   {'s', 11}};

// Primary weight (the letter, case ignored; Ñ its own letter after N) and accent.
inline void weigh(unsigned cp, unsigned* primary, unsigned* accent) {
    *accent = 0;
    // The factor 16 leaves room between two letters: n weighs 1760 and o 1776, so Ñ fits between
    // them at 1768.
    if (cp < 0x80) {
        if (cp >= 'A' && cp <= 'Z') cp += 32;
        *primary = cp * 16;
        return;
    }
    // The signs × and ÷ and the letter Þ have blank entries in the table and would all weigh the
    // same. They are left to the case folding at the end.
    if (cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7 && cp != 0xDE && cp != 0xFE) {
        // ÿ would land on the entry of ß, index 31, so it is weighed by hand as y with an accent.
        if (cp == 0xFF) {
            *primary = 'y' * 16;
            *accent = 4;
            return;
        }
        const Latin& l = kLatin[(cp - 0xC0) & 0x1F];
        // No accent is set: Ñ differs from N in the primary weight itself.
        if (cp == 0xD1 || cp == 0xF1) {
            *primary = 'n' * 16 + 8;
            return;
        }
        *primary = unsigned(l.base) * 16;
        *accent = l.accent;
        return;
    }
    *primary = QChar::toCaseFolded(char32_t(cp)) * 16;
}

int collate(void*, int aLength, const void* a, int bLength, const void* b) {
    return compareText(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
}

// --- LIKE with % and _ (ADO's wildcards for Jet), case ignored ---

unsigned fold(unsigned cp) {
    // Only case is folded here. Accents stay, so in LIKE an e does not match an é.
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    return QChar::toCaseFolded(char32_t(cp));
}

// Matches the rest of the pattern from pi against the rest of the text from ti. Both are UTF-32,
// so an underscore stands for one code point, even one that takes two UTF-16 units.
bool likeMatch(const std::u32string& pattern, size_t pi, const std::u32string& text, size_t ti,
               char32_t escape) {
    while (pi < pattern.size()) {
        const char32_t pc = pattern[pi];
        // The character after the escape is compared as a plain one, so an escaped % or _ matches
        // only itself. An escape that ends the pattern has nothing to protect and is treated like
        // any other character.
        if (pc == escape && pi + 1 < pattern.size()) {
            if (ti >= text.size() || fold(text[ti]) != fold(pattern[pi + 1])) return false;
            pi += 2;
            ++ti;
        } else if (pc == '%') {
            while (pi < pattern.size() && pattern[pi] == '%') ++pi;
            if (pi == pattern.size()) return true;
            // Tries each place where the rest could begin, including the end of the text. For
            // 'a%c' on 'abcc' the tries at b and at the first c fail and the last c matches.
            for (size_t k = ti; k <= text.size(); ++k)
                if (likeMatch(pattern, pi, text, k, escape)) return true;
            return false;
        } else {
            if (ti >= text.size()) return false;
            if (pc != '_' && fold(pc) != fold(text[ti])) return false;
            ++pi;
            ++ti;
        }
    }
    // The pattern is used up, so text left over means no match: LIKE covers the whole value.
    return ti == text.size();
}

std::u32string utf32(sqlite3_value* v) { return textOf(v).toStdU32String(); }

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite passes the right-hand side of x LIKE y first, so argv[0] is the pattern and argv[1]
    // the text. A NULL in any place makes the result NULL.
    if (isNull(argv[0]) || isNull(argv[1]) || (argc == 3 && isNull(argv[2])))
        return sqlite3_result_null(ctx);
    // No code point has this value, so without an ESCAPE clause nothing in the pattern is taken as
    // an escape.
    char32_t escape = 0xFFFFFFFF;
    if (argc == 3) {
        const std::u32string e = utf32(argv[2]);
        if (e.size() != 1) return resultError(ctx, errortexts::escapeOneCharacter());
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(utf32(argv[0]), 0, utf32(argv[1]), 0, escape) ? 1 : 0);
}

// --- the functions ---

#define JET_FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)
// For a function registered with a fixed number of arguments SQLite itself refuses any other
// count, so the body need not look at argc.
#define UNUSED_ARGC (void)argc

JET_FN(fnLeft) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const int32_t n = toValue(argv[1]).toLong();
        if (n < 0) return resultError(ctx, errortexts::invalidProcedureCall());
        const char* text;
        int length;
        // Asking for more characters than there are gives the whole text; min keeps the byte path
        // within the value.
        if (asciiText(argv[0], &text, &length))
            return sqlite3_result_text(ctx, text, std::min(n, length), SQLITE_TRANSIENT);
        resultText(ctx, toValue(argv[0]).toText().left(n));
    });
}

JET_FN(fnRight) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const int32_t n = toValue(argv[1]).toLong();
        if (n < 0) return resultError(ctx, errortexts::invalidProcedureCall());
        const char* text;
        int length;
        if (asciiText(argv[0], &text, &length)) {
            // Capped first, since text + (length - kept) would otherwise point before the value.
            const int kept = std::min(n, length);
            return sqlite3_result_text(ctx, text + (length - kept), kept, SQLITE_TRANSIENT);
        }
        resultText(ctx, toValue(argv[0]).toText().right(n));
    });
}

JET_FN(fnMid) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const int32_t start = toValue(argv[1]).toLong();
        // -1 makes QString::mid run to the end of the text. A negative length given by the
        // statement is told apart by argc and refused below.
        const int32_t length = argc > 2 ? toValue(argv[2]).toLong() : -1;
        if (start < 1 || (argc > 2 && length < 0))
            return resultError(ctx, errortexts::invalidProcedureCall());
        // Jet counts positions from 1 and QString from 0.
        resultText(ctx, toValue(argv[0]).toText().mid(start - 1, length));
    });
}

JET_FN(fnUcase) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const char* text;
    int length;
    if (asciiText(argv[0], &text, &length)) {
        // Works on a copy, because the bytes behind an SQLite argument must not be changed.
        std::string upper(text, size_t(length));
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return sqlite3_result_text(ctx, upper.data(), length, SQLITE_TRANSIENT);
    }
    resultText(ctx, toValue(argv[0]).toText().toUpper());
}

JET_FN(fnLcase) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, toValue(argv[0]).toText().toLower());
}

JET_FN(fnIif) {
    UNUSED_ARGC;
    // The chosen argument is passed on as it is, with its type kept and no conversion.
    sqlite3_result_value(ctx, argv[truthOf(argv[0]) ? 1 : 2]);
}

JET_FN(fnIsNull) {
    UNUSED_ARGC;
    // -1 is Jet's True.
    sqlite3_result_int(ctx, isNull(argv[0]) ? -1 : 0);
}

JET_FN(fnNz) {
    if (!isNull(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
    // With one argument a NULL becomes empty text, not 0. SQLITE_STATIC fits here because a
    // literal outlives the call.
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

JET_FN(fnFormat) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Value value = toValue(argv[0]);
        const QString pattern =
            argc > 1 && !isNull(argv[1]) ? namedPattern(textOf(argv[1])) : QString();
        // The cases go from the most general: no pattern gives the plain text, then dates, then
        // numbers. A value that cannot be read as its pattern asks comes back as its own text
        // instead of failing the statement.
        if (pattern.isEmpty()) return resultText(ctx, value.toText());
        if (isDatePattern(pattern)) {
            bool ok = false;
            const QString text = formatDate(value.toText(), pattern, &ok);
            return resultText(ctx, ok ? text : value.toText());
        }
        // Text is parsed here rather than through numberOf, which could throw on text that is no
        // number.
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
            double d = 0;
            if (!regional::parseNumber(value.toText(), &d)) return resultText(ctx, value.toText());
            return resultText(ctx, formatNumber(d, pattern));
        }
        resultText(ctx, formatNumber(numberOf(argv[0]), pattern));
    });
}

// Jet's Round takes halves to the even neighbour, as VBA's does.
JET_FN(fnRound) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const int decimals = argc > 1 ? int(toValue(argv[1]).toLong()) : 0;
        if (decimals < 0) return resultError(ctx, errortexts::invalidProcedureCall());
        // Past 15 decimals there are no significant digits left to round for values of 1 and more,
        // so larger requests are capped, which also bounds the digit string.
        resultNumber(ctx, roundJet(numberOf(argv[0]), std::min(decimals, 15)));
    });
}

// Val reads a leading number written with a point, blanks ignored, 0 when none.
JET_FN(fnVal) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    std::string s;
    // Blanks go out before parsing, also those between digits: '1 234.5 m' is read as 1234.5. A
    // comma ends the number, so '12,5' gives 12.
    for (char c : textOf(argv[0]).toStdString())
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++];
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++];
    }
    // D is accepted as an exponent letter beside E and rewritten as e, which strtod understands:
    // '1D3' gives 1000.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) exp += s[k++];
        // The exponent counts only when a digit follows, so '12e' and '12 days' both read as 12.
        if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
            while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) exp += s[k++];
            number += exp;
        }
    }
    resultNumber(ctx, numberWithPoint(number));
}

JET_FN(fnCInt) {
    UNUSED_ARGC;
    // The conversion functions refuse NULL with an error, whereas the text functions above hand it
    // on.
    if (isNull(argv[0])) return resultError(ctx, errortexts::invalidUseOfNull());
    guarded(ctx, [&] { sqlite3_result_int(ctx, toValue(argv[0]).toInteger()); });
}

JET_FN(fnCLng) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return resultError(ctx, errortexts::invalidUseOfNull());
    guarded(ctx, [&] { sqlite3_result_int64(ctx, toValue(argv[0]).toLong()); });
}

JET_FN(fnCDbl) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return resultError(ctx, errortexts::invalidUseOfNull());
    // Stays REAL even for a whole number, unlike the results that go through resultNumber.
    guarded(ctx, [&] { sqlite3_result_double(ctx, numberOf(argv[0])); });
}

JET_FN(fnCStr) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return resultError(ctx, errortexts::invalidUseOfNull());
    guarded(ctx, [&] { resultText(ctx, toValue(argv[0]).toText()); });
}

JET_FN(fnLen) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Counts UTF-16 units of the value's text, so a number has the length of its written form.
    sqlite3_result_int(ctx, int(toValue(argv[0]).toText().size()));
}

QString trimSpaces(const QString& s, bool left, bool right) {
    // Only the space is cut, not tabs or line ends. When the text is all spaces b meets e and the
    // result is empty.
    int b = 0, e = int(s.size());
    if (left)
        while (b < e && s[b] == ' ') ++b;
    if (right)
        while (e > b && s[e - 1] == ' ') --e;
    return s.mid(b, e - b);
}

// A text value trimmed where it stands, in its UTF-8 bytes (a space is one
// byte there); any other value through its text.
void trimmed(sqlite3_context* ctx, sqlite3_value* value, bool left, bool right) {
    if (isNull(value)) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return resultText(ctx, trimSpaces(toValue(value).toText(), left, right));
    // The byte of a space never occurs inside a longer UTF-8 sequence, so cutting by bytes cannot
    // split a character.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    int b = 0, e = bytes;
    if (left)
        while (b < e && text[b] == ' ') ++b;
    if (right)
        while (e > b && text[e - 1] == ' ') --e;
    if (b == 0 && e == bytes) return sqlite3_result_value(ctx, value);
    sqlite3_result_text(ctx, text + b, e - b, SQLITE_TRANSIENT);
}

JET_FN(fnTrim) {
    UNUSED_ARGC;
    trimmed(ctx, argv[0], true, true);
}
JET_FN(fnLTrim) {
    UNUSED_ARGC;
    trimmed(ctx, argv[0], true, false);
}
JET_FN(fnRTrim) {
    UNUSED_ARGC;
    trimmed(ctx, argv[0], false, true);
}

// Part is 0 for the year, 1 for the month and 2 for the day. As a template parameter it gives each
// its own plain function, which the registration table can point to.
template <int Part>
JET_FN(fnDatePart) {
    UNUSED_ARGC;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const QDate d = toValue(argv[0]).toDate().date();
        sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
    });
}

JET_FN(fnDate) {
    UNUSED_ARGC;
    (void)argv;
    // Local date as ISO text, without a time part.
    resultText(ctx, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

JET_FN(fnNow) {
    UNUSED_ARGC;
    (void)argv;
    QDateTime now = QDateTime::currentDateTime();
    // Rebuilding the time from hours, minutes and seconds drops the milliseconds.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    resultText(ctx, regional::isoDate(now));
}

// Jet's &: Null counts as empty text; only Null & Null is Null.
// The parts of a key (codes of plain ASCII, whole numbers) are joined as
// bytes; anything else goes by the value type.
bool concatenatedBytes(int argc, sqlite3_value** argv, std::string& out, bool& any) {
    // On a false return out and any may hold part of the work, so the caller has to start again
    // from nothing.
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) continue;
        any = true;
        const char* text;
        int length;
        if (asciiText(argv[i], &text, &length)) {
            out.append(text, size_t(length));
            continue;
        }
        if (sqlite3_value_type(argv[i]) != SQLITE_INTEGER) return false;
        const sqlite3_int64 n = sqlite3_value_int64(argv[i]);
        // toValue makes a double of an integer beyond a Long, and its text may differ from the
        // bare digits, so such a value takes the slow path.
        if (n < INT32_MIN || n > INT32_MAX) return false;
        // The longest number let through, -2147483648, has 11 characters.
        char digits[16];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    }
    return true;
}

JET_FN(fnConcat) {
    std::string bytes;
    bool any = false;
    if (concatenatedBytes(argc, argv, bytes, any)) {
        if (!any) return sqlite3_result_null(ctx);
        return sqlite3_result_text(ctx, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    QString out;
    // The byte attempt may have set it already. The arguments are joined afresh in out: 'A', 12
    // and NULL give A12 on either path, and empty texts alone give empty text, not NULL.
    any = false;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) continue;
        any = true;
        out += toValue(argv[i]).toText();
    }
    if (!any) return sqlite3_result_null(ctx);
    resultText(ctx, out);
}

// Jet's +: two texts are joined; otherwise a sum, texts read as numbers the
// Spanish way. Null on either side gives Null.
JET_FN(fnPlus) {
    UNUSED_ARGC;
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    // '1' + '2' is '12', while '1' + 2 is the sum 3.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
        return resultText(ctx, textOf(argv[0]) + textOf(argv[1]));
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
        sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_int64 sum = 0;
        // Whole numbers are added exactly in 64 bits; only when that overflows does the sum fall
        // through to doubles.
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]),
                                    &sum))
            return sqlite3_result_int64(ctx, sum);
    }
    guarded(ctx, [&] { resultNumber(ctx, numberOf(argv[0]) + numberOf(argv[1])); });
}

// The sizes a statement lists in its first argument, '9,3,50', read once.
const std::vector<int>* sizesOf(sqlite3_context* ctx, sqlite3_value* list) {
    // SQLite keeps this data with the statement as long as the first argument is a constant, so
    // the list is parsed once and not for each row.
    auto* sizes = static_cast<std::vector<int>*>(sqlite3_get_auxdata(ctx, 0));
    if (sizes) return sizes;
    sizes = new std::vector<int>;
    // An entry that is not a whole number becomes size 0, which only an empty text or NULL fits.
    for (const QString& n : textOf(list).split(',')) sizes->push_back(n.toInt());
    sqlite3_set_auxdata(ctx, 0, sizes, [](void* p) { delete static_cast<std::vector<int>*>(p); });
    // SQLite owns the vector from the call above and may discard it at once, for instance when
    // memory is short. It is therefore fetched again, and callers must expect a null pointer.
    return static_cast<std::vector<int>*>(sqlite3_get_auxdata(ctx, 0));
}

// Whether a value going into a sized text column has more characters than
// its size, as Jet refuses it. A number is stored as its text; it is read
// from a copy, its type kept.
bool tooLongFor(sqlite3_value* value, int limit) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return false;
    // sqlite3_value_text turns a number into text inside the value itself. The copy takes that
    // change, so jet_fit can still return the original as a number.
    sqlite3_value* copy = type == SQLITE_TEXT ? nullptr : sqlite3_value_dup(value);
    sqlite3_value* v = copy ? copy : value;
    const auto* text = sqlite3_value_text(v);
    const int bytes = sqlite3_value_bytes(v);
    int characters = 0;
    // Continuation bytes are left out of the count: 'Ñandú' has 7 bytes and 5 characters, so it
    // fits a size of 5. A text whose bytes already fit is not scanned.
    if (bytes > limit)  // never more characters than bytes
        for (int b = 0; b < bytes; ++b)
            if ((text[b] & 0xC0) != 0x80) ++characters;
    sqlite3_value_free(copy);
    return characters > limit;
}

// jet_toolong('9,3,50', v1, v2, v3): whether a value has more characters than
// the size at its place; the size checks of the text columns use it.
JET_FN(fnTooLong) {
    const std::vector<int>* sizes = sizesOf(ctx, argv[0]);
    if (!sizes) return sqlite3_result_error_nomem(ctx);
    // Values and sizes pair up by position, v1 with the first size. Values beyond the end of the
    // list are not checked.
    for (int i = 1; i < argc && size_t(i - 1) < sizes->size(); ++i)
        if (tooLongFor(argv[i], (*sizes)[size_t(i - 1)])) return sqlite3_result_int(ctx, 1);
    sqlite3_result_int(ctx, 0);
}

// jet_fit(value, size): the value, unless it has more characters than the
// size its text column declares, which fails the statement as Jet refuses it.
JET_FN(fnFit) {
    UNUSED_ARGC;
    // The message goes out without resultError's mark, so that its text stays exactly kTooLong for
    // whoever compares it. The -1 tells SQLite to read up to the terminating zero.
    if (tooLongFor(argv[0], sqlite3_value_int(argv[1])))
        return sqlite3_result_error(ctx, jet::kTooLong, -1);
    sqlite3_result_value(ctx, argv[0]);
}

// jet_fits('9,3,50', v1, v2, v3): 1, unless a value has more characters than
// the size at its place, which fails the statement as jet_fit does. One call
// checks a whole row, its values passed through untouched.
JET_FN(fnFits) {
    const std::vector<int>* sizes = sizesOf(ctx, argv[0]);
    if (!sizes) return sqlite3_result_error_nomem(ctx);
    for (int i = 1; i < argc && size_t(i - 1) < sizes->size(); ++i)
        if (tooLongFor(argv[i], (*sizes)[size_t(i - 1)]))
            return sqlite3_result_error(ctx, jet::kTooLong, -1);
    sqlite3_result_int(ctx, 1);
}

// Real division whatever the operand types. A zero divisor gives 0: the
// amortisation of a premises row without a total surface is 0.
JET_FN(fnDiv) {
    UNUSED_ARGC;
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const double divisor = numberOf(argv[1]);
        if (divisor == 0) return sqlite3_result_int(ctx, 0);
        // 7 over 2 gives 3.5, where SQLite's own operator would give 3 for two integers.
        sqlite3_result_double(ctx, numberOf(argv[0]) / divisor);
    });
}

// Jet's \ and MOD: both sides rounded to Long whole numbers; a side or a
// quotient beyond a Long's range is Jet's overflow, a divisor of 0 its
// division by zero.
template <typename F>
void longDivision(sqlite3_context* ctx, sqlite3_value** argv, F result) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const double a = regional::roundHalfEven(numberOf(argv[0]));
        const double b = regional::roundHalfEven(numberOf(argv[1]));
        for (const double side : {a, b})
            if (!(side >= -2147483648.0 && side <= 2147483647.0))
                throw ValueError(6, errortexts::overflow().toStdString());
        // Tested after rounding, so a divisor of 0.4 counts as zero as well.
        if (b == 0) throw ValueError(11, errortexts::divisionByZero().toStdString());
        // 64-bit operands let -2147483648 / -1 come out as 2147483648, which the test below can
        // then refuse.
        const sqlite3_int64 r = result(sqlite3_int64(a), sqlite3_int64(b));
        // A Long's least value over -1 is the one quotient of two Longs that is none.
        if (r > 2147483647) throw ValueError(6, errortexts::overflow().toStdString());
        sqlite3_result_int64(ctx, r);
    });
}

// The quotient truncated.
JET_FN(fnIdiv) {
    UNUSED_ARGC;
    longDivision(ctx, argv, [](sqlite3_int64 a, sqlite3_int64 b) { return a / b; });
}

// The remainder, with the dividend's sign.
JET_FN(fnMod) {
    UNUSED_ARGC;
    // -7 MOD 3 is -1.
    longDivision(ctx, argv, [](sqlite3_int64 a, sqlite3_int64 b) { return a % b; });
}

// A value written into a column: text becomes a number or an ISO date, read the
// Spanish way, when the column's declared type is a number or a date.
JET_FN(fnStore) {
    UNUSED_ARGC;
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    // The arguments are value, schema, table and column. The type code is cached on the column
    // argument, so schema and table must not vary while the column name stays constant.
    auto* cached = static_cast<int*>(sqlite3_get_auxdata(ctx, 3));
    int code = -1;
    if (cached) {
        code = *cached;
    } else {
        const char* schema = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        const char* declared = nullptr;
        // An empty schema is passed as a null pointer, which makes SQLite search all the databases
        // attached to the connection.
        if (sqlite3_table_column_metadata(
                sqlite3_context_db_handle(ctx), schema && *schema ? schema : nullptr,
                reinterpret_cast<const char*>(sqlite3_value_text(argv[2])),
                reinterpret_cast<const char*>(sqlite3_value_text(argv[3])), &declared, nullptr,
                nullptr, nullptr, nullptr) == SQLITE_OK &&
            declared)
            code = typeCodeForDeclaration(QString::fromUtf8(declared));
        // The code is stored even when the lookup failed and it is still -1, so the lookup is not
        // repeated for each row. The local copy is used from here on, since SQLite may discard the
        // stored one at once.
        sqlite3_set_auxdata(ctx, 3, new int(code), [](void* p) { delete static_cast<int*>(p); });
    }
    const bool number = isNumberType(code) || code == types::Boolean;
    if (!number && code != types::Date) return sqlite3_result_value(ctx, argv[0]);
    const QString text = textOf(argv[0]).trimmed();
    // Blank text going into a number or date column is stored as NULL; in other columns it has
    // already been passed through unchanged.
    if (text.isEmpty()) return sqlite3_result_null(ctx);
    if (number) {
        double d = 0;
        if (regional::parseNumber(text, &d)) return resultNumber(ctx, d);
    } else {
        QDateTime date;
        if (regional::parseDate(text, &date)) return resultText(ctx, regional::isoDate(date));
    }
    // Text that cannot be read as the column's type is stored as it came, without an error.
    sqlite3_result_value(ctx, argv[0]);
}

// One row for each name and argument count; args -1 accepts any number. A deterministic function
// must give the same result for the same arguments, since SQLite may then reuse it and allow it in
// indexes.
struct Registration {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

// jet_date and jet_now depend on the clock and jet_store on the schema, so they are not marked
// deterministic. The two like rows replace the function behind SQLite's own LIKE operator on the
// connection.
const Registration kFunctions[] = {
    {"jet_left", 2, fnLeft, true},
    {"jet_right", 2, fnRight, true},
    {"jet_mid", 2, fnMid, true},
    {"jet_mid", 3, fnMid, true},
    {"jet_ucase", 1, fnUcase, true},
    {"jet_lcase", 1, fnLcase, true},
    {"jet_iif", 3, fnIif, true},
    {"jet_isnull", 1, fnIsNull, true},
    {"jet_nz", 1, fnNz, true},
    {"jet_nz", 2, fnNz, true},
    {"jet_format", 1, fnFormat, true},
    {"jet_format", 2, fnFormat, true},
    {"jet_round", 1, fnRound, true},
    {"jet_round", 2, fnRound, true},
    {"jet_val", 1, fnVal, true},
    {"jet_cint", 1, fnCInt, true},
    {"jet_clng", 1, fnCLng, true},
    {"jet_cdbl", 1, fnCDbl, true},
    {"jet_cstr", 1, fnCStr, true},
    {"jet_len", 1, fnLen, true},
    {"jet_trim", 1, fnTrim, true},
    {"jet_ltrim", 1, fnLTrim, true},
    {"jet_rtrim", 1, fnRTrim, true},
    {"jet_year", 1, fnDatePart<0>, true},
    {"jet_month", 1, fnDatePart<1>, true},
    {"jet_day", 1, fnDatePart<2>, true},
    {"jet_date", 0, fnDate, false},
    {"jet_now", 0, fnNow, false},
    {"jet_concat", -1, fnConcat, true},
    {"jet_plus", 2, fnPlus, true},
    {"jet_toolong", -1, fnTooLong, true},
    {"jet_div", 2, fnDiv, true},
    {"jet_idiv", 2, fnIdiv, true},
    {"jet_mod", 2, fnMod, true},
    {"jet_store", 4, fnStore, false},
    {"jet_fit", 2, fnFit, true},
    {"jet_fits", -1, fnFits, true},
    {"like", 2, fnLike, true},
    {"like", 3, fnLike, true},
};

}  // namespace

QString formatNumber(double value, const QString& pattern) {
    // Only the part before the first semicolon is used; negative numbers get a minus sign at the
    // end of this function instead of a section of their own.
    const QString section = pattern.section(';', 0, 0);
    int firstDigit = -1, lastDigit = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // Everything from the first to the last of these characters is the number's body; what
        // stands before and after is copied as literal text.
        if (c == '0' || c == '#' || c == '.' || c == ',') {
            if (firstDigit < 0) firstDigit = i;
            lastDigit = i;
        }
    }
    // A pattern without a placeholder is returned as it is, and the value does not appear.
    if (firstDigit < 0) return section;
    const QString prefix = section.left(firstDigit);
    const QString suffix = section.mid(lastDigit + 1);
    const QString body = section.mid(firstDigit, lastDigit - firstDigit + 1);
    const int point = body.indexOf('.');
    const QString intPattern = point < 0 ? body : body.left(point);
    const QString fracPattern = point < 0 ? QString() : body.mid(point + 1);
    const bool grouping = intPattern.contains(',');
    const int minInt = int(intPattern.count('0'));
    const int decimals = int(fracPattern.count('0') + fracPattern.count('#'));
    const int minDecimals = int(fracPattern.count('0'));
    // Done before rounding, so the decimals count on the percentage: 0.256 under '0.00%' becomes
    // 25,60%.
    if (prefix.contains('%') || suffix.contains('%')) value *= 100;

    // Rounds to all the decimals the pattern allows, then drops trailing zeros down to the number
    // of 0 placeholders: 1.5 under '0.0#' goes from 50 to 5 and gives 1,5.
    Decimal d = roundDecimal(value, decimals, false);
    while (int(d.fraction.size()) > minDecimals && d.fraction.back() == '0') d.fraction.pop_back();
    std::string integer = d.integer;
    // The integer part is empty for zero, so 0.5 gives 0,50 under '0.00' but ,50 under '#.00'.
    if (int(integer.size()) < minInt) integer.insert(0, size_t(minInt - int(integer.size())), '0');
    QString digits;
    const int n = int(integer.size());
    for (int i = 0; i < n; ++i) {
        // A point goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5. Filling zeros count too, so 12 under '0,000' gives
        // 0.012.
        if (grouping && i > 0 && (n - i) % 3 == 0) digits += '.';
        digits += QChar(integer[size_t(i)]);
    }
    QString out = prefix + digits;
    // The comma follows from the pattern, not from the digits left: 2 under '#.##' gives '2,'.
    if (point >= 0) out += ',' + QString::fromStdString(d.fraction);
    out += suffix;
    return d.negative ? '-' + out : out;
}

// Walks the pattern in runs of the same letter, case ignored. When the text is no date it sets ok
// to false and returns an empty string.
QString formatDate(const QString& text, const QString& pattern, bool* ok) {
    QDateTime dt;
    *ok = regional::parseDate(text, &dt);
    if (!*ok) return QString();
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    // Tells minutes from months, both written m. In 'dd/mm/yyyy hh:mm' the first mm follows a
    // slash and is the month; the second follows the hour across a colon and is the minute.
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c) ++run;
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (c == 'd') {
            out += run >= 2 ? two(date.day()) : QString::number(date.day());
        } else if (c == 'm' && afterHour) {
            out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
        } else if (c == 'm') {
            out += run >= 2 ? two(date.month()) : QString::number(date.month());
        } else if (c == 'y') {
            // Three or more letters give the full year, fewer its last two digits: 2024 is 24
            // under 'yy'.
            out += run >= 3 ? QString::number(date.year()) : two(date.year() % 100);
        } else if (c == 'h') {
            out += run >= 2 ? two(time.hour()) : QString::number(time.hour());
        } else if (c == 'n') {
            out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
        } else if (c == 's') {
            out += run >= 2 ? two(time.second()) : QString::number(time.second());
        } else {
            out += pattern.mid(i, run);
        }
        if (c == 'h')
            afterHour = true;
        else if (c != ':' && c != ' ')
            afterHour = false;
        i += run;
    }
    return out;
}

// Returns -1, 0 or 1 over UTF-8 given by byte lengths, with no terminator needed. Letters decide
// first, so 'nz' sorts before 'ña' and 'josé' before 'joseph'. Texts that differ only in case
// compare equal, also for a unique index with this collation.
int compareText(const char* a, int aLength, const char* b, int bLength) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + aLength;
    const unsigned char* eb = pb + bLength;
    int accentOrder = 0;
    while (pa < ea && pb < eb) {
        // Plain ASCII letters compare without the table.
        if (*pa < 0x80 && *pb < 0x80) {
            // This shortcut must order characters exactly as weigh does; otherwise pairs of ASCII
            // and accented letters would contradict it and indexes could not be searched reliably.
            unsigned ca = *pa++, cb = *pb++;
            if (ca >= 'A' && ca <= 'Z') ca += 32;
            if (cb >= 'A' && cb <= 'Z') cb += 32;
            if (ca != cb) return ca < cb ? -1 : 1;
            continue;
        }
        unsigned wa, wb, xa, xb;
        weigh(decode(pa, ea), &wa, &xa);
        weigh(decode(pb, eb), &wb, &xb);
        if (wa != wb) return wa < wb ? -1 : 1;
        // Only the first accent difference is kept, and it counts only when both texts end with
        // the same letters: 'jose' comes before 'josé'.
        if (accentOrder == 0 && xa != xb) accentOrder = xa < xb ? -1 : 1;
    }
    // With all shared letters equal the shorter text comes first, whatever its accents.
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return accentOrder;
}

// Functions and collations belong to one connection, so this must run on each connection before
// statements that use them.
void registerFunctions(sqlite3* db) {
    for (const Registration& r : kFunctions) {
        // SQLITE_UTF8 makes the text arrive in the encoding that the byte-wise paths expect.
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, r.name, r.args, flags, nullptr, r.fn, nullptr, nullptr,
                                   nullptr);
    }
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
}

}  // namespace kestro::data::jet
