// kestro-regsvr [/u] [/s] <library>

#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "tools/register/ComponentRegistry.h"

int main(int argc, char** argv) {
    QStringList arguments;
    bool silencio = false;
    for (int i = 1; i < argc; ++i) {
        // Copied before the application object exists, because Qt takes its own options out of
        // argv.
        arguments << QString::fromLocal8Bit(argv[i]);
        // Must accept the same spellings as runTool, which looks for the flag again: a run that
        // shows a box needs the QApplication.
        silencio = silencio || arguments.back().compare("/s", Qt::CaseInsensitive) == 0 ||
                   arguments.back().compare("-s", Qt::CaseInsensitive) == 0;
    }
    // A silent run needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (silencio)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    kestro::registry::ComponentRegistry registry;
    return kestro::registry::runTool(arguments, registry);
}
