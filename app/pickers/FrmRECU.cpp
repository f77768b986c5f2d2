/*
 * Lists earlier records for the calling screen and copies the chosen one into global variables.
 * The constructor picks a loader from vgsPantallaLlamante, and each loader hands Enlaza a query,
 * its parameters and a column layout. pm_Elige then reads the current row by column number, so the
 * SELECT order, the layout and the copying code must change together. For FRMDALA and FRM81GA the
 * grid holds only part of the record, and Relee reads the whole row into vgcRecuRegistro. The
 * caller must set its name, and vmiTipo or vgsRecuTipo where used, before the form is built.
 */
#include "app/pickers/FrmRECU.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Ventanas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;
using selectores::Zona_Twips;

// The initial 0 matches neither expense list, so FRMLAGP gets an unbound grid until it sets 1 or
// 4.
int16_t FrmRECU::vmiTipo = 0;

namespace {

constexpr kestro::ui::Alignment kIzquierda = kestro::ui::AlignLeft,
                                kCentro = kestro::ui::AlignCenter,
                                kDerecha = kestro::ui::AlignRight;

using listas::Texto_Celda;
using selectores::Vacio;
// An empty cell, or one that does not read as a number, gives 0.
double Numero(const Value& v) {
    if (Vacio(v)) return 0;
    try {
        return v.toDouble();
    } catch (...) {
        return 0;
    }
}
// Follows the same rule as Numero for whole numbers: a cell that cannot be converted becomes 0
// rather than stopping the copy halfway.
int16_t Entero(const Value& v) {
    if (Vacio(v)) return 0;
    try {
        return v.toInteger();
    } catch (...) {
        return 0;
    }
}
// Grid column widths are given in twips, so widths thought of in pixels pass through here first.
int Px(int piPixeles) { return piPixeles * TwipsPerPixel; }

// The current entity and project: NIF, discriminator, subtype, number.
std::vector<Value> Clave_Proyecto() {
    // The order is fixed by the four leading question marks of the queries that use it; a loader
    // that needs a fifth value appends it at the end.
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(vgiAccId)};
}

}  // namespace

FrmRECU::FrmRECU(QWidget* parent) : Selector(parent) {
    kestro::ui::WaitCursor reloj;
    Dimensiona_Formulario(*this);
    Quita_Cerrar(*this);
    etiquetas_ = selectores::Crea_Cabecera(this);
    datos_ = new ListGrid(this);
    datos_->setObjectName(QStringLiteral("Datos"));
    datos_->setGeometry(Zona_Twips(135, 1200, 11655, 5820));
    datos_->setGroupByBoxVisible(false);
    datos_->setHeaderHeight(285);
    selectores::Crea_Barra(this, 1, Zona_Twips(120, 7020, 11655, 195));
    botones_[0] = selectores::Crea_Boton(this, 0, QStringLiteral("SELEC"), Texto(9001),
                                         Zona_Twips(3615, 7305, 1215, 855));
    botones_[1] = selectores::Crea_Boton(this, 1, QStringLiteral("CANCELAR"), Texto(9006),
                                         Zona_Twips(7575, 7305, 1215, 855));
    connect(botones_[0], &QPushButton::clicked, this, [this] { pm_Elige(); });
    connect(datos_, &ListGrid::doubleClicked, this, [this] { pm_Elige(); });
    // Cancel leaves vgbRecuElegido at the false set by the constructor and drops any held record,
    // so the caller finds nothing to copy.
    connect(botones_[1], &QPushButton::clicked, this, [this] {
        kestro::ui::WaitCursor espera;
        Cierra(Rejected);
        vgcRecuRegistro.reset();
    });

    setWindowIcon(Icono_Recurso(QStringLiteral("ESCUDO")));
    // Caption and list by the caller's name as stored, exactly.
    const QString& llamante = vgsPantallaLlamante;
    // Stays 0 for a caller not listed below, which leaves the window title empty and the grid
    // without a query.
    int titulo = 0;
    if (llamante == "FRMDALA") {
        titulo = 389;
        pm_Carga_Socios();
    } else if (llamante == "FRMLAGP") {
        titulo = 556;
        if (vmiTipo == 1) pm_Carga_Datos_GP();
        if (vmiTipo == 4) pm_Carga_Datos_GC();
    } else if (llamante == "FRMLAGPD") {
        titulo = 556;
        pm_Carga_Datos_GP_Detalle();
    } else if (llamante == "FRMPRACT") {
        titulo = 555;
        pm_Carga_Maquetas();
    } else if (llamante == "FRMPARSL" || llamante == "FRMPARDE") {
        titulo = 321;
        pm_Carga_Participantes();
    } else if (llamante == "FRMTRCO") {
        if (vgsRecuTipo == "PE") {
            titulo = 413;
            pm_Carga_Datos_Personal();
        } else if (vgsRecuTipo == "EQ") {
            titulo = 557;
            pm_Carga_Datos_Equipos();
        }
    } else if (llamante == "FRM81GA") {
        titulo = 558;
        pm_Carga_Facturas();
    }
    setWindowTitle(titulo ? Texto(titulo).toUpper() : QString());
    etiquetas_[3]->setText(vgsEntNIF + " - " + vgsEntDiscri + " - " + vgsEntRazon);
    etiquetas_[4]->setText(QString::number(vgiAccExpediente));
    etiquetas_[5]->setText(vgsAccNombre);
    // Cleared at each construction, so a true value after closing comes from a choice made in this
    // picker and not from an earlier one.
    vgbRecuElegido = false;
    Centra_Ventana(*this);
}

