/*
 * Runs the screen for the specific data of an insertion project: six frames share one position,
 * and raising one brings it into view. Construction creates the controls, gives them their column
 * names and loads the stored data; the subtype then decides whether the project pages or the
 * partner list come to the front and which parts can be seen. The project's values pass between
 * the controls and the shared record vgcMiCol, which is compared before leaving and written back
 * on saving. Single fields are checked or tidied just after the focus leaves them. Unloading works
 * out the project's completeness again from the stored records.
 */
#include "app/insertion/project/FrmDALA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "app/insertion/project/CompletitudProyecto.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using controles::Letra;
using kestro::Value;
using kestro::ui::ListGrid;

namespace {

const QColor kVerde(0, 128, 0);

}  // namespace

FrmDALA::FrmDALA(QWidget* parent) : Pantalla(parent) {
    // The three builders come before Form_Load because it reaches controls of all six frames by
    // index or name and sets properties on them directly.
    Construye_Proyecto();
    Construye_Empresas();
    Construye_Socios();
    Form_Load();
}

// --- Building -------------------------------------------------------------

QGroupBox* FrmDALA::Nuevo_Frame(QWidget* padre, int indice, QRect zona) {
    // The helpers from here to Nuevo_Oculto create a control and file it under its index or name
    // in one step, which is how the accessors find it later. An index is unique only within its
    // kind: label 5, field 5 and number 5 are three different controls.
    return Frames_[indice] = controles_.Marco(padre, indice, zona);
}

QGroupBox* FrmDALA::Nuevo_Marco(QWidget* padre, const char* nombre, QRect zona) {
    return Marcos_[QLatin1String(nombre)] = controles_.Marco(padre, -1, zona, nombre);
}

QLabel* FrmDALA::Nueva_Etiqueta(QWidget* padre, int indice, QRect zona) {
    return Etiquetas_[indice] = controles_.Etiqueta(padre, indice, zona);
}

QLineEdit* FrmDALA::Nuevo_Dato(QWidget* padre, int indice, QRect zona, int maximo) {
    QLineEdit* t = controles_.Dato(padre, indice, zona, maximo);
    // Line fields and memos share one map and one series of indexes: 1 is a line, 2 a memo.
    // Reusing an index for the other kind would replace the first entry.
    Datos_[indice] = t;
    return t;
}

QPlainTextEdit* FrmDALA::Nuevo_Memo(QWidget* padre, int indice, QRect zona, int piLargo) {
    QPlainTextEdit* m = controles_.Memo(padre, indice, zona, piLargo);
    Datos_[indice] = m;
    return m;
}

QLineEdit* FrmDALA::Nuevo_Numero(QWidget* padre, int indice, QRect zona, bool bloqueado,
                                 bool decimal, int limite) {
    // A locked number ignores the decimal and limit arguments, so callers leave them out.
    return Numeros_[indice] = bloqueado ? controles_.Numero_Bloqueado(padre, indice, zona)
                                        : controles_.Numero(padre, indice, zona, decimal, limite);
}

QAbstractButton* FrmDALA::Nuevo_Boton(QWidget* padre, int indice, QRect zona, const char* icono) {
    QToolButton* b = controles_.Boton_Dibujo(padre, indice, zona);
    // With strong focus a click takes the focus as Tab does. The field being edited is then left
    // and its focus-out handling runs, which a button that ignored clicks for focus would not
    // cause.
    b->setFocusPolicy(Qt::StrongFocus);
    b->setProperty("Icono", QString::fromLatin1(icono));
    b->setIcon(Icono_Recurso(QString::fromLatin1(icono)));
    return Botones_[indice] = b;
}

QLineEdit* FrmDALA::Nuevo_Oculto(QWidget* padre, const char* nombre) {
    return Ocultos_[QLatin1String(nombre)] = controles_.Oculto(padre, QLatin1String(nombre));
}

