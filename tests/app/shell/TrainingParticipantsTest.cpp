/*
 * Exercises the counting, validation, deletion and summary of an action's participants, who are
 * kept in two databases: general data in one, training flags in the other. The tests insert
 * matching rows in both, call a routine and compare the returned count or the rows left behind.
 * The current action, sub-action, programme, phase and database names are globals that the
 * routines read, so a test sets them before the call. Sub-action 0 stands for the whole action in
 * the counts, and flags are stored as -1 for true and 0 for false.
 */
#include <gtest/gtest.h>

#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/shell/TrainingFixture.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {

// Adds the row builder and a row counter to the shared fixture. Unlike claveParticipante, the
// builder takes action and sub-action as arguments, so rows of other actions can be placed beside
// the current one.
class TrainingParticipants : public TrainingFixture {
  protected:
    // One participant in both tables: general-data columns, then training flags.
    void participante(int idac, int idsa, const QString& dni, bool sustituido,
                      const QString& resto = "NULL, NULL, NULL, NULL, NULL", bool practica = false,
                      bool okii = false, bool okif = false, bool okda = false) {
        // The same key goes into both tables, since that is how the routines pair a participant's
        // general data with the training flags. Quotes in the tax number are doubled because the
        // text is built into the statement.
        const QString k =
            QString("'%1', '%2', '%3', %4, %5, %6, '%7'")
                .arg(QString(vgsEntNIF).replace("'", "''"), vgsEntDiscri, vgsAccSubtipo)
                .arg(vgiAccExpediente)
                .arg(idac)
                .arg(idsa)
                .arg(dni);
        // resto supplies five values in column order: sex, age, situation, years and
        // qualification. It is inserted as SQL, so text values bring their own quotes.
        enDG(
            {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
             "BSPADNI,"
             " BSPAPSUS, BSPASEXO, BSPAEDAD, BSPASILA, BSPAANOP, BSPATITU) VALUES (" +
             k + ", " + (sustituido ? "-1" : "0") + ", " + resto + ")"});
        enTR({QString("INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC,"
                      " BSPAIDSA, BSPADNI, BSPAPRAC, BSPAOKII, BSPAOKIF, BSPAOKDA) VALUES (%1,"
                      " %2, %3, %4, %5)")
                  .arg(k, practica ? "-1" : "0", okii ? "-1" : "0", okif ? "-1" : "0",
                       okda ? "-1" : "0")});
    }
    int filas(const QString& db, const QString& table) const {
        // The text is appended straight after FROM, so callers can pass a table name followed by a
        // WHERE condition.
        return kestro::test::TempProgramFolder::scalar(db, "SELECT COUNT(*) FROM " + table).toInt();
    }
};

// Sex, age, situation, years, qualification.
TEST_F(TrainingParticipants, SummaryWritesTheTwelveStatisticsOfTheAction) {
    // The rows sit on the edges of the ranges (ages 25 and 40) and include nulls, so a limit moved
    // by one or a null counted by mistake changes a total.
    participante(3, 0, "1", false, "'2', 20, 'D', 2, '01'", true);
    participante(3, 0, "2", false, "'1', 45, 'I', 1, '06'");
    participante(3, 1, "3", false, "'2', 25, 'O', 0, '04'", true);
    participante(3, 1, "4", false, "NULL, 40, 'D', 0, '11'");
    participante(3, 2, "5", false, "'1', NULL, NULL, NULL, '12'");
    participante(3, 1, "6", true, "'2', 20, 'D', 5, '01'", true);   // substituted
    participante(4, 0, "1", false, "'2', 20, 'D', 2, '01'", true);  // another action
    // A practice row whose sub-action matches no general-data row is not counted.
    enDG(
        {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
         "BSPADNI,"
         " BSPAPSUS, BSPASEXO, BSPAEDAD, BSPASILA, BSPAANOP, BSPATITU) VALUES (" +
         claveParticipante() + ", 1, '7', 0, '1', 30, 'D', 0, '04')"});
    // Participant 7 has general data under sub-action 1 but the practice flag under 2, so the
    // pairing fails: the person counts among the participants and not among those in practice.
    enTR(
        {"INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA,"
         " BSPADNI, BSPAPRAC) VALUES (" +
         claveParticipante() + ", 2, '7', -1)"});
    filaJustificacion();

    Actualiza_Resumen_Participantes(vgiAccId, vgiSubId);

    // Six count: participants 1 to 5 and 7, from any sub-action, without the substituted one. The
    // two sexes add up to 5 because participant 4 has none. Age 25 is not under 25 and age 40 is
    // not over 40, which leaves one in each of those columns.
    const struct {
        const char* column;
        int expected;
    } expected[] = {{"BSTRPART", 6}, {"BSTRPARPRAC", 2}, {"BSTRMUJE", 2}, {"BSTRHOMB", 3},
                    {"BSTRME25", 1}, {"BSTRMA40", 1},    {"BSTRPMA1", 1}, {"BSTRPME1", 3},
                    {"BSTRSINE", 1}, {"BSTRSECO", 1},    {"BSTRSECU", 2}, {"BSTRUNIV", 1}};
    for (const auto& e : expected)
        EXPECT_EQ(columnaJustificacion(e.column).toInt(), e.expected) << e.column;
}

