/*
 * Tests the calls that copy an entity's representatives, activity codes, bank accounts and
 * documents from register tables in one database to the general tables in another. Rows are
 * prepared with plain SQL in the origin and sometimes in the destination, one Inserta_ call is
 * made, and the destination is read back as a single concatenated string. The copy calls have no
 * result that the tests use, so success and failure are judged by the stored rows and the number
 * of log entries.
 */
#include <QFile>

#include "lib/entitydata/clsAdo05.h"
#include "tests/lib/entitydata/EntityDataFixture.h"

using namespace kestro::test;

namespace {

// Adds a second database, which starts as an exact copy of the first, so both hold the same tables
// until a test changes one of them.
class CopiasTest : public EntityData {
  protected:
    void SetUp() override {
        // The base fixture must run first: it builds the file that is copied next.
        EntityData::SetUp();
        destino = folder.basesPath() + "DESTINO.mdb";
        ASSERT_TRUE(QFile::copy(base, destino));
    }
    void execDestino(const QStringList& statements) {
        TempProgramFolder::exec(destino, statements);
    }
    QString scalarDestino(const QString& sql) { return TempProgramFolder::scalar(destino, sql); }
    QString destino;
};

}  // namespace

TEST_F(CopiasTest, RepresentativesAddOrOverwriteByIdentityNumber) {
    // The quote in the identity number shows that keys are matched as values. The row for ZB has
    // the same number but another discriminator, so it must not be copied.
    exec(
        {"INSERT INTO TBBSRFRE VALUES ('A', 'B''1', 'ZA', '111', 'L', 'Uno', 'AD'), "
         "('A', 'B''1', 'ZA', '222', NULL, 'Dos', NULL), "
         "('A', 'B''1', 'ZB', '333', 'M', 'Otra entidad', 'AD')"});
    execDestino({"INSERT INTO TBBSREPR VALUES ('A', 'B''1', 'ZA', '222', 'X', 'Antes', 'MA')"});
    // The second pass finds both rows already present and must overwrite them with the same result
    // instead of adding more.
    for (int vez = 0; vez < 2; ++vez) {
        dg.Inserta_Representantes("B'1", "ZA", base, destino);
        // Row 222 existed with letter X and type MA. Its null source letter is stored as empty
        // text (a null would make the whole concatenation null and drop the row), while its null
        // source type leaves the stored MA alone.
        EXPECT_EQ(scalarDestino("SELECT group_concat(REPRDNI || ':' || REPRLETRA || ':' || "
                                "REPRNOMBRE || ':' || ifnull(REPRTIRE, 'null'), ' ') FROM "
                                "(SELECT * FROM TBBSREPR ORDER BY REPRDNI)"),
                  "111:L:Uno:AD 222::Dos:MA");
    }
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(CopiasTest, TwoSourceRowsWithOneKeyEndAsTheLaterOne) {
    exec(
        {"INSERT INTO TBBSRFRE VALUES ('A', 'B1', 'ZA', '111', 'L', 'Primero', 'AD'), "
         "('A', 'B1', 'ZA', '111', 'M', 'Segundo', '')"});
    // The first row is inserted as L, Primero, AD; the second has the same key and overwrites it
    // with M and Segundo. Its type is empty, and an empty type, like a null one, keeps the stored
    // AD.
    dg.Inserta_Representantes("B1", "ZA", base, destino);
    EXPECT_EQ(scalarDestino("SELECT group_concat(REPRLETRA || REPRNOMBRE || REPRTIRE) FROM "
                            "TBBSREPR"),
              "MSegundoAD");
}

TEST_F(CopiasTest, NothingToCopyLeavesTheDestinationUnopened) {
    // The only representative belongs to B2, so the search for B1 comes back empty although the
    // table has a row.
    exec({"INSERT INTO TBBSRFRE VALUES ('A', 'B2', 'ZA', '111', 'L', 'Otra', 'AD')"});
    // Opening the missing destination would be logged.
    dg.Inserta_Representantes("B1", "ZA", base, missing());
    dg.Inserta_CNAE("B1", "ZA", base, missing());
    dg.Inserta_Cuentas_Bancarias("B1", "ZA", base, missing());
    dg.Inserta_Documentacion("B1", "ZA", base, missing(), QString(), "A", "01");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(CopiasTest, ActivityCodesCopyEveryColumnAndANullFlagIsFalse) {
    // An older register file whose flag allows nulls.
    exec({"DROP TABLE TBBSRFCN",
          "CREATE TABLE TBBSRFCN (RFCNFJ TEXT, RFCNNIF TEXT, RFCNDISCRI TEXT, RFCNCOD TEXT, "
          "RFCNDESC TEXT, RFCNREEF BIT)",
          "INSERT INTO TBBSRFCN VALUES ('A', 'B1', 'ZA', '2811', 'Forja', -1), "
          "('A', 'B1', 'ZA', '4521', 'Obras', NULL)"});
    execDestino({"INSERT INTO TBBSCNAE VALUES ('A', 'B1', 'ZA', '4521', 'Antes', -1)"});
    dg.Inserta_CNAE("B1", "ZA", base, destino, QString(), "X", "Y");
    // Code 2811 is added with its flag as it is. Code 4521 was stored as Antes with -1 and ends as
    // Obras with 0, so a null flag overwrites the old value instead of leaving it.
    EXPECT_EQ(scalarDestino("SELECT group_concat(CNAECOD || CNAEDESC || CNAEREEF, ' ') FROM "
                            "(SELECT * FROM TBBSCNAE ORDER BY CNAECOD)"),
              "2811Forja-1 4521Obras0");
}

TEST_F(CopiasTest, BankAccountsAreMadeChargeableAndActiveAndANullNumberIsZero) {
    exec(
        {"INSERT INTO TBBSRFCB VALUES ('A', 'B1', 'ZA', 7, '2095', '0001', '12', '1234567890'), "
         "('A', 'B1', 'ZA', NULL, '2095', '0002', '34', '0000000001')"});
    execDestino({"INSERT INTO TBBSCUBA VALUES ('A', 'B1', 'ZA', 7, 'x', 'x', 'x', 'x', 0, 0)"});
    dg.Inserta_Cuentas_Bancarias("B1", "ZA", base, destino);
    // Account 7 loses its x placeholders, and its two zero flags become -1, the stored form of
    // true. The source has no such flags: the copy sets them itself, for new and existing rows
    // alike.
    EXPECT_EQ(scalarDestino("SELECT group_concat(CUBANCU || ':' || CUBACEF || CUBACS || CUBADIGC "
                            "|| CUBANCB || ':' || CUBACGAS || CUBAACT, ' ') FROM (SELECT * FROM "
                            "TBBSCUBA ORDER BY CUBANCU)"),
              "0:2095000234"
              "0000000001:-1-1 7:2095000112"
              "1234567890:-1-1");
    // Again: the account numbered 0 is found by its number, not added twice.
    dg.Inserta_Cuentas_Bancarias("B1", "ZA", base, destino);
    EXPECT_EQ(scalarDestino("SELECT count(*) FROM TBBSCUBA"), "2");
}

TEST_F(CopiasTest, DocumentsFollowTheLegalFormCodes) {
    exec(
        {"INSERT INTO CONDOCU VALUES ('A', NULL, 1), ('A', '01', 2), ('A', '02', 3), "
         "(NULL, NULL, 4), ('B', NULL, 5), ('', NULL, 6), ('', '01', 7)"});
    // An empty first code matches rows where it is null or empty. For A, adding 01 keeps the row
    // with no second code and gains the one with 01, giving 1 and 2. For an empty first code the
    // result goes from 4 and 6 to 4 and 7: the row with an empty first code and a null second one
    // drops out, while the row with both null stays.
    struct Case {
        const char* fj;
        const char* fje;
        const char* expected;
    } cases[] = {
        {"A", "", "A1"}, {"A", "01", "A1 A2"}, {"", "", "4 6"}, {"", "01", "4 7"}, {"C", "", ""},
    };
    for (const auto& c : cases) {
        // Copies add to what is there, so the destination is emptied to keep one case's documents
        // out of the next.
        execDestino({"DELETE FROM TBBSDOCU"});
        dg.Inserta_Documentacion("B'1", "ZA", base, destino, QString(), c.fj, c.fje);
        EXPECT_EQ(scalarDestino("SELECT group_concat(DOCUFJ || DOCUCODDOC, ' ') FROM (SELECT * "
                                "FROM TBBSDOCU WHERE DOCUNIF = 'B''1' AND DOCUDISCRI = 'ZA' "
                                "ORDER BY DOCUCODDOC)"),
                  c.expected)
            << c.fj << "/" << c.fje;
    }
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(CopiasTest, DocumentsNeverChangeWhetherTheyWereHandedIn) {
    exec({"INSERT INTO CONDOCU VALUES ('A', NULL, 1), ('A', NULL, 2)"});
    execDestino({"INSERT INTO TBBSDOCU VALUES ('Z', 'B1', 'ZA', '1', -1)"});
    dg.Inserta_Documentacion("B1", "ZA", base, destino, QString(), "A");
    // Document 1 is found although its stored legal form was Z: the form becomes A, but the
    // handed-in flag stays -1. Document 2 is new and starts at 0.
    EXPECT_EQ(scalarDestino("SELECT group_concat(DOCUFJ || DOCUCODDOC || DOCUENTREGADO, ' ') FROM "
                            "(SELECT * FROM TBBSDOCU ORDER BY DOCUCODDOC)"),
              "A1-1 A20");
}

TEST_F(CopiasTest, OriginAndDestinationMayBeOneFile) {
    exec({"INSERT INTO TBBSRFCN VALUES ('A', 'B1', 'ZA', '2811', 'Forja', 0)"});
    // The same path is read and written within one call, so reading the origin must not lock out
    // the write.
    dg.Inserta_CNAE("B1", "ZA", base, base);
    EXPECT_EQ(scalar("SELECT CNAECOD || CNAEDESC FROM TBBSCNAE"), "2811Forja");
}

TEST_F(CopiasTest, FilesThatDoNotOpenAreReportedOnceAndNothingIsWritten) {
    exec({"INSERT INTO TBBSRFRE VALUES ('A', 'B1', 'ZA', '111', 'L', 'Uno', 'AD')"});
    // With the origin unreadable there is nothing to copy, so only that one failure is reported.
    dg.Inserta_Representantes("B1", "ZA", missing(), destino);
    EXPECT_EQ(log.entries.size(), 1u);

    // The origin now opens and has a row to copy, so the call reaches the destination and fails
    // there, because no password is passed.
    protect(destino, "otra");
    log.entries.clear();
    dg.Inserta_Representantes("B1", "ZA", base, destino);
    EXPECT_EQ(log.entries.size(), 1u);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].clase, ombrica::Clase::Error);
    EXPECT_TRUE(log.entries[0].texto.contains(" - "));
}

TEST_F(CopiasTest, MissingTablesAreReportedAndTheCallReturns) {
    exec(
        {"INSERT INTO TBBSRFRE VALUES ('A', 'B1', 'ZA', '111', 'L', 'Uno', 'AD'), "
         "('A', 'B1', 'ZA', '222', 'L', 'Dos', 'AD')",
         "DROP TABLE TBBSRFCN"});
    // The failing query on the origin ends this copy before any row is handled, hence a single
    // entry.
    dg.Inserta_CNAE("B1", "ZA", base, destino);
    EXPECT_EQ(log.entries.size(), 1u);

    execDestino({"DROP TABLE TBBSREPR"});
    log.entries.clear();
    dg.Inserta_Representantes("B1", "ZA", base, destino);
    // Here the origin is read without trouble and the lookup in the destination fails for 111 and
    // again for 222: one failed row does not stop the loop.
    EXPECT_EQ(log.entries.size(), 2u) << "one for each entry";
}

TEST_F(CopiasTest, AColumnOrARowTheDestinationRefusesIsSkipped) {
    exec(
        {"INSERT INTO TBBSRFCN VALUES ('A', 'B1', 'ZA', '1', 'malo', 0), "
         "('A', 'B1', 'ZA', '2', 'bueno', 0)"});
    // No activity-code flag column, and a rule against one description.
    execDestino({"DROP TABLE TBBSCNAE",
                 "CREATE TABLE TBBSCNAE (CNAEFJ TEXT(1), CNAENIF TEXT(9) NOT NULL, CNAEDISCRI "
                 "TEXT(3) NOT NULL, CNAECOD TEXT(10) NOT NULL, CNAEDESC TEXT(255) CHECK "
                 "(CNAEDESC <> 'malo'), PRIMARY KEY (CNAENIF, CNAEDISCRI, CNAECOD))"});
    // The missing flag column is passed over and the other columns are still stored. The CHECK
    // rule then rejects the row with malo, and the loop goes on to the next one. Neither refusal
    // is logged, unlike a missing table.
    dg.Inserta_CNAE("B1", "ZA", base, destino);
    EXPECT_EQ(scalarDestino("SELECT group_concat(CNAECOD || CNAEDESC) FROM TBBSCNAE"), "2bueno");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(CopiasTest, OnePasswordOpensBothFiles) {
    exec({"INSERT INTO TBBSRFCB VALUES ('A', 'B1', 'ZA', 7, '2095', '0001', '12', '1234567890')"});
    protect(base, "clave");
    protect(destino, "clave");
    // The single password argument is used for the origin and the destination, so two files with
    // different passwords cannot be copied in one call.
    dg.Inserta_Cuentas_Bancarias("B1", "ZA", base, destino, "clave");
    EXPECT_TRUE(log.entries.empty());
    // The fixture's scalar helper takes no password, so the protected file is read through a
    // connection opened with one.
    clsAdo05 ado;
    ConnectionPtr con;
    ASSERT_TRUE(ado.ConectaADO(con, destino, "clave"));
    RecordsetPtr rs;
    ASSERT_TRUE(ado.RsADO(rs, con, "SELECT Count(*) AS CONTADOR FROM TBBSCUBA"));
    EXPECT_EQ(rs->value("CONTADOR").toLong(), 1);
    rs.reset();
    ado.DesConectaADO(con);
}
