/*
 * Keeps the staff expenses of one kind: a list of people, the data of one person and, beneath,
 * that person's detail lines. A button sets the mode, "A" to add, "M" to modify or "B" to delete,
 * and the accept button then saves or deletes accordingly. The person's row is held in vmcPersonal
 * under the identifier vmiIdPersonal, and its totals are worked out again after each save. Frames
 * lie over one another and the active one is raised. Leaving the screen totals the kind into the
 * project's row.
 */
#include "app/insertion/expenses/FrmLAGP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/insertion/expenses/ControlesGasto.h"
#include "app/insertion/expenses/GastosPersonal.h"
#include "app/insertion/expenses/ResumenGastos.h"
#include "app/insertion/project/ImportesProyecto.h"
#include "app/pickers/FrmRECU.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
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
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;

// Static, so it outlives the screen: the expense menu sets it to 1 before opening, and
// Recupera_Personal hands it to the picker.
int16_t FrmLAGP::vmiTipo = 1;

namespace {

// The kind is not part of the key; the identifier in BSLA_IDGASTO tells apart the expenses of one
// project.
const QString kClavePersonal = QStringLiteral(
    " WHERE BSLA_NIF=? AND BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=? AND "
    "BSLA_IDGASTO=?");

// Five values in the order of the markers in kClavePersonal.
std::vector<Value> Clave_Personal(int16_t piId) {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId)),
            Value(int32_t(piId))};
}

bool Vacio(const Value& v) { return v.isNull() || v.isEmpty() || v.toText().isEmpty(); }

}  // namespace

// Both groups of controls are built before loading, because pm_Asigna_Campos binds the fields of
// the detail lines together with those of the person.
FrmLAGP::FrmLAGP(QWidget* parent) : Pantalla(parent) {
    Construye_Personal();
    Construye_Detalle();
    Form_Load();
}

