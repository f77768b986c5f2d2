/*
 * Shows and edits the income of one project through four overlapping panels: a summary, the list
 * of income lines, an editor for one line and a list to copy a line from. The constructor builds
 * them and ends in Form_Load, which reads the record into vgcMiCol; after that Boton_Click raises
 * the panel in use and calls the methods that store. A line is stored or deleted at once and the
 * amounts depending on it are refreshed, while the amount typed in the summary waits for
 * Graba_Registro. Saving, leaving and unloading all check first that the project was read.
 */
#include "app/insertion/project/FrmLAIN.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "app/insertion/project/ImportesProyecto.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Recordset.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::BarraNX2;
using kestro::ui::ListGrid;

namespace {

const QColor kFondoFila(0x8D, 0xCF, 0xA6);

// Used for both tables of lines and for the UPDATE of the project's own row. The markers need the
// order given by Clave_Proyecto.
const QString kClaveLineas =
    QStringLiteral(" WHERE BSLA_NIF=? AND BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=?");

// The values follow the markers of kClaveLineas and of the query in pm_Carga_Formulario, both in
// the order NIF, DISCRIMI, SUBTIPO, IDPRO.
std::vector<Value> Clave_Proyecto() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId))};
}

// An amount field's text for a column: Null when empty, as the record writer does.
Value Importe_Columna(const QString& psTexto) {
    return psTexto.trimmed().isEmpty() ? Value::null() : Value(Lee_Importe(psTexto));
}

// Binds a list of income lines to psTabla and lays it out; the stored lines and the ones offered
// for copying share it. SELECT * makes the table's column order matter: the code uses 1 to 4 as
// the project's key, 5 as the line number, 6 as the entity text and 7 as the amount.
void Une_Lista(ListGrid& pcLista, const QString& psTabla) {
    pcLista.setConnectionString(
        clsAcDat::CadenaConexion(vgsRutaBases + vgsBaseInsercion, QString()));
    pcLista.setRecordSource(QStringLiteral("SELECT * FROM ") + psTabla + kClaveLineas);
    pcLista.setParameters(Clave_Proyecto());
    pcLista.rebind(true);
    // The key and the line number are hidden but still in use: fmb_Graba_Ingreso writes them by
    // position and finds the line again by column 5.
    for (int c = 1; c <= 5; ++c) pcLista.setColumnVisible(c, false);
    pcLista.setColumnCaption(6, Texto(322).toUpper());
    pcLista.setColumnCaption(7, Texto(55).toUpper());
    pcLista.setColumnWidth(7, 2000);
    pcLista.setColumnFormat(7, QStringLiteral("#,##0.00"));
    pcLista.setColumnAlignment(7, kestro::ui::AlignRight);  // as every other amount
    // The list's width in twips at 15 twips a pixel.
    pcLista.setColumnWidth(6, pcLista.width() * 15 - 2000 - 300);
}

}  // namespace

