/*
 * Decides which eight-race rows of marked horses survive the reduction conditions, and writes or
 * counts them. RowPasses tests one complete row against a RowTestSetup that PrepareRowTest derives
 * from the shared data. ReduceSystem instead builds a Plan of per-race tables and suffix bounds. A
 * Walker then visits the rows race by race like an odometer, carrying each race's partial state,
 * pruning subtrees that no completion can pass and settling race 8 for a whole prefix at once as a
 * bit mask. The walk runs inline, or split into prefix subtrees on worker threads whose rows the
 * calling thread merges in row order into RowStore, together with each horse's share of the kept
 * rows.
 */
#include "reduction/ReductionEngine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// ---------------------------------------------------------------------------
// The row test on one row.

RowTestGates EnumerationGates(const SharedData& d, const ReductionSwitches& switches)
{
    // The winner-count test is always on; group conditions are on when ConditionCells[0][0][c] is
    // nonzero for some c, and the other gates follow the switches.
    RowTestGates g;
    g.winnerCounts = true;
    g.groupConditions = false;
    for (int c = 1; c <= MaxConditions; ++c)
        if (d.ConditionCells[0][0][c] != 0)
            g.groupConditions = true;
    g.startNumberConditions = switches.startNumberConditions;
    g.pointsConditions = switches.pointsConditions;
    g.payoutInterval = switches.payoutInterval;
    g.otherConditions = switches.otherConditions;
    return g;
}

namespace {

long double PowerOfTen(int exponent)
{
    // The editors offer 0, 3, ..., 15; anything else is still a power of ten.
    exponent = std::clamp(exponent, -4000, 4000);
    // Built by repeated multiplication or division in long double, so 3 gives 1000 and -2 gives
    // 0.01; the clamp bounds both loops.
    long double p = 1.0L;
    for (int i = 0; i < exponent; ++i)
        p *= 10.0L;
    for (int i = 0; i > exponent; --i)
        p /= 10.0L;
    return p;
}

// A row's estimated payout for eight correct is PayoutScale / (2 x P) kr, P the
// product of its betting percentages; the constant is held in extended precision.
constexpr long double PayoutScale = 2275000000000000.0L;

// The percentage product at which the estimate equals the limit.
double PayoutThreshold(int32 limit)
{
    // Example: a limit of 1000 kr gives 2275000000000000 / 2000 = 1137500000000; a row whose
    // percentage product exceeds that has an estimated payout below 1000 kr.
    return static_cast<double>(PayoutScale / (2.0L * static_cast<long double>(limit)));
}

}  // namespace

// Collects the active start-number conditions in order, turns each points product's mantissa and
// exponent into bounds, and sets up the payout thresholds; RowPasses and the enumeration planners
// both read the result.
RowTestSetup PrepareRowTest(const SharedData& d, const RowTestGates& gates)
{
    RowTestSetup s;
    s.gates = gates;
    for (int c = 1; c <= MaxConditions; ++c)
        if (d.StartNrCondActive[c] == 1)
            s.activeStartNr[s.activeStartNrCount++] = c;
    for (int c = 1; c <= MaxConditions; ++c) {
        // Example: mantissa 25 and exponent 3 give 25000; the product is formed in long double and
        // only then rounded to double.
        s.productHigh[c] = static_cast<double>(static_cast<long double>(d.PointsProductMaxMantissa[c]) *
                                               PowerOfTen(d.PointsProductMaxExponent[c]));
        s.productLow[c] = static_cast<double>(static_cast<long double>(d.PointsProductMinMantissa[c]) *
                                              PowerOfTen(d.PointsProductMinExponent[c]));
    }
    // A betting percentage of 0 is counted as 1, so a zero percentage never makes a row's product
    // 0. Without loaded percentages both payout limits stay out of force.
    if (d.BetPercentLoaded == 1) {
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                s.workingPercent[r][h] = d.BetPercent[r][h] == 0 ? 1 : d.BetPercent[r][h];
        if (gates.payoutInterval) {
            s.payoutLowInForce = d.PayoutMin > 0 && d.PayoutMin <= MaxPayout;
            // The maximum at its largest value is no limit.
            s.payoutHighInForce = d.PayoutMax > 0 && d.PayoutMax < MaxPayout;
        }
    }
    // Thresholds are computed only for limits in force, which are positive, so no division by a
    // zero limit takes place.
    if (s.payoutLowInForce)
        s.payoutLowThreshold = PayoutThreshold(d.PayoutMin);
    if (s.payoutHighInForce)
        s.payoutHighThreshold = PayoutThreshold(d.PayoutMax);
    return s;
}

namespace {

bool StartNrCountDrops(const SharedData& d, int k, int c)
{
    // The count k of races meeting start-number condition c drops the row when that count is
    // forbidden and not disabled.
    return d.StartNrCondDisabled[k][c] == 0 && d.StartNrCondForbidden[k][c] == 1;
}

bool GroupCountDrops(const SharedData& d, int k, int c)
{
    // ConditionCounts[k][c] set to 1 marks k races meeting group condition c as a count that drops
    // the row, unless it is disabled.
    return d.ConditionCountDisabled[k][c] == 0 && d.ConditionCounts[k][c] == 1;
}

bool NumberGroupDrops(const SharedData& d, int s, int sum)
{
    // Require drops a sum outside [min, max], Remove drops one inside. Example: min 2, max 3 and a
    // sum of 4 is outside, so Require drops the row and Remove keeps it.
    const bool outside = sum > d.NumberGroupMax[s] || sum < d.NumberGroupMin[s];
    return (d.NumberGroupRequire[s] == 1 && outside) || (d.NumberGroupRemove[s] == 1 && !outside);
}

// A number group is in force wherever its slot lies among the 20 that the
// editor offers: NumberGroupCount only counts them.
bool NumberGroupInForce(const SharedData& d, int s)
{
    return d.NumberGroupRequire[s] == 1 || d.NumberGroupRemove[s] == 1;
}

// The histogram tests of the other conditions: hist[k] is how many start
// numbers occur in exactly k races.
bool SameNumberDrops(const SharedData& d, const int hist[10])
{
    int repeated = 0;
    // Forbidding a k from 2 to 8 drops any row in which some start number occurs in exactly k
    // races.
    for (int k = 2; k <= 8; ++k) {
        if (d.SameNumberForbidden[k] == 1 && hist[k] > 0)
            return true;
        repeated += hist[k];
    }
    // Forbidding 1 drops rows in which no start number occurs in two races or more.
    return d.SameNumberForbidden[1] == 1 && repeated == 0;
}

bool HistogramDrops(const SharedData& d, const int hist[10])
{
    // hist[2], hist[3] and hist[4] count the numbers occurring in exactly two, three and four
    // races; a forbidden count of any of them drops the row.
    return SameNumberDrops(d, hist) || d.PairCountForbidden[hist[2]] == 1 || d.TripleCountForbidden[hist[3]] == 1 ||
           d.QuadCountForbidden[hist[4]] == 1;
}

// "k par": Krav (1) keeps only rows with exactly k start numbers that occur
// more than once, Ta bort (2) drops them. Only the low byte is the rule.
bool PairRuleDrops(const SharedData& d, const int hist[10])
{
    // pairs counts the start numbers occurring in more than one race; rules 1..3 are each applied
    // in turn.
    int pairs = 0;
    for (int k = 2; k <= 8; ++k)
        pairs += hist[k];
    for (int k = 1; k <= 3; ++k) {
        const int rule = static_cast<std::uint8_t>(d.PairRule[k]);
        if ((rule == 1 && pairs != k) || (rule == 2 && pairs == k))
            return true;
    }
    return false;
}

bool ProductDrops(double value, double high, double low, int32 require)
{
    // Require 1 drops a value outside [low, high], require 0 drops one inside, and any other
    // require never drops. Example: high 100, low 10 and value 120 is outside, so require 1 drops
    // and require 0 keeps.
    const bool outside = value > high || value < low;
    return require == (outside ? 1 : 0);
}

bool SumDrops(int32 value, int32 max, int32 min, int32 require)
{
    // The same rule on integer sums, bounds included: with max 20 and min 10 a sum of 20 is
    // inside.
    const bool outside = value > max || value < min;
    return require == (outside ? 1 : 0);
}

}  // namespace

