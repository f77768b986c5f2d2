#pragma once
// A participant of action 1 of entity B opened from the participant list and
// its menu, so the program-wide state is the user's; further pages of the
// same participant can then be built directly.

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/pickers/RegistroSelectores.h"
#include "app/shell/Strings.h"
#include "app/training/participants/FrmPARSL.h"
#include "tests/app/training/participants/ParticipantesFixture.h"

namespace kestro::test {

class PaginasSituacionTest : public ParticipantesTest {
  protected:
    static constexpr const char* kDNI = "11111111";

    void SetUp() override {
        ParticipantesTest::SetUp();
        Registra_FrmPARSL();
        Registra_Selectores();
        vpbConsultaIntermedio = false;
    }
    void TearDown() override {
        vpbConsultaIntermedio = false;
        ParticipantesTest::TearDown();
    }

    // The participant in both tables, the action's type, the initial or final
    // report's list, the participant through Modificar, then a menu button.
    QWidget* abrePagina(const Persona& p, int tipoAccion, bool final, int botonMenu,
                        const char* formulario) {
        participante(p);
        tipo(tipoAccion);
        abreLista(final ? 4 : 3);
        if (!lista()) return nullptr;
        lista()->Participantes()->setCurrentRow(filaDe(p.dni));
        emit lista()->Participantes()->clicked();
        pulsa(lista()->Boton(1));
        FrmMPAR* m = menuParticipante(final);
        if (!m) return nullptr;
        pulsa(m->Boton(botonMenu));
        return Formularios::Cargado(formulario);
    }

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

    // The user enters the field, types and leaves it.
    static void teclea(QWidget* campo, const QString& texto, bool sale = true) {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(campo, &entra);
        if (auto* t = qobject_cast<QLineEdit*>(campo)) t->clear();
        for (QChar ch : texto) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(campo, &tecla);
        }
        if (!sale) return;
        QFocusEvent deja(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(campo, &deja);
        QCoreApplication::sendPostedEvents();
    }
    // The texts of the dialogs seen since the last clear.
    QStringList textos() const {
        QStringList t;
        for (const SeenDialog& d : modal.seen()) t << d.text;
        return t;
    }
};

}  // namespace kestro::test
