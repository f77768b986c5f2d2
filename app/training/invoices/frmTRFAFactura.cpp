// The invoice detail of the external-expenses screen.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/Strings.h"
#include "app/training/invoices/ImportesFacturas.h"
#include "app/training/invoices/frmTRFA.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;
using listas::Bandera_Celda;
using listas::Texto_Celda;

namespace {

// The first four fields identify the action and the last one the invoice. Clave_Factura supplies
// the values in this same order, so change both together.
const QString kConsultaFactura = QStringLiteral(
    "SELECT * FROM TBBS81GA WHERE GA81NIF=? AND GA81DISC=? AND GA81NEXP=? AND GA81IDAC=?"
    " AND GA81IDGA=?");

// Text that is not a number gives a null identifier: "12" becomes 12, while an empty box becomes
// null. An SQL equality with null is never true, so such a key matches no row.
std::vector<Value> Clave_Factura(const QString& psIDGA) {
    bool ok = false;
    const long id = psIDGA.toLong(&ok);
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId),
            ok ? Value(int32_t(id)) : Value::null()};
}

// The note of identification "02", kept in the program.
QString Nota_Consumos() { return Texto(8308); }

// An empty or unreadable amount counts as 0, which lets the comparisons of totals run without a
// separate check.
double Valor(const QLineEdit* campo) { return facturas::Lee_Numero(campo->text()).value_or(0); }

}  // namespace

// Replaces the whole shared list with the invoice's three pairs of list and hidden box. The checks
// for empty required fields receive it, so it has to hold these pairs whenever an invoice is saved
// or left.
void frmTRFA::pm_Enlaza_Combos() {
    vgaEnlacesCombo = {T_EnlaceCombo{combos_[0], ocultos_[QStringLiteral("txtGA81IDEN")]},
                       T_EnlaceCombo{combos_[1], ocultos_[QStringLiteral("txtGA81TIPG")]},
                       T_EnlaceCombo{combos_[2], ocultos_[QStringLiteral("txtGA81FORP")]}};
}

// piBoton is 0 to add, 1 to modify and 2 to delete, and also indexes the title texts, so no other
// value is valid. The record is read first, then the lists are filled from its codes, and the
// fields are enabled last because that step looks at the code read.
void frmTRFA::pm_Abre_Factura(int piBoton) {
    QLineEdit* id = ocultos_[QStringLiteral("txtIDGA")];
    // Row 0 means that nothing is selected, and column 5 holds the invoice identifier; without
    // either there is nothing to modify or delete.
    if (piBoton != 0 &&
        (facturas_->currentRow() == 0 || Texto_Celda(facturas_->value(5)).isEmpty())) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    Al_Frente(1);
    const int textos[] = {9015, 9003, 9014};
    marcos_[1]->setTitle(Texto(69).toUpper() + " - " + Texto(textos[piBoton]).toUpper());
    // Remembered for the way back, when pm_Volver_Factura looks for the row to select.
    vgiFilaGrid = int16_t(facturas_->currentRow());
    if (piBoton == 0) {
        vmsModo = QStringLiteral("A");
        // Provisional number for display: pm_Graba_Factura asks for another when the row is really
        // written, so the stored one can differ.
        id->setText(QString::number(
            Siguiente_Numero(QStringLiteral("[TBBS81GA].[GA81IDGA]"), QStringLiteral("TBBS81GA"))));
        vmsIdentificacion = QStringLiteral("0");
    } else {
        vmsModo = piBoton == 1 ? QStringLiteral("M") : QStringLiteral("B");
        // Has to be set before the lists are filled, since pm_Identificacion empties the imputed
        // amount for "04" and "06" unless it finds this flag.
        vmbCargando = true;
        id->setText(Texto_Celda(facturas_->value(5)));
        const QString iden = Texto_Celda(facturas_->value(2));
        vmsIdentificacion = iden.isEmpty() ? QStringLiteral("0") : iden;
    }
    {
        // The stored amount stands while the invoice is being filled in.
        const QScopedValueRollback sinCalculo(vmbSinCalculo, true);
        pm_Lee_Factura();
        pm_Carga_Combos();
    }
    pm_Habilita_Factura(vmsModo);
    // The teachers' total is worked out afresh and replaces whatever the reading left in this box.
    // A new invoice has no teachers to add up.
    if (vmsModo != QLatin1String("A"))
        numeros_[1]->setText(Formatea_Numero(fm_Obtener_Importe_Imputado_Profesorado()));
    {
        // Formatting rewrites the number boxes, which must not count as a change of amounts. The
        // earlier value is put back, not a fixed false, so an outer suspension would survive.
        const bool antes = vmbSinCalculo;
        vmbSinCalculo = true;
        Formatea_Campos_Numero(this);
        vmbSinCalculo = antes;
    }
    // When deleting, this box is disabled and could not take the focus.
    if (vmsModo != QLatin1String("B")) datos_[0]->setFocus();
}

