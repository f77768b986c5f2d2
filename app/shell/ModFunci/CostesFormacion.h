#pragma once
// Amortisation and cost summary of the current training action.

#include <QString>

// Imputed amortisation of every premises and equipment row of the action from
// its stored hours; emptied when the action has none.
void Recalcula_Amortizaciones();
// Sum of the imputed amounts of one kind of cost row ("F" invoices, "P" own
// staff, "L" premises, "E" equipment), optionally of some codes; 0 on failure.
double Importe_Concepto(const QString& psTipo, const QString& psConcepto);
// Cost by concept ("C" own costs, "F" invoices) and the admitted management cost
// into the action's justification row.
void Actualiza_Resumen_Costes(const QString& psModo);