// Builds the controls in code and registers each indexed one in a map, from which the accessors
// find it. The object names matter too, because other methods look up the title bars and the key
// fields with findChild.
FrmLAIN::FrmLAIN(QWidget* parent) : Pantalla(parent) {
    const auto marco = [this](const QString& nombre, QRect zona) {
        auto* m = new QFrame(this);
        m->setObjectName(nombre);
        m->setGeometry(zona);
        m->setAutoFillBackground(true);
        m->setFrameShape(QFrame::StyledPanel);
        Marcos_[nombre] = m;
        return m;
    };
    const auto barra = [](QWidget* padre, const QString& nombre) {
        auto* b = new BarraNX2(padre);
        b->setObjectName(nombre);
        b->setGeometry(0, 0, padre->width(), 33);
        b->setColor(2);
        return b;
    };
    const auto etiqueta = [this](QWidget* padre, int indice, QRect zona) {
        auto* e = kestro::ui::plainLabel(padre);
        e->setObjectName(QStringLiteral("Etiqueta"));
        e->setProperty("Index", indice);
        e->setGeometry(zona);
        e->setFont(controles::Letra(true));
        Etiquetas_[indice] = e;
        return e;
    };
    // A locked field is read-only and holds amounts that the program works out or reads. Only the
    // editable ones get the clsCampoNumero handler, which formats what the user types.
    const auto numero = [this](QWidget* padre, int indice, QRect zona, bool bloqueado) {
        auto* n = new QLineEdit(padre);
        n->setObjectName(QStringLiteral("txtNumero"));
        n->setProperty("Index", indice);
        n->setGeometry(zona);
        n->setAlignment(Qt::AlignRight);
        QFont letra = n->font();
        letra.setBold(true);
        n->setFont(letra);
        if (bloqueado) {
            n->setReadOnly(true);
            n->setStyleSheet(QStringLiteral("background-color: #E0E0E0; color: #0000FF;"));
        } else {
            clsCampoNumero::Instala(n, true);
        }
        Numeros_[indice] = n;
        return n;
    };
    const auto boton = [this](QWidget* padre, int indice, QRect zona, const char* icono) {
        auto* b = new QToolButton(padre);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", indice);
        b->setGeometry(zona);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        if (icono) {
            b->setProperty("Icono", QString::fromLatin1(icono));
            b->setIcon(Icono_Recurso(QString::fromLatin1(icono)));
        }
        // Each button reports its own index, so the actions are all found in Boton_Click. The
        // index is captured by value, since the lambda outlives this call.
        connect(b, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[indice] = b;
        return b;
    };

    // Summary panel.
    QFrame* res = marco(QStringLiteral("FrameRes"), QRect(8, 56, 769, 401));
    barra(res, QStringLiteral("BarraNX21"));
    for (int i : {1, 2}) {
        QLabel* e = etiqueta(res, i, QRect(8, i == 1 ? 96 : 136, 713, 21));
        e->setAutoFillBackground(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Window, kFondoFila);
        e->setPalette(p);
    }
    etiqueta(res, 8, QRect(456, 136, 40, 21))->setText(QStringLiteral("(C)"));
    Etiqueta(8)->raise();
    // Labels of the amounts kept hidden with their fields.
    for (int i : {0, 3, 4, 5}) etiqueta(res, i, QRect(8, 176 + 30 * i, 400, 21))->hide();
    // Fields 0, 3, 4 and 5 are hidden but must exist: the recalculation reads the text of fields 0
    // to 6 on each call, and results 3 and 5 are written back to theirs.
    numero(res, 0, QRect(600, 56, 121, 21), true)->hide();
    numero(res, 1, QRect(600, 96, 121, 21), true);
    numero(res, 2, QRect(600, 136, 121, 21), false);
    numero(res, 3, QRect(600, 176, 121, 21), true)->hide();
    numero(res, 4, QRect(600, 216, 121, 21), true)->hide();
    numero(res, 5, QRect(600, 256, 121, 21), true)->hide();
    // The coloured labels run from x = 8 to 721 and so pass under these fields, which occupy 600
    // to 721; the fields have to lie above them.
    txtNumero(1)->raise();
    txtNumero(2)->raise();
    // Only this amount is typed in the summary, so only its leaving has to start a recalculation.
    txtNumero(2)->installEventFilter(this);
    boton(res, 5, QRect(728, 96, 27, 23), nullptr)
        ->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    static_cast<QToolButton*>(Boton(5))->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boton(res, 1, QRect(8, 336, 81, 57), "ACEPTAR");
    boton(res, 4, QRect(648, 336, 113, 57), "DETALLE");
    boton(res, 2, QRect(200, 336, 81, 57), nullptr)->hide();
    boton(res, 3, QRect(300, 336, 81, 57), nullptr)->hide();
    // Hidden holders of the project's key, bound to their columns in pm_Asigna_Campos.
    // fmb_Proyecto_Leido also relies on txtNIF being filled by the load.
    for (const char* nombre : {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtIDAC"}) {
        auto* t = new QLineEdit(res);
        t->setObjectName(QString::fromLatin1(nombre));
        t->hide();
    }
    chkOKIN_ = new QCheckBox(res);
    chkOKIN_->setObjectName(QStringLiteral("chkBSLAOKIN"));
    chkOKIN_->hide();

    // Lines panel.
    QFrame* lineas = marco(QStringLiteral("FrameGrid"), QRect(8, 56, 769, 401));
    barra(lineas, QStringLiteral("BarraNX22"));
    GridIng_ = new ListGrid(lineas);
    GridIng_->setObjectName(QStringLiteral("GridIng"));
    GridIng_->setGeometry(8, 48, 753, 185);
    etiqueta(lineas, 12, QRect(568, 250, 60, 21));
    numero(lineas, 6, QRect(632, 248, 129, 21), true);
    boton(lineas, 6, QRect(8, 336, 81, 57), "ANADIR");
    boton(lineas, 7, QRect(96, 336, 81, 57), "MODIFICAR");
    boton(lineas, 8, QRect(184, 336, 81, 57), "BORRAR");
    boton(lineas, 9, QRect(680, 336, 81, 57), "ANTERIOR");

    // Edit panel, over the lower part of the lines panel.
    QFrame* abm = marco(QStringLiteral("FrameABM"), QRect(8, 296, 769, 161));
    etiqueta(abm, 13, QRect(16, 24, 90, 21));
    auto* entidad = new QLineEdit(abm);
    entidad->setObjectName(QStringLiteral("txtDato"));
    entidad->setProperty("Index", 0);
    entidad->setGeometry(112, 24, 649, 21);
    entidad->setMaxLength(100);
    Datos_[0] = entidad;
    etiqueta(abm, 14, QRect(16, 56, 90, 21));
    numero(abm, 7, QRect(112, 52, 121, 21), false);
    boton(abm, 10, QRect(8, 96, 81, 57), "ACEPTAR");
    QAbstractButton* recupera = boton(abm, 11, QRect(96, 96, 81, 57), "RECOG");
    Letra_Boton_J(recupera);
    boton(abm, 12, QRect(680, 96, 81, 57), "ANTERIOR");

    // Recovery panel.
    QFrame* recup = marco(QStringLiteral("FrameRecup"), QRect(8, 56, 769, 401));
    barra(recup, QStringLiteral("BarraNX23"));
    GridIngS_ = new ListGrid(recup);
    GridIngS_->setObjectName(QStringLiteral("GridIngS"));
    GridIngS_->setGeometry(8, 48, 753, 281);
    boton(recup, 13, QRect(8, 336, 81, 57), "SELEC");
    boton(recup, 14, QRect(680, 336, 81, 57), "ANTERIOR");

    // Last, because loading looks up the controls created above.
    Form_Load();
}

QLabel* FrmLAIN::Etiqueta(int piIndice) const { return controles::Busca(Etiquetas_, piIndice); }
QLineEdit* FrmLAIN::txtNumero(int piIndice) const { return controles::Busca(Numeros_, piIndice); }
QLineEdit* FrmLAIN::txtDato(int piIndice) const { return controles::Busca(Datos_, piIndice); }
QAbstractButton* FrmLAIN::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }
QFrame* FrmLAIN::Marco(const QString& psNombre) const {
    return controles::Busca(Marcos_, psNombre);
}

// The panels are never hidden: they overlap, and the one raised last is the one the user sees and
// clicks.
void FrmLAIN::Al_Frente(const QString& psMarco) {
    if (QFrame* m = Marco(psMarco)) m->raise();
}

// Loads the screen in a fixed order: columns are assigned to the fields before the record is read
// into them, and the amounts are worked out once the values are there.
void FrmLAIN::Form_Load() {
    kestro::ui::WaitCursor reloj;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Formulario();
    Carga_Orden_Tabulacion(this);
    // D is worked out before J, here and wherever both are refreshed. The results stay unformatted
    // at this point because the whole form is formatted further down.
    pm_Recalcula_Importes(3, false);
    pm_Recalcula_Importes(5, false);
    pm_Carga_Ingresos();
    // The total is shown formatted already; a second formatting would double its dots.
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
    if (!fmb_Proyecto_Leido()) {
        // Nothing to edit: the income would be written over a row never shown.
        txtNumero(2)->setReadOnly(true);
        // Saving and the way to the lines are closed; button 4 still leaves the screen.
        Boton(1)->setEnabled(false);
        Boton(5)->setEnabled(false);
        Muestra_Mensaje(Texto(8160), TI_Exclamacion);
    }
}

// Tells whether the project's row was really loaded. A record object is not enough: the hidden NIF
// field must have been filled from it as well.
bool FrmLAIN::fmb_Proyecto_Leido() const {
    return vgcMiCol && !findChild<QLineEdit*>(QStringLiteral("txtNIF"))->text().isEmpty();
}

// The stored record back in the fields, as at loading: the action index then
// gets what the project's row holds.
void FrmLAIN::pm_Recarga_Registro() {
    // A record that cannot be read again leaves nothing to write.
    vgcMiCol.reset();
    // pm_Carga_Formulario returns before assigning vgcMiCol when there is no connection, so the
    // reset above is what makes a failed reload count as a project not read.
    pm_Carga_Formulario();
    pm_Recalcula_Importes(3, false);
    pm_Recalcula_Importes(5, false);
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
}

// A and E are not edited here and J follows B and C: a stored value with more
// decimals than shown is no change of the user's.
bool FrmLAIN::fmb_Hay_Cambios() {
    if (!vgcMiCol) return false;
    // The columns are taken out of a copy, because vgcMiCol itself is still needed whole for
    // saving and for the check of mandatory fields.
    auto comparado = std::make_shared<T_Registro>(*vgcMiCol);
    std::erase_if(comparado->Campos(), [](const T_Campo& campo) {
        const QString nombre = campo.Nombre().toUpper();
        return nombre == QLatin1String("BSLA_IMPPRE") || nombre == QLatin1String("BSLA_TOTAL_F") ||
               nombre == QLatin1String("BSLA_IJUS");
    });
    return Hay_Cambios(this, comparado);
}

// Ties fields to columns through the Tag property and gives their order through TabIndex. It has
// to run before pm_Carga_Formulario and Carga_Orden_Tabulacion.
void FrmLAIN::pm_Asigna_Campos() {
    const auto etiqueta = [this](QWidget* w, const char* columna, int orden) {
        w->setProperty("Tag", QString::fromLatin1(columna));
        w->setProperty("TabIndex", orden);
    };
    etiqueta(findChild<QLineEdit*>(QStringLiteral("txtNIF")), "BSLA_NIF", 10);
    etiqueta(findChild<QLineEdit*>(QStringLiteral("txtDISCRI")), "BSLA_DISCRIMI", 11);
    etiqueta(findChild<QLineEdit*>(QStringLiteral("txtSUBTIPO")), "BSLA_SUBTIPO", 12);
    etiqueta(findChild<QLineEdit*>(QStringLiteral("txtIDAC")), "BSLA_IDPRO", 13);
    etiqueta(txtNumero(0), "BSLA_IMPPRE", 14);
    etiqueta(txtNumero(1), "BSLA_INGENT", 1);
    etiqueta(txtNumero(2), "BSLA_INGPRO_J", 2);
    // Number 3, which is D, gets no column: it is calculated for the screen and never stored by
    // this form. The total of the lines, number 6, has none either.
    etiqueta(txtNumero(4), "BSLA_TOTAL_F", 15);
    etiqueta(txtNumero(5), "BSLA_IJUS", 16);
    etiqueta(chkOKIN_, "BSLA_OKIN", 17);
}

void FrmLAIN::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    // The summary must be the first panel seen, whatever the order in which the panels were built.
    for (const char* m : {"FrameRecup", "FrameABM", "FrameGrid"})
        Marco(QString::fromLatin1(m))->lower();
    Al_Frente(QStringLiteral("FrameRes"));

    const QString ingresos = Texto(117).toUpper();
    findChild<BarraNX2*>(QStringLiteral("BarraNX21"))->setTitulo(ingresos);
    auto* b22 = findChild<BarraNX2*>(QStringLiteral("BarraNX22"));
    b22->setTitulo(ingresos);
    b22->setSubtitulo(Texto(416).toUpper());
    auto* b23 = findChild<BarraNX2*>(QStringLiteral("BarraNX23"));
    b23->setTitulo(ingresos);
    b23->setSubtitulo(Texto(414).toUpper());

    Etiqueta(0)->setText(Texto(415));
    Etiqueta(1)->setText(Texto(416));
    Etiqueta(2)->setText(Texto(417));
    Etiqueta(3)->setText(Texto(418).toUpper());
    Etiqueta(4)->setText(Texto(419).toUpper());
    Etiqueta(5)->setText(Texto(486).toUpper());
    Etiqueta(12)->setText(Texto(93));
    Etiqueta(13)->setText(Texto(322).toUpper());
    Etiqueta(14)->setText(Texto(55).toUpper());

    // Pairs of button index and text number. Buttons 2 and 3 are hidden and 5 shows only an icon;
    // 11 and 13 get their text below.
    const std::pair<int, int> captions[] = {{1, 9016}, {4, 96},    {6, 9015},  {7, 9003}, {8, 9014},
                                            {9, 9002}, {10, 9016}, {12, 9002}, {14, 9002}};
    for (auto [b, t] : captions) Boton(b)->setText(Texto(t));
    Boton(13)->setText(QStringLiteral("Seleccionar"));
    Boton(11)->setText(En_Euskera() ? QStringLiteral("E") : QStringLiteral("S"));
    Boton(11)->setToolTip(Texto(307));
}