void FrmDALA::Construye_Proyecto() {
    // Page 1.
    QGroupBox* p1 = Nuevo_Frame(this, 0, QRect(8, 48, 769, 417));
    Nueva_Etiqueta(p1, 0, QRect(16, 20, 156, 30));
    Nuevo_Dato(p1, 0, QRect(176, 24, 81, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p1, 1, QRect(300, 20, 200, 30))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Nuevo_Dato(p1, 1, QRect(505, 23, 81, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p1, 3, QRect(16, 56, 156, 40));
    Nuevo_Memo(p1, 2, QRect(176, 56, 585, 85));
    QGroupBox* tipos = Nuevo_Marco(p1, "Frame1", QRect(16, 148, 745, 68));
    const char* parejas[] = {"FrameFT", "Frame2", "Frame3"};
    // One row for each pair: the label of the question, then the labels of its first and second
    // option.
    const int textos[][3] = {{26, 6, 11}, {36, 35, 27}, {39, 38, 37}};
    for (int p = 0; p < 3; ++p) {
        QGroupBox* par = Nuevo_Marco(tipos, parejas[p], QRect(8 + 246 * p, 18, 238, 44));
        par->setFont(Letra(false));
        Nueva_Etiqueta(par, textos[p][0], QRect(6, 4, 226, 16))->setFont(Letra(true));
        for (int o = 0; o < 2; ++o) {
            // The parent is the pair's own box, so the automatic exclusion of radio buttons works
            // within one pair and an answer does not clear the other two pairs.
            auto* r = new QRadioButton(par);
            r->setObjectName(QStringLiteral("optDato"));
            // Pair p owns options 2p for yes and 2p + 1 for no; the third pair, p = 2, has options
            // 4 and 5.
            r->setProperty("Index", 2 * p + o);
            r->setGeometry(30 + 90 * o, 22, 18, 18);
            // Both options report the even index of their pair. The clicked signal comes from the
            // user and not from setChecked, so Pon_Parejas can set the options without coming back
            // through here.
            connect(r, &QRadioButton::clicked, this, [this, p] { Pareja_Click(2 * p); });
            Opciones_[2 * p + o] = r;
            Nueva_Etiqueta(par, textos[p][1 + o], QRect(50 + 90 * o, 22, 36, 18));
        }
    }
    Nueva_Etiqueta(p1, 12, QRect(16, 222, 290, 30));
    Combos_[1] = controles_.Combo(p1, 1, QRect(312, 224, 449, 22));
    Nueva_Etiqueta(p1, 4, QRect(16, 256, 156, 60));
    Nuevo_Memo(p1, 3, QRect(176, 256, 585, 85));
    Nuevo_Boton(p1, 0, QRect(520, 352, 113, 57), "SIGUIENTE");
    // The options have no column of their own; these hidden texts hold their "S" or "N" and carry
    // the column names given in pm_Asigna_Campos.
    Nuevo_Oculto(p1, "txtFORT");
    Nuevo_Oculto(p1, "txtFORTP");
    Nuevo_Oculto(p1, "txtFORP");
    Nuevo_Oculto(p1, "txtBSLASECT");

    // Page 2.
    QGroupBox* p2 = Nuevo_Frame(this, 1, QRect(8, 48, 769, 417));
    Nueva_Etiqueta(p2, 5, QRect(24, 4, 400, 18))->setFont(Letra(true));
    Nuevo_Memo(Nuevo_Marco(p2, "Frame5", QRect(24, 22, 737, 58)), 4, QRect(12, 20, 713, 32));
    QGroupBox* formacion = Nuevo_Marco(p2, "Frame4", QRect(24, 80, 737, 104));
    Nueva_Etiqueta(formacion, 8, QRect(12, 18, 160, 21));
    Nuevo_Dato(formacion, 5, QRect(180, 18, 545, 21), 255);
    Nueva_Etiqueta(formacion, 40, QRect(12, 44, 84, 21));
    Nuevo_Dato(formacion, 15, QRect(96, 44, 90, 21), 10)->setAlignment(Qt::AlignRight);
    Nueva_Etiqueta(formacion, 41, QRect(206, 44, 110, 21));
    Nuevo_Dato(formacion, 16, QRect(316, 44, 90, 21), 10)->setAlignment(Qt::AlignRight);
    Nueva_Etiqueta(formacion, 42, QRect(420, 44, 96, 21));
    Nuevo_Numero(formacion, 8, QRect(516, 44, 80, 21), false);
    Nuevo_Memo(formacion, 18, QRect(12, 68, 713, 32), 255);
    QGroupBox* insercion = Nuevo_Marco(p2, "Frame6", QRect(24, 184, 737, 86));
    Nueva_Etiqueta(insercion, 7, QRect(12, 14, 321, 26));
    Nuevo_Memo(insercion, 6, QRect(12, 40, 321, 42));
    Nueva_Etiqueta(insercion, 9, QRect(356, 14, 369, 26));
    Nuevo_Memo(insercion, 17, QRect(356, 40, 369, 42));
    Nuevo_Memo(Nuevo_Marco(p2, "Frame7", QRect(24, 270, 737, 54)), 14, QRect(12, 18, 713, 32));
    // Takes exactly the place of Frame7. Form_Load shows one over the other, so the two rectangles
    // have to change together.
    QGroupBox* totales = Nuevo_Marco(p2, "FrameE", QRect(24, 270, 737, 54));
    for (int i = 0; i < 4; ++i) {
        // Four locked totals, 182 apart: i = 2 puts label 33 at x = 376 and number 12 at x = 476.
        Nueva_Etiqueta(totales, 31 + i, QRect(12 + 182 * i, 22, 100, 21));
        Nuevo_Numero(totales, 10 + i, QRect(112 + 182 * i, 22, 60, 21), true);
    }
    totales->hide();
    Nueva_Etiqueta(p2, 13, QRect(24, 325, 470, 26))->setFont(Letra(false, 7.5));
    Nuevo_Numero(p2, 1, QRect(496, 327, 70, 21), true);
    Nueva_Etiqueta(p2, 30, QRect(576, 327, 110, 21))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Nuevo_Numero(p2, 9, QRect(691, 327, 70, 21), true);
    // These stay hidden until Form_Load knows the subtype and shows them for "IL".
    for (int i : {13, 30}) Etiqueta(i)->hide();
    txtNumero(1)->hide();
    txtNumero(9)->hide();
    Nuevo_Boton(p2, 1, QRect(24, 352, 113, 57), "ACEPTAR");
    Nuevo_Boton(p2, 2, QRect(392, 352, 113, 57), "ANTERIOR");
    Nuevo_Boton(p2, 3, QRect(520, 352, 113, 57), "SIGUIENTE")->hide();
    Nuevo_Boton(p2, 4, QRect(648, 352, 113, 57), "DETALLE");
    for (const char* n : {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtIDAC", "txtIDSO", "txtIDEM"})
        Nuevo_Oculto(p2, n);
    const auto casilla = [this, p2](const char* nombre) {
        return controles_.Casilla_Oculta(p2, QLatin1String(nombre));
    };
    chkOKPR_ = casilla("chkLAOKPR");
    chkOKSO_ = casilla("chkLAOKSO");
    chkOKRE_ = casilla("chkLAOKRE");

    // The filter lets eventFilter see these fields lose the focus: the two dates are checked and
    // the training hours tidied.
    for (int i : {0, 1}) txtLinea(i)->installEventFilter(this);
    txtNumero(8)->installEventFilter(this);
}

void FrmDALA::Construye_Empresas() {
    QGroupBox* lista = Nuevo_Frame(this, 2, QRect(8, 48, 769, 417));
    Empresas_ = new ListGrid(lista);
    Empresas_->setObjectName(QStringLiteral("Empresas"));
    Empresas_->setGeometry(8, 24, 753, 316);
    connect(Empresas_, &ListGrid::clicked, this, [this] { Fila_Empresa(false); });
    connect(Empresas_, &ListGrid::keyPressed, this, [this](int tecla) {
        // Only these three key codes reach Fila_Empresa, with true to tell a key from a click;
        // other keys are left to the grid.
        if (tecla == 13 || tecla == 38 || tecla == 40) Fila_Empresa(true);
    });
    Nuevo_Boton(lista, 5, QRect(8, 352, 81, 57), "ANADIR");
    Nuevo_Boton(lista, 6, QRect(96, 352, 81, 57), "MODIFICAR");
    Nuevo_Boton(lista, 7, QRect(184, 352, 81, 57), "BORRAR");
    Nuevo_Boton(lista, 8, QRect(520, 352, 113, 57), "ANTERIOR");
    Nuevo_Boton(lista, 9, QRect(648, 352, 113, 57), "DETALLE");

    QGroupBox* d = Nuevo_Frame(this, 3, QRect(8, 48, 769, 417));
    Nueva_Etiqueta(d, 14, QRect(16, 40, 100, 21));
    Combos_[0] = controles_.Combo(d, 0, QRect(128, 40, 52, 22));
    Nuevo_Dato(d, 7, QRect(184, 40, 90, 21), 8)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(d, 15, QRect(16, 72, 100, 21));
    Nuevo_Dato(d, 8, QRect(128, 72, 625, 21), 100);
    Nueva_Etiqueta(d, 24, QRect(16, 104, 100, 21));
    // Unlocked, without decimals and with a limit of 4. Leaving this number or number 7 queues
    // Suma_Empleados.
    Nuevo_Numero(d, 6, QRect(128, 104, 70, 21), false, false, 4)->installEventFilter(this);
    Nueva_Etiqueta(d, 25, QRect(240, 104, 100, 21));
    Nuevo_Numero(d, 7, QRect(344, 104, 70, 21), false, false, 4)->installEventFilter(this);
    Nueva_Etiqueta(d, 16, QRect(456, 104, 100, 21));
    Nuevo_Numero(d, 2, QRect(560, 104, 70, 21), true);
    Nueva_Etiqueta(d, 17, QRect(16, 136, 100, 21));
    // Leaving this field passes it to Valida_CNAE together with the locked field 10 beside it.
    Nuevo_Dato(d, 9, QRect(128, 136, 44, 21), 3)->installEventFilter(this);
    auto* buscar = new QToolButton(d);
    buscar->setObjectName(QStringLiteral("BotonBuscar"));
    buscar->setProperty("Index", 0);
    buscar->setGeometry(176, 136, 24, 21);
    buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(buscar, &QToolButton::clicked, this, [this] { BotonBuscar_Click(); });
    BotonBuscar_ = buscar;
    // Filed by hand because Nuevo_Dato makes only editable fields; without the entry txtLinea(10)
    // would find nothing.
    Datos_[10] = controles_.Dato_Bloqueado(d, 10, QRect(204, 136, 549, 21));
    Nueva_Etiqueta(d, 18, QRect(16, 168, 100, 21));
    Nuevo_Numero(d, 3, QRect(128, 168, 100, 21), false);
    Nueva_Etiqueta(d, 19, QRect(240, 168, 120, 21));
    Nuevo_Numero(d, 4, QRect(364, 168, 70, 21), false, false);
    Nuevo_Oculto(d, "txtBSLAFJE");
    Nuevo_Boton(d, 10, QRect(8, 352, 81, 57), "ACEPTAR");
    Nuevo_Boton(d, 11, QRect(680, 352, 81, 57), "ANTERIOR");
}

void FrmDALA::Construye_Socios() {
    QGroupBox* lista = Nuevo_Frame(this, 4, QRect(8, 48, 769, 417));
    Socios_ = new ListGrid(lista);
    Socios_->setObjectName(QStringLiteral("Socios"));
    Socios_->setGeometry(8, 24, 753, 264);
    connect(Socios_, &ListGrid::clicked, this, [this] { Fila_Socio(false); });
    connect(Socios_, &ListGrid::keyPressed, this, [this](int tecla) {
        if (tecla == 13 || tecla == 38 || tecla == 40) Fila_Socio(true);
    });
    // Two lines of rules under the partner list, 24 apart, written in green and bold to stand out
    // from ordinary labels.
    for (int i : {28, 29}) {
        QLabel* regla = Nueva_Etiqueta(lista, i, QRect(8, i == 28 ? 296 : 320, 753, 20));
        QPalette p = regla->palette();
        p.setColor(QPalette::WindowText, kVerde);
        regla->setPalette(p);
        regla->setFont(Letra(true));
    }
    Nuevo_Boton(lista, 12, QRect(8, 352, 81, 57), "ANADIR");
    Nuevo_Boton(lista, 13, QRect(96, 352, 81, 57), "MODIFICAR");
    Nuevo_Boton(lista, 14, QRect(184, 352, 81, 57), "BORRAR");
    Nuevo_Boton(lista, 15, QRect(648, 352, 113, 57), "DETALLE");

    QGroupBox* d = Nuevo_Frame(this, 5, QRect(8, 48, 769, 417));
    // Label 20 + i stands beside field 11 + i, one row each 32 down: i = 2 gives label 22 and
    // field 13 at y = 104.
    for (int i = 0; i < 3; ++i) {
        Nueva_Etiqueta(d, 20 + i, QRect(16, 40 + 32 * i, 150, 21));
        Nuevo_Dato(d, 11 + i, QRect(170, 40 + 32 * i, 583, 21), 100);
    }
    Nueva_Etiqueta(d, 23, QRect(16, 136, 150, 21));
    Nuevo_Numero(d, 5, QRect(170, 136, 110, 21), false);
    Nuevo_Boton(d, 16, QRect(8, 352, 81, 57), "ACEPTAR");
    QAbstractButton* recupera = Nuevo_Boton(d, 17, QRect(96, 352, 81, 57), "RECOG");
    // This button's caption is a language letter set in pm_Carga_Pantalla, not an entry of the
    // table of button texts.
    Letra_Boton_J(recupera);
    Nuevo_Boton(d, 18, QRect(680, 352, 81, 57), "ANTERIOR");
}

// --- Access ---------------------------------------------------------------

QWidget* FrmDALA::txtDato(int i) const { return controles::Busca(Datos_, i); }
// The cast gives null when the index belongs to a memo, as with txtLinea(2); txtMemo(0) is null in
// the same way. Callers have to know which kind an index is.
QLineEdit* FrmDALA::txtLinea(int i) const { return qobject_cast<QLineEdit*>(txtDato(i)); }
QPlainTextEdit* FrmDALA::txtMemo(int i) const { return qobject_cast<QPlainTextEdit*>(txtDato(i)); }
QLineEdit* FrmDALA::txtNumero(int i) const { return controles::Busca(Numeros_, i); }
QComboBox* FrmDALA::cmboDato(int i) const { return controles::Busca(Combos_, i); }
QRadioButton* FrmDALA::optDato(int i) const { return controles::Busca(Opciones_, i); }
QAbstractButton* FrmDALA::Boton(int i) const { return controles::Busca(Botones_, i); }
QLabel* FrmDALA::Etiqueta(int i) const { return controles::Busca(Etiquetas_, i); }
QGroupBox* FrmDALA::Frame(int i) const { return controles::Busca(Frames_, i); }
QGroupBox* FrmDALA::Marco(const QString& n) const { return controles::Busca(Marcos_, n); }
QLineEdit* FrmDALA::Oculto(const QString& n) const { return controles::Busca(Ocultos_, n); }

// Qt keeps sibling widgets in stacking order and raise() moves one to the end of the list, so
// searching from the back meets the visible page first. After Al_Frente(1) the result is 1; -1
// means that no frame is among the children.
int FrmDALA::Pagina_Frente() const {
    const QObjectList& hijos = children();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it)
        for (const auto& [indice, frame] : Frames_)
            if (*it == frame) return indice;
    return -1;
}

void FrmDALA::Al_Frente(int piFrame) {
    // The other frames are not hidden, only covered, so their controls keep their contents while
    // another page is in front.
    if (QGroupBox* f = Frame(piFrame)) f->raise();
}

std::vector<Value> FrmDALA::Clave() const {
    // Same order as the four placeholders of the query in pm_Carga_Formulario, which takes these
    // values by position.
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId))};
}

