#pragma once
// The generation screen of the training programme: every training action of
// the chosen entity with one row per report phase, grouped by action name.
// Validated phases are selected for a submission under the selection rules,
// generated, and their phase reports printed.

#include <QList>
#include <functional>
#include <map>
#include <vector>

#include "app/generation/EnvioFormacion.h"
#include "app/generation/LogGeneracion.h"
#include "app/shell/Pantalla.h"

class QLabel;
class QToolButton;

namespace kestro::ui {
class BarraNX2;
class ListGrid;
}  // namespace kestro::ui

// One phase row of the list as the selection rules read it.
struct T_Fila_Fase {
    bool grupo = true;
    int fase = 0;
    QString nif, dis;
    int32_t nexp = 0;
    int32_t idac = 0;
    bool idacNulo = true;
    bool ok = false;
    bool enviado = false;

    bool validada() const { return !grupo && !idacNulo && ok; }
};

// The selection rules over the rows of the list (index 0 is row 1): the rows
// that stay selected. piActual is the current row; pfTipo gives the
// application type of a row's action.
std::vector<int> Filas_Seleccion(const std::vector<T_Fila_Fase>& pvFilas,
                                 const std::vector<int>& pvSeleccion, int piActual,
                                 const std::function<int(const T_Fila_Fase&)>& pfTipo);

class FrmGDTR : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmGDTR(QWidget* parent = nullptr);

    kestro::ui::ListGrid* Acciones() const { return Acciones_; }
    QToolButton* Boton(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const;

    void Boton_Click(int piIndice);
    // Creates the final report's saved query once per training database.
    static void pm_Preparar_Subconsultas();
    // The application type of the current row's action; 0 when none.
    int fmi_Tipo_Accion() const;
    void pm_Cargar_Seleccion();
    const QList<T_Fase_Accion>& vmaAcciones() const { return vmaAcciones_; }
    const QString& vmsFechaGeneracion() const { return vmsFechaGeneracion_; }

    // The clock of the generation stamp; tests fix it.
    void Pon_Reloj(LogGeneracion::Reloj pfReloj) { reloj_ = std::move(pfReloj); }

  public slots:
    void pg_Carga_Acciones();
    // The selection rules, run on every change of the current row or selection.
    void Reglas_Seleccion();

  private:
    void Form_Load();
    void pm_Carga_Pantalla();
    // A row as the rules read it, whichever row is current.
    T_Fila_Fase Lee_Fila(int piFila) const;
    // The application type of a row's action, from what the last load read.
    int Tipo_Accion(const T_Fila_Fase& f) const;
    // The selection set to the rows of vmaAcciones.
    void Selecciona_Listadas();
    void Generar();
    void Imprimir();
    void Pantalla_Principal();

    kestro::ui::BarraNX2* BarraNX21_ = nullptr;
    kestro::ui::ListGrid* Acciones_ = nullptr;
    QLabel* Etiquetas_[2] = {nullptr, nullptr};
    std::map<int, QToolButton*> Botones_;

    QList<T_Fase_Accion> vmaAcciones_;
    std::map<std::pair<int32_t, int32_t>, int> tipos_;  // action types of the entity
    QString vmsFechaGeneracion_;
    LogGeneracion::Reloj reloj_ = &QDateTime::currentDateTime;
    bool aplicando_ = false;
};

void Registra_FrmGDTR();
