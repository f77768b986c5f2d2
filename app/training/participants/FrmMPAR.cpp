/*
 * Shows a participant's menu of pages for one report, initial or final, with a row for each page
 * and a label coloured by whether that page is complete. The completion flags travel in global
 * variables: loading copies them into hidden check boxes, and unloading reads those boxes back,
 * works out the report's overall flag and writes the results to the database. A row's button finds
 * the page's code, opens it and unloads the menu. The return button goes to the participants' list
 * and selects the person worked on.
 */
#include "app/training/participants/FrmMPAR.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/participants/FrmPARTR.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using controles::Nuevo;
using formacion::Parametros;
using kestro::Value;

namespace {

// These names serve both to register the menu and to unload it, so the two uses must stay equal.
const QString kInicial = QStringLiteral("FrmMPARII");
const QString kFinal = QStringLiteral("FrmMPARIF");

// The button's number is also the number of its label and its check box, so it identifies a page
// and says nothing of its place on screen.
struct Fila {
    int boton;
    int texto;
    const char* icono;
};
// From the top: the initial report's pages; the final report shows its
// practice row above the attendance row.
const Fila kFilasInicial[] = {{1, 320, "DETALLE"}, {2, 301, "SITLAB"}, {3, 132, "DATAC"}};
const Fila kFilasFinal[] = {{2, 303, "DATPRA"}, {1, 302, "DATAC"}};

// Added to the end of an UPDATE, hence the leading space. Its seven markers are filled by position
// from Con_Clave, so the two must change together.
const QString kClave = QStringLiteral(
    " WHERE BSPANIFP=? AND BSPADISP=? AND BSPASUB=? AND BSPANEXP=? AND BSPAIDAC=? AND BSPAIDSA=?"
    " AND BSPADNI=?");

// Puts the key after the values of the SET part, because markers are filled from left to right.
// The caller gives the SET values in the order of its statement.
Parametros Con_Clave(Parametros valores) {
    for (Value v : {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                    Value(vgiAccExpediente), Value(vgiAccId), Value(vgiSubId), Value(vgsParDNI)})
        valores.push_back(v);
    return valores;
}

bool Contiene_Paginas(const char* psCodigo) { return vgsPaginas.contains(QLatin1String(psCodigo)); }

}  // namespace

// The report is fixed when the menu is built and decides its rows, flags and codes. Form_Load
// comes last because it sets the check boxes and colours the labels made before.
FrmMPAR::FrmMPAR(bool pbFinal, QWidget* parent) : Pantalla(parent), final_(pbFinal) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    pm_Carga_Pantalla();
    Form_Load();
}

void FrmMPAR::Crea_Controles() {
    setFixedSize(kAncho, kAlto);
    marco_ = Nuevo<QFrame>(this, "Frame", 0, QRect(144, 80, 505, 257));
    marco_->setFrameShape(QFrame::StyledPanel);
    QFont letra = font();
    letra.setBold(true);
    letra.setPointSizeF(9.75);
    // The two arrays differ in length and so in type; copying them into vectors lets one loop
    // serve both reports.
    const auto& filas = final_
                            ? std::vector<Fila>(std::begin(kFilasFinal), std::end(kFilasFinal))
                            : std::vector<Fila>(std::begin(kFilasInicial), std::end(kFilasInicial));
    // Rows are 56 pixels apart, so three buttons sit at 32, 88 and 144, each with its label 16
    // lower.
    int arriba = 32;
    for (const Fila& f : filas) {
        auto* b = Nuevo<QToolButton>(marco_, "Boton", f.boton, QRect(40, arriba, 49, 49));
        b->setIconSize(QSize(32, 32));
        b->setIcon(Icono_Recurso(QLatin1String(f.icono)));
        // The number is copied into the handler because the row itself ends with this function.
        connect(b, &QToolButton::clicked, this, [this, i = f.boton] { Boton_Click(i); });
        botones_[f.boton] = b;
        auto* e = Nuevo<QLabel>(marco_, "Etiqueta", f.boton, QRect(112, arriba + 16, 377, 25));
        e->setFont(letra);
        etiquetas_[f.boton] = e;
        arriba += 56;
    }
    auto* ok = Nuevo<QLabel>(marco_, "Etiqueta", 0, QRect(440, 8, 40, 17));
    ok->setText(QStringLiteral("OK"));
    ok->hide();
    etiquetas_[0] = ok;
    // The check boxes are hidden and disabled: they hold the state that the label colours show.
    // Number 0 is the whole report and belongs to the page, not the frame. The final report has no
    // number 3.
    for (int i = 0; i <= (final_ ? 2 : 3); ++i) {
        auto* c = Nuevo<QCheckBox>(i == 0 ? static_cast<QWidget*>(this) : marco_, "chkDato", i,
                                   QRect(0, 0, 13, 13));
        c->setEnabled(false);
        c->hide();
        marcas_[i] = c;
    }
    auto* volver = Nuevo<QToolButton>(this, "Boton", 0, QRect(664, 400, 121, 57));
    volver->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    volver->setIconSize(QSize(24, 24));
    connect(volver, &QToolButton::clicked, this, [this] { Boton_Click(0); });
    botones_[0] = volver;
}

