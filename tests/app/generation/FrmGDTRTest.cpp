/*
 * Checks which phases of a training action can be chosen, and what the screen does with the chosen
 * ones. The rules are tried first on plain rows handed to Filas_Seleccion, with no window or
 * database. The remaining tests run over the data of FormacionFixture: they prepare the saved
 * queries, open FrmGDTR, click its rows and buttons, and then look at the grid, the recorded
 * dialogs, the report operations and the marks in the database. Dialog answers have to be queued
 * before the click that brings the dialogs up.
 */
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "app/generation/FrmGDTR.h"
#include "app/generation/FrmTiEnv.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/Strings.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/generation/FormacionFixture.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

// --- The selection rules, as a table ------------------------------------------

T_Fila_Fase Grupo() { return {}; }
// Rows built here share entity and, by default, file number, so in the table below idac alone
// tells one action from another.
T_Fila_Fase Fila(int fase, int idac, bool ok, bool enviado = false, int nexp = 40) {
    return {false, fase, "G00123456", "001", nexp, idac, false, ok, enviado};
}

// Row numbers in seleccion, actual and quedan count from 1, as in the grid: 4 means filas[3]. The
// type in tipo is given for whichever row the rules ask about, so a case cannot mix types.
struct Caso {
    const char* nombre;
    std::vector<T_Fila_Fase> filas;
    std::vector<int> seleccion;
    int actual;
    int tipo;
    std::vector<int> quedan;
};

TEST(ReglasSeleccion, KeepTheSelectionConsistentWithThePhases) {
    // One action: group row, then its phase 1, 2 and 3 rows.
    const auto accion = [](bool ii, bool iif, bool de, bool enviadoIF = false) {
        // Gives row 1 to the group, 2 to the initial report, 3 to the final one and 4 to the
        // economic data.
        return std::vector<T_Fila_Fase>{Grupo(), Fila(1, 1, ii), Fila(2, 1, iif, enviadoIF),
                                        Fila(3, 1, de)};
    };
    // Two actions of the same name in one group: phases sorted first.
    const std::vector<T_Fila_Fase> gemelas = {
        Grupo(),          Fila(1, 1, false),      Fila(1, 2, true),
        Fila(2, 1, true), Fila(2, 2, true, true), Fila(3, 1, true),
        Fila(3, 2, true)};
    // In the twin cases the rows must be paired by action, not by position. With {4, 5} chosen,
    // row 4 is action 1's final report and leaves because its initial one, row 2, is not
    // validated; row 5 is action 2's, already generated, and brings in row 3, giving {3, 5}.
    // Adding row 6, action 1's economic data, keeps it: losing the final report does not drag the
    // other phases along.
    const Caso casos[] = {
        {"a non-validated current row leaves", accion(true, true, false), {4}, 4, 3, {}},
        {"a group row leaves", accion(true, true, true), {1}, 1, 3, {}},
        {"validated rows stay", accion(true, true, true), {2, 3, 4}, 4, 3, {2, 3, 4}},
        {"final report without initial, type 3", accion(false, true, true), {3}, 3, 3, {}},
        {"final report without initial, type 21", accion(false, true, true), {3}, 3, 21, {3}},
        {"generated final report brings its initial one",
         accion(true, true, true, true),
         {3},
         3,
         3,
         {2, 3}},
        {"final report not generated brings nothing", accion(true, true, true), {3}, 3, 3, {3}},
        {"range with a non-validated economic row",
         accion(true, true, false),
         {2, 3, 4},
         2,
         3,
         {2, 3}},
        {"two of the same name: the generated final report's own initial report",
         gemelas,
         {4, 5},
         5,
         3,
         {3, 5}},
        {"two of the same name: an action's missing initial report drops its own final one",
         gemelas,
         {4, 5, 6},
         6,
         3,
         {3, 5, 6}},
    };
    // The comparison includes the order, so a row that is brought in has to appear in its
    // ascending place and not at the end.
    for (const Caso& c : casos)
        EXPECT_EQ(Filas_Seleccion(c.filas, c.seleccion, c.actual,
                                  [&](const T_Fila_Fase&) { return c.tipo; }),
                  c.quedan)
            << c.nombre;
}

