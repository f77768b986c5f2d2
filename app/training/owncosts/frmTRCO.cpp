/*
 * Builds the own-costs screen as a stack of frames and drives the moves between them.
 * Muestra_Marco raises one frame over the rest, and Boton_Click sends each button index to the
 * step it stands for. Entering a section sets vmiSeccion, loads its list through Prepara_Lista and
 * selects a row, with the global vgiFilaGrid carrying the position. Column numbers tie the code to
 * the order of fields in each SELECT, so the queries, Columna_Id, Columna_OK and the width
 * settings must change together. Leaving by the main menu button recomputes whether the own costs
 * are complete, and unloading updates the action's cost.
 */
#include "app/training/owncosts/frmTRCO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/owncosts/CostesPropios.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using controles::Color_Texto;
using controles::Nuevo;
using kestro::Value;
using kestro::ui::ListGrid;
using listas::Bandera_Celda;
using listas::Texto_Celda;

namespace {

const QString kPantalla = QStringLiteral("frmTRCO");
const QColor kAzul(0, 0, 255);
constexpr int kTpp = kestro::ui::TwipsPerPixel;
// The rectangle of the top-level frames, below the two title bars.
const QRect kMarco(8, 49, 769, 412);

// Starts from the widget's current font, so the family is kept and only size and weight change.
QFont Fuente(const QWidget* w, double puntos, bool negrita = false) {
    QFont f = w->font();
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

}  // namespace

frmTRCO::frmTRCO(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    // The controls must exist first: pm_Carga_Pantalla writes through the frame, label and button
    // pointers without testing them. Frame 0 is raised afterwards because siblings created later
    // lie in front of it.
    Crea_Controles();
    pm_Carga_Pantalla();
    Muestra_Marco(0);
    vmsHorasAccion = Obten_Horas_Accion();
}

QLineEdit* frmTRCO::Nuevo_Numero(QWidget* padre, int n, const QRect& sitio, bool calculado,
                                 bool decimal) {
    // Box 3, the social security rate, is limited to 5 characters; the others share the common
    // limit.
    auto* campo = controles_.Numero(padre, n, sitio, decimal, n == 3 ? 5 : kLimiteCampoNumero);
    if (calculado) {
        campo->setReadOnly(true);
        // A calculated box can still be clicked, for instance to copy its text, but the Tab key
        // passes over it.
        campo->setFocusPolicy(Qt::ClickFocus);
    }
    return numeros_[n] = campo;
}

QLineEdit* frmTRCO::Nuevo_Dato(QWidget* padre, int n, const QRect& sitio, int largo) {
    return datos_[n] = controles_.Dato(padre, n, sitio, largo);
}

QLabel* frmTRCO::Nueva_Etiqueta(QWidget* padre, int n, const QRect& sitio, const QString& texto) {
    return etiquetas_[n] = controles_.Etiqueta(padre, n, sitio, texto);
}

QPushButton* frmTRCO::Nuevo_Boton(QWidget* padre, int n, const QRect& sitio) {
    return botones_[n] = controles_.Boton(padre, n, sitio);
}

void frmTRCO::Crea_Controles() {
    setFixedSize(kAncho, kAlto);
    for (int i = 0; i <= 7; ++i) {
        // Frame 4 lies inside frame 2, not directly on the screen, so Crea_Personal creates it.
        // Until then marcos_[4] has no frame to use as a parent.
        if (i == 4) continue;
        // The frame in front covers the others.
        marcos_[i] = controles_.Marco(this, i, kMarco);
        marcos_[i]->setFont(Fuente(this, 8));
    }
    // Section menu.
    for (int i = 3; i <= 5; ++i) Nuevo_Boton(marcos_[0], i, QRect(248, 64 * (i - 2), 281, 57));
    Nuevo_Boton(marcos_[0], 0, QRect(644, 347, 113, 57));

    // Staff list.
    costes_ = Nuevo<ListGrid>(marcos_[1], "Costes", -1, QRect(8, 16, 753, 329));
    const int abajo = 360;
    Nuevo_Boton(marcos_[1], 7, QRect(8, abajo, 110, 40));
    Nuevo_Boton(marcos_[1], 8, QRect(124, abajo, 110, 40));
    Nuevo_Boton(marcos_[1], 9, QRect(240, abajo, 110, 40));
    Nuevo_Boton(marcos_[1], 6, QRect(650, abajo, 110, 40));

    // Premises or equipment list.
    locales_ = Nuevo<ListGrid>(marcos_[3], "Locales", -1, QRect(8, 16, 753, 326));
    equipamiento_ = Nuevo<ListGrid>(marcos_[3], "Equipamiento", -1, QRect(8, 16, 753, 326));
    Nuevo_Boton(marcos_[3], 13, QRect(8, abajo, 110, 40));
    Nuevo_Boton(marcos_[3], 14, QRect(124, abajo, 110, 40));
    Nuevo_Boton(marcos_[3], 15, QRect(240, abajo, 110, 40));
    Nuevo_Boton(marcos_[3], 12, QRect(650, abajo, 110, 40));
    for (ListGrid* g : {costes_, locales_, equipamiento_}) {
        g->setGroupByBoxVisible(false);
        g->setColumnDragAllowed(false);
        g->setEditAllowed(false);
        g->setHeaderHeight(285);
        // A click records the row in the global position as well as colouring it, so that a later
        // entry into a section can come back to it.
        connect(g, &ListGrid::clicked, this, [this, g] {
            Colorea(g);
            vgiFilaGrid = int16_t(g->currentRow());
        });
        connect(g, &ListGrid::keyPressed, this, [this, g](int tecla) {
            // Codes 38 and 40 are the up and down arrows. A row without an identifier is not a
            // stored record, so it is left uncoloured.
            if ((tecla == 38 || tecla == 40) && !Texto_Celda(g->value(Columna_Id(g))).isEmpty())
                Colorea(g);
        });
    }

    // These three fill the frames before the hidden boxes are added. Crea_Personal has to come
    // first, since txtTITUPRIN and txtDIPLOMATURA need frame 4 as their parent.
    Crea_Personal();
    Crea_Local_Equipo();
    Crea_Parte_Certificado();

    // The keys, shared by the three sections, and the staff's hidden boxes.
    const auto oculto = [this](QWidget* padre, const char* nombre) {
        return controles_.Oculto(padre, QLatin1String(nombre));
    };
    txtNIF = oculto(marcos_[2], "txtNIF");
    txtDISCRI = oculto(marcos_[2], "txtDISCRI");
    txtNUMEXP = oculto(marcos_[2], "txtNUMEXP");
    txtIDAC = oculto(marcos_[2], "txtIDAC");
    txtIDPE = oculto(marcos_[2], "txtIDPE");
    txtPE82TACT = oculto(marcos_[2], "txtPE82TACT");
    txtTITUPRIN = oculto(marcos_[4], "txtTITUPRIN");
    txtDIPLOMATURA = oculto(marcos_[4], "txtDIPLOMATURA");
    txtIDLO = oculto(marcos_[3], "txtIDLO");
    txtIDEQ = oculto(marcos_[3], "txtIDEQ");
    const auto marca = [this](QWidget* padre, const char* nombre) {
        return controles_.Casilla_Oculta(padre, QLatin1String(nombre));
    };
    chkPE82OK = marca(marcos_[2], "chkPE82OK");
    chkLO82OK = marca(marcos_[3], "chkLO82OK");
    chkEQ82OK = marca(marcos_[3], "chkEQ82OK");
    // The Tag holds the name of the table column that the box or check corresponds to, as it
    // appears in the premises and equipment queries.
    txtIDLO->setProperty("Tag", QStringLiteral("LO82IDLO"));
    txtIDEQ->setProperty("Tag", QStringLiteral("EQ82IDEQ"));
    chkLO82OK->setProperty("Tag", QStringLiteral("LO82OK"));
    chkEQ82OK->setProperty("Tag", QStringLiteral("EQ82OK"));
}

void frmTRCO::Crea_Personal() {
    QGroupBox* f = marcos_[2];
    Nueva_Etiqueta(f, 42, QRect(8, 22, 50, 18));
    Nuevo_Dato(f, 11, QRect(60, 20, 50, 20), 5)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(f, 6, QRect(122, 22, 30, 18));
    Nuevo_Dato(f, 0, QRect(152, 20, 80, 20), 8);
    Nuevo_Dato(f, 1, QRect(234, 20, 20, 20), 1)->setAlignment(Qt::AlignCenter);
    datos_[1]->setProperty("CampoPropio", true);
    Nueva_Etiqueta(f, 7, QRect(266, 22, 55, 18));
    Nuevo_Dato(f, 2, QRect(322, 20, 260, 20), 50);
    Nueva_Etiqueta(f, 8, QRect(8, 50, 70, 18));
    Nuevo_Dato(f, 3, QRect(80, 48, 240, 20), 50);
    Nueva_Etiqueta(f, 9, QRect(332, 50, 70, 18));
    Nuevo_Dato(f, 4, QRect(404, 48, 240, 20), 50);
    Nueva_Etiqueta(f, 10, QRect(8, 78, 90, 18));
    combos_[0] = Nuevo<QComboBox>(f, "cmboDato", 0, QRect(100, 76, 300, 20));
    Nueva_Etiqueta(f, 40, QRect(410, 78, 130, 18));
    Nuevo_Dato(f, 10, QRect(542, 76, 215, 20), 50);

    // The cost block: A and B to C, C over D to E, E times F.
    struct Fila {
        int etiqueta, marca, caja;
        const char* formula;
        bool calculado;
    };
    const Fila izquierda[] = {{13, 14, 2, "A", false},
                              {17, 50, 3, "= B / A", true},
                              {20, 21, 4, "B", false},
                              {24, 25, 5, "= A + B = C", true}};
    const Fila derecha[] = {{15, 16, 6, "D", false},
                            {18, 19, 7, "= C / D = E", true},
                            {22, 23, 8, "= F", false},
                            {26, 27, 9, "= E * F", true}};
    for (int r = 0; r < 4; ++r) {
        // The four rows start at y 108, 134, 160 and 186, and each holds one entry from the left
        // table and one from the right.
        const int y = 108 + 26 * r;
        for (int lado = 0; lado < 2; ++lado) {
            const Fila& fila = lado == 0 ? izquierda[r] : derecha[r];
            const int x = lado == 0 ? 8 : 392;
            QLabel* e = Nueva_Etiqueta(f, fila.etiqueta, QRect(x, y + 2, 160, 18));
            QLabel* m = Nueva_Etiqueta(f, fila.marca, QRect(x + 162, y + 2, 80, 18),
                                       QLatin1String(fila.formula));
            QLineEdit* caja = Nuevo_Numero(f, fila.caja, QRect(x + 244, y, 110, 20), fila.calculado,
                                           fila.caja != 6 && fila.caja != 8);
            if (fila.calculado) {
                for (QWidget* w : {static_cast<QWidget*>(e), static_cast<QWidget*>(m),
                                   static_cast<QWidget*>(caja)})
                    Color_Texto(w, kAzul);
            }
        }
    }
    // The palette is copied from the box before its background changes, which keeps the blue text
    // set in the loop.
    QPalette gris = numeros_[9]->palette();
    gris.setColor(QPalette::Base, QColor(224, 224, 224));
    numeros_[9]->setPalette(gris);
    // These labels and boxes start hidden but must still be created, because pm_Carga_Pantalla
    // writes the captions of labels 11 and 12.
    Nueva_Etiqueta(f, 11, QRect(8, 214, 100, 18))->hide();
    Nuevo_Numero(f, 0, QRect(110, 212, 80, 20), false)->hide();
    Nueva_Etiqueta(f, 12, QRect(200, 214, 80, 18))->hide();
    Nuevo_Numero(f, 1, QRect(282, 212, 50, 20), false, false)->hide();
    QLabel* nota = Nueva_Etiqueta(f, 51, QRect(8, 212, 750, 28));
    nota->setWordWrap(true);
    nota->hide();

    // The notes on worked hours and, in front of them, the qualification block.
    notas_ = Nuevo<QFrame>(f, "frmEtiquetas4849", -1, QRect(8, 244, 753, 104));
    for (int i : {48, 49}) {
        QLabel* e = Nueva_Etiqueta(notas_, i, QRect(4, i == 48 ? 2 : 52, 745, 50));
        e->setWordWrap(true);
        e->setFont(Fuente(this, 7));
    }
    // It has the same rectangle as notas_ and is created after it, so it covers the notes when
    // shown. Swapping the two creations would put the notes in front. It starts hidden, which
    // leaves the notes in view.
    marcos_[4] = controles_.Marco(f, 4, QRect(8, 244, 753, 104));
    QGroupBox* q = marcos_[4];
    Nueva_Etiqueta(q, 28, QRect(8, 22, 170, 18));
    combos_[1] = Nuevo<QComboBox>(q, "cmboDato", 1, QRect(180, 20, 280, 20));
    combos_[2] = Nuevo<QComboBox>(q, "cmboDato", 2, QRect(466, 20, 279, 20));
    Nueva_Etiqueta(q, 30, QRect(8, 48, 170, 18));
    Nuevo_Dato(q, 6, QRect(180, 46, 565, 20), 100);
    Nueva_Etiqueta(q, 29, QRect(8, 74, 170, 18));
    Nuevo_Dato(q, 5, QRect(180, 72, 160, 20), 100);
    Nueva_Etiqueta(q, 31, QRect(350, 74, 100, 18));
    Nuevo_Dato(q, 7, QRect(450, 72, 150, 20), 100);
    Nueva_Etiqueta(q, 32, QRect(610, 74, 70, 18));
    Nuevo_Numero(q, 10, QRect(685, 72, 60, 20), false, false);
    q->hide();
    for (int i = 0; i <= 2; ++i) {
        controles_.Ordena(combos_[i]);
        connect(combos_[i], &QComboBox::currentIndexChanged, this, [this, i] {
            // Combos 0 and 1 trigger further work when their selection changes; a change in combo
            // 2 is deliberately passed over. The signal also fires for selections made by code,
            // not only for those made by the user.
            if (i < 2) pm_Aplica_Combo(i);
        });
    }

    const int abajo = 360;
    Nuevo_Boton(f, 11, QRect(8, abajo, 110, 40));
    Nuevo_Boton(f, 19, QRect(124, abajo, 40, 40));
    Nuevo_Boton(f, 20, QRect(168, abajo, 40, 40));
    // Buttons 21 (work report) and 23 (certificate) share one place, so at most one of them should
    // be visible at a time. Both start hidden.
    Nuevo_Boton(f, 21, QRect(214, abajo, 140, 40))->hide();
    Nuevo_Boton(f, 23, QRect(214, abajo, 140, 40))->hide();
    Nuevo_Boton(f, 10, QRect(650, abajo, 110, 40));
    datos_[10]->hide();
    etiquetas_[40]->hide();
}

void frmTRCO::Crea_Local_Equipo() {
    QGroupBox* f = marcos_[5];
    struct Fila {
        int etiqueta;
        bool dato;
        int caja, ancho, largo;
    };
    // A row with dato true goes into datos_ and the others into numeros_, which are numbered
    // separately: box 12 appears twice here and means two different controls. The last field is
    // the maximum length, used for text boxes only.
    const Fila filas[] = {{43, true, 12, 60, 5},   {33, true, 8, 430, 100}, {34, true, 9, 90, 10},
                          {35, false, 11, 110, 0}, {36, false, 12, 110, 0}, {45, false, 16, 110, 0},
                          {46, false, 17, 110, 0}, {47, false, 18, 110, 0}, {38, false, 14, 110, 0},
                          {39, false, 15, 110, 0}};
    int y = 22;
    for (const Fila& fila : filas) {
        QLabel* e =
            Nueva_Etiqueta(f, fila.etiqueta, QRect(8, y, 310, fila.etiqueta == 39 ? 30 : 18));
        e->setWordWrap(true);
        const QRect sitio(320, y, fila.ancho, 20);
        if (fila.dato) {
            Nuevo_Dato(f, fila.caja, sitio, fila.largo);
        } else {
            // Boxes 17 and 18 hold calculated figures, so they are read-only and share the blue of
            // the calculated staff boxes.
            const bool calculado = fila.caja == 17 || fila.caja == 18;
            QLineEdit* caja = Nuevo_Numero(f, fila.caja, sitio, calculado);
            if (calculado) {
                Color_Texto(caja, kAzul);
                Color_Texto(e, kAzul);
            }
        }
        // Ten rows of 30 pixels starting at 22 put the last one at y 292, clear of the buttons at
        // 360.
        y += 30;
    }
    datos_[12]->setAlignment(Qt::AlignCenter);
    datos_[9]->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(f, 37, QRect(460, 22, 150, 18))->hide();
    Nuevo_Numero(f, 13, QRect(620, 20, 110, 20), false)->hide();
    Nuevo_Boton(f, 17, QRect(8, 360, 110, 40));
    Nuevo_Boton(f, 18, QRect(124, 360, 40, 40));
    Nuevo_Boton(f, 16, QRect(650, 360, 110, 40));
}

void frmTRCO::Crea_Parte_Certificado() {
    QGroupBox* f = marcos_[6];
    const int gestion = 565, formacion = 665;
    Nueva_Etiqueta(f, 52, QRect(gestion, 16, 90, 18))->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(f, 53, QRect(formacion, 16, 90, 18))->setAlignment(Qt::AlignCenter);
    struct Fila {
        int etiqueta, sangria, caja, columna;  // columna 0 management, 1 training, -1 none
    };
    // A box of -1 marks a heading that has a label and no figure. The box numbers are the ones
    // Calcula_Parte_Trabajo uses, so renumbering a row here means changing that calculation too.
    const Fila filas[] = {{54, 8, 19, 0},  {55, 8, 20, 1},  {56, 8, 21, 0},  {57, 8, 22, 0},
                          {58, 8, -1, -1}, {59, 24, 25, 1}, {61, 24, 26, 1}, {62, 8, -1, -1},
                          {63, 24, 27, 0}, {64, 24, 30, 1}, {66, 24, 31, 1}, {67, 8, 32, 0}};
    int y = 36;
    for (const Fila& fila : filas) {
        const bool media = fila.etiqueta == 59 || fila.etiqueta == 64;
        QLabel* e = Nueva_Etiqueta(f, fila.etiqueta,
                                   QRect(fila.sangria, y, media ? 262 : 555 - fila.sangria, 20));
        e->setFont(Fuente(this, 7.5));
        if (media) {
            // Row 59 gets hours in 23 and students in 24, with the product in 25; row 64 gets 28
            // and 29, with the product in 30. The label between the two entry boxes is 60 or 65.
            const int horas = fila.etiqueta == 59 ? 23 : 28;
            Nuevo_Numero(f, horas, QRect(288, y, 56, 20), false);
            Nueva_Etiqueta(f, fila.etiqueta == 59 ? 60 : 65, QRect(348, y, 144, 20))
                ->setFont(Fuente(this, 7.5));
            Nuevo_Numero(f, horas + 1, QRect(494, y, 60, 20), false, false);
        }
        if (fila.caja >= 0) {
            // The products 25 and 30 and the totals from 32 on are computed, so they are created
            // read-only.
            const bool calculado = fila.caja == 25 || fila.caja == 30 || fila.caja >= 32;
            Nuevo_Numero(f, fila.caja, QRect(fila.columna == 0 ? gestion : formacion, y, 90, 20),
                         calculado);
        }
        y += 24;
    }
    // The loop has already moved y past the last row, so taking 24 off puts the training total
    // beside the management total, at y 300.
    Nuevo_Numero(f, 33, QRect(formacion, y - 24, 90, 20), true);
    QLabel* nota = Nueva_Etiqueta(f, 68, QRect(8, y + 2, 620, 30));
    nota->setWordWrap(true);
    nota->hide();
    Nuevo_Boton(f, 26, QRect(8, 360, 140, 40))->hide();
    Nuevo_Boton(f, 22, QRect(650, 360, 110, 40));

    QGroupBox* c = marcos_[7];
    QLabel* titulo = Nueva_Etiqueta(c, 69, QRect(8, 20, 753, 24));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFont(Fuente(this, 10, true));
    struct Campo {
        int etiqueta, caja, ancho, largo;
    };
    // A positive box number is an ordinary text field. The value -1 marks a wide heading without a
    // box, and -2 marks the amount, which is numeric box 34 followed by a euro sign.
    const Campo campos[] = {{70, 13, 420, 50}, {71, 14, 420, 50}, {72, 15, 420, 50},
                            {73, 16, 420, 50}, {79, -1, 0, 0},    {74, 17, 420, 50},
                            {75, 18, 80, 8},   {76, 20, 420, 50}, {77, -2, 0, 0},
                            {78, 21, 420, 50}};
    y = 56;
    for (const Campo& campo : campos) {
        const bool titulo_persona = campo.caja == -1;
        Nueva_Etiqueta(c, campo.etiqueta,
                       QRect(titulo_persona ? 8 : 40, y + 2, titulo_persona ? 700 : 220, 18));
        if (campo.caja >= 0) Nuevo_Dato(c, campo.caja, QRect(270, y, campo.ancho, 20), campo.largo);
        // The identity number is split in two: box 18 takes up to eight characters and box 19,
        // just to its right, takes the letter.
        if (campo.caja == 18) Nuevo_Dato(c, 19, QRect(354, y, 20, 20), 1);
        if (campo.caja == -2) {
            Nuevo_Numero(c, 34, QRect(270, y, 110, 20), true);
            Nueva_Etiqueta(c, 80, QRect(384, y + 2, 20, 18), QString::fromUtf8("€"));
        }
        y += 28;
    }
    // The certificate's text boxes are for display only. Box 19 falls in the range too, although
    // it has no row of its own in the table above.
    for (int n = 13; n <= 21; ++n) datos_[n]->setReadOnly(true);
    Nuevo_Boton(c, 24, QRect(8, 360, 110, 40));
    Nuevo_Boton(c, 25, QRect(650, 360, 110, 40));
}

void frmTRCO::pm_Carga_Pantalla() {
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    marcos_[0]->setTitle(Texto(71).toUpper());
    marcos_[1]->setTitle(Texto(71).toUpper() + " - " + Texto(127).toUpper());
    marcos_[2]->setTitle(QStringLiteral("Detalle coste"));
    // This title names both sections and lasts only until pm_Entra_Local_Equipo replaces it with
    // that of the section entered.
    marcos_[3]->setTitle(QStringLiteral("2 / 3 Locales / 3 / 3 Equipamiento"));
    marcos_[5]->setTitle(QStringLiteral("Detalle locales / equipos"));
    marcos_[6]->setTitle(Texto(9029).toUpper());
    // Each pair is a label index and its number in the string table. An index added here needs its
    // label created in Crea_Controles or the functions it calls, since the loop uses the pointer
    // unchecked. Labels 60 and 65 share text 606 because both stand between an hours box and a
    // students box.
    static const std::pair<int, int> kEtiquetas[] = {
        {42, 52},  {6, 21},   {7, 23},   {8, 24},   {9, 25},   {10, 97},  {40, 131}, {11, 101},
        {12, 102}, {13, 103}, {17, 104}, {20, 105}, {24, 106}, {15, 107}, {18, 98},  {22, 99},
        {26, 100}, {28, 84},  {29, 85},  {30, 86},  {31, 87},  {32, 88},  {48, 566}, {49, 567},
        {51, 579}, {43, 52},  {33, 75},  {34, 80},  {35, 78},  {36, 79},  {45, 506}, {46, 507},
        {38, 76},  {39, 77},  {37, 159}, {54, 600}, {55, 601}, {56, 602}, {57, 603}, {58, 604},
        {59, 605}, {60, 606}, {65, 606}, {61, 607}, {62, 608}, {63, 609}, {64, 610}, {66, 611},
        {67, 612}, {68, 579}, {69, 615}, {70, 616}, {71, 617}, {72, 618}, {73, 619}, {74, 620},
        {75, 623}, {76, 624}, {77, 625}, {78, 622}, {79, 621}};
    for (const auto& [i, n] : kEtiquetas) etiquetas_[i]->setText(Texto(n));
    etiquetas_[47]->setText(
        QStringLiteral("Amortización anual máxima según tablas: Equipos informáticos"));
    etiquetas_[52]->setText(Texto(124).toUpper());
    etiquetas_[53]->setText(Texto(213).toUpper());

    struct Boton {
        int indice, texto;
        const char* icono;
    };
    // Each entry gives the button index, its string number and its picture. Buttons 18, 19, 20, 24
    // and 25 are absent because their captions do not come from the string table; they are set
    // after the loop.
    static const Boton kBotones[] = {
        {0, 96, "DETALLE"},      {3, 127, "PERPROPIO"},  {4, 74, "LOCA"},
        {5, 73, "EQUIPA"},       {6, 9002, "ANTERIOR"},  {10, 9002, "ANTERIOR"},
        {12, 9002, "ANTERIOR"},  {16, 9002, "ANTERIOR"}, {22, 9002, "ANTERIOR"},
        {7, 9015, "ANADIR"},     {13, 9015, "ANADIR"},   {8, 9003, "MODIFICAR"},
        {14, 9003, "MODIFICAR"}, {9, 9014, "BORRAR"},    {15, 9014, "BORRAR"},
        {11, 9016, "ACEPTAR"},   {17, 9016, "ACEPTAR"},  {21, 9029, "PARTRA"},
        {23, 9030, "CERTIFCOS"}, {26, 9030, "CERTIFCOS"}};
    for (const Boton& b : kBotones) {
        botones_[b.indice]->setText(Texto(b.texto));
        botones_[b.indice]->setIcon(Icono_Recurso(QLatin1String(b.icono)));
    }
    // The two buttons that recover data from the application carry a single letter that depends on
    // the language: E in Basque and S otherwise. Their tooltip gives the full wording.
    const QString solicitud = En_Euskera() ? QStringLiteral("E") : QStringLiteral("S");
    botones_[18]->setText(solicitud);
    botones_[20]->setText(solicitud);
    botones_[19]->setText(QStringLiteral("J"));
    for (int i : {18, 19, 20}) botones_[i]->setIcon(Icono_Recurso(QStringLiteral("RECOG")));
    botones_[18]->setToolTip(Texto(307));
    botones_[20]->setToolTip(Texto(307));
    botones_[19]->setToolTip(Texto(326));
    botones_[24]->setText(QStringLiteral("Imprimir"));
    botones_[25]->setText(QStringLiteral("Volver"));
    // Drawn as the other buttons are: the certificate's two have pictures too.
    botones_[24]->setIcon(Icono_Recurso(QStringLiteral("IMPRIMIR")));
    botones_[25]->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
}

void frmTRCO::Muestra_Marco(int piMarco) {
    // Raising also moves the frame to the end of the parent's list of children, which
    // Frame_Delante depends on. An index without a frame is ignored.
    if (QGroupBox* m = Frame(piMarco)) m->raise();
}

// Children are listed from back to front, so the last match is the frame on top. Only direct
// children are looked at, which leaves out frame 4 inside frame 2. The result is -1 when no frame
// is found.
int frmTRCO::Frame_Delante() const {
    int delante = -1;
    for (QObject* hijo : children())
        if (auto* m = qobject_cast<QGroupBox*>(hijo);
            m && m->objectName() == QLatin1String("Frame"))
            delante = m->property("Index").toInt();
    return delante;
}

void frmTRCO::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor espera;
    switch (piIndice) {
        case 0:
            pm_Menu_Principal();
            break;
        case 3:
            pm_Entra_Personal();
            break;
        case 4:
            pm_Entra_Local_Equipo(2);
            break;
        case 5:
            pm_Entra_Local_Equipo(3);
            break;
        case 6:
        case 12:
            pm_Vuelve_Menu();
            break;
        case 7:
        case 8:
        case 9:
            pm_Abre_Personal(piIndice);
            break;
        case 10:
            pm_Volver_Personal();
            break;
        case 11:
            pm_Grabar_Personal();
            break;
        case 19:
            pm_Copia_Justificacion();
            break;
        case 20:
            pm_Copia_Solicitud();
            break;
        case 21:
            pm_Parte_Trabajo();
            break;
        case 22:
            // The hours are taken from the work report before the staff detail comes back to the
            // front.
            pm_Horas_Parte();
            Muestra_Marco(2);
            break;
        case 23:
            // The argument is the frame that holds the button: 2 for button 23 and 6 for button
            // 26. Button 25 later returns to the frame kept in vmiFrameVuelta.
            pm_Abre_Certificado(2);
            break;
        case 26:
            pm_Abre_Certificado(6);
            break;
        case 24:
            pm_Imprime_Certificado();
            break;
        case 25:
            Muestra_Marco(vmiFrameVuelta);
            break;
        case 13:
        case 14:
        case 15:
            pm_Abre_Local_Equipo(piIndice);
            break;
        case 16:
            pm_Volver_Local_Equipo();
            break;
        case 17:
            pm_Grabar_Local_Equipo();
            break;
        case 18:
            pm_Recupera_Local_Equipo();
            break;
        default:
            break;
    }
}