void FrmMPAR::pm_Carga_Pantalla() {
    // A participant being added in the initial report has no name yet, so a fixed text takes its
    // place.
    const QString participante =
        vgsModo == QLatin1String("A") && !final_
            ? Texto(305)
            : vgsParDNI + vgsParLetra + " - " + vgsParNombre + " " + vgsParApe1 + " " + vgsParApe2;
    Pon_Barras_Titulo(this,
                      {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre, participante});
    for (const Fila& f :
         final_ ? std::vector<Fila>(std::begin(kFilasFinal), std::end(kFilasFinal))
                : std::vector<Fila>(std::begin(kFilasInicial), std::end(kFilasInicial)))
        etiquetas_[f.boton]->setText(Texto(f.texto));
    botones_[0]->setText(Texto(9002));
    botones_[0]->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
}

// The final report is dealt with first and returns early; the rest applies to the initial one.
void FrmMPAR::Form_Load() {
    const auto marca = [this](int i, bool valor) { marcas_[i]->setChecked(valor); };
    if (final_) {
        marca(0, vgbParOKIF);
        marca(1, vgbParOKDA);
        marca(2, vgbParOKDP);
        for (int i : {1, 2}) Color_Etiqueta(Marcado(i), *etiquetas_[i]);
        // The practice row shows if the action has either practice page; Codigo_Pagina later
        // decides which of the two opens.
        const bool practica = Contiene_Paginas("92PR") || Contiene_Paginas("DP");
        botones_[2]->setVisible(practica);
        etiquetas_[2]->setVisible(practica);
        return;
    }
    marca(0, vgbParOKII);
    marca(1, vgbParOKDE);
    marca(2, vgbParOKSL);
    marca(3, vgbParOKCU);
    for (int i : {1, 2, 3}) Color_Etiqueta(Marcado(i), *etiquetas_[i]);
    const bool alta = vgsModo == QLatin1String("A");
    // A participant not yet written has only its personal data to enter.
    botones_[2]->setEnabled(!alta);
    etiquetas_[2]->setEnabled(!alta);
    // Two separate conditions: the course row is shown only if the action has that page, and is
    // enabled only once the participant has been written.
    const bool curso = Contiene_Paginas("92CU");
    botones_[3]->setVisible(curso);
    etiquetas_[3]->setVisible(curso);
    botones_[3]->setEnabled(!alta);
    etiquetas_[3]->setEnabled(!alta);
}

// The index must be one made for this report, so 3 is valid in the initial report alone.
bool FrmMPAR::Marcado(int piIndice) const { return marcas_.at(piIndice)->isChecked(); }

// In the initial report the number picks the code straight from the table. In the final one,
// button 1 is DA, and button 2 depends on the action's type: if it contains 92CP or 92PR, in
// capitals or not, the page is 92PR, otherwise DP.
QString FrmMPAR::Codigo_Pagina(int piIndice) const {
    if (!final_) {
        const char* codigos[] = {"", "DE", "SL", "92CU"};
        return QLatin1String(codigos[piIndice]);
    }
    if (piIndice == 1) return QStringLiteral("DA");
    const bool por_participante =
        vgsAccTipoJus.contains(QLatin1String("92CP"), Qt::CaseInsensitive) ||
        vgsAccTipoJus.contains(QLatin1String("92PR"), Qt::CaseInsensitive);
    return por_participante ? QStringLiteral("92PR") : QStringLiteral("DP");
}

