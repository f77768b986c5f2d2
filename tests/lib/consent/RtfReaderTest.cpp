/*
 * Feeds short RTF strings to readRtf and checks the text and formats that end up in a
 * QTextDocument, then checks decodePlainText and isRtf on raw bytes. Text cases go through plain,
 * which fills a new document each time, so no case sees another's text. Format cases keep their
 * document and ask formatOf for the format at a word that occurs in it.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "lib/consent/RtfReader.h"

using namespace tessaly;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
QString plain(const QByteArray& rtf) {
    QTextDocument doc;
    readRtf(rtf, doc);
    return doc.toPlainText();
}

// The character format in force at the first occurrence of a word.
QTextCharFormat formatOf(QTextDocument& doc, const QString& word) {
    QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor at(&doc);
    // charFormat() describes the character before the cursor, so the position is one past the
    // word's start.
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}
}  // namespace

TEST(RtfReader, TextOfTheCommonControlWords) {
    struct Case {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        {R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue0;})"
         R"({\stylesheet{\s0 Normal;}}\f0\fs20 Hola mundo\par Adi\'f3s})",
         "Hola mundo\nAdiós"},
        {R"({\rtf1{\*\generator Writer;}{\info{\title T}}Texto})", "Texto"},
        {R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        {R"({\rtf1 \'80 \'e1\'f1\'d1 \'93x\'94})", "€ áñÑ “x”"},
        {R"({\rtf1\uc1 Ni\u241?o \u8364? \u-3913?})", QString("Niño € ") + QChar(0xF0B7)},
        {R"({\rtf1\uc0 \u241 x})", "ñx"},
        {R"({\rtf1\uc2 \u8364\'80\'80 y})", "€ y"},
        {"{\\rtf1 uno\r\ndos\\line tres\\tab cuatro}", "unodos\ntres\tcuatro"},
        {R"({\rtf1{\*\unknowndest algo}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt enlace}}})",
         "enlace"},
        {R"({\rtf1 Art.5\emdash fin})", QString("Art.5") + QChar(0x2014) + "fin"},
    };
    for (const Case& c : cases) EXPECT_EQ(plain(c.rtf), c.text) << c.rtf;
}

TEST(RtfReader, NonBreakingSpaceStays) {
    QTextDocument doc;
    readRtf(R"({\rtf1 Art.\~5})", doc);
    // Read from the document itself because toPlainText() turns U+00A0 into an ordinary space.
    // "Art." fills positions 0 to 3.
    EXPECT_EQ(doc.characterAt(4), QChar(0xA0));
}

TEST(RtfReader, BoldItalicAndGroupsKeepTheirScope) {
    QTextDocument doc;
    readRtf(
        R"({\rtf1 normal \b negrita\b0  otra {\i cursiva} {\ul sub} fuera \b on\b0  \fs32 grande})",
        doc);
    EXPECT_EQ(doc.toPlainText(), "normal negrita otra cursiva sub fuera on grande");
    EXPECT_EQ(formatOf(doc, "negrita").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(doc, "otra").fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatOf(doc, "cursiva").fontItalic());
    EXPECT_FALSE(formatOf(doc, "fuera").fontItalic());
    EXPECT_TRUE(formatOf(doc, "sub").fontUnderline());
    // \fs counts half points, so 32 gives 16.
    EXPECT_DOUBLE_EQ(formatOf(doc, "grande").fontPointSize(), 16.0);
}

TEST(RtfReader, ParagraphAlignment) {
    QTextDocument doc;
    readRtf(R"({\rtf1\pard\qc TITULO\par\pard\qj cuerpo\par})", doc);
    EXPECT_EQ(doc.findBlockByNumber(0).text(), "TITULO");
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignJustify);
}

TEST(RtfReader, BrokenInputEndsQuietly) {
    EXPECT_EQ(plain(R"({\rtf1 sin cierre {\b a)"), "sin cierre a");
    // Surplus closing braces are skipped and the text after them is still read.
    EXPECT_EQ(plain(R"({\rtf1 x}}} y \)"), "x y ");
    EXPECT_EQ(plain(R"({\rtf1 \'4)"), "");
}

TEST(PlainText, Utf8OrWindows1252AndAnyLineEnd) {
    EXPECT_EQ(decodePlainText("Protecci\xc3\xb3n\r\nde datos\rfin\n"),
              "Protección\nde datos\nfin\n");
    // 0xF3 followed by "n" isn't valid UTF-8, so the bytes are read as Windows-1252.
    EXPECT_EQ(decodePlainText("Protecci\xf3n \x80"), "Protección €");
    EXPECT_EQ(decodePlainText("\xef\xbb\xbfhola"), "hola");
    EXPECT_TRUE(isRtf("{\\rtf1 x}"));
    EXPECT_FALSE(isRtf("rtf"));
}
