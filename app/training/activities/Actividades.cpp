/*
 * Queries and deletes over the current action's rows, together with rules on plain values that
 * touch no database. The query functions open a connection of their own, add the four-column
 * action key and fall back to a neutral result (0, false or "") when the database does not open.
 * The key comes from the global variables of the current action through Filtro_Accion and
 * Valores_Accion, which must stay in step; Cuenta_Personas takes its key as arguments instead. The
 * two deletes run inside a transaction and turn a provider error into a report and false.
 */
#include "app/training/activities/Actividades.h"

#include <QDateTime>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Transaction.h"
#include "platform/values/Value.h"

using formacion::Parametros;
using kestro::Value;

namespace actividades {

namespace {

// The largest int16_t, so the narrowing in Lee_Identificador cannot wrap.
constexpr long kMaximoId = 32767;

// " WHERE [T].[<p>NIF]=? AND ... [<p>IDAC]=?" with the current action's values.
QString Filtro_Accion(const QString& psTabla, const QString& psPrefijo) {
    // Names cannot be bound as parameters, so table and prefix are joined into the text while the
    // values stay as markers: "TBBS1201" with "1201" starts as [TBBS1201].[1201NIF]=?.
    const QString t = '[' + psTabla + "].[" + psPrefijo;
    return " WHERE " + t + "NIF]=? AND " + t + "DISC]=? AND " + t + "NEXP]=? AND " + t + "IDAC]=?";
}

Parametros Valores_Accion() {
    // Same order as the markers of Filtro_Accion. A caller that adds a condition after the filter
    // must append its value after these four.
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)};
}

QString Texto_Agregado(const Value& pvValor) {
    // SUM, MIN and MAX over no rows give Null, which ends here as "".
    if (pvValor.isNull() || pvValor.isEmpty()) return QString();
    if (pvValor.type() == kestro::ValueType::Date)
        return kestro::regional::formatDate(pvValor.toDate());
    // Fifteen significant digits hide the binary noise of a sum: 0.1 + 0.2 comes out as 0.3.
    if (pvValor.isNumeric()) return QString::number(pvValor.toDouble(), 'g', 15);
    const QString texto = pvValor.toText();
    QDateTime fecha;
    // A date column's extreme comes back as its stored ISO text.
    if (kestro::regional::parseDate(texto, &fecha)) return kestro::regional::formatDate(fecha);
    return texto;
}

}  // namespace

bool Lee_Identificador(const QString& psTexto, int16_t* piId) {
    const QString texto = psTexto.trimmed();
    // The length limit keeps toLong from overflowing. Leading zeros pass, so "00012" reads as 12.
    if (texto.isEmpty() || texto.size() > 5) return false;
    // Signs, inner blanks and digits of other scripts are refused here.
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    const long id = texto.toLong();
    // Five digits can still reach 99999, so the range is checked before the cast; *piId stays
    // untouched on refusal.
    if (id > kMaximoId) return false;
    *piId = int16_t(id);
    return true;
}

QString Texto_Identificador_No_Valido() { return Texto(8700); }

long Cuenta_Personas(const QString& psTipo, const QString& psNIF, const QString& psDISCRI,
                     int16_t piNUMEXP, int16_t piIDAC, int16_t piIDSJ, bool pbIncompletos,
                     bool pbSiempreSeminario) {
    // The type completes both the table and the column prefix: "PO" gives TBBS12PO and 12PONIF.
    const QString tabla = "TBBS12" + psTipo;
    const QString p = "12" + psTipo;
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return 0;
    QString sql = "SELECT COUNT(*) AS CONTADOR FROM " + tabla + " WHERE " + tabla + ".[" + p +
                  "NIF]=? AND " + tabla + ".[" + p + "DISC]=? AND " + tabla + ".[" + p +
                  "NEXP]=? AND " + tabla + ".[" + p + "IDAC]=?";
    Parametros valores = {Value(psNIF), Value(psDISCRI), Value(piNUMEXP), Value(piIDAC)};
    // With id 0 and pbSiempreSeminario false the count covers the whole action; with the flag true
    // it covers just the rows stored under seminar 0.
    if (piIDSJ != 0 || pbSiempreSeminario) {
        sql += " AND " + tabla + ".[" + p + "IDSJ]=?";
        // Appended together with its condition, so the fifth value meets the fifth marker.
        valores.emplace_back(piIDSJ);
    }
    if (pbIncompletos) sql += " AND " + tabla + ".[" + p + "OK]=False";
    return formacion::Cuenta(con.get(), sql, valores);
}

bool Lista_Completa(const QString& psTabla, bool pbVaciaCompleta) {
    const QString tabla = "TBBS" + psTabla;
    formacion::Conexion con(vgsBaseFormacion);
    if (!con.abierta()) return false;
    const QString filtro = Filtro_Accion(tabla, psTabla);
    Value filas;
    if (!formacion::PrimerValor(con.get(), "SELECT COUNT(*) AS CONTADOR FROM " + tabla + filtro,
                                Valores_Accion(), &filas))
        return false;
    // Told apart from a list without bad rows, because the second count would be 0 in both cases.
    if (formacion::ImporteValor(filas) == 0) return pbVaciaCompleta;
    Value malas;
    if (!formacion::PrimerValor(con.get(),
                                "SELECT COUNT(*) AS CONTADOR FROM " + tabla + filtro + " AND [" +
                                    tabla + "].[" + psTabla + "OK]=False",
                                Valores_Accion(), &malas))
        return false;
    // Three rows with one OK column false give a count of 1, so the list is not complete.
    return formacion::ImporteValor(malas) == 0;
}

