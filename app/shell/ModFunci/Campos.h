#pragma once
// Derived fields: a value one screen computes for a record that it or another
// open screen shows, stored in its table and in that screen's collection.

#include <QString>
#include <cstdint>

#include "lib/data/Coleccion.h"

// Stores the value of psCodigoCampo (the column and the collection entry of
// that name) in its row of the current programme database and in pcRegistro.
// Only the argument of the code's kind is read.
void Actualiza_Campo(const T_RegistroPtr& pcRegistro, const QString& psCodigoCampo, bool pbValor,
                     int16_t piValor, const QString& psValor, double pdValor);
