#include "app/shell/Listas.h"

#include "app/shell/MDIKEST.h"

namespace listas {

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
