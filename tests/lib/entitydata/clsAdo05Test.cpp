/*
 * Exercises the connection helper: opening a file, running a query with or without parameters, and
 * closing. Success is expected to leave the log empty, while each failure returns false and adds
 * one entry whose text starts with the error number and " - ". The tests count entries
 * cumulatively, so each expected size includes the failures before it.
 */
#include "platform/provider/ProviderError.h"
#include "lib/entitydata/clsAdo05.h"
#include "tests/lib/entitydata/EntityDataFixture.h"

using namespace kestro::test;
namespace errors = kestro::data::errors;

using clsAdo05Test = EntityData;

TEST_F(clsAdo05Test, OpensQueriesAndClosesTheShippedDatabase) {
    clsAdo05 ado;
    ConnectionPtr con;
    ASSERT_TRUE(ado.ConectaADO(con, base));
    ASSERT_NE(con, nullptr);
    RecordsetPtr rs;
    ASSERT_TRUE(ado.RsADO(rs, con, "SELECT Count(*) AS CONTADOR FROM TBBSDAGE WHERE DAGENIF = ?",
                          {kestro::Value("X")}));
    EXPECT_EQ(rs->value("CONTADOR").toLong(), 0);
    // The recordset is let go before its connection is closed.
    rs.reset();
    EXPECT_TRUE(ado.DesConectaADO(con));
    EXPECT_EQ(con, nullptr);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(clsAdo05Test, FailuresAreLoggedTitledOmbricaAndNeverShown) {
    clsAdo05 ado;
    // Starting from a non-null pointer shows that a failed open resets the caller's connection
    // instead of leaving the old one in place.
    ConnectionPtr con = std::make_shared<kestro::data::Connection>();
    EXPECT_FALSE(ado.ConectaADO(con, missing()));
    EXPECT_EQ(con, nullptr);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].titulo, "Ombrica");
    EXPECT_EQ(log.entries[0].clase, ombrica::Clase::Error);
    EXPECT_TRUE(log.entries[0].texto.startsWith(QString::number(errors::Generic) + " - "))
        << log.entries[0].texto.toStdString();

    ASSERT_TRUE(ado.ConectaADO(con, base));
    RecordsetPtr rs;
    // A failed query still hands back a recordset object, but a closed one, so callers must go by
    // the return value or isOpen() and not by a null check.
    EXPECT_FALSE(ado.RsADO(rs, con, "SELECT * FROM NOEXISTE"));
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->isOpen());
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_TRUE(log.entries[1].texto.startsWith(QString::number(errors::NoSuchTable) + " - "))
        << log.entries[1].texto.toStdString();

    // Closing a null connection is a logged failure, not a silent no-op.
    ConnectionPtr none;
    EXPECT_FALSE(ado.DesConectaADO(none));
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_TRUE(log.entries[2].texto.startsWith("91 - "));
    EXPECT_TRUE(ado.DesConectaADO(con));
}

TEST_F(clsAdo05Test, APasswordProtectedFileOpensOnlyWithItsPassword) {
    // A wrong password is refused with the provider's own number.
    clsAdo05 ado;
    ConnectionPtr con;
    ASSERT_TRUE(ado.ConectaADO(con, base, QString()));
    // The file must have no open connection here, because protect opens it exclusively.
    ado.DesConectaADO(con);
    protect(base, "clave");

    EXPECT_FALSE(ado.ConectaADO(con, base, "otra"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.entries[0].texto.startsWith(QString::number(errors::NotValidPassword) + " - "));
    EXPECT_TRUE(ado.ConectaADO(con, base, "clave"));
    EXPECT_TRUE(ado.DesConectaADO(con));
}
