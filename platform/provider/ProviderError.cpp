/*
 * Cuts each path under the scratch root in a message down to what follows its last slash, copying
 * the surrounding text unchanged.
 */
#include "platform/provider/ProviderError.h"

#include "platform/files/Scratch.h"

namespace kestro::data {

QString ProviderError::publicText(const QString& text) {
    const QString root = files::scratchRoot() + '/';
    if (!text.contains(root)) return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(root, from)) >= 0;) {
        out += text.mid(from, at - from);
        qsizetype end = at;
        // A quote or whitespace ends the path, so 'ROOT/db-1/a.mdb' becomes 'a.mdb' inside its
        // quotes.
        while (end < text.size() && text[end] != '\'' && text[end] != '"' && !text[end].isSpace())
            ++end;
        const QString path = text.mid(at, end - at);
        out += path.mid(path.lastIndexOf('/') + 1);
        from = end;
    }
    return out + text.mid(from);
}

}  // namespace kestro::data
