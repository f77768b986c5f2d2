// The personal-data page: its two frames, the loading in add, modify and
// consultation mode, the lists with their hidden code boxes, the
// identification type, origin, withdrawal and substitute, the look-ups,
// the person picker, clearing and the fields' leaving.

#include "app/training/participants/FrmPARDE.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/WaitCursor.h"
#include "platform/values/Value.h"

using kestro::Value;

namespace {

// Pairs a list with the hidden box that keeps its code, the number of characters of that code, and
// the table its entries come from.
struct Lista_Codigos {
    int combo;
    const char* oculto;
    int ancho;
    const char* tabla;
};
// The position in the array equals the list's index, which pm_Carga_Combos relies on. The widths
// 1, 2, 2 and 4 also appear as literals in pm_Selecciona_Codigos and pm_Recoge_Codigos and have to
// agree with them. The table of list 3 depends on the qualification, so loading asks Tabla_Titulos
// for it.
const Lista_Codigos kListas[] = {
    {0, "txtBSPASEXO", 1, "Tabla_Sexo"},
    {1, "txtBSPAPAIS", 2, "Tabla_Paises"},
    {2, "txtBSPATITU", 2, "T01_Titulaciones_Academicas"},
    {3, "txtBSPADILI", 4, "T13_Tipos_Diplomaturas"},
};

// The degree list's table for a qualification; none for any other.
const char* Tabla_Titulos(const QString& psTitulacion) {
    // The codes are compared as two-character text, so "9" without its leading zero would match
    // nothing. A null result tells the callers to leave the degree list disabled.
    if (psTitulacion == QLatin1String("09")) return "T13_Tipos_Diplomaturas";
    if (psTitulacion == QLatin1String("10")) return "T14_Tipos_Licenciaturas";
    return nullptr;
}

// Ties a control to its column and to its position in the tab order.
struct Enlace {
    const char* control;
    int indice;  // -1: a control outside the arrays
    const char* columna;
    int orden;
};
// For the lists, what is bound is the hidden code box and not the list, so a choice reaches the
// row through pm_Recoge_Codigos. The passport (txtDato 21), the identification type and the
// withdrawal reason (box 22) have no entry here and are loaded separately in Form_Load.
const Enlace kEnlaces[] = {
    {"txtDato", 0, "BSPADNI", 10},       {"txtDato", 1, "BSPALETR", 11},
    {"txtDato", 2, "BSPANOM", 13},       {"txtDato", 3, "BSPAAPE1", 14},
    {"txtDato", 4, "BSPAAPE2", 15},      {"txtBSPASEXO", -1, "BSPASEXO", 16},
    {"txtDato", 5, "BSPAFENA", 17},      {"txtDato", 6, "BSPATELF", 18},
    {"chkDato", 0, "BSPADICA", 19},      {"txtDato", 7, "BSPADIRE", 20},
    {"txtDato", 8, "BSPAMUNI", 21},      {"txtDato", 11, "BSPACP", 23},
    {"txtDato", 15, "BSPAMAIL", 24},     {"txtBSPAPACO", -1, "BSPAPACO", 25},
    {"txtBSPAPAIS", -1, "BSPAPAIS", 27}, {"txtNumero", 0, "BSPAEDAD", 90},
    {"txtBSPATITU", -1, "BSPATITU", 40}, {"txtBSPADILI", -1, "BSPADILI", 41},
    {"txtDato", 13, "BSPATIOB", 42},     {"chkDato", 3, "BSPAPSUS", 43},
    {"txtDato", 16, "BSPADNIS", 47},     {"txtDato", 17, "BSPALETS", 48},
    {"txtDato", 18, "BSPANOMS", 49},     {"txtDato", 19, "BSPAAP1S", 50},
    {"txtDato", 20, "BSPAAP2S", 51},     {"txtDato", 14, "BSPAPARE", 91},
    {"txtNumero", 1, "BSPADDES", 92},    {"chkBSPAOKDE", -1, "BSPAOKDE", 99},
};
// The participant's key but its identity number (txtDato(0) above) sits
// between.
constexpr int kOrdenClave = 93;
// A tab position for a control that has no column.
struct Orden {
    const char* control;
    int indice;
    int orden;
};
// A list carries the same number as its hidden box: cmboDato(0) and txtBSPASEXO both have 16,
// cmboDato(1) and txtBSPAPAIS both have 27. Renumbering one means renumbering the other.
const Orden kOrdenes[] = {
    {"optDato", 0, 1},      {"optDato", 1, 2},      {"txtDato", 21, 12}, {"cmboDato", 0, 16},
    {"BotonBuscar", 0, 22}, {"chkDato", 1, 25},     {"chkDato", 2, 26},  {"cmboDato", 1, 27},
    {"txtDato", 12, 28},    {"Boton", 7, 30},       {"cmboDato", 2, 40}, {"cmboDato", 3, 41},
    {"txtDato", 22, 44},    {"BotonBuscar", 1, 45}, {"BotonLIM", 0, 46}, {"Boton", 8, 52},
    {"Boton", 1, 100},      {"Boton", 4, 101},      {"Boton", 5, 102},   {"Boton", 0, 103},
};

}  // namespace