// Sections ------------------------------------------------------------------

void frmTRCO::Selecciona_Fila(ListGrid* g, int piFila, const listas::Clave_Fila& pcClave) {
    // An empty list leaves vgiFilaGrid as it was, so callers cannot take it as proof that a row is
    // selected.
    if (g->rowCount() == 0) return;
    // A row past the end (another screen's, or a new record never saved) selects the last.
    vgiFilaGrid = int16_t(listas::Fila_Trabajada(*g, pcClave, piFila));
    // The row is made current before colouring because Colorea works on the grid's current row,
    // not on vgiFilaGrid.
    g->setCurrentRow(vgiFilaGrid);
    Colorea(g);
}

// Pairs the list's identifier column with the identifier held in its hidden box. A blank box, as
// for a record not yet saved, gives Null instead of an empty text.
listas::Clave_Fila frmTRCO::Clave_Registro(const ListGrid* g) const {
    const QLineEdit* caja = g == costes_ ? txtIDPE : g == locales_ ? txtIDLO : txtIDEQ;
    const QString id = caja->text().trimmed();
    return {{Columna_Id(g), id.isEmpty() ? Value::null() : Value(id)}};
}

void frmTRCO::pm_Entra_Personal() {
    vmiSeccion = 1;
    Muestra_Marco(1);
    costes_->setFocus();
    pm_Enlaza_Combos(QStringLiteral("PE"));
    pm_Asigna_Campos();
    pm_Carga_Costes();
    Carga_Orden_Tabulacion(this);
    // The person last shown, by identity number, wherever the list has them.
    const QString dni = datos_[0]->text();
    Selecciona_Fila(costes_, vgiFilaGrid, {{2, dni.isEmpty() ? Value::null() : Value(dni)}});
    marcos_[1]->setTitle(Texto(71).toUpper() + " - " + Texto(127).toUpper());
}

