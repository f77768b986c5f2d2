/*
 * Turns report formulas and record selections, both written as text, into a name with its value
 * and into an SQL condition with bound parameters. A selection is first cut into tokens, then
 * parsed by recursive descent, each level returning its piece of SQL and appending its values to
 * one shared parameter list. The pieces are built left to right, so the order of the values
 * matches the order of the question marks. Input outside the grammar raises a ReportError.
 */
#include "platform/report/Formula.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>

#include "platform/report/ReportError.h"

namespace kestro::report {
namespace {

// Names that pass go into the SQL as they are, since a table or column name cannot be a bound
// parameter; loosening this pattern changes what can reach the statement.
bool isIdentifier(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(text).hasMatch();
}

[[noreturn]] void invalid(const QString& what, const QString& text) {
    throw ReportError(errors::Formula, what + ": " + text);
}

// Reads a quoted text starting at pos (the opening quote); moves pos past it.
bool readQuoted(const QString& text, qsizetype& pos, QString* out) {
    const QChar quote = text[pos];
    QString value;
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        if (text[i] == quote) {
            // A doubled quote stands for one: 'O''Brien' reads as O'Brien. The other kind of quote
            // is ordinary text, so "it's" needs no doubling.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                value += quote;
                ++i;
                continue;
            }
            // pos and out are set only on success; an unclosed text leaves both untouched.
            pos = i + 1;
            *out = value;
            return true;
        }
        value += text[i];
    }
    return false;
}

struct Token {
    enum Kind {
        Field,
        Text,
        Number,
        Boolean,
        Op,
        LParen,
        RParen,
        LBracket,
        RBracket,
        Comma,
        In,
        And,
        Or,
        Not,
        End
    } kind;
    QString text;  // field "TABLE.COLUMN", text value, number, operator
};

// The constructor tokenizes, so it can already throw. parse() consumes the tokens through pos_, so
// use an object for one parse.
class SelectionParser {
  public:
    SelectionParser(const QString& text, const QStringList& tables)
        : source_(text), tables_(tables) {
        tokenize();
    }

    Condition parse() {
        Condition c;
        // Only the End token means a blank selection: the condition is then true for every row,
        // and the caller still gets usable SQL.
        if (tokens_.size() == 1) {
            c.sql = QStringLiteral("1=1");
            return c;
        }
        c.sql = orExpr(c.parameters);
        // A complete expression may be followed by leftovers, as in "{T.A} = 1 )"; they are
        // refused rather than dropped.
        if (peek().kind != Token::End) invalid(QStringLiteral("Selection not valid"), source_);
        return c;
    }

