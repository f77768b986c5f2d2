/*
 * Generates a training submission from a list of entries, each a file number, an action and a
 * phase from 1 to 3. The list is turned into copy statements that fill send databases in the work
 * folder, the phases are stamped in TBBSTRAC_J, and the filled databases are exported to XML,
 * compressed and delivered. The stamp returned when the log is written ties the run together: it
 * dates the marks, names the XML and goes into the identification. Earlier marks are read and
 * recorded before the new ones are written, so a failed step can put them back. Reports are
 * printed after the delivery, and their failure does not undo it.
 */
#include "app/generation/EnvioFormacion.h"

#include <QFile>
#include <QHash>
#include <QSet>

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

namespace EnvioFormacion {

namespace {

// The date column and the sent flag of each phase in TBBSTRAC_J.
struct Marca {
    const char* fecha;
    const char* enviado;
};
// Indexed by phase minus one, so the order of the rows is the phase number: phase 2 is kMarcas[1],
// BSTRFEIF and BSTRENIF. The SELECT of Lee_Marcas lists its columns in this same order, and both
// must change together.
const Marca kMarcas[] = {
    {"BSTRFEII", "BSTRENII"}, {"BSTRFEIF", "BSTRENIF"}, {"BSTRFEDE", "BSTRENDE"}};

// Guards the code that indexes by phase minus one; a phase of 0 would otherwise reach before the
// start of an array.
bool Fase_Valida(int piFase) { return piFase >= 1 && piFase <= 3; }

// The key columns of a training table, and a further condition on it.
struct Clave {
    QString nif, discriminante, expediente, accion;
    QString condicion{};  // a further condition, none for most tables
};

// The table's columns written [table].[c + suffix], c its code.
Clave Clave_Codigo(const QString& psTabla, const QString& psCodigo) {
    // The bracket stays open here and each suffix closes it. For table TBBS0901 and code 0901 the
    // first column becomes [TBBS0901].[0901NIF].
    const QString t = "[" + psTabla + "].[" + psCodigo;
    return {t + "NIF]", t + "DISC]", t + "NEXP]", t + "IDAC]", QString()};
}

// Each action once, in list order, of the entries that pass pfEntra.
QList<T_Fase_Accion> Acciones(const QList<T_Fase_Accion>& pcFases,
                              const std::function<bool(const T_Fase_Accion&)>& pfEntra) {
    // Duplicates are judged by file and action alone, without the phase, and the first entry that
    // passes is kept. File 10, action 3 listed for phases 1 and 2 therefore comes out once, and
    // its rows are not inserted twice.
    QList<T_Fase_Accion> acciones;
    QSet<QPair<int32_t, int32_t>> vistas;
    for (const T_Fase_Accion& f : pcFases)
        if (pfEntra(f) && !vistas.contains({f.NumExp, f.IdAccion})) {
            vistas.insert({f.NumExp, f.IdAccion});
            acciones << f;
        }
    return acciones;
}

// An action's key as a row's "file|action" text is compared with it.
QString Clave_Accion(const T_Fase_Accion& ptAccion) {
    // The separator keeps different keys apart: file 1 with action 23 gives "1|23" and file 12
    // with action 3 gives "12|3", where both would be "123" without it. The SQL side must join its
    // columns with the same character.
    return QString::number(ptAccion.NumExp) + QLatin1Char('|') + QString::number(ptAccion.IdAccion);
}

// The entity and its actions as one bound list of "file|action" texts (an OR
// per action grows past what SQLite parses); no statement when no action
// qualifies.
void Por_Acciones(std::vector<Envio::Sentencia>& pvSentencias, const QString& psTabla,
                  const QString& psBaseEnvio, const Clave& ptClave,
                  const QList<T_Fase_Accion>& pcAcciones) {
    if (pcAcciones.isEmpty()) return;
    // Values are bound by position, so the entity's two come first and the list is added after
    // them. The row check in fm_Filas_Admitidas runs the text after the last " SELECT * FROM "
    // with these same values, so no marker may stand before that point and no condition may
    // contain that text.
    Envio::Sentencia s{Envio::Insercion(psTabla, psBaseEnvio) + " WHERE " + ptClave.nif +
                           " = ? AND " + ptClave.discriminante + " = ? AND ",
                       {Value(vgsEntNIF), Value(vgsEntDiscri)}};
    // Inserted as plain SQL with no value bound for it; a "?" in the condition would shift the
    // values that follow.
    if (!ptClave.condicion.isEmpty()) s.sql += ptClave.condicion + " AND ";
    QStringList claves;
    claves.reserve(pcAcciones.size());
    for (const T_Fase_Accion& a : pcAcciones) claves << Clave_Accion(a);
    // En_Lista adds its single JSON value to s.valores as it returns the text, whatever the number
    // of actions.
    s.sql += Envio::En_Lista(ptClave.expediente + " & '|' & " + ptClave.accion, claves, s.valores);
    pvSentencias.push_back(s);
}

// The marks of the entries as they stand: date column and sent flag each.
using Marcas = std::vector<std::pair<Value, Value>>;

// Leaves one pair per entry in pvMarcas, in the order of pcFases, since the caller matches the two
// by position. The entity's rows are read once into a hash and each entry is looked up there,
// instead of one query per entry.
bool Lee_Marcas(const ConnectionPtr& pcConexion, const QList<T_Fase_Accion>& pcFases,
                Marcas& pvMarcas) {
    clsAcDat& datos = Acceso_Datos();
    RecordsetPtr rs;
    bool correcto = datos.RsADO(rs, pcConexion,
                                QStringLiteral("SELECT BSTRNEXP, BSTRNRO, BSTRFEII, BSTRENII, "
                                               "BSTRFEIF, BSTRENIF, BSTRFEDE, BSTRENDE FROM "
                                               "TBBSTRAC_J WHERE BSTRNIF = ? AND BSTRDIS = ?"),
                                {Value(vgsEntNIF), Value(vgsEntDiscri)});
    QHash<QPair<int32_t, int32_t>, std::vector<Value>> filas;
    if (correcto) {
        try {
            for (; !rs->eof(); rs->moveNext()) {
                std::vector<Value> v;
                // Columns 0 and 1 are the key, so the six marks land in v[0] to v[5] as three
                // pairs of date and flag. Phase 2 is then v[2] and v[3], which is what 2 * (Fase -
                // 1) gives below.
                for (int c = 2; c < 8; ++c) v.push_back(rs->value(c));
                filas.insert({rs->value(0).toLong(), rs->value(1).toLong()}, v);
            }
            rs->close();
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
            correcto = false;
        } catch (const kestro::ValueError& e) {
            // A key that does not convert to a number raises this error rather than a provider
            // one, and it is told here because the caller only sees false.
            Envio::Avisa_Error_Valor(e);
            correcto = false;
        }
    }
    // Filled even after a failed read, so its size matches pcFases in either case; the result
    // tells whether the values may be used.
    pvMarcas.clear();
    for (const T_Fase_Accion& f : pcFases) {
        const auto it = filas.constFind({f.NumExp, f.IdAccion});
        // An action without a row, or a phase outside 1 to 3, counts as unmarked: a null date and
        // false. The phase test also protects the index in the other branch.
        if (it == filas.constEnd() || !Fase_Valida(f.Fase))
            pvMarcas.emplace_back(Value::null(), Value(false));
        else
            pvMarcas.emplace_back((*it)[size_t(2 * (f.Fase - 1))],
                                  (*it)[size_t(2 * (f.Fase - 1) + 1)]);
    }
    return correcto;
}

// Step 6: the stamp and true into every listed phase, one statement per
// phase over a bound list of its actions (the undo, which gives each phase
// its own earlier mark, is the run's record's).
bool pm_Marcar_Generadas(const ConnectionPtr& pcConexion, const QList<T_Fase_Accion>& pcFases,
                         const QString& psSello) {
    // Builds at most three statements, one for each phase that has entries. Entries with a phase
    // outside 1 to 3 match no pass of the loop and mark nothing.
    std::vector<Envio::Sentencia> sentencias;
    for (int fase = 1; fase <= 3; ++fase) {
        const Marca& m = kMarcas[fase - 1];
        // The column names come from kMarcas and are the only text put into the SQL; the values
        // follow the markers in order: stamp, flag, NIF, discriminator, and last the list.
        Envio::Sentencia s{
            QStringLiteral("UPDATE TBBSTRAC_J SET %1 = ?, %2 = ? WHERE BSTRNIF = ? AND "
                           "BSTRDIS = ? AND ")
                .arg(QLatin1String(m.fecha), QLatin1String(m.enviado)),
            {Value(psSello), Value(true), Value(vgsEntNIF), Value(vgsEntDiscri)}};
        QStringList claves;
        for (const T_Fase_Accion& f : pcFases)
            if (f.Fase == fase) claves << Clave_Accion(f);
        if (claves.isEmpty()) continue;
        s.sql += Envio::En_Lista(QStringLiteral("BSTRNEXP & '|' & BSTRNRO"), claves, s.valores);
        sentencias.push_back(std::move(s));
    }
    // With two or three phases the statements share one transaction, so a failure in the last
    // leaves the earlier ones unmarked too. Having nothing to mark counts as success.
    return sentencias.empty() || Envio::fm_Ejecuta_En(pcConexion, sentencias);
}

}  // namespace

// The text shown for a phase in the log and in the identification pairs; empty for a phase outside
// 1 to 3.
QString Texto_Fase(int piFase) {
    switch (piFase) {
        case 1:
            return QStringLiteral("II-Informe inicial");
        case 2:
            return QStringLiteral("IF-Informe final");
        case 3:
            return QStringLiteral("DE-Datos económicos");
        default:
            return QString();
    }
}

// A stamp "14/03/2005 - 09:07:30" gives BSTR0503140907. The seconds are dropped, so two runs
// within the same minute get the same name.
QString Nombre_XML(const QString& psSello) {
    return QStringLiteral("BSTR") + Envio::Sello_Nombre(psSello);
}

namespace {
// Shared by the log and the identification so that both describe an entry alike: action 7 named
// Curso in phase 1 reads "7--Curso--II-Informe inicial". The file number is not part of it.
QString Linea_Fase(const T_Fase_Accion& f) {
    return QString::number(f.IdAccion) + "--" + f.Nombre + "--" + Texto_Fase(f.Fase);
}
}  // namespace

// One line per entry in list order, without merging: an action listed for two phases has two
// lines. The stamp is a parameter because pm_Escribir_Log supplies it when it asks for this text.
QString Texto_Log(const QList<T_Fase_Accion>& pcFases, const QString& psSello) {
    const QString igual(56, QLatin1Char('='));
    QStringList lineas =
        LogGeneracion::Lineas_Cabecera(QStringLiteral("2004"), QStringLiteral("GV"), psSello);
    lineas << QString();
    for (const T_Fase_Accion& f : pcFases) lineas << Linea_Fase(f);
    lineas << QString() << igual << QString() << QStringLiteral("Fin");
    return LogGeneracion::Con_Saltos(lineas);
}

T_Identificacion fm_Datos_Identificacion(const QList<T_Fase_Accion>& pcFases,
                                         const QString& psSello) {
    T_Identificacion datos = LogGeneracion::Datos_Entidad(psSello);
    datos.emplace_back(QStringLiteral("HASH"), kHash);
    // Numbered from 1, so the first entry is ENVIO_1, in the same order as the lines of the log.
    for (int i = 0; i < pcFases.size(); ++i)
        datos.emplace_back(QStringLiteral("ENVIO_") + QString::number(i + 1),
                           Linea_Fase(pcFases[i]));
    return datos;
}

// Copies from the general database: the entity's own data, the index rows of the listed actions,
// and the participants of those in phase 1. Nothing runs here; the same statements serve first for
// the row check and later for the copy.
std::vector<Envio::Sentencia> Sentencias_Datos_Generales(const QList<T_Fase_Accion>& pcFases,
                                                         const QString& psBaseEnvio) {
    std::vector<Envio::Sentencia> sentencias;
    Envio::Sentencia entidad{Envio::Insercion(QStringLiteral("TBBSDAGE"), psBaseEnvio) +
                                 " WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                             {Value(vgsEntNIF), Value(vgsEntDiscri)}};
    // Without a department the condition is left out altogether, so the entity's rows are taken
    // whatever their department. The marker and its value are added together to stay in step.
    if (!vgsEntDepartamento.isEmpty()) {
        entidad.sql += QStringLiteral(" AND DAGEDEPARTAMENTO = ?");
        entidad.valores.emplace_back(vgsEntDepartamento);
    }
    sentencias.push_back(entidad);
    const auto todas = [](const T_Fase_Accion&) { return true; };
    const auto fase1 = [](const T_Fase_Accion& f) { return f.Fase == 1; };
    // The index rows and participants of the programme's own subtype.
    Por_Acciones(sentencias, QStringLiteral("TBBSACCI"), psBaseEnvio,
                 {"NIF", "DISCRI", "NUMEXP", "IDACCION", "SUBTIPO = 'GV'"},
                 Acciones(pcFases, todas));
    Por_Acciones(sentencias, QStringLiteral("TBBSPARTI"), psBaseEnvio,
                 {"BSPANIFP", "BSPADISP", "BSPANEXP", "BSPAIDAC", "BSPASUB = 'GV'"},
                 Acciones(pcFases, fase1));
    return sentencias;
}

// Copies from the training database. The action tables take each action with a valid phase, while
// the detail tables take only the actions listed for the phase they belong to; a phase without
// actions adds no statement for its tables.
std::vector<Envio::Sentencia> Sentencias_Datos_Programa(const QList<T_Fase_Accion>& pcFases,
                                                        const QString& psBaseEnvio) {
    std::vector<Envio::Sentencia> sentencias;
    const auto de_fase = [&](int piFase) {
        return Acciones(pcFases, [piFase](const T_Fase_Accion& f) {
            // Zero stands for any valid phase, not for a phase of its own.
            return piFase == 0 ? Fase_Valida(f.Fase) : f.Fase == piFase;
        });
    };
    const QList<T_Fase_Accion> todas = de_fase(0);
    Por_Acciones(sentencias, QStringLiteral("TBBSTRAC_J"), psBaseEnvio,
                 {"[BSTRNIF]", "[BSTRDIS]", "[BSTRNEXP]", "[BSTRNRO]"}, todas);
    // Two tables share these column names. They are not qualified by table, so one key serves
    // both.
    const Clave accion = {"[BSACNIF]", "[BSACDISCRIMI]", "[BSACNUMEXP]", "[BSACNRO]"};
    Por_Acciones(sentencias, QStringLiteral("TBBSTRAC"), psBaseEnvio, accion, todas);
    Por_Acciones(sentencias, QStringLiteral("TBBSTRAC_G"), psBaseEnvio, accion, todas);

    // The authorised persons of every file number among the entries.
    QStringList marcas;
    Envio::Sentencia autorizadas{
        Envio::Insercion(QStringLiteral("TBBSTRAU"), psBaseEnvio) +
            " WHERE [BSAUNIF] = ? AND [BSAUDISCRIMI] = ? AND [BSAUNUMEXP] IN (",
        {Value(vgsEntNIF), Value(vgsEntDiscri)}};
    // Several actions may belong to one file number, which needs a single marker: files 10, 10 and
    // 12 give "IN (?, ?)" with 10 and 12 bound.
    QSet<int32_t> expedientes;
    for (const T_Fase_Accion& f : todas)
        if (!expedientes.contains(f.NumExp)) {
            expedientes.insert(f.NumExp);
            marcas << QStringLiteral("?");
            autorizadas.valores.emplace_back(f.NumExp);
        }
    // The list's parenthesis is closed only here. With no file number the statement would be
    // incomplete, so it is dropped.
    if (!marcas.isEmpty()) {
        autorizadas.sql += marcas.join(QStringLiteral(", ")) + ")";
        sentencias.push_back(autorizadas);
    }

    const QList<T_Fase_Accion> inicial = de_fase(1);
    for (const char* t : {"TBBS0901", "TBBS0902", "TBBS0903", "TBBS0904", "TBBS1201", "TBBS1202",
                          "TBBS12AS", "TBBS12PO", "TBBS1301", "TBBS1302", "TBBSFC94"}) {
        // The code is the last four characters of the table's name, so a table added to this list
        // must name its key columns that way: TBBS12AS has 12ASNIF.
        const QString tabla = QString::fromLatin1(t);
        Por_Acciones(sentencias, tabla, psBaseEnvio, Clave_Codigo(tabla, tabla.right(4)), inicial);
    }
    Por_Acciones(sentencias, QStringLiteral("TBBSPARTR"), psBaseEnvio,
                 {"[BSPANIFP]", "[BSPADISP]", "[BSPANEXP]", "[BSPAIDAC]"}, de_fase(2));
    const QList<T_Fase_Accion> economicos = de_fase(3);
    for (const char* t : {"TBBS81GA", "TBBS81PE", "TBBS82EQ", "TBBS82LO", "TBBS82PE"}) {
        // For TBBS81GA, right(2) is GA and mid(4, 2) is 81, which makes the code GA81 and the
        // first column [TBBS81GA].[GA81NIF].
        const QString tabla = QString::fromLatin1(t);
        // The code's two halves swapped: TBBS81GA's columns are GA81...
        Por_Acciones(sentencias, tabla, psBaseEnvio,
                     Clave_Codigo(tabla, tabla.right(2) + tabla.mid(4, 2)), economicos);
    }
    return sentencias;
}

// Runs a whole submission and gives true only once it is delivered. psFechaGeneracion then holds
// the stamp; a failure reported through falla clears it, while the refusals before that point
// leave it as it came. Up to the opening of the progress the run only checks and reads; from there
// on a failed step goes through falla, which also undoes the marks.
bool fm_Generar_Envio(QString& psFechaGeneracion, const QString& psMedio,
                      const QList<T_Fase_Accion>& pcFases, const LogGeneracion::Reloj& pfReloj) {
    if (pcFases.isEmpty()) {
        Muestra_Mensaje(Texto(kNoHayAcciones), TI_Informacion);
        return false;
    }
    // Any medium other than this exact text is taken as the send folder, which also brings in the
    // check of the entity's NIF and discriminator.
    const bool disquete = psMedio == QLatin1String("DISQUETE");
    if (!Envio::fm_Ajustes_Validos(disquete)) return false;
    // Held until the run ends, however it ends: one generation at a time.
    const auto turno = DiarioGeneracion::fm_Libre_Para_Generar();
    if (!turno) return false;

    const QString trabajo = Envio::Carpeta_Trabajo();
    // The order matters, as the list is used by position: bases[0] receives the general data and
    // bases[2] the training data. bases[1] gets no rows in this run, but it is copied empty,
    // compressed and, on a diskette, delivered with the others.
    const QStringList bases = {Envio::Fichero(vgsNombreDG, vgsExtenBas),
                               Envio::Fichero(vgsNombreInsercion, vgsExtenBas),
                               Envio::Fichero(vgsNombreFormacion, vgsExtenBas)};
    // Built once and used twice, so the rows checked against the cap are chosen by the very
    // statements that copy them later.
    const auto generales = Sentencias_Datos_Generales(pcFases, trabajo + bases[0]);
    const auto programa = Sentencias_Datos_Programa(pcFases, trabajo + bases[2]);
    // One connection to each database for the run's reading, marks and copies.
    Conexion_ADO general(Acceso_Datos(), vgsRutaBases + vgsBaseDG);
    if (!general) return false;
    Conexion_ADO formacion(Acceso_Datos(), vgsRutaBases + vgsBaseFormacion);
    if (!formacion) return false;
    // The format's cap met before anything is marked or copied; the copies count again.
    if (!Envio::fm_Filas_Admitidas(general, generales) ||
        !Envio::fm_Filas_Admitidas(formacion, programa))
        return false;
    // Read before pm_Marcar_Generadas overwrites them, since these are the values an undo has to
    // restore.
    Marcas anteriores;
    if (!Lee_Marcas(formacion, pcFases, anteriores)) {
        Muestra_Mensaje(Texto(kNoMarca), TI_Error);
        return false;
    }
    DiarioGeneracion::Diario diario{
        vgsRutaBases + vgsBaseFormacion, vgsEntNIF, vgsEntDiscri, {}, {}, {}};
    for (int i = 0; i < pcFases.size(); ++i) {
        const T_Fase_Accion& f = pcFases[i];
        // anteriores has one pair per entry of pcFases, which is what makes the shared index
        // valid.
        diario.marcas.push_back({f.NumExp, f.IdAccion, f.Fase, anteriores[size_t(i)].first,
                                 anteriores[size_t(i)].second});
    }
    // The common end of a failed step: message, stamp cleared, marks undone, false. A message
    // number of 0 means the step has already told the user, so that one failure does not show two
    // messages.
    const auto falla = [&](int piMensaje, Tipo_Icono piIcono) {
        if (piMensaje) Muestra_Mensaje(Texto(piMensaje), piIcono);
        psFechaGeneracion.clear();
        DiarioGeneracion::Deshace(diario);
        return false;
    };
    // A value a step could not take ends the run as a failed step does,
    // told and with its stamps given back, never the program.
    try {
        // What the run is doing, shown once it takes more than a moment.
        kestro::ui::Progress progreso(6);
        // The first of the six steps announced. Five are told in this function and the sixth, the
        // compression, inside fm_Exporta through exportacion.progreso; adding a step means raising
        // the count as well.
        progreso.step(Texto(kPreparando));
        if (!Envio::pm_Crear_Directorios(trabajo)) return falla(0, TI_Error);
        // Must come before the next step, which empties the work folder and copies these files
        // without checking again that they exist.
        if (!Envio::fm_Existen_Bases_Envio(bases)) return falla(kFaltanBasesEnvio, TI_Informacion);
        if (!Envio::fm_Prepara_Carpeta_Trabajo(bases)) return falla(0, TI_Error);
        try {
            // Must follow the emptying of the work folder, because the delivery takes the log from
            // there. The stamp it returns is used by each later step that needs a date or a name.
            psFechaGeneracion = LogGeneracion::pm_Escribir_Log(
                [&](const QString& psSello) { return Texto_Log(pcFases, psSello); }, pfReloj);
        } catch (const LogGeneracion::ErrorLog& e) {
            QString fallo = Texto(kNoLog) + QLatin1Char('\n') + LogGeneracion::Fichero_Log();
            if (e.discoLleno()) fallo += QLatin1Char('\n') + kestro::data::errortexts::diskFull();
            Envio::Avisa_Fallo(fallo);
            return falla(0, TI_Error);
        }
        // These two globals are also read by the delivery when it builds the package's name, so
        // they must be set before Registra_Entrega and fm_Entregar.
        vgsNombreXML = Nombre_XML(psFechaGeneracion);
        vgsExtenXMLC = QStringLiteral("J04");
        // Recorded before the first mark, so that no end of this run can leave one alone.
        if (!DiarioGeneracion::Escribe(diario)) {
            Envio::Avisa_Fallo(Texto(kNoMarca) + QLatin1Char('\n') +
                               DiarioGeneracion::Fichero_Diario());
            return falla(0, TI_Error);
        }
        DiarioGeneracion::Paso("diario");
        // Must run before the copy of the training data: TBBSTRAC_J is among the tables copied,
        // and its rows travel with the stamp and sent flag they hold at that moment.
        if (!pm_Marcar_Generadas(formacion, pcFases, psFechaGeneracion))
            return falla(kNoMarca, TI_Error);
        DiarioGeneracion::Paso("marcas");
        // Each copy counts its rows against the format's cap; over it, its message alone.
        bool excedida = false;
        progreso.step(Texto(kCopiandoGenerales));
        // The destination must be the same path the statements name in their IN clause, here
        // bases[0]. An excess of rows has already been told by fm_Copia_Datos, hence the 0.
        if (!Envio::fm_Copia_Datos(general, generales, trabajo + bases[0], excedida))
            return falla(excedida ? 0 : kNoDatosGenerales, TI_Informacion);
        DiarioGeneracion::Paso("generales");
        progreso.step(Texto(kCopiandoAcciones));
        if (!Envio::fm_Copia_Datos(formacion, programa, trabajo + bases[2], excedida))
            return falla(excedida ? 0 : kNoProgramaFormacion, TI_Informacion);
        DiarioGeneracion::Paso("programa");
        // The send databases they wrote into are read and compressed next: let go of them.
        general.Cierra();
        formacion.Cierra();
        // Step 9: the export object lives for this step only.
        std::unique_ptr<clsXml3> xml;
        try {
            xml = quillet3::Crea_clsXml3();
        } catch (const quillet3::Quillet3Error& e) {
            Envio::Avisa_Fallo(e.description());
            return falla(0, TI_Error);
        }
        Envio::Exportacion exportacion;
        // Only the two databases that receive rows go into the XML; the one for vgsNombreInsercion
        // is left out here but is still compressed below.
        exportacion.bases =
            T_BasesArray{1,
                         {T_Bases{trabajo, vgsNombreDG, vgsExtenBas, QString()},
                          T_Bases{trabajo, vgsNombreFormacion, vgsExtenBas, QString()}}};
        exportacion.xml = T_XML{trabajo, vgsNombreXML + QStringLiteral(".xml"), vgsExtenXMLC};
        exportacion.titulo = kTitulo;
        // Work folder names with the extension vgsExtenBas; each is compressed to the same name
        // with vgsExtenBDC, the names listed in comprimidas further on.
        exportacion.comprimir = bases;
        exportacion.extensionComprimidas = vgsExtenBDC;
        const QString sello = psFechaGeneracion;
        // Called from within fm_Exporta, while pcFases and sello are still in scope, which is what
        // makes capturing them by reference valid.
        exportacion.identificacion = [&](clsXml3&) {
            return fm_Datos_Identificacion(pcFases, sello);
        };
        exportacion.progreso = &progreso;
        progreso.step(Texto(kEscribiendoXML));
        const bool exportado = Envio::fm_Exporta(*xml, exportacion);
        // Released before the result is looked at, so the object is gone both when the files are
        // delivered and when a failure is undone.
        xml.reset();
        if (!exportado) return falla(kErrorXML, TI_Error);
        const QStringList comprimidas = {Envio::Fichero(vgsNombreDG, vgsExtenBDC),
                                         Envio::Fichero(vgsNombreInsercion, vgsExtenBDC),
                                         Envio::Fichero(vgsNombreFormacion, vgsExtenBDC)};
        progreso.step(Texto(kEntregando));
        // The destinations are recorded before the first file is copied, just as the marks were
        // recorded before they were written. A failure here ends the run with nothing delivered.
        if (!DiarioGeneracion::Registra_Entrega(diario, disquete, comprimidas,
                                                Disquete::kEnviosFormacion))
            return falla(kNoMarca, TI_Error);
        // True means the files have been forced to the disk, not merely copied, so the run is
        // closed only after this. Its failures show their own message.
        if (!Envio::fm_Entregar(disquete, comprimidas, Disquete::kEnviosFormacion))
            return falla(0, TI_Error);
        DiarioGeneracion::Paso("entregado");
        DiarioGeneracion::Termina(diario);
    } catch (const kestro::ValueError& e) {
        Envio::Avisa_Error_Valor(e, true);
        return falla(0, TI_Error);
    }
    // Delivered: what follows can no longer undo the run.
    const bool impreso = pm_Imprimir(pcFases, QString());
    // A report that fails changes the message but not the result: the submission stays delivered
    // and its marks stand.
    Muestra_Mensaje(Texto(impreso ? kGeneracionCompletada : kGeneracionSinInformes),
                    TI_Informacion);
    return true;
}

// Prints the reports of each phase that has entries: one for phases 1 and 2, two for phase 3. With
// mode "IM" only entries already flagged as sent count; the generation passes an empty mode and
// takes them all. With nothing to print it gives true.
bool pm_Imprimir(const QList<T_Fase_Accion>& pcFases, const QString& psModo) {
    kestro::ui::WaitCursor reloj;
    // Quotes a text for the report's formula, doubling inner quotes so that they do not end it:
    // O'Neil becomes 'O''Neil'.
    const auto texto = [](QString psValor) {
        return "'" + psValor.replace('\'', QStringLiteral("''")) + "'";
    };
    // One bound list of actions per phase: an OR per action grows past what SQLite parses.
    QStringList acciones[3], numeros[3];
    for (const T_Fase_Accion& f : pcFases) {
        if (!Fase_Valida(f.Fase) || (psModo == QLatin1String("IM") && !f.Enviado)) continue;
        // File and action are kept as a pair, so the selection cannot match an action number under
        // another file. Files 10 and 12 with action 3 become "(10, 3)" and "(12, 3)".
        acciones[f.Fase - 1] << "(" + QString::number(f.NumExp) + ", " +
                                    QString::number(f.IdAccion) + ")";
        numeros[f.Fase - 1] << QString::number(f.IdAccion);
    }
    const QString letra = En_Euskera() ? QStringLiteral("E") : QStringLiteral("C");
    const QString rpt = Carpeta_Programa() + QStringLiteral("/RPT/");
    const QString general = vgsRutaBases + vgsBaseDG;
    const QString auxiliar = vgsRutaBases + vgsBaseAux;
    const QString formacion = vgsRutaBases + vgsBaseFormacion;
    const QString relacion = Texto(497) + QLatin1Char(' ');
    const QString ventana = QStringLiteral("ACCIONES GORVASTINA");
    bool impreso = true;
    for (int fase = 1; fase <= 3; ++fase) {
        // An empty phase is skipped, which also avoids a selection over an empty list.
        if (acciones[fase - 1].isEmpty()) continue;
        const QString seleccion =
            "{TBBSACCI.SUBTIPO}='GV' AND ({TBBSACCI.NUMEXP}, "
            "{TBBSACCI.IDACCION}) in [" +
            acciones[fase - 1].join(QStringLiteral(", ")) +
            "] AND {TBBSACCI.NIF}=" + texto(vgsEntNIF) +
            " AND {TBBSACCI.DISCRI}=" + texto(vgsEntDiscri);
        // What a PDF of each report is offered under: its title and its actions.
        const QString asunto = numeros[fase - 1].join(QStringLiteral(", "));
        if (fase < 3) {
            // Phases 1 and 2 share one report file and differ in the title and in the code II or
            // IF passed along.
            const QString titulo = relacion + Texto(fase == 1 ? 526 : 527).toUpper();
            impreso &= Imprime_Informe_Fase(
                rpt + "ACTR_II_IF_" + letra + ".rpt", general, seleccion, "Titulo=" + texto(titulo),
                ventana, QStringLiteral("1"), auxiliar, formacion,
                fase == 1 ? QStringLiteral("II") : QStringLiteral("IF"), asunto);
        } else {
            impreso &= Imprime_Informe(rpt + "ACTRDE" + letra + ".rpt", general, seleccion,
                                       "Titulo=" + texto(relacion + Texto(388).toUpper()), ventana,
                                       QStringLiteral("1"), auxiliar, QString(), asunto);
            // The &= does not short-circuit, so this report is attempted even when the one before
            // it failed, and a single failure makes the result false.
            impreso &= Imprime_Informe(rpt + "RETRDE" + letra + ".rpt", general, seleccion,
                                       "Titulo=" + texto(Texto(498)),
                                       QStringLiteral("RESUMEN ECONÓMICO GORVASTINA"),
                                       QStringLiteral("1"), auxiliar, formacion, asunto);
        }
    }
    return impreso;
}

}  // namespace EnvioFormacion
