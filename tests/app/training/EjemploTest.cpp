// The sample training folder a new user opens first (build/ejemplo): the
// shipped schema with the rows of data/sample, walked through its screens.

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/training/action/FrmTRER.h"
#include "app/training/activities/FrmSemin.h"
#include "app/training/invoices/ImportesFacturas.h"
#include "app/training/invoices/frmTRFA.h"
#include "app/training/owncosts/frmTRCO.h"
#include "tests/app/training/participants/ParticipantesFixture.h"
#include "tests/support/ShippedDatabases.h"

using namespace kestro::test;

namespace {

class EjemploTest : public ParticipantesTest {
  protected:
    void SetUp() override {
        ParticipantesTest::SetUp();
        buildSampleDatabases(folder);
        Registra_FrmTRER();
        Registra_FrmSemin();
        Registra_frmTRCO();
        Registra_frmTRFA();
    }
    void TearDown() override {
        ParticipantesTest::TearDown();
        for (const char* f : {"FrmTRER", "FrmSemin", "frmTRCO", "frmTRFA"})
            Formularios::Quita_Registro(f);
    }

    // The sample entity's training list and a double click on an action.
    void abreAccion(int id) {
        if (!principal) arranca();
        vgsEntNIF = "G00654321";
        vgsEntDiscri = "000";
        vgsEntRazon = QString::fromUtf8("Asociación Muestra de Formación");
        vgsEntFJ = "G";
        vgbHayFormacion = true;
        vgsPrograma = "GV";
        ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
        auto* lista = qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio"));
        kestro::ui::ListGrid& g = *lista->Acciones();
        int fila = 0;
        for (int f = 1; f <= g.rowCount() && !fila; ++f)
            if (g.setCurrentRow(f), !g.isGroupRow(f) && g.value(2).toLong() == id) fila = f;
        ASSERT_GT(fila, 0) << id;
        emit g.clicked();
        emit g.doubleClicked();
        borraPendientes();
        ASSERT_NE(menu(), nullptr);
    }
    static void pulsa(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        b->click();
        borraPendientes();
    }
    QString enTR(const QString& sql) { return escalar(tr, sql); }
    QString columna6(const QString& c) {
        return enTR("SELECT " + c +
                    " FROM TBBSTRAC_J WHERE BSTRNIF='G00654321' AND BSTRNEXP=51 AND BSTRNRO=6");
    }
};

TEST_F(EjemploTest, EveryActionHasItsNameGrantHoursAndDefaults) {
    // Every action named, its justification row with the grant and the hours.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSTRAC WHERE BSACNIF='G00654321'"), "10");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSTRAC WHERE IFNULL(BSACDENOM, '') = '' "
                   "OR BSACTIPOAC IS NULL"),
              "0");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSTRAC_J J JOIN TBBSTRAC_G G ON "
                   "J.BSTRNIF = G.BSACNIF AND J.BSTRDIS = G.BSACDISCRIMI AND "
                   "J.BSTRNEXP = G.BSACNUMEXP AND J.BSTRNRO = G.BSACNRO "
                   "WHERE J.BSTRSUBV = G.BSACSUBV_F"),
              "10");
    arranca();
    vgsEntNIF = "G00654321";
    vgsEntDiscri = "000";
    vgiAccExpediente = 51;
    vgsBasePrograma = vgsBaseFormacion;
    for (int16_t id = 1; id <= 10; ++id) {
        vgiAccId = id;
        EXPECT_FALSE(Obten_Horas_Accion().isEmpty()) << id;
    }
    // The invoices of action 1 have their VAT regime.
    vgiAccId = 1;
    QString regimen, prorrata;
    ASSERT_TRUE(facturas::Lee_Regimen(&regimen, &prorrata));
    EXPECT_EQ(regimen + "|" + prorrata, "A|0");
    // The course-with-practice participant as a created row leaves it; names in upper case.
    EXPECT_EQ(enTR("SELECT BSPAPRAC || '|' || BSPANHOR FROM TBBSPARTR WHERE BSPAIDAC = 2"),
              "-1|0.0");
    EXPECT_EQ(escalar(dg,
                      "SELECT COUNT(*) FROM TBBSPARTI WHERE BSPANOM <> upper(BSPANOM) "
                      "OR BSPAAPE1 <> upper(BSPAAPE1) OR BSPAAPE2 <> upper(BSPAAPE2)"),
              "0");
    EXPECT_EQ(enTR("SELECT BSAUDNI || BSAULETRA || ' ' || BSAUNOMAPE FROM TBBSTRAU"),
              "87654321X MIREN ORUE");
}

