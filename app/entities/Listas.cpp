/*
 * Turns grid values and main-window lookups into plain results, giving an empty text, false or
 * nullptr when there is nothing to return.
 */
#include "app/entities/Listas.h"

#include <QApplication>

#include "app/shell/MDIKEST.h"
#include "app/shell/ModFunci/Datos.h"

namespace listas {

// The leading :: picks the global function; the bare name would also find this one.
QString Cadena_Rejilla(const QString& psFichero) { return ::Cadena_Rejilla(psFichero); }

QString Texto_Celda(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return QString();
    return pvValor.toText();
}

bool Bandera_Celda(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return false;
    try {
        return pvValor.toBoolean();
    } catch (const kestro::ValueError&) {
        return false;
    }
}

QAction* Boton_Barra(int piIndice) {
    MDIKEST* principal = MDIKEST::Instancia();
    return principal ? principal->Boton(piIndice) : nullptr;
}

}  // namespace listas
