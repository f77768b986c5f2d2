#pragma once
// Completeness colours of the lists and menus: complete records in green,
// incomplete ones in red, the same on every screen.

#include <QString>

class QLabel;

namespace kestro::ui {
class ListGrid;
}

// Adds the format style of that name, its colours chosen by the name without
// regard to case; a name the program does not know gives black on black.
void Crea_Estilo(kestro::ui::ListGrid& pcRejilla, const QString& psEstilo);
// Gives the condition's format style the back and fore colours of the style.
void Copia_Estilo_Condicion(kestro::ui::ListGrid& pcRejilla, const QString& psCondicion,
                            const QString& psEstilo);
// Fills the selected row green or red by the current row's completeness;
// the selected row's text colour is left as it is.
void Color_Fila_Seleccionada(kestro::ui::ListGrid& pcRejilla, bool pbCompleto);
// A list's completeness styles afresh, and the two conditions on the flag in
// column piColumna: true rows "Completado", false rows "NoCompletado".
void Estilos_Completado(kestro::ui::ListGrid& pcRejilla, int piColumna);
// A menu's section label in green or red.
void Color_Etiqueta(bool pbCompleto, QLabel& pcEtiqueta);
