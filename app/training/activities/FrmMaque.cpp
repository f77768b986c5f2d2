/*
 * Lists the models of the current action and edits one at a time, on two panels of the same
 * screen. The list hands the chosen row's id to Abre_Detalle, which fills the detail for the mode
 * in vmsOpcion: "A" adds, "M" modifies, "B" deletes. Graba and Borra write that row, Vuelve works
 * out its completeness again on the way back, and Informa_Lista then passes the state of the whole
 * list to Actualiza_Justificacion. vmiId is the model on the detail, while the globals vgiSubId
 * and vgiFilaGrid carry the model and its list row between steps and to other screens.
 */
#include "app/training/activities/FrmMaque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/activities/Actividades.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;

namespace {

const QString kPantalla = QStringLiteral("FrmMaque");
constexpr int kColumnaNIF = 12;
constexpr int kColumnaId = 16;
constexpr int kColumnaOK = 17;
const QColor kAzul(0, 0, 255);
const QColor kRojo(255, 0, 0);

// The place in this array, counted from 1, is the grid column: 1301IDPR is sixteenth and 1301OK
// seventeenth, as kColumnaId and kColumnaOK expect. pm_Carga_Maqueta also sets captions, widths
// and visibility by number, so a moved entry changes all of these.
const char* const kColumnas[] = {"1301NOPR", "1301FINI", "1301FFIN", "1301ACPR", "1301PARE",
                                 "1301CECO", "1301DNPC", "1301PECO", "1301TELE", "1301TIPA",
                                 "1301IDPP", "1301NIF",  "1301DISC", "1301NEXP", "1301IDAC",
                                 "1301IDPR", "1301OK"};

}  // namespace

// The order matters: the boxes must exist before they are bound to columns and captioned, and the
// list must be loaded before a row can be selected.
FrmMaque::FrmMaque(QWidget* parent) : PantallaActividad(2, parent) {
    kestro::ui::WaitCursor reloj;
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Maqueta();
    Etiqueta(22)->hide();
    if (Lista()->rowCount() > 0) {
        // Form_Unload leaves 0, which means no remembered row, so the list starts on its first
        // one. Any other value puts the selection back on the row last worked on.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        Selecciona_Fila(vgiFilaGrid, kColumnaOK);
        Toma_Fila();
    }
    Botones_Lista();
    Carga_Orden_Tabulacion(this);
    Boton(4)->hide();
    // The first screen of a walk has no screen before it.
    Boton(3)->setVisible(vgiPantalla != 1);
    Al_Frente(0);
}

QRadioButton* FrmMaque::optDato(int piIndice) const {
    // The three radio buttons share one object name and are told apart by their Index property; an
    // index outside 0 to 2 gives nullptr.
    for (auto* o : findChildren<QRadioButton*>(QStringLiteral("optDato")))
        if (o->property("Index").toInt() == piIndice) return o;
    return nullptr;
}