bool RowPasses(const SharedData& d, const RowTestSetup& s, const std::uint8_t h[9])
{
    // Tests the start numbers h[1..s.races] in a fixed order and returns false at the first
    // condition that drops the row; g holds each race's horse group.
    int g[9] = {};
    for (int r = 1; r <= s.races; ++r)
        g[r] = d.HorseGroups[r][0][h[r]];

    if (s.gates.winnerCounts) {
        // n[grp] is how many races have a horse of group grp; WinnerCountAllowed[n][grp] must be
        // nonzero for every group, so a group absent from the row is tested with n = 0.
        int n[5] = {};
        for (int r = 1; r <= s.races; ++r)
            if (g[r] >= 1 && g[r] <= 4)
                ++n[g[r]];
        for (int grp = 1; grp <= Groups; ++grp)
            if (d.WinnerCountAllowed[n[grp]][grp] == 0)
                return false;
    }
    if (s.gates.groupConditions) {
        for (int c = 1; c <= MaxConditions; ++c) {
            if (d.ConditionCells[0][0][c] == 0)
                continue;
            // k is the number of races whose horse's group carries a mark for condition c.
            int k = 0;
            for (int r = 1; r <= s.races; ++r)
                k += d.ConditionCells[r][g[r]][c] == 1;
            if (GroupCountDrops(d, k, c))
                return false;
        }
    }
    if (s.gates.startNumberConditions) {
        for (int i = 0; i < s.activeStartNrCount; ++i) {
            const int c = s.activeStartNr[i];
            int k = 0;
            for (int r = 1; r <= s.races; ++r)
                k += d.StartNrCondMarks[r][h[r]][c] == 1;
            if (StartNrCountDrops(d, k, c))
                return false;
        }
    }
    if (s.gates.pointsConditions) {
        for (int c = 1; c <= MaxConditions; ++c) {
            if (d.PointsConditionActive[c] != 1)
                continue;
            if (d.PointsSumActive[c] == 1) {
                // The sum counts every value, while the product counts a value of 0 as 1: values
                // 3, 0 and 2 give a sum of 5 and a product of 6.
                int32 sum = 0;
                for (int r = 1; r <= s.races; ++r)
                    sum += d.PointsConditionValues[r][h[r]][c];
                if (SumDrops(sum, d.PointsSumMax[c], d.PointsSumMin[c], d.PointsSumRequire[c]))
                    return false;
            }
            if (d.PointsProductActive[c] == 1) {
                double product = 1.0;
                for (int r = 1; r <= s.races; ++r) {
                    const int v = d.PointsConditionValues[r][h[r]][c];
                    product *= v == 0 ? 1.0 : static_cast<double>(v);
                }
                if (ProductDrops(product, s.productHigh[c], s.productLow[c], d.PointsProductRequire[c]))
                    return false;
            }
        }
    }
    if (s.payoutLowInForce || s.payoutHighInForce) {
        // A p below the maximum's threshold means an estimated payout above the maximum, and a p
        // above the minimum's threshold one below the minimum.
        double p = 1.0;
        for (int r = 1; r <= s.races; ++r)
            p *= static_cast<double>(s.workingPercent[r][h[r]]);
        if ((s.payoutHighInForce && p < s.payoutHighThreshold) || (s.payoutLowInForce && p > s.payoutLowThreshold))
            return false;
    }
    if (s.gates.otherConditions) {
        // occ[n] is how many races have start number n; NumberCountForbidden is also read at occ
        // 0, so a number absent from the row can drop it.
        int occ[16] = {};
        for (int r = 1; r <= s.races; ++r)
            if (h[r] >= 1 && h[r] <= MaxStartNr)
                ++occ[h[r]];
        for (int n = 1; n <= MaxStartNr; ++n)
            if (d.NumberCountForbidden[n][occ[n]] == 1)
                return false;
        for (int slot = 1; slot <= NumberGroupSlots; ++slot) {
            if (!NumberGroupInForce(d, slot))
                continue;
            // A number group's sum is the races whose start number belongs to the group: members 1
            // and 2 with start numbers 1, 1, 2 and five non-members give 3.
            int sum = 0;
            for (int n = 1; n <= MaxStartNr; ++n)
                if (d.NumberGroupMembers[n][slot] == 1)
                    sum += occ[n];
            if (NumberGroupDrops(d, slot, sum))
                return false;
        }
        // hist[0] counts the start numbers absent from the row, and odd is the number of races
        // with an odd start number.
        int hist[10] = {};
        int odd = 0;
        for (int n = 1; n <= MaxStartNr; ++n) {
            ++hist[occ[n]];
            if (n % 2 == 1)
                odd += occ[n];
        }
        // With the pair rule, PairRuleDrops takes the place of the pair, triple and quad counts;
        // the same-number tests apply either way.
        if (s.pairRule ? SameNumberDrops(d, hist) || PairRuleDrops(d, hist) : HistogramDrops(d, hist))
            return false;
        if (d.OddCountForbidden[odd] == 1)
            return false;
    }
    return true;
}

int32 SharePercent(int64 part, int64 total)
{
    // Rounds 100 * part / total to the nearest integer: part 1 of 8 is 12.5 and gives 12, part 3
    // of 8 is 37.5 and gives 38; a total of 0 or less gives 0.
    if (total <= 0)
        return 0;
    const long double q = static_cast<long double>(100 * part) / static_cast<long double>(total);
    return static_cast<int32>(std::llrint(q));  // the default rounding: halves to even
}

// ---------------------------------------------------------------------------
// The enumeration.
//
// The walk keeps, for each race along the odometer, what races 1..r give
// (group tuple, per-condition counts and sums, products in race order, number
// occurrences). A subtree is skipped when no completion can pass; for a fixed
// prefix of races 1..7 every stage yields the set of race-8 horses that pass as
// a bit mask, so a row costs little more than writing it.

namespace {

using Mask = std::uint16_t;  // bit h for start number h

constexpr int StatePad = MaxConditions;

// Everything the enumeration precomputes before the walk: the marked horses per race, tables
// indexed by partial counts, and bounds on what the remaining races can add. BuildPlan fills it
// and Walker only reads it.
struct Plan {
    bool storing = false;
    // n[r] horses of race r, horse[r][0..n[r]) their start numbers in ascending order, marked[r]
    // the same as a bit mask.
    int n[9] = {};
    std::uint8_t horse[9][16] = {};
    Mask marked[9] = {};

    // Winner counts and group conditions: both depend on the groups only.
    std::vector<std::uint8_t> reach[9];  // [r][group tuple of races 1..r]: some completion passes
    std::vector<Mask> groupLeaf;         // [tuple of races 1..7]: race-8 horses that complete a pass
    std::uint8_t groupDigit[9][16] = {}; // group - 1

    // Start-number conditions (active ones, in order).
    int sn = 0;
    std::vector<std::uint8_t> snMark;  // [(r * 16 + h) * sn + i]
    Mask snOk[MaxConditions] = {};     // bit k: a final count k does not drop
    // Least and most that races r+1..8 add to the count of condition i; index 8 holds 0.
    std::uint8_t snMinAdd[9][MaxConditions] = {};
    std::uint8_t snMaxAdd[9][MaxConditions] = {};
    // snLeaf[i][k7]: the race-8 horses that leave condition i's count allowed after a count of k7
    // in races 1..7.
    Mask snLeaf[MaxConditions][9] = {};

