#pragma once
// What the list screens share: a grid cell read as text or as a flag, and a
// toolbar button of the main window. A grid's connection string is
// Cadena_Rejilla (ModFunci/Datos.h).

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/values/Value.h"

class QAction;

namespace kestro::ui {
class ListGrid;
}

namespace listas {

// A cell as the screens copy it: its text, "" when it holds no value.
QString Texto_Celda(const kestro::Value& pvValor);

// A flag cell: true only when it holds true.
bool Bandera_Celda(const kestro::Value& pvValor);

// A row's key: its cells, column by column, as ListGrid::findRow takes them.
using Clave_Fila = std::vector<std::pair<int, kestro::Value>>;

// The key of the list's current row in the columns given; empty without one.
Clave_Fila Clave_Actual(const kestro::ui::ListGrid& pcLista, std::initializer_list<int> pcColumnas);

// The row worked on, once its list has been read again: the row holding its
// key, wherever the reading put it; without one (no key given, the row
// gone) the row remembered by number, within the list. 0 for an empty list.
int Fila_Trabajada(const kestro::ui::ListGrid& pcLista, const Clave_Fila& pcClave, int piFila);

// A toolbar button of the main window by index; nullptr without one.
QAction* Boton_Barra(int piIndice);

}  // namespace listas
