#pragma once
// The submission of the training programme: the selected report phases of the
// generation screen marked as sent in each action's justification row, the
// actions' rows copied into the send databases by phase, exported,
// compressed and delivered to the diskette or the send folder.

#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "app/generation/Envio.h"
#include "app/generation/LogGeneracion.h"
#include "lib/export/clsXml3.h"

// One selected phase row of the training generation list.
struct T_Fase_Accion {
    long Marcador = 0;  // the row's bookmark in the grid
    int Fila = 0;       // the row's number in the grid
    int32_t NumExp = 0;
    int32_t IdAccion = 0;
    QString Nombre;
    int Fase = 0;  // 1 initial report, 2 final report, 3 economic data
    bool Enviado = false;
};

namespace EnvioFormacion {

inline const QString kTitulo =
    QStringLiteral("Disquete de Justificación de Solicitudes de ayudas del año 2004 - GORVASTINA");
// Where the insertion programme's submission carries its digest.
inline const QString kHash = QStringLiteral("HASH") + QString(28, QLatin1Char('0'));

// "II-Informe inicial", "IF-Informe final", "DE-Datos económicos".
QString Texto_Fase(int piFase);

// "BSTR" and year, month, day, hour and minute of the stamp: BSTR0403050907.
QString Nombre_XML(const QString& psSello);

// The 21 lines of the log and one per entry, CR LF after each.
QString Texto_Log(const QList<T_Fase_Accion>& pcFases, const QString& psSello);

// FJ to USUARIO_GEN, HASH with its placeholder and one ENVIO_i per entry.
T_Identificacion fm_Datos_Identificacion(const QList<T_Fase_Accion>& pcFases,
                                         const QString& psSello);

// The copy statements into the general-data and the training send databases.
std::vector<Envio::Sentencia> Sentencias_Datos_Generales(const QList<T_Fase_Accion>& pcFases,
                                                         const QString& psBaseEnvio);
std::vector<Envio::Sentencia> Sentencias_Datos_Programa(const QList<T_Fase_Accion>& pcFases,
                                                        const QString& psBaseEnvio);

// The whole generation; true once the submission was delivered and printed.
// Every failure is shown and gives each listed phase back the mark it had
// before this run. psMedio "DISQUETE" is the diskette, any other the send
// folder. psFechaGeneracion gets the stamp, emptied on failure.
bool fm_Generar_Envio(QString& psFechaGeneracion, const QString& psMedio,
                      const QList<T_Fase_Accion>& pcFases,
                      const LogGeneracion::Reloj& pfReloj = &QDateTime::currentDateTime);

// The phase reports of the entries: with psModo "IM" only those already
// generated, with an empty mode every entry. False when one could not be
// printed (its message shown).
bool pm_Imprimir(const QList<T_Fase_Accion>& pcFases, const QString& psModo);

}  // namespace EnvioFormacion
