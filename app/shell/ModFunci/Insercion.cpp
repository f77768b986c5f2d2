/*
 * Counts participants in one database and stores the resulting percentage in another. A connection
 * or count that fails ends the routine before the update, so the stored percentage stays as it
 * was.
 */
#include "app/shell/ModFunci/Insercion.h"

#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModVarCom.h"

using kestro::Value;
using rutinas::Conexion_Rutina;

// Adding plTotal before dividing by twice its value rounds half-way cases up: 1 of 32 gives 20032
// / 64 = 313 hundredths, so 3.13. The LL factors keep the product in 64 bits where long has 32.
double Porcentaje_Insercion(long plInsertados, long plTotal) {
    if (plTotal <= 0) return 0;
    // In whole hundredths, so a half-way value such as 3.125 is not left to
    // the binary form of a double.
    const long long centesimas = (20000LL * plInsertados + plTotal) / (2LL * plTotal);
    return double(centesimas) / 100.0;
}

void Calcula_Porcentaje_Insercion() {
    long total = 0;
    long insertados = 0;
    {
        Conexion_Rutina con(vgsBaseDG);
        if (!con.Abierta()) return;
        const QString sql = QStringLiteral(
            "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTI"
            " WHERE [TBBSPARTI].[BSPANIFP]=? AND [TBBSPARTI].[BSPADISP]=?"
            " AND [TBBSPARTI].[BSPASUB]=? AND [TBBSPARTI].[BSPANEXP]=?"
            " AND [TBBSPARTI].[BSPAIDAC]=?");
        const rutinas::Parametros clave = {Value(vgsEntNIF), Value(vgsEntDiscri),
                                           Value(vgsAccSubtipo), Value(vgiAccExpediente),
                                           Value(vgiAccId)};
        if (!con.Cuenta(sql, clave, &total)) return;
        // Same key, same order of values: the added condition has no parameter of its own.
        if (!con.Cuenta(sql + " AND [TBBSPARTI].[BSPASILAF]='T'", clave, &insertados)) return;
    }
    Conexion_Rutina con(vgsBasePrograma);
    if (!con.Abierta()) return;
    con.Ejecuta(QStringLiteral("UPDATE TBBSILPR_J SET BSLA_PORINS_J=?"
                               " WHERE BSLA_NIF=? AND BSLA_DISCRIMI=? AND BSLA_SUBTIPO=?"
                               " AND BSLA_IDPRO=?"),
                {Value(Porcentaje_Insercion(insertados, total)), Value(vgsEntNIF),
                 Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(vgiAccId)});
}
