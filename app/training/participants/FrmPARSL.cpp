/*
 * Runs a two-step form: a first frame picks one of four situations, and a detail frame covering
 * the same rectangle holds the block that belongs to it. The constructor creates the controls,
 * then binds them, reads the record and replays the stored letters through the same option
 * handlers a click uses. Hidden text boxes are the shared state: options write their one-letter
 * values there, and display, navigation and saving read them back. Typed codes get their
 * descriptions from look-ups, either on leaving the field or from a search window. Controls must
 * exist before binding, and the lists are filled only after the record is read.
 */
#include "app/training/participants/FrmPARSL.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/participants/SituacionCampos.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"
#include "platform/values/Value.h"

using namespace situacion;

namespace {

constexpr int kFila = 24;
// Top of row n inside a frame, leaving 30 pixels for the title and heading: row 0 starts at 30 and
// row 3 at 30 + 24 * 3 = 102.
int fila(int n) { return 30 + kFila * n; }

// A description the look-ups fill shows its whole text, wrapped, in blue and
// out of reach of the keyboard; its box stays the value the code reads and
// clears, out of sight.
QLabel* Descripcion(QLineEdit* pcCaja, QRect pcZona) {
    auto* l = kestro::ui::plainLabel(pcCaja->parentWidget());
    l->setObjectName(QStringLiteral("lblDescripcion"));
    l->setProperty("Index", pcCaja->property("Index"));
    l->setGeometry(pcZona);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette azul = l->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(azul);
    // The connection below reports only later changes, so text already in the box is copied once
    // here. From then on, clearing the box also empties the label.
    l->setText(pcCaja->text());
    QObject::connect(pcCaja, &QLineEdit::textChanged, l, &QLabel::setText);
    pcCaja->hide();
    return l;
}

}  // namespace

FrmPARSL::FrmPARSL(QWidget* parent)
    : PaginaCampos(QStringLiteral("TBBSPARTI"), QStringLiteral("SL"), false, parent) {
    Crea_Controles();
    Form_Load();
}

QGroupBox* FrmPARSL::Submarco(const QString& psNombre) const {
    return controles::Busca(submarcos_, psNombre);
}

// Reads the hidden box, not the radio buttons: one letter of "IDTB", or empty while nothing is
// chosen. Callers must handle the empty case.
QString FrmPARSL::Situacion() const { return Oculto("txtBSPASILA")->text(); }

// --- Building -----------------------------------------------------------------------

void FrmPARSL::Crea_Controles() {
    // The frames come first because the later steps look up the lists and fields they create: each
    // list's hidden code box goes into the list's own parent, and the search buttons take their
    // position from the code fields.
    Crea_Marco_Situacion();
    Crea_Marco_Desempleo();
    Crea_Marco_Trabajando();
    Crea_Marco_Beca();
    Crea_Marcos_Ocultos();
    Crea_Botones();
    Caja_Oculta(this, QStringLiteral("chkBSPAOKSL"), true);
    Caja_Oculta(this, QStringLiteral("chkBSPAOKDC"), true);
    for (const paginas::Lista_Codigos& l : kListas)
        Caja_Oculta(cmboDato(l.combo)->parentWidget(), QLatin1String(l.oculto));
    for (int i : kFechas) Vigila_Salida(txtDato(i));
    // These are the four code fields; Sale_Campo refreshes the description beside each. A new code
    // field needs an entry here, in Sale_Campo and in Valida_Codigos.
    for (int i : {2, 8, 11, 13}) Vigila_Salida(txtDato(i));
}

