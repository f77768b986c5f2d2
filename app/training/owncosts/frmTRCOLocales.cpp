// The premises and equipment records of the own-costs screen: one list frame
// and one detail frame for both, the section telling the table.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/owncosts/CostesPropios.h"
#include "app/training/owncosts/frmTRCO.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;
using kestro::ui::ListGrid;
using listas::Texto_Celda;

namespace {

// Lists, edits, deletes and fills in premises and equipment through the same boxes, with section 2
// meaning premises and another value taken as equipment. The boxes are first tied to the section's
// columns by their Tag; opening a record then reads it and sets the mode: A to add, M to change, B
// to delete. Accepting follows that mode, either validating and saving or deleting. Going back
// reloads the list and looks for the record by its id, which stays in the section's hidden box
// throughout.
QString Tabla(int piSeccion) {
    return piSeccion == 2 ? QStringLiteral("TBBS82LO") : QStringLiteral("TBBS82EQ");
}
// The column without its prefix; the callers that ask for the next number put Prefijo() before it.
QString Id(int piSeccion) {
    return piSeccion == 2 ? QStringLiteral("IDLO") : QStringLiteral("IDEQ");
}

}  // namespace

void frmTRCO::pm_Asigna_Campos_Local_Equipo() {
    // Each Tag is the section's prefix plus a common ending, so with the prefix LO82 box 12 is
    // tied to LO82NDOC. This has to be done again on changing section, before reading or saving,
    // or the boxes would keep the other table's columns.
    const QString p = Prefijo();
    txtNIF->setProperty("Tag", p + "NIF");
    txtDISCRI->setProperty("Tag", p + "DISC");
    txtNUMEXP->setProperty("Tag", p + "NEXP");
    txtIDAC->setProperty("Tag", p + "IDAC");
    const std::pair<int, const char*> datos[] = {{12, "NDOC"}, {8, "DESC"}, {9, "FADQ"}};
    for (const auto& [i, c] : datos) datos_[i]->setProperty("Tag", p + QLatin1String(c));
    const std::pair<int, const char*> numeros[] = {
        {11, "VAMO"}, {12, "AACU"}, {16, "ASCO"}, {17, "AMIM"}, {18, "AAMT"}};
    for (const auto& [i, c] : numeros) numeros_[i]->setProperty("Tag", p + QLatin1String(c));
    const bool local = vmiSeccion == 2;
    // These two have a column just for premises. For equipment the Tag is emptied, so that the
    // premises' column doesn't linger.
    numeros_[14]->setProperty("Tag", local ? QStringLiteral("LO82SUTO") : QString());
    numeros_[15]->setProperty("Tag", local ? QStringLiteral("LO82SUSO") : QString());
}

void frmTRCO::pm_Abre_Local_Equipo(int piBoton) {
    ListGrid* g = Lista_Seccion();
    // Rows count from 1, and a current row of 0 means none is selected. Adding (13) needs no row;
    // changing and deleting stop with a message.
    const QString id = g->currentRow() ? Texto_Celda(g->value(Columna_Id(g))) : QString();
    if (piBoton != 13 && id.isEmpty()) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    QLineEdit* caja = vmiSeccion == 2 ? txtIDLO : txtIDEQ;
    const QString tabla = Tabla(vmiSeccion);
    if (piBoton == 13) {
        const int16_t nuevo =
            Siguiente_Numero("[" + tabla + "].[" + Prefijo() + Id(vmiSeccion) + "]", tabla);
        // Zero means no number could be had, so nothing is opened and the id box keeps its value.
        if (nuevo == 0) return;
        caja->setText(QString::number(nuevo));
    } else {
        caja->setText(id);
    }
    // The previous record is put back if the reading fails, and the list frame stays in front.
    const T_RegistroPtr anterior = vmcColeccion;
    vmcColeccion.reset();
    if (!pm_Lee_Local_Equipo()) {
        vmcColeccion = anterior;
        return;
    }
    Muestra_Marco(5);
    vmsModo = piBoton == 13   ? QStringLiteral("A")
              : piBoton == 14 ? QStringLiteral("M")
                              : QStringLiteral("B");
    const int texto = piBoton == 13 ? 9015 : piBoton == 14 ? 9003 : 9014;
    marcos_[5]->setTitle(marcos_[3]->title() + " - " + Texto(texto).toUpper());
    botones_[17]->setText(Texto(piBoton == 15 ? 9014 : 9016));
    botones_[17]->setIcon(
        Icono_Recurso(piBoton == 15 ? QStringLiteral("BORRAR") : QStringLiteral("ACEPTAR")));
    // The row to return to. For a new record it is one past the end: with 5 rows, row 6.
    vgiFilaGrid = int16_t(piBoton == 13 ? g->rowCount() + 1 : g->currentRow());
    pm_Habilita_Local_Equipo(vmsModo);
    // In delete mode the boxes are disabled, so there is nothing to give the focus to.
    if (vmsModo != QLatin1String("B")) datos_[12]->setFocus();
    // Comes after the reading, when the boxes hold the record's numbers.
    pm_Formato_Numeros({17, 18});
}

