/*
 * Holds the button captions in code, looked up by a single number that joins language and button:
 * 2 * 10000 + 102 = 20102 gives "Ezeztatu".
 */
#include "lib/messages/TamsicStrings.h"

namespace tamsic {

// The last three digits must match the n values of the ButtonKind constants in FrmTamsic.cpp; a
// number missing here leaves that button blank.
QString LoadResString(int id) {
    switch (id) {
        case 10101:
            return QStringLiteral("Aceptar");
        case 10102:
            return QStringLiteral("Cancelar");
        case 10103:
            return QStringLiteral("Reintentar");
        case 10104:
            return QStringLiteral("Ignorar");
        case 10105:
            return QStringLiteral("Sí");
        case 10106:
            return QStringLiteral("No");
        case 20101:
            return QStringLiteral("Onartu");
        case 20102:
            return QStringLiteral("Ezeztatu");
        case 20103:
            return QStringLiteral("Egin berriro");
        case 20104:
            return QStringLiteral("Ez jakin");
        case 20105:
            return QStringLiteral("Bai");
        case 20106:
            return QStringLiteral("Ez");
        default:
            return {};
    }
}

}  // namespace tamsic
