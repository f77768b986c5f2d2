// The samples a new user tries first, as the build ships them: the sample
// package loaded through the load routine, and the sample training folder's
// databases (the shipped schema with the rows of data/sample).

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

#include "app/entities/ModDisqu.h"
#include "app/entities/RegistroEntidades.h"
#include "app/generation/EnvioFormacion.h"
#include "app/generation/EnvioInsercion.h"
#include "app/generation/FrmGDTR.h"
#include "app/generation/FrmTiEnv.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/insertion/expenses/FrmLAGA.h"
#include "app/insertion/project/FrmLAIN.h"
#include "app/insertion/project/FrmMDALA.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/Strings.h"
#include "app/training/action/FrmTRIN.h"
#include "platform/report/PageLayout.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/entities/LoadFixture.h"
#include "tests/app/generation/GeneracionFixture.h"
#include "tests/app/insertion/project/ProyectoFixture.h"
#include "tests/app/training/action/PantallasEconomicas.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

// A stored amount to its last binary digit.
QString Exacto(const QString& columna) {
    // Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
    // stored amounts; -3000 comes out as "-3000.0". NULL becomes the word Null, which keeps it
    // distinct from an amount and stops it from turning a longer || expression into NULL.
    return "CASE WHEN " + columna + " IS NULL THEN 'Null' ELSE printf('%!.17g', " + columna +
           ") END";
}

// The grand total of a printed report's last column.
QString Total_Informe(const kestro::report::LaidOutReport& r) {
    using kestro::report::PageItem;
    // Looks for the text TOTAL and takes the rightmost text whose vertical centre lies less than
    // one unit from it. Later matches overwrite earlier ones, so the last TOTAL found wins; a
    // report without one gives an empty string.
    QString total;
    for (const auto& hoja : r.pages)
        for (const PageItem& i : hoja.items) {
            if (i.kind != PageItem::Text || i.text != QLatin1String("TOTAL")) continue;
            // Starts again at each TOTAL, so a wider row met earlier cannot hide this row's last
            // column.
            double derecha = -1;
            for (const PageItem& j : hoja.items)
                if (j.kind == PageItem::Text &&
                    std::abs(j.rect.center().y() - i.rect.center().y()) < 1 &&
                    j.rect.right() > derecha) {
                    derecha = j.rect.right();
                    total = j.text;
                }
        }
    return total;
}

// The projects of an insertion database, as the action list opens them.
struct Proyecto {
    // tipo is BSLA_ACCI followed by BSLA_IN_TIPO, with NULL read as empty; nombre is BSLA_DENCOR.
    QString subtipo, nombre, tipo;
    int16_t id, expediente;
};
// Reads the whole table through one scalar: columns joined with | and rows with ;, so neither
// character may occur in a name. IFNULL matters because a NULL operand makes the whole ||
// expression NULL, and group_concat leaves such rows out. An empty table yields one piece that is
// not five fields long, hence an empty list.
QList<Proyecto> Proyectos(const QString& la) {
    QList<Proyecto> proyectos;
    const QStringList filas =
        TempProgramFolder::scalar(
            la,
            "SELECT group_concat(BSLA_SUBTIPO || '|' || BSLA_IDPRO || '|' || BSLA_NUMEXP || "
            "'|' || BSLA_DENCOR || '|' || IFNULL(BSLA_ACCI, '') || IFNULL(BSLA_IN_TIPO, ''), ';')"
            " FROM TBBSILPR_J")
            .split(';');
    for (const QString& f : filas) {
        const QStringList c = f.split('|');
        if (c.size() == 5)
            proyectos << Proyecto{c[0], c[3], c[4], int16_t(c[1].toInt()), int16_t(c[2].toInt())};
    }
    return proyectos;
}

// The project as opening it from the action list leaves the program-wide state.
void Abre_Proyecto(const Proyecto& p, const QString& dg) {
    // vgsEntNIF is read below but not set here, so the entity must have been chosen first.
    vgsAccPrograma = "FD";
    vgsBasePrograma = vgsBaseInsercion;
    vgsAccSubtipo = p.subtipo;
    vgiAccId = p.id;
    vgiAccExpediente = p.expediente;
    vgsAccNombre = p.nombre;
    vgsAccTipoProyecto = p.tipo;
    const QString fila = TempProgramFolder::scalar(
        dg, QString("SELECT OKDA || OKDP || OKDG || OKDI || OKDE FROM TBBSACCI WHERE NIF='%1' AND "
                    "SUBTIPO='%2' AND IDACCION=%3")
                .arg(vgsEntNIF, p.subtipo)
                .arg(p.id));
    // The five flags arrive as one string, -1 for true and a single character for false, so each
    // step drops two characters or one. "-10-100" gives true, false, true, false, false. The order
    // here must match the columns of the SELECT.
    bool* flags[] = {&vgbOKDA, &vgbOKDP, &vgbOKDG, &vgbOKDI, &vgbOKDE};
    QString resto = fila;
    for (bool* f : flags) {
        *f = resto.startsWith("-1");
        resto = resto.mid(*f ? 2 : 1);
    }
}

