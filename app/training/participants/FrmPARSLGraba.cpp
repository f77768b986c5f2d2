// The situation page's save: checks, mandatory fields, years out of work,
// the page flag, the clearing of the blocks the situation does not keep, the
// contract-data flag and the write of the general-data row; and "Limpiar".

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/participants/FrmPARSL.h"
#include "app/training/participants/SituacionCampos.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/values/Value.h"

namespace {

// Each clear() emits textChanged, so a visible description label bound to one of these boxes
// empties with it.
void Vacia(std::initializer_list<QLineEdit*> pcCajas) {
    for (QLineEdit* t : pcCajas) t->clear();
}

}  // namespace

// A typed date that is not one would reach the write as text.
bool FrmPARSL::fmb_Fechas_Validas() {
    // isVisibleTo(this) disregards frames that merely lie on top, so the detail dates are checked
    // even when the user saves from the first frame. Dates in hidden frames are skipped, and the
    // first bad one stops the save.
    for (int i : situacion::kFechas)
        if (txtDato(i)->isVisibleTo(this) && !Fechas_Validas({txtDato(i)})) return false;
    return true;
}

bool FrmPARSL::fmb_Valida_Datos() {
    const QString silla = Oculto("txtBSPASILA")->text();
    auto orden = [this](int piInicio, int piFin) {
        const QString a = txtDato(piInicio)->text(), b = txtDato(piFin)->text();
        // Only a start later than the end is refused. Equal dates pass, and so does a pair with
        // either date missing, since empty fields are left to the mandatory check in Grabar.
        if (a.isEmpty() || b.isEmpty() || Compara_Fechas(a, b) != QLatin1String(">")) return true;
        Muestra_Mensaje(Texto(8034), TI_Informacion);
        // The user may be on the first frame, which covers this one; without raising it the focus
        // would go to a field out of sight.
        Frame(3)->raise();
        txtDato(piInicio)->setFocus();
        return false;
    };
    if (silla.isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        return false;
    }
    if (silla == QLatin1String("B")) {
        const QString moda = Oculto("txtBSPAMODA")->text();
        if (moda == QLatin1String("B")) return orden(17, 18);
        if (moda == QLatin1String("C")) {
            const QString jornada = Quita_Puntos(txtNumero(2)->text());
            // Only a number that parses and exceeds 100 is refused: 100 passes and 101 does not.
            // Empty text goes through here.
            double valor = 0;
            if (!jornada.isEmpty() && kestro::regional::parseNumber(jornada, &valor) &&
                valor > 100) {
                Muestra_Mensaje(Texto(8049), TI_Informacion);
                Frame(3)->raise();
                txtNumero(2)->setFocus();
                return false;
            }
            return true;
        }
        if (moda.isEmpty()) {
            Muestra_Mensaje(Texto(8093), TI_Informacion);
            Frame(3)->raise();
            return false;
        }
    }
    // "T": the contract dates lie in frames the page never shows, so the user
    // could not correct them; the check looks only at what the page shows.
    return true;
}

void FrmPARSL::Grabar() {
    // Reset on each attempt, because a previous save may have left it false after the user
    // accepted empty fields.
    vmbCompleto = true;
    if (!Leida()) return;
    if (!fmb_Fechas_Validas() || !fmb_Valida_Datos()) return;
    // Precedes the mandatory check and the clearing. The clearing methods therefore have to empty
    // the code boxes as well as the lists, or codes already collected would still be written.
    pm_Recoge_Codigos();
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        // The user may save with gaps, but the page is then stored as incomplete through
        // chkBSPAOKSL. Refusing leaves before anything on the page is cleared.
        vmbCompleto = false;
    }
    const QString desde = txtDato(0)->text();
    // Counts years from the date to today with the age function; without a date it is "0". For T
    // and B this result does not last, because pm_Limpia_Desempleo empties the box again below.
    txtNumero(0)->setText(desde.isEmpty() ? QStringLiteral("0")
                                          : QString::number(Calcula_Edad(desde)));
    Marca("chkBSPAOKSL")->setChecked(vmbCompleto);
    // Must run before pm_Estado_Contrato, which judges the fields as they will be stored. For I, D
    // and B the contract type has been emptied by then, so the contract flag comes out false.
    pm_Limpia_No_Aplicables();
    pm_Estado_Contrato();
    pm_Graba_Participante();
}

