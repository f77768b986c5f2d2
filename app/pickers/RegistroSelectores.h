#pragma once
// Registers the pickers and look-ups with the form registry.
void Registra_Selectores();
