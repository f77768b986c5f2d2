#pragma once
// Names written into a statement's text: a quote inside a name is doubled, so a
// name can never end its quotes early.

#include <QString>

namespace kestro::data {

// SQLite's form: "name".
inline QString quotedName(const QString& name) {
    return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
}

// Jet's form: [name].
inline QString bracketedName(const QString& name) {
    return '[' + QString(name).replace(']', QLatin1String("]]")) + ']';
}

}  // namespace kestro::data
