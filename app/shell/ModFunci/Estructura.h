#pragma once
// The start-up upgrade of the general-data database: participant tables
// made before the column BSPAMSMA existed get it.

#include <QString>

namespace kestro::data::dao {
class TableDef;
}

// Opens the general-data database exclusively and adds BSPAMSMA to
// TBBSPARTI when it is missing, in one transaction. True when the column
// exists at the end; any failure is shown in the system message box with
// its own cause and gives false.
bool Actualiza_Estructura_Base();

// Adds the text column psCampo (2 characters, position 24, with its
// description) to the table. A failure raises its provider error, whose
// cause (a read-only file, a full disk) the caller shows.
void Crea_Campo(kestro::data::dao::TableDef& pcTabla, const QString& psCampo);
