/*
 * Opens the course screen from the action menu and checks what it writes to TBBS0901, what it
 * passes on to the action's own row in TBBSTRAC_J, and how it walks to the adviser screen. The
 * course row is written on opening, so later checks compare against a row that already exists.
 * Tests fill fields, queue the answers to the expected messages, press a button and then read the
 * tables. Teclea_Y_Deja types and leaves a field, for what happens on leaving it; setText is
 * enough where the save does the work. Texto(8021) is the message of a completed save.
 */
#include "tests/app/training/actiontypes/TiposAccionFixture.h"

using kestro::test::borraPendientes;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::TipoAccion;
using kestro::test::TiposAccionTest;

namespace {

// curso() searches again at each call and gives null after "Menu Principal" has unloaded the
// screen, which several tests use as their proof of leaving.
class CursoTest : public TiposAccionTest {
  protected:
    FrmCurso* curso() { return pantalla<FrmCurso>("FrmCurso"); }
    QString fila(const QString& columna) { return enTR1(columna, "TBBS0901", "0901"); }
};

TEST_F(CursoTest, TheFirstOpeningWritesTheRowAtOnceAndLeavingAsksNothing) {
    participante({"11111111"});
    participante({"22222222", 0, true});  // substituted: not counted
    vgsEntRazon = "Beta Kooperatiba";
    vgsEntMunicipio = "20069";
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    // The menu is gone while the course is open and is back after "Menu Principal".
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(curso()->size(), QSize(788, 465));
    EXPECT_EQ(curso()->Pagina_Frente(), 0);
    EXPECT_EQ(curso()->Frame(0)->title(), "CURSO");
    // The row is stored as incomplete (0) but already holds the entity's centre and the action's
    // name, so leaving untouched finds no change to ask about.
    EXPECT_EQ(fila("[0901OK]"), "0");
    EXPECT_EQ(fila("[0901ESES]"), "-1");
    EXPECT_EQ(fila("[0901NIFC]"), "B22222222");
    EXPECT_EQ(fila("[0901NOCE]"), "Beta Kooperatiba");
    EXPECT_EQ(fila("[0901MUNI]"), "20069");
    EXPECT_EQ(fila("[0901NOCU]"), "Curso B");
    // Two participants were added, but the substituted one is left out.
    EXPECT_EQ(fila("[0901PARE]"), "1");
    EXPECT_EQ(curso()->txtLinea(4)->text(), "Donostia-San Sebastián");
    // One code: no walk either way.
    EXPECT_TRUE(curso()->Boton(TipoAccion::PantallaSiguiente)->isHidden());
    EXPECT_TRUE(curso()->Boton(TipoAccion::PantallaAnterior)->isHidden());
    pulsa(curso(), TipoAccion::Siguiente);
    EXPECT_EQ(curso()->Pagina_Frente(), 1);
    pulsa(curso(), TipoAccion::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(curso(), nullptr);
    EXPECT_NE(menu(), nullptr);
}

TEST_F(CursoTest, TheSaveChecksDatesAndHoursBeforeWritingAnything) {
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    // The cases sit on the limits: 31/12/2003 is refused and 01/01/2004 accepted, and an end on
    // the same day as the start passes. Hours that are empty or "0" are refused, while "00" is
    // accepted.
    struct Caso {
        const char* inicio;
        const char* fin;
        const char* horas;
        int texto;  // the message; 8021 saved
    } casos[] = {
        {"31/12/2003", "", "10", 8072},
        {"01/01/2004", "", "10", 8021},
        {"02/03/2005", "01/03/2005", "10", 8034},
        {"01/03/2005", "01/03/2005", "10", 8021},
        {"01/03/2005", "", "", 8106},
        {"01/03/2005", "", "0", 8106},
        {"01/03/2005", "", "00", 8021},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio + std::string(" ") + c.horas);
        modal.clear();
        // The screen stays open between cases, so the stored date is cleared first; a date found
        // afterwards was written by this save.
        TempProgramFolder::exec(tr, {"UPDATE TBBS0901 SET [0901FINI]=NULL"});
        curso()->txtLinea(15)->setText(c.inicio);
        curso()->txtLinea(16)->setText(c.fin);
        curso()->txtNumero(0)->setText(c.horas);
        modal.press("Aceptar");
        pulsa(curso(), TipoAccion::Grabar);
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, Texto(c.texto));
        // A refused save must leave the date empty, which shows the checks run before the write.
        EXPECT_EQ(fila("[0901FINI]").isEmpty(), c.texto != 8021);
    }
    EXPECT_EQ(vgsOKESTR, "T");
}

