#pragma once
// Creating the export class from the library the component registry names:
// the program asks here instead of constructing clsXml3, so that a library
// registered with Sorvik (kestro-regsvr) is the one that runs.

#include <QString>
#include <memory>

#include "lib/export/Quillet3Export.h"
#include "lib/export/clsXml3.h"

namespace quillet3 {

inline constexpr const char kNombreLibreria[] = "libQuillet3.so";

// The registry file the register tool keeps: "<config>/KESTRO05/componentes.txt".
QUILLET3_EXPORT QString Fichero_Registro();

// The library the registry names (the last entry of that file name), or an
// empty text when none is registered.
QUILLET3_EXPORT QString Libreria_Registrada(const QString& psRegistro = Fichero_Registro());

// A new clsXml3 of the registered library; of the library shipped beside the
// program when none is registered. A registered library that is not an
// absolute path to a regular file owned by the user or root and writable by
// nobody else, or that cannot be loaded, raises Quillet3Error and nothing
// else is loaded in its place.
QUILLET3_EXPORT std::unique_ptr<clsXml3> Crea_clsXml3(
    const QString& psRegistro = Fichero_Registro());

}  // namespace quillet3

// Each copy of the library makes its own objects through this entry point.
extern "C" QUILLET3_EXPORT clsXml3* Quillet3_Crea_clsXml3();
