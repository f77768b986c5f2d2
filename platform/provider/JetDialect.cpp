/*
 * Turns a statement in Jet's SQL into SQLite's, together with the facts the provider needs to run
 * it: files to attach, the table written, and the source of an INSERT ... SELECT. translate
 * answers from a per-thread cache and otherwise has a Translator cut the text into tokens, rewrite
 * that one list in a fixed series of passes and print it back as SQL. The passes share the list
 * and depend on their order, since each reads what the earlier ones left. A statement that cannot
 * be translated is thrown as a Failure from any depth and comes back as the error text of an
 * otherwise empty Translation.
 */
#include "platform/provider/JetDialect.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include "platform/provider/ErrorTexts.h"
#include "platform/provider/JetTokens.h"
#include "platform/provider/QuotedNames.h"

namespace kestro::data::jet {

namespace {

// Thrown by fail and caught in translateUncached, so the nested parsers need no error return of
// their own and no Failure leaves this unit.
struct Failure {
    QString message;
};

// Being noreturn, it lets match and parsePrimary end on it without a value to return.
[[noreturn]] void fail(const QString& message) { throw Failure{message}; }

// Functions that get a "jet_" name when a parenthesis follows. A call outside this list, such as
// ABS(x), keeps its name and is left to SQLite. isBoundary also asks here, to tell a call from a
// keyword of the same spelling.
const QSet<QString>& functionNames() {
    static const QSet<QString> names = {
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"), QStringLiteral("MID"),
        QStringLiteral("UCASE"),  QStringLiteral("LCASE"), QStringLiteral("IIF"),
        QStringLiteral("ISNULL"), QStringLiteral("NZ"),    QStringLiteral("FORMAT"),
        QStringLiteral("ROUND"),  QStringLiteral("VAL"),   QStringLiteral("CINT"),
        QStringLiteral("CLNG"),   QStringLiteral("CDBL"),  QStringLiteral("CSTR"),
        QStringLiteral("LEN"),    QStringLiteral("TRIM"),  QStringLiteral("LTRIM"),
        QStringLiteral("RTRIM"),  QStringLiteral("YEAR"),  QStringLiteral("MONTH"),
        QStringLiteral("DAY"),    QStringLiteral("DATE"),  QStringLiteral("NOW")};
    return names;
}

// Words that end an operand run: the expression rewrites never reach across them.
const QSet<QString>& boundaryWords() {
    // isFunctionCall uses the same set: a parenthesis after one of these words, as in "IN (" or
    // "AND (", opens a list or a group and not the arguments of a call.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),       QStringLiteral("WHERE"),
        QStringLiteral("SET"),    QStringLiteral("ON"),         QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),        QStringLiteral("XOR"),
        QStringLiteral("AS"),     QStringLiteral("INNER"),      QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),  QStringLiteral("OUTER"),      QStringLiteral("FULL"),
        QStringLiteral("CROSS"),  QStringLiteral("JOIN"),       QStringLiteral("GROUP"),
        QStringLiteral("ORDER"),  QStringLiteral("BY"),         QStringLiteral("HAVING"),
        QStringLiteral("UNION"),  QStringLiteral("ALL"),        QStringLiteral("DISTINCT"),
        QStringLiteral("TOP"),    QStringLiteral("VALUES"),     QStringLiteral("INTO"),
        QStringLiteral("INSERT"), QStringLiteral("UPDATE"),     QStringLiteral("DELETE"),
        QStringLiteral("IS"),     QStringLiteral("LIKE"),       QStringLiteral("BETWEEN"),
        QStringLiteral("IN"),     QStringLiteral("ASC"),        QStringLiteral("DESC"),
        QStringLiteral("CASE"),   QStringLiteral("WHEN"),       QStringLiteral("THEN"),
        QStringLiteral("ELSE"),   QStringLiteral("END"),        QStringLiteral("EXISTS"),
        QStringLiteral("ESCAPE"), QStringLiteral("DISTINCTROW")};
    return words;
}

// Asked after rewriteWords has renamed the calls LEFT( and RIGHT( to jet_left and jet_right, so a
// text function inside an ON condition does not end that condition.
bool isJoinWord(const Token& t) {
    return t.isWord("INNER") || t.isWord("LEFT") || t.isWord("RIGHT") || t.isWord("JOIN");
}

// Builds a parenthesis or a comma with its text filled in, since the printer writes a token's text
// and not its kind. A kind other than the two parentheses gets the comma's text, so ask for no
// others.
Token punct(Token::Kind kind) {
    Token t;
    t.kind = kind;
    t.text = kind == Token::LParen   ? QStringLiteral("(")
             : kind == Token::RParen ? QStringLiteral(")")
                                     : QStringLiteral(",");
    return t;
}

// "?1".."?N" as plain "?" when the rewrites left every value in its first
// order: SQLite looks each numbered one up among those before it, so a
// statement of many values would prepare in time that grows with their square.
std::string plainParameters(std::string sql) {
    std::vector<std::pair<size_t, size_t>> marcas;  // position of "?" and of its digits' end
    // The number the next "?" must carry: the digits can be dropped only if the statement reads 1,
    // 2, 3... from left to right, because SQLite numbers plain marks in that same order.
    long esperado = 1;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // A question mark inside a text or a quoted name is no parameter, so quoted stretches are
        // skipped whole.
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char cierre = c == '[' ? ']' : c;
            for (++i; i < sql.size(); ++i)
                if (sql[i] == cierre) {
                    // A doubled quote is one quote of the content, so 'it''s ?' is passed as a
                    // single text. Brackets have no such doubling and end at the first "]".
                    if (cierre != ']' && i + 1 < sql.size() && sql[i + 1] == cierre) {
                        ++i;
                        continue;
                    }
                    break;
                }
            continue;
        }
        if (c != '?') continue;
        size_t j = i + 1;
        long numero = 0;
        // The bound stops reading digits long before the number could overflow.
        while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9' && numero < 1000000)
            numero = numero * 10 + (sql[j++] - '0');
        // A mark without digits, or one out of turn, gives back the text untouched. A joined
        // UPDATE does this: its ON condition moves behind the SET, so "?2" may come before "?1",
        // and plain marks would swap the two values.
        if (j == i + 1 || numero != esperado) return sql;
        ++esperado;
        marcas.emplace_back(i, j);
        i = j - 1;
    }
    if (marcas.empty()) return sql;
    std::string out;
    out.reserve(sql.size());
    size_t desde = 0;
    for (const auto& [marca, fin] : marcas) {
        // Copies up to and including the "?", then resumes after its digits: "a = ?1, b = ?2"
        // becomes "a = ?, b = ?".
        out.append(sql, desde, marca + 1 - desde);
        desde = fin;
    }
    out.append(sql, desde, std::string::npos);
    return out;
}

// Translates one statement: construct it, call run once, discard it. Its token list t_ is never
// empty, holds no semicolon and has balanced parentheses once constructed; match, at and the uses
// of t_[0] rely on that, so a new pass must keep it so.
class Translator {
  public:
    // Semicolons at the end are dropped, while one further in means a second statement and is
    // refused. Throws Failure when the text cannot be cut into tokens or nothing is left of it.
    explicit Translator(const QString& sql) {
        QString error;
        if (!tokenize(sql, &t_, &error)) fail(error);
        while (!t_.empty() && t_.back().kind == Token::Semi) t_.pop_back();
        if (t_.empty()) fail(errortexts::emptyStatement());
        int depth = 0, param = 0;
        for (Token& k : t_) {
            // The running depth catches what equal counts would miss: ") (" has one of each but
            // falls to -1 at its first token. "((a)" ends the loop at depth 1 and is refused after
            // it.
            if (k.kind == Token::LParen) ++depth;
            if (k.kind == Token::RParen && --depth < 0) fail(errortexts::extraClosingParenthesis());
            if (k.kind == Token::Semi) fail(errortexts::charactersAfterEnd());
            // Numbered, so rewrites that move text keep each value bound to its place.
            if (k.kind == Token::Param) k.text = QStringLiteral("?%1").arg(++param);
        }
        if (depth != 0) fail(errortexts::missingClosingParenthesis());
    }

