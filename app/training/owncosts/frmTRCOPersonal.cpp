// The own-staff records of the own-costs screen, with the staff member's work
// report and general-expenses certificate.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/owncosts/CostesPropios.h"
#include "app/training/owncosts/frmTRCO.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;
using kestro::ui::ListGrid;
using listas::Texto_Celda;

namespace {

// Columns of the staff record by control: txtDato, then txtNumero.
const std::pair<int, const char*> kDatos[] = {
    {0, "PE82DNIG"},   {1, "PE82LETG"},  {2, "PE82NOM"},    {3, "PE82APE1"},  {4, "PE82APE2"},
    {10, "PE82TAEO"},  {11, "PE82NDOC"}, {5, "PE82FCOM"},   {6, "PE82ENTI"},  {7, "PE82ACTI"},
    {13, "PE82CENE"},  {14, "PE82CECE"}, {15, "PE82CENIF"}, {16, "PE82CECU"}, {17, "PE82CENA"},
    {18, "PE82CEDNI"}, {19, "PE82CELE"}, {20, "PE82CECA"},  {21, "PE81CECO"}};
// The index is a position in numeros_, the second string the column it holds. Indexes 11 to 18
// have no entry, so pm_Asigna_Campos sets no Tag on them. Adding a column here is enough to tag
// its box, provided that the position exists in numeros_.
const std::pair<int, const char*> kNumeros[] = {
    {0, "PE82SBME"},  {1, "PE82NPAG"},  {2, "PE82SBAN"},  {3, "PE82SSPO"},  {4, "PE82SSIM"},
    {5, "PE82CBTO"},  {6, "PE82HTRA"},  {7, "PE82PHOR"},  {8, "PE82HIMP"},  {9, "PE82COIM"},
    {10, "PE82ANIF"}, {19, "PE82HPAF"}, {20, "PE82HIAF"}, {21, "PE82HPPA"}, {22, "PE82HCPA"},
    {23, "PE82MHDA"}, {24, "PE82NALT"}, {25, "PE82DHAT"}, {26, "PE82HTG"},  {27, "PE82HPEE"},
    {28, "PE82MHTA"}, {29, "PE82NALP"}, {30, "PE82DHPL"}, {31, "PE82NHDT"}, {32, "PE82THDG"},
    {33, "PE82THDF"}, {34, "PE82CEIM"}};

}  // namespace

// Start of the column names of the section in use, so one set of read and delete routines serves
// the three tables. With vmiSeccion at 2, Prefijo() + "NIF" gives LO82NIF; at 1 it gives PE82NIF.
QString frmTRCO::Prefijo() const {
    return vmiSeccion == 2   ? QStringLiteral("LO82")
           : vmiSeccion == 3 ? QStringLiteral("EQ82")
                             : QStringLiteral("PE82");
}

// Copies the keys of the entity, file and action in use into their boxes. pm_Graba_Personal calls
// it before the write, because the record takes its values from the widgets.
void frmTRCO::Pon_Claves() {
    txtNIF->setText(vgsEntNIF);
    txtDISCRI->setText(vgsEntDiscri);
    txtNUMEXP->setText(QString::number(vgiAccExpediente));
    txtIDAC->setText(QString::number(vgiAccId));
}

