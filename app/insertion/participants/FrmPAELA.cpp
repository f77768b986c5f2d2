// The participant detail: its frames and fields, the loading, the lists with
// their hidden code boxes, the option groups, the look-ups, clearing and the
// copy of a person already recorded.

#include "app/insertion/participants/FrmPAELA.h"

#include <QButtonGroup>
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

#include "app/insertion/participants/ParticipanteInsercion.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/CampoNumero.h"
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
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using kestro::ui::BarraNX2;

namespace {

// Marks text the user cannot edit: the descriptions beside a code and, when an existing
// participant is open, the DNI and its letter.
const QColor kAzul(0, 0, 255);
// Every single-line field takes this height. Dato, Lista and Buscar ignore the height in the
// rectangle they receive, which is why their callers pass 0 there.
constexpr int kAltoCampo = 21;
// The awareness module's four answers: this text and the three after it.
constexpr int kRespuestasModulo = 8310;

// Each list, its hidden bound box, the code width and its reference table.
struct Lista_Codigos {
    // The Index of the cmboDato, which is not the row's position in kListas: list 7 comes fourth.
    int combo;
    // Must be the same name that was given to Lista when the combo was built, because the box is
    // found again by this name.
    const char* oculto;
    // Goes to Selecciona_Codigo together with the stored code when the row is chosen.
    int ancho;
    // Read as UTF-8, unlike the column names, because one table name carries an ñ.
    const char* tabla;
    const char* codigo;
    // This column or the next one gives the list its texts, according to En_Euskera.
    const char* castellano;
    const char* euskera;
};
// In the order the stored codes are selected.
const Lista_Codigos kListas[] = {
    {0, "txtBSPASEXO", 1, "Tabla_Sexo", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {1, "txtBSPAPAIS", 2, "Tabla_Paises", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {2, "txtBSPATITU", 2, "T01_Titulaciones_Academicas", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {7, "txtBSPAFORJ", 1, "Tabla_Formas_Juridicas", "ID_LETRA", "NOMBRE_C", "NOMBRE_E"},
    {3, "txtBSPANTRA", 2, "T06_Tamaño_Empresa", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {4, "txtBSPAANTI", 2, "T11_Tiempo_Experiencia_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {5, "txtBSPACAPR", 2, "T09_Categoria_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {8, "txtBSPACTCO", 3, "Tabla_Tipo_Contrato", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {9, "txtBSPACJOR", 2, "Tabla_Jornada_Contrato", "CODIGO", "DESC_CAS", "DESC_EUS"},
};

// The position is the Index of optDato 0 to 3 and the string is what txtBSPAMSMA stores.
// Reordering them would change the meaning of the stored answers.
const char* const kModulos[] = {"RA", "DM", "DC", "NR"};
// Same idea for the second option group, shifted by four: "I" is optDato 4, "D" is 5 and "T" is 6.
const char* const kSituaciones[] = {"I", "D", "T"};

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted while
// all are turned off. The buttons still emit toggled(false): the optDato handlers ignore it, but
// those of the contract pairs write "N" in their hidden box.
void Apaga(QButtonGroup* pcGrupo) {
    pcGrupo->setExclusive(false);
    for (QAbstractButton* b : pcGrupo->buttons()) b->setChecked(false);
    pcGrupo->setExclusive(true);
}

// The option of a group that holds psValor among paValores; none for another value.
template <size_t N>
int Opcion_De(const char* const (&paValores)[N], const QString& psValor) {
    // With kModulos, "DC" gives 2, while an empty string matches nothing and gives -1.
    for (size_t i = 0; i < N; ++i)
        if (psValor == QLatin1String(paValores[i])) return int(i);
    return -1;
}

}  // namespace

// The order matters. The frames must exist before the Crea_ methods, which take them from Marcos_
// as parents, and Form_Load comes last because it looks up the finished controls by name and
// index.
FrmPAELA::FrmPAELA(QWidget* parent) : Pantalla(parent) {
    for (int i = 0; i < 4; ++i) {
        auto* m = new QGroupBox(this);
        m->setObjectName(QStringLiteral("Frame"));
        m->setProperty("Index", i);
        // The four frames lie exactly on top of one another, so the one in front is the page the
        // user sees. They form two pairs, 0 with 1 and 2 with 3, each titled as pages 1 and 2.
        m->setGeometry(4, 74, 780, 326);
        m->setAutoFillBackground(true);
        m->setTitle(i % 2 == 0 ? QStringLiteral("1 / 2") : QStringLiteral("2 / 2"));
        Marcos_[i] = m;
    }
    Crea_Marco0();
    Crea_Marco1();
    Crea_Marco2();
    Crea_Marco3();
    Crea_Botones();
    Form_Load();
}

// --- Layout -------------------------------------------------------------------

QLabel* FrmPAELA::Rotulo(QWidget* pcPadre, int piTexto, QRect pcZona, bool pbNegrita) {
    // The label is created without a caption. It only keeps its text number, and pm_Carga_Pantalla
    // later turns that number into the text of the current language.
    auto* e = kestro::ui::plainLabel(pcPadre);
    e->setObjectName(QStringLiteral("Etiqueta"));
    e->setProperty("Texto", piTexto);
    e->setGeometry(pcZona);
    e->setFont(controles::Letra(pbNegrita));
    return e;
}

// Builds a single-line field and files it in Datos_ under its index. The object name and the Index
// property together identify it, and Control finds it through them when the columns are assigned.
QLineEdit* FrmPAELA::Dato(QWidget* pcPadre, int piIndice, QRect pcZona, int piLargo,
                          bool pbCentrado) {
    auto* t = new QLineEdit(pcPadre);
    t->setObjectName(QStringLiteral("txtDato"));
    t->setProperty("Index", piIndice);
    t->setGeometry(pcZona.x(), pcZona.y(), pcZona.width(), kAltoCampo);
    t->setMaxLength(piLargo);
    if (pbCentrado) t->setAlignment(Qt::AlignCenter);
    // The screen watches the events of the fields that can be typed in. Bloqueado takes this
    // filter off again.
    t->installEventFilter(this);
    Datos_[piIndice] = t;
    return t;
}

// The texts beside a code: blue, locked, out of the tab order.
QLineEdit* FrmPAELA::Bloqueado(QWidget* pcPadre, int piIndice, QRect pcZona) {
    // 32767 is the normal maximum of a QLineEdit, so a description is not cut short by a column's
    // length.
    QLineEdit* t = Dato(pcPadre, piIndice, pcZona, 32767, false);
    t->removeEventFilter(this);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    QPalette p = t->palette();
    p.setColor(QPalette::Text, kAzul);
    t->setPalette(p);
    return t;
}

// Shares the name txtDato and the same run of indices with the single-line fields, but is kept in
// Memos_. Indices 7 and 12 are of this kind and have to be reached through txtMemo.
QPlainTextEdit* FrmPAELA::Memo(QWidget* pcPadre, int piIndice, QRect pcZona, int piLargo) {
    auto* m = new QPlainTextEdit(pcPadre);
    m->setObjectName(QStringLiteral("txtDato"));
    m->setProperty("Index", piIndice);
    m->setGeometry(pcZona);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of writing a tab character in the text.
    m->setTabChangesFocus(true);
    // A text box of several lines still takes no more than its column holds.
    Limita_Memo(m, piLargo);
    Memos_[piIndice] = m;
    return m;
}

// Builds the visible list together with its hidden box. The box is what is bound to the column and
// holds the code; the list only shows the row for it.
QComboBox* FrmPAELA::Lista(QWidget* pcPadre, int piIndice, QRect pcZona, const char* psOculto) {
    auto* c = new QComboBox(pcPadre);
    c->setObjectName(QStringLiteral("cmboDato"));
    c->setProperty("Index", piIndice);
    c->setGeometry(pcZona.x(), pcZona.y(), pcZona.width(), kAltoCampo);
    Combos_[piIndice] = c;
    Caja_Oculta(pcPadre, QString::fromLatin1(psOculto));
    return c;
}

// The boxes are filed by name, so a name may be used once only: a second box with the same name
// would take the first one's place in Ocultos_.
QLineEdit* FrmPAELA::Caja_Oculta(QWidget* pcPadre, const QString& psNombre) {
    auto* t = new QLineEdit(pcPadre);
    t->setObjectName(psNombre);
    t->hide();
    Ocultos_[psNombre] = t;
    return t;
}

// Only the position of the rectangle counts, as the button is always 24 wide. The index decides
// which search screen opens and which fields receive its result.
QAbstractButton* FrmPAELA::Buscar(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* b = new QToolButton(pcPadre);
    b->setObjectName(QStringLiteral("BotonBuscar"));
    b->setProperty("Index", piIndice);
    b->setGeometry(pcZona.x(), pcZona.y(), 24, kAltoCampo);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(b, &QToolButton::clicked, this, [this, piIndice] { BotonBuscar_Click(piIndice); });
    Buscadores_[piIndice] = b;
    return b;
}

void FrmPAELA::Crea_Marco0() {
    QGroupBox* m = Marcos_[0];
    Rotulo(m, 320, QRect(8, 16, 600, 18));
    const int izq = 8, campo = 92, der = 410, campoDer = 545;
    // Rows are 24 apart starting at 36, so row 4 lies at 132. The lines below it are measured from
    // there: municipio 178, origen 204 and modulos 250.
    auto fila = [](int n) { return 36 + 24 * n; };
    Rotulo(m, 309, QRect(izq, fila(0) + 2, 80, 18));
    Dato(m, 0, QRect(campo, fila(0), 80, 0), 8, true);
    Dato(m, 1, QRect(campo + 84, fila(0), 24, 0), 1, true);
    Rotulo(m, 310, QRect(der, fila(0) + 2, 130, 18));
    Lista(m, 0, QRect(campoDer, fila(0), 220, 0), "txtBSPASEXO");
    Rotulo(m, 23, QRect(izq, fila(1) + 2, 80, 18));
    Dato(m, 2, QRect(campo, fila(1), 300, 0), 50, false);
    Rotulo(m, 311, QRect(der, fila(1) + 2, 130, 18));
    Dato(m, 5, QRect(campoDer, fila(1), 90, 0), 10, true);
    Rotulo(m, 24, QRect(izq, fila(2) + 2, 80, 18));
    Dato(m, 3, QRect(campo, fila(2), 300, 0), 50, false);
    Rotulo(m, 228, QRect(der, fila(2) + 2, 130, 18));
    Dato(m, 6, QRect(campoDer, fila(2), 120, 0), 15, true);
    Rotulo(m, 25, QRect(izq, fila(3) + 2, 80, 18));
    Dato(m, 4, QRect(campo, fila(3), 300, 0), 50, false);
    auto casilla = [this](QWidget* padre, int indice, QRect zona) {
        auto* k = new QCheckBox(padre);
        k->setObjectName(QStringLiteral("chkDato"));
        k->setProperty("Index", indice);
        k->setGeometry(zona);
        k->setFont(controles::Letra(true));
        Casillas_[indice] = k;
        return k;
    };
    casilla(m, 0, QRect(der, fila(3), 300, 21));
    Rotulo(m, 184, QRect(izq, fila(4) + 2, 80, 18));
    Memo(m, 7, QRect(campo, fila(4), 300, 40), 100);
    Rotulo(m, 190, QRect(der, fila(4) + 2, 130, 18));
    Dato(m, 13, QRect(campoDer, fila(4), 220, 0), 50, false);
    // Leaves 46 instead of 24 because the address box beside row 4 is 40 high.
    const int municipio = fila(4) + 46;
    Rotulo(m, 185, QRect(izq, municipio + 2, 80, 18));
    Dato(m, 8, QRect(campo, municipio, 50, 0), 5, true);
    Buscar(m, 0, QRect(campo + 52, municipio, 0, 0));
    Bloqueado(m, 9, QRect(campo + 80, municipio, 150, 0));
    Bloqueado(m, 10, QRect(campo + 234, municipio, 66, 0));
    Rotulo(m, 186, QRect(der, municipio + 2, 130, 18));
    Dato(m, 11, QRect(campoDer, municipio, 50, 0), 5, true);
    const int origen = municipio + 26;
    for (int i : {1, 2}) {
        QCheckBox* k = casilla(m, i, QRect(izq, origen + 22 * (i - 1), 390, 21));
        // Uses clicked and not toggled, so ticking the box from code does not run chkDato_Click.
        // Code that changes these boxes has to set the list and the text box itself or call the
        // method.
        connect(k, &QCheckBox::clicked, this, [this, i] { chkDato_Click(i); });
    }
    // This list and the text box on the next line occupy the same place. The two origin boxes
    // decide which of them is shown, and both store their value in txtBSPAPAIS.
    Lista(m, 1, QRect(der, origen, 355, 0), "txtBSPAPAIS");
    Memo(m, 12, QRect(der, origen, 355, 42), 50);
    const int modulos = origen + 46;
    Rotulo(m, 645, QRect(izq, modulos + 2, 150, 18));
    auto* modulo = new QButtonGroup(m);
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(m);
        o->setObjectName(QStringLiteral("optDato"));
        o->setProperty("Index", i);
        // Fills two columns row by row: option 3 lands at x 465, 20 below option 1.
        o->setGeometry(i % 2 == 0 ? 160 : 465, modulos + 20 * (i / 2), 300, 20);
        modulo->addButton(o);
        Opciones_[i] = o;
        // Only turning an option on counts. Because it listens to toggled, an option set from code
        // also writes its answer to the hidden box.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optDato_Click(i);
        });
    }
    // Two lines in Basque, clear of the frame's line below them.
    Rotulo(m, 315, QRect(izq, modulos + 40, 395, 30))->setWordWrap(true);
    Lista(m, 2, QRect(der, modulos + 44, 355, 0), "txtBSPATITU");
    // These values have no field of their own on the screen, yet they need a control because
    // record and form are matched through the Tag of each control.
    for (const char* nombre : {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtNUMEXP", "txtIDAC",
                               "txtIDSUBAC", "txtBSPAPACO", "txtBSPAMSMA"})
        Caja_Oculta(m, QString::fromLatin1(nombre));
    // Hidden number field: it carries a value of the record and is emptied with the personal data.
    auto* edad = new QLineEdit(m);
    edad->setObjectName(QStringLiteral("txtNumero"));
    edad->setProperty("Index", 0);
    edad->hide();
    Numeros_[0] = edad;
    // Hidden boxes for three flags of the record, kept in OKs_ by name and apart from the chkDato
    // boxes.
    for (const char* nombre : {"chkBSPAOKDE", "chkBSPAOKSL", "chkBSPAOKSLF"}) {
        auto* k = new QCheckBox(m);
        k->setObjectName(QString::fromLatin1(nombre));
        k->hide();
        OKs_[QString::fromLatin1(nombre)] = k;
    }
}

void FrmPAELA::Crea_Marco1() {
    QGroupBox* m = Marcos_[1];
    // pm_Carga_Pantalla puts the text of labels with this property in capitals.
    Rotulo(m, 301, QRect(8, 20, 760, 18))->setProperty("Mayusculas", true);
    auto* riesgo = new QCheckBox(m);
    riesgo->setObjectName(QStringLiteral("chkDato"));
    riesgo->setProperty("Index", 3);
    riesgo->setGeometry(8, 44, 700, 21);
    riesgo->setFont(controles::Letra(true));
    Casillas_[3] = riesgo;
    QLabel* explica = Rotulo(m, 654, QRect(28, 64, 740, 30), false);
    explica->setWordWrap(true);
    explica->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    Rotulo(m, 649, QRect(8, 104, 380, 18));
    Dato(m, 14, QRect(400, 102, 90, 0), 10, true);
    Rotulo(m, 481, QRect(8, 140, 760, 18))->setProperty("Mayusculas", true);
    auto* situacion = new QButtonGroup(m);
    // The indices carry on from the four answers of the first frame, so one array and one handler,
    // optDato_Click, serve both groups.
    for (int i = 4; i <= 6; ++i) {
        auto* o = new QRadioButton(m);
        o->setObjectName(QStringLiteral("optDato"));
        o->setProperty("Index", i);
        o->setGeometry(8, i == 4 ? 164 : 184 + 26 * (i - 4), 500, 20);
        o->setFont(controles::Letra(true));
        situacion->addButton(o);
        Opciones_[i] = o;
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optDato_Click(i);
        });
    }
    Rotulo(m, 331, QRect(28, 184, 740, 18), false);
    // Final places of the last two options, under the explanatory line at 184. The move keeps the
    // size given in the loop and changes only the position.
    Opciones_[5]->move(8, 208);
    Opciones_[6]->move(8, 234);
    // Two separate values: Form_Load always sets the first to "D", while the second follows the
    // option chosen above.
    Caja_Oculta(m, QStringLiteral("txtBSPASILA"));
    Caja_Oculta(m, QStringLiteral("txtBSPASILAF"));
}

void FrmPAELA::Crea_Marco2() {
    QGroupBox* m = Marcos_[2];
    Rotulo(m, 333, QRect(8, 20, 600, 18));
    const int campo = 265;
    auto fila = [](int n) { return 46 + 24 * n; };
    // Text numbers in row order: entry n is the label of row n, so a new row has to be inserted
    // here and in the positions below.
    const int textos[] = {248, 39, 349, 226, 228, 185, 40, 351, 249, 346, 352};
    for (int n = 0; n < 11; ++n) Rotulo(m, textos[n], QRect(8, fila(n) + 2, 255, 18));
    Dato(m, 21, QRect(campo, fila(0), 400, 0), 100, false);
    Lista(m, 7, QRect(campo, fila(1), 200, 0), "txtBSPAFORJ");
    // Number 7 here has nothing to do with list 7 on the same row, as boxes and lists are kept in
    // separate maps.
    auto* laboral = new QCheckBox(m);
    laboral->setObjectName(QStringLiteral("chkDato"));
    laboral->setProperty("Index", 7);
    laboral->setGeometry(campo + 210, fila(1), 200, 21);
    laboral->setFont(controles::Letra(true));
    Casillas_[7] = laboral;
    Dato(m, 22, QRect(campo, fila(2), 400, 0), 100, false);
    Dato(m, 23, QRect(campo, fila(3), 400, 0), 100, false);
    Dato(m, 24, QRect(campo, fila(4), 120, 0), 15, false);
    Dato(m, 25, QRect(campo, fila(5), 50, 0), 5, true);
    // Search button 1 fills the three fields 25, 26 and 27: code, name and province.
    Buscar(m, 1, QRect(campo + 52, fila(5), 0, 0));
    Bloqueado(m, 26, QRect(campo + 80, fila(5), 200, 0));
    Bloqueado(m, 27, QRect(campo + 284, fila(5), 116, 0));
    Lista(m, 3, QRect(campo, fila(6), 300, 0), "txtBSPANTRA");
    Lista(m, 4, QRect(campo, fila(7), 300, 0), "txtBSPAANTI");
    Dato(m, 28, QRect(campo, fila(8), 40, 0), 3, true);
    Buscar(m, 2, QRect(campo + 42, fila(8), 0, 0));
    Bloqueado(m, 29, QRect(campo + 70, fila(8), 330, 0));
    Lista(m, 5, QRect(campo, fila(9), 300, 0), "txtBSPACAPR");
    Dato(m, 30, QRect(campo, fila(10), 40, 0), 3, true);
    Buscar(m, 3, QRect(campo + 42, fila(10), 0, 0));
    Bloqueado(m, 31, QRect(campo + 70, fila(10), 330, 0));
}

void FrmPAELA::Crea_Marco3() {
    QGroupBox* m = Marcos_[3];
    Rotulo(m, 304, QRect(8, 20, 600, 18));
    const int campo = 265;
    auto fila = [](int n) { return 46 + 24 * n; };
    const int textos[] = {360, 44, 45, 179, 327, 648};
    for (int n = 0; n < 6; ++n) Rotulo(m, textos[n], QRect(8, fila(n) + 2, 255, 18));
    Rotulo(m, 655, QRect(8, fila(6) + 2, 255, 32))->setWordWrap(true);
    Lista(m, 8, QRect(campo, fila(0), 300, 0), "txtBSPACTCO");
    Dato(m, 19, QRect(campo, fila(1), 90, 0), 10, true);
    Dato(m, 20, QRect(campo, fila(2), 90, 0), 10, true);
    Lista(m, 9, QRect(campo, fila(3), 300, 0), "txtBSPACJOR");
    auto* horas = new QLineEdit(m);
    horas->setObjectName(QStringLiteral("txtNumero"));
    horas->setProperty("Index", 1);
    horas->setGeometry(campo, fila(4), 90, kAltoCampo);
    horas->setAlignment(Qt::AlignRight);
    // Only this number field gets the numeric behaviour installed; number field 0 is hidden and is
    // not typed in.
    clsCampoNumero::Instala(horas);
    Numeros_[1] = horas;
    // Radio buttons with the same parent exclude one another by default. Separate groups keep the
    // two pairs independent although all four buttons belong to this frame.
    auto* seis = new QButtonGroup(m);
    auto* registrado = new QButtonGroup(m);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(m);
        o->setObjectName(QStringLiteral("optContrato6m"));
        o->setProperty("Index", i);
        o->setGeometry(campo + 70 * i, fila(5), 66, 20);
        o->setFont(controles::Letra(true));
        seis->addButton(o);
        Seis_Meses_[i] = o;
        // Runs on both turning on and turning off and looks only at the first option. Whatever is
        // not a checked first option becomes "N", even when neither is checked, which is why
        // Form_Load puts the read values back afterwards.
        connect(o, &QRadioButton::toggled, this, [this](bool) {
            Oculto("txtCONTRATO6M")->setText(Seis_Meses_[0]->isChecked() ? "S" : "N");
        });
        // The contract-registered pair has no place on the screen.
        auto* r = new QRadioButton(m);
        r->setObjectName(QStringLiteral("optContrato"));
        r->setProperty("Index", i);
        r->hide();
        registrado->addButton(r);
        Registrado_[i] = r;
        // The same rule for the hidden pair: any change rewrites the box as "S" or "N" from the
        // first option alone.
        connect(r, &QRadioButton::toggled, this, [this](bool) {
            Oculto("txtCONTRATOREG")->setText(Registrado_[0]->isChecked() ? "S" : "N");
        });
    }
    Dato(m, 15, QRect(campo, fila(6), 90, 0), 10, true);
    auto* aviso = kestro::ui::plainLabel(m);
    aviso->setObjectName(QStringLiteral("Aviso"));
    // Starts at 238 and ends at x 678, just clear of the page button that stands at 680.
    aviso->setGeometry(8, fila(8), 670, 48);
    aviso->setFrameShape(QFrame::Box);
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setFont(controles::Letra(true));
    aviso->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    aviso->setProperty("Texto", 656);
    Caja_Oculta(m, QStringLiteral("txtCONTRATO6M"));
    Caja_Oculta(m, QStringLiteral("txtCONTRATOREG"));
}

