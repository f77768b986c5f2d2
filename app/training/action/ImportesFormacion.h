#pragma once
// What the economic screens of a training action share: the action's
// justification row and the amounts as these screens read and show them.

#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "lib/data/Coleccion.h"
#include "platform/values/Value.h"

class QLineEdit;
class QWidget;

namespace importes {

// The action's justification row, its key values bound to the "?" markers.
QString Consulta_Justificacion();
std::vector<kestro::Value> Clave_Justificacion();

// Reads the row from the current programme database; none when the database
// does not open or the read fails (both reported by the data-access class).
T_RegistroPtr Lee_Justificacion();

// The columns a screen works out itself, with the values it writes for them
// in place of their boxes' texts.
using T_Calculados = std::vector<std::pair<QString, kestro::Value>>;

// Copies the screen's bound controls into pcRegistro, then paCalculados, and
// writes it to the action's justification row, adding the row when there is
// none. False when the database does not open or the write fails (both
// reported).
bool Graba_Justificacion(QWidget* pfPantalla, const T_RegistroPtr& pcRegistro,
                         const T_Calculados& paCalculados = {});

// The hidden key boxes of a justification screen, by name: "txtNIF",
// "txtDISCRI", "txtNUMEXP" and "txtIDAC".
using T_Claves = std::map<QString, QLineEdit*>;
// Binds the key boxes to the row's key columns.
void Liga_Claves(const T_Claves& pmClaves);
// The current action's key into the key boxes.
void Pon_Claves(const T_Claves& pmClaves);
// Pon_Claves, then Graba_Justificacion; 8021 after a write when pbMensaje.
void Graba_Con_Claves(QWidget* pfPantalla, const T_Claves& pmClaves,
                      const T_RegistroPtr& pcRegistro, bool pbMensaje,
                      const T_Calculados& paCalculados = {});

// The number a field shows: 0 when empty or not a number.
double Valor(const QLineEdit* pcCampo);
// A computed amount in display form: Texto_Calculo (ModFunci/Numeros), then
// cut to two decimals with thousands dots.
QString Texto_Importe(double pdValor);
// The number that display form reads: the amount cut to two decimals.
double Importe_Mostrado(double pdValor);

}  // namespace importes
