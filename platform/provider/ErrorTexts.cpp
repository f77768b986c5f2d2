/*
 * Builds the Spanish messages the user reads and turns SQLite failures into an EngineError: an
 * error number, a text and a flag. After a failed call, systemErrno reads the handle before
 * another call changes its error state; its result goes with the result codes and the engine's
 * message to engineError. That function decides by result code first and by the wording of the
 * message only when the code is too general. Errors raised inside SQL functions travel through
 * SQLite as plain text, so markOwn tags them and engineError takes the tag off. Numbered run-time
 * errors go through runtime instead, which prefers its fixed text over the description it is
 * given.
 */
#include "platform/provider/ErrorTexts.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/provider/ProviderError.h"
#include "platform/system/WholeFile.h"

namespace kestro::data::errortexts {

QString objectClosed() {
    return QStringLiteral("No se permite realizar esta operación si el objeto está cerrado.");
}
QString objectOpen() {
    return QStringLiteral("No se permite realizar esta operación si el objeto está abierto.");
}
QString noCurrentRecord() {
    return QStringLiteral(
        "BOF o EOF es True, o el actual registro se eliminó; la operación solicitada requiere "
        "un registro actual.");
}
QString itemNotFound() {
    return QStringLiteral(
        "No se encontró el elemento en la colección que corresponde con el nombre o el ordinal "
        "solicitado.");
}
// The name follows the whole sentence, after its full stop, as in "... solicitado. (Precio)".
QString itemNotFound(const QString& name) { return itemNotFound() + " (" + name + ")"; }
QString notUpdatable() {
    return QStringLiteral(
        "El conjunto de registros actual no admite actualizaciones. Puede tratarse de una "
        "limitación del proveedor o del tipo de bloqueo seleccionado.");
}
QString rowNotLocated() {
    return QStringLiteral(
        "No se encuentra la fila para su actualización. Algunos valores han podido cambiar "
        "desde la última vez que se leyó.");
}
// Also the text engineError gives for SQLITE_MISMATCH and for a "datatype mismatch" message, where
// no field name is at hand. typeMismatchInField serves callers that know the field.
QString typeMismatch() {
    return QStringLiteral("No coinciden los tipos de datos en la expresión de criterios.");
}
QString typeMismatchInField(const QString& field) {
    return "No coinciden los tipos de datos en el campo '" + field + "'.";
}
QString fileNotFound(const QString& path) { return "No se encuentra el archivo '" + path + "'."; }
// The accented literals joined with + become QString through the const char* conversion, which
// reads UTF-8, so this source must stay saved as UTF-8 or the accents come out broken.
QString fileInUse(const QString& path) {
    return "No se pudo usar '" + path + "'; el archivo ya está en uso.";
}
QString exclusiveOrNoPermission(const QString& path) {
    return "No se puede abrir el archivo '" + path +
           "'. Está abierto en modo exclusivo por otro usuario o necesita permiso para ver sus "
           "datos.";
}
// engineError reaches this text two ways: from SQLITE_FULL, and from an I/O or open failure whose
// errno says the disk is full.
QString diskFull() { return QStringLiteral("El disco está lleno."); }
QString readOnly() {
    return QStringLiteral(
        "No se puede actualizar. La base de datos o el objeto es de sólo lectura.");
}

QString fieldTooSmall() {
    return QStringLiteral(
        "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. "
        "Intente insertar o pegar menos datos.");
}
// For callers that know the path. engineError does not get one and uses a shorter text of its own
// for SQLITE_CORRUPT and SQLITE_NOTADB.
QString unrecognizedFormat(const QString& path) {
    return "Formato de base de datos no reconocido '" + path + "'.";
}
QString fileNotWritten(const QString& path) {
    return "No se pudo escribir el archivo '" + path + "'.";
}
QString providerNotFound() {
    return QStringLiteral(
        "No se puede encontrar el proveedor. Es posible que no esté instalado correctamente.");
}
QString workgroupMissing() {
    return QStringLiteral(
        "No se puede iniciar la aplicación. Falta el archivo de información del grupo de "
        "trabajo o está abierto en modo exclusivo por otro usuario.");
}
QString notValidPassword() { return QStringLiteral("No es una contraseña válida."); }
QString exclusiveToChangePassword() {
    return QStringLiteral(
        "Debe abrir la base de datos en modo exclusivo para cambiar su contraseña.");
}
QString privateFolder() {
    return QStringLiteral("No se pudo crear la carpeta de trabajo privada.");
}
QString invalidStatement() {
    return QStringLiteral(
        "Instrucción SQL no válida; se esperaba 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' o "
        "'UPDATE'.");
}
// engineError also gives this for "no such column": a name in the statement that matches no field
// is reported as a parameter without a value.
QString missingParameters() {
    return QStringLiteral(
        "No se han especificado valores para algunos de los parámetros requeridos.");
}
QString syntaxError() { return QStringLiteral("Error de sintaxis en la instrucción SQL."); }
// The name is shown as given. engineError cuts a "main." or "temp." prefix off before calling
// this; other callers have to pass the name as the user should see it.
QString noSuchTable(const QString& name) {
    return "El motor de base de datos no puede encontrar la tabla o consulta de entrada '" + name +
           "'. Asegúrese de que existe y de que su nombre está escrito correctamente.";
}
QString objectExists(const QString& name) { return "El objeto '" + name + "' ya existe."; }
QString emptyQueryName() {
    return QStringLiteral("El nombre de una consulta guardada no puede estar vacío.");
}
QString badConnectionString() {
    return QStringLiteral("El formato de la cadena de inicialización no es válido.");
}
// The description is a finished message, kept whole behind the query's name: savedQuery("Ventas",
// syntaxError()) gives "Consulta guardada 'Ventas': Error de sintaxis en la instrucción SQL."
QString savedQuery(const QString& name, const QString& description) {
    return "Consulta guardada '" + name + "': " + description;
}
QString objectExistsInCollection() {
    return QStringLiteral(
        "No se puede anexar. Ya existe en la colección un objeto con ese nombre.");
}
QString fieldTwice(const QString& name) {
    return "No se puede definir un campo más de una vez. (" + name + ")";
}
QString propertyNotFound(const QString& name) {
    return "No se encontró la propiedad. (" + name + ")";
}
QString daoItemNotFound(const QString& name) {
    return "Elemento no encontrado en esta colección. (" + name + ")";
}

// The name may carry its table, since engineError removes just the "main." and "temp." prefixes
// from what the engine reports.
QString ambiguousField(const QString& name) {
    return "El campo especificado '" + name +
           "' podría hacer referencia a más de una tabla de las enumeradas en la cláusula FROM de "
           "la instrucción SQL.";
}

QString emptyStatement() { return QStringLiteral("Instrucción SQL no válida."); }
QString extraClosingParenthesis() {
    return QStringLiteral("Hay un paréntesis de cierre ) de más en la consulta.");
}
QString missingClosingParenthesis() {
    return QStringLiteral("Falta un paréntesis de cierre ) en la consulta.");
}
QString charactersAfterEnd() {
    return QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL.");
}
QString syntaxErrorInString() {
    return QStringLiteral("Error de sintaxis en la cadena en la expresión de consulta.");
}
QString syntaxErrorInDate() {
    return QStringLiteral("Error de sintaxis en la fecha en la expresión de consulta.");
}
QString invalidBrackets() { return QStringLiteral("Uso no válido de corchetes en el nombre."); }
// A QChar is one UTF-16 unit, so a character outside the basic plane can't be passed whole; its
// two halves would arrive as separate units.
QString unexpectedCharacter(QChar c) {
    return QStringLiteral("Error de sintaxis: carácter '%1' inesperado.").arg(c);
}
QString syntaxErrorInFrom() { return QStringLiteral("Error de sintaxis en la cláusula FROM."); }
QString syntaxErrorInJoin() { return QStringLiteral("Error de sintaxis en la operación JOIN."); }
QString joinNotSupported() { return QStringLiteral("Expresión JOIN no admitida."); }
QString missingOperator() {
    return QStringLiteral("Error de sintaxis (falta operador) en la expresión de consulta.");
}
QString syntaxErrorInUpdate() {
    return QStringLiteral("Error de sintaxis en la instrucción UPDATE.");
}
QString setTableNotJoined() {
    return QStringLiteral("La cláusula SET nombra una tabla que la instrucción UPDATE no combina.");
}
// Joined with + and not with chained arg() calls, where a "%2" inside the first table name would
// be taken for a place marker and replaced by the second name.
QString updateOfTwoTables(const QString& first, const QString& second) {
    return "Una instrucción UPDATE sólo puede cambiar los campos de una tabla: '" + first +
           "' y '" + second + "' aparecen ambas en su cláusula SET.";
}
QString updateOverOuterJoin() {
    return QStringLiteral("No se admite esta instrucción UPDATE sobre combinaciones externas.");
}
QString valueCountMismatch() {
    return QStringLiteral(
        "El número de valores de la consulta y el de campos de destino no coinciden.");
}
QString unknownInsertField(const QString& name) {
    return "La instrucción INSERT INTO contiene el siguiente nombre de campo desconocido: '" +
           name +
           "'. Asegúrese de que ha escrito el nombre correctamente e intente de nuevo la "
           "operación.";
}
QString noTargetTable(const QString& name) {
    return "No se encuentra la tabla de destino '" + name + "'.";
}
QString escapeOneCharacter() {
    return QStringLiteral("La expresión ESCAPE debe ser un solo carácter");
}

// This text and the four after it, like the literals in runtime, end without a full stop, unlike
// most sentences above; keep that in mind when joining them to other text.
QString invalidProcedureCall() {
    return QStringLiteral("Llamada a procedimiento o argumento no válidos");
}
QString overflow() { return QStringLiteral("Desbordamiento"); }
QString subscriptOutOfRange() { return QStringLiteral("El subíndice está fuera del intervalo"); }
QString divisionByZero() { return QStringLiteral("División por cero"); }
QString invalidUseOfNull() { return QStringLiteral("Uso no válido de Null"); }

// A known number gives its fixed text and the description is dropped, so 11 reads "División por
// cero" whatever was passed. An unlisted number gives the description unchanged, even if it is
// empty.
QString runtime(int number, const QString& description) {
    switch (number) {
        case 5:
            return invalidProcedureCall();
        case 6:
            return overflow();
        // This wording differs from typeMismatch(), which speaks of a criteria expression; the two
        // are not interchangeable.
        case 13:
            return QStringLiteral("No coinciden los tipos");
        case 9:
            return subscriptOutOfRange();
        case 11:
            return divisionByZero();
        case 91:
            return QStringLiteral("Variable de objeto o bloque With no establecida");
        case 94:
            return invalidUseOfNull();
        case 380:
            return QStringLiteral("Valor de propiedad no válido");
        default:
            return description;
    }
}

// The what() text is read as UTF-8 and shows up only when the number is not one of those listed
// above.
QString runtime(const ValueError& error) {
    return runtime(error.number(), QString::fromStdString(error.what()));
}

namespace {

// A control character that ordinary message text does not start with. Being first, it also keeps a
// marked message from matching the startsWith tests in engineError.
const QChar kOwnMark(0x1);

// What follows "prefix" in the engine's message, without its schema.
QString nameAfter(const QString& message, const QString& prefix) {
    // The prefix must occur in the message, as the position is not checked. "no such table:
    // main.Orders" with ":" leaves "main.Orders" once trimmed.
    QString name = message.mid(message.indexOf(prefix) + prefix.size()).trimmed();
    const int dot = name.indexOf(u'.');
    // Only these two schema names are cut: "main.Orders" has its dot at 4 and becomes "Orders",
    // while "Orders.Id" keeps its table, so a field can be shown with the table it belongs to.
    if (name.startsWith(QLatin1String("main.")) || name.startsWith(QLatin1String("temp.")))
        name = name.mid(dot + 1);
    return name;
}

// Gives the token SQLite complains about, or an empty string if the message quotes none. For near
// "FORM": syntax error, the token starts at 6, past near and its opening quote, and ends at 10,
// which yields FORM.
QString quotedNear(const QString& message) {
    const int start = message.indexOf(QLatin1String("near \""));
    if (start < 0) return QString();
    // The closing quote is sought together with its colon, so a lone double quote inside the token
    // does not end it early.
    const int end = message.indexOf(QLatin1String("\":"), start + 6);
    return end < 0 ? QString() : message.mid(start + 6, end - start - 6);
}

// Needs the extended result code: the primary code is the same for every constraint. These results
// set the last field to true, while the other results of engineError set it to false.
EngineError constraintError(int extendedCode, const QString& message) {
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_NOTNULL:
            // SQLite writes "NOT NULL constraint failed: Clientes.Nombre", so the message shows
            // 'Clientes.Nombre', table included.
            return {errors::Generic,
                    "El campo '" + nameAfter(message, QStringLiteral("failed:")) +
                        "' no puede contener un valor nulo porque la propiedad Requerido para "
                        "este campo está establecida en True. Escriba un valor en este campo.",
                    true};
        case SQLITE_CONSTRAINT_CHECK:
            return {errors::Generic,
                    QStringLiteral("Uno o más valores no están permitidos por la regla de "
                                   "validación establecida para la tabla. Escriba un valor que "
                                   "la expresión de este campo pueda aceptar."),
                    true};
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return {errors::Generic,
                    QStringLiteral("No se puede agregar o cambiar el registro porque se "
                                   "necesita un registro relacionado en otra tabla."),
                    true};
        // Takes unique and primary key violations, and also a bare SQLITE_CONSTRAINT passed
        // without its extended part. A constraint kind that needs its own text must get a case
        // above.
        default:
            return {errors::Generic,
                    QStringLiteral(
                        "Los cambios solicitados en la tabla no se realizaron correctamente "
                        "porque crearían valores duplicados en el índice, clave principal o "
                        "relación. Cambie los datos en el campo o los campos que contienen "
                        "datos duplicados, quite el índice o vuelva a definirlo para permitir "
                        "entradas duplicadas e inténtelo de nuevo."),
                    true};
    }
}

}  // namespace

