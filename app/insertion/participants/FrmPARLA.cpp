/*
 * Lists the participants of the open insertion project in a grid and starts adding, modifying or
 * deleting one. Loading runs the query, shapes the columns to the pages that apply to the action's
 * subtype and selects the row remembered in vgiFilaGrid. Before a modify or a delete the current
 * row is copied into the participant globals; the detail screen is then opened with vgsModo
 * telling it the mode. A delete reloads the grid from the database, and the way back brings the
 * project's percentage and justification up to date first.
 */
#include "app/insertion/participants/FrmPARLA.h"

#include <QLabel>
#include <QToolButton>
#include <cmath>

#include "app/insertion/participants/ParticipanteInsercion.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Insercion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;

namespace {

// The grid's columns: caption, column tool-tip and the page code that shows a flag column.
struct Columna {
    const char* nombre;
    // titulo and ayuda are numbers for Texto; 0 stands for no text, which leaves the caption or
    // the tool-tip empty.
    int titulo;
    int ayuda;
    const char* pagina;
};
// The order matters: it is the order of the SELECT, and the grid counts from 1, so kColumnas[9] is
// column 10. Moving an entry also means changing kColumnaCompleto, the name columns 3 to 5 and the
// numbers in Toma_Participante.
constexpr Columna kColumnas[] = {
    {"BSPADNI", 21, 0, nullptr},  {"BSPALETR", 22, 0, nullptr},   {"BSPANOM", 23, 0, nullptr},
    {"BSPAAPE1", 24, 0, nullptr}, {"BSPAAPE2", 25, 0, nullptr},   {"BSPAOKDE", 291, 320, "DE"},
    {"BSPAOKSL", 292, 301, "SL"}, {"BSPAOKDA", 293, 302, "DA"},   {"BSPAOKDP", 294, 303, "DP"},
    {"BSPAOKPA", 0, 0, nullptr},  {"BSPAOKSLF", 295, 481, "SLF"},
};
// Grid column of BSPAOKPA, the participant's complete flag. It is kept at width 0 and read for the
// row colours.
constexpr int kColumnaCompleto = 10;

struct Entrada {
    int boton;
    int texto;
    const char* icono;
    int izquierda;
};
constexpr Entrada kBotones[] = {
    {0, 9015, "ANADIR", 8},
    {1, 9003, "MODIFICAR", 96},
    {2, 9014, "BORRAR", 184},
    {3, 9002, "ANTERIOR", 696},
};

// A null, an empty value and a text of no length all count as no value.
bool Vacia(const Value& v) {
    return v.isNull() || v.isEmpty() ||
           (v.type() == kestro::ValueType::Text && v.toText().isEmpty());
}
using listas::Bandera_Celda;
using listas::Texto_Celda;

}  // namespace

FrmPARLA::FrmPARLA(QWidget* parent) : Pantalla(parent) {
    Etiqueta_ = kestro::ui::plainLabel(this);
    Etiqueta_->setObjectName(QStringLiteral("Etiqueta"));
    Etiqueta_->setProperty("Index", 0);
    Etiqueta_->setGeometry(8, 56, 500, 21);
    Etiqueta_->setFont(controles::Letra(true, 9.75));

    Participantes_ = new ListGrid(this);
    Participantes_->setObjectName(QStringLiteral("Participantes"));
    Participantes_->setGeometry(8, 80, 769, 305);
    Participantes_->setColumnDragAllowed(false);
    Participantes_->setGroupByBoxVisible(false);
    // Without rows there is no current participant whose flag could give the colour.
    connect(Participantes_, &ListGrid::clicked, this, [this] {
        if (Participantes_->rowCount() > 0) Colorea_Fila();
    });
    connect(Participantes_, &ListGrid::keyPressed, this, [this](int piTecla) {
        if ((piTecla == 38 || piTecla == 40) && !Vacia(Participantes_->value(1))) Colorea_Fila();
    });

    for (const Entrada& e : kBotones) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", e.boton);
        b->setGeometry(e.izquierda, 396, 81, 57);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        b->setProperty("Icono", QString::fromLatin1(e.icono));
        b->setIcon(Icono_Recurso(QString::fromLatin1(e.icono)));
        const int indice = e.boton;
        connect(b, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[e.boton] = b;
    }

    // Comes last because loading uses the label, the grid and the buttons created above.
    Form_Load();
}

QToolButton* FrmPARLA::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }

