// Every button whose design names a picture shows that picture, read from the
// button itself: on every registered screen, the load screen among them, and
// on the load screen's package chooser.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QImage>

#include "app/entities/FrmCarga.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "tests/app/screens/PantallasFixture.h"

namespace kestro::test {
namespace {

QImage imagen(const QIcon& icono) { return icono.pixmap(32, 32).toImage(); }

// The buttons of the window that name a picture and do not show it; in
// pnNombrados, how many name one.
QStringList sinIcono(QWidget* ventana, int& pnNombrados) {
    QStringList faltas;
    pnNombrados = 0;
    for (auto* b : ventana->findChildren<QAbstractButton*>()) {
        const QString recurso = b->property("Icono").toString();
        if (recurso.isEmpty()) continue;
        ++pnNombrados;
        if (b->icon().isNull() || imagen(b->icon()) != imagen(Icono_Recurso(recurso)))
            faltas << QStringLiteral("%1 \"%2\" does not show %3")
                          .arg(Nombre_Control(b, ventana), b->text(), recurso);
    }
    return faltas;
}

class IconosBotones : public PantallasTest {};

TEST_F(IconosBotones, EveryButtonShowsThePictureItsDesignNames) {
    QStringList nombres = Formularios::Registrados();
    std::sort(nombres.begin(), nombres.end());
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        QWidget* pantalla = abre(nombre, "C");
        ASSERT_NE(pantalla, nullptr);
        int nombrados = 0;
        const QStringList faltas = sinIcono(pantalla, nombrados);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
        if (nombre != QLatin1String("FrmCarga")) continue;
        // Accept, cancel and load.
        EXPECT_EQ(nombrados, 3);
        // The browse button opens the chooser: accept and cancel.
        int enElegidor = -1;
        QStringList faltasElegidor;
        modal.answer([&](QDialog& d) {
            faltasElegidor = sinIcono(&d, enElegidor);
            return int(QDialog::Rejected);
        });
        qobject_cast<FrmCarga*>(pantalla)->Boton(3)->click();
        EXPECT_EQ(enElegidor, 2);
        EXPECT_TRUE(faltasElegidor.isEmpty()) << faltasElegidor.join("\n").toStdString();
    }
}

}  // namespace
}  // namespace kestro::test
