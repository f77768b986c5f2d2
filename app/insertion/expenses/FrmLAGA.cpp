/*
 * Builds two panels in the same place, the menu of expense kinds and the business plan, and brings
 * to the front the one that suits the open project's subtype. Controls are tied to columns through
 * their Tag property; the project's row is read into vgcMiCol, shown in the tagged controls and
 * gathered from them again on saving. Amounts that are only displayed are also kept in vmaLeidos_,
 * so the rounded text of their boxes does not replace the stored figure. Opening a kind leaves its
 * code in vgsTipoGasto for the next screen. On unloading, the stored total is read afresh and
 * carried into TBBSACCI.
 */
#include "app/insertion/expenses/FrmLAGA.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <optional>
#include <vector>

#include "app/insertion/expenses/FrmLAGP.h"
#include "app/insertion/expenses/ResumenGastos.h"
#include "app/insertion/project/ImportesProyecto.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Recordset.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;

namespace {

// The kinds as they stand on the menu: button, code, icon, its place.
struct Entrada {
    // Index shared by the kind's button, label and amount box. It must equal the entry's position
    // in kEntradas, because Abre_Clase uses the clicked index directly on the array.
    int Boton;
    // Code given to De_Tipo_Gasto to find the kind's text, total column and flag column, and left
    // in vgsTipoGasto for the screen that is opened.
    const char* Tipo;
    const char* Icono;
    // Object name of the hidden check box that carries the kind's flag from the row to the label's
    // colour.
    const char* Casilla;
    // True puts the kind in the upper group box, false in the lower one; Fila counts from 0 within
    // that group.
    bool Formacion;
    int Fila;
};
// Buttons run from 0 to 4 in array order but the codes do not: button 0 stands for kind "2" and
// button 2 for kind "4".
constexpr Entrada kEntradas[] = {
    {0, "2", "GASADMIN", "chkBSLAOKPI", false, 0}, {1, "1", "GPEX", "chkBSLAOKPE", true, 0},
    {2, "4", "MATFUN", "chkBSLAOKGE", false, 1},   {3, "3", "GASGEN", "chkBSLAOKGM", true, 1},
    {4, "5", "GAPEIN", "chkBSLAOKPD", true, 2},
};

// The plan's rows: label text and column; the groups start at rows 0, 5, 7 and 13.
struct Fila_Plan {
    int Texto;
    // Column name of the row's first amount; pm_Asigna_Campos appends "3" or "4" for the second
    // and third.
    const char* Columna;
};
constexpr Fila_Plan kPlan[] = {
    {430, "BSLAIGC"}, {431, "BSLAICO"}, {432, "BSLAIEQ"}, {433, "BSLAIMO"}, {251, "BSLAIOI"},
    {435, "BSLAFCP"}, {436, "BSLAFCA"}, {437, "BSLAGCO"}, {438, "BSLAGSA"}, {439, "BSLAGSS"},
    {393, "BSLAGGE"}, {440, "BSLAGAM"}, {441, "BSLAGOG"}, {442, "BSLAINV"}, {443, "BSLAINO"},
};
struct Grupo_Plan {
    // Row of kPlan above which the heading stands. Headings use up label indexes too, so moving
    // one shifts the indexes of the labels around it.
    int Primera;
    int Texto;
};
constexpr Grupo_Plan kGrupos[] = {{0, 426}, {5, 434}, {7, 120}, {13, 117}};

// Starts with a space because it is appended to a finished FROM clause, and names the table
// because the joined TBBSILPR_G has key columns of the same names.
const QString kClave = QStringLiteral(
    " WHERE TBBSILPR_J.BSLA_NIF=? AND TBBSILPR_J.BSLA_DISCRIMI=? AND TBBSILPR_J.BSLA_SUBTIPO=? "
    "AND TBBSILPR_J.BSLA_IDPRO=?");

// Values are matched to the markers of kClave by position, so the two must change together.
std::vector<Value> Clave_Proyecto() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId))};
}

// The subtypes whose kinds are open, and whose expenses flag the opening stores.
bool Clases_Abiertas() {
    if (vgsAccSubtipo == QLatin1String("AC") || vgsAccSubtipo == QLatin1String("IL")) return true;
    // Subtype "87" has a second condition: the text in vgsEntRazon must begin with ASOC. It is put
    // in capitals first, so "Asoc. X" passes as well.
    return vgsAccSubtipo == QLatin1String("87") &&
           vgsEntRazon.toUpper().startsWith(QLatin1String("ASOC"));
}

}  // namespace

