/*
 * Follows one database row through its round trip: Lee_Registro runs a query and returns a
 * T_Registro with one entry per column, the test changes values in it, and Escribe_Registro is
 * given the same query to store them. Whether that query finds a row decides between updating it
 * and adding a new one, so both calls need the same text. Flags come from the OBLIGA table. Errors
 * show one box with an empty title; a failed read returns null and a failed write changes nothing.
 * Stored results are checked by scalar, which reads the file by its path.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <functional>

#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::Value;
using kestro::ValueType;
using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {

class Registro : public ::testing::Test {
  protected:
    void SetUp() override {
        // OBLIGA marks NOMBRE as mandatory with -1 and IMPORTE as not with 0, and has no row for
        // the other FICHA columns; the flag checks rely on these three cases. PROY_J and PROY_G
        // share their key values so that a join pairs them one to one.
        base = folder.createDatabase(
            "BDLA05.mdb",
            {"CREATE TABLE FICHA (NIF TEXT(9) COLLATE NOCASE NOT NULL, ID SMALLINT NOT NULL, "
             "NOMBRE TEXT(50) COLLATE NOCASE, IMPORTE DOUBLE, FECHA DATETIME, "
             "OK BIT NOT NULL DEFAULT 0, PRIMARY KEY (NIF, ID))",
             "CREATE TABLE OBLIGA (TABLA TEXT(50) COLLATE NOCASE NOT NULL, "
             "CAMPO TEXT(50) COLLATE NOCASE NOT NULL, OBLIGA BIT NOT NULL DEFAULT 0, "
             "PRIMARY KEY (TABLA, CAMPO))",
             "INSERT INTO OBLIGA VALUES ('FICHA', 'NOMBRE', -1), ('FICHA', 'IMPORTE', 0)",
             // A project's justification and its granted figures, read together.
             "CREATE TABLE PROY_J (NIF TEXT(9) COLLATE NOCASE NOT NULL, ID SMALLINT NOT NULL, "
             "INGRESO DOUBLE, PRIMARY KEY (NIF, ID))",
             "CREATE TABLE PROY_G (NIF TEXT(9) COLLATE NOCASE NOT NULL, ID SMALLINT NOT NULL, "
             "TOTAL DOUBLE, PRIMARY KEY (NIF, ID))",
             "INSERT INTO PROY_J VALUES ('A1', 1, 10), ('A1', 2, 20)",
             "INSERT INTO PROY_G VALUES ('A1', 1, 1000), ('A1', 2, 2000)"});
        ASSERT_TRUE(datos.ConectaADO(con, base));
    }
    void TearDown() override {
        if (con) datos.DesConectaADO(con);
    }
    QString scalar(const QString& sql) { return TempProgramFolder::scalar(base, sql); }

    static const char* kFicha;
    TempProgramFolder folder;
    QString base;
    clsAcDat datos;
    ConnectionPtr con;
};

// NIF and ID are the whole primary key of FICHA, so this matches one row at most: none until a
// test inserts it.
const char* Registro::kFicha = "SELECT * FROM FICHA WHERE NIF = 'A1' AND ID = 1";

}  // namespace

TEST_F(Registro, NoRowGivesEveryColumnEmptyWithFlagsAndTypes) {
    ModalRecorder boxes;
    T_RegistroPtr col = datos.Lee_Registro(con, "FICHA", kFicha);
    ASSERT_TRUE(col);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(col->Tabla(), "FICHA");
    // A column without a row in OBLIGA keeps the number 0 as its flag, while one with a row gets a
    // real True or False. Types follow the declared columns: TEXT gives 202, SMALLINT 2, DOUBLE 5,
    // DATETIME 7 and BIT 11.
    struct Expected {
        const char* name;
        Value flag;
        int type;
    } expected[] = {
        {"NIF", Value(int32_t(0)), 202}, {"ID", Value(int32_t(0)), 2},
        {"NOMBRE", Value(true), 202},    {"IMPORTE", Value(false), 5},
        {"FECHA", Value(int32_t(0)), 7}, {"OK", Value(int32_t(0)), 11},
    };
    ASSERT_EQ(col->Count(), 6);
    for (int i = 1; i <= 6; ++i) {
        const T_Campo& c = col->Campo(i);
        const Expected& e = expected[i - 1];
        ASSERT_EQ(c.Count(), 4);
        EXPECT_EQ(c.Item(1), Value(e.name));
        // With no row to read, the value is an empty text rather than Null; a Null column in a
        // stored row does come back as Null.
        EXPECT_EQ(c.Item(2), Value(QString())) << e.name;
        EXPECT_EQ(c.Item(3), e.flag) << e.name;
        EXPECT_EQ(c.Item(4), Value(int32_t(e.type))) << e.name;
    }
}

// A position outside the entries, or outside an entry's four items, is the
// subscript-out-of-range error, never a read past the end.
TEST_F(Registro, APositionOutsideTheCollectionIsSubscriptOutOfRange) {
    T_RegistroPtr col = datos.Lee_Registro(con, "FICHA", kFicha);
    ASSERT_TRUE(col);
    const T_Registro& leido = *col;
    // FICHA has six columns and an entry four items, both counted from 1, so entries 0, -1 and 7
    // and items 0 and 5 fall outside. Some calls go through the const reference so that const and
    // non-const access are both tried.
    const std::function<void()> fuera[] = {
        [&] { col->Campo(0); },         [&] { col->Campo(7); },
        [&] { leido.Campo(-1); },       [&] { col->Campo(1).Item(0); },
        [&] { col->Campo(1).Item(5); }, [&] { leido.Campo(6).Item(5); }};
    for (size_t i = 0; i < std::size(fuera); ++i) {
        SCOPED_TRACE(i);
        try {
            fuera[i]();
            ADD_FAILURE() << "no error";
        } catch (const kestro::data::ProviderError& e) {
            EXPECT_EQ(e.number(), kestro::data::errors::SubscriptOutOfRange);
            EXPECT_EQ(e.number(), 9);
            EXPECT_EQ(e.description(), "El subíndice está fuera del intervalo");
        }
    }
}

TEST_F(Registro, NoRowWrittenBackAddsOneRowThenASecondWriteUpdatesIt) {
    ModalRecorder boxes;
    T_RegistroPtr col = datos.Lee_Registro(con, "FICHA", kFicha);
    ASSERT_TRUE(col);
    col->Campo(1).Valor() = Value("A1");
    col->Campo(2).Valor() = Value("1");
    // The dot groups thousands and the comma marks decimals, so 1.234,5 is stored as 1234.5; the
    // date below is read day first and stored as 2005-12-31.
    col->Campo(4).Valor() = Value("1.234,5");  // typed the Spanish way
    col->Campo(5).Valor() = Value("31/12/2005");
    // The table name can be an arbitrary text here, since the query reads a single table; with a
    // join it decides where the values go.
    ASSERT_TRUE(datos.Escribe_Registro(con, "cualquier texto", kFicha, col));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FICHA"), "1");
    // Empty texts: Null in a text column, False in a yes/no column.
    EXPECT_EQ(scalar("SELECT quote(NOMBRE) || '|' || IMPORTE || '|' || FECHA || '|' || OK "
                     "FROM FICHA"),
              "NULL|1234.5|2005-12-31|0");

    col = datos.Lee_Registro(con, "FICHA", kFicha);
    ASSERT_TRUE(col);
    EXPECT_EQ(col->Campo(4).Valor(), Value(1234.5));
    EXPECT_TRUE(col->Campo(3).Valor().isNull());
    EXPECT_EQ(col->Campo(6).Valor(), Value(false));
    col->Campo(3).Valor() = Value("Ana O'Neill");
    col->Campo(6).Valor() = Value(true);
    ASSERT_TRUE(datos.Escribe_Registro(con, "FICHA", kFicha, col));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FICHA"), "1");
    EXPECT_EQ(scalar("SELECT NOMBRE || '|' || IMPORTE || '|' || OK FROM FICHA"),
              "Ana O'Neill|1234.5|-1");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Registro, TwoRowsReadAndWriteTheFirst) {
    TempProgramFolder::exec(base, {"INSERT INTO FICHA (NIF, ID, NOMBRE) VALUES "
                                   "('B', 1, 'uno'), ('B', 2, 'dos')"});
    // The ordering fixes which row counts as the first, for the read and again for the write;
    // without it the two could differ.
    const QString sql = "SELECT * FROM FICHA WHERE NIF = 'B' ORDER BY ID";
    T_RegistroPtr col = datos.Lee_Registro(con, "FICHA", sql);
    ASSERT_TRUE(col);
    EXPECT_EQ(col->Campo(3).Valor(), Value("uno"));
    col->Campo(3).Valor() = Value("primero");
    ASSERT_TRUE(datos.Escribe_Registro(con, "FICHA", sql, col));
    EXPECT_EQ(scalar("SELECT group_concat(NOMBRE, ',') FROM (SELECT NOMBRE FROM FICHA "
                     "WHERE NIF = 'B' ORDER BY ID)"),
              "primero,dos");
}

TEST_F(Registro, FailedWritesShowOneBoxWithEmptyTitleAndWriteNothing) {
    TempProgramFolder::exec(base, {"INSERT INTO FICHA (NIF, ID, NOMBRE, IMPORTE) "
                                   "VALUES ('A1', 1, 'antes', 5)"});
    struct Case {
        const char* what;
        const char* entry;  // name of the entry given the bad value
        Value value;
        QString textStart;
    } cases[] = {
        {"a column the query lacks", "NOEXISTE", Value("x"), "3265 - "},
        {"text in a number column", "IMPORTE", Value("mucho"), "-2147217913 - "},
        {"a key left without value", "NIF", Value(""), "-2147467259 - "},
        {"a text longer than its column", "NIF", Value("B123456789"),
         "-2147467259 - El campo es demasiado pequeño"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        T_RegistroPtr col = datos.Lee_Registro(con, "FICHA", kFicha);
        ASSERT_TRUE(col);
        col->Campo(3).Valor() = Value("despues");  // written first, must not stay
        // Busca gives null for a name with no entry, as for NOEXISTE, so that case adds an entry
        // of its own; the others overwrite the value already read.
        if (T_Campo* campo = col->Busca(c.entry))
            campo->Valor() = c.value;
        else
            col->Add(T_Campo(c.entry, c.value, Value(int32_t(0)), Value(int32_t(202))));
        ModalRecorder boxes;
        EXPECT_FALSE(datos.Escribe_Registro(con, "FICHA", kFicha, col));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "");
        EXPECT_EQ(boxes.last().icon, int(QMessageBox::Critical));
        EXPECT_TRUE(boxes.last().text.startsWith(c.textStart)) << boxes.last().text.toStdString();
        EXPECT_EQ(scalar("SELECT NOMBRE || '|' || IMPORTE FROM FICHA"), "antes|5.0");
    }
}

TEST_F(Registro, ReadFailuresReportAndGiveNone) {
    // Without OBLIGA even the valid query kFicha fails, because the flags cannot be read; the
    // first query also names a table that does not exist.
    TempProgramFolder::exec(base, {"DROP TABLE OBLIGA"});
    for (const char* sql : {"SELECT * FROM NOEXISTE", kFicha}) {
        ModalRecorder boxes;
        EXPECT_EQ(datos.Lee_Registro(con, "FICHA", sql), nullptr) << sql;
        ASSERT_EQ(boxes.count(), 1) << sql;
        EXPECT_EQ(boxes.last().title, "");
        EXPECT_TRUE(boxes.last().text.contains(" - "));
    }
}

TEST_F(Registro, AJoinIsWrittenBackToTheNamedTableOnly) {
    const QString sql =
        "SELECT PROY_J.NIF, PROY_J.ID, PROY_J.INGRESO, PROY_G.TOTAL FROM PROY_J INNER JOIN "
        "PROY_G ON PROY_J.NIF = PROY_G.NIF AND PROY_J.ID = PROY_G.ID "
        "WHERE PROY_J.NIF = 'A1' AND PROY_J.ID = 2";
    ModalRecorder boxes;
    T_RegistroPtr col = datos.Lee_Registro(con, "PROY_J", sql);
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 4);
    EXPECT_EQ(col->Campo(4).Valor(), Value(2000.0));
    // Only the row with ID 2 matches, so 25,5 replaces 20 there and the 10 of ID 1 stays. The
    // TOTAL entry belongs to PROY_G and is skipped without an error, as the named table is PROY_J.
    col->Campo(3).Valor() = Value("25,5");
    col->Campo(4).Valor() = Value("0");  // the granted amount, never to be written
    ASSERT_TRUE(datos.Escribe_Registro(con, "PROY_J", sql, col));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(scalar("SELECT group_concat(INGRESO, ',') FROM (SELECT INGRESO FROM PROY_J "
                     "ORDER BY ID)"),
              "10.0,25.5");
    EXPECT_EQ(scalar("SELECT group_concat(TOTAL, ',') FROM (SELECT TOTAL FROM PROY_G "
                     "ORDER BY ID)"),
              "1000.0,2000.0");
}

TEST_F(Registro, AJoinWithoutItsRowAddsItToTheNamedTable) {
    // PROY_G gets a key that PROY_J lacks, so the join finds nothing and the write has to add a
    // row. It goes to PROY_J with INGRESO 7, while the 9 given for TOTAL is dropped and PROY_G
    // keeps its 300.
    TempProgramFolder::exec(base, {"INSERT INTO PROY_G VALUES ('A1', 3, 300)"});
    const QString sql =
        "SELECT PROY_J.NIF, PROY_J.ID, PROY_J.INGRESO, PROY_G.TOTAL FROM PROY_J INNER JOIN "
        "PROY_G ON PROY_J.NIF = PROY_G.NIF AND PROY_J.ID = PROY_G.ID "
        "WHERE PROY_J.NIF = 'A1' AND PROY_J.ID = 3";
    T_RegistroPtr col = datos.Lee_Registro(con, "PROY_J", sql);
    ASSERT_TRUE(col);
    col->Campo(1).Valor() = Value("A1");
    col->Campo(2).Valor() = Value("3");
    col->Campo(3).Valor() = Value("7");
    col->Campo(4).Valor() = Value("9");
    ASSERT_TRUE(datos.Escribe_Registro(con, "PROY_J", sql, col));
    EXPECT_EQ(scalar("SELECT INGRESO FROM PROY_J WHERE ID = 3"), "7.0");
    EXPECT_EQ(scalar("SELECT TOTAL FROM PROY_G WHERE ID = 3"), "300.0");
}
