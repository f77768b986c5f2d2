/*
 * Reads declared column types as text and derives from them the provider's type code and the size
 * of a text column. The two parsers work independently on the same declaration and keep no state.
 */
#include "platform/provider/TypeCodes.h"

#include <QRegularExpression>

namespace kestro::data {

// The comparison is on the whole upper-cased name with any size cut off: " varchar (9)" becomes
// "VARCHAR" and gives 202. A name not listed falls through to VarWChar, so only an empty
// declaration gives -1.
int typeCodeForDeclaration(const QString& declared) {
    QString t = declared.trimmed().toUpper();
    if (t.isEmpty()) return -1;
    const int paren = t.indexOf('(');
    if (paren >= 0) t = t.left(paren).trimmed();
    if (t == "TEXT" || t == "VARCHAR" || t == "NVARCHAR" || t == "CHARTEXT" || t == "STRING")
        return types::VarWChar;
    if (t == "CHAR" || t == "NCHAR") return types::Char;
    if (t == "LONGTEXT" || t == "MEMOTEXT" || t == "NOTETEXT") return types::LongVarWChar;
    if (t == "SMALLINT" || t == "SHORT" || t == "INTEGER2") return types::SmallInt;
    if (t == "INTEGER" || t == "INT" || t == "LONG" || t == "COUNTER" || t == "AUTOINCREMENT" ||
        t == "INTEGER4")
        return types::Integer;
    if (t == "BYTE" || t == "TINYINT") return types::UnsignedTinyInt;
    if (t == "REAL" || t == "SINGLE" || t == "FLOAT4") return types::Single;
    if (t == "DOUBLE" || t == "FLOAT" || t == "FLOAT8" || t == "NUMBER") return types::Double;
    if (t == "CURRENCY" || t == "MONEY") return types::Currency;
    if (t == "DATETIME" || t == "DATE" || t == "TIME" || t == "TIMESTAMP") return types::Date;
    if (t == "BIT" || t == "YESNO" || t == "BOOLEAN" || t == "LOGICAL") return types::Boolean;
    if (t == "DECIMAL" || t == "NUMERIC") return types::Numeric;
    return types::VarWChar;
}

// Date (7) and Boolean (11) do not count as numbers, though Byte (17) does.
bool isNumberType(int code) {
    switch (code) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 17:
        case 20:
        case 128:
        case 131:
            return true;
        default:
            return false;
    }
}

int declaredTextSize(const QString& declared) {
    static const QRegularExpression size(
        QStringLiteral("^\\s*(?:N?VARCHAR|N?CHAR|TEXT|CHARTEXT|STRING)\\s*\\(\\s*(\\d+)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = size.match(declared);
    // "TEXT(50)" gives 50. "LONGTEXT(50)" and "DECIMAL(10,2)" do not match and give 0, as does a
    // size too large for an int.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace kestro::data
