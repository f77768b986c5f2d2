#pragma once
// A connection of the data-access class for the length of a block: made with
// ConectaADO, ended with DesConectaADO on every way out of the block.

#include <QString>

#include "lib/data/clsAcDat.h"

class Conexion_ADO {
  public:
    // A connection that could not be opened has been reported by the
    // data-access class; the object then holds none and closes none.
    Conexion_ADO(clsAcDat& pcDatos, const QString& psBase, const QString& psContrasena = QString());
    ~Conexion_ADO();
    Conexion_ADO(const Conexion_ADO&) = delete;
    Conexion_ADO& operator=(const Conexion_ADO&) = delete;

    explicit operator bool() const { return static_cast<bool>(con_); }
    const ConnectionPtr& get() const { return con_; }
    // Passed as it stands wherever the data-access class takes a connection.
    operator const ConnectionPtr&() const { return con_; }
    kestro::data::Connection* operator->() const { return con_.get(); }

    // Ends the connection before the block does, with DesConectaADO's answer
    // (false, reported, when there is none).
    bool Cierra();

  private:
    clsAcDat& datos_;
    ConnectionPtr con_;
};
