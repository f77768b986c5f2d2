#pragma once
// The achieved insertion percentage of the open insertion project.

// Counts the project's participants and those working at the end of the
// action, and stores the percentage (two decimals, half-way up) in the
// project's justification row; 0 when it has no participants.
void Calcula_Porcentaje_Insercion();

// N of T as a percentage brought to two decimals, half-way cases up; 0 when T is 0.
double Porcentaje_Insercion(long plInsertados, long plTotal);
