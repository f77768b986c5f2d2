#pragma once
// The main window's toolbar entries as it numbers them, from 1 with separators between.

namespace kestro::test {

struct BarraPrincipal {
    enum : int {
        Salir = 1,
        Entidades = 3,
        Acciones = 5,
        Generar = 7,
        Idioma = 9,
        AntesDeLosProgramas = 10,  // the separator
        Fendor = 11,
        Gorvastina = 12,
    };
};

}  // namespace kestro::test
