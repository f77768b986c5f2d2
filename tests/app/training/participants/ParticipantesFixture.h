#pragma once
// The participants of action 1 of entity B (file 31): rows in both participant
// tables, the action's type, and the participant list opened from its menu.

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>

#include "app/training/action/FrmTRES.h"
#include "app/training/participants/FrmMPAR.h"
#include "app/training/participants/FrmPARTR.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/training/action/MenuAccionFixture.h"
#include "tests/support/QtPrinters.h"

namespace kestro::test {

// The participant list's buttons.
struct ListaParticipantes {
    enum : int { Anadir = 0, Modificar = 1, Borrar = 2, Volver = 3, Consultar = 4 };
};
// The participant menu's buttons: the initial report's pages, or the final report's.
struct MenuParticipante {
    enum : int {
        Volver = 0,
        DatosPersonales = 1,
        Situacion = 2,
        TipoAccion = 3,  // the page of the action's type
        Asistencia = 1,
        Practicas = 2,
    };
};

// The buttons of a participant page: those every page has, then those that move
// between its frames.
struct Pagina {
    enum : int {
        MenuParticipante = 0,
        Grabar = 1,
        Limpiar = 4,
        RecuperaJustificacion = 5,  // "J": a person of this justification
        Siguiente = 7,              // to the second frame
        Anterior = 8,               // back to the first
        AnteriorTercero = 9,        // from the third frame, where there is one
    };
};

class ParticipantesTest : public MenuAccionTest {
  protected:
    void SetUp() override {
        MenuAccionTest::SetUp();
        Registra_FrmMDATR();
        Registra_FrmPARTR();
        Registra_FrmMPAR();
        Registra_FrmTRES();
    }
    void TearDown() override {
        MenuAccionTest::TearDown();
        for (const char* f : {"FrmMDATR", "FrmPARTR", "FrmMPARII", "FrmMPARIF", "FrmTRES"})
            Formularios::Quita_Registro(f);
    }

    // A participant of the action in both tables; flags as -1 / 0.
    struct Persona {
        const char* dni;
        int idsa = 0;
        bool retirado = false;
        bool okII = false;
        bool okIF = false;
        QString masDG{};  // further ", COLUMN" and ", value" pairs
        QString valoresDG{};
        QString masTR{};
        QString valoresTR{};
    };
    void participante(const Persona& p) {
        const QString clave = QString("'B22222222', '001', 'GV', 31, 1, %1, '%2'")
                                  .arg(p.idsa)
                                  .arg(QLatin1String(p.dni));
        TempProgramFolder::exec(
            dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA,"
                 " BSPADNI, BSPALETR, BSPANOM, BSPAAPE1, BSPAAPE2, BSPAPSUS" +
                 p.masDG + ") VALUES (" + clave + ", 'Z', 'Nombre " + p.dni + "', 'Uno', 'Dos', " +
                 (p.retirado ? "-1" : "0") + p.valoresDG + ")"});
        TempProgramFolder::exec(
            tr, {"INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA,"
                 " BSPADNI, BSPAOKII, BSPAOKIF" +
                 p.masTR + ") VALUES (" + clave + ", " + (p.okII ? "-1" : "0") + ", " +
                 (p.okIF ? "-1" : "0") + p.valoresTR + ")"});
    }
    // The action's type in the index (10 "92CU", 11 "92PR", 12 "92CP", 2 "0903", ...).
    void tipo(int codigo) {
        TempProgramFolder::exec(
            dg, {QString("UPDATE TBBSACCI SET TIPOAC=%1 WHERE NIF='B22222222' AND IDACCION=1")
                     .arg(codigo)});
    }
    QString enDG(const QString& sql) { return escalar(dg, sql); }
    QString enTR(const QString& sql) { return escalar(tr, sql); }

    // The action menu's initial- or final-report button.
    void abreLista(int boton) {
        abreMenu();
        if (!menu()) return;
        Pulsa(menu()->Boton(boton));
        ASSERT_NE(lista(), nullptr);
    }
    FrmPARTR* lista() { return qobject_cast<FrmPARTR*>(Formularios::Cargado("FrmPARTR")); }
    FrmMPAR* menuParticipante(bool final) {
        return qobject_cast<FrmMPAR*>(Formularios::Cargado(final ? "FrmMPARIF" : "FrmMPARII"));
    }
    // The grid row that shows a participant, 0 when none.
    int filaDe(const char* dni) {
        kestro::ui::ListGrid& g = *lista()->Participantes();
        for (int f = 1; f <= g.rowCount(); ++f) {
            g.setCurrentRow(f);
            if (g.value(1).toText() == QLatin1String(dni)) return f;
        }
        return 0;
    }
    // The text colour a participant's row is drawn in.
    static QColor colorFila(kestro::ui::ListGrid& g, int f) {
        g.setCurrentRow(f);
        const QModelIndex i = g.view()->currentIndex();
        return g.model()->data(i.sibling(i.row(), 0), Qt::ForegroundRole).value<QColor>();
    }
};

}  // namespace kestro::test
