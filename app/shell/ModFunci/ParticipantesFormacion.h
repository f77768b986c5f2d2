#pragma once
// Participants of the current training action: counts, validity of a model or
// practice, deletion and withdrawal of the attendance validation, and the
// participant summary of the action.

#include <QString>
#include <cstdint>

#include "lib/data/clsAcDat.h"

// The view Con_TBBSPARTI (every row of TBBSPARTI in the general-data
// database) on a connection to the programme database; false after a
// reported failure, which leaves an earlier view in place.
bool Crea_Vista_Participantes(const ConnectionPtr& pcConexion);
// " FROM TBBSPARTR INNER JOIN Con_TBBSPARTI ON" the seven key columns.
QString Union_Participantes();

// Not substituted participants of the current action that also meet
// psCondicion (" AND ..." or ""), on the caller's general-data connection.
int16_t Cuenta_Participantes(const ConnectionPtr& pcConexion, const QString& psCondicion);
// The same for the key given; piIDSA 0 counts every sub-action.
long Cuenta_Participantes_Accion(const QString& psNIF, const QString& psDISCRI,
                                 const QString& psSUBTIPO, int16_t piNUMEXP, int16_t piIDAC,
                                 int16_t piIDSA, const QString& psCondicion);
// Not substituted participants of the action who do a practice.
long Cuenta_Participantes_Practicas(const QString& psNIF, const QString& psDISCRI,
                                    const QString& psSUBTIPO, int16_t piNUMEXP, int16_t piIDAC);
// Participant rows of the action (or of sub-action piIDSA) not complete for the
// current phase, substituted ones included; 0 outside the training programme.
int16_t Cuenta_Participantes_No_Validados(int16_t piIDSA);
// The current sub-action has participants and all of them are complete.
bool Valida_Participantes_Maqueta(bool pbMensaje);
// Deletes the participants of the action, or of sub-action psIDSA when it is a
// number, from both participant tables.
bool Borra_Participantes(const QString& psIDSA);
// Withdraws the attendance validation of the action's participants, or of psDNI's.
void Desvalida_Participantes(const QString& psDNI);

// Recomputes the participant statistics of the current action and copies the
// totals into the action-type records. The arguments are not used.
void Actualiza_Resumen_Participantes(int16_t piIDAC, int16_t piIDSA);
// The copy statement for action-type table "0901" to "0904"; "" for any other code.
QString Sql_Copia_Participantes(const QString& psCodigo);
