// Start-up of the main window offscreen as the user meets it (configuration,
// upgrade check, toolbar and the real first screen, the entity list over the
// shipped databases with a few entities) against an empty QMainWindow shown
// the same way.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include "app/entities/RegistroEntidades.h"
#include "app/shell/Formularios.h"
#include "app/shell/MDIKEST.h"
#include "app/shell/ModVarCom.h"
#include "data/schema/SchemaBuilder.h"

namespace {

// Everything the start-up reads is built once here: the configuration file, the databases made
// from the schema scripts, and 20 rows for the entity list.
struct Fixture {
    QTemporaryDir dir;
    Fixture() {
        // Set before the first window is built, so that cache lookups made later land in the
        // temporary folder.
        qputenv("XDG_CACHE_HOME", (dir.path() + "/cache").toUtf8());
        QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/program/KESTRO05.ini",
                    dir.path() + "/KESTRO05.ini");
        // QFile::copy carries over the permissions of its source, so a read-only source would
        // leave a copy that cannot be written.
        QFile::setPermissions(dir.path() + "/KESTRO05.ini",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QString error;
        kestro::schema::buildAll(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/schema",
                                 dir.path() + "/Bases/", &error);
        QFile protec(dir.path() + "/Protec.txt");
        protec.open(QIODevice::WriteOnly);
        protec.write("Texto de la licencia.");
        protec.close();
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() + "/Bases/BDDG05.mdb").toUtf8().constData(), &db);
        QString sql = "BEGIN;";
        // The number is padded to eight digits, so i = 1 gives 'G00000001' and 'Entidad 1', and i
        // = 20 gives 'G00000020'.
        for (int i = 1; i <= 20; ++i)
            sql += QString(
                       "INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES "
                       "('G%1', '001', 'Entidad %2');")
                       .arg(i, 8, 10, QChar('0'))
                       .arg(i);
        sqlite3_exec(db, (sql + "COMMIT;").toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        Registra_Formularios_Entidades();
    }
};

// Built on the first call, which comes from inside a benchmark and so after main has created the
// QApplication.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MDIKEST(benchmark::State& state) {
    // Taken before the loop, so building the databases is not part of the measured time.
    Fixture& f = fixture();
    for (auto _ : state) {
        // Each iteration starts from reset shared state and ends by unloading the forms while the
        // main window still exists.
        ModVarCom::Reinicia();
        MDIKEST principal(f.dir.path());
        if (!principal.Form_Load()) state.SkipWithError("start-up failed");
        QApplication::processEvents();
        if (!Formularios::EstaCargado(QStringLiteral("FrmEntid")))
            state.SkipWithError("the entity list did not open");
        Formularios::Descarga_Todos();
    }
}

void BM_QMainWindowVacia(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow ventana;
        ventana.setFixedSize(800, 574);
        ventana.show();
        QApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(BM_MDIKEST)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_QMainWindowVacia)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
