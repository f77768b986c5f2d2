#include "app/generation/EnvioInsercion.h"

#include <QFile>
#include <QHash>
#include <optional>

#include "app/generation/DiarioGeneracion.h"
#include "app/generation/Disquete.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/TextosGeneracion.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "lib/export/CreaExportador.h"
#include "lib/export/Quillet3Error.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/Progress.h"
#include "platform/ui/WaitCursor.h"

using namespace textos_generacion;

using kestro::Value;

namespace EnvioInsercion {

namespace {

// The key columns a programme table names a project by.
struct Clave {
    const char* nif;
    const char* discriminante;
    const char* subtipo;
    const char* proyecto;
};

// A project's key as a row's key text is compared with it: "IL|17|1", or
// "IL|1" where the table has no file number.
QString Clave_Proyecto(const QString& psSubtipo, std::optional<int32_t> piExpediente,
                       int32_t piProyecto) {
    QString clave = psSubtipo.toUpper() + QLatin1Char('|');
    if (piExpediente) clave += QString::number(*piExpediente) + QLatin1Char('|');
    return clave + QString::number(piProyecto);
}

QStringList Claves(const QList<T_AccionGenerada>& pcAcciones, bool pbExpediente) {
    QStringList claves;
    claves.reserve(pcAcciones.size());
    for (const T_AccionGenerada& a : pcAcciones)
        claves << Clave_Proyecto(a.Subtipo, pbExpediente ? std::optional(a.NumExp) : std::nullopt,
                                 a.IdAccion);
    return claves;
}

// The entity and its selected projects. A project's key is compared as one
// text, "IL|17|1", against the selection's keys bound as one list: one lookup
// per row of the entity, where an OR of one condition per project makes
// SQLite plan every item of a long selection.
QString Condicion(const QStringList& pcClaves, const Clave& ptClave, const QString& psExpediente,
                  std::vector<Value>& pvValores) {
    QString clave = QStringLiteral("ucase(%1) & '|'").arg(ptClave.subtipo);
    if (!psExpediente.isEmpty()) clave += " & " + psExpediente + " & '|'";
    clave += QStringLiteral(" & %1").arg(ptClave.proyecto);
    pvValores.insert(pvValores.end(), {Value(vgsEntNIF), Value(vgsEntDiscri)});
    return QStringLiteral("%1 = ? AND %2 = ? AND ").arg(ptClave.nif, ptClave.discriminante) +
           Envio::En_Lista(clave, pcClaves, pvValores);
}

Envio::Sentencia Por_Entidad(const QString& psTabla, const QString& psBaseEnvio,
                             const QString& psNIF, const QString& psDiscriminante) {
    return {Envio::Insercion(psTabla, psBaseEnvio) + " WHERE " + psNIF + " = ? AND " +
                psDiscriminante + " = ?",
            {Value(vgsEntNIF), Value(vgsEntDiscri)}};
}

Envio::Sentencia Por_Proyectos(const QStringList& pcClaves, const QString& psTabla,
                               const QString& psBaseEnvio, const Clave& ptClave,
                               const QString& psExpediente = QString()) {
    Envio::Sentencia s{Envio::Insercion(psTabla, psBaseEnvio) + " WHERE ", {}};
    s.sql += Condicion(pcClaves, ptClave, psExpediente, s.valores);
    return s;
}

// FECGEN of each selected project (pcClaves, with their file numbers) as
// it stands, Null where it holds none. Only the selected projects' rows are
// read: another row of the entity, whatever it holds, is none of this run's
// business.
bool Lee_Sellos(const ConnectionPtr& pcConexion, const QStringList& pcClaves,
                std::vector<Value>& pvSellos) {
    clsAcDat& datos = Acceso_Datos();
    RecordsetPtr rs;
    std::vector<Value> valores;
    const QString condicion = Condicion(pcClaves, {"NIF", "DISCRI", "SUBTIPO", "IDACCION"},
                                        QStringLiteral("NUMEXP"), valores);
    bool correcto = datos.RsADO(
        rs, pcConexion, "SELECT SUBTIPO, NUMEXP, IDACCION, FECGEN FROM TBBSACCI WHERE " + condicion,
        valores);
    QHash<QString, Value> sellos;
    if (correcto) {
        try {
            for (; !rs->eof(); rs->moveNext())
                sellos.insert(Clave_Proyecto(rs->value(0).toText(), rs->value(1).toLong(),
                                             rs->value(2).toLong()),
                              rs->value(3));
            rs->close();
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
            correcto = false;
        } catch (const kestro::ValueError& e) {
            Envio::Avisa_Error_Valor(e);
            correcto = false;
        }
    }
    pvSellos.clear();
    pvSellos.reserve(size_t(pcClaves.size()));
    for (const QString& c : pcClaves) pvSellos.push_back(sellos.value(c, Value::null()));
    return correcto;
}

// Step 6: the stamp into FECGEN of every selected project, one statement.
bool pm_Marcar_Generadas(const ConnectionPtr& pcConexion, const QStringList& pcClaves,
                         const QString& psSello) {
    Envio::Sentencia s{QStringLiteral("UPDATE TBBSACCI SET FECGEN = ? WHERE "), {Value(psSello)}};
    s.sql += Condicion(pcClaves,
                       {"TBBSACCI.NIF", "TBBSACCI.DISCRI", "TBBSACCI.SUBTIPO", "TBBSACCI.IDACCION"},
                       QStringLiteral("TBBSACCI.NUMEXP"), s.valores);
    return Envio::fm_Ejecuta_En(pcConexion, {s});
}

}  // namespace

QString Nombre_XML(const QString& psSello) {
    return QStringLiteral("BSLAIL") + Envio::Sello_Nombre(psSello);
}

std::vector<Envio::Sentencia> Sentencias_Datos_Generales(const QList<T_AccionGenerada>& pcAcciones,
                                                         const QString& psBaseEnvio) {
    Envio::Sentencia entidad =
        Por_Entidad(QStringLiteral("TBBSDAGE"), psBaseEnvio, "DAGENIF", "DAGEDISCRI");
    if (!vgsEntDepartamento.isEmpty()) {
        entidad.sql += QStringLiteral(" AND DAGEDEPARTAMENTO = ?");
        entidad.valores.emplace_back(vgsEntDepartamento);
    }
    const QStringList claves = Claves(pcAcciones, true);
    return {
        entidad,
        Por_Proyectos(claves, QStringLiteral("TBBSACCI"), psBaseEnvio,
                      {"NIF", "DISCRI", "SUBTIPO", "IDACCION"}, QStringLiteral("NUMEXP")),
        Por_Proyectos(claves, QStringLiteral("TBBSPARTI"), psBaseEnvio,
                      {"BSPANIFP", "BSPADISP", "BSPASUB", "BSPAIDAC"}, QStringLiteral("BSPANEXP"))};
}

std::vector<Envio::Sentencia> Sentencias_Datos_Programa(const QList<T_AccionGenerada>& pcAcciones,
                                                        const QString& psBaseEnvio) {
    const Clave proyecto = {"BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"};
    const QStringList claves = Claves(pcAcciones, false);
    std::vector<Envio::Sentencia> sentencias;
    for (const char* tabla : {"TBBSILPR", "TBBSILPR_G", "TBBSILPR_J", "TBBSILIN", "TBBSILIN_J",
                              "TBBSILGC", "TBBSILGC_J"})
        sentencias.push_back(Por_Proyectos(claves, tabla, psBaseEnvio, proyecto));
    // The per-person lines name their key with their own letter.
    sentencias.push_back(Por_Proyectos(claves, QStringLiteral("TBBSILC2"), psBaseEnvio,
                                       {"BSLANIFC", "BSLADISC", "BSLASUBC", "BSLAIDPC"}));
    sentencias.push_back(Por_Proyectos(claves, QStringLiteral("TBBSILP2"), psBaseEnvio,
                                       {"BSLANIFD", "BSLADISD", "BSLASUBD", "BSLAIDPD"}));
    sentencias.push_back(Por_Entidad(QStringLiteral("TBBSILAU"), psBaseEnvio, "NIF", "DISCRIMI"));
    return sentencias;
}

bool fm_Generar_Envio(Estado& pcEstado, const QString& psMedio,
                      const QList<T_AccionGenerada>& pcAcciones,
                      const LogGeneracion::Reloj& pfReloj) {
    if (pcAcciones.isEmpty()) {
        Muestra_Mensaje(Texto(kNoHayAcciones), TI_Informacion);
        return false;
    }
    const bool disquete = psMedio == QLatin1String("DISQUETE");
    if (!Envio::fm_Ajustes_Validos(disquete)) return false;
    // Held until the run ends, however it ends: one generation at a time.
    const auto turno = DiarioGeneracion::fm_Libre_Para_Generar();
    if (!turno) return false;

    const QString trabajo = Envio::Carpeta_Trabajo();
    const QString baseDG = Envio::Fichero(vgsNombreDG, vgsExtenBas);
    const QString baseLA = Envio::Fichero(vgsNombreInsercion, vgsExtenBas);
    const auto generales = Sentencias_Datos_Generales(pcAcciones, trabajo + baseDG);
    const auto programa = Sentencias_Datos_Programa(pcAcciones, trabajo + baseLA);
    // One connection to each database for the run's reading, stamps and copies.
    Conexion_ADO general(Acceso_Datos(), vgsRutaBases + vgsBaseDG);
    if (!general) return false;
    Conexion_ADO insercion(Acceso_Datos(), vgsRutaBases + vgsBaseInsercion);
    if (!insercion) return false;
    // The format's cap met before anything is stamped or copied; the copies count again.
    if (!Envio::fm_Filas_Admitidas(general, generales) ||
        !Envio::fm_Filas_Admitidas(insercion, programa))
        return false;
    // The selected projects' keys, read and stamped by the same list.
    const QStringList claves = Claves(pcAcciones, true);
    std::vector<Value> anteriores;
    if (!Lee_Sellos(general, claves, anteriores)) {
        Muestra_Mensaje(Texto(kNoMarca), TI_Error);
        return false;
    }
    DiarioGeneracion::Diario diario{vgsRutaBases + vgsBaseDG, vgsEntNIF, vgsEntDiscri, {}, {}, {}};
    for (int i = 0; i < pcAcciones.size(); ++i) {
        const T_AccionGenerada& a = pcAcciones[i];
        diario.sellos.push_back({a.Subtipo, a.NumExp, a.IdAccion, anteriores[size_t(i)]});
    }
    const auto falla = [&](int piMensaje, Tipo_Icono piIcono) {
        if (piMensaje) Muestra_Mensaje(Texto(piMensaje), piIcono);
        pcEstado.vmsFechaGeneracion.clear();
        pcEstado.vmcXml.reset();
        DiarioGeneracion::Deshace(diario);
        return false;
    };
    // A value a step could not take ends the run as a failed step does,
    // told and with its stamps given back, never the program.
    try {
        // What the run is doing, shown once it takes more than a moment.
        kestro::ui::Progress progreso(6);
        progreso.step(Texto(kPreparando));
        if (!Envio::pm_Crear_Directorios(trabajo)) return falla(0, TI_Error);
        if (!Envio::fm_Existen_Bases_Envio({baseDG, baseLA}))
            return falla(kFaltanBasesEnvio, TI_Informacion);
        if (!Envio::fm_Prepara_Carpeta_Trabajo({baseDG, baseLA})) return falla(0, TI_Error);

        try {
            pcEstado.vmsFechaGeneracion = LogGeneracion::pm_Escribir_Log(pcAcciones, pfReloj);
        } catch (const LogGeneracion::ErrorLog& e) {
            QString fallo = Texto(kNoLog) + QLatin1Char('\n') + LogGeneracion::Fichero_Log();
            if (e.discoLleno()) fallo += QLatin1Char('\n') + kestro::data::errortexts::diskFull();
            Envio::Avisa_Fallo(fallo);
            return falla(0, TI_Error);
        }
        vgsNombreXML = Nombre_XML(pcEstado.vmsFechaGeneracion);
        vgsExtenXMLC = QStringLiteral("J05");
        // Recorded before the first stamp, so that no end of this run can leave one alone.
        if (!DiarioGeneracion::Escribe(diario)) {
            Envio::Avisa_Fallo(Texto(kNoMarca) + QLatin1Char('\n') +
                               DiarioGeneracion::Fichero_Diario());
            return falla(0, TI_Error);
        }
        DiarioGeneracion::Paso("diario");
        if (!pm_Marcar_Generadas(general, claves, pcEstado.vmsFechaGeneracion))
            return falla(kNoMarca, TI_Error);
        DiarioGeneracion::Paso("marcas");

        // Each copy counts its rows against the format's cap; over it, its message alone.
        bool excedida = false;
        progreso.step(Texto(kCopiandoGenerales));
        if (!Envio::fm_Copia_Datos(general, generales, trabajo + baseDG, excedida))
            return falla(excedida ? 0 : kNoDatosGenerales, TI_Informacion);
        DiarioGeneracion::Paso("generales");
        progreso.step(Texto(kCopiandoProyectos));
        if (!Envio::fm_Copia_Datos(insercion, programa, trabajo + baseLA, excedida))
            return falla(excedida ? 0 : kNoProgramaEmpleo, TI_Informacion);
        DiarioGeneracion::Paso("programa");
        // The send databases they wrote into are read and compressed next: let go of them.
        general.Cierra();
        insercion.Cierra();

        // Step 9: a new export object, the descriptors and the XML's name.
        // Made from the library the component registry names, so a registered one runs.
        try {
            pcEstado.vmcXml = quillet3::Crea_clsXml3();
        } catch (const quillet3::Quillet3Error& e) {
            Envio::Avisa_Fallo(e.description());
            return falla(0, TI_Error);
        }
        pcEstado.vmaBases =
            T_BasesArray{1,
                         {T_Bases{trabajo, vgsNombreDG, vgsExtenBas, QString()},
                          T_Bases{trabajo, vgsNombreInsercion, vgsExtenBas, QString()}}};
        pcEstado.vmtXML = T_XML{trabajo, vgsNombreXML + QStringLiteral(".xml"), vgsExtenXMLC};
        Envio::Exportacion exportacion;
        exportacion.bases = pcEstado.vmaBases;
        exportacion.xml = pcEstado.vmtXML;
        exportacion.titulo = kTitulo;
        exportacion.comprimir = {baseDG, baseLA};
        exportacion.extensionComprimidas = vgsExtenBDC;
        const QString sello = pcEstado.vmsFechaGeneracion;
        exportacion.identificacion = [&](clsXml3& xml) {
            return LogGeneracion::fm_Datos_Identificacion(xml, exportacion.bases, exportacion.xml,
                                                          sello);
        };
        exportacion.progreso = &progreso;
        progreso.step(Texto(kEscribiendoXML));
        const bool exportado = Envio::fm_Exporta(*pcEstado.vmcXml, exportacion);
        // Nothing of the export stays in memory after its step.
        pcEstado.vmcXml.reset();
        if (!exportado) return falla(kErrorXML, TI_Error);

        const QStringList comprimidas = {Envio::Fichero(vgsNombreDG, vgsExtenBDC),
                                         Envio::Fichero(vgsNombreInsercion, vgsExtenBDC)};
        progreso.step(Texto(kEntregando));
        if (!DiarioGeneracion::Registra_Entrega(diario, disquete, comprimidas,
                                                Disquete::kEnviosInsercion))
            return falla(kNoMarca, TI_Error);
        if (!Envio::fm_Entregar(disquete, comprimidas, Disquete::kEnviosInsercion))
            return falla(0, TI_Error);
        DiarioGeneracion::Paso("entregado");
        DiarioGeneracion::Termina(diario);
    } catch (const kestro::ValueError& e) {
        Envio::Avisa_Error_Valor(e, true);
        return falla(0, TI_Error);
    }
    // Delivered: what follows can no longer undo the run.
    const bool impreso = pm_Imprimir(pcAcciones);
    Muestra_Mensaje(Texto(impreso ? kGeneracionCompletada : kGeneracionSinInformes),
                    TI_Informacion);
    return true;
}

bool pm_Imprimir(const QList<T_AccionGenerada>& pcAcciones) {
    kestro::ui::WaitCursor reloj;
    const auto texto = [](QString psValor) {
        return "'" + psValor.replace('\'', QStringLiteral("''")) + "'";
    };
    // One bound list of projects: an OR per project grows past what SQLite parses.
    QStringList items, proyectos;
    for (const T_AccionGenerada& a : pcAcciones) {
        items << "(" + texto(a.Subtipo) + ", " + QString::number(a.NumExp) + ", " +
                     QString::number(a.IdAccion) + ")";
        proyectos << QString::number(a.IdAccion);
    }
    // What a PDF of each report is offered under: its title and its projects.
    const QString asunto = proyectos.join(QStringLiteral(", "));
    const QString seleccion = "({TBBSACCI.SUBTIPO}, {TBBSACCI.NUMEXP}, {TBBSACCI.IDACCION}) in [" +
                              items.join(QStringLiteral(", ")) +
                              "] AND {TBBSACCI.NIF}=" + texto(vgsEntNIF) +
                              " AND {TBBSACCI.DISCRI}=" + texto(vgsEntDiscri);
    const QString letra = En_Euskera() ? QStringLiteral("E") : QStringLiteral("C");
    const QString rpt = Carpeta_Programa() + QStringLiteral("/RPT/");
    const QString general = vgsRutaBases + vgsBaseDG;
    const QString auxiliar = vgsRutaBases + vgsBaseAux;
    const bool lista = Imprime_Informe(
        rpt + "ACCLA" + letra + ".rpt", general, seleccion, "Titulo=" + texto(Texto(495)),
        QStringLiteral("PROYECTOS FENDOR"), QStringLiteral("1"), auxiliar, QString(), asunto);
    const bool resumen =
        Imprime_Informe(rpt + "RESLA" + letra + ".rpt", general, seleccion,
                        "Titulo=" + texto(Texto(496)), QStringLiteral("RESUMEN ECONÓMICO FENDOR"),
                        QStringLiteral("1"), auxiliar, vgsRutaBases + vgsBaseInsercion, asunto);
    return lista && resumen;
}

}  // namespace EnvioInsercion
