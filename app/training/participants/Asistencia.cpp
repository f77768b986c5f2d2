/*
 * Works out a participant's hours and attendance from the action in use, which it takes from
 * global variables. Figures travel as shown text: Numero turns them into numbers, and Porcentaje
 * gives text again that Alcanza_80 can read back. The two database lookups share one key and open
 * their own connection on each call. Failures are not raised but come back as an empty text, 0 or
 * no value, so callers cannot tell a failed read from a missing figure.
 */
#include "app/training/participants/Asistencia.h"

#include <cmath>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "platform/values/Value.h"

using formacion::Parametros;
using kestro::Value;

namespace asistencia {

namespace {

// Treats empty and unreadable text alike as 0. Use Numero where the difference matters.
double Cero_Si_Vacio(const QString& psTexto) { return Numero(psTexto).value_or(0); }

// The order matches the NIF, DISC, NEXP and IDAC placeholders of both queries below.
Parametros Clave_Hoja() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)};
}

}  // namespace

// The three 92 codes are looked for first, so they win when the text also contains 0903.
QString Horas_Participante(const QString& psTipoJus) {
    for (const char* codigo : {"92CU", "92PR", "92CP"})
        if (psTipoJus.contains(QLatin1String(codigo), Qt::CaseInsensitive))
            return Obten_Horas_Formacion(QLatin1String(codigo));
    if (psTipoJus.contains(QLatin1String("0903"), Qt::CaseInsensitive)) {
        // An action without hours has none for its participants either: the
        // page then says so, where the planned practice taken from nothing
        // would give a negative figure that no attendance can ever match.
        const QString accion = Obten_Horas_Accion();
        if (accion.trimmed().isEmpty()) return QString();
        // With 20 hours done, an action of 100 and 30 planned for practice, the result is 20 +
        // (100 - 30) = 90. With 10, 20 and 40 it would be -10, which is returned as 0.
        const double horas = Cero_Si_Vacio(Obten_Horas_Participante()) +
                             (Cero_Si_Vacio(accion) - Cero_Si_Vacio(fms_Horas_Practica()));
        return Texto_Calculo(horas < 0 ? 0 : horas);
    }
    return Obten_Horas_Accion();
}

std::optional<double> Numero(const QString& psTexto) {
    double numero = 0;
    const QString texto = Quita_Puntos(psTexto.trimmed());
    if (texto.isEmpty() || !kestro::regional::parseNumber(texto, &numero)) return std::nullopt;
    return numero;
}

// For example, 45 of 60 hours give 75. Text that is not empty but is no number counts as 0.
QString Porcentaje(const QString& psAsistidas, const QString& psHoras) {
    if (psAsistidas.isEmpty() || psHoras.isEmpty()) return QString();
    const double asistidas = Cero_Si_Vacio(psAsistidas);
    const double horas = Cero_Si_Vacio(psHoras);
    if (horas == 0) return asistidas == 0 ? QStringLiteral("0") : QString();
    return Formatea_Numero(Texto_Calculo(asistidas * 100 / horas));
}

// Compares the percentage after it was cut to two decimals: 79.996 is shown as 79,99 and does not
// reach 80. Text that is no number does not reach it either.
bool Alcanza_80(const QString& psPorcentaje) {
    const std::optional<double> numero = Numero(psPorcentaje);
    return numero && *numero >= 80;
}

std::optional<int16_t> Horas_Enteras(const QString& psHoras) {
    const std::optional<double> horas = Numero(psHoras);
    if (!horas) return std::nullopt;
    const double entera = std::nearbyint(*horas);  // the default rounding: half to even
    // The range is checked on the rounded value and before the conversion, which is undefined for
    // a double that does not fit. So 32767.4 gives 32767, while 32767.5 rounds to 32768 and gives
    // no value.
    if (entera < -32768 || entera > 32767) return std::nullopt;
    return int16_t(entera);
}

double fmd_Horas_Medio_Ambiente() {
    formacion::Conexion con(vgsBaseFormacion);
    if (!con.abierta()) return 0;
    Value horas;
    if (!formacion::PrimerValor(con.get(),
                                "SELECT [0901HIMA] AS HMA FROM TBBS0901 WHERE [0901NIF]=? AND "
                                "[0901DISC]=? AND [0901NEXP]=? AND [0901IDAC]=?",
                                Clave_Hoja(), &horas))
        return 0;
    return formacion::ImporteValor(horas);
}

// Reads from the program database, unlike fmd_Horas_Medio_Ambiente, which reads from the training
// one. An empty result counts as 0 planned hours in Horas_Participante.
QString fms_Horas_Practica() {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return QString();
    Value horas;
    if (!formacion::PrimerValor(con.get(),
                                "SELECT [0903EMPH] AS HORAS FROM TBBS0903 WHERE [0903NIF]=? AND "
                                "[0903DISC]=? AND [0903NEXP]=? AND [0903IDAC]=?",
                                Clave_Hoja(), &horas))
        return QString();
    return formacion::TextoValor(horas);
}

}  // namespace asistencia
