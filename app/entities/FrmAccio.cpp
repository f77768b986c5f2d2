/*
 * Fills a grid with one entity's projects or training actions, as vgsPrograma says, and shows
 * beneath it a column legend or a panel of phase states. The constructor builds the controls and
 * ends in Form_Load, which sets the captions and runs pg_Cargar_Formulario. That loader renews the
 * saved queries, binds the list, lays out, groups and sorts it, then returns to the row worked on.
 * For training actions the phase states go into vgaEstadoAcciones, one entry per grid row, so they
 * have to be read after the rows are in their final order. The grid's signals then refresh the
 * panel from that list without another query.
 */
#include "app/entities/FrmAccio.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AbreAccion.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;

namespace {

// Virtual-key codes, not Qt::Key values: the grid's keyPressed signal is compared with these
// numbers.
constexpr int kTeclaArriba = 38;
constexpr int kTeclaAbajo = 40;
// Pixels. The first strip and both frames are placed from this height, at 348 and 352, so changing
// it moves them too, while the strips at 441 and 462 stay.
constexpr int kAltoRejilla = 347;

// Columns 1 to 28 after the first; the training list qualifies them and
// names column 9 FECGEN1.
QString Lista_Columnas(bool formacion) {
    // The order of this list is binding, because the grid is addressed by column number: 1 is
    // SUBTIPO, 2 IDACCION, 3 DEPAR, 4 NOMBRE, 5 NUMEXP and 13 TIPOAC. A column put in the middle
    // would shift the row key, the groups, the captions and the phase reading; new ones belong at
    // the end, as the training list does.
    const QString t = formacion ? QStringLiteral("TBBSACCI.") : QString();
    const QString fecha = formacion ? QStringLiteral("Left(FECGEN,10) AS FECGEN1")
                                    : QStringLiteral("left(FECGEN,10) as FECGEN");
    // The last two columns split TIPOLA: a value "A07" would give "A" in column 27 and "07" in
    // column 28.
    return "SELECT " + t + "SUBTIPO" + " , " + t + "IDACCION" + " , " + t + "DEPAR" + " , " + t +
           "NOMBRE" + " , " + t + "NUMEXP" + " , " + t + "OKDA" + " , " + t + "OKDP" + " , " + t +
           "OKDE" + " , " + fecha + " , " + t + "ACGEN" + " , Con_Tipos_Ayudas.TA_DESAYUDA" +
           " , Con_Tipos_Ayudas.TA_DESAYUDA_EUS" + " , " + t + "TIPOAC" +
           " , Con_Tabla_TIAC_TIJUS_TR.DESCCAS" + " , Con_Tabla_TIAC_TIJUS_TR.DESCEUS" +
           " , Con_Tabla_TIAC_TIJUS_TR.TIPOJUS" + " , " + t + "TIPOLA" + " , " + t + "OKES" +
           " , " + t + "OKER" + " , " + t + "OKDG" + " , " + t + "OKDC" + " , " + t + "OKDI" +
           " , " + t + "OKESTR" + " , " + t + "SERVICIO" + " , " + t + "TIPO" + " , " + t + "ANIO" +
           " , Left([" + (formacion ? "TBBSACCI].[" : "") + "TIPOLA],1) AS TIPO" + " , Right([" +
           (formacion ? "TBBSACCI].[" : "") + "TIPOLA],2) AS TIPOINSER";
}

// Left joins keep an action whose aid type or action type has no description; those columns are
// then Null. The parentheses nest the first join inside the second, as this SQL dialect needs for
// more than one join.
const char* const kUniones =
    " FROM (TBBSACCI LEFT JOIN Con_Tipos_Ayudas ON TBBSACCI.SUBTIPO = "
    "Con_Tipos_Ayudas.TA_CODAYUDA)"
    " LEFT JOIN Con_Tabla_TIAC_TIJUS_TR ON TBBSACCI.TIPOAC = Con_Tabla_TIAC_TIJUS_TR.CODACC";

// The chosen entity's NIF and discriminator are bound (Enlaza).
QString Filtro_Entidad() { return QStringLiteral(" WHERE NIF=? AND DISCRI=?"); }

// Path of a database inside a saved query's IN clause.
QString Vista(const QString& tabla, const QString& fichero) {
    // The two parts are joined without a separator, so one of them has to bring it. Apostrophes
    // are doubled because the path stands in a quoted literal: a folder D'Or is written D''Or.
    QString ruta = vgsRutaBases + fichero;
    ruta.replace(QChar('\''), QStringLiteral("''"));
    return "SELECT * FROM " + tabla + " IN '" + ruta + "'";
}

// A cell of any row, group rows included in the numbering; Null on a group row.
kestro::Value Valor_Fila(const ListGrid& rejilla, int fila, int columna) {
    // Rows and columns count from 1, the model's vectors from 0. The row number is a position
    // among the visible nodes, and the node's own row then points into the data. With a group
    // heading in row 1 and its first action in row 2, row 2 reads nodos[1] and follows its row
    // index. Numbers out of range give Null as well.
    auto* modelo = qobject_cast<kestro::ui::ListGridModel*>(rejilla.model());
    if (!modelo || columna < 1 || columna > modelo->columnCount()) return kestro::Value::null();
    const auto& nodos = modelo->visibleNodes();
    if (fila < 1 || fila > int(nodos.size())) return kestro::Value::null();
    const auto* nodo = nodos[size_t(fila - 1)];
    if (nodo->group) return kestro::Value::null();
    return modelo->rows()[size_t(nodo->row)].cells[size_t(columna - 1)];
}

// Null, empty and unconvertible cells all become 0, so a caller cannot tell them from a stored 0.
int16_t Entero(const kestro::Value& valor) {
    if (valor.isNull() || valor.isEmpty()) return 0;
    try {
        return valor.toInteger();
    } catch (const kestro::ValueError&) {
        return 0;
    }
}

// The Index property carries the same number that keys the label in Etiquetas_, so a label can be
// found by either.
QLabel* Nueva_Etiqueta(QWidget* padre, int indice, const QRect& sitio) {
    auto* etiqueta = kestro::ui::plainLabel(padre);
    etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    etiqueta->setProperty("Index", indice);
    etiqueta->setGeometry(sitio);
    return etiqueta;
}

// A stamp longer than its box shows its day, not its end.
void Pon_Fecha(QLineEdit& caja, const QString& texto) {
    caja.setText(texto);
    caja.setCursorPosition(0);
}

}  // namespace