// Gives the grid width in twips, the unit of columnWidth, so that the loaders can subtract one
// from the other.
int FrmRECU::AnchoRejilla() const { return datos_->width() * TwipsPerPixel; }

// Binds the query and then lays out its columns. Parameters fill the question marks by position,
// and pcColumnas follows the SELECT list, so a field added to one needs its entry in the other.
// The result is that of the rebind, not of the layout.
bool FrmRECU::Enlaza(const QString& psFichero, const QString& psConsulta,
                     const std::vector<Value>& pvParametros,
                     const std::vector<Columna>& pcColumnas) {
    datos_->setConnectionString(Cadena_Rejilla(psFichero));
    datos_->setRecordSource(psConsulta);
    datos_->setParameters(pvParametros);
    const bool enlazada = datos_->rebind(true);
    for (int c = 1; c <= int(pcColumnas.size()); ++c) {
        // Grid columns count from 1 and the vector from 0, so column 1 takes entry 0.
        const Columna& col = pcColumnas[size_t(c - 1)];
        datos_->setColumnCaption(c, col.Texto ? Texto(col.Texto) : QString());
        datos_->setColumnHeaderAlignment(c, kCentro);
        datos_->setColumnAlignment(c, col.Alineacion);
        // Zero counts as a real width here; only a negative one asks for sizing by content.
        // Loaders pass 0 for columns that they widen afterwards from the space left.
        if (col.Ancho >= 0)
            datos_->setColumnWidth(c, col.Ancho);
        else
            datos_->autoSizeColumn(c);
        if (!col.Formato.isEmpty()) datos_->setColumnFormat(c, col.Formato);
        // Hiding affects the display alone: pm_Elige still reads the cell, which is how row
        // identifiers travel with the list.
        if (col.Oculta) datos_->setColumnVisible(c, false);
    }
    datos_->moveFirst();
    return enlazada;
}

// The hidden fifth column, BSLAIDS, completes the key with which pm_Elige reads the partner again.
void FrmRECU::pm_Carga_Socios() {
    Enlaza(vgsBasePrograma,
           "SELECT BSLANOMB, BSLAFORM, BSLAEXPE, BSLADESE, BSLAIDS FROM TBBSLASO WHERE BSLANIF = ? "
           "AND BSLADIS = ? AND BSLASUB = ? AND BSLAIDP = ? ORDER BY BSLANOMB",
           Clave_Proyecto(),
           {{23, kIzquierda, 3190},
            {213, kIzquierda, 3190},
            {375, kIzquierda, 3190},
            {377, kDerecha, 1695},
            Columna::Identificador()});
}

