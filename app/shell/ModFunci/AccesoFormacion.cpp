/*
 * Thin layer between the training routines and the shared data-access object: it builds paths,
 * runs statements and turns column values into plain text and numbers. The statement helpers all
 * go through Abre, and each read ends in a usable value even when it fails.
 */
#include "app/shell/ModFunci/AccesoFormacion.h"

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModVarCom.h"
#include "platform/provider/ProviderError.h"

using kestro::Value;
using kestro::data::ProviderError;

namespace formacion {

void Reporta(const ProviderError& error) { Acceso_Datos().ReportaError(error); }

QString RutaBase(const QString& psFichero) { return vgsRutaBases + psFichero; }

// The connection is attempted on construction, so callers test abierta() before using it.
Conexion::Conexion(const QString& psFichero) : Conexion_ADO(Acceso_Datos(), RutaBase(psFichero)) {}

bool Abre(RecordsetPtr& rs, const ConnectionPtr& con, const QString& sql,
          const Parametros& parametros) {
    return Acceso_Datos().RsADO(rs, con, sql, parametros);
}

bool Ejecuta(const ConnectionPtr& con, const QString& sql, const Parametros& parametros) {
    RecordsetPtr rs;
    return Abre(rs, con, sql, parametros);
}

// Only failures while reading are reported here; one from opening arrives through Abre. The caller
// must look at the result, since Null with true means no row or a Null column.
bool PrimerValor(const ConnectionPtr& con, const QString& sql, const Parametros& parametros,
                 Value* valor) {
    *valor = Value::null();
    RecordsetPtr rs;
    if (!Abre(rs, con, sql, parametros)) return false;
    try {
        if (!rs->eof()) *valor = rs->value(0);
        rs->close();
        return true;
    } catch (const ProviderError& e) {
        Reporta(e);
        return false;
    }
}

// A failure, no row and a true count of zero all give 0, so callers that must tell them apart need
// PrimerValor.
long Cuenta(const ConnectionPtr& con, const QString& sql, const Parametros& parametros) {
    Value valor;
    if (!PrimerValor(con, sql, parametros, &valor) || valor.isNull() || valor.isEmpty()) return 0;
    try {
        return valor.toLong();
    } catch (const kestro::ValueError&) {
        return 0;
    }
}

QString TextoValor(const Value& valor) {
    if (valor.isNull() || valor.isEmpty()) return QString();
    return valor.toText();
}

// Text that is not a number also counts as 0, without a message.
double ImporteValor(const Value& valor) {
    if (valor.isNull() || valor.isEmpty()) return 0;
    try {
        return valor.toDouble();
    } catch (const kestro::ValueError&) {
        return 0;
    }
}

}  // namespace formacion
