/*
 * Checks three helpers for invoice expenses with tables of inputs: the comparison of an imputed
 * amount with its invoice, the window of accepted dates and the reading of a row number.
 */
#include <gtest/gtest.h>

#include "app/insertion/expenses/GastosFactura.h"

using kestro::Value;

namespace {

TEST(GastosFactura, TheAmountRuleWantsAnImputedAmountWithinTheInvoice) {
    struct Caso {
        Value imputado;
        Value importe;
        bool correcto;
    };
    // The imputed amount must be above zero and not above the invoice: 100,01 fails against 100.
    // In text the point groups thousands and the comma marks decimals.
    const Caso casos[] = {
        {Value(QStringLiteral("1.250,5")), Value(1250.5), true},  // equal, as shown and as stored
        {Value(QStringLiteral("0")), Value(100.0), false},
        {Value(QStringLiteral("")), Value(100.0), false},
        {Value::null(), Value(100.0), false},
        {Value(QStringLiteral("100,01")), Value(QStringLiteral("100")), false},
        {Value(10.0), Value(QStringLiteral("")), false},
        {Value(10.0), Value::null(), false},
        {Value(QStringLiteral("99,99")), Value(QStringLiteral("2.500")), true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Importe_Correcto(Importe_De(c.imputado), Importe_De(c.importe)), c.correcto)
            << c.imputado.toText().toStdString() << " / " << c.importe.toText().toStdString();
}

TEST(GastosFactura, TheInvoiceDateWindowKeepsBothEnds) {
    // 0 means accepted, also for an empty date; 1-3-05 is read as 01/03/2005, the first day.
    const std::pair<const char*, int> casos[] = {
        {"01/03/2005", 0}, {"30/04/2006", 0},    {"28/02/2005", 8117}, {"01/05/2006", 8118},
        {"", 0},           {"31/02/2005", 8049}, {"ayer", 8049},       {"1-3-05", 0},
    };
    for (auto [fecha, fallo] : casos) EXPECT_EQ(Ventana_Fecha(fecha), fallo) << fecha;
}

TEST(GastosFactura, ARowIdentifierIsANumberOfItsBox) {
    // Blanks around the digits are ignored, and the range is 1 to 32767, the top of int16_t.
    EXPECT_EQ(Lee_Id("58"), std::optional<int16_t>(58));
    EXPECT_EQ(Lee_Id(" 7 "), std::optional<int16_t>(7));
    EXPECT_EQ(Lee_Id("32767"), std::optional<int16_t>(32767));
    for (const char* malo : {"", "  ", "0", "-3", "5a", "1,5", "32768", "999999"})
        EXPECT_FALSE(Lee_Id(malo).has_value()) << malo;
}

}  // namespace