// Closing the expense menu and the income screen, each opened from the
// project menu that offers it, in either order and with nothing typed, leaves
// the project one justified amount: the index row's is the project row's, to
// the last digit. A project whose menu offers neither keeps the one the load
// stored.
void Comprueba_Un_Justificado(const QString& dg, const QString& la, ModalRecorder& modal) {
    // Looked up again on each use, so that no pointer from before a screen was opened or closed is
    // reused.
    const auto menu = [] { return qobject_cast<FrmMDALA*>(Formularios::Cargado("FrmMDALA")); };
    // Subtype ES leaves the expense menu through a different button than the others. Either way
    // the expense form must be gone and the project menu loaded, since the next step presses a
    // button on it.
    const auto cierraGastos = [&menu] {
        Pulsa(menu()->Boton(MenuProyecto::Gastos));
        auto* gastos = qobject_cast<FrmLAGA*>(Formularios::Cargado("FrmLAGA"));
        ASSERT_NE(gastos, nullptr);
        Pulsa(gastos->Boton(vgsAccSubtipo == "ES" ? MenuGastos::MenuPrincipalDelPlan
                                                  : MenuGastos::MenuPrincipal));
        ASSERT_EQ(Formularios::Cargado("FrmLAGA"), nullptr);
        ASSERT_NE(menu(), nullptr);
    };
    const auto cierraIngresos = [&menu] {
        Pulsa(menu()->Boton(MenuProyecto::Ingresos));
        auto* ingresos = qobject_cast<FrmLAIN*>(Formularios::Cargado("FrmLAIN"));
        ASSERT_NE(ingresos, nullptr);
        // Unlike the expense menu, this screen is left by the same button whatever the subtype.
        Pulsa(ingresos->Boton(IngresosProyecto::MenuPrincipal));
        ASSERT_EQ(Formularios::Cargado("FrmLAIN"), nullptr);
        ASSERT_NE(menu(), nullptr);
    };
    const QList<Proyecto> proyectos = Proyectos(la);
    // Without this an empty project list would let the loops below pass with nothing checked.
    ASSERT_FALSE(proyectos.isEmpty());
    // The second round runs on the databases the first one left; only the index amounts of
    // projects with an economic screen are blanked again.
    for (const bool gastosPrimero : {true, false}) {
        for (const Proyecto& p : proyectos) {
            SCOPED_TRACE((p.subtipo + QString::number(p.id) +
                          (gastosPrimero ? " expenses first" : " income first"))
                             .toStdString());
            Abre_Proyecto(p, dg);
            const QString clave =
                QString(" WHERE BSLA_NIF='%1' AND BSLA_SUBTIPO='%2' AND BSLA_IDPRO=%3")
                    .arg(vgsEntNIF, p.subtipo)
                    .arg(p.id);
            const QString fila = QString(" WHERE NIF='%1' AND SUBTIPO='%2' AND IDACCION=%3")
                                     .arg(vgsEntNIF, p.subtipo)
                                     .arg(p.id);
            const QString indice = "SELECT " + Exacto("BSJUS") + " FROM TBBSACCI" + fila;
            const QString proyecto = "SELECT " + Exacto("BSLA_IJUS") + " FROM TBBSILPR_J" + clave;
            // The reference figure, read before the project's screens open. Later comparisons are
            // with this text and not just between the two tables, so a screen that changed both
            // rows alike would still be caught.
            const QString justificado = TempProgramFolder::scalar(la, proyecto);
            ASSERT_NE(justificado, "Null");
            ASSERT_TRUE(Formularios::Muestra("FrmMDALA"));
            ASSERT_NE(menu(), nullptr);
            // Slot 0 is expenses, slot 1 income. They decide both how the index row is prepared
            // and which of the steps below run.
            const bool pasos[] = {menu()->Boton(MenuProyecto::Gastos)->isEnabled(),
                                  menu()->Boton(MenuProyecto::Ingresos)->isEnabled()};
            // The amounts as the load leaves a project whose screens store them.
            if (pasos[0] || pasos[1])
                TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET BSGAST=NULL, BSOFIN=NULL, "
                                             "BSIPRO=NULL, BSJUS=NULL" +
                                             fila});
            else
                EXPECT_EQ(TempProgramFolder::scalar(dg, indice), justificado);
            // With the index amounts blanked above, a match after a step shows that closing that
            // screen brought the figure back. The check follows each step, so the first screen
            // alone must already restore it.
            for (int paso = 0; paso < 2; ++paso) {
                // With gastosPrimero true, step 0 gives true (expenses) and step 1 false (income);
                // with it false, the two swap.
                const bool gastos = (paso == 0) == gastosPrimero;
                if (!pasos[gastos ? 0 : 1]) continue;
                modal.clear();
                if (gastos)
                    cierraGastos();
                else
                    cierraIngresos();
                // Closing an untouched screen must raise no message box. The recorder was cleared
                // just before, so the count belongs to this step alone.
                EXPECT_EQ(modal.count(), 0) << paso;
                EXPECT_EQ(TempProgramFolder::scalar(dg, indice), justificado) << paso;
                EXPECT_EQ(TempProgramFolder::scalar(la, proyecto), justificado) << paso;
            }
            // Unloaded so that the next project's Muestra does not find this project's menu still
            // there.
            Formularios::Descarga("FrmMDALA");
            borraPendientes();
        }
    }
}

