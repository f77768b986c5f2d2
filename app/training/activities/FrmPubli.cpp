/*
 * Lists the publications of the open training action in one frame and edits, adds or deletes one
 * of them in a second frame. The detail works through controls linked to the columns of TBBS1202:
 * a record is read into them, changed by the user and written back from them. The ISBN or ISSN is
 * the exception, since the user types it in up to four unlinked boxes, so it is split after each
 * read and joined again before each save. vmsOpcion holds the mode ("A" add, "M" modify, "B"
 * delete), vmiId the publication on show and vgiFilaGrid the list row to return to. Saving or
 * deleting reports the list's state to the action, and going back to the menu passes on its dates.
 */
#include "app/training/activities/FrmPubli.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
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

const QString kPantalla = QStringLiteral("FrmPubli");
// Column numbers count from 1 in the order of the SELECT in pm_Carga_Publicaciones: 1202NIF is the
// 8th field, 1202IDPU the 12th and 1202OK the 13th. A field added or moved there must be matched
// here.
constexpr int kColumnaId = 12;
constexpr int kColumnaNIF = 8;
constexpr int kColumnaOK = 13;

}  // namespace

// The order matters: the controls must exist before pm_Asigna_Campos links them and
// pm_Carga_Pantalla captions them, and the list must be loaded before its rows are counted and one
// is selected.
FrmPubli::FrmPubli(QWidget* parent) : PantallaActividad(2, parent) {
    kestro::ui::WaitCursor reloj;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Publicaciones();
    Carga_Orden_Tabulacion(this);
    if (Lista()->rowCount() > 0) {
        // Row 0 means that none has been chosen yet, so the first data row is taken; any other
        // value is kept and selected again.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        Selecciona_Fila(vgiFilaGrid, kColumnaOK);
    }
    Botones_Lista();
    Botones_Navegacion(Boton(4), Boton(3));
    Al_Frente(0);
}

// Looks the option up by its "Index" property, because both buttons share the name "optDato". The
// search goes down into the group box that holds them, and an index other than 0 or 1 gives
// nullptr.
QRadioButton* FrmPubli::optDato(int piIndice) const {
    for (auto* o : findChildren<QRadioButton*>(QStringLiteral("optDato")))
        if (o->property("Index").toInt() == piIndice) return o;
    return nullptr;
}

// The number is part of the object name, so Parte(3) finds "txtDato3". Callers use the result
// without a null check and must stay within 1 to 4, after Crea_Controles has run.
QLineEdit* FrmPubli::Parte(int piParte) const {
    return findChild<QLineEdit*>("txtDato" + QString::number(piParte));
}

