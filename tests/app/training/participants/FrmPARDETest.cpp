/*
 * Drives a participant's personal-data page, FrmPARDE, through its widgets and checks both what
 * the user sees and what is stored. Tests open the page with abreDE, bare for a new participant or
 * with a DNI for an existing one, fill it, press a button and then read the messages kept in
 * modal, the focus, globals such as vgsModo, and the rows. A participant is one row in TBBSPARTI
 * and one in TBBSPARTR, held in two databases, so much of what is checked is that a save keeps the
 * pair in step. An answer to a question has to be queued with modal.press before the click that
 * raises it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <functional>

#include "app/pickers/FrmREPAR.h"
#include "app/shell/ModDNI.h"
#include "tests/app/pickers/Seleccion.h"
#include "tests/app/training/participants/PaginasFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::ListaParticipantes;
using kestro::test::MenuAccion;
using kestro::test::MenuParticipante;
using kestro::test::Pagina;
using kestro::test::PaginasTest;
using kestro::test::Pulsa;
using kestro::test::Seleccion;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;

namespace {

// Adds the smallest form that saves without a question, and row counts by DNI. The counts match on
// the DNI alone, so rows of every sub-action are included.
class DatosPersonalesTest : public PaginasTest {
  protected:
    // The minimum a new participant of type "D" needs.
    static void rellena(FrmPARDE& d, const QString& dni = "12345678") {
        d.txtDato(0)->setText(dni);
        // The letter is worked out from the number, so another dni can be passed without upsetting
        // the letter check. For 12345678 it is Z: the number modulo 23 is 14.
        d.txtDato(1)->setText(Letra_NIF_Persona(dni));
        d.txtDato(2)->setText("ANA");
        d.txtDato(3)->setText("RUIZ");
        // With this list, the sex, left unchosen, Grabar would ask whether to save anyway, and
        // tests that expect a single message would see two.
        d.cmboDato(0)->setCurrentIndex(1);
        d.cmboDato(2)->setCurrentIndex(1);
    }
    // Grabar with the mandatory question answered psRespuesta when it comes.
    void graba(FrmPARDE& d) { Pulsa(d.Boton(Pagina::Grabar)); }
    int filasPARTI(const QString& dni) {
        return enDG("SELECT Count(*) FROM TBBSPARTI WHERE BSPADNI='" + dni + "'").toInt();
    }
    // Training rows are read with enTR, from the database tr, and general rows with enDG, from dg:
    // a count in one says nothing about the other.
    int filasPARTR(const QString& dni) {
        return enTR("SELECT Count(*) FROM TBBSPARTR WHERE BSPADNI='" + dni + "'").toInt();
    }
};

TEST_F(DatosPersonalesTest, TheSaveChecksInOrderWithTheirMessageAndFocus) {
    // One fault laid over a valid form. prepara introduces it; mensaje, foco and marco are the
    // message, the focused field and the frame in front that the refused save must leave.
    struct Caso {
        const char* nombre;
        std::function<void(FrmPARDE&)> prepara;
        const char* mensaje;
        std::function<QWidget*(FrmPARDE&)> foco;
        int marco;
    };
    const char* kDato = "Debe indicar el dato.";
    const char* kDNI = "El DNI es incorrecto.";
    // An absent letter sends the focus to the letter box, txtDato(1), while a wrong one sends it
    // to the number, txtDato(0), since either of the two may be the mistake: 12345678 goes with Z,
    // so A is refused.
    const Caso casos[] = {
        {"empty DNI", [](FrmPARDE& d) { d.txtDato(0)->clear(); }, kDato,
         [](FrmPARDE& d) { return d.txtDato(0); }, 0},
        {"seven characters", [](FrmPARDE& d) { d.txtDato(0)->setText("1234567"); }, kDNI,
         [](FrmPARDE& d) { return d.txtDato(0); }, 0},
        {"no letter", [](FrmPARDE& d) { d.txtDato(1)->clear(); }, kDato,
         [](FrmPARDE& d) { return d.txtDato(1); }, 0},
        {"wrong letter", [](FrmPARDE& d) { d.txtDato(1)->setText("A"); }, kDNI,
         [](FrmPARDE& d) { return d.txtDato(0); }, 0},
        {"passport without number", [](FrmPARDE& d) { d.optDato(1)->setChecked(true); }, kDato,
         [](FrmPARDE& d) { return d.txtDato(21); }, 0},
        {"no name, from the second frame",
         [](FrmPARDE& d) {
             // The save is started from the second frame, yet marco 0 is expected: the save itself
             // has to bring the frame with the faulty field to the front.
             d.txtDato(2)->clear();
             d.Boton(Pagina::Siguiente)->click();
         },
         kDato, [](FrmPARDE& d) { return d.txtDato(2); }, 0},
        {"no first surname", [](FrmPARDE& d) { d.txtDato(3)->clear(); }, kDato,
         [](FrmPARDE& d) { return d.txtDato(3); }, 0},
        {"EU origin without country", [](FrmPARDE& d) { d.chkDato(1)->setChecked(true); }, kDato,
         [](FrmPARDE& d) { return d.cmboDato(1); }, 0},
        {"other origin without its text", [](FrmPARDE& d) { d.chkDato(2)->setChecked(true); },
         kDato, [](FrmPARDE& d) { return d.txtMemo(12); }, 0},
        {"withdrawn without reason", [](FrmPARDE& d) { d.chkDato(3)->setChecked(true); }, kDato,
         [](FrmPARDE& d) { return d.txtMemo(22); }, 1},
    };
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases share one page, so the identity type, the three boxes and the frame are put
        // back before rellena. Otherwise the passport option of one case would still be set in the
        // next and hide its fault.
        d->optDato(0)->setChecked(true);
        for (int i : {1, 2, 3}) d->chkDato(i)->setChecked(false);
        // Starting from the first frame gives the last case its meaning: its reason box is on
        // frame 1, and the save has to move there.
        d->Boton(Pagina::Anterior)->click();
        rellena(*d);
        c.prepara(*d);
        modal.clear();
        graba(*d);
        // Exactly one message: the save stops at the first check that fails and does not go on to
        // the question about mandatory data.
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, c.mensaje);
        EXPECT_EQ(d->focusWidget(), c.foco(*d));
        EXPECT_EQ(d->Marco_Delante(), c.marco);
    }
    // Ten refused saves have written nothing, so the accepted save below is the first to reach the
    // tables.
    EXPECT_EQ(filasPARTI("12345678"), 0);
    // A letter typed in lower case that is otherwise right passes.
    d->optDato(0)->setChecked(true);
    for (int i : {1, 2, 3}) d->chkDato(i)->setChecked(false);
    rellena(*d);
    d->txtDato(1)->setText("z");
    modal.clear();
    graba(*d);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
}

TEST_F(DatosPersonalesTest,
       ANewParticipantGetsBothRowsOnceAndTheMandatoryQuestionMarksItIncomplete) {
    tipo(2);  // a course with practice: the new training row does the practice
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(barra(d, 2), "Participante nuevo");
    EXPECT_TRUE(d->optDato(0)->isChecked());
    rellena(*d);
    d->cmboDato(0)->setCurrentIndex(-1);  // sex is mandatory
    d->txtDato(5)->setText("01/02/2000");
    // The question opens during the click in graba, so its answer has to be waiting. "Sí" lets the
    // save go on with the sex still empty.
    modal.press("Sí");
    graba(*d);
    ASSERT_GE(modal.count(), 2);
    EXPECT_EQ(modal.seen()[0].text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // A stored participant turns the page from adding ("A") to modifying ("M") and publishes its
    // DNI. The completeness flag is kept twice, in vgbParOKDE and in BSPAOKDE, and both must say
    // incomplete.
    EXPECT_EQ(vgsModo, "M");
    EXPECT_EQ(vgsParDNI, "12345678");
    EXPECT_FALSE(vgbParOKDE);
    EXPECT_EQ(enPARTI("12345678", "BSPAOKDE"), "0");
    // The age is worked out when a birth date is given; without one the column holds 0, as the
    // duplicate test checks.
    EXPECT_NE(enPARTI("12345678", "BSPAEDAD"), "0");
    EXPECT_EQ(enPARTR("12345678", "BSPAIDEN"), "D");
    EXPECT_EQ(enPARTR("12345678", "BSPAPRAC"), "-1");
    // The second argument is an SQL expression, not just a column name. The comparison gives "1"
    // when it holds, whether the zero reads back as 0 or as 0.0.
    EXPECT_EQ(enPARTR("12345678", "BSPANHOR = 0"), "1");
    EXPECT_EQ(barra(d, 2), "12345678Z - ANA RUIZ ");
    // From here on the number identifies rows that exist, so neither it nor the kind of identity
    // may change.
    EXPECT_TRUE(d->txtDato(0)->isReadOnly());
    EXPECT_FALSE(d->optDato(1)->isEnabled());

    // A second save: no duplicate check, no second row, complete now.
    d->cmboDato(0)->setCurrentIndex(1);
    modal.clear();
    graba(*d);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The second save has to update the training row created by the first one; inserting again
    // would give 2.
    EXPECT_EQ(filasPARTR("12345678"), 1);
    EXPECT_TRUE(vgbParOKDE);
    EXPECT_EQ(enPARTI("12345678", "BSPAOKDE"), "-1");
}

TEST_F(DatosPersonalesTest, ADuplicateIsRefusedInItsSubActionAndAllowedInAnother) {
    participante({"12345678"});
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    rellena(*d);
    graba(*d);
    EXPECT_EQ(modal.last().text, "Registro dado ya de alta.");
    // The refusal empties the number and its letter but leaves them editable and the page in add
    // mode, so that another number can be entered.
    EXPECT_TRUE(d->txtDato(0)->text().isEmpty());
    EXPECT_TRUE(d->txtDato(1)->text().isEmpty());
    EXPECT_FALSE(d->txtDato(0)->isReadOnly());
    EXPECT_EQ(vgsModo, "A");
    // "Nombre 12345678" is the name the fixture gave the row. Finding it here shows that the
    // refused save did not overwrite it with ANA.
    EXPECT_EQ(enPARTI("12345678", "BSPANOM"), "Nombre 12345678");
    // The same number in sub-action 5 of the action is another participant.
    vgiSubId = 5;
    // The refusal emptied the number and its letter, so the form has to be filled again.
    rellena(*d);
    graba(*d);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enPARTI("12345678", "BSPANOM", 5), "ANA");
    EXPECT_EQ(enPARTI("12345678", "BSPAEDAD", 5), "0");  // no birth date
    EXPECT_EQ(enPARTR("12345678", "Count(*)", 5), "1");
}

// A bad birth date never reaches its column: whatever the focus did, the
// save refuses it with 8049 on the box; typed and "Grabar" pressed at once,
// the leave check does it first. A name typed so is saved in capitals, and
// leaving afterwards asks nothing.
TEST_F(DatosPersonalesTest, TheBirthDateAndTheNameBeforeAnInstantClick) {
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    rellena(*d);
    d->txtDato(5)->setText("30/02/1980");  // never left: no leave check ran
    modal.clear();
    graba(*d);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    // hasFocus() is true only in an active window. Where the test window is not active, this line
    // accepts the result without judging the focus.
    EXPECT_TRUE(d->txtDato(5)->hasFocus() || !d->isActiveWindow());
    EXPECT_EQ(filasPARTI("12345678"), 0);

    modal.clear();
    // The date is typed and Grabar pressed with no pause, so the leave check and the save could
    // both complain. One message is allowed, not two.
    kestro::test::Teclea_Y_Pulsa(d->txtDato(5), "31/02/1980", d->Boton(Pagina::Grabar));
    borraPendientes();
    // The texts are collected so that a wrong count prints which messages came.
    QStringList vistos;
    for (const auto& v : modal.seen()) vistos << v.text;
    ASSERT_EQ(modal.count(), 1) << vistos.join(" | ").toStdString();
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_TRUE(d->txtDato(5)->hasFocus());
    EXPECT_EQ(filasPARTI("12345678"), 0);

    // The refused date has to go first, or the next save would stop on it and say nothing about
    // the name.
    d->txtDato(5)->setText("01/02/1980");
    modal.clear();
    kestro::test::Teclea_Y_Pulsa(d->txtDato(2), "ana", d->Boton(Pagina::Grabar));
    borraPendientes();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enPARTI("12345678", "BSPANOM"), "ANA");
    // The date is typed day first and stored year first: 01/02/1980 is the first of February,
    // 1980-02-01.
    EXPECT_EQ(enPARTI("12345678", "BSPAFENA"), "1980-02-01");
    modal.clear();
    Pulsa(d->Boton(Pagina::MenuParticipante));  // back to the participant's menu
    // A box still holding "ana" against a stored "ANA" would count as an edit, and leaving would
    // ask about it.
    for (const auto& v : modal.seen()) EXPECT_FALSE(v.text.startsWith("Tiene modificaciones"));
}

TEST_F(DatosPersonalesTest, PassportHoldersAreNumberedPastTakenNumbersUpTo32767) {
    // Holder 1 in sub-action 0, holder 7 in sub-action 5 (does not count),
    // a general-data row "2" without its training row, a type "D" row "3".
    participante({"1", 0, false, false, false, "", "", ", BSPAIDEN", ", 'P'"});
    participante({"7", 5, false, false, false, "", "", ", BSPAIDEN", ", 'P'"});
    // This insert writes the general row alone, whereas participante writes both. Number 2 is
    // therefore taken although no training row says whose it is.
    TempProgramFolder::exec(dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                                 "BSPAIDAC, BSPAIDSA, BSPADNI) VALUES ('B22222222', '001', 'GV', "
                                 "31, 1, 0, '2')"});
    participante({"3", 0, false, false, false, "", "", ", BSPAIDEN", ", 'D'"});
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    rellena(*d, "99999999");  // typed before the switch: overwritten by the number
    d->optDato(1)->setChecked(true);
    d->txtDato(21)->setText("PA123");
    graba(*d);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The search goes on from holder 1: 2 is taken by the general row, 3 by the type "D"
    // participant, so 4 is the first free number. Had holder 7 of sub-action 5 counted, the result
    // would have been past 7.
    EXPECT_EQ(vgsParDNI, "4");
    EXPECT_EQ(enPARTR("4", "BSPAPASA"), "PA123");
    EXPECT_EQ(enPARTR("4", "BSPAIDEN"), "P");
    EXPECT_EQ(enPARTI("4", "Count(*)"), "1");
    // rellena left the letter of 99999999 in its box. It belongs to the typed number, so it must
    // not be stored beside the assigned 4.
    EXPECT_EQ(enPARTI("4", "BSPALETR IS NULL"), "1");
    EXPECT_EQ(filasPARTI("99999999"), 0);
}

TEST_F(DatosPersonalesTest, NoPassportNumberIsLeftPast32767) {
    // 32767 is the last number that may be given. Numbering goes upwards from the highest holder,
    // so the save is refused even though the numbers below it are unused.
    participante({"32767", 0, false, false, false, "", "", ", BSPAIDEN", ", 'P'"});
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    rellena(*d);
    d->optDato(1)->setChecked(true);
    d->txtDato(21)->setText("PA123");
    graba(*d);
    EXPECT_EQ(modal.last().text,
              "No queda ningún número libre para otro participante con pasaporte en esta acción.");
    EXPECT_EQ(vgsModo, "A");
    // The one row in each table is the holder created above: the refusal came before anything was
    // written.
    EXPECT_EQ(enDG("SELECT Count(*) FROM TBBSPARTI"), "1");
    EXPECT_EQ(enTR("SELECT Count(*) FROM TBBSPARTR"), "1");
}

TEST_F(DatosPersonalesTest, AFailedSecondWriteLeavesNoHalfParticipant) {
    // The general row can be inserted but its training row cannot, so the save has to take the
    // first one back. The two tables are in different databases, so one failing insert does not
    // undo the other by itself.
    TempProgramFolder::exec(tr, {"CREATE TRIGGER falla BEFORE INSERT ON TBBSPARTR BEGIN "
                                 "SELECT RAISE(ABORT, 'disco lleno'); END"});
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    rellena(*d);
    d->chkDato(3)->setChecked(true);
    // A withdrawn participant needs a reason. Without it the save would stop at its own check and
    // never reach the trigger.
    d->txtMemo(22)->setPlainText("Se fue");
    graba(*d);
    ASSERT_GE(modal.count(), 1);
    // The wording of the failure is left open; what matters is that success is not announced.
    EXPECT_NE(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(filasPARTI("12345678"), 0);
    EXPECT_EQ(filasPARTR("12345678"), 0);
    // The globals must not move on either: in mode "M" the next save would try to modify a
    // participant that is not stored.
    EXPECT_EQ(vgsModo, "A");
    EXPECT_TRUE(vgsParDNI.isEmpty());
}

TEST_F(DatosPersonalesTest, AModifySaveCreatesAMissingTrainingRowAndStoresTheReason) {
    participante({"12345678", 0, false, false, false, ", BSPAFENA", ", '2000-02-01'"});
    FrmPARDE* d = abreDE("12345678");
    ASSERT_NE(d, nullptr);
    // The row is deleted after the page has loaded it, so it is the save that finds it gone and
    // has to insert instead of update.
    TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
    EXPECT_TRUE(d->optDato(0)->isChecked());
    EXPECT_TRUE(d->txtDato(0)->isReadOnly());
    EXPECT_EQ(d->txtDato(5)->text(), "01/02/2000");
    d->txtDato(1)->setText("Z");
    d->cmboDato(0)->setCurrentIndex(1);
    d->cmboDato(2)->setCurrentIndex(1);
    d->chkDato(3)->setChecked(true);
    d->txtMemo(22)->setPlainText("Encontró trabajo'");
    graba(*d);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The single quote typed at the end is stored as a space, so the column differs from the box
    // by that one character.
    EXPECT_EQ(enPARTR("12345678", "BSPAMOBA"), "Encontró trabajo ");
    EXPECT_EQ(enPARTI("12345678", "BSPAPSUS"), "-1");
    // The quote is still in the box: leaving asks.
    modal.press("No");
    Pulsa(d->Boton(Pagina::MenuParticipante));
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    // "No" means stay: the page is still loaded.
    EXPECT_NE(Formularios::Cargado("FrmPARDE"), nullptr);
}

TEST_F(DatosPersonalesTest, TheLetterAndTheBirthDateOnLeaving) {
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    // The letter expected after leaving the number. For 00000000 the remainder by 23 is 0, which
    // gives T; in x1234567 the leading X counts as 0, and 1234567 leaves 19, which gives L. An
    // empty or malformed number gives no letter.
    const std::pair<const char*, const char*> letras[] = {
        {"12345678", "Z"}, {"00000000", "T"}, {"x1234567", "L"}, {"", ""}, {"ABC", ""}};
    for (auto [dni, letra] : letras) {
        // Q is none of the expected letters, so a stale letter that leaving the box failed to
        // replace or empty would show up.
        d->txtDato(1)->setText("Q");
        Teclea_Y_Deja(d->txtDato(0), dni);
        EXPECT_EQ(d->txtDato(0)->text(), QString(dni).toUpper());
        EXPECT_EQ(d->txtDato(1)->text(), letra) << dni;
    }
    Teclea_Y_Deja(d->txtDato(5), "1/2/2005");
    EXPECT_EQ(d->txtDato(5)->text(), "01/02/2005");
    modal.clear();
    Teclea_Y_Deja(d->txtDato(5), "31/02/2005");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    // The refused date takes the focus back, so the user cannot leave the box with it.
    EXPECT_EQ(d->focusWidget(), d->txtDato(5));
    Teclea_Y_Deja(d->txtDato(11), "48A01");
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
}

TEST_F(DatosPersonalesTest, ClearingKeepsTheIdentityOnlyInModifyMode) {
    participante({"12345678"});
    for (bool alta : {true, false}) {
        SCOPED_TRACE(alta ? "add" : "modify");
        FrmPARDE* d = abreDE(alta ? nullptr : "12345678");
        ASSERT_NE(d, nullptr);
        if (alta) rellena(*d);
        d->txtDato(21)->setText("PA1");
        d->txtDato(6)->setText("944000000");
        d->chkDato(1)->setChecked(true);
        // The first answer is "No", which must leave the page as it was; the telephone typed above
        // stands for the rest.
        modal.press("No");
        d->Boton(Pagina::Limpiar)->click();
        EXPECT_EQ(d->txtDato(6)->text(), "944000000");
        modal.press("Sí");
        d->Boton(Pagina::Limpiar)->click();
        // In modify mode the number names the row being edited, so it survives; in add mode it is
        // just input and goes with the other fields.
        EXPECT_EQ(d->txtDato(0)->text().isEmpty(), alta);
        EXPECT_EQ(d->txtDato(1)->text().isEmpty(), alta);
        EXPECT_TRUE(d->txtDato(2)->text().isEmpty());
        EXPECT_TRUE(d->txtDato(6)->text().isEmpty());
        EXPECT_FALSE(d->chkDato(1)->isChecked());
        EXPECT_EQ(d->cmboDato(0)->currentIndex(), -1);
        // Unlike the number and the letter, the passport box keeps its text in both modes.
        EXPECT_EQ(d->txtDato(21)->text(), "PA1");
        // In modify mode the emptied page differs from what was loaded, so leaving asks. In add
        // mode no answer is queued, and the page must close all the same.
        if (!alta) modal.press("Sí");  // what was read has been cleared
        Pulsa(d->Boton(Pagina::MenuParticipante));
        EXPECT_EQ(Formularios::Cargado("FrmPARDE"), nullptr);
        ASSERT_NE(menuParticipante(false), nullptr);
        // Going back from the participant's menu lets the second pass open the page afresh in the
        // other mode.
        Pulsa(menuParticipante(false)->Boton(MenuParticipante::Volver));
    }
}

TEST_F(DatosPersonalesTest, TheJCopiesAPersonAndKeepsTheIdentityInModifyMode) {
    // The person to copy, a passport holder of another action of the entity.
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
             "BSPADNI, BSPANOM, BSPAAPE1, BSPASEXO) VALUES ('B22222222', '001', 'GV', 31, 1, 5, "
             "'5', 'LUIS', 'PEREZ', '1')"});
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
             "BSPADNI, BSPAIDEN, BSPAPASA) VALUES ('B22222222', '001', 'GV', 31, 1, 5, '5', 'P', "
             "'XK99')"});
    participante({"12345678"});
    // Queues an answer for the selection dialog and returns at once; the inner function runs when
    // the button pressed afterwards opens the dialog. It therefore has to be called before that
    // press.
    const auto elige = [this] {
        modal.answer([](QDialog& dlg) {
            // The cast is unchecked, so the next dialog to open has to be the FrmREPAR one.
            auto& f = static_cast<FrmREPAR&>(dlg);
            kestro::ui::ListGrid* g = f.Participantes();
            for (int r = 1; r <= g->rowCount(); ++r) {
                g->setCurrentRow(r);
                // Rows count from 1 and some are group headings without a participant. The loop
                // stops with the current row on the person whose first column is 5, which is the
                // one the button then takes.
                if (!g->isGroupRow(r) && g->value(1).toText() == "5") break;
            }
            f.Boton(Seleccion::Seleccionar)->click();
            return dlg.result();
        });
    };
    for (bool alta : {true, false}) {
        SCOPED_TRACE(alta ? "add" : "modify");
        FrmPARDE* d = abreDE(alta ? nullptr : "12345678");
        ASSERT_NE(d, nullptr);
        elige();
        Pulsa(d->Boton(Pagina::RecuperaJustificacion));
        EXPECT_EQ(d->txtDato(2)->text(), "LUIS");
        EXPECT_EQ(d->cmboDato(0)->currentText().left(1), "1");
        // A new participant takes over the identity of the person copied, kind and passport number
        // included, and XK99 comes from the training database. An existing one takes the personal
        // data but keeps its own number and letter.
        if (alta) {
            EXPECT_TRUE(d->optDato(1)->isChecked());
            EXPECT_EQ(d->txtDato(21)->text(), "XK99");
        } else {
            EXPECT_TRUE(d->optDato(0)->isChecked());
            EXPECT_EQ(d->txtDato(0)->text(), "12345678");
            EXPECT_EQ(d->txtDato(1)->text(), "Z");
            EXPECT_TRUE(d->txtDato(21)->text().isEmpty());
        }
        EXPECT_FALSE(vgcReparRegistro);
        // The copied data has not been saved, so leaving asks in both modes.
        modal.press("Sí");
        Pulsa(d->Boton(Pagina::MenuParticipante));
        ASSERT_NE(menuParticipante(false), nullptr);
        Pulsa(menuParticipante(false)->Boton(MenuParticipante::Volver));
    }
}

TEST_F(DatosPersonalesTest, ConsultationLocksThePage) {
    participante({"12345678", 0, true});
    // The page is reached by hand, through the list and the menu, because the flag below has to be
    // raised after the menu is open and before the page is.
    abreLista(MenuAccion::InformeInicial);
    ASSERT_GT(filaDe("12345678"), 0);
    emit lista()->Participantes()->clicked();
    Pulsa(lista()->Boton(ListaParticipantes::Modificar));
    // The flag matters while the page opens, so it is raised around that one click. Lowering it
    // before the assertions keeps a failing one from leaving it set for later tests.
    vpbConsultaIntermedio = true;  // both reports sent
    Pulsa(menuParticipante(false)->Boton(MenuParticipante::DatosPersonales));
    vpbConsultaIntermedio = false;
    auto* d = qobject_cast<FrmPARDE*>(Formularios::Cargado("FrmPARDE"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->chkDato(3)->isChecked());
    EXPECT_TRUE(d->txtDato(2)->isReadOnly());
    EXPECT_FALSE(d->cmboDato(0)->isEnabled());
    EXPECT_FALSE(d->chkDato(3)->isEnabled());
    for (int b : {Pagina::Grabar, Pagina::Limpiar, Pagina::RecuperaJustificacion})
        EXPECT_TRUE(d->Boton(b)->isHidden()) << b;
    EXPECT_TRUE(d->BotonBuscar(0)->isHidden());
    // Moving between the frames stays possible, since reading the participant is what consultation
    // is for.
    EXPECT_TRUE(d->Boton(Pagina::Anterior)->isEnabled());
}

}  // namespace

namespace {

TEST_F(DatosPersonalesTest, EnterMovesOnExceptInTheNameSurnamesAddressAndQualificationObtained) {
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    d->chkDato(2)->setChecked(true);  // shows the country text
    d->chkDato(3)->setChecked(true);  // shows the reason
    // Sends Enter straight to the field and tells whether the focus left it. Posted events are
    // delivered before looking, so a focus change that the key handler merely queued still counts.
    const auto intro = [d](QWidget* campo) {
        campo->setFocus();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(campo, &tecla);
        QCoreApplication::sendPostedEvents();
        return d->focusWidget() != campo;
    };
    // In these fields Enter must not jump on.
    for (QWidget* w : {static_cast<QWidget*>(d->txtDato(2)), static_cast<QWidget*>(d->txtDato(3)),
                       static_cast<QWidget*>(d->txtDato(4)), static_cast<QWidget*>(d->txtMemo(7))})
        EXPECT_FALSE(intro(w)) << w->property("Index").toInt();
    for (QWidget* w : {static_cast<QWidget*>(d->txtDato(6)), static_cast<QWidget*>(d->txtMemo(12)),
                       static_cast<QWidget*>(d->cmboDato(0))})
        EXPECT_TRUE(intro(w)) << w->objectName().toStdString() << w->property("Index").toInt();
    // The next two boxes belong to the second frame, so it is brought to the front before they are
    // tried.
    d->Boton(Pagina::Siguiente)->click();
    EXPECT_FALSE(intro(d->txtMemo(13)));
    EXPECT_TRUE(intro(d->txtMemo(22)));
}

TEST_F(DatosPersonalesTest, TheReasonShowsOnlyWhileWithdrawnAndTheFocusStartsWhereTheUserTypes) {
    // The label and the box must appear and vanish together, which is checked at every call.
    // isVisibleTo asks about visibility within the page, so the answer does not depend on the
    // window being on screen.
    const auto motivo = [](FrmPARDE* d) {
        const bool caja = d->txtMemo(22)->isVisibleTo(d);
        EXPECT_EQ(d->Etiqueta(30)->isVisibleTo(d), caja);
        return caja;
    };
    // Fields of one group share their object name, so the Index property is added to tell them
    // apart: the name box reads as "txtDato2".
    const auto foco = [](FrmPARDE* d) {
        QWidget* w = d->focusWidget();
        return w ? w->objectName() + QString::number(w->property("Index").toInt()) : QString();
    };
    participante({"12345678"});
    participante({"87654321", 0, true, false, false, "", "", ", BSPAMOBA", ", 'Se fue'"});
    const struct {
        const char* dni;
        bool baja;
    } casos[] = {{"12345678", false}, {"87654321", true}};
    for (const auto& c : casos) {
        FrmPARDE* d = abreDE(c.dni);
        ASSERT_NE(d, nullptr) << c.dni;
        // An existing participant's number is read-only, so the focus starts on the name; a new
        // participant, below, starts on the number.
        EXPECT_EQ(foco(d), "txtDato2") << c.dni;
        EXPECT_EQ(motivo(d), c.baja) << c.dni;
        EXPECT_EQ(d->txtMemo(22)->toPlainText(), c.baja ? "Se fue" : "") << c.dni;
        Pulsa(d->Boton(Pagina::MenuParticipante));
        ASSERT_EQ(Formularios::Cargado("FrmPARDE"), nullptr) << c.dni;
        if (FrmMPAR* m = menuParticipante(false)) Pulsa(m->Boton(MenuParticipante::Volver));
    }

    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(foco(d), "txtDato0");
    EXPECT_FALSE(motivo(d));
    // The reason follows the box at once, with no save or reload in between.
    d->chkDato(3)->setChecked(true);
    EXPECT_TRUE(motivo(d));
    d->chkDato(3)->setChecked(false);
    EXPECT_FALSE(motivo(d));
}

}  // namespace

namespace {

// Text of several lines pasted, typed or dropped into the address (100
// characters) or the typed country (50, copied into its hidden box) is saved
// whole within its column, each line break stored as CR LF: no data-layer
// error.
TEST_F(DatosPersonalesTest, ABoxOfSeveralLinesIsSavedWithinItsColumn) {
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d->window());
    rellena(*d);
    d->chkDato(2)->setChecked(true);  // another origin: the country is typed
    // A typed origin without text would be refused, so this keeps the page valid while the address
    // cases run.
    d->txtMemo(12)->setPlainText("Francia");
    const auto pega = [](QPlainTextEdit* m, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        m->paste();
    };
    // One line is 14 characters and a break of two, 16 in all. Nine of them make 144, well over
    // the 100 of the address.
    const QString linea = "Kale Nagusia 2\r\n";
    // caso names the case, memo and columna pair a box with the column it is saved in, largo is
    // that column's width, and mete puts in more text than fits.
    const struct {
        const char* caso;
        int memo;
        const char* columna;
        int largo;
        std::function<void(QPlainTextEdit*)> mete;
    } casos[] = {
        {"pasted on one line", 7, "BSPADIRE", 100,
         [&](QPlainTextEdit* m) { pega(m, QString(130, u'x')); }},
        {"pasted over the whole text", 7, "BSPADIRE", 100,
         [&](QPlainTextEdit* m) {
             m->setPlainText("Calle vieja");
             // The paste replaces the selection, so the old text must not be counted against the
             // room left.
             m->selectAll();
             pega(m, linea.repeated(9));
         }},
        {"typed with a line break", 7, "BSPADIRE", 100,
         [](QPlainTextEdit* m) {
             // One "a", a break stored as two characters and 98 "b" make 101, one too many.
             // Counting the break as one character would give 100 and let the text through.
             QTest::keyClicks(m, "a");
             QTest::keyClick(m, Qt::Key_Return);
             QTest::keyClicks(m, QString(98, u'b'));
         }},
        // Enter moves on from the country: its lines come pasted.
        {"two line breaks", 12, "BSPAPAIS", 50,
         [&](QPlainTextEdit* m) {
             // 24 + 2 + 24 + 2 is 52 as stored, over the limit of 50, although with breaks of one
             // character it would be exactly 50.
             pega(m, QString(24, u'c') + "\r\n" + QString(24, u'd') + "\r\n");
         }},
        {"dropped", 7, "BSPADIRE", 100,
         [&](QPlainTextEdit* m) {
             QMimeData datos;
             datos.setText(linea.repeated(9));
             const QPoint punto = m->viewport()->rect().center();
             // A drop is preceded by an enter event, as in a real drag, and both go to the
             // viewport, the part of the edit that receives them.
             QDragEnterEvent entra(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(m->viewport(), &entra);
             QDropEvent suelta(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(m->viewport(), &suelta);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QPlainTextEdit* m = d->txtMemo(c.memo);
        m->clear();
        m->setFocus(Qt::MouseFocusReason);
        c.mete(m);
        // The edit gives its breaks as a single LF while the column holds CR LF, so the text is
        // converted before it is measured or compared.
        const QString guardado = m->toPlainText().replace("\n", "\r\n");
        EXPECT_LE(guardado.size(), c.largo);
        modal.clear();
        // The page stays open, so the first case inserts the participant and the later ones update
        // the same row.
        graba(*d);
        ASSERT_GE(modal.count(), 1);
        EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
        const QString fila = enPARTI("12345678", c.columna);
        EXPECT_LE(fila.size(), c.largo);
        // Equality with the box shows that the text was cut on entry, where the user sees it, and
        // not silently on its way to the column.
        EXPECT_EQ(fila, guardado);
    }
}

// A write the database refuses leaves the page as it was before the save:
// the identity of a new participant stays open, and leaving asks about the
// edits, which are not stored.
TEST_F(DatosPersonalesTest, ARefusedWriteKeepsTheEditsUnsavedAndTheIdentityOpen) {
    // Here the general row is the one refused, whereas the earlier failure test blocks the
    // training row.
    TempProgramFolder::exec(dg, {"CREATE TRIGGER falla BEFORE INSERT ON TBBSPARTI BEGIN "
                                 "SELECT RAISE(ABORT, 'disco lleno'); END"});
    FrmPARDE* d = abreDE();
    ASSERT_NE(d, nullptr);
    rellena(*d);
    d->txtMemo(7)->setPlainText("Kale Nagusia 2");
    graba(*d);
    ASSERT_GE(modal.count(), 1);
    EXPECT_NE(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(filasPARTI("12345678"), 0);
    EXPECT_TRUE(d->optDato(0)->isEnabled());
    EXPECT_FALSE(d->txtDato(0)->isReadOnly());
    // The failure message is dropped, so the count of one below refers to the question on leaving.
    modal.clear();
    modal.press("No");
    Pulsa(d->Boton(Pagina::MenuParticipante));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_NE(Formularios::Cargado("FrmPARDE"), nullptr);
}

}  // namespace

namespace {
// The address box is one line high: after a paste, a cut or a load it shows
// the start of its text.
TEST_F(DatosPersonalesTest, TheOneLineAddressShowsTheStartOfItsText) {
    // Both stored texts contain a line break, so each is taller than its box as soon as it is
    // loaded.
    participante({"30000003", 0, false, false, false, ", BSPADIRE, BSPAPACO, BSPAPAIS",
                  ", 'Kale Nagusia 2\r\n2. eskuina', '2', 'Andorra\r\nla Vella'"});
    FrmPARDE* d = abreDE("30000003");
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d->window());
    // Pending layout and scroll events are handled first, so the scroll bar is read in its settled
    // position.
    QCoreApplication::processEvents();
    for (int memo : {7, 12}) {
        SCOPED_TRACE(memo);
        QPlainTextEdit* m = d->txtMemo(memo);
        EXPECT_FALSE(m->toPlainText().isEmpty());
        EXPECT_EQ(m->verticalScrollBar()->value(), 0) << "loaded";
        m->setFocus(Qt::MouseFocusReason);
        m->selectAll();
        QApplication::clipboard()->setText(QString("Kale Nagusia 2\r\n").repeated(9));
        m->paste();
        QCoreApplication::processEvents();
        // A paste leaves the cursor at the end of nine lines, which would normally scroll the box
        // down. Zero means that the first line is the one showing.
        EXPECT_EQ(m->verticalScrollBar()->value(), 0) << "pasted";
    }
}
}  // namespace
