#pragma once
// The action list: the chosen entity's projects (insertion programme, "FD")
// or training actions ("GV") from the action index, grouped by programme and
// aid type. Its grid "Acciones" is a contract: opening an action reads the
// current row by column number and the menus' return writes its flags back.
// The training list adds six phase columns and the phase panel beneath.

#include <QString>
#include <map>

#include "app/shell/Pantalla.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace kestro::ui {
class ListGrid;
}

class FrmAccio : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmAccio(QWidget* parent = nullptr);

    void Form_Unload() override;

    kestro::ui::ListGrid* Acciones() const { return Acciones_; }
    QGroupBox* Frame(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const;
    QCheckBox* chkDato(int piIndice) const;
    QLineEdit* txtDato(int piIndice) const;

  public slots:
    // Reloads the list of vgsPrograma, shows its frame and the remembered row.
    void pg_Cargar_Formulario();
    void pg_Carga_Acciones_LA();
    void pg_Carga_Acciones_TR();
    // The programme buttons of the toolbar, each time the list becomes active.
    void Form_Activate();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Form_Load();
    void pm_Carga_Pantalla();
    void Crea_Vistas(bool pbFormacion);
    void Enlaza(const QString& psSql);
    void Pon_Titulos_Columnas();
    void Agrupa_Y_Ordena();
    void pm_Carga_Estado_Fases();
    void pm_Muestra_Estado_Fases();
    void Rejilla_DblClick();
    void Rejilla_Click();
    void Rejilla_KeyUp(int piTecla);

    kestro::ui::ListGrid* Acciones_ = nullptr;
    std::map<int, QGroupBox*> Frames_;
    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QCheckBox*> chkDatos_;
    std::map<int, QLineEdit*> txtDatos_;
    QString programa_;  // the programme the grid shows
};