void FrmPARSL::Crea_Marco_Situacion() {
    QGroupBox* m = Marco(this, 0, QRect(8, 80, 769, 313), QStringLiteral("1 / 1"));
    Rotulo(m, 0, 0, QRect(8, 16, 753, 18))->setText(Texto(301).toUpper());
    Casilla(m, 0, QRect(8, 44, 16, 18));
    Rotulo(m, 1, 328, QRect(28, 44, 340, 18));
    auto* ayuda = new QToolButton(m);
    ayuda->setObjectName(QStringLiteral("BotonAyuda"));
    ayuda->setGeometry(372, 41, 24, 22);
    ayuda->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ayuda->setToolTip(Texto(523));
    connect(ayuda, &QToolButton::clicked, this, [] { Abre_Modal(QStringLiteral("FrmAYU")); });
    ayuda_ = ayuda;
    Casilla(m, 1, QRect(8, 72, 16, 18));
    Rotulo(m, 2, 329, QRect(28, 70, 730, 32))->setWordWrap(true);
    auto* sl = new QGroupBox(m);
    sl->setObjectName(QStringLiteral("FrameSL"));
    sl->setGeometry(8, 108, 520, 140);
    submarcos_[QStringLiteral("FrameSL")] = sl;
    gSituacion_ = new QButtonGroup(this);
    // The first gap is wider because option 0 has a second, two-line text from 28 to 58 under its
    // label, so option 1 starts at 62. The others follow at steps of 26.
    const int y[] = {10, 62, 88, 114};
    for (int k = 0; k < 4; ++k) {
        QRadioButton* o = Opcion(sl, k, QRect(8, y[k], 16, 18));
        // The button id is also the position of the option's letter in "IDTB", so the order of the
        // options cannot change without changing that string wherever it is used.
        gSituacion_->addButton(o, k);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            // toggled fires for the option losing the choice as well as for the one gaining it;
            // only the latter may set the situation.
            if (on) Elige_Situacion(k);
        });
    }
    Rotulo(sl, 3, 330, QRect(28, 10, 480, 18));
    Rotulo(sl, 4, 331, QRect(28, 28, 480, 30), false)->setWordWrap(true);
    Rotulo(sl, 5, 332, QRect(28, 62, 480, 18));
    Rotulo(sl, 6, 333, QRect(28, 88, 480, 18));
    Rotulo(sl, 7, 334, QRect(28, 114, 480, 18));
    QToolButton* siguiente = Boton_Pagina(m, 7, "SIGUIENTE", QRect(536, 248, 113, 57));
    siguiente->setText(Texto(9011));
    // Stays hidden until Elige_Situacion runs, since without a situation there is no detail frame
    // to go to.
    siguiente->hide();
    connect(siguiente, &QToolButton::clicked, this, [this] { Boton_Click(7); });
    for (const char* nombre :
         {"txtNIF", "txtDISCRI", "txtSUBTIPO", "txtNUMEXP", "txtIDAC", "txtIDSUBAC", "txtBSPASILA"})
        Caja_Oculta(m, QLatin1String(nombre));
}

void FrmPARSL::Crea_Marco_Desempleo() {
    QGroupBox* m = Marco(this, 1, QRect(8, 80, 769, 313), QStringLiteral("2 / 2"));
    Rotulo(m, 8, 0, QRect(8, 16, 753, 18))
        ->setText(Texto(330).toUpper() + " / " + Texto(332).toUpper());
    Rotulo(m, 9, 337, QRect(8, fila(0) + 2, 420, 18));
    Dato(m, 0, QRect(432, fila(0), 81, 0), 10, true);
    Rotulo(m, 10, 338, QRect(560, fila(0) + 2, 100, 18))->hide();
    // The years figure is never typed: Grabar works it out from the date in field 0. The box
    // exists so that the value is held with the other fields of the page.
    Numero(m, 0, QRect(664, fila(0), 57, 0), false)->hide();
    auto* pres = new QGroupBox(m);
    pres->setObjectName(QStringLiteral("FramePRES"));
    pres->setGeometry(8, fila(1), 753, 42);
    submarcos_[QStringLiteral("FramePRES")] = pres;
    Rotulo(pres, 11, 339, QRect(8, 4, 300, 18));
    gPrestacion_ = new QButtonGroup(this);
    for (int k = 4; k <= 6; ++k) {
        // Position, label and text all derive from the option number. Option 5 stands at x = 8 +
        // 200 * 1 = 208, with label 13 and text 341.
        const int x = 8 + 200 * (k - 4);
        QRadioButton* o = Opcion(pres, k, QRect(x, 22, 16, 18));
        gPrestacion_->addButton(o, k);
        Rotulo(pres, 8 + k, 336 + k, QRect(x + 20, 22, 176, 18), false);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            // Options 4, 5 and 6 stand for D, S and N: option 5 takes the character at position 1,
            // "S". Muestra_Situacion reverses this by adding 4 to the position found.
            if (on) Oculto("txtBSPAPRES")->setText(QStringLiteral("DSN").mid(k - 4, 1));
        });
    }
    Caja_Oculta(pres, QStringLiteral("txtBSPAPRES"));
    Casilla(m, 2, QRect(8, fila(3) - 4, 16, 18));
    Rotulo(m, 15, 343, QRect(28, fila(3) - 4, 400, 18));
    // The frame the tick shows starts below its box and ends above the page
    // button; its activity row takes three lines for the description.
    auto* tran = new QGroupBox(Texto(344).toUpper(), m);
    tran->setObjectName(QStringLiteral("FrameTRAN"));
    tran->setGeometry(8, fila(3) + 14, 753, 132);
    // Hidden by hand because the connection below acts only when the tick changes, and the box
    // starts unticked.
    tran->hide();
    submarcos_[QStringLiteral("FrameTRAN")] = tran;
    connect(chkDato(2), &QCheckBox::toggled, tran, &QWidget::setVisible);
    Rotulo(tran, 16, 248, QRect(8, 20, 330, 18));
    Dato(tran, 1, QRect(340, 18, 405, 0), 100);
    Rotulo(tran, 17, 345, QRect(8, 44, 330, 18));
    Dato(tran, 2, QRect(340, 42, 41, 0), 3, true);
    Descripcion(Dato(tran, 3, QRect(412, 42, 333, 0), 0), QRect(412, 43, 333, 43));
    Rotulo(tran, 18, 346, QRect(8, 88, 330, 18));
    Lista(tran, 0, QRect(340, 86, 405, 0));
    Rotulo(tran, 19, 347, QRect(8, 110, 330, 18));
    Lista(tran, 1, QRect(340, 108, 405, 0));
    QToolButton* b = Boton_Pagina(m, 8, "ANTERIOR", QRect(416, 248, 113, 57));
    b->setText(Texto(9010));
    connect(b, &QToolButton::clicked, this, [this] { Boton_Click(8); });
}

