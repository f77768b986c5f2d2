// Start-up of the main window offscreen (configuration, upgrade check,
// toolbar, entity list stand-in) against an empty QMainWindow shown the same way.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include "app/shell/Formularios.h"
#include "app/shell/MDIKEST.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"

namespace {

struct Fixture {
    QTemporaryDir dir;
    Fixture() {
        QFile ini(dir.path() + "/KESTRO05.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Parametros]\nIDIOMA=C\nBASDG=DG.mdb\nBASLA=LA.mdb\nUBICA=\\Envio\\\n");
        ini.close();
        QDir(dir.path()).mkpath("Bases");
        QFile(dir.path() + "/Bases/System.mdw").open(QIODevice::WriteOnly);
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() + "/Bases/DG.mdb").toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE TBBSPARTI (BSPANIFP TEXT(9), BSPAMSMA TEXT(2))", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
        Formularios::Registra("FrmEntid", [] { return new Pantalla; });
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MDIKEST(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        ModVarCom::Reinicia();
        MDIKEST principal(f.dir.path());
        if (!principal.Form_Load()) state.SkipWithError("start-up failed");
        QApplication::processEvents();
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
