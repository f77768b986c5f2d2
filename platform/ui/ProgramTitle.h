#pragma once
// The program's name, as it titles the program's own message boxes and marks its icon.

#include <QString>

namespace kestro::ui {

inline QString programTitle() { return QStringLiteral("KESTRO05"); }

}  // namespace kestro::ui
