/*
 * Checks that Icono_Recurso draws a real picture for the listed names and returns a null icon for
 * an unknown or empty one. Pictures are rendered at 32 by 32 and judged by their pixels: a count
 * of the painted ones shows that something was drawn, and comparing images in pairs shows that
 * names were not mixed up.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/shell/Iconos.h"

namespace {
// Every picture a toolbar or screen button asks for by name.
const char* const kNombres[] = {
    "SALIR",  "ENTIDAD",  "ACCION",    "GENEDIS",  "IDIOMA",   "FD",        "GV",      "ESCUDO",
    "SELEC",  "CANCELAR", "ANTERIOR",  "VOLVER",   "CARGADIS", "BORRAR",    "DETALLE", "IINTER",
    "IFINAL", "FACTURAS", "EVALRES",   "PARTI",    "INGRESOS", "COSTES",    "ESTADIS", "RESTO",
    "AYUDA",  "selec",    "SIGUIENTE", "ACEPTAR",  "ANADIR",   "MODIFICAR", "RECOG",   "SITLAB",
    "DATAC",  "DATPRA",   "LIMPIAR",   "IMPRIMIR", "PERSON",   "PERPROPIO", "PARTINO", "LOCA",
    "EQUIPA", "PARTRA",   "CERTIFCOS", "GASADMIN", "GPEX",     "MATFUN",    "GASGEN",  "GAPEIN"};

// Counts the pixels that are not fully transparent; the comparison adds 1 or 0 to n.
int Pixeles_Pintados(const QImage& imagen) {
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) n += qAlpha(imagen.pixel(x, y)) > 0;
    return n;
}
}  // namespace

// The list holds both "SELEC" and "selec", so both spellings have to resolve. A 32 by 32 picture
// has 1024 pixels, so the threshold of 100 asks for about a tenth of them.
TEST(Iconos, EveryNamedPictureIsDrawnAndOthersAreNull) {
    for (const char* nombre : kNombres) {
        const QIcon icono = Icono_Recurso(nombre);
        ASSERT_FALSE(icono.isNull()) << nombre;
        // Drawn, not merely an empty transparent square.
        EXPECT_GT(Pixeles_Pintados(icono.pixmap(32, 32).toImage()), 100) << nombre;
    }
    EXPECT_TRUE(Icono_Recurso("NOEXISTE").isNull());
    EXPECT_TRUE(Icono_Recurso("").isNull());
}

TEST(Iconos, DifferentNamesGiveDifferentPictures) {
    // A new name wired to an existing drawing by mistake would show the wrong picture.
    const char* const distintos[] = {"PERSON",  "PARTINO",  "PERPROPIO", "GPEX",     "GAPEIN",
                                     "PARTI",   "LIMPIAR",  "BORRAR",    "IMPRIMIR", "CERTIFCOS",
                                     "DETALLE", "GASADMIN", "LOCA",      "EQUIPA",   "PARTRA",
                                     "MATFUN",  "GASGEN",   "COSTES"};
    // Comparing pointers is enough to skip an entry against itself, since both loops walk the same
    // array of distinct names. The 18 names give 153 pairs, each compared in both directions.
    for (const char* a : distintos)
        for (const char* b : distintos)
            if (a != b) {
                EXPECT_NE(Icono_Recurso(a).pixmap(32, 32).toImage(),
                          Icono_Recurso(b).pixmap(32, 32).toImage())
                    << a << " / " << b;
            }
}
