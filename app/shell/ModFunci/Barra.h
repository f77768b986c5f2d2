#pragma once
// The toolbar protocol the screens follow, and forgetting the chosen entity.

#include <functional>

// Enables or disables every toolbar button, separators included; "Acciones"
// and "Genera disquete" are enabled only while an entity is chosen
// (vgsEntNIF not empty). Visibility is left as it is.
void Habilita_Barra(bool pbHabilitar);

// Forgets the chosen entity: legal form, NIF, discriminator, name,
// department and the representative; its address and contacts stay.
void Limpia_Entidad();

// The routine behind the toolbar's "Acciones": it stores the action list's
// current row in vgiFilaAccion and opens that action (Abre_Accion). The
// module that opens actions sets it; until then the button does nothing.
void Pon_Rutina_Acciones(std::function<void()> pfRutina);
void Ejecuta_Rutina_Acciones();