    Translation run() {
        // Words come first because the later passes tell calls, keywords and literals apart by the
        // names left here. External files come before keepWritesLocal, which looks at the paths
        // found and at targets already qualified.
        rewriteWords();
        rewriteExternalFiles();
        keepWritesLocal();
        // Runs before logicRange so that ON conditions moved into the WHERE get Jet's comparisons
        // too, and after keepWritesLocal so that the schema given to jet_store is the one the
        // target really has.
        if (t_[0].isWord("UPDATE")) rewriteUpdate();
        collateTextColumns();
        if (t_[0].isWord("INSERT")) rewriteInsertValues();
        // Definitions (CREATE, ALTER...) keep their NOT NULL and their parentheses.
        if (t_[0].isWord("SELECT") || t_[0].isWord("INSERT") || t_[0].isWord("UPDATE") ||
            t_[0].isWord("DELETE"))
            t_ = logicRange(0, int(t_.size()), Mode::Other);
        Translation out;
        out.unqualifiedSetColumns = unqualifiedSet_;
        out.otherJoinedTables = otherJoined_;
        // Printing does not change t_, so the marks below still see the final tokens, and the
        // SELECT they cut out reads as it does in the whole statement.
        out.sql = plainParameters(emitRange(0, int(t_.size())).toUtf8().toStdString());
        out.attachPaths = paths_;
        markInsertSelect(&out);
        markWriteTarget(&out);
        return out;
    }

  private:
    // Index of the parenthesis that closes the one at `open`, which must itself be an opening one.
    // Nested pairs are counted: in "(a, f(b))" starting at 0 the answer is the last token, not the
    // one after b.
    int match(int open) const {
        int depth = 0;
        for (int i = open; i < int(t_.size()); ++i) {
            if (t_[size_t(i)].kind == Token::LParen) ++depth;
            if (t_[size_t(i)].kind == Token::RParen && --depth == 0) return i;
        }
        fail(errortexts::missingClosingParenthesis());
    }

    // A token by index that may lie outside the list: beyond either end it gives a semicolon, a
    // kind no token in t_ has, so tests of the neighbours need no range check. The reference is
    // into t_ and dies with an insertion or erasure.
    const Token& at(int i) const {
        static const Token none{Token::Semi, QString(), QString()};
        return i >= 0 && i < int(t_.size()) ? t_[size_t(i)] : none;
    }

    // Index of the first word w at depth 0 in [from, to), or -1.
    int findTop(const char* w, int from, int to) const {
        // Counting depth keeps subqueries out: in "UPDATE T SET a = (SELECT b FROM U WHERE c)
        // WHERE d" the WHERE found is the last one.
        int depth = 0;
        for (int i = from; i < to; ++i) {
            const Token& k = t_[size_t(i)];
            if (k.kind == Token::LParen)
                ++depth;
            else if (k.kind == Token::RParen)
                --depth;
            else if (depth == 0 && k.isWord(w))
                return i;
        }
        return -1;
    }

    // The arguments of the call whose parenthesis opens at `open`.
    int argumentCount(size_t open) const {
        // Counts the commas directly inside the call, plus one: "(a, f(b, c))" gives 2 because the
        // inner comma lies at depth 2. "()" gives 0, and a parenthesis that is not closed gives
        // -1.
        int depth = 0, count = 1;
        for (size_t i = open; i < t_.size(); ++i) {
            const Token& k = t_[i];
            if (k.kind == Token::LParen) {
                ++depth;
            } else if (k.kind == Token::RParen) {
                if (--depth == 0) return i == open + 1 ? 0 : count;
            } else if (depth == 1 && k.kind == Token::Comma) {
                ++count;
            }
        }
        return -1;
    }

    // Replaces single tokens where they stand: "!" becomes a dot, True and False become numbers,
    // and known functions take their SQLite names. As "!" is changed before its right neighbour is
    // read, the column in [T]!Date counts as one after a dot.
    void rewriteWords() {
        for (size_t i = 0; i < t_.size(); ++i) {
            Token& k = t_[i];
            // A word after a dot is a column, whatever it spells: T.True and T.Date stay as they
            // are.
            const bool afterDot = i > 0 && t_[i - 1].isOp(".");
            const bool call = at(int(i) + 1).kind == Token::LParen;
            if (k.isOp("!")) {
                k.text = QStringLiteral(".");  // [T]![C]
            } else if (k.kind == Token::Word && !afterDot && !call &&
                       (k.upper == QLatin1String("TRUE") || k.upper == QLatin1String("FALSE"))) {
                // Jet's True is -1, not SQLite's 1.
                k.kind = Token::Number;
                // upper keeps TRUE although the token is now a number; isTrueLiteral knows the
                // literal by it later.
                k.text =
                    k.upper == QLatin1String("TRUE") ? QStringLiteral("-1") : QStringLiteral("0");
            } else if (k.kind == Token::Word && !afterDot && call &&
                       functionNames().contains(k.upper)) {
                // Nz with its default is SQLite's own coalesce, which a long
                // copy runs without a call into the program for every cell.
                k.text = k.upper == QLatin1String("NZ") && argumentCount(i + 1) == 2
                             ? QStringLiteral("coalesce")
                             : QStringLiteral("jet_") + k.upper.toLower();
                // upper follows the new name, or a renamed LEFT( would still pass for the join
                // keyword and for a boundary word.
                k.upper = k.text.toUpper();
            }
        }
        // SQLite's DELETE takes no column list, so "DELETE * FROM T" and "DELETE T.* FROM T" both
        // become "DELETE FROM T".
        if (t_[0].isWord("DELETE")) {
            if (at(1).isOp("*") && at(2).isWord("FROM")) {
                t_.erase(t_.begin() + 1);
            } else if (at(1).isIdentifier() && at(2).isOp(".") && at(3).isOp("*") &&
                       at(4).isWord("FROM")) {
                t_.erase(t_.begin() + 1, t_.begin() + 4);
            }
        }
    }

    // " IN '<path>'" names another file for the whole clause before it: the file
    // is attached by the provider and each table of the clause qualified.
    void rewriteExternalFiles() {
        // Only an IN followed directly by a text names a file; "x IN ('a', 'b')" has a parenthesis
        // there and is left alone. The positions are gathered before anything is changed.
        std::vector<int> ins;
        for (int i = 0; i + 1 < int(t_.size()); ++i)
            if (t_[size_t(i)].isWord("IN") && t_[size_t(i) + 1].kind == Token::String)
                ins.push_back(i);
        for (int i : ins) {
            const QString path = t_[size_t(i) + 1].text;
            if (path.isEmpty()) fail(errortexts::fileNotFound(QString()));
            // Each path is listed once, in the order met, however many clauses name it.
            if (!paths_.contains(path)) paths_.append(path);
        }
        // Last clause first: tokens added or removed for one do not shift the positions of the
        // clauses that stand before it.
        for (auto it = ins.rbegin(); it != ins.rend(); ++it) {
            const int in = *it;
            int depth = 0, keyword = -1;
            // Walks back to the FROM, INTO or UPDATE that owns this IN. Closed parentheses are
            // stepped over, so a subquery's FROM is not taken for it, and falling below depth 0
            // means leaving the query the IN belongs to, which ends the search.
            for (int i = in - 1; i >= 0 && keyword < 0; --i) {
                const Token& k = t_[size_t(i)];
                if (k.kind == Token::RParen)
                    ++depth;
                else if (k.kind == Token::LParen && --depth < 0)
                    break;
                else if (depth == 0 && (k.isWord("FROM") || k.isWord("INTO") || k.isWord("UPDATE")))
                    keyword = i;
            }
            if (keyword < 0) fail(errortexts::syntaxErrorInFrom());
            const QString schema = schemaFor(t_[size_t(in) + 1].text);
            // An INTO has one target, and what follows it may be a column list, so qualifying
            // stops after the first name there.
            const int inserted =
                qualifyTables(keyword + 1, in, schema, !t_[size_t(keyword)].isWord("INTO"));
            // The IN and its text have moved right by the tokens just added. In "FROM A, B IN 'x'"
            // two tables take two tokens each, so the pair is removed four places further on.
            t_.erase(t_.begin() + in + inserted, t_.begin() + in + inserted + 2);
        }
    }

