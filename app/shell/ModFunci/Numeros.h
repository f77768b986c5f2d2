#pragma once
// The two forms of a number field's text: the edit form while it has the
// focus (1234567,5: optional "-", digits, one decimal comma, no group dots)
// and the display form otherwise (1.234.567,5: thousands dots, at most two
// decimals, cut and not rounded, an all-zero decimal part dropped). The
// separators are fixed, whatever the locale.

#include <QChar>
#include <QString>

// Display form of a text in edit form; never fails, "" gives "". It does not
// remove dots already present: format Quita_Puntos of a displayed text. A
// number in exponent form ("5,55E-17") is written out first (Texto_Calculo).
QString Formatea_Numero(const QString& psTexto);
// The text with every "." removed.
QString Quita_Puntos(const QString& psTexto);

// A computed amount (a sum, difference or product of amounts) rid of the
// binary noise of its arithmetic: rounded to nine decimals, so 999,94 - 1.000
// is -0,06 and 0,3 - (0,1 + 0,2) is 0, never -0.
double Redondea_Calculo(double pdValor);
// The edit form of a computed amount, Redondea_Calculo first: positional (never
// an exponent), at most 15 significant digits, decimal comma, no group dots.
// Not a number or infinite gives "0".
QString Texto_Calculo(double pdValor);

// The key handling of the number fields, as one decision per typed character.
enum class Resultado_Tecla {
    Acepta,     // the field takes the character
    Rechaza,    // the character is dropped
    Siguiente,  // Enter: the focus moves to the next field
};

constexpr int kLimiteCampoNumero = 9;
constexpr char16_t kTeclaRetroceso = 8;
constexpr char16_t kTeclaIntro = 13;

// A typed character against the field's current text: digits and backspace go
// through, Enter moves on, a comma only in a decimal field that holds none;
// once the text holds piLimite characters only Enter and backspace go through.
Resultado_Tecla Filtra_Tecla_Numero(QChar pcTecla, const QString& psTexto,
                                    int piLimite = kLimiteCampoNumero, bool pbDecimal = false);

// Whether a number field may hold the text however it arrived (typed, pasted,
// dropped): its edit form (an optional leading "-", digits, a comma only in a
// decimal field and only one) of at most piLimite characters, or the display
// form of such a text, as the field shows it without the focus.
bool Texto_Campo_Numero_Valido(const QString& psTexto, int piLimite = kLimiteCampoNumero,
                               bool pbDecimal = false);
