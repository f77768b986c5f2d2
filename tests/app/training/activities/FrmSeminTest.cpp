/*
 * Drives the seminar screen, and the speakers and attendees screen opened from it, by pressing
 * their buttons, then compares the boxes, the recorded messages and the stored rows. A test first
 * writes its rows with seminario() and persona(), then calls camina() to load the screen, so the
 * lists are filled from rows that already exist. Answers to questions are queued in modal before
 * the press that asks them. The counters, aggregates, correctness rules and identifier reader are
 * called directly, without a screen.
 */
#include <QLabel>
#include <QLineEdit>

#include "app/training/activities/Actividades.h"
#include "tests/app/training/activities/ActividadesFixture.h"
#include "tests/support/ClicTrasTeclear.h"

namespace {

using kestro::test::ActividadesTest;
using kestro::test::Personas;
using kestro::test::Publicaciones;
using kestro::test::Pulsa;
using kestro::test::Seminarios;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

// Begins with a blank so that it can be appended to a bare SELECT list. It names the entity, the
// file and the action but no seminar id, so a COUNT over it covers the whole of action 1, and a
// single-value query needs exactly one seminar there.
const QString kFila1201 =
    QStringLiteral(" FROM TBBS1201 WHERE [1201NIF]='B22222222' AND [1201NEXP]=31 AND [1201IDAC]=1");

// The arguments of persona() are the table, the seminar, the person, whether the row is complete
// and, when given, the action. Four speakers are stored: two in seminar 1, one in seminar 0 and
// one in action 2.
TEST_F(ActividadesTest, CountersTellSeminarsActionsAndIncompleteRowsApart) {
    abreMenu();
    persona("PO", 1, 1, true);
    persona("PO", 1, 2, false);
    persona("PO", 0, 3, false);
    persona("PO", 1, 4, false, 2);  // the same seminar id in another action
    persona("AS", 1, 1, false);
    const QString nif = "B22222222", disc = "001";
    // Without a seminar the count takes in the whole action: speakers 1, 2 and 3, seminar 0
    // included. Speaker 4 belongs to action 2 and stays out.
    EXPECT_EQ(FrmPonen::fmi_NPONEN(nif, disc, 31, 1), 3);
    EXPECT_EQ(FrmPonen::fmi_NPONEN(nif, disc, 31, 1, 1), 2);
    EXPECT_EQ(FrmPonen::fmi_NPONEN_NO_OK(nif, disc, 31, 1, 1), 1);
    // Zero is a real seminar id, not a request for all of them. Read as "all" it would count the
    // incomplete speakers 2 and 3 and give 2.
    EXPECT_EQ(FrmPonen::fmi_NPONEN_NO_OK(nif, disc, 31, 1, 0), 1);  // only seminar 0
    EXPECT_EQ(FrmPonen::fmi_NPONEN(nif, disc, 31, 2), 1);
    EXPECT_EQ(FrmPonen::fmi_NASIST(nif, disc, 31, 1), 1);
    EXPECT_EQ(FrmPonen::fmi_NASIS_NO_OK(nif, disc, 31, 1, 1), 1);
    EXPECT_EQ(FrmPonen::fmi_NASIS_NO_OK(nif, disc, 31, 1, 2), 0);
    // When the database is not there the counter answers 0, so a caller cannot tell that result
    // from an empty table.
    vgsBasePrograma = "NoExiste.mdb";
    EXPECT_EQ(FrmPonen::fmi_NPONEN(nif, disc, 31, 1), 0);
}

// The rows are stored out of date order. Compared as shown text, day first, the earliest start
// would come out as 02/11/2005 and the latest end as 30/04/2005; the expected 28/02/2005 and
// 01/12/2005 need a comparison by calendar.
TEST_F(ActividadesTest, AggregatesGiveCalendarExtremesAndEmptyForNone) {
    abreMenu();
    // With no seminar even the sum of hours is an empty text, not "0".
    EXPECT_EQ(FrmSemin::fms_Resumen_Seminarios("HORAS"), "");
    EXPECT_EQ(FrmSemin::fms_Resumen_Seminarios("FINI"), "");
    const char* filas[][3] = {{"2005-03-10", "2005-03-12", "10"},
                              {"2005-11-02", "2005-12-01", "15"},
                              {"2005-02-28", "2005-04-30", "5"}};
    int id = 1;
    for (const auto& f : filas)
        seminario(id++, ", [1201FINI], [1201FFIN], [1201HORE]",
                  QString(", '%1', '%2', %3").arg(f[0], f[1], f[2]));
    // 10 + 15 + 5 hours.
    EXPECT_EQ(FrmSemin::fms_Resumen_Seminarios("HORAS"), "30");
    EXPECT_EQ(FrmSemin::fms_Resumen_Seminarios("FINI"), "28/02/2005");
    EXPECT_EQ(FrmSemin::fms_Resumen_Seminarios("FFIN"), "01/12/2005");
    // A name that is none of the known aggregates gives an empty text although there are rows to
    // read.
    EXPECT_EQ(FrmSemin::fms_Resumen_Seminarios("OTRO"), "");
}

// Each refused case differs from the first, correct one in a single field, so a failure points at
// one rule.
TEST(Seminario, CorrectnessRulesInOrder) {
    using actividades::Estado_Seminario;
    struct Caso {
        // Filled by position: a mandatory field is empty, speakers, incomplete speakers, the
        // reason is empty, attendees as text, incomplete attendees. The fourth is true when no
        // reason was given, and an attendee text of "" counts as none, like "0".
        Estado_Seminario estado;
        bool correcto;
    } casos[] = {
        {{false, 2, 0, true, "3", 0}, true},
        {{true, 2, 0, true, "3", 0}, false},   // a mandatory field empty
        {{false, 0, 0, true, "3", 0}, false},  // no speaker
        {{false, 2, 1, true, "3", 0}, false},  // an incomplete speaker
        {{false, 2, 0, true, "0", 0}, false},  // no attendee and no reason
        {{false, 2, 0, true, "", 0}, false},
        {{false, 2, 0, false, "0", 0}, true},  // the reason stands for them
        {{false, 2, 0, true, "3", 1}, false},  // an incomplete attendee
    };
    for (const Caso& c : casos) EXPECT_EQ(actividades::Seminario_Correcto(c.estado), c.correcto);
}

// The identifier must fit an int16_t, whose top value is 32767. Narrowed without a range check,
// 32768 would become -32768 and 100000 would become -31072.
TEST(Identificador, OnlyWholeNumbersUpTo32767) {
    // Starts at a value that the reader refuses, so the 32767 read below must have been written by
    // the call. A blank before the number is accepted.
    int16_t id = -1;
    EXPECT_TRUE(actividades::Lee_Identificador(" 32767", &id));
    EXPECT_EQ(id, 32767);
    for (const char* malo : {"", "32768", "1,5", "-1", "x", "100000"})
        EXPECT_FALSE(actividades::Lee_Identificador(QLatin1String(malo), &id)) << malo;
}

// The walk has two screens, so the first hides its way back and the last hides its way forward.
// Moving between them hides one form and shows the other.
TEST_F(ActividadesTest, WalkButtonsFollowThePosition) {
    camina(kSeminariosYPublicaciones);
    ASSERT_NE(semin(), nullptr);
    EXPECT_TRUE(semin()->Boton(Seminarios::PantallaAnterior)->isHidden());
    EXPECT_FALSE(semin()->Boton(Seminarios::PantallaSiguiente)->isHidden());
    Pulsa(semin()->Boton(Seminarios::PantallaSiguiente));
    ASSERT_NE(publi(), nullptr);
    EXPECT_TRUE(publi()->isVisible());
    EXPECT_FALSE(semin()->isVisible());  // hidden, still loaded
    EXPECT_FALSE(publi()->Boton(Publicaciones::PantallaAnterior)->isHidden());
    EXPECT_TRUE(publi()->Boton(Publicaciones::PantallaSiguiente)->isHidden());
    Pulsa(publi()->Boton(Publicaciones::PantallaAnterior));
    EXPECT_TRUE(semin()->isVisible());
}

class SeminarioNuevo : public ActividadesTest {
  protected:
    // Fills the boxes of the new seminar with valid data so that the two dates decide the result;
    // call it after "Anadir" is pressed. setText() does not move the focus, so no leave check runs
    // here and wrong dates get as far as the save.
    void rellena(const QString& inicio, const QString& fin) {
        semin()->txtLinea(0)->setText(inicio);
        semin()->txtLinea(1)->setText(fin);
        semin()->txtLinea(2)->setText("TALLER");
        semin()->txtLinea(3)->setText("Bilbao");
        semin()->txtNumero(0)->setText("10");
    }
};

// Covers both sides of two limits. A start on 31/12/2003 is refused and one on 01/01/2004 is
// saved; an end on the day of the start is saved and one a day earlier is refused.
TEST_F(SeminarioNuevo, DatesAreCheckedBeforeTheSave) {
    camina(kSeminarios);
    ASSERT_NE(semin(), nullptr);
    // The only screen of its walk: no walk buttons.
    EXPECT_TRUE(semin()->Boton(Seminarios::PantallaAnterior)->isHidden());
    EXPECT_TRUE(semin()->Boton(Seminarios::PantallaSiguiente)->isHidden());
    struct Caso {
        const char* inicio;
        const char* fin;
        int mensaje;  // 0: saved
    } casos[] = {
        {"31/12/2003", "05/01/2004", 8072},
        {"01/01/2004", "05/01/2004", 0},
        {"10/05/2005", "10/05/2005", 0},
        {"10/05/2005", "09/05/2005", 8034},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.inicio << " " << c.fin);
        // The count below has no seminar id in it, so the row saved by an earlier case has to go
        // first.
        TempProgramFolder::exec(tr, {"DELETE FROM TBBS1201"});
        Pulsa(semin()->Boton(Seminarios::Anadir));
        rellena(c.inicio, c.fin);
        // Drops what earlier steps recorded, so the single message expected belongs to this save.
        modal.clear();
        Pulsa(semin()->Boton(Seminarios::Grabar));
        ASSERT_EQ(modal.count(), 1);
        // A 0 in the table stands for message 8021, the one shown after a save.
        EXPECT_EQ(modal.last().text, Texto(c.mensaje ? c.mensaje : 8021));
        EXPECT_EQ(enTR("SELECT COUNT(*)" + kFila1201), c.mensaje ? "0" : "1");
        // The next case presses "Anadir" on the list, page 0. After a refused save the first press
        // may leave the data page in front, hence the second one.
        Pulsa(semin()->Boton(Seminarios::Volver));
        if (semin()->Pagina_Frente() != 0)
            Pulsa(semin()->Boton(Seminarios::Volver));  // after "Sí" to leave
    }
}

