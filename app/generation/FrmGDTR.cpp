/*
 * Lists the reports of an entity's actions, one row per action and phase, and sends or prints the
 * rows selected. Loading first prepares two saved queries in the programme database, then reads
 * the action types into tipos_ and binds the grid to a union of three queries. Each change of row
 * or selection runs Reglas_Seleccion, which hands a snapshot of the rows to Filas_Seleccion and
 * selects what it returns. Generating and printing copy the selection into vmaAcciones_ for
 * EnvioFormacion. While the code itself changes the grid, aplicando_ must be set, or the rules
 * would run on a half-finished state.
 */
#include "app/generation/FrmGDTR.h"

#include <QLabel>
#include <QTreeView>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "app/generation/BotonGrafico.h"
#include "app/generation/Disquete.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/TextosGeneracion.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Catalog.h"
#include "platform/provider/Dao.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using namespace textos_generacion;

using kestro::Value;
using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;

namespace {

constexpr int kDebeSeleccionar = 8001;
// For this action type an initial report that is not validated does not take the final report out
// of the selection with it.
constexpr int kTipoSinInicial = 21;

// Grid columns in the order of the grid query.
enum Columna { FASE = 1, FASE_CAS, FASE_EUS, NIF, DIS, NEXP, IDAC, NOMBRE, OK, ENVIADO, FECHA };

// The name has two uses: it is the saved query that kConsultaFinal joins, and its presence tells
// pm_Preparar_Subconsultas that the database is already prepared.
const QString kMarcaPreparada = QStringLiteral("Con_Trac_J_IF_II");

// An action with a null type is left out as well, since a comparison with null is not true in SQL.
const QString kConsultaPreparada =
    QStringLiteral("SELECT * From TBBSTRAC_G ") +
    " WHERE BSACTIPOAC_F<>13 And BSACTIPOAC_F<>14 And BSACTIPOAC_F<>15";

// The fixed 2 in FASE is what Filas_Seleccion recognises as a final report. The aliases must match
// the column names that pg_Carga_Acciones asks for. The entity comes from TBBSTRAC_J, so an action
// with no row there has a null NIF and drops out at the grid query's NIF=? test.
const QString kConsultaFinal =
    QStringLiteral(
        "SELECT 2 AS FASE, 'Informe Final' AS FASE_CAS, 'Azken Txostena' AS FASE_EUS, ") +
    "TBBSTRAC_J.BSTRNIF AS NIF, TBBSTRAC_J.BSTRDIS AS DIS, TBBSTRAC_J.BSTRNEXP AS NEXP, " +
    "TBBSTRAC_J.BSTRNRO AS IDAC, TBBSTRAC.BSACDENOM AS NOMBRE, TBBSTRAC_J.BSTROKIF AS OK, " +
    "TBBSTRAC_J.BSTRENIF AS ENVIADO, TBBSTRAC_J.BSTRFEIF AS FECHA" +
    "  FROM (TBBSTRAC LEFT JOIN Con_Trac_J_IF_II ON " +
    "(TBBSTRAC.BSACNRO = Con_Trac_J_IF_II.BSACNRO) AND (TBBSTRAC.BSACNUMEXP = "
    "Con_Trac_J_IF_II.BSACNUMEXP) AND (TBBSTRAC.BSACDISCRIMI = Con_Trac_J_IF_II.BSACDISCRIMI) "
    "AND (TBBSTRAC.BSACNIF = Con_Trac_J_IF_II.BSACNIF)) " +
    "LEFT JOIN TBBSTRAC_J ON " +
    "(TBBSTRAC.BSACNRO = TBBSTRAC_J.BSTRNRO) AND (TBBSTRAC.BSACNUMEXP = TBBSTRAC_J.BSTRNEXP) "
    "AND (TBBSTRAC.BSACDISCRIMI = TBBSTRAC_J.BSTRDIS) AND (TBBSTRAC.BSACNIF = "
    "TBBSTRAC_J.BSTRNIF)";

constexpr int Px(int piTwips) { return (piTwips + 7) / 15; }

// Null, empty and unreadable values all give 0; only nulo tells them apart from a stored 0.
// Callers that use the number as a key should therefore ask for it.
int32_t Numero(const Value& v, bool* nulo = nullptr) {
    if (nulo) *nulo = v.isNull() || v.isEmpty();
    if (v.isNull() || v.isEmpty()) return 0;
    try {
        return v.toLong();
    } catch (const kestro::ValueError&) {
        if (nulo) *nulo = true;
        return 0;
    }
}

// The application type of every action of the entity, keyed by file number
// and action number, read from the current programme database in one query.
std::map<std::pair<int32_t, int32_t>, int> Tipos_Acciones() {
    // Left empty when the database or the query cannot be opened; Tipo_Accion then answers 0 for
    // each row and the screen still works.
    std::map<std::pair<int32_t, int32_t>, int> tipos;
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return tipos;
    RecordsetPtr rs;
    if (!Acceso_Datos().RsADO(rs, con.get(),
                              QStringLiteral("SELECT BSACNUMEXP, BSACNRO, BSACTIPOAC FROM TBBSTRAC"
                                             " WHERE [TBBSTRAC].[BSACNIF]=?"
                                             " AND [TBBSTRAC].[BSACDISCRIMI]=?"),
                              {Value(vgsEntNIF), Value(vgsEntDiscri)}))
        return tipos;
    try {
        // emplace keeps the first type found for a repeated key. A provider error in mid-reading
        // ends the loop, and the types read so far are still returned.
        for (; !rs->eof(); rs->moveNext())
            tipos.emplace(std::make_pair(Numero(rs->value(0)), Numero(rs->value(1))),
                          Numero(rs->value(2)));
    } catch (const kestro::data::ProviderError&) {
    }
    return tipos;
}

}  // namespace

