#pragma once
// A test of this program run again in a child process, for what a test may
// not do to its own process: limit the size of its files, be killed at a
// step, be another user.

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <csignal>

namespace kestro::test {

// The user a child runs as when the tests run as root: one who owns nothing here.
inline constexpr uid_t kOtroUsuario = 65534;

// Starts `prueba` (a DISABLED_ test of this program) in `hijo`, with
// `entorno` added to this process's environment; with `comoOtroUsuario`,
// and the tests running as root, as another user (kOtroUsuario).
inline void arrancaHijo(QProcess& hijo, const char* prueba, const QProcessEnvironment& entorno,
                        bool comoOtroUsuario = false) {
    QProcessEnvironment todo = QProcessEnvironment::systemEnvironment();
    for (const QString& clave : entorno.keys()) todo.insert(clave, entorno.value(clave));
    hijo.setProcessEnvironment(todo);
    if (comoOtroUsuario && ::geteuid() == 0)
        hijo.setChildProcessModifier([] {
            if (::setgid(kOtroUsuario) != 0 || ::setuid(kOtroUsuario) != 0) ::_exit(99);
        });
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
