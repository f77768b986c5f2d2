/*
 * Keeps the seminars of the open training action: a list in one frame and the detail of one
 * seminar in another, linked to the columns of TBBS1201. vmsOpcion holds the mode ("A" add, "M"
 * modify, "B" delete) and vmiId the seminar on show. A new seminar has to be saved before its
 * speakers and attendees can be opened in FrmPonen, which leaves its counts and reason in this
 * detail. Leaving the detail in "M" decides whether the seminar is complete, stores that and
 * reloads the list. Going back to the menu gives the action the total hours and the dates of its
 * seminars.
 */
#include "app/training/activities/FrmSemin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/activities/Actividades.h"
#include "app/training/activities/FrmPonen.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::ui::ListGrid;

namespace {

const QString kPantalla = QStringLiteral("FrmSemin");
// Positions count from 1 in the SELECT of pm_Carga_Seminario: 1201IDSJ is the 6th field and 1201OK
// the 7th. Both columns are hidden but still read.
constexpr int kColumnaId = 6;
constexpr int kColumnaOK = 7;
const QColor kVerde(0, 128, 64);
const QColor kRojo(216, 5, 27);
const QColor kAzul(0, 0, 255);

// A count box's text as a number: "" and what is no number read as 0.
long Numero(const QString& psTexto) {
    // The cast cuts off any fraction, so 2.7 becomes 2. A failed parse returns before d is used.
    double d = 0;
    if (!kestro::regional::parseNumber(Quita_Puntos(psTexto.trimmed()), &d)) return 0;
    return long(d);
}

}  // namespace

// Controls come first, then their links and captions, then the list, whose row count decides
// whether a row can be selected. Each opening starts on the first row.
FrmSemin::FrmSemin(QWidget* parent) : PantallaActividad(2, parent) {
    kestro::ui::WaitCursor reloj;
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Seminario();
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Carga_Orden_Tabulacion(this);
    if (Lista()->rowCount() > 0) {
        vgiFilaGrid = 1;
        Selecciona_Fila(1, kColumnaOK);
    }
    Botones_Navegacion(Boton(4), Boton(3));
    Al_Frente(0);
}

