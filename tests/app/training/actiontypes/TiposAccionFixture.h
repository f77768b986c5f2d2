#pragma once
// The action-type screens of action 1 of entity B (file 31), reached through
// the specific-data button of its menu with the screen list given.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/shell/Strings.h"
#include "app/training/actiontypes/FrmAseso.h"
#include "app/training/actiontypes/FrmCurso.h"
#include "app/training/actiontypes/FrmFC94.h"
#include "app/training/actiontypes/FrmFcpra.h"
#include "app/training/actiontypes/FrmPract.h"
#include "app/training/actiontypes/TipoAccion.h"
#include "tests/app/training/participants/ParticipantesFixture.h"

namespace kestro::test {

// The buttons of an action type's screen: its first frame, then its second.
struct TipoAccion {
    enum : int {
        PantallaAnterior = 5,
        Centro = 6,     // the centre's data cleared, or copied from the application
        Siguiente = 0,  // to the second frame
        Anterior = 2,   // back to the first
        Grabar = 1,
        MenuPrincipal = 4,
        PantallaSiguiente = 3,
    };
};
// The practices' list and record.
struct Practicas : RegistroConParticipantes {};

class TiposAccionTest : public ParticipantesTest {
  protected:
    static inline const char* kFormularios[] = {"FrmCurso", "FrmFcpra", "FrmAseso", "FrmFC94",
                                                "FrmPract"};
    void SetUp() override {
        ParticipantesTest::SetUp();
        vpbConsultaIntermedio = false;
        Registra_FrmCurso();
        Registra_FrmFcpra();
        Registra_FrmAseso();
        Registra_FrmFC94();
        Registra_FrmPract();
    }
    void TearDown() override {
        ParticipantesTest::TearDown();
        vpbConsultaIntermedio = false;
        for (const char* f : kFormularios) Formularios::Quita_Registro(f);
    }

    // The menu of the action, the screen list psTipoJus, its specific-data button
    // (with the action open for consultation only).
    void abre(const QString& psTipoJus, bool pbConsulta = false) {
        abreMenu();
        if (!menu()) return;
        vpbConsultaIntermedio = pbConsulta;
        vgsAccTipoJus = psTipoJus;
        vgsOKESTR.clear();
        Pulsa(menu()->Boton(MenuAccion::Especificos));
    }
    template <class T = FrmTipoAccion>
    T* pantalla(const char* psFormulario) {
        return qobject_cast<T*>(Formularios::Cargado(QLatin1String(psFormulario)));
    }
    void pulsa(FrmTipoAccion* p, int boton) {
        ASSERT_NE(p, nullptr);
        Pulsa(p->Boton(boton));
    }
    QString enTR1(const QString& columna, const QString& tabla, const QString& prefijo) {
        return enTR("SELECT " + columna + " FROM " + tabla + " WHERE [" + prefijo +
                    "NIF]='B22222222' AND [" + prefijo + "NEXP]=31 AND [" + prefijo + "IDAC]=1");
    }
    // Answers the next message boxes with these buttons, in order.
    void responde(std::initializer_list<const char*> botones) {
        for (const char* b : botones) modal.press(QString::fromUtf8(b));
    }
    QStringList textos() const {
        QStringList t;
        for (const auto& d : modal.seen()) t << d.text;
        return t;
    }
};

}  // namespace kestro::test
