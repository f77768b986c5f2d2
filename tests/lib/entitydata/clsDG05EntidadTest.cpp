/*
 * Tests reading, writing and clearing the entity record and the contact-person record of one
 * database file. Most tests write through the class and check with SQL, or the other way round, so
 * an error in one direction cannot hide behind the same error in the other. Three kinds of failure
 * are told apart: nothing found gives false and no log entry, a file or query that fails gives
 * false and two entries, and a missing column or unreadable number throws. A store that the
 * database refuses gives false and one plain entry.
 */
#include "platform/provider/ProviderError.h"
#include "tests/lib/entitydata/EntityDataFixture.h"

using namespace kestro::test;

namespace {

// The writing calls log this same text when the file or the query fails, although it speaks of
// reading.
const char* kSinDatos = "No se ha podido recuperar los datos de la entidad";

// Fills the record with values that differ from field to field, so two columns swapped in a read
// or a write would break the equality checks. The company name carries a quote and an accented
// letter to test both on the way through.
T_clsDG entidad(const QString& nif, const QString& discri) {
    T_clsDG e;
    e.DAGEFJ = "A";
    e.DAGEFJE = "01";
    e.DAGENIF = nif;
    e.DAGEDISCRI = discri;
    e.DAGEDISMC = "MC";
    e.DAGENREF = 1234;
    e.DAGERAZSOCIAL = "Ferreterías O'Donnell";
    e.DAGEDEPARTAMENTO = "Compras";
    e.DAGEDOMSOCIAL = "Calle Mayor 1";
    e.DAGEMUNSOCIAL = "48020";
    e.DAGECPOSSOCIAL = "48001";
    e.DAGEWEBSOCIAL = "www.ejemplo.es";
    e.DAGEEMAILSOCIAL = "social@ejemplo.es";
    e.DAGETFNOSOCIAL = "944000001";
    e.DAGETFNOSOCIAL2 = "944000002";
    e.DAGEFAXSOCIAL = "944000003";
    e.DAGEDOMFISCAL = "Calle Fiscal 2";
    e.DAGEMUNFISCAL = "48021";
    e.DAGECPOSFISCAL = "48002";
    e.DAGEEMAILFISCAL = "fiscal@ejemplo.es";
    e.DAGETFNOFISCAL = "944000004";
    e.DAGETFNOFISCAL2 = "944000005";
    e.DAGEFAXFISCAL = "944000006";
    e.DAGEDATOSCOR = true;
    return e;
}

T_clsPC contacto(const QString& nif, const QString& discri) {
    // The values are positional, so changing the order of the fields in T_clsPC would silently
    // shift them.
    return T_clsPC{"A",        nif,     discri,  "12345678",       "Z",         "Ane Etxeberria",
                   "Kalea 3",  "48020", "48001", "ane@ejemplo.es", "944111111", "944111112",
                   "944111113"};
}

}  // namespace

using EntidadTest = EntityData;

TEST_F(EntidadTest, WrittenEntityReadsBackWholeAndOverwritesInPlace) {
    T_clsDG e = entidad("B4800001", "ZA");
    ASSERT_TRUE(dg.Grabar_Datos_Entidad("B4800001", "ZA", base, e));
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSDAGE"), "1");
    // True is stored as -1 and false as 0, so SQL checks must not look for 1.
    EXPECT_EQ(scalar("SELECT DAGEDATOSCOR FROM TBBSDAGE"), "-1");

    T_clsDG leido;
    // No department is passed and the row with Compras is still found: an empty department does
    // not filter.
    ASSERT_TRUE(dg.Recuperar_Datos_Entidad("B4800001", "ZA", base, leido));
    EXPECT_EQ(leido, e);

    e.DAGERAZSOCIAL = "Otra";
    e.DAGEDATOSCOR = false;
    ASSERT_TRUE(dg.Grabar_Datos_Entidad("B4800001", "ZA", base, e));
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSDAGE"), "1");
    EXPECT_EQ(scalar("SELECT DAGERAZSOCIAL || DAGEDATOSCOR FROM TBBSDAGE"), "Otra0");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(EntidadTest, ClearedRecordStoresEmptyTextsZeroAndFalse) {
    T_clsDG e = entidad("B4800001", "ZA");
    dg.Limpia_Datos_Entidad(e);
    // Clearing is the same as starting from a default-constructed record.
    EXPECT_EQ(e, T_clsDG());
    EXPECT_TRUE(dg.Limpia_Datos_Entidad(e).isEmpty());
    // Empty keys are accepted and stored as a row of their own.
    ASSERT_TRUE(dg.Grabar_Datos_Entidad("", "", base, e));
    // Empty texts, not nulls.
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSDAGE WHERE DAGEDOMSOCIAL = '' AND DAGENIF = '' "
                     "AND DAGENREF = '0' AND DAGEDATOSCOR = 0"),
              "1");
}