// Leaves query and key in the members because pm_Graba_Factura writes with the same pair. For a
// new invoice the key carries the provisional identifier.
void frmTRFA::pm_Lee_Factura() {
    vmsSQLFactura = kConsultaFactura;
    vmvClaveFactura = Clave_Factura(ocultos_[QStringLiteral("txtIDGA")]->text());
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    T_RegistroPtr leido =
        datos.Lee_Registro(conexion, QStringLiteral("TBBS81GA"), vmsSQLFactura, vmvClaveFactura);
    if (leido) {
        vmcColFactura = leido;
        datos.Carga_Datos_Formulario(this, vmcColFactura);
    }
}

bool frmTRFA::pm_Graba_Factura(bool pbMensaje) {
    // The key boxes are filled from the action in progress just before writing, so the row belongs
    // to it whatever the boxes held.
    ocultos_[QStringLiteral("txtNIF")]->setText(vgsEntNIF);
    ocultos_[QStringLiteral("txtDISCRI")]->setText(vgsEntDiscri);
    ocultos_[QStringLiteral("txtNUMEXP")]->setText(QString::number(vgiAccExpediente));
    ocultos_[QStringLiteral("txtIDAC")]->setText(QString::number(vgiAccId));
    QLineEdit* id = ocultos_[QStringLiteral("txtIDGA")];
    // Only the first save of a new invoice takes a number; pm_Grabar_Factura then changes the mode
    // to "M", and later saves keep the identifier.
    if (vmsModo == QLatin1String("A")) {
        const int16_t nuevo =
            Siguiente_Numero(QStringLiteral("[TBBS81GA].[GA81IDGA]"), QStringLiteral("TBBS81GA"));
        // No identifier left (already reported) or none readable: no row.
        if (nuevo <= 0) return false;
        id->setText(QString::number(nuevo));
    }
    // Brought up to date here so that the pm_Habilita_Factura call after the save sees the new
    // code. Changing "03" to "06" shows the teachers button only once the invoice has been saved.
    const QString iden = ocultos_[QStringLiteral("txtGA81IDEN")]->text();
    vmsIdentificacion = iden.isEmpty() ? QStringLiteral("0") : iden;
    const bool escrito =
        Escribe(QStringLiteral("TBBS81GA"), vmsSQLFactura, vmcColFactura, vmvClaveFactura);
    if (!escrito) return false;
    // The row written is the one the next save finds.
    vmvClaveFactura = Clave_Factura(id->text());
    if (pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return true;
}

// Works from a base state: teacher-only fields hidden, inputs enabled unless deleting, optional
// groups hidden and then shown again according to the stored code. Reads the hidden code box, so
// that box must be current before the call.
void frmTRFA::pm_Habilita_Factura(const QString& psModo) {
    for (int i : {27, 29, 30}) etiquetas_[i]->hide();
    datos_[16]->hide();
    datos_[18]->hide();
    numeros_[6]->hide();
    const bool borrar = psModo == QLatin1String("B");
    const bool anadir = psModo == QLatin1String("A");
    // With an empty or unknown mode only the hiding above takes effect.
    if (!borrar && !anadir && psModo != QLatin1String("M")) return;
    // Number 1 is skipped because varios_ stands in its place; datos_[1] would create a null entry
    // and fail on the call.
    for (int i = 0; i <= 10; ++i)
        if (i != 1) datos_[i]->setEnabled(!borrar);
    varios_->setEnabled(!borrar);
    for (int i : {0, 1, 2, 3, 4, 5, 11, 12}) numeros_[i]->setEnabled(!borrar);
    for (int i = 0; i <= 2; ++i) combos_[i]->setEnabled(!borrar);
    const auto alquiler = [this](bool visible) {
        for (int i : {18, 19, 20}) etiquetas_[i]->setVisible(visible);
        datos_[10]->setVisible(visible);
        numeros_[3]->setVisible(visible);
        numeros_[4]->setVisible(visible);
    };
    // Deleting reuses button 7, with another text and icon, and returns before the rental fields
    // are touched, so they stay as the chosen code left them.
    if (borrar) {
        botones_[8]->hide();
        etiquetas_[21]->hide();
        botones_[16]->hide();
        botones_[7]->setText(Texto(9014));
        botones_[7]->setIcon(Icono_Recurso(QStringLiteral("BORRAR")));
        return;
    }
    alquiler(false);
    botones_[8]->hide();
    etiquetas_[21]->hide();
    if (anadir) {
        etiquetas_[40]->hide();
        numeros_[1]->hide();
    }
    botones_[16]->show();
    botones_[7]->setText(Texto(9016));
    botones_[7]->setIcon(Icono_Recurso(QStringLiteral("ACEPTAR")));
    if (anadir) return;
    const QString iden = ocultos_[QStringLiteral("txtGA81IDEN")]->text();
    if (iden == QLatin1String("04")) alquiler(true);
    // Both the code and the last saved identification must be "06", since teachers can only hang
    // from an invoice already stored as a teaching one.
    if (iden == QLatin1String("06") && iden == vmsIdentificacion) {
        botones_[8]->show();
        const bool sin = fmb_Sin_Profesores();
        // With teachers present the identification can no longer change. Other methods read this
        // enabled state as "has no teachers", so do not disable the list for another reason in
        // mode "M".
        combos_[0]->setEnabled(sin);
        etiquetas_[21]->setVisible(sin);
    }
}

void frmTRFA::pm_Limpia_Campos(const QString& psLetra) {
    if (psLetra == QLatin1String("F")) {
        for (int i = 0; i <= 10; ++i)
            if (i != 1) datos_[i]->clear();
        varios_->clear();
        for (int i = 0; i <= 3; ++i) numeros_[i]->clear();
        for (int i = 0; i <= 2; ++i) combos_[i]->setCurrentIndex(-1);
    } else if (psLetra == QLatin1String("P")) {
        for (int i = 11; i <= 18; ++i) datos_[i]->clear();
        for (int i = 6; i <= 9; ++i) numeros_[i]->clear();
        combos_[3]->setCurrentIndex(-1);
    }
}

// Uses at() because the method is const and [] would need to insert; a missing name throws instead
// of yielding null.
bool frmTRFA::fmb_Sin_Profesores() const {
    return facturas::Sin_Profesores(ocultos_.at(QStringLiteral("txtIDGA"))->text());
}

// The hidden code boxes must already hold the record's codes, because the selection is made from
// them after the refill.
void frmTRFA::pm_Carga_Combos() {
    const QString descripcion = En_Euskera() ? "DESC_EUS" : "DESC_CAS";
    const char* tablas[] = {"Tabla_Identificacion_Gasto", "Tabla_Tipo_Gasto", "Tabla_Forma_Pago"};
    for (int i = 0; i <= 2; ++i) {
        // Refilling is no choice: only the selection below has its effects.
        QSignalBlocker bloqueo(combos_[i]);
        combos_[i]->clear();
        Carga_Combo(combos_[i], QLatin1String(tablas[i]), "CODIGO", descripcion, {}, {}, true);
        combos_[i]->setCurrentIndex(-1);
    }
    // The signal blockers ended with each turn of the loop, so these selections do announce their
    // change. A list that stays at -1 announces nothing, which is why the loop below calls
    // Cambia_Combo itself.
    pm_Selecciona_Codigos();
    // A list left without a code shows none of its code's fields.
    for (int i = 0; i <= 2; ++i)
        if (combos_[i]->currentIndex() < 0) Cambia_Combo(i);
}

void frmTRFA::pm_Selecciona_Codigos() {
    const char* ocultos[] = {"txtGA81IDEN", "txtGA81TIPG", "txtGA81FORP"};
    for (int i = 0; i <= 2; ++i) {
        const QString codigo = ocultos_[QLatin1String(ocultos[i])]->text();
        // A code not found gives a negative entry and the list stays as it was, blank when coming
        // from pm_Carga_Combos.
        if (const int e = Entrada_Del_Codigo(combos_[i], codigo, 2); e >= 0)
            combos_[i]->setCurrentIndex(e);
    }
}

// Reverse of pm_Selecciona_Codigos. It has to run before the required-field check and the write,
// or both would work with the codes of the last reading.
void frmTRFA::pm_Recoge_Codigos() {
    const char* ocultos[] = {"txtGA81IDEN", "txtGA81TIPG", "txtGA81FORP"};
    for (int i = 0; i <= 2; ++i) ocultos_[QLatin1String(ocultos[i])]->setText(Codigo(i));
}

// Applies the effects of an identification code in two parts: the branches handle rental data,
// teachers and the expense-type lock, and the common end handles hours and free text. A new code
// needs a decision in both.
void frmTRFA::pm_Identificacion(const QString& psCodigo) {
    etiquetas_[47]->hide();
    const auto alquiler = [this](bool visible) {
        for (int i : {18, 19, 20}) etiquetas_[i]->setVisible(visible);
        datos_[10]->setVisible(visible);
        numeros_[3]->setVisible(visible);
        numeros_[4]->setVisible(visible);
    };
    const auto sin_profesores = [this] {
        botones_[8]->hide();
        etiquetas_[21]->hide();
        etiquetas_[40]->hide();
        numeros_[1]->hide();
    };
    // This code cannot stay chosen: the note is shown, the list goes back to no selection and the
    // other fields are not touched.
    if (psCodigo == QLatin1String("02")) {
        Muestra_Mensaje(Nota_Consumos(), TI_Informacion);
        combos_[0]->setCurrentIndex(-1);
        return;
    }
    if (psCodigo == QLatin1String("04")) {
        alquiler(true);
        // On opening a stored invoice the amount read is kept; when the user changes to this code,
        // the old amount was worked out on another basis and is emptied.
        if (vmbCargando)
            vmbCargando = false;
        else
            numeros_[0]->clear();
        sin_profesores();
        combos_[1]->setProperty("Bloqueado", false);
    } else if (psCodigo == QLatin1String("06")) {
        alquiler(false);
        if (vmbCargando) {
            vmbCargando = false;
        } else {
            numeros_[0]->clear();
            numeros_[1]->clear();
        }
        // Hidden boxes keep their text, so rental data from an earlier choice is emptied as well
        // as hidden.
        datos_[10]->clear();
        numeros_[3]->clear();
        numeros_[4]->clear();
        // A new invoice, or one not yet saved as "06", has no stored teaching row to attach
        // teachers to, so the button is not shown for it.
        if (vmsModo == QLatin1String("M") && psCodigo == vmsIdentificacion) {
            botones_[8]->show();
            const bool sin = fmb_Sin_Profesores();
            combos_[0]->setEnabled(sin);
            etiquetas_[21]->setVisible(sin);
        }
        etiquetas_[40]->show();
        numeros_[1]->show();
        combos_[1]->setProperty("Bloqueado", false);
    } else {
        alquiler(false);
        datos_[10]->clear();
        numeros_[3]->clear();
        numeros_[4]->clear();
        sin_profesores();
        if (psCodigo == QLatin1String("01")) {
            // Picks the second entry when there is one. With 8 entries the result is 1, with a
            // single entry 0, and with an empty list -1, which selects nothing.
            combos_[1]->setCurrentIndex(std::min(1, combos_[1]->count() - 1));
            // Locked, not disabled: it still takes the focus.
            combos_[1]->setProperty("Bloqueado", true);
            etiquetas_[47]->setText(Texto(576));
            etiquetas_[47]->show();
        } else {
            if (psCodigo == QLatin1String("03")) {
                etiquetas_[47]->setText(Texto(578));
                etiquetas_[47]->show();
            }
            combos_[1]->setProperty("Bloqueado", false);
        }
    }
    // The teacher detail of a teaching invoice takes its hours from the work report.
    const bool docente = psCodigo == QLatin1String("06");
    botones_[21]->setVisible(docente);
    numeros_[8]->setReadOnly(docente);
    numeros_[13]->setReadOnly(docente);
    // Labels 35 and 31 serve as colour samples, so changing their colour also changes these boxes
    // and captions.
    const QColor color = etiquetas_[docente ? 35 : 31]->palette().color(QPalette::WindowText);
    for (QWidget* w :
         {static_cast<QWidget*>(numeros_[8]), static_cast<QWidget*>(numeros_[13]),
          static_cast<QWidget*>(etiquetas_[33]), static_cast<QWidget*>(etiquetas_[48])})
        controles::Color_Texto(w, color);
    const bool horas = psCodigo == QLatin1String("01");
    // Emptied when it does not apply: going from "01" to "03" discards the hours instead of
    // keeping them unseen. The free text of "07" is treated alike.
    if (!horas) numeros_[12]->clear();
    etiquetas_[46]->setVisible(horas);
    numeros_[12]->setVisible(horas);
    const bool varios = psCodigo == QLatin1String("07");
    if (!varios) varios_->clear();
    etiquetas_[36]->setVisible(varios);
    varios_->setVisible(varios);
}

void frmTRFA::pm_Recalcula_Imputado() {
    // Without this check, loading a record box by box would calculate from half-filled data and
    // overwrite the stored amount.
    if (vmbSinCalculo) return;
    facturas::Datos_Imputado d;
    d.A = numeros_[2]->text();
    d.B = numeros_[5]->text();
    d.C = numeros_[11]->text();
    d.P = numeros_[10]->text();
    // Asks the list and not the hidden box, which pm_Recoge_Codigos updates only on saving.
    d.alquiler = Codigo(0) == QLatin1String("04");
    d.superficieTotal = numeros_[3]->text();
    d.superficieUsada = numeros_[4]->text();
    numeros_[0]->setText(facturas::Importe_Imputado(d));
}

// Stops at the first fault and puts the focus on its field. It may also lower vmbOKFactura while
// still returning true, so an invoice can be accepted for writing and yet be marked incomplete.
bool frmTRFA::fmb_Valida_Factura() {
    const auto falta = [](QWidget* campo) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        campo->setFocus();
        return false;
    };
    if (datos_[0]->text().isEmpty()) return falta(datos_[0]);
    const QString iden = Codigo(0);
    if (iden == QLatin1String("04")) {
        if (datos_[10]->text().isEmpty()) return falta(datos_[10]);
        if (numeros_[3]->text().isEmpty()) return falta(numeros_[3]);
        if (numeros_[4]->text().isEmpty()) return falta(numeros_[4]);
    } else if (iden == QLatin1String("06") && vmsModo == QLatin1String("M")) {
        // Allows a difference of 1 between the invoice's imputed amount and that of its teachers;
        // the tiny extra absorbs binary rounding. 150.30 against 149.30 passes, while against
        // 149.29 it asks, and a yes lets the save go on.
        if (std::abs(Valor(numeros_[0]) - Valor(numeros_[1])) > 1 + 1e-9) {
            if (Muestra_Mensaje(Texto(8042) + "\r" + Texto(8032), TI_Pregunta, TB_SiNo) != TR_Si) {
                numeros_[2]->setFocus();
                return false;
            }
        }
    } else if (iden == QLatin1String("06") && vmsModo == QLatin1String("A")) {
        // Teachers can be entered only after the invoice exists, so a new teaching invoice is
        // saved as not yet complete.
        vmbOKFactura = false;
    } else if (iden == QLatin1String("07") && varios_->toPlainText().isEmpty()) {
        return falta(varios_);
    }
    // This "06" belongs to the expense-type list and is unrelated to the identification "06"
    // tested above.
    if (Codigo(1) == QLatin1String("06") && datos_[2]->text().isEmpty()) return falta(datos_[2]);
    if (Codigo(2) == QLatin1String("99") && datos_[6]->text().isEmpty()) return falta(datos_[6]);
    return true;
}