// The staff frames: the list and a row's data (the line frames lie over the
// lower part of the latter).
void FrmLAGP::Construye_Personal() {
    QFont negrita = font();
    negrita.setBold(true);
    const auto marco = [this](int indice, QRect zona) {
        return Marcos_[indice] = controles_.Marco(this, indice, zona);
    };
    const auto etiqueta = [this](QWidget* padre, int indice, QRect zona) {
        return Etiquetas_[indice] = controles_.Etiqueta(padre, indice, zona);
    };
    // The staff's text boxes keep the frame's bold.
    const auto dato = [this](QWidget* padre, int indice, QRect zona, int largo) {
        auto* t = controles::Nuevo<QLineEdit>(padre, "txtDato", indice, zona);
        t->setMaxLength(largo);
        return Datos_[indice] = t;
    };
    const auto numero = [this](QWidget* padre, int indice, QRect zona) {
        return Numeros_[indice] = controles_.Caja_Numero(padre, indice, zona);
    };
    const auto boton = [this](QWidget* padre, int indice, QRect zona) {
        return Botones_[indice] = controles_.Boton_Dibujo(padre, indice, zona);
    };

    // Staff list.
    QGroupBox* lista = marco(0, QRect(8, 56, 769, 401));
    Personal_ = new ListGrid(lista);
    Personal_->setObjectName(QStringLiteral("Personal"));
    Personal_->setGeometry(5, 22, 759, 250);
    connect(Personal_, &ListGrid::clicked, this, [this] { Recuerda_Fila_Personal(); });
    // For these keys the row is remembered only if it has an identifier in column 6, so a list
    // without rows leaves vgiFilaGrid alone.
    connect(Personal_, &ListGrid::keyPressed, this, [this](int tecla) {
        if ((tecla == 13 || tecla == 38 || tecla == 40) && !Vacio(Personal_->value(6)))
            Recuerda_Fila_Personal();
    });
    for (int i = 0; i < 3; ++i) {
        QLabel* e = etiqueta(lista, 20 + i, QRect(12 + (i ? 16 : 0), 278 + 18 * i, 600, 18));
        QPalette p = e->palette();
        p.setColor(QPalette::WindowText, QColor(0, 128, 0));
        e->setPalette(p);
        e->setFont(negrita);
    }
    const std::pair<int, int> botonesLista[] = {{0, 8}, {1, 96}, {2, 184}, {5, 672}};
    for (auto [b, x] : botonesLista) boton(lista, b, QRect(x, 336, 89, 57));

    // Staff data.
    QGroupBox* datos = marco(1, QRect(8, 56, 769, 401));
    QFont normal = font();
    // Captions here go back to the regular font.
    const auto rotulo = [&](int indice, int x, int y, int ancho) {
        etiqueta(datos, indice, QRect(x, y, ancho, 21))->setFont(normal);
    };
    rotulo(0, 12, 22, 150);
    dato(datos, 0, QRect(166, 22, 90, 21), 8);
    dato(datos, 1, QRect(260, 22, 24, 21), 1);
    rotulo(2, 296, 22, 62);
    dato(datos, 2, QRect(360, 22, 397, 21), 50);
    rotulo(3, 12, 48, 150);
    dato(datos, 3, QRect(166, 48, 208, 21), 50);
    rotulo(4, 386, 48, 100);
    dato(datos, 4, QRect(488, 48, 269, 21), 50);
    rotulo(5, 12, 74, 150);
    auto* categoria = new QComboBox(datos);
    categoria->setObjectName(QStringLiteral("cmboDato"));
    categoria->setProperty("Index", 0);
    categoria->setGeometry(166, 74, 208, 21);
    Combos_[0] = categoria;
    rotulo(6, 386, 74, 176);
    numero(datos, 0, QRect(564, 74, 80, 21));
    // Qt calls the event filter installed last before the others, which is why the screen's own
    // filter is put in once more after this call.
    clsCampoNumero::Instala(txtNumero(0), false, 4);
    // Again, so a full field whose text is all selected is overtyped before the limit applies.
    txtNumero(0)->installEventFilter(this);
    rotulo(7, 12, 100, 150);
    numero(datos, 1, QRect(166, 100, 120, 21));
    rotulo(8, 386, 100, 176);
    numero(datos, 2, QRect(564, 100, 80, 21));
    rotulo(9, 12, 126, 150);
    numero(datos, 3, QRect(166, 126, 120, 21));
    // Boxes 1 to 3 are results: pm_Actualiza_Totales_Personal writes them and the user can only
    // read them.
    for (int i = 1; i <= 3; ++i) {
        txtNumero(i)->setReadOnly(true);
        txtNumero(i)->setStyleSheet(QStringLiteral("color: #0000FF;"));
    }
    boton(datos, 6, QRect(8, 336, 81, 57));
    QToolButton* j = boton(datos, 7, QRect(96, 336, 81, 57));
    Letra_Boton_J(j);
    boton(datos, 8, QRect(184, 336, 170, 57));
    boton(datos, 9, QRect(680, 336, 81, 57));
    // Hidden boxes for the key, the kind and the category code, so that these columns are loaded
    // and saved like the visible fields.
    for (const char* nombre :
         {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtIDP", "txtIDG", "txtTIPO", "txtBSLACAT"})
        controles_.Oculto(datos, QLatin1String(nombre));
    chkOKDA_ = controles_.Casilla_Oculta(datos, QStringLiteral("chkBSLAOKDA"));
    // Lets eventFilter work out the letter when the user leaves the DNI.
    txtDato(0)->installEventFilter(this);
}

QToolButton* FrmLAGP::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }
QLabel* FrmLAGP::Etiqueta(int piIndice) const { return controles::Busca(Etiquetas_, piIndice); }
QLineEdit* FrmLAGP::txtDato(int piIndice) const { return controles::Busca(Datos_, piIndice); }
QLineEdit* FrmLAGP::txtNumero(int piIndice) const { return controles::Busca(Numeros_, piIndice); }
QComboBox* FrmLAGP::cmboDato(int piIndice) const { return controles::Busca(Combos_, piIndice); }
QGroupBox* FrmLAGP::Frame(int piIndice) const { return controles::Busca(Marcos_, piIndice); }
QLineEdit* FrmLAGP::Oculto(const QString& psNombre) const {
    return findChild<QLineEdit*>(psNombre);
}

// Binds, captions and lists before choosing a row. A remembered row from an earlier visit is
// selected again; 0 means none, and the first row is taken.
void FrmLAGP::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Personal();
    Carga_Orden_Tabulacion(this);
    // Pairs each combo with the hidden box that holds its code. The box has the column and the
    // combo is what the user sees, so a check for empty fields can be related to the visible
    // control.
    vgaEnlacesCombo = {T_EnlaceCombo{cmboDato(0), Oculto(QStringLiteral("txtBSLACAT"))},
                       T_EnlaceCombo{cmboDato(1), Oculto(QStringLiteral("txtBSLADMES"))}};
    if (Personal_->rowCount() > 0) {
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        Personal_->setCurrentRow(vgiFilaGrid);
        Color_Fila_Seleccionada(
            *Personal_, Personal_->value(7).isNull() ? false : Personal_->value(7).toBoolean());
    }
    Botones_Personal();
    Frame(0)->raise();
}

