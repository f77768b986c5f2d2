#include <gtest/gtest.h>

#include <QPushButton>

#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModVarCom.h"
#include "tests/app/shell/RegistroPrueba.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;
using kestro::test::WaitRecorder;

namespace {

// A walk screen: its buttons walk the list, and it sets them when it loads.
class PantallaPrueba : public QWidget {
  public:
    PantallaPrueba() {
        siguiente = new QPushButton("Siguiente >>", this);
        anterior = new QPushButton("<< Anterior", this);
        menu = new QPushButton("Menu Principal", this);
        // Passes the screen being left, so that the walk can hide it once the next one shows.
        QObject::connect(siguiente, &QPushButton::clicked, this,
                         [this] { Siguiente_Pantalla(this); });
        QObject::connect(anterior, &QPushButton::clicked, this,
                         [this] { Anterior_Pantalla(this); });
        QObject::connect(menu, &QPushButton::clicked, this, [] { Menu_Principal_Pantallas(); });
        // Runs once, at construction: a screen that is hidden and shown again keeps the buttons
        // chosen for the position at which it was loaded.
        Botones_Navegacion(siguiente, anterior);
    }
    QPushButton* siguiente;
    QPushButton* anterior;
    QPushButton* menu;
};

class Pantallas : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        for (const char* n :
             {"FrmCurso", "FrmPract", "FrmAseso", "FrmFC94", "frmTRFA", "frmTRCO", "FrmTRIN"})
            registro.Conoce(n, [] { return new PantallaPrueba; });
        // The menu form has no factory, so the registry makes a plain QWidget for it; pantalla()
        // must not be asked for this name.
        registro.Conoce({"FrmMDATR"});
    }
    void TearDown() override { ModVarCom::Reinicia(); }

    PantallaPrueba* pantalla(const QString& n) {
        // The cast is unchecked and holds only for names registered with a PantallaPrueba factory.
        // A form that is not loaded comes back as null.
        return static_cast<PantallaPrueba*>(registro.Cargado(n));
    }
    // The load state of each form, in the order given.
    QString estados(const QStringList& nombres) {
        // Descarga only queues the deletion, and no event loop runs here to carry it out. Flushing
        // it now really destroys the unloaded screens, so pointers to them obtained earlier must
        // not be used afterwards.
        RegistroPrueba::Limpia();
        QString s;
        for (const QString& n : nombres) s += registro.Estado(n);
        return s;
    }
    static QString botones(PantallaPrueba* p) {
        // isHidden tells whether the button itself was hidden; isVisible would also be false for a
        // shown button on a hidden screen.
        return QString(p->anterior->isHidden() ? "-" : "<") +
               (p->siguiente->isHidden() ? "-" : ">");
    }
    void empieza(const QStringList& codigos, int posicion) {
        // Both variables come before the opening, because the screen's constructor picks its
        // buttons from them.
        vgaPantallas = codigos;
        vgiPantalla = int16_t(posicion);
        Abre_Pantalla(codigos.at(posicion - 1));
    }

    // Installs itself as the form registry when the fixture is built; its destructor uninstalls it
    // and deletes the forms still loaded.
    RegistroPrueba registro;
    // Gives the order of the letters in the strings below: the three screens of the walk, then the
    // menu form.
    const QStringList walk = {"FrmCurso", "FrmPract", "FrmAseso", "FrmMDATR"};
};

TEST_F(Pantallas, WalkForwardBackAndToTheMenu) {
    empieza({"0901", "1302", "0904"}, 1);
    EXPECT_EQ(estados(walk), "V---");
    EXPECT_EQ(botones(pantalla("FrmCurso")), "->");

    pantalla("FrmCurso")->siguiente->click();
    EXPECT_EQ(vgiPantalla, 2);
    EXPECT_EQ(estados(walk), "HV--");
    EXPECT_EQ(botones(pantalla("FrmPract")), "<>");

    pantalla("FrmPract")->siguiente->click();
    EXPECT_EQ(estados(walk), "HHV-");
    EXPECT_EQ(botones(pantalla("FrmAseso")), "<-");

    pantalla("FrmAseso")->anterior->click();
    EXPECT_EQ(vgiPantalla, 2);
    EXPECT_EQ(estados(walk), "HVH-") << "the earlier screen shows again, all three stay loaded";
    // Each name appears once, so going back showed the hidden screen again instead of loading it a
    // second time.
    EXPECT_EQ(registro.cargas_, QStringList({"FrmCurso", "FrmPract", "FrmAseso"}));

    // From position 2 the screen beyond it goes too, so it cannot carry this
    // action's record into the next walk.
    pantalla("FrmPract")->menu->click();
    EXPECT_EQ(estados(walk), "---V");

    vgsOKESTR.clear();
    empieza({"0901", "1302", "0904"}, 1);
    pantalla("FrmCurso")->siguiente->click();
    pantalla("FrmPract")->siguiente->click();
    EXPECT_EQ(registro.cargas_.count("FrmAseso"), 2) << "a later walk loads the screen afresh";
}

