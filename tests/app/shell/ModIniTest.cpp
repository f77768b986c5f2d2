/*
 * Checks on real files that ini keys are read and written as expected, and that user and computer
 * names follow their fallback rule. Fixture tests lay down exact bytes with put(), run the
 * routines on that path, and compare raw bytes through content() where layout matters.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "app/shell/ModIni.h"
#include "app/shell/ModUtil.h"
#include "tests/support/TempProgramFolder.h"

namespace {

class ModIniTest : public testing::Test {
  protected:
    kestro::test::TempProgramFolder program_;
    // Needs program_ declared above it, since members initialise in declaration order.
    QString ini_ = program_.file("KESTRO05.ini");

    void put(const QByteArray& content) {
        QFile f(ini_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile destructor closes and flushes, so the bytes are on disk before the test reads
        // them.
        f.write(content);
    }
    QByteArray content() const {
        QFile f(ini_);
        // A file that cannot be opened looks the same as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ModIniTest, EmptyAndMissingKeysReadEmpty) {
    put("[Parametros]\r\nIDIOMA=E\r\nBASDG=\r\nUBICA=\\Envio\\\r\n");
    EXPECT_EQ(Lee_Ini("Parametros", "IDIOMA", ini_), "E");
    EXPECT_EQ(Lee_Ini("Parametros", "BASDG", ini_), "");
    EXPECT_EQ(Lee_Ini("Parametros", "BASLA", ini_), "");
    EXPECT_EQ(Lee_Ini("Parametros", "UBICA", ini_), "\\Envio\\");
    EXPECT_EQ(Lee_Ini("Parametros", "IDIOMA", program_.file("missing.ini")), "");
}

TEST_F(ModIniTest, ValuesComeBackCutTo254) {
    const QString value(300, QLatin1Char('n'));
    EXPECT_NE(Escribe_Ini("Parametros", "FICHLOG", value, ini_), 0);
    EXPECT_EQ(Lee_Ini("Parametros", "FICHLOG", ini_), value.left(254));
}

TEST_F(ModIniTest, LanguageMenuSpellingWritesTheSameSection) {
    put("[Parametros]\r\nIDIOMA=E\r\nORDEN=01\r\n");
    // The section matches whatever its case: IDIOMA changes in place, the header keeps its
    // spelling, and GRUPO goes last.
    EXPECT_NE(Escribe_Ini("PARAMETROS", "IDIOMA", "C", ini_), 0);
    EXPECT_NE(Escribe_Ini("Parametros", "GRUPO", "02", ini_), 0);
    EXPECT_EQ(content(), "[Parametros]\r\nIDIOMA=C\r\nORDEN=01\r\nGRUPO=02\r\n");
}

TEST_F(ModIniTest, AFailedWriteIsReportedOnlyByItsResult) {
    EXPECT_EQ(Escribe_Ini("Parametros", "IDIOMA", "C", program_.file("nowhere/KESTRO05.ini")), 0);
}

TEST(ModUtil, NamesAsTheFixedBufferGivesThem) {
    // Blanks are trimmed first; 99 characters pass, 100 give DEFAULT.
    struct Case {
        QString raw, expected;
    } cases[] = {
        {"juan", "juan"},   {"  PC-OFICINA ", "PC-OFICINA"},      {"", "DEFAULT"},
        {"   ", "DEFAULT"}, {QString(99, 'u'), QString(99, 'u')}, {QString(100, 'u'), "DEFAULT"}};
    for (const auto& c : cases) {
        EXPECT_EQ(modutil::NombreDeBuffer(c.raw), c.expected) << c.raw.toStdString();
    }
    EXPECT_FALSE(Nombre_Usuario().isEmpty());
    EXPECT_FALSE(Nombre_Equipo().isEmpty());
}

}  // namespace
