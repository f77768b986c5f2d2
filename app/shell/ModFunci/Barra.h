#pragma once
// The toolbar protocol the screens follow, and forgetting the chosen entity.

// Enables or disables every toolbar button, separators included; "Acciones"
// and "Genera disquete" are enabled only while an entity is chosen
// (vgsEntNIF not empty). Visibility is left as it is.
void Habilita_Barra(bool pbHabilitar);

// Forgets the chosen entity: legal form, NIF, discriminator, name,
// department and the representative; its address and contacts stay.
void Limpia_Entidad();