// Reads the project's record and fills the form. The inner join needs a row in both tables, so a
// project present in TBBSILPR_J but absent from TBBSILPR_G counts as not read.
void FrmLAIN::pm_Carga_Formulario() {
    const QString consulta = QStringLiteral(
        "SELECT TBBSILPR_J.BSLA_NIF, TBBSILPR_J.BSLA_DISCRIMI, TBBSILPR_J.BSLA_SUBTIPO, "
        "TBBSILPR_J.BSLA_IDPRO, TBBSILPR_J.BSLA_INGPRO_J, TBBSILPR_J.BSLA_IJUS, "
        "TBBSILPR_J.BSLA_IMPPRE, TBBSILPR_J.BSLA_INGENT, TBBSILPR_J.BSLA_OKIN, "
        "TBBSILPR_G.BSLA_TOTAL_F FROM TBBSILPR_J INNER JOIN TBBSILPR_G ON "
        "TBBSILPR_J.BSLA_NIF = TBBSILPR_G.BSLA_NIF AND "
        "TBBSILPR_J.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI AND "
        "TBBSILPR_J.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO AND "
        "TBBSILPR_J.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO WHERE TBBSILPR_J.BSLA_NIF=? AND "
        "TBBSILPR_J.BSLA_DISCRIMI=? AND TBBSILPR_J.BSLA_SUBTIPO=? AND TBBSILPR_J.BSLA_IDPRO=?");
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    vgcMiCol =
        datos.Lee_Registro(conexion, QStringLiteral("TBBSILPR_J"), consulta, Clave_Proyecto());
    if (vgcMiCol) datos.Carga_Datos_Formulario(this, vgcMiCol);
    // A missing record or column, a Null and an empty text all give 0, so the conversion to a
    // number is only tried on a real value.
    const auto leido = [this](const char* columna) {
        const T_Campo* c = vgcMiCol ? vgcMiCol->Busca(QString::fromLatin1(columna)) : nullptr;
        return c && !c->Valor().isNull() && !c->Valor().toText().isEmpty() ? c->Valor().toDouble()
                                                                           : 0.0;
    };
    // A and E are kept as numbers because the text in their fields may have fewer decimals.
    // fmd_Justificado works from both, and Form_Unload writes A.
    vmdGastos_ = leido("BSLA_IMPPRE");
    vmdConcedido_ = leido("BSLA_TOTAL_F");
}

