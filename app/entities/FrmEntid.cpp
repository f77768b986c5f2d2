/*
 * Shows the entities in a grid and acts on the current row: take it, delete it, or go on to the
 * load screen. The constructor ends in Form_Load, which binds the grid, returns to the row of the
 * entity taken before and sets what that row allows; clicks and arrow keys repeat this last step.
 * Cells are read by number through Celda, so the column order of kSeleccion is a contract with
 * every reader. The entity taken lives in the vgsEnt and vgsRep globals, which outlast the form.
 */
#include "app/entities/FrmEntid.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/MDIKEST.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/shell/frmLicencia.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Transaction.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;

namespace {

// Must equal the number of columns in kSeleccion: the layout hides 6 up to this one, and
// fm_Seleccionar_Entidad reads them all.
constexpr int kColumnas = 13;
// These are Windows virtual-key codes, 38 for up and 40 for down, not Qt::Key values.
constexpr int kTeclaArriba = 38;
constexpr int kTeclaAbajo = 40;

// The inner join gives one row per representative: an entity with two appears twice, and one with
// none does not appear. That is why finding a row again needs the representative's DNI besides the
// entity's key.
const char* const kSeleccion =
    "SELECT DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, REPRDNI, REPRNOMBRE, "
    "DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEEMAILSOCIAL, DAGETFNOSOCIAL, "
    "DAGEFAXSOCIAL FROM TBBSDAGE INNER JOIN TBBSREPR ON (TBBSDAGE.DAGENIF = TBBSREPR.REPRNIF) "
    "AND (TBBSDAGE.DAGEDISCRI = TBBSREPR.REPRDISCRI)";

// The buttons along the bottom, left to right: index and icon resource.
struct BotonEntidad {
    int indice;
    const char* icono;
    QStyle::StandardPixmap sustituto;  // drawn when the program has no picture of its own
};
constexpr BotonEntidad kBotones[] = {
    {0, "FD", QStyle::SP_DialogOkButton},
    {5, "CARGADIS", QStyle::SP_DialogOpenButton},
    {3, "BORRAR", QStyle::SP_TrashIcon},
    {4, "ANTERIOR", QStyle::SP_ArrowBack},
};

// The tables the delete empties: database, table, NIF and discriminator columns.
struct Borrado {
    // Points to the global that holds the name, so the delete can tell by address which database a
    // table is in.
    QString* base;
    const char* tabla;
    const char* nif;
    const char* discri;
};

}  // namespace

FrmEntid::FrmEntid(QWidget* parent) : Pantalla(parent) {
    Etiqueta_ = kestro::ui::plainLabel(this);
    Etiqueta_->setObjectName(QStringLiteral("Etiqueta"));
    Etiqueta_->setProperty("Index", 0);
    Etiqueta_->setGeometry(8, 4, 400, 22);
    QFont negrita = Etiqueta_->font();
    negrita.setBold(true);
    Etiqueta_->setFont(negrita);

    Entidades_ = new ListGrid(this);
    Entidades_->setObjectName(QStringLiteral("Entidades"));
    Entidades_->setGeometry(0, 28, kAncho, 352);
    Entidades_->setEditAllowed(false);
    Entidades_->setColumnDragAllowed(false);
    Entidades_->setGroupByBoxVisible(false);
    Entidades_->setHeaderHeight(285);
    connect(Entidades_, &ListGrid::clicked, this, &FrmEntid::Rejilla_Click);
    connect(Entidades_, &ListGrid::keyPressed, this, &FrmEntid::Rejilla_KeyUp);

    // With a step of 194 the buttons start at 8, 202, 396 and 590; each is 180 wide, which leaves
    // gaps of 14.
    int izquierda = 8;
    for (const BotonEntidad& b : kBotones) {
        auto* boton = new QToolButton(this);
        boton->setObjectName(QStringLiteral("Boton"));
        boton->setProperty("Index", b.indice);
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setIconSize(QSize(32, 32));
        QIcon icono = Icono_Recurso(QString::fromLatin1(b.icono));
        if (icono.isNull()) icono = style()->standardIcon(b.sustituto);
        boton->setIcon(icono);
        boton->setGeometry(izquierda, 388, 180, 70);
        izquierda += 194;
        const int indice = b.indice;
        connect(boton, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[b.indice] = boton;
    }
    Form_Load();
}

QToolButton* FrmEntid::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }

