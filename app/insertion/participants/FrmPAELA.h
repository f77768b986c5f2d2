#pragma once
// One participant of the open insertion project: identity and personal data,
// the labour situation at the time of the action and at its end and, for a
// participant working at the end, the company and the contract, on four
// frames that lie one over another. "Grabar" checks the pages, marks the
// participant complete or not and writes the row; "J" copies a person
// already recorded. Opened by the participant list in add ("A") or modify
// ("M") mode, it returns there without saving.

#include <QString>
#include <map>

#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

struct Fallo_Participante;

class FrmPAELA : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmPAELA(QWidget* parent = nullptr);

    // The control arrays; nullptr for an index the screen does not have.
    // txtDato(7) and txtDato(12) hold several lines: txtMemo.
    QLineEdit* txtDato(int piIndice) const;
    QPlainTextEdit* txtMemo(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QComboBox* cmboDato(int piIndice) const;
    QCheckBox* chkDato(int piIndice) const;
    QRadioButton* optDato(int piIndice) const;
    QRadioButton* optContrato6m(int piIndice) const;
    QAbstractButton* Boton(int piIndice) const;
    QAbstractButton* BotonBuscar(int piIndice) const;
    QGroupBox* Frame(int piIndice) const;
    // A hidden bound box by its name ("txtBSPASEXO", "txtNIF", ...).
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* chkOK(const QString& psNombre) const;  // "chkBSPAOKDE", ...
    int vmiPagina() const { return vmiPagina_; }
    // The frame in front (0 to 3).
    int Marco_Delante() const;

    T_RegistroPtr vgcMiCol;

    void Boton_Click(int piIndice);
    void BotonBuscar_Click(int piIndice);

    void pm_Limpia_Datos_Personales();
    void pm_Bloquea_DNI();
    void pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro);
    // Each list's code into its hidden box (reached by name as well).
    Q_INVOKABLE void pm_Recoge_Codigos();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Layout (FrmPAELA.cpp).
    void Crea_Marco0();
    void Crea_Marco1();
    void Crea_Marco2();
    void Crea_Marco3();
    void Crea_Botones();
    QLabel* Rotulo(QWidget* pcPadre, int piTexto, QRect pcZona, bool pbNegrita = true);
    QLineEdit* Dato(QWidget* pcPadre, int piIndice, QRect pcZona, int piLargo, bool pbCentrado);
    QLineEdit* Bloqueado(QWidget* pcPadre, int piIndice, QRect pcZona);
    QPlainTextEdit* Memo(QWidget* pcPadre, int piIndice, QRect pcZona, int piLargo);
    QComboBox* Lista(QWidget* pcPadre, int piIndice, QRect pcZona, const char* psOculto);
    QLineEdit* Caja_Oculta(QWidget* pcPadre, const QString& psNombre);
    QAbstractButton* Buscar(QWidget* pcPadre, int piIndice, QRect pcZona);

    // Loading and the screen's own events (FrmPAELA.cpp).
    void Form_Load();
    void pm_Enlaza_Combos();
    void pm_Asigna_Campos();
    void pm_Desasigna_Situacion();
    void pm_Carga_Pantalla();
    void pm_Lee_Participante();
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    void Valida_Codigos();
    void Pon_Opciones(const QString& psModulo, const QString& psSituacion);
    void chkDato_Click(int piIndice);
    void optDato_Click(int piIndice);
    void Pon_Titulo_Participante(const QString& psDNI, const QString& psLetra,
                                 const QString& psNombre, const QString& psApe1,
                                 const QString& psApe2);

    // Buttons, checks and save (FrmPAELAGraba.cpp).
    void Grabar();
    bool fmb_Valida_Datos_Personales();
    bool fmb_Valida_Situacion_Laboral();
    bool fmb_Valida_Situacion_Final();
    void Muestra_Fallo(const Fallo_Participante& pcFallo);
    void pm_Graba_Participante();
    void Recupera();
    void Menu_Participante();
    void Pon_Estado(int piMarco, bool pbPersonal);
    int Marco_De(const QWidget* pcControl) const;
    void Sale_Campo(QWidget* pcCampo);

    std::map<int, QLineEdit*> Datos_;
    std::map<int, QPlainTextEdit*> Memos_;
    std::map<int, QLineEdit*> Numeros_;
    std::map<int, QComboBox*> Combos_;
    std::map<int, QCheckBox*> Casillas_;
    std::map<int, QRadioButton*> Opciones_;
    std::map<int, QRadioButton*> Seis_Meses_;
    std::map<int, QRadioButton*> Registrado_;
    std::map<int, QAbstractButton*> Botones_;
    std::map<int, QAbstractButton*> Buscadores_;
    std::map<int, QGroupBox*> Marcos_;
    std::map<QString, QLineEdit*> Ocultos_;
    std::map<QString, QCheckBox*> OKs_;
    int vmiPagina_ = 0;
    bool vmbCargando = false;
    bool vmbOKDE = false;
    bool vmbOKSL = false;
    bool vmbOKSLF = false;
    bool Saliendo_ = false;  // a field's leaving is being handled
};