// Fixture for the insertion package: carga() builds the sample package, unpacks it and loads it
// into the fixture's databases, and the tests then drive the screens on the result. A test calls
// carga() itself, before choosing the entity.
class EjemploInsercionTest : public GeneracionFixture {
  protected:
    void SetUp() override {
        GeneracionFixture::SetUp();
        Registra_Formularios_Insercion();
    }
    void TearDown() override {
        // Open forms go first, while the fixture they work on is still in place.
        Formularios::Descarga_Todos();
        GeneracionFixture::TearDown();
    }
    // The shipped package loaded as the load screen does it.
    void carga() {
        const QStringList esquema =
            createTablesFrom(loadSchemaFiles(KESTRO_SOURCE_DIR), packageTables());
        const QString paquete = usuario.filePath("EJEMPLO.J05");
        QString error;
        // The same kNIF and kClave build the package, pass the entity check and load the data, so
        // a change to one use has to reach the others.
        ASSERT_TRUE(makePackage(shippedSamplePackage(esquema, kNIF, kClave), paquete, &error))
            << error.toStdString();
        ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(paquete));
        // The entity check and the load are given no file names, so the names for an insertion
        // load are put in the program-wide variables before they run.
        vgsBaseCargaInsercion = "DBBSJLAD.mde";
        vgsLogCargaInsercion = "LOGBSJLA.txt";
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
        ASSERT_TRUE(ModDisqu::fm_Comprobar_Entidad(kNIF, kClave));
        ASSERT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
        ModDisqu::Limpia_Carga();
    }
    QString laValue(const QString& sql) const { return TempProgramFolder::scalar(la, sql); }

    // Holds the package file and is deleted with the fixture.
    QTemporaryDir usuario;
};

