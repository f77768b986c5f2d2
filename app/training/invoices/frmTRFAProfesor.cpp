// The external teachers of a teaching invoice, a teacher's work report and
// the general-expenses certificate, on the external-expenses screen.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/Strings.h"
#include "app/training/invoices/ImportesFacturas.h"
#include "app/training/invoices/frmTRFA.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportError.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;
using kestro::ui::ListGrid;
using listas::Texto_Celda;

namespace {

// The placeholders are filled in the order of Clave_Profesores, so the two change together.
// pm_Lee_Profesor adds a sixth condition on PE81DNI and appends its value last.
const QString kClaveProfesores =
    QStringLiteral(" WHERE PE81NIF=? AND PE81DISC=? AND PE81NEXP=? AND PE81IDAC=? AND PE81IDGA=?");

// Gives the five key values in the order kClaveProfesores expects. An invoice id that doesn't read
// as a number, an empty box included, goes in as null; an SQL equality with null matches no row,
// so the list then comes up empty.
std::vector<Value> Clave_Profesores(const QString& psIDGA) {
    bool ok = false;
    const long id = psIDGA.toLong(&ok);
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId),
            ok ? Value(int32_t(id)) : Value::null()};
}

// A formula of the report: name='value', quotes inside doubled.
QString Formula(const QString& psNombre, const QString& psValor) {
    // With CONCEPTO and L'Aula the result is CONCEPTO='L''Aula'; a single quote left as it is
    // would end the literal early. The value is copied first because replace changes the string in
    // place.
    return psNombre + "='" + QString(psValor).replace('\'', "''") + "'";
}

}  // namespace

// Ties the title and degree combos to the hidden boxes that carry their codes, for the
// mandatory-field check in pm_Grabar_Profesor. The combos and boxes must exist before this runs,
// since their pointers are taken here.
void frmTRFA::pm_Enlaza_Combos_Profesor() {
    vmaEnlacesProfesor = {T_EnlaceCombo{combos_[3], ocultos_[QStringLiteral("txtTITUPRIN")]},
                          T_EnlaceCombo{combos_[4], ocultos_[QStringLiteral("txtDIPLOMATURA")]}};
}

// Fills the teachers list for the current invoice id and lays it out. It runs again after a delete
// and on leaving a teacher, so what it sets must hold on repeated calls. Columns count from 1 in
// the order of the SELECT: 1 is the DNI, 2 its letter, 3 to 5 the names.
void frmTRFA::pm_Carga_Profesorado() {
    ListGrid& g = *profesorado_;
    g.setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    g.setRecordSource(
        "SELECT PE81DNI, PE81LETR, PE81NOM, PE81APE1, PE81APE2, PE81OK, PE81TITU, PE81DILI,"
        " PE81FCOM, PE81ENTI, PE81ANIF, PE81ACTI, PE81COST, PE81HIMP, PE81NIF, PE81DISC,"
        " PE81NEXP, PE81IDAC, PE81IDGA FROM TBBS81PE" +
        kClaveProfesores);
    g.setParameters(Clave_Profesores(ocultos_[QStringLiteral("txtIDGA")]->text()));
    g.rebind(true);
    const int tw = kestro::ui::TwipsPerPixel;
    const int captions[] = {21, 22, 23, 24, 25};
    for (int c = 1; c <= 5; ++c) g.setColumnCaption(c, Texto(captions[c - 1]));
    g.setColumnWidth(1, 75 * tw);
    g.setColumnWidth(2, 30 * tw);
    // Widths are worked out in pixels and turned into twips when set. The 75 and 30 belong to
    // columns 1 and 2, and 20 more stay free: a grid 425 wide leaves 300, so each name column gets
    // 100.
    const int tercio = (g.width() - 75 - 30 - 20) / 3;
    for (int c = 3; c <= 5; ++c) g.setColumnWidth(c, tercio * tw);
    // The other fourteen columns are read with the row but given no width. A column added to the
    // SELECT moves this range.
    for (int c = 6; c <= 19; ++c) g.setColumnWidth(c, 0);
    // A teacher is told by the DNI, its letter and the names, read whole.
    for (int c = 1; c <= 5; ++c) g.setColumnWholeValues(c, true);
    Estilos_Lista(g);
    // Modifying and deleting need a row to work on, so both buttons go away when the list is
    // empty.
    botones_[11]->setVisible(g.rowCount() > 0);
    botones_[12]->setVisible(g.rowCount() > 0);
}