// Creates every button from one table. The number in the first column is the index that
// Boton_Click receives, so the order of the rows has no effect on what a button does.
void FrmPAELA::Crea_Botones() {
    struct Entrada {
        int boton;
        int marco;  // -1 the bottom row
        const char* icono;
        QRect zona;
    };
    const Entrada botones[] = {
        {1, -1, "ACEPTAR", QRect(8, 404, 81, 57)},
        {4, -1, "LIMPIAR", QRect(96, 404, 81, 57)},
        // The page buttons keep clear of the menu's, the Basque captions being longer.
        {5, -1, "RECOG", QRect(184, 404, 81, 57)},
        {2, -1, "ANTERIOR", QRect(404, 404, 92, 57)},
        {3, -1, "SIGUIENTE", QRect(500, 404, 96, 57)},
        {0, -1, "DETALLE", QRect(604, 404, 180, 57)},
        {7, 1, "SIGUIENTE", QRect(680, 262, 89, 57)},
        {8, 2, "ANTERIOR", QRect(680, 200, 89, 57)},
        {9, 2, "SIGUIENTE", QRect(680, 262, 89, 57)},
        {10, 3, "ANTERIOR", QRect(680, 262, 89, 57)},
    };
    for (const Entrada& e : botones) {
        // Buttons with a frame number belong to that frame and appear and disappear with it; those
        // with -1 belong to the screen and stay visible below all the frames.
        auto* b = new QToolButton(e.marco < 0 ? static_cast<QWidget*>(this) : Marcos_[e.marco]);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", e.boton);
        b->setGeometry(e.zona);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        b->setProperty("Icono", QString::fromLatin1(e.icono));
        b->setIcon(Icono_Recurso(QString::fromLatin1(e.icono)));
        const int indice = e.boton;
        connect(b, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[e.boton] = b;
    }
    // This button shows a bare letter as its caption, set in pm_Carga_Pantalla, and gets its own
    // font treatment.
    Letra_Boton_J(Botones_[5]);
}

// --- Accessors -------------------------------------------------------------------

QLineEdit* FrmPAELA::txtDato(int i) const { return controles::Busca(Datos_, i); }
// Finds the text boxes of several lines, which share the txtDato numbering but are not in Datos_.
QPlainTextEdit* FrmPAELA::txtMemo(int i) const { return controles::Busca(Memos_, i); }
QLineEdit* FrmPAELA::txtNumero(int i) const { return controles::Busca(Numeros_, i); }
QComboBox* FrmPAELA::cmboDato(int i) const { return controles::Busca(Combos_, i); }
QCheckBox* FrmPAELA::chkDato(int i) const { return controles::Busca(Casillas_, i); }
QRadioButton* FrmPAELA::optDato(int i) const { return controles::Busca(Opciones_, i); }
QRadioButton* FrmPAELA::optContrato6m(int i) const { return controles::Busca(Seis_Meses_, i); }
QAbstractButton* FrmPAELA::Boton(int i) const { return controles::Busca(Botones_, i); }
QAbstractButton* FrmPAELA::BotonBuscar(int i) const { return controles::Busca(Buscadores_, i); }
QGroupBox* FrmPAELA::Frame(int i) const { return controles::Busca(Marcos_, i); }
// The callers here use the result without testing it, so the name has to be one that Caja_Oculta
// has registered.
QLineEdit* FrmPAELA::Oculto(const QString& psNombre) const {
    return controles::Busca(Ocultos_, psNombre);
}
QCheckBox* FrmPAELA::chkOK(const QString& psNombre) const {
    return controles::Busca(OKs_, psNombre);
}

// Tells which page the user sees without keeping a variable for it. QWidget::raise moves a widget
// to the end of its parent's children, so the frame with the highest position is in front. Just
// after construction that is frame 3.
int FrmPAELA::Marco_Delante() const {
    // The frame that is last among the screen's children is drawn on top.
    int delante = -1, posicion = -1;
    const QObjectList& hijos = children();
    for (const auto& [i, m] : Marcos_) {
        // A frame that is not a child of the screen gives -1 and can never win; with no candidate
        // the result stays -1.
        const int p = int(hijos.indexOf(m));
        if (p > posicion) {
            posicion = p;
            delante = i;
        }
    }
    return delante;
}

// --- Loading --------------------------------------------------------------------

void FrmPAELA::Form_Load() {
    kestro::ui::WaitCursor reloj;
    // Set while the stored values are being put on the screen, so that optDato_Click does not show
    // its message for an answer that was read and not chosen.
    vmbCargando = true;
    pm_Enlaza_Combos();
    // Has to come before the reading, because Carga_Datos_Formulario relies on the column names
    // stored in the Tag of each control.
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Lee_Participante();
    Formatea_Campos_Numero(this);
    Carga_Orden_Tabulacion(this);
    // The descriptions beside the codes are not bound to any column, so they are looked up once
    // the codes have been read.
    Valida_Codigos();
    // Follows the reading because each list chooses its row from the code in its hidden box.
    pm_Carga_Combos();
    // Replaces whatever was read in this box, whichever mode the screen is in.
    Oculto("txtBSPASILA")->setText(QStringLiteral("D"));
    // Turning an option on writes the same code back to its box. A stored code that matches no
    // option leaves the group off and the box untouched, as the handler ignores options being
    // turned off.
    Pon_Opciones(Oculto("txtBSPAMSMA")->text(), Oculto("txtBSPASILAF")->text());
    // Chooses one of an S/N pair and leaves both off for any other value. It takes the value from
    // a copy because the handlers rewrite the hidden box while the buttons change.
    const auto par = [](std::map<int, QRadioButton*>& pcPar, const QString& psValor) {
        Apaga(pcPar[0]->group());
        if (psValor == QLatin1String("S")) pcPar[0]->setChecked(true);
        if (psValor == QLatin1String("N")) pcPar[1]->setChecked(true);
    };
    // The hidden boxes keep what was read when no option matches it.
    const QString registrado = Oculto("txtCONTRATOREG")->text();
    const QString seis = Oculto("txtCONTRATO6M")->text();
    par(Registrado_, registrado);
    par(Seis_Meses_, seis);
    Oculto("txtCONTRATOREG")->setText(registrado);
    Oculto("txtCONTRATO6M")->setText(seis);
    if (vgsModo == QLatin1String("A")) {
        Pon_Titulo_Participante(QString(), QString(), QString(), QString(), QString());
        // In mode "A" the record has been read as well, but only the personal data are emptied
        // here; the fields of the last two frames keep what was loaded.
        pm_Limpia_Datos_Personales();
        // Undoes what pm_Bloquea_DNI does, so the identity can be typed: writable, normal colours
        // and back in the tab order.
        for (QLineEdit* t : {txtDato(0), txtDato(1)}) {
            t->setReadOnly(false);
            t->setPalette(QPalette());
            t->setFocusPolicy(Qt::StrongFocus);
        }
    } else {
        pm_Bloquea_DNI();
    }
    Pon_Estado(0, true);
    // optDato_Click sets this only when an option is turned on. With no situation stored it never
    // ran, so the button's state is settled here.
    Boton(7)->setVisible(optDato(6)->isChecked());
    vmbCargando = false;
}

void FrmPAELA::pm_Enlaza_Combos() {
    // The list is shared beyond this screen, so it is emptied first; otherwise pairs from an
    // earlier filling would stay in it.
    vgaEnlacesCombo.clear();
    for (const Lista_Codigos& l : kListas)
        vgaEnlacesCombo.append({cmboDato(l.combo), Oculto(QString::fromLatin1(l.oculto))});
}

namespace {
// The bound controls in their order, each with its column and tab position; a
// hidden code box takes the position of its list.
struct Enlace {
    const char* control;  // name, or array name with index >= 0
    int indice;
    // Column of TBBSPARTI. pm_Asigna_Campos stores it in the Tag of the control.
    const char* columna;
    // The hundreds follow the frames: 101 onwards for the first, 201 for the second, 301 for the
    // third and 401 for the fourth. Hidden values without a list stay mostly below 100.
    int orden;
};
// The order is significant: kPrimeroSituacion is a position in this array. Counting from 0, entry
// 22 is txtBSPAMSMA, so adding or removing an entry before it means changing that constant too.
const Enlace kEnlaces[] = {
    {"txtNIF", -1, "BSPANIFP", 1},           {"txtDISCRI", -1, "BSPADISP", 2},
    {"txtSUBTIPO", -1, "BSPASUB", 3},        {"txtNUMEXP", -1, "BSPANEXP", 4},
    {"txtIDAC", -1, "BSPAIDAC", 5},          {"txtIDSUBAC", -1, "BSPAIDSA", 6},
    {"txtDato", 0, "BSPADNI", 101},          {"txtDato", 1, "BSPALETR", 102},
    {"txtDato", 2, "BSPANOM", 103},          {"txtDato", 3, "BSPAAPE1", 104},
    {"txtDato", 4, "BSPAAPE2", 105},         {"txtBSPASEXO", -1, "BSPASEXO", 106},
    {"txtDato", 5, "BSPAFENA", 107},         {"txtNumero", 0, "BSPAEDAD", 7},
    {"txtDato", 6, "BSPATELF", 108},         {"chkDato", 0, "BSPADICA", 109},
    {"txtDato", 7, "BSPADIRE", 110},         {"txtDato", 8, "BSPAMUNI", 111},
    {"txtDato", 11, "BSPACP", 113},          {"txtDato", 13, "BSPAMAIL", 114},
    {"txtBSPAPACO", -1, "BSPAPACO", 115},    {"txtBSPAPAIS", -1, "BSPAPAIS", 117},
    {"txtBSPAMSMA", -1, "BSPAMSMA", 119},    {"txtBSPATITU", -1, "BSPATITU", 123},
    {"chkDato", 3, "BSPARIES", 201},         {"txtBSPASILA", -1, "BSPASILA", 202},
    {"txtDato", 14, "BSPAFEDP", 203},        {"txtBSPASILAF", -1, "BSPASILAF", 204},
    {"txtDato", 21, "BSPANEMTF", 301},       {"txtBSPAFORJ", -1, "BSPAFORJF", 302},
    {"chkDato", 7, "BSPALABOF", 315},        {"txtDato", 22, "BSPAPECOF", 303},
    {"txtDato", 23, "BSPADOMSF", 304},       {"txtDato", 24, "BSPATFNEF", 305},
    {"txtDato", 25, "BSPAMUNEF", 306},       {"txtBSPANTRA", -1, "BSPANTRAF", 308},
    {"txtBSPAANTI", -1, "BSPAANTIF", 309},   {"txtDato", 28, "BSPACNAEF", 310},
    {"txtBSPACAPR", -1, "BSPACAPRF", 312},   {"txtDato", 30, "BSPACCNOF", 313},
    {"txtBSPACTCO", -1, "BSPACTCOF", 401},   {"txtDato", 19, "BSPACFEIF", 402},
    {"txtDato", 20, "BSPACFEFF", 403},       {"txtDato", 15, "BSPACFECF", 408},
    {"txtBSPACJOR", -1, "BSPACJORF", 404},   {"txtNumero", 1, "BSPACHJOF", 405},
    {"txtCONTRATOREG", -1, "BSPACREG", 409}, {"txtCONTRATO6M", -1, "BSPAC6M", 406},
    {"chkBSPAOKDE", -1, "BSPAOKDE", 90},     {"chkBSPAOKSL", -1, "BSPAOKSL", 91},
    {"chkBSPAOKSLF", -1, "BSPAOKSLF", 92},
};
// The first of kEnlaces that pm_Desasigna_Situacion unbinds.
constexpr int kPrimeroSituacion = 22;

// The untagged controls' places in the tab order.
struct Orden {
    const char* control;
    int indice;
    int orden;
};
// Only a tab position is given here, no column. A list has the same number as its hidden box:
// cmboDato 7 and txtBSPAFORJ are both 302. The bottom buttons come last, from 501.
const Orden kOrdenes[] = {
    {"cmboDato", 0, 106},      {"BotonBuscar", 0, 112}, {"chkDato", 1, 115},
    {"chkDato", 2, 116},       {"cmboDato", 1, 117},    {"txtDato", 12, 124},
    {"optDato", 0, 119},       {"optDato", 1, 120},     {"optDato", 2, 121},
    {"optDato", 3, 122},       {"cmboDato", 2, 123},    {"optDato", 4, 204},
    {"optDato", 5, 205},       {"optDato", 6, 206},     {"Boton", 7, 207},
    {"cmboDato", 7, 302},      {"BotonBuscar", 1, 307}, {"cmboDato", 3, 308},
    {"cmboDato", 4, 309},      {"BotonBuscar", 2, 311}, {"cmboDato", 5, 312},
    {"BotonBuscar", 3, 314},   {"Boton", 8, 316},       {"Boton", 9, 317},
    {"cmboDato", 8, 401},      {"cmboDato", 9, 404},    {"optContrato6m", 0, 406},
    {"optContrato6m", 1, 407}, {"Boton", 10, 410},      {"Boton", 1, 501},
    {"Boton", 4, 502},         {"Boton", 5, 503},       {"Boton", 2, 504},
    {"Boton", 3, 505},         {"Boton", 0, 506},
};
}  // namespace

// Serves twice: on loading, and after pm_Desasigna_Situacion to bind everything again. Running it
// again is harmless, as it only sets the same properties.
void FrmPAELA::pm_Asigna_Campos() {
    for (const Enlace& e : kEnlaces) {
        // The result is used at once, so each name and index in the tables must match a control
        // already created.
        QWidget* w = Control(this, QString::fromLatin1(e.control), e.indice);
        w->setProperty("Tag", QString::fromLatin1(e.columna));
        w->setProperty("TabIndex", e.orden);
    }
    for (const Orden& o : kOrdenes)
        Control(this, QString::fromLatin1(o.control), o.indice)->setProperty("TabIndex", o.orden);
}

// Takes the column away from everything from the module answer onwards, so a record copied next
// does not overwrite the situation, company and contract already on the screen. pm_Asigna_Campos
// must follow, or those fields stay unbound.
void FrmPAELA::pm_Desasigna_Situacion() {
    for (size_t i = kPrimeroSituacion; i < std::size(kEnlaces); ++i) {
        const Enlace& e = kEnlaces[i];
        // The qualification lies after the starting position but is copied with the person, so it
        // keeps its column.
        if (QLatin1String(e.control) == QLatin1String("txtBSPATITU")) continue;
        Control(this, QString::fromLatin1(e.control), e.indice)->setProperty("Tag", QString());
    }
}

void FrmPAELA::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    // The third bar is left empty here and filled by Pon_Titulo_Participante.
    Pon_Barras_Titulo(this,
                      {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre, QString()});
    Pon_Titulo_Participante(vgsParDNI, vgsParLetra, vgsParNombre, vgsParApe1, vgsParApe2);
    for (QLabel* e : findChildren<QLabel*>()) {
        const int texto = e->property("Texto").toInt();
        // Labels without the property give 0 and keep the text they have, so labels of other
        // origin inside the screen are not blanked.
        if (texto <= 0) continue;
        e->setText(e->property("Mayusculas").toBool() ? Texto(texto).toUpper() : Texto(texto));
    }
    const std::pair<int, int> casillas[] = {{0, 312}, {1, 313}, {2, 314}, {3, 328}, {7, 348}};
    for (auto [i, t] : casillas) chkDato(i)->setText(Texto(t));
    // The four answers have consecutive texts, 8310 to 8313.
    for (int i = 0; i < 4; ++i) optDato(i)->setText(Texto(kRespuestasModulo + i));
    optDato(4)->setText(Texto(330));
    optDato(5)->setText(Texto(332));
    optDato(6)->setText(Texto(333));
    optContrato6m(0)->setText(Texto(9008));
    optContrato6m(1)->setText(Texto(9009));
    // Button 5 is missing from this table because its caption is a fixed letter; its translated
    // text becomes the tooltip.
    const std::pair<int, int> botones[] = {{0, 306},  {1, 9016}, {2, 9010}, {3, 9011}, {4, 9012},
                                           {7, 9011}, {8, 9010}, {9, 9011}, {10, 9010}};
    for (auto [b, t] : botones) Boton(b)->setText(Texto(t));
    Boton(5)->setText(QStringLiteral("J"));
    Boton(5)->setToolTip(Texto(326));
}

