/*
 * Builds the data, report files and settings that the training submission tests start from, on top
 * of GeneracionFixture. SetUp writes the same actions into two databases, dg and tr, with matching
 * file and action numbers, and then chooses the entity and its program. Derived tests run the code
 * on that state and read the outcome back with marcas(). The rows that seleccion() names are those
 * SetUp inserts, so a change to the action table has to be carried over to it and to the numbers
 * the tests expect.
 */
#pragma once
// Entity G00123456/001 with three training actions: "Carpintería" (file 40,
// action 1), "Soldadura" (file 41, action 2) and "Pintura" (file 42, action
// 3), each with a row in every table the training submission copies, and an
// action of another entity. Carpintería's initial report was sent before.

#include <QFile>

#include "app/generation/EnvioFormacion.h"
#include "tests/app/generation/GeneracionFixture.h"

namespace kestro::test {

class FormacionFixture : public GeneracionFixture {
  protected:
    void SetUp() override {
        // Goes first: the lines below already use the folder the base fixture keeps.
        GeneracionFixture::SetUp();
        tr = folder.basesPath() + shippedFileName("BASTR");
        vgsNombreFormacion = "BSTREN05";
        // QFile::copy does not overwrite, so this fails if the RPT folder is absent or already
        // holds one of the reports.
        for (const char* r : {"ACTR_II_IF_C.rpt", "ACTR_II_IF_E.rpt", "ACTRDEC.rpt", "ACTRDEE.rpt",
                              "RETRDEC.rpt", "RETRDEE.rpt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/reports/" + r,
                                    folder.file(QStringLiteral("RPT/") + r)));
        // The text in ok is pasted as it stands into the last three columns of the TBBSTRAC_J
        // insert, so it must hold exactly three SQL values in that order; -1 is a validated phase
        // and 0 one that is not.
        struct Accion {
            const char* nif;
            int exp, nro;
            const char* nombre;
            int tipo;
            const char* ok;  // OKII, OKIF, OKDE
        };
        // Ajena repeats file 40, action 1 of Carpintería on purpose: a query that forgets the NIF
        // picks up both.
        const Accion acciones[] = {{"G00123456", 40, 1, "Carpintería", 3, "-1, -1, 0"},
                                   {"G00123456", 41, 2, "Soldadura", 3, "-1, -1, -1"},
                                   {"G00123456", 42, 3, "Pintura", 21, "0, -1, 0"},
                                   {"B22222222", 40, 1, "Ajena", 3, "-1, -1, -1"}};
        QStringList sdg = {
            "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI) VALUES ('G00123456', "
            "'001'), ('B22222222', '001')"};
        QStringList str;
        for (const Accion& a : acciones) {
            // The four key values shared by most of the training inserts, for example '1', '001',
            // 40, 1 with the NIF in first place; each insert that uses it must list its columns in
            // this order.
            const QString k = QString("'%1', '001', %2, %3").arg(a.nif).arg(a.exp).arg(a.nro);
            // The leading digit of a DNI tells which table the person came from: action 2 gets 72
            // in TBBSPARTI, 82 in TBBSPARTR and 92 in TBBSTRAU.
            sdg << QString(
                       "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, NUMEXP, IDACCION, NOMBRE, "
                       "TIPOAC) VALUES ('%1', '001', 'GV', %2, %3, '%4', %5)")
                       .arg(a.nif)
                       .arg(a.exp)
                       .arg(a.nro)
                       .arg(QString::fromUtf8(a.nombre))
                       .arg(a.tipo)
                << QString(
                       "INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                       "BSPAIDAC, BSPADNI) VALUES ('%1', '001', 'GV', %2, %3, '7%3')")
                       .arg(a.nif)
                       .arg(a.exp)
                       .arg(a.nro);
            str << "INSERT INTO TBBSTRAC (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, BSACDENOM, "
                   "BSACTIPOAC) VALUES (" +
                       k + QString(", '%1', %2)").arg(QString::fromUtf8(a.nombre)).arg(a.tipo)
                << "INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO, "
                   "BSACTIPOAC_F) VALUES (" +
                       k + QString(", %1)").arg(a.tipo)
                << "INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO, BSTROKII, "
                   "BSTROKIF, BSTROKDE) VALUES (" +
                       k + ", " + a.ok + ")"
                << "INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], [0901IDAC]) VALUES (" +
                       k + ")"
                << "INSERT INTO TBBSFC94 (FC94NIF, FC94DISC, FC94NEXP, FC94IDAC) VALUES (" + k + ")"
                << "INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, "
                   "BSPAIDSA, BSPADNI) VALUES (" +
                       QString("'%1', '001', 'GV', %2, %3, 1, '8%3')")
                           .arg(a.nif)
                           .arg(a.exp)
                           .arg(a.nro)
                << "INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA) "
                   "VALUES (" +
                       k + ", 1)"
                << QString(
                       "INSERT INTO TBBSTRAU (BSAUNIF, BSAUDISCRIMI, BSAUNUMEXP, BSAUDNI) "
                       "VALUES ('%1', '001', %2, '9%3')")
                       .arg(a.nif)
                       .arg(a.exp)
                       .arg(a.nro);
        }
        // Comes last in the list because it changes a row inserted by the loop. The NIF condition
        // leaves the other entity's action 1 unsent.
        str << "UPDATE TBBSTRAC_J SET BSTRENII = -1, BSTRFEII = '" + QString(kAnterior) +
                   "' WHERE BSTRNIF = 'G00123456' AND BSTRNRO = 1";
        TempProgramFolder::exec(dg, sdg);
        TempProgramFolder::exec(tr, str);
        eligeEntidad("G00123456", "001");
        vgsPrograma = "GV";
        vgsBasePrograma = vgsBaseFormacion;
    }

  public:
    // The earlier stamp of Carpintería's initial report; a test can tell by it whether a
    // generation replaced the mark.
    static constexpr const char* kAnterior = "01/02/2004 - 10:00:00";
    // Name, without extension, of the package expected when generating with the fixture's clock.
    static constexpr const char* kNombreTR = "BSTR0512311530";

    // Carpintería's initial and final report and Soldadura's economic data.
    static QList<T_Fase_Accion> seleccion() {
        // The last value is true just for the phase that SetUp marks as sent; the one before it is
        // the phase, 1 to 3.
        return {{0, 0, 40, 1, QString::fromUtf8("Carpintería"), 1, true},
                {0, 0, 40, 1, QString::fromUtf8("Carpintería"), 2, false},
                {0, 0, 41, 2, "Soldadura", 3, false}};
    }
    // The marks of the three phases of an action: "date:flag|date:flag|date:flag".
    QString marcas(int nro) const {
        // Only the dates are guarded against NULL, so a NULL flag would turn the whole result into
        // NULL. After SetUp, action 1 gives "01/02/2004 - 10:00:00:-1|:0|:0"; the date has colons
        // of its own, so the flag is what follows the last one.
        return TempProgramFolder::scalar(
            tr, QString("SELECT IFNULL(BSTRFEII, '') || ':' || BSTRENII || '|' || IFNULL(BSTRFEIF, "
                        "'') || ':' || BSTRENIF || '|' || IFNULL(BSTRFEDE, '') || ':' || BSTRENDE "
                        "FROM TBBSTRAC_J WHERE BSTRNIF = 'G00123456' AND BSTRNRO = %1")
                    .arg(nro));
    }

    // Path of the training database, empty until SetUp has run.
    QString tr;
};

}  // namespace kestro::test