    // Points conditions (active ones, in order).
    struct Points {
        bool sum = false, product = false;
        int32 sumMax = 0, sumMin = 0, sumRequire = 0, productRequire = 0;
        double high = 0, low = 0;
        int32 leafBase = 0;  // offset of this condition's sum table
        // The leafSize masks of ptSumLeaf from leafBase, one for each sum of races 1..7.
        int32 leafSize = 0;
    };
    int pt = 0;
    Points points[MaxConditions];
    std::vector<std::uint8_t> ptValue;  // [(r * 16 + h) * pt + j]
    std::vector<double> ptFactor;       // the same with 0 counted as 1
    // Bounds of the points sums over races r+1..8, and per race the least and largest factor among
    // its marked horses.
    int32 ptSumMinAdd[9][MaxConditions] = {};
    int32 ptSumMaxAdd[9][MaxConditions] = {};
    double ptFactorMin[9][MaxConditions] = {};
    double ptFactorMax[9][MaxConditions] = {};
    std::vector<Mask> ptSumLeaf;  // per condition: [sum of races 1..7] -> race-8 horses that pass

    // Payout interval.
    bool payLow = false, payHigh = false, payPrune = false;
    // Payout thresholds, each horse's working percentage, and per race its least and largest over
    // the marked horses; payPrune allows bounds along the walk only when every marked percentage
    // is positive.
    double tLow = 0, tHigh = 0;
    double percent[9][16] = {};
    double percentMin[9] = {}, percentMax[9] = {};