FrmPARDE::FrmPARDE(QWidget* parent)
    : PaginaParticipante(QStringLiteral("TBBSPARTI"), false, parent) {
    // Both frames occupy the same rectangle and act as two pages, with the one in front covering
    // the other. Frame 1 is created last and so lies on top until Form_Load raises frame 0.
    Marco(this, 0, QRect(8, 80, 769, 313), QString());
    Marco(this, 1, QRect(8, 80, 769, 313), QStringLiteral("2 / 2"));
    Crea_Marco0();
    Crea_Marco1();
    Crea_Botones();
    Form_Load();
}

// --- Layout -----------------------------------------------------------------------

void FrmPARDE::Crea_Marco0() {
    QGroupBox* m = Frame(0);
    Rotulo(m, 0, 320, QRect(8, 12, 500, 18));
    auto* id = new QGroupBox(m);
    id->setObjectName(QStringLiteral("FrameID"));
    id->setGeometry(8, 30, 320, 32);
    Rotulo(id, 27, 521, QRect(8, 8, 96, 18));
    auto* grupo = new QButtonGroup(id);
    // Option 0 stands for the national identity number and option 1 for the passport. Switching
    // between them signals twice, and the handler acts on the one that turned on.
    for (int i : {0, 1}) {
        QRadioButton* o = Opcion(id, i, QRect(i == 0 ? 112 : 200, 7, 90, 20));
        o->setText(Texto(i == 0 ? 309 : 522));
        grupo->addButton(o);
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optDato_Click(i);
        });
    }
    Caja_Oculta(id, QStringLiteral("txtBSPAIDEN"));
    Rotulo(m, 1, 309, QRect(8, 70, 86, 18));
    Dato(m, 0, QRect(96, 68, 66, 0), 8, true);
    Dato(m, 1, QRect(164, 68, 21, 0), 1, true);
    // The passport box lies over the number and letter boxes, at the same x and y. Pon_Disposicion
    // shows one set or the other, so they are not visible together.
    Dato(m, 21, QRect(96, 68, 169, 0), 20);
    Rotulo(m, 2, 23, QRect(272, 70, 62, 18));
    Dato(m, 2, QRect(336, 68, 425, 0), 50);
    Rotulo(m, 3, 24, QRect(8, 95, 86, 18));
    Dato(m, 3, QRect(96, 93, 297, 0), 50);
    Rotulo(m, 4, 25, QRect(400, 95, 62, 18));
    Dato(m, 4, QRect(464, 93, 297, 0), 50);
    Rotulo(m, 5, 310, QRect(8, 120, 86, 18));
    // The sex list holds its longest entry ("2 - Emakumea"); the row moves
    // right into the room before the check box.
    Lista(m, 0, QRect(96, 118, 114, 0));
    Rotulo(m, 6, 311, QRect(220, 120, 122, 18));
    Dato(m, 5, QRect(344, 118, 81, 0), 10, true);
    Rotulo(m, 8, 228, QRect(432, 120, 66, 18));
    Dato(m, 6, QRect(500, 118, 105, 0), 15, true);
    Casilla(m, 0, QRect(648, 120, 116, 18))->setText(Texto(312));
    Rotulo(m, 10, 184, QRect(8, 146, 86, 18));
    Memo(m, 7, QRect(96, 144, 665, 23), 100);
    Rotulo(m, 11, 185, QRect(8, 171, 86, 18));
    Dato(m, 8, QRect(96, 169, 57, 0), 5, true);
    auto* buscar = new QToolButton(m);
    buscar->setObjectName(QStringLiteral("BotonBuscar"));
    buscar->setProperty("Index", 0);
    buscar->setGeometry(156, 169, 24, 21);
    buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(buscar, &QToolButton::clicked, this, [this] { BotonBuscar_Click(0); });
    Buscadores_[0] = buscar;
    // Municipality name and province are derived from the code in box 8. They are locked and have
    // no column, so they have to be looked up again after each load.
    for (int i : {9, 10}) {
        QLineEdit* t = Dato(m, i, QRect(i == 9 ? 184 : 488, 169, i == 9 ? 300 : 130, 0), 0);
        Bloquea(t, true);
    }
    Rotulo(m, 12, 186, QRect(624, 171, 54, 18));
    Dato(m, 11, QRect(680, 169, 81, 0), 5, true);
    Rotulo(m, 21, 190, QRect(8, 197, 86, 18));
    Dato(m, 15, QRect(96, 195, 537, 0), 50);
    // The two origins exclude each other but both may be unchecked, which an exclusive group of
    // options would not allow; chkDato_Click keeps that rule.
    for (int i : {1, 2}) {
        QCheckBox* k = Casilla(m, i, QRect(8, i == 1 ? 220 : 242, 470, 18));
        k->setText(Texto(i == 1 ? 313 : 314));
        connect(k, &QCheckBox::toggled, this, [this, i] { chkDato_Click(i); });
    }
    // The country list and the free-text box below share this place: the first serves origin 1,
    // the second origin 2.
    Lista(m, 1, QRect(488, 224, 273, 0));
    Intro_Siguiente(Memo(m, 12, QRect(488, 224, 273, 23), 50));
    for (const char* nombre : {"txtBSPASEXO", "txtBSPAPACO", "txtBSPAPAIS"})
        Caja_Oculta(m, QLatin1String(nombre));
    // One key box fewer than the full key, because the identity number already has its visible
    // box, txtDato(0).
    Cajas_Clave(m, kClaves - 1);
    Numero(m, 0, QRect(0, 0, 40, 0), false)->hide();
    Caja_Oculta(this, QStringLiteral("chkBSPAOKDE"), true);
    Sin_Intro(txtDato(2));
    Sin_Intro(txtDato(3));
    Sin_Intro(txtDato(4));
    Sin_Intro(txtMemo(7));
    // These are the boxes that Sale_Campo has a rule for. A new rule there has no effect until its
    // index is added here too.
    for (int i : {0, 1, 2, 3, 4, 5, 8, 11, 15, 21}) txtDato(i)->installEventFilter(this);
}

