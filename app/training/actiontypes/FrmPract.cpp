/*
 * Keeps the practices of a training action on two pages laid over one another, a list and a
 * detail, with the raised one in use. Abre_Detalle opens a practice in mode A (add), M (modify) or
 * B (delete) and reads its record into vmcRegistro and the tagged fields; button 7 then goes to
 * Grabar or Borrar. After a write the list is read again, a row is selected and Flags recalculates
 * the action's marks. The hidden txtIDPR and vmiIdDetalle carry the open practice's id, and
 * vgiFilaGrid its row, so they must be set before a key is built or a row selected.
 */
#include "app/training/actiontypes/FrmPract.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using controles::Bloquea;
using controles::Color_Texto;
using controles::Letra;
using kestro::Value;
using kestro::ui::ListGrid;

namespace {

const QColor kAzul(0, 0, 255);
const QColor kRojo(255, 0, 0);

// The list's 26 columns: 21 the entity's NIF, 25 the id, 26 the completeness.
const char* const kColumnas[] = {
    "1302NOPR", "1302FINI", "1302FFIN", "1302NEMP", "1302FJUR", "1302NIFE", "1302FALT",
    "1302DOMS", "1302TELE", "1302MUNI", "1302CODP", "1302DNPC", "1302PECO", "1302ACPR",
    "1302PARE", "1302NECR", "1302INVA", "1302OINV", "1302TIPA", "1302IDPP", "1302NIF",
    "1302DISC", "1302NEXP", "1302IDAC", "1302IDPR", "1302OK"};

// The placeholders are filled by position, so their order must stay that of Clave_Accion. Queries
// on a single practice append a fifth condition on 1302IDPR, whose value Clave_Practica adds at
// the end.
const QString kClave = QStringLiteral(
    " WHERE [TBBS1302].[1302NIF]=? AND [TBBS1302].[1302DISC]=? AND [TBBS1302].[1302NEXP]=?"
    " AND [TBBS1302].[1302IDAC]=?");

// Gives the four values for kClave's placeholders in the same order. They are read from the shared
// variables at the moment of the call, so the result follows the action selected then.
std::vector<Value> Clave_Accion() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(int16_t(vgiAccExpediente)),
            Value(int16_t(vgiAccId))};
}

using listas::Bandera_Celda;

}  // namespace