    // Other conditions.
    bool other = false;
    std::uint8_t ncf[16][10] = {};  // NumberCountForbidden, [n][9] spare
    // ncfAny and histAny tell whether any count or histogram rule is set, so the leaf skips those
    // tests otherwise.
    bool ncfAny = false;
    bool histAny = false;
    bool same[9] = {};
    bool pairs[5] = {}, triples[3] = {}, quads[3] = {};
    int groupSlots = 0;
    // Membership and allowed sums of the number groups in force, compacted to indices
    // 0..groupSlots-1.
    std::uint8_t member[16][NumberGroupSlots] = {};
    Mask ngOk[NumberGroupSlots] = {};
    std::uint8_t ngMinAdd[9][NumberGroupSlots] = {};
    std::uint8_t ngMaxAdd[9][NumberGroupSlots] = {};
    Mask ngLeaf[NumberGroupSlots][9] = {};
    // oddOk bit m: m races with an odd start number is allowed; counts 0..8 all allowed by
    // default.
    Mask oddOk = 0x1FF;
    bool oddAny = false;
    std::uint8_t oddMinAdd[9] = {}, oddMaxAdd[9] = {};
    Mask oddLeaf[9] = {};
};

// Bits lo..hi of a mask (both within 0..15).
inline Mask RangeBits(int lo, int hi) { return static_cast<Mask>(((2u << hi) - 1u) & ~((1u << lo) - 1u)); }

// Finds which group tuples can still pass winner counts and group conditions. A depth-first walk
// over the groups the marked horses have sets reach[r][idx] for each tuple of races 1..r, idx
// holding group - 1 in two bits a race with race 1 most significant; a tuple is reachable when one
// of its eight-race completions passes.
void PlanGroups(const SharedData& d, const RowTestGates& gates, Plan& p)
{
    // Groups that some marked horse of the race has.
    bool available[9][5] = {};
    for (int r = 1; r <= Races; ++r)
        for (int k = 0; k < p.n[r]; ++k)
            available[r][d.HorseGroups[r][0][p.horse[r][k]]] = true;

    std::vector<int> inUse;
    if (gates.groupConditions)
        for (int c = 1; c <= MaxConditions; ++c)
            if (d.ConditionCells[0][0][c] != 0)
                inUse.push_back(c);

    // reach[r] has 4^r entries, one for every tuple whether or not the marks allow it; entries
    // never visited stay 0.
    for (int r = 0; r <= Races; ++r)
        p.reach[r].assign(std::size_t(1) << (2 * r), 0);

    // Depth-first over the group tuples that the marks allow.
    int counts[9][5] = {};
    // k[r][i] is how many of races 1..r meet condition inUse[i], counts[r][g] how many have group
    // g. Each level keeps its own row, so a child's update leaves its parent's values intact for
    // the next sibling.
    std::vector<std::vector<std::uint8_t>> k(9, std::vector<std::uint8_t>(inUse.size(), 0));
    struct Walk {
        const SharedData& d;
        const RowTestGates& gates;
        Plan& p;
        const bool (&available)[9][5];
        const std::vector<int>& inUse;
        int (&counts)[9][5];
        std::vector<std::vector<std::uint8_t>>& k;

        void go(int r, std::uint32_t idx)
        {
            // At race 8 the full tuple is tested as RowPasses tests these two gates.
            if (r == Races) {
                bool pass = true;
                if (gates.winnerCounts)
                    for (int g = 1; g <= Groups; ++g)
                        pass = pass && d.WinnerCountAllowed[counts[r][g]][g] != 0;
                for (std::size_t i = 0; pass && i < inUse.size(); ++i)
                    pass = !GroupCountDrops(d, k[r][i], inUse[i]);
                p.reach[r][idx] = pass;
                return;
            }
            const int nr = r + 1;
            for (int g = 1; g <= Groups; ++g) {
                if (!available[nr][g])
                    continue;
                std::memcpy(counts[nr], counts[r], sizeof counts[r]);
                ++counts[nr][g];
                for (std::size_t i = 0; i < inUse.size(); ++i)
                    k[nr][i] = static_cast<std::uint8_t>(k[r][i] + (d.ConditionCells[nr][g][inUse[i]] == 1));
                // Example: groups 2 and then 1 in races 1 and 2 give idx (0 * 4 + 1) * 4 + 0 = 4.
                const std::uint32_t child = idx * 4 + static_cast<std::uint32_t>(g - 1);
                go(nr, child);
                if (p.reach[nr][child])
                    p.reach[r][idx] = 1;
            }
        }
    } walk{d, gates, p, available, inUse, counts, k};
    walk.go(0, 0);

    // byGroup[g] holds the race-8 marked horses of group g; a 7-tuple's leaf mask joins the groups
    // whose completed tuple passes.
    Mask byGroup[5] = {};
    for (int k8 = 0; k8 < p.n[8]; ++k8) {
        const int h = p.horse[8][k8];
        byGroup[d.HorseGroups[8][0][h]] |= static_cast<Mask>(1u << h);
    }
    p.groupLeaf.assign(p.reach[7].size(), 0);
    for (std::size_t idx = 0; idx < p.reach[7].size(); ++idx) {
        if (!p.reach[7][idx])
            continue;
        Mask m = 0;
        for (int g = 1; g <= Groups; ++g)
            if (p.reach[8][idx * 4 + g - 1])
                m |= byGroup[g];
        p.groupLeaf[idx] = m;
    }
    // groupDigit is group - 1 for the tuple index; horses without a group get 0, but only marked
    // horses are walked.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            p.groupDigit[r][h] = static_cast<std::uint8_t>(std::max(0, d.HorseGroups[r][0][h] - 1));
}

// For a table t[r][h] of small counts: per race r, the least and most that
// races r+1..8 can add.
template <typename Value, typename Get>
void SuffixBounds(const Plan& p, Get get, Value (&minAdd)[9], Value (&maxAdd)[9])
{
    // Needs at least one marked horse per race, which BuildPlan ensures before any planner runs.
    // Example: race 8 values {0, 1} and race 7 {1} give minAdd[7] = 0, maxAdd[7] = 1, minAdd[6] =
    // 1 and maxAdd[6] = 2.
    minAdd[Races] = maxAdd[Races] = 0;
    for (int r = Races; r >= 1; --r) {
        Value lo = get(r, p.horse[r][0]), hi = lo;
        for (int k = 1; k < p.n[r]; ++k) {
            const Value v = get(r, p.horse[r][k]);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        minAdd[r - 1] = static_cast<Value>(minAdd[r] + lo);
        maxAdd[r - 1] = static_cast<Value>(maxAdd[r] + hi);
    }
}

void PlanStartNumbers(const SharedData& d, const RowTestSetup& s, Plan& p)
{
    // Tables follow the order of activeStartNr; with the gate off nothing is set and sn stays 0.
    if (!s.gates.startNumberConditions)
        return;
    p.sn = s.activeStartNrCount;
    // The marks of race r, horse h lie together for all sn conditions; the stride is at least 1,
    // so the table exists even with none active.
    p.snMark.assign(std::size_t(9 * 16) * std::max(1, p.sn), 0);
    for (int i = 0; i < p.sn; ++i) {
        const int c = s.activeStartNr[i];
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                p.snMark[(r * 16 + h) * p.sn + i] = d.StartNrCondMarks[r][h][c] == 1;
        for (int k = 0; k <= Races; ++k)
            if (!StartNrCountDrops(d, k, c))
                p.snOk[i] |= static_cast<Mask>(1u << k);
        std::uint8_t lo[9], hi[9];
        SuffixBounds<std::uint8_t>(p, [&](int r, int h) { return p.snMark[(r * 16 + h) * p.sn + i]; }, lo, hi);
        for (int r = 0; r <= Races; ++r) {
            p.snMinAdd[r][i] = lo[r];
            p.snMaxAdd[r][i] = hi[r];
        }
        // Example: with counts 3 and 4 allowed, k7 = 3 lets every race-8 horse pass, while k7 = 4
        // lets only those without the mark pass.
        for (int k7 = 0; k7 <= 7; ++k7) {
            Mask m = 0;
            for (int k8 = 0; k8 < p.n[8]; ++k8) {
                const int h = p.horse[8][k8];
                if (p.snOk[i] & (1u << (k7 + p.snMark[(8 * 16 + h) * p.sn + i])))
                    m |= static_cast<Mask>(1u << h);
            }
            p.snLeaf[i][k7] = m;
        }
    }
}

void PlanPoints(const SharedData& d, const RowTestSetup& s, Plan& p)
{
    // Only conditions that are active and have a sum or product test get an index j, in condition
    // order; Points copies each one's limits so the walk reads no shared data.
    if (!s.gates.pointsConditions)
        return;
    std::vector<int> conds;
    for (int c = 1; c <= MaxConditions; ++c)
        if (d.PointsConditionActive[c] == 1 && (d.PointsSumActive[c] == 1 || d.PointsProductActive[c] == 1))
            conds.push_back(c);
    p.pt = static_cast<int>(conds.size());
    const std::size_t stride = std::max(1, p.pt);
    p.ptValue.assign(9 * 16 * stride, 0);
    p.ptFactor.assign(9 * 16 * stride, 1.0);
    p.ptSumLeaf.clear();
    for (int j = 0; j < p.pt; ++j) {
        const int c = conds[j];
        Plan::Points& q = p.points[j];
        q.sum = d.PointsSumActive[c] == 1;
        q.product = d.PointsProductActive[c] == 1;
        q.sumMax = d.PointsSumMax[c];
        q.sumMin = d.PointsSumMin[c];
        q.sumRequire = d.PointsSumRequire[c];
        q.productRequire = d.PointsProductRequire[c];
        q.high = s.productHigh[c];
        q.low = s.productLow[c];
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h) {
                const int v = d.PointsConditionValues[r][h][c];
                // Values are held in one byte; the factor table counts 0 as 1, as RowPasses does.
                p.ptValue[(r * 16 + h) * stride + j] = static_cast<std::uint8_t>(v);
                p.ptFactor[(r * 16 + h) * stride + j] = v == 0 ? 1.0 : static_cast<double>(v);
            }
        int32 lo[9], hi[9];
        SuffixBounds<int32>(p, [&](int r, int h) { return int32(p.ptValue[(r * 16 + h) * stride + j]); }, lo, hi);
        for (int r = 0; r <= Races; ++r) {
            p.ptSumMinAdd[r][j] = lo[r];
            p.ptSumMaxAdd[r][j] = hi[r];
        }
        // Per race, the least and largest factor among its marked horses, for the product bounds
        // in feasible().
        for (int r = 1; r <= Races; ++r) {
            double fmin = 0, fmax = 0;
            for (int k = 0; k < p.n[r]; ++k) {
                const double f = p.ptFactor[(r * 16 + p.horse[r][k]) * stride + j];
                fmin = k == 0 ? f : std::min(fmin, f);
                fmax = k == 0 ? f : std::max(fmax, f);
            }
            p.ptFactorMin[r][j] = fmin;
            p.ptFactorMax[r][j] = fmax;
        }
        if (q.sum) {
            // Sum of races 1..7 ranges over 0..hi[0] - (most of race 8).
            q.leafBase = static_cast<int32>(p.ptSumLeaf.size());
            // Example: largest sums of races 1..8 adding up to 12 give a table of 13 masks, one
            // for each sum 0..12 of races 1..7.
            q.leafSize = hi[0] + 1;
            p.ptSumLeaf.resize(p.ptSumLeaf.size() + q.leafSize, 0);
            for (int32 g7 = 0; g7 < q.leafSize; ++g7) {
                Mask m = 0;
                for (int k8 = 0; k8 < p.n[8]; ++k8) {
                    const int h = p.horse[8][k8];
                    // Race-8 horse h passes for prefix sum g7 when the full sum g7 plus its value
                    // is not dropped.
                    if (!SumDrops(g7 + p.ptValue[(8 * 16 + h) * stride + j], q.sumMax, q.sumMin, q.sumRequire))
                        m |= static_cast<Mask>(1u << h);
                }
                p.ptSumLeaf[q.leafBase + g7] = m;
            }
        }
    }
}

void PlanPayout(const RowTestSetup& s, Plan& p)
{
    // Copies the thresholds and per-race percentages into the plan; the least and largest
    // percentage of each race bound the product along the walk.
    p.payLow = s.payoutLowInForce;
    p.payHigh = s.payoutHighInForce;
    p.tLow = s.payoutLowThreshold;
    p.tHigh = s.payoutHighThreshold;
    p.payPrune = true;
    for (int r = 1; r <= Races; ++r) {
        for (int h = 1; h <= MaxStartNr; ++h)
            p.percent[r][h] = static_cast<double>(s.workingPercent[r][h]);
        for (int k = 0; k < p.n[r]; ++k) {
            const double v = p.percent[r][p.horse[r][k]];
            // Bounds along the odometer need positive factors.
            if (!(v > 0))
                p.payPrune = false;
            p.percentMin[r] = k == 0 ? v : std::min(p.percentMin[r], v);
            p.percentMax[r] = k == 0 ? v : std::max(p.percentMax[r], v);
        }
    }
}

void PlanOther(const SharedData& d, const RowTestSetup& s, Plan& p)
{
    // Sets flags for NumberCountForbidden and the histogram rules, and, for the number groups in
    // force and the odd count, a mask of allowed totals with suffix bounds and race-8 leaf masks,
    // built as for start-number conditions.
    if (!s.gates.otherConditions)
        return;
    p.other = true;
    for (int n = 1; n <= MaxStartNr; ++n)
        for (int k = 0; k <= Races; ++k) {
            p.ncf[n][k] = d.NumberCountForbidden[n][k] == 1;
            p.ncfAny = p.ncfAny || p.ncf[n][k];
        }
    for (int k = 1; k <= Races; ++k)
        p.same[k] = d.SameNumberForbidden[k] == 1;
    for (int j = 0; j <= 4; ++j)
        p.pairs[j] = d.PairCountForbidden[j] == 1;
    for (int j = 0; j <= 2; ++j) {
        p.triples[j] = d.TripleCountForbidden[j] == 1;
        p.quads[j] = d.QuadCountForbidden[j] == 1;
    }
    // histAny is set when any same-number, pair, triple or quad count is forbidden.
    for (int k = 1; k <= Races; ++k)
        p.histAny = p.histAny || p.same[k];
    for (int j = 0; j <= 4; ++j)
        p.histAny = p.histAny || p.pairs[j] || (j <= 2 && (p.triples[j] || p.quads[j]));

    p.groupSlots = 0;
    for (int slot = 1; slot <= NumberGroupSlots; ++slot) {
        if (!NumberGroupInForce(d, slot))
            continue;
        // i numbers the groups in force consecutively, so the walk loops over groupSlots entries
        // only.
        const int i = p.groupSlots++;
        for (int n = 1; n <= MaxStartNr; ++n)
            p.member[n][i] = d.NumberGroupMembers[n][slot] == 1;
        for (int sum = 0; sum <= Races; ++sum)
            if (!NumberGroupDrops(d, slot, sum))
                p.ngOk[i] |= static_cast<Mask>(1u << sum);
        std::uint8_t lo[9], hi[9];
        SuffixBounds<std::uint8_t>(p, [&](int, int h) { return p.member[h][i]; }, lo, hi);
        for (int r = 0; r <= Races; ++r) {
            p.ngMinAdd[r][i] = lo[r];
            p.ngMaxAdd[r][i] = hi[r];
        }
        for (int s7 = 0; s7 <= 7; ++s7) {
            Mask m = 0;
            for (int k8 = 0; k8 < p.n[8]; ++k8) {
                const int h = p.horse[8][k8];
                if (p.ngOk[i] & (1u << (s7 + p.member[h][i])))
                    m |= static_cast<Mask>(1u << h);
            }
            p.ngLeaf[i][s7] = m;
        }
    }

    // oddAny records whether any odd count is forbidden; without one the leaf skips the odd mask.
    p.oddOk = 0;
    for (int m = 0; m <= Races; ++m) {
        if (d.OddCountForbidden[m] != 1)
            p.oddOk |= static_cast<Mask>(1u << m);
        else
            p.oddAny = true;
    }
    std::uint8_t lo[9], hi[9];
    // Each horse adds 1 to the odd count when its start number is odd.
    SuffixBounds<std::uint8_t>(p, [](int, int h) { return std::uint8_t(h % 2); }, lo, hi);
    std::memcpy(p.oddMinAdd, lo, sizeof lo);
    std::memcpy(p.oddMaxAdd, hi, sizeof hi);
    for (int m7 = 0; m7 <= 7; ++m7) {
        Mask m = 0;
        for (int k8 = 0; k8 < p.n[8]; ++k8) {
            const int h = p.horse[8][k8];
            if (p.oddOk & (1u << (m7 + h % 2)))
                m |= static_cast<Mask>(1u << h);
        }
        p.oddLeaf[m7] = m;
    }
}

std::unique_ptr<Plan> BuildPlan(const SharedData& d, const RowTestSetup& s)
{
    // Lists each race's marked horses, those with a group in 1..Groups, in ascending start number.
    // When a race has none the plan is returned with only these lists: the product of the counts
    // is then 0 and ReduceSystem walks nothing, while every planner may count on each race having
    // a horse.
    auto p = std::make_unique<Plan>();
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d.HorseGroups[r][0][h] >= 1 && d.HorseGroups[r][0][h] <= Groups) {
                p->horse[r][p->n[r]++] = static_cast<std::uint8_t>(h);
                p->marked[r] |= static_cast<Mask>(1u << h);
            }
    for (int r = 1; r <= Races; ++r)
        if (p->n[r] == 0)
            return p;
    PlanGroups(d, s.gates, *p);
    PlanStartNumbers(d, s, *p);
    PlanPoints(d, s, *p);
    PlanPayout(s, *p);
    PlanOther(d, s, *p);
    return p;
}

