#pragma once
// Captions that fit: a screen designed for one font is drawn in another, and
// its texts are longer in one of its two languages.

class QWidget;

// Each label, button, check or option box and list box of the screen whose
// text (a list's widest entry) its font does not hold is widened into the
// free room beside it within its frame, towards the side it is not aligned
// to (a left-aligned caption keeps its left edge); a label that still does
// not fit is drawn a little smaller when that puts it on one line, or else
// wraps onto more lines, taking the free room below it, then above, and
// smaller again when even that room is short. Nothing is moved over another control, and a
// caption that fits is left as designed. What is hidden (a page, a sub-frame,
// a control a choice shows) is fitted once it shows, among the controls that
// show with it.
void Ajusta_Rotulos(QWidget* pfPantalla);
