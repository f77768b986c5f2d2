/*
 * Shows an entity's projects in two grids and turns the rows picked in the upper one into a
 * submission or a printout. Both grids are bound through Enlaza, with a different date column and
 * condition; the upper one is loaded first because its load also renews the saved queries that
 * both join. Generating or printing first copies the selected rows into vmcAcciones_ and their row
 * numbers into vmaFilas_, and EnvioInsercion works from that copy. After a delivered submission
 * the upper grid is read again and the same row numbers are selected.
 */
#include "app/generation/FrmGDLA.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "app/generation/BotonGrafico.h"
#include "app/generation/Disquete.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/TextosGeneracion.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using namespace textos_generacion;

using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;

namespace {

// Rounds to the nearest pixel at 15 twips each: 247 gives 254 / 15 = 16 and 248 gives 255 / 15 =
// 17. The division cuts towards zero, so the rounding holds for sizes from zero up.
constexpr int Px(int piTwips) { return (piTwips + 7) / 15; }
QRect Twips(int l, int t, int w, int h) { return QRect(Px(l), Px(t), Px(w), Px(h)); }

// Path of a database inside a saved query's IN clause.
QString Vista(const QString& psTabla, const QString& psFichero) {
    // The table name goes into the SQL as it stands, so callers must pass a plain name; the path
    // goes through Entre_Comillas because it sits between single quotes.
    return "SELECT * FROM " + psTabla + " IN '" +
           rutinas::Entre_Comillas(vgsRutaBases + psFichero) + "'";
}

// A project's number in its row; 0 in a group row, none when the row holds
// one no Long can (such a row names no project the run could find).
std::optional<int32_t> Numero(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return 0;
    try {
        return pvValor.toLong();
    } catch (const kestro::ValueError&) {
        return std::nullopt;
    }
}

}  // namespace

FrmGDLA::FrmGDLA(QWidget* parent) : Pantalla(parent) {
    const auto barra = [this](int esquema, QRect zona) {
        auto* b = new kestro::ui::BarraNX2(this);
        b->setMostrarSubtitulo(false);
        b->setColor(esquema);
        b->setGeometry(zona);
        QFont letra = b->font();
        letra.setPointSize(10);
        letra.setBold(true);
        b->setFont(letra);
        return b;
    };
    BarraNX21_ = barra(2, Twips(0, 0, 11850, 240));
    BarraNX21_->setObjectName(QStringLiteral("BarraNX21"));
    BarraNX22_ = barra(1, Twips(0, 4320, 11850, 240));
    BarraNX22_->setObjectName(QStringLiteral("BarraNX22"));

    const auto rejilla = [this](const char* nombre, QRect zona) {
        auto* g = new ListGrid(this);
        g->setObjectName(QString::fromLatin1(nombre));
        g->setGeometry(zona);
        g->setEditAllowed(false);
        g->setGroupByBoxVisible(false);
        g->setColumnDragAllowed(false);
        g->setHeaderHeight(285);
        return g;
    };
    Acciones_ = rejilla("Acciones", Twips(0, 240, 10335, 3375));
    Acciones_->setMultiSelect(true);
    connect(Acciones_, &ListGrid::selectionChanged, this, &FrmGDLA::Acciones_SelectionChange);
    AccionesSin_ = rejilla("AccionesSin", Twips(0, 4560, 10335, 2295));
    AccionesSin_->setMultiSelect(false);

    Etiqueta_ = kestro::ui::plainLabel(this);
    Etiqueta_->setObjectName(QStringLiteral("Etiqueta"));
    Etiqueta_->setGeometry(Twips(120, 3840, 11655, 375));
    Etiqueta_->setWordWrap(true);
    Etiqueta_->setFont(controles::Letra(true, 9.75));

    // The index is the number Boton_Click switches on and the key in Botones_, not a position. The
    // order of the entries is the order of creation, which Qt takes as the default tab order.
    const struct {
        int indice;
        QRect zona;
        const char* icono;
        QStyle::StandardPixmap sustituto;
    } botones[] = {
        {2, Twips(10560, 1560, 1215, 975), "IMPRIMIR", QStyle::SP_FileDialogDetailedView},
        {0, Twips(10560, 2640, 1215, 975), "GENEDIS", QStyle::SP_DriveFDIcon},
        {1, Twips(10440, 6000, 1335, 855), "DETALLE", QStyle::SP_ArrowBack}};
    for (const auto& d : botones) {
        auto* b = new Boton_Grafico(this);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", d.indice);
        b->setProperty("Icono", QString::fromLatin1(d.icono));
        b->setGeometry(d.zona);
        // Room for a caption of two lines under the picture.
        b->setIconSize(d.indice == 1 ? QSize(24, 24) : QSize(32, 32));
        // A null icon means the resource gave no picture; the style's standard one then stands in,
        // so the button is not left bare.
        const QIcon icono = Icono_Recurso(QString::fromLatin1(d.icono));
        b->setIcon(icono.isNull() ? style()->standardIcon(d.sustituto) : icono);
        // Copied so that the lambda holds its own number: d refers to a local table that is gone
        // once the constructor returns.
        const int indice = d.indice;
        connect(b, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[d.indice] = b;
    }
    // Last, because loading writes to the grids, the label and the buttons created above.
    Form_Load();
}

QToolButton* FrmGDLA::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }

