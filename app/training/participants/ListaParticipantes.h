#pragma once
// What the participant list of a training action works out without its
// widgets: the pages of a report phase, the list's statement, the delete of one
// participant, the counts of participant-level actions and their dates.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/values/Value.h"

namespace participantes {

// The action's kind, from its screen codes (case ignored): a course with
// practice ("0903"), or courses or practices per participant ("92CU", "92PR",
// "92CP"), which a course with practice never has.
struct Tipo_Accion {
    bool b0903 = false;
    bool b92CU = false;
    bool b92PR = false;
    bool Es_92() const { return b92CU || b92PR; }
};
Tipo_Accion Tipo_De(const QString& psTipoJus);

// The page codes of phase "II" or "IF", in their order.
QStringList Paginas(const Tipo_Accion& ptTipo, const QString& psFase);

// The list's statement for the current action and phase, with its values in
// ppValores: the thirteen columns, withdrawn participants left out in "IF",
// one sub-action only outside "IF" when the action works by sub-actions.
QString Sql_Lista(const QString& psFase, std::vector<kestro::Value>& ppValores);

// Deletes the participant's rows of both databases in one transaction; when
// either delete fails both rows stay and the user is told. False when
// nothing was deleted.
bool Borra_Participante(const QString& psDNI, int16_t piIDSA);

// Writes the proposed and recorded counts (the texts of the list's boxes,
// "" counting 0) into the action's TBBS0902 row, adding it the first time.
void Graba_Contadores_0902(const QString& psPropuestos, const QString& psGrabados);

// "FINI": the earliest course or practice start of the action's participants;
// "FFIN": the latest end; "" when there is none or for any other kind.
QString Fecha_Participantes(const QString& psTipo);

}  // namespace participantes
