#pragma once
// The participant menus of a training action: FrmMPARII for the initial report
// (personal data, employment situation, course data) and FrmMPARIF for the
// final report (attendance, practice). One row per page of the phase, green
// when the page is complete; leaving the menu works out the participant's
// report flag from the page flags and stores them all.

#include <map>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;

class FrmMPAR : public Pantalla {
    Q_OBJECT
  public:
    // pbFinal: the final report's menu.
    explicit FrmMPAR(bool pbFinal, QWidget* parent = nullptr);

    QToolButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QCheckBox* chkDato(int piIndice) const { return controles::Busca(marcas_, piIndice); }

    void Form_Unload() override;

  public slots:
    void Boton_Click(int piIndice);

  private:
    void Crea_Controles();
    void pm_Carga_Pantalla();
    void Form_Load();
    bool Marcado(int piIndice) const;
    QString Codigo_Pagina(int piIndice) const;

    const bool final_;
    QFrame* marco_ = nullptr;
    std::map<int, QToolButton*> botones_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QCheckBox*> marcas_;
};

void Registra_FrmMPAR();
