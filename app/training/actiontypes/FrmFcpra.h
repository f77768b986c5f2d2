#pragma once
// The course with practice of a training action (screen "0903"): the training
// centre, the action's census data and the phases the participants take part
// in, with their hours and participants and the action's total hours. A
// change of the practice hours withdraws the validation of the participants
// whose own practice hours no longer match.

#include "app/training/actiontypes/TipoAccion.h"

class FrmFcpra : public FrmTipoAccion {
    Q_OBJECT
  public:
    explicit FrmFcpra(QWidget* parent = nullptr);

  protected:
    void Construye_Datos(QGroupBox* pcPagina) override;
    void Asigna_Campos_Datos() override;
    void Textos_Datos() override;
    QList<Lista> Listas() const override;
    bool Con_Consulta() const override { return false; }
    void Valores_Iniciales() override;
    void Tras_Leer() override;
    void Antes_De_Municipio() override;
    QLineEdit* Campo_Horas() const override { return txtNumero(16); }
    QString Columna_Horas() const override { return QStringLiteral("0903TOHO"); }
    QLineEdit* Campo_Participantes() const override { return txtNumero(0); }
    void Horas_Accion() override;
    void Antes_De_Escribir() override { pm_Recoge_Codigos(); }
    void Tras_Escribir() override;
    // The walk buttons only ask about unsaved changes.
    void Siguiente() override {}
    void Anterior() override {}
    void Check_Click(int piIndice) override;
    void Numero_Dejado(int piIndice) override;

  private:
    void pm_Habilita_Fase(int piFase);
    void pm_Habilita_Fases();
    void pm_Horas_Formacion();
    void pm_Total_Horas();
    void pm_Invalida_Horas_Practica();

    QString vmsHorasPracticas;
    QString vmsHorasPracticasNuevas;
};

void Registra_FrmFcpra();
