/*
 * Exercises the connection half of clsAcDat: splitting paths, building the connection string,
 * opening, running statements and closing. Typically a test hands an empty ConnectionPtr to
 * ConectaADO, passes it to RsADO with a RecordsetPtr that the call fills, and ends with
 * DesConectaADO, which empties the pointer again. Failures come back as false plus one modal box,
 * so a ModalRecorder is created before the call it watches, and a count of 0 is part of what
 * success means. The fixture gives its tests a fresh BDDG05.mdb with two rows in table T.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include "data/schema/SchemaBuilder.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Envelope.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

// The workgroup path is the database's own folder plus System.mdw, so a bare BDDG05.mdb gives a
// bare System.mdw. The password piece is added at the end only when the password is not empty.
// None of these values needs quoting, so they appear as they are.
TEST(clsAcDat, ConnectionStringPieces) {
    struct Case {
        const char* base;
        const char* password;
        const char* expected;
    } cases[] = {
        {"C:\\K\\Bases\\BDDG05.mdb", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\K\\Bases\\BDDG05.mdb;Persist Security "
         "Info=False;Jet OLEDB:System Database=C:\\K\\Bases\\System.mdw"},
        {"C:\\K\\Bases\\BDDG05.mdb", "secreto",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\K\\Bases\\BDDG05.mdb;Persist Security "
         "Info=False;Jet OLEDB:System Database=C:\\K\\Bases\\System.mdw;Jet OLEDB:Database "
         "Password=secreto"},
        {"BDDG05.mdb", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=BDDG05.mdb;Persist Security "
         "Info=False;Jet OLEDB:System Database=System.mdw"},
        // A folder named like the file still gives the whole folder.
        {"/p/BDDG05.mdb/BDDG05.mdb", "",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/BDDG05.mdb/BDDG05.mdb;Persist Security "
         "Info=False;Jet OLEDB:System Database=/p/BDDG05.mdb/System.mdw"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsAcDat::CadenaConexion(c.base, c.password), QString(c.expected)) << c.base;
}

TEST(clsAcDat, PathParts) {
    struct Case {
        const char* path;
        const char* file;
        const char* folder;
    } cases[] = {
        {"C:\\a\\b.mdb", "b.mdb", "C:\\a\\"},
        {"b.mdb", "b.mdb", ""},
        {"C:\\a\\", "", "C:\\a\\"},
        {"/x/y/z.db", "z.db", "/x/y/"},
        {"C:\\a/b\\c.db", "c.db", "C:\\a/b\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(clsAcDat::Obtiene_Nombre_Fichero(c.path), QString(c.file));
        EXPECT_EQ(clsAcDat::Obtiene_Carpeta(c.path), QString(c.folder));
    }
}

// A quote in a folder's name is a letter of the path, not the start of a quoted value.
TEST(clsAcDat, ProgramFolderWithAQuoteOpensItsDatabases) {
    QTemporaryDir dir;
    const QString bases = dir.path() + "/D'Souza/Bases/";
    ASSERT_TRUE(QDir().mkpath(bases));
    QString error;
    ASSERT_TRUE(kestro::schema::buildAll(kestro::test::schemaFolder(), bases, &error))
        << error.toStdString();
    ModalRecorder boxes;
    clsAcDat datos;
    const std::pair<const char*, const char*> tables[] = {{"BASDG", "TBBSACCI"},
                                                          {"BASLA", "TBBSILPR"},
                                                          {"BASTR", "TBBSTRAC"},
                                                          {"BASAUX", "Tipos_Ayudas"}};
    for (const auto& [key, table] : tables) {
        SCOPED_TRACE(key);
        ConnectionPtr con;
        ASSERT_TRUE(datos.ConectaADO(con, bases + kestro::test::shippedFileName(key)));
        RecordsetPtr rs;
        EXPECT_TRUE(datos.RsADO(rs, con, QString("SELECT COUNT(*) AS N FROM ") + table));
        EXPECT_TRUE(datos.DesConectaADO(con));
    }
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
}

// A ";" or quotes in the folder, or in a database password, stay inside their
// value: the program opens its databases from such a folder, and a protected
// one with such a password.
TEST(clsAcDat, FoldersAndPasswordsWithSeparatorsOrQuotesOpen) {
    QTemporaryDir dir;
    ModalRecorder boxes;
    clsAcDat datos;
    // Entry i of this list is used with password i. The last folder would end its own value and
    // add a password setting if it were pasted into the connection string without quoting.
    const char* folders[] = {"a;b", "\"q\"", "'s'", "x'; Jet OLEDB:Database Password=y"};
    const char* passwords[] = {"P;W", "\"P\"", " P ", "'P"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(folders[i]);
        const QString bases = dir.path() + "/" + folders[i] + "/Bases/";
        ASSERT_TRUE(QDir().mkpath(bases));
        // An empty System.mdw is enough here, but the file has to exist: a connection without its
        // workgroup file fails.
        QFile(bases + "System.mdw").open(QIODevice::WriteOnly);
        const QString plain = bases + "A.mdb", locked = bases + "B.mdb";
        TempProgramFolder::exec(plain, {"CREATE TABLE T (N INTEGER)", "INSERT INTO T VALUES (1)"});
        // The copy is made before the password is set, so both files hold the same row and differ
        // only in protection.
        ASSERT_TRUE(QFile::copy(plain, locked));
        ASSERT_TRUE(kestro::data::envelope::changePassword(locked, "", passwords[i]).ok());
        for (const auto& [path, password] :
             {std::pair<QString, QString>{plain, ""}, {locked, passwords[i]}}) {
            ConnectionPtr con;
            ASSERT_TRUE(datos.ConectaADO(con, path, password)) << path.toStdString();
            RecordsetPtr rs;
            EXPECT_TRUE(datos.RsADO(rs, con, "SELECT N FROM T"));
            EXPECT_TRUE(datos.DesConectaADO(con));
        }
    }
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
}

class clsAcDatFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        base = folder.createDatabase("BDDG05.mdb",
                                     {"CREATE TABLE T (ID INTEGER PRIMARY KEY, NOMBRE TEXT(50))",
                                      "INSERT INTO T VALUES (1, 'uno'), (2, 'dos')"});
    }
    TempProgramFolder folder;
    QString base;
    clsAcDat datos;
};

TEST_F(clsAcDatFixture, MissingDatabaseOrWorkgroupGivesOneMessageAndNoConnection) {
    // Pass 0 asks for a database that does not exist; pass 1 asks for the existing one after
    // removing System.mdw. The order matters, because the removal lasts for the rest of the test.
    for (int missingWorkgroup = 0; missingWorkgroup < 2; ++missingWorkgroup) {
        ModalRecorder boxes;
        QString path = folder.basesPath() + "NOEXISTE.mdb";
        if (missingWorkgroup) {
            QFile::remove(folder.basesPath() + "System.mdw");
            path = base;
        }
        // The pointer starts out filled so that the null check below proves ConectaADO clears it
        // on failure, rather than leaving the caller with an old connection.
        ConnectionPtr con = std::make_shared<kestro::data::Connection>();
        EXPECT_FALSE(datos.ConectaADO(con, path));
        EXPECT_EQ(con, nullptr);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "KESTRO05");
        EXPECT_EQ(boxes.last().icon, QMessageBox::Critical);
        EXPECT_TRUE(boxes.last().text.startsWith("-2147467259 - "))
            << boxes.last().text.toStdString();
        EXPECT_FALSE(boxes.last().text.contains("Provider=")) << "no connection string in errors";
    }
}

// A read-only folder (here: a lock file that cannot be written, which stands
// for it also when the tests run as root).
TEST_F(clsAcDatFixture, FolderWithoutRightToWriteGivesJetsWording) {
    // mkpath creates a directory under the lock file's name, so no file can be written there
    // whatever rights the user has.
    ASSERT_TRUE(QDir().mkpath(folder.basesPath() + "BDDG05.ldb"));
    ModalRecorder boxes;
    ConnectionPtr con;
    EXPECT_FALSE(datos.ConectaADO(con, base));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "-2147467259 - No se puede abrir el archivo '" + base +
                                     "'. Está abierto en modo exclusivo por otro usuario o "
                                     "necesita permiso para ver sus datos.");
}

TEST_F(clsAcDatFixture, PasswordNeverShownInAnError) {
    ModalRecorder boxes;
    ConnectionPtr con;
    EXPECT_FALSE(datos.ConectaADO(con, folder.basesPath() + "NOEXISTE.mdb", "clave-secreta"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_FALSE(boxes.last().text.contains("clave-secreta"));
}

TEST_F(clsAcDatFixture, UpdateThroughRsADOChangesRowsAndLeavesNoRows) {
    ModalRecorder boxes;
    ConnectionPtr con;
    ASSERT_TRUE(datos.ConectaADO(con, base));
    RecordsetPtr rs;
    // A statement without rows still succeeds and leaves a recordset that can be asked for its
    // state: both ends true and a count of 0. The same rs is then reused for the query.
    ASSERT_TRUE(datos.RsADO(rs, con, "UPDATE T SET NOMBRE = 'cambiado' WHERE ID = 2"));
    EXPECT_TRUE(rs->bof() && rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    ASSERT_TRUE(datos.RsADO(rs, con, "SELECT NOMBRE FROM T WHERE ID = ?", {kestro::Value(2)}));
    EXPECT_EQ(rs->value("NOMBRE").toText(), "cambiado");
    EXPECT_TRUE(datos.DesConectaADO(con));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(clsAcDatFixture, FailedStatementReportsAndLeavesAnUnopenedRecordset) {
    ModalRecorder boxes;
    ConnectionPtr con;
    ASSERT_TRUE(datos.ConectaADO(con, base));
    RecordsetPtr rs;
    EXPECT_FALSE(datos.RsADO(rs, con, "SELECT NADA FROM NOEXISTE"));
    // The recordset object is handed back even on failure, so a caller must test isOpen rather
    // than the pointer.
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->isOpen());
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(con->isOpen()) << "the caller still disconnects";
    EXPECT_TRUE(datos.DesConectaADO(con));
}

TEST_F(clsAcDatFixture, DisconnectingTwiceReportsTheSecondTime) {
    ModalRecorder boxes;
    ConnectionPtr con;
    ASSERT_TRUE(datos.ConectaADO(con, base));
    EXPECT_TRUE(datos.DesConectaADO(con));
    EXPECT_EQ(con, nullptr);
    // The first call emptied con, so the second one works on a null pointer: it returns false and
    // reports error 91 in a box instead of crashing.
    EXPECT_FALSE(datos.DesConectaADO(con));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("91 - "));
}

TEST(clsAcDatLibrary, TitlesItsBoxesWithItsProductName) {
    ModalRecorder boxes;
    clsAcDat brennic(QStringLiteral("Brennic"));
    ConnectionPtr con;
    EXPECT_FALSE(brennic.ConectaADO(con, "/nonexistent/x.mdb"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Brennic");
}