void FrmEntid::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Carga_Pantalla();
    pm_Carga_Entidades();
    if (Entidades_->rowCount() > 0) {
        // The entity taken, wherever the list now has it; else the remembered
        // row, and beyond the list (entities deleted since) the first.
        const int recordada = vgiFilaEntidad > Entidades_->rowCount() ? 1 : vgiFilaEntidad;
        // Zero means no row has been remembered, so the grid starts at the top. Otherwise the row
        // is looked up by NIF, discriminator and representative's DNI, since a load or a delete
        // may have moved it.
        if (vgiFilaEntidad == 0)
            Entidades_->moveFirst();
        else
            Entidades_->setCurrentRow(listas::Fila_Trabajada(
                *Entidades_,
                {{2, Value(vgsEntNIF)}, {3, Value(vgsEntDiscri)}, {6, Value(vgsRepDNI)}},
                recordada));
    }
    // Outside the test on purpose: an empty list must also reset the button and both flags.
    pm_Habilitar_Programas();
}

void FrmEntid::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Etiqueta_->setText(Texto(49).toUpper());
    Boton(0)->setText(Texto(529));
    Boton(3)->setText(Texto(9014));
    Boton(4)->setText(Texto(9002));
    Boton(5)->setText(Texto(9007) + QStringLiteral(" FENDOR"));
}

// Grid captions are set per column, so for "Entidades" the index is a column number; other
// controls go to the base class.
void FrmEntid::Pon_Titulo(const QString& psControl, int piIndice, const QString& psTexto) {
    if (psControl == QLatin1String("Entidades"))
        Entidades_->setColumnCaption(piIndice, psTexto);
    else
        Pantalla::Pon_Titulo(psControl, piIndice, psTexto);
}

// Also runs after a delete, so it sets captions, widths and hidden columns anew each time the grid
// is bound.
void FrmEntid::pm_Carga_Entidades() {
    Entidades_->setConnectionString(Cadena_Rejilla(vgsBaseDG));
    Entidades_->setRecordSource(QString::fromLatin1(kSeleccion));
    Entidades_->rebind(true);

    Entidades_->setColumnCaption(1, Texto(6));
    Entidades_->setColumnCaption(2, Texto(7));
    Entidades_->setColumnCaption(3, Texto(8).left(4).toUpper());
    Entidades_->setColumnCaption(4, Texto(12).toUpper());
    Entidades_->setColumnCaption(5, Texto(269).toUpper());
    Entidades_->setColumnVisible(3, false);
    int ocupado = 0;
    for (int c = 1; c <= 3; ++c) {
        Entidades_->autoSizeColumn(c);
        Entidades_->setColumnAlignment(c, kestro::ui::AlignCenter);
        Entidades_->setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        ocupado += Entidades_->columnWidth(c);
    }
    // Columns 4 and 5 share what the first three leave, counted in twips. If the grid has 12000
    // and those take 3000, each gets 4500; column 5 then gives up 20 pixels' worth, which keeps
    // the total below the grid's width.
    const int ancho4 = int(std::lround((Entidades_->width() * TwipsPerPixel - ocupado) / 2.0));
    Entidades_->setColumnWidth(4, ancho4);
    Entidades_->setColumnWidth(5, ancho4 - 20 * TwipsPerPixel);
    // The user picks an entity by its NIF and its name, read whole.
    for (int c : {2, 4}) Entidades_->setColumnWholeValues(c, true);
    // Hidden but still selected: Celda reads the representative and the contact data from them
    // when an entity is taken.
    for (int c = 6; c <= kColumnas; ++c) Entidades_->setColumnVisible(c, false);
}