// Decides which rows stay selected, working on copies alone, without the grid. Take row 2 as an
// initial report, row 3 as the final report of the same action, and both selected. If row 2 is not
// validated, both go, and the result is empty; with type 21 only row 2 goes. If just row 3 is
// selected, both are validated and row 3 was already sent, row 2 is added and the result is 2 and
// 3.
std::vector<int> Filas_Seleccion(const std::vector<T_Fila_Fase>& pvFilas,
                                 const std::vector<int>& pvSeleccion, int piActual,
                                 const std::function<int(const T_Fila_Fase&)>& pfTipo) {
    const int n = int(pvFilas.size());
    // Row numbers start at 1 as in the grid, the vector at 0.
    const auto fila = [&](int r) -> const T_Fila_Fase& { return pvFilas[size_t(r - 1)]; };
    std::set<int> seleccion;
    for (int r : pvSeleccion)
        if (r >= 1 && r <= n) seleccion.insert(r);
    // The row the user stands on is dropped at once when it is not validated, whatever its phase.
    if (piActual >= 1 && piActual <= n && !fila(piActual).validada()) seleccion.erase(piActual);
    // The working list: each selected action row and whether it stays.
    std::map<int, bool> lista;
    for (int r : seleccion)
        if (!fila(r).grupo) lista[r] = true;
    // With no action row selected there is nothing to take out, and the loop below adds an initial
    // report only beside a selected final one.
    if (lista.empty()) return {};
    // Marks the row instead of erasing it, so count still tells that it was selected. A row
    // outside the list is not added.
    const auto quita = [&](int r) {
        if (lista.count(r)) lista[r] = false;
    };
    // Each action's first final report, by its key (entity without regard to
    // case, file and action number): one look-up per initial report.
    using Clave = std::tuple<QString, QString, int32_t, int32_t>;
    // Case is folded because the entity's text may be written differently in the queries behind
    // each phase; Tipo_Accion compares it without regard to case too.
    const auto clave = [](const T_Fila_Fase& f) {
        return Clave{f.nif.toCaseFolded(), f.dis.toCaseFolded(), f.nexp, f.idac};
    };
    std::map<Clave, int> finales;
    // Rows with a null action number are left out: they read as 0 and would otherwise match one
    // another as if they were the same action.
    for (int s = 1; s <= n; ++s)
        if (const T_Fila_Fase& f = fila(s); f.fase == 2 && !f.grupo && !f.idacNulo)
            finales.emplace(clave(f), s);
    // Goes through all the rows, not just the selected ones, because an initial report nobody
    // selected can still remove its final report or be brought in by it.
    for (int r = 1; r <= n; ++r) {
        const T_Fila_Fase& f = fila(r);
        if (f.grupo) continue;
        if (f.fase == 1) {
            // The same action's final report, found by its key.
            int final = 0;
            if (!f.idacNulo)
                if (const auto it = finales.find(clave(f)); it != finales.end()) final = it->second;
            if (!f.validada()) {
                // The type is looked up only for an initial report that is not validated, the one
                // case in which it matters. Final is 0 when no such row exists, which no real row
                // number can be.
                if (pfTipo(f) != kTipoSinInicial && final) quita(final);
                quita(r);
            } else if (!lista.count(r) && final && lista.count(final) && fila(final).validada() &&
                       fila(final).enviado) {
                // A final report that was already sent takes its validated initial report along
                // when it is selected again.
                lista[r] = true;
            }
        } else if (f.fase == 3 && !f.validada()) {
            quita(r);
        }
    }
    std::vector<int> quedan;
    // The map is ordered by row number, so the result is ascending.
    for (const auto& [r, queda] : lista)
        if (queda) quedan.push_back(r);
    return quedan;
}