// The order matters: both pages and the hidden fields must exist before the combo link, the column
// tags and the captions use them, and the list must be read before a row can be selected.
FrmPract::FrmPract(QWidget* parent) : Pantalla(parent) {
    for (int i : {1, 0}) frames_[i] = controles_.Marco(this, i, QRect(5, 48, 778, 412));
    Construye_Detalle(frames_[1]);
    Construye_Lista(frames_[0]);
    for (const char* nombre :
         {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC", "txtIDPR", "txt1302FJC", "txt1302TIPA"})
        Nuevo_Oculto(QLatin1String(nombre));
    completo_ = controles_.Casilla_Oculta(this, QStringLiteral("chk1302OK"));

    kestro::ui::WaitCursor reloj;
    // The link pairs the combo with the hidden field that holds its code, so the required field
    // check can relate the two. The list ends with an empty entry, which is also what Form_Unload
    // leaves behind.
    vmaEnlacesCombo = {T_EnlaceCombo{combo_, Oculto(QStringLiteral("txt1302FJC"))},
                       T_EnlaceCombo{}};
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Practicas();
    if (practicas_->rowCount() > 0) {
        // Form_Unload leaves 0, meaning no remembered row, and the screen then starts on the first
        // one. A row number left from before is kept.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        pm_Selecciona_Fila();
        // The id goes both to the hidden field, from which Clave_Practica takes it, and to
        // vgiSubId, which is shared with other screens.
        Oculto(QStringLiteral("txtIDPR"))->setText(practicas_->value(25).toText());
        vgiSubId = practicas_->value(25).toInteger();
    }
    Listado_Botones();
    Carga_Orden_Tabulacion(this);
    // Fields 11, 12 and 16 show descriptions that are not stored with the practice, so they have
    // to be derived from the codes in 10 and 15.
    Valida_Municipio(txtDato(10), txtDato(11), txtDato(12));
    Valida_CNAE(txtDato(15), txtDato(16));
    pm_Carga_Combos();
    // Button 4 stays hidden on this screen, and Boton_Click has no case for it.
    botones_[4]->hide();
    // The first screen of a walk has no screen before it.
    botones_[3]->setVisible(vgiPantalla != 1);
    // Both frames cover the same rectangle, so the one raised last is what the user sees.
    frames_[0]->raise();
}

QLineEdit* FrmPract::Oculto(const QString& psNombre) const {
    return controles::Busca(ocultos_, psNombre);
}

// Raising a widget moves it to the end of its parent's list of children, so of two overlapping
// frames the one with the higher position is in front. No separate variable for the current page
// has to be kept in step.
int FrmPract::Pagina_Frente() const {
    return children().indexOf(frames_.at(1)) > children().indexOf(frames_.at(0)) ? 1 : 0;
}

// --- Building ---------------------------------------------------------------

QLabel* FrmPract::Nueva_Etiqueta(QWidget* padre, int indice, QRect zona) {
    // The index is both the control's number and the key under which the label is found later, so
    // it must be unique among the labels: a repeated one would replace the earlier pointer.
    return etiquetas_[indice] = controles_.Etiqueta(padre, indice, zona);
}

// The maximum length applies just to editable fields; for a locked one it is ignored, which is why
// callers pass 0 there.
QLineEdit* FrmPract::Nuevo_Dato(QWidget* padre, int indice, QRect zona, int maximo,
                                bool bloqueado) {
    return datos_[indice] = bloqueado ? controles_.Dato_Bloqueado(padre, indice, zona)
                                      : controles_.Dato(padre, indice, zona, maximo);
}

QLineEdit* FrmPract::Nuevo_Numero(QWidget* padre, int indice, QRect zona, bool bloqueado,
                                  bool decimal, int limite) {
    return numeros_[indice] = bloqueado ? controles_.Numero_Bloqueado(padre, indice, zona)
                                        : controles_.Numero(padre, indice, zona, decimal, limite);
}

QLineEdit* FrmPract::Nuevo_Oculto(const QString& psNombre) {
    return ocultos_[psNombre] = controles_.Oculto(this, psNombre);
}

void FrmPract::Construye_Lista(QGroupBox* p) {
    practicas_ = new ListGrid(p);
    practicas_->setObjectName(QStringLiteral("Practicas"));
    practicas_->setGeometry(10, 20, 758, 340);
    // A click takes over the row's id and number, while the two key codes below ask Fila to do no
    // more than recolour the row.
    connect(practicas_, &ListGrid::clicked, this, [this] { Fila(false); });
    connect(practicas_, &ListGrid::keyPressed, this, [this](int tecla) {
        if (tecla == 38 || tecla == 40) Fila(true);
    });
    const int xs[] = {10, 135, 260, 385, 510, 640};
    for (int i = 0; i < 6; ++i) botones_[i] = controles_.Boton(p, i, QRect(xs[i], 366, 122, 38));
}

// Lays the page out from top to bottom with y as the running position, so inserting a row moves
// what follows it. The search buttons depend on y too, as they are placed relative to the last row
// laid out before them.
void FrmPract::Construye_Detalle(QGroupBox* p) {
    const int fila = 25;
    int y = 20;
    const std::tuple<int, int, int> fechas[] = {{0, 16, 120}, {1, 260, 370}, {2, 520, 630}};
    for (const auto& [i, xe, xc] : fechas) {
        Nueva_Etiqueta(p, i, QRect(xe, y, xc - xe - 4, 21));
        Nuevo_Dato(p, i, QRect(xc, y, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    }
    y += fila;
    Nueva_Etiqueta(p, 3, QRect(16, y, 740, 18));
    y += 20;
    Nuevo_Dato(p, 3, QRect(16, y, 110, 21), 14);
    Nuevo_Dato(p, 4, QRect(130, y, 630, 21), 150);
    y += fila;
    Nueva_Etiqueta(p, 5, QRect(16, y, 200, 21));
    combo_ = controles_.Combo(p, 0, QRect(220, y, 250, 21));
    y += fila;
    Nueva_Etiqueta(p, 6, QRect(16, y, 200, 21));
    Nuevo_Dato(p, 5, QRect(220, y, 90, 21), 9)->setAlignment(Qt::AlignCenter);
    Nuevo_Dato(p, 6, QRect(315, y, 445, 21), 50);
    y += fila;
    Nueva_Etiqueta(p, 7, QRect(16, y, 200, 21));
    Nuevo_Dato(p, 7, QRect(220, y, 120, 21), 15);
    Nueva_Etiqueta(p, 9, QRect(400, y, 60, 21));
    Nuevo_Dato(p, 9, QRect(460, y, 60, 21), 5)->setAlignment(Qt::AlignCenter);
    y += fila;
    Nueva_Etiqueta(p, 8, QRect(16, y, 200, 21));
    Nuevo_Dato(p, 8, QRect(220, y, 540, 21), 50);
    y += fila;
    Nueva_Etiqueta(p, 10, QRect(16, y, 200, 21));
    Nuevo_Dato(p, 10, QRect(220, y, 50, 21), 5)->setAlignment(Qt::AlignCenter);
    Nuevo_Dato(p, 11, QRect(302, y, 300, 21), 0, true);
    Nuevo_Dato(p, 12, QRect(606, y, 154, 21), 0, true);
    y += fila;
    Nueva_Etiqueta(p, 11, QRect(16, y, 200, 21));
    Nuevo_Dato(p, 13, QRect(220, y, 90, 21), 9)->setAlignment(Qt::AlignCenter);
    Nuevo_Dato(p, 14, QRect(315, y, 445, 21), 100);
    y += fila;
    Nueva_Etiqueta(p, 12, QRect(16, y, 200, 21));
    Nuevo_Dato(p, 15, QRect(220, y, 40, 21), 3)->setAlignment(Qt::AlignCenter);
    Nuevo_Dato(p, 16, QRect(292, y, 468, 21), 0, true);
    // Here y is still the row of field 15, the activity code. Button 1 goes on that row at x 264,
    // between the fields ending at 260 and starting at 292; button 0 goes two rows (50 pixels)
    // higher, beside the municipality code, at x 274 between 270 and 302.
    for (int i : {0, 1}) {
        auto* b = controles::Nuevo<QToolButton>(
            p, "BotonBuscar", i, QRect(i == 0 ? 274 : 264, y - (i == 0 ? 2 * fila : 0), 24, 21));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        connect(b, &QToolButton::clicked, this, [this, i] { Busca(i); });
        buscar_[i] = b;
    }
    y += fila;
    Nueva_Etiqueta(p, 13, QRect(16, y, 200, 21));
    Nuevo_Numero(p, 0, QRect(220, y, 100, 21), false, true, 9)->setMaxLength(10);
    Nueva_Etiqueta(p, 14, QRect(400, y, 150, 21));
    Nuevo_Numero(p, 1, QRect(560, y, 100, 21), false, true, 9)->setMaxLength(10);
    y += fila;
    Nueva_Etiqueta(p, 15, QRect(16, y, 200, 21));
    // This count is locked against typing. Grabar sets it to 0 for a new practice, and Volver
    // treats a count of 0 as incomplete.
    Nuevo_Numero(p, 2, QRect(220, y, 60, 21), true, false, 4);
    Nueva_Etiqueta(p, 16, QRect(400, y, 150, 21));
    Nuevo_Numero(p, 3, QRect(560, y, 60, 21), false, false, 4)->setMaxLength(4);
    y += fila;
    tipos_ = controles::Nuevo<QGroupBox>(p, "FrameTIPPAR", -1, QRect(16, y, 500, 42));
    tipos_->setFont(Letra(false));
    for (int i = 0; i < 3; ++i) {
        auto* o =
            controles::Nuevo<QRadioButton>(tipos_, "optDato", i, QRect(10 + 160 * i, 16, 150, 20));
        o->setFont(Letra(false));
        // The stored type is the option's index plus one, so the second option writes 2 and an
        // empty field means no choice. The clicked signal comes from the user and not from
        // setChecked, so showing a loaded record does not write back to the field.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            Oculto(QStringLiteral("txt1302TIPA"))->setText(QString::number(i + 1));
        });
        opciones_[i] = o;
    }
    auto* aviso = Nueva_Etiqueta(p, 22, QRect(530, y, 230, 40));
    aviso->setFont(Letra(true));
    Color_Texto(aviso, kRojo);
    // Stays hidden until pm_Estado_Participantes has a warning to show.
    aviso->hide();
    const std::pair<int, int> botones[] = {{6, 16}, {7, 320}, {8, 636}};
    for (const auto& [i, x] : botones) botones_[i] = controles_.Boton(p, i, QRect(x, 366, 122, 38));
}

// Ties each control to its table column through the Tag property, so a new stored field needs an
// entry here. Fields 11, 12 and 16 get none because they are derived descriptions, and the combo
// and the options are stored through the hidden txt1302FJC and txt1302TIPA.
void FrmPract::pm_Asigna_Campos() {
    const std::pair<const char*, const char*> ocultos[] = {
        {"txtNIF", "1302NIF"},      {"txtDISCRI", "1302DISC"}, {"txtNUMEXP", "1302NEXP"},
        {"txtIDAC", "1302IDAC"},    {"txtIDPR", "1302IDPR"},   {"txt1302FJC", "1302FJUR"},
        {"txt1302TIPA", "1302TIPA"}};
    for (const auto& [nombre, columna] : ocultos)
        Oculto(QLatin1String(nombre))->setProperty("Tag", QLatin1String(columna));
    const std::pair<int, const char*> datos[] = {
        {0, "1302FINI"},  {1, "1302FFIN"},  {2, "1302FALT"},  {3, "1302IDPP"}, {4, "1302NOPR"},
        {5, "1302NIFE"},  {6, "1302NEMP"},  {7, "1302TELE"},  {8, "1302DOMS"}, {9, "1302CODP"},
        {10, "1302MUNI"}, {13, "1302DNPC"}, {14, "1302PECO"}, {15, "1302ACPR"}};
    for (const auto& [i, columna] : datos) datos_[i]->setProperty("Tag", QLatin1String(columna));
    const char* numeros[] = {"1302INVA", "1302OINV", "1302PARE", "1302NECR"};
    for (int i = 0; i < 4; ++i) numeros_[i]->setProperty("Tag", QLatin1String(numeros[i]));
    completo_->setProperty("Tag", QStringLiteral("1302OK"));
}

void FrmPract::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    for (auto& [i, f] : frames_) f->setTitle(Texto(220).toUpper());
    const std::pair<int, int> textos[] = {{0, 114},  {1, 115},  {2, 246},  {3, 247},  {5, 225},
                                          {7, 228},  {8, 226},  {9, 186},  {10, 185}, {11, 229},
                                          {12, 249}, {13, 250}, {14, 251}, {15, 113}, {16, 252}};
    for (const auto& [i, n] : textos) etiquetas_[i]->setText(Texto(n));
    // One label serves two fields side by side, the entity's NIF and its name, so its text joins
    // two captions.
    etiquetas_[6]->setText(Texto(253) + " / " + Texto(248));
    Color_Texto(etiquetas_[15], kAzul);
    tipos_->setTitle(Texto(240));
    for (int i = 0; i < 3; ++i) opciones_[i]->setText(Texto(241 + i));
    const std::tuple<int, int, const char*> botones[] = {
        {0, 9015, "ANADIR"},   {1, 9003, "MODIFICAR"}, {2, 9014, "BORRAR"},
        {3, 9010, "ANTERIOR"}, {4, 9011, "SIGUIENTE"}, {5, 96, "DETALLE"},
        {6, 9002, "ANTERIOR"}, {7, 9016, "ACEPTAR"},   {8, 2, "PARTI"}};
    for (const auto& [i, n, dibujo] : botones) {
        botones_[i]->setText(Texto(n));
        botones_[i]->setIcon(Icono_Recurso(QLatin1String(dibujo)));
    }
}

// --- The list ---------------------------------------------------------------

void FrmPract::pm_Carga_Practicas() {
    // The query is built from kColumnas, so the position in that array plus one is the column
    // number used with value(). Moving an entry breaks the fixed numbers 21, 25 and 26 used
    // elsewhere.
    ListGrid& g = *practicas_;
    g.setConnectionString(clsAcDat::CadenaConexion(vgsRutaBases + vgsBasePrograma, QString()));
    QString columnas;
    for (const char* c : kColumnas)
        columnas += (columnas.isEmpty() ? "" : ", ") + QStringLiteral("[%1]").arg(QLatin1String(c));
    // In id order, so a new practice (the highest id) is the last row.
    g.setRecordSource("SELECT " + columnas + " FROM TBBS1302" + kClave + " ORDER BY [1302IDPR]");
    // The parameters have to be in place before rebind runs the query.
    g.setParameters(Clave_Accion());
    g.rebind(true);
    g.setColumnCaption(1, Texto(236));
    // The visible column takes the list's width less 10 pixels, at 15 grid units per pixel: a
    // width of 758 gives 748 * 15 = 11220.
    g.setColumnWidth(1, (g.width() - 10) * 15);
    // The hidden columns are still read with the row: the id, the NIF and the completeness are
    // taken from them.
    for (int c = 2; c <= 26; ++c) g.setColumnVisible(c, false);
    Estilos_Completado(g, 26);
}

// Looks for the row whose id is vmiIdDetalle, giving the remembered row as the alternative, or the
// last row when none is remembered. With 5 rows, a vgiFilaGrid of 2 passes 2 and a vgiFilaGrid of
// 0 passes 5. An empty list is left as it is.
void FrmPract::pm_Selecciona_Fila() {
    ListGrid& g = *practicas_;
    if (g.rowCount() == 0) return;
    // The practice worked on, wherever the list's reading put it.
    vgiFilaGrid = int16_t(listas::Fila_Trabajada(g, {{25, Value(vmiIdDetalle)}},
                                                 vgiFilaGrid < 1 ? g.rowCount() : vgiFilaGrid));
    // The row must be made current first, because value(26) on the next line reads the
    // completeness from the current row.
    g.setCurrentRow(vgiFilaGrid);
    Color_Fila_Seleccionada(g, Bandera_Celda(g.value(26)));
}

// An arrow key leaves txtIDPR, vgiSubId and vgiFilaGrid as they were. That does not mislead the
// detail page, since Abre_Detalle takes the id from the list's current row and not from these.
void FrmPract::Fila(bool pbTecla) {
    ListGrid& g = *practicas_;
    if (g.rowCount() == 0 || g.currentRow() == 0) return;
    if (pbTecla) {
        const Value nif = g.value(21);
        if (nif.isNull() || nif.toText().isEmpty()) return;
        Color_Fila_Seleccionada(g, Bandera_Celda(g.value(26)));
        return;
    }
    Oculto(QStringLiteral("txtIDPR"))->setText(g.value(25).toText());
    vgiSubId = g.value(25).toInteger();
    Color_Fila_Seleccionada(g, Bandera_Celda(g.value(26)));
    vgiFilaGrid = int16_t(g.currentRow());
}

// Modifying and deleting need a row to work on, so their buttons go when the list is empty. It has
// to be called again after a change in the number of rows.
void FrmPract::Listado_Botones() {
    const bool filas = practicas_->rowCount() > 0;
    botones_[1]->setVisible(filas);
    botones_[2]->setVisible(filas);
}

// --- Buttons ----------------------------------------------------------------

void FrmPract::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    switch (piIndice) {
        case 0:
            Abre_Detalle(QStringLiteral("A"));
            break;
        case 1:
            Abre_Detalle(QStringLiteral("M"));
            break;
        case 2:
            Abre_Detalle(QStringLiteral("B"));
            break;
        case 3:
            // An empty list has no incomplete practice and would pass for complete, so leaving the
            // screen without practices sets the mark to false explicitly.
            if (practicas_->rowCount() == 0) Flags_Sin_Practicas();
            vgiSubId = 0;
            Anterior_Pantalla(this);
            break;
        case 5:
            if (practicas_->rowCount() == 0) Flags_Sin_Practicas();
            Menu_Principal_Pantallas();
            break;
        case 6:
            Volver();
            break;
        case 7:
            // Button 7 serves both purposes; Abre_Detalle gives it the matching text and icon for
            // the mode.
            if (vmsModo == QLatin1String("B"))
                Borrar();
            else
                Grabar();
            break;
        case 8:
            Participantes();
            break;
        default:
            break;
    }
}

