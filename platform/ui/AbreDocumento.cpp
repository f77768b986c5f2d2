/*
 * Passes a local path to the installed opener or, while none is set, to the desktop as a file URL.
 */
#include "platform/ui/AbreDocumento.h"

#include <QDesktopServices>
#include <QUrl>

namespace kestro::ui {

namespace {
AbridorDocumentos& abridor() {
    static AbridorDocumentos actual;
    return actual;
}
}  // namespace

bool openDocument(const QString& ruta) {
    if (abridor()) return abridor()(ruta);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

void setDocumentOpener(AbridorDocumentos nuevo) { abridor() = std::move(nuevo); }

}  // namespace kestro::ui