void FrmPARSL::Crea_Marco_Trabajando() {
    QGroupBox* m = Marco(this, 2, QRect(8, 80, 769, 313), QStringLiteral("2 / 2"));
    // The heading stands below the frame's top line, the rows below it.
    Rotulo(m, 20, 333, QRect(8, 16, 753, 18));
    // Rows a little taller than elsewhere: several labels take two lines, and
    // the activity description two lines before the last rows.
    auto f = [](int n) { return 34 + 26 * n + (n >= 7 ? 6 : 0); };
    // Labels are 27 high for two lines and start 3 above their row, so one line of text still sits
    // level with its field. Row 6 is at 34 + 26 * 6 = 190, so its label starts at 187.
    auto etiqueta = [&](int e, int texto, int x, int n, int ancho) {
        QLabel* l = Rotulo(m, e, texto, QRect(x, f(n) - 3, ancho, 27));
        l->setWordWrap(true);
    };
    etiqueta(21, 248, 8, 0, 190);
    Dato(m, 4, QRect(200, f(0), 561, 0), 100);
    etiqueta(22, 39, 8, 1, 190);
    Lista(m, 2, QRect(200, f(1), 240, 0));
    // The signal also fires when code changes the list, so loading or clearing it updates the
    // dependent tick box just as a user's choice does.
    connect(cmboDato(2), &QComboBox::currentIndexChanged, this, [this] { Forma_Juridica(); });
    Casilla(m, 3, QRect(460, f(1) + 2, 16, 18));
    etiqueta(23, 348, 480, 1, 200);
    etiqueta(24, 349, 8, 2, 190);
    Dato(m, 5, QRect(200, f(2), 561, 0), 100);
    etiqueta(25, 226, 8, 3, 190);
    Dato(m, 6, QRect(200, f(3), 561, 0), 100);
    etiqueta(26, 228, 8, 4, 190);
    Dato(m, 7, QRect(200, f(4), 105, 0), 15, true);
    etiqueta(27, 185, 312, 4, 66);
    Dato(m, 8, QRect(380, f(4), 45, 0), 5, true);
    Dato(m, 9, QRect(456, f(4), 176, 0), 0);
    Dato(m, 10, QRect(636, f(4), 125, 0), 0);
    etiqueta(28, 40, 8, 5, 190);
    Lista(m, 3, QRect(200, f(5), 200, 0));
    etiqueta(29, 351, 410, 5, 150);
    Lista(m, 4, QRect(561, f(5), 202, 0));
    etiqueta(30, 249, 8, 6, 190);
    Dato(m, 11, QRect(200, f(6), 41, 0), 3, true);
    // The label runs from 188 to 218 and row 7 starts at 34 + 26 * 7 + 6 = 222; without the extra
    // 6 the second line would run into that row.
    Descripcion(Dato(m, 12, QRect(272, f(6), 489, 0), 0), QRect(272, f(6) - 2, 489, 30));
    // The employment modality's entries are the longest of the page: its
    // row gives the lists the room of the labels, which take two lines.
    etiqueta(31, 346, 8, 7, 92);
    Lista(m, 5, QRect(102, f(7), 200, 0));
    etiqueta(33, 353, 306, 7, 96);
    Lista(m, 6, QRect(404, f(7), 357, 0));
    etiqueta(32, 352, 8, 8, 190);
    Dato(m, 13, QRect(200, f(8), 41, 0), 3, true);
    // Beside the page button: room for several lines downwards.
    Descripcion(Dato(m, 14, QRect(272, f(8), 138, 0), 0), QRect(272, f(8) + 2, 138, 56));
    QToolButton* b = Boton_Pagina(m, 9, "ANTERIOR", QRect(416, 248, 113, 57));
    b->setText(Texto(9010));
    connect(b, &QToolButton::clicked, this, [this] { Boton_Click(9); });
}

