/*
 * Builds the project menu from one table that ties each section's button, label, flag and target
 * screen together. Loading copies four program-wide flags into hidden check boxes, colours the
 * section labels from them, and then disables the buttons that the aid subtype rules out. A click
 * looks its button up in the same table and replaces the menu with the section's screen. Button 0,
 * which goes back to the action list, and button 7, which switches the working database, are
 * handled apart from the table.
 */
#include "app/insertion/project/FrmMDALA.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <vector>

#include "app/entities/FrmAccio.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/RejillaAcciones.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

namespace {

constexpr int kLadoEntrada = 49;

// The entries as they stand on the screen: button, icon resource, label,
// label text, the flag box that colours the label (-1: not coloured) and the
// screen it opens.
struct Entrada {
    int boton;
    const char* icono;
    int etiqueta;
    int texto;
    int casilla;
    const char* pantalla;
    int izquierda;
    int arriba;
};
// Button and label numbers usually match, but button 5 uses label 6 because label 5 is the second
// heading. The flag number is an index into the list in Form_Load, so the two must stay in step.
// Adding a section means a row here, and a new flag there if its label is to be coloured.
constexpr Entrada kEntradas[] = {
    {1, "DETALLE", 1, 276, 0, "FrmDALA", 24, 80},   {2, "PARTI", 2, 2, 1, "FrmPARLA", 24, 136},
    {3, "FACTURAS", 3, 120, 2, "FrmLAGA", 24, 192}, {4, "INGRESOS", 4, 117, 3, "FrmLAIN", 352, 192},
    {5, "RESTO", 6, 111, -1, "FrmLARS", 24, 288},
};

// Returns null for a button outside the table, such as 0 or 7; Boton_Click deals with those two
// before asking.
const Entrada* De_Boton(int piBoton) {
    for (const Entrada& e : kEntradas)
        if (e.boton == piBoton) return &e;
    return nullptr;
}

// The size matches the label that carries the drawing, 64 by 49, so the arrow is shown whole
// without scaling.
QPixmap Dibujo_Flecha() {
    QPixmap dibujo(64, 49);
    dibujo.fill(Qt::transparent);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(QPolygonF({QPointF(4, 19), QPointF(40, 19), QPointF(40, 9), QPointF(60, 24.5),
                             QPointF(40, 40), QPointF(40, 30), QPointF(4, 30)}));
    return dibujo;
}

}  // namespace

FrmMDALA::FrmMDALA(QWidget* parent) : Pantalla(parent) {
    const auto etiqueta = [this](int indice, QRect zona, bool cabecera) {
        auto* e = kestro::ui::plainLabel(this);
        e->setObjectName(QStringLiteral("Etiqueta"));
        e->setProperty("Index", indice);
        e->setGeometry(zona);
        QFont letra = controles::Letra(true, cabecera ? 12 : 9.75);
        letra.setUnderline(cabecera);
        e->setFont(letra);
        Etiquetas_[indice] = e;
    };
    const auto boton = [this](int indice, QRect zona) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", indice);
        b->setGeometry(zona);
        b->setIconSize(QSize(32, 32));
        connect(b, &QToolButton::clicked, this, [this, indice] { Boton_Click(indice); });
        Botones_[indice] = b;
        return b;
    };

    etiqueta(0, QRect(24, 48, 400, 24), true);
    etiqueta(5, QRect(24, 256, 400, 24), true);
    for (const Entrada& e : kEntradas) {
        QToolButton* b = boton(e.boton, QRect(e.izquierda, e.arriba, kLadoEntrada, kLadoEntrada));
        b->setProperty("Icono", QString::fromLatin1(e.icono));
        b->setIcon(Icono_Recurso(QString::fromLatin1(e.icono)));
        // The expenses label stops short of the arrow beside it.
        const int ancho = e.boton == 3 ? 170 : 340;
        // A label starts 72 to the right of its button's left edge. For button 3 that is 24 + 72 =
        // 96, and with a width of 170 it ends at 266, just before the arrow at 272.
        etiqueta(e.etiqueta, QRect(e.izquierda + 72, e.arriba + 14, ancho, 22), false);
    }
    // Never shown: it opens the generation over the insertion programme's database.
    boton(7, QRect(560, 400, 97, 57))->hide();
    QToolButton* volver = boton(0, QRect(664, 400, 121, 57));
    volver->setProperty("Icono", QStringLiteral("ANTERIOR"));
    volver->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
    volver->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    auto* flecha = kestro::ui::plainLabel(this);
    flecha->setObjectName(QStringLiteral("Flecha"));
    flecha->setProperty("Index", 2);
    flecha->setGeometry(272, 192, 64, kLadoEntrada);
    flecha->setPixmap(Dibujo_Flecha());

    // These boxes stay hidden and only hold the flags, so the user can't change a section's state
    // from the menu.
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QStringLiteral("chkDato"));
        c->setProperty("Index", i);
        c->hide();
        chkDatos_[i] = c;
    }

    Form_Load();
}

