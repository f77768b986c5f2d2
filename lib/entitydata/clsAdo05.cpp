/*
 * Forwards each connection call to acceso_, which does the work with the inherited operations of
 * clsAcDat. Their failures come back through the overridden ReportaError and end in the log.
 */
#include "lib/entitydata/clsAdo05.h"

#include "lib/entitydata/EventLog.h"

void clsAdo05::Registrado::ReportaError(long number, const QString& description,
                                        const QString&) const {
    // Number 3265 gives an entry that starts "3265 - "; the third argument is dropped.
    ombrica::Registra(QString::number(number) + " - " + description, ombrica::Clase::Error);
}

bool clsAdo05::ConectaADO(ConnectionPtr& pcConADO, const QString& psBase,
                          const QString& psContrasena) {
    return acceso_.ConectaADO(pcConADO, psBase, psContrasena);
}

bool clsAdo05::DesConectaADO(ConnectionPtr& pcConADO) { return acceso_.DesConectaADO(pcConADO); }

bool clsAdo05::RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql,
                     const std::vector<kestro::Value>& parameters) {
    return acceso_.RsADO(pcRs, pcConADO, psSql, parameters);
}
