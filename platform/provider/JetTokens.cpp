/*
 * Turns Jet SQL text into a flat list of tokens in one pass from left to right. The main loop
 * looks at the current character, picks the matching rule, pushes at most one token and moves the
 * index past what it read. Date literals go through a helper that rewrites them in ISO form, so
 * they leave as string tokens. The order of the rules matters: numbers are tried before names, and
 * two-character operators before single ones. The first thing that can't be read stops the pass
 * with an error text.
 */
#include "platform/provider/JetTokens.h"

#include <QDate>
#include <QTime>

#include "platform/provider/ErrorTexts.h"

namespace kestro::data::jet {

Token makeToken(Token::Kind kind, const QString& text) {
    Token t;
    t.kind = kind;
    t.text = text;
    // Only Word tokens get the uppercase form. A bracketed name such as [Select] leaves it unset,
    // so a keyword test on that field won't match it.
    if (kind == Token::Word) t.upper = text.toUpper();
    return t;
}

Token makeWord(const QString& text) { return makeToken(Token::Word, text); }
Token makeOp(const QString& op) { return makeToken(Token::Op, op); }

namespace {

// isLetter covers Unicode, so accented letters and ñ can start a name without brackets.
bool isIdentStart(QChar c) { return c.isLetter() || c == '_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// Jet reads #m/d/yyyy# (the US order) and #yyyy-mm-dd#, each with an optional time.
bool parseJetDate(const QString& raw, QString* iso) {
    const QString text = raw.trimmed();
    const int space = text.indexOf(' ');
    const QString datePart = space < 0 ? text : text.left(space);
    const QString timePart = space < 0 ? QString() : text.mid(space + 1).trimmed();
    QDate date;
    const QStringList dash = datePart.split('-');
    const QStringList slash = datePart.split('/');
    bool ok1 = false, ok2 = false, ok3 = false;
    // The dashed form needs a four-character year first. 1-2-2020 fails here, has no slashes
    // either, and is rejected.
    if (dash.size() == 3 && dash[0].size() == 4) {
        date = QDate(dash[0].toInt(&ok1), dash[1].toInt(&ok2), dash[2].toInt(&ok3));
    } else if (slash.size() == 3) {
        int year = slash[2].toInt(&ok3);
        // Short years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
        if (slash[2].size() <= 2) year += year < 30 ? 2000 : 1900;
        // Month comes before day, so 3/4/2021 gives 2021-03-04.
        date = QDate(year, slash[0].toInt(&ok1), slash[1].toInt(&ok2));
    } else {
        return false;
    }
    if (!ok1 || !ok2 || !ok3 || !date.isValid()) return false;
    *iso = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (timePart.isEmpty()) return true;
    QString t = timePart.toUpper();
    bool pm = false, am = false;
    if (t.endsWith(QLatin1String("PM"))) pm = true;
    if (t.endsWith(QLatin1String("AM"))) am = true;
    if (pm || am) t = t.left(t.size() - 2).trimmed();
    const QStringList hms = t.split(':');
    // Minutes are required and seconds optional, so "3 PM" is refused while "3:00 PM" passes.
    if (hms.size() < 2 || hms.size() > 3) return false;
    bool okh = false, okm = false, oks = true;
    int h = hms[0].toInt(&okh), m = hms[1].toInt(&okm),
        s = hms.size() == 3 ? hms[2].toInt(&oks) : 0;
    if (!okh || !okm || !oks) return false;
    // 12 PM stays 12 and 12 AM becomes 0; 3 PM becomes 15.
    if (pm && h < 12) h += 12;
    if (am && h == 12) h = 0;
    const QTime time(h, m, s);
    if (!time.isValid()) return false;
    // Midnight is left out, so a date with 00:00 gives the same text as the date alone.
    if (time != QTime(0, 0)) *iso += ' ' + time.toString(QStringLiteral("HH:mm:ss"));
    return true;
}

}  // namespace

// Clears the list first. On false, error is set and the list still holds the tokens read before
// the failure. Blank input succeeds with an empty list.
bool tokenize(const QString& sql, Tokens* out, QString* error) {
    out->clear();
    const int n = sql.size();
    int i = 0;
    auto push = [out](Token::Kind kind, const QString& text) {
        out->push_back(makeToken(kind, text));
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            // Jet takes both quotes for text; a doubled quote stands for one.
            QString text;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (sql[j] == c) {
                    // The doubled quote must be tested before closing: 'it''s' yields it's. The
                    // other kind of quote is plain text inside.
                    if (j + 1 < n && sql[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += sql[j++];
            }
            if (!closed) {
                *error = errortexts::syntaxErrorInString();
                return false;
            }
            push(Token::String, text);
            i = j + 1;
            continue;
        }
        if (c == '[') {
            const int end = sql.indexOf(']', i + 1);
            // Empty brackets are an error, just like a missing closing one.
            if (end < 0 || end == i + 1) {
                *error = errortexts::invalidBrackets();
                return false;
            }
            push(Token::Name, sql.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '#') {
            const int end = sql.indexOf('#', i + 1);
            QString iso;
            if (end < 0 || !parseJetDate(sql.mid(i + 1, end - i - 1), &iso)) {
                *error = errortexts::syntaxErrorInDate();
                return false;
            }
            push(Token::String, iso);
            i = end + 1;
            continue;
        }
        // After an identifier, a dot is a separator even if a digit follows: t.0901PARE gives t,
        // the dot and the name 0901PARE. Elsewhere .5 is a number.
        if (c.isDigit() || (c == '.' && i + 1 < n && sql[i + 1].isDigit() &&
                            (out->empty() || !out->back().isIdentifier()))) {
            int j = i;
            while (j < n && sql[j].isDigit()) ++j;
            if (j < n && sql[j] == '.') {
                ++j;
                while (j < n && sql[j].isDigit()) ++j;
            }
            if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
                int k = j + 1;
                if (k < n && (sql[k] == '+' || sql[k] == '-')) ++k;
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit()) ++k;
                    // The exponent counts only if the digits end there. 1e5 is a number, but in
                    // 12E4AB j stays at the E, and the next test takes the whole run as a name.
                    if (k >= n || !isIdentChar(sql[k])) j = k;
                }
            }
            if (j < n && isIdentChar(sql[j])) {
                // A name that begins with digits, such as 0901PARE.
                while (j < n && isIdentChar(sql[j])) ++j;
                push(Token::Name, sql.mid(i, j - i));
            } else {
                push(Token::Number, sql.mid(i, j - i));
            }
            i = j;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j])) ++j;
            out->push_back(makeWord(sql.mid(i, j - i)));
            i = j;
            continue;
        }
        switch (c.unicode()) {
            case '(':
                push(Token::LParen, QStringLiteral("("));
                ++i;
                continue;
            case ')':
                push(Token::RParen, QStringLiteral(")"));
                ++i;
                continue;
            case ',':
                push(Token::Comma, QStringLiteral(","));
                ++i;
                continue;
            case ';':
                push(Token::Semi, QStringLiteral(";"));
                ++i;
                continue;
            case '?':
                push(Token::Param, QStringLiteral("?"));
                ++i;
                continue;
            default:
                break;
        }
        if (i + 1 < n) {
            const QString two = sql.mid(i, 2);
            // Testing pairs first keeps <= from splitting into < and =. != is stored as <>, so
            // later code has one spelling to handle.
            if (two == QLatin1String("<>") || two == QLatin1String("<=") ||
                two == QLatin1String(">=") || two == QLatin1String("!=")) {
                push(Token::Op, two == QLatin1String("!=") ? QStringLiteral("<>") : two);
                i += 2;
                continue;
            }
        }
        // Signs are separate operators, so -5 gives two tokens. A character outside this set, such
        // as @, ends the pass with an error.
        if (QStringLiteral("=<>+-*/\\&!.^").contains(c)) {
            push(Token::Op, QString(c));
            ++i;
            continue;
        }
        *error = errortexts::unexpectedCharacter(c);
        return false;
    }
    return true;
}

}  // namespace kestro::data::jet
