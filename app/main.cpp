// KESTRO05: registers the forms and starts the main window.
#include <QApplication>

#include "app/RegistroFormularios.h"
#include "app/entities/ModDisqu.h"
#include "app/generation/DiarioGeneracion.h"
#include "app/shell/MDIKEST.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KESTRO05"));
    Registra_Formularios();
    MDIKEST principal;
    // A failed upgrade of the general-data database ends the program here.
    if (!principal.Form_Load()) return 1;
    // Decrypted copies and unpacked packages that a run which did not end left behind.
    ModDisqu::Barrido_Inicio();
    // A generation that did not end gives back its stamps and takes its files away.
    DiarioGeneracion::pm_Deshacer_Pendiente();
    return app.exec();
}
