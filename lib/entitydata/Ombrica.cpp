/*
 * Gives clients a plain C way in: they ask for an object by class name, get an untyped pointer and
 * hand it back with the name to have it destroyed. Creation and release share one name lookup, so
 * both accept the same spellings.
 */
#include "lib/entitydata/Ombrica.h"

#include <strings.h>

namespace {
enum class Clase { Ninguna, DG05, Ado05 };

Clase claseDe(const char* nombre) {
    if (!nombre) return Clase::Ninguna;
    for (const char* n : {ombrica::kClaseDG05, ombrica::kIdClaseDG05})
        if (strcasecmp(nombre, n) == 0) return Clase::DG05;
    for (const char* n : {ombrica::kClaseAdo05, ombrica::kIdClaseAdo05})
        if (strcasecmp(nombre, n) == 0) return Clase::Ado05;
    return Clase::Ninguna;
}
}  // namespace

extern "C" const OmbricaIdentidad* Ombrica_Identidad() {
    // Built once and kept by the library; callers must not free it.
    static const OmbricaIdentidad identidad = {ombrica::kNombre,        ombrica::kDescripcion,
                                               ombrica::kVersionMayor,  ombrica::kVersionMenor,
                                               ombrica::kIdentificador, ombrica::kClaseDG05,
                                               ombrica::kClaseAdo05};
    return &identidad;
}

extern "C" void* Ombrica_Crea(const char* psClase) {
    switch (claseDe(psClase)) {
        case Clase::DG05:
            return new clsDG05();
        case Clase::Ado05:
            return new clsAdo05();
        case Clase::Ninguna:
            break;
    }
    return nullptr;
}

extern "C" void Ombrica_Libera(const char* psClase, void* objeto) {
    switch (claseDe(psClase)) {
        // The name alone decides the type deleted, so a name of the other class would run the
        // wrong destructor. An unknown name deletes nothing.
        case Clase::DG05:
            delete static_cast<clsDG05*>(objeto);
            break;
        case Clase::Ado05:
            delete static_cast<clsAdo05*>(objeto);
            break;
        case Clase::Ninguna:
            break;
    }
}