TEST_F(EjemploTest, TheSeminarsInitialReportIsCompleteByTheScreensOwnRules) {
    abreAccion(6);
    EXPECT_TRUE(vgbOKII);
    EXPECT_EQ(vgsOKESTR, "T");
    // Dissemination and action data saved again: still complete.
    pulsa(menu()->Boton(2));
    auto* difusion = qobject_cast<FrmTRER*>(Formularios::Cargado("FrmTRER"));
    ASSERT_NE(difusion, nullptr);
    modal.clear();
    pulsa(difusion->Boton(0));
    EXPECT_TRUE(vgbOKAD);
    EXPECT_TRUE(vgbOKII);
    pulsa(difusion->Boton(3));
    ASSERT_NE(menu(), nullptr);
    // The seminar list, walked and left: the seminars are complete.
    pulsa(menu()->Boton(1));
    auto* seminarios = qobject_cast<FrmSemin*>(Formularios::Cargado("FrmSemin"));
    ASSERT_NE(seminarios, nullptr);
    EXPECT_TRUE(FrmSemin::fmb_Seminarios_Completos());
    Actualiza_Justificacion(QStringLiteral("DA"), FrmSemin::fmb_Seminarios_Completos());
    Actualiza_Justificacion(QStringLiteral("II"));
    EXPECT_TRUE(vgbOKII);
    pulsa(seminarios->Boton(5));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(columna6("BSTROKII"), "-1");
    EXPECT_EQ(columna6("BSTRHORA"), "12.0");
    EXPECT_EQ(escalar(dg,
                      "SELECT OKESTR || OKES || OKDA FROM TBBSACCI WHERE NIF='G00654321' "
                      "AND IDACCION=6"),
              "T-1-1");
}

TEST_F(EjemploTest, TheOwnStaffRecordSavesAgainAfterItsCertificateIsViewed) {
    abreAccion(1);
    vgsIdioma = "C";
    vgiNumIdioma = 1;
    pulsa(menu()->Boton(6));
    auto* co = qobject_cast<frmTRCO*>(Formularios::Cargado("frmTRCO"));
    ASSERT_NE(co, nullptr);
    co->show();
    pulsa(co->Boton(3));
    ASSERT_EQ(co->Costes()->rowCount(), 1);
    co->Costes()->setCurrentRow(1);
    pulsa(co->Boton(8));
    ASSERT_EQ(co->Frame_Delante(), 2);
    pulsa(co->Boton(21));
    pulsa(co->Boton(26));
    ASSERT_EQ(co->Frame_Delante(), 7);
    EXPECT_EQ(co->txtDato(17)->text(), "MIREN ORUE");
    EXPECT_EQ(co->txtDato(18)->text(), "87654321");
    EXPECT_EQ(co->txtDato(19)->text(), "X");
    pulsa(co->Boton(25));
    pulsa(co->Boton(22));
    modal.clear();
    pulsa(co->Boton(11));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enTR("SELECT PE82OK || ' ' || PE82CEDNI || ' ' || PE82CENA FROM TBBS82PE"),
              "-1 87654321 MIREN ORUE");
    // Viewing the certificate changed nothing the sample stores.
    modal.clear();
    pulsa(co->Boton(10));
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(EjemploTest, TheInvoicesGoBackToTheirVatRegimeAndOnAgain) {
    abreAccion(1);
    pulsa(menu()->Boton(5));
    auto* fa = qobject_cast<frmTRFA*>(Formularios::Cargado("frmTRFA"));
    ASSERT_NE(fa, nullptr);
    ASSERT_EQ(fa->Frente(), 0);
    pulsa(fa->Boton(3));
    ASSERT_EQ(fa->Frente(), 4);
    // The stored regime is shown, locked by the invoices, and the road goes on.
    EXPECT_TRUE(fa->optDato(1)->isChecked());
    EXPECT_FALSE(fa->optDato(1)->isEnabled());
    ASSERT_FALSE(fa->BotonIVA(1)->isHidden());
    pulsa(fa->BotonIVA(1));
    EXPECT_EQ(fa->Frente(), 0);
}

}  // namespace
