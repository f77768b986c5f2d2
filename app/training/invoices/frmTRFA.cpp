/*
 * Builds and drives the external-expenses screen of a training action as a stack of overlapping
 * frames, of which Al_Frente raises the one to work in: VAT regime (4), invoice list (0), invoice
 * (1), teacher list (2), teacher (3), work report (6) and certificate (7). Controls are filed by
 * number or name in member tables, and their Tag names the database column they stand for. Buttons
 * come together in Boton_Click and BotonIVA_Click, while leaving a field passes through
 * eventFilter to Deja_Dato or Deja_Numero. The arithmetic and most table work lie in the facturas
 * functions. Globals such as vgiFilaGrid and vgiPantalla hold the selected row and the place in
 * the walk through the screens, and Form_Unload stores the action's cost.
 */
#include "app/training/invoices/frmTRFA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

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
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/Strings.h"
#include "app/training/invoices/ImportesFacturas.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

using controles::Campo;
using controles::Color_Texto;
using controles::Nuevo;
using kestro::ui::ListGrid;
using listas::Bandera_Celda;
using listas::Texto_Celda;

namespace {

// The registry knows the form by this name: Registra_frmTRFA registers it and pm_Menu_Principal
// unloads it, so both must use the same text.
const QString kPantalla = QStringLiteral("frmTRFA");
// Under our two title bars, which are taller than the design's.
const QRect kMarco(7, 48, 769, 410);
// The top is 48 + 119 = 167. A row of the invoice frame that reaches below its first 119 pixels is
// covered while a teacher frame is in front.
const QRect kMarcoBajo(7, 167, 769, 292);
const QRect kMarcoParte(8, 48, 769, 410);

// Windows colour values, &H00BBGGRR.
QColor Ole(uint32_t bgr) { return kestro::ui::colorFromOle(bgr); }

// Whole numbers: the prorrata, the hours invoiced, the years and hours taught.
bool Entero(int n) { return n == 6 || n == 8 || n == 10 || n == 12; }
int Limite(int n) {
    if (n == 10) return 2;
    if (n == 11) return 5;
    if (n == 12) return 4;
    return kLimiteCampoNumero;
}
// The typed fields of the work report. The gaps at 25 and 30 are deliberate: those hold products,
// and leaving them must not start a calculation.
bool Del_Parte(int n) { return (n >= 19 && n <= 24) || (n >= 26 && n <= 29) || n == 31; }

// The invoice frame's fields in their tab order, each under its caption: the
// upper part, which stays in view above the teacher frames (its rows 26 pixels
// apart end above them, 119 pixels below the frame's top), and the lower part.
// The captions are small enough for the longer Basque ones, on two lines where
// needed. The code lists come last in the walk.
const Campo kFactura[] = {
    {Campo::Dato, 0, {70, 20, 60, 22}, 5, "GA81NDOC", {6, {8, 20, 60, 24}, 52}},
    {Campo::Entero, 12, {645, 20, 60, 22}, 4, "GA81HOFA", {46, {532, 20, 110, 24}, 564}},
    {Campo::Dato, 2, {490, 46, 270, 22}, 100, "GA81TGEO", {37, {370, 46, 118, 24}, 131}},
    {Campo::Numero, 0, {120, 72, 100, 22}, 0, "GA81IMPO", {9, {8, 72, 110, 24}, 266}, true},
    {Campo::Memo, 1, {490, 72, 270, 44}, 100, "GA81IGEV", {36, {370, 72, 118, 24}, 131}},
    {Campo::Numero, 1, {280, 96, 100, 22}, 0, nullptr, {40, {8, 96, 270, 24}, 268}, true},
    {Campo::Dato, 3, {110, 132, 650, 22}, 100, "GA81CONC", {10, {8, 132, 100, 24}, 58}},
    {Campo::Dato, 4, {110, 158, 90, 22}, 9, "GA81NIFP", {11, {8, 158, 100, 24}, 59}},
    {Campo::Dato, 5, {290, 158, 470, 22}, 50, "GA81PROV", {12, {210, 158, 78, 24}, 60}},
    {Campo::Numero, 2, {180, 184, 90, 22}, 0, "GA81IMFA", {38, {8, 184, 170, 24}, 267}},
    {Campo::Numero, 5, {390, 184, 90, 22}, 0, "GA81IIVA", {13, {280, 184, 108, 24}, 551}},
    {Campo::Numero, 11, {600, 184, 60, 22}, 5, "GA81IMPU", {45, {490, 184, 108, 24}, 61}},
    {Campo::Dato, 6, {440, 210, 320, 22}, 100, "GA81FPEO", {39, {320, 210, 118, 24}, 131}},
    {Campo::Dato, 7, {110, 236, 80, 22}, 10, "GA81FECF", {15, {8, 236, 100, 24}, 141}},
    {Campo::Dato, 8, {300, 236, 80, 22}, 10, "GA81FECP", {16, {200, 236, 98, 24}, 63}},
    {Campo::Dato, 9, {470, 236, 120, 22}, 15, "GA81NFAC", {17, {390, 236, 78, 24}, 64}},
    {Campo::Dato, 10, {110, 262, 650, 22}, 100, "GA81LUBI", {18, {8, 262, 100, 24}, 142}},
    {Campo::Numero, 3, {120, 290, 70, 22}, 0, "GA81LSTO", {19, {8, 290, 110, 24}, 76}},
    {Campo::Numero, 4, {690, 290, 70, 22}, 0, "GA81LSSO", {20, {200, 284, 480, 24}, 77}},
    {Campo::Lista, 0, {272, 20, 250, 22}, 0, nullptr, {7, {140, 20, 130, 24}, 53}},
    {Campo::Lista, 1, {110, 46, 250, 22}, 0, nullptr, {8, {8, 46, 100, 24}, 54}},
    {Campo::Lista, 2, {110, 210, 200, 22}, 0, nullptr, {14, {8, 210, 100, 24}, 62}},
};

// A teacher's fields: the person and the subjects (entity and activity lie in
// one place, one of them shown), the hours and the cost block, and last in the
// walk the title and its degree.
const Campo kProfesor[] = {
    {Campo::Dato, 11, {50, 20, 80, 22}, 8, "PE81DNI", {22, {8, 22, 40, 20}, 21}},
    {Campo::Dato, 12, {132, 20, 24, 22}, 1, "PE81LETR", {}},
    {Campo::Dato, 13, {230, 20, 220, 22}, 50, "PE81NOM", {23, {168, 22, 60, 20}, 23}},
    {Campo::Dato, 14, {90, 46, 250, 22}, 50, "PE81APE1", {24, {8, 48, 80, 20}, 24}},
    {Campo::Dato, 15, {430, 46, 250, 22}, 50, "PE81APE2", {25, {350, 48, 80, 20}, 25}},
    {Campo::Dato, 16, {180, 98, 580, 22}, 100, "PE81FCOM", {27, {8, 100, 170, 20}, 85}},
    {Campo::Dato, 17, {180, 98, 580, 22}, 100, "PE81ENTI", {28, {8, 100, 170, 20}, 86}},
    {Campo::Dato, 18, {180, 124, 580, 22}, 100, "PE81ACTI", {29, {8, 126, 170, 20}, 87}},
    {Campo::Entero, 6, {700, 150, 50, 22}, 0, "PE81ANIF", {30, {600, 150, 100, 20}, 88}},
};
// Kept apart from kProfesor because these fields are built inside the cost box, so their positions
// count from that box's corner and not from the teacher frame's.
const Campo kCostesProfesor[] = {
    {Campo::Numero, 7, {210, 18, 80, 22}, 0, "PE81COST", {31, {8, 20, 200, 20}, 89}},
    {Campo::Entero, 8, {210, 46, 80, 22}, 0, "PE81HIMP", {33, {8, 48, 180, 20}, 143}},
    {Campo::Numero, 9, {330, 46, 110, 22}, 0, "PE81IMPU", {}, true},
    {Campo::Numero, 13, {210, 74, 80, 22}, 0, "PE81THDG", {48, {8, 76, 180, 20}}},
    {Campo::Numero, 14, {330, 74, 110, 22}, 0, "PE81CEIM", {}, true},
};
// The lists name no column of their own; the hidden boxes txtTITUPRIN and txtDIPLOMATURA carry
// PE81TITU and PE81DILI instead.
const Campo kListasProfesor[] = {
    {Campo::Lista, 3, {140, 72, 260, 22}, 0, nullptr, {26, {8, 74, 130, 20}, 84}},
    {Campo::Lista, 4, {405, 72, 355, 22}, 0, nullptr, {}},
};

}  // namespace

