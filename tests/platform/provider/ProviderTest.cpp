/*
 * Checks the data provider from connection text up to recordset edits, against real database files
 * in a temporary folder. The two ConnectionString tests need no database; the others share
 * ProviderFixture, which builds a small file and opens one connection on it before each test.
 * Statements then go either through Connection::execute or through a Recordset opened on that
 * connection. Edits are confirmed by reading the file again by its path with
 * TempProgramFolder::scalar, so a value held only in the recordset would not pass. Failures are
 * compared by ProviderError number, mostly through errorNumber.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "platform/provider/Connection.h"
#include "platform/provider/ConnectionString.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "tests/support/TempProgramFolder.h"

using namespace kestro::data;
using kestro::Value;
using kestro::ValueType;
using kestro::test::TempProgramFolder;

namespace {
// Runs fn and gives the number of the ProviderError it throws, or 0 when it returns normally, so a
// missing error shows up as a mismatch against the expected code. An exception of another type is
// not caught and fails the test by itself.
long errorNumber(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ProviderError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

TEST(ConnectionString, ParsesTheFormsTheProgramBuilds) {
    // Each row holds the text to parse, then the expected data source, workgroup file and
    // password; an empty string means that the part is absent from the text.
    struct Case {
        const char* text;
        const char* source;
        const char* workgroup;
        const char* password;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\B\\a.mdb;Persist Security Info=False;"
         "Jet OLEDB:System Database=C:\\B\\System.mdw",
         "C:\\B\\a.mdb", "C:\\B\\System.mdw", ""},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/b/a.mdb;Persist Security Info=False;"
         "Jet OLEDB:System Database=/b/System.mdw;Jet OLEDB:Database Password=x",
         "/b/a.mdb", "/b/System.mdw", "x"},
        // The grids' shorter form: no workgroup file.
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/b/a.mdb;Persist Security Info=False",
         "/b/a.mdb", "", ""},
        {"provider=microsoft.jet.oledb.4.0; DATA SOURCE = \"/b/c;d.mdb\" ", "/b/c;d.mdb", "", ""},
        // A quote inside a value is a letter; only one that opens a value quotes it.
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/D'Souza/Bases/a.mdb;Persist Security "
         "Info=False;Jet OLEDB:System Database=/home/D'Souza/Bases/System.mdw;Jet "
         "OLEDB:Database Password=it's",
         "/home/D'Souza/Bases/a.mdb", "/home/D'Souza/Bases/System.mdw", "it's"},
        {"Data Source='/b/x;y.mdb';Jet OLEDB:Database Password=p", "/b/x;y.mdb", "", "p"},
        // Quoted values keep their ";", their outer blanks and a doubled quote as one.
        {"Data Source=\"/b/a\"\"b.mdb\";Jet OLEDB:Database Password=\" p;q \"", "/b/a\"b.mdb", "",
         " p;q "},
        {"Data Source = '/h/O''Neil;1/a.mdb' ;Jet OLEDB:System Database=\"'/w.mdw'\"",
         "/h/O'Neil;1/a.mdb", "'/w.mdw'", ""},
    };
    // The text is streamed into each check because the rows share the same three lines, and a
    // failure would not otherwise tell which form broke.
    for (const auto& c : cases) {
        const auto cs = ConnectionString::parse(c.text);
        EXPECT_EQ(cs.dataSource, QString(c.source)) << c.text;
        EXPECT_EQ(cs.systemDatabase, QString(c.workgroup)) << c.text;
        EXPECT_EQ(cs.databasePassword, QString(c.password)) << c.text;
    }
    // Two malformed texts: a part with no "=" and a value whose opening quote is never closed.
    // Both must throw rather than yield a half-filled result.
    EXPECT_EQ(errorNumber([] { ConnectionString::parse("Provider=x;nonsense"); }), errors::Generic);
    EXPECT_EQ(errorNumber([] { ConnectionString::parse("Data Source=\"/b/a.mdb"); }),
              errors::Generic);
}

// What a connection text is built from comes back from it as it was.
TEST(ConnectionString, QuotedValuesComeBackAsTheyWere) {
    // The values cover what could confuse the parser: a separator, quotes of both kinds at the
    // ends and inside, outer blanks, an "=" and nothing at all.
    for (const QString value : {"/home/ana/Bases/a.mdb", "/home/a;b/Bases/a.mdb", "\"quoted\"",
                                "'single'", " blanks ", "it's", "a\"b'c;d", "p=q", ""}) {
        // The added "!" makes the password differ from the data source, so mixing up the two is
        // noticed. It also gives a second shape to quote: "quoted" becomes a value that opens with
        // a quote but does not end with one.
        const QString text =
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + ConnectionString::quote(value) +
            ";Jet OLEDB:Database Password=" + ConnectionString::quote(value + "!");
        const auto cs = ConnectionString::parse(text);
        EXPECT_EQ(cs.dataSource, value) << text.toStdString();
        EXPECT_EQ(cs.databasePassword, value + "!") << text.toStdString();
    }
    // A value that needs no quotes is written as it stands.
    EXPECT_EQ(ConnectionString::quote("C:\\B\\a.mdb"), "C:\\B\\a.mdb");
}

// Gives each test a fresh database and an open connection, so a test may change or delete rows
// without affecting the others.
class ProviderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Row 1 fills every column of TIPOS, while rows 2 and 3 set only ID and NOMBRE, leaving
        // NULLs and the SINO default of 0. NOTAS holds digits on purpose, to show that a text
        // column stays text. SINCLAVE has no primary key, and its doubles 0.1 and 0.2 have no
        // exact binary form. Several tests count on exactly these three rows and values.
        path = folder.createDatabase(
            "T.mdb",
            {"CREATE TABLE TIPOS (ID INTEGER PRIMARY KEY, CORTO SMALLINT, BYTEV BYTE, "
             "SIMPLE SINGLE, DOBLE DOUBLE, MONEDA CURRENCY, FECHA DATETIME, SINO BIT NOT NULL "
             "DEFAULT 0, NOMBRE TEXT(50), NOTAS LONGTEXT, DECI DECIMAL)",
             "INSERT INTO TIPOS VALUES (1, 7, 200, 1.5, 2.25, 3.5, '2005-03-07', -1, 'uno', "
             "'123', 4.5)",
             "INSERT INTO TIPOS (ID, NOMBRE) VALUES (2, 'dos')",
             "INSERT INTO TIPOS (ID, NOMBRE) VALUES (3, 'tres')",
             "CREATE TABLE SINCLAVE (A TEXT(10), B DOUBLE)",
             "INSERT INTO SINCLAVE VALUES ('x', 0.1), ('y', 0.2)"});
        con = std::make_shared<Connection>();
        con->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
                                 ";Persist Security Info=False;Jet OLEDB:System Database=" +
                                 folder.basesPath() + "System.mdw");
        con->open();
    }
    // Declared before con, and members are destroyed in reverse order, so the fixture lets go of
    // its connection before the folder goes.
    TempProgramFolder folder;
    QString path;
    ConnectionPtr con;
};

// Opening must fail on a path that does not exist and must leave no empty file behind, as a plain
// SQLite open with default flags would.
TEST_F(ProviderFixture, NeverCreatesAFile) {
    Connection other;
    other.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.basesPath() +
                              "nuevo.mdb");
    EXPECT_EQ(errorNumber([&] { other.open(); }), errors::Generic);
    EXPECT_FALSE(QFile::exists(folder.basesPath() + "nuevo.mdb"));
    // A file that is not a database.
    QFile junk(folder.basesPath() + "junk.mdb");
    junk.open(QIODevice::WriteOnly);
    // The bytes are no database header, and the error is expected from open() itself, not from the
    // first statement run later.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    other.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + junk.fileName());
    EXPECT_EQ(errorNumber([&] { other.open(); }), errors::Generic);
}

// Spanish descriptions as a Spanish system gives them, the number telling the kind.
TEST_F(ProviderFixture, ErrorsCarryTheirNumberAndASpanishDescription) {
    // One row per kind of failure: the call, its number, its full description and whether it
    // counts as a constraint violation. A %1 in a description stands for the database folder,
    // which differs from run to run.
    struct Case {
        const char* what;
        std::function<void()> fn;
        long number;
        const char* description;
        bool constraint;
    };
    // Placed on an existing row so that the "unknown field" case fails for the name and not for
    // lack of a current record.
    Recordset rs;
    rs.open("SELECT * FROM TIPOS WHERE ID = 1", con);
    Connection missing;
    missing.setConnectionString(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.basesPath() + "NOHAY.mdb");
    // The lambdas capture by reference and run only in the loop below, so rs and missing must
    // outlive this table. Duplicate key and null in a required field share errors::Generic with
    // other failures; only the constraint flag sets them apart.
    const Case cases[] = {
        {"missing file", [&] { missing.open(); }, errors::Generic,
         "No se encuentra el archivo '%1NOHAY.mdb'.", false},
        {"unknown table", [&] { con->execute("SELECT * FROM NOEXISTE"); }, errors::NoSuchTable,
         "El motor de base de datos no puede encontrar la tabla o consulta de entrada 'NOEXISTE'. "
         "Asegúrese de que existe y de que su nombre está escrito correctamente.",
         false},
        {"unknown column", [&] { con->execute("SELECT NOEXISTE FROM TIPOS"); },
         errors::NoSuchColumn,
         "No se han especificado valores para algunos de los parámetros requeridos.", false},
        {"syntax", [&] { con->execute("SELECT * FROM TIPOS WHERE"); }, errors::Syntax,
         "Error de sintaxis en la instrucción SQL.", false},
        {"duplicate key", [&] { con->execute("INSERT INTO TIPOS (ID, NOMBRE) VALUES (1, 'x')"); },
         errors::Generic,
         "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían "
         "valores duplicados en el índice, clave principal o relación. Cambie los datos en el "
         "campo o los campos que contienen datos duplicados, quite el índice o vuelva a "
         "definirlo para permitir entradas duplicadas e inténtelo de nuevo.",
         true},
        {"null in a required field",
         [&] { con->execute("INSERT INTO TIPOS (ID, SINO) VALUES (9, NULL)"); }, errors::Generic,
         "El campo 'TIPOS.SINO' no puede contener un valor nulo porque la propiedad Requerido "
         "para este campo está establecida en True. Escriba un valor en este campo.",
         true},
        // The engine's English never reaches the user.
        {"ambiguous column",
         [&] { con->execute("SELECT ID FROM TIPOS INNER JOIN TIPOS AS B ON TIPOS.ID = B.ID"); },
         errors::Syntax,
         "El campo especificado 'ID' podría hacer referencia a más de una tabla de las "
         "enumeradas en la cláusula FROM de la instrucción SQL.",
         false},
        {"sub-select of two columns",
         [&] { con->execute("SELECT * FROM TIPOS WHERE ID = (SELECT ID, CORTO FROM TIPOS)"); },
         errors::Syntax,
         "Ha escrito una subconsulta que puede devolver más de un campo sin utilizar la palabra "
         "reservada EXISTS en la cláusula FROM de la consulta principal. Corrija la instrucción "
         "SELECT de la subconsulta para solicitar un único campo.",
         false},
        {"aggregate in WHERE", [&] { con->execute("SELECT ID FROM TIPOS WHERE SUM(ID) > 1"); },
         errors::Syntax, "No se puede tener una función de agregado en la cláusula WHERE (SUM()).",
         false},
        {"any other engine text",
         [&] { con->execute("SELECT * FROM TIPOS UNION SELECT ID FROM TIPOS"); }, errors::Generic,
         "Error no especificado en el motor de datos.", false},
        {"a function's own refusal", [&] { con->execute("SELECT CInt(NULL) FROM TIPOS"); },
         errors::Generic, "Uso no válido de Null", false},
        {"unknown field", [&] { rs.value(QStringLiteral("NOEXISTE")); }, errors::ItemNotFound,
         "No se encontró el elemento en la colección que corresponde con el nombre o el "
         "ordinal solicitado.",
         false},
    };
    for (const Case& c : cases) {
        try {
            c.fn();
            // Reached only when the call did not throw. ADD_FAILURE records it and lets the
            // remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ProviderError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
            EXPECT_EQ(e.description(), QString::fromUtf8(c.description).arg(folder.basesPath()))
                << c.what;
            EXPECT_EQ(e.isConstraintViolation(), c.constraint) << c.what;
        }
    }
}

// The field's code follows the column's declared type, while the Value type may be broader: BYTEV
// has its own code 17 yet reads as Integer, and DECI has 131 yet reads as Double. Text comes out
// in Spanish form, so 2.25 reads "2,25" and 2005-03-07 reads "07/03/2005".
TEST_F(ProviderFixture, TypeCodesAndValuesFromDeclaredTypes) {
    Recordset rs;
    rs.open("SELECT * FROM TIPOS WHERE ID = 1", con);
    struct Case {
        const char* name;
        int code;
        ValueType type;
        const char* text;
    } cases[] = {
        {"ID", 3, ValueType::Long, "1"},
        {"CORTO", 2, ValueType::Integer, "7"},
        {"BYTEV", 17, ValueType::Integer, "200"},
        {"SIMPLE", 4, ValueType::Single, "1,5"},
        {"DOBLE", 5, ValueType::Double, "2,25"},
        {"MONEDA", 6, ValueType::Currency, "3,5"},
        {"FECHA", 7, ValueType::Date, "07/03/2005"},
        {"SINO", 11, ValueType::Boolean, "-1"},
        {"NOMBRE", 202, ValueType::Text, "uno"},
        {"NOTAS", 203, ValueType::Text, "123"},
        {"DECI", 131, ValueType::Double, "4,5"},
    };
    for (const auto& c : cases) {
        // Each column is read both by position and by name, so the two ways in must agree.
        const int i = rs.fieldIndex(c.name);
        EXPECT_EQ(rs.field(i).type, c.code) << c.name;
        EXPECT_EQ(rs.value(i).type(), c.type) << c.name;
        EXPECT_EQ(rs.value(c.name).toText(), QString(c.text)) << c.name;
    }
    EXPECT_EQ(errorNumber([&] { rs.value("NOEXISTE"); }), errors::ItemNotFound);
    Recordset count;
    // Computed columns have no declared type to go by, so their codes must come from elsewhere: 3
    // for the count and 202 for the literal. Reading "n" for the alias N shows that names match
    // whatever their case.
    count.open("SELECT COUNT(*) AS N, 'a' AS T FROM TIPOS", con);
    EXPECT_EQ(count.field(0).type, 3);
    EXPECT_EQ(count.field(1).type, 202);
    EXPECT_EQ(count.value("n").toLong(), 3);
}

TEST_F(ProviderFixture, NavigationBothWays) {
    Recordset rs;
    rs.open("SELECT ID FROM TIPOS ORDER BY ID", con);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 3);
    QStringList seen;
    // The loop ends past the last row. That position is legal, but one more moveNext from it is an
    // error, and moveLast below still recovers from it.
    for (; !rs.eof(); rs.moveNext()) seen << rs.value(0).toText();
    EXPECT_EQ(seen, QStringList({"1", "2", "3"}));
    EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), errors::NoCurrentRecord);
    rs.moveLast();
    EXPECT_EQ(rs.value(0).toLong(), 3);
    // From row 3 the three steps go to 2, to 1, and then before the first row, where bof becomes
    // true without an error.
    rs.movePrevious();
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    rs.moveFirst();
    EXPECT_EQ(rs.value("id").toLong(), 1);

    Recordset none;
    none.open("SELECT ID FROM TIPOS WHERE ID > 99", con);
    // An empty result is at both ends at once. Its columns are still known, but reading a value
    // fails for want of a row.
    EXPECT_TRUE(none.bof() && none.eof());
    EXPECT_EQ(none.fieldCount(), 1);
    EXPECT_EQ(errorNumber([&] { none.value(0); }), errors::NoCurrentRecord);
}

TEST_F(ProviderFixture, EditAddNewAndCancel) {
    Recordset rs;
    rs.open("SELECT ID, NOMBRE, DOBLE, FECHA, SINO FROM TIPOS WHERE ID = 2", con);
    ASSERT_TRUE(rs.editable());
    // Text is converted to the column's type: "1.234,5" is stored as 1234.5 and "31/12/2005" as
    // 2005-12-31.
    rs.setValue("NOMBRE", Value("cambiado"));
    rs.setValue("DOBLE", Value("1.234,5"));  // typed the Spanish way
    rs.setValue("FECHA", Value("31/12/2005"));
    rs.update();
    EXPECT_EQ(TempProgramFolder::scalar(
                  path, "SELECT NOMBRE || '|' || DOBLE || '|' || FECHA FROM TIPOS WHERE ID=2"),
              "cambiado|1234.5|2005-12-31");

    // Cancelling goes back to the last saved value, "cambiado", not to the 'dos' the recordset was
    // opened with.
    rs.setValue("NOMBRE", Value("no"));
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("NOMBRE").toText(), "cambiado");

    // The new row stays in the recordset and is current after update(), although ID 9 does not
    // meet the query's ID = 2. SINO is never set here, so its false must come from the table's
    // default.
    rs.addNew();
    rs.setValue("ID", Value(int32_t(9)));
    rs.setValue("NOMBRE", Value(""));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("SINO").toBoolean(), false) << "defaults read back";
    EXPECT_EQ(TempProgramFolder::scalar(path, "SELECT COUNT(*) FROM TIPOS WHERE ID=9 AND SINO=0"),
              "1");

    // The conversion fails in setValue itself, before any update(); cancelUpdate then ends the
    // edit.
    EXPECT_EQ(errorNumber([&] { rs.setValue("DOBLE", Value("doce")); }), errors::TypeMismatch);
    rs.cancelUpdate();

    // A count has no single table row behind it to write to, so the recordset is read-only and
    // refuses setValue.
    Recordset join;
    join.open("SELECT COUNT(*) AS N FROM TIPOS", con);
    EXPECT_FALSE(join.editable());
    EXPECT_EQ(errorNumber([&] { join.setValue(0, Value(1)); }), errors::NotEditable);
}

// Without a primary key the update must still find its own row. Row 'y' goes from 0.2 to 0.5, and
// row 'x' keeping 0.1 shows that the write did not spread.
TEST_F(ProviderFixture, EditsATableWithoutKeyOrWithFloatingColumns) {
    Recordset rs;
    rs.open("SELECT A, B FROM SINCLAVE WHERE A = 'y'", con);
    rs.setValue("B", Value(0.5));
    rs.update();
    EXPECT_EQ(TempProgramFolder::scalar(path, "SELECT B FROM SINCLAVE WHERE A='y'"), "0.5");
    EXPECT_EQ(TempProgramFolder::scalar(path, "SELECT B FROM SINCLAVE WHERE A='x'"), "0.1");
}

TEST_F(ProviderFixture, ActionStatementsAndErrors) {
    Recordset rs;
    // A recordset accepts a statement that returns no rows: it runs at once and leaves the
    // recordset at eof with no fields.
    rs.open("DELETE FROM TIPOS WHERE ID = 3", con);
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.fieldCount(), 0);
    // execute returns the number of rows affected and binds values to the "?" marks in order. Row
    // 3 was deleted above, so ID <= 2 matches the 2 rows left.
    EXPECT_EQ(con->execute("UPDATE TIPOS SET NOMBRE = ? WHERE ID <= ?", {Value("z"), Value(2)}), 2);
    EXPECT_EQ(errorNumber([&] { con->execute("INSERT INTO TIPOS (ID) VALUES (1)"); }),
              errors::Generic);
    EXPECT_EQ(errorNumber([&] { con->execute("SELEC x"); }), errors::Syntax);
    EXPECT_EQ(errorNumber([&] { con->execute("SELECT * FROM NADA"); }), errors::NoSuchTable);
    EXPECT_EQ(errorNumber([&] { con->execute("SELECT NADA FROM TIPOS"); }), errors::NoSuchColumn);
    // A "?" with no value supplied reports the same error as an unknown column name, instead of
    // running as NULL.
    EXPECT_EQ(errorNumber([&] { con->execute("SELECT ? FROM TIPOS"); }), errors::NoSuchColumn);
}

// Closing reaches the recordsets still open on the connection. After that, a second close and a
// new open on it both fail with ObjectClosed.
TEST_F(ProviderFixture, ClosingTheConnectionClosesItsRecordsets) {
    Recordset rs;
    rs.open("SELECT ID FROM TIPOS", con);
    con->close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(errorNumber([&] { con->close(); }), errors::ObjectClosed);
    EXPECT_EQ(errorNumber([&] { rs.open("SELECT 1", con); }), errors::ObjectClosed);
}

TEST_F(ProviderFixture, NoImplicitTransaction) {
    // No commit follows: outside a Transaction, each statement must be in the file when execute
    // returns.
    con->execute("UPDATE TIPOS SET NOMBRE = 'visto' WHERE ID = 1");
    // Another connection sees the change at once.
    EXPECT_EQ(TempProgramFolder::scalar(path, "SELECT NOMBRE FROM TIPOS WHERE ID=1"), "visto");
}
