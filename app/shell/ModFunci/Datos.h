#pragma once
// The program's data-access object: the one the main window made (vgoDatos),
// or, before start-up has made it, one of the shell's own.

#include <QString>
#include <memory>

class clsAcDat;
namespace kestro::data {
class Connection;
}

clsAcDat& Acceso_Datos();

// The connection string a list grid is bound with: the database psFichero in
// the databases folder, no workgroup file.
QString Cadena_Rejilla(const QString& psFichero);

// Crea_Consulta, unless the connected database already holds a view of that
// name with that very text: a list opened again finds its views as it left
// them, and rewriting them would cost a write to the catalogue every time.
bool Crea_Consulta_Si_Cambia(const std::shared_ptr<kestro::data::Connection>& pcConexion,
                             const QString& psNombre, const QString& psConsulta);