void FrmPARDE::Crea_Marco1() {
    QGroupBox* m = Frame(1);
    Rotulo(m, 20, 320, QRect(8, 12, 500, 18));
    QLabel* titulacion = Rotulo(m, 15, 315, QRect(8, 30, 204, 40));
    titulacion->setWordWrap(true);
    Lista(m, 2, QRect(216, 36, 545, 0));
    // This signal also comes when code changes the selection, not just the user.
    // pm_Selecciona_Codigos depends on it: selecting the qualification refills the degree list
    // before a degree is looked up in it. The first two characters of the entry are its code.
    connect(cmboDato(2), &QComboBox::currentIndexChanged, this,
            [this](int) { Carga_Titulos(cmboDato(2)->currentText().left(2)); });
    Rotulo(m, 16, 316, QRect(8, 74, 204, 18));
    Lista(m, 3, QRect(216, 72, 545, 0));
    Rotulo(m, 17, 317, QRect(8, 98, 204, 18));
    Memo(m, 13, QRect(216, 96, 545, 26), 100);
    Sin_Intro(txtMemo(13));
    QCheckBox* baja = Casilla(m, 3, QRect(8, 126, 400, 18));
    baja->setText(Texto(499));
    // Connected before the row is read, so loading a checked withdrawal already runs the same
    // handler as a click.
    connect(baja, &QCheckBox::toggled, this, [this] { chkDato_Click(3); });
    QLabel* motivo = Rotulo(m, 30, 562, QRect(8, 146, 204, 34));
    motivo->setWordWrap(true);
    Intro_Siguiente(Memo(m, 22, QRect(216, 146, 545, 33), 0));
    auto* ps = new QGroupBox(m);
    ps->setObjectName(QStringLiteral("FramePS"));
    ps->setGeometry(8, 184, 753, 62);
    ps->setTitle(Texto(476) + " " + Texto(563));
    auto* buscar = new QToolButton(ps);
    buscar->setObjectName(QStringLiteral("BotonBuscar"));
    buscar->setProperty("Index", 1);
    buscar->setGeometry(16, 16, 24, 21);
    buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(buscar, &QToolButton::clicked, this, [this] { BotonBuscar_Click(1); });
    Buscadores_[1] = buscar;
    auto* limpia = new QToolButton(ps);
    limpia->setObjectName(QStringLiteral("BotonLIM"));
    limpia->setProperty("Index", 0);
    limpia->setGeometry(16, 40, 24, 21);
    limpia->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    connect(limpia, &QToolButton::clicked, this, [this] { BotonLIM_Click(0); });
    Limpia_ = limpia;
    // The substitute's data: number, letter, name and two surnames. The boxes are locked, so they
    // are filled by the row or by the person picker and emptied by the clear button or by
    // unchecking the withdrawal. A label of -1 leaves the letter without a heading.
    const struct {
        int caja, x, ancho, largo, rotulo, texto;
    } sustituto[] = {{16, 48, 66, 8, 23, 21},
                     {17, 116, 21, 1, -1, 0},
                     {18, 140, 196, 100, 24, 23},
                     {19, 340, 200, 100, 25, 24},
                     {20, 544, 200, 100, 26, 25}};
    for (const auto& s : sustituto) {
        if (s.rotulo >= 0) Rotulo(ps, s.rotulo, s.texto, QRect(s.x, 16, s.ancho, 16));
        Bloquea(Dato(ps, s.caja, QRect(s.x, 34, s.ancho, 0), s.largo, s.caja <= 17), true);
    }
    Caja_Oculta(m, QStringLiteral("txtBSPATITU"));
    Caja_Oculta(m, QStringLiteral("txtBSPADILI"));
    Dato(m, 14, QRect(0, 0, 40, 0), 100)->hide();
    Numero(m, 1, QRect(0, 0, 40, 0), false)->hide();
}

void FrmPARDE::Crea_Botones() {
    // Buttons 7 and 8 belong to a frame and so disappear behind the other frame with it; the rest
    // hang from the page and stay in reach on both. A text of 0 means that no caption is loaded,
    // as for button 5, which gets its letter below.
    const struct {
        int boton;
        QWidget* padre;
        const char* icono;
        int texto;
        QRect zona;
    } botones[] = {
        {1, this, "ACEPTAR", 9016, QRect(8, 400, 81, 57)},
        {4, this, "LIMPIAR", 9012, QRect(96, 400, 81, 57)},
        {5, this, "RECOG", 0, QRect(208, 400, 81, 57)},
        {0, this, "DETALLE", 306, kZonaMenu},
        {7, Frame(0), "SIGUIENTE", 9011, QRect(536, 248, 113, 57)},
        {8, Frame(1), "ANTERIOR", 9010, QRect(416, 250, 113, 57)},
    };
    for (const auto& b : botones) {
        QToolButton* boton = Boton_Pagina(b.padre, b.boton, b.icono, b.zona);
        if (b.texto) boton->setText(Texto(b.texto));
        // The number is copied into the handler because b does not outlive the loop.
        connect(boton, &QToolButton::clicked, this, [this, i = b.boton] { Boton_Click(i); });
    }
    QAbstractButton* j = Boton(5);
    j->setText(QStringLiteral("J"));
    j->setToolTip(Texto(326));
    Letra_Boton_J(j);
}