FrmGDTR::FrmGDTR(QWidget* parent) : Pantalla(parent) {
    BarraNX21_ = new kestro::ui::BarraNX2(this);
    BarraNX21_->setObjectName(QStringLiteral("BarraNX21"));
    BarraNX21_->setMostrarSubtitulo(false);
    BarraNX21_->setColor(2);
    BarraNX21_->setGeometry(0, 0, Px(11850), Px(240));
    QFont letraBarra = BarraNX21_->font();
    letraBarra.setPointSize(10);
    letraBarra.setBold(true);
    BarraNX21_->setFont(letraBarra);

    Acciones_ = new ListGrid(this);
    Acciones_->setObjectName(QStringLiteral("Acciones"));
    Acciones_->setGeometry(0, Px(240), Px(10335), 338);
    Acciones_->setEditAllowed(false);
    Acciones_->setGroupByBoxVisible(false);
    Acciones_->setMultiSelect(true);
    // Both signals lead to the same rules, as either the current row or the selection can change
    // alone. They may both fire for one click; the second run starts from an already corrected
    // selection.
    connect(Acciones_, &ListGrid::currentRowChanged, this, &FrmGDTR::Reglas_Seleccion);
    connect(Acciones_, &ListGrid::selectionChanged, this, &FrmGDTR::Reglas_Seleccion);

    for (int i = 0; i < 2; ++i) {
        auto* e = kestro::ui::plainLabel(this);
        e->setObjectName(QStringLiteral("Etiqueta"));
        e->setProperty("Index", i);
        e->setGeometry(8, 362 + 26 * i, 680, 24);
        e->setWordWrap(true);
        QFont letra = e->font();
        letra.setBold(true);
        e->setFont(letra);
        Etiquetas_[i] = e;
    }

    // The index is the number Boton_Click switches on. Entries with a null icon get a caption and
    // no picture, and their standard pixmap is not read.
    const struct {
        int indice;
        QRect zona;
        const char* icono;
        QStyle::StandardPixmap sustituto;
    } botones[] = {{2, QRect(700, 40, 81, 65), "IMPRIMIR", QStyle::SP_FileDialogDetailedView},
                   {0, QRect(700, 112, 81, 65), "GENEDIS", QStyle::SP_DriveFDIcon},
                   {3, QRect(700, 192, 81, 52), nullptr, QStyle::SP_CustomBase},
                   {4, QRect(700, 250, 81, 52), nullptr, QStyle::SP_CustomBase},
                   {1, QRect(696, 400, 89, 57), "DETALLE", QStyle::SP_ArrowBack}};
    for (const auto& d : botones) {
        QToolButton* b = new Boton_Grafico(this);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", d.indice);
        b->setGeometry(d.zona);
        if (d.icono) {
            b->setProperty("Icono", QString::fromLatin1(d.icono));
            b->setIconSize(d.indice == 1 ? QSize(24, 24) : QSize(32, 32));
            const QIcon icono = Icono_Recurso(QString::fromLatin1(d.icono));
            b->setIcon(icono.isNull() ? style()->standardIcon(d.sustituto) : icono);
        }
        // The lambda needs its own copy, because the table d refers to ends with the constructor.
        const int indice = d.indice;
        connect(b, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[d.indice] = b;
    }
    Form_Load();
}

QToolButton* FrmGDTR::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }

