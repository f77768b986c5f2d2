#pragma once
// The specific data of the open insertion project: its dates, training and
// phases (pages 1 and 2, in the project's justification row), and by subtype
// its partners ("ES") or the companies it advised ("AC") or created ("IL"
// with insertion type "CP"). Closing it recomputes the completeness OKDA.

#include <QIcon>
#include <QString>
#include <map>
#include <vector>

#include "app/shell/Controles.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"
#include "platform/values/Value.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace kestro::ui {
class ListGrid;
}

class FrmDALA : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmDALA(QWidget* parent = nullptr);

    // Control arrays; nullptr for an index the screen lacks. txtDato holds
    // line edits and multi-line texts alike.
    QWidget* txtDato(int piIndice) const;
    QLineEdit* txtLinea(int piIndice) const;
    QPlainTextEdit* txtMemo(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QComboBox* cmboDato(int piIndice) const;
    QRadioButton* optDato(int piIndice) const;
    QAbstractButton* Boton(int piIndice) const;
    QAbstractButton* BotonBuscar() const { return BotonBuscar_; }
    QLabel* Etiqueta(int piIndice) const;
    QGroupBox* Frame(int piIndice) const;
    QGroupBox* Marco(const QString& psNombre) const;
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* chkLAOKPR() const { return chkOKPR_; }
    QCheckBox* chkLAOKSO() const { return chkOKSO_; }
    QCheckBox* chkLAOKRE() const { return chkOKRE_; }
    kestro::ui::ListGrid* Socios() const { return Socios_; }
    kestro::ui::ListGrid* Empresas() const { return Empresas_; }
    // The page in front: the frame index 0 to 5.
    int Pagina_Frente() const;

    // The project row as read (for "ES": the current partner).
    T_RegistroPtr vgcMiCol;

    void Boton_Click(int piIndice);
    void BotonBuscar_Click();
    void Form_Unload() override;

    // The completeness OKDA of the project, into vgbOKDA.
    void fm_Actualiza_PR_J();
    // Count of the project's companies (psCampo "BSLATEMP") or sum of a column.
    double fmd_Contador(const QString& psNIF, const QString& psDISCRI, const QString& psSUBTIPO,
                        int16_t piNUMEXP, int16_t piIDAC, const QString& psCampo);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Building (FrmDALA.cpp).
    void Construye_Proyecto();
    void Construye_Empresas();
    void Construye_Socios();
    QGroupBox* Nuevo_Frame(QWidget* padre, int indice, QRect zona);
    QGroupBox* Nuevo_Marco(QWidget* padre, const char* nombre, QRect zona);
    QLabel* Nueva_Etiqueta(QWidget* padre, int indice, QRect zona);
    QLineEdit* Nuevo_Dato(QWidget* padre, int indice, QRect zona, int maximo);
    // Up to 65535 characters, as the design's text boxes take, unless the
    // column holds fewer.
    QPlainTextEdit* Nuevo_Memo(QWidget* padre, int indice, QRect zona, int piLargo = 65535);
    QLineEdit* Nuevo_Numero(QWidget* padre, int indice, QRect zona, bool bloqueado,
                            bool decimal = true, int limite = 9);
    QAbstractButton* Nuevo_Boton(QWidget* padre, int indice, QRect zona, const char* icono);
    QLineEdit* Nuevo_Oculto(QWidget* padre, const char* nombre);

    // The project pages (FrmDALA.cpp).
    void Form_Load();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Carga_Formulario();
    void pm_Graba_Proyecto(bool pbMensaje);
    bool fm_Valida_Datos(const QString& psSeccion);
    bool fm_Valida_Proyecto();
    void Graba_Proyecto_Click();
    void Pon_Parejas();
    void Pareja_Click(int piIndice);
    void Horas_Sin_Cero();
    void Sale();
    void Al_Frente(int piFrame);
    void Fecha_Perdida(QLineEdit* pcCampo);
    bool Proyecto_Sin_Cambios();

    // The combo pairs (FrmDALAEmpresas.cpp).
    void pm_Enlaza_Combos();
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    // Each list's code into its hidden box (reached by name as well).
    Q_INVOKABLE void pm_Recoge_Codigos();

    // Partners (FrmDALASocios.cpp).
    void pm_Carga_Lista_Socios();
    void pm_Lee_Socio();
    bool pm_Graba_Socio(bool pbMensaje);
    void pm_Limpia_Socio();
    void pm_Habilita_Socio(const QString& psModo);
    void pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro);
    void Abre_Socio(const QString& psModo);
    void Acepta_Socio();
    void Vuelve_Socio();
    void Recupera_Socio();
    void Fila_Socio(bool pbTecla);

    // Companies (FrmDALAEmpresas.cpp).
    void pm_Carga_Lista_Empresas();
    void pm_Lee_Empresa();
    bool pm_Graba_Empresa(bool pbMensaje);
    void pm_Limpia_Empresa();
    void pm_Habilita_Empresa(const QString& psModo);
    void pm_Actualiza_Totales_Empresas();
    void Abre_Lista_Empresas();
    void Abre_Empresa(const QString& psModo);
    void Acepta_Empresa();
    void Vuelve_Empresa();
    void Fila_Empresa(bool pbTecla);
    void Suma_Empleados();
    QString Titulo_Empresas() const;

    // The row worked on current again (the one whose column piColumnaId holds
    // the hidden identifier psOculto, else the remembered row), in the
    // selection colour of its completeness column.
    void Selecciona_Fila(kestro::ui::ListGrid& pcLista, int piColumnaOK, int piColumnaId,
                         const char* psOculto);
    // The shared completeness styles of a list whose flag is column piColumna.
    static void Estilos_Lista(kestro::ui::ListGrid& pcLista, int piColumna);
    // The caption text of a detail's mode: 9015 add, 9003 modify, 9014 delete.
    static int Texto_Modo_Detalle(const QString& psModo);
    QIcon Icono_Boton(const char* psRecurso) const;
    // The screen's own notices: a value too large for its field, a project row not read.
    static QString Aviso_Desborde();
    static QString Aviso_Sin_Proyecto();
    std::vector<kestro::Value> Clave() const;

    std::map<int, QWidget*> Datos_;
    std::map<int, QLineEdit*> Numeros_;
    std::map<int, QComboBox*> Combos_;
    std::map<int, QRadioButton*> Opciones_;
    std::map<int, QAbstractButton*> Botones_;
    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QGroupBox*> Frames_;
    std::map<QString, QGroupBox*> Marcos_;
    std::map<QString, QLineEdit*> Ocultos_;
    QAbstractButton* BotonBuscar_ = nullptr;
    QCheckBox* chkOKPR_ = nullptr;
    QCheckBox* chkOKSO_ = nullptr;
    QCheckBox* chkOKRE_ = nullptr;
    kestro::ui::ListGrid* Socios_ = nullptr;
    kestro::ui::ListGrid* Empresas_ = nullptr;
    // The screen sets each field's tab index and watches the fields it checks.
    controles::Constructor controles_{this,
                                      {.letra = controles::Constructor::Letra_De::Pantalla,
                                       .partidos = true,
                                       .barras = true,
                                       .orden = false,
                                       .filtro = false,
                                       .pulsa = [this](int i) { Boton_Click(i); }}};

    // The company being edited, and the queries (with their values) that read
    // the project or partner row and the company row, kept to write them back.
    T_RegistroPtr vmcEmpresa_;
    QString vmsConsulta_;
    std::vector<kestro::Value> vmvConsulta_;
    QString vmsConsultaEmpresa_;
    std::vector<kestro::Value> vmvConsultaEmpresa_;
    QString vmsModo;
    bool vmbCorrecto = true;
    bool vmbLeido_ = false;  // the project row was read
};
