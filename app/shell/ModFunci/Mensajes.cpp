#include "app/shell/ModFunci/Mensajes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ModalSeam.h"

Tipo_Respuesta Muestra_Mensaje(const QString& psTexto, Tipo_Icono piIcono, Tipo_Boton piBotones) {
    ClsTamsic propio;
    ClsTamsic& caja = vgoMensaje ? *vgoMensaje : propio;
    return caja.Mensaje(Texto(48), psTexto, piIcono, piBotones, vgsIdioma);
}

namespace {
// What the data layer and the shared routines would show in the system's box
// (an error's number and description) the user meets in the program's own
// box, with its Spanish or Basque buttons; an error shown without an icon
// gets the error icon.
kestro::ui::SysAnswer Por_La_Caja_Propia(const QString& psTexto, kestro::ui::SysIcon piIcono,
                                         kestro::ui::SysButtons piBotones,
                                         const QString& psTitulo) {
    using kestro::ui::SysAnswer;
    using kestro::ui::SysButtons;
    using kestro::ui::SysIcon;
    const Tipo_Icono icono = piIcono == SysIcon::Question      ? TI_Pregunta
                             : piIcono == SysIcon::Exclamation ? TI_Exclamacion
                             : piIcono == SysIcon::Information ? TI_Informacion
                                                               : TI_Error;
    const Tipo_Boton botones = piBotones == SysButtons::OkCancel      ? TB_AceptarCancelar
                               : piBotones == SysButtons::YesNo       ? TB_SiNo
                               : piBotones == SysButtons::YesNoCancel ? TB_SiNoCancelar
                                                                      : TB_Aceptar;
    ClsTamsic propio;
    ClsTamsic& caja = vgoMensaje ? *vgoMensaje : propio;
    switch (caja.Mensaje(psTitulo.isEmpty() ? Texto(48) : psTitulo, psTexto, icono, botones,
                         vgsIdioma)) {
        case TR_Si:
            return SysAnswer::Yes;
        case TR_No:
            return SysAnswer::No;
        case TR_Aceptar:
            return SysAnswer::Ok;
        default:
            return piBotones == SysButtons::Ok ? SysAnswer::Ok : SysAnswer::Cancel;
    }
}

// Installed with the shell's routines, before any screen or database is opened.
[[maybe_unused]] const bool vmbRutaInstalada = [] {
    kestro::ui::setSystemMessageRoute(Por_La_Caja_Propia);
    return true;
}();
}  // namespace

QString Dos_Lineas(int n1, int n2) { return Texto(n1) + QChar('\r') + Texto(n2); }

QString Carpeta_Programa() {
    if (!vgsFicheroIni.isEmpty()) return QFileInfo(vgsFicheroIni).absolutePath();
    return QCoreApplication::applicationDirPath();
}