void FrmMaque::Crea_Controles() {
    QGroupBox* lista = Nuevo_Frame(0);
    ListGrid* g = Nueva_Lista(lista, QStringLiteral("Maqueta"), QRect(8, 20, 764, 316));
    // The row worked on is the one chosen, never where a reload of the list lands.
    connect(g, &ListGrid::currentRowChosen, this, [this](int fila) {
        // Row 0 means that no row is chosen, so the hidden id and vgiSubId keep their values.
        if (fila == 0) return;
        Toma_Fila();
        Colorea_Fila(kColumnaOK);
        vgiFilaGrid = int16_t(fila);
    });
    const int xs[] = {8, 122, 236, 436, 550, 664};
    for (int i = 0; i < 6; ++i) Nuevo_Boton(lista, i, xs[i], 344);

    QGroupBox* detalle = Nuevo_Frame(1);
    Nueva_Etiqueta(detalle, 2, QRect(12, 22, 100, 16), 114);
    Nuevo_Dato(detalle, 0, QRect(12, 38, 90, 21), 10);
    // The end date's caption is wider than its box: the telephone stands clear of it.
    Nueva_Etiqueta(detalle, 3, QRect(122, 22, 124, 16), 115);
    Nuevo_Dato(detalle, 1, QRect(122, 38, 90, 21), 10);
    Nueva_Etiqueta(detalle, 6, QRect(252, 22, 120, 16), 228);
    Nuevo_Dato(detalle, 4, QRect(252, 38, 130, 21), 15);
    Nueva_Etiqueta(detalle, 4, QRect(12, 64, 400, 16), 231);
    Nuevo_Dato(detalle, 2, QRect(12, 80, 450, 21), 100);
    Nueva_Etiqueta(detalle, 5, QRect(474, 64, 300, 16), 539);
    Nuevo_Dato(detalle, 3, QRect(474, 80, 180, 21), 14);
    Nueva_Etiqueta(detalle, 7, QRect(12, 106, 400, 16), 238);
    Nuevo_Dato(detalle, 5, QRect(12, 122, 40, 21), 3)->setAlignment(Qt::AlignCenter);
    buscar_ = controles::Nuevo<QToolButton>(detalle, "BotonBuscar", 0, QRect(56, 121, 24, 23));
    buscar_->setText(QStringLiteral("..."));
    connect(buscar_, &QToolButton::clicked, this, [this] { BotonBuscar_Click(); });
    // Shows the activity's description beside its code. It is filled by Valida_CNAE or by the
    // search, so it takes neither typing nor focus and has no column of its own.
    QLineEdit* actividad = Nuevo_Dato(detalle, 6, QRect(86, 122, 678, 21), 0);
    actividad->setReadOnly(true);
    actividad->setFocusPolicy(Qt::NoFocus);
    controles::Color_Texto(actividad, kAzul);
    Nueva_Etiqueta(detalle, 9, QRect(12, 148, 400, 16), 239);
    Nuevo_Dato(detalle, 7, QRect(12, 164, 752, 21), 100);
    Nueva_Etiqueta(detalle, 10, QRect(12, 192, 300, 16), 240);
    tipos_ = controles::Nuevo<QGroupBox>(detalle, "FrameTIPPAR", -1, QRect(12, 208, 420, 40));
    // Steps of 136 pixels put the buttons at 10, 146 and 282; their captions are texts 241 to 243.
    for (int i = 0; i < 3; ++i) {
        auto* o =
            controles::Nuevo<QRadioButton>(tipos_, "optDato", i, QRect(10 + 136 * i, 12, 130, 20));
        o->setText(Texto(241 + i));
        QFont normal = o->font();
        normal.setBold(false);
        o->setFont(normal);
        // Qt sends clicked for a user's action but not for setChecked, so Marca_Tipo can redraw
        // the buttons without writing back to the hidden box. The stored type counts from 1: the
        // second button writes "2".
        connect(o, &QRadioButton::clicked, this, [this, i] {
            Oculto(QStringLiteral("txt1301TIPA"))->setText(QString::number(i + 1));
        });
    }
    QLabel* participantes = Nueva_Etiqueta(detalle, 8, QRect(450, 192, 150, 16), 113);
    controles::Color_Texto(participantes, kAzul);
    Nuevo_Numero(detalle, 0, QRect(450, 214, 70, 21), true);
    // Created without a caption; pm_Estado_Participantes gives it text or hides it.
    QLabel* aviso = Nueva_Etiqueta(detalle, 22, QRect(12, 256, 752, 18), 0);
    QFont negrita = aviso->font();
    negrita.setBold(true);
    aviso->setFont(negrita);
    controles::Color_Texto(aviso, kRojo);
    Nuevo_Boton(detalle, 7, 8, 344);
    Nuevo_Boton(detalle, 8, 550, 344);
    Nuevo_Boton(detalle, 6, 664, 344);
    for (const char* nombre :
         {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC", "txtIDPR", "txt1301TIPA"})
        Nuevo_Oculto(QLatin1String(nombre));
    Nueva_Casilla(QStringLiteral("chk1301OK"));
    Vigila_Fecha(txtLinea(0));
    Vigila_Fecha(txtLinea(1));
    Al_Salir(txtDato(5), [this] {
        Sin_Avisos guarda(vmbAviso);
        Valida_CNAE(txtLinea(5), txtLinea(6));
    });
}

void FrmMaque::pm_Asigna_Campos() {
    // The position is the index of the box. Index 6 is the activity's description, which has no
    // column, so the loop below must leave it out.
    const char* datos[] = {"1301FINI", "1301FFIN", "1301NOPR", "1301IDPP",
                           "1301TELE", "1301ACPR", nullptr,    "1301CECO"};
    // In the order the boxes stand on the detail.
    for (int i : {0, 1, 4, 2, 3, 5, 7}) Liga(txtDato(i), QLatin1String(datos[i]));
    Liga(Oculto(QStringLiteral("txt1301TIPA")), QStringLiteral("1301TIPA"));
    Liga(txtNumero(0), QStringLiteral("1301PARE"));
    Liga_Clave_Accion(QStringLiteral("1301"));
    Liga(Oculto(QStringLiteral("txtIDPR")), QStringLiteral("1301IDPR"));
    Liga(Casilla(QStringLiteral("chk1301OK")), QStringLiteral("1301OK"));
}

void FrmMaque::pm_Carga_Pantalla() {
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    Frame(0)->setTitle(Texto(286).toUpper());
    Frame(1)->setTitle(Texto(286).toUpper());
    // The position is the button's index: caption number and picture name. Button 7 gets another
    // pair in Abre_Detalle when the mode is "B".
    const std::pair<int, const char*> botones[] = {
        {9015, "ANADIR"},   {9003, "MODIFICAR"}, {9014, "BORRAR"},
        {9010, "ANTERIOR"}, {9011, "SIGUIENTE"}, {96, "DETALLE"},
        {9002, "ANTERIOR"}, {9016, "ACEPTAR"},   {2, "PARTI"}};
    for (int i = 0; i < 9; ++i) Pon_Boton(Boton(i), botones[i].first, botones[i].second);
}

// Runs at opening and again after each write or delete. It sets the grid up from scratch, and the
// callers select their row afterwards.
void FrmMaque::pm_Carga_Maqueta() {
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < 17; ++i)
        sql += QString(i ? ", " : "") + "[TBBS1301].[" + QLatin1String(kColumnas[i]) + ']';
    // In id order, so a new model (the highest id) is the last row.
    sql += QStringLiteral(
        " FROM TBBS1301 WHERE [TBBS1301].[1301NIF]=? AND [TBBS1301].[1301DISC]=? AND "
        "[TBBS1301].[1301NEXP]=? AND [TBBS1301].[1301IDAC]=? ORDER BY [TBBS1301].[1301IDPR]");
    ListGrid& g = *Lista();
    g.setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    g.setRecordSource(sql);
    g.setParameters(
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)});
    g.rebind(true);
    g.setColumnCaption(1, Texto(236));
    g.setColumnCaption(2, Texto(114));
    g.setColumnCaption(3, Texto(115));
    g.setColumnCaption(5, Texto(113));
    // Counts pixels, while the grid's column widths are in twips, hence the conversions. The
    // fitted columns are taken off and the name gets the rest: 744 less 90, 90 and 60 leaves 504,
    // with 100 as the least.
    int resto = g.width() - 20;
    for (int c : {2, 3, 5}) {
        g.autoSizeColumn(c);
        g.setColumnAlignment(c, c == 5 ? kestro::ui::AlignRight : kestro::ui::AlignCenter);
        resto -= g.columnWidth(c) / kestro::ui::TwipsPerPixel;
    }
    g.setColumnWidth(1, std::max(resto, 100) * kestro::ui::TwipsPerPixel);
    // Hidden columns keep their values, and the id and the OK flag are read from them.
    g.setColumnVisible(4, false);
    for (int c = 6; c <= 17; ++c) g.setColumnVisible(c, false);
    Estilos_Lista(kColumnaOK);
}

