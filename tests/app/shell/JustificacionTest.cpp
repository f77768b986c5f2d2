/*
 * Checks how Actualiza_Justificacion recomputes the flag named by a section code and stores the
 * flags in the databases, and how Refresca_Fila_Acciones copies flags into a grid row. The section
 * tests open an action through the fixture, set the shared vg* globals, make the call, then
 * compare the globals with the rows read back by indice and fases. Flags are set after the action
 * is opened and before the call, because the call works on what the globals then hold.
 */
#include <gtest/gtest.h>

#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/RejillaAcciones.h"
#include "tests/app/shell/AccionFixture.h"
#include "tests/app/shell/RejillaPrueba.h"
#include "tests/support/ModalRecorder.h"

using kestro::Value;
using kestro::test::ModalRecorder;

namespace {

class Justificacion : public AccionFixture {};

// "DA" and "AD" of a training action: the state string, OKES and OKDA, as stored.
TEST_F(Justificacion, SpecificDataByScreenStateString) {
    // Screens count from 1 and pick a letter of the state string: "IIF" with screen 2 valid gives
    // "ITF", and "TI" with screen 2 invalid gives "TF". Screen 0, or one past the end, changes no
    // letter. OKES holds when no letter other than T is left, which includes the empty string;
    // OKDA needs OKES and OKAD together, so "TT" without OKAD gives true and false.
    struct Case {
        const char* seccion;
        const char* estado;
        int pantalla;
        bool valido;
        bool okad;
        const char* estadoDespues;
        bool okes;
        bool okda;
    } cases[] = {
        {"DA", "IIF", 2, true, true, "ITF", false, false},
        {"DA", "TT", 1, true, true, "TT", true, true},
        {"DA", "TT", 1, true, false, "TT", true, false},
        {"DA", "TI", 2, false, true, "TF", false, false},
        {"DA", "tI", 2, true, true, "tT", true, true},  // letters without regard to case
        {"DA", "IT", 0, true, true, "IT", false, false},
        {"DA", "IT", 3, true, true, "IT", false, false},  // beyond the string
        {"DA", "", 1, true, true, "", true, true},
        {"DA", "", 1, true, false, "", true, false},
        {"AD", "FT", 1, true, true, "FT", false, false},
        {"AD", "TT", 1, false, true, "TT", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.seccion) + " " + c.estado + " " + std::to_string(c.pantalla));
        abreFormacion();
        vgsOKESTR = c.estado;
        vgiPantalla = int16_t(c.pantalla);
        vgbOKAD = c.okad;
        // Both flags start opposite to the expected result, so a call that left them alone would
        // fail the case.
        vgbOKES = !c.okes;
        vgbOKDA = !c.okda;
        Actualiza_Justificacion(c.seccion, c.valido);
        EXPECT_EQ(vgsOKESTR, c.estadoDespues);
        EXPECT_EQ(vgbOKES, c.okes);
        EXPECT_EQ(vgbOKDA, c.okda);
        // Flags are stored as -1 and 0. The row begins with OKES, the state string and OKDA; OKAD
        // has no field of its own, since the other seven stay 0 even when it is true.
        const QString b = [](bool v) { return v ? QString("-1") : QString("0"); }(c.okes);
        const QString d = c.okda ? "-1" : "0";
        EXPECT_EQ(indice("GV"), b + "," + c.estadoDespues + "," + d + ",0,0,0,0,0,0,0");
    }
}

TEST_F(Justificacion, SpecificDataOfAProjectRecomputesNothingAndWritesWhatIsHeld) {
    abreProyecto();
    vgsOKESTR = "IF";
    vgiPantalla = 1;
    vgbOKDA = true;
    vgbOKDP = true;
    vgbOKAD = false;
    // Were the string recomputed, an invalid screen 1 would turn "IF" into "FF", and OKDA would
    // drop because OKAD is false. A project keeps both, and its row carries OKDA third and OKDP
    // sixth.
    Actualiza_Justificacion("DA", false);
    EXPECT_EQ(vgsOKESTR, "IF");
    EXPECT_TRUE(vgbOKDA);
    EXPECT_FALSE(vgbOKES);
    EXPECT_EQ(indice("80"), "0,IF,-1,0,0,-1,0,0,0,0");
    EXPECT_EQ(fases(), "0,0,0,0,0") << "a project writes no training row";
}

