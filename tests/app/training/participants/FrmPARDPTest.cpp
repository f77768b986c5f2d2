/*
 * Drives a participant's practice page, FrmPARDP, in a course that includes practice. The planned
 * hours go into TBBS0903 through planificadas and the participant's own through participante, and
 * both have to be in place before abreDP, because the page compares them on opening. Option 0
 * shows the block of a practice done and option 1 the block with the reason for one not done; the
 * tests switch between them, save, and read the messages, the focus and the TBBSPARTR row. The
 * attendance page, FrmPARDA, is opened as well where leaving an untouched page is checked.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>

#include "lib/messages/ClsTamsic.h"
#include "tests/app/training/participants/PaginasFixture.h"

using kestro::test::MenuAccion;
using kestro::test::MenuParticipante;
using kestro::test::Pagina;
using kestro::test::PaginasTest;
using kestro::test::Pulsa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;

namespace {

class PracticaTest : public PaginasTest {
  protected:
    void SetUp() override {
        PaginasTest::SetUp();
        tipo(2);  // a course with practice
    }
    // The action's planned practice hours (none: no row).
    void planificadas(const char* horas) {
        // Earlier rows go first, so a repeated call replaces the planned hours instead of adding a
        // second row. With nullptr the table is left empty.
        TempProgramFolder::exec(tr, {"DELETE FROM TBBS0903"});
        if (horas)
            TempProgramFolder::exec(
                tr, {QString("INSERT INTO TBBS0903 ([0903NIF], [0903DISC], [0903NEXP], "
                             "[0903IDAC], [0903EMPH]) VALUES ('B22222222', '001', 31, 1, %1)")
                         .arg(QLatin1String(horas))});
    }
    // The row the personal-data page creates for such an action.
    void recienCreado() {
        // -1 marks the practice as done and 0 is its hours, so the page opens on the first block
        // with nothing entered yet.
        participante(
            {"12345678", 0, false, false, false, "", "", ", BSPAPRAC, BSPANHOR", ", -1, 0"});
    }
    void graba(FrmPARDP* p) { Pulsa(p->Boton(Pagina::Grabar)); }
};

TEST_F(PracticaTest, TheFirstOpeningAsksWhyTheHoursDifferFromThePlannedOnes) {
    planificadas("120");
    recienCreado();
    FrmPARDP* p = abreDP("12345678");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->optDato(0)->isChecked());
    EXPECT_TRUE(p->Bloque(true)->isVisibleTo(p));
    EXPECT_FALSE(p->Bloque(false)->isVisibleTo(p));
    // The stored 0 is shown as it is, not replaced by the planned 120. The two differ, so the box
    // for the reason, txtMemo(9), appears and has to be filled.
    EXPECT_EQ(p->txtNumero(1)->text(), "0");
    EXPECT_TRUE(p->txtMemo(9)->isVisibleTo(p));
    graba(p);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_EQ(modal.last().icon, TI_Error);
    EXPECT_EQ(p->focusWidget(), p->txtMemo(9));
    EXPECT_EQ(enPARTR("12345678", "BSPAOKDP"), "0");
    // Once the hours equal the planned ones there is nothing to explain: leaving the field hides
    // the reason, and the save no longer asks for it.
    Teclea_Y_Deja(p->txtNumero(1), "120");
    EXPECT_FALSE(p->txtMemo(9)->isVisibleTo(p));
    graba(p);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enPARTR("12345678", "BSPANHOR"), "120.0");
    EXPECT_EQ(enPARTR("12345678", "BSPAOKDP"), "-1");
    EXPECT_TRUE(vgbParOKDP);
}

TEST_F(PracticaTest, SwitchingNoEmptiesThePracticeAndYesRefillsThePlannedHours) {
    planificadas("120");
    recienCreado();
    FrmPARDP* p = abreDP("12345678");
    ASSERT_NE(p, nullptr);
    // Values of three kinds, a date, a text and a list choice, are put in so that the switch below
    // has something to empty.
    p->txtDato(6)->setText("01/02/2005");
    p->txtDato(0)->setText("B11111111");
    p->cmboDato(3)->setCurrentIndex(1);
    p->optDato(1)->setChecked(true);
    EXPECT_FALSE(p->chkDato(0)->isChecked());
    EXPECT_TRUE(p->Bloque(false)->isVisibleTo(p));
    EXPECT_FALSE(p->Bloque(true)->isVisibleTo(p));
    // Details of a practice that was not done must not be saved, so the switch clears the block it
    // hides, hours included.
    EXPECT_TRUE(p->txtDato(6)->text().isEmpty());
    EXPECT_TRUE(p->txtDato(0)->text().isEmpty());
    EXPECT_TRUE(p->txtNumero(1)->text().isEmpty());
    EXPECT_EQ(p->cmboDato(3)->currentIndex(), -1);
    graba(p);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_EQ(p->focusWidget(), p->txtMemo(8));
    p->txtMemo(8)->setPlainText("Enfermedad");
    // Switching back clears the reason and fills in the planned 120, not the 0 that the row was
    // loaded with.
    p->optDato(0)->setChecked(true);
    EXPECT_TRUE(p->txtMemo(8)->toPlainText().isEmpty());
    EXPECT_EQ(p->txtNumero(1)->text(), "120");
    p->optDato(1)->setChecked(true);
    // The reason has to be typed again, because the switch to the first option removed it.
    p->txtMemo(8)->setPlainText("Enfermedad");
    graba(p);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enPARTR("12345678", "BSPAPRAC"), "0");
    EXPECT_EQ(enPARTR("12345678", "BSPAMNPR"), "Enfermedad");
}

TEST_F(PracticaTest, TheDatesAreReadDayFirstAndInOrder) {
    planificadas(nullptr);  // no planned hours: nothing filled or compared
    recienCreado();
    FrmPARDP* p = abreDP("12345678");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtNumero(1)->text(), "0");
    // The hours are 0 here too, but without a planned figure there is nothing to differ from, so
    // no reason is asked for.
    EXPECT_FALSE(p->txtMemo(9)->isVisibleTo(p));
    Teclea_Y_Deja(p->txtDato(6), "1/2/2005");
    EXPECT_EQ(p->txtDato(6)->text(), "01/02/2005");
    modal.clear();
    Teclea_Y_Deja(p->txtDato(7), "31/02/2005");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_EQ(p->focusWidget(), p->txtDato(7));
    // Start and end on the same day are accepted, and so is a start with no end; the save is
    // refused only when the start is the later of the two.
    struct Caso {
        const char* inicio;
        const char* fin;
        bool refusada;
    } casos[] = {{"02/02/2005", "01/02/2005", true},
                 {"01/02/2005", "01/02/2005", false},
                 {"02/02/2005", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.fin);
        // setText does not go through leaving the field, so it is the save that compares the
        // dates.
        p->txtDato(6)->setText(c.inicio);
        p->txtDato(7)->setText(c.fin);
        modal.clear();
        graba(p);
        ASSERT_GE(modal.count(), 1);
        if (c.refusada) {
            EXPECT_EQ(modal.last().text,
                      "La fecha de inicio no puede superar la fecha de finalización.");
            EXPECT_EQ(p->focusWidget(), p->txtDato(6));
        } else {
            EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
        }
    }
}

TEST_F(PracticaTest, ARowWrittenAfreshKeepsItsSubActionAndAnEmptyMandatoryListAsks) {
    planificadas("120");
    recienCreado();
    // Two columns are declared mandatory. The contract type, BSPAPTCO, draws the question;
    // BSPAFJUE is left empty too, yet the later save succeeds without asking.
    TempProgramFolder::exec(tr, {"INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES "
                                 "('TBBSPARTR', 'BSPAPTCO', -1), ('TBBSPARTR', 'BSPAFJUE', -1)"});
    FrmPARDP* p = abreDP("12345678");
    ASSERT_NE(p, nullptr);
    // Matching the planned hours keeps the demand for a reason out of the way.
    Teclea_Y_Deja(p->txtNumero(1), "120");
    // The row is gone by the time of the save: the write adds it whole.
    TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
    // "No" drops the save and puts the focus on the empty list, so the row is still absent when
    // the second graba runs.
    modal.press("No");
    graba(p);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(p->focusWidget(), p->cmboDato(3));  // the contract type, never the legal form
    p->cmboDato(3)->setCurrentIndex(1);
    graba(p);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The row is built from nothing here, so the sub-action code has to be written along with the
    // page's own fields.
    EXPECT_EQ(enPARTR("12345678", "BSPASUB"), "GV");
    // The column stores the first three characters of the chosen entry, not its whole text.
    EXPECT_EQ(enPARTR("12345678", "BSPAPTCO"), p->cmboDato(3)->currentText().left(3));
    EXPECT_EQ(enPARTR("12345678", "BSPAOKDP"), "-1");
    // Changing only a list asks on leaving.
    p->cmboDato(1)->setCurrentIndex(1);
    modal.press("No");
    Pulsa(p->Boton(Pagina::MenuParticipante));
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_NE(Formularios::Cargado("FrmPARDP"), nullptr);
}

}  // namespace

namespace {

// The final report's pages opened and left untouched: no question, whatever
// the row holds.
TEST_F(PracticaTest, AnUntouchedPageIsLeftWithoutAQuestion) {
    // What the row holds before the page opens: zero hours with and without planned ones, hours
    // that differ with their reason, a practice not done, and a row with no practice data.
    const struct {
        const char* planificadas;
        const char* columnas;
        const char* valores;
    } casos[] = {
        {"120", ", BSPAPRAC, BSPANHOR", ", -1, 0"},
        {nullptr, ", BSPAPRAC, BSPANHOR", ", -1, 0"},
        {"120", ", BSPAPRAC, BSPANHOR, BSPAFEIN, BSPAMNHP", ", -1, 100.5, '2005-02-01', 'Menos'"},
        {"120", ", BSPAPRAC", ", 0"},
        {"120", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valores);
        // The cases reuse one DNI, so the participant is removed from both databases before it is
        // created again.
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI"});
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
        planificadas(c.planificadas);
        participante({"12345678", 0, false, false, false, "", "", c.columnas, c.valores});
        for (int pagina : {MenuParticipante::Asistencia, MenuParticipante::Practicas}) {
            SCOPED_TRACE(pagina);
            abrePagina(MenuAccion::InformeFinal, "12345678", pagina);
            const char* nombre = pagina == MenuParticipante::Asistencia ? "FrmPARDA" : "FrmPARDP";
            // The base class is enough, since just the button common to both pages is used.
            auto* p = qobject_cast<PaginaParticipante*>(Formularios::Cargado(nombre));
            ASSERT_NE(p, nullptr);
            modal.clear();
            Pulsa(p->Boton(Pagina::MenuParticipante));
            EXPECT_EQ(modal.count(), 0) << (modal.count() ? modal.last().text.toStdString() : "");
            // Reached with the page still loaded only if a question came up. "Sí" then closes it,
            // so one failing case does not spoil the next.
            if (Formularios::Cargado(nombre)) {
                modal.press("Sí");
                Pulsa(p->Boton(Pagina::MenuParticipante));
            }
            if (FrmMPAR* m = menuParticipante(true)) Pulsa(m->Boton(MenuParticipante::Volver));
        }
    }
}

}  // namespace

namespace {
// The practice block in both languages: the first box of every row stands in
// the one column of boxes, the responsible person's included.
TEST_F(PracticaTest, EveryRowOfThePracticeStartsInTheColumnOfBoxes) {
    planificadas("120");
    recienCreado();
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // The language is set before the page is built, and the two globals have to agree: "C"
        // goes with 1 and "E" with 2.
        vgsIdioma = idioma;
        vgiNumIdioma = vgsIdioma == "E" ? 2 : 1;
        FrmPARDP* p = abreDP("12345678");
        ASSERT_NE(p, nullptr);
        QWidget* bloque = p->Bloque(true);
        std::map<int, int> primeras;  // row top -> left of its first box
        // Direct children only: the inner edit of a list would otherwise count as a box of its
        // own.
        for (QWidget* w : bloque->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(bloque) ||
                !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
                continue;
            // Rows are 26 pixels apart, and adding 4 tolerates boxes that stand slightly higher.
            // Tops from 22 to 47 all fall in row 1, while 48 starts row 2.
            const int fila = (w->y() + 4) / 26;
            primeras[fila] = primeras.count(fila) ? std::min(primeras[fila], w->x()) : w->x();
        }
        // Guards the loop below, which would pass trivially if no boxes were found.
        ASSERT_GE(primeras.size(), 6u);
        for (const auto& [fila, izquierda] : primeras) {
            SCOPED_TRACE(fila);
            EXPECT_EQ(izquierda, primeras.begin()->second);
        }
        EXPECT_EQ(p->txtDato(2)->x(), primeras.begin()->second);
        // The page is unloaded so that the next language builds it anew.
        Formularios::Descarga_Todos();
        kestro::test::borraPendientes();
    }
}

// The page opens with the focus where its state asks for the first entry:
// the start date of a practice done, the reason of one not done.
TEST_F(PracticaTest, ThePageOpensWithTheFocusOnItsFirstField) {
    planificadas("120");
    const struct {
        const char* valores;
        std::function<QWidget*(FrmPARDP&)> foco;
    } casos[] = {
        {", -1", [](FrmPARDP& p) -> QWidget* { return p.txtDato(6); }},
        {", 0", [](FrmPARDP& p) -> QWidget* { return p.txtMemo(8); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valores);
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI"});
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
        participante({"12345678", 0, false, false, false, "", "", ", BSPAPRAC", c.valores});
        FrmPARDP* p = abreDP("12345678");
        ASSERT_NE(p, nullptr);
        // Focus changes still queued from the opening are carried out before the focus is read.
        QCoreApplication::processEvents();
        QWidget* foco = c.foco(*p);
        EXPECT_TRUE(foco->isVisible());
        // This asks for the focus of the whole application, which is stricter than the page's own
        // focusWidget() used in the other tests.
        EXPECT_EQ(QApplication::focusWidget(), foco);
        modal.press("Sí");  // the planned hours it filled in are not kept
        Pulsa(p->Boton(Pagina::MenuParticipante));
        if (FrmMPAR* m = menuParticipante(true)) Pulsa(m->Boton(MenuParticipante::Volver));
    }
}

}  // namespace