// --- The screen ---------------------------------------------------------------

class FrmGDTRTest : public FormacionFixture {
  protected:
    void SetUp() override {
        FormacionFixture::SetUp();
        Registra_FrmGDTR();
        Registra_FrmTiEnv();
    }
    void TearDown() override {
        // The screen is unloaded while the fixture's folder and settings still stand, and before
        // its registration is withdrawn.
        Formularios::Descarga("FrmGDTR");
        Formularios::Quita_Registro("FrmGDTR");
        Formularios::Quita_Registro("FrmTiEnv");
        FormacionFixture::TearDown();
    }
    // Gives null when the screen did not load, so callers assert on it. The clock is replaced
    // before anything is generated, which is what makes the stamps equal kSello.
    FrmGDTR* abre() {
        Formularios::Muestra("FrmGDTR");
        auto* p = qobject_cast<FrmGDTR*>(Formularios::Cargado("FrmGDTR"));
        if (p) p->Pon_Reloj(&GeneracionFixture::reloj);
        return p;
    }
    // The row of an action's phase, 0 when none.
    static int fila(ListGrid& g, int idac, int fase) {
        // Values are read from the current row, so the search moves it and leaves it on the row
        // found, or on the last one when there is none. Only rows on show are counted: in a
        // collapsed list this returns 0. The file number is not compared, which is enough while
        // the entity's actions have different numbers.
        for (int r = 1; r <= g.rowCount(); ++r)
            if (g.setCurrentRow(r),
                !g.isGroupRow(r) && g.value(7).toLong() == idac && g.value(1).toLong() == fase)
                return r;
        return 0;
    }
    // Sends a real click so that the screen's own selection rules run, as they might not if the
    // row were selected by code. Making the row current first is what gives the index whose
    // rectangle is clicked.
    static void ctrlClic(ListGrid& g, int r) {
        g.setCurrentRow(r);
        const QRect zona = g.view()->visualRect(g.view()->currentIndex());
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::ControlModifier, zona.center());
    }
    // One text with each saved query in name order, so that two states of the catalogue can be
    // compared whole; a duplicate or a changed command shows up as a difference.
    QString catalogo() const {
        return TempProgramFolder::scalar(
            tr,
            "SELECT group_concat(Name || '=' || Command, '; ') FROM (SELECT * FROM "
            "MSysKestroQueries ORDER BY Name)");
    }
};

TEST_F(FrmGDTRTest, PreparingTheSavedQueriesTwiceLeavesThemAsOnce) {
    const QString antes = catalogo();
    EXPECT_FALSE(antes.contains("Con_Trac_J_IF"));
    FrmGDTR::pm_Preparar_Subconsultas();
    const QString una = catalogo();
    EXPECT_TRUE(una.contains("Con_Trac_J_IF_II=SELECT * From TBBSTRAC_G  WHERE BSACTIPOAC_F<>13"));
    EXPECT_TRUE(una.contains("Con_Trac_J_IF=SELECT 2 AS FASE"));
    FrmGDTR::pm_Preparar_Subconsultas();
    // Equality with the first run rules out both a second copy and an altered command.
    EXPECT_EQ(catalogo(), una);

    // An earlier final-report query is replaced in the same transaction.
    TempProgramFolder::exec(tr, {"DELETE FROM MSysKestroQueries WHERE Name LIKE 'Con_Trac_J_IF%'",
                                 "INSERT INTO MSysKestroQueries VALUES ('CON_TRAC_J_IF', 'VIEW', "
                                 "'SELECT 1 AS FASE', 9)"});
    FrmGDTR::pm_Preparar_Subconsultas();
    // The planted query differs from the prepared one in the case of its name, so it has to be
    // found regardless of case; otherwise both would remain and the text would differ from una.
    EXPECT_EQ(catalogo(), una);
}