// What races 1..r of the current path give.
struct State {
    std::uint32_t groups = 0;  // group tuple, race 1 most significant, two bits a race
    double payout = 1.0;
    Mask bad = 0;       // numbers whose present count is forbidden
    Mask badNext = 0;   // numbers whose count plus one is forbidden
    std::uint8_t odd = 0;
    std::uint8_t occ[16] = {};
    std::uint8_t hist[10] = {};  // how many numbers occur exactly k times
    Mask byOcc[10] = {};         // which numbers occur exactly k times
    std::uint8_t ng[NumberGroupSlots] = {};
    // sn, sum and product are indexed by the plan's condition indices, at most MaxConditions of
    // each.
    std::uint8_t sn[StatePad] = {};
    int32 sum[StatePad] = {};
    double product[StatePad] = {};
};

// Walks every row below a prefix race by race, with st_[r] the state of races 1..r and h_[r] the
// current start numbers. Kept rows are summed up the path in sub_ and credited to share for each
// of their horses; each prefix of races 1..7 reached, and each pruned subtree, goes to the sink,
// whose false return stops the walk.
template <class Sink>
class Walker {
public:
    Walker(const Plan& plan, Sink& sink) : p_(plan), sink_(sink)
    {
        State& s = st_[0];
        // At first every start number occurs 0 times: hist[0] is 15, byOcc[0] holds bits 1..15,
        // and bad and badNext read the forbidden flags at counts 0 and 1.
        s.hist[0] = MaxStartNr;
        s.byOcc[0] = 0xFFFE;
        for (int n = 1; n <= MaxStartNr; ++n) {
            if (p_.ncf[n][0])
                s.bad |= static_cast<Mask>(1u << n);
            if (p_.ncf[n][1])
                s.badNext |= static_cast<Mask>(1u << n);
        }
        for (int j = 0; j < p_.pt; ++j)
            s.product[j] = 1.0;
    }

    // Walks every row below the start numbers prefix[1..depth] of races 1..depth.
    void run(int depth, const std::uint8_t* prefix)
    {
        // Applies the prefix and returns at once, counting nothing, when it already cannot pass.
        for (int r = 1; r <= depth; ++r) {
            h_[r] = prefix[r];
            apply(r, prefix[r]);
            if (!feasible(r))
                return;
        }
        descend(depth);
        // Rows kept below the prefix are credited to its horses here, as descend only credits
        // races deeper than depth.
        const int64 kept = sub_[depth];
        sub_[depth] = 0;
        total += kept;
        for (int r = 1; r <= depth; ++r)
            share[r][h_[r]] += kept;
    }

    int64 share[9][16] = {};
    int64 total = 0;
    bool stopped = false;

private:
    void descend(int r)
    {
        const int nr = r + 1;
        for (int k = 0; k < p_.n[nr]; ++k) {
            const std::uint8_t h = p_.horse[nr][k];
            h_[nr] = h;
            apply(nr, h);
            // At race 7 the leaf settles race 8 for the whole prefix by a mask.
            if (nr == 7) {
                leaf();
            } else if (feasible(nr)) {
                descend(nr);
            } else if (!sink_.take(h_, 0)) {
                stopped = true;
            }
            // Rows kept below race nr are credited to horse h and passed up to race r.
            if (sub_[nr]) {
                share[nr][h] += sub_[nr];
                sub_[r] += sub_[nr];
                sub_[nr] = 0;
            }
            if (stopped)
                return;
        }
    }

    void apply(int r, int h)
    {
        // Derives st_[r] from st_[r-1] by adding horse h of race r; parts the plan does not use
        // are not written.
        const State& a = st_[r - 1];
        State& b = st_[r];
        b.groups = (a.groups << 2) | p_.groupDigit[r][h];
        if (p_.sn) {
            const std::uint8_t* mark = &p_.snMark[(r * 16 + h) * p_.sn];
            for (int i = 0; i < p_.sn; ++i)
                b.sn[i] = static_cast<std::uint8_t>(a.sn[i] + mark[i]);
        }
        if (p_.pt) {
            const std::uint8_t* value = &p_.ptValue[(r * 16 + h) * p_.pt];
            const double* factor = &p_.ptFactor[(r * 16 + h) * p_.pt];
            for (int j = 0; j < p_.pt; ++j) {
                b.sum[j] = a.sum[j] + value[j];
                b.product[j] = a.product[j] * factor[j];
            }
        }
        if (p_.payLow || p_.payHigh)
            b.payout = a.payout * p_.percent[r][h];
        if (p_.other) {
            const int was = a.occ[h];
            const Mask bit = static_cast<Mask>(1u << h);
            std::memcpy(b.occ, a.occ, sizeof b.occ);
            std::memcpy(b.hist, a.hist, sizeof b.hist);
            std::memcpy(b.byOcc, a.byOcc, sizeof b.byOcc);
            b.occ[h] = static_cast<std::uint8_t>(was + 1);
            --b.hist[was];
            ++b.hist[was + 1];
            b.byOcc[was] &= static_cast<Mask>(~bit);
            b.byOcc[was + 1] |= bit;
            // Only h's count changes, from was to was + 1: its bad bit follows whether the new
            // count is forbidden and its badNext bit whether the next one is; the other numbers'
            // bits carry over.
            b.bad = p_.ncf[h][was + 1] ? (a.bad | bit) : (a.bad & ~bit);
            b.badNext = p_.ncf[h][was + 2] ? (a.badNext | bit) : (a.badNext & ~bit);
            b.odd = static_cast<std::uint8_t>(a.odd + (h & 1));
            for (int i = 0; i < p_.groupSlots; ++i)
                b.ng[i] = static_cast<std::uint8_t>(a.ng[i] + p_.member[h][i]);
        }
    }

