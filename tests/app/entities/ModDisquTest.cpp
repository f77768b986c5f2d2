#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include "app/entities/ModDisqu.h"
#include "app/shell/Strings.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/files/Scratch.h"
#include "platform/zip/Zip.h"
#include "tests/app/entities/LoadFixture.h"
#include "tests/support/Hijo.h"

using namespace kestro::test;
using kestro::Value;

namespace {

// One cell of a package table, by row and column position.
Value& cell(PackageContents& contents, const QString& table, int row, int column) {
    for (auto& t : contents.tables)
        if (t.table == table) return t.rows[row][column];
    throw std::logic_error("no such table");
}

class ModDisquTest : public LoadFixture {
  protected:
    // Unpack and check as the load screen does; true when the package may be loaded.
    bool unpackAndCheck(const QString& package, const QString& nif = kNIF,
                        const QString& clave = kClave) {
        if (!ModDisqu::fm_Descomprimir_Origen(package)) return false;
        selectInsertion();
        return ModDisqu::fm_Comprobar_Entidad(nif, clave);
    }
    void expectOnlyMessage(const QString& text) {
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, text);
        EXPECT_EQ(modal.last().icon, TI_Error);
    }
    void expectFoldersEmpty() {
        EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Descompresion()).isEmpty());
        EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Trabajo()).isEmpty());
    }
};

TEST_F(ModDisquTest, GoodPackageLoadsEntityProjectsAndIndexRows) {
    const QString package = make(sample());
    // The typed NIF is compared trimmed and without regard to case; the password is upper-cased.
    ASSERT_TRUE(unpackAndCheck(package, " g00123456 ", "muestra05"));
    EXPECT_EQ(vgsCargaDNIResp, "11111111H");
    EXPECT_EQ(vgsCargaNombreResp, QString::fromUtf8("Begoña Ibarra Ruiz"));
    ASSERT_TRUE(ModDisqu::fm_Cargar_Datos("muestra05"));
    EXPECT_EQ(modal.count(), 0);

    EXPECT_EQ(dgValue("SELECT DAGERAZSOCIAL FROM TBBSDAGE WHERE DAGENIF='G00123456'"),
              QString::fromUtf8("Asociación Ejemplo de Inserción"));
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSCPROM"), "1");
    // Row-by-row copies: values trimmed, a quote kept, Null as empty text.
    EXPECT_EQ(dgValue("SELECT PECONOMBRE FROM TBBSPECO"), "Itziar O'Donnell Etxeberria");
    EXPECT_EQ(dgValue("SELECT PECOFJ || '|' || PECOLETRA || '|' || PECOTFNO FROM TBBSPECO"),
              "G|J|");
    EXPECT_EQ(dgValue("SELECT REPRNOMBRE FROM TBBSREPR"), "Mikel Arana Goikoetxea");
    EXPECT_EQ(laValue("SELECT DNI || '|' || NOMBRE || '|' || TIPO FROM TBBSILAU"),
              "44444444|Ane Zubiri|A");

    for (const char* table :
         {"TBBSILPR", "TBBSILPR_G", "TBBSILCB", "TBBSILCO", "TBBSILCP", "TBBSILGC", "TBBSILIN"})
        EXPECT_NE(laValue(QString("SELECT COUNT(*) FROM %1").arg(table)), "0") << table;
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILGC"), "2");

    // Justification rows: copied, taken from another column, empty texts and zeros.
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILPR_J"), "2");
    EXPECT_EQ(laValue("SELECT BSLA_PROSPECCION_J || '|' || BSLA_HORAS_PROSP_J || '|' || "
                      "BSLA_DESACCION_J || '|' || BSLA_IMPPRE || '|' || BSLA_INGPRO_J "
                      "FROM TBBSILPR_J WHERE BSLA_IDPRO=1"),
              "Visitas a empresas del sector|40.0||0.0|0.0");
    // Granted total 1000, nothing yet justified: -1000; no granted row: not set.
    EXPECT_EQ(laValue("SELECT BSLA_IJUS FROM TBBSILPR_J WHERE BSLA_IDPRO=1"), "-1000.0");
    EXPECT_EQ(laValue("SELECT COALESCE(BSLA_IJUS,'null') FROM TBBSILPR_J WHERE BSLA_IDPRO=2"),
              "null");
    EXPECT_EQ(laValue("SELECT ImporteProySolicitado FROM TBBSILPR_G"), "0.0");

    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI"), "2");
    EXPECT_EQ(
        dgValue("SELECT DEPAR || '|' || NOMBRE || '|' || NUMEXP || '|' || TIPOAC || '|' || "
                "TIPOLA || '|' || SERVICIO || '|' || TIPO || '|' || ANIO || '|' || BSSUBV "
                "|| '|' || OKDG || OKDI || OKDE FROM TBBSACCI WHERE IDACCION=1"),
        QString::fromUtf8("Fendor|Inserción laboral en hostelería|17|0|101|EM|FD|2005|900.0|000"));
    EXPECT_EQ(dgValue("SELECT COALESCE(BSSUBV,'null') FROM TBBSACCI WHERE IDACCION=2"), "null");
    expectFoldersEmpty();
}

