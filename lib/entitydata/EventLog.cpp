#include "lib/entitydata/EventLog.h"

#include <syslog.h>

namespace ombrica {

namespace {
thread_local ManejadorRegistro manejador_;
}

void setManejadorRegistro(ManejadorRegistro manejador) { manejador_ = std::move(manejador); }

void Registra(const QString& texto, Clase clase) {
    const EntradaRegistro entrada{QStringLiteral("Ombrica"), texto, clase};
    if (manejador_) {
        manejador_(entrada);
        return;
    }
    // No openlog: the host's own identity stays as it is, the title travels in the text.
    const QByteArray linea = (entrada.titulo + ": " + entrada.texto).toUtf8();
    syslog(LOG_USER | (clase == Clase::Error ? LOG_ERR : LOG_NOTICE), "%s", linea.constData());
}

}  // namespace ombrica