    // False when no completion of races r+1..8 can pass.
    bool feasible(int r) const
    {
        // The partial value plus the least and most that races r+1..8 add gives a range every
        // completion lies in; the subtree is cut only when every value in that range drops.
        const State& s = st_[r];
        if (!p_.reach[r][s.groups])
            return false;
        for (int i = 0; i < p_.sn; ++i)
            if (!(p_.snOk[i] & RangeBits(s.sn[i] + p_.snMinAdd[r][i], s.sn[i] + p_.snMaxAdd[r][i])))
                return false;
        for (int j = 0; j < p_.pt; ++j) {
            const Plan::Points& q = p_.points[j];
            if (q.sum) {
                const int32 lo = s.sum[j] + p_.ptSumMinAdd[r][j], hi = s.sum[j] + p_.ptSumMaxAdd[r][j];
                // Example: a sum of 10 with 2 to 5 still to come lies in 12..17; with require 1
                // and a maximum of 11 every completion is outside, and with require 0 and limits
                // 12..20 every one is inside.
                if (q.sumRequire == 1 && (lo > q.sumMax || hi < q.sumMin))
                    return false;
                if (q.sumRequire == 0 && lo >= q.sumMin && hi <= q.sumMax)
                    return false;
            }
            if (q.product && (q.productRequire == 0 || q.productRequire == 1)) {
                // Rounded products grow with each positive factor, so the
                // smallest and largest factors bound every completion.
                double lo = s.product[j], hi = s.product[j];
                for (int rr = r + 1; rr <= Races; ++rr) {
                    lo *= p_.ptFactorMin[rr][j];
                    hi *= p_.ptFactorMax[rr][j];
                }
                if (q.productRequire == 1 && (lo > q.high || hi < q.low))
                    return false;
                if (q.productRequire == 0 && lo >= q.low && hi <= q.high)
                    return false;
            }
        }
        if ((p_.payLow || p_.payHigh) && p_.payPrune) {
            double lo = s.payout, hi = s.payout;
            for (int rr = r + 1; rr <= Races; ++rr) {
                lo *= p_.percentMin[rr];
                hi *= p_.percentMax[rr];
            }
            // hi below the maximum's threshold means every completion pays above the maximum; lo
            // above the minimum's threshold means every one pays below the minimum.
            if ((p_.payHigh && hi < p_.tHigh) || (p_.payLow && lo > p_.tLow))
                return false;
        }
        if (p_.other) {
            if (!(p_.oddOk & RangeBits(s.odd + p_.oddMinAdd[r], s.odd + p_.oddMaxAdd[r])))
                return false;
            for (int i = 0; i < p_.groupSlots; ++i)
                if (!(p_.ngOk[i] & RangeBits(s.ng[i] + p_.ngMinAdd[r][i], s.ng[i] + p_.ngMaxAdd[r][i])))
                    return false;
        }
        return true;
    }

    // The histogram tests after one number moves from `was` to `was` + 1 races.
    bool histogramPasses(const State& s, int was) const
    {
        // Mirrors the histogram rules of RowPasses on the histogram after race 8 adds one
        // occurrence to a number now found in `was` races.
        int hist[10];
        for (int k = 0; k < 10; ++k)
            hist[k] = s.hist[k];
        --hist[was];
        ++hist[was + 1];
        int repeated = 0;
        for (int k = 2; k <= Races; ++k) {
            if (p_.same[k] && hist[k] > 0)
                return false;
            repeated += hist[k];
        }
        if (p_.same[1] && repeated == 0)
            return false;
        return !(p_.pairs[hist[2]] || p_.triples[hist[3]] || p_.quads[hist[4]]);
    }

    // The race-8 horses that complete the path of races 1..7 to a kept row.
    Mask leafMask() const
    {
        // Intersects, test by test, the race-8 horses each condition allows after races 1..7;
        // groupLeaf holds marked horses only, so no unmarked horse is ever named. The loops end
        // once the mask is empty.
        const State& s = st_[7];
        Mask m = p_.groupLeaf[s.groups];
        for (int i = 0; m && i < p_.sn; ++i)
            m &= p_.snLeaf[i][s.sn[i]];
        for (int j = 0; m && j < p_.pt; ++j) {
            const Plan::Points& q = p_.points[j];
            if (q.sum)
                m &= s.sum[j] < q.leafSize ? p_.ptSumLeaf[q.leafBase + s.sum[j]] : Mask(0);
        }
        if (m && p_.other) {
            if (p_.oddAny)
                m &= p_.oddLeaf[s.odd];
            for (int i = 0; m && i < p_.groupSlots; ++i)
                m &= p_.ngLeaf[i][s.ng[i]];
            if (p_.ncfAny) {
                const int bad = std::popcount(s.bad);
                // Race 8 changes only its own number's count. With no number at a forbidden count,
                // horse h passes unless its count plus one is forbidden; with exactly one such
                // number, only that number can move off it, and only when its next count is
                // allowed; with two or more none passes.
                m &= bad == 0 ? Mask(~s.badNext) : bad == 1 ? Mask(s.bad & ~s.badNext) : Mask(0);
            }
            if (m && p_.histAny) {
                Mask pass = 0;
                // Numbers with the same present count give the same histogram after the move, so
                // one test per count decides for all of byOcc[was].
                for (int was = 0; was <= 7; ++was)
                    if ((s.byOcc[was] & m) && histogramPasses(s, was))
                        pass |= s.byOcc[was];
                m &= pass;
            }
        }
        // Products and the payout need floating values, so they are tested horse by horse on what
        // is left of the mask.
        for (int j = 0; m && j < p_.pt; ++j) {
            const Plan::Points& q = p_.points[j];
            if (!q.product)
                continue;
            for (Mask rest = m; rest; rest &= static_cast<Mask>(rest - 1)) {
                const int h = std::countr_zero(rest);
                const double v = s.product[j] * p_.ptFactor[(8 * 16 + h) * p_.pt + j];
                if (ProductDrops(v, q.high, q.low, q.productRequire))
                    m &= static_cast<Mask>(~(1u << h));
            }
        }
        if (m && (p_.payLow || p_.payHigh)) {
            for (Mask rest = m; rest; rest &= static_cast<Mask>(rest - 1)) {
                const int h = std::countr_zero(rest);
                const double v = s.payout * p_.percent[8][h];
                if ((p_.payHigh && v < p_.tHigh) || (p_.payLow && v > p_.tLow))
                    m &= static_cast<Mask>(~(1u << h));
            }
        }
        return m;
    }

    void leaf()
    {
        const Mask m = leafMask();
        if (m) {
            // Each set bit is one kept row; sub_[7] passes the count up to descend, which credits
            // race 7.
            sub_[7] += std::popcount(m);
            for (Mask rest = m; rest; rest &= static_cast<Mask>(rest - 1))
                ++share[8][std::countr_zero(rest)];
        }
        // The sink sees every prefix reached, with an empty mask when no race-8 horse passes.
        if (!sink_.take(h_, m))
            stopped = true;
    }