// Lists the staff rows of the project for the expense type in vgsTipoGasto. The first four columns
// are copied on a choice; the amount in the fifth is there for the user to see.
void FrmRECU::pm_Carga_Datos_GP() {
    auto clave = Clave_Proyecto();
    clave.push_back(Value(vgsTipoGasto));
    Enlaza(vgsBasePrograma,
           "SELECT BSLA_DNI, BSLA_NOM, BSLA_AP1, BSLA_AP2, BSLA_IMPORTEG FROM TBBSILGC_J WHERE "
           "BSLA_NIF = ? AND BSLA_DISCRIMI = ? AND BSLA_SUBTIPO = ? AND BSLA_IDPRO = ? AND "
           "BSLA_TIPO = ? ORDER BY BSLA_IDGASTO",
           clave,
           {{21, kIzquierda, 1000},
            {23, kIzquierda, 3000},
            {24, kIzquierda, 3000},
            {25, kIzquierda, 3000},
            {266, kDerecha, 1550, "#,##0.00"}});
}

// Reads the same table as the staff list but other fields, so column 2 is an amount here and a
// first name there; pm_Elige tells them apart by vmiTipo.
void FrmRECU::pm_Carga_Datos_GC() {
    auto clave = Clave_Proyecto();
    clave.push_back(Value(vgsTipoGasto));
    Enlaza(vgsBasePrograma,
           "SELECT BSLA_CONCEPTO, BSLA_IMPORTE, BSLA_IMPIMP, BSLA_IDGASTO FROM TBBSILGC_J WHERE "
           "BSLA_NIF = ? AND BSLA_DISCRIMI = ? AND BSLA_SUBTIPO = ? AND BSLA_IDPRO = ? AND "
           "BSLA_TIPO = ? ORDER BY BSLA_IDGASTO",
           clave,
           {{58, kIzquierda, 7265},
            {20, kDerecha, 2000, "#,##0.00"},
            {402, kDerecha, 2000, "#,##0.00"},
            Columna::Identificador()});
}

void FrmRECU::pm_Carga_Datos_GP_Detalle() {
    // The staff row open in FrmLAGP, from its hidden identifier box.
    QString idGasto;
    // When FrmLAGP is not loaded or has no such box, idGasto stays empty and the query runs with
    // that empty value.
    if (QWidget* gastos = Formularios::Cargado(QStringLiteral("FrmLAGP")))
        if (auto* txtIDG = gastos->findChild<QLineEdit*>(QStringLiteral("txtIDG")))
            idGasto = txtIDG->text();
    auto clave = Clave_Proyecto();
    clave.push_back(Value(idGasto));
    const QString importe = QStringLiteral("#,##0.00");
    Enlaza(vgsBasePrograma,
           "SELECT BSLADMES, BSLADHOR, BSLADSBR, BSLADPGE, BSLADSSM, BSLADREM, BSLADIMH, BSLADIMP "
           "FROM TBBSILP2 WHERE BSLANIFD = ? AND BSLADISD = ? AND BSLASUBD = ? AND BSLAIDPD = ? "
           "AND BSLAIDGD = ? ORDER BY BSLADMES",
           clave,
           {{404, kIzquierda, 940},
            {405, kDerecha, 1000, "#,##0"},
            {101, kDerecha, 1469, importe},
            {406, kDerecha, 1469, importe},
            {407, kDerecha, 1469, importe},
            {408, kDerecha, 1469, importe},
            {409, kDerecha, 1000, importe},
            {410, kDerecha, 1469, importe}});
    // Called after Enlaza because the names are attached to column 1 of the grid that was just
    // bound.
    pm_Nombres_Meses();
}

