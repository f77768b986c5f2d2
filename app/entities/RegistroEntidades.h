#pragma once
// The entity list, the action list and the load screen, registered with the form registry.
void Registra_Formularios_Entidades();
