/*
 * Supplies the data behind the participants list: the action type and its page codes, the list's
 * SQL, the deletion of one participant, the saved counters and the first or last participant date.
 * Tipo_De turns a type text into flags and Paginas turns those flags and the phase into page
 * codes. The SQL routines identify the action through globals, which must be set beforehand, and
 * pass its key as positional parameters. Those that reach the database open their own connection
 * on each call and give up early if it does not open.
 */
#include "app/training/participants/ListaParticipantes.h"

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Transaction.h"
#include "platform/values/Value.h"

using formacion::Parametros;
using kestro::Value;

namespace participantes {

namespace {

// Matches the code anywhere in the text and in either case, so one text can carry several codes.
bool Contiene(const QString& psTipoJus, const char* psCodigo) {
    return psTipoJus.contains(QLatin1String(psCodigo), Qt::CaseInsensitive);
}

// The order must match the five ? marks of kFiltroAccion and of Sql_Lista. Callers append further
// values at the end, so any extra condition has to follow these five.
Parametros Clave_Accion() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(vgiAccExpediente),
            Value(vgiAccId)};
}

// The columns carry no table prefix, which lets Borra_Participante use the same filter on both
// tables.
const QString kFiltroAccion =
    QStringLiteral(" WHERE BSPANIFP=? AND BSPADISP=? AND BSPASUB=? AND BSPANEXP=? AND BSPAIDAC=?");

// A count box's text as the number it shows: "" is 0.
Value Numero_Caja(const QString& psTexto) {
    double numero = 0;
    const QString texto = Quita_Puntos(psTexto.trimmed());
    // Text that is not a number is saved as 0 too, instead of stopping the save.
    if (texto.isEmpty() || !kestro::regional::parseNumber(texto, &numero)) return Value(int32_t(0));
    return Value(numero);
}

}  // namespace

// "0903" rules out the other two flags. "92CP" sets both: such an action has DE, SL and 92CU in
// the initial phase, and DA and 92PR in the final one.
Tipo_Accion Tipo_De(const QString& psTipoJus) {
    Tipo_Accion tipo;
    tipo.b0903 = Contiene(psTipoJus, "0903");
    if (!tipo.b0903) {
        tipo.b92CU = Contiene(psTipoJus, "92CU") || Contiene(psTipoJus, "92CP");
        tipo.b92PR = Contiene(psTipoJus, "92PR") || Contiene(psTipoJus, "92CP");
    }
    return tipo;
}

QStringList Paginas(const Tipo_Accion& ptTipo, const QString& psFase) {
    if (psFase == QLatin1String("IF")) {
        QStringList paginas{QStringLiteral("DA")};
        if (ptTipo.b0903)
            paginas << QStringLiteral("DP");
        else if (ptTipo.b92PR)
            paginas << QStringLiteral("92PR");
        return paginas;
    }
    QStringList paginas{QStringLiteral("DE"), QStringLiteral("SL")};
    if (ptTipo.b92CU) paginas << QStringLiteral("92CU");
    return paginas;
}

// The grid addresses fields by position, so the SELECT order is a contract with FrmPARTR: BSPADNI
// is column 1 and BSPAIDSA column 13. A field added in the middle would shift the flags and the
// id.
QString Sql_Lista(const QString& psFase, std::vector<Value>& ppValores) {
    QString sql = QStringLiteral(
        "SELECT Con_TBBSPARTI.BSPADNI, Con_TBBSPARTI.BSPALETR, Con_TBBSPARTI.BSPANOM, "
        "Con_TBBSPARTI.BSPAAPE1, Con_TBBSPARTI.BSPAAPE2, Con_TBBSPARTI.BSPAOKDE, "
        "Con_TBBSPARTI.BSPAOKSL, TBBSPARTR.BSPAOKCU, TBBSPARTR.BSPAOKDA, TBBSPARTR.BSPAOKDP, "
        "TBBSPARTR.BSPAOKII, TBBSPARTR.BSPAOKIF, TBBSPARTR.BSPAIDSA");
    sql += Union_Participantes();
    sql += QStringLiteral(
        " WHERE TBBSPARTR.BSPANIFP=? AND TBBSPARTR.BSPADISP=? AND TBBSPARTR.BSPASUB=?"
        " AND TBBSPARTR.BSPANEXP=? AND TBBSPARTR.BSPAIDAC=?");
    // Replaces whatever the caller had in the list; the optional id must come after these five
    // values.
    ppValores = Clave_Accion();
    // Phase "IF" keeps only rows with BSPAPSUS=False and ignores vgbPorSubaccion. Other phases
    // list them all, or just those of vgiSubId when that flag is set.
    if (psFase == QLatin1String("IF")) {
        sql += QStringLiteral(" AND Con_TBBSPARTI.BSPAPSUS=False");
    } else if (vgbPorSubaccion) {
        sql += QStringLiteral(" AND TBBSPARTR.BSPAIDSA=?");
        ppValores.emplace_back(vgiSubId);
    }
    return sql + QStringLiteral(" ORDER BY TBBSPARTR.BSPADNI");
}

