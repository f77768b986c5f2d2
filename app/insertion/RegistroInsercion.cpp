#include "app/insertion/RegistroInsercion.h"

#include "app/insertion/FrmMDALA.h"
#include "app/shell/Formularios.h"

void Registra_Formularios_Insercion() {
    Formularios::Registra(QStringLiteral("FrmMDALA"), [] { return new FrmMDALA; });
}
