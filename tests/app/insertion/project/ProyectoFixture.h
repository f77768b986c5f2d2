#pragma once
// A project of the insertion programme opened as the user opens it: entity A
// chosen, its action list shown and the project's row double-clicked.

#include <QCoreApplication>
#include <QLineEdit>

#include "app/entities/FrmAccio.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/insertion/project/FrmMDALA.h"
#include "app/shell/ModFunci/Barra.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/entities/ListasFixture.h"

namespace kestro::test {

class ProyectoTest : public ListasTest {
  protected:
    void SetUp() override {
        ListasTest::SetUp();
        Registra_Formularios_Insercion();
    }

    // The row of project id, opened; 0 when the list has none.
    int abreProyecto(int id) {
        arranca();
        Formularios::Descarga("FrmEntid");
        borraPendientes();
        vgsEntNIF = "A11111111";
        vgsEntDiscri = "000";
        vgbHayInsercion = true;
        vgbHayFormacion = true;
        vgsPrograma = "FD";
        Habilita_Barra(true);
        EXPECT_TRUE(Formularios::Muestra("FrmAccio"));
        ui::ListGrid& g = *lista()->Acciones();
        for (int fila = 1; fila <= g.rowCount(); ++fila) {
            g.setCurrentRow(fila);
            if (!g.isGroupRow(fila) && g.value(2).toLong() == id) {
                emit g.clicked();
                emit g.doubleClicked();
                borraPendientes();
                return fila;
            }
        }
        ADD_FAILURE() << "no row for project " << id;
        return 0;
    }
    FrmAccio* lista() { return qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio")); }
    FrmMDALA* menu() { return qobject_cast<FrmMDALA*>(Formularios::Cargado("FrmMDALA")); }
    static QColor color(QLabel* etiqueta) {
        return etiqueta->palette().color(QPalette::WindowText);
    }
};

}  // namespace kestro::test
