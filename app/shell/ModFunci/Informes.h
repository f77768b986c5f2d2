#pragma once
// Report printing: the three routines that prepare the program's one report
// control for a report and start it, reporting their own failures; each
// gives false after the message of a failure.

#include <QString>
#include <QStringList>

namespace kestro::report {
class ReportControl;
class ReportError;
}  // namespace kestro::report

// The program's one report control (the main window's Informe).
kestro::report::ReportControl& Informe();

// Why a file could not be written, from the system's errno, in the user's
// language: a full disk, no permission, a read-only folder, a missing one.
QString Causa_Escritura(int piError);
// The report's file the output could not write (its ReportError names one),
// and why: the lines a failed print tells.
QString Fichero_No_Guardado(const kestro::report::ReportError& pcError);

// A print called off by the user in its print or PDF dialogue gives false
// without a message: nothing was printed. A PDF that stands in for the printer
// is offered under the report's title followed by what it is about: psAsunto
// for the generation's reports, the open action for the drafts and
// certificates.

// Summaries of the generation screens. psTituloVentana is not used.
bool Imprime_Informe(const QString& psInforme, const QString& psBaseGeneral,
                     const QString& psSeleccion, const QString& psFormulaTitulo,
                     const QString& psTituloVentana, const QString& psSalida,
                     const QString& psBaseAuxiliar, const QString& psBaseSubinformes,
                     const QString& psAsunto = QString());

// The training programme's initial or final report (psFase "II" or "IF").
bool Imprime_Informe_Fase(const QString& psInforme, const QString& psBaseGeneral,
                          const QString& psSeleccion, const QString& psFormulaTitulo,
                          const QString& psTituloVentana, const QString& psSalida,
                          const QString& psBaseAuxiliar, const QString& psBasePrograma,
                          const QString& psFase, const QString& psAsunto = QString());

// The draft reports of one training action ("BINI", "BINF" or "BRIE", the
// language letter and ".RPT").
bool Imprime_Borrador(const QString& psInforme, const QString& psBaseGeneral,
                      const QString& psBasePrograma, const QString& psBaseAuxiliar,
                      const QString& psSeleccion, const QString& psTituloVentana,
                      const QString& psSalida);

// A report whose values all come in formulas (slots from 1; an empty text
// leaves its slot unset), shown in the preview window, maximised. The data
// file only gives its query a connection.
bool Imprime_Con_Formulas(const QString& psInforme, const QString& psDatos,
                          const QStringList& paFormulas);