void FrmPAELA::Pon_Titulo_Participante(const QString& psDNI, const QString& psLetra,
                                       const QString& psNombre, const QString& psApe1,
                                       const QString& psApe2) {
    BarraNX2* barra = nullptr;
    // The bars share one object name, so the one for the participant is told apart by Index 2.
    for (auto* b : findChildren<BarraNX2*>(QStringLiteral("BarraNX2")))
        if (b->property("Index").toInt() == 2) barra = b;
    if (!barra) return;
    barra->setColor(4);
    // A new participant has no identity yet and gets a general title. As soon as a DNI is passed,
    // even in mode "A", the title shows the person.
    barra->setTitulo(vgsModo == QLatin1String("A") && psDNI.isEmpty()
                         ? Texto(305)
                         : psDNI + psLetra + " - " + psNombre + " " + psApe1 + " " + psApe2);
}

void FrmPAELA::pm_Lee_Participante() {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    // Without a connection the fields stay as they are and Form_Load carries on with its remaining
    // steps.
    if (!conexion) return;
    // The record stays in the global vgcMiCol after the method ends; it is null when none is
    // obtained, and then nothing is put on the form.
    vgcMiCol = datos.Lee_Registro(conexion, QStringLiteral("TBBSPARTI"),
                                  "SELECT * FROM TBBSPARTI" + Condicion_Proyecto(true),
                                  Clave_Participante(vgsParDNI));
    if (vgcMiCol) datos.Carga_Datos_Formulario(this, vgcMiCol);
}

