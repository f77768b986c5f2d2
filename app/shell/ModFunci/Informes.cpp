/*
 * Prepares reports on one shared report control and runs them. The print routines pass a lambda to
 * Con_Informe, which calls it with the control from Informe() and turns a failure into one message
 * box and false. Inside, the order is the same: reset, subject and report file, then data files,
 * formulas and selection, with the output settings last before run. The control is static and
 * outlives each print, so a preparation must set what its report needs after the reset.
 */
#include "app/shell/ModFunci/Informes.h"

#include <QApplication>
#include <cerrno>

#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/TextosGeneracion.h"
#include "platform/files/Paths.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/values/Value.h"

using namespace textos_generacion;

using kestro::report::ReportControl;

namespace {

constexpr int kImpresoraNoDisponible = 8084;
// A report's file that could not be written, and the causes told of it.
constexpr int kNoGuardaFichero = 8248;
constexpr int kDiscoLleno = 8249;
constexpr int kSinPermiso = 8251;
constexpr int kSoloLectura = 8252;
constexpr int kNoExisteCarpeta = 8253;
// Causa_Escritura fills the error number in with arg, so this text needs a %1 place in each
// language.
constexpr int kErrorSistema = 8254;

// A formula as the report control takes it: name='value', quotes doubled.
QString Formula(const QString& psNombre, const QString& psValor) {
    // The value is copied because replace changes the string in place. NOMRESP with O'Neil becomes
    // NOMRESP='O''Neil', so the quote does not end the text early.
    return psNombre + "='" + QString(psValor).replace('\'', "''") + "'";
}

QString Formula_Entidad() { return Formula("Entidad", vgsEntNIF + " - " + vgsEntRazon); }

// The output setting passed as digits; anything else is a type mismatch.
int32_t Salida(const QString& psSalida) { return kestro::Value(psSalida).toLong(); }

// The open action as its title bar names it.
QString Accion_Actual() { return QString::number(vgiAccId) + " - " + vgsAccNombre; }

// Runs the preparation of one report; any failure ends it with one message
// and gives false. The message says in the user's words which report could
// not be printed, after the failure's number, with its details below.
bool Con_Informe(const QString& psInforme, const std::function<void(ReportControl&)>& pPrepara) {
    // Stays 0 when the failure carries no number, and the message then starts without one.
    int numero = 0;
    QString detalle;
    // The wait cursor object lives only in this block, so it is destroyed before a handler opens
    // its message box.
    try {
        kestro::ui::WaitCursor reloj;
        pPrepara(Informe());
        // A print the user called off in its dialogue printed nothing.
        return !Informe().cancelled();
    } catch (const kestro::report::ReportError& e) {
        if (e.number() == kestro::report::errors::NoPrinter) {
            Muestra_Mensaje(Texto(kImpresoraNoDisponible), TI_Error, TB_Aceptar);
            return false;
        }
        // A file the output could not write (a PDF in place of the printer):
        // which one, and why, in the user's words.
        if (!e.file().isEmpty()) {
            // psInforme names the report definition, while the lines after it name the output file
            // and the cause. The failure's number is left out here.
            Muestra_Mensaje(Texto(kInformeNoImpreso) + QLatin1Char(' ') +
                                kestro::files::fileName(psInforme) + QLatin1Char('\n') +
                                Fichero_No_Guardado(e),
                            TI_Error, TB_Aceptar);
            return false;
        }
        numero = e.number();
        detalle = e.description();
    } catch (const kestro::data::ProviderError& e) {
        numero = e.number();
        detalle = e.description();
    } catch (const kestro::ValueError& e) {
        numero = e.number();
        detalle = kestro::data::errortexts::runtime(e);
    } catch (const std::exception& e) {
        // This handler stands last because handlers are tried in order and it would take any class
        // derived from std::exception. It sets no number.
        detalle = QString::fromStdString(e.what());
    }
    const QString texto = Texto(kInformeNoImpreso) + QLatin1Char(' ') +
                          kestro::files::fileName(psInforme) + QLatin1Char('\n') + detalle;
    Muestra_Mensaje(numero ? QString::number(numero) + " - " + texto : texto, TI_Error, TB_Aceptar);
    return false;
}

}  // namespace

