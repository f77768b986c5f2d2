#pragma once
// Captions that fit: a screen designed for one font is drawn in another, and
// its texts are longer in one of its two languages.

class QWidget;

// Each label, button, check or option box and list box of the screen whose
// text (a list's widest entry) its font does not hold is widened into the
// free room beside it within its frame (a label towards the side it is not
// aligned to); a label that still does not fit wraps onto more lines, taking
// the free room below it. Nothing is moved over another control, and a
// caption that fits is left as designed. What is hidden (a page, a sub-frame,
// a control a choice shows) is fitted once it shows, among the controls that
// show with it.
void Ajusta_Rotulos(QWidget* pfPantalla);