// Refreshes the locked descriptions from the codes beside them, for the participant's municipality
// and for the company's municipality, activity and occupation. Call it after any change of the
// codes made from code.
void FrmPAELA::Valida_Codigos() {
    Valida_Municipio(txtDato(8), txtDato(9), txtDato(10));
    Valida_Municipio(txtDato(25), txtDato(26), txtDato(27));
    Valida_CNAE(txtDato(28), txtDato(29));
    Valida_CNO(txtDato(30), txtDato(31));
}

// Refills every list and then chooses the rows from the hidden boxes. The refill loses the current
// choice, so a caller that wants to keep it must first move it to the boxes, as
// pm_Volcar_Recuperado does.
void FrmPAELA::pm_Carga_Combos() {
    const bool euskera = En_Euskera();
    for (const Lista_Codigos& l : kListas) {
        QComboBox* c = cmboDato(l.combo);
        // Lasts for one turn of the loop, so emptying and filling the list sends no change signals
        // from it.
        QSignalBlocker bloqueo(c);
        c->clear();
        Carga_Combo(c, QString::fromUtf8(l.tabla), QString::fromLatin1(l.codigo),
                    QString::fromLatin1(euskera ? l.euskera : l.castellano), QString(), QString(),
                    true);
        // Seniority offers its table's first two rows only.
        if (l.combo == 4)
            while (c->count() > 3) c->removeItem(c->count() - 1);
    }
    pm_Selecciona_Codigos();
}

