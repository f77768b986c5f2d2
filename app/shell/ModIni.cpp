/*
 * Passes reads and writes straight to the profile layer, with an empty default for reads and write
 * success turned into 1 or 0.
 */
#include "app/shell/ModIni.h"

#include "platform/profile/Profile.h"

QString Lee_Ini(const QString& psSeccion, const QString& psClave, const QString& psFichero) {
    return kestro::profile::readString(psSeccion, psClave, QString(), psFichero);
}

int Escribe_Ini(const QString& psSeccion, const QString& psClave, const QString& psValor,
                const QString& psFichero) {
    return kestro::profile::writeString(psSeccion, psClave, psValor, psFichero) ? 1 : 0;
}