// Ties controls to columns and numbers them in call order, which becomes the tab order. The
// person's columns belong to TBBSILGC_J; those starting with BSLAD and the later key boxes serve
// the detail lines.
void FrmLAGP::pm_Asigna_Campos() {
    int orden = 1;
    const auto liga = [&orden](QWidget* w, const char* columna) {
        // The combos are passed without a column: they take a place in the tab order, but their
        // value is saved through the hidden code box that follows.
        if (columna) w->setProperty("Tag", QString::fromLatin1(columna));
        w->setProperty("TabIndex", orden++);
    };
    liga(txtDato(0), "BSLA_DNI");
    liga(txtDato(1), "BSLA_LET");
    liga(txtDato(2), "BSLA_NOM");
    liga(txtDato(3), "BSLA_AP1");
    liga(txtDato(4), "BSLA_AP2");
    liga(cmboDato(0), nullptr);
    liga(Oculto(QStringLiteral("txtBSLACAT")), "BSLA_CAT");
    liga(txtNumero(0), "BSLA_HCOG");
    liga(txtNumero(1), "BSLA_RAN");
    liga(txtNumero(2), "BSLA_HOR");
    liga(txtNumero(3), "BSLA_IMPORTEG");
    liga(chkOKDA_, "BSLA_OKDA");
    liga(Oculto(QStringLiteral("txtNIF")), "BSLA_NIF");
    liga(Oculto(QStringLiteral("txtDISCRI")), "BSLA_DISCRIMI");
    liga(Oculto(QStringLiteral("txtSUBTIPO")), "BSLA_SUBTIPO");
    liga(Oculto(QStringLiteral("txtIDP")), "BSLA_IDPRO");
    liga(Oculto(QStringLiteral("txtIDG")), "BSLA_IDGASTO");
    liga(Oculto(QStringLiteral("txtTIPO")), "BSLA_TIPO");
    liga(cmboDato(1), nullptr);
    liga(Oculto(QStringLiteral("txtBSLADMES")), "BSLADMES");
    liga(txtDato(6), "BSLADANO");
    const char* numeros[] = {"BSLADHOR", "BSLADSBR", "BSLADPGE", "BSLADSSM",
                             "BSLADREM", "BSLADIMH", "BSLADIMP"};
    // Box 4 takes the first name and box 10 the seventh, so box 6 is bound to BSLADPGE.
    for (int i = 4; i <= 10; ++i) liga(txtNumero(i), numeros[i - 4]);
    const std::pair<const char*, const char*> claves[] = {
        {"txtNIFD", "BSLANIFD"},  {"txtDiscriD", "BSLADISD"}, {"txtSUBTIPOD", "BSLASUBD"},
        {"txtIDPD", "BSLAIDPD"},  {"txtIDGD", "BSLAIDGD"},    {"txtIDD", "BSLAIDD"},
        {"txtTIPOD", "BSLATIPOD"}};
    for (auto [control, columna] : claves) liga(Oculto(QString::fromLatin1(control)), columna);
}

