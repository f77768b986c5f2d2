/*
 * Runs the register tool twice, first to unregister the library of the current folder and then to
 * register its neighbour. Main builds both commands and starts them through the Lanzador it is
 * given, so tests can put their own functions in place of real processes. Only a command that
 * cannot start counts as an error; the exit code of the tool is not looked at.
 */
#include "tools/register/ModReg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/ui/ModalSeam.h"

namespace sorvik {

QString Herramienta() {
    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/kestro-regsvr");
    if (QFileInfo(beside).isExecutable()) return beside;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("kestro-regsvr"));
    // When the tool is found nowhere, the path beside the program is kept, so the start fails and
    // the message names that path.
    return onPath.isEmpty() ? beside : onPath;
}

Comando Comando_Desregistro(const QString& herramienta) {
    return {herramienta,
            {QStringLiteral("/u"), QStringLiteral("/s"), QString::fromLatin1(kLibreria)}};
}

Comando Comando_Registro(const QString& herramienta) {
    // Relative to the working folder, which the started tool inherits from this process.
    return {herramienta, {QStringLiteral("../XAQ_QOJ/") + QString::fromLatin1(kLibreria)}};
}

Lanzador Lanzador_Sistema() {
    Lanzador lanzador;
    // Both commands change the same registration: the second may begin only
    // once the first has ended.
    lanzador.ejecutaYEspera = [](const Comando& comando, QString* error) {
        QProcess proceso;
        proceso.setProcessChannelMode(QProcess::ForwardedChannels);
        proceso.start(comando.programa, comando.argumentos);
        // The -1 means no time limit; false tells that the program could not be started, not that
        // it failed later.
        if (!proceso.waitForStarted(-1)) {
            *error = proceso.errorString();
            return false;
        }
        proceso.waitForFinished(-1);
        return true;
    };
    lanzador.inicia = [](const Comando& comando, QString* error) {
        QProcess proceso;
        proceso.setProgram(comando.programa);
        proceso.setArguments(comando.argumentos);
        // Detached, so the tool outlives both this object and Sorvik. A normally started process
        // would be killed when the local QProcess is destroyed.
        if (!proceso.startDetached()) {
            *error = proceso.errorString();
            return false;
        }
        return true;
    };
    return lanzador;
}

int Main(const QString& herramienta, const Lanzador& lanzador) {
    // The flag beside each command says whether to wait for its end; the order of the pairs is the
    // order of the starts.
    for (const auto& [comando, espera] : {std::pair{Comando_Desregistro(herramienta), true},
                                          std::pair{Comando_Registro(herramienta), false}}) {
        QString error;
        const bool iniciado =
            espera ? lanzador.ejecutaYEspera(comando, &error) : lanzador.inicia(comando, &error);
        if (!iniciado) {
            kestro::ui::systemMessageBox(
                QStringLiteral("No se ha podido iniciar %1: %2").arg(comando.programa, error),
                kestro::ui::SysIcon::Critical, kestro::ui::SysButtons::Ok,
                QStringLiteral("Sorvik"));
            // Leaves at once, so the neighbour is not registered when the first command could not
            // start.
            return 1;
        }
    }
    return 0;
}

}  // namespace sorvik