// Reads one detail row by its five keys and shows it on the form. The last key comes from the
// section's own identifier box, so the caller must fill that box first. When no record comes back,
// vmcColeccion and the widgets stay as they were and the result is false.
bool frmTRCO::Lee_Detalle(const QString& psTabla) {
    const QString p = Prefijo();
    const QString id = vmiSeccion == 1   ? QStringLiteral("IDPE")
                       : vmiSeccion == 2 ? QStringLiteral("IDLO")
                                         : QStringLiteral("IDEQ");
    const QLineEdit* caja = vmiSeccion == 1 ? txtIDPE : vmiSeccion == 2 ? txtIDLO : txtIDEQ;
    // Builds one condition per key: for TBBS82PE in section 1, c("NIF") gives
    // [TBBS82PE].[PE82NIF]=?. The table and column names are joined as text, while the key values
    // travel as parameters.
    const auto c = [&](const QString& col) { return "[" + psTabla + "].[" + p + col + "]=?"; };
    // The statement and its parameters are kept in members because Graba_Detalle uses the same
    // pair to write the row back. Another read in between would point the write at another row.
    vmsSql = "SELECT * FROM " + psTabla + " WHERE " + c("NIF") + " AND " + c("DISC") + " AND " +
             c("NEXP") + " AND " + c("IDAC") + " AND " + c(id);
    // The order must follow the question marks of the statement: NIF, DISC, NEXP, IDAC and then
    // the section's identifier.
    vmaParametros = {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente),
                     Value(vgiAccId), Value(caja->text())};
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO con(datos, vgsRutaBases + vgsBasePrograma);
    if (!con) return false;
    T_RegistroPtr leido = datos.Lee_Registro(con, psTabla, vmsSql, vmaParametros);
    if (leido) {
        vmcColeccion = leido;
        datos.Carga_Datos_Formulario(this, vmcColeccion);
    }
    return static_cast<bool>(leido);
}

// Writes the form back to the row last read by Lee_Detalle, through the statement and parameters
// kept there. False means that nothing was reported as written: no record read, a date refused, no
// connection or a failed write.
bool frmTRCO::Graba_Detalle(const QString& psTabla) {
    // Never a row that was not read first.
    if (!vmcColeccion) return false;
    // The dates are checked before the widgets' values go into the record, so a refused date
    // leaves the record as it was read.
    if (!Fechas_Registro_Validas(this, vmcColeccion, 8014, TI_Error)) return false;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO con(datos, vgsRutaBases + vgsBasePrograma);
    if (!con) return false;
    // Created before the record takes the widgets' values, and told of the write only once it has
    // succeeded. Moving it below the next line would let the record change before the guard
    // exists.
    Registro_Sin_Grabar sinGrabar(vmcColeccion);
    datos.Guarda_Datos_Formulario(this, vmcColeccion);
    const bool escrito = datos.Escribe_Registro(con, psTabla, vmsSql, vmcColeccion, vmaParametros);
    if (escrito) sinGrabar.Grabado();
    return escrito;
}

// Deletes the one row whose four shared keys match the action in use and whose psId column equals
// psValor. psId comes without the section's prefix: "IDPE" becomes PE82IDPE in section 1.
bool frmTRCO::Borra_Detalle(const QString& psTabla, const QString& psId, const QString& psValor) {
    const QString p = Prefijo();
    const auto c = [&](const QString& col) { return "[" + psTabla + "].[" + p + col + "]=?"; };
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO con(datos, vgsRutaBases + vgsBasePrograma);
    if (!con) return false;
    RecordsetPtr rs;
    datos.RsADO(rs, con,
                "DELETE FROM " + psTabla + " WHERE " + c("NIF") + " AND " + c("DISC") + " AND " +
                    c("NEXP") + " AND " + c("IDAC") + " AND " + c(psId),
                {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId),
                 Value(psValor)});
    Espera(2);
    return true;
}

// Ties each control to its column through the Tag property, which is how a record and the form are
// matched when loading and saving. It has to run before the first Lee_Detalle, or the boxes have
// no column to be filled from.
void frmTRCO::pm_Asigna_Campos() {
    txtNIF->setProperty("Tag", QStringLiteral("PE82NIF"));
    txtDISCRI->setProperty("Tag", QStringLiteral("PE82DISC"));
    txtNUMEXP->setProperty("Tag", QStringLiteral("PE82NEXP"));
    txtIDAC->setProperty("Tag", QStringLiteral("PE82IDAC"));
    txtIDPE->setProperty("Tag", QStringLiteral("PE82IDPE"));
    txtPE82TACT->setProperty("Tag", QStringLiteral("PE82TACT"));
    txtTITUPRIN->setProperty("Tag", QStringLiteral("PE82TITU"));
    txtDIPLOMATURA->setProperty("Tag", QStringLiteral("PE82DILI"));
    chkPE82OK->setProperty("Tag", QStringLiteral("PE82OK"));
    // datos_ and numeros_ must already hold a control at each index named in the two tables, since
    // the pointer is used without a check.
    for (const auto& [i, col] : kDatos) datos_[i]->setProperty("Tag", QLatin1String(col));
    for (const auto& [i, col] : kNumeros) numeros_[i]->setProperty("Tag", QLatin1String(col));
}

