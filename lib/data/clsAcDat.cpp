/*
 * Opens and closes database connections and opens recordsets on them, turning each ProviderError
 * into a message box and a false result. Callers receive the connection through ConectaADO, pass
 * it to RsADO and give it back to DesConectaADO. Other exception types are not caught here.
 */
#include "lib/data/clsAcDat.h"

#include "platform/provider/ConnectionString.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/ModalSeam.h"

using kestro::data::Connection;
using kestro::data::ProviderError;
using kestro::data::Recordset;

namespace {

// Accepts both kinds of slash and gives -1 when there is none; Obtiene_Nombre_Fichero then starts
// at 0 and returns the whole text.
int lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
}
}  // namespace

clsAcDat::clsAcDat(QString productName) : productName_(std::move(productName)) {}
clsAcDat::~clsAcDat() = default;

QString clsAcDat::Obtiene_Nombre_Fichero(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString clsAcDat::Obtiene_Carpeta(const QString& path) {
    const int cut = lastSeparator(path);
    // The separator is kept, so a file name can be appended directly: "C:\datos\base.mdb" gives
    // "C:\datos\", and CadenaConexion makes "C:\datos\System.mdw" of it.
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString clsAcDat::CadenaConexion(const QString& psBase, const QString& psContrasena) {
    using kestro::data::ConnectionString;
    QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0") +
                   ";Data Source=" + ConnectionString::quote(psBase) +
                   ";Persist Security Info=False" + ";Jet OLEDB:System Database=" +
                   ConnectionString::quote(Obtiene_Carpeta(psBase) + "System.mdw");
    if (!psContrasena.isEmpty())
        text += ";Jet OLEDB:Database Password=" + ConnectionString::quote(psContrasena);
    return text;
}

void clsAcDat::ReportaError(long number, const QString& description, const QString& title) const {
    kestro::ui::systemMessageBox(QString::number(number) + " - " + description,
                                 kestro::ui::SysIcon::Critical, kestro::ui::SysButtons::Ok, title);
}

void clsAcDat::ReportaError(const ProviderError& error) const {
    // Goes through the virtual overload, so a derived class that overrides it receives these
    // reports too.
    ReportaError(error.number(), error.description(), productName_);
}

bool clsAcDat::ConectaADO(ConnectionPtr& pcConADO, const QString& psBase,
                          const QString& psContrasena) {
    try {
        auto connection = std::make_shared<Connection>();
        connection->setConnectionString(CadenaConexion(psBase, psContrasena));
        connection->open();
        // Handed over once open() has succeeded, so the caller never receives a connection that
        // failed to open.
        pcConADO = std::move(connection);
        return true;
    } catch (const ProviderError& e) {
        pcConADO.reset();
        ReportaError(e);
        return false;
    }
}

bool clsAcDat::DesConectaADO(ConnectionPtr& pcConADO) {
    if (!pcConADO) {
        ReportaError(kestro::data::errors::ObjectNotSet, kestro::data::errortexts::runtime(91, {}),
                     productName_);
        return false;
    }
    try {
        pcConADO->close();
        // Reached when close() did not throw; after a failure the caller still holds the
        // connection.
        pcConADO.reset();
        return true;
    } catch (const ProviderError& e) {
        ReportaError(e);
        return false;
    }
}

bool clsAcDat::RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql) {
    return RsADO(pcRs, pcConADO, psSql, {});
}

bool clsAcDat::RsADO(RecordsetPtr& pcRs, const ConnectionPtr& pcConADO, const QString& psSql,
                     const std::vector<kestro::Value>& parameters) {
    // Replaced before anything can fail, so the caller's previous recordset is let go and pcRs is
    // not null even when the result is false.
    pcRs = std::make_shared<Recordset>();
    if (!pcConADO) {
        ReportaError(kestro::data::errors::ObjectNotSet, kestro::data::errortexts::runtime(91, {}),
                     productName_);
        return false;
    }
    try {
        pcRs->open(psSql, pcConADO, 1, 3, -1, parameters);
        return true;
    } catch (const ProviderError& e) {
        ReportaError(e);
        return false;
    }
}
