/*
 * Builds a package for a test: a zip holding a SQLite database, a log and any extra members.
 * PackageContents describes it all in memory; samplePackage() fills one in, and
 * shippedSamplePackage() starts from that and widens it. makePackage() then writes each part into
 * a temporary folder, encrypts the database when there is a password, and zips the parts. The
 * schema statements come from createTablesFrom(), and the rows are inserted only after they have
 * run. Failures come back as false with a text in the caller's error string.
 */
#include "tests/support/PackageMaker.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/profile/Windows1252.h"
#include "platform/provider/Connection.h"
#include "platform/provider/Envelope.h"
#include "platform/provider/JetDialect.h"
#include "platform/zip/Zip.h"

namespace kestro::test {
namespace {

// Returns false in every case, so that a caller can set the error and leave in one statement; a
// null error just drops the text.
bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

bool run(sqlite3* db, const QString& sql, QString* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The message belongs to SQLite and is null on success, so it is copied before being freed;
    // freeing null does nothing.
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    return rc == SQLITE_OK || fail(error, sql.left(60) + ": " + text);
}

// Prepares one INSERT and runs it again for each row. Three columns give "VALUES (?,?,?)"; the
// table and column names go into the text as they are, since a placeholder can only stand for a
// value. A table without columns therefore fails at the prepare, even if it has no rows.
bool insertRows(sqlite3* db, const TableRows& t, QString* error) {
    QStringList marks;
    for (int i = 0; i < t.columns.size(); ++i) marks << QStringLiteral("?");
    const QString sql = "INSERT INTO " + t.table + " (" + t.columns.join(',') + ") VALUES (" +
                        marks.join(',') + ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return fail(error, t.table + ": " + QString::fromUtf8(sqlite3_errmsg(db)));
    bool ok = true;
    for (const auto& row : t.rows) {
        // A statement that has been stepped refuses new bindings until it is reset; on the first
        // row the reset does nothing.
        sqlite3_reset(st);
        // SQLite numbers parameters from 1, hence i + 1. A row shorter than the column list is
        // filled up with nulls, and values beyond the last column are ignored.
        for (int i = 0; i < t.columns.size(); ++i)
            data::Connection::bind(st, i + 1, i < row.size() ? row[i] : Value::null());
        if (sqlite3_step(st) != SQLITE_DONE) {
            ok = fail(error, t.table + ": " + QString::fromUtf8(sqlite3_errmsg(db)));
            break;
        }
    }
    // Reached after a failed row too: sqlite3_close() refuses to close a connection that still has
    // a statement open.
    sqlite3_finalize(st);
    return ok;
}

// Creates the database at path inside a single transaction, schema first and then the rows in the
// order of contents.tables, so a table that others refer to should come before them.
bool writeDatabase(const PackageContents& contents, const QString& path, QString* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        // A failed open usually still hands back a connection, which has to be closed; closing
        // null is harmless.
        sqlite3_close(db);
        return fail(error, "cannot create " + path);
    }
    // SQLite keeps added functions per connection, so they are registered on this one before any
    // statement runs.
    data::jet::registerFunctions(db);
    bool ok = run(db, QStringLiteral("BEGIN"), error);
    // Once ok is false nothing more runs, so error keeps the text of the first failure. COMMIT is
    // skipped as well, and closing the connection rolls the transaction back.
    for (const QString& s : contents.schema) ok = ok && run(db, s, error);
    for (const auto& t : contents.tables) ok = ok && insertRows(db, t, error);
    ok = ok && run(db, QStringLiteral("COMMIT"), error);
    sqlite3_close(db);
    return ok;
}

}  // namespace

