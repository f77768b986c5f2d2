// The participant detail's buttons: the page moves, the three page checks,
// the mandatory-field question, the completeness flags and the write of the
// row; clearing, the copy from the person picker and the way back; and what
// the text fields do as the user leaves them.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "app/insertion/participants/FrmPAELA.h"
#include "app/insertion/participants/FrmPARLA.h"
#include "app/insertion/participants/ParticipanteInsercion.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Recordset.h"
#include "platform/values/Value.h"

using kestro::Value;

namespace {
// Positions in txtDato whose content Sale_Campo reads as a date. An index added here gets the same
// treatment on leaving the field: rewritten as dd/MM/yyyy when it parses, otherwise refused with
// text 8049.
constexpr int kFechas[] = {5, 14, 15, 19, 20};

bool Es_Fecha(int piIndice) {
    return std::find(std::begin(kFechas), std::end(kFechas), piIndice) != std::end(kFechas);
}
}  // namespace

// Buttons 2 and 3 go back and forth between frames 0 and 1, and act only when vmiPagina_ says the
// other page is in front. Buttons 7 to 10 lead into frames 2 and 3 and back.
void FrmPAELA::Boton_Click(int piIndice) {
    // Taken before the action so that the end of the method can tell whether the frame in front
    // really changed; a page button that moved nothing leaves the focus alone.
    const int delante = Marco_Delante();
    switch (piIndice) {
        case 0:
            Menu_Participante();
            break;
        case 1:
            Grabar();
            break;
        case 2:
            if (vmiPagina_ == 1) Pon_Estado(0, true);
            break;
        case 3:
            if (vmiPagina_ == 0) Pon_Estado(1, false);
            break;
        case 4:
            if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) == TR_Si)
                pm_Limpia_Datos_Personales();
            break;
        case 5:
            Recupera();
            break;
        case 7:
            // Raised without Pon_Estado, so vmiPagina_ does not change. Both page buttons stay
            // hidden on frames 2 and 3 reached this way, until button 8 goes through Pon_Estado
            // and shows the right one again.
            Frame(2)->raise();
            Boton(2)->hide();
            Boton(3)->hide();
            break;
        case 8:
            Pon_Estado(1, false);
            break;
        case 9:
            Frame(3)->raise();
            break;
        case 10:
            Frame(2)->raise();
            break;
        default:
            break;
    }
    // A page button leaves the focus on the page it brought, on its first
    // field: the button pressed is hidden or covered with its own page.
    const bool pagina = (piIndice >= 2 && piIndice <= 3) || (piIndice >= 7 && piIndice <= 10);
    if (pagina && Marco_Delante() != delante) Foco_Primer_Control(Frame(Marco_Delante()));
}

// A frame in front with the bottom-row buttons of the personal-data page or
// of the labour-situation page.
void FrmPAELA::Pon_Estado(int piMarco, bool pbPersonal) {
    Frame(piMarco)->raise();
    // The value follows the button row, not the frame: Pon_Estado(3, false) puts frame 3 in front
    // and still leaves 1 here, so button 2 leads from there to the personal data.
    vmiPagina_ = pbPersonal ? 0 : 1;
    Boton(2)->setVisible(!pbPersonal);
    Boton(3)->setVisible(pbPersonal);
}

// Climbs from the control through its parents until it meets one of the four frames, so a control
// nested in an inner box is found too. A null control, or one that sits outside the frames, gives
// -1.
int FrmPAELA::Marco_De(const QWidget* pcControl) const {
    for (const QWidget* w = pcControl; w && w != this; w = w->parentWidget())
        for (int i = 0; i < 4; ++i)
            if (w == Frame(i)) return i;
    return -1;
}

// --- Grabar ---------------------------------------------------------------------