void frmTRCO::pm_Entra_Local_Equipo(int piSeccion) {
    // The section is set first because Lista_Seccion, called further down, chooses the grid from
    // it.
    vmiSeccion = piSeccion;
    Muestra_Marco(3);
    locales_->setVisible(piSeccion == 2);
    equipamiento_->setVisible(piSeccion == 3);
    pm_Enlaza_Combos(piSeccion == 2 ? QStringLiteral("LO") : QStringLiteral("EQ"));
    pm_Asigna_Campos_Local_Equipo();
    if (piSeccion == 2)
        pm_Carga_Locales();
    else
        pm_Carga_Equipamiento();
    Carga_Orden_Tabulacion(this);
    ListGrid* g = Lista_Seccion();
    if (g->rowCount() > 0) {
        // Rows count from 1 and 0 means none. After a visit to the section menu the position is 0,
        // so the first row is chosen.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        Selecciona_Fila(g, vgiFilaGrid);
    }
    marcos_[3]->setTitle(Texto(71).toUpper() + " - " + Texto(piSeccion == 2 ? 74 : 73).toUpper());
    g->setFocus();
}

// Clearing the position keeps a row number from one section from being applied to the next, whose
// list has other records. While the section is 0, Lista_Seccion falls through to the equipment
// list.
void frmTRCO::pm_Vuelve_Menu() {
    Muestra_Marco(0);
    vmiSeccion = 0;
    vgiFilaGrid = 0;
}

