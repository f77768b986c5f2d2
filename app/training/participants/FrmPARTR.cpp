/*
 * Lists the participants of the current training action in a grid and lets the user add, open or
 * delete one, or go back. The constructor builds the controls, works out the action type, then
 * loads captions, page codes and rows, in that order because the row load hides columns according
 * to the page codes. Screens pass data to each other through shared globals: a button copies the
 * current row into them, unloads this screen and shows the menu of the phase. Going back first
 * updates what is derived from the participants, then chooses the screen to return to.
 */
#include "app/training/participants/FrmPARTR.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/Controles.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using controles::Color_Texto;
using controles::Nuevo;
using kestro::ui::ListGrid;
using listas::Bandera_Celda;
using listas::Texto_Celda;

namespace {

const QString kPantalla = QStringLiteral("FrmPARTR");
const QColor kAzul(0, 0, 255);

// A size of 0 or less keeps the widget's own point size, so only the weight changes.
QFont Negrita(const QWidget* w, double puntos = 0) {
    QFont f = w->font();
    f.setBold(true);
    if (puntos > 0) f.setPointSizeF(puntos);
    return f;
}

// The page code of grid columns 6 to 10, and the header texts of columns 1 to 10.
const char* const kPaginaColumna[] = {"DE", "SL", "92CU", "DA", nullptr};
// Entry c - 1 is the text number for column c. kAyudas and kPaginaColumna start at column 6, so
// theirs is c - 6; the null page code belongs to column 10, which is matched against two codes
// instead of one.
const int kCabeceras[] = {21, 22, 23, 24, 25, 291, 292, 244, 293, 294};
const int kAyudas[] = {320, 301, 132, 302, 303};

// Limits a remembered row to 1..piFilas. The inner max keeps the upper bound from falling below 1,
// which std::clamp does not allow. Row 12 of 5 gives 5; with no rows the result is still 1, so the
// caller has to check for rows first.
int Acota(int piFila, int piFilas) { return std::clamp(piFila, 1, std::max(piFilas, 1)); }

QString Menu_Fase() {
    return vgsFase == QLatin1String("IF") ? QStringLiteral("FrmMPARIF")
                                          : QStringLiteral("FrmMPARII");
}

}  // namespace

FrmPARTR::FrmPARTR(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    // Needed before pm_Carga_Paginas, which derives the page codes from it; pm_Volver reads it
    // again on leaving.
    tipo_ = participantes::Tipo_De(vgsAccTipoJus);
    marcoCuentas_->setVisible(tipo_.Es_92());
    if (tipo_.Es_92()) {
        // The first box shows a figure held in a global, the second is counted from the database.
        // pm_Volver writes both texts to TBBS0902.
        numeros_[0]->setText(Formatea_Numero(vgsAccNumParticipantes));
        pm_Cuenta_Grabados();
    }
    pm_Carga_Pantalla();
    // Has to come before the grid load, which reads vgaPaginas to decide which of columns 6 to 10
    // keep a width.
    pm_Carga_Paginas();
    pm_Carga_Participantes();
    if (participantes_->rowCount() > 0) {
        // 0 stands for no remembered row. The remembered one may lie past the end if the list has
        // become shorter, hence Acota.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        pm_Selecciona(Acota(vgiFilaGrid, participantes_->rowCount()));
    }
    pm_Pon_Botones();
}