// The steps depend on each other: the controls must exist before their Tags, captions and rows can
// be set, and the invoice list must be loaded before its row count can choose the opening frame.
// With invoices the form opens on their list, without them on the VAT regime.
frmTRFA::frmTRFA(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    // The detail starts as for an invoice without codes.
    for (int i = 0; i <= 2; ++i) Cambia_Combo(i);
    pm_Enlaza_Combos();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Facturas();
    Carga_Orden_Tabulacion(this);
    pm_Carga_Regimen_IVA();
    if (facturas_->rowCount() > 0) {
        // Rows count from 1 and 0 means none remembered. A remembered row beyond the end is pulled
        // back: 5 with three invoices selects row 3.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        facturas_->setCurrentRow(std::min<int>(vgiFilaGrid, facturas_->rowCount()));
        Colorea_Fila(*facturas_);
        Al_Frente(0);
    } else {
        Al_Frente(4);
    }
}

// --- Building -----------------------------------------------------------------

QLineEdit* frmTRFA::Nuevo_Numero(QWidget* padre, int n, const QRect& sitio) {
    // The field is also filed under its number, where the rest of the form looks for it, so a
    // second field with the same number would take the first one's place.
    return numeros_[n] = controles_.Numero(padre, n, sitio, !Entero(n), Limite(n));
}

QLineEdit* frmTRFA::Nuevo_Dato(QWidget* padre, int n, const QRect& sitio, int maximo) {
    return datos_[n] = controles_.Dato(padre, n, sitio, maximo);
}

QLineEdit* frmTRFA::Nuevo_Oculto(const char* nombre) {
    return ocultos_[QLatin1String(nombre)] = controles_.Oculto(this, QLatin1String(nombre));
}

QLabel* frmTRFA::Nueva_Etiqueta(QWidget* padre, int n, const QRect& sitio) {
    return etiquetas_[n] = controles_.Etiqueta(padre, n, sitio);
}

// The regime frame's buttons reuse the numbers 0 to 2 of the invoice list's buttons. With iva set
// they therefore get a table and a click handler of their own; in one shared table they would
// overwrite each other.
QPushButton* frmTRFA::Nuevo_Boton(QWidget* padre, int n, const QRect& sitio, bool iva) {
    QPushButton* b =
        iva ? controles_.Boton(padre, n, sitio, "BotonIVA", [this](int i) { BotonIVA_Click(i); })
            : controles_.Boton(padre, n, sitio);
    b->setIconSize(QSize(20, 20));
    (iva ? botonesIVA_ : botones_)[n] = b;
    return b;
}

// Files a control built from a Campo row under the row's number. The casts rely on the row's class
// naming the kind of widget that was really built, so a new class needs its own case here. A row
// without a caption arrives with a null pcRotulo.
void frmTRFA::Registra_Campo(const Campo& pcFila, QWidget* pcCampo, QLabel* pcRotulo) {
    if (pcRotulo) etiquetas_[pcFila.rotulo.indice] = pcRotulo;
    const int n = pcFila.indice;
    switch (pcFila.clase) {
        case Campo::Dato:
        case Campo::Fecha:
            datos_[n] = static_cast<QLineEdit*>(pcCampo);
            break;
        // There is one slot for a memo and the row's number is not used, so a second memo row
        // would replace the first.
        case Campo::Memo:
            varios_ = static_cast<QPlainTextEdit*>(pcCampo);
            break;
        case Campo::Numero:
        case Campo::Entero:
            numeros_[n] = static_cast<QLineEdit*>(pcCampo);
            break;
        case Campo::Lista:
            combos_[n] = static_cast<QComboBox*>(pcCampo);
            break;
    }
}

QLineEdit* frmTRFA::Oculto(const QString& psNombre) const {
    return controles::Busca(ocultos_, psNombre);
}

// The frames are children of the form and lie over one another; Qt puts a later child on top,
// which holds until Al_Frente raises one of them.
void frmTRFA::Crea_Controles() {
    setFixedSize(kAncho, kAlto);
    Crea_Lista_IVA();
    Crea_Factura();
    Crea_Profesor();
    Crea_Parte_Certificado();
    // These boxes hold values that no visible field shows, above all the keys of the invoice and
    // of the teacher. pm_Asigna_Campos gives them a column, except for txtDNIPROFESOR and
    // txtBSTRREDE, which stay without one.
    for (const char* nombre :
         {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC", "txtIDGA", "txtGA81IDEN", "txtGA81TIPG",
          "txtGA81FORP", "txtNIFPROFESOR", "txtDISCRIPROFESOR", "txtNUMEXPPROFESOR",
          "txtIDACPROFESOR", "txtIDGAPROFESOR", "txtTITUPRIN", "txtDIPLOMATURA", "txtDNIPROFESOR",
          "txtBSTRREDE"})
        Nuevo_Oculto(nombre);
    okFactura_ = controles_.Casilla_Oculta(this, QStringLiteral("chkGA81OK"));
    okProfesor_ = controles_.Casilla_Oculta(this, QStringLiteral("chkPE81OK"));
}

