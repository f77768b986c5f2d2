/*
 * Places a report's title, header lines, tables and footers on pages measured in points, then
 * draws those pages on a paint device or into a PDF file. layOut() moves one vertical position
 * down the page; table rows are measured before they are drawn, so that a new page can be opened
 * in between. A table's column widths are fitted before its heading, since measuring and drawing
 * read the same stored widths. Footers come last, once the number of pages is known. paint() only
 * scales the finished items, so page breaks do not depend on the printer.
 */
#include "platform/report/PageLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/provider/ErrorTexts.h"
#include "platform/report/ReportError.h"
#include "platform/system/WholeFile.h"
#include "platform/ui/ListGridModel.h"

namespace kestro::report {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kTitleSize = 13;
constexpr double kHeaderSize = 9;
constexpr double kTableSize = 8;
constexpr double kFooterSize = 7;
constexpr double kFooterHeight = 16;
constexpr double kCellPad = 2;       // above and below a cell's text
constexpr double kCellPadX = 4;      // each side of it: neighbouring columns never run together
constexpr double kTextKeeps = 0.85;  // of its width, a text column keeps for numbers' headings
constexpr double kLabelGap = 8;      // between a header line's label and its value

QFont reportFont(double size, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// Text is measured as at 72 dots per inch, where a point is a dot.
const QPaintDevice* measuringDevice() {
    // Built once, on the first call, so the pointer handed out stays valid. Qt takes the
    // resolution per metre: 72 / 0.0254, rounded to 2835.
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(72 / 0.0254));
        i.setDotsPerMeterY(qRound(72 / 0.0254));
        return i;
    }();
    return &image;
}

