/*
 * Builds the condition and the matching value lists that address participant rows, and checks what
 * was typed on the participant pages. Condition and values come from separate functions and are
 * matched by position, so a change of order in one needs the same change in the other. The key
 * values are read from the shell's global variables at the moment of the call. A check stops at
 * its first failure and returns a text number and a field, leaving the message and the focus to
 * its caller.
 */
#include "app/insertion/participants/ParticipanteInsercion.h"

#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"

using kestro::Value;

QStringList Paginas_Participante(const QString& psSubtipo) {
    QStringList paginas = {QStringLiteral("DE"), QStringLiteral("SL")};
    if (psSubtipo == QLatin1String("IL")) paginas << QStringLiteral("SLF");
    return paginas;
}

QString Condicion_Proyecto(bool pbParticipante) {
    QString condicion = QStringLiteral(
        " WHERE [TBBSPARTI].[BSPANIFP]=? AND [TBBSPARTI].[BSPADISP]=?"
        " AND [TBBSPARTI].[BSPASUB]=? AND [TBBSPARTI].[BSPANEXP]=?"
        " AND [TBBSPARTI].[BSPAIDAC]=?");
    // With the two extra placeholders the condition takes seven values and goes with
    // Clave_Participante; without them it takes five and goes with Clave_Proyecto_Participantes.
    if (pbParticipante)
        condicion += QStringLiteral(" AND [TBBSPARTI].[BSPAIDSA]=? AND [TBBSPARTI].[BSPADNI]=?");
    return condicion;
}

std::vector<Value> Clave_Proyecto_Participantes() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
            Value(int32_t(vgiAccExpediente)), Value(int32_t(vgiAccId))};
}

std::vector<Value> Clave_Participante(const QString& psDNI) {
    std::vector<Value> clave = Clave_Proyecto_Participantes();
    // Sub-action first, then DNI, as the two placeholders stand in Condicion_Proyecto.
    clave.push_back(Value(int32_t(vgiSubId)));
    clave.push_back(Value(psDNI));
    return clave;
}

QString Texto_Fallo(const Fallo_Participante& pcFallo) {
    QString texto = Texto(pcFallo.piTexto);
    if (pcFallo.piTexto2) texto += " - " + Texto(pcFallo.piTexto2);
    return texto;
}

std::optional<Fallo_Participante> Valida_Datos_Personales(const Datos_Personales& d) {
    using C = Campo_Participante;
    if (d.DNI.isEmpty()) return Fallo_Participante{8003, 0, C::DNI};
    if (d.DNI.size() != 8) return Fallo_Participante{8020, 0, C::DNI};
    if (d.Letra.isEmpty()) return Fallo_Participante{8003, 0, C::Letra};
    const QString letra = Letra_NIF_Persona(d.DNI);
    // The letter is worked out from the digits. Digits that give no letter fail as well, a
    // lower-case letter is accepted, and a mismatch points to the number, not to the letter.
    if (letra.isEmpty() || d.Letra.toUpper() != letra) return Fallo_Participante{8020, 0, C::DNI};
    if (d.Nombre.isEmpty()) return Fallo_Participante{8003, 0, C::Nombre};
    if (d.Apellido1.isEmpty()) return Fallo_Participante{8003, 0, C::Apellido1};
    // A country is asked for only when one of the two boxes is ticked.
    if ((d.Pais_No_UE && d.Pais_Texto.isEmpty()) || (d.Pais_UE && d.Pais_Lista.isEmpty()))
        return Fallo_Participante{8003, 0, d.Pais_UE ? C::Pais_Lista : C::Pais_Texto};
    if (!d.Modulo) return Fallo_Participante{8003, 645, C::Menu};
    if (!d.Titulacion) return Fallo_Participante{8003, 0, C::Titulacion};
    return std::nullopt;
}

std::optional<Fallo_Participante> Valida_Situacion_Laboral(const QString& psFechaDesempleo) {
    if (psFechaDesempleo.isEmpty())
        return Fallo_Participante{8003, 0, Campo_Participante::Fecha_Desempleo};
    return std::nullopt;
}

std::optional<Fallo_Participante> Valida_Situacion_Final(const QString& psSituacion,
                                                         const QString& psInicio,
                                                         const QString& psFin,
                                                         const QString& psRegistro) {
    using C = Campo_Participante;
    if (psSituacion.isEmpty()) return Fallo_Participante{8003, 481, C::Menu};
    // Only "T" needs the contract data; other non-empty situations pass here.
    if (psSituacion != QLatin1String("T")) return std::nullopt;
    if (psInicio.trimmed().isEmpty()) return Fallo_Participante{8003, 0, C::Inicio_Contrato};
    if (psRegistro.trimmed().isEmpty()) return Fallo_Participante{8003, 0, C::Registro_INEM};
    // The end date is optional, and a contract that starts and ends on the same day passes.
    if (!psInicio.isEmpty() && !psFin.isEmpty() &&
        Compara_Fechas(psInicio, psFin) == QLatin1String(">"))
        return Fallo_Participante{8034, 0, C::Inicio_Contrato};
    return std::nullopt;
}
