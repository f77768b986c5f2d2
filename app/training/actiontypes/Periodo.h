#pragma once
// The period check of a training detail's save, shared by the screens that
// hold a start and an end date.

#include <functional>

class QLineEdit;

// A start before 2004 gives 8072; a start after the end gives 8034 once
// pfAlFrente has brought the detail to the front. The focus goes to the start.
bool Periodo_Valido(QLineEdit* pcInicio, QLineEdit* pcFin, const std::function<void()>& pfAlFrente);
