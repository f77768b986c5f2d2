#pragma once
// The frame of the action-type screens of a training action (course, course
// with practice, advised action, complementary training): a centre page and a
// data page laid on one another, bound to the action's one row of the
// screen's table, with the walk along the action's screen list and the save
// that marks the record and the screen complete or not.

#include <QString>
#include <map>

#include "app/shell/Controles.h"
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
class QToolButton;

class FrmTipoAccion : public Pantalla {
    Q_OBJECT
  public:
    // Control arrays; nullptr for an index the screen lacks. txtDato holds
    // line edits and multi-line texts alike.
    QWidget* txtDato(int piIndice) const { return controles::Busca(datos_, piIndice); }
    QLineEdit* txtLinea(int piIndice) const;
    QPlainTextEdit* txtMemo(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const { return controles::Busca(numeros_, piIndice); }
    QComboBox* cmboDato(int piIndice) const { return controles::Busca(combos_, piIndice); }
    QCheckBox* chkDato(int piIndice) const { return controles::Busca(checks_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    QPushButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QToolButton* BotonBuscar(int piIndice) const { return piIndice == 0 ? buscar_ : nullptr; }
    QGroupBox* Frame(int piIndice) const { return controles::Busca(frames_, piIndice); }
    // A hidden bound box by name (txtNIF, txt0901FJC, ...); nullptr when none.
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* chkOK() const { return completo_; }
    // The page in front: 0 the centre, 1 the data.
    int Pagina_Frente() const;
    // The record of the action's row; none when it could not be read.
    T_RegistroPtr Registro() const { return vmcRegistro; }
    const QString& Codigo() const { return vmsCodigo; }

    void Boton_Click(int piIndice);
    void Form_Unload() override;

  protected:
    // One code list: the combo, its hidden box and reference table ("" for the
    // bare legal-form letters) and the code length.
    struct Lista {
        int combo;
        QString oculto;
        QString tabla;
        int largo;
    };

    FrmTipoAccion(const QString& psCodigo, const QString& psFormulario, int piTitulo,
                  QWidget* parent);

    // Builds the pages (the member's data page through Construye_Datos) and
    // runs the opening. Called once by the member's constructor.
    void Inicia();

    // --- What each member gives -------------------------------------------
    virtual void Construye_Datos(QGroupBox* pcPagina) = 0;
    virtual void Asigna_Campos_Datos() = 0;
    // Captions of the data page (the centre page's are the frame's).
    virtual void Textos_Datos() = 0;
    virtual QList<Lista> Listas() const;
    // The centre page carries "Estado Español" and the foreign location.
    virtual bool Con_Extranjero() const { return false; }
    // Defaults of a new row, before its silent first write.
    virtual void Valores_Iniciales() {}
    // End of every reading of the row, whether or not it could be read.
    virtual void Tras_Leer() {}
    // Opening, after the tab order; whether the stored municipality is checked.
    virtual void Antes_De_Municipio() {}
    virtual bool Valida_Municipio_Al_Abrir() const { return true; }
    // After the opening steps, before the read-only mode.
    virtual void Tras_Abrir() {}
    // The read-only consultation mode applies to the member.
    virtual bool Con_Consulta() const { return true; }
    // The save's dates and hours check; the frame's checks the dates and Campo_Horas.
    virtual bool Valida();
    // The hours the save checks; the total the hours-change warning watches
    // against its column (Columna_Horas), with the participants field; none
    // skips them.
    virtual QLineEdit* Campo_Horas() const { return nullptr; }
    virtual QLineEdit* Campo_Total() const { return Campo_Horas(); }
    virtual QString Columna_Horas() const { return {}; }
    virtual QLineEdit* Campo_Participantes() const { return nullptr; }
    // Between the write and the flags (the advised action resizes the list).
    virtual void Tras_Grabar() {}
    // After the flags: the action's hours and dates.
    virtual void Horas_Accion() {}
    // Just before every write, the silent first one included.
    virtual void Antes_De_Escribir() {}
    // After a successful write, with or without message (practice hours).
    virtual void Tras_Escribir() {}
    // The leave check was answered Yes and the row read again; false keeps the
    // screen where it is.
    virtual bool Tras_Recargar() { return true; }
    // "Siguiente >>" and "<< Anterior" of the data and centre pages.
    virtual void Siguiente();
    virtual void Anterior();
    // Boton(6) of the centre page.
    virtual void Boton_Centro() {}
    virtual void Combo_Click(int /*piIndice*/) {}
    virtual void Check_Click(int /*piIndice*/) {}
    // A number field was left (after its formatting).
    virtual void Numero_Dejado(int /*piIndice*/) {}
    virtual bool Es_Fecha(int piIndice) const { return piIndice == 15 || piIndice == 16; }
    virtual void Al_Activar() {}
    virtual void Al_Descargar() {}

    // --- Building helpers -------------------------------------------------
    QLabel* Nueva_Etiqueta(QWidget* padre, int indice, QRect zona);
    QLineEdit* Nuevo_Dato(QWidget* padre, int indice, QRect zona, int maximo);
    QPlainTextEdit* Nuevo_Memo(QWidget* padre, int indice, QRect zona, int maximo);
    QLineEdit* Nuevo_Numero(QWidget* padre, int indice, QRect zona, bool bloqueado,
                            bool decimal = false, int limite = 9);
    QComboBox* Nuevo_Combo(QWidget* padre, int indice, QRect zona);
    QCheckBox* Nuevo_Check(QWidget* padre, int indice, QRect zona);
    QLineEdit* Nuevo_Oculto(const QString& psNombre);
    void Etiqueta_Azul(int piIndice);

    // --- Services for the members -----------------------------------------
    void pm_Carga_Datos();
    bool pm_Graba_Datos(bool pbMensaje);
    void pm_Carga_Combos();
    void pm_Selecciona_Codigos();
    // Each list's code into its hidden box (reached by name as well).
    Q_INVOKABLE void pm_Recoge_Codigos();
    void Al_Frente(int piPagina);
    // "Siguiente >>" shown when asked and the list holds a code after this one.
    void Muestra_Siguiente(bool pbMostrar);
    // The text of a txtDato, line or memo.
    QString Texto_Dato(int piIndice) const;
    void Pon_Dato(int piIndice, const QString& psTexto);
    // The row's key condition and its values, for statements on the member's
    // table or another action-type table (prefix "0904", table "TBBS0904").
    static QString Condicion(const QString& psTabla, const QString& psPrefijo);
    static std::vector<kestro::Value> Clave();
    // Reads the hours and dates of another action-type row of the action;
    // 0 hours and empty dates when none.
    static void Lee_Horas(const QString& psPrefijo, const QString& psColumnaHoras, double* pdHoras,
                          QString* psInicio, QString* psFin);
    // The earlier (pbPrimera) or later of two dates; the non-empty one when
    // one is empty.
    static QString Fecha_Extremo(const QString& psPropia, const QString& psOtra, bool pbPrimera);
    // The entity as the centre of a new row, the action's name in txtDato(14).
    void Centro_Entidad();
    // The centre read by Carga_Datos_Centro into the centre page.
    void pm_Volcar_Centro();
    // Stores the action's hours and dates: psTotal and this row's dates, with
    // the hours and the wider dates of the row of psOtro ("0904", column
    // psColumnaOtro) when the action's screen list holds that code.
    void Guarda_Horas_Accion(const QString& psTotal, const QString& psOtro,
                             const QString& psColumnaOtro);
    static bool Contiene(const QString& psLista, const char* psCodigo);
    // A number field's value for a sum: "" counts 0.
    static double Valor_Numero(const QString& psTexto);
    bool Leyendo() const { return vmbLeyendo; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    T_RegistroPtr vmcRegistro;
    bool vmbOK = false;

  private:
    void Construye_Centro(QGroupBox* pcPagina);
    void Construye_Botones();
    void pm_Asigna_Campos();
    void pm_Carga_Pantalla();
    void pm_Enlaza_Combos();
    void pm_Grabar();
    bool Aviso_Horas();
    bool pm_Puede_Salir();
    void pm_Consulta();
    void Dato_Dejado(int piIndice);
    void Busca_Municipio();
    QString Codigo_De(const QString& psTexto, int piLargo) const;

    QString vmsCodigo;      // "0901"
    QString vmsTabla;       // "TBBS0901"
    QString vmsFormulario;  // "FrmCurso"
    int vmiTitulo;
    QString vmsSQL;
    bool vmbLeyendo = false;
    controles::Constructor controles_{this,
                                      {.letra = controles::Constructor::Letra_De::Pantalla,
                                       .partidos = true,
                                       .pulsa = [this](int i) { Boton_Click(i); },
                                       .elige = [this](int i) { Combo_Click(i); },
                                       .marca = [this](int i) { Check_Click(i); }}};

    std::map<int, QWidget*> datos_;
    std::map<int, QLineEdit*> numeros_;
    std::map<int, QComboBox*> combos_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QPushButton*> botones_;
    std::map<int, QGroupBox*> frames_;
    std::map<QString, QLineEdit*> ocultos_;
    QToolButton* buscar_ = nullptr;
    QCheckBox* completo_ = nullptr;
};
