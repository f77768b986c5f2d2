/*
 * Decides which copy of the library makes the clsXml3 objects. Crea_clsXml3 takes the path found
 * in the registry text file, checks it, loads that library and calls its C factory; without an
 * entry it constructs the class already linked in. Once an entry exists, a failed check or load
 * throws through rechaza.
 */
#include "lib/export/CreaExportador.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "lib/export/Quillet3Error.h"

// dlsym looks this function up by its unmangled name, so the name must match that string exactly.
// The caller owns the returned object.
extern "C" clsXml3* Quillet3_Crea_clsXml3() { return new clsXml3(); }

namespace quillet3 {

namespace {

[[noreturn]] void rechaza(const QString& ruta, const QString& motivo) {
    throw Quillet3Error(errors::FileNotFound, QStringLiteral("No se puede usar la biblioteca "
                                                             "registrada ") +
                                                  ruta + QStringLiteral(": ") + motivo);
}

// Nobody but the user (or root) can have put or changed the code we load.
void compruebaSegura(const QString& ruta) {
    if (!QFileInfo(ruta).isAbsolute()) rechaza(ruta, QStringLiteral("la ruta no es absoluta"));
    struct stat st {};
    // stat follows symbolic links, so type, owner and mode are those of the link's target.
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        rechaza(ruta, QStringLiteral("no existe el archivo"));
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        rechaza(ruta, QStringLiteral("el archivo pertenece a otro usuario"));
    // Either bit is enough to refuse: mode 0664 is rejected, 0755 passes.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        rechaza(ruta, QStringLiteral("otros usuarios pueden modificar el archivo"));
}

}  // namespace

QString Fichero_Registro() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KESTRO05/componentes.txt");
}

QString Libreria_Registrada(const QString& psRegistro) {
    QFile fichero(psRegistro);
    // A registry that cannot be opened counts as having no entry, which leads Crea_clsXml3 to the
    // linked-in class.
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    QString elegida;
    for (const QString& linea : QString::fromUtf8(fichero.readAll()).split(QLatin1Char('\n'))) {
        const QString ruta = linea.trimmed();
        // Only the file name is compared, so the same name in another folder matches too and
        // replaces the earlier match.
        if (QFileInfo(ruta).fileName().compare(QLatin1String(kNombreLibreria),
                                               Qt::CaseInsensitive) == 0)
            elegida = ruta;
    }
    return elegida;
}

std::unique_ptr<clsXml3> Crea_clsXml3(const QString& psRegistro) {
    const QString ruta = Libreria_Registrada(psRegistro);
    if (ruta.isEmpty()) return std::make_unique<clsXml3>();
    compruebaSegura(ruta);
    // Its own symbols first, so the registered copy runs its own code throughout.
    void* libreria =
        ::dlopen(QFile::encodeName(ruta).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!libreria) rechaza(ruta, QString::fromLocal8Bit(::dlerror()));
    // Kept loaded: the objects it makes may outlive any one caller.
    auto* crea = reinterpret_cast<clsXml3* (*)()>(::dlsym(libreria, "Quillet3_Crea_clsXml3"));
    if (!crea) rechaza(ruta, QStringLiteral("no es la biblioteca de exportación"));
    return std::unique_ptr<clsXml3>(crea());
}

}  // namespace quillet3
