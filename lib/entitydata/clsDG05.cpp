/*
 * Reads and stores the rows of an entity and its contact person, handles their register copies,
 * and works out the next free discriminant. Each database method puts a Marco on vmoAdo_, which
 * supplies a connection for that call and gives it up on return, so no data stays between calls.
 * Tables of columns and member pointers drive the reading and writing loops. A method must not
 * call another database method of the same object while its Marco lives: the inner one would
 * replace and then empty the shared slot.
 */
#include "lib/entitydata/clsDG05.h"

#include <span>

#include "lib/entitydata/EventLog.h"
#include "lib/entitydata/Marco.h"
#include "platform/provider/ProviderError.h"

using kestro::Value;
using kestro::data::ProviderError;
using ombrica::Marco;
using ombrica::vacio;

namespace {

// Logged when the connection or the query fails, by the storing methods and Existe_Entidad too; a
// query that finds no row does not log it.
const QString kSinDatos = QStringLiteral("No se ha podido recuperar los datos de la entidad");
const QString kSinDiscriminante = QStringLiteral("No se ha podido averiguar el discriminante");
// The order here is the order of succession in Averigua_Discriminante, with Ñ between N and O.
const QString kAlfabeto = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");

// A column of TBBSDAGE or TBBSREEF and the member of T_clsDG that carries it;
// no text member: the file number (numero) or the data-checked flag.
struct ColumnaDG {
    const char* columna;
    // Null for a column that is not text; only then is numero looked at.
    QString T_clsDG::*texto;
    bool numero;
    // Read only by Grabar_Datos_Nuevos_REEF; the kDAGE entries leave it false and are stored
    // regardless.
    bool registro;  // written to the register copy
};

// Drives both leeDG and Grabar_Datos_Entidad, so a column added here is read and written at once
// and must exist in TBBSDAGE. An entry without a text member ends in DAGENREF or DAGEDATOSCOR;
// another number or flag needs a branch of its own in both loops.
constexpr ColumnaDG kDAGE[] = {
    {"DAGEFJ", &T_clsDG::DAGEFJ, false, false},
    {"DAGEFJE", &T_clsDG::DAGEFJE, false, false},
    {"DAGENIF", &T_clsDG::DAGENIF, false, false},
    {"DAGEDISCRI", &T_clsDG::DAGEDISCRI, false, false},
    {"DAGEDISMC", &T_clsDG::DAGEDISMC, false, false},
    {"DAGENREF", nullptr, true, false},
    {"DAGERAZSOCIAL", &T_clsDG::DAGERAZSOCIAL, false, false},
    {"DAGEDEPARTAMENTO", &T_clsDG::DAGEDEPARTAMENTO, false, false},
    {"DAGEDOMSOCIAL", &T_clsDG::DAGEDOMSOCIAL, false, false},
    {"DAGEMUNSOCIAL", &T_clsDG::DAGEMUNSOCIAL, false, false},
    {"DAGECPOSSOCIAL", &T_clsDG::DAGECPOSSOCIAL, false, false},
    {"DAGEWEBSOCIAL", &T_clsDG::DAGEWEBSOCIAL, false, false},
    {"DAGEEMAILSOCIAL", &T_clsDG::DAGEEMAILSOCIAL, false, false},
    {"DAGETFNOSOCIAL", &T_clsDG::DAGETFNOSOCIAL, false, false},
    {"DAGETFNOSOCIAL2", &T_clsDG::DAGETFNOSOCIAL2, false, false},
    {"DAGEFAXSOCIAL", &T_clsDG::DAGEFAXSOCIAL, false, false},
    {"DAGEDOMFISCAL", &T_clsDG::DAGEDOMFISCAL, false, false},
    {"DAGEMUNFISCAL", &T_clsDG::DAGEMUNFISCAL, false, false},
    {"DAGECPOSFISCAL", &T_clsDG::DAGECPOSFISCAL, false, false},
    {"DAGEEMAILFISCAL", &T_clsDG::DAGEEMAILFISCAL, false, false},
    {"DAGETFNOFISCAL", &T_clsDG::DAGETFNOFISCAL, false, false},
    {"DAGETFNOFISCAL2", &T_clsDG::DAGETFNOFISCAL2, false, false},
    {"DAGEFAXFISCAL", &T_clsDG::DAGEFAXFISCAL, false, false},
    {"DAGEDATOSCOR", nullptr, false, false},
};

// The register copy has no data-checked flag; it is read in this order.
constexpr ColumnaDG kREEF[] = {
    {"REEFFJ", &T_clsDG::DAGEFJ, false, true},
    {"REEFFJE", &T_clsDG::DAGEFJE, false, true},
    {"REEFNIF", &T_clsDG::DAGENIF, false, true},
    {"REEFDISCRI", &T_clsDG::DAGEDISCRI, false, true},
    {"REEFDISMC", &T_clsDG::DAGEDISMC, false, true},
    {"REEFNEXP", nullptr, true, true},
    {"REEFRAZSOCIAL", &T_clsDG::DAGERAZSOCIAL, false, true},
    {"REEFDEPARTAMENTO", &T_clsDG::DAGEDEPARTAMENTO, false, true},
    {"REEFDOMSOCIAL", &T_clsDG::DAGEDOMSOCIAL, false, false},
    {"REEFMUNSOCIAL", &T_clsDG::DAGEMUNSOCIAL, false, false},
    {"REEFCPOSSOCIAL", &T_clsDG::DAGECPOSSOCIAL, false, false},
    {"REEFWEBSOCIAL", &T_clsDG::DAGEWEBSOCIAL, false, false},
    {"REEFEMAILSOCIAL", &T_clsDG::DAGEEMAILSOCIAL, false, false},
    {"REEFTFNOSOCIAL", &T_clsDG::DAGETFNOSOCIAL, false, false},
    {"REEFTFNOSOCIAL2", &T_clsDG::DAGETFNOSOCIAL2, false, false},
    {"REEFFAXSOCIAL", &T_clsDG::DAGEFAXSOCIAL, false, false},
    {"REEFDOMFISCAL", &T_clsDG::DAGEDOMFISCAL, false, false},
    {"REEFMUNFISCAL", &T_clsDG::DAGEMUNFISCAL, false, false},
    {"REEFCPOSFISCAL", &T_clsDG::DAGECPOSFISCAL, false, false},
    {"REEFEMAILFISCAL", &T_clsDG::DAGEEMAILFISCAL, false, false},
    {"REEFTFNOFISCAL", &T_clsDG::DAGETFNOFISCAL, false, false},
    {"REEFTFNOFISCAL2", &T_clsDG::DAGETFNOFISCAL2, false, false},
    {"REEFFAXFISCAL", &T_clsDG::DAGEFAXFISCAL, false, false},
};

// The contact person's columns; the register copy's are the same with "RFPC" for "PECO".
struct ColumnaPC {
    // Must start with the four letters PECO, which columnaRFPC cuts off.
    const char* columna;
    QString T_clsPC::*texto;
};

// All of these are text, so the loops over this table need no choice of type.
constexpr ColumnaPC kPECO[] = {
    {"PECOFJ", &T_clsPC::PECOFJ},         {"PECONIF", &T_clsPC::PECONIF},
    {"PECODISCRI", &T_clsPC::PECODISCRI}, {"PECODNI", &T_clsPC::PECODNI},
    {"PECOLETRA", &T_clsPC::PECOLETRA},   {"PECONOMBRE", &T_clsPC::PECONOMBRE},
    {"PECODOM", &T_clsPC::PECODOM},       {"PECOMUN", &T_clsPC::PECOMUN},
    {"PECOCPOS", &T_clsPC::PECOCPOS},     {"PECOEMAIL", &T_clsPC::PECOEMAIL},
    {"PECOTFNO", &T_clsPC::PECOTFNO},     {"PECOTFNO2", &T_clsPC::PECOTFNO2},
    {"PECOFAX", &T_clsPC::PECOFAX},
};

QString columnaRFPC(const char* columnaPECO) {
    // "PECONIF" loses its first four letters and becomes "RFPCNIF".
    return QStringLiteral("RFPC") + QString::fromLatin1(columnaPECO).mid(4);
}

// A file number read through its text form. An empty (or null) one reads as 0
// rather than stopping the read; any other text that is no number still fails.
std::int32_t numero(const Value& valor) {
    // The text is trimmed only for the test: "   " gives 0, while "12" goes on to the conversion
    // and gives 12.
    const QString texto = valor.toText();
    if (texto.trimmed().isEmpty()) return 0;
    return Value(texto).toLong();
}

// Serves both tables of columns. The recordset must stand on a row, which callers check with vacio
// first. Members that no entry names keep their value, which matters for kREEF.
void leeDG(const RecordsetPtr& rs, T_clsDG& registro, std::span<const ColumnaDG> columnas) {
    for (const ColumnaDG& c : columnas) {
        const Value valor = rs->value(QString::fromLatin1(c.columna));
        if (c.texto) {
            registro.*c.texto = valor.toText();
        } else if (c.numero) {
            registro.DAGENREF = numero(valor);
        } else {
            // A null is settled here, before toBoolean is asked to convert it.
            registro.DAGEDATOSCOR = valor.isNull() ? false : valor.toBoolean();
        }
    }
}

// The same members are filled from either table; copiaRegistro only changes the column names asked
// for.
void leePC(const RecordsetPtr& rs, T_clsPC& registro, bool copiaRegistro) {
    for (const ColumnaPC& c : kPECO) {
        const QString columna =
            copiaRegistro ? columnaRFPC(c.columna) : QString::fromLatin1(c.columna);
        registro.*c.texto = rs->value(columna).toText();
    }
}

// Stores the pending row; a refusal is logged with its description alone and
// drops the row.
bool guarda(const RecordsetPtr& rs) {
    // Only the update is guarded: an error raised earlier by setValue leaves the calling method as
    // an exception. The entry is Plana, which the system log receives as a notice instead of an
    // error.
    try {
        rs->update();
        return true;
    } catch (const ProviderError& e) {
        ombrica::Registra(e.description(), ombrica::Clase::Plana);
        rs->cancelUpdate();
        return false;
    }
}

// The first row of the recordset to change, or a new one when it has none.
void filaParaEscribir(const RecordsetPtr& rs) {
    // When rows exist the recordset already stands on the first, and the setValue calls that
    // follow change that row; further matches stay untouched. This must come before the first
    // setValue, since an empty recordset has no row to take values.
    if (vacio(rs)) rs->addNew();
}

// consultaEntidad appends a further condition to this text, so it has to end inside its WHERE
// clause.
const QString kSqlEntidad =
    QStringLiteral("SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?");
const QString kSqlContacto =
    QStringLiteral("SELECT * FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ?");
const QString kSqlREEF =
    QStringLiteral("SELECT * FROM TBBSREEF WHERE REEFNIF = ? AND REEFDISCRI = ?");
const QString kSqlRFPC =
    QStringLiteral("SELECT * FROM TBBSRFPC WHERE RFPCNIF = ? AND RFPCDISCRI = ?");

// Connects and opens the entity's query; a failure is logged (after the
// connection operation's own entry) with the operation's message, when it has one.
bool abreEntidad(Marco& marco, const QString& sql, const std::vector<Value>& parametros,
                 const QString& base, const QString& contrasena, const QString& mensaje) {
    // The query is tried only after the connection succeeds. On true, marco.rs is open but may
    // hold no row.
    if (marco.conecta(base, contrasena) && marco.abre(sql, parametros)) return true;
    // Grabar_Datos_Nuevos_REEF passes an empty message, so its failure leaves just the connection
    // operation's entry.
    if (!mensaje.isEmpty()) ombrica::Registra(mensaje, ombrica::Clase::Error);
    return false;
}

// Builds the SQL text and its values together, so that the third "?" and the third value are
// either both present or both absent. Without a department the query can match several rows of one
// entity, and the callers then use the first.
std::vector<Value> consultaEntidad(const QString& nif, const QString& discriminante,
                                   const QString& departamento, QString* sql) {
    *sql = kSqlEntidad;
    std::vector<Value> parametros{Value(nif), Value(discriminante)};
    if (!departamento.isEmpty()) {
        *sql += QStringLiteral(" AND DAGEDEPARTAMENTO = ?");
        parametros.emplace_back(departamento);
    }
    return parametros;
}

}  // namespace

