#pragma once
// JSON text written straight, for the generation's long lists (a selection's
// keys, a run's record of thousands of stamps): building them as Qt's JSON
// objects costs more than the statements they serve.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace TextoJson {

// psTexto as a JSON string, quotes included; only what JSON cannot carry as
// it stands is escaped.
inline void Agrega_Texto(QString& psJson, QStringView psTexto) {
    psJson += QLatin1Char('"');
    for (const QChar c : psTexto) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            psJson += QLatin1Char('\\');
            psJson += c;
        } else if (c.unicode() < 0x20) {
            psJson += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            psJson += c;
        }
    }
    psJson += QLatin1Char('"');
}

// The texts as a JSON array.
inline void Agrega_Lista(QString& psJson, const QStringList& pcTextos) {
    psJson += QLatin1Char('[');
    for (qsizetype i = 0; i < pcTextos.size(); ++i) {
        if (i) psJson += QLatin1Char(',');
        Agrega_Texto(psJson, pcTextos[i]);
    }
    psJson += QLatin1Char(']');
}

}  // namespace TextoJson
