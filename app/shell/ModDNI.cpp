/*
 * Works out and checks the control characters of Spanish identity numbers by position in psNumero:
 * position 1 is the kind character and the body starts at position 2. Valida_NIF and
 * Calcula_Letra_NIF both take a person's letter from CalculaLetraPersona, so the check and the
 * proposed letter follow one rule, while legal entities go to ValidaCIF. The two Persona routines
 * put the "0" in front and choose between NIE and DNI themselves.
 */
#include "app/shell/ModDNI.h"

namespace {
const QString kTablaDNI = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKET");
const QString kTablaCIF = QStringLiteral("JABCDEFGHI");
const QString kTiposConLetra = QStringLiteral("PQSN");

// Characters from..to (1-based, as the number is laid out) of the text.
QString Tramo(const QString& texto, int desde, int hasta) {
    if (desde > texto.size()) return {};
    return texto.mid(desde - 1, hasta - desde + 1);
}

// Value of the leading digits: blanks skipped, reading stops at any other
// character, no digit gives 0. At most eight digits are ever read, so a
// 32-bit value cannot overflow.
long ValorNumerico(const QString& texto) {
    long valor = 0;
    for (const QChar c : texto) {
        if (c == QLatin1Char(' ')) continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return valor;
}

// Position 2 of the number, in capitals. A number without a body gives a null character, which
// matches no prefix and so ends in NIF_NIE_Sin_Prefijo or NIF_DNI_Primer_Caracter.
QChar PrimerCaracterCuerpo(const QString& psNumero) {
    return psNumero.size() >= 2 ? psNumero.at(1).toUpper() : QChar();
}

enum class Clase { NIE, DNI, DNI_KLW };

struct LetraPersona {
    Clase clase = Clase::DNI;
    int16_t error = NIF_Correcto;  // when not 0, no letter
    QString letra;
};

// The rules shared by the check and the letter of a person's number.
LetraPersona CalculaLetraPersona(bool pbNIE, const QString& psNumero) {
    LetraPersona r;
    const QChar primero = PrimerCaracterCuerpo(psNumero);
    long numero = 0;
    if (pbNIE) {
        r.clase = Clase::NIE;
        if (primero != QLatin1Char('X') && primero != QLatin1Char('T') &&
            primero != QLatin1Char('W')) {
            r.error = NIF_NIE_Sin_Prefijo;
            return r;
        }
        // The prefix letter stays out of the number: "0X1234567" reads 1234567, remainder 19,
        // letter "L".
        numero = ValorNumerico(Tramo(psNumero, 3, 9));
    } else if (primero.isDigit() && primero.unicode() < 128) {
        r.clase = Clase::DNI;
        // The limit of 128 above turns away digits of other scripts, which isDigit accepts but
        // ValorNumerico cannot read. Here the first character counts too: "012345678" reads
        // 12345678, remainder 14, letter "Z".
        numero = ValorNumerico(Tramo(psNumero, 2, 9));
    } else if (primero == QLatin1Char('K') || primero == QLatin1Char('L') ||
               primero == QLatin1Char('W')) {
        r.clase = Clase::DNI_KLW;
        numero = ValorNumerico(Tramo(psNumero, 3, 9));
    } else {
        r.error = NIF_DNI_Primer_Caracter;
        return r;
    }
    r.letra = Letra_DNI(int16_t(numero % 23));
    return r;
}

// Adds the digits in positions 2 to 8, doubling every other one from the first and adding up the
// two digits of a double above 9; the control is what the sum lacks to the next ten. 1234567 gives
// 2+2+6+4+1+6+5 = 26, so the control is 4, or "D" as a letter.
int16_t ValidaCIF(const QString& psLetraCIF, const QString& psNumero) {
    int suma = 0;
    for (int posicion = 2; posicion <= 8; ++posicion) {
        int d = int(ValorNumerico(Tramo(psNumero, posicion, posicion)));
        if (posicion % 2 == 0) {  // d1, d3, d5, d7
            d *= 2;
            if (d > 9) d = d / 10 + d % 10;
        }
        suma += d;
    }
    const int resto = suma % 10;
    const int control = resto == 0 ? 0 : 10 - resto;
    const QString ultimo = psNumero.right(1).toUpper();
    // The length test is needed because contains is true for an empty string: an entity without a
    // type letter would otherwise be held to a control letter instead of a digit.
    if (psLetraCIF.size() == 1 && kTiposConLetra.contains(psLetraCIF.toUpper())) {
        return ultimo == Letra_CIF(int16_t(control)) ? NIF_Correcto : NIF_CIF_Letra;
    }
    if (ultimo == QString::number(control)) return NIF_Correcto;
    return resto == 0 ? NIF_CIF_Control_Cero : NIF_CIF_Digito;
}
}  // namespace

QString Letra_DNI(int16_t piResto) {
    if (piResto < 0 || piResto >= kTablaDNI.size()) return {};
    return kTablaDNI.mid(piResto, 1);
}

QString Letra_CIF(int16_t piDigito) {
    if (piDigito < 0 || piDigito >= kTablaCIF.size()) return {};
    return kTablaCIF.mid(piDigito, 1);
}

int16_t Valida_NIF(bool pbNIE, const QString& psLetraCIF, const QString& psNumero,
                   const QString& psLetra) {
    const QString clase = psNumero.left(1);
    if (clase == QLatin1String("0")) {
        const LetraPersona r = CalculaLetraPersona(pbNIE, psNumero);
        if (r.error != NIF_Correcto) return r.error;
        // A computed letter is one character long, so an empty psLetra counts as a wrong letter.
        if (r.letra == psLetra.toUpper()) return NIF_Correcto;
        switch (r.clase) {
            case Clase::NIE:
                return NIF_NIE_Letra;
            case Clase::DNI_KLW:
                return NIF_DNI_KLW_Letra;
            case Clase::DNI:
                break;
        }
        return NIF_DNI_Letra;
    }
    if (clase == QLatin1String(" ")) return ValidaCIF(psLetraCIF, psNumero);
    return NIF_Correcto;
}

QString Calcula_Letra_NIF(bool pbNIE, const QString& /*psLetraCIF*/, const QString& psNumero) {
    if (psNumero.left(1) != QLatin1String("0")) return {};
    const LetraPersona r = CalculaLetraPersona(pbNIE, psNumero);
    if (r.error != NIF_Correcto) return {};
    // Only a body of digits has a letter: a blank, a sign or any other
    // character in it, or no digit at all, gives none.
    const QString cuerpo = r.clase == Clase::DNI ? Tramo(psNumero, 2, 9) : Tramo(psNumero, 3, 9);
    // A lone prefix such as "0X" would otherwise read as 0 and be given the letter "T".
    if (cuerpo.isEmpty()) return {};
    for (const QChar c : cuerpo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    return r.letra;
}

bool Es_Extranjero(const QString& psDNI) {
    const QString primero = psDNI.left(1).toUpper();
    return primero == QLatin1String("X") || primero == QLatin1String("T") ||
           primero == QLatin1String("W");
}

QString Letra_NIF_Persona(const QString& psDNI) {
    return Calcula_Letra_NIF(Es_Extranjero(psDNI), QString(), QLatin1Char('0') + psDNI);
}

// A number in W is treated as a NIE here, since Es_Extranjero claims it, so its wrong letter
// answers NIF_NIE_Letra and not NIF_DNI_KLW_Letra. NIF_NIE_Sin_Prefijo cannot come out of this
// call.
int16_t Valida_NIF_Persona(const QString& psDNI, const QString& psLetra) {
    return Valida_NIF(Es_Extranjero(psDNI), QString(), QLatin1Char('0') + psDNI, psLetra);
}
