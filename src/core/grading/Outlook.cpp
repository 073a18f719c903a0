/*
 * Grades the system's single rows against the marked winners. ComputeOutlook counts each row's
 * correct picks so far and tallies the next-race picks of the best rows. PrepareSingleRows makes
 * SingleRowCopy hold the coupons' expanded rows, and CountRowsOneMoreRight counts the rows that a
 * tried winner would lift by exactly one right. SingleRowCopy[r][k] is row k's pick in race r, and
 * ComputeOutlook uses its row 0 as the per-row count. The other two functions read SingleRowCopy
 * and RowCount as PrepareSingleRows leaves them.
 */
#include "grading/Outlook.h"

#include <algorithm>

#include "core/CouponCell.h"
#include "grading/ReserveOrder.h"

namespace {
// Single rows beyond the table's capacity do not exist.
int RowsOf(const SharedData& d) { return std::clamp(d.RowCount, 0, d.SingleRowCopy.capacity()); }
}  // namespace

OutlookResult ComputeOutlook(SharedData& d, int lastRace, int rowCount)
{
    OutlookResult out;
    // Clamped to 1..Races - 1 so that race n + 1 still exists for the tally; lastRace 8 counts
    // races 1..7 and tallies race 8.
    const int n = std::clamp(lastRace, 1, Races - 1);
    // A caller's count is capped at the table capacity but not raised to zero, so a count of 0 or
    // less walks no rows.
    const int rows = rowCount < 0 ? RowsOf(d) : std::min(rowCount, d.SingleRowCopy.capacity());
    // Row 0 of SingleRowCopy is scratch space: it is overwritten with the per-row correct counts,
    // which is why d is not const.
    int32* count = d.SingleRowCopy[0];
    for (int k = 1; k <= rows; ++k)
        count[k] = 0;
    for (int j = 1; j <= n; ++j) {
        const int32 winner = d.CorrectRow[j];
        // A race without a marked winner (0) adds nothing to any row.
        if (winner == 0)
            continue;
        const int32* picks = d.SingleRowCopy[j];
        for (int k = 1; k <= rows; ++k)
            count[k] += picks[k] == winner ? 1 : 0;
    }
    for (int k = 1; k <= rows; ++k)
        out.best = std::max(out.best, int(count[k]));
    const int32* next = d.SingleRowCopy[n + 1];
    for (int k = 1; k <= rows; ++k) {
        const int32 h = next[k];
        // Only rows tying with the best count are tallied, and a pick outside 1..MaxStartNr is
        // skipped so the index into tally stays in range.
        if (count[k] == out.best && h >= 1 && h <= MaxStartNr)
            ++out.tally[h];
    }
    return out;
}

namespace {

// Spreads a row key over all 64 bits, so that summing the mixed keys gives a fingerprint of a set
// of rows that does not depend on their order.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One row's start numbers packed four bits a race.
std::uint64_t RowKey(const int (&h)[9])
{
    // Race 1 lands in the highest of the eight four-bit fields; a value above 15 keeps only its
    // low four bits.
    std::uint64_t key = 0;
    for (int r = 1; r <= Races; ++r)
        key = (key << 4) | std::uint64_t(h[r] & 15);
    return key;
}

// Calls visit(h) for every row of every coupon, race 8 turning fastest;
// stops when visit returns false.
template <typename Visit>
void ForEachCouponRow(const SharedData& d, Visit visit)
{
    // Coupons past the store's capacity are not read.
    const int last = std::min(d.CouponCount, d.RowStore.capacity());
    for (int k = 1; k <= last; ++k) {
        int horses[9][16], count[9] = {};
        bool empty = false;
        for (int r = 1; r <= Races; ++r) {
            const std::uint16_t bits = CouponCell::Decode(d.RowStore[r][k]);
            for (int h = 1; h <= MaxStartNr; ++h)
                if ((bits >> h) & 1u)
                    horses[r][count[r]++] = h;
            empty = empty || count[r] == 0;
        }
        // A coupon with any race lacking a marked horse yields no rows at all.
        if (empty)
            continue;
        int at[9] = {}, h[9] = {};
        for (;;) {
            for (int r = 1; r <= Races; ++r)
                h[r] = horses[r][at[r]];
            if (!visit(h))
                return;
            // Odometer step: race 8 advances first and carries into earlier races when it wraps.
            // With two horses in race 8 and one in every other race, the coupon yields two rows,
            // and r reaches 0 after the second.
            int r = Races;
            while (r >= 1 && ++at[r] == count[r]) {
                at[r] = 0;
                --r;
            }
            if (r == 0)
                break;
        }
    }
}

}  // namespace

int PrepareSingleRows(SharedData& d)
{
    const int capacity = d.SingleRowCopy.capacity();
    std::int64_t couponRows = 0;
    std::uint64_t couponPrint = 0;
    // The first pass only fingerprints the coupons' rows; returning false at capacity + 1 rows
    // stops the walk, so couponRows above capacity means too many rows.
    ForEachCouponRow(d, [&](const int (&h)[9]) {
        couponPrint += Mix(RowKey(h));
        return ++couponRows <= capacity;
    });
    // The table stays only if the row count equals RowCount and the fingerprint sums agree; the
    // sum ignores order, so the same rows in another order also stay.
    if (couponRows == d.RowCount && couponRows <= capacity) {
        std::uint64_t singlePrint = 0;
        for (int k = 1; k <= d.RowCount; ++k) {
            int h[9] = {};
            for (int r = 1; r <= Races; ++r)
                h[r] = d.SingleRowCopy[r][k];
            singlePrint += Mix(RowKey(h));
        }
        if (singlePrint == couponPrint)
            return d.RowCount;
    }
    // Otherwise the coupons are expanded in walk order, stopping once capacity rows are written;
    // the return value is the number written.
    int k = 0;
    ForEachCouponRow(d, [&](const int (&h)[9]) {
        if (k == capacity)
            return false;
        ++k;
        for (int r = 1; r <= Races; ++r)
            d.SingleRowCopy[r][k] = h[r];
        return true;
    });
    return k;
}

int32 CountRowsOneMoreRight(const SharedData& d, int nextRace, int rightsSoFar, int triedWinner)
{
    const int rows = RowsOf(d);
    int32 result = 0;
    for (int k = 1; k <= rows; ++k) {
        int correct = 0;
        for (int r = 1; r <= Races; ++r) {
            // Each pick goes through SubstitutePick with reserve positions 1..8, so a scratched
            // pick counts as the horse that stands for it, and a pick left with no runner (0) is
            // never correct.
            const int pick = SubstitutePick(d, r, d.SingleRowCopy[r][k], 8);
            // Only nextRace takes the tried winner; every other race uses its marked winner, and 0
            // there counts for no row.
            const int winner = r == nextRace ? triedWinner : d.CorrectRow[r];
            correct += (pick != 0 && winner != 0 && pick == winner) ? 1 : 0;
        }
        // Exactly one more right: rows already above rightsSoFar + 1 are not counted.
        result += correct == rightsSoFar + 1 ? 1 : 0;
    }
    return result;
}