// --- Loading --------------------------------------------------------------

void FrmDALA::Form_Load() {
    // Order matters here: the columns and tab positions are put on the controls before the data
    // are loaded and the tab order is read, and the visibility rules below run when the controls
    // already hold their values.
    kestro::ui::WaitCursor reloj;
    pm_Enlaza_Combos();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Formulario();
    Carga_Orden_Tabulacion(this);
    pm_Carga_Combos();

    const bool es = vgsAccSubtipo == QLatin1String("ES");
    const bool il = vgsAccSubtipo == QLatin1String("IL");
    // The test looks at the second and third characters of the project type: "XCP" matches, "CPX"
    // does not.
    const bool creadas = il && vgsAccTipoProyecto.mid(1, 2) == QLatin1String("CP");
    if (es) {
        Al_Frente(4);
    } else {
        Al_Frente(0);
        // The pairs are set from the hidden texts, which pm_Carga_Formulario has filled by now.
        // "ES" skips this, since it loads partners and not the project row.
        Pon_Parejas();
    }
    // "AC" has companies in any case, "IL" only with the "CP" type. They bring the button to the
    // company list and the row of totals.
    const bool empresas = vgsAccSubtipo == QLatin1String("AC") || creadas;
    Boton(3)->setVisible(empresas);
    Marco(QStringLiteral("FrameE"))->setVisible(empresas);
    // FrameE and Frame7 share a rectangle, so FrameE must be on top to cover it. While FrameE is
    // hidden, raising it changes nothing and Frame7 can be seen.
    Marco(QStringLiteral("FrameE"))->raise();
    for (int i : {13, 30}) Etiqueta(i)->setVisible(il);
    txtNumero(1)->setVisible(il);
    txtNumero(9)->setVisible(il);
    for (int i : {7, 8, 9}) Etiqueta(i)->setVisible(il);
    // In the company detail "IL" does without these two numbers and their labels; fm_Valida_Datos
    // applies the limit on the first of them to "AC" alone.
    if (il) {
        for (int i : {18, 19}) Etiqueta(i)->hide();
        txtNumero(3)->hide();
        txtNumero(4)->hide();
    }
    // Comes after the load, because it works on the text that the stored hours left in the field.
    Horas_Sin_Cero();
}

