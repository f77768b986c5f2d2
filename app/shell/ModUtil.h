#pragma once
// Names of the user and of the machine, as the generation log records them.

#include <QString>

// The login name; "DEFAULT" when it cannot be read.
QString Nombre_Usuario();
// The host name; "DEFAULT" when it cannot be read.
QString Nombre_Equipo();

namespace modutil {
// A name as the program's fixed 100-character buffer gives it back: trimmed,
// "DEFAULT" when empty or when it does not fit with its terminator.
QString NombreDeBuffer(const QString& psNombre);
}  // namespace modutil
