#pragma once
// An entity's general data, contact person and register copies in a
// general-data database, and the copy of its reference rows between two such
// files. Every database operation opens its own connection and closes it
// before it returns; failures go to the application log (EventLog.h), never
// to the screen. Key values are always bound, never pasted into a statement.
//
// A failure an operation does not trap (a column the table lacks, a value its
// column refuses) leaves the call as the provider's or the value's exception
// (kestro::data::ProviderError, kestro::ValueError), with nothing logged and
// nothing half-stored; the copy operations never let one out.

#include <QString>
#include <memory>

#include "lib/entitydata/OmbricaExport.h"
#include "lib/entitydata/Registros.h"
#include "platform/values/Value.h"

class clsAdo05;

class OMBRICA_EXPORT clsDG05 {
  public:
    clsDG05();
    ~clsDG05();
    clsDG05(const clsDG05&) = delete;
    clsDG05& operator=(const clsDG05&) = delete;

    // The first row of the entity (of that department, when one is given)
    // into psEntidad; false, the record untouched, when there is none.
    bool Recuperar_Datos_Entidad(const QString& psNIF, const QString& psDiscriminante,
                                 const QString& psBase, T_clsDG& psEntidad,
                                 const QString& psContrasena = QString(),
                                 const QString& psDepartamento = QString());
    // Stores psEntidad, keys included, into the row the arguments choose, or a new one.
    bool Grabar_Datos_Entidad(const QString& psNIF, const QString& psDiscriminante,
                              const QString& psBase, T_clsDG& psEntidad,
                              const QString& psContrasena = QString(),
                              const QString& psDepartamento = QString());
    kestro::Value Limpia_Datos_Entidad(T_clsDG& psEntidad);

    bool Recuperar_Datos_Persona_Contacto(const QString& psNIF, const QString& psDiscriminante,
                                          const QString& psBase, T_clsPC& psPECO,
                                          const QString& psContrasena = QString());
    bool Grabar_Datos_Persona_Contacto(const QString& psNIF, const QString& psDiscriminante,
                                       const QString& psBase, T_clsPC& psPECO,
                                       const QString& psContrasena = QString());
    kestro::Value Limpia_Datos_Persona_Contacto(T_clsPC& psPECO);

    Cod_Retorno Existe_Entidad(const QString& psNIF, const QString& psDiscriminante,
                               const QString& psBase, const QString& psContrasena = QString());
    // The register copy (TBBSREEF) into psDAGE; DAGEDATOSCOR is left alone.
    bool Recuperar_Datos_REEF(const QString& psNIF, const QString& psDiscriminante,
                              const QString& psBase, T_clsDG& psDAGE,
                              const QString& psContrasena = QString());
    // Writes the identification part of psDAGE (keys, legal forms, name,
    // department, file number) into the register copy, adding it when missing.
    bool Grabar_Datos_Nuevos_REEF(const QString& psNIF, const QString& psDiscriminante,
                                  const QString& psBase, T_clsDG& psDAGE,
                                  const QString& psContrasena = QString());
    bool Borrar_Datos_Nuevos_REEF(const QString& psNIF, const QString& psDiscriminante,
                                  const QString& psBase, const QString& psContrasena = QString());
    bool Recuperar_Datos_RFPC(const QString& psNIF, const QString& psDiscriminante,
                              const QString& psBase, T_clsPC& psPECO,
                              const QString& psContrasena = QString());
    // The discriminator after the largest of the NIF's "Z" series; it is not
    // checked to be free. Empty text on failure.
    QString Averigua_Discriminante(const QString& psNIF, const QString& psBase,
                                   const QString& psContrasena = QString());

    // Copy the entity's rows from psOrigen into psDestino, adding a row or
    // overwriting the one with the same key. Report nothing of their own.
    void Inserta_Representantes(const QString& psNIF, const QString& psDiscriminante,
                                const QString& psOrigen, const QString& psDestino,
                                const QString& psContrasena = QString(),
                                const QString& psFJ = QString(), const QString& psFJE = QString());
    void Inserta_CNAE(const QString& psNIF, const QString& psDiscriminante, const QString& psOrigen,
                      const QString& psDestino, const QString& psContrasena = QString(),
                      const QString& psFJ = QString(), const QString& psFJE = QString());
    void Inserta_Cuentas_Bancarias(const QString& psNIF, const QString& psDiscriminante,
                                   const QString& psOrigen, const QString& psDestino,
                                   const QString& psContrasena = QString(),
                                   const QString& psFJ = QString(),
                                   const QString& psFJE = QString());
    // The documents listed in CONDOCU for the legal form psFJ (and psFJE).
    void Inserta_Documentacion(const QString& psNIF, const QString& psDiscriminante,
                               const QString& psOrigen, const QString& psDestino,
                               const QString& psContrasena = QString(),
                               const QString& psFJ = QString(), const QString& psFJE = QString());

  private:
    std::unique_ptr<clsAdo05> vmoAdo_;  // set only during a call
};
