/*
 * Fills a grid with people from the program and DG databases, lets the user sort and group them,
 * and hands back the whole record of the chosen row. The constructor builds the controls and then
 * loads texts, rows, combos and styles; the calling screen's name decides which statement feeds
 * the grid. Combos and radio buttons lead to pm_Cambia_Orden_Grupo, which rebuilds grouping, sort
 * key and header styles. pm_Devuelve_Persona takes the record key from the current row by column
 * number, so the 18 columns of the list statements must keep their positions. Leaving through
 * Cierra runs Form_Unload, which stores the two codes for the next opening.
 */
#include "app/pickers/FrmREPAR.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Ventanas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;
using kestro::ui::TwipsPerPixel;
using selectores::Zona_Twips;

namespace {

// Grid column of each order and grouping code; 0 for "00", -1 for any other text.
int Columna_Codigo(const QString& psCodigo) {
    // The two arrays run in parallel: "03" is found at index 3 and gives column 9.
    // pm_Carga_Participantes sets the same pairs as column tags, so a change here has to be made
    // there too.
    static const QStringList codigos = {"00", "01", "02", "03", "04", "05", "06", "07", "08"};
    static const int columnas[] = {0, 6, 8, 9, 12, 1, 3, 4, 5};
    const int i = codigos.indexOf(psCodigo);
    return i < 0 ? -1 : columnas[i];
}

using listas::Texto_Celda;
using selectores::Vacio;

// The five joins of a participant to its action; the action to its entity.
const char* kUneAccion =
    "Con_TBBSACCI.IDACCION = Con_TBBSPARTI.BSPAIDAC AND Con_TBBSACCI.NUMEXP = "
    "Con_TBBSPARTI.BSPANEXP AND Con_TBBSACCI.SUBTIPO = Con_TBBSPARTI.BSPASUB AND "
    "Con_TBBSACCI.DISCRI = Con_TBBSPARTI.BSPADISP AND Con_TBBSACCI.NIF = Con_TBBSPARTI.BSPANIFP";
// Both join texts name the Con_ queries, so a statement built from them needs those queries to
// exist in the database it runs on.
const char* kUneEntidad =
    "Con_TBBSDAGE.DAGEDISCRI = Con_TBBSACCI.DISCRI AND Con_TBBSDAGE.DAGENIF = Con_TBBSACCI.NIF";

// Builds the SELECT list shared by Formacion and Insercion. The grid is read by position: 1 is the
// DNI, 6 and 7 identify the entity, 9 to 11 complete the key with 17, the subtype, and psCompleto
// lands in 18, which drives the row colours. The two '' fields fill places 15 and 16 so that 17
// and 18 stay where they are.
QString Columnas_Participante(const QString& psCompleto) {
    return QStringLiteral(
               "SELECT Con_TBBSPARTI.BSPADNI, Con_TBBSPARTI.BSPALETR, Con_TBBSPARTI.BSPANOM, "
               "Con_TBBSPARTI.BSPAAPE1, Con_TBBSPARTI.BSPAAPE2, Con_TBBSPARTI.BSPANIFP, "
               "Con_TBBSPARTI.BSPADISP, Con_TBBSDAGE.DAGERAZSOCIAL, Con_TBBSPARTI.BSPANEXP, "
               "Con_TBBSPARTI.BSPAIDAC, Con_TBBSPARTI.BSPAIDSA, Con_TBBSACCI.NOMBRE, "
               "Con_TBBSPARTI.BSPAOKDE, Con_TBBSPARTI.BSPAOKSL, '' AS BSPAOKDP, '' AS BSPAOKDA, "
               "Con_TBBSPARTI.BSPASUB, ") +
           psCompleto;
}

// The inner join on all seven key fields keeps only participants that also have a row in
// TBBSPARTR, whose psCompleto field becomes column 18. The right joins alone would keep a
// participant without an action, but its subtype is then null and the test for 'GV' drops it. A
// participant without an entity row stays, with a null DAGERAZSOCIAL.
QString Formacion(const QString& psCompleto, const QString& psTipos) {
    QString sql = Columnas_Participante("TBBSPARTR." + psCompleto) +
                  " FROM (Con_TBBSDAGE RIGHT JOIN (Con_TBBSACCI RIGHT JOIN Con_TBBSPARTI ON " +
                  kUneAccion + ") ON " + kUneEntidad +
                  ") INNER JOIN TBBSPARTR ON Con_TBBSPARTI.BSPADNI = TBBSPARTR.BSPADNI AND "
                  "Con_TBBSPARTI.BSPAIDSA = TBBSPARTR.BSPAIDSA AND Con_TBBSPARTI.BSPAIDAC = "
                  "TBBSPARTR.BSPAIDAC AND Con_TBBSPARTI.BSPANEXP = TBBSPARTR.BSPANEXP AND "
                  "Con_TBBSPARTI.BSPASUB = TBBSPARTR.BSPASUB AND Con_TBBSPARTI.BSPADISP = "
                  "TBBSPARTR.BSPADISP AND Con_TBBSPARTI.BSPANIFP = TBBSPARTR.BSPANIFP"
                  " WHERE NOT Con_TBBSPARTI.BSPADNI IS NULL AND Con_TBBSACCI.SUBTIPO = 'GV'";
    // The list goes in unquoted, so "20, 21" becomes TIPOAC IN (20, 21). An empty list sets no
    // limit by type.
    if (!psTipos.isEmpty()) sql += " AND Con_TBBSACCI.TIPOAC IN (" + psTipos + ")";
    return sql;
}

// The left joins start from the entities and so also yield entities and actions with no
// participant; the test on BSPADNI removes those rows. Column 18 comes from Con_TBBSPARTI itself,
// so no row in TBBSPARTR is needed.
QString Insercion() {
    return Columnas_Participante("Con_TBBSPARTI.BSPAOKPA") +
           " FROM Con_TBBSDAGE LEFT JOIN (Con_TBBSACCI LEFT JOIN Con_TBBSPARTI ON " + kUneAccion +
           ") ON " + kUneEntidad +
           " WHERE NOT Con_TBBSPARTI.BSPADNI IS NULL AND Con_TBBSACCI.SUBTIPO <> 'GV'";
}

// External teachers (81) and own staff (82) of the training actions.
QString Personal(const QString& n, const QString& psDni, const QString& psLetra,
                 const QString& psFila) {
    // Ends in the field prefix, not in a dot: with n = "81", t + "NIF" gives TBBS81PE.PE81NIF. The
    // fields follow the positions of Columnas_Participante, and the four '' fields keep the
    // subtype in column 17 and the OK field in 18.
    const QString t = "TBBS" + n + "PE.PE" + n;
    return "SELECT " + t + psDni + ", " + t + psLetra + ", " + t + "NOM, " + t + "APE1, " + t +
           "APE2, " + t + "NIF, " + t + "DISC, Con_TBBSDAGE.DAGERAZSOCIAL, " + t + "NEXP, " + t +
           "IDAC, " + t + psFila +
           ", Con_TBBSACCI.NOMBRE, '' AS OK1, '' AS OK2, '' AS OK3, '' AS OK4, "
           "Con_TBBSACCI.SUBTIPO, " +
           t + "OK FROM Con_TBBSDAGE LEFT JOIN (Con_TBBSACCI LEFT JOIN TBBS" + n +
           "PE ON Con_TBBSACCI.IDACCION = " + t + "IDAC AND Con_TBBSACCI.NUMEXP = " + t +
           "NEXP AND Con_TBBSACCI.DISCRI = " + t + "DISC AND Con_TBBSACCI.NIF = " + t + "NIF) ON " +
           kUneEntidad + " WHERE NOT " + t + psDni + " IS NULL AND Con_TBBSACCI.SUBTIPO = 'GV'";
}

}  // namespace

