#pragma once
// The employment-situation page of a training participant (code "SL"), in the
// initial report: risk of exclusion, long inactivity and one of four
// situations (inactive, unemployed, working, grant or abroad), each with its
// block of details on a second frame. The page edits the situation columns
// of the participant's general-data row and carries the contract and
// originating-project columns, which it never shows.

#include "app/training/participants/PaginaCampos.h"

class QButtonGroup;

class FrmPARSL : public PaginaCampos {
    Q_OBJECT
  public:
    explicit FrmPARSL(QWidget* parent = nullptr);

    QAbstractButton* BotonAyuda() const { return ayuda_; }
    // The sub-frames "FrameTRAN", "FrameCONTRATO", "FrameBECA", "FramePRES", "FrameMODA".
    QGroupBox* Submarco(const QString& psNombre) const;

    void Boton_Click(int piIndice);
    void BotonBuscar_Click(int piIndice);
    void pm_Recoge_Codigos() override;
    void pm_Lee_Participante() override;
    // The save run by "Grabar".
    void Grabar();
    void pm_Limpia_Pantalla();

  protected:
    void Sale_Campo(QLineEdit* pcCampo) override;

  private:
    void Crea_Controles();
    void Crea_Marco_Situacion();
    void Crea_Marco_Desempleo();
    void Crea_Marco_Trabajando();
    void Crea_Marco_Beca();
    void Crea_Marcos_Ocultos();
    void Crea_Botones();
    void Form_Load();
    void pm_Enlaza_Combos();
    void pm_Asigna_Campos();
    void pm_Carga_Combos();
    void Valida_Codigos();
    void Muestra_Situacion();
    void Elige_Situacion(int piOpcion);
    void Elige_Modalidad(int piOpcion);
    void Forma_Juridica();
    void Siguiente();
    void Consulta();
    void pm_Volcar_Solicitud(const T_RegistroPtr& pcRegistro);

    bool fmb_Fechas_Validas();
    bool fmb_Valida_Datos();
    void pm_Limpia_No_Aplicables();
    void pm_Limpia_Empleo_Anterior();
    void pm_Limpia_Desempleo();
    void pm_Limpia_Trabajando();
    void pm_Limpia_Beca();
    void pm_Limpia_Modalidad_Contrato();
    void pm_Limpia_Modalidad_Beca();
    void pm_Estado_Contrato();
    void pm_Graba_Participante();

    static void Limpia_Opciones(QButtonGroup* pcGrupo);
    QString Situacion() const;

    std::map<QString, QGroupBox*> submarcos_;
    QAbstractButton* ayuda_ = nullptr;
    QButtonGroup* gSituacion_ = nullptr;
    QButtonGroup* gPrestacion_ = nullptr;
    QButtonGroup* gModalidad_ = nullptr;
};

void Registra_FrmPARSL();
