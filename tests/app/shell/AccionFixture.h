#pragma once
// An entity with an insertion project and a training action that share file
// and action numbers, over the shipped databases of a temporary program folder.

#include <gtest/gtest.h>

#include <QStringList>

#include "app/shell/ModVarCom.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

class AccionFixture : public ::testing::Test {
  protected:
    static constexpr const char* kNIF = "B0'12345";  // a quote, so the key must be bound
    static constexpr const char* kDiscri = "001";
    static constexpr int kExp = 5;
    static constexpr int kId = 7;

    void SetUp() override {
        ModVarCom::Reinicia();
        kestro::test::buildShippedDatabases(folder);
        ponEstado();
        exec(dg(), {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP)"
                    " VALUES ('B0''12345', '001', '80', 7, 'FENDOR', 'Proyecto', 5),"
                    " ('B0''12345', '001', 'GV', 7, 'GORVASTINA', 'Curso', 5)"});
        exec(tr(), {"INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO)"
                    " VALUES ('B0''12345', '001', 5, 7)"});
    }
    void TearDown() override { ModVarCom::Reinicia(); }

    // The folder's databases and the entity; the action's numbers.
    void ponEstado() {
        vgsRutaBases = folder.basesPath();
        vgsBaseDG = kestro::test::shippedFileName("BASDG");
        vgsBaseInsercion = kestro::test::shippedFileName("BASLA");
        vgsBaseFormacion = kestro::test::shippedFileName("BASTR");
        vgsBaseAux = kestro::test::shippedFileName("BASAUX");
        vgsEntNIF = kNIF;
        vgsEntDiscri = kDiscri;
        vgiAccExpediente = kExp;
        vgiAccId = kId;
    }

    // The open action: an insertion project of subtype psSubtipo or the training action.
    void abreProyecto(const QString& psSubtipo = "80") {
        vgsAccPrograma = "FD";
        vgsAccSubtipo = psSubtipo;
        vgsBasePrograma = vgsBaseInsercion;
    }
    void abreFormacion() {
        vgsAccPrograma = "GV";
        vgsAccSubtipo = "GV";
        vgsBasePrograma = vgsBaseFormacion;
    }

    QString dg() const { return vgsRutaBases + vgsBaseDG; }
    QString tr() const { return vgsRutaBases + vgsBaseFormacion; }
    QString la() const { return vgsRutaBases + vgsBaseInsercion; }
    static void exec(const QString& base, const QStringList& sql) {
        kestro::test::TempProgramFolder::exec(base, sql);
    }
    static QString scalar(const QString& base, const QString& sql) {
        return kestro::test::TempProgramFolder::scalar(base, sql);
    }
    // The stored flags of an action index row, as "OKES,OKESTR,OKDA,...".
    QString indice(const QString& psSubtipo) const {
        return scalar(
            dg(),
            "SELECT OKES||','||IFNULL(OKESTR,'')||','||OKDA||','||OKER||','||OKSI||','||"
            "OKDP||','||OKDG||','||OKDC||','||OKDI||','||OKDE FROM TBBSACCI WHERE SUBTIPO='" +
                psSubtipo + "'");
    }
    // The stored phase flags "BSTROKPI,BSTROKPF,BSTROKII,BSTROKIF,BSTROKDE".
    QString fases() const {
        return scalar(tr(),
                      "SELECT BSTROKPI||','||BSTROKPF||','||BSTROKII||','||BSTROKIF||','||BSTROKDE"
                      " FROM TBBSTRAC_J");
    }

    kestro::test::TempProgramFolder folder;
};