// J from A and E as read and B and C as shown: what the project's row and
// the action index both get.
double FrmLAIN::fmd_Justificado() const {
    Importes_Proyecto campos;
    // Starts from all the fields as shown, so B and C count with what is on the screen, stored or
    // not.
    for (int i = 0; i < 7; ++i) campos[size_t(i)] = txtNumero(i)->text();
    // Replaces the display text of A and E by the amounts read, without formatting, so that
    // decimals not shown still count in J. Only this local array changes, not the fields.
    campos[0] = Escribe_Importe(vmdGastos_, false);
    campos[4] = Escribe_Importe(vmdConcedido_, false);
    ::pm_Recalcula_Importes(campos, 3, false);
    ::pm_Recalcula_Importes(campos, 5, false);
    return Lee_Importe(campos[5]);
}

// Binds the stored lines and shows their total. The list must allow adding, editing and deleting
// because fmb_Graba_Ingreso and Borra_Linea store through the list itself and not with statements
// of their own.
void FrmLAIN::pm_Carga_Ingresos() {
    GridIng_->setEditAllowed(true);
    GridIng_->setAddAllowed(true);
    GridIng_->setDeleteAllowed(true);
    Une_Lista(*GridIng_, QStringLiteral("TBBSILIN_J"));
    txtNumero(6)->setText(Escribe_Importe(fmd_Total_Ingresos(), true));
}

