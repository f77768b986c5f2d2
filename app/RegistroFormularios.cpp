#include "app/RegistroFormularios.h"

#include "app/entities/FrmCarga.h"
#include "app/entities/RegistroEntidades.h"
#include "app/generation/FrmGDLA.h"
#include "app/generation/FrmGDTR.h"
#include "app/generation/FrmTiEnv.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/participants/Frm92CU.h"
#include "app/participants/Frm92PR.h"
#include "app/participants/FrmPARSL.h"
#include "app/pickers/RegistroSelectores.h"
#include "app/shell/Formularios.h"
#include "app/training/FrmAseso.h"
#include "app/training/FrmCurso.h"
#include "app/training/FrmEVRE.h"
#include "app/training/FrmFC94.h"
#include "app/training/FrmFcpra.h"
#include "app/training/FrmMDATR.h"
#include "app/training/FrmMPAR.h"
#include "app/training/FrmMaque.h"
#include "app/training/FrmPARDA.h"
#include "app/training/FrmPARDE.h"
#include "app/training/FrmPARDP.h"
#include "app/training/FrmPARTR.h"
#include "app/training/FrmPonen.h"
#include "app/training/FrmPract.h"
#include "app/training/FrmPubli.h"
#include "app/training/FrmSemin.h"
#include "app/training/FrmSisIn.h"
#include "app/training/FrmTRER.h"
#include "app/training/FrmTRES.h"
#include "app/training/FrmTRIN.h"
#include "app/training/FrmTRRS.h"
#include "app/training/frmTRCO.h"
#include "app/training/frmTRFA.h"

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
