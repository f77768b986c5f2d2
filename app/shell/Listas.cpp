/*
 * Reads grid cells without failing on empty ones, and finds the worked row again after a list is
 * reloaded: Clave_Actual takes its key beforehand, Fila_Trabajada looks it up afterwards.
 */
#include "app/shell/Listas.h"

#include <algorithm>

#include "app/shell/MDIKEST.h"
#include "platform/ui/ListGrid.h"

namespace listas {

QString Texto_Celda(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return QString();
    return pvValor.toText();
}

bool Bandera_Celda(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return false;
    try {
        return pvValor.toBoolean();
    } catch (const kestro::ValueError&) {
        // A value that cannot be read as a flag counts as false.
        return false;
    }
}

Clave_Fila Clave_Actual(const kestro::ui::ListGrid& pcLista,
                        std::initializer_list<int> pcColumnas) {
    // No current row or a group row: there is no key.
    if (pcLista.currentRow() == 0 || pcLista.isGroupRow(pcLista.currentRow())) return {};
    Clave_Fila clave;
    for (int columna : pcColumnas) clave.emplace_back(columna, pcLista.value(columna));
    return clave;
}

int Fila_Trabajada(const kestro::ui::ListGrid& pcLista, const Clave_Fila& pcClave, int piFila) {
    const int filas = pcLista.rowCount();
    if (filas == 0) return 0;
    if (const int fila = pcClave.empty() ? 0 : pcLista.findRow(pcClave)) return fila;
    // A remembered row 7 in a list of 5 gives 5. The earlier return for an empty list keeps the
    // bounds in order.
    return std::clamp(piFila, 1, filas);
}

QAction* Boton_Barra(int piIndice) {
    MDIKEST* principal = MDIKEST::Instancia();
    return principal ? principal->Boton(piIndice) : nullptr;
}

}  // namespace listas
