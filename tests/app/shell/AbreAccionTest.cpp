/*
 * Opens rows of the action list with Abre_Accion and checks what that leaves behind: the vg
 * globals, the state of the screens in a test registry, and the calls made on the action bar. The
 * fixture has the list already shown before each test. Tests build a row with fila, alter the
 * columns they care about, open it and compare. The globals are shared with the code under test,
 * so several tests first plant a contrary value to tell a real assignment from a leftover. The
 * last test replaces the hand-made row with a database-filled ListGrid and also covers the way
 * back, through Refresca_Fila_Acciones.
 */
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "app/shell/ModFunci/AbreAccion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/shell/AccionFixture.h"
#include "tests/app/shell/EnCadaIdioma.h"
#include "tests/app/shell/RegistroPrueba.h"
#include "tests/app/shell/RejillaPrueba.h"
#include "tests/support/ModalRecorder.h"

using kestro::Value;
using kestro::test::ModalRecorder;

namespace {

// Installs itself as the current action bar while it lives and withdraws on destruction, so no
// pointer to a dead bar remains. Calls are appended in order: disabling the bar and then hiding
// the program buttons reads "H-O".
class BarraPrueba : public Barra_Acciones {
  public:
    BarraPrueba() { Establece_Barra_Acciones(this); }
    ~BarraPrueba() override { Establece_Barra_Acciones(nullptr); }
    void Habilita_Barra(bool b) override { llamadas += b ? "H+" : "H-"; }
    void Oculta_Botones_Programa() override { llamadas += "O"; }
    QString llamadas;
};

class AbreAccion : public AccionFixture {
  protected:
    void SetUp() override {
        AccionFixture::SetUp();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        registro.Conoce({"FrmMDALA", "FrmAccio"});
        // The training menu reads the action list as it loads.
        registro.Conoce("FrmMDATR", [this] {
            // Evaluated while the menu is being built, so it stays false if the list is unloaded
            // before the menu loads.
            listaAlCargarMenu = registro.Cargado("FrmAccio") != nullptr;
            return new QWidget;
        });
        registro.Muestra(registro.Carga("FrmAccio"));
        // File 5 and action 7 match columns 5 and 2 of the rows from fila, which is how the
        // granted hours and participants are found. The doubled quote puts an apostrophe inside
        // the stored BSACNIF.
        exec(tr(), {"INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO,"
                    " BSACDURHOR_F, BSACNUMPAR_F) VALUES ('B0''12345', '001', 5, 7, 120.5, 15)"});
        vgiAccId = vgiAccExpediente = 0;
    }
    // A row of the list: the common columns, and for the training list the phase flags.
    static RejillaPrueba fila(const char* depar, int columnas) {
        // Columns are numbered from 1, in the order of the SELECT in the last test. A project row
        // has 28; a training row needs 34, because its extra flags sit in 29 to 34.
        RejillaPrueba r("Acciones", columnas);
        r.Pon(1, Value(QString(depar) == "GORVASTINA" ? "GV" : "80"));
        r.Pon(2, Value(int16_t(7)));
        r.Pon(3, Value(depar));
        // The line break inside the name must come out as a single space: "Curso de soldadura".
        r.Pon(4, Value("Curso de\r\nsoldadura"));
        r.Pon(5, Value(int16_t(5)));
        r.Pon(13, Value(int16_t(9)));
        r.Pon(16, Value("0901|1302"));
        r.Pon(17, Value::null());
        r.Pon(23, Value("TF"));
        r.Pon(24, Value("SE"));
        r.Pon(25, Value("TA"));
        r.Pon(26, Value("2005"));
        for (int c : {6, 7, 8, 18, 19, 20, 21, 22}) r.Pon(c, Value(false));
        return r;
    }

