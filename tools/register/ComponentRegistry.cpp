/*
 * Keeps the list of registered libraries in a text file and carries out the register tool's
 * commands on it. runTool reads the flags and calls registerLibrary or unregisterLibrary, which
 * check the library and pass its canonical path to change(). That method rewrites the whole list
 * under a lock file, so reading and writing form one step between processes. Failures travel back
 * as an Outcome, whose message runTool shows and whose flag becomes the exit code.
 */
#include "tools/register/ComponentRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include "platform/system/WholeFile.h"
#include "platform/ui/ModalSeam.h"

namespace kestro::registry {

namespace {

const QString kTitulo = QStringLiteral("kestro-regsvr");

// An ELF file of type ET_DYN: a shared object, told apart without loading it.
bool isSharedObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The 16 identification bytes of an ELF header and the two bytes of the type behind them.
    const QByteArray head = file.read(18);
    // The literal is split because the E would otherwise be read as another hex digit of the
    // escape.
    if (head.size() < 18 || !head.startsWith("\x7f"
                                             "ELF"))
        return false;
    // Byte 5 tells the byte order, 1 meaning little-endian. The type bytes 03 00 then give 3, as
    // 00 03 do in a big-endian file.
    const bool little = head[5] == 1;
    const int type = little ? (uchar(head[16]) | uchar(head[17]) << 8)
                            : (uchar(head[16]) << 8 | uchar(head[17]));
    return type == 3;
}

}  // namespace

ComponentRegistry::ComponentRegistry(QString file) : file_(std::move(file)) {}

QString ComponentRegistry::defaultFile() {
    // The generic location leaves out the application's name, so every program of the user gets
    // the same file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KESTRO05/componentes.txt");
}

QStringList ComponentRegistry::entries() const {
    QFile file(file_);
    // A registry that does not exist yet reads as an empty list.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) out << line.trimmed();
    return out;
}

bool ComponentRegistry::change(const QString& library, bool add, QString* error) {
    const QFileInfo info(file_);
    // Must come before the lock, whose file lies in the same folder. An existing folder counts as
    // success.
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("no se puede crear la carpeta del registro de componentes");
        return false;
    }
    // Two tools started one after the other must not lose each other's change.
    QLockFile lock(file_ + QStringLiteral(".lock"));
    // Waits up to ten seconds. The lock is held until the function returns, and so covers both the
    // reading and the writing below.
    if (!lock.tryLock(10000)) {
        *error = QStringLiteral("el registro de componentes está bloqueado");
        return false;
    }
    QStringList list = entries();
    // Removing first keeps each path once: with A and B listed, registering A again gives B, A.
    // Removing a path that is not listed changes nothing and still succeeds.
    list.removeAll(library);
    if (add) list << library;
    // An empty list writes an empty file; otherwise the last line ends with a newline too.
    const QByteArray bytes = (list.join(QLatin1Char('\n')) + (list.isEmpty() ? "" : "\n")).toUtf8();
    if (!kestro::system::writeWholeFile(file_, bytes)) {
        *error = QStringLiteral("no se puede escribir el registro de componentes");
        return false;
    }
    return true;
}

Outcome ComponentRegistry::registerLibrary(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {false,
                QStringLiteral("No se ha podido registrar %1: no existe el archivo.").arg(path)};
    if (!isSharedObject(path))
        return {false,
                QStringLiteral("No se ha podido registrar %1: no es una biblioteca compartida.")
                    .arg(path)};
    QString error;
    // The canonical path resolves links and "..", so different spellings of one file share an
    // entry. It is empty for a missing file, hence the check above.
    if (!change(info.canonicalFilePath(), true, &error))
        return {false, QStringLiteral("No se ha podido registrar %1: %2.").arg(path, error)};
    return {true,
            QStringLiteral("Se ha registrado correctamente %1.").arg(info.canonicalFilePath())};
}

Outcome ComponentRegistry::unregisterLibrary(const QString& path) {
    const QFileInfo info(path);
    // No check for a shared object here: a file whose content has changed since can still be
    // unregistered.
    if (!info.isFile())
        return {false,
                QStringLiteral("No se ha podido eliminar el registro de %1: no existe el archivo.")
                    .arg(path)};
    QString error;
    if (!change(info.canonicalFilePath(), false, &error))
        return {false,
                QStringLiteral("No se ha podido eliminar el registro de %1: %2.").arg(path, error)};
    return {true,
            QStringLiteral("Se ha eliminado el registro de %1.").arg(info.canonicalFilePath())};
}

int runTool(const QStringList& arguments, ComponentRegistry& registry) {
    bool quitar = false;
    bool silencio = false;
    QStringList libraries;
    for (const QString& argument : arguments) {
        const QString flag = argument.toLower();
        if (flag == QLatin1String("/u") || flag == QLatin1String("-u"))
            quitar = true;
        else if (flag == QLatin1String("/s") || flag == QLatin1String("-s"))
            silencio = true;
        else
            libraries << argument;
    }
    Outcome outcome;
    // No library and more than one both end in the usage text with exit code 1.
    if (libraries.size() != 1)
        outcome = {false, QStringLiteral("Uso: kestro-regsvr [/u] [/s] <biblioteca>")};
    else
        outcome = quitar ? registry.unregisterLibrary(libraries[0])
                         : registry.registerLibrary(libraries[0]);
    if (!silencio)
        ui::systemMessageBox(outcome.message,
                             outcome.ok ? ui::SysIcon::Information : ui::SysIcon::Critical,
                             ui::SysButtons::Ok, kTitulo);
    // The exit code is the only sign of failure in a silent run.
    return outcome.ok ? 0 : 1;
}

}  // namespace kestro::registry
