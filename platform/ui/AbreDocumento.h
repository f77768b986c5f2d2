#pragma once
// Opening a document with the program the desktop has for its kind, through
// a seam that tests replace.

#include <QString>
#include <functional>

namespace kestro::ui {

// True when a program was started for the document.
using AbridorDocumentos = std::function<bool(const QString& ruta)>;

bool openDocument(const QString& ruta);
// An empty opener puts the desktop's back.
void setDocumentOpener(AbridorDocumentos abridor);

}  // namespace kestro::ui