TEST_F(CursoTest, MissingMandatoryDataSavedAnywayLeavesTheRecordIncomplete) {
    // Makes one field mandatory for this test, so that the save has something missing to ask
    // about.
    TempProgramFolder::exec(
        tr, {"INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES ('TBBS0901', '0901DICE', -1)"});
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    curso()->txtLinea(15)->setText("01/03/2005");
    curso()->txtNumero(0)->setText("10");
    // "Sí" saves in spite of the missing field and "Aceptar" closes the saved message. The hours
    // are stored, but the record stays at 0 and the state is "F".
    modal.press("Sí");
    modal.press("Aceptar");
    pulsa(curso(), TipoAccion::Grabar);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.seen()[0].text, Texto(8003) + "\r" + Texto(8032));
    EXPECT_EQ(fila("[0901OK]"), "0");
    EXPECT_EQ(fila("[0901HORE]").toDouble(), 10);
    EXPECT_EQ(vgsOKESTR, "F");
    // No: nothing is written and the field gets the focus on its page.
    curso()->txtNumero(0)->setText("20");
    modal.clear();
    modal.press("No");
    pulsa(curso(), TipoAccion::Grabar);
    EXPECT_EQ(modal.count(), 1);
    // The field shows 20 but the table keeps the 10 of the earlier save.
    EXPECT_EQ(fila("[0901HORE]").toDouble(), 10);
    EXPECT_EQ(curso()->Pagina_Frente(), 0);
}

TEST_F(CursoTest, TheTotalTaughtIsTheSumOfTheFourHoursOnceAllAreGiven) {
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    pulsa(curso(), TipoAccion::Siguiente);
    Teclea_Y_Deja(curso()->txtNumero(0), "40");
    Teclea_Y_Deja(curso()->txtNumero(2), "10");
    Teclea_Y_Deja(curso()->txtNumero(3), "5");
    // Three of the four hours are given and the total is still empty; the fourth makes it 40 + 10
    // + 5 + 2,5 = 57,5.
    EXPECT_EQ(curso()->txtNumero(7)->text(), "");
    Teclea_Y_Deja(curso()->txtNumero(6), "2,5");
    EXPECT_EQ(curso()->txtNumero(7)->text(), "57,5");
    // Whole hours only in the real hours, and four digits at most.
    Teclea_Y_Deja(curso()->txtNumero(0), "1,2345");
    // The comma is dropped and the fifth digit refused, so 1234 remains, shown with its thousands
    // point.
    EXPECT_EQ(curso()->txtNumero(0)->text(), "1.234");
}

// The adviser row has 20 hours from 01/03 to 30/06, the course 100 hours from 15/02 to 31/05. With
// 0904 in the type the action gets 100 + 20 = 120 hours, the earlier start and the later end.
// Without it the same row is ignored, and one empty hours field leaves the action's hours empty.
TEST_F(CursoTest, TheActionsHoursAndDatesTakeTheAdvisedActionsIn) {
    struct Caso {
        const char* tipoJus;
        const char* hima;  // "" leaves the total empty
        const char* horas;
        const char* inicio;
        const char* fin;
    } casos[] = {
        {"0901|0904", "0", "120", "2005-02-15", "2005-06-30"},
        {"0901", "0", "100", "2005-02-15", "2005-05-31"},
        {"0901", "", "", "2005-02-15", "2005-05-31"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoJus + std::string(" ") + c.hima);
        // Both tables are emptied so that no hours or dates carry over. The adviser row is
        // inserted even for the cases without 0904, to show that it does not count there.
        TempProgramFolder::exec(
            tr, {"DELETE FROM TBBS0904", "DELETE FROM TBBS0901",
                 "INSERT INTO TBBS0904 ([0904NIF], [0904DISC], [0904NEXP], [0904IDAC], [0904HORE], "
                 "[0904FINI], [0904FFIN]) VALUES ('B22222222', '001', 31, 1, 20, '2005-03-01', "
                 "'2005-06-30')"});
        abre(c.tipoJus);
        ASSERT_NE(curso(), nullptr);
        curso()->txtLinea(15)->setText("15/02/2005");
        curso()->txtLinea(16)->setText("31/05/2005");
        for (const auto& [i, t] :
             {std::pair<int, const char*>{0, "100"}, {2, c.hima}, {3, "0"}, {6, "0"}})
            curso()->txtNumero(i)->setText(QLatin1String(t));
        modal.press("Aceptar");
        pulsa(curso(), TipoAccion::Grabar);
        EXPECT_EQ(columna("BSTRHORA").toDouble(), QString(c.horas).toDouble());
        // An empty text also converts to 0, so this check tells no hours from zero hours.
        EXPECT_EQ(columna("BSTRHORA").isEmpty(), !*c.horas);
        EXPECT_EQ(columna("BSTRFINI").left(10), c.inicio);
        EXPECT_EQ(columna("BSTRFFIN").left(10), c.fin);
        // The course goes first and then the menu it returns to, so the next case opens both anew.
        Formularios::Descarga("FrmCurso");
        borraPendientes();
        Formularios::Descarga("FrmMDATR");
        borraPendientes();
    }
}