// Offers the lines of the same project in TBBSILIN for copying. Buttons 11 and 13 use it, and it
// is bound again each time its panel opens.
void FrmLAIN::pm_Carga_Ingresos_Sol() { Une_Lista(*GridIngS_, QStringLiteral("TBBSILIN")); }

// Sums the stored lines in the database, so text still being edited does not count. The result is
// also 0 when there is no connection or the query fails.
double FrmLAIN::fmd_Total_Ingresos() {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return 0;
    double total = 0;
    RecordsetPtr rs;
    if (datos.RsADO(
            rs, conexion,
            QStringLiteral("SELECT SUM(BSLA_IMPORTE) AS TOTAL FROM TBBSILIN_J") + kClaveLineas,
            Clave_Proyecto())) {
        if (!rs->eof()) {
            const Value suma = rs->value(QStringLiteral("TOTAL"));
            // SUM over no rows gives Null, not 0; a project without lines keeps the initial 0.
            if (!suma.isNull()) total = suma.toDouble();
        }
        rs->close();
    }
    return total;
}

// Passes the texts of fields 0 to 6 to the shared function of the same name and puts back just the
// field asked for. Only 1, 3 and 5 (B, D and J) are results; another index leaves the screen
// unchanged.
void FrmLAIN::pm_Recalcula_Importes(int piIndice, bool pbFormato) {
    Importes_Proyecto campos;
    for (int i = 0; i < 7; ++i) campos[size_t(i)] = txtNumero(i)->text();
    ::pm_Recalcula_Importes(campos, piIndice, pbFormato);
    if (piIndice == 1 || piIndice == 3 || piIndice == 5)
        txtNumero(piIndice)->setText(campos[size_t(piIndice)]);
}