// Every control has to exist before the call to Form_Load at the end, which writes captions
// through the maps by number and shows or hides the frames. The controls are children of the form
// or of a frame, and Qt deletes them with it.
FrmAccio::FrmAccio(QWidget* parent) : Pantalla(parent) {
    Acciones_ = new ListGrid(this);
    Acciones_->setObjectName(QStringLiteral("Acciones"));
    Acciones_->setGeometry(0, 0, kAncho, kAltoRejilla);
    Acciones_->setEditAllowed(false);
    Acciones_->setColumnDragAllowed(false);
    Acciones_->setGroupByBoxVisible(false);
    Acciones_->setHeaderHeight(285);
    connect(Acciones_, &ListGrid::doubleClicked, this, &FrmAccio::Rejilla_DblClick);
    connect(Acciones_, &ListGrid::clicked, this, &FrmAccio::Rejilla_Click);
    connect(Acciones_, &ListGrid::keyPressed, this, &FrmAccio::Rejilla_KeyUp);
    // The panel shows the current row however it became current (Home, End,
    // page keys, a typed search), not only after a click or an arrow key.
    connect(Acciones_, &ListGrid::currentRowChanged, this, [this] {
        // programa_ is empty until the first load, so row changes before that are ignored here.
        if (programa_ == QLatin1String("GV")) pm_Muestra_Estado_Fases();
    });

    // Three title bars without title or subtitle, as coloured separators.
    const int tiras[] = {kAltoRejilla + 1, 441, 462};
    // The first strip lies right under the grid. The other two, at 441 and 462, enclose the line
    // of label 12, which runs from 444 to 462.
    for (int i = 0; i < 3; ++i) {
        auto* tira = new kestro::ui::BarraNX2(this);
        tira->setObjectName(QStringLiteral("BarraNX2"));
        tira->setProperty("Index", i);
        tira->setMostrarTitulo(false);
        tira->setMostrarSubtitulo(false);
        tira->setGeometry(0, tiras[i], kAncho, 3);
    }

    // Both frames take the same rectangle, from 352 to 438; pg_Cargar_Formulario shows one and
    // hides the other.
    for (int i = 0; i < 2; ++i) {
        auto* marco = new QGroupBox(this);
        marco->setObjectName(QStringLiteral("Frame"));
        marco->setProperty("Index", i);
        marco->setGeometry(0, kAltoRejilla + 5, kAncho, 86);
        Frames_[i] = marco;
    }

    // The legend of the insertion list: caption and meaning of each column.
    QGroupBox* leyenda = Frames_[0];
    // Captions 0 to 2 have their meaning in the label three numbers on: caption 2 and meaning 5
    // share the line at y 56. Labels 6 and 7 are a fourth pair to the right.
    for (int i = 0; i < 3; ++i) {
        Etiquetas_[i] = Nueva_Etiqueta(leyenda, i, QRect(8, 8 + 24 * i, 60, 20));
        Etiquetas_[i + 3] = Nueva_Etiqueta(leyenda, i + 3, QRect(72, 8 + 24 * i, 420, 20));
    }
    Etiquetas_[6] = Nueva_Etiqueta(leyenda, 6, QRect(500, 8, 80, 20));
    Etiquetas_[7] = Nueva_Etiqueta(leyenda, 7, QRect(584, 8, 196, 20));
    for (int i : {0, 1, 2, 6}) {
        QFont negrita = Etiquetas_[i]->font();
        negrita.setBold(true);
        Etiquetas_[i]->setFont(negrita);
    }

    // The phase panel of the training list: three lines of validated, sent
    // and sending date, display only.
    QGroupBox* fases = Frames_[1];
    // The headings are centred over what stands below them: heading 18 runs from 440 to 600 and
    // the date box from 450 to 590, both with their middle at 520.
    Etiquetas_[16] = Nueva_Etiqueta(fases, 16, QRect(220, 2, 100, 18));
    Etiquetas_[17] = Nueva_Etiqueta(fases, 17, QRect(330, 2, 100, 18));
    Etiquetas_[18] = Nueva_Etiqueta(fases, 18, QRect(440, 2, 160, 18));
    for (int i : {16, 17, 18}) Etiquetas_[i]->setAlignment(Qt::AlignCenter);
    for (int linea = 1; linea <= 3; ++linea) {
        const int y = 2 + 20 * linea;
        Etiquetas_[12 + linea] = Nueva_Etiqueta(fases, 12 + linea, QRect(8, y, 200, 18));
        for (int col = 0; col < 2; ++col) {
            const int indice = linea + 3 * col;
            auto* marca = new QCheckBox(fases);
            marca->setObjectName(QStringLiteral("chkDato"));
            marca->setProperty("Index", indice);
            marca->setGeometry(262 + 110 * col, y, 20, 18);
            marca->setEnabled(false);
            chkDatos_[indice] = marca;
        }
        auto* fecha = new QLineEdit(fases);
        fecha->setObjectName(QStringLiteral("txtDato"));
        fecha->setProperty("Index", linea);
        // Wide enough for a stamp with its time, centred under its heading.
        fecha->setGeometry(450, y, 140, 18);
        fecha->setReadOnly(true);
        fecha->setAlignment(Qt::AlignCenter);
        QPalette azul = fecha->palette();
        azul.setColor(QPalette::Text, QColor(0, 0, 255));
        fecha->setPalette(azul);
        txtDatos_[linea] = fecha;
    }

    Etiquetas_[12] = Nueva_Etiqueta(this, 12, QRect(4, 444, 780, 18));
    // Project-type and insertion-type captions and values: never shown.
    for (int i = 8; i <= 11; ++i) {
        Etiquetas_[i] = Nueva_Etiqueta(this, i, QRect(8 + 60 * (i - 8), 8, 56, 18));
        Etiquetas_[i]->hide();
    }

    // The signal carries null when no window is active, hence the check. It also comes for the
    // other windows, so only the one holding this form counts. With no area, showEvent alone
    // brings the toolbar up to date.
    if (QMdiArea* area = Formularios::Area())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* ventana) {
            if (ventana && ventana->widget() == this) Form_Activate();
        });
    Form_Load();
}