// Gives null outside 0 and 1, so callers must check an index they did not fix themselves.
QLabel* FrmGDTR::Etiqueta(int piIndice) const {
    return piIndice >= 0 && piIndice < 2 ? Etiquetas_[piIndice] : nullptr;
}

void FrmGDTR::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Carga_Pantalla();
    pg_Carga_Acciones();
    if (Acciones_->rowCount() >= 1) Acciones_->setCurrentRow(1);
    // Called directly because an empty list may raise no signal, and the generate button has to be
    // disabled in that case too.
    Reglas_Seleccion();
}

void FrmGDTR::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    BarraNX21_->setTitulo(Texto(380));
    Etiquetas_[0]->setText(Texto(382));
    Etiquetas_[1]->setText(Texto(561));
    const std::pair<int, int> textos[] = {{0, 9025}, {1, 9026}, {2, 9020}, {3, 559}, {4, 560}};
    for (const auto& [b, t] : textos) Boton(b)->setText(Texto(t));
    // The tooltip is read back from the button, so this must come after the captions are set.
    for (int b : {3, 4}) Boton(b)->setToolTip(Boton(b)->text());
}

// Runs at each load but changes a database only once. Dropping the old query, creating the marker
// and creating the new query form one transaction: if one step fails, the marker is undone with
// the rest and the next load tries again.
void FrmGDTR::pm_Preparar_Subconsultas() {
    using kestro::data::dao::Database;
    std::unique_ptr<Database> base;
    try {
        base = Database::OpenDatabase(vgsRutaBases + vgsBasePrograma, false, false, QString());
        if (base->hasQueryDef(kMarcaPreparada)) {
            base->close();
            return;
        }
        base->beginTrans();
        // Dropped only where it is: a database without it is prepared all the same.
        for (const QString& v : kestro::data::Catalog(base->connection()).views())
            if (v.compare(QLatin1String("Con_Trac_J_IF"), Qt::CaseInsensitive) == 0) {
                base->execute(QStringLiteral("DROP TABLE Con_Trac_J_IF"));
                break;
            }
        // Created before the final query, which refers to it by name.
        base->createQueryDef(kMarcaPreparada, kConsultaPreparada);
        base->createQueryDef(QStringLiteral("Con_Trac_J_IF"), kConsultaFinal);
        base->commitTrans();
        base->close();
    } catch (const std::exception&) {
        // The screen goes on with the saved queries as they are.
        if (base) {
            // The failure may have come before the transaction began, so the rollback may fail as
            // well. Its error is swallowed so that the close below is still tried.
            try {
                base->rollback();
            } catch (const std::exception&) {
            }
            try {
                base->close();
            } catch (const std::exception&) {
            }
        }
    }
}

