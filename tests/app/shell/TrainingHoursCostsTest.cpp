/*
 * Exercises the routines that store an action's training hours, recompute amortisation and build
 * the cost summary, against real tables in a temporary program folder. A test inserts rows for the
 * action named by the vgs and vgi globals, calls a routine, and reads the resulting columns back
 * with SQL. The routines take their database names and the current action from those globals, so
 * changing one of them in mid-test moves the calls that follow to another action or to a file that
 * does not exist. Hours feed the amortisation, which feeds the direct cost, which in turn limits
 * the management cost, so a change of hours reaches the totals in both databases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"
#include "tests/app/shell/TrainingFixture.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {

// Row builders for the current action. Amounts travel as text placed unquoted in the statement, so
// a test can pass "NULL" for an empty column.
class TrainingHoursCosts : public TrainingFixture {
  protected:
    // The tables' maximum is large enough not to cap unless given.
    void local(int nro, const QString& asco, const QString& suso, const QString& suto,
               const QString& aamt = "100000") {
        // The imputed amortisation starts at 55, a value no formula here yields, so a row that was
        // recomputed can be told from one left alone.
        enTR({QString("INSERT INTO TBBS82LO (LO82NIF, LO82DISC, LO82NEXP, LO82IDAC, LO82IDLO,"
                      " LO82ASCO, LO82SUSO, LO82SUTO, LO82AMIM, LO82AAMT)"
                      " VALUES (%1, %2, %3, %4, %5, 55, %6)")
                  .arg(clave())
                  .arg(nro)
                  .arg(asco, suso, suto, aamt)});
    }
    // Equipment has no surfaces: its amortisation depends on the hours, the annual cost and the
    // maximum alone. It starts at 55 like the premises rows.
    void equipo(int nro, const QString& asco, const QString& aamt = "100000") {
        enTR({QString("INSERT INTO TBBS82EQ (EQ82NIF, EQ82DISC, EQ82NEXP, EQ82IDAC, EQ82IDEQ,"
                      " EQ82ASCO, EQ82AMIM, EQ82AAMT) VALUES (%1, %2, %3, 55, %4)")
                  .arg(clave())
                  .arg(nro)
                  .arg(asco, aamt)});
    }
    // An idac of 0 means the current action. Another number files the invoice under that action of
    // the same entity and file, to check that sums leave it out.
    void factura(const QString& iden, double importe, int idac = 0) {
        const QString k = idac ? QString("'%1', '%2', %3, %4")
                                     .arg(vgsEntNIF, vgsEntDiscri)
                                     .arg(vgiAccExpediente)
                                     .arg(idac)
                               : clave();
        // The placeholders are filled by number, not by position: key and concept take %1 and %2,
        // the amount %3 and the row number %4, which stands second in the list.
        enTR({QString("INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA,"
                      " GA81IDEN, GA81IMPO) VALUES (%1, %4, '%2', %3)")
                  .arg(k, iden)
                  .arg(importe)
                  .arg(++numeroFila_)});
    }
    // A staff cost of the current action: tact is the two-digit concept and importe the amount
    // that the summary adds up.
    void personal(const QString& tact, double importe) {
        enTR({QString("INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE,"
                      " PE82TACT, PE82COIM) VALUES (%1, %4, '%2', %3)")
                  .arg(clave(), tact)
                  .arg(importe)
                  .arg(++numeroFila_)});
    }
    // Imputed amortisation of a premises or equipment row, "" when empty.
    QString amortizacion(const char* tabla, int nro) const {
        const QString p = QString(tabla).mid(6, 2) + QString(tabla).mid(4, 2);  // LO82 / EQ82
        // For TBBS82LO and row 1 this reads LO82AMIM where LO82IDLO=1. The action is not part of
        // the condition, so a row number must be unique across actions within a test; that is why
        // the other action's rows use 9.
        return leeTR(QString("SELECT %1AMIM FROM %2 WHERE %1ID%4=%3")
                         .arg(p, tabla)
                         .arg(nro)
                         .arg(QString(tabla).mid(6, 2)));
    }
    int numeroFila_ = 0;  // invoices and staff rows each take their own number
    // An empty column also reads as 0 here. Where empty and zero must be told apart, the tests
    // compare the text from columnaJustificacion.
    double numero(const QString& columna) const { return columnaJustificacion(columna).toDouble(); }
    // The row goes under the sub-action held in vgiSubId at the time of the call, so a test sets
    // that global first.
    void participante(const QString& dni, const QString& nhor, const QString& chito,
                      const QString& phb, const QString& cfch) {
        enTR({QString("INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC,"
                      " BSPAIDSA, BSPADNI, BSPANHOR, BSPA92DCHITO, BSPA92DPHB, BSPA92DCFCH)"
                      " VALUES (%1, %2, '%3', %4, %5, %6, %7)")
                  .arg(claveParticipante())
                  .arg(vgiSubId)
                  .arg(dni, nhor, chito, phb, cfch)});
    }
};

// One set of rows goes through several values of the hours in turn. Each call has to overwrite
// what the one before left, including turning figures back into zero or empty.
TEST_F(TrainingHoursCosts, StoringTheHoursRecomputesTheAmortisation) {
    filaJustificacion();
    local(1, "1000", "50", "100");
    local(2, "1000", "50", "0");            // no total surface: 0
    local(3, "NULL", "50", "100");          // an empty input: empty
    local(4, "5000", "50", "200", "3000");  // capped by the tables' maximum
    local(5, "1000", "50", "100", "NULL");  // no maximum: empty
    equipo(1, "1000");
    equipo(2, "NULL");
    equipo(3, "900", "2500");
    equipo(4, "3000", "2500.125");  // the maximum of 10.000,5: its third decimal is cut
    // Another action's rows keep theirs.
    enTR(
        {"INSERT INTO TBBS82LO (LO82NIF, LO82DISC, LO82NEXP, LO82IDAC, LO82IDLO, LO82ASCO,"
         " LO82SUSO, LO82SUTO, LO82AMIM, LO82AAMT)"
         " VALUES ('B0000001', '0', 7, 4, 9, 1000, 50, 100, 55, 9000)",
         "INSERT INTO TBBS82EQ (EQ82NIF, EQ82DISC, EQ82NEXP, EQ82IDAC, EQ82IDEQ, EQ82ASCO,"
         " EQ82AMIM, EQ82AAMT) VALUES ('B0000001', '0', 7, 4, 9, 1000, 55, 9000)"});

    // Dates come in as day/month/year and are stored as year-month-day, so 01/02/2005 is the first
    // of February.
    Actualiza_Horas_Accion("1752", "01/02/2005", "30/06/2005");
    EXPECT_EQ(numero("BSTRHORA"), 1752);
    EXPECT_EQ(columnaJustificacion("BSTRFINI"), "2005-02-01");
    EXPECT_EQ(columnaJustificacion("BSTRFFIN"), "2005-06-30");
    // The screen's formula: H x min(annual, maximum) x used / (total x 1600).
    EXPECT_EQ(amortizacion("TBBS82LO", 1).toDouble(), 547.5);
    // A total surface of zero would be a division by zero; the row gets a real 0, unlike the empty
    // result of a row that lacks an input.
    EXPECT_EQ(amortizacion("TBBS82LO", 2), "0.0");
    EXPECT_EQ(amortizacion("TBBS82LO", 3), "");
    // The maximum of 3000 replaces the annual 5000: 1752 x 3000 x 50 / (200 x 1600) = 821.25.
    EXPECT_EQ(amortizacion("TBBS82LO", 4).toDouble(), 1752 * 3000 * 50 / (200 * 1600.0));
    EXPECT_EQ(amortizacion("TBBS82LO", 5), "");
    // Without surfaces the formula shortens to H x cost / 1600: 1752 x 1000 / 1600 = 1095.
    EXPECT_EQ(amortizacion("TBBS82EQ", 1).toDouble(), 1095.0);
    EXPECT_EQ(amortizacion("TBBS82EQ", 2), "");
    // The maximum of 2500 is above the annual 900 and so has no effect: 1752 x 900 / 1600 = 985.5.
    EXPECT_EQ(amortizacion("TBBS82EQ", 3).toDouble(), 985.5);
    EXPECT_EQ(amortizacion("TBBS82LO", 9).toDouble(), 55.0);
    EXPECT_EQ(amortizacion("TBBS82EQ", 9).toDouble(), 55.0);
    EXPECT_EQ(Obten_Horas_Accion(), "1752");

    // Rounded to cents.
    Actualiza_Horas_Accion("10.5", "", "");
    // Hours go in with a decimal point and come back with a decimal comma.
    EXPECT_EQ(Obten_Horas_Accion(), "10,5");
    EXPECT_EQ(amortizacion("TBBS82EQ", 1).toDouble(), 6.56);  // 1000 * 10.5 / 1600 = 6.5625

    // With 1600 hours the factor is 1, so the result shows the cut maximum itself.
    Actualiza_Horas_Accion("1600", "", "");
    EXPECT_EQ(amortizacion("TBBS82EQ", 4).toDouble(), 2500.12);  // 1600 * 2.500,12 / 1600

    // Zero hours are a value: they are stored as 0 and give amortisations of 0, whereas empty
    // hours below give empty ones.
    Actualiza_Horas_Accion("0", "", "");
    EXPECT_EQ(Obten_Horas_Accion(), "0");
    EXPECT_EQ(amortizacion("TBBS82LO", 1).toDouble(), 0.0);
    EXPECT_EQ(amortizacion("TBBS82EQ", 1), "0.0");

    Actualiza_Horas_Accion("", "", "");
    EXPECT_EQ(Obten_Horas_Accion(), "");
    EXPECT_EQ(columnaJustificacion("BSTRFINI"), "");
    // Row 2 was 0 for its missing surface while there were hours; without hours it is empty too,
    // so the missing hours take precedence.
    for (int nro : {1, 2, 3}) EXPECT_EQ(amortizacion("TBBS82LO", nro), "") << nro;
    EXPECT_EQ(amortizacion("TBBS82EQ", 1), "");
    EXPECT_EQ(amortizacion("TBBS82LO", 9).toDouble(), 55.0);
}

TEST_F(TrainingHoursCosts, StoringTheHoursLeavesNoTotalBuiltFromTheOldAmortisation) {
    // The totals start at 9999, which matches no expected figure, so a total that is not rewritten
    // shows up.
    filaJustificacion(", BSTRSUBV, BSTRINGR, BSTRCOST, BSTRSUBJ, BSTRLEAM",
                      ", 1000, 200, 9999, 9999, 9999");
    // The action's row in the general database carries a copy of the cost and of the justified
    // figure, and must follow the training database.
    enDG(
        {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, NUMEXP, BSSUBV, BSINGR, BSGAST,"
         " BSJUS) VALUES ('B0000001', '0', 'GV', 3, 7, 1000, 200, 9999, 9999)"});
    local(1, "1000", "50", "100");
    equipo(1, "800");
    personal("01", 300);
    personal("02", 100);
    factura("06", 500);
    factura("01", 50);
    // Invoice columns are filled by mode "F" and not by storing hours, so this call has to come
    // before the loop for the 500 to count in the cost.
    Actualiza_Resumen_Costes("F");  // as the invoices screen leaves its columns
    // Direct: invoices 500, own teachers 300, amortisation; management 150,
    // counted up to a quarter of the direct cost.
    const struct {
        // With 1600 hours the direct cost is 500 + 300 + 500 + 800 = 2100. Management is invoice
        // 50 plus staff 100, and a quarter of the lowest direct cost, 800, is 200, so the 150 is
        // admitted in full in every case.
        const char* horas;
        double amortizacion, coste;
    } casos[] = {
        {"1600", 500 + 800, 2100 + 150},
        {"800", 250 + 400, 1450 + 150},
        {"100", 31.25 + 50, 881.25 + 150},
        {"", 0, 800 + 150},
        {"0", 0, 800 + 150},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.horas);
        // The same rows serve all cases, so a call starts from the totals of the case before it.
        Actualiza_Horas_Accion(c.horas, "", "");
        EXPECT_DOUBLE_EQ(numero("BSTRLEAM"), c.amortizacion);
        EXPECT_DOUBLE_EQ(numero("BSTRCPPR"), 300);
        EXPECT_DOUBLE_EQ(numero("BSTRGEST_JA"), 150);
        EXPECT_DOUBLE_EQ(numero("BSTRCOST"), c.coste);
        // Income of 200 and subsidy of 1000 are taken off the cost. The result may go below zero:
        // with 100 hours it is 1031.25 - 1200 = -168.75.
        EXPECT_DOUBLE_EQ(numero("BSTRSUBJ"), c.coste - 200 - 1000);
        EXPECT_DOUBLE_EQ(leeDG("SELECT BSGAST FROM TBBSACCI").toDouble(), c.coste);
        EXPECT_DOUBLE_EQ(leeDG("SELECT BSJUS FROM TBBSACCI").toDouble(), c.coste - 200 - 1000);
    }
}

TEST_F(TrainingHoursCosts, HoursThatAreNotANumberAreReportedAndNotWritten) {
    filaJustificacion(", BSTRHORA", ", 40");
    equipo(1, "8760");
    ModalRecorder boxes;
    // The hours are refused as a whole, with a single message. The 40 read back next also proves
    // that the justification row is still there.
    Actualiza_Horas_Accion("40); DELETE FROM TBBSTRAC_J; --", "x'y", "");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(Obten_Horas_Accion(), "40");
    // The recomputation still runs, from the stored hours.
    EXPECT_EQ(amortizacion("TBBS82EQ", 1).toDouble(), 219.0);

    // A date with a quote is bound as it stands.
    Actualiza_Horas_Accion("8", "x'y", "");
    // Text that cannot be read as a date is stored unchanged, quote included, rather than turned
    // into an empty value.
    EXPECT_EQ(columnaJustificacion("BSTRFINI"), "x'y");
}

// The globals start with old text to show that loading clears them when the action has no row,
// instead of leaving the figures of an earlier action.
TEST_F(TrainingHoursCosts, GrantedFiguresOfTheAction) {
    vgsAccDuracionHoras = "old";
    vgsAccNumParticipantes = "old";
    Carga_Datos_Finales_Accion();
    EXPECT_EQ(vgsAccDuracionHoras, "");
    EXPECT_EQ(vgsAccNumParticipantes, "");

    // Action 3 has both figures; action 4 has a row whose figures are null. A null must clear the
    // globals just as a missing row does.
    enTR(
        {"INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, BSACDURHOR_F,"
         " BSACNUMPAR_F) VALUES (" +
             clave() + ", 120.5, 15)",
         "INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO) VALUES ('B0000001', "
         "'0',"
         " 7, 4)"});
    Carga_Datos_Finales_Accion();
    EXPECT_EQ(vgsAccDuracionHoras, "120,5");
    EXPECT_EQ(vgsAccNumParticipantes, "15");
    vgiAccId = 4;
    Carga_Datos_Finales_Accion();
    EXPECT_EQ(vgsAccDuracionHoras, "");
    EXPECT_EQ(vgsAccNumParticipantes, "");
}

TEST_F(TrainingHoursCosts, HoursOfTheCurrentParticipant) {
    // Set before the rows are inserted, as the helper files them under this sub-action and the
    // queries look there.
    vgiSubId = 2;
    participante("1", "30", "100", "40", "NULL");
    participante("2", "NULL", "100", "40", "5.5");
    participante("3", "NULL", "NULL", "40", "5");
    // Practice hours add two columns and an empty second one counts as 0: 40 + 5.5 = 45,5 for
    // participant 2. Empty course hours are not taken as 0 in the joint figure, so participant 3
    // has 45 of practice and yet an empty total.
    const struct {
        const char* dni;
        const char* practica;
        const char* curso;
        const char* practicas;
        const char* ambos;
    } cases[] = {
        {"1", "30", "100", "40", "140"},
        {"2", "", "100", "45,5", "145,5"},
        {"3", "", "", "45", ""},
        {"9", "", "", "", ""},  // no row
    };
    for (const auto& c : cases) {
        vgsParDNI = c.dni;
        EXPECT_EQ(Obten_Horas_Participante(), c.practica) << c.dni;
        EXPECT_EQ(Obten_Horas_Formacion("92CU"), c.curso) << c.dni;
        EXPECT_EQ(Obten_Horas_Formacion("92PR"), c.practicas) << c.dni;
        EXPECT_EQ(Obten_Horas_Formacion("92CP"), c.ambos) << c.dni;
    }
    vgsParDNI = "1";
    vgsBasePrograma = kMissing;
    ModalRecorder boxes;
    EXPECT_EQ(Obten_Horas_Formacion("92XX"), "");
    EXPECT_EQ(boxes.count(), 0);  // no database for an unknown code
    // The neutral results differ: this routine answers "0" when the database cannot be opened,
    // though "" when the participant has no row. The three calls with a known purpose report once
    // each.
    EXPECT_EQ(Obten_Horas_Participante(), "0");
    EXPECT_EQ(Obten_Horas_Formacion("92CU"), "");
    EXPECT_EQ(Obten_Horas_Accion(), "");
    EXPECT_EQ(boxes.count(), 3);
}

TEST_F(TrainingHoursCosts, AmountsByKindAndConcept) {
    factura("01", 100);
    factura("02", 2);
    factura("03", 3);
    factura("04", 4);
    factura("05", 5);
    factura("06", 6);
    factura("07", 7);
    // Left out of the totals below: the invoices of action 3 add up to 127, not 1127.
    factura("01", 1000, 4);  // another action
    personal("01", 10);
    personal("02", 20);
    personal("03", 30);
    personal("04", 40);
    personal("05", 50);
    local(1, "1000", "50", "100");
    equipo(1, "1000");
    // Amortisations are set directly, since this test stores no hours that would compute them.
    enTR({"UPDATE TBBS82LO SET LO82AMIM=12.5", "UPDATE TBBS82EQ SET EQ82AMIM=7.25"});
    // The concept is a run of two-digit codes: "0405" adds codes 04 and 05, 4 + 5 = 9. An empty
    // one takes every code. Premises ignore it, and an unknown kind gives 0.
    const struct {
        const char* tipo;
        const char* concepto;
        double expected;
    } cases[] = {
        {"F", "", 127},
        {"F", "0405", 9},
        {"F", "020304050607", 27},
        {"F", "01", 100},
        {"F", "06", 6},
        {"F", "99", 0},
        {"F", "0' OR '1'='1", 0},
        {"P", "", 150},
        {"P", "01", 10},
        {"P", "020304", 90},
        {"P", "05", 50},
        {"L", "", 12.5},
        {"L", "01", 12.5},
        {"E", "", 7.25},
        {"X", "", 0},
        {"", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Importe_Concepto(c.tipo, c.concepto), c.expected)
            << c.tipo << " " << c.concepto;
}

// The limit is a quarter of the other costs, not of the total: with 300 of others, 75 is admitted
// out of 100. With no other costs nothing is admitted.
TEST_F(TrainingHoursCosts, ManagementCostIsCappedAtAQuarterOfTheOthers) {
    const struct {
        double gestion;
        double otros;
        double admitido;
    } cases[] = {{100, 300, 75}, {50, 300, 50}, {75, 300, 75}, {80, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gestion << "/" << c.otros);
        // Both tables are emptied so that a case does not add to the invoices of the previous one.
        enTR({"DELETE FROM TBBSTRAC_J", "DELETE FROM TBBS81GA"});
        filaJustificacion();
        // A zero adds no invoice at all, so these cases also check that a sum over no rows is
        // stored as 0.
        if (c.gestion) factura("01", c.gestion);
        if (c.otros) factura("02", c.otros);
        Actualiza_Resumen_Costes("F");
        EXPECT_DOUBLE_EQ(numero("BSTRCONS"), c.otros);
        // The full management cost and the admitted part are kept in separate columns; the limit
        // touches only the second.
        EXPECT_DOUBLE_EQ(numero("BSTRGEST"), c.gestion);
        EXPECT_DOUBLE_EQ(numero("BSTRGEST_JA"), c.admitido);
        EXPECT_EQ(columnaJustificacion("BSTRCPEX"), "0.0");
    }
}

TEST_F(TrainingHoursCosts, SummedAmountsAreStoredWithoutTheNoiseOfTheirSum) {
    filaJustificacion();
    // In binary 0.1 + 0.2 gives 0.30000000000000004 and 1000.01 - 1000 falls just short of 0.01.
    // The rows are written with 17 significant digits so that the table holds these very doubles.
    const std::pair<const char*, double> lineas[] = {{"07", 0.1},  {"07", 0.2},     {"02", 999.94},
                                                     {"02", 0.07}, {"03", 1000.01}, {"03", -1000}};
    int linea = 0;
    for (const auto& [iden, importe] : lineas)
        enTR({QString("INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA,"
                      " GA81IDEN, GA81IMPO) VALUES (%1, %2, '%3', %4)")
                  .arg(clave())
                  .arg(++linea)
                  .arg(iden)
                  .arg(importe, 0, 'g', 17)});
    Actualiza_Resumen_Costes("F");
    // The comparison is made in SQL without tolerance. Each equality yields 1 or 0, and joining
    // the three gives "111" when all hold.
    const QString exacto = leeTR(
        "SELECT (BSTRVARI = 0.3) || (BSTRCONS = 1000.01) || (BSTRMDID = 0.01) FROM TBBSTRAC_J");
    EXPECT_EQ(exacto, "111");
}

// Mode "C" writes staff and amortisation, mode "F" the invoice columns, and both recompute
// management from invoices and staff. The limit uses the columns stored so far, so it depends on
// which mode has already run.
TEST_F(TrainingHoursCosts, EachModeCapsAgainstWhatTheOtherStored) {
    filaJustificacion();
    factura("01", 50);
    factura("06", 100);
    factura("05", 20);
    personal("01", 200);
    personal("03", 30);
    local(1, "1000", "50", "100");
    equipo(1, "1000");
    enTR({"UPDATE TBBS82LO SET LO82AMIM=40", "UPDATE TBBS82EQ SET EQ82AMIM=NULL"});

    // The invoices of 100 and 20 exist but are not yet in the summary, so the direct cost is 200 +
    // 40 = 240.
    Actualiza_Resumen_Costes("C");
    EXPECT_DOUBLE_EQ(numero("BSTRCPPR"), 200);
    EXPECT_DOUBLE_EQ(numero("BSTRLEAM"), 40);         // an empty equipment amortisation counts 0
    EXPECT_EQ(columnaJustificacion("BSTRCPEX"), "");  // the other mode's columns untouched
    EXPECT_DOUBLE_EQ(numero("BSTRGEST"), 80);         // 50 invoices + 30 staff
    EXPECT_DOUBLE_EQ(numero("BSTRGEST_JA"), 60);      // 0.25 x 240

    // The equipment amortisation adds to the premises', and so to the cap.
    enTR({"UPDATE TBBS82EQ SET EQ82AMIM=20"});
    Actualiza_Resumen_Costes("C");
    EXPECT_DOUBLE_EQ(numero("BSTRLEAM"), 60);
    EXPECT_DOUBLE_EQ(numero("BSTRGEST_JA"), 65);  // 0.25 x 260

    // Now the stored staff and amortisation join the invoices: 100 + 20 + 200 + 60 = 380.
    Actualiza_Resumen_Costes("F");
    EXPECT_DOUBLE_EQ(numero("BSTRCPEX"), 100);
    EXPECT_DOUBLE_EQ(numero("BSTRLEAL"), 20);
    EXPECT_DOUBLE_EQ(numero("BSTRCPPR"), 200);
    EXPECT_DOUBLE_EQ(numero("BSTRGEST_JA"), 80);  // 0.25 x 380 = 95 > 80

    // Both columns are set to 1 so that a rewrite by an unknown mode would be noticed.
    enTR({"UPDATE TBBSTRAC_J SET BSTRGEST=1, BSTRGEST_JA=1"});
    Actualiza_Resumen_Costes("X");
    EXPECT_DOUBLE_EQ(numero("BSTRGEST"), 1);

    // No justification row: nothing written, nothing reported.
    vgiAccId = 9;
    ModalRecorder boxes;
    Actualiza_Resumen_Costes("C");
    EXPECT_EQ(boxes.count(), 0);
    // The summary updates an existing row and does not create one for action 9.
    EXPECT_EQ(leeTR("SELECT COUNT(*) FROM TBBSTRAC_J"), "1");
}

TEST_F(TrainingHoursCosts, ADatabaseThatCannotBeOpenedGivesTheNeutralResultAndWritesNothing) {
    vgsBasePrograma = kMissing;
    // Routines without a result are wrapped to return true, so for them the check lies in the
    // number of reports.
    const struct {
        const char* name;
        std::function<bool()> neutral;
        int reports;
    } cases[] = {
        {"Importe", [] { return Importe_Concepto("F", "") == 0; }, 1},
        {"Recalcula",
         [] {
             Recalcula_Amortizaciones();
             return true;
         },
         1},
        {"Resumen",
         [] {
             Actualiza_Resumen_Costes("C");
             return true;
         },
         1},
        // The statement and then the recomputation each find no database.
        {"Horas",
         [] {
             Actualiza_Horas_Accion("10", "", "");
             return true;
         },
         2},
        {"Finales",
         [] {
             // Old text is planted here: the failed load must leave both globals empty, not keep
             // what was there.
             vgsAccDuracionHoras = "x";
             Carga_Datos_Finales_Accion();
             return vgsAccDuracionHoras.isEmpty() && vgsAccNumParticipantes.isEmpty();
         },
         1},
    };
    for (const auto& c : cases) {
        // A new recorder per case makes its count start at zero.
        ModalRecorder boxes;
        EXPECT_TRUE(c.neutral()) << c.name;
        EXPECT_EQ(boxes.count(), c.reports) << c.name;
    }
}

TEST_F(TrainingHoursCosts, AFailingStatementLeavesItsTableAndTheNextStillRuns) {
    filaJustificacion(", BSTRHORA", ", 8760");
    equipo(1, "100");
    // Without the premises table its update fails and is reported once. The equipment row must
    // still be computed: 8760 x 100 / 1600 = 547.5.
    enTR({"DROP TABLE TBBS82LO"});
    ModalRecorder boxes;
    Recalcula_Amortizaciones();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(amortizacion("TBBS82EQ", 1).toDouble(), 547.5);
}

TEST_F(TrainingHoursCosts, FailuresAreReportedByTheProgramsDataAccessObject) {
    clsAcDat datos(QStringLiteral("Programa"));
    // The global holds a pointer to the local object, which has to stay alive during the calls.
    // Its name, "Programa", is what shows up as the title of the error box.
    vgoDatos = &datos;
    vgsBasePrograma = kMissing;
    ModalRecorder boxes;
    EXPECT_EQ(Importe_Concepto("E", ""), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Programa");
}

}  // namespace
