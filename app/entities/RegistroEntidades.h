#pragma once
// The entity list and the action list, registered with the form registry.
void Registra_Formularios_Entidades();
