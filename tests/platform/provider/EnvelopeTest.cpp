/*
 * Checks the password envelope around a database file: sealing, opening, telling failures apart
 * and changing the password. The fixture keeps the bytes of a plain database, and the tests
 * compare every recovered copy with them. Opened copies go to a separate private folder, so a
 * failed opening can be shown to leave nothing there. The result status separates a wrong
 * password, damage, a file that is no envelope and other errors, and a failed operation must leave
 * its target as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/provider/Envelope.h"
#include "tests/support/TempProgramFolder.h"

namespace envelope = kestro::data::envelope;
using envelope::Status;
using kestro::test::TempProgramFolder;

namespace {

const QString Password = "CLAVE-ÑANDÚ-2005";

// Gives an empty array when the file cannot be opened.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates first. A failed ASSERT_TRUE ends this helper and not the calling test.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The mask keeps the set-id and sticky bits, so a stray one would show. A failed stat leaves the
// zeroed mode and gives 0.
mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

class Envelope : public testing::Test {
  protected:
    // original_ is read before any test touches the file and is the reference for all later
    // comparisons.
    void SetUp() override {
        plain_ = program_.createDatabase(
            "DBBSJLAD.mde", {"CREATE TABLE TBBSDAGE (DAGENIF TEXT, DAGERAZSOCIAL TEXT)",
                             "INSERT INTO TBBSDAGE VALUES ('G20000001', 'Asociación Secreta')"});
        original_ = readFile(plain_);
    }
    QString privateFile(const QString& name) const { return private_.filePath(name); }

    TempProgramFolder program_;
    QTemporaryDir private_;
    QString plain_;
    QByteArray original_;
};

TEST_F(Envelope, RoundTripGivesTheSameDatabaseOwnerOnly) {
    const QString sealed = program_.basesPath() + "sealed.mde";
    ASSERT_TRUE(envelope::encryptFile(plain_, sealed, Password).ok());
    EXPECT_TRUE(envelope::isEnvelope(sealed));
    EXPECT_FALSE(envelope::isEnvelope(plain_));
    const QByteArray bytes = readFile(sealed);
    // The data keeps its length and gets no padding; the header is the whole overhead.
    EXPECT_EQ(bytes.size(), envelope::HeaderSize + original_.size());
    EXPECT_FALSE(bytes.contains("Secreta"));
    EXPECT_FALSE(bytes.contains("SQLite format 3"));

    const QString open = privateFile("open.mde");
    const auto result = envelope::decryptFile(sealed, open, Password);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(readFile(open), original_);
    // The opened copy is plain text, so its mode shuts out everyone but the owner.
    EXPECT_EQ(modeOf(open), 0600u);
    EXPECT_EQ(TempProgramFolder::scalar(open, "SELECT DAGERAZSOCIAL FROM TBBSDAGE"),
              "Asociación Secreta");

    // Each sealing draws its own salt and nonce.
    ASSERT_TRUE(envelope::encryptFile(plain_, sealed + "2", Password).ok());
    // Compares bytes 16 to 75 of the two headers, the stretch that takes in the salt and the
    // nonce. The same file and password would give equal bytes there if nothing were drawn afresh.
    EXPECT_NE(readFile(sealed + "2").mid(16, 60), bytes.mid(16, 60));
}

TEST_F(Envelope, WrongPasswordIsToldApartAndLeavesNothing) {
    const QString sealed = program_.basesPath() + "sealed.mde";
    ASSERT_TRUE(envelope::encryptFile(plain_, sealed, Password).ok());
    // The first differs from the right password in case alone, its accented letters included; the
    // second is empty.
    for (const QString& wrong : {QString("clave-ñandú-2005"), QString()}) {
        const QString open = privateFile("open.mde");
        const auto result = envelope::decryptFile(sealed, open, wrong);
        EXPECT_EQ(result.status, Status::WrongPassword);
        // The message names the file without its folder.
        EXPECT_EQ(result.message, "decrypt 'sealed.mde': not a valid password");
        EXPECT_FALSE(QFileInfo::exists(open));
    }
    EXPECT_EQ(
        QDir(private_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
    // An envelope cannot have an empty password, and the refusal comes without harm to the one
    // already at the target path.
    const auto empty = envelope::encryptFile(plain_, sealed, QString());
    EXPECT_EQ(empty.status, Status::Error);
    EXPECT_TRUE(envelope::isEnvelope(sealed)) << "a refused sealing leaves the file";
}

TEST_F(Envelope, DamageIsDetectedAndTheTargetKept) {
    const QString sealed = program_.basesPath() + "sealed.mde";
    ASSERT_TRUE(envelope::encryptFile(plain_, sealed, Password).ok());
    const QByteArray good = readFile(sealed);
    // Turns the lowest bit of one byte in a copy, so that byte is sure to differ, as 0x41 becomes
    // 0x40, and good stays whole for the next case.
    auto flipped = [&](int at) {
        QByteArray bytes = good;
        bytes[at] = char(bytes[at] ^ 0x01);
        return bytes;
    };
    // A changed nonce, tag or data byte leaves the password check intact, so the file is reported
    // as damaged. A changed salt spoils the check itself and cannot be told from a wrong password.
    // The length must fit exactly: one byte less or more is damage too.
    struct Case {
        const char* what;
        QByteArray bytes;
        Status status;
    } cases[] = {
        {"a byte of the data", flipped(envelope::HeaderSize + 100), Status::Damaged},
        {"the tag", flipped(60), Status::Damaged},
        {"the nonce", flipped(33), Status::Damaged},
        {"the salt", flipped(20), Status::WrongPassword},  // the check no longer matches
        {"the version", flipped(8), Status::Damaged},
        {"the iteration count", flipped(15), Status::Damaged},
        {"cut short", good.left(good.size() - 1), Status::Damaged},
        {"only a header part", good.left(30), Status::Damaged},
        {"longer", good + "x", Status::Damaged},
        {"a plain database", original_, Status::NotEnvelope},
    };
    const QString open = privateFile("open.mde");
    for (const auto& c : cases) {
        writeFile(sealed, c.bytes);
        // Filled anew for each case, to show that decryptFile does not touch its target before the
        // source has proved good.
        writeFile(open, "the copy in use");
        const auto result = envelope::decryptFile(sealed, open, Password);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.message.toStdString();
        EXPECT_TRUE(result.message.startsWith("decrypt 'sealed.mde': ")) << c.what;
        EXPECT_EQ(readFile(open), "the copy in use") << c.what;
    }
    // A source that is not there is an Error, not a NotEnvelope.
    const auto missing = envelope::decryptFile(sealed + ".none", open, Password);
    EXPECT_EQ(missing.status, Status::Error);
}

TEST_F(Envelope, ChangePasswordBothWaysKeepsTheModeAndTheData) {
    ::chmod(QFile::encodeName(plain_).constData(), 0640);

    // A plain file only has the empty password.
    EXPECT_EQ(envelope::changePassword(plain_, "OTRA", "NUEVA").status, Status::WrongPassword);
    // From no password to no password succeeds and leaves every byte alone.
    EXPECT_TRUE(envelope::changePassword(plain_, "", "").ok());
    EXPECT_EQ(readFile(plain_), original_);

    ASSERT_TRUE(envelope::changePassword(plain_, "", Password).ok());
    EXPECT_TRUE(envelope::isEnvelope(plain_));
    // The file is sealed in its own place and keeps its mode, unlike a decrypted copy, which gets
    // 0600.
    EXPECT_EQ(modeOf(plain_), 0640u);

    ASSERT_TRUE(envelope::changePassword(plain_, Password, "NUEVA").ok());
    // After the change the old password no longer opens the file. The same target name serves the
    // next call, which must succeed.
    EXPECT_EQ(envelope::decryptFile(plain_, privateFile("a"), Password).status,
              Status::WrongPassword);
    ASSERT_TRUE(envelope::decryptFile(plain_, privateFile("a"), "NUEVA").ok());
    EXPECT_EQ(readFile(privateFile("a")), original_);

    // A refused change leaves the file as it was.
    const QByteArray sealed = readFile(plain_);
    // NUEVA is now the right one, so both the former password and the empty one are wrong here.
    for (const QString& wrong : {QString(Password), QString()}) {
        const auto result = envelope::changePassword(plain_, wrong, "");
        EXPECT_EQ(result.status, Status::WrongPassword);
        // Messages may be shown or logged, so the password given must not appear in them.
        EXPECT_FALSE(result.message.contains(Password));
        EXPECT_EQ(readFile(plain_), sealed);
    }

    // An empty new password takes the envelope off and brings back the very bytes of the start.
    ASSERT_TRUE(envelope::changePassword(plain_, "NUEVA", "").ok());
    EXPECT_FALSE(envelope::isEnvelope(plain_));
    EXPECT_EQ(readFile(plain_), original_);
    EXPECT_EQ(modeOf(plain_), 0640u);
    // System.mdw belongs to the program folder. Hidden makes a leftover with a leading dot show up
    // as well.
    EXPECT_EQ(QDir(program_.basesPath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"DBBSJLAD.mde", "System.mdw"}))
        << "no temporary left";

    // A file that is neither kind is refused even with the empty password, instead of being sealed
    // as it stands.
    writeFile(plain_, "neither a database nor an envelope");
    EXPECT_EQ(envelope::changePassword(plain_, "", "NUEVA").status, Status::NotEnvelope);
    EXPECT_EQ(envelope::changePassword(plain_ + ".none", "", "NUEVA").status, Status::Error);
}

}  // namespace
