#include <gtest/gtest.h>

#include "app/shell/Iconos.h"

TEST(Iconos, EveryNamedPictureIsDrawnAndOthersAreNull) {
    for (const char* nombre :
         {"SALIR",   "ENTIDAD",   "ACCION",   "GENEDIS",  "IDIOMA",  "FD",        "GV",
          "ESCUDO",  "SELEC",     "CANCELAR", "ANTERIOR", "VOLVER",  "CARGADIS",  "BORRAR",
          "DETALLE", "IINTER",    "IFINAL",   "FACTURAS", "EVALRES", "PARTI",     "INGRESOS",
          "COSTES",  "ESTADIS",   "RESTO",    "AYUDA",    "selec",   "SIGUIENTE", "ACEPTAR",
          "ANADIR",  "MODIFICAR", "RECOG"}) {
        const QIcon icono = Icono_Recurso(nombre);
        EXPECT_FALSE(icono.isNull()) << nombre;
        EXPECT_FALSE(icono.pixmap(32, 32).toImage().isNull()) << nombre;
    }
    EXPECT_TRUE(Icono_Recurso("NOEXISTE").isNull());
}