void FrmGDLA::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Carga_Pantalla();
    pg_Carga_Acciones();
    pg_Carga_Acciones_Sin();
    if (Acciones_->rowCount() >= 1) Acciones_->setCurrentRow(1);
}

void FrmGDLA::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    BarraNX21_->setTitulo(Texto(380));
    BarraNX22_->setTitulo(Texto(381));
    Etiqueta_->setText(Texto(382));
    Boton(0)->setText(Texto(9025));
    Boton(1)->setText(Texto(9026));
    Boton(2)->setText(Texto(9020));
}

// Saves in the general database two queries that reach into the auxiliary one, so that Enlaza can
// join them like local tables. Only pg_Carga_Acciones calls this; pg_Carga_Acciones_Sin relies on
// it having run before.
void FrmGDLA::Crea_Vistas() {
    formacion::Conexion con(vgsBaseDG);
    if (!con.abierta()) return;  // the stored views serve
    clsAcDat& datos = Acceso_Datos();
    datos.Crea_Consulta(con.get(), QStringLiteral("Con_Tipos_Ayudas"),
                        Vista(QStringLiteral("Tipos_Ayudas"), vgsBaseAux));
    datos.Crea_Consulta(con.get(), QStringLiteral("Con_Tabla_TIAC_TIJUS_TR"),
                        Vista(QStringLiteral("Tabla_TIAC_TIJUS_TR"), vgsBaseAux));
}

