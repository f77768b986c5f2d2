#include "lib/entitydata/clsAdo05.h"

#include "lib/data/provider/ProviderError.h"
#include "lib/entitydata/EventLog.h"

using kestro::data::Connection;
using kestro::data::ProviderError;
using kestro::data::Recordset;

namespace {
void reporta(long number, const QString& description) {
    ombrica::Registra(QString::number(number) + " - " + description, ombrica::Clase::Error);
}

void reportaSinObjeto() {
    // VB's error when an object variable holds nothing.
    reporta(91, QStringLiteral("Object variable or With block variable not set"));
}
}  // namespace

bool clsAdo05::ConectaADO(ConnectionPtr& pcConADO, const QString& psBase,
                          const QString& psContrasena) {
    try {
        auto connection = std::make_shared<Connection>();
        connection->setConnectionString(clsAcDat::CadenaConexion(psBase, psContrasena));
        connection->open(QString(), QString());
        pcConADO = std::move(connection);
        return true;
    } catch (const ProviderError& e) {
        pcConADO.reset();
        reporta(e.number(), e.description());
        return false;
    }
}

bool clsAdo05::DesConectaADO(ConnectionPtr& pcConADO) {
    if (!pcConADO) {
        reportaSinObjeto();
        return false;
    }
    try {
        pcConADO->close();
        pcConADO.reset();
        return true;
    } catch (const ProviderError& e) {
        reporta(e.number(), e.description());
        return false;
    }
}

bool clsAdo05::RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql,
                     const std::vector<kestro::Value>& parameters) {
    pcRs = std::make_shared<Recordset>();
    if (!pcConADO) {
        reportaSinObjeto();
        return false;
    }
    try {
        pcRs->open(psSql, pcConADO, 1, 3, -1, parameters);
        return true;
    } catch (const ProviderError& e) {
        reporta(e.number(), e.description());
        return false;
    }
}
