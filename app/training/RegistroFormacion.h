#pragma once
// The screens of the training programme's actions, registered with the form
// registry. Each screen keeps its own Registra_ routine, with which a test
// registers only the screens it needs.
void Registra_Formularios_Formacion();
