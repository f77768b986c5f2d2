#pragma once
// A test of this program run again in a child process, for what a test may
// not do to its own process: limit the size of its files, be killed at a step,
// act as another user.

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <csignal>
#include <functional>

namespace kestro::test {

// The other user a child of root becomes, with its group.
constexpr uid_t kOtroUsuario = 65534;
constexpr gid_t kOtroGrupo = 65534;

// In such a child: this process's ids those of the other user; false when
// they cannot be (only root can become another user).
inline bool comoOtroUsuario() {
    return setgroups(0, nullptr) == 0 && setgid(kOtroGrupo) == 0 && setuid(kOtroUsuario) == 0;
}

// Starts `prueba` (a DISABLED_ test of this program) in `hijo`, with
// `entorno` added to this process's environment; with `otroUsuario`, and
// the tests running as root, as the other user (kOtroUsuario).
inline void arrancaHijo(QProcess& hijo, const char* prueba, const QProcessEnvironment& entorno,
                        bool otroUsuario = false) {
    QProcessEnvironment todo = QProcessEnvironment::systemEnvironment();
    for (const QString& clave : entorno.keys()) todo.insert(clave, entorno.value(clave));
    hijo.setProcessEnvironment(todo);
    if (otroUsuario && ::geteuid() == 0)
        hijo.setChildProcessModifier([] {
            if (!comoOtroUsuario()) ::_exit(99);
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

// Runs cuerpo in a child of this process (no new program: what it may call
// is plain code, not the windows) and gives its exit code; -1 when it did
// not exit, as when it was killed.
inline int enHijo(const std::function<int()>& cuerpo) {
    const pid_t pid = fork();
    if (pid == 0) _exit(cuerpo());
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

}  // namespace kestro::test