void FrmPract::Flags_Sin_Practicas() {
    Actualiza_Justificacion(QStringLiteral("DA"), false);
    Actualiza_Justificacion(QStringLiteral("II"));
}

// Reads completeness from the table and not from the screen, so it must come after the practice
// has been written or deleted.
void FrmPract::Flags() {
    Actualiza_Justificacion(QStringLiteral("DA"), fmb_Practicas_Completas());
    Actualiza_Justificacion(QStringLiteral("II"));
}

// An empty or non-numeric text gives 0.
int16_t FrmPract::Id_Detalle() const { return Oculto(QStringLiteral("txtIDPR"))->text().toShort(); }

// Prepares the detail page for one practice. In modes M and B the id comes from the list's current
// row, and without one a message is shown and the list stays in front. In mode A the fields are
// emptied and a provisional number is taken, which pm_Graba_Datos asks for again when saving.
void FrmPract::Abre_Detalle(const QString& psModo) {
    ListGrid& g = *practicas_;
    if (psModo != QLatin1String("A")) {
        const Value id = g.rowCount() > 0 ? g.value(25) : Value();
        if (id.isNull() || id.toText().isEmpty()) {
            Muestra_Mensaje(Texto(8001), TI_Informacion);
            return;
        }
    }
    frames_[1]->raise();
    vmsModo = psModo;
    const int texto = psModo == QLatin1String("A")   ? 9015
                      : psModo == QLatin1String("M") ? 9003
                                                     : 9014;
    frames_[1]->setTitle(Texto(220).toUpper() + " - " + Texto(texto).toUpper());
    QLineEdit* id = Oculto(QStringLiteral("txtIDPR"));
    const bool borra = psModo == QLatin1String("B");
    if (psModo == QLatin1String("A")) {
        // The clearing does not touch txtIDPR, so the id is set separately in both branches.
        pm_Limpia_Campos();
        id->setText(QString::number(
            Siguiente_Numero(QStringLiteral("[TBBS1302].[1302IDPR]"), QStringLiteral("TBBS1302"))));
        vgiFilaGrid = int16_t(g.currentRow());
    } else {
        // In mode B the row is not remembered, because Borrar goes to the first row once the
        // practice is gone.
        if (!borra) vgiFilaGrid = int16_t(g.currentRow());
        id->setText(g.value(25).toText());
    }
    // Keeps the id apart from the hidden field, so that later saves and the selection in the list
    // refer to the practice opened here.
    vmiIdDetalle = Id_Detalle();
    // Disabling the group also disables the three options inside it.
    for (QWidget* w : std::initializer_list<QWidget*>{buscar_[0], buscar_[1], tipos_, combo_})
        w->setEnabled(!borra);
    botones_[7]->setText(Texto(borra ? 9014 : 9016));
    botones_[7]->setIcon(Icono_Recurso(QLatin1String(borra ? "BORRAR" : "ACEPTAR")));
    // Participants are attached to a saved practice, so a new one gets this button when Grabar has
    // written it.
    botones_[8]->setVisible(psModo == QLatin1String("M"));

    // This is needed in mode A as well: it sets vmsSQL and vmcRegistro, and pm_Graba_Datos refuses
    // to save without a record.
    pm_Carga_Datos();
    pm_Selecciona_Codigos();
    Valida_Municipio(txtDato(10), txtDato(11), txtDato(12));
    Valida_CNAE(txtDato(15), txtDato(16));
    pm_Estado_Participantes();
    const int tipo = Oculto(QStringLiteral("txt1302TIPA"))->text().toInt();
    for (auto& [i, o] : opciones_) {
        // An exclusive group does not let its checked option be unchecked, so exclusivity is
        // lifted while the state is set. A stored 2 checks the option with index 1; an empty field
        // gives 0 and leaves the three unchecked.
        o->setAutoExclusive(false);
        o->setChecked(i == tipo - 1);
        o->setAutoExclusive(true);
    }
    // Must come before the focus is set: after a deletion the fields may still be disabled, and a
    // disabled field cannot take the focus.
    pm_Habilita_Detalle();
    if (!borra) txtDato(0)->setFocus();
}

