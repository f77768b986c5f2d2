// Build step: writes the shipped databases into the program folder's Bases/
// and, given its folder, the empty send databases beside them.
// Usage: kestro_schema <schema folder> <Bases folder> [<send folder> [<sample folder>]]
// With a sample folder the databases also get the sample rows of its files.

#include <cstdio>

#include "data/schema/SchemaBuilder.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr,
                     "usage: %s <schema folder> <Bases folder> [<send folder> [<sample folder>]]\n",
                     argv[0]);
        return 2;
    }
    const QString schema = QString::fromLocal8Bit(argv[1]);
    const QString bases = QString::fromLocal8Bit(argv[2]);
    QString error;
    const QString samples = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (!kestro::schema::buildAll(schema, bases, &error, samples) ||
        (argc >= 4 && !kestro::schema::buildSendDatabases(
                          schema, bases, QString::fromLocal8Bit(argv[3]), &error))) {
        std::fprintf(stderr, "kestro_schema: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