// Typed and "Grabar" pressed at once: a wrong date is refused by the leave
// check first, the focus kept and nothing written; a title typed so is
// saved in capitals, and leaving afterwards asks nothing.
TEST_F(SeminarioNuevo, WhatIsTypedBeforeAnInstantClickIsCheckedAndSaved) {
    camina(kSeminarios);
    ASSERT_NE(semin(), nullptr);
    Pulsa(semin()->Boton(Seminarios::Anadir));
    // Both dates are valid at this point, so the one typed next is the only thing wrong.
    rellena("01/03/2005", "05/03/2005");
    modal.clear();
    kestro::test::Teclea_Y_Pulsa(semin()->txtLinea(1), "32/03/2005",
                                 semin()->Boton(Seminarios::Grabar));
    kestro::test::borraPendientes();
    // One message, and it is the date's: had the save run as well, 8021 or a second refusal would
    // be recorded too.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8049));
    EXPECT_TRUE(semin()->txtLinea(1)->hasFocus());
    EXPECT_EQ(enTR("SELECT COUNT(*)" + kFila1201), "0");

    // Puts a valid date back without typing, which leaves the title as the only box edited by hand
    // before the second click.
    semin()->txtLinea(1)->setText("05/03/2005");
    modal.clear();
    kestro::test::Teclea_Y_Pulsa(semin()->txtLinea(2), "taller de empleo",
                                 semin()->Boton(Seminarios::Grabar));
    kestro::test::borraPendientes();
    EXPECT_EQ(modal.last().text, Texto(8021));
    EXPECT_EQ(enTR("SELECT [1201TITU]" + kFila1201), "TALLER DE EMPLEO");
    modal.clear();
    Pulsa(semin()->Boton(Seminarios::Volver));
    // The question about unsaved changes begins with text 8019 and goes on with another line, so
    // the start is compared and not the whole message.
    for (const auto& v : modal.seen()) EXPECT_FALSE(v.text.startsWith(Texto(8019)));
    EXPECT_EQ(semin()->Pagina_Frente(), 0);
}

