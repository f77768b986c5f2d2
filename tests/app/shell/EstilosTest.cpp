/*
 * Checks the colouring helpers for ListGrid rows and for labels. Crea_Estilo adds a style whose
 * colours depend on its name, Copia_Estilo_Condicion gives those colours to a format condition,
 * and Color_Fila_Seleccionada recolours the selected row. One test runs the whole sequence on a
 * grid bound to a real table: bind, create the styles, add the conditions, then copy the styles to
 * them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeView>

#include "app/shell/ModFunci/Estilos.h"
#include "platform/ui/ListGrid.h"
#include "tests/support/TempProgramFolder.h"

namespace {

using kestro::Value;
using kestro::ui::ListGrid;

const QColor Blanco(255, 255, 255), Verde(0, 128, 64), Rojo(216, 5, 27);

// The assertion on the pointer leaves this helper before a missing style is used, but the calling
// test goes on.
void expectColours(ListGrid& grid, const QString& style, const QColor& back, const QColor& fore) {
    const auto* s = grid.formatStyle(style);
    ASSERT_NE(s, nullptr) << style.toStdString();
    EXPECT_EQ(s->backColor(), back) << style.toStdString();
    EXPECT_EQ(s->foreColor(), fore) << style.toStdString();
}

TEST(Estilos, CreaEstiloColoursByNameInAnyCase) {
    ListGrid grid;
    Crea_Estilo(grid, "Completado");
    Crea_Estilo(grid, "NoCompletado");
    Crea_Estilo(grid, "ResCom");
    Crea_Estilo(grid, "ResNoCom");
    expectColours(grid, "Completado", Blanco, Verde);
    expectColours(grid, "NoCompletado", Blanco, Rojo);
    expectColours(grid, "ResCom", Verde, Blanco);
    expectColours(grid, "ResNoCom", Rojo, Blanco);

    // Style names are found in any case, so the earlier "Completado" has to go before the
    // lower-case name can show that a new style keeps its spelling.
    grid.clearFormatStyles();
    Crea_Estilo(grid, "completado");
    ASSERT_NE(grid.formatStyle("completado"), nullptr);
    EXPECT_EQ(grid.formatStyle("completado")->name(), "completado");  // named as passed
    expectColours(grid, "completado", Blanco, Verde);

    // A name without colours of its own still creates a style, black on black.
    Crea_Estilo(grid, "Otro");
    expectColours(grid, "Otro", QColor(0, 0, 0), QColor(0, 0, 0));
}

TEST(Estilos, CreaEstiloWithTheNameOfOneOfTheGridsOwnStylesKeepsItsColours) {
    ListGrid grid;
    for (const char* nombre :
         {"Default", "OddRow", "EvenRow", "RowGroup", "PreviewRow", "SelectedRow", "selectedrow"}) {
        const auto* estilo = grid.formatStyle(nombre);
        ASSERT_NE(estilo, nullptr) << nombre;
        // Copied before the call, because estilo points to the live style and would show any
        // change on both sides of the comparison.
        const QColor fondo = estilo->backColor(), texto = estilo->foreColor();
        Crea_Estilo(grid, nombre);
        EXPECT_EQ(grid.formatStyle(nombre), estilo) << nombre;
        EXPECT_EQ(estilo->backColor(), fondo) << nombre;
        EXPECT_EQ(estilo->foreColor(), texto) << nombre;
    }
}

// The fill matches ResCom for true and ResNoCom for false. The text colour of the row stays, and
// the view's highlight colour has to follow the fill.
TEST(Estilos, SelectedRowTakesTheFillAndKeepsItsText) {
    ListGrid grid;
    Crea_Estilo(grid, "ResCom");
    Crea_Estilo(grid, "ResNoCom");
    const QColor text = grid.formatStyle("SelectedRow")->foreColor();
    Color_Fila_Seleccionada(grid, true);
    EXPECT_EQ(grid.formatStyle("SelectedRow")->backColor(), Verde);
    Color_Fila_Seleccionada(grid, false);
    EXPECT_EQ(grid.formatStyle("SelectedRow")->backColor(), Rojo);
    EXPECT_EQ(grid.formatStyle("SelectedRow")->foreColor(), text);
    EXPECT_EQ(grid.view()->palette().color(QPalette::Highlight), Rojo);
}

TEST(Estilos, AListSetUpShowsCompleteRowsGreenAndIncompleteRed) {
    kestro::test::TempProgramFolder folder;
    const QString path = folder.createDatabase(
        "Datos.mdb", {"CREATE TABLE T (ID INTEGER, NOMBRE TEXT(20), OK BIT NOT NULL DEFAULT 0)",
                      "INSERT INTO T VALUES (1, 'uno', -1)", "INSERT INTO T VALUES (2, 'dos', 0)"});
    ListGrid grid;
    grid.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path +
                             ";Persist Security Info=False");
    grid.setRecordSource("SELECT ID, NOMBRE, OK FROM T ORDER BY ID");
    ASSERT_TRUE(grid.rebind());

    grid.clearFormatStyles();
    for (const char* name : {"Completado", "NoCompletado", "ResCom", "ResNoCom"})
        Crea_Estilo(grid, name);
    grid.clearFormatConditions();
    // The grid counts columns from 1, so 3 is OK. The condition must exist under its name before a
    // style can be copied to it.
    grid.addFormatCondition(3, kestro::ui::ConditionOperator::Equal, Value(true), "Completo");
    Copia_Estilo_Condicion(grid, "Completo", "Completado");
    grid.addFormatCondition(3, kestro::ui::ConditionOperator::Equal, Value(false), "NoCompleto");
    Copia_Estilo_Condicion(grid, "NoCompleto", "NoCompletado");
    Copia_Estilo_Condicion(grid, "NoExiste", "Completado");  // leaves the grid alone

    // Makes the row current and reads a colour from Qt column 1, counted from 0, which is not the
    // column tested by the condition: the colours apply to the row. The row stays current
    // afterwards.
    auto colour = [&](int row, int role) {
        grid.setCurrentRow(row);
        const QModelIndex i = grid.view()->currentIndex();
        return grid.model()->data(i.sibling(i.row(), 1), role).value<QColor>();
    };
    EXPECT_EQ(colour(1, Qt::ForegroundRole), Verde);
    EXPECT_EQ(colour(1, Qt::BackgroundRole), Blanco);
    EXPECT_EQ(colour(2, Qt::ForegroundRole), Rojo);
    EXPECT_EQ(colour(2, Qt::BackgroundRole), Blanco);

    // The last colour call left row 2 current; its OK is 0, so the selected row turns red.
    Color_Fila_Seleccionada(grid, grid.value(3).toBoolean());
    EXPECT_EQ(grid.formatStyle("SelectedRow")->backColor(), Rojo);
}

// Labels use their own green (0, 128, 0) and red (255, 0, 0), not the shades used for grid rows.
TEST(Estilos, ColorEtiquetaChangesOnlyTheText) {
    QLabel label("Datos");
    const QColor back = label.palette().color(QPalette::Window);
    Color_Etiqueta(true, label);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 128, 0));
    Color_Etiqueta(false, label);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::Window), back);
}

}  // namespace