void FrmPARSL::Crea_Marco_Beca() {
    QGroupBox* m = Marco(this, 3, QRect(8, 80, 769, 313), QStringLiteral("2 / 2"));
    Rotulo(m, 34, 356, QRect(8, 16, 753, 18));
    Rotulo(m, 35, 337, QRect(8, fila(0) + 2, 420, 18));
    Dato(m, 15, QRect(432, fila(0), 81, 0), 10, true);
    Rotulo(m, 36, 338, QRect(560, fila(0) + 2, 100, 18))->hide();
    Numero(m, 1, QRect(664, fila(0), 57, 0), false)->hide();
    auto* moda = new QGroupBox(m);
    moda->setObjectName(QStringLiteral("FrameMODA"));
    moda->setGeometry(8, fila(1), 753, 26);
    submarcos_[QStringLiteral("FrameMODA")] = moda;
    Rotulo(moda, 37, 354, QRect(8, 4, 150, 18));
    gModalidad_ = new QButtonGroup(this);
    for (int k = 7; k <= 8; ++k) {
        // Options 7 and 8 stand at x = 160 and 320. The label and text numbers follow from k too:
        // option 7 has label 38 and text 355, option 8 has 39 and 356.
        const int x = 160 + 160 * (k - 7);
        QRadioButton* o = Opcion(moda, k, QRect(x, 4, 16, 18));
        gModalidad_->addButton(o, k);
        Rotulo(moda, 31 + k, 348 + k, QRect(x + 20, 4, 136, 18), false);
        connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) Elige_Modalidad(k);
        });
    }
    Caja_Oculta(moda, QStringLiteral("txtBSPAMODA"));
    // The sub-frames take the frame's width and end above the Anterior
    // button at its foot: their lists hold the longest Basque entries.
    const QRect zona(8, fila(2) + 4, 753, 162);
    // Rows inside the two sub-frames, counted from the sub-frame's own top. The sixth row starts
    // at 18 + 24 * 5 = 138, which still fits in the height of 162.
    auto y = [](int n) { return 18 + kFila * n; };
    auto fila_sub = [&](QWidget* marco, int e, int texto, int n) {
        Rotulo(marco, e, texto, QRect(8, y(n) + 2, 212, 18));
    };
    auto* contrato = new QGroupBox(Texto(355).toUpper(), m);
    contrato->setObjectName(QStringLiteral("FrameCONTRATO"));
    contrato->setGeometry(zona);
    // Both sub-frames occupy the same rectangle, so at most one may be visible. Elige_Modalidad
    // shows one and hides the other; until a modality is chosen both stay hidden.
    contrato->hide();
    submarcos_[QStringLiteral("FrameCONTRATO")] = contrato;
    fila_sub(contrato, 40, 357, 0);
    Dato(contrato, 16, QRect(224, y(0), 81, 0), 10, true);
    fila_sub(contrato, 41, 358, 1);
    Numero(contrato, 2, QRect(224, y(1), 57, 0), true);
    fila_sub(contrato, 42, 359, 2);
    Numero(contrato, 3, QRect(224, y(2), 57, 0), true);
    fila_sub(contrato, 43, 360, 3);
    Lista(contrato, 7, QRect(224, y(3), 240, 0));
    fila_sub(contrato, 44, 346, 4);
    Lista(contrato, 8, QRect(224, y(4), 240, 0));
    fila_sub(contrato, 45, 347, 5);
    Lista(contrato, 9, QRect(224, y(5), 240, 0));
    auto* beca = new QGroupBox(Texto(356).toUpper(), m);
    beca->setObjectName(QStringLiteral("FrameBECA"));
    beca->setGeometry(zona);
    beca->hide();
    submarcos_[QStringLiteral("FrameBECA")] = beca;
    fila_sub(beca, 46, 44, 0);
    Dato(beca, 17, QRect(224, y(0), 81, 0), 10, true);
    fila_sub(beca, 47, 45, 1);
    Dato(beca, 18, QRect(224, y(1), 81, 0), 10, true);
    fila_sub(beca, 48, 517, 2);
    Numero(beca, 4, QRect(224, y(2), 57, 0), true);
    fila_sub(beca, 49, 346, 3);
    Lista(beca, 10, QRect(224, y(3), 240, 0));
    fila_sub(beca, 50, 347, 4);
    Lista(beca, 11, QRect(224, y(4), 240, 0));
    // The percentage takes three characters and a comma, the weeks four digits.
    for (auto [i, decimal, limite] : {std::tuple{2, true, 3}, {3, false, 4}, {4, false, 4}}) {
        // The rule object is looked up as a child of the number box and used without a null test,
        // so this loop may name only boxes that were created with such a rule.
        auto* regla = txtNumero(i)->findChild<clsCampoNumero*>();
        regla->Decimal(decimal);
        regla->Limite(limite);
    }
    QToolButton* b = Boton_Pagina(m, 14, "ANTERIOR", QRect(416, 248, 113, 57));
    b->setText(Texto(9010));
    connect(b, &QToolButton::clicked, this, [this] { Boton_Click(14); });
}