// Goes back from the teachers list to the invoice, enabling its boxes again for the invoice's own
// mode, vmsModo, which is separate from vmsModoProfesor.
void frmTRFA::pm_Volver_Profesorado() {
    Al_Frente(1);
    pm_Habilita_Factura(vmsModo);
    marcos_[1]->resize(marcos_[1]->width(), marcos_[0]->height());
    marcos_[1]->setEnabled(true);
    // Focus is asked for after the enabling steps because Qt ignores setFocus on a disabled
    // widget.
    datos_[0]->setFocus();
    vmiFilaProfesor = 0;
}

// Button 10 adds, 11 modifies and any other value deletes. The later steps depend on each other:
// pm_Lee_Profesor loads the record, the combos are then placed from the hidden codes, and
// pm_Habilita_Profesor comes last because it reads the title chosen in the combo.
void frmTRFA::pm_Abre_Profesor(int piBoton) {
    QLineEdit* dni = ocultos_[QStringLiteral("txtDNIPROFESOR")];
    // Adding needs no selection. The other modes need a current row, where 0 means none, and a DNI
    // in it, since that DNI completes the key.
    if (piBoton != 10 &&
        (profesorado_->currentRow() == 0 || Texto_Celda(profesorado_->value(1)).isEmpty())) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    if (piBoton == 10) {
        vmsModoProfesor = QStringLiteral("A");
        marcos_[3]->setTitle(Texto(9015).toUpper());
        // The hidden DNI is part of the key pm_Lee_Profesor reads by, so an add must not carry
        // over that of the teacher opened before.
        dni->clear();
    } else {
        vmsModoProfesor = piBoton == 11 ? QStringLiteral("M") : QStringLiteral("B");
        marcos_[3]->setTitle(Texto(piBoton == 11 ? 9003 : 9014).toUpper());
        dni->setText(Texto_Celda(profesorado_->value(1)));
    }
    const bool borrar = vmsModoProfesor == QLatin1String("B");
    botones_[14]->setText(Texto(borrar ? 9014 : 9016));
    botones_[14]->setIcon(
        Icono_Recurso(borrar ? QStringLiteral("BORRAR") : QStringLiteral("ACEPTAR")));
    // Kept for pm_Volver_Profesor, which uses it with the DNI to find the row again after the list
    // is reloaded.
    if (!borrar) vmiFilaProfesor = profesorado_->currentRow();
    // The delete view hides the recovery and the work report; the others show them.
    botones_[15]->setVisible(!borrar);
    botones_[21]->setVisible(!borrar && Codigo(0) == QLatin1String("06"));
    Al_Frente(3);
    pm_Lee_Profesor();
    pm_Carga_Combos_Profesor();
    pm_Habilita_Profesor(vmsModoProfesor);
    if (vmsModoProfesor == QLatin1String("A")) datos_[11]->setFocus();
    // The DNI and its letter are locked when modifying, so typing starts at the first box after
    // them.
    if (vmsModoProfesor == QLatin1String("M")) datos_[13]->setFocus();
}

// Besides reading the teacher, this leaves the query and the six key values in vmsSQLProfesor and
// vmvClaveProfesor, which fmb_Graba_Profesor writes with. It has to run before any save, and both
// are set even when the connection can't be opened.
void frmTRFA::pm_Lee_Profesor() {
    vmsSQLProfesor = "SELECT * FROM TBBS81PE" + kClaveProfesores + " AND PE81DNI=?";
    vmvClaveProfesor = Clave_Profesores(ocultos_[QStringLiteral("txtIDGA")]->text());
    vmvClaveProfesor.emplace_back(ocultos_[QStringLiteral("txtDNIPROFESOR")]->text());
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    T_RegistroPtr leido =
        datos.Lee_Registro(conexion, QStringLiteral("TBBS81PE"), vmsSQLProfesor, vmvClaveProfesor);
    if (leido) {
        vmcColProfesor = leido;
        datos.Carga_Datos_Formulario(this, vmcColProfesor);
    }
}

