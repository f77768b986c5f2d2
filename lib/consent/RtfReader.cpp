/*
 * Fills a QTextDocument from RTF bytes and decodes plain text that is either UTF-8 or
 * Windows-1252. Reader makes one pass over the bytes: run splits them into braces, control words
 * and characters, and control words change the current GroupState. Characters gather in a pending
 * run that flush inserts with the format they were read under. A format change therefore splits
 * the text, and a paragraph end has to flush before it starts a new block. Unknown control words
 * are ignored, while their text is kept.
 */
#include "lib/consent/RtfReader.h"

#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cctype>
#include <vector>

namespace tessaly {

namespace {
// 0x80 to 0x9F; the five unassigned bytes keep their own code, as Windows does.
constexpr char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The settings in force at one point of the input. An opening brace saves a copy and the closing
// brace brings it back, so bold set inside a group ends with it. Nested groups start from the copy
// and so inherit skip.
struct GroupState {
    bool skip = false;  // inside a destination that is not text
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;  // 0: the view's own size
    int uc = 1;          // characters that stand in for each \u
    Qt::Alignment align = Qt::AlignLeft;
};

// Compares whole words, which is why each header and footer variant has its own entry. In
// "{\fonttbl{\f0 Arial;}}" the first word sets skip, the inner group inherits it, and "Arial;"
// stays out of the text. For a field only the instruction, fldinst, is listed, so the text of its
// result still shows.
bool isSkippedDestination(const QByteArray& word) {
    static const char* const kWords[] = {"fonttbl",
                                         "colortbl",
                                         "stylesheet",
                                         "info",
                                         "pict",
                                         "header",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footer",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "footnote",
                                         "object",
                                         "listtable",
                                         "listoverridetable",
                                         "rsidtbl",
                                         "generator",
                                         "xmlnstbl",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "fldinst",
                                         "filetbl",
                                         "revtbl",
                                         "bkmkstart",
                                         "bkmkend",
                                         "pn",
                                         "nonshppict",
                                         "private"};
    for (const char* w : kWords)
        if (word == w) return true;
    return false;
}

// Keeps a reference to the input, not a copy, so the bytes must outlive the reader.
class Reader {
  public:
    Reader(const QByteArray& rtf, QTextDocument& doc) : in_(rtf), cursor_(&doc) {}

    void run() {
        cursor_.document()->clear();
        // Starts again with a fresh cursor at the beginning of the emptied document.
        cursor_ = QTextCursor(cursor_.document());
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
                case '{':
                    flush();
                    stack_.push_back(state_);
                    break;
                case '}':
                    flush();
                    // A closing brace too many leaves the state as it is instead of popping an
                    // empty stack.
                    if (!stack_.empty()) {
                        state_ = stack_.back();
                        stack_.pop_back();
                    }
                    pendingSkip_ = 0;
                    break;
                case '\\':
                    control();
                    break;
                // Bare line breaks only wrap the RTF source; paragraphs come from control words.
                case '\r':
                case '\n':
                    break;
                default:
                    text(fromWindows1252(static_cast<unsigned char>(c)));
                    break;
            }
        }
        // Text after the last paragraph mark or brace is still pending here.
        flush();
    }