// The four lookups take the numbers set as the controls' Index property.
QGroupBox* FrmAccio::Frame(int piIndice) const { return controles::Busca(Frames_, piIndice); }
QLabel* FrmAccio::Etiqueta(int piIndice) const { return controles::Busca(Etiquetas_, piIndice); }
QCheckBox* FrmAccio::chkDato(int piIndice) const { return controles::Busca(chkDatos_, piIndice); }
QLineEdit* FrmAccio::txtDato(int piIndice) const { return controles::Busca(txtDatos_, piIndice); }

// The screen is sized first because the loaders work out the width of the name column from the
// width of the grid. The wait cursor lasts until both steps are done.
void FrmAccio::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Carga_Pantalla();
    pg_Cargar_Formulario();
}

void FrmAccio::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Acciones_->setFixedWidth(kAncho);
    // Pairs of label number and text number. Labels 8 to 11 stay hidden and get no text here.
    const std::pair<int, int> textos[] = {
        {0, 168},  {1, 169},  {2, 170},  {3, 174}, {4, 175},  {5, 176},  {6, 172},  {7, 178},
        {13, 526}, {14, 527}, {15, 388}, {16, 67}, {17, 531}, {18, 178}, {12, 182},
    };
    for (const auto& [etiqueta, texto] : textos) Etiquetas_[etiqueta]->setText(Texto(texto));
}

