/*
 * Works the project data screen as a user would, through menu, fields, save and close, and checks
 * the rows it leaves in the databases. The project row is TBBSILPR_J, the partners are in
 * TBBSLASO_J and the companies in TBBSLARE. Closing, or a direct call of fm_Actualiza_PR_J,
 * derives OKDA from them, and closing stores it in TBBSACCI for the action list. Tests seed rows,
 * open a project by number with abre, and queue their answers in modal before the click that asks.
 * The modal count runs on until it is cleared, so most expected counts are running totals.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "app/insertion/project/CompletitudProyecto.h"
#include "app/insertion/project/FrmDALA.h"
#include "app/pickers/RegistroSelectores.h"
#include "platform/ui/BarraNX2.h"
#include "tests/app/insertion/project/ProyectoFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::DatosProyecto;
using kestro::test::MenuProyecto;
using kestro::test::Pulsa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;
using kestro::ui::ListGrid;

namespace {

const QString kSi = QStringLiteral("Sí");

// Entity A's projects on top of the shared fixture's (1 "IL" insertion type
// "03", 2 "AC"): one of each other variant.
class FrmDALATest : public kestro::test::ProyectoTest {
  protected:
    // Adds actions 7 to 10 to the base fixture's projects, one for each further variant: 7 works
    // with partners, 8 with created companies, and 9 and 10 are subtypes "80" and "87".
    void SetUp() override {
        ProyectoTest::SetUp();
        const QString acci =
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, TIPOAC, "
            "TIPOLA, SERVICIO, TIPO, ANIO, OKDA, OKDP, OKDE, OKDG, OKDC, OKDI, OKER, OKES) VALUES "
            "('A11111111', '000', ";
        // Action 7 is the one that starts with OKDA at -1. Actions 8, 9 and 10 start at 0, so a
        // later change of the flag shows that the screen wrote it.
        TempProgramFolder::exec(
            dg, {acci + "'ES', 7, 'FENDOR', 'Socios alfa', 17, 0, 'E01', 'LA', 'ES', '2005', -1, "
                        "0, 0, 0, 0, 0, 0, 0)",
                 acci + "'IL', 8, 'FENDOR', 'Empresas creadas', 18, 0, 'PCP', 'LA', 'IL', '2005', "
                        "0, 0, 0, 0, 0, 0, 0, 0)",
                 acci + "'80', 9, 'FENDOR', 'Ochenta', 19, 0, 'P01', 'LA', '80', '2005', 0, 0, 0, "
                        "0, 0, 0, 0, 0)",
                 acci + "'87', 10, 'FENDOR', 'Ochenta y siete', 20, 0, 'P01', 'LA', '87', '2005', "
                        "0, 0, 0, 0, 0, 0, 0, 0)"});
        QStringList filas;
        // Projects 3 and 7 get no row here. Project 3 relies on that to test how the save adds a
        // missing one.
        for (const char* p : {"'IL', 1", "'AC', 2", "'IL', 8", "'80', 9", "'87', 10"})
            filas << "INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                     "BSLA_PORINS_J, BSLA_PORINS) VALUES ('A11111111', '000', " +
                         QString::fromLatin1(p) + ", 33.5, 40)";
        TempProgramFolder::exec(la, filas);
    }
    // The screen is unloaded and the pending work carried out while the base fixture is still up;
    // the base teardown comes last.
    void TearDown() override {
        Formularios::Descarga("FrmDALA");
        borraPendientes();
        ProyectoTest::TearDown();
    }

    // "Datos específicos" of the project's menu; the menu greys it out for
    // subtype "80", whose screen is then shown straight from the state.
    FrmDALA& abre(int id) {
        EXPECT_GT(abreProyecto(id), 0);
        if (menu()->Boton(MenuProyecto::DatosProyecto)->isEnabled()) {
            menu()->Boton(MenuProyecto::DatosProyecto)->click();
        } else {
            // The menu's own handler is not run on this path, so the menu is unloaded by hand to
            // leave the same state as a click on the button would.
            Formularios::Descarga("FrmMDALA");
            Formularios::Muestra("FrmDALA");
        }
        borraPendientes();
        auto* f = qobject_cast<FrmDALA*>(Formularios::Cargado("FrmDALA"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Closes the screen with a "Menu Principal" button.
    void cierra(FrmDALA& f, int boton) {
        // The button is a parameter because more than one page has its own way back to the menu.
        Pulsa(f.Boton(boton));
        EXPECT_FALSE(Formularios::EstaCargado("FrmDALA"));
    }

    // Picks the yes option of each of the three training pairs, 0/1, 2/3 and 4/5, which a save
    // stores as "S" in three columns. With a pair left open the save asks a question first.
    static void contesta(FrmDALA& f) {
        for (int i : {0, 2, 4}) f.optDato(i)->click();
    }
    QString la_(const QString& sql) { return TempProgramFolder::scalar(la, sql); }
    QString dg_(const QString& sql) { return TempProgramFolder::scalar(dg, sql); }
    // The columns are passed on as a piece of SQL, so a caller can join several with || or ask for
    // IS NULL. One null makes a joined result null, which is why callers wrap doubtful columns in
    // IFNULL.
    QString fila(int id, const QString& columnas) {
        return la_(
            "SELECT " + columnas +
            " FROM TBBSILPR_J WHERE BSLA_NIF='A11111111' AND BSLA_IDPRO=" + QString::number(id));
    }
    // The payment goes into the SQL unquoted, so "NULL" stores a real null. The subtype is fixed
    // as 'ES', and project 7 is the default.
    void socio(int id, const QString& nombre, const QString& pago, bool completo,
               int proyecto = 7) {
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSLASO_J (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDS, BSLANOMB, "
                 "BSLADESE, BSLAOKSO) VALUES ('A11111111', '000', 'ES', " +
                 QString::number(proyecto) + ", " + QString::number(id) + ", '" + nombre + "', " +
                 pago + ", " + (completo ? "-1" : "0") + ")"});
    }
    // The number of employees is stored as the sum of men and women, so the seeded rows agree with
    // themselves.
    void empresa(const QString& sub, int proyecto, int id, bool completa, int hombres = 1,
                 int mujeres = 1) {
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSLARE (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDE, BSLANFE, "
                 "BSLANHO, BSLANMU, BSLANEM, BSLAOKRE) VALUES ('A11111111', '000', '" +
                 sub + "', " + QString::number(proyecto) + ", " + QString::number(id) +
                 ", '1234567', " + QString::number(hombres) + ", " + QString::number(mujeres) +
                 ", " + QString::number(hombres + mujeres) + ", " + (completa ? "-1" : "0") + ")"});
    }
    // Lives as long as the test, so the total takes in each wait the screen asks for from its
    // opening on.
    WaitRecorder esperas;
};

TEST_F(FrmDALATest, EachVariantOpensWithItsPagesAndCaptions) {
    // Subtype and insertion type decide the variant. Projects 1 and 8 are both "IL", yet 8 alone
    // has company pages; project 7 opens on page 4, the partners, and the others on page 0.
    struct Caso {
        int id;
        int frente;
        bool empresas;
        bool porcentajes;
        const char* titulo;  // company pages
    } casos[] = {
        {7, 4, false, false, "Relación de empresas"}, {2, 0, true, false, "EMPRESAS"},
        {8, 0, true, true, "EMPRESAS CREADAS"},       {1, 0, false, true, "EMPRESAS CREADAS"},
        {9, 0, false, false, "Relación de empresas"}, {10, 0, false, false, "Relación de empresas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        FrmDALA& f = abre(c.id);
        EXPECT_FALSE(Formularios::EstaCargado("FrmMDALA"));
        EXPECT_EQ(f.size(), QSize(788, 465));
        EXPECT_EQ(f.Pagina_Frente(), c.frente);
        EXPECT_EQ(!f.Boton(DatosProyecto::Empresas)->isHidden(), c.empresas);
        EXPECT_EQ(!f.Marco("FrameE")->isHidden(), c.empresas);
        EXPECT_EQ(!f.txtNumero(1)->isHidden(), c.porcentajes);
        EXPECT_EQ(!f.Etiqueta(13)->isHidden(), c.porcentajes);
        // The labels of the training centre and the insertions are the "IL" ones; their fields
        // always show.
        EXPECT_EQ(!f.Etiqueta(8)->isHidden(), c.porcentajes);
        EXPECT_FALSE(f.txtDato(5)->isHidden());
        EXPECT_EQ(f.Frame(2)->title(), c.titulo);
        EXPECT_EQ(f.Frame(4)->title(), "SOCIOS");
        EXPECT_EQ(f.Boton(DatosProyecto::Siguiente)->text(), "Siguiente >>");
        EXPECT_EQ(f.Boton(DatosProyecto::MenuPrincipal)->text(), "Menu Principal");
        EXPECT_EQ(f.Etiqueta(28)->text(),
                  "Para que un socio sea correcto tiene que tener un desembolso de al menos 2.000 "
                  "euros.");
        if (c.porcentajes) {
            // The row holds 33.5 and the screen shows it with a decimal comma.
            EXPECT_EQ(f.txtNumero(1)->text(), "33,5");
        }
        // Created companies have no expense nor consultancy hours.
        EXPECT_EQ(f.txtNumero(3)->isHidden(), c.id == 8 || c.id == 1);
        // Project 7 has the partners page in front, which carries its own button 15. The other
        // variants close with button 4 of page 0.
        cierra(f, c.id == 7 ? 15 : 4);
    }
    EXPECT_EQ(modal.count(), 1);  // closing the "AC" project: no company yet
    EXPECT_EQ(modal.last().text, "Recuerde que debe dar de alta al menos una empresa.");
}

TEST_F(FrmDALATest, ProjectDatesAreReadDayFirstAndOrdered) {
    FrmDALA& f = abre(9);
    // Leaving the field rewrites the date in full: day 1, month 2, not the second of January.
    Teclea_Y_Deja(f.txtLinea(0), "1/2/2005");
    EXPECT_EQ(f.txtLinea(0)->text(), "01/02/2005");
    Teclea_Y_Deja(f.txtLinea(1), "32/13/2005");
    // The text that cannot be read stays in the field, so the user can correct it instead of
    // typing it again.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_EQ(f.txtLinea(1)->text(), "32/13/2005");

    // One day later than the end: 8034, nothing written, the start date in front.
    contesta(f);
    // setText does not go through the leave check, so it is the save that has to compare the two
    // dates: 1 February against 31 January.
    f.txtLinea(1)->setText("31/01/2005");
    f.Boton(DatosProyecto::Siguiente)->click();
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.last().text, "La fecha de inicio no puede superar la fecha de finalización.");
    // The save was pressed after Siguiente, so the screen has to turn back to page 0 to show the
    // date at fault.
    EXPECT_EQ(f.Pagina_Frente(), 0);
    EXPECT_EQ(fila(9, "BSLA_FINI_PROSP_J IS NULL"), "1");

    // Equal dates pass and are stored as dates; the texts of page 2 go with them.
    f.txtLinea(1)->setText("1-2-05");
    f.txtMemo(6)->setPlainText("Dos contratos\nde seis meses");
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 3);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(f.txtLinea(1)->text(), "01/02/2005");
    // "1-2-05" was read as 1 February 2005, the same day as the start. The -1 marks the project
    // row complete, and SSS are the three answers given by contesta.
    EXPECT_EQ(fila(9,
                   "BSLA_FINI_PROSP_J || ' ' || BSLA_FFIN_PROSP_J || ' ' || BSLA_OKPR || ' ' || "
                   "BSLA_FORT_J || BSLA_FORTP_J || BSLA_FORP_J"),
              "2005-02-01 2005-02-01 -1 SSS");
    // A line break is a single character in the box and CR LF in the column.
    EXPECT_EQ(fila(9, "BSLA_INREAL_J"), "Dos contratos\r\nde seis meses");
    // Saved: leaving asks nothing.
    cierra(f, DatosProyecto::MenuPrincipal);
    EXPECT_EQ(modal.count(), 3);
}

// The training dates have no check of their own, yet a date column takes no
// other text: the save refuses it with 8049 and writes nothing. The
// follow-up, a multi-line box, is saved into its memo column whole.
TEST_F(FrmDALATest, ATextInATrainingDateIsRefusedByTheSaveAndTheFollowUpIsSavedWhole) {
    FrmDALA& f = abre(9);
    contesta(f);
    f.txtLinea(0)->setText("01/02/2005");
    f.txtLinea(1)->setText("28/02/2005");
    const QString seguimiento = QString::fromUtf8("Seguimiento mensual\ncon cada empresa");
    f.txtMemo(14)->setPlainText(seguimiento);
    // Set directly, so no check has seen this text before the save does.
    f.txtLinea(15)->setText("en marzo");
    modal.clear();
    Pulsa(f.Boton(DatosProyecto::Grabar));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    // Qt gives focus only inside the active window, so the check is let through where the test
    // window could not be activated.
    EXPECT_TRUE(f.txtLinea(15)->hasFocus() || !f.isActiveWindow());
    // One refused field holds back the whole row: the good project dates and the follow-up text
    // stay null as well.
    EXPECT_EQ(fila(9, "BSLA_FINI_PROSP_J IS NULL AND BSLA_INSG_J IS NULL"), "1");

    // Day first with a two-digit year again: 1/3/05 is stored as 2005-03-01.
    f.txtLinea(15)->setText("1/3/05");
    modal.clear();
    Pulsa(f.Boton(DatosProyecto::Grabar));
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(fila(9, "BSLA_FINI_J"), "2005-03-01");
    EXPECT_EQ(fila(9, "BSLA_INSG_J"), "Seguimiento mensual\r\ncon cada empresa");
}

// A wrong project date and "Grabar" pressed at once: the leave check runs
// first, keeps the focus and writes nothing; a right one is saved, and
// leaving afterwards asks nothing.
TEST_F(FrmDALATest, AProjectDateTypedBeforeAnInstantClickIsCheckedFirst) {
    FrmDALA& f = abre(9);
    contesta(f);
    f.Boton(DatosProyecto::Siguiente)->click();
    f.txtLinea(0)->setText("01/02/2005");
    modal.clear();
    kestro::test::Teclea_Y_Pulsa(f.txtLinea(1), "32/13/2005", f.Boton(DatosProyecto::Grabar));
    borraPendientes();
    // A single notice, the one of the leave check. A save that had gone ahead on the same click
    // would have added another.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_TRUE(f.txtLinea(1)->hasFocus());
    EXPECT_EQ(fila(9, "BSLA_FINI_PROSP_J IS NULL"), "1");

    modal.clear();
    kestro::test::Teclea_Y_Pulsa(f.txtLinea(1), "1-2-05", f.Boton(DatosProyecto::Grabar));
    borraPendientes();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The short form that was typed is completed before it is written, although nothing happened
    // between the typing and the click.
    EXPECT_EQ(fila(9, "BSLA_FFIN_PROSP_J"), "2005-02-01");
    EXPECT_EQ(f.txtLinea(1)->text(), "01/02/2005");
    cierra(f, DatosProyecto::MenuPrincipal);
    EXPECT_EQ(modal.count(), 1) << "leaving asks nothing";
}

TEST_F(FrmDALATest, AnUnansweredTrainingPairAsksOnceAndYesStoresTheRowIncomplete) {
    FrmDALA& f = abre(10);
    f.optDato(0)->click();  // theoretical yes; the other two unanswered
    f.Boton(DatosProyecto::Siguiente)->click();
    // The "No" is queued first. The question sends the user back to page 0 and to option 2, the
    // first of the pairs left open.
    modal.press("No");
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(f.Pagina_Frente(), 0);
    EXPECT_TRUE(f.optDato(2)->hasFocus() || !f.isActiveWindow());
    // Moving the focus to a radio button must not select it, or the question itself would answer
    // the pair.
    EXPECT_FALSE(f.optDato(2)->isChecked());
    EXPECT_EQ(fila(10, "BSLA_FORT_J IS NULL"), "1");

    modal.press(kSi);
    f.Boton(DatosProyecto::Grabar)->click();
    // One notice from the first try, then the question and the confirmation of the second try,
    // which makes three.
    ASSERT_EQ(modal.count(), 3);  // one question for both pairs, then the notice
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The row is stored with what there is: incomplete, theoretical training yes, and a null shown
    // as "-" for the pair without an answer.
    EXPECT_EQ(fila(10, "BSLA_OKPR || ' ' || BSLA_FORT_J || ' ' || IFNULL(BSLA_FORTP_J, '-')"),
              "0 S -");
    EXPECT_FALSE(f.chkLAOKPR()->isChecked());

    // The project rule gives OKDA false, stored on closing and shown by the action list.
    cierra(f, DatosProyecto::MenuPrincipal);
    EXPECT_EQ(dg_("SELECT OKDA FROM TBBSACCI WHERE NIF='A11111111' AND IDACCION=10"), "0");
}

TEST_F(FrmDALATest, TrainingHoursThatComeToZeroAreShownEmpty) {
    // 0.4 is written straight to the row to show that the rule also holds when the screen loads,
    // not just when a value is typed.
    TempProgramFolder::exec(
        la, {"UPDATE TBBSILPR_J SET BSLA_HORAS_J=0.4 WHERE BSLA_NIF='A11111111' AND BSLA_IDPRO=9"});
    FrmDALA& f = abre(9);
    EXPECT_EQ(f.txtNumero(8)->text(), "");
    // The limit lies between 0,5 and 0,6: what rounds to zero, the half included, is blanked.
    // Other values keep their decimals, so 1,5 stays 1,5 and does not become 2.
    const std::pair<const char*, const char*> casos[] = {
        {"0", ""}, {"0,5", ""}, {"1,5", "1,5"}, {"2,5", "2,5"}, {"0,6", "0,6"}};
    for (auto [tecleado, queda] : casos) {
        Teclea_Y_Deja(f.txtNumero(8), tecleado);
        EXPECT_EQ(f.txtNumero(8)->text(), queda) << tecleado;
    }
}

TEST_F(FrmDALATest, LeavingWithAnEditAsksAndClosingStoresOKDAForTheActionList) {
    // Starts from 0 so that the -1 read at the end can come from nowhere but the closing of the
    // screen.
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET OKDA=0 WHERE NIF='A11111111' AND "
                                 "IDACCION=9"});
    FrmDALA& f = abre(9);
    contesta(f);
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    // With the three pairs answered the row is complete. The later -1 in OKDA rests on this saved
    // state.
    EXPECT_EQ(fila(9, "BSLA_OKPR"), "-1");

    f.txtMemo(4)->setPlainText("Prospección nueva");
    modal.press("No");
    Pulsa(f.Boton(DatosProyecto::MenuPrincipal));
    // The save notice was the first message and this question is the second. "No" keeps the screen
    // open with the edit in it.
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    ASSERT_TRUE(Formularios::EstaCargado("FrmDALA"));
    EXPECT_EQ(f.txtMemo(4)->toPlainText(), "Prospección nueva");

    // Pages 1 and 2 lead to each other without a question or a lost edit.
    f.Boton(DatosProyecto::Anterior)->click();
    f.Boton(DatosProyecto::Siguiente)->click();
    EXPECT_EQ(modal.count(), 2);
    EXPECT_EQ(f.txtMemo(4)->toPlainText(), "Prospección nueva");

    modal.press(kSi);
    cierra(f, DatosProyecto::MenuPrincipal);
    // The edit given up by answering yes never reached the row, so the column is still null.
    EXPECT_EQ(fila(9, "IFNULL(BSLA_PROSPECCION_J, '-')"), "-");
    // OKDA follows the row as it was last saved, so dropping an edit does not make the project
    // incomplete.
    EXPECT_EQ(dg_("SELECT OKDA FROM TBBSACCI WHERE NIF='A11111111' AND IDACCION=9"), "-1");
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(vgbOKDA);
    // Back on the action list, the project's row shows the flag.
    Pulsa(menu()->Boton(MenuProyecto::Volver));
    ListGrid& g = *lista()->Acciones();
    // The grid must stand on the project just closed, since the next check reads the flag from its
    // current row.
    EXPECT_EQ(g.value(2).toLong(), 9);
    EXPECT_TRUE(g.value(6).toBoolean());
}

TEST_F(FrmDALATest, AProjectRowThatCouldNotBeReadIsNotSaved) {
    // Renaming the table makes the read fail with an error, which is a different case from a
    // project that has no row yet.
    TempProgramFolder::exec(la, {"ALTER TABLE TBBSILPR_J RENAME TO TBBSILPR_X"});
    FrmDALA& f = abre(9);
    // How many notices a failed read gives is not fixed here, so the count is taken as the base
    // for the next check.
    const int leidos = modal.count();  // the read failure, reported by the data-access class
    EXPECT_GE(leidos, 1);
    contesta(f);
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), leidos + 1);
    EXPECT_EQ(modal.last().text,
              "No se han podido leer los datos del proyecto; no se pueden grabar.");
    TempProgramFolder::exec(la, {"ALTER TABLE TBBSILPR_X RENAME TO TBBSILPR_J"});
    // The table has its name back before the row is read. "0-" means that the completeness flag
    // and the training answer are as they were seeded, so empty fields did not overwrite the row.
    EXPECT_EQ(fila(9, "BSLA_OKPR || IFNULL(BSLA_FORT_J, '-')"), "0-");
}

TEST_F(FrmDALATest, AMissingProjectRowIsAddedByTheSave) {
    // Project 3 has no justification row yet: empty fields, and the save adds it.
    FrmDALA& f = abre(3);
    // A missing row is no failure: the screen opens without a notice, and saving is allowed.
    EXPECT_EQ(modal.count(), 0);
    contesta(f);
    f.txtLinea(0)->setText("15/3/2005");
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The added row takes its discriminator and subtype from the project, not from anything typed
    // on the screen.
    EXPECT_EQ(fila(3,
                   "BSLA_DISCRIMI || BSLA_SUBTIPO || ' ' || BSLA_FINI_PROSP_J || ' ' || "
                   "BSLA_OKPR"),
              "000IL 2005-03-15 -1");
}

// --- Partners -----------------------------------------------------------------

TEST_F(FrmDALATest, ANewPartnerIsStoredWithItsKeysAndASecondSaveUpdatesIt) {
    // This partner belongs to project 99. It must stay out of the grid, yet its number 40 counts
    // when the next one is given out.
    socio(40, "Otro proyecto", "9000", true, 99);
    FrmDALA& f = abre(7);
    ListGrid& g = *f.Socios();
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_TRUE(f.Boton(DatosProyecto::ModificarSocio)->isHidden());
    EXPECT_TRUE(f.Boton(DatosProyecto::BorrarSocio)->isHidden());

    f.Boton(DatosProyecto::AnadirSocio)->click();
    EXPECT_EQ(f.Pagina_Frente(), 5);
    EXPECT_EQ(f.Frame(5)->title(), "SOCIOS - AÑADIR");
    EXPECT_FALSE(f.Boton(DatosProyecto::RecuperaSocio)->isHidden());
    // An empty name is refused.
    f.Boton(DatosProyecto::GrabarSocio)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");

    f.txtLinea(11)->setText("Ane Socia");
    // Leaving the field formats the amount with a point for the thousands, so 2000 becomes 2.000.
    Teclea_Y_Deja(f.txtNumero(5), "2000");
    EXPECT_EQ(f.txtNumero(5)->text(), "2.000");
    f.Boton(DatosProyecto::GrabarSocio)->click();
    ASSERT_EQ(modal.count(), 2);  // 2000 passes without a question
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // After the first save the page passes from adding to modifying. Without that change a second
    // save would insert the partner again.
    EXPECT_EQ(f.Frame(5)->title(), "SOCIOS - MODIFICAR");
    // Numbers run over all projects: 40 is the highest in the table, so the new partner gets 41.
    // Exactly 2000 is enough for the flag to be -1.
    EXPECT_EQ(la_("SELECT BSLANIF || '|' || BSLADIS || '|' || BSLASUB || '|' || BSLAIDP || '|' || "
                  "BSLAIDS || '|' || BSLADESE || '|' || BSLAOKSO FROM TBBSLASO_J WHERE "
                  "BSLANOMB='Ane Socia'"),
              "A11111111|000|ES|7|41|2000.0|-1");
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.value(1).toText(), "Ane Socia");
    EXPECT_FALSE(f.Boton(DatosProyecto::ModificarSocio)->isHidden());

    // Below the minimum asks; Yes stores the partner incomplete, in the same row.
    Teclea_Y_Deja(f.txtNumero(5), "1999,99");
    // No answer is queued for this question, and the 2000.0 still in the row shows that the save
    // then goes no further.
    f.Boton(DatosProyecto::GrabarSocio)->click();
    ASSERT_EQ(modal.count(), 3);
    EXPECT_EQ(modal.last().text,
              "El desembolso debe ser como minimo de 2000 Euros\r¿Desea grabar de todos modos?");
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSLASO_J WHERE BSLAIDP=7"), "1");
    EXPECT_EQ(la_("SELECT BSLADESE FROM TBBSLASO_J WHERE BSLAIDS=41"), "2000.0");

    modal.press(kSi);
    f.Boton(DatosProyecto::GrabarSocio)->click();
    // Still one row for the project, now with the lower payment and the flag at 0.
    EXPECT_EQ(la_("SELECT COUNT(*) || ' ' || BSLADESE || ' ' || BSLAOKSO FROM TBBSLASO_J WHERE "
                  "BSLAIDP=7"),
              "1 1999.99 0");
    EXPECT_FALSE(g.value(6).toBoolean());

    // An empty payment counts 0 and asks too.
    modal.press("No");
    f.txtNumero(5)->clear();
    f.Boton(DatosProyecto::GrabarSocio)->click();
    EXPECT_EQ(modal.last().text,
              "El desembolso debe ser como minimo de 2000 Euros\r¿Desea grabar de todos modos?");
    EXPECT_EQ(la_("SELECT BSLADESE FROM TBBSLASO_J WHERE BSLAIDS=41"), "1999.99");

    // Back with the unsaved edit asks; Yes returns to the list.
    modal.press(kSi);
    // The cleared payment has not been saved, so this counts as an edit and the yes gives it up.
    f.Boton(DatosProyecto::VolverDelSocio)->click();
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_EQ(f.Pagina_Frente(), 4);
}

TEST_F(FrmDALATest, ModifyKeepsTheOpenedPartnerAndDeleteAsksTwice) {
    socio(3, "Primero", "2500", true);
    socio(5, "Segundo", "3000", true);
    FrmDALA& f = abre(7);
    ListGrid& g = *f.Socios();
    ASSERT_EQ(g.rowCount(), 2);
    g.setCurrentRow(2);
    f.Boton(DatosProyecto::ModificarSocio)->click();
    EXPECT_EQ(f.txtLinea(11)->text(), "Segundo");
    EXPECT_EQ(f.txtNumero(5)->text(), "3.000");
    // The list's current row moving meanwhile does not change which partner is saved.
    g.setCurrentRow(1);
    // The grid now stands on partner 3 while the page shows partner 5. The save has to use the
    // partner that was opened, or the training text would land in the wrong row.
    f.txtLinea(12)->setText("Cocina");
    f.Boton(DatosProyecto::GrabarSocio)->click();
    EXPECT_EQ(la_("SELECT IFNULL(BSLAFORM, '-') FROM TBBSLASO_J WHERE BSLAIDS=3"), "-");
    EXPECT_EQ(la_("SELECT BSLAFORM FROM TBBSLASO_J WHERE BSLAIDS=5"), "Cocina");

    f.Boton(DatosProyecto::VolverDelSocio)->click();
    g.setCurrentRow(1);
    f.Boton(DatosProyecto::BorrarSocio)->click();
    // Deleting uses the same page as adding and modifying. The title and button text change, the
    // fields are locked, and the button that copies a partner is hidden.
    EXPECT_EQ(f.Frame(5)->title(), "SOCIOS - BORRAR");
    EXPECT_EQ(f.Boton(DatosProyecto::GrabarSocio)->text(), "Borrar");
    EXPECT_FALSE(f.txtDato(11)->isEnabled());
    EXPECT_TRUE(f.Boton(DatosProyecto::RecuperaSocio)->isHidden());
    // The count so far is kept because the modify part above has already given notices.
    const int antes = modal.count();
    modal.press(kSi);
    modal.press("No");
    f.Boton(DatosProyecto::GrabarSocio)->click();
    // Both questions were asked, and declining the second is enough to keep the partner and the
    // page.
    EXPECT_EQ(modal.count(), antes + 2);
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSLASO_J"), "2");
    EXPECT_EQ(f.Pagina_Frente(), 5);

    modal.press(kSi);
    modal.press(kSi);
    f.Boton(DatosProyecto::GrabarSocio)->click();
    EXPECT_EQ(la_("SELECT GROUP_CONCAT(BSLAIDS) FROM TBBSLASO_J"), "5");
    // The total covers the whole test, so it also shows that the declined attempt added no wait.
    EXPECT_EQ(esperas.totalMilliseconds(), 2000);
    EXPECT_EQ(f.Pagina_Frente(), 4);
    EXPECT_EQ(g.rowCount(), 1);
    // The fields are emptied after the delete, so the deleted partner's data cannot turn up in the
    // next one opened.
    EXPECT_TRUE(f.txtLinea(11)->text().isEmpty());

    // Deleting the last partner leaves an empty grid, and the buttons that need a selected row
    // have to go with it.
    g.setCurrentRow(1);
    f.Boton(DatosProyecto::BorrarSocio)->click();
    modal.press(kSi);
    modal.press(kSi);
    f.Boton(DatosProyecto::GrabarSocio)->click();
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_TRUE(f.Boton(DatosProyecto::ModificarSocio)->isHidden());
    EXPECT_TRUE(f.Boton(DatosProyecto::BorrarSocio)->isHidden());
}

TEST_F(FrmDALATest, APartnerCopiedFromTheApplicationGetsTheProjectsKeyAndItsOwnId) {
    // Has to come before the copy button is pressed, as the dialog it opens comes from the
    // registered pickers.
    Registra_Selectores();
    // Partner 12 is in another project but has the highest number in TBBSLASO_J, so the copied
    // partner is expected to get 13.
    socio(12, "Ya justificado", "3000", true, 99);
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSLASO (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDS, BSLANOMB, "
             "BSLAFORM, BSLAEXPE, BSLADESE) VALUES ('A11111111', '000', 'ES', 7, 4, 'Zoe', 'FP', "
             "'5 años', '2500')"});
    FrmDALA& f = abre(7);
    f.Boton(DatosProyecto::AnadirSocio)->click();
    // Queues a function in place of a button name: it receives the dialog, works it with the mouse
    // and returns its result.
    modal.answer([](QDialog& d) {
        d.show();
        auto* g = d.findChild<ListGrid*>();
        EXPECT_TRUE(g->setCurrentRow(1));
        QTreeView* view = g->view();
        // The grid is told its row first, and the view then gives the place of that row on screen,
        // so the mouse lands on the right partner whatever the layout.
        const QRect r = view->visualRect(view->currentIndex());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
        return d.result();
    });
    f.Boton(DatosProyecto::RecuperaSocio)->click();
    EXPECT_EQ(vgsPantallaLlamante, "FRMDALA");
    EXPECT_EQ(f.txtLinea(11)->text(), "Zoe");
    EXPECT_EQ(f.txtLinea(13)->text(), "5 años");
    EXPECT_EQ(f.txtNumero(5)->text(), "2.500");
    EXPECT_FALSE(vgcRecuRegistro);
    f.Boton(DatosProyecto::GrabarSocio)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The key is the project's own, 7, and the number is the next free one, 13, not the 4 that the
    // partner had in the application.
    EXPECT_EQ(la_("SELECT BSLANIF || BSLADIS || BSLASUB || BSLAIDP || ' ' || BSLAIDS || ' ' || "
                  "BSLAFORM || ' ' || BSLADESE FROM TBBSLASO_J WHERE BSLANOMB='Zoe'"),
              "A11111111000ES7 13 FP 2500.0");
    // Number 4 joined to project 7. The application's row is copied from and left as it was.
    EXPECT_EQ(la_("SELECT BSLAIDS || BSLAIDP FROM TBBSLASO"), "47");
}

TEST_F(FrmDALATest, EmptyMandatoryFieldsAskAndShowTheirPage) {
    // Which fields are mandatory is data: these rows in OBLIGA make the sector and the company's
    // legal form compulsory for this test.
    TempProgramFolder::exec(la, {"INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES "
                                 "('TBBSILPR_J', 'BSLA_SECT_J', -1), ('TBBSLARE', 'BSLAFJE', -1)"});
    FrmDALA& f = abre(2);
    contesta(f);
    f.Boton(DatosProyecto::Siguiente)->click();
    // The sector is kept in a hidden code box: the question sends the user to the combo.
    modal.press("No");
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(f.Pagina_Frente(), 0);
    // After the "No" nothing is written, not even the training answers that were already given.
    EXPECT_EQ(fila(2, "BSLA_OKPR || IFNULL(BSLA_FORT_J, '-')"), "0-");

    f.cmboDato(1)->setCurrentIndex(2);
    // The first two characters of the combo's text are the code that goes into the row, as the
    // next check of BSLA_SECT_J shows.
    const QString sector = f.cmboDato(1)->currentText().left(2);
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(fila(2, "BSLA_OKPR || ' ' || BSLA_SECT_J"), "-1 " + sector);

    // A company without its legal form is stored incomplete after a Yes.
    f.Boton(DatosProyecto::Empresas)->click();
    f.Boton(DatosProyecto::AnadirEmpresa)->click();
    f.txtLinea(7)->setText("1234567");
    modal.press(kSi);
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    // Not a negative number: "-" stands for the null legal form and 0 is the completeness flag.
    EXPECT_EQ(la_("SELECT IFNULL(BSLAFJE, '-') || BSLAOKRE FROM TBBSLARE"), "-0");
    EXPECT_FALSE(f.Empresas()->value(7).toBoolean());
}

TEST_F(FrmDALATest, TheSelectedPartnerTakesTheColourOfItsCompleteness) {
    socio(1, "Completo", "2500", true);
    socio(2, "Incompleto", "100", false);
    FrmDALA& f = abre(7);
    ListGrid& g = *f.Socios();
    // A function and not a stored colour, because the style changes with the selected row and has
    // to be read again after each move.
    const auto seleccion = [&g] { return g.formatStyle("SelectedRow")->backColor(); };
    // The two colours come from the grid's own styles, so this test does not depend on their
    // values, just on their being different.
    const QColor verde = g.formatStyle("ResCom")->backColor();
    const QColor rojo = g.formatStyle("ResNoCom")->backColor();
    ASSERT_NE(verde, rojo);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(seleccion(), verde);
    g.setCurrentRow(2);
    // A click and a key press both have to recolour the selection and store the row in
    // vgiFilaGrid. Each signal is emitted by hand to check the two ways apart.
    emit g.clicked();
    EXPECT_EQ(seleccion(), rojo);
    EXPECT_EQ(vgiFilaGrid, 2);
    g.setCurrentRow(1);
    emit g.keyPressed(38);
    EXPECT_EQ(seleccion(), verde);
    EXPECT_EQ(vgiFilaGrid, 1);
    // The incomplete partner shows in the incomplete style.
    EXPECT_NE(g.formatCondition("NoCompleto"), nullptr);
}

TEST_F(FrmDALATest, TheActivityCodeIsCheckedOnLeavingIt) {
    FrmDALA& f = abre(2);
    f.Boton(DatosProyecto::Empresas)->click();
    f.Boton(DatosProyecto::AnadirEmpresa)->click();
    Teclea_Y_Deja(f.txtLinea(9), "151");
    EXPECT_EQ(f.txtLinea(10)->text(), "DA - Industria cárnica");
    EXPECT_EQ(modal.count(), 0);
    // An unknown code has to take away the description left by 151, or the screen would pair 999
    // with the wrong activity.
    Teclea_Y_Deja(f.txtLinea(9), "999");
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "El código no existe.");
    EXPECT_EQ(f.txtLinea(10)->text(), "");
    // Another company never shows this one's code.
    f.Boton(DatosProyecto::VolverDeLaEmpresa)->click();
    f.Boton(DatosProyecto::AnadirEmpresa)->click();
    EXPECT_EQ(f.txtLinea(9)->text(), "");
}

TEST_F(FrmDALATest, PartnersCompletenessOnClosing) {
    // Partners make the project complete when each one is complete and the payments reach 6000.
    // Three of 2000 just do, 2000 + 3999.99 = 5999.99 does not, and 9000 is no help beside an
    // incomplete partner. A null payment counts 0, and no partners at all is incomplete.
    struct Caso {
        std::vector<std::pair<const char*, bool>> socios;  // payment, complete
        bool okda;
    } casos[] = {
        {{{"6000", true}}, true},
        {{{"2000", true}, {"2000", true}, {"2000", true}}, true},
        {{{"2000", true}, {"3999.99", true}}, false},
        {{{"9000", true}, {"2000", false}}, false},
        {{{"NULL", true}, {"6000", true}}, true},
        {{}, false},
    };
    FrmDALA& f = abre(7);
    for (const Caso& c : casos) {
        TempProgramFolder::exec(la, {"DELETE FROM TBBSLASO_J"});
        int id = 1;
        for (auto [pago, completo] : c.socios) socio(id++, "S", pago, completo);
        // Set to the opposite of what is expected, so a call that left the flag alone would fail
        // in each case.
        vgbOKDA = !c.okda;
        f.fm_Actualiza_PR_J();
        EXPECT_EQ(vgbOKDA, c.okda) << c.socios.size();
    }
    EXPECT_EQ(modal.count(), 0);
    // The closing stores it.
    cierra(f, DatosProyecto::MenuPrincipalDeLosSocios);
    // The last case left no partners. SetUp had stored -1 for project 7, so this 0 was written by
    // the closing.
    EXPECT_EQ(dg_("SELECT OKDA FROM TBBSACCI WHERE NIF='A11111111' AND IDACCION=7"), "0");
}

TEST(CompletitudProyecto, PaymentsAddUpOnlyOverCompletePartners) {
    using kestro::Value;
    EXPECT_FALSE(Socios_Completos({}));
    // A payment may come as text with a decimal comma: 4000,5 + 1999.5 is exactly 6000, which is
    // enough.
    EXPECT_TRUE(Socios_Completos({{true, Value("4000,5")}, {true, Value(1999.5)}}));
    // 7000 from the complete partner would do by itself, but one incomplete partner spoils the
    // whole.
    EXPECT_FALSE(Socios_Completos({{true, Value(7000.0)}, {false, Value(7000.0)}}));
    EXPECT_TRUE(Socios_Completos({{true, Value::null()}, {true, Value(6000.0)}}));
    EXPECT_EQ(Estado_De_Empresas({}), Estado_Empresas::Ninguna);
    // One company that is not complete decides the state, wherever it stands in the list.
    EXPECT_EQ(Estado_De_Empresas({true, false, true}), Estado_Empresas::Incompleta);
    EXPECT_EQ(Estado_De_Empresas({true, true}), Estado_Empresas::Completas);
}

// --- Companies ------------------------------------------------------------------

// The screen's own notices reach a Basque user in Basque.
TEST_F(FrmDALATest, AProjectRowThatCouldNotBeReadIsToldInBasque) {
    TempProgramFolder::exec(la, {"ALTER TABLE TBBSILPR_J RENAME TO TBBSILPR_X"});
    FrmDALA& f = abre(9);
    // The language is changed with the screen already open, so the notice has to follow the
    // language in force when it appears.
    principal->Barra_ButtonMenuClick(2);  // Euskara
    contesta(f);
    modal.clear();
    f.Boton(DatosProyecto::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Ezin izan dira proiektuaren datuak irakurri; ezin dira grabatu.");
    TempProgramFolder::exec(la, {"ALTER TABLE TBBSILPR_X RENAME TO TBBSILPR_J"});
}

TEST_F(FrmDALATest, TooLargeATotalIsRefusedInBasque) {
    // 20000 men in each company fit one by one, but their sum of 40000 is over 32.767.
    empresa("IL", 8, 1, true, 20000, 0);
    empresa("IL", 8, 2, true, 20000, 0);
    FrmDALA& f = abre(8);
    principal->Barra_ButtonMenuClick(2);  // Euskara
    f.Boton(DatosProyecto::Empresas)->click();
    f.Empresas()->setCurrentRow(1);
    f.Boton(DatosProyecto::BorrarEmpresa)->click();
    // The answer is the Basque "Ez", since the buttons of the question change language too.
    // Declining the delete still leads to the rewriting of the totals, and that is what is refused
    // here.
    modal.press("Ez");
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    EXPECT_EQ(modal.last().text,
              "Balioak bere eremuak onartzen duen gehienekoa (32.767) gainditzen du; ez da "
              "grabatu.");
    // Both totals are still null, so a refused sum leaves no part of itself behind.
    EXPECT_EQ(fila(8, "IFNULL(BSLATEMP, '-') || IFNULL(BSLANHOM, '-')"), "--");
}

TEST_F(FrmDALATest, AdvisedCompanyExpenseUpTo10000AndTotalsInTheProjectRow) {
    FrmDALA& f = abre(2);
    f.Boton(DatosProyecto::Siguiente)->click();
    f.Boton(DatosProyecto::Empresas)->click();
    EXPECT_EQ(f.Pagina_Frente(), 2);
    EXPECT_TRUE(f.Boton(DatosProyecto::ModificarEmpresa)->isHidden());
    EXPECT_EQ(f.Marco("FrameE")->title(), "Total empresas");
    EXPECT_EQ(f.txtNumero(10)->text(), "");  // empty until a company is saved

    f.Boton(DatosProyecto::AnadirEmpresa)->click();
    EXPECT_EQ(f.Frame(3)->title(), "EMPRESAS - AÑADIR");
    f.cmboDato(0)->setCurrentIndex(1);
    f.txtLinea(7)->setText("1234567");
    Teclea_Y_Deja(f.txtNumero(6), "3");
    Teclea_Y_Deja(f.txtNumero(7), "2");
    // The total of employees is worked out from the two fields as they are left: 3 + 2 = 5.
    EXPECT_EQ(f.txtNumero(2)->text(), "5");
    // One cent over the limit is refused with no choice to go on, unlike the partner's payment,
    // which asks. The limit itself passes below.
    Teclea_Y_Deja(f.txtNumero(3), "10000,01");
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "El importe no puede ser superior a 10.000 €");
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSLARE"), "0");

    Teclea_Y_Deja(f.txtNumero(3), "10000");
    EXPECT_EQ(f.txtNumero(3)->text(), "10.000");
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(f.Frame(3)->title(), "EMPRESAS - MODIFICAR");
    EXPECT_EQ(la_("SELECT BSLANIF || '|' || BSLASUB || '|' || BSLAIDP || '|' || BSLAIDE || '|' || "
                  "BSLAFJE || '|' || BSLANEM || '|' || BSLAGAS || '|' || BSLAOKRE FROM TBBSLARE"),
              "A11111111|AC|2|1|" + f.cmboDato(0)->itemText(1) + "|5|10000.0|-1");
    // One company, five employees, three men and two women: the save brings the project row up to
    // date as well as the company.
    EXPECT_EQ(fila(2, "BSLATEMP || ' ' || BSLANEMP || ' ' || BSLANHOM || ' ' || BSLANMUJ"),
              "1 5 3 2");
    EXPECT_EQ(f.txtNumero(11)->text(), "5");
    // A second save modifies the same company.
    f.txtLinea(8)->setText("Empresa Uno");
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    EXPECT_EQ(la_("SELECT COUNT(*) || ' ' || BSLARZS FROM TBBSLARE"), "1 Empresa Uno");

    // A declined delete keeps the company and still rewrites the totals.
    f.Boton(DatosProyecto::VolverDeLaEmpresa)->click();
    EXPECT_EQ(f.Pagina_Frente(), 2);
    // A wrong 9 is planted so that the 1 read after the declined delete can come from nothing but
    // a new count.
    TempProgramFolder::exec(la, {"UPDATE TBBSILPR_J SET BSLATEMP=9"});
    f.Boton(DatosProyecto::BorrarEmpresa)->click();
    modal.press("No");
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSLARE"), "1");
    EXPECT_EQ(fila(2, "BSLATEMP"), "1");

    modal.press(kSi);
    modal.press(kSi);
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    EXPECT_EQ(la_("SELECT COUNT(*) FROM TBBSLARE"), "0");
    // After the last company goes, the totals are zeros and not nulls, and the field shows "0"
    // where it was empty before the first save.
    EXPECT_EQ(fila(2, "BSLATEMP || ' ' || BSLANEMP || ' ' || BSLANHOM || ' ' || BSLANMUJ"),
              "0 0 0 0");
    EXPECT_EQ(f.txtNumero(10)->text(), "0");
    EXPECT_TRUE(f.Boton(DatosProyecto::ModificarEmpresa)->isHidden());
    EXPECT_TRUE(f.Boton(DatosProyecto::BorrarEmpresa)->isHidden());
}

TEST_F(FrmDALATest, CreatedCompaniesHaveNoExpenseLimitAndTotalsTooLargeAreRefused) {
    empresa("IL", 8, 1, true, 20000, 0);
    empresa("IL", 8, 2, true, 20000, 0);
    // Its 7 men and 7 women must not enter the totals of project 8, even though the subtype is the
    // same.
    empresa("IL", 1, 3, true, 7, 7);  // another project's
    FrmDALA& f = abre(8);
    f.Boton(DatosProyecto::Empresas)->click();
    ListGrid& g = *f.Empresas();
    ASSERT_EQ(g.rowCount(), 2);
    // Created companies hide column 4 of the grid, in keeping with the expense field being hidden
    // for them.
    EXPECT_FALSE(g.isColumnVisible(4));
    EXPECT_EQ(g.columnWidth(3), 7490);

    // 40000 men do not fit the project's 16-bit total: refused, nothing written.
    g.setCurrentRow(1);
    f.Boton(DatosProyecto::BorrarEmpresa)->click();
    modal.press("No");
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    EXPECT_EQ(modal.last().text,
              "El valor supera el máximo que admite su campo (32.767); no se ha grabado.");
    EXPECT_EQ(fila(8, "IFNULL(BSLATEMP, '-') || IFNULL(BSLANHOM, '-')"), "--");

    // The rows are made small enough to add up before the third company is saved, as that save
    // writes the totals too.
    TempProgramFolder::exec(la, {"UPDATE TBBSLARE SET BSLANHO=3, BSLANEM=3 WHERE BSLAIDP=8"});
    f.Boton(DatosProyecto::VolverDeLaEmpresa)->click();
    f.Boton(DatosProyecto::AnadirEmpresa)->click();
    f.txtLinea(7)->setText("7654321");
    f.txtNumero(3)->setText("15000");  // hidden for created companies: never checked
    f.Boton(DatosProyecto::GrabarEmpresa)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Three companies, 3 + 3 + 0 = 6 men and as many employees: the new company was saved without
    // any staff.
    EXPECT_EQ(fila(8, "BSLATEMP || ' ' || BSLANHOM || ' ' || BSLANEMP"), "3 6 6");
}

TEST_F(FrmDALATest, AdvisedCompaniesDecideOKDABeforeTheProjectRule) {
    FrmDALA& f = abre(2);
    // The companies are looked at first: none, or one that is not complete, gives a notice and
    // false even with a complete project row. When they are all complete the project row decides,
    // without a notice.
    struct Caso {
        std::vector<bool> empresas;
        bool okpr;
        const char* mensaje;
        bool okda;
    } casos[] = {
        {{}, true, "Recuerde que debe dar de alta al menos una empresa.", false},
        {{true, false, true},
         true,
         "Recuerde que el proyecto no estará validado si tiene empresas no validadas (en rojo).",
         false},
        {{true, true}, false, nullptr, false},
        {{true, true}, true, nullptr, true},
    };
    for (const Caso& c : casos) {
        TempProgramFolder::exec(
            la, {"DELETE FROM TBBSLARE",
                 QString("UPDATE TBBSILPR_J SET BSLA_OKPR=") + (c.okpr ? "-1" : "0")});
        // Numbers start again at 1 for each case, which works because the table has just been
        // emptied.
        int id = 1;
        for (bool completa : c.empresas) empresa("AC", 2, id++, completa);
        // Cleared in each round, so the counts below belong to one case and are not running
        // totals.
        modal.clear();
        // Called directly, so the four cases can be tried on one open screen without closing it
        // each time.
        f.fm_Actualiza_PR_J();
        EXPECT_EQ(vgbOKDA, c.okda) << c.empresas.size();
        if (c.mensaje) {
            ASSERT_EQ(modal.count(), 1);
            EXPECT_EQ(modal.last().text, c.mensaje);
        } else {
            EXPECT_EQ(modal.count(), 0);
        }
    }
    // Created companies play no part: only the project row counts.
    EXPECT_EQ(dg_("SELECT OKDA FROM TBBSACCI WHERE NIF='A11111111' AND IDACCION=2"), "0");
}

TEST_F(FrmDALATest, CreatedCompaniesDoNotChangeOKDA) {
    empresa("IL", 8, 1, false);
    // The project row is complete and its one company is not. The action starts with OKDA at 0, so
    // the -1 at the end shows that the company was left out of the decision.
    TempProgramFolder::exec(la, {"UPDATE TBBSILPR_J SET BSLA_OKPR=-1 WHERE BSLA_IDPRO=8"});
    FrmDALA& f = abre(8);
    cierra(f, DatosProyecto::MenuPrincipal);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(dg_("SELECT OKDA FROM TBBSACCI WHERE NIF='A11111111' AND IDACCION=8"), "-1");
}

}  // namespace

// A click on the locked total of employees, or on the page around the
// fields, is no edit: the field being typed in keeps the focus and its
// cursor, so the next key goes on where the last one stopped.
TEST_F(FrmDALATest, AClickOnTheLockedEmployeesTotalLeavesTheTypingWhereItWas) {
    FrmDALA& f = abre(2);
    f.Boton(DatosProyecto::Empresas)->click();
    f.Boton(DatosProyecto::AnadirEmpresa)->click();
    // Without an active window Qt reports no focus widget, and the checks below would have nothing
    // to compare.
    QApplication::setActiveWindow(f.window());
    const struct {
        const char* donde;
        QWidget* control;
        QPoint punto;
    } clics[] = {
        {"locked total", f.txtNumero(2), f.txtNumero(2)->rect().center()},
        {"page", f.Frame(3), QPoint(f.Frame(3)->width() - 4, f.Frame(3)->height() - 4)},
    };
    for (const auto& c : clics) {
        SCOPED_TRACE(c.donde);
        QLineEdit* mujeres = f.txtNumero(7);
        mujeres->clear();
        mujeres->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(mujeres, "4");
        QTest::mouseClick(c.control, Qt::LeftButton, Qt::NoModifier, c.punto);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), mujeres);
        // The cursor stays after the "4" that was typed, so the next key is added at the end and
        // replaces nothing.
        EXPECT_EQ(mujeres->cursorPosition(), 1);
        // The key goes to whichever widget has the focus and not straight to the field, so a focus
        // lost to the click would also show in the text.
        QTest::keyClicks(QApplication::focusWidget(), "6");
        EXPECT_EQ(mujeres->text(), "46");
    }
}

// The training text of the follow-up page (255 characters) filled with
// lines is saved within its column, each line break stored as CR LF; a write
// the database then refuses leaves the edit unsaved, and leaving asks.
TEST_F(FrmDALATest, ATextOfSeveralLinesIsSavedWithinItsColumnAndARefusedWriteStillAsks) {
    FrmDALA& f = abre(9);
    contesta(f);
    f.Boton(DatosProyecto::Siguiente)->click();
    QApplication::setActiveWindow(f.window());
    QPlainTextEdit* formacion = f.txtMemo(18);
    ASSERT_TRUE(formacion->isVisible());
    formacion->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(formacion, "Taller");
    QTest::keyClick(formacion, Qt::Key_Return);
    // Each line has 16 letters and spaces and a two-character break, 18 in all. Twenty of them
    // make 360, well over the 255 that the column takes, so the paste has to be cut short.
    QApplication::clipboard()->setText(QString("Modulo de empleo\r\n").repeated(20));
    formacion->paste();
    // The length is measured in the form that is stored, with two characters for each break.
    // Counting the text as shown in the box would let through more than the column holds.
    const QString guardado = formacion->toPlainText().replace("\n", "\r\n");
    EXPECT_LE(guardado.size(), 255);
    modal.clear();
    Pulsa(f.Boton(DatosProyecto::Grabar));
    ASSERT_GE(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(fila(9, "BSLA_CFORMA_J"), guardado);

    // From here on the database turns down any update of the project rows, while reading them
    // still works.
    TempProgramFolder::exec(la, {"CREATE TRIGGER falla BEFORE UPDATE ON TBBSILPR_J BEGIN "
                                 "SELECT RAISE(ABORT, 'disco lleno'); END"});
    formacion->setPlainText("Otro taller");
    modal.clear();
    Pulsa(f.Boton(DatosProyecto::Grabar));
    ASSERT_GE(modal.count(), 1);
    // The wording of the failure is left open; what matters is that the user is not told the row
    // was saved.
    EXPECT_NE(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(fila(9, "BSLA_CFORMA_J"), guardado);
    modal.clear();
    modal.press("No");
    Pulsa(f.Boton(DatosProyecto::MenuPrincipal));
    // The failed write must not mark the screen as saved, or leaving would drop the new text
    // without asking.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_TRUE(Formularios::EstaCargado("FrmDALA"));
}
