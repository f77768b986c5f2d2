#pragma once
// The record picker: a screen names itself in vgsPantallaLlamante and the
// picker lists the earlier records it may copy (partners, expense rows,
// monthly lines, participants, own staff, equipment, models, invoices); the
// chosen row goes back in the caller's result variables with vgbRecuElegido.

#include <QString>
#include <cstdint>
#include <vector>

#include "app/pickers/Selector.h"
#include "platform/ui/ListGridModel.h"
#include "platform/values/Value.h"

class QLabel;
class QPushButton;

namespace kestro::ui {
class ListGrid;
}

class FrmRECU : public selectores::Selector {
    Q_OBJECT
  public:
    explicit FrmRECU(QWidget* parent = nullptr);

    // Which expense list the caller "FRMLAGP" wants: 1 staff rows, 4 cost
    // lines. Set by the caller before every showing; it outlives the form.
    static int16_t vmiTipo;

    kestro::ui::ListGrid* Datos() const { return datos_; }
    QLabel* Etiqueta(int i) const { return etiquetas_[size_t(i)]; }
    QPushButton* Boton(int i) const { return botones_[i]; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Columna {
        Columna(int piTexto = 0, kestro::ui::Alignment piAlineacion = kestro::ui::AlignLeft,
                int piAncho = -1, QString psFormato = {}, bool pbOculta = false)
            : Texto(piTexto),
              Alineacion(piAlineacion),
              Ancho(piAncho),
              Formato(std::move(psFormato)),
              Oculta(pbOculta) {}
        // A hidden column that only identifies the row; one carried with width 0.
        static Columna Identificador() { return Columna(0, kestro::ui::AlignLeft, -1, {}, true); }
        static Columna Sin_Ancho() { return Columna(0, kestro::ui::AlignLeft, 0); }
        int Texto;  // caption text; 0 for an empty caption
        kestro::ui::Alignment Alineacion;
        int Ancho;  // twips; -1 sized to its content
        QString Formato;
        bool Oculta;
    };
    bool Enlaza(const QString& psFichero, const QString& psConsulta,
                const std::vector<kestro::Value>& pvParametros,
                const std::vector<Columna>& pcColumnas);
    void pm_Carga_Socios();
    void pm_Carga_Datos_GP();
    void pm_Carga_Datos_GC();
    void pm_Carga_Datos_GP_Detalle();
    void pm_Carga_Participantes();
    void pm_Carga_Datos_Personal();
    void pm_Carga_Datos_Equipos();
    void pm_Carga_Maquetas();
    void pm_Carga_Facturas();
    void pm_Nombres_Meses();
    void pm_Elige();
    // The row read again whole into vgcRecuRegistro; false when nothing was read.
    bool Relee(const QString& psTabla, const QString& psConsulta,
               const std::vector<kestro::Value>& pvParametros);
    int AnchoRejilla() const;

    kestro::ui::ListGrid* datos_ = nullptr;
    std::vector<QLabel*> etiquetas_;
    QPushButton* botones_[2] = {nullptr, nullptr};
};
