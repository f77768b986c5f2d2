/*
 * Fills the form registry with one factory for each of ten insertion screens, keyed by the
 * screen's class name. Nothing is built here: each lambda creates its screen only when it is
 * called, so a screen's constructor reads the global state of that moment.
 */
#include "app/insertion/RegistroInsercion.h"

#include "app/insertion/expenses/FrmLAGA.h"
#include "app/insertion/expenses/FrmLAGC.h"
#include "app/insertion/expenses/FrmLAGP.h"
#include "app/insertion/expenses/FrmLASE.h"
#include "app/insertion/participants/FrmPAELA.h"
#include "app/insertion/participants/FrmPARLA.h"
#include "app/insertion/project/FrmDALA.h"
#include "app/insertion/project/FrmLAIN.h"
#include "app/insertion/project/FrmLARS.h"
#include "app/insertion/project/FrmMDALA.h"
#include "app/shell/Formularios.h"

void Registra_Formularios_Insercion() {
    // The text is the key other screens use, as when the expense menu asks for "FrmLAGP" or
    // "FrmLAGC"; a key spelt differently here would leave that request without a screen.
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
