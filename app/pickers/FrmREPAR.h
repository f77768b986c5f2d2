#pragma once
// The person picker: people already recorded for earlier actions of every
// entity (participants, external teachers, own staff), by the caller named in
// vgsPantallaLlamante; the list can be ordered and grouped (vgsOrden, vgsGrupo
// remember the last codes). The chosen person's whole record goes back in
// vgcReparRegistro with vgbReparElegido.

#include <QString>
#include <vector>

#include "app/pickers/Selector.h"
#include "platform/values/Value.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kestro::ui {
class ListGrid;
}

class FrmREPAR : public selectores::Selector {
    Q_OBJECT
  public:
    explicit FrmREPAR(QWidget* parent = nullptr);

    kestro::ui::ListGrid* Participantes() const { return participantes_; }
    QLabel* Etiqueta(int i) const { return etiquetas_[size_t(i)]; }
    QComboBox* cmboDato(int i) const { return combos_[i]; }
    QRadioButton* chkDato(int i) const { return opciones_[i]; }
    QPushButton* Boton(int i) const { return botones_[i]; }

    // The statement of the caller's list; empty for a caller it does not serve.
    static QString fms_Devuelve_SQL(const QString& psTipo);

  protected:
    void showEvent(QShowEvent* event) override;
    void Form_Unload() override;

  private:
    void pm_Carga_Pantalla();
    void pm_Carga_Participantes(const QString& psTipo);
    void pm_Carga_Combos();
    void pm_Crea_Estilos();
    void pm_Muestra_Cabecera();
    void pm_Aplica_Orden();
    void pm_Aplica_Grupo();
    void pm_Cambia_Orden_Grupo(bool pbGrupo);
    void pm_Colorea_Fila();
    void pm_Devuelve_Persona();
    bool Fila_Persona() const;
    QString Codigo(int piCombo) const;

    kestro::ui::ListGrid* participantes_ = nullptr;
    std::vector<QLabel*> etiquetas_;
    QComboBox* combos_[2] = {nullptr, nullptr};
    QRadioButton* opciones_[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* botones_[2] = {nullptr, nullptr};
};