void frmTRFA::Crea_Lista_IVA() {
    // The VAT regime.
    QGroupBox* iva = marcos_[4] = controles_.Marco(this, 4, kMarco);
    Nueva_Etiqueta(iva, 41, QRect(20, 30, 730, 20));
    // The options stand at y 74, 108 and 142, each with caption 41 + i. The third caption is cut
    // to 470 pixels so that it ends at x 525, just before the percentage field on the same line.
    for (int i = 1; i <= 3; ++i) {
        const int y = 40 + 34 * i;
        auto* o = Nuevo<QRadioButton>(iva, "optDato", i, QRect(30, y, 20, 20));
        connect(o, &QRadioButton::clicked, this, [this, i] { Opcion_Click(i); });
        opciones_[i] = o;
        Nueva_Etiqueta(iva, 41 + i, QRect(55, y, i == 3 ? 470 : 600, 20));
    }
    // Hidden from the start because it belongs to the third option; Opcion_Click shows it.
    Nuevo_Numero(iva, 10, QRect(530, 142, 40, 22))->hide();
    Nuevo_Boton(iva, 0, QRect(10, 364, 128, 38), true);
    Nuevo_Boton(iva, 1, QRect(500, 364, 128, 38), true);
    Nuevo_Boton(iva, 2, QRect(632, 364, 128, 38), true);

    // The invoice list.
    QGroupBox* lista = marcos_[0] = controles_.Marco(this, 0, kMarco);
    facturas_ = Nuevo<ListGrid>(lista, "Facturas", -1, QRect(8, 20, 753, 300));
    facturas_->setGroupByBoxVisible(false);
    facturas_->setColumnDragAllowed(false);
    facturas_->setEditAllowed(false);
    connect(facturas_, &ListGrid::clicked, this, [this] {
        // Row 0 means that no row is current, so such a click leaves the remembered row and the
        // colours alone.
        if (facturas_->currentRow() == 0) return;
        Colorea_Fila(*facturas_);
        vgiFilaGrid = int16_t(facturas_->currentRow());
    });
    connect(facturas_, &ListGrid::keyPressed, this, [this](int tecla) {
        // A current row whose first column is empty is not recoloured.
        if ((tecla == 38 || tecla == 40) && !Texto_Celda(facturas_->value(1)).isEmpty())
            Colorea_Fila(*facturas_);
    });
    leyenda_ = Nuevo<QWidget>(lista, "FrameVal", -1, QRect(8, 324, 300, 28));
    // The values are in blue-green-red order: 0x408000 has red 0, green 0x80 and blue 0x40, a
    // green, while 0x1B05D8 has red 0xD8 and little else, a red.
    const std::pair<int, uint32_t> cuadros[] = {{2, 0x408000}, {3, 0x1B05D8}};
    for (const auto& [i, color] : cuadros) {
        auto* c = Nueva_Etiqueta(leyenda_, i, QRect(i == 2 ? 4 : 124, 7, 14, 14));
        // Without this a QLabel does not paint the Window colour set below, and the square would
        // stay invisible.
        c->setAutoFillBackground(true);
        QPalette p = c->palette();
        p.setColor(QPalette::Window, Ole(color));
        c->setPalette(p);
    }
    Nueva_Etiqueta(leyenda_, 4, QRect(22, 4, 96, 20))->setText(QStringLiteral("Validado"));
    Nueva_Etiqueta(leyenda_, 5, QRect(142, 4, 120, 20))->setText(QStringLiteral("No validado"));
    const int x[] = {8, 132, 256, 390, 514, 638};
    for (int i = 0; i < 6; ++i) Nuevo_Boton(lista, i, QRect(x[i], 362, 122, 40));
}

void frmTRFA::Crea_Factura() {
    QGroupBox* f = marcos_[1] = controles_.Marco(this, 1, kMarco);
    QFont letra = font();
    letra.setPointSizeF(7.5);
    // Each row of kFactura has a caption, so rotulo is used without a test. A row without one, as
    // the teacher tables have, would first need the check that Registra_Campo makes.
    controles_.Campos(f, kFactura, [this, &letra](const Campo& c, QWidget* campo, QLabel* rotulo) {
        rotulo->setFont(letra);
        rotulo->setWordWrap(true);
        // Only the invoice's lists keep their entry when locked.
        if (c.clase == Campo::Lista) campo->installEventFilter(this);
        Registra_Campo(c, campo, rotulo);
    });
    auto* aviso = Nueva_Etiqueta(f, 21, QRect(8, 322, 750, 20));
    Color_Texto(aviso, Qt::red);
    Nueva_Etiqueta(f, 47, QRect(8, 320, 750, 44))->setWordWrap(true);
    QFont nota = etiquetas_[47]->font();
    nota.setPointSizeF(7.5);
    etiquetas_[47]->setFont(nota);
    Nuevo_Boton(f, 6, QRect(8, 362, 122, 40));
    Nuevo_Boton(f, 16, QRect(140, 362, 40, 40));
    Nuevo_Boton(f, 8, QRect(440, 362, 180, 40));
    Nuevo_Boton(f, 7, QRect(638, 362, 122, 40));
}

void frmTRFA::Crea_Profesor() {
    QGroupBox* lista = marcos_[2] = controles_.Marco(this, 2, kMarcoBajo);
    profesorado_ = Nuevo<ListGrid>(lista, "Profesorado", -1, QRect(8, 20, 753, 214));
    profesorado_->setGroupByBoxVisible(false);
    profesorado_->setColumnDragAllowed(false);
    profesorado_->setEditAllowed(false);
    connect(profesorado_, &ListGrid::clicked, this, [this] {
        if (profesorado_->currentRow() == 0) return;
        Colorea_Fila(*profesorado_);
        // Kept in the form itself, unlike the invoice row in vgiFilaGrid, so the selected teacher
        // is forgotten along with the form.
        vmiFilaProfesor = profesorado_->currentRow();
    });
    Nuevo_Boton(lista, 9, QRect(8, 242, 122, 40));
    Nuevo_Boton(lista, 10, QRect(390, 242, 122, 40));
    Nuevo_Boton(lista, 11, QRect(514, 242, 122, 40));
    Nuevo_Boton(lista, 12, QRect(638, 242, 122, 40));

    const auto registra = [this](const Campo& c, QWidget* campo, QLabel* rotulo) {
        Registra_Campo(c, campo, rotulo);
    };
    QGroupBox* d = marcos_[3] = controles_.Marco(this, 3, kMarcoBajo);
    // The three tables are built in the order of the tab walk, which is why the title lists come
    // last although they lie above the cost box. Building them earlier would move them forward in
    // the walk.
    controles_.Campos(d, kProfesor, registra);
    Nuevo_Boton(d, 15, QRect(460, 16, 34, 30));
    costes_ = controles_.Marco(d, -1, QRect(8, 126, 470, 110), "Frame1");
    controles_.Campos(costes_, kCostesProfesor, registra);
    Color_Texto(Nueva_Etiqueta(costes_, 35, QRect(330, 4, 130, 16)), QColor(0, 0, 255));
    Nueva_Etiqueta(costes_, 0, QRect(195, 48, 12, 20));
    Nueva_Etiqueta(costes_, 1, QRect(300, 48, 20, 20));
    Nueva_Etiqueta(costes_, 32, QRect(195, 76, 12, 20));
    Nueva_Etiqueta(costes_, 34, QRect(300, 76, 20, 20));
    controles_.Campos(d, kListasProfesor, registra);

    Nuevo_Boton(d, 13, QRect(8, 244, 122, 40));
    Nuevo_Boton(d, 21, QRect(500, 150, 150, 40));
    Nuevo_Boton(d, 23, QRect(500, 196, 150, 40))->hide();
    Nuevo_Boton(d, 14, QRect(638, 244, 122, 40));
}

