#pragma once
// A program folder with the general-data and insertion databases the load
// writes, private work folders of its own, and packages made to order.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/entities/ModDisqu.h"
#include "app/shell/ModVarCom.h"
#include "platform/provider/Envelope.h"
#include "platform/zip/Zip.h"
#include "tests/app/entities/EstadoCarga.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/PackageMaker.h"
#include "tests/support/TempProgramFolder.h"

namespace kestro::test {

inline const QString kNIF = QStringLiteral("G00123456");
inline const QString kClave = QStringLiteral("MUESTRA05");

inline QStringList packageTables() {
    return {"TBBSDAGE", "TBBSPECO", "TBBSREPR", "TBBSCPROM", "TBBSILPR", "TBBSILPR_G",
            "TBBSILCB", "TBBSILCO", "TBBSILCP", "TBBSILGC",  "TBBSILIN", "TBBSILAU"};
}

class LoadFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previousCache_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        ModVarCom::Reinicia();
        estadoCarga(folder.basesPath(), folder.file("KESTRO05.ini"));
        const QStringList schema = loadSchemaFiles(KESTRO_SOURCE_DIR);
        dg = folder.createDatabase(
            vgsBaseDG, createTablesFrom(
                           schema, {"TBBSDAGE", "TBBSPECO", "TBBSREPR", "TBBSCPROM", "TBBSACCI"}));
        la = folder.createDatabase(
            vgsBaseInsercion,
            createTablesFrom(schema, {"TBBSILPR", "TBBSILPR_J", "TBBSILPR_G", "TBBSILCB",
                                      "TBBSILCO", "TBBSILCP", "TBBSILGC", "TBBSILIN", "TBBSILAU"}));
        packageSchema = createTablesFrom(schema, packageTables());
    }
    void TearDown() override {
        // Whatever a test left unpacked goes, and with it this program's hold on the folders.
        ModDisqu::Limpia_Carga();
        ModVarCom::Reinicia();
        if (previousCache_.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", previousCache_);
    }

    PackageContents sample(const QString& nif = kNIF) const {
        return samplePackage(packageSchema, nif, kClave);
    }
    // The sample in a database that enforces none of the local tables' rules,
    // as a hostile or faulty package maker could write it.
    PackageContents hostile(const QString& nif = kNIF) const {
        PackageContents contents = sample(nif);
        static const QRegularExpression rules(
            QStringLiteral(",\\s*PRIMARY KEY\\s*\\([^)]*\\)| NOT NULL"));
        for (QString& statement : contents.schema) statement.remove(rules);
        return contents;
    }
    // Writes the package into the user's folder; returns its path.
    QString make(const PackageContents& contents, const QString& name = "ENTIDAD.J05") {
        const QString path = user.filePath(name);
        QString error;
        EXPECT_TRUE(makePackage(contents, path, &error)) << error.toStdString();
        return path;
    }
    // The package with its inner database changed by the statements, then
    // enveloped and zipped again, as a hostile package maker would.
    QString retouch(const QString& package, const QStringList& statements, const QString& name) {
        QTemporaryDir work;
        kestro::zip::unpack(package, work.path());
        const QString base = work.filePath("DBBSJLAD.mde"), plain = work.filePath("plain.db");
        EXPECT_TRUE(kestro::data::envelope::decryptFile(base, plain, kClave).ok());
        TempProgramFolder::exec(plain, statements);
        EXPECT_TRUE(kestro::data::envelope::encryptFile(plain, base, kClave).ok());
        const QString path = user.filePath(name);
        kestro::zip::create(path, {kestro::zip::Source::of(base),
                                   kestro::zip::Source::of(work.filePath("LOGBSJLA.txt"))});
        return path;
    }
    // What the load screen sets between the unpack and the check.
    static void selectInsertion() {
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
    }
    static QStringList regularFiles(const QString& dir) {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden);
    }
    QString dgValue(const QString& sql) const { return TempProgramFolder::scalar(dg, sql); }
    QString laValue(const QString& sql) const { return TempProgramFolder::scalar(la, sql); }

    QTemporaryDir cache;  // the private scratch root lives here
    QTemporaryDir user;   // where the user keeps the package file
    TempProgramFolder folder;
    ModalRecorder modal;
    QString dg, la;
    QStringList packageSchema;

  private:
    QByteArray previousCache_;
};

}  // namespace kestro::test
