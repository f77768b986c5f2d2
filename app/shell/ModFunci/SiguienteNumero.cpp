/*
 * Reads the MAX of a column over a connection opened for the call and turns it into the next
 * 16-bit identifier, with 0 for every failure. The number is computed, not reserved: two calls
 * with no insert between them return the same one.
 */
#include "app/shell/ModFunci/SiguienteNumero.h"

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

namespace {
constexpr double kMaximoIdentificador = 32767;
constexpr int kSinNumeros = 8302;
}  // namespace

int16_t Siguiente_Numero_Tras(const kestro::Value& pvMaximo, bool* pbAgotado) {
    if (pbAgotado) *pbAgotado = false;
    if (pvMaximo.isNull() || pvMaximo.isEmpty()) return 1;
    const double maximo = kestro::regional::roundHalfEven(pvMaximo.toDouble());
    // Tested before the cast because 32767 + 1 does not fit in int16_t; a maximum of 32766 still
    // gives 32767.
    if (maximo >= kMaximoIdentificador) {
        if (pbAgotado) *pbAgotado = true;
        return 0;
    }
    return int16_t(maximo + 1);
}

int16_t Siguiente_Numero(const QString& psCampo, const QString& psTabla) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return 0;

    int16_t numero = 0;
    bool agotado = false;
    RecordsetPtr rs;
    const QString sql =
        QStringLiteral("SELECT MAX(") + psCampo + QStringLiteral(") AS NUMERO FROM ") + psTabla;
    if (datos.RsADO(rs, conexion, sql)) {
        try {
            if (!rs->eof())
                numero = Siguiente_Numero_Tras(rs->value(QStringLiteral("NUMERO")), &agotado);
        } catch (const std::exception&) {
            numero = 0;  // a maximum that is not a number: no identifier
        }
        rs->close();
    }
    conexion.Cierra();
    // Shown only after the recordset and the connection are closed. A failed read leaves agotado
    // false, so it returns 0 without this message.
    if (agotado) Muestra_Mensaje(Texto(kSinNumeros).arg(psTabla), TI_Error);
    return numero;
}
