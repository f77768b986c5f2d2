#pragma once
// The practices of a training action (screen "1302"): the list of the
// action's practices and one practice's detail to add, modify or delete, with
// the way to its participants. A practice is complete when its mandatory data
// are given and all its participants are validated; the action's specific
// data are complete when none of its practices is incomplete.

#include <map>

#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"
#include "app/training/Controles.h"
#include "app/training/participants/FrmPARTR.h"
#include "lib/data/Coleccion.h"
#include "platform/values/Value.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kestro::ui {
class ListGrid;
}

class FrmPract : public Pantalla, public Con_Participantes {
    Q_OBJECT
  public:
    explicit FrmPract(QWidget* parent = nullptr);

    QLineEdit* txtDato(int piIndice) const { return controles::Busca(datos_, piIndice); }
    QLineEdit* txtNumero(int piIndice) const { return controles::Busca(numeros_, piIndice); }
    QComboBox* cmboDato(int piIndice) const { return piIndice == 0 ? combo_ : nullptr; }
    QRadioButton* optDato(int piIndice) const { return controles::Busca(opciones_, piIndice); }
    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QToolButton* BotonBuscar(int piIndice) const { return controles::Busca(buscar_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QGroupBox* Frame(int piIndice) const { return controles::Busca(frames_, piIndice); }
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* chk1302OK() const { return completo_; }
    kestro::ui::ListGrid* Practicas() const { return practicas_; }
    // The page in front: 0 the list, 1 the detail.
    int Pagina_Frente() const;
    const QString& Modo() const { return vmsModo; }

    // The record of the practice shown in the detail.
    T_RegistroPtr vgcCol1302() const { return vmcRegistro; }
    T_RegistroPtr Registro_Participantes() const override { return vmcRegistro; }

    void Boton_Click(int piIndice);
    void Form_Unload() override;
    // True when no practice of the action is incomplete.
    static bool fmb_Practicas_Completas();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Construye_Lista(QGroupBox* pcPagina);
    void Construye_Detalle(QGroupBox* pcPagina);
    QLabel* Nueva_Etiqueta(QWidget* padre, int indice, QRect zona);
    QLineEdit* Nuevo_Dato(QWidget* padre, int indice, QRect zona, int maximo,
                          bool bloqueado = false);
    QLineEdit* Nuevo_Numero(QWidget* padre, int indice, QRect zona, bool bloqueado, bool decimal,
                            int limite);
    QLineEdit* Nuevo_Oculto(const QString& psNombre);

    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Practicas();
    void pm_Selecciona_Fila();
    void Fila(bool pbTecla);
    void pm_Carga_Datos();
    void pm_Habilita_Detalle();
    void pm_Limpia_Campos();
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    // Each list's code into its hidden box (reached by name as well).
    Q_INVOKABLE void pm_Recoge_Codigos();
    void pm_Estado_Participantes();
    bool fmb_Valida_Detalle();
    bool pm_Graba_Datos(bool pbMensaje);
    void Abre_Detalle(const QString& psModo);
    void Grabar();
    void Borrar();
    void Volver();
    void Participantes();
    void Flags();
    void Flags_Sin_Practicas();
    void Listado_Botones();
    void Dato_Dejado(int piIndice);
    void Busca(int piIndice);
    std::vector<kestro::Value> Clave_Practica() const;
    int16_t Id_Detalle() const;

    std::map<int, QLineEdit*> datos_;
    std::map<int, QLineEdit*> numeros_;
    std::map<int, QRadioButton*> opciones_;
    std::map<int, QPushButton*> botones_;
    std::map<int, QToolButton*> buscar_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QGroupBox*> frames_;
    std::map<QString, QLineEdit*> ocultos_;
    QComboBox* combo_ = nullptr;
    QGroupBox* tipos_ = nullptr;
    QCheckBox* completo_ = nullptr;
    kestro::ui::ListGrid* practicas_ = nullptr;

    T_RegistroPtr vmcRegistro;
    QString vmsSQL;
    QString vmsModo;
    bool vmbOK = false;
    bool vmbAviso = false;
    int vmiOrden = 0;
    // The id the detail was opened with, kept by a modify-mode save.
    int16_t vmiIdDetalle = 0;
    QList<T_EnlaceCombo> vmaEnlacesCombo;
};

void Registra_FrmPract();
