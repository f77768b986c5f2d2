// The sample training folder a new user opens first (build/ejemplo): the
// shipped schema with the rows of data/sample, walked through its screens.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <cmath>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/training/action/FrmSisIn.h"
#include "app/training/action/FrmTRER.h"
#include "app/training/action/FrmTRIN.h"
#include "app/training/actiontypes/FrmCurso.h"
#include "app/training/activities/FrmSemin.h"
#include "app/training/invoices/ImportesFacturas.h"
#include "app/training/invoices/frmTRFA.h"
#include "app/training/owncosts/frmTRCO.h"
#include "tests/app/training/action/PantallasEconomicas.h"
#include "tests/app/training/actiontypes/TiposAccionFixture.h"
#include "tests/app/training/activities/ActividadesFixture.h"
#include "tests/app/training/participants/ParticipantesFixture.h"
#include "tests/support/ClicTrasTeclear.h"
#include "tests/support/ShippedDatabases.h"

using namespace kestro::test;

namespace {

// Lays the sample rows over the participants' fixture and drives the real screens through their
// buttons. Results are checked in two places that must agree: the justification row of an action
// in TBBSTRAC_J, read through tr, and its index row in TBBSACCI, read through dg.
class EjemploTest : public ParticipantesTest {
  protected:
    void SetUp() override {
        ParticipantesTest::SetUp();
        // Runs after the base SetUp, since it fills the folder that the base fixture provides, and
        // before any test starts the program on those databases.
        buildSampleDatabases(folder);
        Registra_FrmTRER();
        Registra_FrmSemin();
        Registra_frmTRCO();
        Registra_frmTRFA();
        Registra_FrmTRIN();
        Registra_FrmCurso();
        Registra_FrmSisIn();
    }
    void TearDown() override {
        ParticipantesTest::TearDown();
        // These are the seven screens registered in SetUp. The two lists must stay in step, so a
        // screen added there needs its name here.
        for (const char* f :
             {"FrmTRER", "FrmSemin", "frmTRCO", "frmTRFA", "FrmTRIN", "FrmCurso", "FrmSisIn"})
            Formularios::Quita_Registro(f);
    }