TEST_F(EntidadTest, TheRowChosenByTheArgumentsTakesTheRecordsKey) {
    exec({"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES ('B1', 'ZA', 'x')"});
    T_clsDG e = entidad("B2", "ZB");
    // The arguments B1 / ZA only pick the row; the key columns are then written from the record.
    // One row remains and it has moved to B2 / ZB, so a caller whose record and arguments differ
    // renames the entity.
    ASSERT_TRUE(dg.Grabar_Datos_Entidad("B1", "ZA", base, e));
    EXPECT_EQ(scalar("SELECT group_concat(DAGENIF || DAGEDISCRI) FROM TBBSDAGE"), "B2ZB");
}

TEST_F(EntidadTest, ReadingWhatIsNotThereLeavesTheRecordAndLogsNothing) {
    exec(
        {"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGEDEPARTAMENTO) VALUES ('B1', 'ZA', "
         "'Compras')"});
    // Recognisable values go in first, so a call that cleared or partly filled the record before
    // failing would be noticed.
    const T_clsDG before = entidad("Q", "Q");
    T_clsDG e = before;
    EXPECT_FALSE(dg.Recuperar_Datos_Entidad("B1", "ZB", base, e));
    // The key matches here but the department does not, which counts as not found.
    EXPECT_FALSE(dg.Recuperar_Datos_Entidad("B1", "ZA", base, e, QString(), "Ventas"));
    EXPECT_EQ(e, before);
    EXPECT_TRUE(log.entries.empty());
    // The department compares as the database does, without regard to case.
    EXPECT_TRUE(dg.Recuperar_Datos_Entidad("b1", "za", base, e, QString(), "COMPRAS"));
}

TEST_F(EntidadTest, NullColumnsReadAsEmptyTextZeroAndFalse) {
    // An older file whose yes/no column allows nulls.
    exec({"ALTER TABLE TBBSDAGE RENAME TO VIEJA",
          "CREATE TABLE TBBSDAGE AS SELECT * FROM VIEJA WHERE 0",
          "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGEDATOSCOR) VALUES ('B1', 'ZA', NULL)"});
    // The record starts full, so a null column has to reset its field rather than skip it.
    T_clsDG e = entidad("Q", "Q");
    ASSERT_TRUE(dg.Recuperar_Datos_Entidad("B1", "ZA", base, e));
    T_clsDG expected;
    expected.DAGENIF = "B1";
    expected.DAGEDISCRI = "ZA";
    EXPECT_EQ(e, expected);
}

TEST_F(EntidadTest, QuotesInKeysAndDepartmentMatchExactly) {
    T_clsDG e = entidad("B'1", "Z'");
    e.DAGEDEPARTAMENTO = "D'Arc";
    ASSERT_TRUE(dg.Grabar_Datos_Entidad("B'1", "Z'", base, e, QString(), "D'Arc"));
    T_clsDG leido;
    EXPECT_TRUE(dg.Recuperar_Datos_Entidad("B'1", "Z'", base, leido, QString(), "D'Arc"));
    EXPECT_EQ(leido.DAGENIF, "B'1");
    // The whole argument is compared as one identity number, so its OR is never evaluated as a
    // condition.
    EXPECT_FALSE(dg.Recuperar_Datos_Entidad("B'1' OR '1'='1", "Z'", base, leido));
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSDAGE"), "1");
}

