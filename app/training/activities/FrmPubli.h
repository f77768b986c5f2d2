#pragma once
// The publications of the open training action (screen "1202"): the list and
// the detail of one publication with its ISBN or ISSN code typed in parts.
// Each save or delete reports the list's state to the action; on the way back
// to the menu the action takes 0 hours and the publication dates.

#include <QString>
#include <vector>

#include "app/training/activities/PantallaActividad.h"

class QRadioButton;

class FrmPubli : public PantallaActividad {
    Q_OBJECT
  public:
    explicit FrmPubli(QWidget* parent = nullptr);

    QRadioButton* optDato(int piIndice) const;
    // The code parts txtDato1 to txtDato4.
    QLineEdit* Parte(int piParte) const;

    void Boton_Click(int piIndice) override;
    void Form_Unload() override;

    // "FINI" the earliest, "FFIN" the latest publication date of the action;
    // "" for Null, a failure or any other text.
    static QString fms_Fecha_Publicaciones(const QString& psDato);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Publicaciones();
    void pm_Lee_Publicacion();
    bool pm_Graba_Publicacion(bool pbMensaje);
    void pm_Habilita_Detalle(const QString& psModo);
    void pm_Limpia_Detalle();
    bool fmb_Valida_Datos();
    void pm_Separa_Codigo();
    void Elige_Tipo(int piOpcion);
    void Avanza_Parte(int piParte);
    void Abre_Detalle(const QString& psModo) override;
    void Graba_O_Borra();
    void Vuelve();
    void Menu_Principal();
    void Informa_Lista();

    T_RegistroPtr vmcMiCol;
    bool vmbOK = true;
    int16_t vmiId = 0;
};

void Registra_FrmPubli();
