#pragma once
// The participant pages of action 1 of entity B (file 31), opened from the
// participant lists and their menus as the user reaches them, so the
// program-wide state is the user's; further pages of the same participant can
// then be built directly.

#include <QStringList>

#include "app/pickers/RegistroSelectores.h"
#include "app/shell/Strings.h"
#include "app/training/participants/FrmPARDA.h"
#include "app/training/participants/FrmPARDE.h"
#include "app/training/participants/FrmPARDP.h"
#include "app/training/participants/FrmPARSL.h"
#include "platform/ui/BarraNX2.h"
#include "tests/app/training/participants/ParticipantesFixture.h"

namespace kestro::test {

class PaginasTest : public ParticipantesTest {
  protected:
    static constexpr const char* kDNI = "11111111";

    void SetUp() override {
        ParticipantesTest::SetUp();
        Registra_FrmPARDE();
        Registra_FrmPARDA();
        Registra_FrmPARDP();
        Registra_FrmPARSL();
        Registra_Selectores();
        vpbConsultaIntermedio = false;
    }
    void TearDown() override {
        vpbConsultaIntermedio = false;
        for (const char* f : {"FrmPARDE", "FrmPARDA", "FrmPARDP", "FrmPARSL"})
            Formularios::Quita_Registro(f);
        ParticipantesTest::TearDown();
    }

    // The initial report's list, Añadir (dni null) or Modificar on dni, then
    // the personal-data page from the menu.
    FrmPARDE* abreDE(const char* dni = nullptr) {
        abrePagina(MenuAccion::InformeInicial, dni, MenuParticipante::DatosPersonales);
        return qobject_cast<FrmPARDE*>(Formularios::Cargado("FrmPARDE"));
    }
    // The initial or final report's list, Añadir (dni null) or Modificar on dni,
    // then a page from the participant's menu.
    void abrePagina(int lista_, const char* dni, int boton) {
        abreLista(lista_);
        if (!lista()) return;
        if (!dni) {
            Pulsa(lista()->Boton(ListaParticipantes::Anadir));
        } else {
            const int f = filaDe(dni);
            ASSERT_GT(f, 0) << dni;
            emit lista()->Participantes()->clicked();
            Pulsa(lista()->Boton(ListaParticipantes::Modificar));
        }
        FrmMPAR* m = menuParticipante(lista_ == MenuAccion::InformeFinal);
        ASSERT_NE(m, nullptr);
        Pulsa(m->Boton(boton));
    }
    FrmPARDA* abreDA(const char* dni) {
        abrePagina(MenuAccion::InformeFinal, dni, MenuParticipante::Asistencia);
        return qobject_cast<FrmPARDA*>(Formularios::Cargado("FrmPARDA"));
    }
    FrmPARDP* abreDP(const char* dni) {
        abrePagina(MenuAccion::InformeFinal, dni, MenuParticipante::Practicas);
        return qobject_cast<FrmPARDP*>(Formularios::Cargado("FrmPARDP"));
    }
    // The participant in both tables, the action's type, the initial or final
    // report's list, the participant through Modificar, then a menu button.
    QWidget* abrePagina(const Persona& p, int tipoAccion, bool final, int botonMenu,
                        const char* formulario) {
        participante(p);
        tipo(tipoAccion);
        abreLista(final ? MenuAccion::InformeFinal : MenuAccion::InformeInicial);
        if (!lista()) return nullptr;
        lista()->Participantes()->setCurrentRow(filaDe(p.dni));
        emit lista()->Participantes()->clicked();
        Pulsa(lista()->Boton(ListaParticipantes::Modificar));
        FrmMPAR* m = menuParticipante(final);
        if (!m) return nullptr;
        Pulsa(m->Boton(botonMenu));
        return Formularios::Cargado(formulario);
    }

    static QString barra(QWidget* p, int i) {
        for (auto* b : p->findChildren<kestro::ui::BarraNX2*>("BarraNX2"))
            if (b->property("Index").toInt() == i) return b->titulo();
        return {};
    }
    // A column of participant dni (sub-action 0) in the general-data or training table.
    QString enPARTI(const QString& dni, const QString& col, int idsa = 0) {
        return enDG(QString("SELECT %1 FROM TBBSPARTI WHERE BSPANIFP='B22222222' AND "
                            "BSPAIDAC=1 AND BSPAIDSA=%2 AND BSPADNI='%3'")
                        .arg(col)
                        .arg(idsa)
                        .arg(dni));
    }
    QString enPARTR(const QString& dni, const QString& col, int idsa = 0) {
        return enTR(QString("SELECT %1 FROM TBBSPARTR WHERE BSPANIFP='B22222222' AND "
                            "BSPAIDAC=1 AND BSPAIDSA=%2 AND BSPADNI='%3'")
                        .arg(col)
                        .arg(idsa)
                        .arg(dni));
    }
    // A column of the participant kDNI, in either table, and its update.
    QString columnaDG(const QString& c) {
        return enDG("SELECT " + c + " FROM TBBSPARTI WHERE BSPADNI='" + kDNI + "'");
    }
    QString columnaTR(const QString& c) {
        return enTR("SELECT " + c + " FROM TBBSPARTR WHERE BSPADNI='" + kDNI + "'");
    }
    void actualizaDG(const QString& asignaciones) {
        TempProgramFolder::exec(
            dg, {"UPDATE TBBSPARTI SET " + asignaciones + " WHERE BSPADNI='" + kDNI + "'"});
    }
    void actualizaTR(const QString& asignaciones) {
        TempProgramFolder::exec(
            tr, {"UPDATE TBBSPARTR SET " + asignaciones + " WHERE BSPADNI='" + kDNI + "'"});
    }
    // The texts of the dialogs seen since the last clear.
    QStringList textos() const {
        QStringList t;
        for (const SeenDialog& d : modal.seen()) t << d.text;
        return t;
    }
};

}  // namespace kestro::test
