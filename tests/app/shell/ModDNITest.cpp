#include <gtest/gtest.h>

#include "app/shell/ModDNI.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct CasoNIF {
    bool nie;
    const char* letraCIF;
    const char* numero;
    const char* letra;
    int16_t codigo;
    const char* letraCalculada;  // Calcula_Letra_NIF
};

// A failing row names its number rather than its bytes.
void PrintTo(const CasoNIF& c, std::ostream* os) {
    *os << (c.nie ? "NIE " : "") << '"' << c.letraCIF << "\" \"" << c.numero << "\" \"" << c.letra
        << '"';
}

class ValidaNIF : public ::testing::TestWithParam<CasoNIF> {};

TEST_P(ValidaNIF, CodigoYLetra) {
    const CasoNIF& c = GetParam();
    EXPECT_EQ(Valida_NIF(c.nie, c.letraCIF, c.numero, c.letra), c.codigo);
    EXPECT_EQ(Calcula_Letra_NIF(c.nie, c.letraCIF, c.numero), QString(c.letraCalculada));
}

INSTANTIATE_TEST_SUITE_P(
    Personas, ValidaNIF,
    ::testing::Values(
        // 12345678 mod 23 = 14: Z
        CasoNIF{false, "", "012345678", "Z", 0, "Z"}, CasoNIF{false, "", "012345678", "z", 0, "Z"},
        CasoNIF{false, "", "012345678", "A", NIF_DNI_Letra, "Z"},
        CasoNIF{false, "", "012345678", "", NIF_DNI_Letra, "Z"},
        // remainder 0 takes T, the first letter of the table
        CasoNIF{false, "", "000000023", "T", 0, "T"}, CasoNIF{false, "", "000000000", "t", 0, "T"},
        // remainder 22 takes E, the last one a remainder reaches
        CasoNIF{false, "", "000000022", "E", 0, "E"},
        // NIE: the seven digits after X, T or W
        CasoNIF{true, "", "0X1234567", "L", 0, "L"}, CasoNIF{true, "", "0x1234567", "l", 0, "L"},
        CasoNIF{true, "", "0T1234567", "L", 0, "L"},
        CasoNIF{true, "", "0W1234567", "A", NIF_NIE_Letra, "L"},
        CasoNIF{true, "", "0Y1234567", "L", NIF_NIE_Sin_Prefijo, ""},
        CasoNIF{true, "", "01234567L", "L", NIF_NIE_Sin_Prefijo, ""},
        // DNI of the letter kinds K, L, W
        CasoNIF{false, "", "0K1234567", "L", 0, "L"}, CasoNIF{false, "", "0L1234567", "L", 0, "L"},
        CasoNIF{false, "", "0w1234567", "L", 0, "L"},
        CasoNIF{false, "", "0K1234567", "Z", NIF_DNI_KLW_Letra, "L"},
        CasoNIF{false, "", "0Q1234567", "L", NIF_DNI_Primer_Caracter, ""},
        CasoNIF{false, "", "0X1234567", "L", NIF_DNI_Primer_Caracter, ""},
        CasoNIF{false, "", "0", "T", NIF_DNI_Primer_Caracter, ""},
        // the digits stand at fixed places: the check skips a blank among
        // them and stops reading at any other character; the letter is only
        // computed for a body of digits
        CasoNIF{false, "", "01234 5678", "L", 0, ""}, CasoNIF{false, "", "0123A5678", "P", 0, ""},
        CasoNIF{false, "", "0-1234567", "L", NIF_DNI_Primer_Caracter, ""},
        CasoNIF{true, "", "0X12345.7", "V", 0, ""}, CasoNIF{true, "", "0X", "T", 0, ""},
        CasoNIF{false, "", "01234567", "L", 0, "L"},
        CasoNIF{false, "",
                "0\xC2\xBD"
                "2345678",
                "Z", NIF_DNI_Primer_Caracter, ""},
        // any other kind character, or nothing, is accepted unexamined
        CasoNIF{false, "", "1ABC", "Q", 0, ""}, CasoNIF{true, "", "X1234567", "Q", 0, ""},
        CasoNIF{false, "", "", "", 0, ""}));