TEST_F(Pantallas, ButtonsByPlaceInTheList) {
    struct Case {
        QStringList codigos;
        int posicion;
        const char* botones;
    } cases[] = {
        {{"0901"}, 1, "--"},
        {{"0901", "1302", "0904"}, 1, "->"},
        {{"0901", "1302", "0904"}, 3, "<-"},
        {{"TRFA", "TRCO", "TRIN"}, 2, "<>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codigos.join("|").toStdString() + " " + std::to_string(c.posicion));
        empieza(c.codigos, c.posicion);
        EXPECT_EQ(botones(pantalla(Formulario_Apertura(c.codigos.at(c.posicion - 1)))), c.botones);
        // Unloads the screen before the next case. The first two cases both open FrmCurso, and a
        // copy still loaded would keep the buttons of the earlier one.
        Menu_Principal_Pantallas();
    }
}

TEST_F(Pantallas, EconomicWalkStartedAtOwnCostsOpensExpensesFirstOnBack) {
    empieza({"TRFA", "TRCO", "TRIN"}, 2);
    EXPECT_EQ(estados({"frmTRFA", "frmTRCO", "FrmTRIN"}), "-V-");
    // The screen at position 1 was never loaded, as the walk began at 2, so going back has to load
    // it and not merely show it.
    pantalla("frmTRCO")->anterior->click();
    EXPECT_EQ(estados({"frmTRFA", "frmTRCO", "FrmTRIN"}), "VH-");
    EXPECT_EQ(vgiPantalla, 1);
}

// Opening and closing are separate mappings: "SISIN" has a form to open but none to close, and
// "DALA" the reverse. Codes are case-sensitive, so "de" and "fc94" give an empty name.
TEST_F(Pantallas, CodesAndTheirForms) {
    struct Case {
        const char* codigo;
        const char* abre;
        const char* cierra;
    } cases[] = {
        {"0901", "FrmCurso", "FrmCurso"},
        {"0903", "FrmFcpra", "FrmFcpra"},
        {"0904", "FrmAseso", "FrmAseso"},
        {"FC94", "FrmFC94", "FrmFC94"},
        {"1302", "FrmPract", "FrmPract"},
        {"1201", "FrmSemin", "FrmSemin"},
        {"1202", "FrmPubli", "FrmPubli"},
        {"1301", "FrmMaque", "FrmMaque"},
        {"DE", "FrmPARDE", "FrmPARDE"},
        {"DA", "FrmPARDA", "FrmPARDA"},
        {"DP", "FrmPARDP", "FrmPARDP"},
        {"SL", "FrmPARSL", "FrmPARSL"},
        {"92CU", "Frm92CU", "Frm92CU"},
        {"92PR", "Frm92PR", "Frm92PR"},
        {"TRFA", "frmTRFA", "frmTRFA"},
        {"TRCO", "frmTRCO", "frmTRCO"},
        {"TRIN", "FrmTRIN", "FrmTRIN"},
        {"SISIN", "FrmSisIn", ""},
        {"DALA", "", "FrmDALA"},
        {"de", "", ""},
        {"fc94", "", ""},
        {"92CP", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Formulario_Apertura(c.codigo), c.abre) << c.codigo;
        EXPECT_EQ(Formulario_Cierre(c.codigo), c.cierra) << c.codigo;
    }
}

TEST_F(Pantallas, CloseLeavesScreensItHasNoCaseFor) {
    registro.Conoce({"FrmSisIn"});
    Abre_Pantalla("SISIN");
    // No closing form belongs to this code, so FrmSisIn stays on view.
    Cierra_Pantalla("SISIN");
    Cierra_Pantalla("XXXX");
    Cierra_Pantalla("0901");  // not loaded
    EXPECT_EQ(estados({"FrmSisIn"}), "V");
}

TEST_F(Pantallas, AScreenTheProgramHasNotYetGivesAMessage) {
    vgsIdioma = "C";
    vgiNumIdioma = 1;
    ModalRecorder boxes;
    // The code maps to FrmSemin, which SetUp does not register, so the registry returns null for
    // it.
    Abre_Pantalla("1201");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains("FrmSemin")) << boxes.last().text.toStdString();
    EXPECT_TRUE(registro.cargas_.isEmpty());
    Abre_Pantalla("XXXX");
    EXPECT_EQ(boxes.count(), 1) << "an unknown code does nothing";
}

TEST_F(Pantallas, WalkToAScreenThatDoesNotExistLeavesTheCallerOnView) {
    vgsIdioma = "C";
    vgiNumIdioma = 1;
    ModalRecorder boxes;
    // "1201" is a code without a screen yet, "XXXX" no code at all.
    empieza({"0901", "1201", "XXXX"}, 1);
    pantalla("FrmCurso")->siguiente->click();
    EXPECT_EQ(boxes.count(), 1);
    // The position must not advance when the next screen cannot be loaded, or it would no longer
    // match the one on view.
    EXPECT_EQ(vgiPantalla, 1);
    EXPECT_EQ(estados(walk), "V---");
    // Moves the position by hand so that the next step meets "XXXX", which maps to no form name.
    vgiPantalla = 2;
    Siguiente_Pantalla(pantalla("FrmCurso"));
    EXPECT_EQ(vgiPantalla, 2);
    EXPECT_EQ(estados(walk), "V---");
}

TEST(Espera, GoesThroughTheWaitSeam) {
    WaitRecorder waits;
    Espera(2);
    EXPECT_EQ(waits.calls(), 1);
    EXPECT_EQ(waits.totalMilliseconds(), 2000);
    Espera(0);
    Espera(-1);
    EXPECT_EQ(waits.calls(), 1);
    Espera(40);  // past the 16-bit product of the old limit
    // The total runs on through the test: 2000 from the first call plus 40000 from this one. Zero
    // and negative seconds added no call.
    EXPECT_EQ(waits.totalMilliseconds(), 42000);
}

}  // namespace