// The index given to each button is both its key in botones_ and the argument of Boton_Click: 0
// adds, 1 modifies, 2 deletes, 3 goes back, 4 consults.
void FrmPARTR::Crea_Controles() {
    setFixedSize(kAncho, kAlto);
    etiquetas_[0] = Nuevo<QLabel>(this, "Etiqueta", 0, QRect(8, 48, 769, 17));
    etiquetas_[0]->setFont(Negrita(this));
    participantes_ = Nuevo<ListGrid>(this, "Participantes", -1, QRect(8, 65, 769, 329));
    participantes_->setGroupByBoxVisible(false);
    participantes_->setColumnDragAllowed(false);
    participantes_->setEditAllowed(false);
    connect(participantes_, &ListGrid::clicked, this, [this] {
        if (participantes_->currentRow() == 0) return;
        pm_Colorea_Fila();
        vgiFilaParticipante = int16_t(participantes_->currentRow());
        // Column 13 is BSPAIDSA, the last field of Sql_Lista. It is hidden in the grid but still
        // read from here.
        vgiSubId = int16_t(participantes_->value(13).toLong());
    });
    // Any move of the current row (keys, paging, typed search) counts as the
    // arrow keys do; the remembered row changes only with a click.
    connect(participantes_, &ListGrid::currentRowChanged, this, [this](int fila) {
        // Without a current row or a DNI in it, vgiSubId and the colouring stay as they were.
        if (fila == 0 || Texto_Celda(participantes_->value(1)).isEmpty()) return;
        pm_Colorea_Fila();
        vgiSubId = int16_t(participantes_->value(13).toLong());
    });

    marcoCuentas_ = Nuevo<QFrame>(this, "FrameEXTRAN", -1, QRect(360, 389, 281, 73));
    marcoCuentas_->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 2; ++i) {
        auto* e = Nuevo<QLabel>(marcoCuentas_, "Etiqueta", i + 1, QRect(8, 16 + 27 * i, 170, 17));
        e->setFont(Negrita(this, 8.25));
        Color_Texto(e, kAzul);
        etiquetas_[i + 1] = e;
        auto* n = Nuevo<QLineEdit>(marcoCuentas_, "txtNumero", i, QRect(184, 16 + 27 * i, 65, 21));
        n->setReadOnly(true);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        n->setFont(Negrita(this, 8.25));
        Color_Texto(n, kAzul);
        numeros_[i] = n;
    }
    // Left edges by button index. Button 4 starts just after the first three and is moved to 8 by
    // pm_Pon_Botones when it takes their place.
    const int izquierdas[] = {8, 96, 184, 696, 272};
    for (int i = 0; i < 5; ++i) {
        auto* b = Nuevo<QToolButton>(this, "Boton", i, QRect(izquierdas[i], 400, 81, 57));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        // The index is captured by value, so each button keeps its own number after the loop ends.
        connect(b, &QToolButton::clicked, this, [this, i] { Boton_Click(i); });
        botones_[i] = b;
    }
    // Button 4 gets its caption and icon here because pm_Carga_Pantalla goes through the first
    // four only.
    botones_[4]->hide();
    botones_[4]->setText(QStringLiteral("Consultar"));
    botones_[4]->setIcon(Icono_Recurso(QStringLiteral("DETALLE")));
}

void FrmPARTR::pm_Carga_Pantalla() {
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    etiquetas_[0]->setText(Texto(vgsFase == QLatin1String("IF") ? 525 : 2).toUpper());
    etiquetas_[1]->setText(Texto(513));
    etiquetas_[2]->setText(Texto(199));
    const std::pair<int, const char*> botones[] = {
        {9015, "ANADIR"}, {9003, "MODIFICAR"}, {9014, "BORRAR"}, {9002, "ANTERIOR"}};
    for (int i = 0; i < 4; ++i) {
        botones_[i]->setText(Texto(botones[i].first));
        botones_[i]->setIcon(Icono_Recurso(QLatin1String(botones[i].second)));
    }
}

void FrmPARTR::pm_Carga_Paginas() { vgaPaginas = participantes::Paginas(tipo_, vgsFase); }

