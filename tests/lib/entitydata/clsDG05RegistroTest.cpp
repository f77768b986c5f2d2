/*
 * Runs dg's existence lookup, its REEF and RFPC copies and its discriminator search against rows
 * put in with plain SQL. The fixture supplies dg, a working connection in base, a failing one from
 * missing(), and a log that collects what the calls report. A test seeds a table, calls dg, then
 * compares the result, the record, the table and the log. Log entries add up across calls, so
 * tests clear them before a later count.
 */
#include "platform/provider/ProviderError.h"
#include "tests/lib/entitydata/EntityDataFixture.h"

using namespace kestro::test;

namespace {
const char* kSinDatos = "No se ha podido recuperar los datos de la entidad";
const char* kSinDiscriminante = "No se ha podido averiguar el discriminante";
}  // namespace

using RegistroTest = EntityData;

TEST_F(RegistroTest, ExistenceByBothKeys) {
    exec({"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('B1', 'ZA'), ('O''B', 'ZB')"});
    EXPECT_EQ(dg.Existe_Entidad("B1", "ZA", base), Cod_Retorno::Existe);
    // B1 and ZB both occur, but in different rows, so this fails unless both columns are matched
    // on one row.
    EXPECT_EQ(dg.Existe_Entidad("B1", "ZB", base), Cod_Retorno::NoExiste);
    EXPECT_EQ(dg.Existe_Entidad("O'B", "ZB", base), Cod_Retorno::Existe);
    // The quotes and the OR are part of the key's value, so the text matches no row instead of
    // widening the condition.
    EXPECT_EQ(dg.Existe_Entidad("O'B' OR ''='", "ZB", base), Cod_Retorno::NoExiste);
    EXPECT_TRUE(log.entries.empty());

    // A failed connection gives Error, not NoExiste, so a caller can tell a failure from an absent
    // entity.
    EXPECT_EQ(dg.Existe_Entidad("B1", "ZA", missing()), Cod_Retorno::Error);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].texto, kSinDatos);
}

