/*
 * Builds and runs a data-entry page whose fields lie on two stacked frames, one for the training
 * centre and one for the course, swapped by raising one over the other. The constructor makes the
 * controls, then loads the row into them through the two tables below, which tie control names to
 * columns and lists to code tables. After a load, whatever depends on other fields is worked out
 * again: the hour total, the municipality's name, the list choices and which fields show. Signals
 * rerun parts of that work while the user edits, and saving passes the total to the base class.
 */
#include "app/training/participants/Frm92CU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/WaitCursor.h"
#include "platform/values/Value.h"

namespace {

// The legal form's entries are the letters alone.
const paginas::Lista_Codigos kListas[] = {
    {0, "txtBSPA92DCFJ", 1, "Tabla_Formas_Juridicas", "ID_LETRA", "", ""},
    {1, "txtBSPA92DCTC", 2, "T12_Tipo_Centro", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {2, "txtBSPA92DCCO", 2, "T08_Colectivo", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {3, "txtBSPA92DCFA", 4, "T02_Familia_Profesional", "CODIGO", "DESC_CAS", "DESC_EUS"},
    {4, "txtBSPA92DCMO", 2, "T10_Modalidad_Formacion", "CODIGO", "DESC_CAS", "DESC_EUS"},
};

// In screen order after the participant's key, which is the tab order and
// the mandatory-field check's.
const paginas::Enlace kEnlaces[] = {
    {"txtBSPA92DCFJ", -1, "BSPA92DCFJ"},
    {"cmboDato", 0, ""},
    {"txtDato", 0, "BSPA92DCNIF"},
    {"txtDato", 1, "BSPA92DCNCE"},
    {"txtDato", 2, "BSPA92DCDO"},
    {"chkDato", 0, "BSPA92DCEE"},
    {"txtDato", 17, "BSPA92DCPAE"},
    {"txtDato", 18, "BSPA92DCPRE"},
    {"txtDato", 3, "BSPA92DCMU"},
    {"txtDato", 19, "BSPA92DCME"},
    {"txtDato", 6, "BSPA92DCCP"},
    {"txtDato", 7, "BSPA92DCTF"},
    {"txtDato", 8, "BSPA92DCTM"},
    {"txtDato", 9, "BSPA92DCFAX"},
    {"txtDato", 10, "BSPA92DCMAIL"},
    {"txtDato", 11, "BSPA92DCDIR"},
    {"txtDato", 12, "BSPA92DCDR"},
    {"txtDato", 13, "BSPA92DCNR"},
    {"txtBSPA92DCTC", -1, "BSPA92DCTC"},
    {"cmboDato", 1, ""},
    {"txtDato", 14, "BSPA92DCNCU"},
    {"txtBSPA92DCCO", -1, "BSPA92DCCO"},
    {"cmboDato", 2, ""},
    {"txtBSPA92DCFA", -1, "BSPA92DCFA"},
    {"cmboDato", 3, ""},
    {"txtBSPA92DCMO", -1, "BSPA92DCMO"},
    {"cmboDato", 4, ""},
    {"txtDato", 20, "BSPA92DCOM"},
    {"txtDato", 15, "BSPA92DCFI"},
    {"txtDato", 16, "BSPA92DCFF"},
    {"txtNumero", 0, "BSPA92DCHO"},
    {"txtNumero", 1, "BSPA92DCHIMA"},
    {"txtNumero", 2, "BSPA92DCHITI"},
    {"txtNumero", 4, "BSPA92DCHIPG"},
    {"txtNumero", 5, "BSPA92DCHITO"},
    {"chkBSPAOKCU", -1, "BSPAOKCU"},
};

}  // namespace

// Form_Load writes to the controls by name and index, so Crea_Controles must have made them first.
Frm92CU::Frm92CU(QWidget* parent)
    : PaginaCampos(QStringLiteral("TBBSPARTR"), QStringLiteral("92CU"), false, parent) {
    Crea_Controles();
    Form_Load();
}

// Both frames are built first, because the key boxes go into frame 0 and a hidden code box goes
// into the same parent as its list. The footer buttons must exist before button 5 gets its font
// and the tips are set.
void Frm92CU::Crea_Controles() {
    Crea_Centro();
    Crea_Curso();
    Cajas_Clave(Frame(0));
    Caja_Oculta(this, QStringLiteral("chkBSPAOKCU"), true);
    for (const paginas::Lista_Codigos& l : kListas)
        Caja_Oculta(cmboDato(l.combo)->parentWidget(), QLatin1String(l.oculto));
    Pon_Botones_Pie([this](int i) { Boton_Click(i); }, {2, 3, 6});
    QFont letra = Boton(5)->font();
    letra.setBold(true);
    letra.setPointSize(14);
    Boton(5)->setFont(letra);
    Boton(5)->setToolTip(Texto(326));
    Boton(6)->setToolTip(Texto(307));
}

void Frm92CU::Crea_Centro() {
    QGroupBox* m = Marco(this, 0, QRect(8, 52, 769, 341), Texto(280).toUpper());
    // Rows count from 1 and are 24 pixels apart: row 1 is at 14, row 2 at 38, row 11 at 254.
    // Labels sit 2 pixels lower to line up with the boxes.
    auto y = [](int fila) { return 14 + 24 * (fila - 1); };
    auto rotulo = [&](int e, int texto, int x, int fila, int ancho) {
        return Rotulo(m, e, texto, QRect(x, y(fila) + 2, ancho, 18));
    };
    QLabel* titulo = rotulo(4, 183, 8, 1, 753);
    QFont subrayada = titulo->font();
    subrayada.setUnderline(true);
    titulo->setFont(subrayada);
    rotulo(5, 7, 8, 2, 185);
    Lista(m, 0, QRect(195, y(2), 45, 0));
    Dato(m, 0, QRect(243, y(2), 97, 0), 9, true);
    rotulo(6, 23, 350, 2, 60);
    QPlainTextEdit* nombre = Memo(m, 1, QRect(412, y(2), 349, 22), 100);
    nombre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rotulo(7, 184, 8, 3, 185);
    Dato(m, 2, QRect(195, y(3), 566, 0), 50);
    rotulo(30, 227, 8, 4, 185);
    Casilla(m, 0, QRect(195, y(4) + 2, 16, 18));
    rotulo(31, 422, 230, 4, 70);
    Dato(m, 17, QRect(302, y(4), 200, 0), 100);
    rotulo(32, 272, 512, 4, 76);
    Dato(m, 18, QRect(588, y(4), 173, 0), 100);
    rotulo(8, 185, 8, 5, 185);
    Dato(m, 3, QRect(195, y(5), 49, 0), 5, true);
    Buscador(m, 0, QRect(247, y(5), 24, 21));
    Dato(m, 4, QRect(275, y(5), 270, 0), 0);
    Dato(m, 5, QRect(549, y(5), 212, 0), 0);
    // Box 19 lies over boxes 3, 4 and 5 and the search button on purpose. pm_Muestra_Localizacion
    // shows one set or the other, so they are not seen together.
    Dato(m, 19, QRect(195, y(5), 566, 0), 100);
    rotulo(9, 186, 8, 6, 185);
    Dato(m, 6, QRect(195, y(6), 57, 0), 5, true);
    rotulo(10, 187, 8, 7, 185);
    Dato(m, 7, QRect(195, y(7), 113, 0), 15, true);
    rotulo(11, 188, 316, 7, 120);
    Dato(m, 8, QRect(438, y(7), 113, 0), 15, true);
    rotulo(12, 189, 566, 7, 60);
    Dato(m, 9, QRect(630, y(7), 113, 0), 15, true);
    rotulo(13, 190, 8, 8, 185);
    Dato(m, 10, QRect(195, y(8), 353, 0), 50);
    rotulo(14, 191, 8, 9, 185);
    Dato(m, 11, QRect(195, y(9), 353, 0), 50);
    rotulo(15, 42, 8, 10, 185);
    Dato(m, 12, QRect(195, y(10), 97, 0), 9, true);
    Dato(m, 13, QRect(295, y(10), 353, 0), 50);
    rotulo(16, 192, 8, 11, 185);
    Lista(m, 1, QRect(195, y(11), 353, 0));
    QToolButton* siguiente = Boton_Pagina(m, 7, "SIGUIENTE", QRect(648, 276, 113, 57));
    siguiente->setText(Texto(9011));
    connect(siguiente, &QToolButton::clicked, this, [this] { Boton_Click(7); });
    // Boxes 4 and 5 are locked because the municipality's code in box 3 decides them; they have no
    // column in kEnlaces and are filled by Valida_Municipio or the search.
    for (int i : {4, 5}) Bloquea(txtDato(i), true);
    // These indexes must match the branches of Sale_Campo; a box left out here or there gets no
    // treatment when the user leaves it. The two dates are added in Crea_Curso.
    for (int i : {0, 3, 6, 10, 12}) Vigila_Salida(txtDato(i));
    connect(chkDato(0), &QCheckBox::toggled, this, [this] { pm_Muestra_Localizacion(); });
    connect(static_cast<QToolButton*>(BotonBuscar(0)), &QToolButton::clicked, this, [this] {
        // The dialog hands its result back in global variables, so closing it without a choice
        // leaves the three boxes as they were.
        if (!Abre_Modal(QStringLiteral("FrmMuni")) || !vgbMuniElegido) return;
        txtDato(3)->setText(vgsMuniCodigo);
        txtDato(4)->setText(vgsMuniNombre);
        txtDato(5)->setText(vgsMuniProvincia);
        txtDato(3)->setFocus();
    });
}

void Frm92CU::Crea_Curso() {
    // Same rectangle as the centre frame, so whichever was raised last hides the other.
    QGroupBox* m = Marco(this, 1, QRect(8, 52, 769, 341), Texto(280).toUpper());
    auto y = [](int fila) { return 14 + 24 * (fila - 1); };
    auto rotulo = [&](int e, int texto, int x, int fila, int ancho) {
        return Rotulo(m, e, texto, QRect(x, y(fila) + 2, ancho, 18));
    };
    QLabel* titulo = rotulo(17, 193, 8, 1, 753);
    QFont subrayada = titulo->font();
    subrayada.setUnderline(true);
    titulo->setFont(subrayada);
    rotulo(18, 23, 8, 2, 180);
    Dato(m, 14, QRect(190, y(2), 571, 0), 100);
    rotulo(19, 194, 8, 3, 180);
    Lista(m, 2, QRect(190, y(3), 400, 0));
    rotulo(20, 195, 8, 4, 180);
    Lista(m, 3, QRect(190, y(4), 400, 0));
    rotulo(21, 196, 8, 5, 180);
    Lista(m, 4, QRect(190, y(5), 400, 0));
    // Regla_06 uses memo 20 and label 33, which are made just below, so the list must not change
    // before they exist.
    connect(cmboDato(4), &QComboBox::currentIndexChanged, this, [this] { Regla_06(); });
    rotulo(33, 131, 8, 6, 180);
    Memo(m, 20, QRect(190, y(6), 571, 22), 100);
    rotulo(22, 44, 8, 7, 180);
    Dato(m, 15, QRect(190, y(7), 81, 0), 10, true);
    rotulo(23, 45, 300, 7, 150);
    Dato(m, 16, QRect(452, y(7), 81, 0), 10, true);
    // Label number and text number for each hours row, read in step with the box numbers below.
    // For k = 3 that gives label 34, text 574, row 11 and box 4. Number 3 is not used, so loops
    // over the hours name 0, 1, 2 and 4.
    const std::pair<int, int> horas[] = {{24, 161}, {26, 573}, {27, 201}, {34, 574}};
    const int numeros[] = {0, 1, 2, 4};
    for (int k = 0; k < 4; ++k) {
        rotulo(horas[k].first, horas[k].second, 8, 8 + k, 520);
        QLineEdit* t = Numero(m, numeros[k], QRect(540, y(8 + k), 65, 0), true);
        auto* regla = t->findChild<clsCampoNumero*>();
        // Box 4 gets a limit of 9 and the other three a limit of 4; boxes 1 and 4 are the ones
        // that accept decimals.
        regla->Limite(numeros[k] == 4 ? 9 : 4);
        regla->Decimal(numeros[k] == 1 || numeros[k] == 4);
        // Suma_Horas reads all four parts and writes box 5, so no text may be set in these boxes
        // until the total below has been made.
        connect(t, &QLineEdit::textChanged, this, [this] { Suma_Horas(); });
    }
    QLabel* total = rotulo(35, 575, 8, 12, 520);
    QLineEdit* t = Numero(m, 5, QRect(540, y(12), 65, 0), false);
    // The user cannot type the total; it follows the four parts through Suma_Horas.
    Bloquea(t, true);
    QPalette azul = total->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 255));
    total->setPalette(azul);
    for (int i : {0, 1, 2, 4, 5}) {
        QFont negrita = txtNumero(i)->font();
        negrita.setBold(true);
        txtNumero(i)->setFont(negrita);
    }
    QToolButton* anterior = Boton_Pagina(m, 8, "ANTERIOR", QRect(648, y(11) - 30, 113, 57));
    anterior->setText(Texto(9010));
    connect(anterior, &QToolButton::clicked, this, [this] { Boton_Click(8); });
    for (int i : {15, 16}) Vigila_Salida(txtDato(i));
}

