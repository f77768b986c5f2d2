#pragma once
// The program's pictures (toolbar, window and status-bar emblem), drawn in
// code so no image file has to travel with the program.

#include <QIcon>
#include <QString>

// The icon resource of that name: "SALIR", "ENTIDAD", "ACCION", "GENEDIS",
// "IDIOMA", "FD", "GV" or "ESCUDO"; a null icon for any other name.
QIcon Icono_Recurso(const QString& psRecurso);