TEST_F(SeminarioNuevo, ASecondSaveUpdatesTheSameRowAndVolverMarksItIncorrect) {
    // This seminar belongs to action 2, yet the first one of action 1 is numbered 41: the next id
    // follows the highest in the table, not the highest in the action.
    seminario(40, {}, {}, 2);  // numbers run over the whole table
    camina(kSeminarios);
    ASSERT_NE(semin(), nullptr);
    Pulsa(semin()->Boton(Seminarios::Anadir));
    rellena("01/03/2005", "05/03/2005");
    Pulsa(semin()->Boton(Seminarios::Grabar));
    // The first save turns the screen to modify mode, so that the next "Grabar" updates row 41
    // instead of adding row 42. The speakers button appears at the same time.
    EXPECT_EQ(semin()->Modo(), "M");
    EXPECT_FALSE(semin()->Boton(Seminarios::Ponentes)->isHidden());
    // Id 41, its own data complete (-1), the seminar not yet correct (0) and no speakers. The two
    // flags differ because correctness also depends on the people stored for it.
    EXPECT_EQ(enTR("SELECT [1201IDSJ] || '|' || [1201OKDE] || '|' || [1201OK] || '|' || "
                   "[1201PONE]" +
                   kFila1201),
              "41|-1|0|0");
    semin()->txtLinea(2)->setText("TALLER DOS");
    Pulsa(semin()->Boton(Seminarios::Grabar));
    // One row with the new title shows an update; a second insert would count 2.
    EXPECT_EQ(enTR("SELECT COUNT(*) || '|' || MAX([1201TITU])" + kFila1201), "1|TALLER DOS");
    // Correct only with a speaker: none yet.
    TempProgramFolder::exec(tr, {"UPDATE TBBS1201 SET [1201OK]=-1"});
    // The flag was just forced to -1 in the table, so the 0 read afterwards can come only from
    // this button working it out again.
    Pulsa(semin()->Boton(Seminarios::Volver));
    EXPECT_EQ(enTR("SELECT [1201OK]" + kFila1201), "0");
    EXPECT_EQ(semin()->Pagina_Frente(), 0);
    // List rows are numbered from 1, and the new seminar is the only one in this action.
    EXPECT_EQ(semin()->Lista()->currentRow(), 1);
    EXPECT_EQ(vgsOKESTR, "F");
}