// The order matters: the row is loaded first, then the derived values, then what is visible, and
// the read-only state last. If Abre_Accion fails, none of this runs.
void Frm92CU::Form_Load() {
    kestro::ui::WaitCursor reloj;
    if (!Abre_Accion(kListas, kEnlaces)) return;
    // The row also carries a stored total, which this replaces with the sum of the loaded parts,
    // or with nothing if one of them is blank.
    Suma_Horas();
    if (chkDato(0)->isChecked()) Valida_Municipio(txtDato(3), txtDato(4), txtDato(5));
    pm_Carga_Combos();
    Boton(5)->show();
    Boton(6)->hide();
    // The check box signals only when its state changes, so a loaded value equal to the initial
    // one would leave the fields unarranged without this call.
    pm_Muestra_Localizacion();
    Muestra_Marco(0);
    // The page opens on the centre frame's first field, the legal form.
    cmboDato(0)->setFocus();
    // Must follow the show call on button 5 above, because Consulta hides that button again.
    if (vpbConsultaIntermedio) Consulta();
    Recuerda_Foco_Carga();
}

// Regla_06 is called directly because filling the lists need not change the chosen index, and then
// no signal would run it.
void Frm92CU::pm_Carga_Combos() {
    Carga_Combos(kListas);
    Regla_06();
}