void FrmPARSL::Crea_Marcos_Ocultos() {
    // Contract-specific and originating-project data: carried, never shown.
    QGroupBox* contrato = Marco(this, 4, QRect(8, 80, 769, 313), QString());
    QGroupBox* proyecto = Marco(this, 5, QRect(8, 80, 769, 313), QString());
    // These fields need real controls although nobody sees them: the record is loaded into and
    // saved from the page's controls, and pm_Estado_Contrato reads several of them to set its
    // flag. Their positions have no visible effect.
    for (int i = 19; i <= 23; ++i) Dato(contrato, i, QRect(8, 8 + 24 * (i - 19), 200, 0), 100);
    for (int i = 5; i <= 9; ++i) Numero(contrato, i, QRect(220, 8 + 24 * (i - 5), 100, 0), true);
    for (int i = 12; i <= 14; ++i) Lista(contrato, i, QRect(340, 8 + 24 * (i - 12), 300, 0));
    for (int i = 24; i <= 33; ++i) Dato(proyecto, i, QRect(8, 8 + 24 * (i - 24), 200, 0), 100);
    // The NIF, DNI and letter columns are shorter than the others.
    for (const auto& [i, largo] : {std::pair{27, 9}, {29, 9}, {30, 1}})
        txtDato(i)->setMaxLength(largo);
    Lista(proyecto, 15, QRect(340, 8, 300, 0));
    Lista(proyecto, 16, QRect(340, 32, 300, 0));
    Caja_Oculta(proyecto, QStringLiteral("txtBSPACEXP"));
    contrato->hide();
    proyecto->hide();
}

void FrmPARSL::Crea_Botones() {
    const Boton_Pie botones[] = {{1, 9016, "ACEPTAR", QRect(8, 400, 81, 57)},
                                 {4, 9012, "LIMPIAR", QRect(96, 400, 81, 57)},
                                 {5, 0, "RECOG", QRect(208, 400, 81, 57)},
                                 {0, 306, "DETALLE", kZonaMenu}};
    Pon_Botones(botones, [this](int i) { Boton_Click(i); });
    Boton(5)->setText(QStringLiteral("J"));
    Letra_Boton_J(Boton(5));
    Boton(5)->setToolTip(Texto(326));
    // Pairs each search button with its code field. BotonBuscar_Click holds the same pairing (0
    // with 2, 1 with 8, 2 with 11, 3 with 13), so both places must change together.
    const std::pair<int, QLineEdit*> codigos[] = {
        {0, txtDato(2)}, {1, txtDato(8)}, {2, txtDato(11)}, {3, txtDato(13)}};
    for (auto [i, codigo] : codigos) {
        // QRect::right() is the last pixel inside the box. Field 2, at 340 and 41 wide, ends at
        // 380, so its button starts at 383 and ends before the description at 412.
        const QRect zona(codigo->geometry().right() + 3, codigo->y(), 24, 21);
        QToolButton* b = Buscador(codigo->parentWidget(), i, zona);
        connect(b, &QToolButton::clicked, this, [this, i] { BotonBuscar_Click(i); });
    }
    // These boxes hold look-up results, not input; each is filled from the code field it belongs
    // to.
    for (int i : {3, 9, 10, 12, 14}) Bloquea(txtDato(i), true);
}