    // With another file attached, SQLite would take an unqualified target that
    // this database lacks from that file, and write into it. Jet writes only
    // where the statement runs unless its target names IN.
    void keepWritesLocal() {
        if (paths_.isEmpty()) return;
        // Index of the written table's first token, or -1 for statements that write no rows, which
        // are left alone.
        int target = -1;
        if (t_[0].isWord("INSERT") && at(1).isWord("INTO"))
            target = 2;
        else if (t_[0].isWord("DELETE")) {
            for (int i = 1; i < int(t_.size()); ++i)
                if (t_[size_t(i)].isWord("FROM")) {
                    target = i + 1;
                    break;
                }
        } else if (t_[0].isWord("UPDATE")) {
            target = 1;
        }
        // A target that is no plain name, such as the opening parenthesis of a nested join, is
        // left as written.
        if (target < 0 || target >= int(t_.size()) || !t_[size_t(target)].isIdentifier()) return;
        if (at(target + 1).isOp(".")) return;  // qualified already (IN on the target)
        // "main" is SQLite's name for the connection's own database: with another file attached,
        // "INSERT INTO T ..." becomes "INSERT INTO main.T ...".
        t_.insert(t_.begin() + target,
                  {makeToken(Token::Name, QStringLiteral("main")), makeOp(QStringLiteral("."))});
    }

    // Puts "schema." before every table of a FROM list (or the one table of an
    // INTO); returns how many tokens it added.
    int qualifyTables(int from, int to, const QString& schema, bool list) {
        int added = 0;
        // True where a table may stand: at the start, after JOIN and after a comma of the list
        // itself. Names elsewhere are aliases or parts of a condition and must not get a schema.
        bool expect = true;
        // One entry for each parenthesis still open, true if it groups tables. In "A INNER JOIN B
        // ON f(A.x, B.y) = 1" the comma lies inside a false one, so the B after it is not taken
        // for another table.
        std::vector<bool> tableParen;
        for (int i = from; i < to; ++i) {
            const Token& k = t_[size_t(i)];
            if (expect) {
                if (k.kind == Token::LParen) {
                    // A derived table is skipped whole: the tables inside it are not touched by
                    // the IN of the outer clause.
                    if (at(i + 1).isWord("SELECT")) {
                        i = match(i);
                        expect = false;
                    } else {
                        tableParen.push_back(true);
                    }
                    continue;
                }
                expect = false;
                if (k.isIdentifier()) {
                    if (!at(i + 1).isOp(".")) {
                        t_.insert(t_.begin() + i,
                                  {makeToken(Token::Name, schema), makeOp(QStringLiteral("."))});
                        // Steps over the two tokens just inserted, back onto the table's name, and
                        // moves the end of the range by as many. Without this the same name would
                        // be met again or the last tables missed.
                        i += 2;
                        to += 2;
                        added += 2;
                    }
                    if (!list) return added;
                }
                continue;
            }
            if (k.kind == Token::LParen) {
                tableParen.push_back(false);
            } else if (k.kind == Token::RParen) {
                if (!tableParen.empty()) tableParen.pop_back();
            } else if (k.isWord("JOIN")) {
                expect = true;
            } else if (k.kind == Token::Comma && std::all_of(tableParen.begin(), tableParen.end(),
                                                             [](bool b) { return b; })) {
                expect = true;
            }
        }
        return added;
    }

    // One table of an UPDATE's join. The tokens are [begin, end), and schema and alias are empty
    // when not written, so "main.T AS c" spans five tokens.
    struct TableRef {
        int begin = 0, end = 0;  // tokens of the reference, alias included
        QString schema, name, alias;
    };
    // How one JOIN ties its tables: inner is false for LEFT and RIGHT, and [condBegin, condEnd) is
    // the condition after ON, without the ON.
    struct JoinStep {
        bool inner = true;
        int condBegin = 0, condEnd = 0;
    };
    // The join flattened: tables in the order written and one step per JOIN. How the parentheses
    // nested is not kept, which loses nothing while all joins are inner; rewriteUpdate refuses the
    // others.
    struct JoinTree {
        std::vector<TableRef> refs;
        std::vector<JoinStep> joins;
    };

    // Reads a table with optional schema and alias from i, adds it to the tree and returns the
    // index just after it.
    int parseRef(int i, int end, JoinTree* tree) {
        TableRef ref;
        ref.begin = i;
        if (!at(i).isIdentifier()) fail(errortexts::syntaxErrorInJoin());
        ref.name = at(i).text;
        ++i;
        if (at(i).isOp(".") && at(i + 1).isIdentifier() && i + 1 < end) {
            ref.schema = ref.name;
            ref.name = at(i + 1).text;
            i += 2;
        }
        if (at(i).isWord("AS") && at(i + 1).isIdentifier()) {
            ref.alias = at(i + 1).text;
            // An alias may come without AS, so any name here is one unless it is a word that goes
            // on with the join or ends it.
            i += 2;
        } else if (i < end && at(i).isIdentifier() && !isJoinWord(at(i)) && !at(i).isWord("ON") &&
                   !at(i).isWord("SET")) {
            ref.alias = at(i).text;
            ++i;
        }
        ref.end = i;
        tree->refs.push_back(ref);
        return i;
    }

    // A table or a parenthesised join, as Jet nests them: "(A INNER JOIN B ON ...) INNER JOIN C ON
    // ...". The inner join must use up its parentheses exactly; anything left before the closing
    // one is a syntax error.
    int parseItem(int i, int end, JoinTree* tree) {
        if (at(i).kind == Token::LParen) {
            const int close = match(i);
            const int next = parseJoins(i + 1, close, tree);
            if (next != close) fail(errortexts::syntaxErrorInJoin());
            return close + 1;
        }
        return parseRef(i, end, tree);
    }

    // Reads a table or group and then any number of "JOIN item ON condition", calling itself
    // through parseItem for nested groups. It returns where it stopped, and the caller must
    // compare that with the end it expected, since leftover tokens are not reported here.
    int parseJoins(int i, int end, JoinTree* tree) {
        i = parseItem(i, end, tree);
        while (i < end && isJoinWord(at(i))) {
            JoinStep step;
            step.inner = !at(i).isWord("LEFT") && !at(i).isWord("RIGHT");
            // Accepts JOIN alone, INNER JOIN, LEFT JOIN and LEFT OUTER JOIN; whatever precedes it,
            // the JOIN itself must follow.
            if (!at(i).isWord("JOIN")) ++i;
            if (at(i).isWord("OUTER")) ++i;
            if (!at(i).isWord("JOIN")) fail(errortexts::syntaxErrorInJoin());
            ++i;
            i = parseItem(i, end, tree);
            if (!at(i).isWord("ON")) fail(errortexts::joinNotSupported());
            step.condBegin = ++i;
            int depth = 0;
            // The condition has no end mark of its own: it runs to the next join word outside
            // parentheses or to the end of the range.
            while (i < end) {
                const Token& k = at(i);
                if (k.kind == Token::LParen)
                    ++depth;
                else if (k.kind == Token::RParen)
                    --depth;
                else if (depth == 0 && isJoinWord(k))
                    break;
                ++i;
            }
            step.condEnd = i;
            if (step.condEnd == step.condBegin) fail(errortexts::joinNotSupported());
            tree->joins.push_back(step);
        }
        return i;
    }

    void append(Tokens* out, int from, int to) const {
        out->insert(out->end(), t_.begin() + from, t_.begin() + to);
    }

