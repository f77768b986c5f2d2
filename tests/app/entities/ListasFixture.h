/*
 * Builds a throwaway program folder, seeds its general, insertion and training databases with
 * fixed rows, and lets a test run the real main window on them. SetUp prepares files, rows and
 * form registrations but opens nothing, so a test can still change the data or queue dialog
 * answers before it calls arranca(). The three row lists describe the same entities and share
 * keys, so a change to one usually needs a matching change in the others. Settings, printer,
 * document opener and last report are process-wide, which is why TearDown resets them.
 */
#pragma once
// The main window on the shipped databases with three listed entities:
//  A  A11111111/000  two representatives, projects of both programmes
//  B  B22222222/001  no legal form, training actions only
//  C  C33333333/0'1  a quote in its discriminator, one project
// and an entity D without representative, which no list shows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QRadioButton>

#include "app/entities/FrmCarga.h"
#include "app/entities/RegistroEntidades.h"
#include "app/shell/Formularios.h"
#include "app/shell/MDIKEST.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModVarCom.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/AbreDocumento.h"
#include "platform/ui/ListGrid.h"
#include "tests/support/Gestos.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

namespace kestro::test {

// The entity list's buttons.
struct Entidades {
    // Unscoped with a fixed type, so the values pass as plain int while their names still need the
    // struct's prefix.
    enum : int { Proyectos = 0, Borrar = 3, Volver = 4, Cargar = 5 };
};

class ListasTest : public ::testing::Test {
  protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so it must cope with a
    // half-built fixture.
    void SetUp() override {
        ModVarCom::Reinicia();
        buildShippedDatabases(folder);
        // QFile::copy never overwrites: this fails if the folder already holds an ini of that
        // name.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/program/KESTRO05.ini",
                                folder.file("KESTRO05.ini")));
        QFile protec(folder.file("Protec.txt"));
        ASSERT_TRUE(protec.open(QIODevice::WriteOnly));
        protec.write("Texto de la licencia.");
        // Closing flushes the buffered text, so the file is complete before the program can read
        // it.
        protec.close();
        dg = folder.basesPath() + shippedFileName("BASDG");
        la = folder.basesPath() + shippedFileName("BASLA");
        tr = folder.basesPath() + shippedFileName("BASTR");
        TempProgramFolder::exec(dg, filasGenerales());
        TempProgramFolder::exec(la, filasInsercion());
        TempProgramFolder::exec(tr, filasFormacion());
        Registra_Formularios_Entidades();
        Registra_FrmCarga();
    }
    void TearDown() override {
        // The pointer is null when a test never called arranca() or SetUp stopped early.
        if (principal) principal->Form_Unload();
        principal.reset();
        borraPendientes();
        // A test's fake printer, document opener and last report stay with
        // it, even when an assertion ends it early.
        kestro::report::setPrinterSeam({});
        kestro::ui::setDocumentOpener({});
        Informe().reset();
        ModVarCom::Reinicia();
    }

    // Starts the program: the entity list is its first screen.
    void arranca() {
        // The ASSERT below leaves only this helper, not the calling test. A second call would
        // destroy the earlier window without its Form_Unload.
        principal = std::make_unique<MDIKEST>(folder.path());
        ASSERT_TRUE(principal->Form_Load());
    }

    static QStringList filasGenerales() {
        const QString dage =
            "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, "
            "DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEEMAILSOCIAL, DAGETFNOSOCIAL, "
            "DAGEFAXSOCIAL) VALUES ";
        const QString repr =
            "INSERT INTO TBBSREPR (REPRNIF, REPRDISCRI, REPRDNI, REPRNOMBRE) VALUES ";
        // Each tuple must follow this column order, and the flags use -1 for yes and 0 for no. A's
        // action 1 has -1, 0, -1, -1, 0, -1, 0, 0, so OKDA, OKDE, OKDG and OKDI are set, while
        // OKDP, OKDC, OKER and OKES are not.
        const QString acci =
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, TIPOAC, "
            "TIPOLA, TIPOJUS, SERVICIO, TIPO, ANIO, OKDA, OKDP, OKDE, OKDG, OKDC, OKDI, OKER, "
            "OKES, "
            "OKESTR, FECGEN, ACGEN) VALUES ";
        // C's discriminator is written '0''1' and stored as 0'1, so SQL that pastes it in without
        // doubling the quote breaks. A's projects sort by name as 2, 3, 1, which tells that order
        // from the one by IDACCION. Action 2 spells DEPAR in mixed case, so an exact match on
        // 'FENDOR' misses it.
        return {
            dage +
                "('A', 'A11111111', '000', 'Asociación Alfa', 'Formación', 'Calle Mayor 1', "
                "'48020', '48001', 'alfa@example.org', '944000001', '944000002')",
            dage +
                "(NULL, 'B22222222', '001', 'Beta Kooperatiba', NULL, 'Kale Nagusia 2', "
                "'20069', '20001', NULL, '943000001', NULL)",
            dage + "('G', 'C33333333', '0''1', 'Gamma SL', '', NULL, NULL, NULL, NULL, NULL, NULL)",
            dage +
                "('F', 'D44444444', '000', 'Delta sin representante', NULL, NULL, NULL, NULL, "
                "NULL, NULL, NULL)",
            repr + "('A11111111', '000', '11111111', 'Ana Uno')",
            repr + "('A11111111', '000', '22222222', 'Jon Dos')",
            repr + "('B22222222', '001', '33333333', 'Miren Hiru')",
            repr + "('C33333333', '0''1', '44444444', 'Luis Lau')",
            // A: three projects of two aid types, two training actions.
            acci +
                "('A11111111', '000', 'IL', 1, 'FENDOR', 'Itinerario norte', 11, 0, 'P03', NULL, "
                "'LA', 'IL', '2005', -1, 0, -1, -1, 0, -1, 0, 0, NULL, '15/03/2005 10:20:30', 'S')",
            acci +
                "('A11111111', '000', 'AC', 2, 'Fendor', 'Acción centro', 12, 0, 'A01', NULL, "
                "'LA', 'AC', '2005', 0, -1, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL)",
            acci +
                "('A11111111', '000', 'IL', 3, 'FENDOR', 'Alfa itinerario', 13, 0, NULL, NULL, "
                "'LA', 'IL', '2005', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL)",
            acci +
                "('A11111111', '000', 'GV', 5, 'GORVASTINA', 'Curso de soldadura', 21, 1, NULL, "
                "'0901', 'TR', 'GV', '2005', -1, 0, 0, 0, -1, 0, -1, -1, 'TF', NULL, NULL)",
            acci +
                "('A11111111', '000', 'GV', 6, 'GORVASTINA', 'Seminario de empleo', 22, 13, NULL, "
                "'1201', 'TR', 'GV', '2005', 0, 0, 0, 0, 0, 0, 0, 0, 'I', NULL, NULL)",
            // B: training only.
            acci +
                "('B22222222', '001', 'GV', 1, 'GORVASTINA', 'Curso B', 31, 14, NULL, NULL, "
                "'TR', 'GV', '2005', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL)",
            // C: one project.
            acci +
                "('C33333333', '0''1', 'ES', 1, 'FENDOR', 'Empresa gamma', 41, 0, 'E12', NULL, "
                "'LA', 'ES', '2005', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL)",
        };
    }

    // A and B get the same project and account numbers, so a statement that forgets the entity key
    // touches both. C has no rows here.
    static QStringList filasInsercion() {
        QStringList filas;
        // Each string is a ready-quoted pair of SQL values, so every column list below must start
        // with the NIF and the discriminator.
        for (const char* clave : {"'A11111111', '000'", "'B22222222', '001'"}) {
            const QString k = QString::fromLatin1(clave);
            // The + binds tighter than <<, so each << appends one whole statement, such as one
            // ending in VALUES ('A11111111', '000', 1, 'IL').
            filas << "INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO) "
                     "VALUES (" +
                         k + ", 1, 'IL')"
                  << "INSERT INTO TBBSILAU (NIF, DISCRIMI, DNI, NOMBRE) VALUES (" + k +
                         ", '55555555', 'Autorizada')"
                  << "INSERT INTO TBBSILCB (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                     "BSLA_IDCB, BSLA_DESCRIPCION) VALUES (" +
                         k + ", 'IL', 1, 1, 'Cuenta')";
        }
        // With this row A has projects 1 and 3, the two IL entries of its index in
        // filasGenerales().
        filas << "INSERT INTO TBBSILPR (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO) "
                 "VALUES ('A11111111', '000', 3, 'IL')";
        return filas;
    }

    // BSTRNEXP and BSTRNRO repeat NUMEXP and IDACCION of the training rows in filasGenerales(): 21
    // with 5, 22 with 6, 31 with 1. The seven BSTROK flags of 21 and 22 are exact opposites, so
    // reading a wrong entity row or column tends to show. Each BSTREN flag that is set has its
    // date in the matching BSTRFE column, and B's row has nothing set.
    static QStringList filasFormacion() {
        const QString j =
            "INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO, BSTROKPI, BSTROKPF, "
            "BSTROKII, BSTROKIF, BSTROKAD, BSTROKSI, BSTROKDE, BSTRENII, BSTRENIF, BSTRENDE, "
            "BSTRFEII, BSTRFEIF, BSTRFEDE) VALUES ";
        return {
            j + "('A11111111', '000', 21, 5, -1, 0, -1, 0, -1, 0, -1, -1, 0, 0, '20/04/2005', "
                "NULL, NULL)",
            j + "('A11111111', '000', 22, 6, 0, -1, 0, -1, 0, -1, 0, 0, 0, -1, NULL, NULL, "
                "'30/06/2005')",
            j + "('B22222222', '001', 31, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL)",
        };
    }

    // Queues the consent screen's answer: "Acepto" (0) or "No acepto" (1),
    // then "Continuar", then the message that follows.
    void respondeConsentimiento(int eleccion) {
        // The choice is captured by value because the answer runs after this function has
        // returned. Call it before the action that opens the screen.
        modal.answer([eleccion](QDialog& d) {
            // The radio buttons share one object name, so the Index property tells them apart.
            for (auto* b : d.findChildren<QRadioButton*>("Aceptar"))
                if (b->property("Index").toInt() == eleccion) b->click();
            // Runs the screen's timer handler directly, ahead of the press on "Continuar", instead
            // of waiting for a real tick.
            QMetaObject::invokeMethod(&d, "Reloj_Timer");
            return ModalRecorder::clickButton(d, "Continuar");
        });
        modal.press("Aceptar");
    }

    // Takes a full database path, such as dg, la or tr, and reads the stored value rather than
    // what the window shows.
    static QString escalar(const QString& base, const QString& sql) {
        return TempProgramFolder::scalar(base, sql);
    }

    // Members are destroyed in reverse order, so the window, declared last, goes before the
    // recorder and the folder it works on.
    TempProgramFolder folder;
    ModalRecorder modal;
    QString dg, la, tr;
    std::unique_ptr<MDIKEST> principal;
};

}  // namespace kestro::test
