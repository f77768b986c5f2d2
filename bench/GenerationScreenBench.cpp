// The insertion programme's generation screen with every project of an
// entity selected: what "Generar" does before the medium dialog, the reading
// of the selection and its selecting again, against the same work the plain
// way.
//
// BM_SeleccionGenerar/N: the screen (FrmGDLA) over an entity of N complete
// projects under two aid types, its list read as the screen's load reads it
// and every project selected as the user leaves it (a range of rows under
// each aid type); timed, the selection check of "Generar"
// (fm_Acciones_Seleccionadas): the selected rows read and the same rows
// selected again.
// BM_SeleccionGenerarDosVeces/10000: the second press on the same screen
// after a generation: first press, the list read again and its rows selected
// as the screen does after a generation (pm_Recarga_Seleccion), then, timed,
// the press again. Each press so follows a reading of the list, as a user's
// does: a press timed over rows read once and pressed over again and again
// would find them all in the processor's cache, which no user's press does.
// BM_SeleccionPlana/N, the anchor: a plain QTreeView over a QStandardItemModel
// holding the same rows under the same two bands (their cells as the grid
// shows their texts), shown the same size; timed, one QItemSelection of the
// same ranges selected once and every selected row's project key (subtype,
// id, department, name, file number, stamp) read from its cells, row by row
// of the selection's ranges. Its rows are not read again between presses:
// they stay warm, and the ratio errs against the screen.
//
// Goals: BM_SeleccionGenerar within 2.0 times BM_SeleccionPlana at each size,
// its cost per project at 10,000 no higher than at 500, and the second press
// within 1.2 times the first. Compared run in alternation, on one core:
//   taskset -c 2 build/bench/GenerationScreenBench
//       --benchmark_enable_random_interleaving=true --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <map>
#include <memory>

#include "app/generation/FrmGDLA.h"
#include "app/shell/ModVarCom.h"
#include "data/schema/SchemaBuilder.h"
#include "platform/provider/JetDialect.h"
#include "platform/ui/ListGrid.h"