    // A value written into a column goes through jet_store, which reads text the
    // Spanish way when the column holds numbers or dates, as Jet converts it.
    void appendStored(Tokens* out, int from, int to, const QString& schema, const QString& table,
                      const QString& column) const {
        // Plain numbers, a negative number, parameters and NULL are copied without the call; texts
        // and expressions are wrapped, so 'x' for column c of T becomes jet_store('x', schema,
        // 'T', 'c'). The range must not be empty, as its first token is read at once.
        const Token& first = t_[size_t(from)];
        const bool simple = to - from == 1 && (first.kind == Token::Number ||
                                               first.kind == Token::Param || first.isWord("NULL"));
        const bool negative =
            to - from == 2 && first.isOp("-") && at(from + 1).kind == Token::Number;
        if (simple || negative) {
            append(out, from, to);
            return;
        }
        out->push_back(makeWord(QStringLiteral("jet_store")));
        out->push_back(punct(Token::LParen));
        append(out, from, to);
        out->push_back(punct(Token::Comma));
        out->push_back(makeToken(Token::String, schema));
        out->push_back(punct(Token::Comma));
        out->push_back(makeToken(Token::String, table));
        out->push_back(punct(Token::Comma));
        out->push_back(makeToken(Token::String, column));
        out->push_back(punct(Token::RParen));
    }

    // Rebuilds the statement in SQLite's order: "UPDATE A INNER JOIN B ON c SET A.x = B.y WHERE d"
    // becomes "UPDATE A SET x = jet_store(B.y, ...) FROM B WHERE (c) AND (d)". A statement without
    // a join takes the same path and gets no FROM.
    void rewriteUpdate() {
        const int size = int(t_.size());
        const int set = findTop("SET", 1, size);
        // Below 2 means either no SET at all (-1) or no table between UPDATE and SET.
        if (set < 2) fail(errortexts::syntaxErrorInUpdate());
        int where = findTop("WHERE", set + 1, size);
        if (where < 0) where = size;

        JoinTree tree;
        if (parseJoins(1, set, &tree) != set) fail(errortexts::syntaxErrorInUpdate());

        struct Assignment {
            QString qualifier, column;
            int columnToken = 0, valueBegin = 0, valueEnd = 0;
        };
        std::vector<Assignment> items;
        // Each turn takes one assignment [i, j), ending at a comma outside parentheses. The first
        // "=" splits it and later ones belong to the value: "a = b = c" stores in a the result of
        // comparing b with c.
        for (int i = set + 1; i < where;) {
            int depth = 0, j = i, eq = -1;
            for (; j < where; ++j) {
                const Token& k = at(j);
                if (k.kind == Token::LParen)
                    ++depth;
                else if (k.kind == Token::RParen)
                    --depth;
                else if (depth == 0 && k.kind == Token::Comma)
                    break;
                else if (depth == 0 && eq < 0 && k.isOp("="))
                    eq = j;
            }
            // Refuses an assignment without "=", with nothing before it, with an empty value or
            // whose left side does not end in a name.
            if (eq <= i || eq + 1 >= j || !at(eq - 1).isIdentifier())
                fail(errortexts::syntaxErrorInUpdate());
            Assignment a;
            a.columnToken = eq - 1;
            a.column = at(eq - 1).text;
            // The name right before the column's dot is the qualifier: for "T.x" it is T. It is
            // checked against the joined tables further down.
            if (eq - 1 > i) {
                if (!at(eq - 2).isOp(".") || !at(eq - 3).isIdentifier())
                    fail(errortexts::syntaxErrorInUpdate());
                a.qualifier = at(eq - 3).text;
            }
            a.valueBegin = eq + 1;
            a.valueEnd = j;
            items.push_back(a);
            i = j + 1;
        }
        if (items.empty()) fail(errortexts::syntaxErrorInUpdate());

        // The table the SET names is the one updated.
        int target = 0;
        // An unqualified first column leaves the first table of the join as the target.
        if (!items[0].qualifier.isEmpty()) {
            target = -1;
            for (size_t r = 0; r < tree.refs.size() && target < 0; ++r) {
                const TableRef& ref = tree.refs[r];
                // A table with an alias is known by that alone: after "Clientes AS c" the SET must
                // say c.x, and Clientes.x matches no table here.
                const QString& label = ref.alias.isEmpty() ? ref.name : ref.alias;
                if (label.compare(items[0].qualifier, Qt::CaseInsensitive) == 0) target = int(r);
            }
            if (target < 0) fail(errortexts::setTableNotJoined());
        }
        const TableRef& ref = tree.refs[size_t(target)];
        // SQLite writes one table per UPDATE; dropping the qualifiers would
        // write the other table's columns into this one.
        const QString& label = ref.alias.isEmpty() ? ref.name : ref.alias;
        for (const Assignment& a : items)
            if (!a.qualifier.isEmpty() && a.qualifier.compare(label, Qt::CaseInsensitive) != 0)
                fail(errortexts::updateOfTwoTables(label, a.qualifier));

        // The tokens cannot tell which joined table an unqualified column belongs to; only the
        // tables' definitions can. The names and the tables other than the target go out with the
        // translation so that it can be settled there.
        if (!tree.joins.empty()) {
            for (const Assignment& a : items)
                if (a.qualifier.isEmpty()) unqualifiedSet_ << a.column;
            for (size_t r = 0; r < tree.refs.size(); ++r)
                if (int(r) != target)
                    otherJoined_.emplace_back(tree.refs[r].schema, tree.refs[r].name);
        }

        // Built apart from t_, because the ranges in the tree and the assignments index the old
        // list. t_ is replaced at the very end, when none of them is needed any more.
        Tokens out;
        out.push_back(t_[0]);
        append(&out, ref.begin, ref.end);
        out.push_back(makeWord(QStringLiteral("SET")));
        for (size_t n = 0; n < items.size(); ++n) {
            if (n) out.push_back(punct(Token::Comma));
            // SQLite's SET takes a bare column name, so the qualifier, already checked, is left
            // out.
            out.push_back(makeToken(Token::Name, items[n].column));
            out.push_back(makeOp(QStringLiteral("=")));
            appendStored(&out, items[n].valueBegin, items[n].valueEnd, ref.schema, ref.name,
                         items[n].column);
        }
        std::vector<std::pair<int, int>> conditions;
        if (!tree.joins.empty()) {
            out.push_back(makeWord(QStringLiteral("FROM")));
            const bool allInner = std::all_of(tree.joins.begin(), tree.joins.end(),
                                              [](const JoinStep& s) { return s.inner; });
            if (allInner) {
                // Inner joins are the product of their tables under all their conditions.
                bool first = true;
                for (size_t r = 0; r < tree.refs.size(); ++r) {
                    // The target already stands after UPDATE; naming it again in the FROM would
                    // join it to itself.
                    if (int(r) == target) continue;
                    if (!first) out.push_back(punct(Token::Comma));
                    first = false;
                    append(&out, tree.refs[r].begin, tree.refs[r].end);
                }
                for (const JoinStep& s : tree.joins)
                    conditions.emplace_back(s.condBegin, s.condEnd);
            } else {
                // SQLite's UPDATE ... FROM cannot join the target itself outward.
                fail(errortexts::updateOverOuterJoin());
            }
        }
        // The statement's own WHERE comes after the join conditions and is one more among them.
        if (where < size) conditions.emplace_back(where + 1, size);
        for (size_t n = 0; n < conditions.size(); ++n) {
            out.push_back(makeWord(n ? QStringLiteral("AND") : QStringLiteral("WHERE")));
            // Each condition keeps its own parentheses, since AND binds tighter than OR: "a OR b"
            // joined bare to "c" would read as a OR (b AND c).
            out.push_back(punct(Token::LParen));
            append(&out, conditions[n].first, conditions[n].second);
            out.push_back(punct(Token::RParen));
        }
        t_ = std::move(out);
    }

