#include "app/shell/ModFunci/Datos.h"

#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ConnectionString.h"

clsAcDat& Acceso_Datos() {
    static clsAcDat propio;
    return vgoDatos ? *vgoDatos : propio;
}

QString Cadena_Rejilla(const QString& psFichero) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") +
           "Data Source=" + kestro::data::ConnectionString::quote(vgsRutaBases + psFichero) + ";" +
           "Persist Security Info=False";
}
