/*
 * Shows the economic summary of a training action and tells whether its grant is justified. The
 * table kCasillas drives the screen: each entry gives a box its index, column, caption and place,
 * and the same entries later supply the caption texts. The justification row is loaded into the
 * boxes through their Tag property, and pm_Resultado then turns the amounts into the coloured line
 * at the bottom. Nothing is written back: the boxes are read-only and the only working button
 * returns to the menu.
 */
#include "app/training/action/FrmTRRS.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/Controles.h"
#include "app/training/action/ImportesFormacion.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/WaitCursor.h"

using controles::Color_Texto;
using controles::Nuevo;

namespace {

const QString kPantalla = QStringLiteral("FrmTRRS");
const QColor kAzul(0, 0, 255);
const QColor kVerde(0, 128, 0);
const QColor kRojo(255, 0, 0);

// Field, column, label, text and place (row, column of the pair) of the summary.
struct Casilla {
    // Zero or more is an index into numeros_, a negative number one into fechas_. Both share this
    // column so that a single loop can build all the boxes.
    int campo;
    const char* columna;
    // fila counts rows of 22 pixels from the top of the summary; lado is 0 for the left half and 1
    // for the right.
    int etiqueta, texto, fila, lado;
};

// Fields -1 and -2 are the dates Dato(0) and Dato(1).
const Casilla kCasillas[] = {
    {0, "BSTRHORA", 3, 112, 0, 0},     {1, "BSTRPART", 4, 113, 0, 1},
    {-1, "BSTRFINI", 5, 114, 1, 0},    {-2, "BSTRFFIN", 6, 115, 1, 1},
    {2, "BSTRCOST", 7, 116, 2, 0},     {3, "BSTRINGR", 8, 117, 2, 1},
    {4, "BSTRSUBV", 9, 119, 3, 0},     {5, "BSTRSUBJ", 10, 420, 3, 1},
    {6, "BSTRCPPR", 13, 122, 5, 0},    {7, "BSTRCPEX", 14, 123, 5, 1},
    {8, "BSTRGEST_JA", 15, 124, 6, 0}, {9, "BSTRCONS", 16, 125, 6, 1},
    {10, "BSTRMDID", 17, 126, 7, 0},   {11, "BSTRLEAM", 19, 128, 9, 0},
    {12, "BSTRLEAL", 20, 129, 9, 1},   {13, "BSTRVARI", 21, 130, 10, 0},
    {14, "BSTRIMAT", 24, 133, 12, 0},  {15, "BSTROSUB", 25, 136, 13, 0},
    {16, "BSTRFPRO", 26, 137, 14, 0},
};

}  // namespace

// pm_Resultado runs before the number formatting, so its test for an empty amount sees the texts
// just as the row supplied them.
FrmTRRS::FrmTRRS(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    pm_Resultado();
    Formatea_Campos_Numero(this);
}

