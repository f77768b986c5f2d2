#pragma once
// The tab order of a screen. Qt widgets have no TabIndex of their own: each
// control that takes part carries it in the integer dynamic property
// "TabIndex", as a bound control carries its column in "Tag".

class QWidget;

// Replaces vgaOrdenTabulacion with the screen's tagged controls that are not
// command buttons (hidden and disabled ones too), lowest tab index first, and
// chains the focus of every control that carries a tab index in that order.
// A tagged control without a tab index is reported ("438-..." with OK only);
// the list then keeps what was gathered up to it and the chain is left alone.
void Carga_Orden_Tabulacion(QWidget* pfPantalla);