// The fifth value is read from txtIDPR at each call, so that field must hold the intended id
// before the key is requested.
std::vector<Value> FrmPract::Clave_Practica() const {
    std::vector<Value> clave = Clave_Accion();
    clave.emplace_back(Id_Detalle());
    return clave;
}

void FrmPract::pm_Carga_Datos() {
    const QString condicion = kClave + " AND [TBBS1302].[1302IDPR]=?";
    // Kept in a member because pm_Graba_Datos passes the same statement when it writes the record.
    vmsSQL = "SELECT * FROM TBBS1302" + condicion;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion, "SELECT COUNT(*) AS CONTADOR FROM TBBS1302" + condicion,
                    Clave_Practica())) {
        // The count itself is not looked at, just whether the query ran, so the id of a new
        // practice with no row yet also goes on to Lee_Registro.
        rs.reset();
        T_RegistroPtr registro =
            datos.Lee_Registro(conexion, QStringLiteral("TBBS1302"), vmsSQL, Clave_Practica());
        if (registro) {
            vmcRegistro = registro;
            datos.Carga_Datos_Formulario(this, vmcRegistro);
        }
    }
    rs.reset();
}

void FrmPract::pm_Habilita_Detalle() {
    const bool edita = vmsModo != QLatin1String("B");
    for (auto& [i, t] : datos_) t->setEnabled(edita);
    for (auto& [i, n] : numeros_) n->setEnabled(edita);
    combo_->setEnabled(edita);
}