// May be called again at any time to reload. The key has to be taken before the loaders rebind the
// grid, for the current row is lost with the old rows. Columns 1, 2 and 5 are SUBTIPO, IDACCION
// and NUMEXP. A vgiFilaAccion of 0 means that there is no remembered row, so the vgsAcc and vgiAcc
// values are not used as a key.
void FrmAccio::pg_Cargar_Formulario() {
    // The project or action worked on, found again by its key wherever this
    // reading puts it (a language switch orders the groups anew): the row
    // current before it, else the one last opened.
    listas::Clave_Fila clave = listas::Clave_Actual(*Acciones_, {1, 2, 5});
    if (clave.empty() && vgiFilaAccion != 0)
        clave = {{1, kestro::Value(vgsAccSubtipo)},
                 {2, kestro::Value(vgiAccId)},
                 {5, kestro::Value(vgiAccExpediente)}};
    // The programme is copied so that the grid's handlers go by the list on screen, even if
    // vgsPrograma changes before the next load.
    programa_ = vgsPrograma;
    if (programa_ == QLatin1String("FD")) {
        pg_Carga_Acciones_LA();
        Frames_[0]->show();
        Frames_[1]->hide();
    } else if (programa_ == QLatin1String("GV")) {
        pg_Carga_Acciones_TR();
        Frames_[0]->hide();
        Frames_[1]->show();
    } else {
        // Any other programme leaves the grid, the frames and the current row as they are.
        return;
    }
    if (Acciones_->rowCount() == 0) return;
    // Without it the remembered row; one beyond this list (the other
    // programme's) gives the first.
    const int recordada = vgiFilaAccion > Acciones_->rowCount() ? 1 : vgiFilaAccion;
    Acciones_->setCurrentRow(listas::Fila_Trabajada(*Acciones_, clave, recordada));
    // Called directly because the states may have been read anew while the current row number
    // stays the same.
    if (programa_ == QLatin1String("GV")) pm_Muestra_Estado_Fases();
}

