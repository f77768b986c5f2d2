/*
 * Shows one lookup table in a grid with a single button to go back. The constructor builds the
 * controls, then sets the title and binds the list; both steps ask Colectivos_Fendor, so caption
 * and table match. The query reads both languages and the grid hides the one not in use.
 */
#include "app/pickers/FrmAYU.h"

#include <QPushButton>

#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Ventanas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;

namespace {
bool Colectivos_Fendor() { return vgsModoCarga == QLatin1String("COLECTIVOSFENDOR"); }
}  // namespace

FrmAYU::FrmAYU(QWidget* parent) : Selector(parent) {
    kestro::ui::WaitCursor reloj;
    Dimensiona_Formulario(*this);
    Quita_Cerrar(*this);
    selectores::Crea_Barra(this, 0, {8, 4, 777, 13});
    selectores::Crea_Barra(this, 1, {8, 468, 777, 13});
    datos_ = new ListGrid(this);
    datos_->setObjectName(QStringLiteral("Datos"));
    datos_->setGeometry(9, 16, 777, 452);
    datos_->setGroupByBoxVisible(false);
    boton_ = selectores::Crea_Boton(this, 0, QStringLiteral("ANTERIOR"), Texto(9002),
                                    {673, 487, 113, 57});
    // Closes with Accepted although no row is handed over, so the result says nothing about a
    // choice.
    connect(boton_, &QPushButton::clicked, this, [this] { Cierra(Accepted); });
    pm_Carga_Pantalla();
    pm_Carga_Riesgos();
    Centra_Ventana(*this);
}

void FrmAYU::pm_Carga_Pantalla() {
    setWindowTitle(Texto(Colectivos_Fendor() ? 532 : 523).toUpper());
    setWindowIcon(Icono_Recurso(QStringLiteral("ESCUDO")));
}

void FrmAYU::pm_Carga_Riesgos() {
    datos_->setConnectionString(Cadena_Rejilla(vgsBaseAux));
    datos_->setRecordSource(
        QStringLiteral("SELECT DESC_CAS, DESC_EUS FROM ") +
        (Colectivos_Fendor() ? "T08_Colectivo_LA" : "Tabla_Riesgo_Exclusion_Social"));
    datos_->rebind(true);
    // Each column gets nearly the full grid width because just one stays visible: 777 - 5 = 772
    // pixels, turned into twips.
    const int ancho = (datos_->width() - 5) * TwipsPerPixel;
    for (int c = 1; c <= 2; ++c) {
        datos_->setColumnCaption(c, Texto(75));
        datos_->setColumnHeaderAlignment(c, kestro::ui::AlignLeft);
        datos_->setColumnAlignment(c, kestro::ui::AlignLeft);
        datos_->setColumnWidth(c, ancho);
    }
    // Column 1 is DESC_CAS and column 2 is DESC_EUS, in the order of the SELECT; with Basque
    // active, 2 is kept and 1 hidden.
    const int kept = En_Euskera() ? 2 : 1;
    datos_->setColumnVisible(kept == 2 ? 1 : 2, false);
    datos_->setColumnWordWrap(kept, true);
    datos_->setRowHeight(500);
}

void FrmAYU::showEvent(QShowEvent* event) {
    Selector::showEvent(event);
    Al_Borde_Superior(*this);
}
