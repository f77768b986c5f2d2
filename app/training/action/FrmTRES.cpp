/*
 * Shows the participant figures of a training action's justification row and, below them, a grid
 * with its participants, all read-only. Two constant tables drive the screen: one places and tags
 * the figures, the other gives the query's columns together with their captions and widths. The
 * constructor builds the controls, loads the figures, fills the grid and then returns to the row
 * kept in vgiFilaGrid. That variable is program-wide and outlives the screen, so the selection
 * survives closing and reopening it.
 */
#include "app/training/action/FrmTRES.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/action/ImportesFormacion.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using controles::Color_Texto;
using controles::Nuevo;
using kestro::ui::ListGrid;

namespace {

const QString kPantalla = QStringLiteral("FrmTRES");
const QColor kAzul(0, 0, 255);

// One figure: caja is the index of its number box, columna the column it shows, etiqueta the index
// of its label and texto the caption's number. fila counts lines from 0, and lado is 0 for the
// left column and 1 for the right.
struct Cifra {
    int caja;
    const char* columna;
    int etiqueta, texto, fila, lado;
};
// The figures in two columns: the participants on the left, education on the right.
const Cifra kCifras[] = {
    {9, "BSTRPART", 1, 113, 0, 0},  {0, "BSTRMUJE", 2, 446, 1, 0}, {1, "BSTRME25", 3, 456, 2, 0},
    {2, "BSTRMA40", 4, 457, 3, 0},  {3, "BSTRPMA1", 5, 458, 4, 0}, {4, "BSTRPME1", 6, 459, 5, 0},
    {5, "BSTRSINE", 8, 461, 1, 1},  {6, "BSTRSECO", 9, 462, 2, 1}, {7, "BSTRSECU", 10, 463, 3, 1},
    {8, "BSTRUNIV", 11, 464, 4, 1},
};

// One grid column. origen goes into the SELECT list as it stands, so it must be a valid column
// expression there.
struct Columna {
    const char* origen;
    int texto;  // 0: no caption
    int ancho;  // pixels; 0: the rest
    kestro::ui::Alignment celdas;
};
// The position in this table is the grid's column number, counted from 1. Other code relies on it:
// column 1 is tested for text, column 11 takes the spare width and column 13 is the flag that
// colours a row. Adding or moving an entry means changing those numbers and the loop's limit of
// 13.
const Columna kColumnas[] = {
    {"TBBSPARTR.BSPADNI", 21, 60, kestro::ui::AlignCenter},
    {"Con_TBBSPARTI.BSPALETR", 0, 15, kestro::ui::AlignCenter},
    {"Con_TBBSPARTI.BSPAAPE1", 24, 75, kestro::ui::AlignLeft},
    {"Con_TBBSPARTI.BSPAAPE2", 25, 75, kestro::ui::AlignLeft},
    {"Con_TBBSPARTI.BSPANOM", 23, 75, kestro::ui::AlignLeft},
    {"TBBSPARTR.BSPAASHO", 32, 50, kestro::ui::AlignRight},
    {"TBBSPARTR.BSPAHORE", 465, 50, kestro::ui::AlignRight},
    {"TBBSPARTR.BSPAAHPC", 33, 50, kestro::ui::AlignRight},
    {"TBBSPARTR.BSPAAPAP", 552, 50, kestro::ui::AlignCenter},
    {"TBBSPARTR.BSPADIPL", 34, 50, kestro::ui::AlignCenter},
    {"TBBSPARTR.BSPAOBSE", 35, 0, kestro::ui::AlignLeft},
    {"TBBSPARTR.BSPAOKII", 553, 30, kestro::ui::AlignCenter},
    {"TBBSPARTR.BSPAOKIF", 554, 30, kestro::ui::AlignCenter},
};

QFont Cabecera(const QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    f.setUnderline(true);
    return f;
}

}  // namespace