// On the way out correctness is worked out from what is stored, not from the boxes. Judged by the
// emptied place box, this complete seminar would be marked incorrect.
TEST_F(ActividadesTest, DroppedEditsDoNotDecideTheSeminarsCorrectness) {
    // The row has its data, one speaker and one attendee, which the two persona() calls below
    // match with complete rows.
    seminario(1,
              ", [1201FINI], [1201FFIN], [1201LUGA], [1201HORE], [1201PONE], [1201ASIS], "
              "[1201OKDE]",
              ", '2005-03-01', '2005-03-02', 'Bilbao', 4, 1, 1, -1");
    persona("PO", 1, 1, true);
    persona("AS", 1, 1, true);
    camina(kSeminarios);
    ASSERT_NE(semin(), nullptr);
    semin()->Lista()->setCurrentRow(1);
    Pulsa(semin()->Boton(Seminarios::Modificar));
    semin()->txtLinea(3)->clear();  // a mandatory field, emptied and not saved
    modal.clear();
    // Queued before the press, because the question is asked while "Volver" is still being
    // handled.
    modal.press("Sí");
    Pulsa(semin()->Boton(Seminarios::Volver));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8019) + '\r' + Texto(8016));
    // The stored place is untouched and the seminar is correct, so the emptied box was dropped.
    EXPECT_EQ(enTR("SELECT [1201OK] || '|' || [1201LUGA]" + kFila1201), "-1|Bilbao");
    EXPECT_EQ(semin()->Pagina_Frente(), 0);
}