void frmTRCO::pm_Menu_Principal() {
    Registro_Actual()->Descarga(kPantalla);
    vgiFilaGrid = 0;
    // Screens are numbered from 1 and the list from 0, hence the i - 1. The second limit stops the
    // loop when vgiPantalla is larger than the list.
    for (int i = 1; i <= vgiPantalla && i <= vgaPantallas.size(); ++i)
        Cierra_Pantalla(vgaPantallas[i - 1]);
    // The result is false both when a row is incomplete and when the database cannot be read. It
    // is stored before the menu form is shown.
    vgbOKDC = costes::Comprueba_Costes();
    Actualiza_Justificacion(QStringLiteral("DE"), false);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}

void frmTRCO::Form_Unload() {
    vgiFilaGrid = 0;
    // The combo links are global, so the ones this screen set up are dropped here and a single
    // default entry is left in their place.
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Actualiza_Coste_Accion();
}

// Lists ---------------------------------------------------------------------

ListGrid* frmTRCO::Lista_Seccion() const {
    return vmiSeccion == 1 ? costes_ : vmiSeccion == 2 ? locales_ : equipamiento_;
}

// The completeness flag is the last field of each query: 24th for staff, 14th for premises and
// 12th for equipment. The identifier comes just before it, which is why Columna_Id is one less in
// each case.
int frmTRCO::Columna_OK(const ListGrid* g) const {
    return g == costes_ ? 24 : g == locales_ ? 14 : 12;
}