    // The sample entity's training list and a double click on an action.
    void abreAccion(int id) {
        // Starts the program only if it is not running yet, so one test can open several actions
        // in turn. The entity's globals are set before Elige_Accion because choosing an action
        // depends on whose list is open.
        if (!principal) arranca();
        vgsEntNIF = "G00654321";
        vgsEntDiscri = "000";
        vgsEntRazon = QString::fromUtf8("Asociación Muestra de Formación");
        vgsEntFJ = "G";
        vgbHayFormacion = true;
        vgsPrograma = "GV";
        Elige_Accion(id);
    }
    QString enTR(const QString& sql) { return escalar(tr, sql); }
    QString columna6(const QString& c) {
        return enTR("SELECT " + c +
                    " FROM TBBSTRAC_J WHERE BSTRNIF='G00654321' AND BSTRNEXP=51 AND BSTRNRO=6");
    }
    QString justificacion(int id, const QString& c) {
        // The column text is pasted into the query as it stands, so an expression works as well as
        // a name: "BSTROKSI || BSTROKIF" returns both flags in one string.
        return enTR(QString("SELECT %1 FROM TBBSTRAC_J WHERE BSTRNIF='G00654321' AND BSTRNEXP=51"
                            " AND BSTRNRO=%2")
                        .arg(c)
                        .arg(id));
    }
    QString indiceAccion(int id, const QString& c) {
        return escalar(dg, QString("SELECT %1 FROM TBBSACCI WHERE NIF='G00654321' AND "
                                   "SUBTIPO='GV' AND IDACCION=%2")
                               .arg(c)
                               .arg(id));
    }
    // An amount as stored, to the cent ("" for none).
    static QString centimos(const QString& t) {
        // An empty amount stays empty instead of turning into "0.00", so a missing value cannot
        // pass for zero. Otherwise the value is rounded to two decimals with a dot: "65.625"
        // becomes 6562.5, then 6563, then "65.63".
        if (t.isEmpty()) return t;
        return QString::number(std::round(t.toDouble() * 100) / 100, 'f', 2);
    }
};

TEST_F(EjemploTest, EveryActionHasItsNameGrantHoursAndDefaults) {
    // Every action named, its justification row with the grant and the hours.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSTRAC WHERE BSACNIF='G00654321'"), "11");
    // Counts the offending rows, so "0" means that none is left. IFNULL makes a null name count as
    // an empty one.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSTRAC WHERE IFNULL(BSACDENOM, '') = '' "
                   "OR BSACTIPOAC IS NULL"),
              "0");
    // The join pairs each justification row with its grant row on the four key columns, and the
    // WHERE keeps equal grants only. A missing partner or a differing grant would bring the count
    // below 11.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSTRAC_J J JOIN TBBSTRAC_G G ON "
                   "J.BSTRNIF = G.BSACNIF AND J.BSTRDIS = G.BSACDISCRIMI AND "
                   "J.BSTRNEXP = G.BSACNUMEXP AND J.BSTRNRO = G.BSACNRO "
                   "WHERE J.BSTRSUBV = G.BSACSUBV_F"),
              "11");
    arranca();
    // No action is opened from the list in this test, so the globals that identify it are filled
    // by hand before the hours and the VAT regime are read.
    vgsEntNIF = "G00654321";
    vgsEntDiscri = "000";
    vgiAccExpediente = 51;
    vgsBasePrograma = vgsBaseFormacion;
    for (int16_t id = 1; id <= 11; ++id) {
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
    // Both flags must already hold on opening, before anything is saved; otherwise the saves below
    // could be what completes the report.
    EXPECT_TRUE(vgbOKII);
    EXPECT_EQ(vgsOKESTR, "T");
    // Dissemination and action data saved again: still complete.
    Pulsa(menu()->Boton(MenuAccion::Difusion));
    auto* difusion = qobject_cast<FrmTRER*>(Formularios::Cargado("FrmTRER"));
    ASSERT_NE(difusion, nullptr);
    modal.clear();
    Pulsa(difusion->Boton(Difusion::Grabar));
    EXPECT_TRUE(vgbOKAD);
    EXPECT_TRUE(vgbOKII);
    Pulsa(difusion->Boton(Difusion::MenuPrincipal));
    ASSERT_NE(menu(), nullptr);
    // The seminar list, walked and left: the seminars are complete.
    Pulsa(menu()->Boton(MenuAccion::Especificos));
    auto* seminarios = qobject_cast<FrmSemin*>(Formularios::Cargado("FrmSemin"));
    ASSERT_NE(seminarios, nullptr);
    EXPECT_TRUE(FrmSemin::fmb_Seminarios_Completos());
    // DA receives the seminar screen's own verdict, and II is refreshed after it without one.
    // vgbOKII is read last, so it reflects both updates.
    Actualiza_Justificacion(QStringLiteral("DA"), FrmSemin::fmb_Seminarios_Completos());
    Actualiza_Justificacion(QStringLiteral("II"));
    EXPECT_TRUE(vgbOKII);
    Pulsa(seminarios->Boton(Seminarios::MenuPrincipal));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(columna6("BSTROKII"), "-1");
    EXPECT_EQ(columna6("BSTRHORA"), "12.0");
    // Three columns joined into one string: "T" for OKESTR, then -1 for OKES and -1 for OKDA. A
    // true flag is stored as -1.
    EXPECT_EQ(escalar(dg,
                      "SELECT OKESTR || OKES || OKDA FROM TBBSACCI WHERE NIF='G00654321' "
                      "AND IDACCION=6"),
              "T-1-1");
}

