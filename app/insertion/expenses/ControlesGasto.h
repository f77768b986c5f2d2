#pragma once
// The elements of the expense screens' control arrays, built in code: each
// carries the array's name as objectName and its index in "Index".

#include <QRect>

#include "platform/values/Value.h"

class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

// A frame of the screen: filled background, bold caption.
QGroupBox* Nuevo_Marco(QWidget* pcPadre, int piIndice, QRect pcZona);
// A command button with its picture over its caption.
QToolButton* Nuevo_Boton(QWidget* pcPadre, int piIndice, QRect pcZona);
// A number field: right-aligned, bold.
QLineEdit* Nuevo_Campo_Numero(QWidget* pcPadre, int piIndice, QRect pcZona);

// A stored value read leniently: Null, empty or a value of another kind is
// false, or 0.
bool Verdadero(const kestro::Value& pvValor);
double Numero(const kestro::Value& pvValor);