// Empties what the user can fill in and the two hidden codes behind the combo and the options. The
// key fields keep their values.
void FrmPract::pm_Limpia_Campos() {
    for (auto& [i, t] : datos_) t->clear();
    for (auto& [i, n] : numeros_) n->clear();
    Oculto(QStringLiteral("txt1302FJC"))->clear();
    Oculto(QStringLiteral("txt1302TIPA"))->clear();
    combo_->setCurrentIndex(-1);
    for (auto& [i, o] : opciones_) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void FrmPract::pm_Carga_Combos() {
    combo_->clear();
    Carga_Combo(combo_, QStringLiteral("Tabla_Formas_Juridicas"), QStringLiteral("ID_LETRA"),
                En_Euskera() ? QStringLiteral("NOMBRE_E") : QStringLiteral("NOMBRE_C"), {}, {},
                true);
    // Filling the combo drops its selection, so it is set again from the code in the hidden field.
    pm_Selecciona_Codigos();
}

void FrmPract::pm_Selecciona_Codigos() {
    Selecciona_Codigo(combo_, Oculto(QStringLiteral("txt1302FJC"))->text(), 1);
}

// The entries begin with a one-letter code, so one starting with "B" stores "B"; with nothing
// selected the text is empty and so is the code. It has to run before the required field check and
// before saving, since the combo's choice reaches the record through the hidden field.
void FrmPract::pm_Recoge_Codigos() {
    Oculto(QStringLiteral("txt1302FJC"))->setText(combo_->currentText().left(1).trimmed());
}

// Warns in mode M alone, with one text when the practice has no participants and another when some
// are not validated. The second count is made just when the first is not zero.
void FrmPract::pm_Estado_Participantes() {
    QLabel* aviso = etiquetas_[22];
    int texto = 0;
    if (vmsModo == QLatin1String("M")) {
        const int16_t id = Id_Detalle();
        const long n = Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                                   vgiAccExpediente, vgiAccId, id, {});
        if (n == 0)
            texto = 8062;
        else if (Cuenta_Participantes_No_Validados(id) > 0)
            texto = 8061;
    }
    aviso->setText(texto ? Texto(texto) : QString());
    aviso->setVisible(texto != 0);
}