// Binds the grid and sets up its columns again from scratch, so it can be repeated after a
// deletion or on return from a menu. Column numbers follow the SELECT order in Sql_Lista. It
// selects no row: the constructor and pm_Borrar do that afterwards.
void FrmPARTR::pm_Carga_Participantes() {
    {
        // The inner block ends this connection before the grid binds through its own connection
        // string.
        formacion::Conexion programa(vgsBasePrograma);
        // Without the database the grid is bound to the view an earlier load left.
        if (programa.abierta()) Crea_Vista_Participantes(programa.get());
    }
    ListGrid& g = *participantes_;
    g.setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    std::vector<kestro::Value> valores;
    // Fills valores in the order of the ? marks in the returned text, so it must run before the
    // list is moved into the grid.
    g.setRecordSource(participantes::Sql_Lista(vgsFase, valores));
    g.setParameters(std::move(valores));
    g.rebind(true);
    for (int c = 1; c <= 13; ++c) g.setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
    for (int c = 1; c <= 10; ++c) g.setColumnCaption(c, Texto(kCabeceras[c - 1]));
    for (int c = 6; c <= 10; ++c) g.setColumnSecondText(c, Texto(kAyudas[c - 6]));
    // Sizing to the contents comes before the zero widths and the sum below: done later, it would
    // give hidden columns a width again and spoil the share of the names.
    for (int c : {1, 2, 6, 7, 8, 9, 10, 11, 12}) {
        g.autoSizeColumn(c);
        g.setColumnAlignment(c, kestro::ui::AlignCenter);
    }
    for (int c = 3; c <= 5; ++c) g.setColumnAlignment(c, kestro::ui::AlignLeft);

    vgsPaginas.clear();
    // Joins the codes with a closing bar, for example "DE|SL|92CU|". With that text columns 6, 7
    // and 8 stay and 9 and 10 are hidden.
    for (const QString& p : vgaPaginas) vgsPaginas += p + '|';
    for (int c = 6; c <= 10; ++c) {
        const bool mostrada = c == 10 ? vgsPaginas.contains(QLatin1String("92PR")) ||
                                            vgsPaginas.contains(QLatin1String("DP"))
                                      : vgsPaginas.contains(QLatin1String(kPaginaColumna[c - 6]));
        // A zero width also makes the column count for nothing in the space worked out below.
        if (!mostrada) g.setColumnWidth(c, 0);
    }
    // The two report flags and BSPAIDSA are not shown, but the colouring and pm_Toma_Participante
    // read them.
    for (int c = 11; c <= 13; ++c) g.setColumnVisible(c, false);

    // Column widths are in twips, so the grid's pixel width is converted before the other columns
    // are taken off. If 6000 twips are left, each name column starts from 2000.
    int resto = g.width() * kestro::ui::TwipsPerPixel;
    for (int c : {1, 2, 6, 7, 8, 9, 10}) resto -= g.columnWidth(c);
    // A third of what is left, halves to even.
    const int tercio = int(std::nearbyint(resto / 3.0));
    // The surnames give up 10 and 20 pixels, so the three name columns together take about 30
    // pixels less than the space left.
    const int diez = 10 * kestro::ui::TwipsPerPixel;
    g.setColumnWidth(3, tercio);
    g.setColumnWidth(4, tercio - diez);
    g.setColumnWidth(5, tercio - 2 * diez);
    // A participant is told by the DNI, its letter and the names, read whole.
    for (int c = 1; c <= 5; ++c) g.setColumnWholeValues(c, true);

    g.clearFormatStyles();
    for (const char* estilo : {"Completado", "NoCompletado", "ResCom", "ResNoCom"})
        Crea_Estilo(g, estilo);
    // Conditions are cleared like the styles because each reload adds them again.
    g.clearFormatConditions();
    // The tested column depends on the phase, so the same row can look complete in one report and
    // incomplete in the other.
    g.addFormatCondition(Columna_Informe(), kestro::ui::ConditionOperator::Equal,
                         kestro::Value(true), "Completo");
    Copia_Estilo_Condicion(g, "Completo", "Completado");
    g.addFormatCondition(Columna_Informe(), kestro::ui::ConditionOperator::Equal,
                         kestro::Value(false), "NoCompleto");
    Copia_Estilo_Condicion(g, "NoCompleto", "NoCompletado");
}

// Column 12 is BSPAOKIF and column 11 BSPAOKII, as placed by Sql_Lista. Any phase other than "IF"
// uses the latter.
int FrmPARTR::Columna_Informe() const { return vgsFase == QLatin1String("IF") ? 12 : 11; }

// If the database cannot be opened the box keeps its previous text.
void FrmPARTR::pm_Cuenta_Grabados() {
    formacion::Conexion general(vgsBaseDG);
    if (general.abierta())
        numeros_[1]->setText(
            Formatea_Numero(QString::number(Cuenta_Participantes(general.get(), {}))));
}

// Phase "IF" offers only Modify, even on an empty list. In other phases an empty list offers only
// Add, consultation mode only button 4, and the rest the first three. Button 3 is not touched, so
// there is a way back in each case.
void FrmPARTR::pm_Pon_Botones() {
    const bool filas = participantes_->rowCount() > 0;
    bool anadir = false, modificar = false, borrar = false, consultar = false;
    if (vgsFase == QLatin1String("IF")) {
        modificar = true;
    } else if (!filas) {
        anadir = true;
    } else if (vpbConsultaIntermedio) {
        consultar = true;
    } else {
        anadir = modificar = borrar = true;
    }
    botones_[0]->setVisible(anadir);
    botones_[1]->setVisible(modificar);
    botones_[2]->setVisible(borrar);
    botones_[4]->setVisible(consultar);
    botones_[4]->move(consultar ? 8 : 272, 400);
}

