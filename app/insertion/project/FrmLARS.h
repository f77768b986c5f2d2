#pragma once
// The economic summary of the open project: the amounts A to E and the
// justified amount J = D - E, read from the project's row and its granted
// figures, and the verdict justified or pending. It writes nothing.

#include <map>

#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QLabel;
class QLineEdit;
class QToolButton;

class FrmLARS : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmLARS(QWidget* parent = nullptr);

    QLabel* Etiqueta(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QToolButton* Boton(int piIndice) const;

    // Only index 4 acts: back to the project menu.
    void Boton_Click(int piIndice);

  private:
    void Form_Load();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    void pm_Recalcula_Importes(int piIndice, bool pbFormato);

    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QLineEdit*> Numeros_;
    std::map<int, QToolButton*> Botones_;
    T_RegistroPtr vmcRegistro_;
};