void FrmSemin::Crea_Controles() {
    QGroupBox* lista = Nuevo_Frame(0);
    ListGrid* g = Nueva_Lista(lista, QStringLiteral("Seminario"), QRect(8, 20, 764, 236));
    connect(g, &ListGrid::currentRowChanged, this, [this](int fila) {
        // Without an id in the row there is no seminar to colour; row 0 is no data row.
        if (fila == 0 || listas::Texto_Celda(Lista()->value(kColumnaId)).isEmpty()) return;
        Colorea_Fila(kColumnaOK);
    });
    // The row worked on is the one chosen, never where a reload of the list lands.
    connect(g, &ListGrid::currentRowChosen, this, [](int fila) {
        if (fila > 0) vgiFilaGrid = int16_t(fila);
    });
    // Four lines of help below the list, 18 pixels apart from 262 to 316, which leaves them clear
    // of the buttons at 344. Their texts are set in pm_Carga_Pantalla.
    for (int i = 14; i <= 17; ++i) {
        QLabel* e = Nueva_Etiqueta(lista, i, QRect(12, 262 + 18 * (i - 14), 560, 17), 0);
        controles::Color_Texto(e, kVerde);
    }
    const int xs[] = {8, 122, 236, 436, 550, 664};
    for (int i = 0; i < 6; ++i) Nuevo_Boton(lista, i, xs[i], 344);

    QGroupBox* detalle = Nuevo_Frame(1);
    Nueva_Etiqueta(detalle, 4, QRect(12, 18, 100, 16), 44);
    Nuevo_Dato(detalle, 0, QRect(12, 34, 90, 21), 10);
    Nueva_Etiqueta(detalle, 5, QRect(122, 18, 120, 16), 45);
    Nuevo_Dato(detalle, 1, QRect(122, 34, 90, 21), 10);
    Nueva_Etiqueta(detalle, 6, QRect(252, 18, 100, 16), 208);
    Nuevo_Numero(detalle, 0, QRect(252, 34, 70, 21), false)->setMaxLength(5);
    Nueva_Etiqueta(detalle, 7, QRect(12, 58, 300, 16), 444);
    Nuevo_Dato(detalle, 2, QRect(12, 74, 752, 21), 100);
    Nueva_Etiqueta(detalle, 8, QRect(12, 98, 300, 16), 263);
    Nuevo_Dato(detalle, 3, QRect(12, 114, 368, 21), 150);
    Nueva_Etiqueta(detalle, 9, QRect(392, 98, 300, 16), 264);
    Nuevo_Dato(detalle, 4, QRect(392, 114, 372, 21), 150);
    Nueva_Etiqueta(detalle, 12, QRect(12, 138, 300, 16), 75);
    Nuevo_Memo(detalle, 5, QRect(12, 154, 752, 56));
    QLabel* ponentes = Nueva_Etiqueta(detalle, 10, QRect(12, 214, 150, 16), 503);
    Nuevo_Numero(detalle, 1, QRect(12, 230, 70, 21), true);
    QLabel* asistentes = Nueva_Etiqueta(detalle, 11, QRect(392, 214, 150, 16), 504);
    Nuevo_Numero(detalle, 2, QRect(392, 230, 70, 21), true, true);
    QLabel* avisoPonentes = Nueva_Etiqueta(detalle, 18, QRect(90, 232, 290, 17), 8097);
    QLabel* avisoAsistentes = Nueva_Etiqueta(detalle, 19, QRect(470, 232, 294, 17), 8098);
    QLabel* motivo = Nueva_Etiqueta(detalle, 13, QRect(12, 256, 752, 16), 505);
    QPlainTextEdit* razon = Nuevo_Memo(detalle, 6, QRect(12, 272, 752, 60));
    // The reason is not typed here: FrmPonen writes it when it returns, so the box only shows it.
    razon->setReadOnly(true);
    controles::Color_Texto(razon, kAzul);
    for (QLabel* e : {ponentes, asistentes, motivo}) controles::Color_Texto(e, kAzul);
    // The two warnings about incomplete speakers and attendees start hidden; pg_Estado_Detalle
    // shows them after counting.
    for (QLabel* e : {avisoPonentes, avisoAsistentes}) {
        controles::Color_Texto(e, kRojo);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        e->hide();
    }
    motivo->hide();
    razon->hide();
    Nuevo_Boton(detalle, 6, 8, 344);
    Nuevo_Boton(detalle, 9, 436, 344);
    Nuevo_Boton(detalle, 8, 550, 344);
    Nuevo_Boton(detalle, 7, 664, 344);
    for (const char* nombre : {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC", "txtIDSJ"})
        Nuevo_Oculto(QLatin1String(nombre));
    // Two separate marks: 1201OKDE tells whether the seminar's own mandatory fields are filled,
    // 1201OK whether the seminar as a whole is complete, its people included.
    Nueva_Casilla(QStringLiteral("chk1201OKDE"));
    Nueva_Casilla(QStringLiteral("chk1201OK"));
    Vigila_Fecha(txtLinea(0));
    Vigila_Fecha(txtLinea(1));
    Vigila_Mayusculas(txtLinea(2));
}

void FrmSemin::pm_Asigna_Campos() {
    const char* datos[] = {"1201FINI", "1201FFIN", "1201TITU", "1201LUGA",
                           "1201HORA", "1201DESC", "1201NOAS"};
    // The array index is the txtDato index, so the column names must keep this order. The hours
    // are linked right after the end date, at i == 1, which follows the layout of the detail.
    for (int i = 0; i < 7; ++i) {
        Liga(txtDato(i), QLatin1String(datos[i]));
        if (i == 1) Liga(txtNumero(0), QStringLiteral("1201HORE"));
    }
    Liga(txtNumero(1), QStringLiteral("1201PONE"));
    Liga(txtNumero(2), QStringLiteral("1201ASIS"));
    Liga_Clave_Accion(QStringLiteral("1201"));
    Liga(Oculto(QStringLiteral("txtIDSJ")), QStringLiteral("1201IDSJ"));
    Liga(Casilla(QStringLiteral("chk1201OKDE")), QStringLiteral("1201OKDE"));
    Liga(Casilla(QStringLiteral("chk1201OK")), QStringLiteral("1201OK"));
}

void FrmSemin::pm_Carga_Pantalla() {
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    Frame(0)->setTitle(Texto(284).toUpper());
    Frame(1)->setTitle(Texto(284).toUpper());
    Etiqueta(14)->setText(Texto(8094));
    Etiqueta(15)->setText("1. " + Texto(8064));
    Etiqueta(16)->setText("2. " + Texto(8095));
    Etiqueta(17)->setText("3. " + Texto(8096));
    // The position is the button index. Here 6 accepts and 7 goes back, the reverse of the
    // publications screen, so cases in Boton_Click cannot be copied from one to the other.
    const std::pair<int, const char*> botones[] = {
        {9015, "ANADIR"},    {9003, "MODIFICAR"}, {9014, "BORRAR"},  {9010, "ANTERIOR"},
        {9011, "SIGUIENTE"}, {96, "DETALLE"},     {9016, "ACEPTAR"}, {9002, "ANTERIOR"},
        {288, "PARTI"},      {287, "PARTI"}};
    for (int i = 0; i < 10; ++i) Pon_Boton(Boton(i), botones[i].first, botones[i].second);
}

// Besides reloading the rows it refreshes the list buttons and brings the list frame to the front,
// so calling it from the detail also leaves the detail. No row is selected; callers do that next.
void FrmSemin::pm_Carga_Seminario() {
    ListGrid& g = *Lista();
    g.setConnectionString(Cadena_Rejilla(vgsBaseFormacion));
    // In id order, so a new seminar (the highest id) is the last row.
    g.setRecordSource(QStringLiteral(
        "SELECT [1201TITU], [1201FINI], [1201FFIN], [1201PONE], [1201ASIS], [1201IDSJ], [1201OK] "
        "FROM TBBS1201 WHERE [1201NIF]=? AND [1201DISC]=? AND [1201NEXP]=? AND [1201IDAC]=? "
        "ORDER BY [1201IDSJ]"));
    g.setParameters({kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri),
                     kestro::Value(vgiAccExpediente), kestro::Value(vgiAccId)});
    g.rebind(true);
    const int textos[] = {444, 44, 45, 287, 288};
    // The 0 is a placeholder for the title, which takes whatever width the fixed columns leave.
    const int anchos[] = {0, 100, 100, 75, 75};
    const kestro::ui::Alignment alineacion[] = {kestro::ui::AlignLeft, kestro::ui::AlignCenter,
                                                kestro::ui::AlignCenter, kestro::ui::AlignRight,
                                                kestro::ui::AlignRight};
    const int tpp = kestro::ui::TwipsPerPixel;
    // With a list 764 wide this starts at 734; the fixed columns take 100 + 100 + 75 + 75 = 350,
    // so the title gets 384 pixels.
    int resto = g.width() - 30;
    for (int c = 1; c <= 5; ++c) {
        g.setColumnCaption(c, Texto(textos[c - 1]));
        g.setColumnAlignment(c, alineacion[c - 1]);
        if (c > 1) {
            g.setColumnWidth(c, anchos[c - 1] * tpp);
            resto -= anchos[c - 1];
        }
    }
    g.setColumnWidth(1, resto * tpp);
    g.setColumnVisible(6, false);
    g.setColumnVisible(7, false);
    Botones_Lista();
    Estilos_Lista(kColumnaOK);
    Al_Frente(0);
}

// Resets shared values that outlive the screen, so the next one does not inherit this list's row.
void FrmSemin::Form_Unload() {
    vgiFilaGrid = 0;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
}

// --- The detail ----------------------------------------------------------------

void FrmSemin::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    // Buttons that Boton_Detalle handles stop here; the switch deals with the rest.
    if (Boton_Detalle(piIndice)) return;
    switch (piIndice) {
        case 3:
            Anterior_Pantalla(this);
            break;
        case 4:
            Siguiente_Pantalla(this);
            break;
        case 5:
            Menu_Principal();
            break;
        case 6:
            // One button serves two purposes: it deletes in "B" and saves in any other mode. With
            // an empty mode, as after a delete, it does nothing.
            if (vmsOpcion == QLatin1String("B"))
                Borra();
            else if (!vmsOpcion.isEmpty())
                Graba();
            break;
        case 7:
            Vuelve();
            break;
        case 8:
            Abre_Personas(QStringLiteral("AS"));
            break;
        case 9:
            Abre_Personas(QStringLiteral("PO"));
            break;
        default:
            break;
    }
}

