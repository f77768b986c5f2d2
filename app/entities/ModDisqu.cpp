#include "app/entities/ModDisqu.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QScopeGuard>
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
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/JetDialect.h"
#include "platform/provider/OpenFiles.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/QuotedNames.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/Transaction.h"
#include "platform/provider/TypeCodes.h"
#include "platform/system/LockFile.h"
#include "platform/system/WholeFile.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/ProgramTitle.h"
#include "platform/ui/Progress.h"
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

const QString kWorkgroup = QStringLiteral("System.mdw");
constexpr int kDemasiadosFicheros = 8241;
constexpr int kColumnasAjenas = 8255;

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

// The key columns of each table the load reads from a package: the entity's
// two, then the rest of the key the local table gives it, and the column the
// load trims on the way in, if one of them.
struct ColumnasClave {
    const char* tabla;
    const char* nif;
    const char* discriminante;
    std::vector<const char*> resto;
    const char* recortada = nullptr;
};
const ColumnasClave kColumnasClave[] = {
    {"TBBSDAGE", "DAGENIF", "DAGEDISCRI", {}},
    {"TBBSPECO", "PECONIF", "PECODISCRI", {}},
    {"TBBSREPR", "REPRNIF", "REPRDISCRI", {"REPRDNI"}},
    {"TBBSCPROM", "CPROMNIF", "CPROMDISCRI", {"CPROMSUBTIPO", "CPROMIDPRO", "CPROMCOD"}},
    // The file number is a key of the project's index row.
    {"TBBSILPR", "BSLA_NIF", "BSLA_DISCRIMI", {"BSLA_SUBTIPO", "BSLA_IDPRO", "BSLA_NUMEXP"}},
    {"TBBSILPR_G", "BSLA_NIF", "BSLA_DISCRIMI", {"BSLA_SUBTIPO", "BSLA_IDPRO"}},
    {"TBBSILCB", "BSLA_NIF", "BSLA_DISCRIMI", {"BSLA_SUBTIPO", "BSLA_IDPRO", "BSLA_IDCB"}},
    {"TBBSILCO", "BSLA_NIF", "BSLA_DISCRIMI", {"BSLA_SUBTIPO", "BSLA_IDPRO", "BSLA_IDCO"}},
    {"TBBSILCP", "BSLA_NIF", "BSLA_DISCRIMI", {"BSLA_SUBTIPO", "BSLA_IDPRO", "BSLA_IDCP"}},
    {"TBBSILGC", "BSLA_NIF", "BSLA_DISCRIMI", {"BSLA_SUBTIPO", "BSLA_IDPRO", "BSLA_IDGASTO"}},
    {"TBBSILIN", "BSLA_NIF", "BSLA_DISCRIMI", {"BSLA_SUBTIPO", "BSLA_IDPRO", "BSLA_IDING"}},
    {"TBBSILAU", "NIF", "DISCRIMI", {"DNI"}, "DNI"},
};

QString nombre(const char* columna) {
    return kestro::data::quotedName(QString::fromLatin1(columna));
}

// A key column as the local table keeps it, whatever the package declares:
// the storage class of its values there, the range of a number, the most
// characters of a text (0: any). No class: a column the local table lacks,
// or of a type no key of the program has.
struct Regla {
    QString clase;
    qint64 minimo = 0, maximo = 0;
    int largo = 0;
};

Regla reglaLocal(const QString& declarado) {
    namespace types = kestro::data::types;
    switch (kestro::data::typeCodeForDeclaration(declarado)) {
        case types::SmallInt:
            return {QStringLiteral("integer"), -32768, 32767};
        case types::Integer:
            return {QStringLiteral("integer"), -2147483648LL, 2147483647};
        case types::UnsignedTinyInt:
            return {QStringLiteral("integer"), 0, 255};
        case types::VarWChar:
        case types::Char:
        case types::LongVarWChar:
            return {QStringLiteral("text"), 0, 0, kestro::data::declaredTextSize(declarado)};
        default:
            return {};
    }
}

