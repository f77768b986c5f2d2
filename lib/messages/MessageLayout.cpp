/*
 * Works out the message box's geometry from plain numbers and strings, without touching a widget.
 * splitMessage cuts the text into lines, and layoutMessage takes them in its input. The order
 * inside layoutMessage matters: the shared line width comes first because heights depend on it,
 * then the lines are stacked, and the icon and buttons hang from the bottom of the text. The
 * form's width must be final before the buttons are placed around its middle.
 */
#include "lib/messages/MessageLayout.h"

#include <algorithm>
#include <cmath>

namespace tamsic {

namespace {
constexpr QChar kCr(13);
constexpr int kCharPixels = 5;
constexpr int kNarrowLimitPixels = 300;
constexpr int kNarrowFormPixels = 375;
constexpr int kNarrowLinePixels = 275;
constexpr int kFormMarginPixels = 30;
constexpr int kTitleExtra = 300;
constexpr int kMaxTitleFormPixels = 668;
constexpr int kButtonGapPixels = 10;
constexpr int kFormBottomExtra = 300;

int twips(double value) { return static_cast<int>(std::lround(value)); }
}  // namespace

// Each pass cuts one line off the front of rest; whatever remains becomes the last line. Empty
// text gives one empty line (last = 0), and "A" followed by a break gives "A" and an empty line
// (last = 1).
MessageLines splitMessage(const QString& text) {
    MessageLines out;
    QString rest = text;
    int i = 0;
    // CR LF, CR and LF each end a line: texts built elsewhere (the
    // generation's, the data layer's) join their lines with LF.
    while (i < kLines - 1) {
        int salto = 0;
        while (salto < rest.size() && rest[salto] != kCr && rest[salto] != QChar(u'\n')) ++salto;
        if (salto == rest.size()) break;
        out.lines[i] = rest.left(salto);
        // CR LF is skipped as one break. LF CR is two, with an empty line between them.
        const bool crlf = rest[salto] == kCr && salto + 1 < rest.size() && rest[salto + 1] == u'\n';
        rest = rest.mid(salto + (crlf ? 2 : 1));
        ++i;
    }
    out.lines[i] = rest;
    out.last = i;
    return out;
}

MessageLayout layoutMessage(const MessageLayoutInput& in) {
    const double px = in.twipsPerPixel;
    // Keeps the index inside the six-element arrays whatever the caller passed.
    const int last = std::clamp(in.text.last, 0, kLines - 1);
    MessageLayout out;

    // On a small screen the lines take no more than it leaves beside the icon.
    const double screenLines =
        in.screenRoom > 0 ? std::max<double>(in.screenRoom - kLineLeft - kFormMarginPixels * px,
                                             kNarrowLinePixels * px)
                          : 1e9;
    double widest = 0;
    for (int i = 0; i < kLines; ++i) {
        // 40 characters are estimated at 40 * 5 * 15 = 3000 twips; a measured width can raise this
        // but not lower it.
        double width = kCharPixels * in.text.lines[i].size() * px;
        if (in.lineTextWidth) width = std::max<double>(width, in.lineTextWidth(i));
        const double limit =
            i == 0 ? std::max<double>(kMaxLinePixels * px, in.firstLineRoom) : kMaxLinePixels * px;
        widest = std::max(widest, std::min({width, limit, screenLines}));
    }
    int w = twips(widest);
    int form = 0;
    if (kNarrowLimitPixels * px >= w + kLineLeft) {
        form = twips(kNarrowFormPixels * px);
        w = twips(kNarrowLinePixels * px);
    } else {
        form = twips(w + kLineLeft + kFormMarginPixels * px);
    }
    out.lineWidth = w;

    int top = kLineTop;
    for (int i = 0; i <= last; ++i) {
        // Half of kLineTop separates lines: one at 120 with height 240 puts the next at 420.
        if (i > 0) top = out.lineTop[i - 1] + out.lineHeight[i - 1] + kLineTop / 2;
        out.lineTop[i] = top;
        out.lineHeight[i] = in.lineHeight ? in.lineHeight(i, w) : 0;
    }
    for (int i = last + 1; i < kLines; ++i) out.lineTop[i] = kLineTop;
    out.textBottom = out.lineTop[last] + out.lineHeight[last];

    // A long caption widens the box, up to a limit; a box the text made wider stays.
    const int title = twips(kCharPixels * in.titleLength * px + kTitleExtra);
    if (title > form) {
        form = title;
        form = std::min(form, twips(kMaxTitleFormPixels * px));
        if (in.screenRoom > 0) form = std::min(form, in.screenRoom);
    }
    out.formWidth = form;

    out.iconTop = twips(kLineTop + out.textBottom / 2.0 - kIconSize / 2.0);
    out.buttonTop = 2 * kLineTop + out.textBottom;

    const double half = form / 2.0;
    const double gap = kButtonGapPixels * px;
    // For a form of 5625 twips the first button starts at 2025, 1088 or 300 for one, two or three
    // buttons. A count outside 1 to 3 is taken as the nearest of them.
    switch (std::clamp(in.buttonCount, 1, 3)) {
        case 1:
            out.buttonLeft[0] = twips(half - kButtonWidth / 2.0);
            break;
        case 2:
            out.buttonLeft[0] = twips(half - kButtonWidth - gap);
            break;
        default:
            out.buttonLeft[0] = twips(half - 3.0 * kButtonWidth / 2.0 - gap);
            break;
    }
    // Fills all three places whatever the count, so the caller can move hidden buttons too.
    for (int b = 1; b < 3; ++b)
        out.buttonLeft[b] = twips(out.buttonLeft[b - 1] + kButtonWidth + gap);

    out.formHeight = out.buttonTop + kButtonHeight + kLineTop + kFormBottomExtra;
    return out;
}

}  // namespace tamsic