QToolButton* FrmMDALA::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }

QLabel* FrmMDALA::Etiqueta(int piIndice) const { return controles::Busca(Etiquetas_, piIndice); }

QCheckBox* FrmMDALA::chkDato(int piIndice) const { return controles::Busca(chkDatos_, piIndice); }

// Runs once the constructor has made all the controls, since it finds them by index. Texts, flags
// and colours come first, and the buttons are disabled at the end.
void FrmMDALA::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Carga_Pantalla();
    // The order is the flag number used in kEntradas: 0 for button 1, 1 for button 2, 2 for button
    // 3 and 3 for button 4. Swapping two would colour the wrong labels.
    const bool banderas[] = {vgbOKDA, vgbOKDP, vgbOKDG, vgbOKDI};
    for (int i = 0; i < 4; ++i) chkDato(i)->setChecked(banderas[i]);
    for (const Entrada& e : kEntradas)
        if (e.casilla >= 0) Color_Etiqueta(chkDato(e.casilla)->isChecked(), *Etiqueta(e.etiqueta));
    Habilita_Entradas();
}

void FrmMDALA::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    Etiqueta(0)->setText(Texto(273));
    Etiqueta(5)->setText(Texto(274));
    for (const Entrada& e : kEntradas) Etiqueta(e.etiqueta)->setText(Texto(e.texto));
    Boton(0)->setText(Texto(9002));
}

// Entries that do not apply to the project's aid subtype grey out; their
// labels keep the flag's colour.
void FrmMDALA::Habilita_Entradas() {
    // An empty project type gives an empty string here, which matches no rule.
    const QString tipo = vgsAccTipoProyecto.left(1);
    // Buttons start enabled and are only ever switched off, which works because the menu is built
    // anew each time. Subtype "80" leaves sections 2 and 5 open, and "IL" with a type starting
    // with "C" leaves 1, 2 and 5. A subtype not named here leaves all five open.
    std::vector<int> apagados;
    if (vgsAccSubtipo == QLatin1String("80"))
        apagados = {1, 3, 4};
    else if (vgsAccSubtipo == QLatin1String("87"))
        apagados = {2};
    else if (vgsAccSubtipo == QLatin1String("IL") && tipo == QLatin1String("C"))
        apagados = {3, 4};
    for (int b : apagados) Boton(b)->setEnabled(false);
}

void FrmMDALA::Boton_Click(int piIndice) {
    if (piIndice == 0) {
        Formularios::Descarga(this);
        // If the list can't be shown, the toolbar is left as it is, because enabling it belongs to
        // a successful return.
        if (!Formularios::Muestra_O_Avisa(QStringLiteral("FrmAccio"))) return;
        auto* lista = qobject_cast<FrmAccio*>(Formularios::Cargado(QStringLiteral("FrmAccio")));
        // A missing list or grid skips just the refresh of the action's row; the toolbar is
        // enabled all the same.
        if (lista && lista->Acciones()) {
            Rejilla_ListGrid rejilla(*lista->Acciones());
            Refresca_Fila_Acciones(rejilla);
        }
        Habilita_Barra(true);
        return;
    }
    if (piIndice == 7) {
        // The working database is switched before the generation screen is loaded, and the change
        // is program-wide: it stays in force after that screen closes. The menu itself is not
        // unloaded on this path.
        vgsBasePrograma = vgsBaseInsercion;
        Formularios::Muestra_O_Avisa(QStringLiteral("FrmGDLA"));
        return;
    }
    const Entrada* e = De_Boton(piIndice);
    if (!e) return;
    // A screen this edition lacks leaves the user on the menu rather than on
    // an empty window with the toolbar off.
    const QString pantalla = QString::fromLatin1(e->pantalla);
    if (!Formularios::Registrado(pantalla)) {
        Formularios::Aviso_No_Disponible(pantalla);
        return;
    }
    // The screen name was copied into a local string, so it can still be used once the menu has
    // been unloaded.
    Formularios::Descarga(this);
    Formularios::Muestra(pantalla);
}
