// The personal-data page's "Grabar": the checks, the mandatory-field
// question, the age and completeness, and the write of the participant.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/participants/DatosPersonales.h"
#include "app/training/participants/FrmPARDE.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

using namespace datos_personales;

// Takes the page from screen to table in one pass: fmb_Valida_Datos stops at a wrong field, the
// combo codes are collected, an empty mandatory field is put to the user, and
// pm_Graba_Participante settles the key and writes. vmbCompleto carries the completeness through
// these steps and ends in the chkBSPAOKDE box, so it has to be settled before the write.
// vmcRegistro is the row the form is copied into, and without it the save stops. The vgsPar values
// follow the screen after a successful write.
void FrmPARDE::Grabar() {
    vmbCompleto = true;
    // The birth date is checked here too: a date column takes no other text.
    if (!fmb_Valida_Datos() || !Fechas_Registro_Validas(this, vmcRegistro)) {
        vmbCompleto = false;
        return;
    }
    pm_Recoge_Codigos();
    if (!vmcRegistro) {
        // The row could not be read at opening: its columns are read now.
        clsAcDat& datos = Acceso_Datos();
        Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
        if (!conexion) return;
        vmsSQL = "SELECT * FROM TBBSPARTI" + Condicion(QStringLiteral("TBBSPARTI"));
        vmcRegistro =
            datos.Lee_Registro(conexion, QStringLiteral("TBBSPARTI"), vmsSQL, Clave(vgsParDNI));
        if (!vmcRegistro) return;
    }
    // Refusing to save an incomplete page leads back to the empty field with nothing written.
    // Accepting goes on, with the participant marked as incomplete.
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) {
            Trae_Delante(vacio);
            vacio->setFocus();
            return;
        }
        vmbCompleto = false;
    }
    // A blank birth date gives age 0. The box is filled here because pm_Graba_Participante copies
    // the form into the row.
    txtNumero(0)->setText(txtDato(5)->text().isEmpty()
                              ? QStringLiteral("0")
                              : QString::number(Calcula_Edad(txtDato(5)->text(), QString())));
    Marca("chkBSPAOKDE")->setChecked(vmbCompleto);
    pm_Graba_Participante();
}

// Copies the boxes into a Datos_Identidad, so Valida_Datos judges plain values and not controls.
// An empty result means all is well; otherwise it names the message and the field, which is turned
// back into a control here.
bool FrmPARDE::fmb_Valida_Datos() {
    Datos_Identidad d;
    d.Tipo = Oculto("txtBSPAIDEN")->text();
    d.DNI = txtDato(0)->text();
    d.Letra = txtDato(1)->text();
    d.Pasaporte = txtDato(21)->text();
    d.Nombre = txtDato(2)->text();
    d.Apellido1 = txtDato(3)->text();
    d.Pais_UE = chkDato(1)->isChecked();
    d.Pais_Lista = cmboDato(1)->currentText();
    d.Pais_No_UE = chkDato(2)->isChecked();
    d.Pais_Texto = txtMemo(12)->toPlainText();
    d.Baja = chkDato(3)->isChecked();
    d.Motivo = txtMemo(22)->toPlainText();
    const auto fallo = Valida_Datos(d);
    if (!fallo) return true;
    Muestra_Mensaje(Texto(fallo->Texto), TI_Informacion);
    using C = Campo_Datos;
    // Stays null if no case matches and is used right after the switch, so a new Campo_Datos value
    // needs its own case.
    QWidget* campo = nullptr;
    switch (fallo->Campo) {
        case C::DNI:
            campo = txtDato(0);
            break;
        case C::Letra:
            campo = txtDato(1);
            break;
        case C::Pasaporte:
            campo = txtDato(21);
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
        case C::Motivo:
            campo = txtMemo(22);
            break;
    }
    Trae_Delante(campo);
    campo->setFocus();
    return false;
}

// Settles the key before the form is copied into vmcRegistro, so a number that is refused or
// cannot be obtained ends the save before that copy.
void FrmPARDE::pm_Graba_Participante() {
    Pon_Claves();
    const QString general = vgsRutaBases + vgsBaseDG;
    const bool alta = vgsModo == QLatin1String("A");
    const QString tipo = Oculto("txtBSPAIDEN")->text();
    formacion::Conexion con(vgsBasePrograma);
    // A new participant's identity stays open until a row is written under it.
    if (!con.abierta()) {
        if (!alta) pm_Bloquea_Identificacion();
        return;
    }
    QString dni = txtDato(0)->text();
    if (alta && tipo == QLatin1String("P")) {
        // Without a number read there is no participant to write.
        const std::optional<long> numero = Numero_Pasaporte(con.get(), general);
        if (!numero) return;
        // The highest number accepted is 32767; with 32768 the message appears and no row is
        // written.
        if (*numero > 32767) {
            Muestra_Mensaje(Texto(8301), TI_Informacion);
            return;
        }
        dni = QString::number(*numero);
        txtDato(0)->setText(dni);
    } else if (dni != vgsParDNI) {
        // A check that cannot run cannot tell the key is free: nothing is written.
        const std::optional<bool> duplicado = Ya_Dado_De_Alta(con.get(), general, dni);
        if (!duplicado) return;
        if (*duplicado) {
            Muestra_Mensaje(Texto(8018), TI_Informacion);
            txtDato(0)->clear();
            txtDato(1)->clear();
            for (const char* k :
                 {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtNUMEXP", "txtIDAC", "txtIDSUBAC"})
                Oculto(QLatin1String(k))->clear();
            return;
        }
    }
    if (tipo == QLatin1String("P")) txtDato(1)->clear();
    // Grabado is called only after the write succeeds, so a failed write leaves this guard
    // unconfirmed when it goes out of scope.
    Registro_Sin_Grabar sinGrabar(vmcRegistro);
    Acceso_Datos().Guarda_Datos_Formulario(this, vmcRegistro);
    Escritura e;
    e.DNI = dni;
    e.Tipo = tipo;
    e.Pasaporte = txtDato(21)->text();
    e.Baja = chkDato(3)->isChecked();
    e.Motivo = txtMemo(22)->toPlainText();
    if (Escribe_Participante(con.get(), general, vmcRegistro, e)) {
        sinGrabar.Grabado();
        Muestra_Mensaje(Texto(8021), TI_Informacion);
        // From here the saved number is the one the next save compares with, so saving again
        // without changing it skips the duplicate check.
        vgsParDNI = dni;
        vgsParLetra = txtDato(1)->text();
        vgsParNombre = txtDato(2)->text();
        vgsParApe1 = txtDato(3)->text();
        vgsParApe2 = txtDato(4)->text();
        vgbParOKDE = Marca("chkBSPAOKDE")->isChecked();
        // In mode "M" a second save keeps the passport holder's number and does not ask for a new
        // one.
        if (alta) vgsModo = QStringLiteral("M");
        Pon_Titulo_Participante();
    }
    // Tests vgsModo and not alta: a new participant just written is locked, while one whose write
    // failed stays open for correction.
    if (vgsModo == QLatin1String("M")) pm_Bloquea_Identificacion();
}