bool frmTRCO::pm_Lee_Local_Equipo() {
    const bool leido = Lee_Detalle(Tabla(vmiSeccion));
    etiquetas_[47]->setText(Texto(508));
    return leido;
}

// Modes A and M open the boxes and B shuts them for a deletion; another mode changes nothing.
void frmTRCO::pm_Habilita_Local_Equipo(const QString& psModo) {
    const bool am = psModo == QLatin1String("A") || psModo == QLatin1String("M");
    if (!am && psModo != QLatin1String("B")) return;
    for (int i : {12, 8, 9}) datos_[i]->setEnabled(am);
    for (int i : {11, 12, 16, 17, 18}) numeros_[i]->setEnabled(am);
    const bool local = vmiSeccion == 2;
    // Visibility follows the section and not the mode: fields 14 and 15, with labels 38 and 39,
    // disappear for equipment even when the rest can be edited.
    for (int i : {14, 15}) {
        numeros_[i]->setVisible(local);
        numeros_[i]->setEnabled(am);
    }
    etiquetas_[38]->setVisible(local);
    etiquetas_[39]->setVisible(local);
    botones_[18]->setVisible(am);
}

void frmTRCO::pm_Volver_Local_Equipo() {
    // Without a record there is nothing to compare and no question is asked. Declining to leave
    // keeps the detail open with its changes.
    if (vmcColeccion && Hay_Cambios(this, vmcColeccion) && !Confirma_Salir_Sin_Grabar()) return;
    Muestra_Marco(3);
    vmsModo.clear();
    if (vmiSeccion == 2)
        pm_Carga_Locales();
    else
        pm_Carga_Equipamiento();
    locales_->setVisible(vmiSeccion == 2);
    equipamiento_->setVisible(vmiSeccion == 3);
    ListGrid* g = Lista_Seccion();
    // Done after the reload, since the record may have moved. The id finds it wherever it is now,
    // and the remembered row serves when the id isn't in the list.
    Selecciona_Fila(g, vgiFilaGrid, Clave_Registro(g));
    g->setFocus();
}

void frmTRCO::pm_Grabar_Local_Equipo() {
    if (vmsModo == QLatin1String("B")) {
        pm_Borra_Local_Equipo();
        return;
    }
    if (vmsModo != QLatin1String("A") && vmsModo != QLatin1String("M")) return;
    // Starts as complete and drops to false just when the user agrees to save with a required
    // field empty. The check box of the section takes the result before the record is written.
    vmbCompleto = true;
    if (!fmb_Valida_Local_Equipo()) return;
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcColeccion, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbCompleto = false;
    }
    (vmiSeccion == 2 ? chkLO82OK : chkEQ82OK)->setChecked(vmbCompleto);
    pm_Graba_Local_Equipo(true);
    // From here on the record is treated as existing: accepting again keeps its number instead of
    // asking for another. The list hasn't been reloaded yet, so its place is still counted as one
    // past the end.
    if (vmsModo == QLatin1String("A")) {
        vgiFilaGrid = int16_t(Lista_Seccion()->rowCount() + 1);
        vmsModo = QStringLiteral("M");
    }
}

// These two errors stop the saving outright, unlike the empty required fields, which the user may
// accept.
bool frmTRCO::fmb_Valida_Local_Equipo() {
    if (datos_[12]->text().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Error);
        datos_[12]->setFocus();
        return false;
    }
    // What is already amortised can't exceed the amortisable value: 1200 against 1000 is refused,
    // while 1000 against 1000 passes.
    if (costes::Numero(numeros_[12]->text()) > costes::Numero(numeros_[11]->text())) {
        Muestra_Mensaje(Texto(8043), TI_Error);
        numeros_[12]->setFocus();
        return false;
    }
    return true;
}

