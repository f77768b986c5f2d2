// The training programme's screens, registered by the one call the program
// makes for them.

#include <QWidget>

#include "app/shell/Formularios.h"
#include "app/training/RegistroFormacion.h"
#include "tests/app/entities/ListasFixture.h"

namespace {

using kestro::test::ListasTest;

// Each screen stands under its class's name...
const char* const kPantallas[] = {"FrmMDATR", "FrmEVRE",  "FrmSisIn", "FrmTRER",  "FrmTRES",
                                  "FrmTRIN",  "FrmTRRS",  "FrmAseso", "FrmCurso", "FrmFC94",
                                  "FrmFcpra", "FrmPract", "FrmMaque", "FrmPonen", "FrmPubli",
                                  "FrmSemin", "frmTRFA",  "frmTRCO",  "Frm92CU",  "Frm92PR",
                                  "FrmPARDA", "FrmPARDE", "FrmPARDP", "FrmPARSL", "FrmPARTR"};
// ...but the participant menu, which stands under a name for each report.
const char* const kMenusParticipante[] = {"FrmMPARII", "FrmMPARIF"};

class RegistroFormacion : public ListasTest {
  protected:
    void TearDown() override {
        for (const char* nombre : kPantallas) Formularios::Quita_Registro(nombre);
        for (const char* nombre : kMenusParticipante) Formularios::Quita_Registro(nombre);
        ListasTest::TearDown();
    }
    static void abre(const char* psNombre, const char* psClase) {
        SCOPED_TRACE(psNombre);
        QWidget* pantalla = Formularios::Carga(psNombre);
        ASSERT_NE(pantalla, nullptr);
        EXPECT_STREQ(pantalla->metaObject()->className(), psClase);
        Formularios::Descarga(psNombre);
    }
};

TEST_F(RegistroFormacion, EveryScreenOpensUnderItsOwnName) {
    Registra_Formularios_Formacion();
    for (const char* nombre : kPantallas) abre(nombre, nombre);
    for (const char* nombre : kMenusParticipante) abre(nombre, "FrmMPAR");
    // The screen codes of an action lead to registered screens.
    for (const char* codigo : {"0901", "0903", "0904", "FC94", "1302", "1201", "1202", "1301", "DE",
                               "DA", "DP", "SL", "92CU", "92PR", "TRFA", "TRCO", "TRIN", "SISIN"}) {
        SCOPED_TRACE(codigo);
        EXPECT_TRUE(
            Formularios::Registrado(Formularios::De_Codigo(codigo, Formularios::Uso::Abrir)));
    }
}

}  // namespace
