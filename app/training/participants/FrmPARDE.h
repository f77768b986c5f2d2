#pragma once
// The personal-data page of a training participant (code "DE"), the page on
// which a participant comes into being: identity document, name, birth,
// address, origin, qualification, and whether the person was withdrawn and
// who substitutes the person, on two frames in one place. Opened by the
// initial report's participant menu in add or modify mode, read-only once
// both reports of the action are sent.

#include "app/training/participants/PaginaParticipante.h"

class FrmPARDE : public PaginaParticipante {
    Q_OBJECT
  public:
    explicit FrmPARDE(QWidget* parent = nullptr);

    QAbstractButton* BotonBuscar(int piIndice) const { return Buscadores_.at(piIndice); }
    QAbstractButton* BotonLIM(int piIndice) const { return piIndice == 0 ? Limpia_ : nullptr; }
    // The frame in front: 0 or 1.
    int Marco_Delante() const;

    void Boton_Click(int piIndice);
    void BotonBuscar_Click(int piIndice);
    void BotonLIM_Click(int piIndice);
    void optDato_Click(int piIndice);
    void chkDato_Click(int piIndice);

    void pm_Recoge_Codigos() override;
    void pm_Bloquea_Identificacion();
    void pm_Limpia_Pantalla();
    void pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro);

    // The participant's TBBSPARTR column psCampo as text; "" when none.
    static QString fms_Lee_Campo_Formacion(const QString& psCampo);
    static QString fms_Motivo_Baja() { return fms_Lee_Campo_Formacion(QStringLiteral("BSPAMOBA")); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void pm_Lee_Participante() override;
    bool Hay_Cambios_Pagina() override;

  private:
    void Crea_Marco0();
    void Crea_Marco1();
    void Crea_Botones();
    void Form_Load();
    void pm_Enlaza_Combos();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    void Carga_Titulos(const QString& psTitulacion);
    void Pon_Disposicion(bool pbPasaporte);
    void Consulta();
    void Sale_Campo(QWidget* pcCampo);
    void Trae_Delante(QWidget* pcControl);
    void Muestra_Marco(int piMarco);
    void Pon_Titulo_Participante();

    // The save (FrmPARDEGraba.cpp).
    void Grabar();
    bool fmb_Valida_Datos();
    void pm_Graba_Participante();

    std::map<int, QAbstractButton*> Buscadores_;
    QAbstractButton* Limpia_ = nullptr;
    bool Saliendo_ = false;
};

void Registra_FrmPARDE();
