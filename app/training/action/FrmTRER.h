#pragma once
// The dissemination, description and attached documentation of a training
// action: texts and check boxes of the action's justification row on three
// pages that lie on top of each other, and the row's completeness flag.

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

class FrmTRER : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmTRER(QWidget* parent = nullptr);

    void Form_Unload() override;

    QPlainTextEdit* txtDato(int piIndice) const { return controles::Busca(textos_, piIndice); }
    QCheckBox* chkDato(int piIndice) const { return controles::Busca(casillas_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QGroupBox* Frame(int piIndice) const { return controles::Busca(paginas_, piIndice); }
    QCheckBox* chkBSTROKAD() const { return completo_; }
    // The page in front (1 to 3).
    int Pagina_Delante() const;

  public slots:
    void Boton_Click(int piIndice);

  private:
    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    void pm_Graba_Datos(bool pbMensaje);
    void pm_Muestra_Pagina(int piPagina, QWidget* pcFoco);
    void pm_Grabar();
    void pm_Menu_Principal();

    std::map<int, QPlainTextEdit*> textos_;
    std::map<int, QCheckBox*> casillas_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QPushButton*> botones_;
    std::map<int, QGroupBox*> paginas_;
    std::map<QString, QLineEdit*> claves_;
    QCheckBox* completo_ = nullptr;

    T_RegistroPtr vmcRegistro;
    bool vmbOK = false;
};

void Registra_FrmTRER();