// Function and column become part of the statement itself: "1301", "SUM" and "1301PARE" ask for
// SUM([TBBS1301].[1301PARE]).
QString Agregado(const QString& psTabla, const QString& psFuncion, const QString& psColumna) {
    const QString tabla = "TBBS" + psTabla;
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return QString();
    Value valor;
    if (!formacion::PrimerValor(con.get(),
                                "SELECT " + psFuncion + "([" + tabla + "].[" + psColumna +
                                    "]) AS CAMPO FROM " + tabla + Filtro_Accion(tabla, psTabla),
                                Valores_Accion(), &valor))
        return QString();
    return Texto_Agregado(valor);
}

bool Seminario_Correcto(const Estado_Seminario& e) {
    if (e.obligatorioVacio) return false;
    if (e.ponentes == 0) return false;
    if (e.ponentesIncompletos != 0) return false;
    const QString asistentes = e.asistentes.trimmed();
    // A given reason excuses an empty or "0" count, but not incomplete attendees, which the last
    // test still refuses.
    if (e.motivoVacio && (asistentes.isEmpty() || asistentes == QLatin1String("0"))) return false;
    return e.asistentesIncompletos == 0;
}

int Une_Codigo(const QString& psTipo, const QStringList& paPartes, QString* psCodigo) {
    QList<int> largos;
    if (psTipo == QLatin1String("ISBN"))
        largos = {2, 3, 4, 1};
    else if (psTipo == QLatin1String("ISSN"))
        largos = {4, 4};
    else
        return -1;
    QStringList partes;
    for (int i = 0; i < largos.size(); ++i) {
        // A missing part counts as empty, so a short list is reported like a part of the wrong
        // length.
        const QString parte = i < paPartes.size() ? paPartes.at(i).trimmed() : QString();
        // The number counts from 1: "ISSN" with "1234" and "567" returns 2, and *psCodigo keeps
        // its old value.
        if (parte.size() != largos.at(i)) return i + 1;
        partes << parte;
    }
    *psCodigo = partes.join('-');
    return 0;
}

QStringList Separa_Codigo(const QString& psTipo, const QString& psCodigo) {
    QStringList partes = {QString(), QString(), QString(), QString()};
    if (psCodigo.isEmpty()) return partes;
    if (psTipo == QLatin1String("ISBN")) {
        // The offsets step over the hyphens Une_Codigo puts in: "84-123-4567-8" splits at 0, 3, 7
        // and 12. A code that ends early gives "" for the parts beyond its end.
        partes = {psCodigo.mid(0, 2), psCodigo.mid(3, 3), psCodigo.mid(7, 4), psCodigo.mid(12, 1)};
    } else if (psTipo == QLatin1String("ISSN")) {
        partes[0] = psCodigo.mid(0, 4);
        partes[1] = psCodigo.mid(5, 4);
    }
    return partes;
}

bool Borra_Seminario(int16_t piIDSJ) {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return false;
    // One list of values serves the three deletes, since each has the action key followed by the
    // seminar id.
    Parametros clave = Valores_Accion();
    clave.emplace_back(piIDSJ);
    // Speakers and attendees go with their seminar: a seminar added later takes
    // the freed number and must not inherit them.
    try {
        kestro::data::Transaction transaccion(con.get());
        con.get()->execute("DELETE * FROM TBBS1201" + Filtro_Accion("TBBS1201", "1201") +
                               " AND [TBBS1201].[1201IDSJ]=?",
                           clave);
        for (const char* tipo : {"PO", "AS"}) {
            const QString tabla = "TBBS12" + QLatin1String(tipo);
            const QString p = "12" + QLatin1String(tipo);
            con.get()->execute("DELETE * FROM " + tabla + Filtro_Accion(tabla, p) + " AND [" +
                                   tabla + "].[" + p + "IDSJ]=?",
                               clave);
        }
        // A delete that throws jumps over this line, so the three tables change together or not at
        // all.
        transaccion.commit();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
        return false;
    }
}

bool Borra_Maqueta(int16_t piIDPR) {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return false;
    Parametros clave = Valores_Accion();
    clave.emplace_back(piIDPR);
    // Participants have a longer key than the model: the action's subtype stands third and the
    // model id last, in the order of the markers below.
    const Parametros participantes = {Value(vgsEntNIF),     Value(vgsEntDiscri),
                                      Value(vgsAccSubtipo), Value(vgiAccExpediente),
                                      Value(vgiAccId),      Value(piIDPR)};
    // The columns carry no table name, so the same filter fits TBBSPARTR and TBBSPARTI.
    const QString filtro = QStringLiteral(
        " WHERE BSPANIFP=? AND BSPADISP=? AND BSPASUB=? AND BSPANEXP=? AND BSPAIDAC=? AND "
        "BSPAIDSA=?");
    // The path goes into a quoted literal, where an apostrophe in a folder name would end it
    // early; doubling keeps it whole.
    QString general = vgsRutaBases + vgsBaseDG;
    general.replace('\'', QStringLiteral("''"));
    try {
        kestro::data::Transaction transaccion(con.get());
        // The model first: when its own delete fails its participants stay.
        con.get()->execute("DELETE * FROM TBBS1301" + Filtro_Accion("TBBS1301", "1301") +
                               " AND [TBBS1301].[1301IDPR]=?",
                           clave);
        con.get()->execute("DELETE * FROM TBBSPARTR" + filtro, participantes);
        // The IN clause reaches the other database through the same connection as the earlier
        // deletes.
        con.get()->execute("DELETE * FROM TBBSPARTI IN '" + general + "'" + filtro, participantes);
        transaccion.commit();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
        return false;
    }
}

}  // namespace actividades
