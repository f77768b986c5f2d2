#pragma once
// The course of a training action (screen "0901"): the centre that gives it,
// in Spain or abroad, and the course's data, participants and hours by kind.
// Its saves store the action's hours and dates, with those of the advised
// action when the action has one.

#include "app/training/actiontypes/TipoAccion.h"
#include "app/training/participants/FrmPARTR.h"

class FrmCurso : public FrmTipoAccion, public Con_Participantes {
    Q_OBJECT
  public:
    explicit FrmCurso(QWidget* parent = nullptr);

    // The record of the action's course row.
    T_RegistroPtr vgcMiColCur() const { return vmcRegistro; }
    T_RegistroPtr Registro_Participantes() const override { return vmcRegistro; }

  protected:
    void Construye_Datos(QGroupBox* pcPagina) override;
    void Asigna_Campos_Datos() override;
    void Textos_Datos() override;
    QList<Lista> Listas() const override;
    bool Con_Extranjero() const override { return true; }
    void Valores_Iniciales() override;
    bool Valida_Municipio_Al_Abrir() const override;
    void Tras_Abrir() override;
    QLineEdit* Campo_Horas() const override { return txtNumero(0); }
    QLineEdit* Campo_Total() const override { return txtNumero(7); }
    QString Columna_Horas() const override { return QStringLiteral("0901HITO"); }
    QLineEdit* Campo_Participantes() const override { return txtNumero(1); }
    void Horas_Accion() override;
    void Boton_Centro() override;
    void Combo_Click(int piIndice) override;
    void Check_Click(int piIndice) override;

  private:
    void pm_Estado_Espanol();
    void pm_Total_Horas();
};

void Registra_FrmCurso();