    // A text column that a CREATE TABLE or ALTER TABLE ... ADD defines compares
    // as Jet's do, without regard to case, unless it names its own collation.
    void collateTextColumns() {
        if (!at(1).isWord("TABLE") || (!t_[0].isWord("CREATE") && !t_[0].isWord("ALTER"))) return;
        static const QSet<QString> textTypes = {
            QStringLiteral("TEXT"),   QStringLiteral("CHAR"),        QStringLiteral("VARCHAR"),
            QStringLiteral("NCHAR"),  QStringLiteral("NVARCHAR"),    QStringLiteral("CHARACTER"),
            QStringLiteral("MEMO"),   QStringLiteral("LONGTEXT"),    QStringLiteral("NTEXT"),
            QStringLiteral("STRING"), QStringLiteral("CHARTEXT"),    QStringLiteral("LONGCHAR"),
            QStringLiteral("NOTE"),   QStringLiteral("ALPHANUMERIC")};
        for (int i = 2; i < int(t_.size()); ++i) {
            const Token& k = t_[size_t(i)];
            // A type counts only right after a column's name, so in "(Text LONG" the first word,
            // which follows the parenthesis, is seen as the name and not as a type.
            if (k.kind != Token::Word || !textTypes.contains(k.upper) || !at(i - 1).isIdentifier())
                continue;
            // And that name must itself begin a definition: after "(", a comma, ADD or COLUMN.
            // Other pairs of words in the statement are passed over.
            const Token& before = at(i - 2);
            if (before.kind != Token::LParen && before.kind != Token::Comma &&
                !before.isWord("ADD") && !before.isWord("COLUMN"))
                continue;
            int end = i + 1;
            // A size belongs to the type, so the collation goes after it: "a TEXT(50) NOT NULL"
            // becomes "a TEXT(50) COLLATE ... NOT NULL".
            if (at(end).kind == Token::LParen) end = match(end) + 1;
            bool named = false;
            int depth = 0, j = end;
            // Looks through the rest of this column's definition for a COLLATE. It ends at the
            // comma before the next column or at the parenthesis that closes the table, so a
            // neighbour's collation does not count.
            for (; j < int(t_.size()); ++j) {
                const Token& n = t_[size_t(j)];
                if (n.kind == Token::LParen) ++depth;
                if (n.kind == Token::RParen && --depth < 0) break;
                if (depth == 0 && n.kind == Token::Comma) break;
                if (n.isWord("COLLATE")) named = true;
            }
            if (named) continue;
            t_.insert(t_.begin() + end, {makeWord(QStringLiteral("COLLATE")),
                                         makeWord(QLatin1String(kTextCollation))});
            // Continues after the collation's name, the second of the two tokens inserted.
            i = end + 1;
        }
    }

    // INSERT INTO T (c1, ...) VALUES (v1, ...): each value stored as Jet converts it.
    void rewriteInsertValues() {
        // A shape this pass does not know (no column list, no VALUES, something after the values)
        // returns early with the statement unchanged; only a wrong number of values is an error.
        if (!at(1).isWord("INTO")) return;
        int i = 2;
        QString schema, table;
        if (!at(i).isIdentifier()) return;
        table = at(i).text;
        if (at(i + 1).isOp(".") && at(i + 2).isIdentifier()) {
            schema = table;
            table = at(i + 2).text;
            i += 2;
        }
        ++i;
        if (at(i).kind != Token::LParen) return;
        const int colsEnd = match(i);
        if (!at(colsEnd + 1).isWord("VALUES") || at(colsEnd + 2).kind != Token::LParen) return;
        QStringList columns;
        for (int c = i + 1; c < colsEnd; ++c) {
            if (at(c).isIdentifier())
                columns << at(c).text;
            else if (at(c).kind != Token::Comma)
                return;
        }
        const int open = colsEnd + 2, close = match(open);
        // The closing parenthesis of the values must be the last token.
        if (close != int(t_.size()) - 1) return;
        // Everything up to and including the opening parenthesis of the values is kept as it is.
        Tokens out(t_.begin(), t_.begin() + open + 1);
        int n = 0, start = open + 1, depth = 0;
        // Splits the values at commas outside nested parentheses, so "(1, f(2, 3))" holds two. The
        // final parenthesis acts as the last separator; the depth does not count it, so it ends
        // the last value at depth 0.
        for (int c = open + 1; c <= close; ++c) {
            const Token& k = at(c);
            if (k.kind == Token::LParen) ++depth;
            if (k.kind == Token::RParen && c != close) --depth;
            if ((depth == 0 && k.kind == Token::Comma) || c == close) {
                // An empty value, as in "(1, , 2)", or one more than there are columns. Too few
                // are caught after the loop.
                if (c == start || n >= columns.size()) fail(errortexts::valueCountMismatch());
                appendStored(&out, start, c, schema, table, columns[n++]);
                // The separator itself, a comma or the closing parenthesis, follows its value into
                // the output.
                out.push_back(k);
                start = c + 1;
            }
        }
        if (n != columns.size()) fail(errortexts::valueCountMismatch());
        t_ = std::move(out);
    }

    // INSERT INTO T SELECT ...: Jet matches the columns by name, which only the
    // prepared SELECT can tell, so the provider builds the column list.
    void markInsertSelect(Translation* out) {
        // Fills the insert fields only when a SELECT follows the target and its optional column
        // list; for other statements they stay empty.
        if (!t_[0].isWord("INSERT") || !at(1).isWord("INTO") || !at(2).isIdentifier()) return;
        int i = 2;
        QString schema, table = at(i).text;
        if (at(i + 1).isOp(".") && at(i + 2).isIdentifier()) {
            schema = table;
            table = at(i + 2).text;
            i += 2;
        }
        QStringList columns;
        if (at(i + 1).kind == Token::LParen) {
            const int close = match(i + 1);
            for (int c = i + 2; c < close; ++c) {
                if (at(c).isIdentifier())
                    columns << at(c).text;
                else if (at(c).kind != Token::Comma)
                    return;
            }
            // "()" names no column and is not treated as a list. Without parentheses insertColumns
            // stays empty, which means that the statement named none.
            if (columns.isEmpty()) return;
            i = close;
        }
        if (!at(i + 1).isWord("SELECT")) return;
        out->insertColumns = columns;
        out->insertSchema = schema;
        out->insertTable = table;
        // The SELECT printed on its own. No parameter can stand before it in this shape, so its
        // numbers begin at 1 here too and can be dropped in the same way.
        out->insertSelect =
            plainParameters(emitRange(i + 1, int(t_.size())).toUtf8().toStdString());
        markWholeSource(i + 1, out);
    }

    // "SELECT * FROM <table> [WHERE ...] [ORDER BY ...]": its columns are the
    // table's own, which the catalogue tells without preparing the SELECT.
    void markWholeSource(int select, Translation* out) const {
        // One star, one table and at most WHERE and ORDER BY; in any other form the source fields
        // stay empty.
        if (!at(select + 1).isOp("*") || !at(select + 2).isWord("FROM")) return;
        int i = select + 3;
        if (!at(i).isIdentifier()) return;
        QString schema, table = at(i).text;
        if (at(i + 1).isOp(".")) {
            if (!at(i + 2).isIdentifier()) return;
            schema = table;
            table = at(i + 2).text;
            i += 2;
        }
        // After the table only the end, WHERE or ORDER may come, so an alias, a comma or a JOIN
        // ends the attempt.
        if (i + 1 < int(t_.size()) && !at(i + 1).isWord("WHERE") && !at(i + 1).isWord("ORDER"))
            return;
        int depth = 0;
        bool ordered = false;  // ORDER BY's keys are split by commas
        // Looks outside parentheses for words that would give the result other columns or sources;
        // a subquery within the WHERE does not matter.
        for (int k = i + 1; k < int(t_.size()); ++k) {
            const Token& t = at(k);
            if (t.kind == Token::LParen) ++depth;
            if (t.kind == Token::RParen) --depth;
            if (depth != 0) continue;
            if (t.isWord("ORDER")) ordered = true;
            if (t.isWord("UNION") || t.isWord("GROUP") || t.isWord("HAVING") || t.isWord("JOIN") ||
                (t.kind == Token::Comma && !ordered))
                return;
        }
        out->insertSourceSchema = schema;
        out->insertSourceTable = table;
        // True when nothing follows the table, so that every one of its rows is taken as well as
        // every column.
        out->insertSourceWhole = i + 1 >= int(t_.size());
    }