TEST_F(RegistroTest, RegisterCopyWritesItsIdentificationPartOnly) {
    T_clsDG e;
    e.DAGEFJ = "A";
    e.DAGEFJE = "01";
    e.DAGENIF = "B1";
    e.DAGEDISCRI = "ZA";
    e.DAGEDISMC = "MC";
    e.DAGENREF = 12;
    e.DAGERAZSOCIAL = "Nombre";
    e.DAGEDEPARTAMENTO = "Dep";
    e.DAGEDOMSOCIAL = "no se escribe";
    e.DAGEFAXFISCAL = "no se escribe";
    ASSERT_TRUE(dg.Grabar_Datos_Nuevos_REEF("B1", "ZA", base, e));
    e.DAGERAZSOCIAL = "Segundo";
    ASSERT_TRUE(dg.Grabar_Datos_Nuevos_REEF("B1", "ZA", base, e));
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSREEF"), "1");

    T_clsDG leido;
    // Preset to show what a read touches: DAGEDATOSCOR stays true, while DAGEDOMSOCIAL loses its
    // text because the unwritten column reads back as empty.
    leido.DAGEDATOSCOR = true;
    leido.DAGEDOMSOCIAL = "antes";
    ASSERT_TRUE(dg.Recuperar_Datos_REEF("B1", "ZA", base, leido));
    EXPECT_EQ(leido.DAGEFJ, "A");
    EXPECT_EQ(leido.DAGEFJE, "01");
    EXPECT_EQ(leido.DAGENIF, "B1");
    EXPECT_EQ(leido.DAGEDISCRI, "ZA");
    EXPECT_EQ(leido.DAGEDISMC, "MC");
    EXPECT_EQ(leido.DAGENREF, 12);
    EXPECT_EQ(leido.DAGERAZSOCIAL, "Segundo");
    EXPECT_EQ(leido.DAGEDEPARTAMENTO, "Dep");
    EXPECT_EQ(leido.DAGEDOMSOCIAL, "");
    EXPECT_EQ(leido.DAGEFAXFISCAL, "");
    EXPECT_TRUE(leido.DAGEDATOSCOR) << "the register copy has no such column";
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(RegistroTest, RegisterCopyKeepsUnwrittenColumnsAndTakesTheRecordsKey) {
    exec(
        {"INSERT INTO TBBSREEF (REEFNIF, REEFDISCRI, REEFNEXP, REEFDOMSOCIAL, REEFWEBFISCAL) "
         "VALUES ('B1', 'ZA', 3, 'Calle', 'web')"});
    // The record's key differs from the arguments: the arguments find the row B1/ZA, and the
    // record's key then overwrites it.
    T_clsDG e;
    e.DAGENIF = "B2";
    e.DAGEDISCRI = "ZB";
    ASSERT_TRUE(dg.Grabar_Datos_Nuevos_REEF("B1", "ZA", base, e));
    // Checks five columns at once: the new key, REEFNEXP gone from 3 to 0 with a record left at
    // its defaults, and the two kept texts. A NULL in any of them would make the whole result
    // NULL.
    EXPECT_EQ(scalar("SELECT REEFNIF || REEFDISCRI || REEFNEXP || REEFDOMSOCIAL || REEFWEBFISCAL "
                     "FROM TBBSREEF"),
              "B2ZB0Calleweb");
}

TEST_F(RegistroTest, RegisterCopyFailuresAsEachOperationReportsThem) {
    T_clsDG e;
    e.DAGERAZSOCIAL = "sin tocar";
    // An absent row is no error: the reads return false and leave the record alone, the delete
    // returns true, and nothing is logged.
    EXPECT_FALSE(dg.Recuperar_Datos_REEF("B1", "ZA", base, e));
    EXPECT_EQ(e.DAGERAZSOCIAL, "sin tocar");
    T_clsPC p;
    p.PECONOMBRE = "sin tocar";
    EXPECT_FALSE(dg.Recuperar_Datos_RFPC("B1", "ZA", base, p));
    EXPECT_EQ(p.PECONOMBRE, "sin tocar");
    EXPECT_TRUE(dg.Borrar_Datos_Nuevos_REEF("B1", "ZA", base));
    EXPECT_TRUE(log.entries.empty());

    // Reads: the connection's entry and message A; writes: the connection's alone.
    EXPECT_FALSE(dg.Recuperar_Datos_REEF("B1", "ZA", missing(), e));
    EXPECT_FALSE(dg.Recuperar_Datos_RFPC("B1", "ZA", missing(), p));
    EXPECT_EQ(log.texts().filter(kSinDatos).size(), 2);
    EXPECT_EQ(log.entries.size(), 4u);
    log.entries.clear();
    EXPECT_FALSE(dg.Grabar_Datos_Nuevos_REEF("B1", "ZA", missing(), e));
    EXPECT_FALSE(dg.Borrar_Datos_Nuevos_REEF("B1", "ZA", missing()));
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_TRUE(log.texts().filter(kSinDatos).isEmpty());

    // With only the table gone the two writes differ: the save logs one entry and returns false,
    // the delete lets ProviderError reach the caller.
    exec({"DROP TABLE TBBSREEF"});
    log.entries.clear();
    EXPECT_FALSE(dg.Grabar_Datos_Nuevos_REEF("B1", "ZA", base, e));
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_THROW(dg.Borrar_Datos_Nuevos_REEF("B1", "ZA", base), kestro::data::ProviderError);
}

TEST_F(RegistroTest, DeleteRemovesOnlyThatEntitysCopy) {
    // Both rows share the NIF, so a delete that ignored the discriminator would leave no ZB to
    // find.
    exec({"INSERT INTO TBBSREEF (REEFNIF, REEFDISCRI) VALUES ('B''1', 'ZA'), ('B''1', 'ZB')"});
    EXPECT_TRUE(dg.Borrar_Datos_Nuevos_REEF("B'1", "ZA", base));
    EXPECT_EQ(scalar("SELECT group_concat(REEFDISCRI) FROM TBBSREEF"), "ZB");
}

TEST_F(RegistroTest, ContactRegisterCopyReadsEveryColumn) {
    exec(
        {"INSERT INTO TBBSRFPC VALUES ('A', 'B1', 'ZA', '123', 'L', 'Nombre', 'Dom', 'Mun', "
         "'CP', 'mail', 'T1', 'T2', 'Fax')",
         "INSERT INTO TBBSRFPC (RFPCNIF, RFPCDISCRI) VALUES ('B2', 'ZA')"});
    T_clsPC p;
    ASSERT_TRUE(dg.Recuperar_Datos_RFPC("B1", "ZA", base, p));
    const QStringList got{p.PECOFJ,     p.PECONIF,   p.PECODISCRI, p.PECODNI,  p.PECOLETRA,
                          p.PECONOMBRE, p.PECODOM,   p.PECOMUN,    p.PECOCPOS, p.PECOEMAIL,
                          p.PECOTFNO,   p.PECOTFNO2, p.PECOFAX};
    EXPECT_EQ(got, QStringList({"A", "B1", "ZA", "123", "L", "Nombre", "Dom", "Mun", "CP", "mail",
                                "T1", "T2", "Fax"}));
    // Reuses the record filled from B1, so the NULL columns of B2 must replace its texts with
    // empty ones.
    ASSERT_TRUE(dg.Recuperar_Datos_RFPC("B2", "ZA", base, p));
    EXPECT_TRUE(p.PECOFJ.isEmpty() && p.PECONOMBRE.isEmpty() && p.PECOFAX.isEmpty());
}

// The entity's largest code in the Z series has its last letter stepped through an alphabet with Ñ
// between N and O: ZN gives ZÑ, and ZAB gives ZC from its B. With no Z code, or a last character
// outside that alphabet such as 7 or a small c, the result is ZA. After the letter Z nothing
// follows, so Z stands alone.
TEST_F(RegistroTest, NextDiscriminatorFollowsTheLastLetterOfTheLargest) {
    struct Case {
        QStringList existing;
        QString expected;
    } cases[] = {
        {{}, "ZA"},
        {{"AA", "BC"}, "ZA"},
        {{"ZA"}, "ZB"},
        {{"ZA", "ZN"}, "ZÑ"},
        {{"ZN", "ZÑ"}, "ZO"},
        {{"ZÑ", "ZO"}, "ZP"},
        {{"ZY"}, "ZZ"},
        {{"ZZ"}, "Z"},
        {{"Z"}, "Z"},
        {{"ZAB"}, "ZC"},
        {{"Z7"}, "ZA"},
        {{"ZB", "AZ", "YY"}, "ZC"},
        // The series is chosen without regard to case, the letter exactly.
        {{"ZA", "zc"}, "ZA"},
    };
    for (const auto& c : cases) {
        // The other entity's ZX would turn an expected ZA into ZY if the search did not filter by
        // entity.
        exec({"DELETE FROM TBBSDAGE",
              "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('OTRO', 'ZX')"});
        for (const QString& d : c.existing)
            exec({"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('B''1', '" + d + "')"});
        EXPECT_EQ(dg.Averigua_Discriminante("B'1", base), c.expected)
            << c.existing.join(",").toStdString();
    }
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(RegistroTest, NextDiscriminatorFailuresGiveEmptyText) {
    EXPECT_EQ(dg.Averigua_Discriminante("B1", missing()), "");
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].texto, kSinDiscriminante);
    exec({"DROP TABLE TBBSDAGE"});
    log.entries.clear();
    EXPECT_EQ(dg.Averigua_Discriminante("B1", base), "");
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].texto, kSinDiscriminante);
}
