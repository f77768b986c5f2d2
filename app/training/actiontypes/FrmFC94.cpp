/*
 * Edits the complementary-training row that goes with an advised action. Two locked figures are
 * not stored here but copied from the advised-action form, after each read and each time this
 * screen is activated, so they follow what was typed there. Leaving the screen, by going back to
 * 0904 or by unloading it, sets the shared vgiSubId to zero.
 */
#include "app/training/actiontypes/FrmFC94.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Centro.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"

FrmFC94::FrmFC94(QWidget* parent)
    : FrmTipoAccion(QStringLiteral("FC94"), QStringLiteral("FrmFC94"), 514, parent) {
    Inicia();
}

void FrmFC94::Construye_Datos(QGroupBox* p) {
    auto* cabecera = Nueva_Etiqueta(p, 17, QRect(16, 18, 740, 18));
    cabecera->setFont(p->font());
    Nueva_Etiqueta(p, 18, QRect(16, 44, 150, 21));
    // Unlike in FrmAseso and FrmCurso, the name is not locked and can be typed.
    Nuevo_Dato(p, 14, QRect(170, 44, 590, 21), 100);
    Nueva_Etiqueta(p, 19, QRect(16, 71, 150, 21));
    Nuevo_Dato(p, 15, QRect(170, 71, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 20, QRect(430, 71, 170, 21));
    Nuevo_Dato(p, 16, QRect(600, 71, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    const std::tuple<int, int, bool> numeros[] = {{21, 0, true}, {22, 1, false}, {23, 2, true}};
    int y = 98;
    for (const auto& [etiqueta, numero, bloqueado] : numeros) {
        Nueva_Etiqueta(p, etiqueta, QRect(16, y, 420, 21));
        Nuevo_Numero(p, numero, QRect(440, y, 60, 21), bloqueado, false, 4);
        y += 27;
    }
    // These two pairs are hidden and do not move y on, so the memo takes their place: y stays at
    // 98 + 3 * 27 = 179 and the memo's height is 355 - 179 = 176.
    for (const auto& [etiqueta, numero] : {std::pair<int, int>{24, 3}, {25, 4}}) {
        Nueva_Etiqueta(p, etiqueta, QRect(16, y, 420, 21))->hide();
        Nuevo_Numero(p, numero, QRect(440, y, 60, 21), false, false, 4)->hide();
    }
    Nueva_Etiqueta(p, 26, QRect(16, y, 150, 21));
    Nuevo_Memo(p, 17, QRect(170, y, 590, 355 - y), 65535);
}

void FrmFC94::Asigna_Campos_Datos() {
    const std::pair<int, const char*> datos[] = {
        {14, "FC94NOCU"}, {15, "FC94FINI"}, {16, "FC94FFIN"}, {17, "FC94OBSE"}};
    for (const auto& [i, columna] : datos) txtDato(i)->setProperty("Tag", QLatin1String(columna));
    // Fields 0 and 2 have no column because pm_Copia_Datos_Aseso fills them; the hidden 3 and 4 do
    // have one.
    const std::pair<int, const char*> numeros[] = {
        {1, "FC94PARE"}, {3, "FC94HIMA"}, {4, "FC94HITI"}};
    for (const auto& [i, columna] : numeros)
        txtNumero(i)->setProperty("Tag", QLatin1String(columna));
}

void FrmFC94::Textos_Datos() {
    const std::pair<int, int> textos[] = {{17, 536}, {18, 23},  {19, 44},  {20, 45},  {21, 533},
                                          {22, 534}, {23, 535}, {24, 200}, {25, 201}, {26, 245}};
    for (const auto& [i, n] : textos) Etiqueta(i)->setText(Texto(n));
    for (int i : {21, 23}) Etiqueta_Azul(i);
    Boton(6)->setText(QStringLiteral("Recuperar datos del centro"));
    Boton(6)->setCursor(Qt::PointingHandCursor);
}

void FrmFC94::pm_Copia_Datos_Aseso() {
    // Read from the advised-action screen only when it is loaded: it is never
    // loaded to be read.
    QWidget* aseso = Registro_Actual()->Cargado(QStringLiteral("FrmAseso"));
    // Source field 0 is the participants and 6 the hours of type FOR in FrmAseso; they go to
    // fields 0 and 2 here. A source that is not found empties its target, so no old figure
    // remains.
    for (int i : {0, 6}) {
        auto* origen = qobject_cast<QLineEdit*>(Control(aseso, QStringLiteral("txtNumero"), i));
        if (QLineEdit* destino = txtNumero(i == 0 ? 0 : 2))
            destino->setText(origen ? origen->text() : QString());
    }
}

// Leaves the walk alone and lets it go on in every case, where FrmAseso may stop it.
bool FrmFC94::Tras_Recargar() {
    Valida_Municipio(txtLinea(3), txtLinea(4), txtLinea(5));
    pm_Carga_Combos();
    return true;
}

// vgiPantalla counts from 1: at 2 in the walk 0904, FC94, the entry at index 1 is this screen and
// the one at 0 the advised action. vgiSubId must be zero before the base steps back.
void FrmFC94::Anterior() {
    if (vgiPantalla >= 2 && vgaPantallas.value(vgiPantalla - 1) == QLatin1String("FC94") &&
        vgaPantallas.value(vgiPantalla - 2) == QLatin1String("0904"))
        vgiSubId = 0;
    FrmTipoAccion::Anterior();
}

void FrmFC94::Boton_Centro() {
    Carga_Datos_Centro(QStringLiteral("CURSU"));
    pm_Volcar_Centro();
    Valida_Municipio(txtLinea(3), txtLinea(4), txtLinea(5));
    pm_Carga_Combos();
}

void FrmFC94::Al_Descargar() { vgiSubId = 0; }

void Registra_FrmFC94() {
    Formularios::Registra(QStringLiteral("FrmFC94"), [] { return new FrmFC94; });
}