void frmTRFA::pm_Carga_Combos_Profesor() {
    {
        // Clearing and filling the combo must not look like a choice by the user. The blocker
        // lasts only to the end of this block, so the selection made afterwards does emit its
        // signals.
        QSignalBlocker bloqueo(combos_[3]);
        combos_[3]->clear();
        Carga_Combo(combos_[3], QStringLiteral("T01_Titulaciones_Academicas"), "CODIGO",
                    En_Euskera() ? "DESC_EUS" : "DESC_CAS", {}, {}, true);
        combos_[3]->setCurrentIndex(-1);
    }
    pm_Selecciona_Codigos_Profesor();
}

// Places both combos from the codes in the hidden boxes. A code not found in the list gives a
// negative entry and leaves the combo as it was.
void frmTRFA::pm_Selecciona_Codigos_Profesor() {
    const QString titulo = ocultos_[QStringLiteral("txtTITUPRIN")]->text();
    if (const int e = Entrada_Del_Codigo(combos_[3], titulo, 2); e >= 0)
        combos_[3]->setCurrentIndex(e);
    // Only titles 09 and 10 have a degree to choose. For the rest the degree combo is locked and
    // its stored code isn't looked up.
    if (titulo != QLatin1String("09") && titulo != QLatin1String("10")) {
        combos_[4]->setEnabled(false);
        return;
    }
    // The degree comes after the title because pm_Titulo drops the degree selection and reloads
    // its list.
    const QString grado = ocultos_[QStringLiteral("txtDIPLOMATURA")]->text();
    if (const int e = Entrada_Del_Codigo(combos_[4], grado, 4); e >= 0)
        combos_[4]->setCurrentIndex(e);
}

// Adapts the degree combo to a title code. The selection is dropped in both branches, so a degree
// picked under the former title isn't collected with the new one.
void frmTRFA::pm_Titulo(const QString& psCodigo) {
    if (psCodigo == QLatin1String("09") || psCodigo == QLatin1String("10")) {
        combos_[4]->setEnabled(true);
        combos_[4]->setCurrentIndex(-1);
        pm_Carga_Titulaciones(psCodigo);
    } else {
        combos_[4]->setCurrentIndex(-1);
        combos_[4]->setEnabled(false);
    }
}

void frmTRFA::pm_Carga_Titulaciones(const QString& psCodigo) {
    QComboBox* grados = combos_[4];
    grados->clear();
    // The blank entry lets the user go back to no degree. For a code other than 09 or 10 it is the
    // only entry.
    grados->addItem(QString());
    const QString tabla = psCodigo == QLatin1String("09") ? QStringLiteral("T13_Tipos_Diplomaturas")
                          : psCodigo == QLatin1String("10")
                              ? QStringLiteral("T14_Tipos_Licenciaturas")
                              : QString();
    if (!tabla.isEmpty())
        Carga_Combo(grados, tabla, "CODIGO", En_Euskera() ? "DESC_EUS" : "DESC_CAS", {}, {}, false);
    // Qt selects the first item added to an empty combo, so the selection is taken away once the
    // list is filled.
    grados->setCurrentIndex(-1);
}

// The reverse of pm_Selecciona_Codigos_Profesor: it takes the codes from the combos to the hidden
// boxes. pm_Grabar_Profesor calls it before checking the mandatory fields and writing.
void frmTRFA::pm_Recoge_Codigos_Profesor() {
    ocultos_[QStringLiteral("txtTITUPRIN")]->setText(Codigo(3));
    ocultos_[QStringLiteral("txtDIPLOMATURA")]->setText(Codigo(4, 4));
}