    // Names the table an INSERT or UPDATE writes, read after all rewriting, so an added "main"
    // shows up as its schema. A DELETE and the other statements leave both fields empty.
    void markWriteTarget(Translation* out) const {
        int i = t_[0].isWord("INSERT") && at(1).isWord("INTO") ? 2
                : t_[0].isWord("UPDATE")                       ? 1
                                                               : -1;
        if (i < 0 || !at(i).isIdentifier()) return;
        if (at(i + 1).isOp(".") && at(i + 2).isIdentifier()) {
            out->writeSchema = at(i).text;
            i += 2;
        }
        out->writeTable = at(i).text;
    }

    // --- comparisons as Jet makes them ---

    // Other: clauses that name tables; Value: what a statement gives or
    // stores; Condition: what selects rows; Order: sort and group keys.
    enum class Mode { Other, Value, Condition, Order };

    // The operators comparison splits at. LIKE, IN, BETWEEN and IS are words and are handled
    // apart.
    static bool isComparison(const Token& k) {
        return k.kind == Token::Op &&
               (k.text == QLatin1String("=") || k.text == QLatin1String("<>") ||
                k.text == QLatin1String("<") || k.text == QLatin1String(">") ||
                k.text == QLatin1String("<=") || k.text == QLatin1String(">="));
    }
    // Just for True: "= False" is already "= 0" after rewriteWords and needs nothing more.
    static bool isTrueLiteral(const Token& k) {
        return k.kind == Token::Number && k.upper == QLatin1String("TRUE");
    }
    bool isFunctionCall(int i) const {
        const Token& k = at(i);
        return k.kind == Token::Word && at(i + 1).kind == Token::LParen &&
               !boundaryWords().contains(k.upper);
    }
    // A column reference: a name, qualified by up to two others.
    bool isColumn(int from, int to) const {
        // One, three or five tokens are c, T.c and s.T.c. The last name must not be followed by a
        // parenthesis, which would make it a call.
        const int n = to - from;
        if (n != 1 && n != 3 && n != 5) return false;
        for (int i = from; i < to; i += 2) {
            if (!at(i).isIdentifier() || at(i).isWord("NULL")) return false;
            if (i + 1 < to && !at(i + 1).isOp(".")) return false;
        }
        return !isFunctionCall(to - 1);
    }
    // Tells whether k is a clause word, which logicRange copies as it is, and sets the mode for
    // what follows. BY, DISTINCT, ALL and TOP are clause words too but leave the mode as it was;
    // AND, OR and the like return false and stay inside their item.
    static bool switchesMode(const Token& k, Mode* mode) {
        if (k.kind != Token::Word) return false;
        static const QSet<QString> other = {
            QStringLiteral("FROM"),   QStringLiteral("JOIN"),   QStringLiteral("INNER"),
            QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),  QStringLiteral("OUTER"),
            QStringLiteral("INTO"),   QStringLiteral("SET"),    QStringLiteral("UNION"),
            QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("INSERT")};
        if (k.upper == QLatin1String("SELECT") || k.upper == QLatin1String("VALUES")) {
            *mode = Mode::Value;
        } else if (k.upper == QLatin1String("WHERE") || k.upper == QLatin1String("ON") ||
                   k.upper == QLatin1String("HAVING")) {
            *mode = Mode::Condition;
        } else if (k.upper == QLatin1String("ORDER") || k.upper == QLatin1String("GROUP")) {
            *mode = Mode::Order;
        } else if (other.contains(k.upper)) {
            *mode = Mode::Other;
        } else {
            return k.upper == QLatin1String("BY") || k.upper == QLatin1String("DISTINCT") ||
                   k.upper == QLatin1String("DISTINCTROW") || k.upper == QLatin1String("ALL") ||
                   k.upper == QLatin1String("TOP");
        }
        return true;
    }

    // Copies [from, to), each parenthesis rewritten in the mode its content has.
    void copyNested(int from, int to, Mode mode, Tokens* out) {
        for (int i = from; i < to; ++i) {
            if (at(i).kind != Token::LParen) {
                out->push_back(at(i));
                continue;
            }
            const int close = match(i);
            // A call's arguments are values even within a WHERE, so the test in IIF(a = b, ...)
            // gives -1 or 0. A subquery starts as Other and its own SELECT sets the mode from
            // there; plain grouping parentheses keep the mode around them.
            const Mode inner = isFunctionCall(i - 1)        ? Mode::Value
                               : at(i + 1).isWord("SELECT") ? Mode::Other
                                                            : mode;
            out->push_back(at(i));
            const Tokens content = logicRange(i + 1, close, inner);
            out->insert(out->end(), content.begin(), content.end());
            out->push_back(at(close));
            i = close;
        }
    }

    // Cuts the range into clause words, commas and the items between them, and hands each item to
    // logicItem in the mode in force. mode is a copy, so what a subquery switches does not reach
    // the query around it.
    Tokens logicRange(int from, int to, Mode mode) {
        Tokens out;
        int i = from;
        while (i < to) {
            if (switchesMode(at(i), &mode)) {
                out.push_back(at(i));
                // The number after TOP goes with it; left behind, it would be read as the start of
                // the first output column.
                if (at(i).isWord("TOP") && at(i + 1).kind == Token::Number) out.push_back(at(++i));
                ++i;
                continue;
            }
            if (at(i).kind == Token::Comma) {
                out.push_back(at(i++));
                continue;
            }
            int end = i;
            // Looking ahead uses a copy, because the word that ends this item would otherwise
            // change the mode the item is rewritten in.
            Mode probe = mode;
            while (end < to && at(end).kind != Token::Comma && !switchesMode(at(end), &probe)) {
                // Jumps over parentheses, so the commas and clause words inside them do not end
                // the item.
                if (at(end).kind == Token::LParen) end = match(end);
                ++end;
            }
            logicItem(i, end, mode, &out);
            i = end;
        }
        return out;
    }

    // One item of a list or one condition: comparisons of text without regard
    // to case, "= True" as any value that is not zero, and in a value a
    // comparison or NOT gives Jet's -1 or 0.
    void logicItem(int from, int to, Mode mode, Tokens* out) {
        if (mode == Mode::Other) return copyNested(from, to, mode, out);
        if (mode == Mode::Order) {
            // A sort key that is no column sorts texts as a text column does; a
            // column brings its collation, a number is the place of an output column.
            const int end =
                to > from && (at(to - 1).isWord("ASC") || at(to - 1).isWord("DESC")) ? to - 1 : to;
            if (end <= from || isColumn(from, end) ||
                (end == from + 1 && at(from).kind == Token::Number))
                return copyNested(from, to, Mode::Value, out);
            // With a key that is an expression, "LCASE(n) DESC" becomes "(jet_lcase(n)) COLLATE
            // ... DESC": the collation must come before the direction.
            out->push_back(punct(Token::LParen));
            copyNested(from, end, Mode::Value, out);
            out->push_back(punct(Token::RParen));
            out->push_back(makeWord(QStringLiteral("COLLATE")));
            out->push_back(makeWord(QLatin1String(kTextCollation)));
            return copyNested(end, to, Mode::Value, out);
        }
        int exprEnd = to;
        bool logical = false, plain = true;
        // Finds where an alias begins and whether anything logical stands outside parentheses. An
        // item with a CASE, or with nothing logical, has just its parentheses rewritten.
        for (int i = from, depth = 0; i < to; ++i) {
            const Token& k = at(i);
            if (k.kind == Token::LParen) ++depth;
            if (k.kind == Token::RParen) --depth;
            if (depth != 0) continue;
            if (k.isWord("AS") && exprEnd == to) exprEnd = i;
            if (k.isWord("CASE")) plain = false;
            if (isComparison(k) || k.isWord("AND") || k.isWord("OR") || k.isWord("NOT") ||
                k.isWord("XOR") || k.isWord("IS") || k.isWord("LIKE") || k.isWord("BETWEEN") ||
                k.isWord("IN") || k.isWord("EXISTS"))
                logical = true;
        }
        if (!plain || !logical) return copyNested(from, to, mode, out);
        const bool wrap = mode == Mode::Value;
        if (wrap) {
            // SQLite gives 1 for a true comparison and negating it gives -1, while 0 and Null stay
            // as they are: "a = 1 AS b" becomes "-(a = 1) AS b".
            out->push_back(makeOp(QStringLiteral("-")));
            out->push_back(punct(Token::LParen));
        }
        int part = from;
        bool between = false;  // the next AND belongs to a BETWEEN
        // Cuts the expression at AND, OR, XOR and NOT outside parentheses and rewrites each part.
        // The loop runs one step past the last token to deliver the last part, and that extra step
        // must not touch the depth.
        for (int i = from, depth = 0; i <= exprEnd; ++i) {
            const Token& k = at(i);
            if (i < exprEnd && k.kind == Token::LParen) ++depth;
            if (i < exprEnd && k.kind == Token::RParen) --depth;
            if (depth == 0 && k.isWord("BETWEEN")) between = true;
            // "x BETWEEN 1 AND 5 AND y = 2" splits at the second AND alone; the first belongs to
            // the range.
            if (depth == 0 && between && k.isWord("AND")) {
                between = false;
                continue;
            }
            // In "x NOT IN (...)" the NOT is part of the operator and stays in the part, where
            // comparison looks for it. A leading NOT leaves an empty part before it, which adds
            // nothing.
            const bool negation = k.isWord("NOT") && !at(i + 1).isWord("IN") &&
                                  !at(i + 1).isWord("BETWEEN") && !at(i + 1).isWord("LIKE");
            const bool split =
                i == exprEnd ||
                (depth == 0 && (k.isWord("AND") || k.isWord("OR") || negation || k.isWord("XOR")));
            if (!split) continue;
            comparison(part, i, mode, out);
            if (i < exprEnd) out->push_back(k);
            part = i + 1;
        }
        if (wrap) out->push_back(punct(Token::RParen));
        // The alias, if there is one, goes outside the negation.
        copyNested(exprEnd, to, mode, out);
    }

    // Rewrites one part without AND or OR of its own, splitting it at its first comparison
    // operator outside parentheses.
    void comparison(int from, int to, Mode mode, Tokens* out) {
        int op = -1;
        for (int i = from, depth = 0; i < to && op < 0; ++i) {
            if (at(i).kind == Token::LParen) ++depth;
            if (at(i).kind == Token::RParen) --depth;
            if (depth == 0 && isComparison(at(i))) op = i;
        }
        // Parentheses around the side, because COLLATE binds tighter than any operator in it and
        // would otherwise apply to its last piece alone.
        auto operand = [&](int b, int e) {
            out->push_back(punct(Token::LParen));
            copyNested(b, e, mode, out);
            out->push_back(punct(Token::RParen));
        };
        if (op < 0) {
            // x IN (...), x BETWEEN a AND b: the left side's case is ignored too.
            int word = -1;
            for (int i = from, depth = 0; i < to && word < 0; ++i) {
                if (at(i).kind == Token::LParen) ++depth;
                if (at(i).kind == Token::RParen) --depth;
                if (depth == 0 && (at(i).isWord("IN") || at(i).isWord("BETWEEN"))) word = i;
            }
            // Includes a NOT before IN or BETWEEN in the operator, so the collation lands on the
            // value: "UCASE(n) NOT IN ('a')" becomes "(jet_ucase(n)) COLLATE ... NOT IN ('a')".
            const int left = word > from && at(word - 1).isWord("NOT") ? word - 1 : word;
            if (left <= from || isColumn(from, left)) return copyNested(from, to, mode, out);
            operand(from, left);
            out->push_back(makeWord(QStringLiteral("COLLATE")));
            out->push_back(makeWord(QLatin1String(kTextCollation)));
            return copyNested(left, to, mode, out);
        }
        // An operator without something on both sides is passed on as written.
        if (op == from || op + 1 >= to) return copyNested(from, to, mode, out);
        const bool equality = at(op).isOp("=") || at(op).isOp("<>");
        const bool trueRight = equality && op + 2 == to && isTrueLiteral(at(op + 1));
        const bool trueLeft = equality && op == from + 1 && isTrueLiteral(at(from));
        if (trueRight || trueLeft) {
            // A yes/no value is true whenever it is not zero.
            if (trueRight)
                operand(from, op);
            else
                operand(op + 1, to);
            // The operator turns round because the right side is now 0: "c = True" becomes "(c) <>
            // 0" and "c <> True" becomes "(c) = 0". A stored 1 and a stored -1 both count as true
            // this way.
            out->push_back(makeOp(at(op).isOp("=") ? QStringLiteral("<>") : QStringLiteral("=")));
            out->push_back(makeToken(Token::Number, QStringLiteral("0")));
            return;
        }
        // With a column on either side SQLite already compares by that column's collation, and an
        // explicit COLLATE would override it.
        if (isColumn(from, op) || isColumn(op + 1, to)) return copyNested(from, to, mode, out);
        // Neither side brings a column's collation: the comparison takes Jet's.
        operand(from, op);
        out->push_back(makeWord(QStringLiteral("COLLATE")));
        out->push_back(makeWord(QLatin1String(kTextCollation)));
        out->push_back(at(op));
        copyNested(op + 1, to, mode, out);
    }

    // --- text out, with & and / rewritten inside each run of operands ---

    static QString quoteText(const QString& s) {
        // Doubles the quotes inside, so a text with an apostrophe comes out as one literal: it's
        // becomes 'it''s'.
        return '\'' + QString(s).replace('\'', QLatin1String("''")) + '\'';
    }

    // The SQL spelling of one token. Names and texts are held without their quotes and get them
    // back here; words keep the case in which they were written.
    static QString text(const Token& k) {
        switch (k.kind) {
            case Token::Name:
                return quotedName(k.text);
            case Token::String:
                return quoteText(k.text);
            case Token::Word:
                return k.upper == QLatin1String("MOD") ? QStringLiteral("%") : k.text;
            default:
                return k.text;
        }
    }

    // Puts a space between pieces except around dots, after "(" and before ")" or a comma, so T .
    // c prints as T.c.
    static void add(QString* out, const QString& piece) {
        if (!out->isEmpty() && !out->endsWith('(') && !out->endsWith('.') &&
            piece != QLatin1String(")") && piece != QLatin1String(",") &&
            piece != QLatin1String("."))
            *out += ' ';
        *out += piece;
    }

    // Tells whether the token at i ends a run of operands. Comparisons and commas bind more
    // loosely than the operators rewritten here, so no operand of "&" or "/" can lie beyond one.
    bool isBoundary(int i) const {
        const Token& k = at(i);
        switch (k.kind) {
            case Token::Comma:
            case Token::Semi:
            case Token::RParen:
                return true;
            case Token::Op:
                return k.text == QLatin1String("=") || k.text == QLatin1String("<>") ||
                       k.text == QLatin1String("<") || k.text == QLatin1String(">") ||
                       k.text == QLatin1String("<=") || k.text == QLatin1String(">=");
            case Token::Word:
                // "LEFT(" is a call, "LEFT JOIN" a keyword; "SELECT (" is always the keyword.
                return boundaryWords().contains(k.upper) &&
                       (at(i + 1).kind != Token::LParen || !functionNames().contains(k.upper));
            default:
                return false;
        }
    }

    // Prints [from, to) by turns: a boundary token as it is, then the run of operands up to the
    // next one. Only a run with &, /, \\, + or Mod outside parentheses goes through the parser; "a
    // - b * c" means the same in SQLite and is copied.
    QString emitRange(int from, int to) {
        QString out;
        int i = from;
        while (i < to) {
            if (isBoundary(i)) {
                add(&out, text(at(i)));
                ++i;
                continue;
            }
            int j = i;
            bool rewrite = false;
            while (j < to && !isBoundary(j)) {
                if (at(j).kind == Token::LParen) {
                    j = match(j) + 1;
                    continue;
                }
                if (at(j).isOp("&") || at(j).isOp("/") || at(j).isOp("\\") || at(j).isOp("+") ||
                    at(j).isWord("MOD"))
                    rewrite = true;
                ++j;
            }
            if (rewrite) {
                // The parser works on the members p_ and end_, so they are set for each run. A run
                // inside parentheses sets them anew, which parsePrimary allows for.
                p_ = i;
                end_ = j;
                const QString expr = parseConcat();
                add(&out, expr);
                // The parser stops at the first token that no operator links, such as an alias
                // written without AS in "a & b total"; the rest of the run is printed as it
                // stands.
                if (p_ < j) add(&out, emitPlain(p_, j));
            } else {
                add(&out, emitPlain(i, j));
            }
            i = j;
        }
        return out;
    }

    QString emitPlain(int from, int to) {
        QString out;
        for (int i = from; i < to; ++i) {
            if (at(i).kind == Token::LParen) {
                const int close = match(i);
                add(&out, QStringLiteral("("));
                // What is inside parentheses goes back through emitRange, so the "&" in f(a & b)
                // is rewritten although the run around it is copied.
                out += emitRange(i + 1, close);
                out += ')';
                i = close;
            } else {
                add(&out, text(at(i)));
            }
        }
        return out;
    }

    // Jet's precedence: & below + and -, which are below * / \ and Mod.
    QString parseConcat() {
        // Gathers all the parts into one call: "a & b & c" becomes jet_concat(a, b, c), and "a & b
        // + c" becomes jet_concat(a, jet_plus(b, c)). A single part passes through without the
        // call.
        QStringList parts{parseAdd()};
        while (p_ < end_ && at(p_).isOp("&")) {
            ++p_;
            parts << parseAdd();
        }
        if (parts.size() == 1) return parts[0];
        return QStringLiteral("jet_concat(") + parts.join(QStringLiteral(", ")) + ')';
    }

    // Works from left to right, each result becoming the left operand of the next: "a - b + c"
    // becomes "jet_plus(a - b, c)".
    QString parseAdd() {
        QString s = parseMul();
        while (p_ < end_ && (at(p_).isOp("+") || at(p_).isOp("-"))) {
            const QString op = at(p_++).text;
            // Jet's + joins two texts and adds anything else.
            if (op == QLatin1String("+"))
                s = QStringLiteral("jet_plus(") + s + QStringLiteral(", ") + parseMul() + ')';
            else
                s += ' ' + op + ' ' + parseMul();
        }
        return s;
    }

    // Also from left to right: "a * b / c" becomes "jet_div(a * b, c)" and "a / b * c" becomes
    // "jet_div(a, b) * c".
    QString parseMul() {
        QString s = parseUnary();
        while (p_ < end_) {
            const Token& k = at(p_);
            if (k.isOp("*")) {
                ++p_;
                s += QStringLiteral(" * ") + parseUnary();
            } else if (k.isOp("/") || k.isOp("\\") || k.isWord("MOD")) {
                const QString fn = k.isOp("/")    ? QStringLiteral("jet_div(")
                                   : k.isOp("\\") ? QStringLiteral("jet_idiv(")
                                                  : QStringLiteral("jet_mod(");
                ++p_;
                s = fn + s + QStringLiteral(", ") + parseUnary() + ')';
            } else {
                break;
            }
        }
        return s;
    }

    QString parseUnary() {
        if (p_ < end_ && (at(p_).isOp("-") || at(p_).isOp("+"))) {
            const QString op = at(p_++).text;
            return op + parseUnary();
        }
        return parsePrimary();
    }

    // One operand: a parenthesis, a call, a qualified name or a literal. It leaves p_ just after
    // it and fails where an operator stands in its place, or nothing, as after the last sign in "a
    // &".
    QString parsePrimary() {
        if (p_ >= end_) fail(errortexts::missingOperator());
        const Token& k = at(p_);
        if (k.kind == Token::LParen) {
            const int close = match(p_);
            // emitRange may start a parse of its own for the content and overwrite p_ and end_.
            // end_ is put back from here and p_ is set from the closing parenthesis, or the rest
            // of the outer run would be lost.
            const int saveEnd = end_;
            QString s = '(' + emitRange(p_ + 1, close) + ')';
            end_ = saveEnd;
            p_ = close + 1;
            return s;
        }
        if (k.isIdentifier()) {
            QString s = text(k);
            ++p_;
            // Only a bare word can be a call; its arguments are printed as separate runs, each
            // with its own operators rewritten.
            if (k.kind == Token::Word && p_ < end_ && at(p_).kind == Token::LParen) {
                const int close = match(p_);
                const int saveEnd = end_;
                s += '(' + emitRange(p_ + 1, close) + ')';
                end_ = saveEnd;
                p_ = close + 1;
                return s;
            }
            // Takes the dotted parts that follow, a final star included, so s.T.c is one operand.
            while (p_ + 1 < end_ && at(p_).isOp(".") &&
                   (at(p_ + 1).isIdentifier() || at(p_ + 1).isOp("*"))) {
                s += '.' + text(at(p_ + 1));
                p_ += 2;
            }
            return s;
        }
        if (k.kind == Token::String || k.kind == Token::Number || k.kind == Token::Param) {
            ++p_;
            return text(k);
        }
        fail(errortexts::missingOperator());
    }

    // The statement as it stands after the passes run so far; positions taken before a pass do not
    // hold after it.
    Tokens t_;
    QStringList paths_;
    QStringList unqualifiedSet_;
    std::vector<std::pair<QString, QString>> otherJoined_;
    // Next token and end of the run being parsed; they mean something only while emitRange has a
    // run in the parser.
    int p_ = 0, end_ = 0;
};