// Expects a row between 1 and the row count. The id and the colour are set here directly and do
// not depend on the grid signalling the move.
void FrmPARTR::pm_Selecciona(int piFila) {
    participantes_->setCurrentRow(piFila);
    vgiSubId = int16_t(participantes_->value(13).toLong());
    pm_Colorea_Fila();
}

void FrmPARTR::pm_Colorea_Fila() {
    Color_Fila_Seleccionada(*participantes_,
                            Bandera_Celda(participantes_->value(Columna_Informe())));
}

// Copies the current row into the globals that the menus and pm_Borrar work from. Without a usable
// row it tells the user, returns false and leaves those globals unchanged.
bool FrmPARTR::pm_Toma_Participante() {
    ListGrid& g = *participantes_;
    if (g.currentRow() == 0 || Texto_Celda(g.value(1)).isEmpty()) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return false;
    }
    // The row under the cursor when the button is pressed, however it got there.
    vgsParDNI = Texto_Celda(g.value(1));
    vgsParLetra = Texto_Celda(g.value(2));
    vgsParNombre = Texto_Celda(g.value(3));
    vgsParApe1 = Texto_Celda(g.value(4));
    vgsParApe2 = Texto_Celda(g.value(5));
    // The order must match columns 6 to 12: column 6 goes to vgbParOKDE, column 12 to vgbParOKIF.
    // Changing the SELECT means changing this list too.
    bool* banderas[] = {&vgbParOKDE, &vgbParOKSL, &vgbParOKCU, &vgbParOKDA,
                        &vgbParOKDP, &vgbParOKII, &vgbParOKIF};
    for (int c = 6; c <= 12; ++c) *banderas[c - 6] = Bandera_Celda(g.value(c));
    vgiSubId = int16_t(g.value(13).toLong());
    return true;
}

void FrmPARTR::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor espera;
    switch (piIndice) {
        case 0:
            // A new participant starts blank, so that nothing of the last opened one reaches the
            // menu. vgiSubId is kept.
            vgsParDNI = vgsParLetra = vgsParNombre = vgsParApe1 = vgsParApe2 = QString();
            vgbParOKDE = vgbParOKSL = vgbParOKCU = vgbParOKDA = vgbParOKDP = vgbParOKII =
                vgbParOKIF = false;
            break;
        case 1:
        case 2:
        case 4:
            if (!pm_Toma_Participante()) return;
            break;
        case 3:
            pm_Volver();
            return;
        default:
            return;
    }
    if (piIndice == 2) {
        pm_Borrar();
        return;
    }
    const QString menu = Menu_Fase();
    // Checked before unloading, so that when the menu is not available the user stays on this
    // list.
    if (!Formularios::Registrado(menu)) {
        Formularios::Aviso_No_Disponible(menu);
        return;
    }
    // The menu name was worked out beforehand; from here on only locals and globals are used,
    // since this screen is being unloaded.
    Registro_Actual()->Descarga(kPantalla);
    // Consulting goes in as "M" too, the same as modifying.
    vgsModo = piIndice == 0 ? QStringLiteral("A") : QStringLiteral("M");
    Muestra_Formulario(menu);
}

// Works on vgsParDNI and vgiSubId, which Boton_Click has just taken from the row. Both questions
// must be answered yes, and a failed deletion leaves the list as it is.
void FrmPARTR::pm_Borrar() {
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (!participantes::Borra_Participante(vgsParDNI, vgiSubId)) return;
    Espera(2);
    pm_Carga_Participantes();
    vgsModo.clear();
    const bool filas = participantes_->rowCount() > 0;
    if (filas) {
        vgiFilaGrid = 1;
        participantes_->setCurrentRow(1);
        pm_Colorea_Fila();
    }
    // Where Delete was offered Add was too, so only these two need to follow the row count. An
    // emptied list ends with Add alone, as in pm_Pon_Botones.
    botones_[1]->setVisible(filas);
    botones_[2]->setVisible(filas);
    // isHidden gives the frame's own state, set from tipo_ in the constructor, whether or not the
    // window is on screen.
    if (!marcoCuentas_->isHidden()) pm_Cuenta_Grabados();
}

