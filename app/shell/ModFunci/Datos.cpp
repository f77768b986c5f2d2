/*
 * Gives the shell its data-access object, the connection strings of its grids and a way to create
 * views that skips needless writes.
 */
#include "app/shell/ModFunci/Datos.h"

#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Catalog.h"
#include "platform/provider/ConnectionString.h"
#include "platform/provider/ProviderError.h"

clsAcDat& Acceso_Datos() {
    static clsAcDat propio;
    // Tested at every call, so callers move to vgoDatos as soon as it is set; a reference kept
    // from before would still lead to the fallback object.
    return vgoDatos ? *vgoDatos : propio;
}

QString Cadena_Rejilla(const QString& psFichero) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") +
           "Data Source=" + kestro::data::ConnectionString::quote(vgsRutaBases + psFichero) + ";" +
           "Persist Security Info=False";
}

bool Crea_Consulta_Si_Cambia(const std::shared_ptr<kestro::data::Connection>& pcConexion,
                             const QString& psNombre, const QString& psConsulta) {
    if (pcConexion && pcConexion->isOpen()) {
        try {
            // The comparison is exact: a difference in spacing or case alone causes a rewrite.
            if (kestro::data::Catalog(pcConexion).viewCommand(psNombre) == psConsulta) return true;
        } catch (const kestro::data::ProviderError&) {
            // None of that name, or a catalogue that cannot be read: Crea_Consulta tells.
        }
    }
    return Acceso_Datos().Crea_Consulta(pcConexion, psNombre, psConsulta);
}