void FrmPAELA::pm_Selecciona_Codigos() {
    for (const Lista_Codigos& l : kListas) {
        Selecciona_Codigo(cmboDato(l.combo), Oculto(QString::fromLatin1(l.oculto))->text(),
                          l.ancho);
    }
    // One code governs two controls: "1" shows the country list, "2" shows the free text, and any
    // other value hides both and leaves both boxes unticked.
    const QString origen = Oculto("txtBSPAPACO")->text();
    const bool comunitario = origen == QLatin1String("1");
    const bool otro = origen == QLatin1String("2");
    // Setting the boxes from code does not emit clicked, so chkDato_Click does not run and the
    // visibility is set by hand below.
    chkDato(1)->setChecked(comunitario);
    chkDato(2)->setChecked(otro);
    cmboDato(1)->setVisible(comunitario);
    // With origin "2" the shared box holds free text and not a country code, so whatever the loop
    // above selected from it is dropped.
    if (!comunitario) cmboDato(1)->setCurrentIndex(-1);
    txtMemo(12)->setVisible(otro);
    // The same hidden box txtBSPAPAIS feeds the list as a code and this field as text, depending
    // on the origin.
    txtMemo(12)->setPlainText(otro ? Oculto("txtBSPAPAIS")->text() : QString());
}

