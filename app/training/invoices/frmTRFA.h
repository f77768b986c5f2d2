/*
 * Lists the invoices of one training action and opens them singly in a detail frame, with the
 * external teachers of an invoice in a further frame. Events arrive by control number and go on to
 * private handlers, which work on controls kept in numbered maps. Opening an invoice reads its
 * record into the controls, fills the lists from hidden code boxes and then enables fields by
 * mode; saving runs the other way, codes first and record last. Invoice and teacher have separate
 * modes, records, queries and keys.
 */
#pragma once
// The external expenses of a training action: its VAT regime, its invoices
// with the amount each imputes to the action, the external teachers of a
// teaching invoice with their work report and general-expenses certificate.
// First screen of the action's economic walk; when it is unloaded it stores
// the action's total cost and cost summary.

#include <QString>
#include <map>
#include <vector>

#include "app/shell/Controles.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"
#include "platform/values/Value.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kestro::ui {
class ListGrid;
}

// The detail methods depend on what the opening method left in the members: mode, query, key and
// record. pm_Graba_Factura, for instance, writes with the query and key set by pm_Lee_Factura, so
// an invoice has to be opened before it is saved.
class frmTRFA : public Pantalla {
    Q_OBJECT
  public:
    explicit frmTRFA(QWidget* parent = nullptr);

    void Form_Unload() override;

    QGroupBox* Frame(int i) const { return controles::Busca(marcos_, i); }
    QGroupBox* Frame1() const { return costes_; }
    QPushButton* Boton(int i) const { return controles::Busca(botones_, i); }
    QPushButton* BotonIVA(int i) const { return controles::Busca(botonesIVA_, i); }
    QRadioButton* optDato(int i) const { return controles::Busca(opciones_, i); }
    QLineEdit* txtNumero(int i) const { return controles::Busca(numeros_, i); }
    // txtDato(1), of several lines, is txtDatoVarios().
    QLineEdit* txtDato(int i) const { return controles::Busca(datos_, i); }
    QPlainTextEdit* txtDatoVarios() const { return varios_; }
    QComboBox* cmboDato(int i) const { return controles::Busca(combos_, i); }
    QLabel* Etiqueta(int i) const { return controles::Busca(etiquetas_, i); }
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* chkGA81OK() const { return okFactura_; }
    QCheckBox* chkPE81OK() const { return okProfesor_; }
    kestro::ui::ListGrid* Facturas() const { return facturas_; }
    kestro::ui::ListGrid* Profesorado() const { return profesorado_; }
    // The working frame in front (its index).
    int Frente() const { return frente_; }
    const QString& Modo() const { return vmsModo; }
    const QString& Modo_Profesor() const { return vmsModoProfesor; }

  public slots:
    void Boton_Click(int piIndice);
    void BotonIVA_Click(int piIndice);
    void pm_Carga_Facturas();