// The comparisons are exact and in upper case, which is why the constructor passes the caller's
// name through toUpper. The cases have to agree with those of pm_Devuelve_Persona, which looks the
// picked row up again in its own table: a caller added only here would get a list from which
// nothing can be returned.
QString FrmREPAR::fms_Devuelve_SQL(const QString& psTipo) {
    if (psTipo == "FRMPARDE" || psTipo == "FRMPARSL" || psTipo == "FRMPAELA") {
        if (vgsPrograma == "GV") return Formacion("BSPAOKII", QString());
        if (vgsPrograma == "FD") return Insercion();
        return QString();
    }
    if (psTipo == "FRMPARDA" || psTipo == "FRMPARDP") return Formacion("BSPAOKIF", QString());
    // Types 24, 25 and 26 are listed for both FRM92CU and FRM92PR; 20 and 21 belong only to the
    // first, 22 and 23 only to the second.
    if (psTipo == "FRM92CU") return Formacion("BSPAOKIF", "20, 21, 24, 25, 26");
    if (psTipo == "FRM92PR") return Formacion("BSPAOKIF", "22, 23, 24, 25, 26");
    if (psTipo == "FRMTRCO") return Personal("82", "DNIG", "LETG", "IDPE");
    if (psTipo == "FRM81PE") return Personal("81", "DNI", "LETR", "IDGA");
    return QString();
}

