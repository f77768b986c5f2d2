/*
 * Keeps the completion flags of the open action, held in program-wide variables, in step with the
 * database. Actualiza_Justificacion recomputes the flags of one section, from other flags or by
 * counting participants, then writes the set to the action index and, for training actions, some
 * of it to their justification row. Sections build on each other without calling one another, so
 * the flags a rule reads must be up to date before it runs. Refresca_Fila_Acciones only copies
 * flags to the grid.
 */
#include "app/shell/ModFunci/Justificacion.h"

#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/RejillaAcciones.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"

using kestro::Value;
using rutinas::Conexion_Rutina;
using rutinas::Parametros;

namespace {

bool Es_Formacion() { return vgsAccPrograma == QLatin1String("GV"); }

// "DA" and "AD": the screen state string gives OKES, and OKES with the
// dissemination flag gives OKDA.
void Recalcula_Datos_Accion(bool pbCambiaEstado, bool pbValido) {
    // Screens count from 1 and string positions from 0; a screen number outside the string changes
    // nothing. With screen 3 and TTIT, a valid screen gives TTTT and OKES becomes true.
    if (pbCambiaEstado && vgiPantalla >= 1 && vgiPantalla <= vgsOKESTR.size())
        vgsOKESTR[vgiPantalla - 1] = QChar(pbValido ? 'T' : 'F');
    vgbOKES = !vgsOKESTR.contains('I', Qt::CaseInsensitive) &&
              !vgsOKESTR.contains('F', Qt::CaseInsensitive);
    // OKAD is only read here, so an AD call combines it with an OKES worked out from the unchanged
    // string.
    vgbOKDA = vgbOKES && vgbOKAD;
}

// The markers are filled by position, so this order must match that of Clave_Participantes.
const QString kFiltroParticipantes =
    QStringLiteral(" WHERE BSPANIFP=? AND BSPADISP=? AND BSPASUB=? AND BSPANEXP=? AND BSPAIDAC=?");

Parametros Clave_Participantes() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(vgiAccExpediente),
            Value(vgiAccId)};
}

// Participants of a project: complete when every one is; without any, only a
// project of subtype "87" is.
void Recalcula_Participantes_Proyecto() {
    Conexion_Rutina con(vgsBaseDG);
    if (!con.Abierta()) return;
    const QString sql = "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTI" + kFiltroParticipantes;
    long total = 0;
    if (!con.Cuenta(sql, Clave_Participantes(), &total)) return;
    if (total == 0) {
        vgbOKDP = vgsAccSubtipo == QLatin1String("87");
        return;
    }
    long pendientes = 0;
    // Counts the incomplete ones. If this fails, the flag keeps its earlier value, as it does for
    // the failures above.
    if (!con.Cuenta(sql + " AND BSPAOKPA=False", Clave_Participantes(), &pendientes)) return;
    vgbOKDP = pendientes == 0;
}

// Participants of a training action for the initial ("PI") or final ("PF") report.
void Recalcula_Participantes_Formacion(bool pbFinal, bool& pbFlag) {
    Conexion_Rutina con(vgsBasePrograma);
    if (!con.Abierta()) return;
    // A failed creation leaves the stored view, if any; the count then tells.
    Acceso_Datos().Crea_Consulta(
        con.Conexion(), QStringLiteral("Con_TBBSPARTI"),
        "SELECT * FROM TBBSPARTI IN '" + rutinas::Entre_Comillas(vgsRutaBases + vgsBaseDG) + "'");
    // The view brings in a table of another database, and the join uses all seven key columns so
    // that a participant's row from another action is not matched.
    QString sql = QStringLiteral(
        "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTR INNER JOIN Con_TBBSPARTI"
        " ON (TBBSPARTR.BSPADNI = Con_TBBSPARTI.BSPADNI)"
        " AND (TBBSPARTR.BSPAIDSA = Con_TBBSPARTI.BSPAIDSA)"
        " AND (TBBSPARTR.BSPAIDAC = Con_TBBSPARTI.BSPAIDAC)"
        " AND (TBBSPARTR.BSPANEXP = Con_TBBSPARTI.BSPANEXP)"
        " AND (TBBSPARTR.BSPASUB = Con_TBBSPARTI.BSPASUB)"
        " AND (TBBSPARTR.BSPADISP = Con_TBBSPARTI.BSPADISP)"
        " AND (TBBSPARTR.BSPANIFP = Con_TBBSPARTI.BSPANIFP)"
        " WHERE TBBSPARTR.BSPANIFP=? AND TBBSPARTR.BSPADISP=? AND TBBSPARTR.BSPASUB=?"
        " AND TBBSPARTR.BSPANEXP=? AND TBBSPARTR.BSPAIDAC=?");
    // Part of the base query, so rows with BSPAPSUS set are left out of the total as well as the
    // pending count.
    if (pbFinal) sql += " AND Con_TBBSPARTI.BSPAPSUS=False";
    long total = 0;
    if (!con.Cuenta(sql, Clave_Participantes(), &total)) return;
    // Without participants the flag is false; the pending count below would be 0 too and would
    // otherwise make it true.
    if (total == 0) {
        pbFlag = false;
        return;
    }
    long pendientes = 0;
    const QString pendiente = pbFinal ? QStringLiteral(" AND TBBSPARTR.BSPAOKIF=False")
                                      : QStringLiteral(" AND TBBSPARTR.BSPAOKII=False");
    if (!con.Cuenta(sql + pendiente, Clave_Participantes(), &pendientes)) return;
    pbFlag = pendientes == 0;
}