// Height of the text once wrapped to the width. Empty text still counts as one line, which callers
// use to get a line's height; the box is 1e6 points tall so that only the width limits the text.
double textHeight(const QString& text, double size, bool bold, double width) {
    QFontMetricsF fm(reportFont(size, bold), measuringDevice());
    if (text.isEmpty()) return fm.height();
    return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

double textWidth(const QString& text, double size, bool bold) {
    QFontMetricsF fm(reportFont(size, bold), measuringDevice());
    return fm.horizontalAdvance(text);
}

bool isNumberFormat(const QString& format) {
    return format == QLatin1String("money") || format == QLatin1String("number") ||
           format == QLatin1String("integer");
}

// Puts a dot before each group of three digits counted from the right: in 1234567 there are 6 and
// 3 digits left at i = 1 and i = 4, giving 1.234.567. It expects bare digits; formatValue() adds
// sign and decimals itself.
QString groupDigits(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// What a cell adds to a sum: zero when it is null, empty or not a number, so such a cell does not
// stop the report.
double numberOf(const Value& value) {
    if (value.isNull() || value.isEmpty()) return 0;
    try {
        return value.toDouble();
    } catch (const ValueError&) {
        return 0;
    }
}

// Serves a single run(), which appends to out_. It keeps a reference to the content and uses its
// tables' addresses as keys, so the content must outlive it and the tables must not move
// meanwhile.
class Layouter {
  public:
    explicit Layouter(const ReportContent& c) : c_(c) {
        const QPageSize::PageSizeId id =
            c.pageSizeName.compare("A3", Qt::CaseInsensitive) == 0 ? QPageSize::A3 : QPageSize::A4;
        QSizeF size = QPageSize(id).size(QPageSize::Point);
        if (c.landscape) size.transpose();
        out_.pageSize = size;
        out_.landscape = c.landscape;
        // On upright A4, 595 x 842 points, a margin of 15 mm is about 42.5 points, which leaves a
        // width_ of about 510 and a bottom_ of about 783.5.
        margin_ = c.marginMm * kPointsPerMm;
        width_ = size.width() - 2 * margin_;
        bottom_ = size.height() - margin_ - kFooterHeight;
    }

    LaidOutReport run() {
        newPage();
        firstPageHeader();
        for (const TableContent& t : c_.tables) table(t);
        footers();
        return out_;
    }

  private:
    Page& page() { return out_.pages.back(); }

    // Adds to the last page without moving y_, which the callers advance themselves. With wrap
    // false the text stays on one line.
    void text(const QRectF& r, const QString& s, double size, bool bold, int flags,
              bool wrap = true) {
        page().items.push_back(
            {PageItem::Text, r, s, size, bold, wrap ? flags | Qt::TextWordWrap : flags});
    }
    void line(double x1, double y1, double x2, double y2) {
        page().items.push_back(
            {PageItem::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)), {}, 0, false, 0});
    }

    // Opens a page with y_ at its top. Pages after the first repeat the title in small type, and
    // while a table is being drawn its heading follows, so a caller must read y_ again afterwards.
    void newPage() {
        out_.pages.emplace_back();
        y_ = margin_;
        if (out_.pages.size() > 1 && !c_.title.isEmpty()) {
            const double h = textHeight(c_.title, kFooterSize, false, width_);
            text(QRectF(margin_, y_, width_, h), c_.title, kFooterSize, false, Qt::AlignLeft);
            y_ += h + 6;
        }
        if (heading_) tableHeading(*heading_);
    }

    // Opens a page when a block of this height would cross bottom_. The second test spares a page
    // with nothing on it yet: a block taller than a page is drawn past the bottom there, not after
    // a blank page.
    void ensure(double height) {
        if (y_ + height > bottom_ && y_ > firstY()) newPage();
    }
    double firstY() const { return margin_ + (out_.pages.size() > 1 ? 20 : 0); }

    void firstPageHeader() {
        if (!c_.title.isEmpty()) {
            const double h = textHeight(c_.title, kTitleSize, true, width_);
            text(QRectF(margin_, y_, width_, h), c_.title, kTitleSize, true, Qt::AlignHCenter);
            y_ += h + 10;
        }
        // Values stand in one column right of the widest label, a gap after
        // it; a very long label wraps in its column rather than push them out.
        double labelWidth = 0;
        for (const auto& [label, value] : c_.header)
            if (!label.isEmpty())
                labelWidth = std::max(labelWidth, textWidth(label, kHeaderSize, true) * 1.04);
        // The label column includes the gap and stops at 45% of the width: of 510 points it takes
        // at most 229.5, and the values keep at least 280.5.
        labelWidth = std::min(labelWidth + kLabelGap, width_ * 0.45);
        for (const auto& [label, value] : c_.header) {
            if (label.isEmpty()) {
                // A line without a label is a heading of the lines below it,
                // across the page.
                const double h = textHeight(value, kHeaderSize, true, width_);
                y_ += 4;
                text(QRectF(margin_, y_, width_, h), value, kHeaderSize, true, Qt::AlignLeft);
                y_ += h + 4;
                continue;
            }
            const double h = std::max(textHeight(label, kHeaderSize, true, labelWidth - kLabelGap),
                                      textHeight(value, kHeaderSize, false, width_ - labelWidth));
            text(QRectF(margin_, y_, labelWidth - kLabelGap, h), label, kHeaderSize, true,
                 Qt::AlignLeft);
            text(QRectF(margin_ + labelWidth, y_, width_ - labelWidth, h), value, kHeaderSize,
                 false, Qt::AlignLeft);
            y_ += h + 2;
        }
        y_ += 10;
    }

    // A summed column counts as a number even without a format, since its totals are printed as
    // numbers.
    static bool isNumberColumn(const ColumnDef& c) { return c.total || isNumberFormat(c.format); }
    // Numbers and dates are never wrapped.
    static bool keepsWhole(const ColumnDef& c) {
        return isNumberColumn(c) || c.format == QLatin1String("date");
    }
    static QString totalFormat(const ColumnDef& c) {
        return c.format.isEmpty() ? QStringLiteral("number") : c.format;
    }

    // Gives the fitted widths once table() has stored them, and before that the designed ones:
    // shares 1, 1 and 2 of 510 points are 127.5, 127.5 and 255. Shares that add up to zero give
    // zero widths, not a division by zero.
    std::vector<double> columnWidths(const TableContent& t) const {
        const auto it = widths_.find(&t);
        if (it != widths_.end()) return it->second;
        double shares = 0;
        for (const ColumnDef& c : t.columns) shares += c.width;
        std::vector<double> w;
        for (const ColumnDef& c : t.columns)
            w.push_back(shares > 0 ? width_ * c.width / shares : 0);
        return w;
    }

    // A number or a date is never cut or wrapped: its column takes the width of
    // its widest value or total, and the text columns, which wrap, give it up.
    std::vector<double> fitWidths(const TableContent& t) const {
        std::vector<double> w = columnWidths(t);
        const size_t n = w.size();
        std::vector<double> need(n, 0), total(n, 0), group(n, 0);
        auto widen = [&](size_t i, const QString& s, bool bold) {
            // A little room for the printer's own rendering of the font.
            need[i] = std::max(need[i], textWidth(s, kTableSize, bold) * 1.04 + 2 * kCellPadX + 1);
        };
        // A sum can be wider than every value in it, as 60 + 60 is, so each group's total is
        // measured too, in the bold type totalLine() uses.
        auto groupTotals = [&] {
            for (size_t i = 0; i < n; ++i)
                if (t.columns[qsizetype(i)].total)
                    widen(i, formatValue(Value(group[i]), totalFormat(t.columns[qsizetype(i)])),
                          true);
            group.assign(n, 0);
        };
        // A heading wraps at its spaces and after its hyphens, never inside a
        // piece: its column is never narrower than its widest piece.
        for (size_t i = 0; i < n; ++i) {
            // Splits at spaces, which are dropped, and after a hyphen, which is kept: "Sub-total
            // net" gives "Sub-", "total" and "net".
            static const QRegularExpression pieces(QStringLiteral("\\s+|(?<=-)(?=\\w)"));
            for (const QString& piece :
                 t.columns[qsizetype(i)].title.split(pieces, Qt::SkipEmptyParts))
                widen(i, piece, true);
        }
        const bool grouped = !t.groupKeys.isEmpty();
        for (size_t r = 0; r < t.rows.size(); ++r) {
            // Groups must break here exactly where they break in table(), or the sums measured
            // would not be the ones printed.
            if (grouped && r > 0 && t.groupKeys[qsizetype(r)] != t.groupKeys[qsizetype(r) - 1])
                groupTotals();
            for (size_t i = 0; i < n; ++i) {
                const ColumnDef& c = t.columns[qsizetype(i)];
                if (!keepsWhole(c)) continue;
                widen(i, formatValue(t.rows[r][i], c.format), false);
                if (c.total) {
                    total[i] += numberOf(t.rows[r][i]);
                    group[i] += numberOf(t.rows[r][i]);
                }
            }
        }
        // Closes the last group, which no change of key ends.
        groupTotals();
        for (size_t i = 0; i < n; ++i)
            if (t.columns[qsizetype(i)].total)
                widen(i, formatValue(Value(total[i]), totalFormat(t.columns[qsizetype(i)])), true);

        // A number's heading is read on one line where the text columns can
        // spare the room, keeping most of theirs; the narrowest first.
        std::vector<size_t> numbers;
        for (size_t i = 0; i < n; ++i)
            if (keepsWhole(t.columns[qsizetype(i)])) numbers.push_back(i);
        const auto whole = [&](size_t i) {
            return textWidth(t.columns[qsizetype(i)].title, kTableSize, true) * 1.04 +
                   2 * kCellPadX + 1;
        };
        // The headings that lack least come first, so that one long heading does not use up the
        // room before the short ones are tried.
        std::sort(numbers.begin(), numbers.end(),
                  [&](size_t a, size_t b) { return whole(a) - need[a] < whole(b) - need[b]; });
        std::vector<double> fitted = share(t, w, need);
        for (size_t i : numbers) {
            if (whole(i) <= need[i]) continue;
            // Each trial starts again from the designed widths with the needs accepted so far, so
            // the loss of the text columns is judged in total and not heading by heading.
            std::vector<double> more = need;
            more[i] = whole(i);
            const std::vector<double> tried = share(t, w, more);
            // A text column must keep 85% of its designed width, or its own need if that is more:
            // one designed at 200 points may go down to 170. The tolerance absorbs rounding in
            // share().
            bool roomy = true;
            for (size_t c = 0; c < n; ++c)
                if (!keepsWhole(t.columns[qsizetype(c)]) &&
                    tried[c] < std::max(need[c], kTextKeeps * w[c]) - 1e-6)
                    roomy = false;
            if (!roomy) continue;
            need = more;
            fitted = tried;
        }
        return fitted;
    }

    // The designed widths given what each column needs: what a column lacks is
    // taken first from the text columns, then from number columns' spare room.
    std::vector<double> share(const TableContent& t, std::vector<double> w,
                              const std::vector<double>& need) const {
        const size_t n = w.size();
        double extra = 0;
        for (size_t i = 0; i < n; ++i)
            if (need[i] > w[i]) {
                extra += need[i] - w[i];
                w[i] = need[i];
            }
        if (extra <= 0) return w;
        // Columns give in proportion to their spare room. Say a number column of 100 needs 130,
        // and text columns of 200 and 100 need 40 and 20: extra is 30, the spares are 160 and 80,
        // and they give up 20 and 10, so the sum stays 400.
        for (int pass = 0; pass < 2 && extra > 0; ++pass) {
            double room = 0;
            std::vector<double> spare(n, 0);
            for (size_t i = 0; i < n; ++i) {
                const bool number = keepsWhole(t.columns[qsizetype(i)]);
                // A text column is not taken below its need or 16 points, four times the side
                // padding, whichever is more.
                if (pass == 0 && !number)
                    spare[i] = std::max(0.0, w[i] - std::max(need[i], 4 * kCellPadX));
                if (pass == 1 && number && need[i] < w[i]) spare[i] = w[i] - need[i];
                room += spare[i];
            }
            if (room <= 0) continue;
            const double take = std::min(extra, room);
            for (size_t i = 0; i < n; ++i) w[i] -= spare[i] * take / room;
            extra -= take;
        }
        return w;
    }

    // One row of cells; returns its height.
    double cells(const TableContent& t, const QStringList& texts, bool bold, bool measureOnly,
                 bool heading = false) {
        // Callers run this twice, first to measure and then to draw, because making room in
        // between can move y_ to a new page. y_ is left for the caller to advance, and there must
        // be no more texts than columns.
        const std::vector<double> w = columnWidths(t);
        double h = 0;
        // In a heading the number columns wrap too, since fitWidths() only makes sure of room for
        // the pieces of a title.
        auto wraps = [&](int i) { return heading || !keepsWhole(t.columns[i]); };
        for (int i = 0; i < texts.size(); ++i)
            h = std::max(
                h, wraps(i) ? textHeight(texts[i], kTableSize, bold, w[size_t(i)] - 2 * kCellPadX)
                            : textHeight(QString(), kTableSize, bold, 0));
        h += 2 * kCellPad;
        if (measureOnly) return h;
        double x = margin_;
        for (int i = 0; i < texts.size(); ++i) {
            text(QRectF(x + kCellPadX, y_ + kCellPad, w[size_t(i)] - 2 * kCellPadX,
                        h - 2 * kCellPad),
                 texts[i], kTableSize, bold, int(t.columns[i].align | Qt::AlignTop), wraps(i));
            x += w[size_t(i)];
        }
        return h;
    }

    // Draws the titles between two rules and moves y_ below them. It must not call ensure():
    // newPage() calls this method, and the two would call each other.
    void tableHeading(const TableContent& t) {
        QStringList titles;
        for (const ColumnDef& c : t.columns) titles << c.title;
        const double h = cells(t, titles, true, true, true);
        line(margin_, y_, margin_ + width_, y_);
        cells(t, titles, true, false, true);
        y_ += h;
        line(margin_, y_, margin_ + width_, y_);
        y_ += 1;
    }

    // A total line: the label across the columns before the first total, then the sums.
    void totalLine(const TableContent& t, const std::vector<double>& sums, const QString& label) {
        // With columns text, text, money, quantity and only money summed, span is 2: the label
        // covers the first two and the quantity cell stays blank. With no summed column the label
        // takes the whole row.
        const std::vector<double> w = columnWidths(t);
        int span = 0;
        while (span < t.columns.size() && !t.columns[span].total) ++span;
        double labelWidth = 0;
        for (int i = 0; i < span; ++i) labelWidth += w[size_t(i)];
        if (span == 0) labelWidth = width_;
        double h = textHeight(label, kTableSize, true, labelWidth - 2 * kCellPadX);
        QStringList sumTexts;
        for (int i = span; i < t.columns.size(); ++i) {
            const ColumnDef& c = t.columns[i];
            sumTexts << (c.total
                             ? formatValue(Value(sums[size_t(i)]),
                                           c.format.isEmpty() ? QStringLiteral("number") : c.format)
                             : QString());
            h = std::max(h, textHeight(QString(), kTableSize, true, 0));
        }
        h += 2 * kCellPad;
        // All heights are measured by now. This may open a page, where a group's total first gets
        // the table's heading again and y_ changes.
        ensure(h + 1);
        line(margin_, y_, margin_ + width_, y_);
        y_ += 1;
        text(QRectF(margin_ + kCellPadX, y_ + kCellPad, labelWidth - 2 * kCellPadX,
                    h - 2 * kCellPad),
             label, kTableSize, true, int(Qt::AlignLeft | Qt::AlignTop));
        double x = margin_ + (span == 0 ? 0 : labelWidth);
        for (int i = span; i < t.columns.size(); ++i) {
            text(QRectF(x + kCellPadX, y_ + kCellPad, w[size_t(i)] - 2 * kCellPadX,
                        h - 2 * kCellPad),
                 sumTexts[i - span], kTableSize, true, int(t.columns[i].align | Qt::AlignTop),
                 false);
            x += w[size_t(i)];
        }
        y_ += h;
    }

    void table(const TableContent& t) {
        if (!t.title.isEmpty()) {
            const double h = textHeight(t.title, kHeaderSize, true, width_);
            // The 30 extra points keep a title from ending a page without the start of its table.
            ensure(h + 30);
            text(QRectF(margin_, y_, width_, h), t.title, kHeaderSize, true, Qt::AlignLeft);
            y_ += h + 4;
        }
        ensure(30);
        // The widths must be stored before the heading reads them, and heading_ is set only after
        // ensure(), or a page opened there would get the heading twice.
        widths_[&t] = fitWidths(t);
        heading_ = &t;
        tableHeading(t);
        if (t.rows.empty()) {
            const double h = textHeight(t.emptyText, kTableSize, false, width_);
            text(QRectF(margin_, y_ + kCellPad, width_, h), t.emptyText, kTableSize, false,
                 Qt::AlignLeft);
            y_ += h + 2 * kCellPad;
        }
        const size_t n = size_t(t.columns.size());
        std::vector<double> total(n, 0), group(n, 0);
        const bool grouped = !t.groupKeys.isEmpty();
        for (size_t r = 0; r < t.rows.size(); ++r) {
            // Only neighbouring keys are compared, so rows must come ordered by group: keys A, A,
            // B, A open three groups. The label comes from a group's first row, the text of its
            // total from its last; an empty text prints no total.
            if (grouped && (r == 0 || t.groupKeys[qsizetype(r)] != t.groupKeys[qsizetype(r) - 1])) {
                if (r > 0 && !t.groupTotals[qsizetype(r) - 1].isEmpty())
                    totalLine(t, group, t.groupTotals[qsizetype(r) - 1]);
                group.assign(n, 0);
                const QString& label = t.groupLabels[qsizetype(r)];
                const double h = textHeight(label, kHeaderSize, true, width_);
                ensure(h + 20);
                y_ += 3;
                text(QRectF(margin_, y_, width_, h), label, kHeaderSize, true, Qt::AlignLeft);
                y_ += h + 2;
            }
            QStringList texts;
            for (size_t i = 0; i < n; ++i) {
                texts << formatValue(t.rows[r][i], t.columns[qsizetype(i)].format);
                if (t.columns[qsizetype(i)].total) {
                    // Sums take the full values, not the printed ones: in "number" format, two
                    // cells of 0.009 each show 0 and their total shows 0,01.
                    total[i] += numberOf(t.rows[r][i]);
                    group[i] += numberOf(t.rows[r][i]);
                }
            }
            // Measured first and drawn where ensure() leaves y_, so that a row is not split
            // between two pages.
            const double h = cells(t, texts, false, true);
            ensure(h);
            cells(t, texts, false, false);
            y_ += h;
        }
        // The loop prints a group's total when the next group starts, which leaves the last one to
        // be printed here.
        if (grouped && !t.rows.empty() && !t.groupTotals.back().isEmpty())
            totalLine(t, group, t.groupTotals.back());
        // Cleared before the grand total: a page opened for it, or for the next table's title,
        // must not repeat this heading.
        heading_ = nullptr;
        if (!t.totalLabel.isEmpty() && !t.rows.empty()) totalLine(t, total, t.totalLabel);
        y_ += 14;
    }

    void footers() {
        const QString pages = QString::number(out_.pages.size());
        for (size_t i = 0; i < out_.pages.size(); ++i) {
            Page& p = out_.pages[i];
            // Placeholders other than {page} and {pages} come out empty here, so the builder of
            // the content must have filled them already.
            const QString s = fillTemplate(c_.footer, [&](const QString& name) {
                if (name == QLatin1String("page")) return QString::number(i + 1);
                if (name == QLatin1String("pages")) return pages;
                return QString();
            });
            const double y = out_.pageSize.height() - margin_ - kFooterHeight + 4;
            p.items.push_back({PageItem::Line,
                               QRectF(QPointF(margin_, y), QPointF(margin_ + width_, y)),
                               {},
                               0,
                               false,
                               0});
            p.items.push_back({PageItem::Text, QRectF(margin_, y + 2, width_, kFooterHeight - 4), s,
                               kFooterSize, false, int(Qt::AlignRight | Qt::AlignTop)});
        }
    }

    const ReportContent& c_;
    LaidOutReport out_;
    double margin_ = 0, width_ = 0, bottom_ = 0, y_ = 0;
    std::map<const TableContent*, std::vector<double>> widths_;
    const TableContent* heading_ = nullptr;  // repeated on each new page
};

}  // namespace

