/*
 * Runs a screen that lists, adds, edits and deletes the people of one seminar, either its speakers
 * or its attendees, over two parallel tables. Which of the two applies is never stored here: it is
 * read from the loaded FrmSemin, and table, column prefix, identifier box and layout follow from
 * it. The constructor builds the controls, binds them, sets the captions and loads the list; a
 * button then leads to the detail frame or, for an empty attendee list, to a frame that takes a
 * reason and an estimated number. Leaving by the list's back button recounts the people, passes
 * the result to FrmSemin and unloads the screen. FrmSemin therefore has to stay loaded while this
 * screen is in use.
 */
#include "app/training/activities/FrmPonen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Listas.h"
#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/activities/Actividades.h"
#include "app/training/activities/FrmSemin.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;

namespace {

// One name for both registering and unloading the screen; the two calls must agree on it.
const QString kPantalla = QStringLiteral("FrmPonen");

}  // namespace

// --- Counts --------------------------------------------------------------------

long FrmPonen::fmi_NPONEN(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                          int16_t piIDAC, int16_t piIDSUBAC) {
    return actividades::Cuenta_Personas(QStringLiteral("PO"), psNIF, psDISCRI, piNUMEXP, piIDAC,
                                        piIDSUBAC, false, false);
}

// Takes the same seminar identifier as fmi_NPONEN: Vuelve_Seminario passes one id to both. A
// result other than zero makes the seminar screen show its label 18.
long FrmPonen::fmi_NPONEN_NO_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                                int16_t piIDAC, int16_t piIDPO) {
    return actividades::Cuenta_Personas(QStringLiteral("PO"), psNIF, psDISCRI, piNUMEXP, piIDAC,
                                        piIDPO, true, true);
}

// The attendee counterpart, also called with the seminar's identifier; Vuelve_Seminario shows or
// hides label 19 by whether the result is zero.
long FrmPonen::fmi_NASIS_NO_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                               int16_t piIDAC, int16_t piIDAS) {
    return actividades::Cuenta_Personas(QStringLiteral("AS"), psNIF, psDISCRI, piNUMEXP, piIDAC,
                                        piIDAS, true, true);
}

long FrmPonen::fmi_NASIST(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                          int16_t piIDAC, int16_t piIDSUBAC) {
    return actividades::Cuenta_Personas(QStringLiteral("AS"), psNIF, psDISCRI, piNUMEXP, piIDAC,
                                        piIDSUBAC, false, false);
}

// --- The screen -----------------------------------------------------------------

FrmPonen::FrmPonen(QWidget* parent) : PantallaActividad(3, parent) {
    kestro::ui::WaitCursor reloj;
    // The order matters: binding and captions need the controls to exist, and the row selection
    // below needs the loaded list and the column numbers that pm_Carga_Ponentes sets.
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Ponentes();
    Carga_Orden_Tabulacion(this);
    if (Lista()->rowCount() > 0) {
        // Rows count from 1, so 0 means that no row has been remembered and the first one is
        // taken.
        if (vmiFila == 0) vmiFila = 1;
        Selecciona_Fila(vmiFila, vmiColumnaOK);
    }
    Al_Frente(0);
}

// Looked up again at each call instead of being kept, so the result is null once FrmSemin is not
// loaded; callers have to test it.
FrmSemin* FrmPonen::Seminario() const {
    return qobject_cast<FrmSemin*>(Registro_Actual()->Cargado(QStringLiteral("FrmSemin")));
}

// Without a loaded FrmSemin this is false, so the screen falls back to the speaker table and
// columns.
bool FrmPonen::Asistentes() const {
    const FrmSemin* s = Seminario();
    return s && s->vgsTipo == QLatin1String("AS");
}

// Reads the identifier from the hidden box of FrmSemin; with no such screen loaded it gives 0.
int16_t FrmPonen::Id_Seminario() const {
    int16_t id = 0;
    if (const FrmSemin* s = Seminario())
        actividades::Lee_Identificador(s->Oculto(QStringLiteral("txtIDSJ"))->text(), &id);
    return id;
}

