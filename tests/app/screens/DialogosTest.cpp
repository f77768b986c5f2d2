// The dialogs and windows of the program as a user meets them in the main
// window: where they open and what Qt's own parts of them read.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "app/generation/FrmGDLA.h"
#include "app/generation/FrmTiEnv.h"
#include "app/shell/TraduccionQt.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/generation/GeneracionFixture.h"
#include "tests/app/screens/PantallasFixture.h"

using kestro::test::Genera;
using kestro::test::Soporte;

namespace kestro::test {
namespace {

class Dialogos : public PantallasTest {};

// Each opening of the medium choice stands in the same place, over the
// middle of the main window, however the earlier one was closed.
TEST_F(Dialogos, TheMediumChoiceOpensOverTheMainWindowEachTime) {
    ASSERT_NE(abre("FrmGDLA", "C"), nullptr);
    auto* generacion = qobject_cast<FrmGDLA*>(Formularios::Cargado("FrmGDLA"));
    ASSERT_NE(generacion, nullptr);
    QWidget* ventana = generacion->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    ui::ListGrid& g = *generacion->Acciones();
    QList<QPoint> sitios;
    for (int vez = 0; vez < 3; ++vez) {
        int fila = 1;
        while (fila <= g.rowCount() && g.isGroupRow(fila)) ++fila;
        ASSERT_TRUE(g.setCurrentRow(fila));
        g.setRowSelected(fila, true);
        modal.answer([&sitios](QDialog& d) {
            auto* eleccion = dynamic_cast<FrmTiEnv*>(&d);
            if (!eleccion) return int(QDialog::Rejected);
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            sitios << d.frameGeometry().center();
            eleccion->Boton(Soporte::Cancelar)->click();
            return d.result();
        });
        generacion->Boton(Genera::Generar)->click();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(sitios.size(), 3);
    const QPoint medio = ventana->frameGeometry().center();
    for (const QPoint& s : sitios) {
        SCOPED_TRACE(QString("%1,%2").arg(s.x()).arg(s.y()).toStdString());
        EXPECT_LE((s - medio).manhattanLength(), 2);
    }
}

// Printing without a printer asks for the PDF file in the program's language:
// the chooser's type column and its dates, read from the chooser itself.
TEST_F(Dialogos, ThePdfChooserReadsInTheProgramsLanguage) {
    for (const char* rpt : {"ACCLAC.rpt", "ACCLAE.rpt", "RESLAC.rpt", "RESLAE.rpt"})
        QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/reports/" + rpt,
                    folder.file(QStringLiteral("RPT/") + rpt));
    TempProgramFolder::exec(
        dg, {"UPDATE TBBSACCI SET FECGEN='15/03/2005 10:20:30' WHERE NIF='A11111111' AND "
             "IDACCION=7"});
    report::setPrinterSeam({[] { return false; }, {}});
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("Informes"));
    const QDateTime cuando(QDate(2005, 3, 15), QTime(10, 20));
    {
        QFile f(carpeta.filePath("anterior.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
        f.flush();
        ASSERT_TRUE(f.setFileTime(cuando, QFileDevice::FileModificationTime));
    }
    const struct {
        const char* letra;
        QLocale local;
        const char* carpeta;
    } casos[] = {
        {"C", QLocale(QLocale::Spanish, QLocale::Spain), "Carpeta"},
        {"E", QLocale(QLocale::Basque, QLocale::Spain), "Karpeta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra);
        ASSERT_NE(abre("FrmGDLA", c.letra), nullptr);
        Instala_Traduccion_Qt(QString::fromLatin1(c.letra));  // as the start and the switch do
        auto* generacion = qobject_cast<FrmGDLA*>(Formularios::Cargado("FrmGDLA"));
        ui::ListGrid& g = *generacion->Acciones();
        for (int f = 1; f <= g.rowCount(); ++f)
            if (g.setCurrentRow(f), !g.isGroupRow(f) && g.value(2).toLong() == 7)
                g.setRowSelected(f, true);
        QString tipo, fecha;
        modal.answer([&](QDialog& d) {
            auto* elige = qobject_cast<QFileDialog*>(&d);
            if (!elige) return int(QDialog::Rejected);
            elige->setDirectory(carpeta.path());
            d.show();
            auto* lista = d.findChild<QTreeView*>("treeView");
            if (!lista) return int(QDialog::Rejected);
            QAbstractItemModel* m = lista->model();
            // The folder's rows arrive from Qt's own reader.
            EXPECT_TRUE(QTest::qWaitFor([&] { return m->rowCount(lista->rootIndex()) > 1; }, 5000));
            for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r) {
                const QModelIndex nombre = m->index(r, 0, lista->rootIndex());
                if (nombre.data().toString() == QLatin1String("Informes"))
                    tipo = nombre.siblingAtColumn(2).data().toString();
                if (nombre.data().toString() == QLatin1String("anterior.pdf"))
                    fecha = nombre.siblingAtColumn(3).data().toString();
            }
            d.reject();
            return int(QDialog::Rejected);
        });
        modal.answer([](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        });
        generacion->Boton(Genera::Imprimir)->click();
        EXPECT_EQ(tipo, QString::fromUtf8(c.carpeta));
        EXPECT_EQ(fecha, c.local.toString(cuando, QLocale::ShortFormat));
        EXPECT_NE(fecha, QLocale::c().toString(cuando, QLocale::ShortFormat));
    }
}

}  // namespace
}  // namespace kestro::test