void FrmTRRS::Crea_Controles() {
    const int kFila = 22;
    // Row 0 starts at 64, exactly where the heading ends (49 + 15), and row 3 at 130. The table
    // leaves rows 4, 8 and 11 free for the headings created after the loop.
    const auto y = [](int fila) { return 64 + 22 * fila; };
    // The heading stands clear of the second title bar, above the first row.
    etiquetas_[2] = Nuevo<QLabel>(this, "Etiqueta", 2, QRect(20, 49, 300, 15));
    QFont cabecera = etiquetas_[2]->font();
    cabecera.setBold(true);
    cabecera.setUnderline(true);
    etiquetas_[2]->setFont(cabecera);
    int orden = 0;
    for (const Casilla& c : kCasillas) {
        const int x = c.lado == 0 ? 20 : 400;
        auto* etiqueta =
            Nuevo<QLabel>(this, "Etiqueta", c.etiqueta, QRect(x + 80, y(c.fila), 170, kFila - 2));
        Color_Texto(etiqueta, kAzul);
        etiquetas_[c.etiqueta] = etiqueta;
        // The formula -campo - 1 turns -1 into date 0 and -2 into date 1. The control's name and
        // index, and further down its map, follow from the same sign test.
        auto* campo = Nuevo<QLineEdit>(this, c.campo < 0 ? "Dato" : "txtNumero",
                                       c.campo < 0 ? -c.campo - 1 : c.campo,
                                       QRect(x + 250, y(c.fila), 120, kFila - 2));
        campo->setProperty("Tag", QLatin1String(c.columna));
        campo->setProperty("TabIndex", orden++);
        campo->setReadOnly(true);
        QPalette paleta = campo->palette();
        paleta.setColor(QPalette::Text, kAzul);
        // Rows 0 to 3, the general figures above the cost concepts, get a grey background to set
        // them apart.
        if (c.fila <= 3) paleta.setColor(QPalette::Base, QColor(224, 224, 224));
        campo->setPalette(paleta);
        if (c.campo < 0) {
            campo->setAlignment(Qt::AlignCenter);
            fechas_[-c.campo - 1] = campo;
        } else {
            campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            clsCampoNumero::Instala(campo, true);
            numeros_[c.campo] = campo;
        }
    }
    // The amount still to justify is hidden but must exist and be loaded, since pm_Resultado reads
    // it from this box and reports it in the bottom line instead.
    numeros_[5]->hide();
    etiquetas_[10]->hide();
    // Own teachers stand under "Profesorado", amortisation under its heading.
    etiquetas_[12] = Nuevo<QLabel>(this, "Etiqueta", 12, QRect(20, y(5), 80, kFila - 2));
    etiquetas_[18] = Nuevo<QLabel>(this, "Etiqueta", 18, QRect(20, y(8), 370, kFila - 2));
    for (int i : {12, 18}) Color_Texto(etiquetas_[i], kAzul);
    for (int i : {11, 23}) {
        etiquetas_[i] =
            Nuevo<QLabel>(this, "Etiqueta", i, QRect(20, i == 11 ? y(4) : y(11), 300, kFila - 2));
        etiquetas_[i]->setFont(cabecera);
        Color_Texto(etiquetas_[i], kVerde);
    }
    // The line starts at 64 + 22 * 15 + 2 = 396 and is 26 high, so it ends at 422, where the
    // buttons begin. Another row in the table would need room here.
    etiquetas_[27] = Nuevo<QLabel>(this, "Etiqueta", 27, QRect(10, y(15) + 2, 768, 26));
    etiquetas_[27]->setAlignment(Qt::AlignCenter);
    QFont grande = etiquetas_[27]->font();
    grande.setPointSizeF(13.5);
    grande.setBold(true);
    etiquetas_[27]->setFont(grande);
    const std::pair<int, int> botones[] = {{2, 10}, {3, 200}, {4, 650}};
    for (const auto& [i, x] : botones) {
        auto* boton = Nuevo<QPushButton>(this, "Boton", i, QRect(x, 422, 128, 38));
        // The index is copied into the lambda because the loop variable no longer exists when the
        // button is clicked.
        connect(boton, &QPushButton::clicked, this, [this, i = i] { Boton_Click(i); });
        botones_[i] = boton;
    }
    botones_[2]->hide();
    botones_[3]->hide();
}

void FrmTRRS::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    for (const Casilla& c : kCasillas) etiquetas_[c.etiqueta]->setText(Texto(c.texto));
    const std::pair<int, int> textos[] = {{2, 111}, {11, 120}, {23, 117}, {12, 121}, {18, 65}};
    for (const auto& [i, n] : textos) etiquetas_[i]->setText(Texto(n));
    // Only a starting text: pm_Resultado replaces it in both of its branches.
    etiquetas_[27]->setText(Texto(421).toUpper());
    botones_[2]->setText(Texto(9010));
    botones_[2]->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
    botones_[3]->setText(Texto(9011));
    botones_[3]->setIcon(Icono_Recurso(QStringLiteral("SIGUIENTE")));
    botones_[4]->setText(Texto(96));
    botones_[4]->setIcon(Icono_Recurso(QStringLiteral("DETALLE")));
}

void FrmTRRS::pm_Carga_Datos() {
    vmcRegistro = importes::Lee_Justificacion();
    if (vmcRegistro) Acceso_Datos().Carga_Datos_Formulario(this, vmcRegistro);
}

// Uses the stored amount when there is one and works it out only when its box is empty. With a
// cost of 1000, income of 300 and a grant of 800 it gets -100, and the line shows 100 in red.
void FrmTRRS::pm_Resultado() {
    // A row whose justified amount was never derived still has one: cost less
    // income less grant, an amount not known counting as 0.
    const double justificado = numeros_[5]->text().trimmed().isEmpty()
                                   ? importes::Valor(numeros_[2]) - importes::Valor(numeros_[3]) -
                                         importes::Valor(numeros_[4])
                                   : importes::Valor(numeros_[5]);
    QLabel* linea = etiquetas_[27];
    // Exactly 0 counts as justified. The sign is dropped in the other branch because the wording
    // and the colour already tell that the amount falls short.
    if (justificado >= 0) {
        linea->setText(Texto(420).toUpper());
        Color_Texto(linea, kVerde);
    } else {
        linea->setText(Texto(421).toUpper() + QStringLiteral(":  ") +
                       importes::Texto_Importe(std::fabs(justificado)));
        Color_Texto(linea, kRojo);
    }
}

// Buttons 2 and 3 are connected but hidden, and a call with their index does nothing.
void FrmTRRS::Boton_Click(int piIndice) {
    if (piIndice != 4) return;
    Vuelve_Menu_Acciones(kPantalla);
}

void Registra_FrmTRRS() {
    Formularios::Registra(kPantalla, [] { return new FrmTRRS; });
}
