/*
 * Checks the DAO-style database layer together with the connections and recordsets that use the
 * same file. Each test starts from a fresh database with one table and one row, changes it through
 * dao::Database, closes it and opens it again, so that what is checked comes from the file and not
 * from the objects still in memory. Failures are compared by provider error number. Opens are
 * exclusive where a test changes a table's design or the password, and an exclusive open and an
 * ordinary connection shut each other out.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/provider/Catalog.h"
#include "platform/provider/Dao.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "tests/support/TempProgramFolder.h"

using namespace kestro::data;
using kestro::Value;
using kestro::test::TempProgramFolder;

namespace {
// Gives the number of the ProviderError that fn throws, or 0 when it throws nothing. Any other
// exception passes through and fails the test.
long errorNumber(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ProviderError& e) {
        return e.number();
    }
    return 0;
}

// An empty password leaves the attribute out of the connection string altogether. The texts are
// joined as they are, so a password with ";" would be cut here; the DAO tests use ";pwd=" for
// those.
ConnectionPtr connect(const QString& path, const QString& password = QString()) {
    auto con = std::make_shared<Connection>();
    QString text = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
    if (!password.isEmpty()) text += ";Jet OLEDB:Database Password=" + password;
    con->setConnectionString(text);
    con->open();
    return con;
}

// The table name goes straight into the SQL text.
QString count(const ConnectionPtr& con, const QString& table) {
    Recordset rs;
    rs.open("SELECT COUNT(*) FROM " + table, con);
    return rs.value(0).toText();
}
}  // namespace

class Dao : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.createDatabase("BDDG05.mdb",
                                     {"CREATE TABLE TBBSPARTI (BSPADNI TEXT(9), BSPANOMB TEXT(50))",
                                      "INSERT INTO TBBSPARTI VALUES ('1', 'Ana')"});
    }
    TempProgramFolder folder;
    QString path;
};

TEST_F(Dao, TableDefinitionsFieldsAndANewDescribedTextField) {
    auto db = dao::Database::OpenDatabase(path, true, false, "");
    EXPECT_EQ(errorNumber([&] { db->tableDef("NOEXISTE"); }), errors::ItemNotFound);
    auto& table = db->tableDef("TBBSPARTI");
    // Field names are found without regard to case; the table was created with BSPANOMB.
    EXPECT_EQ(table.field("bspanomb").size(), 50);
    EXPECT_EQ(errorNumber([&] { table.field("BSPAMSMA"); }), errors::ItemNotFound);

    // appendField returns the field as it now stands in the table, so the changes below go to the
    // table and not to the loose field from createField.
    auto& added = table.appendField(table.createField("BSPAMSMA", dao::dbText, 1));
    added.setOrdinalPosition(24);
    // A description does not exist until it has been appended; setting it earlier is an error and
    // does not create it. Hence the append with a blank and then the real text.
    EXPECT_EQ(errorNumber([&] { added.setProperty("Description", Value("x")); }),
              errors::PropertyNotFound);
    added.appendProperty(added.createProperty("Description", dao::dbText, Value(" ")));
    added.setProperty("Description", Value("Módulo de sensibilización medioambiental (S/N)"));
    db->close();

    auto again = dao::Database::OpenDatabase(path, true, false, "");
    auto& field = again->tableDef("TBBSPARTI").field("BSPAMSMA");
    EXPECT_EQ(field.size(), 1);
    // The position is kept as given, though the table has just three fields.
    EXPECT_EQ(field.ordinalPosition(), 24);
    EXPECT_EQ(field.property("Description").toText(),
              "Módulo de sensibilización medioambiental (S/N)");
}

TEST_F(Dao, AMissingFileIsItsOwnNumber) {
    EXPECT_EQ(errorNumber([&] {
                  dao::Database::OpenDatabase(folder.basesPath() + "NOHAY.mdb", true, false, "");
              }),
              3024);
}

TEST_F(Dao, ExclusiveOpenRefusedWhileAnotherConnectionIsOpen) {
    auto shared = connect(path);
    // The refusal has a different number on each side: FileInUse for an exclusive open that finds
    // others there, Generic for a connection that meets an exclusive holder.
    EXPECT_EQ(errorNumber([&] { dao::Database::OpenDatabase(path, true, false, ""); }),
              native::FileInUse);
    shared->close();
    auto db = dao::Database::OpenDatabase(path, true, false, "");
    EXPECT_EQ(errorNumber([&] { connect(path); }), errors::Generic) << "held alone";
    db->close();
    // The connection is dropped at the end of this statement, so nobody holds the file when the
    // lock file is looked for.
    EXPECT_NO_THROW(connect(path));
    EXPECT_FALSE(QFile::exists(folder.basesPath() + "BDDG05.ldb")) << "the last one out removes it";
}

TEST_F(Dao, SavedQueryReplacedInsideATransaction) {
    {
        // The block ends the connection before the DAO side opens the file.
        auto con = connect(path);
        Catalog(*con).appendView("Con_Trac_J_IF", "SELECT BSPADNI FROM TBBSPARTI");
    }
    auto db = dao::Database::OpenDatabase(path, false, false, "");
    EXPECT_FALSE(db->hasQueryDef("Con_Trac_J_IF_II"));
    db->beginTrans();
    // A saved query is dropped with DROP TABLE, as a table would be, and its name can be used
    // again in the same transaction.
    db->execute("DROP TABLE Con_Trac_J_IF");
    // Made first because the next query selects from it.
    db->createQueryDef("Con_Trac_J_IF_II", "SELECT * From TBBSPARTI WHERE BSPADNI<>'9'");
    db->createQueryDef("Con_Trac_J_IF", "SELECT BSPANOMB FROM Con_Trac_J_IF_II");
    db->commitTrans();
    db->beginTrans();
    // Undone by the rollback: if the drop had held, the recordset at the end could not open this
    // query.
    db->execute("DROP TABLE Con_Trac_J_IF");
    db->rollback();
    EXPECT_TRUE(db->hasQueryDef("Con_Trac_J_IF_II"));
    db->close();
    auto con = connect(path);
    Recordset rs;
    rs.open("SELECT BSPANOMB FROM Con_Trac_J_IF", con);
    EXPECT_EQ(rs.value(0).toText(), "Ana") << "a query built on another, seen by a new connection";
}

TEST_F(Dao, PasswordsRightWrongNoneChangedAndRemoved) {
    // An unprotected file opens with any password.
    EXPECT_NO_THROW(connect(path, "cualquiera"));

    // Opened alone, since the password change affects the whole file.
    auto db = dao::Database::OpenDatabase(path, true, false, "");
    db->newPassword("", "Clave-Secreta1");
    // Written after the password is set, so it must reach the protected file too; the count of 2
    // further down depends on it.
    db->execute("INSERT INTO TBBSPARTI VALUES ('2', 'Jon')");
    db->close();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("SQLite format 3")) << "unreadable as SQLite";
    EXPECT_FALSE(bytes.contains("Clave-Secreta1"));
    EXPECT_FALSE(bytes.contains("Ana")) << "no plain text of the data either";

    EXPECT_EQ(errorNumber([&] { connect(path); }), errors::NotValidPassword);
    EXPECT_EQ(errorNumber([&] { connect(path, "mala"); }), errors::NotValidPassword);
    // The DAO side passes its password as ";pwd=" and must refuse a wrong one with the same number
    // as a connection.
    EXPECT_EQ(errorNumber([&] { dao::Database::OpenDatabase(path, true, false, ";pwd=mala"); }),
              errors::NotValidPassword);
    {
        auto first = connect(path, "Clave-Secreta1");
        auto second = connect(path, "Clave-Secreta1");  // shares the working copy
        EXPECT_EQ(count(second, "TBBSPARTI"), "2");
        // Not yet written back to the protected file, but second sees it at once: the count falls
        // from 2 to 1.
        first->execute("DELETE FROM TBBSPARTI WHERE BSPADNI = '1'");
        EXPECT_EQ(count(second, "TBBSPARTI"), "1");
    }
    // Written back when the last connection closed.
    EXPECT_EQ(count(connect(path, "Clave-Secreta1"), "TBBSPARTI"), "1");

    auto change = dao::Database::OpenDatabase(path, true, false, ";pwd=Clave-Secreta1");
    // A wrong old password changes nothing, and the same open database then accepts the right one.
    EXPECT_EQ(errorNumber([&] { change->newPassword("otra", "nueva"); }), errors::NotValidPassword);
    change->newPassword("Clave-Secreta1", "");
    change->close();
    // scalar is given no password, so it can read the file only if the protection is really gone.
    EXPECT_EQ(TempProgramFolder::scalar(path, "SELECT COUNT(*) FROM TBBSPARTI"), "1")
        << "plain SQLite again";

    // A password holding ";" or quotes is the whole text after ";pwd=".
    for (const char* password : {"A;B", "\"Q\"", " 'S; "}) {
        auto set = dao::Database::OpenDatabase(path, true, false, "");
        set->newPassword("", password);
        set->close();
        auto again = dao::Database::OpenDatabase(path, true, false, QString(";pwd=") + password);
        again->newPassword(password, "");
        again->close();
    }
}
