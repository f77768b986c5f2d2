/*
 * Counts, checks, deletes and withdraws the validation of an action's participants, who have rows
 * in two databases: TBBSPARTI in vgsBaseDG and TBBSPARTR in vgsBasePrograma. Most statements join
 * the text of FiltroAccion to the values of ValoresAccion, matched by position, so a further
 * condition must add its placeholder and its value in the same order. The current action comes
 * from the shared vgsEnt and vgsAcc/vgiAcc variables. Counting across both tables needs the view
 * Con_TBBSPARTI, created on the programme connection before the join runs.
 */
#include "app/shell/ModFunci/ParticipantesFormacion.h"

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"

using formacion::Parametros;
using kestro::Value;

namespace {

// The five columns that select an action, either as [TBBSPARTI].[BSPANIFP]
// (prefijo "[TBBSPARTI].") or bare; the values go in as parameters.
QString FiltroAccion(const QString& prefijo = QString()) {
    auto columna = [&](const char* nombre) {
        return prefijo.isEmpty() ? QString::fromLatin1(nombre)
                                 : prefijo + '[' + QString::fromLatin1(nombre) + ']';
    };
    return " WHERE " + columna("BSPANIFP") + "=?" + " AND " + columna("BSPADISP") + "=?" + " AND " +
           columna("BSPASUB") + "=?" + " AND " + columna("BSPANEXP") + "=?" + " AND " +
           columna("BSPAIDAC") + "=?";
}

// The order is that of the placeholders in FiltroAccion and in the practice count; changing one
// without the others compares values with the wrong columns.
Parametros ValoresAccion(const QString& nif, const QString& discri, const QString& subtipo,
                         int16_t numexp, int16_t idac) {
    return {Value(nif), Value(discri), Value(subtipo), Value(numexp), Value(idac)};
}

Parametros ValoresAccionActual() {
    return ValoresAccion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, vgiAccExpediente, vgiAccId);
}

// Jet's IsNumeric on the sub-action text, taken as a 16-bit integer.
bool SubaccionNumerica(const QString& texto, int16_t* numero) {
    double d = 0;
    if (!kestro::regional::parseNumber(texto.trimmed(), &d)) return false;
    // A number that does not fit 16 bits, such as 40000, is refused just like text that is no
    // number.
    try {
        *numero = Value(d).toInteger();
        return true;
    } catch (const kestro::ValueError&) {
        return false;
    }
}

}  // namespace

bool Crea_Vista_Participantes(const ConnectionPtr& pcConexion) {
    QString ruta = vgsRutaBases + vgsBaseDG;
    // The path goes inside a quoted SQL literal, where a single quote must be doubled: D'Or
    // becomes D''Or.
    ruta.replace('\'', QStringLiteral("''"));
    return Acceso_Datos().Crea_Consulta(pcConexion, QStringLiteral("Con_TBBSPARTI"),
                                        "SELECT * FROM TBBSPARTI IN '" + ruta + "'");
}

QString Union_Participantes() {
    QString union_ = QStringLiteral(" FROM TBBSPARTR INNER JOIN Con_TBBSPARTI ON ");
    const char* claves[] = {"BSPADNI", "BSPAIDSA", "BSPAIDAC", "BSPANEXP",
                            "BSPASUB", "BSPADISP", "BSPANIFP"};
    for (const char* c : claves) {
        // Compares pointers, not text: only the first key goes without a leading AND, so seven
        // terms get six.
        if (c != claves[0]) union_ += QStringLiteral(" AND ");
        union_ += QStringLiteral("(TBBSPARTR.%1 = Con_TBBSPARTI.%1)").arg(QLatin1String(c));
    }
    return union_;
}

// psCondicion is joined on as SQL text, so it must bring its own leading AND and no placeholder:
// only the five values of the action are passed.
int16_t Cuenta_Participantes(const ConnectionPtr& pcConexion, const QString& psCondicion) {
    const QString sql = "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTI" +
                        FiltroAccion(QStringLiteral("[TBBSPARTI].")) +
                        " AND [TBBSPARTI].[BSPAPSUS]=False" + psCondicion;
    return int16_t(formacion::Cuenta(pcConexion, sql, ValoresAccionActual()));
}

long Cuenta_Participantes_Accion(const QString& psNIF, const QString& psDISCRI,
                                 const QString& psSUBTIPO, int16_t piNUMEXP, int16_t piIDAC,
                                 int16_t piIDSA, const QString& psCondicion) {
    formacion::Conexion con(vgsBaseDG);
    // A result of 0 can therefore also mean that the database did not open.
    if (!con.abierta()) return 0;
    QString sql =
        "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTI" + FiltroAccion() + " AND BSPAPSUS=False";
    Parametros valores = ValoresAccion(psNIF, psDISCRI, psSUBTIPO, piNUMEXP, piIDAC);
    // The sub-action is the sixth placeholder, so its value goes in after the five of the action.
    if (piIDSA != 0) {
        sql += " AND BSPAIDSA=?";
        valores.emplace_back(piIDSA);
    }
    sql += psCondicion;
    return formacion::Cuenta(con.get(), sql, valores);
}