// Copies the selected row's id to the hidden box and vgiSubId. An empty or unreadable id leaves
// both as they were.
void FrmMaque::Toma_Fila() {
    int16_t id = 0;
    if (!actividades::Lee_Identificador(listas::Texto_Celda(Lista()->value(kColumnaId)), &id))
        return;
    Oculto(QStringLiteral("txtIDPR"))->setText(QString::number(id));
    vgiSubId = id;
}

void FrmMaque::Form_Unload() {
    // Back to 0 so that the next opening starts on the first row.
    vgiFilaGrid = 0;
    vgiSubId = 0;
}

// --- The detail -----------------------------------------------------------------

void FrmMaque::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    // The base class gets the button first; one it has dealt with does not reach the switch.
    if (Boton_Detalle(piIndice)) return;
    switch (piIndice) {
        case 3:
            // An action left without models reports "DA" as false, here and in button 5.
            // Informa_Lista differs: it passes true for an empty list.
            if (Lista()->rowCount() == 0) {
                Actualiza_Justificacion(QStringLiteral("DA"), false);
                Actualiza_Justificacion(QStringLiteral("II"));
            }
            vgiSubId = 0;
            Anterior_Pantalla(this);
            break;
        case 5:
            if (Lista()->rowCount() == 0) {
                Actualiza_Justificacion(QStringLiteral("DA"), false);
                Actualiza_Justificacion(QStringLiteral("II"));
            }
            Menu_Principal_Pantallas();
            break;
        case 6:
            Vuelve();
            break;
        case 7:
            // Button 7 serves both panels' modes, so vmsOpcion decides. With an empty mode, as
            // after a delete, it does nothing.
            if (vmsOpcion == QLatin1String("B"))
                Borra();
            else if (!vmsOpcion.isEmpty())
                Graba();
            break;
        case 8:
            Abre_Participantes();
            break;
        default:
            break;
    }
}

