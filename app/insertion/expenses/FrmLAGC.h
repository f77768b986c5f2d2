#pragma once
// The invoice expenses of one kind ("1" external teaching staff, "3" other
// training costs, "4" insurance of participants) of the open project: the
// kind's invoices, one row each of TBBSILGC_J. Closing the screen totals the
// kind's imputed amounts into the project row.

#include <cstdint>

#include "app/insertion/expenses/PantallaFacturas.h"

class FrmLAGC : public PantallaFacturas {
    Q_OBJECT
  public:
    explicit FrmLAGC(QWidget* parent = nullptr);

    // 4 for every kind of this screen; passed to the record picker.
    static int16_t vmiTipo;

    kestro::ui::ListGrid* Personal() const { return Lista(); }
    void Form_Unload() override;

  protected:
    void Enlaza_Lista() override;
    void Pon_Rotulos() override;
    QString Titulo() const override;
    QString Tipo() const override;
    bool fmb_Valida_Datos() override;
    bool Con_Recuperacion() const override { return true; }
    void Recupera() override;
};