void FrmPARLA::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Carga_Pantalla();
    // Must precede pm_Carga_Participantes, which decides from vgaPaginas which flag columns are
    // shown.
    vgaPaginas = Paginas_Participante(vgsAccSubtipo);
    pm_Carga_Participantes();
    if (Participantes_->rowCount() > 0) {
        // Grid rows count from 1, so 0 means that no row has been remembered yet.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        Selecciona_Fila(vgiFilaGrid);
    } else {
        Boton(1)->hide();
        Boton(2)->hide();
    }
}

void FrmPARLA::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    Etiqueta_->setText(Texto(2).toUpper());
    for (const Entrada& e : kBotones) Boton(e.boton)->setText(Texto(e.texto));
}

// The row the list selects; past the last row the last one, so a list that
// shrank since the row was remembered still shows a current participant.
void FrmPARLA::Selecciona_Fila(int piFila) {
    // Needs at least one row: std::clamp requires its lower limit, 1, not to exceed the row count,
    // and the callers check this. With 5 rows, a remembered row 7 becomes 5.
    ListGrid& g = *Participantes_;
    g.setCurrentRow(std::clamp(piFila, 1, g.rowCount()));
    Colorea_Fila();
    // An empty list hides these two buttons, so they are shown again as soon as a row is selected.
    Boton(1)->show();
    Boton(2)->show();
}

// The participant detail calls this on its return, once the list has loaded. The row is found by
// the DNI in column 1, because a save may have added a row or moved it.
void FrmPARLA::Selecciona_Participante(const QString& psDNI) {
    if (Participantes_->rowCount() == 0) return;
    vgiFilaGrid =
        int16_t(listas::Fila_Trabajada(*Participantes_, {{1, Value(psDNI)}}, vgiFilaGrid));
    Selecciona_Fila(vgiFilaGrid);
}

// The colour of the selected row depends on its complete flag, so this has to run after each
// change of the current row.
void FrmPARLA::Colorea_Fila() {
    Color_Fila_Seleccionada(*Participantes_,
                            Bandera_Celda(Participantes_->value(kColumnaCompleto)));
}

void FrmPARLA::pm_Carga_Participantes() {
    ListGrid& g = *Participantes_;
    QStringList columnas;
    for (const Columna& c : kColumnas) columnas << QString::fromLatin1(c.nombre);
    g.setConnectionString(clsAcDat::CadenaConexion(vgsRutaBases + vgsBaseDG, QString()));
    g.setRecordSource("SELECT " + columnas.join(", ") + " FROM TBBSPARTI" +
                      Condicion_Proyecto(false));
    // The values for the condition must be in place before rebind, which runs the query.
    g.setParameters(Clave_Proyecto_Participantes());
    g.rebind(true);

    for (int c = 1; c <= int(std::size(kColumnas)); ++c) {
        const Columna& col = kColumnas[c - 1];
        g.setColumnCaption(c, col.titulo ? Texto(col.titulo) : QString());
        g.setColumnSecondText(c, col.ayuda ? Texto(col.ayuda) : QString());
        g.setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        const bool nombre = c >= 3 && c <= 5;
        g.setColumnAlignment(c, nombre ? kestro::ui::AlignLeft : kestro::ui::AlignCenter);
        // The name columns are left out, as they share the width that remains once the others are
        // sized.
        if (!nombre) g.autoSizeColumn(c);
    }
    vgsPaginas.clear();
    // Each code ends in a bar so that one cannot match the start of another. Pages DE and SLF give
    // "DE|SLF|": "SL|" is not found in it and column 7 is hidden, while "SLF|" is found and column
    // 11 stays.
    for (const QString& p : vgaPaginas) vgsPaginas += p + "|";
    int ocupado = 0;
    for (int c = 1; c <= int(std::size(kColumnas)); ++c) {
        const Columna& col = kColumnas[c - 1];
        if (c >= 3 && c <= 5) continue;
        const bool oculta =
            c == kColumnaCompleto ||
            (col.pagina && !vgsPaginas.contains(QString::fromLatin1(col.pagina) + "|"));
        // A column of width 0 keeps its values, so Toma_Participante and the format conditions can
        // still read it.
        if (oculta) g.setColumnWidth(c, 0);
        ocupado += g.columnWidth(c);
    }
    const int ancho = g.width() * TwipsPerPixel;
    // Widths are in twips. With 11000 in all and 5000 taken by the other columns, each name gets a
    // base of 2000; the second and third then give up 10 and 20 pixels.
    const int nombre = int(std::lround((ancho - ocupado) / 3.0));
    g.setColumnWidth(3, nombre);
    g.setColumnWidth(4, nombre - 10 * TwipsPerPixel);
    g.setColumnWidth(5, nombre - 20 * TwipsPerPixel);
    // A participant is told by the DNI, its letter and the names, read whole.
    for (int c = 1; c <= 5; ++c) g.setColumnWholeValues(c, true);

    // This method runs again after a delete, so styles and conditions are cleared before they are
    // added anew. Each condition is added before the style is copied, since the copy finds it by
    // name.
    g.clearFormatStyles();
    for (const char* estilo : {"Completado", "NoCompletado", "ResCom", "ResNoCom"})
        Crea_Estilo(g, QString::fromLatin1(estilo));
    g.clearFormatConditions();
    g.addFormatCondition(kColumnaCompleto, kestro::ui::ConditionOperator::Equal, Value(true),
                         QStringLiteral("Completo"));
    Copia_Estilo_Condicion(g, QStringLiteral("Completo"), QStringLiteral("Completado"));
    g.addFormatCondition(kColumnaCompleto, kestro::ui::ConditionOperator::Equal, Value(false),
                         QStringLiteral("NoCompleto"));
    Copia_Estilo_Condicion(g, QStringLiteral("NoCompleto"), QStringLiteral("NoCompletado"));
    g.refresh();
}

