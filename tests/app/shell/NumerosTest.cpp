/*
 * Checks the number handling of the entry fields, mostly as tables of input and expected result.
 * Formatea_Numero turns a text into its display form with dots for thousands and a comma for
 * decimals, and Quita_Puntos takes the dots out again for editing. Texto_Calculo turns a computed
 * double into text that Formatea_Numero can take. Filtra_Tecla_Numero judges one key against the
 * text already in the field, while Texto_Campo_Numero_Valido judges a whole text at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/shell/ModFunci/Numeros.h"

// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace,
// where QString lives. Without it a failed comparison would list the string character by character
// instead of as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct CasoFormato {
    const char* texto;
    const char* resultado;
};

class FormateaNumero : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormateaNumero, FormaDeVista) {
    EXPECT_EQ(Formatea_Numero(QString::fromUtf8(GetParam().texto)),
              QString::fromUtf8(GetParam().resultado))
        << GetParam().texto;
}

// Decimals are cut after the second, not rounded: "0,999" gives "0,99". Decimals that are all zero
// go with their comma, so "0,001" is cut to "0,00" and ends as "0", yet "12,50" keeps its zero.
// Dots in the input carry no value: "10.00001" is read as 1000001 and grouped again as
// "1.000.001".
INSTANTIATE_TEST_SUITE_P(
    Casos, FormateaNumero,
    ::testing::Values(
        CasoFormato{"", ""}, CasoFormato{"0", "0"}, CasoFormato{"00", "0"}, CasoFormato{"000", "0"},
        CasoFormato{"007", "7"}, CasoFormato{"0,5", "0,5"}, CasoFormato{",5", "0,5"},
        CasoFormato{"00,5", "0,5"}, CasoFormato{"00000,5", "0,5"}, CasoFormato{"0,", "0"},
        CasoFormato{"0,001", "0"}, CasoFormato{"0,999", "0,99"}, CasoFormato{"123", "123"},
        CasoFormato{"1234", "1.234"}, CasoFormato{"1000", "1.000"},
        CasoFormato{"123456", "123.456"}, CasoFormato{"1234567", "1.234.567"},
        CasoFormato{"1234,567", "1.234,56"}, CasoFormato{"1234567,891", "1.234.567,89"},
        CasoFormato{"12,999", "12,99"}, CasoFormato{"12,00", "12"}, CasoFormato{"12,0", "12"},
        CasoFormato{"12,", "12"}, CasoFormato{"12,000", "12"}, CasoFormato{"12,50", "12,50"},
        CasoFormato{"12,5", "12,5"}, CasoFormato{"12,05", "12,05"}, CasoFormato{"12,10", "12,10"},
        CasoFormato{"-123", "-123"}, CasoFormato{"-1234", "-1.234"},
        CasoFormato{"-123456", "-123.456"}, CasoFormato{"-1234567,5", "-1.234.567,5"},
        CasoFormato{"-0,5", "-0,5"},
        // Stored remainders of binary arithmetic, as their text reads.
        CasoFormato{"5,55111512312578E-17", "0"}, CasoFormato{"-1,13686837721616E-13", "0"},
        CasoFormato{"1,5E+20", "150.000.000.000.000.000.000"},
        // A text that already holds its dots (a field refocused after a
        // message) is grouped once, never twice.
        CasoFormato{"10.000,01", "10.000,01"}, CasoFormato{"1.234.567,891", "1.234.567,89"},
        CasoFormato{"10.00001", "1.000.001"}, CasoFormato{"-1.234", "-1.234"},
        CasoFormato{"1.2.3.4", "1.234"}, CasoFormato{"...", ""}, CasoFormato{".5", "5"}));

TEST(QuitaPuntos, QuitaSoloLosPuntos) {
    EXPECT_EQ(Quita_Puntos("1.234.567,5"), "1234567,5");
    EXPECT_EQ(Quita_Puntos("-1.234"), "-1234");
    EXPECT_EQ(Quita_Puntos(""), "");
}

TEST(QuitaPuntos, VolverAFormatearDaLaMismaForma) {
    for (const char* texto : {"1234567,891", "-1234", "12,05", "0,5", "1000"}) {
        const QString vista = Formatea_Numero(texto);
        // "1234567,891" is shown as "1.234.567,89", loses its dots to become "1234567,89" and must
        // come back as the same display form. The third decimal goes in the first pass, so the
        // second has nothing left to cut.
        EXPECT_EQ(Formatea_Numero(Quita_Puntos(vista)), vista) << texto;
    }
}

TEST(TextoCalculo, ComputedAmountsCarryNoBinaryNoise) {
    const struct {
        double valor;
        const char* texto;
        const char* vista;
    } casos[] = {
        {999.94 - 1000, "-0,06", "-0,06"},
        {1000.01 - (0.07 + 999.94), "0", "0"},
        {0.3 - (0.1 + 0.2), "0", "0"},
        {-1e-10, "0", "0"},
        {1234567.891, "1234567,891", "1.234.567,89"},
        {0.339 * 3, "1,017", "1,01"},
        {-1234.5, "-1234,5", "-1.234,5"},
        {123456789012.5, "123456789012,5", "123.456.789.012,5"},
        {1e-9, "0,000000001", "0"},
        {std::nan(""), "0", "0"},
    };
    // The noise has to go before the display form is made, because that form cuts instead of
    // rounding. In binary 999.94 - 1000 is slightly nearer to zero than -0.06, and cutting it
    // directly would show "-0,05". Small amounts are bracketed too: 1e-9 keeps its nine decimals,
    // -1e-10 becomes "0" without a sign, and NaN also reads "0".
    for (const auto& c : casos) {
        EXPECT_EQ(Texto_Calculo(c.valor), c.texto) << c.texto;
        EXPECT_EQ(Formatea_Numero(Texto_Calculo(c.valor)), c.vista) << c.texto;
    }
}

struct CasoTecla {
    char16_t tecla;
    const char* texto;
    // Greatest number of characters the field may hold; a text already this long takes no further
    // digit or comma.
    int limite;
    // Whether the field admits a comma at all.
    bool decimal;
    Resultado_Tecla resultado;
};

class FiltraTecla : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(FiltraTecla, Decision) {
    const CasoTecla& c = GetParam();
    EXPECT_EQ(Filtra_Tecla_Numero(QChar(c.tecla), c.texto, c.limite, c.decimal), c.resultado)
        << "key " << int(c.tecla) << " on '" << c.texto << "'";
}

using R = Resultado_Tecla;

// Enter yields Siguiente instead of Acepta, on an empty field and on a full one alike. The limit
// is tested from both sides: with a limit of 4 a digit is accepted after "123" and refused after
// "1234". Backspace must still pass at the limit, or a full field could not be corrected.
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltraTecla,
    ::testing::Values(
        CasoTecla{u'0', "", 9, false, R::Acepta}, CasoTecla{u'9', "12", 9, false, R::Acepta},
        CasoTecla{kTeclaRetroceso, "12", 9, false, R::Acepta},
        CasoTecla{kTeclaIntro, "12", 9, false, R::Siguiente},
        CasoTecla{kTeclaIntro, "", 9, false, R::Siguiente},
        // letters, signs and the dot never
        CasoTecla{u'a', "", 9, true, R::Rechaza}, CasoTecla{u'-', "", 9, true, R::Rechaza},
        CasoTecla{u'.', "12", 9, true, R::Rechaza}, CasoTecla{u' ', "12", 9, true, R::Rechaza},
        CasoTecla{u'\t', "12", 9, true, R::Rechaza},
        // a comma only in a decimal field and only once
        CasoTecla{u',', "12", 9, true, R::Acepta}, CasoTecla{u',', "", 9, true, R::Acepta},
        CasoTecla{u',', "12", 9, false, R::Rechaza}, CasoTecla{u',', "12,5", 9, true, R::Rechaza},
        // at the limit only Enter and backspace
        CasoTecla{u'1', "123456789", 9, false, R::Rechaza},
        CasoTecla{u',', "12345678,", 9, true, R::Rechaza},
        CasoTecla{u',', "123456789", 9, true, R::Rechaza},
        CasoTecla{kTeclaRetroceso, "123456789", 9, false, R::Acepta},
        CasoTecla{kTeclaIntro, "123456789", 9, false, R::Siguiente},
        CasoTecla{u'1', "12345678", 9, false, R::Acepta},
        CasoTecla{u'1', "1234", 4, false, R::Rechaza},
        CasoTecla{u'1', "123", 4, false, R::Acepta}));

TEST(TextoCampoNumero, LoQueLlegaSeCompruebaEntero) {
    struct Caso {
        const char* texto;
        int limite;
        bool decimal;
        bool valido;
    };
    // The length is counted without the grouping dots but with the comma. "1.234.567,8" is edited
    // as "1234567,8", nine characters, and passes a limit of 9; "1.234.567,89" leaves ten and
    // fails. Dots are accepted only where thousands are grouped, so "12.34" is refused, and a
    // minus sign only in front.
    for (const Caso& c : {
             Caso{"", 9, false, true},
             Caso{"123456789", 9, false, true},
             Caso{"12345678901234", 9, false, false},  // 14 digits never pass the limit
             Caso{"1234", 4, true, true},
             Caso{"12345", 4, true, false},
             Caso{"12,5", 9, true, true},
             Caso{"12,5", 9, false, false},  // no comma in a whole-number field
             Caso{"1,2,3", 9, true, false},
             Caso{",5", 9, true, true},
             Caso{"1.5x", 9, true, false},
             Caso{"1.5", 9, true, false},  // a dot is no decimal separator
             Caso{"abc", 9, true, false},
             Caso{" 12", 9, false, false},
             Caso{"-12", 9, false, true},  // a computed value keeps its sign
             Caso{"1-2", 9, false, false},
             Caso{"1.234,5", 9, true, true},  // the display form, as shown without the focus
             Caso{"12.34", 9, true, false},
             Caso{"1.234.567,8", 9, true, true},
             Caso{"1.234.567,89", 9, true, false},  // ten characters to edit
             Caso{"1.234.567.890", 9, false, false},
         })
        EXPECT_EQ(Texto_Campo_Numero_Valido(c.texto, c.limite, c.decimal), c.valido) << c.texto;
}

// A plain TEST can share the name of the parametrized suite because that one is registered with
// its prefix, as Casos/FiltraTecla. These calls leave out the last two arguments, so they fix the
// defaults: nine characters and no comma.
TEST(FiltraTecla, LimiteDeNueveSiNoSeDaOtro) {
    EXPECT_EQ(Filtra_Tecla_Numero(u'1', "12345678"), Resultado_Tecla::Acepta);
    EXPECT_EQ(Filtra_Tecla_Numero(u'1', "123456789"), Resultado_Tecla::Rechaza);
    EXPECT_EQ(Filtra_Tecla_Numero(u',', "1"), Resultado_Tecla::Rechaza);
}

}  // namespace
