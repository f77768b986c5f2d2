#pragma once
// The participants of the open insertion project, one row each in green
// (complete) or red (incomplete). From here a participant is added or opened
// in the detail screen, or deleted; going back stores the project's insertion
// percentage and its participants flag. Loaded anew every time it shows.

#include <map>

#include "app/shell/Pantalla.h"

class QLabel;
class QToolButton;

namespace kestro::ui {
class ListGrid;
}

class FrmPARLA : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmPARLA(QWidget* parent = nullptr);

    QToolButton* Boton(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const { return piIndice == 0 ? Etiqueta_ : nullptr; }
    kestro::ui::ListGrid* Participantes() const { return Participantes_; }

    // 0 add, 1 modify, 2 delete, 3 back to the project menu.
    void Boton_Click(int piIndice);
    // Binds the grid to the project's participants with its columns and colours.
    void pm_Carga_Participantes();
    // Back from the detail: the participant worked on (the one opened, or the
    // one just added) is the current row, wherever the list shows it.
    void Selecciona_Participante(const QString& psDNI);

  private:
    void Form_Load();
    void pm_Carga_Pantalla();
    void Selecciona_Fila(int piFila);
    void Colorea_Fila();
    bool Toma_Participante();
    void Borra_Participante();

    std::map<int, QToolButton*> Botones_;
    QLabel* Etiqueta_ = nullptr;
    kestro::ui::ListGrid* Participantes_ = nullptr;
};
