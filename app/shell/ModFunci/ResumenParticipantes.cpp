/*
 * Counts the current action's participants by several criteria, stores the totals in TBBSTRAC_J
 * and copies some of them into the four action-type tables. kEstadisticas drives both the counting
 * and the update, so a column and its condition stay paired by their index. The counts are all
 * taken first, and nothing is written unless the action's programme is "GV". The copies read
 * TBBSTRAC_J, so they must follow its update.
 */
#include <array>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"

using formacion::Parametros;
using kestro::Value;

namespace {

// The statistics after BSTRPARPRAC, in the order they are counted and written.
struct Estadistica {
    const char* columna;
    // Joined to the count query as it stands: it starts with AND and names the table, or is empty
    // to count everyone not substituted.
    const char* condicion;
};

// The first entry must stay BSTRPART, because the update writes it apart from the rest, and a new
// entry needs the array size raised. The age limits are strict: participants aged 25 to 40 are in
// neither BSTRME25 nor BSTRMA40.
const std::array<Estadistica, 11> kEstadisticas = {{
    {"BSTRPART", ""},
    {"BSTRMUJE", " AND [TBBSPARTI].[BSPASEXO]='2'"},
    {"BSTRHOMB", " AND [TBBSPARTI].[BSPASEXO]='1'"},
    {"BSTRME25", " AND [TBBSPARTI].[BSPAEDAD]<25"},
    {"BSTRMA40", " AND [TBBSPARTI].[BSPAEDAD]>40"},
    {"BSTRPMA1",
     " AND [TBBSPARTI].[BSPAANOP]>1 AND ([TBBSPARTI].[BSPASILA]='I' OR "
     "[TBBSPARTI].[BSPASILA]='D')"},
    {"BSTRPME1",
     " AND [TBBSPARTI].[BSPAANOP]<=1 AND ([TBBSPARTI].[BSPASILA]='I' OR "
     "[TBBSPARTI].[BSPASILA]='D')"},
    {"BSTRSINE",
     " AND ([TBBSPARTI].[BSPATITU]='01' OR [TBBSPARTI].[BSPATITU]='02' OR "
     "[TBBSPARTI].[BSPATITU]='03')"},
    {"BSTRSECO", " AND ([TBBSPARTI].[BSPATITU]='06' OR [TBBSPARTI].[BSPATITU]='07')"},
    {"BSTRSECU", " AND ([TBBSPARTI].[BSPATITU]='04' OR [TBBSPARTI].[BSPATITU]='05')"},
    {"BSTRUNIV",
     " AND ([TBBSPARTI].[BSPATITU]='08' OR [TBBSPARTI].[BSPATITU]='09' OR "
     "[TBBSPARTI].[BSPATITU]='10' OR [TBBSPARTI].[BSPATITU]='11')"},
}};

}  // namespace

