#pragma once
// Size and placement rules of the main window and of the full-size dialogs.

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
// The window in the centre of its screen.
void Centra_Ventana(QWidget& pcVentana);