void Frm92CU::pm_Recoge_Codigos() { Recoge_Codigos(kListas); }

void Frm92CU::pm_Lee_Participante() { Lee_Fila(); }

// Raising does not move the keyboard focus, so it is sent to the first field of the frame now in
// front; otherwise typing would go on in the covered one.
void Frm92CU::Muestra_Marco(int piMarco) {
    Frame(piMarco)->raise();
    if (piMarco == 1)
        txtDato(14)->setFocus();
    else
        cmboDato(0)->setFocus();
}

// Ticked means Spain: the municipality boxes 3 to 5 show and the foreign ones, 17 to 19, are
// emptied, and the reverse when unticked. Emptying the hidden side keeps a row from holding both
// kinds of address, but ticking and unticking loses what was typed.
void Frm92CU::pm_Muestra_Localizacion() {
    const bool espana = chkDato(0)->isChecked();
    for (int i : {3, 4, 5}) {
        txtDato(i)->setVisible(espana);
        if (!espana) txtDato(i)->clear();
    }
    BotonBuscar(0)->setVisible(espana);
    for (int i : {17, 18, 19}) {
        txtDato(i)->setVisible(!espana);
        if (espana) txtDato(i)->clear();
    }
    Etiqueta(31)->setVisible(!espana);
    Etiqueta(32)->setVisible(!espana);
}

