// Sorvik: no arguments, no window of its own.

#include <QApplication>

#include "tools/register/ModReg.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return sorvik::Main(sorvik::Herramienta(), sorvik::Lanzador_Sistema());
}
