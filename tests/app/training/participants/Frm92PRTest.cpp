/*
 * Tests the company practice page of a participant, from its planned hours at opening to its save
 * checks, dependent fields, leaving and clearing. abre() stores a participant row with the given
 * columns and opens the page from the final report's menu; otra() builds another page directly on
 * that same state. The tests then compare messages with stored columns, so a refused save must
 * show both its message and an unchanged row. Answers to questions are queued before the click or
 * save that raises them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/training/participants/Frm92PR.h"
#include "tests/app/training/participants/PaginasFixture.h"

using kestro::test::borraPendientes;
using kestro::test::Pagina;
using kestro::test::PaginasTest;
using kestro::test::Pulsa;
using kestro::test::Teclea;

namespace {

class PracticaAccionTest : public PaginasTest {
  protected:
    // As the base tear-down runs before the name is removed, the page remains registered during
    // the base's own clean-up.
    void SetUp() override {
        PaginasTest::SetUp();
        Registra_Frm92PR();
    }
    void TearDown() override {
        PaginasTest::TearDown();
        Formularios::Quita_Registro("Frm92PR");
    }
    // The page opened from the final report's menu (action type "92PR").
    Frm92PR* abre(const QString& columnas = {}, const QString& valores = {}) {
        return qobject_cast<Frm92PR*>(abrePagina(
            {kDNI, 0, false, false, false, {}, {}, columnas, valores}, 11, true, 2, "Frm92PR"));
    }
    std::unique_ptr<Frm92PR> otra() { return std::make_unique<Frm92PR>(); }
    QString tresLineas() const { return Texto(8109) + "\r" + Texto(8107) + "\r" + Texto(8105); }
};

TEST_F(PracticaAccionTest, ThePlannedHoursAreStoredAtOpeningAndCountAsNoEdit) {
    ASSERT_NE(abre(), nullptr);
    // Changed after abre(), so only the page built next can pick up the 120 and write it to the
    // row, without any save.
    vgsAccDuracionHoras = QStringLiteral("120");
    auto p = otra();
    EXPECT_EQ(columnaTR("BSPA92DPHP"), "120");
    EXPECT_EQ(p->txtNumero(0)->text(), "120");
    EXPECT_TRUE(p->txtNumero(0)->isHidden());
    // The codes are gathered into the record before the comparison. The 120 written at opening is
    // then already part of both sides, so an untouched page has no changes.
    p->pm_Recoge_Codigos();
    EXPECT_FALSE(Hay_Cambios(p.get(), p->vmcRegistro));
}

TEST_F(PracticaAccionTest, HoursAreShownWithDotsAndComparedWithout) {
    Frm92PR* p = abre(", BSPA92DPHB, BSPA92DPNO, BSPAOKDA", ", 1234, 'Empresa', -1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtNumero(1)->text(), "1.234");
    modal.clear();
    p->Grabar();
    // The box shows 1.234 and the row holds 1234. Comparing the text with its dot would raise the
    // question on an untouched page.
    EXPECT_EQ(textos(), QStringList{Texto(8021)});  // the same hours: no question
    // Changed hours: No to the first question writes and withdraws nothing.
    p->txtNumero(1)->setText("1000");
    modal.clear();
    modal.press("No");
    p->Grabar();
    EXPECT_EQ(textos(), QStringList{tresLineas()});
    EXPECT_EQ(columnaTR("BSPA92DPHB"), "1234.0");
    EXPECT_EQ(columnaTR("BSPAOKDA"), "-1");
    // Yes to both: attendance and final report are withdrawn, the row keeps it.
    vgbParOKDA = true;
    modal.clear();
    modal.press("Sí");
    modal.press("Sí");
    p->Grabar();
    EXPECT_EQ(textos(), (QStringList{tresLineas(), Texto(8045), Texto(8021)}));
    EXPECT_EQ(columnaTR("BSPA92DPHB"), "1000.0");
    EXPECT_EQ(columnaTR("BSPAOKDA"), "0");
    EXPECT_EQ(columnaTR("BSPAOKIF"), "0");
    EXPECT_FALSE(vgbParOKDA);
    EXPECT_FALSE(vgbParOKIF);
    EXPECT_EQ(columnaTR("BSPAOKDP"), "-1");
    EXPECT_TRUE(vgbParOKDP);
}

TEST_F(PracticaAccionTest, TheHourBoxesTakeFourDigitsAndNoComma) {
    Frm92PR* p = abre();
    ASSERT_NE(p, nullptr);
    // The comma is refused, leaving 1, 2, 3, 4 and 5; the fifth digit exceeds the length, so 1234
    // remains.
    Teclea(p->txtNumero(1), "12,345");
    EXPECT_EQ(p->txtNumero(1)->text(), "1234");
}

TEST_F(PracticaAccionTest, TheChecksStopTheSaveAtTheFirstFault) {
    ASSERT_NE(abre(), nullptr);
    const struct {
        const char *horas, *inicio, *fin, *empresa;
        int mensaje;
    } casos[] = {
        {"", "", "", "E", 8106},
        {"0", "", "", "E", 8106},
        {"40", "31/12/2003", "", "E", 8072},
        {"40", "01/01/2004", "", "E", 8021},
        {"40", "02/01/2005", "01/01/2005", "E", 8034},
        {"40", "01/01/2005", "01/01/2005", "E", 8021},
        {"40", "", "", "", 8003},
        {"40", "1/2/2005x", "", "E", 8049},
    };
    for (const auto& c : casos) {
        // Puts the row back for each case. With 40 hours already stored, the valid rows save
        // without the question about changed hours, and the emptied company name shows afterwards
        // whether anything was written.
        actualizaTR("BSPA92DPHB=40, BSPA92DPNO=NULL");
        auto p = otra();
        p->txtNumero(1)->setText(QLatin1String(c.horas));
        p->txtDato(0)->setText(QLatin1String(c.inicio));
        p->txtDato(1)->setText(QLatin1String(c.fin));
        p->txtDato(3)->setText(QLatin1String(c.empresa));
        modal.clear();
        // The malformed date was set without typing, so it is the save's own check that answers
        // 8049.
        p->Grabar();
        EXPECT_EQ(textos(), QStringList{Texto(c.mensaje)}) << c.horas << " " << c.inicio;
        EXPECT_EQ(columnaTR("BSPA92DPNO"), c.mensaje == 8021 ? "E" : "") << c.inicio;
    }
}

TEST_F(PracticaAccionTest, ComplementaryTrainingAndTheAddressFollowTheirBoxes) {
    Frm92PR* p = abre(", BSPA92DPFC, BSPA92DPFCN, BSPA92DCFCH, BSPA92DPEE, BSPA92DPMU",
                      ", -1, 'Taller', 8, -1, '48020'");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->txtDato(17)->isHidden());
    EXPECT_EQ(p->txtNumero(2)->text(), "8");
    // Only the code 48020 is stored; the name is looked up from it.
    EXPECT_FALSE(p->txtDato(9)->text().isEmpty());  // the municipality's name
    EXPECT_TRUE(p->txtDato(5)->isHidden());
    p->chkDato(1)->click();
    EXPECT_TRUE(p->txtDato(17)->isHidden());
    EXPECT_EQ(p->txtDato(17)->text(), "");
    EXPECT_EQ(p->txtNumero(2)->text(), "");
    // Ticking the box again brings back an empty field: the text was discarded when unticked, not
    // just hidden.
    p->chkDato(1)->click();
    EXPECT_EQ(p->txtDato(17)->text(), "");
    p->chkDato(0)->click();  // abroad: the municipality code and its texts go
    EXPECT_EQ(p->txtDato(8)->text(), "");
    EXPECT_FALSE(p->txtDato(5)->isHidden());
    EXPECT_TRUE(p->BotonBuscar(0)->isHidden());
}

TEST_F(PracticaAccionTest, AnUnknownStoredCodeCountsAsAChangeOnLeaving) {
    Frm92PR* p = abre(", BSPA92DPNT", ", 'ZZ'");
    ASSERT_NE(p, nullptr);
    // A code that is not in the list selects nothing, so the page's empty choice differs from the
    // stored "ZZ" and leaving asks even though the user touched nothing.
    EXPECT_EQ(p->cmboDato(1)->currentIndex(), -1);
    modal.clear();
    modal.press("No");
    p->Boton(Pagina::MenuParticipante)->click();
    EXPECT_EQ(textos(), QStringList{Dos_Lineas(8019, 8016)});
    EXPECT_EQ(Formularios::Cargado("Frm92PR"), p);
    // Yes leaves for the final report's menu and writes nothing.
    modal.clear();
    modal.press("Sí");
    Pulsa(p->Boton(Pagina::MenuParticipante));
    EXPECT_NE(menuParticipante(true), nullptr);
    EXPECT_EQ(columnaTR("BSPA92DPNT"), "ZZ");
}

TEST_F(PracticaAccionTest, LimpiarEmptiesThePageAndWritesNothing) {
    Frm92PR* p = abre(", BSPA92DPHB, BSPA92DPNO", ", 40, 'Empresa'");
    ASSERT_NE(p, nullptr);
    modal.clear();
    modal.press("Sí");
    p->Boton(Pagina::Limpiar)->click();
    EXPECT_EQ(p->txtDato(3)->text(), "");
    EXPECT_EQ(p->txtNumero(1)->text(), "");
    // Here clearing leaves the box for Spain ticked, unlike the course page, where it ends
    // unticked.
    EXPECT_TRUE(p->chkDato(0)->isChecked());
    EXPECT_EQ(columnaTR("BSPA92DPNO"), "Empresa");
}

}  // namespace
