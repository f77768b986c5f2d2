// Compression of one submission file: the ZIP archive, its copy under the
// submission's extension, and the folder's archives removed afterwards.

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "lib/export/Quillet3Error.h"
#include "lib/export/ZipRapido.h"
#include "lib/export/clsXml3.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/system/WholeFile.h"
#include "platform/zip/Zip.h"

using quillet3::Quillet3Error;

namespace {

// The folder the library was loaded from.
QString carpetaLibreria() {
    Dl_info info{};
    static const int marca = 0;
    if (dladdr(&marca, &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QDir::currentPath();
}

// Makes the library's folder current when the call ends, however it ends.
class CarpetaActual {
  public:
    explicit CarpetaActual(QString destino) : destino_(std::move(destino)) {}
    ~CarpetaActual() { QDir::setCurrent(destino_); }
    CarpetaActual(const CarpetaActual&) = delete;
    CarpetaActual& operator=(const CarpetaActual&) = delete;

  private:
    QString destino_;
};

QString errorAcceso(const QString& nombre) {
    return QStringLiteral("Error de acceso a la ruta o el archivo: ") + nombre;
}

}  // namespace

bool clsXml3::Copia_Fichero(const QString& origen, const QString& destino, Tipo_Copia tipo,
                            int* error) {
    if (tipo == Tipo_Copia::No_sobreescribir && QFileInfo::exists(destino)) return false;
    // The work folder's copy; what travels is synced where it is delivered.
    return kestro::system::copyWholeFile(origen, destino, error,
                                         kestro::system::Durability::Scratch);
}

bool clsXml3::Comprime_XML(const T_XML& psFichXML) {
    // The clean-up below removes every "*.zip": a final copy of that extension
    // would go with the archives while the call reported success.
    if (psFichXML.Extension.compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0)
        throw Quillet3Error(quillet3::errors::InvalidProcedureCall,
                            QStringLiteral("La extensión de la copia comprimida no puede ser "
                                           "zip: ") +
                                psFichXML.Nombre);
    // Absolute before the current folder changes under a relative Ubica.
    const QString ubica = QDir(psFichXML.Ubica).absolutePath() + QLatin1Char('/');
    const QString ruta = ubica + psFichXML.Nombre;
    const QString raiz = ruta.left(ruta.size() - 3);  // ends with the dot
    const QString archivo = raiz + QStringLiteral("ZIP");
    const QString copia = raiz + psFichXML.Extension;
    const CarpetaActual restaura(carpetaLibreria());

    if (!QDir::setCurrent(ubica))
        throw Quillet3Error(quillet3::errors::PathFileAccess, errorAcceso(psFichXML.Ubica));
    try {
        quillet3::detail::Zip_Rapido(archivo, ruta, psFichXML.Nombre);
    } catch (const kestro::zip::ZipError& e) {
        // The user can make room; a damaged file is another matter.
        if (e.cause() != kestro::zip::ZipError::Cause::DiskFull) throw;
        throw Quillet3Error(quillet3::errors::PathFileAccess, kestro::data::errortexts::diskFull());
    }

    // A missing final copy must not pass for a made submission.
    int error = 0;
    const bool copiado = Copia_Fichero(archivo, copia, Tipo_Copia::Sobreescribir, &error);

    // Every archive of the folder goes, this one and any an earlier call left.
    QFileInfoList todos;
    for (const QFileInfo& f : QDir(ubica).entryInfoList(QDir::Files | QDir::Hidden))
        if (f.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0 && !f.isSymLink())
            todos.push_back(f);
    if (todos.isEmpty())
        throw Quillet3Error(quillet3::errors::FileNotFound,
                            QStringLiteral("No se ha encontrado el archivo"));
    for (const QFileInfo& f : todos) QFile::remove(f.absoluteFilePath());

    if (!copiado)
        throw Quillet3Error(quillet3::errors::PathFileAccess,
                            kestro::system::isDiskFullError(error)
                                ? kestro::data::errortexts::diskFull()
                                : errorAcceso(QFileInfo(copia).fileName()));
    return true;
}