// Groups errno values under one text: an exceeded quota or size limit reads as a full disk, a path
// part that is not a folder as a missing folder. Other values, 0 included, get the general text
// with the number.
QString Causa_Escritura(int piError) {
    switch (piError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Texto(kDiscoLleno);
        case EACCES:
        case EPERM:
            return Texto(kSinPermiso);
        case EROFS:
            return Texto(kSoloLectura);
        case ENOENT:
        case ENOTDIR:
            return Texto(kNoExisteCarpeta);
        default:
            return Texto(kErrorSistema).arg(piError);
    }
}

QString Fichero_No_Guardado(const kestro::report::ReportError& pcError) {
    return Texto(kNoGuardaFichero) + QLatin1Char('\n') + pcError.file() + QLatin1Char('\n') +
           Causa_Escritura(pcError.systemError());
}

ReportControl& Informe() {
    // Built on the first call and kept until the program ends, so references to it stay valid
    // between prints.
    static ReportControl control;
    return control;
}

bool Imprime_Informe(const QString& psInforme, const QString& psBaseGeneral,
                     const QString& psSeleccion, const QString& psFormulaTitulo,
                     const QString& /*psTituloVentana*/, const QString& psSalida,
                     const QString& psBaseAuxiliar, const QString& psBaseSubinformes,
                     const QString& psAsunto) {
    return Con_Informe(psInforme, [&](ReportControl& informe) {
        informe.reset();
        informe.setDocumentSubject(psAsunto);
        informe.setReportFile(psInforme);
        informe.setDataFile(0, psBaseGeneral);
        informe.setDataFile(1, psBaseAuxiliar);
        informe.setFormula(1, Formula_Entidad());
        informe.setFormula(2, psFormulaTitulo);
        // The economic summaries carry no representative.
        if (!kestro::files::fileName(psInforme).contains(QLatin1String("RE"), Qt::CaseSensitive)) {
            // Only the file name counts, not its folder, and only capitals: a name such as
            // INFRE1.RPT leaves slots 3 and 4 without these formulas.
            informe.setFormula(3, Formula("DNIRESP", vgsRepDNI));
            informe.setFormula(4, Formula("NOMRESP", vgsRepNombre));
        }
        informe.setSelectionFormula(psSeleccion);
        for (int n = 0; n < informe.subreportCount(); ++n) {
            // From here setDataFile addresses the named subreport, so the main report's data files
            // are set before the loop.
            informe.setSubreportToChange(informe.subreportName(n));
            informe.setDataFile(0, psBaseSubinformes);
        }
        // Converted inside the lambda, so that a setting that is not a number ends in
        // Con_Informe's message and the report is not run.
        informe.setOutputA(Salida(psSalida));
        informe.setOutputC(2);
        informe.run(1);
    });
}

bool Imprime_Informe_Fase(const QString& psInforme, const QString& psBaseGeneral,
                          const QString& psSeleccion, const QString& psFormulaTitulo,
                          const QString& /*psTituloVentana*/, const QString& psSalida,
                          const QString& psBaseAuxiliar, const QString& psBasePrograma,
                          const QString& psFase, const QString& psAsunto) {
    return Con_Informe(psInforme, [&](ReportControl& informe) {
        informe.reset();
        informe.setDocumentSubject(psAsunto);
        informe.setReportFile(psInforme);
        informe.setDataFile(0, psBaseGeneral);
        informe.setDataFile(1, psBaseAuxiliar);
        informe.setDataFile(2, psBasePrograma);
        informe.setFormula(1, Formula_Entidad());
        informe.setFormula(2, psFormulaTitulo);
        informe.setFormula(3, Formula("TIPOINFORME", psFase));
        informe.setFormula(4, Formula("NOMRESP", vgsRepNombre));
        informe.setFormula(5, Formula("DNIRESP", vgsRepDNI));
        informe.setSelectionFormula(psSeleccion);
        for (int n = 0; n < informe.subreportCount(); ++n) {
            informe.setSubreportToChange(informe.subreportName(n));
            // Subreports have their own slot order: the programme database in 0 and the general
            // one in 1, though the main report has the general one in 0 and the programme one in
            // 2.
            informe.setDataFile(0, psBasePrograma);
            informe.setDataFile(1, psBaseGeneral);
        }
        informe.setOutputA(Salida(psSalida));
        informe.setOutputC(2);
        informe.run(1);
    });
}

