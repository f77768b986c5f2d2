/*
 * Keeps the hours of the current action and reads back those of the action and its participant,
 * all from the programme database and with keys taken from shared globals. Actualiza_Horas_Accion
 * is the writer: it stores hours and dates, then has the amortisation and the costs that depend on
 * them worked out again. The Obten functions return text through the LeePrograma helper, while
 * Carga_Datos_Finales_Accion fills two globals.
 */
#include "app/shell/ModFunci/HorasFormacion.h"

#include <QDateTime>
#include <cmath>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "platform/provider/ProviderError.h"

using formacion::Parametros;
using kestro::Value;

namespace {

const QString kFiltroJustificacion =
    QStringLiteral(" WHERE BSTRNIF=?") + " AND BSTRDIS=?" + " AND BSTRNEXP=?" + " AND BSTRNRO=?";

// Also binds the TBBSTRAC_G query in Carga_Datos_Finales_Accion, whose columns have other names
// but the same order.
Parametros ValoresJustificacion() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)};
}

const QString kFiltroParticipante = QStringLiteral(" WHERE BSPANIFP=?") + " AND BSPADISP=?" +
                                    " AND BSPASUB=?" + " AND BSPANEXP=?" + " AND BSPAIDAC=?" +
                                    " AND BSPAIDSA=?" + " AND BSPADNI=?";

// Seven values in the order of kFiltroParticipante; moving one here without its placeholder would
// compare it with the wrong column.
Parametros ValoresParticipante() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(vgiAccExpediente),
            Value(vgiAccId),  Value(vgiSubId),     Value(vgsParDNI)};
}

// The duration as the callers pass it: decimal point, no thousands separator.
bool HorasEnNumero(const QString& texto, Value* horas) {
    // Empty text is valid input and is stored as null, which keeps "no hours given" apart from 0
    // hours.
    if (texto.isEmpty()) {
        *horas = Value::null();
        return true;
    }
    bool ok = false;
    const double d = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    *horas = Value(d);
    return true;
}

Value TextoONulo(const QString& texto) { return texto.isEmpty() ? Value::null() : Value(texto); }

// A date of the action as the column keeps dates (ISO, so they sort and
// aggregate); a text that is no date is bound as it stands.
Value FechaONulo(const QString& texto) {
    QDateTime fecha;
    // Only the calendar day is bound; a time typed with the date is dropped.
    if (!texto.isEmpty() && kestro::regional::parseDate(texto, &fecha)) return Value(fecha.date());
    return TextoONulo(texto);
}

// The first value of a one-column query on the programme database.
bool LeePrograma(const QString& sql, const Parametros& valores, Value* valor) {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return false;
    return formacion::PrimerValor(con.get(), sql, valores, valor);
}

}  // namespace

// Hours and dates go in one statement, so hours that are not a number leave the dates unsaved too.
// The recalculation runs even then, from the hours the row still holds.
void Actualiza_Horas_Accion(const QString& psHoras, const QString& psFechaInicio,
                            const QString& psFechaFin) {
    {
        // Lives in its own block so that it is closed before Recalcula_Amortizaciones opens
        // another connection to the same database.
        formacion::Conexion con(vgsBasePrograma);
        Value horas;
        if (con.abierta()) {
            if (HorasEnNumero(psHoras, &horas)) {
                // The three new values follow the SET clause, and the key is added behind them for
                // the WHERE clause.
                Parametros valores = {horas, FechaONulo(psFechaInicio), FechaONulo(psFechaFin)};
                const Parametros clave = ValoresJustificacion();
                valores.insert(valores.end(), clave.begin(), clave.end());
                formacion::Ejecuta(con.get(),
                                   "UPDATE TBBSTRAC_J SET BSTRHORA=?, BSTRFINI=?, BSTRFFIN=?" +
                                       kFiltroJustificacion,
                                   valores);
            } else {
                // No statement has run at this point, so the error is built by hand to be reported
                // like one from the database.
                formacion::Reporta(kestro::data::ProviderError(
                    kestro::data::errors::TypeMismatch,
                    QStringLiteral("Data type mismatch in criteria expression.")));
            }
        }
    }
    // The totals built from the amortisation follow it, so that no total the
    // rows contradict is left for a submission to carry.
    if (Recalcula_Amortizaciones()) Actualiza_Coste_Accion();
}

void Carga_Datos_Finales_Accion() {
    // Cleared before anything can fail, so an action without a row, or a failed read, does not
    // show the figures of the action before.
    vgsAccDuracionHoras.clear();
    vgsAccNumParticipantes.clear();
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    const QString sql = QStringLiteral("SELECT [TBBSTRAC_G].[BSACDURHOR_F] AS HORAS") +
                        ", [TBBSTRAC_G].[BSACNUMPAR_F] AS PARTI FROM TBBSTRAC_G" +
                        " WHERE [TBBSTRAC_G].[BSACNIF]=?" + " AND [TBBSTRAC_G].[BSACDISCRIMI]=?" +
                        " AND [TBBSTRAC_G].[BSACNUMEXP]=?" + " AND [TBBSTRAC_G].[BSACNRO]=?";
    RecordsetPtr rs;
    if (!formacion::Abre(rs, con.get(), sql, ValoresJustificacion())) return;
    try {
        if (!rs->eof()) {
            vgsAccDuracionHoras = formacion::TextoValor(rs->value(QStringLiteral("HORAS")));
            vgsAccNumParticipantes = formacion::TextoValor(rs->value(QStringLiteral("PARTI")));
        }
        rs->close();
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
    }
}

QString Obten_Horas_Accion() {
    Value horas;
    if (!LeePrograma("SELECT BSTRHORA AS HORAS FROM TBBSTRAC_J" + kFiltroJustificacion,
                     ValoresJustificacion(), &horas))
        return QString();
    return formacion::TextoValor(horas);
}

// A failed read gives "0" here, whereas Obten_Horas_Accion gives an empty text.
QString Obten_Horas_Participante() {
    Value horas;
    if (!LeePrograma("SELECT BSPANHOR AS HORAS FROM TBBSPARTR" + kFiltroParticipante,
                     ValoresParticipante(), &horas))
        return QStringLiteral("0");
    return formacion::TextoValor(horas);
}

// The code selects which hour columns are added, and an unknown code returns an empty text without
// opening the database. Only BSPA92DCFCH counts as 0 when null: for "92CP", 20 + 10 + null gives
// 30, but a null in either of the other two makes the whole sum null.
QString Obten_Horas_Formacion(const QString& psCodigo) {
    QString expresion;
    if (psCodigo == QLatin1String("92CU"))
        expresion = QStringLiteral("BSPA92DCHITO");
    else if (psCodigo == QLatin1String("92PR"))
        expresion = QStringLiteral("BSPA92DPHB + IIF(IsNull(BSPA92DCFCH), 0, BSPA92DCFCH)");
    else if (psCodigo == QLatin1String("92CP"))
        expresion =
            QStringLiteral("BSPA92DCHITO + BSPA92DPHB + IIF(IsNull(BSPA92DCFCH), 0, BSPA92DCFCH)");
    else
        return QString();
    Value horas;
    // The expression is joined into the text because column names cannot be bound as values; it
    // comes from the literals above, not from psCodigo itself.
    if (!LeePrograma("SELECT " + expresion + " AS HORAS FROM TBBSPARTR" + kFiltroParticipante,
                     ValoresParticipante(), &horas))
        return QString();
    return formacion::TextoValor(horas);
}
