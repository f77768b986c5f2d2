#pragma once
// Every registered screen on the databases of the entity fixture, with rows
// as wide as a user's: an 8-digit DNI with its letter, a 40-character
// surname with accented capitals, the longest project and action names of
// the sample. Training screens open on action 1 of entity B, insertion
// screens on project 1 of entity A.

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

#include "app/RegistroFormularios.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModVarCom.h"
#include "app/training/activities/FrmSemin.h"
#include "tests/app/entities/ListasFixture.h"
#include "tests/app/screens/PantallasPrueba.h"
#include "tests/app/training/activities/ActividadesFixture.h"

namespace kestro::test {

class PantallasTest : public ListasTest {
  protected:
    // A surname of 40 characters, and capitals that carry marks.
    static constexpr const char* kApellidoLargo = "ETXEBERRIA GOIKOETXEA DE LA FUENTE-ARANA";

    void SetUp() override {
        ListasTest::SetUp();
        Registra_Formularios();
        TempProgramFolder::exec(dg, filasGeneralesMuestra());
        TempProgramFolder::exec(tr, filasFormacionMuestra());
        arranca();
    }
    void TearDown() override {
        Formularios::Descarga_Todos();
        borraPendientes();
        ListasTest::TearDown();
    }

    static QStringList filasGeneralesMuestra() {
        const QString parti =
            "INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
            "BSPADNI, BSPALETR, BSPANOM, BSPAAPE1, BSPAAPE2, BSPASEXO, BSPAPSUS) VALUES ";
        const QString acci =
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, TIPOAC, "
            "SERVICIO, TIPO, ANIO, OKDA, OKDP, OKDE) VALUES ";
        return {
            parti + "('B22222222', '001', 'GV', 31, 1, 0, '12345678', 'Z', 'MARÍA JOSÉ', '" +
                kApellidoLargo + "', 'ÑÚÑEZ', '2', 0)",
            parti +
                "('B22222222', '001', 'GV', 31, 1, 0, '87654321', 'X', 'ÁNGEL', 'ÁLVAREZ', "
                "'NÚÑEZ', '1', 0)",
            parti + "('A11111111', '000', 'IL', 11, 1, 0, '12345678', 'Z', 'MARÍA JOSÉ', '" +
                kApellidoLargo + "', 'ÑÚÑEZ', '2', 0)",
            // Complete and incomplete projects of entity A under the sample's longest names.
            acci +
                "('A11111111', '000', 'IL', 7, 'FENDOR', 'Formación y empleo en jardinería', "
                "17, 0, 'LA', 'IL', '2005', -1, -1, -1)",
            acci +
                "('A11111111', '000', 'ES', 8, 'FENDOR', 'Empresa de inserción Ejemplo', 18, "
                "0, 'LA', 'ES', '2005', -1, -1, -1)",
            acci +
                "('A11111111', '000', 'IL', 9, 'FENDOR', 'Inserción laboral en hostelería', "
                "19, 0, 'LA', 'IL', '2005', -1, 0, 0)",
            acci +
                "('B22222222', '001', 'GV', 2, 'GORVASTINA', "
                "'Acción asesorada con formación complementaria', 31, 5, 'TR', 'GV', '2005', "
                "0, 0, 0)",
        };
    }