void frmTRFA::Crea_Parte_Certificado() {
    QGroupBox* p = marcos_[6] = controles_.Marco(this, 6, kMarcoParte);
    Nueva_Etiqueta(p, 52, QRect(560, 12, 90, 18));
    Nueva_Etiqueta(p, 53, QRect(665, 12, 95, 18));
    QFont letra = font();
    letra.setPointSizeF(7.5);
    // One line of the work report. gestion and formacion are the numbers of the fields in the two
    // columns, 0 where the line has none there; a line with 0 in both is only a heading for those
    // below it.
    struct Fila {
        int etiqueta, y, sangria, gestion, formacion;
    };
    const Fila filas[] = {{54, 32, 8, 19, 0},   {55, 56, 8, 0, 20},   {56, 80, 8, 21, 0},
                          {57, 104, 8, 22, 0},  {58, 128, 8, 0, 0},   {59, 152, 24, 0, 25},
                          {61, 176, 24, 0, 26}, {62, 200, 8, 0, 0},   {63, 224, 24, 27, 0},
                          {64, 248, 24, 0, 30}, {66, 272, 24, 0, 31}, {67, 302, 260, 32, 33}};
    for (const Fila& f : filas) {
        // These two lines show a product, with the operands in fields 23 and 24 or 28 and 29 and
        // the result in the right-hand column as 25 or 30. Their caption stops at x 272 to make
        // room for the first operand at 276. Calcula_Parte_Trabajo relies on the same numbers.
        const bool media = f.etiqueta == 59 || f.etiqueta == 64;
        auto* e = Nueva_Etiqueta(p, f.etiqueta,
                                 QRect(f.sangria, f.y, (media ? 272 : 550) - f.sangria, 22));
        e->setFont(letra);
        if (media) {
            e->setWordWrap(true);
            const int m = f.etiqueta == 59 ? 23 : 28;
            Nuevo_Numero(p, m, QRect(276, f.y, 50, 22));
            Nueva_Etiqueta(p, f.etiqueta == 59 ? 60 : 65, QRect(330, f.y, 172, 22))->setFont(letra);
            Nuevo_Numero(p, m + 1, QRect(504, f.y, 46, 22));
        }
        if (f.gestion) Nuevo_Numero(p, f.gestion, QRect(560, f.y, 90, 22));
        if (f.formacion) Nuevo_Numero(p, f.formacion, QRect(665, f.y, 90, 22));
    }
    // These four hold results, not input, which is also why Del_Parte leaves them out.
    for (int n : {25, 30, 32, 33}) numeros_[n]->setReadOnly(true);
    Nueva_Etiqueta(p, 68, QRect(8, 330, 600, 34))->setWordWrap(true);
    Nuevo_Boton(p, 26, QRect(620, 328, 140, 38))->hide();
    etiquetas_[68]->hide();
    Nuevo_Boton(p, 22, QRect(8, 364, 122, 38));

    QGroupBox* c = marcos_[7] = controles_.Marco(this, 7, kMarcoParte);
    auto* cabecera = kestro::ui::plainLabel(
        c, QStringLiteral("CERTIFICADO DE JUSTIFICACION DE GASTOS GENERALES"));
    cabecera->setGeometry(8, 12, 750, 24);
    cabecera->setAlignment(Qt::AlignCenter);
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);
    // One line of the certificate: dato is the number its field is filed under, maximo the longest
    // text the field takes.
    struct Linea {
        const char* texto;
        int y, dato, ancho, maximo;
    };
    const Linea lineas[] = {{"Nº expediente:", 46, 19, 300, 50},
                            {"Centro:", 72, 20, 590, 50},
                            {"N.I.F. Centro:", 98, 21, 200, 50},
                            {"Curso:", 124, 22, 590, 50},
                            {"Nombre y apellidos:", 188, 23, 400, 50},
                            {"D.N.I.:", 214, 24, 80, 8},
                            {"Cargo:", 240, 26, 300, 50},
                            {"Concepto:", 292, 27, 590, 50}};
    for (const Linea& l : lineas) {
        // The captions are plain char texts with accented and other non-ASCII signs, so they have
        // to be decoded as UTF-8.
        auto* e = kestro::ui::plainLabel(c, QString::fromUtf8(l.texto));
        e->setGeometry(8, l.y + 2, 150, 20);
        Nuevo_Dato(c, l.dato, QRect(160, l.y, l.ancho, 22), l.maximo)->setReadOnly(true);
    }
    // The letter stands on the same line as field 24, which ends at x 240, and has no caption of
    // its own.
    Nuevo_Dato(c, 25, QRect(245, 214, 24, 22), 1)->setReadOnly(true);
    auto* persona = kestro::ui::plainLabel(
        c, QStringLiteral("Persona que certifica la justificación de gastos generales"));
    persona->setGeometry(8, 160, 600, 20);
    persona->setFont(negrita);
    auto* gastos = kestro::ui::plainLabel(c, QStringLiteral("Gastos de gestión imputados:"));
    gastos->setGeometry(8, 268, 200, 20);
    Nuevo_Numero(c, 34, QRect(210, 266, 100, 22))->setReadOnly(true);
    auto* euro = kestro::ui::plainLabel(c, QStringLiteral("€"));
    euro->setGeometry(315, 268, 20, 20);
    Nuevo_Boton(c, 25, QRect(8, 364, 122, 38));
    Nuevo_Boton(c, 24, QRect(638, 364, 122, 38));
}

