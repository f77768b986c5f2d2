/*
 * Adapts a ListGrid, held by reference and so bound to outlive the adapter, to Rejilla_Acciones;
 * reads pass straight through.
 */
#include "app/shell/ModFunci/RejillaAcciones.h"

#include "platform/ui/ListGrid.h"

QString Rejilla_ListGrid::Nombre() const { return rejilla_.objectName(); }

int Rejilla_ListGrid::Columnas() const { return rejilla_.columnCount(); }

kestro::Value Rejilla_ListGrid::Valor(int piColumna) const { return rejilla_.value(piColumna); }

void Rejilla_ListGrid::Escribe_Fila(const std::vector<std::pair<int, kestro::Value>>& pvCeldas) {
    // Editing is allowed only for the length of the write, and the row is committed before the
    // grid refreshes.
    rejilla_.setEditAllowed(true);
    for (const auto& [columna, valor] : pvCeldas) rejilla_.setValue(columna, valor);
    rejilla_.update();
    rejilla_.refresh();
    rejilla_.setEditAllowed(false);
}
