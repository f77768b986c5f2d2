#include <gtest/gtest.h>

#include <QStringList>

#include "lib/messages/MessageLayout.h"

using namespace tamsic;

namespace {
constexpr QChar kCr(13);

// One row is 195 twips; a wrapping line takes as many rows as 5 pixels a
// character needs within the width it is given.
int rows195(const MessageLines& text, int line, int widthTwips) {
    if (line == 0) return 195;
    const int chars = static_cast<int>(text.lines[line].size());
    const int perRow = std::max(1, widthTwips / 75);
    return 195 * std::max(1, (chars + perRow - 1) / perRow);
}

MessageLayout lay(const QString& text, int titleLength, int buttons, int screenRoom = 0) {
    MessageLayoutInput in;
    in.screenRoom = screenRoom;
    in.text = splitMessage(text);
    in.titleLength = titleLength;
    in.buttonCount = buttons;
    const MessageLines copy = in.text;
    in.lineHeight = [copy](int line, int width) { return rows195(copy, line, width); };
    return layoutMessage(in);
}
}  // namespace

TEST(SplitMessage, CarriageReturnsMakeAtMostSixLines) {
    const MessageLines one = splitMessage("Sin saltos");
    EXPECT_EQ(one.last, 0);
    EXPECT_EQ(one.lines[0], "Sin saltos");

    const MessageLines three = splitMessage(QString("uno%1dos%1tres").arg(kCr));
    EXPECT_EQ(three.last, 2);
    EXPECT_EQ(three.lines[1], "dos");
    EXPECT_EQ(three.lines[2], "tres");

    const MessageLines seven = splitMessage(QString("1%1 2%1 3%1 4%1 5%1 6%1 7%1 8").arg(kCr));
    EXPECT_EQ(seven.last, 5);
    EXPECT_EQ(seven.lines[4], " 5");
    EXPECT_EQ(seven.lines[5], QString(" 6%1 7%1 8").arg(kCr));

    // CR LF, CR and LF each end one line; an empty line is a line.
    const MessageLines mixed = splitMessage(QString("a\nb%1%1c%1\nd\n\ne").arg(kCr));
    EXPECT_EQ(mixed.last, 5);
    const QStringList esperadas = {"a", "b", "", "c", "d", "\ne"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mixed.lines[i], esperadas[i]) << i;
    const MessageLines resto = splitMessage("1\n2\n3\n4\n5\n6\n7");
    EXPECT_EQ(resto.lines[5], "6\n7") << "the sixth line keeps the rest";
}

struct WidthCase {
    int textChars;
    int titleChars;
    int formWidth;
    int lineWidth;
};

TEST(MessageLayout, WidthFromTextAndTitle) {
    const WidthCase cases[] = {
        {31, 50, 5625, 4125},     // narrow box: 375 pixels, lines 275
        {50, 0, 5625, 4125},      // 250 pixels still narrow
        {51, 0, 4995, 3825},      // 255 + 48 + 30 pixels
        {130, 0, 10170, 9000},    // a line is given 600 pixels at most
        {31, 140, 10020, 4125},   // a long title stops at 668 pixels
        {31, 80, 6300, 4125},     // 5 x 80 pixels + 300 twips
        {130, 60, 10170, 9000},   // a text-driven box is not narrowed by the title
        {130, 200, 10020, 9000},  // ... but a longer title still caps it
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.textChars << " chars, title " << c.titleChars);
        const MessageLayout l = lay(QString(c.textChars, 'x'), c.titleChars, 1);
        EXPECT_EQ(l.formWidth, c.formWidth);
        EXPECT_EQ(l.lineWidth, c.lineWidth);
    }
}