clsDG05::clsDG05() = default;
clsDG05::~clsDG05() = default;

// False means either a failure, which is logged, or no matching row, which is not.
bool clsDG05::Recuperar_Datos_Entidad(const QString& psNIF, const QString& psDiscriminante,
                                      const QString& psBase, T_clsDG& psEntidad,
                                      const QString& psContrasena, const QString& psDepartamento) {
    // Declared before any work so that its destructor releases recordset and connection on each
    // way out, exceptions included.
    Marco marco(vmoAdo_);
    QString sql;
    const auto parametros = consultaEntidad(psNIF, psDiscriminante, psDepartamento, &sql);
    if (!abreEntidad(marco, sql, parametros, psBase, psContrasena, kSinDatos)) return false;
    if (vacio(marco.rs)) return false;
    // Read into a copy so a failing column leaves the caller's record as it was.
    T_clsDG leido = psEntidad;
    leeDG(marco.rs, leido, kDAGE);
    // Reached only when every column has been read.
    psEntidad = std::move(leido);
    return true;
}

// Updates the entity's first row or adds one. The arguments only find the row: the key columns
// stored are those in psEntidad. Searching with "ZA" while DAGEDISCRI holds "ZB" stores "ZB", so a
// caller adding an entity must fill the keys in the record too.
bool clsDG05::Grabar_Datos_Entidad(const QString& psNIF, const QString& psDiscriminante,
                                   const QString& psBase, T_clsDG& psEntidad,
                                   const QString& psContrasena, const QString& psDepartamento) {
    Marco marco(vmoAdo_);
    QString sql;
    const auto parametros = consultaEntidad(psNIF, psDiscriminante, psDepartamento, &sql);
    if (!abreEntidad(marco, sql, parametros, psBase, psContrasena, kSinDatos)) return false;
    filaParaEscribir(marco.rs);
    for (const ColumnaDG& c : kDAGE) {
        const QString columna = QString::fromLatin1(c.columna);
        // The same three-way choice as in leeDG; the two must agree on which member an entry
        // without text stands for.
        if (c.texto) {
            marco.rs->setValue(columna, Value(psEntidad.*c.texto));
        } else if (c.numero) {
            marco.rs->setValue(columna, Value(psEntidad.DAGENREF));
        } else {
            marco.rs->setValue(columna, Value(psEntidad.DAGEDATOSCOR));
        }
    }
    // Nothing reaches the table before this: the values set above are pending, and a refused
    // update drops them together.
    return guarda(marco.rs);
}