TEST_F(TrainingParticipants, SummaryOfAnActionWithoutParticipantsIsZeroAndOutsideTrainingNothing) {
    // The 9s tell the two outcomes apart: they stay when the programme is not a training one and
    // become 0 when it is.
    filaJustificacion(", BSTRPART, BSTRMUJE", ", 9, 9");
    vgsAccPrograma = "FD";
    Actualiza_Resumen_Participantes(vgiAccId, 0);
    EXPECT_EQ(columnaJustificacion("BSTRPART"), "9");

    vgsAccPrograma = "gv";  // compared without regard to case
    Actualiza_Resumen_Participantes(vgiAccId, 0);
    EXPECT_EQ(columnaJustificacion("BSTRPART"), "0");
    EXPECT_EQ(columnaJustificacion("BSTRMUJE"), "0");
    // This column was not filled at the start, so the "0" shows that a count over no rows is
    // written as zero and not left empty.
    EXPECT_EQ(columnaJustificacion("BSTRPARPRAC"), "0");
}

TEST_F(TrainingParticipants, CopyStatementsFillEveryActionTypeRecordIncludingNullCounts) {
    // Three participants, two of them in practice: the figures that the summary of action 3 passes
    // on.
    participante(3, 0, "1", false, "'2', 20, 'D', 2, '01'", true);
    participante(3, 0, "2", false, "'1', 30, 'D', 2, '01'", true);
    participante(3, 0, "3", false, "'1', 30, 'D', 2, '01'");
    filaJustificacion();
    // Action 4 has its own summary; action 5 has no application rows.
    enTR(
        {"INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO, BSTRPART, BSTRPARPRAC)"
         " VALUES ('B0000001', '0', 7, 4, 9, 1), ('B0000001', '0', 7, 5, 8, 1)"});
    // Actions 3 and 4 get a row in both application tables. Action 5 gets none, and for that
    // reason its record must keep its old figure.
    for (int a : {3, 4})
        for (const char* t : {"TBBSTRAC", "TBBSTRAC_G"})
            enTR({QString("INSERT INTO %1 (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO) VALUES"
                          " ('B0000001', '0', 7, %2)")
                      .arg(t)
                      .arg(a)});
    // The records start with a null or a differing count, except where noted. A plain "not equal"
    // is not true for null in SQL, so the null cases check that such records are filled as well.
    // Column names that begin with a digit need the brackets.
    enTR(
        {"INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], [0901IDAC], [0901PARE]) VALUES "
         "('B0000001', '0', 7, 3, NULL)",
         "INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], [0901IDAC], [0901PARE]) VALUES "
         "('B0000001', '0', 7, 4, 1)",
         "INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], [0901IDAC], [0901PARE]) VALUES "
         "('B0000001', '0', 7, 5, 1)",
         "INSERT INTO TBBS0902 ([0902NIF], [0902DISC], [0902NEXP], [0902IDAC], [0902PARE]) VALUES "
         "('B0000001', '0', 7, 3, 1)",
         "INSERT INTO TBBS0904 ([0904NIF], [0904DISC], [0904NEXP], [0904IDAC], [0904PARE]) VALUES "
         "('B0000001', '0', 7, 3, NULL)",
         // Participants equal, practice differs: all three columns are written.
         "INSERT INTO TBBS0903 ([0903NIF], [0903DISC], [0903NEXP], [0903IDAC], [0903PARE], "
         "[0903FORP], [0903EMPP])"
         " VALUES ('B0000001', '0', 7, 3, 3, NULL, 0)",
         // Both equal: left alone.
         "INSERT INTO TBBS0903 ([0903NIF], [0903DISC], [0903NEXP], [0903IDAC], [0903PARE], "
         "[0903FORP], [0903EMPP])"
         " VALUES ('B0000001', '0', 7, 4, 9, NULL, 1)"});

    // The call names action 3, yet the copy also brings the record of action 4 up to date from its
    // own stored summary.
    Actualiza_Resumen_Participantes(vgiAccId, 0);

    auto lee = [&](const char* sql) { return leeTR(sql); };
    EXPECT_EQ(lee("SELECT [0901PARE] FROM TBBS0901 WHERE [0901IDAC]=3"), "3");
    // Taken from the 9 in the summary of action 4, which has no participant rows here: the copy
    // reads the stored summary and does not count again.
    EXPECT_EQ(lee("SELECT [0901PARE] FROM TBBS0901 WHERE [0901IDAC]=4"), "9");
    EXPECT_EQ(lee("SELECT [0901PARE] FROM TBBS0901 WHERE [0901IDAC]=5"), "1");
    EXPECT_EQ(lee("SELECT [0902PARE] FROM TBBS0902"), "3");
    EXPECT_EQ(lee("SELECT [0904PARE] FROM TBBS0904"), "3");
    // Participants go to the first two columns and those in practice to the third.
    EXPECT_EQ(lee("SELECT [0903PARE] || '/' || [0903FORP] || '/' || [0903EMPP] FROM TBBS0903"
                  " WHERE [0903IDAC]=3"),
              "3/3/2");
    // Had the record been written, this column would hold 9; still being null proves that it was
    // skipped.
    EXPECT_EQ(lee("SELECT [0903FORP] IS NULL FROM TBBS0903 WHERE [0903IDAC]=4"), "1");
}

