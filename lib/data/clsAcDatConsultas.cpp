// The saved cross-database views of the data-access class.
#include "lib/data/clsAcDat.h"
#include "platform/provider/Catalog.h"
#include "platform/provider/ProviderError.h"

using kestro::data::Catalog;
using kestro::data::ProviderError;
namespace errors = kestro::data::errors;

namespace {
// Passed to ReportaError as its third argument by both methods below.
const QString kTitle = QStringLiteral("Brennic");

bool sameName(const QString& a, const QString& b) {
    // The catalogue knows names without regard to case: an exact compare would
    // leave "con_tbbsparti" in place and make the append fail.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

// Works in two stages: a drop that stops at the first match, then a store that either changes or
// appends the view. A ProviderError from either stage goes to ReportaError and becomes false;
// other exceptions reach the caller.
bool clsAcDat::Crea_Consulta(const ConnectionPtr& pcConexion, const QString& pcNombre_Consulta,
                             const QString& psConsulta) {
    try {
        if (!pcConexion)
            throw ProviderError(errors::ObjectClosed,
                                "Operation is not allowed when the object is closed.");
        Catalog catalog(*pcConexion);
        // Drop the first object of that name: a view among the tables, a view, a procedure.
        bool dropped = false;
        for (const auto& table : catalog.tables()) {
            if (table.type == QLatin1String("VIEW") && sameName(table.name, pcNombre_Consulta)) {
                // Deletes by the catalogue's own spelling, not the caller's, and leaves the loop
                // at once, so it does not go on through the list after the catalogue has changed.
                catalog.deleteView(table.name);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            for (const QString& view : catalog.views())
                if (sameName(view, pcNombre_Consulta)) {
                    catalog.deleteView(view);
                    dropped = true;
                    break;
                }
        }
        if (!dropped) {
            for (const QString& procedure : catalog.procedures())
                if (sameName(procedure, pcNombre_Consulta)) {
                    // Nothing after this point reads dropped, so it is not set for a procedure.
                    catalog.deleteProcedure(procedure);
                    break;
                }
        }
        try {
            // The result is not used: the call is a probe. ItemNotFound leads to appendView, while
            // a view still found under the name has its text replaced.
            catalog.viewCommand(pcNombre_Consulta);
            catalog.replaceViewCommand(pcNombre_Consulta, psConsulta);
        } catch (const ProviderError& e) {
            // Other errors are rethrown to the outer handler, which reports them.
            if (e.number() != errors::ItemNotFound) throw;
            catalog.appendView(pcNombre_Consulta, psConsulta);
        }
        return true;
    } catch (const ProviderError& e) {
        ReportaError(e.number(), e.description(), kTitle);
        return false;
    }
}

bool clsAcDat::Elimina_Consulta(const ConnectionPtr& pcConexion, const QString& pcNombre_Consulta) {
    try {
        if (!pcConexion)
            throw ProviderError(errors::ObjectClosed,
                                "Operation is not allowed when the object is closed.");
        Catalog catalog(*pcConexion);
        // The name is passed as given: unlike Crea_Consulta, there is no search of the catalogue,
        // and procedures are not touched.
        catalog.deleteView(pcNombre_Consulta);
        return true;
    } catch (const ProviderError& e) {
        ReportaError(e.number(), e.description(), kTitle);
        return false;
    }
}