int frmTRCO::Columna_Id(const ListGrid* g) const {
    return g == costes_ ? 23 : g == locales_ ? 13 : 11;
}

void frmTRCO::Colorea(ListGrid* g) {
    // Row 0 means that no row is current, so there is no flag to read.
    if (g->currentRow() == 0) return;
    Color_Fila_Seleccionada(*g, Bandera_Celda(g->value(Columna_OK(g))));
}

void frmTRCO::Prepara_Lista(ListGrid& g, const QString& psTabla, const QString& psPrefijo,
                            const QString& psColumnas, const QString& psOrden, int piOK) {
    g.setConnectionString(Cadena_Rejilla(vgsBaseFormacion));
    // Only table, prefix and column names are joined into the text, and they come from literals in
    // the callers. The key values are bound by position, in the same order as the four conditions.
    g.setRecordSource("SELECT " + psColumnas + " FROM " + psTabla + " WHERE " + psPrefijo +
                      "NIF=? AND " + psPrefijo + "DISC=? AND " + psPrefijo + "NEXP=? AND " +
                      psPrefijo + "IDAC=?" + psOrden);
    g.setParameters(
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)});
    // The query runs only after the connection, the source and the parameters are in place. The
    // callers count rows and set captions and widths after this point.
    g.rebind(true);
    Q_UNUSED(piOK);
}

