/*
 * Tests the course page of a participant through its widgets and the database row behind it: the
 * sum of hours, typing rules, save checks, withdrawal of a validation, read-only mode and
 * clearing. A test opens the page with abre(), handing it extra columns for the stored row, then
 * works the boxes and compares the messages shown with the columns read back. Answers are queued
 * with modal.press() before the action that asks, and modal.clear() keeps one action's messages
 * apart from the next. otra() builds a further page on the state that abre() has prepared, so it
 * comes second.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/shell/ModFunci/Mensajes.h"
#include "app/training/participants/Frm92CU.h"
#include "tests/app/training/participants/PaginasFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::Pagina;
using kestro::test::PaginasTest;
using kestro::test::Pulsa;
using kestro::test::Teclea;

namespace {

class CursoTest : public PaginasTest {
  protected:
    // Registration follows the base set-up and is removed only after the base tear-down, so the
    // page's name is still registered while the base cleans up.
    void SetUp() override {
        PaginasTest::SetUp();
        Registra_Frm92CU();
    }
    void TearDown() override {
        PaginasTest::TearDown();
        Formularios::Quita_Registro("Frm92CU");
    }
    // The page opened from the initial report's menu (action type "92CU").
    Frm92CU* abre(const QString& columnas = {}, const QString& valores = {}) {
        // The cast gives null when no page comes back or it is of another class, so callers assert
        // the result before using it. The extra columns and values pair up by position, and both
        // strings begin with a comma because they continue lists.
        return qobject_cast<Frm92CU*>(abrePagina(
            {kDNI, 0, false, false, false, {}, {}, columnas, valores}, 10, false, 3, "Frm92CU"));
    }
    std::unique_ptr<Frm92CU> otra() { return std::make_unique<Frm92CU>(); }
    // A Spanish centre with its NIF and the course's hours: a page that may be saved.
    static const inline QString kCentro = ", BSPA92DCEE, BSPA92DCFJ, BSPA92DCNIF, BSPA92DCHO";
    // Must stay in step with kCentro: four columns, four values. Tests append to both strings, so
    // a column added to one alone shifts the pairs that follow.
    static const inline QString kValores = ", -1, 'A', '12345678', 40";
    // Fills the four boxes that make up the total, 0, 1, 2 and 4; box 5 holds the total itself.
    // setText bypasses the key handling, so the typing rules are tested separately with Teclea.
    static void horas(Frm92CU* p, const char* a, const char* b, const char* c, const char* d) {
        p->txtNumero(0)->setText(QLatin1String(a));
        p->txtNumero(1)->setText(QLatin1String(b));
        p->txtNumero(2)->setText(QLatin1String(c));
        p->txtNumero(4)->setText(QLatin1String(d));
    }
    QString tresLineas() const { return Texto(8109) + "\r" + Texto(8107) + "\r" + Texto(8105); }
};

TEST_F(CursoTest, TheTotalIsTheSumOfTheFourHoursAndEmptyWhileOneIsMissing) {
    Frm92CU* p = abre();
    ASSERT_NE(p, nullptr);
    horas(p, "40", "2,5", "3", "1");
    EXPECT_EQ(p->txtNumero(5)->text(), "46,5");
    // One missing hour empties the total instead of leaving a partial sum of 43,5.
    p->txtNumero(2)->clear();
    EXPECT_EQ(p->txtNumero(5)->text(), "");
    const struct {
        int campo;
        const char *tecleado, *queda;
    } teclas[] = {{0, "4,0", "40"}, {0, "12345", "1234"}, {1, "2,5,", "2,5"},
                  {2, "3,1", "31"}, {4, "1,5,2", "1,52"}, {4, "123456789", "123456789"}};
    // Boxes 0 and 2 drop the comma, so "3,1" becomes 31, and box 0 stops at four digits. Boxes 1
    // and 4 keep the first comma and drop a second one, so "1,5,2" ends as 1,52. Typing replaces
    // the old content: box 0 goes from 40 to 1234.
    for (const auto& t : teclas) {
        Teclea(p->txtNumero(t.campo), QLatin1String(t.tecleado));
        EXPECT_EQ(p->txtNumero(t.campo)->text(), t.queda) << t.campo << " " << t.tecleado;
    }
}

TEST_F(CursoTest, TheChecksStopTheSaveAtTheFirstFault) {
    ASSERT_NE(abre(kCentro, kValores), nullptr);
    const struct {
        bool espana;
        const char *letra, *nif, *nombre, *inicio, *fin, *horas;
        int mensaje;
    } casos[] = {
        {true, "", "12345678", "", "", "", "40", 8003},
        {true, "A", "", "", "", "", "40", 8003},
        {false, "", "", "", "", "", "40", 8003},
        {false, "", "", "Centro", "31/12/2003", "", "40", 8072},
        {false, "", "", "Centro", "01/01/2004", "", "40", 8021},
        {true, "A", "12345678", "", "02/01/2005", "01/01/2005", "40", 8034},
        {true, "A", "12345678", "", "01/01/2005", "01/01/2005", "40", 8021},
        {true, "A", "12345678", "", "", "", "0", 8106},
    };
    // The expected list holds exactly one message, which shows that the save stops at the first
    // fault. The rows pin the limits: 31/12/2003 is refused and 01/01/2004 accepted, and an end
    // date equal to the start passes while an earlier one does not.
    for (const auto& c : casos) {
        auto p = otra();
        p->chkDato(0)->setChecked(c.espana);
        p->cmboDato(0)->setCurrentIndex(p->cmboDato(0)->findText(QLatin1String(c.letra)));
        // Index -1 leaves the box without a choice, whatever findText returned for the empty text.
        if (!c.letra[0]) p->cmboDato(0)->setCurrentIndex(-1);
        p->txtDato(0)->setText(QLatin1String(c.nif));
        p->txtMemo(1)->setPlainText(QLatin1String(c.nombre));
        p->txtDato(15)->setText(QLatin1String(c.inicio));
        p->txtDato(16)->setText(QLatin1String(c.fin));
        p->txtNumero(0)->setText(QLatin1String(c.horas));
        modal.clear();
        p->Grabar();
        EXPECT_EQ(textos(), QStringList{Texto(c.mensaje)}) << c.inicio << " " << c.nombre;
    }
}

TEST_F(CursoTest, TheFirstSaveOfTheHoursAsksAndYesWithdrawsTheValidation) {
    Frm92CU* p = abre(kCentro + ", BSPAOKDA, BSPAOKIF", kValores + ", -1, -1");
    ASSERT_NE(p, nullptr);
    horas(p, "40", "2,5", "3", "1");
    modal.clear();
    // With "No" the save ends after the first question: the total stays unstored and the
    // validation flag keeps its -1.
    modal.press("No");
    p->Grabar();
    EXPECT_EQ(textos(), QStringList{tresLineas()});
    EXPECT_EQ(columnaTR("BSPA92DCHITO"), "");
    EXPECT_EQ(columnaTR("BSPAOKDA"), "-1");
    modal.clear();
    // Two answers are needed because two questions come before the save, the three-line one and
    // 8045; 8021 then reports the stored row.
    modal.press("Sí");
    modal.press("Sí");
    p->Grabar();
    EXPECT_EQ(textos(), (QStringList{tresLineas(), Texto(8045), Texto(8021)}));
    EXPECT_EQ(columnaTR("BSPA92DCHITO"), "46.5");
    EXPECT_EQ(columnaTR("BSPAOKDA"), "0");
    EXPECT_EQ(columnaTR("BSPAOKIF"), "0");
    EXPECT_FALSE(vgbParOKDA);
    EXPECT_FALSE(vgbParOKIF);
    EXPECT_TRUE(vgbParOKCU);
    // Unchanged hours: no question.
    modal.clear();
    p->Grabar();
    EXPECT_EQ(textos(), QStringList{Texto(8021)});
}

// Typed and "Grabar" pressed at once: a wrong start date is refused by the
// leave check first, with the focus kept and nothing written; an hour typed
// so is saved with the total recomputed, and leaving afterwards asks nothing.
TEST_F(CursoTest, WhatIsTypedBeforeAnInstantClickIsCheckedAndSaved) {
    Frm92CU* p = abre(kCentro, kValores);
    ASSERT_NE(p, nullptr);
    QAbstractButton* grabar = qobject_cast<QAbstractButton*>(p->Boton(Pagina::Grabar));
    horas(p, "40", "2,5", "3", "");
    modal.clear();
    kestro::test::Teclea_Y_Pulsa(p->txtDato(15), "31/02/2005", grabar);
    kestro::test::borraPendientes();
    EXPECT_EQ(textos(), QStringList{Texto(8049)});
    EXPECT_TRUE(p->txtDato(15)->hasFocus());
    EXPECT_EQ(columnaTR("BSPA92DCHITO"), "");

    // The refused date has to go first, or the leave check would stop the next click as well.
    p->txtDato(15)->clear();
    modal.clear();
    modal.press("Sí");
    modal.press("Sí");
    kestro::test::Teclea_Y_Pulsa(p->txtNumero(4), "1", grabar);
    kestro::test::borraPendientes();
    EXPECT_EQ(textos().last(), Texto(8021));
    EXPECT_EQ(columnaTR("BSPA92DCHIPG").toDouble(), 1);
    EXPECT_EQ(columnaTR("BSPA92DCHITO"), "46.5");
    modal.clear();
    Pulsa(p->Boton(Pagina::MenuParticipante));  // back to the participant's menu
    // Compares only the beginning, since the question on leaving has a second line after 8019.
    for (const QString& t : textos()) EXPECT_FALSE(t.startsWith(Texto(8019))) << t.toStdString();
}

TEST_F(CursoTest, AStoredTotalThatIsNotTheSumShowsTheSumAndAsks) {
    Frm92CU* p = abre(kCentro + ", BSPA92DCHIMA, BSPA92DCHITI, BSPA92DCHIPG, BSPA92DCHITO",
                      kValores + ", 1, 1, 1, 50");
    ASSERT_NE(p, nullptr);
    // 40 + 1 + 1 + 1 gives 43, not the stored 50. The difference counts as changed hours, so
    // saving asks although nothing was typed, and "No" leaves the 50 in the row.
    EXPECT_EQ(p->txtNumero(5)->text(), "43");
    modal.clear();
    modal.press("No");
    p->Grabar();
    EXPECT_EQ(textos(), QStringList{tresLineas()});
    EXPECT_EQ(columnaTR("BSPA92DCHITO"), "50.0");
}

TEST_F(CursoTest, ReadOnlyHidesTheButtonsThatChangeTheRow) {
    ASSERT_NE(abre(), nullptr);
    // Set before otra() because the new page takes its read-only state while it is being built.
    vpbConsultaIntermedio = true;
    auto p = otra();
    // isHidden reports an explicit hide, so the check also works for a page that is not on screen.
    for (int b : {Pagina::Grabar, Pagina::Limpiar, Pagina::RecuperaJustificacion})
        EXPECT_TRUE(p->Boton(b)->isHidden()) << b;
    EXPECT_FALSE(p->Boton(Pagina::MenuParticipante)->isHidden());
    EXPECT_TRUE(p->txtDato(14)->isReadOnly());
    EXPECT_FALSE(p->chkDato(0)->isEnabled());
    p->Boton(Pagina::Siguiente)->click();
    p->Boton(Pagina::Anterior)->click();
    EXPECT_TRUE(p->Boton(Pagina::Anterior)->isEnabled());
}

TEST_F(CursoTest, TheSeveralModesBoxAndLimpiar) {
    Frm92CU* p =
        abre(kCentro + ", BSPA92DCMO, BSPA92DCOM, BSPA92DCHIPG", kValores + ", '06', 'Mixto', 2");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->txtMemo(20)->isHidden());
    EXPECT_EQ(p->txtMemo(20)->toPlainText(), "Mixto");
    // Leaving code "06" both hides the description and empties it, so no old text stays behind in
    // a hidden box.
    p->cmboDato(4)->setCurrentIndex(1);  // "01"
    EXPECT_TRUE(p->txtMemo(20)->isHidden());
    EXPECT_EQ(p->txtMemo(20)->toPlainText(), "");
    EXPECT_FALSE(p->txtDato(3)->isHidden());
    modal.clear();
    modal.press("Sí");
    p->Boton(Pagina::Limpiar)->click();
    EXPECT_FALSE(p->chkDato(0)->isChecked());
    EXPECT_FALSE(p->txtDato(17)->isHidden());  // the abroad fields
    EXPECT_EQ(p->txtNumero(4)->text(), "");    // the gender-policy hours too
    EXPECT_EQ(p->txtNumero(0)->text(), "");
    // Clearing affects the screen only; the row keeps its text until a save.
    EXPECT_EQ(columnaTR("BSPA92DCOM"), "Mixto");
}

}  // namespace