// These saved queries let one statement on vgsBaseDG join tables kept in other database files.
// They have to be in place before Enlaza binds a list that names them. Con_TBBSTRAC_J is needed by
// the training list alone.
void FrmAccio::Crea_Vistas(bool pbFormacion) {
    formacion::Conexion con(vgsBaseDG);
    if (!con.abierta()) return;  // the stored views serve
    Crea_Consulta_Si_Cambia(con.get(), QStringLiteral("Con_Tipos_Ayudas"),
                            Vista(QStringLiteral("Tipos_Ayudas"), vgsBaseAux));
    Crea_Consulta_Si_Cambia(con.get(), QStringLiteral("Con_Tabla_TIAC_TIJUS_TR"),
                            Vista(QStringLiteral("Tabla_TIAC_TIJUS_TR"), vgsBaseAux));
    if (pbFormacion)
        Crea_Consulta_Si_Cambia(con.get(), QStringLiteral("Con_TBBSTRAC_J"),
                                Vista(QStringLiteral("TBBSTRAC_J"), vgsBaseFormacion));
}

// The statement must hold exactly two parameter marks, NIF first and DISCRI second, as
// Filtro_Entidad writes them; the values are bound by position. Connection, source and parameters
// are all set before rebind reads the rows.
void FrmAccio::Enlaza(const QString& psSql) {
    Acciones_->setConnectionString(Cadena_Rejilla(vgsBaseDG));
    Acciones_->setRecordSource(psSql);
    Acciones_->setParameters({kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri)});
    Acciones_->rebind(true);
}

// Pairs of column number and text number, so they depend on the order in Lista_Columnas. It runs
// after Enlaza, once the grid has the columns of the query. Columns that a list hides afterwards
// are titled too.
void FrmAccio::Pon_Titulos_Columnas() {
    const std::pair<int, int> titulos[] = {{3, 19},  {4, 16},  {5, 151},  {6, 168},  {7, 169},
                                           {8, 170}, {9, 172}, {10, 171}, {27, 478}, {28, 479}};
    for (const auto& [columna, texto] : titulos)
        Acciones_->setColumnCaption(columna, Texto(texto).toUpper());
    const std::pair<int, int> ayudas[] = {{6, 174}, {7, 175}, {8, 176}, {9, 178}, {10, 177}};
    for (const auto& [columna, texto] : ayudas)
        Acciones_->setColumnSecondText(columna, Texto(texto));
}

// Groups by DEPAR and then by the aid description in the user's language, column 12 holding
// TA_DESAYUDA_EUS and column 11 TA_DESAYUDA. Within a group the rows go by SUBTIPO and then
// NOMBRE. Since the description takes part in the order, a change of language can move a row.
void FrmAccio::Agrupa_Y_Ordena() {
    const int tipoAyuda = En_Euskera() ? 12 : 11;
    // Each addGroup and addSortKey orders the rows again; a long list is
    // ordered once with the four keys given together.
    if (auto* modelo = qobject_cast<kestro::ui::ListGridModel*>(Acciones_->model())) {
        // Written straight into the model, the keys take effect with refreshGroups. The other
        // branch sets the same four one by one when the model is of another kind.
        modelo->groups = {{3, 1}, {tipoAyuda, 1}};
        modelo->sortKeys = {{1, 1}, {4, 1}};
        Acciones_->refreshGroups();
    } else {
        Acciones_->addGroup(3, 1);
        Acciones_->addGroup(tipoAyuda, 1);
        Acciones_->addSortKey(1, 1);
        Acciones_->addSortKey(4, 1);
    }
    Acciones_->refresh();
}

