#pragma once
// The connection operations of the data-access class, as the library's own
// class: the same connection string and recordsets, with failures written to
// the application log titled "Ombrica" instead of shown.

#include <QString>
#include <vector>

#include "lib/data/clsAcDat.h"
#include "lib/entitydata/OmbricaExport.h"
#include "platform/values/Value.h"

class OMBRICA_EXPORT clsAdo05 {
  public:
    // Opens psBase with the workgroup file of its own folder and the password,
    // if any. On failure: logged, pcConADO emptied, false.
    bool ConectaADO(ConnectionPtr& pcConADO, const QString& psBase,
                    const QString& psContrasena = QString());
    // Closes and empties the connection; logged and false when that fails.
    bool DesConectaADO(ConnectionPtr& pcConADO);
    // Opens psSql on the connection with values bound to its "?" markers: a
    // query gives rows, an action statement runs and leaves none. On failure:
    // logged, pcRs not open, false.
    bool RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql,
               const std::vector<kestro::Value>& parameters = {});

  private:
    // The data-access class's own operations, reporting to the log.
    class Registrado : public clsAcDat {
      public:
        Registrado() : clsAcDat(QStringLiteral("Ombrica")) {}
        void ReportaError(long number, const QString& description, const QString&) const override;
    };
    Registrado acceso_;
};