void FrmLAGP::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    const Clase_Gasto* clase = De_Tipo_Gasto(vgsTipoGasto);
    // An unknown kind leaves the title empty. The text is kept because Abre_Personal adds the
    // current action to it.
    vmsTituloGasto = clase ? Texto(clase->Texto).toUpper() : QString();
    Frame(0)->setTitle(vmsTituloGasto);
    Frame(1)->setTitle(vmsTituloGasto);
    const std::pair<int, int> rotulos[] = {{0, 21},  {2, 23},  {3, 24},  {4, 25}, {5, 398},
                                           {6, 399}, {7, 400}, {8, 401}, {9, 402}};
    for (auto [e, t] : rotulos) Etiqueta(e)->setText(Texto(t));
    Etiqueta(20)->setText(Texto(8063));
    Etiqueta(21)->setText(QStringLiteral("1. ") + Texto(8064));
    Etiqueta(22)->setText(QStringLiteral("2. ") + Texto(8066));
    struct Rotulo_Boton {
        int Boton;
        int Texto;
        const char* Icono;
    };
    const Rotulo_Boton botones[] = {
        {0, 9015, "ANADIR"},     {1, 9003, "MODIFICAR"}, {2, 9014, "BORRAR"},
        {5, 9027, "DETALLE"},    {6, 9016, "ACEPTAR"},   {8, 9028, "PERSON"},
        {9, 9002, "ANTERIOR"},   {10, 9002, "ANTERIOR"}, {11, 9015, "ANADIR"},
        {12, 9003, "MODIFICAR"}, {13, 9014, "BORRAR"},   {14, 9002, "ANTERIOR"},
        {15, 9016, "ACEPTAR"},
    };
    // The icon's name is also kept as a property of the button, next to the picture itself.
    for (const Rotulo_Boton& b : botones) {
        Boton(b.Boton)->setText(Texto(b.Texto));
        Boton(b.Boton)->setProperty("Icono", QString::fromLatin1(b.Icono));
        Boton(b.Boton)->setIcon(Icono_Recurso(QString::fromLatin1(b.Icono)));
    }
    for (int b : {7, 16}) {
        Boton(b)->setText(QStringLiteral("J"));
        Boton(b)->setProperty("Icono", QStringLiteral("RECOG"));
        Boton(b)->setIcon(Icono_Recurso(QStringLiteral("RECOG")));
        Boton(b)->setToolTip(Texto(326));
    }
    Frame(2)->setTitle(Texto(9028).toUpper());
    Frame(3)->setTitle(Texto(9028).toUpper());
    const std::pair<int, int> lineas[] = {{30, 404}, {31, 405}, {32, 101}, {33, 406}, {34, 407},
                                          {35, 403}, {36, 408}, {37, 409}, {38, 410}};
    for (auto [e, t] : lineas) Etiqueta(e)->setText(Texto(t));
    Etiqueta(39)->setText(QStringLiteral("A"));
    Etiqueta(40)->setText(QStringLiteral("B"));
    Etiqueta(41)->setText(QStringLiteral("C"));
    Etiqueta(42)->setText(QStringLiteral("= A + B + C"));
    Etiqueta(43)->setText("= " + Texto(408) + " / (" + Texto(399) + "/12)");
    Etiqueta(44)->setText("= " + Texto(405) + " * (" + Texto(409) + ")");
}

// Reads the list again from the database, filtered by project and kind. The order by identifier
// puts an added person with the highest number at the end.
void FrmLAGP::pm_Carga_Personal() {
    ListGrid& g = *Personal_;
    g.setConnectionString(clsAcDat::CadenaConexion(vgsRutaBases + vgsBasePrograma, QString()));
    g.setRecordSource(QStringLiteral(
        "SELECT BSLA_DNI, BSLA_NOM, BSLA_AP1, BSLA_AP2, BSLA_IMPORTEG, BSLA_IDGASTO, BSLA_OK "
        "FROM TBBSILGC_J WHERE BSLA_NIF=? AND BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND "
        "BSLA_IDPRO=? AND BSLA_TIPO=? ORDER BY BSLA_IDGASTO"));
    g.setParameters({Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                     Value(int32_t(vgiAccId)), Value(vgsTipoGasto)});
    g.rebind(true);
    // Captions for the five visible columns, in the order of the query: DNI, name, two surnames
    // and imputed amount.
    const int textos[] = {21, 23, 24, 25, 402};
    for (int c = 1; c <= 5; ++c) g.setColumnCaption(c, Texto(textos[c - 1]));
    g.setColumnFormat(5, QStringLiteral("#,##0.00"));
    g.setColumnAlignment(5, kestro::ui::AlignRight);
    g.setColumnWidth(1, 1400);
    for (int c = 2; c <= 4; ++c) g.setColumnWidth(c, 2600);
    g.setColumnWidth(5, 1900);
    // A person is told by the DNI and the names, read whole.
    for (int c = 1; c <= 4; ++c) g.setColumnWholeValues(c, true);
    // Columns 6 and 7, the identifier and the BSLA_OK flag, are hidden but still read through
    // value() to find the row and colour it.
    g.setColumnVisible(6, false);
    g.setColumnVisible(7, false);
    Estilos_Completado(g, 7);
}

// With an empty list there is nothing to modify or delete, so those two buttons disappear and only
// adding remains.
void FrmLAGP::Botones_Personal() {
    const bool filas = Personal_->rowCount() > 0;
    Boton(1)->setVisible(filas);
    Boton(2)->setVisible(filas);
}

// Stores the current row for later visits and paints it by its flag; a null or empty flag counts
// as not complete.
void FrmLAGP::Recuerda_Fila_Personal() {
    vgiFilaGrid = int16_t(Personal_->currentRow());
    const Value ok = Personal_->value(7);
    Color_Fila_Seleccionada(*Personal_, !ok.isNull() && !ok.isEmpty() && ok.toBoolean());
}