// Whether a key's text is one the program reads back as it is written: UTF-8
// that survives a round trip, no NUL, and within the size of its column.
bool textoLegible(const QByteArray& bytes, int largo) {
    if (bytes.contains('\0')) return false;
    const QString texto = QString::fromUtf8(bytes);
    if (texto.toUtf8() != bytes) return false;
    return largo <= 0 || texto.toUcs4().size() <= largo;
}

// What a local table makes a key: the declared type of each column, by
// upper-cased name, and the columns of each unique index (its key first),
// each with the collation the table compares it by. Empty for a table the
// local databases lack: the load then fails naming it.
struct ReglasLocales {
    QHash<QString, QString> tipos;
    std::vector<std::vector<std::pair<QString, QString>>> claves;
};

ReglasLocales reglasTabla(kestro::data::Connection& base, const QString& esquema,
                          const QString& tabla) {
    ReglasLocales reglas;
    kestro::data::Statement st =
        base.prepareNative(QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"));
    st.bindText(1, tabla);
    st.bindText(2, esquema);
    while (base.step(st)) reglas.tipos.insert(st.text(0).toUpper(), st.text(1));
    kestro::data::Statement indices = base.prepareNative(QStringLiteral(
        "SELECT name FROM pragma_index_list(?1, ?2) WHERE \"unique\" ORDER BY origin <> 'pk'"));
    indices.bindText(1, tabla);
    indices.bindText(2, esquema);
    while (base.step(indices)) {
        kestro::data::Statement columnas = base.prepareNative(QStringLiteral(
            "SELECT name, coll FROM pragma_index_xinfo(?1, ?2) WHERE key ORDER BY seqno"));
        columnas.bindText(1, indices.text(0));
        columnas.bindText(2, esquema);
        std::vector<std::pair<QString, QString>> clave;
        while (base.step(columnas)) clave.emplace_back(columnas.text(0), columnas.text(1));
        reglas.claves.push_back(std::move(clave));
    }
    return reglas;
}

// The rules of each table the load reads, from the local databases, which
// the check's connection attaches: the general data's first, then the
// programme's. A failure to read them is the program's, not the package's.
QHash<QString, ReglasLocales> reglasLocales(kestro::data::Connection& base) {
    QStringList esquemas;
    for (const QString& fichero : {vgsRutaBases + vgsBaseDG, vgsRutaBases + vgsBasePrograma}) {
        base.attachFile(fichero);
        esquemas << kestro::data::jet::schemaFor(fichero);
    }
    QHash<QString, ReglasLocales> reglas;
    for (const auto& c : kColumnasClave) {
        const QString tabla = QString::fromLatin1(c.tabla);
        for (const QString& esquema : esquemas) {
            ReglasLocales r = reglasTabla(base, esquema, tabla);
            if (r.tipos.isEmpty()) continue;
            reglas.insert(tabla, std::move(r));
            break;
        }
    }
    return reglas;
}

// Whether the file is sound, every table agreeing with its indexes: the
// queries of the check may answer from an index where the copy reads the
// table, so a package whose index tells another story is no package.
bool integra(kestro::data::Connection& base, const QString& esquema) {
    kestro::data::Statement st =
        base.prepareNative("PRAGMA \"" + esquema + "\".integrity_check(1)");
    return base.step(st) && st.text(0) == QLatin1String("ok");
}

// Whether each table the load reads is a plain table of the package's own
// file, and the file holds no view and no trigger: what the check reads is
// then what the copy copies, whichever connection reads it.
bool soloTablas(kestro::data::Connection& base, const QString& esquema) {
    kestro::data::Statement st =
        base.prepareNative("SELECT type, name, sql FROM \"" + esquema + "\".sqlite_master");
    QStringList tablas;
    while (base.step(st)) {
        const QString tipo = st.text(0);
        if (tipo == QLatin1String("view") || tipo == QLatin1String("trigger")) return false;
        if (tipo == QLatin1String("table") &&
            !st.text(2).trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            tablas << st.text(1).toUpper();
    }
    for (const auto& c : kColumnasClave)
        if (!tablas.contains(QString::fromLatin1(c.tabla))) return false;
    return true;
}

// The first table the load reads whose columns are not all plain ones
// (generated, hidden): its rows are not what the program's table holds, and
// a copy of the whole table would not know them. Empty when there is none.
QString tablaDeOtrasColumnas(kestro::data::Connection& base, const QString& esquema) {
    for (const auto& c : kColumnasClave) {
        const QString tabla = QString::fromLatin1(c.tabla);
        try {
            kestro::data::Statement st =
                base.prepareNative("SELECT 1 FROM " + kestro::data::quotedName(esquema) +
                                   ".pragma_table_xinfo(?1) WHERE hidden <> 0 LIMIT 1");
            st.bindText(1, tabla);
            if (base.step(st)) return tabla;
        } catch (const ProviderError&) {
            // A table that cannot be read is refused by the other checks.
        }
    }
    return QString();
}

// Whether every row of a package table carries the entity's key, text byte
// for byte (the text columns compare without regard to case, and a BLOB
// would pass for text), and the rest of its key as the local table keeps it;
// and no two of its rows, unless alike, are one row under the local table's
// keys as it compares them: the copy would keep one of them and drop the
// other in silence. Every query reads the table itself, never an index, as
// the copy does, and stops at its first foreign row.
bool tablaDeLaEntidad(kestro::data::Connection& base, const ColumnasClave& c,
                      const ReglasLocales& reglas, const QByteArray& nif,
                      const QByteArray& discriminante) {
    const QString tabla = QString::fromLatin1(c.tabla);
    const auto valor = [&](const QString& columna) {
        const QString n = kestro::data::quotedName(columna);
        return c.recortada && columna == QLatin1String(c.recortada) ? "trim(" + n + ")" : n;
    };
    QStringList condiciones = {"typeof(" + nombre(c.nif) + ") = 'text'",
                               "typeof(" + nombre(c.discriminante) + ") = 'text'",
                               "CAST(" + nombre(c.nif) + " AS BLOB) = ?1",
                               "CAST(" + nombre(c.discriminante) + " AS BLOB) = ?2"};
    std::vector<std::pair<QString, int>> textos;  // a text key column and its size
    for (const char* columna : c.resto) {
        const QString n = QString::fromLatin1(columna);
        const Regla regla = reglaLocal(reglas.tipos.value(n.toUpper()));
        if (regla.clase.isEmpty()) continue;  // none locally: the load names the table
        condiciones << "typeof(" + valor(n) + ") = '" + regla.clase + "'";
        if (regla.clase == QLatin1String("integer"))
            condiciones << QStringLiteral("%1 BETWEEN %2 AND %3")
                               .arg(valor(n))
                               .arg(regla.minimo)
                               .arg(regla.maximo);
        else
            textos.emplace_back(n, regla.largo);
    }
    const QString desde = kestro::data::quotedName(tabla) + " NOT INDEXED";
    {
        kestro::data::Statement st = base.prepareNative("SELECT 1 FROM " + desde + " WHERE NOT (" +
                                                        condiciones.join(" AND ") + ") LIMIT 1");
        st.bindBytes(1, nif);
        st.bindBytes(2, discriminante);
        if (base.step(st)) return false;
    }
    for (const auto& [n, largo] : textos) {
        kestro::data::Statement st =
            base.prepareNative("SELECT DISTINCT CAST(" + valor(n) + " AS BLOB) FROM " + desde);
        while (base.step(st))
            if (!textoLegible(st.bytes(0), largo)) return false;
    }
    // The package's rows, those alike byte for byte taken once.
    QStringList columnas;
    {
        kestro::data::Statement st =
            base.prepareNative(QStringLiteral("SELECT name FROM main.pragma_table_info(?1)"));
        st.bindText(1, tabla);
        while (base.step(st)) {
            const QString n = kestro::data::quotedName(st.text(0));
            columnas << n + " COLLATE BINARY AS " + n;
        }
    }
    const QString filas = "(SELECT DISTINCT " + columnas.join(", ") + " FROM " + desde + ")";
    for (const auto& clave : reglas.claves) {
        QStringList grupo;
        for (const auto& [columna, cotejo] : clave)
            grupo << valor(columna) + " COLLATE " + kestro::data::quotedName(cotejo);
        if (grupo.isEmpty()) continue;
        kestro::data::Statement st = base.prepareNative("SELECT 1 FROM " + filas + " GROUP BY " +
                                                        grupo.join(", ") + " HAVING count(*) > 1");
        if (base.step(st)) return false;
    }
    return true;
}

// True unless the package holds one entity, the log's, and every table the
// load reads holds that entity's rows alone, each with a key the local table
// can hold and the program read back, no two under one local key. A table
// of another shape, or one that cannot be read, is foreign too.
bool tieneOtraEntidad(kestro::data::Connection& base, const QString& psNIF,
                      const QHash<QString, ReglasLocales>& reglas) {
    try {
        if (!integra(base, QStringLiteral("main")) || !soloTablas(base, QStringLiteral("main")))
            return true;
        QByteArray nif, discriminante;
        {
            kestro::data::Statement st = base.prepareNative(QStringLiteral(
                "SELECT DAGENIF, DAGEDISCRI FROM TBBSDAGE NOT INDEXED WHERE typeof(DAGENIF) = "
                "'text' AND typeof(DAGEDISCRI) = 'text' LIMIT 2"));
            if (!base.step(st)) return true;
            nif = st.bytes(0);
            discriminante = st.bytes(1);
            if (base.step(st)) return true;  // a second entity
        }
        // Every row's entity is this one, byte for byte: read back once, it is read back in all.
        const QHash<QString, QString> entidad = reglas.value(QStringLiteral("TBBSDAGE")).tipos;
        if (nif != psNIF.toUtf8() || QString::fromUtf8(discriminante).trimmed().isEmpty() ||
            !textoLegible(nif, reglaLocal(entidad.value(QStringLiteral("DAGENIF"))).largo) ||
            !textoLegible(discriminante,
                          reglaLocal(entidad.value(QStringLiteral("DAGEDISCRI"))).largo))
            return true;
        for (const auto& c : kColumnasClave)
            if (!tablaDeLaEntidad(base, c, reglas.value(QString::fromLatin1(c.tabla)), nif,
                                  discriminante))
                return true;
        return false;
    } catch (const ProviderError&) {
        return true;
    }
}

// The package database the check passed, as the file system tells it: any
// write to it or any file put in its place moves its change time or its
// inode. Empty until a check passes.
QByteArray& huellaComprobada() {
    static QByteArray huella;
    return huella;
}

QByteArray huellaFichero(const QString& ruta) {
    struct stat estado {};
    if (::stat(QFile::encodeName(ruta).constData(), &estado) != 0) return {};
    const qint64 datos[] = {qint64(estado.st_dev),          qint64(estado.st_ino),
                            qint64(estado.st_size),         qint64(estado.st_mtim.tv_sec),
                            qint64(estado.st_mtim.tv_nsec), qint64(estado.st_ctim.tv_sec),
                            qint64(estado.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(datos), sizeof datos);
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
        huellaComprobada().clear();
        auto base = kestro::data::dao::Database::OpenDatabase(ruta, true, false, ";pwd=" + psClave);
        kestro::data::Connection& conexion = *base->connection();
        const QString otras = tablaDeOtrasColumnas(conexion, QStringLiteral("main"));
        if (!otras.isEmpty()) {
            base->close();
            Muestra_Mensaje(Texto(kColumnasAjenas).arg(otras), TI_Error, TB_Aceptar);
            return false;
        }
        const QHash<QString, ReglasLocales> reglas = reglasLocales(conexion);
        const bool otra = tieneOtraEntidad(conexion, vmsNIFCarga.trimmed().toUpper(), reglas);
        base->close();
        if (otra) {
            mensaje(8008);
            return false;
        }
        huellaComprobada() = huellaFichero(ruta);
        return true;
    } catch (const ProviderError& e) {
        if (e.number() == kestro::data::errors::NotValidPassword)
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

// A whole-table copy: one statement, the rows whose key is already there left out.
void copiaTabla(const kestro::data::ConnectionPtr& conexion, const QString& tabla,
                const QString& sql) {
    enTabla(tabla, [&] { conexion->executeSkippingKeysPresent(sql); });
}

struct Columna {
    const char* nombre;
    bool recortada;
};

// Copies a package table whose values go as texts, the marked ones trimmed of
// their spaces and a Null as an empty text: one statement for the whole
// table, the columns by position, a row whose key is already there left out.
void copiaRecortada(const kestro::data::ConnectionPtr& conexion, const QString& destino,
                    const QString& tabla, const std::vector<Columna>& columnas,
                    const QString& copia) {
    QStringList nombres, valores;
    for (const auto& c : columnas) {
        const QString nombre = QString::fromLatin1(c.nombre);
        nombres << nombre;
        valores << (c.recortada ? "Nz(Trim(" + nombre + "), '')" : "Nz(" + nombre + ", '')");
    }
    copiaTabla(conexion, tabla,
               "INSERT INTO " + tabla + " (" + nombres.join(',') + ")" +
                   (destino.isEmpty() ? QString() : en(destino)) + " SELECT " + valores.join(',') +
                   " FROM " + tabla + en(copia));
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

// The sections the project menu greys out for a project's subtype and type
// (specific data, expenses and income of an "80", participants of an "87",
// expenses and income of an "IL" of type "C") can never be completed on a
// screen: the index row starts with them complete, or the project could
// never be generated. The conditions read a row of the project table or of
// its justification table.
QString sinDatos80(const QString& t) { return t + ".BSLA_SUBTIPO='80'"; }
QString sinEconomia(const QString& t) {
    return "(" + sinDatos80(t) + " OR (" + t + ".BSLA_SUBTIPO='IL' AND Left(" + t +
           ".BSLA_ACCI & " + t + ".BSLA_IN_TIPO, 1)='C'))";
}

void filasIndice(const kestro::data::ConnectionPtr& conexion, const QString& general,
                 const QString& copia) {
    const QString proyecto = QStringLiteral("TBBSILPR");
    const QString economia = "IIf(" + sinEconomia(proyecto) + ", True, False)";
    copiaTabla(
        conexion, QStringLiteral("TBBSACCI"),
        "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, "
        "TIPOAC, TIPOLA, SERVICIO, TIPO, ANIO, BSSUBV, OKDA, OKDP, OKDG, OKDI, OKDE)" +
            en(general) +
            " SELECT TBBSILPR.BSLA_NIF, TBBSILPR.BSLA_DISCRIMI, TBBSILPR.BSLA_SUBTIPO,"
            " TBBSILPR.BSLA_IDPRO, 'Fendor', TBBSILPR.BSLA_DENCOR, TBBSILPR.BSLA_NUMEXP, 0,"
            " TBBSILPR.BSLA_ACCI & TBBSILPR.BSLA_IN_TIPO, TBBSILPR.BSLA_SERV, TBBSILPR.BSLA_TIPO,"
            " TBBSILPR.BSLA_ANIO, TBBSILPR_G.ImporteSubvProyecto, IIf(" +
            sinDatos80(proyecto) +
            ", True, False), IIf(TBBSILPR.BSLA_SUBTIPO='87', True, False), " + economia + ", " +
            economia + ", " + economia +
            " FROM TBBSILPR LEFT JOIN TBBSILPR_G"
            " ON (TBBSILPR.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO)"
            " AND (TBBSILPR.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO)"
            " AND (TBBSILPR.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI)"
            " AND (TBBSILPR.BSLA_NIF = TBBSILPR_G.BSLA_NIF)" +
            en(copia));
    // Nor can those screens store the amounts: the row takes what the
    // expense menu and the income screen would, from the project row.
    for (const auto& [nif, discri] : entidadesCargadas(conexion, copia)) {
        enTabla(QStringLiteral("TBBSACCI"), [&] {
            conexion->execute("UPDATE TBBSACCI" + en(general) +
                                  " INNER JOIN TBBSILPR_J ON (TBBSACCI.NIF = TBBSILPR_J.BSLA_NIF)"
                                  " AND (TBBSACCI.DISCRI = TBBSILPR_J.BSLA_DISCRIMI)"
                                  " AND (TBBSACCI.SUBTIPO = TBBSILPR_J.BSLA_SUBTIPO)"
                                  " AND (TBBSACCI.IDACCION = TBBSILPR_J.BSLA_IDPRO)"
                                  " SET TBBSACCI.BSGAST = TBBSILPR_J.BSLA_IMPPRE,"
                                  " TBBSACCI.BSOFIN = TBBSILPR_J.BSLA_INGENT,"
                                  " TBBSACCI.BSIPRO = Nz(TBBSILPR_J.BSLA_INGPRO_J, 0),"
                                  " TBBSACCI.BSJUS = TBBSILPR_J.BSLA_IJUS"
                                  " WHERE TBBSACCI.NIF = ? AND TBBSACCI.DISCRI = ? AND " +
                                  sinEconomia(QStringLiteral("TBBSILPR_J")),
                              {Value(nif), Value(discri)});
        });
    }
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
    int copiado = 0;
    // A scratch copy: the load leaves it no later than its end.
    if (origen.isEmpty() || !kestro::system::copyWholeFile(origen, copia, &copiado,
                                                           kestro::system::Durability::Scratch)) {
        if (kestro::system::isDiskFullError(copiado))
            throw ProviderError(errors::Generic, kestro::data::errortexts::diskFull());
        throw ProviderError(errors::Generic, "No se ha podido copiar '" + vgsBaseCarga + "'.");
    }
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    kestro::data::Connection::markReceived(copia);
    vgsRutaBaseCarga = copia;
}

// The load folders are shared by every instance of the program: the one that
// unpacks holds this lock until its folders are emptied again, and the
// start-up sweep leaves them alone while another holds it.
std::unique_ptr<kestro::system::LockFile>& cerrojoCarga() {
    static std::unique_ptr<kestro::system::LockFile> lock;
    return lock;
}

bool cargaTomada() { return cerrojoCarga() && cerrojoCarga()->isLocked(); }

// Taken, held by another instance, or impossible: no private folder to hold it in.
kestro::system::LockFile::Result tomaCarga() {
    if (cargaTomada()) return kestro::system::LockFile::Result::Taken;
    const QString raiz = files::scratchRoot();
    if (!files::createFolders(raiz)) return kestro::system::LockFile::Result::Failed;
    cerrojoCarga() =
        std::make_unique<kestro::system::LockFile>(raiz + QStringLiteral("/carga.lck"));
    return cerrojoCarga()->tryLock();
}

}  // namespace

QString Carpeta_Descompresion() {
    return conBarra(mapa().toLocal(QStringLiteral("C:\\TEMP\\OSMIRTO\\JU05\\FD\\")));
}

QString Carpeta_Trabajo() {
    return conBarra(mapa().toLocal(QStringLiteral("C:\\TEMP\\TBBSJU05LA\\")));
}

QString fms_Nombre_Fichero(const QString& psRuta) { return files::fileName(psRuta); }

void Limpia_Carga() {
    // The folders are another instance's while it holds the lock.
    if (!cargaTomada()) return;
    huellaComprobada().clear();
    files::removeRegularFiles(Carpeta_Descompresion());
    files::removeRegularFiles(Carpeta_Trabajo());
    cerrojoCarga()->release();
}

void Barrido_Inicio() {
    kestro::data::sweepAbandonedCopies();
    // Another instance's load in progress keeps its folders.
    if (tomaCarga() != kestro::system::LockFile::Result::Taken) return;
    Limpia_Carga();
}

bool fm_Descomprimir_Origen(const QString& psOrigen) {
    switch (tomaCarga()) {
        case kestro::system::LockFile::Result::Taken:
            break;
        case kestro::system::LockFile::Result::Held:
            mensaje(8172);
            return false;
        case kestro::system::LockFile::Result::Failed:
            // No usable home for the private folders: the user must know where.
            Muestra_Mensaje(kestro::data::errortexts::privateFolder() + '\n' + files::scratchRoot(),
                            TI_Error, TB_Aceptar);
            return false;
    }
    const QString carpeta = Carpeta_Descompresion();
    // Whatever the step fails on, the user is told why: a full disk, a
    // package of too many members, or a package that is not what it should be.
    const auto rechaza = [&](const QString& psCausa = QString()) {
        Limpia_Carga();
        if (psCausa.isEmpty())
            mensaje(8008);
        else
            Muestra_Mensaje(psCausa, TI_Error, TB_Aceptar);
        return false;
    };
    const auto lleno = [](int error) {
        return kestro::system::isDiskFullError(error) ? kestro::data::errortexts::diskFull()
                                                      : QString();
    };
    if (!files::createFolders(carpeta)) return rechaza();
    files::removeRegularFiles(carpeta);
    files::removeRegularFiles(Carpeta_Trabajo());
    // The file the user chose, as chosen; a path the program wrote in Windows form finds its case.
    const QString local = mapa().toLocal(psOrigen);
    const QString origen = QFileInfo(local).isFile() ? local : files::resolveCase(local);
    const QString copia = carpeta + fms_Nombre_Fichero(origen);
    int copiado = 0;
    if (fms_Nombre_Fichero(origen).isEmpty()) return rechaza();
    if (!kestro::system::copyWholeFile(origen, copia, &copiado,
                                       kestro::system::Durability::Scratch))
        return rechaza(lleno(copiado));
    kestro::zip::Limits limites;
    try {
        // The log is read for its first lines only: no more of it reaches the disk.
        limites.cappedName = vgsLogCargaInsercion;
        limites.cappedSize = kMaxLog;
        auto resultado = std::make_shared<kestro::zip::UnpackResult>(
            kestro::zip::unpack(copia, carpeta, limites));
        vgoDescompresor = resultado;
    } catch (const kestro::zip::ZipError& e) {
        switch (e.cause()) {
            case kestro::zip::ZipError::Cause::DiskFull:
                return rechaza(kestro::data::errortexts::diskFull());
            case kestro::zip::ZipError::Cause::TooManyEntries:
                return rechaza(Texto(kDemasiadosFicheros) + ' ' +
                               QString::number(limites.maxEntries) + '.');
            case kestro::zip::ZipError::Cause::Other:
                return rechaza();
        }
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
    if (!fichero.open(QIODevice::ReadOnly)) return false;
    // Only the ten lines the check reads, each as long as the member may be.
    QStringList lineas;
    while (lineas.size() < 10 && !fichero.atEnd()) {
        QByteArray linea = fichero.readLine(kMaxLog + 1);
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
    // Both folders are emptied when the load ends, whichever way it ends.
    const auto limpieza = qScopeGuard([] { Limpia_Carga(); });
    const QString clave = psClave.toUpper();
    clsAcDat& datos = Acceso_Datos();
    kestro::data::ConnectionPtr programa;
    // Closed after its transaction, whichever way the load ends.
    const auto cierre = qScopeGuard([&] {
        if (programa && programa->isOpen()) datos.DesConectaADO(programa);
    });
    // What the load is doing, shown once it takes more than a moment.
    kestro::ui::Progress progreso(7);
    try {
        progreso.step(Texto(8230));
        // The package must still be the file its check passed.
        const bool comprobada = !huellaComprobada().isEmpty();
        if (comprobada && huellaFichero(files::findInFolder(Carpeta_Descompresion(),
                                                            vgsBaseCarga)) != huellaComprobada())
            throw ProviderError(errors::Generic, Texto(8008));
        fm_Copiar_Base_Origen();
        pm_Tablas_Programa();
        const QString copia = vgsRutaBaseCarga;
        const QString general = vgsRutaBases + vgsBaseDG;

        if (!datos.ConectaADO(programa, vgsRutaBases + vgsBasePrograma)) return false;
        // One connection writes both databases and reads the working copy,
        // which it holds decrypted in memory only: its password is never
        // taken off the file. Both are attached before the transaction
        // begins, which SQLite requires.
        programa->attachFile(general);
        programa->attachReceived(copia, clave);
        // A copy of the very file the check passed needs no second integrity
        // check; a file changed since is not what was checked, and is refused.
        const QString esquema = kestro::data::jet::schemaFor(copia);
        if ((!comprobada && !integra(*programa, esquema)) || !soloTablas(*programa, esquema))
            throw ProviderError(errors::Generic, Texto(8008));
        if (const QString otras = tablaDeOtrasColumnas(*programa, esquema); !otras.isEmpty())
            throw ProviderError(errors::Generic, Texto(kColumnasAjenas).arg(otras));
        // The whole load is one transaction over both databases, committed
        // at once: a load that stops, or a program killed at any moment,
        // leaves both as they were or the whole package in them.
        kestro::data::Transaction enTodas(programa);

        progreso.step(Texto(8231));
        copiaTabla(programa, QStringLiteral("TBBSDAGE"),
                   "INSERT INTO TBBSDAGE (" + kColumnasDAGE.join(',') + ")" + en(general) +
                       " SELECT " + kColumnasDAGE.join(',') + " FROM TBBSDAGE" + en(copia));
        copiaTabla(programa, QStringLiteral("TBBSCPROM"),
                   "INSERT INTO TBBSCPROM" + en(general) + " SELECT * FROM TBBSCPROM" + en(copia));
        copiaRecortada(programa, general, QStringLiteral("TBBSPECO"),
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
                       copia);
        copiaRecortada(programa, general, QStringLiteral("TBBSREPR"),
                       {{"REPRFJ", true},
                        {"REPRNIF", false},
                        {"REPRDISCRI", false},
                        {"REPRDNI", false},
                        {"REPRLETRA", true},
                        {"REPRNOMBRE", true},
                        {"REPRTIRE", true}},
                       copia);

        progreso.step(Texto(8232));
        for (int i = 0; i < vmiNumTablas && i < vmaTablas.size(); ++i) {
            copiaTabla(
                programa, vmaTablas[i],
                "INSERT INTO " + vmaTablas[i] + " SELECT * FROM " + vmaTablas[i] + en(copia));
            progreso.tick();
        }
        progreso.step(Texto(8233));
        copiaRecortada(
            programa, QString(), QStringLiteral("TBBSILAU"),
            {{"NIF", false}, {"DISCRIMI", false}, {"DNI", true}, {"NOMBRE", true}, {"TIPO", true}},
            copia);
        if (vgsBasePrograma == vgsBaseInsercion) {
            progreso.step(Texto(8234));
            filasJustificacion(programa, copia);
            progreso.step(Texto(8235));
            filasIndice(programa, general, copia);
        }
        progreso.step(Texto(8236));
        enTodas.commit();
        return true;
    } catch (const FalloCarga& f) {
        kestro::ui::systemMessageBox(Texto(8171) + ' ' + f.tabla + ".\n" + f.descripcion,
                                     kestro::ui::SysIcon::None, kestro::ui::SysButtons::Ok,
                                     kestro::ui::programTitle());
        return false;
    } catch (const ProviderError& e) {
        kestro::ui::systemMessageBox(e.description(), kestro::ui::SysIcon::None,
                                     kestro::ui::SysButtons::Ok, kestro::ui::programTitle());
        return false;
    }
}

}  // namespace ModDisqu
