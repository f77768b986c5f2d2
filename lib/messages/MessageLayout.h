#pragma once
// Where the message box puts its lines, icon and buttons, in twips. Kept free of
// widgets so the rules can be checked on their own. Text widths are estimated
// at 5 pixels a character, as the box always did; where the caller measures a
// line wider than that in its font, the measure counts, so no line is cut.

#include <QString>
#include <array>
#include <functional>

#include "lib/messages/TamsicExport.h"

namespace tamsic {

inline constexpr int kLines = 6;
inline constexpr int kLineLeft = 720;
inline constexpr int kLineTop = 120;
inline constexpr int kIconLeft = 120;
inline constexpr int kIconSize = 480;
inline constexpr int kButtonWidth = 1575;
inline constexpr int kButtonHeight = 495;
inline constexpr int kMaxLinePixels = 600;

struct MessageLines {
    std::array<QString, kLines> lines;
    int last = 0;  // index of the last line used (NLineas)
};

// Splits at CR LF, CR or LF into at most six lines; the sixth keeps the rest.
TAMSIC_EXPORT MessageLines splitMessage(const QString& text);

struct MessageLayoutInput {
    MessageLines text;
    int titleLength = 0;  // characters of the caption
    int buttonCount = 1;  // 1 to 3
    int twipsPerPixel = 15;
    // Height in twips of line i when given the width in twips (line 0 wraps
    // only when its text is wider than the widest a line may be).
    std::function<int(int line, int widthTwips)> lineHeight;
    // Width in twips of line i's text on one row, as the font draws it; none
    // given, the estimate alone serves.
    std::function<int(int line)> lineTextWidth;
    // Twips the screen leaves for line 0, which never wraps while it fits:
    // a font wider than the estimate may take it past 600 pixels. 0: no
    // more than 600 pixels.
    int firstLineRoom = 0;
    // Twips of the screen's width the box may take: its lines wrap narrower
    // and a long caption widens it no further. 0: as wide as the rules make it.
    int screenRoom = 0;
};

struct MessageLayout {
    int formWidth = 0;
    int formHeight = 0;
    int lineWidth = 0;  // W, shared by lines 0 to last
    std::array<int, kLines> lineTop{};
    std::array<int, kLines> lineHeight{};
    int textBottom = 0;  // B
    int iconTop = 0;
    int buttonTop = 0;
    std::array<int, 3> buttonLeft{};
};

TAMSIC_EXPORT MessageLayout layoutMessage(const MessageLayoutInput& in);

}  // namespace tamsic