FrmLAGA::FrmLAGA(QWidget* parent) : Pantalla(parent) {
    QFont negrita = font();
    negrita.setBold(true);
    const auto marco = [this](int indice) {
        auto* m = new QFrame(this);
        m->setObjectName(QStringLiteral("Frame"));
        m->setProperty("Index", indice);
        m->setGeometry(8, 56, 769, 401);
        m->setAutoFillBackground(true);
        m->setFrameShape(QFrame::StyledPanel);
        Marcos_[indice] = m;
        return m;
    };
    const auto etiqueta = [this, negrita](QWidget* padre, int indice, QRect zona) {
        auto* e = kestro::ui::plainLabel(padre);
        e->setObjectName(QStringLiteral("Etiqueta"));
        e->setProperty("Index", indice);
        e->setGeometry(zona);
        e->setFont(negrita);
        Etiquetas_[indice] = e;
        return e;
    };
    // A locked box is read-only and blue and gets no number handler; an open one is handed to
    // clsCampoNumero, which looks after what is typed.
    const auto numero = [this, negrita](QWidget* padre, int indice, QRect zona, bool bloqueado) {
        auto* n = new QLineEdit(padre);
        n->setObjectName(QStringLiteral("txtNumero"));
        n->setProperty("Index", indice);
        n->setGeometry(zona);
        n->setAlignment(Qt::AlignRight);
        n->setFont(negrita);
        if (bloqueado) {
            n->setReadOnly(true);
            n->setStyleSheet(QStringLiteral("color: #0000FF;"));
        } else {
            clsCampoNumero::Instala(n, true);
        }
        Numeros_[indice] = n;
        return n;
    };
    const auto boton = [this](QWidget* padre, int indice, QRect zona) {
        auto* b = new QToolButton(padre);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", indice);
        b->setGeometry(zona);
        b->setIconSize(QSize(32, 32));
        // The index is captured by value, so each button goes on reporting its own number to
        // Boton_Click after this lambda has returned.
        connect(b, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[indice] = b;
        return b;
    };
    // These check boxes are never shown. They exist so that a flag column has a tagged control to
    // be loaded into and saved from.
    const auto casilla = [this](const QString& nombre) {
        auto* c = new QCheckBox(this);
        c->setObjectName(nombre);
        c->hide();
        return c;
    };

    // Kinds.
    QFrame* clases = marco(0);
    etiqueta(clases, 9, QRect(12, 6, 300, 20));
    auto* formacion = new QGroupBox(clases);
    formacion->setObjectName(QStringLiteral("frmFormacion"));
    formacion->setGeometry(8, 28, 753, 196);
    formacion->setFont(negrita);
    auto* gestion = new QGroupBox(clases);
    gestion->setObjectName(QStringLiteral("frmGestion"));
    gestion->setGeometry(8, 228, 753, 110);
    gestion->setFont(negrita);
    for (const Entrada& e : kEntradas) {
        QWidget* grupo = e.Formacion ? formacion : gestion;
        // Rows 0, 1 and 2 give y = 20, 66 and 112, measured inside the group box and not from the
        // screen's edge.
        const int y = 20 + 46 * e.Fila;
        QToolButton* b = boton(grupo, e.Boton, QRect(12, y, 40, 40));
        b->setProperty("Icono", QString::fromLatin1(e.Icono));
        b->setIcon(Icono_Recurso(QString::fromLatin1(e.Icono)));
        etiqueta(grupo, e.Boton, QRect(64, y + 10, 500, 20));
        numero(grupo, e.Boton, QRect(600, y + 9, 137, 22), true);
        casilla(QString::fromLatin1(e.Casilla));
    }
    QLabel* nota = etiqueta(formacion, 5, QRect(64, 162, 680, 28));
    nota->setWordWrap(true);
    QFont normal = font();
    // The label helper has just set the bold font; the note goes back to the regular one.
    nota->setFont(normal);
    etiqueta(clases, 8, QRect(440, 358, 150, 20))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero(clases, 8, QRect(608, 356, 137, 22), true);
    QToolButton* principal = boton(clases, 8, QRect(8, 344, 170, 50));
    principal->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    principal->setIcon(Icono_Recurso(QStringLiteral("DETALLE")));

    // Plan.
    QFrame* plan = marco(1);
    const int columnas[] = {250, 385, 520};
    for (int c = 0; c < 3; ++c) {
        QLabel* e = etiqueta(plan, 10 + c, QRect(columnas[c] - 5, 4, 135, 30));
        e->setAlignment(Qt::AlignCenter);
        e->setWordWrap(true);
    }
    // Label indexes run on through headings and rows together: 13 is the first heading, 14 to 18
    // its five rows, 19 the next heading, and so on up to 31. pm_Carga_Pantalla repeats this walk
    // to set the texts, so both loops must keep the same order.
    int indice = 13;
    int y = 36;
    for (int f = 0; f < 15; ++f) {
        for (const Grupo_Plan& g : kGrupos) {
            if (g.Primera != f) continue;
            etiqueta(plan, indice++, QRect(8, y, 230, 18));
            y += 18;
        }
        etiqueta(plan, indice++, QRect(24, y, 220, 18))->setFont(normal);
        // The index is 9 + 15 * column + row, so row 0 holds boxes 9, 24 and 39, and row 14 holds
        // 23, 38 and 53. Binding and totalling rely on this numbering.
        for (int c = 0; c < 3; ++c)
            numero(plan, 9 + 15 * c + f, QRect(columnas[c], y, 125, 18), false);
        y += 18;
    }
    for (int b : {9, 10}) {
        QToolButton* t = boton(plan, b, QRect(664, b == 9 ? 36 : 320, 97, 57));
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setIcon(b == 9 ? Icono_Recurso(QStringLiteral("ACEPTAR"))
                          : Icono_Recurso(QStringLiteral("DETALLE")));
    }

    // Hidden fields of every subtype.
    for (int i = 54; i <= 58; ++i) numero(this, i, QRect(0, 0, 10, 10), true)->hide();
    casilla(QStringLiteral("chkBSLAOKDG"));
    // The key of the project's row. The boxes are filled again from the global variables just
    // before each save.
    for (const char* nombre : {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtIDAC"}) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->hide();
    }

    // Has to come last: loading looks up the controls created above by index or name and uses them
    // at once.
    Form_Load();
}

QToolButton* FrmLAGA::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }
QLabel* FrmLAGA::Etiqueta(int piIndice) const { return controles::Busca(Etiquetas_, piIndice); }
QLineEdit* FrmLAGA::txtNumero(int piIndice) const { return controles::Busca(Numeros_, piIndice); }
QFrame* FrmLAGA::Frame(int piIndice) const { return controles::Busca(Marcos_, piIndice); }
// Finds the box by object name, so a name that matches no control gives null; callers here pass
// names from kEntradas or the literal used in the constructor.
QCheckBox* FrmLAGA::Casilla(const QString& psNombre) const {
    return findChild<QCheckBox*>(psNombre);
}

// The order matters: columns are bound before the row is loaded, since loading goes by the
// bindings, and number formats are applied once the boxes have their values. Label colours and the
// subtype's rules come after that because they read the loaded check boxes.
void FrmLAGA::Form_Load() {
    kestro::ui::WaitCursor reloj;
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    Carga_Orden_Tabulacion(this);
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
    for (const Entrada& e : kEntradas)
        Color_Etiqueta(Casilla(QString::fromLatin1(e.Casilla))->isChecked(), *Etiqueta(e.Boton));
    Aplica_Subtipo();
    // Empty boxes are no project: nothing is derived from them or stored.
    if (!fmb_Proyecto_Leido()) Muestra_Mensaje(Texto(8160), TI_Exclamacion);
}

// Having a record is not enough, as it may hold no row's values. BSLA_NIF is part of the key the
// row is searched by, so an empty one means that no row was found.
bool FrmLAGA::fmb_Proyecto_Leido() const {
    if (!vgcMiCol) return false;
    const T_Campo* leido = vgcMiCol->Busca(QStringLiteral("BSLA_NIF"));
    return leido && !leido->Valor().toText().isEmpty();
}

// Gives each control its column in Tag and a running TabIndex, so the order of these calls is also
// the tab order. Only the panel in use is bound; the boxes of the other panel stay untagged and
// take no part in loading or saving.
void FrmLAGA::pm_Asigna_Campos() {
    int orden = 1;
    const auto liga = [&orden](QWidget* w, const QString& columna) {
        w->setProperty("Tag", columna);
        w->setProperty("TabIndex", orden++);
    };
    const bool plan = vgsAccSubtipo == QLatin1String("ES");
    if (plan) {
        for (int c = 0; c < 3; ++c) {
            // The first amount has no suffix, the second "3" and the third "4": row 0 is bound to
            // BSLAIGC, BSLAIGC3 and BSLAIGC4.
            const QString sufijo = c == 0 ? QString() : QString::number(c + 2);
            for (int f = 0; f < 15; ++f)
                liga(txtNumero(9 + 15 * c + f), QString::fromLatin1(kPlan[f].Columna) + sufijo);
        }
        // The plan shows no total, so BSLA_IMPPRE goes to hidden box 54; the menu binds the same
        // column to its visible box 8.
        liga(txtNumero(54), QStringLiteral("BSLA_IMPPRE"));
    } else {
        for (const Entrada& e : kEntradas) {
            const Clase_Gasto* clase = De_Tipo_Gasto(QString::fromLatin1(e.Tipo));
            liga(txtNumero(e.Boton), QString::fromLatin1(clase->Total));
            liga(Casilla(QString::fromLatin1(e.Casilla)), QString::fromLatin1(clase->Bandera));
        }
        liga(txtNumero(8), QStringLiteral("BSLA_IMPPRE"));
    }
    liga(txtNumero(55), QStringLiteral("BSLA_INGENT"));
    liga(txtNumero(56), QStringLiteral("BSLA_INGPRO_J"));
    liga(txtNumero(57), QStringLiteral("BSLA_TOTAL"));
    liga(txtNumero(58), QStringLiteral("BSLA_IJUS"));
    liga(Casilla(QStringLiteral("chkBSLAOKDG")), QStringLiteral("BSLA_OKDG"));
    liga(findChild<QLineEdit*>(QStringLiteral("txtNIF")), QStringLiteral("BSLA_NIF"));
    liga(findChild<QLineEdit*>(QStringLiteral("txtDISCRI")), QStringLiteral("BSLA_DISCRIMI"));
    liga(findChild<QLineEdit*>(QStringLiteral("txtSUBTIPO")), QStringLiteral("BSLA_SUBTIPO"));
    liga(findChild<QLineEdit*>(QStringLiteral("txtIDAC")), QStringLiteral("BSLA_IDPRO"));
}

void FrmLAGA::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    Etiqueta(9)->setText(Texto(120).toUpper());
    findChild<QGroupBox*>(QStringLiteral("frmFormacion"))->setTitle(Texto(213).toUpper());
    findChild<QGroupBox*>(QStringLiteral("frmGestion"))->setTitle(Texto(650).toUpper());
    for (const Entrada& e : kEntradas)
        Etiqueta(e.Boton)->setText(Texto(De_Tipo_Gasto(QString::fromLatin1(e.Tipo))->Texto));
    Etiqueta(5)->setText(Texto(658));
    Etiqueta(8)->setText(Texto(93).toUpper());
    Boton(8)->setText(Texto(96));
    Etiqueta(10)->setText(Texto(427).toUpper());
    Etiqueta(11)->setText(Texto(428).toUpper());
    Etiqueta(12)->setText(Texto(429).toUpper());
    // Walks rows and headings exactly as the constructor did, heading before row, so that each
    // text reaches the label built for it.
    int indice = 13;
    for (int f = 0; f < 15; ++f) {
        for (const Grupo_Plan& g : kGrupos)
            if (g.Primera == f) Etiqueta(indice++)->setText(Texto(g.Texto).toUpper());
        Etiqueta(indice++)->setText(Texto(kPlan[f].Texto));
    }
    Boton(9)->setText(Texto(9016));
    Boton(10)->setText(Texto(96));
}

