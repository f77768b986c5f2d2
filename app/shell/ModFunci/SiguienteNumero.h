#pragma once
// Identifiers of new rows in the tables the program numbers itself: the
// maximum over the whole table plus one, so they are unique in the table.

#include <QString>
#include <cstdint>

#include "platform/values/Value.h"

// The identifier after pvMaximo, the table's MAX of the column: 1 for Null
// (no row). Identifiers are 16-bit, so after 32767 there is none: 0, with
// *pbAgotado set, and the caller stores no row.
int16_t Siguiente_Numero_Tras(const kestro::Value& pvMaximo, bool* pbAgotado = nullptr);

// The next free identifier of psCampo (as written in the query, e.g.
// [TBBSILRE].[BSLAIDE]) in psTabla of the current programme database; 0 when
// the database cannot be read (reported by the data-access class) or when
// the table has used up the 16-bit range (reported here in the message box).
// psCampo and psTabla are the program's own names, never typed input.
int16_t Siguiente_Numero(const QString& psCampo, const QString& psTabla);
