/*
 * Checks the arithmetic and the stored totals behind the expense rows. The first tests work on a
 * staff line held in memory, its computed amounts and its checks. The others run against a freshly
 * built database: they insert expense rows or staff lines with SQL, call the routine under test
 * and read back the columns it wrote. The database, project and kind of expense are passed in
 * global variables, so the fixture sets these before each test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include "app/insertion/expenses/GastosPersonal.h"
#include "app/insertion/expenses/ResumenGastos.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModVarCom.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {

TEST(GastosPersonal, TheLineIsComputedOnLeavingAField) {
    struct Caso {
        const char* convenio;
        const char* horas;
        const char* rem;
        const char* coste;
        const char* imputado;
    };
    // Rem is 1.500 + 125 + 875 = 2.500. The cost divides it by a twelfth of the agreement hours
    // and is rounded before it is multiplied: 1650 / 12 = 137,5, then 2500 / 137,5 = 18,18, and
    // 18,18 x 120 = 2.181,6. Agreement hours that are empty or 0 give a cost of 0, while empty
    // working hours leave the imputed amount blank.
    const Caso casos[] = {
        {"1720", "100", "2.500", "17,44", "1.744"},
        {"1.650", "120", "2.500", "18,18", "2.181,6"},
        {"", "100", "2.500", "0", "0"},
        {"0", "100", "2.500", "0", "0"},
        {"1720", "", "2.500", "17,44", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.convenio << " " << k.horas);
        Linea_Personal l;
        l.Horas = k.horas;
        l.A = "1.500";
        l.B = "125";
        l.C = "875";
        Calcula_Linea(l, true, k.convenio);
        EXPECT_EQ(l.Rem, k.rem);
        EXPECT_EQ(l.Coste, k.coste);
        EXPECT_EQ(l.Imputado, k.imputado);
    }
    EXPECT_EQ(Base_Horas("1720"), 143.33);
    EXPECT_EQ(Base_Horas(""), 0);

    // Leaving the hours only recomputes the imputed amount, from the shown cost.
    Linea_Personal l;
    l.A = "1.000";
    l.Rem = "9";
    l.Coste = "2,5";
    l.Horas = "3";
    Calcula_Linea(l, false, "1720");
    EXPECT_EQ(l.Rem, "9");
    EXPECT_EQ(l.Imputado, "7,5");
    // The double nearest to 1.005 lies slightly below it, so plain scaling and rounding would give
    // 1. Halves go away from zero, also for negative amounts.
    EXPECT_EQ(Redondea_2(1.005), 1.01);
    EXPECT_EQ(Redondea_2(-2.345), -2.35);
}

TEST(GastosPersonal, TheLineCheckStopsAtItsFirstFailure) {
    struct Caso {
        const char* ano;
        const char* mes;
        const char* horas;
        const char* a;
        const char* coste;
        int texto;
        Campo_Linea campo;
    };
    // Texto 0 with Ninguno is a pass. The accepted months run from 03 of 2005 to 04 of 2006, and a
    // failure of this window is charged to the month, even when the odd part is the year, as with
    // 205. A year of 05 counts as 2005, but 1e3 is refused although it is valid floating-point
    // notation. With year and month both empty, the year is reported first.
    const Caso casos[] = {
        {"2005", "03", "10", "1", "1", 0, Campo_Linea::Ninguno},
        {"2006", "04", "10", "1", "1", 0, Campo_Linea::Ninguno},
        {"05", "03", "10", "1", "1", 0, Campo_Linea::Ninguno},
        {"2005", "02", "10", "1", "1", 657, Campo_Linea::Mes},
        {"2006", "05", "10", "1", "1", 657, Campo_Linea::Mes},
        {"205", "06", "10", "1", "1", 657, Campo_Linea::Mes},
        {"", "02", "10", "1", "1", 8003, Campo_Linea::Ano},
        {"", "", "10", "1", "1", 8003, Campo_Linea::Ano},
        {"2005", "", "10", "1", "1", 8003, Campo_Linea::Mes},
        {"1e3", "03", "10", "1", "1", 8049, Campo_Linea::Ano},
        {"2005", "03", "", "1", "1", 8003, Campo_Linea::Horas},
        {"2005", "03", "0", "1", "1", 8073, Campo_Linea::Horas},
        {"2005", "03", "10", "0", "1", 8074, Campo_Linea::A},
        {"2005", "03", "10", "1", "0", 8073, Campo_Linea::Coste},
        {"2005", "03", "10", "1", "", 8003, Campo_Linea::Coste},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.ano << "/" << k.mes);
        Linea_Personal l{k.ano, k.mes, k.horas, k.a, "0", "0", "1", k.coste, ""};
        const Fallo_Linea f = Valida_Linea(l);
        EXPECT_EQ(f.Texto, k.texto);
        EXPECT_EQ(f.Campo, k.campo);
        EXPECT_EQ(l.Ano, k.ano) << "the year keeps what was typed";
    }
    // With month 03 an empty year is taken as 2005 and written back to the line. With month 02, in
    // the table above, it stays empty and is reported.
    Linea_Personal l{"", "03", "10", "1", "0", "0", "1", "1", ""};
    EXPECT_EQ(Valida_Linea(l).Texto, 0);
    EXPECT_EQ(l.Ano, "2005");
}

// The insertion database of a project of entity A with its action row.
class ResumenGastosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        kestro::test::buildShippedDatabases(folder);
        vgsRutaBases = folder.basesPath();
        vgsBaseDG = kestro::test::shippedFileName("BASDG");
        vgsBaseInsercion = vgsBasePrograma = kestro::test::shippedFileName("BASLA");
        la = vgsRutaBases + vgsBasePrograma;
        dg = vgsRutaBases + vgsBaseDG;
        vgsEntNIF = "A11111111";
        vgsEntDiscri = "000";
        vgsAccSubtipo = "AC";
        vgiAccId = 2;
        vgiAccExpediente = 12;
        vgsTipoGasto = "2";
        // The total of 1100 is the sum of the two seeded amounts, 100 and 1000. The flags seeded
        // here are all -1; BSLA_OKPI, the one for kind 2, is left out, so in the tests of that
        // kind the project's flag hangs on what the routine finds.
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                 "BSLA_IMPPRE, BSLA_PEIN, BSLA_PEDO, BSLA_OKPE, BSLA_OKGE, BSLA_OKGM, BSLA_OKPD) "
                 "VALUES ('A11111111', '000', 'AC', 2, 1100, 100, 1000, -1, -1, -1, -1)"});
        TempProgramFolder::exec(
            dg, {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, NUMEXP, OKDG, OKDE) "
                 "VALUES ('A11111111', '000', 'AC', 2, 12, 0, 0)"});
    }
    void TearDown() override { ModVarCom::Reinicia(); }

    // The amount goes into both amount columns, as %5 appears twice, and a true ok is stored as
    // -1. The defaults give a row of the fixture's own project and entity.
    void fila(int id, const char* tipo, const char* importe, bool ok, int proyecto = 2,
              const char* nif = "A11111111") {
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSILGC_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                         "BSLA_IDPRO, BSLA_IDGASTO, BSLA_TIPO, BSLA_IMPORTEG, BSLA_IMPIMP, "
                         "BSLA_OK) VALUES ('%1', '000', 'AC', %2, %3, '%4', %5, %5, %6)")
                     .arg(nif)
                     .arg(proyecto)
                     .arg(id)
                     .arg(tipo)
                     .arg(importe)
                     .arg(ok ? -1 : 0)});
    }
    QString proyecto(const QString& columnas) {
        return TempProgramFolder::scalar(
            la, "SELECT " + columnas + " FROM TBBSILPR_J WHERE BSLA_IDPRO=2");
    }

    TempProgramFolder folder;
    ModalRecorder modal;
    QString la, dg;
};

TEST_F(ResumenGastosTest, AKindWithoutRowsTotalsZeroAndIsComplete) {
    pm_Actualiza_Resumen_Gastos("BSLA_IMPORTEG");
    // The total moves by the change in this kind's amount: 1100 + (0 - 100) = 1000.
    EXPECT_EQ(proyecto("BSLA_PEIN || '|' || BSLA_OKPI || '|' || BSLA_IMPPRE || '|' || BSLA_OKDG"),
              "0.0|-1|1000.0|-1");
    EXPECT_TRUE(vgbOKDG);
    EXPECT_EQ(TempProgramFolder::scalar(dg, "SELECT OKDG FROM TBBSACCI WHERE IDACCION=2"), "-1");
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(ResumenGastosTest, OnlyTheKindsRowsCountAndTheTotalMovesByTheDifference) {
    fila(1, "2", "1234", true);
    fila(2, "2", "0.5", true);
    fila(3, "5", "700", false);                  // another kind
    fila(4, "2", "900", false, 1);               // another project
    fila(5, "2", "900", false, 2, "B22222222");  // another entity
    pm_Actualiza_Resumen_Gastos("BSLA_IMPORTEG");
    EXPECT_EQ(proyecto("BSLA_PEIN || '|' || BSLA_OKPI || '|' || BSLA_IMPPRE || '|' || BSLA_OKDG"),
              "1234.5|-1|2234.5|-1");
    // Closing again without changes leaves every column as it was.
    pm_Actualiza_Resumen_Gastos("BSLA_IMPORTEG");
    EXPECT_EQ(proyecto("BSLA_PEIN || '|' || BSLA_IMPPRE"), "1234.5|2234.5");

    vgsTipoGasto = "5";
    pm_Actualiza_Resumen_Gastos("BSLA_IMPORTEG");
    // Kind 5 has its own amount and flag columns: 1000 falls to 700, so the total falls by 300 to
    // 1934.5. Its one row is incomplete, which clears the project's flag although kind 2 is
    // complete.
    EXPECT_EQ(proyecto("BSLA_PEDO || '|' || BSLA_OKPD || '|' || BSLA_IMPPRE || '|' || BSLA_OKDG"),
              "700.0|0|1934.5|0");
    EXPECT_FALSE(vgbOKDG);
    EXPECT_EQ(TempProgramFolder::scalar(dg, "SELECT OKDG FROM TBBSACCI WHERE IDACCION=2"), "0");
}

TEST_F(ResumenGastosTest, AnIncompleteRowOrAnotherKindsFlagMakesTheExpensesIncomplete) {
    fila(1, "2", "10", false);
    pm_Actualiza_Resumen_Gastos("BSLA_IMPORTEG");
    EXPECT_EQ(proyecto("BSLA_OKPI || '|' || BSLA_OKDG"), "0|0");

    TempProgramFolder::exec(
        la, {"UPDATE TBBSILGC_J SET BSLA_OK=-1", "UPDATE TBBSILPR_J SET BSLA_OKGE=0"});
    pm_Actualiza_Resumen_Gastos("BSLA_IMPORTEG");
    EXPECT_EQ(proyecto("BSLA_OKPI || '|' || BSLA_OKDG"), "-1|0");
}

TEST_F(ResumenGastosTest, NullTotalsCountZeroAndTheInvoiceAmountIsTheImputedOne) {
    // Arithmetic with a null gives null in SQL, so both columns have to be taken as 0: 0 + (12.25
    // - 0) = 12.25.
    TempProgramFolder::exec(la, {"UPDATE TBBSILPR_J SET BSLA_IMPPRE=NULL, BSLA_MFLE=NULL"});
    vgsTipoGasto = "3";
    fila(1, "3", "12.25", true);
    pm_Actualiza_Resumen_Gastos("BSLA_IMPIMP");
    EXPECT_EQ(proyecto("BSLA_MFLE || '|' || BSLA_IMPPRE || '|' || BSLA_OKGM"), "12.25|12.25|-1");
}

TEST_F(ResumenGastosTest, RowsThatCannotBeReadWriteNothing) {
    TempProgramFolder::exec(la, {"ALTER TABLE TBBSILGC_J RENAME TO OTRA"});
    // Starting from true shows that the failed read leaves the global as it was, just as the
    // project row keeps its seeded values.
    vgbOKDG = true;
    pm_Actualiza_Resumen_Gastos("BSLA_IMPORTEG");
    EXPECT_EQ(proyecto("BSLA_PEIN || '|' || BSLA_OKPI || '|' || BSLA_IMPPRE"), "100.0|0|1100.0");
    EXPECT_TRUE(vgbOKDG);
    EXPECT_EQ(modal.count(), 1);  // the data-access class reported it
}

TEST_F(ResumenGastosTest, NewIdentifiersCountOverTheWholeTable) {
    // An empty table gives 1, otherwise the highest number plus one, whatever its entity: 7 gives
    // 8. After 32767 the next number would not fit in 16 bits, and the result is 0 with one
    // message.
    EXPECT_EQ(Siguiente_Numero("[TBBSILGC_J].[BSLA_IDGASTO]", "TBBSILGC_J"), 1);
    fila(7, "5", "1", true, 1, "B22222222");
    EXPECT_EQ(Siguiente_Numero("[TBBSILGC_J].[BSLA_IDGASTO]", "TBBSILGC_J"), 8);
    fila(32767, "1", "1", true, 3);
    EXPECT_EQ(Siguiente_Numero("[TBBSILGC_J].[BSLA_IDGASTO]", "TBBSILGC_J"), 0);
    EXPECT_EQ(modal.count(), 1);
}

class TotalesPersonalTest : public ResumenGastosTest {
  protected:
    void linea(int id, int gasto, const char* rem, const char* horas, const char* imp) {
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSILP2 (BSLANIFD, BSLADISD, BSLASUBD, BSLAIDPD, BSLAIDGD, "
                         "BSLAIDD, BSLADMES, BSLADANO, BSLADHOR, BSLADREM, BSLADIMH, BSLADIMP) "
                         "VALUES ('A11111111', '000', 'AC', 2, %1, %2, '03', '2005', %3, %4, 1, "
                         "%5)")
                     .arg(gasto)
                     .arg(id)
                     .arg(horas)
                     .arg(rem)
                     .arg(imp)});
    }
    QString personal(int id, const QString& columnas) {
        return TempProgramFolder::scalar(
            la,
            "SELECT " + columnas + " FROM TBBSILGC_J WHERE BSLA_IDGASTO=" + QString::number(id));
    }
};

TEST_F(TotalesPersonalTest, TheStaffRowTakesItsLinesSumsAndFlags) {
    fila(1, "2", "0", false);
    TempProgramFolder::exec(la, {"UPDATE TBBSILGC_J SET BSLA_OKDA=-1"});
    linea(1, 1, "2500", "100", "1744");
    linea(2, 1, "1000.5", "20", "300.25");
    linea(3, 9, "5", "5", "5");  // another staff row's line
    Totales_Personal t = Actualiza_Totales_Personal(1);
    EXPECT_EQ(t.Retribucion, 3500.5);
    EXPECT_EQ(t.Horas, 120);
    EXPECT_TRUE(t.Lineas && t.Completo);
    // The sums are 2500 + 1000.5, 100 + 20 and 1744 + 300.25. BSLA_OKDE is set while the row has
    // lines and cleared once they are gone. BSLA_OK also needs BSLA_OKDA, so clearing that below
    // turns BSLA_OK off and leaves BSLA_OKDE set.
    EXPECT_EQ(personal(1,
                       "BSLA_RAN || '|' || BSLA_HOR || '|' || BSLA_IMPORTEG || '|' || "
                       "BSLA_OKDE || '|' || BSLA_OK"),
              "3500.5|120.0|2044.25|-1|-1");

    TempProgramFolder::exec(la, {"UPDATE TBBSILGC_J SET BSLA_OKDA=0"});
    t = Actualiza_Totales_Personal(1);
    EXPECT_EQ(personal(1, "BSLA_OKDE || '|' || BSLA_OK"), "-1|0");

    TempProgramFolder::exec(la, {"DELETE FROM TBBSILP2 WHERE BSLAIDGD=1"});
    t = Actualiza_Totales_Personal(1);
    EXPECT_EQ(personal(1,
                       "BSLA_RAN || '|' || BSLA_HOR || '|' || BSLA_IMPORTEG || '|' || "
                       "BSLA_OKDE || '|' || BSLA_OK"),
              "0.0|0.0|0.0|0|0");
}

TEST_F(TotalesPersonalTest, NewAgreementHoursRecomputeEveryLineOfTheRow) {
    fila(1, "2", "0", true);
    linea(1, 1, "2500", "100", "1");
    linea(2, 1, "1000", "3", "1");
    linea(3, 2, "1000", "3", "1");
    Recalcula_Importes_Hora(1, "1.650");
    // With 1650 / 12 = 137.5, the first line costs 2500 / 137.5 = 18.18 an hour and the second
    // 1000 / 137.5 = 7.27, which over 3 hours makes 21.81. The third belongs to row 2 and keeps
    // its 1.0. The inner SELECT sorts the lines for the joined text.
    EXPECT_EQ(
        TempProgramFolder::scalar(la,
                                  "SELECT group_concat(BSLADIMH || '/' || BSLADIMP, ' ') FROM "
                                  "(SELECT * FROM TBBSILP2 ORDER BY BSLAIDD)"),
        "18.18/1818.0 7.27/21.81 1.0/1.0");
    // Without usable agreement hours the stored amounts are kept, whereas Calcula_Linea writes a
    // cost of 0.
    Recalcula_Importes_Hora(1, "0");
    Recalcula_Importes_Hora(1, "");
    EXPECT_EQ(TempProgramFolder::scalar(la, "SELECT BSLADIMH FROM TBBSILP2 WHERE BSLAIDD=1"),
              "18.18");
}

TEST_F(TotalesPersonalTest, DeletingAStaffRowTakesItsLinesWithIt) {
    fila(1, "2", "0", true);
    fila(2, "2", "0", true);
    linea(1, 1, "1", "1", "1");
    linea(2, 2, "1", "1", "1");
    // Lines refer to their row by number, and a new number is the highest plus one, so a deleted
    // number can come back. Lines left behind would then count for the new row.
    EXPECT_TRUE(Borra_Personal(1));
    EXPECT_EQ(TempProgramFolder::scalar(la, "SELECT group_concat(BSLA_IDGASTO) FROM TBBSILGC_J"),
              "2");
    EXPECT_EQ(TempProgramFolder::scalar(la, "SELECT group_concat(BSLAIDGD) FROM TBBSILP2"), "2");
}

}  // namespace