void FrmPAELA::Grabar() {
    // The pages are checked in order and the first failure ends the save, its page already in
    // front and its message shown. Each flag goes up before its check and down again if it fails,
    // so a failure on the second page leaves vmbOKDE true, vmbOKSL false and vmbOKSLF as it was.
    vmbOKDE = true;
    if (!fmb_Valida_Datos_Personales()) {
        vmbOKDE = false;
        return;
    }
    vmbOKSL = true;
    if (!fmb_Valida_Situacion_Laboral()) {
        vmbOKSL = false;
        return;
    }
    vmbOKSLF = true;
    if (!fmb_Valida_Situacion_Final()) {
        vmbOKSLF = false;
        return;
    }
    // The lists show texts while the bound hidden boxes hold the codes, so the boxes are filled
    // here, before the search for empty fields and before the row is taken from the screen.
    pm_Recoge_Codigos();

    // The employment and contract pages count only for a participant working
    // at the end; the search goes on past them otherwise.
    const bool trabajando = Oculto("txtBSPASILAF")->text() == QLatin1String("T");
    QList<T_Tabulacion> orden;
    for (const T_Tabulacion& t : vgaOrdenTabulacion) {
        const int marco = Marco_De(Control(this, t.Nombre, t.Indice));
        // A control outside the frames gives -1 and so stays in the search whatever the labour
        // situation.
        if (!trabajando && (marco == 2 || marco == 3)) continue;
        orden.append(t);
    }
    // An empty mandatory field does not forbid the save. Answering yes writes the participant as
    // incomplete; another answer returns to the empty field with its page in front.
    if (QWidget* vacio = Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, orden)) {
        if (Muestra_Mensaje(Dos_Lineas(8003, 8032), TI_Pregunta, TB_SiNo) != TR_Si) {
            // A control outside the frames (-1) is treated as belonging to the personal-data page.
            // Frame 3, for example, gives Pon_Estado(3, false), with the buttons of the
            // labour-situation page.
            const int marco = std::max(Marco_De(vacio), 0);
            Pon_Estado(marco, marco == 0);
            vacio->setFocus();
            return;
        }
        // The three flags go down together, whichever page holds the empty field, so the
        // participant's own flag is written as false too.
        vmbOKDE = vmbOKSL = vmbOKSLF = false;
    }

    // The age is worked out again on each save from the date in txtDato(5); with no date it is
    // stored as 0.
    txtNumero(0)->setText(txtDato(5)->text().isEmpty()
                              ? QStringLiteral("0")
                              : QString::number(Calcula_Edad(txtDato(5)->text(), QString())));
    // The check boxes must be set before the write: pm_Graba_Participante reads the flags back
    // from them, both for the participant's own flag and for the globals.
    chkOK("chkBSPAOKDE")->setChecked(vmbOKDE);
    chkOK("chkBSPAOKSL")->setChecked(vmbOKSL);
    chkOK("chkBSPAOKSLF")->setChecked(vmbOKSLF);
    pm_Graba_Participante();
}

// Shows the message and then takes the user to the field at fault. The caller brings the field's
// page in front beforehand. A new value of Campo_Participante needs its own case, because campo
// starts null and is used right after the switch.
void FrmPAELA::Muestra_Fallo(const Fallo_Participante& pcFallo) {
    using C = Campo_Participante;
    Muestra_Mensaje(Texto_Fallo(pcFallo), TI_Informacion);
    QWidget* campo = nullptr;
    switch (pcFallo.Campo) {
        case C::DNI:
            campo = txtDato(0);
            break;
        case C::Letra:
            campo = txtDato(1);
            break;
        case C::Nombre:
            campo = txtDato(2);
            break;
        case C::Apellido1:
            campo = txtDato(3);
            break;
        case C::Pais_Lista:
            campo = cmboDato(1);
            break;
        case C::Pais_Texto:
            campo = txtMemo(12);
            break;
        case C::Menu:
            campo = Boton(0);
            break;
        case C::Titulacion:
            campo = cmboDato(2);
            break;
        case C::Fecha_Desempleo:
            campo = txtDato(14);
            break;
        case C::Inicio_Contrato:
            campo = txtDato(19);
            break;
        case C::Registro_INEM:
            campo = txtDato(15);
            break;
    }
    campo->setFocus();
}

