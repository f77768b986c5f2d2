#pragma once
// Amortisation and cost summary of the current training action.

#include <QString>

// Imputed amortisation of every premises and equipment row of the action from
// its stored hours, as the own-costs screen computes it; emptied when the
// action has no hours or the row lacks one of its inputs. False when the
// programme database could not be opened (reported).
bool Recalcula_Amortizaciones();
// Amortisation to impute to an action of pdHoras hours: H x m x used / (total
// x 1600) for premises (pbLocal), H x m / 1600 for equipment, m the annual
// amortisation capped by the tables' maximum and cut to cents; the result
// rounded to cents, halves away from zero. A total surface of 0 gives 0.
double Amortizacion_Imputada(bool pbLocal, double pdHoras, double pdAnual, double pdMaximo,
                             double pdUsada = 0, double pdTotal = 0);
// Sum of the imputed amounts of one kind of cost row ("F" invoices, "P" own
// staff, "L" premises, "E" equipment), optionally of some codes; 0 on failure.
double Importe_Concepto(const QString& psTipo, const QString& psConcepto);
// The same sum, false when it could not be read (reported).
bool Lee_Importe_Concepto(const QString& psTipo, const QString& psConcepto, double* pdImporte);
// Cost by concept ("C" own costs, "F" invoices) and the admitted management cost
// into the action's justification row.
void Actualiza_Resumen_Costes(const QString& psModo);

// The action's total cost from its direct and management costs: the
// management cost counts up to a quarter of the direct cost.
double Coste_Total(double pdDirecto, double pdGestion);
// The action's total cost into its justification and index rows, and the
// amount still to justify derived from it in both, an amount not known (a
// grant or income never given) counting as 0 so that both rows agree.
void Graba_Coste_Total(double pdCoste);
// The action's total income into its index row, and the amount still to
// justify derived there from what the row then stores, as the cost screens
// derive it.
void Graba_Ingresos_Indice(double pdIngresos);
// The total cost from the action's cost rows into both rows, then the own
// costs' part of the summary ("C"): what leaving the own-costs screen stores,
// and what follows a new amortisation. Nothing is written when a sum cannot
// be read.
void Actualiza_Coste_Accion();