// Checks the load in two ways: by query, that the projects have their grant figures and justified
// amounts, and through the screen, that the income form opens for each without a message, with
// saving enabled and number box 4 filled.
TEST_F(EjemploInsercionTest, EveryProjectOfTheShippedPackageIsGrantedAndOpensItsIncome) {
    carga();
    // One project of every menu variant, each joined to its granted row.
    EXPECT_EQ(laValue("SELECT group_concat(BSLA_SUBTIPO || BSLA_IDPRO, ' ') FROM "
                      "(SELECT * FROM TBBSILPR_J ORDER BY BSLA_IDPRO)"),
              "IL1 AC2 ES3 AC4 IL5 806 877");
    // The LEFT JOIN keeps projects with no partner in TBBSILPR_G, whose columns then read NULL, so
    // the count covers both a missing grant row and a grant row lacking an amount.
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILPR_J J LEFT JOIN TBBSILPR_G G ON "
                      "J.BSLA_NIF = G.BSLA_NIF AND J.BSLA_DISCRIMI = G.BSLA_DISCRIMI AND "
                      "J.BSLA_SUBTIPO = G.BSLA_SUBTIPO AND J.BSLA_IDPRO = G.BSLA_IDPRO "
                      "WHERE G.BSLA_NIF IS NULL OR G.BSLA_TOTAL_F IS NULL "
                      "OR G.ImporteSubvProyecto IS NULL"),
              "0");
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILPR_J WHERE BSLA_IJUS IS NULL"), "0");
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI WHERE BSSUBV IS NULL"), "0");

    eligeEntidad(kNIF, "001");
    vgsAccPrograma = "FD";
    vgsBasePrograma = vgsBaseInsercion;
    const QStringList proyectos =
        laValue(
            "SELECT group_concat(BSLA_SUBTIPO || '|' || BSLA_IDPRO || '|' || BSLA_NUMEXP || "
            "'|' || BSLA_DENCOR, ';') FROM TBBSILPR_J")
            .split(';');
    // Guards the loop below, because splitting an empty result would still give one piece.
    ASSERT_EQ(proyectos.size(), 7);
    for (const QString& p : proyectos) {
        const QStringList c = p.split('|');
        // Sets only the subtype, id, file and name; the section flags and the project type, which
        // Abre_Proyecto also fills, are left alone here.
        vgsAccSubtipo = c[0];
        vgiAccId = int16_t(c[1].toInt());
        vgiAccExpediente = int16_t(c[2].toInt());
        vgsAccNombre = c[3];
        modal.clear();
        ASSERT_TRUE(Formularios::Muestra("FrmLAIN")) << p.toStdString();
        auto* ingresos = qobject_cast<FrmLAIN*>(Formularios::Cargado("FrmLAIN"));
        ASSERT_NE(ingresos, nullptr);
        EXPECT_EQ(modal.count(), 0) << p.toStdString();
        EXPECT_TRUE(ingresos->Boton(IngresosProyecto::Grabar)->isEnabled()) << p.toStdString();
        EXPECT_FALSE(ingresos->txtNumero(4)->text().isEmpty()) << p.toStdString();
        Formularios::Descarga("FrmLAIN");
        // Objects given to deleteLater wait for an event loop that the test body does not return
        // to, so their deletion is delivered by hand before the next project opens the same form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs the shared check on the freshly loaded package, after making sure that no index row lacks
// its BSSUBV.
TEST_F(EjemploInsercionTest, EveryProjectKeepsOneJustifiedAmountWhicheverScreenClosesLast) {
    carga();
    eligeEntidad(kNIF, "001");
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI A WHERE BSSUBV IS NULL"), "0");
    Comprueba_Un_Justificado(dg, la, modal);
}

// What the project menu greys out no screen can complete: the load gives
// those sections complete, so every project of the package can be finished.
TEST_F(EjemploInsercionTest, TheSectionsTheProjectMenuGreysOutComeComplete) {
    carga();
    eligeEntidad(kNIF, "001");
    // Indexed by button number, 1 to 4; slot 0 is a filler. vgbOKDE is left out because it does
    // not hang on a single button: it is checked below only when both expenses and income are
    // greyed out.
    const bool* flags[] = {nullptr, &vgbOKDA, &vgbOKDP, &vgbOKDG, &vgbOKDI};
    QStringList apagadas;
    for (const Proyecto& p : Proyectos(la)) {
        SCOPED_TRACE((p.subtipo + QString::number(p.id)).toStdString());
        // Must come before the flags are read, since the pointers above lead to the globals this
        // call fills from the project's index row.
        Abre_Proyecto(p, dg);
        ASSERT_TRUE(Formularios::Muestra("FrmMDALA"));
        auto* menu = qobject_cast<FrmMDALA*>(Formularios::Cargado("FrmMDALA"));
        ASSERT_NE(menu, nullptr);
        QStringList estas;
        for (int b = 1; b <= 4; ++b) {
            if (menu->Boton(b)->isEnabled()) continue;
            estas << QString::number(b);
            EXPECT_TRUE(*flags[b]) << b;
        }
        if (!menu->Boton(MenuProyecto::Gastos)->isEnabled() &&
            !menu->Boton(MenuProyecto::Ingresos)->isEnabled()) {
            EXPECT_TRUE(vgbOKDE);
        }
        // Projects with nothing greyed out leave no entry, so the final list names just the
        // exceptions: "80:1,3,4" means subtype 80 with buttons 1, 3 and 4 disabled.
        if (!estas.isEmpty()) apagadas << p.subtipo + ":" + estas.join(',');
        Formularios::Descarga("FrmMDALA");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(apagadas, QStringList({"80:1,3,4", "87:2"}));
    // The sections that do apply still wait for the user.
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI WHERE SUBTIPO NOT IN ('80', '87') AND "
                      "(OKDA OR OKDP OR OKDG OR OKDI OR OKDE)"),
              "0");
}