// The code selects the table that the statement updates. Any other code yields an empty text
// rather than a statement on a table that does not exist.
TEST_F(TrainingParticipants, CopyStatementIsOnlyForTheFourActionTypes) {
    for (const char* code : {"0901", "0902", "0903", "0904"})
        EXPECT_TRUE(Sql_Copia_Participantes(code).contains(QString("TBBS") + code)) << code;
    EXPECT_EQ(Sql_Copia_Participantes("0905"), "");
    EXPECT_EQ(Sql_Copia_Participantes(""), "");
}

TEST_F(TrainingParticipants, CountsOfTheActionAndOfOneSubAction) {
    // Action 3 has four rows, one of them substituted: three count for the whole action and two
    // for sub-action 1.
    participante(3, 0, "1", false);
    participante(3, 1, "2", false);
    participante(3, 1, "3", false);
    participante(3, 1, "4", true);
    participante(4, 1, "5", false);
    EXPECT_EQ(Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 3, 0, ""), 3);
    EXPECT_EQ(Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 3, 1, ""), 2);
    EXPECT_EQ(Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 4, 0, ""), 1);
    // The last argument is a further SQL condition, starting with its own AND, which narrows the
    // count.
    EXPECT_EQ(Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 3, 0,
                                          " AND BSPADNI='1'"),
              1);
}

TEST_F(TrainingParticipants, KeyTextsWithAQuoteAreBound) {
    // Set before the rows are inserted, so that both tables hold this very key and the counts can
    // find it again.
    vgsEntNIF = "B0'; DELETE FROM TBBSPARTI; --";
    participante(3, 0, "1", false, "NULL, NULL, NULL, NULL, NULL", true, false, true, true);
    participante(3, 0, "2", false, "NULL, NULL, NULL, NULL, NULL", false, false, true, true);
    ModalRecorder boxes;
    EXPECT_EQ(Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 3, 0, ""), 2);
    EXPECT_EQ(Cuenta_Participantes_Practicas(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 3), 1);
    // The text has to be compared as one participant number, which no row has. The flags therefore
    // still add up to -2 below, one -1 for each participant.
    Desvalida_Participantes("2' OR 'x'='x");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(filas(dg, "TBBSPARTI"), 2);
    EXPECT_EQ(leeTR("SELECT SUM(BSPAOKDA) FROM TBBSPARTR"), "-2");
    Desvalida_Participantes("2");
    // The plain number matches one row, whose flag becomes 0 and leaves -1.
    EXPECT_EQ(leeTR("SELECT SUM(BSPAOKDA) FROM TBBSPARTR"), "-1");
}

