#pragma once
// What the training-programme routines share: one connection per call that closes itself, and the
// statement runner that reports through the data-access class and hands back a neutral result.

#include <QString>
#include <vector>

#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/values/Value.h"

namespace kestro::data {
class ProviderError;
}

namespace formacion {

using Parametros = std::vector<kestro::Value>;

// Shown as the data-access class shows its failures: "number - description".
void Reporta(const kestro::data::ProviderError& error);

// vgsRutaBases + the file name.
QString RutaBase(const QString& psFichero);

// One connection to vgsRutaBases + psFichero for the length of a routine,
// opened with no password by the program's data-access object.
class Conexion : public Conexion_ADO {
  public:
    explicit Conexion(const QString& psFichero);

    bool abierta() const { return static_cast<bool>(*this); }
};

// Opens sql with its "?" values bound; false after a reported failure.
bool Abre(RecordsetPtr& rs, const ConnectionPtr& con, const QString& sql,
          const Parametros& parametros);
// Runs an action statement; false after a reported failure.
bool Ejecuta(const ConnectionPtr& con, const QString& sql, const Parametros& parametros);
// The first column of the first row; Null when there is no row. false after a
// reported failure.
bool PrimerValor(const ConnectionPtr& con, const QString& sql, const Parametros& parametros,
                 kestro::Value* valor);
// A count read with PrimerValor: 0 on failure.
long Cuenta(const ConnectionPtr& con, const QString& sql, const Parametros& parametros);

// A value as the screens show it: regional text, "" when it holds none.
QString TextoValor(const kestro::Value& valor);
// An amount read from a column: 0 when it holds none.
double ImporteValor(const kestro::Value& valor);

}  // namespace formacion
