/*
 * Holds the one shared state object; a reset assigns in place, so references into it stay valid.
 */
#include "app/shell/ModVarCom.h"

T_VarCom vgVarCom;

void ModVarCom::Reinicia() { vgVarCom = T_VarCom{}; }
