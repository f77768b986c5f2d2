#pragma once
// The per-participant practice page (code "92PR"), in the final report: the
// practice or grant in a company, its dates and hours, and any complementary
// training. It stores the action's planned hours in the row at every opening.

#include "app/training/participants/PaginaCampos.h"

class Frm92PR : public PaginaCampos {
    Q_OBJECT
  public:
    explicit Frm92PR(QWidget* parent = nullptr);

    void Boton_Click(int piIndice);
    void BotonBuscar_Click(int piIndice);
    void pm_Recoge_Codigos() override;
    void pm_Lee_Participante() override;
    void Grabar();

  protected:
    bool fmb_Valida_Datos() override;
    void Sale_Campo(QLineEdit* pcCampo) override;

  private:
    void Crea_Controles();
    void Form_Load();
    void pm_Carga_Combos();
    void pm_Muestra_Localizacion();
    void pm_Muestra_Formacion_Complementaria();
    void pm_Limpia_Pantalla();
};

void Registra_Frm92PR();
