#pragma once
// The program's bilingual string table: string 10000 + n is the Spanish text n,
// 20000 + n the Basque one.

#include <QString>

// The string with that number, exactly as stored; empty when the table has none.
QString LoadResString(int id);

// Text n in the current language (vgiNumIdioma of the program-wide state).
QString Texto(int n);

// Whether the program speaks Basque (vgsIdioma "E"): the one test of the
// language wherever a column, a report or a caption depends on it.
bool En_Euskera();