// Reads the list again from the database; it runs on loading and after each delivered submission.
// The selection is not restored here, the caller does that.
void FrmGDTR::pg_Carga_Acciones() {
    pm_Preparar_Subconsultas();
    // What the selection rules need, read once per load rather than per click.
    tipos_ = Tipos_Acciones();
    // A UNION pairs columns by position, so each SELECT spells out the same eleven names in the
    // order of Columna. A change to one of them needs the same change in the enum.
    QStringList selects;
    std::vector<Value> valores;
    for (const char* consulta : {"Con_TRAC_J_II", "Con_TRAC_J_IF", "Con_TRAC_J_DE"}) {
        QStringList columnas;
        for (const char* c : {"FASE", "FASE_CAS", "FASE_EUS", "NIF", "DIS", "NEXP", "IDAC",
                              "NOMBRE", "OK", "ENVIADO", "FECHA"})
            columnas << QString::fromLatin1(consulta) + '.' + QString::fromLatin1(c);
        selects << "SELECT " + columnas.join(QStringLiteral(", ")) + " FROM " +
                       QString::fromLatin1(consulta) + " WHERE NIF=? AND DIS=?";
        // Each SELECT has two markers of its own, so the pair is added once per query: six values
        // for three queries, in the order of the text.
        valores.insert(valores.end(), {Value(vgsEntNIF), Value(vgsEntDiscri)});
    }
    // Binding and grouping can move the current row and the selection; the rules wait until the
    // rows are complete.
    aplicando_ = true;
    Acciones_->setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    Acciones_->setRecordSource(selects.join(QStringLiteral(" UNION ")));
    Acciones_->setParameters(valores);
    Acciones_->rebind(true);
    const int fase = En_Euskera() ? FASE_EUS : FASE_CAS;
    for (int c = 1; c <= Acciones_->columnCount(); ++c) Acciones_->setColumnVisible(c, false);
    const std::pair<int, int> titulos[] = {{OK, 67}, {ENVIADO, 531}, {FECHA, 178}};
    for (const auto& [c, t] : titulos) Acciones_->setColumnCaption(c, Texto(t).toUpper());
    // The phase column shows names that explain themselves, in the language chosen above, under a
    // blank heading.
    Acciones_->setColumnCaption(fase, QString());
    for (int c : {fase, int(OK), int(ENVIADO), int(FECHA)}) Acciones_->setColumnVisible(c, true);
    // The design's widths, or what the caption and the stamp need in this font;
    // the phase name takes the rest.
    int resto = (Acciones_->width() - 40) * TwipsPerPixel;
    for (const auto& [c, ancho] :
         {std::pair{int(OK), 1000}, {int(ENVIADO), 1000}, {int(FECHA), 2000}}) {
        Acciones_->autoSizeColumn(c);
        Acciones_->setColumnWidth(c, std::max(ancho, Acciones_->columnWidth(c)));
        Acciones_->setColumnAlignment(c, kestro::ui::AlignCenter);
        Acciones_->setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        resto -= Acciones_->columnWidth(c);
    }
    // With 15 twips to the pixel and the design's widths both sides agree: a grid of 689 pixels is
    // 10335 twips, less 600 and 4000 gives 5735, and 10335 - 4600 is 5735 too. A column widened
    // for its caption lowers the first side, which then wins.
    Acciones_->setColumnWidth(fase, std::min(resto, Acciones_->width() * TwipsPerPixel - 4600));
    // Grouping goes by the action's name, which brings the phases of one action together; two
    // actions of the same name share a group.
    if (auto* modelo = qobject_cast<kestro::ui::ListGridModel*>(Acciones_->model())) {
        modelo->groups = {{NOMBRE, 1}};
        modelo->sortKeys = {{FASE, 1}, {IDAC, 1}, {NOMBRE, 1}};
        Acciones_->refreshGroups();
    }
    Acciones_->expandAll();
    Acciones_->refresh();
    aplicando_ = false;
}

