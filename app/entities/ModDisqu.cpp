#include "app/entities/ModDisqu.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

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
#include "platform/files/DriveMap.h"
#include "platform/files/Paths.h"
#include "platform/files/Scratch.h"
#include "platform/profile/Windows1252.h"
#include "platform/provider/Dao.h"
#include "platform/provider/Envelope.h"
#include "platform/provider/OpenFiles.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/Transaction.h"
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

// The entity key columns of each table the load reads from a package.
struct ColumnasClave {
    const char* tabla;
    const char* nif;
    const char* discriminante;
};
constexpr ColumnasClave kColumnasClave[] = {
    {"TBBSDAGE", "DAGENIF", "DAGEDISCRI"},     {"TBBSPECO", "PECONIF", "PECODISCRI"},
    {"TBBSREPR", "REPRNIF", "REPRDISCRI"},     {"TBBSCPROM", "CPROMNIF", "CPROMDISCRI"},
    {"TBBSILPR", "BSLA_NIF", "BSLA_DISCRIMI"}, {"TBBSILPR_G", "BSLA_NIF", "BSLA_DISCRIMI"},
    {"TBBSILCB", "BSLA_NIF", "BSLA_DISCRIMI"}, {"TBBSILCO", "BSLA_NIF", "BSLA_DISCRIMI"},
    {"TBBSILCP", "BSLA_NIF", "BSLA_DISCRIMI"}, {"TBBSILGC", "BSLA_NIF", "BSLA_DISCRIMI"},
    {"TBBSILIN", "BSLA_NIF", "BSLA_DISCRIMI"}, {"TBBSILAU", "NIF", "DISCRIMI"},
};

// True unless the package holds one entity, the log's, and every row of it
// carries exactly that entity's key: the text columns compare without regard
// to case, so the keys are compared here, character for character.
bool tieneOtraEntidad(const kestro::data::ConnectionPtr& conexion, const QString& psNIF) {
    QString nif, discriminante;
    {
        kestro::data::Recordset rs;
        rs.open(QStringLiteral("SELECT DAGENIF, DAGEDISCRI FROM TBBSDAGE"), conexion);
        int filas = 0;
        for (; !rs.eof(); rs.moveNext(), ++filas) {
            if (rs.value(0).isNull() || rs.value(1).isNull()) return true;
            nif = rs.value(0).toText();
            discriminante = rs.value(1).toText();
        }
        rs.close();
        if (filas != 1 || nif != psNIF || discriminante.trimmed().isEmpty()) return true;
    }
    for (const auto& c : kColumnasClave) {
        kestro::data::Recordset rs;
        rs.open("SELECT " + QString::fromLatin1(c.nif) + ", " +
                    QString::fromLatin1(c.discriminante) + " FROM " + QString::fromLatin1(c.tabla),
                conexion);
        for (; !rs.eof(); rs.moveNext()) {
            const Value n = rs.value(0), d = rs.value(1);
            if (n.isNull() || d.isNull() || n.toText() != nif || d.toText() != discriminante)
                return true;
        }
        rs.close();
    }
    return false;
}

