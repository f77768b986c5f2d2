#pragma once
// The frame the activity lists of a training action share (seminars,
// speakers and attendees, publications, models): a list page and a detail page
// (and a third page where a screen has one) of the same size at the same
// place, the one in use brought to the front; the detail's mode; the controls
// by array and index; reading and writing the detail's record; the leave
// checks of its fields and the questions of a delete.

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"
#include "platform/values/Value.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace kestro::ui {
class ListGrid;
}

class PantallaActividad : public Pantalla {
    Q_OBJECT
  public:
    QToolButton* Boton(int piIndice) const { return controles::Busca(botones_, piIndice); }
    QLabel* Etiqueta(int piIndice) const { return controles::Busca(etiquetas_, piIndice); }
    // txtDato holds one-line and multi-line boxes alike.
    QWidget* txtDato(int piIndice) const { return controles::Busca(datos_, piIndice); }
    QLineEdit* txtLinea(int piIndice) const;
    QPlainTextEdit* txtMemo(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const { return controles::Busca(numeros_, piIndice); }
    QGroupBox* Frame(int piIndice) const { return controles::Busca(frames_, piIndice); }
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* Casilla(const QString& psNombre) const;
    kestro::ui::ListGrid* Lista() const { return lista_; }
    // The page in front: its frame index.
    int Pagina_Frente() const { return frente_; }
    // The detail's mode: "A" add, "M" modify, "B" delete, "" none.
    const QString& Modo() const { return vmsOpcion; }

  public slots:
    virtual void Boton_Click(int piIndice) = 0;

  protected:
    // piBarras title bars stand above the pages.
    explicit PantallaActividad(int piBarras, QWidget* parent = nullptr);

    // --- Building ------------------------------------------------------------
    QGroupBox* Nuevo_Frame(int piIndice);
    QToolButton* Nuevo_Boton(QWidget* pcPadre, int piIndice, int piX, int piY);
    QLabel* Nueva_Etiqueta(QWidget* pcPadre, int piIndice, const QRect& pcSitio, int piTexto);
    QLineEdit* Nuevo_Dato(QWidget* pcPadre, int piIndice, const QRect& pcSitio, int piMaximo);
    QPlainTextEdit* Nuevo_Memo(QWidget* pcPadre, int piIndice, const QRect& pcSitio);
    // A locked count is blue and bold and never edited; the others filter their keys.
    QLineEdit* Nuevo_Numero(QWidget* pcPadre, int piIndice, const QRect& pcSitio, bool pbBloqueado,
                            bool pbDecimal = false, int piLimite = 9);
    QLineEdit* Nuevo_Oculto(const QString& psNombre);
    QCheckBox* Nueva_Casilla(const QString& psNombre);
    kestro::ui::ListGrid* Nueva_Lista(QWidget* pcPadre, const QString& psNombre,
                                      const QRect& pcSitio);
    // Binds the control to its column and gives it the next tab index.
    void Liga(QWidget* pcControl, const QString& psColumna);
    static void Pon_Boton(QToolButton* pcBoton, int piTexto, const char* psIcono);

    // --- Pages and mode ------------------------------------------------------
    void Al_Frente(int piFrame);
    // Opening the detail in mode psModo ("A", "M" or "B").
    virtual void Abre_Detalle(const QString& psModo) = 0;
    // The list's buttons 0, 1 and 2 open the detail to add, modify or delete;
    // false for any other button.
    bool Boton_Detalle(int piIndice);
    // The detail's caption: the list's, " - " and the operation's text, in capitals.
    void Titulo_Detalle(int piFrameDetalle, const QString& psModo);
    static int Texto_Modo(const QString& psModo);
    // Opening the detail in mode psModo: outside an add, *piId is the current
    // row's (false after Id_Fila's message); then page 1 in front with its caption.
    bool Entra_Detalle(const QString& psModo, int piColumnaId, int16_t* piId);

    // --- The list ------------------------------------------------------------
    // The completeness styles and the two conditions on column piColumnaOK.
    void Estilos_Lista(int piColumnaOK);
    void Colorea_Fila(int piColumnaOK);
    // Modify and delete stand only over a list with rows.
    void Botones_Lista();
    // After a delete: the first row current and coloured when there is one,
    // the list's buttons to its rows and the focus on the list.
    void Lista_Tras_Borrado(int piColumnaOK);
    // Makes current the row worked on, the one whose column piColumnaId holds
    // piId wherever the list's reading put it, else row piFila (kept within
    // the rows), and colours it; the row made current, 0 when the list has none.
    int Selecciona_Fila(int piFila, int piColumnaOK, int piColumnaId = 0, int16_t piId = 0);
    // The id in column piColumna of the current row; false after 8001 (no row
    // or an empty id) or the message of an id that is not one.
    bool Id_Fila(int piColumna, int16_t* piId);

    // --- The record ----------------------------------------------------------
    // "SELECT * FROM T" with the current action's four columns and the id.
    static QString Consulta_Registro(const QString& psTabla, const QString& psPrefijo,
                                     const QString& psColumnaId,
                                     std::vector<kestro::Value>& pvValores, int16_t piId);
    // Reads the record into pcRegistro and shows it; false (nothing changed)
    // when the database cannot be opened or the read fails.
    bool Lee_Detalle(const QString& psTabla, const QString& psSql,
                     const std::vector<kestro::Value>& pvValores, T_RegistroPtr& pcRegistro);
    // Gathers the controls into pcRegistro and writes it; 8021 on success when asked.
    bool Graba_Detalle(const QString& psTabla, const QString& psSql,
                       const std::vector<kestro::Value>& pvValores, const T_RegistroPtr& pcRegistro,
                       bool pbMensaje);
    // Consulta_Registro's record of psTabla with id piId, read by Lee_Detalle.
    bool Lee_Registro_Id(const QString& psTabla, const QString& psPrefijo,
                         const QString& psColumnaId, int16_t piId, T_RegistroPtr& pcRegistro);
    // In an add, the table's next number into *piId; false (reported, nothing
    // to write) without one. Outside an add *piId stays.
    bool Id_Nuevo(const QString& psTabla, const QString& psColumnaId, int16_t* piId);
    // A save of Consulta_Registro's record: the key boxes take the current
    // action, an add its new id (false without one) and then pfNuevo, the
    // hidden box psOculto the id; Graba_Detalle writes it.
    bool Graba_Registro_Id(const QString& psTabla, const QString& psPrefijo,
                           const QString& psColumnaId, const QString& psOculto, int16_t* piId,
                           const T_RegistroPtr& pcRegistro, bool pbMensaje,
                           const std::function<void()>& pfNuevo = {});
    // Binds the hidden key boxes (txtNIF, txtDISCRI, txtNUMEXP, txtIDAC) to the
    // action's columns psPrefijo + NIF, DISC, NEXP and IDAC, in that order.
    void Liga_Clave_Accion(const QString& psPrefijo);
    // The hidden key boxes take the current action.
    void Pon_Clave_Accion();

    // --- Fields --------------------------------------------------------------
    // Leaving the box: a text that is not a date gives 8049 and the focus
    // comes back; a date is written "dd/mm/yyyy".
    void Vigila_Fecha(QLineEdit* pcCampo);
    // Leaving the box turns its text to capitals.
    void Vigila_Mayusculas(QLineEdit* pcCampo);
    // A queued check on leaving the box, skipped while another one asks.
    void Al_Salir(QWidget* pcCampo, std::function<void()> pfAccion);
    // Both delete questions (8017, then 8045): true on two Yes.
    bool Confirma_Borrado();
    // A save's date check: 8049 and the focus for a box that holds no date.
    bool Fechas_Validas(std::initializer_list<QLineEdit*> paCampos);
    // A save's period check: a start before 2004 gives 8072, a start after the
    // end 8034 with page 1 brought to the front; the focus goes to the start.
    bool Periodo_Valido(QLineEdit* pcInicio, QLineEdit* pcFin);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The tab order is loaded each time the screen is shown.
    void showEvent(QShowEvent* event) override;

    QString vmsOpcion;

    int barras_ = 2;

  private:
    std::map<int, QToolButton*> botones_;
    std::map<int, QLabel*> etiquetas_;
    std::map<int, QWidget*> datos_;
    std::map<int, QLineEdit*> numeros_;
    std::map<int, QGroupBox*> frames_;
    std::map<QWidget*, std::function<void()>> salidas_;
    kestro::ui::ListGrid* lista_ = nullptr;
    int frente_ = 0;
    // The fields take their tab index as they are bound (Liga).
    controles::Constructor controles_{this,
                                      {.letra = controles::Constructor::Letra_De::Marco,
                                       .barras = true,
                                       .orden = false,
                                       .primero = 1,
                                       .pulsa = [this](int i) { Boton_Click(i); }}};
};