void FrmDALA::pm_Asigna_Campos() {
    // Tag names the column a control stands for and TabIndex its place in the order. A control
    // with TabIndex alone, such as field 9, names no column.
    const auto pon = [](QWidget* w, const char* columna, int orden) {
        w->setProperty("Tag", QString::fromLatin1(columna));
        w->setProperty("TabIndex", orden);
    };
    // Project row, in tab order.
    pon(txtDato(0), "BSLA_FINI_PROSP_J", 1);
    pon(txtDato(1), "BSLA_FFIN_PROSP_J", 2);
    pon(txtDato(2), "BSLA_DESACCION_J", 3);
    pon(Oculto("txtFORT"), "BSLA_FORT_J", 10);
    pon(Oculto("txtFORTP"), "BSLA_FORTP_J", 11);
    pon(Oculto("txtFORP"), "BSLA_FORP_J", 12);
    pon(Oculto("txtBSLASECT"), "BSLA_SECT_J", 13);
    pon(txtDato(3), "BSLA_DEFPRAC_J", 14);
    pon(txtDato(4), "BSLA_PROSPECCION_J", 15);
    pon(txtDato(5), "BSLA_CENTROFORMA_J", 16);
    pon(txtDato(15), "BSLA_FINI_J", 17);
    pon(txtDato(16), "BSLA_FFIN_J", 18);
    pon(txtNumero(8), "BSLA_HORAS_J", 19);
    pon(txtDato(18), "BSLA_CFORMA_J", 20);
    pon(txtDato(6), "BSLA_INREAL_J", 21);
    pon(txtDato(17), "BSLA_EXPIN_J", 22);
    pon(txtDato(14), "BSLA_INSG_J", 23);
    pon(txtNumero(1), "BSLA_PORINS_J", 24);
    pon(txtNumero(9), "BSLA_PORINS", 25);
    pon(Oculto("txtNIF"), "BSLA_NIF", 26);
    pon(Oculto("txtDISCRI"), "BSLA_DISCRIMI", 27);
    pon(Oculto("txtSUBTIPO"), "BSLA_SUBTIPO", 28);
    pon(Oculto("txtIDAC"), "BSLA_IDPRO", 29);
    pon(chkOKPR_, "BSLA_OKPR", 30);
    // The training-type options and the sector combo follow their own fields.
    for (int i = 0; i < 6; ++i) optDato(i)->setProperty("TabIndex", 4 + i);
    // The combo shares position 13 with txtBSLASECT, the hidden field that names its column.
    cmboDato(1)->setProperty("TabIndex", 13);
    // Partner detail.
    pon(txtDato(11), "BSLANOMB", 40);
    pon(txtDato(12), "BSLAFORM", 41);
    pon(txtDato(13), "BSLAEXPE", 42);
    pon(txtNumero(5), "BSLADESE", 43);
    pon(Oculto("txtIDSO"), "BSLAIDS", 44);
    pon(chkOKSO_, "BSLAOKSO", 45);
    // Company detail.
    cmboDato(0)->setProperty("TabIndex", 50);
    pon(Oculto("txtBSLAFJE"), "BSLAFJE", 51);
    pon(txtDato(7), "BSLANFE", 52);
    pon(txtDato(8), "BSLARZS", 53);
    pon(txtNumero(6), "BSLANHO", 54);
    pon(txtNumero(7), "BSLANMU", 55);
    pon(txtNumero(2), "BSLANEM", 56);
    txtDato(9)->setProperty("TabIndex", 57);
    pon(txtNumero(3), "BSLAGAS", 58);
    pon(txtNumero(4), "BSLAHOR", 59);
    pon(Oculto("txtIDEM"), "BSLAIDE", 60);
    pon(chkOKRE_, "BSLAOKRE", 61);
}