QString Sql_Copia_Participantes(const QString& psCodigo) {
    static const QStringList kCodigos = {"0901", "0902", "0903", "0904"};
    // The code becomes part of table and column names, which cannot be parameters, so only these
    // four are let through.
    if (!kCodigos.contains(psCodigo)) return QString();
    const QString t = "TBBS" + psCodigo;
    // For "0901", col("PARE") gives [0901PARE]; the brackets are needed because the name starts
    // with a digit.
    auto col = [&](const char* nombre) { return '[' + psCodigo + QLatin1String(nombre) + ']'; };
    // Reaches the type table from TBBSTRAC_J by way of TBBSTRAC and TBBSTRAC_G, matching number,
    // file, discriminator and NIF at each step. No condition names the current action, so the copy
    // updates every joined record that meets the WHERE.
    QString sql = QStringLiteral("UPDATE TBBSTRAC_J") + " INNER JOIN ((TBBSTRAC" +
                  " INNER JOIN TBBSTRAC_G" + " ON (TBBSTRAC.BSACNRO = TBBSTRAC_G.BSACNRO)" +
                  " AND (TBBSTRAC.BSACNUMEXP = TBBSTRAC_G.BSACNUMEXP)" +
                  " AND (TBBSTRAC.BSACDISCRIMI = TBBSTRAC_G.BSACDISCRIMI)" +
                  " AND (TBBSTRAC.BSACNIF = TBBSTRAC_G.BSACNIF))" + " INNER JOIN " + t +
                  " ON (TBBSTRAC_G.BSACNRO = " + t + '.' + col("IDAC") + ')' +
                  " AND (TBBSTRAC_G.BSACNUMEXP = " + t + '.' + col("NEXP") + ')' +
                  " AND (TBBSTRAC_G.BSACDISCRIMI = " + t + '.' + col("DISC") + ')' +
                  " AND (TBBSTRAC_G.BSACNIF = " + t + '.' + col("NIF") + "))" +
                  " ON (TBBSTRAC_J.BSTRNRO = TBBSTRAC.BSACNRO)" +
                  " AND (TBBSTRAC_J.BSTRNEXP = TBBSTRAC.BSACNUMEXP)" +
                  " AND (TBBSTRAC_J.BSTRDIS = TBBSTRAC.BSACDISCRIMI)" +
                  " AND (TBBSTRAC_J.BSTRNIF = TBBSTRAC.BSACNIF)";
    // A record whose count holds no value is filled too: "<>" alone never meets Null.
    if (psCodigo != QLatin1String("0903")) {
        // Only records that differ are written: a stored 10 against a new 12 changes, a stored 12
        // stays untouched.
        sql += " SET " + t + '.' + col("PARE") + " = [TBBSTRAC_J]![BSTRPART]" +
               " WHERE (TBBSTRAC_J.BSTRPART<>" + col("PARE") + " OR " + col("PARE") + " IS NULL)";
    } else {
        // This table takes the participant total in two columns and the practice total in a third,
        // so a change in the practice total alone also sets off the copy.
        sql += " SET " + t + '.' + col("PARE") + " = [TBBSTRAC_J]![BSTRPART]" + ", " + t + '.' +
               col("FORP") + " = [TBBSTRAC_J]![BSTRPART]" + ", " + t + '.' + col("EMPP") +
               " = [TBBSTRAC_J]![BSTRPARPRAC]" + " WHERE (TBBSTRAC_J.BSTRPART<>" + col("PARE") +
               " OR " + col("PARE") + " IS NULL" + " OR TBBSTRAC_J.BSTRPARPRAC<>" + col("EMPP") +
               " OR " + col("EMPP") + " IS NULL)";
    }
    return sql;
}

void Actualiza_Resumen_Participantes(int16_t /*piIDAC*/, int16_t /*piIDSA*/) {
    const long practicas = Cuenta_Participantes_Practicas(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                                          vgiAccExpediente, vgiAccId);
    std::array<int16_t, kEstadisticas.size()> cuentas{};
    {
        // The block ends this connection's life before the programme's is opened for writing.
        formacion::Conexion con(vgsBaseDG);
        if (!con.abierta()) return;
        for (size_t i = 0; i < kEstadisticas.size(); ++i)
            cuentas[i] =
                Cuenta_Participantes(con.get(), QString::fromLatin1(kEstadisticas[i].condicion));
    }
    if (vgsAccPrograma.compare(QLatin1String("GV"), Qt::CaseInsensitive) != 0) return;

    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    // The first total and the practice count open the SET list, so each later column can simply
    // add a comma before itself.
    QString sql =
        "UPDATE TBBSTRAC_J SET " + QLatin1String(kEstadisticas[0].columna) + "=?, BSTRPARPRAC=?";
    Parametros valores = {Value(cuentas[0]), Value(int32_t(practicas))};
    // Text and values grow in step: two placeholders here, ten from the loop and four from the
    // WHERE make sixteen, in that order.
    for (size_t i = 1; i < kEstadisticas.size(); ++i) {
        sql += ", " + QLatin1String(kEstadisticas[i].columna) + "=?";
        valores.emplace_back(cuentas[i]);
    }
    sql += QStringLiteral(" WHERE [TBBSTRAC_J].[BSTRNIF]=?") + " AND [TBBSTRAC_J].[BSTRDIS]=?" +
           " AND [TBBSTRAC_J].[BSTRNEXP]=?" + " AND [TBBSTRAC_J].[BSTRNRO]=?";
    // The key has four parts: unlike the participant filter, it does not include the subtype.
    valores.insert(valores.end(), {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente),
                                   Value(vgiAccId)});
    formacion::Ejecuta(con.get(), sql, valores);
    // Each copy runs whatever the previous one gave.
    for (const char* codigo : {"0901", "0902", "0903", "0904"})
        formacion::Ejecuta(con.get(), Sql_Copia_Participantes(QString::fromLatin1(codigo)), {});
}
