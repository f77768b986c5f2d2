/*
 * Checks how Hay_Cambios decides whether a screen differs from the record it was loaded from, and
 * how Indice_Campo finds a column. Most tests build a one-column record and a bare widget whose
 * "Tag" property names that column, then compare the answer with a table of expected ones. One
 * test goes the whole way instead: it reads a row from a database, loads it into controls, shows
 * the numbers in display form and gathers them back, checking for changes between the steps.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QWidget>

#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"
#include "tests/support/TempProgramFolder.h"

using kestro::Value;
using kestro::test::TempProgramFolder;

namespace {

// Builds a record with one column. The value comes before the type here, while T_Campo takes the
// mandatory flag between them.
T_RegistroPtr registro(const QString& campo, const Value& valor, const Value& tipo,
                       const Value& obliga = Value(false)) {
    auto r = std::make_shared<T_Registro>("TABLA");
    r->Add(T_Campo(campo, valor, obliga, tipo));
    return r;
}

}  // namespace

// The number rows together describe a comparison of texts with the group dots dropped, not of
// amounts. Stored 1234.5 equals "1.234,5", yet "1.234,50" counts as a change although the amount
// is the same. Text types keep their dots, so "1720" against "1.720" is a change.
TEST(HayCambios, ComparesEachTypeGroupAsTheScreensShowIt) {
    // An empty text stands for the value of a column when no record was found.
    const Value vacio("");
    struct Case {
        const char* what;
        int tipo;
        Value guardado;
        const char* texto;
        bool cambio;
    } cases[] = {
        // number group, the 16-bit and byte codes included
        {"16-bit shown with a group dot", 2, Value(int16_t(1720)), "1.720", false},
        {"16-bit typed over", 2, Value(int16_t(1720)), "1.721", true},
        {"byte", 17, Value(int16_t(200)), "200", false},
        {"long in thousands", 3, Value(int32_t(1234567)), "1.234.567", false},
        {"double shown", 5, Value(1234.5), "1.234,5", false},
        {"double with a typed trailing zero", 5, Value(1234.5), "1.234,50", true},
        {"more than two decimals, displayed cut", 5, Value(1.234), "1,23", true},
        {"currency", 6, Value::currency(12.5), "12,5", false},
        {"decimal", 131, Value(0.5), "0,5", false},
        {"record not found, only dots", 3, vacio, "...", false},
        {"record not found, a number", 3, vacio, "5", true},
        {"null and empty", 4, Value::null(), "", false},
        {"a stored zero emptied", 3, Value(int32_t(0)), "", true},
        {"gathered text against a display", 5, Value("1.234,5"), "1234,5", false},
        // date
        {"same day", 7, Value(QDate(2005, 6, 15)), "15/06/2005", false},
        {"another day", 7, Value(QDate(2005, 6, 15)), "16/06/2005", true},
        {"date emptied", 7, Value(QDate(2005, 6, 15)), "", true},
        {"no date, none typed", 7, vacio, "", false},
        {"no date, one typed", 7, Value::null(), "01/01/2005", true},
        {"not a date", 7, Value(QDate(2005, 6, 15)), "32/13/2005", true},
        {"gathered date text", 7, Value("15/06/2005"), "15/6/2005", false},
        // text
        {"same text", 202, Value("Bilbao"), "Bilbao", false},
        {"case differs", 202, Value("Bilbao"), "BILBAO", true},
        {"trailing blank", 202, Value("Bilbao "), "Bilbao", true},
        {"null text", 203, Value::null(), "", false},
        {"fixed text", 129, Value("01"), "01", false},
        {"fixed text is not a number", 129, Value("1720"), "1.720", true},
        {"record not found, typed", 202, vacio, "x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh screen for each case, so one case's box cannot be compared in the next. The box
        // belongs to the screen and is deleted with it.
        QWidget pantalla;
        auto* caja = new QLineEdit(&pantalla);
        // The tag is in lower case and the column in upper case, so the match must ignore case.
        caja->setProperty("Tag", "campo");
        caja->setText(c.texto);
        // The type arrives first as a number and then as text, and both must lead to the same
        // comparison.
        EXPECT_EQ(Hay_Cambios(&pantalla, registro("CAMPO", c.guardado, Value(int32_t(c.tipo)))),
                  c.cambio);
        // Once gathered, the code is its decimal text: the same answer.
        EXPECT_EQ(
            Hay_Cambios(&pantalla, registro("CAMPO", c.guardado, Value(QString::number(c.tipo)))),
            c.cambio)
            << "the code as text";
    }
}

// A stored value is reduced to true or false before it is compared with the box. So -1 equals a
// checked box and an empty text equals an unchecked one, but null differs from a grey box even
// though grey counts as false.
TEST(HayCambios, CheckBoxesCompareTheirTruth) {
    struct Case {
        Value guardado;
        Qt::CheckState estado;
        bool cambio;
    } cases[] = {
        {Value(true), Qt::Checked, false},
        {Value(true), Qt::PartiallyChecked, true},  // grey counts as false
        {Value(false), Qt::PartiallyChecked, false},
        {Value(false), Qt::Checked, true},
        {Value(int16_t(-1)), Qt::Checked, false},
        {Value(""), Qt::Unchecked, false},
        {Value(""), Qt::Checked, true},
        {Value::null(), Qt::PartiallyChecked, true},
    };
    for (const Case& c : cases) {
        QWidget pantalla;
        auto* casilla = new QCheckBox(&pantalla);
        casilla->setTristate(true);
        casilla->setProperty("Tag", "SI");
        casilla->setCheckState(c.estado);
        EXPECT_EQ(Hay_Cambios(&pantalla, registro("SI", c.guardado, Value(int32_t(11)))), c.cambio)
            << c.guardado.toText().toStdString() << " state " << c.estado;
    }
}

// The tagged box sits two frames deep, so the search has to go down through nested containers. The
// stray box holds text but has no column, and must not turn the first answer into a change.
TEST(HayCambios, VisitsEveryContainerAndIgnoresUnknownTags) {
    QWidget pantalla;
    auto* marco = new QFrame(&pantalla);
    auto* interior = new QFrame(marco);
    auto* caja = new QLineEdit(interior);
    caja->setProperty("Tag", "bspanom");
    caja->setText("Ana");
    auto* ajena = new QLineEdit(&pantalla);
    ajena->setProperty("Tag", "NOEXISTE");
    ajena->setText("cualquiera");
    marco->hide();  // hidden controls are compared too
    auto r = registro("BSPANOM", Value("Ana"), Value(int32_t(202)));
    EXPECT_FALSE(Hay_Cambios(&pantalla, r));
    caja->setText("Ane");
    EXPECT_TRUE(Hay_Cambios(&pantalla, r));
    // Without a record there is nothing to compare, and the answer is no change even though the
    // box was edited.
    EXPECT_FALSE(Hay_Cambios(&pantalla, nullptr));
}

TEST(HayCambios, ARecordReadAndShownIsUnchanged) {
    TempProgramFolder folder;
    const QString base = folder.createDatabase(
        "T.mdb",
        {"CREATE TABLE OBLIGA (TABLA TEXT(50), CAMPO TEXT(50), OBLIGA BIT NOT NULL DEFAULT 0)",
         "CREATE TABLE T (ID SMALLINT, HORAS SMALLINT, IMPORTE DOUBLE, FECHA DATETIME, "
         "NOMBRE TEXT(20), OK BIT NOT NULL DEFAULT 0)",
         "INSERT INTO T VALUES (1, 1720, 2500.75, '2005-06-15', 'Ana', -1)"});
    // The order matters: the row is read and loaded into the controls while the connection is
    // open, and the later comparisons work on the record alone after it is closed.
    clsAcDat datos;
    ConnectionPtr con;
    ASSERT_TRUE(datos.ConectaADO(con, base));
    auto r = datos.Lee_Registro(con, "T", "SELECT * FROM T WHERE ID = 1");
    ASSERT_TRUE(r);
    // The type code steers the comparison, so this makes sure a real SMALLINT column yields the
    // code 2 used in the table of cases above.
    ASSERT_EQ(r->Campo(Indice_Campo(r, "HORAS")).Tipo().toLong(), 2) << "a 16-bit column";
    QWidget pantalla;
    // Makes a text box tied to a column by its tag. Just the two number boxes are kept in
    // variables, because their texts are rewritten later.
    auto campo = [&](const char* tag) {
        auto* c = new QLineEdit(&pantalla);
        c->setProperty("Tag", tag);
        return c;
    };
    QLineEdit* horas = campo("HORAS");
    QLineEdit* importe = campo("IMPORTE");
    campo("FECHA");
    campo("NOMBRE");
    auto* ok = new QCheckBox(&pantalla);
    // The row stores -1 in OK, so loading leaves this box checked and clearing it further down is
    // a real change.
    ok->setProperty("Tag", "OK");
    ASSERT_TRUE(datos.Carga_Datos_Formulario(&pantalla, r));
    datos.DesConectaADO(con);
    // The screen then shows its numbers in the display form.
    horas->setText("1.720");
    // The stored 2500.75 in display form, with a group dot and a decimal comma.
    importe->setText("2.500,75");
    EXPECT_FALSE(Hay_Cambios(&pantalla, r));
    ok->setChecked(false);
    EXPECT_TRUE(Hay_Cambios(&pantalla, r));
    // The check goes back before gathering, so that the step after it tests the change of stored
    // form and not a changed value.
    ok->setChecked(true);
    // Gathered, the collection holds the shown texts: still unchanged.
    datos.Guarda_Datos_Formulario(&pantalla, r);
    EXPECT_FALSE(Hay_Cambios(&pantalla, r));
}

// Positions count from 1, and 0 means not found. Case matters here, unlike in the tag match of
// Hay_Cambios: "bspanom" gives 0 although BSPANOM is third.
TEST(IndiceCampo, PositionOfTheExactName) {
    auto r = std::make_shared<T_Registro>("T");
    for (const char* n : {"BSPANIF", "BSPADISC", "BSPANOM"})
        r->Add(T_Campo(n, Value(""), Value(int32_t(0)), Value(int32_t(202))));
    EXPECT_EQ(Indice_Campo(r, "BSPANIF"), 1);
    EXPECT_EQ(Indice_Campo(r, "BSPANOM"), 3);
    EXPECT_EQ(Indice_Campo(r, "bspanom"), 0);
    EXPECT_EQ(Indice_Campo(r, "OTRO"), 0);
}
