#pragma once
// The generation screen of the insertion programme: the chosen entity's
// complete projects, grouped by programme and aid type, to select for a
// submission, and beneath them the projects not complete yet. It generates
// the submission of the selection, prints its two summaries and returns to
// the action list.

#include <QList>
#include <map>
#include <vector>

#include "app/generation/EnvioInsercion.h"
#include "app/generation/LogGeneracion.h"
#include "app/shell/Pantalla.h"

class QLabel;
class QToolButton;

namespace kestro::ui {
class BarraNX2;
class ListGrid;
}  // namespace kestro::ui

class FrmGDLA : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmGDLA(QWidget* parent = nullptr);

    kestro::ui::ListGrid* Acciones() const { return Acciones_; }
    kestro::ui::ListGrid* AccionesSin() const { return AccionesSin_; }
    QToolButton* Boton(int piIndice) const;
    QLabel* Etiqueta() const { return Etiqueta_; }

    void Boton_Click(int piIndice);
    // The selection check: the selected rows in vmaFilas and their projects
    // in vmcAcciones, the rows selected again; false (both kept) when no row
    // is selected. The current row does not move.
    bool fm_Acciones_Seleccionadas();
    // After a generation: the list read again and the rows of vmaFilas selected.
    void pm_Recarga_Seleccion();
    const std::vector<int>& vmaFilas() const { return vmaFilas_; }
    const QList<T_AccionGenerada>& vmcAcciones() const { return vmcAcciones_; }
    const EnvioInsercion::Estado& Estado() const { return estado_; }

    // The clock of the generation stamp; tests fix it.
    void Pon_Reloj(LogGeneracion::Reloj pfReloj) { reloj_ = std::move(pfReloj); }

  public slots:
    void pg_Carga_Acciones();
    void pg_Carga_Acciones_Sin();

  private:
    void Form_Load();
    void pm_Carga_Pantalla();
    void Crea_Vistas();
    void Enlaza(kestro::ui::ListGrid& pcRejilla, const QString& psFecha,
                const QString& psCondicion);
    void Agrupa_Y_Ordena(kestro::ui::ListGrid& pcRejilla);
    void Acciones_SelectionChange();
    void Selecciona_Filas();
    void Generar();
    void Imprimir();
    void Pantalla_Principal();

    kestro::ui::BarraNX2* BarraNX21_ = nullptr;
    kestro::ui::BarraNX2* BarraNX22_ = nullptr;
    kestro::ui::ListGrid* Acciones_ = nullptr;
    kestro::ui::ListGrid* AccionesSin_ = nullptr;
    QLabel* Etiqueta_ = nullptr;
    std::map<int, QToolButton*> Botones_;

    std::vector<int> vmaFilas_;
    QList<T_AccionGenerada> vmcAcciones_;
    EnvioInsercion::Estado estado_;
    LogGeneracion::Reloj reloj_ = &QDateTime::currentDateTime;
    bool deseleccionando_ = false;
    // A selected row whose project or file number no Long holds.
    bool vmbIlegibles_ = false;
};

void Registra_FrmGDLA();
