#pragma once
// The speakers or the attendees of the seminar open on FrmSemin (its vgsTipo
// "PO" or "AS"): the list, the detail of one person with the identity number
// check, and for attendees the reason why none is entered with an estimate.
// Its return writes the seminar's counts and reason into FrmSemin and its row.

#include <QString>
#include <vector>

#include "app/training/activities/PantallaActividad.h"

class FrmSemin;

class FrmPonen : public PantallaActividad {
    Q_OBJECT
  public:
    explicit FrmPonen(QWidget* parent = nullptr);

    // Speakers of the action, or of seminar piIDSUBAC when it is not 0.
    static long fmi_NPONEN(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                           int16_t piIDAC, int16_t piIDSUBAC = 0);
    // Incomplete speakers of seminar piIDPO (0 included).
    static long fmi_NPONEN_NO_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                                 int16_t piIDAC, int16_t piIDPO);
    // Incomplete attendees of seminar piIDAS (0 included).
    static long fmi_NASIS_NO_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                                int16_t piIDAC, int16_t piIDAS);
    // Attendees of the action, or of seminar piIDSUBAC when it is not 0.
    static long fmi_NASIST(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                           int16_t piIDAC, int16_t piIDSUBAC = 0);

    // Binds the list to the seminar's speakers or attendees.
    void pm_Carga_Ponentes();

    void Boton_Click(int piIndice) override;
    void Form_Unload() override;

  protected:
  private:
    FrmSemin* Seminario() const;
    bool Asistentes() const;
    int16_t Id_Seminario() const;
    QLineEdit* Caja_Id() const;
    QCheckBox* Casilla_OK() const;
    QString Tabla() const;
    QString Prefijo() const;
    QString Columna_Id() const;

    void Crea_Controles();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Lee_Ponente();
    bool pm_Graba_Ponente(bool pbMensaje);
    void pm_Habilita_Detalle(const QString& psModo);
    bool fmb_Valida_Datos();
    void Calcula_Letra();
    void Abre_Detalle(const QString& psModo) override;
    void Graba();
    void Borra();
    void Vuelve_Lista();
    void Abre_Motivo();
    void Graba_Motivo();
    void Vuelve_Seminario();
    std::vector<kestro::Value> Clave(int16_t piId) const;

    T_RegistroPtr vmcMiCol;
    QString vmsSQL;
    std::vector<kestro::Value> vmvSQL;
    bool vmbOK = true;
    int vmiFila = 0;
    int vmiColumnaOK = 8;
    int vmiColumnaID = 7;
    int16_t vmiId = 0;
};

void Registra_FrmPonen();
