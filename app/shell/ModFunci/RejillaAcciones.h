#pragma once
// What opening an action and refreshing its row need of the action list's
// grid: its name and the cells of its current row, by column from 1 in the
// order of the list's query (28 columns, 34 in the training list).

#include <QString>
#include <utility>
#include <vector>

#include "platform/values/Value.h"

class Rejilla_Acciones {
  public:
    virtual ~Rejilla_Acciones() = default;
    virtual QString Nombre() const = 0;
    virtual int Columnas() const = 0;
    // A cell of the current row; Null on a group row or when there is no row.
    virtual kestro::Value Valor(int piColumna) const = 0;
    // Writes the cells of the current row in the order given, commits the row,
    // refreshes the grid and leaves it not editable.
    virtual void Escribe_Fila(const std::vector<std::pair<int, kestro::Value>>& pvCeldas) = 0;
};

namespace kestro::ui {
class ListGrid;
}

// The action list's ListGrid as Rejilla_Acciones.
class Rejilla_ListGrid : public Rejilla_Acciones {
  public:
    explicit Rejilla_ListGrid(kestro::ui::ListGrid& pcRejilla) : rejilla_(pcRejilla) {}
    QString Nombre() const override;
    int Columnas() const override;
    kestro::Value Valor(int piColumna) const override;
    void Escribe_Fila(const std::vector<std::pair<int, kestro::Value>>& pvCeldas) override;

  private:
    kestro::ui::ListGrid& rejilla_;
};
