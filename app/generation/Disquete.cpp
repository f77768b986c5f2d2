/*
 * Resolves drive A: to a local folder through the drive map and checks that it is readable, empty
 * and roomy enough. No answer is kept between calls, so each holds only for its moment.
 * fm_Disquete_Listo joins the first two checks and shows a message; room is asked separately.
 */
#include "app/generation/Disquete.h"

#include <QDir>
#include <QFileInfo>
#include <limits>

#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/TextosGeneracion.h"
#include "platform/files/DriveMap.h"
#include "platform/system/System.h"

using namespace textos_generacion;

namespace Disquete {

QString Carpeta_Local(const QString& psRuta) {
    return kestro::files::DriveMap::fromIni(vgsFicheroIni, Carpeta_Programa()).toLocal(psRuta);
}

QString Carpeta_Disquete() {
    return kestro::files::DriveMap::fromIni(vgsFicheroIni, Carpeta_Programa()).folder(QChar('A'));
}

bool fm_Hay_Disquete() {
    const QFileInfo raiz(Carpeta_Disquete());
    return raiz.isDir() && raiz.isReadable() && QDir(raiz.filePath()).isReadable();
}

void pm_Disquete_Vacio(bool& pbVacio) {
    const QDir raiz(Carpeta_Disquete());
    // A missing folder gives false, and hidden or system entries count as content.
    pbVacio = raiz.exists() &&
              raiz.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .isEmpty();
}

bool fm_Disquete_Listo() {
    // Presence goes first, or a missing folder would be reported as not empty.
    if (!fm_Hay_Disquete()) {
        Muestra_Mensaje(Texto(kNoHayDisquete), TI_Error);
        return false;
    }
    bool vacio = false;
    pm_Disquete_Vacio(vacio);
    if (!vacio) {
        Muestra_Mensaje(Texto(kDisqueteNoVacio), TI_Error);
        return false;
    }
    return true;
}

int32_t fml_Espacio_Disquete(bool pbLibre) {
    const auto espacio = kestro::system::diskSpace(Carpeta_Disquete());
    if (!espacio) return 0;
    const int64_t bytes = pbLibre ? espacio->freeBytes : espacio->totalBytes;
    if (bytes <= 0) return 0;
    // Capped to fit: 4294967296 bytes give 2147483647, where a bare cast gives 0.
    return static_cast<int32_t>(std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max()));
}

// Compares in 64 bits, free of fml_Espacio_Disquete's cap; unknown space counts as no room.
bool fm_Cabe_En_Disquete(int64_t piBytes) {
    const auto espacio = kestro::system::diskSpace(Carpeta_Disquete());
    return espacio && piBytes <= espacio->freeBytes;
}

}  // namespace Disquete
