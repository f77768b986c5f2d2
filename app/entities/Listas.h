#pragma once
// What the entity list and the action list share: the grids' connection, a
// cell read as text.

#include <QString>

#include "platform/values/Value.h"

class QAction;

namespace listas {

// The connection string a list grid is bound with: the database in the
// databases folder, no workgroup file.
QString Cadena_Rejilla(const QString& psFichero);

// A cell as the screens copy it: its text, "" when it holds no value.
QString Texto_Celda(const kestro::Value& pvValor);

// A flag cell: true only when it holds true.
bool Bandera_Celda(const kestro::Value& pvValor);

// A toolbar button of the main window by index; nullptr without one.
QAction* Boton_Barra(int piIndice);

}  // namespace listas
