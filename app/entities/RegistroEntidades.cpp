/*
 * Ties two form names to lambdas, each building a new form whenever it is called.
 */
#include "app/entities/RegistroEntidades.h"

#include "app/entities/FrmAccio.h"
#include "app/entities/FrmEntid.h"
#include "app/shell/Formularios.h"

void Registra_Formularios_Entidades() {
    Formularios::Registra(QStringLiteral("FrmEntid"), [] { return new FrmEntid; });
    Formularios::Registra(QStringLiteral("FrmAccio"), [] { return new FrmAccio; });
}
