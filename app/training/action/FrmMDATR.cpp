/*
 * Shows the state of one training action and leads to its data screens. Loading copies
 * program-wide flags and the action list's sent marks into hidden check boxes, colours the labels
 * from them and opens the first phase not yet sent. The type string vgsAccTipoJus, a list of codes
 * separated by bars, decides which phases and buttons appear. A button either opens a single
 * screen or starts a walk over several, held in vgaPantallas and vgiPantalla, and in both cases
 * the menu is unloaded. Drafts are printed with the menu still open.
 */
#include "app/training/action/FrmMDATR.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/entities/FrmAccio.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/ConexionRutina.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/RejillaAcciones.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

namespace {

// Registra_FrmMDATR and pm_Cierra must use the same name, or the unloading would not find the form
// that was registered.
const QString kMenu = QStringLiteral("FrmMDATR");
const QColor kGris(0x80, 0x80, 0x80);

bool Contiene(const QString& psTexto, const char* psCodigo) {
    return psTexto.contains(QLatin1String(psCodigo), Qt::CaseInsensitive);
}

// The action types without a final report of their own.
bool Sin_Informe_Final() { return vgiAccTipo == 13 || vgiAccTipo == 14 || vgiAccTipo == 15; }

// Stricter than Contiene: SIIN must be the whole type, in capitals. A type that lists SIIN among
// other codes loses phase 1 in Form_Load but still gets the ordinary frame of phase 2, not frame
// 0.
bool Exactamente_SIIN() { return vgsAccTipoJus == QLatin1String("SIIN"); }

}  // namespace

FrmMDATR::FrmMDATR(QWidget* parent) : Pantalla(parent) {
    Crea_Controles();
    // Activation by the MDI area repeats Form_Activate each time the user comes back to this
    // window. Without an area only showEvent calls it. Passing this as context ends the connection
    // together with the form.
    if (QMdiArea* area = Formularios::Area())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* ventana) {
            if (ventana && ventana->widget() == this) Form_Activate();
        });
    Form_Load();
}