// Gives a column to the controls that no Campo table provides with one. It has to run after
// Crea_Controles, since it follows the stored pointers without testing them.
void frmTRFA::pm_Asigna_Campos() {
    const std::pair<const char*, const char*> ocultos[] = {{"txtNIF", "GA81NIF"},
                                                           {"txtDISCRI", "GA81DISC"},
                                                           {"txtNUMEXP", "GA81NEXP"},
                                                           {"txtIDAC", "GA81IDAC"},
                                                           {"txtIDGA", "GA81IDGA"},
                                                           {"txtGA81IDEN", "GA81IDEN"},
                                                           {"txtGA81TIPG", "GA81TIPG"},
                                                           {"txtGA81FORP", "GA81FORP"},
                                                           {"txtNIFPROFESOR", "PE81NIF"},
                                                           {"txtDISCRIPROFESOR", "PE81DISC"},
                                                           {"txtNUMEXPPROFESOR", "PE81NEXP"},
                                                           {"txtIDACPROFESOR", "PE81IDAC"},
                                                           {"txtIDGAPROFESOR", "PE81IDGA"},
                                                           {"txtTITUPRIN", "PE81TITU"},
                                                           {"txtDIPLOMATURA", "PE81DILI"}};
    for (const auto& [control, columna] : ocultos)
        ocultos_[QLatin1String(control)]->setProperty("Tag", QLatin1String(columna));
    // The work report and the certificate; the invoice's and the teacher's are in their tables.
    const std::pair<int, const char*> datos[] = {
        {19, "PE81CENE"},  {20, "PE81CECE"}, {21, "PE81CENIF"}, {22, "PE81CECU"}, {23, "PE81CENA"},
        {24, "PE81CEDNI"}, {25, "PE81CELE"}, {26, "PE81CECA"},  {27, "PE81CECO"}};
    for (const auto& [n, columna] : datos) datos_[n]->setProperty("Tag", QLatin1String(columna));
    // Columns PE81THDG and PE81CEIM appear twice in the form: here on fields 32 and 34, and in
    // kCostesProfesor on 13 and 14. The two fields of a pair must show the same value when the
    // form's data is collected.
    const std::pair<int, const char*> numeros[] = {
        {32, "PE81THDG"}, {34, "PE81CEIM"}, {19, "PE81HPAF"}, {20, "PE81HIAF"},
        {21, "PE81HPPA"}, {22, "PE81HCPA"}, {23, "PE81MHDA"}, {24, "PE81NALT"},
        {25, "PE81DHAT"}, {26, "PE81HTG"},  {27, "PE81HPEE"}, {28, "PE81MHTA"},
        {29, "PE81NALP"}, {30, "PE81DHPL"}, {31, "PE81NHDT"}, {33, "PE81THDF"}};
    for (const auto& [n, columna] : numeros)
        numeros_[n]->setProperty("Tag", QLatin1String(columna));
    okFactura_->setProperty("Tag", QStringLiteral("GA81OK"));
    okProfesor_->setProperty("Tag", QStringLiteral("PE81OK"));
}

void frmTRFA::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    marcos_[0]->setTitle(Texto(69));
    marcos_[1]->setTitle(Texto(57));
    marcos_[2]->setTitle(Texto(91));
    marcos_[3]->setTitle(Texto(90));
    marcos_[6]->setTitle(QStringLiteral("Parte de trabajo"));
    // The captions of the fields of a table come with their rows.
    const std::pair<int, int> textos[] = {
        {21, 50},  {41, 547}, {42, 548}, {43, 549}, {44, 550}, {35, 144}, {54, 600},
        {55, 601}, {56, 602}, {57, 603}, {58, 604}, {59, 605}, {60, 606}, {65, 606},
        {61, 607}, {62, 608}, {63, 609}, {64, 610}, {66, 611}, {67, 612}, {68, 579}};
    for (const auto& [i, n] : textos) etiquetas_[i]->setText(Texto(n));
    // Texts written out here instead of being looked up by number. Caption 48 is the one table
    // caption without a text number, so it would stay blank without this entry.
    const std::pair<int, const char*> propias[] = {
        {47, "Forma de pago"}, {48, "Nº horas gestión"}, {0, "*"}, {32, "*"}, {1, "="}, {34, "="},
        {52, "GESTION"},       {53, "FORMACIÓN"}};
    for (const auto& [i, t] : propias) etiquetas_[i]->setText(QString::fromUtf8(t));
    struct Rotulo {
        int boton;
        int texto;
        const char* icono;
    };
    const Rotulo rotulos[] = {
        {0, 9015, "ANADIR"},     {10, 9015, "ANADIR"},   {1, 9003, "MODIFICAR"},
        {11, 9003, "MODIFICAR"}, {2, 9014, "BORRAR"},    {12, 9014, "BORRAR"},
        {3, 9010, "ANTERIOR"},   {4, 9011, "SIGUIENTE"}, {5, 96, "DETALLE"},
        {6, 9002, "ANTERIOR"},   {9, 9002, "ANTERIOR"},  {13, 9002, "ANTERIOR"},
        {22, 9002, "ANTERIOR"},  {7, 9016, "ACEPTAR"},   {14, 9016, "ACEPTAR"},
        {8, 66, "PERSON"},       {21, 9029, "PARTRA"},   {26, 9030, "CERTIFCOS"},
        {23, 9030, "CERTIFCOS"}};
    for (const Rotulo& r : rotulos) {
        botones_[r.boton]->setText(Texto(r.texto));
        botones_[r.boton]->setIcon(Icono_Recurso(QLatin1String(r.icono)));
    }
    for (int i : {15, 16}) {
        botones_[i]->setText(QStringLiteral("J"));
        botones_[i]->setToolTip(Texto(326));
        botones_[i]->setIcon(Icono_Recurso(QStringLiteral("RECOG")));
    }
    botones_[24]->setText(QStringLiteral("Imprimir"));
    botones_[25]->setText(QStringLiteral("Volver"));
    botones_[25]->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
    const std::pair<int, const char*> iva[] = {{0, "ACEPTAR"}, {1, "SIGUIENTE"}, {2, "DETALLE"}};
    // Indexed by the button's number, so the order has to follow buttons 0, 1 and 2.
    const int textosIVA[] = {9016, 9011, 96};
    for (const auto& [i, icono] : iva) {
        botonesIVA_[i]->setText(Texto(textosIVA[i]));
        botonesIVA_[i]->setIcon(Icono_Recurso(QLatin1String(icono)));
    }
}

// --- Frames, grids, the fields' mechanics ---------------------------------------