// A project whose menu greys out both its expenses and its income can store
// no amount on a screen: with nothing opened it travels with the justified
// amount its project row holds, and once every project's offered screens
// are closed both reports of the run add the same total.
TEST_F(EjemploInsercionTest, AProjectWithoutEconomicScreensIsSentWithItsJustifiedAmount) {
    carga();
    eligeEntidad(kNIF, "001");
    const QList<Proyecto> proyectos = Proyectos(la);
    ASSERT_EQ(proyectos.size(), 7);
    const auto menu = [] { return qobject_cast<FrmMDALA*>(Formularios::Cargado("FrmMDALA")); };
    // Collects subtype plus id, so the "806" expected below is project 6 of subtype 80.
    QStringList sinEconomia;
    for (const Proyecto& p : proyectos) {
        const QString nombre = p.subtipo + QString::number(p.id);
        SCOPED_TRACE(nombre.toStdString());
        Abre_Proyecto(p, dg);
        ASSERT_TRUE(Formularios::Muestra("FrmMDALA"));
        ASSERT_NE(menu(), nullptr);
        const bool gastos = menu()->Boton(MenuProyecto::Gastos)->isEnabled();
        const bool ingresos = menu()->Boton(MenuProyecto::Ingresos)->isEnabled();
        if (!gastos && !ingresos) sinEconomia << nombre;
        // What the menu offers, opened and left with nothing typed.
        if (gastos) {
            Pulsa(menu()->Boton(MenuProyecto::Gastos));
            auto* f = qobject_cast<FrmLAGA*>(Formularios::Cargado("FrmLAGA"));
            ASSERT_NE(f, nullptr);
            Pulsa(f->Boton(p.subtipo == "ES" ? MenuGastos::MenuPrincipalDelPlan
                                             : MenuGastos::MenuPrincipal));
            ASSERT_NE(menu(), nullptr);
        }
        if (ingresos) {
            Pulsa(menu()->Boton(MenuProyecto::Ingresos));
            auto* f = qobject_cast<FrmLAIN*>(Formularios::Cargado("FrmLAIN"));
            ASSERT_NE(f, nullptr);
            Pulsa(f->Boton(IngresosProyecto::MenuPrincipal));
            ASSERT_NE(menu(), nullptr);
        }
        Formularios::Descarga("FrmMDALA");
        borraPendientes();
    }
    ASSERT_EQ(sinEconomia, QStringList({"806"}));

    std::vector<kestro::report::LaidOutReport> informes;
    // Replaces the printer with two callbacks: the first answers true, the second copies each
    // laid-out report into informes, so that its page items can be read after the run. It must be
    // in place before fm_Generar_Envio is called.
    kestro::report::setPrinterSeam(
        {[] { return true; },
         [&informes](const kestro::report::LaidOutReport& r, bool) { informes.push_back(r); }});
    QList<T_AccionGenerada> seleccion;
    for (const Proyecto& p : proyectos)
        seleccion << T_AccionGenerada{p.subtipo, p.id, "Fendor", p.nombre, p.expediente, ""};
    EnvioInsercion::Estado estado;
    modal.clear();
    ASSERT_TRUE(
        EnvioInsercion::fm_Generar_Envio(estado, "KELVORO", seleccion, &GeneracionFixture::reloj));
    // The message with text 8076 must be the only one; a warning along the way would make the
    // count two.
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8076));
    const auto enviadas = filasXml(trabajo() + vgsNombreXML + ".xml", "TBBSACCI");
    ASSERT_EQ(enviadas.size(), 7);

    // Project 6, "80": the amounts the load stored, to the last digit.
    const QString fila = " FROM TBBSILPR_J WHERE BSLA_SUBTIPO='80' AND BSLA_IDPRO=6";
    const QString indice = " FROM TBBSACCI WHERE SUBTIPO='80' AND IDACCION=6";
    EXPECT_EQ(laValue("SELECT " + Exacto("BSLA_IJUS") + fila), "-3000.0");
    EXPECT_EQ(dgValue("SELECT " + Exacto("BSJUS") + indice),
              laValue("SELECT " + Exacto("BSLA_IJUS") + fila));
    // The other index amounts are matched with their project-row columns in this order: BSGAST
    // with BSLA_IMPPRE, BSOFIN with BSLA_INGENT, BSIPRO with BSLA_INGPRO_J. Joined with |, they
    // need a single comparison, and Exacto keeps a NULL among them visible.
    EXPECT_EQ(dgValue("SELECT " + Exacto("BSGAST") + " || '|' || " + Exacto("BSOFIN") +
                      " || '|' || " + Exacto("BSIPRO") + indice),
              laValue("SELECT " + Exacto("BSLA_IMPPRE") + " || '|' || " + Exacto("BSLA_INGENT") +
                      " || '|' || " + Exacto("BSLA_INGPRO_J") + fila));
    // Four values are added per sent row of subtype 80, so the comparison below also fails when
    // that row is missing or sent twice. The XML has "-3000" where Exacto gives "-3000.0".
    QStringList enviada;
    for (const auto& e : enviadas)
        if (e.value("SUBTIPO") == "80")
            enviada << e.value("BSGAST") << e.value("BSOFIN") << e.value("BSIPRO")
                    << e.value("BSJUS");
    EXPECT_EQ(enviada, QStringList({"0", "0", "0", "-3000"}));

    // "Relación de proyectos" adds the index rows, "Resumen económico" the
    // project rows: one total.
    ASSERT_EQ(informes.size(), 2u);
    // Settles which report is which before the totals are compared by position.
    EXPECT_TRUE(informes[0].text().contains(Texto(495)));
    EXPECT_TRUE(informes[1].text().contains(Texto(496)));
    // Pinned to a figure first, because Total_Informe returns an empty string when it finds no
    // total, and two empty strings would compare equal.
    EXPECT_EQ(Total_Informe(informes[1]), "-15.000,00");
    EXPECT_EQ(Total_Informe(informes[0]), Total_Informe(informes[1]));
}