void FrmMDATR::Crea_Controles() {
    etiquetas_[0] = controles::Nuevo<QLabel>(this, "Etiqueta", 0, QRect(330, 52, 300, 18));

    // The phase column: button, name and sending date of each phase.
    etiquetasFase_[0] = controles::Nuevo<QLabel>(this, "EtiquetaFase", 0, QRect(190, 62, 90, 16));
    etiquetasFase_[0]->setAlignment(Qt::AlignCenter);
    for (int n = 1; n <= 3; ++n) {
        // The rows of the three phases start at 80, 152 and 224.
        const int y = 80 + 72 * (n - 1);
        auto* boton = controles::Nuevo<QPushButton>(this, "BotonFase", n, QRect(10, y, 52, 52));
        boton->setIconSize(QSize(40, 40));
        connect(boton, &QPushButton::clicked, this, [this, n] { BotonFase_Click(n); });
        botonesFase_[n] = boton;
        etiquetasFase_[n] =
            controles::Nuevo<QLabel>(this, "EtiquetaFase", n, QRect(68, y + 16, 120, 20));
        QFont negrita = etiquetasFase_[n]->font();
        negrita.setBold(true);
        etiquetasFase_[n]->setFont(negrita);
        auto* fecha = controles::Nuevo<QLineEdit>(this, "txtDato", n, QRect(194, y + 16, 82, 20));
        fecha->setReadOnly(true);
        fecha->setMaxLength(10);
        fecha->setAlignment(Qt::AlignCenter);
        fecha->setProperty("CampoPropio", true);
        QPalette azul = fecha->palette();
        azul.setColor(QPalette::Text, QColor(0, 0, 255));
        fecha->setPalette(azul);
        txtDatos_[n] = fecha;
        flechas_[n] = controles::Nuevo<QLabel>(this, "Flecha", n, QRect(282, y + 10, 34, 32));
    }
    // At this point the map holds arrows 1 to 3 only; arrow 4 is made further down and styled
    // there.
    for (auto& [n, flecha] : flechas_) {
        QFont grande = flecha->font();
        grande.setPointSize(20);
        flecha->setFont(grande);
        flecha->setText(QString(QChar(0x2794)));
    }

    // The frames of the phases, one over the other.
    for (int i = 0; i <= 3; ++i)
        marcos_[i] = controles::Nuevo<QGroupBox>(this, "Frame", i, QRect(320, 72, 458, 262));
    const auto seccion = [this](int marco, int boton, int etiqueta, int linea) {
        const int y = 20 + 62 * linea;
        botones_[boton] =
            controles::Nuevo<QPushButton>(marcos_[marco], "Boton", boton, QRect(14, y, 52, 52));
        etiquetas_[etiqueta] = controles::Nuevo<QLabel>(marcos_[marco], "Etiqueta", etiqueta,
                                                        QRect(74, y + 4, 370, 44));
        etiquetas_[etiqueta]->setWordWrap(true);
    };
    seccion(1, 1, 1, 0);
    seccion(1, 2, 2, 1);
    seccion(1, 3, 3, 2);
    seccion(2, 10, 10, 0);
    seccion(2, 4, 4, 1);
    seccion(3, 5, 5, 0);
    seccion(3, 6, 6, 1);
    seccion(3, 7, 7, 2);
    seccion(0, 14, 15, 0);
    // The draft labels are numbered one above their buttons, 12 to 14, because label 11 heads the
    // consultations. For the same reason button 14 goes with label 15.
    const std::pair<int, int> borradores[] = {{1, 11}, {2, 12}, {3, 13}};
    for (const auto& [marco, boton] : borradores) {
        botones_[boton] =
            controles::Nuevo<QPushButton>(marcos_[marco], "Boton", boton, QRect(390, 198, 44, 40));
        etiquetas_[boton + 1] = controles::Nuevo<QLabel>(marcos_[marco], "Etiqueta", boton + 1,
                                                         QRect(372, 240, 80, 16));
        etiquetas_[boton + 1]->setAlignment(Qt::AlignCenter);
    }

    // The consultations and the way back.
    etiquetas_[11] = controles::Nuevo<QLabel>(this, "Etiqueta", 11, QRect(10, 344, 200, 18));
    botones_[8] = controles::Nuevo<QPushButton>(this, "Boton", 8, QRect(10, 366, 52, 52));
    etiquetas_[8] = controles::Nuevo<QLabel>(this, "Etiqueta", 8, QRect(0, 420, 72, 16));
    flechas_[4] = controles::Nuevo<QLabel>(this, "Flecha", 4, QRect(74, 376, 34, 32));
    // The arrow between the two consultation buttons, drawn as the phases' arrows.
    QFont grande = flechas_[4]->font();
    grande.setPointSize(20);
    flechas_[4]->setFont(grande);
    flechas_[4]->setText(QString(QChar(0x2794)));
    botones_[9] = controles::Nuevo<QPushButton>(this, "Boton", 9, QRect(112, 366, 52, 52));
    etiquetas_[9] = controles::Nuevo<QLabel>(this, "Etiqueta", 9, QRect(102, 420, 72, 16));
    for (int i : {8, 9}) etiquetas_[i]->setAlignment(Qt::AlignCenter);
    botones_[0] = controles::Nuevo<QPushButton>(this, "Boton", 0, QRect(690, 372, 88, 60));
    // This loop connects every button in the map, so a new one must be created before it. Button 0
    // keeps the default icon size.
    for (auto& [i, boton] : botones_) {
        if (i != 0) boton->setIconSize(QSize(40, 40));
        connect(boton, &QPushButton::clicked, this, [this, i = i] { Boton_Click(i); });
    }

    // The flags the labels show, never on screen.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
        chkDatos_[i] = controles::Nuevo<QCheckBox>(this, "chkDato", i, QRect(0, 0, 16, 16));
        chkDatos_[i]->hide();
    }
    // Boxes 1 to 3 say whether a phase is complete, boxes 4 to 6 whether it has been sent. Phase n
    // therefore uses n and n + 3: phase 2 has boxes 2 and 5.
    for (int i = 1; i <= 6; ++i) {
        chkDatosFase_[i] = controles::Nuevo<QCheckBox>(this, "chkDatoFase", i, QRect(0, 0, 16, 16));
        chkDatosFase_[i]->hide();
    }
}