// After the list has been read again, looks for the row by the identifier last worked on, because
// its position may have changed. An empty list leaves everything as it is.
void FrmLAGP::Selecciona_Personal() {
    if (Personal_->rowCount() == 0) return;
    vgiFilaGrid =
        int16_t(listas::Fila_Trabajada(*Personal_, {{6, Value(vmiIdPersonal)}}, vgiFilaGrid));
    Personal_->setCurrentRow(vgiFilaGrid);
    Recuerda_Fila_Personal();
}

// Copies the chosen codes into the hidden boxes, which are what saving and the comparison for
// changes look at; the combos have no column of their own.
void FrmLAGP::pm_Recoge_Codigos() {
    Oculto(QStringLiteral("txtBSLACAT"))->setText(Codigo_Lista(cmboDato(0), 2));
    Oculto(QStringLiteral("txtBSLADMES"))->setText(Codigo_Lista(cmboDato(1), 2));
}

void FrmLAGP::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    // Done before any action, so whichever button was pressed finds the codes in step with the
    // combos.
    pm_Recoge_Codigos();
    switch (piIndice) {
        case 0:
        case 1:
        case 2:
            Abre_Personal(piIndice);
            break;
        case 5:
            Formularios::Descarga(this);
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmLAGA"));
            break;
        case 6:
            // One button accepts both kinds of work; the mode set when the frame was opened
            // decides between deleting and saving.
            if (vmsModoPersonal == QLatin1String("B"))
                Borra_Personal();
            else
                Graba_Personal();
            break;
        case 7:
            Recupera_Personal();
            break;
        case 8:
            Abre_Detalles();
            break;
        case 9:
            Vuelve_Personal();
            break;
        case 10:
            Vuelve_De_Detalles();
            break;
        case 11:
        case 12:
        case 13:
            Abre_Detalle(piIndice);
            break;
        case 14:
            Vuelve_Detalle();
            break;
        case 15:
            if (vmsModoDetalle == QLatin1String("B"))
                Borra_Detalle();
            else
                Graba_Detalle();
            break;
        case 16:
            Recupera_Detalle();
            break;
        default:
            break;
    }
}

// Prepares the person's frame for adding, modifying or deleting. The last two need a listed row
// with an identifier; otherwise a message is shown and the list stays in front.
void FrmLAGP::Abre_Personal(int piBoton) {
    if (piBoton != 0 && Vacio(Personal_->value(6))) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    // The button number indexes both arrays: button 1 gives mode "M" and text 9003.
    const char* modos[] = {"A", "M", "B"};
    const int textos[] = {9015, 9003, 9014};
    vmsModoPersonal = QString::fromLatin1(modos[piBoton]);
    Frame(1)->setTitle(vmsTituloGasto + " - " + Texto(textos[piBoton]).toUpper());
    QLineEdit* idg = Oculto(QStringLiteral("txtIDG"));
    // For a new person this number is provisional; pm_Graba_Personal asks for another when the row
    // is really written.
    if (piBoton == 0)
        idg->setText(QString::number(Siguiente_Numero(QStringLiteral("[TBBSILGC_J].[BSLA_IDGASTO]"),
                                                      QStringLiteral("TBBSILGC_J"))));
    else
        idg->setText(Personal_->value(6).toText());
    vgiFilaGrid = int16_t(Personal_->currentRow());
    const bool borra = piBoton == 2;
    Boton(6)->setText(Texto(borra ? 9014 : 9016));
    Boton(6)->setIcon(Icono_Recurso(borra ? QStringLiteral("BORRAR") : QStringLiteral("ACEPTAR")));
    Boton(7)->setVisible(!borra);
    // Detail lines can be opened only for a person who is already stored. After an addition,
    // Graba_Personal shows the button.
    Boton(8)->setVisible(piBoton == 1);
    // Needs txtIDG, set above, to know which row to read. The categories come afterwards because
    // the one to select is loaded with the row.
    pm_Lee_Personal();
    pm_Carga_Categorias();
    pm_Habilita_Personal();
    Frame(1)->raise();
    if (!borra) txtDato(0)->setFocus();
}