// The sample training folder: entity G00654321/000, file 51.
class EjemploFormacionTest : public GeneracionFixture {
  protected:
    // Builds the training folder directly instead of loading a package: the sample databases
    // first, then the two report templates, then the chosen entity and the programme GV.
    void SetUp() override {
        GeneracionFixture::SetUp();
        buildSampleDatabases(folder);
        for (const char* r : {"ACTR_II_IF_C.rpt", "ACTR_II_IF_E.rpt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/reports/" + r,
                                    folder.file(QStringLiteral("RPT/") + r)));
        vgsNombreFormacion = "BSTREN05";
        eligeEntidad("G00654321", "000");
        vgsEntRazon = QString::fromUtf8("Asociación Muestra de Formación");
        vgsPrograma = "GV";
        vgsBasePrograma = vgsBaseFormacion;
        Registra_FrmGDTR();
        Registra_FrmTiEnv();
        Registra_Formularios_Insercion();
    }
    void TearDown() override {
        Formularios::Descarga_Todos();
        Formularios::Descarga("FrmGDTR");
        // The names leave the registry only after their forms have been unloaded.
        Formularios::Quita_Registro("FrmGDTR");
        Formularios::Quita_Registro("FrmTiEnv");
        GeneracionFixture::TearDown();
    }
};

// Sample action 1 with a management invoice of 470,4 beside its direct costs
// of 1.386,13: the 25 % cap binds and the total cost, 1.25 x 1.386,13 =
// 1.732,6625, has four decimals.
class TopeGestionTest : public EjemploFormacionTest {
  protected:
    void SetUp() override {
        EjemploFormacionTest::SetUp();
        Registra_Formularios_Entidades();
        Registra_FrmMDATR();
        Registra_frmTRFA();
        Registra_frmTRCO();
        Registra_FrmTRIN();
        // The path is set once the base setup has built the sample databases; both the insert
        // below and cifras() use it.
        tr = folder.basesPath() + shippedFileName("BASTR");
        // A quarter of 1386.13 is 346.5325, less than the invoice's 470.4, so the cap decides the
        // cost: 1386.13 + 346.5325 = 1732.6625. With four decimals, rounding to cents in one table
        // and not in the other would show.
        TempProgramFolder::exec(
            tr, {"INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA, "
                 "GA81NDOC, GA81IDEN, GA81TIPG, GA81CONC, GA81NIFP, GA81PROV, GA81FORP, "
                 "GA81FECF, GA81FECP, GA81NFAC, GA81IMFA, GA81IIVA, GA81IMPU, GA81IMPO, GA81OK) "
                 "VALUES ('G00654321', '000', 51, 1, 3, '3', '01', '02', 'Gestión del curso', "
                 "'B00111222', 'Gestoría Ejemplo SL', '01', '2005-06-10', '2005-06-20', "
                 "'G-2005/7', 470.4, 0, 100, 470.4, -1)"});
    }
    void TearDown() override {
        // The base teardown unloads the forms, so it has to run before their names are removed
        // here.
        EjemploFormacionTest::TearDown();
        for (const char* f : {"FrmMDATR", "frmTRFA", "frmTRCO", "FrmTRIN"})
            Formularios::Quita_Registro(f);
    }

    FrmMDATR* menu() { return Menu_Accion(); }
    // "Grabar" with the fees typed, then "Menu Principal".
    void grabaIngresos(const std::vector<std::pair<int, const char*>>& pmTecleos = {}) {
        // Starts from the action's menu and must end on it, so that another step can follow. With
        // no typed values it saves the form as it was opened, which lets the test repeat the save
        // without changing the figures.
        Pulsa(menu()->Boton(MenuAccion::Ingresos));
        auto* in = qobject_cast<FrmTRIN*>(Formularios::Cargado("FrmTRIN"));
        ASSERT_NE(in, nullptr);
        // Filled only when empty, so a repeated save keeps the value it finds.
        if (in->txtDato(0)->text().isEmpty()) in->txtDato(0)->setText("D-1");
        for (const auto& [n, t] : pmTecleos) Teclea_Y_Deja(in->txtNumero(n), t);
        modal.clear();
        Pulsa(in->Boton(Ingresos::Grabar));
        // Saving must raise one message, text 8021; leaving right afterwards must raise none.
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, Texto(8021));
        modal.clear();
        Pulsa(in->Boton(Ingresos::MenuPrincipal));
        EXPECT_EQ(modal.count(), 0);
        ASSERT_NE(menu(), nullptr);
    }
    // The action's cost, income and amount still to justify as its
    // justification row holds them, each followed by the index row's when
    // the two differ in any binary digit.
    QStringList cifras() {
        const QString fila =
            " FROM TBBSTRAC_J WHERE BSTRNIF='G00654321' AND BSTRNEXP=51 AND BSTRNRO=1";
        const QString indice =
            " FROM TBBSACCI WHERE NIF='G00654321' AND SUBTIPO='GV' AND IDACCION=1";
        QStringList leidas;
        // Pairs each justification column with its index column. The comparison uses Exacto, while
        // the value returned is the plain reading: equal rows give "1732.6625", and an index
        // holding 1732.5 would give "1732.6625 / 1732.5", which fails the test with both figures
        // in view.
        for (const auto& [j, a] : {std::pair{"BSTRCOST", "BSGAST"}, std::pair{"BSTRINGR", "BSINGR"},
                                   std::pair{"BSTRSUBJ", "BSJUS"}}) {
            const QString enFila = TempProgramFolder::scalar(tr, "SELECT " + Exacto(j) + fila);
            const QString enIndice = dgValue("SELECT " + Exacto(a) + indice);
            leidas << TempProgramFolder::scalar(tr, QString("SELECT %1").arg(j) + fila) +
                          (enFila == enIndice ? QString() : " / " + enIndice);
        }
        return leidas;
    }

    QString tr;
};

