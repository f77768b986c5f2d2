#include "app/shell/ModFunci/Estructura.h"

#include "app/shell/ModVarCom.h"
#include "platform/provider/Dao.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/ProgramTitle.h"

using kestro::data::ProviderError;
namespace dao = kestro::data::dao;

namespace {
const QString kTabla = QStringLiteral("TBBSPARTI");
const QString kCampo = QStringLiteral("BSPAMSMA");
const QString kDescripcion = QStringLiteral("Módulo de sensibilización medioambiental (S/N)");
// The participant screens store two-letter codes ("RA", "DM", "DC", "NR") here.
constexpr int kTamano = 2;
constexpr int kPosicion = 24;
}  // namespace

bool Actualiza_Estructura_Base() {
    try {
        auto base = dao::Database::OpenDatabase(vgsRutaBases + vgsBaseDG, true, false, QString());
        dao::TableDef& tabla = base->tableDef(kTabla);
        try {
            tabla.field(kCampo);
        } catch (const ProviderError& e) {
            if (e.number() != kestro::data::errors::ItemNotFound) throw;
            // The column with its position and description, or nothing: an
            // end between the steps must not leave a column without them.
            base->beginTrans();
            Crea_Campo(tabla, kCampo);
            base->commitTrans();
            tabla.field(kCampo);  // once: a column that could not be added fails below
        }
        base->close();
        return true;
    } catch (const ProviderError& e) {
        // The system's standard box with only OK, in the words of the database layer.
        kestro::ui::standardMessageBox(e.description(), kestro::ui::SysIcon::None,
                                       kestro::ui::SysButtons::Ok, kestro::ui::programTitle());
        return false;
    }
}

void Crea_Campo(dao::TableDef& pcTabla, const QString& psCampo) {
    dao::Field& campo = pcTabla.appendField(pcTabla.createField(psCampo, dao::dbText, kTamano));
    campo.setOrdinalPosition(kPosicion);
    try {
        campo.setProperty(QStringLiteral("Description"), kestro::Value(kDescripcion));
    } catch (const ProviderError& e) {
        if (e.number() != kestro::data::errors::PropertyNotFound) throw;
        campo.appendProperty(campo.createProperty(QStringLiteral("Description"), dao::dbText,
                                                  kestro::Value(QStringLiteral(" "))));
        campo.setProperty(QStringLiteral("Description"), kestro::Value(kDescripcion));
    }
}