// The report and economic rules, read back from both tables of a training action.
TEST_F(Justificacion, ReportAndEconomicRules) {
    // II needs OKDA and OKPI. IF needs either OKSI alone or OKPF together with OKER. DE needs OKDG
    // and OKDI, and for the GV programme OKDC as well: the same inputs without OKDC give false
    // under GV and true under FD.
    struct Case {
        const char* programa;
        const char* seccion;
        // inputs: OKDA OKPI OKPF OKER OKSI OKDG OKDC OKDI
        bool da, pi, pf, er, si, dg, dc, di;
        bool ii, iff, de;  // expected
    } cases[] = {
        {"GV", "II", true, true, false, false, false, false, false, false, true, false, false},
        {"GV", "II", true, false, false, false, false, false, false, false, false, false, false},
        {"GV", "II", false, true, false, false, false, false, false, false, false, false, false},
        {"GV", "IF", false, false, false, false, true, false, false, false, false, true, false},
        {"GV", "IF", false, false, true, true, false, false, false, false, false, true, false},
        {"GV", "IF", false, false, true, false, false, false, false, false, false, false, false},
        {"GV", "DE", false, false, false, false, false, true, false, true, false, false, false},
        {"GV", "DE", false, false, false, false, false, true, true, true, false, false, true},
        {"FD", "DE", false, false, false, false, false, true, false, true, false, false, true},
        {"FD", "DE", false, false, false, false, false, true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.programa) + " " + c.seccion);
        if (QString(c.programa) == "GV")
            abreFormacion();
        else
            abreProyecto();
        vgbOKDA = c.da, vgbOKPI = c.pi, vgbOKPF = c.pf, vgbOKER = c.er, vgbOKSI = c.si;
        vgbOKDG = c.dg, vgbOKDC = c.dc, vgbOKDI = c.di;
        // The three results start false, so a true one can only come from the call.
        vgbOKII = vgbOKIF = vgbOKDE = false;
        Actualiza_Justificacion(c.seccion);
        EXPECT_EQ(vgbOKII, c.ii);
        EXPECT_EQ(vgbOKIF, c.iff);
        EXPECT_EQ(vgbOKDE, c.de);
        auto b = [](bool v) { return v ? QString("-1") : QString("0"); };
        // OKDE is the last field of the row, so the end of the string is enough to check it.
        EXPECT_TRUE(indice(c.programa == QString("GV") ? "GV" : "80").endsWith("," + b(c.de)));
        if (QString(c.programa) == "GV") {
            // The training row holds, in this order, PI, PF, II, IF and DE.
            EXPECT_EQ(fases(),
                      b(c.pi) + "," + b(c.pf) + "," + b(c.ii) + "," + b(c.iff) + "," + b(c.de));
        }
    }
}

