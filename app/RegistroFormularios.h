#pragma once
// Every form of the program, registered by name with the form registry
// before the main window opens.
void Registra_Formularios();