// The sections the project menu greys out (specific data, expenses and income
// of an "80", participants of an "87", expenses and income of an "IL" of type
// "C") no screen can complete: the index row starts with them done, and with
// the amounts the expense menu and the income screen would have stored.
TEST_F(ModDisquTest, TheIndexRowStartsWithTheSectionsItsMenuGreysOutComplete) {
    PackageContents contents = sample();
    const struct {
        int16_t id;
        const char *subtipo, *acci, *flags;  // OKDA OKDP OKDG OKDI OKDE
        const char* importes;                // BSGAST|BSOFIN|BSIPRO|BSJUS
    } casos[] = {{1, "IL", "1", "00000", "|||"},
                 {2, "AC", "2", "00000", "|||"},
                 {3, "80", "1", "-10-1-1-1", "0.0|0.0|0.0|-300.25"},
                 {4, "87", "2", "0-1000", "|||"},
                 {5, "IL", "C", "00-1-1-1", "0.0|0.0|0.0|-500.25"}};
    for (auto& t : contents.tables) {
        if (t.table != "TBBSILPR" && t.table != "TBBSILPR_G") continue;
        const bool concedido = t.table == "TBBSILPR_G";
        for (const auto& c : casos) {
            if (c.id <= 2) continue;
            QList<Value> fila = t.rows[0];
            if (concedido) {
                fila[2] = QString::fromLatin1(c.subtipo);
                fila[3] = c.id;
                fila[6] = 100.0 * c.id + 0.25;
            } else {
                fila[2] = c.id;
                fila[5] = QString::fromLatin1(c.subtipo);
                fila[8] = QString::fromLatin1(c.acci);
            }
            t.rows << fila;
        }
    }
    ASSERT_TRUE(unpackAndCheck(make(contents)));
    ASSERT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.subtipo) + c.acci);
        EXPECT_EQ(dgValue(QString("SELECT OKDA || OKDP || OKDG || OKDI || OKDE FROM TBBSACCI "
                                  "WHERE IDACCION=%1")
                              .arg(c.id)),
                  c.flags);
        EXPECT_EQ(dgValue(QString("SELECT IFNULL(BSGAST, '') || '|' || IFNULL(BSOFIN, '') || '|' "
                                  "|| IFNULL(BSIPRO, '') || '|' || IFNULL(BSJUS, '') FROM "
                                  "TBBSACCI WHERE IDACCION=%1")
                              .arg(c.id)),
                  c.importes);
    }
    // The justified amount is the project row's, to the last digit.
    EXPECT_EQ(laValue("SELECT group_concat(BSLA_IJUS, '|') FROM (SELECT BSLA_IJUS FROM "
                      "TBBSILPR_J WHERE BSLA_IDPRO IN (3, 5) ORDER BY BSLA_IDPRO)"),
              "-300.25|-500.25");
}

// Whole-table copies match the package's columns by name, whatever their order.
TEST_F(ModDisquTest, CopiedTablesTakeTheirColumnsByName) {
    PackageContents contents = sample();
    for (QString& create : contents.schema)
        if (create.contains("TABLE TBBSCPROM"))
            create =
                "CREATE TABLE TBBSCPROM (CPROMDESC TEXT(255), CPROMCOD TEXT(10),"
                " CPROMIDPRO SMALLINT, CPROMSUBTIPO TEXT(2), CPROMDISCRI TEXT(3),"
                " CPROMNIF TEXT(9))";
    ASSERT_TRUE(unpackAndCheck(make(contents)));
    ASSERT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(dgValue("SELECT CPROMNIF || '|' || CPROMSUBTIPO || '|' || CPROMIDPRO || '|' ||"
                      " CPROMCOD || '|' || CPROMDESC FROM TBBSCPROM"),
              QString::fromUtf8("G00123456|IL|1|C01|Compromiso de contratación"));
}

