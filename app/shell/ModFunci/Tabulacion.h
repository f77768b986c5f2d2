#pragma once
// The tab order of a screen. Qt widgets have no TabIndex of their own: each
// control that takes part carries it in the integer dynamic property
// "TabIndex", as a bound control carries its column in "Tag".

class QWidget;

// True when the user sees pcControl: it is shown, and no painted container
// laid over it (a page raised over its page) covers its middle.
bool Control_A_La_Vista(const QWidget* pcControl);

// The control Tab (pbAdelante) or Shift+Tab takes the focus to from
// pcDesde: the next one in the focus chain of its screen that the user sees,
// is enabled and takes the focus by Tab; nullptr when there is none.
QWidget* Siguiente_Control(QWidget* pcDesde, bool pbAdelante = true);

// Replaces vgaOrdenTabulacion with the screen's tagged controls that are not
// command buttons (hidden and disabled ones too), lowest tab index first, and
// chains the focus of every control that carries a tab index in that order,
// the command buttons without one after them, so that Tab goes from a page's
// last field to its buttons.
// A tagged control without a tab index is reported ("438-..." with OK only);
// the list then keeps what was gathered up to it and the chain is left alone.
void Carga_Orden_Tabulacion(QWidget* pfPantalla);
