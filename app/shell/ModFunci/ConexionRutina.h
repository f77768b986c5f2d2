#pragma once
// What the action routines share: one connection per step that closes itself,
// statements with their values bound, and counts that tell a failure from 0.

#include <QString>
#include <vector>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "lib/data/clsAcDat.h"

namespace rutinas {

using formacion::Parametros;

// A connection to vgsRutaBases + psFichero for the length of a step.
class Conexion_Rutina {
  public:
    explicit Conexion_Rutina(const QString& psFichero);
    ~Conexion_Rutina();
    Conexion_Rutina(const Conexion_Rutina&) = delete;
    Conexion_Rutina& operator=(const Conexion_Rutina&) = delete;

    bool Abierta() const { return conexion_.abierta(); }
    const ConnectionPtr& Conexion() const { return conexion_.get(); }

    // Runs an action statement; false after the data-access class reported a failure.
    bool Ejecuta(const QString& psSql, const Parametros& pvValores) const;
    // The first column of the first row as a whole number; false (and *plContador
    // untouched) when the query failed or gave nothing that reads as a number.
    bool Cuenta(const QString& psSql, const Parametros& pvValores, long* plContador) const;

  private:
    formacion::Conexion conexion_;
};

// A path written inside a statement's quotes (IN '<path>').
QString Entre_Comillas(QString psTexto);

}  // namespace rutinas