// Reads the project's row and fills the form. The inner join makes a row in TBBSILPR_G a
// condition: a project without one counts as not read, and the screen then stores nothing for it.
void FrmLAGA::pm_Carga_Datos() {
    vmsConsulta_ = QStringLiteral(
                       "SELECT TBBSILPR_J.*, TBBSILPR_G.BSLA_TOTAL_F FROM TBBSILPR_J INNER JOIN "
                       "TBBSILPR_G ON TBBSILPR_J.BSLA_NIF = TBBSILPR_G.BSLA_NIF AND "
                       "TBBSILPR_J.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI AND "
                       "TBBSILPR_J.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO AND "
                       "TBBSILPR_J.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO") +
                   kClave;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    // Leaves vgcMiCol empty, which fmb_Proyecto_Leido later reports as no project.
    if (!conexion) return;
    vgcMiCol =
        datos.Lee_Registro(conexion, QStringLiteral("TBBSILPR_J"), vmsConsulta_, Clave_Proyecto());
    if (vgcMiCol) datos.Carga_Datos_Formulario(this, vgcMiCol);
    // The amounts this menu only shows, as read: their boxes hold two decimals.
    vmaLeidos_.clear();
    if (!vgcMiCol) return;
    std::vector<QString> columnas = {QStringLiteral("BSLA_INGENT"), QStringLiteral("BSLA_INGPRO_J"),
                                     QStringLiteral("BSLA_TOTAL")};
    // Under the plan, BSLA_IMPPRE is left out because it is summed from the typed amounts. On the
    // menu the total and the five kinds' amounts are display only, so they are kept exactly as
    // read.
    if (vgsAccSubtipo != QLatin1String("ES")) {
        columnas.push_back(QStringLiteral("BSLA_IMPPRE"));
        for (const Entrada& e : kEntradas)
            columnas.push_back(
                QString::fromLatin1(De_Tipo_Gasto(QString::fromLatin1(e.Tipo))->Total));
    }
    for (const QString& columna : columnas)
        if (const T_Campo* c = vgcMiCol->Busca(columna)) vmaLeidos_[columna] = c->Valor();
}

