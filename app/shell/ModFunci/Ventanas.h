#pragma once
// Size and placement rules of the main window and of the full-size dialogs.

class QPoint;
class QRect;
class QSize;
class QWidget;

constexpr int kAnchoVentana = 800;
constexpr int kAltoVentana = 574;

// Fixes the form at 800 x 574 pixels.
void Dimensiona_Formulario(QWidget& pcFormulario);
// Removes Close from the window: only the program can close it. Call before
// the window is first shown.
void Quita_Cerrar(QWidget& pcVentana);
// On a screen 600 pixels high or less, the window's top edge goes to the top
// of the screen; on a larger screen it stays where it is.
void Al_Borde_Superior(QWidget& pcVentana);
// The window in the centre of its screen, its top left corner kept on the
// screen when the screen is the smaller.
void Centra_Ventana(QWidget& pcVentana);
// Where that corner goes for a window of that size on that screen.
QPoint Esquina_Centrada(const QRect& pzPantalla, const QSize& ptVentana);