T_Fila_Fase FrmGDTR::Lee_Fila(int piFila) const {
    T_Fila_Fase f;
    // A row number outside the list counts as a group row. Callers can pass the current row even
    // when there is none, but must look at grupo before the other fields, which keep their
    // defaults.
    f.grupo = piFila < 1 || piFila > Acciones_->rowCount() || Acciones_->isGroupRow(piFila);
    if (f.grupo) return f;
    const auto celda = [&](int piColumna) -> const kestro::Value& {
        return Acciones_->rowValue(piFila, piColumna);
    };
    f.fase = Numero(celda(FASE));
    f.nif = listas::Texto_Celda(celda(NIF));
    f.dis = listas::Texto_Celda(celda(DIS));
    f.nexp = Numero(celda(NEXP));
    // The null mark is kept beside the number so that Filas_Seleccion does not pair rows that have
    // no action number.
    f.idac = Numero(celda(IDAC), &f.idacNulo);
    f.ok = listas::Bandera_Celda(celda(OK));
    f.enviado = listas::Bandera_Celda(celda(ENVIADO));
    return f;
}

int FrmGDTR::Tipo_Accion(const T_Fila_Fase& f) const {
    // tipos_ holds the current entity's actions and its key does not name the entity, so a row of
    // another one must be turned away here.
    if (f.nif.compare(vgsEntNIF, Qt::CaseInsensitive) != 0 ||
        f.dis.compare(vgsEntDiscri, Qt::CaseInsensitive) != 0)
        return 0;
    const auto it = tipos_.find({f.nexp, f.idac});
    // 0 stands for an unknown type. It differs from kTipoSinInicial, so the ordinary rule for
    // initial reports applies.
    return it == tipos_.end() ? 0 : it->second;
}

int FrmGDTR::fmi_Tipo_Accion() const {
    const T_Fila_Fase f = Lee_Fila(Acciones_->currentRow());
    return f.grupo ? 0 : Tipo_Accion(f);
}

void FrmGDTR::Reglas_Seleccion() {
    // setSelectedRows below can raise the signals that lead here; without this test the rules
    // would call themselves.
    if (aplicando_) return;
    aplicando_ = true;
    std::vector<T_Fila_Fase> filas;
    filas.reserve(size_t(Acciones_->rowCount()));
    for (int r = 1; r <= Acciones_->rowCount(); ++r) filas.push_back(Lee_Fila(r));
    const auto tipo = [this](const T_Fila_Fase& f) { return Tipo_Accion(f); };
    const std::vector<int> quedan =
        Filas_Seleccion(filas, Acciones_->selectedRows(), Acciones_->currentRow(), tipo);
    Acciones_->setSelectedRows(quedan);
    // Tied to the corrected selection, not to what the user clicked, so the button is off when the
    // rules have removed everything.
    Boton(0)->setEnabled(!quedan.empty());
    aplicando_ = false;
}

void FrmGDTR::pm_Cargar_Seleccion() {
    // Emptied before the test below, so an empty selection leaves an empty list and not the one
    // from an earlier run.
    vmaAcciones_.clear();
    if (Acciones_->selectedRows().empty()) return;
    aplicando_ = true;
    Acciones_->expandAll();
    // Each row read where it stands, in the list's order, without moving the current row.
    std::vector<int> filas = Acciones_->selectedRows();
    // The numbers were taken after expandAll, so they belong to the expanded list, and ascending
    // order makes vmaAcciones_ follow it.
    std::sort(filas.begin(), filas.end());
    for (int r : filas) {
        const long m = Acciones_->rowBookmark(r);
        const auto celda = [&](int piColumna) -> const kestro::Value& {
            return Acciones_->rowValue(r, piColumna);
        };
        // Leaves out rows without a bookmark and rows whose OK flag is not set. The list can
        // therefore be shorter than the selection, and even empty when rows were selected.
        if (!m || !listas::Bandera_Celda(celda(OK))) continue;
        T_Fase_Accion a;
        a.Marcador = m;
        a.Fila = r;
        a.NumExp = Numero(celda(NEXP));
        a.IdAccion = Numero(celda(IDAC));
        a.Nombre = listas::Texto_Celda(celda(NOMBRE));
        a.Fase = Numero(celda(FASE));
        a.Enviado = listas::Bandera_Celda(celda(ENVIADO));
        vmaAcciones_ << a;
    }
    // Narrows the visible selection to the rows taken, so that the user sees what will be sent or
    // printed.
    Selecciona_Listadas();
    aplicando_ = false;
}