// Both identifier boxes exist on the screen; this picks the one that matches the current kind of
// person, and pm_Asigna_Campos binds no other.
QLineEdit* FrmPonen::Caja_Id() const {
    return Oculto(Asistentes() ? QStringLiteral("txtIDAS") : QStringLiteral("txtIDPO"));
}

QCheckBox* FrmPonen::Casilla_OK() const {
    return Casilla(Asistentes() ? QStringLiteral("chk12ASOK") : QStringLiteral("chk12POOK"));
}

QString FrmPonen::Tabla() const { return Asistentes() ? "TBBS12AS" : "TBBS12PO"; }
// The two tables name their shared columns alike after this prefix, so prefix + "NOMB" gives
// 12ASNOMB or 12PONOMB. The DNI, its letter and the identifier differ beyond the prefix and are
// chosen one by one.
QString FrmPonen::Prefijo() const { return Asistentes() ? "12AS" : "12PO"; }
QString FrmPonen::Columna_Id() const { return Asistentes() ? "12ASIDAS" : "12POIDPO"; }

void FrmPonen::Crea_Controles() {
    QGroupBox* lista = Nuevo_Frame(0);
    ListGrid* g = Nueva_Lista(lista, QStringLiteral("Ponentes"), QRect(8, 20, 764, 290));
    connect(g, &ListGrid::currentRowChanged, this, [this](int fila) {
        // Row 0 is no data row, and a row with an empty identifier holds no person; neither is
        // coloured.
        if (fila == 0 || listas::Texto_Celda(Lista()->value(vmiColumnaID)).isEmpty()) return;
        Colorea_Fila(vmiColumnaOK);
    });
    Nuevo_Boton(lista, 0, 8, 320);
    Nuevo_Boton(lista, 1, 122, 320);
    Nuevo_Boton(lista, 2, 236, 320);
    Nuevo_Boton(lista, 6, 350, 320)->setFixedWidth(140);
    Nuevo_Boton(lista, 3, 664, 320);

    QGroupBox* detalle = Nuevo_Frame(1);
    QLabel* titulo = Nueva_Etiqueta(detalle, 0, QRect(12, 22, 400, 18), 0);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    const int textos[] = {21, 23, 24, 25, 86};
    const int ys[] = {50, 90, 130, 170, 210};
    // Labels count from 1 but the arrays from 0: label 1 takes text 21 at height 50, label 5 takes
    // text 86 at height 210.
    for (int i = 1; i <= 5; ++i)
        Nueva_Etiqueta(detalle, i, QRect(12, ys[i - 1] + 2, 170, 17), textos[i - 1]);
    Nuevo_Dato(detalle, 0, QRect(190, 50, 90, 21), 8)->setAlignment(Qt::AlignCenter);
    Nuevo_Dato(detalle, 1, QRect(286, 50, 24, 21), 1)->setAlignment(Qt::AlignCenter);
    for (int i = 2; i <= 4; ++i) Nuevo_Dato(detalle, i, QRect(190, ys[i - 1], 380, 21), 50);
    Nuevo_Dato(detalle, 5, QRect(190, 210, 570, 21), 150);
    Nuevo_Boton(detalle, 4, 8, 320);
    Nuevo_Boton(detalle, 5, 664, 320);

    QGroupBox* motivo = Nuevo_Frame(2);
    Nueva_Etiqueta(motivo, 7, QRect(12, 24, 200, 17), 0);
    QLineEdit* estimado = Nuevo_Numero(motivo, 0, QRect(220, 22, 70, 21), false, false, 4);
    estimado->setMaxLength(5);
    Nueva_Etiqueta(motivo, 6, QRect(12, 56, 600, 17), 505);
    Nuevo_Memo(motivo, 7, QRect(12, 74, 752, 230));
    Nuevo_Boton(motivo, 7, 8, 320);
    Nuevo_Boton(motivo, 8, 664, 320);

    // Hidden boxes hold the key fields so that they can be bound and saved like visible ones.
    // Those for both kinds of person are created here; the binding decides which are used.
    for (const char* nombre :
         {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC", "txtIDSJ", "txtIDPO", "txtIDAS"})
        Nuevo_Oculto(QLatin1String(nombre));
    Nueva_Casilla(QStringLiteral("chk12POOK"));
    Nueva_Casilla(QStringLiteral("chk12ASOK"));
    for (int i = 1; i <= 4; ++i) Vigila_Mayusculas(txtLinea(i));
    // The letter is worked out when the number box is left, so it follows the number without being
    // typed.
    Al_Salir(txtDato(0), [this] { Calcula_Letra(); });
}

void FrmPonen::pm_Asigna_Campos() {
    const QString p = Prefijo();
    const bool as = Asistentes();
    // Same order as boxes 0 to 4, since the loop below pairs them by index.
    const QString datos[] = {as ? "12ASDNIA" : "12PODNIP", as ? "12ASLETA" : "12POLETP", p + "NOMB",
                             p + "APE1", p + "APE2"};
    for (int i = 0; i < 5; ++i) Liga(txtDato(i), datos[i]);
    // Attendees have no such column; box 5 stays unbound for them and is hidden in
    // pm_Carga_Pantalla.
    if (!as) Liga(txtDato(5), QStringLiteral("12POENTI"));
    Liga_Clave_Accion(p);
    Liga(Oculto(QStringLiteral("txtIDSJ")), p + "IDSJ");
    Liga(Caja_Id(), Columna_Id());
    Liga(Casilla_OK(), p + "OK");
}

void FrmPonen::pm_Carga_Pantalla() {
    move(0, 0);
    const FrmSemin* s = Seminario();
    const QString seminario = Texto(284);
    // The last character of text 284 is cut off before ": " and the seminar's own text are added.
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre,
                             seminario.left(seminario.size() - 1) + ": " +
                                 (s ? s->txtLinea(2)->text() : QString())});
    const bool as = Asistentes();
    Frame(0)->setTitle(Texto(as ? 288 : 287).toUpper());
    Frame(1)->setTitle(Frame(0)->title());
    Frame(2)->setTitle(QString());
    Etiqueta(0)->setText(Texto(as ? 448 : 447));
    Etiqueta(7)->setText(QStringLiteral("Nº estimado de asistentes"));
    Pon_Boton(Boton(0), 9015, "ANADIR");
    Pon_Boton(Boton(1), 9003, "MODIFICAR");
    Pon_Boton(Boton(2), 9014, "BORRAR");
    Pon_Boton(Boton(3), 9002, "ANTERIOR");
    Pon_Boton(Boton(4), 9016, "ACEPTAR");
    Pon_Boton(Boton(5), 9002, "ANTERIOR");
    Pon_Boton(Boton(6), 288, "PARTINO");
    Boton(6)->setText(Texto(9009).toUpper() + ' ' + Texto(288));
    Pon_Boton(Boton(7), 9016, "ACEPTAR");
    Pon_Boton(Boton(8), 9002, "ANTERIOR");
    Etiqueta(5)->setVisible(!as);
    txtDato(5)->setVisible(!as);
}