// Gives 0 for a column that was not kept, is null or holds only blanks, so a missing amount drops
// out of the sums.
double FrmLAGA::fmd_Leido(const QString& psColumna) const {
    auto it = vmaLeidos_.find(psColumna);
    if (it == vmaLeidos_.end() || it->second.isNull() || it->second.toText().trimmed().isEmpty())
        return 0;
    return it->second.toDouble();
}

// Shows the panel for the subtype and opens or closes the kinds. For subtypes with open kinds it
// also works out the overall flag again and stores it, since a kind's own flag may have changed
// while its screen was open.
void FrmLAGA::Aplica_Subtipo() {
    const bool plan = vgsAccSubtipo == QLatin1String("ES");
    Frame(plan ? 1 : 0)->raise();
    const bool abiertas = plan || Clases_Abiertas();
    for (const Entrada& e : kEntradas)
        for (QWidget* w :
             std::initializer_list<QWidget*>{Boton(e.Boton), txtNumero(e.Boton), Etiqueta(e.Boton)})
            w->setEnabled(abiertas);
    // Under the plan, the flag is decided by Graba_Plan when the user saves, so it is not touched
    // here.
    if (plan || !Clases_Abiertas() || !fmb_Proyecto_Leido()) return;

    // One unfinished kind is enough to make the whole false: with four boxes checked and one
    // clear, BSLA_OKDG is stored as false.
    bool okdg = true;
    for (const Entrada& e : kEntradas)
        if (!Casilla(QString::fromLatin1(e.Casilla))->isChecked()) okdg = false;
    Actualiza_Campo(vgcMiCol, QStringLiteral("BSLA_OKDG"), okdg, 0, QString(), 0);
    Casilla(QStringLiteral("chkBSLAOKDG"))->setChecked(okdg);
    vgbOKDG = okdg;
    Actualiza_Justificacion(QStringLiteral("DE"));
}

