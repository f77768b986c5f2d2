#pragma once
// The attendance page of a training participant (code "DA"), first page of
// the final report: the hours of the action that count for the participant,
// the hours attended and the percentage, aptitude, diploma, remarks under
// 80 % and the rating of the course's environment module.

#include "app/training/participants/PaginaParticipante.h"

class FrmPARDA : public PaginaParticipante {
    Q_OBJECT
  public:
    explicit FrmPARDA(QWidget* parent = nullptr);

    QAbstractButton* BotonAyuda() const { return Ayuda_; }
    // The environment-module hours read at opening.
    double Horas_Medio_Ambiente() const { return vmdHorasMA; }

    void Boton_Click(int piIndice);
    void BotonAyuda_Click();

  protected:
    void pm_Lee_Participante() override;

  private:
    void Crea_Controles();
    void Form_Load();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Selecciona_Codigos();
    void pm_Limpia_Pantalla();
    void Calcula_Porcentaje();
    void Pon_Aviso_Diploma();
    void Pon_Observaciones();
    bool fmb_Valida_Datos();
    void Grabar();

    QAbstractButton* Ayuda_ = nullptr;
    double vmdHorasMA = 0;
};

void Registra_FrmPARDA();
