#pragma once
// The code look-ups of the reference tables: one window, two buttons, and a
// list grouped by its third column; a taken row goes to the program-wide
// state with the look-up's chosen flag. FrmCNAE, FrmMuni and FrmCNO differ
// only in what their description says.

#include <QString>
#include <vector>

#include "app/pickers/Selector.h"

class QPushButton;

namespace kestro::ui {
class ListGrid;
}

struct T_TablaCodigos {
    QString Rejilla;   // the grid's name
    QString Consulta;  // every value of the statement is fixed text
    int Titulo = 0;
    int Cabecera[2] = {0, 0};  // texts of columns 1 and 2
    int Cabecera3 = 0;         // text of column 3 when it is shown, else 0
    std::vector<int> Ocultas{};
    std::vector<int> Ajustadas{};
    bool Ordena_Columna1 = true;  // inside each group
    QString* Codigo = nullptr;
    QString* Segundo = nullptr;
    QString* Tercero = nullptr;
    bool* Elegido = nullptr;
};

class FrmTablaCodigos : public selectores::Selector {
    Q_OBJECT
  public:
    FrmTablaCodigos(T_TablaCodigos pcTabla, QWidget* parent = nullptr);

    kestro::ui::ListGrid* Rejilla() const { return rejilla_; }
    QPushButton* Boton(int piIndice) const { return botones_[piIndice]; }

  private:
    void Form_Load();
    void pm_Devuelve_Registro();

    T_TablaCodigos tabla_;
    kestro::ui::ListGrid* rejilla_ = nullptr;
    QPushButton* botones_[2] = {nullptr, nullptr};
};

// Economic-activity codes (CNAE93_DG) into vgsCnaeCodigo, vgsCnaeDescripcion, vgsCnaeGrupo.
class FrmCNAE : public FrmTablaCodigos {
    Q_OBJECT
  public:
    explicit FrmCNAE(QWidget* parent = nullptr);
};

// Municipalities (Tabla_Municipios) into vgsMuniCodigo, vgsMuniNombre, vgsMuniProvincia.
class FrmMuni : public FrmTablaCodigos {
    Q_OBJECT
  public:
    explicit FrmMuni(QWidget* parent = nullptr);
};

// Occupation codes (Tabla_CNO) into vgsCnoCodigo, vgsCnoDescripcion, vgsCnoGrupo.
class FrmCNO : public FrmTablaCodigos {
    Q_OBJECT
  public:
    explicit FrmCNO(QWidget* parent = nullptr);
};
