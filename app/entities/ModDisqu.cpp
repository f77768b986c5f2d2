#include "app/entities/ModDisqu.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Dao.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/files/DriveMap.h"
#include "platform/files/Paths.h"
#include "platform/files/Scratch.h"
#include "platform/profile/Windows1252.h"
#include "platform/ui/ModalSeam.h"
#include "platform/zip/Zip.h"

using kestro::Value;
using kestro::data::ProviderError;
namespace errors = kestro::data::errors;
namespace files = kestro::files;

namespace ModDisqu {

QString vmsNIFCarga;
QStringList vmaTablas;
int16_t vmiNumTablas = 0;

namespace {

const QString kTitulo = QStringLiteral("KESTRO05");  // the application's title
const QString kWorkgroup = QStringLiteral("System.mdw");

files::DriveMap mapa() { return files::DriveMap::fromIni(vgsFicheroIni, Carpeta_Programa()); }

QString conBarra(QString path) {
    if (!path.endsWith('/')) path += '/';
    return path;
}

void mensaje(int texto) { Muestra_Mensaje(Texto(texto), TI_Error, TB_Aceptar); }
void mensajeError(long numero, const QString& descripcion) {
    Muestra_Mensaje(QString::number(numero) + " - " + descripcion, TI_Error, TB_Aceptar);
}

// The connections of the package's folders name the workgroup file of their
// own folder; the program's own goes beside the package's files.
void copiaWorkgroup(const QString& carpeta) {
    const QString origen = files::findInFolder(vgsRutaBases, kWorkgroup);
    const QString destino = carpeta + kWorkgroup;
    if (origen.isEmpty()) return;
    QFile::remove(destino);
    QFile::copy(origen, destino);
}

// The entity-number column of each table the load reads from a package.
struct ColumnaNIF {
    const char* tabla;
    const char* columna;
};
constexpr ColumnaNIF kColumnasNIF[] = {
    {"TBBSDAGE", "DAGENIF"},   {"TBBSPECO", "PECONIF"},  {"TBBSREPR", "REPRNIF"},
    {"TBBSCPROM", "CPROMNIF"}, {"TBBSILPR", "BSLA_NIF"}, {"TBBSILPR_G", "BSLA_NIF"},
    {"TBBSILCB", "BSLA_NIF"},  {"TBBSILCO", "BSLA_NIF"}, {"TBBSILCP", "BSLA_NIF"},
    {"TBBSILGC", "BSLA_NIF"},  {"TBBSILIN", "BSLA_NIF"}, {"TBBSILAU", "NIF"},
};

// True when some row of the package names an entity other than psNIF.
bool tieneOtraEntidad(const kestro::data::ConnectionPtr& conexion, const QString& psNIF) {
    for (const auto& c : kColumnasNIF) {
        kestro::data::Recordset rs;
        const QString col = QString::fromLatin1(c.columna);
        rs.open("SELECT COUNT(*) AS N FROM " + QString::fromLatin1(c.tabla) + " WHERE UCase(Trim(" +
                    col + ")) <> ?",
                conexion, 1, 3, -1, {Value(psNIF)});
        const bool otra = rs.value(0).toDouble() > 0;
        rs.close();
        if (otra) return true;
    }
    return false;
}

bool fm_Abrir_Base_Origen(const QString& psBase, const QString& psClave) {
    const QString ruta = files::findInFolder(Carpeta_Descompresion(), psBase);
    kestro::data::Connection::markReceived(ruta);
    try {
        auto base = kestro::data::dao::Database::OpenDatabase(ruta, true, false, ";pwd=" + psClave);
        const bool otra = tieneOtraEntidad(base->connection(), vmsNIFCarga.trimmed().toUpper());
        base->close();
        if (otra) {
            mensaje(8008);
            return false;
        }
        return true;
    } catch (const ProviderError& e) {
        if (e.number() == kestro::data::dao::ErrNotValidPassword)
            mensaje(8010);
        else
            mensajeError(e.number(), e.description());
        return false;
    }
}

// A row already present (a key or other constraint the target refuses) is
// what a second load of the same package meets: that statement is skipped.
// Anything else ends the load.
bool esFilaRechazada(const ProviderError& e) { return e.isConstraintViolation(); }

void ejecuta(const kestro::data::ConnectionPtr& conexion, const QString& sql,
             const std::vector<Value>& parametros = {}) {
    try {
        conexion->execute(sql, parametros);
    } catch (const ProviderError& e) {
        if (!esFilaRechazada(e)) throw;
    }
}

QString en(const QString& copia) { return " IN '" + QString(copia).replace('\'', "''") + "'"; }

// The row-by-row copies run in one transaction per table, committed however
// the copy ends: a stopped load keeps what it wrote, as without one.
class Transaccion {
  public:
    explicit Transaccion(const kestro::data::ConnectionPtr& conexion) : conexion_(conexion) {
        activa_ =
            sqlite3_exec(conexion_->handle(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaccion() {
        if (activa_) sqlite3_exec(conexion_->handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

  private:
    kestro::data::ConnectionPtr conexion_;
    bool activa_ = false;
};

struct Columna {
    const char* nombre;
    bool recortada;
};

// Copies the rows of a package table one statement per row, the values bound as texts.
void copiaFilas(const kestro::data::ConnectionPtr& destino, const QString& tabla,
                const std::vector<Columna>& columnas, const QString& sqlOrigen) {
    clsAcDat& datos = Acceso_Datos();
    kestro::data::ConnectionPtr origen;
    if (!datos.ConectaADO(origen, vgsRutaBaseCarga)) return;
    RecordsetPtr rs;
    if (!datos.RsADO(rs, origen, sqlOrigen)) {
        datos.DesConectaADO(origen);
        return;
    }
    QStringList marcas;
    for (size_t i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    const QString sql = "INSERT INTO " + tabla + " VALUES(" + marcas.join(',') + ")";
    Transaccion transaccion(destino);
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<Value> valores;
        for (const auto& c : columnas) {
            const Value v = rs->value(QString::fromLatin1(c.nombre));
            QString texto = (v.isNull() || v.isEmpty()) ? QString() : v.toText();
            if (c.recortada) texto = texto.trimmed();
            valores.emplace_back(texto);
        }
        ejecuta(destino, sql, valores);
    }
    rs->close();
    datos.DesConectaADO(origen);
}

const QStringList kColumnasDAGE = {
    "DAGEFJ",         "DAGEFJE",         "DAGENIF",          "DAGEDISCRI",     "DAGEDISMC",
    "DAGENREF",       "DAGERAZSOCIAL",   "DAGEDEPARTAMENTO", "DAGEDOMSOCIAL",  "DAGEMUNSOCIAL",
    "DAGECPOSSOCIAL", "DAGEWEBSOCIAL",   "DAGEEMAILSOCIAL",  "DAGETFNOSOCIAL", "DAGETFNOSOCIAL2",
    "DAGEFAXSOCIAL",  "DAGEDOMFISCAL",   "DAGEMUNFISCAL",    "DAGECPOSFISCAL", "DAGEEMAILFISCAL",
    "DAGETFNOFISCAL", "DAGETFNOFISCAL2", "DAGEFAXFISCAL",    "DAGEDATOSCOR"};

// The justification row's columns and what each takes from the project row:
// a column of that name, another column, an empty text ("''") or zero ("0").
const std::vector<std::pair<const char*, const char*>> kColumnasJustificacion = {
    {"BSLA_NIF", nullptr},
    {"BSLA_DISCRIMI", nullptr},
    {"BSLA_IDPRO", nullptr},
    {"BSLA_SERV", nullptr},
    {"BSLA_TIPO", nullptr},
    {"BSLA_SUBTIPO", nullptr},
    {"BSLA_ANIO", nullptr},
    {"BSLA_NUMEXP", nullptr},
    {"BSLA_ACCI", nullptr},
    {"BSLA_DENCOR", nullptr},
    {"BSLA_IN_TIPO", nullptr},
    {"BSLA_OBJESPACC", nullptr},
    {"BSLA_AREATEMA", nullptr},
    {"BSLA_RESP", nullptr},
    {"BSLA_TELRES", nullptr},
    {"BSLA_PROSPECCION", nullptr},
    {"BSLA_PROSPECCION_J", "BSLA_PROSPECCION"},
    {"BSLA_NPAR", nullptr},
    {"BSLA_HORAS_PROSP", nullptr},
    {"BSLA_HORAS_PROSP_J", "BSLA_HORAS_PROSP"},
    {"BSLA_FINI_PROSP", nullptr},
    {"BSLA_FFIN_PROSP", nullptr},
    {"BSLA_DESACCION_J", "''"},
    {"BSLA_DESCFORM", nullptr},
    {"BSLA_DESCFORM_J", "BSLA_DESCFORM"},
    {"BSLA_FORT_J", "''"},
    {"BSLA_FORTP_J", "''"},
    {"BSLA_FORP_J", "''"},
    {"BSLA_SECT_J", "''"},
    {"BSLA_MEDIDAS", nullptr},
    {"BSLA_DEFPRAC_J", "''"},
    {"BSLA_FINI", nullptr},
    {"BSLA_FFIN", nullptr},
    {"BSLA_HORAS", nullptr},
    {"BSLA_CENTROFORMA", nullptr},
    {"BSLA_CENTROFORMA_J", "BSLA_CENTROFORMA"},
    {"BSLA_COLEC", nullptr},
    {"BSLA_DESC_RIESG", nullptr},
    {"BSLA_INREAL_J", "''"},
    {"BSLA_EXPIN_J", "''"},
    {"BSLA_INSG_J", "''"},
    {"BSLA_NUMINS", nullptr},
    {"BSLA_PORINS", nullptr},
    {"BSLA_NPAR_H", nullptr},
    {"BSLA_NPAR_M", nullptr},
    {"BSLA_GASTO1", "0"},
    {"BSLA_GASTO2", "0"},
    {"BSLA_IMPPRE", "0"},
    {"BSLA_INGENT", "0"},
    {"BSLA_INGPRO", nullptr},
    {"BSLA_INGPRO_J", "0"},
    {"BSLA_TOTAL", nullptr},
    {"BSLA_FJUPRO", nullptr},
    {"BSLA_NIFPRO", nullptr},
    {"BSLA_LETPRO", nullptr},
    {"BSLA_RAZPRO", nullptr},
    {"BSLA_DISPRO", nullptr},
    {"BSLA_ANIO_CONT", nullptr},
    {"BSLA_NUMEXP_CONT", nullptr},
    {"BSLA_PROYECTO", nullptr},
    {"BSLA_VALIDADO", nullptr},
    {"BSLA_BLOQUEO", nullptr},
};

const QString kUnionProyectoConcedido = QStringLiteral(
    " ON (TBBSILPR_J.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO)"
    " AND (TBBSILPR_J.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO)"
    " AND (TBBSILPR_J.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI)"
    " AND (TBBSILPR_J.BSLA_NIF = TBBSILPR_G.BSLA_NIF)");

// The entity keys of the package: the load recomputes only their projects.
std::vector<std::pair<QString, QString>> entidadesCargadas(
    const kestro::data::ConnectionPtr& conexion, const QString& copia) {
    std::vector<std::pair<QString, QString>> claves;
    kestro::data::Recordset rs;
    rs.open("SELECT DAGENIF, DAGEDISCRI FROM TBBSDAGE" + en(copia), conexion);
    for (; !rs.eof(); rs.moveNext())
        claves.emplace_back(rs.value(0).toText(), rs.value(1).toText());
    rs.close();
    return claves;
}

void filasJustificacion(const kestro::data::ConnectionPtr& conexion, const QString& copia) {
    QStringList destino, origen;
    for (const auto& [columna, desde] : kColumnasJustificacion) {
        destino << QString::fromLatin1(columna);
        origen << QString::fromLatin1(desde ? desde : columna);
    }
    ejecuta(conexion, "INSERT INTO TBBSILPR_J (" + destino.join(',') + ") SELECT " +
                          origen.join(',') + " FROM TBBSILPR" + en(copia));
    ejecuta(conexion, QStringLiteral("UPDATE TBBSILPR_J SET BSLA_INGPRO_J=0"
                                     " WHERE TBBSILPR_J.BSLA_INGPRO_J Is Null"));
    for (const auto& [nif, discri] : entidadesCargadas(conexion, copia)) {
        ejecuta(conexion,
                "UPDATE TBBSILPR_J INNER JOIN TBBSILPR_G" + kUnionProyectoConcedido +
                    " SET TBBSILPR_J.BSLA_IJUS = "
                    "[BSLA_IMPPRE]-[BSLA_INGENT]-[BSLA_INGPRO_J]-[BSLA_TOTAL_F]"
                    " WHERE TBBSILPR_J.BSLA_NIF = ? AND TBBSILPR_J.BSLA_DISCRIMI = ?",
                {Value(nif), Value(discri)});
    }
    ejecuta(conexion, QStringLiteral("UPDATE TBBSILPR_G SET ImporteProySolicitado=0"
                                     " WHERE TBBSILPR_G.ImporteProySolicitado Is Null"));
}

void filasIndice(const kestro::data::ConnectionPtr& conexion, const QString& copia) {
    ejecuta(conexion,
            "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, "
            "TIPOAC, TIPOLA, SERVICIO, TIPO, ANIO, BSSUBV, OKDG, OKDI, OKDE)"
            " SELECT TBBSILPR.BSLA_NIF, TBBSILPR.BSLA_DISCRIMI, TBBSILPR.BSLA_SUBTIPO,"
            " TBBSILPR.BSLA_IDPRO, 'Fendor', TBBSILPR.BSLA_DENCOR, TBBSILPR.BSLA_NUMEXP, 0,"
            " TBBSILPR.BSLA_ACCI & TBBSILPR.BSLA_IN_TIPO, TBBSILPR.BSLA_SERV, TBBSILPR.BSLA_TIPO,"
            " TBBSILPR.BSLA_ANIO, TBBSILPR_G.ImporteSubvProyecto, False, False, False"
            " FROM TBBSILPR LEFT JOIN TBBSILPR_G"
            " ON (TBBSILPR.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO)"
            " AND (TBBSILPR.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO)"
            " AND (TBBSILPR.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI)"
            " AND (TBBSILPR.BSLA_NIF = TBBSILPR_G.BSLA_NIF)" +
                en(copia));
}

// The working copy, in the work folder; a copy that cannot be made ends the load.
void fm_Copiar_Base_Origen() {
    const QString trabajo = Carpeta_Trabajo();
    QString error;
    if (!files::createFolders(trabajo, &error))
        throw ProviderError(errors::Generic, "Could not make the work folder: " + error);
    files::removeRegularFiles(trabajo);
    const QString origen = files::findInFolder(Carpeta_Descompresion(), vgsBaseCarga);
    const QString copia = trabajo + vgsBaseCarga;
    if (origen.isEmpty() || !QFile::copy(origen, copia))
        throw ProviderError(errors::Generic, "Could not copy '" + vgsBaseCarga + "'.");
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    kestro::data::Connection::markReceived(copia);
    copiaWorkgroup(trabajo);
    vgsRutaBaseCarga = copia;
}

void pm_Cambiar_Clave(const QString& psBase, const QString& psAnterior, const QString& psNueva) {
    auto base =
        kestro::data::dao::Database::OpenDatabase(psBase, true, false, ";pwd=" + psAnterior);
    base->newPassword(psAnterior, psNueva);
    base->close();
}

// Empties both folders when the load ends, whichever way it ends.
struct LimpiezaAlSalir {
    ~LimpiezaAlSalir() { Limpia_Carga(); }
};

}  // namespace

QString Carpeta_Descompresion() {
    return conBarra(mapa().toLocal(QStringLiteral("C:\\TEMP\\OSMIRTO\\JU05\\FD\\")));
}

QString Carpeta_Trabajo() {
    return conBarra(mapa().toLocal(QStringLiteral("C:\\TEMP\\TBBSJU05LA\\")));
}

QString fms_Nombre_Fichero(const QString& psRuta) { return files::fileName(psRuta); }

void Limpia_Carga() {
    files::removeRegularFiles(Carpeta_Descompresion());
    files::removeRegularFiles(Carpeta_Trabajo());
}

bool fm_Descomprimir_Origen(const QString& psOrigen) {
    const QString carpeta = Carpeta_Descompresion();
    if (!files::createFolders(carpeta)) return false;
    files::removeRegularFiles(carpeta);
    const QString origen = files::resolveCase(mapa().toLocal(psOrigen));
    const QString copia = carpeta + fms_Nombre_Fichero(origen);
    if (fms_Nombre_Fichero(origen).isEmpty() || !QFile::copy(origen, copia)) return false;
    try {
        auto resultado =
            std::make_shared<kestro::zip::UnpackResult>(kestro::zip::unpack(copia, carpeta));
        vgoDescompresor = resultado;
    } catch (const kestro::zip::ZipError&) {
        return false;
    }
    copiaWorkgroup(carpeta);
    const QString base = files::findInFolder(carpeta, kBaseOrigen);
    return !base.isEmpty() && QFileInfo(base).isFile();
}

bool fm_Existe_Fichero(const QString& psFichero) {
    const QDir carpeta(Carpeta_Descompresion());
    if (!carpeta.exists()) {
        mensaje(8009);
        return false;
    }
    const QStringList entradas =
        carpeta.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entradas)
        if (e.toUpper() == psFichero.toUpper()) return true;
    mensaje(8008);
    return false;
}

bool pm_Leer_Log_Origen() {
    vgsCargaDNIResp.clear();
    vgsCargaNombreResp.clear();
    QFile fichero(files::findInFolder(Carpeta_Descompresion(), vgsLogCarga));
    if (!fichero.open(QIODevice::ReadOnly)) return false;
    QString texto = kestro::text::fromWindows1252(fichero.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    const QStringList lineas = texto.split('\n');
    if (lineas.size() < 10) return false;
    vmsNIFCarga = lineas[7].trimmed().mid(22, 9);
    const QString linea10 = lineas[9].trimmed();
    vgsCargaDNIResp = linea10.mid(22, 9);
    vgsCargaNombreResp = linea10.mid(34);
    return true;
}

bool fm_Comprobar_Entidad(const QLineEdit& pcNIF, const QString& psClave) {
    return fm_Comprobar_Entidad(pcNIF.text(), psClave);
}

bool fm_Comprobar_Entidad(const QString& psNIF, const QString& psClave) {
    vmsNIFCarga.clear();
    if (!fm_Existe_Fichero(vgsBaseCarga)) return false;
    if (!fm_Existe_Fichero(vgsLogCarga)) return false;
    if (!pm_Leer_Log_Origen()) {
        // A log without its ten lines does not carry what the package should.
        mensaje(8008);
        return false;
    }
    if (psNIF.trimmed().toUpper() != vmsNIFCarga.trimmed().toUpper()) {
        mensaje(8036);
        return false;
    }
    return fm_Abrir_Base_Origen(vgsBaseCarga, psClave.toUpper());
}

void pm_Tablas_Programa() {
    if (vgsBaseCarga != vgsBaseCargaInsercion) return;
    vmaTablas = {QStringLiteral("TBBSILPR"), QStringLiteral("TBBSILPR_G"),
                 QStringLiteral("TBBSILCB"), QStringLiteral("TBBSILCO"),
                 QStringLiteral("TBBSILCP"), QStringLiteral("TBBSILGC"),
                 QStringLiteral("TBBSILIN")};
    vmiNumTablas = 7;
}

bool fm_Cargar_Datos(const QString& psClave) {
    LimpiezaAlSalir limpieza;
    const QString clave = psClave.toUpper();
    clsAcDat& datos = Acceso_Datos();
    try {
        fm_Copiar_Base_Origen();
        pm_Tablas_Programa();
        pm_Cambiar_Clave(vgsRutaBaseCarga, clave, QString());
        const QString copia = vgsRutaBaseCarga;

        kestro::data::ConnectionPtr general;
        if (datos.ConectaADO(general, vgsRutaBases + vgsBaseDG)) {
            ejecuta(general, "INSERT INTO TBBSDAGE (" + kColumnasDAGE.join(',') + ") SELECT " +
                                 kColumnasDAGE.join(',') + " FROM TBBSDAGE" + en(copia));
            ejecuta(general, "INSERT INTO TBBSCPROM SELECT * FROM TBBSCPROM" + en(copia));
            copiaFilas(general, QStringLiteral("TBBSPECO"),
                       {{"PECOFJ", true},
                        {"PECONIF", false},
                        {"PECODISCRI", false},
                        {"PECODNI", false},
                        {"PECOLETRA", true},
                        {"PECONOMBRE", true},
                        {"PECODOM", true},
                        {"PECOMUN", true},
                        {"PECOCPOS", true},
                        {"PECOEMAIL", true},
                        {"PECOTFNO", true},
                        {"PECOTFNO2", true},
                        {"PECOFAX", true}},
                       QStringLiteral("SELECT * FROM TBBSPECO"));
            copiaFilas(general, QStringLiteral("TBBSREPR"),
                       {{"REPRFJ", true},
                        {"REPRNIF", false},
                        {"REPRDISCRI", false},
                        {"REPRDNI", false},
                        {"REPRLETRA", true},
                        {"REPRNOMBRE", true},
                        {"REPRTIRE", true}},
                       QStringLiteral("SELECT * FROM TBBSREPR"));
            datos.DesConectaADO(general);
        }

        kestro::data::ConnectionPtr programa;
        if (datos.ConectaADO(programa, vgsRutaBases + vgsBasePrograma)) {
            for (int i = 0; i < vmiNumTablas && i < vmaTablas.size(); ++i)
                ejecuta(programa, "INSERT INTO " + vmaTablas[i] + " SELECT * FROM " + vmaTablas[i] +
                                      en(copia));
            copiaFilas(programa, QStringLiteral("TBBSILAU"),
                       {{"NIF", false},
                        {"DISCRIMI", false},
                        {"DNI", true},
                        {"NOMBRE", true},
                        {"TIPO", true}},
                       QStringLiteral("SELECT * FROM TBBSILAU "));
            if (vgsBasePrograma == vgsBaseInsercion) filasJustificacion(programa, copia);
            datos.DesConectaADO(programa);
        }

        kestro::data::ConnectionPtr indice;
        if (datos.ConectaADO(indice, vgsRutaBases + vgsBaseDG)) {
            if (vgsBasePrograma == vgsBaseInsercion) filasIndice(indice, copia);
            datos.DesConectaADO(indice);
        }
        // The working copy is removed now, so it is not protected again first.
        return true;
    } catch (const ProviderError& e) {
        kestro::ui::systemMessageBox(e.description(), kestro::ui::SysIcon::None,
                                     kestro::ui::SysButtons::Ok, kTitulo);
        return false;
    }
}

}  // namespace ModDisqu
