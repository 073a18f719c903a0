/*
 * Prints a system as one or more copies on a PrintCanvas. PrintSystem first checks the coupon
 * range and that a reference race line fits the page. It then decodes every coupon once to add up
 * fees and rows, and refuses to print when the rows do not sum to d.RowCount. Each copy is then
 * laid out by a Job, whose sections run in a fixed order and share a cursor (x, y, bottom, right)
 * that decides whether the next section stands beside, below or on a new page. One Progress counts
 * decoded coupons across the check and all copies, and a stop request from the observer abandons
 * the open document. Decoding overwrites d.CurrentCoupon and the decoded marks, so the SharedData
 * is changed by printing.
 */
#include "output/SystemPrint.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "output/CouponDecoder.h"
#include "output/PrintCanvas.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"

namespace {

// Every fractional multiple of g.L in the layout passes through this rounding to whole device
// units.
int R(double v) { return RoundHalfEven(v); }
// Indexed by group 1 to 4, so slot 0 stays empty and a group number can index it directly.
const QString Letter[5] = {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                           QStringLiteral("D")};

// One copy being printed: the device, the geometry and the running position.
// The first and last coupon of the coupon section.
std::pair<int, int> CouponRange(const SharedData& d, const SystemPrintOptions& o)
{
    // Otherwise the asked range is clamped to 1..CouponCount and can come out empty. For example,
    // from 5 to 9 with 3 coupons gives {5, 3}, and callers test last < first.
    if (o.allCoupons)
        return {1, d.CouponCount};
    return {std::max(1, o.fromCoupon), std::min(d.CouponCount, o.toCoupon)};
}

// How far the whole printout has come, in coupons decoded.
struct Progress {
    // May stay null, in which case only done is counted and no stop can be asked for.
    PrintObserver* observer = nullptr;
    // total is CouponCount for the row check plus copies times the coupons each copy prints, so it
    // matches the number of step() calls when nothing stops.
    qint64 done = 0, total = 0;
    bool stopped = false;

    // Counts one decoded coupon and reports whether to go on. Once stopped, the observer is not
    // asked again and every later step returns false.
    bool step()
    {
        ++done;
        stopped = stopped || (observer && observer->stopRequested(done, total));
        return !stopped;
    }
};

// Lays out one copy section by section. It holds references to PrintSystem's locals, so it must
// not outlive that call.
class Job {
public:
    Job(SharedData& d, PrintCanvas& c, const PrintGeometry& g, const SystemPrintOptions& o, std::int64_t feeSum,
        Progress& progress)
        : d(d), c(c), g(g), o(o), feeSum(feeSum), progress(progress)
    {
    }

    void run();

private:
    SharedData& d;
    PrintCanvas& c;
    const PrintGeometry& g;
    const SystemPrintOptions& o;
    const std::int64_t feeSum;
    Progress& progress;
    // Built from o, which is declared above it; members initialise in declaration order, so this
    // relies on that order.
    const QFont boldFont = BoldFace(o.printFont);  // the headings'

    // bottom is the lowest point reached by the sections placed so far; a section placed below
    // starts at bottom + g.L.
    int x = 0, y = 0, bottom = 0;
    int right = -1;  // right edge of the last table placed beside others; -1 none
    // Set only by ranking when its rows reach g.N; run then prints nothing more for this copy.
    bool ended = false;

    int tw(const QString& s) const { return c.textWidth(s); }
    int sp() const { return tw(QStringLiteral(" ")); }
    void plain() { c.setFont(o.printFont); }
    // Restores the plain font afterwards, so callers can assume the plain font after a heading.
    void boldText(int px, int py, const QString& s)
    {
        c.setFont(boldFont);
        c.drawText(px, py, s);
        plain();
    }
    // Row t of a table whose top is top: where its line lies and where its text stands.
    int lineRow(double t, int top) const { return R(t * g.L + top - g.P); }
    int textRow(double t, int top) const { return top + R(t * g.L); }
    // Integer halving of the leftover width; text wider than the span starts left of left.
    void centred(int left, int rightEdge, int py, const QString& s)
    {
        c.drawText(left + (rightEdge - left - tw(s)) / 2, py, s);
    }
    void hline(int x1, int x2, int ly) { c.drawLine(x1, ly, x2, ly); }
    void vline(int lx, int y1, int y2) { c.drawLine(lx, y1, lx, y2); }
    // Only the cursor moves to the top-left margin; bottom and right keep their values, so callers
    // reset bottom themselves where it matters.
    void newPage()
    {
        c.newPage();
        y = g.mT;
        x = g.mL;
    }
    int pageEnd() const { return g.H - g.mB; }