void FrmDALA::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});

    for (int i : {0, 1}) Frame(i)->setTitle(QString());
    // List and detail frames go in pairs with one title: 2 and 3 for companies, 4 and 5 for
    // partners.
    for (int i : {2, 3}) Frame(i)->setTitle(Titulo_Empresas());
    for (int i : {4, 5}) Frame(i)->setTitle(Texto(379).toUpper());
    const std::pair<const char*, int> marcos[] = {{"Frame1", 592}, {"Frame4", 213},
                                                  {"Frame5", 639}, {"Frame6", 641},
                                                  {"Frame7", 642}, {"FrameE", 480}};
    for (auto [m, t] : marcos) Marco(QString::fromLatin1(m))->setTitle(Texto(t));
    // Each entry joins a label to a text number. The yes labels 6, 35 and 38 share text 9008 and
    // the no labels 11, 27 and 37 share 9009, so changing either text affects all three pairs.
    const std::pair<int, int> etiquetas[] = {
        {0, 652},  {1, 653},  {3, 363},   {4, 596},   {5, 365},   {12, 644},  {26, 593},  {36, 594},
        {39, 595}, {6, 9008}, {35, 9008}, {38, 9008}, {11, 9009}, {27, 9009}, {37, 9009}, {7, 597},
        {8, 599},  {9, 598},  {13, 371},  {30, 477},  {31, 480},  {32, 372},  {33, 445},  {34, 446},
        {14, 7},   {15, 12},  {16, 372},  {17, 373},  {18, 362},  {19, 374},  {24, 445},  {25, 446},
        {20, 23},  {21, 213}, {22, 375},  {23, 376},  {28, 8070}, {29, 8071}};
    for (auto [e, t] : etiquetas) Etiqueta(e)->setText(Texto(t));
    // Kept apart from the table above because these three get a colon after the text.
    for (auto [e, t] : {std::pair{40, 44}, std::pair{41, 45}, std::pair{42, 208}})
        Etiqueta(e)->setText(Texto(t) + ":");

    const std::pair<int, int> botones[] = {
        {0, 9011},  {1, 9016},  {2, 9010},  {3, 9011}, {4, 96},    {5, 9015},
        {6, 9003},  {7, 9014},  {8, 9010},  {9, 96},   {10, 9016}, {11, 9002},
        {12, 9015}, {13, 9003}, {14, 9014}, {15, 96},  {16, 9016}, {18, 9002}};
    // Button 17 is not in the table: its caption is the letter set just below, and its text goes
    // to the tooltip.
    for (auto [b, t] : botones) Boton(b)->setText(Texto(t));
    Boton(17)->setText(En_Euskera() ? QStringLiteral("E") : QStringLiteral("S"));
    Boton(17)->setToolTip(Texto(307));
}

QString FrmDALA::Titulo_Empresas() const {
    if (vgsAccSubtipo == QLatin1String("IL")) return Texto(308).toUpper();
    if (vgsAccSubtipo == QLatin1String("AC")) return Texto(378).toUpper();
    // Used for subtypes other than "IL" and "AC". It is a fixed literal and does not change with
    // the language.
    return QStringLiteral("Relación de empresas");
}

