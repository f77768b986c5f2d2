#pragma once
// The library's own string table: the button captions of both languages.

#include <QString>

namespace tamsic {

// Text number language x 10000 + n (1 Spanish, 2 Basque); empty when unknown.
QString LoadResString(int id);

}  // namespace tamsic
