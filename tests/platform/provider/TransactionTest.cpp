/*
 * Checks that a Transaction covers work on two database files done through one connection. The
 * connection opens only A.mdb and reaches B.mdb through an IN clause naming its path. Each test
 * changes rows inside a Transaction's scope, lets it end with or without commit(), and then counts
 * the rows in both files by path.
 */
#include <gtest/gtest.h>

#include "platform/provider/Connection.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Transaction.h"
#include "tests/support/TempProgramFolder.h"

using namespace kestro::data;
using kestro::Value;
using kestro::test::TempProgramFolder;

namespace {

class TransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        a = folder.createDatabase(
            "A.mdb", {"CREATE TABLE T (ID INTEGER PRIMARY KEY)", "INSERT INTO T VALUES (1), (2)"});
        b = folder.createDatabase(
            "B.mdb", {"CREATE TABLE U (ID INTEGER PRIMARY KEY)", "INSERT INTO U VALUES (1), (2)"});
        con = std::make_shared<Connection>();
        con->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + a);
        con->open();
    }
    QString count(const QString& path, const char* table) {
        return TempProgramFolder::scalar(path, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    }
    // Deletes row 1 from both files on the one connection.
    void deleteBoth() {
        // Both deletes must run inside the caller's Transaction; run without one, each would stand
        // alone.
        con->execute("DELETE * FROM T WHERE ID=?", {Value(1)});
        con->execute("DELETE * FROM U IN '" + b + "' WHERE ID=?", {Value(1)});
    }
    TempProgramFolder folder;
    QString a, b;
    ConnectionPtr con;
};

TEST_F(TransactionTest, ACommitWritesBothFilesAndLeavingWithoutOneWritesNeither) {
    {
        // The inner braces matter: leaving them destroys t uncommitted, which must undo both
        // deletes before the counts.
        Transaction t(con);
        deleteBoth();
    }
    EXPECT_EQ(count(a, "T"), "2");
    EXPECT_EQ(count(b, "U"), "2");
    {
        Transaction t(con);
        deleteBoth();
        t.commit();
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(count(a, "T"), "1");
    EXPECT_EQ(count(b, "U"), "1");
}

TEST_F(TransactionTest, AFailedStepLeavesTheFirstUndone) {
    try {
        Transaction t(con);
        // This delete succeeds, so only the rollback can bring the count back to 2.
        con->execute("DELETE * FROM T WHERE ID=?", {Value(2)});
        con->execute("DELETE * FROM NOEXISTE IN '" + b + "'");
        t.commit();
        FAIL() << "the second statement should fail";
    } catch (const ProviderError&) {
    }
    EXPECT_EQ(count(a, "T"), "2");
    // The connection is usable again, outside any transaction.
    Transaction again(con);
    again.commit();
}

}  // namespace
