/*
 * Carries one expense kind's rows into the project's summary row. The kind in vgsTipoGasto picks
 * an entry of kClases, Suma_Clase adds up its rows, Otras_Clases_Completas reads the flags of the
 * other kinds, and a single UPDATE stores the kind's total and flag with the overall ones. The
 * project comes from the globals behind Clave_Proyecto, so these must be set before the call.
 */
#include "app/insertion/expenses/ResumenGastos.h"

#include <optional>
#include <vector>

#include "app/insertion/expenses/ControlesGasto.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"

using kestro::Value;

namespace {

// Each entry holds the kind's code, a text number, and the summary row's columns for its total and
// its flag.
constexpr Clase_Gasto kClases[] = {
    {"1", 391, "BSLA_PEEX", "BSLA_OKPE"}, {"2", 589, "BSLA_PEIN", "BSLA_OKPI"},
    {"3", 590, "BSLA_MFLE", "BSLA_OKGM"}, {"4", 8059, "BSLA_GEAD", "BSLA_OKGE"},
    {"5", 390, "BSLA_PEDO", "BSLA_OKPD"},
};

const QString kClave =
    QStringLiteral(" WHERE BSLA_NIF=? AND BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=?");

// The order must match the placeholders in kClave, since the values are bound by position.
std::vector<Value> Clave_Proyecto() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId))};
}

struct Resumen {
    double Total = 0;
    // It starts true, so a kind without rows counts as complete with a total of 0.
    bool Completo = true;
};

// The kind's rows added up; nothing when they cannot be read.
std::optional<Resumen> Suma_Clase(clsAcDat& datos, const QString& psColumnaImporte) {
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return std::nullopt;
    auto parametros = Clave_Proyecto();
    parametros.push_back(Value(vgsTipoGasto));
    std::optional<Resumen> resumen;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion,
                    QStringLiteral("SELECT * FROM TBBSILGC_J") + kClave +
                        QStringLiteral(" AND BSLA_TIPO=?"),
                    parametros)) {
        try {
            Resumen r;
            for (; !rs->eof(); rs->moveNext()) {
                r.Total += Numero(rs->value(psColumnaImporte));
                if (!Verdadero(rs->value(QStringLiteral("BSLA_OK")))) r.Completo = false;
            }
            // The result is set only once the last row is read, so an error halfway gives nothing
            // instead of a partial sum.
            resumen = r;
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
        }
        rs->close();
    }
    return resumen;
}

// The stored flags of the other kinds; all false when the row cannot be read.
bool Otras_Clases_Completas(clsAcDat& datos, const Clase_Gasto& pcClase) {
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    bool completas = false;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion, QStringLiteral("SELECT * FROM TBBSILPR_J") + kClave,
                    Clave_Proyecto())) {
        try {
            // A project without a summary row counts as incomplete.
            if (!rs->eof()) {
                completas = true;
                // The kind's own stored flag is passed over because it is about to be replaced.
                // Entries are compared by address, so pcClase must be an element of kClases and
                // not a copy.
                for (const Clase_Gasto& c : kClases)
                    if (&c != &pcClase && !Verdadero(rs->value(QString::fromLatin1(c.Bandera))))
                        completas = false;
            }
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
            completas = false;
        }
        rs->close();
    }
    return completas;
}

}  // namespace

const Clase_Gasto* De_Tipo_Gasto(const QString& psTipo) {
    for (const Clase_Gasto& c : kClases)
        if (psTipo == QLatin1String(c.Tipo)) return &c;
    return nullptr;
}

void pm_Actualiza_Resumen_Gastos(const QString& psColumnaImporte) {
    const Clase_Gasto* clase = De_Tipo_Gasto(vgsTipoGasto);
    if (!clase) return;
    clsAcDat& datos = Acceso_Datos();
    const std::optional<Resumen> resumen = Suma_Clase(datos, psColumnaImporte);
    // A failed read stops here; going on would overwrite the stored total with 0.
    if (!resumen) return;
    const bool okdg = resumen->Completo && Otras_Clases_Completas(datos, *clase);

    if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
        const QString total = QString::fromLatin1(clase->Total);
        // The old kind total is read before the row changes: the expense total
        // moves by the kind's difference. A Null counts 0.
        const QString sql =
            QStringLiteral("UPDATE TBBSILPR_J SET BSLA_IMPPRE=Nz(BSLA_IMPPRE,0)-Nz(") + total +
            QStringLiteral(",0)+?, ") + total + QStringLiteral("=?, ") +
            QString::fromLatin1(clase->Bandera) + QStringLiteral("=?, BSLA_OKDG=?") + kClave;
        // The new total is bound twice, for the overall sum and for the kind's column. With 1000
        // overall, 300 stored for the kind and 450 now, the overall sum becomes 1000 - 300 + 450 =
        // 1150.
        std::vector<Value> parametros = {Value(resumen->Total), Value(resumen->Total),
                                         Value(resumen->Completo), Value(okdg)};
        for (const Value& v : Clave_Proyecto()) parametros.push_back(v);
        RecordsetPtr rs;
        datos.RsADO(rs, conexion, sql, parametros);
    }
    vgbOKDG = okdg;
    Actualiza_Justificacion(QStringLiteral("DE"));
}
