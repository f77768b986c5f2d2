/*
 * Checks the statistics screen FrmTRES, which shows stored participant figures read-only beside a
 * grid of the action's participants. The test writes the row and three participants before
 * opening, then compares the figures, the grid's rows, colours and captions, and the return to the
 * menu.
 */
#include <QLineEdit>
#include <QToolButton>

#include "tests/app/training/participants/ParticipantesFixture.h"

using kestro::test::Estadistica;
using kestro::test::MenuAccion;
using kestro::test::ParticipantesTest;
using kestro::test::Pulsa;

namespace {

class EstadisticaTest : public ParticipantesTest {
  protected:
    FrmTRES* pantalla() { return qobject_cast<FrmTRES*>(Formularios::Cargado("FrmTRES")); }
};

TEST_F(EstadisticaTest, ShowsTheStoredFiguresAndTheAttendanceOfThoseStillInTheAction) {
    fila("BSTRPART=12, BSTRMUJE=5, BSTRME25=3, BSTRUNIV=1");
    // The last two arguments add two more columns with the values 80 and 100; grid column 6 must
    // then read 80.
    participante({"11111111", 0, false, false, true, {}, {}, ", BSPAASHO, BSPAHORE", ", 80, 100"});
    participante({"22222222", 3, false, true, false});  // another sub-action: shown too
    participante({"33333333", 0, true, true, true});    // withdrawn: not shown
    vgiFilaGrid = 7;  // left by another screen's grid, beyond these rows
    abre(MenuAccion::Estadistica);
    FrmTRES* f = pantalla();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtNumero(9)->text(), "12");
    EXPECT_EQ(f->txtNumero(0)->text(), "5");
    EXPECT_EQ(f->txtNumero(1)->text(), "3");
    EXPECT_EQ(f->txtNumero(8)->text(), "1");
    // A figure with no stored value shows blank, not 0.
    EXPECT_EQ(f->txtNumero(2)->text(), "");
    EXPECT_TRUE(f->txtNumero(0)->isReadOnly());

    kestro::ui::ListGrid& g = *f->Participantes();
    ASSERT_EQ(g.rowCount(), 2);
    // The remembered row 7 does not exist in a grid of two, so the last row becomes current.
    EXPECT_EQ(g.currentRow(), 2);
    int fila11 = 0;
    for (int r = 1; r <= 2; ++r) {
        // value() reads from the current row, so each row is made current first. The search avoids
        // assuming a sort order.
        g.setCurrentRow(r);
        if (g.value(1).toText() == "11111111") fila11 = r;
    }
    ASSERT_GT(fila11, 0);
    // Complete for the final report: the complete colours, whatever the initial report says.
    EXPECT_EQ(colorFila(g, fila11), QColor(0, 128, 64));
    // With two rows, 3 - fila11 is the other one: 1 gives 2 and 2 gives 1.
    EXPECT_EQ(colorFila(g, 3 - fila11), QColor(216, 5, 27));
    g.setCurrentRow(fila11);
    EXPECT_EQ(g.value(6).toDouble(), 80);
    EXPECT_EQ(g.columnCaption(11), "Observaciones si la asistencia < 80 %");
    EXPECT_EQ(g.columnAlignment(6), kestro::ui::AlignRight);
    EXPECT_EQ(g.columnAlignment(1), kestro::ui::AlignCenter);
    EXPECT_EQ(g.columnHeaderAlignment(3), kestro::ui::AlignCenter);

    Pulsa(f->Boton(Estadistica::MenuPrincipal));
    EXPECT_EQ(pantalla(), nullptr);
    EXPECT_NE(menu(), nullptr);
}

}  // namespace
