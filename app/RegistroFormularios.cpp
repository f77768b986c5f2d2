#include "app/RegistroFormularios.h"

#include "app/entities/FrmCarga.h"
#include "app/entities/RegistroEntidades.h"
#include "app/generation/FrmGDLA.h"
#include "app/generation/FrmGDTR.h"
#include "app/generation/FrmTiEnv.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/pickers/RegistroSelectores.h"
#include "app/shell/Formularios.h"
#include "app/training/action/FrmEVRE.h"
#include "app/training/action/FrmMDATR.h"
#include "app/training/action/FrmSisIn.h"
#include "app/training/action/FrmTRER.h"
#include "app/training/action/FrmTRES.h"
#include "app/training/action/FrmTRIN.h"
#include "app/training/action/FrmTRRS.h"
#include "app/training/actiontypes/FrmAseso.h"
#include "app/training/actiontypes/FrmCurso.h"
#include "app/training/actiontypes/FrmFC94.h"
#include "app/training/actiontypes/FrmFcpra.h"
#include "app/training/actiontypes/FrmPract.h"
#include "app/training/activities/FrmMaque.h"
#include "app/training/activities/FrmPonen.h"
#include "app/training/activities/FrmPubli.h"
#include "app/training/activities/FrmSemin.h"
#include "app/training/invoices/frmTRFA.h"
#include "app/training/owncosts/frmTRCO.h"
#include "app/training/participants/Frm92CU.h"
#include "app/training/participants/Frm92PR.h"
#include "app/training/participants/FrmMPAR.h"
#include "app/training/participants/FrmPARDA.h"
#include "app/training/participants/FrmPARDE.h"
#include "app/training/participants/FrmPARDP.h"
#include "app/training/participants/FrmPARSL.h"
#include "app/training/participants/FrmPARTR.h"

// Each module registers its forms here, before the main window opens.
void Registra_Formularios() {
    Registra_Formularios_Entidades();
    Registra_FrmCarga();
    Registra_Formularios_Insercion();
    Registra_Selectores();
    Registra_FrmAseso();
    Registra_FrmCurso();
    Registra_FrmFC94();
    Registra_FrmFcpra();
    Registra_FrmEVRE();
    Registra_FrmMDATR();
    Registra_FrmMPAR();
    Registra_FrmPARDA();
    Registra_FrmPARDE();
    Registra_FrmPARDP();
    Registra_FrmPARSL();
    Registra_Frm92PR();
    Registra_Frm92CU();
    Registra_FrmPARTR();
    Registra_FrmPract();
    Registra_FrmSisIn();
    Registra_FrmGDLA();
    Registra_FrmGDTR();
    Registra_FrmTiEnv();
    Registra_FrmTRER();
    Registra_FrmTRIN();
    Registra_frmTRCO();
    Registra_FrmTRES();
    Registra_FrmTRRS();
    Registra_FrmSemin();
    Registra_FrmPonen();
    Registra_FrmPubli();
    Registra_FrmMaque();
    Registra_frmTRFA();
}