    RegistroPrueba registro;
    BarraPrueba barra;
    bool listaAlCargarMenu = false;
};

TEST_F(AbreAccion, TrainingRowSetsTheStateAndShowsTheTrainingMenu) {
    RejillaPrueba r = fila("GORVASTINA", 34);
    // Set after fila, whose own comparison is case-sensitive: given this spelling, it would put
    // "80" in column 1 instead of "GV".
    r.Pon(3, Value("Gorvastina"));  // compared in upper case
    // Flags each on its own column, so that a swapped column shows.
    const std::vector<std::pair<int, bool*>> banderas = {
        {6, &vgbOKDA},  {7, &vgbOKDP},  {8, &vgbOKDE},  {18, &vgbOKES}, {19, &vgbOKER},
        {20, &vgbOKDG}, {21, &vgbOKDC}, {22, &vgbOKDI}, {29, &vgbOKPI}, {30, &vgbOKPF},
        {31, &vgbOKII}, {32, &vgbOKIF}, {33, &vgbOKAD}, {34, &vgbOKSI}};
    for (const auto& [columna, variable] : banderas) {
        SCOPED_TRACE(columna);
        // Exactly one flag is true per pass. With columna 19, only vgbOKER may end up true; the
        // other thirteen must be false, which also proves that the previous pass's flag was
        // cleared.
        for (int c = 6; c <= 34; ++c)
            if (c <= 8 || (c >= 18 && c <= 22) || c >= 29) r.Pon(c, Value(c == columna));
        // A nonzero start makes the later check for 0 prove that opening resets it.
        vgiSubId = 3;
        Abre_Accion(r);
        for (const auto& [otra, v] : banderas) EXPECT_EQ(*v, otra == columna) << otra;
        // Opening a row takes the list away, so it is loaded and shown again for the next pass.
        registro.Muestra(registro.Carga("FrmAccio"));
    }
    EXPECT_EQ(vgsAccSubtipo, "GV");
    EXPECT_EQ(vgiAccId, 7);
    EXPECT_EQ(vgiAccExpediente, 5);
    EXPECT_EQ(vgiAccTipo, 9);
    EXPECT_EQ(vgiSubId, 0);
    EXPECT_EQ(vgsAccNombre, "Curso de soldadura");
    EXPECT_EQ(vgsAccTipoJus, "0901|1302");
    EXPECT_EQ(vgsAccTipoProyecto, "");
    EXPECT_EQ(vgsOKESTR, "TF");
    EXPECT_EQ(vgsAccServicio + vgsAccTipoAyuda + vgsAccAnio, "SETA2005");
    EXPECT_EQ(vgsAccPrograma, "GV");
    EXPECT_EQ(vgsBasePrograma, vgsBaseFormacion);
    // The stored 120.5 becomes text with a decimal comma.
    EXPECT_EQ(vgsAccDuracionHoras, "120,5");
    EXPECT_EQ(vgsAccNumParticipantes, "15");

    RegistroPrueba::Limpia();
    EXPECT_TRUE(listaAlCargarMenu);
    EXPECT_EQ(registro.Estado("FrmMDATR"), "V");
    EXPECT_EQ(registro.Estado("FrmAccio"), "V") << "shown again by the loop above";
    // The log has grown over all the passes, so only its beginning is compared.
    EXPECT_TRUE(barra.llamadas.startsWith("H-O"));
}

TEST_F(AbreAccion, ProjectRowReadsOnlyTheProjectFlags) {
    RejillaPrueba r = fila("FENDOR", 28);
    // Columns 18, 19 and 21 are true here too, yet vgbOKES, vgbOKER and vgbOKDC must stay false: a
    // project row's values there are ignored, as is the "TF" in column 23.
    for (int c : {6, 7, 8, 18, 19, 20, 21, 22}) r.Pon(c, Value(true));
    vgbOKPI = vgbOKAD = true;  // cleared by the opening
    Abre_Accion(r);
    EXPECT_TRUE(vgbOKDA && vgbOKDP && vgbOKDE && vgbOKDG && vgbOKDI);
    EXPECT_FALSE(vgbOKES || vgbOKER || vgbOKDC || vgbOKPI || vgbOKAD);
    EXPECT_EQ(vgsOKESTR, "");
    EXPECT_EQ(vgsAccTipoProyecto, "");
    EXPECT_EQ(vgsAccPrograma, "FD");
    EXPECT_EQ(vgsBasePrograma, vgsBaseInsercion);
    EXPECT_EQ(vgsAccDuracionHoras, "") << "granted figures belong to training actions";
    RegistroPrueba::Limpia();
    EXPECT_EQ(registro.Estado("FrmMDALA"), "V");
    EXPECT_EQ(registro.Estado("FrmAccio"), "-");
    EXPECT_EQ(barra.llamadas, "H-O");
}

TEST_F(AbreAccion, RowsThatOpenNothing) {
    struct Case {
        const char* caso;
        int columna;
        Value valor;
        // Messages expected: a row without an action number is passed over silently, while one
        // with an action number but an unusable file number or type is reported. 40000 exceeds
        // 32767, the 16-bit maximum.
        int mensajes;
    } cases[] = {
        {"group row", 2, Value::null(), 0},
        {"empty action number", 2, Value(""), 0},
        {"empty file number", 5, Value::null(), 1},
        {"empty action type", 13, Value::null(), 1},
        {"file number beyond 16 bits", 5, Value(int32_t(40000)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        RejillaPrueba r = fila("FENDOR", 28);
        r.Pon(c.columna, c.valor);
        // The row holds false and another name, so a refusal that came after part of the state was
        // copied would show up below.
        vgbOKDA = true;
        vgsAccNombre = "antes";
        ModalRecorder boxes;
        Abre_Accion(r);
        EXPECT_EQ(boxes.count(), c.mensajes);
        EXPECT_TRUE(vgbOKDA);
        EXPECT_EQ(vgsAccNombre, "antes");
        EXPECT_EQ(registro.Estado("FrmAccio"), "V");
        EXPECT_EQ(barra.llamadas, "");
    }
}

TEST_F(AbreAccion, AnActionThatCannotBeOpenedIsToldInTheUsersLanguage) {
    RejillaPrueba r = fila("FENDOR", 28);
    r.Pon(13, Value::null());  // no action type
    kestro::test::En_Cada_Idioma(
        "La acción seleccionada no tiene un número de expediente o un tipo de acción válido; no "
        "se puede abrir.",
        "Ekintza honek ez du baliozko espediente-zenbakirik edo ekintza-motarik; ezin da ireki.",
        [&] { Abre_Accion(r); });
}

TEST_F(AbreAccion, AMenuTheProgramLacksKeepsTheUserOnTheList) {
    RegistroPrueba sinMenus;  // replaces the registry: only the action list
    sinMenus.Conoce({"FrmAccio"});
    sinMenus.Muestra(sinMenus.Carga("FrmAccio"));
    ModalRecorder boxes;
    Abre_Accion(fila("FENDOR", 28));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains("FrmMDALA"));
    // The list still shown and the bar's log empty mean that the missing menu is noticed before
    // either is touched.
    EXPECT_EQ(sinMenus.Estado("FrmAccio"), "V");
    EXPECT_EQ(barra.llamadas, "");
}

// The action list's real grid: read by position, refreshed by position.
TEST_F(AbreAccion, ThroughTheActionListsGrid) {
    registro.Conoce("FrmAccio", [] {
        auto* f = new QWidget;
        auto* g = new kestro::ui::ListGrid(f);
        g->setObjectName("Acciones");
        (new QVBoxLayout(f))->addWidget(g);
        return f;
    });
    // The list loaded by SetUp came from the earlier registration; unloading it makes the next
    // Carga build the one with the grid.
    registro.Descarga("FrmAccio");
    RegistroPrueba::Limpia();
    auto carga = [&] {
        registro.Muestra(registro.Carga("FrmAccio"));
        auto* g = registro.Cargado("FrmAccio")->findChild<kestro::ui::ListGrid*>("Acciones");
        g->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dg() +
                               ";Persist Security Info=False");
        // Column order is the contract here, since rows are read by position: the empty literals
        // keep TIPOAC at 13, TIPOJUS at 16 and TIPOLA at 17.
        g->setRecordSource(
            "SELECT SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, OKDA, OKDP, OKDE, left(FECGEN,10) AS"
            " FECGEN, ACGEN, '' AS A, '' AS B, TIPOAC, '' AS C, '' AS D, TIPOJUS, TIPOLA, OKES,"
            " OKER, OKDG, OKDC, OKDI, OKESTR, SERVICIO, TIPO, ANIO, Left([TIPOLA],1) AS TIPO,"
            " Right([TIPOLA],2) AS TIPOINSER FROM TBBSACCI WHERE SUBTIPO='80'");
        EXPECT_TRUE(g->rebind(true));
        g->setCurrentRow(1);
        return g;
    };
    // An action type of 0 is accepted, unlike a null one. Jet stores True as -1.
    exec(dg(), {"UPDATE TBBSACCI SET TIPOAC=0, OKDA=-1, TIPOLA='1AB' WHERE SUBTIPO='80'"});
    carga();
    // With no row passed, the opening has to find the loaded list's grid and its current row by
    // itself.
    Abre_Accion();
    EXPECT_EQ(vgsAccSubtipo, "80");
    EXPECT_EQ(vgsAccNombre, "Proyecto");
    EXPECT_EQ(vgsAccTipoProyecto, "1AB");
    EXPECT_TRUE(vgbOKDA);
    RegistroPrueba::Limpia();
    EXPECT_EQ(registro.Estado("FrmAccio"), "-");

    // The menu's return: the list again, and the current flags in its row.
    vgbOKDA = false;
    // The table still has OKDA true, so the reloaded row starts with true in column 6; the false
    // expected there can only come from the refresh.
    vgbOKDP = vgbOKDE = true;
    kestro::ui::ListGrid* g = carga();
    Rejilla_ListGrid rejilla(*g);
    Refresca_Fila_Acciones(rejilla);
    EXPECT_EQ(g->value(6), Value(false));
    EXPECT_EQ(g->value(7), Value(true));
    EXPECT_EQ(g->value(8), Value(true));
    EXPECT_FALSE(g->editAllowed());
}

}  // namespace
