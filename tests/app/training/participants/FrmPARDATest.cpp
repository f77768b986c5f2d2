/*
 * Tests the attendance page of a participant: which hours count for the action, the percentage
 * worked out from them, what a save refuses or stores, and when leaving asks. The fixture prepares
 * the action's hours, the granted hours and the sheets in the database before abreDA() opens the
 * page, because opening already reads them and stores the participant's hours. Tests then type
 * into the boxes, save or leave, and compare widgets, messages and stored columns. sale() returns
 * to the list, from which the page can be opened again, and the old page pointer must not be used
 * after it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/Strings.h"
#include "platform/ui/AbreDocumento.h"
#include "tests/app/training/participants/PaginasFixture.h"

using kestro::test::MenuParticipante;
using kestro::test::Pagina;
using kestro::test::PaginasTest;
using kestro::test::Pulsa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;

namespace {

class AsistenciaTest : public PaginasTest {
  protected:
    // The action's hours, its granted hours (none: "") and its sheets.
    void horas(const QString& bstrhora, const QString& concedidas = "100") {
        // The texts go into the SQL as they are, so "NULL" stands for missing hours and decimals
        // need a dot. An empty concedidas leaves the action with no granted row at all, which
        // makes every later save incomplete.
        fila("BSTRHORA=" + bstrhora);
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSTRAC_G"});
        if (!concedidas.isEmpty())
            TempProgramFolder::exec(
                tr, {"INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, "
                     "BSACDURHOR_F) VALUES ('B22222222', '001', 31, 1, " +
                     concedidas + ")"});
    }
    void hoja(const char* tabla, const char* columna, const QString& valor) {
        // Cuts the first four characters, so "TBBS0903" gives 0903 and the key columns 0903NIF,
        // 0903DISC and so on. The brackets are required because these names begin with a digit.
        const QString p = QString::fromLatin1(tabla).mid(4);
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO %1 ([%2NIF], [%2DISC], [%2NEXP], [%2IDAC], [%3]) VALUES "
                         "('B22222222', '001', 31, 1, %4)")
                     .arg(QLatin1String(tabla), p, QLatin1String(columna), valor)});
    }
    // "Menu participante", answering Yes when it asks, then the list.
    void sale(FrmPARDA* a) {
        Pulsa(a->Boton(Pagina::MenuParticipante));
        // The form is still loaded only if the page asked. The "Sí" is queued just in that case,
        // so that no unused answer is left for a later dialog. The question from the first click
        // stays among the recorded messages, so tests that count them clear the record first.
        if (Formularios::Cargado("FrmPARDA")) {
            modal.press("Sí");
            Pulsa(a->Boton(Pagina::MenuParticipante));
        }
        if (FrmMPAR* m = menuParticipante(true)) Pulsa(m->Boton(MenuParticipante::Volver));
    }
    void graba(FrmPARDA* a) { Pulsa(a->Boton(Pagina::Grabar)); }
};

// Type 2 takes the sheet's hours off the action's and adds the participant's own: 300 - 100 + 80 =
// 280, or 200 when the participant has none. A result below zero, as 50 - 100 + 10, becomes 0.
// Type 10 uses the course total instead of the action's 999, and type 12 adds course and practice,
// 200 + 100 = 300, but gives 0 when the practice hours are missing.
TEST_F(AsistenciaTest, TheHoursOfTheActionForTheParticipantByTheActionsCodes) {
    struct Caso {
        int tipo;  // 1 course, 2 "0903", 10 "92CU", 12 "92CP"
        const char* bstrhora;
        const char* columnas;  // of the participant's training row
        const char* valores;
        const char* muestra;
        // Whole hours, with halves going to the even neighbour: 40.5 is stored as 40 and 41.5 as
        // 42, while the page shows the fraction.
        const char* guardado;  // BSPAHORE
    } casos[] = {
        {1, "100", "", "", "100", "100"},
        {1, "40.5", "", "", "40,5", "40"},
        {1, "41.5", "", "", "41,5", "42"},
        {1, "NULL", "", "", "0", "0"},
        {2, "300", ", BSPANHOR", ", 80", "280", "280"},
        {2, "300", "", "", "200", "200"},
        {2, "NULL", ", BSPANHOR", ", 95", "0", "0"},  // no hours of the action: none
        {2, "50", ", BSPANHOR", ", 10", "0", "0"},    // never below none
        {10, "999", ", BSPA92DCHITO", ", 50", "50", "50"},
        {12, "999", ", BSPA92DCHITO, BSPA92DPHB", ", 200, 100", "300", "300"},
        {12, "999", ", BSPA92DCHITO", ", 200", "0", "0"},
        {1, "40000", "", "", "40.000", ""},  // beyond the column: not stored
    };
    // Present for all the rows: those of type 1 show that the sheet does not count there.
    hoja("TBBS0903", "0903EMPH", "100");
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.tipo).arg(c.bstrhora).arg(c.valores).toStdString());
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI"});
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
        participante({"12345678", 0, false, false, false, "", "", c.columnas, c.valores});
        tipo(c.tipo);
        horas(c.bstrhora);
        // Drops the question that leaving the previous row may have recorded, so the count below
        // covers this opening alone.
        modal.clear();
        FrmPARDA* a = abreDA("12345678");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->txtNumero(1)->text(), c.muestra);
        EXPECT_EQ(enPARTR("12345678", "BSPAHORE"), c.guardado);
        EXPECT_EQ(a->Etiqueta(13)->isVisibleTo(a), QString(c.muestra) == "0");
        if (QString(c.guardado).isEmpty()) {
            ASSERT_EQ(modal.count(), 1);
            EXPECT_TRUE(modal.last().text.startsWith("Las horas de la acción"));
        }
        sale(a);
    }
}

// With 10000 hours one hour is 0,01 %, so 7999 gives 79,99 and still needs remarks, while 8000
// gives exactly 80 and shows the diploma notice instead. An empty box shows neither, but a typed 0
// counts as 0 % and asks for remarks.
TEST_F(AsistenciaTest, ThePercentageIsCutAndReaches80OnlyAt80) {
    participante({"12345678"});
    horas("10000");
    FrmPARDA* a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    // The notice depends on the aptitude as well as on the percentage, so without this the row
    // with 8000 would not show it.
    a->optDato(0)->setChecked(true);  // aptitude "Si"
    struct Caso {
        const char* asistidas;
        const char* porcentaje;
        bool observaciones, aviso;
    } casos[] = {
        {"7999", "79,99", true, false},
        {"7999.6", "79,99", true, false},  // typed dot refused:
                                           // 79996
        {"8000", "80", false, true},
        {"", "", false, false},
        {"0", "0", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.asistidas);
        Teclea_Y_Deja(a->txtNumero(0), c.asistidas);
        if (QString(c.asistidas) == "7999.6") {
            EXPECT_EQ(a->txtNumero(0)->text(), "79.996");
            EXPECT_EQ(a->txtNumero(2)->text(), "799,96");
            // This row's expected percentage does not apply: with the dot refused the box reads
            // 79996, which is 799,96 % of 10000.
            continue;
        }
        EXPECT_EQ(a->txtNumero(2)->text(), c.porcentaje);
        EXPECT_EQ(a->txtMemo(0)->isVisibleTo(a), c.observaciones);
        EXPECT_EQ(a->BotonAyuda()->isVisibleTo(a), c.aviso);
        EXPECT_EQ(a->Etiqueta(6)->isVisibleTo(a), c.aviso);
    }
    Teclea_Y_Deja(a->txtNumero(0), "8500");
    EXPECT_TRUE(a->BotonAyuda()->isVisibleTo(a));
    // Changing the aptitude alone hides the notice, although the percentage is still 85.
    a->optDato(1)->setChecked(true);
    EXPECT_FALSE(a->BotonAyuda()->isVisibleTo(a));
}

TEST_F(AsistenciaTest, TheSaveRefusesTooManyHoursAndMissingRemarksAndStoresCompleteness) {
    participante({"12345678"});
    horas("100");
    FrmPARDA* a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    Teclea_Y_Deja(a->txtNumero(0), "101");
    graba(a);
    EXPECT_EQ(modal.last().text,
              "Las horas de asistencia no pueden superar las horas de la acción.");
    // A refused save puts the focus on the box to correct, here the hours and further down the
    // remarks.
    EXPECT_EQ(a->focusWidget(), a->txtNumero(0));
    Teclea_Y_Deja(a->txtNumero(0), "79");
    graba(a);
    EXPECT_EQ(modal.last().text, "Debe indicar el dato.");
    EXPECT_EQ(a->focusWidget(), a->txtMemo(0));
    // Still empty after two refusals: a refused save writes nothing, not even the valid 79.
    EXPECT_EQ(enPARTR("12345678", "BSPAASHO"), "");
    // 100 of 100 passes; the remarks typed before are not stored at 80 % or more.
    a->txtMemo(0)->setPlainText("Faltó");
    Teclea_Y_Deja(a->txtNumero(0), "100");
    a->optDato(0)->setChecked(true);
    graba(a);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enPARTR("12345678", "BSPAASHO"), "100.0");
    EXPECT_EQ(enPARTR("12345678", "BSPAAPAP"), "-1");
    EXPECT_EQ(enPARTR("12345678", "BSPAOKDA"), "-1");
    // The helper takes any SQL expression as its column, so this reads the null test itself; 1
    // means true.
    EXPECT_EQ(enPARTR("12345678", "BSPAOBSE IS NULL"), "1");
    EXPECT_EQ(enPARTR("12345678", "BSPACAMMA"), "0");
    EXPECT_TRUE(vgbParOKDA);
    sale(a);
    // Without granted hours every save is incomplete, with its notice.
    horas("100", "");
    a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    // The notice about validation comes first and the save message second, so the record must
    // start empty for the count of two.
    modal.clear();
    graba(a);
    ASSERT_EQ(modal.count(), 2);
    EXPECT_TRUE(modal.seen()[0].text.startsWith("Este participante no podrá estar validado"));
    EXPECT_EQ(enPARTR("12345678", "BSPAOKDA"), "0");
    EXPECT_FALSE(vgbParOKDA);
}

TEST_F(AsistenciaTest, TheModuleRatingIsAskedOnlyForACourseWithTheModule) {
    participante({"12345678"});
    horas("100");
    // The 10 module hours on this sheet make the rating box appear and the rating compulsory; in
    // the test before, without the sheet, the save stores 0 for it.
    hoja("TBBS0901", "0901HIMA", "10");
    FrmPARDA* a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->cmboDato(0)->isVisibleTo(a));
    // 90 % needs no remarks, so the missing rating is the only thing that can stop this save.
    Teclea_Y_Deja(a->txtNumero(0), "90");
    graba(a);
    EXPECT_EQ(modal.last().text, "No ha introducido la valoración.");
    EXPECT_EQ(a->focusWidget(), a->cmboDato(0));
    a->cmboDato(0)->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand.
    emit a->cmboDato(0)->activated(2);
    graba(a);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // The stored rating is the list index plus one: index 2 is stored as 3.
    EXPECT_EQ(enPARTR("12345678", "BSPACAMMA"), "3");
    sale(a);
    a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->cmboDato(0)->currentText(), "3");
}

TEST_F(AsistenciaTest, TheDiplomaGuideOpensWithTheDesktopsProgram) {
    participante({"12345678"});
    horas("100");
    QString abierto;
    bool hay = false;
    // Replaces the real opener, so no program starts. Both locals are captured by reference:
    // setting hay to true later changes the answer of the opener already installed, and abierto
    // receives the path asked for.
    kestro::ui::setDocumentOpener([&](const QString& ruta) {
        abierto = ruta;
        return hay;
    });
    FrmPARDA* a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    // The handler is called directly, so the test does not need the 80 % attendance that makes the
    // button visible.
    a->BotonAyuda_Click();
    EXPECT_EQ(modal.last().text, "No está disponible el programa Adobe Reader.");
    hay = true;
    modal.clear();
    a->BotonAyuda_Click();
    EXPECT_EQ(modal.count(), 0);
    EXPECT_TRUE(abierto.endsWith("/File/ElabDiplo.pdf")) << abierto.toStdString();
}

TEST_F(AsistenciaTest, ClearingChangesTheScreenOnlyAndLeavingAsks) {
    // The hours stored by an earlier opening equal this opening's: the
    // percentage is worked out all the same.
    participante({"12345678", 0, false, false, false, "", "", ", BSPAASHO, BSPAHORE", ", 90, 100"});
    horas("100");
    FrmPARDA* a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->txtNumero(2)->text(), "90");
    modal.press("Sí");
    Pulsa(a->Boton(Pagina::Limpiar));
    EXPECT_TRUE(a->txtNumero(0)->text().isEmpty());
    EXPECT_TRUE(a->txtNumero(2)->text().isEmpty());
    // "No" keeps the page loaded with its cleared boxes; only the later "Sí" unloads it, and the
    // row still holds the 90 hours.
    modal.press("No");
    Pulsa(a->Boton(Pagina::MenuParticipante));
    EXPECT_EQ(modal.last().text, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?");
    EXPECT_NE(Formularios::Cargado("FrmPARDA"), nullptr);
    modal.press("Sí");
    Pulsa(a->Boton(Pagina::MenuParticipante));
    EXPECT_EQ(Formularios::Cargado("FrmPARDA"), nullptr);
    EXPECT_NE(menuParticipante(true), nullptr);
    EXPECT_EQ(enPARTR("12345678", "BSPAASHO"), "90.0");
}

TEST_F(AsistenciaTest, AnActionWithoutHoursCanBeSavedAsNotValidatedAndNeverAsksAbout8011) {
    hoja("TBBS0903", "0903EMPH", "5");
    participante({"12345678", 0, false, false, false, "", "", ", BSPANHOR", ", 0"});
    tipo(2);
    horas("NULL");
    FrmPARDA* a = abreDA("12345678");
    ASSERT_NE(a, nullptr);
    // Without hours of the action the result is 0 at once; the sheet's 5 hours are not taken off.
    EXPECT_EQ(a->txtNumero(1)->text(), "0");
    EXPECT_EQ(enPARTR("12345678", "BSPAHORE"), "0");
    EXPECT_TRUE(a->Etiqueta(13)->isVisibleTo(a));
    Teclea_Y_Deja(a->txtNumero(0), "10");
    // There are no hours to divide by, so the percentage stays empty and no remarks are demanded.
    EXPECT_EQ(a->txtNumero(2)->text(), "");
    modal.clear();
    graba(a);
    QStringList textos;
    for (const auto& d : modal.seen()) textos << d.text;
    // 10 attended hours exceed the 0 of the action, yet the save goes through: the limit that
    // refused 101 of 100 does not apply when the action has no hours.
    EXPECT_EQ(textos, (QStringList{Dos_Lineas(8101, 8102), Texto(8021)}));
    // Joins three columns into one text: attended hours, hours of the action and the completeness
    // flag.
    EXPECT_EQ(enPARTR("12345678", "BSPAASHO || ' ' || BSPAHORE || ' ' || BSPAOKDA"), "10.0 0 0");
}

// Hours with a fraction are stored whole; the page shows them as they are and
// an untouched page is left without a question.
TEST_F(AsistenciaTest, AnUntouchedPageIsLeftWithoutAQuestion) {
    struct Caso {
        const char* columnas;
        // 1000 of 1290,5 is 77,489 %, cut to 77,48. Rounding would give 77,49, and dividing by the
        // stored 1290 would give 77,51; either would differ from the row and raise the question on
        // leaving.
        const char* valores;
    } casos[] = {{"", ""}, {", BSPAASHO, BSPAAHPC", ", 1000, 77.48"}};
    horas("1290.5");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valores);
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI"});
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
        participante({"12345678", 0, false, false, false, "", "", c.columnas, c.valores});
        FrmPARDA* a = abreDA("12345678");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->txtNumero(1)->text(), "1.290,5");
        EXPECT_EQ(enPARTR("12345678", "BSPAHORE"), "1290");
        modal.clear();
        Pulsa(a->Boton(Pagina::MenuParticipante));
        // No message at all: neither the hours written at opening nor the recalculated percentage
        // counts as an edit.
        EXPECT_EQ(modal.count(), 0);
        EXPECT_EQ(Formularios::Cargado("FrmPARDA"), nullptr);
        if (FrmMPAR* m = menuParticipante(true)) Pulsa(m->Boton(MenuParticipante::Volver));
    }
}

}  // namespace