void frmTRFA::Al_Frente(int piMarco) {
    // No frame is hidden here: raising one over the others decides what is seen. Frames 2 and 3
    // cover just the lower part, so the top of the invoice stays in sight if frame 1 was raised
    // before them. A number without a frame raises nothing but is still noted in frente_.
    if (QGroupBox* m = Frame(piMarco)) m->raise();
    frente_ = piMarco;
}

// Serves both lists, so each must keep its flag in the sixth column; in the invoice query that is
// GA81OK, the sixth name selected.
void frmTRFA::Colorea_Fila(ListGrid& pcRejilla) {
    Color_Fila_Seleccionada(pcRejilla, Bandera_Celda(pcRejilla.value(6)));
}

void frmTRFA::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    // Back from another screen of the walk: its lists were that screen's, and
    // the walk stands at this screen again.
    if (vmbAbierta) {
        pm_Enlaza_Combos();
        Carga_Orden_Tabulacion(this);
        // Positions count from 1. As third in the list TRFA has index 2 and gives 3; when it is
        // not there indexOf gives -1, and max turns the resulting 0 into 1.
        vgiPantalla = int16_t(std::max<int>(1, vgaPantallas.indexOf(QStringLiteral("TRFA")) + 1));
    }
    // Set at the first showing, for which the constructor has already linked the lists and loaded
    // the tab order, so that only later showings repeat the work.
    vmbAbierta = true;
}

bool frmTRFA::eventFilter(QObject* watched, QEvent* event) {
    // A locked list keeps its entry: only moving on is let through.
    if (watched->property("Bloqueado").toBool()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                return true;
            case QEvent::KeyPress: {
                const int tecla = static_cast<QKeyEvent*>(event)->key();
                if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && tecla != Qt::Key_Return &&
                    tecla != Qt::Key_Enter)
                    return true;
                break;
            }
            default:
                break;
        }
    }
    if (Deja_El_Campo(event)) {
        // The object name tells the kind of field and the Index property its number. A field built
        // under another name gets no treatment on leaving.
        auto* w = qobject_cast<QWidget*>(watched);
        const int n = w ? w->property("Index").toInt() : -1;
        if (w && w->objectName() == QLatin1String("txtDato")) Deja_Dato(n);
        if (w && w->objectName() == QLatin1String("txtNumero")) Deja_Numero(n);
        // Code 01 in the second list brings a notice. It is shown through Avisa_Tras_Dejar, as a
        // message box opened in the middle of a focus change would disturb that change.
        if (w && w == combos_[1] && Codigo(1) == QLatin1String("01"))
            Avisa_Tras_Dejar([] { Muestra_Mensaje(Dos_Lineas(8037, 8038), TI_Informacion); });
    }
    // Leaving a field only adds work: the event itself goes on to the base class, or the field
    // would never finish losing the focus.
    return Pantalla::eventFilter(watched, event);
}

void frmTRFA::Deja_Dato(int n) {
    QLineEdit* campo = txtDato(n);
    if (!campo) return;
    // Field 4 is GA81NIFP; 11 to 15 are the teacher's DNI, letter and names. The DNI is
    // upper-cased before its letter is worked out in the next step.
    if (n == 4 || (n >= 11 && n <= 15)) campo->setText(campo->text().toUpper());
    // The letter follows from the DNI, so leaving the DNI field replaces whatever letter stood
    // there.
    if (n == 11) datos_[12]->setText(Letra_NIF_Persona(campo->text()));
    // An empty or disabled date is accepted as it is, and nothing is checked while vmbAviso is
    // set. A text that normalDate can read is rewritten in its normal form; an empty answer from
    // it means the text is no date.
    if ((n == 7 || n == 8) && campo->isEnabled() && !campo->text().isEmpty() && !vmbAviso) {
        const QString fecha = kestro::regional::normalDate(campo->text());
        if (!fecha.isEmpty()) {
            campo->setText(fecha);
            return;
        }
        // The message and the refocus after the focus has moved on.
        Avisa_Tras_Dejar([campo] {
            Muestra_Mensaje(Texto(8049), TI_Informacion);
            campo->setFocus();
        });
    }
}

void frmTRFA::Deja_Numero(int n) {
    QLineEdit* campo = txtNumero(n);
    // The cap is applied on leaving and not while typing: 150 becomes 100, and an empty field
    // stays empty.
    if (n == 11 && facturas::Lee_Numero(campo->text()).value_or(0) > 100)
        campo->setText(QStringLiteral("100"));
    // The products and totals are refreshed first and pm_Conmuta_Certificado is called after them,
    // so it runs with the new figures in place.
    if (Del_Parte(n)) {
        pm_Calcula_Parte_Trabajo();
        pm_Conmuta_Certificado();
    }
}

void frmTRFA::Cambia_Numero(int n) {
    // Inputs only: 2, 3, 4, 5 and 11 lead to the invoice's imputed amount, 7 and 8 to the
    // teacher's. A field that receives a result must stay out of both lists, or writing it would
    // start the calculation again.
    if (n == 2 || n == 3 || n == 4 || n == 5 || n == 11) pm_Recalcula_Imputado();
    if (n == 7 || n == 8) pm_Recalcula_Profesor();
}

void frmTRFA::Cambia_Combo(int n) {
    if (n == 0) pm_Identificacion(Codigo(0));
    if (n == 1) {
        // Code 06 in this list and 99 in the next one each bring up a free-text field, 2 and 6.
        // Under any other code the field is emptied before it is hidden, so that no text the user
        // can't see stays behind in a field that has a column.
        const bool varios = Codigo(1) == QLatin1String("06");
        if (!varios) datos_[2]->clear();
        datos_[2]->setVisible(varios);
        etiquetas_[37]->setVisible(varios);
    }
    if (n == 2) {
        const bool otra = Codigo(2) == QLatin1String("99");
        if (!otra) datos_[6]->clear();
        datos_[6]->setVisible(otra);
        etiquetas_[39]->setVisible(otra);
    }
    if (n == 3) pm_Titulo(Codigo(3));
}

QString frmTRFA::Codigo(int piCombo, int piLargo) const {
    return Codigo_Lista(cmboDato(piCombo), piLargo);
}

void frmTRFA::Estilos_Lista(ListGrid& g) {
    // Blue comes first in these values as well, so 0xBFFFFF is a light yellow and 0xC1D7B0 a pale
    // green. A grid without the named style returns null and is left as it is.
    if (auto* impar = g.formatStyle(QStringLiteral("OddRow"))) impar->setBackColor(Ole(0xBFFFFF));
    if (auto* par = g.formatStyle(QStringLiteral("EvenRow"))) par->setBackColor(Ole(0xC1D7B0));
    // Column 6 holds the row's completeness flag in both lists.
    Estilos_Completado(g, 6);
}

