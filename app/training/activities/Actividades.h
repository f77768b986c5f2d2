#pragma once
// What the activity lists of a training action (seminars with their speakers
// and attendees, publications, models) work out without their widgets: the
// counts, the list flags, the aggregates the action takes on its way back to
// the menu, the correctness of a seminar, the publication code in parts, and
// the deletes that take a record's dependants with it.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace actividades {

// A record id as a screen holds it in a hidden box: whole digits up to 32767.
// False for anything else (an empty box included); the caller says so and stops.
bool Lee_Identificador(const QString& psTexto, int16_t* piId);
// The message of an id that Lee_Identificador refuses.
QString Texto_Identificador_No_Valido();

// Speakers ("PO", TBBS12PO) or attendees ("AS", TBBS12AS) of an action on the
// current programme database; 0 when it cannot be opened. With pbIncompletos
// only the rows whose flag is false. The seminar id restricts the count when it
// is not 0, or always when pbSiempreSeminario.
long Cuenta_Personas(const QString& psTipo, const QString& psNIF, const QString& psDISCRI,
                     int16_t piNUMEXP, int16_t piIDAC, int16_t piIDSJ, bool pbIncompletos,
                     bool pbSiempreSeminario);

// The flag of the current action's list in psTabla ("1201", "1202", "1301"),
// read on the training database: false when it cannot be opened; an empty list
// counts as pbVaciaCompleta; otherwise true when no row has its OK column false.
bool Lista_Completa(const QString& psTabla, bool pbVaciaCompleta);

// One aggregate over the current action's rows of psTabla on the current
// programme database: psFuncion "SUM", "MIN" or "MAX" of psColumna. A number
// comes with a decimal point, a date as "dd/mm/yyyy"; "" for Null, or when the
// database cannot be opened or the query fails.
QString Agregado(const QString& psTabla, const QString& psFuncion, const QString& psColumna);

// Whether a seminar is correct, its rules in order: every mandatory field given,
// at least one speaker and all complete, a reason or an attendee count, and
// all attendees complete.
struct Estado_Seminario {
    bool obligatorioVacio = false;
    long ponentes = 0;
    long ponentesIncompletos = 0;
    bool motivoVacio = true;
    QString asistentes;  // the count box's text
    long asistentesIncompletos = 0;
};
bool Seminario_Correcto(const Estado_Seminario& peEstado);

// The publication code from its parts: "ISBN" 2-3-4-1 characters, "ISSN" 4-4,
// each part without its outer blanks. 0 with the joined code; the number
// (1 to 4) of the first part of the wrong length; -1 when there is no type.
int Une_Codigo(const QString& psTipo, const QStringList& paPartes, QString* psCodigo);
// The four parts of a stored code ("" where the type has none).
QStringList Separa_Codigo(const QString& psTipo, const QString& psCodigo);

// Deletes the current action's seminar with its speakers and attendees, in one
// transaction; false (nothing deleted) after a reported failure.
bool Borra_Seminario(int16_t piIDSJ);
// Deletes the current action's model, then its participants of both databases,
// in one transaction; false (nothing deleted) after a reported failure.
bool Borra_Maqueta(int16_t piIDPR);

}  // namespace actividades