// The participants come last because restoring the row needs a filled grid.
FrmTRES::FrmTRES(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    pm_Carga_Participantes();
    // Without rows there is nothing to select, and std::clamp needs an upper limit that is not
    // below 1.
    if (participantes_->rowCount() > 0) {
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        // The list may have become shorter since the row was kept: with vgiFilaGrid at 8 and 5
        // rows, row 5 is selected.
        participantes_->setCurrentRow(std::clamp(int(vgiFilaGrid), 1, participantes_->rowCount()));
        pm_Colorea_Fila();
    }
}

void FrmTRES::Crea_Controles() {
    setFixedSize(kAncho, kAlto);
    const auto y = [](int fila) { return 72 + 22 * fila; };
    etiquetas_[0] = Nuevo<QLabel>(this, "Etiqueta", 0, QRect(16, 50, 300, 18));
    etiquetas_[7] = Nuevo<QLabel>(this, "Etiqueta", 7, QRect(420, y(0), 300, 20));
    for (int i : {0, 7}) etiquetas_[i]->setFont(Cabecera(this));
    QFont negrita = font();
    negrita.setBold(true);
    for (const Cifra& c : kCifras) {
        const int x = c.lado == 0 ? 16 : 420;
        auto* e = Nuevo<QLabel>(this, "Etiqueta", c.etiqueta, QRect(x, y(c.fila), 220, 20));
        e->setFont(negrita);
        Color_Texto(e, kAzul);
        etiquetas_[c.etiqueta] = e;
        auto* n = Nuevo<QLineEdit>(this, "txtNumero", c.caja, QRect(x + 225, y(c.fila), 70, 20));
        // The tag is set as the box is made, so pm_Carga_Datos can fill it without a separate
        // tagging step.
        n->setProperty("Tag", QLatin1String(c.columna));
        n->setReadOnly(true);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        n->setFont(negrita);
        QPalette paleta = n->palette();
        paleta.setColor(QPalette::Text, kAzul);
        paleta.setColor(QPalette::Base, QColor(224, 224, 224));
        n->setPalette(paleta);
        numeros_[c.caja] = n;
    }
    etiquetas_[12] = Nuevo<QLabel>(this, "Etiqueta", 12, QRect(16, y(6) + 4, 400, 18));
    etiquetas_[12]->setFont(Cabecera(this));
    // The top is 228 and the height 164, so the grid ends at 392, just above the buttons at 400.
    participantes_ =
        Nuevo<ListGrid>(this, "Participantes", -1, QRect(8, y(7) + 2, 772, 390 - y(7)));
    participantes_->setGroupByBoxVisible(false);
    participantes_->setColumnDragAllowed(false);
    participantes_->setEditAllowed(false);
    participantes_->setHeaderHeight(285);
    connect(participantes_, &ListGrid::clicked, this, [this] {
        // Row 0 means that no row is current, and it must not replace the remembered one.
        if (participantes_->currentRow() == 0) return;
        pm_Colorea_Fila();
        vgiFilaGrid = int16_t(participantes_->currentRow());
    });
    connect(participantes_, &ListGrid::currentRowChanged, this, [this](int fila) {
        // Answers row changes that come without a click. A row with no text in its first column is
        // not coloured.
        if (fila > 0 && !listas::Texto_Celda(participantes_->value(1)).isEmpty()) pm_Colorea_Fila();
    });
    const int izquierdas[] = {10, 200, 650};
    // The index i picks the position here and the caption and icon in pm_Carga_Pantalla, so both
    // lists must keep the same order.
    for (int i = 0; i < 3; ++i) {
        auto* b = Nuevo<QToolButton>(this, "Boton", i, QRect(izquierdas[i], 400, 128, 57));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        connect(b, &QToolButton::clicked, this, [this, i] { Boton_Click(i); });
        botones_[i] = b;
    }
    botones_[0]->hide();
    botones_[1]->hide();
}