void FrmPonen::pm_Carga_Ponentes() {
    const bool as = Asistentes();
    const QString t = Tabla();
    const QString p = Prefijo();
    // The order here fixes the grid's column numbers, counted from 1. Speakers have one column
    // more, so their identifier and OK columns are 7 and 8, against 6 and 7 for attendees. A
    // column added here means changing vmiColumnaID, vmiColumnaOK and the width loop as well.
    QStringList columnas = {as ? "12ASDNIA" : "12PODNIP", as ? "12ASLETA" : "12POLETP", p + "NOMB",
                            p + "APE1", p + "APE2"};
    if (!as) columnas << QStringLiteral("12POENTI");
    columnas << Columna_Id() << p + "OK";
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < columnas.size(); ++i)
        sql += (i ? ", " : "") + t + ".[" + columnas.at(i) + ']';
    sql += " FROM " + t + " WHERE " + t + ".[" + p + "NIF]=? AND " + t + ".[" + p + "DISC]=? AND " +
           t + ".[" + p + "NEXP]=? AND " + t + ".[" + p + "IDAC]=? AND " + t + ".[" + p +
           "IDSJ]=? ORDER BY " + t + ".[" + Columna_Id() + ']';
    ListGrid& g = *Lista();
    g.setConnectionString(Cadena_Rejilla(vgsBaseFormacion));
    g.setRecordSource(sql);
    // Values go in the order of the question marks above. Table and column names cannot be
    // parameters, so they are joined into the text from the fixed strings of this class.
    g.setParameters({Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente),
                     Value(vgiAccId), Value(Id_Seminario())});
    g.rebind(true);
    vmiColumnaOK = as ? 7 : 8;
    vmiColumnaID = as ? 6 : 7;
    const int textos[] = {21, 0, 23, 24, 25, 86};
    const int tpp = kestro::ui::TwipsPerPixel;
    const int anchos[] = {65, 20, 150, 150, 150};
    const int resto = as ? 4 : 6;  // the column that takes what is left
    // Works in pixels and converts to twips when setting a width. With a grid 764 wide, 734 are
    // shared out: speakers use 65+20+150+150+150 = 535, leaving 199 for column 6; attendees use
    // 385, leaving 349 for column 4.
    int libre = g.width() - 30;
    for (int c = 1; c <= (as ? 5 : 6); ++c) {
        g.setColumnCaption(c, textos[c - 1] ? Texto(textos[c - 1]) : QString());
        g.setColumnAlignment(c, c <= 2 ? kestro::ui::AlignCenter : kestro::ui::AlignLeft);
        if (c != resto && c <= 5) {
            g.setColumnWidth(c, anchos[c - 1] * tpp);
            libre -= anchos[c - 1];
        }
    }
    g.setColumnWidth(resto, libre * tpp);
    // The identifier and OK columns stay in the grid, hidden, because row selection, colouring and
    // opening the detail read them.
    g.setColumnWidth(vmiColumnaID, 0);
    g.setColumnWidth(vmiColumnaOK, 0);
    g.setColumnVisible(vmiColumnaID, false);
    g.setColumnVisible(vmiColumnaOK, false);
    // A person is told by the DNI, its letter and the names, read whole.
    for (int c = 1; c <= 5; ++c) g.setColumnWholeValues(c, true);
    Estilos_Lista(vmiColumnaOK);
    Botones_Lista();
    // A reason and an estimate are offered for attendees while none is listed; with people in the
    // list the real count takes their place.
    Boton(6)->setVisible(g.rowCount() == 0 && as);
    Al_Frente(0);
}