// Prepares the detail for one mode and stops with nothing changed here when Entra_Detalle refuses.
// The id is settled first, then the row is read, and the radio buttons follow because they are
// drawn from a box that the reading fills.
void FrmMaque::Abre_Detalle(const QString& psModo) {
    int16_t id = 0;
    if (!Entra_Detalle(psModo, kColumnaId, &id)) return;
    const bool borra = psModo == QLatin1String("B");
    if (psModo == QLatin1String("A")) {
        // Clears the previous model's values before the new number is taken, so a new model does
        // not start with them.
        pm_Limpia_Detalle();
        id = Siguiente_Numero(QStringLiteral("[TBBS1301].[1301IDPR]"), QStringLiteral("TBBS1301"));
    }
    if (!borra) vgiFilaGrid = int16_t(Lista()->currentRow());
    vmiId = id;
    Oculto(QStringLiteral("txtIDPR"))->setText(QString::number(id));
    buscar_->setEnabled(!borra);
    tipos_->setEnabled(!borra);
    Pon_Boton(Boton(7), borra ? 9014 : 9016, borra ? "BORRAR" : "ACEPTAR");
    // Participants hang from a stored model, so in mode "A" the button waits until Graba has
    // written the row.
    Boton(8)->setVisible(psModo == QLatin1String("M"));
    pm_Lee_Maqueta();
    if (psModo == QLatin1String("M")) {
        // Must come before the call below, which counts the participants of vgiSubId.
        vgiSubId = id;
        pm_Estado_Participantes();
    } else {
        Etiqueta(22)->hide();
    }
    Marca_Tipo();
    pm_Habilita_Detalle(psModo);
}

