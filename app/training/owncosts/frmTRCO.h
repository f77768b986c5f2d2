#pragma once
// The own costs of a training action: its own staff with their salary cost,
// work report and general-expenses certificate, and its premises and equipment
// with their amortisation. One frame per section or state, all on one place,
// the one shown brought to the front. Leaving it recomputes the action's total
// cost and the own costs' completeness.

#include <map>
#include <vector>

#include "app/shell/Controles.h"
#include "app/shell/Listas.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"
#include "platform/values/Value.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestro::ui {
class ListGrid;
}

class frmTRCO : public Pantalla {
    Q_OBJECT
  public:
    explicit frmTRCO(QWidget* parent = nullptr);

    void Form_Unload() override;

    QGroupBox* Frame(int i) const { return controles::Busca(marcos_, i); }
    QPushButton* Boton(int i) const { return controles::Busca(botones_, i); }
    QLabel* Etiqueta(int i) const { return controles::Busca(etiquetas_, i); }
    QLineEdit* txtDato(int i) const { return controles::Busca(datos_, i); }
    QLineEdit* txtNumero(int i) const { return controles::Busca(numeros_, i); }
    QComboBox* cmboDato(int i) const { return controles::Busca(combos_, i); }
    kestro::ui::ListGrid* Costes() const { return costes_; }
    kestro::ui::ListGrid* Locales() const { return locales_; }
    kestro::ui::ListGrid* Equipamiento() const { return equipamiento_; }
    QFrame* frmEtiquetas4849() const { return notas_; }
    // The top-level frame in front (0 to 7).
    int Frame_Delante() const;
    int Seccion() const { return vmiSeccion; }
    const QString& Modo() const { return vmsModo; }
    const QString& Horas_Accion() const { return vmsHorasAccion; }

    void pm_Carga_Costes();
    void pm_Carga_Locales();
    void pm_Carga_Equipamiento();
    void fm_Volcar_Local_Recuperado();

  public slots:
    void Boton_Click(int piIndice);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building and captions (frmTRCO.cpp).
    void Crea_Controles();
    void Crea_Personal();
    void Crea_Local_Equipo();
    void Crea_Parte_Certificado();
    QLineEdit* Nuevo_Numero(QWidget* padre, int n, const QRect& sitio, bool calculado,
                            bool decimal = true);
    QLineEdit* Nuevo_Dato(QWidget* padre, int n, const QRect& sitio, int largo);
    QLabel* Nueva_Etiqueta(QWidget* padre, int n, const QRect& sitio, const QString& texto = {});
    QPushButton* Nuevo_Boton(QWidget* padre, int n, const QRect& sitio);
    void pm_Carga_Pantalla();
    void Muestra_Marco(int piMarco);

    // Sections and lists.
    void pm_Entra_Personal();
    void pm_Entra_Local_Equipo(int piSeccion);
    void pm_Vuelve_Menu();
    void pm_Menu_Principal();
    void Prepara_Lista(kestro::ui::ListGrid& g, const QString& psTabla, const QString& psPrefijo,
                       const QString& psColumnas, const QString& psOrden, int piOK);
    // The premises and the equipment lists show their fixed columns alike:
    // number, description, date and value, piAncho pixels for the last two.
    void Muestra_Bienes(kestro::ui::ListGrid& g, int piAncho, int piOK);
    void Colorea(kestro::ui::ListGrid* g);
    kestro::ui::ListGrid* Lista_Seccion() const;
    int Columna_OK(const kestro::ui::ListGrid* g) const;
    int Columna_Id(const kestro::ui::ListGrid* g) const;
    // The row holding pcClave made current and coloured, wherever the list's
    // reading put it; without it row piFila (within the list).
    void Selecciona_Fila(kestro::ui::ListGrid* g, int piFila,
                         const listas::Clave_Fila& pcClave = {});
    // The key of the section's record worked on: its id, from its hidden box.
    listas::Clave_Fila Clave_Registro(const kestro::ui::ListGrid* g) const;