QLineEdit* FrmLAGA::Campo_Total() const {
    return txtNumero(vgsAccSubtipo == QLatin1String("ES") ? 54 : 8);
}

// From the plan as typed and the other amounts as read, never from a box's
// two-decimal display.
void FrmLAGA::pm_Calcula_Totales() {
    // On the menu the stored total stands as it was read; under the plan the sum below takes its
    // place.
    vmdTotal_ = fmd_Leido(QStringLiteral("BSLA_IMPPRE"));
    if (vgsAccSubtipo == QLatin1String("ES")) {
        double suma = 0;
        // Boxes 24 to 38 are the middle column of the plan, bound to the columns ending in "3".
        // The first and third columns do not enter the total.
        for (int i = 24; i <= 38; ++i) suma += Lee_Importe(txtNumero(i)->text());
        // Writing the sum as an amount and reading it back rounds it to cents: 0.1 + 0.2 is
        // 0.30000000000000004 in binary and comes back as 0.3.
        vmdTotal_ = Lee_Importe(Escribe_Importe(suma, false));
        txtNumero(54)->setText(Escribe_Importe(vmdTotal_, true));
    }
    // The total less three amounts of the project's row, rounded in the same way. With a total of
    // 1000 and amounts of 200, 100 and 500, the result is 200.
    vmdJustificado_ = Lee_Importe(Escribe_Importe(
        vmdTotal_ - fmd_Leido(QStringLiteral("BSLA_INGENT")) -
            fmd_Leido(QStringLiteral("BSLA_INGPRO_J")) - fmd_Leido(QStringLiteral("BSLA_TOTAL")),
        false));
    txtNumero(58)->setText(Escribe_Importe(vmdJustificado_, true));
}

