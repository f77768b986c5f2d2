#pragma once
// Project 1 of entity A (subtype "IL", file 11) with its justification row,
// reached as the user reaches it: the project menu's "Participantes".

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>

#include "app/insertion/participants/FrmPAELA.h"
#include "app/insertion/participants/FrmPARLA.h"
#include "tests/app/insertion/project/ProyectoFixture.h"

namespace kestro::test {

class ParticipantesTest : public ProyectoTest {
  protected:
    void SetUp() override {
        ProyectoTest::SetUp();
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, "
                 "BSLA_PORINS_J) VALUES ('A11111111', '000', 1, 'IL', 12.5)"});
    }
    void TearDown() override {
        for (const char* f : {"FrmPAELA", "FrmPARLA", "FrmREPAR", "FrmMuni"})
            Formularios::Descarga(f);
        borraPendientes();
        ProyectoTest::TearDown();
    }

    // A participant of project 1: DNI, letter, name, situation at the end
    // and the four flags OKDE, OKSL, OKSLF, OKPA; more columns as SQL pairs.
    void participante(const QString& dni, const QString& letra, const QString& nombre,
                      const QString& silaf, bool completo, const QString& columnas = {},
                      const QString& valores = {}) {
        const QString b = completo ? "-1" : "0";
        TempProgramFolder::exec(
            dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, "
                 "BSPAIDSA, BSPADNI, BSPALETR, BSPANOM, BSPAAPE1, BSPASILAF, BSPAOKDE, BSPAOKSL, "
                 "BSPAOKSLF, BSPAOKPA" +
                 columnas + ") VALUES ('A11111111', '000', 'IL', 11, 1, 0, '" + dni + "', '" +
                 letra + "', '" + nombre + "', 'APELLIDO', " +
                 (silaf.isEmpty() ? QString("NULL") : "'" + silaf + "'") + ", " + b + ", " + b +
                 ", " + b + ", " + b + valores + ")"});
    }

    FrmPARLA& abreLista() {
        EXPECT_GT(abreProyecto(1), 0);
        Pulsa(menu()->Boton(MenuProyecto::Participantes));
        return *lista_();
    }
    FrmPARLA* lista_() { return qobject_cast<FrmPARLA*>(Formularios::Cargado("FrmPARLA")); }
    FrmPAELA* detalle() { return qobject_cast<FrmPAELA*>(Formularios::Cargado("FrmPAELA")); }

    // The participant of row fila opened with "Modificar" (0: "Añadir").
    FrmPAELA& abreDetalle(int fila) {
        FrmPARLA& l = abreLista();
        if (fila == 0) {
            l.Boton(ListaParticipantesProyecto::Anadir)->click();
        } else {
            l.Participantes()->setCurrentRow(fila);
            l.Boton(ListaParticipantesProyecto::Modificar)->click();
        }
        borraPendientes();
        return *detalle();
    }

    QString dg_(const QString& sql) { return TempProgramFolder::scalar(dg, sql); }
    QString la_(const QString& sql) { return TempProgramFolder::scalar(la, sql); }
    // A column of participant dni of project 1.
    QString columna(const QString& dni, const QString& col) {
        return dg_("SELECT " + col +
                   " FROM TBBSPARTI WHERE BSPANIFP='A11111111' AND BSPAIDAC=1 "
                   "AND BSPADNI='" +
                   dni + "'");
    }
};

}  // namespace kestro::test