// Seminar 2 and its speaker are there to show that the deletion stops at the chosen seminar.
TEST_F(ActividadesTest, DeletingASeminarTakesItsSpeakersAndAttendees) {
    WaitRecorder esperas;
    seminario(1);
    seminario(2);
    persona("PO", 1, 1, true);
    persona("AS", 1, 1, true);
    persona("PO", 2, 2, true);
    camina(kSeminarios);
    ASSERT_NE(semin(), nullptr);
    semin()->Lista()->setCurrentRow(1);
    // Only opens the seminar for deletion. "Grabar" carries it out, after two questions, which is
    // why two answers are queued.
    Pulsa(semin()->Boton(Seminarios::Borrar));
    modal.press("Sí");
    modal.press("Sí");
    Pulsa(semin()->Boton(Seminarios::Grabar));
    // Gives the ids that are left, so it tells which seminar went as well as how many remain.
    EXPECT_EQ(enTR("SELECT GROUP_CONCAT([1201IDSJ])" + kFila1201), "2");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS12PO"), "1");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS12AS"), "0");
    // The mode is cleared, so a later press does not act on the deleted row.
    EXPECT_EQ(semin()->Modo(), "");
    EXPECT_EQ(esperas.calls(), 1);
}

TEST_F(ActividadesTest, MenuPrincipalStoresTheHoursAndDates) {
    seminario(1, ", [1201FINI], [1201FFIN], [1201HORE]", ", '2005-03-10', '2005-03-12', 12");
    camina(kSeminarios);
    ASSERT_NE(semin(), nullptr);
    Pulsa(semin()->Boton(Seminarios::MenuPrincipal));
    // The hours come back as 12.0 because they are stored as a real number; the dates keep the
    // year-first form of the table.
    EXPECT_EQ(columna("BSTRHORA || '|' || BSTRFINI || '|' || BSTRFFIN"),
              "12.0|2005-03-10|2005-03-12");
    // Unlike the walk buttons, which hide the screen, this one unloads it.
    EXPECT_EQ(semin(), nullptr);
    EXPECT_NE(menu(), nullptr);
}

// --- Speakers and attendees ---------------------------------------------------------