// Opens a staff record from the cost list: button 7 adds, 8 modifies and any other value deletes.
// The record is read before the screen changes, so a failed read leaves the user on the list with
// the former record still in vmcColeccion.
void frmTRCO::pm_Abre_Personal(int piBoton) {
    ListGrid& g = *costes_;
    // Column 23 of the list carries the record's identifier. With no current row it stays empty,
    // and only an add can go on from there.
    const QString id = g.currentRow() ? Texto_Celda(g.value(23)) : QString();
    if (piBoton != 7 && id.isEmpty()) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    int16_t nuevo = 0;
    if (piBoton == 7) {
        // Refused when the identifiers are used up (reported) or cannot be read.
        nuevo =
            Siguiente_Numero(QStringLiteral("[TBBS82PE].[PE82IDPE]"), QStringLiteral("TBBS82PE"));
        if (nuevo == 0) return;
    }
    const QString modo = piBoton == 7   ? QStringLiteral("A")
                         : piBoton == 8 ? QStringLiteral("M")
                                        : QStringLiteral("B");
    const int texto = piBoton == 7 ? 9015 : piBoton == 8 ? 9003 : 9014;
    // Must come before pm_Lee_Personal, because Lee_Detalle takes the last key from this box. For
    // an add the number has no row yet, so the read has to hand back a record even then, or the
    // add stops below.
    txtIDPE->setText(piBoton == 7 ? QString::number(nuevo) : id);
    // A detail whose record cannot be read is not opened.
    const T_RegistroPtr anterior = vmcColeccion;
    vmcColeccion.reset();
    if (!pm_Lee_Personal()) {
        vmcColeccion = anterior;
        return;
    }
    Muestra_Marco(2);
    vmsModo = modo;
    marcos_[2]->setTitle(marcos_[1]->title() + " - " + Texto(texto).toUpper());
    // A new record is expected after the last row of the list: with 4 rows the position kept is 5.
    // pm_Volver_Personal uses it to select the row after reloading. A delete leaves the former
    // position untouched.
    if (piBoton == 7) vgiFilaGrid = int16_t(g.rowCount() + 1);
    if (piBoton == 8) vgiFilaGrid = int16_t(g.currentRow());
    // The same button confirms all three modes, so its text and icon change to the delete ones
    // when the record is opened for deletion.
    botones_[11]->setText(Texto(piBoton == 9 ? 9014 : 9016));
    botones_[11]->setIcon(
        Icono_Recurso(piBoton == 9 ? QStringLiteral("BORRAR") : QStringLiteral("ACEPTAR")));
    marcos_[4]->hide();
    notas_->setVisible(piBoton == 7);
    // The lists are set from the record just read. pm_Concepto_Registro below reads the text of
    // combos_[0], so it has to stay after this call.
    pm_Carga_Combos();
    pm_Habilita_Personal(vmsModo);
    pm_Aplica_Combo(0);
    pm_Concepto_Registro();
    // A record opened for deletion has this box disabled by pm_Habilita_Personal, so it gets no
    // focus.
    if (vmsModo != QLatin1String("B")) datos_[0]->setFocus();
    // A new record starts with the current entity's name in PE82ENTI. It is set after the read,
    // which would otherwise overwrite it.
    if (vmsModo == QLatin1String("A")) datos_[6]->setText(vgsEntRazon);
    pm_Formato_Numeros({5, 7, 9});
}

