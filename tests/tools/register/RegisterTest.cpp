/*
 * Checks the component registry at three levels: the class itself, runTool with its message boxes
 * recorded, and the built kestro-regsvr run as a process. The fixture gives each test its own
 * registry file in a temporary folder, so the user's registry stays untouched. The Sorvik tests
 * replace the launcher's functions to see which commands start and in which order, without
 * changing a registry.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/ModalRecorder.h"
#include "tools/register/ComponentRegistry.h"
#include "tools/register/ModReg.h"

using kestro::registry::ComponentRegistry;

namespace {

const QString kLibrary = QStringLiteral(KESTRO_DIST_DIR "/libQuillet3.so");

class RegistryTest : public ::testing::Test {
  protected:
    // The part after "/config" must match ComponentRegistry::defaultFile(), because the process
    // test points XDG_CONFIG_HOME at "/config" and reads the result from here. Nothing creates
    // these folders beforehand, so registering has to.
    QString registryFile() const { return dir_.path() + "/config/KESTRO05/componentes.txt"; }
    QTemporaryDir dir_;
};

TEST_F(RegistryTest, RegistersEachLibraryOnceAndUnregistersIt) {
    ComponentRegistry registry(registryFile());
    const QString canonical = QFileInfo(kLibrary).canonicalFilePath();
    EXPECT_TRUE(registry.registerLibrary(kLibrary).ok);
    // Another spelling of the same file: both resolve to one canonical path, so the list keeps a
    // single entry.
    EXPECT_TRUE(registry.registerLibrary(KESTRO_DIST_DIR "/../dist/libQuillet3.so").ok);
    EXPECT_EQ(registry.entries(), QStringList{canonical});
    EXPECT_TRUE(registry.unregisterLibrary(kLibrary).ok);
    EXPECT_TRUE(registry.entries().isEmpty());
}

TEST_F(RegistryTest, RefusesWhatIsNoSharedLibrary) {
    ComponentRegistry registry(registryFile());
    // Named like the real library, so the refusal can only come from its content.
    QFile text(dir_.path() + "/libQuillet3.so");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library");
    text.close();
    const auto refused = registry.registerLibrary(text.fileName());
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("no es una biblioteca compartida"));
    const auto missing = registry.registerLibrary(dir_.path() + "/falta.so");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains("no existe el archivo"));
    // Unregistering needs an existing file as well, since the canonical path is looked up on disk.
    EXPECT_FALSE(registry.unregisterLibrary(dir_.path() + "/falta.so").ok);
    EXPECT_TRUE(registry.entries().isEmpty());
}

TEST_F(RegistryTest, ToolShowsItsOutcomeUnlessSilent) {
    ComponentRegistry registry(registryFile());
    kestro::test::ModalRecorder recorder;
    EXPECT_EQ(kestro::registry::runTool({kLibrary}, registry), 0);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().title, "kestro-regsvr");
    EXPECT_EQ(recorder.last().icon, int(QMessageBox::Information));
    EXPECT_TRUE(recorder.last().text.startsWith("Se ha registrado correctamente"));

    // Upper-case flags must work too, and the count staying at 1 shows that no second box
    // appeared.
    EXPECT_EQ(kestro::registry::runTool({"/U", "/S", kLibrary}, registry), 0);
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_TRUE(registry.entries().isEmpty());

    // Without the silent flag a failure shows its box and also gives exit code 1.
    EXPECT_EQ(kestro::registry::runTool({dir_.path() + "/falta.so"}, registry), 1);
    EXPECT_EQ(recorder.last().icon, int(QMessageBox::Critical));
}

TEST_F(RegistryTest, TheToolAsAProcessWritesTheUsersRegistry) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
    QProcess tool;
    tool.setProcessEnvironment(env);
    // With "/s" the tool needs no display and opens no box that would keep the process waiting for
    // an answer.
    tool.start(KESTRO_DIST_DIR "/kestro-regsvr", {"/s", kLibrary});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(ComponentRegistry(registryFile()).entries(),
              QStringList{QFileInfo(kLibrary).canonicalFilePath()});
}

TEST(SorvikTest, UnregistersHereAndWaitsThenRegistersTheNeighbour) {
    QStringList log;
    sorvik::Lanzador lanzador;
    lanzador.ejecutaYEspera = [&](const sorvik::Comando& c, QString*) {
        log << "wait " + c.programa + " " + c.argumentos.join(' ');
        return true;
    };
    lanzador.inicia = [&](const sorvik::Comando& c, QString*) {
        log << "start " + c.programa + " " + c.argumentos.join(' ');
        return true;
    };
    kestro::test::ModalRecorder recorder;
    EXPECT_EQ(sorvik::Main("/t/kestro-regsvr", lanzador), 0);
    // The first command is silent and waited for. The second has no "/s", because the tool is to
    // show that outcome itself.
    EXPECT_EQ(log, QStringList({"wait /t/kestro-regsvr /u /s libQuillet3.so",
                                "start /t/kestro-regsvr ../XAQ_QOJ/libQuillet3.so"}));
    EXPECT_EQ(recorder.count(), 0);
}

TEST(SorvikTest, ACommandThatCannotStartStopsWithAMessage) {
    kestro::test::ModalRecorder recorder;
    const QString missing = QDir::tempPath() + "/no-such-kestro-regsvr";
    const auto system = sorvik::Lanzador_Sistema();
    bool started = false;
    // The first function is the real one, so starting the missing program truly fails; the second
    // only notes whether Main went on after that.
    sorvik::Lanzador lanzador{system.ejecutaYEspera, [&](const sorvik::Comando&, QString*) {
                                  started = true;
                                  return true;
                              }};
    EXPECT_EQ(sorvik::Main(missing, lanzador), 1);
    EXPECT_FALSE(started);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().title, "Sorvik");
    EXPECT_TRUE(recorder.last().text.contains(missing));
}

}  // namespace
