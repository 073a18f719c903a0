/*
 * Turns coupons into pen strokes on a paper coupon. For each coupon in a range, PrintPaperCoupons
 * decodes it into the shared data, lets MarkCouponGrid fill a grid of marked cells from marks,
 * reserves and weekday, and strokes each cell. ComputeFillDevice turns the page into pixel scales
 * and margins. The base-point functions give unadjusted positions, which PlacePoint bends by the
 * user's stretch, shift and rotation settings. BuildFillSettings and ReadFillSettings write and
 * read the settings as one fixed sequence of lines.
 */
#include "output/PaperCoupon.h"

#include <QtGlobal>

#include "output/CouponDecoder.h"
#include "output/PrintCanvas.h"
#include "output/PrintLayout.h"
#include "output/SystemPrint.h"
#include "platform/Dialogs.h"

namespace {

int Nearest(double v) { return RoundHalfEven(v); }

int Within(int v, FillRange r) { return qBound(r.lo, v, r.hi); }

// Cells outside the grid are ignored rather than written.
void Mark(CouponGrid& g, int column, int row)
{
    if (column >= 0 && column < CouponGridColumns && row >= 0 && row < CouponGridRows)
        g.cell[row][column] = true;
}

// Horse 7 of race 3 goes to column 8 + 2 = 10, row 1; as a reserve it goes to row 6.
void MarkHorse(CouponGrid& g, int race, int h) { Mark(g, 4 * (race - 1) + (h - 1) % 4, (h - 1) / 4); }
void MarkReserve(CouponGrid& g, int race, int h) { Mark(g, 4 * (race - 1) + (h - 1) % 4, 5 + (h - 1) / 4); }

}  // namespace

