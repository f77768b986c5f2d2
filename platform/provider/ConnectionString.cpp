/*
 * Takes connection strings apart into the settings it knows, and writes single values so that they
 * can be read back. parse has pieces split the text into key and value pairs, the keys already
 * trimmed and lower-cased, and copies the values it recognises into a ConnectionString. quote does
 * the reverse for one value and relies on the quoting rules in pieces, so the two must change
 * together.
 */
#include "platform/provider/ConnectionString.h"

#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"

namespace kestro::data {

namespace {
struct Piece {
    QString key, value;
};

// Splits at ";" outside quotes. A value that starts with a quote runs to its
// closing quote, a doubled quote inside standing for one; a quote later in a
// value (D'Souza) is a letter. Unquoted values lose their outer blanks.
QList<Piece> pieces(const QString& text) {
    QList<Piece> result;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const int eq = int(text.indexOf('=', i));
        const int semi = int(text.indexOf(';', i));
        // No "=" comes before the next separator, so this stretch has no key. A blank one is
        // skipped, which lets a doubled or trailing ";" pass; any other text is refused.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            const QString rest = text.mid(i, semi < 0 ? -1 : semi - i);
            if (!rest.trimmed().isEmpty())
                throw ProviderError(errors::Generic, errortexts::badConnectionString());
            if (semi < 0) break;
            i = semi + 1;
            continue;
        }
        Piece piece;
        // simplified reduces inner runs of blanks to one, so "Data   Source" still matches "data
        // source" in parse.
        piece.key = text.mid(i, eq - i).trimmed().toLower().simplified();
        i = eq + 1;
        while (i < n && text[i].isSpace() && text[i] != ';') ++i;
        if (i < n && (text[i] == '"' || text[i] == '\'')) {
            const QChar q = text[i++];
            for (;;) {
                if (i >= n) throw ProviderError(errors::Generic, errortexts::badConnectionString());
                if (text[i] == q) {
                    if (i + 1 < n && text[i + 1] == q) {
                        piece.value += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                piece.value += text[i++];
            }
            // Only blanks may stand between the closing quote and the next ";".
            while (i < n && text[i] != ';') {
                if (!text[i].isSpace())
                    throw ProviderError(errors::Generic, errortexts::badConnectionString());
                ++i;
            }
        } else {
            const int end = int(text.indexOf(';', i));
            piece.value = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? n : end;
        }
        result << piece;
        if (i < n && text[i] == ';') ++i;
    }
    return result;
}
}  // namespace

ConnectionString ConnectionString::parse(const QString& text) {
    ConnectionString cs;
    // A key given twice keeps its last value.
    for (const Piece& piece : pieces(text)) {
        const QString& key = piece.key;
        const QString& value = piece.value;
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

QString ConnectionString::quote(const QString& value) {
    const bool plain = !value.contains(';') && !value.startsWith('"') && !value.startsWith('\'') &&
                       value.trimmed() == value;
    if (plain) return value;
    if (!value.contains('"')) return '"' + value + '"';
    if (!value.contains('\'')) return '\'' + value + '\'';
    // The value needs quotes and holds both kinds: ;a"b'c goes out as ";a""b'c", and pieces reads
    // the doubled quote back as one.
    return '"' + QString(value).replace('"', QLatin1String("\"\"")) + '"';
}

}  // namespace kestro::data