// Wraps Lee_Detalle for the staff table. After a failed read datos_[21] keeps its text, as the
// other boxes do.
bool frmTRCO::pm_Lee_Personal() {
    const bool leido = Lee_Detalle(QStringLiteral("TBBS82PE"));
    // The concept has no column: nothing of another record's may stay in it.
    if (leido) datos_[21]->clear();
    return leido;
}

// Sets which controls can be used in each mode: "A" and "M" allow editing, "B" shows the record
// locked and hides two buttons. Any other mode only hides the controls listed first and leaves the
// rest as they are.
void frmTRCO::pm_Habilita_Personal(const QString& psModo) {
    for (int i : {11, 12, 29, 31, 32}) etiquetas_[i]->hide();
    for (int i : {0, 1, 10}) numeros_[i]->hide();
    datos_[5]->hide();
    datos_[7]->hide();
    const bool a = psModo == QLatin1String("A"), m = psModo == QLatin1String("M"),
               b = psModo == QLatin1String("B");
    if (!a && !m && !b) return;
    const bool activo = !b;
    datos_[11]->setEnabled(activo);
    for (int i = 0; i <= 7; ++i) datos_[i]->setEnabled(activo);
    for (int i = 0; i <= 10; ++i) numeros_[i]->setEnabled(activo);
    combos_[0]->setEnabled(activo);
    combos_[1]->setEnabled(activo);
    // In mode "M" combos_[2] is left as it stands: only an add enables it here and only a delete
    // disables it.
    if (a) combos_[2]->setEnabled(true);
    if (b) combos_[2]->setEnabled(false);
    botones_[19]->setVisible(activo);
    botones_[20]->setVisible(activo);
    if (b && datos_[10]->isVisible()) datos_[10]->setEnabled(false);
}

// Goes back to the list, asking first when the record has changes not yet saved; refusing keeps
// the user on the detail. The list is reloaded before the row is selected, so the selection works
// on the fresh rows.
void frmTRCO::pm_Volver_Personal() {
    if (vmcColeccion && Hay_Cambios(this, vmcColeccion) && !Confirma_Salir_Sin_Grabar()) return;
    Muestra_Marco(1);
    vmsModo.clear();
    pm_Carga_Costes();
    Selecciona_Fila(costes_, vgiFilaGrid, Clave_Registro(costes_));
    costes_->setFocus();
}

// Runs the confirm button according to the mode: "B" deletes, "A" and "M" check and save, and
// anything else does nothing. Errors found by fmb_Valida_Personal stop the save, whereas an empty
// obligatory field only asks whether to save the record as incomplete.
void frmTRCO::pm_Grabar_Personal() {
    if (vmsModo == QLatin1String("B")) {
        pm_Borra_Personal();
        return;
    }
    if (vmsModo != QLatin1String("A") && vmsModo != QLatin1String("M")) return;
    // Set again on each attempt, so an earlier incomplete save does not mark this one.
    vmbCompleto = true;
    if (!fmb_Valida_Personal()) return;
    pm_Recoge_Codigos();
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcColeccion, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbCompleto = false;
    }
    // The box carries the PE82OK column, so it must be set before the save for the row to store
    // whether the record is complete.
    chkPE82OK->setChecked(vmbCompleto);
    pm_Graba_Personal(true);
    if (vmsModo == QLatin1String("A")) {
        vgiFilaGrid = int16_t(costes_->rowCount() + 1);
        // From here the record on screen is treated as an existing one, so a second press modifies
        // it and does not ask for another number.
        vmsModo = QStringLiteral("M");
    }
}

