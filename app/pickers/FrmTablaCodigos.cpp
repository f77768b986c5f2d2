/*
 * Shows a reference table in a grouped grid and copies the first three columns of the chosen row
 * into strings owned elsewhere. A T_TablaCodigos carries everything that varies: statement, text
 * numbers, column lists and the pointers to fill. The constructor loads the grid at once, and the
 * button and a double click share pm_Devuelve_Registro. The derived classes add no behaviour, only
 * a description.
 */
#include "app/pickers/FrmTablaCodigos.h"

#include <QPushButton>

#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Ventanas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"

using kestro::ui::ListGrid;
using selectores::Crea_Boton;

// The four pointers in pcTabla must be set and outlive the window: Elegido is written during
// construction, the others when a row is taken.
FrmTablaCodigos::FrmTablaCodigos(T_TablaCodigos pcTabla, QWidget* parent)
    : Selector(parent), tabla_(std::move(pcTabla)) {
    resize(685, 501);
    rejilla_ = new ListGrid(this);
    rejilla_->setObjectName(tabla_.Rejilla);
    rejilla_->setGeometry(8, 8, 673, 425);
    rejilla_->setColumnDragAllowed(false);
    rejilla_->setGroupByBoxVisible(false);
    botones_[0] = Crea_Boton(this, 0, QStringLiteral("SELEC"), Texto(9001), {177, 440, 81, 57});
    botones_[1] = Crea_Boton(this, 1, QStringLiteral("CANCELAR"), Texto(9006), {441, 440, 81, 57});
    connect(botones_[0], &QPushButton::clicked, this, [this] { pm_Devuelve_Registro(); });
    connect(botones_[1], &QPushButton::clicked, this, [this] { Cierra(Rejected); });
    connect(rejilla_, &ListGrid::doubleClicked, this, [this] { pm_Devuelve_Registro(); });
    Form_Load();
    Centra_Ventana(*this);
}

// Clears the chosen flag before the user can act, so a cancel reads as no choice even though the
// three strings keep their earlier contents.
void FrmTablaCodigos::Form_Load() {
    rejilla_->setConnectionString(Cadena_Rejilla(vgsBaseAux));
    rejilla_->setRecordSource(tabla_.Consulta);
    rejilla_->rebind(true);
    *tabla_.Elegido = false;
    for (int c : tabla_.Ocultas) rejilla_->setColumnVisible(c, false);
    rejilla_->clearGroups();
    rejilla_->addGroup(3, 1);
    // The group on column 3 is already in place, so this orders the rows within each group.
    if (tabla_.Ordena_Columna1) rejilla_->addSortKey(1, 1);
    rejilla_->expandAll();
    setWindowTitle(Texto(tabla_.Titulo));
    rejilla_->setColumnCaption(1, Texto(tabla_.Cabecera[0]));
    rejilla_->setColumnCaption(2, Texto(tabla_.Cabecera[1]));
    if (tabla_.Cabecera3) rejilla_->setColumnCaption(3, Texto(tabla_.Cabecera3));
    for (int c : tabla_.Ajustadas) rejilla_->autoSizeColumn(c);
    rejilla_->moveFirst();
}

// A row with a null first column brings up message 8001 and leaves the window open. The outputs
// are written only after that check, and column 3 is read even where it is hidden.
void FrmTablaCodigos::pm_Devuelve_Registro() {
    if (rejilla_->rowCount() == 0) return;
    if (rejilla_->value(1).isNull()) {
        Muestra_Mensaje(Texto(8001), TI_Error, TB_Aceptar);
        return;
    }
    auto texto = [this](int c) {
        const kestro::Value v = rejilla_->value(c);
        return v.isNull() ? QString() : v.toText();
    };
    *tabla_.Codigo = texto(1);
    *tabla_.Segundo = texto(2);
    *tabla_.Tercero = texto(3);
    *tabla_.Elegido = true;
    Cierra(Accepted);
}

// The results follow the SELECT order: CNAE93, CNAE93_T and CNAE93_G. The WHERE clause drops rows
// whose CNA93_1 is empty or null.
FrmCNAE::FrmCNAE(QWidget* parent)
    : FrmTablaCodigos(
          {.Rejilla = QStringLiteral("GridCNAE"),
           .Consulta = QStringLiteral("SELECT CNAE93, CNAE93_T, CNAE93_G, CNA93_1 FROM CNAE93_DG "
                                      "WHERE CNA93_1 <> '' AND NOT CNA93_1 IS NULL"),
           .Titulo = 335,
           .Cabecera = {336, 75},
           .Ocultas = {3, 4},
           .Ajustadas = {1, 2},
           .Codigo = &vgsCnaeCodigo,
           .Segundo = &vgsCnaeDescripcion,
           .Tercero = &vgsCnaeGrupo,
           .Elegido = &vgbCnaeElegido},
          parent) {}

// The only look-up here that hides no column: the group column is shown, so it has its own heading
// and is fitted as well.
FrmMuni::FrmMuni(QWidget* parent)
    : FrmTablaCodigos(
          {.Rejilla = QStringLiteral("GridMUN"),
           .Consulta = QStringLiteral("SELECT RNCECMUN, MUTANMUN, MUTAPROV FROM Tabla_Municipios"),
           .Titulo = 270,
           .Cabecera = {271, 185},
           .Cabecera3 = 272,
           .Ajustadas = {1, 2, 3},
           .Codigo = &vgsMuniCodigo,
           .Segundo = &vgsMuniNombre,
           .Tercero = &vgsMuniProvincia,
           .Elegido = &vgbMuniElegido},
          parent) {}

// SELECT * takes columns in table order, so the positions used here depend on the layout of
// Tabla_CNO. Rows whose ID_CNO is three characters long are left out, and no sort key is added
// within the groups.
FrmCNO::FrmCNO(QWidget* parent)
    : FrmTablaCodigos({.Rejilla = QStringLiteral("GridCNO"),
                       .Consulta = QStringLiteral(
                           "SELECT * FROM Tabla_CNO WHERE CNO_1 <> '' AND NOT CNO_1 IS NULL "
                           "AND Len(ID_CNO) <> 3"),
                       .Titulo = 350,
                       .Cabecera = {336, 75},
                       .Ocultas = {3, 4, 5},
                       .Ajustadas = {1, 2},
                       .Ordena_Columna1 = false,
                       .Codigo = &vgsCnoCodigo,
                       .Segundo = &vgsCnoDescripcion,
                       .Tercero = &vgsCnoGrupo,
                       .Elegido = &vgbCnoElegido},
                      parent) {}
