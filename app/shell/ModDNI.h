#pragma once
// Spanish identity numbers: the DNI of a citizen, the NIE of a foreigner and
// the CIF of a legal entity. Pure routines: no state, no database, no message.
// Valida_NIF answers a code and the screen shows its own message (text 8020)
// for any code other than 0, so the checks stay testable and screen-free.
//
// psNumero is a kind character followed by the body: "0" a person (DNI or
// NIE), " " a legal entity (CIF, its entity-type letter passed apart); any
// other kind, or an empty number, is accepted unexamined.

#include <QString>
#include <cstdint>

// Letter of a DNI or NIE for the remainder modulo 23 (position piResto + 1 of
// the table, whose 24th character repeats "T"); "" outside 0 to 23.
QString Letra_DNI(int16_t piResto);
// Control letter of a CIF for the control digit 0 to 9; "" outside.
QString Letra_CIF(int16_t piDigito);

// Result codes of Valida_NIF.
enum : int16_t {
    NIF_Correcto = 0,             // or accepted unexamined
    NIF_NIE_Sin_Prefijo = 2,      // NIE whose body does not begin with X, T or W
    NIF_NIE_Letra = 3,            // NIE whose letter is wrong
    NIF_DNI_Primer_Caracter = 4,  // DNI beginning with neither a digit nor K, L, W
    NIF_DNI_KLW_Letra = 5,        // DNI of the K, L, W kinds whose letter is wrong
    NIF_DNI_Letra = 6,            // eight-digit DNI whose letter is wrong
    NIF_CIF_Control_Cero = 7,     // check sum ends in 0, control character is not "0"
    NIF_CIF_Letra = 8,            // entity types P, Q, S, N: control letter wrong
    NIF_CIF_Digito = 9,           // control digit wrong
};

int16_t Valida_NIF(bool pbNIE, const QString& psLetraCIF, const QString& psNumero,
                   const QString& psLetra);
// The control letter of a person's number, or "" when none can be computed
// (a CIF, another kind, a body that the DNI and NIE rules refuse, or one that
// holds anything but digits).
QString Calcula_Letra_NIF(bool pbNIE, const QString& psLetraCIF, const QString& psNumero);

// A person's number as the screens take it, without the kind character, and
// the routines above called as every person screen calls them.

// A foreigner's number (NIE) begins with X, T or W, in either case.
bool Es_Extranjero(const QString& psDNI);
// The letter the letter field takes when the number field is left; "" when
// none can be computed.
QString Letra_NIF_Persona(const QString& psDNI);
// Valida_NIF of the number and the letter as typed.
int16_t Valida_NIF_Persona(const QString& psDNI, const QString& psLetra);