void FrmSemin::Abre_Detalle(const QString& psModo) {
    int16_t id = 0;
    if (!Entra_Detalle(psModo, kColumnaId, &id)) return;
    // The number for a new seminar is worked out now, so it can be shown to the record read and to
    // the hidden id box. The reason and its caption are hidden because nobody can have been
    // entered yet.
    if (psModo == QLatin1String("A")) {
        id = Siguiente_Numero(QStringLiteral("[TBBS1201].[1201IDSJ]"), QStringLiteral("TBBS1201"));
        txtMemo(6)->hide();
        Etiqueta(13)->hide();
    }
    vgiFilaGrid = int16_t(Lista()->currentRow());
    // Set before the next two calls: the read looks the record up by vmiId, and pg_Estado_Detalle
    // counts incomplete people with it.
    vmiId = id;
    Oculto(QStringLiteral("txtIDSJ"))->setText(QString::number(id));
    pm_Lee_Seminario();
    pg_Estado_Detalle(psModo);
    if (psModo != QLatin1String("B")) txtDato(0)->setFocus();
}

// Keeps the record in vgcMiCol, which the change check, the mandatory-field check and the save use
// later. Calling it again drops unsaved edits, which Vuelve relies on.
void FrmSemin::pm_Lee_Seminario() {
    Lee_Registro_Id(QStringLiteral("TBBS1201"), QStringLiteral("1201"), QStringLiteral("1201IDSJ"),
                    vmiId, vgcMiCol);
}