// Checks what must hold before any save and stops at the first failure, with a message and, where
// there is one, the focus on the field. The first checks apply to every record; the later ones
// depend on the two-digit activity code. A code other than 01 to 04 gets only the common checks.
bool frmTRCO::fmb_Valida_Personal() {
    // The codes are the first two characters of the list texts, so each entry must begin with its
    // two-digit code. A list with nothing chosen gives an empty code, which matches no branch
    // below.
    const QString actividad = combos_[0]->currentText().left(2);
    const QString titulo = combos_[1]->currentText().left(2);
    const auto falla = [](int texto, Tipo_Icono icono, QWidget* foco) {
        Muestra_Mensaje(Texto(texto), icono);
        if (foco) foco->setFocus();
        return false;
    };
    if (datos_[0]->text().isEmpty()) return falla(8003, TI_Error, datos_[0]);
    if (vmsModo == QLatin1String("A") && combos_[0]->currentIndex() < 0)
        return falla(8003, TI_Informacion, combos_[0]);
    if (datos_[11]->text().isEmpty()) return falla(8003, TI_Error, datos_[11]);
    if (Valida_NIF_Persona(datos_[0]->text(), datos_[1]->text()) != NIF_Correcto)
        return falla(8020, TI_Error, datos_[1]);
    // Activity 01 needs a qualification, and codes 09 and 10 of that list also need a choice in
    // combos_[2]. It also needs hours in one of the two work-report totals, numeros_[32] or
    // numeros_[33].
    if (actividad == QLatin1String("01")) {
        if (combos_[1]->currentText().isEmpty()) return falla(8003, TI_Informacion, combos_[1]);
        if ((titulo == QLatin1String("09") || titulo == QLatin1String("10")) &&
            combos_[2]->currentText().isEmpty())
            return falla(8003, TI_Informacion, combos_[2]);
        if (numeros_[32]->text().isEmpty() && numeros_[33]->text().isEmpty()) {
            // The result of falla is not returned at once, because the work-report frame must be
            // shown after the message so that the hours can be typed.
            falla(8111, TI_Informacion, nullptr);
            Muestra_Marco(6);
            return false;
        }
        // Hours above 0 in PE82THDG call for a certificate, recognised here by its identity number
        // in PE82CEDNI. With 12 hours and that box empty the save is refused; with 0 hours it is
        // not.
        if (costes::Numero(numeros_[32]->text()) > 0 && datos_[18]->text().isEmpty())
            return falla(8114, TI_Informacion, nullptr);
    } else if (actividad == QLatin1String("02") || actividad == QLatin1String("03") ||
               actividad == QLatin1String("04")) {
        if (actividad == QLatin1String("04") && datos_[10]->text().isEmpty())
            return falla(8003, TI_Informacion, datos_[10]);
        // Boxes 17 to 21 are the person, number, letter, post and concept that pm_Abre_Certificado
        // fills in. One empty box is enough to refuse the save, so activities 02, 03 and 04 need
        // their certificate opened first.
        for (int i = 17; i <= 21; ++i)
            if (datos_[i]->text().isEmpty()) return falla(8114, TI_Informacion, nullptr);
    }
    return true;
}

// Puts the last values into the widgets and then has Graba_Detalle copy them to the record, so
// everything set here must come before that call. The message appears only when the row was
// written and the caller asked for it.
void frmTRCO::pm_Graba_Personal(bool pbMensaje) {
    Pon_Claves();
    // A stored certificate certifies the cost the record imputes now, as
    // opening it would have made it.
    if (!numeros_[34]->text().isEmpty()) numeros_[34]->setText(numeros_[9]->text());
    if (vmsModo == QLatin1String("A"))
        txtIDPE->setText(QString::number(
            Siguiente_Numero(QStringLiteral("[TBBS82PE].[PE82IDPE]"), QStringLiteral("TBBS82PE"))));
    if (Graba_Detalle(QStringLiteral("TBBS82PE")) && pbMensaje)
        Muestra_Mensaje(Texto(8021), TI_Informacion);
}

// Asks twice before deleting, and anything but a yes leaves the record open and untouched. After
// the delete the list is reloaded first, then the mode is cleared and the first row selected,
// since the deleted row's position no longer means anything.
void frmTRCO::pm_Borra_Personal() {
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (!Borra_Detalle(QStringLiteral("TBBS82PE"), QStringLiteral("IDPE"), txtIDPE->text())) return;
    pm_Carga_Costes();
    vmsModo.clear();
    Muestra_Marco(1);
    pm_Limpia_Detalle(QStringLiteral("C"));
    Selecciona_Fila(costes_, 1);
    costes_->setFocus();
}

