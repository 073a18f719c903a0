#pragma once
// Building construction inputs for tests and benchmarks: marking horses the way
// the main window keeps HorseGroups, and random small cases that switch every
// stage of the row test on and off.

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>

#include "core/SharedData.h"
#include "reduction/ReductionEngine.h"

namespace Cases {

// Puts start number h of race r into group g (1..4 = A..D; 0 removes it).
inline void Mark(SharedData& d, int r, int h, int g)
{
    const int old = d.HorseGroups[r][0][h];
    if (old != 0) {
        d.HorseGroups[r][old][h] = 0;
        --d.HorseGroups[r][old][0];
    }
    d.HorseGroups[r][0][h] = static_cast<byte>(g);
    if (g != 0) {
        d.HorseGroups[r][g][h] = 1;
        ++d.HorseGroups[r][g][0];
    }
}

// Marks start numbers first..last of every race, groups A, B, C, D in turn.
inline void MarkEveryRace(SharedData& d, int first, int last)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = first; h <= last; ++h)
            Mark(d, r, h, 1 + (h - 1) % Groups);
}

class Dice {
public:
    explicit Dice(std::uint32_t seed) : gen_(seed) {}
    int below(int n) { return static_cast<int>(gen_() % static_cast<std::uint32_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 gen_;
};

// A random case on an initialised `d`: up to `maxHorses` marked horses a race
// and each kind of condition switched on with some probability. Conditions
// are drawn so that each drops some rows and keeps others.
inline ReductionSwitches Generate(SharedData& d, Dice& dice, int maxHorses = 3)
{
    for (int r = 1; r <= Races; ++r) {
        const int count = dice.between(1, maxHorses);
        for (int i = 0; i < count; ++i)
            Mark(d, r, dice.between(1, MaxStartNr), dice.between(1, Groups));
    }
    ReductionSwitches sw;
    sw.startNumberConditions = dice.chance(50);
    sw.pointsConditions = dice.chance(50);
    sw.payoutInterval = dice.chance(50);
    sw.otherConditions = dice.chance(50);

    if (dice.chance(40))
        for (int i = dice.between(1, 4); i > 0; --i)
            d.WinnerCountAllowed[dice.between(0, 8)][dice.between(1, 4)] = 0;

    if (dice.chance(50)) {
        for (int i = dice.between(1, 4); i > 0; --i) {
            const int c = dice.between(1, MaxConditions);
            d.ConditionCells[0][0][c] = 1;
            for (int r = 1; r <= Races; ++r)
                for (int g = 1; g <= Groups; ++g)
                    d.ConditionCells[r][g][c] = dice.chance(35);
            for (int k = 0; k <= Races; ++k) {
                d.ConditionCounts[k][c] = dice.chance(25);
                d.ConditionCountDisabled[k][c] = dice.chance(30);
            }
        }
    }

    // Start-number conditions, some active and some filled but inactive.
    for (int i = dice.between(0, 5); i > 0; --i) {
        const int c = dice.between(1, MaxConditions);
        d.StartNrCondActive[c] = dice.chance(75);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                d.StartNrCondMarks[r][h][c] = dice.chance(30);
        for (int k = 0; k <= Races; ++k) {
            d.StartNrCondForbidden[k][c] = dice.chance(30);
            d.StartNrCondDisabled[k][c] = dice.chance(30);
        }
    }

    for (int i = dice.between(0, 4); i > 0; --i) {
        const int c = dice.between(1, MaxConditions);
        d.PointsConditionActive[c] = dice.chance(80);
        d.PointsSumActive[c] = dice.chance(60);
        d.PointsProductActive[c] = dice.chance(60);
        for (int r = 1; r <= Races; ++r)
            for (int h = 1; h <= MaxStartNr; ++h)
                d.PointsConditionValues[r][h][c] = static_cast<byte>(dice.chance(20) ? 0 : dice.between(1, 100));
        d.PointsSumMin[c] = dice.between(0, 450);
        d.PointsSumMax[c] = d.PointsSumMin[c] + dice.between(0, 350);
        d.PointsSumRequire[c] = dice.chance(5) ? 2 : dice.below(2);
        d.PointsProductRequire[c] = dice.chance(5) ? 2 : dice.below(2);
        static const int exponents[] = {0, 3, 6, 9, 12, 15};
        d.PointsProductMinMantissa[c] = dice.between(1, 999);
        d.PointsProductMinExponent[c] = exponents[dice.between(0, 4)];
        d.PointsProductMaxMantissa[c] = dice.between(1, 999);
        d.PointsProductMaxExponent[c] = exponents[dice.between(2, 5)];
    }

    d.BetPercentLoaded = dice.chance(80);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            d.BetPercent[r][h] = dice.chance(15) ? 0 : dice.between(1, 60);
    static const int mins[] = {0, 10, 100, 1000, 10000, 100000, 100000000};
    static const int maxs[] = {100000000, 100, 1000, 100000, 10000000, 0};
    d.PayoutMin = mins[dice.below(7)];
    d.PayoutMax = maxs[dice.below(6)];
    if (dice.chance(20))
        d.PayoutMin = dice.between(1, 5000);

    for (int i = dice.between(0, 3); i > 0; --i)
        d.NumberCountForbidden[dice.between(1, MaxStartNr)][dice.between(0, 3)] = 1;
    // Members and limits in every slot, "Krav" or "Ta bort" in a few of them
    // anywhere among the 20, counted as the editor counts them.
    for (int s = 1; s <= NumberGroupSlots; ++s) {
        for (int n = 1; n <= MaxStartNr; ++n)
            d.NumberGroupMembers[n][s] = dice.chance(30);
        d.NumberGroupMin[s] = static_cast<byte>(dice.between(0, 3));
        d.NumberGroupMax[s] = static_cast<byte>(d.NumberGroupMin[s] + dice.between(0, 5));
    }
    for (int i = dice.between(0, 3); i > 0; --i) {
        const int s = dice.between(1, NumberGroupSlots);
        (dice.chance(70) ? d.NumberGroupRequire : d.NumberGroupRemove)[s] = 1;
    }
    d.NumberGroupCount = 0;
    for (int s = 1; s <= NumberGroupSlots; ++s)
        d.NumberGroupCount += d.NumberGroupRequire[s] == 1 || d.NumberGroupRemove[s] == 1;
    for (int k = 1; k <= Races; ++k)
        d.SameNumberForbidden[k] = dice.chance(8);
    for (int m = 0; m <= Races; ++m)
        d.OddCountForbidden[m] = dice.chance(10);
    for (int j = 0; j <= 4; ++j)
        d.PairCountForbidden[j] = dice.chance(8);
    for (int j = 0; j <= 2; ++j) {
        d.TripleCountForbidden[j] = dice.chance(8);
        d.QuadCountForbidden[j] = dice.chance(8);
    }
    return sw;
}

// `rows` distinct random rows of start numbers 1..horses in every race, in
// random order, those horses marked: with many horses nearly every row stays
// its own coupon, so every packing pass works on nearly every row. Never more
// rows than there are.
inline void DistinctRandomRows(SharedData& d, Dice& dice, int rows, int horses)
{
    InitGlobalData(d, 1);
    MarkEveryRace(d, 1, horses);
    double all = 1;
    for (int r = 1; r <= Races; ++r)
        all *= horses;
    rows = static_cast<int>(std::min<double>(rows, all));
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(static_cast<std::size_t>(rows) * 2);
    int kept = 0;
    while (kept < rows) {
        std::uint8_t h[9] = {};
        std::uint64_t key = 0;
        for (int r = 1; r <= Races; ++r) {
            h[r] = static_cast<std::uint8_t>(dice.between(1, horses));
            key = key * 16 + h[r];
        }
        if (!seen.insert(key).second)
            continue;
        ++kept;
        for (int r = 1; r <= Races; ++r)
            d.RowStore[r][kept] = h[r];
    }
    d.RowCount = kept;
}

}  // namespace Cases