void FrmTRES::pm_Carga_Pantalla() {
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    etiquetas_[0]->setText(Texto(279).toUpper());
    etiquetas_[7]->setText(Texto(460));
    etiquetas_[12]->setText(Texto(31));
    for (const Cifra& c : kCifras) etiquetas_[c.etiqueta]->setText(Texto(c.texto));
    const std::pair<int, const char*> botones[] = {
        {9010, "ANTERIOR"}, {9011, "SIGUIENTE"}, {96, "DETALLE"}};
    for (int i = 0; i < 3; ++i) {
        botones_[i]->setText(Texto(botones[i].first));
        botones_[i]->setIcon(Icono_Recurso(QLatin1String(botones[i].second)));
    }
}

void FrmTRES::pm_Carga_Datos() {
    vmcRegistro = importes::Lee_Justificacion();
    // When the row cannot be read, the figures stay empty and the participants are still loaded.
    if (vmcRegistro) Acceso_Datos().Carga_Datos_Formulario(this, vmcRegistro);
}

void FrmTRES::pm_Carga_Participantes() {
    {
        // The inner block ends this connection before the grid opens its own. If it cannot be
        // opened the step is skipped, and the grid is bound all the same.
        formacion::Conexion programa(vgsBasePrograma);
        if (programa.abierta()) Crea_Vista_Participantes(programa.get());
    }
    QString columnas;
    // The first column brings the word SELECT and the later ones a comma, giving "SELECT
    // TBBSPARTR.BSPADNI, Con_TBBSPARTI.BSPALETR" and so on. Only constants from the table are
    // joined in; the key values travel as parameters.
    for (const Columna& c : kColumnas)
        columnas += (columnas.isEmpty() ? "SELECT " : ", ") + QLatin1String(c.origen);
    ListGrid& g = *participantes_;
    g.setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    g.setRecordSource(columnas + Union_Participantes() +
                      " WHERE TBBSPARTR.BSPANIFP=? AND TBBSPARTR.BSPADISP=?"
                      " AND TBBSPARTR.BSPANEXP=? AND TBBSPARTR.BSPAIDAC=?"
                      " AND Con_TBBSPARTI.BSPAPSUS=False");
    // The values are matched to the question marks by position: NIF, discriminator, file number
    // and action.
    g.setParameters({kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri),
                     kestro::Value(vgiAccExpediente), kestro::Value(vgiAccId)});
    g.rebind(true);
    const int pixel = kestro::ui::TwipsPerPixel;
    // Counted in pixels, while the grid takes widths in twips, hence the factor pixel. Of the 772
    // pixels 20 are set aside, and the fixed columns use 610.
    int resto = g.width() - 20;
    for (int c = 1; c <= 13; ++c) {
        const Columna& col = kColumnas[c - 1];
        g.setColumnCaption(c, col.texto ? Texto(col.texto) : QString());
        g.setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        g.setColumnAlignment(c, col.celdas);
        if (col.ancho) {
            g.setColumnWidth(c, col.ancho * pixel);
            resto -= col.ancho;
        }
    }
    // Column 11 has width 0 in the table and gets what is left, here 752 - 610 = 142 pixels. The
    // lower limit of 0 prevents a negative width if the fixed columns are widened.
    g.setColumnWidth(11, std::max(resto, 0) * pixel);
    // A participant is told by the DNI, its letter and the names, read whole.
    for (int c = 1; c <= 5; ++c) g.setColumnWholeValues(c, true);
    Estilos_Completado(g, 13);
}

void FrmTRES::pm_Colorea_Fila() {
    // value(13) is read from the current row, so the row must be selected before this is called.
    Color_Fila_Seleccionada(*participantes_, listas::Bandera_Celda(participantes_->value(13)));
}

void FrmTRES::Boton_Click(int piIndice) {
    // Only button 2 acts, and it leaves without a question because nothing on this screen can be
    // edited.
    if (piIndice != 2) return;
    Registro_Actual()->Descarga(kPantalla);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}

void Registra_FrmTRES() {
    Formularios::Registra(kPantalla, [] { return new FrmTRES; });
}