// Only gathers what the screen holds; the rules themselves are in Valida_Datos_Personales, which
// gets plain values and no controls. It hands back the failure to show, or nothing when the data
// pass.
bool FrmPAELA::fmb_Valida_Datos_Personales() {
    Datos_Personales d;
    d.DNI = txtDato(0)->text();
    d.Letra = txtDato(1)->text();
    d.Nombre = txtDato(2)->text();
    d.Apellido1 = txtDato(3)->text();
    d.Pais_UE = chkDato(1)->isChecked();
    d.Pais_Lista = cmboDato(1)->currentText();
    d.Pais_No_UE = chkDato(2)->isChecked();
    d.Pais_Texto = txtMemo(12)->toPlainText();
    d.Modulo = false;
    // One of the options 0 to 3 is enough for the module to count as chosen.
    for (int i = 0; i <= 3; ++i) d.Modulo = d.Modulo || optDato(i)->isChecked();
    // A combo box with nothing selected has index -1, so row 0 is a valid choice.
    d.Titulacion = cmboDato(2)->currentIndex() >= 0;
    const auto fallo = Valida_Datos_Personales(d);
    if (!fallo) return true;
    Pon_Estado(0, true);
    Muestra_Fallo(*fallo);
    return false;
}

bool FrmPAELA::fmb_Valida_Situacion_Laboral() {
    const auto fallo = Valida_Situacion_Laboral(txtDato(14)->text());
    if (!fallo) return true;
    Pon_Estado(1, false);
    Muestra_Fallo(*fallo);
    return false;
}

bool FrmPAELA::fmb_Valida_Situacion_Final() {
    const auto fallo = Valida_Situacion_Final(Oculto("txtBSPASILAF")->text(), txtDato(19)->text(),
                                              txtDato(20)->text(), txtDato(15)->text());
    if (!fallo) return true;
    // A missing menu choice is put right on frame 1, where the situation page lies; the other
    // failures belong to the contract fields on frame 3.
    Pon_Estado(fallo->Campo == Campo_Participante::Menu ? 1 : 3, false);
    Muestra_Fallo(*fallo);
    return false;
}

void FrmPAELA::pm_Recoge_Codigos() {
    const std::pair<int, const char*> listas[] = {
        {0, "txtBSPASEXO"}, {2, "txtBSPATITU"}, {7, "txtBSPAFORJ"}, {3, "txtBSPANTRA"},
        {4, "txtBSPAANTI"}, {5, "txtBSPACAPR"}, {8, "txtBSPACTCO"}, {9, "txtBSPACJOR"}};
    // Width of the code that Codigo_Lista takes from each list. The keys must match the combos in
    // listas, since at() throws for one that is not here.
    const std::map<int, int> anchos = {{0, 1}, {2, 2}, {7, 1}, {3, 2},
                                       {4, 2}, {5, 2}, {8, 3}, {9, 2}};
    for (const auto& [combo, oculto] : listas) {
        QComboBox* c = cmboDato(combo);
        Oculto(QString::fromLatin1(oculto))->setText(Codigo_Lista(c, anchos.at(combo)));
    }
    QLineEdit* origen = Oculto("txtBSPAPACO");
    QLineEdit* pais = Oculto("txtBSPAPAIS");
    // The first box wins if both are checked. The origin code tells how to read the country: "1"
    // goes with a two-character code from the list, "2" with free text. With neither box checked
    // both are emptied, so a country chosen earlier does not stay behind.
    if (chkDato(1)->isChecked()) {
        origen->setText(QStringLiteral("1"));
        pais->setText(Codigo_Lista(cmboDato(1), 2));
    } else if (chkDato(2)->isChecked()) {
        origen->setText(QStringLiteral("2"));
        // Stored as the box would be, its lines apart as CR LF.
        pais->setText(clsAcDat::Texto_Multilinea(txtMemo(12)));
    } else {
        origen->clear();
        pais->clear();
    }
}

