#pragma once
// The evaluation and results of a training action, part of its final report:
// two free texts on the action's justification row with the section flag
// BSTROKER, which also becomes the action's OKER and counts towards the final
// report's flag.

#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmEVRE : public Pantalla {
    Q_OBJECT
  public:
    static constexpr int kLargoTexto = 65535;

    explicit FrmEVRE(QWidget* parent = nullptr);

    void Form_Unload() override;

    QPlainTextEdit* txtDato(int piIndice) const { return controles::Busca(textos_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QGroupBox* Frame(int piIndice) const { return controles::Busca(marcos_, piIndice); }
    QCheckBox* chkBSTROKER() const { return completo_; }

  public slots:
    void Boton_Click(int piIndice);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    void pm_Graba_Datos(bool pbMensaje);
    void pm_Grabar();
    void pm_Menu_Principal();
    bool fmb_Hay_Cambios();

    std::map<int, QPlainTextEdit*> textos_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QPushButton*> botones_;
    std::map<int, QGroupBox*> marcos_;
    std::map<QString, QLineEdit*> claves_;
    QCheckBox* completo_ = nullptr;

    T_RegistroPtr vmcRegistro;
    bool vmbOK = false;
};

void Registra_FrmEVRE();