void FrmMDATR::Form_Load() {
    kestro::ui::WaitCursor reloj;
    // The general texts go in first, since the lines below replace label 1 for some types.
    pm_Carga_Pantalla();
    const QString& tipoJus = vgsAccTipoJus;

    // Participants of sub-actions are entered from the screens of the models
    // or practices, not from the menu.
    const bool porSubaccion = Contiene(tipoJus, "1302") || Contiene(tipoJus, "1301") ||
                              Contiene(tipoJus, "1201") || Contiene(tipoJus, "1202");
    botones_[3]->setVisible(!porSubaccion);
    etiquetas_[3]->setVisible(!porSubaccion);
    vgbPorSubaccion = porSubaccion;
    if (porSubaccion) {
        if (Contiene(tipoJus, "1301")) {
            etiquetas_[1]->setText(Texto(276) + " " + Texto(519));
            vgsFase = QStringLiteral("II");
        }
        // When both codes are present this second test wins: the type 1301|1302 ends with text 520
        // on label 1.
        if (Contiene(tipoJus, "1302")) {
            etiquetas_[1]->setText(Texto(276) + " " + Texto(520));
            vgsFase = QStringLiteral("II");
        }
        // For these types the final report cannot be chosen. The grey lasts because the colouring
        // below skips this label while its button is disabled.
        if (Contiene(tipoJus, "1202") || Contiene(tipoJus, "1201")) {
            botonesFase_[2]->setEnabled(false);
            QPalette gris = etiquetasFase_[2]->palette();
            gris.setColor(QPalette::WindowText, kGris);
            etiquetasFase_[2]->setPalette(gris);
        }
    }

    // The 92 types have no specific-data screens of their own.
    const bool sinEspecificos = tipoJus.contains(QLatin1String("92"));
    botones_[1]->setVisible(!sinEspecificos);
    etiquetas_[1]->setVisible(!sinEspecificos);

    if (Contiene(tipoJus, "SIIN")) {
        for (QWidget* w : std::initializer_list<QWidget*>{botonesFase_[1], etiquetasFase_[1],
                                                          flechas_[1], marcos_[1]})
            w->hide();
        chkDatosFase_[4]->setChecked(true);
    }

    const std::pair<int, bool> secciones[] = {{1, vgbOKES}, {2, vgbOKAD},  {3, vgbOKPI},
                                              {4, vgbOKPF}, {5, vgbOKDG},  {6, vgbOKDC},
                                              {7, vgbOKDI}, {10, vgbOKER}, {0, vgbOKSI}};
    for (const auto& [i, bandera] : secciones) chkDatos_[i]->setChecked(bandera);
    chkDatosFase_[1]->setChecked(vgbOKII);
    chkDatosFase_[2]->setChecked(vgbOKIF);
    chkDatosFase_[3]->setChecked(vgbOKDE);

    pm_Copia_Fases_Accion();
    // The copy above may have cleared box 4 with the list's value. For SIIN alone it is set again,
    // so that the choice below passes over the hidden phase 1.
    if (Exactamente_SIIN()) chkDatoFase(4)->setChecked(true);

    for (int i : {1, 2, 3, 4, 5, 6, 7, 10})
        Color_Etiqueta(chkDatos_[i]->isChecked(), *etiquetas_[i]);
    Color_Etiqueta(chkDatos_[0]->isChecked(), *etiquetas_[15]);
    Color_Etiqueta(chkDatosFase_[1]->isChecked(), *etiquetasFase_[1]);
    if (botonesFase_[2]->isEnabled())
        Color_Etiqueta(chkDatosFase_[2]->isChecked(), *etiquetasFase_[2]);
    Color_Etiqueta(chkDatosFase_[3]->isChecked(), *etiquetasFase_[3]);

    for (QWidget* w : std::initializer_list<QWidget*>{etiquetasFase_[0], txtDatos_[1], txtDatos_[2],
                                                      txtDatos_[3]})
        w->show();
    // None of the steps below shows this date again, so it stays hidden whatever the phase, and
    // Form_Activate then leaves vpbConsultaIntermedio false.
    if (Sin_Informe_Final()) txtDatos_[2]->hide();

    for (int i = 0; i <= 3; ++i) marcos_[i]->hide();
    for (int i = 1; i <= 3; ++i) flechas_[i]->hide();
    // The first phase not sent is opened, and the dates from that phase on are hidden. With box 4
    // set and box 5 clear, phase 2 opens and only the first date can remain. With all three sent
    // no frame opens: the dates stay and the user picks a phase with its button.
    if (!chkDatosFase_[4]->isChecked()) {
        pm_Muestra_Fase(1);
        for (QWidget* w : std::initializer_list<QWidget*>{etiquetasFase_[0], txtDatos_[1],
                                                          txtDatos_[2], txtDatos_[3]})
            w->hide();
    } else if (!chkDatosFase_[5]->isChecked()) {
        pm_Muestra_Fase(2);
        txtDatos_[2]->hide();
        txtDatos_[3]->hide();
    } else if (!chkDatosFase_[6]->isChecked()) {
        pm_Muestra_Fase(3);
        txtDatos_[3]->hide();
    }
}