// Each remainder from 0 to 22 once, in order (87654311 leaves 0, 87654300
// leaves 12), its letter computed and accepted.
INSTANTIATE_TEST_SUITE_P(
    CadaResto, ValidaNIF,
    ::testing::Values(
        CasoNIF{false, "", "087654311", "T", 0, "T"}, CasoNIF{false, "", "087654312", "R", 0, "R"},
        CasoNIF{false, "", "087654313", "W", 0, "W"}, CasoNIF{false, "", "087654314", "A", 0, "A"},
        CasoNIF{false, "", "087654315", "G", 0, "G"}, CasoNIF{false, "", "087654316", "M", 0, "M"},
        CasoNIF{false, "", "087654317", "Y", 0, "Y"}, CasoNIF{false, "", "087654318", "F", 0, "F"},
        CasoNIF{false, "", "087654319", "P", 0, "P"}, CasoNIF{false, "", "087654320", "D", 0, "D"},
        CasoNIF{false, "", "087654321", "X", 0, "X"}, CasoNIF{false, "", "087654322", "B", 0, "B"},
        CasoNIF{false, "", "087654300", "N", 0, "N"}, CasoNIF{false, "", "087654301", "J", 0, "J"},
        CasoNIF{false, "", "087654302", "Z", 0, "Z"}, CasoNIF{false, "", "087654303", "S", 0, "S"},
        CasoNIF{false, "", "087654304", "Q", 0, "Q"}, CasoNIF{false, "", "087654305", "V", 0, "V"},
        CasoNIF{false, "", "087654306", "H", 0, "H"}, CasoNIF{false, "", "087654307", "L", 0, "L"},
        CasoNIF{false, "", "087654308", "C", 0, "C"}, CasoNIF{false, "", "087654309", "K", 0, "K"},
        CasoNIF{false, "", "087654310", "E", 0, "E"}));

INSTANTIATE_TEST_SUITE_P(Entidades, ValidaNIF,
                         ::testing::Values(
                             // digits 1234567: check sum 26, control digit 4, control letter D
                             CasoNIF{false, "B", " 12345674", "", 0, ""},
                             CasoNIF{false, "b", " 12345674", "", 0, ""},
                             CasoNIF{false, "B", " 12345675", "", NIF_CIF_Digito, ""},
                             CasoNIF{false, "P", " 1234567D", "", 0, ""},
                             CasoNIF{false, "p", " 1234567d", "", 0, ""},
                             CasoNIF{false, "Q", " 12345674", "", NIF_CIF_Letra, ""},
                             CasoNIF{false, "S", " 1234567E", "", NIF_CIF_Letra, ""},
                             // all digits 0: check sum 0, control digit 0, control letter J
                             CasoNIF{false, "A", " 00000000", "", 0, ""},
                             CasoNIF{false, "A", " 0000000J", "", NIF_CIF_Control_Cero, ""},
                             CasoNIF{false, "A", " 00000001", "", NIF_CIF_Control_Cero, ""},
                             CasoNIF{false, "N", " 0000000J", "", 0, ""},
                             CasoNIF{false, "P", " 00000000", "", NIF_CIF_Letra, ""},
                             // an empty entity letter is not one of P, Q, S, N
                             CasoNIF{false, "", " 12345674", "", 0, ""}));

// A number as the person screens take it: the kind "0" and the foreigner's
// flag are the routines' to add.
TEST(NIFPersona, ElNumeroTecleadoSinClase) {
    struct Caso {
        const char* dni;
        const char* letra;
        bool extranjero;
        const char* letraCalculada;
        int16_t codigo;
    };
    const Caso casos[] = {
        {"12345678", "Z", false, "Z", NIF_Correcto},
        {"12345678", "a", false, "Z", NIF_DNI_Letra},
        {"X1234567", "L", true, "L", NIF_Correcto},
        {"x1234567", "l", true, "L", NIF_Correcto},
        {"T1234567", "R", true, "L", NIF_NIE_Letra},
        {"w1234567", "L", true, "L", NIF_Correcto},
        {"K1234567", "L", false, "L", NIF_Correcto},
        {"Q1234567", "L", false, "", NIF_DNI_Primer_Caracter},
        {"Y1234567", "X", false, "", NIF_DNI_Primer_Caracter},
        // the check reads the digits up to the first other character; the
        // letter wants a body of digits
        {"1234567A", "L", false, "", NIF_Correcto},
        {"", "", false, "", NIF_DNI_Primer_Caracter},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.dni) + " " + c.letra);
        EXPECT_EQ(Es_Extranjero(c.dni), c.extranjero);
        EXPECT_EQ(Letra_NIF_Persona(c.dni), QString(c.letraCalculada));
        EXPECT_EQ(Valida_NIF_Persona(c.dni, c.letra), c.codigo);
    }
}

TEST(LetrasTabla, DNIyCIF) {
    EXPECT_EQ(Letra_DNI(0), "T");
    EXPECT_EQ(Letra_DNI(1), "R");
    EXPECT_EQ(Letra_DNI(14), "Z");
    EXPECT_EQ(Letra_DNI(22), "E");
    EXPECT_EQ(Letra_DNI(23), "T");  // the table's 24th character
    EXPECT_EQ(Letra_DNI(24), "");
    EXPECT_EQ(Letra_DNI(-1), "");
    EXPECT_EQ(Letra_CIF(0), "J");
    EXPECT_EQ(Letra_CIF(1), "A");
    EXPECT_EQ(Letra_CIF(9), "I");
    EXPECT_EQ(Letra_CIF(10), "");
}

}  // namespace
