#pragma once
// The expense menu of the open project: its five expense kinds with their
// totals and completeness colours, each opening the kind's screen, and the
// project's expense total; for the "ES" subtype a business plan of fifteen
// amounts in three columns instead. Leaving it writes the expense total and
// the justified amount into the action index.

#include <QString>
#include <map>
#include <optional>

#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

class FrmLAGA : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmLAGA(QWidget* parent = nullptr);

    QToolButton* Boton(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QFrame* Frame(int piIndice) const;
    QCheckBox* Casilla(const QString& psNombre) const;

    // The project's row as read (and as saved since).
    T_RegistroPtr vgcMiCol;

    // 0 to 4 a kind's screen, 8 and 10 back to the project menu, 9 save the plan.
    void Boton_Click(int piIndice);
    void Form_Unload() override;

  private:
    void Form_Load();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Datos();
    bool pm_Graba_Datos(bool pbMensaje);
    void pm_Calcula_Totales();
    void Aplica_Subtipo();
    void Abre_Clase(int piBoton);
    void Graba_Plan();
    QLineEdit* Campo_Total() const;
    bool fmb_Proyecto_Leido() const;
    std::optional<double> fmd_Total_Grabado() const;
    double fmd_Leido(const QString& psColumna) const;

    std::map<int, QToolButton*> Botones_;
    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QLineEdit*> Numeros_;
    std::map<int, QFrame*> Marcos_;
    QString vmsConsulta_;
    bool vmbDatosCompletos_ = true;
    std::map<QString, kestro::Value> vmaLeidos_;
    // The expense total and justified amount as last computed, for the write.
    double vmdTotal_ = 0;
    double vmdJustificado_ = 0;
};