// Locks or opens the teacher's boxes for A, M or B; another mode changes nothing. When adding, the
// degree combo stays as pm_Selecciona_Codigos_Profesor or pm_Titulo left it.
void frmTRFA::pm_Habilita_Profesor(const QString& psModo) {
    const bool anadir = psModo == QLatin1String("A");
    const bool modificar = psModo == QLatin1String("M");
    if (!anadir && !modificar && psModo != QLatin1String("B")) return;
    // Boxes 11 and 12 hold the DNI and its letter, which identify a stored teacher, so they open
    // only when adding. Boxes 13 to 18 open when modifying too.
    for (int i = 11; i <= 18; ++i) datos_[i]->setEnabled(anadir || (modificar && i >= 13));
    // A teacher about to be deleted shows every box greyed, the management
    // hours and their amount too (locked, they are never typed in).
    for (int i : {6, 7, 8, 9, 13, 14}) numeros_[i]->setEnabled(anadir || modificar);
    combos_[3]->setEnabled(anadir || modificar);
    if (modificar) {
        // The degree follows the title now shown in the combo, so the combos must be placed before
        // this call.
        const QString t = Codigo(3);
        combos_[4]->setEnabled(t == QLatin1String("09") || t == QLatin1String("10"));
        botones_[14]->setText(Texto(9016));
        botones_[14]->setIcon(Icono_Recurso(QStringLiteral("ACEPTAR")));
    } else if (!anadir) {
        combos_[4]->setEnabled(false);
        botones_[14]->setText(Texto(9014));
        botones_[14]->setIcon(Icono_Recurso(QStringLiteral("BORRAR")));
    }
}

bool frmTRFA::fmb_Valida_DNI_Profesor() {
    // The result is 0 for a valid DNI and otherwise the number of the message text. It also tells
    // where the focus goes: 8003 to the DNI box, any other number to the letter.
    const int texto = facturas::Valida_DNI_Profesor(datos_[11]->text(), datos_[12]->text());
    if (texto == 0) return true;
    QLineEdit* campo = datos_[texto == 8003 ? 11 : 12];
    campo->setFocus();
    Muestra_Mensaje(Texto(texto), TI_Error);
    return false;
}

// Box 7 is the cost per hour, 8 the training hours and 13 the management hours. With 30, 10 and 2
// the training amount in box 9 is 300, and the management amount in 14 is 60.
void frmTRFA::pm_Recalcula_Profesor() {
    if (Formatea_Numero(numeros_[7]->text()).isEmpty() ||
        Formatea_Numero(numeros_[8]->text()).isEmpty()) {
        // Without a cost or training hours no amount holds, so all three are blanked instead of
        // showing the previous products.
        for (int n : {9, 14, 34}) numeros_[n]->clear();
        return;
    }
    numeros_[9]->setText(facturas::Producto(numeros_[8]->text(), numeros_[7]->text()));
    const QString gestion = facturas::Producto(numeros_[13]->text(), numeros_[7]->text(), true);
    numeros_[14]->setText(gestion);
    // Box 34 is the amount printed on the certificate and must match box 14.
    numeros_[34]->setText(gestion);
}

