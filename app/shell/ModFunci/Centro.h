#pragma once
// The centre of another record of the open action, copied so that it is typed once.

#include <QString>

// Reads the centre of the action's course record (psOrigen "ASESO": TBBS0901)
// or advised-action record ("CURSU": TBBS0904) of the programme database into
// the fifteen vgsCentro... variables; no record empties them all. When the
// database cannot be read they keep their values (the data-access class has
// reported it); another origin changes nothing.
void Carga_Datos_Centro(const QString& psOrigen);
