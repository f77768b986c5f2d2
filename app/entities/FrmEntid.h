#pragma once
// The entity list: one row per entity and representative of the general-data
// database. From it an entity is taken for the insertion programme (after the
// consent screen), an entity's data is deleted, or the load screen opened.

#include <QString>
#include <map>

#include "app/shell/Pantalla.h"

class QLabel;
class QToolButton;

namespace kestro::ui {
class ListGrid;
}

class FrmEntid : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmEntid(QWidget* parent = nullptr);

    void Pon_Titulo(const QString& psControl, int piIndice, const QString& psTexto) override;

    // Whether the current row's entity has a row in the action index whose
    // programme name begins with the first letter of psPrograma ("FD", "GV").
    bool fm_Tiene_Acciones(const QString& psPrograma);
    // Takes the entity of the current row; true when it was taken.
    bool fm_Seleccionar_Entidad();
    // Deletes the entity of the current row after two questions.
    void pm_Borrar_Entidad();
    // Button 0 take, 3 delete, 4 leave, 5 load.
    void Boton_Click(int piIndice);

    kestro::ui::ListGrid* Entidades() const { return Entidades_; }
    QToolButton* Boton(int piIndice) const;

  public slots:
    // Binds and lays out the grid.
    void pm_Carga_Entidades();
    // The select button and the two programme flags for the current row.
    void pm_Habilitar_Programas();

  private:
    void Form_Load();
    void pm_Carga_Pantalla();
    // Column n of the current row as text.
    QString Celda(int piColumna) const;
    void Rejilla_Click();
    void Rejilla_KeyUp(int piTecla);

    kestro::ui::ListGrid* Entidades_ = nullptr;
    QLabel* Etiqueta_ = nullptr;
    std::map<int, QToolButton*> Botones_;
};