void frmTRFA::pm_Grabar_Factura() {
    // Must come before the validation, which can lower it.
    vmbOKFactura = true;
    if (!fmb_Valida_Factura()) return;
    pm_Recoge_Codigos();
    // An empty required field does not forbid saving: the user may confirm, and the invoice is
    // then stored as incomplete.
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcColFactura, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOKFactura = false;
    }
    repaint();
    // Set before the write because the controls are gathered into the record there.
    okFactura_->setChecked(vmbOKFactura);
    const int filas = facturas_->rowCount();
    // A write that failed (already reported) leaves the detail as it was.
    if (!pm_Graba_Factura(true)) return;
    // The list is not reloaded yet, so the new invoice is assumed to come after the rows counted:
    // with 4 rows, row 5. pm_Volver_Factura later looks it up by its identifier.
    if (vmsModo == QLatin1String("A")) {
        vgiFilaGrid = int16_t(filas + 1);
        vmsModo = QStringLiteral("M");
    }
    pm_Habilita_Factura(vmsModo);
}

void frmTRFA::pm_Borrar_Factura() {
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    // If the deletion fails, the detail stays open with its data and mode.
    if (!facturas::Borra_Factura(ocultos_[QStringLiteral("txtIDGA")]->text())) return;
    Espera(2);
    pm_Carga_Facturas();
    vmsModo.clear();
    Al_Frente(0);
    pm_Limpia_Campos(QStringLiteral("F"));
    // Rows start at 1, and an empty list has none to select.
    if (facturas_->rowCount() > 0) {
        facturas_->setCurrentRow(1);
        Colorea_Fila(*facturas_);
    }
    facturas_->setFocus();
}

