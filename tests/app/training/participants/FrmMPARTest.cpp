#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/BarraNX2.h"
#include "tests/app/training/participants/ParticipantesFixture.h"

using kestro::test::borraPendientes;
using kestro::test::ListaParticipantes;
using kestro::test::MenuAccion;
using kestro::test::MenuParticipante;
using kestro::test::ParticipantesTest;
using kestro::test::Pulsa;

namespace {

const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

class MenuParticipanteTest : public ParticipantesTest {
  protected:
    // The list of the phase, then its first participant through Modificar.
    void abre(int boton) {
        abreLista(boton);
        if (!lista()) return;
        lista()->Participantes()->setCurrentRow(1);
        emit lista()->Participantes()->clicked();
        Pulsa(lista()->Boton(ListaParticipantes::Modificar));
    }
    QString barra(FrmMPAR* m, int i) {
        for (auto* b : m->findChildren<kestro::ui::BarraNX2*>("BarraNX2"))
            if (b->property("Index").toInt() == i) return b->titulo();
        return {};
    }
    QString flags(const char* columnas) {
        return enTR(QString("SELECT %1 FROM TBBSPARTR WHERE BSPADNI='11111111'")
                        .arg(QLatin1String(columnas)));
    }
};

TEST_F(MenuParticipanteTest, AddModeOffersOnlyThePersonalDataPage) {
    tipo(10);  // per-participant course: the course row shows
    abreLista(MenuAccion::InformeInicial);
    Pulsa(lista()->Boton(ListaParticipantes::Anadir));
    FrmMPAR* m = menuParticipante(false);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(vgsModo, "A");
    EXPECT_TRUE(m->Boton(MenuParticipante::DatosPersonales)->isEnabled());
    EXPECT_FALSE(m->Boton(MenuParticipante::Situacion)->isEnabled());
    EXPECT_FALSE(m->Etiqueta(2)->isEnabled());
    EXPECT_TRUE(m->Boton(MenuParticipante::TipoAccion)->isVisible());
    EXPECT_FALSE(m->Boton(MenuParticipante::TipoAccion)->isEnabled());
    EXPECT_EQ(barra(m, 2), "Participante nuevo");
    // A page this edition lacks: the standard message, and the menu stays.
    Pulsa(m->Boton(MenuParticipante::DatosPersonales));
    ASSERT_GE(modal.count(), 1);
    EXPECT_NE(menuParticipante(false), nullptr);
}

TEST_F(MenuParticipanteTest, ThePageRowsAreGreenOrRedAndTheParticipantShowsInTheThirdBar) {
    participante({"11111111", 0, false, false, false, ", BSPAOKDE", ", -1"});
    abre(MenuAccion::InformeInicial);
    FrmMPAR* m = menuParticipante(false);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(barra(m, 2), "11111111Z - Nombre 11111111 Uno Dos");
    EXPECT_EQ(m->Etiqueta(1)->palette().color(QPalette::WindowText), kVerde);
    EXPECT_EQ(m->Etiqueta(2)->palette().color(QPalette::WindowText), kRojo);
    EXPECT_TRUE(
        m->Boton(MenuParticipante::TipoAccion)->isHidden());  // no course page for this action
}

TEST_F(MenuParticipanteTest, LeavingStoresTheReportFlagWorkedOutFromThePages) {
    struct Caso {
        int tipo;  // 1 course, 10 "92CU", 2 "0903", 11 "92PR"
        bool fin;
        bool a, b, c;  // DE SL CU, or DA DP
        const char* esperado;
    } casos[] = {
        {1, false, true, true, false, "-1"},  // no course page: a stale CU does not count
        {10, false, true, true, false, "0"},  // with it, an incomplete course does
        {10, false, true, true, true, "-1"},
        {1, true, true, false, false, "-1"},  // attendance alone
        {2, true, true, false, false, "0"},   // with a practice page it must be complete too
        {11, true, true, true, false, "-1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "row " << &c - casos);
        tipo(c.tipo);
        participante({"11111111"});
        abre(c.fin ? MenuAccion::InformeFinal : MenuAccion::InformeInicial);
        ASSERT_NE(menuParticipante(c.fin), nullptr);
        // A page saved: the menu, loaded again, reads the page flags as they now stand.
        Formularios::Descarga(c.fin ? "FrmMPARIF" : "FrmMPARII");
        if (c.fin) {
            vgbParOKDA = c.a;
            vgbParOKDP = c.b;
        } else {
            vgbParOKDE = c.a;
            vgbParOKSL = c.b;
            vgbParOKCU = c.c;
        }
        ASSERT_TRUE(Formularios::Muestra(c.fin ? "FrmMPARIF" : "FrmMPARII"));
        Pulsa(menuParticipante(c.fin)->Boton(MenuParticipante::Volver));
        ASSERT_NE(lista(), nullptr);
        EXPECT_EQ(flags(c.fin ? "BSPAOKIF" : "BSPAOKII"), c.esperado);
        if (!c.fin) {
            EXPECT_EQ(enDG("SELECT BSPAOKDE FROM TBBSPARTI"), c.a ? "-1" : "0");
            EXPECT_EQ(flags("BSPAOKCU"), c.c ? "-1" : "0");
        }
        // Back on the list, the row shows the stored flag.
        kestro::ui::ListGrid& g = *lista()->Participantes();
        EXPECT_EQ(g.currentRow(), 1);
        EXPECT_EQ(g.value(c.fin ? 12 : 11).toBoolean(), QString(c.esperado) == "-1");
        Pulsa(lista()->Boton(ListaParticipantes::Volver));
        kestro::test::TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI"});
        kestro::test::TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR"});
        // The action list reads the next action type afresh.
        Formularios::Descarga("FrmMDATR");
        Formularios::Descarga("FrmAccio");
        borraPendientes();
    }
}

}  // namespace
