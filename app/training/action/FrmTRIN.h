#pragma once
// The income of a training action: enrolment fee and participants of four
// categories, other grants and own financing; from them and the action's cost
// and awarded grant, the total income and the justified amount. It edits the
// action's justification row and, when it closes, copies both totals into the
// action index.

#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"
#include "platform/values/Value.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmTRIN : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmTRIN(QWidget* parent = nullptr);

    void Form_Unload() override;

    QLineEdit* txtNumero(int piIndice) const { return controles::Busca(numeros_, piIndice); }
    QLineEdit* txtDato(int piIndice) const { return piIndice == 0 ? documento_ : nullptr; }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QGroupBox* Frame(int piIndice) const { return controles::Busca(marcos_, piIndice); }
    QCheckBox* chkBSTROKIN() const { return completo_; }

  public slots:
    void Boton_Click(int piIndice);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    void pm_Recalcula_Ingresos();
    void pm_Graba_Datos(bool pbMensaje);
    bool fmb_Valida_Datos();
    void pm_Grabar();
    void pm_Menu_Principal();
    // Whether a box the user can type in differs from the row read.
    bool fmb_Hay_Cambios();
    // The stored cost less the income worked out here less the stored grant.
    double fmd_Justificado() const;

    std::map<int, QLineEdit*> numeros_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QPushButton*> botones_;
    std::map<int, QGroupBox*> marcos_;
    std::map<QString, QLineEdit*> claves_;
    QLineEdit* documento_ = nullptr;
    QCheckBox* completo_ = nullptr;

    T_RegistroPtr vmcRegistro;
    bool vmbOK = false;
    // The cost and grant as the row holds them, at full precision: the
    // screen shows them cut to cents and writes them back untouched.
    kestro::Value vmvCoste;
    kestro::Value vmvSubvencion;
    // The enrolment and total income as worked out from the fields.
    double vmdMatriculas = 0;
    double vmdIngresos = 0;
};

void Registra_FrmTRIN();