// Whichever order the invoice, own-cost and income screens are closed in,
// "Grabar" on the income screen among them, the action's cost, income and
// amount still to justify are one figure each, to the last digit, in its
// justification row, its index row and the submission.
TEST_F(TopeGestionTest, TheCappedCostKeepsItsFourDecimalsWhicheverScreenClosesLast) {
    vgbHayFormacion = true;
    Elige_Accion(1);
    // The invoice just entered; the fees of one row.
    Cierra_Facturas();
    // 12,5 in box 1 and 3 in box 5 give an income of 12.5 x 3 = 37.5.
    grabaIngresos({{1, "12,5"}, {5, "3"}});
    // In the order cifras() returns them. Cost less income is 1732.6625 - 37.5 = 1695.1625, and
    // the third figure lies 12000 below that.
    const QStringList esperadas = {"1732.6625", "37.5", "-10304.8375"};
    ASSERT_EQ(cifras(), esperadas);

    using Paso = std::function<void()>;
    // The steps are wrapped as functions so that an order is plain data in the table below. camino
    // closes invoices and own costs through one combined helper, where the other steps handle a
    // single screen each.
    const Paso facturas = [] { Cierra_Facturas(); };
    const Paso camino = [] { Cierra_Facturas_Y_Costes(); };
    const Paso costes = [] { Cierra_Costes(); };
    const Paso ingresos = [this] { grabaIngresos(); };
    // Three screens have 3 x 2 x 1 = 6 orders, listed first; the last entry replaces the separate
    // invoice and cost steps with camino.
    const struct {
        const char* orden;
        std::vector<Paso> pasos;
    } ordenes[] = {
        {"invoices, own costs, income", {facturas, costes, ingresos}},
        {"invoices, income, own costs", {facturas, ingresos, costes}},
        {"own costs, invoices, income", {costes, facturas, ingresos}},
        {"own costs, income, invoices", {costes, ingresos, facturas}},
        {"income, invoices, own costs", {ingresos, facturas, costes}},
        {"income, own costs, invoices", {ingresos, costes, facturas}},
        {"income, then invoices on to own costs", {ingresos, camino}},
    };
    // The orders run one after another on the same databases, so each starts from what the
    // previous one left. The figures are checked after each step, not just at the end of an order.
    for (const auto& o : ordenes) {
        SCOPED_TRACE(o.orden);
        for (size_t i = 0; i < o.pasos.size(); ++i) {
            o.pasos[i]();
            EXPECT_EQ(cifras(), esperadas) << i;
        }
    }
    Pulsa(menu()->Boton(MenuAccion::Volver));

    // The economic data of action 1 sent: the same figures in both tables.
    QString sello;
    modal.clear();
    // 51 and 1 are the file and action numbers that cifras() also selects by.
    ASSERT_TRUE(EnvioFormacion::fm_Generar_Envio(sello, "DISCODURO",
                                                 {{0, 0, 51, 1, "Curso de soldadura", 3, false}},
                                                 &GeneracionFixture::reloj));
    const QString xml = cache.path() + "/kestro05/TEMP/KESTRO05/" + vgsNombreXML + ".xml";
    const auto acciones = filasXml(xml, "TBBSACCI");
    const auto justificaciones = filasXml(xml, "TBBSTRAC_J");
    ASSERT_EQ(acciones.size(), 1);
    ASSERT_EQ(justificaciones.size(), 1);
    // Each justification value sits beside its index counterpart. The XML has a decimal comma,
    // hence "1732,6625" where the query gave "1732.6625".
    const QStringList enviadas = {justificaciones[0].value("BSTRCOST"), acciones[0].value("BSGAST"),
                                  justificaciones[0].value("BSTRINGR"), acciones[0].value("BSINGR"),
                                  justificaciones[0].value("BSTRSUBJ"), acciones[0].value("BSJUS")};
    EXPECT_EQ(enviadas, QStringList({"1732,6625", "1732,6625", "37,5", "37,5", "-10304,8375",
                                     "-10304,8375"}));
}

