#include "app/shell/ModFunci/Numeros.h"

#include <algorithm>
#include <cmath>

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
    // A stored amount's text in exponent form (a tiny remainder) is written
    // out first, so its mantissa is never shown as the amount.
    if (t.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
        bool numero = false;
        const double valor = QString(t).replace(kComa, kPunto).toDouble(&numero);
        if (numero) t = Texto_Calculo(valor);
    }
    // A text that already holds its group dots is grouped anew, not twice.
    t.remove(kPunto);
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

double Redondea_Calculo(double pdValor) {
    if (!std::isfinite(pdValor)) return 0;
    constexpr double kEscala = 1e9;
    // From a million on, the 15 significant digits of the text drop the noise.
    if (std::fabs(pdValor) >= 1e15 / kEscala) return pdValor;
    const double redondeado = std::round(pdValor * kEscala) / kEscala;
    return redondeado == 0 ? 0 : redondeado;
}

QString Texto_Calculo(double pdValor) {
    const double valor = Redondea_Calculo(pdValor);
    if (valor == 0) return QStringLiteral("0");
    const int enteras = int(std::floor(std::log10(std::fabs(valor)))) + 1;
    QString texto = QString::number(valor, 'f', std::clamp(15 - enteras, 0, 9));
    if (texto.contains(kPunto)) {
        while (texto.endsWith(kCero)) texto.chop(1);
        if (texto.endsWith(kPunto)) texto.chop(1);
    }
    return texto.replace(kPunto, kComa);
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
