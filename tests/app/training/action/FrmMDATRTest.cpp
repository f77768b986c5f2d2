/*
 * Checks how the action menu arranges itself from an action's type, screen codes and phase flags,
 * and where its buttons lead. The fixture adds five actions to entity B, and abreAccion() reaches
 * the menu through the training list, whose row supplies the flags the menu shows. The tests then
 * read the visible frames, arrows, dates and colours, or press a button and look for the screen it
 * opens, with a plain Pantalla standing in for it. Much of the state is in globals that outlive a
 * screen, so several tests give them a known value before the step that must change or keep them.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/Pantalla.h"
#include "app/training/action/FrmMDATR.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/BarraNX2.h"
#include "tests/app/entities/ListasFixture.h"
#include "tests/app/shell/BarraPrincipal.h"
#include "tests/app/training/action/MenuAccionFixture.h"

using kestro::test::BarraPrincipal;
using kestro::test::borraPendientes;
using kestro::test::ListasTest;
using kestro::test::MenuAccion;
using kestro::test::Pulsa;
using kestro::ui::ListGrid;

namespace {

const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);
// Grey marks a phase that does not apply to the action type, as opposed to red for one still to be
// generated.
const QColor kGris(128, 128, 128);

// Stand-ins for the screens the menu opens.
const QStringList kPantallas = {"FrmCurso", "frmTRFA", "frmTRCO", "FrmPARTR", "FrmTRER"};

class FrmMDATRTest : public ListasTest {
  protected:
    void SetUp() override {
        ListasTest::SetUp();
        Registra_FrmMDATR();
        // This global keeps its value after a menu closes, so a test that ended in consultation
        // mode would otherwise pass it on.
        vpbConsultaIntermedio = false;
        // Training actions of entity B: id, file number, type, screen codes and
        // the generated flags and dates of the three phases.
        const QString acci =
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, TIPOAC, "
            "SERVICIO, TIPO, ANIO, OKDA, OKDP, OKDE, OKDG, OKDC, OKDI, OKER, OKES, OKESTR) "
            "VALUES ('B22222222', '001', 'GV', %1, 'GORVASTINA', 'Accion %1', %2, %3, 'TR', "
            "'GV', '2005', 0, 0, 0, 0, 0, 0, 0, 0, NULL)";
        // The order differs from the statement above: here the file number comes first and the id
        // second. %3 takes six values at once, the three flags and then the three dates.
        const QString j =
            "INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO, BSTRENII, BSTRENIF, "
            "BSTRENDE, BSTRFEII, BSTRFEIF, BSTRFEDE) VALUES ('B22222222', '001', %1, %2, %3)";
        struct Fila {
            int id, exp, tipo;
            const char* fases;
        };
        // The phase text follows the column order: flags for initial report, final report and
        // third phase, then their dates. Row 6 reads as first and third generated, second not,
        // with a NULL date for the second. The types pick the screen codes inserted further down.
        const Fila filas[] = {
            {2, 32, 14, "-1, 0, 0, '01/02/2005', NULL, NULL"},
            {3, 33, 20, "-1, -1, -1, '01/02/2005', '02/03/2005', '03/04/2005'"},
            {4, 34, 21, "0, 0, 0, NULL, NULL, NULL"},
            {5, 35, 22, "0, 0, 0, NULL, NULL, NULL"},
            {6, 36, 15, "-1, 0, -1, '01/02/2005', NULL, '05/05/2005'"},
        };
        QStringList generales, formacion;
        for (const Fila& f : filas) {
            generales << acci.arg(f.id).arg(f.exp).arg(f.tipo);
            formacion << j.arg(f.exp).arg(f.id).arg(QLatin1String(f.fases));
        }
        // An action is split over two databases: its general data goes to dg and its phases to tr.
        // The file number and the id must match in both.
        kestro::test::TempProgramFolder::exec(dg, generales);
        kestro::test::TempProgramFolder::exec(tr, formacion);
        // Screen codes of the action types the shipped table does not list.
        QStringList tipos;
        // A type can have several screens, with their codes joined by "|". Type 20 has two, 0901
        // and 0904, while type 21 has the single code SIIN.
        const std::pair<int, const char*> codigos[] = {{13, "1201"}, {14, "0901"},
                                                       {15, "0904"}, {20, "0901|0904"},
                                                       {21, "SIIN"}, {22, "92CU|1301"}};
        for (const auto& [tipo, codigo] : codigos)
            tipos << QString(
                         "INSERT INTO Tabla_TIAC_TIJUS_TR (CODACC, DESCCAS, DESCEUS, TIPOJUS) "
                         "VALUES (%1, 'Tipo %1', 'Mota %1', '%2')")
                         .arg(tipo)
                         .arg(QLatin1String(codigo));
        kestro::test::TempProgramFolder::exec(
            folder.basesPath() + kestro::test::shippedFileName("BASAUX"), tipos);
    }
    void TearDown() override {
        // The whole list is passed even when a test registered none of these screens, so no test
        // has to keep track of what it added.
        for (const QString& nombre : kPantallas) Formularios::Quita_Registro(nombre);
        ListasTest::TearDown();
        Formularios::Quita_Registro("FrmMDATR");
    }

    // Registers a factory for an empty screen under the real name, which is enough for the menu to
    // open it. Tests that check the message for an absent screen press the button before calling
    // this.
    void conPantalla(const QString& nombre) {
        Formularios::Registra(nombre, [] { return new Pantalla; });
    }

    // The entity's training list, then a double click on the action's row.
    void abreAccion(int id, const QString& nif = "B22222222", const QString& discri = "001") {
        // May be called more than once in a test. The main window is started the first time only,
        // and any earlier menu and list are unloaded, so pointers taken from them must be fetched
        // again.
        if (!principal) arranca();
        Formularios::Descarga("FrmMDATR");
        Formularios::Descarga("FrmAccio");
        borraPendientes();
        // The list is opened from these globals, so they are set before Muestra(). Insertion is
        // switched on for entities other than B22222222.
        vgsEntNIF = nif;
        vgsEntDiscri = discri;
        vgbHayInsercion = nif != "B22222222";
        vgbHayFormacion = true;
        vgsPrograma = "GV";
        Habilita_Barra(true);
        ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
        ListGrid& g = *lista()->Acciones();
        bool hallada = false;
        // Rows count from 1 and value() reads the current row, so the row has to be made current
        // before its id in column 2 is compared. Group rows are skipped because they are headings,
        // not actions.
        for (int fila = 1; fila <= g.rowCount() && !hallada; ++fila) {
            g.setCurrentRow(fila);
            if (!g.isGroupRow(fila) && g.value(2).toLong() == id) {
                // The click is sent before the double click, in the order a mouse would give them,
                // so the list handles the selection first.
                emit g.clicked();
                hallada = true;
            }
        }
        ASSERT_TRUE(hallada) << "no row for action " << id;
        emit g.doubleClicked();
        borraPendientes();
        ASSERT_NE(menu(), nullptr);
    }
    FrmAccio* lista() { return qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio")); }
    FrmMDATR* menu() { return qobject_cast<FrmMDATR*>(Formularios::Cargado("FrmMDATR")); }
    void pulsa(int boton) { Pulsa(menu()->Boton(boton)); }

    // The frames on screen, by index.
    QList<int> marcos() {
        // Index 0 is the project-process frame, which takes the place of frame 2 for some types; 1
        // to 3 are the phases. An empty list means that no phase was chosen on opening.
        QList<int> visibles;
        for (int i = 0; i <= 3; ++i)
            if (menu()->Frame(i)->isVisible()) visibles << i;
        return visibles;
    }
    QList<int> fechas() {
        QList<int> visibles;
        for (int i = 1; i <= 3; ++i)
            if (menu()->txtDato(i)->isVisible()) visibles << i;
        return visibles;
    }
    static QColor color(QLabel* etiqueta) {
        return etiqueta->palette().color(QPalette::WindowText);
    }
};

TEST_F(FrmMDATRTest, OpeningATrainingActionShowsTheMenuOnItsFirstPhaseNotGenerated) {
    // Action 5 of entity A: initial report generated on 20/04/2005.
    abreAccion(5, "A11111111", "000");
    FrmMDATR* m = menu();
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->size(), QSize(788, 465));
    EXPECT_FALSE(Formularios::EstaCargado("FrmAccio"));
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Entidades)->isEnabled());
    auto barras = m->findChildren<kestro::ui::BarraNX2*>("BarraNX2");
    ASSERT_EQ(barras.size(), 2);
    // The first phase is generated and the second is not, so the menu opens on frame 2 and shows
    // just the first date.
    EXPECT_EQ(marcos(), QList<int>({2}));
    EXPECT_TRUE(m->Flecha(2)->isVisible());
    EXPECT_FALSE(m->Flecha(1)->isVisible());
    EXPECT_EQ(fechas(), QList<int>({1}));
    EXPECT_EQ(m->txtDato(1)->text(), "20/04/2005");
    EXPECT_TRUE(m->EtiquetaFase(0)->isVisible());
    EXPECT_FALSE(vpbConsultaIntermedio);
    EXPECT_EQ(m->Etiqueta(1)->text(), "Datos específicos");
    EXPECT_EQ(m->Boton(MenuAccion::Volver)->text(), "Volver");
    // Frame 1 is hidden at this point, so isVisible() would be false for anything inside it.
    // isVisibleTo() tells whether the button would appear once its frame is shown.
    EXPECT_TRUE(m->Boton(MenuAccion::InformeInicial)->isVisibleTo(m->Frame(1)));
    EXPECT_FALSE(vgbPorSubaccion);

    // Labels by the flags the list's row gave.
    const std::pair<int, QColor> etiquetas[] = {{1, kVerde}, {2, kVerde},  {3, kVerde},
                                                {4, kRojo},  {5, kRojo},   {6, kVerde},
                                                {7, kRojo},  {10, kVerde}, {15, kRojo}};
    for (const auto& [i, c] : etiquetas) EXPECT_EQ(color(m->Etiqueta(i)), c) << i;
    EXPECT_EQ(color(m->EtiquetaFase(1)), kVerde);
    EXPECT_EQ(color(m->EtiquetaFase(2)), kRojo);
    EXPECT_EQ(color(m->EtiquetaFase(3)), kRojo);
    // Box 4 holds the state of the first phase and box 5 that of the second.
    EXPECT_TRUE(m->chkDatoFase(4)->isChecked());
    EXPECT_FALSE(m->chkDatoFase(5)->isChecked());

    // The phase buttons show their frames; the dates hidden on loading stay hidden.
    for (int fase : {1, 3, 2}) {
        m->BotonFase(fase)->click();
        EXPECT_EQ(marcos(), QList<int>({fase})) << fase;
        for (int f = 1; f <= 3; ++f) EXPECT_EQ(m->Flecha(f)->isVisible(), f == fase) << fase;
        EXPECT_EQ(fechas(), QList<int>({1}));
    }
    EXPECT_TRUE(m->Flecha(4)->isVisible());
}

TEST_F(FrmMDATRTest, NothingGeneratedShowsTheInitialReportWithoutDates) {
    // Action 6 of entity A: type 13, a seminar (1201), economic data generated only.
    abreAccion(6, "A11111111", "000");
    FrmMDATR* m = menu();
    EXPECT_EQ(marcos(), QList<int>({1}));
    EXPECT_TRUE(fechas().isEmpty());
    EXPECT_FALSE(m->EtiquetaFase(0)->isVisible());
    // Seminars: participants come from the sub-actions; no final report phase.
    EXPECT_FALSE(m->Boton(MenuAccion::InformeInicial)->isVisibleTo(m->Frame(1)));
    EXPECT_FALSE(m->Etiqueta(3)->isVisibleTo(m->Frame(1)));
    EXPECT_TRUE(vgbPorSubaccion);
    // The phase is greyed and disabled but not removed, unlike the first phase of the SIIN type,
    // whose button is hidden.
    EXPECT_FALSE(m->BotonFase(2)->isEnabled());
    EXPECT_EQ(color(m->EtiquetaFase(2)), kGris);
    EXPECT_FALSE(vpbConsultaIntermedio);
}

TEST_F(FrmMDATRTest, ActionTypesWithoutFinalReport) {
    // Type 14, initial report generated: the final report counts as generated.
    abreAccion(2);
    // The stored flags are -1, 0, 0. The second phase counts as done for this type, so the first
    // one left is 3. It still has no date, so just the first date is visible.
    EXPECT_EQ(marcos(), QList<int>({3}));
    EXPECT_EQ(fechas(), QList<int>({1}));
    EXPECT_FALSE(vpbConsultaIntermedio);

    // Type 15 with everything generated: no frame, no final report's date, and
    // still no consultation mode.
    vpbConsultaIntermedio = true;
    abreAccion(6);
    EXPECT_TRUE(marcos().isEmpty());
    EXPECT_EQ(fechas(), QList<int>({1, 3}));
    EXPECT_FALSE(vpbConsultaIntermedio);
}

TEST_F(FrmMDATRTest, AllPhasesGeneratedLeavesThePhaseToTheUserInConsultationMode) {
    abreAccion(3);
    FrmMDATR* m = menu();
    // All three stored flags are -1, so no phase is left to open on. Unlike type 15 above, where
    // the final report was not really generated, this turns consultation mode on.
    EXPECT_TRUE(marcos().isEmpty());
    EXPECT_EQ(fechas(), QList<int>({1, 2, 3}));
    EXPECT_EQ(m->txtDato(3)->text(), "03/04/2005");
    EXPECT_TRUE(vpbConsultaIntermedio);
    m->BotonFase(1)->click();
    EXPECT_EQ(marcos(), QList<int>({1}));
    // The flag keeps its value once the menu is gone.
    Formularios::Descarga("FrmMDATR");
    borraPendientes();
    EXPECT_TRUE(vpbConsultaIntermedio);
}

TEST_F(FrmMDATRTest, ScreenCodesOfTheActionTypeShapeTheMenu) {
    // Exactly "SIIN", nothing generated: the initial report is hidden and
    // counts as generated; phase 2 is the project-process frame.
    abreAccion(4);
    FrmMDATR* m = menu();
    EXPECT_FALSE(m->BotonFase(1)->isVisible());
    EXPECT_FALSE(m->EtiquetaFase(1)->isVisible());
    // The stored flag for the initial report is 0, so this check comes from the type and not from
    // the row. Phase 2 then uses frame 0, while phase 3 keeps frame 3.
    EXPECT_TRUE(m->chkDatoFase(4)->isChecked());
    EXPECT_EQ(marcos(), QList<int>({0}));
    EXPECT_TRUE(m->Boton(MenuAccion::SistemaInsercion)->isVisible());
    EXPECT_TRUE(fechas().isEmpty());
    EXPECT_FALSE(vpbConsultaIntermedio);
    m->BotonFase(3)->click();
    EXPECT_EQ(marcos(), QList<int>({3}));

    // 92CU hides the specific data; 1301 the initial report's participants.
    vgsFase = "IF";
    abreAccion(5);
    // The earlier menu was unloaded by abreAccion(), so the old pointer must not be used again.
    m = menu();
    EXPECT_FALSE(m->Boton(MenuAccion::Especificos)->isVisibleTo(m->Frame(1)));
    EXPECT_FALSE(m->Etiqueta(1)->isVisibleTo(m->Frame(1)));
    EXPECT_FALSE(m->Boton(MenuAccion::InformeInicial)->isVisibleTo(m->Frame(1)));
    EXPECT_EQ(m->Etiqueta(1)->text(), "Datos específicos (Participantes dentro de cada maqueta)");
    EXPECT_EQ(vgsFase, "II");
    EXPECT_TRUE(m->BotonFase(2)->isEnabled());
}

TEST_F(FrmMDATRTest, SpecificDataStartsTheWalkAndTheMenuComesBack) {
    // A code whose screen this edition lacks: its message, and the menu stays.
    abreAccion(3);
    pulsa(MenuAccion::Especificos);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.contains("FrmCurso"));
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());

    conPantalla("FrmCurso");
    // Emptied so that the walk has to fill it: the two codes of type 20 give "II". The last part
    // of the test shows that an existing string is left as it is.
    vgsOKESTR.clear();
    pulsa(MenuAccion::Especificos);
    EXPECT_EQ(vgaPantallas, QStringList({"0901", "0904"}));
    EXPECT_EQ(vgsOKESTR, "II");
    // The position in the walk counts from 1, so this is the first code, 0901.
    EXPECT_EQ(vgiPantalla, 1);
    EXPECT_TRUE(Formularios::Cargado("FrmCurso")->isVisible());
    EXPECT_EQ(menu(), nullptr);

    // "Menu Principal": the menu loads the list hidden for its phase state.
    Menu_Principal_Pantallas();
    borraPendientes();
    EXPECT_FALSE(Formularios::EstaCargado("FrmCurso"));
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    ASSERT_NE(lista(), nullptr);
    EXPECT_FALSE(lista()->isVisible());
    // The menu was built anew and not just shown again, so the dates prove that it recovered the
    // phase state from the hidden list.
    EXPECT_EQ(fechas(), QList<int>({1, 2, 3}));
    EXPECT_EQ(menu()->txtDato(2)->text(), "02/03/2005");

    // A state string already there is kept; one code without "|".
    abreAccion(5, "A11111111", "000");
    EXPECT_EQ(vgsOKESTR, "TF");
    pulsa(MenuAccion::Especificos);
    EXPECT_EQ(vgaPantallas, QStringList({"0901"}));
    EXPECT_EQ(vgsOKESTR, "TF");
}

TEST_F(FrmMDATRTest, EconomicButtonsWalkInvoicesCostsAndIncome) {
    conPantalla("frmTRFA");
    conPantalla("frmTRCO");
    abreAccion(2);
    const QString& ok = vgsOKESTR;
    // A copy taken through the reference. The reference follows the global, so comparing it later
    // with itself would prove nothing.
    const QString antes = ok;
    pulsa(MenuAccion::Gastos);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text,
              "Se entregará copia de los siguientes documentos:\r"
              "- Ultima declaración censal Modelo 036/037 y una de las siguientes opciones:\r"
              "1.- Autoliquidación IVA 2005 y, en su caso, liquidación IVA 2005.\r"
              "2.- Certificado de Hacienda en el que conste haber presentado la liquidación o "
              "estar exento del IVA.");
    EXPECT_EQ(modal.last().icon, int(TI_Informacion));
    EXPECT_EQ(vgaPantallas, QStringList({"TRFA", "TRCO", "TRIN"}));
    EXPECT_EQ(vgiPantalla, 1);
    EXPECT_TRUE(Formularios::Cargado("frmTRFA")->isVisible());
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(vgsOKESTR, antes);

    // The menu is shown again straight from the registry, without the list. The globals still
    // describe action 2, so it opens for the same action.
    Formularios::Descarga("frmTRFA");
    ASSERT_TRUE(Formularios::Muestra("FrmMDATR"));
    modal.clear();
    pulsa(MenuAccion::CostesPropios);
    EXPECT_EQ(modal.count(), 0);
    // Own costs is the second place of the same walk, and the notice about documents belongs to
    // the invoices button, so no box is expected.
    EXPECT_EQ(vgiPantalla, 2);
    EXPECT_TRUE(Formularios::Cargado("frmTRCO")->isVisible());
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(FrmMDATRTest, SectionButtonsOpenTheirScreensThroughTheRegistry) {
    abreAccion(5, "A11111111", "000");
    vgsFase = "IF";
    // Participants: absent in this edition, the standard message and the menu stays.
    pulsa(MenuAccion::InformeInicial);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.contains("FrmPARTR"));
    // The failed opening leaves the phase as it was. It becomes "II" below, once the screen can be
    // opened.
    EXPECT_EQ(vgsFase, "IF");
    ASSERT_NE(menu(), nullptr);

    conPantalla("FrmPARTR");
    pulsa(MenuAccion::InformeInicial);
    EXPECT_EQ(vgsFase, "II");
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(Formularios::Cargado("FrmPARTR")->isVisible());

    Formularios::Descarga("FrmPARTR");
    ASSERT_TRUE(Formularios::Muestra("FrmMDATR"));
    // Both reports use the same participants screen, and vgsFase tells them apart: "II" from the
    // initial report's button, "IF" from this one.
    pulsa(MenuAccion::InformeFinal);
    EXPECT_EQ(vgsFase, "IF");
    EXPECT_EQ(menu(), nullptr);

    Formularios::Descarga("FrmPARTR");
    conPantalla("FrmTRER");
    ASSERT_TRUE(Formularios::Muestra("FrmMDATR"));
    pulsa(MenuAccion::Difusion);
    EXPECT_TRUE(Formularios::Cargado("FrmTRER")->isVisible());
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(FrmMDATRTest, ADraftPrintsWithTheMenuLeftOpen) {
    abreAccion(5, "A11111111", "000");
    const bool pf = vgbOKPF;
    pulsa(MenuAccion::BorradorInicial);
    // No report file ships with the tests: the report's own error message.
    EXPECT_TRUE(Informe().operations().contains("report file: " + folder.path() + "/RPT/BINIC.RPT"))
        << Informe().operations().join('\n').toStdString();
    EXPECT_EQ(modal.count(), 1);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(marcos(), QList<int>({2}));
    EXPECT_EQ(vgbOKPF, pf);
    pulsa(MenuAccion::BorradorResultados);
    EXPECT_TRUE(
        Informe().operations().contains("report file: " + folder.path() + "/RPT/BRIEC.RPT"));

    // With its report file the draft gets the databases and the action's selection.
    QDir().mkpath(folder.path() + "/RPT");
    QFile binf(folder.path() + "/RPT/BINFC.RPT");
    ASSERT_TRUE(binf.open(QIODevice::WriteOnly));
    // The smallest report that can run: its query returns a constant and needs none of the
    // action's tables. What matters is the list of operations recorded around it.
    binf.write("<report><detail><query>SELECT 1 AS UNO</query></detail></report>");
    binf.close();
    pulsa(MenuAccion::BorradorFinal);
    const QStringList ops = Informe().operations();
    // The selection is built from the action opened above, with the entity's codes in quotes and
    // the file number 21 and id 5 without. Literals are wrapped in QString because the braced list
    // needs a single element type.
    for (const QString& op :
         {"data file 0: " + tr, "data file 1: " + dg,
          QString("selection: {TBBSTRAC.BSACNIF}='A11111111' AND {TBBSTRAC.BSACDISCRIMI}='000' "
                  "AND {TBBSTRAC.BSACNUMEXP}=21 AND {TBBSTRAC.BSACNRO}=5"),
          QString("window title: Informe Borrador")})
        EXPECT_TRUE(ops.contains(op)) << op.toStdString() << "\n" << ops.join('\n').toStdString();
    EXPECT_NE(menu(), nullptr);
}

TEST_F(FrmMDATRTest, ReturnShowsTheTrainingListWithTheCurrentFlags) {
    abreAccion(5, "A11111111", "000");
    // Changed just in the global, after the list has given its row to the menu. Column 30 must
    // show this value on return, which a list restored from its earlier state would not do.
    vgbOKPF = true;
    pulsa(MenuAccion::Volver);
    EXPECT_EQ(menu(), nullptr);
    ASSERT_NE(lista(), nullptr);
    EXPECT_TRUE(lista()->isVisible());
    EXPECT_TRUE(principal->Boton(BarraPrincipal::Entidades)->isEnabled());
    ListGrid& g = *lista()->Acciones();
    // The list comes back with the same action as its current row, so the column read next belongs
    // to action 5.
    EXPECT_EQ(g.value(2).toLong(), 5);
    EXPECT_TRUE(g.value(30).toBoolean());
}

}  // namespace