void FrmAccio::pg_Carga_Acciones_LA() {
    Crea_Vistas(false);
    Enlaza(Lista_Columnas(false) + kUniones + Filtro_Entidad() + " AND ucase(DEPAR)='FENDOR'");
    {
        // The captions, the columns shown and their widths laid out once.
        ListGrid::LayoutBatch lote(*Acciones_);
        Pon_Titulos_Columnas();
        // Hidden rather than left out of the query: the row key still reads columns 1 and 2, and
        // the grouping reads column 3.
        for (int c : {1, 2, 3}) Acciones_->setColumnVisible(c, false);
        for (int c = 10; c <= 28; ++c) Acciones_->setColumnVisible(c, false);
        // The sum is taken after each column has its final width, column 9 included, because
        // column 4 receives what is left.
        int suma = 0;
        for (int c = 5; c <= 9; ++c) {
            Acciones_->autoSizeColumn(c);
            // 75 pixels, or as much as the whole date takes in the grid's font.
            if (c == 9)
                Acciones_->setColumnWidth(c,
                                          std::max(75 * TwipsPerPixel, Acciones_->columnWidth(c)));
            Acciones_->setColumnAlignment(c, kestro::ui::AlignCenter);
            Acciones_->setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
            suma += Acciones_->columnWidth(c);
        }
        // Widths are in twips, so pixels are multiplied first. In a grid of 790 pixels whose
        // columns 5 to 9 take 400, the name gets 790 - 50 - 400 = 340 pixels. The 50 pixels are
        // kept free of columns.
        Acciones_->setColumnWidth(4,
                                  Acciones_->width() * TwipsPerPixel - 50 * TwipsPerPixel - suma);
        // The user opens a project by its name, read whole.
        Acciones_->setColumnWholeValues(4, true);
    }
    Agrupa_Y_Ordena();
}

// The join to the phase table needs all four keys to match (action, file number, discriminator and
// NIF). As a left join it keeps actions without a phase record. Its six flags come after column
// 28, so the column numbers shared with the other list hold.
void FrmAccio::pg_Carga_Acciones_TR() {
    Crea_Vistas(true);
    const QString sql =
        Lista_Columnas(true) + " , Con_TBBSTRAC_J.BSTROKPI" + " , Con_TBBSTRAC_J.BSTROKPF" +
        " , Con_TBBSTRAC_J.BSTROKII" + " , Con_TBBSTRAC_J.BSTROKIF" + " , Con_TBBSTRAC_J.BSTROKAD" +
        " , Con_TBBSTRAC_J.BSTROKSI" + " FROM ((TBBSACCI" +
        " LEFT JOIN Con_Tipos_Ayudas ON TBBSACCI.SUBTIPO = Con_Tipos_Ayudas.TA_CODAYUDA)" +
        " LEFT JOIN Con_Tabla_TIAC_TIJUS_TR ON TBBSACCI.TIPOAC = Con_Tabla_TIAC_TIJUS_TR.CODACC)" +
        " LEFT JOIN Con_TBBSTRAC_J" + " ON (TBBSACCI.IDACCION = Con_TBBSTRAC_J.BSTRNRO)" +
        " AND (TBBSACCI.NUMEXP = Con_TBBSTRAC_J.BSTRNEXP)" +
        " AND (TBBSACCI.DISCRI = Con_TBBSTRAC_J.BSTRDIS)" +
        " AND (TBBSACCI.NIF = Con_TBBSTRAC_J.BSTRNIF)" + Filtro_Entidad() +
        " AND ucase(DEPAR)='GORVASTINA'";
    Enlaza(sql);
    {
        ListGrid::LayoutBatch lote(*Acciones_);
        Pon_Titulos_Columnas();
        // Counts up to columnCount so that the six added flags are hidden along with the rest;
        // only the name and the file number remain in view.
        for (int c = 1; c <= Acciones_->columnCount(); ++c)
            if (c != 4 && c != 5) Acciones_->setColumnVisible(c, false);
        Acciones_->autoSizeColumn(5);
        Acciones_->setColumnAlignment(5, kestro::ui::AlignCenter);
        Acciones_->setColumnHeaderAlignment(5, kestro::ui::AlignCenter);
        Acciones_->setColumnWidth(
            4, Acciones_->width() * TwipsPerPixel - 50 * TwipsPerPixel - Acciones_->columnWidth(5));
        // The user opens an action by its name, read whole.
        Acciones_->setColumnWholeValues(4, true);
    }
    Agrupa_Y_Ordena();
    // Has to follow the grouping: the states are stored by row position, and a later reordering
    // would show them beside the wrong actions.
    pm_Carga_Estado_Fases();
}

