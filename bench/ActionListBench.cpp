// The action list of an entity with 5,000 projects, from loading the screen
// to the rows grouped, sorted and shown (goal: under 300 ms); and the list as
// the user comes back to it from a project menu, loaded again and the
// project's row refreshed, over the shipped sample (goal: 20 ms) and over an
// entity with 10,000 projects (goal: 150 ms).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/RejillaAcciones.h"
#include "app/shell/ModVarCom.h"
#include "data/schema/SchemaBuilder.h"
#include "platform/provider/JetDialect.h"
#include "platform/ui/ListGrid.h"

namespace {

// The shipped databases, with the sample rows when asked, and an entity of
// that many projects.
struct Fixture {
    QTemporaryDir dir;
    QString bases;
    bool listo = false;
    explicit Fixture(int proyectos, bool muestra = false) {
        bases = dir.path() + "/Bases/";
        const QString esquema = QStringLiteral(KESTRO_SOURCE_DIR) + "/data/schema";
        QString error;
        if (!kestro::schema::buildAll(
                esquema, bases, &error,
                muestra ? QStringLiteral(KESTRO_SOURCE_DIR) + "/data/sample" : QString()))
            return;
        for (const auto& d : kestro::schema::readDatabaseList(esquema, &error)) {
            if (d.key == "BASDG") vgsBaseDG = d.fileName;
            if (d.key == "BASTR") vgsBaseFormacion = d.fileName;
            if (d.key == "BASAUX") vgsBaseAux = d.fileName;
        }
        sqlite3* db = nullptr;
        sqlite3_open((bases + vgsBaseDG).toUtf8().constData(), &db);
        kestro::data::jet::registerFunctions(db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, "
                           "NUMEXP, TIPOAC, TIPOLA, SERVICIO, TIPO, ANIO, FECGEN) VALUES "
                           "('G00123456', '000', ?, ?, 'FENDOR', ?, ?, 0, 'P03', 'LA', ?, "
                           "'2005', '15/03/2005 10:20:30')",
                           -1, &st, nullptr);
        const char* subtipos[] = {"AC", "ES", "IL", "80", "87"};
        for (int i = 1; i <= proyectos; ++i) {
            const char* subtipo = subtipos[i % 5];
            const QByteArray nombre = QStringLiteral("Proyecto %1").arg(proyectos - i).toUtf8();
            sqlite3_bind_text(st, 1, subtipo, -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, i);
            sqlite3_bind_text(st, 3, nombre.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, i);
            sqlite3_bind_text(st, 5, subtipo, -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        listo = true;
    }
};

// The chosen entity's insertion list, as the entity list leaves the state.
void Elige(const Fixture& f, const char* nif) {
    vgsRutaBases = f.bases;
    vgsIdioma = QStringLiteral("C");
    vgiNumIdioma = 1;
    vgsEntNIF = QString::fromLatin1(nif);
    vgsEntDiscri = QStringLiteral("000");
    vgsPrograma = QStringLiteral("FD");
}

void BM_ListaAcciones5000(benchmark::State& state) {
    static Fixture f(5000);
    if (!f.listo) {
        state.SkipWithError("the shipped databases could not be built");
        return;
    }
    for (auto _ : state) {
        Elige(f, "G00123456");
        FrmAccio lista;
        lista.show();
        QApplication::processEvents();
        if (lista.Acciones()->rowCount() != 5000 + 6) state.SkipWithError("rows missing");
    }
}

// Back from a project menu: the list loaded again over the same databases
// (its saved views already there), shown, and the project's row refreshed
// with its section flags, as the menu's return button does.
void VueltaDelMenu(benchmark::State& state, const Fixture& f, const char* nif, int filas) {
    if (!f.listo) {
        state.SkipWithError("the shipped databases could not be built");
        return;
    }
    Elige(f, nif);
    { FrmAccio primera; }  // the first opening, before the user went into a project
    for (auto _ : state) {
        Elige(f, nif);
        vgiFilaAccion = 2;
        vgbOKDA = true;
        FrmAccio lista;
        lista.show();
        Rejilla_ListGrid rejilla(*lista.Acciones());
        Refresca_Fila_Acciones(rejilla);
        QApplication::processEvents();
        if (lista.Acciones()->rowCount() != filas) state.SkipWithError("rows missing");
    }
}

void BM_VueltaDelMenuMuestra(benchmark::State& state) {
    static Fixture f(0, true);
    VueltaDelMenu(state, f, "G00654321", 3);  // its project under its two group rows
}

void BM_VueltaDelMenu10000(benchmark::State& state) {
    static Fixture f(10000);
    VueltaDelMenu(state, f, "G00123456", 10000 + 6);
}

}  // namespace

BENCHMARK(BM_ListaAcciones5000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_VueltaDelMenuMuestra)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_VueltaDelMenu10000)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