TEST_F(EjemploTest, TheOwnStaffRecordSavesAgainAfterItsCertificateIsViewed) {
    abreAccion(1);
    // The message text expected below is the Spanish one, so the letter and the number of the
    // language are both set before the cost screen opens.
    vgsIdioma = "C";
    vgiNumIdioma = 1;
    Pulsa(menu()->Boton(MenuAccion::CostesPropios));
    auto* co = qobject_cast<frmTRCO*>(Formularios::Cargado("frmTRCO"));
    ASSERT_NE(co, nullptr);
    co->show();
    Pulsa(co->Boton(Costes::PersonalPropio));
    ASSERT_EQ(co->Costes()->rowCount(), 1);
    // Grid rows count from 1, so this selects the single row the list holds. Modifying a person
    // acts on the current row.
    co->Costes()->setCurrentRow(1);
    Pulsa(co->Boton(Costes::ModificarPersona));
    // Frame_Delante tells which panel is in front, here 2 for the person and 7 for the
    // certificate. Asserting it at each step stops the test before it reads fields of the wrong
    // panel.
    ASSERT_EQ(co->Frame_Delante(), 2);
    Pulsa(co->Boton(Costes::ParteTrabajo));
    Pulsa(co->Boton(Costes::CertificadoDelParte));
    ASSERT_EQ(co->Frame_Delante(), 7);
    EXPECT_EQ(co->txtDato(17)->text(), "MIREN ORUE");
    EXPECT_EQ(co->txtDato(18)->text(), "87654321");
    EXPECT_EQ(co->txtDato(19)->text(), "X");
    Pulsa(co->Boton(Costes::VolverDelCertificado));
    Pulsa(co->Boton(Costes::VolverDelParte));
    // Messages are cleared just before saving so that the count of one belongs to the save alone.
    modal.clear();
    Pulsa(co->Boton(Costes::GrabarPersona));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    EXPECT_EQ(enTR("SELECT PE82OK || ' ' || PE82CEDNI || ' ' || PE82CENA FROM TBBS82PE"),
              "-1 87654321 MIREN ORUE");
    // Viewing the certificate changed nothing the sample stores.
    modal.clear();
    Pulsa(co->Boton(Costes::VolverDeLaPersona));
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(EjemploTest, TheInvoicesGoBackToTheirVatRegimeAndOnAgain) {
    abreAccion(1);
    Pulsa(menu()->Boton(MenuAccion::Gastos));
    auto* fa = qobject_cast<frmTRFA*>(Formularios::Cargado("frmTRFA"));
    ASSERT_NE(fa, nullptr);
    ASSERT_EQ(fa->Frente(), 0);
    // Going back from the invoices, panel 0, leads to the VAT regime, panel 4, even though the
    // regime is already stored.
    Pulsa(fa->Boton(Facturas::PantallaAnterior));
    ASSERT_EQ(fa->Frente(), 4);
    // The stored regime is shown, locked by the invoices, and the road goes on.
    EXPECT_TRUE(fa->optDato(1)->isChecked());
    EXPECT_FALSE(fa->optDato(1)->isEnabled());
    ASSERT_FALSE(fa->BotonIVA(RegimenIVA::Siguiente)->isHidden());
    Pulsa(fa->BotonIVA(RegimenIVA::Siguiente));
    EXPECT_EQ(fa->Frente(), 0);
}

// Closing the cost screens and the income screen, in either order and with
// nothing typed, leaves every action one justified amount: the index row's
// is the justification row's, as the sample holds it.
TEST_F(EjemploTest, EveryActionKeepsOneJustifiedAmountWhicheverScreenClosesLast) {
    const struct {
        const char* orden;
        bool costesPrimero;
    } ordenes[] = {{"costs, then income", true}, {"income, then costs", false}};
    for (int id = 1; id <= 11; ++id) {
        // The reference amount is read before any screen opens, so it is the sample's own figure
        // and not one a closing screen has rewritten.
        const QString muestra = centimos(justificacion(id, "BSTRSUBJ"));
        ASSERT_FALSE(muestra.isEmpty()) << id;
        EXPECT_EQ(centimos(indiceAccion(id, "BSJUS")), muestra) << id;
        EXPECT_EQ(indiceAccion(id, "BSSUBV"), justificacion(id, "BSTRSUBV")) << id;
        for (const auto& o : ordenes) {
            SCOPED_TRACE(QString("action %1, %2").arg(id).arg(o.orden).toStdString());
            abreAccion(id);
            const std::function<void()> pasos[] = {
                [] { Cierra_Facturas(); }, [] { Cierra_Costes(); }, [] { Cierra_Ingresos(); }};
            // Indexes into pasos: 0 invoices, 1 costs, 2 income. The first row closes invoices,
            // costs, income; the second closes income, invoices, costs. Invoices come before costs
            // in both.
            const int orden[][3] = {{0, 1, 2}, {2, 0, 1}};
            for (int paso : orden[o.costesPrimero ? 0 : 1]) {
                pasos[paso]();
                // Checked after every closing, not just at the end, so a wrong amount that a later
                // screen puts right is still caught, and the printed step names the culprit.
                EXPECT_EQ(centimos(indiceAccion(id, "BSJUS")), muestra) << paso;
                EXPECT_EQ(centimos(justificacion(id, "BSTRSUBJ")), muestra) << paso;
            }
            // Back to the list, because the next round opens its action from there.
            Pulsa(menu()->Boton(MenuAccion::Volver));
        }
    }
    EXPECT_EQ(centimos(justificacion(1, "BSTRCOST")), "1386.13");
}

// Each premises and equipment row holds the amortisation its detail computes
// for the action's hours: the detail shows the list's figure and leaving it
// untouched asks nothing.
TEST_F(EjemploTest, EverySampleAmortisationIsTheOneItsDetailComputes) {
    const struct {
        const char* tabla;
        int seccion;
        int boton;
    } secciones[] = {{"TBBS82LO", 2, Costes::Locales}, {"TBBS82EQ", 3, Costes::Equipamiento}};
    abreAccion(1);
    Pulsa(menu()->Boton(MenuAccion::CostesPropios));
    auto* co = qobject_cast<frmTRCO*>(Formularios::Cargado("frmTRCO"));
    ASSERT_NE(co, nullptr);
    co->show();
    const double horas = justificacion(1, "BSTRHORA").toDouble();
    for (const auto& s : secciones) {
        SCOPED_TRACE(s.tabla);
        // Builds the column prefix from the table name: "TBBS82LO" gives "LO" from position 6 and
        // "82" from position 4, hence "LO82" and columns such as LO82AMIM.
        const QString p = QString(s.tabla).mid(6, 2) + QString(s.tabla).mid(4, 2);
        const auto leido = [&](const QString& c) {
            return enTR("SELECT " + p + c + " FROM " + s.tabla + " WHERE " + p + "IDAC=1");
        };
        const bool local = s.seccion == 2;
        // Recomputes the stored figure from its inputs. Only the premises table is asked for SUSO
        // and SUTO; for equipment the conditional skips those queries and passes 0.
        EXPECT_DOUBLE_EQ(
            leido("AMIM").toDouble(),
            Amortizacion_Imputada(local, horas, leido("ASCO").toDouble(), leido("AAMT").toDouble(),
                                  local ? leido("SUSO").toDouble() : 0,
                                  local ? leido("SUTO").toDouble() : 0));
        Pulsa(co->Boton(s.boton));
        kestro::ui::ListGrid* g = local ? co->Locales() : co->Equipamiento();
        ASSERT_EQ(g->rowCount(), 1);
        g->setCurrentRow(1);
        Pulsa(co->Boton(Costes::ModificarBien));
        ASSERT_EQ(co->Frame_Delante(), 5);
        // The database text has a decimal point while the screen's numbers use a comma, so the
        // point is swapped before formatting.
        EXPECT_EQ(co->txtNumero(17)->text(), Formatea_Numero(leido("AMIM").replace('.', ',')));
        modal.clear();
        Pulsa(co->Boton(Costes::VolverDelBien));
        EXPECT_EQ(modal.count(), 0);
        EXPECT_EQ(co->Frame_Delante(), 3);
        // Returns to the main panel of the costs so that the next section's button can be pressed
        // in the following round.
        Pulsa(co->Boton(Costes::VolverDeLosBienes));
    }
}

// New hours for the course: every total built from the amortisation follows
// at once, so leaving the own costs afterwards changes none of them.
TEST_F(EjemploTest, NewCourseHoursLeaveNoTotalForTheOwnCostsToMend) {
    abreAccion(1);
    Pulsa(menu()->Boton(MenuAccion::Especificos));
    auto* curso = qobject_cast<FrmCurso*>(Formularios::Cargado("FrmCurso"));
    ASSERT_NE(curso, nullptr);
    curso->show();
    Pulsa(curso->Boton(TipoAccion::Siguiente));
    // Typing and leaving the box triggers the new total: 120 typed gives 140, so the boxes left
    // alone contribute 20. The total is asserted before saving because the amounts below depend on
    // it.
    Teclea_Y_Deja(curso->txtNumero(0), "120");
    ASSERT_EQ(curso->txtNumero(7)->text(), "140");
    modal.clear();
    Pulsa(curso->Boton(TipoAccion::Grabar));
    // Other messages may come before the confirmation, so only the last one is compared.
    ASSERT_GE(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    Pulsa(curso->Boton(TipoAccion::MenuPrincipal));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(justificacion(1, "BSTRHORA"), "140.0");
    const QStringList columnas = {"BSTRLEAM", "BSTRCOST", "BSTRSUBJ", "BSTRGEST_JA"};
    // Snapshot taken before the own costs are opened. Positions 0 to 3 follow columnas, 4 is
    // BSGAST and 5 is BSJUS from the index row.
    QStringList tras;
    for (const QString& c : columnas) tras << centimos(justificacion(1, c));
    tras << centimos(indiceAccion(1, "BSGAST")) << centimos(indiceAccion(1, "BSJUS"));
    // 140 hours: 65,63 for the classroom and 26,25 for the computer.
    EXPECT_EQ(tras[0], "91.88");
    // That is 26.25 more than the 1386.13 which the untouched sample holds for this action.
    EXPECT_EQ(tras[1], "1412.38");
    EXPECT_EQ(tras[4], tras[1]);
    EXPECT_EQ(tras[5], centimos(justificacion(1, "BSTRSUBJ")));
    Cierra_Costes();
    QStringList despues;
    for (const QString& c : columnas) despues << centimos(justificacion(1, c));
    despues << centimos(indiceAccion(1, "BSGAST")) << centimos(indiceAccion(1, "BSJUS"));
    // Comparing whole lists covers all six amounts at once: had closing the costs corrected any of
    // them, the save of the hours would have left it stale.
    EXPECT_EQ(despues, tras);
}

// The sample's project action: its final report is the project's process,
// results and their use, completed on its own screen.
TEST_F(EjemploTest, TheProjectActionsFinalReportIsCompletedOnItsProcessScreen) {
    abreAccion(11);
    ASSERT_TRUE(menu()->Boton(MenuAccion::SistemaInsercion)->isVisible());
    Pulsa(menu()->Boton(MenuAccion::SistemaInsercion));
    auto* si = qobject_cast<FrmSisIn*>(Formularios::Cargado("FrmSisIn"));
    ASSERT_NE(si, nullptr);
    si->show();
    // The proposed dates are the application's.
    EXPECT_EQ(si->txtFecha(0)->text(), "01/03/2005");
    EXPECT_EQ(si->txtFecha(1)->text(), "31/10/2005");
    // Only boxes 2 and 3 are typed; 0 and 1 keep the proposed dates checked above. Together with
    // the three texts this is all the screen is given before saving.
    Teclea_Y_Deja(si->txtFecha(2), "01/04/2005");
    Teclea_Y_Deja(si->txtFecha(3), "30/09/2005");
    for (int i : {4, 5, 6}) si->txtTexto(i)->setPlainText(QString("Texto %1").arg(i));
    modal.clear();
    Pulsa(si->Boton(SistemaInsercion::Grabar));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Registro grabado correctamente.");
    // Both flags read -1, so a single save marks the two parts as complete.
    EXPECT_EQ(justificacion(11, "BSTROKSI || BSTROKIF"), "-1-1");
    Pulsa(si->Boton(SistemaInsercion::MenuPrincipal));
    ASSERT_NE(menu(), nullptr);
}

}  // namespace