  private:
    void tokenize() {
        const QString& s = source_;
        qsizetype i = 0;
        while (i < s.size()) {
            const QChar ch = s[i];
            if (ch.isSpace()) {
                ++i;
            } else if (ch == '{') {
                // The name runs to the next closing brace with no escape for one inside it. Its
                // form is checked later, in column().
                const qsizetype end = s.indexOf('}', i);
                if (end < 0) invalid(QStringLiteral("Selection not valid"), s);
                tokens_.push_back({Token::Field, s.mid(i + 1, end - i - 1).trimmed()});
                i = end + 1;
            } else if (ch == '\'' || ch == '"') {
                QString value;
                if (!readQuoted(s, i, &value)) invalid(QStringLiteral("Selection not valid"), s);
                tokens_.push_back({Token::Text, value});
            } else if (ch.isDigit() || (ch == '-' && i + 1 < s.size() && s[i + 1].isDigit())) {
                // A minus belongs to the number only when a digit follows. The scan takes any run
                // of digits and points, so "1.2.3" becomes one token here and is refused in
                // literal().
                qsizetype j = i + 1;
                while (j < s.size() && (s[j].isDigit() || s[j] == '.')) ++j;
                tokens_.push_back({Token::Number, s.mid(i, j - i)});
                i = j;
            } else if (ch == '(' || ch == ')') {
                tokens_.push_back({ch == '(' ? Token::LParen : Token::RParen, QString(ch)});
                ++i;
            } else if (ch == '[' || ch == ']' || ch == ',') {
                tokens_.push_back({ch == '['   ? Token::LBracket
                                   : ch == ']' ? Token::RBracket
                                               : Token::Comma,
                                   QString(ch)});
                ++i;
            } else if (ch == '=' || ch == '<' || ch == '>') {
                QString op(ch);
                // Pairs are <=, >= and <>. An equals sign never starts a pair, so "==" gives two
                // operators, which primary() refuses.
                if (i + 1 < s.size() && (s[i + 1] == '=' || (ch == '<' && s[i + 1] == '>')) &&
                    ch != '=') {
                    op += s[i + 1];
                }
                tokens_.push_back({Token::Op, op});
                i += op.size();
            } else if (ch.isLetter()) {
                qsizetype j = i;
                while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == '_')) ++j;
                // Keywords match in any case. Any other bare word is an error, so function names
                // and SQL keywords from the selection do not get through.
                const QString word = s.mid(i, j - i).toUpper();
                if (word == "AND")
                    tokens_.push_back({Token::And, word});
                else if (word == "OR")
                    tokens_.push_back({Token::Or, word});
                else if (word == "NOT")
                    tokens_.push_back({Token::Not, word});
                else if (word == "IN")
                    tokens_.push_back({Token::In, word});
                else if (word == "TRUE" || word == "FALSE")
                    tokens_.push_back({Token::Boolean, word});
                else
                    invalid(QStringLiteral("Selection not valid"), s);
                i = j;
            } else {
                invalid(QStringLiteral("Selection not valid"), s);
            }
        }
        // The closing End token lets peek() read without a bounds check.
        tokens_.push_back({Token::End, {}});
    }

    const Token& peek() const { return tokens_[pos_]; }
    Token take() {
        Token t = tokens_[pos_];
        // End is never consumed: taking past the end returns End again, and a selection cut short
        // fails on the token kind.
        if (t.kind != Token::End) ++pos_;
        return t;
    }

    // OR binds loosest, then AND, then NOT. SQL ranks them the same way, so "a OR b AND c" can be
    // written out without added parentheses and keep its grouping.
    QString orExpr(std::vector<Value>& params) {
        QString sql = andExpr(params);
        while (peek().kind == Token::Or) {
            take();
            sql += " OR " + andExpr(params);
        }
        return sql;
    }
    QString andExpr(std::vector<Value>& params) {
        QString sql = notExpr(params);
        while (peek().kind == Token::And) {
            take();
            sql += " AND " + notExpr(params);
        }
        return sql;
    }
    QString notExpr(std::vector<Value>& params) {
        if (peek().kind == Token::Not) {
            take();
            // NOT applies to the whole comparison after it, because SQL's NOT binds looser than =
            // and IN: "not {T.A} = 1" becomes "NOT T.A = ?".
            return "NOT " + notExpr(params);
        }
        return primary(params);
    }
    const Token& peekAt(size_t ahead) const {
        // Clamped to the End token, so looking ahead near the end of a short selection stays in
        // range.
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    void expect(Token::Kind kind) {
        if (take().kind != kind) invalid(QStringLiteral("Selection not valid"), source_);
    }

    // {T.C} in [v, ...]: one bound list, however long, where one comparison
    // per value joined by OR would grow past what SQLite will parse.
    QString inList(std::vector<Value>& params) {
        const QString field = column(take().text);
        expect(Token::In);
        expect(Token::LBracket);
        QStringList marks;
        while (true) {
            // literal() refuses a closing bracket, so an empty list or a trailing comma is an
            // error. "{T.C} in [1, 2]" gives "T.C IN (?, ?)" with two parameters.
            params.push_back(literal(take()));
            marks << QStringLiteral("?");
            if (peek().kind != Token::Comma) break;
            take();
        }
        expect(Token::RBracket);
        return field + " IN (" + marks.join(QStringLiteral(", ")) + ")";
    }

    // ({T.A}, {T.B}) in [(a, b), ...]: the fields joined as one upper-cased
    // text "A|B" against the values joined alike, compared as a bound list.
    QString tupleInList(std::vector<Value>& params) {
        expect(Token::LParen);
        QStringList fields;
        while (true) {
            if (peek().kind != Token::Field)
                invalid(QStringLiteral("Selection not valid"), source_);
            fields << column(take().text);
            if (peek().kind != Token::Comma) break;
            take();
        }
        expect(Token::RParen);
        expect(Token::In);
        expect(Token::LBracket);
        QStringList marks;
        while (true) {
            expect(Token::LParen);
            QStringList parts;
            while (true) {
                const Token t = take();
                // Booleans are refused here, though a single-field list accepts them.
                if (t.kind != Token::Text && t.kind != Token::Number)
                    invalid(QStringLiteral("Selection not valid"), source_);
                parts << literal(t).toText();
                if (peek().kind != Token::Comma) break;
                take();
            }
            expect(Token::RParen);
            // Each tuple needs as many values as there are fields, or the joined texts could not
            // line up.
            if (parts.size() != fields.size())
                invalid(QStringLiteral("Selection not valid"), source_);
            // ('ab', 5) is bound as the single text "AB|5", so a tuple costs one parameter however
            // many fields it has. The separator and upper-casing must stay the same as in the SQL
            // below.
            params.push_back(Value(parts.join(QLatin1Char('|')).toUpper()));
            marks << QStringLiteral("?");
            if (peek().kind != Token::Comma) break;
            take();
        }
        expect(Token::RBracket);
        return "ucase(" + fields.join(QStringLiteral(" & '|' & ")) + ") IN (" +
               marks.join(QStringLiteral(", ")) + ")";
    }

    QString primary(std::vector<Value>& params) {
        // An opening parenthesis may start a tuple or a grouped expression. A field and then a
        // comma can only be a tuple, so this test must come before the general parenthesis case.
        if (peek().kind == Token::LParen && peekAt(1).kind == Token::Field &&
            peekAt(2).kind == Token::Comma)
            return tupleInList(params);
        if (peek().kind == Token::Field && peekAt(1).kind == Token::In) return inList(params);
        if (peek().kind == Token::LParen) {
            take();
            QString inner = orExpr(params);
            if (take().kind != Token::RParen)
                invalid(QStringLiteral("Selection not valid"), source_);
            // The parentheses are kept in the SQL: without them "(a OR b) AND c" would regroup as
            // a OR (b AND c).
            return "(" + inner + ")";
        }
        // A comparison needs a field on one side and a value on the other: two
        // values compared (what a broken quote leaves behind) is refused.
        Token left = take();
        Token op = take();
        // All three tokens are taken before any check; in "{T.A} =" the right one is End, which
        // literal() refuses.
        Token right = take();
        if (op.kind != Token::Op) invalid(QStringLiteral("Selection not valid"), source_);
        QString oper = op.text;
        if (left.kind != Token::Field && right.kind == Token::Field) {
            std::swap(left, right);
            static const QHash<QString, QString> mirror{
                {"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}};
            // Swapping the sides turns the comparison round: "5 < {T.A}" becomes "T.A > ?" with 5
            // bound. = and <> are not in the table and stay as they are.
            oper = mirror.value(oper, oper);
        }
        if (left.kind != Token::Field) invalid(QStringLiteral("Selection not valid"), source_);
        // Two fields compared with each other end here, since literal() does not accept a field.
        params.push_back(literal(right));
        return column(left.text) + " " + oper + " ?";
    }

    QString column(const QString& field) const {
        const QStringList parts = field.split('.');
        // Exactly one point is required, so neither a bare column nor a schema-qualified name is
        // accepted.
        if (parts.size() != 2 || !isIdentifier(parts[0]) || !isIdentifier(parts[1]))
            invalid(QStringLiteral("Selection field not valid"), field);
        // The table matches in any case, but the SQL keeps the spelling used in the selection.
        if (!tables_.contains(parts[0], Qt::CaseInsensitive))
            invalid(QStringLiteral("Selection names a table the report does not read"), field);
        return parts[0] + "." + parts[1];
    }

    Value literal(const Token& t) const {
        switch (t.kind) {
            case Token::Text:
                return Value(t.text);
            case Token::Boolean:
                return Value(t.text == "TRUE");
            case Token::Number: {
                bool ok = false;
                const qlonglong whole = t.text.toLongLong(&ok);
                // A whole number in the 32-bit range becomes a long. 3000000000 lies beyond it and
                // 1.5 is not whole, so both become doubles; "1.2.3" fails both conversions and is
                // refused below.
                if (ok && whole >= INT32_MIN && whole <= INT32_MAX) return Value::longValue(whole);
                const double d = t.text.toDouble(&ok);
                if (ok) return Value(d);
                break;
            }
            default:
                break;
        }
        invalid(QStringLiteral("Selection not valid"), source_);
    }

    QString source_;
    QStringList tables_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

}  // namespace

// Accepts a name, an equals sign and one quoted text, with spaces allowed around each: "Title =
// 'Sales'" gives Title and Sales.
NamedValue parseFormula(const QString& text) {
    // The first equals sign divides the two, so the quoted value may contain more of them.
    const qsizetype eq = text.indexOf('=');
    if (eq <= 0) invalid(QStringLiteral("Formula not valid"), text);
    NamedValue nv;
    nv.name = text.left(eq).trimmed();
    if (!isIdentifier(nv.name)) invalid(QStringLiteral("Formula not valid"), text);
    qsizetype pos = eq + 1;
    while (pos < text.size() && text[pos].isSpace()) ++pos;
    if (pos >= text.size() || (text[pos] != '\'' && text[pos] != '"') ||
        !readQuoted(text, pos, &nv.value))
        invalid(QStringLiteral("Formula not valid"), text);
    // pos now stands after the closing quote; anything but spaces from there on makes the formula
    // invalid.
    if (!text.mid(pos).trimmed().isEmpty()) invalid(QStringLiteral("Formula not valid"), text);
    return nv;
}

// allowedTables limits the tables a field may name; a field of any other table raises an error.
Condition compileSelection(const QString& text, const QStringList& allowedTables) {
    return SelectionParser(text, allowedTables).parse();
}

}  // namespace kestro::report