namespace {

// The width left for the flexible columns, in twips.
int Resto(const ListGrid& g, std::initializer_list<int> paFijas) {
    // Widths are converted from pixels to twips, and 40 pixels are held back from the columns. The
    // fixed columns must already have their final width, since it is read from the grid here.
    int resto = g.width() * kTpp - 40 * kTpp;
    for (int c : paFijas) resto -= g.columnWidth(c);
    return resto;
}

// The column and its heading aligned alike, as the program's other lists are.
void Alinea(ListGrid& g, int piColumna, kestro::ui::Alignment piAlineacion) {
    g.setColumnAlignment(piColumna, piAlineacion);
    g.setColumnHeaderAlignment(piColumna, piAlineacion);
}

}  // namespace

void frmTRCO::pm_Carga_Costes() {
    ListGrid& g = *costes_;
    Prepara_Lista(g, QStringLiteral("TBBS82PE"), QStringLiteral("PE82"),
                  QStringLiteral("PE82NDOC, PE82DNIG, PE82LETG, PE82NOM, PE82APE1, PE82APE2, "
                                 "PE82TACT, PE82SBME, PE82NPAG, PE82SBAN, PE82SSPO, PE82SSIM, "
                                 "PE82HTRA, PE82PHOR, PE82HIMP, PE82COIM, PE82TITU, PE82DILI, "
                                 "PE82FCOM, PE82ENTI, PE82ACTI, PE82ANIF, PE82IDPE, PE82OK"),
                  QStringLiteral(" ORDER BY PE82NDOC, PE82DNIG"), 24);
    const std::pair<int, int> titulos[] = {{1, 52}, {2, 21}, {4, 23},  {5, 24},
                                           {6, 25}, {7, 97}, {16, 100}};
    for (const auto& [c, n] : titulos) g.setColumnCaption(c, Texto(n));
    g.setColumnCaption(3, QString());
    // Columns 8 to 24 are hidden with width 0 but keep their values, which Columna_Id and
    // Columna_OK rely on. Column 16, the cost, gets its width back in the next step, so this loop
    // has to run first.
    for (int c = 8; c <= 24; ++c) g.setColumnWidth(c, 0);
    const std::pair<int, int> fijas[] = {{1, 50}, {2, 65}, {3, 15}, {16, 65}};
    for (const auto& [c, px] : fijas) g.setColumnWidth(c, px * kTpp);
    // In a grid 753 pixels wide, 713 remain after the reserve and 518 after the fixed 50, 65, 15
    // and 65. Each of the four flexible columns then gets about 129 pixels.
    const int cuarto = int(std::nearbyint(Resto(g, {1, 2, 3, 16}) / 4.0));
    for (int c = 4; c <= 7; ++c) g.setColumnWidth(c, cuarto);
    for (int c : {1, 2, 3, 4}) Alinea(g, c, kestro::ui::AlignCenter);
    for (int c : {5, 6, 7}) Alinea(g, c, kestro::ui::AlignLeft);
    Alinea(g, 16, kestro::ui::AlignRight);
    // A person is told by the DNI, its letter and the names, read whole.
    for (int c = 2; c <= 6; ++c) g.setColumnWholeValues(c, true);

    // The activity types in the user's language.
    g.clearColumnValueList(7);
    vmsSql = QStringLiteral("SELECT CODIGO, ") + (En_Euskera() ? "DESC_EUS" : "DESC_CAS") +
             " AS DESCRIP FROM Tabla_Tipo_Actividad";
    clsAcDat& datos = Acceso_Datos();
    if (Conexion_ADO con(datos, vgsRutaBases + vgsBaseAux); con) {
        RecordsetPtr rs;
        if (datos.RsADO(rs, con, vmsSql)) {
            std::vector<kestro::ui::ValueListItem> lista;
            for (; !rs->eof(); rs->moveNext())
                lista.push_back({rs->value(QStringLiteral("CODIGO")),
                                 Texto_Celda(rs->value(QStringLiteral("DESCRIP")))});
            if (!lista.empty()) g.setColumnValueList(7, std::move(lista));
            rs->close();
        }
    }
    // Without rows there is nothing to modify or delete, so buttons 8 and 9 disappear while the
    // add button stays.
    const bool filas = g.rowCount() > 0;
    botones_[8]->setVisible(filas);
    botones_[9]->setVisible(filas);
    Estilos_Completado(g, 24);
    Muestra_Marco(1);
}

