/*
 * Checks the helpers that fill combo boxes from code tables, validate a typed code and show its
 * description, and match codes with list entries. The Combos fixture creates an auxiliary database
 * with small code tables, and its tests go through the globals that name it. ModalRecorder counts
 * the messages each check raises. The CodigosLista test works on a list filled by hand and needs
 * no database.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModVarCom.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

class Combos : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgsRutaBases = folder.basesPath();
        vgsBaseAux = "BDAUX05.mdb";
        // The second legal form has a null DESC_EUS, and Vacia has no rows; the list test relies
        // on both.
        folder.createDatabase(
            vgsBaseAux,
            {"CREATE TABLE Tabla_Formas_Juridicas (ID_LETRA TEXT(1), DESC_CAS TEXT(50), DESC_EUS "
             "TEXT(50))",
             "INSERT INTO Tabla_Formas_Juridicas VALUES ('A', 'Sociedad anónima', 'Sozietate "
             "anonimoa'), ('B', 'Sociedad limitada', NULL)",
             "CREATE TABLE Vacia (ID_LETRA TEXT(1))",
             "CREATE TABLE Tabla_Municipios (RNCECMUN TEXT(5), MUTANMUN TEXT(50), MUTAPROV "
             "TEXT(50))",
             "INSERT INTO Tabla_Municipios VALUES ('48020', 'Bilbao', 'Bizkaia')",
             "CREATE TABLE CNAE93_DG (CNAE93 TEXT(3), CNAE93_G TEXT(10), CNAE93_T TEXT(50))",
             "INSERT INTO CNAE93_DG VALUES ('011', '01.1', 'Cultivos')",
             "CREATE TABLE Tabla_CNO (ID_CNO TEXT(2), DESC_G TEXT(50), DESC_T TEXT(50))",
             "INSERT INTO Tabla_CNO VALUES ('AB', 'directivos', 'Dirección')"});
        name.setText("previo");
        province.setText("previa");
    }
    TempProgramFolder folder;
    QLineEdit code, name, province;
};

TEST_F(Combos, FillsItemsFromTheCodeTable) {
    // With a code and descriptions the parts are joined by " - ", and a null description leaves
    // its separator: "B - Sociedad limitada - ". Without a code column the description stands
    // alone; the blank first item there is the null of row B, sorted first, not an added empty
    // entry. Vacia asks for the empty entry and still gets no items, so that entry depends on
    // there being rows.
    struct Case {
        const char* table;
        const char* code;
        const char* desc;
        const char* desc2;
        bool empty;
        QStringList items;
    } cases[] = {
        {"Tabla_Formas_Juridicas", "ID_LETRA", "", "", true, {"", "A", "B"}},
        {"Tabla_Formas_Juridicas",
         "ID_LETRA",
         "DESC_CAS",
         "",
         false,
         {"A - Sociedad anónima", "B - Sociedad limitada"}},
        {"Tabla_Formas_Juridicas",
         "ID_LETRA",
         "DESC_CAS",
         "DESC_EUS",
         false,
         {"A - Sociedad anónima - Sozietate anonimoa", "B - Sociedad limitada - "}},
        {"Tabla_Formas_Juridicas", "", "DESC_EUS", "", false, {"", "Sozietate anonimoa"}},
        {"Vacia", "ID_LETRA", "", "", true, {}},
    };
    for (const auto& c : cases) {
        QComboBox combo;
        Carga_Combo(&combo, c.table, c.code, c.desc, c.desc2, " ORDER BY 1", c.empty);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
        EXPECT_EQ(items, c.items) << c.table << " " << c.desc;
    }
}

// Two failures act differently. A code that is not numeric gives 8047 and leaves the name and
// province alone, while a numeric code without a row, such as 4800, gives 8046 and clears both. An
// empty code clears them with no message.
TEST_F(Combos, CodeChecks) {
    struct Case {
        const char* typed;
        int message;  // 0 none
        const char* name;
        const char* province;
    } cases[] = {
        {"48020", 0, "Bilbao", "Bizkaia"},
        {"4800", 8046, "", ""},
        {"48a20", 8047, "previo", "previa"},  // the fields keep their text
        {"48021", 8046, "", ""},
        {"", 0, "", ""},
        {"4'020", 8047, "previo", "previa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Restored for each case, because the previous one may have cleared or replaced the texts.
        name.setText("previo");
        province.setText("previa");
        code.setText(c.typed);
        ModalRecorder boxes;
        Valida_Municipio(&code, &name, &province);
        EXPECT_EQ(boxes.count(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(boxes.last().icon, TI_Error);
            EXPECT_EQ(boxes.last().text,
                      c.message == 8046 ? "El código no existe." : "El código debe ser numérico.");
        }
        EXPECT_EQ(name.text(), QString(c.name));
        EXPECT_EQ(province.text(), QString(c.province));
    }
}

TEST_F(Combos, ActivityAndOccupationTexts) {
    ModalRecorder boxes;
    code.setText("011");
    Valida_CNAE(&code, &name);
    // The code typed is looked up in CNAE93, but the text shown starts with CNAE93_G: 011 gives
    // "01.1 - Cultivos".
    EXPECT_EQ(name.text(), "01.1 - Cultivos");
    code.setText("AB");  // no numeric test for occupations
    Valida_CNO(&code, &name);
    // The group text is stored as "directivos" and shown in capitals.
    EXPECT_EQ(name.text(), "DIRECTIVOS - Dirección");
    code.setText("ZZ");
    Valida_CNO(&code, &name);
    EXPECT_EQ(name.text(), "");
    // The recorder has been listening since the start, so the single message is the one for "ZZ";
    // the two codes found raised none.
    EXPECT_EQ(boxes.count(), 1);
    code.setText("");
    name.setText("x");
    Valida_CNAE(&code, &name);
    EXPECT_EQ(name.text(), "");
    EXPECT_EQ(boxes.count(), 1) << "an empty code clears silently";
}

TEST_F(Combos, AnUnreadableDatabaseIsReportedOnceAndChangesNothing) {
    vgsBaseAux = "NOEXISTE.mdb";
    ModalRecorder boxes;
    code.setText("48020");
    Valida_Municipio(&code, &name, &province);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(name.text(), "previo");
    QComboBox combo;
    // The empty entry is asked for, yet the combo stays without items when the database cannot be
    // opened.
    Carga_Combo(&combo, "Vacia", "ID_LETRA", "", "", "", true);
    EXPECT_EQ(combo.count(), 0);
}

// The lists as Carga_Combo fills them: an empty first entry, "code - text",
// and a code shorter than the list's width keeping its blank.
TEST(CodigosLista, UnaEntradaPorSuCodigoYUnCodigoPorSuEntrada) {
    QComboBox lista;
    lista.addItems(
        {"", "01 - Enero", "1 - Corto", "02 - Febrero", "01 - Repetido", "0901 - Magisterio"});
    // ancho is the number of leading characters compared. "09" with width 2 therefore finds "0901
    // - Magisterio", and "1" with width 2 finds nothing, because the first two characters of "1 -
    // Corto" are "1 " and the code is not padded.
    struct Caso {
        const char* codigo;
        int ancho;
        int entrada;
    };
    const Caso casos[] = {
        {"01", 2, 1},  // the first of two entries with the code
        {"02", 2, 3}, {"1 ", 2, 2},  {"1", 2, -1}, {"1", 1, 2}, {"0901", 4, 5},
        {"09", 2, 5}, {"99", 2, -1}, {"", 2, -1},  // the empty entry is not the empty code
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " / " + std::to_string(c.ancho));
        EXPECT_EQ(Entrada_Del_Codigo(&lista, c.codigo, c.ancho), c.entrada);
        lista.setCurrentIndex(3);  // a code no entry has leaves none current
        Selecciona_Codigo(&lista, c.codigo, c.ancho);
        EXPECT_EQ(lista.currentIndex(), c.entrada);
        // Reading the code back with the same width returns what was selected, the blank of "1 "
        // included; with no current entry the result is empty.
        EXPECT_EQ(Codigo_Lista(&lista, c.ancho), c.entrada < 0 ? QString() : QString(c.codigo));
    }
    lista.setCurrentIndex(0);
    EXPECT_EQ(Codigo_Lista(&lista, 2), "");
    EXPECT_EQ(Codigo_Entrada("1 - Corto", 2), "1 ");
    EXPECT_EQ(Codigo_Entrada("0901 - Magisterio", 4), "0901");
}