void FrmMDATR::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    const std::pair<int, int> textos[] = {{0, 273}, {11, 274}, {1, 276}, {2, 277},
                                          {3, 2},   {4, 525},  {5, 69},  {6, 71},
                                          {7, 117}, {10, 565}, {8, 111}, {9, 279}};
    for (const auto& [i, n] : textos) etiquetas_[i]->setText(Texto(n));
    for (int i : {12, 13, 14}) etiquetas_[i]->setText(QStringLiteral("Borrador"));
    etiquetas_[15]->setText(QStringLiteral(
        "Proceso de desarrollo del proyecto, resultados obtenidos y utilización de los mismos"));
    const std::pair<int, int> fases[] = {{0, 528}, {1, 526}, {2, 527}, {3, 388}};
    for (const auto& [i, n] : fases) etiquetasFase_[i]->setText(Texto(n));
    botones_[0]->setText(Texto(9002));

    const std::pair<int, const char*> dibujosFase[] = {{1, "IINTER"}, {2, "IFINAL"}, {3, "AYUDA"}};
    for (const auto& [i, dibujo] : dibujosFase)
        botonesFase_[i]->setIcon(Icono_Recurso(QLatin1String(dibujo)));
    const std::pair<int, const char*> dibujos[] = {
        {8, "RESTO"},    {9, "ESTADIS"},   {0, "ANTERIOR"},  {1, "DETALLE"},   {2, "EVALRES"},
        {10, "EVALRES"}, {3, "PARTI"},     {4, "PARTI"},     {5, "FACTURAS"},  {6, "COSTES"},
        {7, "INGRESOS"}, {11, "IMPRIMIR"}, {12, "IMPRIMIR"}, {13, "IMPRIMIR"}, {14, "DETALLE"}};
    for (const auto& [i, dibujo] : dibujos)
        botones_[i]->setIcon(Icono_Recurso(QLatin1String(dibujo)));
}

// Shows the arrow and frame of one phase and hides those of the others; the frames share one
// place, so two must not be visible together. Any other number changes nothing.
void FrmMDATR::pm_Muestra_Fase(int piFase) {
    const auto muestra = [](std::initializer_list<QWidget*> controles, bool visible) {
        for (QWidget* w : controles) w->setVisible(visible);
    };
    switch (piFase) {
        case 1:
            muestra({flechas_[1], marcos_[1]}, true);
            muestra({flechas_[2], marcos_[2], flechas_[3], marcos_[3], marcos_[0]}, false);
            break;
        case 2:
            if (!Exactamente_SIIN()) {
                muestra({flechas_[2], marcos_[2]}, true);
                muestra({flechas_[1], marcos_[1], flechas_[3], marcos_[3]}, false);
            } else {
                // With SIIN alone, frame 0 stands in for frame 2, and the first date goes because
                // there is no phase 1 to have sent.
                muestra({flechas_[2], marcos_[0]}, true);
                muestra(
                    {flechas_[1], marcos_[1], marcos_[2], flechas_[3], marcos_[3], txtDatos_[1]},
                    false);
            }
            break;
        case 3:
            muestra({flechas_[3], marcos_[3]}, true);
            muestra({flechas_[1], marcos_[1], flechas_[2], marcos_[2], marcos_[0]}, false);
            break;
        default:
            break;
    }
}

