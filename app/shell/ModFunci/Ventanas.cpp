/*
 * Fixes a window's size and works out its place from the full geometry of its screen. Centring
 * uses the window's current size, so any fixed size has to be set before it.
 */
#include "app/shell/ModFunci/Ventanas.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/ui/WindowClose.h"

namespace {
constexpr int kPantallaPequena = 600;

// Can still be null when there is no screen at all, so callers test the result.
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

// For 800 x 574 on a 1024 x 768 screen at 0,0 the corner is (112, 97); on 640 x 480 the halves are
// -80 and -47, so both are held at 0.
QPoint Esquina_Centrada(const QRect& pzPantalla, const QSize& ptVentana) {
    // On a screen smaller than the window its corner stays on the screen,
    // so that its title and toolbar (and "Salir" with them) can be reached.
    return {std::max(pzPantalla.left(),
                     pzPantalla.left() + (pzPantalla.width() - ptVentana.width()) / 2),
            std::max(pzPantalla.top(),
                     pzPantalla.top() + (pzPantalla.height() - ptVentana.height()) / 2)};
}

void Centra_Ventana(QWidget& pcVentana) {
    const QScreen* pantalla = pantallaDe(pcVentana);
    if (!pantalla) return;
    pcVentana.move(Esquina_Centrada(pantalla->geometry(), pcVentana.size()));
}
