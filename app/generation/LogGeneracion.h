#pragma once
// The two descriptive products of a submission beside its send databases: the
// generation log that travels with it and the identification pairs of its XML.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "lib/export/clsXml3.h"

// One selected project of the generation list, as the selection check reads it.
struct T_AccionGenerada {
    QString Subtipo;
    int32_t IdAccion = 0;
    QString Depar;
    QString Nombre;
    int32_t NumExp = 0;
    QString FecGen;  // the first ten characters of FECGEN
};

namespace LogGeneracion {

// A log that cannot be written; the text names the file and the reason.
class ErrorLog : public std::runtime_error {
  public:
    explicit ErrorLog(const std::string& texto, bool pbDiscoLleno = false)
        : std::runtime_error(texto), discoLleno_(pbDiscoLleno) {}
    // The disk had no room for it.
    bool discoLleno() const { return discoLleno_; }

  private:
    bool discoLleno_;
};

// Shared with the receiving service, which digests the same way to verify: a
// setting (KESTRO05.ini, section "Generacion", key "APENDICEHASH"), this value
// when the file does not set it.
inline const QString kApendiceHash = QStringLiteral("K05");
QString Apendice_Hash();

using Reloj = std::function<QDateTime()>;

// "IL (NUMEXP: 12) - AC (NUMEXP: 7)".
QString Lista_Ayudas(const QList<T_AccionGenerada>& pcAcciones);

// Lines 1 to 16 of either programme's log: the title with its year, the
// stamp, the source databases, the entity and psAyudas, the computer and user.
QStringList Lineas_Cabecera(const QString& psAnio, const QString& psAyudas, const QString& psSello);
// The lines, CR LF after each.
QString Con_Saltos(const QStringList& psLineas);

// The 17 lines of the log, CR LF after each, for a stamp "dd/mm/yyyy - hh:mm:ss".
QString Texto_Log(const QList<T_AccionGenerada>& pcAcciones, const QString& psSello);

// The log file: vgsFichLog in the work folder vgsUbicaTmp, through the drive map.
QString Fichero_Log();

// Writes the log as Windows-1252 in place of any earlier one, all or nothing,
// and returns the generation stamp it fixed (date and time read separately,
// in that order). ErrorLog when the file cannot be written.
QString pm_Escribir_Log(const QList<T_AccionGenerada>& pcAcciones,
                        const Reloj& pfReloj = &QDateTime::currentDateTime);
// The same for a log whose text pfTexto gives for the stamp.
QString pm_Escribir_Log(const std::function<QString(const QString&)>& pfTexto,
                        const Reloj& pfReloj);

// The first sixteen identification pairs, FJ to USUARIO_GEN.
T_Identificacion Datos_Entidad(const QString& psSello);

// The identification pairs of the submission from the program-wide state; the
// digest is asked of the export object at that moment, over the send databases.
T_Identificacion fm_Datos_Identificacion(clsXml3& pcXml, const T_BasesArray& paBases,
                                         const T_XML& ptXML, const QString& psSello);

}  // namespace LogGeneracion