TEST_F(CursoTest, TheCentreAbroadAndTheOtherModalityShowTheirOwnFields) {
    vgsEntNIF = "B22222222";
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    FrmCurso& c = *curso();
    // isHidden reads the widget's own flag, so it answers the same when the field's page is not in
    // front.
    EXPECT_TRUE(c.txtDato(18)->isHidden());
    // Unticking swaps the municipality for the country and empties the code and name of the town;
    // ticking again empties the country. A hidden field thus keeps no old value that a save could
    // store.
    c.chkDato(0)->setChecked(false);
    EXPECT_FALSE(c.txtDato(18)->isHidden());
    EXPECT_TRUE(c.txtDato(3)->isHidden());
    EXPECT_EQ(c.txtLinea(3)->text(), "");
    EXPECT_EQ(c.txtLinea(4)->text(), "");
    c.txtLinea(18)->setText("Francia");
    c.chkDato(0)->setChecked(true);
    EXPECT_EQ(c.txtLinea(18)->text(), "");
    EXPECT_TRUE(c.txtDato(17)->isHidden());
    // The free text belongs to this entry alone; choosing another hides it and empties it.
    c.cmboDato(4)->setCurrentIndex(c.cmboDato(4)->findText("06 - Otras"));
    EXPECT_FALSE(c.txtDato(17)->isHidden());
    c.txtMemo(17)->setPlainText("Teleformación");
    c.cmboDato(4)->setCurrentIndex(1);
    EXPECT_TRUE(c.txtDato(17)->isHidden());
    EXPECT_EQ(c.txtMemo(17)->toPlainText(), "");
    // "Limpiar": No changes nothing, Yes empties the centre only.
    c.txtLinea(11)->setText("Directora");
    modal.press("No");
    pulsa(&c, TipoAccion::Centro);
    EXPECT_EQ(c.txtLinea(0)->text(), "B22222222");
    modal.press("Sí");
    pulsa(&c, TipoAccion::Centro);
    for (int i : {0, 2, 3, 11}) EXPECT_EQ(c.txtLinea(i)->text(), "") << i;
    EXPECT_EQ(c.cmboDato(1)->currentIndex(), -1);
    // The modality and the tick are not part of the centre and keep their values.
    EXPECT_EQ(c.cmboDato(4)->currentIndex(), 1);
    EXPECT_TRUE(c.chkDato(0)->isChecked());
}

}  // namespace

namespace {

TEST_F(CursoTest, AChangedTotalAsksBeforeTheParticipantsLoseTheirValidation) {
    // Three validated participants, counted again after each answer.
    for (const char* dni : {"11111111", "22222222", "33333333"})
        participante({dni, 0, false, true, true, {}, {}, ", BSPAOKDA", ", -1"});
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    EXPECT_EQ(curso()->txtNumero(1)->text(), "3");
    curso()->txtLinea(15)->setText("01/03/2005");
    // Four times 10 makes a total of 40 where none was stored, and that change is what raises the
    // question.
    for (int i : {0, 2, 3, 6}) curso()->txtNumero(i)->setText("10");
    modal.press("No");
    pulsa(curso(), TipoAccion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8103) + "\r" + Texto(8104) + "\r" + Texto(8105));
    // "No" stops the whole save: the total stays unwritten and the three validations stand.
    EXPECT_EQ(fila("[0901HITO]"), "");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR WHERE BSPAOKIF=-1"), "3");
    responde({"Sí", "Sí", "Aceptar"});
    pulsa(curso(), TipoAccion::Grabar);
    // The count was not cleared, so it is the one message of the refused save plus the three
    // answered here.
    EXPECT_EQ(modal.count(), 4);
    EXPECT_EQ(fila("[0901HITO]").toDouble(), 40);
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR WHERE BSPAOKIF=0 AND BSPAOKDA=0"), "3");
}

