#pragma once
// The program's data-access object: the one the main window made (vgoDatos),
// or, before start-up has made it, one of the shell's own.

#include <QString>

class clsAcDat;

clsAcDat& Acceso_Datos();

// The connection string a list grid is bound with: the database psFichero in
// the databases folder, no workgroup file.
QString Cadena_Rejilla(const QString& psFichero);
