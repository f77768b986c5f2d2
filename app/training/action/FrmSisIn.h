#pragma once
// The project dates and texts of a training action: the proposed and the
// definitive start and end, how the project was developed, its results and the
// use that will be made of them. It edits the action's justification row and
// its flag BSTROKSI.

#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class FrmSisIn : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmSisIn(QWidget* parent = nullptr);

    QLineEdit* txtFecha(int piIndice) const { return controles::Busca(fechas_, piIndice); }
    QPlainTextEdit* txtTexto(int piIndice) const { return controles::Busca(textos_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QCheckBox* chkBSTROKSI() const { return completo_; }
    // The text page shown in front (1 to 3) and the number the page buttons
    // go on from; a failed check may show another page than the number.
    int Pagina_Frente() const;
    int Pagina() const { return vmiPagina; }

  public slots:
    void Boton_Click(int piIndice);

  private:
    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    void pm_Carga_Fechas_Solicitud();
    void pm_Muestra_Pagina(int piPagina);
    bool fmb_Valida_Fechas_Textos();
    void pm_Graba_Datos(bool pbMensaje);
    void pm_Grabar();
    void pm_Menu_Principal();

    // txtDato(0..3) the dates, txtDato(4..6) the texts of pages 3, 2 and 1.
    std::map<int, QLineEdit*> fechas_;
    std::map<int, QPlainTextEdit*> textos_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QPushButton*> botones_;
    std::map<QString, QLineEdit*> claves_;
    QStackedWidget* paginas_ = nullptr;
    QCheckBox* completo_ = nullptr;

    T_RegistroPtr vmcRegistro;
    int vmiPagina = 1;
};

void Registra_FrmSisIn();