// Adapts the detail to a mode: "A" and "M" open the fields, "B" locks them, and any other text
// changes nothing. It reads the counts and the reason from the controls, so the record has to be
// loaded first.
void FrmSemin::pg_Estado_Detalle(const QString& psOpcion) {
    const bool edita = psOpcion == QLatin1String("A") || psOpcion == QLatin1String("M");
    if (!edita && psOpcion != QLatin1String("B")) return;
    for (int i = 0; i <= 6; ++i) txtDato(i)->setEnabled(edita);
    for (int i = 0; i <= 2; ++i) txtNumero(i)->setEnabled(edita);
    Pon_Boton(Boton(6), edita ? 9016 : 9014, edita ? "ACEPTAR" : "BORRAR");
    const bool modifica = psOpcion == QLatin1String("M");
    // People can be opened only for a stored seminar. After the first save Graba switches to "M"
    // and calls this method again, which brings both buttons up.
    Boton(8)->setVisible(modifica);
    Boton(9)->setVisible(modifica);
    const int16_t id = vmiId;
    // The test on modifica comes first, so in the other modes the incomplete people are not even
    // counted.
    Etiqueta(18)->setVisible(
        modifica &&
        FrmPonen::fmi_NPONEN_NO_OK(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, id) != 0);
    Etiqueta(19)->setVisible(
        modifica &&
        FrmPonen::fmi_NASIS_NO_OK(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, id) != 0);
    // While editing, the reason shows if it has text; before a delete it shows when the attendee
    // count is exactly "0", whether there is text or not.
    const bool motivo =
        edita ? !txtMemo(6)->toPlainText().isEmpty() : txtNumero(2)->text() == QLatin1String("0");
    txtMemo(6)->setVisible(motivo);
    Etiqueta(13)->setVisible(motivo);
    // Runs last so that a new seminar hides the reason and both warnings whatever the lines above
    // decided.
    if (vmsOpcion == QLatin1String("A")) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtMemo(6), Etiqueta(13), Etiqueta(18), Etiqueta(19)})
            w->hide();
    }
}

// Checks stop at the first failure: title, then each date, then the period. A title of blanks
// counts as empty, and the period is compared only once both dates are known to be valid.
bool FrmSemin::fmb_Valida_Datos() {
    QLineEdit* titulo = txtLinea(2);
    if (titulo->text().trimmed().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        titulo->setFocus();
        return false;
    }
    if (!Fechas_Validas({txtLinea(0), txtLinea(1)})) return false;
    return Periodo_Valido(txtLinea(0), txtLinea(1));
}

