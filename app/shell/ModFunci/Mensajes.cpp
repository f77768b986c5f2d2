#include "app/shell/ModFunci/Mensajes.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"

Tipo_Respuesta Muestra_Mensaje(const QString& psTexto, Tipo_Icono piIcono, Tipo_Boton piBotones) {
    ClsTamsic propio;
    ClsTamsic& caja = vgoMensaje ? *vgoMensaje : propio;
    return caja.Mensaje(Texto(48), psTexto, piIcono, piBotones, vgsIdioma);
}

QString Dos_Lineas(int n1, int n2) { return Texto(n1) + QChar('\r') + Texto(n2); }

QString Carpeta_Programa() {
    if (!vgsFicheroIni.isEmpty()) return QFileInfo(vgsFicheroIni).absolutePath();
    return QCoreApplication::applicationDirPath();
}
