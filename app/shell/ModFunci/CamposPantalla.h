#pragma once
// What every data screen does with its fields and title bars: an enabled input
// field turns light yellow while it has the focus, Enter moves to the next
// field, and two or three title bars stand at the top.

#include <QColor>
#include <QStringList>

class QEvent;
class QWidget;

// The background of an input field (a text box, a multi-line box or a list,
// editable or not) while it is enabled; a disabled field keeps the disabled
// look of the platform.
void Pinta_Fondo_Campo(QWidget* pcCampo, const QColor& pcColor);

// Prepares every text box and combo of the screen (once per field). Number
// fields (txtNumero) get the colour; their keys are their own filter's. A
// field whose screen handles its keys and colour itself carries the dynamic
// property "CampoPropio" = true and is left alone.
// Every command button of the screen (not check or option buttons) takes the
// focus when the mouse presses it, so the field being left runs its leave
// handlers, and what they queued on the screen, before the click's handler;
// when they put the focus back on their field, the click does not happen.
void Prepara_Campos(QWidget* pfPantalla);

// True for a focus-out that leaves the field: one caused by a message box, a
// window switch or a popup is not.
bool Deja_El_Campo(const QEvent* pcEvento);

// Puts the title bars BarraNX2(0..n-1) at the top of the screen, the full width,
// one under the other: the programme title (colour 2), the action (colour 5)
// and, on participant screens, the participant (colour 4).
void Pon_Barras_Titulo(QWidget* pfPantalla, const QStringList& psTitulos);