// The result is the emptied record; the returned Value carries nothing.
Value clsDG05::Limpia_Datos_Entidad(T_clsDG& psEntidad) {
    psEntidad = T_clsDG();
    return Value();
}

bool clsDG05::Recuperar_Datos_Persona_Contacto(const QString& psNIF, const QString& psDiscriminante,
                                               const QString& psBase, T_clsPC& psPECO,
                                               const QString& psContrasena) {
    Marco marco(vmoAdo_);
    if (!abreEntidad(marco, kSqlContacto, {Value(psNIF), Value(psDiscriminante)}, psBase,
                     psContrasena, kSinDatos))
        return false;
    if (vacio(marco.rs)) return false;
    // Starts empty, not as a copy of the caller's record, because kPECO names every member of
    // T_clsPC and nothing has to be carried over.
    T_clsPC leido;
    leePC(marco.rs, leido, false);
    psPECO = std::move(leido);
    return true;
}

// As in Grabar_Datos_Entidad, the arguments find the row and psPECO supplies the keys that are
// stored.
bool clsDG05::Grabar_Datos_Persona_Contacto(const QString& psNIF, const QString& psDiscriminante,
                                            const QString& psBase, T_clsPC& psPECO,
                                            const QString& psContrasena) {
    Marco marco(vmoAdo_);
    if (!abreEntidad(marco, kSqlContacto, {Value(psNIF), Value(psDiscriminante)}, psBase,
                     psContrasena, kSinDatos))
        return false;
    filaParaEscribir(marco.rs);
    for (const ColumnaPC& c : kPECO)
        marco.rs->setValue(QString::fromLatin1(c.columna), Value(psPECO.*c.texto));
    return guarda(marco.rs);
}

