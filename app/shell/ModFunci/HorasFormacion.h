#pragma once
// Hours of the current training action and of the current participant.

#include <QString>

// Stores the action's duration (a number with a decimal point, or "") and its
// dates ("dd/mm/yyyy" or ""), then recomputes the amortisation and the totals
// built from it (total cost, amount to justify, own-costs summary).
void Actualiza_Horas_Accion(const QString& psHoras, const QString& psFechaInicio,
                            const QString& psFechaFin);
// Granted hours and participants into vgsAccDuracionHoras and vgsAccNumParticipantes.
void Carga_Datos_Finales_Accion();
// Stored hours of the action; "" when none or on failure.
QString Obten_Horas_Accion();
// Practice hours of the current participant; "" when none, "0" on failure.
QString Obten_Horas_Participante();
// Course or practice hours of the current participant for page code "92CU",
// "92PR" or "92CP"; "" for any other code, when none or on failure.
QString Obten_Horas_Formacion(const QString& psCodigo);
