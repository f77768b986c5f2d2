#pragma once
// The load engine: unpacks a received Fendor package, checks it against the
// typed NIF and password, and copies its tables into the general-data and
// insertion databases. It reports through the program's message box; the
// load itself reports an unexpected failure through the system message box.
//
// The unpack folder and the work folder are private per-user folders
// (C:\TEMP\... through the drive map); what they hold is personal data, so
// Limpia_Carga empties both once a load ends, however it ended.

#include <QString>
#include <QStringList>
#include <cstdint>

class QLineEdit;

namespace ModDisqu {

// "C:\TEMP\OSMIRTO\JU05\FD\" and "C:\TEMP\TBBSJU05LA\" as local folders, with a trailing "/".
QString Carpeta_Descompresion();
QString Carpeta_Trabajo();

// Unpacks the package file into the unpack folder, emptied first with the
// work folder; true when it then holds the package database "DBBSJLAD.mde".
// A package that cannot be copied or unpacked, or lacks its database, gives
// 8008; another instance's load in progress gives 8172.
bool fm_Descomprimir_Origen(const QString& psOrigen);

// The package database and the log are there, the log's NIF is the typed
// one, the upper-cased password opens the database (read in memory), the
// tables the load reads are plain tables of it, with no trigger, and every
// row of them belongs to that NIF, with a key the local table can hold (its
// type and range, whatever the package declares) and the program can read
// back (UTF-8, no NUL), no two rows under one key of the local table
// (8008, 8036, 8010 otherwise). The local tables that say what a key is are
// read on the way; a failure to read them is told as it is.
bool fm_Comprobar_Entidad(const QLineEdit& pcNIF, const QString& psClave);
bool fm_Comprobar_Entidad(const QString& psNIF, const QString& psClave);

// Loads the checked package; true when the load ran to its end. Both
// databases are written under one commit. Rows whose key is already there
// are left out; any other failure undoes the load and says which table it
// was loading.
bool fm_Cargar_Datos(const QString& psClave);

// Removes the package's files from the unpack and work folders, only while
// this program holds the load's lock: otherwise they are another instance's.
void Limpia_Carga();

// At start-up: removes what a program that ended without closing left in the
// scratch folders (the provider's working copies and both load folders),
// leaving what a running instance still holds.
void Barrido_Inicio();

// Operations inside the module, open to the tests.
bool fm_Existe_Fichero(const QString& psFichero);
bool pm_Leer_Log_Origen();
QString fms_Nombre_Fichero(const QString& psRuta);
void pm_Tablas_Programa();

// Module state.
extern QString vmsNIFCarga;
extern QStringList vmaTablas;
extern int16_t vmiNumTablas;

// The most of the package log the unpack writes: the check reads its first ten lines.
constexpr qint64 kMaxLog = 64 * 1024;

// Name the unpack step looks for, whatever the configured name.
inline const QString kBaseOrigen = QStringLiteral("DBBSJLAD.mde");

}  // namespace ModDisqu