bool FrmLAIN::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtNumero(2) && Deja_El_Campo(event)) {
        // The number field's own handler formats the text; D and J follow it.
        Tras_Dejar_Campo(this, [this] {
            pm_Recalcula_Importes(3, true);
            pm_Recalcula_Importes(5, true);
        });
    }
    // The event is not consumed, so the field still handles its own loss of focus.
    return Pantalla::eventFilter(watched, event);
}

// Modify and delete need a line to act on. Called whenever the lines panel opens and after a line
// is stored or deleted.
void FrmLAIN::Botones_Lista() {
    const bool filas = GridIng_->rowCount() > 0;
    Boton(7)->setVisible(filas);
    Boton(8)->setVisible(filas);
}

// Runs the action of each button. Buttons 6 and 7 open the editor and set vmsModo, which decides
// in fmb_Graba_Ingreso between a new row and the current one; 10 stores the line and 12 leaves the
// editor.
void FrmLAIN::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 1:
            Graba_Registro();
            break;
        case 4:
            Sale();
            break;
        case 5:
            Botones_Lista();
            Al_Frente(QStringLiteral("FrameGrid"));
            GridIng_->setFocus();
            break;
        case 6:
            Al_Frente(QStringLiteral("FrameABM"));
            txtDato(0)->clear();
            txtNumero(7)->clear();
            // vmsEntidad_ and vmsImporte_ hold the texts that Vuelve_De_Edicion compares with.
            // Empty ones let the user leave an untouched new line without a question.
            vmsEntidad_.clear();
            vmsImporte_.clear();
            vmsModo = QStringLiteral("NUEVO");
            // The list stays visible above the editor, so it is locked to keep the current row
            // from moving during the edit.
            GridIng_->setEnabled(false);
            txtDato(0)->setFocus();
            break;
        case 7:
            if (GridIng_->rowCount() == 0) return;
            txtDato(0)->setText(GridIng_->value(6).isNull() ? QString()
                                                            : GridIng_->value(6).toText());
            txtNumero(7)->setText(GridIng_->value(7).isNull()
                                      ? QString()
                                      : Formatea_Numero(GridIng_->value(7).toText()));
            // Taken from the fields after formatting, not from the list: otherwise an amount
            // merely shown in another format would look like a change.
            vmsEntidad_ = txtDato(0)->text();
            vmsImporte_ = txtNumero(7)->text();
            Al_Frente(QStringLiteral("FrameABM"));
            vmsModo = QStringLiteral("MODIFICACION");
            GridIng_->setEnabled(false);
            txtDato(0)->setFocus();
            break;
        case 8:
            Borra_Linea();
            break;
        case 9:
            Al_Frente(QStringLiteral("FrameRes"));
            break;
        case 10:
            // When the line is not stored the editor stays open with the typed texts, and the list
            // remains locked.
            if (!fmb_Graba_Ingreso()) return;
            vmsEntidad_ = txtDato(0)->text();
            vmsImporte_ = txtNumero(7)->text();
            Al_Frente(QStringLiteral("FrameGrid"));
            GridIng_->setEnabled(true);
            pm_Carga_Ingresos();
            // pm_Carga_Ingresos has just bound the list again, so the row worked on is looked up
            // once more by the key in vmcLinea_.
            GridIng_->setCurrentRow(listas::Fila_Trabajada(*GridIng_, vmcLinea_, 1));
            GridIng_->setFocus();
            Botones_Lista();
            break;
        case 11:
            Al_Frente(QStringLiteral("FrameRecup"));
            pm_Carga_Ingresos_Sol();
            // With no lines to copy, only the way back is left.
            Boton(13)->setEnabled(GridIngS_->rowCount() > 0);
            break;
        case 12:
            Vuelve_De_Edicion();
            break;
        case 13:
            // The chosen line only fills the editor; it is stored when button 10 is pressed. The
            // comparison texts are not touched, so leaving without saving asks first if the copied
            // values differ from them.
            if (GridIngS_->currentRow() > 0) {
                txtDato(0)->setText(GridIngS_->value(6).isNull() ? QString()
                                                                 : GridIngS_->value(6).toText());
                txtNumero(7)->setText(GridIngS_->value(7).isNull()
                                          ? QString()
                                          : Formatea_Numero(GridIngS_->value(7).toText()));
            }
            // The order matters: the lines panel covers the recovery panel, and then the editor
            // goes over the lower part of the lines panel.
            Al_Frente(QStringLiteral("FrameGrid"));
            Al_Frente(QStringLiteral("FrameABM"));
            break;
        case 14:
            Al_Frente(QStringLiteral("FrameGrid"));
            Al_Frente(QStringLiteral("FrameABM"));
            break;
        default:
            break;
    }
}

