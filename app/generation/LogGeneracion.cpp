/*
 * Produces the log text and the identification pairs of a submission from the program-wide entity,
 * user and database variables, which must be filled in beforehand. Writing the log fixes the
 * generation stamp: pm_Escribir_Log reads the clock, has the text built for that stamp, writes the
 * file and returns the stamp. Passing that same stamp on to fm_Datos_Identificacion makes the log
 * and the pairs carry one date and time. Failures to write come out as ErrorLog, and no stamp is
 * returned then.
 */
#include "app/generation/LogGeneracion.h"

#include <cstring>

#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModIni.h"
#include "app/shell/ModVarCom.h"
#include "platform/files/DriveMap.h"
#include "platform/files/Paths.h"
#include "platform/files/Scratch.h"
#include "platform/profile/Windows1252.h"
#include "platform/system/WholeFile.h"

namespace LogGeneracion {

// An empty setting counts as not set, so the file can replace the default but cannot ask for an
// empty one. The value goes into the digest, so changing it changes HASH for the same databases.
QString Apendice_Hash() {
    const QString ajuste =
        Lee_Ini(QStringLiteral("Generacion"), QStringLiteral("APENDICEHASH"), vgsFicheroIni);
    return ajuste.isEmpty() ? kApendiceHash : ajuste;
}

namespace {

const QString kIgual = QString(56, QLatin1Char('='));

// Pads the label to 32 columns so the values line up: "NIF:" gets 28 spaces. A longer label is not
// cut and would push its value to the right; "Ubicación bases de datos origen:" already fills all
// 32.
QString linea(const QString& psEtiqueta, const QString& psValor) {
    return psEtiqueta.leftJustified(32, QLatin1Char(' ')) + psValor;
}

}  // namespace

// Keeps the order of the list and does not merge repeats, so two projects of one subtype both
// appear. An empty list gives an empty text, and the AYUDAS line then has its label alone.
QString Lista_Ayudas(const QList<T_AccionGenerada>& pcAcciones) {
    QStringList items;
    for (const auto& a : pcAcciones)
        items << a.Subtipo + QStringLiteral(" (NUMEXP: ") + QString::number(a.NumExp) + ')';
    return items.join(QStringLiteral(" - "));
}

// Cuts date and time out of the stamp by position. In "31/12/2005 - 23:59:59" the first 10
// characters are the date, the separator takes 3, and the 8 from index 13 are the time; another
// stamp format would break both lines.
QStringList Lineas_Cabecera(const QString& psAnio, const QString& psAyudas,
                            const QString& psSello) {
    return {
        QStringLiteral("Fichero Log de generación de disquete justificación ") + psAnio,
        kIgual,
        QString(),
        linea(QStringLiteral("Fecha de generación:"), psSello.left(10)),
        linea(QStringLiteral("Hora de generación:"), psSello.mid(13, 8)),
        linea(QStringLiteral("Ubicación bases de datos origen:"), vgsRutaBases),
        linea(QStringLiteral("Bases de datos origen:"),
              vgsBaseDG + QStringLiteral(" - ") + vgsBaseInsercion + QStringLiteral(" - ") +
                  vgsBaseFormacion),
        linea(QStringLiteral("ENTIDAD:"), vgsEntRazon),
        linea(QStringLiteral("NIF:"), vgsEntNIF),
        linea(QStringLiteral("DISCRIMINANTE:"), vgsEntDiscri),
        linea(QStringLiteral("RESPONSABLE:"), vgsRepDNI + QStringLiteral(" - ") + vgsRepNombre),
        linea(QStringLiteral("AYUDAS:"), psAyudas),
        linea(QStringLiteral("Nombre Equipo:"), vgsEquipo),
        linea(QStringLiteral("Nombre Usuario:"), vgsUsuario),
        QString(),
        kIgual,
    };
}

// The last line gets its CR LF too, and an empty list gives an empty text.
QString Con_Saltos(const QStringList& psLineas) {
    QString texto;
    for (const QString& l : psLineas) texto += l + QStringLiteral("\r\n");
    return texto;
}

QString Texto_Log(const QList<T_AccionGenerada>& pcAcciones, const QString& psSello) {
    return Con_Saltos(Lineas_Cabecera(QStringLiteral("2005"), Lista_Ayudas(pcAcciones), psSello)
                      << QStringLiteral("Fin"));
}

// Builds the drive map anew on each call, so the path follows the settings and variables as they
// stand at that moment.
QString Fichero_Log() {
    const auto mapa = kestro::files::DriveMap::fromIni(vgsFicheroIni, Carpeta_Programa());
    return kestro::files::joinPath(mapa.toLocal(vgsUbicaTmp), vgsFichLog);
}

// The lambda holds pcAcciones by reference, which is enough because the other overload runs it
// before returning.
QString pm_Escribir_Log(const QList<T_AccionGenerada>& pcAcciones, const Reloj& pfReloj) {
    return pm_Escribir_Log([&](const QString& psSello) { return Texto_Log(pcAcciones, psSello); },
                           pfReloj);
}

QString pm_Escribir_Log(const std::function<QString(const QString&)>& pfTexto,
                        const Reloj& pfReloj) {
    // Two readings, as the stamp is defined: at midnight date and time may
    // come from different days, and the stamp keeps them as read.
    QString sello = pfReloj().toString(QStringLiteral("dd/MM/yyyy"));
    sello += QStringLiteral(" - ") + pfReloj().toString(QStringLiteral("HH:mm:ss"));

    const QString fichero = Fichero_Log();
    // Rejects an empty name or one with a folder in it before anything is written, since joining
    // it could lead outside the work folder or to the folder itself.
    if (vgsFichLog.isEmpty() || kestro::files::fileName(vgsFichLog) != vgsFichLog)
        throw ErrorLog("generation log: not a file name: " + vgsFichLog.toStdString());
    // Receives the system error of a failed write, which supplies both the reason in the message
    // and the flag that lets a caller tell a full disk from other failures through discoLleno().
    int error = 0;
    // The work folder's log; its delivered copy is synced where it is delivered.
    if (!kestro::system::writeWholeFile(fichero, kestro::text::toWindows1252(pfTexto(sello)),
                                        &error, kestro::system::Durability::Scratch))
        throw ErrorLog(
            "generation log: cannot write " + fichero.toStdString() + ": " + std::strerror(error),
            kestro::system::isDiskFullError(error));
    return sello;
}

// The pairs are kept as an ordered list, and fm_Datos_Identificacion appends HASH after them as
// the seventeenth.
T_Identificacion Datos_Entidad(const QString& psSello) {
    return {
        {QStringLiteral("FJ"), vgsEntFJ},
        {QStringLiteral("NIF"), vgsEntNIF},
        {QStringLiteral("DISCRIMINANTE"), vgsEntDiscri},
        {QStringLiteral("RAZON_SOCIAL"), vgsEntRazon},
        {QStringLiteral("DEPARTAMENTO"), vgsEntDepartamento},
        {QStringLiteral("DIRE"), vgsEntDomicilio},
        {QStringLiteral("MUNI"), vgsEntMunicipio},
        {QStringLiteral("CP"), vgsEntCPostal},
        {QStringLiteral("EMAIL"), vgsEntEmail},
        {QStringLiteral("TFIJO"), vgsEntTelefono},
        {QStringLiteral("FAX"), vgsEntFax},
        {QStringLiteral("RESP_DNI"), vgsRepDNI},
        {QStringLiteral("RESP_NOMBRE"), vgsRepNombre},
        {QStringLiteral("FECHA_GEN"), psSello},
        {QStringLiteral("EQUIPO_GEN"), vgsEquipo},
        {QStringLiteral("USUARIO_GEN"), vgsUsuario},
    };
}

// Call it once the send databases have their final content: the digest is taken here, and a later
// change to them would leave HASH out of step.
T_Identificacion fm_Datos_Identificacion(clsXml3& pcXml, const T_BasesArray& paBases,
                                         const T_XML& ptXML, const QString& psSello) {
    T_Identificacion datos = Datos_Entidad(psSello);
    datos.emplace_back(QStringLiteral("HASH"),
                       pcXml.Obten_Hash_En_XML(Apendice_Hash(), paBases, ptXML));
    return datos;
}

}  // namespace LogGeneracion