void FrmPubli::Crea_Controles() {
    QGroupBox* lista = Nuevo_Frame(0);
    ListGrid* g = Nueva_Lista(lista, QStringLiteral("Publicaciones"), QRect(5, 20, 770, 316));
    connect(g, &ListGrid::currentRowChanged, this, [this](int fila) {
        // Row 0 is no data row and an empty NIF cell means there is no record behind it, so
        // neither is coloured.
        if (fila == 0 || listas::Texto_Celda(Lista()->value(kColumnaNIF)).isEmpty()) return;
        Colorea_Fila(kColumnaOK);
    });
    // The row worked on is the one chosen, never where a reload of the list lands.
    connect(g, &ListGrid::currentRowChosen, this, [](int fila) {
        if (fila > 0) vgiFilaGrid = int16_t(fila);
    });
    // Left edges of buttons 0 to 5 under the list. Each button's index is also the number that
    // Boton_Click receives, so the positions can change freely but the indexes cannot.
    const int xs[] = {8, 122, 236, 436, 550, 664};
    for (int i = 0; i < 6; ++i) Nuevo_Boton(lista, i, xs[i], 344);

    QGroupBox* detalle = Nuevo_Frame(1);
    Nueva_Etiqueta(detalle, 0, QRect(12, 24, 120, 16), 258);
    Nuevo_Dato(detalle, 0, QRect(12, 40, 90, 21), 10);
    // The date's caption is wider than its box: the copies stand clear of it.
    Nueva_Etiqueta(detalle, 1, QRect(136, 24, 94, 16), 257);
    Nuevo_Numero(detalle, 0, QRect(136, 40, 80, 21), false)->setMaxLength(5);
    auto* tipo = controles::Nuevo<QGroupBox>(detalle, "Frame1202TIPU", -1, QRect(232, 14, 168, 50));
    tipo->setTitle(Texto(542));
    for (int i = 0; i < 2; ++i) {
        auto* o =
            controles::Nuevo<QRadioButton>(tipo, "optDato", i, QRect(10 + 80 * i, 22, 70, 20));
        o->setText(i == 0 ? QStringLiteral("ISBN") : QStringLiteral("ISSN"));
        QFont normal = o->font();
        normal.setBold(false);
        o->setFont(normal);
        // clicked comes only from the user, while toggled would also fire on setChecked. That is
        // what lets pm_Separa_Codigo mark an option without Elige_Tipo clearing the code just
        // read.
        connect(o, &QRadioButton::clicked, this, [this, i] { Elige_Tipo(i); });
    }
    // Each pair is the left edge and the width of one part. The boxes start hidden, and their
    // length limits here are provisional for parts 1 and 2, which change with the type.
    const int partes[][2] = {{404, 40}, {450, 50}, {506, 60}, {572, 30}};
    for (int p = 1; p <= 4; ++p) {
        auto* t = controles::Nuevo<QLineEdit>(detalle, ("txtDato" + std::to_string(p)).c_str(), -1,
                                              QRect(partes[p - 1][0], 40, partes[p - 1][1], 21));
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(p == 4 ? 1 : 4);
        QFont normal = t->font();
        normal.setBold(false);
        t->setFont(normal);
        // Sends the box's key events through eventFilter, which blocks spaces and moves the focus
        // on when a part is full.
        t->installEventFilter(this);
        t->hide();
        Vigila_Mayusculas(t);
    }
    // This hidden box holds the whole code and is the one linked to 1202ISIS. pm_Separa_Codigo
    // reads it to fill the visible parts, and fmb_Valida_Datos writes the joined code back to it.
    Nuevo_Dato(detalle, 1, QRect(0, 0, 10, 10), 13)->hide();
    Nueva_Etiqueta(detalle, 2, QRect(12, 68, 400, 16), 256);
    Nuevo_Dato(detalle, 2, QRect(12, 84, 752, 21), 100);
    Nueva_Etiqueta(detalle, 3, QRect(12, 110, 300, 16), 75);
    Nuevo_Memo(detalle, 3, QRect(12, 126, 752, 96));
    Nueva_Etiqueta(detalle, 4, QRect(12, 226, 300, 16), 260);
    Nuevo_Memo(detalle, 4, QRect(12, 242, 752, 94));
    Nuevo_Boton(detalle, 7, 8, 344);
    Nuevo_Boton(detalle, 6, 664, 344);
    // Hidden boxes give the key columns and the code type a control of their own, so that they can
    // be linked to the record like the visible fields.
    for (const char* nombre :
         {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC", "txtIDPU", "txt1202TIPU"})
        Nuevo_Oculto(QLatin1String(nombre));
    Nueva_Casilla(QStringLiteral("chk1202OK"));
    Vigila_Fecha(txtLinea(0));
}

// Reading and saving reach the record through these links. The option buttons and the four code
// parts have none, so the code that uses them must keep the hidden type and code boxes up to date.
void FrmPubli::pm_Asigna_Campos() {
    Liga(txtDato(0), QStringLiteral("1202FEPU"));
    Liga(txtNumero(0), QStringLiteral("1202NEJE"));
    Liga(Oculto(QStringLiteral("txt1202TIPU")), QStringLiteral("1202TIPU"));
    Liga(txtDato(1), QStringLiteral("1202ISIS"));
    Liga(txtDato(2), QStringLiteral("1202TITU"));
    Liga(txtDato(3), QStringLiteral("1202DESC"));
    Liga(txtDato(4), QStringLiteral("1202ENCO"));
    Liga(Casilla(QStringLiteral("chk1202OK")), QStringLiteral("1202OK"));
    Liga_Clave_Accion(QStringLiteral("1202"));
    Liga(Oculto(QStringLiteral("txtIDPU")), QStringLiteral("1202IDPU"));
}

void FrmPubli::pm_Carga_Pantalla() {
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    Frame(0)->setTitle(Texto(285).toUpper());
    Frame(1)->setTitle(Texto(285).toUpper());
    // The position in the array is the button index, so the entries must stay in order. Button 7
    // starts as accept and is recaptioned by pm_Habilita_Detalle when the detail opens for a
    // delete.
    const std::pair<int, const char*> botones[] = {
        {9015, "ANADIR"},    {9003, "MODIFICAR"}, {9014, "BORRAR"},   {9010, "ANTERIOR"},
        {9011, "SIGUIENTE"}, {96, "DETALLE"},     {9002, "ANTERIOR"}, {9016, "ACEPTAR"}};
    for (int i = 0; i < 8; ++i) Pon_Boton(Boton(i), botones[i].first, botones[i].second);
}

// Rebuilds the list from the database; called on opening, after a delete and on the way back from
// the detail. It selects no row, so the caller does that afterwards.
void FrmPubli::pm_Carga_Publicaciones() {
    ListGrid& g = *Lista();
    g.setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    // In id order, so a new publication (the highest id) is the last row.
    g.setRecordSource(QStringLiteral(
        "SELECT [1202FEPU], [1202NEJE], [1202TIPU], [1202ISIS], [1202TITU], [1202DESC], "
        "[1202ENCO], [1202NIF], [1202DISC], [1202NEXP], [1202IDAC], [1202IDPU], [1202OK] "
        "FROM TBBS1202 WHERE [1202NIF]=? AND [1202DISC]=? AND [1202NEXP]=? AND [1202IDAC]=? "
        "ORDER BY [1202IDPU]"));
    // The values fill the question marks by position: NIF, DISC, NEXP and IDAC. Their order must
    // follow the WHERE clause.
    g.setParameters(
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)});
    g.rebind(true);
    // A 0 stands for a column without a caption, here the fourth, which shows the code.
    const int textos[] = {289, 290, 542, 0, 256};
    // Counts the pixels left for the title in column 5 while the others size themselves to their
    // content. In a list 770 wide it starts at 760; if the first four take 300, the title gets
    // 460, and it never gets less than 100. Grid widths are in twips, hence the conversions.
    int resto = g.width() - 10;
    for (int c = 1; c <= 5; ++c) {
        g.setColumnCaption(c, textos[c - 1] ? Texto(textos[c - 1]) : QString());
        if (c < 5) {
            g.autoSizeColumn(c);
            resto -= g.columnWidth(c) / kestro::ui::TwipsPerPixel;
        }
    }
    g.setColumnAlignment(1, kestro::ui::AlignCenter);
    g.setColumnAlignment(2, kestro::ui::AlignRight);
    g.setColumnWidth(5, std::max(resto, 100) * kestro::ui::TwipsPerPixel);
    // Columns 6 to 13 are hidden but must stay in the query, because the row colour, the empty-row
    // test and the opening of the detail read the OK, NIF and id cells.
    for (int c = 6; c <= 13; ++c) g.setColumnVisible(c, false);
    Estilos_Lista(kColumnaOK);
}

