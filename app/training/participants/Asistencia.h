#pragma once
// What the attendance and practice pages of a training participant work out
// without their widgets: the hours of the action that count for the
// participant, the attendance percentage and its 80 % threshold, the hours as
// the 16-bit column stores them, and the planned hours the two pages read.

#include <QString>
#include <cstdint>
#include <optional>

namespace asistencia {

// The hours of the action for the current participant by the action's
// screen codes: "92CU", "92PR", "92CP" read the participant's course and
// practice hours, "0903" the practice hours done plus the action's hours less
// its planned practice hours, any other the action's hours. "" when none.
QString Horas_Participante(const QString& psTipoJus);

// The percentage as shown: attended x 100 / hours, both as shown (dots
// allowed), cut to two decimals; "" when either is empty, or when the hours
// are 0 and some were attended; "0" for 0 of 0.
QString Porcentaje(const QString& psAsistidas, const QString& psHoras);
// A shown number read back: dots removed, decimal comma; nullopt when it is no number.
std::optional<double> Numero(const QString& psTexto);
// The shown percentage reaches 80.
bool Alcanza_80(const QString& psPorcentaje);

// The hours as a 16-bit whole number, the nearest one, a half to the even
// neighbour; nullopt when that does not fit or the text is no number.
std::optional<int16_t> Horas_Enteras(const QString& psHoras);

// The environment-module hours of the current course (TBBS0901); 0 when none.
double fmd_Horas_Medio_Ambiente();
// The practice hours planned for the current action (TBBS0903); "" when none.
QString fms_Horas_Practica();

}  // namespace asistencia
