/*
 * Ties the name of each picker to a function that creates it.
 */
#include "app/pickers/RegistroSelectores.h"

#include "app/pickers/FrmAYU.h"
#include "app/pickers/FrmRECU.h"
#include "app/pickers/FrmREPAR.h"
#include "app/pickers/FrmTablaCodigos.h"
#include "app/shell/Formularios.h"

// Factories are passed instead of finished forms because a constructor such as FrmREPAR's reads
// the caller's name and the database straight away.
void Registra_Selectores() {
    Formularios::Registra(QStringLiteral("FrmCNAE"), [] { return new FrmCNAE; });
    Formularios::Registra(QStringLiteral("FrmMuni"), [] { return new FrmMuni; });
    Formularios::Registra(QStringLiteral("FrmCNO"), [] { return new FrmCNO; });
    Formularios::Registra(QStringLiteral("FrmAYU"), [] { return new FrmAYU; });
    Formularios::Registra(QStringLiteral("FrmREPAR"), [] { return new FrmREPAR; });
    Formularios::Registra(QStringLiteral("FrmRECU"), [] { return new FrmRECU; });
}