// Binds a grid to the projects of the current entity. psFecha and psCondicion become part of the
// SQL text, so they must be fixed fragments from the code; the entity's values travel as
// parameters. The rest of the class addresses columns by their place in this SELECT, counted from
// 1: SUBTIPO is 1, NOMBRE 4, the date 9, the two aid descriptions 11 and 12. A column inserted in
// the middle would shift them all. The left joins keep a project whose type has no match in the
// lookup tables.
void FrmGDLA::Enlaza(ListGrid& pcRejilla, const QString& psFecha, const QString& psCondicion) {
    const QString sql =
        QStringLiteral("SELECT SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, OKDA, OKDP, OKDE, ") +
        psFecha +
        ", ACGEN, Con_Tipos_Ayudas.TA_DESAYUDA, Con_Tipos_Ayudas.TA_DESAYUDA_EUS, TIPOAC"
        ", Con_Tabla_TIAC_TIJUS_TR.DESCCAS, Con_Tabla_TIAC_TIJUS_TR.DESCEUS"
        ", Con_Tabla_TIAC_TIJUS_TR.TIPOJUS, TIPOLA, OKES, OKER, OKDG, OKDC, OKDI, OKESTR"
        " FROM (TBBSACCI LEFT JOIN Con_Tipos_Ayudas"
        " ON TBBSACCI.SUBTIPO = Con_Tipos_Ayudas.TA_CODAYUDA)"
        " LEFT JOIN Con_Tabla_TIAC_TIJUS_TR ON TBBSACCI.TIPOAC = Con_Tabla_TIAC_TIJUS_TR.CODACC"
        " WHERE NIF=? AND DISCRI=?" +
        psCondicion + " AND SUBTIPO<>'GV'";
    pcRejilla.setConnectionString(Cadena_Rejilla(vgsBaseDG));
    pcRejilla.setRecordSource(sql);
    pcRejilla.setParameters({kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri)});
    pcRejilla.rebind(true);
    pcRejilla.setColumnCaption(4, Texto(383));
    pcRejilla.setColumnCaption(5, Texto(384));
    // The user picks a project by its name, read whole.
    pcRejilla.setColumnWholeValues(4, true);
    // Everything is hidden here and each caller then shows its own columns; the hidden ones still
    // serve for grouping, sorting and reading the selection.
    for (int c = 1; c <= pcRejilla.columnCount(); ++c) pcRejilla.setColumnVisible(c, false);
}

// Groups by column 3 and then by the aid description in the user's language, and sorts by SUBTIPO
// and name. The settings are written straight into the model's fields, so refreshGroups has to
// follow them. With another kind of model the list simply stays ungrouped.
void FrmGDLA::Agrupa_Y_Ordena(ListGrid& pcRejilla) {
    const int tipoAyuda = En_Euskera() ? 12 : 11;
    if (auto* modelo = qobject_cast<kestro::ui::ListGridModel*>(pcRejilla.model())) {
        modelo->groups = {{3, 1}, {tipoAyuda, 1}};
        modelo->sortKeys = {{1, 1}, {4, 1}};
        pcRejilla.refreshGroups();
    }
    pcRejilla.expandAll();
    pcRejilla.refresh();
}

void FrmGDLA::pg_Carga_Acciones() {
    Crea_Vistas();
    // The date is cut to its first ten characters, and FecGen later takes that short text from the
    // same column. The three flags in the condition are the ones pg_Carga_Acciones_Sin tests for
    // false, so a project that loses one of them moves to the lower list.
    Enlaza(*Acciones_, QStringLiteral("left(FECGEN,10) as FECGEN"),
           QStringLiteral(" AND OKDA = TRUE AND OKDP = TRUE AND OKDE = TRUE"));
    Acciones_->setColumnCaption(9, Texto(385));
    Acciones_->setColumnSecondText(9, Texto(178));
    for (int c : {4, 5, 9}) Acciones_->setColumnVisible(c, true);
    Acciones_->autoSizeColumn(5);
    // 75 pixels, or what the date and its caption need in this font.
    Acciones_->autoSizeColumn(9);
    Acciones_->setColumnWidth(9, std::max(75 * TwipsPerPixel, Acciones_->columnWidth(9)));
    // The name takes what is left, so the other two widths must be settled first. Column widths
    // are in twips and the grid's width in pixels: a grid of 689 pixels leaves 649, less the date
    // and file number columns.
    Acciones_->setColumnWidth(4, (Acciones_->width() - 40) * TwipsPerPixel -
                                     Acciones_->columnWidth(5) - Acciones_->columnWidth(9));
    Agrupa_Y_Ordena(*Acciones_);
}

