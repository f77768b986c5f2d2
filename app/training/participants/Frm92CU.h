#pragma once
// The per-participant course page (code "92CU"), in the initial report: the
// training centre, in Spain or abroad, and the course the participant
// follows with its hours, whose total is the participant's hours on the
// attendance page.

#include "app/training/participants/PaginaCampos.h"

class Frm92CU : public PaginaCampos {
    Q_OBJECT
  public:
    explicit Frm92CU(QWidget* parent = nullptr);

    void Boton_Click(int piIndice);
    void pm_Recoge_Codigos() override;
    void pm_Lee_Participante() override;
    void Grabar();

  protected:
    bool fmb_Valida_Datos() override;
    void Sale_Campo(QLineEdit* pcCampo) override;

  private:
    void Crea_Controles();
    void Crea_Centro();
    void Crea_Curso();
    void Form_Load();
    void pm_Carga_Combos();
    void pm_Muestra_Localizacion();
    void Regla_06();
    void Suma_Horas();
    void Consulta();
    void pm_Limpia_Pantalla();
    void Muestra_Marco(int piMarco);
};

void Registra_Frm92CU();
