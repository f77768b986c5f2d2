#pragma once
// A test of this program run again in a child process, for what a test may
// not do to its own process: limit the size of its files, be killed at a step.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <csignal>

namespace kestro::test {

// Starts `prueba` (a DISABLED_ test of this program) in `hijo`, with
// `entorno` added to this process's environment.
inline void arrancaHijo(QProcess& hijo, const char* prueba, const QProcessEnvironment& entorno) {
    QProcessEnvironment todo = QProcessEnvironment::systemEnvironment();
    for (const QString& clave : entorno.keys()) todo.insert(clave, entorno.value(clave));
    hijo.setProcessEnvironment(todo);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=") + QString::fromLatin1(prueba)});
}

// As on a full disk: no file of this process grows past `bytes`, and a write
// past it fails instead of ending the process.
inline bool limitaFicheros(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

}  // namespace kestro::test