// Selects by the row numbers stored in the list. After a reload they still fit, because neither
// ENVIADO nor FECHA, which a submission may change, takes part in grouping or sorting. Callers set
// aplicando_ around it.
void FrmGDTR::Selecciona_Listadas() {
    std::vector<int> filas;
    filas.reserve(size_t(vmaAcciones_.size()));
    for (const T_Fase_Accion& a : vmaAcciones_) filas.push_back(a.Fila);
    Acciones_->setSelectedRows(filas);
}

void FrmGDTR::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 0:
            Generar();
            break;
        case 1:
            Pantalla_Principal();
            break;
        case 2:
            Imprimir();
            break;
        case 3:
            Acciones_->collapseAll();
            break;
        case 4:
            Acciones_->expandAll();
            break;
        default:
            break;
    }
}

// Asks for the medium first, then checks the selection, copies it and asks for confirmation; the
// diskette is tested last, just before the run.
void FrmGDTR::Generar() {
    // A close of the dialog other than by its buttons is a cancel.
    vgiTipoEnvio = 0;
    Formularios::Muestra_Modal(QStringLiteral("FrmTiEnv"));
    if (vgiTipoEnvio != 1 && vgiTipoEnvio != 2) return;
    kestro::ui::WaitCursor reloj;
    if (Acciones_->selectedRows().empty()) {
        Muestra_Mensaje(Texto(kNoHayAcciones), TI_Informacion);
        return;
    }
    pm_Cargar_Seleccion();
    if (Muestra_Mensaje(Texto(kPreguntaGenerar), TI_Pregunta, TB_SiNo) != TR_Si) return;
    // A second test is needed: the first one saw selected rows, but pm_Cargar_Seleccion may have
    // left them all out.
    if (vmaAcciones_.isEmpty()) {
        Muestra_Mensaje(Texto(kNoHayAcciones), TI_Informacion);
        return;
    }
    QString medio = QStringLiteral("DISCODURO");
    if (vgiTipoEnvio == 1) {
        if (!Disquete::fm_Disquete_Listo()) return;
        medio = QStringLiteral("DISQUETE");
    }
    // When it fails the screen stays as it is, with the listed rows still selected.
    if (!EnvioFormacion::fm_Generar_Envio(vmsFechaGeneracion_, medio, vmaAcciones_, reloj_)) return;
    pg_Carga_Acciones();
    aplicando_ = true;
    Selecciona_Listadas();
    aplicando_ = false;
    // The signals of the reload and the reselection were ignored, so the rules run once here and
    // set the generate button.
    Reglas_Seleccion();
    Acciones_->setFocus();
}

void FrmGDTR::Imprimir() {
    pm_Cargar_Seleccion();
    // Covers both an empty selection and one in which no row had its OK flag set.
    if (vmaAcciones_.isEmpty()) {
        Muestra_Mensaje(Texto(kDebeSeleccionar), TI_Informacion);
        return;
    }
    EnvioFormacion::pm_Imprimir(vmaAcciones_, QStringLiteral("IM"));
}

void FrmGDTR::Pantalla_Principal() {
    // From here on no field of this screen is used, and later additions should keep to that.
    Formularios::Descarga(this);
    kestro::ui::WaitCursor reloj;
    Formularios::Muestra(QStringLiteral("FrmAccio"));
    Habilita_Barra(true);
}

void Registra_FrmGDTR() {
    Formularios::Registra(QStringLiteral("FrmGDTR"), [] { return new FrmGDTR; });
}