// Fills the open record from one picked in FrmREPAR. The two screens talk through global
// variables: this one sets who calls, the other leaves the picked record and the flag.
void frmTRCO::pm_Copia_Justificacion() {
    vgsPantallaLlamante = QStringLiteral("FRMTRCO");
    // Cleared before the screen opens, so closing it without a choice is not taken for an earlier
    // pick.
    vgbReparElegido = false;
    if (Formularios::Muestra_Modal(QStringLiteral("FrmREPAR")) < 0) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmREPAR"));
        return;
    }
    if (!vgbReparElegido) return;
    pm_Volcar_Personal_Recuperado(QStringLiteral("J"), vgcReparRegistro);
    // Released once copied, so that the global does not keep the picked record alive.
    vgcReparRegistro.reset();
    datos_[11]->setFocus();
}

// Fills the open record from a person picked in FrmRECU. It follows the same steps as
// pm_Copia_Justificacion, but the values come back one by one in the vgsRecu and vgiRecu globals,
// so no record is passed on.
void frmTRCO::pm_Copia_Solicitud() {
    vgsRecuTipo = QStringLiteral("PE");
    vgsPantallaLlamante = QStringLiteral("FRMTRCO");
    vgbRecuElegido = false;
    if (Formularios::Muestra_Modal(QStringLiteral("FrmRECU")) < 0) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmRECU"));
        return;
    }
    if (!vgbRecuElegido) return;
    pm_Volcar_Personal_Recuperado(QStringLiteral("S"), nullptr);
    datos_[0]->setFocus();
}

// Copies picked data onto the form only; nothing is stored until the user saves. Source "J" loads
// a whole record, "S" only the listed fields, and other sources change nothing.
void frmTRCO::pm_Volcar_Personal_Recuperado(const QString& psFuente,
                                            const T_RegistroPtr& pcColeccion) {
    if (psFuente == QLatin1String("J")) {
        if (!pcColeccion) return;
        clsAcDat& datos = Acceso_Datos();
        Conexion_ADO con(datos, vgsRutaBases + vgsBasePrograma);
        if (!con) return;
        // The picked record's keys would take this record's identity: they stay this record's.
        QLineEdit* claves[] = {txtNIF, txtDISCRI, txtNUMEXP, txtIDAC, txtIDPE};
        QString guardadas[5];
        for (int i = 0; i < 5; ++i) guardadas[i] = claves[i]->text();
        // Loads each tagged control, the five key boxes included, which is why their texts are
        // kept before it and put back after it.
        datos.Carga_Datos_Formulario(this, pcColeccion);
        for (int i = 0; i < 5; ++i) claves[i]->setText(guardadas[i]);
        // So does the certificate's file, centre and course: they name this action.
        pm_Certificado_Accion();
        pm_Carga_Combos();
        pm_Concepto_Registro();
    } else if (psFuente == QLatin1String("S")) {
        datos_[0]->setText(vgsRecuDNI);
        datos_[1]->setText(vgsRecuLetra);
        datos_[2]->setText(vgsRecuNombre);
        datos_[3]->setText(vgsRecuApellido1);
        numeros_[8]->setText(QString::number(vgiRecuHoras));
        datos_[5]->setText(vgsRecuFormacionComplementaria);
        datos_[6]->setText(vgsRecuEntidad);
        datos_[7]->setText(vgsRecuActividad);
        numeros_[10]->setText(QString::number(vgiRecuAniosFormacion));
        // Position 1 exists only when the list has at least two entries; a shorter list keeps its
        // current choice.
        if (combos_[0]->count() > 1) combos_[0]->setCurrentIndex(1);
    }
}

// Work report and certificate ------------------------------------------------

void frmTRCO::pm_Parte_Trabajo() {
    const bool gestion = costes::Numero(numeros_[32]->text()) > 0;
    etiquetas_[68]->setVisible(gestion);
    botones_[26]->setVisible(gestion);
    Muestra_Marco(6);
    Foco_Primer_Control(Frame(6));
}

