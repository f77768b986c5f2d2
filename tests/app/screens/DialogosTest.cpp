// The dialogs and windows of the program as a user meets them in the main
// window: where they open and what Qt's own parts of them read.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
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

class Dialogos : public PantallasTest {
  protected:
    // The generation screen's reports, printed with no printer: to a PDF file.
    void informesSinImpresora() {
        for (const char* rpt : {"ACCLAC.rpt", "ACCLAE.rpt", "RESLAC.rpt", "RESLAE.rpt"})
            QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/reports/" + rpt,
                        folder.file(QStringLiteral("RPT/") + rpt));
        TempProgramFolder::exec(
            dg, {"UPDATE TBBSACCI SET FECGEN='15/03/2005 10:20:30' WHERE NIF='A11111111' AND "
                 "IDACCION=7"});
        report::setPrinterSeam({[] { return false; }, {}});
    }

    // The generation screen in the language, project 7 chosen to print.
    FrmGDLA* generacionConProyecto(const char* letra) {
        if (!abre("FrmGDLA", letra)) return nullptr;
        Instala_Traduccion_Qt(QString::fromLatin1(letra));  // as the start and the switch do
        auto* generacion = qobject_cast<FrmGDLA*>(Formularios::Cargado("FrmGDLA"));
        ui::ListGrid& g = *generacion->Acciones();
        for (int f = 1; f <= g.rowCount(); ++f)
            if (g.setCurrentRow(f), !g.isGroupRow(f) && g.value(2).toLong() == 7)
                g.setRowSelected(f, true);
        return generacion;
    }

    // Prints from the generation screen and reads the PDF chooser it opens,
    // shown on the folder with its rows read; the chooser and the report's
    // preview are then closed.
    void leeElegidor(FrmGDLA& generacion, const QString& carpeta,
                     const std::function<void(QDialog&, QTreeView&)>& lee) {
        modal.answer([&](QDialog& d) {
            auto* elige = qobject_cast<QFileDialog*>(&d);
            if (!elige) return int(QDialog::Rejected);
            elige->setDirectory(carpeta);
            d.show();
            auto* lista = d.findChild<QTreeView*>("treeView");
            if (!lista) return int(QDialog::Rejected);
            QAbstractItemModel* m = lista->model();
            // The folder's rows arrive from Qt's own reader.
            EXPECT_TRUE(QTest::qWaitFor([&] { return m->rowCount(lista->rootIndex()) > 1; }, 5000));
            QCoreApplication::processEvents();
            lee(d, *lista);
            d.reject();
            return int(QDialog::Rejected);
        });
        modal.answer([](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        });
        generacion.Boton(Genera::Imprimir)->click();
    }

    // A file of the given size, last modified then.
    static bool fichero(const QString& ruta, qsizetype tamano, const QDateTime& cuando) {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(QByteArray(tamano, 'x'));
        f.flush();
        return f.setFileTime(cuando, QFileDevice::FileModificationTime);
    }
};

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
    informesSinImpresora();
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("Informes"));
    const QDateTime cuando(QDate(2005, 3, 15), QTime(10, 20));
    ASSERT_TRUE(fichero(carpeta.filePath("anterior.pdf"), 4, cuando));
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
        FrmGDLA* generacion = generacionConProyecto(c.letra);
        ASSERT_NE(generacion, nullptr);
        QString tipo, fecha;
        leeElegidor(*generacion, carpeta.path(), [&](QDialog&, QTreeView& lista) {
            QAbstractItemModel* m = lista.model();
            for (int r = 0; r < m->rowCount(lista.rootIndex()); ++r) {
                const QModelIndex nombre = m->index(r, 0, lista.rootIndex());
                if (nombre.data().toString() == QLatin1String("Informes"))
                    tipo = nombre.siblingAtColumn(2).data().toString();
                if (nombre.data().toString() == QLatin1String("anterior.pdf"))
                    fecha = nombre.siblingAtColumn(3).data().toString();
            }
        });
        EXPECT_EQ(tipo, QString::fromUtf8(c.carpeta));
        EXPECT_EQ(fecha, c.local.toString(cuando, QLocale::ShortFormat));
        EXPECT_NE(fecha, QLocale::c().toString(cuando, QLocale::ShortFormat));
    }
}

// The PDF chooser opens wide enough to read its columns: every name, size,
// type and date of the folder whole, within the list, in both languages.
TEST_F(Dialogos, ThePdfChooserOpensWideEnoughForItsColumns) {
    informesSinImpresora();
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("Informes anteriores"));
    ASSERT_TRUE(fichero(carpeta.filePath(QString::fromUtf8("Relación de proyectos de 2005.pdf")),
                        1234567, QDateTime(QDate(2005, 12, 28), QTime(23, 58))));
    for (const char* letra : {"C", "E"}) {
        SCOPED_TRACE(letra);
        FrmGDLA* generacion = generacionConProyecto(letra);
        ASSERT_NE(generacion, nullptr);
        QStringList faltas;
        int filas = 0;
        leeElegidor(*generacion, carpeta.path(), [&](QDialog& d, QTreeView& vista) {
            QTreeView* lista = &vista;
            QAbstractItemModel* m = lista->model();
            if (const QString png = qEnvironmentVariable("KESTRO_PANTALLAS_PNG"); !png.isEmpty())
                d.grab().save(QStringLiteral("%1/ArchivoPdf_%2.png").arg(png, letra));
            const QFontMetrics fm(lista->font());
            const int margen =
                2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
            // The headings of the size, type and date.
            QHeaderView* cabecera = lista->header();
            for (int c = 1; c < 4; ++c) {
                const QString titulo = m->headerData(c, Qt::Horizontal).toString();
                if (QFontMetrics(cabecera->font()).horizontalAdvance(titulo) + margen >
                    cabecera->sectionSize(c))
                    faltas << QStringLiteral("heading \"%1\" in %2")
                                  .arg(titulo)
                                  .arg(cabecera->sectionSize(c));
            }
            for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r) {
                ++filas;
                for (int c = 0; c < 4; ++c) {
                    const QModelIndex i = m->index(r, c, lista->rootIndex());
                    const QString texto = i.data().toString();
                    QRect sitio = lista->visualRect(i);
                    // The name follows its icon.
                    if (c == 0) sitio.setLeft(sitio.left() + lista->iconSize().width() + 4);
                    if (fm.horizontalAdvance(texto) + margen > sitio.width() ||
                        !lista->viewport()->rect().contains(lista->visualRect(i)))
                        faltas << QStringLiteral("column %1 \"%2\": needs %3 in %4 at %5")
                                      .arg(c)
                                      .arg(texto)
                                      .arg(fm.horizontalAdvance(texto) + margen)
                                      .arg(sitio.width())
                                      .arg(lista->visualRect(i).x());
                }
            }
        });
        EXPECT_GE(filas, 2);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
    }
}

}  // namespace
}  // namespace kestro::test
