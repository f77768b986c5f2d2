/*
 * Checks how the next free number for a table is found: the highest one in use plus 1, within the
 * range of a 16-bit integer. Siguiente_Numero_Tras is tested on bare values, and Siguiente_Numero
 * against a real temporary database found through the shared path and file name variables. A
 * result of 0 means that no number could be given, and Siguiente_Numero then also shows one
 * message, which the recorder catches.
 */
#include <gtest/gtest.h>

#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModVarCom.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/shell/EnCadaIdioma.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::Value;
using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {

TEST(SiguienteNumeroTras, MaximoMasUno) {
    // Starts as true so that the first call has to clear it; a function that left the flag alone
    // would fail.
    bool agotado = true;
    EXPECT_EQ(Siguiente_Numero_Tras(Value::null(), &agotado), 1);
    EXPECT_FALSE(agotado);
    // The flag is optional.
    EXPECT_EQ(Siguiente_Numero_Tras(Value(int16_t(7))), 8);
    EXPECT_EQ(Siguiente_Numero_Tras(Value(int32_t(32766)), &agotado), 32767);
    EXPECT_FALSE(agotado);
    EXPECT_EQ(Siguiente_Numero_Tras(Value(int16_t(32767)), &agotado), 0);
    EXPECT_TRUE(agotado);
    // The value is rounded before the limit is tested; cutting it to 32766 would wrongly yield
    // 32767 as a free number.
    EXPECT_EQ(Siguiente_Numero_Tras(Value(32766.6), &agotado), 0);  // rounds to 32767
    EXPECT_TRUE(agotado);
    EXPECT_EQ(Siguiente_Numero_Tras(Value(int32_t(70000)), &agotado), 0);
    EXPECT_TRUE(agotado);
}

class SiguienteNumero : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        // The folder and file name together locate the database, so both are set before a number
        // is asked for.
        vgsRutaBases = carpeta.basesPath();
        vgsBasePrograma = "KESTROLA.mdb";
        base = carpeta.createDatabase(vgsBasePrograma,
                                      {"CREATE TABLE TBBSILRE (BSLANIF TEXT, BSLAIDE SMALLINT)"});
    }
    void TearDown() override { ModVarCom::Reinicia(); }

    TempProgramFolder carpeta;
    QString base;
    ModalRecorder modal;
};

TEST_F(SiguienteNumero, TablaVaciaDaUno) {
    EXPECT_EQ(Siguiente_Numero("[TBBSILRE].[BSLAIDE]", "TBBSILRE"), 1);
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(SiguienteNumero, MaximoDeTodaLaTabla) {
    TempProgramFolder::exec(
        base, {"INSERT INTO TBBSILRE VALUES ('A', 3)", "INSERT INTO TBBSILRE VALUES ('B', 7)"});
    EXPECT_EQ(Siguiente_Numero("[TBBSILRE].[BSLAIDE]", "TBBSILRE"), 8);
    // Removes 3 and leaves 7, so the answer is still 8: the gap below the maximum is not filled.
    TempProgramFolder::exec(base, {"DELETE FROM TBBSILRE WHERE BSLAIDE < 7"});
    EXPECT_EQ(Siguiente_Numero("BSLAIDE", "TBBSILRE"), 8);
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(SiguienteNumero, SinNumerosLibresDaCeroYAvisa) {
    TempProgramFolder::exec(base, {"INSERT INTO TBBSILRE VALUES ('A', 32767)"});
    EXPECT_EQ(Siguiente_Numero("[TBBSILRE].[BSLAIDE]", "TBBSILRE"), 0);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.contains("TBBSILRE")) << modal.last().text.toStdString();
    EXPECT_TRUE(modal.last().text.contains("32767"));
    EXPECT_EQ(modal.last().icon, TI_Error);
}

TEST_F(SiguienteNumero, SinNumerosLibresAvisaEnElIdiomaDelUsuario) {
    TempProgramFolder::exec(base, {"INSERT INTO TBBSILRE VALUES ('A', 32767)"});
    kestro::test::En_Cada_Idioma(
        "La tabla TBBSILRE ya tiene el número más alto permitido (32767): no se pueden añadir "
        "más registros.",
        "TBBSILRE taulak baimendutako zenbakirik handiena du jada (32767): ezin da erregistro "
        "gehiago gehitu.",
        [] { EXPECT_EQ(Siguiente_Numero("BSLAIDE", "TBBSILRE"), 0); });
}

TEST_F(SiguienteNumero, BaseQueNoSeAbreDaCero) {
    // No file of this name was created in the temporary folder.
    vgsBasePrograma = "NOEXISTE.mdb";
    EXPECT_EQ(Siguiente_Numero("BSLAIDE", "TBBSILRE"), 0);
    EXPECT_EQ(modal.count(), 1);  // the data-access class reports it
}

TEST_F(SiguienteNumero, ConsultaQueFallaDaCero) {
    // The database opens but has no such table, so here it is the query that fails.
    EXPECT_EQ(Siguiente_Numero("BSLAIDE", "TBBSNOHAY"), 0);
    EXPECT_EQ(modal.count(), 1);
}

}  // namespace
