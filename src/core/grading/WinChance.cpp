/*
 * Enumerates every row that takes one marked horse in each of races 1..7 and filters it through
 * the tests chosen in ChanceTests. It sums the product of the horses' SmartPoints over the kept
 * rows, split by how many picks match ChanceCorrectRow. ChanceRowPasses runs the group tests first
 * and then the start-number tests, stopping at the first failure. The points test uses product
 * limits from PrepareRowTest. ChanceResultTexts turns the sums into values and expected counts for
 * a system of a given number of rows.
 */
#include "grading/WinChance.h"

#include <cmath>

#include "reduction/ReductionEngine.h"

namespace {

// Counts the row's winners per group and fails when any group's count is not allowed in
// WinnerCountAllowed[count][group].
bool WinnerCountsFail(const SharedData& d, const int (&g)[8])
{
    int n[5] = {};
    for (int r = 1; r <= 7; ++r)
        ++n[g[r]];
    for (int grp = 1; grp <= Groups; ++grp)
        if (d.WinnerCountAllowed[n[grp]][grp] == 0)
            return true;
    return false;
}

bool PatternFails(const SharedData& d, const int (&g)[8])
{
    int n[5] = {};
    for (int r = 1; r <= 7; ++r)
        ++n[g[r]];
    // The pattern is matched as text, so the spacing must equal GroupPatternText's: a leading
    // space and two spaces between counts, as in " 3  2  1  1".
    const QString text = QStringLiteral(" %1  %2  %3  %4").arg(n[1]).arg(n[2]).arg(n[3]).arg(n[4]);
    for (int i = 1; i <= 120; ++i)
        if (d.GroupPatternInUse[i] == 1 && d.GroupPatternText[i] == text)
            return true;
    return false;
}

bool GroupConditionsFail(const SharedData& d, const int (&g)[8])
{
    for (int c = 1; c <= MaxConditions; ++c) {
        // Condition c is in use when ConditionCells[0][0][c] is nonzero; k counts the races whose
        // row horse's group is marked for the condition.
        if (d.ConditionCells[0][0][c] == 0)
            continue;
        int k = 0;
        for (int r = 1; r <= 7; ++r)
            k += d.ConditionCells[r][g[r]][c] == 1;
        // The count k (0..7) fails the row when that count is enabled and marked 1.
        if (d.ConditionCountDisabled[k][c] == 0 && d.ConditionCounts[k][c] == 1)
            return true;
    }
    return false;
}

bool StartNumbersFail(const SharedData& d, const byte (&h)[8])
{
    for (int c = 1; c <= MaxConditions; ++c) {
        if (d.StartNrCondActive[c] != 1)
            continue;
        int k = 0;
        for (int r = 1; r <= 7; ++r)
            k += d.StartNrCondMarks[r][h[r]][c] == 1;
        if (d.StartNrCondDisabled[k][c] == 0 && d.StartNrCondForbidden[k][c] == 1)
            return true;
    }
    return false;
}

bool PointsFail(const SharedData& d, const RowTestSetup& limits, const byte (&h)[8])
{
    for (int c = 1; c <= MaxConditions; ++c) {
        if (d.PointsConditionActive[c] != 1)
            continue;
        if (d.PointsSumActive[c] == 1) {
            int32 sum = 0;
            for (int r = 1; r <= 7; ++r)
                sum += d.PointsConditionValues[r][h[r]][c];
            // The bounds are inclusive. PointsSumRequire 1 fails rows outside them,
            // PointsSumRequire 0 fails rows inside them, and any other value fails none.
            const bool outside = sum > d.PointsSumMax[c] || sum < d.PointsSumMin[c];
            if (d.PointsSumRequire[c] == (outside ? 1 : 0))
                return true;
        }
        if (d.PointsProductActive[c] == 1) {
            double product = 1.0;
            for (int r = 1; r <= 7; ++r) {
                const int v = d.PointsConditionValues[r][h[r]][c];
                // A zero point value counts as 1, so a single horse without points does not make
                // the product zero.
                product *= v == 0 ? 1.0 : static_cast<double>(v);
            }
            // The product's bounds come from limits, not from the shared data, and they follow the
            // same Require rule as the sum.
            const bool outside = product > limits.productHigh[c] || product < limits.productLow[c];
            if (d.PointsProductRequire[c] == (outside ? 1 : 0))
                return true;
        }
    }
    return false;
}

bool OtherFails(const SharedData& d, const byte (&h)[8])
{
    int m[16] = {};
    int odd = 0;
    for (int r = 1; r <= 7; ++r) {
        // m counts how often each start number occurs in the row; odd counts the odd start
        // numbers.
        ++m[h[r]];
        odd += h[r] % 2;
    }
    // NumberCountForbidden[n][k] fails a row in which start number n occurs exactly k times,
    // including k = 0.
    for (int n = 1; n <= MaxStartNr; ++n)
        if (d.NumberCountForbidden[n][m[n]] == 1)
            return true;
    // Every slot with "Krav" or "Ta bort" is a group, wherever it stands.
    for (int s = 1; s <= NumberGroupSlots; ++s) {
        if (d.NumberGroupRequire[s] != 1 && d.NumberGroupRemove[s] != 1)
            continue;
        int t = 0;
        for (int n = 1; n <= MaxStartNr; ++n)
            t += d.NumberGroupMembers[n][s] == 1 ? m[n] : 0;
        // t sums the occurrences of the slot's member numbers; with "Krav" a row fails outside
        // min..max, and with "Ta bort" it fails inside.
        const bool inside = t >= d.NumberGroupMin[s] && t <= d.NumberGroupMax[s];
        if ((!inside && d.NumberGroupRequire[s] == 1) || (inside && d.NumberGroupRemove[s] == 1))
            return true;
    }
    int maxM = 0, pairs = 0;
    for (int n = 1; n <= MaxStartNr; ++n) {
        maxM = std::max(maxM, m[n]);
        pairs += m[n] >= 2 ? 1 : 0;
    }
    // SameNumberForbidden[k] for k = 2..7 fails a row in which some number occurs exactly k times;
    // entry 1 fails a row where no number repeats.
    for (int k = 7; k >= 2; --k)
        if (d.SameNumberForbidden[k] == 1)
            for (int n = 1; n <= MaxStartNr; ++n)
                if (m[n] == k)
                    return true;
    if (d.SameNumberForbidden[1] == 1 && maxM <= 1)
        return true;
    if (d.OddCountForbidden[odd] == 1)
        return true;
    auto rule = [&](int i, int setting) { return d.PairRule[i] == setting; };
    constexpr int Require = 1, Remove = 2;
    // pairs counts the numbers occurring twice or more. PairRule[i] concerns exactly i such
    // numbers: Require fails every other count from 0 to 3, and Remove fails count i. With four or
    // more, no rule fails the row.
    switch (pairs) {
    case 0: return rule(1, Require) || rule(2, Require) || rule(3, Require);
    case 1: return rule(1, Remove) || rule(2, Require) || rule(3, Require);
    case 2: return rule(2, Remove) || rule(1, Require) || rule(3, Require);
    case 3: return rule(3, Remove) || rule(1, Require) || rule(2, Require);
    default: return false;
    }
}

}  // namespace

