#pragma once
// The participants of a training action for one report: the initial report
// ("II", withdrawn participants included) or the final report ("IF"), or the
// participants of one model or practice. From here a participant is added,
// opened through the report's participant menu, or deleted; leaving brings up
// to date what the action derives from its participants.

#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "app/training/participants/ListaParticipantes.h"
#include "lib/data/Coleccion.h"

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kestro::ui {
class ListGrid;
}

// A screen of the action's walk that keeps a participant count in its record
// (models, practices, course, advised action): the list's return updates it
// there as well as in the table.
class Con_Participantes {
  public:
    virtual ~Con_Participantes() = default;
    virtual T_RegistroPtr Registro_Participantes() const = 0;
};

class FrmPARTR : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmPARTR(QWidget* parent = nullptr);

    kestro::ui::ListGrid* Participantes() const { return participantes_; }
    QToolButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QLineEdit* txtNumero(int piIndice) const { return controles::Busca(numeros_, piIndice); }
    QFrame* FrameEXTRAN() const { return marcoCuentas_; }

  public slots:
    void Boton_Click(int piIndice);
    // Binds the grid again; the participant menus call it on their return.
    void pm_Carga_Participantes();

  private:
    void Crea_Controles();
    void pm_Carga_Pantalla();
    void pm_Carga_Paginas();
    void pm_Cuenta_Grabados();
    void pm_Pon_Botones();
    void pm_Selecciona(int piFila);
    void pm_Colorea_Fila();
    bool pm_Toma_Participante();
    void pm_Borrar();
    void pm_Volver();
    void pm_Retorno_Subaccion(bool pbModelo);
    int Columna_Informe() const;

    participantes::Tipo_Accion tipo_;
    kestro::ui::ListGrid* participantes_ = nullptr;
    QFrame* marcoCuentas_ = nullptr;
    std::map<int, QToolButton*> botones_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QLineEdit*> numeros_;
};

void Registra_FrmPARTR();