// Completes the hidden key boxes from the current company, file, action and invoice, then writes
// the record. Returns false when an added DNI is already on the invoice or the write fails;
// pbMensaje only decides whether success is announced.
bool frmTRFA::fmb_Graba_Profesor(bool pbMensaje) {
    ocultos_[QStringLiteral("txtNIFPROFESOR")]->setText(vgsEntNIF);
    ocultos_[QStringLiteral("txtDISCRIPROFESOR")]->setText(vgsEntDiscri);
    ocultos_[QStringLiteral("txtNUMEXPPROFESOR")]->setText(QString::number(vgiAccExpediente));
    ocultos_[QStringLiteral("txtIDACPROFESOR")]->setText(QString::number(vgiAccId));
    const QString idga = ocultos_[QStringLiteral("txtIDGA")]->text();
    ocultos_[QStringLiteral("txtIDGAPROFESOR")]->setText(idga);
    // The repeat check is for adding only: when modifying, the teacher's own row would count as
    // one and stop the save.
    if (vmsModoProfesor == QLatin1String("A")) {
        ocultos_[QStringLiteral("txtDNIPROFESOR")]->setText(datos_[11]->text());
        const auto repetidos = facturas::Profesores_Con_DNI(idga, datos_[11]->text());
        if (repetidos && *repetidos >= 1) {
            Muestra_Mensaje(Texto(8018), TI_Informacion);
            datos_[11]->setFocus();
            return false;
        }
    }
    const bool escrito =
        Escribe(QStringLiteral("TBBS81PE"), vmsSQLProfesor, vmcColProfesor, vmvClaveProfesor);
    if (escrito && pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return escrito;
}

// The total is obtained anew rather than added up from the list, so it is called after each save,
// delete or return to the list.
void frmTRFA::pm_Suma_Profesorado() {
    numeros_[1]->setText(Formatea_Numero(fm_Obtener_Importe_Imputado_Profesorado()));
}

// Checks the DNI, collects the combo codes, looks for empty mandatory fields and writes.
// vmbOKProfesor starts as true and turns false only when the user agrees to save an incomplete
// teacher.
void frmTRFA::pm_Grabar_Profesor() {
    vmbOKProfesor = true;
    if (!fmb_Valida_DNI_Profesor()) return;
    pm_Recoge_Codigos_Profesor();
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcColProfesor, vmaEnlacesProfesor, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) {
            // Points frente_ at the frame holding the empty field, when the user chooses to
            // complete it. There is no break, so if frames are nested the last match wins, with 3
            // tested last.
            for (int m : {6, 7, 3})
                if (marcos_[m]->isAncestorOf(vacio)) frente_ = m;
            return;
        }
        vmbOKProfesor = false;
    }
    // The box is set before the write so that the saved record carries the outcome of this check.
    okProfesor_->setChecked(vmbOKProfesor);
    // A teacher just added becomes one being modified. Otherwise a second save would be taken as
    // another add, and the repeat check would find the row just written.
    if (fmb_Graba_Profesor(true) && vmsModoProfesor == QLatin1String("A")) {
        vmsModoProfesor = QStringLiteral("M");
        // The key built on opening had an empty DNI. fmb_Graba_Profesor has put the typed one in
        // the hidden box, so the key is rebuilt to reach the new row.
        vmvClaveProfesor = Clave_Profesores(ocultos_[QStringLiteral("txtIDGA")]->text());
        vmvClaveProfesor.emplace_back(ocultos_[QStringLiteral("txtDNIPROFESOR")]->text());
        // From now on the row's key is stored: the DNI is locked as when modifying.
        marcos_[3]->setTitle(Texto(9003).toUpper());
        pm_Habilita_Profesor(vmsModoProfesor);
    }
    pm_Suma_Profesorado();
}

void frmTRFA::pm_Borrar_Profesor() {
    // Two separate questions are asked, and the && chain stops at the first refusal: the delete
    // runs only after both are accepted. If it fails, the teacher stays on screen.
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) == TR_Si &&
        Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) == TR_Si &&
        facturas::Borra_Profesor(ocultos_[QStringLiteral("txtIDGA")]->text(),
                                 ocultos_[QStringLiteral("txtDNIPROFESOR")]->text())) {
        Espera(2);
        pm_Carga_Profesorado();
        vmsModoProfesor.clear();
        Al_Frente(2);
        pm_Limpia_Campos(QStringLiteral("P"));
        // The deleted row can't be selected again, so the list goes to its first row, if one is
        // left.
        if (profesorado_->rowCount() > 0) {
            profesorado_->setCurrentRow(1);
            Colorea_Fila(*profesorado_);
        }
        profesorado_->setFocus();
    }
    pm_Suma_Profesorado();
}

void frmTRFA::pm_Volver_Profesor() {
    // Declining to leave returns before anything is cleared, so the teacher stays open with the
    // unsaved changes.
    if (Hay_Cambios(this, vmcColProfesor) && !Confirma_Salir_Sin_Grabar()) return;
    Al_Frente(2);
    vmsModoProfesor.clear();
    pm_Limpia_Campos(QStringLiteral("P"));
    for (int i : {3, 4}) {
        // Emptying the combos would otherwise signal a change of title or degree while the screen
        // is being left.
        QSignalBlocker bloqueo(combos_[i]);
        combos_[i]->clear();
    }
    pm_Suma_Profesorado();
    pm_Carga_Profesorado();
    ListGrid& g = *profesorado_;
    if (g.rowCount() > 0) {
        // The teacher worked on, by identity number, wherever the list has them.
        const QString dni = ocultos_[QStringLiteral("txtDNIPROFESOR")]->text();
        // Saving or adding can move a teacher within the reloaded list, so the DNI in column 1 is
        // what is searched for. The row noted on opening goes along as the last argument, and an
        // empty DNI is passed as null.
        vmiFilaProfesor = listas::Fila_Trabajada(
            g, {{1, dni.isEmpty() ? Value::null() : Value(dni)}}, vmiFilaProfesor);
        g.setCurrentRow(vmiFilaProfesor);
        Colorea_Fila(g);
    }
    g.setFocus();
}

