#pragma once
// A project of the insertion programme opened as the user opens it: entity A
// chosen, its action list shown and the project's row double-clicked.

#include <QCoreApplication>
#include <QLineEdit>

#include "app/entities/FrmAccio.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/insertion/project/FrmMDALA.h"
#include "app/shell/ModFunci/Barra.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/entities/ListasFixture.h"

namespace kestro::test {

// The project menu's buttons, by what each opens, then those of the screens it
// opens, as their tests press them.
struct MenuProyecto {
    enum : int {
        Volver = 0,
        DatosProyecto = 1,
        Participantes = 2,
        Gastos = 3,
        Ingresos = 4,
        Resumen = 5,
        Generacion = 7,
    };
};
struct DatosProyecto {
    enum : int {
        Siguiente = 0,  // the first frame to the project's data
        Grabar = 1,
        Anterior = 2,
        Empresas = 3,
        MenuPrincipal = 4,
        // the companies created, a company
        AnadirEmpresa = 5,
        ModificarEmpresa = 6,
        BorrarEmpresa = 7,
        VolverDeLasEmpresas = 8,
        MenuPrincipalDeLasEmpresas = 9,
        GrabarEmpresa = 10,
        VolverDeLaEmpresa = 11,
        // the partners, a partner
        AnadirSocio = 12,
        ModificarSocio = 13,
        BorrarSocio = 14,
        MenuPrincipalDeLosSocios = 15,
        GrabarSocio = 16,
        RecuperaSocio = 17,  // "S"
        VolverDelSocio = 18,
    };
};
struct ListaParticipantesProyecto {
    enum : int { Anadir = 0, Modificar = 1, Borrar = 2, Volver = 3 };
};
struct Participante {
    enum : int {
        MenuParticipante = 0,
        Grabar = 1,
        DatosPersonales = 2,  // back from the labour situation
        Situacion = 3,        // the labour situation, from the personal data
        Limpiar = 4,
        RecuperaJustificacion = 5,  // "J"
        // the labour situation's further frames
        AlMarco2 = 7,
        DelMarco2AlMarco1 = 8,
        AlMarco3 = 9,
        DelMarco3AlMarco2 = 10,
    };
};
// The expense kinds and the plan.
struct MenuGastos {
    enum : int {
        PersonalGestion = 0,
        DocenteExterno = 1,
        Seguros = 2,
        OtrosGastos = 3,
        DocenteInterno = 4,
        MenuPrincipal = 8,
        GrabarPlan = 9,
        MenuPrincipalDelPlan = 10,
    };
};
// An expense kind's screen, invoices or staff: its list, then a record.
struct GastoProyecto {
    enum : int {
        Anadir = 0,
        Modificar = 1,
        Borrar = 2,
        MenuGastos = 5,
        Grabar = 6,
        RecuperaJustificacion = 7,  // "J"
        Volver = 9,
    };
};
struct FacturasProyecto : GastoProyecto {};
// The staff's further frames: the person's details, a detail.
struct Personal : GastoProyecto {
    enum : int {
        Detalles = 8,
        VolverDeLosDetalles = 10,
        AnadirDetalle = 11,
        ModificarDetalle = 12,
        BorrarDetalle = 13,
        VolverDelDetalle = 14,
        GrabarDetalle = 15,
        RecuperaDetalle = 16,  // "J"
    };
};
struct IngresosProyecto {
    enum : int {
        Grabar = 1,
        MenuPrincipal = 4,
        Lista = 5,
        Anadir = 6,
        Modificar = 7,
        Borrar = 8,
        VolverDeLaLista = 9,
        GrabarIngreso = 10,
        RecuperaSolicitud = 11,  // "S"
        VolverDelIngreso = 12,
        Seleccionar = 13,
        VolverDeLaSolicitud = 14,
    };
};
struct ResumenProyecto {
    enum : int { MenuPrincipal = 4 };
};

class ProyectoTest : public ListasTest {
  protected:
    void SetUp() override {
        ListasTest::SetUp();
        Registra_Formularios_Insercion();
    }

    // The row of project id, opened; 0 when the list has none.
    int abreProyecto(int id) {
        arranca();
        Formularios::Descarga("FrmEntid");
        borraPendientes();
        vgsEntNIF = "A11111111";
        vgsEntDiscri = "000";
        vgbHayInsercion = true;
        vgbHayFormacion = true;
        vgsPrograma = "FD";
        Habilita_Barra(true);
        EXPECT_TRUE(Formularios::Muestra("FrmAccio"));
        ui::ListGrid& g = *lista()->Acciones();
        for (int fila = 1; fila <= g.rowCount(); ++fila) {
            g.setCurrentRow(fila);
            if (!g.isGroupRow(fila) && g.value(2).toLong() == id) {
                emit g.clicked();
                emit g.doubleClicked();
                borraPendientes();
                return fila;
            }
        }
        ADD_FAILURE() << "no row for project " << id;
        return 0;
    }
    FrmAccio* lista() { return qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio")); }
    FrmMDALA* menu() { return qobject_cast<FrmMDALA*>(Formularios::Cargado("FrmMDALA")); }
    static QColor color(QLabel* etiqueta) {
        return etiqueta->palette().color(QPalette::WindowText);
    }
};

}  // namespace kestro::test