bool FrmSemin::pm_Graba_Seminario(bool pbMensaje) {
    // Without a number (reported) nothing is written and the mode stays.
    return Graba_Registro_Id(QStringLiteral("TBBS1201"), QStringLiteral("1201"),
                             QStringLiteral("1201IDSJ"), QStringLiteral("txtIDSJ"), &vmiId,
                             vgcMiCol, pbMensaje, [this] {
                                 // Both counts are written as the text "0", the same form that
                                 // Graba and pg_Estado_Detalle compare with.
                                 txtNumero(1)->setText(QStringLiteral("0"));
                                 txtNumero(2)->setText(QStringLiteral("0"));
                             });
}

// Validates, sets the marks, writes and then refreshes the detail, which stays open. Declining to
// save with a mandatory field empty returns before anything is written.
void FrmSemin::Graba() {
    vmbOK = true;
    if (!fmb_Valida_Datos()) return;
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        Sin_Avisos guarda(vmbAviso);
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The box is linked to 1201OKDE, so it has to be right before pm_Graba_Seminario writes the
    // record.
    Casilla(QStringLiteral("chk1201OKDE"))->setChecked(vmbOK);
    // Looks only at whether there are speakers: "3" ticks the mark, "" or "0" clears it. Vuelve
    // later weighs incomplete people and the reason too, and overwrites 1201OK.
    if (vmbOK) {
        const QString ponentes = txtNumero(1)->text().trimmed();
        Casilla(QStringLiteral("chk1201OK"))
            ->setChecked(!(ponentes.isEmpty() || ponentes == QLatin1String("0")));
    }
    if (!pm_Graba_Seminario(true)) return;
    if (vmsOpcion == QLatin1String("A")) {
        // The list still lacks the new seminar and is sorted by id, so it will come after the last
        // row: with 2 rows it will be row 3. In "M" another accept updates the same record.
        vgiFilaGrid = int16_t(Lista()->rowCount() + 1);
        vmsOpcion = QStringLiteral("M");
    }
    // Needed after the change of mode, since the buttons for speakers and attendees appear only in
    // "M".
    pg_Estado_Detalle(vmsOpcion);
    Informa_Lista();
}

// Reports just the state of the list and sets both flags; the "II" and "IF" updates are left to
// Vuelve.
void FrmSemin::Informa_Lista() {
    Actualiza_Justificacion(QStringLiteral("DA"), fmb_Seminarios_Completos());
    vgbOKPI = true;
    vgbOKPF = true;
}

// Nothing is deleted unless the user confirms. If the deletion fails, the mode and the detail stay
// as they were; the list's state is reported either way.
void FrmSemin::Borra() {
    if (Confirma_Borrado() && actividades::Borra_Seminario(vmiId)) {
        Espera(2);
        pm_Carga_Seminario();
        vmsOpcion.clear();
        Al_Frente(0);
        Lista_Tras_Borrado(kColumnaOK);
    }
    Informa_Lista();
}

