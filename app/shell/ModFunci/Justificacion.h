#pragma once
// The justification flags of the open action: their combination rules, their
// storage in the action index (and the training justification row), and the
// action list's row that shows them.

#include <QString>

class Rejilla_Acciones;

// Recomputes the flags of section psSeccion ("DA", "AD", "II", "IF", "DP",
// "PI", "PF", "DE"; any other code recomputes nothing), then stores every flag
// of the program-wide state. pbValido is read only by "DA".
void Actualiza_Justificacion(const QString& psSeccion, bool pbValido = false);

// Writes the current flags into the current row of the grid named "Acciones"
// (any other grid is left alone).
void Refresca_Fila_Acciones(Rejilla_Acciones& pcRejilla);