// Phase "II" looks at one flag and "IF" at another. The three rows of action 3 have different
// flags, so that the two phases do not pick the same people.
TEST_F(TrainingParticipants, NotValidatedFollowsThePhaseAndTheProgramme) {
    participante(3, 1, "1", false, "NULL, NULL, NULL, NULL, NULL", false, true, false);
    participante(3, 1, "2", true, "NULL, NULL, NULL, NULL, NULL", false, false, true);
    participante(3, 2, "3", false, "NULL, NULL, NULL, NULL, NULL", false, true, true);
    participante(4, 1, "4", false);
    // Substituted participants do count here: in phase "II" the one pending is number 2. An
    // unknown or empty phase counts everyone, 3 in the action and 2 in sub-action 1. Outside
    // programme "GV" the result is 0.
    const struct {
        const char* programa;
        const char* fase;
        int16_t idsa;
        int16_t expected;
    } cases[] = {
        {"GV", "II", 0, 1}, {"GV", "IF", 0, 1}, {"GV", "II", 1, 1}, {"GV", "IF", 2, 0},
        {"GV", "", 0, 3},   {"GV", "XX", 1, 2}, {"FD", "II", 0, 0}, {"", "II", 0, 0},
    };
    for (const auto& c : cases) {
        vgsPrograma = c.programa;
        vgsFase = c.fase;
        EXPECT_EQ(Cuenta_Participantes_No_Validados(c.idsa), c.expected)
            << c.programa << " " << c.fase << " " << c.idsa;
    }
}

TEST_F(TrainingParticipants, ModelIsValidOnlyWithParticipantsAllComplete) {
    vgsFase = "II";
    // Sub-action 1: none; 2: one incomplete; 3: only a substituted, complete one.
    participante(3, 2, "1", false, "NULL, NULL, NULL, NULL, NULL", false, true);
    participante(3, 2, "2", false);
    participante(3, 3, "3", true, "NULL, NULL, NULL, NULL, NULL", false, true);
    // An empty sub-action is invalid with its own message, distinct from that for incomplete
    // participants. Message 0 means that no box is expected.
    const struct {
        int16_t idsa;
        bool expected;
        int message;
    } cases[] = {{1, false, 8090}, {2, false, 8091}, {3, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idsa);
        vgiSubId = c.idsa;
        // The answer must be the same with and without the message; the argument decides only
        // whether a box is shown.
        for (bool mensaje : {false, true}) {
            ModalRecorder boxes;
            EXPECT_EQ(Valida_Participantes_Maqueta(mensaje), c.expected);
            // An assertion that stops the test, since last() below needs a recorded box.
            ASSERT_EQ(boxes.count(), mensaje && c.message ? 1 : 0);
            if (!boxes.count()) continue;
            EXPECT_EQ(boxes.last().title, Texto(48));
            EXPECT_EQ(boxes.last().text, Texto(c.message));
            EXPECT_EQ(boxes.last().icon, int(TI_Informacion));
        }
    }
}

TEST_F(TrainingParticipants, DeleteTakesBothTablesOfTheSubActionOrOfTheWholeAction) {
    // Spaces around the number are accepted and an empty text means the whole action. 40000 and
    // -32769 lie outside -32768 to 32767: refusing them keeps a wrong number from being taken for
    // another sub-action or for the whole action.
    const struct {
        const char* idsa;
        bool deleted;
        int leftOfAction;  // rows of action 3 left in each table
    } cases[] = {{" 1 ", true, 2},
                 {"", true, 0},
                 // Not a 16-bit number: refused, nothing deleted.
                 {"abc", false, 3},
                 {"40000", false, 3},
                 {"-32769", false, 3},
                 {"2", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idsa);
        // Rows are rebuilt for each case, because a successful deletion would leave fewer for the
        // next.
        enDG({"DELETE FROM TBBSPARTI"});
        enTR({"DELETE FROM TBBSPARTR"});
        participante(3, 0, "1", false);
        participante(3, 1, "2", false);
        participante(3, 2, "3", false);
        participante(4, 2, "4", false);
        EXPECT_EQ(Borra_Participantes(c.idsa), c.deleted);
        // Both tables must lose the same rows; otherwise training flags would remain for a
        // participant without general data.
        EXPECT_EQ(filas(dg, "TBBSPARTI WHERE BSPAIDAC=3"), c.leftOfAction);
        EXPECT_EQ(filas(tr, "TBBSPARTR WHERE BSPAIDAC=3"), c.leftOfAction);
        // Action 4 has a row with sub-action 2 as well, so this also checks that the deletion is
        // limited to the current action.
        EXPECT_EQ(filas(dg, "TBBSPARTI WHERE BSPAIDAC=4"), 1);
        EXPECT_EQ(filas(tr, "TBBSPARTR WHERE BSPAIDAC=4"), 1);
    }
    // A model that takes the number again starts without training rows.
    participante(3, 2, "5", false);
    // Relies on the last case having deleted sub-action 2: a leftover training row would make this
    // 2.
    EXPECT_EQ(filas(tr, "TBBSPARTR WHERE BSPAIDAC=3 AND BSPAIDSA=2"), 1);
}