void FrmPAELA::pm_Graba_Participante() {
    // The project's part of the key comes from the globals of the open project, not from anything
    // typed on this screen.
    Oculto("txtNIF")->setText(vgsEntNIF);
    Oculto("txtDISCRI")->setText(vgsEntDiscri);
    Oculto("txtSUBTIPO")->setText(vgsAccSubtipo);
    Oculto("txtNUMEXP")->setText(QString::number(vgiAccExpediente));
    Oculto("txtIDAC")->setText(QString::number(vgiAccId));
    Oculto("txtIDSUBAC")->setText(QString::number(vgiSubId));
    const QString dni = txtDato(0)->text();
    // The condition and the values in clave go together: with true it is paired with
    // Clave_Participante, which includes the DNI, while the list uses false with the project's
    // values alone.
    const QString condicion = Condicion_Proyecto(true);
    const std::vector<Value> clave = Clave_Participante(dni);
    clsAcDat& datos = Acceso_Datos();

    // The same DNI as in vgsParDNI means that the row already open is being rewritten, so finding
    // it is no duplicate. The list empties vgsParDNI before an add, so the first save of a new
    // person looks for the key; after that save the DNI matches and a second one updates the row.
    if (dni != vgsParDNI) {
        // A check that cannot run (reported already) cannot tell the key is
        // free: nothing is written.
        Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
        if (!conexion) return;
        RecordsetPtr rs;
        const bool leido = datos.RsADO(
            rs, conexion, "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTI" + condicion, clave);
        long contador = 0;
        if (leido && !rs->eof()) contador = rs->value(QStringLiteral("CONTADOR")).toLong();
        // The recordset is let go before the connection it was read through is closed.
        rs.reset();
        conexion.Cierra();
        if (!leido) return;
        // The DNI is already taken in this project: it is emptied with its letter and the key
        // boxes, and nothing is written until another one is entered.
        if (contador >= 1) {
            Muestra_Mensaje(Texto(8018), TI_Informacion);
            txtDato(0)->clear();
            txtDato(1)->clear();
            for (const char* k :
                 {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtNUMEXP", "txtIDAC", "txtIDSUBAC"})
                Oculto(QString::fromLatin1(k))->clear();
            return;
        }
    }

    if (!Fechas_Registro_Validas(this, vgcMiCol) || !vgcMiCol) return;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    // Put in place before the screen's values go into vgcMiCol. Each return before Grabado()
    // leaves the row marked as not written.
    Registro_Sin_Grabar sinGrabar(vgcMiCol);
    datos.Guarda_Datos_Formulario(this, vgcMiCol);
    // The participant's flag goes in the same write as the page flags it
    // follows, so a failed write leaves both as they were.
    const bool completo = chkOK("chkBSPAOKDE")->isChecked() && chkOK("chkBSPAOKSL")->isChecked() &&
                          chkOK("chkBSPAOKSLF")->isChecked();
    if (T_Campo* okpa = vgcMiCol->Busca(QStringLiteral("BSPAOKPA")))
        okpa->Valor() = Value(completo);
    const bool escrito =
        datos.Escribe_Registro(conexion, QStringLiteral("TBBSPARTI"),
                               "SELECT * FROM TBBSPARTI" + condicion, vgcMiCol, clave);
    conexion.Cierra();
    if (!escrito) return;
    sinGrabar.Grabado();
    Muestra_Mensaje(Texto(8021), TI_Informacion);
    // Updated only after a successful write, because the next save compares its DNI with vgsParDNI
    // and the way back to the list uses it to select the participant.
    vgsParDNI = dni;
    vgsParLetra = txtDato(1)->text();
    vgsParNombre = txtDato(2)->text();
    vgsParApe1 = txtDato(3)->text();
    vgsParApe2 = txtDato(4)->text();
    vgbParOKDE = chkOK("chkBSPAOKDE")->isChecked();
    vgbParOKSL = chkOK("chkBSPAOKSL")->isChecked();
    vgbParOKSLF = chkOK("chkBSPAOKSLF")->isChecked();
    Pon_Titulo_Participante(vgsParDNI, vgsParLetra, vgsParNombre, vgsParApe1, vgsParApe2);
    pm_Bloquea_DNI();
}

// --- Limpiar, J and the way back ---------------------------------------------------

void FrmPAELA::Recupera() {
    vgsPantallaLlamante = QStringLiteral("FRMPAELA");
    // Lowered before the picker opens, so closing it without a choice leaves this screen as it
    // was.
    vgbReparElegido = false;
    if (Formularios::Muestra_Modal(QStringLiteral("FrmREPAR")) < 0) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmREPAR"));
        return;
    }
    if (!vgbReparElegido) return;
    // In modify mode the DNI and its letter identify the row being changed, so they are kept and
    // only the other data come from the person picked. In add mode the picked DNI is taken as
    // well, with the focus on it.
    const bool modifica = vgsModo == QLatin1String("M");
    const QString dni = txtDato(0)->text(), letra = txtDato(1)->text();
    pm_Volcar_Recuperado(vgcReparRegistro);
    vgcReparRegistro.reset();
    if (modifica) {
        txtDato(0)->setText(dni);
        txtDato(1)->setText(letra);
        txtDato(2)->setFocus();
    } else {
        txtDato(0)->setFocus();
    }
}

// Leaves without saving. Once Descarga has unloaded this screen only globals are used; vgsParDNI
// holds the participant opened or last saved, and is empty after an add that was never written.
void FrmPAELA::Menu_Participante() {
    vgsModo.clear();
    Formularios::Descarga(this);
    Formularios::Muestra_O_Avisa(QStringLiteral("FrmPARLA"));
    if (auto* lista = qobject_cast<FrmPARLA*>(Formularios::Cargado(QStringLiteral("FrmPARLA"))))
        lista->Selecciona_Participante(vgsParDNI);
}

// --- Leaving a field -----------------------------------------------------------------

bool FrmPAELA::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event)) {  // not a message box or a window switch
        auto* campo = qobject_cast<QWidget*>(watched);
        // Messages and a refocus wait until the focus has moved.
        if (campo && !Saliendo_)
            Tras_Dejar_Campo(this, [this, campo = QPointer<QWidget>(campo)] {
                if (campo && !Saliendo_) Sale_Campo(campo);
            });
    }
    return Pantalla::eventFilter(watched, event);
}

