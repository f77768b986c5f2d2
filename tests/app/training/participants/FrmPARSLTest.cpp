/*
 * Drives the FrmPARSL page, where a participant's situation is recorded, and checks what it shows,
 * what it refuses and what it stores. Tests open the page through the program's menus or build
 * further instances directly on the global state that route left behind. Input goes in by clicks,
 * typed keys or direct text; results are read from the widgets, from the recorded modal messages
 * and from the participant's row. The later tests check that an untouched page closes without a
 * question and that long descriptions fit their labels in both languages. Answers to a modal
 * dialog have to be queued before the click that opens it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "app/pickers/FrmREPAR.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "tests/app/pickers/Seleccion.h"
#include "tests/app/training/participants/PaginasFixture.h"

using kestro::test::Elige;
using kestro::test::MenuParticipante;
using kestro::test::Pagina;
using kestro::test::PaginasTest;
using kestro::test::Pulsa;
using kestro::test::Seleccion;
using kestro::test::shippedFileName;
using kestro::test::Teclea;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;

namespace {

// Two ways to get a page: abre returns a raw pointer the tests never delete, while otra returns a
// page the test itself owns and never shows. Globals such as vgsAccTipoJus are therefore set
// between the two calls, so that the second page is built on them.
class SituacionTest : public PaginasTest {
  protected:
    // The page opened from the initial report's menu for a participant with
    // the given situation columns.
    FrmPARSL* abre(const QString& columnas = {}, const QString& valores = {}, int tipo = 10) {
        // The cast gives null when no page opened or another form did, so callers assert on the
        // pointer before using it. Extra columns and values are passed as matching lists that each
        // start with a comma.
        return qobject_cast<FrmPARSL*>(abrePagina({kDNI, 0, false, false, false, columnas, valores},
                                                  tipo, false, 2, "FrmPARSL"));
    }
    // J: the person picker, answered with the participant psDNI.
    void copia(FrmPARSL* p, const char* psDNI) {
        // The handler is queued first because the picker is modal: it has to be answered from
        // inside the click at the end of this method. The static_cast relies on the next dialog
        // being the picker.
        modal.answer([psDNI](QDialog& d) {
            auto& f = static_cast<FrmREPAR&>(d);
            kestro::ui::ListGrid* g = f.Participantes();
            // Rows count from 1. Each row is made current before it is tested, so the break leaves
            // the matching participant selected; group rows can never match. With no match the
            // last row would stay current.
            for (int r = 1; r <= g->rowCount(); ++r) {
                g->setCurrentRow(r);
                if (!g->isGroupRow(r) && g->value(1).toText() == QLatin1String(psDNI)) break;
            }
            // Accepting through the button, not by closing the dialog from here, runs the page's
            // normal path; the result is read only afterwards.
            f.Boton(Seleccion::Seleccionar)->click();
            return d.result();
        });
        p->Boton(Pagina::RecuperaJustificacion)->click();
    }
    // Another page for the same participant, on the state the menu left.
    std::unique_ptr<FrmPARSL> otra() { return std::make_unique<FrmPARSL>(); }
};

// The catalogue holds '7' and the participant '7 ' with a trailing blank. The combo has to match
// them on reading, and the save has to put the blank back.
TEST_F(SituacionTest, AOneCharacterCodeWithItsBlankIsSelectedAndStoredAgain) {
    TempProgramFolder::exec(folder.basesPath() + shippedFileName("BASAUX"),
                            {"INSERT INTO T09_Categoria_Profesional (CODIGO, DESC_CAS, DESC_EUS)"
                             " VALUES ('7', 'Otra', 'Beste bat')"});
    // BSPATRAN = -1 is the stored form of true. It is what makes FrameTRAN show below.
    FrmPARSL* p = abre(", BSPASILA, BSPAPRES, BSPATRAN, BSPANOEA, BSPACAPA",
                       ", 'D', 'N', -1, 'Anterior', '7 '");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cmboDato(0)->currentText(), "7 - Otra");
    EXPECT_TRUE(p->Submarco("FrameTRAN")->isVisibleTo(p));
    // Forgets the messages recorded while opening, so that textos() lists only those of the save.
    modal.clear();
    p->Grabar();
    // Message 8021 alone is how a completed save shows in these tests; any refusal brings a
    // different number.
    EXPECT_EQ(textos(), QStringList{Texto(8021)});
    EXPECT_EQ(columnaDG("BSPACAPA"), "7 ");
    EXPECT_EQ(columnaDG("BSPANOEA"), "Anterior");
    // Read again, nothing counts as changed.
    auto q = otra();
    EXPECT_EQ(q->cmboDato(0)->currentText(), "7 - Otra");
    // The codes are collected from the controls before the comparison with the record. A blank
    // lost on the way from '7 ' would turn up here as a change nobody made.
    q->pm_Recoge_Codigos();
    EXPECT_FALSE(Hay_Cambios(q.get(), q->vmcRegistro));
}

// The fourth option and its label depend on the action's type list. One matching entry in a list
// is enough and case does not matter: "0904|92cp" shows them, "1201|1202" does not.
TEST_F(SituacionTest, TheFourthSituationShowsOnlyForActionsWithPerParticipantPages) {
    ASSERT_NE(abre(), nullptr);
    const struct {
        const char* tipoJus;
        bool visible;
    } casos[] = {{"0901", false}, {"92CU", true}, {"0904|92cp", true}, {"1201|1202", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoJus);
        // Set before the page is built, so each row gets a fresh page that reads its own value.
        vgsAccTipoJus = QLatin1String(c.tipoJus);
        auto p = otra();
        // isHidden looks at the widget's own flag. isVisible would be false for every control
        // here, since the page itself is not on screen.
        EXPECT_EQ(!p->optDato(3)->isHidden(), c.visible);
        EXPECT_EQ(!p->Etiqueta(7)->isHidden(), c.visible);
        EXPECT_FALSE(p->optDato(2)->isHidden());
    }
}

// Choosing a situation adds a second frame, so "1 / 1" becomes "1 / 2" and the next button
// appears. Which frame comes second depends on the option: option 2 swaps frame 1 for frame 2.
TEST_F(SituacionTest, CaptionsAndTheNextButtonFollowTheSituation) {
    FrmPARSL* p = abre();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Frame(0)->title(), "1 / 1");
    EXPECT_TRUE(p->Boton(Pagina::Siguiente)->isHidden());
    p->optDato(0)->click();
    EXPECT_EQ(p->Frame(0)->title(), "1 / 2");
    EXPECT_FALSE(p->Boton(Pagina::Siguiente)->isHidden());
    // The hidden field already holds a valid value after the click, so a user who touches nothing
    // else does not leave it blank.
    EXPECT_EQ(p->Oculto("txtBSPAPRES")->text(), "N");  // "Ninguno" chosen for the user
    EXPECT_TRUE(p->optDato(6)->isChecked());
    p->optDato(2)->click();
    EXPECT_TRUE(p->Frame(1)->isHidden());
    EXPECT_FALSE(p->Frame(2)->isHidden());
    p->Boton(Pagina::Siguiente)->click();
    EXPECT_EQ(p->Frame(2)->title(), "2 / 2");
    // Choosing the situation empties nothing: leaving asks about the change.
    modal.clear();
    p->Boton(Pagina::MenuParticipante)->click();
    // Exactly one message, the question about leaving, built from two texts on separate lines.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Dos_Lineas(8019, 8016));
}

// Every expected text is what remains after refused keys are dropped: "1005" loses its fourth
// character, "5,5," its second comma, and "99,9" its only comma because field 4 takes whole
// numbers.
TEST_F(SituacionTest, NumberFieldsTakeTheirOwnLengthAndComma) {
    FrmPARSL* p = abre();
    ASSERT_NE(p, nullptr);
    const struct {
        int campo;
        const char* tecleado;
        const char* queda;
    } casos[] = {
        {2, "1005", "100"},                      // percentage: three characters
        {2, "5,5,", "5,5"},                      // one comma
        {3, "12345", "1234"}, {3, "1,2", "12"},  // weeks: four digits, no comma
        {4, "99,9", "999"},
    };
    for (const auto& c : casos) {
        // Fields 2 and 3 are typed into more than once, so the expected texts hold only if each
        // round replaces what the previous one left.
        Teclea(p->txtNumero(c.campo), QLatin1String(c.tecleado));
        EXPECT_EQ(p->txtNumero(c.campo)->text(), c.queda) << c.campo << " " << c.tecleado;
    }
    // At the maximum length Backspace still works.
    Teclea(p->txtNumero(3), "1234");
    // The box is full with "1234". A filter that refused every key at the limit would swallow
    // Backspace too, and the user could not correct the number.
    QTest::keyClick(p->txtNumero(3), Qt::Key_Backspace);
    EXPECT_EQ(p->txtNumero(3)->text(), "123");
}

// Codes are checked on leaving the field, first for length and then for content: 8046 answers a
// code of the wrong length, 8047 the three-character "1a3".
TEST_F(SituacionTest, CodeFieldsCheckTheirLengthAndTheirTable) {
    FrmPARSL* p = abre();
    ASSERT_NE(p, nullptr);
    const struct {
        int campo;
        const char* codigo;
        int mensaje;
    } casos[] = {
        {13, "123", 8046},  // the occupation needs two characters, the box takes three
        {11, "12", 8046},
        {8, "4802", 8046},
        {2, "1a3", 8047},
    };
    for (const auto& c : casos) {
        modal.clear();
        Teclea_Y_Deja(p->txtDato(c.campo), QLatin1String(c.codigo));
        EXPECT_EQ(textos(), QStringList{Texto(c.mensaje)}) << c.campo;
        // The check keeps the focus on the wrong code until the user clears it.
        EXPECT_TRUE(p->txtDato(c.campo)->hasFocus()) << c.campo;
        // An empty code is accepted, which releases the focus; without this the next case could
        // not move on to its own field.
        Teclea_Y_Deja(p->txtDato(c.campo), QString());
    }
    // A refused occupation code brings no description with it.
    EXPECT_EQ(p->txtDato(14)->text(), "");
    modal.clear();
    Teclea_Y_Deja(p->txtDato(13), QString());
    EXPECT_EQ(modal.count(), 0);
}

// Each row gets one step further than an earlier one and expects a single message, so a save that
// went on checking after the first fault would fail here.
TEST_F(SituacionTest, TheChecksStopTheSaveAtTheFirstFault) {
    ASSERT_NE(abre(), nullptr);
    // No situation gives 8003 and a grant without its kind 8093. The percentage may reach 100 but
    // not pass it: "100" saves, "100,5" and "150" give 8049. Dates may be equal or lack an end;
    // only an end before the start gives 8034.
    const struct {
        const char* silla;
        const char* moda;
        const char* jornada;
        const char* inicio;
        const char* fin;
        int mensaje;
    } casos[] = {
        {"", "", "", "", "", 8003},
        {"B", "", "", "", "", 8093},
        {"B", "C", "150", "", "", 8049},
        {"B", "C", "100,5", "", "", 8049},
        {"B", "C", "100", "", "", 8021},
        {"B", "C", "", "", "", 8021},
        {"B", "B", "", "02/01/2021", "01/01/2021", 8034},
        {"B", "B", "", "01/01/2021", "01/01/2021", 8021},
        {"B", "B", "", "01/01/2021", "", 8021},
        {"T", "", "", "", "", 8021},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "row " << &c - casos);
        // Puts the row back to no situation, so a value stored by an earlier case cannot pass for
        // a result of this one.
        actualizaDG("BSPASILA=NULL, BSPAMODA=NULL, BSPAOKSL=0");
        auto p = otra();
        // The position in the string is the option's index: "T" gives 2, "B" gives 3. An empty
        // text would also give 0, which is why the next line looks at the first character before
        // clicking.
        const int k = QStringLiteral("IDTB").indexOf(QLatin1String(c.silla));
        if (c.silla[0]) p->optDato(k)->click();
        if (c.moda[0]) p->optDato(c.moda[0] == 'C' ? 7 : 8)->click();
        // Setting the text directly skips the key filter. "100,5" could not be typed into this
        // three-character field, yet the save has to refuse it by itself.
        p->txtNumero(2)->setText(QLatin1String(c.jornada));
        p->txtDato(17)->setText(QLatin1String(c.inicio));
        p->txtDato(18)->setText(QLatin1String(c.fin));
        modal.clear();
        p->Grabar();
        EXPECT_EQ(textos(), QStringList{Texto(c.mensaje)});
        // Only a completed save writes the situation; after any other message the column is still
        // the NULL set above, read as an empty text.
        EXPECT_EQ(columnaDG("BSPASILA"), c.mensaje == 8021 ? c.silla : "");
        if (c.mensaje == 8034) {
            // A page that is not on screen cannot hold the focus, so the focus is demanded only of
            // a visible one.
            EXPECT_TRUE(p->txtDato(17)->hasFocus() || !p->isVisible());
        }
    }
    // "T": the carried contract dates, which the page never shows, are not compared.
    actualizaDG("BSPASILA='T', BSPACFEI='2021-02-01', BSPACFEF='2021-01-01'");
    auto p = otra();
    modal.clear();
    // The first contract date is a month later than the second, an order that stops a grant with
    // 8034, and still the save goes through.
    p->Grabar();
    EXPECT_EQ(textos(), QStringList{Texto(8021)});
}

TEST_F(SituacionTest, TheSaveClearsTheBlocksTheSituationDoesNotKeep) {
    ASSERT_NE(abre(), nullptr);
    // Fills columns of every block at once, a mix no single situation keeps, so that each case
    // shows which ones the save empties.
    const QString todo =
        "BSPAFEDP='2020-01-01', BSPAPRES='D', BSPANOEA='Anterior', BSPANEMT='Actual', "
        "BSPAFPBE='2021-01-01', BSPAJCON=50, BSPAIIBEC='2021-02-01', BSPACTCO='001', "
        "BSPACFEI='2021-04-01', BSPACHJO=1500, BSPADNIS='99999999', BSPARIES=-1";
    // The order is shared with esperado below: entry i of a case is the value expected in column
    // i. A new column needs a place in both, and the 13 in the declaration and in the loop raised.
    const char* columnas[] = {"BSPAFEDP", "BSPAPRES",  "BSPANOEA", "BSPANEMT", "BSPAFPBE",
                              "BSPAJCON", "BSPAIIBEC", "BSPACTCO", "BSPACFEI", "BSPACHJO",
                              "BSPADNIS", "BSPARIES",  "BSPAOKDC"};
    // For 'T' the unemployment date goes and BSPAPRES falls back to "N", while the current company
    // and the contract stay. BSPANOEA survives only with BSPATRAN = -1. Hours, BSPADNIS and
    // BSPARIES are kept in every case, and BSPAOKDC always drops from -1 to 0.
    const struct {
        const char* fila;
        const char* esperado[13];
    } casos[] = {
        {"BSPASILA='I', BSPATRAN=0",
         {"2020-01-01", "D", "", "", "", "", "", "", "", "1500.0", "99999999", "-1", "0"}},
        {"BSPASILA='D', BSPATRAN=-1",
         {"2020-01-01", "D", "Anterior", "", "", "", "", "", "", "1500.0", "99999999", "-1", "0"}},
        {"BSPASILA='T'",
         {"", "N", "", "Actual", "", "", "", "001", "2021-04-01", "1500.0", "99999999", "-1", "0"}},
        {"BSPASILA='B', BSPAMODA='C'",
         {"", "N", "", "", "2021-01-01", "50.0", "", "", "", "1500.0", "99999999", "-1", "0"}},
        {"BSPASILA='B', BSPAMODA='B'",
         {"", "N", "", "", "2021-01-01", "", "2021-02-01", "", "", "1500.0", "99999999", "-1",
          "0"}},
    };
    // The 'B' cases need an action that offers the fourth option.
    vgsAccTipoJus = QStringLiteral("92CU");
    for (const auto& c : casos) {
        // The case's own assignments come last because they may repeat BSPATRAN or BSPAMODA, and
        // the later value has to win over the default.
        actualizaDG(todo + ", BSPAOKDC=-1, BSPATRAN=0, BSPAMODA=NULL, " + c.fila);
        auto p = otra();
        modal.clear();
        p->Grabar();
        EXPECT_EQ(textos(), QStringList{Texto(8021)}) << c.fila;
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(columnaDG(QLatin1String(columnas[i])), c.esperado[i])
                << c.fila << " " << columnas[i];
    }
}

// BSPAANOP is not typed by the test: the save works it out from the date in field 0 and sets the
// page's flag both in the row and in the global.
TEST_F(SituacionTest, YearsOutOfWorkAndTheFlagComeFromTheSave) {
    FrmPARSL* p = abre(", BSPASILA, BSPAPRES", ", 'D', 'N'");
    ASSERT_NE(p, nullptr);
    // Counted back from today, so the expected 3 does not age with the calendar. On 29 February
    // the date becomes 28 February, which is still three full years.
    p->txtDato(0)->setText(QDate::currentDate().addYears(-3).toString("dd/MM/yyyy"));
    p->Grabar();
    EXPECT_EQ(columnaDG("BSPAANOP"), "3");
    EXPECT_EQ(columnaDG("BSPAOKSL"), "-1");
    EXPECT_TRUE(vgbParOKSL);
    p->txtDato(0)->clear();
    p->Grabar();
    // Without a date there is nothing to count, and the earlier 3 must not stay behind.
    EXPECT_EQ(columnaDG("BSPAANOP"), "0");
    // A date that is no date never reaches the write.
    p->txtDato(0)->setText("31/02/2020");
    modal.clear();
    p->Grabar();
    EXPECT_EQ(textos(), QStringList{Texto(8049)});
    // Still empty from the previous save, which stored the cleared date.
    EXPECT_EQ(columnaDG("BSPAFEDP"), "");
}

// The page holds fields it shows and fields it only carries for the row. Clearing has to tell them
// apart, or the contract data would be lost at the next save.
TEST_F(SituacionTest, LimpiarEmptiesWhatThePageShowsAndKeepsWhatItCarries) {
    FrmPARSL* p = abre(", BSPASILA, BSPANEMT, BSPACFEI, BSPACHJO, BSPADNIS",
                       ", 'T', 'Actual', '2021-04-01', 1500, '99999999'");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->optDato(2)->isChecked());
    modal.clear();
    // Confirms the 8045 question; it has to be waiting before the button is pressed.
    modal.press("Sí");
    p->Boton(Pagina::Limpiar)->click();
    EXPECT_EQ(textos(), QStringList{Texto(8045)});
    EXPECT_FALSE(p->optDato(2)->isChecked());
    EXPECT_EQ(p->Frame(0)->title(), "1 / 1");
    EXPECT_EQ(p->txtDato(4)->text(), "");
    EXPECT_EQ(p->Oculto("txtBSPAPRES")->text(), "N");
    // Carried values stay in their display form: 2021-04-01 reads 01/04/2021 and 1500 reads 1.500.
    EXPECT_EQ(p->txtDato(19)->text(), "01/04/2021");
    EXPECT_EQ(p->txtNumero(5)->text(), "1.500");
    EXPECT_EQ(p->txtDato(29)->text(), "99999999");
    EXPECT_EQ(columnaDG("BSPANEMT"), "Actual");  // nothing written
    // Choosing the situation again and saving shows the effect in the row: the carried contract
    // date survives, the emptied company name is stored as empty.
    p->optDato(2)->click();
    p->Grabar();
    EXPECT_EQ(columnaDG("BSPACFEI"), "2021-04-01");
    EXPECT_EQ(columnaDG("BSPANEMT"), "");
}

TEST_F(SituacionTest, ConsultationLocksThePageAndLeavesTheFramesToLookAt) {
    ASSERT_NE(abre(", BSPASILA, BSPAPRES", ", 'T', 'N'"), nullptr);
    // Set after the menus have been used and before the page is built, so that only the new page
    // opens for consultation.
    vpbConsultaIntermedio = true;
    auto p = otra();
    for (int b : {Pagina::Grabar, Pagina::Limpiar, Pagina::RecuperaJustificacion})
        EXPECT_TRUE(p->Boton(b)->isHidden()) << b;
    for (int b = 0; b <= 3; ++b) EXPECT_TRUE(p->BotonBuscar(b)->isHidden()) << b;
    EXPECT_TRUE(p->txtDato(4)->isReadOnly());
    EXPECT_FALSE(p->optDato(0)->isEnabled());
    EXPECT_FALSE(p->cmboDato(2)->isEnabled());
    // Locking stops at the data. The buttons between frames keep working, otherwise the second
    // frame could not be read.
    EXPECT_FALSE(p->Boton(Pagina::Siguiente)->isHidden());
    p->Boton(Pagina::Siguiente)->click();
    EXPECT_FALSE(p->Frame(2)->isHidden());
    EXPECT_TRUE(p->Boton(Pagina::AnteriorTercero)->isEnabled());
}

// Form "F" disables the box and also unticks it. Going on to "B" enables it again but does not
// bring the old tick back; the user has to set it.
TEST_F(SituacionTest, TheLegalFormGovernsTheLabourBox) {
    FrmPARSL* p = abre(", BSPASILA, BSPAFORJ, BSPALABO", ", 'T', 'A', -1");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->chkDato(3)->isEnabled());
    EXPECT_TRUE(p->chkDato(3)->isChecked());
    Elige(p->cmboDato(2), "F");
    EXPECT_FALSE(p->chkDato(3)->isEnabled());
    EXPECT_FALSE(p->chkDato(3)->isChecked());
    Elige(p->cmboDato(2), "B");
    EXPECT_TRUE(p->chkDato(3)->isEnabled());
    EXPECT_FALSE(p->chkDato(3)->isChecked());
}

TEST_F(SituacionTest, APageWhoseRowCannotBeReadReturnsToTheMenuAndWritesNothing) {
    ASSERT_NE(abre(), nullptr);
    // With the database file moved away the page cannot read its row. The click and the save that
    // follow must then do nothing.
    ASSERT_TRUE(QFile::rename(dg, dg + ".fuera"));
    modal.clear();
    auto p = otra();
    EXPECT_GE(modal.count(), 1);  // the connection's own report
    p->optDato(0)->click();
    p->Grabar();
    // The file returns before the check, since columnaDG reads from it.
    ASSERT_TRUE(QFile::rename(dg + ".fuera", dg));
    EXPECT_EQ(columnaDG("BSPASILA"), "");
}

// The source participant has a grant, which belongs to the fourth option. Where that option is
// hidden the copy brings nothing over, not even the tick of BSPARIES; where it is offered,
// everything comes.
TEST_F(SituacionTest, JCopiesAnotherParticipantsSituationButNoGrantWithoutTheFourthOption) {
    participante({"22222222", 0, false, false, false, ", BSPASILA, BSPAMODA, BSPAFPBE, BSPARIES",
                  ", 'B', 'B', '2021-01-01', -1"});
    FrmPARSL* p = abre({}, {}, 1);  // an action without per-participant pages
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->optDato(3)->isHidden());
    modal.clear();
    copia(p, "22222222");
    EXPECT_EQ(modal.count(), 1);  // the picker only
    EXPECT_FALSE(p->chkDato(0)->isChecked());
    EXPECT_TRUE(p->Boton(Pagina::Siguiente)->isHidden());
    vgsAccTipoJus = QStringLiteral("92CU");
    // A new page is needed because the visibility of the fourth option was settled when the first
    // one was built.
    auto q = otra();
    copia(q.get(), "22222222");
    EXPECT_TRUE(q->optDato(3)->isChecked());
    EXPECT_TRUE(q->optDato(8)->isChecked());
    EXPECT_EQ(q->txtDato(15)->text(), "01/01/2021");
    EXPECT_FALSE(q->Boton(Pagina::Siguiente)->isHidden());
    q->Grabar();
    // The current participant's row takes the copy; the chosen one's is left alone.
    EXPECT_EQ(columnaDG("BSPASILA"), "B");
    EXPECT_EQ(columnaDG("BSPARIES"), "-1");
    EXPECT_EQ(enDG("SELECT COUNT(*) FROM TBBSPARTI WHERE BSPASILA='B'"), "2");
}

}  // namespace

namespace {

// Only looking, and only the help list: no edit, so no question on leaving.
TEST_F(SituacionTest, AnUntouchedPageIsLeftWithoutAQuestion) {
    // The rows without BSPAPRES are the delicate ones: a default the page fills in for itself must
    // not count as an edit. The fractions 2.5 and 37.5 must likewise survive being shown and read
    // back.
    const struct {
        const char* caso;
        const char* columnas;
        const char* valores;
        bool ayuda;
    } casos[] = {
        {"empty", "", "", false},
        {"empty, help", "", "", true},
        {"unemployed", ", BSPASILA, BSPAPRES, BSPAFEDP, BSPAANOP", ", 'D', 'S', '2004-03-01', 1",
         false},
        {"working", ", BSPASILA, BSPANEMT, BSPAFORJ, BSPACNAE", ", 'T', 'Empresa', 'A', '123'",
         true},
        {"grant", ", BSPASILA, BSPAMODA, BSPAFPBE", ", 'B', 'B', '2021-01-01'", false},
        {"unemployed, benefit not given", ", BSPASILA", ", 'I'", true},
        {"first job, benefit not given", ", BSPASILA, BSPAANOP", ", 'D', 2.5", true},
        {"contract", ", BSPASILA, BSPAMODA, BSPAFCON, BSPAJCON", ", 'B', 'C', '2021-01-01', 37.5",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // abre adds the same participant each time, so the previous case's rows are removed from
        // both databases first.
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI"});
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
        FrmPARSL* p = abre(c.columnas, c.valores);
        ASSERT_NE(p, nullptr);
        if (c.ayuda) {
            // The help list is looked at and closed.
            modal.answer([](QDialog& d) {
                d.reject();
                return int(QDialog::Rejected);
            });
            modal.clear();
            p->BotonAyuda()->click();
            EXPECT_EQ(modal.count(), 1);
        }
        modal.clear();
        Pulsa(p->Boton(Pagina::MenuParticipante));
        // Still being loaded means the page asked something. Answering "Sí" lets it close, while
        // the recorded message remains and makes the count below fail for this case only.
        if (Formularios::Cargado("FrmPARSL")) {  // so the next case starts afresh
            modal.press("Sí");
            Pulsa(p->Boton(Pagina::MenuParticipante));
        }
        EXPECT_EQ(modal.count(), 0) << (modal.count() ? modal.last().text.toStdString() : "");
        // Closes the participant's menu if it is open, so that the next abre does not start from a
        // leftover one.
        if (FrmMPAR* m = menuParticipante(false)) Pulsa(m->Boton(MenuParticipante::Volver));
    }
}

}  // namespace

namespace {
// What in a frame overlaps the given widget (its visible siblings).
QStringList Solapes(const QWidget* w) {
    QStringList solapes;
    // Only direct children of the same parent are compared, as their geometries share one
    // coordinate system. Neighbours that merely touch do not count: a box over x 0 to 9 and one
    // starting at 10 do not intersect.
    for (const QWidget* otro :
         w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (otro != w && otro->isVisibleTo(w->parentWidget()) &&
            otro->geometry().intersects(w->geometry()))
            solapes << otro->objectName() + "(" + otro->property("Index").toString() + ")";
    return solapes;
}
// Whether a wrapped label holds its whole text.
bool Cabe(const QLabel* l) {
    // Lays the text out wrapped to the label's inner width. Too many lines exceed the height; a
    // single word longer than a line exceeds the width, so both are compared.
    const QRect necesario = l->fontMetrics().boundingRect(
        l->contentsRect(), Qt::TextWordWrap | int(l->alignment()), l->text());
    return necesario.height() <= l->contentsRect().height() &&
           necesario.width() <= l->contentsRect().width();
}
}  // namespace

// The activity and occupation descriptions show their whole text wrapped, and
// the frame the "has worked" tick shows stands clear of its box, in both
// languages.
class DescripcionesTest : public SituacionTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(DescripcionesTest, DescriptionsWrapWholeAndTheWorkedFrameOverlapsNothing) {
    // Screenshots are saved only when this variable names a folder; the checks are the same
    // without it.
    const QString carpeta = qEnvironmentVariable("KESTRO_PANTALLAS_PNG");
    const QString actividad =
        "G - Comercio al por mayor e intermediarios del comercio, excepto de vehículos de "
        "motor y motocicletas";
    const QString ocupacion = "2 - TÉCNICOS Y PROFESIONALES CIENTÍFICOS E INTELECTUALES";
    {
        const char* letra = GetParam();
        if (!principal) arranca();  // it reads the configured language
        // Both globals describe the language and change together, before the page is built.
        vgsIdioma = letra;
        vgiNumIdioma = vgsIdioma == "E" ? 2 : 1;
        FrmPARSL* p = abre();
        ASSERT_NE(p, nullptr);
        p->optDato(0)->click();
        // The tick is what brings up FrameTRAN in the second frame.
        p->chkDato(2)->setChecked(true);
        p->Boton(Pagina::Siguiente)->click();
        QWidget* tran = p->findChild<QGroupBox*>("FrameTRAN");
        ASSERT_TRUE(tran && tran->isVisible());
        // The descriptions are set in the text fields, and the labels are expected to follow them;
        // no look-up in the tables is involved.
        p->txtDato(3)->setText(actividad);
        p->txtDato(12)->setText(actividad);
        p->txtDato(14)->setText(ocupacion);
        EXPECT_TRUE(Solapes(tran).isEmpty()) << Solapes(tran).join(", ").toStdString();
        for (int i : {3, 12, 14}) {
            SCOPED_TRACE(i);
            QLabel* l = nullptr;
            // All description labels share one object name, so the Index property picks the one
            // that belongs to field i.
            for (QLabel* d : p->findChildren<QLabel*>("lblDescripcion"))
                if (d->property("Index").toInt() == i) l = d;
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->text(), p->txtDato(i)->text());
            EXPECT_TRUE(Cabe(l)) << l->width() << "x" << l->height() << " needs "
                                 << l->fontMetrics()
                                        .boundingRect(l->contentsRect(), Qt::TextWordWrap,
                                                      l->text())
                                        .height();
            EXPECT_TRUE(Solapes(l).isEmpty()) << Solapes(l).join(", ").toStdString();
        }
        if (!carpeta.isEmpty()) p->grab().save(carpeta + "/FrmPARSL_" + letra + "_TRAN.png");
        // Back to the first frame to choose another situation, whose second frame carries the
        // occupation description.
        p->Boton(Pagina::Anterior)->click();
        p->optDato(2)->click();
        p->Boton(Pagina::Siguiente)->click();
        ASSERT_TRUE(p->Frame(2)->isVisible());
        if (!carpeta.isEmpty()) p->grab().save(carpeta + "/FrmPARSL_" + letra + "_TRAB.png");
        // A look-up that clears the code clears what the label shows.
        p->txtDato(14)->clear();
        for (QLabel* d : p->findChildren<QLabel*>("lblDescripcion"))
            if (d->property("Index").toInt() == 14) {
                EXPECT_EQ(d->text(), "");
            }
        p->txtDato(14)->setText(ocupacion);
    }
    // Puts the globals back to the first language for the tests that follow.
    vgsIdioma = "C";
    vgiNumIdioma = 1;
}

// Runs the test once per language, since the captions around the descriptions differ in length.
INSTANTIATE_TEST_SUITE_P(Idiomas, DescripcionesTest, ::testing::Values("C", "E"));
