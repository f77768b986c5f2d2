#pragma once
// Provider type codes of fields, from the Jet-like declared column types.

#include <QString>

namespace kestro::data {

namespace types {
constexpr int SmallInt = 2;  // Integer (16-bit)
constexpr int Integer = 3;   // Long
constexpr int Single = 4;
constexpr int Double = 5;
constexpr int Currency = 6;
constexpr int Date = 7;
constexpr int Boolean = 11;
constexpr int UnsignedTinyInt = 17;  // Byte
constexpr int Numeric = 131;
constexpr int Char = 129;
constexpr int VarWChar = 202;      // TEXT
constexpr int LongVarWChar = 203;  // MEMO
}  // namespace types

// Type code of a declared column type ("TEXT(50)", "SMALLINT", "DATETIME"...);
// -1 when the declaration is empty (an expression column).
int typeCodeForDeclaration(const QString& declared);

bool isNumberType(int code);

// The declared size of a text column ("TEXT(50)", "VARCHAR (9)"), 0 when none.
int declaredTextSize(const QString& declared);  // 2, 3, 4, 5, 6, 17, 20, 128, 131

}  // namespace kestro::data