// For errors raised by SQL functions, whose text is already fit for the user. engineError removes
// one mark, so a message must be marked once and must pass through engineError before it is shown.
QString markOwn(const QString& message) { return kOwnMark + message; }

// Gives the errno behind the last failure on this handle, or 0 without a handle. For a file that
// could not be opened it also asks the file system, and answers ENOSPC when there is no room left,
// whatever errno SQLite kept.
int systemErrno(sqlite3* db) {
    if (!db) return 0;
    const int err = sqlite3_system_errno(db);
    const char* file = sqlite3_db_filename(db, "main");
    // The mask drops the extended part of the code. The file name is empty for in-memory and
    // temporary databases, which have no folder to ask about.
    if ((sqlite3_errcode(db) & 0xff) != SQLITE_CANTOPEN || !file || !*file) return err;
    struct statvfs fs {};
    // The folder is examined, not the file, because the file that failed to open may not exist.
    // SQLite gives the name in UTF-8, while statvfs needs the system's file name encoding. No room
    // means no free inode or no block available to ordinary users.
    const QByteArray folder = QFile::encodeName(QFileInfo(QString::fromUtf8(file)).absolutePath());
    // A file system without a count of inodes gives 0 for both.
    if (::statvfs(folder.constData(), &fs) == 0 &&
        ((fs.f_files > 0 && fs.f_favail == 0) || fs.f_bavail == 0))
        return ENOSPC;
    // Reached when there is room, or when statvfs itself failed; SQLite's own errno then stands.
    return err;
}