Value clsDG05::Limpia_Datos_Persona_Contacto(T_clsPC& psPECO) {
    psPECO = T_clsPC();
    return Value();
}

// Looks up the key without a department, so a row in any department counts as existing.
Cod_Retorno clsDG05::Existe_Entidad(const QString& psNIF, const QString& psDiscriminante,
                                    const QString& psBase, const QString& psContrasena) {
    Marco marco(vmoAdo_);
    if (!abreEntidad(marco, kSqlEntidad, {Value(psNIF), Value(psDiscriminante)}, psBase,
                     psContrasena, kSinDatos))
        return Cod_Retorno::Error;
    // Only whether there is a row matters; no column is read.
    return vacio(marco.rs) ? Cod_Retorno::NoExiste : Cod_Retorno::Existe;
}

bool clsDG05::Recuperar_Datos_REEF(const QString& psNIF, const QString& psDiscriminante,
                                   const QString& psBase, T_clsDG& psDAGE,
                                   const QString& psContrasena) {
    Marco marco(vmoAdo_);
    if (!abreEntidad(marco, kSqlREEF, {Value(psNIF), Value(psDiscriminante)}, psBase, psContrasena,
                     kSinDatos))
        return false;
    if (vacio(marco.rs)) return false;
    // The copy is needed for more than failures: kREEF has no entry for DAGEDATOSCOR, so the
    // caller's flag survives only because it is copied here.
    T_clsDG leido = psDAGE;
    leeDG(marco.rs, leido, kREEF);
    psDAGE = std::move(leido);
    return true;
}