TEST_F(EntidadTest, ADifferentDepartmentAddsARowThatTheKeyRefuses) {
    T_clsDG e = entidad("B1", "ZA");
    ASSERT_TRUE(dg.Grabar_Datos_Entidad("B1", "ZA", base, e));
    e.DAGERAZSOCIAL = "Segunda";
    // The stored row has department Compras, so the search with Ventas finds nothing and a new row
    // is tried. The primary key holds just the identity number and the discriminator, so the
    // insert clashes and the first row stays unchanged.
    EXPECT_FALSE(dg.Grabar_Datos_Entidad("B1", "ZA", base, e, QString(), "Ventas"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].clase, ombrica::Clase::Plana);
    EXPECT_FALSE(log.entries[0].texto.isEmpty());
    EXPECT_FALSE(log.entries[0].texto.contains(" - ")) << "the description alone";
    EXPECT_EQ(scalar("SELECT group_concat(DAGERAZSOCIAL) FROM TBBSDAGE"), "Ferreterías O'Donnell");
}

TEST_F(EntidadTest, AFileThatDoesNotOpenGivesTwoEntriesAndFalse) {
    T_clsDG e;
    T_clsPC p;
    using Op = std::function<bool()>;
    const Op ops[] = {
        [&] { return dg.Recuperar_Datos_Entidad("B1", "ZA", missing(), e); },
        [&] { return dg.Grabar_Datos_Entidad("B1", "ZA", missing(), e); },
        [&] { return dg.Recuperar_Datos_Persona_Contacto("B1", "ZA", missing(), p); },
        [&] { return dg.Grabar_Datos_Persona_Contacto("B1", "ZA", missing(), p); },
    };
    for (const auto& op : ops) {
        // The address difference is the index in ops, so a failure tells which of the four calls
        // it came from.
        SCOPED_TRACE(testing::Message() << "operation " << &op - ops);
        log.entries.clear();
        EXPECT_FALSE(op());
        // Opening logs the numbered error first, and the calling method then adds its own general
        // message.
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_TRUE(log.entries[0].texto.contains(" - "));
        EXPECT_EQ(log.entries[1].texto, kSinDatos);
        EXPECT_EQ(log.entries[1].clase, ombrica::Clase::Error);
        EXPECT_EQ(log.entries[1].titulo, "Ombrica");
    }
}

TEST_F(EntidadTest, AQueryThatFailsGivesTwoEntriesAndFalse) {
    exec({"DROP TABLE TBBSDAGE", "DROP TABLE TBBSPECO"});
    T_clsDG e;
    T_clsPC p;
    EXPECT_FALSE(dg.Recuperar_Datos_Entidad("B1", "ZA", base, e));
    EXPECT_FALSE(dg.Grabar_Datos_Persona_Contacto("B1", "ZA", base, p));
    EXPECT_EQ(log.texts().filter(kSinDatos).size(), 2);
    // Two failing calls with two entries each: the numbered error and the general message, which
    // the filter above counts on its own.
    EXPECT_EQ(log.entries.size(), 4u);
}

TEST_F(EntidadTest, AMissingColumnEndsTheCallWithTheErrorAndStoresNothing) {
    exec({"DROP TABLE TBBSDAGE",
          "CREATE TABLE TBBSDAGE (DAGENIF TEXT(9) NOT NULL, DAGEDISCRI TEXT(3) NOT NULL, "
          "PRIMARY KEY (DAGENIF, DAGEDISCRI))",
          "INSERT INTO TBBSDAGE VALUES ('B1', 'ZA')"});
    T_clsDG e = entidad("B1", "ZA");
    // The row is found, so the failure comes while its columns are read. It reaches the caller as
    // an exception and not as false, and the record keeps its earlier values instead of being half
    // filled.
    EXPECT_THROW(dg.Recuperar_Datos_Entidad("B1", "ZA", base, e), kestro::data::ProviderError);
    EXPECT_EQ(e, entidad("B1", "ZA"));
    // The key B2 is free, so a new row is begun and then abandoned when a column is missing; the
    // count stays at 1.
    EXPECT_THROW(dg.Grabar_Datos_Entidad("B2", "ZA", base, e), kestro::data::ProviderError);
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSDAGE"), "1");
    EXPECT_TRUE(log.entries.empty());
    // The connection was given up: the file is free for the next call.
    EXPECT_EQ(dg.Existe_Entidad("B1", "ZA", base), Cod_Retorno::Existe);
}