TEST_F(ModDisquTest, ReloadSkipsRowsAlreadyThereAndSucceeds) {
    const QString package = make(sample());
    ASSERT_TRUE(unpackAndCheck(package));
    ASSERT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    // Work done since the first load stays as it is.
    TempProgramFolder::exec(la, {"UPDATE TBBSILPR_J SET BSLA_DESACCION_J='hecho' "
                                 "WHERE BSLA_IDPRO=1"});
    ASSERT_TRUE(unpackAndCheck(package));
    EXPECT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILPR_J"), "2");
    EXPECT_EQ(laValue("SELECT BSLA_DESACCION_J FROM TBBSILPR_J WHERE BSLA_IDPRO=1"), "hecho");
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSPECO"), "1");
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI"), "2");
    expectFoldersEmpty();
}

TEST_F(ModDisquTest, RecomputationLeavesOtherEntitiesProjectsAlone) {
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IMPPRE, BSLA_INGENT, BSLA_INGPRO_J, BSLA_IJUS) "
             "VALUES ('B99999999','001','IL',1,300,0,0,5)",
             "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_TOTAL_F) VALUES ('B99999999','001','IL',1,100)"});
    ASSERT_TRUE(unpackAndCheck(make(sample())));
    ASSERT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    EXPECT_EQ(laValue("SELECT BSLA_IJUS FROM TBBSILPR_J WHERE BSLA_NIF='B99999999'"), "5.0");
    EXPECT_EQ(laValue("SELECT BSLA_IJUS FROM TBBSILPR_J WHERE BSLA_NIF='G00123456' "
                      "AND BSLA_IDPRO=1"),
              "-1000.0");
}

