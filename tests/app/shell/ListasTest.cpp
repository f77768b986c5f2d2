#include <gtest/gtest.h>

#include "app/shell/Listas.h"

using kestro::Value;

// A grid cell as the list screens copy it: what a column may hold, Null and
// Empty included, read the Spanish way.
TEST(CeldasLista, TextoYBandera) {
    struct Caso {
        const char* nombre;
        Value valor;
        const char* texto;
        bool bandera;
    };
    const Caso casos[] = {
        {"Null", Value::null(), "", false},
        {"Empty", Value::empty(), "", false},
        {"texto", Value("Acción"), "Acción", false},
        {"sí", Value(true), "-1", true},
        {"no", Value(false), "0", false},
        {"número", Value(1234.5), "1234,5", true},
        {"cero", Value(int32_t(0)), "0", false},
        {"texto verdadero", Value("Verdadero"), "Verdadero", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(listas::Texto_Celda(c.valor).toStdString(), c.texto);
        EXPECT_EQ(listas::Bandera_Celda(c.valor), c.bandera);
    }
}