void FrmDALA::pm_Carga_Formulario() {
    if (vgsAccSubtipo == QLatin1String("ES")) {
        pm_Carga_Lista_Socios();
        if (Socios_->rowCount() > 0) {
            // Grid rows count from 1, so this is the first partner. It gives Selecciona_Fila a row
            // to start from while no worked row is remembered.
            Socios_->setCurrentRow(1);
            Selecciona_Fila(*Socios_, 6, 5, "txtIDSO");
        } else {
            // With no partner there is nothing to modify or delete, which leaves the button for
            // adding.
            Boton(13)->hide();
            Boton(14)->hide();
        }
        // For "ES" the project row is not read here, so vmbLeido_ and vgcMiCol are left as they
        // were.
        return;
    }
    // Query and values are kept as members because pm_Graba_Proyecto passes the same ones when it
    // writes the row back.
    vmsConsulta_ = QStringLiteral(
        "SELECT * FROM TBBSILPR_J WHERE BSLA_NIF=? AND BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND "
        "BSLA_IDPRO=?");
    vmvConsulta_ = Clave();
    clsAcDat& datos = Acceso_Datos();
    // Cleared before the attempt, so a failed connection or a missing row leaves it false and
    // Graba_Proyecto_Click refuses to save. vgcMiCol alone would not show this, as it keeps its
    // earlier record when the read fails.
    vmbLeido_ = false;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    T_RegistroPtr leido =
        datos.Lee_Registro(conexion, QStringLiteral("TBBSILPR_J"), vmsConsulta_, vmvConsulta_);
    if (leido) {
        vgcMiCol = leido;
        vmbLeido_ = datos.Carga_Datos_Formulario(this, vgcMiCol);
    }
}

// Each training-type pair from its hidden text: "S" yes, "N" no, else unanswered.
void FrmDALA::Pon_Parejas() {
    const char* ocultos[] = {"txtFORT", "txtFORTP", "txtFORP"};
    for (int p = 0; p < 3; ++p) {
        const QString valor = Oculto(QString::fromLatin1(ocultos[p]))->text();
        QRadioButton* si = optDato(2 * p);
        QRadioButton* no = optDato(2 * p + 1);
        // An auto-exclusive radio button that is checked cannot be unchecked by code, so a pair
        // would keep its old answer when the new value is empty. Exclusion is off while both are
        // set and on again for the user's clicks.
        for (QRadioButton* o : {si, no}) o->setAutoExclusive(false);
        si->setChecked(valor == QLatin1String("S"));
        no->setChecked(valor == QLatin1String("N"));
        for (QRadioButton* o : {si, no}) o->setAutoExclusive(true);
    }
}

void FrmDALA::Pareja_Click(int piSi) {
    const char* ocultos[] = {"txtFORT", "txtFORTP", "txtFORP"};
    // piSi is the even index of the pair, so half of it selects the hidden text: 2 gives txtFORTP.
    // After a click one of the two options is checked, which is why "not yes" can be stored as
    // "N".
    Oculto(QString::fromLatin1(ocultos[piSi / 2]))
        ->setText(optDato(piSi)->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

// Training hours that come to the whole number 0 (halves to even) are shown empty.
void FrmDALA::Horas_Sin_Cero() {
    QLineEdit* horas = txtNumero(8);
    // A disabled or blank field is left alone, and so is text that does not parse as a number.
    if (!horas->isEnabled() || horas->text().trimmed().isEmpty()) return;
    double valor = 0;
    if (!kestro::regional::parseNumber(Quita_Puntos(horas->text()), &valor)) return;
    // With halves going to the even side, 0.5 rounds to 0 and the field is cleared, while 0.6
    // rounds to 1 and stays.
    if (kestro::regional::roundHalfEven(valor) == 0) horas->clear();
}

// --- Field behaviour ------------------------------------------------------

bool FrmDALA::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event)) {  // not a message box or a window switch
        auto* campo = qobject_cast<QLineEdit*>(watched);
        // Queued: the number field's own handler formats the text first, and a
        // message shown from here cannot loop the focus.
        if (campo == txtLinea(0) || campo == txtLinea(1)) {
            // The dates belong to the project pages, which "ES" does not use.
            if (vgsAccSubtipo != QLatin1String("ES"))
                Tras_Dejar_Campo(this, [this, campo] { Fecha_Perdida(campo); });
        } else if (campo == txtLinea(9)) {
            Tras_Dejar_Campo(this, [this] {
                // vmbAviso tells that a message or a check is already running; starting another
                // from the queue could put a second message on top of it.
                if (vmbAviso) return;
                Sin_Avisos guarda(vmbAviso);
                Valida_CNAE(txtLinea(9), txtLinea(10));
            });
        } else if (campo == txtNumero(6) || campo == txtNumero(7)) {
            Tras_Dejar_Campo(this, [this] { Suma_Empleados(); });
        } else if (campo == txtNumero(8)) {
            Tras_Dejar_Campo(this, [this] { Horas_Sin_Cero(); });
        }
    }
    // The event goes on to the base class whatever was queued, so the field still completes its
    // own loss of focus.
    return Pantalla::eventFilter(watched, event);
}

void FrmDALA::Fecha_Perdida(QLineEdit* pcCampo) {
    // A blank date is allowed and gets no message.
    if (vmbAviso || !pcCampo->isEnabled() || pcCampo->text().trimmed().isEmpty()) return;
    // A readable date comes back in its normal form and replaces what was typed; an empty result
    // means that the text is no date.
    const QString fecha = kestro::regional::normalDate(pcCampo->text());
    if (!fecha.isEmpty()) {
        pcCampo->setText(fecha);
        return;
    }
    {
        Sin_Avisos guarda(vmbAviso);
        Muestra_Mensaje(Texto(8049), TI_Informacion);
    }
    // The block above ends before the focus returns, so the flag is held only while the message is
    // open.
    pcCampo->setFocus();
}