int FrmPARDE::Marco_Delante() const {
    // Qt keeps a widget's children in stacking order and raise() moves one to the end, so the
    // frame with the higher index is the one in front. No separate variable has to be kept in
    // step.
    const QObjectList& hijos = children();
    return hijos.indexOf(Frame(1)) > hijos.indexOf(Frame(0)) ? 1 : 0;
}

void FrmPARDE::Muestra_Marco(int piMarco) { Frame(piMarco)->raise(); }

void FrmPARDE::Trae_Delante(QWidget* pcControl) {
    // Climbs from the control to the page and raises the frame found on the way, so that a control
    // on the covered frame can be seen. A null control, or one outside both frames, changes
    // nothing.
    for (QWidget* w = pcControl; w && w != this; w = w->parentWidget())
        if (w == Frame(0) || w == Frame(1)) w->raise();
}

// --- Loading ----------------------------------------------------------------------------

void FrmPARDE::Form_Load() {
    kestro::ui::WaitCursor reloj;
    // The steps below depend on each other: the bindings come before the row is read, and the row
    // before the municipality and the lists, which start from codes it brings.
    const bool alta = vgsModo == QLatin1String("A");
    chkDato(3)->show();
    findChild<QGroupBox*>(QStringLiteral("FrameID"))->show();
    pm_Enlaza_Combos();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Lee_Participante();
    if (alta) {
        Oculto("txtBSPAIDEN")->setText(QStringLiteral("D"));
        txtDato(21)->clear();
    } else {
        // These two values live in the other table, TBBSPARTR, so Lee_Fila does not bring them and
        // each is fetched by itself.
        Oculto("txtBSPAIDEN")->setText(fms_Lee_Campo_Formacion(QStringLiteral("BSPAIDEN")));
        txtDato(21)->setText(fms_Lee_Campo_Formacion(QStringLiteral("BSPAPASA")));
    }
    const bool pasaporte = Oculto("txtBSPAIDEN")->text() == QLatin1String("P");
    // Checking the option runs optDato_Click, which rewrites the hidden type. A type that came
    // back empty therefore becomes "D" here.
    optDato(pasaporte ? 1 : 0)->setChecked(true);
    // Called directly as well, because an option that was already checked sends no signal and the
    // boxes would keep their previous arrangement.
    Pon_Disposicion(pasaporte);
    if (chkDato(3)->isChecked()) txtMemo(22)->setPlainText(fms_Motivo_Baja());
    // The reason belongs to a withdrawal: shown with it, as the box's click does.
    const bool baja = chkDato(3)->isChecked();
    findChild<QGroupBox*>(QStringLiteral("FramePS"))->setVisible(baja);
    txtMemo(22)->setVisible(baja);
    Etiqueta(30)->setVisible(baja);
    Carga_Orden_Tabulacion(this);
    // Fills the name and province boxes from the code just read.
    Valida_Municipio(txtDato(8), txtDato(9), txtDato(10));
    // Has to follow the reading of the row: the qualification code decides which table fills the
    // degree list, and the hidden codes decide what is selected.
    pm_Carga_Combos();
    Muestra_Marco(0);
    Boton(5)->show();
    // A new participant starts blank. The clearing comes after the lists are loaded, so they keep
    // their entries and lose just the selection; the type, the options and the open number and
    // letter boxes are then set for typing.
    if (alta) {
        Pon_Titulo_Participante();
        pm_Limpia_Pantalla();
        Oculto("txtBSPAIDEN")->setText(QStringLiteral("D"));
        optDato(0)->setChecked(true);
        Pon_Disposicion(false);
        Bloquea(txtDato(0), false);
        Bloquea(txtDato(1), false);
        txtDato(0)->setFocus();
    } else {
        // An existing participant is found by its identification, so it must not change here.
        pm_Bloquea_Identificacion();
    }
    // Comes after the rest of the loading, which may enable or show controls that consultation has
    // to block.
    if (vpbConsultaIntermedio) Consulta();
    Recuerda_Foco_Carga();
}

void FrmPARDE::Consulta() {
    // The inner edit box of an editable list is skipped, since the list as a whole is disabled
    // below.
    for (QLineEdit* t : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(t->parentWidget())) t->setReadOnly(true);
    for (QPlainTextEdit* t : findChildren<QPlainTextEdit*>()) t->setReadOnly(true);
    for (QComboBox* c : findChildren<QComboBox*>()) c->setEnabled(false);
    for (QCheckBox* k : findChildren<QCheckBox*>()) k->setEnabled(false);
    for (QRadioButton* o : findChildren<QRadioButton*>()) o->setEnabled(false);
    // The navigation buttons stay usable so that both frames can be read; what is hidden is
    // saving, clearing and picking.
    Boton(8)->setEnabled(true);
    for (int b : {1, 4, 5}) Boton(b)->hide();
    BotonBuscar(0)->hide();
    BotonBuscar(1)->hide();
}

