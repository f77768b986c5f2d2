#pragma once
// The statistics of a training action, read-only: the participant figures
// stored on its justification row when the participant list was last left,
// and the attendance of its participants who have not withdrawn.

#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace kestro::ui {
class ListGrid;
}

class FrmTRES : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmTRES(QWidget* parent = nullptr);

    kestro::ui::ListGrid* Participantes() const { return participantes_; }
    QLineEdit* txtNumero(int piIndice) const { return controles::Busca(numeros_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QToolButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }

  public slots:
    void Boton_Click(int piIndice);
    void pm_Carga_Participantes();

  private:
    void Crea_Controles();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    void pm_Colorea_Fila();

    kestro::ui::ListGrid* participantes_ = nullptr;
    std::map<int, QLineEdit*> numeros_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QToolButton*> botones_;
    T_RegistroPtr vmcRegistro;
};

void Registra_FrmTRES();
