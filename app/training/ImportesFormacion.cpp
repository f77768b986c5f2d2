/*
 * Reads and writes the TBBSTRAC_J record of the current entity and action, and turns amounts
 * between field text and numbers. Reading and saving share one query and one key, both built from
 * the program-wide state, so that state must not change between the two.
 */
#include "app/training/ImportesFormacion.h"

#include <QLineEdit>

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"

namespace importes {

QString Consulta_Justificacion() {
    return QStringLiteral(
        "SELECT * FROM TBBSTRAC_J WHERE [TBBSTRAC_J].[BSTRNIF]=? AND [TBBSTRAC_J].[BSTRDIS]=?"
        " AND [TBBSTRAC_J].[BSTRNEXP]=? AND [TBBSTRAC_J].[BSTRNRO]=?");
}

// The values follow the order of the query's four placeholders; the last two must fit in 16 bits
// (-32768 to 32767).
std::vector<kestro::Value> Clave_Justificacion() {
    return {kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri),
            kestro::Value(int16_t(vgiAccExpediente)), kestro::Value(int16_t(vgiAccId))};
}

T_RegistroPtr Lee_Justificacion() {
    clsAcDat& datos = Acceso_Datos();
    ConnectionPtr conexion;
    if (!datos.ConectaADO(conexion, vgsRutaBases + vgsBasePrograma)) return nullptr;
    T_RegistroPtr registro = datos.Lee_Registro(conexion, QStringLiteral("TBBSTRAC_J"),
                                                Consulta_Justificacion(), Clave_Justificacion());
    // The connection is closed before the record is handed back; Graba_Justificacion opens its
    // own.
    datos.DesConectaADO(conexion);
    return registro;
}

bool Graba_Justificacion(QWidget* pfPantalla, const T_RegistroPtr& pcRegistro) {
    clsAcDat& datos = Acceso_Datos();
    ConnectionPtr conexion;
    if (!datos.ConectaADO(conexion, vgsRutaBases + vgsBasePrograma)) return false;
    // Copied only once connected: a failed connection leaves the record untouched, whereas a
    // failed write leaves it holding the form's values.
    datos.Guarda_Datos_Formulario(pfPantalla, pcRegistro);
    const bool ok =
        datos.Escribe_Registro(conexion, QStringLiteral("TBBSTRAC_J"), Consulta_Justificacion(),
                               pcRegistro, Clave_Justificacion());
    datos.DesConectaADO(conexion);
    return ok;
}

double Valor(const QLineEdit* pcCampo) {
    const QString texto = Quita_Puntos(pcCampo->text()).trimmed();
    double valor = 0;
    // Empty or unreadable text gives 0, which the caller cannot tell from a typed zero.
    if (texto.isEmpty() || !kestro::regional::parseNumber(texto, &valor)) return 0;
    return valor;
}

QString Texto_Importe(double pdValor) { return Formatea_Numero(::Texto_Calculo(pdValor)); }

}  // namespace importes