// The texts in the order they were placed, each one whole and not as it wraps on paper; rules and
// empty cells are left out.
QStringList Page::texts() const {
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Text && !item.text.isEmpty()) out << item.text;
    return out;
}

QString LaidOutReport::text() const {
    QStringList out;
    for (const Page& p : pages) out << p.texts();
    return out.join('\n');
}

LaidOutReport layOut(const ReportContent& content) { return Layouter(content).run(); }

// Null and empty values give empty text. A value that does not convert to its format is shown as
// its own text instead of failing the report, and so is one with an unknown format.
QString formatValue(const Value& value, const QString& format) {
    if (value.isNull() || value.isEmpty()) return QString();
    try {
        // Rounded on the value's decimal digits, as the screens' grids show it.
        if (format == QLatin1String("money"))
            return ui::formatNumber(value.toDouble(), QStringLiteral("#,##0.00"));
        if (format == QLatin1String("number")) {
            const double d = value.toDouble();
            const double whole = std::trunc(std::fabs(d));
            // The 1e-7 added before the cut below makes up for binary fractions: 5.10 leaves
            // 0.0999..., which times 100 is just under 10 and would give 9 cents. 1234.567 comes
            // out as 1.234,56.
            const double rest = std::fabs(d) - whole;
            QString out = groupDigits(QString::number(whole, 'f', 0));
            // Decimals cut, not rounded, to two; an all-zero decimal part dropped.
            const int cents = int(std::floor(rest * 100 + 1e-7));
            if (cents > 0) {
                // Padded before the zeros are dropped: 5 cents become "05" and not "5", while 50
                // become "5".
                QString dec = QString::number(cents).rightJustified(2, '0');
                while (dec.endsWith('0')) dec.chop(1);
                out += ',' + dec;
            }
            // The sign follows what is shown: -0.004 is cut to 0 and gets no minus.
            if (d < 0 && (whole > 0 || cents > 0)) out.prepend('-');
            return out;
        }
        if (format == QLatin1String("integer")) return QString::number(value.toLong());
        if (format == QLatin1String("date")) return value.toDate().toString("dd/MM/yyyy");
    } catch (const ValueError&) {
    }
    // A generation stamp, "dd/mm/yyyy - hh:nn:ss", shows its date.
    static const QRegularExpression stamp(QStringLiteral("^(\\d{2}/\\d{2}/\\d{4})\\s"));
    if (format == QLatin1String("date"))
        if (const auto m = stamp.match(value.toText()); m.hasMatch()) return m.captured(1);
    return value.toText();
}

