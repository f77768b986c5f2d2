#include "platform/provider/ConnectionString.h"

#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"

namespace kestro::data {

namespace {
QString unquote(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                              (value.startsWith('\'') && value.endsWith('\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

// Splits at ";" outside quotes, so a quoted path may hold one. Only a quote
// that opens a value quotes it: a quote inside a value (D'Souza) is a letter.
QStringList pieces(const QString& text) {
    QStringList result;
    QString current;
    QChar quote;
    bool valueStarted = false, afterEquals = false;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            current += c;
        } else if (c == ';') {
            result << current;
            current.clear();
            valueStarted = afterEquals = false;
        } else {
            if (afterEquals && !valueStarted && !c.isSpace()) {
                valueStarted = true;
                if (c == '"' || c == '\'') quote = c;
            }
            if (c == '=' && !afterEquals) afterEquals = true;
            current += c;
        }
    }
    result << current;
    return result;
}
}  // namespace

ConnectionString ConnectionString::parse(const QString& text) {
    ConnectionString cs;
    for (const QString& piece : pieces(text)) {
        if (piece.trimmed().isEmpty()) continue;
        const int eq = piece.indexOf('=');
        if (eq < 0) throw ProviderError(errors::Generic, errortexts::badConnectionString());
        const QString key = piece.left(eq).trimmed().toLower().simplified();
        const QString value = unquote(piece.mid(eq + 1));
        if (key == QLatin1String("provider")) {
            cs.provider = value;
        } else if (key == QLatin1String("data source")) {
            cs.dataSource = value;
        } else if (key == QLatin1String("jet oledb:system database")) {
            cs.systemDatabase = value;
        } else if (key == QLatin1String("jet oledb:database password")) {
            cs.databasePassword = value;
        } else if (key == QLatin1String("persist security info")) {
            cs.persistSecurityInfo = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        }
        // Other keys (user id, mode...) mean nothing to this provider.
    }
    return cs;
}

}  // namespace kestro::data
