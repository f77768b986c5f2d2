#pragma once
// The economic summary of a training action, read-only: duration,
// participants and dates, cost, income and grant, the cost concepts, the
// parts of the income, and whether the awarded grant is justified.

#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QLabel;
class QLineEdit;
class QPushButton;

class FrmTRRS : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmTRRS(QWidget* parent = nullptr);

    QLineEdit* txtNumero(int piIndice) const { return controles::Busca(numeros_, piIndice); }
    QLineEdit* Dato(int piIndice) const { return controles::Busca(fechas_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }

  public slots:
    void Boton_Click(int piIndice);

  private:
    void Crea_Controles();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    void pm_Resultado();

    std::map<int, QLineEdit*> numeros_;
    std::map<int, QLineEdit*> fechas_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QPushButton*> botones_;
    T_RegistroPtr vmcRegistro;
};

void Registra_FrmTRRS();