// Loads the row whose identifier stands in txtIDG into vmcPersonal and the form. The record is
// dropped first, so after a failed connection or query it stays empty and pm_Graba_Personal
// refuses to save.
void FrmLAGP::pm_Lee_Personal() {
    vmiIdPersonal = int16_t(Oculto(QStringLiteral("txtIDG"))->text().toInt());
    vmsSqlPersonal = QStringLiteral("SELECT * FROM TBBSILGC_J") + kClavePersonal;
    vmcPersonal.reset();
    clsAcDat& datos = Acceso_Datos();
    if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
        RecordsetPtr rs;
        if (datos.RsADO(
                rs, conexion,
                QStringLiteral("SELECT COUNT(*) AS CONTADOR FROM TBBSILGC_J") + kClavePersonal,
                Clave_Personal(vmiIdPersonal))) {
            // The count itself is not used; a query that ran is the condition for reading the
            // record.
            rs->close();
            vmcPersonal = datos.Lee_Registro(conexion, QStringLiteral("TBBSILGC_J"), vmsSqlPersonal,
                                             Clave_Personal(vmiIdPersonal));
            if (vmcPersonal) datos.Carga_Datos_Formulario(this, vmcPersonal);
        }
    }
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
}

// Fills the combo with descriptions in the language in use, then selects the code loaded with the
// row. A code of only blanks is passed as empty.
void FrmLAGP::pm_Carga_Categorias() {
    QComboBox* combo = cmboDato(0);
    combo->clear();
    Carga_Combo(combo, QStringLiteral("T09_Categoria_Profesional"), QStringLiteral("CODIGO"),
                En_Euskera() ? QStringLiteral("DESC_EUS") : QStringLiteral("DESC_CAS"), QString(),
                QString(), true);
    const QString codigo = Oculto(QStringLiteral("txtBSLACAT"))->text();
    Selecciona_Codigo(combo, codigo.trimmed().isEmpty() ? QString() : codigo, 2);
}

// Only adding and modifying open the fields; for a deletion they show the person without letting
// anything be edited.
void FrmLAGP::pm_Habilita_Personal() {
    const bool habilita =
        vmsModoPersonal == QLatin1String("A") || vmsModoPersonal == QLatin1String("M");
    for (int i = 0; i <= 4; ++i) txtDato(i)->setEnabled(habilita);
    for (int i = 0; i <= 3; ++i) txtNumero(i)->setEnabled(habilita);
    cmboDato(0)->setEnabled(habilita);
}

void FrmLAGP::pm_Limpia_Personal() {
    for (int i = 0; i <= 4; ++i) txtDato(i)->clear();
    for (int i = 0; i <= 3; ++i) txtNumero(i)->clear();
    cmboDato(0)->setCurrentIndex(-1);
}

// Puts the DNI in capitals before working out the letter, so both boxes agree whatever the user
// typed.
void FrmLAGP::Calcula_Letra() {
    QLineEdit* dni = txtDato(0);
    dni->setText(dni->text().toUpper());
    txtDato(1)->setText(Letra_NIF_Persona(dni->text()));
}

// Stops at the first failure, with a message and the focus on the field to correct. These checks
// cannot be waived, unlike the empty fields that Graba_Personal lets the user accept.
bool FrmLAGP::fmb_Valida_Personal() {
    QLineEdit* dni = txtDato(0);
    if (dni->text().isEmpty()) {
        Aviso(8003, dni);
        return false;
    }
    // The letter is worked out again and compared without regard to case, so one typed by hand has
    // to match the DNI.
    if (txtDato(1)->text().toUpper() != Letra_NIF_Persona(dni->text())) {
        Aviso(8020, dni);
        return false;
    }
    QLineEdit* horas = txtNumero(0);
    if (horas->text().isEmpty()) {
        Aviso(8003, horas);
        return false;
    }
    // Separators are taken out before the comparison with "0"; a year without hours is turned down
    // like an empty field.
    if (Quita_Puntos(horas->text()) == QLatin1String("0")) {
        Aviso(8073, horas);
        return false;
    }
    return true;
}

void FrmLAGP::Aviso(int piTexto, QWidget* pcCampo) {
    Muestra_Mensaje(Texto(piTexto), TI_Informacion);
    if (pcCampo) pcCampo->setFocus();
}