// The pm_ calls near the end need every control to exist already, and the rows are loaded before
// the combos because selecting a saved code can sort or group the grid at once.
FrmREPAR::FrmREPAR(QWidget* parent) : Selector(parent) {
    kestro::ui::WaitCursor reloj;
    Dimensiona_Formulario(*this);
    Quita_Cerrar(*this);
    // This returns labels 0 to 5. The two pushed further down become 6 and 7, the positions that
    // pm_Carga_Pantalla fills.
    etiquetas_ = selectores::Crea_Cabecera(this);
    participantes_ = new ListGrid(this);
    participantes_->setObjectName(QStringLiteral("Participantes"));
    participantes_->setGeometry(Zona_Twips(120, 1200, 11655, 4695));
    participantes_->setColumnDragAllowed(false);
    participantes_->setGroupByBoxVisible(false);
    participantes_->setHeaderHeight(285);
    selectores::Crea_Barra(this, 1, Zona_Twips(120, 5880, 11655, 195));
    QLabel* orden = selectores::Crea_Etiqueta(this, 6, QString(), Zona_Twips(120, 6240, 1215, 255));
    orden->setAutoFillBackground(true);
    // The label doubles as a colour key: ConOrden paints the sorted column's header in the same
    // black on light green, and the green text of the next label is that of ConGrupo.
    orden->setStyleSheet(QStringLiteral("color: black; background-color: rgb(192, 255, 192);"));
    etiquetas_.push_back(orden);
    QLabel* grupo = selectores::Crea_Etiqueta(this, 7, QString(), Zona_Twips(120, 6720, 1215, 255));
    grupo->setStyleSheet(QStringLiteral("color: rgb(20, 128, 9);"));
    etiquetas_.push_back(grupo);
    for (int i = 0; i < 2; ++i) {
        combos_[i] = new QComboBox(this);
        combos_[i]->setObjectName(QStringLiteral("cmboDato"));
        combos_[i]->setProperty("Index", i);
        combos_[i]->setGeometry(Zona_Twips(1440, 6240 + 480 * i, 2655, 315));
        auto* marco = new QFrame(this);
        marco->setObjectName(QStringLiteral("Frame"));
        marco->setProperty("Index", i);
        marco->setGeometry(Zona_Twips(4320, 6120 + 480 * i, 2175, 495));
        auto* grupoOpciones = new QButtonGroup(marco);
        for (int j = 0; j < 2; ++j) {
            auto* opcion = new QRadioButton(j == 0 ? "ASC" : "DESC", marco);
            opcion->setObjectName(QStringLiteral("chkDato"));
            // Buttons 0 and 1 are ASC and DESC for the order, 2 and 3 for the grouping.
            // pm_Aplica_Orden reads only button 1 and pm_Aplica_Grupo only button 3 to learn
            // whether to go downwards.
            opcion->setProperty("Index", 2 * i + j);
            opcion->setGeometry(8 + 70 * j, 8, 66, 17);
            grupoOpciones->addButton(opcion);
            opciones_[2 * i + j] = opcion;
            connect(opcion, &QRadioButton::toggled, this, [this, i](bool on) {
                // Moving from ASC to DESC emits toggled for both buttons; acting only on the one
                // that goes on sorts the grid once instead of twice.
                if (on) pm_Cambia_Orden_Grupo(i == 1);
            });
        }
    }
    botones_[0] = selectores::Crea_Boton(this, 0, QStringLiteral("SELEC"), QString(),
                                         Zona_Twips(3615, 7305, 1215, 855));
    botones_[1] = selectores::Crea_Boton(this, 1, QStringLiteral("CANCELAR"), QString(),
                                         Zona_Twips(7575, 7305, 1215, 855));
    connect(botones_[0], &QPushButton::clicked, this, [this] {
        kestro::ui::WaitCursor espera;
        pm_Devuelve_Persona();
    });
    connect(botones_[1], &QPushButton::clicked, this, [this] {
        kestro::ui::WaitCursor espera;
        Cierra(Rejected);
        // Drops a record left from an earlier choice, so a cancelled search hands nothing back. It
        // comes after Cierra and touches only program-wide state, no member of the form.
        vgcReparRegistro.reset();
    });
    connect(participantes_, &ListGrid::clicked, this, [this] {
        pm_Muestra_Cabecera();
        if (participantes_->rowCount() > 0 && Fila_Persona()) pm_Colorea_Fila();
    });
    connect(participantes_, &ListGrid::doubleClicked, this, [this] {
        if (participantes_->rowCount() > 0 && Fila_Persona()) pm_Devuelve_Persona();
    });
    connect(participantes_, &ListGrid::keyPressed, this, [this](int piTecla) {
        pm_Muestra_Cabecera();
        // The header labels follow every key, but the row is coloured again only for codes 38 and
        // 40 and only on a row that holds a person.
        if ((piTecla == 38 || piTecla == 40) && Fila_Persona()) pm_Colorea_Fila();
    });

    pm_Carga_Pantalla();
    pm_Carga_Participantes(vgsPantallaLlamante.toUpper());
    pm_Carga_Combos();
    pm_Crea_Estilos();
    pm_Muestra_Cabecera();
    // Both buttons start unchecked, so each call emits toggled and runs pm_Cambia_Orden_Grupo.
    // This applies order, grouping and header styles once more, now that pm_Crea_Estilos has
    // defined the styles.
    opciones_[0]->setChecked(true);
    opciones_[2]->setChecked(true);
    vgbReparElegido = false;
    if (participantes_->rowCount() > 0) {
        if (!Vacio(participantes_->value(18))) pm_Colorea_Fila();
        botones_[0]->show();
    } else {
        botones_[0]->hide();
    }
    Centra_Ventana(*this);
}