// Data passes through globals: vgsPantallaLlamante tells the modal screen who calls, and the
// chosen record comes back in vgcReparRegistro. That record is released afterwards so a later call
// can't pick up an old choice.
void frmTRFA::pm_Recuperar_Profesor() {
    vgsPantallaLlamante = QStringLiteral("FRM81PE");
    Formularios::Muestra_Modal(QStringLiteral("FrmREPAR"));
    if (vgbReparElegido && vgcReparRegistro) pm_Volcar_Profesor_Recuperado(vgcReparRegistro);
    vgcReparRegistro.reset();
    // The DNI box is open only when adding; when modifying, the focus is left alone.
    if (datos_[11]->isEnabled()) datos_[11]->setFocus();
}

// Loads a recovered teacher into the form through a filtered copy, leaving the record received as
// it was. Fields whose Count is below 1 are passed over, so they don't reach the form.
void frmTRFA::pm_Volcar_Profesor_Recuperado(const T_RegistroPtr& pcRegistro) {
    // When modifying, the row's key DNI stays the teacher's own.
    const bool modificar = vmsModoProfesor == QLatin1String("M");
    auto copia = std::make_shared<T_Registro>(pcRegistro->Tabla());
    for (const T_Campo& c : pcRegistro->Campos()) {
        if (c.Count() < 1) continue;
        const QString n = c.Nombre().toUpper();
        if (modificar && (n == QLatin1String("PE81DNI") || n == QLatin1String("PE81LETR")))
            continue;
        copia->Add(c);
    }
    Acceso_Datos().Carga_Datos_Formulario(this, copia);
    // The recovered record may bring other title and degree codes, so the combos are placed again
    // from the hidden boxes.
    pm_Carga_Combos_Profesor();
}

// --- Work report and certificate -------------------------------------------------------

void frmTRFA::pm_Calcula_Parte_Trabajo() {
    QStringList campos;
    for (int n = 19; n <= 31; ++n) campos << numeros_[n]->text();
    const facturas::Parte_Trabajo r = facturas::Calcula_Parte_Trabajo(campos);
    numeros_[25]->setText(r.dhat);
    numeros_[30]->setText(r.dhpl);
    numeros_[32]->setText(r.gestion);
    numeros_[33]->setText(r.formacion);
}

void frmTRFA::pm_Conmuta_Certificado() {
    // An empty or unreadable number counts as 0, so the certificate button shows only with
    // management hours above zero.
    const bool gestion = facturas::Lee_Numero(numeros_[32]->text()).value_or(0) > 0;
    etiquetas_[68]->setVisible(gestion);
    botones_[26]->setVisible(gestion);
}

// Takes the work report's hours to the teacher: box 33 to the training hours and 32 to the
// management hours. With 25 per hour, 12 and 3 give amounts of 300 and 75.
void frmTRFA::pm_Volver_Parte() {
    // If both results are empty the teacher's own hours are kept. One filled result is enough to
    // copy both, and the blank one then empties its box.
    if (!numeros_[33]->text().isEmpty() || !numeros_[32]->text().isEmpty()) {
        numeros_[8]->setText(numeros_[33]->text());
        numeros_[9]->setText(facturas::Producto(numeros_[7]->text(), numeros_[8]->text(), true));
        numeros_[13]->setText(numeros_[32]->text());
        const QString gestion = facturas::Producto(numeros_[7]->text(), numeros_[13]->text(), true);
        numeros_[14]->setText(gestion);
        numeros_[34]->setText(gestion);
    }
    Al_Frente(1);
    Al_Frente(3);
}

// Drops the first five characters, the code and its separator: "06 - Material" gives "Material". A
// shorter entry, or no selection, gives an empty text.
QString frmTRFA::Concepto() const { return combos_.at(0)->currentText().mid(5); }

