#include "app/generation/Envio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "app/generation/DiarioGeneracion.h"
#include "app/generation/Disquete.h"
#include "app/generation/TextoJson.h"
#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/TextosGeneracion.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "lib/export/Quillet3Error.h"
#include "platform/files/DriveMap.h"
#include "platform/files/Paths.h"
#include "platform/files/Scratch.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Transaction.h"
#include "platform/system/DiskSync.h"
#include "platform/system/WholeFile.h"
#include "platform/ui/Progress.h"

using namespace textos_generacion;

namespace Envio {

namespace {

QString Con_Barra(QString psCarpeta) {
    if (!psCarpeta.endsWith(QLatin1Char('/'))) psCarpeta += QLatin1Char('/');
    return psCarpeta;
}

// The folder as it is on disk when it exists (links followed), else as written.
QString Real(const QString& psCarpeta) {
    const QString limpia = QDir::cleanPath(QDir(psCarpeta).absolutePath());
    const QString canonica = QFileInfo(limpia).canonicalFilePath();
    return canonica.isEmpty() ? limpia : canonica;
}

bool Dentro_O_Igual(const QString& psCarpeta, const QString& psContenedora) {
    return psCarpeta == psContenedora || psContenedora == QLatin1String("/") ||
           psCarpeta.startsWith(psContenedora + QLatin1Char('/'));
}

// Copied whole or not at all; the message of a failure, with the cause
// when the disk is full. Not forced to the disk: the work folder is scratch,
// and fm_Entregar syncs a delivery once all of it is copied.
bool Copia(const QString& psOrigen, const QString& psDestino, QString& psFallo) {
    int error = 0;
    if (kestro::system::copyWholeFile(psOrigen, psDestino, &error,
                                      kestro::system::Durability::Scratch))
        return true;
    psFallo = Texto(kNoCopiaFichero) + QLatin1Char('\n') + psOrigen;
    if (kestro::system::isDiskFullError(error))
        psFallo += QLatin1Char('\n') + kestro::data::errortexts::diskFull();
    return false;
}

bool Nombre_Valido(const QString& psTexto, int piLargo) {
    static const QRegularExpression alfanumerico(QStringLiteral("^[A-Za-z0-9]+$"));
    return psTexto.size() == piLargo && alfanumerico.match(psTexto).hasMatch();
}

}  // namespace

QString En_Lista(const QString& psExpresion, const QStringList& pcClaves,
                 std::vector<kestro::Value>& pvValores) {
    QString lista;
    lista.reserve(2 + pcClaves.size() * 16);
    TextoJson::Agrega_Lista(lista, pcClaves);
    pvValores.emplace_back(lista);
    return QStringLiteral("(%1) IN (SELECT value FROM json_each(?))").arg(psExpresion);
}

QString Carpeta_Trabajo() {
    const QString local = Disquete::Carpeta_Local(vgsUbicaTmp);
    return local.isEmpty() ? QString() : Con_Barra(local);
}

QString Carpeta_Bases_Vacias() { return Con_Barra(kestro::files::toSlashes(vgsUbica)); }

QString Insercion(const QString& psTabla, const QString& psBaseEnvio) {
    return "INSERT INTO " + psTabla + " IN '" + rutinas::Entre_Comillas(psBaseEnvio) + "'" +
           " SELECT * FROM " + psTabla;
}

QString Fichero(const QString& psNombre, const QString& psExtension) {
    return psNombre + QLatin1Char('.') + psExtension;
}

QString Sello_Nombre(const QString& psSello) {
    return psSello.mid(8, 2) + psSello.mid(3, 2) + psSello.mid(0, 2) + psSello.mid(13, 2) +
           psSello.mid(16, 2);
}

QString fms_Ajustes_No_Validos() {
    static const QRegularExpression extension(QStringLiteral("^[A-Za-z0-9]{3}$"));
    if (!extension.match(vgsExtenBas).hasMatch()) return Texto(kExtensionBases);
    // Compressing removes every .zip of the work folder.
    if (vgsExtenBas.compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0 ||
        vgsExtenBDC.isEmpty() ||
        vgsExtenBDC.compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0)
        return Texto(kExtensionZip);

    const QString trabajo = Carpeta_Trabajo();
    const QString aviso = Texto(kCarpetaTrabajo) + QLatin1Char('\n') + vgsUbicaTmp;
    if (trabajo.isEmpty() || !QDir::isAbsolutePath(trabajo)) return aviso;
    const QString real = Real(trabajo);
    QStringList protegidas = {QStringLiteral("/"), QDir::homePath(), Carpeta_Programa(),
                              vgsRutaBases, Carpeta_Bases_Vacias()};
    // "X:\" itself: the root of a drive.
    static const QRegularExpression unidad(QStringLiteral("^([A-Za-z]):"));
    const auto letra = unidad.match(vgsUbicaTmp);
    if (letra.hasMatch()) {
        const auto mapa = kestro::files::DriveMap::fromIni(vgsFicheroIni, Carpeta_Programa());
        protegidas << mapa.folder(letra.captured(1).at(0).toUpper());
    }
    for (const QString& carpeta : protegidas)
        if (!carpeta.isEmpty() && Dentro_O_Igual(Real(carpeta), real)) return aviso;
    return QString();
}

QString fms_Entidad_No_Valida() {
    return Nombre_Valido(vgsEntNIF, 9) && Nombre_Valido(vgsEntDiscri, 3) ? QString()
                                                                         : Texto(kEntidadCarpeta);
}

bool fm_Ajustes_Validos(bool pbDisquete) {
    QString ajustes = fms_Ajustes_No_Validos();
    if (ajustes.isEmpty() && !pbDisquete) ajustes = fms_Entidad_No_Valida();
    if (ajustes.isEmpty()) return true;
    Muestra_Mensaje(ajustes, TI_Error);
    return false;
}

void Avisa_Fallo(const QString& psDetalle, bool pbNoEntregado) {
    Muestra_Mensaje(pbNoEntregado ? psDetalle + QLatin1Char('\n') + Texto(kNoEntregado) : psDetalle,
                    TI_Error);
}

void Avisa_Error_Valor(const kestro::ValueError& pcError, bool pbNoEntregado) {
    Avisa_Fallo(QString::number(pcError.number()) + QStringLiteral(" - ") +
                    kestro::data::errortexts::runtime(pcError),
                pbNoEntregado);
}

bool pm_Crear_Directorios(const QString& psCarpeta) {
    QString error;
    if (kestro::files::createFolders(psCarpeta, &error)) return true;
    Avisa_Fallo(Texto(kNoCreaCarpeta) + QLatin1Char('\n') + psCarpeta);
    return false;
}

bool fm_Existen_Bases_Envio(const QStringList& psFicheros) {
    for (const QString& fichero : psFicheros) {
        const QString ruta = kestro::files::findInFolder(Carpeta_Bases_Vacias(), fichero);
        if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return false;
    }
    return true;
}

bool fm_Prepara_Carpeta_Trabajo(const QStringList& psFicheros) {
    const QString trabajo = Carpeta_Trabajo();
    QString error;
    if (!kestro::files::removeRegularFiles(trabajo, &error)) {
        Avisa_Fallo(Texto(kNoVaciaCarpeta) + QLatin1Char('\n') + trabajo);
        return false;
    }
    for (const QString& fichero : psFicheros) {
        const QString origen = kestro::files::findInFolder(Carpeta_Bases_Vacias(), fichero);
        QString fallo;
        if (!Copia(origen, trabajo + fichero, fallo)) {
            Avisa_Fallo(fallo);
            return false;
        }
    }
    return true;
}

namespace {

constexpr long kMaximoFilas = 32766;

// What a copy statement reads: "<table> WHERE ...", after its last
// " SELECT * FROM " (the send database's path comes before it); "" for
// another statement.
QString Origen(const QString& psSql) {
    static const QLatin1StringView seleccion(" SELECT * FROM ");
    const qsizetype desde = psSql.lastIndexOf(seleccion);
    return desde < 0 ? QString() : psSql.mid(desde + seleccion.size());
}

// The table of what a copy statement reads.
QString Tabla(const QString& psOrigen) { return psOrigen.section(QLatin1Char(' '), 0, 0); }

QString Tabla_Origen(const QString& psSql) {
    const QString origen = Origen(psSql);
    return origen.isEmpty() ? psSql : Tabla(origen);
}

// The rows a SELECT gives, counted up to one past the cap: the count stops
// there. A subquery, one column of a SELECT that counts several.
QString Hasta_Tope(const QString& psSeleccion) {
    return QStringLiteral("(SELECT COUNT(*) FROM (%1 LIMIT %2))")
        .arg(psSeleccion)
        .arg(kMaximoFilas + 1);
}

// The statements in one transaction; with a cap, the first statement that
// writes more rows than it leaves its table in psExcedida and nothing is kept.
// A scratch destination (a send database of the work folder, compressed
// afterwards and made again by every run) is never forced to the disk: what
// travels is its archive, forced where it is delivered.
bool Ejecuta(const ConnectionPtr& conexion, const std::vector<Sentencia>& pvSentencias,
             const QString& psDestino, long plMaximo, QString* psExcedida,
             bool pbDestinoDesechable = false) {
    clsAcDat& datos = Acceso_Datos();
    bool correcto = true;
    try {
        // One commit for the whole copy instead of one per statement.
        std::optional<kestro::data::Transaction> transaccion;
        if (pbDestinoDesechable)
            conexion->attachScratchFile(psDestino);
        else if (!psDestino.isEmpty())
            conexion->attachFile(psDestino);
        if (!psDestino.isEmpty() || pvSentencias.size() > 1) transaccion.emplace(conexion);
        for (const Sentencia& sentencia : pvSentencias) {
            const long filas = conexion->execute(sentencia.sql, sentencia.valores);
            if (plMaximo > 0 && filas > plMaximo) {
                *psExcedida = Tabla_Origen(sentencia.sql);
                correcto = false;
                break;
            }
        }
        if (correcto && transaccion) transaccion->commit();
    } catch (const kestro::data::ProviderError& e) {
        datos.ReportaError(e);
        correcto = false;
    }
    return correcto;
}

}  // namespace

bool fm_Ejecuta_En(const QString& psRuta, const std::vector<Sentencia>& pvSentencias,
                   const QString& psDestino) {
    Conexion_ADO conexion(Acceso_Datos(), psRuta);
    return conexion && Ejecuta(conexion, pvSentencias, psDestino, 0, nullptr);
}

bool fm_Ejecuta_En(const ConnectionPtr& pcConexion, const std::vector<Sentencia>& pvSentencias,
                   const QString& psDestino) {
    return Ejecuta(pcConexion, pvSentencias, psDestino, 0, nullptr);
}

namespace {
void Avisa_Excedida(const QString& psTabla) {
    Muestra_Mensaje(Texto(kFilasExcedidas) + QLatin1Char('\n') + psTabla, TI_Error);
}
}  // namespace

bool fm_Filas_Admitidas(const ConnectionPtr& pcConexion,
                        const std::vector<Sentencia>& pvSentencias) {
    // The statements that copy a table's rows, and each table's rows counted
    // up to one past the cap, every table in one statement.
    struct Copia {
        const Sentencia* sentencia;
        QString origen;
    };
    std::vector<Copia> copias;
    QStringList cuentas;
    for (const Sentencia& sentencia : pvSentencias) {
        QString origen = Origen(sentencia.sql);
        if (origen.isEmpty()) continue;
        cuentas << Hasta_Tope("SELECT 1 FROM " + Tabla(origen));
        copias.push_back({&sentencia, std::move(origen)});
    }
    if (copias.empty()) return true;
    clsAcDat& datos = Acceso_Datos();
    try {
        RecordsetPtr rs;
        if (!datos.RsADO(rs, pcConexion, "SELECT " + cuentas.join(QStringLiteral(", ")), {}))
            return false;
        std::vector<long> enTabla;
        for (size_t i = 0; i < copias.size(); ++i) enTabla.push_back(rs->value(int(i)).toLong());
        rs->close();
        for (size_t i = 0; i < copias.size(); ++i) {
            // A table that holds no more rows than the cap cannot give more.
            if (enTabla[i] <= kMaximoFilas) continue;
            const Copia& copia = copias[i];
            if (!datos.RsADO(rs, pcConexion,
                             "SELECT " + Hasta_Tope("SELECT 1 FROM " + copia.origen),
                             copia.sentencia->valores))
                return false;
            const long elegidas = rs->value(0).toLong();
            rs->close();
            if (elegidas > kMaximoFilas) {
                Avisa_Excedida(Tabla(copia.origen));
                return false;
            }
        }
    } catch (const kestro::data::ProviderError& e) {
        datos.ReportaError(e);
        return false;
    } catch (const kestro::ValueError& e) {
        Avisa_Error_Valor(e);
        return false;
    }
    return true;
}

bool fm_Copia_Datos(const ConnectionPtr& pcConexion, const std::vector<Sentencia>& pvSentencias,
                    const QString& psDestino, bool& pbExcedida) {
    QString excedida;
    pbExcedida = false;
    if (Ejecuta(pcConexion, pvSentencias, psDestino, kMaximoFilas, &excedida, !psDestino.isEmpty()))
        return true;
    if (!excedida.isEmpty()) {
        pbExcedida = true;
        Avisa_Excedida(excedida);
    }
    return false;
}

bool fm_Exporta(clsXml3& pcXml, const Exportacion& ptExportacion) {
    try {
        const T_Identificacion datos = ptExportacion.identificacion(pcXml);
        if (!pcXml.Generar_XML(datos, ptExportacion.bases, ptExportacion.xml, ptExportacion.titulo))
            return false;
        DiarioGeneracion::Paso("xml");
        if (ptExportacion.progreso) ptExportacion.progreso->step(Texto(kComprimiendo));
        pcXml.Comprime_XML(ptExportacion.xml);
        for (const QString& fichero : ptExportacion.comprimir)
            pcXml.Comprime_XML(
                T_XML{ptExportacion.xml.Ubica, fichero, ptExportacion.extensionComprimidas});
        DiarioGeneracion::Paso("comprimidos");
        return true;
    } catch (const quillet3::Quillet3Error& e) {
        // The library's own reason (a bad setting, a text XML cannot carry) is what the user needs.
        Avisa_Fallo(e.description());
        return false;
    } catch (...) {
        return false;
    }
}

bool fm_Entrega_Disquete(const std::vector<Entrega>& pvFicheros) {
    if (!Disquete::fm_Hay_Disquete()) {
        Avisa_Fallo(Texto(kNoHayDisquete), true);
        return false;
    }
    bool vacio = false;
    Disquete::pm_Disquete_Vacio(vacio);
    if (!vacio) {
        Avisa_Fallo(Texto(kDisqueteNoVacio), true);
        return false;
    }
    const QString disquete = Con_Barra(Disquete::Carpeta_Disquete());
    QStringList copiados;
    for (const Entrega& f : pvFicheros) {
        QString fallo;
        if (!Copia(Carpeta_Trabajo() + f.origen, disquete + f.destino, fallo)) {
            // The diskette was empty: what is on it now is this run's part submission.
            for (const QString& c : copiados) QFile::remove(c);
            Avisa_Fallo(fallo, true);
            return false;
        }
        copiados << disquete + f.destino;
        DiarioGeneracion::Paso("entrega");
    }
    return true;
}

QString Carpeta_Envio_Entidad(const QString& psRaiz) {
    if (!fms_Entidad_No_Valida().isEmpty()) return QString();
    return Con_Barra(
        kestro::files::joinPath(Disquete::Carpeta_Local(psRaiz), vgsEntNIF + vgsEntDiscri));
}

bool fm_Entrega_Carpeta(const QString& psRaiz, const std::vector<Entrega>& pvFicheros) {
    const QString carpeta = Carpeta_Envio_Entidad(psRaiz);
    if (carpeta.isEmpty()) {
        Avisa_Fallo(Texto(kEntidadCarpeta), true);
        return false;
    }
    QString error;
    if (!kestro::files::createFolders(carpeta, &error)) {
        Avisa_Fallo(Texto(kNoCreaCarpeta) + QLatin1Char('\n') + carpeta, true);
        return false;
    }
    // A link in its place could lead anywhere.
    const QString raiz = Real(Disquete::Carpeta_Local(psRaiz));
    const QString real = Real(carpeta);
    if (real == raiz || !Dentro_O_Igual(real, raiz)) {
        Avisa_Fallo(Texto(kFueraDeEnvios) + QLatin1Char('\n') + carpeta, true);
        return false;
    }
    QStringList copiados;
    for (const Entrega& f : pvFicheros) {
        QString fallo;
        if (!Copia(Carpeta_Trabajo() + f.origen, carpeta + f.destino, fallo)) {
            // Half a delivery is none: the package must not wait there without its log.
            for (const QString& c : copiados) QFile::remove(c);
            Avisa_Fallo(fallo, true);
            return false;
        }
        copiados << carpeta + f.destino;
        DiarioGeneracion::Paso("entrega");
    }
    return true;
}

namespace {
std::vector<Entrega> Ficheros_Entrega(bool pbDisquete, const QStringList& psComprimidas) {
    const QString paquete = vgsNombreXML + QLatin1Char('.') + vgsExtenXMLC;
    std::vector<Entrega> ficheros;
    if (!pbDisquete) {
        ficheros.push_back({paquete, paquete});
        ficheros.push_back({vgsFichLog, vgsNombreXML + QStringLiteral(".LOG")});
        return ficheros;
    }
    for (const QString& f : psComprimidas + QStringList{paquete, vgsFichLog})
        ficheros.push_back({f, f});
    return ficheros;
}
}  // namespace

QStringList Destinos_Entrega(bool pbDisquete, const QStringList& psComprimidas,
                             const QString& psRaiz) {
    const QString carpeta =
        pbDisquete ? Con_Barra(Disquete::Carpeta_Disquete()) : Carpeta_Envio_Entidad(psRaiz);
    QStringList destinos;
    if (carpeta.isEmpty()) return destinos;
    for (const Entrega& f : Ficheros_Entrega(pbDisquete, psComprimidas))
        destinos << carpeta + f.destino;
    return destinos;
}

namespace {
// The delivered files on the disk, and the entries that name them: each
// folder from theirs up to the medium's own folder (the send folder and the
// folders above it may be new). Until then a power loss could take the
// delivery while the stamps it justifies stand.
bool Fija_En_Disco(const QStringList& psFicheros, const QString& psRaizMedio) {
    const QString raiz = QDir::cleanPath(psRaizMedio);
    QStringList carpetas;
    for (const QString& f : psFicheros) {
        QString error;
        if (!kestro::system::syncFile(f, &error)) {
            Avisa_Fallo(Texto(kNoGrabaDisco) + QLatin1Char('\n') + error, true);
            return false;
        }
        for (QString c = QFileInfo(f).absolutePath(); !carpetas.contains(c);
             c = QFileInfo(c).absolutePath()) {
            carpetas << c;
            if (c == raiz || QDir(c).isRoot()) break;
        }
    }
    for (const QString& c : carpetas) {
        QString error;
        if (!kestro::system::syncFolder(c, &error)) {
            Avisa_Fallo(Texto(kNoGrabaDisco) + QLatin1Char('\n') + error, true);
            return false;
        }
    }
    return true;
}
}  // namespace

bool fm_Entregar(bool pbDisquete, const QStringList& psComprimidas, const QString& psRaiz) {
    const std::vector<Entrega> ficheros = Ficheros_Entrega(pbDisquete, psComprimidas);
    if (!(pbDisquete ? fm_Entrega_Disquete(ficheros) : fm_Entrega_Carpeta(psRaiz, ficheros)))
        return false;
    // The medium's own folder: the diskette's root, or drive C:'s under the send folders.
    const QString raiz =
        pbDisquete ? Disquete::Carpeta_Disquete() : Disquete::Carpeta_Local(psRaiz.left(3));
    return Fija_En_Disco(Destinos_Entrega(pbDisquete, psComprimidas, psRaiz), raiz);
}

}  // namespace Envio