void FrmREPAR::pm_Carga_Pantalla() {
    setWindowTitle(Texto(321).toUpper());
    setWindowIcon(Icono_Recurso(QStringLiteral("ESCUDO")));
    const int textos[] = {322, 323, 19};
    for (int i = 0; i < 3; ++i) etiquetas_[size_t(i)]->setText(Texto(textos[i]));
    etiquetas_[6]->setText(Texto(324));
    etiquetas_[7]->setText(Texto(325));
    botones_[0]->setText(Texto(9001));
    botones_[1]->setText(Texto(9006));
}

// The Con_ queries are made first because the list statement names them. The connection used for
// that lives only inside the if block, and the grid then works with its own connection string.
void FrmREPAR::pm_Carga_Participantes(const QString& psTipo) {
    const QString programa = vgsRutaBases + vgsBasePrograma;
    clsAcDat& datos = Acceso_Datos();
    if (Conexion_ADO conexion(datos, programa); conexion) {
        // Each query stored in the program database reads its table from the DG file through IN
        // '...', which lets a single statement join tables of both files.
        const QString dg = rutinas::Entre_Comillas(vgsRutaBases + vgsBaseDG);
        for (const char* tabla : {"TBBSDAGE", "TBBSACCI", "TBBSPARTI"})
            datos.Crea_Consulta(conexion, QStringLiteral("Con_") + tabla,
                                QStringLiteral("SELECT * FROM ") + tabla + " IN '" + dg + "'");
    }
    participantes_->setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    const QString sql = fms_Devuelve_SQL(psTipo);
    participantes_->setRecordSource(sql);
    // A caller without a statement leaves the grid unbound, but headings, tags and widths are
    // still set.
    if (!sql.isEmpty()) participantes_->rebind(true);
    // Text numbers for columns 1 to 5; the 0 leaves the heading of column 2, the DNI letter,
    // blank.
    const int cabeceras[] = {21, 0, 23, 24, 25};
    for (int c = 1; c <= 5; ++c)
        participantes_->setColumnCaption(
            c, cabeceras[c - 1] ? Texto(cabeceras[c - 1]).toUpper() : QString());
    const std::pair<int, const char*> codigos[] = {{1, "05"}, {3, "06"}, {4, "07"}, {5, "08"},
                                                   {6, "01"}, {8, "02"}, {9, "03"}, {12, "04"}};
    // pm_Cambia_Orden_Grupo compares these tags with the chosen codes to find the header to paint.
    // Column 2 gets no tag, as no code sorts by it.
    for (const auto& [columna, codigo] : codigos)
        participantes_->setColumnTag(columna, QString::fromLatin1(codigo));
    participantes_->autoSizeColumn(1);
    participantes_->autoSizeColumn(2);
    const int ancho = participantes_->width() * TwipsPerPixel;
    // Splits what columns 1 and 2 leave over, so those must be fitted first. With 11655 twips in
    // all and 1655 taken, 10000 / 3 rounds to 3333. Columns 4 and 5 then give up 10 and 20 pixels,
    // which leaves 30 pixels free on the right.
    const int col3 = int(std::lround(
        (ancho - participantes_->columnWidth(1) - participantes_->columnWidth(2)) / 3.0));
    participantes_->setColumnWidth(3, col3);
    participantes_->setColumnWidth(4, col3 - 10 * TwipsPerPixel);
    participantes_->setColumnWidth(5, col3 - 20 * TwipsPerPixel);
    // Zero width hides the entity, action and key columns without removing them: the header
    // labels, the row colour and the record key are still read from them.
    for (int c = 6; c <= 18; ++c) participantes_->setColumnWidth(c, 0);
    // The user picks a person by the DNI, its letter and the names, read whole.
    for (int c = 1; c <= 5; ++c) participantes_->setColumnWholeValues(c, true);
    participantes_->moveFirst();
}