namespace {

using kestro::ui::ListGrid;

// The program folder with the shipped databases, configured; an entity of
// each size, its projects alternately of two aid types.
struct Carpeta {
    QTemporaryDir dir;
    QString bases;
    Carpeta() {
        bases = dir.path() + "/Bases/";
        QString error;
        kestro::schema::buildAll(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/schema", bases, &error);
        vgsRutaBases = bases;
        vgsBaseDG = "BDDG05.mdb";
        vgsBaseInsercion = "BDLA05.mdb";
        vgsBaseAux = "BDAUX05.mdb";
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgsEntDiscri = "001";
    }
    static QString nif(int proyectos) { return QString("G%1").arg(proyectos, 8, 10, QChar('0')); }
    void entidad(int proyectos) const {
        sqlite3* db = nullptr;
        sqlite3_open((bases + vgsBaseDG).toUtf8().constData(), &db);
        kestro::data::jet::registerFunctions(db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, "
                           "NUMEXP, OKDA, OKDP, OKDE) VALUES (?, '001', ?, ?, 'FENDOR', ?, ?, -1, "
                           "-1, -1)",
                           -1, &st, nullptr);
        const QByteArray n = nif(proyectos).toUtf8();
        for (int i = 1; i <= proyectos; ++i) {
            const QByteArray nombre = QStringLiteral("Proyecto %1").arg(i).toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, i % 2 ? "IL" : "AC", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, i);
            sqlite3_bind_text(st, 4, nombre.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 5, 100 + i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Carpeta& carpeta() {
    static Carpeta c;
    return c;
}

// The project rows under each band, as ranges of the model's indexes.
QItemSelection Proyectos(const QAbstractItemModel& modelo, const QModelIndex& padre = {}) {
    QItemSelection seleccion;
    int desde = -1;
    const int filas = modelo.rowCount(padre);
    const int ultima = modelo.columnCount(padre) - 1;
    for (int r = 0; r <= filas; ++r) {
        const QModelIndex i = r < filas ? modelo.index(r, 0, padre) : QModelIndex();
        if (i.isValid() && modelo.rowCount(i) > 0) seleccion.append(Proyectos(modelo, i));
        const bool proyecto = i.isValid() && modelo.rowCount(i) == 0;
        if (proyecto && desde < 0) desde = r;
        if (!proyecto && desde >= 0) {
            seleccion.append(QItemSelectionRange(modelo.index(desde, 0, padre),
                                                 modelo.index(r - 1, ultima, padre)));
            desde = -1;
        }
    }
    return seleccion;
}

// The screen over an entity of that many projects, and the plain tree of its rows.
struct Pantalla {
    int proyectos;
    std::unique_ptr<FrmGDLA> frm;
    QStandardItemModel plano;
    QTreeView arbol;

    explicit Pantalla(int n) : proyectos(n) {
        carpeta().entidad(n);
        entidad();
        frm = std::make_unique<FrmGDLA>();
        frm->show();
        const QAbstractItemModel& rejilla = *frm->Acciones()->model();
        plano.setColumnCount(rejilla.columnCount());
        copia(rejilla, {}, plano.invisibleRootItem());
        arbol.setModel(&plano);
        arbol.setSelectionMode(QAbstractItemView::ExtendedSelection);
        arbol.setSelectionBehavior(QAbstractItemView::SelectRows);
        arbol.setGeometry(frm->Acciones()->geometry());
        for (int c = 0; c < plano.columnCount(); ++c)
            arbol.setColumnHidden(c, frm->Acciones()->view()->isColumnHidden(c));
        arbol.expandAll();
        arbol.show();
    }
    void entidad() const {
        vgsEntNIF = Carpeta::nif(proyectos);
        vgsEntDiscri = "001";
    }
    static void copia(const QAbstractItemModel& de, const QModelIndex& padre, QStandardItem* a) {
        for (int r = 0; r < de.rowCount(padre); ++r) {
            QList<QStandardItem*> fila;
            for (int c = 0; c < de.columnCount(padre); ++c)
                fila << new QStandardItem(de.data(de.index(r, c, padre)).toString());
            a->appendRow(fila);
            copia(de, de.index(r, 0, padre), fila.first());
        }
    }
    // Every project selected, as the user leaves them, the screen idle again.
    void seleccionaTodos() {
        frm->Acciones()->view()->selectionModel()->select(
            Proyectos(*frm->Acciones()->model()),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
    }
    bool todos() const {
        return frm->vmcAcciones().size() == proyectos &&
               frm->Acciones()->selectedRows().size() == size_t(proyectos);
    }
};

Pantalla& pantalla(int proyectos) {
    static std::map<int, std::unique_ptr<Pantalla>> hechas;
    auto& p = hechas[proyectos];
    if (!p) p = std::make_unique<Pantalla>(proyectos);
    p->entidad();
    return *p;
}

void BM_SeleccionGenerar(benchmark::State& state) {
    Pantalla& p = pantalla(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.frm->pg_Carga_Acciones();
        p.seleccionaTodos();
        state.ResumeTiming();
        if (!p.frm->fm_Acciones_Seleccionadas()) state.SkipWithError("nothing selected");
    }
    if (!p.todos()) state.SkipWithError("not every project read and selected");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SeleccionGenerarDosVeces(benchmark::State& state) {
    Pantalla& p = pantalla(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        p.seleccionaTodos();
        p.frm->fm_Acciones_Seleccionadas();
        p.frm->pm_Recarga_Seleccion();
        QApplication::processEvents();
        state.ResumeTiming();
        if (!p.frm->fm_Acciones_Seleccionadas()) state.SkipWithError("nothing selected");
    }
    if (!p.todos()) state.SkipWithError("not every project read and selected");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same rows selected and read the plain way.
void BM_SeleccionPlana(benchmark::State& state) {
    Pantalla& p = pantalla(int(state.range(0)));
    const QItemSelection todos = Proyectos(p.plano);
    QItemSelectionModel& seleccion = *p.arbol.selectionModel();
    QList<T_AccionGenerada> leidas;
    for (auto _ : state) {
        state.PauseTiming();
        seleccion.clearSelection();
        seleccion.select(todos, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QApplication::processEvents();
        leidas.clear();
        state.ResumeTiming();
        seleccion.select(todos, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        for (const QItemSelectionRange& rango : seleccion.selection())
            for (int r = rango.top(); r <= rango.bottom(); ++r) {
                const auto texto = [&](int c) {
                    return p.plano.index(r, c - 1, rango.parent()).data().toString();
                };
                leidas << T_AccionGenerada{texto(1), texto(2).toInt(), texto(3),
                                           texto(4), texto(5).toInt(), texto(9)};
            }
    }
    if (leidas.size() != p.proyectos) state.SkipWithError("not every project read");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_SeleccionGenerar)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_SeleccionPlana)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_SeleccionGenerarDosVeces)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