TEST_F(EntidadTest, FileNumberReadsThroughItsText) {
    // The number is kept in a text column: '77' is converted to 77, a null gives 0, and 'abc'
    // cannot be converted and throws instead of becoming 0.
    exec(
        {"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGENREF) VALUES ('B1', 'ZA', '77'), "
         "('B2', 'ZA', NULL), ('B3', 'ZA', 'abc')"});
    T_clsDG e;
    ASSERT_TRUE(dg.Recuperar_Datos_Entidad("B1", "ZA", base, e));
    EXPECT_EQ(e.DAGENREF, 77);
    ASSERT_TRUE(dg.Recuperar_Datos_Entidad("B2", "ZA", base, e));
    EXPECT_EQ(e.DAGENREF, 0);
    EXPECT_THROW(dg.Recuperar_Datos_Entidad("B3", "ZA", base, e), kestro::ValueError);
}

TEST_F(EntidadTest, ContactPersonWritesReadsAndClears) {
    T_clsPC p = contacto("B1", "ZA");
    T_clsPC leido;
    EXPECT_FALSE(dg.Recuperar_Datos_Persona_Contacto("B1", "ZA", base, leido));
    EXPECT_TRUE(leido.PECONOMBRE.isEmpty());
    ASSERT_TRUE(dg.Grabar_Datos_Persona_Contacto("B1", "ZA", base, p));
    ASSERT_TRUE(dg.Recuperar_Datos_Persona_Contacto("B1", "ZA", base, leido));
    EXPECT_EQ(leido.PECONOMBRE, "Ane Etxeberria");
    EXPECT_EQ(leido.PECOFAX, "944111113");
    EXPECT_EQ(leido.PECODNI, "12345678");

    // Found by the arguments, stored with the record's key.
    p.PECONIF = "B9";
    ASSERT_TRUE(dg.Grabar_Datos_Persona_Contacto("B1", "ZA", base, p));
    EXPECT_EQ(scalar("SELECT group_concat(PECONIF) FROM TBBSPECO"), "B9");

    EXPECT_TRUE(dg.Limpia_Datos_Persona_Contacto(p).isEmpty());
    EXPECT_TRUE(p.PECOFJ.isEmpty() && p.PECONIF.isEmpty() && p.PECOFAX.isEmpty());
    // The previous write moved the row to B9, so it has to be looked up under that key now.
    // Storing the cleared record then empties the key as well, still in the same row.
    ASSERT_TRUE(dg.Grabar_Datos_Persona_Contacto("B9", "ZA", base, p));
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSPECO WHERE PECONIF = '' AND PECOFAX = '' AND "
                     "PECONOMBRE = ''"),
              "1");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(EntidadTest, ContactPersonNullColumnsReadAsEmptyTexts) {
    exec({"INSERT INTO TBBSPECO (PECONIF, PECODISCRI) VALUES ('B1', 'ZA')"});
    // Starting from a filled record shows that null columns overwrite old texts.
    T_clsPC p = contacto("Q", "Q");
    ASSERT_TRUE(dg.Recuperar_Datos_Persona_Contacto("B1", "ZA", base, p));
    EXPECT_EQ(p.PECONIF, "B1");
    EXPECT_TRUE(p.PECOFJ.isEmpty() && p.PECONOMBRE.isEmpty() && p.PECOFAX.isEmpty());
}

TEST_F(EntidadTest, ContactStoreRefusedIsLoggedPlainAndFalse) {
    exec({"INSERT INTO TBBSPECO (PECONIF, PECODISCRI) VALUES ('B9', 'ZA')"});
    T_clsPC p = contacto("B9", "ZA");  // a new row for B1 that clashes with B9's key
    EXPECT_FALSE(dg.Grabar_Datos_Persona_Contacto("B1", "ZA", base, p));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].clase, ombrica::Clase::Plana);
    EXPECT_EQ(scalar("SELECT count(*) FROM TBBSPECO"), "1");
}

TEST_F(EntidadTest, APasswordReachesTheConnection) {
    protect(base, "clave");
    T_clsDG e = entidad("B1", "ZA");
    // Without the password the file does not open, so the write fails with the same two entries as
    // a missing file.
    EXPECT_FALSE(dg.Grabar_Datos_Entidad("B1", "ZA", base, e));
    EXPECT_EQ(log.entries.size(), 2u);
    ASSERT_TRUE(dg.Grabar_Datos_Entidad("B1", "ZA", base, e, "clave"));
    T_clsDG leido;
    ASSERT_TRUE(dg.Recuperar_Datos_Entidad("B1", "ZA", base, leido, "clave"));
    EXPECT_EQ(leido, e);
}