// Brings the work report's PE82THDF hours to PE82HIMP. An empty total leaves the hours already
// typed.
void frmTRCO::pm_Horas_Parte() {
    if (!numeros_[33]->text().isEmpty()) numeros_[8]->setText(numeros_[33]->text());
}

// Writes the four certificate boxes that depend on the file, entity and action in use and not on
// the staff member. It overwrites whatever a loaded record left in them.
void frmTRCO::pm_Certificado_Accion() {
    datos_[13]->setText(costes::Numero_Expediente(vgiAccExpediente));
    datos_[14]->setText(vgsEntRazon);
    datos_[15]->setText(vgsEntFJ + vgsEntNIF);
    datos_[16]->setText(vgsAccNombre);
}

// The concept has no column, so a record read back gets it again from its
// activity, as its certificate gave it: an unchanged certificate still passes
// the save's check.
void frmTRCO::pm_Concepto_Registro() {
    // The third argument is empty on purpose, so the text is worked out from the activity alone;
    // pm_Abre_Certificado passes the concept already on screen instead.
    datos_[21]->setText(costes::Concepto(combos_[0]->currentText(), datos_[10]->text(), QString()));
}

// Fills the certificate from the current action, the authorised person and the record's cost, then
// shows it. piVuelta is the frame to go back to. Coming from the work report, frame 6, its hours
// are also brought over to the record.
void frmTRCO::pm_Abre_Certificado(int piVuelta) {
    pm_Certificado_Accion();
    pm_Carga_Persona_Autorizada();
    datos_[17]->setText(vmsAutorizadoNombre);
    datos_[18]->setText(vmsAutorizadoDNI);
    datos_[19]->setText(vmsAutorizadoLetra);
    datos_[20]->setText(costes::Cargo());
    datos_[21]->setText(
        costes::Concepto(combos_[0]->currentText(), datos_[10]->text(), datos_[21]->text()));
    vmiFrameVuelta = piVuelta;
    if (piVuelta == 6) pm_Horas_Parte();
    // The certified amount is the cost imputed at this moment. From then on the box is no longer
    // empty, so pm_Graba_Personal keeps it equal to the cost at each save.
    numeros_[34]->setText(numeros_[9]->text());
    Muestra_Marco(7);
}

// Looks up the person authorised for the current entity and file. The three vmsAutorizado members
// change only when a row is found; with no connection, a failed query or no row they keep their
// values and the result is false.
bool frmTRCO::pm_Carga_Persona_Autorizada() {
    formacion::Conexion tr(vgsBaseFormacion);
    if (!tr.abierta()) return false;
    RecordsetPtr rs;
    if (!formacion::Abre(rs, tr.get(),
                         QStringLiteral("SELECT * FROM TBBSTRAU WHERE BSAUNIF=? AND "
                                        "BSAUDISCRIMI=? AND BSAUNUMEXP=?"),
                         {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente)}))
        return false;
    if (rs->eof()) return false;
    vmsAutorizadoDNI = formacion::TextoValor(rs->value(QStringLiteral("BSAUDNI")));
    vmsAutorizadoLetra = formacion::TextoValor(rs->value(QStringLiteral("BSAULETRA")));
    vmsAutorizadoNombre = formacion::TextoValor(rs->value(QStringLiteral("BSAUNOMAPE")));
    rs->close();
    return true;
}

// Takes the certificate's data from the boxes and not from the record, so it prints what is on
// screen, saved or not.
void frmTRCO::pm_Imprime_Certificado() {
    costes::Certificado c;
    c.idioma = vgsIdioma;
    c.expediente = datos_[13]->text();
    c.centro = datos_[14]->text();
    c.nif = datos_[15]->text();
    c.curso = datos_[16]->text();
    c.nombre = datos_[17]->text();
    c.dni = datos_[18]->text();
    c.letra = datos_[19]->text();
    c.cargo = datos_[20]->text();
    c.importe = numeros_[34]->text();
    c.documento = datos_[11]->text();
    c.concepto = datos_[21]->text();
    costes::Imprime_Certificado(c);
}
