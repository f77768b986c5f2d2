/*
 * Covers Crea_Consulta and Elimina_Consulta, which keep a named query inside the program database.
 * The fixture builds two files: dg holds TBBSPARTI with two rows, programa is the one con stays
 * open on, and viewText writes a query that reaches from the second into the first. Tests save
 * such a query, then read it through RsADO or inspect it with Catalog, while ModalRecorder counts
 * the error boxes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "lib/data/clsAcDat.h"
#include "platform/provider/Catalog.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::data::Catalog;
using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {
// The path sits between single quotes in the SQL, so each quote in it is doubled: D'Elia becomes
// D''Elia. Without that the literal would end early.
QString viewText(const QString& path) {
    return "SELECT * FROM TBBSPARTI IN '" + QString(path).replace('\'', "''") + "'";
}
}  // namespace

class SavedQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        dg = folder.createDatabase("BDDG05.mdb",
                                   {"CREATE TABLE TBBSPARTI (BSPADNI TEXT(9), BSPANOMB TEXT(50))",
                                    "INSERT INTO TBBSPARTI VALUES ('1', 'Ana'), ('2', 'Jon')"});
        programa = folder.createDatabase("BDTR05.mdb", {"CREATE TABLE TBBSPARTR (X SMALLINT)"});
        ASSERT_TRUE(datos.ConectaADO(con, programa));
    }
    void TearDown() override {
        // con is null if SetUp could not connect, and disconnecting a null connection would put up
        // an error box.
        if (con) datos.DesConectaADO(con);
    }
    QString scalar(const QString& sql) {
        RecordsetPtr rs;
        // A failed statement and a result without rows both give an empty text, so an expected "0"
        // or "2" cannot be met by an error.
        if (!datos.RsADO(rs, con, sql) || rs->eof()) return QString();
        return rs->value(0).toText();
    }
    TempProgramFolder folder;
    clsAcDat datos;
    ConnectionPtr con;
    QString dg, programa;
};

TEST_F(SavedQueries, AppendedOnceWithoutMessageAndUsable) {
    ModalRecorder boxes;
    EXPECT_TRUE(datos.Crea_Consulta(con, "Con_TBBSPARTI", viewText(dg)));
    EXPECT_EQ(boxes.count(), 0);
    // TBBSPARTR is empty, so the join gives 0 rows; the point is that a local table and a saved
    // query over another file work in one statement.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBBSPARTR INNER JOIN Con_TBBSPARTI ON 1=1"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Con_TBBSPARTI"), "2");
    // It stays in the file: a second connection, and a grid's shorter connection string, see it.
    ConnectionPtr other;
    ASSERT_TRUE(datos.ConectaADO(other, programa));
    RecordsetPtr rs;
    ASSERT_TRUE(datos.RsADO(rs, other, "SELECT BSPANOMB FROM Con_TBBSPARTI ORDER BY BSPADNI"));
    EXPECT_EQ(rs->value(0).toText(), "Ana");
    datos.DesConectaADO(other);
    auto grid = std::make_shared<kestro::data::Connection>();
    grid->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + programa +
                              ";Persist Security Info=False");
    grid->open();
    kestro::data::Recordset gridRows;
    gridRows.open("SELECT * FROM Con_TBBSPARTI", grid);
    EXPECT_EQ(gridRows.recordCount(), 2);
}

TEST_F(SavedQueries, ReplacedWithANewPathEvenWhenNamedInAnotherCase) {
    ModalRecorder boxes;
    ASSERT_TRUE(datos.Crea_Consulta(con, "con_tbbsparti", viewText(dg)));
    const QString moved = folder.file("otra/BDDG05.mdb");
    QDir().mkpath(folder.file("otra"));
    QFile::copy(dg, moved);
    // The moved copy keeps one row and the old file two, so a count of 1 below can come only from
    // the new path.
    TempProgramFolder::exec(moved, {"DELETE FROM TBBSPARTI WHERE BSPADNI = '2'"});
    EXPECT_TRUE(datos.Crea_Consulta(con, "Con_TBBSPARTI", viewText(moved)));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(Catalog(*con).viewCommand("Con_TBBSPARTI"), viewText(moved));
    EXPECT_EQ(Catalog(*con).views().size(), 1u);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Con_TBBSPARTI"), "1");
}

TEST_F(SavedQueries, AProcedureOfTheNameGivesWayToTheView) {
    ModalRecorder boxes;
    Catalog(*con).appendProcedure("Con_TBBSPARTI", "DELETE * FROM TBBSPARTR");
    EXPECT_TRUE(datos.Crea_Consulta(con, "Con_TBBSPARTI", viewText(dg)));
    EXPECT_TRUE(Catalog(*con).procedures().empty());
    EXPECT_EQ(Catalog(*con).views(), std::vector<QString>{"Con_TBBSPARTI"});
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SavedQueries, ATableOfTheNameStaysAndTheCallFails) {
    RecordsetPtr rs;
    ASSERT_TRUE(datos.RsADO(rs, con, "CREATE TABLE Con_TBBSPARTI (BSPADNI TEXT(9))"));
    ModalRecorder boxes;
    EXPECT_FALSE(datos.Crea_Consulta(con, "Con_TBBSPARTI", viewText(dg)));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Brennic");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Con_TBBSPARTI"), "0") << "the table is untouched";
}

TEST_F(SavedQueries, APathWithAQuoteAndTheCatalogueListing) {
    const QString odd = folder.file("D'Elia/BDDG05.mdb");
    QDir().mkpath(folder.file("D'Elia"));
    QFile::copy(dg, odd);
    ModalRecorder boxes;
    EXPECT_TRUE(datos.Crea_Consulta(con, "Con_TBBSPARTI", viewText(odd)));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Con_TBBSPARTI"), "2");
    EXPECT_EQ(boxes.count(), 0);

    std::vector<QString> listed;
    for (const auto& t : Catalog(*con).tables()) listed.push_back(t.name + ":" + t.type);
    EXPECT_EQ(listed, (std::vector<QString>{"Con_TBBSPARTI:VIEW", "MSysKestroQueries:SYSTEM TABLE",
                                            "TBBSPARTR:TABLE"}));
    EXPECT_TRUE(datos.Elimina_Consulta(con, "Con_TBBSPARTI"));
    // The first call removed the query, so the second finds no such item and reports error 3265.
    EXPECT_FALSE(datos.Elimina_Consulta(con, "Con_TBBSPARTI"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("3265 - "));
}

TEST_F(SavedQueries, ABadTextLeavesNoView) {
    ModalRecorder boxes;
    // The text is checked when the query is saved: its table does not exist, so the call fails at
    // once instead of storing a query that breaks on first use.
    EXPECT_FALSE(datos.Crea_Consulta(con, "Con_X", "SELECT * FROM NOEXISTE"));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(Catalog(*con).views().empty());
}