    const Plan& p_;
    Sink& sink_;
    State st_[9];
    std::uint8_t h_[9] = {};
    int64 sub_[9] = {};
};

// Asks the observer whether to stop, no more often than the options allow.
class Poller {
public:
    Poller(ReductionObserver* observer, const ReductionOptions& options)
        : observer_(observer), interval_(options.pollInterval), every_(std::max(1, options.pollEveryPrefixes)),
          left_(every_), last_(std::chrono::steady_clock::now())
    {
    }

    // Called once per prefix of races 1..7; false when the run is to stop.
    bool tick()
    {
        // Only every every_-th call polls, and poll asks the observer at most once per interval.
        if (--left_ > 0)
            return true;
        left_ = every_;
        return poll();
    }

    // False when the observer asked to stop.
    bool poll()
    {
        if (!observer_)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < interval_)
            return true;
        last_ = now;
        // stopped records the request for the outcome of the inline run.
        if (observer_->stopRequested())
            stopped = true;
        return !stopped;
    }

    bool stopped = false;

private:
    ReductionObserver* observer_;
    std::chrono::steady_clock::duration interval_;
    int every_;
    int left_;
    std::chrono::steady_clock::time_point last_;
};

struct InlineCountSink {
    Poller& poller;
    // When only counting, each prefix is just a tick of the poller.
    bool take(const std::uint8_t*, Mask) { return poller.tick(); }
};

// Writes the kept rows straight into RowStore, never past its end.
struct InlineStoreSink {
    SharedData& d;
    Poller& poller;
    ReductionObserver* observer;
    int64 count = 0;
    bool overflow = false;

    bool take(const std::uint8_t* h, Mask m)
    {
        // Rows are written from index 1, each set bit of m a race-8 start number in ascending
        // order. At the capacity the row is not written, overflow is set and the walk stops.
        const int64 capacity = d.RowStore.capacity();
        for (; m; m &= static_cast<Mask>(m - 1)) {
            if (count >= capacity) {
                overflow = true;
                return false;
            }
            ++count;
            for (int r = 1; r <= 7; ++r)
                d.RowStore[r][count] = h[r];
            d.RowStore[Races][count] = std::countr_zero(m);
            // Progress is reported at every thousandth row.
            if (count % 1000 == 0 && observer)
                observer->keptRows(count);
        }
        return poller.tick();
    }
};

// One subtree of the parallel walk, merged in row order by the calling thread.
struct Chunk {
    // prefix[1..depth] fixes the subtree's races; count and share are its walker's totals, and
    // complete is false when the walk stopped early.
    std::uint8_t prefix[9] = {};
    int64 count = 0;
    int64 share[9][16] = {};
    bool complete = false;
    std::vector<std::uint32_t> rows;  // four bits a race, race 1 lowest
    // produced is written only by the worker on the chunk and read by the calling thread for
    // progress; done, stored with release, is set once the fields above are final.
    std::atomic<int64> produced{0};
    std::atomic<bool> done{false};
};

struct ParallelRun {
    // next hands out chunk indices to the workers, produced counts stored rows of all chunks
    // against capacity, and stop and tooMany end the run.
    bool storing = false;
    int64 capacity = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> tooMany{false};
    std::atomic<int64> produced{0};
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable finished;

    // The lockstep of ReductionOptions, set before the workers start. The
    // counts of workers waiting for the next step and of workers that have
    // returned are kept under the mutex; after the last step the workers walk freely.
    bool lockstep = false;
    int64 lockstepRows = 0;
    bool lastStep = false;
    int waiting = 0;
    int gone = 0;
    int step = 0;
    std::condition_variable stepped;

    // On a worker after each subtree, and inside one with lockstepRows.
    void awaitStep()
    {
        if (!lockstep)
            return;
        // A waiting worker raises waiting and wakes the calling thread, then sleeps until step
        // changes; once the last step is given no worker waits again.
        std::unique_lock<std::mutex> lock(mutex);
        if (lastStep)
            return;
        ++waiting;
        finished.notify_all();
        const int mine = step;
        stepped.wait(lock, [&] { return step != mine; });
    }

    // On a worker as it returns.
    void leave()
    {
        if (!lockstep)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++gone;
        }
        finished.notify_all();
    }

    // On the calling thread: until every worker waits or has returned.
    void awaitWorkers(int started)
    {
        if (!lockstep)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        // Returns when every started worker either waits for a step or has left.
        finished.wait(lock, [&] { return waiting + gone == started; });
    }

    // On the calling thread: every worker walks one more step, or all the
    // rest after the last step.
    void nextStep(bool last)
    {
        if (!lockstep)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // waiting is reset before the step advances, so the next awaitWorkers waits for every
            // worker to arrive again.
            waiting = 0;
            ++step;
            lastStep = lastStep || last;
        }
        stepped.notify_all();
    }
};

// InStep: the lockstep's waits inside a subtree, compiled out of the program's runs.
template <bool InStep>
struct ChunkSink {
    Chunk& chunk;
    ParallelRun& run;

    bool take(const std::uint8_t* h, Mask m)
    {
        // Example: start numbers 3 in race 1 and 12 in race 8 pack as 3 | 12 << 28, with races
        // 2..7 in the four-bit fields between.
        if (m) {
            const int n = std::popcount(m);
            if (run.storing) {
                std::uint32_t base = 0;
                for (int r = 1; r <= 7; ++r)
                    base |= std::uint32_t(h[r]) << (4 * (r - 1));
                for (; m; m &= static_cast<Mask>(m - 1))
                    chunk.rows.push_back(base | (std::uint32_t(std::countr_zero(m)) << 28));
                // Rows passing anywhere count: beyond the capacity the whole
                // system is too large and every worker can stop.
                if (run.produced.fetch_add(n, std::memory_order_relaxed) + n > run.capacity) {
                    run.tooMany.store(true);
                    run.stop.store(true);
                }
            }
            // Only this worker writes chunk.produced, so a relaxed load and store suffice.
            // Example: with lockstepRows 100, a take moving produced from 95 to 105 crosses a
            // multiple of 100 and waits for the next step.
            const int64 before = chunk.produced.load(std::memory_order_relaxed);
            chunk.produced.store(before + n, std::memory_order_relaxed);
            // Held here, a stop given meanwhile ends the subtree after this row.
            if constexpr (InStep)
                if (run.lockstepRows > 0 && (before + n) / run.lockstepRows != before / run.lockstepRows)
                    run.awaitStep();
        }
        // A stop from any thread ends this walker at its next take.
        return !run.stop.load(std::memory_order_relaxed);
    }
};

template <bool InStep>
void WorkChunks(const Plan& plan, std::vector<Chunk>& chunks, int depth, ParallelRun& run)
{
    for (;;) {
        // Each worker claims the next unclaimed chunk index; the loop ends when all are claimed or
        // the run is stopped.
        const int i = run.next.fetch_add(1);
        if (i >= static_cast<int>(chunks.size()) || run.stop.load())
            break;
        Chunk& c = chunks[i];
        ChunkSink<InStep> sink{c, run};
        auto walker = std::make_unique<Walker<ChunkSink<InStep>>>(plan, sink);
        walker->run(depth, c.prefix);
        c.count = walker->total;
        std::memcpy(c.share, walker->share, sizeof c.share);
        // After an early stop, count, share and rows cover only the part walked.
        c.complete = !walker->stopped;
        {
            // done is stored under the mutex, so the calling thread, checking it inside wait_for,
            // cannot miss the notification that follows.
            std::lock_guard<std::mutex> lock(run.mutex);
            c.done.store(true, std::memory_order_release);
        }
        run.finished.notify_all();
        // In lockstep each finished chunk is also a step boundary.
        run.awaitStep();
    }
    run.leave();
}

struct Outcome {
    int64 kept = 0;
    int64 share[9][16] = {};
    bool stopped = false;
    bool overflow = false;
};

