/*
 * Builds reference results for row enumeration and coupon packing. Prepare turns the switches and
 * the shared tables into a Limits record. Enumerate walks every marked row like an odometer, tests
 * each one with Keeps against those limits, and adds the kept ones to a Run. Both packers share
 * StartPacking and FinishPacking around eight passes; each pass unites alive entries of
 * CouponMergeTable that differ in one column only, then calls CompactMergeTable, whose returned
 * count bounds the next pass.
 */
#pragma once
// Straightforward versions of the enumerating construction and the coupon
// packer, written as plainly as possible: one odometer step and one full row
// test per row, and the pairwise scan of every packing pass. Beside them the
// packer with one hash table over all entries of a pass, which is linear but
// misses the cache on large systems. The tests compare the production code
// with them; the benchmarks time them.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "reduction/ReductionEngine.h"

namespace Reference {

using Row = std::array<std::uint8_t, 9>;  // [1..8] start numbers

// The totals of one enumeration; share[r][h] counts the kept rows with start number h in race r,
// and index 0 of both dimensions is unused.
struct Run {
    std::int64_t kept = 0;
    std::int64_t share[9][16] = {};
    std::vector<Row> rows;  // the kept rows in order, when asked for
};

// Values that Keeps reads for every row, computed once per run by Prepare.
struct Limits {
    bool startNr = false, points = false, other = false, groups = false;
    bool payLow = false, payHigh = false;
    long double tLowExt = 0, tHighExt = 0;
    double tLow = 0, tHigh = 0;
    std::int32_t percent[9][16] = {};
    double high[101] = {}, low[101] = {};
};

// The payout limits apply only when percentages are loaded and the switch is on; a maximum of
// 100000000 sets no upper limit, but a minimum of 100000000 does.
inline Limits Prepare(const SharedData& d, const ReductionSwitches& sw)
{
    Limits L;
    // A 0 % horse is stored as 1 %, so it cannot zero the product in stage 5.
    if (d.BetPercentLoaded == 1) {
        for (int r = 1; r <= 8; ++r)
            for (int h = 1; h <= 15; ++h)
                L.percent[r][h] = d.BetPercent[r][h] != 0 ? d.BetPercent[r][h] : 1;
        if (sw.payoutInterval) {
            L.payLow = 0 < d.PayoutMin && d.PayoutMin <= 100000000;
            L.payHigh = 0 < d.PayoutMax && d.PayoutMax < 100000000;
        }
    }
    const long double constant = 2275000000000000.0L;
    // A minimum payout becomes an upper bound on the product of percentages: 50000 gives
    // 2275000000000000 / 100000 = 22750000000, which drops a row of eight 20 % horses (2.56e10)
    // and keeps one of eight 10 % horses (1e8).
    if (L.payLow)
        L.tLow = static_cast<double>(constant / (2.0L * d.PayoutMin));
    if (L.payHigh)
        L.tHigh = static_cast<double>(constant / (2.0L * d.PayoutMax));
    L.startNr = sw.startNumberConditions;
    L.points = sw.pointsConditions;
    L.other = sw.otherConditions;
    // Group conditions are tested only if at least one of the 100 conditions has a nonzero cell at
    // [0][0][c].
    for (int c = 1; c <= 100; ++c)
        if (d.ConditionCells[0][0][c] != 0)
            L.groups = true;
    for (int c = 1; c <= 100; ++c) {
        // The product bounds are built for all 100 conditions as mantissa times a power of ten,
        // whether the points switch is on or not.
        L.high[c] = d.PointsProductMaxMantissa[c] * std::pow(10.0, d.PointsProductMaxExponent[c]);
        L.low[c] = d.PointsProductMinMantissa[c] * std::pow(10.0, d.PointsProductMinExponent[c]);
    }
    return L;
}

// Takes a row indexed 1..8, with index 0 unused, and returns false at the first stage that rejects
// it. The stages are pure filters, so their order changes only the running time. g[r] is the group
// of the chosen horse in race r.
inline bool Keeps(const SharedData& d, const Limits& L, const Row& h)
{
    int g[9];
    for (int r = 1; r <= 8; ++r)
        g[r] = d.HorseGroups[r][0][h[r]];

    // 1. Winner counts.
    int nA = 0, nB = 0, nC = 0, nD = 0;
    // A group outside 1..4 adds to none of the counts; WinnerCountAllowed is indexed by count and
    // then by group.
    for (int r = 1; r <= 8; ++r) {
        if (g[r] == 1)
            nA++;
        if (g[r] == 2)
            nB++;
        if (g[r] == 3)
            nC++;
        if (g[r] == 4)
            nD++;
    }
    if (d.WinnerCountAllowed[nA][1] == 0 || d.WinnerCountAllowed[nB][2] == 0 || d.WinnerCountAllowed[nC][3] == 0 ||
        d.WinnerCountAllowed[nD][4] == 0)
        return false;

    // 2. Group conditions.
    if (L.groups) {
        for (int c = 1; c <= 100; ++c) {
            if (d.ConditionCells[0][0][c] == 0)
                continue;
            // k is the number of races whose horse's group is marked for condition c. The row is
            // dropped when that count is enabled and marked in ConditionCounts.
            int k = 0;
            for (int r = 1; r <= 8; ++r)
                if (d.ConditionCells[r][g[r]][c] == 1)
                    k++;
            if (d.ConditionCountDisabled[k][c] == 0 && d.ConditionCounts[k][c] == 1)
                return false;
        }
    }

    // 3. Start-number conditions.
    if (L.startNr) {
        for (int c = 1; c <= 100; ++c) {
            if (d.StartNrCondActive[c] != 1)
                continue;
            int k = 0;
            for (int r = 1; r <= 8; ++r)
                if (d.StartNrCondMarks[r][h[r]][c] == 1)
                    k++;
            if (d.StartNrCondDisabled[k][c] == 0 && d.StartNrCondForbidden[k][c] == 1)
                return false;
        }
    }

    // 4. Points conditions.
    if (L.points) {
        for (int c = 1; c <= 100; ++c) {
            if (d.PointsConditionActive[c] != 1)
                continue;
            if (d.PointsSumActive[c] == 1) {
                int G = 0;
                for (int r = 1; r <= 8; ++r)
                    G += d.PointsConditionValues[r][h[r]][c];
                // With Require 1 a row outside [min, max] is dropped, and with Require 0 a row
                // inside it is dropped; any other value drops nothing.
                const int outside = (G > d.PointsSumMax[c] || G < d.PointsSumMin[c]) ? 1 : 0;
                if (d.PointsSumRequire[c] == outside)
                    return false;
            }
            if (d.PointsProductActive[c] == 1) {
                double P = 1.0;
                for (int r = 1; r <= 8; ++r) {
                    int v = d.PointsConditionValues[r][h[r]][c];
                    // A zero points value counts as 1, so it leaves the product unchanged.
                    if (v == 0)
                        v = 1;
                    P = P * v;
                }
                const int outside = (P > L.high[c] || P < L.low[c]) ? 1 : 0;
                if (d.PointsProductRequire[c] == outside)
                    return false;
            }
        }
    }

    // 5. Payout interval.
    if (L.payLow || L.payHigh) {
        double P = 1.0;
        for (int r = 1; r <= 8; ++r)
            P = P * L.percent[r][h[r]];
        if (L.payHigh && P < L.tHigh)
            return false;
        if (L.payLow && P > L.tLow)
            return false;
    }

    // 6. Other conditions.
    if (L.other) {
        // occ[n] is the number of races that chose start number n, 0..8.
        int occ[16] = {};
        for (int r = 1; r <= 8; ++r)
            occ[h[r]]++;
        for (int n = 1; n <= 15; ++n)
            if (d.NumberCountForbidden[n][occ[n]] == 1)
                return false;
        // S counts the races whose number belongs to slot s. A Require slot drops rows outside
        // [min, max], and a Remove slot drops rows inside it.
        for (int s = 1; s <= 20; ++s) {
            if (d.NumberGroupRequire[s] != 1 && d.NumberGroupRemove[s] != 1)
                continue;
            int S = 0;
            for (int n = 1; n <= 15; ++n)
                if (d.NumberGroupMembers[n][s] == 1)
                    S += occ[n];
            const bool outside = S > d.NumberGroupMax[s] || S < d.NumberGroupMin[s];
            if (d.NumberGroupRequire[s] == 1 && outside)
                return false;
            if (d.NumberGroupRemove[s] == 1 && !outside)
                return false;
        }
        for (int k = 8; k >= 2; --k)
            if (d.SameNumberForbidden[k] == 1)
                for (int n = 1; n <= 15; ++n)
                    if (occ[n] == k)
                        return false;
        // Flag 1 drops rows whose eight numbers are all distinct, so it keeps only rows with a
        // repeat.
        if (d.SameNumberForbidden[1] == 1) {
            bool repeat = false;
            for (int n = 1; n <= 15; ++n)
                if (occ[n] >= 2)
                    repeat = true;
            if (!repeat)
                return false;
        }
        const int m = occ[1] + occ[3] + occ[5] + occ[7] + occ[9] + occ[11] + occ[13] + occ[15];
        if (d.OddCountForbidden[m] == 1)
            return false;
        // These are the numbers that occur exactly 2, 3 or 4 times; for example 1,1,2,2,3,3,4,4
        // gives p = 4 and t = q = 0.
        int p = 0, t = 0, q = 0;
        for (int n = 1; n <= 15; ++n) {
            if (occ[n] == 2)
                p++;
            if (occ[n] == 3)
                t++;
            if (occ[n] == 4)
                q++;
        }
        if (d.PairCountForbidden[p] == 1 || d.TripleCountForbidden[t] == 1 || d.QuadCountForbidden[q] == 1)
            return false;
    }
    return true;
}

// Every row of the marked horses, race 8 turning fastest. Stops once
// `stopAfterRows` rows are kept (negative: never).
inline Run Enumerate(const SharedData& d, const ReductionSwitches& sw, bool keepRows,
                     std::int64_t stopAfterRows = -1)
{
    Run out;
    const Limits L = Prepare(d, sw);
    Row cur{}, first{};
    for (int r = 1; r <= 8; ++r) {
        // The downward scan leaves first[r] at the lowest marked number; a race with no marks
        // yields an empty Run.
        for (int h = 15; h >= 1; --h)
            if (d.HorseGroups[r][0][h] != 0)
                first[r] = static_cast<std::uint8_t>(h);
        if (first[r] == 0)
            return out;
        cur[r] = first[r];
    }
    for (;;) {
        if (Keeps(d, L, cur)) {
            out.kept++;
            for (int r = 1; r <= 8; ++r)
                out.share[r][cur[r]]++;
            if (keepRows)
                out.rows.push_back(cur);
            // kept is at least 1 at this point, so a stopAfterRows of 0 or below never stops the
            // walk.
            if (out.kept == stopAfterRows)
                return out;
        }
        // Race 8 advances to its next marked number. When it has none, it resets to its first
        // number and carries into race 7, and so on. A carry out of race 1 ends the walk, so race
        // 7 {1,2} with race 8 {3,4} visits (1,3), (1,4), (2,3), (2,4).
        int r = 8;
        for (;;) {
            int next = 0;
            for (int h = cur[r] + 1; h <= 15 && next == 0; ++h)
                if (d.HorseGroups[r][0][h] != 0)
                    next = h;
            if (next != 0) {
                cur[r] = static_cast<std::uint8_t>(next);
                break;
            }
            cur[r] = first[r];
            if (--r == 0)
                return out;
        }
    }
}

// 100 x part / total rounded to the nearest whole number, halves to even.
inline std::int32_t Percent(std::int64_t part, std::int64_t total)
{
    // 100 * part is computed in int64. For example 1/8 gives 12.5, which rounds to 12; 3/8 gives
    // 37.5, which rounds to 38; 2/3 gives 66.67, which rounds to 67.
    if (total == 0)
        return 0;
    const long double q = static_cast<long double>(100 * part) / static_cast<long double>(total);
    const long double whole = std::floor(q);
    const long double frac = q - whole;
    std::int64_t result = static_cast<std::int64_t>(whole);
    if (frac > 0.5L || (frac == 0.5L && result % 2 != 0))
        result++;
    return static_cast<std::int32_t>(result);
}

// low climbs to the next dead slot, and high descends to the last alive entry above it, which is
// copied down in all nine columns and marked dead. No alive entry is left above the returned
// index, but the index can include dead slots at its end: alive, dead, dead with n = 3 returns 2.
inline int CompactMergeTable(SharedData& d, int n)
{
    RowTable& t = d.CouponMergeTable;
    int low = 0, high = n + 1;
    while (true) {
        low++;
        if (low > n)
            return n;
        if (t[0][low] == 0) {
            while (true) {
                high--;
                if (!(high > low) || t[0][high] != 0)
                    break;
            }
            if (high > low) {
                for (int k = 0; k <= 8; ++k)
                    t[k][low] = t[k][high];
                t[0][high] = 0;
            }
        }
        if (!(high > low))
            return low < n ? low : n;
    }
}

// The steps before the passes: the copy of the single rows, the work order
// and the work table of cells, every entry alive.
inline void StartPacking(SharedData& d, int order[9])
{
    // The columns are ordered by ascending count of marked horses, with ties going to the lower
    // race. Column 8, the race with the most horses, is united in the first pass.
    d.SingleRowCopy.copyFrom(d.RowStore, d.RowStore.capacity());  // the whole table
    int count[9] = {};
    for (int r = 1; r <= 8; ++r)
        for (int h = 1; h <= 15; ++h)
            if (d.HorseGroups[r][0][h] != 0)
                count[r]++;
    bool chosen[9] = {};
    for (int k = 1; k <= 8; ++k) {
        int best = 0;
        for (int r = 1; r <= 8; ++r)
            if (!chosen[r] && (best == 0 || count[r] < count[best]))
                best = r;
        chosen[best] = true;
        order[k] = best;
    }
    RowTable& t = d.CouponMergeTable;
    for (int i = 1; i <= d.RowCount; ++i) {
        for (int k = 1; k <= 8; ++k)
            t[k][i] = CouponCell::OfStartNumber(d.RowStore[order[k]][i]);
        // Column 0 is the alive flag. CouponCount falls by one for each union, so at the end it is
        // the number of alive entries.
        t[0][i] = 1;
    }
    d.CouponCount = d.RowCount;
}

// The coupons written back into the store.
inline void FinishPacking(SharedData& d, const int order[9])
{
    const RowTable& t = d.CouponMergeTable;
    // Only coupons 1..CouponCount are written back, each column under its own race; rows above
    // keep their old values.
    for (int k = 1; k <= 8; ++k)
        for (int i = 1; i <= d.CouponCount; ++i)
            d.RowStore[order[k]][i] = t[k][i];
}

inline void MergeRowsToCoupons(SharedData& d)
{
    int order[9] = {};
    StartPacking(d, order);
    RowTable& t = d.CouponMergeTable;
    int n = d.RowCount;
    // Pass p unites along column 9 - p, from 8 down to 1. Later passes compare cells that are
    // already united, so entries whose united column-8 cells are equal can merge again in column
    // 7.
    for (int p = 1; p <= 8; ++p) {
        const int u = 9 - p;
        for (int i = 1; i <= n - 1; ++i) {
            if (t[0][i] == 0)
                continue;
            for (int j = i + 1; j <= n; ++j) {
                if (t[0][j] == 0)
                    continue;
                bool same = true;
                for (int k = 1; k <= 8 && same; ++k)
                    if (k != u && t[k][i] != t[k][j])
                        same = false;
                // Entry i stays alive and keeps scanning, so every later entry equal to it outside
                // column u gathers into i.
                if (same) {
                    t[u][i] = UniteCouponCells(t[u][i], t[u][j]);
                    t[0][j] = 0;
                    d.CouponCount--;
                }
            }
        }
        n = Reference::CompactMergeTable(d, n);
    }
    FinishPacking(d, order);
}

// The packer with one hash table per pass over every entry: each group of
// alive entries that agree in all columns but u is found through the hash of
// those seven cells and united into its lowest-numbered entry.
inline void OneTableMergeRowsToCoupons(SharedData& d)
{
    // The key holds the seven cells other than u. Column u is left out, so uniting into it during
    // the pass never changes a key that is already stored.
    struct Key {
        std::int32_t cell[7];
        bool operator==(const Key& o) const { return std::memcmp(cell, o.cell, sizeof cell) == 0; }
    };
    const auto hash = [](const Key& k) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::int32_t c : k.cell) {
            h ^= static_cast<std::uint32_t>(c);
            h *= 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return h;
    };
    int order[9] = {};
    StartPacking(d, order);
    RowTable& t = d.CouponMergeTable;
    int n = d.RowCount;
    std::vector<Key> keys(static_cast<std::size_t>(n) + 1);
    std::vector<std::int32_t> table;
    for (int p = 1; p <= 8; ++p) {
        const int u = 9 - p;
        for (int i = 1; i <= n; ++i) {
            int w = 0;
            for (int k = 1; k <= 8; ++k)
                if (k != u)
                    keys[i].cell[w++] = t[k][i];
        }
        // The size is a power of two at least twice n, so the mask replaces a modulo and the table
        // is at most half full; for example n = 5 gives 16. Value 0 marks an empty slot, because
        // entries start at 1.
        const std::size_t size = std::bit_ceil(static_cast<std::size_t>(n) * 2 + 2);
        table.assign(size, 0);
        for (int i = 1; i <= n; ++i) {
            if (t[0][i] == 0)
                continue;
            for (std::size_t s = hash(keys[i]) & (size - 1);; s = (s + 1) & (size - 1)) {
                const std::int32_t first = table[s];
                if (first == 0) {
                    table[s] = i;
                    break;
                }
                // Entries are inserted in rising order, so the entry found first is the
                // lowest-numbered one in its group.
                if (keys[first] == keys[i]) {
                    t[u][first] = UniteCouponCells(t[u][first], t[u][i]);
                    t[0][i] = 0;
                    d.CouponCount--;
                    break;
                }
            }
        }
        n = Reference::CompactMergeTable(d, n);
    }
    FinishPacking(d, order);
}

}  // namespace Reference