TEST_F(FrmGDTRTest, ListsTheEntitysPhasesAndRefusesWhatIsNotValidated) {
    FrmGDTR* p = abre();
    ASSERT_NE(p, nullptr);
    ListGrid& g = *p->Acciones();
    // Three actions of the entity, three phases each, one group per name.
    int grupos = 0, filas = 0;
    // Ajena, of the other entity, would show here as a fourth group and three more rows.
    for (int r = 1; r <= g.rowCount(); ++r) (g.isGroupRow(r) ? grupos : filas)++;
    EXPECT_EQ(grupos, 3);
    EXPECT_EQ(filas, 9);
    EXPECT_EQ(g.columnCaption(9), "VALIDADO");
    EXPECT_EQ(g.columnCaption(11), QString::fromUtf8("FECHA DE GENERACIÓN"));
    EXPECT_TRUE(g.isColumnVisible(2));
    EXPECT_FALSE(g.isColumnVisible(3));
    EXPECT_EQ(fila(g, 1, 1) + 1, fila(g, 1, 2));
    g.setCurrentRow(fila(g, 1, 1));
    EXPECT_EQ(g.value(11).toText(), kAnterior);
    // The lookups above have moved the current row, which must not count as choosing it.
    EXPECT_FALSE(p->Boton(Genera::Generar)->isEnabled());

    // A click on a phase that is not validated leaves it unselected.
    ctrlClic(g, fila(g, 1, 3));
    EXPECT_TRUE(g.selectedRows().empty());
    EXPECT_FALSE(p->Boton(Genera::Generar)->isEnabled());
    // Pintura (type 21) keeps its final report without its initial one.
    ctrlClic(g, fila(g, 3, 2));
    // Pintura has its initial report unvalidated and its final one validated; with type 3 the same
    // click would leave nothing selected.
    EXPECT_EQ(g.selectedRows(), std::vector<int>({fila(g, 3, 2)}));
    EXPECT_TRUE(p->Boton(Genera::Generar)->isEnabled());
    EXPECT_EQ(p->fmi_Tipo_Accion(), 21);

    // Collapsing shows the group rows alone; expanding brings the rows back.
    QTest::mouseClick(p->Boton(Genera::Plegar), Qt::LeftButton);
    // The 12 rows are 3 groups and 9 phases, and rowCount leaves out those that are folded away.
    EXPECT_EQ(g.rowCount(), 3);
    QTest::mouseClick(p->Boton(Genera::Desplegar), Qt::LeftButton);
    EXPECT_EQ(g.rowCount(), 12);

    // "Imprimir" with nothing generated prints nothing; with nothing selected it says so.
    QTest::mouseClick(p->Boton(Genera::Imprimir), Qt::LeftButton);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(modal.count(), 0);
    g.clearSelection();
    QTest::mouseClick(p->Boton(Genera::Imprimir), Qt::LeftButton);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8001));
}