// Memo 20 goes with code 06 of list 4. With another code it is emptied as well as hidden, so no
// unseen text stays behind to be saved. The code is compared as two characters, so the leading
// zero counts.
void Frm92CU::Regla_06() {
    const bool varios = Codigo_Lista(cmboDato(4), 2) == QLatin1String("06");
    if (!varios) txtMemo(20)->clear();
    txtMemo(20)->setVisible(varios);
    Etiqueta(33)->setVisible(varios);
}

// The total exists only when all four parts hold a number. Parts 10, 5, 2 and 3 give 20, but with
// the third left blank the total is emptied instead of showing 18, so a part with no hours needs a
// typed 0.
void Frm92CU::Suma_Horas() {
    double suma = 0;
    for (int i : {0, 1, 2, 4}) {
        const QString texto = txtNumero(i)->text();
        double valor = 0;
        // The text is passed through Formatea_Numero before it is parsed, so the sum uses the
        // figure as it would be displayed.
        if (texto.isEmpty() || !kestro::regional::parseNumber(
                                   Quita_Puntos(Formatea_Numero(Quita_Puntos(texto))), &valor)) {
            txtNumero(5)->clear();
            return;
        }
        suma += valor;
    }
    txtNumero(5)->setText(Formatea_Numero(Texto_Calculo(suma)));
}

// Buttons 7 and 8 are not in this list, since a reader still has to move between the two frames.
void Frm92CU::Consulta() {
    Solo_Lectura();
    for (int b : {1, 4, 5, 6}) Boton(b)->hide();
}

