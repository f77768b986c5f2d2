#pragma once
// The start-up upgrade of the general-data database: participant tables
// made before the column BSPAMSMA existed get it.

#include <QString>

namespace kestro::data::dao {
class TableDef;
}

// Opens the general-data database exclusively and adds BSPAMSMA to
// TBBSPARTI when it is missing. True when the column exists at the end;
// any failure is shown in the system message box and gives false.
bool Actualiza_Estructura_Base();

// Adds the text column psCampo (2 characters, position 24, with its
// description) to the table. Failures are left to the caller to notice.
void Crea_Campo(kestro::data::dao::TableDef& pcTabla, const QString& psCampo);
