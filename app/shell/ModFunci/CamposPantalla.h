#pragma once
// What every data screen does with its fields and title bars: an enabled input
// field turns light yellow while it has the focus, Enter moves to the next
// field, and two or three title bars stand at the top.

#include <QColor>
#include <QStringList>
#include <Qt>
#include <functional>

#include "lib/data/Coleccion.h"
#include "lib/messages/ClsTamsic.h"

class QObject;

class QEvent;
class QPlainTextEdit;
class QWidget;

// The background of an input field (a text box, a multi-line box or a list,
// editable or not) while it is enabled; a disabled field keeps the disabled
// look of the platform.
void Pinta_Fondo_Campo(QWidget* pcCampo, const QColor& pcColor);

// Prepares every text box and combo of the screen (once per field). A text
// box refuses control characters typed, pasted or dropped into it (a
// multi-line box keeps its line breaks, a line edit takes each as one
// blank): a line edit through its validator, as the number fields do, a
// multi-line box by taking them out again. Number
// fields (txtNumero) get the colour; their keys are their own filter's. A
// field whose screen handles its keys and colour itself carries the dynamic
// property "CampoPropio" = true and is left alone.
// Every command button of the program (not check or option buttons), however
// it is activated, first takes the focus, so the field being left runs its
// whole leave handler, and what it handed on through Tras_Dejar_Campo, before
// the click's handler; when they put the focus back on their field, the
// click does not happen (Boton_Activable).
void Prepara_Campos(QWidget* pfPantalla);

// Hands on what a leave handler must do after the focus change (a message, a
// refocus, a recomputation after the field's own formatting): it runs queued
// on pcContexto, or earlier, when a command button is activated first.
// Leave handlers use this and never a timer or a queued call of their own,
// which a click could overtake.
void Tras_Dejar_Campo(QObject* pcContexto, std::function<void()> pfTrabajo);
// Runs at once, in order, every work handed on and not yet run.
void Completa_Dejar_Campo();
// Moves the focus to the command button pcBoton (unless it has it) and
// completes the leave handlers; true when the button still has the focus, so
// its activation may go on.
bool Boton_Activable(QWidget* pcBoton, Qt::FocusReason piRazon = Qt::OtherFocusReason);

// A multi-line box takes no more than its column stores, piLargo
// characters with each line break counted as the two (CR LF) it is stored
// as, however the text comes; the rest of an edit is left out.
void Limita_Memo(QPlainTextEdit* pcMemo, int piLargo);

// True when psTexto holds no control character (CR and LF allowed when
// pbMultilinea).
bool Texto_Sin_Controles(const QString& psTexto, bool pbMultilinea);

// A save path's own check of its date boxes, whatever the focus did before:
// the first tagged text box bound to a date column of pcRegistro whose text
// is not a date gets message piMensaje with the icon the screen's own date
// check gives it, its containers come to the front and it takes the focus;
// false then, and nothing may be written.
bool Fechas_Registro_Validas(QWidget* pfPantalla, const T_RegistroPtr& pcRegistro,
                             int piMensaje = 8049, Tipo_Icono piIcono = TI_Informacion);

// True for a focus-out that leaves the field: one caused by a message box, a
// window switch or a popup is not.
bool Deja_El_Campo(const QEvent* pcEvento);

// The focus goes to the first control of pcZona that the user can see and
// reach: the lowest "TabIndex" among those that carry one, or else the first
// in the focus chain. False (nothing moves) when there is none.
bool Foco_Primer_Control(QWidget* pcZona);
// Once a screen shows: when the focus is on no control of the screen that
// the user can see (none at all, or one on a page that another page
// covers), or on a locked box, it goes to the first field the user can see
// and type into (or choose in); without one, to the first control that is
// not a locked box, and as a last resort to the first there is.
void Foco_A_La_Vista(QWidget* pfPantalla);

// The large bold "J" of the buttons that copy a person already recorded, in
// the family the other buttons are drawn in (the design's own is not at hand).
void Letra_Boton_J(QWidget* pcBoton);

// Puts the title bars BarraNX2(0..n-1) at the top of the screen, the full width,
// one under the other: the programme title (colour 2), the action (colour 5)
// and, on participant screens, the participant (colour 4).
void Pon_Barras_Titulo(QWidget* pfPantalla, const QStringList& psTitulos);
