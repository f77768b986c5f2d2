/*
 * Orders typed dates and works out ages: LeeFecha turns each text into a calendar day, and Clave
 * turns the day into a number that can be compared.
 */
#include "app/shell/ModFunci/Fechas.h"

#include <QDateTime>

#include "platform/values/Value.h"

namespace {
// Leaves *fecha untouched on failure. Blanks around the text are ignored.
bool LeeFecha(const QString& texto, QDate* fecha) {
    QDateTime leida;
    if (!kestro::regional::parseDate(texto.trimmed(), &leida) || !leida.date().isValid())
        return false;
    *fecha = leida.date();
    return true;
}

// Number order equals date order because the year weighs most and the day least: 5 March 2024
// gives 20240305.
int Clave(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }
}  // namespace

QString Compara_Fechas(const QString& psFecha1, const QString& psFecha2) {
    QDate f1, f2;
    if (!LeeFecha(psFecha1, &f1) || !LeeFecha(psFecha2, &f2)) return {};
    const int a = Clave(f1), b = Clave(f2);
    if (a > b) return QStringLiteral(">");
    if (a < b) return QStringLiteral("<");
    return QStringLiteral("=");
}

int16_t Calcula_Edad(const QString& psNacimiento, const QString& psReferencia, const QDate& hoy) {
    QDate nacimiento, referencia = hoy;
    if (!LeeFecha(psNacimiento, &nacimiento)) return -1;
    if (!psReferencia.isEmpty() && !LeeFecha(psReferencia, &referencia)) return -1;
    if (Clave(nacimiento) > Clave(referencia)) return -1;
    // The difference in years is one too many before the birthday: born 20 June 2000, on 19 June
    // 2024, gives 24 - 1 = 23. Someone born on 29 February completes the year on 1 March in common
    // years.
    int edad = referencia.year() - nacimiento.year();
    if (nacimiento.month() > referencia.month() ||
        (nacimiento.month() == referencia.month() && nacimiento.day() > referencia.day()))
        --edad;
    return int16_t(edad);
}

int16_t Calcula_Edad(const QString& psNacimiento, const QString& psReferencia) {
    return Calcula_Edad(psNacimiento, psReferencia, QDate::currentDate());
}
