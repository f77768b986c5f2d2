#pragma once
// The seminars or conferences of the open training action (screen "1201"):
// the list, the detail of one seminar, its speakers and attendees through
// FrmPonen, and what the seminars tell the action: whether each one and the
// whole list are correct, and on the way back to the menu the action's hours
// and dates.

#include <QString>
#include <vector>

#include "app/training/activities/PantallaActividad.h"

class FrmSemin : public PantallaActividad {
    Q_OBJECT
  public:
    explicit FrmSemin(QWidget* parent = nullptr);

    // The seminar in the detail, as read and as saved since.
    T_RegistroPtr vgcMiCol;
    // "PO" speakers or "AS" attendees: the list FrmPonen is to show.
    QString vgsTipo;

    // Binds the list again.
    void pm_Carga_Seminario();
    // The detail page for a mode ("A", "M", "B"; any other changes nothing).
    void pg_Estado_Detalle(const QString& psOpcion);

    void Boton_Click(int piIndice) override;
    void Form_Unload() override;

    // The list flag: at least one seminar and none incorrect.
    static bool fmb_Seminarios_Completos();
    // "HORAS" the sum of the hours, "FINI" the earliest start, "FFIN" the
    // latest end of the action's seminars; "" for Null, a failure or any other text.
    static QString fms_Resumen_Seminarios(const QString& psDato);

  protected:
  private:
    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Lee_Seminario();
    bool pm_Graba_Seminario(bool pbMensaje);
    bool fmb_Valida_Datos();
    void Abre_Detalle(const QString& psModo) override;
    void Graba();
    void Borra();
    void Vuelve();
    void Abre_Personas(const QString& psTipo);
    void Menu_Principal();
    void Informa_Lista();

    bool vmbOK = true;
    int16_t vmiId = 0;  // the seminar the detail was opened with, or the one saved
};

void Registra_FrmSemin();