void FrmREPAR::pm_Carga_Combos() {
    const QString descripcion = En_Euskera() ? "DESC_EUS" : "DESC_CAS";
    // Codes 01 to 04 stand for columns 6, 8, 9 and 12, which have no width. They are left out of
    // the order combo but stay available for grouping.
    Carga_Combo(combos_[0], "Tabla_Orden_Grupo", "CODIGO", descripcion, QString(),
                " WHERE CODIGO NOT IN ('01', '02', '03', '04') ORDER BY CODIGO", false);
    Carga_Combo(combos_[1], "Tabla_Orden_Grupo", "CODIGO", descripcion, QString(), QString(),
                false);
    const QString guardados[] = {vgsOrden, vgsGrupo};
    for (int i = 0; i < 2; ++i) {
        // Clearing the selection before connecting means that choosing the saved code is a real
        // change of index, even for the first entry, and so reaches the handler.
        combos_[i]->setCurrentIndex(-1);
        connect(combos_[i], &QComboBox::currentIndexChanged, this,
                [this, i] { pm_Cambia_Orden_Grupo(i == 1); });
        Selecciona_Codigo(combos_[i], guardados[i], 2);
    }
}

void FrmREPAR::pm_Crea_Estilos() {
    ListGrid& g = *participantes_;
    g.clearFormatStyles();
    for (const char* estilo : {"Completado", "NoCompletado", "ResCom", "ResNoCom"})
        Crea_Estilo(g, estilo);
    // Both conditions test column 18, the last field of each list statement, and each takes its
    // look from one of the styles created above.
    g.clearFormatConditions();
    g.addFormatCondition(18, kestro::ui::ConditionOperator::Equal, Value(true), "Completo");
    Copia_Estilo_Condicion(g, "Completo", "Completado");
    g.addFormatCondition(18, kestro::ui::ConditionOperator::Equal, Value(false), "NoCompleto");
    Copia_Estilo_Condicion(g, "NoCompleto", "NoCompletado");
    const QColor verdeClaro(192, 255, 192), verde(20, 128, 9);
    const QColor boton = palette().color(QPalette::Button);
    auto estilo = [&g](const char* nombre, const QColor& texto, const QColor& fondo, bool negrita) {
        kestro::ui::FormatStyle& s = g.addFormatStyle(nombre);
        s.setForeColor(texto);
        s.setBackColor(fondo);
        s.setFontBold(negrita);
    };
    // Header styles for pm_Cambia_Orden_Grupo, which refers to them by these names.
    estilo("ConOrden", Qt::black, verdeClaro, true);
    estilo("ConGrupo", verde, boton, true);
    estilo("Sin", Qt::black, boton, false);
    estilo("ConOrdenGrupo", verde, verdeClaro, true);
}

