#pragma once
// The two submission media: the diskette (drive A: of the drive map) and the
// Kelvoro send folders of the two programmes (on C: of the drive map).

#include <QString>
#include <cstdint>

namespace Disquete {

// The send folders as the program names them; Carpeta_Local gives where they lie.
inline const QString kEnviosInsercion =
    QStringLiteral("C:\\XAQ\\OSMIRTO\\2005\\JUSTIFICACIONES\\FENDOR\\ENVIOS\\");
inline const QString kEnviosFormacion = QStringLiteral("C:\\XAQ\\OSMIRTO\\2004\\JUSTIF\\ENVIOS\\");

// A program path ("X:\...") as a local path, through the drive map of KESTRO05.ini.
QString Carpeta_Local(const QString& psRuta);
// The folder of drive A:, no trailing "/".
QString Carpeta_Disquete();

// True when drive A: can be listed.
bool fm_Hay_Disquete();
// True when drive A: holds nothing. A mapped folder shares its file system
// with other data, so its space cannot tell; its listing can.
void pm_Disquete_Vacio(bool& pbVacio);
// True when drive A: is there and empty; otherwise its error (8009 or 8026) is shown.
bool fm_Disquete_Listo();
// Free bytes (flag true) or total bytes (false) of drive A:, bounded to the
// 32-bit range instead of wrapping; 0 when the space cannot be read.
int32_t fml_Espacio_Disquete(bool pbLibre);
// True when piBytes fit in the free space of drive A:.
bool fm_Cabe_En_Disquete(int64_t piBytes);

}  // namespace Disquete