void FrmPAELA::Sale_Campo(QWidget* pcCampo) {
    auto* t = qobject_cast<QLineEdit*>(pcCampo);
    // Fields of several lines are not QLineEdit and end here, as do the locked ones, so text the
    // user cannot edit is never rewritten.
    if (!t || t->isReadOnly() || !t->isEnabled()) return;
    const int i = t->property("Index").toInt();
    Saliendo_ = true;
    // Saliendo_ is still up during the message and the refocus, so the focus changes they cause do
    // not start another check.
    const auto vuelve = [&](int piTexto) {
        Muestra_Mensaje(Texto(piTexto), TI_Informacion);
        t->setFocus();
    };
    if (i >= 0 && i <= 4) {
        t->setText(t->text().toUpper());
        // The letter is derived from the DNI each time that field is left, replacing what was
        // there.
        if (i == 0) txtDato(1)->setText(Letra_NIF_Persona(t->text()));
    } else if (Es_Fecha(i)) {
        // An empty date is accepted here. One that parses as 5 March 2024 is shown as 05/03/2024,
        // however it was typed; one that does not keeps its text and gets the focus back.
        const QString texto = t->text().trimmed();
        QDateTime fecha;
        if (!texto.isEmpty()) {
            if (kestro::regional::parseDate(texto, &fecha) && fecha.date().isValid())
                t->setText(fecha.date().toString(QStringLiteral("dd/MM/yyyy")));
            else
                vuelve(8049);
        }
    } else if (i == 11) {
        // The number is parsed only to check it; the text stays as the user wrote it.
        double numero = 0;
        if (!t->text().isEmpty() && !kestro::regional::parseNumber(t->text(), &numero))
            vuelve(8049);
    } else if (i == 13) {
        t->setText(t->text().toLower());
    } else if (i == 8) {
        Valida_Municipio(txtDato(8), txtDato(9), txtDato(10));
    } else if (i == 25) {
        Valida_Municipio(txtDato(25), txtDato(26), txtDato(27));
    } else if (i == 28) {
        Valida_CNAE(txtDato(28), txtDato(29));
    } else if (i == 30) {
        Valida_CNO(txtDato(30), txtDato(31));
    }
    Saliendo_ = false;
}