TEST_F(TrainingParticipants, WithdrawalResetsAttendanceOfTheActionOrOfOneParticipant) {
    participante(3, 0, "1", false, "NULL, NULL, NULL, NULL, NULL", false, true, true, true);
    participante(3, 1, "1", false, "NULL, NULL, NULL, NULL, NULL", false, true, true, true);
    participante(3, 1, "2", false, "NULL, NULL, NULL, NULL, NULL", false, true, true, true);
    participante(4, 1, "1", false, "NULL, NULL, NULL, NULL, NULL", false, true, true, true);
    // Prints a row as action, sub-action and participant, then the two attendance flags added
    // together, then the remaining flag. "312:-2-1" is action 3, sub-action 1, participant 2 with
    // everything set. Sorting in the inner query keeps the order of the text fixed.
    auto validados = [&] {
        return leeTR(
            "SELECT GROUP_CONCAT(BSPAIDAC || BSPAIDSA || BSPADNI || ':' || "
            "(BSPAOKDA + BSPAOKIF) || (BSPAOKII), ' ') FROM (SELECT * FROM TBBSPARTR "
            "ORDER BY BSPAIDAC, BSPAIDSA, BSPADNI)");
    };
    Desvalida_Participantes("1");
    // Participant 1 is reset in both sub-actions of action 3, so the sub-action plays no part. The
    // last flag stays at -1, and participant 1 of action 4 is untouched.
    EXPECT_EQ(validados(), "301:0-1 311:0-1 312:-2-1 411:-2-1");
    // An empty number resets everyone in the current action, and still no one in action 4.
    Desvalida_Participantes("");
    EXPECT_EQ(validados(), "301:0-1 311:0-1 312:0-1 411:-2-1");
}

TEST_F(TrainingParticipants, CountWithoutAConnectionIsZero) {
    ModalRecorder boxes;
    // The lower-level count receives its connection from the caller; with none it reports once and
    // answers 0 instead of failing.
    EXPECT_EQ(Cuenta_Participantes(nullptr, ""), 0);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(TrainingParticipants, ADatabaseThatCannotBeOpenedGivesTheNeutralResultAndWritesNothing) {
    // The flags and the 9 in the summary are set so that a write made in spite of the failure
    // would be seen at the end.
    participante(3, 1, "1", false, "NULL, NULL, NULL, NULL, NULL", true, true, true, true);
    filaJustificacion(", BSTRPART", ", 9");
    vgiSubId = 1;
    vgsFase = "II";
    const struct {
        const char* name;
        // Chooses which of the two database names points to the missing file; the other stays
        // usable, so a case isolates one failing database.
        bool dgMissing;
        std::function<bool()> neutral;
        int reports;
    } cases[] = {
        {"Accion", true,
         [] {
             // This count reads the general data, so that is the database taken away; the practice
             // count in the next case needs the training one.
             return Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 3, 0,
                                                "") == 0;
         },
         1},
        {"Practicas", false,
         [] {
             return Cuenta_Participantes_Practicas(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, 7, 3) ==
                    0;
         },
         1},
        {"NoValidados", false, [] { return Cuenta_Participantes_No_Validados(0) == 0; }, 1},
        {"MaquetaDG", true, [] { return !Valida_Participantes_Maqueta(true); }, 1},
        {"BorraDG", true, [] { return !Borra_Participantes(""); }, 1},
        {"BorraTR", false, [] { return !Borra_Participantes("1"); }, 1},
        {"Desvalida", false,
         [] {
             Desvalida_Participantes("");
             return true;
         },
         1},
        // The practice count reaches the missing file through its view (the view and
        // the query report), then the general data cannot be opened: nothing written.
        {"ResumenDG", true,
         [] {
             Actualiza_Resumen_Participantes(3, 0);
             return true;
         },
         3},
    };
    // The globals are set before the call because the routines look up the database name when they
    // run.
    for (const auto& c : cases) {
        vgsBaseDG = c.dgMissing ? kMissing : kDG;
        vgsBasePrograma = c.dgMissing ? kTR : kMissing;
        ModalRecorder boxes;
        EXPECT_TRUE(c.neutral()) << c.name;
        EXPECT_EQ(boxes.count(), c.reports) << c.name;
    }
    vgsBaseDG = kDG;
    vgsBasePrograma = kTR;
    // These reads use the paths kept by the fixture and not the globals, so they reach the real
    // file. The untouched 9 and -1 show that neither the summary nor the reset wrote anything.
    EXPECT_EQ(columnaJustificacion("BSTRPART"), "9");
    EXPECT_EQ(leeTR("SELECT BSPAOKDA FROM TBBSPARTR"), "-1");
}

}  // namespace