// Stops at the first failure, shows its message and puts the focus on the field concerned. The
// missing type passes no field, as it is chosen with options.
bool FrmPract::fmb_Valida_Detalle() {
    const auto falla = [](int texto, QWidget* campo) {
        Muestra_Mensaje(Texto(texto), TI_Informacion);
        if (campo) campo->setFocus();
        return false;
    };
    if (txtDato(4)->text().isEmpty()) return falla(8003, txtDato(4));
    if (Oculto(QStringLiteral("txt1302TIPA"))->text().isEmpty()) return falla(8092, nullptr);
    const QString inicio = txtDato(0)->text();
    const QString fin = txtDato(1)->text();
    QDate fecha;
    // A start in 2003 is refused and one in 2004 accepted. A date that cannot be read is not
    // judged here; Dato_Dejado checks the format when the field is left.
    if (!inicio.isEmpty() && kestro::regional::readDate(inicio, &fecha) && fecha.year() < 2004)
        return falla(8072, txtDato(0));
    // The order is compared when both dates are present, and just the answer ">" is refused, so a
    // practice that starts and ends on the same day passes.
    if (!inicio.isEmpty() && !fin.isEmpty() && Compara_Fechas(inicio, fin) == QLatin1String(">")) {
        frames_[1]->raise();
        return falla(8034, txtDato(0));
    }
    return true;
}