void FrmPARDE::pm_Enlaza_Combos() {
    // Starts from an empty set so that a second call would not leave duplicate pairs.
    vgaEnlacesCombo.clear();
    for (const Lista_Codigos& l : kListas)
        vgaEnlacesCombo.append({cmboDato(l.combo), Oculto(QLatin1String(l.oculto))});
}

void FrmPARDE::pm_Asigna_Campos() {
    for (const Enlace& e : kEnlaces) {
        // Two lookups: by name alone for the single controls, by name and index for the arrays.
        QWidget* w = e.indice < 0 ? Unico(QLatin1String(e.control))
                                  : Control(this, QLatin1String(e.control), e.indice);
        w->setProperty("Tag", QLatin1String(e.columna));
        w->setProperty("TabIndex", e.orden);
    }
    // The number of key boxes has to match the one passed to Cajas_Clave when they were created.
    Asigna_Claves(kOrdenClave, kClaves - 1);
    for (const Orden& o : kOrdenes)
        Control(this, QLatin1String(o.control), o.indice)->setProperty("TabIndex", o.orden);
}

void FrmPARDE::pm_Carga_Pantalla() {
    Pon_Barras(Texto_Participante());
    QRadioButton* dni = optDato(0);
    dni->setText(Texto(309));
    optDato(1)->setText(Texto(522));
}

void FrmPARDE::Pon_Titulo_Participante() {
    // Several bars share one object name, and the one with index 2 carries the participant's
    // title. While adding there is no participant to name, so a fixed text is used.
    for (auto* b : findChildren<kestro::ui::BarraNX2*>(QStringLiteral("BarraNX2")))
        if (b->property("Index").toInt() == 2)
            b->setTitulo(vgsModo == QLatin1String("A") ? Texto(305) : Texto_Participante());
}

void FrmPARDE::pm_Lee_Participante() { Lee_Fila(); }

QString FrmPARDE::fms_Lee_Campo_Formacion(const QString& psCampo) {
    // Reads one column of the participant's row in TBBSPARTR, found by the shared key. The column
    // name becomes part of the statement, so callers pass fixed names; the key values go
    // separately. An empty result may mean no connection, no row or a blank value, and callers
    // cannot tell these apart.
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return QString();
    Value valor;
    if (!formacion::PrimerValor(con.get(),
                                "SELECT [" + psCampo + "] AS CAMPO FROM TBBSPARTR" +
                                    Condicion(QStringLiteral("TBBSPARTR")),
                                Clave(vgsParDNI), &valor))
        return QString();
    return formacion::TextoValor(valor);
}

void FrmPARDE::pm_Carga_Combos() {
    // Lists 0 to 2 have a fixed table. List 3 is filled when the qualification is "09" or "10".
    // The codes are selected at the end, once there are entries to find.
    for (int i = 0; i <= 2; ++i) {
        const Lista_Codigos& l = kListas[i];
        Carga_Lista(cmboDato(l.combo), l.tabla, "CODIGO", "DESC_CAS", "DESC_EUS");
    }
    if (const char* tabla = Tabla_Titulos(Oculto("txtBSPATITU")->text()))
        Carga_Lista(cmboDato(3), tabla, "CODIGO", "DESC_CAS", "DESC_EUS");
    pm_Selecciona_Codigos();
}

void FrmPARDE::pm_Selecciona_Codigos() {
    Selecciona_Codigo(cmboDato(0), Oculto("txtBSPASEXO")->text(), 1);
    // The country column has two meanings, decided by the origin: with "1" it holds a
    // two-character code for the list, with "2" the text typed in the box. Reading it without
    // looking at the origin would take one for the other.
    const QString origen = Oculto("txtBSPAPACO")->text();
    const QString pais = Oculto("txtBSPAPAIS")->text();
    if (origen == QLatin1String("1")) {
        chkDato(1)->setChecked(true);
        chkDato(2)->setChecked(false);
        Selecciona_Codigo(cmboDato(1), pais, 2);
        txtMemo(12)->clear();
    } else if (origen == QLatin1String("2")) {
        chkDato(1)->setChecked(false);
        // Checking the box runs chkDato_Click, which already swaps the two controls. The text is
        // set afterwards so that nothing in that handler can clear it.
        chkDato(2)->setChecked(true);
        cmboDato(1)->hide();
        cmboDato(1)->setCurrentIndex(-1);
        txtMemo(12)->show();
        txtMemo(12)->setPlainText(pais);
    } else {
        // With no origin neither control applies, and both are hidden and emptied.
        cmboDato(1)->hide();
        txtMemo(12)->hide();
        cmboDato(1)->setCurrentIndex(-1);
        txtMemo(12)->clear();
    }
    const QString titulacion = Oculto("txtBSPATITU")->text();
    // The order matters: this selection makes the signal reload the degree list, which would drop
    // a degree chosen before it.
    Selecciona_Codigo(cmboDato(2), titulacion, 2);
    if (Tabla_Titulos(titulacion))
        Selecciona_Codigo(cmboDato(3), Oculto("txtBSPADILI")->text(), 4);
    else
        cmboDato(3)->setEnabled(false);
}