void FrmPonen::Form_Unload() {
    vmiFila = 0;
    FrmSemin* s = Seminario();
    if (!s) return;
    // The constructor loaded the tab order of this screen, so that of the seminar screen is loaded
    // again before it is shown.
    Carga_Orden_Tabulacion(s);
    Registro_Actual()->Muestra(s);
}

// Builds the six key values in the order of the question marks in pm_Lee_Ponente and Borra;
// changing one side means changing the others.
std::vector<Value> FrmPonen::Clave(int16_t piId) const {
    return {Value(vgsEntNIF), Value(vgsEntDiscri),   Value(vgiAccExpediente),
            Value(vgiAccId),  Value(Id_Seminario()), Value(piId)};
}

// --- Buttons --------------------------------------------------------------------

void FrmPonen::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    // Boton_Detalle is asked first, and an index it handles does not reach the switch.
    if (Boton_Detalle(piIndice)) return;
    switch (piIndice) {
        case 3:
            Vuelve_Seminario();
            break;
        case 4:
            // Button 4 either deletes or saves, depending on the mode in which the detail was
            // opened. Borra clears the mode, so a further press then does nothing.
            if (vmsOpcion == QLatin1String("B"))
                Borra();
            else if (!vmsOpcion.isEmpty())
                Graba();
            break;
        case 5:
            Vuelve_Lista();
            break;
        case 6:
            Abre_Motivo();
            break;
        case 7:
            Graba_Motivo();
            break;
        case 8:
            Al_Frente(0);
            break;
        default:
            break;
    }
}