void FrmMaque::pm_Lee_Maqueta() {
    // This box is not bound to the record, so without clearing it the previous model's activity
    // would stay when the read fails or the code is empty.
    txtLinea(6)->clear();
    if (Lee_Registro_Id(QStringLiteral("TBBS1301"), QStringLiteral("1301"),
                        QStringLiteral("1301IDPR"), vmiId, vgcCol1301) &&
        !txtLinea(5)->text().isEmpty()) {
        Sin_Avisos guarda(vmbAviso);
        Valida_CNAE(txtLinea(5), txtLinea(6));
    }
}

// Draws the radio buttons from the hidden type box: "2" checks the second, while an empty or
// non-numeric text leaves all three unchecked.
void FrmMaque::Marca_Tipo() {
    bool ok = false;
    const int tipo = Oculto(QStringLiteral("txt1301TIPA"))->text().toInt(&ok);
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = optDato(i);
        // Qt does not let the checked button of an exclusive group be unchecked by itself, so
        // exclusivity is lifted for the change. Otherwise a model without a type would keep
        // showing the previous one's.
        o->setAutoExclusive(false);
        o->setChecked(ok && tipo == i + 1);
        o->setAutoExclusive(true);
    }
}

// Opens the boxes for "A" and "M" and locks them for "B", where the model is just shown before its
// deletion. The search button and the type group are switched in Abre_Detalle.
void FrmMaque::pm_Habilita_Detalle(const QString& psModo) {
    const bool edita = psModo == QLatin1String("A") || psModo == QLatin1String("M");
    if (!edita && psModo != QLatin1String("B")) return;
    for (int i = 0; i <= 7; ++i) txtDato(i)->setEnabled(edita);
    txtNumero(0)->setEnabled(edita);
    if (edita) txtDato(0)->setFocus();
}

void FrmMaque::pm_Limpia_Detalle() {
    for (int i = 0; i <= 7; ++i) txtLinea(i)->clear();
    txtNumero(0)->clear();
    Oculto(QStringLiteral("txt1301TIPA"))->clear();
    // After the hidden box is emptied, so the buttons come out unchecked.
    Marca_Tipo();
}

// Shows text 8062 when the model has no participants and 8061 when some are not validated. With
// neither case, or in mode "B", which skips both counts, the label is hidden.
void FrmMaque::pm_Estado_Participantes() {
    QLabel* aviso = Etiqueta(22);
    int texto = 0;
    if (vmsOpcion != QLatin1String("B")) {
        const long n = Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                                   vgiAccExpediente, vgiAccId, vgiSubId, {});
        if (n == 0)
            texto = 8062;
        else if (Cuenta_Participantes_No_Validados(vgiSubId) > 0)
            texto = 8061;
    }
    aviso->setText(texto ? Texto(texto) : QString());
    aviso->setVisible(texto != 0);
}

// Holds the conditions that stop a save outright: a name, a type, two valid dates and a valid
// period. Other empty mandatory fields are left to Graba, which lets the user save with them.
bool FrmMaque::fmb_Valida_Datos() {
    Sin_Avisos guarda(vmbAviso);
    if (txtLinea(2)->text().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        txtDato(2)->setFocus();
        return false;
    }
    // The type lives in a hidden box, so there is no field to move the focus to.
    if (Oculto(QStringLiteral("txt1301TIPA"))->text().isEmpty()) {
        Muestra_Mensaje(Texto(8092), TI_Informacion);
        return false;
    }
    // Each date is checked by itself before the two are compared as a period.
    if (!Fechas_Validas({txtLinea(0), txtLinea(1)})) return false;
    return Periodo_Valido(txtLinea(0), txtLinea(1));
}

// vmiId goes in by address, so the write can change the number; Graba takes it up for the globals
// and the row search after this call.
bool FrmMaque::pm_Graba_Maqueta(bool pbMensaje) {
    return Graba_Registro_Id(QStringLiteral("TBBS1301"), QStringLiteral("1301"),
                             QStringLiteral("1301IDPR"), QStringLiteral("txtIDPR"), &vmiId,
                             vgcCol1301, pbMensaje);
}