// Pairs each month number with its name in the current language for column 1. The names live in
// vgsBaseAux, not in the database of the list, hence the separate connection. If it cannot be
// opened or read, the list stays without names.
void FrmRECU::pm_Nombres_Meses() {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseAux);
    if (!conexion) return;
    RecordsetPtr meses;
    const QString nombre = En_Euskera() ? "NOMMESE" : "NOMMESC";
    if (datos.RsADO(meses, conexion, "SELECT IDMES, " + nombre + " AS NOMBRE FROM Tabla_Meses")) {
        // An error halfway is reported and ends the loop, but names already added remain and the
        // recordset is still closed below.
        try {
            for (; !meses->eof(); meses->moveNext())
                datos_->addColumnValueListItem(1, meses->value("IDMES"),
                                               Texto_Celda(meses->value("NOMBRE")));
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
        }
        meses->close();
    }
}

void FrmRECU::pm_Carga_Participantes() {
    Enlaza(
        vgsBaseDG,
        "SELECT BSPADNI, BSPALETR, BSPANOM, BSPAAPE1, BSPAAPE2 FROM TBBSPARTI WHERE BSPANIFP = ? "
        "AND BSPADISP = ? AND BSPASUB = ? AND BSPANEXP = ? AND BSPAIDAC = ? ORDER BY BSPADNI",
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(vgiAccExpediente),
         Value(vgiAccId)},
        {{21, kCentro},
         {22, kCentro},
         {23, kIzquierda, 0},
         {24, kIzquierda, 0},
         {25, kIzquierda, 0}});
    // The first two columns were sized by content in Enlaza, so their widths are known only now.
    // What is left after them and a 20-pixel reserve is shared by the three name columns. Rounding
    // can pass the total by a twip: 10001 gives 3334 three times, 10002 in all.
    const int tercio = int(std::lround(
        (AnchoRejilla() - Px(20) - datos_->columnWidth(1) - datos_->columnWidth(2)) / 3.0));
    for (int c = 3; c <= 5; ++c) datos_->setColumnWidth(c, tercio);
}

// The last four columns have width 0 instead of being hidden; they take no room, yet pm_Elige
// copies them as columns 6 to 9.
void FrmRECU::pm_Carga_Datos_Personal() {
    Enlaza(vgsBaseFormacion,
           "SELECT BSPEDNI, BSPELETRA, BSPENOMB, BSPEAPELLS, BSPENUMH, BSPEFORCOM, BSPEENTIDAD, "
           "BSPEACTIVI, BSPEANIOSF FROM TBBSTRPE WHERE BSPENIF = ? AND BSPEDISCRIMI = ? AND "
           "BSPENUMEXP = ? AND BSPENRO = ?",
           {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)},
           {{21, kCentro, Px(70)},
            {0, kCentro, Px(20)},
            {23, kIzquierda, Px(200)},
            {425, kIzquierda, 0},
            {99, kDerecha},
            Columna::Sin_Ancho(),
            Columna::Sin_Ancho(),
            Columna::Sin_Ancho(),
            Columna::Sin_Ancho()});
    // Column 4 receives the rest: grid width less a 40-pixel reserve, the fixed 70 + 20 + 200
    // pixels, and column 5, which was sized by content. Column 4 itself must stay out of the loop.
    int resto = AnchoRejilla() - Px(40);
    for (int c : {1, 2, 3, 5}) resto -= datos_->columnWidth(c);
    datos_->setColumnWidth(4, resto);
}

void FrmRECU::pm_Carga_Datos_Equipos() {
    Enlaza(vgsBasePrograma,
           "SELECT BSEQEDESC, BSEQEFECADQU, BSEQEVALAMOR, BSEQEAMORACU, BSEQIMPIMP FROM TBBSTREQ "
           "WHERE BSEQNIF = ? AND BSEQDISCRIMI = ? AND BSEQNUMEXP = ? AND BSEQNRO = ?",
           {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)},
           {{75, kIzquierda, 0},
            {80, kCentro, Px(100)},
            {78, kDerecha, Px(100)},
            {79, kDerecha, Px(100)},
            {159, kDerecha, Px(100)}});
    // The description takes what the 40-pixel reserve and the four 100-pixel columns leave, that
    // is the grid width less 440 pixels.
    datos_->setColumnWidth(1, AnchoRejilla() - Px(40) - 4 * Px(100));
}