// Writes the form to the table and answers whether that succeeded; callers must stop on false. The
// hidden key fields are filled first because they are tagged columns and go into the record with
// the rest.
bool FrmPract::pm_Graba_Datos(bool pbMensaje) {
    Oculto(QStringLiteral("txtNIF"))->setText(vgsEntNIF);
    Oculto(QStringLiteral("txtDISCRI"))->setText(vgsEntDiscri);
    Oculto(QStringLiteral("txtNUMEXP"))->setText(QString::number(vgiAccExpediente));
    Oculto(QStringLiteral("txtIDAC"))->setText(QString::number(vgiAccId));
    QLineEdit* id = Oculto(QStringLiteral("txtIDPR"));
    if (vmsModo == QLatin1String("A")) {
        // 0: the ids are used up (reported) or the table could not be read.
        const int16_t nuevo =
            Siguiente_Numero(QStringLiteral("[TBBS1302].[1302IDPR]"), QStringLiteral("TBBS1302"));
        if (nuevo == 0) return false;
        id->setText(QString::number(nuevo));
    } else {
        // When modifying, the id goes back to that of the practice opened, so the key built below
        // addresses that row.
        id->setText(QString::number(vmiIdDetalle));
    }
    if (!vmcRegistro || !Fechas_Registro_Validas(this, vmcRegistro)) return false;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Set up before the form's values enter the record and confirmed by Grabado() after a
    // successful write, so a failed write returns without confirming it.
    Registro_Sin_Grabar sinGrabar(vmcRegistro);
    datos.Guarda_Datos_Formulario(this, vmcRegistro);
    // The statement selects the id being written, so a second save updates it.
    const bool escrito = datos.Escribe_Registro(conexion, QStringLiteral("TBBS1302"), vmsSQL,
                                                vmcRegistro, Clave_Practica());
    conexion.Cierra();
    if (!escrito) return false;
    sinGrabar.Grabado();
    // From here on a further save and the selection in the list use the id really written, which
    // may differ from the provisional one.
    vmiIdDetalle = Id_Detalle();
    if (pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return true;
}

// Saves in this order: validation, codes, required fields, completeness mark, write. An empty
// required field does not prevent saving if the user confirms, but the practice is then stored as
// incomplete.
void FrmPract::Grabar() {
    vmbOK = true;
    if (!fmb_Valida_Detalle()) return;
    // A new practice has no participants yet, and the user cannot type in this locked field.
    if (vmsModo == QLatin1String("A")) txtNumero(2)->setText(QStringLiteral("0"));
    pm_Recoge_Codigos();
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vmaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The box is tagged with 1302OK, so it must be set before the form is copied into the record.
    completo_->setChecked(vmbOK);
    // A write that failed has been reported: nothing follows it.
    if (!pm_Graba_Datos(true)) return;
    if (vmsModo == QLatin1String("A")) {
        // The list has not been read again yet, so with 3 rows the new practice will be row 4, the
        // last in id order.
        vgiFilaGrid = int16_t(practicas_->rowCount() + 1);
        // The practice now exists, so a second save must keep its number and not ask for another.
        vmsModo = QStringLiteral("M");
        botones_[8]->show();
    }
    pm_Estado_Participantes();
    pm_Carga_Practicas();
    pm_Selecciona_Fila();
    Listado_Botones();
    Flags();
}

// Needs two affirmative answers. The id is taken before the list and the fields change, because
// the participants are deleted by it at the end.
void FrmPract::Borrar() {
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) == TR_Si &&
        Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) == TR_Si) {
        clsAcDat& datos = Acceso_Datos();
        if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
            const int16_t id = Id_Detalle();
            RecordsetPtr rs;
            const bool borrado = datos.RsADO(
                rs, conexion, "DELETE * FROM TBBS1302" + kClave + " AND [TBBS1302].[1302IDPR]=?",
                Clave_Practica());
            rs.reset();
            Espera(2);
            pm_Carga_Practicas();
            vmsModo.clear();
            frames_[0]->raise();
            pm_Limpia_Campos();
            if (practicas_->rowCount() > 0) {
                // vmiIdDetalle still holds the deleted id, so the first row is given as the one to
                // fall back on.
                vgiFilaGrid = 1;
                pm_Selecciona_Fila();
            }
            Listado_Botones();
            practicas_->setFocus();
            conexion.Cierra();
            // Participants go just when the deletion of their practice succeeded; otherwise they
            // would be lost while the practice remains. The connection used for it has been closed
            // by then.
            if (borrado) Borra_Participantes(QString::number(id));
        }
        // The advised action's count, in its row and on its screen when it is loaded.
        const long n = Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                                   vgiAccExpediente, vgiAccId, 0, {});
        QWidget* aseso = Registro_Actual()->Cargado(QStringLiteral("FrmAseso"));
        // If that screen is not loaded the cast gives null and an empty record pointer is passed
        // on; the text box below is likewise updated just when it is found.
        auto* con = dynamic_cast<Con_Participantes*>(aseso);
        Actualiza_Campo(con ? con->Registro_Participantes() : T_RegistroPtr(),
                        QStringLiteral("0904PARE"), false, int16_t(n), {}, 0);
        if (auto* caja = qobject_cast<QLineEdit*>(Control(aseso, QStringLiteral("txtNumero"), 0)))
            caja->setText(Formatea_Numero(QString::number(n)));
    }
    Flags();
}

// Mode B skips the question about unsaved changes because its fields are disabled. In mode M the
// completeness is worked out again before returning, as the participants may have changed since
// the last save.
void FrmPract::Volver() {
    if (vmsModo != QLatin1String("B") && vmcRegistro && Hay_Cambios(this, vmcRegistro) &&
        !Confirma_Salir_Sin_Grabar())
        return;
    if (vmsModo == QLatin1String("M") && vmcRegistro) {
        vgiSubId = Id_Detalle();
        pm_Recoge_Codigos();
        // The practice is complete when its participants are valid, no required field is empty and
        // the participant count is not 0. The checks stop at the first that fails.
        const bool completo =
            Valida_Participantes_Maqueta(false) &&
            !Campo_Obligatorio_Vacio(this, vmcRegistro, vmaEnlacesCombo, vgaOrdenTabulacion) &&
            txtNumero(2)->text() != QLatin1String("0");
        completo_->setChecked(completo);
        // Updates this one column directly, without saving the rest of the form. It must precede
        // the reading of the list, which colours rows by it, and Flags, which counts the rows
        // marked incomplete.
        Actualiza_Campo(vmcRegistro, QStringLiteral("1302OK"), completo, 0, {}, 0);
        pm_Carga_Practicas();
        pm_Selecciona_Fila();
    }
    if (vmsModo == QLatin1String("A") || vmsModo == QLatin1String("M")) Flags();
    frames_[0]->raise();
    pm_Selecciona_Fila();
    practicas_->setFocus();
    Listado_Botones();
}

