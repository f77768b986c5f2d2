#pragma once
// The open training action's economic screens as a user goes through them:
// the action taken from the entity's training list, then each screen opened
// from the action menu and left by its own "Menu Principal".

#include <gtest/gtest.h>

#include "app/entities/FrmAccio.h"
#include "app/shell/Formularios.h"
#include "app/training/action/FrmMDATR.h"
#include "app/training/action/FrmTRIN.h"
#include "app/training/invoices/frmTRFA.h"
#include "app/training/owncosts/frmTRCO.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/training/action/MenuAccionFixture.h"
#include "tests/support/Gestos.h"

namespace kestro::test {

inline FrmMDATR* Menu_Accion() { return qobject_cast<FrmMDATR*>(Formularios::Cargado("FrmMDATR")); }

// The entity's training list and a double click on action piId: its menu shows.
inline void Elige_Accion(long piId) {
    ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
    auto* lista = qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio"));
    ASSERT_NE(lista, nullptr);
    kestro::ui::ListGrid& g = *lista->Acciones();
    int fila = 0;
    for (int f = 1; f <= g.rowCount() && !fila; ++f)
        if (g.setCurrentRow(f), !g.isGroupRow(f) && g.value(2).toLong() == piId) fila = f;
    ASSERT_GT(fila, 0) << piId;
    emit g.clicked();
    emit g.doubleClicked();
    borraPendientes();
    ASSERT_NE(Menu_Accion(), nullptr);
}

// Each with nothing typed.
inline void Cierra_Facturas() {
    Pulsa(Menu_Accion()->Boton(MenuAccion::Gastos));
    auto* fa = qobject_cast<frmTRFA*>(Formularios::Cargado("frmTRFA"));
    ASSERT_NE(fa, nullptr);
    Pulsa(fa->Frente() == 4 ? fa->BotonIVA(RegimenIVA::MenuPrincipal)
                            : fa->Boton(Facturas::MenuPrincipal));
    ASSERT_NE(Menu_Accion(), nullptr);
}
inline void Cierra_Costes() {
    Pulsa(Menu_Accion()->Boton(MenuAccion::CostesPropios));
    auto* co = qobject_cast<frmTRCO*>(Formularios::Cargado("frmTRCO"));
    ASSERT_NE(co, nullptr);
    Pulsa(co->Boton(Costes::MenuPrincipal));
    ASSERT_NE(Menu_Accion(), nullptr);
}
inline void Cierra_Ingresos() {
    Pulsa(Menu_Accion()->Boton(MenuAccion::Ingresos));
    auto* in = qobject_cast<FrmTRIN*>(Formularios::Cargado("FrmTRIN"));
    ASSERT_NE(in, nullptr);
    Pulsa(in->Boton(Ingresos::MenuPrincipal));
    ASSERT_NE(Menu_Accion(), nullptr);
}
// From the invoices on along the economic walk to the own costs, whose
// "Menu Principal" closes both.
inline void Cierra_Facturas_Y_Costes() {
    Pulsa(Menu_Accion()->Boton(MenuAccion::Gastos));
    auto* fa = qobject_cast<frmTRFA*>(Formularios::Cargado("frmTRFA"));
    ASSERT_NE(fa, nullptr);
    if (fa->Frente() == 4) Pulsa(fa->BotonIVA(RegimenIVA::Siguiente));
    ASSERT_EQ(fa->Frente(), 0);
    Pulsa(fa->Boton(Facturas::PantallaSiguiente));
    auto* co = qobject_cast<frmTRCO*>(Formularios::Cargado("frmTRCO"));
    ASSERT_NE(co, nullptr);
    Pulsa(co->Boton(Costes::MenuPrincipal));
    ASSERT_NE(Menu_Accion(), nullptr);
    EXPECT_EQ(Formularios::Cargado("frmTRFA"), nullptr);
}

}  // namespace kestro::test
