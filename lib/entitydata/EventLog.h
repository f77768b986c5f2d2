#pragma once
// The library runs unattended: its failures become entries of the system's
// application log, titled with the library's name, and nothing is shown.

#include <QString>
#include <functional>

#include "lib/entitydata/OmbricaExport.h"

namespace ombrica {

enum class Clase { Error, Plana };

struct EntradaRegistro {
    QString titulo;  // always "Ombrica"
    QString texto;
    Clase clase = Clase::Error;
};

// Receives every entry instead of the system log; empty: back to the system
// log. Held per thread, as all of the library's global data.
using ManejadorRegistro = std::function<void(const EntradaRegistro&)>;
OMBRICA_EXPORT void setManejadorRegistro(ManejadorRegistro manejador);

// Writes one entry.
void Registra(const QString& texto, Clase clase);

}  // namespace ombrica
