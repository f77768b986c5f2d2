#pragma once
// Dates typed on a screen: their order and a person's age.

#include <QDate>
#include <QString>
#include <cstdint>

// ">" when the first date comes after the second, "<" when before, "=" on the
// same day; the time of day plays no part. The callers pass validated date
// fields; a text that does not read as a date gives "" rather than an answer.
QString Compara_Fechas(const QString& psFecha1, const QString& psFecha2);

// Age in completed years at the reference date ("" means today); -1 when
// either text is not a date or the birth comes after the reference.
int16_t Calcula_Edad(const QString& psNacimiento, const QString& psReferencia = QString());
// The same with today's date given, so the default can be tested.
int16_t Calcula_Edad(const QString& psNacimiento, const QString& psReferencia, const QDate& hoy);