void FrmGDLA::pg_Carga_Acciones_Sin() {
    // The date goes uncut here because column 9 is not shown in this list.
    Enlaza(*AccionesSin_, QStringLiteral("FECGEN"),
           QStringLiteral(" AND (OKDA = FALSE OR OKDP = FALSE OR OKDE = FALSE)"));
    const std::pair<int, int> titulos[] = {{6, 386}, {7, 387}, {8, 388}};
    const std::pair<int, int> ayudas[] = {{6, 174}, {7, 175}, {8, 176}};
    for (const auto& [c, t] : titulos) AccionesSin_->setColumnCaption(c, Texto(t));
    for (const auto& [c, t] : ayudas) AccionesSin_->setColumnSecondText(c, Texto(t));
    int suma = 0;
    for (int c = 4; c <= 8; ++c) AccionesSin_->setColumnVisible(c, true);
    for (int c = 5; c <= 8; ++c) {
        AccionesSin_->autoSizeColumn(c);
        AccionesSin_->setColumnAlignment(c, kestro::ui::AlignCenter);
        AccionesSin_->setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        // Summed after the automatic sizing, so that the name column below gets the true
        // remainder.
        suma += AccionesSin_->columnWidth(c);
    }
    AccionesSin_->setColumnWidth(4, (AccionesSin_->width() - 40) * TwipsPerPixel - suma);
    Agrupa_Y_Ordena(*AccionesSin_);
    // A list for information: no project shows as chosen until the user clicks one,
    // and it is read from its top.
    AccionesSin_->clearSelection();
    AccionesSin_->setFirstVisibleRow(1);
}

// A group row carries no project: it does not stay selected on its own.
void FrmGDLA::Acciones_SelectionChange() {
    // Clearing the row's selection can raise this same signal again; the flag ends that second
    // call at once.
    if (deseleccionando_) return;
    const int fila = Acciones_->currentRow();
    // A null in column 1 is what marks a group row. Just the current row is tested, so a group row
    // taken in by a wider selection can stay selected; it then reaches the copied list without a
    // project of its own.
    if (fila < 1 || !Acciones_->value(1).isNull()) return;
    deseleccionando_ = true;
    Acciones_->setRowSelected(fila, false);
    deseleccionando_ = false;
}

// Copies the selection into vmaFilas_ and vmcAcciones_, entry for entry in the same order. Generar
// and Imprimir call it first and work from the copy, not from the grid.
bool FrmGDLA::fm_Acciones_Seleccionadas() {
    // Thousands of projects take a while to read and select again.
    kestro::ui::WaitCursor reloj;
    std::vector<int> filas = Acciones_->selectedRows();
    // Ascending row numbers give the projects in the order the list shows them.
    std::sort(filas.begin(), filas.end());
    // Leaves before either list is touched, so a failed check keeps the previous selection.
    if (filas.empty()) return false;
    vmaFilas_ = filas;
    vmcAcciones_.clear();
    vmbIlegibles_ = false;
    vmcAcciones_.reserve(qsizetype(vmaFilas_.size()));
    // Each row read where it stands: the current row and the view stay as the user left them.
    constexpr size_t kAdelanto = 8;
    for (size_t i = 0; i < vmaFilas_.size(); ++i) {
        // Asks for the row eight places ahead while this one is read: with twenty rows selected,
        // the first pass requests the ninth and the twelfth pass the twentieth. The bound stops
        // the requests at the end of the list.
        if (i + kAdelanto < vmaFilas_.size()) Acciones_->prefetchRow(vmaFilas_[i + kAdelanto]);
        const int fila = vmaFilas_[i];
        const auto celda = [&](int piColumna) -> const kestro::Value& {
            return Acciones_->rowValue(fila, piColumna);
        };
        T_AccionGenerada a;
        a.Subtipo = listas::Texto_Celda(celda(1));
        const std::optional<int32_t> id = Numero(celda(2));
        a.Depar = listas::Texto_Celda(celda(3));
        a.Nombre = listas::Texto_Celda(celda(4));
        const std::optional<int32_t> expediente = Numero(celda(5));
        // One flag for the whole selection: a single unreadable number makes Generar and Imprimir
        // refuse all of it. The project still enters the list, with 0, so that both lists keep the
        // same length.
        if (!id || !expediente) vmbIlegibles_ = true;
        a.IdAccion = id.value_or(0);
        a.NumExp = expediente.value_or(0);
        a.FecGen = listas::Texto_Celda(celda(9));
        vmcAcciones_ << std::move(a);
    }
    Selecciona_Filas();
    return true;
}

