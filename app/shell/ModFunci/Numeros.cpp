#include "app/shell/ModFunci/Numeros.h"

namespace {
const QChar kComa = QLatin1Char(',');
const QChar kPunto = QLatin1Char('.');
const QChar kMenos = QLatin1Char('-');
const QChar kCero = QLatin1Char('0');

// Runs of three from the right joined by dots. A leading "-" is part of the
// leftmost run, but never stands alone before a dot.
QString Agrupa(const QString& entero) {
    const bool negativo = entero.startsWith(kMenos);
    const QString cifras = negativo ? entero.mid(1) : entero;
    QString agrupado;
    agrupado.reserve(cifras.size() + cifras.size() / 3 + 1);
    for (int i = 0; i < cifras.size(); ++i) {
        if (i > 0 && (cifras.size() - i) % 3 == 0) agrupado += kPunto;
        agrupado += cifras.at(i);
    }
    return negativo ? kMenos + agrupado : agrupado;
}
}  // namespace

QString Formatea_Numero(const QString& psTexto) {
    if (psTexto.isEmpty()) return {};
    QString t = psTexto;
    int inicio = 0;  // leading zeros, keeping a lone "0" and the one before the comma
    while (t.size() - inicio >= 2 && t.at(inicio) == kCero && t.at(inicio + 1) != kComa) ++inicio;
    t.remove(0, inicio);
    if (t.startsWith(kComa)) t.prepend(kCero);

    const int coma = t.indexOf(kComa);
    QString resultado = Agrupa(coma < 0 ? t : t.left(coma));
    if (coma >= 0) resultado += t.mid(coma, 3);  // decimals cut to two, not rounded

    if (resultado.endsWith(kComa)) resultado.chop(1);
    if (resultado.endsWith(QLatin1String(",00"))) resultado.chop(3);
    if (resultado.endsWith(QLatin1String(",0"))) resultado.chop(2);
    return resultado;
}

QString Quita_Puntos(const QString& psTexto) {
    QString t = psTexto;
    return t.remove(kPunto);
}

Resultado_Tecla Filtra_Tecla_Numero(QChar pcTecla, const QString& psTexto, int piLimite,
                                    bool pbDecimal) {
    if (pcTecla == QChar(kTeclaIntro)) return Resultado_Tecla::Siguiente;
    if (pcTecla == QChar(kTeclaRetroceso)) return Resultado_Tecla::Acepta;
    if (psTexto.size() >= piLimite) return Resultado_Tecla::Rechaza;
    if (pcTecla >= kCero && pcTecla <= QLatin1Char('9')) return Resultado_Tecla::Acepta;
    if (pcTecla == kComa && pbDecimal && !psTexto.contains(kComa)) return Resultado_Tecla::Acepta;
    return Resultado_Tecla::Rechaza;
}

namespace {
bool Forma_Edicion(const QString& texto, int limite, bool decimal) {
    if (texto.size() > limite) return false;
    bool coma = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= kCero && c <= QLatin1Char('9')) continue;
        if (c == kMenos && i == 0) continue;
        if (c == kComa && decimal && !coma) {
            coma = true;
            continue;
        }
        return false;
    }
    return true;
}
}  // namespace

bool Texto_Campo_Numero_Valido(const QString& psTexto, int piLimite, bool pbDecimal) {
    if (Forma_Edicion(psTexto, piLimite, pbDecimal)) return true;
    const QString edicion = Quita_Puntos(psTexto);
    return Forma_Edicion(edicion, piLimite, pbDecimal) && Formatea_Numero(edicion) == psTexto;
}
