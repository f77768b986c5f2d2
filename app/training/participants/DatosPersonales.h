#pragma once
// What the personal-data page of a training participant works out without
// its widgets: the checks made before saving, the number a passport holder
// is given, the duplicate check and the write of the participant's rows of
// both databases in one transaction.

#include <QString>
#include <optional>

#include "lib/data/Coleccion.h"
#include "platform/provider/Connection.h"

namespace datos_personales {

// What the checks read from the page.
struct Datos_Identidad {
    QString Tipo;  // "D" identity number, "P" passport; any other: no identity checks
    QString DNI;
    QString Letra;
    QString Pasaporte;
    QString Nombre;
    QString Apellido1;
    bool Pais_UE = false;  // "Procede OTRO País comunitario" ticked
    QString Pais_Lista;    // the country list's text
    bool Pais_No_UE = false;
    QString Pais_Texto;
    bool Baja = false;  // withdrawn
    QString Motivo;
};

// The field a failed check sends the focus to.
enum class Campo_Datos { DNI, Letra, Pasaporte, Nombre, Apellido1, Pais_Lista, Pais_Texto, Motivo };

struct Fallo_Datos {
    int Texto = 0;
    Campo_Datos Campo = Campo_Datos::DNI;
    bool operator==(const Fallo_Datos&) const = default;
};

// The checks in their order; the first that fails.
std::optional<Fallo_Datos> Valida_Datos(const Datos_Identidad& pcDatos);

// The reason as it is stored: each single quote becomes a blank.
QString Motivo_Guardado(const QString& psMotivo);

// The next number for a passport holder of the current action and sub-action
// on the training connection pcConexion (the general-data file named by
// psRutaDG): one past the highest passport holder's, 1 for the first, moved on
// past any number a row of either table already holds. Nullopt after a
// reported read failure; a number above 32767 means none is left.
std::optional<long> Numero_Pasaporte(const kestro::data::ConnectionPtr& pcConexion,
                                     const QString& psRutaDG);

// Whether the current action and sub-action already hold a participant with
// identity number psDNI in TBBSPARTI. Nullopt after a reported failure.
std::optional<bool> Ya_Dado_De_Alta(const kestro::data::ConnectionPtr& pcConexion,
                                    const QString& psRutaDG, const QString& psDNI);

// What the save writes besides the bound row.
struct Escritura {
    QString DNI;
    QString Tipo;       // BSPAIDEN of a TBBSPARTR row created now
    QString Pasaporte;  // BSPAPASA of that row
    bool Baja = false;
    QString Motivo;  // stored when Baja
};

// Writes the TBBSPARTI row (pcRegistro under the key of psDNI), creates the
// TBBSPARTR row when there is none, and stores the withdrawal reason, all in
// one transaction on pcConexion: on any failure (reported) nothing is written.
bool Escribe_Participante(const kestro::data::ConnectionPtr& pcConexion, const QString& psRutaDG,
                          const T_RegistroPtr& pcRegistro, const Escritura& pcEscritura);

// The general-data database's path as a statement quotes it after IN.
QString En_General(const QString& psRutaDG);

}  // namespace datos_personales