TEST_F(FrmGDTRTest, GeneratesTheSelectedPhasesFromTheScreen) {
    FrmGDTR* p = abre();
    ASSERT_NE(p, nullptr);
    ListGrid& g = *p->Acciones();
    // Three different starting points: a phase generated before, one of the same action not yet
    // generated, and one of another action.
    ctrlClic(g, fila(g, 1, 1));
    ctrlClic(g, fila(g, 1, 2));
    ctrlClic(g, fila(g, 2, 3));
    ASSERT_EQ(g.selectedRows().size(), 3u);

    // Answered No, nothing is written and the selection stays.
    modal.answer([](QDialog& d) { return ModalRecorder::clickButton(d, Texto(9005)); });
    modal.press("No");
    QTest::mouseClick(p->Boton(Genera::Generar), Qt::LeftButton);
    EXPECT_EQ(modal.last().text, Texto(8110));
    EXPECT_EQ(marcas(1), QString(kAnterior) + ":-1|:0|:0");
    EXPECT_EQ(g.selectedRows().size(), 3u);

    // Clearing sets the dialog count back to zero, so the three expected below belong to this
    // second attempt: the two answered here and the closing message.
    modal.clear();
    modal.answer([](QDialog& d) { return ModalRecorder::clickButton(d, Texto(9005)); });
    modal.press(QString::fromUtf8("Sí"));
    QTest::mouseClick(p->Boton(Genera::Generar), Qt::LeftButton);
    ASSERT_GE(modal.count(), 3);
    EXPECT_EQ(modal.last().text, Texto(8076));
    EXPECT_EQ(p->vmaAcciones().size(), 3);
    // Both chosen phases carry the new stamp, the initial report losing its old kAnterior, while
    // the economic data stays blank. Soldadura shows the reverse, with only its third phase
    // marked: stamps go by phase, not by action.
    EXPECT_EQ(marcas(1), QString("%1:-1|%1:-1|:0").arg(kSello));
    EXPECT_EQ(marcas(2), QString(":0|:0|%1:-1").arg(kSello));
    // The reloaded list shows the new marks with the same rows selected.
    std::vector<int> seleccion = g.selectedRows();
    // The selection is copied before fila() moves the current row, and sorted because the grid
    // need not return it in row order.
    std::sort(seleccion.begin(), seleccion.end());
    EXPECT_EQ(seleccion, std::vector<int>({fila(g, 1, 1), fila(g, 1, 2), fila(g, 2, 3)}));
    g.setCurrentRow(fila(g, 2, 3));
    EXPECT_EQ(g.value(11).toText(), kSello);
    EXPECT_TRUE(QFile::exists(folder.file("C/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/G00123456001/") +
                              kNombreTR + ".J04"));

    // "Imprimir" of a generated initial report: its phase report with its formulas.
    g.clearSelection();
    ctrlClic(g, fila(g, 1, 1));
    // The counter already includes what the generation printed, so only the increase is checked.
    const int antes = printed;
    QTest::mouseClick(p->Boton(Genera::Imprimir), Qt::LeftButton);
    EXPECT_EQ(printed, antes + 1);
    const QStringList ops = Informe().operations();
    const QString todas = ops.join('\n');
    EXPECT_TRUE(ops.contains("report file: " + folder.path() + "/RPT/ACTR_II_IF_C.rpt"))
        << todas.toStdString();
    EXPECT_TRUE(ops.contains("data file 2: " + tr)) << todas.toStdString();
    EXPECT_TRUE(ops.contains("formula 3: TIPOINFORME='II'")) << todas.toStdString();
    EXPECT_TRUE(
        ops.contains(QString::fromUtf8("formula 2: Titulo='Relación de acciones de gorvastina "
                                       "justificación 2005 INFORME INICIAL'")))
        << todas.toStdString();
    // The pair (40, 1) also belongs to Ajena; it is the NIF condition that keeps the other entity
    // out of the report.
    EXPECT_TRUE(
        ops.contains("selection: {TBBSACCI.SUBTIPO}='GV' AND ({TBBSACCI.NUMEXP}, "
                     "{TBBSACCI.IDACCION}) in [(40, 1)] AND {TBBSACCI.NIF}='G00123456' AND "
                     "{TBBSACCI.DISCRI}='001'"))
        << todas.toStdString();

    // Both languages drawn whole.
    for (const char* idioma : {"C", "E"}) {
        // The two language settings go together, "C" with 1 and "E" with 2; changing one alone
        // would leave them in disagreement.
        vgsIdioma = idioma;
        vgiNumIdioma = vgsIdioma == "E" ? 2 : 1;
        Formularios::Descarga("FrmGDTR");
        // Carries out deletions still pending, so that the old window is gone before abre() builds
        // one in the new language.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmGDTR* q = abre();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->Boton(Genera::Plegar)->text(), Texto(559));
        // The picture is compared with nothing and the result of saving it is ignored; the check
        // in this loop is the button's caption.
        q->grab().save(QString("/tmp/FrmGDTR_%1.png").arg(idioma));
    }
}

}  // namespace
