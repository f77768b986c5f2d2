/*
 * Checks the invoice arithmetic and the teacher's identity check as plain functions, without
 * screen or database. Amounts go in and come out as text with a decimal comma and dots for
 * thousands, and an empty result means that an input is missing, which is not the same as "0".
 */
#include <gtest/gtest.h>

#include "app/shell/ModDNI.h"
#include "app/training/invoices/ImportesFacturas.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(ImportesFacturas, ManagementCountsAtMostAQuarterOfTheDirectCosts) {
    struct Caso {
        double directos, gestion, total;
    };
    // The limit is a quarter of the direct costs: 1000.04 allows 250.01, so the last row keeps its
    // management whole.
    const Caso casos[] = {
        {1000, 250, 1250},     // exactly a quarter: D + G
        {1000, 250.01, 1250},  // a cent more: 1,25 D
        {1000, 100, 1100},     // well under
        {0, 500, 0},           // no direct costs: management cut to 0
        {1000.04, 250.01, 1250.05},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(facturas::Coste_Total(c.directos, c.gestion), c.total)
            << c.directos << " " << c.gestion;
}

TEST(ImportesFacturas, ImputedAmountFollowsTheRegimeAndTheRentedSurface) {
    struct Caso {
        const char* P;
        bool alquiler;
        const char *total, *usada;
        const char* importe;
    };
    // The amount is (A + B x (100 - P) / 100) x C / 100. With P 33: 1000 + 140,7 = 1140,7, and
    // half of it is 570,35. A rent also multiplies by used over total surface: 50 / 200 gives
    // 142,5875. A total surface of 0 gives "0"; an empty one in use gives no amount.
    const Caso casos[] = {
        {"0", false, "", "", "605"},          // regime A
        {"100", false, "", "", "500"},        // regime B
        {"33", false, "", "", "570,35"},      // prorrata 33
        {"33", true, "200", "50", "142,58"},  // 142,5875 cut
        {"33", true, "0", "50", "0"},         {"33", true, "200", "", ""},
        {"0", true, "200", "50,5", "151,25"},  // 50,5 counts 50
        {"0", true, "200", "51,5", "157,3"},   // 51,5 counts 52
    };
    for (const Caso& c : casos) {
        facturas::Datos_Imputado d;
        d.A = "1.000";
        d.B = "210";
        d.C = "50";
        d.P = c.P;
        d.alquiler = c.alquiler;
        d.superficieTotal = c.total;
        d.superficieUsada = c.usada;
        EXPECT_EQ(facturas::Importe_Imputado(d), c.importe) << c.P << " " << c.usada;
    }
    // Without the percentage C there is no amount at all.
    facturas::Datos_Imputado sinC;
    sinC.A = "1000";
    sinC.B = "210";
    sinC.P = "0";
    EXPECT_EQ(facturas::Importe_Imputado(sinC), "");
}

TEST(ImportesFacturas, TeacherDniNeedsItsLetterAndAnAllowedFirstCharacter) {
    struct Caso {
        const char *dni, *letra;
        int texto;
    };
    // K and X both count as 0, so they share the letter L. Y and Z are refused even with the
    // letters their values 1 and 2 would give, X and R.
    const Caso casos[] = {
        {"12345678", "Z", 0},    {"12345678", "z", 0},    {"12345678", "A", 8020},
        {"X1234567", "L", 0},    {"X1234567", "T", 8020}, {"K1234567", "L", 0},
        {"Y1234567", "X", 8020}, {"Z1234567", "R", 8020}, {"", "", 8003},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(facturas::Valida_DNI_Profesor(c.dni, c.letra), c.texto) << c.dni << c.letra;
    EXPECT_EQ(Letra_NIF_Persona("12345678"), "Z");
    EXPECT_EQ(Letra_NIF_Persona("x1234567"), "L");
    EXPECT_EQ(Letra_NIF_Persona("Q1234567"), "");
}

TEST(ImportesFacturas, TeacherProductsDropDecimalsBeyondTheSecond) {
    EXPECT_EQ(facturas::Producto("12,5", "10"), "125");
    EXPECT_EQ(facturas::Producto("12,5", "3"), "37,5");
    // The product is 2,625 and the third decimal is dropped.
    EXPECT_EQ(facturas::Producto("0,35", "7,5"), "2,62");
    EXPECT_EQ(facturas::Producto("1.000", "2"), "2.000");
    EXPECT_EQ(facturas::Producto("", "10"), "");
    // The third argument turns a missing factor into "0".
    EXPECT_EQ(facturas::Producto("", "10", true), "0");
}

TEST(ImportesFacturas, WorkReportRoundsStudentCountsAndTotalsAboveZeroOnly) {
    QStringList campos(13);  // txtNumero(19) .. (31)
    // Maps a box number to its place in the list: box 19 is entry 0 and box 31 is entry 12.
    const auto pon = [&](int n, const char* t) { campos[n - 19] = t; };
    pon(23, "2,5");
    pon(24, "12");
    facturas::Parte_Trabajo r = facturas::Calcula_Parte_Trabajo(campos);
    EXPECT_EQ(r.dhat, "30");
    EXPECT_EQ(r.formacion, "30");
    EXPECT_EQ(r.gestion, "");  // no management hours: empty, not 0
    pon(24, "12,5");           // counts 12
    pon(28, "1");
    pon(29, "13,5");  // counts 14
    pon(19, "1");
    pon(27, "2,5");
    pon(20, "10");
    r = facturas::Calcula_Parte_Trabajo(campos);
    EXPECT_EQ(r.dhat, "30");
    EXPECT_EQ(r.dhpl, "14");
    EXPECT_EQ(r.gestion, "3,5");
    // 2,5 x 12 = 30, 1 x 14 = 14 and the 10 of box 20 add up to 54. Management is 1 + 2,5.
    EXPECT_EQ(r.formacion, "54");
    pon(23, "");
    pon(19, "0");
    pon(27, "");
    r = facturas::Calcula_Parte_Trabajo(campos);
    EXPECT_EQ(r.dhat, "");
    EXPECT_EQ(r.gestion, "");  // a total of exactly 0 shows empty
    EXPECT_EQ(facturas::Numero_Expediente(45), "5/12/GV/2003/45");
}

}  // namespace