// Writes the form's data to one row: psSQL and its key values pvClave pick the row, pcRegistro
// carries the data. The dates are checked before the connection is opened, so a bad date costs no
// database access. A null record, a bad date, no connection or a failed write all return false.
bool frmTRFA::Escribe(const QString& psTabla, const QString& psSQL, const T_RegistroPtr& pcRegistro,
                      const std::vector<kestro::Value>& pvClave) {
    if (!pcRegistro) return false;
    if (!Fechas_Registro_Validas(this, pcRegistro)) return false;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Set up before the form's values are copied into the record and told Grabado() only after a
    // successful write. If the write fails or throws, its scope ends without that call, and the
    // record still counts as not saved.
    Registro_Sin_Grabar sinGrabar(pcRegistro);
    datos.Guarda_Datos_Formulario(this, pcRegistro);
    const bool escrito = datos.Escribe_Registro(conexion, psTabla, psSQL, pcRegistro, pvClave);
    if (escrito) sinGrabar.Grabado();
    return escrito;
}

// --- The invoice list ----------------------------------------------------------------

void frmTRFA::pm_Carga_Facturas() {
    ListGrid& g = *facturas_;
    g.setConnectionString(Cadena_Rejilla(vgsBasePrograma));
    // Ordered by id, so a new invoice is the last row.
    g.setRecordSource(QStringLiteral(
        "SELECT GA81NDOC, GA81IDEN, GA81TIPG, GA81IMPO, GA81IDGA, GA81OK FROM TBBS81GA"
        " WHERE GA81NIF=? AND GA81DISC=? AND GA81NEXP=? AND GA81IDAC=? ORDER BY GA81IDGA"));
    g.setParameters({kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri),
                     kestro::Value(vgiAccExpediente), kestro::Value(vgiAccId)});
    // The query runs with the parameters given above it, so they must be set first; the row counts
    // further down refer to this fresh load.
    g.rebind(true);
    const int tw = kestro::ui::TwipsPerPixel;
    const int captions[] = {52, 53, 54, 55};
    for (int c = 1; c <= 4; ++c) g.setColumnCaption(c, Texto(captions[c - 1]));
    g.setColumnWidth(1, 50 * tw);
    g.setColumnWidth(3, 115 * tw);
    g.setColumnWidth(4, 75 * tw);
    // The second column takes what the others leave. At the built width of 753 that is 753 - 40 -
    // 50 - 115 - 75 = 473 pixels, turned into twips like the other widths.
    g.setColumnWidth(2, (g.width() - 40 - 50 - 115 - 75) * tw);
    // Width 0 hides the id and the flag but keeps them in the row, where code can still read them;
    // Colorea_Fila needs column 6.
    g.setColumnWidth(5, 0);
    g.setColumnWidth(6, 0);
    // An invoice is told by what it pays for: its identification and its kind, read whole.
    for (int c : {2, 3}) g.setColumnWholeValues(c, true);
    g.setColumnAlignment(4, kestro::ui::AlignRight);
    g.setColumnFormat(4, QStringLiteral("#,##0.00"));
    // Changing and deleting need a row to work on, adding does not.
    botones_[1]->setVisible(g.rowCount() > 0);
    botones_[2]->setVisible(g.rowCount() > 0);
    botones_[0]->setVisible(true);
    Estilos_Lista(g);
    const QString descripcion = En_Euskera() ? "DESC_EUS" : "DESC_CAS";
    const std::pair<int, const char*> listas_[] = {{2, "Tabla_Identificacion_Gasto"},
                                                   {3, "Tabla_Tipo_Gasto"}};
    for (const auto& [columna, tabla] : listas_) {
        // The combo is never shown: it serves to load the code table with the shared routine. In
        // each entry the first two characters are the code, the next three are skipped and the
        // description starts at the sixth.
        QComboBox codigos;
        Carga_Combo(&codigos, QLatin1String(tabla), "CODIGO", descripcion, {}, {}, false);
        // Emptied first, as a second load of the list would otherwise add each code again.
        g.clearColumnValueList(columna);
        for (int i = 0; i < codigos.count(); ++i) {
            const QString entrada = codigos.itemText(i);
            g.addColumnValueListItem(columna, kestro::Value(Codigo_Entrada(entrada, 2)),
                                     entrada.mid(5));
        }
    }
}

void frmTRFA::pm_Comprueba_Facturas() {
    // When the count can't be read, vgbOKDG keeps its earlier value instead of turning false.
    if (const auto completas = facturas::Facturas_Completas()) vgbOKDG = *completas;
}

void frmTRFA::pm_Anterior() {
    Al_Frente(4);
    // The regime can be changed only while the action has no invoices, because their imputed
    // amounts depend on its percentage. With invoices the options are disabled and the button that
    // stores the regime goes away.
    const bool editable = facturas_->rowCount() == 0;
    for (int i = 1; i <= 3; ++i) opciones_[i]->setEnabled(editable);
    QLineEdit* prorrata = numeros_[10];
    // isHidden asks whether the field itself was hidden; isVisible would also say no while the
    // form around it is not on screen.
    if (!prorrata->isHidden()) {
        prorrata->setEnabled(editable);
        QPalette p = prorrata->palette();
        p.setColor(QPalette::Base,
                   editable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        prorrata->setPalette(p);
    }
    botonesIVA_[0]->setVisible(editable);
}

void frmTRFA::pm_Menu_Principal() {
    Registro_Formularios* registro = Registro_Actual();
    // A copy, so the loop keeps its list even if closing a screen changes the global one.
    const QStringList pantallas = vgaPantallas;
    // Positions count from 1, and the bound by the list's size keeps at() within range when
    // vgiPantalla lies beyond the end.
    for (int i = 1; i <= std::min<int>(vgiPantalla, pantallas.size()); ++i)
        Cierra_Pantalla(pantallas.at(i - 1));
    // This screen is unloaded whatever the position says.
    registro->Descarga(kPantalla);
    pm_Comprueba_Facturas();
    Actualiza_Justificacion(QStringLiteral("DE"), false);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}

// The buttons of all frames but the regime's arrive here by number. The add, change and delete
// buttons, 0 to 2 for invoices and 10 to 12 for teachers, share one call each and pass their
// number on, so the called method tells the three apart by it.
void frmTRFA::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor espera;
    switch (piIndice) {
        case 0:
        case 1:
        case 2:
            pm_Abre_Factura(piIndice);
            break;
        case 3:
            pm_Anterior();
            break;
        case 4: {
            // Siguiente_Pantalla may move vgiPantalla, so the old position is kept to be able to
            // go back.
            const int16_t antes = vgiPantalla;
            Siguiente_Pantalla(this);
            // A screen this edition lacks (already reported): the user stays here.
            const QString siguiente = Formulario_Apertura(vgaPantallas.value(vgiPantalla - 1));
            // A moved position without a loaded form means that the next screen did not open. Both
            // the position and this screen are then put back; if the position never moved there is
            // nothing to undo.
            if (vgiPantalla != antes && !Registro_Actual()->Cargado(siguiente)) {
                vgiPantalla = antes;
                Registro_Actual()->Muestra(this);
            }
            break;
        }
        case 5:
            pm_Menu_Principal();
            break;
        case 6:
            pm_Volver_Factura();
            break;
        case 7:
            // One button confirms everything: mode B deletes, any other mode saves. Button 14 does
            // the same for a teacher with vmsModoProfesor.
            if (vmsModo == QLatin1String("B"))
                pm_Borrar_Factura();
            else
                pm_Grabar_Factura();
            break;
        case 8:
            pm_Profesorado_Externo();
            break;
        case 9:
            pm_Volver_Profesorado();
            break;
        case 10:
        case 11:
        case 12:
            pm_Abre_Profesor(piIndice);
            break;
        case 13:
            pm_Volver_Profesor();
            break;
        case 14:
            if (vmsModoProfesor == QLatin1String("B"))
                pm_Borrar_Profesor();
            else
                pm_Grabar_Profesor();
            break;
        case 15:
            pm_Recuperar_Profesor();
            break;
        case 16:
            pm_Recuperar_Factura();
            break;
        case 21:
            pm_Conmuta_Certificado();
            // The frame is raised before the focus is set, so the cursor lands in a field the user
            // can see.
            Al_Frente(6);
            Foco_Primer_Control(marcos_[6]);
            break;
        case 22:
            pm_Volver_Parte();
            break;
        case 24:
            pm_Imprime_Certificado();
            break;
        case 25:
            Al_Frente(6);
            break;
        case 26:
            pm_Abre_Certificado();
            break;
        default:
            break;
    }
}