void frmTRFA::pm_Abre_Certificado() {
    datos_[19]->setText(facturas::Numero_Expediente(vgiAccExpediente));
    datos_[20]->setText(vgsEntRazon);
    datos_[21]->setText(vgsEntFJ + vgsEntNIF);
    datos_[22]->setText(vgsAccNombre);
    // Must come before boxes 23 to 25 are filled, since they show the members it loads.
    pm_Carga_Persona_Autorizada();
    datos_[23]->setText(vmsAutorizadoNombre);
    datos_[24]->setText(vmsAutorizadoDNI);
    datos_[25]->setText(vmsAutorizadoLetra);
    datos_[26]->setText(Texto(8309));  // the authorised person
    datos_[27]->setText(Concepto() + " - " + datos_[10]->text());
    // Worked out again from the cost and the management hours, so the certificate doesn't depend
    // on an earlier recalculation.
    numeros_[34]->setText(facturas::Producto(numeros_[7]->text(), numeros_[13]->text(), true));
    Al_Frente(7);
}

// Reads into locals first, so a failed read leaves the person loaded before untouched.
bool frmTRFA::pm_Carga_Persona_Autorizada() {
    QString dni, letra, nombre;
    if (!facturas::Lee_Persona_Autorizada(&dni, &letra, &nombre)) return false;
    vmsAutorizadoDNI = dni;
    vmsAutorizadoLetra = letra;
    vmsAutorizadoNombre = nombre;
    return true;
}

// Prints the certificate from what the screen shows, so pm_Abre_Certificado must have filled its
// boxes. Success returns from inside the try; the message at the end is reached only through a
// catch.
void frmTRFA::pm_Imprime_Certificado() {
    QString texto;
    try {
        kestro::report::ReportControl& informe = Informe();
        // The control is shared with other reports, so whatever the last one set is cleared before
        // this one is prepared.
        informe.reset();
        // One file per language, as the program's other reports.
        informe.setReportFile(Carpeta_Programa() + "/RPT/CERJGGF" + vgsIdioma + ".rpt");
        // The report engine reads its values through a database: the training one.
        informe.setDataFile(0, vgsRutaBases + vgsBaseFormacion);
        const QString profesor = datos_[11]->text() + " " + datos_[12]->text() + " - " +
                                 datos_[13]->text() + " " + datos_[14]->text() + " " +
                                 datos_[15]->text();
        // Each entry pairs a formula's number with its name and value. The numbers skip 7 and 8,
        // so they are written out and can't be taken from the position in the table.
        const std::pair<int, std::pair<const char*, QString>> formulas[] = {
            {1, {"IDIOMA", vgsIdioma}},
            {2, {"PE82CENE", datos_[19]->text()}},
            {3, {"PE82CECE", datos_[20]->text()}},
            {4, {"PE82CENIF", datos_[21]->text()}},
            {5, {"PE82CECU", datos_[22]->text()}},
            {6, {"PE82CENA", datos_[23]->text()}},
            {9, {"PE82CEDNI", datos_[24]->text()}},
            {10, {"PE82CELE", datos_[25]->text()}},
            {11, {"PE82CECA", datos_[26]->text()}},
            {12, {"PE82CEIM", numeros_[34]->text()}},
            {13, {"PE82NDOC", datos_[0]->text()}},
            {14, {"CONCEPTO", Concepto()}},
            {15, {"PROFESOR", profesor}}};
        for (const auto& [n, f] : formulas)
            informe.setFormula(n, Formula(QLatin1String(f.first), f.second));
        informe.setOutputA(0);
        informe.setOutputB(2);
        informe.setOutputC(1);
        informe.run(1);
        return;
    } catch (const kestro::report::ReportError& e) {
        // A file named in the error comes first, then the missing printer with its own text; any
        // other failure shows its number and description.
        texto = !e.file().isEmpty() ? Fichero_No_Guardado(e)
                : e.number() == kestro::report::errors::NoPrinter
                    ? Texto(8084)
                    : QString::number(e.number()) + " - " + e.description();
    } catch (const kestro::data::ProviderError& e) {
        texto = QString::number(e.number()) + " - " + e.description();
    }
    Muestra_Mensaje(texto, TI_Error);
}