void frmTRCO::pm_Graba_Local_Equipo(bool pbMensaje) {
    Pon_Claves();
    const QString tabla = Tabla(vmiSeccion);
    // A new record asks for its number again when saved, because the one taken on opening the
    // detail may have been used meanwhile.
    if (vmsModo == QLatin1String("A"))
        (vmiSeccion == 2 ? txtIDLO : txtIDEQ)
            ->setText(QString::number(
                Siguiente_Numero("[" + tabla + "].[" + Prefijo() + Id(vmiSeccion) + "]", tabla)));
    // The notice needs both a successful write and pbMensaje; with false a good save is silent.
    if (Graba_Detalle(tabla) && pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
}

void frmTRCO::pm_Borra_Local_Equipo() {
    // Both questions need a yes; otherwise nothing is touched.
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    QLineEdit* caja = vmiSeccion == 2 ? txtIDLO : txtIDEQ;
    // If the deletion fails, the mode and the detail frame stay as they were.
    if (!Borra_Detalle(Tabla(vmiSeccion), Id(vmiSeccion), caja->text())) return;
    if (vmiSeccion == 2)
        pm_Carga_Locales();
    else
        pm_Carga_Equipamiento();
    vmsModo.clear();
    Muestra_Marco(3);
    pm_Limpia_Detalle(QStringLiteral("LE"));
    // The deleted record's id can't be looked for, so the first row is selected.
    Selecciona_Fila(Lista_Seccion(), 1);
    Lista_Seccion()->setFocus();
}

// Premises are filled straight from the action's own data, while equipment is picked in a separate
// window that leaves its choice in global variables.
void frmTRCO::pm_Recupera_Local_Equipo() {
    if (vmiSeccion == 2) {
        fm_Volcar_Local_Recuperado();
        datos_[12]->setFocus();
        return;
    }
    vgsRecuTipo = QStringLiteral("EQ");
    vgsPantallaLlamante = QStringLiteral("FRMTRCO");
    // Lowered before opening, so that a choice left from an earlier visit isn't taken for a new
    // one.
    vgbRecuElegido = false;
    // A negative result means the window couldn't be shown, which is told to the user; closing it
    // without choosing ends quietly below.
    if (Formularios::Muestra_Modal(QStringLiteral("FrmRECU")) < 0) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmRECU"));
        return;
    }
    if (!vgbRecuElegido) return;
    pm_Volcar_Equipo_Recuperado();
    datos_[12]->setFocus();
}

// Reads the current action's row by entity, case and action number. If the connection or query
// fails, or there is no such row, the boxes keep what they had.
void frmTRCO::fm_Volcar_Local_Recuperado() {
    formacion::Conexion tr(vgsBasePrograma);
    if (!tr.abierta()) return;
    RecordsetPtr rs;
    if (!formacion::Abre(
            rs, tr.get(),
            QStringLiteral("SELECT BSACFEADQP, BSACVALP, BSACAMAC, BSACSUPP, "
                           "BSACSUPAC FROM TBBSTRAC WHERE BSACNIF=? AND "
                           "BSACDISCRIMI=? AND BSACNUMEXP=? AND BSACNRO=?"),
            {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)}))
        return;
    if (rs->eof()) return;
    datos_[9]->setText(formacion::TextoValor(rs->value(QStringLiteral("BSACFEADQP"))));
    const std::pair<int, const char*> numeros[] = {
        {11, "BSACVALP"}, {12, "BSACAMAC"}, {14, "BSACSUPP"}, {15, "BSACSUPAC"}};
    // Each number has its points removed before it is formatted, as in pm_Formato_Numeros. The
    // texts of the record's number and description aren't filled from here.
    for (const auto& [i, c] : numeros)
        numeros_[i]->setText(
            Formatea_Numero(Quita_Puntos(formacion::TextoValor(rs->value(QLatin1String(c))))));
    rs->close();
}

// Copies the four values chosen in the window. The record's number isn't among them, so the caller
// puts the focus on that box next.
void frmTRCO::pm_Volcar_Equipo_Recuperado() {
    datos_[8]->setText(vgsRecuEquipo);
    datos_[9]->setText(vgsRecuFechaAdquisicion);
    numeros_[11]->setText(Texto_Calculo(vgdRecuValorAmortizable));
    numeros_[12]->setText(Texto_Calculo(vgdRecuAmortizacionAcumulada));
}