// The updates run while the boxes still exist, since their texts are what gets saved; only then is
// the screen unloaded.
void FrmPARTR::pm_Volver() {
    Actualiza_Resumen_Participantes(0, 0);
    for (const char* seccion : {"PI", "PF", "II", "IF"})
        Actualiza_Justificacion(QLatin1String(seccion), false);
    if (tipo_.Es_92()) {
        participantes::Graba_Contadores_0902(numeros_[0]->text(), numeros_[1]->text());
        Actualiza_Horas_Accion(QStringLiteral("0"), participantes::Fecha_Participantes("FINI"),
                               participantes::Fecha_Participantes("FFIN"));
    }
    const QString origen = vgsPantallaOrigen;
    const bool inicial = vgsFase == QLatin1String("II");
    Registro_Actual()->Descarga(kPantalla);
    // Only phase "II" entered from 1301 or 1302 goes back to a model or practice; any other route
    // ends in FrmMDATR.
    if (inicial && origen == QLatin1String("1301"))
        pm_Retorno_Subaccion(true);
    else if (inicial && origen == QLatin1String("1302"))
        pm_Retorno_Subaccion(false);
    else
        Muestra_Formulario(QStringLiteral("FrmMDATR"));
    vgsPantallaOrigen.clear();
    // Reset last because pm_Retorno_Subaccion still counts by this id.
    vgiSubId = 0;
}

// Refreshes two counts: that of the model or practice in vgiSubId, and that of the action it
// belongs to, counted with id 0. The first one's screen is shown if it is loaded.
void FrmPARTR::pm_Retorno_Subaccion(bool pbModelo) {
    struct Destino {
        const char* formulario;
        const char* columna;
        // Index of the txtNumero box that shows the count on that form.
        int caja;
    };
    const Destino propio =
        pbModelo ? Destino{"FrmMaque", "1301PARE", 0} : Destino{"FrmPract", "1302PARE", 2};
    const Destino accion =
        pbModelo ? Destino{"FrmCurso", "0901PARE", 1} : Destino{"FrmAseso", "0904PARE", 0};
    Registro_Formularios* registro = Registro_Actual();
    auto registro_de = [](QWidget* f) {
        auto* con = dynamic_cast<Con_Participantes*>(f);
        // A form that is not loaded, or keeps no such record, gives an empty pointer; dynamic_cast
        // accepts null.
        return con ? con->Registro_Participantes() : T_RegistroPtr();
    };
    // The count goes to the table whether or not its screen is loaded; a screen
    // is never loaded just to be told.
    auto guarda = [&](const Destino& d, int16_t piIDSA) {
        const long n = Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                                   vgiAccExpediente, vgiAccId, piIDSA, {});
        QWidget* f = registro->Cargado(QLatin1String(d.formulario));
        Actualiza_Campo(registro_de(f), QLatin1String(d.columna), false, int16_t(n), {}, 0);
        if (auto* caja = qobject_cast<QLineEdit*>(Control(f, QStringLiteral("txtNumero"), d.caja)))
            caja->setText(Formatea_Numero(QString::number(n)));
        return std::make_pair(n, f);
    };
    const auto [n, pantalla] = guarda(propio, vgiSubId);
    if (pantalla) {
        registro->Muestra(pantalla);
        if (auto* aviso =
                qobject_cast<QLabel*>(Control(pantalla, QStringLiteral("Etiqueta"), 22))) {
            // No participants gives text 8062 and some not yet validated gives 8061. With 5
            // participants, all validated, it stays 0 and the label is emptied and hidden.
            int texto = 0;
            if (n == 0)
                texto = 8062;
            else if (Cuenta_Participantes_No_Validados(vgiSubId) > 0)
                texto = 8061;
            aviso->setText(texto ? Texto(texto) : QString());
            aviso->setVisible(texto != 0);
        }
        Carga_Orden_Tabulacion(pantalla);
    } else {
        Muestra_Formulario(QStringLiteral("FrmMDATR"));
    }
    // Done on both paths, so the action's count is updated even when FrmMDATR was shown instead.
    guarda(accion, 0);
}

void Registra_FrmPARTR() {
    // Registered under the same constant that Descarga receives, so the name used to show the
    // screen and the one used to unload it cannot drift apart.
    Formularios::Registra(kPantalla, [] { return new FrmPARTR; });
}
