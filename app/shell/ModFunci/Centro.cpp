/*
 * Copies the centre columns of one record into global variables with a single query. The origin
 * fixes a prefix, the prefix gives the table and column names, and one list of items drives both
 * the SELECT and the copy back, so a new column needs one new entry there. The record is picked by
 * four global key values, which must be set before the call.
 */
#include "app/shell/ModFunci/Centro.h"

#include <QStringList>

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

namespace {

// The reference member makes an assignment to variable write straight into the global it was bound
// to.
struct ItemCentro {
    const char* sufijo;
    const char* alias;
    QString& variable;
};

}  // namespace

void Carga_Datos_Centro(const QString& psOrigen) {
    QString prefijo;
    if (psOrigen == QLatin1String("ASESO"))
        prefijo = QStringLiteral("0901");
    else if (psOrigen == QLatin1String("CURSU"))
        prefijo = QStringLiteral("0904");
    else
        return;
    // With "ASESO" the table is TBBS0901, and the suffix FJC becomes [TBBS0901].[0901FJC] AS FJ.
    const QString tabla = "TBBS" + prefijo;

    const ItemCentro items[] = {
        {"FJC", "FJ", vgsCentroFJ},
        {"NIFC", "NIF", vgsCentroNIF},
        {"DISCC", "DISCRI", vgsCentroDiscri},
        {"NOCE", "NOMBRE", vgsCentroNombre},
        {"DIRE", "DIRECCION", vgsCentroDireccion},
        {"CPOS", "CP", vgsCentroCP},
        {"MUNI", "MUNI", vgsCentroMunicipio},
        {"TFFI", "TFNOFIJO", vgsCentroTelefono},
        {"TFMO", "TFNOMOVIL", vgsCentroMovil},
        {"FAX", "FAX", vgsCentroFax},
        {"MAIL", "EMAIL", vgsCentroEmail},
        {"DICE", "DIRECTOR", vgsCentroDirector},
        {"DNIR", "DNIRES", vgsCentroDNIResp},
        {"RESP", "NOMRESP", vgsCentroNombreResp},
        {"TICE", "TIPOCENTRO", vgsCentroTipo},
    };
    QStringList columnas;
    for (const ItemCentro& item : items)
        columnas << "[" + tabla + "].[" + prefijo + item.sufijo + "] AS " + item.alias;
    auto columna = [&](const char* sufijo) { return "[" + tabla + "].[" + prefijo + sufijo + "]"; };
    // The values passed to RsADO are bound by position, so their order must follow these four
    // conditions.
    const QString sql = "SELECT " + columnas.join(", ") + " FROM " + tabla + " WHERE " +
                        columna("NIF") + " = ? AND " + columna("DISC") + " = ? AND " +
                        columna("NEXP") + " = ? AND " + columna("IDAC") + " = ?";

    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO con(datos, vgsRutaBases + vgsBasePrograma);
    if (!con) return;
    RecordsetPtr rs;
    if (datos.RsADO(rs, con, sql,
                    {kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri),
                     kestro::Value(vgiAccExpediente), kestro::Value(vgiAccId)})) {
        // Only the first row is read; without one, each variable becomes empty.
        const bool hayFila = !rs->eof();
        for (const ItemCentro& item : items)
            item.variable =
                hayFila ? rs->value(QString::fromLatin1(item.alias)).toText() : QString();
    }
    rs.reset();
}
