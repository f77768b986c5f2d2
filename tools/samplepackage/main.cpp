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

// Besides the two projects of the load's fixture, one of each variant of the
// project data screen: partners ("ES"), advised companies ("AC") and created
// companies ("IL" with insertion type "CP"), in the fixture's column order.
void Proyectos_De_Muestra(kestro::test::PackageContents& contents) {
    using kestro::Value;
    const QString d = QStringLiteral("001");
    const Value n = Value::null();
    for (kestro::test::TableRows& t : contents.tables) {
        if (t.table != QLatin1String("TBBSILPR")) continue;
        t.rows << QList<Value>{kNIF, d,      int16_t(3),  "EM", "FD",
                               "ES", "2005", int16_t(19), "1",  "Empresa de inserción Ejemplo",
                               "01", n,      n,           n,    n,
                               0.0,  6000.0, false,       false}
               << QList<Value>{kNIF,       d,
                               int16_t(4), "EM",
                               "FD",       "AC",
                               "2005",     int16_t(20),
                               "2",        "Asesoramiento a empresas",
                               "02",       "Visitas a pequeñas empresas",
                               n,          n,
                               n,          0.0,
                               800.0,      false,
                               false}
               << QList<Value>{kNIF,
                               d,
                               int16_t(5),
                               "EM",
                               "FD",
                               "IL",
                               "2005",
                               int16_t(21),
                               "1",
                               "Creación de empresas",
                               "CP",
                               n,
                               n,
                               "Taller de autoempleo",
                               "Centro de formación Ejemplo",
                               0.0,
                               1200.0,
                               false,
                               false};
    }
}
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
    kestro::test::PackageContents contents = kestro::test::samplePackage(schema, kNIF, kClave);
    Proyectos_De_Muestra(contents);
    QString error;
    if (!kestro::test::makePackage(contents, args[1], &error)) {
        std::fprintf(stderr, "kestro_samplepackage: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