void FrmPonen::Abre_Detalle(const QString& psModo) {
    int16_t id = 0;
    if (!Entra_Detalle(psModo, vmiColumnaID, &id)) return;
    // When adding, the number taken from the list is replaced by the next free one. It is
    // provisional: pm_Graba_Ponente passes it through Id_Nuevo before writing.
    if (psModo == QLatin1String("A"))
        id = Siguiente_Numero('[' + Tabla() + "].[" + Columna_Id() + ']', Tabla());
    Caja_Id()->setText(QString::number(id));
    vmiId = id;
    vmiFila = Lista()->currentRow();
    pm_Lee_Ponente();
    pm_Habilita_Detalle(psModo);
    if (psModo != QLatin1String("B")) txtDato(0)->setFocus();
}

void FrmPonen::pm_Lee_Ponente() {
    const QString t = Tabla();
    const QString p = Prefijo();
    // Query and key are kept in members because pm_Graba_Ponente hands the same pair to
    // Graba_Detalle when it saves.
    vmvSQL = Clave(vmiId);
    vmsSQL = "SELECT * FROM " + t + " WHERE " + t + ".[" + p + "NIF]=? AND " + t + ".[" + p +
             "DISC]=? AND " + t + ".[" + p + "NEXP]=? AND " + t + ".[" + p + "IDAC]=? AND " + t +
             ".[" + p + "IDSJ]=? AND " + t + ".[" + Columna_Id() + "]=?";
    Lee_Detalle(t, vmsSQL, vmvSQL, vmcMiCol);
}

void FrmPonen::pm_Habilita_Detalle(const QString& psModo) {
    const bool as = Asistentes();
    Etiqueta(5)->setVisible(!as);
    txtDato(5)->setVisible(!as);
    const bool edita = psModo == QLatin1String("A") || psModo == QLatin1String("M");
    if (!edita && psModo != QLatin1String("B")) return;
    // In mode "B" the person is shown but cannot be edited, and button 4 changes to the delete
    // caption.
    for (int i = 0; i <= 5; ++i) txtDato(i)->setEnabled(edita);
    Pon_Boton(Boton(4), edita ? 9016 : 9014, edita ? "ACEPTAR" : "BORRAR");
}

// Puts the number in capitals first, then overwrites the letter box with the computed letter,
// whatever it held.
void FrmPonen::Calcula_Letra() {
    QLineEdit* numero = txtLinea(0);
    numero->setText(numero->text().toUpper());
    txtLinea(1)->setText(Letra_NIF_Persona(numero->text()));
}

// Stops a save for two reasons: an empty name, or a number whose letter does not match. An empty
// number passes, since Graba checks for missing fields afterwards and can store the person as
// incomplete.
bool FrmPonen::fmb_Valida_Datos() {
    Sin_Avisos guarda(vmbAviso);
    if (txtLinea(2)->text().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        txtDato(2)->setFocus();
        return false;
    }
    const QString numero = txtLinea(0)->text();
    if (numero.isEmpty()) return true;
    if (Valida_NIF_Persona(numero, txtLinea(1)->text()) != NIF_Correcto) {
        Muestra_Mensaje(Texto(8020), TI_Error);
        txtDato(1)->setFocus();
        return false;
    }
    return true;
}

bool FrmPonen::pm_Graba_Ponente(bool pbMensaje) {
    Pon_Clave_Accion();
    Oculto(QStringLiteral("txtIDSJ"))->setText(QString::number(Id_Seminario()));
    // Id_Nuevo receives vmiId by address and may change it, so the key and the hidden box are set
    // from it afterwards. When it fails nothing is written.
    if (!Id_Nuevo(Tabla(), Columna_Id(), &vmiId)) return false;
    // A new person's key was built in pm_Lee_Ponente with the provisional number; for an existing
    // one the key read on opening still holds.
    if (vmsOpcion == QLatin1String("A")) vmvSQL = Clave(vmiId);
    Caja_Id()->setText(QString::number(vmiId));
    Graba_Detalle(Tabla(), vmsSQL, vmvSQL, vmcMiCol, pbMensaje);
    return true;
}

