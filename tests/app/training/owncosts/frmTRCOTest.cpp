/*
 * Checks the own-costs calculations first as plain functions on the texts the boxes hold, and then
 * through the real screen, opened from the action's menu over a temporary set of databases. The
 * screen is a stack of numbered frames: 0 is the entry, 1 and 3 are lists, 2 and 5 are record
 * details, 6 is the work report and 7 the certificate; a test has to walk back through them in
 * order. Answers to message boxes are queued in modal before the click that raises them. Results
 * are then read from the boxes, from the stored rows and from globals such as vgbOKDC. Boxes write
 * 1.234,5 where the database gives 1234.5, so expected texts differ by source.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest/QTest>

#include "app/pickers/RegistroSelectores.h"
#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/Strings.h"
#include "app/training/action/FrmMDATR.h"
#include "app/training/owncosts/CostesPropios.h"
#include "app/training/owncosts/frmTRCO.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/training/action/MenuAccionFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::Costes;
using kestro::test::Elige;
using kestro::test::MenuAccion;
using kestro::test::MenuAccionTest;
using kestro::test::Pulsa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

namespace {

// The formulas as the boxes show them.
TEST(CostesPropios, StaffChainCutsToCents) {
    using namespace costes;
    // The rate is the social security amount over the salary, kept as a fraction: 6.000 / 20.000 =
    // 0,3, not 30.
    EXPECT_EQ(Porcentaje_SS("20.000", "6.000"), "0,3");
    EXPECT_EQ(Coste_Bruto("20.000", "6.000"), "26.000");
    EXPECT_EQ(Porcentaje_SS("0", "6.000"), "");  // no division by an A of 0
    // An empty salary gives an empty rate, the same as a salary of 0, so a half-filled record
    // shows a blank and not a misleading 0.
    EXPECT_EQ(Porcentaje_SS("", "6.000"), "");
    // A rate: capped where it is computed, since its locked box is never left.
    EXPECT_EQ(Porcentaje_SS("1.234,56", "123.456.789"), "100");
    // The cap is on the number 100 itself. 100 / 1 reaches it exactly and 100,01 / 1 = 100,01 is
    // brought down to it, so the two cases sit on either side of the limit.
    EXPECT_EQ(Porcentaje_SS("1", "100"), "100");
    EXPECT_EQ(Porcentaje_SS("1", "100,01"), "100");
    // Gross cost, hours worked and hour price. The price is cut, not rounded: 2 / 3 = 0,666...
    // gives 0,66. Hours of 0 give "0", while an empty term on either side gives an empty price, so
    // the two cases must stay distinct.
    const struct {
        const char *c, *d, *e;
    } precios[] = {{"26.000", "1.600", "16,25"},
                   {"1.000", "3", "333,33"},
                   {"2", "3", "0,66"},
                   {"1.000", "0", "0"},
                   {"", "3", ""},
                   {"1.000", "", ""}};
    for (const auto& p : precios) EXPECT_EQ(Precio_Hora(p.c, p.d), p.e) << p.c << " / " << p.d;
    // Hour price times imputed hours: 16,25 x 100 = 1.625. A price of 0 is a real figure and gives
    // 0, while a missing one leaves the cost empty.
    EXPECT_EQ(Coste_Imputable("16,25", "100"), "1.625");
    EXPECT_EQ(Coste_Imputable("0", "100"), "0");
    EXPECT_EQ(Coste_Imputable("", "100"), "");
}

// Section 2 is premises and section 3 equipment, the same numbers Seccion() returns on the screen.
TEST(CostesPropios, AmortisationOfPremisesAndEquipment) {
    using namespace costes;
    // The yearly maximum is a share of the amortisable value: 3 % for premises (100.000 gives
    // 3.000) and 25 % for equipment (10.000 gives 2.500).
    EXPECT_EQ(Maximo_Tablas(2, "100.000"), "3.000");
    EXPECT_EQ(Maximo_Tablas(3, "10.000"), "2.500");
    EXPECT_EQ(Maximo_Tablas(2, ""), "");
    // The expected figures follow min(anual, maximo) x horas / 1600, and premises also multiply by
    // usada / total. First row: 5.000 is capped at 3.000, 3.000 x 50 / 200 = 750, and 750 x 400 /
    // 1600 = 187,5. Equipment ignores both surfaces, so its rows leave them empty. In the last row
    // 1.000 x 10,5 / 1600 = 6,5625 becomes 6,56.
    const struct {
        int seccion;
        const char *horas, *anual, *maximo, *usada, *total, *imputar;
    } casos[] = {
        {2, "400", "5.000", "3.000", "50", "200", "187,5"},  // capped by the maximum
        {2, "400", "3.000", "3.000", "50", "0", "0"},        // a surface of 0
        {2, "400", "3.000", "3.000", "50", "0,0", "0"},
        {2, "", "3.000", "3.000", "50", "200", ""},  // no hours
        {2, "400", "3.000", "3.000", "", "200", ""},
        {3, "400", "900", "2.500", "", "", "225"},  // 900 stays below 2.500
        {3, "400", "", "2.500", "", "", ""},
        {3, "10,5", "1.000", "2.500", "", "", "6,56"},  // rounded to cents
    };
    // The failure text carries the inputs, since the rows differ in one term only and the expected
    // value alone would not tell them apart.
    for (const auto& c : casos)
        EXPECT_EQ(Amortizacion_Imputar(c.seccion, c.horas, c.anual, c.maximo, c.usada, c.total),
                  c.imputar)
            << c.seccion << " " << c.horas << " " << c.anual << " " << c.total;
}

// Management counts up to directo / 4. With 1000 direct the limit is 250: 200 passes whole, 250 is
// the exact edge and 300 is cut to 250, for 1250. With no direct cost the limit is 0, so 500 of
// management adds nothing.
TEST(CostesPropios, TotalCountsManagementUpToAQuarterOfTheDirectCost) {
    const struct {
        double directo, gestion, total;
    } casos[] = {{1000, 200, 1200}, {1000, 250, 1250}, {1000, 300, 1250}, {0, 500, 0}, {0, 0, 0}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(::Coste_Total(c.directo, c.gestion), c.total) << c.gestion;
}

TEST(CostesPropios, WorkReportProductsAndTotals) {
    // The array stands for boxes 19 to 31, and pon takes the box number and subtracts 19, so the
    // test can use the same numbers as txtNumero on the screen. A number outside that range would
    // write outside the array.
    QString campos[13];
    const auto pon = [&campos](int n, const char* t) { campos[n - 19] = QString::fromUtf8(t); };
    pon(19, "10");
    pon(21, "2,5");
    pon(23, "1,5");
    pon(24, "12");
    pon(26, "4");
    // Box 24 times box 23 gives the dedication, 12 x 1,5 = 18. Management adds boxes 19 and 21, 10
    // + 2,5 = 12,5. Training adds box 26 to the dedication, 18 + 4 = 22. The last result has no
    // input filled here and stays empty.
    costes::Parte_Trabajo p = costes::Calcula_Parte_Trabajo(campos);
    EXPECT_EQ(p.dedicacion, "18");
    EXPECT_EQ(p.gestion, "12,5");
    EXPECT_EQ(p.formacion, "22");
    EXPECT_EQ(p.practicas, "");
    // A number of students beyond 16 bits still multiplies.
    pon(24, "40000");
    // With both management boxes empty the sum is empty, not 0. The dedication is now 40000 x 1,5
    // = 60.000, and 40000 is already above 32767, the largest signed 16-bit value.
    pon(19, "");
    pon(21, "");
    p = costes::Calcula_Parte_Trabajo(campos);
    EXPECT_EQ(p.dedicacion, "60.000");
    EXPECT_EQ(p.gestion, "");
}

TEST(CostesPropios, CertificateValues) {
    EXPECT_EQ(costes::Numero_Expediente(57), "5/12/GV/2003/57");
    // The language is a global that other tests also read, so it is kept here and put back after
    // the loop.
    const int16_t idioma = vgiNumIdioma;
    for (const auto& [numero, cargo] :
         {std::pair{1, "persona autorizada"}, std::pair{2, "baimendutako pertsona"}}) {
        vgiNumIdioma = int16_t(numero);
        EXPECT_EQ(costes::Cargo(), cargo);
    }
    vgiNumIdioma = idioma;
    // The code and its dash are dropped from the activity text. For 01 the specification "x" is
    // ignored, while 04 appends it after " - ". With no activity chosen the previous concept, the
    // third argument, is returned unchanged.
    EXPECT_EQ(costes::Concepto("01 - Docencia", "x", "antes"), "Docencia");
    EXPECT_EQ(costes::Concepto("04 - Gestión", "Varios", "antes"), "Gestión - Varios");
    EXPECT_EQ(costes::Concepto("", "Varios", "antes"), "antes");
    costes::Certificado c;
    c.idioma = "E";
    c.nombre = "Ane O'Neill";
    const QStringList f = costes::Formulas_Certificado(c);
    // The size is asserted before indexing, because a shorter list would make the reads below go
    // out of range.
    ASSERT_EQ(f.size(), 14);
    EXPECT_EQ(f[0], "IDIOMA='E'");
    // The quote inside the name is doubled, since the value sits between single quotes in the
    // formula and a lone one would end it early.
    EXPECT_EQ(f[5], "PE82CENA='Ane O''Neill'");
    // These two formulas come out as empty strings when their data are not set, whereas CONCEPTO
    // is still given as an empty literal. Whoever reads the list has to cope with both forms, and
    // the positions do not shift.
    EXPECT_TRUE(f[6].isEmpty() && f[7].isEmpty());
    EXPECT_EQ(f[13], "CONCEPTO=''");
}

// The own-costs screen of action 1 of entity B (file 31), opened from its menu.
class CostesTest : public MenuAccionTest {
  protected:
    // The four key values, in the column order NIF, DISC, NEXP, IDAC, already quoted as SQL needs.
    // It is pasted into VALUES lists, so any insert that uses it must name those columns in that
    // order.
    static inline const QString kClave = "'B22222222', '001', 31, 1";

    // The base set-up goes first, because folder and tr are used straight after it. The forms are
    // registered by name here and the menu's button can only open what is registered. The doubled
    // quote in the signer's name is SQL escaping; the stored name is Miren O'Neill.
    void SetUp() override {
        MenuAccionTest::SetUp();
        Registra_FrmMDATR();
        Registra_frmTRCO();
        // The shipped certificate, as the program folder holds it.
        QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/reports/CERJGG.rpt",
                    folder.file("RPT/CERJGG.rpt"));
        // The file's authorised person, who signs the certificates.
        TempProgramFolder::exec(tr, {"INSERT INTO TBBSTRAU (BSAUNIF, BSAUDISCRIMI, BSAUNUMEXP,"
                                     " BSAUDNI, BSAULETRA, BSAUNOMAPE) VALUES ('B22222222',"
                                     " '001', 31, '33333333', 'P', 'Miren O''Neill')"});
    }
    // Takes both registrations out again by name, so that the next test starts with its own.
    void TearDown() override {
        MenuAccionTest::TearDown();
        for (const char* f : {"FrmMDATR", "frmTRCO"}) Formularios::Quita_Registro(f);
    }

    // Looks the form up by name on each call instead of keeping a pointer, because the screen is
    // unloaded when the user goes back to the menu. It gives null when the form is not loaded,
    // which some tests check on purpose.
    frmTRCO* co() { return qobject_cast<frmTRCO*>(Formularios::Cargado("frmTRCO")); }
    // The entity name and the language are set after the menu is open and before the click, so the
    // screen opens with these values. "E" goes with language number 2, anything else with 1. A
    // failed assertion here only leaves this helper: the calling test goes on and would then use a
    // null form.
    void abreCostes(const QString& idioma = "C") {
        abreMenu();
        vgsEntRazon = "Beta Kooperatiba";
        vgsIdioma = idioma;
        vgiNumIdioma = idioma == "E" ? 2 : 1;
        Pulsa(menu()->Boton(MenuAccion::CostesPropios));
        ASSERT_NE(co(), nullptr);
        co()->show();
    }
    // The null check names the button number in the failure, and stops before Pulsa would be given
    // a null pointer. As in the other helpers, it ends the helper and not the test.
    void pulsa(int boton) {
        QPushButton* b = co()->Boton(boton);
        ASSERT_NE(b, nullptr) << boton;
        Pulsa(b);
    }
    // Stores a staff row directly, without the screen and its checks. ok and coim go in unquoted,
    // as numbers or the word NULL, while dni and tact are quoted. The id fills three columns: with
    // 1 the record gets IDPE 1, document '1' and name 'N1'.
    void personal(int id, const QString& dni, const QString& tact, const QString& ok,
                  const QString& coim = "NULL") {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE,"
                         " PE82DNIG, PE82LETG, PE82NDOC, PE82TACT, PE82OK, PE82COIM, PE82NOM)"
                         " VALUES (%1, %2, '%3', '', '%2', '%4', %5, %6, 'N%2')")
                     .arg(kClave)
                     .arg(id)
                     .arg(dni, tact, ok, coim)});
    }
    QString enTR(const QString& sql) { return escalar(tr, sql); }
    // The only stored staff record, opened from the list with "Modificar".
    void modificaElRegistro() {
        // Starts from frame 0. The row has to be selected before "Modificar", which works on the
        // current row; grid rows count from 1.
        pulsa(Costes::PersonalPropio);
        co()->Costes()->setCurrentRow(1);
        pulsa(Costes::ModificarPersona);
        ASSERT_EQ(co()->Modo(), "M");
    }
    // "Grabar", and its confirmation.
    void grabaElRegistro() {
        // Earlier messages are dropped first, so a count of exactly 1 means that this save showed
        // its confirmation and asked nothing.
        modal.clear();
        pulsa(Costes::GrabarPersona);
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    }
    // A new staff member of management activity 02, with the certificate
    // opened and left, that every check lets through.
    void nuevoPersonal() {
        // Starts from frame 0 and ends in the detail, in adding mode, with nothing saved yet.
        pulsa(Costes::PersonalPropio);
        pulsa(Costes::AnadirPersona);
        ASSERT_EQ(co()->Frame_Delante(), 2);
        // Typing and then leaving the box is what fills in the DNI letter. 12345678 leaves 14 when
        // divided by 23, which is Z, so the letter check will pass.
        Teclea_Y_Deja(co()->txtDato(0), "12345678");
        Teclea_Y_Deja(co()->txtDato(11), "7");
        Elige(co()->cmboDato(0), "02");
        // Opening the certificate fills its boxes 17 to 21, and saving a record of this activity
        // is refused while they are empty. The activity is chosen before, since the certificate's
        // concept is taken from it.
        pulsa(Costes::Certificado);
        ASSERT_EQ(co()->Frame_Delante(), 7);
        pulsa(Costes::VolverDelCertificado);
        ASSERT_EQ(co()->Frame_Delante(), 2);
    }

    WaitRecorder esperas;
};

// Walks the three sections there and back. Premises and equipment share frame 3 and its buttons,
// so only Seccion(), the title and the visible list tell them apart.
TEST_F(CostesTest, TheUserEntersEachSectionAndComesBack) {
    abreCostes();
    EXPECT_EQ(co()->Frame_Delante(), 0);
    EXPECT_EQ(co()->Frame(0)->title(), "COSTES");
    const struct {
        int boton, seccion, marco, anadir, modificar, volver;
        const char* titulo;
    } secciones[] = {{Costes::PersonalPropio, 1, 1, Costes::AnadirPersona, Costes::ModificarPersona,
                      Costes::VolverDelPersonal, "COSTES - PERSONAL PROPIO"},
                     {Costes::Locales, 2, 3, Costes::AnadirBien, Costes::ModificarBien,
                      Costes::VolverDeLosBienes, "COSTES - LOCALES"},
                     {Costes::Equipamiento, 3, 3, Costes::AnadirBien, Costes::ModificarBien,
                      Costes::VolverDeLosBienes, "COSTES - EQUIPAMIENTO"}};
    for (const auto& s : secciones) {
        pulsa(s.boton);
        EXPECT_EQ(co()->Frame_Delante(), s.marco) << s.boton;
        EXPECT_EQ(co()->Frame(s.marco)->title(), s.titulo);
        EXPECT_EQ(co()->Seccion(), s.seccion);
        // An empty list offers adding only.
        EXPECT_TRUE(co()->Boton(s.modificar)->isHidden());
        EXPECT_FALSE(co()->Boton(s.anadir)->isHidden());
        // Going back must also clear the section to 0, otherwise the shared frame could keep the
        // state of the section just left.
        pulsa(s.volver);
        EXPECT_EQ(co()->Frame_Delante(), 0);
        EXPECT_EQ(co()->Seccion(), 0);
    }
    // Both lists live in the same frame, so entering one section has to hide the other's list.
    pulsa(Costes::Locales);
    EXPECT_TRUE(co()->Equipamiento()->isHidden());
    EXPECT_FALSE(co()->Locales()->isHidden());
    pulsa(Costes::VolverDeLosBienes);
    pulsa(Costes::MenuPrincipal);
    // Returning to the menu unloads the form, which is why the lookup gives null and not a hidden
    // screen.
    EXPECT_EQ(co(), nullptr);
    ASSERT_NE(menu(), nullptr);
    // Leaving rewrites the total even when nothing changed.
    EXPECT_EQ(columna("BSTRCOST"), "0.0");
    EXPECT_EQ(indice("BSGAST"), "0.0");
    // With no cost rows at all there is none incomplete, so the costs count as complete.
    EXPECT_TRUE(vgbOKDC);
}

TEST_F(CostesTest, TwoSavesProduceOneRowAndTheListSelectsIt) {
    // A row with id 1 is already there, so the new record must take id 2 and land on the second
    // row of the list.
    personal(1, "00000001", "05", "-1");
    abreCostes();
    nuevoPersonal();
    EXPECT_EQ(co()->txtDato(1)->text(), "Z");  // the letter on leaving the DNI
    // Enter moves on from the DNI but not from its letter.
    co()->activateWindow();
    // A widget only reports focus inside the active window, so the window is activated before the
    // focus checks; without this they could fail whatever the form did.
    QApplication::setActiveWindow(co()->window());
    co()->txtDato(0)->setFocus();
    QTest::keyClick(co()->txtDato(0), Qt::Key_Return);
    EXPECT_TRUE(co()->txtDato(1)->hasFocus());
    QTest::keyClick(co()->txtDato(1), Qt::Key_Return);
    EXPECT_TRUE(co()->txtDato(1)->hasFocus());
    EXPECT_EQ(co()->Frame(2)->title(), "COSTES - PERSONAL PROPIO - AÑADIR");
    pulsa(Costes::GrabarPersona);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The first save turns adding into modifying. That is what makes the second save update the
    // same row instead of inserting another.
    EXPECT_EQ(co()->Modo(), "M");
    Teclea_Y_Deja(co()->txtDato(2), "ANE");
    pulsa(Costes::GrabarPersona);
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82PE WHERE PE82DNIG='12345678'"), "1");
    // The expected text is four columns run together: name ANE, id 2, complete flag -1 and file
    // number 31.
    EXPECT_EQ(enTR("SELECT PE82NOM || PE82IDPE || PE82OK || PE82NEXP FROM TBBS82PE"
                   " WHERE PE82DNIG='12345678'"),
              "ANE2-131");
    modal.clear();
    pulsa(Costes::VolverDeLaPersona);  // nothing changed since the save: no question
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(co()->Frame_Delante(), 1);
    kestro::ui::ListGrid* g = co()->Costes();
    // The list is reloaded on return: the stored row plus the new one. The new one is selected, so
    // value(2), column 2 of the current row, gives its DNI.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->value(2).toText(), "12345678");
    EXPECT_EQ(vgiFilaGrid, 2);
    EXPECT_FALSE(co()->Boton(Costes::ModificarPersona)->isHidden());

    // Deleted after Yes to both questions; the list comes back on row 1.
    pulsa(Costes::BorrarPersona);
    // Deleting reuses the detail frame and its save button, with the caption changed and the boxes
    // locked. From here on GrabarPersona deletes.
    EXPECT_EQ(co()->Boton(Costes::GrabarPersona)->text(), "Borrar");
    EXPECT_FALSE(co()->txtDato(0)->isEnabled());
    EXPECT_TRUE(co()->Boton(Costes::RecuperaJustificacion)->isHidden());
    modal.clear();
    // No to the second question keeps the record.
    modal.press("Sí");
    // Queued answers are used in order, one per question: this one goes to the second. Refusing
    // leaves both rows and the screen still in deleting mode "B", so the next click asks again
    // from the start.
    modal.press("No");
    pulsa(Costes::GrabarPersona);
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82PE"), "2");
    EXPECT_EQ(co()->Modo(), "B");
    modal.clear();
    modal.press("Sí");
    modal.press("Sí");
    pulsa(Costes::GrabarPersona);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.seen()[0].text, "¿Está seguro de querer borrar este registro?");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82PE"), "1");
    EXPECT_EQ(co()->Frame_Delante(), 1);
    // After a delete no record is open, so the mode is empty and the list falls back to its first
    // row, the old position having gone.
    EXPECT_EQ(co()->Modo(), "");
    EXPECT_EQ(g->currentRow(), 1);
}

TEST_F(CostesTest, AnEmptyMandatoryFieldSavesTheRecordIncompleteOnlyOnYes) {
    // Marks the name column as mandatory through the OBLIGA table. nuevoPersonal leaves the name
    // empty, so this is the only thing the save can object to.
    TempProgramFolder::exec(
        tr, {"INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES ('TBBS82PE', 'PE82NOM', -1)"});
    abreCostes();
    nuevoPersonal();
    modal.press("No");
    pulsa(Costes::GrabarPersona);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82PE"), "0");
    modal.press("Sí");
    pulsa(Costes::GrabarPersona);
    // Saving in spite of the question stores the row with its complete flag at 0 instead of -1.
    // That flag is what later makes the whole costs section incomplete.
    EXPECT_EQ(enTR("SELECT PE82OK FROM TBBS82PE"), "0");
    // Volver after a change asks; No stays in the detail.
    Teclea_Y_Deja(co()->txtDato(4), "ORUE");
    modal.clear();
    modal.press("No");
    pulsa(Costes::VolverDeLaPersona);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_EQ(co()->Frame_Delante(), 2);
    modal.press("Sí");
    pulsa(Costes::VolverDeLaPersona);
    EXPECT_EQ(co()->Frame_Delante(), 1);
    pulsa(Costes::VolverDelPersonal);
    pulsa(Costes::MenuPrincipal);
    // The incomplete row is still stored when the screen closes, so leaving sets the global flag
    // to false.
    EXPECT_FALSE(vgbOKDC);
}

TEST_F(CostesTest, EachCheckOfTheStaffRecordSaysWhatIsMissing) {
    abreCostes();
    // Each case starts from a record that would save and spoils it in one way, then gives the
    // message and icon expected. Cases that need a later check must first satisfy the earlier
    // ones: the work report case picks a title, and the certificate case of 01 also enters hours.
    const struct {
        const char* caso;
        std::function<void(frmTRCO*)> prepara;
        const char* texto;
        int icono;
    } casos[] = {
        {"DNI", [](frmTRCO* f) { f->txtDato(0)->clear(); }, "Debe indicar el dato.", TI_Error},
        {"activity", [](frmTRCO* f) { f->cmboDato(0)->setCurrentIndex(-1); },
         "Debe indicar el dato.", TI_Informacion},
        {"document", [](frmTRCO* f) { f->txtDato(11)->clear(); }, "Debe indicar el dato.",
         TI_Error},
        {"letter", [](frmTRCO* f) { f->txtDato(1)->setText("A"); }, "El DNI es incorrecto.",
         TI_Error},
        {"title", [](frmTRCO* f) { Elige(f->cmboDato(0), "01"); }, "Debe indicar el dato.",
         TI_Informacion},
        {"diploma",
         [](frmTRCO* f) {
             Elige(f->cmboDato(0), "01");
             Elige(f->cmboDato(1), "09");
         },
         "Debe indicar el dato.", TI_Informacion},
        {"work report",
         [](frmTRCO* f) {
             Elige(f->cmboDato(0), "01");
             Elige(f->cmboDato(1), "01");
         },
         "Debe rellenar el parte de trabajo.", TI_Informacion},
        {"certificate of 01",
         [](frmTRCO* f) {
             Elige(f->cmboDato(0), "01");
             Elige(f->cmboDato(1), "01");
             // One hour figure is enough for the work report to count as filled, so the save gets
             // as far as the certificate check.
             Teclea_Y_Deja(f->txtNumero(22), "1");
             for (int i = 17; i <= 21; ++i) f->txtDato(i)->clear();  // never opened
         },
         "Debe comprobar el certificado.", TI_Informacion},
        {"specify", [](frmTRCO* f) { Elige(f->cmboDato(0), "04"); }, "Debe indicar el dato.",
         TI_Informacion},
        {"certificate of 02",
         [](frmTRCO* f) {
             Elige(f->cmboDato(0), "02");
             // nuevoPersonal did open the certificate, so its boxes are emptied to put the record
             // back in the state of one whose certificate was not opened.
             for (int i = 17; i <= 21; ++i) f->txtDato(i)->clear();  // never opened
         },
         "Debe comprobar el certificado.", TI_Informacion},
    };
    for (const auto& c : casos) {
        nuevoPersonal();
        c.prepara(co());
        modal.clear();
        pulsa(Costes::GrabarPersona);
        ASSERT_EQ(modal.count(), 1) << c.caso;
        EXPECT_EQ(modal.last().text, c.texto) << c.caso;
        EXPECT_EQ(modal.last().icon, c.icono) << c.caso;
        // A refused save leaves the screen in adding mode, with nothing written.
        EXPECT_EQ(co()->Modo(), "A") << c.caso;
        // Answers the question about unsaved changes that "Volver" is going to raise. Both steps
        // back are needed, because the next nuevoPersonal starts from frame 0.
        modal.press("Sí");
        pulsa(Costes::VolverDeLaPersona);
        pulsa(Costes::VolverDelPersonal);
    }
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82PE"), "0");
}

// A management record saved with its certificate complete is modified and
// saved again without its certificate being opened.
TEST_F(CostesTest, AManagementRecordSavesAgainWithoutOpeningItsCertificate) {
    // The concept is the activity's text without its code, and 04 adds what the user specified:
    // "Gestión: varios" plus " - " plus "Limpieza del aula".
    const struct {
        const char* actividad;
        const char* especificar;
        const char* concepto;
    } casos[] = {{"02", "", "Gestión: coordinación"},
                 {"03", "", "Gestión: orientación"},
                 {"04", "Limpieza del aula", "Gestión: varios - Limpieza del aula"}};
    abreCostes();
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.actividad);
        // The table is emptied so that the record is the only one and sits on row 1, where
        // modificaElRegistro looks. The certificate's name, DNI, letter and post are stored filled
        // in, as a finished certificate leaves them.
        TempProgramFolder::exec(
            tr, {"DELETE FROM TBBS82PE",
                 QString("INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE,"
                         " PE82DNIG, PE82LETG, PE82NDOC, PE82TACT, PE82TAEO, PE82NOM, PE82CENA,"
                         " PE82CEDNI, PE82CELE, PE82CECA, PE82OK) VALUES (%1, %2, '12345678',"
                         " 'Z', '7', '%3', '%4', 'ANE', 'Miren O''Neill', '33333333', 'P',"
                         " 'persona autorizada', -1)")
                     .arg(kClave)
                     .arg(++id)
                     .arg(c.actividad, c.especificar)});
        modificaElRegistro();
        // The concept has no column of its own, so it must have been rebuilt from the activity and
        // the specification when the record was loaded. If it were left empty, the save would ask
        // for the certificate again.
        EXPECT_EQ(co()->txtDato(21)->text(), c.concepto);
        Teclea_Y_Deja(co()->txtDato(2), "ANE MIREN");
        grabaElRegistro();
        EXPECT_EQ(enTR("SELECT PE82NOM || ' ' || PE82TACT || ' ' || PE82OK FROM TBBS82PE"),
                  QString("ANE MIREN ") + c.actividad + " -1");
        modal.clear();
        pulsa(Costes::VolverDeLaPersona);
        EXPECT_EQ(modal.count(), 0);
        pulsa(Costes::VolverDelPersonal);
    }
}

// A record whose certificate is stored, modified and saved without opening
// its certificate: the certificate's amount is the record's imputable cost,
// as opening the certificate would have made it.
TEST_F(CostesTest, SavingARecordPutsItsImputableCostIntoItsStoredCertificate) {
    // The order matters: the insert below gives the first columns itself, the case supplies the
    // run from PE82TACT to PE82THDF as one piece, and PE82CEIM and PE82OK close the list. Adding a
    // column means changing all three places.
    const QString columnas =
        "PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE, PE82DNIG, PE82LETG, PE82NOM, "
        "PE82NDOC, PE82TACT, PE82TAEO, PE82TITU, PE82ENTI, PE82SBAN, PE82SSPO, PE82SSIM, "
        "PE82CBTO, PE82HTRA, PE82PHOR, PE82HIMP, PE82COIM, PE82HPAF, PE82HIAF, PE82HPPA, "
        "PE82MHDA, PE82NALT, PE82DHAT, PE82HTG, PE82THDG, PE82THDF, PE82CENA, PE82CEDNI, "
        "PE82CELE, PE82CECA, PE82CEIM, PE82OK";
    // First case: 31.000 + 6.000 = 37.000, / 1.600 = 23,125 cut to 23,12, x 20 hours = 462,4.
    // Second: 38.000 / 1.600 = 23,75, x 10 = 237,5. Third: the price stays at 16,25 and the hours
    // go from 22 to 24, giving 390. The certificate starts with the old amount in each case, so a
    // stale copy would show.
    const struct {
        const char* caso;
        const char* valores;      // from PE82TACT to PE82THDF
        const char* certificado;  // PE82CEIM, as the certificate was last opened
        std::function<void(frmTRCO*)> modifica;
        const char* coste;
    } casos[] = {
        {"02, its salary",
         "'02', '', NULL, NULL, 30000, 0.2, 6000, 36000, 1600, 22.5, 20, 450, "
         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
         "450", [](frmTRCO* f) { Teclea_Y_Deja(f->txtNumero(2), "31000"); }, "462.4"},
        {"04, its salary",
         "'04', 'Limpieza del aula', NULL, NULL, 30000, 0.2, 6000, 36000, 1600, 22.5, 10, 225, "
         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
         "225", [](frmTRCO* f) { Teclea_Y_Deja(f->txtNumero(2), "32000"); }, "237.5"},
        {"01 with management hours, its work report",
         "'01', '', '01', 'Entidad', 20000, 0.3, 6000, 26000, 1600, 16.25, 22, 357.5, 10, 0, "
         "2.5, 1.5, 12, 18, 4, 12.5, 22",
         "357.5",
         [this](frmTRCO* f) {
             // Here the hours change instead of the pay. Management becomes 12 + 2,5 = 14,5 and
             // training 18 + 6 = 24; on return the training hours become the imputed hours and
             // move the cost.
             pulsa(Costes::ParteTrabajo);
             Teclea_Y_Deja(f->txtNumero(19), "12");
             Teclea_Y_Deja(f->txtNumero(26), "6");
             EXPECT_EQ(f->txtNumero(32)->text(), "14,5");
             EXPECT_EQ(f->txtNumero(33)->text(), "24");
             pulsa(Costes::VolverDelParte);
         },
         "390.0"},
    };
    abreCostes();
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TempProgramFolder::exec(
            tr, {"DELETE FROM TBBS82PE",
                 QString("INSERT INTO TBBS82PE (%1) VALUES (%2, %3, '12345678', 'Z', 'ANE', '7', "
                         "%4, 'Miren O''Neill', '33333333', 'P', 'persona autorizada', %5, -1)")
                     .arg(columnas, kClave)
                     .arg(++id)
                     .arg(QLatin1String(c.valores), QLatin1String(c.certificado))});
        modificaElRegistro();
        c.modifica(co());
        grabaElRegistro();
        // Both columns are read together, since the point is that the imputable cost and the
        // certificate's amount agree after the save.
        EXPECT_EQ(enTR("SELECT PE82COIM || '|' || PE82CEIM FROM TBBS82PE"),
                  QString(c.coste) + "|" + c.coste);
        modal.clear();
        pulsa(Costes::VolverDeLaPersona);
        EXPECT_EQ(modal.count(), 0);
        pulsa(Costes::VolverDelPersonal);
    }
}

// No activity the staff detail offers is left out of the action's totals:
// teaching counts as own teachers, every other one as management.
TEST_F(CostesTest, EveryActivityOfferedCountsInTheTotals) {
    abreCostes();
    pulsa(Costes::PersonalPropio);
    pulsa(Costes::AnadirPersona);
    QStringList codigos;
    // The codes are taken from the combo itself and not from a fixed list, so an activity added to
    // the screen fails the comparison below until its place in the totals is decided. Blank
    // entries are skipped.
    for (int i = 0; i < co()->cmboDato(0)->count(); ++i)
        if (!co()->cmboDato(0)->itemText(i).isEmpty())
            codigos << co()->cmboDato(0)->itemText(i).left(2);
    EXPECT_EQ(codigos, QStringList({"01", "02", "03", "04"}));
    int id = 0;
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        TempProgramFolder::exec(tr, {"DELETE FROM TBBS82PE"});
        // A single row of 100 per activity: the two columns together must give 100, and the first
        // alone must give 100 for 01 and 0 for the rest. An activity that neither sum picks up
        // would give 0 in the first check.
        personal(++id, "00000001", codigo, "-1", "100");
        Actualiza_Coste_Accion();
        EXPECT_EQ(columna("BSTRCPPR + BSTRGEST"), "100.0");
        EXPECT_EQ(columna("BSTRCPPR"), codigo == "01" ? "100.0" : "0.0");
    }
}

TEST_F(CostesTest, ActivityDecidesTheQualificationTheSpecificationAndTheButtons) {
    abreCostes();
    nuevoPersonal();
    frmTRCO* f = co();
    Elige(f->cmboDato(0), "01");
    EXPECT_FALSE(f->Frame(4)->isHidden());
    // For teaching, the imputed hours come from the work report, so their box is locked. For the
    // other activities tested there is no report and the hours are typed.
    EXPECT_TRUE(f->txtNumero(8)->isReadOnly());
    EXPECT_FALSE(f->Boton(Costes::ParteTrabajo)->isHidden());
    EXPECT_TRUE(f->Boton(Costes::Certificado)->isHidden());
    // Teaching proposes the action's own entity as the employer. Switching to 04 below must clear
    // it again, along with the title, so that hidden values are not left behind.
    EXPECT_EQ(f->txtDato(6)->text(), "Beta Kooperatiba");
    // This title has a second level, so the next combo is enabled and filled, with a blank first
    // entry that leaves the choice open.
    Elige(f->cmboDato(1), "10");
    EXPECT_TRUE(f->cmboDato(2)->isEnabled());
    EXPECT_EQ(f->cmboDato(2)->itemText(0), "");
    EXPECT_EQ(f->cmboDato(2)->itemText(1), "1001 - Psicología");
    Elige(f->cmboDato(0), "04");
    EXPECT_TRUE(f->Frame(4)->isHidden());
    EXPECT_EQ(f->txtDato(6)->text(), "");
    EXPECT_EQ(f->cmboDato(1)->currentIndex(), -1);
    EXPECT_FALSE(f->txtDato(10)->isHidden());
    EXPECT_FALSE(f->txtNumero(8)->isReadOnly());
    EXPECT_TRUE(f->Boton(Costes::ParteTrabajo)->isHidden());
    EXPECT_FALSE(f->Boton(Costes::Certificado)->isHidden());
    f->txtDato(10)->setText("Varios");
    // Only 04 asks for a specification. Leaving it hides the box and also empties it, so the old
    // text cannot go into the record of another activity.
    Elige(f->cmboDato(0), "02");
    EXPECT_TRUE(f->txtDato(10)->isHidden());
    EXPECT_EQ(f->txtDato(10)->text(), "");

    // The DNI letter on leaving the box.
    const std::pair<const char*, const char*> letras[] = {
        {"1", "R"}, {"23", "T"}, {"X1", "R"}, {"Q1", ""}, {"", ""}};
    // The letter depends on the number's remainder by 23: 1 gives R and 23 gives remainder 0, T. A
    // leading X counts as 0, so X1 gives R like 1. Q1 is not a valid number and gives no letter,
    // and neither does an empty box.
    for (const auto& [dni, letra] : letras) {
        Teclea_Y_Deja(f->txtDato(0), dni);
        EXPECT_EQ(f->txtDato(1)->text(), letra) << dni;
    }
    // The staff chain as the user types it.
    Teclea_Y_Deja(f->txtNumero(2), "20000");
    Teclea_Y_Deja(f->txtNumero(4), "6000");
    Teclea_Y_Deja(f->txtNumero(6), "1600");
    Teclea_Y_Deja(f->txtNumero(8), "100");
    EXPECT_EQ(f->txtNumero(3)->text(), "0,3");
    EXPECT_EQ(f->txtNumero(5)->text(), "26.000");
    EXPECT_EQ(f->txtNumero(7)->text(), "16,25");
    EXPECT_EQ(f->txtNumero(9)->text(), "1.625");
    // The box is emptied without being left, so the chain has to react to the change of text. A
    // missing social security amount empties the gross cost, then the price and at last the
    // imputable cost.
    f->txtNumero(4)->clear();
    EXPECT_EQ(f->txtNumero(9)->text(), "");
}

TEST_F(CostesTest, ACopyFromThisJustificationKeepsTheRecordsOwnIdentity) {
    // The record being edited has id 3 in file 31; the one to copy has id 9 and belongs to another
    // entity and file. The different keys show afterwards which of the two was written.
    personal(3, "11111111", "05", "-1");
    // Another action's record, the one picked.
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE, PE82DNIG,"
             " PE82LETG, PE82NDOC, PE82TACT, PE82NOM, PE82OK, PE82CECU, PE82CENE, PE82CECE,"
             " PE82CENIF) VALUES ('A11111111', '000', 21, 5, 9, '12345678', 'Z', '4', '05',"
             " 'COPIADA', -1, 'OTRO CURSO', '5/12/GV/2003/21', 'Otra entidad', 'A11111111')"});
    Registra_Selectores();
    abreCostes();
    pulsa(Costes::PersonalPropio);
    pulsa(Costes::ModificarPersona);
    ASSERT_EQ(co()->Modo(), "M");
    // Runs while the picker is open: it moves down the list until column 1 holds the wanted DNI,
    // then accepts. The row must be made current first, because value() reads the current row.
    modal.answer([](QDialog& d) {
        auto* g = d.findChild<kestro::ui::ListGrid*>("Participantes");
        for (int f = 1; g && f <= g->rowCount(); ++f) {
            g->setCurrentRow(f);
            if (g->value(1).toText() == "12345678") break;
        }
        return kestro::test::ModalRecorder::clickButton(d, "Seleccionar");
    });
    pulsa(Costes::RecuperaJustificacion);
    EXPECT_EQ(co()->txtDato(2)->text(), "COPIADA");
    // The certificate names this action, not the one copied from.
    const std::pair<int, QString> certificado[] = {
        {13, "5/12/GV/2003/31"}, {14, vgsEntRazon}, {15, vgsEntFJ + vgsEntNIF}, {16, vgsAccNombre}};
    for (const auto& [i, t] : certificado) EXPECT_EQ(co()->txtDato(i)->text(), t) << i;
    modal.clear();
    pulsa(Costes::GrabarPersona);
    // Still two rows: the copy went into the open record and did not add one. If the source's key
    // had come along with its data, the save would have hit row 9 or created a third.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82PE"), "2");
    EXPECT_EQ(enTR("SELECT PE82NOM || PE82DNIG FROM TBBS82PE WHERE PE82IDPE=3 AND PE82NEXP=31"),
              "COPIADA12345678");
    EXPECT_EQ(enTR("SELECT PE82CECU || '|' || PE82CENE FROM TBBS82PE WHERE PE82IDPE=3"),
              vgsAccNombre + "|5/12/GV/2003/31");
    // The source row keeps its own data and entity, so the copy is one-way.
    EXPECT_EQ(enTR("SELECT PE82NOM FROM TBBS82PE WHERE PE82IDPE=9"), "COPIADA");
    EXPECT_EQ(enTR("SELECT PE82NIF FROM TBBS82PE WHERE PE82IDPE=9"), "A11111111");
}

TEST_F(CostesTest, OneIncompleteRowTurnsTheMenusLabelRed) {
    // The direct cost is 1000 from a complete record, and the management cost 300 from an
    // incomplete one. The incomplete row still counts in the amounts; only the complete flag is
    // affected.
    personal(1, "00000001", "01", "-1", "1000");
    personal(2, "00000002", "02", "0", "300");
    abreCostes();
    pulsa(Costes::MenuPrincipal);
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(vgbOKDC);
    EXPECT_EQ(indice("OKDC"), "0");
    EXPECT_EQ(color(menu()->Etiqueta(6)), QColor(255, 0, 0));
    // The management cost counts up to a quarter of the direct cost.
    EXPECT_EQ(columna("BSTRCOST"), "1250.0");
    // The full 300 is kept in one column and the part that counts, 1000 / 4 = 250, in another. The
    // total uses the second: 1000 + 250 = 1250.
    EXPECT_EQ(columna("BSTRGEST"), "300.0");
    EXPECT_EQ(columna("BSTRGEST_JA"), "250.0");

    // With both rows marked complete, entering and leaving the screen is enough to bring the flag
    // up to date, since it is worked out on the way out.
    TempProgramFolder::exec(tr, {"UPDATE TBBS82PE SET PE82OK=-1"});
    Pulsa(menu()->Boton(MenuAccion::CostesPropios));
    pulsa(Costes::MenuPrincipal);
    EXPECT_TRUE(vgbOKDC);
    EXPECT_EQ(indice("OKDC"), "-1");
}

TEST_F(CostesTest, SumsThatCannotBeReadWriteNoTotalAndCostsAreNotComplete) {
    abreMenu();
    // A value that no calculation here would give, so the check that follows proves the total was
    // really written.
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET BSGAST=99 WHERE NIF='B22222222'"});
    // A decimal total is stored as it stands.
    personal(1, "00000001", "01", "-1", "1234.5");
    Actualiza_Coste_Accion();
    // The comparison is made inside SQL and returns 1 when true, so the result does not depend on
    // how a decimal is turned into text.
    EXPECT_EQ(columna("BSTRCOST = 1234.5"), "1");
    EXPECT_EQ(indice("BSGAST = 1234.5"), "1");
    EXPECT_TRUE(costes::Comprueba_Costes());

    // Points the programme's database at a file that does not exist, so the sums cannot be read.
    // The earlier total must survive, not be replaced by 0, and the costs must not be reported as
    // complete.
    vgsBasePrograma = "NoEsta.mdb";
    Actualiza_Coste_Accion();
    EXPECT_EQ(indice("BSGAST = 1234.5"), "1");
    EXPECT_FALSE(costes::Comprueba_Costes());
}

TEST_F(CostesTest, PremisesAmortisationIsTheSameOnTheScreenAndRecomputed) {
    // The action's hours are stored before the screen opens, because the screen takes them for the
    // amortisation formula; the check on Horas_Accion confirms it has them.
    fila("BSTRHORA=400");
    TempProgramFolder::exec(tr, {"INSERT INTO TBBSTRAC (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO,"
                                 " BSACVALP, BSACSUPP, BSACSUPAC) VALUES (" +
                                 kClave + ", 1234.5, 200, 50)"});
    abreCostes();
    EXPECT_EQ(co()->Horas_Accion(), "400");
    pulsa(Costes::Locales);
    pulsa(Costes::AnadirBien);
    ASSERT_EQ(co()->Frame_Delante(), 5);
    frmTRCO* f = co();
    EXPECT_EQ(f->Frame(5)->title(), "COSTES - LOCALES - AÑADIR");
    EXPECT_FALSE(f->txtNumero(14)->isHidden());
    Teclea_Y_Deja(f->txtDato(12), "L1");
    Teclea_Y_Deja(f->txtDato(9), "1/2/2005");
    EXPECT_EQ(f->txtDato(9)->text(), "01/02/2005");
    Teclea_Y_Deja(f->txtNumero(11), "100000");
    Teclea_Y_Deja(f->txtNumero(16), "5000");
    Teclea_Y_Deja(f->txtNumero(14), "200");
    Teclea_Y_Deja(f->txtNumero(15), "50");
    // 3 % of 100.000 is 3.000, below the 5.000 typed, so the maximum is used: 3.000 x 50 / 200 x
    // 400 / 1600 = 187,5.
    EXPECT_EQ(f->txtNumero(18)->text(), "3.000");
    EXPECT_EQ(f->txtNumero(17)->text(), "187,5");
    // One cent above the amortisable value is refused, while the same value, tried next, is
    // accepted: the limit itself is allowed.
    Teclea_Y_Deja(f->txtNumero(12), "100000,01");
    modal.clear();
    pulsa(Costes::GrabarBien);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text,
              "La Amortización Acumulada no puede superar el Valor Amortizable.");
    Teclea_Y_Deja(f->txtNumero(12), "100000");
    pulsa(Costes::GrabarBien);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enTR("SELECT LO82AMIM || ' ' || LO82OK FROM TBBS82LO"), "187.5 -1");
    // Works from the stored row instead of the boxes, so an equal result means the screen and the
    // recomputation use the same formula and the same rounding.
    Recalcula_Amortizaciones();
    EXPECT_EQ(enTR("SELECT LO82AMIM FROM TBBS82LO"), "187.5");

    // The application's premises come into the detail.
    f->fm_Volcar_Local_Recuperado();
    EXPECT_EQ(f->txtNumero(11)->text(), "1.234,5");
    EXPECT_EQ(f->txtNumero(14)->text(), "200");
    EXPECT_EQ(f->txtDato(12)->text(), "L1");
}

// Whatever term changes, the stored amount is the formula's: the recomputation
// that follows a change of the action's hours finds nothing to move.
TEST_F(CostesTest, AmortisationFollowsEveryTermAndTheRecomputationAgrees) {
    fila("BSTRHORA=400");
    abreCostes();
    // One edit: the box, what is typed in it, and the maximum and imputed amounts expected
    // afterwards. The steps build on each other, so changing one alters the expected values of
    // those that follow.
    struct Paso {
        int campo;
        const char* valor;
        const char* maximo;
        const char* imputar;
    };
    // Hours are 400, so the last factor is 400 / 1600 = 0,25. Lowering the value to 50.000 brings
    // the maximum to 1.500 and the amount to 1.500 x 50 / 200 x 0,25 = 93,75. Then 1.000 a year is
    // under the maximum and takes over: 62,5. Emptying the value empties both results, and a total
    // surface of 0 gives 0. Equipment has no surfaces: 2.500 x 0,25 = 625.
    const struct {
        int seccion;
        const char *tabla, *prefijo;
        std::vector<Paso> pasos;
    } secciones[] = {
        {2,
         "TBBS82LO",
         "LO82",
         {{11, "100000", "3.000", ""},
          {16, "5000", "3.000", ""},
          {14, "200", "3.000", ""},
          {15, "50", "3.000", "187,5"},
          {11, "50000", "1.500", "93,75"},  // the maximum alone moves it
          {16, "1000", "1.500", "62,5"},
          {15, "100", "1.500", "125"},
          {11, "20000", "600", "75"},
          {11, "", "", ""},
          {11, "100000", "3.000", "125"},
          {14, "0", "3.000", "0"}}},
        {3,
         "TBBS82EQ",
         "EQ82",
         {{11, "10000", "2.500", ""},
          {16, "3000", "2.500", "625"},
          {11, "4000", "1.000", "250"},
          {16, "500", "1.000", "125"}}},
    };
    for (const auto& s : secciones) {
        // The buttons that open these two sections are numbered section plus 2. Renumbering them
        // would break this line without any compile error.
        pulsa(s.seccion + 2);
        pulsa(Costes::AnadirBien);
        ASSERT_EQ(co()->Frame_Delante(), 5);
        frmTRCO* f = co();
        Teclea_Y_Deja(f->txtDato(12), "D1");
        // Empty amounts are stored as nulls, and joining a null with || would make the whole text
        // null. IFNULL turns each into a visible word, so an empty result can be compared too.
        const QString amortizacion =
            QStringLiteral("SELECT IFNULL(%1AAMT, 'Null') || ' ' || IFNULL(%1AMIM, 'Null') FROM %2")
                .arg(s.prefijo, s.tabla);
        // A shown figure as the row holds it.
        const auto enBase = [](const char* psTexto) {
            // Drops the thousands dots, turns the comma into a point and adds ".0" to whole
            // numbers, as the database prints a real: "3.000" becomes "3000.0" and "187,5" becomes
            // "187.5".
            QString t = QString::fromLatin1(psTexto).remove('.').replace(',', '.');
            return t.isEmpty() ? QStringLiteral("Null") : t.contains('.') ? t : t + ".0";
        };
        for (const Paso& p : s.pasos) {
            const QString caso =
                QStringLiteral("%1: %2 = %3").arg(s.tabla).arg(p.campo).arg(p.valor);
            Teclea_Y_Deja(f->txtNumero(p.campo), p.valor);
            EXPECT_EQ(f->txtNumero(18)->text(), p.maximo) << caso.toStdString();
            EXPECT_EQ(f->txtNumero(17)->text(), p.imputar) << caso.toStdString();
            // The record is saved after each single edit. The first save inserts it and the rest
            // update it, so each step also tests the stored figures and not just the boxes.
            pulsa(Costes::GrabarBien);
            const QString guardada = enTR(amortizacion);
            EXPECT_EQ(guardada, enBase(p.maximo) + ' ' + enBase(p.imputar)) << caso.toStdString();
            // The recomputation must leave the row exactly as the save wrote it. A difference
            // would mean that the amounts move by themselves the next time the hours are saved.
            Recalcula_Amortizaciones();
            EXPECT_EQ(enTR(amortizacion), guardada) << caso.toStdString();
        }
        pulsa(Costes::VolverDelBien);
        pulsa(Costes::VolverDeLosBienes);
    }
    // Neither is moved by the next save of the hours, and the total cost stays.
    pulsa(Costes::MenuPrincipal);
    const QString coste = columna("BSTRCOST");
    EXPECT_EQ(coste, "125.0");  // 0 for the premises, 125 for the equipment
    Recalcula_Amortizaciones();
    // Each table holds one row, so reading both together without a join condition gives one line.
    EXPECT_EQ(enTR("SELECT LO82AMIM || ' ' || EQ82AMIM FROM TBBS82LO, TBBS82EQ"), "0.0 125.0");

    // New hours: recomputed where they are stored, and the screen shows the same.
    fila("BSTRHORA=200");
    // With half the hours the equipment's amount halves: 500 x 200 / 1600 = 62,5. The yearly
    // maximum of 1.000 does not depend on the hours and stays.
    Recalcula_Amortizaciones();
    EXPECT_EQ(enTR("SELECT EQ82AAMT || ' ' || EQ82AMIM FROM TBBS82EQ"), "1000.0 62.5");
    Pulsa(menu()->Boton(MenuAccion::CostesPropios));
    ASSERT_NE(co(), nullptr);
    pulsa(Costes::Equipamiento);
    co()->Equipamiento()->setCurrentRow(1);
    pulsa(Costes::ModificarBien);
    EXPECT_EQ(co()->txtNumero(17)->text(), "62,5");
    modal.clear();
    pulsa(Costes::VolverDelBien);
    // Opening the record recomputes its amounts in the boxes, but as they equal the stored ones it
    // does not count as a change and leaving asks nothing.
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(CostesTest, TheSocialSecurityRateIsStoredCappedAtAHundred) {
    abreCostes();
    nuevoPersonal();
    Teclea_Y_Deja(co()->txtNumero(2), "1234,56");
    Teclea_Y_Deja(co()->txtNumero(4), "123456789");
    EXPECT_EQ(co()->txtNumero(3)->text(), "100");
    // Only the rate is capped. The gross cost adds the amount as typed, 1.234,56 + 123.456.789,
    // and the stored amount is not reduced either.
    EXPECT_EQ(co()->txtNumero(5)->text(), "123.458.023,56");
    pulsa(Costes::GrabarPersona);
    EXPECT_EQ(enTR("SELECT PE82SSPO || ' ' || PE82SSIM FROM TBBS82PE"), "100.0 123456789.0");
}

// A wrong premises date and "Grabar" pressed at once: 8014 first, the focus
// back on the date, nothing written; a right one is saved as typed.
TEST_F(CostesTest, APremisesDateTypedBeforeAnInstantClickIsCheckedFirst) {
    fila("BSTRHORA=400");
    abreCostes();
    pulsa(Costes::Locales);
    pulsa(Costes::AnadirBien);
    ASSERT_EQ(co()->Frame_Delante(), 5);
    frmTRCO* f = co();
    Teclea_Y_Deja(f->txtDato(12), "L1");
    Teclea_Y_Deja(f->txtNumero(11), "100000");
    Teclea_Y_Deja(f->txtNumero(12), "5000");
    modal.clear();
    // February has no day 30. The click comes right after the typing, so the box is left and the
    // save is requested almost at once; just one message may appear, and the save must not run
    // behind it.
    kestro::test::Teclea_Y_Pulsa(f->txtDato(9), "30/02/2005", f->Boton(Costes::GrabarBien));
    borraPendientes();
    EXPECT_TRUE(f->txtDato(9)->hasFocus());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, ::Texto(8014));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82LO"), "0");

    modal.clear();
    kestro::test::Teclea_Y_Pulsa(f->txtDato(9), "1/2/2005", f->Boton(Costes::GrabarBien));
    borraPendientes();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The box takes day first and shows it padded with zeros, while the row holds the date as
    // year, month, day.
    EXPECT_EQ(enTR("SELECT LO82FADQ FROM TBBS82LO"), "2005-02-01");
    EXPECT_EQ(f->txtDato(9)->text(), "01/02/2005");
}

// Whichever check finds the wrong date, leaving the box or the save's own,
// 8014 comes with the error icon.
TEST_F(CostesTest, AWrongPremisesDateIsAnErrorWhicheverCheckFindsIt) {
    fila("BSTRHORA=400");
    abreCostes();
    pulsa(Costes::Locales);
    pulsa(Costes::AnadirBien);
    frmTRCO* f = co();
    Teclea_Y_Deja(f->txtDato(12), "L1");
    // Two ways to the same message: the first leaves the box by a real click, and the second goes
    // straight to the save.
    const struct {
        const char* camino;
        std::function<void()> teclea;
    } caminos[] = {
        {"leaving the box",
         [f] {
             kestro::test::Teclea_Y_Pulsa(f->txtDato(9), "30/02/2005",
                                          f->Boton(Costes::GrabarBien));
         }},
        {"the save's check",
         [f] {
             // April has no day 31. setText does not raise the leaving of the box, and click()
             // does not move the focus to the button, so the date reaches the save unchecked and
             // only its own check can find it.
             f->txtDato(9)->setText("31/04/2005");  // put there without leaving it
             f->Boton(Costes::GrabarBien)->click();
         }},
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.camino);
        modal.clear();
        c.teclea();
        borraPendientes();
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, ::Texto(8014));
        EXPECT_EQ(modal.last().icon, TI_Error);
        EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS82LO"), "0");
    }
}

TEST_F(CostesTest, WorkReportFillsTheHoursAndTheCertificatePrints) {
    // Tells the report code whether a printer exists. It is captured by reference, so changing it
    // further down takes effect without installing the seam again; the second function swallows
    // the printed pages.
    bool impresora = true;
    kestro::report::setPrinterSeam(
        {[&impresora] { return impresora; }, [](const kestro::report::LaidOutReport&, bool) {}});
    abreCostes();
    nuevoPersonal();
    frmTRCO* f = co();
    Elige(f->cmboDato(0), "01");
    pulsa(Costes::ParteTrabajo);
    EXPECT_EQ(f->Frame_Delante(), 6);
    // The certificate cannot be opened from the report until there are hours in it; the same
    // button is checked again once they are typed.
    EXPECT_TRUE(f->Boton(Costes::CertificadoDelParte)->isHidden());
    const std::pair<int, const char*> horas[] = {
        {19, "10"}, {21, "2,5"}, {23, "1,5"}, {24, "12"}, {26, "4"}};
    for (const auto& [n, t] : horas) Teclea_Y_Deja(f->txtNumero(n), t);
    // 12 x 1,5 = 18 for the dedication, 10 + 2,5 = 12,5 for management and 18 + 4 = 22 for
    // training.
    EXPECT_EQ(f->txtNumero(25)->text(), "18");
    EXPECT_EQ(f->txtNumero(32)->text(), "12,5");
    EXPECT_EQ(f->txtNumero(33)->text(), "22");
    EXPECT_FALSE(f->Boton(Costes::CertificadoDelParte)->isHidden());
    pulsa(Costes::VolverDelParte);
    EXPECT_EQ(f->Frame_Delante(), 2);
    // The training hours of the report, 22, are carried into the locked imputed-hours box on the
    // way back.
    EXPECT_EQ(f->txtNumero(8)->text(), "22");
    pulsa(Costes::ParteTrabajo);
    pulsa(Costes::CertificadoDelParte);
    EXPECT_EQ(f->Frame_Delante(), 7);
    EXPECT_EQ(f->txtDato(13)->text(), "5/12/GV/2003/31");
    EXPECT_EQ(f->txtDato(17)->text(), "Miren O'Neill");
    EXPECT_EQ(f->txtDato(20)->text(), "persona autorizada");
    EXPECT_EQ(f->txtDato(21)->text(), "Docencia");
    pulsa(Costes::VolverDelCertificado);
    // The certificate can be opened from the detail or from the report, and going back must return
    // to the frame it came from, here 6.
    EXPECT_EQ(f->Frame_Delante(), 6);

    pulsa(Costes::CertificadoDelParte);
    modal.clear();
    pulsa(Costes::Imprimir);
    // The preview opens; no message.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "");
    // The report just laid out is read as data, so its text can be checked without looking at the
    // preview window.
    const kestro::report::LaidOutReport informe = Informe().lastReport();
    const QString texto = informe.text();
    for (const char* v : {"Nº Expediente:", "5/12/GV/2003/31", "Beta Kooperatiba", "Miren O'Neill",
                          "33333333 P", "persona autorizada", "Docencia"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(v))) << v;
    QTemporaryDir dir;

    // Without a printer the preview still opens, and its print button writes
    // the PDF file the user names; one that cannot be written says why.
    impresora = false;
    modal.clear();
    const QString elegido = dir.filePath("elegido.pdf");
    // Queued before the click, because the preview blocks until it is closed and the answer must
    // be ready by then.
    modal.printPreviewToPdf(elegido);
    pulsa(Costes::Imprimir);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.seen()[0].className, "QPrintPreviewDialog");
    EXPECT_TRUE(QFile::exists(elegido));
    modal.clear();
    // The folder "falta" does not exist, so the file cannot be created. A third window, the
    // message with the reason, follows the two of the successful case, and the certificate stays
    // open.
    modal.printPreviewToPdf(dir.filePath("falta/elegido.pdf"));
    pulsa(Costes::Imprimir);
    ASSERT_EQ(modal.count(), 3);
    EXPECT_TRUE(modal.last().text.endsWith("\rLa carpeta no existe."))
        << modal.last().text.toStdString();
    EXPECT_EQ(f->Frame_Delante(), 7);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Only this last part needs the tool. Without it the test is reported as skipped, although the
    // checks above have already run.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    // "-layout" keeps words that are side by side on the page on one line, and the final "-" sends
    // the text to standard output, where it is read below.
    p.start(pdftotext, {"-layout", elegido, "-"});
    ASSERT_TRUE(p.waitForFinished());
    const QString leido = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* v : {"5/12/GV/2003/31", "Miren O'Neill", "Docencia", "CERTIFICADO"})
        EXPECT_TRUE(leido.contains(QString::fromUtf8(v))) << v;
}

TEST_F(CostesTest, TheCertificateInBasque) {
    kestro::report::setPrinterSeam(
        {[] { return true; }, [](const kestro::report::LaidOutReport&, bool) {}});
    abreCostes("E");
    // The captions of the two recovery buttons depend on the language, so they show early on that
    // the screen really opened in Basque.
    EXPECT_EQ(co()->Boton(Costes::RecuperaSolicitud)->text(), "E");
    EXPECT_EQ(co()->Boton(Costes::RecuperaJustificacion)->text(), "J");
    nuevoPersonal();
    Elige(co()->cmboDato(0), "02");
    pulsa(Costes::Certificado);
    EXPECT_EQ(co()->txtDato(20)->text(), "baimendutako pertsona");
    EXPECT_EQ(co()->txtDato(21)->text(), "Kudeaketa: koordinazioa");
    pulsa(Costes::Imprimir);
    const QString texto = Informe().lastReport().text();
    for (const char* v :
         {"Espediente zk.:", "5/12/GV/2003/31", "baimendutako pertsona", "Kudeaketa: koordinazioa"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(v))) << v;
    EXPECT_EQ(Informe().formula("IDIOMA").value_or(""), "E");

    // The concept has no column: the next record does not inherit it.
    pulsa(Costes::VolverDelCertificado);
    // The question's buttons are in Basque as well, so the queued answer has to be "Bai"; "Sí"
    // would match no button.
    modal.press("Bai");
    pulsa(Costes::VolverDeLaPersona);
    pulsa(Costes::AnadirPersona);
    // The box is emptied by the new record itself. Since no column is loaded over it, the previous
    // text would otherwise stay there.
    EXPECT_EQ(co()->txtDato(21)->text(), "");
}

}  // namespace

namespace {
// The certificate as printed, in both languages: its amount with two decimals
// and without the unit its column's heading already gives; the two headings
// across the page, each label clear of its value.
TEST_F(CostesTest, TheCertificatePrintsItsAmountWithTwoDecimalsAndItsHeadingsAcross) {
    kestro::report::setPrinterSeam(
        {[] { return true; }, [](const kestro::report::LaidOutReport&, bool) {}});
    // The expected labels must match the printed items letter for letter, since the search below
    // compares whole texts and not parts of them.
    const struct {
        const char* idioma;
        const char* persona;
        const char* nombre;
    } casos[] = {
        {"C", "Persona que certifica la justificación de gastos generales:", "Nombre y apellidos:"},
        {"E", "Gastu orokorren justifikazioa ziurtatzen duen pertsona:", "Izen-deiturak:"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        abreCostes(c.idioma);
        nuevoPersonal();
        frmTRCO* f = co();
        Elige(f->cmboDato(0), "01");
        pulsa(Costes::ParteTrabajo);
        for (const auto& [n, t] :
             {std::pair{19, "10"}, {21, "2,5"}, {23, "1,5"}, {24, "12"}, {26, "4"}})
            Teclea_Y_Deja(f->txtNumero(n), QString::fromLatin1(t));
        // Back to the detail, where the pay boxes are. The certificate is opened after these are
        // filled, because its amount is taken from the imputable cost: 16,25 x 22 hours = 357,5.
        pulsa(Costes::VolverDelParte);
        // The hour price comes from the pay, the social security and the hours:
        // 26.000 / 1.600 = 16,25.
        for (const auto& [n, t] : {std::pair{2, "20000"}, {4, "6000"}, {6, "1600"}})
            Teclea_Y_Deja(f->txtNumero(n), QString::fromLatin1(t));
        EXPECT_EQ(f->txtNumero(7)->text(), "16,25");
        pulsa(Costes::ParteTrabajo);
        pulsa(Costes::CertificadoDelParte);
        EXPECT_EQ(f->txtNumero(34)->text(), "357,5");
        pulsa(Costes::Imprimir);
        const kestro::report::LaidOutReport informe = Informe().lastReport();
        ASSERT_FALSE(informe.pages.empty());
        const auto& items = informe.pages[0].items;
        // Finds a text item of the first page by its exact content, or gives null. The pointer
        // refers into informe, so it is valid only while that copy lives.
        const auto item = [&](const QString& texto) -> const kestro::report::PageItem* {
            for (const auto& i : items)
                if (i.kind == kestro::report::PageItem::Text && i.text == texto) return &i;
            return nullptr;
        };
        // The box shows 357,5 but the paper must carry two decimals, so this exact text is looked
        // for.
        EXPECT_NE(item("357,50"), nullptr);
        // The euro sign may appear only at the end of a heading, as "(€)". An amount printed with
        // its own sign would end otherwise and fail.
        for (const auto& i : items)
            if (i.text.contains(QString::fromUtf8("€"))) {
                EXPECT_TRUE(i.text.endsWith(QString::fromUtf8("(€)"))) << i.text.toStdString();
            }
        const auto* persona = item(QString::fromUtf8(c.persona));
        const auto* nombre = item(QString::fromUtf8(c.nombre));
        const auto* valor = item(QStringLiteral("Miren O'Neill"));
        ASSERT_NE(persona, nullptr);
        ASSERT_NE(nombre, nullptr);
        ASSERT_NE(valor, nullptr);
        // The value has to begin to the right of where its label's box ends, so that they cannot
        // overlap in either language, whose labels differ in length.
        EXPECT_GT(valor->rect.left(), nombre->rect.right());
        EXPECT_EQ(persona->rect.left(), nombre->rect.left());
        // The long heading needs more than half the page width; in a narrow box it would be
        // wrapped or cut.
        EXPECT_GT(persona->rect.width(), informe.pageSize.width() / 2);
        // Unloads the menu and the screen, so the next pass opens them again in the other language
        // instead of finding the old ones loaded.
        Formularios::Descarga_Todos();
        borraPendientes();
    }
}
}  // namespace

// The staff, premises and equipment lists, each with a row: each heading
// stands where its column's values stand (centred, left or right).
TEST_F(CostesTest, EachListsHeadingsAreAlignedAsTheirColumns) {
    personal(1, "12345678", "02", "-1", "150");
    // Each list needs a row, because a column's alignment is read from a cell and an empty list
    // has none.
    TempProgramFolder::exec(
        tr, {QString("INSERT INTO TBBS82LO (LO82NIF, LO82DISC, LO82NEXP, LO82IDAC, LO82IDLO, "
                     "LO82NDOC, LO82DESC, LO82OK) VALUES (%1, 1, '7', 'Aula', -1)")
                 .arg(kClave),
             QString("INSERT INTO TBBS82EQ (EQ82NIF, EQ82DISC, EQ82NEXP, EQ82IDAC, EQ82IDEQ, "
                     "EQ82NDOC, EQ82DESC, EQ82OK) VALUES (%1, 1, '8', 'Torno', -1)")
                 .arg(kClave)});
    abreCostes();
    const struct {
        int boton;
        const char* nombre;
    } listas[] = {{Costes::PersonalPropio, "Costes"},
                  {Costes::Locales, "Locales"},
                  {Costes::Equipamiento, "Equipamiento"}};
    for (const auto& l : listas) {
        SCOPED_TRACE(l.nombre);
        pulsa(l.boton);
        // The list is found by its object name, which lets one loop serve the three of them.
        auto* g = co()->findChild<kestro::ui::ListGrid*>(l.nombre);
        ASSERT_NE(g, nullptr);
        ASSERT_GE(g->rowCount(), 1);
        QAbstractItemModel* m = g->view()->model();
        const QModelIndex fila = m->index(0, 0);
        for (int c = 0; c < m->columnCount(); ++c) {
            // Columns of width 0 are hidden and hold internal values, so how they are aligned does
            // not matter.
            if (g->view()->header()->sectionSize(c) == 0) continue;
            // Keeps only left, right or centre. The vertical part may differ between a heading and
            // a cell without anyone seeing the column as misaligned.
            const auto horizontal = [](const QVariant& v) {
                return v.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
            };
            // The heading is compared with the first row's cell in the same column. The model
            // counts columns from 0 and columnCaption from 1, hence the c + 1 in the failure text.
            EXPECT_EQ(horizontal(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)),
                      horizontal(fila.siblingAtColumn(c).data(Qt::TextAlignmentRole)))
                << "column " << c + 1 << " " << g->columnCaption(c + 1).toStdString();
        }
        // Staff has its own list frame and way back, while premises and equipment share theirs.
        // Each pass must end at frame 0, where the next section's button is.
        pulsa(l.boton == Costes::PersonalPropio ? Costes::VolverDelPersonal
                                                : Costes::VolverDeLosBienes);
    }
}
