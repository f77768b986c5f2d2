#pragma once
// The practice page of a training participant (code "DP"), in the final
// report of a course with practice: whether the practice was done and why
// not, its dates and hours with the reason for a difference from the planned
// hours, the contract type, and the company with its person responsible.

#include "app/training/participants/PaginaParticipante.h"

class FrmPARDP : public PaginaParticipante {
    Q_OBJECT
  public:
    explicit FrmPARDP(QWidget* parent = nullptr);

    // The practice hours planned for the current action; "" when none. Needs no open page.
    static QString fms_Horas_Practica();
    QGroupBox* Bloque(bool pbRealizada) const;

    void Boton_Click(int piIndice);
    void pm_Recoge_Codigos() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Crea_Controles();
    void Form_Load();
    void pm_Enlaza_Combos();
    void pm_Asigna_Campos();
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    void pm_Muestra_Practica();
    void pm_Limpia_Pantalla();
    void Pon_Motivo_Diferencia();
    bool fmb_Valida_Practica();
    void Grabar();
    void Sale_Campo(QLineEdit* pcCampo);

    QString vmsHorasPractica;
    QGroupBox* Practica_ = nullptr;
    QGroupBox* No_Practica_ = nullptr;
    bool Saliendo_ = false;
};

void Registra_FrmPARDP();
