#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "app/entities/ModDisqu.h"
#include "app/shell/ModFunci/Datos.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Connection.h"
#include "platform/provider/Envelope.h"
#include "tests/app/entities/LoadFixture.h"

using namespace kestro::test;

namespace {

bool isPlainDatabase(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

// Every decrypted database under the folder.
QStringList plainDatabases(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isPlainDatabase(path)) found << path;
    }
    return found;
}

class BarridoTest : public LoadFixture {};

TEST_F(BarridoTest, AKilledLoadLeavesNoPlainCopyAndTheNextStartRemovesTheRest) {
    const QString package = make(sample());
    // Once the package is checked (which reads the local tables), the
    // general-data database held by another writer keeps the child inside its
    // load, with the package open, until it is killed.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KESTRO_ESPERA_CARGA", "1");
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(CARGA_HIJA), {vgsRutaBases, package, kNIF, kClave});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains("comprobado") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("comprobado")) << child.readAllStandardError().toStdString();
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(dg.toUtf8().constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    child.write("\n");
    ASSERT_TRUE(child.waitForBytesWritten());
    const QString copy = ModDisqu::Carpeta_Trabajo() + "DBBSJLAD.mde";
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(copy) && clock.elapsed() < 30000 && child.state() == QProcess::Running)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(copy)) << child.readAllStandardError().toStdString();
    QThread::msleep(100);
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // The package and its working copy were read in memory: nothing decrypted is left.
    EXPECT_TRUE(plainDatabases(cache.path()).isEmpty());
    EXPECT_TRUE(kestro::data::envelope::isEnvelope(copy));
    EXPECT_FALSE(regularFiles(ModDisqu::Carpeta_Descompresion()).isEmpty());

    // A program still running holds a protected database open.
    const QString mine = vgsRutaBases + "PROPIA.mdb";
    TempProgramFolder::exec(mine, {"CREATE TABLE T (A INTEGER)", "INSERT INTO T VALUES (7)"});
    ASSERT_TRUE(kestro::data::envelope::changePassword(mine, "", "CLAVE").ok());
    kestro::data::ConnectionPtr held;
    ASSERT_TRUE(Acceso_Datos().ConectaADO(held, mine, "CLAVE"));

    ModDisqu::Barrido_Inicio();
    const QStringList left = plainDatabases(cache.path());
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    EXPECT_TRUE(left[0].endsWith("/PROPIA.mdb"));
    EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Descompresion()).isEmpty());
    EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Trabajo()).isEmpty());
    EXPECT_EQ(held->execute("UPDATE T SET A = 8"), 1);
    Acceso_Datos().DesConectaADO(held);
    EXPECT_TRUE(plainDatabases(cache.path()).isEmpty());
    // Nothing was loaded.
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSDAGE"), "0");
}

// Killed at each moment the load syncs or deletes a file, its commit's
// moments among them, the program leaves both databases as they were or with
// the whole package: never an entity without its projects or index rows.
TEST_F(BarridoTest, AKillAtAnyCommitPointLeavesTheEarlierStateOrTheWholePackage) {
    const QString package = make(sample());
    const QString dgTemplate = dg + ".tpl", laTemplate = la + ".tpl";
    ASSERT_TRUE(QFile::copy(dg, dgTemplate));
    ASSERT_TRUE(QFile::copy(la, laTemplate));
    int killed = 0;
    bool finished = false;
    for (int n = 1; n <= 60 && !finished; ++n) {
        SCOPED_TRACE(n);
        for (const QString& f : {dg, la}) {
            QFile::remove(f);
            QFile::remove(f + "-journal");
        }
        ASSERT_TRUE(QFile::copy(dgTemplate, dg));
        ASSERT_TRUE(QFile::copy(laTemplate, la));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KESTRO_MATAR_EN", QString::number(n));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(CARGA_HIJA), {vgsRutaBases, package, kNIF, kClave});
        ASSERT_TRUE(child.waitForFinished(60000));
        if (child.exitStatus() == QProcess::CrashExit) {
            ++killed;
        } else {
            ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
            finished = true;
        }
        // Opening each file to write rolls back what a killed commit left half done.
        for (const QString& f : {dg, la})
            TempProgramFolder::exec(f, {"SELECT COUNT(*) FROM sqlite_master"});
        const QString state = dgValue("SELECT COUNT(*) FROM TBBSDAGE") + "/" +
                              dgValue("SELECT COUNT(*) FROM TBBSPECO") + "/" +
                              dgValue("SELECT COUNT(*) FROM TBBSACCI") + "/" +
                              laValue("SELECT COUNT(*) FROM TBBSILPR") + "/" +
                              laValue("SELECT COUNT(*) FROM TBBSILPR_J") + "/" +
                              laValue("SELECT COUNT(*) FROM TBBSILAU");
        if (finished) {
            EXPECT_EQ(state, "1/1/2/2/2/1");
        } else {
            EXPECT_TRUE(state == "0/0/0/0/0/0" || state == "1/1/2/2/2/1") << state.toStdString();
        }
        ModDisqu::Barrido_Inicio();
    }
    EXPECT_TRUE(finished);
    EXPECT_GE(killed, 4);  // the two files' journals, the super-journal, the files themselves
}

TEST_F(BarridoTest, AnotherInstancesLoadKeepsItsFolders) {
    // This program's unpack holds the load folders; a second instance sees them held.
    ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(make(sample())));
    QProcess second;
    second.start(QStringLiteral(CARGA_HIJA),
                 {vgsRutaBases, make(sample(), "OTRO.J05"), kNIF, kClave});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 3);  // refused, with 8172
    EXPECT_TRUE(QFile::exists(ModDisqu::Carpeta_Descompresion() + "DBBSJLAD.mde"));
    ModDisqu::Limpia_Carga();
}

}  // namespace
