#pragma once
// The two buttons every picker has, for the tests that answer one.

namespace kestro::test {

struct Seleccion {
    enum : int { Seleccionar = 0, Cancelar = 1 };
};

}  // namespace kestro::test
