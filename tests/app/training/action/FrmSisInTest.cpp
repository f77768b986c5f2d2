/*
 * Exercises the project-process screen: its date and text checks, its three pages, what a save
 * stores and how it can be left. SetUp() gives entity B's action the one type whose code makes the
 * menu offer this screen, and adds the application row its proposed dates come from. Tests change
 * rows before abre(), because the screen reads them as it opens. Dates are typed and shown as
 * dd/mm/yyyy but stored year first. The last test skips the menu and opens the screen through the
 * dispatcher, with the globals set by hand.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/training/action/FrmMDATR.h"
#include "app/training/action/FrmSisIn.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/training/action/MenuAccionFixture.h"

using kestro::test::borraPendientes;
using kestro::test::MenuAccion;
using kestro::test::MenuAccionTest;
using kestro::test::Pulsa;
using kestro::test::SistemaInsercion;
using kestro::test::Teclea;
using kestro::test::TempProgramFolder;

namespace {

const QColor kVerde(0, 128, 0);

// Action 1 of entity B, of a type with a final report, whose only screen
// code is "SIIN".
class FrmSisInTest : public MenuAccionTest {
  protected:
    void SetUp() override {
        MenuAccionTest::SetUp();
        Registra_FrmMDATR();
        Registra_FrmSisIn();
        // Runs after the base fixture, which provides the databases. Type 21 is not in the shipped
        // table, so its row with the code SIIN is added next; the menu shows the project-process
        // button because of that code.
        TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET TIPOAC=21 WHERE NIF='B22222222'"});
        TempProgramFolder::exec(
            folder.basesPath() + kestro::test::shippedFileName("BASAUX"),
            {"INSERT INTO Tabla_TIAC_TIJUS_TR (CODACC, DESCCAS, DESCEUS, TIPOJUS) "
             "VALUES (21, 'Tipo 21', 'Mota 21', 'SIIN')"});
        // The dates shown in the two read-only fields come from this row: 2005-03-01 appears as
        // 01/03/2005 and 2005-09-30 as 30/09/2005.
        TempProgramFolder::exec(
            tr, {"INSERT INTO TBBSTRAC (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, BSACFECINI, "
                 "BSACFECFIN) VALUES ('B22222222', '001', 31, 1, '2005-03-01', '2005-09-30')"});
    }
    void TearDown() override {
        MenuAccionTest::TearDown();
        for (const char* f : {"FrmMDATR", "FrmSisIn"}) Formularios::Quita_Registro(f);
    }

    void sql(const QString& base, const QString& s) { TempProgramFolder::exec(base, {s}); }
    // The column name is pasted into the query, so it has to be a plain name or expression that is
    // valid in SQL. The filter keeps to file 31.
    QString columna(const QString& c) {
        return escalar(
            tr, "SELECT " + c + " FROM TBBSTRAC_J WHERE BSTRNIF='B22222222' AND BSTRNEXP=31");
    }

    // The entity's training list, a double click on the action, then the
    // menu's project-process button.
    void abre() {
        abreMenu();
        ASSERT_NE(menu(), nullptr);
        // Checked before the click, so a mistake in the type or its code is reported here and not
        // as a screen that failed to open.
        ASSERT_TRUE(menu()->Boton(MenuAccion::SistemaInsercion)->isVisible());
        Pulsa(menu()->Boton(MenuAccion::SistemaInsercion));
        ASSERT_NE(pantalla(), nullptr);
        activa();
    }
    // Focus only moves inside the active window.
    void activa() {
        QWidget* ventana = pantalla()->window();
        ventana->activateWindow();
        QApplication::setActiveWindow(ventana);
    }
    FrmSisIn* pantalla() { return qobject_cast<FrmSisIn*>(Formularios::Cargado("FrmSisIn")); }
    QLineEdit* fecha(int i) { return pantalla()->txtFecha(i); }
    QPlainTextEdit* texto(int i) { return pantalla()->txtTexto(i); }

    void pulsa(int boton) { Pulsa(pantalla()->Boton(boton)); }
    // Both definitive dates and the three texts, page by page.
    void rellena() {
        // Fields 2 and 3 are the definitive dates. Text numbers run against the pages: 6 is on
        // page 1, 5 on page 2 and 4 on page 3.
        Teclea(fecha(2), "01/04/2005");
        Teclea(fecha(3), "15/10/2005");
        texto(6)->setPlainText("Desarrollo");
        texto(5)->setPlainText("Resultados");
        texto(4)->setPlainText("Uso");
    }
};

TEST_F(FrmSisInTest, OpensFromTheMenuWithTheApplicationDatesAndPagesThroughTheTexts) {
    abre();
    FrmSisIn* p = pantalla();
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->size(), QSize(788, 465));
    EXPECT_EQ(fecha(0)->text(), "01/03/2005");
    EXPECT_EQ(fecha(1)->text(), "30/09/2005");
    // The proposed dates can be seen but not edited; the definitive ones below are for the user to
    // type.
    EXPECT_TRUE(fecha(0)->isReadOnly());
    EXPECT_TRUE(fecha(1)->isReadOnly());
    EXPECT_FALSE(fecha(2)->isReadOnly());
    EXPECT_EQ(p->Etiqueta(2)->text(), "Fecha definitiva de inicio:");
    EXPECT_EQ(p->Etiqueta(6)->text(), "Indique el proceso de desarrollo del proyecto");
    EXPECT_EQ(p->Boton(SistemaInsercion::MenuPrincipal)->text(), "Menu Principal");
    EXPECT_EQ(p->Boton(SistemaInsercion::Grabar)->text(), "Grabar");

    // Page 1 in front; the buttons walk 1 - 2 - 3 and back.
    struct Paso {
        int boton;
        int pagina;
        bool anterior, siguiente;
    };
    EXPECT_EQ(p->Pagina_Frente(), 1);
    EXPECT_FALSE(p->Boton(SistemaInsercion::Anterior)->isVisible());
    EXPECT_TRUE(p->Boton(SistemaInsercion::Siguiente)->isVisible());
    EXPECT_TRUE(texto(6)->isVisible());
    // Each step gives the button, the page it must reach and which buttons remain visible.
    // Anterior disappears on page 1 and Siguiente on page 3, so the walk cannot leave the range 1
    // to 3.
    const Paso pasos[] = {{SistemaInsercion::Siguiente, 2, true, true},
                          {SistemaInsercion::Siguiente, 3, true, false},
                          {SistemaInsercion::Anterior, 2, true, true},
                          {SistemaInsercion::Anterior, 1, false, true}};
    for (const Paso& s : pasos) {
        pulsa(s.boton);
        EXPECT_EQ(p->Pagina_Frente(), s.pagina);
        EXPECT_EQ(p->Boton(SistemaInsercion::Anterior)->isVisible(), s.anterior) << s.pagina;
        EXPECT_EQ(p->Boton(SistemaInsercion::Siguiente)->isVisible(), s.siguiente) << s.pagina;
        // The text number is 7 minus the page, so page 2 must show text 5.
        EXPECT_TRUE(texto(7 - s.pagina)->isVisible()) << s.pagina;
    }

    // Enter in a text is a line break.
    texto(6)->setFocus();
    QTest::keyClicks(texto(6), "a");
    QTest::keyClick(texto(6), Qt::Key_Return);
    QTest::keyClicks(texto(6), "b");
    EXPECT_EQ(texto(6)->toPlainText(), "a\nb");
    EXPECT_TRUE(texto(6)->hasFocus());
}

TEST_F(FrmSisInTest, TheChecksNameTheFirstMissingOrWrongField) {
    abre();
    struct Caso {
        const char* inicio;
        const char* fin;
        bool textos;
        const char* mensaje;
        int foco;  // date field, or -page of the text
    };
    // The cases follow the order of the checks. 31/02/2005 has the right form but is no real day,
    // while "1-4" lacks the form. A start of 16/10 after an end of 15/10 is refused, but equal
    // dates pass, which is why the last case gets as far as the texts.
    const Caso casos[] = {
        {"", "", true, "Debe indicar el dato.", 2},
        {"01/04/2005", "", true, "Debe indicar el dato.", 3},
        {"31/02/2005", "15/10/2005", true, "El dato no es una fecha (Formato: dd/mm/aaaa)", 2},
        {"01/04/2005", "1-4", true, "El dato no es una fecha (Formato: dd/mm/aaaa)", 3},
        {"16/10/2005", "15/10/2005", true,
         "La fecha de inicio no puede superar la fecha de finalización.", 2},
        {"15/10/2005", "15/10/2005", false, "Debe indicar el dato.", -3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.inicio << " " << c.fin);
        modal.clear();
        // One screen serves all the cases, so both dates and the three texts are set every time
        // and nothing carries over from the case before.
        Teclea(fecha(2), c.inicio);
        Teclea(fecha(3), c.fin);
        if (!c.textos)
            for (int i : {4, 5, 6}) texto(i)->clear();
        else
            for (int i : {4, 5, 6}) texto(i)->setPlainText("x");
        pulsa(SistemaInsercion::Grabar);
        // A failed save stops at its first problem. In the first case both dates are empty, yet a
        // single box appears and the focus goes to field 2.
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, c.mensaje);
        EXPECT_EQ(modal.last().icon, int(TI_Informacion));
        // A negative value stands for a page: -3 gives 7 - 3 = 4, the text of page 3.
        QWidget* foco = c.foco > 0 ? static_cast<QWidget*>(fecha(c.foco)) : texto(7 + c.foco);
        EXPECT_TRUE(foco->hasFocus());
    }
    // All three texts empty: the use text of page 3 first, brought to the
    // front while the page buttons stay on page 1.
    EXPECT_EQ(pantalla()->Pagina_Frente(), 3);
    EXPECT_EQ(pantalla()->Pagina(), 1);
    // The button counts from Pagina(), which is still 1, and not from the page in front. It
    // therefore leads to page 2, although page 3 was showing.
    pulsa(SistemaInsercion::Siguiente);
    EXPECT_EQ(pantalla()->Pagina_Frente(), 2);
    // With the text of page 3 filled, the next one asked for is that of page 2, so the texts are
    // checked from the last page backwards.
    texto(4)->setPlainText("Uso");
    modal.clear();
    pulsa(SistemaInsercion::Grabar);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_TRUE(texto(5)->hasFocus());

    // None of the refused saves above may have touched the row or the global flag.
    EXPECT_EQ(columna("BSTRSIFINI"), "");
    EXPECT_EQ(columna("BSTROKSI"), "0");
    EXPECT_FALSE(vgbOKSI);
}

TEST_F(FrmSisInTest, SavingStoresTheRowAndTheFinalReportFlags) {
    // No proposed dates anywhere: they take the definitive ones.
    sql(tr, "UPDATE TBBSTRAC SET BSACFECINI=NULL, BSACFECFIN=NULL");
    abre();
    EXPECT_EQ(fecha(0)->text(), "");
    rellena();
    modal.press("Aceptar");
    pulsa(SistemaInsercion::Grabar);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_TRUE(pantalla()->chkBSTROKSI()->isChecked());
    EXPECT_TRUE(vgbOKSI);
    // The final report's flag rises with the project texts alone; no evaluation was saved in this
    // test.
    EXPECT_TRUE(vgbOKIF);
    const std::pair<const char*, const char*> guardado[] = {
        {"BSTRFINI", "2005-04-01"},   {"BSTRFFIN", "2005-10-15"},   {"BSTRSIFINI", "2005-04-01"},
        {"BSTRSIFFIN", "2005-10-15"}, {"BSTRSIUTIL", "Desarrollo"}, {"BSTRSIREOB", "Resultados"},
        {"BSTRSIPRDE", "Uso"},        {"BSTROKSI", "-1"},           {"BSTROKIF", "-1"}};
    // Ten characters cover a date such as 2005-04-01 and drop any time stored after it. The
    // expected texts have ten characters or fewer, so the cut does not shorten them; a longer one
    // would fail here.
    for (const auto& [c, v] : guardado) EXPECT_EQ(columna(c).left(10), v) << c;
    EXPECT_EQ(indice("OKSI"), "-1");

    // A later failed check leaves the stored row and the flags alone.
    Teclea(fecha(3), "");
    modal.clear();
    pulsa(SistemaInsercion::Grabar);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_EQ(columna("BSTRSIFFIN").left(10), "2005-10-15");
    EXPECT_TRUE(vgbOKSI);
    EXPECT_EQ(columna("BSTROKSI"), "-1");

    // Back to the menu: the project-process label is green.
    Teclea(fecha(3), "15/10/2005");
    modal.clear();
    pulsa(SistemaInsercion::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(pantalla(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->Etiqueta(15)->palette().color(QPalette::WindowText), kVerde);
}

TEST_F(FrmSisInTest, AMissingRowIsAddedWithItsKey) {
    // Deleted before opening, so the save has to insert the row and fill its key from the current
    // action.
    sql(tr, "DELETE FROM TBBSTRAC_J WHERE BSTRNIF='B22222222'");
    abre();
    rellena();
    modal.press("Aceptar");
    pulsa(SistemaInsercion::Grabar);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The key columns and one text are joined into a single value, so one comparison covers them
    // all. In standard SQL a NULL in any part makes the whole result NULL, so a key column left
    // unset would also fail.
    EXPECT_EQ(escalar(tr,
                      "SELECT BSTRDIS || '/' || BSTRNEXP || '/' || BSTRNRO || '/' || "
                      "BSTRSIPRDE FROM TBBSTRAC_J WHERE BSTRNIF='B22222222'"),
              "001/31/1/Uso");
}

TEST_F(FrmSisInTest, LeavingWithUnsavedTextsAsksFirst) {
    abre();
    texto(5)->setPlainText("Sin grabar");
    // No leaves the screen open. Yes closes it, and the column must still be empty afterwards.
    modal.press("No");
    pulsa(SistemaInsercion::MenuPrincipal);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    ASSERT_NE(pantalla(), nullptr);

    modal.press("Sí");
    pulsa(SistemaInsercion::MenuPrincipal);
    EXPECT_EQ(pantalla(), nullptr);
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(columna("BSTRSIREOB"), "");
}

TEST_F(FrmSisInTest, TheProposedDatesFilledAtOpeningAreNoChange) {
    // One proposed date stored: both are taken from the application.
    sql(tr, "UPDATE TBBSTRAC_J SET BSTRFINI='2005-01-01' WHERE BSTRNIF='B22222222'");
    abre();
    EXPECT_EQ(fecha(0)->text(), "01/03/2005");
    EXPECT_EQ(fecha(1)->text(), "30/09/2005");
    pulsa(SistemaInsercion::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(pantalla(), nullptr);
    EXPECT_NE(menu(), nullptr);
}

TEST_F(FrmSisInTest, TheDispatcherOpensTheScreenForItsCode) {
    arranca();
    // No list or menu runs in this test, so the globals that identify the action and its database
    // are filled in by hand before the dispatcher is called.
    vgsEntNIF = "B22222222";
    vgsEntDiscri = "001";
    vgiAccExpediente = 31;
    vgiAccId = 1;
    vgsAccNombre = "Curso B";
    vgsBasePrograma = vgsBaseFormacion;
    // The screen stays editable in consultation.
    vpbConsultaIntermedio = true;
    // The dispatcher is given "SISIN", while the action type table holds "SIIN" for the menu.
    Abre_Pantalla("SISIN");
    ASSERT_NE(pantalla(), nullptr);
    // abre() was not used, so the window has to be activated here.
    activa();
    EXPECT_TRUE(pantalla()->isVisible());
    EXPECT_EQ(fecha(0)->text(), "01/03/2005");
    // Consultation mode is on, yet the definitive dates and the texts accept input and Grabar
    // stays visible.
    EXPECT_FALSE(fecha(2)->isReadOnly());
    EXPECT_FALSE(texto(4)->isReadOnly());
    EXPECT_TRUE(pantalla()->Boton(SistemaInsercion::Grabar)->isVisible());
}

}  // namespace