// Filtered by entity alone, so models are offered whatever the current project is. The brackets
// are needed because these field names begin with a digit.
void FrmRECU::pm_Carga_Maquetas() {
    Enlaza(vgsBasePrograma,
           "SELECT [1301IDPR], [1301NOPR] FROM TBBS1301 WHERE [1301NIF] = ? AND [1301DISC] = ? "
           "ORDER BY [1301IDPR]",
           {Value(vgsEntNIF), Value(vgsEntDiscri)}, {{5, kCentro, 1100}, {236, kIzquierda, 9500}});
}

// Also filtered by entity alone, so rows of several projects can appear together. That is why each
// row carries its own GA81NEXP and GA81IDAC, hidden beside the invoice identifier, for the later
// re-read.
void FrmRECU::pm_Carga_Facturas() {
    Enlaza(vgsBasePrograma,
           "SELECT GA81NDOC, GA81CONC, GA81NIFP, GA81PROV, GA81IMPO, GA81NEXP, GA81IDAC, GA81IDGA "
           "FROM TBBS81GA WHERE GA81NIF = ? AND GA81DISC = ? ORDER BY GA81IDGA",
           {Value(vgsEntNIF), Value(vgsEntDiscri)},
           {{52, kCentro, Px(50)},
            {58, kIzquierda, 0},
            {59, kCentro, Px(100)},
            {60, kIzquierda, 0},
            {266, kDerecha, Px(175)},
            Columna::Identificador(),
            Columna::Identificador(),
            Columna::Identificador()});
    // The fixed columns and the reserve take 20 + 50 + 100 + 175 = 345 pixels; the concept and
    // provider columns, bound with width 0, get half of the rest each.
    const int mitad =
        int(std::lround((AnchoRejilla() - Px(20) - Px(50) - Px(100) - Px(175)) / 2.0));
    datos_->setColumnWidth(2, mitad);
    datos_->setColumnWidth(4, mitad);
}

// Replaces vgcRecuRegistro only after a successful read; when the connection or the read fails,
// the variable keeps what it held and the caller must not report a choice.
bool FrmRECU::Relee(const QString& psTabla, const QString& psConsulta,
                    const std::vector<Value>& pvParametros) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    T_RegistroPtr registro = datos.Lee_Registro(conexion, psTabla, psConsulta, pvParametros);
    if (!registro) return false;
    vgcRecuRegistro = registro;
    return true;
}

