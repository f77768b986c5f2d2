/*
 * Calls the registration function of each module once, in a fixed order, and keeps no state
 * itself, so a form whose module is not called here does not reach the registry by this route.
 */
#include "app/RegistroFormularios.h"

#include "app/entities/FrmCarga.h"
#include "app/entities/RegistroEntidades.h"
#include "app/generation/FrmGDLA.h"
#include "app/generation/FrmGDTR.h"
#include "app/generation/FrmTiEnv.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/pickers/RegistroSelectores.h"
#include "app/training/RegistroFormacion.h"

// Each module registers its forms here, before the main window opens.
void Registra_Formularios() {
    Registra_Formularios_Entidades();
    Registra_FrmCarga();
    Registra_Formularios_Insercion();
    Registra_Selectores();
    Registra_Formularios_Formacion();
    Registra_FrmGDLA();
    Registra_FrmGDTR();
    Registra_FrmTiEnv();
}
