/*
 * Reads the user and machine names from the system and puts both through one check.
 */
#include "app/shell/ModUtil.h"

#include "platform/system/System.h"

namespace modutil {

// Length is tested before trimming: 99 characters pass, 100 give "DEFAULT" even when some are
// blanks.
QString NombreDeBuffer(const QString& psNombre) {
    constexpr int kBuffer = 100;
    const QString nombre = psNombre.size() < kBuffer ? psNombre.trimmed() : QString();
    return nombre.isEmpty() ? QStringLiteral("DEFAULT") : nombre;
}

}  // namespace modutil

QString Nombre_Usuario() { return modutil::NombreDeBuffer(kestro::system::userName()); }

QString Nombre_Equipo() { return modutil::NombreDeBuffer(kestro::system::computerName()); }