// Stores the line in the editor, as a new row in mode NUEVO and over the current row otherwise.
// Both fields must be filled. On false the caller keeps the editor open.
bool FrmLAIN::fmb_Graba_Ingreso() {
    for (QLineEdit* campo : {txtDato(0), txtNumero(7)}) {
        if (campo->text().isEmpty()) {
            Muestra_Mensaje(Texto(8003), TI_Error);
            campo->setFocus();
            return false;
        }
    }
    ListGrid& lista = *GridIng_;
    const bool nueva = vmsModo == QLatin1String("NUEVO");
    // The key of the edited line is its number in column 5. It is taken before the update and the
    // rebind, which may move the row; a new line has no earlier row, so its key stays empty.
    vmcLinea_ = nueva ? listas::Clave_Fila{} : listas::Clave_Actual(lista, {5});
    if (nueva) {
        const int16_t linea = Siguiente_Numero(QStringLiteral("[TBBSILIN_J].[BSLA_IDING]"),
                                               QStringLiteral("TBBSILIN_J"));
        // No free line number (reported already): no line without a key.
        if (linea == 0) return false;
        if (!lista.addNewRow()) return false;
        // Only a new row gets its key columns. An edited line keeps its own and changes just
        // columns 6 and 7.
        lista.setValue(1, Value(vgsEntNIF));
        lista.setValue(2, Value(vgsEntDiscri));
        lista.setValue(3, Value(vgsAccSubtipo));
        lista.setValue(4, Value(vgiAccId));
        lista.setValue(5, Value(linea));
    }
    lista.setValue(6, Value(txtDato(0)->text()));
    lista.setValue(7, Value(Lee_Importe(txtNumero(7)->text())));
    // The amounts are refreshed only after the row is stored, since the total is summed from the
    // table.
    if (!lista.update()) return false;
    lista.rebind(false);
    lista.setCurrentRow(listas::Fila_Trabajada(lista, vmcLinea_, 1));
    vmsModo.clear();
    Muestra_Mensaje(Texto(8021), TI_Informacion);
    Refresca_Importes_Lineas();
    return true;
}

// After a line is stored or deleted: the total, B, D and J, and B and J in
// the project's row at once.
void FrmLAIN::Refresca_Importes_Lineas() {
    // The sequence counts: each recalculation reads the texts of the fields, so the new total has
    // to be in field 6 before B is worked out, and B in field 1 before D and J.
    txtNumero(6)->setText(Escribe_Importe(fmd_Total_Ingresos(), true));
    pm_Recalcula_Importes(1, true);
    pm_Recalcula_Importes(3, true);
    pm_Recalcula_Importes(5, true);
    // The lines are already stored at this point, so the amounts that follow from them do not wait
    // for Graba_Registro. C, typed by the user, is not written here.
    Actualiza_Campo(vgcMiCol, QStringLiteral("BSLA_INGENT"), false, 0, QString(),
                    Lee_Importe(txtNumero(1)->text()));
    Actualiza_Campo(vgcMiCol, QStringLiteral("BSLA_IJUS"), false, 0, QString(), fmd_Justificado());
}

// Deletes the current line after two confirmations. A refusal or a failed deletion returns before
// the amounts are touched, so total and lines still agree.
void FrmLAIN::Borra_Linea() {
    ListGrid& lista = *GridIng_;
    if (lista.rowCount() == 0) return;
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (!lista.deleteCurrentRow()) return;
    Espera(2);
    lista.rebind(false);
    Refresca_Importes_Lineas();
    Botones_Lista();
    lista.setEnabled(true);
}

// Leaves the line editor. Comparing texts with those at opening is enough to detect a change;
// typing a value and then restoring it asks nothing.
void FrmLAIN::Vuelve_De_Edicion() {
    const bool entidad = txtDato(0)->text() != vmsEntidad_;
    const bool importe = txtNumero(7)->text() != vmsImporte_;
    if ((entidad || importe) && !Confirma_Salir_Sin_Grabar()) {
        (entidad ? static_cast<QWidget*>(txtDato(0)) : txtNumero(7))->setFocus();
        return;
    }
    Al_Frente(QStringLiteral("FrameGrid"));
    GridIng_->setEnabled(true);
    GridIng_->setFocus();
}

