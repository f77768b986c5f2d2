#pragma once
// The advised action of a training action (screen "0904"): the advising
// entity, the action's dates and the advice given by type, whose hours make
// the action's advisory hours. Its complementary-training type decides
// whether the complementary-training screen takes part in the action's walk.

#include "app/training/actiontypes/TipoAccion.h"
#include "app/training/participants/FrmPARTR.h"

class FrmAseso : public FrmTipoAccion, public Con_Participantes {
    Q_OBJECT
  public:
    explicit FrmAseso(QWidget* parent = nullptr);

    // The record of the action's advised-action row.
    T_RegistroPtr vgcMiColAse() const { return vmcRegistro; }
    T_RegistroPtr Registro_Participantes() const override { return vmcRegistro; }

  protected:
    void Construye_Datos(QGroupBox* pcPagina) override;
    void Asigna_Campos_Datos() override;
    void Textos_Datos() override;
    void Valores_Iniciales() override;
    void Tras_Leer() override;
    void Antes_De_Municipio() override;
    void Tras_Abrir() override;
    QLineEdit* Campo_Horas() const override { return txtNumero(1); }
    QString Columna_Horas() const override { return QStringLiteral("0904HORE"); }
    QLineEdit* Campo_Participantes() const override { return txtNumero(0); }
    void Tras_Grabar() override;
    void Horas_Accion() override;
    bool Tras_Recargar() override;
    void Boton_Centro() override;
    void Check_Click(int piIndice) override;
    void Numero_Dejado(int piIndice) override;
    bool Es_Fecha(int piIndice) const override { return piIndice >= 15 && piIndice <= 17; }
    void Al_Activar() override;

  private:
    void pm_Habilita_Horas(int piTipo);
    void pm_Habilita_Tipos();
    void pm_Total_Horas();
    void pm_Actualiza_Pantallas();
    void pm_Borra_Formacion_Complementaria();
};

void Registra_FrmAseso();