TEST_F(ModDisquTest, RefusedPackagesShowTheirMessageAndLoadNothing) {
    struct Case {
        const char* name;
        std::function<void(PackageContents&)> change;
        QString nif, clave;
        int message;
        const char* table = nullptr;  // the table a message names
    };
    // A table declared with a column of its own that no statement writes.
    const auto generated = [](const char* table, const char* kind) {
        return [table, kind](PackageContents& s) {
            for (QString& ddl : s.schema)
                if (ddl.startsWith(QString("CREATE TABLE %1 (").arg(table)))
                    ddl.insert(ddl.lastIndexOf(')'),
                               QString(", X INTEGER GENERATED ALWAYS AS (1) %1").arg(kind));
        };
    };
    const std::vector<Case> cases = {
        {"wrong password", [](PackageContents&) {}, kNIF, "OTRA", 8010},
        // A password with lower-case letters can never be typed.
        {"lower-case password", [](PackageContents& s) { s.password = "muestra05"; }, kNIF,
         "muestra05", 8010},
        {"wrong NIF", [](PackageContents&) {}, "B11111111", kClave, 8036},
        {"no log", [](PackageContents& s) { s.withLog = false; }, kNIF, kClave, 8008},
        {"short log", [](PackageContents& s) { s.logLines = s.logLines.mid(0, 8); }, kNIF, kClave,
         8008},
        {"rows of another entity",
         [](PackageContents& s) { cell(s, "TBBSILGC", 1, 0) = "B99999999"; }, kNIF, kClave, 8008},
        // The entity key of every row must be the package's own, character for character.
        {"a Null NIF", [](PackageContents& s) { cell(s, "TBBSILGC", 0, 0) = Value::null(); }, kNIF,
         kClave, 8008},
        {"a NIF in lower case", [](PackageContents& s) { cell(s, "TBBSILCB", 0, 0) = "g00123456"; },
         kNIF, kClave, 8008},
        {"a NIF with a blank", [](PackageContents& s) { cell(s, "TBBSREPR", 0, 1) = kNIF + " "; },
         kNIF, kClave, 8008},
        {"another discriminator", [](PackageContents& s) { cell(s, "TBBSILIN", 0, 1) = "002"; },
         kNIF, kClave, 8008},
        {"a Null discriminator",
         [](PackageContents& s) { cell(s, "TBBSILAU", 0, 1) = Value::null(); }, kNIF, kClave, 8008},
        {"two entities",
         [](PackageContents& s) {
             for (auto& t : s.tables)
                 if (t.table == "TBBSDAGE") {
                     t.rows << t.rows[0];
                     t.rows[1][3] = "002";
                 }
         },
         kNIF, kClave, 8008},
        {"a database without a password", [](PackageContents& s) { s.password.clear(); }, kNIF,
         kClave, 8010},
        // The log's NIF is the one typed, but every row is another entity's.
        {"another entity throughout",
         [this](PackageContents& s) {
             const QStringList log = s.logLines;
             s = hostile("B99999999");
             s.logLines = log;
         },
         kNIF, kClave, 8008},
        // A saved query of the package's catalogue never stands in for its table.
        {"saved query named like a table",
         [](PackageContents& s) {
             for (auto& t : s.tables)
                 if (t.table == "TBBSILGC") t.rows[1][0] = "B99999999";
             s.schema << "CREATE TABLE MSysKestroQueries (Name TEXT(64), Kind TEXT(10),"
                         " Command LONGTEXT, Position INTEGER)";
             s.tables.append(kestro::test::TableRows{
                 "MSysKestroQueries",
                 {"Name", "Kind", "Command", "Position"},
                 {{kestro::Value("TBBSILGC"), kestro::Value("VIEW"),
                   kestro::Value("SELECT BSLA_NIF FROM TBBSILPR"), kestro::Value(1)}}});
         },
         kNIF, kClave, 8008},
        // A generated column: the table is not the program's, and the message says so.
        {"a generated column in a table copied whole", generated("TBBSILGC", "VIRTUAL"), kNIF,
         kClave, 8255, "TBBSILGC"},
        {"a stored generated column", generated("TBBSILCB", "STORED"), kNIF, kClave, 8255,
         "TBBSILCB"},
        {"a generated column in a table read by its columns", generated("TBBSREPR", "VIRTUAL"),
         kNIF, kClave, 8255, "TBBSREPR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modal.clear();
        PackageContents contents = hostile();
        c.change(contents);
        ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(make(contents)));
        selectInsertion();
        EXPECT_FALSE(ModDisqu::fm_Comprobar_Entidad(c.nif, c.clave));
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text,
                  c.table ? QString::fromUtf8("El disquete no contiene la información deseada: "
                                              "las columnas de la tabla %1 no son las del "
                                              "programa.")
                                .arg(c.table)
                          : QString::fromUtf8(c.message == 8010   ? "La contraseña es incorrecta."
                                              : c.message == 8036 ? "El NIF es incorrecto."
                                                                  : "El disquete no contiene la "
                                                                    "información deseada."));
        EXPECT_EQ(modal.last().icon, TI_Error);
    }
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSDAGE"), "0");
}

