/*
 * Runs statements written in Jet's SQL dialect against SQLite files in a temporary folder and
 * compares the rows, counts and error texts that come back. Tables are made with plain sqlite3
 * calls that go past the translation, and then Connection opens the file, so the statement under
 * test is what passes through the dialect. Results are compared as displayed text: decimals have a
 * comma, true is -1 and a Null is spelled out. Some tests look at a translation by itself, with no
 * database open. Refusals arrive as ProviderError, and many tests read the tables again afterwards
 * to see that the refused statement left them as they were.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cctype>
#include <clocale>
#include <functional>

#include "platform/provider/Connection.h"
#include "platform/provider/JetDialect.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/Transaction.h"
#include "tests/support/SincronizacionesSQLite.h"

using kestro::Value;
using kestro::data::Connection;
using kestro::data::ConnectionPtr;
using kestro::data::ProviderError;
using kestro::data::Recordset;
namespace jet = kestro::data::jet;

namespace {

using Rows = std::vector<QStringList>;

// A Null is spelled out so that it differs from an empty text in the expected rows: for a Null A,
// Nz(A) shows as "" while A itself shows as "Null". A text column holding the word Null would look
// the same, so test data should not contain it.
QString show(const Value& v) { return v.isNull() ? QStringLiteral("Null") : v.toText(); }

// The fixture gives a test its own temporary folder, so fixed names such as x.mdb do not collide
// between tests. Within one test the names must differ, because create opens a file that already
// exists and adds to it instead of emptying it.
class JetDialect : public ::testing::Test {
  protected:
    // A database file made with the collation registered, as the shipped ones are.
    QString create(const QString& name, const QStringList& statements) {
        const QString path = dir_.filePath(name);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // This has to come before the statements. SQLite keeps functions and collations per
        // handle, not in the file, so a CREATE TABLE that names COLLATE JETTEXT fails on a handle
        // where it is not registered.
        jet::registerFunctions(db);
        for (const QString& s : statements) {
            char* message = nullptr;
            // A failing statement is reported with its text and SQLite's message, and the loop
            // goes on. The test then continues with an incomplete file, so the first reported
            // failure is the one to read.
            EXPECT_EQ(sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &message),
                      SQLITE_OK)
                << s.toStdString() << ": " << (message ? message : "");
            // SQLite allocates the message when a statement fails and leaves the pointer null
            // otherwise; sqlite3_free accepts both.
            sqlite3_free(message);
        }
        // The handle is closed before the path is handed out, so the file is complete and unlocked
        // when a Connection opens it.
        sqlite3_close(db);
        return path;
    }

    // Opens the file the way the program does, through a provider string. A failed open throws out
    // of this helper and fails the calling test, so callers do not check the pointer.
    ConnectionPtr connect(const QString& path) {
        auto con = std::make_shared<Connection>();
        con->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        con->open();
        return con;
    }

    // Runs a statement and collects its whole result as text, row by row in the order given. An
    // error surfaces as a ProviderError thrown from here, which is why the tests for failing
    // statements wrap this call even when the statement is not a SELECT.
    Rows rows(const ConnectionPtr& con, const QString& sql,
              const std::vector<Value>& parameters = {}) {
        Recordset rs;
        rs.open(sql, con, 1, 3, -1, parameters);
        Rows out;
        // The end is tested before the first read, so a result with no rows gives an empty Rows,
        // which the case tables write as {}.
        while (!rs.eof()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i) row << show(rs.value(i));
            out.push_back(row);
            rs.moveNext();
        }
        return out;
    }

    // Doubles single quotes so that a path can stand inside an SQL text literal: O'Brien becomes
    // O''Brien. The replacement is made on a copy because QString::replace changes the string it
    // is called on.
    static QString quoted(const QString& path) { return QString(path).replace('\'', "''"); }

    // A query run on the connection's own SQLite handle, past the dialect.
    static QString TempSqlite(const ConnectionPtr& con, const QString& sql) {
        // The pointer stays null when the prepare fails, and finalizing a null statement is
        // harmless, so one exit serves both outcomes.
        sqlite3_stmt* st = nullptr;
        // The starting value is what comes back both when the statement does not prepare and when
        // it gives no row, so a caller expecting "0" or "1" cannot mistake a failure for a count.
        QString out = "error";
        // The step runs only if the prepare succeeded. Just the first column of the first row is
        // read, which suits the COUNT(*) queries this is used for.
        if (sqlite3_prepare_v2(con->handle(), sql.toUtf8().constData(), -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }

    // The folder and its files are removed when the fixture is destroyed. Connections held in a
    // test's local variables are gone by then, so no file is deleted while such a connection has
    // it open.
    QTemporaryDir dir_;
};

// One statement and the rows it must give, in order and as show writes them. An empty list means
// that the statement runs and finds nothing, not that it fails.
struct Case {
    const char* sql;
    Rows expected;
};

// The rows are chosen for their differences: row 1 has a value in every column and is the one with
// F true, row 2 has Null in A, N and D, and rows 3 and 5 begin with Ñ and N to test the sort
// order. [0901PARE] is a name that starts with a digit, which plain SQLite does not accept without
// quoting. Many tests count on these exact rows, so adding one changes expected counts elsewhere.
const QStringList kExpressionTable = {
    "CREATE TABLE X (ID INTEGER PRIMARY KEY, A TEXT(50) COLLATE JETTEXT, N DOUBLE, I INTEGER, F "
    "BIT, "
    "D DATETIME)",
    "INSERT INTO X VALUES (1, 'Ávila', 2.5, 7, -1, '2005-01-31')",
    "INSERT INTO X VALUES (2, NULL, NULL, 2, 0, NULL)",
    "INSERT INTO X VALUES (3, 'ñandú', 10, 0, 0, '2004-12-01')",
    "INSERT INTO X VALUES (4, 'Zamora', 1, 1, 0, NULL)",
    "INSERT INTO X VALUES (5, 'nube', 1, 1, 0, NULL)",
    "CREATE TABLE Y (K INTEGER, [0901PARE] INTEGER)",
    "INSERT INTO Y VALUES (1, 9)",
};

}  // namespace

// Covers operators, comparisons, literals and names inside a SELECT. Statements run one after
// another on one connection and only read, so their order does not matter.
TEST_F(JetDialect, ExpressionsGiveJetResults) {
    auto con = connect(create("x.mdb", kExpressionTable));
    const Case cases[] = {
        // & takes Null as empty text, binds looser than +, and only Null & Null is Null.
        {"SELECT A & '-' & I FROM X WHERE ID=2", {{"-2"}}},
        {"SELECT A & A FROM X WHERE ID=2", {{"Null"}}},
        {"SELECT 'x' & I + 1 FROM X WHERE ID=1", {{"x8"}}},
        {"SELECT N & '' FROM X WHERE ID=1", {{"2,5"}}},
        // A key's parts of plain ASCII and whole numbers, and the rest, join alike.
        {"SELECT UCase(A) & '|' & I & '|' & ID FROM X WHERE ID=5", {{"NUBE|1|5"}}},
        {"SELECT A & -I & 3000000000 & F FROM X WHERE ID=1", {{"Ávila-73000000000-1"}}},
        // / divides as reals, left to right with *.
        {"SELECT I / 2, 7 / 2 * 2, (I + 1) / 4, -I / 2 FROM X WHERE ID=1",
         {{"3,5", "7", "2", "-3,5"}}},
        {"SELECT I / 0, N / I FROM X WHERE ID=2", {{"0", "Null"}}},
        {"SELECT 7 \\ 2, 7 MOD 2 FROM X WHERE ID=1", {{"3", "1"}}},
        // True is -1, False 0.
        {"SELECT COUNT(*) AS C FROM X WHERE F=True", {{"1"}}},
        {"SELECT COUNT(*) AS C FROM X WHERE F=False", {{"4"}}},
        {"SELECT True, False FROM X WHERE ID=1", {{"-1", "0"}}},
        {"SELECT [X]![A], [X].[ID] FROM [X] WHERE [X]![ID]=1", {{"Ávila", "1"}}},
        // Text compares without regard to case; accents still count; Ñ follows N.
        {"SELECT ID FROM X WHERE A='ÁVILA'", {{"1"}}},
        {"SELECT ID FROM X WHERE A='avila'", {}},
        {"SELECT ID FROM X WHERE A<>'ZAMORA' AND ID>3", {{"5"}}},
        {"SELECT ID FROM X WHERE A LIKE 'ÑAN%'", {{"3"}}},
        {"SELECT ID FROM X WHERE A LIKE 'n_be'", {{"5"}}},
        // Without a trailing %, the pattern is the whole text, not its start.
        {"SELECT ID FROM X WHERE A LIKE 'Zam'", {}},
        {"SELECT ID FROM X WHERE A LIKE 'n_b'", {}},
        {"SELECT A FROM X WHERE A Is Not Null ORDER BY A",
         {{"Ávila"}, {"nube"}, {"ñandú"}, {"Zamora"}}},
        {"SELECT MAX(A) FROM X", {{"Zamora"}}},
        // #dates# as Jet reads them (month first).
        {"SELECT ID FROM X WHERE D=#01/31/2005#", {{"1"}}},
        {"SELECT ID FROM X WHERE D<#2005-01-01#", {{"3"}}},
        {"SELECT \"dq\" & 'it''s'", {{"dqit's"}}},
        {"SELECT 0901PARE, [0901PARE] FROM Y", {{"9", "9"}}},
    };
    // The statement is added to the failure message, since all cases share this line. A wrong
    // result does not stop the loop, so one run shows the full list of broken cases.
    for (const Case& c : cases) EXPECT_EQ(rows(con, c.sql), c.expected) << c.sql;
}

// Covers the functions of Jet's expressions, called in mixed case and with Null, empty, numeric
// and accented arguments.
TEST_F(JetDialect, FunctionsGiveJetResults) {
    auto con = connect(create("x.mdb", kExpressionTable));
    // Functions that take text see a number in its Spanish form: N is 2.5, so left(N, 2) is "2,"
    // and right(N, 2) is ",5". CLng('1.234') is 1234 because the point groups thousands there,
    // while Val reads the same character as the decimal point. Nz(Nz(N), 7) on a Null gives an
    // empty text, not 7, because the inner call has already replaced the Null. Now and Date are
    // checked by length, as their values follow the clock.
    const Case cases[] = {
        {"SELECT left(A,2), right(A,2), mid(A,2,3), Mid(A,3), ucase(A), lcase(A), Len(A) FROM X "
         "WHERE ID=1",
         {{"Áv", "la", "vil", "ila", "ÁVILA", "ávila", "5"}}},
        {"SELECT left(A,2), ucase(A), Len(A), Trim(A) FROM X WHERE ID=2",
         {{"Null", "Null", "Null", "Null"}}},
        // Plain ASCII and numbers, beyond the text's length and at none of it.
        {"SELECT left('abc', 5), right('abc', 0), left('aBc9-z', 3), right('aBc9-z', 4), "
         "ucase('aBc9-z_ñ'), ucase('aBc9-z'), left(N, 2), right(N, 2), ucase(''), right('', 3) "
         "FROM X WHERE ID=1",
         {{"abc", "", "aBc", "c9-z", "ABC9-Z_Ñ", "ABC9-Z", "2,", ",5", "", ""}}},
        {"SELECT IIf(IsNull(N), 0, N), IsNull(N), IsNull(I), Nz(N, 5), Nz(A) FROM X WHERE ID=2",
         {{"0", "-1", "0", "5", ""}}},
        // A default after a call of several arguments, and a Null default.
        {"SELECT Nz(Mid(A,2,3), 'x'), Nz(Trim(A), ''), Nz(N, Null), Nz(Nz(N), 7) FROM X WHERE ID=1",
         {{"vil", "Ávila", "2,5", "2,5"}}},
        {"SELECT Nz(Mid(A,2,3), 'x'), Nz(Trim(A), ''), Nz(N, Null), Nz(Nz(N), 7) FROM X WHERE ID=2",
         {{"x", "", "Null", ""}}},
        {"SELECT IIf(F, 'si', 'no'), IIf(F=False, 'si', 'no') FROM X WHERE ID=1", {{"si", "no"}}},
        {"SELECT Format(N, '0.00'), Format(1234567.891, '#,##0.00'), Format(D, 'dd/mm/yyyy'), "
         "Format(0.125, '0.00'), Format(1234, \"#,##0\"), Format(-2.5, '0') FROM X WHERE ID=1",
         {{"2,50", "1.234.567,89", "31/01/2005", "0,13", "1.234", "-3"}}},
        {"SELECT Format(N, '0.00') FROM X WHERE ID=2", {{"Null"}}},
        // Round as Jet: halves to even. Format rounds halves away from zero.
        {"SELECT Round(2.5), Round(3.5), Round(2.345, 2), Round(-1.25, 1), Format(2.345, '0.00')",
         {{"2", "4", "2,34", "-1,2", "2,35"}}},
        {"SELECT Val(' 12.5abc'), Val('abc'), CInt(2.5), CInt(3.5), CLng('1.234'), CDbl('1,5'), "
         "CStr(N), "
         "Trim('  a  '), LTrim('  a'), RTrim('a  ') FROM X WHERE ID=1",
         {{"12,5", "0", "2", "4", "1234", "1,5", "2,5", "a", "a", "a"}}},
        // A number is trimmed as its Spanish text; a text keeps what is inside its spaces.
        {"SELECT Trim(N), LTrim(' Ñu  ñ '), RTrim(' Ñu  ñ '), Trim('sin') FROM X WHERE ID=1",
         {{"2,5", "Ñu  ñ ", " Ñu  ñ", "sin"}}},
        {"SELECT Year(D), Month(D), Day(D) FROM X WHERE ID=1", {{"2005", "1", "31"}}},
        {"SELECT Len(Now()), Len(Date()), Year(Date()) >= 2024", {{"19", "10", "-1"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(con, c.sql), c.expected) << c.sql;
}

// Values are given in the order in which the question marks stand in the caller's text, even if
// the translated statement places them elsewhere.
TEST_F(JetDialect, ParametersStayInTheirOrder) {
    auto con = connect(create("x.mdb", kExpressionTable));
    // The Null joins as empty text, so the first column is "a". 'ZAMORA' then finds row 4
    // regardless of case and the number 1 finds row 1; a shift by one place would compare A with a
    // Null instead.
    EXPECT_EQ(rows(con, "SELECT ? & ?, ID FROM X WHERE A=? OR ID=?",
                   {Value("a"), Value::null(), Value("ZAMORA"), Value(int32_t(1))}),
              (Rows{{"a", "1"}, {"a", "4"}}));
    // A join update moves the ON conditions behind the SET: values still reach their own places.
    auto p = connect(create(
        "p.mdb",
        {"CREATE TABLE A (K INTEGER, V TEXT)", "CREATE TABLE B (K INTEGER, W TEXT)",
         "INSERT INTO A VALUES (1, 'a'), (2, 'b')", "INSERT INTO B VALUES (1, 'x'), (2, 'y')"}));
    // The caller's order is "y" for the ON, "new-" for the SET and 5 for the WHERE, but in the
    // rewritten statement the SET comes first. Bound by plain position, V would get the "y" and
    // B.W would be compared with "new-". Rightly placed, only the pair with K = 2 has W = 'y', so
    // one row changes.
    EXPECT_EQ(
        p->execute(
            "UPDATE A INNER JOIN B ON (A.K = B.K) AND (B.W = ?) SET A.V = ? & B.W WHERE A.K < ?",
            {Value("y"), Value("new-"), Value(int32_t(5))}),
        1);
    // Row 2 holds "new-" joined to its own B.W, "y". Row 1 keeps its text because its W is 'x'.
    EXPECT_EQ(rows(p, "SELECT K, V FROM A ORDER BY K"), (Rows{{"1", "a"}, {"2", "new-y"}}));
}

// Values in their first order go to SQLite as plain "?": numbered ones it
// looks up one by one among those before them, so a list of thousands would
// prepare in time that grows with their square. Reordered ones keep numbers.
TEST_F(JetDialect, ParametersInTheirOrderGoUnnumbered) {
    // Question marks inside a text literal or a bracketed name are not parameters and come through
    // unchanged, even '?1', which looks like a numbered one. The expected text also shows the
    // rewriting of & into jet_concat and of brackets into double quotes.
    EXPECT_EQ(jet::translateUncached("SELECT ? & '?1', [a?] FROM X WHERE ID IN (?, ?)").sql,
              "SELECT jet_concat(?, '?1'), \"a?\" FROM X WHERE ID IN (?, ?)");
    // Here the values do change places, so the numbers are required: the caller's second value
    // belongs to the SET, which in the rewritten text stands ahead of the first.
    const std::string movida = jet::translateUncached(
                                   "UPDATE A INNER JOIN B ON (A.K = B.K) AND (B.W = ?) SET A.V = "
                                   "? WHERE A.K < ?")
                                   .sql;
    EXPECT_NE(movida.find("?2"), std::string::npos) << movida;
    auto con = connect(create("x.mdb", kExpressionTable));
    QStringList marcas;
    std::vector<Value> valores;
    // The values 0 to 4999 make a list of 5000 parameters. SQLite's limit on parameters per
    // statement must be at least that high for the statement to prepare.
    for (int i = 0; i < 5000; ++i) {
        marcas << "?";
        valores.emplace_back(int32_t(i));
    }
    EXPECT_EQ(rows(con, "SELECT COUNT(*) FROM X WHERE ID IN (" + marcas.join(", ") + ")", valores),
              (Rows{{"5"}}));  // every row of the table has an ID below 5000
}

// An INSERT ... SELECT keeps its values unnumbered too, and a SELECT of a
// whole table names its columns from the catalogue instead of a second prepare.
TEST_F(JetDialect, InsertSelectValuesGoUnnumberedAndWholeTablesAreKnownByName) {
    // An INSERT ... SELECT together with what the translation should say about where its rows come
    // from.
    struct Fuente {
        const char* sql;
        const char* table;  // "" when the SELECT must be prepared to tell its columns
        // True when the rows are read from a file named by IN. An IN on the target does not count,
        // so the second case below, which writes into another file from a local table, has false.
        bool otherFile;
    };
    // The source is known by name when the SELECT is a bare * over one table, with no more than a
    // WHERE or an ORDER BY behind it. A column list, X.*, an alias, a second table, a join, a
    // UNION or a GROUP BY leaves the name empty. A new shortcut must keep that boundary, because
    // the table's catalogue columns stand in for the columns of the result.
    const Fuente fuentes[] = {
        {"INSERT INTO Y SELECT * FROM X WHERE ID IN (?, ?) AND A = ?", "X", false},
        {"INSERT INTO Y IN 'e.mdb' SELECT * FROM X WHERE ID = ?", "X", false},
        {"INSERT INTO Y SELECT * FROM X IN 'o.mdb' WHERE ID = ?", "X", true},
        {"INSERT INTO Y SELECT * FROM X ORDER BY A, ID", "X", false},
        {"INSERT INTO Y (ID, A) SELECT * FROM [X] WHERE (ID > ? OR A IN (?, ?))", "X", false},
        {"INSERT INTO Y SELECT ID, A FROM X WHERE ID = ?", "", false},
        {"INSERT INTO Y SELECT X.* FROM X", "", false},
        {"INSERT INTO Y SELECT * FROM X, Z WHERE X.ID = ?", "", false},
        {"INSERT INTO Y SELECT * FROM X LEFT JOIN Z ON X.ID = Z.K", "", false},
        {"INSERT INTO Y SELECT * FROM X AS W", "", false},
        {"INSERT INTO Y SELECT * FROM X UNION SELECT * FROM Z", "", false},
        {"INSERT INTO Y SELECT * FROM X GROUP BY ID", "", false},
    };
    for (const Fuente& f : fuentes) {
        SCOPED_TRACE(f.sql);
        // The translation is made from the text alone: none of the tables or files named in these
        // cases exists at this point.
        const jet::Translation t = jet::translateUncached(f.sql);
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        // The SELECT half is kept as a text of its own, separate from the whole statement. An
        // empty one would make the digit search below pass without having looked at anything.
        ASSERT_FALSE(t.insertSelect.empty());
        // Visits the question marks one by one and checks that no digit follows. The length test
        // comes first because a question mark can be the last character, as in WHERE ID = ?.
        for (size_t i = t.insertSelect.find('?'); i != std::string::npos;
             i = t.insertSelect.find('?', i + 1))
            EXPECT_FALSE(i + 1 < t.insertSelect.size() && std::isdigit(t.insertSelect[i + 1]))
                << t.insertSelect;
        EXPECT_EQ(t.insertSourceTable, QString::fromLatin1(f.table));
        // A schema is given for the source exactly when it lives in another file; for a local
        // table it stays empty.
        EXPECT_EQ(t.insertSourceSchema.isEmpty(), !f.otherFile);
    }

    // Thousands of values reach their own places; the target takes the
    // columns by name, in its own order.
    const QString otro = create("o.mdb", {"CREATE TABLE X (ID INTEGER PRIMARY KEY, A TEXT(5))",
                                          "INSERT INTO X VALUES (1, 'a'), (2, 'b'), (3, 'c')"});
    // The target has A before ID while the source has ID before A. A copy by position would put
    // the numbers into the text column.
    auto con = connect(create("y.mdb", {"CREATE TABLE Y (A TEXT(5), ID INTEGER PRIMARY KEY)"}));
    QStringList marcas;
    std::vector<Value> valores;
    // The list runs from 3 to 5999, which leaves IDs 1 and 2 out of it.
    for (int i = 3; i < 6000; ++i) {
        marcas << "?";
        valores.emplace_back(int32_t(i));
    }
    // This text belongs to the last question mark, after thousands of numbers. If the places
    // slipped, it would be compared with ID and row 2 would not be found.
    valores.emplace_back("b");
    // Row 3 comes in through the list and row 2 through A = 'b'. Row 1 meets neither condition, so
    // two rows are written.
    EXPECT_EQ(con->execute("INSERT INTO Y SELECT * FROM X IN '" + quoted(otro) + "' WHERE ID IN (" +
                               marcas.join(", ") + ") OR A = ?",
                           valores),
              2);
    EXPECT_EQ(rows(con, "SELECT ID, A FROM Y ORDER BY ID"), (Rows{{"2", "b"}, {"3", "c"}}));
}

// Runs DELETE, UPDATE and INSERT one after another on the same table, so each step depends on the
// rows that the earlier ones left.
TEST_F(JetDialect, ActionStatements) {
    auto con = connect(create("x.mdb", kExpressionTable));
    // F is true in row 1 alone, and the returned number is the count of rows deleted. The * after
    // DELETE is Jet's form and not SQLite's, as is the X.* in the next statement.
    EXPECT_EQ(con->execute("DELETE * FROM X WHERE F=True AND [X].[ID]<>99"), 1);
    EXPECT_EQ(con->execute("DELETE X.* FROM X WHERE ID=5"), 1);
    EXPECT_EQ(rows(con, "SELECT ID FROM X ORDER BY ID"), (Rows{{"2"}, {"3"}, {"4"}}));
    // Text written into number and date columns is read the Spanish way.
    con->execute(
        "UPDATE X SET D='15/02/2006', N=Format(1234.5, '#,##0.00'), A='Ñu' & ' ' & 2.5 WHERE ID=2");
    // The decimal comma in '3,25' and the day-first date have to be converted on the way in.
    // SQLite's own column affinity would not recognise '3,25' as a number and would store it as
    // text.
    con->execute("INSERT INTO X (ID, A, N, D) VALUES (6, 'x' & 1, '3,25', '01/03/2007')");
    // Format produces the text 1.234,50, with a point for thousands, and the column receives the
    // number 1234.5. The 2.5 joined into A takes its Spanish form instead, since that column is
    // text.
    EXPECT_EQ(rows(con, "SELECT D, N, A FROM X WHERE ID=2"),
              (Rows{{"15/02/2006", "1234,5", "Ñu 2,5"}}));
    // Looks at the storage class, because the display could hide a mistake: a number left as the
    // text '3,25' would print the same. Dates are stored as text and numbers as real.
    EXPECT_EQ(rows(con, "SELECT typeof(D), typeof(N) FROM X WHERE ID IN (2, 6)"),
              (Rows{{"text", "real"}, {"text", "real"}}));
    EXPECT_EQ(rows(con, "SELECT D, N, A FROM X WHERE ID=6"), (Rows{{"01/03/2007", "3,25", "x1"}}));
}

// The sample rows leave gaps on different sides: K = 1 has a row in B but none in C, and K = 2 has
// one in C but none in B.
TEST_F(JetDialect, JoinChainsInParentheses) {
    auto con = connect(create(
        "j.mdb", {"CREATE TABLE A (K INTEGER, V TEXT)", "CREATE TABLE B (K INTEGER, W TEXT)",
                  "CREATE TABLE C (K INTEGER, Z TEXT)", "INSERT INTO A VALUES (1, 'a1'), (2, 'a2')",
                  "INSERT INTO B VALUES (1, 'b1')", "INSERT INTO C VALUES (2, 'c2'), (3, 'c3')"}));
    // Both rows of A survive the two outer joins, with a Null on the side that has no match.
    // Joining C against B.K instead of A.K would lose c2, as B has no row for 2.
    EXPECT_EQ(rows(con,
                   "SELECT A.K, B.W, C.Z FROM (A LEFT JOIN B ON A.K = B.K) LEFT JOIN C ON A.K = "
                   "C.K ORDER BY A.K"),
              (Rows{{"1", "b1", "Null"}, {"2", "Null", "c2"}}));
    // The right join keeps C's row 3, which has no partner in A, and drops A's row 1, which has
    // none in C.
    EXPECT_EQ(rows(con, "SELECT C.K, A.V FROM A RIGHT JOIN C ON A.K = C.K ORDER BY C.K"),
              (Rows{{"2", "a2"}, {"3", "Null"}}));
}

// The saved query that reaches another file, joined like a table.
TEST_F(JetDialect, CrossDatabaseView) {
    // This file plays the part of the other database that the view reaches. Its third row has 'd3'
    // in lower case so that the join depends on the JETTEXT collation of the column.
    const QString general =
        create("BDDG05.mdb",
               {"CREATE TABLE TBBSPARTI (BSPANIFP TEXT COLLATE JETTEXT, BSPADISP TEXT, BSPASUB "
                "TEXT, BSPANEXP INTEGER, "
                "BSPAIDAC INTEGER, BSPAIDSA INTEGER, BSPADNI TEXT COLLATE JETTEXT, BSPAPSUS BIT)",
                "INSERT INTO TBBSPARTI VALUES ('B1', '0', '80', 7, 1, 0, 'D1', 0)",
                "INSERT INTO TBBSPARTI VALUES ('B1', '0', '80', 7, 1, 0, 'D2', -1)",
                "INSERT INTO TBBSPARTI VALUES ('B1', '0', '80', 7, 1, 1, 'd3', 0)"});
    auto con = connect(
        create("BDFO05.mdb",
               {"CREATE TABLE TBBSPARTR (BSPANIFP TEXT COLLATE JETTEXT, BSPADISP TEXT, BSPASUB "
                "TEXT, BSPANEXP INTEGER, "
                "BSPAIDAC INTEGER, BSPAIDSA INTEGER, BSPADNI TEXT COLLATE JETTEXT, BSPAPRAC BIT)",
                "INSERT INTO TBBSPARTR VALUES ('B1', '0', '80', 7, 1, 0, 'D1', -1)",
                "INSERT INTO TBBSPARTR VALUES ('B1', '0', '80', 7, 1, 0, 'D2', -1)",
                "INSERT INTO TBBSPARTR VALUES ('B1', '0', '80', 7, 1, 1, 'D3', -1)",
                "INSERT INTO TBBSPARTR VALUES ('B1', '0', '80', 7, 1, 1, 'D4', -1)"}));
    // The view has to be temporary: SQLite does not let a view stored in a database refer to
    // tables of another attached one. It lives as long as the connection and is not written to
    // either file.
    con->execute("CREATE TEMP VIEW Con_TBBSPARTI AS SELECT * FROM TBBSPARTI IN '" +
                 quoted(general) + "'");
    // The join compares seven columns and the WHERE repeats some of them, with the yes/no
    // conditions taken from different sides: BSPAPSUS from the view and BSPAPRAC from the local
    // table.
    const QString count =
        "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTR INNER JOIN Con_TBBSPARTI"
        " ON (TBBSPARTR.BSPADNI = Con_TBBSPARTI.BSPADNI) AND (TBBSPARTR.BSPAIDSA = "
        "Con_TBBSPARTI.BSPAIDSA)"
        " AND (TBBSPARTR.BSPAIDAC = Con_TBBSPARTI.BSPAIDAC) AND (TBBSPARTR.BSPANEXP = "
        "Con_TBBSPARTI.BSPANEXP)"
        " AND (TBBSPARTR.BSPASUB = Con_TBBSPARTI.BSPASUB) AND (TBBSPARTR.BSPADISP = "
        "Con_TBBSPARTI.BSPADISP)"
        " AND (TBBSPARTR.BSPANIFP = Con_TBBSPARTI.BSPANIFP)"
        " WHERE TBBSPARTR.BSPANIFP='B1' AND TBBSPARTR.BSPADISP='0' AND TBBSPARTR.BSPASUB='80'"
        " AND TBBSPARTR.BSPANEXP=7 AND TBBSPARTR.BSPAIDAC=1"
        " AND Con_TBBSPARTI.BSPAPSUS=False AND TBBSPARTR.BSPAPRAC=True";
    // D1 matches; D2 is substituted; d3 matches D3 without regard to case; D4 has no general row.
    EXPECT_EQ(rows(con, count), (Rows{{"2"}}));
}

// A path with a single quote, and IN applied to the whole FROM clause.
TEST_F(JetDialect, OtherFileThroughIn) {
    // The folder must exist before create is called, because SQLite makes a missing file but not a
    // missing folder.
    QDir(dir_.path()).mkdir("O'Brien");
    const QString copy =
        create("O'Brien/DBBSJLAD.mde",
               {"CREATE TABLE TBBSILPR (BSLA_NIF TEXT, BSLA_DISCRIMI TEXT, BSLA_IDPRO INTEGER, "
                "BSLA_SUBTIPO TEXT, "
                "BSLA_DENCOR TEXT, BSLA_ACCI TEXT, BSLA_IN_TIPO TEXT)",
                "CREATE TABLE TBBSILPR_G (BSLA_NIF TEXT, BSLA_DISCRIMI TEXT, BSLA_IDPRO INTEGER, "
                "BSLA_SUBTIPO TEXT, "
                "ImporteSubvProyecto DOUBLE)",
                "INSERT INTO TBBSILPR VALUES ('B1', '0', 1, '80', 'Uno', 'A', NULL)",
                "INSERT INTO TBBSILPR VALUES ('B1', '0', 2, '80', 'Dos', 'B', 'x')",
                "INSERT INTO TBBSILPR_G VALUES ('B1', '0', 1, '80', 1500.5)"});
    // The local table has the same name as the one in the other file but starts empty, and its
    // BSLA_IDPRO is a primary key. The steps below rely on both facts.
    auto con =
        connect(create("BDDG05.mdb", {"CREATE TABLE TBBSILPR (BSLA_NIF TEXT, BSLA_DISCRIMI TEXT, "
                                      "BSLA_IDPRO INTEGER PRIMARY KEY, BSLA_SUBTIPO TEXT, "
                                      "BSLA_DENCOR TEXT, BSLA_ACCI TEXT, BSLA_IN_TIPO TEXT)",
                                      "CREATE TABLE TBBSACCI (NIF TEXT, IDACCION INTEGER, DEPAR "
                                      "TEXT, NOMBRE TEXT, TIPOLA TEXT, BSSUBV DOUBLE, "
                                      "OKDG BIT, TIPOAC INTEGER)"}));
    const QString in = " IN '" + quoted(copy) + "'";
    // Counting 2 proves that the rows come from the other file, as the local table of that name
    // has none at this point.
    EXPECT_EQ(rows(con, "SELECT COUNT(*) FROM TBBSILPR" + in), (Rows{{"2"}}));
    // Target and source share a name: the first TBBSILPR is the local one, and IN redirects the
    // one in the FROM.
    EXPECT_EQ(con->execute("INSERT INTO TBBSILPR SELECT * FROM TBBSILPR" + in), 2);
    // The same copy again repeats keys 1 and 2, and a plain execute refuses a repeated key instead
    // of skipping it.
    EXPECT_THROW(con->execute("INSERT INTO TBBSILPR SELECT * FROM TBBSILPR" + in), ProviderError);
    // The single IN at the end covers both tables of the join. TBBSILPR_G exists only in the other
    // file, so applying IN to just one of the two tables would give an error or read the wrong
    // rows.
    con->execute(
        "INSERT INTO TBBSACCI (NIF, IDACCION, DEPAR, NOMBRE, TIPOLA, BSSUBV, OKDG, TIPOAC)"
        " SELECT TBBSILPR.BSLA_NIF, TBBSILPR.BSLA_IDPRO, 'Fendor', TBBSILPR.BSLA_DENCOR,"
        " TBBSILPR.BSLA_ACCI & TBBSILPR.BSLA_IN_TIPO, TBBSILPR_G.ImporteSubvProyecto, False, 0"
        " FROM TBBSILPR LEFT JOIN TBBSILPR_G ON (TBBSILPR.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO)"
        " AND (TBBSILPR.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO)"
        " AND (TBBSILPR.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI)"
        " AND (TBBSILPR.BSLA_NIF = TBBSILPR_G.BSLA_NIF)" +
        in);
    // Project 1 has a Null BSLA_IN_TIPO, which joins as empty text, so TIPOLA is "A"; project 2
    // joins B and x. Project 2 has no row in TBBSILPR_G, so its amount is Null. OKDG = 0 shows as
    // -1 because the comparison is true.
    EXPECT_EQ(rows(con,
                   "SELECT IDACCION, DEPAR, NOMBRE, TIPOLA, BSSUBV, OKDG = 0 FROM TBBSACCI ORDER "
                   "BY IDACCION"),
              (Rows{{"1", "Fendor", "Uno", "A", "1500,5", "-1"},
                    {"2", "Fendor", "Dos", "Bx", "Null", "-1"}}));
    // The path leaves the statement and travels separately, with its doubled quote turned back
    // into one, so it can be compared directly with the file's real path.
    const auto t = jet::translate("SELECT * FROM TBBSILPR" + in);
    EXPECT_EQ(t->attachPaths, QStringList{copy});
    EXPECT_EQ(QString::fromStdString(t->sql).indexOf("O'Brien"),
              -1);  // the path is never in the text
}

// Runs three updates in sequence, where the second needs the result of the first: a Null left in
// BSLA_INGPRO_J would make the whole subtraction Null.
TEST_F(JetDialect, JustifiedAmountOfLoadedProjects) {
    auto con = connect(
        create("BDIN05.mdb",
               {"CREATE TABLE TBBSILPR_J (BSLA_NIF TEXT, BSLA_DISCRIMI TEXT, BSLA_IDPRO INTEGER, "
                "BSLA_SUBTIPO TEXT, "
                "BSLA_IMPPRE DOUBLE, BSLA_INGENT DOUBLE, BSLA_INGPRO_J DOUBLE, BSLA_IJUS DOUBLE)",
                "CREATE TABLE TBBSILPR_G (BSLA_NIF TEXT, BSLA_DISCRIMI TEXT, BSLA_IDPRO INTEGER, "
                "BSLA_SUBTIPO TEXT, "
                "BSLA_TOTAL_F DOUBLE, ImporteProySolicitado DOUBLE)",
                "INSERT INTO TBBSILPR_J VALUES ('B1', '0', 1, '80', 0, 0, NULL, NULL)",
                "INSERT INTO TBBSILPR_J VALUES ('B1', '0', 2, '80', 0, 0, NULL, 5)",
                "INSERT INTO TBBSILPR_J VALUES ('B2', '0', 1, '80', 2000, 100, 50, NULL)",
                "INSERT INTO TBBSILPR_G VALUES ('B1', '0', 1, '80', 1000, NULL)",
                "INSERT INTO TBBSILPR_G VALUES ('b2', '0', 1, '80', 500, 7)"}));
    con->execute("UPDATE TBBSILPR_J SET BSLA_INGPRO_J=0 WHERE TBBSILPR_J.BSLA_INGPRO_J Is Null");
    // The names in the SET expression carry no table and come from both sides of the join; each
    // exists in just one of them, so they are not ambiguous. For project 1 of B1 the result is 0 -
    // 0 - 0 - 1000 = -1000.
    con->execute(
        "UPDATE TBBSILPR_J INNER JOIN TBBSILPR_G ON (TBBSILPR_J.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO)"
        " AND (TBBSILPR_J.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO)"
        " AND (TBBSILPR_J.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI)"
        " AND (TBBSILPR_J.BSLA_NIF = TBBSILPR_G.BSLA_NIF)"
        " SET TBBSILPR_J.BSLA_IJUS = [BSLA_IMPPRE]-[BSLA_INGENT]-[BSLA_INGPRO_J]-[BSLA_TOTAL_F]");
    con->execute(
        "UPDATE TBBSILPR_G SET ImporteProySolicitado=0 WHERE TBBSILPR_G.ImporteProySolicitado Is "
        "Null");
    // Keys are plain text columns here, so 'b2' matches no 'B2'.
    EXPECT_EQ(
        rows(
            con,
            "SELECT BSLA_NIF, BSLA_IDPRO, BSLA_IJUS FROM TBBSILPR_J ORDER BY BSLA_NIF, BSLA_IDPRO"),
        (Rows{{"B1", "1", "-1000"}, {"B1", "2", "5"}, {"B2", "1", "Null"}}));
    // The Null became 0 and the 7, which was not Null, was left alone.
    EXPECT_EQ(rows(con, "SELECT ImporteProySolicitado FROM TBBSILPR_G ORDER BY BSLA_NIF"),
              (Rows{{"0"}, {"7"}}));
}

// An update over nested joins in which the table being written, TBBS0901, is not the one named
// right after UPDATE but sits deepest in the parentheses.
TEST_F(JetDialect, ParticipantCopyStatement) {
    auto con = connect(create(
        "BDFO05.mdb",
        {"CREATE TABLE TBBSTRAC_J (BSTRNIF TEXT, BSTRDIS TEXT, BSTRNEXP INTEGER, BSTRNRO INTEGER, "
         "BSTRPART INTEGER, "
         "BSTRPARPRAC INTEGER)",
         "CREATE TABLE TBBSTRAC (BSACNIF TEXT, BSACDISCRIMI TEXT, BSACNUMEXP INTEGER, BSACNRO "
         "INTEGER)",
         "CREATE TABLE TBBSTRAC_G (BSACNIF TEXT, BSACDISCRIMI TEXT, BSACNUMEXP INTEGER, BSACNRO "
         "INTEGER)",
         "CREATE TABLE TBBS0901 ([0901NIF] TEXT, [0901DISC] TEXT, [0901NEXP] INTEGER, [0901IDAC] "
         "INTEGER, "
         "[0901PARE] INTEGER)",
         "INSERT INTO TBBSTRAC_J VALUES ('B1', '0', 7, 1, 5, 0), ('B1', '0', 7, 2, 4, 0), ('B1', "
         "'0', 7, 3, 6, 0)",
         "INSERT INTO TBBSTRAC VALUES ('B1', '0', 7, 1), ('B1', '0', 7, 3)",
         "INSERT INTO TBBSTRAC_G VALUES ('B1', '0', 7, 1), ('B1', '0', 7, 2), ('B1', '0', 7, 3)",
         "INSERT INTO TBBS0901 VALUES ('B1', '0', 7, 1, 3), ('B1', '0', 7, 2, 1), ('B1', '0', 7, "
         "3, 6)"}));
    // The translation has to find the written table from the SET clause and still apply the ON
    // conditions of all the levels. The WHERE names [0901PARE] without its table, and
    // [TBBSTRAC_J]![BSTRPART] uses Jet's exclamation mark in place of a point.
    const QString copy0901 =
        "UPDATE TBBSTRAC_J INNER JOIN ((TBBSTRAC INNER JOIN TBBSTRAC_G ON (TBBSTRAC.BSACNRO = "
        "TBBSTRAC_G.BSACNRO)"
        " AND (TBBSTRAC.BSACNUMEXP = TBBSTRAC_G.BSACNUMEXP) AND (TBBSTRAC.BSACDISCRIMI = "
        "TBBSTRAC_G.BSACDISCRIMI)"
        " AND (TBBSTRAC.BSACNIF = TBBSTRAC_G.BSACNIF)) INNER JOIN TBBS0901"
        " ON (TBBSTRAC_G.BSACNRO = TBBS0901.[0901IDAC]) AND (TBBSTRAC_G.BSACNUMEXP = "
        "TBBS0901.[0901NEXP])"
        " AND (TBBSTRAC_G.BSACDISCRIMI = TBBS0901.[0901DISC]) AND (TBBSTRAC_G.BSACNIF = "
        "TBBS0901.[0901NIF]))"
        " ON (TBBSTRAC_J.BSTRNRO = TBBSTRAC.BSACNRO) AND (TBBSTRAC_J.BSTRNEXP = "
        "TBBSTRAC.BSACNUMEXP)"
        " AND (TBBSTRAC_J.BSTRDIS = TBBSTRAC.BSACDISCRIMI) AND (TBBSTRAC_J.BSTRNIF = "
        "TBBSTRAC.BSACNIF)"
        " SET TBBS0901.[0901PARE] = [TBBSTRAC_J]![BSTRPART] WHERE TBBSTRAC_J.BSTRPART<>[0901PARE]";
    // Action 1 differs and is updated; action 2 has no TBBSTRAC row; action 3 is already equal.
    EXPECT_EQ(con->execute(copy0901), 1);
    // Action 1 goes from 3 to 5. Action 2 keeps its 1, although TBBSTRAC_J holds a 4 for it,
    // because the inner join finds no TBBSTRAC row.
    EXPECT_EQ(rows(con, "SELECT [0901IDAC], [0901PARE] FROM TBBS0901 ORDER BY 1"),
              (Rows{{"1", "5"}, {"2", "1"}, {"3", "6"}}));
}

// Writes the text result of FORMAT into DOUBLE columns, with rows for an ordinary amount, a zero
// divisor, a Null factor, a result with decimals and a row outside the WHERE.
TEST_F(JetDialect, AmortisationUpdate) {
    auto con = connect(create(
        "BDFO05.mdb", {"CREATE TABLE TBBS82LO (LO82NIF TEXT, LO82DISC TEXT, LO82NEXP INTEGER, "
                       "LO82IDAC INTEGER, LO82NUM INTEGER, "
                       "LO82ASCO DOUBLE, LO82SUSO DOUBLE, LO82SUTO DOUBLE, LO82AMIM DOUBLE)",
                       "CREATE TABLE TBBS82EQ (EQ82NIF TEXT, EQ82DISC TEXT, EQ82NEXP INTEGER, "
                       "EQ82IDAC INTEGER, EQ82NUM INTEGER, "
                       "EQ82ASCO DOUBLE, EQ82AMIM DOUBLE)",
                       "INSERT INTO TBBS82LO VALUES ('B''1', '0', 7, 1, 1, 1000, 50, 100, NULL)",
                       "INSERT INTO TBBS82LO VALUES ('B''1', '0', 7, 1, 2, 1000, 50, 0, 9)",
                       "INSERT INTO TBBS82LO VALUES ('B''1', '0', 7, 1, 3, 1000, NULL, 100, 9)",
                       "INSERT INTO TBBS82LO VALUES ('B''1', '0', 7, 1, 4, 333, 1, 3, 9)",
                       "INSERT INTO TBBS82LO VALUES ('X', '0', 7, 1, 5, 1000, 50, 100, 9)",
                       "INSERT INTO TBBS82EQ VALUES ('B''1', '0', 7, 1, 1, 1000, NULL)"}));
    // The key itself contains a quote, B'1, which is doubled here and in the sample rows. The
    // clause is shared by two updates, so both touch the same four rows.
    const QString where = " WHERE LO82NIF='B''1' AND LO82DISC='0' AND LO82NEXP=7 AND LO82IDAC=1";
    // For loan 1, 1000 * 50 * 1752 is 87600000 and 100 * 8760 is 876000, which gives 100. For loan
    // 4, 333 * 1 * 1752 / (3 * 8760) gives 22.2; FORMAT writes it as 22,20 and the column takes it
    // back as a number.
    con->execute(
        "UPDATE TBBS82LO SET LO82AMIM=FORMAT((LO82ASCO * LO82SUSO * 1752) / (LO82SUTO * "
        "8760),'0.00')" +
        where);
    con->execute(
        "UPDATE TBBS82EQ SET EQ82AMIM=FORMAT((EQ82ASCO * 1752) / 8760,'0.00')"
        " WHERE EQ82NIF='B''1' AND EQ82DISC='0' AND EQ82NEXP=7 AND EQ82IDAC=1");
    // The second row is the zero divisor, which gives 0, and the third is the Null factor, which
    // stays Null through the formula and FORMAT. The fifth belongs to another key and keeps its 9.
    // The storage class shows that no formatted text was stored.
    EXPECT_EQ(
        rows(con, "SELECT LO82AMIM, typeof(LO82AMIM) FROM TBBS82LO ORDER BY LO82NUM"),
        (Rows{{"100", "real"}, {"0", "real"}, {"Null", "null"}, {"22,2", "real"}, {"9", "real"}}));
    EXPECT_EQ(rows(con, "SELECT EQ82AMIM FROM TBBS82EQ"), (Rows{{"200"}}));
    // The word Null must pass as a value and not as the name of a column. Four rows match the
    // clause, and the fifth still holds its 9.
    con->execute("UPDATE TBBS82LO SET LO82AMIM=Null" + where);
    EXPECT_EQ(rows(con, "SELECT COUNT(*) FROM TBBS82LO WHERE LO82AMIM Is Null"), (Rows{{"4"}}));
}

// Refusals come at two stages: from the translation, as an error text in its result, and from
// running the statement, as a ProviderError.
TEST_F(JetDialect, BadStatementsGiveErrorsNotCrashes) {
    // All of these are refused from the text alone, with no table at hand. They cover unfinished
    // literals and parentheses, incomplete clauses, joins without a condition, outer-join updates
    // that are not supported, and a VALUES list shorter than its column list.
    const char* bad[] = {
        "",
        "SELECT 'abc",
        "SELECT [abc",
        "SELECT (1",
        "SELECT 1)",
        "SELECT #13/45/2005#",
        "SELECT 1 & ",
        "SELECT 1 / * 2",
        "UPDATE X",
        "UPDATE X SET",
        "UPDATE X SET = 1",
        "UPDATE A INNER JOIN B SET A.V = 1",
        "UPDATE A LEFT JOIN (B INNER JOIN C ON B.K = C.K) ON A.K = B.K SET C.Z = 'x'",
        "UPDATE A LEFT JOIN B ON A.K = B.K SET A.V = B.W",
        "UPDATE A INNER JOIN B ON A.K = B.K SET Q.V = 1",
        "SELECT * FROM T IN ''",
        "SELECT 1 IN 'x'",
        "INSERT INTO X (ID, A) VALUES (1)",
        "SELECT 1; SELECT 2",
        "SELECT ¤"};
    // A refused translation still returns an object, with the reason in its error field, so the
    // result can be dereferenced without a check.
    for (const char* sql : bad) EXPECT_FALSE(jet::translate(sql)->error.isEmpty()) << sql;

    auto con = connect(create("x.mdb", kExpressionTable));
    // Several of these are well formed and fail only when they run, such as the missing table, the
    // conversion of a Null or of 'abc', the negative length and the start position 0. Whatever the
    // stage, the caller sees the same exception type.
    const char* failing[] = {"DELETE",
                             "SELECT * FROM Nowhere",
                             "SELECT CInt(Null)",
                             "SELECT CInt('abc')",
                             "SELECT left('a', -1)",
                             "SELECT Mid('a', 0)",
                             "SELECT * FROM X WHERE",
                             "UPDATE A INNER JOIN B SET A.V = 1"};
    for (const char* sql : failing) EXPECT_THROW(rows(con, sql), ProviderError) << sql;
}

// What the user reads when a statement is refused: each text as Jet words it,
// whole, since a message box shows nothing else.
TEST_F(JetDialect, RefusedStatementsAreToldInJetsWords) {
    // The whole message is compared, punctuation included, so rewording an error in the
    // translation means changing it here too.
    const struct {
        const char* sql;
        const char* error;
    } translations[] = {
        {"", "Instrucción SQL no válida."},
        {"SELECT 'abc", "Error de sintaxis en la cadena en la expresión de consulta."},
        {"SELECT [abc", "Uso no válido de corchetes en el nombre."},
        {"SELECT #13/45/2005#", "Error de sintaxis en la fecha en la expresión de consulta."},
        {"SELECT ¤", "Error de sintaxis: carácter '¤' inesperado."},
        {"SELECT (1", "Falta un paréntesis de cierre ) en la consulta."},
        {"SELECT 1)", "Hay un paréntesis de cierre ) de más en la consulta."},
        {"SELECT 1; SELECT 2",
         "Se encontraron caracteres después del final de la instrucción SQL."},
        {"SELECT 1 & ", "Error de sintaxis (falta operador) en la expresión de consulta."},
        {"SELECT * FROM T IN ''", "No se encuentra el archivo ''."},
        {"SELECT 1 IN 'x'", "Error de sintaxis en la cláusula FROM."},
        {"UPDATE X", "Error de sintaxis en la instrucción UPDATE."},
        {"UPDATE X SET = 1", "Error de sintaxis en la instrucción UPDATE."},
        {"UPDATE A INNER B ON A.K = B.K SET A.V = 1", "Error de sintaxis en la operación JOIN."},
        {"UPDATE A INNER JOIN B SET A.V = 1", "Expresión JOIN no admitida."},
        {"UPDATE A INNER JOIN B ON A.K = B.K SET Q.V = 1",
         "La cláusula SET nombra una tabla que la instrucción UPDATE no combina."},
        {"UPDATE A INNER JOIN B ON A.K = B.K SET A.V = 1, B.W = 2",
         "Una instrucción UPDATE sólo puede cambiar los campos de una tabla: 'A' y 'B' aparecen "
         "ambas en su cláusula SET."},
        {"UPDATE A LEFT JOIN B ON A.K = B.K SET A.V = B.W",
         "No se admite esta instrucción UPDATE sobre combinaciones externas."},
        {"INSERT INTO X (ID, A) VALUES (1)",
         "El número de valores de la consulta y el de campos de destino no coinciden."},
    };
    for (const auto& c : translations) {
        SCOPED_TRACE(c.sql);
        // Both sides are read as UTF-8. The sign ¤ takes two bytes there, and the message has to
        // quote it as one character.
        EXPECT_EQ(jet::translate(QString::fromUtf8(c.sql))->error, QString::fromUtf8(c.error));
    }

    // V exists in both A and B, which makes the unqualified V of the UPDATE below ambiguous, and
    // NINGUNA is left out so that it can be named as a missing target.
    auto con = connect(create(
        "r.mdb", {"CREATE TABLE X (ID INTEGER, A TEXT(5))", "CREATE TABLE A (K INTEGER, V TEXT)",
                  "CREATE TABLE B (K INTEGER, V TEXT)", "INSERT INTO X VALUES (1, 'a')"}));
    // These need an open database, because the answer depends on its tables or on values met while
    // running.
    const struct {
        const char* sql;
        // The number is checked along with the text, since callers can tell a missing table from a
        // syntax error by it; the failures met while evaluating an expression share the generic
        // one.
        long number;
        const char* error;
    } statements[] = {
        {"INSERT INTO X SELECT 1 AS NADA", kestro::data::errors::Syntax,
         "La instrucción INSERT INTO contiene el siguiente nombre de campo desconocido: 'NADA'. "
         "Asegúrese de que ha escrito el nombre correctamente e intente de nuevo la operación."},
        {"INSERT INTO NINGUNA SELECT 1 AS ID", kestro::data::errors::NoSuchTable,
         "No se encuentra la tabla de destino 'NINGUNA'."},
        {"INSERT INTO X (ID, A) SELECT 1 AS ID", kestro::data::errors::Syntax,
         "El número de valores de la consulta y el de campos de destino no coinciden."},
        {"UPDATE A INNER JOIN B ON A.K = B.K SET V = 'x'", kestro::data::errors::Generic,
         "El campo especificado 'V' podría hacer referencia a más de una tabla de las enumeradas "
         "en la cláusula FROM de la instrucción SQL."},
        {"SELECT Left(A, -1) FROM X", kestro::data::errors::Generic,
         "Llamada a procedimiento o argumento no válidos"},
        {"SELECT CLng(Null) FROM X", kestro::data::errors::Generic, "Uso no válido de Null"},
        {"SELECT ID FROM X WHERE A LIKE 'a' ESCAPE 'xy'", kestro::data::errors::Generic,
         "La expresión ESCAPE debe ser un solo carácter"},
        {"SELECT 1 \\ 0 FROM X", kestro::data::errors::Generic, "División por cero"},
        {"SELECT 1e19 MOD 3 FROM X", kestro::data::errors::Generic, "Desbordamiento"},
    };
    for (const auto& c : statements) {
        SCOPED_TRACE(c.sql);
        try {
            rows(con, QString::fromUtf8(c.sql));
            // Reached only if the statement ran. The failure is recorded without ending the test,
            // so the remaining cases are still tried.
            ADD_FAILURE() << "no error";
        } catch (const ProviderError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), QString::fromUtf8(c.error));
        }
    }
    // The missing table is reported when the insert is prepared, before there is any row to write,
    // and in the same words as for the INSERT statement above.
    try {
        con->prepareRowInsert(QString(), "NINGUNA", 1);
        ADD_FAILURE() << "a row insert into no table was prepared";
    } catch (const ProviderError& e) {
        EXPECT_EQ(e.description(), "No se encuentra la tabla de destino 'NINGUNA'.");
    }
}

// The comparisons here are of identity, not of content: the same text gives back the very same
// object until the cache is cleared.
TEST_F(JetDialect, TranslationsAreCached) {
    const QString sql = "SELECT COUNT(*) FROM TBBSPARTI WHERE BSPAPSUS=False";
    const auto first = jet::translate(sql);
    EXPECT_EQ(jet::translate(sql), first);
    EXPECT_TRUE(first->error.isEmpty());
    jet::clearCache();
    // The old translation is still held at this point, so the new one cannot land at its address
    // and the inequality is reliable. The next check reads the old one, which must remain usable
    // after the cache has let it go.
    EXPECT_NE(jet::translate(sql), first);
    EXPECT_EQ(jet::translate(sql)->sql, first->sql);
    // A path maps to the same schema name on repeated calls, which lets separately translated
    // statements refer to one attached file. Two different paths must not share a name, or a table
    // of one file could be read from the other.
    EXPECT_EQ(jet::schemaFor("/a/b.mdb"), jet::schemaFor("/a/b.mdb"));
    EXPECT_NE(jet::schemaFor("/a/b.mdb"), jet::schemaFor("/a/c.mdb"));
}

// SQLite looks for an unqualified table name through all attached databases, so once the other
// file is attached, a T missing from the local file could be found there and written to.
TEST_F(JetDialect, WritesNeverLandInTheFileNamedByIn) {
    const QString other =
        create("paquete.mdb", {"CREATE TABLE T (A TEXT(5))", "INSERT INTO T VALUES ('x')"});
    // The local file has U but no T, so a write to T has no local table to go to and must fail.
    auto con = connect(create("local.mdb", {"CREATE TABLE U (A TEXT(5))"}));
    const QString in = " IN '" + QString(other).replace('\'', "''") + "'";
    // In each statement IN belongs to the inner SELECT, and the table being written has none of
    // its own.
    for (const QString& sql : {"INSERT INTO T SELECT * FROM T" + in,
                               "DELETE * FROM T WHERE A IN (SELECT A FROM T" + in + ")",
                               "UPDATE T SET A = 'y' WHERE A IN (SELECT A FROM T" + in + ")"}) {
        EXPECT_THROW(con->execute(sql), ProviderError) << sql.toStdString();
    }
    // The file is read through a second connection of its own, so the check does not depend on
    // what the first one has attached.
    EXPECT_EQ(rows(connect(other), "SELECT A FROM T"), (Rows{{"x"}}))
        << "the other file is untouched";
    // Reading from the other file into a local table remains allowed; the refusals concern the
    // target alone.
    con->execute("INSERT INTO U SELECT * FROM T" + in);
    EXPECT_EQ(rows(con, "SELECT A FROM U"), (Rows{{"x"}}));
}

TEST_F(JetDialect, ComparisonsAndOperatorsAsJetGivesThem) {
    // DEPAR has the same word in upper and lower case, and OKDA has both 1 and -1 as true values,
    // so a literal comparison with -1 would miss row 1.
    auto con = connect(create(
        "c.mdb", {"CREATE TABLE TBBSACCI (K INTEGER PRIMARY KEY, DEPAR TEXT(20) COLLATE JETTEXT,"
                  " NOMBRE TEXT(20) COLLATE JETTEXT, OKDA BIT)",
                  // A yes/no column that a copy filled with SQLite's 1.
                  "INSERT INTO TBBSACCI VALUES (1, 'FENDOR', 'Uno', 1)",
                  "INSERT INTO TBBSACCI VALUES (2, 'Gorvastina', NULL, -1)",
                  "INSERT INTO TBBSACCI VALUES (3, 'fendor', 'Tres', 0)"}));
    // For the sort by left(DEPAR, 3) & K, the keys are FEN1, Gor2 and fen3. Without regard to
    // case, descending order gives 2, 3, 1; compared byte by byte it would be 3, 2, 1. The + with
    // K = 2 adds as soon as one side is a number, so '2' + K is 4, while DEPAR + '-' + NOMBRE is
    // Null because NOMBRE is.
    const Case cases[] = {
        // Text compares without regard to case also when no side is a column.
        {"SELECT K FROM TBBSACCI WHERE left(DEPAR,1)='f' ORDER BY K", {{"1"}, {"3"}}},
        {"SELECT K FROM TBBSACCI WHERE ucase(NOMBRE) = 'uno'", {{"1"}}},
        {"SELECT COUNT(*) FROM TBBSACCI WHERE 'abc' = 'ABC' AND 'b' > 'A'", {{"3"}}},
        {"SELECT K FROM TBBSACCI WHERE ? = left(DEPAR, 1) ORDER BY K", {{"2"}}},
        {"SELECT K FROM TBBSACCI WHERE DEPAR = 'FENDOR' ORDER BY K", {{"1"}, {"3"}}},
        {"SELECT K FROM TBBSACCI WHERE ucase(NOMBRE) IN ('uno', 'tres') ORDER BY K",
         {{"1"}, {"3"}}},
        {"SELECT K FROM TBBSACCI WHERE left(DEPAR, 1) NOT BETWEEN 'a' AND 'f'", {{"2"}}},
        // A sort key that is no column sorts as Jet's text does.
        {"SELECT K FROM TBBSACCI ORDER BY left(DEPAR, 3) & K DESC", {{"2"}, {"3"}, {"1"}}},
        {"SELECT left(DEPAR, 1) AS L, COUNT(*) FROM TBBSACCI GROUP BY left(DEPAR, 1) ORDER BY 1",
         {{"F", "2"}, {"G", "1"}}},
        // A comparison or NOT used as a value is -1 or 0.
        {"SELECT 1 = 1, 1 = 2, NOT (1 = 2), 'a' = 'A' AS Igual, NOMBRE Is Null FROM TBBSACCI"
         " WHERE K = 2",
         {{"-1", "0", "-1", "-1", "-1"}}},
        {"SELECT IIf(left(DEPAR,1)='g', 'si', 'no'), Len(DEPAR) > 3 AND K < 3 FROM TBBSACCI"
         " WHERE K = 2",
         {{"si", "-1"}}},
        // A yes/no value compared with True: every value that is not zero.
        {"SELECT K FROM TBBSACCI WHERE OKDA=True ORDER BY K", {{"1"}, {"2"}}},
        {"SELECT K FROM TBBSACCI WHERE True = [TBBSACCI].[OKDA] AND K > 1", {{"2"}}},
        {"SELECT K FROM TBBSACCI WHERE OKDA<>True", {{"3"}}},
        {"SELECT K FROM TBBSACCI WHERE NOT OKDA=True", {{"3"}}},
        {"SELECT K FROM TBBSACCI WHERE OKDA=False", {{"3"}}},
        {"SELECT OKDA = True FROM TBBSACCI WHERE K = 1", {{"-1"}}},
        // + joins two texts, adds numbers and gives Null with a Null.
        {"SELECT DEPAR + '-' + NOMBRE, K + 1, '2' + K, NOMBRE + 'x' FROM TBBSACCI WHERE K = 2",
         {{"Null", "3", "4", "Null"}}},
        {"SELECT DEPAR + '-' + NOMBRE, 1.5 + 1 FROM TBBSACCI WHERE K = 1", {{"FENDOR-Uno", "2,5"}}},
    };
    for (const Case& c : cases) {
        // The one case with a question mark gets "g" as its value and the others get no values.
        // The choice is made by looking for the character, so a question mark inside a literal of
        // a new case would supply a value too many.
        const std::vector<Value> parameters =
            QString(c.sql).contains('?') ? std::vector<Value>{Value("g")} : std::vector<Value>{};
        EXPECT_EQ(rows(con, c.sql, parameters), c.expected) << c.sql;
    }
}

// An UPDATE over a join may read from all its tables but write to one.
TEST_F(JetDialect, UpdateOverAJoinSetsOneTableOnly) {
    auto con = connect(
        create("u.mdb",
               {"CREATE TABLE A (K INTEGER, V TEXT)", "CREATE TABLE B (K INTEGER, V TEXT, W TEXT)",
                "INSERT INTO A VALUES (1, 'a')", "INSERT INTO B VALUES (1, 'b', 'w')"}));
    try {
        con->execute("UPDATE A INNER JOIN B ON A.K = B.K SET A.V = 'x', B.W = 'y'");
        ADD_FAILURE() << "an UPDATE naming two tables in its SET ran";
    } catch (const ProviderError& e) {
        EXPECT_TRUE(e.description().contains("'A' y 'B'")) << e.description().toStdString();
    }
    // Each table has a single row, so the unjoined pair gives one line showing all the columns
    // that the refused statement could have changed.
    EXPECT_EQ(rows(con, "SELECT A.V, B.V, B.W FROM A, B"), (Rows{{"a", "b", "w"}}));
    // Columns of one table, the first unqualified: allowed.
    EXPECT_EQ(con->execute("UPDATE A INNER JOIN B ON A.K = B.K SET B.V = A.V, W = 'z'"), 1);
    EXPECT_EQ(rows(con, "SELECT V, W FROM B"), (Rows{{"a", "z"}}));
}

// That V belongs to both tables can be seen only from their columns, so this refusal needs the
// open database and comes from execute.
TEST_F(JetDialect, AnUnqualifiedSetColumnOfBothTablesIsRefused) {
    auto con = connect(create(
        "amb.mdb", {"CREATE TABLE A (K INTEGER, V TEXT)", "CREATE TABLE B (K INTEGER, V TEXT)",
                    "INSERT INTO A VALUES (1, 'a')", "INSERT INTO B VALUES (1, 'b')"}));
    try {
        con->execute("UPDATE A INNER JOIN B ON A.K = B.K SET V = 'x'");
        ADD_FAILURE() << "an ambiguous column was written";
    } catch (const ProviderError& e) {
        EXPECT_TRUE(e.description().contains("'V' podría hacer referencia a más de una tabla"))
            << e.description().toStdString();
    }
    // Both values are read, since a wrong choice could have landed in either table.
    EXPECT_EQ(rows(con, "SELECT A.V, B.V FROM A, B"), (Rows{{"a", "b"}}));
    // With the table named, the same update is accepted, so the refusal concerned the bare name
    // and not the join.
    EXPECT_EQ(con->execute("UPDATE A INNER JOIN B ON A.K = B.K SET A.V = 'x'"), 1);
}

// Tables made by a statement through the connection must get Jet's text comparison without asking
// for it. BASE is there only to create the file; N goes through the translation.
TEST_F(JetDialect, TextColumnsMadeThroughTheProviderCompareAsJetDoes) {
    auto con = connect(create("c.mdb", {"CREATE TABLE BASE (K INTEGER)"}));
    // Covers several type names, a column with a collation of its own, and a key named in a table
    // constraint, where A is a reference and not a new column definition.
    con->execute(
        "CREATE TABLE N (K INTEGER, A TEXT(10), B MEMO, C VARCHAR(5) COLLATE BINARY, "
        "CONSTRAINT PK PRIMARY KEY (K, A))");
    // The word COLUMN is optional, so both forms of ALTER TABLE are tried. E is left out of the
    // INSERT and takes its default 'x', which the check for 'X' below relies on.
    con->execute("ALTER TABLE N ADD COLUMN D TEXT(5)");
    con->execute("ALTER TABLE N ADD E CHAR(3) NOT NULL DEFAULT 'x'");
    con->execute("INSERT INTO N (K, A, B, C, D) VALUES (1, 'abc', 'memo', 'bin', 'ñu')");
    // Compared as plain SQLite compares them, through each column's own collation.
    for (const char* column : {"A = 'ABC'", "B = 'MEMO'", "D = 'ÑU'", "E = 'X'"})
        EXPECT_EQ(TempSqlite(con, QString("SELECT COUNT(*) FROM N WHERE ") + column), "1")
            << column;
    // C asked for BINARY, so 'bin' and 'BIN' differ. Replacing a collation that the statement
    // gives would turn this into 1.
    EXPECT_EQ(TempSqlite(con, "SELECT COUNT(*) FROM N WHERE C = 'BIN'"), "0")
        << "a collation of its own is kept";
    // Shows that the row is there, so the 0 just above comes from the comparison and not from an
    // empty table.
    EXPECT_EQ(TempSqlite(con, "SELECT COUNT(*) FROM N WHERE K = 1"), "1");
}

TEST_F(JetDialect, IntegerDivisionBeyondALongIsJetsOverflow) {
    auto con = connect(create("x.mdb", kExpressionTable));
    EXPECT_EQ(rows(con, "SELECT 2147483647 \\ 1, -7 \\ 2 FROM X WHERE ID=1"),
              (Rows{{"2147483647", "-3"}}));
    // 2147483648 is one past the limit, so it is refused although its half would fit. In the last
    // statement both operands fit, but the quotient would be 2147483648.
    for (const char* sql :
         {"SELECT 1e19 \\ 1 FROM X WHERE ID=1", "SELECT 2147483648 \\ 2 FROM X WHERE ID=1",
          "SELECT 4 \\ 1e19 FROM X WHERE ID=1",
          // Both sides Longs, the quotient not.
          "SELECT -2147483648 \\ -1 FROM X WHERE ID=1"}) {
        try {
            rows(con, sql);
            ADD_FAILURE() << sql;
        } catch (const ProviderError& e) {
            EXPECT_TRUE(e.description().contains("Desbordamiento"))
                << e.description().toStdString();
        }
    }
}

// \ and MOD work on Longs as Jet's do: rounded halves to even, the
// remainder with the dividend's sign, a divisor of 0 Jet's division by zero
// and a side beyond a Long its overflow.
TEST_F(JetDialect, IntegerDivisionAndModByZeroOrBeyondALongRaiseJetsErrors) {
    auto con = connect(create("x.mdb", kExpressionTable));
    // 7.5 rounds to the even 8 before the division, so its remainder is 0, not 1 or 1.5. The
    // parentheses in the last expression make the left side a sum, 7, whose remainder by 4 is 3.
    EXPECT_EQ(rows(con,
                   "SELECT 7 MOD 2, -7 MOD 2, 7.5 MOD 2, 2147483647 MOD 10, (3 + 4) MOD 4 "
                   "FROM X WHERE ID=1"),
              (Rows{{"1", "-1", "0", "7", "3"}}));
    // The divisor 0.4 rounds to 0, so the zero test has to come after the rounding.
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"SELECT 1 \\ 0 FROM X WHERE ID=1", "División por cero"},
        {"SELECT 7 MOD 0 FROM X WHERE ID=1", "División por cero"},
        {"SELECT 7 MOD 0.4 FROM X WHERE ID=1", "División por cero"},
        {"SELECT 1e19 MOD 3 FROM X WHERE ID=1", "Desbordamiento"},
        {"SELECT 3 MOD 2147483648 FROM X WHERE ID=1", "Desbordamiento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            rows(con, c.sql);
            ADD_FAILURE() << "no error";
        } catch (const ProviderError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.error)))
                << e.description().toStdString();
        }
    }
    // A Null on either side gives Null, and that is decided before the divisor is tested: Null MOD
    // 0 raises no error.
    EXPECT_EQ(rows(con, "SELECT Null MOD 0, 4 \\ Null FROM X WHERE ID=1"),
              (Rows{{"Null", "Null"}}));
}

// Numbers written with a point are read the same in a comma-decimal locale.
TEST_F(JetDialect, RoundAndValReadThePointWhateverTheLocale) {
    // Copied into a string, because the buffer that setlocale returns can be overwritten by the
    // next call.
    const std::string before = setlocale(LC_NUMERIC, nullptr);
    const QByteArray locpath = qgetenv("LOCPATH");
    // Locale and environment belong to the whole process, so they are put back on each way out,
    // including the early return of GTEST_SKIP. An unset LOCPATH is told apart from an empty one
    // and is unset again.
    const auto restore = qScopeGuard([&] {
        setlocale(LC_NUMERIC, before.c_str());
        if (locpath.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", locpath);
    });
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        // Made for the test where the machine has the sources but not the locale.
        const QString made = dir_.filePath("locales");
        QDir().mkpath(made);
        // The exit code is not looked at; whether the locale was made shows when setlocale is
        // tried again below.
        QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", made + "/de_DE.UTF-8"});
        // LOCPATH tells the C library where to look for locales, so it must be set before the
        // second attempt.
        qputenv("LOCPATH", made.toUtf8());
        if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
    }
    auto con = connect(create("x.mdb", kExpressionTable));
    // The connection and the statement both run with the comma locale active. A conversion that
    // follows the locale would stop at the point and read '3.75' as 3. The double nearest 2.675
    // lies just below it, yet 2,68 is expected: the digits count as written, and the half goes to
    // the even 8.
    const Rows got = rows(con,
                          "SELECT Round(2.675, 2), Round(1.25, 1), Val('3.75'), Val('1e3') "
                          "FROM X WHERE ID=1");
    EXPECT_EQ(got, (Rows{{"2,68", "1,2", "3,75", "1000"}}));
}

// A whole table into an empty one goes as it stands; a key the source
// repeats, columns in another order or a text too long (one of one character
// too) come out as the statement's own rules make them, and the load's
// transaction stays open.
TEST_F(JetDialect, AWholeTableIntoAnEmptyOneKeepsTheCopysRules) {
    // Shared by the targets and most of the sources, so that those sources differ from their
    // target in one respect at a time. L has size 1, the smallest that can be exceeded.
    const QString columnas =
        "K TEXT(5) COLLATE JETTEXT, NOMBRE TEXT(5) COLLATE JETTEXT, N INTEGER, L TEXT(1)";
    struct Origen {
        const char* nombre;
        QStringList sql;
        Rows esperadas;  // empty: refused as too long
    };
    // In order: the same layout as the target, a source without a key that repeats one, the same
    // columns in another order, a text of 12 characters for a size of 5, and one of 2 for a size
    // of 1.
    const std::vector<Origen> origenes = {
        {"igual.mdb",
         {"CREATE TABLE T (" + columnas + ", PRIMARY KEY (K))",
          "INSERT INTO T VALUES ('b', 'dos', 2, 'x'), ('a', NULL, 1, NULL)"},
         {{"a", "Null", "1"}, {"b", "dos", "2"}}},
        // Without a key, the source can hold 'a' twice (case aside): the first stays.
        {"sinclave.mdb",
         {"CREATE TABLE T (" + columnas + ")",
          "INSERT INTO T VALUES ('a', 'uno', 1, NULL), ('A', 'otro', 9, NULL), "
          "('b', 'dos', 2, NULL)"},
         {{"a", "uno", "1"}, {"b", "dos", "2"}}},
        {"orden.mdb",
         {"CREATE TABLE T (L TEXT(1), N INTEGER, NOMBRE TEXT(5) COLLATE JETTEXT, "
          "K TEXT(5) COLLATE JETTEXT)",
          "INSERT INTO T VALUES (NULL, 1, 'uno', 'a')"},
         {{"a", "uno", "1"}}},
        {"largo.mdb",
         {"CREATE TABLE T (" + columnas + ")", "INSERT INTO T VALUES ('a', 'uno', 1, NULL)",
          "INSERT INTO T VALUES ('b', 'largo de más', 2, NULL)"},
         {}},
        {"corto.mdb",
         {"CREATE TABLE T (" + columnas + ")", "INSERT INTO T VALUES ('a', 'uno', 1, 'xy')"},
         {}},
    };
    for (const Origen& o : origenes) {
        SCOPED_TRACE(o.nombre);
        const QString origen = create(o.nombre, o.sql);
        // The prefix keeps the target from opening the source's own file, as both lie in the same
        // folder.
        auto con = connect(create(QString("t-") + o.nombre,
                                  {"CREATE TABLE T (" + columnas + ", PRIMARY KEY (K))"}));
        const QString sql = "INSERT INTO T SELECT * FROM T IN '" + quoted(origen) + "'";
        // The source is attached before the transaction begins, so the copy itself is what runs
        // inside it.
        con->attachFile(origen);
        kestro::data::Transaction enTodas(con);
        try {
            // The count is of rows written, not of rows read: the source without a key has three
            // rows and gives 2, because 'A' equals the 'a' already copied.
            EXPECT_EQ(con->executeSkippingKeysPresent(sql), long(o.esperadas.size()));
            EXPECT_FALSE(o.esperadas.empty()) << "a text too long was copied";
        } catch (const ProviderError& e) {
            // A refusal is right only for the sources marked with no expected rows, and then the
            // reason must be the size of the text.
            EXPECT_TRUE(o.esperadas.empty()) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("demasiado pequeño"));
        }
        // SQLite reports 0 here while a transaction is open. A refused copy must undo its own work
        // without ending the surrounding transaction, or the commit below would have nothing to
        // close.
        EXPECT_EQ(sqlite3_get_autocommit(con->handle()), 0);
        // For a refused source this expects an empty table: in the fourth case 'a' would fit, but
        // it must not stay behind when 'b' is too long.
        EXPECT_EQ(rows(con, "SELECT K, NOMBRE, N FROM T ORDER BY K"), o.esperadas);
        enTodas.commit();
    }
}

// A scratch file takes a copy as any attached file does, rolled back or
// committed, but with no journal beside it and nothing forced to the disk.
TEST_F(JetDialect, AScratchFileTakesACopyWithNothingForcedToTheDisk) {
    const QString destino = create("envio.mdb", {"CREATE TABLE T (K INTEGER, NOMBRE TEXT(20))"});
    const QString origen = create("o.mdb", {"CREATE TABLE T (K INTEGER, NOMBRE TEXT(20))",
                                            "INSERT INTO T VALUES (1, 'uno'), (2, 'dos')"});
    const kestro::test::SincronizacionesSQLite sincronizadas;  // before the connection opens
    auto con = connect(origen);
    // Here IN stands on the target, so rows go from the open file into the attached one.
    const QString sql = "INSERT INTO T IN '" + quoted(destino) + "' SELECT * FROM T";
    con->attachScratchFile(destino);
    // The first round leaves the scope without a commit and is rolled back, and the second
    // commits. Had the first one's rows stayed, the final read would find four rows.
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        kestro::data::Transaction copia(con);
        EXPECT_EQ(con->execute(sql), 2);
        // Checked while the transaction is still open, which is when SQLite would have its
        // rollback journal beside the file under this name.
        EXPECT_FALSE(QFile::exists(destino + "-journal"));
        if (confirma) copia.commit();
    }
    // A new connection reads the file by itself, so the rows are really in it and not just visible
    // to the connection that wrote them.
    EXPECT_EQ(rows(connect(destino), "SELECT K, NOMBRE FROM T ORDER BY K"),
              (Rows{{"1", "uno"}, {"2", "dos"}}));
    EXPECT_EQ(sincronizadas.rutas(), QStringList());
}

// The sizes of a table of many sized columns are checked at every column's
// own place, past the first hundred too.
TEST_F(JetDialect, ACopyChecksTheSizeOfEachOfManyColumns) {
    QStringList definidas, vacias;
    // The sizes cycle through 1, 2 and 3, and the filler text has exactly the column's size, so a
    // check that used a neighbouring column's size would be noticed.
    for (int c = 0; c < 130; ++c) {
        definidas << QString("C%1 TEXT(%2)").arg(c).arg(1 + c % 3);
        vacias << "'" + QString(1 + c % 3, 'x') + "'";
    }
    const QString tabla = "CREATE TABLE T (" + definidas.join(", ") + ")";
    // -1 leaves all the texts at their proper size. The others lengthen one column: the first, one
    // in the middle, one past the hundredth and the last.
    for (const int largo : {-1, 0, 57, 101, 129}) {
        SCOPED_TRACE(largo);
        QStringList valores = vacias;
        // One character more than the column takes: column 101 has size 1 + 101 % 3 = 3 and gets
        // 4.
        if (largo >= 0) valores[largo] = "'" + QString(2 + largo % 3, 'y') + "'";
        const QString origen = create(QString("o%1.mdb").arg(largo + 1),
                                      {tabla, "INSERT INTO T VALUES (" + valores.join(", ") + ")"});
        auto con = connect(create(QString("t%1.mdb").arg(largo + 1), {tabla}));
        try {
            // C1 is not among the lengthened columns, so its 'xx' is found in all the rounds. The
            // condition selects the single row and also keeps the statement from being a plain
            // copy of the whole table.
            EXPECT_EQ(con->execute("INSERT INTO T SELECT * FROM T IN '" + quoted(origen) +
                                   "' WHERE C1 = 'xx'"),
                      1);
            EXPECT_EQ(largo, -1) << "a text too long was copied";
        } catch (const ProviderError& e) {
            EXPECT_NE(largo, -1) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("demasiado pequeño"));
        }
    }
}

// Leaving out rows whose key is present must not turn into ignoring other errors: a Null in a NOT
// NULL column and a text too long still fail the copy.
TEST_F(JetDialect, CopiesCanLeaveOutRowsWhoseKeyIsPresentAndCheckSizesInTheStatement) {
    const QString origen =
        create("o.mdb", {"CREATE TABLE T (K INTEGER, NOMBRE TEXT(20), N INTEGER)",
                         "INSERT INTO T VALUES (1, 'nuevo', 1), (2, 'otro', 2)"});
    auto con = connect(create("t.mdb", {"CREATE TABLE T (K INTEGER PRIMARY KEY, NOMBRE TEXT(5),"
                                        " N INTEGER NOT NULL)",
                                        "INSERT INTO T VALUES (1, 'viejo', 0)"}));
    const QString in = " IN '" + quoted(origen) + "'";
    // Key 1 is already there and is skipped, so one row is written; the existing 'viejo' must not
    // be replaced by 'nuevo'.
    EXPECT_EQ(con->executeSkippingKeysPresent("INSERT INTO T SELECT * FROM T" + in), 1);
    EXPECT_EQ(rows(con, "SELECT K, NOMBRE FROM T ORDER BY K"),
              (Rows{{"1", "viejo"}, {"2", "otro"}}));
    // Other rules still fail the copy: a Null, a text too long.
    auto number = [&](const QString& sql) {
        try {
            con->executeSkippingKeysPresent(sql);
        } catch (const ProviderError& e) {
            return e.description();
        }
        return QString("accepted");
    };
    // K + 5 makes the keys 6 and 7, which are free, so no row is skipped for its key and the Null
    // is what decides.
    EXPECT_TRUE(number("INSERT INTO T (K, NOMBRE, N) SELECT K + 5, NOMBRE, Null FROM T" + in)
                    .contains("nulo"));
    // 'nuevo' joined to 'largo' has 10 characters for a size of 5. The length is that of the
    // computed value, so checking the source column would not be enough.
    EXPECT_TRUE(number("INSERT INTO T (K, NOMBRE, N) SELECT K + 5, NOMBRE & 'largo', N FROM T" + in)
                    .contains("demasiado pequeño"));
    EXPECT_EQ(rows(con, "SELECT COUNT(*) FROM T"), (Rows{{"2"}}));

    // A row copy: one statement for every row, the same refusals.
    auto st = con->prepareRowInsert(QString(), "T", 3);
    // The values follow the order of the table's columns. The prepared statement is used again for
    // all the rows below.
    con->insertRow(st.get(), {Value(int32_t(3)), Value("tres"), Value(int32_t(3))});
    try {
        con->insertRow(st.get(), {Value(int32_t(3)), Value("tres"), Value(int32_t(3))});
        ADD_FAILURE() << "a key present twice";
    } catch (const ProviderError& e) {
        // Callers can tell a repeated key from other refusals by this flag, without reading the
        // text.
        EXPECT_TRUE(e.isKeyPresent());
    }
    try {
        // 'cuatro' has six characters for a size of 5, while key 4 is free, so the size is the
        // only reason to refuse it.
        con->insertRow(st.get(), {Value(int32_t(4)), Value("cuatro"), Value(int32_t(4))});
        ADD_FAILURE() << "a text too long";
    } catch (const ProviderError& e) {
        EXPECT_FALSE(e.isKeyPresent());
        EXPECT_TRUE(e.description().contains("demasiado pequeño"));
    }
    // The statement still works after two refused rows, and key 4 is free because the refused row
    // was not written. The table then holds keys 1 to 4.
    con->insertRow(st.get(), {Value(int32_t(4)), Value("cinco"), Value(int32_t(4))});
    EXPECT_EQ(rows(con, "SELECT COUNT(*) FROM T"), (Rows{{"4"}}));
}

// Looking a field up by name gives the first one that matches, without regard to case; the second
// V can be reached by its position.
TEST_F(JetDialect, TwoOutputColumnsOfOneNameGiveTheFirst) {
    auto con = connect(
        create("d.mdb", {"CREATE TABLE A (K INTEGER, V TEXT)", "CREATE TABLE B (K INTEGER, V TEXT)",
                         "INSERT INTO A VALUES (1, 'a')", "INSERT INTO B VALUES (1, 'b')"}));
    Recordset rs;
    rs.open("SELECT A.V, B.V, B.K FROM A INNER JOIN B ON A.K = B.K", con);
    EXPECT_EQ(rs.value("V").toText(), "a");
    EXPECT_EQ(rs.value("v").toText(), "a");
    EXPECT_EQ(rs.value(1).toText(), "b");
}

TEST_F(JetDialect, InsertSelectStarMatchesColumnsByName) {
    // The package's table has its columns in another order and lacks one.
    const QString paquete =
        create("paquete.mdb", {"CREATE TABLE TBBSREPR (REPRNOMBRE TEXT(50), REPRDNI TEXT(9),"
                               " REPRNIF TEXT(9), N SMALLINT)",
                               "INSERT INTO TBBSREPR VALUES ('Ana', '12345678', 'B0000001', 3)"});
    // The extra column has no counterpart in the source and comes out as Null in the copied row.
    auto con = connect(create("dg.mdb", {"CREATE TABLE TBBSREPR (REPRNIF TEXT(9), REPRDNI TEXT(9),"
                                         " REPRNOMBRE TEXT(50), N SMALLINT, EXTRA TEXT(5))"}));
    const QString in = " IN '" + quoted(paquete) + "'";
    EXPECT_EQ(con->execute("INSERT INTO TBBSREPR SELECT * FROM TBBSREPR" + in), 1);
    EXPECT_EQ(rows(con, "SELECT REPRNIF, REPRDNI, REPRNOMBRE, N, EXTRA FROM TBBSREPR"),
              (Rows{{"B0000001", "12345678", "Ana", "3", "Null"}}));
    // Named columns and a parameter in the SELECT keep working; case of names ignored.
    EXPECT_EQ(con->execute("INSERT INTO TBBSREPR SELECT reprdni AS REPRNIF, ? AS extra FROM "
                           "TBBSREPR" +
                               in,
                           {Value("e")}),
              1);
    EXPECT_EQ(rows(con, "SELECT REPRNIF, EXTRA FROM TBBSREPR WHERE EXTRA = 'e'"),
              (Rows{{"12345678", "e"}}));
    // A source column the target lacks: Jet's error, nothing written.
    auto otro = connect(create("otro.mdb", {"CREATE TABLE TBBSREPR (REPRNIF TEXT(9))"}));
    try {
        // REPRNOMBRE is the source's first column and the target lacks it, so it is the name the
        // error reports.
        otro->execute("INSERT INTO TBBSREPR SELECT * FROM TBBSREPR" + in);
        ADD_FAILURE() << "a column the target lacks was accepted";
    } catch (const ProviderError& e) {
        EXPECT_TRUE(e.description().contains("nombre de campo desconocido: 'REPRNOMBRE'"))
            << e.description().toStdString();
    }
    EXPECT_EQ(rows(otro, "SELECT COUNT(*) FROM TBBSREPR"), (Rows{{"0"}}));
}

// Checks the declared size for each way of writing: INSERT with values, INSERT ... SELECT, UPDATE,
// and a Recordset that edits or adds a row.
TEST_F(JetDialect, TextLongerThanItsColumnIsRefusedAndNothingWritten) {
    auto con = connect(
        create("s.mdb", {"CREATE TABLE T (K INTEGER PRIMARY KEY, NOMBRE TEXT(50) COLLATE JETTEXT,"
                         " NOTAS LONGTEXT)",
                         "CREATE TABLE S (K INTEGER, NOMBRE TEXT(80))",
                         "INSERT INTO S VALUES (2, 'corto'), (3, '" + QString(60, 'y') + "')"}));
    const QString fifty(50, 'x'), sixty(60, 'x');
    // Joins number and description into one text, so a single comparison checks both, and gives
    // "accepted" if the write went through.
    auto refused = [&](const std::function<void()>& write) {
        try {
            write();
            return QString("accepted");
        } catch (const ProviderError& e) {
            return QString::number(e.number()) + " " + e.description();
        }
    };
    const QString jet = QString::number(kestro::data::errors::Generic) +
                        " El campo es demasiado pequeño para aceptar la cantidad de datos que "
                        "intentó agregar. Intente insertar o pegar menos datos.";
    EXPECT_EQ(
        refused([&] { con->execute("INSERT INTO T (K, NOMBRE) VALUES (1, ?)", {Value(sixty)}); }),
        jet);
    EXPECT_EQ(refused([&] { con->execute("INSERT INTO T SELECT K, NOMBRE FROM S"); }), jet)
        << "one row too long: none of the copy is written";
    EXPECT_EQ(rows(con, "SELECT COUNT(*) FROM T"), (Rows{{"0"}}));

    // Fifty characters fit exactly in TEXT(50), and NOTAS has no declared size, so 5000 are
    // accepted. This row is the starting point for the refused changes below.
    con->execute("INSERT INTO T (K, NOMBRE, NOTAS) VALUES (1, ?, ?)",
                 {Value(fifty), Value(QString(5000, 'n'))});
    // Makes 51 characters of the 50 stored, so the size must be checked on the result of the
    // expression.
    EXPECT_EQ(refused([&] { con->execute("UPDATE T SET NOMBRE = NOMBRE & 'z'"); }), jet);
    Recordset rs;
    rs.open("SELECT * FROM T", con);
    rs.setValue("NOMBRE", Value(sixty));
    // setValue takes the long text without complaint; the refusal comes when update writes the
    // row.
    EXPECT_EQ(refused([&] { rs.update(); }), jet);
    // The recordset is closed and opened again so that the refused edit is not carried into the
    // added row.
    rs.close();
    rs.open("SELECT * FROM T", con);
    rs.addNew();
    rs.setValue("K", Value(int32_t(9)));
    rs.setValue("NOMBRE", Value(sixty));
    EXPECT_EQ(refused([&] { rs.update(); }), jet);
    // One row with its 50 characters intact: neither the refused edits nor the added row with key
    // 9 left a trace.
    EXPECT_EQ(rows(con, "SELECT K, NOMBRE = ? FROM T", {Value(fifty)}), (Rows{{"1", "-1"}}));
    // A table made again on the same connection is checked by its new sizes.
    con->execute("DROP TABLE T");
    con->execute("CREATE TABLE T (K INTEGER, NOMBRE TEXT(3))");
    // Four characters would have fitted the earlier TEXT(50), so sizes remembered from the dropped
    // table would let this through.
    EXPECT_EQ(refused([&] { con->execute("INSERT INTO T VALUES (1, 'abcd')"); }), jet);
    EXPECT_EQ(refused([&] { con->execute("INSERT INTO T VALUES (1, 'abc')"); }), "accepted");

    // More text columns than one check takes: the last is checked too.
    QStringList columns;
    for (int i = 0; i < 130; ++i) columns << QString("C%1 TEXT(2)").arg(i);
    con->execute("CREATE TABLE ANCHA (" + columns.join(", ") + ")");
    // Names only the last of the 130 columns, the one that would be missed if the check stopped
    // after its first group.
    EXPECT_EQ(refused([&] { con->execute("INSERT INTO ANCHA (C129) VALUES ('abc')"); }), jet);
    // Two characters that take four bytes in UTF-8; a count in bytes would refuse them.
    EXPECT_EQ(refused([&] { con->execute("INSERT INTO ANCHA (C129) VALUES ('ñá')"); }), "accepted")
        << "characters are counted, not bytes";
}

TEST_F(JetDialect, SavedQueriesNeverStandInForTablesNorComeWithReceivedFiles) {
    // The stored queries include one with the name of a real table and one with a name of its own.
    // The table holds one row and the query of the same name would give two different ones, so the
    // result tells which was used.
    const QStringList schema = {
        "CREATE TABLE TBBSDAGE (DAGENIF TEXT(9))",
        "INSERT INTO TBBSDAGE VALUES ('B0000001')",
        "CREATE TABLE OTRA (DAGENIF TEXT(9))",
        "INSERT INTO OTRA VALUES ('B9'), ('B8')",
        "CREATE TABLE MSysKestroQueries (Name TEXT(64), Kind TEXT(10), Command LONGTEXT,"
        " Position INTEGER)",
        "INSERT INTO MSysKestroQueries VALUES ('TBBSDAGE', 'VIEW', 'SELECT * FROM OTRA', 1),"
        " ('Con_OTRA', 'VIEW', 'SELECT * FROM OTRA', 2)"};
    const QString own = create("propia.mdb", schema);
    auto con = connect(own);
    // The table wins over the saved query of the same name; otherwise B9 and B8 would come back.
    EXPECT_EQ(rows(con, "SELECT DAGENIF FROM TBBSDAGE"), (Rows{{"B0000001"}}));
    EXPECT_EQ(rows(con, "SELECT COUNT(*) FROM Con_OTRA"), (Rows{{"2"}}));

    const QString received = create("paquete.mdb", schema);
    // The mark is set on the path before the file is opened, as it decides whether the file's
    // saved queries are taken in on opening.
    Connection::markReceived(received);
    auto package = connect(received);
    EXPECT_EQ(rows(package, "SELECT DAGENIF FROM TBBSDAGE"), (Rows{{"B0000001"}}));
    // The file has the same contents as the first one, so the mark alone makes the difference: its
    // tables can be read, but its saved query does not exist for the connection.
    EXPECT_THROW(rows(package, "SELECT COUNT(*) FROM Con_OTRA"), ProviderError);
}

// The + can add or join, and here both of its sides are subqueries that begin right after the
// SELECT.
TEST_F(JetDialect, APlusBetweenSubqueriesRightAfterSelectAdds) {
    auto con =
        connect(create("p.mdb", {"CREATE TABLE A (K INTEGER)", "CREATE TABLE B (K INTEGER)",
                                 "INSERT INTO A VALUES (1), (2)", "INSERT INTO B VALUES (1)"}));
    // Both rows of A have K above 0 and B has one row, so the sum is 2 + 1 = 3; joined as texts it
    // would be 21. The value inside the first subquery must also reach its place.
    EXPECT_EQ(rows(con, "SELECT (SELECT Count(*) FROM A WHERE K>?) + (SELECT Count(*) FROM B)",
                   {Value(0)}),
              (Rows{{"3"}}));
}