void RunInline(SharedData& d, const Plan& plan, ReductionObserver* observer, const ReductionOptions& options,
               Outcome& out)
{
    // One walker from race 1 in row order; stored rows go straight to RowStore, and the outcome
    // takes the walker's totals and the poller's stop.
    Poller poller(observer, options);
    if (plan.storing) {
        InlineStoreSink sink{d, poller, observer};
        auto walker = std::make_unique<Walker<InlineStoreSink>>(plan, sink);
        walker->run(0, nullptr);
        out.kept = walker->total;
        std::memcpy(out.share, walker->share, sizeof out.share);
        out.overflow = sink.overflow;
    } else {
        InlineCountSink sink{poller};
        auto walker = std::make_unique<Walker<InlineCountSink>>(plan, sink);
        walker->run(0, nullptr);
        out.kept = walker->total;
        std::memcpy(out.share, walker->share, sizeof out.share);
    }
    out.stopped = poller.stopped;
}

void RunParallel(SharedData& d, const Plan& plan, int threads, ReductionObserver* observer,
                 const ReductionOptions& options, Outcome& out)
{
    // Enough subtrees that pruned and full ones even out between the threads.
    int depth = 1;
    int64 count = plan.n[1];
    // Example: four horses in every race and 4 threads need 128 subtrees; depths 1 to 4 give 4,
    // 16, 64 and 256, so depth 4 makes 256 chunks. The depth stays at most 6, so each chunk's walk
    // still reaches race 7.
    while (depth < 6 && count < 32 * threads) {
        ++depth;
        count *= plan.n[depth];
    }
    std::vector<Chunk> chunks(static_cast<std::size_t>(count));
    {
        int pos[9] = {};
        for (Chunk& c : chunks) {
            for (int r = 1; r <= depth; ++r)
                c.prefix[r] = plan.horse[r][pos[r]];
            // The prefixes advance like an odometer, the deepest race fastest, so chunk order is
            // the row order of an inline walk.
            for (int r = depth; r >= 1; --r) {
                if (++pos[r] < plan.n[r])
                    break;
                pos[r] = 0;
            }
        }
    }

    ParallelRun run;
    run.storing = plan.storing;
    run.capacity = d.RowStore.capacity();
    run.lockstep = options.lockstep;
    run.lockstepRows = options.lockstepRows;
    std::vector<std::thread> workers;
    // No more workers than chunks; lockstep picks the sink that also waits inside subtrees.
    const int started = static_cast<int>(std::min<int64>(threads, count));
    for (int t = 0; t < started; ++t)
        workers.emplace_back(run.lockstep ? WorkChunks<true> : WorkChunks<false>, std::cref(plan), std::ref(chunks),
                             depth, std::ref(run));

    std::size_t next = 0;
    int64 shown = 0;
    bool overflow = false;
    bool userStop = false;
    const auto merge = [&](Chunk& c) {
        if (plan.storing) {
            // A chunk that would take the total past the capacity is not merged and the run ends
            // as overflow; merged rows are unpacked after those already stored and the chunk's
            // buffer is freed.
            if (out.kept + c.count > run.capacity)
                return false;
            int64 row = out.kept;
            for (const std::uint32_t packed : c.rows) {
                ++row;
                for (int r = 1; r <= Races; ++r)
                    d.RowStore[r][row] = static_cast<int32>((packed >> (4 * (r - 1))) & 15u);
            }
            std::vector<std::uint32_t>().swap(c.rows);
        }
        out.kept += c.count;
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                out.share[r][h] += c.share[r][h];
        return true;
    };
    auto lastPoll = std::chrono::steady_clock::now();
    for (;;) {
        run.awaitWorkers(started);
        // Chunks are merged strictly in order: the front chunk must be done and complete, so later
        // finished chunks wait for it.
        while (next < chunks.size() && chunks[next].done.load(std::memory_order_acquire) && chunks[next].complete) {
            if (!merge(chunks[next])) {
                overflow = true;
                break;
            }
            ++next;
        }
        if (overflow || next == chunks.size() || run.tooMany.load())
            break;
        if (plan.storing && observer) {
            // Progress counts the merged rows plus those the front chunk has produced, rounded
            // down to thousands, and is reported only when it grows.
            const int64 now = (out.kept + chunks[next].produced.load(std::memory_order_relaxed)) / 1000 * 1000;
            if (now > shown) {
                shown = now;
                observer->keptRows(shown);
            }
        }
        if (observer && std::chrono::steady_clock::now() - lastPoll >= options.pollInterval) {
            lastPoll = std::chrono::steady_clock::now();
            if (observer->stopRequested()) {
                userStop = true;
                break;
            }
        }
        // In lockstep this releases the workers for one more step; the calling thread then sleeps
        // up to 5 ms or until the front chunk is done.
        run.nextStep(false);
        std::unique_lock<std::mutex> lock(run.mutex);
        run.finished.wait_for(lock, std::chrono::milliseconds(5),
                              [&] { return chunks[next].done.load(std::memory_order_acquire); });
    }
    // Stops every worker and releases any waiting in lockstep before joining.
    run.stop.store(true);
    run.nextStep(true);
    for (std::thread& w : workers)
        w.join();

    // After a stop by the observer, the finished chunks are merged in order up to and including
    // the first incomplete one, whose rows are those walked before the stop.
    if (userStop && !overflow) {
        // The rows kept before the stop: every finished subtree in order and
        // the part of the next one that was walked.
        while (next < chunks.size() && chunks[next].done.load() && !overflow) {
            const bool complete = chunks[next].complete;
            overflow = !merge(chunks[next]);
            ++next;
            if (!complete)
                break;
        }
    } else if (run.tooMany.load()) {
        // produced counts rows across all chunks, so passing the capacity there makes the run an
        // overflow even when no merge failed.
        overflow = true;
    }
    out.stopped = userStop;
    out.overflow = overflow;
}

}  // namespace

ReductionResult ReduceSystem(SharedData& d, const ReductionSwitches& switches, ReductionObserver* observer,
                             const ReductionOptions& options)
{
    // In lockstep a poll left out for time would let the workers walk on.
    if (options.lockstep && options.pollInterval.count() != 0)
        std::abort();
    // Runs the whole enumeration: checks the options, plans from the conditions, walks inline or
    // in parallel, and writes RowCount, the horse shares and the stop flag.
    if (observer)
        observer->starting();
    d.AbortRequested = 0;
    const RowTestSetup setup = PrepareRowTest(d, EnumerationGates(d, switches));
    std::unique_ptr<Plan> plan = BuildPlan(d, setup);
    // With CountOnly set to 1 the rows are only counted, and RowStore and RowCount are left as
    // they are.
    plan->storing = d.CountOnly != 1;

    auto out = std::make_unique<Outcome>();
    // rows is the product of the marked horses per race, 0 when a race has none; then nothing is
    // walked and 0 rows are kept.
    int64 rows = 1;
    for (int r = 1; r <= Races; ++r)
        rows *= plan->n[r];
    if (rows > 0) {
        // threads of 0 or less means one per hardware thread, at least 1; below parallelFromRows
        // the run stays inline.
        const int threads =
            options.threads > 0 ? options.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
        if (threads > 1 && rows >= options.parallelFromRows)
            RunParallel(d, *plan, threads, observer, options, *out);
        else
            RunInline(d, *plan, observer, options, *out);
    }

    ReductionResult result;
    result.stopped = out->stopped;
    result.overflow = out->overflow;
    // On overflow no row count is reported and every share is 0; otherwise shares are percentages
    // of the kept rows, rounded by SharePercent.
    result.keptRows = out->overflow ? 0 : out->kept;
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.SystemHorseShare[r][h] = result.overflow ? 0 : SharePercent(out->share[r][h], out->kept);
    if (plan->storing)
        d.RowCount = static_cast<int32>(result.keptRows);
    d.HorseSharesShown = 1;
    if (result.stopped)
        d.AbortRequested = 1;
    return result;
}