void paint(const LaidOutReport& report, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(errors::Output, QStringLiteral("The report cannot be painted"));
    const double kx = device.logicalDpiX() / 72.0;
    const double ky = device.logicalDpiY() / 72.0;
    painter.setPen(QPen(Qt::black, 0.5 * kx));
    for (size_t i = 0; i < report.pages.size(); ++i) {
        // begin() already gives the first page, so a new one is asked for only from the second on.
        if (i > 0) device.newPage();
        for (const PageItem& item : report.pages[i].items) {
            const QRectF r(item.rect.x() * kx, item.rect.y() * ky, item.rect.width() * kx,
                           item.rect.height() * ky);
            if (item.kind == PageItem::Line) {
                painter.drawLine(r.topLeft(), r.bottomRight());
            } else {
                // The size is not multiplied by kx, because the painter itself turns a point size
                // into dots for its device.
                painter.setFont(reportFont(item.fontSize, item.bold));
                painter.drawText(r, item.flags, item.text);
            }
        }
    }
    painter.end();
}

void writePdf(const LaidOutReport& report, const QString& path) {
    kestro::system::WholeFile file(path);
    // The file and the system's cause: the caller tells them in the user's words.
    const auto fallo = [&] {
        // Built at the moment of the throw, so the error number is that of the step that failed.
        return ReportError(errors::Output, data::errortexts::fileNotWritten(path), path,
                           file.errorNumber());
    };
    if (!file.open()) throw fallo();
    {
        // The inner block ends the writer's life before commit(), so it has nothing left to write
        // by then.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        // pageSize is already turned for landscape, while Qt takes the upright paper and the
        // orientation apart: 842 x 595 goes back to 595 x 842.
        QSizeF portrait = report.pageSize;
        if (report.landscape) portrait.transpose();
        writer.setPageSize(QPageSize(portrait, QPageSize::Point));
        writer.setPageOrientation(report.landscape ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(report.windowTitle);
        writer.setCreator(QStringLiteral("KESTRO05"));
        paint(report, writer);
    }
    if (!file.commit()) throw fallo();
}

}  // namespace kestro::report