// Columns 6 and 7 are the entity's two key fields. The handlers ask this before they colour or
// return a row, so a row lacking either one is passed over.
bool FrmREPAR::Fila_Persona() const {
    return !Vacio(participantes_->value(6)) && !Vacio(participantes_->value(7));
}

// Labels 3 to 5 are the value labels from Crea_Cabecera. The first joins three columns, so 6 =
// "A1", 7 = "0" and 8 = "Norte" show as "A1 - 0 - Norte". With no person on the row all three are
// emptied, so no earlier entity stays on view.
void FrmREPAR::pm_Muestra_Cabecera() {
    if (participantes_->rowCount() > 0 && Fila_Persona()) {
        auto t = [this](int c) { return Texto_Celda(participantes_->value(c)); };
        etiquetas_[3]->setText(t(6) + " - " + t(7) + " - " + t(8));
        etiquetas_[4]->setText(t(9));
        etiquetas_[5]->setText(t(12));
    } else {
        for (int i = 3; i <= 5; ++i) etiquetas_[size_t(i)]->clear();
    }
}

void FrmREPAR::pm_Colorea_Fila() {
    const Value completo = participantes_->value(18);
    // An empty column 18 is neither true nor false, so such a row keeps its colour.
    if (!Vacio(completo)) Color_Fila_Seleccionada(*participantes_, completo.toBoolean());
}

QString FrmREPAR::Codigo(int piCombo) const { return Codigo_Lista(combos_[piCombo], 2); }

void FrmREPAR::pm_Aplica_Orden() {
    ListGrid& g = *participantes_;
    int columna = Columna_Codigo(Codigo(0));
    // Without a known code the last sort column is kept, so a change of ASC or DESC still has
    // something to act on. It has to be read before clearSortKeys empties the list.
    if (columna < 0) columna = g.sortKeys().empty() ? 0 : g.sortKeys().back().column;
    g.clearSortKeys();
    for (int c = 1; c <= 5; ++c) g.setColumnHeaderStyle(c, QString());
    // Code "00" gives column 0, which adds no key: the clearing above is then the whole effect.
    if (columna > 0) g.addSortKey(columna, opciones_[1]->isChecked() ? -1 : 1);
    g.refresh();
    g.moveFirst();
}

