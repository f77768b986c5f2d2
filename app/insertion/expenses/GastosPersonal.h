#pragma once
// The staff expenses' arithmetic and their monthly cost lines (TBBSILP2),
// without widgets: what a line's fields become when one of them is left, the
// line check, the staff row's totals from its lines and the recompute of its
// lines' cost of one hour.

#include <QString>
#include <cstdint>

// The texts of a line's fields as the screen shows them.
struct Linea_Personal {
    QString Ano;
    QString Mes;  // the month code, "" when none is chosen
    QString Horas;
    QString A;
    QString B;
    QString C;
    QString Rem;
    QString Coste;
    QString Imputado;
};

// Half away from zero, on the number as its 15-digit text shows it, so that
// 1,005 rounds up.
double Redondea_2(double pdValor);

// The agreement hours / 12 rounded to two decimals; 0 when they are empty or 0.
double Base_Horas(const QString& psHorasConvenio);

// Leaving a number field of a line: with pbAbc (A, B or C left) REM and the
// cost of one hour are computed again; then the imputed amount, whichever
// field was left. The results are in display form.
void Calcula_Linea(Linea_Personal& pcLinea, bool pbAbc, const QString& psHorasConvenio);

// The line check's outcome: the failed step's text and field; Texto 0 passed.
enum class Campo_Linea { Ninguno, Ano, Mes, Horas, A, B, C, Rem, Coste };
struct Fallo_Linea {
    int Texto = 0;
    Campo_Linea Campo = Campo_Linea::Ninguno;
};

// The year as a date text reads it: one or two digits are 2000 to 2029 or
// 1930 to 1999; -1 for a year that is not all digits.
int Lee_Ano(const QString& psAno);

// The checks of a line before it is saved, in the designed order; an empty
// year with a month after February becomes "2005" in pcLinea.
Fallo_Linea Valida_Linea(Linea_Personal& pcLinea);

// The sums over the lines of a staff row and the flags they give.
struct Totales_Personal {
    double Retribucion = 0;
    double Horas = 0;
    double Imputado = 0;
    bool Lineas = false;    // BSLA_OKDE
    bool Completo = false;  // BSLA_OK
};

// Sums the lines of staff row piIdGasto of the open project and writes the
// sums and flags into the row (one that does not exist is not created).
Totales_Personal Actualiza_Totales_Personal(int16_t piIdGasto);

// Recomputes the cost of one hour and the imputed amount of every line of
// staff row piIdGasto from the agreement hours; a base of 0 changes nothing.
void Recalcula_Importes_Hora(int16_t piIdGasto, const QString& psHorasConvenio);

// Deletes staff row piIdGasto of the open project and its monthly lines, in
// one transaction; false when nothing was deleted.
bool Borra_Personal(int16_t piIdGasto);