// Keyed by the exact text of the statement. The entries are shared pointers, so a Translation
// still held by a caller outlives the clearing of the cache.
QHash<QString, std::shared_ptr<const Translation>>& cache() {
    // One per thread: connections of several threads translate apart.
    thread_local QHash<QString, std::shared_ptr<const Translation>> c;
    return c;
}

}  // namespace

// Translates without looking at the cache or filling it. On a refusal the result carries only the
// error text and its sql stays empty, so look at error first.
Translation translateUncached(const QString& jetSql) {
    try {
        Translator translator(jetSql);
        return translator.run();
    } catch (const Failure& f) {
        Translation t;
        t.error = f.message;
        return t;
    }
}

// Refused statements are remembered like the others, so repeating one gives the same error without
// translating it again.
std::shared_ptr<const Translation> translate(const QString& jetSql) {
    auto& c = cache();
    const auto it = c.constFind(jetSql);
    if (it != c.constEnd()) return it.value();
    // Statements with pasted values are many; a long session must not grow without end.
    if (c.size() >= 4096) c.clear();
    auto result = std::make_shared<const Translation>(translateUncached(jetSql));
    c.insert(jetSql, result);
    return result;
}

// Empties the calling thread's cache alone; the other threads keep theirs.
void clearCache() { cache().clear(); }

// The schema name of an attached file: "jetdb_" and the first 16 hex digits of the SHA-1 of its
// path. It depends on nothing but the path's text, so every thread gets the same name, while
// another spelling of the same path gets a different one. Translated statements carry this name,
// so the file must be attached under it.
QString schemaFor(const QString& path) {
    // Saves computing the hash again; losing an entry would change no name.
    thread_local QHash<QString, QString> names;
    const auto it = names.constFind(path);
    if (it != names.constEnd()) return it.value();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    const QString name = QStringLiteral("jetdb_") + QString::fromLatin1(digest.toHex().left(16));
    names.insert(path, name);
    return name;
}

}  // namespace kestro::data::jet