// Only the log's first lines are read, so only the first part of a large log is unpacked.
TEST_F(ModDisquTest, ALargeLogIsCutAtUnpackAndItsFirstLinesRead) {
    PackageContents contents = sample();
    for (int i = 0; i < 200; ++i) contents.logLines << QString(1024, 'x');
    const QString package = make(contents);
    ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(package));
    EXPECT_EQ(QFileInfo(ModDisqu::Carpeta_Descompresion() + "LOGBSJLA.txt").size(),
              ModDisqu::kMaxLog);
    selectInsertion();
    EXPECT_TRUE(ModDisqu::fm_Comprobar_Entidad(kNIF, kClave));
    EXPECT_EQ(vgsCargaDNIResp, "11111111H");
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(ModDisquTest, UnpackRefusesDamagedArchivesAndPackagesWithoutTheirDatabase) {
    QFile damaged(user.filePath("ROTO.J05"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("PK\x03\x04 not really an archive");
    damaged.close();
    EXPECT_FALSE(ModDisqu::fm_Descomprimir_Origen(damaged.fileName()));

    PackageContents contents = sample();
    contents.withDatabase = false;
    const QString sinBase = make(contents);
    QFile cortado(make(sample(), "CORTADO.J05"));
    ASSERT_TRUE(cortado.resize(cortado.size() / 2));
    const QString ok = QString::fromUtf8("El disquete no contiene la información deseada.");
    // Each refusal says why, and leaves nothing of the package behind.
    for (const QString& paquete :
         {damaged.fileName(), sinBase, cortado.fileName(), user.filePath("NOHAY.J05")}) {
        SCOPED_TRACE(paquete.toStdString());
        modal.clear();
        EXPECT_FALSE(ModDisqu::fm_Descomprimir_Origen(paquete));
        expectOnlyMessage(ok);
        expectFoldersEmpty();
    }
}

TEST_F(ModDisquTest, UnsafeMembersAreIgnoredAndNothingIsWrittenOutside) {
    PackageContents contents = sample();
    contents.extras = {{"../x", "fuera"},
                       {"/tmp/absoluto", "fuera"},
                       {"sub/dentro", "no"},
                       {"LEEME.TXT", "extra"}};
    const QString package = make(contents);
    const QString unpack = ModDisqu::Carpeta_Descompresion();
    ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(package));
    EXPECT_FALSE(QFile::exists(unpack + "../x"));
    EXPECT_FALSE(QFile::exists(unpack + "sub"));
    EXPECT_TRUE(QFile::exists(unpack + "LEEME.TXT"));  // extra members are unpacked and unused
    selectInsertion();
    ASSERT_TRUE(ModDisqu::fm_Comprobar_Entidad(kNIF, kClave));
    EXPECT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
}

TEST_F(ModDisquTest, OtherFailuresEndTheLoadWithFalseAndTheMessage) {
    // A target table of another shape: not a row already present.
    TempProgramFolder::exec(la, {"DROP TABLE TBBSILCB",
                                 "CREATE TABLE TBBSILCB (BSLA_NIF TEXT(9), BSLA_IDPRO SMALLINT)"});
    ASSERT_TRUE(unpackAndCheck(make(sample())));
    EXPECT_FALSE(ModDisqu::fm_Cargar_Datos(kClave));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().className, "FrmTamsic");
    EXPECT_EQ(modal.last().title, "KESTRO05");
    // Jet's refusal of a column the target lacks.
    EXPECT_TRUE(modal.last().text.contains("nombre de campo desconocido"))
        << modal.last().text.toStdString();
    // The steps after the failure did not run.
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI"), "0");
    expectFoldersEmpty();
}

// The load copies only the file its check passed: a package database put in
// its place after the check, or written again, is refused and nothing loads.
TEST_F(ModDisquTest, APackageChangedAfterItsCheckIsNotLoaded) {
    const QString otra = make(sample("B99999999"), "OTRA.J05");
    QTemporaryDir desde;
    kestro::zip::unpack(otra, desde.path());
    struct Cambio {
        const char* nombre;
        std::function<void(const QString&)> cambia;  // given the checked database's path
    };
    const Cambio cambios[] = {{"another entity's database in its place",
                               [&](const QString& base) {
                                   QFile::remove(base);
                                   ASSERT_TRUE(QFile::copy(desde.filePath("DBBSJLAD.mde"), base));
                               }},
                              {"the same bytes written again", [](const QString& base) {
                                   QFile f(base);
                                   ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                                   const QByteArray bytes = f.readAll();
                                   ASSERT_TRUE(f.seek(0));
                                   ASSERT_EQ(f.write(bytes), bytes.size());
                               }}};
    for (const Cambio& c : cambios) {
        SCOPED_TRACE(c.nombre);
        modal.clear();
        ASSERT_TRUE(unpackAndCheck(make(sample())));
        c.cambia(ModDisqu::Carpeta_Descompresion() + "DBBSJLAD.mde");
        EXPECT_FALSE(ModDisqu::fm_Cargar_Datos(kClave));
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, Texto(8008));
        EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSDAGE"), "0");
        EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILPR"), "0");
        expectFoldersEmpty();
    }
}

TEST_F(ModDisquTest, FoldersArePrivateAndTheNextUnpackEmptiesThem) {
    ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(make(sample())));
    const QString unpack = ModDisqu::Carpeta_Descompresion();
    EXPECT_TRUE(unpack.startsWith(cache.path()));
    EXPECT_EQ(QFile::permissions(unpack) & 0x0077, 0);  // nothing for group or others
    QFile leftover(unpack + "ANTERIOR.TXT");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(make(sample())));
    EXPECT_FALSE(QFile::exists(unpack + "ANTERIOR.TXT"));
    ModDisqu::Limpia_Carga();
    EXPECT_TRUE(regularFiles(unpack).isEmpty());
}

