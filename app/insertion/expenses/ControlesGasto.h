#pragma once
// The stored values of the expense screens' records, read leniently.

#include "platform/values/Value.h"

// Null, empty or a value of another kind is false, or 0.
bool Verdadero(const kestro::Value& pvValor);
double Numero(const kestro::Value& pvValor);