// The shared buttons are handled by Botones_Comunes, which receives this page's saving and
// clearing as callbacks and returns true when it has dealt with the button. What is left is
// choosing a person and changing frame.
void Frm92CU::Boton_Click(int piIndice) {
    if (Botones_Comunes(
            piIndice, [this] { Grabar(); }, [this] { pm_Limpia_Pantalla(); }))
        return;
    switch (piIndice) {
        case 5: {
            const T_RegistroPtr elegido = Elige_Persona(QStringLiteral("FRM92CU"));
            if (!elegido) return;
            // The chosen record overwrites the fields, so the steps of Form_Load that derive
            // values are repeated. The number format is removed and applied again so that fresh
            // and already formatted figures end alike, before the hours are added.
            Acceso_Datos().Carga_Datos_Formulario(this, elegido);
            pm_Carga_Combos();
            Quita_Formato_Campos_Numero(this);
            Formatea_Campos_Numero(this);
            Suma_Horas();
            if (chkDato(0)->isChecked()) Valida_Municipio(txtDato(3), txtDato(4), txtDato(5));
            pm_Muestra_Localizacion();
            txtNumero(1)->setFocus();
            break;
        }
        case 7:
            Muestra_Marco(1);
            break;
        case 8:
            Muestra_Marco(0);
            break;
        default:
            break;
    }
}

// Works by the box's Index property: 0 and 12 go to upper case, 10 to lower case, 15 and 16 are
// dates, 6 must be digits, and 3 brings its municipality.
void Frm92CU::Sale_Campo(QLineEdit* t) {
    const int i = t->property("Index").toInt();
    if (i == 0 || i == 12) {
        t->setText(t->text().toUpper());
    } else if (i == 10) {
        t->setText(t->text().toLower());
    } else if (i == 15 || i == 16) {
        Sale_Fecha(t);
    } else if (i == 6) {
        const QString texto = t->text();
        // An empty text runs no turn of the loop and passes, so the box may be left blank. A text
        // such as 2801A brings the message and the focus back, and stays as typed.
        bool numero = true;
        for (QChar c : texto) numero = numero && c.isDigit();
        if (!numero) {
            Muestra_Mensaje(Texto(8049), TI_Informacion);
            t->setFocus();
        }
    } else if (i == 3) {
        Valida_Municipio(t, txtDato(4), txtDato(5));
    }
}

// Stops at the first failure, so the user sees one message at a time.
bool Frm92CU::fmb_Valida_Datos() {
    auto falla = [this](int piTexto, QWidget* pcFoco) {
        Muestra_Mensaje(Texto(piTexto), TI_Informacion);
        // The field may be on the covered frame, for instance a wrong date while the centre is in
        // front. Raising its parents up to the page brings it into view before it gets the focus.
        for (QWidget* w = pcFoco->parentWidget(); w && w != this; w = w->parentWidget()) w->raise();
        pcFoco->setFocus();
        return false;
    };
    const bool espana = chkDato(0)->isChecked();
    // In Spain both the legal form and the number are required. Index 0 counts as no choice, as -1
    // does. Abroad the centre's name is asked for instead.
    if (espana && (cmboDato(0)->currentIndex() <= 0 || txtDato(0)->text().isEmpty()))
        return falla(
            8003, txtDato(0)->text().isEmpty() ? static_cast<QWidget*>(txtDato(0)) : cmboDato(0));
    if (!espana && txtMemo(1)->toPlainText().isEmpty()) return falla(8003, txtMemo(1));
    // Error_Fechas gives the number of the message text, or 0 when there is nothing to report.
    if (const int error = Error_Fechas(txtDato(15), txtDato(16))) return falla(error, txtDato(15));
    const QString horas = Quita_Puntos(txtNumero(0)->text());
    if (horas.isEmpty() || horas == QLatin1String("0")) return falla(8106, txtNumero(0));
    return true;
}

void Frm92CU::Grabar() {
    // The total is read from box 5, so it is passed empty while a part of the hours is blank.
    Graba_Accion({txtDato(15), txtDato(16)}, txtNumero(5)->text(), "BSPA92DCHITO", "chkBSPAOKCU",
                 vgbParOKCU);
}

// The gender-policy hours are emptied with the others, so the total does not
// wait on a figure the user no longer sees as entered.
void Frm92CU::pm_Limpia_Pantalla() {
    // Line boxes and memos share one numbering, with memo 1 among the line boxes, so both lookups
    // are tried and a null one is skipped. Memo 20 is beyond the loop; resetting list 4 below runs
    // Regla_06, which deals with it.
    for (int i = 0; i <= 19; ++i) {
        if (QLineEdit* t = txtDato(i)) t->clear();
        if (QPlainTextEdit* m = txtMemo(i)) m->clear();
    }
    for (int i : {0, 1, 2, 4}) txtNumero(i)->clear();
    chkDato(0)->setChecked(false);
    for (const paginas::Lista_Codigos& l : kListas) cmboDato(l.combo)->setCurrentIndex(-1);
}

// Stores a factory and not a page: a new one is made each time the factory is called.
void Registra_Frm92CU() {
    Formularios::Registra(QStringLiteral("Frm92CU"), [] { return new Frm92CU; });
}
