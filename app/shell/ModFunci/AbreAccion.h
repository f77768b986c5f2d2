#pragma once
// Opening the action on the action list's current row.

class Rejilla_Acciones;

// What opening an action needs of the main window's toolbar; the main window
// installs it.
class Barra_Acciones {
  public:
    virtual ~Barra_Acciones() = default;
    virtual void Habilita_Barra(bool pbHabilitar) = 0;
    // Buttons 10, 11 and 12: the separator and the two programme buttons.
    virtual void Oculta_Botones_Programa() = 0;
};

void Establece_Barra_Acciones(Barra_Acciones* pcBarra);

// The current row of the loaded action list's grid "Acciones" becomes the
// current action, and its menu shows; the action list is unloaded and the
// toolbar disabled. A row without an action opens nothing.
void Abre_Accion();
// The same from the given grid.
void Abre_Accion(const Rejilla_Acciones& pcRejilla);