void FrmRECU::pm_Elige() {
    kestro::ui::WaitCursor espera;
    ListGrid& g = *datos_;
    // An empty list, or a row without its first value: whoever called, the
    // user is told to choose a record.
    if (g.rowCount() == 0 || Vacio(g.value(1))) {
        Muestra_Mensaje(Texto(8001), TI_Error, TB_Aceptar);
        return;
    }
    // Reads the grid's current row at each call, so the row must not move while the values are
    // being copied.
    auto t = [&g](int c) { return Texto_Celda(g.value(c)); };
    const QString llamante = vgsPantallaLlamante.toUpper();
    if (llamante == "FRMDALA") {
        auto clave = Clave_Proyecto();
        // Column 5 is the hidden BSLAIDS, appended as the fifth parameter to match the last
        // condition of the query.
        clave.push_back(g.value(5));
        // Without the record the picker stays open: the caller copies it whenever the flag is set.
        if (!Relee("TBBSLASO",
                   "SELECT * FROM TBBSLASO WHERE BSLANIF = ? AND BSLADIS = ? AND BSLASUB = ? AND "
                   "BSLAIDP = ? AND BSLAIDS = ?",
                   clave))
            return;
    } else if (llamante == "FRMLAGP" && vmiTipo == 1) {
        vgsRecuDNI = t(1);
        vgsRecuNombre = t(2);
        vgsRecuApellido1 = t(3);
        vgsRecuApellido2 = t(4);
    } else if (llamante == "FRMLAGP" && vmiTipo == 4) {
        vgsRecuConcepto = t(1);
        // Amounts go through Numero, so an empty cell reaches the caller as 0 and not as an error.
        vgdRecuImporte = Numero(g.value(2));
        vgdRecuImputado = Numero(g.value(3));
    } else if (llamante == "FRMLAGPD") {
        // Columns 1 to 8 follow the SELECT of pm_Carga_Datos_GP_Detalle, from the month to the
        // amount charged.
        vgsRecuMes = t(1);
        vgiRecuHorasMes = Entero(g.value(2));
        vgdRecuSalario = Numero(g.value(3));
        vgdRecuPagaExtra = Numero(g.value(4));
        vgdRecuSeguridadSocial = Numero(g.value(5));
        vgdRecuRetribucion = Numero(g.value(6));
        vgdRecuCosteHora = Numero(g.value(7));
        vgdRecuImputadoMes = Numero(g.value(8));
    } else if (llamante == "FRMPARSL" || llamante == "FRMPARDE") {
        vgsRecuDNI = t(1);
        vgsRecuLetra = t(2);
        vgsRecuNombre = t(3);
        vgsRecuApellido1 = t(4);
        vgsRecuApellido2 = t(5);
    } else if (llamante == "FRMTRCO" && vgsRecuTipo == "PE") {
        vgsRecuDNI = t(1);
        vgsRecuLetra = t(2);
        vgsRecuNombre = t(3);
        // BSPEAPELLS is a single column for the surnames, so its whole text goes into
        // vgsRecuApellido1.
        vgsRecuApellido1 = t(4);
        vgiRecuHoras = Entero(g.value(5));
        vgsRecuFormacionComplementaria = t(6);
        vgsRecuEntidad = t(7);
        vgsRecuActividad = t(8);
        vgiRecuAniosFormacion = Entero(g.value(9));
    } else if (llamante == "FRMTRCO" && vgsRecuTipo == "EQ") {
        // Columns 1 to 5 follow pm_Carga_Datos_Equipos; the date is handed over as text, while the
        // three amounts are converted.
        vgsRecuEquipo = t(1);
        vgsRecuFechaAdquisicion = t(2);
        vgdRecuValorAmortizable = Numero(g.value(3));
        vgdRecuAmortizacionAcumulada = Numero(g.value(4));
        vgdRecuEquipoImputado = Numero(g.value(5));
    } else if (llamante == "FRMPRACT") {
        vgsRecuIdMaqueta = t(1);
        vgsRecuNombreMaqueta = t(2);
    } else if (llamante == "FRM81GA") {
        // The key comes from the row's hidden columns 6 to 8, not from the current project,
        // because the invoice may belong to another one. If the read fails, the picker stays open
        // as for partners.
        if (!Relee("TBBS81GA",
                   "SELECT * FROM TBBS81GA WHERE GA81NIF = ? AND GA81DISC = ? AND GA81NEXP = ? "
                   "AND GA81IDAC = ? AND GA81IDGA = ?",
                   {Value(vgsEntNIF), Value(vgsEntDiscri), g.value(6), g.value(7), g.value(8)}))
            return;
    }
    // Set before closing so that the caller sees it once the form returns. The early returns above
    // skip this line and leave the flag false.
    vgbRecuElegido = true;
    Cierra(Accepted);
}

void FrmRECU::showEvent(QShowEvent* event) {
    Selector::showEvent(event);
    // Placed after the base handling and repeated at each showing, so it acts later than the
    // centring done in the constructor.
    Al_Borde_Superior(*this);
}
