/*
 * Drives the participant detail form through its boxes and buttons against a test database, then
 * compares what the form shows with the stored row, the message raised and the shared globals.
 * Most tests store a participant, open the form in add (0) or modify (1) mode, queue the answer to
 * the coming message, press a button and read the columns back. The queueing has to come first,
 * because messages and picker dialogs open inside the click. One test has no form and runs the
 * plain check functions on tables of cases. Forms, pickers and the record picked are passed along
 * through globals, so the order of set-up steps matters.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/insertion/participants/FrmPAELA.h"
#include "app/insertion/participants/ParticipanteInsercion.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModIni.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/BarraNX2.h"
#include "tests/app/insertion/IconosFixture.h"
#include "tests/app/insertion/participants/ParticipantesFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::Participante;
using kestro::test::Pulsa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;

namespace {

// Text colour expected on the DNI and letter boxes once they are locked.
const QColor kAzul(0, 0, 255);

// Columns and values of a participant with every bound column filled.
const QString kColumnasCompletas =
    ", BSPAAPE2, BSPASEXO, BSPAFENA, BSPATELF, BSPADICA, BSPADIRE, BSPAMUNI, BSPACP, BSPAMAIL, "
    "BSPAPACO, BSPAPAIS, BSPAMSMA, BSPATITU, BSPARIES, BSPASILA, BSPAFEDP, BSPANEMTF, BSPAFORJF, "
    "BSPALABOF, BSPAPECOF, BSPADOMSF, BSPATFNEF, BSPAMUNEF, BSPANTRAF, BSPAANTIF, BSPACNAEF, "
    "BSPACAPRF, BSPACCNOF, BSPACTCOF, BSPACFEIF, BSPACFEFF, BSPACFECF, BSPACJORF, BSPACHJOF, "
    "BSPACREG, BSPAC6M, BSPAEDAD";
// Paired by position with the columns above: 'GOMEZ' goes to BSPAAPE2, '48020' to BSPAMUNI and
// '48001' to BSPACP. A column added in one list needs its value at the same place in the other.
// Both lists begin with a comma because they continue the columns and values that participante()
// starts. True is written as -1 and dates as yyyy-mm-dd.
const QString kValoresCompletos =
    ", 'GOMEZ', '2', '1980-05-17', '944111222', -1, 'Calle Uno 1\n2º', '48020', '48001', "
    "'ana@example.org', '2', 'Andorra la Vella', 'DM', '03', -1, 'D', '2004-09-01', "
    "'TALLERES SA', 'B', -1, 'LUIS', 'Kalea 2', '944333444', '48013', '02', '01', '553', '04', "
    "'53', '001', '2005-02-01', '2005-12-31', '2005-02-03', '01', 1720, 'S', 'S', 24";

// 12345678: Z; X1234567: L.
const char* kDNI = "12345678";

class FrmPAELATest : public kestro::test::ParticipantesTest {
  protected:
    // The picker is registered as a bare QDialog: it has no behaviour of its own, and the test
    // that opens it supplies the choice through modal.answer.
    void SetUp() override {
        ParticipantesTest::SetUp();
        Formularios::Registra("FrmREPAR", [] { return new QDialog; });
    }
    // Undone in reverse order: the picker's registration goes before the base fixture is torn
    // down.
    void TearDown() override {
        Formularios::Quita_Registro("FrmREPAR");
        ParticipantesTest::TearDown();
    }

    // Fills what the three page checks ask of a participant not working at the end.
    void rellena(FrmPAELA& d, const QString& dni = kDNI) {
        // In modify mode the DNI is locked, so it is passed over and the stored one stays. This
        // lets the same helper serve both modes.
        if (!d.txtDato(0)->isReadOnly()) Teclea_Y_Deja(d.txtDato(0), dni);
        Teclea_Y_Deja(d.txtDato(2), "ane");
        Teclea_Y_Deja(d.txtDato(3), "lopez");
        d.optDato(0)->setChecked(true);
        // Entry 0 of these lists is the empty one. Entry 1 here is stored as '01', and entry 2 of
        // the sex list below as '2'.
        d.cmboDato(2)->setCurrentIndex(1);
        d.cmboDato(0)->setCurrentIndex(2);
        // Typed without leading zeros on purpose: leaving the box rewrites it as 01/09/2004.
        Teclea_Y_Deja(d.txtDato(14), "1-9-2004");
        // Not working at the end, stored as 'D': the contract dates are then not asked for, so a
        // save can pass with the employment boxes empty.
        d.optDato(5)->setChecked(true);
    }
    QString texto(FrmPAELA& d, int i) { return d.txtDato(i)->text(); }
    // The bars share one object name and differ by their "Index" property. An index that is not
    // found gives an empty string, so the comparison fails instead of the test crashing.
    static QString barra(QWidget& w, int indice) {
        for (auto* b : w.findChildren<kestro::ui::BarraNX2*>("BarraNX2"))
            if (b->property("Index").toInt() == indice) return b->titulo();
        return {};
    }
    // Rows with the mandatory mark on these columns of TBBSPARTI.
    void obligatorios(const QStringList& columnas) {
        // Rows are gathered first and run in one call. The tests do this before opening the form.
        QStringList filas;
        for (const QString& c : columnas)
            filas << "INSERT INTO OBLIGA (TABLA, CAMPO, OBLIGA) VALUES ('TBBSPARTI', '" + c +
                         "', -1)";
        TempProgramFolder::exec(dg, filas);
    }
};

// The round trip of a full row: each kind of control shows its stored value, the locked state of
// modify mode is checked, and a save without changes is read back.
TEST_F(FrmPAELATest, AStoredParticipantOpensAsStored) {
    participante(kDNI, "Z", "ANA", "T", true, kColumnasCompletas, kValoresCompletos);
    FrmPAELA& d = abreDetalle(1);
    Espera_Iconos_Propios(d);
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(barra(d, 0), "Proyectos de Formación-Empleo");
    EXPECT_EQ(barra(d, 1), "1 - Itinerario norte");
    EXPECT_EQ(barra(d, 2), "12345678Z - ANA APELLIDO GOMEZ");

    // Box index and expected text. Some texts are not in the row but looked up from a code:
    // '48020' in box 8 brings Bilbao and Bizkaia in 9 and 10, and '553' in box 28 brings the group
    // and description in 29. Dates change from 1980-05-17 to 17/05/1980.
    const std::pair<int, const char*> textos[] = {
        {0, "12345678"},
        {1, "Z"},
        {2, "ANA"},
        {3, "APELLIDO"},
        {4, "GOMEZ"},
        {5, "17/05/1980"},
        {6, "944111222"},
        {8, "48020"},
        {9, "Bilbao"},
        {10, "Bizkaia"},
        {11, "48001"},
        {13, "ana@example.org"},
        {14, "01/09/2004"},
        {21, "TALLERES SA"},
        {22, "LUIS"},
        {23, "Kalea 2"},
        {24, "944333444"},
        {25, "48013"},
        {26, "Barakaldo"},
        {28, "553"},
        {29, "H - Restaurantes"},
        {30, "53"},
        {31, "COMERCIO - Dependientes de comercio y asimilados"},
        {19, "01/02/2005"},
        {20, "31/12/2005"},
        {15, "03/02/2005"},
    };
    // The index is printed with a failure, since the loop gives the same source line for all
    // boxes.
    for (const auto& [i, t] : textos) EXPECT_EQ(texto(d, i), QString::fromUtf8(t)) << i;
    EXPECT_EQ(d.txtMemo(7)->toPlainText(), "Calle Uno 1\n2º");
    // Stored as 1720 and shown with a point between thousands; the save further down must turn it
    // back into a number.
    EXPECT_EQ(d.txtNumero(1)->text(), "1.720");
    // These boxes come from columns stored as -1.
    for (int i : {0, 3, 7}) EXPECT_TRUE(d.chkDato(i)->isChecked()) << i;

    // Every list on the entry of its stored code, each code whole.
    const std::pair<int, const char*> listas[] = {
        {0, "2 - Mujer"},
        {2, "03 - Certificado de escolaridad"},
        {7, "B - S.L."},
        {3, "02 - De 10 a 49 trabajadores"},
        {4, "01 - Sin experiencia"},
        {5, "04 - Administrativo"},
        {8, "001 - Indefinido"},
        {9, "01 - Jornada completa"},
    };
    for (const auto& [i, t] : listas)
        EXPECT_EQ(d.cmboDato(i)->currentText(), QString::fromUtf8(t)) << i;
    // The hidden boxes hold the bare code, "01", where the list shows "01 - Jornada completa".
    EXPECT_EQ(d.Oculto("txtBSPACJOR")->text(), "01");
    EXPECT_EQ(d.Oculto("txtBSPACTCO")->text(), "001");
    // Seniority offers the table's first two rows besides the empty entry.
    EXPECT_EQ(d.cmboDato(4)->count(), 3);

    // Origin "2": the typed country shown, the list hidden.
    EXPECT_FALSE(d.chkDato(1)->isChecked());
    EXPECT_TRUE(d.chkDato(2)->isChecked());
    EXPECT_TRUE(d.txtMemo(12)->isVisibleTo(&d));
    EXPECT_FALSE(d.cmboDato(1)->isVisibleTo(&d));
    EXPECT_EQ(d.txtMemo(12)->toPlainText(), "Andorra la Vella");

    // Options: module "DM", working at the end, six months "S".
    std::vector<bool> opciones;
    // The seven states are collected and compared as a whole, so an extra option ticked is caught
    // as well as a missing one. 'DM' is option 1 and 'T' is option 6.
    for (int i = 0; i <= 6; ++i) opciones.push_back(d.optDato(i)->isChecked());
    EXPECT_EQ(opciones, (std::vector<bool>{false, true, false, false, false, false, true}));
    EXPECT_TRUE(d.optContrato6m(0)->isChecked());
    EXPECT_FALSE(d.Boton(Participante::AlMarco2)->isHidden());

    // Modify mode: the DNI and letter locked and blue; page 1 in front.
    for (int i : {0, 1}) {
        // The DNI identifies the stored row, so it cannot be typed over here, and Tab skips both
        // boxes.
        EXPECT_TRUE(d.txtDato(i)->isReadOnly());
        EXPECT_EQ(d.txtDato(i)->palette().color(QPalette::Text), kAzul);
        EXPECT_FALSE(d.txtDato(i)->focusPolicy() & Qt::TabFocus);
    }
    // Two different counters: the frame in front runs from 0 to 3, while the page is 0 for the
    // personal data and 1 for the frames after it, as the failed-check test shows with frames 1
    // and 3.
    EXPECT_EQ(d.Marco_Delante(), 0);
    EXPECT_EQ(d.vmiPagina(), 0);
    EXPECT_TRUE(d.Boton(Participante::DatosPersonales)->isHidden());
    EXPECT_FALSE(d.Boton(Participante::Situacion)->isHidden());

    // Saved unchanged, the row keeps what it had, the unbound answer included.
    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Read back as text, so the hours appear as 1720.0. The address was stored with a bare line
    // feed and returns with CR LF: the save rewrites the break even when nobody touched the box.
    const std::pair<const char*, const char*> guardado[] = {
        {"BSPACJORF", "01"},        {"BSPACTCOF", "001"},
        {"BSPAPACO", "2"},          {"BSPAPAIS", "Andorra la Vella"},
        {"BSPACREG", "S"},          {"BSPAC6M", "S"},
        {"BSPAMSMA", "DM"},         {"BSPASILA", "D"},
        {"BSPAFENA", "1980-05-17"}, {"BSPACHJOF", "1720.0"},
        {"BSPAOKPA", "-1"},         {"BSPADIRE", "Calle Uno 1\r\n2º"},
    };
    for (const auto& [c, v] : guardado) EXPECT_EQ(columna(kDNI, c), QString::fromUtf8(v)) << c;
}

// Follows one new participant from the empty form through the insert to a later update, and checks
// what the form and globals hold in between.
TEST_F(FrmPAELATest, AddModeOpensEmptyAndTheFirstSaveCreatesTheRow) {
    FrmPAELA& d = abreDetalle(0);
    EXPECT_EQ(barra(d, 2), "Participante nuevo");
    EXPECT_FALSE(d.txtDato(0)->isReadOnly());
    EXPECT_TRUE(d.txtDato(0)->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(texto(d, 0), "");
    // Index -1 means that nothing is selected, which differs from index 0, the empty entry.
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9}) EXPECT_EQ(d.cmboDato(i)->currentIndex(), -1) << i;
    for (int i = 0; i <= 6; ++i) EXPECT_FALSE(d.optDato(i)->isChecked()) << i;
    EXPECT_TRUE(d.Boton(Participante::AlMarco2)->isHidden());
    // The situation before the action is preset to 'D' on opening; it is the first letter of the
    // stored text checked after the save.
    EXPECT_EQ(d.Oculto("txtBSPASILA")->text(), "D");

    // Leaving the DNI fills its letter; the names go upper case.
    rellena(d);
    // The letter follows from the number modulo 23: 12345678 leaves 14, which stands for Z.
    EXPECT_EQ(texto(d, 1), "Z");
    EXPECT_EQ(texto(d, 2), "ANE");
    EXPECT_EQ(texto(d, 14), "01/09/2004");
    // Neither rellena() nor the save needs a birth date; it is given here so that an age can be
    // worked out.
    Teclea_Y_Deja(d.txtDato(5), "17/5/1980");
    Teclea_Y_Deja(d.txtDato(13), "Ane@Example.ORG");
    EXPECT_EQ(texto(d, 13), "ane@example.org");

    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    // Exactly one message: the confirmation, with no question about mandatory data before it.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Five columns run together: 'D' before, 'D' at the end, 'RA' for the module, '01' for the
    // qualification and '2' for the sex.
    EXPECT_EQ(columna(kDNI, "BSPASILA || BSPASILAF || BSPAMSMA || BSPATITU || BSPASEXO"),
              "DDRA012");
    // The age depends on the current day, so the expected value is calculated with the same
    // function and not written as a number.
    EXPECT_EQ(columna(kDNI, "BSPAEDAD"),
              QString::number(Calcula_Edad("17/05/1980", QString(), QDate::currentDate())));
    // Each of the four completeness flags is -1, joined without a separator.
    EXPECT_EQ(columna(kDNI, "BSPAOKDE || BSPAOKSL || BSPAOKSLF || BSPAOKPA"), "-1-1-1-1");
    // The row also receives the keys of the project it belongs to; the slashes keep the three
    // values apart.
    EXPECT_EQ(columna(kDNI, "BSPANEXP || '/' || BSPAIDSA || '/' || BSPASUB"), "11/0/IL");
    // Answers never given are stored as NULL, not as empty text. The whole condition yields 1 when
    // both columns are NULL.
    EXPECT_EQ(columna(kDNI, "BSPACREG IS NULL AND BSPACTCOF IS NULL"), "1");
    // After the insert the globals name the new participant, ready for the other forms that read
    // them.
    EXPECT_EQ(vgsParDNI, kDNI);
    EXPECT_EQ(vgsParLetra, "Z");
    EXPECT_TRUE(vgbParOKDE && vgbParOKSL && vgbParOKSLF);
    // The mode stays "A" after the insert, although the DNI is now locked. The next save therefore
    // cannot rely on the mode alone to tell an insert from an update.
    EXPECT_EQ(vgsModo, "A");
    EXPECT_EQ(barra(d, 2), "12345678Z - ANE LOPEZ ");
    EXPECT_TRUE(d.txtDato(0)->isReadOnly());

    // A second save updates the same row, without the duplicate check.
    Teclea_Y_Deja(d.txtDato(4), "mendi");
    // If this save ran the duplicate check it would find the participant's own row and refuse it.
    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(dg_("SELECT COUNT(*) FROM TBBSPARTI"), "1");
    EXPECT_EQ(columna(kDNI, "BSPAAPE2"), "MENDI");
}

// Two lines typed into the address (100 characters) or the non-EU country
// (50, copied into its hidden box) are stored with their line break as CR LF,
// within the column.
TEST_F(FrmPAELATest, TwoLinesTypedAreStoredWithTheirBreakAsCRLF) {
    FrmPAELA& d = abreDetalle(0);
    // Qt gives the real keyboard focus only inside the active window, and this test moves between
    // boxes by focus and clicks.
    QApplication::setActiveWindow(d.window());
    rellena(d);
    d.chkDato(2)->click();  // a country outside the EU, typed
    // Needed by the first case: with the non-EU box ticked, an empty country would stop the save
    // of the address.
    d.txtMemo(12)->setPlainText("Andorra");
    // Memo index, column it is stored in and length of that column in characters.
    const struct {
        const char* caso;
        int memo;
        const char* columna;
        int largo;
    } casos[] = {
        {"the address", 7, "BSPADIRE", 100},
        {"the non-EU country", 12, "BSPAPAIS", 50},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QPlainTextEdit* m = d.txtMemo(c.memo);
        // Ticking the non-EU box is what brings the country memo into view; typing into a hidden
        // one would prove nothing.
        ASSERT_TRUE(m->isVisibleTo(&d));
        m->clear();
        m->setFocus(Qt::MouseFocusReason);
        // The stored break takes two characters, so the text fills the column exactly: 49 + 2 + 49
        // = 100 for the address and 24 + 2 + 24 = 50 for the country.
        const int mitad = (c.largo - 2) / 2;
        QTest::keyClicks(m, QString(mitad, u'a'));
        // In the box the break counts as one character, so 99 typed characters become 100 when
        // stored. A limit applied to the typed text alone would not notice the extra one.
        QTest::keyClick(m, Qt::Key_Return);
        QTest::keyClicks(m, QString(mitad, u'b'));
        // Drops the messages of the previous case, so that the last one read below belongs to this
        // save.
        modal.clear();
        modal.press("Aceptar");
        Pulsa(d.Boton(Participante::Grabar));
        ASSERT_GE(modal.count(), 1);
        EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
        // The first case inserts the row and the second updates it, so both ways of writing are
        // covered.
        const QString guardado = columna(kDNI, c.columna);
        EXPECT_EQ(guardado, QString(mitad, u'a') + "\r\n" + QString(mitad, u'b'));
        EXPECT_LE(guardado.size(), c.largo);
    }
}

// A wrong birth date and "Grabar" pressed at once: the leave check runs
// first, keeps the focus and writes nothing; a surname typed so is saved in
// capitals, and leaving afterwards asks nothing.
TEST_F(FrmPAELATest, WhatIsTypedBeforeAnInstantClickIsCheckedAndSaved) {
    FrmPAELA& d = abreDetalle(0);
    rellena(d);
    modal.clear();
    // The click follows the typing with no separate step to leave the box, so the leave check has
    // to run because of the click itself.
    kestro::test::Teclea_Y_Pulsa(d.txtDato(5), "31/02/1980", d.Boton(Participante::Grabar));
    borraPendientes();
    // One message only: had the save gone on after the date error, it would have added its own.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_TRUE(d.txtDato(5)->hasFocus());
    EXPECT_EQ(dg_("SELECT COUNT(*) FROM TBBSPARTI"), "0");

    // Set directly, without typing; the next save takes the corrected date along with the surname.
    d.txtDato(5)->setText("17/05/1980");
    modal.clear();
    // The surname is typed in small letters and must already be in capitals when the save reads
    // it, although the click comes at once.
    kestro::test::Teclea_Y_Pulsa(d.txtDato(4), "mendi", d.Boton(Participante::Grabar));
    borraPendientes();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(columna(kDNI, "BSPAAPE2"), "MENDI");
    EXPECT_EQ(columna(kDNI, "BSPAFENA"), "1980-05-17");
    modal.clear();
    Pulsa(d.Boton(Participante::MenuParticipante));  // back to the participant's menu
    for (const auto& v : modal.seen()) EXPECT_FALSE(v.text.startsWith("Tiene modificaciones"));
}

// Runs the check functions without a form or database. They return the first failure, as a message
// and the field to go to, or nothing when the data pass.
TEST(ParticipanteInsercion, TheChecksStopAtTheirFirstFailure) {
    using C = Campo_Participante;
    // Texto_Fallo gives its text in the current language, so the language is fixed here; there is
    // no fixture to do it.
    vgsIdioma = "C";
    vgiNumIdioma = 1;
    const char* dato = "Debe indicar el dato.";
    const char* dni = "El DNI es incorrecto.";
    // The message shown and the field to go to; none when the data pass.
    struct Resultado {
        const char* mensaje = nullptr;
        C campo = C::DNI;
    };
    // ASSERT_EQ leaves only this lambda, so the remaining cases still run. It also guards the
    // dereference of f below.
    const auto comprueba = [](const std::optional<Fallo_Participante>& f, const Resultado& r,
                              const char* caso) {
        ASSERT_EQ(f.has_value(), r.mensaje != nullptr) << caso;
        // Nothing expected and nothing found. The default DNI in Resultado::campo has no meaning
        // then and is not compared.
        if (!f) return;
        EXPECT_EQ(Texto_Fallo(*f), QString::fromUtf8(r.mensaje)) << caso;
        EXPECT_EQ(int(f->Campo), int(r.campo)) << caso;
    };

    // The smallest set of data that passes. The letter is in small type on purpose: "z" must be
    // accepted for 12345678.
    Datos_Personales bien;
    bien.DNI = "12345678";
    bien.Letra = "z";
    bien.Nombre = "ANA";
    bien.Apellido1 = "UNO";
    bien.Modulo = true;
    bien.Titulacion = true;
    struct Caso {
        const char* nombre;
        std::function<void(Datos_Personales&)> cambia;
        Resultado resultado;
    };
    // Each case breaks or changes the good data in one respect. A missing letter leads to the
    // letter box, a wrong one to the DNI. "foreigner's wrong letter" keeps the "z" of the base
    // data, while X1234567 asks for L: X counts as 0, and 1234567 modulo 23 is 19.
    const Caso casos[] = {
        {"passes", [](auto&) {}, {}},
        {"no DNI", [](auto& d) { d.DNI = ""; }, {dato, C::DNI}},
        {"7 characters", [](auto& d) { d.DNI = "1234567"; }, {dni, C::DNI}},
        {"no letter", [](auto& d) { d.Letra = ""; }, {dato, C::Letra}},
        {"wrong letter", [](auto& d) { d.Letra = "A"; }, {dni, C::DNI}},
        {"foreigner", [](auto& d) { d.DNI = "X1234567", d.Letra = "l"; }, {}},
        {"foreigner's wrong letter", [](auto& d) { d.DNI = "X1234567"; }, {dni, C::DNI}},
        // No letter can be computed for it: any letter is wrong.
        {"odd DNI", [](auto& d) { d.DNI = "1234567A"; }, {dni, C::DNI}},
        {"no name", [](auto& d) { d.Nombre = ""; }, {dato, C::Nombre}},
        {"no surname", [](auto& d) { d.Apellido1 = ""; }, {dato, C::Apellido1}},
        {"EU country not chosen", [](auto& d) { d.Pais_UE = true; }, {dato, C::Pais_Lista}},
        {"EU country chosen", [](auto& d) { d.Pais_UE = true, d.Pais_Lista = "FR - Francia"; }, {}},
        {"other country not typed", [](auto& d) { d.Pais_No_UE = true; }, {dato, C::Pais_Texto}},
        {"other country typed", [](auto& d) { d.Pais_No_UE = true, d.Pais_Texto = "Andorra"; }, {}},
        {"no module",
         [](auto& d) { d.Modulo = false; },
         {"Debe indicar el dato. - Módulo medioambiental", C::Menu}},
        {"no qualification", [](auto& d) { d.Titulacion = false; }, {dato, C::Titulacion}},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, so that no change carries over to the next.
        Datos_Personales d = bien;
        c.cambia(d);
        comprueba(Valida_Datos_Personales(d), c.resultado, c.nombre);
    }

    // The date is the one thing this check asks for.
    comprueba(Valida_Situacion_Laboral(""), {dato, C::Fecha_Desempleo}, "no date");
    comprueba(Valida_Situacion_Laboral("01/09/2004"), {}, "date");

    struct Final {
        const char* situacion;
        const char* inicio;
        const char* fin;
        const char* registro;
        Resultado resultado;
    };
    // Only 'T' asks for contract data. Spaces alone count as empty. The end date is optional, and
    // a start equal to it passes: 01/02/2005 to 01/02/2005 is accepted, 02/02/2005 to 01/02/2005
    // is not.
    const Final finales[] = {
        {"",
         "",
         "",
         "",
         {"Debe indicar el dato. - Situación laboral al finalizar la acción.", C::Menu}},
        {"I", "", "", "", {}},
        {"D", "", "", "", {}},
        {"T", "  ", "", "03/02/2005", {dato, C::Inicio_Contrato}},
        {"T", "01/02/2005", "", " ", {dato, C::Registro_INEM}},
        {"T", "01/02/2005", "01/02/2005", "03/02/2005", {}},
        {"T",
         "02/02/2005",
         "01/02/2005",
         "03/02/2005",
         {"La fecha de inicio no puede superar la fecha de finalización.", C::Inicio_Contrato}},
        {"T", "01/02/2005", "", "03/02/2005", {}},
    };
    // The temporary text behind constData() lives until the whole call has ended, so the pointer
    // is valid throughout the comparison.
    for (const Final& f : finales)
        comprueba(Valida_Situacion_Final(f.situacion, f.inicio, f.fin, f.registro), f.resultado,
                  (QString(f.situacion) + " " + f.inicio + " " + f.fin).toUtf8().constData());
    // The language globals would otherwise outlive this test and reach the next ones in the same
    // process.
    ModVarCom::Reinicia();
}

TEST_F(FrmPAELATest, AFailedCheckShowsItsMessageAndPageAndWritesNothing) {
    participante(kDNI, "Z", "ANA", "T", true, kColumnasCompletas, kValoresCompletos);
    // Name and completeness flag together, "ANA-1", compared again at the end to show that none of
    // the stopped saves wrote them.
    const QString antes = columna(kDNI, "BSPANOM || BSPAOKPA");
    FrmPAELA& d = abreDetalle(1);
    struct Caso {
        const char* nombre;
        std::function<void()> cambia;
        const char* mensaje;
        int marco;
        int pagina;
        std::function<QWidget*()> foco;
    };
    // The cases run in order on one open form: each puts right the fault of the one before and
    // then makes its own. They cannot be reordered or run alone without changing their steps.
    const Caso casos[] = {
        {"no module",
         [&] {
             // An exclusive group does not let its ticked button be unticked, so exclusiveness is
             // lifted for a moment.
             QButtonGroup* g = d.optDato(1)->group();
             g->setExclusive(false);
             d.optDato(1)->setChecked(false);
             g->setExclusive(true);
         },
         "Debe indicar el dato. - Módulo medioambiental", 0, 0,
         [&] { return d.Boton(Participante::MenuParticipante); }},
        {"no date since unemployed",
         [&] { d.optDato(1)->setChecked(true), d.txtDato(14)->clear(); }, "Debe indicar el dato.",
         1, 1, [&] { return d.txtDato(14); }},
        {"start after end",
         [&] {
             // The stored end is 31/12/2005, so a start on 01/01/2006 is one day too late. The
             // next case moves it to 31/12/2005, equal to the end, which passes and lets the check
             // reach the missing INEM date.
             Teclea_Y_Deja(d.txtDato(14), "01/09/2004"), Teclea_Y_Deja(d.txtDato(19), "01/01/2006");
         },
         "La fecha de inicio no puede superar la fecha de finalización.", 3, 1,
         [&] { return d.txtDato(19); }},
        {"no INEM date",
         [&] { Teclea_Y_Deja(d.txtDato(19), "31/12/2005"), d.txtDato(15)->clear(); },
         "Debe indicar el dato.", 3, 1, [&] { return d.txtDato(15); }},
    };
    for (const Caso& c : casos) {
        c.cambia();
        // Messages add up over the cases, so each is measured against the count before its click.
        const int vistos = modal.count();
        d.Boton(Participante::Grabar)->click();
        ASSERT_EQ(modal.count(), vistos + 1) << c.nombre;
        EXPECT_EQ(modal.last().text, QString::fromUtf8(c.mensaje)) << c.nombre;
        EXPECT_EQ(d.Marco_Delante(), c.marco) << c.nombre;
        EXPECT_EQ(d.vmiPagina(), c.pagina) << c.nombre;
        // focusWidget() tells which child the form would focus even when its window is not active;
        // hasFocus() would need the active window.
        EXPECT_EQ(d.focusWidget(), c.foco()) << c.nombre;
    }
    EXPECT_EQ(columna(kDNI, "BSPANOM || BSPAOKPA"), antes);
}

// Empty mandatory columns do not forbid a save: they raise a question. No goes to the empty box,
// Yes stores the row marked as incomplete. Columns of the employment frames count only for
// somebody working at the end.
TEST_F(FrmPAELATest, YesToTheMandatoryQuestionStoresTheFourFlagsFalse) {
    obligatorios({"BSPANEMTF", "BSPATELF"});
    participante(kDNI, "Z", "ANA", "D", true);
    FrmPAELA& d = abreDetalle(1);
    // Changes the name on screen to ANE, so the stored ANA shows below that answering No wrote
    // nothing.
    rellena(d);
    // Not working at the end: the empty company name asks nothing; the
    // empty telephone on the first page does.
    modal.press("No");
    // The form is moved to the second page first; otherwise the return to frame 0 could not be
    // told from never having left it.
    d.Boton(Participante::Situacion)->click();
    d.Boton(Participante::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(d.Marco_Delante(), 0);
    EXPECT_EQ(d.vmiPagina(), 0);
    EXPECT_EQ(d.focusWidget(), d.txtDato(6));
    EXPECT_EQ(columna(kDNI, "BSPANOM"), "ANA");

    modal.press("Sí");
    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The new name is stored and the four flags read 0 where a complete participant has -1.
    EXPECT_EQ(columna(kDNI, "BSPANOM || BSPAOKDE || BSPAOKSL || BSPAOKSLF || BSPAOKPA"), "ANE0000");
    EXPECT_FALSE(vgbParOKDE || vgbParOKSL || vgbParOKSLF);

    // With the telephone typed the company name is passed over: complete.
    Teclea_Y_Deja(d.txtDato(6), "944000000");
    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(columna(kDNI, "BSPAOKDE || BSPAOKSL || BSPAOKSLF || BSPAOKPA"), "-1-1-1-1");

    // Working at the end, the empty company name asks; No shows its page.
    d.optDato(6)->setChecked(true);
    // Both dates are needed here: without them the contract checks would stop the save before the
    // mandatory question is reached.
    Teclea_Y_Deja(d.txtDato(19), "01/02/2005");
    Teclea_Y_Deja(d.txtDato(15), "03/02/2005");
    modal.press("No");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(d.Marco_Delante(), 2);
    EXPECT_EQ(d.focusWidget(), d.txtDato(21));
    // Reached by the failed check, frame 2 offers the direct way back to the personal data.
    // Reached with the AlMarco2 button, it hides that button.
    EXPECT_FALSE(d.Boton(Participante::DatosPersonales)->isHidden());
    d.Boton(Participante::DatosPersonales)->click();
    EXPECT_EQ(d.Marco_Delante(), 0);
}

TEST_F(FrmPAELATest, AnEmptyMandatoryListSendsTheFocusToTheList) {
    obligatorios({"BSPANTRAF", "BSPAFENA"});
    participante(kDNI, "Z", "ANA", "T", true, kColumnasCompletas, kValoresCompletos);
    FrmPAELA& d = abreDetalle(1);
    // The empty entry is a real selection, but its code is empty, so the column counts as missing.
    d.cmboDato(3)->setCurrentIndex(0);  // the empty entry
    modal.press("No");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(d.focusWidget(), d.cmboDato(3));
    EXPECT_EQ(d.Marco_Delante(), 2);

    // The sex list stands before the birth date: its empty code is found first.
    d.cmboDato(0)->setCurrentIndex(-1);
    d.txtDato(5)->clear();
    modal.press("No");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(d.focusWidget(), d.cmboDato(0));
    EXPECT_EQ(d.Marco_Delante(), 0);
}

// A DNI already stored is refused in add mode, and the form is left ready for another one.
TEST_F(FrmPAELATest, ADuplicateDNIGives8018AndWritesNothing) {
    participante(kDNI, "Z", "ANA", "D", true);
    FrmPAELA& d = abreDetalle(0);
    rellena(d);
    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro dado ya de alta.");
    // With a single row, the count and its name fit in one text: still one participant, and still
    // ANA, not the ANE just typed.
    EXPECT_EQ(dg_("SELECT COUNT(*) || BSPANOM FROM TBBSPARTI"), "1ANA");
    // Only the DNI and its letter are emptied. The rest stays typed, which is why one new DNI is
    // enough for the save below.
    EXPECT_EQ(texto(d, 0), "");
    EXPECT_EQ(texto(d, 1), "");
    EXPECT_FALSE(d.txtDato(0)->isReadOnly());
    EXPECT_EQ(d.Oculto("txtNIF")->text(), "");
    EXPECT_EQ(vgsParDNI, "");

    // Another DNI saves a second participant.
    Teclea_Y_Deja(d.txtDato(0), "X1234567");
    EXPECT_EQ(texto(d, 1), "L");
    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(dg_("SELECT COUNT(*) FROM TBBSPARTI"), "2");
    // Letter and name together: L, then ANE as typed before the refusal.
    EXPECT_EQ(columna("X1234567", "BSPALETR || BSPANOM"), "LANE");
}

TEST_F(FrmPAELATest, ADuplicateCheckThatCannotRunStopsTheSave) {
    FrmPAELA& d = abreDetalle(0);
    rellena(d);
    const QString base = vgsBaseDG;
    // A database that does not exist, for the length of the click, makes the duplicate query
    // itself fail. The name is put back before anything else reads the database.
    vgsBaseDG = "FALTA.mdb";
    d.Boton(Participante::Grabar)->click();
    vgsBaseDG = base;
    ASSERT_EQ(modal.count(), 1);
    // The wording of the error is left open; what matters is that it reports neither a duplicate
    // nor a success.
    EXPECT_NE(modal.last().text, "Registro dado ya de alta.");
    EXPECT_NE(modal.last().text, "Registro grabado correctamente.");
    // Unlike a real duplicate, a failed check keeps the DNI, so the user can try again without
    // typing it.
    EXPECT_EQ(texto(d, 0), kDNI);
    EXPECT_FALSE(d.txtDato(0)->isReadOnly());
    EXPECT_EQ(dg_("SELECT COUNT(*) FROM TBBSPARTI"), "0");
}

TEST_F(FrmPAELATest, AFailedWriteLeavesTheStoredFlagsAndTheDNIAsTheyWere) {
    participante(kDNI, "Z", "ANA", "D", false);
    // Created after the participant above is stored, since it refuses all later inserts in the
    // table. The duplicate check can still read, so the failure falls on the write itself.
    TempProgramFolder::exec(dg, {"CREATE TRIGGER no_escribe BEFORE INSERT ON TBBSPARTI BEGIN "
                                 "SELECT RAISE(ABORT, 'refused'); END"});
    FrmPAELA& d = abreDetalle(0);
    // A DNI that is not stored; the usual one would be stopped earlier as a duplicate.
    rellena(d, "87654321");
    d.Boton(Participante::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_NE(modal.last().text, "Registro grabado correctamente.");
    // The DNI is locked and the globals are filled only once the row exists; a failed insert must
    // leave both as before.
    EXPECT_FALSE(d.txtDato(0)->isReadOnly());
    EXPECT_EQ(vgsParDNI, "");
    EXPECT_EQ(dg_("SELECT COUNT(*) FROM TBBSPARTI"), "1");

    // A participant already stored keeps its flags when its update fails.
    Formularios::Descarga("FrmPAELA");
    borraPendientes();
    TempProgramFolder::exec(dg, {"CREATE TRIGGER no_cambia BEFORE UPDATE ON TBBSPARTI BEGIN "
                                 "SELECT RAISE(ABORT, 'refused'); END"});
    // The mode and the participant are handed over through these globals, so they are set before
    // the form is shown.
    vgsModo = "M";
    vgsParDNI = kDNI;
    ASSERT_TRUE(Formularios::Muestra("FrmPAELA"));
    FrmPAELA& m = *detalle();
    rellena(m);
    modal.clear();
    m.Boton(Participante::Grabar)->click();
    ASSERT_EQ(modal.count(), 1);
    EXPECT_NE(modal.last().text, "Registro grabado correctamente.");
    // The name and two flags, stored as false at the start: neither the typed ANE nor a -1 got
    // through.
    EXPECT_EQ(columna(kDNI, "BSPANOM || BSPAOKDE || BSPAOKPA"), "ANA00");
}

// The picker copies another person's data into the open participant. The DNI, the letter and the
// choices on the later frames must survive it.
TEST_F(FrmPAELATest, TheCopyFromThePickerKeepsTheDNIAndTheListChoices) {
    participante(kDNI, "Z", "ANA", "D", true);
    participante("22222222", "J", "JON", "I", true, kColumnasCompletas, kValoresCompletos);
    FrmPAELA& d = abreDetalle(1);
    d.optDato(6)->setChecked(true);
    d.cmboDato(8)->setCurrentIndex(2);  // a contract type chosen, not saved yet
    d.chkDato(1)->setChecked(true);
    // setChecked() does not emit clicked(), so the signal a user's click would give is sent by
    // hand.
    emit d.chkDato(1)->clicked();

    // The person picker hands back JON's whole row.
    modal.answer([this](QDialog& picker) {
        // The form gives its name, in capitals, before opening the picker.
        EXPECT_EQ(vgsPantallaLlamante, "FRMPAELA");
        clsAcDat datos;
        ConnectionPtr con;
        EXPECT_TRUE(datos.ConectaADO(con, dg));
        // The record is read whole before the connection is closed, because the form copies from
        // it after the picker has gone.
        vgcReparRegistro = datos.Lee_Registro(con, "TBBSPARTI",
                                              "SELECT * FROM TBBSPARTI" + Condicion_Proyecto(true),
                                              Clave_Participante("22222222"));
        datos.DesConectaADO(con);
        // This flag tells the form that a row was chosen; the record alone does not.
        vgbReparElegido = true;
        picker.accept();
        return int(QDialog::Accepted);
    });
    d.Boton(Participante::RecuperaJustificacion)->click();
    // The form lets go of the record once copied, so a later opening cannot find an old one.
    EXPECT_FALSE(vgcReparRegistro);
    EXPECT_EQ(texto(d, 0), kDNI);
    EXPECT_EQ(texto(d, 1), "Z");
    EXPECT_EQ(texto(d, 2), "JON");
    EXPECT_EQ(texto(d, 4), "GOMEZ");
    EXPECT_EQ(texto(d, 9), "Bilbao");
    EXPECT_EQ(d.cmboDato(0)->currentText(), "2 - Mujer");
    // The origin of the copied row, '2', replaces the EU box ticked above: the two boxes exclude
    // each other.
    EXPECT_TRUE(d.chkDato(2)->isChecked());
    EXPECT_FALSE(d.chkDato(1)->isChecked());
    EXPECT_EQ(d.txtMemo(12)->toPlainText(), "Andorra la Vella");
    // The situation, employment and contract are not copied; the choice made stays.
    EXPECT_TRUE(d.optDato(6)->isChecked());
    EXPECT_EQ(texto(d, 21), "");
    EXPECT_EQ(d.cmboDato(8)->currentIndex(), 2);
    EXPECT_EQ(d.Oculto("txtBSPAMSMA")->text(), "");
    // 'T' comes from the option ticked above: ANA's row was stored with 'D' and JON's with 'I'.
    EXPECT_EQ(d.Oculto("txtBSPASILAF")->text(), "T");

    // Closed without a choice: nothing changes.
    modal.answer([](QDialog& picker) {
        vgbReparElegido = false;
        picker.reject();
        return int(QDialog::Rejected);
    });
    // An unsaved name typed just before shows that a cancelled picker does not copy again.
    Teclea_Y_Deja(d.txtDato(2), "otro");
    d.Boton(Participante::RecuperaJustificacion)->click();
    EXPECT_EQ(texto(d, 2), "OTRO");
}

// Clearing empties the personal data and the situation before the action, after a question, and
// leaves the key and the employment frames alone.
TEST_F(FrmPAELATest, ClearingKeepsTheDNIInModifyModeAndTheEndOfTheAction) {
    participante(kDNI, "Z", "ANA", "T", true, kColumnasCompletas, kValoresCompletos);
    FrmPAELA& d = abreDetalle(1);
    modal.press("No");
    d.Boton(Participante::Limpiar)->click();
    EXPECT_EQ(texto(d, 2), "ANA");

    modal.press("Sí");
    d.Boton(Participante::Limpiar)->click();
    EXPECT_EQ(modal.last().text, "¿Desea continuar?");
    EXPECT_EQ(texto(d, 0), kDNI);
    EXPECT_EQ(texto(d, 1), "Z");
    // Boxes 0 and 1 are left out of this list because they keep the DNI and its letter.
    for (int i : {2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14}) EXPECT_EQ(texto(d, i), "") << i;
    EXPECT_EQ(d.txtMemo(7)->toPlainText(), "");
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(d.chkDato(i)->isChecked()) << i;
    EXPECT_FALSE(d.txtMemo(12)->isVisibleTo(&d));
    // Lists 0 to 2 belong to the cleared part; the employment lists are not touched.
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(d.cmboDato(i)->currentIndex(), -1) << i;
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(d.optDato(i)->isChecked()) << i;
    EXPECT_TRUE(d.optDato(6)->isChecked());
    EXPECT_EQ(texto(d, 21), "TALLERES SA");

    // Grabar stops at the empty name.
    modal.press("Aceptar");
    d.Boton(Participante::Grabar)->click();
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_EQ(d.focusWidget(), d.txtDato(2));
    // Clearing works on the screen only: the stored name is still there, since the save stopped.
    EXPECT_EQ(columna(kDNI, "BSPANOM"), "ANA");
}

// Walks through the frames with their buttons, then checks what single boxes do on leaving, on
// Enter and on too long an input, and ends by leaving the form.
TEST_F(FrmPAELATest, FieldsPagesAndTheWayBack) {
    participante(kDNI, "Z", "ANA", "D", true);
    FrmPAELA& d = abreDetalle(1);
    // The page moves.
    d.Boton(Participante::Situacion)->click();
    EXPECT_EQ(d.Marco_Delante(), 1);
    EXPECT_FALSE(d.Boton(Participante::DatosPersonales)->isHidden());
    EXPECT_TRUE(d.Boton(Participante::Situacion)->isHidden());
    EXPECT_TRUE(d.Boton(Participante::AlMarco2)->isHidden());
    // Working at the end opens the way to the employment frames at once, without a save; option 5
    // closes it again further down.
    d.optDato(6)->setChecked(true);
    EXPECT_FALSE(d.Boton(Participante::AlMarco2)->isHidden());
    d.Boton(Participante::AlMarco2)->click();
    EXPECT_EQ(d.Marco_Delante(), 2);
    EXPECT_TRUE(d.Boton(Participante::DatosPersonales)->isHidden());
    d.Boton(Participante::AlMarco3)->click();
    EXPECT_EQ(d.Marco_Delante(), 3);
    d.Boton(Participante::DelMarco3AlMarco2)->click();
    EXPECT_EQ(d.Marco_Delante(), 2);
    d.Boton(Participante::DelMarco2AlMarco1)->click();
    EXPECT_EQ(d.Marco_Delante(), 1);
    EXPECT_EQ(d.vmiPagina(), 1);
    d.optDato(5)->setChecked(true);
    EXPECT_TRUE(d.Boton(Participante::AlMarco2)->isHidden());

    // A wrong date or postcode: 8049, the text kept and the focus back.
    modal.press("Aceptar");
    // The 31st of February has the shape of a date but does not exist.
    Teclea_Y_Deja(d.txtDato(19), "31/02/2005");
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    EXPECT_EQ(texto(d, 19), "31/02/2005");
    modal.press("Aceptar");
    // Five characters long but with a letter among the digits.
    Teclea_Y_Deja(d.txtDato(11), "48A01");
    EXPECT_EQ(modal.last().text, "Dato incorrecto");
    // The focus stays on the wrong postcode until it is put right; an empty
    // date then is no fault.
    EXPECT_TRUE(d.txtDato(11)->hasFocus());
    Teclea_Y_Deja(d.txtDato(11), "48001");
    const int vistos = modal.count();
    Teclea_Y_Deja(d.txtDato(5), "");
    EXPECT_EQ(modal.count(), vistos);

    // Enter moves on from the name, not from the address.
    d.Boton(Participante::DatosPersonales)->click();
    d.txtDato(2)->setFocus();
    // The key is sent straight to the box, so the result does not depend on which window is
    // active.
    QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(d.txtDato(2), &intro);
    EXPECT_EQ(d.focusWidget(), d.txtDato(3));
    d.txtMemo(7)->setFocus();
    QCoreApplication::sendEvent(d.txtMemo(7), &intro);
    EXPECT_EQ(d.focusWidget(), d.txtMemo(7));
    // Delivers what the key presses left queued before the next box is filled.
    QCoreApplication::sendPostedEvents();

    // The hours take digits only, nine at most.
    Teclea_Y_Deja(d.txtNumero(1), "12,34567890");
    EXPECT_EQ(d.txtNumero(1)->text(), "123.456.789");

    // "No realizado" chosen shows its notice; the answer stays.
    modal.press("Aceptar");
    // Setting the option from code is enough to raise the notice, so no click is needed.
    d.optDato(3)->setChecked(true);
    EXPECT_EQ(modal.last().text,
              "Es requisito necesario el haber realizado un módulo de sensibilización.");
    EXPECT_EQ(d.Oculto("txtBSPAMSMA")->text(), "NR");

    // "Menu Participante" leaves without saving.
    Teclea_Y_Deja(d.txtDato(2), "cambiado");
    Pulsa(d.Boton(Participante::MenuParticipante));
    EXPECT_EQ(vgsModo, "");
    // The form is gone from here on, so the remaining checks use the list and the database.
    EXPECT_FALSE(Formularios::EstaCargado("FrmPAELA"));
    ASSERT_NE(lista_(), nullptr);
    EXPECT_EQ(columna(kDNI, "BSPANOM"), "ANA");
}

// A page button is hidden or covered with the page it leaves: the focus goes
// on to the first field of the page it brings, never to "Menu Participante",
// where Enter would leave the participant.
TEST_F(FrmPAELATest, APageButtonLeavesTheFocusOnThePageItBrings) {
    // Stored as 'T' so that the button to the employment frame is visible.
    participante(kDNI, "Z", "ANA", "T", true);
    FrmPAELA& d = abreDetalle(1);
    QApplication::setActiveWindow(d.window());
    // The steps form a closed walk over frames 0, 1, 2, 1 and 0, each starting where the last one
    // ended. On frame 0 the first field is the name, since the DNI and letter are locked.
    const struct {
        const char* caso;
        int boton;
        int marco;
        std::function<QWidget*()> primero;
    } pasos[] = {
        {"Siguiente >>", Participante::Situacion, 1, [&] { return d.chkDato(3); }},
        {"on to the employment", Participante::AlMarco2, 2, [&] { return d.txtDato(21); }},
        {"back to the situation", Participante::DelMarco2AlMarco1, 1, [&] { return d.chkDato(3); }},
        {"<< Anterior", Participante::DatosPersonales, 0, [&] { return d.txtDato(2); }},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.caso);
        Pulsa(d.Boton(p.boton));
        EXPECT_EQ(d.Marco_Delante(), p.marco);
        EXPECT_EQ(d.focusWidget(), p.primero());
        EXPECT_NE(d.focusWidget(), d.Boton(Participante::MenuParticipante));
    }
}

// The four answers on the awareness module, in the language the program starts in.
TEST_F(FrmPAELATest, TheModuleAnswersInEitherLanguage) {
    // Answers in the order of options 0 to 3, for Spanish and for Basque.
    const struct {
        const char* idioma;
        const char* respuestas[4];
    } idiomas[] = {
        {"C",
         {"Realizado antes de la formación", "Durante la formación, módulo presencial",
          "Durante la formación, CD", "No realizado"}},
        {"E",
         {"Trebakuntza aurretik eginda", "Trebakuntzan eginda, modulu presentziala",
          "Trebakuntzan eginda, CD", "Egin gabe"}},
    };
    participante(kDNI, "Z", "ANA", "D", true, "", "");
    for (const auto& i : idiomas) {
        SCOPED_TRACE(i.idioma);
        // Written before the form is opened, as its texts are set on opening.
        Escribe_Ini("PARAMETROS", "IDIOMA", i.idioma, folder.file("KESTRO05.ini"));
        FrmPAELA& d = abreDetalle(1);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(d.optDato(r)->text(), QString::fromUtf8(i.respuestas[r])) << r;
        // Unloaded so that the next pass builds a new form in the other language.
        Formularios::Descarga("FrmPAELA");
        borraPendientes();
    }
}

TEST_F(FrmPAELATest, AStoredNotDoneModuleOpensWithoutItsNotice) {
    participante(kDNI, "Z", "ANA", "D", true, ", BSPAMSMA, BSPAPACO, BSPAPAIS",
                 ", 'NR', '1', 'ZZ'");
    FrmPAELA& d = abreDetalle(1);
    // Choosing the same answer by hand raises a notice; loading it from the row must not.
    EXPECT_EQ(modal.count(), 0);
    EXPECT_TRUE(d.optDato(3)->isChecked());
    // Origin "1" with a country missing from the list: box ticked, nothing chosen.
    EXPECT_TRUE(d.chkDato(1)->isChecked());
    EXPECT_TRUE(d.cmboDato(1)->isVisibleTo(&d));
    EXPECT_EQ(d.cmboDato(1)->currentIndex(), -1);
    // Ticking the other box clears the list's choice.
    d.cmboDato(1)->setCurrentIndex(2);
    d.chkDato(2)->setChecked(true);
    // The swap between the two origin boxes answers to clicked(), which setChecked() alone does
    // not emit.
    emit d.chkDato(2)->clicked();
    EXPECT_FALSE(d.chkDato(1)->isChecked());
    EXPECT_EQ(d.cmboDato(1)->currentIndex(), -1);
    EXPECT_TRUE(d.txtMemo(12)->isVisibleTo(&d));
}

}  // namespace

namespace {

// Each search button opens a picker that leaves its choice in globals; the form then copies the
// code and its texts into the right boxes.
TEST_F(FrmPAELATest, TheLookUpsFillTheCodeAndItsTexts) {
    // Bare dialogs are enough: the queued answers do the choosing.
    for (const char* f : {"FrmMuni", "FrmCNAE", "FrmCNO"})
        Formularios::Registra(f, [] { return new QDialog; });
    participante(kDNI, "Z", "ANA", "T", true);
    FrmPAELA& d = abreDetalle(1);
    // Queues an answer for the next dialog: it fills the globals as the real picker would and
    // accepts. The function is captured by value because it runs later, inside the click.
    const auto elige = [this](std::function<void()> pon) {
        modal.answer([pon](QDialog& dialogo) {
            pon();
            dialogo.accept();
            return int(QDialog::Accepted);
        });
    };
    elige([] {
        vgsMuniCodigo = "48044";
        vgsMuniNombre = "Getxo";
        vgsMuniProvincia = "Bizkaia";
        vgbMuniElegido = true;
    });
    d.BotonBuscar(1)->click();
    // Code, name and province joined into one text to check the three employer boxes together.
    EXPECT_EQ(d.txtDato(25)->text() + d.txtDato(26)->text() + d.txtDato(27)->text(),
              "48044GetxoBizkaia");
    // The participant's own municipality has the same kind of box but another search button, and
    // must stay empty.
    EXPECT_EQ(d.txtDato(8)->text(), "");
    elige([] {
        vgsCnaeCodigo = "221";
        vgsCnaeGrupo = "DE";
        vgsCnaeDescripcion = "Edición";
        vgbCnaeElegido = true;
    });
    d.BotonBuscar(2)->click();
    EXPECT_EQ(d.txtDato(28)->text(), "221");
    EXPECT_EQ(d.txtDato(29)->text(), "DE - Edición");
    // Closed without a choice: nothing changes.
    elige([] { vgbCnoElegido = false; });
    d.BotonBuscar(3)->click();
    EXPECT_EQ(d.txtDato(30)->text(), "");
    EXPECT_EQ(d.txtDato(31)->text(), "");
    // These three are registered by this test alone, so the fixture's TearDown does not remove
    // them.
    for (const char* f : {"FrmMuni", "FrmCNAE", "FrmCNO"}) Formularios::Quita_Registro(f);
}

}  // namespace
