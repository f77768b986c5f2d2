#pragma once
// The training action menu of action 1 of entity B (file 31), opened from the
// entity's action list, with its justification row and its index row.

#include <QColor>
#include <QPalette>

#include "app/entities/FrmAccio.h"
#include "app/training/action/FrmMDATR.h"
#include "tests/app/entities/ListasFixture.h"

namespace kestro::test {

// The action menu's buttons, by what each opens.
struct MenuAccion {
    enum : int {
        Volver = 0,
        Especificos = 1,  // the action type's own screen, or its activities
        Difusion = 2,
        InformeInicial = 3,  // the participants, initial report
        InformeFinal = 4,    // the participants, final report
        Gastos = 5,
        CostesPropios = 6,
        Ingresos = 7,
        Resumen = 8,
        Estadistica = 9,
        Evaluacion = 10,
        BorradorInicial = 11,
        BorradorFinal = 12,
        BorradorResultados = 13,
        SistemaInsercion = 14,
    };
};

// The buttons of the screens the menu opens, as their tests press them.

// The list of records the invoice and activity screens share.
struct ListaRegistros {
    enum : int {
        Anadir = 0,
        Modificar = 1,
        Borrar = 2,
        PantallaAnterior = 3,
        PantallaSiguiente = 4,
        MenuPrincipal = 5,
    };
};
// A record opened from that list, and one that also has its participants.
struct Registro : ListaRegistros {
    enum : int { Volver = 6, Grabar = 7 };
};
struct RegistroConParticipantes : Registro {
    enum : int { Participantes = 8 };
};
// The buttons of a staff member's or a teacher's record that open the work
// report and the certificate, then those of the two; the own costs and the
// invoices number them alike.
struct ParteYCertificado {
    enum : int {
        ParteTrabajo = 21,
        VolverDelParte = 22,
        Certificado = 23,
        Imprimir = 24,
        VolverDelCertificado = 25,
        CertificadoDelParte = 26,
    };
};
struct Costes : ParteYCertificado {
    enum : int {
        MenuPrincipal = 0,
        PersonalPropio = 3,
        Locales = 4,
        Equipamiento = 5,
        // the staff list and a person's record
        VolverDelPersonal = 6,
        AnadirPersona = 7,
        ModificarPersona = 8,
        BorrarPersona = 9,
        VolverDeLaPersona = 10,
        GrabarPersona = 11,
        RecuperaJustificacion = 19,  // "J"
        RecuperaSolicitud = 20,      // "S"
        // the premises' or the equipment's list and record
        VolverDeLosBienes = 12,
        AnadirBien = 13,
        ModificarBien = 14,
        BorrarBien = 15,
        VolverDelBien = 16,
        GrabarBien = 17,
        RecuperaSolicitudBien = 18,
    };
};
struct Facturas : ListaRegistros, ParteYCertificado {
    enum : int {
        // an invoice
        VolverDeLaFactura = 6,
        GrabarFactura = 7,
        Profesorado = 8,
        RecuperaFactura = 16,  // "J"
        // its external teachers, a teacher
        VolverDelProfesorado = 9,
        AnadirProfesor = 10,
        ModificarProfesor = 11,
        BorrarProfesor = 12,
        VolverDelProfesor = 13,
        GrabarProfesor = 14,
        RecuperaProfesor = 15,  // "J"
    };
};
// The invoices' VAT page.
struct RegimenIVA {
    enum : int { Grabar = 0, Siguiente = 1, MenuPrincipal = 2 };
};
struct Ingresos {
    enum : int { Grabar = 1, PantallaAnterior = 2, PantallaSiguiente = 3, MenuPrincipal = 4 };
};
struct Resumen {
    enum : int { PantallaAnterior = 2, PantallaSiguiente = 3, MenuPrincipal = 4 };
};
struct Estadistica {
    enum : int { PantallaAnterior = 0, PantallaSiguiente = 1, MenuPrincipal = 2 };
};
struct Difusion {
    enum : int {
        Grabar = 0,
        MenuPrincipal = 3,
        SiguienteDeLaPrimera = 4,
        AnteriorDeLaSegunda = 9,
        SiguienteDeLaSegunda = 10,
        AnteriorDeLaTercera = 11,
    };
};
struct Evaluacion {
    enum : int {
        Grabar = 0,
        PantallaAnterior = 1,
        PantallaSiguiente = 2,
        MenuPrincipal = 3,
        Siguiente = 6,  // to the second page
        Anterior = 7,   // back to the first
    };
};
struct SistemaInsercion {
    enum : int { MenuPrincipal = 0, Grabar = 1, Anterior = 2, Siguiente = 3 };
};

class MenuAccionTest : public ListasTest {
  protected:
    static inline const QString kFila =
        " WHERE BSTRNIF='B22222222' AND BSTRDIS='001' AND BSTRNEXP=31 AND BSTRNRO=1";

    void fila(const QString& valores) {
        TempProgramFolder::exec(tr, {"UPDATE TBBSTRAC_J SET " + valores + kFila});
    }
    QString columna(const QString& c) {
        return escalar(tr, "SELECT " + c + " FROM TBBSTRAC_J" + kFila);
    }
    QString indice(const QString& c) {
        return escalar(dg, "SELECT " + c + " FROM TBBSACCI WHERE NIF='B22222222' AND IDACCION=1");
    }

    // The entity's training list, a double click on the action, then a menu button.
    void abre(int boton) {
        abreMenu();
        if (!menu()) return;
        Pulsa(menu()->Boton(boton));
    }
    // The entity's training list and a double click on the action: its menu shows.
    void abreMenu() {
        if (!principal) arranca();
        vgsEntNIF = "B22222222";
        vgsEntDiscri = "001";
        vgbHayFormacion = true;
        vgsPrograma = "GV";
        ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
        auto* lista = qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio"));
        kestro::ui::ListGrid& g = *lista->Acciones();
        for (int f = 1; f <= g.rowCount(); ++f) {
            g.setCurrentRow(f);
            if (!g.isGroupRow(f) && g.value(2).toLong() == 1) break;
        }
        emit g.clicked();
        emit g.doubleClicked();
        borraPendientes();
        ASSERT_NE(menu(), nullptr);
    }
    FrmMDATR* menu() { return qobject_cast<FrmMDATR*>(Formularios::Cargado("FrmMDATR")); }

    static QColor color(QWidget* w) { return w->palette().color(QPalette::WindowText); }
};

}  // namespace kestro::test