// Runs one query per action and keeps the result for the panel, so that moving through the grid
// needs no database access.
void FrmAccio::pm_Carga_Estado_Fases() {
    Acciones_->setFixedHeight(kAltoRejilla);
    const int filas = Acciones_->rowCount();
    if (filas == 0) return;
    // One entry per grid row, group rows included, so that row 5 is entry 4 without any
    // conversion. If the database cannot be opened, the entries stay at their defaults.
    vgaEstadoAcciones = QList<T_EstadoAccion>(filas);
    formacion::Conexion con(vgsBaseFormacion);
    if (!con.abierta()) return;
    // The marks are filled by position: NIF, discriminator, file number, action. The nine fields
    // come in threes, and the reading below counts on that order.
    const QString sql = QStringLiteral("SELECT BSTROKII, BSTRENII, BSTRFEII") +
                        ", BSTROKIF, BSTRENIF, BSTRFEIF" + ", BSTROKDE, BSTRENDE, BSTRFEDE" +
                        " FROM TBBSTRAC_J" + " WHERE BSTRNIF=?" + " AND BSTRDIS=?" +
                        " AND BSTRNEXP=?" + " AND BSTRNRO=?";
    for (int fila = 1; fila <= filas; ++fila) {
        const kestro::Value id = Valor_Fila(*Acciones_, fila, 2);
        // A group row gives Null as its action number and is skipped; its default entry stays to
        // keep the numbering.
        if (listas::Texto_Celda(id).isEmpty()) continue;
        const kestro::Value expediente = Valor_Fila(*Acciones_, fila, 5);
        T_EstadoAccion& estado = vgaEstadoAcciones[fila - 1];
        estado.Fila = int16_t(fila);
        // These are 16-bit copies for the state list. The query is bound to the cell values
        // themselves, so a value that Entero turns into 0 is still searched for as it stands.
        estado.IdAccion = Entero(id);
        estado.NumExp = Entero(expediente);
        estado.NomAccion = listas::Texto_Celda(Valor_Fila(*Acciones_, fila, 4));
        RecordsetPtr rs;
        // A query that fails costs this row its phases only; the loop goes on with the next
        // action.
        if (!formacion::Abre(
                rs, con.get(), sql,
                {kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri), expediente, id}))
            continue;
        try {
            // Only the first record is used. With none, the flags and dates keep their defaults.
            if (!rs->eof()) {
                estado.BSTROKII = listas::Bandera_Celda(rs->value(0));
                estado.BSTRENII = listas::Bandera_Celda(rs->value(1));
                estado.BSTRFEII = listas::Texto_Celda(rs->value(2));
                estado.BSTROKIF = listas::Bandera_Celda(rs->value(3));
                estado.BSTRENIF = listas::Bandera_Celda(rs->value(4));
                estado.BSTRFEIF = listas::Texto_Celda(rs->value(5));
                estado.BSTROKDE = listas::Bandera_Celda(rs->value(6));
                estado.BSTRENDE = listas::Bandera_Celda(rs->value(7));
                estado.BSTRFEDE = listas::Texto_Celda(rs->value(8));
            }
            rs->close();
        } catch (const kestro::data::ProviderError& e) {
            // An error while reading is reported and the remaining rows are still read.
            formacion::Reporta(e);
        }
    }
}

