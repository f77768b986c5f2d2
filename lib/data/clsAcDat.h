#pragma once
// The one gateway between the program and its database files.

#include <QString>
#include <memory>
#include <vector>

#include "lib/data/provider/Connection.h"
#include "lib/data/provider/Recordset.h"
#include "platform/values/Value.h"

namespace kestro::data {
class ProviderError;
}

using kestro::data::ConnectionPtr;
using RecordsetPtr = std::shared_ptr<kestro::data::Recordset>;

class clsAcDat {
  public:
    // productName titles the failure boxes: "KESTRO05" in the program, "Brennic" in the library.
    explicit clsAcDat(QString productName = QStringLiteral("KESTRO05"));
    virtual ~clsAcDat();

    // Stores, or replaces, the saved query pcNombre_Consulta with the text
    // psConsulta in the connected database; a table of that name is left alone
    // and makes it fail. Failures are reported titled "Brennic".
    bool Crea_Consulta(const ConnectionPtr& pcConexion, const QString& pcNombre_Consulta,
                       const QString& psConsulta);
    bool Elimina_Consulta(const ConnectionPtr& pcConexion, const QString& pcNombre_Consulta);

    // Opens psBase with the workgroup file of its own folder and the password,
    // if any. On failure: reported, pcConADO emptied, false.
    bool ConectaADO(ConnectionPtr& pcConADO, const QString& psBase,
                    const QString& psContrasena = QString());
    // Closes and empties the connection; reported and false when there is none.
    bool DesConectaADO(ConnectionPtr& pcConADO);
    // Opens psSql on the connection: a query gives rows, an action statement
    // runs and leaves none. On failure: reported, pcRs not open, false.
    bool RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql);
    // The same with values bound to the statement's "?" markers.
    bool RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql,
               const std::vector<kestro::Value>& parameters);

    const QString& productName() const { return productName_; }

    // The connection string the class builds for a database path.
    static QString CadenaConexion(const QString& psBase, const QString& psContrasena);
    static QString Obtiene_Nombre_Fichero(const QString& path);
    static QString Obtiene_Carpeta(const QString& path);

  protected:
    // The standard system message box: "number - description", critical, OK.
    void ReportaError(long number, const QString& description, const QString& title) const;
    void ReportaError(const kestro::data::ProviderError& error) const;

  private:
    QString productName_;
};
