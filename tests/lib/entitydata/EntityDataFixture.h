/*
 * Gives each test its own set of database files and two watchers that see what the library
 * reports. SetUp builds the files and fixes the path in base; the helpers then run SQL on that
 * file directly, so a test can prepare or check rows without the classes under test. Log entries
 * pile up in the recorder until a test clears them, and TearDown fails any test during which a
 * dialog appeared.
 */
#pragma once
// The shipped general-data database in a temporary program folder, with the
// library's log entries caught and the screen watched for dialogs.

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "lib/data/clsAcDat.h"
#include "lib/entitydata/EventLog.h"
#include "lib/entitydata/clsDG05.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

namespace kestro::test {

class LogRecorder {
  public:
    LogRecorder() {
        // The handler keeps a pointer to this recorder, so the object must not be copied, and the
        // destructor has to take the handler away before entries is gone.
        ombrica::setManejadorRegistro(
            [this](const ombrica::EntradaRegistro& e) { entries.push_back(e); });
    }
    ~LogRecorder() { ombrica::setManejadorRegistro({}); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    QStringList texts() const {
        QStringList t;
        for (const auto& e : entries) t << e.texto;
        return t;
    }
    std::vector<ombrica::EntradaRegistro> entries;
};

class EntityData : public ::testing::Test {
  protected:
    void SetUp() override {
        buildShippedDatabases(folder);
        base = folder.basesPath() + shippedFileName("BASDG");
    }
    void TearDown() override { EXPECT_EQ(boxes.count(), 0) << "the library showed a dialog"; }

    void exec(const QStringList& statements) { TempProgramFolder::exec(base, statements); }
    QString scalar(const QString& sql) { return TempProgramFolder::scalar(base, sql); }
    // Gives the file a database password.
    static void protect(const QString& path, const QString& password) {
        // Changing the password needs the file to itself, so callers close their own connections
        // first.
        auto exclusive = std::make_shared<kestro::data::Connection>();
        exclusive->setConnectionString(clsAcDat::CadenaConexion(path, QString()));
        exclusive->setExclusive(true);
        exclusive->open();
        exclusive->changePassword(QString(), password);
        exclusive->close();
    }
    QString missing() const { return folder.basesPath() + "NOEXISTE.mdb"; }

    // Members are destroyed in reverse order: dg goes while the log is still caught, and the
    // folder with its files goes last.
    TempProgramFolder folder;
    QString base;
    ModalRecorder boxes;
    LogRecorder log;
    clsDG05 dg;
};

}  // namespace kestro::test