// Saves the person and then everything that depends on the yearly hours: first the amounts of the
// lines, next the totals made from them, and last the list that shows the totals. If the row is
// not stored, none of this happens.
void FrmLAGP::Graba_Personal() {
    vmbDatosCompletos = true;
    if (!fmb_Valida_Personal()) return;
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcPersonal, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        // The user accepted empty fields, so the row is stored with its completeness flag false.
        vmbDatosCompletos = false;
    }
    chkOKDA_->setChecked(vmbDatosCompletos);
    // Counted before the write: with three people listed, an added one is expected in row 4.
    // Selecciona_Personal then looks for it by identifier.
    const int filas = Personal_->rowCount();
    if (!pm_Graba_Personal()) return;
    // Uses the identifier pm_Graba_Personal has just confirmed, which in an addition may not be
    // the one shown on opening.
    Recalcula_Importes_Hora(vmiIdPersonal, txtNumero(0)->text());
    pm_Actualiza_Totales_Personal();
    if (vmsModoPersonal == QLatin1String("A")) {
        vgiFilaGrid = int16_t(filas + 1);
        // The person now exists, so pressing accept again must update the row and not add a second
        // one.
        vmsModoPersonal = QStringLiteral("M");
        Frame(1)->setTitle(vmsTituloGasto + " - " + Texto(9003).toUpper());
    }
    pm_Carga_Personal();
    Selecciona_Personal();
    Botones_Personal();
    Boton(8)->setVisible(true);
}

// Writes the staff row; false when it was not stored, so the screen stays as it was.
bool FrmLAGP::pm_Graba_Personal() {
    Oculto(QStringLiteral("txtNIF"))->setText(vgsEntNIF);
    Oculto(QStringLiteral("txtDISCRI"))->setText(vgsEntDiscri);
    Oculto(QStringLiteral("txtSUBTIPO"))->setText(vgsAccSubtipo);
    Oculto(QStringLiteral("txtIDP"))->setText(QString::number(vgiAccId));
    QLineEdit* idg = Oculto(QStringLiteral("txtIDG"));
    if (vmsModoPersonal == QLatin1String("A")) {
        // Asked for at the moment of writing, since the number given on opening may have been
        // taken in the meantime.
        const int16_t id = Siguiente_Numero(QStringLiteral("[TBBSILGC_J].[BSLA_IDGASTO]"),
                                            QStringLiteral("TBBSILGC_J"));
        if (id == 0) return false;  // no identifier left (reported): no row without a key
        idg->setText(QString::number(id));
    } else {
        idg->setText(Personal_->value(6).toText());
    }
    Oculto(QStringLiteral("txtTIPO"))->setText(vgsTipoGasto);
    if (!vmcPersonal) return false;
    clsAcDat& datos = Acceso_Datos();
    if (!Fechas_Registro_Validas(this, vmcPersonal)) return false;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Stands before the form is copied into the record and is told of success through Grabado, so
    // it can tell a stored change from one that was not.
    Registro_Sin_Grabar sinGrabar(vmcPersonal);
    datos.Guarda_Datos_Formulario(this, vmcPersonal);
    // The row is looked for under the identifier it was opened with, while the record carries the
    // one now in txtIDG; in an addition the two may differ.
    const bool escrito =
        datos.Escribe_Registro(conexion, QStringLiteral("TBBSILGC_J"), vmsSqlPersonal, vmcPersonal,
                               Clave_Personal(vmiIdPersonal));
    if (escrito) {
        sinGrabar.Grabado();
        // The next save finds the row under the identifier it was written with.
        vmiIdPersonal = int16_t(idg->text().toInt());
        Muestra_Mensaje(Texto(8021), TI_Informacion);
    }
    return escrito;
}

// Recomputes the person's totals from the identifier in txtIDG and puts them in both the record
// and the boxes.
void FrmLAGP::pm_Actualiza_Totales_Personal() {
    const Totales_Personal t =
        Actualiza_Totales_Personal(int16_t(Oculto(QStringLiteral("txtIDG"))->text().toInt()));
    const std::pair<const char*, double> totales[] = {
        {"BSLA_RAN", t.Retribucion}, {"BSLA_HOR", t.Horas}, {"BSLA_IMPORTEG", t.Imputado}};
    // Keeps the record equal to the boxes, so that Hay_Cambios does not take the new totals for an
    // edit by the user. Each field is rebuilt with its other items unchanged and only the value
    // replaced.
    if (vmcPersonal)
        for (auto [columna, valor] : totales)
            if (T_Campo* c = vmcPersonal->Busca(QString::fromLatin1(columna)))
                *c = T_Campo(c->Item(1).toText(), Value(valor), c->Item(3), c->Item(4));
    // The order of the array matches boxes 1, 2 and 3: amount, hours and imputed total.
    for (int i = 0; i < 3; ++i) txtNumero(i + 1)->setText(Escribe_Importe(totales[i].second, true));
}