// --- The VAT regime ------------------------------------------------------------------

void frmTRFA::pm_Carga_Regimen_IVA() {
    // Brings the regime frame back to what is stored. Letter and percentage are cleared first, so
    // an action without a stored row shows nothing of an earlier choice.
    QLineEdit* letra = ocultos_[QStringLiteral("txtBSTRREDE")];
    letra->clear();
    numeros_[10]->clear();
    QString regimen, porcentaje;
    if (facturas::Lee_Regimen(&regimen, &porcentaje)) {
        letra->setText(regimen);
        numeros_[10]->setText(Formatea_Numero(porcentaje));
    }
    const int opcion = regimen == QLatin1String("A")   ? 1
                       : regimen == QLatin1String("B") ? 2
                       : regimen == QLatin1String("C") ? 3
                                                       : 0;
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
    // lifted while the marks are set. Otherwise an earlier choice would survive when opcion is 0.
    for (int i = 1; i <= 3; ++i) {
        opciones_[i]->setAutoExclusive(false);
        opciones_[i]->setChecked(i == opcion);
        opciones_[i]->setAutoExclusive(true);
    }
    // For A and B Opcion_Click replaces the percentage just loaded with the option's fixed one;
    // for C it leaves it alone.
    if (opcion) Opcion_Click(opcion);
    // With opcion 0 the call above is skipped, so the field has to be hidden here. The button that
    // leads on to the invoices appears only once a regime is known.
    numeros_[10]->setVisible(opcion == 3);
    botonesIVA_[1]->setVisible(opcion != 0);
}

void frmTRFA::Opcion_Click(int piIndice) {
    QLineEdit* prorrata = numeros_[10];
    if (piIndice == 1 || piIndice == 2) {
        prorrata->setText(piIndice == 1 ? QStringLiteral("0") : QStringLiteral("100"));
        prorrata->hide();
    } else {
        prorrata->show();
        // pm_Carga_Regimen_IVA also comes through here from the constructor, when the form is not
        // on screen yet and must not ask for the focus.
        if (isVisible()) prorrata->setFocus();
    }
}

void frmTRFA::pm_Graba_Regimen() {
    int opcion = 0;
    for (int i = 3; i >= 1; --i)
        if (opciones_[i]->isChecked()) opcion = i;
    if (opcion == 0) {
        Muestra_Mensaje(Texto(8108), TI_Informacion);
        return;
    }
    QLineEdit* prorrata = numeros_[10];
    // The third option needs a percentage from the user; 0 is refused because it is the first
    // option's value.
    if (opcion == 3 && (prorrata->text() == QLatin1String("0") || prorrata->text().isEmpty())) {
        Muestra_Mensaje(Texto(8003), TI_Informacion);
        prorrata->setFocus();
        return;
    }
    // Option 1 gives A, 2 gives B and 3 gives C, the letters pm_Carga_Regimen_IVA turns back into
    // options.
    const QString letra = QString(QChar('A' + opcion - 1));
    ocultos_[QStringLiteral("txtBSTRREDE")]->setText(letra);
    // The way on to the invoices opens only after a successful write; after a failed one the
    // button stays as it was.
    if (facturas::Graba_Regimen(letra, Quita_Puntos(prorrata->text())))
        botonesIVA_[1]->setVisible(true);
}

void frmTRFA::BotonIVA_Click(int piIndice) {
    kestro::ui::WaitCursor espera;
    if (piIndice == 0) pm_Graba_Regimen();
    if (piIndice == 1) {
        // Reading the stored regime again before the list comes to the front drops a choice that
        // was marked but not saved.
        pm_Carga_Regimen_IVA();
        Al_Frente(0);
    }
    if (piIndice == 2) {
        // The invoices use the regime as stored: an unsaved choice goes.
        pm_Carga_Regimen_IVA();
        pm_Menu_Principal();
    }
}

// --- Leaving ---------------------------------------------------------------------------

void frmTRFA::Form_Unload() {
    // The next form built starts again from the first row.
    vgiFilaGrid = 0;
    // The links refer to this form's lists, so they must not outlive it. One blank entry is left
    // in their place.
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    facturas::Guarda_Coste_Accion();
}

QString frmTRFA::fm_Obtener_Importe_Imputado_Profesorado() const {
    // at() does not add a missing name as operator[] would, which a const method could not do. An
    // invoice that has no id yet has an empty box and yields an empty text.
    return facturas::Importe_Profesorado(ocultos_.at(QStringLiteral("txtIDGA"))->text());
}

long frmTRFA::fmi_NPROFES_NO_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                                int16_t piIDAC, int16_t piIDGA) const {
    return facturas::Profesores_No_OK(psNIF, psDISCRI, piNUMEXP, piIDAC, piIDGA);
}

void Registra_frmTRFA() {
    // The form is built when the registry calls the function, not at registration, so this has to
    // run before the screen is opened by its name.
    Formularios::Registra(kPantalla, [] { return new frmTRFA; });
}