void FrmMDATR::pm_Copia_Fases_Accion() {
    // Back from a data screen the action list is not loaded: it loads hidden
    // and fills the phase state of the row last opened.
    Registro_Formularios* registro = Registro_Actual();
    QWidget* formulario = registro->Cargado(QStringLiteral("FrmAccio"));
    if (!formulario) formulario = registro->Carga(QStringLiteral("FrmAccio"));
    auto* lista = qobject_cast<FrmAccio*>(formulario);
    if (!lista) return;
    // The list numbers its controls as here: for phase 2 its box 5 goes to box 5 and its date 2 to
    // date 2. A control the list lacks leaves the value already here.
    for (int n = 1; n <= 3; ++n) {
        if (QCheckBox* enviado = lista->chkDato(n + 3))
            chkDatosFase_[n + 3]->setChecked(enviado->isChecked());
        if (QLineEdit* fecha = lista->txtDato(n)) txtDatos_[n]->setText(fecha->text());
    }
}

void FrmMDATR::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    Form_Activate();
}

void FrmMDATR::Form_Activate() {
    vpbConsultaIntermedio = false;
    // True only while the dates of both reports are on show, which after loading means that both
    // were sent and the type has a final report. isHidden reads the state of the field itself;
    // isVisible would also be false whenever the menu is off screen.
    if (!txtDatos_[1]->isHidden() && !txtDatos_[2]->isHidden()) vpbConsultaIntermedio = true;
}

void FrmMDATR::BotonFase_Click(int piIndice) { pm_Muestra_Fase(piIndice); }

void FrmMDATR::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 0:
            pm_Volver();
            break;
        case 1:
            pm_Ruta_Especificos();
            break;
        case 2:
            pm_Abre(QStringLiteral("FrmTRER"));
            break;
        case 3:
        case 4:
            // Checked here as well as in pm_Abre so that vgsFase, which the whole program shares,
            // keeps its value when the screen cannot open. Both buttons lead to the same form, and
            // vgsFase tells the phases apart: II for button 3, IF for button 4.
            if (!Formularios::Registrado(QStringLiteral("FrmPARTR"))) {
                Formularios::Aviso_No_Disponible(QStringLiteral("FrmPARTR"));
                return;
            }
            vgsFase = piIndice == 3 ? QStringLiteral("II") : QStringLiteral("IF");
            pm_Abre(QStringLiteral("FrmPARTR"));
            break;
        case 5:
            Muestra_Mensaje(Texto(568) + QChar('\r') + Texto(569) + QChar('\r') + Texto(570) +
                                QChar('\r') + Texto(571),
                            TI_Informacion);
            pm_Ruta_Economica(1);
            break;
        case 6:
            pm_Ruta_Economica(2);
            break;
        case 7:
            pm_Abre(QStringLiteral("FrmTRIN"));
            break;
        case 8:
            pm_Abre(QStringLiteral("FrmTRRS"));
            break;
        case 9:
            pm_Abre(QStringLiteral("FrmTRES"));
            break;
        case 10:
            pm_Abre(QStringLiteral("FrmEVRE"));
            break;
        case 11:
            pm_Borrador(QStringLiteral("BINI"));
            break;
        case 12:
            pm_Borrador(QStringLiteral("BINF"));
            break;
        case 13:
            pm_Borrador(QStringLiteral("BRIE"));
            break;
        case 14:
            pm_Abre(QStringLiteral("FrmSisIn"));
            break;
        default:
            break;
    }
}

