#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/shell/Strings.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {

// What a label of the box would leave out of its text, measured with its font.
QString Recorte(const QLabel& linea) {
    const QFontMetrics fm(linea.font());
    const QString texto = linea.text();
    if (!linea.wordWrap()) {
        if (fm.horizontalAdvance(texto) > linea.width()) return "wider than its row";
        if (fm.height() > linea.height()) return "taller than its row";
        return {};
    }
    const QRect r = fm.boundingRect(QRect(0, 0, linea.width(), 1 << 20),
                                    Qt::TextWordWrap | Qt::AlignHCenter, texto);
    if (r.width() > linea.width()) return "a word wider than the line";
    if (r.height() > linea.height()) return "more rows than the line holds";
    return {};
}

// Every message of the string table (texts 8000 to 8999), in both languages,
// shows whole in the box: no line is cut, and every line lies inside the box
// and above the buttons.
TEST(MensajesCompletos, CadaMensajeDeLaTablaSeVeEntero) {
    ModalRecorder modal;
    ClsTamsic caja;
    int mensajes = 0;
    for (int idioma : {1, 2}) {
        for (int n = 8000; n < 9000; ++n) {
            const QString texto = LoadResString(idioma * 10000 + n);
            if (texto.isEmpty()) continue;
            ++mensajes;
            modal.answer([&](QDialog& d) {
                const auto* boton = d.findChild<QPushButton*>("Boton");
                for (const QLabel* linea : d.findChildren<QLabel*>("Mensaje")) {
                    if (linea->isHidden()) continue;
                    EXPECT_EQ(Recorte(*linea), QString())
                        << n << " " << linea->text().toStdString();
                    EXPECT_LE(linea->geometry().right(), d.width()) << n;
                    EXPECT_LE(linea->geometry().bottom(), boton->y()) << n;
                }
                return ModalRecorder::clickButton(d, idioma == 1 ? "Aceptar" : "Onartu");
            });
            caja.Mensaje("KESTRO05", texto, TI_Informacion, TB_Aceptar, idioma == 1 ? "C" : "E");
        }
    }
    EXPECT_GT(mensajes, 200);
    EXPECT_EQ(modal.count(), mensajes);
}

}  // namespace