// Clears shared state that outlives the screen, so that a row number from this list is not taken
// for a row of the next one.
void FrmPubli::Form_Unload() {
    vgiFilaGrid = 0;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
}

// --- The code in parts ----------------------------------------------------------

void FrmPubli::Elige_Tipo(int piOpcion) {
    // Runs when the user picks a type: 0 is ISBN, anything else ISSN. The hidden type box is set
    // first because Avanza_Parte and fmb_Valida_Datos read the type from there, not from the
    // buttons.
    const bool isbn = piOpcion == 0;
    Oculto(QStringLiteral("txt1202TIPU"))->setText(isbn ? "ISBN" : "ISSN");
    for (int p = 1; p <= 4; ++p) {
        Parte(p)->setVisible(isbn || p <= 2);
        Parte(p)->setEnabled(true);
    }
    // An ISBN takes up to 2 and 3 characters in its first two parts, an ISSN 4 and 4.
    // pm_Separa_Codigo sets the same limits and must be kept in step.
    Parte(1)->setMaxLength(isbn ? 2 : 4);
    Parte(2)->setMaxLength(isbn ? 3 : 4);
    for (int p = 1; p <= (isbn ? 2 : 4); ++p) Parte(p)->clear();
    Parte(1)->setFocus();
}

// Shows a stored code in the option buttons and part boxes. It needs the hidden type and code
// already loaded, so it runs after pm_Lee_Publicacion.
void FrmPubli::pm_Separa_Codigo() {
    const QString tipo = Oculto(QStringLiteral("txt1202TIPU"))->text();
    const bool isbn = tipo == QLatin1String("ISBN");
    const bool issn = tipo == QLatin1String("ISSN");
    // Marking the option here has none of the effects of choosing it.
    for (int i = 0; i < 2; ++i) {
        QRadioButton* o = optDato(i);
        // An exclusive button that is checked cannot simply be unchecked. Lifting the rule for a
        // moment lets both end up off when the record has no type.
        o->setAutoExclusive(false);
        o->setChecked((i == 0 && isbn) || (i == 1 && issn));
        o->setAutoExclusive(true);
    }
    for (int p = 1; p <= 4; ++p) Parte(p)->setVisible(isbn || (issn && p <= 2));
    if (!isbn && !issn) return;
    // The limits go in before the text, because a box cuts whatever exceeds its limit at that
    // time.
    Parte(1)->setMaxLength(isbn ? 2 : 4);
    Parte(2)->setMaxLength(isbn ? 3 : 4);
    const QString codigo = txtLinea(1)->text();
    if (codigo.isEmpty()) return;
    const QStringList partes = actividades::Separa_Codigo(tipo, codigo);
    // All four positions are read even for an ISSN, so Separa_Codigo must return at least four
    // entries.
    for (int p = 1; p <= 4; ++p) Parte(p)->setText(partes.at(p - 1));
}

