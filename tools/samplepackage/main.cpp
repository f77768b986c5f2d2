// Writes the sample package the build ships, so a new user can try a load:
//     kestro_samplepackage <package.J05> <schema.sql>...
// The tables come from the given SQL files, so the package has the columns
// of the shipped databases.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "tests/support/PackageMaker.h"

namespace {
// Sample data of a fictitious entity, given in the README.
const QString kNIF = QStringLiteral("G00123456");
const QString kClave = QStringLiteral("MUESTRA05");

const QStringList kTablas = {"TBBSDAGE", "TBBSPECO",   "TBBSREPR", "TBBSCPROM",
                             "TBBSILPR", "TBBSILPR_G", "TBBSILCB", "TBBSILCO",
                             "TBBSILCP", "TBBSILGC",   "TBBSILIN", "TBBSILAU"};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kestro_samplepackage <package.J05> <schema.sql>...\n");
        return 2;
    }
    QStringList schema;
    for (const QString& file : args.mid(2)) schema += kestro::test::createTablesFrom(file, kTablas);
    if (schema.size() != kTablas.size()) {
        std::fprintf(stderr, "kestro_samplepackage: %lld of %lld tables found\n",
                     static_cast<long long>(schema.size()), static_cast<long long>(kTablas.size()));
        return 1;
    }
    const kestro::test::PackageContents contents =
        kestro::test::shippedSamplePackage(schema, kNIF, kClave);
    QString error;
    if (!kestro::test::makePackage(contents, args[1], &error)) {
        std::fprintf(stderr, "kestro_samplepackage: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