void FrmMDATR::pm_Abre(const QString& psFormulario) {
    if (!Formularios::Registrado(psFormulario)) {
        Formularios::Aviso_No_Disponible(psFormulario);
        return;
    }
    // The registration is checked before closing, or the user could be left with no screen. After
    // pm_Cierra no member is used, and it should stay so, since unloading may end this object.
    pm_Cierra();
    Muestra_Formulario(psFormulario);
}

void FrmMDATR::pm_Cierra() { Registro_Actual()->Descarga(kMenu); }

namespace {

// Opens the screen at vgiPantalla of the walk; true when one is on screen.
bool Abre_Posicion() {
    // Positions count from 1 and the list from 0. Outside the list value() gives an empty code
    // instead of failing. Whether the screen opened is known only afterwards, so both callers
    // close the menu last, unlike pm_Abre.
    const QString codigo = vgaPantallas.value(vgiPantalla - 1);
    const QString formulario = Formulario_Apertura(codigo);
    if (formulario.isEmpty()) return false;
    Abre_Pantalla(codigo);
    return Registro_Actual()->Cargado(formulario) != nullptr;
}

}  // namespace

void FrmMDATR::pm_Ruta_Especificos() {
    vgaPantallas = vgsAccTipoJus.split(QChar('|'), Qt::KeepEmptyParts);
    if (vgsOKESTR.isEmpty()) vgsOKESTR = QString(vgaPantallas.size(), QChar('I'));
    vgiPantalla = 1;
    // A code without a screen leaves the user on the menu.
    if (Abre_Posicion()) pm_Cierra();
}

void FrmMDATR::pm_Ruta_Economica(int piPosicion) {
    // Button 5 starts at position 1, TRFA, and button 6 at position 2, TRCO; both get the whole
    // list, so the walk can go on from there.
    vgaPantallas = {QStringLiteral("TRFA"), QStringLiteral("TRCO"), QStringLiteral("TRIN")};
    vgiPantalla = int16_t(piPosicion);
    if (Abre_Posicion()) pm_Cierra();
}

void FrmMDATR::pm_Borrador(const QString& psInforme) {
    // The file name joins the report code and the language, and the selection narrows the report
    // to this action by its four keys. The two texts pass through Entre_Comillas and stand in
    // single quotes, the two numbers stand bare.
    const QString informe = Carpeta_Programa() + "/RPT/" + psInforme + vgsIdioma + ".RPT";
    const QString seleccion = "{TBBSTRAC.BSACNIF}='" + rutinas::Entre_Comillas(vgsEntNIF) + "'" +
                              " AND {TBBSTRAC.BSACDISCRIMI}='" +
                              rutinas::Entre_Comillas(vgsEntDiscri) + "'" +
                              " AND {TBBSTRAC.BSACNUMEXP}=" + QString::number(vgiAccExpediente) +
                              " AND {TBBSTRAC.BSACNRO}=" + QString::number(vgiAccId);
    Imprime_Borrador(informe, vgsRutaBases + vgsBaseDG, vgsRutaBases + vgsBaseFormacion,
                     vgsRutaBases + vgsBaseAux, seleccion, QStringLiteral("Informe Borrador"),
                     QStringLiteral("0"));
}

// The list is shown first; if that fails the menu stays as the user's only way on. The refresh of
// the list's row is skipped when the grid is not found, but the return goes ahead. Closing comes
// last, once nothing here is needed any more.
void FrmMDATR::pm_Volver() {
    QWidget* lista = Muestra_Formulario(QStringLiteral("FrmAccio"));
    if (!lista) return;
    if (auto* rejilla = lista->findChild<kestro::ui::ListGrid*>(QStringLiteral("Acciones"))) {
        Rejilla_ListGrid fila(*rejilla);
        Refresca_Fila_Acciones(fila);
    }
    Habilita_Barra(true);
    pm_Cierra();
}

void Registra_FrmMDATR() {
    Formularios::Registra(kMenu, [] { return new FrmMDATR; });
}