bool ChanceRowPasses(const SharedData& d, const ChanceTests& tests, const RowTestSetup& limits, const byte (&h)[8])
{
    int g[8] = {};
    // HorseGroups row 0 gives each start number's group.
    for (int r = 1; r <= 7; ++r)
        g[r] = d.HorseGroups[r][0][h[r]];
    if (tests.winners && WinnerCountsFail(d, g))
        return false;
    if (tests.abcd && PatternFails(d, g))
        return false;
    if (tests.conditions && GroupConditionsFail(d, g))
        return false;
    if (tests.startNumbers && StartNumbersFail(d, h))
        return false;
    if (tests.points && PointsFail(d, limits, h))
        return false;
    if (tests.other && OtherFails(d, h))
        return false;
    return true;
}

ChanceSums ComputeChanceSums(const SharedData& d, const ChanceTests& tests,
                             const std::function<bool(int64, bool)>& afterRow)
{
    ChanceSums s;
    // Only horses with a group in row 0 take part, so the enumeration covers exactly the marked
    // horses of each race.
    int horses[8][16] = {};
    int count[8] = {};
    for (int r = 1; r <= 7; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            if (d.HorseGroups[r][0][n] > 0)
                horses[r][count[r]++] = n;
    // A race without marked horses means there are no rows, and the sums come back zero and not
    // aborted.
    for (int r = 1; r <= 7; ++r)
        if (count[r] == 0)
            return s;
    const RowTestSetup limits = PrepareRowTest(d, RowTestGates{});
    int at[8] = {};
    byte h[8] = {};
    for (;;) {
        for (int r = 1; r <= 7; ++r)
            h[r] = static_cast<byte>(horses[r][at[r]]);
        const bool kept = ChanceRowPasses(d, tests, limits, h);
        if (kept) {
            ++s.kept;
            double w = 1.0;
            int j = 0;
            for (int r = 1; r <= 7; ++r) {
                w *= d.SmartPoints[r][h[r]];
                j += h[r] == d.ChanceCorrectRow[r] ? 1 : 0;
            }
            s.W += w;
            // Only one row can match all seven, so W7 is assigned; six and five correct
            // accumulate.
            if (j == 7)
                s.W7 = w;
            else if (j == 6)
                s.W6 += w;
            else if (j == 5)
                s.W5 += w;
        }
        // afterRow sees every row, kept or not; when it stops the run, the sums cover only the
        // rows seen so far.
        if (afterRow && afterRow(s.kept, kept)) {
            s.aborted = true;
            return s;
        }
        // Race 7 advances first and carries into earlier races; r = 0 means every row has been
        // seen.
        int r = 7;
        while (r >= 1 && ++at[r] == count[r]) {
            at[r] = 0;
            --r;
        }
        if (r == 0)
            return s;
    }
}

QString ExpectedCountText(double e)
{
    // Below 1 the count is shown as odds. 0.25 gives n = 4 and "1 chans på 4"; 0.8 gives 1.25,
    // which rounds to 1 and shows "1". Zero and negatives take the rounding path.
    if (e > 0 && e < 1) {
        const double n = std::nearbyint(1.0 / e);
        return n == 1 ? QStringLiteral("1") : QStringLiteral("1 chans på ") + QString::number(n, 'f', 0);
    }
    return QString::number(std::nearbyint(e), 'f', 0);
}

bool ChanceResultTexts(const ChanceSums& s, const int32 (&payouts)[5], int32 rows, ChanceTexts& out)
{
    if (!(s.W > 0))
        return false;
    // Each value is its class's payout times that class's share of W, times 100; payouts[3], [2]
    // and [1] go with 7, 6 and 5 correct.
    const double v7 = payouts[3] * s.W7 / s.W * 100;
    const double v6 = payouts[2] * 100.0 * s.W6 / s.W;
    const double v5 = payouts[1] * 100.0 * s.W5 / s.W;
    const double sum = v7 + v6 + v5;
    const double values[3] = {v7, v6, v5};
    const double weights[3] = {s.W7, s.W6, s.W5};
    for (int i = 0; i < 3; ++i) {
        out.value[i] = QString::number(std::nearbyint(values[i]), 'f', 0);
        // Expected rows of each class in a system of rows rows drawn by weight: rows times the
        // class's share of W.
        out.chance[i] = ExpectedCountText(rows * weights[i] / s.W);
    }
    out.sum = QString::number(std::nearbyint(sum), 'f', 0);
    // The percent text is twice the summed value, rounded and set between spaces.
    out.percent = QStringLiteral(" ") + QString::number(std::nearbyint(sum * 2), 'f', 0) + QStringLiteral(" % ");
    return true;
}