bool fm_Abrir_Base_Origen(const QString& psBase, const QString& psClave) {
    const QString ruta = files::findInFolder(Carpeta_Descompresion(), psBase);
    // The department always protects its packages: one without a password is not its own.
    if (!kestro::data::envelope::isEnvelope(ruta)) {
        mensaje(8010);
        return false;
    }
    kestro::data::Connection::markReceived(ruta);
    try {
        auto base = kestro::data::dao::Database::OpenDatabase(ruta, true, false, ";pwd=" + psClave);
        bool otra = true;
        try {
            otra = tieneOtraEntidad(base->connection(), vmsNIFCarga.trimmed().toUpper());
        } catch (const ProviderError&) {
            // A table missing or of another shape: not the package the load reads.
        }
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

// A failure that ends the load, with the table it was loading.
struct FalloCarga {
    QString tabla;
    QString descripcion;
};

// Runs one step of the load on a table; a provider failure ends the load naming it.
template <typename Paso>
void enTabla(const QString& tabla, Paso paso) {
    try {
        paso();
    } catch (const ProviderError& e) {
        throw FalloCarga{tabla, e.description()};
    }
}

QString en(const QString& copia) { return " IN '" + QString(copia).replace('\'', "''") + "'"; }

// While it lives, an INSERT into the table leaves out, row by row, the rows
// whose key (primary or unique) is already there: a later package of an entity
// adds its new rows and keeps the user's work on those already loaded. Any
// other rule a row breaks still fails the statement.
class SaltaClavesPresentes {
  public:
    SaltaClavesPresentes(const kestro::data::ConnectionPtr& conexion, const QString& tabla)
        : conexion_(conexion), nombre_("kestro_salta_" + tabla) {
        const auto comillas = [](const QString& n) {
            return '"' + QString(n).replace('"', "\"\"") + '"';
        };
        std::vector<QStringList> claves;
        QStringList primaria;
        for (const auto& fila : consulta("PRAGMA main.table_info(" + comillas(tabla) + ")"))
            if (fila.value(5).toInt() > 0) primaria << fila.value(1);
        if (!primaria.isEmpty()) claves.push_back(primaria);
        for (const auto& indice : consulta("PRAGMA main.index_list(" + comillas(tabla) + ")")) {
            if (indice.value(2).toInt() != 1) continue;
            QStringList columnas;
            for (const auto& c :
                 consulta("PRAGMA main.index_info(" + comillas(indice.value(1)) + ")"))
                columnas << c.value(2);
            if (!columnas.isEmpty() && columnas != primaria) claves.push_back(columnas);
        }
        if (claves.empty()) return;
        QStringList existe;
        for (const QStringList& columnas : claves) {
            QStringList iguales;
            for (const QString& c : columnas)
                iguales << "x." + comillas(c) + " = NEW." + comillas(c);
            existe << "EXISTS (SELECT 1 FROM main." + comillas(tabla) + " AS x WHERE " +
                          iguales.join(" AND ") + ")";
        }
        const QString ddl = "CREATE TEMP TRIGGER " + comillas(nombre_) + " BEFORE INSERT ON main." +
                            comillas(tabla) + " FOR EACH ROW WHEN " + existe.join(" OR ") +
                            " BEGIN SELECT RAISE(IGNORE); END";
        char* mensaje = nullptr;
        if (sqlite3_exec(conexion_->handle(), ddl.toUtf8().constData(), nullptr, nullptr,
                         &mensaje) != SQLITE_OK) {
            const QString texto = QString::fromUtf8(mensaje ? mensaje : "");
            sqlite3_free(mensaje);
            throw ProviderError(errors::Generic, texto);
        }
        activo_ = true;
    }
    ~SaltaClavesPresentes() {
        if (!activo_) return;
        const QString ddl = "DROP TRIGGER IF EXISTS temp.\"" + nombre_ + "\"";
        sqlite3_exec(conexion_->handle(), ddl.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    SaltaClavesPresentes(const SaltaClavesPresentes&) = delete;
    SaltaClavesPresentes& operator=(const SaltaClavesPresentes&) = delete;

  private:
    std::vector<QStringList> consulta(const QString& sql) const {
        std::vector<QStringList> filas;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(conexion_->handle(), sql.toUtf8().constData(), -1, &st, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(st);
            return filas;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList fila;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                fila << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            filas.push_back(fila);
        }
        sqlite3_finalize(st);
        return filas;
    }

    kestro::data::ConnectionPtr conexion_;
    QString nombre_;
    bool activo_ = false;
};

// A connection or recordset the data-access class could not open, and has reported.
struct Interrumpida {};

// A whole-table copy: one statement, the rows already present left out.
void copiaTabla(const kestro::data::ConnectionPtr& conexion, const QString& tabla,
                const QString& sql) {
    enTabla(tabla, [&] {
        SaltaClavesPresentes salta(conexion, tabla);
        conexion->execute(sql);
    });
}

struct Columna {
    const char* nombre;
    bool recortada;
};

// Copies the rows of a package table one statement per row, the values bound as texts.
void copiaFilas(const kestro::data::ConnectionPtr& destino, const QString& tabla,
                const std::vector<Columna>& columnas, const QString& sqlOrigen) {
    clsAcDat& datos = Acceso_Datos();
    kestro::data::ConnectionPtr origen;
    if (!datos.ConectaADO(origen, vgsRutaBaseCarga)) throw Interrumpida{};
    RecordsetPtr rs;
    if (!datos.RsADO(rs, origen, sqlOrigen)) {
        datos.DesConectaADO(origen);
        throw Interrumpida{};
    }
    QStringList marcas;
    for (size_t i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    const QString sql = "INSERT INTO " + tabla + " VALUES(" + marcas.join(',') + ")";
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<Value> valores;
        for (const auto& c : columnas) {
            const Value v = rs->value(QString::fromLatin1(c.nombre));
            QString texto = (v.isNull() || v.isEmpty()) ? QString() : v.toText();
            if (c.recortada) texto = texto.trimmed();
            valores.emplace_back(texto);
        }
        try {
            destino->execute(sql, valores);
        } catch (const ProviderError& e) {
            if (!e.isKeyPresent()) {
                rs->close();
                datos.DesConectaADO(origen);
                throw FalloCarga{tabla, e.description()};
            }
        }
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
    copiaTabla(conexion, QStringLiteral("TBBSILPR_J"),
               "INSERT INTO TBBSILPR_J (" + destino.join(',') + ") SELECT " + origen.join(',') +
                   " FROM TBBSILPR" + en(copia));
    const QString j = QStringLiteral("TBBSILPR_J");
    enTabla(j, [&] {
        conexion->execute(
            QStringLiteral("UPDATE TBBSILPR_J SET BSLA_INGPRO_J=0"
                           " WHERE TBBSILPR_J.BSLA_INGPRO_J Is Null"));
    });
    for (const auto& [nif, discri] : entidadesCargadas(conexion, copia)) {
        enTabla(j, [&] {
            conexion->execute("UPDATE TBBSILPR_J INNER JOIN TBBSILPR_G" + kUnionProyectoConcedido +
                                  " SET TBBSILPR_J.BSLA_IJUS = "
                                  "[BSLA_IMPPRE]-[BSLA_INGENT]-[BSLA_INGPRO_J]-[BSLA_TOTAL_F]"
                                  " WHERE TBBSILPR_J.BSLA_NIF = ? AND TBBSILPR_J.BSLA_DISCRIMI = ?",
                              {Value(nif), Value(discri)});
        });
    }
    enTabla(QStringLiteral("TBBSILPR_G"), [&] {
        conexion->execute(
            QStringLiteral("UPDATE TBBSILPR_G SET ImporteProySolicitado=0"
                           " WHERE TBBSILPR_G.ImporteProySolicitado Is Null"));
    });
}

void filasIndice(const kestro::data::ConnectionPtr& conexion, const QString& copia) {
    copiaTabla(
        conexion, QStringLiteral("TBBSACCI"),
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
        throw ProviderError(errors::Generic,
                            "No se ha podido crear la carpeta de trabajo: " + error);
    files::removeRegularFiles(trabajo);
    const QString origen = files::findInFolder(Carpeta_Descompresion(), vgsBaseCarga);
    const QString copia = trabajo + vgsBaseCarga;
    if (origen.isEmpty() || !QFile::copy(origen, copia))
        throw ProviderError(errors::Generic, "No se ha podido copiar '" + vgsBaseCarga + "'.");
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

// The load folders are shared by every instance of the program: the one that
// unpacks holds this lock until its folders are emptied again, and the
// start-up sweep leaves them alone while another holds it.
int& cerrojoCarga() {
    static int fd = -1;
    return fd;
}

bool tomaCarga() {
    int& fd = cerrojoCarga();
    if (fd >= 0) return true;
    const QString raiz = files::scratchRoot();
    if (!files::createFolders(raiz)) return false;
    fd = ::open(QFile::encodeName(raiz + "/carga.lck").constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
        return false;
    }
    return true;
}

void sueltaCarga() {
    int& fd = cerrojoCarga();
    if (fd < 0) return;
    ::close(fd);
    fd = -1;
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
    sueltaCarga();
}

void Barrido_Inicio() {
    kestro::data::sweepAbandonedCopies();
    // Another instance's load in progress keeps its folders.
    if (!tomaCarga()) return;
    Limpia_Carga();
}

bool fm_Descomprimir_Origen(const QString& psOrigen) {
    if (!tomaCarga()) {
        mensaje(8172);
        return false;
    }
    const QString carpeta = Carpeta_Descompresion();
    // Whatever the step fails on, the user is told the package is not what it should be.
    const auto rechaza = [] {
        Limpia_Carga();
        mensaje(8008);
        return false;
    };
    if (!files::createFolders(carpeta)) return rechaza();
    files::removeRegularFiles(carpeta);
    files::removeRegularFiles(Carpeta_Trabajo());
    const QString origen = files::resolveCase(mapa().toLocal(psOrigen));
    const QString copia = carpeta + fms_Nombre_Fichero(origen);
    if (fms_Nombre_Fichero(origen).isEmpty() || !QFile::copy(origen, copia)) return rechaza();
    try {
        auto resultado =
            std::make_shared<kestro::zip::UnpackResult>(kestro::zip::unpack(copia, carpeta));
        vgoDescompresor = resultado;
    } catch (const kestro::zip::ZipError&) {
        return rechaza();
    }
    copiaWorkgroup(carpeta);
    const QString base = files::findInFolder(carpeta, kBaseOrigen);
    if (base.isEmpty() || !QFileInfo(base).isFile()) return rechaza();
    return true;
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
    if (!fichero.open(QIODevice::ReadOnly) || fichero.size() > kMaxLog) return false;
    // Only the ten lines the check reads.
    QStringList lineas;
    while (lineas.size() < 10 && !fichero.atEnd()) {
        QByteArray linea = fichero.readLine(kMaxLog);
        while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
        lineas << kestro::text::fromWindows1252(linea);
    }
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
    kestro::data::ConnectionPtr general, programa;
    // Closed after their transactions, whichever way the load ends.
    struct Cierre {
        clsAcDat& datos;
        kestro::data::ConnectionPtr& a;
        kestro::data::ConnectionPtr& b;
        ~Cierre() {
            if (b && b->isOpen()) datos.DesConectaADO(b);
            if (a && a->isOpen()) datos.DesConectaADO(a);
        }
    } cierre{datos, general, programa};
    try {
        fm_Copiar_Base_Origen();
        pm_Tablas_Programa();
        pm_Cambiar_Clave(vgsRutaBaseCarga, clave, QString());
        const QString copia = vgsRutaBaseCarga;

        if (!datos.ConectaADO(general, vgsRutaBases + vgsBaseDG)) return false;
        if (!datos.ConectaADO(programa, vgsRutaBases + vgsBasePrograma)) return false;
        // The copy is attached before the transactions begin, which SQLite requires.
        for (const auto& conexion : {general, programa})
            conexion->execute("SELECT COUNT(*) FROM TBBSDAGE" + en(copia));
        // The whole load is one transaction on each target database: a load that
        // stops leaves them as they were, with no entity without its projects or
        // project without its index row.
        kestro::data::Transaction enGeneral(general);
        kestro::data::Transaction enPrograma(programa);

        copiaTabla(general, QStringLiteral("TBBSDAGE"),
                   "INSERT INTO TBBSDAGE (" + kColumnasDAGE.join(',') + ") SELECT " +
                       kColumnasDAGE.join(',') + " FROM TBBSDAGE" + en(copia));
        copiaTabla(general, QStringLiteral("TBBSCPROM"),
                   "INSERT INTO TBBSCPROM SELECT * FROM TBBSCPROM" + en(copia));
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

        for (int i = 0; i < vmiNumTablas && i < vmaTablas.size(); ++i)
            copiaTabla(
                programa, vmaTablas[i],
                "INSERT INTO " + vmaTablas[i] + " SELECT * FROM " + vmaTablas[i] + en(copia));
        copiaFilas(
            programa, QStringLiteral("TBBSILAU"),
            {{"NIF", false}, {"DISCRIMI", false}, {"DNI", true}, {"NOMBRE", true}, {"TIPO", true}},
            QStringLiteral("SELECT * FROM TBBSILAU "));
        if (vgsBasePrograma == vgsBaseInsercion) {
            filasJustificacion(programa, copia);
            filasIndice(general, copia);
        }
        enPrograma.commit();
        enGeneral.commit();
        // The working copy is removed now, so it is not protected again first.
        return true;
    } catch (const Interrumpida&) {
        return false;
    } catch (const FalloCarga& f) {
        kestro::ui::systemMessageBox(Texto(8171) + ' ' + f.tabla + ".\n" + f.descripcion,
                                     kestro::ui::SysIcon::None, kestro::ui::SysButtons::Ok,
                                     kTitulo);
        return false;
    } catch (const ProviderError& e) {
        kestro::ui::systemMessageBox(e.description(), kestro::ui::SysIcon::None,
                                     kestro::ui::SysButtons::Ok, kTitulo);
        return false;
    }
}

}  // namespace ModDisqu
