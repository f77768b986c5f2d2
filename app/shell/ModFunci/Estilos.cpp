/*
 * Colours list grids and labels by whether a record is complete. Estilos_Completado prepares a
 * grid: it creates four named styles through Crea_Estilo, then two conditions that take their
 * colours from two of those styles through Copia_Estilo_Condicion. The other two, ResCom and
 * ResNoCom, wait in the grid for Color_Fila_Seleccionada, which does nothing on a grid without
 * them. Color_Etiqueta needs no such preparation.
 */
#include "app/shell/ModFunci/Estilos.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>

#include "platform/ui/ListGrid.h"

namespace {
const QColor Blanco(255, 255, 255);
const QColor Negro(0, 0, 0);
const QColor VerdeFila(0, 128, 64);
const QColor RojoFila(216, 5, 27);
// Labels have their own shades, so a change to the row colours leaves the menus as they are.
const QColor VerdeEtiqueta(0, 128, 0);
const QColor RojoEtiqueta(255, 0, 0);
}  // namespace

void Crea_Estilo(kestro::ui::ListGrid& pcRejilla, const QString& psEstilo) {
    // The grid's own styles are there already; black on black would leave
    // their rows unreadable.
    if (kestro::ui::isBuiltInStyle(psEstilo)) {
        pcRejilla.addFormatStyle(psEstilo);
        return;
    }
    QColor fondo = Negro, texto = Negro;
    // Upper case serves the comparison only; the style is added under the name as it was given.
    const QString nombre = psEstilo.toUpper();
    if (nombre == "COMPLETADO") {
        fondo = Blanco;
        texto = VerdeFila;
    } else if (nombre == "NOCOMPLETADO") {
        fondo = Blanco;
        texto = RojoFila;
    } else if (nombre == "RESCOM") {
        fondo = VerdeFila;
        texto = Blanco;
    } else if (nombre == "RESNOCOM") {
        fondo = RojoFila;
        texto = Blanco;
    }
    kestro::ui::FormatStyle& estilo = pcRejilla.addFormatStyle(psEstilo);
    estilo.setBackColor(fondo);
    estilo.setForeColor(texto);
}

// The screens create the condition and the style first; a missing one
// leaves the grid as it is rather than failing the screen's set-up.
void Copia_Estilo_Condicion(kestro::ui::ListGrid& pcRejilla, const QString& psCondicion,
                            const QString& psEstilo) {
    kestro::ui::FormatCondition* condicion = pcRejilla.formatCondition(psCondicion);
    const kestro::ui::FormatStyle* estilo = pcRejilla.formatStyle(psEstilo);
    if (!condicion || !estilo) return;
    condicion->formatStyle().setBackColor(estilo->backColor());
    condicion->formatStyle().setForeColor(estilo->foreColor());
}

void Estilos_Completado(kestro::ui::ListGrid& pcRejilla, int piColumna) {
    // Both lists are cleared before they are filled, so a second call on the same grid does not
    // pile up styles and conditions. Styles must exist before the copies below, which look them up
    // by name and quietly do nothing when one is missing.
    pcRejilla.clearFormatStyles();
    for (const char* estilo : {"Completado", "NoCompletado", "ResCom", "ResNoCom"})
        Crea_Estilo(pcRejilla, QLatin1String(estilo));
    pcRejilla.clearFormatConditions();
    pcRejilla.addFormatCondition(piColumna, kestro::ui::ConditionOperator::Equal,
                                 kestro::Value(true), QStringLiteral("Completo"));
    Copia_Estilo_Condicion(pcRejilla, QStringLiteral("Completo"), QStringLiteral("Completado"));
    pcRejilla.addFormatCondition(piColumna, kestro::ui::ConditionOperator::Equal,
                                 kestro::Value(false), QStringLiteral("NoCompleto"));
    Copia_Estilo_Condicion(pcRejilla, QStringLiteral("NoCompleto"), QStringLiteral("NoCompletado"));
}

// The colour is copied at the moment of the call, so it has to be called again when the selection
// moves to a row of the other state.
void Color_Fila_Seleccionada(kestro::ui::ListGrid& pcRejilla, bool pbCompleto) {
    const kestro::ui::FormatStyle* origen =
        pcRejilla.formatStyle(pbCompleto ? "ResCom" : "ResNoCom");
    kestro::ui::FormatStyle* seleccion = pcRejilla.formatStyle("SelectedRow");
    if (!origen || !seleccion) return;
    seleccion->setBackColor(origen->backColor());
}

void Color_Etiqueta(bool pbCompleto, QLabel& pcEtiqueta) {
    // Starts from the label's present palette so that its other colours survive. Active and
    // Inactive are both set, or the colour would change when the window loses focus.
    QPalette paleta = pcEtiqueta.palette();
    // A label whose row is disabled keeps the platform's disabled grey.
    for (const auto grupo : {QPalette::Active, QPalette::Inactive})
        paleta.setColor(grupo, QPalette::WindowText, pbCompleto ? VerdeEtiqueta : RojoEtiqueta);
    // Taken from the application's palette because the label's own may already hold a different
    // disabled colour.
    paleta.setColor(
        QPalette::Disabled, QPalette::WindowText,
        QApplication::palette(&pcEtiqueta).color(QPalette::Disabled, QPalette::WindowText));
    pcEtiqueta.setPalette(paleta);
}
