#pragma once
// The project menu of the insertion programme: the project in its title bars,
// the sections of its justification in green (complete) or red (not complete),
// the screen of each section, and the way back to the action list. It is
// loaded anew every time it shows and reads only the program-wide state.

#include <QString>
#include <map>

#include "app/shell/Pantalla.h"

class QCheckBox;
class QLabel;
class QToolButton;

class FrmMDALA : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmMDALA(QWidget* parent = nullptr);

    QToolButton* Boton(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const;
    QCheckBox* chkDato(int piIndice) const;

    // The button array's click: 0 back to the action list, 1 to 5 a section.
    void Boton_Click(int piIndice);

  private:
    void Form_Load();
    void pm_Carga_Pantalla();
    void Habilita_Entradas();

    std::map<int, QToolButton*> Botones_;
    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QCheckBox*> chkDatos_;
};