long Cuenta_Participantes_Practicas(const QString& psNIF, const QString& psDISCRI,
                                    const QString& psSUBTIPO, int16_t piNUMEXP, int16_t piIDAC) {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return 0;
    // The query goes on whatever the view's creation gave: a missing view fails there.
    Crea_Vista_Participantes(con.get());
    // Both tables are needed: the substitution mark is read from the general data and the practice
    // mark from the programme's. The inner join leaves out a participant who has a row in only one
    // of them.
    const QString sql = QStringLiteral("SELECT COUNT(*) AS CONTADOR") + Union_Participantes() +
                        " WHERE TBBSPARTR.BSPANIFP=?" + " AND TBBSPARTR.BSPADISP=?" +
                        " AND TBBSPARTR.BSPASUB=?" + " AND TBBSPARTR.BSPANEXP=?" +
                        " AND TBBSPARTR.BSPAIDAC=?" + " AND Con_TBBSPARTI.BSPAPSUS=False" +
                        " AND TBBSPARTR.BSPAPRAC=True";
    return formacion::Cuenta(con.get(), sql,
                             ValoresAccion(psNIF, psDISCRI, psSUBTIPO, piNUMEXP, piIDAC));
}

int16_t Cuenta_Participantes_No_Validados(int16_t piIDSA) {
    // With no count made outside "GV", Valida_Participantes_Maqueta then asks only that there be
    // participants.
    if (vgsPrograma != QLatin1String("GV")) return 0;
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return 0;
    QString sql = "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTR" + FiltroAccion();
    // Each of these phases has its own completion flag, and a row counts while that flag is False.
    if (vgsFase == QLatin1String("II"))
        sql += " AND BSPAOKII=False";
    else if (vgsFase == QLatin1String("IF"))
        sql += " AND BSPAOKIF=False";
    Parametros valores = ValoresAccionActual();
    if (piIDSA != 0) {
        sql += " AND BSPAIDSA=?";
        valores.emplace_back(piIDSA);
    }
    return int16_t(formacion::Cuenta(con.get(), sql, valores));
}

// Checks that there are rows before checking that they are complete, since an empty sub-action has
// nothing incomplete and would pass the second test. Message 8090 stands for no rows and 8091 for
// incomplete ones; a database that does not open or a query that fails gives false without either.
bool Valida_Participantes_Maqueta(bool pbMensaje) {
    formacion::Conexion con(vgsBaseDG);
    if (!con.abierta()) return false;
    // Substituted participants count here: a model needs rows, whatever became of them.
    const QString sql =
        "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTI" + FiltroAccion() + " AND BSPAIDSA=?";
    Parametros valores = ValoresAccionActual();
    valores.emplace_back(vgiSubId);
    kestro::Value contador;
    // A failed read is kept apart from a count of zero, so it does not tell the user that there
    // are no participants.
    if (!formacion::PrimerValor(con.get(), sql, valores, &contador)) return false;
    if (formacion::ImporteValor(contador) == 0) {
        if (pbMensaje) Muestra_Mensaje(Texto(8090), TI_Informacion);
        return false;
    }
    if (Cuenta_Participantes_No_Validados(vgiSubId) != 0) {
        if (pbMensaje) Muestra_Mensaje(Texto(8091), TI_Informacion);
        return false;
    }
    return true;
}

bool Borra_Participantes(const QString& psIDSA) {
    Parametros valores = ValoresAccionActual();
    int16_t subaccion = 0;
    // Empty text means the whole action: "" deletes by the five action values, "3" by those and
    // the sub-action.
    const bool unaSubaccion = !psIDSA.isEmpty();
    // A sub-action that is no 16-bit number names no model or practice: taking
    // it for the whole action would delete every participant.
    if (unaSubaccion && !SubaccionNumerica(psIDSA, &subaccion)) return false;
    if (unaSubaccion) valores.emplace_back(subaccion);
    // Depends on the same flag as the sixth value, so placeholders and values agree in both
    // deletions; only the way the column is written differs.
    auto condicion = [&](const QString& columna) {
        return unaSubaccion ? " AND " + columna + "=?" : QString();
    };
    // Both files open before anything goes, so a missing one deletes nothing.
    formacion::Conexion general(vgsBaseDG);
    if (!general.abierta()) return false;
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return false;
    const QString sql = "DELETE * FROM TBBSPARTI" + FiltroAccion(QStringLiteral("[TBBSPARTI].")) +
                        condicion(QStringLiteral("[TBBSPARTI].[BSPAIDSA]"));
    // If this deletion fails, the training rows stay. A false from the function can also mean that
    // this one was done and the second failed.
    if (!formacion::Ejecuta(general.get(), sql, valores)) return false;
    // The training rows go too: a new model or practice that takes the number
    // must not inherit rows nobody can see.
    return formacion::Ejecuta(
        programa.get(),
        "DELETE * FROM TBBSPARTR" + FiltroAccion() + condicion(QStringLiteral("BSPAIDSA")),
        valores);
}

void Desvalida_Participantes(const QString& psDNI) {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    // BSPAOKIF falls together with the attendance flag, so the participant counts as incomplete
    // again in phase "IF"; BSPAOKII keeps its value.
    QString sql = "UPDATE TBBSPARTR SET BSPAOKDA=False, BSPAOKIF=False" + FiltroAccion();
    Parametros valores = ValoresAccionActual();
    // An empty psDNI adds no condition, and the whole action loses its validation.
    if (!psDNI.isEmpty()) {
        sql += " AND BSPADNI=?";
        valores.emplace_back(psDNI);
    }
    formacion::Ejecuta(con.get(), sql, valores);
}
