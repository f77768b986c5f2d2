// Build step: writes the shipped databases into the program folder's Bases/.
// Usage: kestro_schema <schema folder> <Bases folder>

#include <cstdio>

#include "data/schema/SchemaBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <schema folder> <Bases folder>\n", argv[0]);
        return 2;
    }
    QString error;
    if (!kestro::schema::buildAll(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                  &error)) {
        std::fprintf(stderr, "kestro_schema: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