// vgiPantalla counts the screens from 1. Moving along the walk only hides a form, which is why the
// aseso pointer can still be used after going back; "Menu Principal" then unloads the hidden form
// too.
TEST_F(CursoTest, TheWalkHidesAndShowsItsScreensAndTheMenuUnloadsThemAll) {
    abre("0901|0904");
    ASSERT_NE(curso(), nullptr);
    EXPECT_FALSE(curso()->Boton(TipoAccion::PantallaSiguiente)->isHidden());
    pulsa(curso(), TipoAccion::PantallaSiguiente);
    auto* aseso = pantalla<FrmAseso>("FrmAseso");
    ASSERT_NE(aseso, nullptr);
    EXPECT_FALSE(curso()->isVisible());
    EXPECT_EQ(vgiPantalla, 2);
    EXPECT_TRUE(aseso->Boton(TipoAccion::PantallaSiguiente)->isHidden());
    // Unsaved changes: No stays, Yes reads the row again and goes on.
    aseso->txtLinea(11)->setText("Director");
    modal.press("No");
    pulsa(aseso, TipoAccion::PantallaAnterior);
    EXPECT_EQ(vgiPantalla, 2);
    modal.press("Sí");
    pulsa(aseso, TipoAccion::PantallaAnterior);
    EXPECT_EQ(vgiPantalla, 1);
    EXPECT_TRUE(curso()->isVisible());
    // The unsaved text is gone because the row was read again.
    EXPECT_EQ(aseso->txtLinea(11)->text(), "");
    pulsa(curso(), TipoAccion::MenuPrincipal);
    EXPECT_EQ(curso(), nullptr);
    EXPECT_EQ(pantalla("FrmAseso"), nullptr);
    EXPECT_NE(menu(), nullptr);
}

TEST_F(CursoTest, ARowThatCannotBeReadIsReportedAndNothingIsSaved) {
    // The table is dropped before the opening, so the first read already fails.
    TempProgramFolder::exec(tr, {"DROP TABLE TBBS0901"});
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    ASSERT_GE(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8600));
    // With no row read there is nothing to save, and leaving then asks no question.
    EXPECT_FALSE(curso()->Boton(TipoAccion::Grabar)->isEnabled());
    modal.clear();
    pulsa(curso(), TipoAccion::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_NE(menu(), nullptr);
}

}  // namespace

// From the last hours field Tab and Enter go on to "Grabar", never to the
// centre page laid behind the data page: what is typed next reaches no
// hidden field, and the save stores nothing the user did not see.
TEST_F(CursoTest, FromTheLastHoursFieldTheFocusGoesToGrabarAndNotBehindThePage) {
    abre("0901");
    ASSERT_NE(curso(), nullptr);
    // focusWidget answers for the active window only, so the window is made active before the
    // focus is checked.
    QApplication::setActiveWindow(curso()->window());
    pulsa(curso(), TipoAccion::Siguiente);
    ASSERT_EQ(curso()->Pagina_Frente(), 1);
    // Kept to compare after the save: this column must not change through keys typed out of sight.
    const QString forma = fila("[0901FJC]");
    for (const auto tecla : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Enter");
        QLineEdit* ultimo = curso()->txtNumero(6);
        ultimo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(ultimo, tecla);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), curso()->Boton(TipoAccion::Grabar));
        // A letter typed into a list would pick an entry; on the button it does nothing, so the
        // hidden list must still be at -1 below.
        QTest::keyClicks(QApplication::focusWidget(), "b");
    }
    EXPECT_EQ(curso()->cmboDato(0)->currentIndex(), -1);
    curso()->txtNumero(0)->setText("10");
    pulsa(curso(), TipoAccion::Grabar);  // any question on missing data answered Yes
    ASSERT_FALSE(modal.seen().empty());
    EXPECT_EQ(modal.last().text, Texto(8021));
    EXPECT_EQ(fila("[0901FJC]"), forma);
}
