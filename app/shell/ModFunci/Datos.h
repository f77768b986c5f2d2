#pragma once
// The program's data-access object: the one the main window made (vgoDatos),
// or, before start-up has made it, one of the shell's own.

class clsAcDat;

clsAcDat& Acceso_Datos();
