/*
 * Sets the toolbar's enabled state from the chosen entity, and clears that entity; both work on
 * the shared vgsEnt globals.
 */
#include "app/shell/ModFunci/Barra.h"

#include <QAction>

#include "app/shell/MDIKEST.h"
#include "app/shell/ModVarCom.h"

namespace {
constexpr int kBotones = 12;

}  // namespace

void Habilita_Barra(bool pbHabilitar) {
    MDIKEST* principal = MDIKEST::Instancia();
    if (!principal) return;
    for (int i = 1; i <= kBotones; ++i) {
        QAction* boton = principal->Boton(i);
        if (!boton) continue;
        // Told apart by key, not by position.
        const QString clave = boton->objectName();
        if (clave == QLatin1String("ACCION") || clave == QLatin1String("GENERAR"))
            boton->setEnabled(pbHabilitar && !vgsEntNIF.isEmpty());
        else
            boton->setEnabled(pbHabilitar);
    }
}

// The buttons do not follow by themselves: "ACCION" and "GENERAR" stay enabled until
// Habilita_Barra is called again.
void Limpia_Entidad() {
    vgsEntFJ.clear();
    vgsEntNIF.clear();
    vgsEntDiscri.clear();
    vgsEntRazon.clear();
    vgsEntDepartamento.clear();
    vgsRepDNI.clear();
    vgsRepNombre.clear();
}
