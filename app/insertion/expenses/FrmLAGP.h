#pragma once
// The staff expenses of one kind ("2" management, "5" internal teaching) of
// the open project: the list of staff rows, a row's data, and its monthly
// cost lines, whose sums are the row's totals. Rows and lines are stored as
// they are saved; closing the screen totals the kind into the project row.

#include <QString>
#include <cstdint>
#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class QToolButton;
struct Linea_Personal;

namespace kestro::ui {
class ListGrid;
}

class FrmLAGP : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmLAGP(QWidget* parent = nullptr);

    // Set by the expense menu before the screen loads; passed to the record picker.
    static int16_t vmiTipo;

    QToolButton* Boton(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const;
    QLineEdit* txtDato(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QComboBox* cmboDato(int piIndice) const;
    QGroupBox* Frame(int piIndice) const;
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* chkBSLAOKDA() const { return chkOKDA_; }
    kestro::ui::ListGrid* Personal() const { return Personal_; }
    kestro::ui::ListGrid* Detalle() const { return Detalle_; }
    const QString& Modo_Personal() const { return vmsModoPersonal; }
    const QString& Modo_Detalle() const { return vmsModoDetalle; }

    void Boton_Click(int piIndice);
    void Form_Unload() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Construye_Personal();
    void Construye_Detalle();
    void Form_Load();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Personal();
    // Each list's code into its hidden box (reached by name as well).
    Q_INVOKABLE void pm_Recoge_Codigos();
    void Botones_Personal();
    void Recuerda_Fila_Personal();
    // The staff row worked on current again, wherever the list's reading put it.
    void Selecciona_Personal();
    void Abre_Personal(int piBoton);
    void pm_Lee_Personal();
    void pm_Carga_Categorias();
    void pm_Habilita_Personal();
    void pm_Limpia_Personal();
    void Calcula_Letra();
    bool fmb_Valida_Personal();
    void Graba_Personal();
    bool pm_Graba_Personal();
    void Borra_Personal();
    void Vuelve_Personal();
    void Recupera_Personal();
    void pm_Actualiza_Totales_Personal();

    // The monthly lines (FrmLAGPDetalle.cpp).
    void Abre_Detalles();
    void Recuerda_Fila_Detalle();
    void Selecciona_Detalle();
    void Botones_Detalle();
    void Abre_Detalle(int piBoton);
    void pm_Carga_Detalle();
    void pm_Lee_Detalle();
    void pm_Carga_Meses();
    void pm_Selecciona_Mes();
    void pm_Habilita_Detalle(const QString& psModo);
    void pm_Limpia_Detalle();
    bool fmb_Valida_Detalle();
    bool pm_Graba_Detalle(bool pbMensaje);
    void Graba_Detalle();
    void Borra_Detalle();
    void Vuelve_Detalle();
    void Vuelve_De_Detalles();
    void Recupera_Detalle();
    void Calcula_Al_Salir(int piIndice);
    Linea_Personal Lee_Linea() const;
    void Muestra_Linea(const Linea_Personal& pcLinea);
    void Aviso(int piTexto, QWidget* pcCampo);

    std::map<int, QToolButton*> Botones_;
    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QLineEdit*> Datos_;
    std::map<int, QLineEdit*> Numeros_;
    std::map<int, QComboBox*> Combos_;
    std::map<int, QGroupBox*> Marcos_;
    QCheckBox* chkOKDA_ = nullptr;
    kestro::ui::ListGrid* Personal_ = nullptr;
    kestro::ui::ListGrid* Detalle_ = nullptr;
    controles::Constructor controles_{this,
                                      {.letra = controles::Constructor::Letra_De::Marco,
                                       .orden = false,
                                       .pulsa = [this](int i) { Boton_Click(i); }}};

    QString vmsModoPersonal;
    T_RegistroPtr vmcPersonal;
    QString vmsSqlPersonal;
    int16_t vmiIdPersonal = 0;  // the identifier vmsSqlPersonal reads and writes
    bool vmbDatosCompletos = true;
    QString vmsTituloGasto;

    QString vmsModoDetalle;
    T_RegistroPtr vmcDetalle;
    QString vmsSqlDetalle;
    int16_t vmiIdDetalle = 0;  // the identifier vmsSqlDetalle reads and writes
};