void FrmPARDE::Carga_Titulos(const QString& psTitulacion) {
    // Keeps the degrees in step with the qualification. "09" loads one table and "10" another; a
    // different code empties and disables the list, so a degree of the former qualification cannot
    // remain selected.
    QComboBox* titulos = cmboDato(3);
    if (const char* tabla = Tabla_Titulos(psTitulacion)) {
        // A reload during consultation must not make the list editable again.
        titulos->setEnabled(!vpbConsultaIntermedio);
        Carga_Lista(titulos, tabla, "CODIGO", "DESC_CAS", "DESC_EUS");
    } else {
        titulos->setEnabled(false);
        titulos->clear();
        titulos->setCurrentIndex(-1);
    }
}

void FrmPARDE::pm_Recoge_Codigos() {
    // The reverse of pm_Selecciona_Codigos: takes the code from the start of the selected entry,
    // so "2 - Emakumea" with width 1 gives "2". The hidden boxes are the bound ones, so a choice
    // in a list is not in the data until this has run.
    Oculto("txtBSPASEXO")->setText(Codigo_Lista(cmboDato(0), 1));
    if (chkDato(1)->isChecked()) {
        Oculto("txtBSPAPACO")->setText(QStringLiteral("1"));
        Oculto("txtBSPAPAIS")->setText(Codigo_Lista(cmboDato(1), 2));
    } else if (chkDato(2)->isChecked()) {
        Oculto("txtBSPAPACO")->setText(QStringLiteral("2"));
        // Stored as the box would be, its lines apart as CR LF.
        Oculto("txtBSPAPAIS")->setText(clsAcDat::Texto_Multilinea(txtMemo(12)));
    } else {
        // Clearing the country with the origin avoids keeping a country that nothing says how to
        // read.
        Oculto("txtBSPAPACO")->clear();
        Oculto("txtBSPAPAIS")->clear();
    }
    Oculto("txtBSPATITU")->setText(Codigo_Lista(cmboDato(2), 2));
    Oculto("txtBSPADILI")->setText(Codigo_Lista(cmboDato(3), 4));
}

bool FrmPARDE::Hay_Cambios_Pagina() {
    // The withdrawal reason has no bound column on this page, so the base comparison does not see
    // it. It is compared here, and fetched just when the base has found no change.
    return PaginaParticipante::Hay_Cambios_Pagina() ||
           txtMemo(22)->toPlainText() != fms_Motivo_Baja();
}

// --- Identification ------------------------------------------------------------------------

void FrmPARDE::Pon_Disposicion(bool pbPasaporte) {
    // Changes what is seen and leaves the contents alone, so switching back and forth loses
    // nothing typed.
    Etiqueta(1)->setText(Texto(pbPasaporte ? 522 : 309));
    txtDato(0)->setVisible(!pbPasaporte);
    txtDato(1)->setVisible(!pbPasaporte);
    txtDato(21)->setVisible(pbPasaporte);
}

void FrmPARDE::optDato_Click(int piIndice) {
    const bool pasaporte = piIndice == 1;
    Pon_Disposicion(pasaporte);
    // The hidden type is what the rest of the page consults, so the option and this letter must
    // change together.
    Oculto("txtBSPAIDEN")->setText(pasaporte ? QStringLiteral("P") : QStringLiteral("D"));
    QLineEdit* caja = pasaporte ? txtDato(21) : txtDato(0);
    // Asks whether the box would be visible within the page. A plain isVisible would be false
    // while the page is still being built.
    if (caja->isVisibleTo(this)) caja->setFocus();
}

void FrmPARDE::pm_Bloquea_Identificacion() {
    optDato(0)->setEnabled(false);
    optDato(1)->setEnabled(false);
    // Locks the boxes of the type in use; the other set is hidden. With a type that is neither "D"
    // nor "P" no box is locked, though the options are disabled in every case.
    const QString tipo = Oculto("txtBSPAIDEN")->text();
    if (tipo == QLatin1String("D")) {
        Bloquea(txtDato(0), true);
        Bloquea(txtDato(1), true);
    } else if (tipo == QLatin1String("P")) {
        Bloquea(txtDato(21), true);
    }
    // The name is the first box left open after the identification.
    if (txtDato(2)->isVisibleTo(this)) txtDato(2)->setFocus();
}

// --- Origin, withdrawal, buttons --------------------------------------------------------------

void FrmPARDE::chkDato_Click(int piIndice) {
    switch (piIndice) {
        case 1:
            if (chkDato(1)->isChecked()) {
                // Unchecking the other box calls this method again through its signal. Checking 2
                // while 1 is on unchecks 1, whose branch hides the list, and then this call goes
                // on to show the text box.
                chkDato(2)->setChecked(false);
                txtMemo(12)->hide();
                txtMemo(12)->clear();
                cmboDato(1)->show();
            } else {
                cmboDato(1)->hide();
            }
            break;
        case 2:
            if (chkDato(2)->isChecked()) {
                chkDato(1)->setChecked(false);
                cmboDato(1)->hide();
                cmboDato(1)->setCurrentIndex(-1);
                txtMemo(12)->show();
            } else {
                txtMemo(12)->hide();
            }
            break;
        case 3: {
            const bool baja = chkDato(3)->isChecked();
            findChild<QGroupBox*>(QStringLiteral("FramePS"))->setVisible(baja);
            txtMemo(22)->setVisible(baja);
            Etiqueta(30)->setVisible(baja);
            // Without a withdrawal there can be no substitute or reason. Emptying them as they are
            // hidden keeps old data from being stored unseen, but it also means that checking the
            // box again does not bring them back.
            if (!baja) {
                for (int i = 16; i <= 20; ++i) txtDato(i)->clear();
                txtMemo(22)->clear();
            }
            break;
        }
        default:
            break;
    }
}

