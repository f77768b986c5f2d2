#pragma once
// The frame class of the invoice-like expense screens (the invoices and the
// insurance lines of a project): a list of the project's rows and the data of
// one row, lying in the same place, the one in use in front. The list adds,
// modifies and deletes; a row is read, checked, saved with its data-complete
// flag, and its amount rule is stored when the user leaves it.

#include <QString>
#include <cstdint>
#include <map>
#include <optional>

#include "app/insertion/expenses/GastosFactura.h"
#include "app/shell/Controles.h"
#include "app/shell/Pantalla.h"
#include "lib/data/Coleccion.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kestro::ui {
class ListGrid;
}

class PantallaFacturas : public Pantalla {
    Q_OBJECT
  public:
    QToolButton* Boton(int piIndice) const;
    QLabel* Etiqueta(int piIndice) const;
    QLineEdit* txtDato(int piIndice) const;
    QLineEdit* txtNumero(int piIndice) const;
    QGroupBox* Frame(int piIndice) const;
    QLineEdit* Oculto(const QString& psNombre) const;
    QCheckBox* chkBSLAOKDA() const { return chkOKDA_; }
    kestro::ui::ListGrid* Lista() const { return Lista_; }
    const QString& Modo() const { return vmsModo; }

    void Boton_Click(int piIndice);

  protected:
    // psLista: the grid's name; piColOk: its hidden flag column (the id is the one before).
    PantallaFacturas(const Tabla_Gasto& pcTabla, const QString& psLista, int piColOk,
                     QWidget* parent);

    // The screen's fields in the data frame, in entry order (their tab order),
    // each bound to its column; a date is checked when it is left.
    void Pon_Campos(std::span<const controles::Campo> paCampos);
    // After the fields: binds the hidden boxes and loads the screen.
    void Form_Load();

    // The list's statement, parameters and columns (the styles come after).
    virtual void Enlaza_Lista() = 0;
    // The captions of the fields and of the list frame's legend.
    virtual void Pon_Rotulos() = 0;
    virtual QString Titulo() const = 0;
    // What the kind box stores.
    virtual QString Tipo() const = 0;
    // The screen's checks before a save; false after its message.
    virtual bool fmb_Valida_Datos() = 0;
    // The recovery button "J" is shown; Recupera fills fields from the record picker.
    virtual bool Con_Recuperacion() const { return false; }
    virtual void Recupera() {}

    // A column caption on two lines, broken at its blank nearest the middle.
    static QString Cabecera(const QString& psTexto);
    // The message of a check, the focus back to the field.
    void Aviso(int piTexto, QWidget* pcCampo);
    // The window check of a date field; false after its message.
    bool Valida_Fecha(QLineEdit* pcCampo);

    bool eventFilter(QObject* watched, QEvent* event) override;

    const Tabla_Gasto& vmcTabla;

  private:
    void pm_Carga_Pantalla();
    void pm_Carga_Lista();
    void Botones_Lista();
    void Recuerda_Fila();
    void Pinta_Fila();
    // The row worked on current again, wherever the list's reading put it.
    void Selecciona_Fila();
    void Abre(int piBoton);
    void pm_Lee(std::optional<int16_t> piId);
    void pm_Habilita(const QString& psModo);
    void pm_Limpia();
    void Graba();
    bool pm_Graba(bool pbMensaje);
    void Borra();
    void Vuelve();
    void pm_Actualiza_Estado();
    void Sale_De_Fecha(QLineEdit* pcCampo);

    std::map<int, QToolButton*> Botones_;
    std::map<int, QLabel*> Etiquetas_;
    std::map<int, QLineEdit*> Datos_;
    std::map<int, QLineEdit*> Numeros_;
    std::map<int, QGroupBox*> Marcos_;
    QCheckBox* chkOKDA_ = nullptr;
    kestro::ui::ListGrid* Lista_ = nullptr;
    QGroupBox* Datos_Marco_ = nullptr;
    int vmiColOk;
    controles::Constructor controles_{this,
                                      {.letra = controles::Constructor::Letra_De::Marco,
                                       .filtro = false,
                                       .primero = 1,
                                       .pulsa = [this](int i) { Boton_Click(i); }}};

    QString vmsModo;
    QString vmsTitulo;
    T_RegistroPtr vmcRegistro;
    QString vmsSQL;
    std::optional<int16_t> vmiId;  // the row vmsSQL reads and writes; none for a new one
    bool vmbOK = true;
    QLineEdit* vmcFechaRechazada = nullptr;  // the date field whose leave refused its text last
};
