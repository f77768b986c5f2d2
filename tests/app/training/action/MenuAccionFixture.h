#pragma once
// The training action menu of action 1 of entity B (file 31), opened from the
// entity's action list, with its justification row and its index row.

#include <QColor>
#include <QPalette>

#include "app/entities/FrmAccio.h"
#include "app/training/action/FrmMDATR.h"
#include "tests/app/entities/ListasFixture.h"

namespace kestro::test {

class MenuAccionTest : public ListasTest {
  protected:
    static inline const QString kFila =
        " WHERE BSTRNIF='B22222222' AND BSTRDIS='001' AND BSTRNEXP=31 AND BSTRNRO=1";

    void fila(const QString& valores) {
        TempProgramFolder::exec(tr, {"UPDATE TBBSTRAC_J SET " + valores + kFila});
    }
    QString columna(const QString& c) {
        return escalar(tr, "SELECT " + c + " FROM TBBSTRAC_J" + kFila);
    }
    QString indice(const QString& c) {
        return escalar(dg, "SELECT " + c + " FROM TBBSACCI WHERE NIF='B22222222' AND IDACCION=1");
    }

    // The entity's training list, a double click on the action, then a menu button.
    void abre(int boton) {
        abreMenu();
        if (!menu()) return;
        Pulsa(menu()->Boton(boton));
    }
    // The entity's training list and a double click on the action: its menu shows.
    void abreMenu() {
        if (!principal) arranca();
        vgsEntNIF = "B22222222";
        vgsEntDiscri = "001";
        vgbHayFormacion = true;
        vgsPrograma = "GV";
        ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
        auto* lista = qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio"));
        kestro::ui::ListGrid& g = *lista->Acciones();
        for (int f = 1; f <= g.rowCount(); ++f) {
            g.setCurrentRow(f);
            if (!g.isGroupRow(f) && g.value(2).toLong() == 1) break;
        }
        emit g.clicked();
        emit g.doubleClicked();
        borraPendientes();
        ASSERT_NE(menu(), nullptr);
    }
    FrmMDATR* menu() { return qobject_cast<FrmMDATR*>(Formularios::Cargado("FrmMDATR")); }

    static QColor color(QWidget* w) { return w->palette().color(QPalette::WindowText); }
};

}  // namespace kestro::test
