/*
 * Checks the share of a project's participants who are in work, as Calcula_Porcentaje_Insercion
 * computes it and stores it in BSLA_PORINS_J. Participants are written to one database and the
 * result is read back from another, so both have to open. The rounding is tested apart, directly
 * on Porcentaje_Insercion.
 */
#include <gtest/gtest.h>

#include "app/shell/ModFunci/Insercion.h"
#include "tests/app/shell/AccionFixture.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {

// The two rows inserted here differ only in subtype and starting value, so an update that forgot
// the subtype would also overwrite the 12 of row AC.
class Insercion : public AccionFixture {
  protected:
    void SetUp() override {
        AccionFixture::SetUp();
        abreProyecto();
        exec(la(), {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO,"
                    " BSLA_PORINS_J) VALUES ('B0''12345', '001', '80', 7, 55.5),"
                    " ('B0''12345', '001', 'AC', 7, 12)"});
    }
    // n participants of the project with BSPASILAF = situacion.
    void participantes(int n, const QString& situacion) {
        // The recursive query starts from SELECT 1, so it would insert one row even for n = 0.
        if (n == 0) return;
        // The DNI is the situation followed by a counter, such as T1 or D1, so groups added one
        // after another do not repeat it. "-" stores NULL as the situation.
        exec(dg(), {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    QString::number(n) +
                    ") INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC,"
                    " BSPAIDSA, BSPADNI, BSPASILAF) SELECT 'B0''12345', '001', '80', 5, 7, 0,"
                    " '" +
                    situacion + "' || i, " +
                    (situacion == "-" ? QString("NULL") : "'" + situacion + "'") + " FROM n"});
    }
    QString guardado() const {
        return scalar(la(), "SELECT BSLA_PORINS_J FROM TBBSILPR_J WHERE BSLA_SUBTIPO='80'");
    }
};

TEST_F(Insercion, PercentageOfWorkingParticipants) {
    // People with no recorded situation still count in the total: 1 of 32 is 3.125, stored as
    // 3.13. With no participants the result is 0, not a division by zero.
    struct Case {
        int trabajando, parados, inactivos, sinDato;
        const char* esperado;
    } cases[] = {
        {0, 0, 0, 0, "0"},      {1, 2, 0, 0, "33.33"}, {2, 0, 1, 0, "66.67"}, {1, 0, 0, 31, "3.13"},
        {400, 100, 0, 0, "80"}, {3, 0, 0, 0, "100"},   {0, 1, 1, 1, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.trabajando) + " " + c.esperado);
        exec(dg(), {"DELETE FROM TBBSPARTI"});
        participantes(c.trabajando, "T");
        participantes(c.parados, "D");
        participantes(c.inactivos, "I");
        participantes(c.sinDato, "-");
        ModalRecorder boxes;
        Calcula_Porcentaje_Insercion();
        EXPECT_EQ(boxes.count(), 0);
        // Formatting with 15 significant digits drops trailing zeros, so 80 compares equal to "80"
        // however the database writes it.
        EXPECT_EQ(QString::number(guardado().toDouble(), 'g', 15), c.esperado);
    }
    EXPECT_EQ(
        scalar(la(), "SELECT BSLA_PORINS_J FROM TBBSILPR_J WHERE BSLA_SUBTIPO='AC'").toDouble(), 12)
        << "another subtype's row is left alone";
}

TEST(PorcentajeInsercion, HalfWayGoesUp) {
    // 100 / 32 is exactly 3.125 in binary, a true half, so rounding to even would give 3.12 here.
    EXPECT_EQ(Porcentaje_Insercion(1, 32), 3.13);
    EXPECT_EQ(Porcentaje_Insercion(1, 8), 12.5);
    EXPECT_EQ(Porcentaje_Insercion(1, 3), 33.33);
    EXPECT_EQ(Porcentaje_Insercion(32767, 32767), 100);
    EXPECT_EQ(Porcentaje_Insercion(0, 0), 0);
}

TEST_F(Insercion, NothingIsStoredWhenADatabaseDoesNotOpen) {
    // One person in work would give 100, so finding 55.5 afterwards proves that nothing was
    // written.
    participantes(1, "T");
    // Breaks one database at a time and restores its path before the next pass, so the single box
    // expected comes from that database alone.
    for (QString* base : {&vgsBaseDG, &vgsBasePrograma}) {
        const QString antes = *base;
        *base = "NOEXISTE.mdb";
        ModalRecorder boxes;
        Calcula_Porcentaje_Insercion();
        EXPECT_EQ(boxes.count(), 1);
        *base = antes;
        EXPECT_EQ(guardado(), "55.5");
    }
}

}  // namespace