// Saves the form into the project's row and returns true only if the row was written. It uses
// vmdTotal_ and vmdJustificado_, so pm_Calcula_Totales has to run first.
bool FrmLAGA::pm_Graba_Datos(bool pbMensaje) {
    findChild<QLineEdit*>(QStringLiteral("txtNIF"))->setText(vgsEntNIF);
    findChild<QLineEdit*>(QStringLiteral("txtDISCRI"))->setText(vgsEntDiscri);
    findChild<QLineEdit*>(QStringLiteral("txtSUBTIPO"))->setText(vgsAccSubtipo);
    findChild<QLineEdit*>(QStringLiteral("txtIDAC"))->setText(QString::number(vgiAccId));
    // Without the project's row (or its granted row) there is nothing to
    // update; writing would add a row that only this screen knows.
    if (!fmb_Proyecto_Leido()) return false;
    if (!Fechas_Registro_Validas(this, vgcMiCol)) return false;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    datos.Guarda_Datos_Formulario(this, vgcMiCol);
    // Copying the form has just put the rounded text of the display boxes into the record; the
    // figures as read go back over it. The two computed amounts follow, and must, because
    // BSLA_IMPPRE can be among those restored.
    for (const auto& [columna, valor] : vmaLeidos_)
        if (T_Campo* c = vgcMiCol->Busca(columna)) c->Valor() = valor;
    if (T_Campo* c = vgcMiCol->Busca(QStringLiteral("BSLA_IMPPRE"))) c->Valor() = Value(vmdTotal_);
    if (T_Campo* c = vgcMiCol->Busca(QStringLiteral("BSLA_IJUS")))
        c->Valor() = Value(vmdJustificado_);
    // The totals the summaries add to never become Null.
    std::vector<QString> totales = {QStringLiteral("BSLA_IMPPRE")};
    for (const Entrada& e : kEntradas)
        totales.push_back(QString::fromLatin1(De_Tipo_Gasto(QString::fromLatin1(e.Tipo))->Total));
    for (const QString& columna : totales)
        if (T_Campo* c = vgcMiCol->Busca(columna))
            if (c->Valor().isNull() || c->Valor().toText().trimmed().isEmpty())
                c->Valor() = Value(0.0);
    const bool escrito = datos.Escribe_Registro(conexion, QStringLiteral("TBBSILPR_J"),
                                                vmsConsulta_, vgcMiCol, Clave_Proyecto());
    if (escrito && pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return escrito;
}

void FrmLAGA::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    switch (piIndice) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            Abre_Clase(piIndice);
            break;
        // Saves before leaving, because the unloading takes the total from the stored row and not
        // from the boxes. Button 10 goes straight to the leaving part.
        case 8:
            pm_Calcula_Totales();
            pm_Graba_Datos(false);
            [[fallthrough]];
        case 10:
            Formularios::Descarga(this);
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmMDALA"));
            break;
        case 9:
            Graba_Plan();
            break;
        default:
            break;
    }
}

