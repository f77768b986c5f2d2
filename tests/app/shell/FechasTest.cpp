/*
 * Runs tables of date strings through Compara_Fechas and Calcula_Edad and compares the answers
 * exactly. A row is a plain struct handed to a parameterised fixture, so a failing row is reported
 * as a case of its own with its inputs in the message. The rows fix two conventions: a comparison
 * with an invalid date yields an empty string, and an age that cannot be given yields -1.
 */
#include <gtest/gtest.h>

#include "app/shell/ModFunci/Fechas.h"

// GoogleTest finds this by argument-dependent lookup on QString, so it has to stay outside the
// anonymous namespace below; inside it, failures would not print as readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct CasoComparacion {
    const char* primera;
    const char* segunda;
    const char* resultado;
};

class ComparaFechas : public ::testing::TestWithParam<CasoComparacion> {};

TEST_P(ComparaFechas, Orden) {
    const CasoComparacion& c = GetParam();
    EXPECT_EQ(Compara_Fechas(c.primera, c.segunda), QString(c.resultado))
        << c.primera << " vs " << c.segunda;
}

// A time after the date is ignored, so 18:30 equals the bare day. Dates with slashes are read day
// first: 1/2/2005 is 1 February, later than 31/01/2005, where comparing the raw text would give
// "<".
INSTANTIATE_TEST_SUITE_P(Casos, ComparaFechas,
                         ::testing::Values(CasoComparacion{"31/12/2004", "01/01/2005", "<"},
                                           CasoComparacion{"01/01/2005", "31/12/2004", ">"},
                                           CasoComparacion{"15/06/2005", "15/06/2005", "="},
                                           CasoComparacion{"15/06/2005 18:30", "15/06/2005", "="},
                                           CasoComparacion{"15/06/2005", "15/06/2005 00:01:00",
                                                           "="},
                                           CasoComparacion{"1/2/2005", "31/01/2005", ">"},
                                           CasoComparacion{"2005-02-01", "01/02/2005", "="},
                                           // not a date: no answer, and no failure
                                           CasoComparacion{"", "01/02/2005", ""},
                                           CasoComparacion{"01/02/2005", "31/02/2005", ""},
                                           CasoComparacion{"abc", "abc", ""}));

struct CasoEdad {
    const char* nacimiento;
    const char* referencia;
    int edad;
};

class CalculaEdad : public ::testing::TestWithParam<CasoEdad> {};

TEST_P(CalculaEdad, AnosCumplidos) {
    const CasoEdad& c = GetParam();
    EXPECT_EQ(Calcula_Edad(c.nacimiento, c.referencia), c.edad)
        << c.nacimiento << " at " << c.referencia;
}

// The year difference loses one until the birthday arrives: 2005 - 1980 = 25, but 24 on 14/06.
// Someone born on 29 February turns on 1 March in a common year. A birth after the reference gives
// a flat -1, so 2010 against 2005 is not -5.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculaEdad,
    ::testing::Values(
        CasoEdad{"15/06/1980", "14/06/2005", 24}, CasoEdad{"15/06/1980", "15/06/2005", 25},
        CasoEdad{"15/06/1980", "16/06/2005", 25}, CasoEdad{"15/06/1980", "15/05/2005", 24},
        CasoEdad{"29/02/1980", "28/02/2005", 24}, CasoEdad{"29/02/1980", "01/03/2005", 25},
        CasoEdad{"29/02/1980", "29/02/2008", 28}, CasoEdad{"15/06/2005", "15/06/2005", 0},
        CasoEdad{"16/06/2005", "15/06/2005", -1}, CasoEdad{"15/06/2010", "15/06/2005", -1},
        CasoEdad{"15/06/1980 23:59", "15/06/2005", 25}, CasoEdad{"no es fecha", "15/06/2005", -1},
        CasoEdad{"", "15/06/2005", -1}, CasoEdad{"15/06/1980", "31/06/2005", -1}));

TEST(CalculaEdadHoy, ReferenciaVaciaEsHoy) {
    // Passing the day in keeps these three checks independent of the clock.
    const QDate hoy(2005, 6, 15);
    EXPECT_EQ(Calcula_Edad("15/06/1980", "", hoy), 25);
    EXPECT_EQ(Calcula_Edad("16/06/1980", "", hoy), 24);
    EXPECT_EQ(Calcula_Edad("16/06/2005", "", hoy), -1);
    const QDate real = QDate::currentDate();
    EXPECT_EQ(Calcula_Edad(real.addYears(-30).toString("dd/MM/yyyy")), 30);
}

}  // namespace