void FrmPARSL::pm_Limpia_No_Aplicables() {
    const QString silla = Oculto("txtBSPASILA")->text();
    if (silla == QLatin1String("I") || silla == QLatin1String("D")) {
        pm_Limpia_Trabajando();
        pm_Limpia_Beca();
        if (!chkDato(2)->isChecked()) pm_Limpia_Empleo_Anterior();
    } else if (silla == QLatin1String("T")) {
        pm_Limpia_Desempleo();
        pm_Limpia_Beca();
    } else if (silla == QLatin1String("B")) {
        pm_Limpia_Desempleo();
        pm_Limpia_Trabajando();
        const QString moda = Oculto("txtBSPAMODA")->text();
        // Within a grant, the block of the modality not chosen is emptied, so details typed before
        // switching from C to B, or back, are not stored.
        if (moda == QLatin1String("C")) pm_Limpia_Modalidad_Beca();
        if (moda == QLatin1String("B")) pm_Limpia_Modalidad_Contrato();
    }
}

void FrmPARSL::pm_Limpia_Empleo_Anterior() {
    Vacia({txtDato(1), txtDato(2), txtDato(3), Oculto("txtBSPACAPA"), Oculto("txtBSPAEXPA")});
    cmboDato(0)->setCurrentIndex(-1);
    cmboDato(1)->setCurrentIndex(-1);
    Submarco("FrameTRAN")->hide();
}

void FrmPARSL::pm_Limpia_Desempleo() {
    Vacia({txtDato(0), txtDato(1), txtDato(2), txtDato(3), txtNumero(0), Oculto("txtBSPACAPA"),
           Oculto("txtBSPAEXPA")});
    cmboDato(0)->setCurrentIndex(-1);
    cmboDato(1)->setCurrentIndex(-1);
    chkDato(2)->setChecked(false);
    // The benefit goes back to "N", not to empty. It is written directly because option 6 may
    // already be checked, and then no signal would fire to write it.
    Oculto("txtBSPAPRES")->setText(QStringLiteral("N"));
    optDato(6)->setChecked(true);
}

void FrmPARSL::pm_Limpia_Trabajando() {
    for (int i = 4; i <= 14; ++i) txtDato(i)->clear();
    for (int i = 19; i <= 28; ++i) txtDato(i)->clear();
    for (int i : {2, 3, 4, 5, 6, 12, 13, 14, 15, 16}) cmboDato(i)->setCurrentIndex(-1);
    Forma_Juridica();
    chkDato(3)->setChecked(false);
    for (const char* c :
         {"txtBSPAFORJ", "txtBSPANTRA", "txtBSPAANTI", "txtBSPACAPR", "txtBSPAMODE", "txtBSPACTCO",
          "txtBSPACJOR", "txtBSPACGRU", "txtBSPACEXP", "txtBSPACFJP"})
        Oculto(QLatin1String(c))->clear();
}

void FrmPARSL::pm_Limpia_Beca() {
    for (int i = 15; i <= 18; ++i) txtDato(i)->clear();
    for (int i = 1; i <= 4; ++i) txtNumero(i)->clear();
    for (int i = 7; i <= 11; ++i) cmboDato(i)->setCurrentIndex(-1);
    // Unchecking the options does not touch txtBSPAMODA or the sub-frames, because the handler
    // reacts only to checking. That is why the letter is cleared and both frames are hidden by
    // hand below.
    Limpia_Opciones(gModalidad_);
    for (const char* c :
         {"txtBSPAMODA", "txtBSPABCON", "txtBSPACCON", "txtBSPAECON", "txtBSPACBEC", "txtBSPAEBEC"})
        Oculto(QLatin1String(c))->clear();
    Submarco("FrameCONTRATO")->hide();
    Submarco("FrameBECA")->hide();
}

void FrmPARSL::pm_Limpia_Modalidad_Contrato() {
    Vacia({txtDato(16), txtNumero(2), txtNumero(3), Oculto("txtBSPABCON"), Oculto("txtBSPACCON"),
           Oculto("txtBSPAECON")});
    for (int i = 7; i <= 9; ++i) cmboDato(i)->setCurrentIndex(-1);
}

