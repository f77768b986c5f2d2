/*
 * Tests for null and empty first, then catches the exception of a failed conversion, so callers
 * get a plain result and need no handler.
 */
#include "app/insertion/expenses/ControlesGasto.h"

bool Verdadero(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return false;
    try {
        return pvValor.toBoolean();
    } catch (const std::exception&) {
        return false;
    }
}

double Numero(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return 0;
    try {
        return pvValor.toDouble();
    } catch (const std::exception&) {
        return 0;
    }
}
