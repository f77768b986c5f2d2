#pragma once
// The models of the open training action (screen "1301"): the list, the
// detail of one model and, through the participant list, its participants.
// A model is complete with its data given and every participant validated; a
// deleted model takes its participants with it and the course's recorded
// participants are counted again.

#include <QString>
#include <vector>

#include "app/training/activities/PantallaActividad.h"
#include "app/training/participants/FrmPARTR.h"

class QGroupBox;
class QRadioButton;

class FrmMaque : public PantallaActividad, public Con_Participantes {
    Q_OBJECT
  public:
    explicit FrmMaque(QWidget* parent = nullptr);

    // The model in the detail; the participant list writes 1301PARE into it.
    T_RegistroPtr vgcCol1301;
    T_RegistroPtr Registro_Participantes() const override { return vgcCol1301; }

    QRadioButton* optDato(int piIndice) const;
    QToolButton* BotonBuscar() const { return buscar_; }
    QGroupBox* FrameTIPPAR() const { return tipos_; }

    void Boton_Click(int piIndice) override;
    void BotonBuscar_Click();
    void Form_Unload() override;

    // True when no model of the action is incomplete (an empty list too).
    static bool fmb_Maquetas_Completas();

  protected:
  private:
    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Maqueta();
    void pm_Lee_Maqueta();
    bool pm_Graba_Maqueta(bool pbMensaje);
    void pm_Habilita_Detalle(const QString& psModo);
    void pm_Limpia_Detalle();
    void pm_Estado_Participantes();
    bool fmb_Valida_Datos();
    void Marca_Tipo();
    void Abre_Detalle(const QString& psModo) override;
    void Graba();
    void Borra();
    void Vuelve();
    void Abre_Participantes();
    void Recuenta_Curso();
    void Informa_Lista();
    void Toma_Fila();

    QToolButton* buscar_ = nullptr;
    QGroupBox* tipos_ = nullptr;
    bool vmbOK = true;
    int16_t vmiId = 0;
};

void Registra_FrmMaque();
