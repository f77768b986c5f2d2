#pragma once
// The submission of the insertion programme: the selected projects of the
// generation screen stamped, copied into the send databases, exported,
// compressed and delivered to the diskette or the Kelvoro send folder.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "app/generation/Envio.h"
#include "app/generation/LogGeneracion.h"
#include "lib/export/clsXml3.h"

namespace EnvioInsercion {

inline const QString kTitulo =
    QStringLiteral("Disquete de Justificación de Solicitudes de ayudas del año 2005 - FENDOR");

// What the screen keeps of its last submission while it is loaded.
struct Estado {
    QString vmsFechaGeneracion;
    std::unique_ptr<clsXml3> vmcXml;
    T_BasesArray vmaBases;
    T_XML vmtXML;
};

// "BSLAIL" and year, month, day, hour and minute of the stamp: BSLAIL0512311530.
QString Nombre_XML(const QString& psSello);

// The copy statements of the general data (TBBSDAGE, TBBSACCI, TBBSPARTI) and
// of the programme data into the send database psBaseEnvio.
std::vector<Envio::Sentencia> Sentencias_Datos_Generales(const QList<T_AccionGenerada>& pcAcciones,
                                                         const QString& psBaseEnvio);
std::vector<Envio::Sentencia> Sentencias_Datos_Programa(const QList<T_AccionGenerada>& pcAcciones,
                                                        const QString& psBaseEnvio);

// The whole generation; true once the submission was delivered. Every
// failure is shown and puts back the generation stamp each project carried
// before this run. psMedio "DISQUETE" is the diskette, any other the send
// folder.
bool fm_Generar_Envio(Estado& pcEstado, const QString& psMedio,
                      const QList<T_AccionGenerada>& pcAcciones,
                      const LogGeneracion::Reloj& pfReloj = &QDateTime::currentDateTime);

// The project list and the economic summary of the projects; false when
// either could not be printed (its message shown).
bool pm_Imprimir(const QList<T_AccionGenerada>& pcAcciones);

}  // namespace EnvioInsercion