// Writes the detail and stays on it. The flag stored here reflects the mandatory fields; Vuelve
// later adds the conditions on participants.
void FrmMaque::Graba() {
    vmbOK = true;
    if (!fmb_Valida_Datos()) return;
    const bool anade = vmsOpcion == QLatin1String("A");
    if (anade) {
        // Set before the check for empty mandatory fields, because this box is bound to 1301PARE
        // and a new model has no participants yet.
        txtNumero(0)->setText(QStringLiteral("0"));
        Etiqueta(22)->setText(Texto(8062));
        Etiqueta(22)->show();
    }
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vgcCol1301, {T_EnlaceCombo{}}, vgaOrdenTabulacion)) {
        Sin_Avisos guarda(vmbAviso);
        // A refusal leaves the detail open with nothing written; accepting stores the model as not
        // complete.
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The box is bound to 1301OK, so it must hold the result before the record is written.
    Casilla(QStringLiteral("chk1301OK"))->setChecked(vmbOK);
    if (!pm_Graba_Maqueta(true)) return;
    if (anade) {
        // The list has not been reloaded yet and the new id sorts last: with 3 rows shown, the
        // model will be row 4.
        vgiFilaGrid = int16_t(Lista()->rowCount() + 1);
        // From here on the row exists, so a second press of button 7 updates it instead of adding
        // another.
        vmsOpcion = QStringLiteral("M");
        Boton(8)->show();
    }
    vgiSubId = vmiId;
    pm_Estado_Participantes();
    pm_Carga_Maqueta();
    // The reload loses the selection. The row is looked for by its id as well as its number, and
    // the row found becomes the remembered one.
    vgiFilaGrid = int16_t(Selecciona_Fila(vgiFilaGrid, kColumnaOK, kColumnaId, vmiId));
    Informa_Lista();
}

// Reads the list's state from the database rather than the grid, so it must follow the write or
// delete it reports.
void FrmMaque::Informa_Lista() {
    Actualiza_Justificacion(QStringLiteral("DA"), fmb_Maquetas_Completas());
    Actualiza_Justificacion(QStringLiteral("II"));
}

// The delete runs after the user's confirmation, and the list and the participant count are
// renewed if it succeeded.
void FrmMaque::Borra() {
    if (Confirma_Borrado() && actividades::Borra_Maqueta(vmiId)) {
        Espera(2);
        pm_Carga_Maqueta();
        // Emptied before the list comes to the front, so no later press can repeat the delete with
        // the old id.
        vmsOpcion.clear();
        Al_Frente(0);
        pm_Limpia_Detalle();
        Lista_Tras_Borrado(kColumnaOK);
        Recuenta_Curso();
    }
    // Also reached after a refusal or a failed delete, where it reports the list as it still
    // stands.
    Informa_Lista();
}

// Deleting a model takes its participants with it, so the total stored in 0901PARE has to be
// counted again. The count passes 0 where pm_Estado_Participantes passes the model's id.
void FrmMaque::Recuenta_Curso() {
    const long n = Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                               vgiAccExpediente, vgiAccId, 0, {});
    // The count goes to the course row whether or not its screen is loaded.
    QWidget* curso = Registro_Actual()->Cargado(QStringLiteral("FrmCurso"));
    // When the course screen is not loaded the cast gives a null pointer, and an empty record is
    // passed instead of the screen's own.
    auto* con = dynamic_cast<Con_Participantes*>(curso);
    Actualiza_Campo(con ? con->Registro_Participantes() : T_RegistroPtr(),
                    QStringLiteral("0901PARE"), false, int16_t(n), QString(), 0);
    if (auto* caja = qobject_cast<QLineEdit*>(Control(curso, QStringLiteral("txtNumero"), 1)))
        caja->setText(Formatea_Numero(QString::number(n)));
}