// Expects a real failure: there is no success case, and code 0 would end as a text test or the
// unspecified error. The order of the tests matters, with errno first, then the primary code, then
// the message.
EngineError engineError(int code, int extendedCode, const QString& message, int systemErrno) {
    // Must come before the switch, which would report these codes as a disk or open error and hide
    // the full disk. The mask lets extended codes in too: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    if (((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN) &&
        kestro::system::isDiskFullError(systemErrno))
        return {errors::Generic, diskFull(), false};
    switch (code & 0xff) {
        case SQLITE_CONSTRAINT:
            return constraintError(extendedCode, message);
        case SQLITE_MISMATCH:
            return {errors::TypeMismatch, typeMismatch(), false};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {errors::Generic,
                    QStringLiteral("No se pudo actualizar; bloqueado actualmente por otra "
                                   "sesión en este equipo."),
                    false};
        case SQLITE_READONLY:
            return {errors::Generic, readOnly(), false};
        case SQLITE_FULL:
            return {errors::Generic, diskFull(), false};
        case SQLITE_IOERR:
            return {errors::Generic, QStringLiteral("Error de disco o de red."), false};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {errors::Generic, QStringLiteral("Formato de base de datos no reconocido."),
                    false};
        case SQLITE_CANTOPEN:
            return {errors::Generic, QStringLiteral("No se puede abrir el archivo."), false};
        // SQLITE_ERROR, the general code for a statement that fails to compile or run, lands here
        // and goes on to the message tests.
        default:
            break;
    }
    // The engine gives one code for these; its message tells them apart.
    if (message.startsWith(QLatin1String("no such table")))
        return {errors::NoSuchTable, noSuchTable(nameAfter(message, QStringLiteral(":"))), false};
    // The missing name is not passed on; the user just learns that a parameter has no value.
    if (message.startsWith(QLatin1String("no such column")))
        return {errors::NoSuchColumn, missingParameters(), false};
    if (message.startsWith(QLatin1String("no such function")))
        return {errors::Syntax,
                "Función '" + nameAfter(message, QStringLiteral(":")) +
                    "' no definida en la expresión.",
                false};
    if (message.startsWith(QLatin1String("wrong number of arguments")))
        return {errors::Syntax,
                QStringLiteral("Número incorrecto de argumentos utilizados con la función en la "
                               "expresión de consulta."),
                false};
    // Searched anywhere in the message, because SQLite puts the quoted token ahead of the phrase
    // "syntax error".
    if (message.contains(QLatin1String("syntax error")) ||
        message.contains(QLatin1String("incomplete input"))) {
        // Empty for "incomplete input", which quotes no token; the general syntax text is used
        // then.
        const QString near = quotedNear(message);
        return {errors::Syntax,
                near.isEmpty()
                    ? syntaxError()
                    : "Error de sintaxis en la instrucción SQL, cerca de '" + near + "'.",
                false};
    }
    // SQLITE_MISMATCH has already returned above; this catches the same complaint when it arrives
    // under another code.
    if (message.contains(QLatin1String("datatype mismatch")))
        return {errors::TypeMismatch, typeMismatch(), false};
    if (message.startsWith(QLatin1String("ambiguous column name")))
        return {errors::Syntax, ambiguousField(nameAfter(message, QStringLiteral(":"))), false};
    // Two engine wordings share one text: "sub-select returns 2 columns - expected 1" and "row
    // value misused".
    if (message.startsWith(QLatin1String("sub-select returns")) ||
        message.startsWith(QLatin1String("row value misused")))
        return {errors::Syntax,
                QStringLiteral("Ha escrito una subconsulta que puede devolver más de un campo sin "
                               "utilizar la palabra reservada EXISTS en la cláusula FROM de la "
                               "consulta principal. Corrija la instrucción SELECT de la "
                               "subconsulta para solicitar un único campo."),
                false};
    if (message.startsWith(QLatin1String("misuse of aggregate")))
        return {errors::Syntax,
                "No se puede tener una función de agregado en la cláusula WHERE (" +
                    nameAfter(message, QStringLiteral("function")) + ").",
                false};
    // The statement's own functions give their errors in Spanish already; the
    // engine's own texts are English, and the user never reads those.
    if (message.startsWith(kOwnMark)) return {errors::Generic, message.mid(1), false};
    // The engine's text is dropped here, so a message whose wording none of the tests knows
    // reaches the user without detail. The tests depend on SQLite's exact English wording and
    // letter case; check them when the library is updated.
    return {errors::Generic, QStringLiteral("Error no especificado en el motor de datos."), false};
}

}  // namespace kestro::data::errortexts
