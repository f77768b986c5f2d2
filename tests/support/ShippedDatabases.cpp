/*
 * Hands the SQL schema folder and the temporary folder's paths to the schema builder and reports a
 * failure in the running test with the builder's own error text. A failed ASSERT leaves only the
 * helper it stands in, so the calling test goes on unless it checks for a fatal failure.
 */
#include "tests/support/ShippedDatabases.h"

#include <gtest/gtest.h>

#include "data/schema/SchemaBuilder.h"
#include "tests/support/TempProgramFolder.h"

namespace kestro::test {

QString schemaFolder() { return QStringLiteral(KESTRO_SCHEMA_DIR); }

void buildShippedDatabases(TempProgramFolder& folder) {
    QString error;
    ASSERT_TRUE(schema::buildAll(schemaFolder(), folder.basesPath(), &error))
        << error.toStdString();
}

void buildSendDatabases(TempProgramFolder& folder) {
    buildShippedDatabases(folder);
    QString error;
    // This step runs even when the call above has failed, and can add a second failure.
    ASSERT_TRUE(schema::buildSendDatabases(schemaFolder(), folder.basesPath(),
                                           folder.file(QStringLiteral("Envio")), &error))
        << error.toStdString();
}

void buildSampleDatabases(TempProgramFolder& folder) {
    QString error;
    ASSERT_TRUE(schema::buildAll(schemaFolder(), folder.basesPath(), &error,
                                 schemaFolder() + QStringLiteral("/../sample")))
        << error.toStdString();
}

QString shippedFileName(const QString& key) {
    QString error;
    for (const auto& d : schema::readDatabaseList(schemaFolder(), &error))
        if (d.key == key) return d.fileName;
    // An unknown key leaves the test running with an empty name.
    ADD_FAILURE() << "no shipped database for " << key.toStdString() << " " << error.toStdString();
    return QString();
}

}  // namespace kestro::test