// Leaves the detail. In "M" it judges the seminar from what is stored, its people included, and
// writes the verdict; in "A" and "M" it then reports to the action; in "B" it only returns to the
// list.
void FrmSemin::Vuelve() {
    const bool borrado = vmsOpcion == QLatin1String("B");
    if (!borrado && Hay_Cambios(this, vgcMiCol)) {
        if (!Confirma_Salir_Sin_Grabar()) return;
        // The stored seminar decides, not the edits being dropped.
        if (vmsOpcion == QLatin1String("M")) pm_Lee_Seminario();
    }
    if (vmsOpcion == QLatin1String("M")) {
        // Gathers what Seminario_Correcto needs. The counts and the reason come from the controls,
        // while incomplete people are counted afresh for vmiId, because FrmPonen may have changed
        // them since the detail was opened.
        actividades::Estado_Seminario e;
        e.obligatorioVacio =
            Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion) != nullptr;
        e.ponentes = Numero(txtNumero(1)->text());
        e.ponentesIncompletos =
            FrmPonen::fmi_NPONEN_NO_OK(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, vmiId);
        e.motivoVacio = txtMemo(6)->toPlainText().isEmpty();
        e.asistentes = txtNumero(2)->text();
        e.asistentesIncompletos =
            FrmPonen::fmi_NASIS_NO_OK(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, vmiId);
        const bool correcto = actividades::Seminario_Correcto(e);
        Oculto(QStringLiteral("txtIDSJ"))->setText(QString::number(vmiId));
        // Writes the one column and not the whole record, so leaving does not depend on a full
        // save. The box is then set to the same value to keep screen and table alike.
        Actualiza_Campo(vgcMiCol, QStringLiteral("1201OK"), correcto, 0, QString(), 0);
        Casilla(QStringLiteral("chk1201OK"))->setChecked(correcto);
        // Reloads after the write, so that the row is drawn with the new state, and then finds the
        // seminar again by its id.
        pm_Carga_Seminario();
        vgiFilaGrid = int16_t(Selecciona_Fila(vgiFilaGrid, kColumnaOK, kColumnaId, vmiId));
    }
    if (!borrado) {
        // Comes after 1201OK has been stored, so that the state of the list can take this
        // seminar's verdict into account.
        Informa_Lista();
        Actualiza_Justificacion(QStringLiteral("II"));
        Actualiza_Justificacion(QStringLiteral("IF"));
    }
    Al_Frente(0);
    // In "A" and "B" the list has not been reloaded here, so this is where the row is selected;
    // the row actually found replaces the one asked for.
    vgiFilaGrid = int16_t(Selecciona_Fila(vgiFilaGrid, kColumnaOK, kColumnaId, vmiId));
    Lista()->setFocus();
}

void FrmSemin::Abre_Personas(const QString& psTipo) {
    // FrmPonen reads vgsTipo to know whom to list, "PO" for speakers or "AS" for attendees, so it
    // must be set before that screen opens.
    vgsTipo = psTipo;
    if (txtLinea(2)->text().trimmed().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        txtDato(2)->setFocus();
        return;
    }
    // Checked before hiding this screen; otherwise the user could be left with nothing on show.
    if (!Formularios::Registrado(QStringLiteral("FrmPonen"))) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmPonen"));
        return;
    }
    // The seminar is hidden and not closed, because FrmPonen writes its counts and reason back
    // into these controls.
    Registro_Actual()->Oculta(this);
    Muestra_Formulario(QStringLiteral("FrmPonen"));
}

// The totals are taken on the way out, when the seminars saved or deleted during the visit are
// already in the table.
void FrmSemin::Menu_Principal() {
    Actualiza_Horas_Accion(fms_Resumen_Seminarios(QStringLiteral("HORAS")),
                           fms_Resumen_Seminarios(QStringLiteral("FINI")),
                           fms_Resumen_Seminarios(QStringLiteral("FFIN")));
    Menu_Principal_Pantallas();
}

bool FrmSemin::fmb_Seminarios_Completos() {
    return actividades::Lista_Completa(QStringLiteral("1201"), false);
}

// Start and end use different columns: seminars on days 3 to 5 and 1 to 2 give 1 as the start and
// 5 as the end. Hours are added up, and any other text gives an empty string.
QString FrmSemin::fms_Resumen_Seminarios(const QString& psDato) {
    if (psDato == QLatin1String("HORAS"))
        return actividades::Agregado(QStringLiteral("1201"), QStringLiteral("SUM"),
                                     QStringLiteral("1201HORE"));
    if (psDato == QLatin1String("FINI"))
        return actividades::Agregado(QStringLiteral("1201"), QStringLiteral("MIN"),
                                     QStringLiteral("1201FINI"));
    if (psDato == QLatin1String("FFIN"))
        return actividades::Agregado(QStringLiteral("1201"), QStringLiteral("MAX"),
                                     QStringLiteral("1201FFIN"));
    return QString();
}

// Registers a factory under the screen's name; a new screen is built whenever the factory is
// called.
void Registra_FrmSemin() {
    Formularios::Registra(kPantalla, [] { return new FrmSemin; });
}