void FrmPonen::Graba() {
    vmbOK = true;
    if (!fmb_Valida_Datos()) return;
    // A missing mandatory field does not forbid saving: if the user confirms, the row is written
    // with its OK mark off, and the counts of incomplete people can find it.
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcMiCol, {T_EnlaceCombo{}}, vgaOrdenTabulacion)) {
        Sin_Avisos guarda(vmbAviso);
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The box is bound to the OK column, so it has to be set before the row is written.
    Casilla_OK()->setChecked(vmbOK);
    if (!pm_Graba_Ponente(true)) return;
    if (vmsOpcion == QLatin1String("A")) {
        // The list has not been reloaded yet and is ordered by identifier, so the new person is
        // expected one row past the present end.
        vmiFila = Lista()->rowCount() + 1;
        // From here the detail edits the row just added; left in "A", a second press would add
        // another person.
        vmsOpcion = QStringLiteral("M");
    }
    pm_Habilita_Detalle(vmsOpcion);
    // Vuelve_Seminario takes text in this memo to mean that a reason stands in for the list. A
    // person has now been saved, so it is emptied and the return counts people again.
    txtMemo(7)->clear();
}

void FrmPonen::Borra() {
    if (!Confirma_Borrado()) return;
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    const QString t = Tabla();
    const QString p = Prefijo();
    formacion::Ejecuta(con.get(),
                       "DELETE * FROM " + t + " WHERE " + t + ".[" + p + "NIF]=? AND " + t + ".[" +
                           p + "DISC]=? AND " + t + ".[" + p + "NEXP]=? AND " + t + ".[" + p +
                           "IDAC]=? AND " + t + ".[" + p + "IDSJ]=? AND " + t + ".[" +
                           Columna_Id() + "]=?",
                       Clave(vmiId));
    // The delete went through con, while the grid reloads through its own connection string; the
    // pause lies between the two.
    Espera(2);
    pm_Carga_Ponentes();
    vmsOpcion.clear();
    Al_Frente(0);
    if (Lista()->rowCount() > 0) {
        Selecciona_Fila(1, vmiColumnaOK);
        if (Asistentes()) txtMemo(7)->clear();
    } else if (Asistentes()) {
        // With the last attendee gone, the number goes to 0 both here and on the seminar screen.
        txtNumero(0)->setText(QStringLiteral("0"));
        if (FrmSemin* s = Seminario()) s->txtNumero(2)->setText(QStringLiteral("0"));
    }
    Lista()->setFocus();
}

void FrmPonen::Vuelve_Lista() {
    // The controls are compared with vmcMiCol as last read or saved; if the user declines to
    // leave, the detail stays as it is.
    if (Hay_Cambios(this, vmcMiCol) && !Confirma_Salir_Sin_Grabar()) return;
    Al_Frente(0);
    pm_Carga_Ponentes();
    // The reload can shift rows, so the person's identifier is passed along with the old row
    // number, and the row actually selected is remembered.
    vmiFila = Selecciona_Fila(vmiFila, vmiColumnaOK, vmiColumnaID, vmiId);
    Lista()->setFocus();
}

void FrmPonen::Abre_Motivo() {
    Al_Frente(2);
    if (const FrmSemin* s = Seminario()) {
        // Starts from what the seminar screen shows, so a reason and number given earlier can be
        // edited.
        txtMemo(7)->setPlainText(s->txtMemo(6)->toPlainText());
        txtNumero(0)->setText(s->txtNumero(2)->text());
    }
    txtNumero(0)->setFocus();
}