void FrmDALA::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    // The partner list is the first thing "ES" shows, so the keyboard goes to it as soon as the
    // screen appears.
    if (vgsAccSubtipo == QLatin1String("ES")) Socios_->setFocus();
}

// --- Buttons --------------------------------------------------------------

void FrmDALA::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    switch (piIndice) {
        case 0:
            // The page is raised before the focus moves, so the cursor lands on a field the user
            // can see. Cases 2 and 8 keep the same order.
            Al_Frente(1);
            txtDato(4)->setFocus();
            break;
        case 1:
            Graba_Proyecto_Click();
            break;
        case 2:
            Al_Frente(0);
            txtDato(0)->setFocus();
            break;
        case 3:
            // Going to the company list or leaving the screen asks about unsaved edits first; a
            // refusal stays on the page with the edits intact. Moving between the two project
            // pages does not ask.
            if (!Proyecto_Sin_Cambios()) return;
            Abre_Lista_Empresas();
            break;
        case 4:
            if (!Proyecto_Sin_Cambios()) return;
            Sale();
            break;
        case 5:
            // The letter is the mode of the detail: "A" to add, "M" to modify, "B" to delete. The
            // partner buttons use the same three.
            Abre_Empresa(QStringLiteral("A"));
            break;
        case 6:
            Abre_Empresa(QStringLiteral("M"));
            break;
        case 7:
            Abre_Empresa(QStringLiteral("B"));
            break;
        case 8:
            Al_Frente(1);
            txtDato(4)->setFocus();
            break;
        case 9:
        // The lists leave without the question about unsaved changes: case 9 can be reached only
        // after case 3 asked it, and "ES" has no project row on screen.
        case 15:
            Sale();
            break;
        case 10:
            Acepta_Empresa();
            break;
        case 11:
            Vuelve_Empresa();
            break;
        case 12:
            Abre_Socio(QStringLiteral("A"));
            break;
        case 13:
            Abre_Socio(QStringLiteral("M"));
            break;
        case 14:
            Abre_Socio(QStringLiteral("B"));
            break;
        case 16:
            Acepta_Socio();
            break;
        case 17:
            Recupera_Socio();
            break;
        case 18:
            Vuelve_Socio();
            break;
        default:
            break;
    }
}

// The unsaved-changes question on the project row; true when the button may go on.
bool FrmDALA::Proyecto_Sin_Cambios() {
    // Runs before the comparison just as Graba_Proyecto_Click runs it before saving, so both work
    // on the form in the same state.
    pm_Recoge_Codigos();
    // Without a record there is nothing to compare, and the button goes on.
    if (!vgcMiCol || !Hay_Cambios(this, vgcMiCol)) return true;
    if (!Confirma_Salir_Sin_Grabar()) return false;
    // Leaving without saving reads the stored row again, which drops the edits. Options, codes and
    // hours follow from the loaded fields and have to be set anew, as after the first load.
    pm_Carga_Formulario();
    if (vgsAccSubtipo != QLatin1String("ES")) {
        Pon_Parejas();
        pm_Selecciona_Codigos();
        Horas_Sin_Cero();
    }
    return true;
}

void FrmDALA::Sale() {
    // This screen is closed before the project menu is shown.
    Cierra_Pantalla(QStringLiteral("DALA"));
    Formularios::Muestra_O_Avisa(QStringLiteral("FrmMDALA"));
}

void FrmDALA::Form_Unload() {
    // The remembered rows and the combo links are global, so they are reset here and do not carry
    // over into the next screen.
    vgiFilaGrid = 0;
    vgiFilaDetalle = 0;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    // Comes before Actualiza_Justificacion, so vgbOKDA is already up to date when that runs. For
    // "AC" it can show a message about the companies while the screen is unloading.
    fm_Actualiza_PR_J();
    Actualiza_Justificacion(QStringLiteral("DA"));
}

void FrmDALA::fm_Actualiza_PR_J() { vgbOKDA = Calcula_OKDA(); }

// --- Saving the project ---------------------------------------------------

bool FrmDALA::fm_Valida_Datos(const QString& psSeccion) {
    // An empty section means the project, "SOCIO" a partner, and anything else is checked as a
    // company.
    if (psSeccion.isEmpty()) return fm_Valida_Proyecto();
    if (psSeccion == QLatin1String("SOCIO")) {
        // The first text field is the one entry a partner must have to pass this check.
        if (!txtLinea(11)->text().isEmpty()) return true;
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        txtDato(11)->setFocus();
        return false;
    }
    if (txtLinea(7)->text().isEmpty()) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        txtDato(7)->setFocus();
        return false;
    }
    if (vgsAccSubtipo == QLatin1String("AC") && !txtNumero(3)->text().isEmpty()) {
        double gasto = 0;
        kestro::regional::parseNumber(Quita_Puntos(txtNumero(3)->text()), &gasto);
        // The limit itself is allowed: 10000 passes and 10000.01 is refused.
        if (gasto > 10000) {
            Muestra_Mensaje(Texto(8087), TI_Informacion);
            txtNumero(3)->setFocus();
            return false;
        }
    }
    // The hours go to a 16-bit column: a larger number is refused, not cut.
    double horas = 0;
    if (kestro::regional::parseNumber(Quita_Puntos(txtNumero(4)->text()), &horas) &&
        horas > 32767) {
        Muestra_Mensaje(Aviso_Desborde(), TI_Informacion);
        txtNumero(4)->setFocus();
        return false;
    }
    return true;
}