// --- Opening ------------------------------------------------------------------------

void FrmPARSL::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Enlaza_Combos();
    pm_Asigna_Campos();
    Pon_Barras(Texto_Participante());
    // If the record could not be read, the opening stops here: no list is filled and no situation
    // is shown. Grabar tests Leida() for the same reason.
    if (!Lee_Primera_Vez()) return;
    Formatea_Campos_Numero(this);
    Carga_Orden_Tabulacion(this);
    // Descriptions are derived from the codes, so this must follow the read that fills the code
    // fields.
    Valida_Codigos();
    pm_Carga_Combos();
    // The fourth situation is offered only when this value contains "92". Its option and label are
    // hidden together, and Boton_Click later uses the option's hidden state as the test for
    // whether the situation is available.
    const bool cuarta = vgsAccTipoJus.contains(QLatin1String("92"), Qt::CaseInsensitive);
    optDato(3)->setVisible(cuarta);
    Etiqueta(7)->setVisible(cuarta);
    // Comes after the read and the list loading because it works from the hidden boxes and from
    // the tick in chkDato(2).
    Muestra_Situacion();
    // Opening an unemployed situation without a benefit chooses "Ninguno" as
    // the user's click would; the opening did that, not the user, so leaving
    // does not ask about it.
    if (T_Campo* leido = vmcRegistro ? vmcRegistro->Busca(QStringLiteral("BSPAPRES")) : nullptr)
        if (leido->Valor().toText().isEmpty())
            leido->Valor() = kestro::Value(Oculto("txtBSPAPRES")->text());
    // Kept last so that the read-only state covers whatever the steps above have shown or enabled.
    if (vpbConsultaIntermedio) Consulta();
}

void FrmPARSL::pm_Enlaza_Combos() { Enlaza_Combos(kListas); }

void FrmPARSL::pm_Asigna_Campos() { Asigna_Campos(kEnlaces); }

void FrmPARSL::pm_Carga_Combos() {
    Carga_Combos(kListas);
    // Called explicitly because the list's signal fires only on a change: a list that stays
    // without a selection would otherwise leave the tick box as it was.
    Forma_Juridica();
}

void FrmPARSL::pm_Recoge_Codigos() { Recoge_Codigos(kListas); }

void FrmPARSL::Valida_Codigos() {
    Valida_CNAE(txtDato(2), txtDato(3));
    Valida_Municipio(txtDato(8), txtDato(9), txtDato(10));
    Valida_CNAE(txtDato(11), txtDato(12));
    Valida_CNO(txtDato(13), txtDato(14));
}

void FrmPARSL::pm_Lee_Participante() { Lee_Fila(); }

void FrmPARSL::Limpia_Opciones(QButtonGroup* pcGrupo) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop. The page's option handlers ignore unchecking, so the hidden letters survive
    // and callers clear them separately when needed.
    pcGrupo->setExclusive(false);
    for (QAbstractButton* b : pcGrupo->buttons()) b->setChecked(false);
    pcGrupo->setExclusive(true);
}