// Works as pm_Aplica_Orden does, with combo 1, button 3 and the grid's groups: an unknown code
// keeps the last group column and "00" removes the grouping.
void FrmREPAR::pm_Aplica_Grupo() {
    ListGrid& g = *participantes_;
    int columna = Columna_Codigo(Codigo(1));
    if (columna < 0) columna = g.groups().empty() ? 0 : g.groups().back().column;
    g.clearGroups();
    for (int c = 1; c <= 5; ++c) g.setColumnHeaderStyle(c, QString());
    if (columna > 0) g.addGroup(columna, opciones_[3]->isChecked() ? -1 : 1);
    // The groups have just been rebuilt, so they are opened again to keep the people in view.
    g.expandAll();
    g.refresh();
    g.moveFirst();
}

// Handler for both combos and all four radio buttons. An empty list skips the sorting but still
// gets its header styles.
void FrmREPAR::pm_Cambia_Orden_Grupo(bool pbGrupo) {
    if (participantes_->rowCount() > 0) {
        if (pbGrupo) pm_Aplica_Grupo();
        // Runs after a change of grouping too, so the sort key is set again on the regrouped rows.
        pm_Aplica_Orden();
    }
    const QString orden = Codigo(0), grupo = Codigo(1);
    for (int c = 1; c <= 5; ++c) {
        const QString codigo = participantes_->columnTag(c);
        // The test for an empty tag matters when a combo has no selection: its empty code would
        // otherwise match the untagged column 2. With order "05" and grouping "05" column 1 gets
        // ConOrdenGrupo; with order "06" and grouping "02" only column 3 is marked, since column 8
        // lies outside the loop.
        const bool o = !codigo.isEmpty() && codigo == orden;
        const bool g = !codigo.isEmpty() && codigo == grupo;
        participantes_->setColumnHeaderStyle(c, o && g ? "ConOrdenGrupo"
                                                : o    ? "ConOrden"
                                                : g    ? "ConGrupo"
                                                       : "Sin");
    }
    pm_Muestra_Cabecera();
}

