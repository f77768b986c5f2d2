/*
 * Tests the project menu FrmMDALA through the form registry: what it shows, which entries it
 * enables and where its buttons lead. A test reaches the menu either with abreProyecto, which
 * double-clicks a row of the action list, or with muestraMenu, which shows the form from whatever
 * the program-wide variables hold. Those variables are the shared state, so they must be set
 * before the menu is shown. Pressing a section button unloads the menu, so tests ask menu() for it
 * again instead of keeping a pointer across presses.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>

#include "app/entities/FrmAccio.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/insertion/project/FrmMDALA.h"
#include "app/shell/ModFunci/Barra.h"
#include "platform/ui/BarraNX2.h"
#include "tests/app/insertion/project/ProyectoFixture.h"
#include "tests/app/shell/BarraPrincipal.h"

using kestro::test::BarraPrincipal;
using kestro::test::borraPendientes;
using kestro::test::MenuProyecto;
using kestro::test::Pulsa;
using kestro::ui::BarraNX2;
using kestro::ui::ListGrid;

namespace {

const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

// Adds to the project fixture a direct way to show the menu and helpers that find its controls by
// index.
class FrmMDALATest : public kestro::test::ProyectoTest {
  protected:
    // The registry outlives a single test, so these names are dropped whether a test registered
    // its own screen under them or had already removed them. A screen registered under another
    // name must be removed by its own test.
    void TearDown() override {
        for (const char* f : {"FrmDALA", "FrmPARLA", "FrmLAGA", "FrmLAIN", "FrmLARS"})
            Formularios::Quita_Registro(f);
        ProyectoTest::TearDown();
    }

    // The menu shown straight from the program-wide state.
    FrmMDALA& muestraMenu() {
        // Unloading first makes the form load afresh and read the current variables, so the menu
        // can be shown repeatedly in one test. A reference obtained from an earlier call must not
        // be used after this.
        Formularios::Descarga("FrmMDALA");
        borraPendientes();
        EXPECT_TRUE(Formularios::Muestra("FrmMDALA"));
        return *menu();
    }
    // Both bars carry the object name "BarraNX2", so only the Index property tells them apart: 0
    // is the programme's bar, 1 the project's. The result is null when no bar has that index.
    static BarraNX2* barra(QWidget& w, int indice) {
        for (auto* b : w.findChildren<BarraNX2*>("BarraNX2"))
            if (b->property("Index").toInt() == indice) return b;
        return nullptr;
    }
    // Element i is the state of button i, from 0 (Volver) to 5 (Resumen), so one comparison covers
    // the whole menu.
    static std::vector<bool> habilitados(FrmMDALA& m) {
        std::vector<bool> estado;
        for (int i = 0; i <= 5; ++i) estado.push_back(m.Boton(i)->isEnabled());
        return estado;
    }
};

TEST_F(FrmMDALATest, OpeningAProjectShowsTheMenuWithItsTitleBarsAndSectionColours) {
    // Project 1: OKDA true, OKDP false, OKDG true, OKDI true.
    abreProyecto(1);
    FrmMDALA* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(Formularios::EstaCargado("FrmAccio"));
    EXPECT_EQ(m->size(), QSize(788, 465));
    EXPECT_EQ(m->pos(), QPoint(0, 0));

    BarraNX2* programa = barra(*m, 0);
    BarraNX2* proyecto = barra(*m, 1);
    ASSERT_TRUE(programa && proyecto);
    EXPECT_EQ(programa->titulo(), "Proyectos de Formación-Empleo");
    EXPECT_EQ(programa->color(), 2);
    EXPECT_EQ(proyecto->titulo(), "1 - Itinerario norte");
    EXPECT_EQ(proyecto->color(), 5);
    EXPECT_EQ(programa->geometry().topLeft(), QPoint(0, 0));
    // Compared with the first bar's real height, so the two bars must touch whatever that height
    // is.
    EXPECT_EQ(proyecto->y(), programa->height());
    EXPECT_EQ(proyecto->width(), 788);

    EXPECT_EQ(m->Etiqueta(0)->text(), "Introducir Datos");
    EXPECT_EQ(m->Etiqueta(5)->text(), "Consultas");
    EXPECT_EQ(m->Etiqueta(1)->text(), "Datos específicos");
    EXPECT_EQ(m->Etiqueta(6)->text(), "Resumen");
    EXPECT_EQ(m->Boton(MenuProyecto::Volver)->text(), "Volver");
    for (int i = 0; i <= 5; ++i) EXPECT_FALSE(m->Boton(i)->icon().isNull()) << i;

    // Labels 1 to 4 follow OKDA, OKDP, OKDG and OKDI: green for true, red for false. Label 6 has
    // no such flag, so it must be neither colour.
    EXPECT_EQ(color(m->Etiqueta(1)), kVerde);
    EXPECT_EQ(color(m->Etiqueta(2)), kRojo);
    EXPECT_EQ(color(m->Etiqueta(3)), kVerde);
    EXPECT_EQ(color(m->Etiqueta(4)), kVerde);
    EXPECT_NE(color(m->Etiqueta(6)), kVerde);
    EXPECT_NE(color(m->Etiqueta(6)), kRojo);
    // The check boxes hold OKDA and OKDP even though the user does not see them.
    EXPECT_TRUE(m->chkDato(0)->isChecked());
    EXPECT_FALSE(m->chkDato(1)->isChecked());
    EXPECT_FALSE(m->chkDato(0)->isVisible());
    // Subtype IL with project type P: every entry usable; the toolbar is off.
    EXPECT_EQ(habilitados(*m), std::vector<bool>(6, true));
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Entidades)->isEnabled());
}

TEST_F(FrmMDALATest, EntriesThatDoNotApplyToTheSubtypeGreyOutButKeepTheirColour) {
    arranca();
    vgiAccId = 7;
    vgsAccNombre = "Proyecto";
    struct Caso {
        const char* subtipo;
        const char* tipo;
        std::vector<bool> habilitados;  // Volver to Resumen, in their order
    };
    // Each list reads by button index: "80" leaves on only 0, 2 and 5, and "87" turns off only 2.
    // For "IL" the project type decides: "C02" turns off 3 and 4, while "P02" or an empty type
    // turns off nothing.
    const Caso casos[] = {
        {"80", "P01", {true, false, true, false, false, true}},
        {"87", "", {true, true, false, true, true, true}},
        {"IL", "C02", {true, true, true, false, false, true}},
        {"IL", "P02", std::vector<bool>(6, true)},
        {"IL", "", std::vector<bool>(6, true)},
        {"ES", "C01", std::vector<bool>(6, true)},
        {"AC", "C", std::vector<bool>(6, true)},
        // Exact and case-sensitive.
        {"il", "C01", std::vector<bool>(6, true)},
        {"IL", "c01", std::vector<bool>(6, true)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.subtipo << " " << c.tipo);
        vgsAccSubtipo = c.subtipo;
        vgsAccTipoProyecto = c.tipo;
        // The flags stay the same for every case, so the colours below must too. With "87", for
        // example, button 2 is off and its label is still red.
        vgbOKDA = true;
        vgbOKDP = false;
        vgbOKDG = true;
        vgbOKDI = false;
        FrmMDALA& m = muestraMenu();
        EXPECT_EQ(habilitados(m), c.habilitados);
        EXPECT_EQ(color(m.Etiqueta(1)), kVerde);
        EXPECT_EQ(color(m.Etiqueta(2)), kRojo);
        EXPECT_EQ(color(m.Etiqueta(3)), kVerde);
        EXPECT_EQ(color(m.Etiqueta(4)), kRojo);
    }
}

TEST_F(FrmMDALATest, TheProjectBarsFontFollowsTheLengthOfItsText) {
    arranca();
    vgiAccId = 1;  // "1 - " takes four characters
    // The pairs sit on both sides of each step: 49 characters still get 12 points and 50 get 10;
    // 74 still get 10 and 75 get 8.
    for (const auto& [largo, puntos] :
         std::vector<std::pair<int, int>>{{49, 12}, {50, 10}, {74, 10}, {75, 8}}) {
        // For 49 the name is 45 letters, and the bar's text adds the four of "1 - ". An id with
        // more digits would shift every length.
        vgsAccNombre = QString(largo - 4, QChar('x'));
        FrmMDALA& m = muestraMenu();
        EXPECT_EQ(barra(m, 1)->titulo().size(), largo);
        EXPECT_EQ(barra(m, 1)->tamanoFuente(), puntos) << largo;
    }
}

TEST_F(FrmMDALATest, BasqueShowsTheMenuInBasque) {
    arranca();
    // The language is held both as a number and as a letter; the two are set together, before the
    // menu loads.
    vgiNumIdioma = 2;
    vgsIdioma = "E";
    FrmMDALA& m = muestraMenu();
    EXPECT_EQ(barra(m, 0)->titulo(), "Trebakuntza-Emplegu proiektuak");
    EXPECT_EQ(m.Etiqueta(0)->text(), "Datuak sartu");
    EXPECT_EQ(m.Etiqueta(1)->text(), "Ekintzaren gauzatzearen azalpena");
    EXPECT_EQ(m.Etiqueta(2)->text(), "Parte-Hartzaileak");
    EXPECT_EQ(m.Etiqueta(3)->text(), "Gastuak");
    EXPECT_EQ(m.Etiqueta(4)->text(), "Diru-sarrerak");
    EXPECT_EQ(m.Etiqueta(5)->text(), "Kontsultak");
    EXPECT_EQ(m.Etiqueta(6)->text(), "Laburpena");
    EXPECT_EQ(m.Boton(MenuProyecto::Volver)->text(), "Itzuli");
}

TEST_F(FrmMDALATest, AMissingSectionScreenGivesTheStandardMessageAndStaysOnTheMenu) {
    abreProyecto(1);
    const std::pair<int, const char*> pantallas[] = {
        {1, "FrmDALA"}, {2, "FrmPARLA"}, {3, "FrmLAGA"}, {4, "FrmLAIN"}, {5, "FrmLARS"}};
    for (const auto& [boton, nombre] : pantallas) {
        SCOPED_TRACE(nombre);
        Formularios::Quita_Registro(nombre);
        // Emptied on each turn so that the single message counted below comes from this press.
        modal.clear();
        Pulsa(menu()->Boton(boton));
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(
            modal.last().text,
            QStringLiteral("La pantalla %1 no está en esta versión del programa.").arg(nombre));
        // The next turn presses a button of this same menu, so the test stops here if it has gone.
        ASSERT_NE(menu(), nullptr);
        EXPECT_TRUE(menu()->isVisible());
    }
}

TEST_F(FrmMDALATest, ASectionScreenReplacesTheMenuAndItsReturnRecolours) {
    abreProyecto(1);
    const std::pair<int, const char*> pantallas[] = {
        {1, "FrmDALA"}, {2, "FrmPARLA"}, {3, "FrmLAGA"}, {4, "FrmLAIN"}, {5, "FrmLARS"}};
    for (const auto& [boton, nombre] : pantallas) {
        SCOPED_TRACE(nombre);
        // A bare Pantalla is enough, because only its loading and visibility are checked.
        Formularios::Registra(nombre, [] { return new Pantalla; });
        Pulsa(menu()->Boton(boton));
        EXPECT_FALSE(Formularios::EstaCargado("FrmMDALA"));
        ASSERT_TRUE(Formularios::EstaCargado(nombre));
        EXPECT_TRUE(Formularios::Cargado(nombre)->isVisible());
        // The section screen leaves with its flag brought up to date.
        vgbOKDP = boton == 2;
        // Button 2 leaves both flags true, so labels 2 and 3 are green; button 3 leaves both
        // false, so both are red. After any other button label 2 is red and label 3 green.
        vgbOKDG = boton != 3;
        Formularios::Descarga(nombre);
        ASSERT_TRUE(Formularios::Muestra("FrmMDALA"));
        EXPECT_EQ(color(menu()->Etiqueta(2)), boton == 2 ? kVerde : kRojo);
        EXPECT_EQ(color(menu()->Etiqueta(3)), boton == 3 ? kRojo : kVerde);
    }
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(FrmMDALATest, ReturnShowsTheActionListWithTheRowsFlagsAndTheToolbarOn) {
    // The row is kept to check that the list comes back positioned on it.
    const int fila = abreProyecto(1);
    // The sections changed the flags while the project was open.
    vgbOKDA = false;
    vgbOKDP = true;
    vgbOKDE = false;
    Pulsa(menu()->Boton(MenuProyecto::Volver));
    EXPECT_FALSE(Formularios::EstaCargado("FrmMDALA"));
    ASSERT_NE(lista(), nullptr);
    EXPECT_TRUE(lista()->isVisible());
    ListGrid& g = *lista()->Acciones();
    EXPECT_EQ(g.currentRow(), fila);
    EXPECT_EQ(g.value(2).toLong(), 1);
    // Project 1 opens with OKDA true and OKDP false. Both were reversed above, so columns 6 and 7
    // cannot pass with their opening values.
    EXPECT_FALSE(g.value(6).toBoolean());
    EXPECT_TRUE(g.value(7).toBoolean());
    EXPECT_FALSE(g.value(8).toBoolean());
    EXPECT_FALSE(g.editAllowed());
    EXPECT_TRUE(principal->Boton(BarraPrincipal::Entidades)->isEnabled());
    EXPECT_EQ(modal.count(), 0);
    // The current project stays in the program-wide state.
    EXPECT_EQ(vgiAccId, 1);
}

}  // namespace

TEST_F(FrmMDALATest, TheHiddenGenerationButtonOpensTheGenerationOverTheInsertionDatabase) {
    abreProyecto(1);
    // isHidden tells that the button itself was hidden, whereas isVisible would also be false
    // merely because a parent is not shown.
    EXPECT_TRUE(menu()->Boton(MenuProyecto::Generacion)->isHidden());
    Formularios::Registra("FrmGDLA", [] { return new Pantalla; });
    // A different name beforehand proves that the press itself sets the database.
    vgsBasePrograma = "OTRA.mdb";
    Pulsa(menu()->Boton(MenuProyecto::Generacion));
    EXPECT_EQ(vgsBasePrograma, vgsBaseInsercion);
    EXPECT_TRUE(Formularios::Cargado("FrmGDLA")->isVisible());
    // The menu stays loaded behind it.
    EXPECT_TRUE(Formularios::EstaCargado("FrmMDALA"));
    // TearDown does not cover this name, so it is removed here.
    Formularios::Quita_Registro("FrmGDLA");
}
