/*
 * Tests the two-way binding between a form's controls and a T_Registro: Carga_Datos_Formulario
 * copies entry values into controls, Guarda_Datos_Formulario copies them back. A control is tied
 * to an entry by its Tag property, compared with the entry name without regard to case, and nested
 * controls count too. Text boxes, check boxes, combo boxes and option buttons take part; a tagged
 * command button and unmatched tags are left alone. The two directions fail differently: loading
 * shows a box and returns false, gathering lets the exception reach the caller.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "lib/data/clsAcDat.h"
#include "tests/support/ModalRecorder.h"

using kestro::Value;
using kestro::test::ModalRecorder;

namespace {

// Builds entries of four items in the order name, value, mandatory flag and type. Flag and type
// are the same 32-bit numbers, 0 and 202, in every entry, so a test can tell when gathering
// rewrites them.
T_RegistroPtr coleccion(std::initializer_list<std::pair<const char*, Value>> valores) {
    auto col = std::make_shared<T_Registro>("TBBSPRUEBA");
    for (const auto& [name, value] : valores)
        col->Add(T_Campo(name, value, Value(int32_t(0)), Value(int32_t(202))));
    return col;
}

template <class W>
W* control(QWidget* parent, const char* tag, const char* name = "", int index = -1) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setProperty("Tag", QString(tag));
    if (index >= 0) w->setProperty("Index", index);
    return w;
}

// A screen as the data screens build theirs: a control array of text boxes,
// a check box, a combo box and option buttons inside a frame, and a tagged
// command button that matches no column.
struct Pantalla {
    Pantalla() {
        auto* marco = new QFrame(&form);
        texto = control<QLineEdit>(&form, "bspanom", "txtDato", 0);
        importe = control<QLineEdit>(&form, "BSPAIMP", "txtDato", 1);
        casilla = control<QCheckBox>(marco, "BSPAOK");
        combo = control<QComboBox>(marco, "BSPASEXO");
        // Four items make positions 0 to 3 valid; the column's number is the position itself, so 3
        // selects "X - Otro".
        combo->addItems({"", "H - Hombre", "M - Mujer", "X - Otro"});
        opcion = control<QRadioButton>(marco, "BSPASI");
        otra = control<QRadioButton>(marco, "BSPANO");
        boton = control<QPushButton>(&form, "VOLVER");
        boton->setText("Volver");
        libre = control<QLineEdit>(&form, "");
        libre->setText("sin enlazar");
    }
    QWidget form;
    QLineEdit* texto;
    QLineEdit* importe;
    QCheckBox* casilla;
    QComboBox* combo;
    QRadioButton* opcion;
    QRadioButton* otra;
    QPushButton* boton;
    QLineEdit* libre;
};

}  // namespace

TEST(Formulario, LoadsEachKindOfControl) {
    // Only True and -1 tick the check box and the option button; 1 does not. In combo, -2 is a
    // marker that the value is not tried on the combo box, which then gets 2, while -1 is a real
    // expectation of no selection, given by Null and by empty text. Text follows the Spanish form:
    // 1234.5 shows as 1234,5, and True shows as -1.
    struct Case {
        const char* what;
        Value valor;
        QString texto;
        Qt::CheckState casilla;
        int combo;
        bool opcion;
    } cases[] = {
        {"true", Value(true), "-1", Qt::Checked, -2, true},
        {"-1", Value(int16_t(-1)), "-1", Qt::Checked, -2, true},
        {"1 is not true", Value(int32_t(1)), "1", Qt::Unchecked, 1, false},
        {"combo 3", Value(int16_t(3)), "3", Qt::Unchecked, 3, false},
        {"0", Value(0.0), "0", Qt::Unchecked, 0, false},
        {"null", Value::null(), "", Qt::Unchecked, -1, false},
        {"empty text", Value(""), "", Qt::Unchecked, -1, false},
        {"false", Value(false), "0", Qt::Unchecked, -2, false},
        {"number", Value(1234.5), "1234,5", Qt::Unchecked, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pantalla p;
        p.casilla->setCheckState(Qt::PartiallyChecked);
        // Qt ignores setChecked(false) on the checked button of an auto-exclusive pair such as
        // opcion and otra, so the rows that expect it cleared need more from the load than that
        // plain call.
        p.opcion->setChecked(true);
        p.combo->setCurrentIndex(2);
        const bool comboLoads = c.combo != -2;
        auto col = coleccion({{"BSPANOM", c.valor},
                              {"BSPAOK", c.valor},
                              {"BSPASEXO", comboLoads ? c.valor : Value(int16_t(2))},
                              {"BSPASI", c.valor}});
        ModalRecorder boxes;
        ASSERT_TRUE(clsAcDat().Carga_Datos_Formulario(&p.form, col));
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(p.texto->text(), c.texto);
        EXPECT_EQ(p.casilla->checkState(), c.casilla);
        EXPECT_EQ(p.combo->currentIndex(), comboLoads ? c.combo : 2);
        EXPECT_EQ(p.opcion->isChecked(), c.opcion);
        EXPECT_EQ(p.importe->text(), "") << "an untagged column leaves its box alone";
        EXPECT_EQ(p.libre->text(), "sin enlazar");
        EXPECT_EQ(p.boton->text(), "Volver");
    }
}

TEST(Formulario, GathersControlsIntoTheirEntries) {
    Pantalla p;
    auto col = coleccion({{"BSPANOM", Value("x")},
                          {"BSPAOK", Value(true)},
                          {"BSPASEXO", Value(int16_t(1))},
                          {"BSPASI", Value(false)},
                          {"BSPANO", Value(false)},
                          {"BSPASINCONTROL", Value(int16_t(7))},
                          {"VOLVER", Value("v")}});
    col->Campo(1).Item(3) = Value(true);  // a mandatory column as read from OBLIGA
    p.texto->setText("Ana");
    p.casilla->setCheckState(Qt::PartiallyChecked);  // grey counts as unchecked
    p.combo->setCurrentIndex(-1);
    p.opcion->setChecked(true);
    ASSERT_TRUE(clsAcDat().Guarda_Datos_Formulario(&p.form, col));
    // Gathering also rewrites the flag and type of entries it finds a control for: the number 0
    // becomes False and 202 becomes the text "202". The last two entries keep their numbers, which
    // shows they were not touched.
    struct Expected {
        Value valor, obliga, tipo;
    } expected[] = {
        {Value("Ana"), Value(true), Value("202")},
        {Value(false), Value(false), Value("202")},
        {Value(int16_t(-1)), Value(false), Value("202")},
        {Value(true), Value(false), Value("202")},
        {Value(false), Value(false), Value("202")},
        // No bound control, or a control of another kind: left as read.
        {Value(int16_t(7)), Value(int32_t(0)), Value(int32_t(202))},
        {Value("v"), Value(int32_t(0)), Value(int32_t(202))},
    };
    for (int i = 1; i <= col->Count(); ++i) {
        const T_Campo& c = col->Campo(i);
        EXPECT_EQ(c.Item(2), expected[i - 1].valor) << c.Nombre().toStdString();
        EXPECT_EQ(c.Item(3), expected[i - 1].obliga) << c.Nombre().toStdString();
        EXPECT_EQ(c.Item(4), expected[i - 1].tipo) << c.Nombre().toStdString();
    }
}

TEST(Formulario, TwoControlsOfOneTagShowTheValueAndTheLaterIsGathered) {
    QWidget form;
    auto* a = control<QLineEdit>(&form, "NOMBRE");
    auto* b = control<QLineEdit>(&form, "nombre");
    auto col = coleccion({{"Nombre", Value("Luis")}});
    ASSERT_TRUE(clsAcDat().Carga_Datos_Formulario(&form, col));
    EXPECT_EQ(a->text(), "Luis");
    EXPECT_EQ(b->text(), "Luis");
    a->setText("primero");
    b->setText("segundo");
    // Both boxes write to the same entry, the later one last, so "segundo" replaces "primero".
    clsAcDat().Guarda_Datos_Formulario(&form, col);
    EXPECT_EQ(col->Campo(1).Valor(), Value("segundo"));
}

TEST(Formulario, ALoadFailureStopsAtThatControlWithTheDescriptionAlone) {
    QWidget form;
    auto* antes = control<QLineEdit>(&form, "A");
    auto* combo = control<QComboBox>(&form, "C");
    // Two items allow positions 0 and 1, so the value 5 fails. The A box before it keeps its new
    // text and the B box after it is not reached: a failed load is not undone.
    combo->addItems({"uno", "dos"});
    auto* despues = control<QLineEdit>(&form, "B");
    despues->setText("previo");
    auto col = coleccion({{"A", Value("a")}, {"C", Value(int16_t(5))}, {"B", Value("b")}});
    ModalRecorder boxes;
    EXPECT_FALSE(clsAcDat().Carga_Datos_Formulario(&form, col));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Valor de propiedad no válido");
    EXPECT_EQ(boxes.last().title, "KESTRO05");
    EXPECT_EQ(boxes.last().icon, int(QMessageBox::NoIcon));
    EXPECT_EQ(antes->text(), "a");
    EXPECT_EQ(despues->text(), "previo");

    boxes.clear();
    EXPECT_FALSE(clsAcDat().Carga_Datos_Formulario(&form, nullptr));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Variable de objeto o bloque With no establecida");
}

TEST(Formulario, GatheringAnEntryOfTooFewItemsReachesTheCaller) {
    QWidget form;
    control<QLineEdit>(&form, "A");
    auto col = std::make_shared<T_Registro>("T");
    // This entry ends at item 2, so gathering has no flag or type to rewrite at items 3 and 4, and
    // throws.
    col->Add(T_Campo(std::vector<Value>{Value("A"), Value("x")}));
    EXPECT_THROW(clsAcDat().Guarda_Datos_Formulario(&form, col), std::exception);
    EXPECT_THROW(clsAcDat().Guarda_Datos_Formulario(&form, nullptr), std::exception);
}