// Leaving with changes needs confirmation. For a stored teaching invoice the completeness flag is
// worked out again here, because it also depends on the teachers, who are edited after the invoice
// was saved.
void frmTRFA::pm_Volver_Factura() {
    if (Hay_Cambios(this, vmcColFactura) && !Confirma_Salir_Sin_Grabar()) return;
    if (vmsIdentificacion == QLatin1String("06") && vmsModo == QLatin1String("M")) {
        // Three outcomes: true and false are written to GA81OK, and no value leaves the field
        // alone, as when the list no longer shows "06".
        std::optional<bool> completa;
        const int16_t id = int16_t(ocultos_[QStringLiteral("txtIDGA")]->text().toInt());
        // Incomplete if a required field is empty, if the identification list is enabled, which in
        // this mode means there are no teachers, or if a teacher is not in order.
        if (Campo_Obligatorio_Vacio(this, vmcColFactura, vgaEnlacesCombo, vgaOrdenTabulacion) ||
            combos_[0]->isEnabled() ||
            fmi_NPROFES_NO_OK(vgsEntNIF, vgsEntDiscri, vgiAccExpediente, vgiAccId, id) != 0) {
            completa = false;
        } else if (Codigo(0) != QLatin1String("06")) {
        } else if (std::abs(Valor(numeros_[0]) - Valor(numeros_[1])) > 1 + 1e-9) {
            Muestra_Mensaje(Texto(8042), TI_Informacion);
            completa = false;
        } else {
            completa = true;
        }
        if (completa) Actualiza_Campo(vmcColFactura, QStringLiteral("GA81OK"), *completa, 0, {}, 0);
    }
    Al_Frente(0);
    pm_Carga_Facturas();
    if (facturas_->rowCount() > 0) {
        // The invoice worked on, wherever the list's reading put it.
        const QString id = ocultos_[QStringLiteral("txtIDGA")]->text().trimmed();
        vgiFilaGrid = int16_t(listas::Fila_Trabajada(
            *facturas_, {{5, id.isEmpty() ? Value::null() : Value(id)}}, vgiFilaGrid));
        facturas_->setCurrentRow(vgiFilaGrid);
        Colorea_Fila(*facturas_);
    }
    facturas_->setFocus();
}