// Turns each group off before choosing, so an unknown or empty code leaves no option on. For
// example "T" is at position 2 and checks optDato 6.
void FrmPAELA::Pon_Opciones(const QString& psModulo, const QString& psSituacion) {
    Apaga(optDato(0)->group());
    const int modulo = Opcion_De(kModulos, psModulo);
    if (modulo >= 0) optDato(modulo)->setChecked(true);
    Apaga(optDato(4)->group());
    const int situacion = Opcion_De(kSituaciones, psSituacion);
    if (situacion >= 0) optDato(4 + situacion)->setChecked(true);
}

// Makes boxes 1 and 2 exclude each other while still allowing both to be off, which a radio group
// would not. For other indices it does nothing.
void FrmPAELA::chkDato_Click(int piIndice) {
    if (piIndice == 1) {
        if (chkDato(1)->isChecked()) {
            // Unticking from code does not call this method again, so the other control has to be
            // hidden and emptied here.
            chkDato(2)->setChecked(false);
            txtMemo(12)->hide();
            txtMemo(12)->clear();
            cmboDato(1)->show();
        } else {
            // Only hides the list; its choice remains and shows again if the box is ticked once
            // more.
            cmboDato(1)->hide();
        }
    } else if (piIndice == 2) {
        if (chkDato(2)->isChecked()) {
            chkDato(1)->setChecked(false);
            cmboDato(1)->hide();
            cmboDato(1)->setCurrentIndex(-1);
            txtMemo(12)->show();
        } else {
            txtMemo(12)->hide();
        }
    }
}

