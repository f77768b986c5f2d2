/*
 * Works the FrmMaque screen, a list of models with a detail for each, against TBBS1301 and the
 * participant tables of both databases. It covers when a model counts as complete, how a new one
 * is stored, and what a successful and a failed delete leave behind. Tests insert models and
 * participants first, open the screen through the menu's walk, press its buttons and read the rows
 * back.
 */
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "tests/app/training/activities/ActividadesFixture.h"

namespace {

using kestro::test::ActividadesTest;
using kestro::test::Maquetas;
using kestro::test::Pulsa;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

// Starts with a space so that it can follow a column list directly. It picks the models of the
// action and not one model, so reading a plain column needs a single row in the table.
const QString kFila1301 =
    QStringLiteral(" FROM TBBS1301 WHERE [1301NIF]='B22222222' AND [1301NEXP]=31 AND [1301IDAC]=1");

class MaquetasTest : public ActividadesTest {
  protected:
    // A model with every mandatory column given.
    void maqueta(int piId, int piParticipantes) {
        // The participant count is written as given, without adding anyone to the participant
        // tables. Type '3' corresponds to optDato(2), and the flag starts at 0 so that a change to
        // -1 shows.
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS1301 ([1301NIF], [1301DISC], [1301NEXP], [1301IDAC], "
                         "[1301IDPR], [1301NOPR], [1301FINI], [1301FFIN], [1301ACPR], [1301CECO], "
                         "[1301TIPA], [1301PARE], [1301OK]) VALUES ('B22222222', '001', 31, 1, "
                         "%1, 'MAQUETA %1', '2005-02-01', '2005-06-30', '801', 'Centro', '3', "
                         "%2, 0)")
                     .arg(piId)
                     .arg(piParticipantes)});
    }
    void abreMaquetas() {
        camina(kMaquetas);
        ASSERT_NE(maque(), nullptr);
    }
    // Finds the model's row by making each row current in turn, since value reads from the current
    // one; column 16 holds the id. The grid is left on the row found. With no match the result is
    // 0 and the last row stays current.
    int filaDeMaqueta(int piId) {
        kestro::ui::ListGrid& g = *maque()->Lista();
        for (int f = 1; f <= g.rowCount(); ++f) {
            g.setCurrentRow(f);
            if (g.value(16).toLong() == piId) return f;
        }
        return 0;
    }
};

// Completeness needs at least one participant and no unvalidated one: an empty list gives 0, one
// validated out of two gives 0, and two out of two gives -1.
TEST_F(MaquetasTest, AModelIsCompleteOnlyWithAllItsParticipantsValidated) {
    struct Caso {
        std::vector<bool> validados;
        const char* ok;
    } casos[] = {
        {{}, "0"},
        {{true, false}, "0"},
        {{true, true}, "-1"},
    };
    maqueta(2, 0);
    abreMaquetas();
    EXPECT_TRUE(maque()->Boton(Maquetas::PantallaAnterior)->isHidden());  // the walk's first screen
    EXPECT_TRUE(maque()->Boton(Maquetas::PantallaSiguiente)->isHidden());
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "row " << &c - casos);
        // Participants live in both databases, so both tables are emptied; otherwise people from
        // the previous case would be counted, or inserted twice.
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI"});
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
        int n = 0;
        for (bool v : c.validados) {
            // Gives 20000000, 20000001 and so on, eight characters for up to ten people.
            const std::string dni = "2000000" + std::to_string(n++);
            participante({dni.c_str(), 2, false, v});
        }
        // The screen stays open between cases, and Modificar has to pick up the rows changed
        // underneath it.
        TempProgramFolder::exec(tr, {QString("UPDATE TBBS1301 SET [1301PARE]=%1").arg(n)});
        maque()->Lista()->setCurrentRow(filaDeMaqueta(2));
        Pulsa(maque()->Boton(Maquetas::Modificar));
        EXPECT_TRUE(maque()->optDato(2)->isChecked());
        // The size is tested first, so the empty case never reads validados[1]. Checking the
        // second person is enough because the first is validated in both two-person cases.
        EXPECT_EQ(maque()->Etiqueta(22)->isHidden(), c.validados.size() == 2 && c.validados[1]);
        // Volver is the step that writes [1301OK]; the detail has no save here.
        Pulsa(maque()->Boton(Maquetas::Volver));
        EXPECT_EQ(enTR("SELECT [1301OK]" + kFila1301), QLatin1String(c.ok));
    }
    EXPECT_EQ(vgsOKESTR, "T");
}