// Copies the current row into the globals that the detail screen and the delete work from. Without
// a row, or with no DNI in it, it tells the user, returns false and leaves the globals untouched.
bool FrmPARLA::Toma_Participante() {
    ListGrid& g = *Participantes_;
    if (g.rowCount() == 0 || Vacia(g.value(1))) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return false;
    }
    vgsParDNI = g.value(1).toText();
    vgsParLetra = Texto_Celda(g.value(2));
    vgsParNombre = Texto_Celda(g.value(3));
    vgsParApe1 = Texto_Celda(g.value(4));
    vgsParApe2 = Texto_Celda(g.value(5));
    // The column numbers follow kColumnas, not the order of the globals; flags in hidden columns
    // are read as well.
    vgbParOKPA = Bandera_Celda(g.value(10));
    vgbParOKDE = Bandera_Celda(g.value(6));
    vgbParOKSL = Bandera_Celda(g.value(7));
    vgbParOKDA = Bandera_Celda(g.value(8));
    vgbParOKDP = Bandera_Celda(g.value(9));
    vgbParOKSLF = Bandera_Celda(g.value(11));
    return true;
}

void FrmPARLA::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 0: {
            kestro::ui::WaitCursor reloj;
            // Nothing of the participant handled before may reach the add. The empty vgsParDNI
            // also makes the detail look for a duplicate when it first saves.
            vgsParDNI.clear();
            vgsParLetra.clear();
            vgsParNombre.clear();
            vgsParApe1.clear();
            vgsParApe2.clear();
            vgbParOKPA = vgbParOKDE = vgbParOKSL = vgbParOKDA = vgbParOKDP = vgbParOKSLF = false;
            Formularios::Descarga(this);
            vgsModo = QStringLiteral("A");
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmPAELA"));
            break;
        }
        case 1: {
            kestro::ui::WaitCursor reloj;
            // Has to come before Descarga, which unloads the screen and with it the grid the row
            // is read from.
            if (!Toma_Participante()) return;
            Formularios::Descarga(this);
            vgsModo = QStringLiteral("M");
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmPAELA"));
            break;
        }
        case 2:
            Borra_Participante();
            break;
        case 3: {
            {
                // The inner block ends the wait cursor before the screens change.
                kestro::ui::WaitCursor reloj;
                Calcula_Porcentaje_Insercion();
                Actualiza_Justificacion(QStringLiteral("DP"));
            }
            Formularios::Descarga(this);
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmMDALA"));
            // Cleared only after FrmMDALA has been asked to show, so both values are still
            // available to it during that call.
            vgsPantallaOrigen.clear();
            vgiSubId = 0;
            break;
        }
        default:
            break;
    }
}

void FrmPARLA::Borra_Participante() {
    // Sets vgsParDNI, the key of the delete below, to the row selected now. Both questions that
    // follow must be answered yes.
    if (!Toma_Participante()) return;
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    kestro::ui::WaitCursor reloj;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    // The grid lets go of its rows first, so its connection holds nothing the delete waits on.
    Participantes_->unbind();
    RecordsetPtr rs;
    datos.RsADO(rs, conexion, "DELETE * FROM TBBSPARTI" + Condicion_Proyecto(true),
                Clave_Participante(vgsParDNI));
    Espera(2);
    // Binds the grid again after the unbind above, so the list shows what the table now holds.
    pm_Carga_Participantes();
    vgsModo.clear();
    if (Participantes_->rowCount() > 0) {
        // The remembered row was the one deleted or may have moved, so the selection starts again
        // at the first.
        vgiFilaGrid = 1;
        Selecciona_Fila(1);
    } else {
        Boton(1)->hide();
        Boton(2)->hide();
    }
}