    static QStringList filasFormacionMuestra() {
        const QString clave = QStringLiteral("'B22222222', '001', 31, 1");
        return {
            // The first did the practice, the second did not.
            "INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
            "BSPADNI, BSPAOKII, BSPAOKIF, BSPAPRAC) VALUES ('B22222222', '001', 'GV', 31, 1, 0, "
            "'12345678', -1, -1, -1), ('B22222222', '001', 'GV', 31, 1, 0, '87654321', 0, 0, 0)",
            "INSERT INTO TBBS1201 ([1201NIF], [1201DISC], [1201NEXP], [1201IDAC], [1201IDSJ], "
            "[1201TITU], [1201PONE], [1201ASIS], [1201OK]) VALUES (" +
                clave + ", 1, 'BÚSQUEDA ACTIVA DE EMPLEO', 2, 1, -1)",
            "INSERT INTO TBBS12PO ([12PONIF], [12PODISC], [12PONEXP], [12POIDAC], [12POIDSJ], "
            "[12POIDPO], [12PODNIP], [12POLETP], [12PONOMB], [12POAPE1], [12POAPE2], "
            "[12POENTI], [12POOK]) VALUES (" +
                clave + ", 1, 1, '12345678', 'Z', 'MARÍA JOSÉ', '" + kApellidoLargo +
                "', 'ÑÚÑEZ', 'Servicio de orientación laboral', -1), (" + clave +
                ", 1, 2, 'X1234567', 'L', 'ÁNGEL', 'ÁLVAREZ', 'NÚÑEZ', 'Agencia de colocación', "
                "0)",
            "INSERT INTO TBBS12AS ([12ASNIF], [12ASDISC], [12ASNEXP], [12ASIDAC], [12ASIDSJ], "
            "[12ASIDAS], [12ASDNIA], [12ASLETA], [12ASNOMB], [12ASAPE1], [12ASAPE2], [12ASOK]) "
            "VALUES (" +
                clave + ", 1, 1, '87654321', 'X', 'ÁNGEL', 'ÁLVAREZ', 'NÚÑEZ', -1)",
            // Teaching material and an external teacher.
            "INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA, GA81NDOC, "
            "GA81IDEN, GA81TIPG, GA81CONC, GA81IMPO, GA81OK) VALUES (" +
                clave + ", 1, '1', '03', '02', 'Manuales de soldadura', 363, -1), (" + clave +
                ", 2, '2', '06', '01', 'Docencia del módulo', 600, 0)",
            "INSERT INTO TBBS81PE (PE81NIF, PE81DISC, PE81NEXP, PE81IDAC, PE81IDGA, PE81DNI, "
            "PE81LETR, PE81NOM, PE81APE1, PE81APE2, PE81OK) VALUES (" +
                clave + ", 2, '12345678', 'Z', 'MARÍA JOSÉ', '" + kApellidoLargo +
                "', 'ÑÚÑEZ', -1)",
            "INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE, PE82DNIG, "
            "PE82LETG, PE82NOM, PE82APE1, PE82APE2, PE82TACT, PE82NDOC, PE82OK) VALUES (" +
                clave + ", 1, '12345678', 'Z', 'MARÍA JOSÉ', '" + kApellidoLargo +
                "', 'ÑÚÑEZ', '01', '1', -1)",
        };
    }

    // The state a user has reached when the screen opens, the participant
    // chosen being the one of the rows above.
    void estado(const QString& nombre) {
        Estado_Pantalla(nombre);
        vgsParDNI = "12345678";
        vgsParLetra = "Z";
        vgsParNombre = "MARÍA JOSÉ";
        vgsParApe1 = kApellidoLargo;
        vgsParApe2 = "ÑÚÑEZ";
    }

    void idioma(const char* letra) { Idioma_Pantalla(letra); }

    // Every registered screen but the load, which runs as soon as it shows.
    static QStringList pantallas() {
        QStringList nombres = Formularios::Registrados();
        nombres.removeAll(QStringLiteral("FrmCarga"));
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    // The screen opened afresh in the language, in the state its callers leave,
    // on an action of the justification type given (none by default).
    QWidget* abre(const QString& nombre, const char* letra, const QString& tipoJus = {}) {
        Formularios::Descarga_Todos();
        borraPendientes();
        idioma(letra);
        estado(nombre);
        vgsAccTipoJus = tipoJus;
        modal.clear();
        // The main window is the active one, as when the user opens a screen.
        principal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        if (nombre == QLatin1String("FrmPonen")) {
            // The speakers of the seminar the user modifies on the seminar list.
            Formularios::Muestra(QStringLiteral("FrmSemin"));
            auto* seminarios =
                qobject_cast<FrmSemin*>(Formularios::Cargado(QStringLiteral("FrmSemin")));
            if (!seminarios) return nullptr;
            seminarios->Boton(Seminarios::Modificar)->click();
            seminarios->Boton(Seminarios::Ponentes)->click();
            borraPendientes();
        } else {
            Formularios::Muestra(nombre);
        }
        QCoreApplication::processEvents();
        QWidget* pantalla = Formularios::Cargado(nombre);
        return pantalla && pantalla->isVisible() ? pantalla : nullptr;
    }
};

}  // namespace kestro::test