void FrmPARDE::Boton_Click(int piIndice) {
    // The base deals with the buttons shared by the participant pages and reports whether it did;
    // the switch covers what belongs to this page.
    if (Botones_Comunes(
            piIndice, [this] { Grabar(); }, [this] { pm_Limpia_Pantalla(); }))
        return;
    switch (piIndice) {
        case 5: {
            // The picker answers through shared variables. The chosen flag is lowered first, so
            // that closing it without a choice is not taken for an earlier one.
            vgsPantallaLlamante = QStringLiteral("FRMPARDE");
            vgbReparElegido = false;
            if (Formularios::Muestra_Modal(QStringLiteral("FrmREPAR")) < 0) {
                Formularios::Aviso_No_Disponible(QStringLiteral("FrmREPAR"));
                return;
            }
            if (!vgbReparElegido) return;
            const bool modifica = vgsModo != QLatin1String("A");
            // Kept before the picked person overwrites the fields: when modifying, the person's
            // data may be replaced but the participant's identification must remain.
            const QString dni = txtDato(0)->text(), letra = txtDato(1)->text();
            const QString tipo = Oculto("txtBSPAIDEN")->text(), pasaporte = txtDato(21)->text();
            pm_Volcar_Recuperado(vgcReparRegistro);
            // Releases the shared record once it has been copied to the fields.
            vgcReparRegistro.reset();
            if (modifica) {
                txtDato(0)->setText(dni);
                txtDato(1)->setText(letra);
                // The type is restored here and again after the options, because checking an
                // option rewrites it.
                Oculto("txtBSPAIDEN")->setText(tipo);
                txtDato(21)->setText(pasaporte);
                if (tipo == QLatin1String("D")) optDato(0)->setChecked(true);
                if (tipo == QLatin1String("P")) optDato(1)->setChecked(true);
                // Needed apart from the options: one that is already checked sends no signal, and
                // the boxes would not be rearranged.
                Pon_Disposicion(tipo == QLatin1String("P"));
                Oculto("txtBSPAIDEN")->setText(tipo);
                txtDato(2)->setFocus();
            } else if (Oculto("txtBSPAIDEN")->text() == QLatin1String("P")) {
                txtDato(21)->setFocus();
            } else {
                txtDato(0)->setFocus();
            }
            break;
        }
        case 7:
            Muestra_Marco(1);
            cmboDato(2)->setFocus();
            break;
        case 8: {
            Muestra_Marco(0);
            const QString tipo = Oculto("txtBSPAIDEN")->text();
            // Returns to the identification box in use. If it is locked, as when modifying, the
            // focus goes to the name instead; with an unknown type it is left where it is.
            QLineEdit* caja = tipo == QLatin1String("P")   ? txtDato(21)
                              : tipo == QLatin1String("D") ? txtDato(0)
                                                           : nullptr;
            if (caja) (caja->isReadOnly() ? txtDato(2) : caja)->setFocus();
            break;
        }
        default:
            break;
    }
}

void FrmPARDE::pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro) {
    // No record means nothing was picked, and the fields stay as they are.
    if (!pcRegistro) return;
    clsAcDat& datos = Acceso_Datos();
    // The general-data database is opened before the form is filled; if that fails, the page keeps
    // its contents.
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    datos.Carga_Datos_Formulario(this, pcRegistro);
    // The record brings codes, so the names and lists that depend on them are refreshed just as in
    // Form_Load.
    Valida_Municipio(txtDato(8), txtDato(9), txtDato(10));
    pm_Carga_Combos();
    // The picker adds the person's identification type and passport number
    // after the general-data columns; TBBSPARTI has columns of both names, so
    // the added ones are read by their place.
    const int n = pcRegistro->Count();
    const QString tipo = n >= 2 ? pcRegistro->Campo(n - 1).Valor().toText() : QString();
    const QString pasaporte = n >= 2 ? pcRegistro->Campo(n).Valor().toText() : QString();
    if (tipo == QLatin1String("P")) {
        // Selecting the option puts the passport box in view before it receives the number.
        optDato(1)->setChecked(true);
        txtDato(21)->setText(pasaporte);
    } else {
        optDato(0)->setChecked(true);
    }
}

