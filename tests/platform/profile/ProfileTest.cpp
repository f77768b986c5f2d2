#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/profile/Profile.h"
#include "platform/profile/Windows1252.h"

using kestro::profile::readString;
using kestro::profile::writeString;

namespace {

class ProfileTest : public testing::Test {
  protected:
    QTemporaryDir dir_;
    QString ini_ = dir_.filePath(QStringLiteral("KESTRO05.ini"));

    void put(const QByteArray& content) {
        QFile f(ini_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray content() const {
        QFile f(ini_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

struct ReadCase {
    const char* name;
    QByteArray file;  // "<none>": no file at all
    const char* section;
    const char* key;
    QString expected;
};

TEST_F(ProfileTest, ReadsAsWindowsDoes) {
    const QString longValue(300, QLatin1Char('x'));
    const std::vector<ReadCase> cases = {
        {"names ignore case", "[Parametros]\r\nIDIOMA=E\r\n", "PARAMETROS", "idioma", "E"},
        {"names and value trimmed", "  [ Parametros ]  \n\t IDIOMA \t=  E  \n", " Parametros",
         "IDIOMA ", "E"},
        {"empty value", "[Parametros]\r\nIDIOMA=\r\n", "Parametros", "IDIOMA", ""},
        {"missing key", "[Parametros]\r\nORDEN=01\r\n", "Parametros", "IDIOMA", "<def>"},
        {"missing section", "[Otra]\r\nIDIOMA=E\r\n", "Parametros", "IDIOMA", "<def>"},
        {"missing file", "<none>", "Parametros", "IDIOMA", "<def>"},
        {"key of another section", "[Otra]\nIDIOMA=X\n[Parametros]\nORDEN=1\n", "Parametros",
         "IDIOMA", "<def>"},
        {"key before any section", "IDIOMA=X\n[Parametros]\n", "Parametros", "IDIOMA", "<def>"},
        {"comment is no key", "[Parametros]\n;IDIOMA=X\n", "Parametros", ";IDIOMA", "<def>"},
        {"first of two", "[Parametros]\nIDIOMA=C\nidioma=E\n", "Parametros", "IDIOMA", "C"},
        {"second section of same name", "[Parametros]\nA=1\n[Otra]\nB=2\n[PARAMETROS]\nIDIOMA=E\n",
         "Parametros", "IDIOMA", "E"},
        {"quotes removed", "[P]\nK=\"  a b \"\n", "P", "K", "  a b "},
        {"single quotes removed", "[P]\nK='x'\n", "P", "K", "x"},
        {"unpaired quote kept", "[P]\nK=\"x\n", "P", "K", "\"x"},
        {"equals inside value", "[P]\nK=a=b\n", "P", "K", "a=b"},
        {"last line without ending", "[P]\nK=v", "P", "K", "v"},
        {"cut to 254", "[P]\nK=" + longValue.toLatin1() + "\n", "P", "K", longValue.left(254)},
        {"Windows-1252",
         "[P]\nK=Espa\xF1"
         "a \x80\n",
         "P", "K", QString::fromUtf8("España €")},
        {"UTF-8 file",
         "[P]\nK=Espa\xC3\xB1"
         "a\n",
         "P", "K", QString::fromUtf8("España")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[P]\nK=v\n", "P", "K", "v"},
    };
    for (const auto& c : cases) {
        QFile::remove(ini_);
        if (c.file != "<none>") put(c.file);
        EXPECT_EQ(readString(c.section, c.key, QStringLiteral("<def>"), ini_), c.expected)
            << c.name;
    }
}

struct WriteCase {
    const char* name;
    QByteArray before;  // "<none>": no file
    const char* section;
    const char* key;
    QString value;
    QByteArray after;
};

TEST_F(ProfileTest, WritesOnlyTheKeyLine) {
    const std::vector<WriteCase> cases = {
        {"creates the file", "<none>", "Parametros", "IDIOMA", "C", "[Parametros]\r\nIDIOMA=C\r\n"},
        {"replaces in place, keeps key spelling and other lines",
         "; Config\r\n[Otra]\r\nA = 1 \r\n\r\n[Parametros]\r\n  idioma = E \r\nORDEN=01\r\n",
         "PARAMETROS", "IDIOMA", "C",
         "; Config\r\n[Otra]\r\nA = 1 \r\n\r\n[Parametros]\r\nidioma=C\r\nORDEN=01\r\n"},
        {"adds a key at the end of its section, LF kept",
         "[Parametros]\nIDIOMA=E\n; end\n\n[Otra]\nA=1\n", "parametros", "ORDEN", "02",
         "[Parametros]\nIDIOMA=E\n; end\nORDEN=02\n\n[Otra]\nA=1\n"},
        {"adds the section at the end", "[Otra]\r\nA=1", "Parametros", "GRUPO", "03",
         "[Otra]\r\nA=1\r\n\r\n[Parametros]\r\nGRUPO=03\r\n"},
        {"empty section gets its first key", "[Parametros]\r\n[Otra]\r\n", "Parametros", "K", "v",
         "[Parametros]\r\nK=v\r\n[Otra]\r\n"},
        {"Windows-1252 file stays so", "[P]\r\nA=\xD1\r\n", "P", "B", QString::fromUtf8("ñ€"),
         "[P]\r\nA=\xD1\r\nB=\xF1\x80\r\n"},
        {"no 1252 form gives ?", "<none>", "P", "K", QString::fromUtf8("a\u4E2Db"),
         "[P]\r\nK=a?b\r\n"},
        {"UTF-8 file stays so", "[P]\nA=\xC3\x91\n", "P", "B", QString::fromUtf8("ñ"),
         "[P]\nA=\xC3\x91\nB=\xC3\xB1\n"},
        {"BOM kept", "\xEF\xBB\xBF[P]\nA=1\n", "P", "A", "2", "\xEF\xBB\xBF[P]\nA=2\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(ini_);
        if (c.before != "<none>") put(c.before);
        EXPECT_TRUE(writeString(c.section, c.key, c.value, ini_)) << c.name;
        EXPECT_EQ(content(), c.after) << c.name;
        const QString readBack = c.value.contains(QChar(0x4E2D)) ? QStringLiteral("a?b") : c.value;
        EXPECT_EQ(readString(c.section, c.key, {}, ini_), readBack) << c.name;
    }
}

TEST_F(ProfileTest, RefusesWhatWouldBreakTheFile) {
    const QByteArray before = "[P]\r\nA=1\r\n";
    put(before);
    EXPECT_FALSE(writeString("P", "A", "1\r\nB=2", ini_));
    EXPECT_FALSE(writeString("P", "A=B", "1", ini_));
    EXPECT_FALSE(writeString("P", ";A", "1", ini_));
    EXPECT_FALSE(writeString("P", "[A", "1", ini_));
    EXPECT_FALSE(writeString("P]x", "A", "1", ini_));
    EXPECT_FALSE(writeString("P", "  ", "1", ini_));
    EXPECT_FALSE(writeString("", "A", "1", ini_));
    EXPECT_EQ(content(), before);
}

TEST_F(ProfileTest, WriteReplacesTheFileWholeAndKeepsItsMode) {
    put("[P]\r\nA=1\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(ini_).constData(), 0600), 0);
    ASSERT_TRUE(writeString("P", "A", "2", ini_));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(ini_).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Nothing left behind beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("KESTRO05.ini")});
}

TEST_F(ProfileTest, FailedWriteLeavesTheFileAsItWas) {
    EXPECT_FALSE(writeString("P", "A", "1", dir_.filePath("missing/KESTRO05.ini")));
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray before = "[P]\r\nA=1\r\n";
    put(before);
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0500), 0);
    EXPECT_FALSE(writeString("P", "A", "2", ini_));
    chmod(QFile::encodeName(dir_.path()).constData(), 0700);
    EXPECT_EQ(content(), before);
}

TEST(Windows1252, RoundTripsEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(kestro::text::toWindows1252(kestro::text::fromWindows1252(all)), all);
    EXPECT_EQ(kestro::text::fromWindows1252("\x80\x9F\xE9"), QString::fromUtf8("€Ÿé"));
}

}  // namespace