  private:
    // Called with pos_ just past the backslash; a backslash that ends the input is ignored. "\fs24
    // x" gives the word fs with 24, swallows the space and leaves x as text.
    void control() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            QByteArray word;
            while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) &&
                   word.size() < 32)
                word += in_[pos_++];
            bool hasParam = false;
            bool negative = false;
            long param = 0;
            if (pos_ < in_.size() && in_[pos_] == '-') {
                negative = true;
                ++pos_;
            }
            int digits = 0;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])) &&
                   digits < 10) {
                param = param * 10 + (in_[pos_++] - '0');
                hasParam = true;
                ++digits;
            }
            if (negative) param = -param;
            if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
            word_(word, hasParam, static_cast<int>(param));
            return;
        }
        ++pos_;
        switch (c) {
            case '\'': {
                const QByteArray hex = in_.mid(pos_, 2);
                // Moves on by what was really there, so a code cut off by the end of input cannot
                // push pos_ past it. "\'93" gives byte 0x93, a left double quote.
                pos_ += hex.size();
                bool ok = false;
                const int byte = hex.toInt(&ok, 16);
                if (ok && hex.size() == 2) text(fromWindows1252(static_cast<unsigned char>(byte)));
                break;
            }
            case '*':
                // Marks a destination that a reader may ignore if it does not know it. Here the
                // rest of the group is dropped whatever word follows.
                state_.skip = true;
                break;
            case '{':
            case '}':
            case '\\':
                text(QChar(QLatin1Char(c)));
                break;
            case '~':
                text(QChar(0x00A0));
                break;
            case '_':
                text(QChar(0x2011));
                break;
            case '\r':
            case '\n':
                // A backslash before a line break counts as \par. With CR LF the CR is taken here
                // and run drops the LF, so only one paragraph results.
                paragraph();
                break;
            default:  // \- optional hyphen and unknown symbols
                break;
        }
    }

    void word_(const QByteArray& w, bool hasParam, int param) {
        // A switch without a number turns on: \b and \b1 start bold, \b0 ends it.
        const bool on = !hasParam || param != 0;
        if (isSkippedDestination(w)) {
            state_.skip = true;
        } else if (w == "par" || w == "sect" || w == "page") {
            paragraph();
        } else if (w == "line") {
            // A line separator breaks the line but stays in the same block, so the paragraph's
            // alignment still covers both lines.
            text(QChar(QChar::LineSeparator));
        } else if (w == "tab") {
            text(QChar('\t'));
        } else if (w == "b") {
            state_.bold = on;
        } else if (w == "i") {
            state_.italic = on;
        } else if (w == "ul") {
            state_.underline = on;
        } else if (w == "ulnone") {
            state_.underline = false;
        } else if (w == "fs") {
            state_.halfPoints = hasParam ? param : 0;
        } else if (w == "plain") {
            // Resets the character format only; alignment is left to \pard, which in turn leaves
            // the character format alone.
            state_.bold = state_.italic = state_.underline = false;
            state_.halfPoints = 0;
        } else if (w == "pard") {
            state_.align = Qt::AlignLeft;
        } else if (w == "ql") {
            state_.align = Qt::AlignLeft;
        } else if (w == "qc") {
            state_.align = Qt::AlignHCenter;
        } else if (w == "qr") {
            state_.align = Qt::AlignRight;
        } else if (w == "qj") {
            state_.align = Qt::AlignJustify;
        } else if (w == "uc") {
            state_.uc = std::max(0, param);
        } else if (w == "u") {
            // RTF writes the code as a signed 16-bit number, so values above 32767 arrive
            // negative: -4064 + 65536 = 61472, or U+F020.
            text(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            pendingSkip_ = state_.uc;
        } else if (w == "emdash") {
            text(QChar(0x2014));
        } else if (w == "endash") {
            text(QChar(0x2013));
        } else if (w == "bullet") {
            text(QChar(0x2022));
        } else if (w == "lquote") {
            text(QChar(0x2018));
        } else if (w == "rquote") {
            text(QChar(0x2019));
        } else if (w == "ldblquote") {
            text(QChar(0x201C));
        } else if (w == "rdblquote") {
            text(QChar(0x201D));
        }
    }

    void text(QChar c) {
        if (state_.skip) return;
        if (pendingSkip_ > 0) {  // the stand-in after a \u, for readers without Unicode
            --pendingSkip_;
            return;
        }
        pendingSkip_ = 0;
        if (!pending_.isEmpty() && !sameFormat()) flush();
        // The format is noted at the first character of a run, so later control words cannot alter
        // text already gathered.
        if (pending_.isEmpty()) pendingState_ = state_;
        pending_ += c;
    }

    // skip and uc are left out, as they do not change how the text looks.
    bool sameFormat() const {
        return pendingState_.bold == state_.bold && pendingState_.italic == state_.italic &&
               pendingState_.underline == state_.underline &&
               pendingState_.halfPoints == state_.halfPoints && pendingState_.align == state_.align;
    }

    // Applies the alignment even with nothing pending, so empty paragraphs get theirs too.
    // insertBlock carries the block format on to the new paragraph, which applyAlign corrects when
    // its own text or end arrives.
    void paragraph() {
        if (state_.skip) return;
        flush();
        applyAlign(state_.align);
        cursor_.insertBlock();
    }

    void applyAlign(Qt::Alignment align) {
        QTextBlockFormat block = cursor_.blockFormat();
        if (block.alignment() != align) {
            block.setAlignment(align);
            cursor_.setBlockFormat(block);
        }
    }

    void flush() {
        if (pending_.isEmpty()) return;
        QTextCharFormat f;
        f.setFontWeight(pendingState_.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(pendingState_.italic);
        f.setFontUnderline(pendingState_.underline);
        // Sizes come in half points: 23 gives 11.5 pt. At 0 no size is set and the default font
        // size applies.
        if (pendingState_.halfPoints > 0) f.setFontPointSize(pendingState_.halfPoints / 2.0);
        applyAlign(pendingState_.align);
        cursor_.insertText(pending_, f);
        pending_.clear();
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    GroupState state_;
    std::vector<GroupState> stack_;
    int pendingSkip_ = 0;
    QString pending_;
    GroupState pendingState_;
};
}  // namespace

// Only 0x80 to 0x9F need the table; elsewhere the byte equals its Unicode code. 0x80 gives U+20AC,
// 0xE9 stays U+00E9.
QChar fromWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return QChar(k1252High[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) out += fromWindows1252(static_cast<unsigned char>(c));
    return out;
}

// Looks at the very first bytes, so even a space before the brace makes the content count as plain
// text.
bool isRtf(const QByteArray& bytes) { return bytes.startsWith("{\\rtf"); }

// Replaces whatever the document held.
void readRtf(const QByteArray& rtf, QTextDocument& document) { Reader(rtf, document).run(); }

// Tries UTF-8 first because it can fail: an accented letter in Windows-1252, such as a lone 0xE9,
// is seldom valid UTF-8, while the Windows-1252 decoding here accepts any byte. One error makes
// the whole text be read again as Windows-1252.
QString decodePlainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = fromWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // CR LF pairs go first; replacing single CRs before them would turn each pair into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace tessaly