void FrmPAELA::optDato_Click(int piIndice) {
    if (piIndice <= 3) {
        Oculto("txtBSPAMSMA")->setText(QLatin1String(kModulos[piIndice]));
        if (piIndice == 3) {
            // The first time answer 3 is turned on during loading, it uses up the flag instead of
            // showing the message. Later choices by the user do show it.
            if (vmbCargando)
                vmbCargando = false;
            else
                Muestra_Mensaje(Texto(8116), TI_Informacion);
        }
        return;
    }
    // The forward button of the second frame is offered only for the last situation, "T".
    Boton(7)->setVisible(piIndice == 6);
    // Options 4 to 6 map to positions 0 to 2 of kSituaciones.
    Oculto("txtBSPASILAF")->setText(QLatin1String(kSituaciones[piIndice - 4]));
}

void FrmPAELA::BotonBuscar_Click(int piIndice) {
    // Buttons 0 and 1 open the same municipality search; only the fields that receive the answer
    // differ.
    const char* formulario = piIndice <= 1 ? "FrmMuni" : piIndice == 2 ? "FrmCNAE" : "FrmCNO";
    // A negative result is taken to mean the screen could not be opened, and the user is told so.
    if (Formularios::Muestra_Modal(QString::fromLatin1(formulario)) < 0) {
        Formularios::Aviso_No_Disponible(QString::fromLatin1(formulario));
        return;
    }
    switch (piIndice) {
        case 0:
        case 1: {
            // The search screen answers through global variables. When nothing was picked, the
            // fields keep their previous values.
            if (!vgbMuniElegido) return;
            // The code, name and province have consecutive indices: 8, 9, 10 for the participant
            // and 25, 26, 27 for the company.
            const int base = piIndice == 0 ? 8 : 25;
            txtDato(base)->setText(vgsMuniCodigo);
            txtDato(base + 1)->setText(vgsMuniNombre);
            txtDato(base + 2)->setText(vgsMuniProvincia);
            txtDato(base)->setFocus();
            break;
        }
        case 2:
            if (!vgbCnaeElegido) return;
            txtDato(28)->setText(vgsCnaeCodigo);
            txtDato(29)->setText(vgsCnaeGrupo + " - " + vgsCnaeDescripcion);
            txtDato(28)->setFocus();
            break;
        default:
            if (!vgbCnoElegido) return;
            txtDato(30)->setText(vgsCnoCodigo);
            txtDato(31)->setText(vgsCnoGrupo + " - " + vgsCnoDescripcion);
            txtDato(30)->setFocus();
            break;
    }
}

