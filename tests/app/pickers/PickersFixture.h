#pragma once
// The shipped databases in a temporary program folder, the program-wide state
// pointing at them, the pickers registered, and the dialogs answered through
// the modal seam.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "app/pickers/FrmRECU.h"
#include "app/pickers/RegistroSelectores.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModVarCom.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/pickers/Seleccion.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

namespace kestro::test {

class PickersFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        buildShippedDatabases(folder);
        vgsRutaBases = folder.basesPath();
        vgsBaseDG = shippedFileName("BASDG");
        vgsBaseInsercion = shippedFileName("BASLA");
        vgsBaseFormacion = shippedFileName("BASTR");
        vgsBaseAux = shippedFileName("BASAUX");
        vgsBasePrograma = vgsBaseInsercion;
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        Registra_Selectores();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Formularios::Descarga_Todos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModVarCom::Reinicia();
    }

    QString dg() const { return vgsRutaBases + vgsBaseDG; }
    QString la() const { return vgsRutaBases + vgsBaseInsercion; }
    QString tr() const { return vgsRutaBases + vgsBaseFormacion; }
    QString aux() const { return vgsRutaBases + vgsBaseAux; }

    // Opens the form modally; the lambda works the dialog like a user would.
    template <class Form, class Fn>
    int open(const QString& name, Fn work) {
        modal.answer([work](QDialog& d) {
            auto& form = dynamic_cast<Form&>(d);
            form.show();
            work(form);
            return d.result();
        });
        const int result = Formularios::Muestra_Modal(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return result;
    }

    // Whoever called, an empty list answers the choice with 8001 and stays open.
    void emptyListAsksForARecord(std::initializer_list<const char*> callers) {
        vgsEntNIF = "Z99999999";
        for (const char* llamante : callers) {
            SCOPED_TRACE(llamante);
            vgsPantallaLlamante = llamante;
            vgbRecuElegido = false;
            modal.clear();
            open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
                EXPECT_EQ(f.Datos()->rowCount(), 0);
                f.Boton(Seleccion::Seleccionar)->click();
                EXPECT_TRUE(f.isVisible());
                f.Boton(Seleccion::Cancelar)->click();
            });
            ASSERT_EQ(modal.count(), 2);
            EXPECT_EQ(modal.seen()[1].text, QString::fromUtf8("Debe seleccionar el registro."));
            EXPECT_EQ(modal.seen()[1].icon, int(TI_Error));
            EXPECT_FALSE(vgbRecuElegido);
        }
    }

    static void doubleClickRow(ui::ListGrid* grid, int row) {
        ASSERT_TRUE(grid->setCurrentRow(row));
        QTreeView* view = grid->view();
        const QRect r = view->visualRect(view->currentIndex());
        // A double click is a click and then the second press.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QStringList column(ui::ListGrid* grid, int c, bool withGroups = false) {
        QStringList out;
        for (int r = 1; r <= grid->rowCount(); ++r) {
            grid->setCurrentRow(r);
            if (grid->isGroupRow(r) && !withGroups) continue;
            out << (grid->isGroupRow(r) ? "[" + grid->value(c).toText() + "]"
                                        : grid->value(c).toText());
        }
        return out;
    }
    // The first data row whose column c shows the text.
    static int rowWith(ui::ListGrid* grid, int c, const QString& text) {
        for (int r = 1; r <= grid->rowCount(); ++r) {
            grid->setCurrentRow(r);
            if (!grid->isGroupRow(r) && grid->value(c).toText() == text) return r;
        }
        return 0;
    }
    static bool loaded(const QString& name) { return Formularios::EstaCargado(name); }

    // The data rows whose cell in column c does not show its whole text, the
    // indentation of the groups counted.
    static QStringList cutCells(ui::ListGrid* grid, int c) {
        QTreeView* view = grid->view();
        QStringList cut;
        for (int r = 1; r <= grid->rowCount(); ++r) {
            grid->setCurrentRow(r);
            if (grid->isGroupRow(r)) continue;
            const QString text = grid->value(c).toText();
            const QRect cell = view->visualRect(view->currentIndex().siblingAtColumn(c - 1));
            if (view->fontMetrics().horizontalAdvance(text) + 6 > cell.width()) cut << text;
        }
        return cut;
    }

    // Grabbed to a picture, the visible data rows draw column c's text whole:
    // the ink of each cell spans the text's width (an elided text is shorter).
    static void expectShownWhole(ui::ListGrid* grid, int c) {
        QTreeView* view = grid->view();
        grid->setCurrentRow(1);  // a group band: no data row in the selected colours
        QCoreApplication::processEvents();
        const QImage image = view->viewport()->grab().toImage();
        int checked = 0;
        for (int r = 2; r <= grid->rowCount(); ++r) {
            if (grid->isGroupRow(r)) continue;
            grid->setCurrentRow(r);
            const QString text = grid->value(c).toText();
            const QRect cell = view->visualRect(view->currentIndex().siblingAtColumn(c - 1));
            if (cell.bottom() >= image.height() || text.isEmpty()) continue;
            // Ink: what differs from the cell's own background at its right end.
            const QColor back = image.pixelColor(cell.right() - 1, cell.center().y());
            const auto ink = [&](const QColor& p) {
                return std::abs(p.red() - back.red()) + std::abs(p.green() - back.green()) +
                           std::abs(p.blue() - back.blue()) >
                       120;
            };
            int left = cell.right(), right = -1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = std::max(0, cell.left()); x <= cell.right(); ++x)
                    if (ink(image.pixelColor(x, y))) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_GE(right - left + 1, view->fontMetrics().horizontalAdvance(text) - 3)
                << text.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    // A graphical button: its picture in the upper half, its caption whole below it.
    static void expectPictureAboveCaption(QPushButton* button) {
        const QImage image = button->grab().toImage();
        const int w = image.width(), h = image.height();
        int coloured = 0;
        for (int y = 3; y < h / 2; ++y)
            for (int x = 3; x < w - 3; ++x)
                if (image.pixelColor(x, y).hsvSaturation() > 100) ++coloured;
        EXPECT_GT(coloured, 20) << button->text().toStdString();
        int left = w, right = -1;
        for (int y = h / 2 + 2; y < h - 3; ++y)
            for (int x = 3; x < w - 3; ++x)
                if (image.pixelColor(x, y).lightness() < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const int caption = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_GE(right - left + 1, caption - 3) << button->text().toStdString();
    }

    TempProgramFolder folder;
    ModalRecorder modal;
};

}  // namespace kestro::test