    void headingLines();
    void ranking();
    void winners();
    void groupConditions();
    void startNrConditions();
    void pointsConditions();
    void otherConditions();
    void payout();
    void coupons();
    void ownText();
};

// y starts 4.5 × g.L below the top margin, and bottom one g.L above that, so a section placed
// "below" at bottom + g.L starts at the same height.
void Job::run()
{
    plain();
    c.setPenWidth(g.penWidth);
    x = g.mL;
    y = R(4.5 * g.L) + g.mT;
    bottom = y - g.L;

    headingLines();
    if (o.ranking)
        ranking();
    if (ended)
        return;
    if (o.winners)
        winners();
    if (o.groupConditions)
        groupConditions();
    // These optional sections need both the user's option and the matching Active flag.
    if (o.startNr && o.startNrActive)
        startNrConditions();
    if (o.points && o.pointsActive)
        pointsConditions();
    if (o.other && o.otherActive)
        otherConditions();
    if (o.payout && o.payoutActive)
        payout();
    if (o.coupons && d.CouponCount > 0)
        coupons();
    // Only coupons() steps the progress inside a copy, so a stop can only have come from there;
    // the own text is then skipped.
    if (progress.stopped)
        return;
    if (o.ownText)
        ownText();
}

void Job::headingLines()
{
    // The "DD" value is cleared in the SharedData itself, not only for this printout, so later
    // titles also omit it.
    if (d.SystemDate == QLatin1String("DD"))
        d.SystemDate.clear();
    QFont title = boldFont;
    // The title uses the bold face at 1.3 × g.f, never below 1.
    SetPrinterPixelSize(title, std::max(1, R(1.3 * g.f)), g.v);
    c.setFont(title);
    c.drawText(g.mL, g.mT, PrintTitle(d.SystemName, d.SystemDate));
    plain();

    if (d.SystemExists == 1)
        c.drawText(g.mL, R(1.5 * g.L + g.mT),
                   QStringLiteral("Storlek: ") + QString::number(d.RowCount) + QStringLiteral(" rader, ") +
                       QString::number(d.CouponCount) + QStringLiteral(" kuponger."));

    c.drawText(g.mL, R(2.5 * g.L + g.mT), StakeLine(d.RowCount, feeSum));
}

// For each group and race, lists the start numbers whose HorseGroups entry equals the group, cut
// to 40 characters. It then tries to fit four columns plus three gaps into A, the width left of
// the race label.
void Job::ranking()
{
    const int top = R(4.5 * g.L) + g.mT;
    boldText(g.mL, top, QStringLiteral("Ranking"));

    QString S[5][9], second[5][9];
    for (int gr = 1; gr <= 4; ++gr)
        for (int r = 1; r <= Races; ++r) {
            for (int n = 1; n <= MaxStartNr; ++n)
                if (d.HorseGroups[r][0][n] == gr)
                    S[gr][r] += QLatin1Char(' ') + QString::number(n);
            S[gr][r] = S[gr][r].left(40);
        }
    const int A = g.W - g.mL - g.mR - tw(QStringLiteral("   Avd 5:    "));
    const int Q = static_cast<int>(A * 0.25);
    const int G = tw(QStringLiteral("   "));
    int col[5] = {};
    auto widest = [&](int gr) {
        int w = tw(QStringLiteral(" A"));
        for (int r = 1; r <= Races; ++r)
            w = std::max(w, tw(S[gr][r]));
        col[gr] = w;
    };
    for (int gr = 1; gr <= 4; ++gr)
        widest(gr);
    // True when the four current column widths, three gaps G and an optional extra gap all fit in
    // A.
    auto fits = [&](int extra) { return A - 3 * G >= col[1] + col[2] + col[3] + col[4] + extra; };

    // Groups are shrunk in order A to D and work stops as soon as everything fits; group 4 must
    // leave one more gap spare. A group whose column already fits in a quarter Q is left whole.
    for (int gr = 1; gr <= 4; ++gr) {
        if (fits(gr == 4 ? G : 0))
            break;
        if (Q >= col[gr] + G)
            continue;
        for (int r = 1; r <= Races; ++r) {
            if (tw(S[gr][r]) <= Q - G)
                continue;
            QString first, rest;
            for (int n = 1; n <= MaxStartNr; ++n) {
                if (d.HorseGroups[r][0][n] != gr)
                    continue;
                const QString piece = QLatin1Char(' ') + QString::number(n);
                // Numbers go on the first line while it stays under Q with room for "  15". After
                // the first number spills into rest, every later number goes there too, so both
                // lines stay in ascending order.
                if (rest.isEmpty() && tw(first + piece + QStringLiteral("  15")) < Q)
                    first += piece;
                else
                    rest += piece;
            }
            // A second line wider than the first is replaced by the message text rather than
            // printed.
            if (tw(rest) > tw(first))
                rest = QStringLiteral("För lite plats");
            S[gr][r] = first;
            second[gr][r] = rest;
        }
        widest(gr);
    }
    // Still too wide after splitting: groups 1 to 3 each show one word of the message, and group 4
    // keeps its list.
    if (!fits(G)) {
        const QString words[4] = {QString(), QStringLiteral("För"), QStringLiteral("lite"), QStringLiteral("plats")};
        for (int gr = 1; gr <= 3; ++gr)
            for (int r = 1; r <= Races; ++r) {
                S[gr][r] = words[gr];
                second[gr][r].clear();
            }
    }

    const int s = sp();
    int X[6];
    X[1] = g.mL + tw(QStringLiteral("   Avd 5:  "));
    X[2] = X[1] + col[1] + G;
    X[3] = X[2] + col[2] + G;
    X[4] = X[3] + col[3] + G;
    const int Rt = X[4] + col[4] + s;
    // D's letter is centred between X[4] - s and X[5] - s, which ends at Rt + s, the table's right
    // frame line.
    X[5] = Rt + 2 * s;  // so that D's column ends at R + sp

    // Rows count from the top margin, not from top: row 6 holds the group letters and row 7 the
    // first race.
    auto rowTop = [&](int i) { return i * g.L + g.mT; };
    int i = 6;
    for (int gr = 1; gr <= 4; ++gr)
        centred(X[gr] - s, X[gr + 1] - s, rowTop(i), Letter[gr]);
    hline(X[1] - s, Rt + s, rowTop(i) - g.P);

    i = 7;
    for (int r = 1; r <= Races; ++r) {
        hline(g.mL + s, Rt + s, rowTop(i) - g.P);
        c.drawText(g.mL + tw(QStringLiteral("  ")), rowTop(i), QStringLiteral(" Avd ") + QString::number(r));
        bool hasSecond = false;
        for (int gr = 1; gr <= 4; ++gr) {
            c.drawText(X[gr], rowTop(i), S[gr][r]);
            hasSecond = hasSecond || !second[gr][r].isEmpty();
        }
        // There is no page break inside the ranking. Reaching row g.N shows the too-small message
        // and ends the whole copy.
        auto step = [&]() {
            ++i;
            if (i == g.N) {
                Idle(progress.observer);
                ShowMessage(QString::fromUtf8(PrintAreaTooSmallMessage));
                ended = true;
            }
        };
        step();
        if (ended)
            return;
        if (hasSecond) {
            for (int gr = 1; gr <= 4; ++gr)
                if (!second[gr][r].isEmpty())
                    c.drawText(X[gr], rowTop(i), second[gr][r]);
            step();
            if (ended)
                return;
        }
        // After each race the frame lines are drawn down to the current row, so each iteration
        // extends the last. The left side starts at row 7 because the letter row has no label
        // cell.
        const int now = rowTop(i) - g.P;
        vline(g.mL + s, rowTop(7) - g.P, now);
        hline(g.mL + s, Rt + s, now);
        vline(Rt + s, now, rowTop(6) - g.P);
        for (int gr = 1; gr <= 4; ++gr)
            vline(X[gr] - s, rowTop(6) - g.P, now);
    }
    // y goes back to the section top, so the next section can stand beside the ranking at the same
    // height.
    bottom = rowTop(i);
    right = Rt + s;
    y = top;
    x = right + tw(QStringLiteral("AAAA"));
}

// Places the winner-count table in one of four ways. It goes beside the ranking if T fits to its
// right, at the section top if there is no ranking, and below the ranking if 14 × g.L remain.
// Otherwise it starts a new page.
void Job::winners()
{
    const int s = sp();
    int V = 0;
    for (int gr = 1; gr <= 4; ++gr)
        V = std::max(V, tw(Letter[gr]));
    const int G = tw(QStringLiteral("   "));
    const int T = 2 * s + 4 * V + 4 * G;
    const int gapBeside = tw(QStringLiteral("AAAA"));
    bool beside = false;
    if (o.ranking && g.W - g.mR > right + gapBeside + T) {
        x = right + gapBeside;
        y = R(4.5 * g.L) + g.mT;
        beside = true;
    } else if (!o.ranking) {
        x = g.mL;
        y = R(4.5 * g.L) + g.mT;
    } else if (g.H - g.mB > bottom + 14 * g.L) {
        y = bottom + g.L;
        x = g.mL;
    } else {
        newPage();
    }
    boldText(x, y, QStringLiteral("Vinnare"));
    int C[5];
    C[0] = x + s;
    for (int k = 1; k <= 4; ++k)
        C[k] = C[k - 1] + G + V;
    for (int gr = 1; gr <= 4; ++gr)
        centred(C[gr - 1], C[gr], textRow(1.5, y), Letter[gr]);
    // Count k sits at row 10.5 - k, so 8 is on top at 2.5 and 0 at the bottom at 10.5. It is shown
    // in a group's column only if allowed and not locked.
    for (int k = 8; k >= 0; --k)
        for (int gr = 1; gr <= 4; ++gr)
            if (d.WinnerCountAllowed[k][gr] == 1 && d.WinnerCountLocked[k][gr] == 0)
                centred(C[gr - 1], C[gr], textRow(10.5 - k, y), QString::number(k));
    for (int t = 0; t <= 8; ++t)
        hline(C[0], C[4], lineRow(2.5 + t, y));
    for (int k = 1; k <= 3; ++k)
        vline(C[k], lineRow(1.5, y), lineRow(11.5, y));
    hline(C[0], C[4], lineRow(1.5, y));
    hline(C[0], C[4], lineRow(11.5, y));
    vline(C[0], lineRow(1.5, y), lineRow(11.5, y));
    vline(C[4], lineRow(1.5, y), lineRow(11.5, y));
    right = C[4];
    const int low = y + R(11.5 * g.L);
    // Beside the ranking the lower of the two bottoms is kept; otherwise this table alone sets it.
    bottom = beside ? std::max(bottom, low) : low;
    x = right + gapBeside;
}

void Job::groupConditions()
{
    const int s = sp();
    if (right < 0) {
        // Nothing stands beside: the section starts at the first section line.
        x = g.mL;
        y = R(4.5 * g.L) + g.mT;
    }
    const int count = d.ConditionUsedCount;
    // With no conditions in use, a small "Finns ej" box is printed. It drops below if it does not
    // fit to the right, and to a new page if two lines do not fit.
    if (count == 0) {
        const QString none = QStringLiteral("Finns ej");
        if (x + tw(none) > g.W - g.mR) {
            x = g.mL;
            y = bottom + g.L;
            if (g.H - g.mB < y + 2 * g.L) {
                newPage();
                bottom = g.mT + 2 * g.L;
            }
        }
        boldText(x, y, QStringLiteral("Villkor på ABCD"));
        c.drawText(x, y + g.L, none);
        right = x + tw(none);
        x = right + tw(QStringLiteral("AAAA"));
        bottom = std::max(bottom, y + 2 * g.L);
        return;
    }
    int V = 0;
    for (int gr = 1; gr <= 4; ++gr)
        V = std::max(V, tw(Letter[gr]));
    const int G2 = tw(QStringLiteral("  "));
    const int B = R(10.5 * g.L);
    const int labelW = tw(QStringLiteral(" Avd 5  "));
    // Each condition takes five columns of G2 + V: the four group letters and a count column. B is
    // the height kept free for one band of tables.
    const int T = 5 * (G2 + V);
    {
        const int I0 = x + s + labelW;
        // here is how many tables fit to the right of the label from the current x; full is how
        // many fit across a fresh band, at least 1.
        const int here = T > 0 ? (g.W - g.mR - I0) / T : 0;
        int full = T > 0 ? (g.W - g.mR - g.mL) / T : 1;
        if (full < 1)
            full = 1;
        // Moves below when all would fit in a fresh band but not here, or when here cannot hold
        // even the last partial band. Example: full = 4, count = 6 and here = 1 moves, since 1 < 6
        // % 4 = 2; here = 3 stays.
        if ((here < count && full >= count) || here < count % full) {
            x = g.mL;
            y = bottom + g.L;
            if (g.H - g.mB < y + B + 2 * g.L) {
                newPage();
                bottom = g.mT + B;
            }
        }
    }
    bool firstInBand = true, firstOfSection = true;
    for (int cond = 1; cond <= MaxConditions; ++cond) {
        // Conditions with a zero in this cell are not in use and take no column.
        if (d.ConditionCells[0][0][cond] == 0)
            continue;
        const int H0 = x + s;
        const int I[6] = {H0 + labelW, H0 + labelW + (G2 + V), H0 + labelW + 2 * (G2 + V),
                          H0 + labelW + 3 * (G2 + V), H0 + labelW + 4 * (G2 + V), H0 + labelW + 5 * (G2 + V)};
        // Only the first table of a band draws the heading and the race labels; the count appears
        // only in the section's first heading.
        if (firstInBand) {
            boldText(x, y,
                     firstOfSection ? QStringLiteral("Villkor på ABCD, ") + QString::number(count) +
                                          QStringLiteral(" st")
                                    : QStringLiteral("Villkor på ABCD"));
            const QString avd5 = QStringLiteral("Avd 5");
            const int lx = H0 + (I[0] - H0 - tw(avd5)) / 2;
            for (int r = 1; r <= Races; ++r)
                c.drawText(lx, textRow(r + 1.5, y), QStringLiteral("Avd ") + QString::number(r));
        }
        centred(I[0], I[5], textRow(1.5, y), QString::number(cond));
        for (int r = 1; r <= Races; ++r)
            for (int gr = 1; gr <= 4; ++gr)
                if (d.ConditionCells[r][gr][cond] == 1)
                    centred(I[gr - 1], I[gr], textRow(r + 1.5, y), Letter[gr]);
        // Race r's text stands at row r + 1.5, so race 8 shares row 9.5 with count 1. Count 0 at
        // 10.5 falls in a row only the count column has.
        for (int k = 0; k <= 8; ++k)
            if (d.ConditionCounts[k][cond] == 0 && d.ConditionCountDisabled[k][cond] == 0)
                centred(I[4], I[5], textRow(10.5 - k, y), QString::number(k));
        // The thick outline goes round the number header, down the count column to row 11.5 and
        // back up to 10.5 under the letters. It traces that extra count row.
        const int pen = c.penWidth();
        c.setPenWidth(pen * 2);
        const int r15 = lineRow(1.5, y), r105 = lineRow(10.5, y), r115 = lineRow(11.5, y);
        hline(I[0], I[5], r15);
        vline(I[5], r15, r115);
        hline(I[5], I[4], r115);
        vline(I[4], r115, r105);
        hline(I[4], I[0], r105);
        vline(I[0], r105, r15);
        // pen * 2 / 2.0 rounds back to pen, restoring the thin pen.
        c.setPenWidth(R(pen * 2 / 2.0));
        // The first table of a band runs its row lines across the label column as well.
        const int from = firstInBand ? H0 : I[0];
        hline(from, I[5], lineRow(2.5, y));
        for (int t = 1; t <= 8; ++t)
            hline(from, I[4], lineRow(2.5 + t, y));
        if (firstInBand)
            vline(H0, lineRow(2.5, y), r105);
        for (int k = 1; k <= 4; ++k)
            vline(I[k], lineRow(2.5, y), r105);
        bottom = std::max(bottom, textRow(11.5, y));
        firstInBand = false;
        firstOfSection = false;
        x += T;
        // The next table would pass the right margin, so a new band starts one g.L below the
        // lowest table. A new page is started if B does not fit, and bottom is then preset to
        // where that page's band will end.
        if (x + T > g.W - g.mR) {
            firstInBand = true;
            x = g.mL;
            y = bottom + g.L;
            if (g.H - g.mB < y + B) {
                newPage();
                bottom = textRow(11.5, g.mT);
            }
        }
    }
}

void Job::startNrConditions()
{
    // This section always starts below everything printed, never beside it.
    y = bottom + g.L;
    x = g.mL;
    const int count = d.StartNrCondActiveCount;
    if (count == 0) {
        boldText(x, y, QStringLiteral("Villkor på startnr finns ej"));
        bottom = y + R(1.8 * g.L);
        return;
    }
    const int s = sp();
    const int B = R(10.5 * g.L);
    const int G2 = tw(QStringLiteral("  "));
    if (g.H - g.mB < y + B + 2 * g.L)
        newPage();
    const int H0 = g.mL + s;
    const int I = H0 + tw(QStringLiteral("  Avd 5  "));
    bool headingNeeded = true, labelsNeeded = true;
    for (int cond = 1; cond <= MaxConditions; ++cond) {
        if (d.StartNrCondActive[cond] != 1)
            continue;
        // Each race lists its marked start numbers with two spaces after each, cut to 60
        // characters. The widest race plus G2 sets the column M, and T adds the count column.
        QString texts[9];
        int M = 0;
        for (int r = 1; r <= Races; ++r) {
            texts[r] = QStringLiteral(" ");
            for (int n = 1; n <= MaxStartNr; ++n)
                if (d.StartNrCondMarks[r][n][cond] == 1)
                    texts[r] += QString::number(n) + QStringLiteral("  ");
            texts[r] = texts[r].left(60);
            M = std::max(M, tw(texts[r]));
        }
        M += G2;
        const int T = M + tw(QStringLiteral(" 5 "));
        // A table that would pass the right margin starts a new band B + g.L lower, which needs
        // the labels again. A new page also needs the heading again.
        if (x + T > g.W - g.mR) {
            labelsNeeded = true;
            y = y + B + g.L;
            x = g.mL;
            if (g.H - g.mB < y + B + g.L) {
                newPage();
                headingNeeded = true;
            }
        }
        if (headingNeeded) {
            boldText(x, y,
                     QStringLiteral("Villkor på startnr, ") + QString::number(count) +
                         (count == 1 ? QStringLiteral(" st aktiv") : QStringLiteral(" st aktiva")));
            y += R(1.5 * g.L);
            headingNeeded = false;
        }
        const int pen = c.penWidth();
        if (labelsNeeded) {
            for (int r = 1; r <= Races; ++r)
                c.drawText(H0 + s, y + R(r * g.L), QStringLiteral(" Avd ") + QString::number(r));
            x = I;
            vline(H0, lineRow(1, y), lineRow(9, y));
            c.setPenWidth(pen * 2);
            vline(I, lineRow(0, y), lineRow(9, y));
            c.setPenWidth(pen);
            for (int t = 1; t <= 9; ++t)
                hline(H0, I, lineRow(t, y));
            labelsNeeded = false;
        }
        centred(x, x + T, y, QString::number(cond));
        for (int r = 1; r <= Races; ++r)
            c.drawText(x + s, textRow(r, y), texts[r]);
        // Counts run from 8 at row 1 down to 0 at row 9, shown only when neither forbidden nor
        // disabled. The count column's frame reaches row 10, one row below the races.
        for (int k = 0; k <= 8; ++k)
            if (d.StartNrCondForbidden[k][cond] == 0 && d.StartNrCondDisabled[k][cond] == 0)
                c.drawText(x + M + s, textRow(9 - k, y), QString::number(k));
        hline(x, x + T, lineRow(1, y));
        for (int t = 2; t <= 8; ++t)
            hline(x, x + M, lineRow(t, y));
        vline(x + M, lineRow(1, y), lineRow(9, y));
        c.setPenWidth(pen * 2);
        hline(x, x + T, lineRow(0, y));
        vline(x + T, lineRow(0, y), lineRow(10, y));
        hline(x + T, x + M, lineRow(10, y));
        vline(x + M, lineRow(10, y), lineRow(9, y));
        hline(x + M, x, lineRow(9, y));
        c.setPenWidth(pen);
        x += T;
    }
    // bottom is taken from the last band's top, since every table in a band shares y.
    bottom = textRow(10, y);
}

void Job::pointsConditions()
{
    y = bottom + g.L;
    x = g.mL;
    const int count = d.ActivePointsConditionCount;
    if (count == 0) {
        boldText(x, y, QStringLiteral("Inget villkor på chansvärdering/poäng är aktivt"));
        bottom = y + R(1.8 * g.L);
        return;
    }
    boldText(x, y, QStringLiteral("Villkor på chansvärdering/poäng, ") + QString::number(count) +
                       QStringLiteral(" st aktiva"));
    // After the heading, every active condition gets its own full-width table.
    y = R(1.2 * g.L + y);
    const int B = R(10.5 * g.L);
    if (g.H - g.mB < y + B + 2 * g.L)
        newPage();
    const int s = sp();
    const int H0 = g.mL + s;
    const int I = H0 + tw(QStringLiteral("  Avd 5  "));
    const int K = tw(QStringLiteral(" 100"));
    int j = 0;
    for (int cond = 1; cond <= MaxConditions; ++cond) {
        if (d.PointsConditionActive[cond] != 1)
            continue;
        // j counts only active conditions, so "Villkor nr" is the ordinal among active ones, not
        // the condition's index.
        ++j;
        if (j > 1) {
            // Each later table starts 9 × g.L below the previous one's top, on top of the 1.5 ×
            // g.L its header line adds.
            y += R(9 * g.L);
            if (g.H - g.mB < y + B + 2 * g.L)
                newPage();
        }
        QString head = QStringLiteral("Villkor nr ") + QString::number(j) + QStringLiteral(".   ");
        if (d.PointsSumActive[cond] == 1)
            head += (d.PointsSumRequire[cond] == 1 ? QStringLiteral("Radsumma: ") : QStringLiteral("Radsumma: ej ")) +
                    QString::number(d.PointsSumMin[cond]) + QLatin1Char('-') + QString::number(d.PointsSumMax[cond]) +
                    QStringLiteral("   ");
        if (d.PointsProductActive[cond] == 1) {
            head += d.PointsProductRequire[cond] == 1 ? QStringLiteral("Radprodukt: ")
                                                      : QStringLiteral("Radprodukt: ej ");
            // The product bounds print as mantissa, with "*10^exponent" only for an exponent above
            // 0. Mantissa 3 with exponent 4 prints "3*10^4", and with exponent 0 just "3".
            head += QString::number(d.PointsProductMinMantissa[cond]);
            if (d.PointsProductMinExponent[cond] > 0)
                head += QStringLiteral("*10^") + QString::number(d.PointsProductMinExponent[cond]);
            head += QStringLiteral(" - ") + QString::number(d.PointsProductMaxMantissa[cond]);
            if (d.PointsProductMaxExponent[cond] > 0)
                head += QStringLiteral("*10^") + QString::number(d.PointsProductMaxExponent[cond]);
        }
        head += QStringLiteral(". ") + d.PointsConditionComment[cond];
        boldText(g.mL, y, head);
        y += R(1.5 * g.L);
        for (int r = 1; r <= Races; ++r)
            c.drawText(H0 + s, y + R(r * g.L), QStringLiteral(" Avd ") + QString::number(r));
        for (int n = 1; n <= MaxStartNr; ++n)
            centred(I + (n - 1) * K, I + n * K, y, QString::number(n));
        // A value shows only for a start number placed in some group and only when it is not 0, so
        // zeros and horses outside every group leave the cell empty.
        for (int r = 1; r <= Races; ++r)
            for (int n = 1; n <= MaxStartNr; ++n)
                if (d.HorseGroups[r][0][n] != 0 && d.PointsConditionValues[r][n][cond] != 0)
                    centred(I + (n - 1) * K, I + n * K, y + r * g.L,
                            QString::number(d.PointsConditionValues[r][n][cond]));
        hline(I, I + 15 * K, lineRow(0, y));
        for (int t = 1; t <= 9; ++t)
            hline(H0, I + 15 * K, lineRow(t, y));
        vline(H0, lineRow(1, y), lineRow(9, y));
        for (int k = 0; k <= 15; ++k)
            vline(I + k * K, lineRow(0, y), lineRow(9, y));
    }
    bottom = textRow(10, y);
}

void Job::otherConditions()
{
    y = bottom + g.L;
    x = g.mL;
    // m counts start numbers with at least one forbidden count; the break stops counting a number
    // twice. It sizes the room checked before the heading.
    int m = 0;
    for (int n = 1; n <= MaxStartNr; ++n)
        for (int k = 0; k <= 8; ++k)
            if (d.NumberCountForbidden[n][k] == 1) {
                ++m;
                break;
            }
    if (g.H - g.mB < y + (m + 3) * g.L)
        newPage();
    boldText(x, y, QStringLiteral("Övriga villkor på startnr"));
    y = R(1.3 * g.L + y);
    if (m > 0) {
        boldText(x, y, QStringLiteral("Nr  Förbjudna antal"));
        y = R(1.1 * g.L + y);
        const int listX = x + tw(QStringLiteral("Nr  "));
        for (int n = 1; n <= MaxStartNr; ++n) {
            QString list;
            for (int k = 0; k <= 8; ++k)
                if (d.NumberCountForbidden[n][k] == 1)
                    list += QLatin1Char(' ') + QString::number(k);
            if (list.isEmpty())
                continue;
            // Numbers up to 9 get a leading space so one- and two-digit numbers line up.
            c.drawText(x, y, (n <= 9 ? QStringLiteral(" ") : QString()) + QString::number(n));
            c.drawText(listX, y, list);
            y += g.L;
        }
        y = R(0.8 * g.L + y);
    }
    if (d.NumberGroupCount > 0) {
        y = R(0.2 * g.L + y);
        // Room is checked for at most five group lines plus the "Nr" heading; longer lists are
        // broken line by line below.
        if (g.H - g.mB < y + (std::min<int>(d.NumberGroupCount, 5) + 1) * g.L)
            newPage();
        boldText(x, y, QStringLiteral("Nr"));
        y = R(1.1 * g.L + y);
        for (int slot = 1; slot <= NumberGroupSlots; ++slot) {
            QString line;
            for (int n = 1; n <= MaxStartNr; ++n)
                if (d.NumberGroupMembers[n][slot])
                    line += QString::number(n) + QStringLiteral("  ");
            if (line.isEmpty())
                continue;
            // A line that would pass the bottom goes to a new page, which repeats the "Nr"
            // heading.
            if (g.H - g.mB < y + g.L) {
                newPage();
                boldText(x, y, QStringLiteral("Nr"));
                y = R(1.1 * g.L + y);
            }
            if (d.NumberGroupRequire[slot] == 1)
                line += QStringLiteral("  Krav ");
            if (d.NumberGroupRemove[slot] == 1)
                line += QStringLiteral("  Ta bort ");
            line += QString::number(d.NumberGroupMin[slot]) + QLatin1Char('-') +
                    QString::number(d.NumberGroupMax[slot]);
            c.drawText(x, y, line);
            y += g.L;
        }
        y = R(0.8 * g.L + y);
    }
    // The closing lines move to a new page rather than run past the bottom margin.
    auto line = [&](const QString& text) {
        if (g.H - g.mB < y + g.L)
            newPage();
        c.drawText(x, y, text);
        y += g.L;
    };
    QString same, odd;
    for (int k = 1; k <= 8; ++k)
        if (d.SameNumberForbidden[k] == 1)
            same += QLatin1Char(' ') + QString::number(k);
    for (int k = 0; k <= 8; ++k)
        if (d.OddCountForbidden[k] == 1)
            odd += QLatin1Char(' ') + QString::number(k);
    if (!same.isEmpty())
        line(QStringLiteral("Förbjudet antal lika nr:") + same);
    if (!odd.isEmpty())
        line(QStringLiteral("Förbjudet antal udda nr:") + odd);
    // The pair, triple and quadruple lines are always printed, even when every count is forbidden
    // and only the label remains.
    QString pairs = QStringLiteral("Tillåtet antal par: ");
    for (int j = 0; j <= 4; ++j)
        if (d.PairCountForbidden[j] == 0)
            pairs += QString::number(j) + QLatin1Char(' ');
    line(pairs);
    QString triples = QStringLiteral("Tillåtet antal triss: ");
    QString quads = QStringLiteral("Tillåtet antal fyrlingar: ");
    for (int j = 0; j <= 2; ++j) {
        if (d.TripleCountForbidden[j] == 0)
            triples += QString::number(j) + QLatin1Char(' ');
        if (d.QuadCountForbidden[j] == 0)
            quads += QString::number(j) + QLatin1Char(' ');
    }
    line(triples);
    line(quads);
    bottom = y;
}

void Job::payout()
{
    y = bottom + g.L;
    x = g.mL;
    // Two fixed lines: the payout range and a note on its margin of error; bottom moves below
    // them.
    c.drawText(x, y, QStringLiteral("Utdelning 8 r: ") + QString::number(d.PayoutMin) + QStringLiteral(" - ") +
                         QString::number(d.PayoutMax) + QStringLiteral(" kr"));
    y += g.L;
    c.drawText(x, y,
               QStringLiteral("Beräkningen är gjord från insatsfördelningen och har därför stor felmarginal."));
    y += g.L;
    bottom = y;
}

void Job::coupons()
{
    // An empty range prints nothing and leaves the cursor where it was.
    const auto [first, last] = CouponRange(d, o);
    if (last < first)
        return;
    y = R(1.7 * g.L) + bottom;
    x = g.mL;
    const int B = R(10.6 * g.L);
    const int a = tw(QStringLiteral("Avd 1: "));
    int m = tw(QStringLiteral("x5x5x2x2=444 r"));
    for (int r = 1; r <= Races; ++r) {
        QString all;
        for (int n = 1; n <= MaxStartNr; ++n)
            if (d.HorseGroups[r][0][n] != 0)
                all += QString::number(n);
        m = std::max(m, tw(all));
    }
    // The reserve column's width is added unless ReserveMode is 1. Block width w is label plus
    // widest marks plus that column, and ArrangeBlocks decides how many blocks fit per row and the
    // gap between them.
    const int e = d.ReserveMode == 1 ? 0 : tw(QStringLiteral(" 12 13 "));
    const int w = a + m + e;
    const int g0 = tw(QStringLiteral("ÅÅ"));
    const BlockRow row = ArrangeBlocks(g.W - g.mL - g.mR, w, g0);
    const int q = row.perRow;
    const int toPrint = last - first + 1;
    // A new page is started when even one block does not fit, or when the blocks need more than
    // one row and two rows do not fit here.
    if (g.H - g.mB < y + B || (q < toPrint && g.H - g.mB < y + 2 * B + 2 * g.L))
        newPage();

    // Everything that is the same from block to block is laid out once: the
    // fonts, the race labels, the texts of the reserves, and each race's marks
    // and row line the first time that set of horses or counts comes up.
    QFont reserveFont = o.printFont;
    SetPrinterPixelSize(reserveFont, std::max(1, R(0.9 * g.f)), g.v);
    const QString kupong = QStringLiteral("Kupong ");
    const QString reserv = QStringLiteral("Reserv");
    QString raceLabel[Races + 1];
    int raceRow[Races + 1], reserveRow[Races + 1];
    for (int r = 1; r <= Races; ++r) {
        raceLabel[r] = QStringLiteral("Avd ") + QString::number(r) + QLatin1Char(':');
        raceRow[r] = R((r + 0.4) * g.L);
        reserveRow[r] = R((r + 0.5) * g.L);
    }
    const int reservRow = R(0.5 * g.L);
    const int rowLineRow = R((8 + 1.6) * g.L);
    QString reserveText[MaxStartNr + 1][MaxStartNr + 1];
    for (int i = 0; i <= MaxStartNr; ++i)
        for (int j = 0; j <= MaxStartNr; ++j)
            reserveText[i][j] = QString::number(i) + QLatin1Char(' ') + QString::number(j);
    int wR = -1;
    struct Marks {
        QString text;
        int width = -1;
    };
    // Entry width -1 means the text is not built yet; an empty set of horses is also cached, with
    // its measured width.
    std::vector<Marks> marksOf(1u << MaxStartNr);  // by the horses, start number n at bit n - 1
    // Race 1's count ends up in the highest four bits, because each race shifts the key left by
    // four.
    std::unordered_map<std::uint32_t, QString> rowLineOf;  // by the eight counts, four bits each

    for (int k = first; k <= last; ++k) {
        // A stop returns at once, leaving y and bottom where the last block left them; run then
        // ends the copy.
        if (!progress.step())
            return;
        c.setFont(boldFont);
        c.drawText(x, y, kupong + QString::number(k));
        c.setFont(o.printFont);
        for (int r = 1; r <= Races; ++r)
            c.drawText(x, y + raceRow[r], raceLabel[r]);
        // Decoding fills d.CouponMarks and d.CouponReserves for coupon k, which the drawing below
        // reads.
        d.CurrentCoupon = k;
        DecodeCoupon(d);
        int t = 0;
        std::uint32_t countsKey = 0;
        for (int r = 1; r <= Races; ++r) {
            std::uint32_t horses = 0;
            for (int n = 1; n <= MaxStartNr; ++n)
                if (d.CouponMarks[r][n])
                    horses |= 1u << (n - 1);
            Marks& marks = marksOf[horses];
            if (marks.width < 0) {
                for (int n = 1; n <= MaxStartNr; ++n)
                    if (horses & (1u << (n - 1)))
                        marks.text += QLatin1Char(' ') + QString::number(n);
                marks.width = tw(marks.text);
            }
            c.drawText(x + a, y + raceRow[r], marks.text);
            t = std::max(t, marks.width);
            countsKey = countsKey << 4 | static_cast<std::uint32_t>(std::popcount(horses));
        }
        // The reserves stand one g0 gap right of this coupon's widest marks, so they move with
        // each coupon.
        const int rx = x + g0 + t + a;
        c.setFont(reserveFont);
        if (d.ReserveMode > 1) {
            if (wR < 0)
                wR = tw(QStringLiteral("R"));
            // When the marks reach four widths of "R", the "Reserv" heading shifts left by one
            // such width.
            const int z = t < 4 * wR ? 0 : wR;
            c.drawText(rx - z, y + reservRow, reserv);
            for (int r = 1; r <= Races; ++r)
                c.drawText(rx, y + reserveRow[r], reserveText[d.CouponReserves[r][1] % (MaxStartNr + 1)]
                                                             [d.CouponReserves[r][2] % (MaxStartNr + 1)]);
        }
        c.setFont(o.printFont);
        QString& rowLine = rowLineOf[countsKey];
        if (rowLine.isEmpty()) {
            std::int64_t product = 1;
            for (int r = 1; r <= Races; ++r) {
                // Takes race r's four bits back out of the key. Counts 5, 5, 2, 2, 1, 1, 1, 1 give
                // "5x5x2x2x1x1x1x1 = 100 r".
                const int count = static_cast<int>(countsKey >> (4 * (Races - r)) & 15u);
                rowLine += QString::number(count);
                if (r < Races)
                    rowLine += QLatin1Char('x');
                product *= count;
            }
            rowLine += QStringLiteral(" = ") + QString::number(product) + QStringLiteral(" r");
        }
        c.drawText(x, y + rowLineRow, rowLine);

        // After every q blocks a new row starts 1.7 × g.L + B lower, on a new page if it would not
        // fit; the last coupon does not move the cursor.
        if ((k - first + 1) % q != 0) {
            x += w + row.gap;
        } else if (k != last) {
            x = g.mL;
            y = R(1.7 * g.L) + y + B;
            if (g.H - g.mB < y + B)
                newPage();
        }
    }
    // bottom ends below the last block row.
    y = bottom = R(0.7 * g.L) + y + B;
}

void Job::ownText()
{
    y = bottom + 2 * g.L;
    x = g.mL;
    c.setFont(o.ownTextFont);
    // The line pitch comes from the own-text font's point size times g.v / 2.54, at least 1.
    const int pitch = std::max(1, R(FontPoints(o.ownTextFont) * g.v / 2.54));
    const QStringList& lines = o.ownTextLines;
    const int t = lines.size();
    int p = LinesThatFit(g.H - g.mB, y, pitch);
    // If the whole text does not fit below the other sections, it starts on a fresh page, and p
    // becomes a full page's count.
    if (p < t) {
        newPage();
        p = LinesThatFit(g.H - g.mB, g.mT, pitch);
    }
    // A font too large for even one line still prints one line a page, so the job ends.
    p = std::max(1, p);
    int i = 0;
    // Prints p lines per page and breaks pages until every line is out.
    while (i < t) {
        for (int j = 0; j < p && i < t; ++j, ++i)
            c.drawText(x, y + j * pitch, lines[i]);
        if (i < t)
            newPage();
    }
}

// Coupons the coupon section of one copy prints.
qint64 PrintedCoupons(const SharedData& d, const SystemPrintOptions& o)
{
    // Matches coupons(): nothing when coupons are off or there are none, else the clamped range's
    // size, never negative.
    if (!o.coupons || d.CouponCount <= 0)
        return 0;
    const auto [first, last] = CouponRange(d, o);
    return std::max(0, last - first + 1);
}

}  // namespace

