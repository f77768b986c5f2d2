// The dialogs and windows of the program as a user meets them in the main
// window: where they open and what Qt's own parts of them read.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QToolButton>

#include "app/generation/FrmGDLA.h"
#include "app/generation/FrmTiEnv.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/screens/PantallasFixture.h"

namespace kestro::test {
namespace {

class Dialogos : public PantallasTest {};

// Each opening of the medium choice stands in the same place, over the
// middle of the main window, however the earlier one was closed.
TEST_F(Dialogos, TheMediumChoiceOpensOverTheMainWindowEachTime) {
    ASSERT_NE(abre("FrmGDLA", "C"), nullptr);
    auto* generacion = qobject_cast<FrmGDLA*>(Formularios::Cargado("FrmGDLA"));
    ASSERT_NE(generacion, nullptr);
    QWidget* ventana = generacion->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    ui::ListGrid& g = *generacion->Acciones();
    QList<QPoint> sitios;
    for (int vez = 0; vez < 3; ++vez) {
        int fila = 1;
        while (fila <= g.rowCount() && g.isGroupRow(fila)) ++fila;
        ASSERT_TRUE(g.setCurrentRow(fila));
        g.setRowSelected(fila, true);
        modal.answer([&sitios](QDialog& d) {
            auto* eleccion = dynamic_cast<FrmTiEnv*>(&d);
            if (!eleccion) return int(QDialog::Rejected);
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            sitios << d.frameGeometry().center();
            eleccion->Boton(1)->click();
            return d.result();
        });
        generacion->Boton(0)->click();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(sitios.size(), 3);
    const QPoint medio = ventana->frameGeometry().center();
    for (const QPoint& s : sitios) {
        SCOPED_TRACE(QString("%1,%2").arg(s.x()).arg(s.y()).toStdString());
        EXPECT_LE((s - medio).manhattanLength(), 2);
    }
}

}  // namespace
}  // namespace kestro::test