// Finishes the premises and equipment lists, whose first six columns have the same meaning.
// piAncho is the width in pixels of the date and amount columns, and piOK is the position of the
// completeness flag.
void frmTRCO::Muestra_Bienes(ListGrid& g, int piAncho, int piOK) {
    const std::pair<int, int> fijas[] = {{1, 50}, {3, piAncho}, {6, piAncho}};
    for (const auto& [c, px] : fijas) g.setColumnWidth(c, px * kTpp);
    // The description takes what is left once the others are set. In a 753-pixel grid that is 463
    // pixels for premises, with two columns of 100, and 413 for equipment, with two of 125.
    g.setColumnWidth(2, Resto(g, {1, 3, 6}));
    Alinea(g, 1, kestro::ui::AlignCenter);
    Alinea(g, 2, kestro::ui::AlignLeft);
    Alinea(g, 3, kestro::ui::AlignCenter);
    Alinea(g, 6, kestro::ui::AlignRight);
    const bool filas = g.rowCount() > 0;
    botones_[14]->setVisible(filas);
    botones_[15]->setVisible(filas);
    Estilos_Completado(g, piOK);
    Muestra_Marco(3);
}

void frmTRCO::pm_Carga_Locales() {
    ListGrid& g = *locales_;
    Prepara_Lista(g, QStringLiteral("TBBS82LO"), QStringLiteral("LO82"),
                  QStringLiteral("LO82NDOC, LO82DESC, LO82FADQ, LO82VAMO, LO82AACU, LO82AMIM, "
                                 "LO82SUTO, LO82SUSO, LO82NIF, LO82DISC, LO82NEXP, LO82IDAC, "
                                 "LO82IDLO, LO82OK"),
                  QString(), 14);
    const std::pair<int, int> titulos[] = {{1, 52}, {2, 75},  {3, 80},  {4, 78},
                                           {5, 79}, {6, 145}, {7, 146}, {8, 147}};
    for (const auto& [c, n] : titulos) g.setColumnCaption(c, Texto(n));
    // Columns 1, 2, 3 and 6 stay visible. The identifier in 13 and the flag in 14 are hidden but
    // still read by the selection and the colouring.
    for (int c : {4, 5, 7, 8, 9, 10, 11, 12, 13, 14}) g.setColumnWidth(c, 0);
    Muestra_Bienes(g, 100, 14);
}

