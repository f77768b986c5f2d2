#pragma once
// A program folder with a general-data and a training database holding just
// the columns the training routines read and write, and the current action set.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "app/shell/ModVarCom.h"
#include "tests/support/TempProgramFolder.h"

class TrainingFixture : public ::testing::Test {
  protected:
    static constexpr const char* kDG = "BDDG05.mdb";
    static constexpr const char* kTR = "BDTR05.mdb";

    void SetUp() override {
        ModVarCom::Reinicia();
        dg = folder.createDatabase(
            kDG, {"CREATE TABLE TBBSPARTI (BSPANIFP TEXT(15), BSPADISP TEXT(2), BSPASUB TEXT(2),"
                  " BSPANEXP SMALLINT, BSPAIDAC SMALLINT, BSPAIDSA SMALLINT, BSPADNI TEXT(15),"
                  " BSPAPSUS BIT NOT NULL DEFAULT 0, BSPASEXO TEXT(1), BSPAEDAD SMALLINT,"
                  " BSPASILA TEXT(1), BSPAANOP SMALLINT, BSPATITU TEXT(2))"});
        QStringList tr = {
            "CREATE TABLE TBBSPARTR (BSPANIFP TEXT(15), BSPADISP TEXT(2), BSPASUB TEXT(2),"
            " BSPANEXP SMALLINT, BSPAIDAC SMALLINT, BSPAIDSA SMALLINT, BSPADNI TEXT(15),"
            " BSPAPRAC BIT NOT NULL DEFAULT 0, BSPAOKII BIT NOT NULL DEFAULT 0,"
            " BSPAOKIF BIT NOT NULL DEFAULT 0, BSPAOKDA BIT NOT NULL DEFAULT 0, BSPANHOR DOUBLE,"
            " BSPA92DCHITO DOUBLE, BSPA92DPHB DOUBLE, BSPA92DCFCH DOUBLE)",
            "CREATE TABLE TBBSTRAC_J (BSTRNIF TEXT(15), BSTRDIS TEXT(2), BSTRNEXP SMALLINT,"
            " BSTRNRO SMALLINT, BSTRHORA DOUBLE, BSTRFINI TEXT(10), BSTRFFIN TEXT(10),"
            " BSTRPART INTEGER, BSTRPARPRAC INTEGER, BSTRMUJE INTEGER, BSTRHOMB INTEGER,"
            " BSTRME25 INTEGER, BSTRMA40 INTEGER, BSTRPMA1 INTEGER, BSTRPME1 INTEGER,"
            " BSTRSINE INTEGER, BSTRSECO INTEGER, BSTRSECU INTEGER, BSTRUNIV INTEGER,"
            " BSTRCPPR DOUBLE, BSTRLEAM DOUBLE, BSTRCPEX DOUBLE, BSTRCONS DOUBLE, BSTRMDID DOUBLE,"
            " BSTRLEAL DOUBLE, BSTRVARI DOUBLE, BSTRGEST DOUBLE, BSTRGEST_JA DOUBLE,"
            " PRIMARY KEY (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO))",
            "CREATE TABLE TBBSTRAC (BSACNIF TEXT(15), BSACDISCRIMI TEXT(2), BSACNUMEXP SMALLINT,"
            " BSACNRO SMALLINT)",
            "CREATE TABLE TBBSTRAC_G (BSACNIF TEXT(15), BSACDISCRIMI TEXT(2), BSACNUMEXP SMALLINT,"
            " BSACNRO SMALLINT, BSACDURHOR_F DOUBLE, BSACNUMPAR_F SMALLINT)",
            "CREATE TABLE TBBS81GA (GA81NIF TEXT(15), GA81DISC TEXT(2), GA81NEXP SMALLINT,"
            " GA81IDAC SMALLINT, GA81NRO SMALLINT, GA81IDEN TEXT(2), GA81IMPO CURRENCY)",
            "CREATE TABLE TBBS82PE (PE82NIF TEXT(15), PE82DISC TEXT(2), PE82NEXP SMALLINT,"
            " PE82IDAC SMALLINT, PE82NRO SMALLINT, PE82TACT TEXT(2), PE82COIM DOUBLE)",
            "CREATE TABLE TBBS82LO (LO82NIF TEXT(15), LO82DISC TEXT(2), LO82NEXP SMALLINT,"
            " LO82IDAC SMALLINT, LO82NRO SMALLINT, LO82ASCO DOUBLE, LO82SUSO DOUBLE,"
            " LO82SUTO DOUBLE, LO82AMIM DOUBLE, LO82AAMT DOUBLE)",
            "CREATE TABLE TBBS82EQ (EQ82NIF TEXT(15), EQ82DISC TEXT(2), EQ82NEXP SMALLINT,"
            " EQ82IDAC SMALLINT, EQ82NRO SMALLINT, EQ82ASCO DOUBLE, EQ82AMIM DOUBLE, EQ82AAMT "
            "DOUBLE)",
        };
        for (const char* t : {"0901", "0902", "0904"})
            tr << QString(
                      "CREATE TABLE TBBS%1 ([%1NIF] TEXT(15), [%1DISC] TEXT(2),"
                      " [%1NEXP] SMALLINT, [%1IDAC] SMALLINT, [%1PARE] INTEGER)")
                      .arg(t);
        tr << "CREATE TABLE TBBS0903 ([0903NIF] TEXT(15), [0903DISC] TEXT(2), [0903NEXP] SMALLINT,"
              " [0903IDAC] SMALLINT, [0903PARE] INTEGER, [0903FORP] INTEGER, [0903EMPP] INTEGER)";
        this->tr = folder.createDatabase(kTR, tr);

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
