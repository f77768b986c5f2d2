#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/files/Scratch.h"
#include "platform/provider/Connection.h"
#include "platform/provider/ProviderError.h"
#include "tests/support/Hijo.h"

using kestro::data::Connection;
using kestro::data::ProviderError;

namespace {

// A working copy's or a package's place in the private scratch folders is
// never shown: an error names the file alone there, and any other path whole.
TEST(ProviderErrors, ShowNoPrivateScratchPath) {
    QTemporaryDir cache;
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const QString scratch = kestro::files::scratchRoot() + "/TBBSJU05LA/DBBSJLAD.mde";
    Connection connection;
    connection.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + scratch);
    try {
        connection.open();
        FAIL() << "opened";
    } catch (const ProviderError& e) {
        EXPECT_FALSE(e.description().contains(cache.path())) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("'DBBSJLAD.mde'")) << e.description().toStdString();
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(cache.path()));
    }
    EXPECT_EQ(ProviderError::publicText("a " + scratch + " and " + scratch + "'"),
              "a DBBSJLAD.mde and DBBSJLAD.mde'");
    EXPECT_EQ(ProviderError::publicText("Could not find file '/home/u/Bases/X.mdb'."),
              "Could not find file '/home/u/Bases/X.mdb'.");
    if (before.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", before);
}

QString connectionTo(const QString& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
}

// The description the open of the file fails with; "" when it opens.
QString openFailure(const QString& path) {
    Connection connection;
    connection.setConnectionString(connectionTo(path));
    try {
        connection.open();
        connection.close();
        return QString();
    } catch (const ProviderError& e) {
        return e.description();
    }
}

void makeDatabase(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE TBBSPARTI (A TEXT, B INTEGER); CREATE TABLE OTRA (C TEXT);"
                 "INSERT INTO TBBSPARTI VALUES ('x', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each cause of a failed open has its own text: a file that is no database or
// is damaged, a file another program is writing, and one that cannot be read.
TEST(ProviderErrors, EachCauseOfAFailedOpenHasItsOwnText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("DG.mdb");
    const QString format = "Formato de base de datos no reconocido '" + path + "'.";
    struct Case {
        const char* name;
        std::function<void()> make;
        QString text;
    };
    const std::vector<Case> cases = {
        {"an empty file", [&] { QFile(path).open(QIODevice::WriteOnly); }, format},
        {"no database",
         [&] {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(8192, 'k'));
         },
         format},
        {"its first page damaged",
         [&] {
             makeDatabase(path);
             QFile f(path);
             f.open(QIODevice::ReadWrite);
             f.seek(100);
             f.write(QByteArray(3000, '\xA5'));
         },
         format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.make();
        EXPECT_EQ(openFailure(path), c.text);
    }

    // Another program in the middle of writing it.
    QFile::remove(path);
    makeDatabase(path);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; INSERT INTO OTRA VALUES ('y')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(openFailure(path), "No se pudo usar '" + path + "'; el archivo ya está en uso.");
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_EQ(openFailure(path), "");
}

// Runs body in a child process as another user where root can be one; its exit code.
int asAnotherUser(const std::function<int()>& body) {
    return kestro::test::enHijo([&] {
        if (geteuid() == 0 && !kestro::test::comoOtroUsuario()) return 99;
        return body();
    });
}

// A file this user may only read is refused for writing with the read-only
// text, one it may not read is not called missing, and a lock file another
// user's killed program left (mode 0600) does not keep it from opening.
TEST(ProviderErrors, PermissionsAreToldForWhatTheyAre) {
    QTemporaryDir dir;
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("DG.mdb");
    struct Case {
        const char* name;
        mode_t mode;
        QString text;
        bool staleLock;
    };
    const std::vector<Case> cases = {
        {"read-only", 0444,
         "No se puede actualizar. La base de datos o el objeto es de sólo lectura.", false},
        {"unreadable", 0000,
         "No se puede abrir el archivo '" + path +
             "'. Está abierto en modo exclusivo por otro usuario o necesita permiso para ver sus "
             "datos.",
         false},
        {"a stale lock of another user", 0666, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.staleLock && geteuid() != 0) continue;  // only root can leave one as another user
        QFile::remove(path);
        QFile::remove(dir.filePath("DG.ldb"));
        makeDatabase(path);
        if (c.staleLock) {
            QFile lock(dir.filePath("DG.ldb"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            ASSERT_EQ(chmod(QFile::encodeName(lock.fileName()).constData(), 0600), 0);
        }
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), c.mode), 0);
        EXPECT_EQ(asAnotherUser([&] { return openFailure(path) == c.text ? 0 : 1; }), 0);
    }
}

}  // namespace
