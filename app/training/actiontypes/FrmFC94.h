#pragma once
// The complementary training that follows an advised action (screen "FC94"):
// the centre that gives it and the training itself. The action's
// participants and the complementary-training hours are those of the
// advised-action screen.

#include "app/training/actiontypes/TipoAccion.h"

class FrmFC94 : public FrmTipoAccion {
    Q_OBJECT
  public:
    explicit FrmFC94(QWidget* parent = nullptr);

    // The record of the action's complementary-training row.
    T_RegistroPtr vgcMiColFC94() const { return vmcRegistro; }

  protected:
    void Construye_Datos(QGroupBox* pcPagina) override;
    void Asigna_Campos_Datos() override;
    void Textos_Datos() override;
    bool Con_Consulta() const override { return false; }
    void Tras_Leer() override { pm_Copia_Datos_Aseso(); }
    bool Tras_Recargar() override;
    void Anterior() override;
    void Boton_Centro() override;
    void Al_Activar() override { pm_Copia_Datos_Aseso(); }
    void Al_Descargar() override;

  private:
    void pm_Copia_Datos_Aseso();
};

void Registra_FrmFC94();