TEST_F(ModDisquTest, OnlyRowsWhoseKeyIsPresentAreSkipped) {
    // A row already loaded and edited by the user, and a package that repeats a key.
    TempProgramFolder::exec(la, {"INSERT INTO TBBSILCB (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                                 "BSLA_IDPRO, BSLA_IDCB, BSLA_DESCRIPCION, BSLA_IMPORTE) VALUES "
                                 "('G00123456','001','IL',1,1,'Editada por el usuario',1)"});
    PackageContents contents = hostile();
    for (auto& t : contents.tables) {
        if (t.table == "TBBSILCB") {
            t.rows << t.rows[0];
            t.rows[1][4] = int16_t(2);  // a new row beside the one already there
        }
        if (t.table == "TBBSILGC") t.rows << t.rows[0];  // the same key twice
    }
    ASSERT_TRUE(unpackAndCheck(make(contents)));
    EXPECT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(laValue("SELECT group_concat(BSLA_IDCB || ':' || BSLA_DESCRIPCION, '|') FROM "
                      "(SELECT * FROM TBBSILCB ORDER BY BSLA_IDCB)"),
              "1:Editada por el usuario|2:Cocina industrial");
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILGC"), "2");
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILPR"), "2");
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI"), "2");
}

TEST_F(ModDisquTest, ALaterPackageAddsItsNewProjectAndKeepsTheUsersWork) {
    ASSERT_TRUE(unpackAndCheck(make(sample())));
    ASSERT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    TempProgramFolder::exec(la,
                            {"UPDATE TBBSILPR_J SET BSLA_DESACCION_J='hecho' WHERE BSLA_IDPRO=1"});
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET OKDG=-1 WHERE IDACCION=1"});
    PackageContents later = sample();
    for (auto& t : later.tables)
        if (t.table == "TBBSILPR") {
            t.rows << t.rows[1];
            t.rows[2][2] = int16_t(3);
            t.rows[2][9] = QString::fromUtf8("Orientación laboral");
        }
    ASSERT_TRUE(unpackAndCheck(make(later)));
    EXPECT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    EXPECT_EQ(modal.count(), 0);
    EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILPR_J"), "3");
    EXPECT_EQ(laValue("SELECT BSLA_DESACCION_J FROM TBBSILPR_J WHERE BSLA_IDPRO=1"), "hecho");
    EXPECT_EQ(dgValue("SELECT NOMBRE FROM TBBSACCI WHERE IDACCION=3"),
              QString::fromUtf8("Orientación laboral"));
    EXPECT_EQ(dgValue("SELECT OKDG FROM TBBSACCI WHERE IDACCION=1"), "-1");
}

TEST_F(ModDisquTest, ARowBreakingARuleStopsTheLoadNamingTheTableAndLoadsNothing) {
    // A Null yes/no flag: the entity row cannot be stored, so neither are its projects.
    PackageContents contents = hostile();
    contents.tables[0].rows[0][11] = Value::null();  // DAGEDATOSCOR
    ASSERT_TRUE(unpackAndCheck(make(contents)));
    EXPECT_FALSE(ModDisqu::fm_Cargar_Datos(kClave));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().className, "FrmTamsic");
    EXPECT_TRUE(modal.last().text.startsWith(
        QString::fromUtf8("No se ha cargado el disquete: hay datos que no se pueden guardar en la "
                          "tabla TBBSDAGE.")))
        << modal.last().text.toStdString();
    EXPECT_FALSE(modal.last().text.contains(cache.path()));
    for (const char* table : {"TBBSDAGE", "TBBSCPROM", "TBBSPECO", "TBBSACCI"})
        EXPECT_EQ(dgValue(QString("SELECT COUNT(*) FROM %1").arg(table)), "0") << table;
    for (const char* table : {"TBBSILPR", "TBBSILPR_J", "TBBSILAU"})
        EXPECT_EQ(laValue(QString("SELECT COUNT(*) FROM %1").arg(table)), "0") << table;
    expectFoldersEmpty();
}