// Moves the focus on once a part has reached its limit: the second character of an ISBN's first
// part jumps to part 2. After the last part, 4 for an ISBN and 2 for an ISSN, the title gets the
// focus.
void FrmPubli::Avanza_Parte(int piParte) {
    const bool isbn = Oculto(QStringLiteral("txt1202TIPU"))->text() == QLatin1String("ISBN");
    QLineEdit* parte = Parte(piParte);
    if (parte->text().size() < parte->maxLength()) return;
    const int ultima = isbn ? 4 : 2;
    if (piParte < ultima)
        Parte(piParte + 1)->setFocus();
    else if (piParte == ultima)
        txtDato(2)->setFocus();
}

bool FrmPubli::eventFilter(QObject* watched, QEvent* event) {
    for (int p = 1; p <= 4; ++p) {
        if (watched != Parte(p)) continue;
        // Returning true swallows the key, so a space typed in a part never reaches the box.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            return true;
        // Works on the release because by then the box already holds the typed character and its
        // length can be compared with the limit. The keys in quieta do not move the focus even in
        // a full box.
        if (event->type() == QEvent::KeyRelease) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            const bool quieta = tecla == Qt::Key_NumLock || tecla == Qt::Key_Shift ||
                                tecla == Qt::Key_Return || tecla == Qt::Key_Enter ||
                                (p == 4 && tecla == Qt::Key_Delete);
            if (!quieta) Avanza_Parte(p);
        }
    }
    return PantallaActividad::eventFilter(watched, event);
}

// --- The detail -----------------------------------------------------------------

void FrmPubli::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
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
            Vuelve();
            break;
        case 7:
            // With no mode there is nothing to act on; a delete empties vmsOpcion, so a further
            // click on this button does nothing.
            if (!vmsOpcion.isEmpty()) Graba_O_Borra();
            break;
        default:
            break;
    }
}

void FrmPubli::Abre_Detalle(const QString& psModo) {
    int16_t id = 0;
    // A refusal leaves here before any field of the screen is touched by this method.
    if (!Entra_Detalle(psModo, kColumnaId, &id)) return;
    if (psModo == QLatin1String("A"))
        id = Siguiente_Numero(QStringLiteral("[TBBS1202].[1202IDPU]"), QStringLiteral("TBBS1202"));
    if (psModo != QLatin1String("B")) vgiFilaGrid = int16_t(Lista()->currentRow());
    vmiId = id;
    Oculto(QStringLiteral("txtIDPU"))->setText(QString::number(id));
    // The record read does not reach the unlinked parts, and pm_Separa_Codigo leaves them alone
    // when the code is empty. Without this the previous publication's code would stay on show.
    for (int p = 1; p <= 4; ++p) Parte(p)->clear();
    // The read comes first because the next two steps depend on it: enabling the parts and
    // splitting the code both look at the hidden type box.
    pm_Lee_Publicacion();
    pm_Habilita_Detalle(psModo);
    pm_Separa_Codigo();
    if (psModo != QLatin1String("B")) txtDato(0)->setFocus();
}