// Returns true only once both deletions are committed. The participant is identified by DNI within
// one piIDSA, so the same DNI under another id stays.
bool Borra_Participante(const QString& psDNI, int16_t piIDSA) {
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return false;
    Parametros clave = Clave_Accion();
    clave.emplace_back(piIDSA);
    clave.emplace_back(psDNI);
    const QString filtro = kFiltroAccion + QStringLiteral(" AND BSPAIDSA=? AND BSPADNI=?");
    QString general = vgsRutaBases + vgsBaseDG;
    // The path goes inside a quoted SQL literal, where a parameter cannot stand, so each
    // apostrophe is doubled: D'Or becomes D''Or.
    general.replace('\'', QStringLiteral("''"));
    // Both rows go together: a participant left in one table alone would be
    // counted by some routines and shown by no list.
    try {
        kestro::data::Transaction transaccion(programa.get());
        programa.get()->execute("DELETE * FROM TBBSPARTR" + filtro, clave);
        // IN names the other database file, so this deletion runs on the same connection that
        // holds the transaction.
        programa.get()->execute("DELETE * FROM TBBSPARTI IN '" + general + "'" + filtro, clave);
        transaccion.commit();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
        Muestra_Mensaje(Texto(8250), TI_Exclamacion);
        return false;
    }
}

// Keeps one row per action: it counts first, then inserts or updates. This key has four values,
// without vgsAccSubtipo, so Clave_Accion does not fit. If the count fails nothing is written.
void Graba_Contadores_0902(const QString& psPropuestos, const QString& psGrabados) {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    const Parametros clave = {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente),
                              Value(vgiAccId)};
    const QString filtro =
        QStringLiteral(" WHERE [0902NIF]=? AND [0902DISC]=? AND [0902NEXP]=? AND [0902IDAC]=?");
    Value filas;
    if (!formacion::PrimerValor(con.get(), "SELECT COUNT(*) AS CONTADOR FROM TBBS0902" + filtro,
                                clave, &filas))
        return;
    const Value propuestos = Numero_Caja(psPropuestos);
    const Value grabados = Numero_Caja(psGrabados);
    if (filas.isNull() || filas.toLong() == 0) {
        Parametros valores = clave;
        valores.push_back(propuestos);
        valores.push_back(grabados);
        formacion::Ejecuta(con.get(),
                           "INSERT INTO TBBS0902 ([0902NIF], [0902DISC], [0902NEXP], [0902IDAC], "
                           "[0902PAPR], [0902PARE]) VALUES (?, ?, ?, ?, ?, ?)",
                           valores);
    } else {
        // Parameters go by position: the SET values come before the key here, whereas the INSERT
        // above takes the key first.
        Parametros valores = {propuestos, grabados};
        valores.insert(valores.end(), clave.begin(), clave.end());
        formacion::Ejecuta(con.get(), "UPDATE TBBS0902 SET [0902PAPR]=?, [0902PARE]=?" + filtro,
                           valores);
    }
}

// "FINI" gives the earliest start and "FFIN" the latest end over the whole action, as the filter
// has no BSPAIDSA. Any other type, or a failed read, gives an empty text.
QString Fecha_Participantes(const QString& psTipo) {
    const bool inicio = psTipo == QLatin1String("FINI");
    if (!inicio && psTipo != QLatin1String("FFIN")) return QString();
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return QString();
    const QString sql = inicio ? QStringLiteral("SELECT Min(BSPA92DCFI), Min(BSPA92DPFI)")
                               : QStringLiteral("SELECT Max(BSPA92DCFF), Max(BSPA92DPFF)");
    RecordsetPtr rs;
    if (!formacion::Abre(rs, con.get(), sql + " FROM TBBSPARTR" + kFiltroAccion, Clave_Accion()))
        return QString();
    QString curso, practica;
    try {
        if (!rs->eof()) {
            curso = formacion::TextoValor(rs->value(0));
            practica = formacion::TextoValor(rs->value(1));
        }
        rs->close();
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
        return QString();
    }
    // With only one of the two dates that one is the answer; with neither the result is empty.
    if (curso.isEmpty()) return practica;
    if (practica.isEmpty()) return curso;
    // On equal dates the practice's is taken.
    const QString orden = Compara_Fechas(curso, practica);
    // For a course date of 10 March and a practice date of 2 April the order is "<": "FINI"
    // returns the course date, and "FFIN", which looks for ">", the practice date.
    return orden == (inicio ? QLatin1String("<") : QLatin1String(">")) ? curso : practica;
}

}  // namespace participantes
