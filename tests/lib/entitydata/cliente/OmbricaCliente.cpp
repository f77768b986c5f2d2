// A client that links nothing of ours but libOmbrica.so: it makes both classes
// through the library's factory and prints what they give.
// Argument: a general-data database holding the entity B1 / ZA.
#include <cstdio>

#include "lib/entitydata/Ombrica.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QString base = QString::fromLocal8Bit(argv[1]);
    const OmbricaIdentidad* identidad = Ombrica_Identidad();
    std::printf("%s %d.%d %s %s\n", identidad->nombre, identidad->versionMayor,
                identidad->versionMenor, identidad->claseDG05, identidad->claseAdo05);
    if (Ombrica_Crea("Ombrica.clsOtra")) return 3;

    auto* dg = static_cast<clsDG05*>(Ombrica_Crea(identidad->claseDG05));
    T_clsDG entidad;
    const bool leida = dg->Recuperar_Datos_Entidad("B1", "ZA", base, entidad);
    std::printf("%d %s %d\n", leida ? 1 : 0, entidad.DAGERAZSOCIAL.toUtf8().constData(),
                static_cast<int>(dg->Existe_Entidad("B1", "ZB", base)));
    Ombrica_Libera(identidad->claseDG05, dg);

    auto* ado = static_cast<clsAdo05*>(Ombrica_Crea(identidad->claseAdo05));
    ConnectionPtr conexion;
    RecordsetPtr rs;
    if (!ado->ConectaADO(conexion, base) ||
        !ado->RsADO(rs, conexion, "SELECT DAGERAZSOCIAL FROM TBBSDAGE WHERE DAGENIF = ?",
                    {kestro::Value(QStringLiteral("B1"))}))
        return 4;
    std::printf("%s\n", rs->value(0).toText().toUtf8().constData());
    rs->close();
    ado->DesConectaADO(conexion);
    Ombrica_Libera(identidad->claseAdo05, ado);
    return 0;
}