// Stores the identifying columns of the register copy, updating the first match or adding a row.
bool clsDG05::Grabar_Datos_Nuevos_REEF(const QString& psNIF, const QString& psDiscriminante,
                                       const QString& psBase, T_clsDG& psDAGE,
                                       const QString& psContrasena) {
    Marco marco(vmoAdo_);
    if (!abreEntidad(marco, kSqlREEF, {Value(psNIF), Value(psDiscriminante)}, psBase, psContrasena,
                     QString()))
        return false;
    filaParaEscribir(marco.rs);
    for (const ColumnaDG& c : kREEF) {
        // Only the first eight entries of kREEF pass, REEFFJ to REEFDEPARTAMENTO. The address,
        // telephone and mail columns are read by Recuperar_Datos_REEF but not set here, so an
        // existing row keeps them.
        if (!c.registro) continue;
        const QString columna = QString::fromLatin1(c.columna);
        if (c.texto) {
            marco.rs->setValue(columna, Value(psDAGE.*c.texto));
        } else {
            // REEFNEXP is the one entry without a text member, so no flag branch is needed.
            marco.rs->setValue(columna, Value(psDAGE.DAGENREF));
        }
    }
    // Called directly and not through guarda: a refusal reaches the caller as an exception,
    // without a log entry from here and without becoming false.
    marco.rs->update();
    return true;
}

bool clsDG05::Borrar_Datos_Nuevos_REEF(const QString& psNIF, const QString& psDiscriminante,
                                       const QString& psBase, const QString& psContrasena) {
    Marco marco(vmoAdo_);
    // Marco reads this in its destructor: the connection is let go without a call to
    // DesConectaADO.
    marco.cierraAlFinal = false;
    if (!marco.conecta(psBase, psContrasena)) return false;
    // Runs on the connection itself, so no recordset is opened. True means the statement ran, even
    // if no row matched; an error it raises is not caught here.
    marco.con->execute(QStringLiteral("DELETE FROM TBBSREEF WHERE REEFNIF = ? AND REEFDISCRI = ?"),
                       {Value(psNIF), Value(psDiscriminante)});
    return true;
}

bool clsDG05::Recuperar_Datos_RFPC(const QString& psNIF, const QString& psDiscriminante,
                                   const QString& psBase, T_clsPC& psPECO,
                                   const QString& psContrasena) {
    Marco marco(vmoAdo_);
    if (!abreEntidad(marco, kSqlRFPC, {Value(psNIF), Value(psDiscriminante)}, psBase, psContrasena,
                     kSinDatos))
        return false;
    if (vacio(marco.rs)) return false;
    T_clsPC leido;
    // True selects the RFPC names; the values still land in the PECO members.
    leePC(marco.rs, leido, true);
    psPECO = std::move(leido);
    return true;
}

// Returns the discriminant that follows the largest in use for psNIF, or an empty text when the
// connection or query fails. It reserves nothing: a second call before the row is stored gives the
// same answer.
QString clsDG05::Averigua_Discriminante(const QString& psNIF, const QString& psBase,
                                        const QString& psContrasena) {
    Marco marco(vmoAdo_);
    // "Z" first, without regard to case, and the largest by the column's own order.
    if (!abreEntidad(marco,
                     QStringLiteral("SELECT Max(DAGEDISCRI) AS DISCRI FROM TBBSDAGE WHERE "
                                    "DAGENIF = ? AND ucase(left(DAGEDISCRI, 1)) = 'Z'"),
                     {Value(psNIF)}, psBase, psContrasena, kSinDiscriminante))
        return QString();
    // Max without grouping gives one row even when nothing matches, with a null in it, so the
    // usual case of no discriminant shows as an empty text and not as an empty recordset.
    const QString mayor = vacio(marco.rs) ? QString() : marco.rs->value("DISCRI").toText();
    if (mayor.isEmpty()) return QStringLiteral("ZA");
    // Only the last letter counts; after the alphabet's last there is none.
    const int posicion = int(kAlfabeto.indexOf(mayor.back(), 0, Qt::CaseSensitive)) + 1;
    // For "ZA" the letter is at 0, the position becomes 1 and the result is "ZB"; for "ZN" 13
    // becomes 14 and gives "ZÑ".
    return QStringLiteral("Z") + kAlfabeto.mid(posicion, 1);
}