// On a screen 640 pixels wide the box takes no more than the screen: its
// lines wrap within what is left beside the icon, a long title widens it no
// further; a box that fits is laid out as anywhere else.
TEST(MessageLayout, ASmallScreenKeepsTheBoxOnIt) {
    const int pantalla = 640 * 15;
    const WidthCase cases[] = {
        {130, 0, 9600, 8430},   // 562-pixel lines, the box 640
        {31, 140, 9600, 4125},  // the title stops at the screen
        {51, 0, 4995, 3825},    // as on any screen
        {31, 0, 5625, 4125},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.textChars << " chars, title " << c.titleChars);
        const MessageLayout l = lay(QString(c.textChars, 'x'), c.titleChars, 1, pantalla);
        EXPECT_EQ(l.formWidth, c.formWidth);
        EXPECT_EQ(l.lineWidth, c.lineWidth);
        EXPECT_LE(l.formWidth, pantalla);
    }
    // A later line takes the rows the narrower width needs: three, not two.
    const MessageLayout wrapped = lay(QString("a") + kCr + QString(230, 'b'), 5, 1, pantalla);
    EXPECT_EQ(wrapped.lineHeight[1], 585);
}

TEST(MessageLayout, OneLineNoticeOfTheKnownCase) {
    const MessageLayout l = lay("Registro grabado correctamente.", 8, 1);
    EXPECT_EQ(l.formWidth, 5625);
    EXPECT_EQ(l.lineWidth, 4125);
    EXPECT_EQ(l.lineTop[0], 120);
    EXPECT_EQ(l.textBottom, 315);
    EXPECT_EQ(l.buttonLeft[0], 2025);
    EXPECT_EQ(l.buttonTop, 555);
    EXPECT_EQ(l.formHeight, 1470);
    EXPECT_EQ(l.iconTop, 38);  // 120 + 315 / 2 - 240
}

TEST(MessageLayout, FollowingLinesStartHalfTheTopBelowTheOneBefore) {
    const MessageLayout three = lay(QString("uno%1dos%1tres").arg(kCr), 5, 1);
    EXPECT_EQ(three.lineTop[0], 120);
    EXPECT_EQ(three.lineTop[1], 120 + 195 + 60);
    EXPECT_EQ(three.lineTop[2], 375 + 195 + 60);
    EXPECT_EQ(three.textBottom, 630 + 195);
    EXPECT_EQ(three.buttonTop, 240 + 825);
    EXPECT_EQ(three.formHeight, 1065 + 495 + 120 + 300);

    // A long later line wraps within 600 pixels (120 characters a row) and
    // pushes the next one down; the first line stays one row.
    const MessageLayout wrapped =
        lay(QString(130, 'a') + kCr + QString(130, 'b') + kCr + "fin", 5, 1);
    EXPECT_EQ(wrapped.lineHeight[0], 195);
    EXPECT_EQ(wrapped.lineHeight[1], 390);
    EXPECT_EQ(wrapped.lineTop[2], wrapped.lineTop[1] + 390 + 60);
}

TEST(MessageLayout, ButtonsTenPixelsApartAroundTheCentre) {
    const MessageLayout two = lay("Texto", 5, 2);
    EXPECT_EQ(two.buttonLeft[0], 1088);  // 5625 / 2 - 1575 - 150
    EXPECT_EQ(two.buttonLeft[1], 1088 + 1575 + 150);

    const MessageLayout three = lay("Texto", 5, 3);
    EXPECT_EQ(three.buttonLeft[0], 300);
    EXPECT_EQ(three.buttonLeft[1], 2025);  // the middle one centred on the box
    EXPECT_EQ(three.buttonLeft[2], 3750);
}

TEST(MessageLayout, OtherScreenFactor) {
    MessageLayoutInput in;
    in.text = splitMessage("Texto");
    in.twipsPerPixel = 12;
    in.lineHeight = [](int, int) { return 192; };
    const MessageLayout l = layoutMessage(in);
    EXPECT_EQ(l.formWidth, 375 * 12);
    EXPECT_EQ(l.lineWidth, 275 * 12);
}