// Empties the personal data and leaves the last two frames alone. It is run on loading a new
// participant, after the record has been read.
void FrmPAELA::pm_Limpia_Datos_Personales() {
    // The identity is emptied only for a new participant; otherwise it belongs to the open record.
    if (vgsModo == QLatin1String("A")) {
        txtDato(0)->clear();
        txtDato(1)->clear();
    }
    // An index may be a single-line field or a text box of several lines, so both accessors are
    // asked and a missing one is skipped. The range reaches index 14, which stands in the second
    // frame.
    for (int i = 2; i <= 14; ++i) {
        if (QLineEdit* t = txtDato(i)) t->clear();
        if (QPlainTextEdit* m = txtMemo(i)) m->clear();
    }
    txtNumero(0)->clear();
    for (int i = 0; i <= 3; ++i) {
        chkDato(i)->setChecked(false);
        // Called by hand because setChecked does not emit clicked; for 1 and 2 it hides the list
        // and the text box.
        chkDato_Click(i);
    }
    for (int i = 0; i <= 2; ++i) cmboDato(i)->setCurrentIndex(-1);
    // Turning the options off does not touch this box, as their handler acts only when one is
    // turned on. Without this line the old answer would remain stored in it.
    Oculto("txtBSPAMSMA")->clear();
    Apaga(optDato(0)->group());
}

void FrmPAELA::pm_Bloquea_DNI() {
    for (QLineEdit* t : {txtDato(0), txtDato(1)}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        QPalette p = t->palette();
        p.setColor(QPalette::Text, kAzul);
        // Keeps the field white, so the locked identity is marked by its blue text alone.
        p.setColor(QPalette::Base, Qt::white);
        t->setPalette(p);
    }
    // isVisibleTo asks whether the field would show once the screen is shown, so it also works
    // during construction, before anything is on display.
    if (txtDato(2)->isVisibleTo(this)) txtDato(2)->setFocus();
}

// Puts the personal data of a recorded person on the form and keeps the situation, company and
// contract entered so far. The bindings of those fields are removed only while the record is
// loaded.
void FrmPAELA::pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    // The lists' current choices go to their boxes first, so the refill below
    // chooses them again.
    pm_Recoge_Codigos();
    pm_Desasigna_Situacion();
    datos.Carga_Datos_Formulario(this, pcRegistro);
    // Gives every control its column again; from here on the whole form is bound as after loading.
    pm_Asigna_Campos();
    // The copied municipality code needs its name and province again, since the record fills only
    // the code.
    Valida_Codigos();
    pm_Carga_Combos();
}