// Goes through the generation screen as a user would: finds the one validated phase, selects it,
// generates, and then checks the stamp in the database, the file delivered and the printed report.
TEST_F(EjemploFormacionTest, TheSeminarsInitialReportIsOfferedCompleteAndGeneratesAtOnce) {
    Formularios::Muestra("FrmGDTR");
    auto* p = qobject_cast<FrmGDTR*>(Formularios::Cargado("FrmGDTR"));
    ASSERT_NE(p, nullptr);
    p->Pon_Reloj(&GeneracionFixture::reloj);
    ListGrid& g = *p->Acciones();
    // One named group per action, and the seminars' initial report the one validated phase.
    int grupos = 0, completa = 0;
    QStringList validadas;
    // Grid rows count from 1. Group rows are only counted, since the checks on columns 8 and 9 are
    // meant for the phase rows.
    for (int r = 1; r <= g.rowCount(); ++r) {
        g.setCurrentRow(r);
        if (g.isGroupRow(r)) {
            ++grupos;
            continue;
        }
        EXPECT_FALSE(g.value(8).toText().isEmpty()) << r;
        // completa keeps the row for the click below. With several validated rows it would hold
        // the last one, but the comparison of validadas fails in that case.
        if (g.value(9).toBoolean()) {
            validadas << g.value(7).toText() + "/" + g.value(1).toText();
            completa = r;
        }
    }
    EXPECT_EQ(grupos, 11);
    EXPECT_EQ(validadas, QStringList{"6/1"});
    ASSERT_GT(completa, 0);
    g.setCurrentRow(completa);
    EXPECT_EQ(g.value(8).toText(), "Seminarios de empleo");

    g.setCurrentRow(completa);
    // The rectangle is that of the current index, so completa must be the current row first. It is
    // in viewport coordinates, which is why the click is sent to the viewport and not to the view.
    const QRect zona = g.view()->visualRect(g.view()->currentIndex());
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::ControlModifier, zona.center());
    ASSERT_EQ(g.selectedRows(), std::vector<int>{completa});
    ASSERT_TRUE(p->Boton(Genera::Generar)->isEnabled());
    // Both replies are set before the click, because the boxes open while the click is being
    // handled.
    modal.answer([](QDialog& d) { return ModalRecorder::clickButton(d, Texto(9005)); });
    modal.press(QString::fromUtf8("Sí"));
    QTest::mouseClick(p->Boton(Genera::Generar), Qt::LeftButton);
    ASSERT_GE(modal.count(), 2);
    EXPECT_EQ(modal.last().text, Texto(8076));
    const QString tr = folder.basesPath() + shippedFileName("BASTR");
    // Flag and stamp are read as one string: -1 from BSTRENII followed by kSello from BSTRFEII.
    EXPECT_EQ(TempProgramFolder::scalar(tr,
                                        "SELECT BSTRENII || BSTRFEII FROM TBBSTRAC_J WHERE "
                                        "BSTRNRO = 6"),
              QString("-1") + kSello);
    EXPECT_TRUE(QFile::exists(folder.file("C/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/G00654321000/") +
                              "BSTR0512311530.J04"));
    // The printed initial report: the action's participant counts, never
    // counted yet, read 0 in its row as they do in its total.
    const auto& hoja = Informe().lastReport().pages.at(0);
    // -1 stands for not found and is ruled out by the assertion below. The top of the action's
    // name then identifies its row on the page.
    double fila = -1;
    for (const auto& i : hoja.items)
        if (i.text == QLatin1String("Seminarios de empleo")) fila = i.rect.top();
    ASSERT_GE(fila, 0);
    int ceros = 0;
    // Counts only texts that are exactly 0 and share the name's top, so a "10" or the zeros of a
    // total line at another height do not add to the three.
    for (const auto& i : hoja.items)
        if (i.rect.top() == fila && i.text == QLatin1String("0")) ++ceros;
    EXPECT_EQ(ceros, 3);
}

// The training entity's insertion project keeps one justified amount too.
TEST_F(EjemploFormacionTest, TheInsertionProjectKeepsOneJustifiedAmount) {
    // la must point at the sample folder's insertion database before the shared check, which reads
    // the projects and their amounts through it.
    la = folder.basesPath() + shippedFileName("BASLA");
    Comprueba_Un_Justificado(dg, la, modal);
}

}  // namespace
