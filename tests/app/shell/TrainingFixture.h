#pragma once
// A program folder with the shipped databases, so that a column the training
// routines need and the shipped tables lack fails a test; the current action set.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "app/shell/ModVarCom.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

class TrainingFixture : public ::testing::Test {
  protected:
    static constexpr const char* kDG = "BDDG05.mdb";
    static constexpr const char* kTR = "BDTR05.mdb";

    void SetUp() override {
        ModVarCom::Reinicia();
        kestro::test::buildShippedDatabases(folder);
        dg = folder.basesPath() + kDG;
        tr = folder.basesPath() + kTR;
        ASSERT_EQ(kestro::test::shippedFileName("BASDG"), kDG);
        ASSERT_EQ(kestro::test::shippedFileName("BASTR"), kTR);

        vgsRutaBases = folder.basesPath();
        vgsBaseDG = kDG;
        vgsBaseFormacion = kTR;
        vgsBasePrograma = kTR;
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgsPrograma = "GV";
        vgsAccPrograma = "GV";
        vgsAccSubtipo = "GV";
        vgsEntNIF = "B0000001";
        vgsEntDiscri = "0";
        vgiAccExpediente = 7;
        vgiAccId = 3;
    }
    void TearDown() override { ModVarCom::Reinicia(); }

    // The key of the current action as SQL values, for fixture rows.
    QString clave() const {
        return QString("'%1', '%2', %3, %4")
            .arg(QString(vgsEntNIF).replace("'", "''"), vgsEntDiscri)
            .arg(vgiAccExpediente)
            .arg(vgiAccId);
    }
    QString claveParticipante() const {
        return QString("'%1', '%2', '%3', %4, %5")
            .arg(QString(vgsEntNIF).replace("'", "''"), vgsEntDiscri, vgsAccSubtipo)
            .arg(vgiAccExpediente)
            .arg(vgiAccId);
    }
    void enDG(const QStringList& statements) {
        kestro::test::TempProgramFolder::exec(dg, statements);
    }
    void enTR(const QStringList& statements) {
        kestro::test::TempProgramFolder::exec(tr, statements);
    }
    QString leeTR(const QString& sql) const {
        return kestro::test::TempProgramFolder::scalar(tr, sql);
    }
    QString leeDG(const QString& sql) const {
        return kestro::test::TempProgramFolder::scalar(dg, sql);
    }
    // The justification row of the current action.
    void filaJustificacion(const QString& columnas = {}, const QString& valores = {}) {
        enTR({"INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO" + columnas +
              ") VALUES (" + clave() + valores + ")"});
    }
    QString columnaJustificacion(const QString& columna) const {
        return leeTR("SELECT " + columna +
                     " FROM TBBSTRAC_J WHERE BSTRNRO=" + QString::number(vgiAccId));
    }
    // Points a database name at a file that does not exist.
    static constexpr const char* kMissing = "NOEXISTE.mdb";

    kestro::test::TempProgramFolder folder;
    QString dg;
    QString tr;
};
