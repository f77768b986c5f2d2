#pragma once
// The read-only help list of target groups: the insertion programme's specific
// groups while vgsModoCarga is exactly "COLECTIVOSFENDOR", else the groups at
// risk of social exclusion. It hands nothing back.

#include "app/pickers/Selector.h"

class QPushButton;

namespace kestro::ui {
class ListGrid;
}

class FrmAYU : public selectores::Selector {
    Q_OBJECT
  public:
    explicit FrmAYU(QWidget* parent = nullptr);

    kestro::ui::ListGrid* Datos() const { return datos_; }
    QPushButton* Boton() const { return boton_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void pm_Carga_Pantalla();
    void pm_Carga_Riesgos();

    kestro::ui::ListGrid* datos_ = nullptr;
    QPushButton* boton_ = nullptr;
};