void frmTRCO::pm_Carga_Equipamiento() {
    ListGrid& g = *equipamiento_;
    // Equipment has no total and used surface fields, so its identifier and flag fall two places
    // earlier than in the premises list, at 11 and 12.
    Prepara_Lista(g, QStringLiteral("TBBS82EQ"), QStringLiteral("EQ82"),
                  QStringLiteral("EQ82NDOC, EQ82DESC, EQ82FADQ, EQ82VAMO, EQ82AACU, EQ82AMIM, "
                                 "EQ82NIF, EQ82DISC, EQ82NEXP, EQ82IDAC, EQ82IDEQ, EQ82OK"),
                  QString(), 12);
    const std::pair<int, int> titulos[] = {{1, 52}, {2, 75}, {3, 80}, {6, 145}};
    for (const auto& [c, n] : titulos) g.setColumnCaption(c, Texto(n));
    for (int c : {4, 5, 7, 8, 9, 10, 11, 12}) g.setColumnWidth(c, 0);
    Muestra_Bienes(g, 125, 12);
}

void Registra_frmTRCO() {
    // The screen is built only when the factory is called, and each call returns a new instance
    // without a parent. The name must be the one passed to Descarga in pm_Menu_Principal, hence
    // the shared constant.
    Formularios::Registra(kPantalla, [] { return new frmTRCO; });
}