// The line order is the stored format and ReadFillSettings reads it back in the same order, taking
// four lines for the style words.
QStringList BuildFillSettings(const FillSettings& s)
{
    QStringList lines{QString::number(s.top),
            QString::number(s.left),
            QString::number(s.height),
            QString::number(s.width),
            QString::number(s.thickness),
            QString::number(s.length),
            s.fillStake ? QStringLiteral("ja") : QStringLiteral("nej"),
            s.couponType,
            s.fontName,
            QString::number(s.fontSize),
            s.portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape")};
    lines += StyleWords(s.style);
    lines += QStringList{QString::number(s.spare),
            QString::number(s.shiftAcross),
            QString::number(s.shiftDown),
            QString::number(s.rotation),
            s.numbered ? QStringLiteral("Ja") : QStringLiteral("Nej"),
            QString::number(s.labelX),
            QString::number(s.labelY)};
    return lines;
}

void ReadFillSettings(const QStringList& lines, FillSettings& s)
{
    int at = 0;
    bool failed = false;
    // Once any read fails, every later read fails too, so the && chain stops at the first missing
    // or bad line.
    auto line = [&](QString& out) {
        if (failed || at >= lines.size()) {
            failed = true;
            return false;
        }
        out = lines[at++];
        return true;
    };
    // An out-of-range number is clamped, not rejected; only non-numeric text fails. With
    // FillRange{0, 255}, a stored 300 reads as 255.
    auto number = [&](int& target, FillRange r) {
        QString t;
        if (!line(t))
            return false;
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        if (!ok) {
            failed = true;
            return false;
        }
        target = Within(v, r);
        return true;
    };
    // Any text but the exact yes word, including another case, reads as false.
    auto word = [&](bool& target, const char* yes) {
        QString t;
        if (!line(t))
            return false;
        target = t == QLatin1String(yes);
        return true;
    };
    QString t;
    const bool done =
        number(s.top, FillRanges::Margin) && number(s.left, FillRanges::Margin) &&
        number(s.height, FillRanges::Height) && number(s.width, FillRanges::Width) &&
        number(s.thickness, FillRanges::Thickness) && number(s.length, FillRanges::Length) &&
        word(s.fillStake, "ja") && line(t) &&
        [&] {
            // An unknown coupon type keeps the previous value and the read goes on.
            if (t == QLatin1String("ja") || t == QLatin1String("nej") || t == QLatin1String("ny"))
                s.couponType = t;
            return true;
        }() &&
        line(s.fontName) && number(s.fontSize, FillRange{1, 1638}) && line(t) &&
        [&] {
            s.portrait = t == QLatin1String("Portrait");
            return true;
        }() &&
        [&] {
            // The index moves four lines whatever the outcome; an incomplete style stops the read.
            const bool whole = ReadStyleWords(lines, at, s.style);
            at += 4;
            failed = !whole;
            return whole;
        }() &&
        number(s.spare, FillRange{0, 255}) &&
        number(s.shiftAcross, FillRanges::Shift) && number(s.shiftDown, FillRanges::Shift) &&
        number(s.rotation, FillRanges::Rotation) && word(s.numbered, "Ja") && number(s.labelX, FillRanges::LabelX) &&
        number(s.labelY, FillRanges::LabelY);
    // On failure, fields before the bad line keep their new values, later ones keep their old
    // ones, and the font size becomes 10.
    if (!done)
        s.fontSize = 10;
}

// Races and start numbers count from 1, so index 0 of each array is not read; reserves and the
// reserve-order mark are added only when reserveMode exceeds 1.
CouponGrid MarkCouponGrid(const byte (&marks)[9][16], const byte (&reserves)[9][3], int reserveMode, int weekday)
{
    CouponGrid g;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (marks[r][h])
                MarkHorse(g, r, h);
    if (reserveMode > 1) {
        for (int r = 1; r <= Races; ++r) {
            for (int i = 1; i <= 2; ++i)
                if (reserves[r][i] >= 1 && reserves[r][i] <= MaxStartNr)
                    MarkReserve(g, r, reserves[r][i]);
            // Set for every race even without reserves. Reserves 5 and 9 pick the second column;
            // equal values, both 0 included, pick the third.
            Mark(g, 4 * (r - 1) + (reserves[r][1] < reserves[r][2] ? 1 : 2), 9);
        }
    }
    // Weekday 1 goes to column 17 of row 10; values outside 1 to 7 mark nothing.
    if (weekday >= 1 && weekday <= 7)
        Mark(g, 16 + weekday, 10);
    return g;
}

// A fixed pattern: horses 1, 4, 13, 15 and the first reserve-order box in every race, plus two
// extra horses with their reserves in races 1 and 8.
CouponGrid TestCouponGrid()
{
    CouponGrid g;
    for (int r = 1; r <= Races; ++r) {
        for (int h : {1, 4, 13, 15})
            MarkHorse(g, r, h);
        Mark(g, 4 * (r - 1) + 1, 9);
    }
    for (int h : {5, 9}) {
        MarkHorse(g, 1, h);
        MarkReserve(g, 1, h);
    }
    for (int h : {8, 12}) {
        MarkHorse(g, 8, h);
        MarkReserve(g, 8, h);
    }
    return g;
}

FillDevice ComputeFillDevice(int pageW, double pageWmm, int pageH, double pageHmm, const FillSettings& s)
{
    FillDevice d;
    d.px = pageWmm > 0 ? pageW / pageWmm : 0;
    d.py = pageHmm > 0 ? pageH / pageHmm : 0;
    d.cp = 4.44 * d.px;
    d.rp = 6.33 * d.py;
    d.lm = Nearest(s.left * d.px / 10);
    d.tm = Nearest(s.top * d.py / 10);
    d.sl = Nearest(s.length * d.py / 10);
    return d;
}

QPoint PlacePoint(const FillDevice& dev, const FillSettings& s, int x0, int y0)
{
    // Width and height stretch from nominal 1600 and 620: width 1616 moves a point by 1% of its
    // distance from the left margin.
    double dx = (s.width - 1600) * double(x0 - dev.lm) / 1600;
    double dy = (s.height - 620) * double(y0 - dev.tm) / 620;
    // bx rises from 0 at the margin to 80 mm at the middle and falls back to 0 at 160 mm, so
    // shiftAcross moves points most at the centre; by does the same down to 29 mm.
    const int mx = Nearest(dev.lm + 80 * dev.px);
    const int bx = x0 < mx ? Nearest(x0 - dev.lm) : Nearest(dev.lm + 160 * dev.px - x0);
    const int my = Nearest(dev.tm + 29 * dev.py);
    const int by = y0 < my ? Nearest(y0 - dev.tm) : Nearest(dev.tm + 58 * dev.py - y0);
    dx += s.shiftAcross * double(bx) / 800;
    dy += s.shiftDown * double(by) / 290;
    // Points further right move up in proportion to rotation; without a horizontal scale there is
    // no tilt.
    if (dev.px > 0)
        dy -= s.rotation * double(x0 - dev.lm) * dev.py / (1600 * dev.px);
    return {x0 + Nearest(dx), y0 + Nearest(dy)};
}

// With cp 44.4 and rp 63.3, column 10, row 2 gives (444 + lm, 127 + tm).
QPoint CellBase(const FillDevice& dev, int column, int row)
{
    return {Nearest(column * dev.cp) + dev.lm, Nearest(row * dev.rp) + dev.tm};
}

QPoint RaceCountBase(const FillDevice& dev, int race, int count)
{
    // A one-digit count starts half a column further right than a two-digit one.
    int x0 = count < 10 ? Nearest((4 * race - 2.5) * dev.cp) + dev.lm : Nearest((4 * race - 3) * dev.cp) + dev.lm;
    x0 -= Nearest(1.4 * dev.cp);
    return {x0, Nearest(3.95 * dev.rp) + dev.tm};
}

QPoint RowsNumberBase(const FillDevice& dev, std::int64_t rows)
{
    // Each digit fewer than three moves the figure half a column right.
    int x0 = Nearest(32 * dev.cp) + dev.lm - Nearest(2 * dev.cp);
    if (rows < 100)
        x0 += Nearest(0.5 * dev.cp);
    if (rows < 10)
        x0 += Nearest(0.5 * dev.cp);
    return {x0, Nearest(3.95 * dev.rp) + dev.tm};
}

QPoint LabelPosition(const FillDevice& dev, const FillSettings& s)
{
    return {Nearest(s.labelX * dev.px / 10) + dev.lm, Nearest(s.labelY * dev.py / 10) + dev.tm};
}

namespace {

struct FillJob {
    PrintCanvas& canvas;
    const FillSettings& s;
    FillDevice dev;

    FillJob(PrintCanvas& c, const FillSettings& settings, const QFont& font) : canvas(c), s(settings)
    {
        // Reads the canvas page size before beginDocument is called.
        dev = ComputeFillDevice(c.pageWidth(), c.pageWidthMm(), c.pageHeight(), c.pageHeightMm(), s);
        canvas.setFont(font);
        // A negative thickness leaves the pen as it was.
        if (s.thickness >= 0)
            canvas.setPenWidth(s.thickness);
    }

    // `rows` limits the grid rows stroked: 10 leaves out row 10, the weekday row.
    void strokes(const CouponGrid& g, int rows)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < CouponGridColumns; ++c)
                if (g.cell[r][c]) {
                    const QPoint b = CellBase(dev, c, r);
                    const QPoint p = PlacePoint(dev, s, b.x(), b.y());
                    // Each marked cell becomes a vertical stroke sl pixels long from the placed
                    // point.
                    canvas.drawLine(p.x(), p.y(), p.x(), p.y() + dev.sl);
                }
    }
    // The placed point is returned so text can be set beside it.
    QPoint text(QPoint base, const QString& t)
    {
        const QPoint p = PlacePoint(dev, s, base.x(), base.y());
        canvas.drawText(p.x(), p.y(), t);
        return p;
    }
};

}  // namespace

