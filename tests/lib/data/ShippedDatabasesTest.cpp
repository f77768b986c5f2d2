/*
 * Builds the shipped databases in a temporary folder and checks that they offer what the program's
 * screens and statements rely on: tables, code descriptions, column types, defaults and column
 * order. Some tests go through clsAcDat, opening a connection and reading or writing records as
 * the program does, while others run SQL directly on the file with TempProgramFolder. The fixture
 * builds the files anew for each test, so rows that one test inserts are not there for the next.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "lib/data/clsAcDat.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

using kestro::Value;
using kestro::test::ModalRecorder;
using kestro::test::shippedFileName;
using kestro::test::TempProgramFolder;

namespace {

class Shipped : public ::testing::Test {
  protected:
    void SetUp() override { kestro::test::buildShippedDatabases(folder); }
    // Turns a short key such as "BASDG" into the full path of that file in the temporary folder,
    // which SetUp must have filled first.
    QString path(const char* key) { return folder.basesPath() + shippedFileName(key); }
    TempProgramFolder folder;
    clsAcDat datos;
};

}  // namespace

TEST_F(Shipped, EveryCatalogueTableExistsAndEachFileOpensWhole) {
    // Each key goes with the tables its file must hold. BASAUX has to stay fourth, because the row
    // check at the end of the test picks it as catalogue[3].
    const std::pair<const char*, QStringList> catalogue[] = {
        {"BASDG",
         {"TBBSDAGE", "TBBSREPR", "TBBSPECO", "TBBSCPROM", "TBBSACCI", "TBBSPARTI", "OBLIGA"}},
        {"BASLA",
         {"TBBSILPR", "TBBSILPR_G", "TBBSILPR_J", "TBBSILGC", "TBBSILGC_J", "TBBSILP2", "TBBSILC2",
          "TBBSILIN", "TBBSILIN_J", "TBBSILAU",   "TBBSILCB", "TBBSILCO",   "TBBSILCP", "TBBSILRE",
          "TBBSLARE", "TBBSLASO",   "TBBSLASO_J", "TBBSLAGA", "TBBSLASE_J", "OBLIGA"}},
        {"BASTR",
         {"TBBSTRAC", "TBBSTRAC_G", "TBBSTRAC_J", "TBBSTRAU", "TBBSTREQ", "TBBSTRPE", "TBBS0901",
          "TBBS0902", "TBBS0903",   "TBBS0904",   "TBBSFC94", "TBBS1201", "TBBS12PO", "TBBS12AS",
          "TBBS1202", "TBBS1301",   "TBBS1302",   "TBBS81GA", "TBBS81PE", "TBBS82PE", "TBBS82LO",
          "TBBS82EQ", "TBBSEM92",   "TBBSPARTR",  "OBLIGA"}},
        {"BASAUX",
         {"Tipos_Ayudas",
          "Tabla_TIAC_TIJUS_TR",
          "Tabla_Municipios",
          "CNAE93_DG",
          "Tabla_CNO",
          "Tabla_Formas_Juridicas",
          "Tabla_Meses",
          "Tabla_Sexo",
          "Tabla_Paises",
          "Tabla_Tipo_Contrato",
          "Tabla_Jornada_Contrato",
          "Tabla_Tipo_Gasto",
          "Tabla_Identificacion_Gasto",
          "Tabla_Forma_Pago",
          "Tabla_Tipo_Actividad",
          "Tabla_Orden_Grupo",
          "Tabla_Riesgo_Exclusion_Social",
          "T01_Titulaciones_Academicas",
          "T02_Familia_Profesional",
          "T04_Actividad_Empresarial",
          "T07_Modalidad_Contratos",
          "T08_Colectivo",
          "T08_Colectivo_LA",
          "T09_Categoria_Profesional",
          "T10_Modalidad_Formacion",
          "T11_Tiempo_Experiencia_Profesional",
          "T12_Tipo_Centro",
          "T13_Tipos_Diplomaturas",
          "T14_Tipos_Licenciaturas",
          "T15_Sectores"}},
    };
    EXPECT_TRUE(QFile::exists(folder.basesPath() + "System.mdw"));
    // Declared before the loop so that a message raised while handling any of the files is counted
    // at the end.
    ModalRecorder boxes;
    for (const auto& [key, tables] : catalogue) {
        SCOPED_TRACE(key);
        const QString base = path(key);
        // SQLite answers the single word "ok" when it finds no damage in the file.
        EXPECT_EQ(TempProgramFolder::scalar(base, "PRAGMA integrity_check"), "ok");
        // The journal mode "delete" keeps pending changes in a rollback journal that is removed
        // after each transaction. Write-ahead logging is remembered in the database file and
        // brings side files with it, so a file left in that mode would not stand alone.
        EXPECT_EQ(TempProgramFolder::scalar(base, "PRAGMA journal_mode"), "delete");
        ConnectionPtr con;
        ASSERT_TRUE(datos.ConectaADO(con, base));
        for (const QString& table : tables) {
            RecordsetPtr rs;
            EXPECT_TRUE(datos.RsADO(rs, con, "SELECT * FROM " + table)) << table.toStdString();
        }
        // Closed inside the loop, so each file is finished with before the next is opened.
        EXPECT_TRUE(datos.DesConectaADO(con));
    }
    EXPECT_EQ(boxes.count(), 0);
    // Every reference table comes with rows.
    for (const QString& table : catalogue[3].second)
        EXPECT_NE(TempProgramFolder::scalar(path("BASAUX"), "SELECT COUNT(*) FROM " + table), "0")
            << table.toStdString();
}

// A code the screens act on reads, in both languages, as what they do with it.
TEST_F(Shipped, EachCodeTheScreensActOnIsDescribedByWhatTheyDoWithIt) {
    struct Caso {
        const char* tabla;
        const char* codigo;
        const char* castellano;
        const char* euskera;
    };
    // The first two fields locate a row and the other two are the descriptions it must carry. When
    // a description changes in the shipped data, its row here has to change too.
    const Caso casos[] = {
        // Identifications of an invoice's expense.
        {"Tabla_Identificacion_Gasto", "01", "Gestión", "Kudeaketa"},
        {"Tabla_Identificacion_Gasto", "02", "Consumos", "Kontsumoak"},
        {"Tabla_Identificacion_Gasto", "03", "Material didáctico", "Irakaskuntzako materiala"},
        {"Tabla_Identificacion_Gasto", "04", "Alquiler de locales", "Lokalen alokairua"},
        {"Tabla_Identificacion_Gasto", "05", "Alquiler de equipos", "Ekipoen alokairua"},
        {"Tabla_Identificacion_Gasto", "06", "Profesorado externo", "Kanpoko irakasleak"},
        {"Tabla_Identificacion_Gasto", "07", "Varios", "Denetarikoak"},
        // Expense types: the invoice, and the one that asks what the expense is.
        {"Tabla_Tipo_Gasto", "01", "Factura", "Faktura"},
        {"Tabla_Tipo_Gasto", "06", "Varios (especificar)", "Denetarikoak (zehaztu)"},
        {"Tabla_Forma_Pago", "99", "Otra forma de pago", "Beste ordainketa modu bat"},
        // Own staff activities: teaching counts as a direct cost, the rest as
        // management, and the miscellaneous one asks what it is.
        {"Tabla_Tipo_Actividad", "01", "Docencia", "Irakaskuntza"},
        {"Tabla_Tipo_Actividad", "02", "Gestión: coordinación", "Kudeaketa: koordinazioa"},
        {"Tabla_Tipo_Actividad", "03", "Gestión: orientación", "Kudeaketa: orientazioa"},
        {"Tabla_Tipo_Actividad", "04", "Gestión: varios", "Kudeaketa: denetarikoak"},
        // Academic titles, by the group the participant summary counts them in
        // and the list of degrees they open.
        {"T01_Titulaciones_Academicas", "01", "Sin estudios", "Ikasketarik gabe"},
        {"T01_Titulaciones_Academicas", "02", "Estudios primarios", "Lehen mailako ikasketak"},
        {"T01_Titulaciones_Academicas", "03", "Certificado de escolaridad",
         "Eskolaritza ziurtagiria"},
        {"T01_Titulaciones_Academicas", "04", "Bachillerato", "Batxilergoa"},
        {"T01_Titulaciones_Academicas", "05", "Formación profesional", "Lanbide heziketa"},
        {"T01_Titulaciones_Academicas", "06", "Graduado escolar", "Eskola graduatua"},
        {"T01_Titulaciones_Academicas", "07", "Educación secundaria obligatoria (ESO)",
         "Derrigorrezko bigarren hezkuntza (DBH)"},
        {"T01_Titulaciones_Academicas", "08", "Estudios universitarios de primer ciclo",
         "Unibertsitateko lehen zikloko ikasketak"},
        {"T01_Titulaciones_Academicas", "09", "Diplomatura", "Diplomatura"},
        {"T01_Titulaciones_Academicas", "10", "Licenciatura", "Lizentziatura"},
        {"T01_Titulaciones_Academicas", "11", "Doctorado", "Doktoretza"},
    };
    const QString aux = path("BASAUX");
    for (const Caso& c : casos) {
        // Selects one row by its code, for example " FROM Tabla_Tipo_Gasto WHERE CODIGO='01'". The
        // leading space is needed because the text is appended directly to the column list.
        const QString fila = QString(" FROM %1 WHERE CODIGO='%2'").arg(c.tabla, c.codigo);
        // Both languages are joined into one value, so a single read checks them together: code 01
        // of Tabla_Tipo_Gasto must give "Factura|Faktura". In SQL, joining with NULL gives NULL,
        // so a missing description in either language fails the comparison.
        EXPECT_EQ(TempProgramFolder::scalar(aux, "SELECT DESC_CAS || '|' || DESC_EUS" + fila),
                  QString::fromUtf8(c.castellano) + '|' + QString::fromUtf8(c.euskera))
            << c.tabla << " " << c.codigo;
    }
    // The titles with a list of degrees take them from the table named for them.
    EXPECT_EQ(TempProgramFolder::scalar(aux,
                                        "SELECT COUNT(*) FROM T13_Tipos_Diplomaturas WHERE "
                                        "CODIGO NOT LIKE '09%'"),
              "0");
    // Codes of degrees start with the code of the title that opens them: 09 for Diplomatura and 10
    // for Licenciatura. An empty table would also give 0 here, but the catalogue test demands rows
    // in it.
    EXPECT_EQ(TempProgramFolder::scalar(aux,
                                        "SELECT COUNT(*) FROM T14_Tipos_Licenciaturas WHERE "
                                        "CODIGO NOT LIKE '10%'"),
              "0");
    // Matches the eleven titles listed above, so a title added to the table without a description
    // checked here makes the test fail.
    EXPECT_EQ(TempProgramFolder::scalar(aux, "SELECT COUNT(*) FROM T01_Titulaciones_Academicas"),
              "11");
}

TEST_F(Shipped, ColumnsReportTheTypeCodesTheScreensTest) {
    ConnectionPtr con;
    ASSERT_TRUE(datos.ConectaADO(con, path("BASLA")));
    // The filter finds no row in a newly built file. The record must still describe the columns,
    // since a screen needs their types before there is any data.
    T_RegistroPtr col = datos.Lee_Registro(
        con, "TBBSILPR_J", "SELECT * FROM TBBSILPR_J WHERE BSLA_NIF = 'X' AND BSLA_IDPRO = 1");
    ASSERT_TRUE(col);
    const std::pair<const char*, int> expected[] = {
        {"BSLA_NIF", 202}, {"BSLA_IDPRO", 2},     {"BSLA_FINI", 7}, {"BSLA_IJUS", 5},
        {"BSLA_OKIN", 11}, {"BSLA_MEDIDAS", 203}, {"BSLA_NPAR", 2}, {"BSLA_PORINS", 5},
    };
    for (const auto& [name, type] : expected) {
        const T_Campo* c = col->Busca(name);
        // Stops the test when the column is absent, because the next line uses the pointer.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->Tipo(), Value(int32_t(type))) << name;
    }
    // A mandatory column of the shipped OBLIGA, and one without a row.
    EXPECT_EQ(col->Busca("BSLA_INGPRO_J")->Obliga(), Value(true));
    // A column without a row in OBLIGA answers the integer 0, not a Boolean false, whereas the
    // mandatory one above answers true.
    EXPECT_EQ(col->Busca("BSLA_NIF")->Obliga(), Value(int32_t(0)));
    datos.DesConectaADO(con);
}

TEST_F(Shipped, YesNoColumnsDefaultToFalseAndTextComparesWithoutCase) {
    const QString dg = path("BASDG");
    // The four OK columns are left out of the insert on purpose, so that their declared defaults
    // fill them.
    TempProgramFolder::exec(dg, {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, NUMEXP) "
                                 "VALUES ('B12345678', '0', 'AC', 1, 7)"});
    // Four zeros joined as text. If one of the columns defaulted to NULL, the whole expression
    // would be NULL and the comparison would fail.
    EXPECT_EQ(TempProgramFolder::scalar(dg, "SELECT OKDA || OKDG || OKES || OKSI FROM TBBSACCI"),
              "0000");
    // The row was stored with capitals and is looked up in lower case. SQLite's = tells case apart
    // by default, so these columns need a collation that ignores it.
    EXPECT_EQ(TempProgramFolder::scalar(dg,
                                        "SELECT COUNT(*) FROM TBBSACCI WHERE NIF = "
                                        "'b12345678' AND SUBTIPO = 'ac'"),
              "1");
}

// The load copies rows by position and builds the justification rows from the
// application table: the shipped columns must stand where it expects them.
TEST_F(Shipped, TheLoadsStatementsFitTheTables) {
    const QString dg = path("BASDG"), la = path("BASLA");
    // These inserts name no columns, so SQLite refuses them unless the number of values equals the
    // number of columns: 13 for TBBSPECO and 7 for TBBSREPR. The doubled quote in O''Neill is one
    // apostrophe inside an SQL string.
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSPECO VALUES('J','B12345678','0','11111111','H','Ana O''Neill',"
             "'Calle 1','48020','48001','a@b.es','944000000','','')",
             "INSERT INTO TBBSREPR VALUES('J','B12345678','0','22222222','J','Luis','01')",
             "INSERT INTO TBBSREPR VALUES('J','B12345678','0','33333333','K','Eva','02')"});
    // The two rows share their first three values, so the table's key, if it has one, must reach
    // further than those columns.
    EXPECT_EQ(TempProgramFolder::scalar(dg, "SELECT COUNT(*) FROM TBBSREPR"), "2");
    // Five values, again by position, so a column added to or removed from TBBSILAU would break
    // this statement.
    TempProgramFolder::exec(la, {"INSERT INTO TBBSILAU VALUES('B12345678','0','1','Ana','A')"});

    // Columns that have the same name in the application table and in the justification table, and
    // are copied from one to the other unchanged.
    const QStringList own = {
        "BSLA_NIF",         "BSLA_DISCRIMI",    "BSLA_IDPRO",      "BSLA_SERV",
        "BSLA_TIPO",        "BSLA_SUBTIPO",     "BSLA_ANIO",       "BSLA_NUMEXP",
        "BSLA_ACCI",        "BSLA_DENCOR",      "BSLA_IN_TIPO",    "BSLA_OBJESPACC",
        "BSLA_AREATEMA",    "BSLA_RESP",        "BSLA_TELRES",     "BSLA_PROSPECCION",
        "BSLA_NPAR",        "BSLA_HORAS_PROSP", "BSLA_FINI_PROSP", "BSLA_FFIN_PROSP",
        "BSLA_DESCFORM",    "BSLA_MEDIDAS",     "BSLA_FINI",       "BSLA_FFIN",
        "BSLA_HORAS",       "BSLA_CENTROFORMA", "BSLA_COLEC",      "BSLA_DESC_RIESG",
        "BSLA_NUMINS",      "BSLA_PORINS",      "BSLA_NPAR_H",     "BSLA_NPAR_M",
        "BSLA_INGPRO",      "BSLA_TOTAL",       "BSLA_FJUPRO",     "BSLA_NIFPRO",
        "BSLA_LETPRO",      "BSLA_RAZPRO",      "BSLA_DISPRO",     "BSLA_ANIO_CONT",
        "BSLA_NUMEXP_CONT", "BSLA_PROYECTO",    "BSLA_VALIDADO",   "BSLA_BLOQUEO"};
    ASSERT_EQ(own.size(), 44);
    // Two parallel lists: columns names the targets and values holds the SQL expression for each.
    // Entry n of one belongs to entry n of the other, so they must always grow together.
    QStringList columns = own, values = own;
    // Targets whose source has another name or is a constant. BSLA_DESCFORM_J copies
    // BSLA_DESCFORM, BSLA_FORT_J receives an empty string and BSLA_GASTO1 receives 0.
    const std::pair<const char*, const char*> derived[] = {
        {"BSLA_PROSPECCION_J", "BSLA_PROSPECCION"},
        {"BSLA_HORAS_PROSP_J", "BSLA_HORAS_PROSP"},
        {"BSLA_DESCFORM_J", "BSLA_DESCFORM"},
        {"BSLA_CENTROFORMA_J", "BSLA_CENTROFORMA"},
        {"BSLA_DESACCION_J", "''"},
        {"BSLA_FORT_J", "''"},
        {"BSLA_FORTP_J", "''"},
        {"BSLA_FORP_J", "''"},
        {"BSLA_SECT_J", "''"},
        {"BSLA_DEFPRAC_J", "''"},
        {"BSLA_INREAL_J", "''"},
        {"BSLA_EXPIN_J", "''"},
        {"BSLA_INSG_J", "''"},
        {"BSLA_GASTO1", "0"},
        {"BSLA_GASTO2", "0"},
        {"BSLA_IMPPRE", "0"},
        {"BSLA_INGENT", "0"},
        {"BSLA_INGPRO_J", "0"}};
    for (const auto& [column, value] : derived) {
        columns << column;
        values << value;
    }
    // The application row has to be inserted first, because the last statement selects from it and
    // makes one justification row for each row found. Only four of its columns are filled, so
    // TBBSILPR_J must also accept whatever the others default to.
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO) "
             "VALUES ('B12345678', '0', 'AC', 1)",
             "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_TOTAL_F) VALUES ('B12345678', '0', 'AC', 1, 1000)",
             "INSERT INTO TBBSILPR_J (" + columns.join(", ") + ") SELECT " + values.join(", ") +
                 " FROM TBBSILPR"});
    // 44 shared columns plus 18 derived ones.
    EXPECT_EQ(columns.size(), 62);
    EXPECT_EQ(TempProgramFolder::scalar(la, "SELECT COUNT(*) FROM TBBSILPR_J"), "1");
}

TEST_F(Shipped, TheProjectMenusJoinedRecordWritesOnlyTheJustification) {
    const QString la = path("BASLA");
    // One row in each table with the same four key values, so that the join below gives exactly
    // one record.
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_INGPRO_J, BSLA_IMPPRE, BSLA_INGENT) VALUES ('B12345678', '0', 'AC', 1, 0, 0, 0)",
             "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_TOTAL_F) VALUES ('B12345678', '0', 'AC', 1, 1000)"});
    // The join brings in one column of TBBSILPR_G, BSLA_TOTAL_F, beside those of TBBSILPR_J. The
    // same text serves for reading the record and for writing it back.
    const QString sql =
        "SELECT TBBSILPR_J.BSLA_NIF, TBBSILPR_J.BSLA_DISCRIMI, TBBSILPR_J.BSLA_SUBTIPO, "
        "TBBSILPR_J.BSLA_IDPRO, TBBSILPR_J.BSLA_INGPRO_J, TBBSILPR_J.BSLA_IJUS, "
        "TBBSILPR_J.BSLA_IMPPRE, TBBSILPR_J.BSLA_INGENT, TBBSILPR_J.BSLA_OKIN, "
        "TBBSILPR_G.BSLA_TOTAL_F FROM TBBSILPR_J INNER JOIN TBBSILPR_G ON "
        "(TBBSILPR_J.BSLA_NIF = TBBSILPR_G.BSLA_NIF) AND (TBBSILPR_J.BSLA_DISCRIMI = "
        "TBBSILPR_G.BSLA_DISCRIMI) AND (TBBSILPR_J.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO) AND "
        "(TBBSILPR_J.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO) WHERE TBBSILPR_J.BSLA_NIF='B12345678' "
        "AND TBBSILPR_J.BSLA_DISCRIMI='0' AND TBBSILPR_J.BSLA_SUBTIPO='AC' AND "
        "TBBSILPR_J.BSLA_IDPRO=1";
    ModalRecorder boxes;
    ConnectionPtr con;
    ASSERT_TRUE(datos.ConectaADO(con, la));
    T_RegistroPtr col = datos.Lee_Registro(con, "TBBSILPR_J", sql);
    ASSERT_TRUE(col);
    // Text as typed in Spanish notation, with a dot between thousands and a comma before the
    // decimals: "1.234,5" must be stored as 1234.5.
    col->Busca("BSLA_INGPRO_J")->Valor() = Value("1.234,5");
    col->Busca("BSLA_IJUS")->Valor() = Value("-2234,5");
    // A true value is stored as -1, as the combined read below expects.
    col->Busca("BSLA_OKIN")->Valor() = Value(true);
    // This column belongs to the other table of the join. The write names TBBSILPR_J, so the empty
    // text must neither reach TBBSILPR_G nor make the write fail.
    col->Busca("BSLA_TOTAL_F")->Valor() = Value("");  // as a screen gathers its hidden box
    ASSERT_TRUE(datos.Escribe_Registro(con, "TBBSILPR_J", sql, col));
    datos.DesConectaADO(con);
    EXPECT_EQ(boxes.count(), 0);
    // Reads the file directly after the connection is closed, so the check doesn't depend on the
    // record that was just written.
    EXPECT_EQ(TempProgramFolder::scalar(la,
                                        "SELECT BSLA_INGPRO_J || '|' || BSLA_IJUS || '|' || "
                                        "BSLA_OKIN FROM TBBSILPR_J"),
              "1234.5|-2234.5|-1");
    // The total inserted as 1000 is still there, read back as a real number, so the empty text did
    // not replace it.
    EXPECT_EQ(TempProgramFolder::scalar(la, "SELECT BSLA_TOTAL_F FROM TBBSILPR_G"), "1000.0");
}
