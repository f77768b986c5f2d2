#pragma once
// The project amounts of the insertion programme, kept in the texts of a
// screen's amount fields: 0 A expenses, 1 B other financing, 2 C own income,
// 3 D = A - (B + C), 4 E granted amount, 5 J = D - E, 6 total of the lines.
// The fields are the working storage: operands are read back from the texts as
// shown, so a formatted value takes part with at most two decimals.

#include <QString>
#include <array>

using Importes_Proyecto = std::array<QString, 7>;

// An amount field's text as a number: empty (or not a number) reads 0, dots
// are thousands and the comma is the decimal mark.
double Lee_Importe(const QString& psTexto);
// The plain text of an amount (decimal comma, no dots), or its display form.
QString Escribe_Importe(double pdValor, bool pbFormato);

// Index 1: B from the total (6); 3: D from A, B and C; 5: J from D and E. Any
// other index changes nothing.
void pm_Recalcula_Importes(Importes_Proyecto& paCampos, int piIndice, bool pbFormato);
