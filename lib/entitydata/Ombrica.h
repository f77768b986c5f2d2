#pragma once
// What a client of libOmbrica.so needs: the library's identity, and a factory
// that makes each of its classes by name, so that a client linking nothing
// but the library can use clsDG05 and clsAdo05. The library stays loaded in
// its host process once loaded.

#include "lib/entitydata/OmbricaExport.h"
#include "lib/entitydata/clsAdo05.h"
#include "lib/entitydata/clsDG05.h"

namespace ombrica {

inline constexpr const char kNombre[] = "Ombrica";
inline constexpr const char kDescripcion[] = "Osmirto 2005 - Librería Datos Generales";
inline constexpr int kVersionMayor = 6;
inline constexpr int kVersionMenor = 0;
inline constexpr const char kIdentificador[] = "{80F1E0B6-E77E-46C3-8547-CFB0DD4D60CE}";
inline constexpr const char kClaseDG05[] = "Ombrica.clsDG05";
inline constexpr const char kIdClaseDG05[] = "{92F9D207-4D16-4389-A366-3A5887DCFAE5}";
inline constexpr const char kInterfazDG05[] = "{CFAEC3D0-6BA9-4AF5-8D2C-EAC898004467}";
inline constexpr const char kClaseAdo05[] = "Ombrica.clsAdo05";
inline constexpr const char kIdClaseAdo05[] = "{6C43A796-FE97-4F6C-BF44-949D0584F507}";
inline constexpr const char kInterfazAdo05[] = "{16EDFE93-CE6B-46EE-84DB-B79691BBCF9B}";
inline constexpr const char kIdCodRetorno[] = "{A6C0E806-6396-432D-A63E-7E7E4B9E13B5}";

}  // namespace ombrica

// The identity as the built library carries it.
struct OmbricaIdentidad {
    const char* nombre;
    const char* descripcion;
    int versionMayor;
    int versionMenor;
    const char* identificador;
    const char* claseDG05;
    const char* claseAdo05;
};

extern "C" {
OMBRICA_EXPORT const OmbricaIdentidad* Ombrica_Identidad();
// A new object of the class named by its programmatic identifier
// ("Ombrica.clsDG05", "Ombrica.clsAdo05") or by its class identifier; null
// for any other name. Released with Ombrica_Libera and the same name.
OMBRICA_EXPORT void* Ombrica_Crea(const char* psClase);
OMBRICA_EXPORT void Ombrica_Libera(const char* psClase, void* objeto);
}