// Columns count from 1 in the order of kSeleccion. A cell without a value gives "", which the
// callers take to mean that there is no entity to act on.
QString FrmEntid::Celda(int piColumna) const {
    return listas::Texto_Celda(Entidades_->value(piColumna));
}

// Only the first letter is compared. The load writes 'Fendor' in DEPAR, so "FD" becomes "F" and
// matches. A database that cannot be opened counts as having no actions, which leaves the button
// disabled.
bool FrmEntid::fm_Tiene_Acciones(const QString& psPrograma) {
    formacion::Conexion con(vgsBaseDG);
    if (!con.abierta()) return false;
    const QString sql = QStringLiteral("SELECT COUNT(*) AS CONTADOR FROM TBBSACCI") +
                        " WHERE NIF=? AND DISCRI=? AND left(DEPAR,1)=?";
    return formacion::Cuenta(con.get(), sql,
                             {Value(Celda(2)), Value(Celda(3)), Value(psPrograma.left(1))}) > 0;
}

void FrmEntid::pm_Habilitar_Programas() {
    // Everything is switched off first, so nothing from the previous row survives when the new one
    // has no actions.
    Boton(0)->setEnabled(false);
    vgbHayInsercion = false;
    vgbHayFormacion = false;
    if (fm_Tiene_Acciones(QStringLiteral("FD"))) {
        Boton(0)->setEnabled(true);
        vgbHayInsercion = true;
    }
    if (fm_Tiene_Acciones(QStringLiteral("GV"))) vgbHayFormacion = true;
}

void FrmEntid::Rejilla_Click() {
    if (!Celda(2).isEmpty()) pm_Habilitar_Programas();
}

// The arrow keys change the current row without a click, so they need the same update.
void FrmEntid::Rejilla_KeyUp(int piTecla) {
    if ((piTecla == kTeclaArriba || piTecla == kTeclaAbajo) && !Celda(2).isEmpty())
        pm_Habilitar_Programas();
}

bool FrmEntid::fm_Seleccionar_Entidad() {
    if (Celda(2).isEmpty() || Celda(3).isEmpty()) {
        Muestra_Mensaje(Texto(8002), TI_Error, TB_Aceptar);
        return false;
    }
    // A refusal must leave an entity chosen before exactly as it was, its
    // representative included.
    const QString representanteAnterior = vgsRepNombre;
    // The only entity global written before the consent answer, and so the only one to put back on
    // a refusal.
    vgsRepNombre = Celda(7);
    // The answer comes back in vgbConsentimiento, read on the next line, so this call must not
    // return before the user has decided.
    frmLicencia::Mostrar(this);
    if (!vgbConsentimiento) {
        vgsRepNombre = representanteAnterior;
        return false;
    }

    vgsEntFJ = Celda(1);
    vgsEntNIF = Celda(2);
    vgsEntDiscri = Celda(3);
    vgsEntRazon = Celda(4);
    vgsEntDepartamento = Celda(5);
    vgsRepDNI = Celda(6);
    vgsRepNombre = Celda(7);
    vgsEntDomicilio = Celda(8);
    vgsEntMunicipio = Celda(9);
    vgsEntCPostal = Celda(10);
    vgsEntEmail = Celda(11);
    vgsEntTelefono = Celda(12);
    vgsEntFax = Celda(13);
    // The remembered action row belonged to the entity taken before.
    vgiFilaAccion = 0;
    // Form_Load uses this row to return to the entity the next time the list opens.
    vgiFilaEntidad = int16_t(Entidades_->currentRow());

    const QString separador = QStringLiteral("  -  ");
    QString estado = vgsEntFJ + separador + vgsEntNIF + separador + vgsEntRazon;
    if (!vgsEntDepartamento.isEmpty()) estado += separador + vgsEntDepartamento;
    if (MDIKEST* principal = MDIKEST::Instancia()) principal->Panel(2)->setText(estado);
    for (int indice : {5, 7})
        if (QAction* boton = listas::Boton_Barra(indice)) boton->setEnabled(true);
    return true;
}

