#pragma once
// The number fields of a screen: the elements of its txtNumero array.

#include <QObject>

#include "app/shell/ModFunci/Numeros.h"

class QLineEdit;
class QWidget;

// The text of every number field of the screen, in every container, becomes
// Formatea_Numero of it; other controls are left alone.
void Formatea_Campos_Numero(QWidget* pcPantalla);
// The same with Quita_Puntos.
void Quita_Formato_Campos_Numero(QWidget* pcPantalla);

// The handlers a screen attaches to one number field: the dots go on getting
// the focus and the display form comes back on losing it (only while the
// field is enabled and not read-only, as a locked field keeps its display
// form); typed characters go through Filtra_Tecla_Numero, Enter moves to the
// next field. Owned by the field.
class clsCampoNumero : public QObject {
    Q_OBJECT
  public:
    static clsCampoNumero* Instala(QLineEdit* pcCampo, bool pbDecimal = false,
                                   int piLimite = kLimiteCampoNumero);

    bool Decimal() const { return decimal_; }
    void Decimal(bool pbDecimal) { decimal_ = pbDecimal; }
    int Limite() const { return limite_; }
    void Limite(int piLimite) { limite_ = piLimite; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    clsCampoNumero(QLineEdit* pcCampo, bool pbDecimal, int piLimite);
    bool Editable() const;

    QLineEdit* campo_;
    bool decimal_;
    int limite_;
};