bool FrmDALA::fm_Valida_Proyecto() {
    // A date typed and not yet left is checked here too, so no bad date is written.
    for (int i : {0, 1}) {
        QLineEdit* fecha = txtLinea(i);
        if (fecha->text().trimmed().isEmpty()) continue;
        const QString leida = kestro::regional::normalDate(fecha->text());
        if (leida.isEmpty()) {
            Muestra_Mensaje(Texto(8049), TI_Informacion);
            // Saving is started from the second page and the dates are on the first, so that page
            // comes forward before the focus is set.
            Al_Frente(0);
            fecha->setFocus();
            return false;
        }
        fecha->setText(leida);
    }
    // Both dates are in normal form by now. The order is checked only when both are present, and
    // equal dates pass.
    if (!txtLinea(0)->text().isEmpty() && !txtLinea(1)->text().isEmpty() &&
        Compara_Fechas(txtLinea(0)->text(), txtLinea(1)->text()) == QLatin1String(">")) {
        Muestra_Mensaje(Texto(8034), TI_Informacion);
        Al_Frente(0);
        txtDato(0)->setFocus();
        return false;
    }
    for (int p = 0; p < 3; ++p) {
        if (optDato(2 * p)->isChecked() || optDato(2 * p + 1)->isChecked()) continue;
        // The first unanswered pair asks whether to go on. Yes accepts the project as incomplete
        // and skips the remaining pairs, so the question appears once; no leads to the pair in
        // question.
        if (Muestra_Mensaje(Dos_Lineas(8003, 8032), TI_Pregunta, TB_SiNo) == TR_Si) {
            vmbCorrecto = false;
            return true;
        }
        Al_Frente(0);
        optDato(2 * p)->setFocus();
        return false;
    }
    return true;
}

void FrmDALA::Graba_Proyecto_Click() {
    Sin_Avisos guarda(vmbAviso);
    // Starts as true and can only be lowered on the way, by an unanswered pair or an empty
    // mandatory field. What is left becomes the completeness flag of the row.
    vmbCorrecto = true;
    vmsModo = QStringLiteral("M");
    // Without the row as read there is nothing to compare nor to write back.
    if (!vmbLeido_ || !vgcMiCol) {
        Muestra_Mensaje(Aviso_Sin_Proyecto(), TI_Informacion);
        return;
    }
    if (!fm_Valida_Datos(QString())) return;
    pm_Recoge_Codigos();
    // An empty mandatory field does not prevent saving: if the user confirms, the row is stored as
    // incomplete.
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbCorrecto = false;
    }
    // Must be set before pm_Graba_Proyecto, which copies the controls into the record; set later,
    // the flag would miss this save.
    chkOKPR_->setChecked(vmbCorrecto);
    pm_Graba_Proyecto(true);
}

void FrmDALA::pm_Graba_Proyecto(bool pbMensaje) {
    // The key columns come from hidden fields, so these are filled from the open project before
    // the form is copied into the record.
    Oculto("txtNIF")->setText(vgsEntNIF);
    Oculto("txtDISCRI")->setText(vgsEntDiscri);
    Oculto("txtSUBTIPO")->setText(vgsAccSubtipo);
    Oculto("txtIDAC")->setText(QString::number(vgiAccId));
    clsAcDat& datos = Acceso_Datos();
    // Runs before the connection is opened and before the record is touched, so a rejected date
    // leaves both alone.
    if (!Fechas_Registro_Validas(this, vgcMiCol)) return;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    // Created before the form overwrites the record and told of success only after the write, so
    // it covers the time in which record and stored row can differ.
    Registro_Sin_Grabar sinGrabar(vgcMiCol);
    datos.Guarda_Datos_Formulario(this, vgcMiCol);
    if (datos.Escribe_Registro(conexion, QStringLiteral("TBBSILPR_J"), vmsConsulta_, vgcMiCol,
                               vmvConsulta_)) {
        sinGrabar.Grabado();
        // The confirmation follows a successful write only, and a caller can leave it out by
        // passing false.
        if (pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    }
}

int FrmDALA::Texto_Modo_Detalle(const QString& psModo) {
    // The heading of a detail is the text of the button that opened it: 9015 for adding, 9014 for
    // deleting, and 9003 for modifying or an unknown mode.
    if (psModo == QLatin1String("A")) return 9015;
    if (psModo == QLatin1String("B")) return 9014;
    return 9003;
}

QString FrmDALA::Aviso_Desborde() { return Texto(8306); }

QString FrmDALA::Aviso_Sin_Proyecto() { return Texto(8307); }

QIcon FrmDALA::Icono_Boton(const char* psRecurso) const {
    return Icono_Recurso(QString::fromLatin1(psRecurso));
}

void FrmDALA::Estilos_Lista(ListGrid& g, int piColumna) { Estilos_Completado(g, piColumna); }

void FrmDALA::Selecciona_Fila(ListGrid& pcLista, int piColumnaOK, int piColumnaId,
                              const char* psOculto) {
    // An empty list returns at once and leaves vgiFilaGrid unchanged.
    if (pcLista.rowCount() == 0) return;
    const QString id = Oculto(QString::fromLatin1(psOculto))->text();
    // The row is searched for by its identifier because its position can change when the list is
    // loaded again. An empty identifier goes in as Null.
    const listas::Clave_Fila clave = {{piColumnaId, id.isEmpty() ? Value::null() : Value(id)}};
    vgiFilaGrid = int16_t(listas::Fila_Trabajada(
        pcLista, clave, vgiFilaGrid > 0 ? vgiFilaGrid : pcLista.currentRow()));
    pcLista.setCurrentRow(vgiFilaGrid);
    // Read after the current row has moved, because the value is taken from that row. A Null or
    // empty flag gets the colour of an incomplete row.
    const Value ok = pcLista.value(piColumnaOK);
    Color_Fila_Seleccionada(pcLista, !ok.isNull() && !ok.isEmpty() && ok.toBoolean());
}