// Counts the marks in one race of whichever coupon was last decoded into d.
int DecodedCouponMarks(const SharedData& d, int race)
{
    int n = 0;
    for (int h = 1; h <= MaxStartNr; ++h)
        n += d.CouponMarks[race][h] ? 1 : 0;
    return n;
}

// Product of the races' mark counts, so a race with no marks makes the coupon count 0 rows.
std::int64_t DecodedCouponRows(const SharedData& d)
{
    std::int64_t rows = 1;
    for (int r = 1; r <= Races; ++r)
        rows *= DecodedCouponMarks(d, r);
    return rows;
}

// Returns how many documents were finished. It returns 0 after any refusal: a reversed range, a
// page too small, no copies, a stop during the row check, or a wrong row sum.
int PrintSystem(SharedData& d, PrintCanvas& canvas, const SystemPrintOptions& o, PrintObserver* observer)
{
    if (o.coupons && !o.allCoupons && o.toCoupon < o.fromCoupon) {
        ShowMessage(QString::fromUtf8(CouponRangeWrongMessage));
        return 0;
    }
    // Only a plain bold font, with no italic, underline or strike-out, counts as exactly bold for
    // the geometry.
    const bool exactlyBold =
        o.printFont.bold() && !o.printFont.italic() && !o.printFont.underline() && !o.printFont.strikeOut();
    const PrintGeometry g =
        ComputePrintGeometry(canvas.pageWidth(), canvas.pageHeight(), canvas.pageWidthMm(), canvas.pageHeightMm(),
                             o.metricSize, o.spacing, o.margins, exactlyBold);
    canvas.setFont(o.printFont);
    canvas.setPenWidth(g.penWidth);
    const int reference =
        canvas.textWidth(QStringLiteral("   Avd 1:   1 2 3 4 5 6 7 8 9 10 11 12 13 14 15   "));
    // Refuses when a race line with start numbers 1 to 15 is wider than the printable width, or
    // g.N is under 18.
    if (reference > g.W - g.mL - g.mR || g.N < 18) {
        ShowMessage(QString::fromUtf8(PrintAreaTooSmallMessage));
        return 0;
    }
    if (o.copies <= 0)
        return 0;
    Progress progress;
    progress.observer = observer;
    progress.total = d.CouponCount + qint64(o.copies) * PrintedCoupons(d, o);
    // Coupons whose rows do not add up to the system would print a wrong stake
    // and wrong coupons: nothing is printed then.
    std::int64_t feeSum = 0, rowSum = 0;
    // Every coupon is decoded once before printing to add up fees for the stake line and rows for
    // the check. This pass counts toward progress too.
    for (int k = 1; k <= d.CouponCount; ++k) {
        if (!progress.step()) {
            Idle(observer);
            return 0;
        }
        d.CurrentCoupon = k;
        DecodeCoupon(d);
        const std::int64_t rows = DecodedCouponRows(d);
        feeSum += CouponFee(rows);
        rowSum += rows;
    }
    Idle(observer);
    if (rowSum != d.RowCount) {
        ShowMessage(QString::fromUtf8(RowSumWrongMessage));
        return 0;
    }
    // With copies in one document, each later copy just starts a new page; otherwise every copy is
    // its own document.
    const bool oneDocument = canvas.copiesInOneDocument();
    int documents = 0;
    bool open = false;
    for (int copy = 0; copy < o.copies; ++copy) {
        Idle(observer);
        // A copy that follows another in the same document starts on a page of its own.
        if (open)
            canvas.newPage();
        else if (!canvas.beginDocument(PrintTitle(d.SystemName, d.SystemDate)))
            break;
        open = true;
        Job job(d, canvas, g, o, feeSum, progress);
        job.run();
        Idle(observer);
        // A stop abandons the open document, and only documents ended before it are counted.
        if (progress.stopped) {
            canvas.stopDocument();
            return documents;
        }
        if (!oneDocument) {
            canvas.endDocument();
            open = false;
            ++documents;
        }
    }
    // Ends the single document that holds every copy when copies share one document.
    if (open) {
        canvas.endDocument();
        ++documents;
    }
    return documents;
}
