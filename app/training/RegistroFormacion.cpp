/*
 * Gathers the registrations of the training screens behind one call, so that a caller needs no
 * list of them. It keeps no state: it calls the Registra_ routine of one screen after another, and
 * those of FrmEVRE and FrmMDATR hand Formularios a name and a function that builds the screen when
 * asked.
 */
#include "app/training/RegistroFormacion.h"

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

// A new screen needs its include above and its call here. Screens are later looked up by name:
// button 10 of FrmMDATR asks for FrmEVRE, and without that registration it would show the
// not-available notice and leave the menu open.
void Registra_Formularios_Formacion() {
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
