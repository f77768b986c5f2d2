#include "app/shell/ModFunci/Ventanas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/WindowClose.h"

namespace {
constexpr int kPantallaPequena = 600;

const QScreen* pantallaDe(const QWidget& ventana) {
    const QScreen* pantalla = ventana.screen();
    return pantalla ? pantalla : QGuiApplication::primaryScreen();
}
}  // namespace

void Dimensiona_Formulario(QWidget& pcFormulario) {
    pcFormulario.setFixedSize(kAnchoVentana, kAltoVentana);
}

void Quita_Cerrar(QWidget& pcVentana) { kestro::ui::removeCloseCommand(pcVentana); }

void Al_Borde_Superior(QWidget& pcVentana) {
    const QScreen* pantalla = pantallaDe(pcVentana);
    if (pantalla && pantalla->geometry().height() <= kPantallaPequena)
        pcVentana.move(pcVentana.x(), pantalla->geometry().top());
}

void Centra_Ventana(QWidget& pcVentana) {
    const QScreen* pantalla = pantallaDe(pcVentana);
    if (!pantalla) return;
    const QRect zona = pantalla->geometry();
    pcVentana.move(zona.left() + (zona.width() - pcVentana.width()) / 2,
                   zona.top() + (zona.height() - pcVentana.height()) / 2);
}
