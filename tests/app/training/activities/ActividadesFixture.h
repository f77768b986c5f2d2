#pragma once
// The activity lists of action 1 of entity B (file 31): its type set to one
// with seminars, publications or models, the menu's specific-data walk
// opened, and rows of the activity tables.

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "app/shell/Strings.h"
#include "app/training/activities/FrmMaque.h"
#include "app/training/activities/FrmPonen.h"
#include "app/training/activities/FrmPubli.h"
#include "app/training/activities/FrmSemin.h"
#include "tests/app/training/participants/ParticipantesFixture.h"

namespace kestro::test {

// The activity screens' buttons: the list (the same on each), then the record's.
struct Seminarios : ListaRegistros {
    enum : int { Grabar = 6, Volver = 7, Asistentes = 8, Ponentes = 9 };
};
struct Publicaciones : Registro {};
struct Maquetas : RegistroConParticipantes {};
// A seminar's speakers or attendees: the list, the person, the reason for not attending.
struct Personas {
    enum : int {
        Anadir = 0,
        Modificar = 1,
        Borrar = 2,
        Volver = 3,
        Grabar = 4,
        VolverDeLaPersona = 5,
        NoAsistentes = 6,
        GrabarMotivo = 7,
        VolverDelMotivo = 8,
    };
};

class ActividadesTest : public ParticipantesTest {
  protected:
    static constexpr int kSeminarios = 6;
    static constexpr int kPublicaciones = 7;
    static constexpr int kMaquetas = 8;
    static constexpr int kSeminariosYPublicaciones = 9;

    void SetUp() override {
        ParticipantesTest::SetUp();
        Registra_FrmSemin();
        Registra_FrmPonen();
        Registra_FrmPubli();
        Registra_FrmMaque();
    }
    void TearDown() override {
        ParticipantesTest::TearDown();
        for (const char* f : {"FrmSemin", "FrmPonen", "FrmPubli", "FrmMaque"})
            Formularios::Quita_Registro(f);
    }

    // The action gets the type, its menu opens and the specific-data button is pressed.
    void camina(int piTipo) {
        tipo(piTipo);
        abreMenu();
        if (!menu()) return;
        Pulsa(menu()->Boton(MenuAccion::Especificos));
    }

    template <class T>
    static T* cargado(const char* nombre) {
        return qobject_cast<T*>(Formularios::Cargado(QLatin1String(nombre)));
    }
    FrmSemin* semin() { return cargado<FrmSemin>("FrmSemin"); }
    FrmPonen* ponen() { return cargado<FrmPonen>("FrmPonen"); }
    FrmPubli* publi() { return cargado<FrmPubli>("FrmPubli"); }
    FrmMaque* maque() { return cargado<FrmMaque>("FrmMaque"); }

    // A seminar of the action (or of action piIDAC of the same entity and file).
    void seminario(int piId, const QString& psMas = QString(), const QString& psValores = QString(),
                   int piIDAC = 1) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS1201 ([1201NIF], [1201DISC], [1201NEXP], [1201IDAC], "
                         "[1201IDSJ], [1201TITU]%1) VALUES ('B22222222', '001', 31, %2, %3, "
                         "'SEMINARIO %3'%4)")
                     .arg(psMas)
                     .arg(piIDAC)
                     .arg(piId)
                     .arg(psValores)});
    }
    // A speaker ("PO") or attendee ("AS") of a seminar.
    void persona(const char* psTipo, int piIDSJ, int piId, bool pbOK, int piIDAC = 1) {
        const QString p = QStringLiteral("12") + QLatin1String(psTipo);
        const QString id = QLatin1String(psTipo) == QLatin1String("PO") ? "IDPO" : "IDAS";
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS%1 ([%1NIF], [%1DISC], [%1NEXP], [%1IDAC], [%1IDSJ], "
                         "[%1%2], [%1NOMB], [%1OK]) VALUES ('B22222222', '001', 31, %3, %4, %5, "
                         "'Nombre', %6)")
                     .arg(p, id)
                     .arg(piIDAC)
                     .arg(piIDSJ)
                     .arg(piId)
                     .arg(pbOK ? -1 : 0)});
    }

    // The texts of the message boxes seen since the last clear.
    QStringList mensajes() const {
        QStringList textos;
        for (const SeenDialog& d : modal.seen()) textos << d.text;
        return textos;
    }
};

}  // namespace kestro::test