TEST_F(MaquetasTest, ANewModelIsSavedWithNoParticipantsAndOpensTheirList) {
    abreMaquetas();
    Pulsa(maque()->Boton(Maquetas::Anadir));
    maque()->txtLinea(0)->setText("01/02/2005");
    maque()->txtLinea(1)->setText("30/06/2005");
    maque()->txtLinea(2)->setText("Maqueta nueva");
    maque()->txtLinea(5)->setText("801");
    maque()->txtLinea(7)->setText("Centro");
    modal.clear();
    Pulsa(maque()->Boton(Maquetas::Grabar));
    // With the text boxes filled, the missing participant type is what stops the save.
    EXPECT_EQ(modal.last().text, Texto(8092));  // no participant type yet
    maque()->optDato(0)->click();
    Pulsa(maque()->Boton(Maquetas::Grabar));
    EXPECT_EQ(modal.last().text, Texto(8021));
    // In SQLite a NULL operand makes the whole concatenation NULL, so this also shows that the
    // four columns are filled: id 1 in an empty table, no participants, complete, and type 1 from
    // optDato(0).
    EXPECT_EQ(enTR("SELECT [1301IDPR] || '|' || [1301PARE] || '|' || [1301OK] || '|' || "
                   "[1301TIPA]" +
                   kFila1301),
              "1|0|-1|1");
    EXPECT_EQ(maque()->Modo(), "M");
    EXPECT_EQ(maque()->Etiqueta(22)->text(), Texto(8062));
    // The button appears once the save has given the model an id for participants to refer to.
    ASSERT_FALSE(maque()->Boton(Maquetas::Participantes)->isHidden());
    Pulsa(maque()->Boton(Maquetas::Participantes));
    EXPECT_FALSE(maque()->isVisible());
    EXPECT_EQ(vgsPantallaOrigen, "1301");
    // The id of the model just saved, left for the participants' list along with the screen code.
    EXPECT_EQ(vgiSubId, 1);
    ASSERT_NE(lista(), nullptr);
}

TEST_F(MaquetasTest, DeletingAModelTakesItsParticipantsFromBothDatabases) {
    WaitRecorder esperas;
    maqueta(2, 2);
    maqueta(3, 1);
    TempProgramFolder::exec(tr, {"INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], "
                                 "[0901IDAC], [0901PARE]) VALUES ('B22222222', '001', 31, 1, 3)"});
    participante({"30000001", 2, false, true});
    participante({"30000002", 2, false, true});
    participante({"30000003", 3, false, true});
    abreMaquetas();
    maque()->Lista()->setCurrentRow(filaDeMaqueta(2));
    Pulsa(maque()->Boton(Maquetas::Borrar));
    // A delete asks two questions, so two answers are queued.
    modal.press("Sí");
    modal.press("Sí");
    Pulsa(maque()->Boton(Maquetas::Grabar));
    // GROUP_CONCAT lists the ids that remain, so this checks both that model 2 went and that model
    // 3 stayed.
    EXPECT_EQ(enTR("SELECT GROUP_CONCAT([1301IDPR])" + kFila1301), "3");
    EXPECT_EQ(enDG("SELECT GROUP_CONCAT(BSPADNI) FROM TBBSPARTI"), "30000003");
    EXPECT_EQ(enTR("SELECT GROUP_CONCAT(BSPADNI) FROM TBBSPARTR"), "30000003");
    // The course's recorded participants, its screen not loaded.
    EXPECT_EQ(enTR("SELECT [0901PARE] FROM TBBS0901"), "1");
    EXPECT_EQ(maque()->Lista()->rowCount(), 1);
}

TEST_F(MaquetasTest, AFailedModelDeleteKeepsItsParticipants) {
    maqueta(2, 1);
    participante({"30000001", 2, false, true});
    // The trigger aborts a delete on TBBS1301 alone. Participants could still be deleted, so
    // finding them in both databases shows that the failure held that step back too.
    TempProgramFolder::exec(tr, {"CREATE TRIGGER sin_borrar BEFORE DELETE ON TBBS1301 BEGIN "
                                 "SELECT RAISE(ABORT, 'bloqueado'); END"});
    abreMaquetas();
    maque()->Lista()->setCurrentRow(1);
    Pulsa(maque()->Boton(Maquetas::Borrar));
    modal.press("Sí");
    modal.press("Sí");
    Pulsa(maque()->Boton(Maquetas::Grabar));
    EXPECT_EQ(enTR("SELECT COUNT(*)" + kFila1301), "1");
    EXPECT_EQ(enDG("SELECT COUNT(*) FROM TBBSPARTI"), "1");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR"), "1");
    // The form stays in delete mode, with the model still there.
    EXPECT_EQ(maque()->Modo(), "B");
}

}  // namespace
