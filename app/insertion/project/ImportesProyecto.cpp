/*
 * Reads and writes amounts as text and derives B, D and J in place. Results go back into the same
 * array, so D must be recalculated before J.
 */
#include "app/insertion/project/ImportesProyecto.h"

#include "app/shell/ModFunci/Numeros.h"
#include "platform/values/Value.h"

double Lee_Importe(const QString& psTexto) {
    // Dots go before parsing: "1.234,50" becomes "1234,50" and reads as 1234.5.
    const QString texto = Quita_Puntos(psTexto).trimmed();
    if (texto.isEmpty()) return 0;
    double valor = 0;
    return kestro::regional::parseNumber(texto, &valor) ? valor : 0;
}

QString Escribe_Importe(double pdValor, bool pbFormato) {
    const QString texto = Texto_Calculo(pdValor);
    return pbFormato ? Formatea_Numero(texto) : texto;
}

void pm_Recalcula_Importes(Importes_Proyecto& paCampos, int piIndice, bool pbFormato) {
    double resultado = 0;
    switch (piIndice) {
        case 1:
            resultado = Lee_Importe(paCampos[6]);
            break;
        case 3:
            resultado =
                Lee_Importe(paCampos[0]) - (Lee_Importe(paCampos[1]) + Lee_Importe(paCampos[2]));
            break;
        case 5:
            resultado = Lee_Importe(paCampos[3]) - Lee_Importe(paCampos[4]);
            break;
        default:
            // Leaves before the write below, so an index without a formula keeps its text, and an
            // index past the array is never used.
            return;
    }
    paCampos[size_t(piIndice)] = Escribe_Importe(resultado, pbFormato);
}