// Opens the screen of the kind behind the button: "2" and "5" go to the staff screen, "1", "3" and
// "4" to the invoice screen. After the unloading only local and global values are used, none of
// this screen's members.
void FrmLAGA::Abre_Clase(int piBoton) {
    const Entrada& e = kEntradas[piBoton];
    const QString tipo = QString::fromLatin1(e.Tipo);
    const bool personal = tipo == QLatin1String("2") || tipo == QLatin1String("5");
    const QString pantalla = personal ? QStringLiteral("FrmLAGP") : QStringLiteral("FrmLAGC");
    // A screen this edition lacks leaves the user on the menu.
    if (!Formularios::Registrado(pantalla)) {
        Formularios::Aviso_No_Disponible(pantalla);
        return;
    }
    Formularios::Descarga(this);
    // Must be set before the screen is shown, because its constructor already reads the kind for
    // the title and the list.
    vgsTipoGasto = tipo;
    // The invoice screen takes 4 for each of its kinds; it sets that itself.
    if (personal) FrmLAGP::vmiTipo = 1;
    Formularios::Muestra(pantalla);
}

// Saves the plan, complete or not. An incomplete one needs the user's consent and is stored with
// its flag false.
void FrmLAGA::Graba_Plan() {
    if (!fmb_Proyecto_Leido()) {
        Muestra_Mensaje(Texto(8160), TI_Exclamacion);
        return;
    }
    vmbDatosCompletos_ = true;
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbDatosCompletos_ = false;
    }
    QCheckBox& okdg = *Casilla(QStringLiteral("chkBSLAOKDG"));
    // Both copies of the flag are changed before the write, since the check box is what goes into
    // the record. The old values are kept to put them back if the write fails.
    const bool okdgAntes = okdg.isChecked();
    const bool vgbOKDGAntes = vgbOKDG;
    okdg.setChecked(vmbDatosCompletos_);
    vgbOKDG = vmbDatosCompletos_;
    pm_Calcula_Totales();
    // The write reported its own failure; a plan not stored changes no flag.
    if (!pm_Graba_Datos(true)) {
        okdg.setChecked(okdgAntes);
        vgbOKDG = vgbOKDGAntes;
        return;
    }
    Actualiza_Justificacion(QStringLiteral("DE"));
}

// The project's expense total as its row holds it: a total typed or summed
// here but never stored goes nowhere.
std::optional<double> FrmLAGA::fmd_Total_Grabado() const {
    // An empty result means the total could not be learnt: no project, no connection, a failed
    // query or no row. It differs from 0, which is a real total and also stands for a stored null.
    if (!fmb_Proyecto_Leido()) return std::nullopt;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return std::nullopt;
    std::optional<double> total;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion, QStringLiteral("SELECT BSLA_IMPPRE FROM TBBSILPR_J") + kClave,
                    Clave_Proyecto())) {
        if (!rs->eof()) {
            const Value valor = rs->value(QStringLiteral("BSLA_IMPPRE"));
            total = valor.isNull() ? 0.0 : valor.toDouble();
        }
        rs->close();
    }
    return total;
}

void FrmLAGA::Form_Unload() {
    const std::optional<double> total = fmd_Total_Grabado();
    // Without a known total the action index keeps the figures it has, instead of having them
    // overwritten with 0.
    if (!total) return;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    RecordsetPtr rs;
    // This update comes first because the second one computes from the BSGAST it stores. With
    // BSGAST 1000, BSOFIN null, BSIPRO 100 and BSSUBV 600, BSJUS becomes 300.
    datos.RsADO(rs, conexion,
                QStringLiteral("UPDATE TBBSACCI SET BSGAST=? WHERE NIF=? AND DISCRI=? AND "
                               "SUBTIPO=? AND NUMEXP=? AND IDACCION=?"),
                {Value(*total), Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                 Value(int32_t(vgiAccExpediente)), Value(int32_t(vgiAccId))});
    // Other financing and own income are Null until the income screen is first
    // closed: they count 0, as there, so the justified amount is never lost.
    // Every amount it is made of is in cents, and so is the result: never the
    // remainder of a binary subtraction beside the project row's figure.
    datos.RsADO(
        rs, conexion,
        QStringLiteral("UPDATE TBBSACCI SET BSJUS=Round(Nz(BSGAST,0)-Nz(BSOFIN,0)-Nz(BSIPRO,0)"
                       "-Nz(BSSUBV,0), 2) WHERE NIF=? AND DISCRI=? AND NUMEXP=? AND IDACCION=?"),
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(int32_t(vgiAccExpediente)),
         Value(int32_t(vgiAccId))});
}