void FrmPubli::pm_Lee_Publicacion() {
    Lee_Registro_Id(QStringLiteral("TBBS1202"), QStringLiteral("1202"), QStringLiteral("1202IDPU"),
                    vmiId, vmcMiCol);
}

// Modes "A" and "M" open the fields, "B" locks them so that the record can only be looked at
// before it is deleted, and any other text changes nothing.
void FrmPubli::pm_Habilita_Detalle(const QString& psModo) {
    const bool edita = psModo == QLatin1String("A") || psModo == QLatin1String("M");
    if (!edita && psModo != QLatin1String("B")) return;
    for (int i = 0; i <= 4; ++i) txtDato(i)->setEnabled(edita);
    txtNumero(0)->setEnabled(edita);
    optDato(0)->setEnabled(edita);
    optDato(1)->setEnabled(edita);
    const QString tipo = Oculto(QStringLiteral("txt1202TIPU"))->text();
    // Enables just the parts the type uses. A new publication without a type has all four locked
    // until Elige_Tipo opens them.
    for (int p = 1; p <= 4; ++p)
        Parte(p)->setEnabled(
            edita && (tipo == QLatin1String("ISBN") || (tipo == QLatin1String("ISSN") && p <= 2)));
    Pon_Boton(Boton(7), edita ? 9016 : 9014, edita ? "ACEPTAR" : "BORRAR");
}

// Each index belongs either to a single line or to a memo, so both lookups are tried and the one
// that gives null is skipped.
void FrmPubli::pm_Limpia_Detalle() {
    for (int i = 0; i <= 4; ++i) {
        if (QLineEdit* l = txtLinea(i)) l->clear();
        if (QPlainTextEdit* m = txtMemo(i)) m->clear();
    }
    txtNumero(0)->clear();
}

bool FrmPubli::fmb_Valida_Datos() {
    Sin_Avisos guarda(vmbAviso);
    QStringList partes;
    for (int p = 1; p <= 4; ++p) partes << Parte(p)->text();
    QString codigo;
    // The result steers what follows: below 0 there is a message and no box to go to, above 0 it
    // is the number of the part to correct, and 0 means codigo holds the joined code.
    const int mala =
        actividades::Une_Codigo(Oculto(QStringLiteral("txt1202TIPU"))->text(), partes, &codigo);
    if (mala < 0) {
        Muestra_Mensaje(Texto(8100), TI_Informacion);
        return false;
    }
    if (mala > 0) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        Parte(mala)->setFocus();
        return false;
    }
    // Must happen before the save, since 1202ISIS is written from this hidden box and not from the
    // parts.
    txtLinea(1)->setText(codigo);
    if (txtLinea(2)->text().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        txtDato(2)->setFocus();
        return false;
    }
    return true;
}

// vmiId goes in by address, so the save can change the number; code that runs later should read
// the member and not an older copy.
bool FrmPubli::pm_Graba_Publicacion(bool pbMensaje) {
    return Graba_Registro_Id(QStringLiteral("TBBS1202"), QStringLiteral("1202"),
                             QStringLiteral("1202IDPU"), QStringLiteral("txtIDPU"), &vmiId,
                             vmcMiCol, pbMensaje);
}