    // Fields, formulas and combos (frmTRCOCampos.cpp).
    void pm_Formulas(int piIndice);
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    void pm_Aplica_Combo(int piIndice);
    void pm_Carga_Diplomaturas(const QString& psCodigo);
    // Each list's code into its hidden box (reached by name as well).
    Q_INVOKABLE void pm_Recoge_Codigos();
    void pm_Limpia_Detalle(const QString& psTipo);
    void pm_Enlaza_Combos(const QString& psTipo);
    void pm_Deja_Numero(int piIndice);
    void pm_Deja_Dato(int piIndice);
    void pm_Aviso_Horas();
    void pm_Calcula_Parte_Trabajo();
    void pm_Formato_Numeros(std::initializer_list<int> paOtraVez);

    // Own staff, work report and certificate (frmTRCOPersonal.cpp).
    void pm_Asigna_Campos();
    void pm_Abre_Personal(int piBoton);
    bool pm_Lee_Personal();
    void pm_Habilita_Personal(const QString& psModo);
    void pm_Volver_Personal();
    void pm_Grabar_Personal();
    bool fmb_Valida_Personal();
    void pm_Graba_Personal(bool pbMensaje);
    void pm_Borra_Personal();
    void pm_Copia_Justificacion();
    void pm_Copia_Solicitud();
    void pm_Volcar_Personal_Recuperado(const QString& psFuente, const T_RegistroPtr& pcColeccion);
    void pm_Parte_Trabajo();
    void pm_Horas_Parte();
    // The certificate fields that name the current action and its entity.
    void pm_Certificado_Accion();
    void pm_Concepto_Registro();
    void pm_Abre_Certificado(int piVuelta);
    bool pm_Carga_Persona_Autorizada();
    void pm_Imprime_Certificado();

    // Premises and equipment (frmTRCOLocales.cpp).
    void pm_Asigna_Campos_Local_Equipo();
    void pm_Abre_Local_Equipo(int piBoton);
    bool pm_Lee_Local_Equipo();
    void pm_Habilita_Local_Equipo(const QString& psModo);
    void pm_Volver_Local_Equipo();
    void pm_Grabar_Local_Equipo();
    bool fmb_Valida_Local_Equipo();
    void pm_Graba_Local_Equipo(bool pbMensaje);
    void pm_Borra_Local_Equipo();
    void pm_Recupera_Local_Equipo();
    void pm_Volcar_Equipo_Recuperado();

    // Reading and writing one record of the section's table.
    bool Lee_Detalle(const QString& psTabla);
    bool Graba_Detalle(const QString& psTabla);
    bool Borra_Detalle(const QString& psTabla, const QString& psId, const QString& psValor);
    void Pon_Claves();
    QString Prefijo() const;

    std::map<int, QGroupBox*> marcos_;
    std::map<int, QPushButton*> botones_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QLineEdit*> datos_;
    std::map<int, QLineEdit*> numeros_;
    std::map<int, QComboBox*> combos_;
    QFrame* notas_ = nullptr;
    QLineEdit* txtNIF = nullptr;
    QLineEdit* txtDISCRI = nullptr;
    QLineEdit* txtNUMEXP = nullptr;
    QLineEdit* txtIDAC = nullptr;
    QLineEdit* txtIDPE = nullptr;
    QLineEdit* txtIDLO = nullptr;
    QLineEdit* txtIDEQ = nullptr;
    QLineEdit* txtPE82TACT = nullptr;
    QLineEdit* txtTITUPRIN = nullptr;
    QLineEdit* txtDIPLOMATURA = nullptr;
    QCheckBox* chkPE82OK = nullptr;
    QCheckBox* chkLO82OK = nullptr;
    QCheckBox* chkEQ82OK = nullptr;
    kestro::ui::ListGrid* costes_ = nullptr;
    kestro::ui::ListGrid* locales_ = nullptr;
    kestro::ui::ListGrid* equipamiento_ = nullptr;
    controles::Constructor controles_{
        this,
        {.pulsa = [this](int i) { Boton_Click(i); }, .cambia = [this](int n) { pm_Formulas(n); }}};

    int vmiSeccion = 0;
    QString vmsHorasAccion;
    QString vmsModo;
    T_RegistroPtr vmcColeccion;
    QString vmsSql;
    std::vector<kestro::Value> vmaParametros;  // the "?" values of vmsSql
    bool vmbCompleto = false;
    int vmiFrameVuelta = 2;
    QString vmsAutorizadoDNI;
    QString vmsAutorizadoLetra;
    QString vmsAutorizadoNombre;
};

void Registra_frmTRCO();