// A package table without a column of a row-by-row copy: the load stops naming the table.
TEST_F(ModDisquTest, AMissingColumnOfARowCopyNamesItsTable) {
    const QString package =
        retouch(make(sample()), {"ALTER TABLE TBBSPECO DROP COLUMN PECOFAX"}, "SINFAX.J05");
    ASSERT_TRUE(unpackAndCheck(package));
    EXPECT_FALSE(ModDisqu::fm_Cargar_Datos(kClave));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.last().text.startsWith(
        QString::fromUtf8("No se ha cargado el disquete: hay datos que no se pueden guardar en la "
                          "tabla TBBSPECO.")))
        << modal.last().text.toStdString();
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSDAGE"), "0");
    expectFoldersEmpty();
}

// Members the load does not use are unpacked and left alone, up to a generous
// number of them; past it the package is refused saying why.
TEST_F(ModDisquTest, ExtraMembersAreIgnoredUpToACapThatIsNamed) {
    PackageContents some = sample();
    for (int i = 0; i < 100; ++i) some.extras.append({QString("EXTRA%1.TXT").arg(i), "x"});
    ASSERT_TRUE(unpackAndCheck(make(some)));
    EXPECT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
    EXPECT_EQ(modal.count(), 0);

    modal.clear();
    PackageContents many = sample();
    const int cap = kestro::zip::Limits{}.maxEntries;
    for (int i = 0; i < cap; ++i) many.extras.append({QString("E%1").arg(i), ""});
    EXPECT_FALSE(ModDisqu::fm_Descomprimir_Origen(make(many, "MUCHOS.J05")));
    expectOnlyMessage(QString::fromUtf8("El disquete contiene demasiados ficheros; el máximo es ") +
                      QString::number(cap) + ".");
    expectFoldersEmpty();
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSDAGE"), "1");
}

// Without a private folder to work in, the user learns which folder, not that
// another load is running: that is said only while another one holds the lock.
TEST_F(ModDisquTest, NoPrivateFolderIsToldWithItsPathAndNotAsAnotherLoad) {
    QFile file(cache.filePath("not-a-folder"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CACHE_HOME", file.fileName().toUtf8());
    EXPECT_FALSE(ModDisqu::fm_Descomprimir_Origen(make(sample())));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text,
              QString::fromUtf8("No se pudo crear la carpeta de trabajo privada.") + '\r' +
                  kestro::files::scratchRoot());
    EXPECT_FALSE(modal.last().text.contains("otro disquete"));
}

// A disk with room for the package file but not for what it unpacks to, in a
// child process whose files may not grow past 256 KiB: the user is told the
// disk is full, and nothing of the package stays.
TEST_F(ModDisquTest, ADiskWithoutRoomForTheMembersSaysItIsFull) {
    PackageContents contents = sample();
    contents.extras.append({"LEEME.TXT", QByteArray(1024 * 1024, ' ')});
    const QString package = make(contents);
    ASSERT_LT(QFileInfo(package).size(), 256 * 1024);
    QProcess child;
    QProcessEnvironment env;
    env.insert("KESTRO_PAQUETE", package);
    env.insert("XDG_CACHE_HOME", cache.path());
    kestro::test::arrancaHijo(child, "ModDisquHijo.DISABLED_DescomprimeEnDiscoLleno", env);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    expectFoldersEmpty();
}

// Run only as the child of the test above.
TEST(ModDisquHijo, DISABLED_DescomprimeEnDiscoLleno) {
    ModVarCom::Reinicia();
    estadoCarga(QDir::tempPath() + "/", QString());
    ModalRecorder modal;
    ASSERT_TRUE(kestro::test::limitaFicheros(256 * 1024));
    EXPECT_FALSE(ModDisqu::fm_Descomprimir_Origen(qEnvironmentVariable("KESTRO_PAQUETE")));
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, QString::fromUtf8("El disco está lleno."));
}

TEST_F(ModDisquTest, FileNamePart) {
    EXPECT_EQ(ModDisqu::fms_Nombre_Fichero("C:\\A\\B.J05"), "B.J05");
    EXPECT_EQ(ModDisqu::fms_Nombre_Fichero("B.J05"), "B.J05");
    EXPECT_EQ(ModDisqu::fms_Nombre_Fichero("C:\\A\\"), "");
}

}  // namespace