void Guarda_Indice_Acciones() {
    Conexion_Rutina con(vgsBaseDG);
    if (!con.Abierta()) return;
    // The subtype is part of the key: a project and a training action may share
    // file and action numbers.
    con.Ejecuta(QStringLiteral("UPDATE TBBSACCI SET OKES=?, OKESTR=?, OKDA=?, OKER=?, OKSI=?,"
                               " OKDP=?, OKDG=?, OKDC=?, OKDI=?, OKDE=?"
                               " WHERE NIF=? AND DISCRI=? AND SUBTIPO=? AND NUMEXP=?"
                               " AND IDACCION=?"),
                {Value(vgbOKES), Value(vgsOKESTR), Value(vgbOKDA), Value(vgbOKER), Value(vgbOKSI),
                 Value(vgbOKDP), Value(vgbOKDG), Value(vgbOKDC), Value(vgbOKDI), Value(vgbOKDE),
                 Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                 Value(vgiAccExpediente), Value(vgiAccId)});
}

void Guarda_Justificacion_Formacion() {
    Conexion_Rutina con(vgsBasePrograma);
    if (!con.Abierta()) return;
    con.Ejecuta(QStringLiteral("UPDATE TBBSTRAC_J SET BSTROKPI=?, BSTROKPF=?, BSTROKII=?,"
                               " BSTROKIF=?, BSTROKDE=?"
                               " WHERE BSTRNIF=? AND BSTRDIS=? AND BSTRNEXP=? AND BSTRNRO=?"),
                {Value(vgbOKPI), Value(vgbOKPF), Value(vgbOKII), Value(vgbOKIF), Value(vgbOKDE),
                 Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)});
}

}  // namespace

void Actualiza_Justificacion(const QString& psSeccion, bool pbValido) {
    if (psSeccion == QLatin1String("DA") || psSeccion == QLatin1String("AD")) {
        if (Es_Formacion()) Recalcula_Datos_Accion(psSeccion == QLatin1String("DA"), pbValido);
    } else if (psSeccion == QLatin1String("II")) {
        // Uses OKDA and OKPI as they stand, so DA or AD and PI must have been recomputed first.
        vgbOKII = vgbOKDA && vgbOKPI;
    } else if (psSeccion == QLatin1String("IF")) {
        // OKSI alone is enough: with OKPF false and OKSI true the result is true.
        vgbOKIF = (vgbOKPF && vgbOKER) || vgbOKSI;
    } else if (psSeccion == QLatin1String("DP")) {
        Recalcula_Participantes_Proyecto();
    } else if (psSeccion == QLatin1String("PI")) {
        Recalcula_Participantes_Formacion(false, vgbOKPI);
    } else if (psSeccion == QLatin1String("PF")) {
        Recalcula_Participantes_Formacion(true, vgbOKPF);
    } else if (psSeccion == QLatin1String("DE")) {
        // Training needs all three flags, while FD does without OKDC; under any other programme
        // OKDE stays as it was.
        if (Es_Formacion())
            vgbOKDE = vgbOKDG && vgbOKDC && vgbOKDI;
        else if (vgsAccPrograma == QLatin1String("FD"))
            vgbOKDE = vgbOKDG && vgbOKDI;
    }

    // Reached for any section code, even when a count failed, so flags not recomputed are stored
    // with the values they had.
    Guarda_Indice_Acciones();
    if (Es_Formacion()) Guarda_Justificacion_Formacion();
}

void Refresca_Fila_Acciones(Rejilla_Acciones& pcRejilla) {
    if (pcRejilla.Nombre().toUpper() != QLatin1String("ACCIONES")) return;
    std::vector<std::pair<int, Value>> celdas = {{6, Value(vgbOKDA)}, {7, Value(vgbOKDP)}};
    // The phase columns exist only in the training list.
    if (pcRejilla.Columnas() >= 30) {
        celdas.emplace_back(29, Value(vgbOKPI));
        celdas.emplace_back(30, Value(vgbOKPF));
    }
    celdas.emplace_back(8, Value(vgbOKDE));
    pcRejilla.Escribe_Fila(celdas);
}
