/*
 * Serves the program's texts from a resource read once, on the first lookup, into a hash keyed by
 * language and text number. Texto picks the language through vgiNumIdioma, while En_Euskera looks
 * at vgsIdioma, so the two globals have to change together.
 */
#include "app/shell/Strings.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include "app/shell/ModVarCom.h"

// The table lives in a static library: naming its resource keeps the linker from dropping it.
static void initStringsResource() { Q_INIT_RESOURCE(KestroStrings); }

namespace {

constexpr int kSpanish = 1;
constexpr int kBasque = 2;

// The file escapes tab, line feed, carriage return and backslash.
QString unescape(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A backslash that ends the field has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const QChar next = field.at(++i);
        switch (next.unicode()) {
            case 't':
                out += u'\t';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            // Covers the escaped backslash too: both characters are consumed, so two backslashes
            // and an n give one backslash and an n, not a line feed.
            default:
                out += next;
                break;
        }
    }
    return out;
}

QHash<int, QString> loadTable() {
    initStringsResource();
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/kestro/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QString content = QString::fromUtf8(file.readAll());
    for (QString line : content.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // Split before unescaping, so that an escaped tab inside a text does not count as a
        // separator.
        const QStringList fields = line.split(u'\t');
        bool ok = false;
        const int n = fields.value(0).toInt(&ok);
        // A line without a number or without exactly three fields is skipped, and the rest still
        // loads.
        if (!ok || fields.size() != 3) continue;
        // Text 95 is stored as 10095 in Spanish and 20095 in Basque.
        table.insert(kSpanish * 10000 + n, unescape(fields.at(1)));
        table.insert(kBasque * 10000 + n, unescape(fields.at(2)));
    }
    return table;
}

const QHash<int, QString>& stringTable() {
    static const QHash<int, QString> table = loadTable();
    return table;
}

}  // namespace

QString LoadResString(int id) { return stringTable().value(id); }

QString Texto(int n) { return LoadResString(vgiNumIdioma * 10000 + n); }

bool En_Euskera() { return vgsIdioma == QLatin1String("E"); }
