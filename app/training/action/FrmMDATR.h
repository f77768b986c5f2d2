#pragma once
// The menu of one training action: its three report phases (initial report,
// final report, economic data) on the left, the data sections of the chosen
// phase on the right in green (complete) or red, the consultations and the
// way back to the action list. It keeps no record; every loading rebuilds it
// from the program-wide state and the action list's phase state.

#include <QString>
#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmMDATR : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmMDATR(QWidget* parent = nullptr);

    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QPushButton* BotonFase(int piIndice) const { return controles::Busca(botonesFase_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QLabel* EtiquetaFase(int piIndice) const { return controles::Busca(etiquetasFase_, piIndice); }
    QLabel* Flecha(int piIndice) const { return controles::Busca(flechas_, piIndice); }
    QGroupBox* Frame(int piIndice) const { return controles::Busca(marcos_, piIndice); }
    QCheckBox* chkDato(int piIndice) const { return controles::Busca(chkDatos_, piIndice); }
    QCheckBox* chkDatoFase(int piIndice) const { return controles::Busca(chkDatosFase_, piIndice); }
    QLineEdit* txtDato(int piIndice) const { return controles::Busca(txtDatos_, piIndice); }

  public slots:
    void Form_Activate();
    void BotonFase_Click(int piIndice);
    void Boton_Click(int piIndice);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Crea_Controles();
    void Form_Load();
    void pm_Carga_Pantalla();
    void pm_Muestra_Fase(int piFase);
    void pm_Copia_Fases_Accion();
    void pm_Ruta_Especificos();
    void pm_Ruta_Economica(int piPosicion);
    void pm_Borrador(const QString& psInforme);
    void pm_Volver();
    // Opens a form that the menu leaves for: the menu closes first; a form
    // the program lacks gives its message and the menu stays.
    void pm_Abre(const QString& psFormulario);
    void pm_Cierra();

    std::map<int, QPushButton*> botones_;
    std::map<int, QPushButton*> botonesFase_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QLabel*> etiquetasFase_;
    std::map<int, QLabel*> flechas_;
    std::map<int, QGroupBox*> marcos_;
    std::map<int, QCheckBox*> chkDatos_;
    std::map<int, QCheckBox*> chkDatosFase_;
    std::map<int, QLineEdit*> txtDatos_;
};

// Registers the menu in the form registry.
void Registra_FrmMDATR();
