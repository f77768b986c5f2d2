/*
 * Runs statements and counts on the one connection that the object holds from construction to
 * destruction.
 */
#include "app/shell/ModFunci/ConexionRutina.h"

#include "app/shell/ModFunci/AccesoFormacion.h"

namespace rutinas {

Conexion_Rutina::Conexion_Rutina(const QString& psFichero) : conexion_(psFichero) {}

Conexion_Rutina::~Conexion_Rutina() = default;

bool Conexion_Rutina::Ejecuta(const QString& psSql, const Parametros& pvValores) const {
    return formacion::Ejecuta(conexion_.get(), psSql, pvValores);
}

bool Conexion_Rutina::Cuenta(const QString& psSql, const Parametros& pvValores,
                             long* plContador) const {
    kestro::Value valor;
    if (!formacion::PrimerValor(conexion_.get(), psSql, pvValores, &valor)) return false;
    // No row value, a null or an empty text counts as a failure, and *plContador keeps its former
    // value.
    if (valor.isNull() || valor.isEmpty()) return false;
    try {
        *plContador = valor.toLong();
        return true;
    } catch (const kestro::ValueError&) {
        return false;
    }
}

// Doubles inner quotes only, "d'or" becoming "d''or"; the caller adds the enclosing ones.
QString Entre_Comillas(QString psTexto) { return psTexto.replace('\'', QStringLiteral("''")); }

}  // namespace rutinas
