#pragma once
// The invoice-like expense rows of a project (the invoices of TBBSILGC_J and
// the insurance lines of TBBSLASE_J), without widgets: the amount rule of a
// row's flags, the invoice-date window, a row's identifier as its box holds
// it, and the statements on one row and on the insurance lines.

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/values/Value.h"

// The columns of one such table: its project key, row identifier, kind and
// the three flags. The program's own names, never typed input.
struct Tabla_Gasto {
    const char* Tabla;
    const char* Nif;
    const char* Dis;
    const char* Sub;
    const char* Idp;
    const char* Idg;
    const char* Tipo;
    const char* OkDa;
    const char* OkDe;
    const char* Ok;
};

extern const Tabla_Gasto kTablaFacturas;  // TBBSILGC_J
extern const Tabla_Gasto kTablaSeguros;   // TBBSLASE_J

// " WHERE" over the open project's key and the identifier, with "?" markers
// for Clave_Gasto's values.
QString Condicion_Gasto(const Tabla_Gasto& pcTabla);
std::vector<kestro::Value> Clave_Gasto(int16_t piId);

// The amounts are correct when the imputed amount is not 0 and does not go
// above the row's amount; an empty amount counts 0.
bool Importe_Correcto(double pdImputado, double pdImporte);

// An amount as the record collection or a field holds it: a number, or a
// text shown with dots and a decimal comma; empty, Null or no number is 0.
double Importe_De(const kestro::Value& pvValor);

// The invoice-date window: 0 for a date from 01/03/2005 to 30/04/2006 (both
// ends in), 8117 before, 8118 after, 8049 for a text that is no date. An
// empty text is 0: the callers decide whether a date is required.
int Ventana_Fecha(const QString& psFecha);

// A row identifier as its box holds it: digits making 1 to 32767 (blanks
// around allowed); nothing for an empty or any other text.
std::optional<int16_t> Lee_Id(const QString& psTexto);

// The stored data-complete flag of row piId copied into its other two flags,
// as right after a save. A row that cannot be read is left alone.
void Copia_Estado_Datos(const Tabla_Gasto& pcTabla, int16_t piId);

// Stores the two flags of row piId: amounts correct and row complete.
void Escribe_Estado(const Tabla_Gasto& pcTabla, int16_t piId, bool pbImportes, bool pbCompleto);

// Deletes row piId of the open project, and nothing else; false when the
// database could not be opened (reported).
bool Borra_Gasto(const Tabla_Gasto& pcTabla, int16_t piId);

// The closing of the insurance screen: the project's expenses flag from the
// other kinds' flags and the insurance lines (type 5), stored in BSLA_OKDG
// and vgbOKDG, then the action's flags (Actualiza_Justificacion "DE"). When
// the lines cannot be read nothing is written, so no flag follows lines that
// were not seen. Returns the lines' imputed total (not written anywhere).
std::optional<double> Actualiza_Resumen_Seguros();