// The stored situation, benefit and modality select their options, as a
// user's choice does.
void FrmPARSL::Muestra_Situacion() {
    Frame(0)->raise();
    Frame(0)->setTitle(QStringLiteral("1 / 1"));
    for (int i = 1; i <= 5; ++i) Frame(i)->hide();
    Boton(7)->hide();
    const QString silla = Situacion(), pres = Oculto("txtBSPAPRES")->text(),
                  moda = Oculto("txtBSPAMODA")->text();
    // Unchecking first makes the later setChecked a real change. Without it, an option already
    // checked would emit no signal, and its detail frame and the next button would stay hidden.
    Limpia_Opciones(gSituacion_);
    Oculto("txtBSPASILA")->setText(silla);
    const int k = QStringLiteral("IDTB").indexOf(silla);
    // The length test is needed because indexOf finds an empty string at position 0, which would
    // select the first option, and would also accept a longer run such as "DT". For "T", k is 2
    // and option 2 is checked.
    if (silla.size() == 1 && k >= 0) optDato(k)->setChecked(true);
    const int p = QStringLiteral("DSN").indexOf(Oculto("txtBSPAPRES")->text());
    // pres is the value from before the situation was replayed, so an empty benefit is not handled
    // twice: Elige_Situacion has already chosen option 6 for it where one applies.
    if (!pres.isEmpty() && p >= 0) optDato(4 + p)->setChecked(true);
    Submarco("FrameCONTRATO")->hide();
    Submarco("FrameBECA")->hide();
    Limpia_Opciones(gModalidad_);
    Oculto("txtBSPAMODA")->setText(moda);
    if (moda == QLatin1String("C")) optDato(7)->setChecked(true);
    if (moda == QLatin1String("B")) optDato(8)->setChecked(true);
}

void FrmPARSL::Elige_Situacion(int k) {
    Boton(7)->show();
    for (int i = 1; i <= 3; ++i) Frame(i)->hide();
    Frame(0)->setTitle(QStringLiteral("1 / 2"));
    Oculto("txtBSPASILA")->setText(QStringLiteral("IDTB").mid(k, 1));
    Frame(k <= 1 ? 1 : k)->show();
    if (k <= 1) {
        Submarco("FrameTRAN")->setVisible(chkDato(2)->isChecked());
        // Checking option 6 runs its own handler, which writes "N" to the hidden box. A benefit
        // already stored is left alone.
        if (Oculto("txtBSPAPRES")->text().isEmpty()) optDato(6)->setChecked(true);
    }
    // The detail frame is already shown but lies underneath until Siguiente raises it. Being shown
    // matters to the save, since fmb_Fechas_Validas checks only dates in frames that are not
    // hidden.
    Frame(0)->raise();
}

void FrmPARSL::Elige_Modalidad(int k) {
    const bool contrato = k == 7;
    Oculto("txtBSPAMODA")->setText(contrato ? QStringLiteral("C") : QStringLiteral("B"));
    Submarco("FrameCONTRATO")->setVisible(contrato);
    Submarco("FrameBECA")->setVisible(!contrato);
    // Goes to the first date of the block just shown: field 16 for C, field 17 for B.
    txtDato(contrato ? 16 : 17)->setFocus();
}

void FrmPARSL::Forma_Juridica() {
    // Only entries beginning with A or B allow the tick. No selection counts as an empty text, so
    // the box is then unticked and disabled; in consultation it stays disabled whatever the entry.
    const QString letra = cmboDato(2)->currentIndex() < 0 ? QString() : cmboDato(2)->currentText();
    const bool laboral = letra.startsWith('A') || letra.startsWith('B');
    if (!laboral) chkDato(3)->setChecked(false);
    chkDato(3)->setEnabled(laboral && !vpbConsultaIntermedio);
}

void FrmPARSL::Siguiente() {
    const int marco = QStringLiteral("IDTB").indexOf(Situacion());
    // An empty situation must be stopped by its length: indexOf would return 0 for it and open the
    // frame for I.
    if (Situacion().size() != 1 || marco < 0) return;
    const int n = marco <= 1 ? 1 : marco;
    for (int i = 1; i <= 3; ++i) Frame(i)->setVisible(i == n);
    Frame(n)->raise();
    QLineEdit* foco = txtDato(n == 1 ? 0 : n == 2 ? 4 : 15);
    // The first field of a read-only page may refuse the keyboard, so focus moves only where it is
    // accepted.
    if (foco->focusPolicy() != Qt::NoFocus) foco->setFocus();
}

void FrmPARSL::Consulta() {
    Solo_Lectura();
    for (int b : {1, 4, 5}) Boton(b)->hide();
    // The detail and paging buttons remain, so both steps can still be read; what disappears is
    // saving, clearing, taking over a person and the searches.
    for (int b = 0; b <= 3; ++b) BotonBuscar(b)->hide();
}