// Shows the state stored for the current row. On a group row, where column 2 is empty, the panel
// is hidden. A row beyond the stored states is shown with default values, which keeps the index
// within the list.
void FrmAccio::pm_Muestra_Estado_Fases() {
    const int fila = Acciones_->currentRow();
    if (listas::Texto_Celda(Acciones_->value(2)).isEmpty()) {
        Frames_[1]->hide();
        return;
    }
    Frames_[1]->show();
    const T_EstadoAccion estado = fila >= 1 && fila <= vgaEstadoAcciones.size()
                                      ? vgaEstadoAcciones[fila - 1]
                                      : T_EstadoAccion{};
    chkDatos_[1]->setChecked(estado.BSTROKII);
    chkDatos_[4]->setChecked(estado.BSTRENII);
    Pon_Fecha(*txtDatos_[1], estado.BSTRFEII);
    chkDatos_[2]->setChecked(estado.BSTROKIF);
    chkDatos_[5]->setChecked(estado.BSTRENIF);
    Pon_Fecha(*txtDatos_[2], estado.BSTRFEIF);
    chkDatos_[3]->setChecked(estado.BSTROKDE);
    chkDatos_[6]->setChecked(estado.BSTRENDE);
    Pon_Fecha(*txtDatos_[3], estado.BSTRFEDE);
    // These action types have no final report of their own: it counts as sent.
    const int16_t tipo = Entero(Acciones_->value(13));
    const bool sinFinal = tipo == 13 || tipo == 14 || tipo == 15;
    // Set in both directions, so that going from an action of type 13 to one of type 12 brings the
    // line back.
    for (QWidget* control :
         std::initializer_list<QWidget*>{Etiquetas_[14], chkDatos_[2], chkDatos_[5], txtDatos_[2]})
        control->setVisible(!sinFinal);
    // Comes after the stored flag has been written to box 5, or that flag would undo it. The box
    // is hidden here, but its value can still be read through chkDato.
    if (sinFinal) chkDatos_[5]->setChecked(true);
}

void FrmAccio::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    Form_Activate();
}

// Hides buttons 10 to 12 first, so nothing is left over from the other programme. Then it shows
// button 10 and the one for the other programme, if the entity has it: 12 from "FD", 11 from "GV".
// With no other programme none is shown. It may run twice, on showing and on activation, with the
// same result.
void FrmAccio::Form_Activate() {
    for (int i = 10; i <= 12; ++i)
        if (QAction* boton = listas::Boton_Barra(i)) boton->setVisible(false);
    int otro = 0;
    if (vgsPrograma == QLatin1String("FD") && vgbHayFormacion)
        otro = 12;
    else if (vgsPrograma == QLatin1String("GV") && vgbHayInsercion)
        otro = 11;
    if (otro == 0) return;
    for (int i : {10, otro})
        if (QAction* boton = listas::Boton_Barra(i)) boton->setVisible(true);
}

// The toolbar is shared, so the buttons have to be hidden when the list closes.
void FrmAccio::Form_Unload() {
    for (int i = 10; i <= 12; ++i)
        if (QAction* boton = listas::Boton_Barra(i)) boton->setVisible(false);
}

void FrmAccio::Rejilla_DblClick() {
    // Stored before opening, so that a later load can come back to this row when the grid has no
    // current one.
    vgiFilaAccion = int16_t(Acciones_->currentRow());
    Abre_Accion();
}

// Also covers a click on the row that is already current.
void FrmAccio::Rejilla_Click() {
    if (programa_ == QLatin1String("GV")) pm_Muestra_Estado_Fases();
}

void FrmAccio::Rejilla_KeyUp(int piTecla) {
    if ((piTecla == kTeclaArriba || piTecla == kTeclaAbajo) && programa_ == QLatin1String("GV"))
        pm_Muestra_Estado_Fases();
}