bool Imprime_Borrador(const QString& psInforme, const QString& psBaseGeneral,
                      const QString& psBasePrograma, const QString& psBaseAuxiliar,
                      const QString& psSeleccion, const QString& psTituloVentana,
                      const QString& psSalida) {
    return Con_Informe(psInforme, [&](ReportControl& informe) {
        informe.reset();
        informe.setDocumentSubject(Accion_Actual());
        informe.setReportFile(psInforme);
        // The type is the first four of the last nine characters: BINIC.RPT, with or without a
        // folder before it, gives BINI. The comparison is case-sensitive, and a name of another
        // form sets no data files and no selection.
        const QString sTipo = psInforme.right(9).left(4);
        if (sTipo == QLatin1String("BINI")) {
            const QString bases[] = {psBasePrograma, psBaseGeneral, psBasePrograma, psBasePrograma,
                                     psBaseGeneral};
            // Slots 0 to 4 follow the list and 5 to 9 take the auxiliary database; BINF below uses
            // the same five without the rest.
            for (int n = 0; n < 10; ++n) informe.setDataFile(n, n < 5 ? bases[n] : psBaseAuxiliar);
            informe.setSelectionFormula(psSeleccion);
        } else if (sTipo == QLatin1String("BINF")) {
            const QString bases[] = {psBasePrograma, psBaseGeneral, psBasePrograma, psBasePrograma,
                                     psBaseGeneral};
            for (int n = 0; n < 5; ++n) informe.setDataFile(n, bases[n]);
            informe.setSelectionFormula(psSeleccion);
        } else if (sTipo == QLatin1String("BRIE")) {
            informe.setDataFile(0, psBaseGeneral);
            for (int n = 1; n <= 3; ++n) informe.setDataFile(n, psBasePrograma);
            informe.setSelectionFormula(psSeleccion);
            // Subreports beyond the fifth are left as they are.
            const int iSubinformes = std::min(informe.subreportCount(), 5);
            for (int n = 0; n < iSubinformes; ++n) {
                informe.setSubreportToChange(informe.subreportName(n));
                informe.setDataFile(0, psBasePrograma);
                // The databases go by the subreport's position, so the order of subreports in the
                // report definition matters. The first fills slots 0 to 7, the second 0 to 4, the
                // third to fifth slot 0 alone.
                if (n == 0) {
                    informe.setDataFile(1, psBasePrograma);
                    for (int f = 2; f <= 7; ++f) informe.setDataFile(f, psBaseAuxiliar);
                } else if (n == 1) {
                    for (int f = 1; f <= 4; ++f) informe.setDataFile(f, psBaseAuxiliar);
                }
            }
        }
        informe.setOutputA(Salida(psSalida));
        informe.setOutputB(2);
        informe.setWindowTitle(psTituloVentana);
        informe.setOutputC(1);
        informe.run(1);
    });
}

bool Imprime_Con_Formulas(const QString& psInforme, const QString& psDatos,
                          const QStringList& paFormulas) {
    return Con_Informe(psInforme, [&](ReportControl& informe) {
        informe.reset();
        informe.setDocumentSubject(Accion_Actual());
        informe.setReportFile(psInforme);
        informe.setDataFile(0, psDatos);
        // An entry keeps its own slot when an earlier one is empty: with three texts and the
        // second empty, slots 1 and 3 are set. The texts must arrive in the name='value' form, as
        // no quotes are doubled here.
        for (int n = 0; n < paFormulas.size(); ++n)
            if (!paFormulas[n].isEmpty()) informe.setFormula(n + 1, paFormulas[n]);
        informe.setOutputA(0);
        informe.setOutputB(2);
        informe.run(1);
    });
}