// --- Events -------------------------------------------------------------------------

void FrmPARSL::Boton_Click(int piIndice) {
    if (Botones_Comunes(
            piIndice, [this] { Grabar(); }, [this] { pm_Limpia_Pantalla(); }))
        return;
    switch (piIndice) {
        case 5: {
            const T_RegistroPtr elegido = Elige_Persona(QStringLiteral("FRMPARSL"));
            if (!elegido) return;
            const int i = Indice_Campo(elegido, QStringLiteral("BSPASILA"));
            const QString silla = i > 0 ? elegido->Campo(i).Valor().toText() : QString();
            // Without the fourth situation a grant situation is not taken over.
            if (!(optDato(3)->isHidden() && silla == QLatin1String("B")))
                pm_Volcar_Solicitud(elegido);
            // isHidden() tells whether the option itself was hidden, regardless of whether the
            // page is on screen, so a fourth option that is not offered can never bring up the
            // next button.
            const bool elegida = optDato(0)->isChecked() || optDato(1)->isChecked() ||
                                 optDato(2)->isChecked() ||
                                 (!optDato(3)->isHidden() && optDato(3)->isChecked());
            Boton(7)->setVisible(elegida);
            break;
        }
        case 7:
            Siguiente();
            break;
        case 8:
        case 9:
        case 14:
            Frame(0)->raise();
            // Going back only brings the first frame to the front. The detail frame keeps its
            // contents and stays shown beneath it.
            break;
        default:
            break;
    }
}

void FrmPARSL::BotonBuscar_Click(int piIndice) {
    const QString formulario = piIndice == 1   ? QStringLiteral("FrmMuni")
                               : piIndice == 3 ? QStringLiteral("FrmCNO")
                                               : QStringLiteral("FrmCNAE");
    if (!Abre_Modal(formulario)) return;
    // Buttons 0 and 2 open the same window for two different fields, so the target depends on the
    // button and not on the window.
    QLineEdit* codigo = txtDato(piIndice == 0 ? 2 : piIndice == 1 ? 8 : piIndice == 2 ? 11 : 13);
    if (piIndice == 1) {
        // The window reports a choice through shared variables. The flag tells a choice from a
        // plain close, which must leave code and description untouched.
        if (!vgbMuniElegido) return;
        codigo->setText(vgsMuniCodigo);
        txtDato(9)->setText(vgsMuniNombre);
        txtDato(10)->setText(vgsMuniProvincia);
    } else if (piIndice == 3) {
        if (!vgbCnoElegido) return;
        codigo->setText(vgsCnoCodigo);
        txtDato(14)->setText(vgsCnoGrupo + " - " + vgsCnoDescripcion);
    } else {
        if (!vgbCnaeElegido) return;
        codigo->setText(vgsCnaeCodigo);
        txtDato(piIndice == 0 ? 3 : 12)->setText(vgsCnaeGrupo + " - " + vgsCnaeDescripcion);
    }
    codigo->setFocus();
}

void FrmPARSL::pm_Volcar_Solicitud(const T_RegistroPtr& pcRegistro) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseDG);
    if (!conexion) return;
    datos.Carga_Datos_Formulario(this, pcRegistro);
    // The descriptions are rebuilt from the codes just loaded; otherwise they would still describe
    // the previous ones.
    Valida_Codigos();
    const bool trabajo = chkDato(2)->isChecked();
    Muestra_Situacion();
    Submarco("FrameTRAN")->setVisible(trabajo && Frame(1)->isVisible());
    // Comes after the load so that the lists follow the new record's codes and the legal-form tick
    // is settled again.
    pm_Carga_Combos();
}

void FrmPARSL::Sale_Campo(QLineEdit* t) {
    // The field number decides the check. Dates are tested first; a code check also refills the
    // description boxes named beside it, and other fields pass without action.
    const int i = t->property("Index").toInt();
    if (Es_Fecha(i))
        Sale_Fecha(t);
    else if (i == 2)
        Valida_CNAE(t, txtDato(3));
    else if (i == 8)
        Valida_Municipio(t, txtDato(9), txtDato(10));
    else if (i == 11)
        Valida_CNAE(t, txtDato(12));
    else if (i == 13)
        Valida_CNO(t, txtDato(14));
}

void Registra_FrmPARSL() {
    Formularios::Registra(QStringLiteral("FrmPARSL"), [] { return new FrmPARSL; });
}
