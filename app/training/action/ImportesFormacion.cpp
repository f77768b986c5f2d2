/*
 * Reads and writes the justification row of the current action for the economic screens, and
 * converts amounts between box text and number. The action is taken from global variables, so
 * these must already name it before a call. The same query and key serve for reading and writing,
 * which keeps both on the same row.
 */
#include "app/training/action/ImportesFormacion.h"

#include <QLineEdit>

#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

namespace importes {

QString Consulta_Justificacion() {
    return QStringLiteral(
        "SELECT * FROM TBBSTRAC_J WHERE [TBBSTRAC_J].[BSTRNIF]=? AND [TBBSTRAC_J].[BSTRDIS]=?"
        " AND [TBBSTRAC_J].[BSTRNEXP]=? AND [TBBSTRAC_J].[BSTRNRO]=?");
}

// The order must follow the four markers in Consulta_Justificacion. The last two values go as
// 16-bit integers, so they have to lie between -32768 and 32767.
std::vector<kestro::Value> Clave_Justificacion() {
    return {kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri),
            kestro::Value(int16_t(vgiAccExpediente)), kestro::Value(int16_t(vgiAccId))};
}

T_RegistroPtr Lee_Justificacion() {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return nullptr;
    T_RegistroPtr registro = datos.Lee_Registro(conexion, QStringLiteral("TBBSTRAC_J"),
                                                Consulta_Justificacion(), Clave_Justificacion());
    return registro;
}

bool Graba_Justificacion(QWidget* pfPantalla, const T_RegistroPtr& pcRegistro,
                         const T_Calculados& paCalculados) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Set up before the record is changed and told of success only after the write, so a failed
    // write leaves it unconfirmed.
    Registro_Sin_Grabar sinGrabar(pcRegistro);
    datos.Guarda_Datos_Formulario(pfPantalla, pcRegistro);
    // Comes after the controls are copied, so that the exact values replace the cut texts of the
    // boxes. A column the record lacks is skipped.
    for (const auto& [columna, valor] : paCalculados)
        if (T_Campo* c = pcRegistro->Busca(columna)) c->Valor() = valor;
    const bool ok =
        datos.Escribe_Registro(conexion, QStringLiteral("TBBSTRAC_J"), Consulta_Justificacion(),
                               pcRegistro, Clave_Justificacion());
    if (ok) sinGrabar.Grabado();
    return ok;
}

// at() throws when a name is missing, so the screen must have created all four boxes first.
void Liga_Claves(const T_Claves& pmClaves) {
    pmClaves.at(QStringLiteral("txtNIF"))->setProperty("Tag", QStringLiteral("BSTRNIF"));
    pmClaves.at(QStringLiteral("txtDISCRI"))->setProperty("Tag", QStringLiteral("BSTRDIS"));
    pmClaves.at(QStringLiteral("txtNUMEXP"))->setProperty("Tag", QStringLiteral("BSTRNEXP"));
    pmClaves.at(QStringLiteral("txtIDAC"))->setProperty("Tag", QStringLiteral("BSTRNRO"));
}

void Pon_Claves(const T_Claves& pmClaves) {
    pmClaves.at(QStringLiteral("txtNIF"))->setText(vgsEntNIF);
    pmClaves.at(QStringLiteral("txtDISCRI"))->setText(vgsEntDiscri);
    pmClaves.at(QStringLiteral("txtNUMEXP"))->setText(QString::number(vgiAccExpediente));
    pmClaves.at(QStringLiteral("txtIDAC"))->setText(QString::number(vgiAccId));
}

void Graba_Con_Claves(QWidget* pfPantalla, const T_Claves& pmClaves,
                      const T_RegistroPtr& pcRegistro, bool pbMensaje,
                      const T_Calculados& paCalculados) {
    // The key must be in the boxes before the save copies them into the record, or an added row
    // would lack it.
    Pon_Claves(pmClaves);
    if (Graba_Justificacion(pfPantalla, pcRegistro, paCalculados) && pbMensaje)
        Muestra_Mensaje(Texto(8021), TI_Informacion, TB_Aceptar);
}

// The thousands dots go first, so "1.234" reads as 1234 and not as a decimal.
double Valor(const QLineEdit* pcCampo) {
    const QString texto = Quita_Puntos(pcCampo->text()).trimmed();
    double valor = 0;
    if (texto.isEmpty() || !kestro::regional::parseNumber(texto, &valor)) return 0;
    return valor;
}

QString Texto_Importe(double pdValor) { return Formatea_Numero(::Texto_Calculo(pdValor)); }

// Goes through the text on purpose, so the number is what the user sees: 37.509 comes back as
// 37.50.
double Importe_Mostrado(double pdValor) {
    double valor = 0;
    kestro::regional::parseNumber(Quita_Puntos(Texto_Importe(pdValor)), &valor);
    return valor;
}

}  // namespace importes