void FrmPARSL::pm_Limpia_Modalidad_Beca() {
    Vacia({txtDato(17), txtDato(18), txtNumero(4), Oculto("txtBSPACBEC"), Oculto("txtBSPAEBEC")});
    cmboDato(10)->setCurrentIndex(-1);
    cmboDato(11)->setCurrentIndex(-1);
}

void FrmPARSL::pm_Estado_Contrato() {
    const QLineEdit* campos[] = {Oculto("txtBSPACTCO"),
                                 txtDato(19),
                                 txtDato(20),
                                 txtDato(21),
                                 Oculto("txtBSPACJOR"),
                                 txtNumero(5),
                                 txtDato(22),
                                 txtDato(23),
                                 Oculto("txtBSPACGRU"),
                                 txtNumero(6),
                                 txtNumero(7),
                                 txtNumero(8),
                                 txtNumero(9),
                                 txtDato(24),
                                 Oculto("txtBSPACEXP"),
                                 txtDato(27),
                                 txtDato(28)};
    bool completo = true;
    // One empty field is enough to make the flag false. The test looks only for text, so a "0"
    // counts as filled.
    for (const QLineEdit* t : campos) completo = completo && !t->text().isEmpty();
    Marca("chkBSPAOKDC")->setChecked(completo);
}

void FrmPARSL::pm_Graba_Participante() {
    // Keys and subtype go into the controls before the record is filled from them further down, so
    // that they are part of what is written.
    Pon_Claves();
    Oculto("txtSUBTIPO")->setText(vgsAccSubtipo);
    // A row that was never read is never written.
    if (!Fechas_Registro_Validas(this, vmcRegistro) || !Leida() || !vmcRegistro) return;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    // Set up before the record takes the page's values and told of success only after the write. A
    // failed write leaves without that confirmation.
    Registro_Sin_Grabar sinGrabar(vmcRegistro);
    datos.Guarda_Datos_Formulario(this, vmcRegistro);
    if (datos.Escribe_Registro(conexion, QStringLiteral("TBBSPARTI"), vmsSQL, vmcRegistro,
                               Clave(vgsParDNI))) {
        sinGrabar.Grabado();
        Muestra_Mensaje(Texto(8021), TI_Informacion);
        // The shared flag follows the stored one only once the write has succeeded, so it never
        // announces a state that was not saved.
        vgbParOKSL = Marca("chkBSPAOKSL")->isChecked();
    }
}

// What the page can show is emptied; the contract, originating-project and
// person-replaced data it carries without showing keep their values, since
// the page offers no way to enter them again.
void FrmPARSL::pm_Limpia_Pantalla() {
    for (int i = 0; i <= 18; ++i) txtDato(i)->clear();
    txtNumero(0)->clear();
    for (int i = 2; i <= 4; ++i) txtNumero(i)->clear();
    for (int i = 0; i <= 3; ++i) chkDato(i)->setChecked(false);
    Limpia_Opciones(gSituacion_);
    Limpia_Opciones(gPrestacion_);
    Limpia_Opciones(gModalidad_);
    for (int i = 0; i <= 11; ++i) cmboDato(i)->setCurrentIndex(-1);
    Forma_Juridica();
    // Limpia_Opciones leaves this letter in place, so it is emptied here. Saving straight
    // afterwards then stops in fmb_Valida_Datos, which requires a situation.
    Oculto("txtBSPASILA")->clear();
    for (const char* c : {"txtBSPACAPA", "txtBSPAEXPA", "txtBSPAFORJ", "txtBSPANTRA", "txtBSPAANTI",
                          "txtBSPACAPR", "txtBSPAMODE", "txtBSPAMODA", "txtBSPABCON", "txtBSPACCON",
                          "txtBSPAECON", "txtBSPACBEC", "txtBSPAEBEC"})
        Oculto(QLatin1String(c))->clear();
    Oculto("txtBSPAPRES")->setText(QStringLiteral("N"));
    optDato(6)->setChecked(true);
    // Leaves the page as Muestra_Situacion shows it without a situation: first frame in front, "1
    // / 1" as title and no next button. Nothing is written until the user saves.
    for (int i = 1; i <= 5; ++i) Frame(i)->hide();
    Submarco("FrameTRAN")->hide();
    Submarco("FrameCONTRATO")->hide();
    Submarco("FrameBECA")->hide();
    Frame(0)->raise();
    Frame(0)->setTitle(QStringLiteral("1 / 1"));
    Boton(7)->hide();
}
