#include "app/shell/ModFunci/ConexionRutina.h"

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/provider/ProviderError.h"
#include "platform/ui/ModalSeam.h"

namespace rutinas {

Conexion_Rutina::Conexion_Rutina(const QString& psFichero) {
    Acceso_Datos().ConectaADO(con_, vgsRutaBases + psFichero);
}

Conexion_Rutina::~Conexion_Rutina() {
    if (con_) Acceso_Datos().DesConectaADO(con_);
}

bool Conexion_Rutina::Ejecuta(const QString& psSql, const Parametros& pvValores) const {
    RecordsetPtr rs;
    return Acceso_Datos().RsADO(rs, con_, psSql, pvValores);
}

bool Conexion_Rutina::Cuenta(const QString& psSql, const Parametros& pvValores,
                             long* plContador) const {
    RecordsetPtr rs;
    if (!Acceso_Datos().RsADO(rs, con_, psSql, pvValores)) return false;
    try {
        if (rs->eof()) return false;
        const kestro::Value valor = rs->value(0);
        if (valor.isNull() || valor.isEmpty()) return false;
        *plContador = valor.toLong();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        kestro::ui::systemMessageBox(QString::number(e.number()) + " - " + e.description(),
                                     kestro::ui::SysIcon::Critical, kestro::ui::SysButtons::Ok,
                                     QString());
        return false;
    } catch (const kestro::ValueError&) {
        return false;
    }
}

QString Entre_Comillas(QString psTexto) { return psTexto.replace('\'', QStringLiteral("''")); }

}  // namespace rutinas