void FrmPubli::Graba_O_Borra() {
    vmbOK = true;
    const bool borra = vmsOpcion == QLatin1String("B");
    if (!borra && !Fechas_Validas({txtLinea(0)})) return;
    if (!fmb_Valida_Datos()) return;
    // An empty mandatory field does not forbid saving. If the user agrees, the record is stored
    // but marked as not complete.
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        Sin_Avisos guarda(vmbAviso);
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // Set before the write because the box is linked to 1202OK and is saved with the rest.
    Casilla(QStringLiteral("chk1202OK"))->setChecked(vmbOK);
    if (!borra) {
        if (pm_Graba_Publicacion(true) && vmsOpcion == QLatin1String("A")) {
            // The list has not been reloaded yet and is sorted by id, so the new record will
            // follow the last row: with 4 rows it will be row 5. Switching to "M" makes the next
            // accept update this record instead of adding another.
            vgiFilaGrid = int16_t(Lista()->rowCount() + 1);
            vmsOpcion = QStringLiteral("M");
        }
    } else if (Confirma_Borrado()) {
        formacion::Conexion con(vgsBasePrograma);
        if (con.abierta()) {
            std::vector<Value> clave;
            const QString sql =
                Consulta_Registro(QStringLiteral("TBBS1202"), QStringLiteral("1202"),
                                  QStringLiteral("1202IDPU"), clave, vmiId);
            // mid(9) drops the nine characters of "SELECT * " and keeps the text from FROM on, so
            // the delete has the same conditions as the query. Consulta_Registro must go on
            // starting its text that way and filling clave with the matching values.
            formacion::Ejecuta(con.get(), "DELETE * " + sql.mid(9), clave);
            Espera(2);
            pm_Carga_Publicaciones();
            vmsOpcion.clear();
            Al_Frente(0);
            pm_Limpia_Detalle();
            Lista_Tras_Borrado(kColumnaOK);
        }
    }
    // Also reached when the delete is declined or the save fails; the early returns above skip it.
    Informa_Lista();
}

void FrmPubli::Informa_Lista() {
    // The state of the whole list, as the seminars report theirs.
    Actualiza_Justificacion(QStringLiteral("DA"),
                            actividades::Lista_Completa(QStringLiteral("1202"), false));
    // Both flags are set before the "II" and "IF" calls, which are given no state of their own.
    vgbOKPI = true;
    vgbOKPF = true;
    Actualiza_Justificacion(QStringLiteral("II"));
    Actualiza_Justificacion(QStringLiteral("IF"));
}

// Declining to lose changes keeps the user in the detail. Otherwise the list is reloaded to show
// what was saved, and the row is looked for with vmiId as well as by its number; the row really
// selected is kept.
void FrmPubli::Vuelve() {
    if (Hay_Cambios(this, vmcMiCol) && !Confirma_Salir_Sin_Grabar()) return;
    Al_Frente(0);
    pm_Carga_Publicaciones();
    if (Lista()->rowCount() > 0)
        vgiFilaGrid = int16_t(Selecciona_Fila(vgiFilaGrid, kColumnaOK, kColumnaId, vmiId));
    Botones_Lista();
    Lista()->setFocus();
    for (int p = 1; p <= 4; ++p) Parte(p)->clear();
}

// Publications carry no hours, so the action gets "0" with the earliest and latest dates. An empty
// list is reported here as not justified, because no save or delete may have run to do it.
void FrmPubli::Menu_Principal() {
    Actualiza_Horas_Accion(QStringLiteral("0"), fms_Fecha_Publicaciones(QStringLiteral("FINI")),
                           fms_Fecha_Publicaciones(QStringLiteral("FFIN")));
    if (Lista()->rowCount() == 0) {
        Actualiza_Justificacion(QStringLiteral("DA"), false);
        vgbOKPI = true;
        vgbOKPF = true;
        Actualiza_Justificacion(QStringLiteral("II"));
        Actualiza_Justificacion(QStringLiteral("IF"));
    }
    Menu_Principal_Pantallas();
}

// Start and end come from the same column, as a publication has a single date; with just one
// publication both are equal.
QString FrmPubli::fms_Fecha_Publicaciones(const QString& psDato) {
    if (psDato == QLatin1String("FINI"))
        return actividades::Agregado(QStringLiteral("1202"), QStringLiteral("MIN"),
                                     QStringLiteral("1202FEPU"));
    if (psDato == QLatin1String("FFIN"))
        return actividades::Agregado(QStringLiteral("1202"), QStringLiteral("MAX"),
                                     QStringLiteral("1202FEPU"));
    return QString();
}

// Stores a factory, so the screen is built each time it is asked for and not at registration.
void Registra_FrmPubli() {
    Formularios::Registra(kPantalla, [] { return new FrmPubli; });
}
