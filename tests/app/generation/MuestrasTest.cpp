// The samples a new user tries first, as the build ships them: the sample
// package loaded through the load routine, and the sample training folder's
// databases (the shipped schema with the rows of data/sample).

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "app/entities/ModDisqu.h"
#include "app/generation/FrmGDTR.h"
#include "app/generation/FrmTiEnv.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/insertion/project/FrmLAIN.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/entities/LoadFixture.h"
#include "tests/app/generation/GeneracionFixture.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

class EjemploInsercionTest : public GeneracionFixture {
  protected:
    void SetUp() override {
        GeneracionFixture::SetUp();
        Registra_Formularios_Insercion();
    }
    void TearDown() override {
        Formularios::Descarga_Todos();
        GeneracionFixture::TearDown();
    }
    // The shipped package loaded as the load screen does it.
    void carga() {
        const QStringList esquema =
            createTablesFrom(loadSchemaFiles(KESTRO_SOURCE_DIR), packageTables());
        const QString paquete = usuario.filePath("EJEMPLO.J05");
        QString error;
        ASSERT_TRUE(makePackage(shippedSamplePackage(esquema, kNIF, kClave), paquete, &error))
            << error.toStdString();
        ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(paquete));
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

    QTemporaryDir usuario;
};

TEST_F(EjemploInsercionTest, EveryProjectOfTheShippedPackageIsGrantedAndOpensItsIncome) {
    carga();
    // One project of every menu variant, each joined to its granted row.
    EXPECT_EQ(laValue("SELECT group_concat(BSLA_SUBTIPO || BSLA_IDPRO, ' ') FROM "
                      "(SELECT * FROM TBBSILPR_J ORDER BY BSLA_IDPRO)"),
              "IL1 AC2 ES3 AC4 IL5 806 877");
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
    ASSERT_EQ(proyectos.size(), 7);
    for (const QString& p : proyectos) {
        const QStringList c = p.split('|');
        vgsAccSubtipo = c[0];
        vgiAccId = int16_t(c[1].toInt());
        vgiAccExpediente = int16_t(c[2].toInt());
        vgsAccNombre = c[3];
        modal.clear();
        ASSERT_TRUE(Formularios::Muestra("FrmLAIN")) << p.toStdString();
        auto* ingresos = qobject_cast<FrmLAIN*>(Formularios::Cargado("FrmLAIN"));
        ASSERT_NE(ingresos, nullptr);
        EXPECT_EQ(modal.count(), 0) << p.toStdString();
        EXPECT_TRUE(ingresos->Boton(1)->isEnabled()) << p.toStdString();
        EXPECT_FALSE(ingresos->txtNumero(4)->text().isEmpty()) << p.toStdString();
        Formularios::Descarga("FrmLAIN");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The sample training folder: entity G00654321/000, file 51.
class EjemploFormacionTest : public GeneracionFixture {
  protected:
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
    }
    void TearDown() override {
        Formularios::Descarga("FrmGDTR");
        Formularios::Quita_Registro("FrmGDTR");
        Formularios::Quita_Registro("FrmTiEnv");
        GeneracionFixture::TearDown();
    }
};

TEST_F(EjemploFormacionTest, TheSeminarsInitialReportIsOfferedCompleteAndGeneratesAtOnce) {
    Formularios::Muestra("FrmGDTR");
    auto* p = qobject_cast<FrmGDTR*>(Formularios::Cargado("FrmGDTR"));
    ASSERT_NE(p, nullptr);
    p->Pon_Reloj(&GeneracionFixture::reloj);
    ListGrid& g = *p->Acciones();
    // One named group per action, and the seminars' initial report the one validated phase.
    int grupos = 0, completa = 0;
    QStringList validadas;
    for (int r = 1; r <= g.rowCount(); ++r) {
        g.setCurrentRow(r);
        if (g.isGroupRow(r)) {
            ++grupos;
            continue;
        }
        EXPECT_FALSE(g.value(8).toText().isEmpty()) << r;
        if (g.value(9).toBoolean()) {
            validadas << g.value(7).toText() + "/" + g.value(1).toText();
            completa = r;
        }
    }
    EXPECT_EQ(grupos, 10);
    EXPECT_EQ(validadas, QStringList{"6/1"});
    ASSERT_GT(completa, 0);
    g.setCurrentRow(completa);
    EXPECT_EQ(g.value(8).toText(), "Seminarios de empleo");

    g.setCurrentRow(completa);
    const QRect zona = g.view()->visualRect(g.view()->currentIndex());
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, Qt::ControlModifier, zona.center());
    ASSERT_EQ(g.selectedRows(), std::vector<int>{completa});
    ASSERT_TRUE(p->Boton(0)->isEnabled());
    modal.answer([](QDialog& d) { return ModalRecorder::clickButton(d, Texto(9005)); });
    modal.press(QString::fromUtf8("Sí"));
    QTest::mouseClick(p->Boton(0), Qt::LeftButton);
    ASSERT_GE(modal.count(), 2);
    EXPECT_EQ(modal.last().text, Texto(8076));
    const QString tr = folder.basesPath() + shippedFileName("BASTR");
    EXPECT_EQ(TempProgramFolder::scalar(tr,
                                        "SELECT BSTRENII || BSTRFEII FROM TBBSTRAC_J WHERE "
                                        "BSTRNRO = 6"),
              QString("-1") + kSello);
    EXPECT_TRUE(QFile::exists(folder.file("C/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/G00654321000/") +
                              "BSTR0512311530.J04"));
    // The printed initial report: the action's participant counts, never
    // counted yet, read 0 in its row as they do in its total.
    const auto& hoja = Informe().lastReport().pages.at(0);
    double fila = -1;
    for (const auto& i : hoja.items)
        if (i.text == QLatin1String("Seminarios de empleo")) fila = i.rect.top();
    ASSERT_GE(fila, 0);
    int ceros = 0;
    for (const auto& i : hoja.items)
        if (i.rect.top() == fila && i.text == QLatin1String("0")) ++ceros;
    EXPECT_EQ(ceros, 3);
}

}  // namespace
