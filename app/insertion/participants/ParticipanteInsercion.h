#pragma once
// What the participant list and the participant detail of an insertion
// project share, free of widgets: the row's key as bound values, the pages
// and the three page checks.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/values/Value.h"

// The pages of a participant: "DE" and "SL", and "SLF" for subtype "IL".
QStringList Paginas_Participante(const QString& psSubtipo);

// " WHERE [TBBSPARTI].[BSPANIFP]=? AND ..." over the project's five columns,
// and with pbParticipante the sub-action and the DNI as well.
QString Condicion_Proyecto(bool pbParticipante);
// The open project's five values, in the order of the condition.
std::vector<kestro::Value> Clave_Proyecto_Participantes();
// The seven values of the participant psDNI of the open project.
std::vector<kestro::Value> Clave_Participante(const QString& psDNI);

// Where a failed check sends the focus.
enum class Campo_Participante {
    DNI,
    Letra,
    Nombre,
    Apellido1,
    Pais_Lista,
    Pais_Texto,
    Menu,
    Titulacion,
    Fecha_Desempleo,
    Inicio_Contrato,
    Registro_INEM,
};

// A failed check: text piTexto (followed by " - " and piTexto2 when not 0)
// and the field to go to.
struct Fallo_Participante {
    int piTexto = 0;
    int piTexto2 = 0;
    Campo_Participante Campo = Campo_Participante::DNI;
    bool operator==(const Fallo_Participante&) const = default;
};
// The message of a failed check in the current language.
QString Texto_Fallo(const Fallo_Participante& pcFallo);

struct Datos_Personales {
    QString DNI;
    QString Letra;
    QString Nombre;
    QString Apellido1;
    bool Pais_UE = false;  // "Procede OTRO País comunitario" ticked
    QString Pais_Lista;    // the country list's text
    bool Pais_No_UE = false;
    QString Pais_Texto;       // the typed country
    bool Modulo = false;      // one of the module options is on
    bool Titulacion = false;  // the qualification list has a current entry
};

std::optional<Fallo_Participante> Valida_Datos_Personales(const Datos_Personales& pcDatos);
std::optional<Fallo_Participante> Valida_Situacion_Laboral(const QString& psFechaDesempleo);
// psSituacion: "I", "D", "T" or ""; the dates as typed.
std::optional<Fallo_Participante> Valida_Situacion_Final(const QString& psSituacion,
                                                         const QString& psInicio,
                                                         const QString& psFin,
                                                         const QString& psRegistro);
