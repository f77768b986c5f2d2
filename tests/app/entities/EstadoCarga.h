#pragma once
// The program-wide state a load reads, with the names the shipped
// configuration gives, in Spanish.

#include "app/shell/ModVarCom.h"

namespace kestro::test {

inline void estadoCarga(const QString& bases, const QString& ini) {
    vgsFicheroIni = ini;
    vgsRutaBases = bases;
    vgsBaseDG = "BDDG05.mdb";
    vgsBaseInsercion = "BDLA05.mdb";
    vgsBaseCargaInsercion = "DBBSJLAD.mde";
    vgsLogCargaInsercion = "LOGBSJLA.txt";
    vgsIdioma = "C";
    vgiNumIdioma = 1;
}

}  // namespace kestro::test
