#include "app/shell/ModFunci/Datos.h"

#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"

clsAcDat& Acceso_Datos() {
    static clsAcDat propio;
    return vgoDatos ? *vgoDatos : propio;
}
