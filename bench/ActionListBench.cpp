// The action list of an entity with 5,000 projects, from loading the screen
// to the rows grouped, sorted and shown (goal: under 300 ms).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModVarCom.h"
#include "data/schema/SchemaBuilder.h"
#include "platform/provider/JetDialect.h"
#include "platform/ui/ListGrid.h"

namespace {

constexpr int kProyectos = 5000;

struct Fixture {
    QTemporaryDir dir;
    QString bases;
    bool listo = false;
    Fixture() {
        bases = dir.path() + "/Bases/";
        const QString esquema = QStringLiteral(KESTRO_SOURCE_DIR) + "/data/schema";
        QString error;
        if (!kestro::schema::buildAll(esquema, bases, &error)) return;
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
        for (int i = 1; i <= kProyectos; ++i) {
            const char* subtipo = subtipos[i % 5];
            const QByteArray nombre = QStringLiteral("Proyecto %1").arg(kProyectos - i).toUtf8();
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

void BM_ListaAcciones5000(benchmark::State& state) {
    static Fixture f;
    if (!f.listo) {
        state.SkipWithError("the shipped databases could not be built");
        return;
    }
    for (auto _ : state) {
        vgsRutaBases = f.bases;
        vgsIdioma = QStringLiteral("C");
        vgiNumIdioma = 1;
        vgsEntNIF = QStringLiteral("G00123456");
        vgsEntDiscri = QStringLiteral("000");
        vgsPrograma = QStringLiteral("FD");
        FrmAccio lista;
        lista.show();
        QApplication::processEvents();
        if (lista.Acciones()->rowCount() != kProyectos + 6) state.SkipWithError("rows missing");
    }
}

}  // namespace

BENCHMARK(BM_ListaAcciones5000)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