// Stores the reason and the estimated attendance in the seminar's row, then copies them to
// FrmSemin. Both are required, and an estimate of 0 counts as missing.
void FrmPonen::Graba_Motivo() {
    Sin_Avisos guarda(vmbAviso);
    QLineEdit* estimado = txtNumero(0);
    // Dots are removed before the test and the conversion, so "1.200" is handled as 1200;
    // Formatea_Numero is applied again for display.
    const QString cifra = Quita_Puntos(estimado->text().trimmed());
    if (cifra.isEmpty() || cifra == QLatin1String("0")) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        estimado->setFocus();
        return;
    }
    if (txtMemo(7)->toPlainText().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        txtDato(7)->setFocus();
        return;
    }
    // Apostrophes become spaces, and this changed text is what the row, this memo and the seminar
    // screen receive, so the three agree.
    const QString motivo = txtMemo(7)->toPlainText().replace('\'', ' ');
    const int16_t numero = int16_t(cifra.toInt());
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    const bool escrito = formacion::Ejecuta(
        con.get(),
        QStringLiteral("UPDATE TBBS1201 SET [1201NOAS]=?, [1201ASIS]=? WHERE [1201NIF]=? AND "
                       "[1201DISC]=? AND [1201NEXP]=? AND [1201IDAC]=? AND [1201IDSJ]=?"),
        {Value(motivo), Value(numero), Value(vgsEntNIF), Value(vgsEntDiscri),
         Value(vgiAccExpediente), Value(vgiAccId), Value(Id_Seminario())});
    // The seminar screen shows the reason only once its row holds it.
    if (!escrito) return;
    Muestra_Mensaje(Texto(8021), TI_Informacion);
    txtMemo(7)->setPlainText(motivo);
    estimado->setText(Formatea_Numero(cifra));
    FrmSemin* s = Seminario();
    if (!s) return;
    // The seminar's controls and its field collection are updated together; otherwise its
    // collection would still hold the values from before this save.
    s->txtNumero(2)->setText(Formatea_Numero(cifra));
    Actualiza_Campo(s->vgcMiCol, QStringLiteral("1201ASIS"), false, numero, QString(), 0);
    s->txtMemo(6)->setPlainText(motivo);
    Actualiza_Campo(s->vgcMiCol, QStringLiteral("1201NOAS"), false, 0, motivo, 0);
}

// Brings FrmSemin up to date before closing. Speakers are recounted; for attendees the outcome
// depends on whether a reason was given here, whether people are listed and whether the seminar
// already had a reason.
void FrmPonen::Vuelve_Seminario() {
    FrmSemin* s = Seminario();
    if (s) {
        const int16_t id = Id_Seminario();
        if (!Asistentes()) {
            const long n = fmi_NPONEN(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, id);
            Actualiza_Campo(s->vgcMiCol, QStringLiteral("1201PONE"), false, int16_t(n), QString(),
                            0);
            s->txtNumero(1)->setText(Formatea_Numero(QString::number(n)));
            s->Etiqueta(18)->setVisible(
                fmi_NPONEN_NO_OK(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, id) != 0);
        } else if (!txtMemo(7)->toPlainText().isEmpty()) {
            // A reason in this screen's memo stands in for the list: the seminar's number is left
            // as it is and the notice about incomplete attendees is hidden.
            s->Etiqueta(19)->hide();
        } else {
            const long n = fmi_NASIST(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, id);
            const bool conMotivo = !s->txtMemo(6)->toPlainText().isEmpty();
            // An empty list leaves a stored estimate alone while its reason stands.
            if (n > 0 || !conMotivo) {
                s->txtNumero(2)->setText(Formatea_Numero(QString::number(n)));
                Actualiza_Campo(s->vgcMiCol, QStringLiteral("1201ASIS"), false, int16_t(n),
                                QString(), 0);
            }
            // Real attendees make the reason pointless, so it is removed from the collection and
            // the screen, along with its label.
            if (n > 0 && conMotivo) {
                Actualiza_Campo(s->vgcMiCol, QStringLiteral("1201NOAS"), false, 0, QString(), 0);
                s->txtMemo(6)->clear();
                s->txtMemo(6)->hide();
                s->Etiqueta(13)->hide();
            }
            s->Etiqueta(19)->setVisible(
                fmi_NASIS_NO_OK(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, id) != 0);
        }
        s->pg_Estado_Detalle(QStringLiteral("M"));
    }
    // Comes last because it unloads this very screen, whose controls and lookups are needed above.
    Registro_Actual()->Descarga(kPantalla);
}

// Registers a function that creates the screen, so no instance exists until one is asked for by
// name.
void Registra_FrmPonen() {
    Formularios::Registra(kPantalla, [] { return new FrmPonen; });
}