// Turns the current row into a full record: it picks file, table and statement by caller, reads by
// the key, and closes the form only when a record came back. Each early return leaves the picker
// open and the chosen flag false.
void FrmREPAR::pm_Devuelve_Persona() {
    ListGrid& g = *participantes_;
    if (g.rowCount() == 0) return;
    if (Vacio(g.value(1))) {
        Muestra_Mensaje(Texto(8001), TI_Error, TB_Aceptar);
        return;
    }
    const QString tipo = vgsPantallaLlamante.toUpper();
    const QString base = vgsRutaBases + vgsBasePrograma;
    QString fichero, tabla, sql;
    bool formacion = false;
    // The whole key of the listed row, bound in the order of the conditions.
    std::vector<Value> clave = {g.value(6),  g.value(7),  g.value(17), g.value(9),
                                g.value(10), g.value(11), g.value(1)};
    // The same caller and program cases as in fms_Devuelve_SQL. These people are read from
    // TBBSPARTI in the DG file, the other callers' from the program database.
    if (tipo == "FRMPARDE" || tipo == "FRMPARSL" || tipo == "FRMPAELA") {
        fichero = vgsRutaBases + vgsBaseDG;
        tabla = "TBBSPARTI";
        const QString condiciones =
            " WHERE TBBSPARTI.BSPANIFP = ? AND TBBSPARTI.BSPADISP = ? AND TBBSPARTI.BSPASUB = ? "
            "AND TBBSPARTI.BSPANEXP = ? AND TBBSPARTI.BSPAIDAC = ? AND TBBSPARTI.BSPAIDSA = ? "
            "AND TBBSPARTI.BSPADNI = ?";
        // Only this case needs fields from both files: BSPAIDEN and BSPAPASA come from TBBSPARTR
        // through the query created on the DG connection below.
        if (vgsPrograma == "GV") {
            formacion = true;
            sql =
                "SELECT TBBSPARTI.*, Con_TBBSPARTR.BSPAIDEN, Con_TBBSPARTR.BSPAPASA FROM "
                "TBBSPARTI INNER JOIN Con_TBBSPARTR ON TBBSPARTI.BSPADNI = "
                "Con_TBBSPARTR.BSPADNI AND TBBSPARTI.BSPAIDSA = Con_TBBSPARTR.BSPAIDSA AND "
                "TBBSPARTI.BSPAIDAC = Con_TBBSPARTR.BSPAIDAC AND TBBSPARTI.BSPANEXP = "
                "Con_TBBSPARTR.BSPANEXP AND TBBSPARTI.BSPASUB = Con_TBBSPARTR.BSPASUB AND "
                "TBBSPARTI.BSPADISP = Con_TBBSPARTR.BSPADISP AND TBBSPARTI.BSPANIFP = "
                "Con_TBBSPARTR.BSPANIFP" +
                condiciones;
        } else if (vgsPrograma == "FD") {
            sql = "SELECT * FROM TBBSPARTI" + condiciones;
        } else {
            return;
        }
    } else if (tipo == "FRMPARDA" || tipo == "FRMPARDP" || tipo == "FRM92CU" || tipo == "FRM92PR") {
        fichero = base;
        tabla = "TBBSPARTR";
        sql =
            "SELECT * FROM TBBSPARTR WHERE BSPANIFP = ? AND BSPADISP = ? AND BSPASUB = ? AND "
            "BSPANEXP = ? AND BSPAIDAC = ? AND BSPAIDSA = ? AND BSPADNI = ?";
    } else if (tipo == "FRM81PE" || tipo == "FRMTRCO") {
        const QString n = tipo == "FRM81PE" ? "81" : "82";
        fichero = base;
        tabla = "TBBS" + n + "PE";
        const QString p = "PE" + n;
        sql = "SELECT * FROM " + tabla + " WHERE " + p + "NIF = ? AND " + p + "DISC = ? AND " + p +
              "NEXP = ? AND " + p + "IDAC = ? AND " + p + (n == "81" ? "IDGA" : "IDPE") +
              " = ? AND " + p + (n == "81" ? "DNI" : "DNIG") + " = ?";
        clave.erase(clave.begin() + 2);  // these tables have no subtype column
    } else {
        return;
    }
    clsAcDat& datos = Acceso_Datos();
    // Without a record the picker stays open: the user may try again or cancel.
    Conexion_ADO conexion(datos, fichero);
    if (!conexion) return;
    // Mirrors the Con_ queries of the list: here the query sits in the DG file and points back to
    // the program database. It must exist before Lee_Registro runs the joined statement.
    if (formacion)
        datos.Crea_Consulta(conexion, "Con_TBBSPARTR",
                            "SELECT * FROM TBBSPARTR IN '" + rutinas::Entre_Comillas(base) + "'");
    T_RegistroPtr registro = datos.Lee_Registro(conexion, tabla, sql, clave);
    conexion.Cierra();
    if (!registro) return;
    // Record and flag are set before Cierra, so they are ready when the dialog reports Accepted.
    vgcReparRegistro = registro;
    vgbReparElegido = true;
    Cierra(Accepted);
}

// Called by Cierra for a choice and a cancel alike, so the codes are remembered either way. An
// entry whose text begins with "05" leaves "05", which pm_Carga_Combos selects next time.
void FrmREPAR::Form_Unload() {
    vgsOrden = combos_[0]->currentText().left(2);
    vgsGrupo = combos_[1]->currentText().left(2);
    for (QComboBox* combo : combos_) {
        // Clearing a combo changes its index; with signals blocked this does not sort and restyle
        // the grid of a form that is closing.
        combo->blockSignals(true);
        combo->clear();
    }
}

// Runs after the base handler at each show, and so later than the Centra_Ventana call in the
// constructor.
void FrmREPAR::showEvent(QShowEvent* event) {
    Selector::showEvent(event);
    Al_Borde_Superior(*this);
}
