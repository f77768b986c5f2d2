#pragma once
// The frame of every page of one participant of a training action: the three
// title bars, the control arrays built in code, the participant's row read
// and written by its seven-column key, and "Menu participante", which asks
// about unsaved changes, closes the pages of the phase up to this one and
// shows the phase's participant menu again.

#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <span>
#include <vector>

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
class QToolButton;

class PaginaParticipante : public Pantalla {
    Q_OBJECT
  public:
    // psTabla: "TBBSPARTI" (general-data database) or "TBBSPARTR" (the
    // programme's database); pbFinal: the page returns to the final report's menu.
    PaginaParticipante(const QString& psTabla, bool pbFinal, QWidget* parent = nullptr);

    // The control arrays; nullptr for an index the page does not have.
    // txtMemo holds the txtDato elements of several lines.
    QLineEdit* txtDato(int piIndice) const;
    QPlainTextEdit* txtMemo(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QComboBox* cmboDato(int piIndice) const;
    QCheckBox* chkDato(int piIndice) const;
    QRadioButton* optDato(int piIndice) const;
    QAbstractButton* Boton(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const;
    QGroupBox* Frame(int piIndice) const;
    // A control outside the arrays by its name ("txtBSPASEXO", "chkBSPAOKDA", "FramePS").
    QWidget* Unico(const QString& psNombre) const;
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* Marca(const QString& psNombre) const;

    T_RegistroPtr vmcRegistro;
    QString vmsSQL;
    bool vmbCompleto = false;

    // " WHERE [T].[BSPANIFP]=? AND ..." over the seven key columns of table psTabla.
    static QString Condicion(const QString& psTabla);
    // The current participant's key values, with psDNI as identity number.
    static std::vector<kestro::Value> Clave(const QString& psDNI);
    // Title bar 2: identity number and letter, " - ", name and surnames.
    static QString Texto_Participante();

    // "Menu participante".
    void Menu_Participante();
    // The participant menu (0), save (1) and clear (4) buttons: save runs
    // pfGrabar, clear pfLimpiar once 8045 is answered Yes. false for any
    // other button.
    bool Botones_Comunes(int piIndice, const std::function<void()>& pfGrabar,
                         const std::function<void()>& pfLimpiar);
    // Just those three along the bottom; a click goes to pfClick with the index.
    void Pon_Botones_Comunes(const std::function<void(int)>& pfClick);
    struct Boton_Pie {
        int boton, texto;
        const char* icono;
        QRect zona;
    };
    // The page's buttons; texto 0 leaves the caption to the page.
    void Pon_Botones(std::span<const Boton_Pie> paBotones, const std::function<void(int)>& pfClick);
    void Form_Unload() override;

  protected:
    // "Menu participante": wide enough for its Basque caption.
    static constexpr QRect kZonaMenu{604, 400, 180, 57};

    // Building (positions in pixels inside pcPadre).
    QLabel* Rotulo(QWidget* pcPadre, int piIndice, int piTexto, QRect pcZona,
                   bool pbNegrita = true);
    QLineEdit* Dato(QWidget* pcPadre, int piIndice, QRect pcZona, int piLargo,
                    bool pbCentrado = false);
    QPlainTextEdit* Memo(QWidget* pcPadre, int piIndice, QRect pcZona, int piLargo);
    // A whole-number field (digits only, 9 characters), right-aligned; locked when !pbEditable.
    QLineEdit* Numero(QWidget* pcPadre, int piIndice, QRect pcZona, bool pbEditable);
    QComboBox* Lista(QWidget* pcPadre, int piIndice, QRect pcZona);
    QCheckBox* Casilla(QWidget* pcPadre, int piIndice, QRect pcZona);
    QRadioButton* Opcion(QWidget* pcPadre, int piIndice, QRect pcZona);
    QToolButton* Boton_Pagina(QWidget* pcPadre, int piIndice, const char* psIcono, QRect pcZona);
    QGroupBox* Marco(QWidget* pcPadre, int piIndice, QRect pcZona, const QString& psTitulo);
    QWidget* Caja_Oculta(QWidget* pcPadre, const QString& psNombre, bool pbCasilla = false);
    // Enter does not leave this field: it gets the focus colour from the page.
    void Sin_Intro(QWidget* pcCampo);
    // Enter leaves this box of several lines for the next field.
    void Intro_Siguiente(QPlainTextEdit* pcCampo);
    // A box the user cannot change: blue, locked, out of the tab order; and back.
    static void Bloquea(QLineEdit* pcCaja, bool pbBloqueada);

    // Size, place and the three title bars.
    void Pon_Barras(const QString& psParticipante);
    // The hidden boxes of the participant's key, all or its first piCuantas.
    static constexpr int kClaves = 7;
    void Cajas_Clave(QWidget* pcPadre, int piCuantas = kClaves);
    // Binds them to their columns, in tab order from piOrden on.
    void Asigna_Claves(int piOrden, int piCuantas = kClaves);
    // The hidden key boxes that the page has take the current action and participant.
    void Pon_Claves();
    // The database file of the page's table.
    QString Base() const;
    // Reads the row under vmsSQL (built here) into vmcRegistro and binds it;
    // false when the database or the read failed (reported).
    bool Lee_Fila();
    // Gathers the bound controls into vmcRegistro and writes the row (added
    // when missing); false after a reported failure.
    bool Escribe_Fila();

    // Reads the row again and binds it; the pages add their own steps.
    virtual void pm_Lee_Participante() { Lee_Fila(); }
    // Copies the lists' codes into their hidden boxes before the change check
    // (reached by name as well).
    Q_INVOKABLE virtual void pm_Recoge_Codigos() {}
    virtual bool Hay_Cambios_Pagina();

    // A code list from the reference database: emptied, then an empty entry
    // and one per row, the description in the current language.
    static void Carga_Lista(QComboBox* pcLista, const char* psTabla, const char* psCodigo,
                            const char* psCastellano, const char* psEuskera);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The focus the loading gave (the end of the page's opening calls
    // Recuerda_Foco_Carga), which placing the page in the main window drops,
    // is given again when the page first shows.
    void Recuerda_Foco_Carga();
    void showEvent(QShowEvent* event) override;

  private:
    template <class T>
    T* De(const char* psArray, int piIndice) const;

    const QString tabla_;
    const bool final_;
    std::map<QString, std::map<int, QWidget*>> arrays_;
    std::map<QString, QWidget*> unicos_;
    QPointer<QWidget> Foco_Carga_;
};