void frmTRFA::pm_Profesorado_Externo() {
    if (vmsModo == QLatin1String("A")) {
        Muestra_Mensaje(Texto(8031), TI_Informacion);
        return;
    }
    QGroupBox* detalle = marcos_[1];
    detalle->resize(detalle->width(), marcos_[0]->height() - 210);
    pm_Enlaza_Combos_Profesor();
    pm_Carga_Profesorado();
    if (profesorado_->rowCount() > 0) {
        // Starts at the first row if none was remembered and keeps within the list: a remembered
        // row 5 with 3 teachers left selects row 3.
        if (vmiFilaProfesor == 0) vmiFilaProfesor = 1;
        profesorado_->setCurrentRow(std::min(vmiFilaProfesor, profesorado_->rowCount()));
        Colorea_Fila(*profesorado_);
    }
    // Qt disables a frame's children along with it, so pm_Habilita_Factura cannot make them usable
    // again until the frame itself is enabled.
    detalle->setEnabled(false);
    Al_Frente(2);
    profesorado_->setFocus();
}

void frmTRFA::pm_Recuperar_Factura() {
    // Set before the modal screen opens, which returns its answer through shared variables: a flag
    // for the choice and the record chosen.
    vgsPantallaLlamante = QStringLiteral("FRM81GA");
    Formularios::Muestra_Modal(QStringLiteral("FrmRECU"));
    if (vgbRecuElegido && vgcRecuRegistro) pm_Volcar_Recuperado(vgcRecuRegistro);
    // Drops the shared record so that a later recovery does not find this one.
    vgcRecuRegistro.reset();
    datos_[0]->setFocus();
}

void frmTRFA::pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro) {
    // The invoice being edited keeps its key, and the identification of an
    // invoice that has teachers.
    QStringList propias = {"GA81NIF", "GA81DISC", "GA81NEXP", "GA81IDAC", "GA81IDGA"};
    // A disabled list marks an invoice with teachers; copying another identification over it would
    // leave them attached to an invoice of a different kind.
    if (!combos_[0]->isEnabled()) propias << QStringLiteral("GA81IDEN");
    // A filtered copy, so the chosen record is not altered. Nor is vmcColFactura: the values reach
    // only the controls until the invoice is saved.
    auto copia = std::make_shared<T_Registro>(pcRegistro->Tabla());
    for (const T_Campo& c : pcRegistro->Campos())
        if (c.Count() >= 1 && !propias.contains(c.Nombre(), Qt::CaseInsensitive)) copia->Add(c);
    Acceso_Datos().Carga_Datos_Formulario(this, copia);
    // The lists follow the hidden boxes just loaded, and their effects can empty the imputed
    // amount, so the recalculation has to come afterwards.
    pm_Carga_Combos();
    pm_Recalcula_Imputado();
    Formatea_Campos_Numero(this);
}
