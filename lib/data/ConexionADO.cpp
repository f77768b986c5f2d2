/*
 * Ties a connection to a scope through clsAcDat, which must outlive the object because it is held
 * by reference.
 */
#include "lib/data/ConexionADO.h"

Conexion_ADO::Conexion_ADO(clsAcDat& pcDatos, const QString& psBase, const QString& psContrasena)
    : datos_(pcDatos) {
    datos_.ConectaADO(con_, psBase, psContrasena);
}

Conexion_ADO::~Conexion_ADO() {
    // Without this test, an unopened or already ended connection would be reported as an error.
    if (con_) datos_.DesConectaADO(con_);
}

bool Conexion_ADO::Cierra() { return datos_.DesConectaADO(con_); }