void FrmLAGP::Borra_Personal() {
    // Two separate questions must both be answered yes, because the deletion takes the detail
    // lines too.
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    // The lines go with the row, so a later row given the same identifier starts empty.
    if (!::Borra_Personal(int16_t(Oculto(QStringLiteral("txtIDG"))->text().toInt()))) return;
    Espera(2);
    pm_Carga_Personal();
    // No person is open any longer, so neither adding, modifying nor deleting is in course.
    vmsModoPersonal.clear();
    if (Personal_->rowCount() > 0) {
        vgiFilaGrid = 1;
        Personal_->setCurrentRow(1);
        Recuerda_Fila_Personal();
    }
    Botones_Personal();
    Frame(0)->raise();
    pm_Limpia_Personal();
    pm_Actualiza_Totales_Personal();
    Personal_->setFocus();
}

// Goes back to the list. Unsaved changes need a confirmation, and a refusal keeps the frame open;
// a deletion is not asked about, as its fields cannot be edited.
void FrmLAGP::Vuelve_Personal() {
    if (vmsModoPersonal != QLatin1String("B") && vmcPersonal && Hay_Cambios(this, vmcPersonal) &&
        !Confirma_Salir_Sin_Grabar())
        return;
    Frame(0)->raise();
    pm_Limpia_Personal();
    pm_Carga_Personal();
    Selecciona_Personal();
    Botones_Personal();
    Personal_->setFocus();
}

// Lets the user pick a person recorded earlier and copies the DNI, name and surnames. The row is
// not saved until the user accepts.
void FrmLAGP::Recupera_Personal() {
    vgsPantallaLlamante = QStringLiteral("FRMLAGP");
    FrmRECU::vmiTipo = vmiTipo;
    Formularios::Muestra_Modal(QStringLiteral("FrmRECU"));
    // Only picker types 1 and 3 fill in a person here; with another type the fields stay as they
    // are.
    if (vgbRecuElegido && (vmiTipo == 1 || vmiTipo == 3)) {
        txtDato(0)->setText(vgsRecuDNI);
        // Called directly because setting the text from code does not pass through the leaving of
        // the field, which is where the letter is otherwise worked out.
        Calcula_Letra();
        txtDato(2)->setText(vgsRecuNombre);
        txtDato(3)->setText(vgsRecuApellido1);
        txtDato(4)->setText(vgsRecuApellido2);
    }
    // The picked record is released whether or not a choice was made.
    vgcRecuRegistro.reset();
    txtDato(0)->setFocus();
}

// Handles typing in the yearly hours and the leaving of fields, then passes the event on to the
// base class. With "1720" wholly selected, typing 8 first clears the box, and the key then enters
// the 8 in an empty field.
bool FrmLAGP::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == txtNumero(0)) {
        QLineEdit* horas = txtNumero(0);
        const QString tecla = static_cast<QKeyEvent*>(event)->text();
        if (tecla.size() == 1 && tecla[0].isDigit() && horas->text().size() >= 4 &&
            horas->selectedText() == horas->text())
            horas->del();
    }
    if (Deja_El_Campo(event)) {  // not a message box or a window switch
        if (watched == txtDato(0)) {
            Calcula_Letra();
        } else if (watched == txtDato(6)) {
            // An empty year is accepted here; a text that Lee_Ano answers with a negative number
            // brings up a notice after the field has been left.
            const QString ano = txtDato(6)->text();
            if (!ano.isEmpty() && Lee_Ano(ano) < 0)
                Avisa_Tras_Dejar([this] { Aviso(8049, txtDato(6)); });
        } else {
            for (const auto& [indice, campo] : Numeros_)
                if (watched == campo) {
                    // Copied into a plain int so that the deferred lambda holds its own value and
                    // does not depend on the loop's binding.
                    const int i = indice;
                    // After the field's own handler has put its display form back.
                    Tras_Dejar_Campo(this, [this, i] { Calcula_Al_Salir(i); });
                    break;
                }
        }
    }
    return Pantalla::eventFilter(watched, event);
}

// Forgets the remembered rows and combo links, so the next screen does not inherit them, then
// totals the kind. For staff the column is BSLA_IMPORTEG, where the invoice screen gives
// BSLA_IMPIMP.
void FrmLAGP::Form_Unload() {
    vgiFilaGrid = 0;
    vgiFilaDetalle = 0;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    pm_Actualiza_Resumen_Gastos(QStringLiteral("BSLA_IMPORTEG"));
}
