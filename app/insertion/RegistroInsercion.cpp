#include "app/insertion/RegistroInsercion.h"

#include "app/insertion/FrmDALA.h"
#include "app/insertion/FrmLAGA.h"
#include "app/insertion/FrmLAGC.h"
#include "app/insertion/FrmLAGP.h"
#include "app/insertion/FrmLAIN.h"
#include "app/insertion/FrmLARS.h"
#include "app/insertion/FrmLASE.h"
#include "app/insertion/FrmMDALA.h"
#include "app/insertion/FrmPAELA.h"
#include "app/insertion/FrmPARLA.h"
#include "app/shell/Formularios.h"

void Registra_Formularios_Insercion() {
    Formularios::Registra(QStringLiteral("FrmMDALA"), [] { return new FrmMDALA; });
    Formularios::Registra(QStringLiteral("FrmLAIN"), [] { return new FrmLAIN; });
    Formularios::Registra(QStringLiteral("FrmLARS"), [] { return new FrmLARS; });
    Formularios::Registra(QStringLiteral("FrmLAGA"), [] { return new FrmLAGA; });
    Formularios::Registra(QStringLiteral("FrmLAGP"), [] { return new FrmLAGP; });
    Formularios::Registra(QStringLiteral("FrmDALA"), [] { return new FrmDALA; });
    Formularios::Registra(QStringLiteral("FrmPARLA"), [] { return new FrmPARLA; });
    Formularios::Registra(QStringLiteral("FrmPAELA"), [] { return new FrmPAELA; });
    Formularios::Registra(QStringLiteral("FrmLAGC"), [] { return new FrmLAGC; });
    Formularios::Registra(QStringLiteral("FrmLASE"), [] { return new FrmLASE; });
}
