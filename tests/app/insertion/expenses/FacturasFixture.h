/*
 * Prepares the database rows that the invoice and insurance tests start from and gives them short
 * ways to read the results back. SetUp adds to what ProyectoTest prepares but shows no screen: a
 * test opens its own and then calls activa on it before moving the focus.
 */
#pragma once
// Project 2 (AC) opened, its justification row with every expense kind
// complete and no expense rows, for the invoice and insurance screens.

#include <QApplication>

#include "app/insertion/expenses/FrmLAGA.h"
#include "app/pickers/RegistroSelectores.h"
#include "tests/app/insertion/project/ProyectoFixture.h"

namespace kestro::test {

class FacturasTest : public ProyectoTest {
  protected:
    void SetUp() override {
        ProyectoTest::SetUp();
        Registra_Selectores();
        // Both rows are needed, because the expense menu reads them joined. The five kind flags
        // start at -1, so a 0 found later was written by the test's own steps.
        TempProgramFolder::exec(
            la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_IDPRO, BSLA_SUBTIPO, "
                 "BSLA_IMPPRE, BSLA_OKPI, BSLA_OKPE, BSLA_OKGE, BSLA_OKGM, BSLA_OKPD, "
                 "BSLA_INGENT, BSLA_INGPRO_J, BSLA_TOTAL) VALUES ('A11111111', '000', 2, 'AC', "
                 "0, -1, -1, -1, -1, -1, 0, 0, 0)",
                 "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                 "BSLA_TOTAL_F) VALUES ('A11111111', '000', 'AC', 2, 0)"});
    }
    void TearDown() override {
        for (const char* f : {"FrmLAGC", "FrmLASE", "FrmLAGA"}) Formularios::Descarga(f);
        ProyectoTest::TearDown();
    }

    // Focus only moves inside the active window.
    static void activa(QWidget* pantalla) {
        QWidget* ventana = pantalla->window();
        ventana->activateWindow();
        QApplication::setActiveWindow(ventana);
    }
    FrmLAGA* gastos() { return qobject_cast<FrmLAGA*>(Formularios::Cargado("FrmLAGA")); }

    QString la_(const QString& sql) { return TempProgramFolder::scalar(la, sql); }
    QString dg_(const QString& sql) { return TempProgramFolder::scalar(dg, sql); }
    // The text goes into the SQL as it is, so several columns can be joined with || in one call.
    QString proyecto(const QString& columnas) {
        return la_("SELECT " + columnas + " FROM TBBSILPR_J WHERE BSLA_IDPRO=2");
    }
};

}  // namespace kestro::test