void FrmMPAR::Boton_Click(int piIndice) {
    const QString nombre = final_ ? kFinal : kInicial;
    if (piIndice == 0) {
        // The list is shown before this menu is unloaded, and read again afterwards, so that it
        // picks up the flags the unloading writes.
        QWidget* lista = Muestra_Formulario(QStringLiteral("FrmPARTR"));
        Registro_Actual()->Descarga(nombre);
        auto* frm = qobject_cast<FrmPARTR*>(lista);
        if (!frm) return;
        frm->pm_Carga_Participantes();
        kestro::ui::ListGrid& g = *frm->Participantes();
        // An empty list has no row to select or colour.
        if (g.rowCount() == 0) return;
        // The participant worked on (the one opened, or the one just added),
        // wherever the list shows it.
        vgiFilaParticipante = int16_t(listas::Fila_Trabajada(
            g, {{1, Value(vgsParDNI)}, {13, Value(vgiSubId)}}, vgiFilaParticipante));
        g.setCurrentRow(vgiFilaParticipante);
        // The report's flag is in column 12 during phase IF and in column 11 otherwise; it decides
        // the colour of the selected row.
        const Value informe = g.value(vgsFase == QLatin1String("IF") ? 12 : 11);
        Color_Fila_Seleccionada(g, listas::Bandera_Celda(informe));
        return;
    }
    const QString codigo = Codigo_Pagina(piIndice);
    const int posicion = vgaPaginas.indexOf(codigo);
    // A code missing from the action's pages is ignored, and the menu stays open.
    if (posicion < 0) return;
    const QString formulario = Formulario_Apertura(codigo);
    // Checked before anything changes, so the notice leaves both the menu and vgiPagina as they
    // were.
    if (!Formularios::Registrado(formulario)) {
        Formularios::Aviso_No_Disponible(formulario);
        return;
    }
    // The position is kept counting from 1, so the first page, at index 0, becomes 1.
    vgiPagina = int16_t(posicion + 1);
    Abre_Pantalla(codigo);
    Registro_Actual()->Descarga(nombre);
}

// The global flags are updated before any connection is opened, so the screens that follow see
// them even if the database cannot be reached.
void FrmMPAR::Form_Unload() {
    if (final_) {
        vgbParOKDA = Marcado(1);
        vgbParOKDP = Marcado(2);
        const bool practica = Contiene_Paginas("DP") || Contiene_Paginas("92PR");
        // The practice counts only if the action has it: with attendance complete and no practice
        // page, the report is complete even though vgbParOKDP is false.
        vgbParOKIF = vgbParOKDA && (!practica || vgbParOKDP);
        marcas_[0]->setChecked(vgbParOKIF);
        formacion::Conexion programa(vgsBasePrograma);
        if (!programa.abierta()) return;
        formacion::Ejecuta(programa.get(),
                           "UPDATE TBBSPARTR SET BSPAOKDA=?, BSPAOKDP=?, BSPAOKIF=?" + kClave,
                           Con_Clave({Value(vgbParOKDA), Value(vgbParOKDP), Value(vgbParOKIF)}));
        return;
    }
    vgbParOKDE = Marcado(1);
    vgbParOKSL = Marcado(2);
    vgbParOKCU = Marcado(3);
    // The same rule for the course page, which is required only when the action includes it.
    vgbParOKII = vgbParOKDE && vgbParOKSL && (!Contiene_Paginas("92CU") || vgbParOKCU);
    marcas_[0]->setChecked(vgbParOKII);
    {
        // The flags of the first two pages live in another database. The block ends this
        // connection before the next one opens, and a failure here does not prevent the second
        // update.
        formacion::Conexion general(vgsBaseDG);
        if (general.abierta())
            formacion::Ejecuta(general.get(),
                               "UPDATE TBBSPARTI SET BSPAOKDE=?, BSPAOKSL=?" + kClave,
                               Con_Clave({Value(vgbParOKDE), Value(vgbParOKSL)}));
    }
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return;
    // The attendance and practice flags have no check box in this menu, so their current global
    // values are written.
    formacion::Ejecuta(
        programa.get(),
        "UPDATE TBBSPARTR SET BSPAOKCU=?, BSPAOKDA=?, BSPAOKDP=?, BSPAOKII=?" + kClave,
        Con_Clave({Value(vgbParOKCU), Value(vgbParOKDA), Value(vgbParOKDP), Value(vgbParOKII)}));
}

// One class serves both reports; the name asked for decides which one is built.
void Registra_FrmMPAR() {
    Formularios::Registra(kInicial, [] { return new FrmMPAR(false); });
    Formularios::Registra(kFinal, [] { return new FrmMPAR(true); });
}