class PersonasTest : public ActividadesTest {
  protected:
    // Seminar 1 open in modify mode, then its speakers or attendees.
    void abre(bool asistentes) {
        // The test must have stored a seminar beforehand, since row 1 is selected here. The helper
        // returns void because the ASSERT macros require it.
        camina(kSeminarios);
        ASSERT_NE(semin(), nullptr);
        semin()->Lista()->setCurrentRow(1);
        Pulsa(semin()->Boton(Seminarios::Modificar));
        // One screen serves both lists; the button that opens it decides whether it works on
        // speakers or attendees.
        Pulsa(semin()->Boton(asistentes ? Seminarios::Asistentes : Seminarios::Ponentes));
        ASSERT_NE(ponen(), nullptr);
    }
};

// The letter comes from the number modulo 23, with a leading X counted as 0: 1234567 leaves 19,
// which is L. 12345678 leaves 14, which is Z, so A is refused. An empty number is saved: the
// identity is optional.
TEST_F(PersonasTest, IdentityNumbersAreCheckedAtTheSave) {
    seminario(1);
    abre(false);
    struct Caso {
        const char* numero;
        const char* letra;  // nullptr: the one the number box works out
        const char* guardado;
        int mensaje;
    } casos[] = {
        {"x1234567", nullptr, "X1234567L", 8021},
        {"12345678", "A", "", 8020},
        {"", nullptr, "", 8021},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        TempProgramFolder::exec(tr, {"DELETE FROM TBBS12PO"});
        Pulsa(ponen()->Boton(Personas::Anadir));
        // Typed and left, because leaving the box is what puts X in capitals and works out the
        // letter. The wrong letter is set afterwards, or it would be overwritten.
        Teclea_Y_Deja(ponen()->txtLinea(0), QLatin1String(c.numero));
        if (c.letra) ponen()->txtLinea(1)->setText(QLatin1String(c.letra));
        ponen()->txtLinea(2)->setText("ANE");
        ponen()->txtLinea(3)->setText("URIA");
        modal.clear();
        Pulsa(ponen()->Boton(Personas::Grabar));
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, Texto(c.mensaje));
        // Joining a NULL gives NULL in SQLite and GROUP_CONCAT skips it, hence the IFNULL on both
        // parts.
        EXPECT_EQ(enTR("SELECT GROUP_CONCAT(IFNULL([12PODNIP],'') || IFNULL([12POLETP],'')) "
                       "FROM TBBS12PO"),
                  QLatin1String(c.guardado));
        // A refused save and a person without number both give an empty text above, so the row
        // count tells them apart.
        if (c.mensaje == 8020) {
            EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS12PO"), "0");
        }
        Pulsa(ponen()->Boton(Personas::VolverDeLaPersona));
    }
    // The return counts the speakers into the seminar.
    Pulsa(ponen()->Boton(Personas::Volver));
    EXPECT_EQ(ponen(), nullptr);
    EXPECT_TRUE(semin()->isVisible());
    // Two saves succeeded, but each case emptied the table first, so one speaker is left and the
    // recount gives 1.
    EXPECT_EQ(semin()->txtNumero(1)->text(), "1");
    EXPECT_EQ(enTR("SELECT [1201PONE]" + kFila1201), "1");
}