void FrmEntid::pm_Borrar_Entidad() {
    // Copied before anything changes, because Celda follows the current row and the grid is bound
    // again at the end.
    const QString nif = Celda(2);
    const QString discri = Celda(3);
    if (nif.isEmpty() || discri.isEmpty()) {
        Muestra_Mensaje(Texto(8002), TI_Error, TB_Aceptar);
        return;
    }
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;

    // The shipped TBBSILCB keys its rows by BSLA_NIF and BSLA_DISCRIMI.
    const Borrado borrados[] = {
        {&vgsBaseDG, "TBBSDAGE", "DAGENIF", "DAGEDISCRI"},
        {&vgsBaseInsercion, "TBBSILPR", "BSLA_NIF", "BSLA_DISCRIMI"},
        {&vgsBaseInsercion, "TBBSILAU", "NIF", "DISCRIMI"},
        {&vgsBaseInsercion, "TBBSILCB", "BSLA_NIF", "BSLA_DISCRIMI"},
    };
    // All or nothing, over both databases: an entity never stays in one
    // while its projects are gone from the other.
    formacion::Conexion con(vgsBaseInsercion);
    if (con.abierta()) {
        const QString general = formacion::RutaBase(vgsBaseDG);
        try {
            // SQLite cannot attach a database inside a transaction, so the general data is
            // attached before one begins.
            con.get()->attachFile(general);
            kestro::data::Transaction todo(con.get());
            bool correcto = true;
            for (const Borrado& b : borrados) {
                // The connection is to the insertion database, so only TBBSDAGE needs an IN clause
                // naming the other file. Its statement becomes DELETE * FROM TBBSDAGE IN '...'
                // WHERE DAGENIF=? AND DAGEDISCRI=?.
                const QString en = b.base == &vgsBaseDG
                                       ? " IN '" + rutinas::Entre_Comillas(general) + "'"
                                       : QString();
                correcto = formacion::Ejecuta(con.get(),
                                              QStringLiteral("DELETE * FROM ") + b.tabla + en +
                                                  " WHERE " + b.nif + "=? AND " + b.discri + "=?",
                                              {Value(nif), Value(discri)});
                if (!correcto) break;
            }
            // Reached with correcto false after a failed delete; the transaction then ends without
            // a commit and the earlier deletes are undone.
            if (correcto) todo.commit();
        } catch (const kestro::data::ProviderError& e) {
            formacion::Reporta(e);
        }
    }

    // When the row is not the entity taken, that one stays taken and its text stays in the status
    // panel.
    if (nif == vgsEntNIF && discri == vgsEntDiscri) {
        if (MDIKEST* principal = MDIKEST::Instancia()) principal->Panel(2)->clear();
        Limpia_Entidad();
    }
    pm_Carga_Entidades();
    pm_Habilitar_Programas();
}

void FrmEntid::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    switch (piIndice) {
        case 0:
            if (!fm_Seleccionar_Entidad()) return;
            // Comes after the selection, which reads the grid. From here on only globals and free
            // functions are used, as the form is being unloaded.
            Formularios::Descarga(this);
            Habilita_Barra(true);
            vgsPrograma = QStringLiteral("FD");
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmAccio"));
            break;
        case 3:
            pm_Borrar_Entidad();
            break;
        case 4:
            Formularios::Descarga(this);
            Habilita_Barra(true);
            // The entity stays taken after leaving, so the list can return to it; only the
            // programme is cleared and toolbar buttons 5 and 7 are disabled.
            if (!vgsEntNIF.isEmpty()) {
                vgsPrograma.clear();
                for (int indice : {5, 7})
                    if (QAction* boton = listas::Boton_Barra(indice)) boton->setEnabled(false);
            }
            break;
        case 5:
            // Set before the load screen is created, so the mode is in place for whatever runs
            // while it opens.
            vgsModoCarga = QStringLiteral("FENDOR");
            // Without the load screen the list stays in use, its toolbar enabled.
            if (!Formularios::Muestra_O_Avisa(QStringLiteral("FrmCarga"))) return;
            Formularios::Oculta(Formularios::Nombre(this));
            Habilita_Barra(false);
            break;
        default:
            break;
    }
}
