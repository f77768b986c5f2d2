#pragma once
// The screens of the insertion programme's projects, registered with the form
// registry.
void Registra_Formularios_Insercion();