TEST_F(PersonasTest, TheReasonTakesBlanksForQuotesAndTheEstimateShowsItsDots) {
    seminario(1);
    abre(true);
    EXPECT_FALSE(ponen()->Boton(Personas::NoAsistentes)->isHidden());
    Pulsa(ponen()->Boton(Personas::NoAsistentes));
    ponen()->txtNumero(0)->setText("1000");
    ponen()->txtMemo(7)->setPlainText("Sin 'público'");
    Pulsa(ponen()->Boton(Personas::GrabarMotivo));
    EXPECT_EQ(modal.last().text, Texto(8021));
    // Each quote becomes one blank: the first adds to the blank already there, the second ends the
    // text. The estimate is stored as a plain number and gets its dot on the screen.
    EXPECT_EQ(enTR("SELECT [1201NOAS] || '|' || [1201ASIS]" + kFila1201), "Sin  público |1000");
    // The seminar's boxes change with the save, while the other screen is still in front.
    EXPECT_EQ(semin()->txtNumero(2)->text(), "1.000");
    EXPECT_EQ(semin()->txtMemo(6)->toPlainText(), "Sin  público ");
    // Back on the seminar the estimate stays: no attendee is counted over it.
    Pulsa(ponen()->Boton(Personas::VolverDelMotivo));
    Pulsa(ponen()->Boton(Personas::Volver));
    EXPECT_EQ(enTR("SELECT [1201ASIS]" + kFila1201), "1000");
    // A later visit to the empty list keeps it while the reason stands.
    Pulsa(semin()->Boton(Seminarios::Asistentes));
    ASSERT_NE(ponen(), nullptr);
    Pulsa(ponen()->Boton(Personas::Volver));
    // Recounting the empty list would give 0; the stored reason is what keeps the 1000.
    EXPECT_EQ(enTR("SELECT [1201ASIS]" + kFila1201), "1000");
    EXPECT_EQ(semin()->txtNumero(2)->text(), "1.000");
}

TEST_F(PersonasTest, AFirstAttendeeReplacesTheReasonAndTheEstimate) {
    // Starts from an estimate of 5 and a reason, so both have something to lose.
    seminario(1, ", [1201ASIS], [1201NOAS]", ", 5, 'Jornada abierta'");
    abre(true);
    EXPECT_FALSE(semin()->txtMemo(6)->isHidden());
    Pulsa(ponen()->Boton(Personas::Anadir));
    ponen()->txtLinea(2)->setText("MIREN");
    ponen()->txtLinea(3)->setText("ARANA");
    Pulsa(ponen()->Boton(Personas::Grabar));
    Pulsa(ponen()->Boton(Personas::VolverDeLaPersona));
    EXPECT_EQ(ponen()->Lista()->currentRow(), 1);
    // With an attendee on the list a reason for having none can no longer be given.
    EXPECT_TRUE(ponen()->Boton(Personas::NoAsistentes)->isHidden());
    Pulsa(ponen()->Boton(Personas::Volver));
    // The reason is an empty text and not NULL, since NULL would turn the whole joined value into
    // NULL.
    EXPECT_EQ(enTR("SELECT [1201ASIS] || '|' || [1201NOAS]" + kFila1201), "1|");
    EXPECT_EQ(semin()->txtNumero(2)->text(), "1");
    EXPECT_TRUE(semin()->txtMemo(6)->isHidden());
    EXPECT_TRUE(semin()->txtMemo(6)->toPlainText().isEmpty());
}

TEST_F(PersonasTest, DeletingTheLastAttendeeShowsZero) {
    WaitRecorder esperas;
    seminario(1, ", [1201ASIS]", ", 1");
    persona("AS", 1, 1, true);
    abre(true);
    EXPECT_EQ(semin()->txtNumero(2)->text(), "1");
    ponen()->Lista()->setCurrentRow(1);
    Pulsa(ponen()->Boton(Personas::Borrar));
    modal.press("Sí");
    modal.press("Sí");
    Pulsa(ponen()->Boton(Personas::Grabar));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS12AS"), "0");
    // Both screens show 0 as soon as the row is gone, before "Volver" is pressed.
    EXPECT_EQ(ponen()->txtNumero(0)->text(), "0");
    EXPECT_EQ(semin()->txtNumero(2)->text(), "0");
    // With the list empty again the reason can be given, and there is nothing to modify.
    EXPECT_FALSE(ponen()->Boton(Personas::NoAsistentes)->isHidden());
    EXPECT_TRUE(ponen()->Boton(Personas::Modificar)->isHidden());
    Pulsa(ponen()->Boton(Personas::Volver));
    // No reason was stored, so the count of 0 is written; with a reason the earlier estimate would
    // stay.
    EXPECT_EQ(enTR("SELECT [1201ASIS]" + kFila1201), "0");
}

}  // namespace