TEST_F(Justificacion, ProjectParticipants) {
    // Subtype 87 passes without participants. Subtype 80 needs at least one, and a single
    // participant at 0 is enough to fail it.
    struct Case {
        const char* subtipo;
        QStringList participantes;  // BSPAOKPA of each
        bool okdp;
    } cases[] = {
        {"87", {}, true},
        {"80", {}, false},
        {"80", {"-1", "0"}, false},
        {"80", {"-1", "-1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtipo + std::to_string(c.participantes.size()));
        // The 87 action is deleted before it is inserted because this runs again for each case.
        // The doubled quote in the NIF stands for one quote in the stored value, so the queries
        // under test must cope with a quote in their key.
        exec(dg(), {"DELETE FROM TBBSPARTI", "DELETE FROM TBBSACCI WHERE SUBTIPO='87'",
                    "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NUMEXP)"
                    " VALUES ('B0''12345', '001', '87', 7, 'FENDOR', 5)"});
        int n = 0;
        for (const QString& ok : c.participantes)
            exec(dg(),
                 {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC,"
                  " BSPADNI, BSPAOKPA) VALUES ('B0''12345', '001', '" +
                  QString(c.subtipo) + "', 5, 7, '" + QString::number(++n) + "', " + ok + ")"});
        // A participant of another action never counts.
        exec(dg(), {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC,"
                    " BSPADNI, BSPAOKPA) VALUES ('B0''12345', '001', 'GV', 5, 7, 'X', 0)"});
        abreProyecto(c.subtipo);
        vgbOKDP = !c.okdp;
        Actualiza_Justificacion("DP");
        EXPECT_EQ(vgbOKDP, c.okdp);
        // Sections count from 0, so 5 is the sixth field, OKDP.
        EXPECT_EQ(indice(c.subtipo).section(',', 5, 5), c.okdp ? "-1" : "0");
    }
}

TEST_F(Justificacion, TrainingParticipantsOfEachReport) {
    // One participant spread over two databases: sustituido goes to TBBSPARTI, the two report
    // flags to TBBSPARTR.
    struct Participante {
        bool sustituido, okii, okif;
        int subaccion;
    };
    // PI looks at withdrawn participants too, so one of them without okii fails it. PF leaves them
    // out but still needs somebody left: with two withdrawn participants, both with okif, the
    // result is false.
    struct Case {
        const char* seccion;
        std::vector<Participante> participantes;
        bool flag;
    } cases[] = {
        {"PI", {}, false},
        {"PF", {}, false},
        {"PI", {{false, true, false, 0}, {false, true, false, 3}}, true},   // every sub-action
        {"PI", {{false, true, false, 0}, {true, false, false, 0}}, false},  // withdrawn count
        {"PF", {{false, false, true, 0}, {true, false, false, 0}}, true},   // withdrawn do not
        {"PF", {{true, false, true, 0}, {true, false, true, 0}}, false},    // only withdrawn
        {"PF", {{false, false, true, 0}, {false, false, false, 2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.seccion) + std::to_string(c.participantes.size()));
        exec(dg(), {"DELETE FROM TBBSPARTI"});
        exec(tr(), {"DELETE FROM TBBSPARTR"});
        // The running number is the BSPADNI of both inserts and, with the sub-action, ties the two
        // rows of a participant together.
        int n = 0;
        for (const auto& p : c.participantes) {
            const QString dni = QString::number(++n);
            const QString sa = QString::number(p.subaccion);
            exec(dg(), {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC,"
                        " BSPAIDSA, BSPADNI, BSPAPSUS) VALUES ('B0''12345', '001', 'GV', 5, 7, " +
                        sa + ", '" + dni + "', " + (p.sustituido ? "-1" : "0") + ")"});
            exec(tr(), {"INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC,"
                        " BSPAIDSA, BSPADNI, BSPAOKII, BSPAOKIF) VALUES ('B0''12345', '001', 'GV',"
                        " 5, 7, " +
                        sa + ", '" + dni + "', " + (p.okii ? "-1" : "0") + ", " +
                        (p.okif ? "-1" : "0") + ")"});
        }
        abreFormacion();
        // A reference to the global under test, so that one body serves both sections.
        bool& flag = QString(c.seccion) == "PI" ? vgbOKPI : vgbOKPF;
        flag = !c.flag;
        Actualiza_Justificacion(c.seccion);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(fases().section(',', QString(c.seccion) == "PI" ? 0 : 1,
                                  QString(c.seccion) == "PI" ? 0 : 1),
                  c.flag ? "-1" : "0");
    }
}

TEST_F(Justificacion, ProjectAndTrainingActionWithEqualNumbersKeepSeparateFlags) {
    abreFormacion();
    vgsOKESTR = "T";
    vgiPantalla = 1;
    vgbOKAD = true;
    vgbOKDG = vgbOKDC = vgbOKDI = true;
    Actualiza_Justificacion("DA", true);
    Actualiza_Justificacion("DE");
    EXPECT_EQ(indice("GV"), "-1,T,-1,0,0,0,-1,-1,-1,-1");

    // The state is reset between the two actions because a call writes the flags held in memory:
    // without it the project's row would take over OKDA and the DE flags of the training action.
    ModVarCom::Reinicia();
    ponEstado();
    abreProyecto();
    vgbOKDP = true;
    Actualiza_Justificacion("XX");  // unknown: recomputes nothing, still writes every flag
    EXPECT_EQ(indice("80"), "0,,0,0,0,-1,0,0,0,0");
    EXPECT_EQ(indice("GV"), "-1,T,-1,0,0,0,-1,-1,-1,-1") << "the training action kept its flags";
    EXPECT_EQ(fases(), "0,0,0,0,-1");
}

TEST_F(Justificacion, AnUnopenableDatabaseSkipsItsStepAndKeepsTheFlags) {
    abreProyecto();
    // Changed after the action has been opened, so that only the call under test meets the missing
    // file.
    vgsBaseDG = "NOEXISTE.mdb";
    vgbOKDP = true;
    ModalRecorder boxes;
    Actualiza_Justificacion("DP");
    EXPECT_TRUE(vgbOKDP);
    EXPECT_EQ(boxes.count(), 2) << "the count's and the store's connections are reported";
    // The real name is put back before the row is read. Its sixth field is still 0 although OKDP
    // is true in memory, which shows that nothing was stored.
    vgsBaseDG = kestro::test::shippedFileName("BASDG");
    EXPECT_EQ(indice("80"), "0,,0,0,0,0,0,0,0,0");
}

TEST_F(Justificacion, RefreshWritesTheFlagsIntoTheActionListRow) {
    vgbOKDA = true, vgbOKDP = false, vgbOKPI = true, vgbOKPF = false, vgbOKDE = true;
    RejillaPrueba proyectos("Acciones", 28);
    Refresca_Fila_Acciones(proyectos);
    // Columns count from 1 in orden_ and cells from 0 in celdas_, so column 6 is celdas_[5]. Here
    // 6, 7 and 8 take OKDA, OKDP and OKDE.
    EXPECT_EQ(proyectos.orden_, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(proyectos.celdas_[5], Value(true));
    EXPECT_EQ(proyectos.celdas_[6], Value(false));
    EXPECT_EQ(proyectos.celdas_[7], Value(true));

    RejillaPrueba formacion("ACCIONES", 34);
    Refresca_Fila_Acciones(formacion);
    // The wider training grid also gets OKPI and OKPF in columns 29 and 30, written before column
    // 8.
    EXPECT_EQ(formacion.orden_, (std::vector<int>{6, 7, 29, 30, 8}));
    EXPECT_EQ(formacion.celdas_[28], Value(true));
    EXPECT_EQ(formacion.celdas_[29], Value(false));

    // The same width as the training grid but another name: the width alone does not make it an
    // action list.
    RejillaPrueba otra("Participantes", 34);
    Refresca_Fila_Acciones(otra);
    EXPECT_TRUE(otra.orden_.empty());
}

}  // namespace