// Gives the CREATE TABLE statements of one file, without their semicolons, for the tables named,
// or for every table when the list is empty. A file that cannot be opened gives an empty list, the
// same as a file with no match.
QStringList createTablesFrom(const QString& sqlFile, const QStringList& tables) {
    QFile file(sqlFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text;
    // Whole-line comments go before the text is split, so a semicolon inside one does not cut a
    // statement in two and a comment above a CREATE does not hide it from the anchored pattern. A
    // comment after code on the same line stays in.
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (!line.trimmed().startsWith(QLatin1String("--"))) text += line + '\n';
    QStringList result;
    // Matches a bare table name right after CREATE TABLE; statements of other kinds, such as
    // CREATE INDEX, are passed over.
    static const QRegularExpression name(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : text.split(';')) {
        const QString s = part.trimmed();
        const auto m = name.match(s);
        if (!m.hasMatch()) continue;
        if (tables.isEmpty() || tables.contains(m.captured(1), Qt::CaseInsensitive)) result << s;
    }
    return result;
}

// Keeps the order of the files, then the order within each; a table defined in two of them comes
// out twice.
QStringList createTablesFrom(const QStringList& sqlFiles, const QStringList& tables) {
    QStringList result;
    for (const QString& file : sqlFiles) result += createTablesFrom(file, tables);
    return result;
}

// Gives only the paths; createTablesFrom() does the reading.
QStringList loadSchemaFiles(const QString& sourceFolder) {
    return {sourceFolder + QStringLiteral("/data/schema/dg.sql"),
            sourceFolder + QStringLiteral("/data/schema/la.sql")};
}

// Each value starts after a label padded to 22 characters. The responsible person's id is padded
// or cut to exactly 9, then come three spaces, so the name always starts after 22 + 9 + 3 = 34
// characters, however long the id is.
QStringList logFor(const QString& nif, const QString& dniResponsable,
                   const QString& nombreResponsable) {
    return {
        QStringLiteral("DEPARTAMENTO DE EMPLEO Y FORMACION"),
        QStringLiteral("Programa Fendor - datos de solicitud"),
        QString(),
        QStringLiteral("Fecha de emision:     01/03/2005"),
        QString(),
        QStringLiteral("Base de datos:        DBBSJLAD.mde"),
        QString(),
        QStringLiteral("NIF de la entidad:    ") + nif,
        QString(),
        QStringLiteral("Responsable:          ") + dniResponsable.leftJustified(9, ' ', true) +
            QStringLiteral("   ") + nombreResponsable,
    };
}

// The temporary folder and all in it, the unencrypted database included, are removed on return, so
// the zip has to be made before that. Members go in as database, log, extras. The databaseName
// must differ from the working names used here (plain.db, log.txt, extra0 and so on), because they
// share the folder.
bool makePackage(const PackageContents& contents, const QString& packagePath, QString* error) {
    QTemporaryDir work;
    if (!work.isValid()) return fail(error, QStringLiteral("no temporary folder"));
    QList<zip::Source> members;
    if (contents.withDatabase) {
        const QString plain = work.filePath(QStringLiteral("plain.db"));
        const QString database = work.filePath(contents.databaseName);
        if (!writeDatabase(contents, plain, error)) return false;
        if (contents.password.isEmpty()) {
            // A database left without a password, as no package should be.
            if (!QFile::copy(plain, database)) return fail(error, "cannot copy " + plain);
        } else {
            // Encryption works from a finished file to another one, which is why the plain
            // database is written and closed first.
            const auto result = data::envelope::encryptFile(plain, database, contents.password);
            if (!result.ok()) return fail(error, result.message);
        }
        members << zip::Source{database, contents.databaseName};
    }
    if (contents.withLog) {
        const QString log = work.filePath(QStringLiteral("log.txt"));
        QFile file(log);
        if (!file.open(QIODevice::WriteOnly))
            return fail(error, QStringLiteral("cannot write the log"));
        // One byte per character: the "ñ" of the sample's "Begoña" is the single byte F1, not the
        // two of UTF-8. Lines end in CR LF, the last one too.
        file.write(text::toWindows1252(contents.logLines.join(QStringLiteral("\r\n")) +
                                       QStringLiteral("\r\n")));
        // Closed here so that the buffered bytes are on disk when the zip reads the file.
        file.close();
        members << zip::Source{log, contents.logName};
    }
    for (int i = 0; i < contents.extras.size(); ++i) {
        // Named by position on disk, so a member name with folders or odd characters matters only
        // inside the zip.
        const QString path = work.filePath(QStringLiteral("extra%1").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return fail(error, QStringLiteral("cannot write a member"));
        file.write(contents.extras[i].content);
        file.close();
        members << zip::Source{path, contents.extras[i].name};
    }
    // zip::create() reports by exception; it is turned into the false and text that the other
    // steps give.
    try {
        zip::create(packagePath, members);
    } catch (const zip::ZipError& e) {
        return fail(error, e.message());
    }
    return true;
}

// Every row carries the given nif and the discriminator "001", which tie the tables together. Some
// texts have outer spaces and one name an apostrophe; the apostrophe needs no escaping, as values
// are bound and never pasted into the SQL.
PackageContents samplePackage(const QStringList& schema, const QString& nif,
                              const QString& password) {
    PackageContents contents;
    contents.schema = schema;
    contents.password = password;
    contents.logLines =
        logFor(nif, QStringLiteral("11111111H"), QStringLiteral("Begoña Ibarra Ruiz"));
    const QString d = QStringLiteral("001");
    const auto n = Value::null();
    contents.tables << TableRows{
        QStringLiteral("TBBSDAGE"),
        {"DAGEFJ", "DAGEFJE", "DAGENIF", "DAGEDISCRI", "DAGERAZSOCIAL", "DAGEDEPARTAMENTO",
         "DAGEDOMSOCIAL", "DAGEMUNSOCIAL", "DAGECPOSSOCIAL", "DAGEEMAILSOCIAL", "DAGETFNOSOCIAL",
         "DAGEDATOSCOR"},
        {{"G", "01", nif, d, "Asociación Ejemplo de Inserción", "Formación", "Calle Mayor 1",
          "48020", "48001", "ejemplo@example.org", "944000000", false}}};
    contents.tables << TableRows{
        QStringLiteral("TBBSPECO"),
        {"PECOFJ", "PECONIF", "PECODISCRI", "PECODNI", "PECOLETRA", "PECONOMBRE", "PECODOM",
         "PECOMUN", "PECOCPOS", "PECOTFNO"},
        {{" G ", nif, d, "22222222", " J ", "  Itziar O'Donnell Etxeberria ", "Calle Mayor 1",
          "48020", "48001", n}}};
    contents.tables << TableRows{
        QStringLiteral("TBBSREPR"),
        {"REPRFJ", "REPRNIF", "REPRDISCRI", "REPRDNI", "REPRLETRA", "REPRNOMBRE", "REPRTIRE"},
        {{"G", nif, d, "33333333", "P", " Mikel Arana Goikoetxea ", "01"}}};
    contents.tables << TableRows{
        QStringLiteral("TBBSCPROM"),
        {"CPROMNIF", "CPROMDISCRI", "CPROMSUBTIPO", "CPROMIDPRO", "CPROMCOD", "CPROMDESC"},
        {{nif, d, "IL", int16_t(1), "C01", "Compromiso de contratación"}}};
    // The order matters beyond this function: shippedSamplePackage() appends rows by position and
    // reads back columns 2 (BSLA_IDPRO), 5 (BSLA_SUBTIPO) and 16 (BSLA_TOTAL), counted from 0. A
    // column added or moved here must be followed there.
    const QStringList projectColumns = {
        "BSLA_NIF",     "BSLA_DISCRIMI",    "BSLA_IDPRO",       "BSLA_SERV",     "BSLA_TIPO",
        "BSLA_SUBTIPO", "BSLA_ANIO",        "BSLA_NUMEXP",      "BSLA_ACCI",     "BSLA_DENCOR",
        "BSLA_IN_TIPO", "BSLA_PROSPECCION", "BSLA_HORAS_PROSP", "BSLA_DESCFORM", "BSLA_CENTROFORMA",
        "BSLA_INGPRO",  "BSLA_TOTAL",       "BSLA_VALIDADO",    "BSLA_BLOQUEO"};
    contents.tables << TableRows{
        QStringLiteral("TBBSILPR"),
        projectColumns,
        {{nif, d, int16_t(1), "EM", "FD", "IL", "2005", int16_t(17), "1",
          "Inserción laboral en hostelería", "01", "Visitas a empresas del sector", 40.0,
          "Curso de cocina", "Centro de formación Ejemplo", n, 1000.0, false, false},
         {nif, d, int16_t(2), "EM", "FD", "AC", "2005", int16_t(18), "2",
          "Acompañamiento al empleo", "02", n, n, n, n, 0.0, 500.0, false, false}}};
    // Only project 1 has a row here, with no amount asked and a grant of 900 against a total of
    // 1000.
    contents.tables << TableRows{QStringLiteral("TBBSILPR_G"),
                                 {"BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO",
                                  "ImporteProySolicitado", "ImporteSubvProyecto", "BSLA_TOTAL_F"},
                                 {{nif, d, "IL", int16_t(1), n, 900.0, 1000.0}}};
    // The leading columns of the detail tables below. The subtype comes before the project id, the
    // reverse of projectColumns.
    const QStringList keyed = {"BSLA_NIF", "BSLA_DISCRIMI", "BSLA_SUBTIPO", "BSLA_IDPRO"};
    contents.tables << TableRows{
        QStringLiteral("TBBSILCB"),
        keyed + QStringList{"BSLA_IDCB", "BSLA_DESCRIPCION", "BSLA_IMPORTE"},
        {{nif, d, "IL", int16_t(1), int16_t(1), "Cocina industrial", 300.0}}};
    contents.tables << TableRows{
        QStringLiteral("TBBSILCO"),
        keyed + QStringList{"BSLA_IDCO", "BSLA_DESCRIPCION", "BSLA_IMPORTE"},
        {{nif, d, "IL", int16_t(1), int16_t(1), "Aula", 200.0}}};
    contents.tables << TableRows{
        QStringLiteral("TBBSILCP"),
        keyed + QStringList{"BSLA_IDCP", "BSLA_DESCRIPCION", "BSLA_IMPORTE"},
        {{nif, d, "IL", int16_t(1), int16_t(1), "Material", 100.0}}};
    // The two expenses add up to project 1's BSLA_TOTAL, 600 + 400 = 1000, and the 600 equals the
    // sum of the three tables above, 300 + 200 + 100. Change one amount and the others no longer
    // agree.
    contents.tables << TableRows{
        QStringLiteral("TBBSILGC"),
        keyed + QStringList{"BSLA_IDGASTO", "BSLA_TIPO", "BSLA_CONCEPTO", "BSLA_IMPORTE"},
        {{nif, d, "IL", int16_t(1), int16_t(1), "1", "Personal de gestión", 600.0},
         {nif, d, "IL", int16_t(1), int16_t(2), "3", "Docentes externos", 400.0}}};
    contents.tables << TableRows{
        QStringLiteral("TBBSILIN"),
        keyed + QStringList{"BSLA_IDING", "BSLA_ENTIDAD", "BSLA_IMPORTE"},
        {{nif, d, "IL", int16_t(1), int16_t(1), "Ayuntamiento de Ejemplo", 150.0}}};
    contents.tables << TableRows{QStringLiteral("TBBSILAU"),
                                 {"NIF", "DISCRIMI", "DNI", "NOMBRE", "TIPO"},
                                 {{nif, d, " 44444444 ", " Ane Zubiri ", "A "}}};
    return contents;
}

namespace {

// Finds a table by its exact name, or appends an empty one whose columns the caller must fill. The
// reference points into contents.tables, so appending a table may invalidate it.
TableRows& tableOf(PackageContents& contents, const QString& name) {
    for (TableRows& t : contents.tables)
        if (t.table == name) return t;
    contents.tables << TableRows{name, {}, {}};
    return contents.tables.last();
}

}  // namespace

PackageContents shippedSamplePackage(const QStringList& schema, const QString& nif,
                                     const QString& password) {
    PackageContents contents = samplePackage(schema, nif, password);
    const QString d = QStringLiteral("001");
    const Value n = Value::null();
    // Beside the two projects above, one of each variant of the project menu
    // and data screen: partners ("ES"), advised companies ("AC"), created
    // companies ("IL" with insertion type "CP"), and the subtypes "80" (no
    // specific data, expenses nor income) and "87" (no participants).
    struct Proyecto {
        // Holds only what differs between the added projects; the rest is the same for all and is
        // written in the loop below. The texts are UTF-8 bytes, hence fromUtf8() there.
        int16_t id;
        const char* subtipo;
        int16_t expediente;
        const char* acci;
        const char* nombre;
        const char* inTipo;
        Value prospeccion, descForm, centro;
        double total;
    };
    const Value centro = QStringLiteral("Centro de formación Ejemplo");
    // Ids 3 to 7 and file numbers 19 to 23 carry on from the 1, 2 and 17, 18 of samplePackage().
    const Proyecto nuevos[] = {
        {3, "ES", 19, "1", "Empresa de inserción Ejemplo", "01", n, n, n, 6000.0},
        {4, "AC", 20, "2", "Asesoramiento a empresas", "02",
         QStringLiteral("Visitas a pequeñas empresas"), n, n, 800.0},
        {5, "IL", 21, "1", "Creación de empresas", "CP", n, QStringLiteral("Taller de autoempleo"),
         centro, 1200.0},
        {6, "80", 22, "1", "Formación y empleo en jardinería", "01", n,
         QStringLiteral("Curso de jardinería"), centro, 3000.0},
        {7, "87", 23, "2", "Proyecto singular de reciclaje", "02", n, n, n, 2500.0}};
    // This reference stays good while the other tables are fetched, since samplePackage() has made
    // them all and tableOf() appends nothing.
    TableRows& proyectos = tableOf(contents, QStringLiteral("TBBSILPR"));
    for (const Proyecto& p : nuevos)
        proyectos.rows << QList<Value>{nif,
                                       d,
                                       p.id,
                                       "EM",
                                       "FD",
                                       QString::fromUtf8(p.subtipo),
                                       "2005",
                                       p.expediente,
                                       QString::fromUtf8(p.acci),
                                       QString::fromUtf8(p.nombre),
                                       QString::fromUtf8(p.inTipo),
                                       p.prospeccion,
                                       n,
                                       p.descForm,
                                       p.centro,
                                       0.0,
                                       p.total,
                                       false,
                                       false};
    // Every project granted: the amount asked, the grant and the total to
    // justify, as the department's package gives them. The grant is the total
    // to justify: the expense menu works the justified amount out from the
    // one, the income screen from the other, and they must agree.
    TableRows& concedidos = tableOf(contents, QStringLiteral("TBBSILPR_G"));
    // The base row for project 1 goes first; otherwise that project would have two grants, one of
    // 900 and one of 1000.
    concedidos.rows.clear();
    // Runs over all seven projects, the two of samplePackage() included. Project 3 has p[5] "ES",
    // p[2] 3 and p[16] 6000, which gives "ES", 3, 6000, 6000, 6000: subtype before id, as this
    // table's columns have it.
    for (const QList<Value>& p : proyectos.rows) {
        const double total = p[16].toDouble();
        concedidos.rows << QList<Value>{nif, d, p[5], p[2], total, total, total};
    }
    // An income for project 3, in the order subtype, project id, income id: "ES", 3, 2. Income 1
    // is the one of project 1.
    tableOf(contents, QStringLiteral("TBBSILIN")).rows
        << QList<Value>{nif, d, "ES", int16_t(3), int16_t(2), "Diputación de Ejemplo", 600.0};
    return contents;
}

}  // namespace kestro::test