void FrmPARDE::BotonBuscar_Click(int piIndice) {
    // Tells the picker who is calling. Index 0 looks for a municipality and index 1 for the
    // substitute; both return their choice in shared variables.
    vgsPantallaLlamante = QStringLiteral("FRMPARDE");
    const QString formulario =
        piIndice == 0 ? QStringLiteral("FrmMuni") : QStringLiteral("FrmRECU");
    if (Formularios::Muestra_Modal(formulario) < 0) {
        Formularios::Aviso_No_Disponible(formulario);
        return;
    }
    if (piIndice == 0) {
        // Leaving without a choice keeps the boxes as they were.
        if (!vgbMuniElegido) return;
        // The picker supplies code, name and province together, so no lookup is needed here.
        txtDato(8)->setText(vgsMuniCodigo);
        txtDato(9)->setText(vgsMuniNombre);
        txtDato(10)->setText(vgsMuniProvincia);
        txtDato(8)->setFocus();
        return;
    }
    if (!vgbRecuElegido) return;
    txtDato(16)->setText(vgsRecuDNI);
    txtDato(17)->setText(vgsRecuLetra);
    txtDato(18)->setText(vgsRecuNombre);
    txtDato(19)->setText(vgsRecuApellido1);
    txtDato(20)->setText(vgsRecuApellido2);
    txtDato(16)->setFocus();
}

void FrmPARDE::BotonLIM_Click(int) {
    // Empties the substitute alone; the withdrawal and its reason remain.
    for (int i = 16; i <= 20; ++i) txtDato(i)->clear();
}

void FrmPARDE::pm_Limpia_Pantalla() {
    // The number and letter are emptied just when adding, as in the other modes they identify the
    // stored participant.
    if (vgsModo == QLatin1String("A")) {
        txtDato(0)->clear();
        txtDato(1)->clear();
    }
    // The numbering mixes single-line boxes with memos such as 7, 12 and 13. Both lookups are
    // tried for each index, and the one that finds nothing is skipped.
    for (int i = 2; i <= 15; ++i) {
        if (QLineEdit* t = txtDato(i)) t->clear();
        if (QPlainTextEdit* m = txtMemo(i)) m->clear();
    }
    txtNumero(0)->clear();
    txtNumero(1)->clear();
    // Goes through the click handlers too: unchecking box 3 also empties the substitute and the
    // reason, and boxes 1 and 2 hide their country controls.
    for (int i = 0; i <= 3; ++i) chkDato(i)->setChecked(false);
    // Deselecting list 2 leaves an empty qualification, which in turn empties and disables the
    // degree list.
    for (int i = 0; i <= 3; ++i) cmboDato(i)->setCurrentIndex(-1);
}

// --- Leaving a field -----------------------------------------------------------------------------

bool FrmPARDE::eventFilter(QObject* watched, QEvent* event) {
    // The check is handed to Tras_Dejar_Campo instead of running inside the focus event, since it
    // may open a message and move the focus. The field is held by a guarded pointer in case it is
    // destroyed meanwhile, and Saliendo_ is tested again because another check may have begun.
    if (Deja_El_Campo(event)) {
        auto* campo = qobject_cast<QLineEdit*>(watched);
        if (campo && !Saliendo_)
            Tras_Dejar_Campo(this, [this, campo = QPointer<QLineEdit>(campo)] {
                if (campo && !Saliendo_) Sale_Campo(campo);
            });
    }
    return PaginaParticipante::eventFilter(watched, event);
}

void FrmPARDE::Sale_Campo(QWidget* pcCampo) {
    auto* t = qobject_cast<QLineEdit*>(pcCampo);
    if (!t) return;
    const int i = t->property("Index").toInt();
    // Raised for the whole check. The message box takes the focus away and vuelve gives it back,
    // and without this flag those moves would start further checks.
    Saliendo_ = true;
    // Common answer to a wrong value: warn, return to the field and paint it as focused. The text
    // stays as typed so that it can be corrected.
    const auto vuelve = [this, t] {
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        t->setFocus();
        Pinta_Fondo_Campo(t, controles::Color_Foco());
    };
    // The letter is derived from the number, so it is worked out again on leaving box 0, even when
    // that box is locked. The other rules skip locked boxes.
    if (i == 0) {
        t->setText(t->text().toUpper());
        txtDato(1)->setText(Letra_NIF_Persona(t->text()));
    } else if (!t->isReadOnly()) {
        if ((i >= 1 && i <= 4) || i == 21) {
            t->setText(t->text().toUpper());
        } else if (i == 5) {
            const QString texto = t->text().trimmed();
            if (!texto.isEmpty()) {
                // An empty result means that the text is not a date; otherwise the normalised form
                // replaces what was typed. An empty box is accepted without a message.
                const QString fecha = kestro::regional::normalDate(texto);
                if (fecha.isEmpty())
                    vuelve();
                else
                    t->setText(fecha);
            }
        } else if (i == 11) {
            const QString texto = t->text();
            // Requires digits throughout: "48001" passes and "4800A" returns to the field. An
            // empty postcode is allowed, so it is excluded from the warning.
            bool numerico = !texto.isEmpty();
            for (QChar c : texto) numerico = numerico && c.isDigit();
            if (!texto.isEmpty() && !numerico) vuelve();
        } else if (i == 15) {
            t->setText(t->text().toLower());
        } else if (i == 8) {
            // Leaving the code brings the name and province up to date with it.
            Valida_Municipio(txtDato(8), txtDato(9), txtDato(10));
        }
    }
    Saliendo_ = false;
}

void Registra_FrmPARDE() {
    // Registers a factory under the form's name, so a page is built when the form is requested and
    // not at registration.
    Formularios::Registra(QStringLiteral("FrmPARDE"), [] { return new FrmPARDE; });
}