  public:
    // The result goes into numeros_[1] and is compared with the invoice's own imputed amount in
    // numeros_[0]; a gap of more than 1 keeps the invoice from being marked complete on leaving.
    QString fm_Obtener_Importe_Imputado_Profesorado() const;
    // Any result other than 0 makes pm_Volver_Factura store the invoice as not complete.
    long fmi_NPROFES_NO_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                           int16_t piIDAC, int16_t piIDGA) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Building (frmTRFA.cpp).
    void Crea_Controles();
    void Crea_Lista_IVA();
    void Crea_Factura();
    void Crea_Profesor();
    void Crea_Parte_Certificado();
    QLineEdit* Nuevo_Numero(QWidget* padre, int n, const QRect& sitio);
    QLineEdit* Nuevo_Dato(QWidget* padre, int n, const QRect& sitio, int maximo);
    QLineEdit* Nuevo_Oculto(const char* nombre);
    QLabel* Nueva_Etiqueta(QWidget* padre, int n, const QRect& sitio);
    QPushButton* Nuevo_Boton(QWidget* padre, int n, const QRect& sitio, bool iva = false);
    // A field built from its row of a table into its array, with its caption.
    void Registra_Campo(const controles::Campo& pcFila, QWidget* pcCampo, QLabel* pcRotulo);
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void Al_Frente(int piMarco);
    void Colorea_Fila(kestro::ui::ListGrid& pcRejilla);
    void Estilos_Lista(kestro::ui::ListGrid& pcRejilla);
    // Gathers the controls into the record and writes it; false after a reported failure.
    bool Escribe(const QString& psTabla, const QString& psSQL, const T_RegistroPtr& pcRegistro,
                 const std::vector<kestro::Value>& pvClave);
    void Deja_Dato(int n);
    void Deja_Numero(int n);
    void Cambia_Numero(int n);
    void Cambia_Combo(int n);

    // List, navigation, VAT regime, leaving (frmTRFA.cpp).
    void pm_Comprueba_Facturas();
    void pm_Menu_Principal();
    void pm_Anterior();
    void pm_Carga_Regimen_IVA();
    void Opcion_Click(int piIndice);
    void pm_Graba_Regimen();

    // Invoice detail (frmTRFAFactura.cpp).
    void pm_Enlaza_Combos();
    void pm_Abre_Factura(int piBoton);
    void pm_Lee_Factura();
    // False means no row was written, either for lack of a new identifier or because Escribe
    // failed. pbMensaje governs only the message after a successful write.
    bool pm_Graba_Factura(bool pbMensaje);
    void pm_Habilita_Factura(const QString& psModo);
    // "F" empties invoice fields and "P" teacher fields; another letter does nothing.
    void pm_Limpia_Campos(const QString& psLetra);
    bool fmb_Valida_Factura();
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    // Each list's code into its hidden box (reached by name as well).
    Q_INVOKABLE void pm_Recoge_Codigos();
    void pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro);
    void pm_Identificacion(const QString& psCodigo);
    void pm_Recalcula_Imputado();
    void pm_Grabar_Factura();
    void pm_Borrar_Factura();
    void pm_Volver_Factura();
    void pm_Profesorado_Externo();
    void pm_Recuperar_Factura();
    bool fmb_Sin_Profesores() const;
    // Codes are compared as text, such as "04" or "99", so the leading zero matters.
    QString Codigo(int piCombo, int piLargo = 2) const;

    // External teachers, work report and certificate (frmTRFAProfesor.cpp).
    void pm_Enlaza_Combos_Profesor();
    void pm_Carga_Profesorado();
    void pm_Volver_Profesorado();
    void pm_Abre_Profesor(int piBoton);
    void pm_Lee_Profesor();
    bool fmb_Graba_Profesor(bool pbMensaje);
    void pm_Carga_Combos_Profesor();
    void pm_Selecciona_Codigos_Profesor();
    void pm_Carga_Titulaciones(const QString& psCodigo);
    Q_INVOKABLE void pm_Recoge_Codigos_Profesor();
    void pm_Habilita_Profesor(const QString& psModo);
    bool fmb_Valida_DNI_Profesor();
    void pm_Volcar_Profesor_Recuperado(const T_RegistroPtr& pcRegistro);
    void pm_Titulo(const QString& psCodigo);
    void pm_Recalcula_Profesor();
    void pm_Grabar_Profesor();
    void pm_Borrar_Profesor();
    void pm_Volver_Profesor();
    void pm_Recuperar_Profesor();
    void pm_Suma_Profesorado();
    void pm_Calcula_Parte_Trabajo();
    void pm_Conmuta_Certificado();
    void pm_Volver_Parte();
    void pm_Abre_Certificado();
    void pm_Imprime_Certificado();
    bool pm_Carga_Persona_Autorizada();
    QString Concepto() const;

    // These maps are keyed by control number, with gaps: datos_ has no 1, whose place varios_
    // takes. Indexing a missing number with [] would insert a null pointer, so use only numbers
    // that have been registered.
    std::map<int, QGroupBox*> marcos_;
    std::map<int, QPushButton*> botones_;
    std::map<int, QPushButton*> botonesIVA_;
    std::map<int, QRadioButton*> opciones_;
    std::map<int, QLineEdit*> numeros_;
    std::map<int, QLineEdit*> datos_;
    std::map<int, QComboBox*> combos_;
    std::map<int, QLabel*> etiquetas_;
    // Keyed by box name. They carry the record's key and the codes behind the lists, which
    // otherwise exist only as list selections.
    std::map<QString, QLineEdit*> ocultos_;
    QPlainTextEdit* varios_ = nullptr;
    QGroupBox* costes_ = nullptr;
    QWidget* leyenda_ = nullptr;
    QCheckBox* okFactura_ = nullptr;
    QCheckBox* okProfesor_ = nullptr;
    kestro::ui::ListGrid* facturas_ = nullptr;
    kestro::ui::ListGrid* profesorado_ = nullptr;
    int frente_ = -1;
    // The callbacks capture this and hand on only a control number, so a new control also needs
    // its case in the handler that receives it.
    controles::Constructor controles_{this,
                                      {.pulsa = [this](int i) { Boton_Click(i); },
                                       .cambia = [this](int n) { Cambia_Numero(n); },
                                       .elige = [this](int n) { Cambia_Combo(n); }}};
    bool vmbAbierta = false;  // opened: later shows renew the lists of the screen in view
    // While true, pm_Recalcula_Imputado returns at once, so filling or formatting boxes does not
    // replace the stored amount.
    bool vmbSinCalculo = false;

    T_RegistroPtr vmcColFactura;
    QString vmsSQLFactura;
    // Values in the order of the query's question marks; rebuilt after each successful save.
    std::vector<kestro::Value> vmvClaveFactura;
    QString vmsSQLProfesor;
    std::vector<kestro::Value> vmvClaveProfesor;
    T_RegistroPtr vmcColProfesor;
    // "A" adds, "M" modifies and "B" deletes; empty once an invoice has been deleted.
    QString vmsModo;
    QString vmsModoProfesor;
    // Set to true at the start of each save and lowered by whatever is found lacking, then copied
    // to okFactura_.
    bool vmbOKFactura = false;
    bool vmbOKProfesor = false;
    // Identification code as last opened or saved, "0" if none. The teachers button needs it to
    // agree with the code now chosen.
    QString vmsIdentificacion = QStringLiteral("0");
    // Used up once: the first "04" or "06" that reaches pm_Identificacion leaves the imputed
    // amount alone and clears this flag, and later changes empty the amount.
    bool vmbCargando = false;
    // List rows count from 1, so 0 means no teacher row has been remembered yet.
    int vmiFilaProfesor = 0;
    QList<T_EnlaceCombo> vmaEnlacesProfesor;
    QString vmsAutorizadoDNI, vmsAutorizadoLetra, vmsAutorizadoNombre;
};

void Registra_frmTRFA();
