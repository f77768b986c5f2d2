#pragma once
// What the list screens share: a grid cell read as text or as a flag, and a
// toolbar button of the main window. A grid's connection string is
// Cadena_Rejilla (ModFunci/Datos.h).

#include <QString>

#include "platform/values/Value.h"

class QAction;

namespace listas {

// A cell as the screens copy it: its text, "" when it holds no value.
QString Texto_Celda(const kestro::Value& pvValor);

// A flag cell: true only when it holds true.
bool Bandera_Celda(const kestro::Value& pvValor);

// A toolbar button of the main window by index; nullptr without one.
QAction* Boton_Barra(int piIndice);

}  // namespace listas