bool PrintPaperCoupons(SharedData& d, PrintCanvas& canvas, const FillSettings& s, const QFont& font, int first,
                       int last, int weekday, PrintObserver* observer)
{
    // A reversed range prints nothing; equal ends print one coupon.
    if (last < first) {
        ShowMessage(QString::fromLatin1(FillRangeWrongMessage));
        return false;
    }
    FillJob job(canvas, s, font);
    if (!canvas.beginDocument(d.SystemName))
        return false;
    for (int i = first; i <= last; ++i) {
        // The total is computed in 64 bits so last - first + 1 cannot overflow an int.
        if (observer && observer->stopRequested(i - first, qint64(last) - first + 1)) {
            observer->idle();
            canvas.stopDocument();
            return false;
        }
        // CurrentCoupon selects the coupon, and DecodeCoupon fills the marks and reserves read on
        // the next line.
        d.CurrentCoupon = i;
        DecodeCoupon(d);
        job.strokes(MarkCouponGrid(d.CouponMarks, d.CouponReserves, d.ReserveMode, weekday), CouponGridRows);
        for (int r = 1; r <= Races; ++r) {
            const int n = DecodedCouponMarks(d, r);
            job.text(RaceCountBase(job.dev, r, n), QString::number(n));
        }
        const std::int64_t rows = DecodedCouponRows(d);
        job.text(RowsNumberBase(job.dev, rows), QString::number(rows));
        if (s.numbered) {
            const QPoint at = LabelPosition(job.dev, s);
            canvas.drawText(at.x(), at.y(),
                            QStringLiteral("Kup. ") + QString::number(i) + QLatin1Char('(') +
                                QString::number(d.CouponCount) + QLatin1Char(')'));
        }
        // No page follows the last coupon.
        if (i < last)
            canvas.newPage();
    }
    Idle(observer);
    canvas.endDocument();
    return true;
}

bool PrintTestCoupon(PrintCanvas& canvas, const FillSettings& s, const QFont& font)
{
    FillJob job(canvas, s, font);
    if (!canvas.beginDocument(QStringLiteral("Testkupong")))
        return false;
    job.strokes(TestCouponGrid(), 10);
    // 6 * 6 * 4^6 = 147456 rows, a fixed three-digit-plus figure for the sample.
    const std::int64_t rows = 6LL * 6 * 4 * 4 * 4 * 4 * 4 * 4;
    const QPoint at = job.text(RowsNumberBase(job.dev, rows), QString::number(rows));
    // The label goes four columns right of the rows figure.
    canvas.drawText(at.x() + Nearest(4 * job.dev.cp), at.y(), QStringLiteral("Kup. 1"));
    canvas.endDocument();
    return true;
}