// Leaves the detail for the list. In mode "M" it first works out the model's flag again, because
// participants may have changed on their own screen since the last save.
void FrmMaque::Vuelve() {
    const bool borra = vmsOpcion == QLatin1String("B");
    // Mode "B" edits nothing, so it leaves without asking about changes.
    if (!borra && Hay_Cambios(this, vgcCol1301)) {
        if (!Confirma_Salir_Sin_Grabar()) return;
        // The stored model decides, not the edits being dropped.
        if (vmsOpcion == QLatin1String("M")) {
            pm_Lee_Maqueta();
            Marca_Tipo();
        }
    }
    if (vmsOpcion == QLatin1String("M")) {
        vgiSubId = vmiId;
        Oculto(QStringLiteral("txtIDPR"))->setText(QString::number(vmiId));
        // Three conditions make a model complete: valid participants, no empty mandatory field and
        // a participant number other than "0". They are read from the boxes, which is why dropped
        // edits are replaced by the stored values above.
        const bool completo =
            Valida_Participantes_Maqueta(false) &&
            !Campo_Obligatorio_Vacio(this, vgcCol1301, {T_EnlaceCombo{}}, vgaOrdenTabulacion) &&
            txtNumero(0)->text() != QLatin1String("0");
        Casilla(QStringLiteral("chk1301OK"))->setChecked(completo);
        // Writes the flag by itself, without the save's checks, and before the reload so that the
        // list shows it.
        Actualiza_Campo(vgcCol1301, QStringLiteral("1301OK"), completo, 0, QString(), 0);
        pm_Carga_Maqueta();
        vgiFilaGrid = int16_t(Selecciona_Fila(vgiFilaGrid, kColumnaOK, kColumnaId, vmiId));
    }
    // Comes after the flag is stored, since the list's state is counted from the stored flags.
    if (!borra && !vmsOpcion.isEmpty()) Informa_Lista();
    Al_Frente(0);
    vgiFilaGrid = int16_t(Selecciona_Fila(vgiFilaGrid, kColumnaOK, kColumnaId, vmiId));
    Lista()->setFocus();
    Botones_Lista();
}

// Needs a stored model, so modes other than "M" are ignored.
void FrmMaque::Abre_Participantes() {
    if (vmsOpcion != QLatin1String("M")) return;
    // Checked before this screen is hidden; otherwise a missing participants screen would leave
    // the user with nothing in view.
    if (!Formularios::Registrado(QStringLiteral("FrmPARTR"))) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmPARTR"));
        return;
    }
    Registro_Actual()->Oculta(this);
    // Origin and model id are set before the participants screen is shown, so they are in place
    // when it opens.
    vgsPantallaOrigen = QStringLiteral("1301");
    vgiSubId = vmiId;
    Muestra_Formulario(QStringLiteral("FrmPARTR"));
}

void FrmMaque::BotonBuscar_Click() {
    // A negative result means the search form is not available, which is different from closing it
    // without a choice.
    if (Formularios::Muestra_Modal(QStringLiteral("FrmCNAE")) < 0) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmCNAE"));
        return;
    }
    // Without a choice the code and the description stay as they were.
    if (!vgbCnaeElegido) return;
    txtLinea(5)->setText(vgsCnaeCodigo);
    // Filled from the chosen entry directly, in the form "group - description", without another
    // lookup.
    txtLinea(6)->setText(vgsCnaeGrupo + " - " + vgsCnaeDescripcion);
    txtDato(5)->setFocus();
}

bool FrmMaque::fmb_Maquetas_Completas() {
    // The true makes an action without models count as complete.
    return actividades::Lista_Completa(QStringLiteral("1301"), true);
}

void Registra_FrmMaque() {
    // Stores a factory under the screen's name, so a new screen is built when it is asked for and
    // not at registration.
    Formularios::Registra(kPantalla, [] { return new FrmMaque; });
}
