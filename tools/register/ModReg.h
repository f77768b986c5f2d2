#pragma once
// Sorvik's start procedure: unregisters the export library of the current
// folder silently, then registers the one in "../XAQ_QOJ/", whose outcome the
// register tool shows itself.

#include <QString>
#include <QStringList>
#include <functional>

namespace sorvik {

inline constexpr const char* kLibreria = "libQuillet3.so";

struct Comando {
    QString programa;
    QStringList argumentos;
};

// kestro-regsvr beside Sorvik, else on the PATH.
QString Herramienta();
Comando Comando_Desregistro(const QString& herramienta);
Comando Comando_Registro(const QString& herramienta);

// How the commands are started; each gives false with the reason when the
// command cannot be started.
struct Lanzador {
    std::function<bool(const Comando&, QString*)> ejecutaYEspera;
    std::function<bool(const Comando&, QString*)> inicia;
};
Lanzador Lanzador_Sistema();

// The start procedure; returns the exit code.
int Main(const QString& herramienta, const Lanzador& lanzador);

}  // namespace sorvik
