#include "app/RegistroFormularios.h"

#include "app/shell/Formularios.h"

// Each module adds its forms here, e.g.
//     Formularios::Registra("FrmEntid", [] { return new FrmEntid; });
void Registra_Formularios() {}
