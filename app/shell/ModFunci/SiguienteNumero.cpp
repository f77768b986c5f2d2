#include "app/shell/ModFunci/SiguienteNumero.h"

#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/clsAcDat.h"
#include "lib/messages/ClsTamsic.h"

namespace {
constexpr double kMaximoIdentificador = 32767;
constexpr int kTituloPrograma = 48;
constexpr int kEuskera = 2;

// The designed string table has no text for this case; it is ours, in both languages.
QString TextoSinNumeros(const QString& psTabla) {
    if (vgiNumIdioma == kEuskera)
        return QStringLiteral(
                   "%1 taulak baimendutako zenbakirik handiena du jada (32767): "
                   "ezin da erregistro gehiago gehitu.")
            .arg(psTabla);
    return QStringLiteral(
               "La tabla %1 ya tiene el número más alto permitido (32767): "
               "no se pueden añadir más registros.")
        .arg(psTabla);
}

void AvisaSinNumeros(const QString& psTabla) {
    ClsTamsic propio;
    ClsTamsic& caja = vgoMensaje ? *vgoMensaje : propio;
    caja.Mensaje(Texto(kTituloPrograma), TextoSinNumeros(psTabla), TI_Error, TB_Aceptar, vgsIdioma);
}
}  // namespace

int16_t Siguiente_Numero_Tras(const kestro::Value& pvMaximo, bool* pbAgotado) {
    if (pbAgotado) *pbAgotado = false;
    if (pvMaximo.isNull() || pvMaximo.isEmpty()) return 1;
    const double maximo = pvMaximo.toDouble();
    if (maximo >= kMaximoIdentificador) {
        if (pbAgotado) *pbAgotado = true;
        return 0;
    }
    return int16_t(kestro::regional::roundHalfEven(maximo) + 1);
}

int16_t Siguiente_Numero(const QString& psCampo, const QString& psTabla) {
    clsAcDat propio;
    clsAcDat& datos = vgoDatos ? *vgoDatos : propio;
    ConnectionPtr conexion;
    if (!datos.ConectaADO(conexion, vgsRutaBases + vgsBasePrograma)) return 0;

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
    datos.DesConectaADO(conexion);
    if (agotado) AvisaSinNumeros(psTabla);
    return numero;
}
