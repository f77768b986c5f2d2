#pragma once
// The income section of the open project: its other-financing lines (their
// total is B), its own income C, the amounts A to E and the justified amount
// kept up to date, and the income flag. Lines are stored as soon as they are
// saved or deleted; C and the flag by "Grabar"; the amounts go to the action
// index when the screen closes.

#include <QString>
#include <map>

#include "app/shell/Listas.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QAbstractButton;

namespace kestro::ui {
class ListGrid;
}

class FrmLAIN : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmLAIN(QWidget* parent = nullptr);

    QLabel* Etiqueta(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QLineEdit* txtDato(int piIndice) const;
    QAbstractButton* Boton(int piIndice) const;
    QCheckBox* chkBSLAOKIN() const { return chkOKIN_; }
    kestro::ui::ListGrid* GridIng() const { return GridIng_; }
    kestro::ui::ListGrid* GridIngS() const { return GridIngS_; }
    QFrame* Marco(const QString& psNombre) const;

    // The project's record as read (and as saved since).
    T_RegistroPtr vgcMiCol;

    void Boton_Click(int piIndice);
    void Form_Unload() override;

    void pm_Carga_Pantalla();
    void pm_Carga_Formulario();
    void pm_Carga_Ingresos();
    void pm_Carga_Ingresos_Sol();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load();
    void pm_Asigna_Campos();
    bool fmb_Graba_Ingreso();
    double fmd_Total_Ingresos();
    void pm_Recalcula_Importes(int piIndice, bool pbFormato);
    void Graba_Registro();
    void Sale();
    void Borra_Linea();
    void Vuelve_De_Edicion();
    void Refresca_Importes_Lineas();
    void Botones_Lista();
    void Al_Frente(const QString& psMarco);
    bool fmb_Proyecto_Leido() const;
    bool fmb_Hay_Cambios();
    void pm_Recarga_Registro();
    double fmd_Justificado() const;

    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QLineEdit*> Numeros_;
    std::map<int, QLineEdit*> Datos_;
    std::map<int, QAbstractButton*> Botones_;
    std::map<QString, QFrame*> Marcos_;
    QCheckBox* chkOKIN_ = nullptr;
    kestro::ui::ListGrid* GridIng_ = nullptr;
    kestro::ui::ListGrid* GridIngS_ = nullptr;
    bool vmbCompleto_ = true;
    QString vmsModo;
    QString vmsEntidad_;
    QString vmsImporte_;
    // The line last saved, found again when the list is read anew; none after
    // a new line, which brings the list back on its first row.
    listas::Clave_Fila vmcLinea_;
    // A and E as read: neither is edited here, and their boxes show two decimals.
    double vmdGastos_ = 0;
    double vmdConcedido_ = 0;
};