void FrmGDLA::Selecciona_Filas() {
    deseleccionando_ = true;
    Acciones_->setSelectedRows(vmaFilas_);
    deseleccionando_ = false;
}

// Rows are selected again by position, not by project. This works because the generation date is
// neither a grouping nor a sorting column, so a new stamp does not move a row.
void FrmGDLA::pm_Recarga_Seleccion() {
    kestro::ui::WaitCursor reloj;
    pg_Carga_Acciones();
    Selecciona_Filas();
}

void FrmGDLA::Boton_Click(int piIndice) {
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
        default:
            break;
    }
}

void FrmGDLA::Generar() {
    if (!fm_Acciones_Seleccionadas()) {
        Muestra_Mensaje(Texto(kNoHayAcciones), TI_Informacion);
        return;
    }
    // The list cannot be empty here, so the unreadable flag is tested on the first pass at the
    // latest. A project without a name stops the run before the medium is asked for.
    for (const T_AccionGenerada& a : vmcAcciones_)
        if (a.Nombre.isEmpty() || vmbIlegibles_) {
            Muestra_Mensaje(Texto(kLineasIncorrectas), TI_Informacion);
            return;
        }
    // A close of the dialog other than by its buttons is a cancel.
    vgiTipoEnvio = 0;
    // The dialog answers through vgiTipoEnvio: 1 is the diskette and 2 the send folder. With any
    // other value neither branch runs and generado stays false.
    Formularios::Muestra_Modal(QStringLiteral("FrmTiEnv"));
    bool generado = false;
    if (vgiTipoEnvio == 1) {
        kestro::ui::WaitCursor reloj;
        if (Disquete::fm_Disquete_Listo())
            generado = EnvioInsercion::fm_Generar_Envio(estado_, QStringLiteral("DISQUETE"),
                                                        vmcAcciones_, reloj_);
    } else if (vgiTipoEnvio == 2) {
        kestro::ui::WaitCursor reloj;
        generado = EnvioInsercion::fm_Generar_Envio(estado_, QStringLiteral("KELVORO"),
                                                    vmcAcciones_, reloj_);
    }
    // Without a delivery the stamps are back as they were, so the rows on screen are still right
    // and need no reading.
    if (!generado) return;
    pm_Recarga_Seleccion();
    Acciones_->setFocus();
}

void FrmGDLA::Imprimir() {
    if (!fm_Acciones_Seleccionadas()) {
        Muestra_Mensaje(Texto(kNoHayAcciones), TI_Informacion);
        return;
    }
    // Printing asks for a generation date where Generar asks for a name: a project can be printed
    // only once it carries a stamp.
    for (const T_AccionGenerada& a : vmcAcciones_)
        if (a.FecGen.isEmpty() || vmbIlegibles_) {
            Muestra_Mensaje(Texto(kLineasIncorrectas), TI_Informacion);
            return;
        }
    EnvioInsercion::pm_Imprimir(vmcAcciones_);
}

void FrmGDLA::Pantalla_Principal() {
    // The steps after this use none of the screen's own fields; keep it so, since the screen has
    // been unloaded by then.
    Formularios::Descarga(this);
    kestro::ui::WaitCursor reloj;
    Formularios::Muestra(QStringLiteral("FrmAccio"));
    Habilita_Barra(true);
}

void Registra_FrmGDLA() {
    Formularios::Registra(QStringLiteral("FrmGDLA"), [] { return new FrmGDLA; });
}