// Stores the summary. Empty mandatory fields do not prevent saving if the user agrees, but the
// project is then marked as incomplete in BSLA_OKIN and in vgbOKDI.
void FrmLAIN::Graba_Registro() {
    vmbCompleto_ = true;
    // Done before the check of mandatory fields, so a blank C counts as filled and is stored as 0,
    // not as Null.
    if (txtNumero(2)->text().trimmed().isEmpty()) txtNumero(2)->setText(QStringLiteral("0"));
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbCompleto_ = false;
    }
    // The flag goes into the check box first because the form's values and the UPDATE below both
    // take it from there.
    chkOKIN_->setChecked(vmbCompleto_);
    vgbOKDI = vmbCompleto_;

    // The record is written only when it was read: without its row (or its
    // granted row) there is nothing to update, and no success to report. Only
    // the income columns: A belongs to the expense screens and its display
    // text has lost decimals.
    clsAcDat& datos = Acceso_Datos();
    if (fmb_Proyecto_Leido() && Fechas_Registro_Validas(this, vgcMiCol)) {
        if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
            // Created before the form's values enter vgcMiCol. Grabado() is called only if the
            // UPDATE succeeded, and the success message depends on the same result.
            Registro_Sin_Grabar sinGrabar(vgcMiCol);
            datos.Guarda_Datos_Formulario(this, vgcMiCol);
            RecordsetPtr rs;
            // The parameters follow the markers: the four new values in the order of the SET, then
            // the four key values in the order of kClaveLineas.
            const bool escrito =
                datos.RsADO(rs, conexion,
                            QStringLiteral("UPDATE TBBSILPR_J SET BSLA_INGPRO_J=?, BSLA_IJUS=?, "
                                           "BSLA_INGENT=?, BSLA_OKIN=?") +
                                kClaveLineas,
                            {Importe_Columna(txtNumero(2)->text()), Value(fmd_Justificado()),
                             Importe_Columna(txtNumero(1)->text()), Value(chkOKIN_->isChecked()),
                             Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                             Value(int32_t(vgiAccId))});
            if (escrito) {
                sinGrabar.Grabado();
                Muestra_Mensaje(Texto(8021), TI_Informacion);
            }
        }
    }
    Actualiza_Justificacion(QStringLiteral("DE"));
}

// Leaves for FrmMDALA. If there are unsaved changes the user must confirm, and a refusal stays
// here with everything as typed.
void FrmLAIN::Sale() {
    if (fmb_Proyecto_Leido() && fmb_Hay_Cambios()) {
        if (!Confirma_Salir_Sin_Grabar()) return;
        // Brings the stored values back before the flag is worked out, so that it describes the
        // project's row and not the edits just given up.
        pm_Recarga_Registro();
    }
    // A project not read (at loading, or again now) has no flag to recompute.
    if (fmb_Proyecto_Leido()) {
        // Worked out again even when nothing was saved here, because it must match the fields as
        // they now stand. Sale asks no question about empty fields; it only records the result.
        vmbCompleto_ =
            Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion) == nullptr;
        chkOKIN_->setChecked(vmbCompleto_);
        vgbOKDI = vmbCompleto_;
        Actualiza_Campo(vgcMiCol, QStringLiteral("BSLA_OKIN"), vmbCompleto_, 0, QString(), 0);
        Actualiza_Justificacion(QStringLiteral("DE"));
    }
    Formularios::Descarga(this);
    Formularios::Muestra_O_Avisa(QStringLiteral("FrmMDALA"));
}

// Copies the project's amounts to its row in TBBSACCI, which is in another database, vgsBaseDG.
// Without a connection it returns with nothing written.
void FrmLAIN::Form_Unload() {
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    // Empty fields of a project never read would write zeros over its amounts.
    if (!fmb_Proyecto_Leido()) return;
    // After changes given up in Sale the fields hold the stored values again, so those are the
    // ones copied.
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    // The parameters below are the four amounts and then five key values. This table's key has one
    // more part than kClaveLineas: vgiAccExpediente, placed before the project's identifier.
    RecordsetPtr rs;
    // B and C as shown, saved or not (an empty field counts 0); A as read.
    datos.RsADO(rs, conexion,
                QStringLiteral("UPDATE TBBSACCI SET BSGAST=?, BSOFIN=?, BSIPRO=?, BSJUS=? WHERE "
                               "NIF=? AND DISCRI=? AND SUBTIPO=? AND NUMEXP=? AND IDACCION=?"),
                {Value(vmdGastos_), Value(Lee_Importe(txtNumero(1)->text())),
                 Value(Lee_Importe(txtNumero(2)->text())), Value(fmd_Justificado()),
                 Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                 Value(int32_t(vgiAccExpediente)), Value(int32_t(vgiAccId))});
}