void FrmPract::Participantes() {
    // The origin and the practice's id are left in shared variables before the participants'
    // screen is opened.
    Registro_Actual()->Oculta(this);
    vgsPantallaOrigen = QStringLiteral("1302");
    vgiSubId = Id_Detalle();
    Muestra_Formulario(QStringLiteral("FrmPARTR"));
}

// Counts the practices marked incomplete, so none means complete: 2 incomplete give false and 0
// gives true, also for an action without practices. If the connection or the query fails the
// answer is false.
bool FrmPract::fmb_Practicas_Completas() {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseFormacion);
    if (!conexion) return false;
    RecordsetPtr rs;
    bool completas = false;
    if (datos.RsADO(
            rs, conexion,
            "SELECT COUNT(*) AS CONTADOR FROM TBBS1302" + kClave + " AND [TBBS1302].[1302OK]=False",
            Clave_Accion()) &&
        !rs->eof())
        completas = rs->value(0).toLong() <= 0;
    rs.reset();
    return completas;
}

// --- Fields -----------------------------------------------------------------

void FrmPract::Busca(int piIndice) {
    const QString formulario =
        piIndice == 0 ? QStringLiteral("FrmMuni") : QStringLiteral("FrmCNAE");
    // A negative result means the search screen could not be shown, which is reported and leaves
    // the fields alone.
    if (Formularios::Muestra_Modal(formulario) < 0) {
        Formularios::Aviso_No_Disponible(formulario);
        return;
    }
    if (piIndice == 0) {
        // Closing the search without a choice keeps the previous code and descriptions.
        if (!vgbMuniElegido) return;
        txtDato(10)->setText(vgsMuniCodigo);
        txtDato(11)->setText(vgsMuniNombre);
        txtDato(12)->setText(vgsMuniProvincia);
        txtDato(10)->setFocus();
    } else {
        if (!vgbCnaeElegido) return;
        txtDato(15)->setText(vgsCnaeCodigo);
        txtDato(16)->setText(vgsCnaeGrupo + " - " + vgsCnaeDescripcion);
        txtDato(15)->setFocus();
    }
}

// Passes the check of a field being left to Tras_Dejar_Campo with the index copied, and still
// hands the event to the base class. While vmbAviso is set nothing is checked, so the focus
// changes caused by a message do not start another check.
bool FrmPract::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event) && !vmbAviso) {
        // The number fields check themselves.
        if (auto* campo = qobject_cast<QLineEdit*>(watched);
            campo && campo->objectName() == QLatin1String("txtDato")) {
            const int indice = campo->property("Index").toInt();
            Tras_Dejar_Campo(this, [this, indice] { Dato_Dejado(indice); });
        }
    }
    return Pantalla::eventFilter(watched, event);
}

void FrmPract::Dato_Dejado(int piIndice) {
    QLineEdit* campo = txtDato(piIndice);
    if (!campo || vmbAviso || !campo->isEnabled()) return;
    // Holds vmbAviso for the rest of the method, since the message and the return of the focus
    // make fields lose the focus again.
    Sin_Avisos guarda(vmbAviso);
    const QString texto = campo->text();
    if (piIndice == 3 || piIndice == 5 || piIndice == 13) campo->setText(texto.toUpper());
    bool mal = false;
    // Fields 0 to 2 are dates: an accepted one is rewritten in its normal form and an empty one is
    // allowed.
    if (piIndice <= 2 && !texto.isEmpty()) {
        const QString fecha = kestro::regional::normalDate(texto);
        mal = fecha.isEmpty();
        if (!mal) campo->setText(fecha);
    }
    // The postal code must read as a whole number: "01005" passes and keeps its leading zero, as
    // the text is not replaced, while "48A01" is refused.
    if (piIndice == 9 && !texto.isEmpty()) {
        bool numero = false;
        texto.toLongLong(&numero);
        mal = !numero;
    }
    if (mal) {
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        campo->setFocus();
        return;
    }
    // Reached even when the code is empty, so the descriptions are looked at again after a code is
    // erased.
    if (piIndice == 10) Valida_Municipio(txtDato(10), txtDato(11), txtDato(12));
    if (piIndice == 15) Valida_CNAE(txtDato(15), txtDato(16));
}

// The constructor's loading covers the first showing; this one also covers the screen being shown
// again after Participantes has hidden it.
void FrmPract::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    Carga_Orden_Tabulacion(this);
}

// Clears the shared state for the next screen. The combo links hold pointers to this screen's
// controls and must not outlive them, and a row of 0 makes the next opening start at the first
// practice.
void FrmPract::Form_Unload() {
    vgiFilaGrid = 0;
    vmaEnlacesCombo = {T_EnlaceCombo{}};
    vgiSubId = 0;
}

// Registers a function and not a screen, so a FrmPract is built when that function is called. This
// has to run before the form is requested by name.
void Registra_FrmPract() {
    Formularios::Registra(QStringLiteral("FrmPract"), [] { return new FrmPract; });
}
