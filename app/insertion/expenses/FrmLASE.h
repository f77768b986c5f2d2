#pragma once
// The insurance lines of the open project (TBBSLASE_J, type 5): the policies
// for the participants in practical training, each with its own flags.
// Closing the screen folds the lines into the project's expenses flag.

#include "app/insertion/expenses/PantallaFacturas.h"

class FrmLASE : public PantallaFacturas {
    Q_OBJECT
  public:
    explicit FrmLASE(QWidget* parent = nullptr);

    kestro::ui::ListGrid* Seguros() const { return Lista(); }
    void Form_Unload() override;

  protected:
    void Enlaza_Lista() override;
    void Pon_Rotulos() override;
    QString Titulo() const override;
    QString Tipo() const override { return QStringLiteral("5"); }
    bool fmb_Valida_Datos() override;
};
