/*
 * Checks the state that SharedData and its parts hold: the defaults InitGlobalData writes over
 * deliberately dirtied tables, the ProgramConfig values that a reset of the system must leave
 * alone, and the RowTable capacity, copy and clear rules. It also checks that two Random objects
 * given the same seed draw the same numbers. Two helpers walk races, start numbers or conditions
 * from index 1 and stop at the first index a predicate rejects, so slot 0 is never checked through
 * them. Each default is one labelled predicate over the whole SharedData, and the label is printed
 * when it fails.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/SharedData.h"

namespace {

// The text in what is printed only when holds returns false, so one failing default names itself
// without stopping the other cases.
struct DefaultCase {
    const char* what;
    std::function<bool(const SharedData&)> holds;
};

// Visits races 1..Races and start numbers 1..MaxStartNr in that order and returns false at the
// first pair f rejects. The 0 slots are never passed to f.
bool EveryRaceAndHorse(const std::function<bool(int, int)>& f)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            if (!f(r, h))
                return false;
    return true;
}

// Visits conditions 1..MaxConditions and stops at the first one f rejects. Condition slot 0 is not
// visited.
bool EveryCondition(const std::function<bool(int)>& f)
{
    for (int c = 1; c <= MaxConditions; ++c)
        if (!f(c))
            return false;
    return true;
}

}  // namespace

TEST(SharedDataDefaults, AfterInitGlobalData)
{
    // The memsets and stores below give each checked table a value other than its default before
    // the reset. A table that InitGlobalData left untouched would then fail its case instead of
    // passing by chance.
    static SharedData d(10);
    // Dirty the tables first so the test shows that InitGlobalData sets them.
    std::memset(d.HorseGroups, 3, sizeof d.HorseGroups);
    // Zero here means that the later expectation of 1 can only hold if InitGlobalData writes these
    // cells.
    std::memset(d.WinnerCountAllowed, 0, sizeof d.WinnerCountAllowed);
    d.RowStore[3][5] = 99;
    d.PayoutMax = 5;
    d.ReserveMode = 4;
    // Only d is reset here; the global G and Config are not touched by this call.
    InitGlobalData(d, 1);

    const std::vector<DefaultCase> cases = {
        {"random code", [](auto& d) { return d.RandomCode == 765; }},
        {"bet multiplier", [](auto& d) { return d.BetMultiplier == 1; }},
        {"no marks", [](auto& d) {
             // This loop, unlike the helpers, includes group 0, start number 0 and slot 16, so the
             // spare slots must be zeroed too.
             for (int r = 1; r <= Races; ++r)
                 for (int g = 0; g <= 4; ++g)
                     for (int h = 0; h <= 16; ++h)
                         if (d.HorseGroups[r][g][h] != 0)
                             return false;
             return true;
         }},
        {"winner counts allowed and locked", [](auto& d) {
             // Index k runs from 0 to 8, so row 0 is covered as well as the eight races.
             for (int k = 0; k <= 8; ++k)
                 for (int g = 1; g <= 4; ++g)
                     if (d.WinnerCountAllowed[k][g] != 1 || d.WinnerCountLocked[k][g] != 1)
                         return false;
             return true;
         }},
        {"condition counts disabled", [](auto& d) {
             for (int k = 0; k <= 8; ++k)
                 if (!EveryCondition([&](int c) {
                         return d.ConditionCountDisabled[k][c] == 1 && d.StartNrCondDisabled[k][c] == 1 &&
                                d.ConditionCounts[k][c] == 0 && d.StartNrCondForbidden[k][c] == 0;
                     }))
                     return false;
             return true;
         }},
        {"number groups Högst 8", [](auto& d) {
             for (int s = 1; s <= NumberGroupSlots; ++s)
                 if (d.NumberGroupMax[s] != 8 || d.NumberGroupMin[s] != 0)
                     return false;
             return true;
         }},
        {"points conditions 0..800 and 1..1e14, Krav, inactive", [](auto& d) {
             return EveryCondition([&](int c) {
                 // The expected high value 1.0e14 equals the expected max mantissa 100 times 10 to
                 // the expected max exponent 12.
                 return d.PointsSumMin[c] == 0 && d.PointsSumMax[c] == 800 && d.PointsSumRequire[c] == 1 &&
                        d.PointsProductRequire[c] == 1 && d.PointsConditionActive[c] == 0 &&
                        d.PointsSumActive[c] == 0 && d.PointsProductActive[c] == 0 &&
                        d.PointsProductMaxMantissa[c] == 100 && d.PointsProductMaxExponent[c] == 12 &&
                        d.PointsProductMinMantissa[c] == 1 && d.PointsProductMinExponent[c] == 0 &&
                        d.PointsProductHighValue[c] == 1.0e14 && d.PointsProductLowValue[c] == 0.0;
             });
         }},
        {"current points condition", [](auto& d) { return d.CurrentPointsCondition == 1; }},
        {"payout interval", [](auto& d) { return d.PayoutMin == 0 && d.PayoutMax == 100000000; }},
        {"reserve orders 1..15", [](auto& d) {
             // Every reserve table starts as the identity order: the entry at position i is start
             // number i.
             return EveryRaceAndHorse([&](int r, int i) {
                 return d.OwnReserveOrder[r][i] == i && d.ReserveLabelHorse[r][i] == i &&
                        d.ReserveLabelSlot[r][i] == i && d.ReserveOrder[r][i] == i;
             });
         }},
        {"fixed reserves, rebuild, order length", [](auto& d) {
             for (int r = 1; r <= Races; ++r)
                 if (d.FixedReserves[r][1] != 1 || d.FixedReserves[r][2] != 2 || d.RebuildReserveRow[r] != 1 ||
                     d.ReserveOrderLength[r] != 15)
                     return false;
             // ReserveMode was set to 4 above, so this checks that the reset writes 1 rather than
             // keeping the old value.
             return d.ReserveMode == 1;
         }},
        {"horses present, percent texts", [](auto& d) {
             // Every real horse is present, while race 0, start number 0 and start number 16 stay
             // absent. The percent text starts as a zero padded to three characters.
             return EveryRaceAndHorse([&](int r, int h) {
                       return d.HorsePresent[r][h] == 1 && d.BetPercentText[r][h] == "  0" &&
                              d.BetPercent[r][h] == 0;
                   }) &&
                    d.HorsePresent[0][1] == 0 && d.HorsePresent[1][0] == 0 && d.HorsePresent[1][16] == 0;
         }},
        {"rows and flags cleared", [](auto& d) {
             // RowStore[3][5] was set to 99 above, so a cleared row table shows up here.
             return d.RowCount == 0 && d.CouponCount == 0 && d.RowStore[3][5] == 0 && d.SystemExists == 0 &&
                    d.SystemCurrent == 0 && d.CountOnly == 0 && d.SingleCouponRows == 0;
         }},
        {"own order mode and orientations", [](auto& d) {
             return d.OwnOrderMode == 1 && d.PrintOrientation == 1 && d.FyllikupOrientation == 1 &&
                    d.GradingPrintOrientation == 1;
         }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.holds(d)) << c.what;
}

// The configuration starts from the build and the machine, and a reset of the
// system leaves it as it is: the data folder above all, where files are written.
TEST(SharedDataDefaults, ConfigurationStartsFromTheBuildAndOutlivesASystemReset)
{
    // A default-constructed configuration has an empty data folder. The global Config has already
    // been given one by the tests' start-up.
    const ProgramConfig fresh;
    EXPECT_EQ(fresh.ProgramVersion, "2.4");
    EXPECT_EQ(fresh.ShowStartListAtStart, 1);
    EXPECT_EQ(fresh.VersionNoticeCount, 0);
    EXPECT_TRUE(fresh.DataFolder.isEmpty());

    // The whole Config is copied so it can be restored at the end, and later tests then see the
    // settings they started with.
    const ProgramConfig before = Config;
    ASSERT_FALSE(before.DataFolder.isEmpty());  // the tests' start-up settles it
    Config.ShowStartListAtStart = 0;
    Config.VersionNoticeCount = 3;
    // The reset works on G. The two fields changed just before it must keep their new values,
    // which shows Config is left out of the reset.
    InitGlobalData(G, 1);
    EXPECT_EQ(Config.DataFolder, before.DataFolder);
    EXPECT_EQ(Config.ProgramVersion, "2.4");
    EXPECT_EQ(Config.ShowStartListAtStart, 0);
    EXPECT_EQ(Config.VersionNoticeCount, 3);
    Config = before;
}

TEST(SharedDataDefaults, RowTablesHaveFullCapacityAndSeparateColumns)
{
    SharedData d;
    // With no argument the capacity is MaxRows. Index MaxRows itself is written below, so the
    // valid rows run from 0 to the capacity inclusive.
    EXPECT_EQ(d.RowStore.capacity(), MaxRows);
    d.RowStore[8][MaxRows] = 7;
    d.RowStore[0][0] = 1;
    EXPECT_EQ(d.RowStore[8][MaxRows], 7);
    // Writing cell [0][0] leaves [1][0] at zero, so each race has its own column.
    EXPECT_EQ(d.RowStore[1][0], 0);
    // A count of MaxRows + 5 is cut to the capacity, and the last row still arrives.
    d.SingleRowBackup.copyFrom(d.RowStore, MaxRows + 5);  // never past the capacity
    EXPECT_EQ(d.SingleRowBackup[8][MaxRows], 7);
}

TEST(SharedDataDefaults, RowTablesCopyAndClearWholly)
{
    // Several pages per column; values scattered so that some pages are zero
    // in the source and not in the target, and the other way round.
    SharedData d(5000);
    // Compares races 0..Races and rows 0..capacity inclusive, so the spare row 0 and the last row
    // count as well.
    auto sameEverywhere = [](RowTable& a, RowTable& b) {
        for (int r = 0; r <= Races; ++r)
            for (int i = 0; i <= a.capacity(); ++i)
                if (a[r][i] != b[r][i])
                    return false;
        return true;
    };
    auto zeroEverywhere = [](RowTable& t) {
        for (int r = 0; r <= Races; ++r)
            for (int i = 0; i <= t.capacity(); ++i)
                if (t[r][i] != 0)
                    return false;
        return true;
    };
    // The step of 997 spreads values over several pages and races 1..8. For example, i = 998 lands
    // in race 1 + 998 % 8 = 7.
    for (int i = 1; i <= 5000; i += 997)
        d.RowStore[1 + i % 8][i] = i;
    // Race i % 9 can be 0, so the spare race column of the target is dirtied too.
    for (int i = 3; i <= 5000; i += 1301)
        d.SingleRowBackup[i % 9][i] = -i;
    // The last cell of the target is non-zero, so a copy that stopped short of row 5000 would
    // leave it different from the source.
    d.SingleRowBackup[8][5000] = 5;
    d.SingleRowBackup.copyFrom(d.RowStore, 5000);
    EXPECT_TRUE(sameEverywhere(d.SingleRowBackup, d.RowStore));

    d.RowStore.clear();
    EXPECT_TRUE(zeroEverywhere(d.RowStore));
    // A cleared table still accepts writes and reads them back.
    d.RowStore[4][4000] = 1;  // written again after a clear
    EXPECT_EQ(d.RowStore[4][4000], 1);

    // InitGlobalData zeroes all four row tables, including ones this test never wrote.
    InitGlobalData(d, 1);
    for (RowTable* t : {&d.RowStore, &d.SingleRowBackup, &d.SingleRowCopy, &d.CouponMergeTable})
        EXPECT_TRUE(zeroEverywhere(*t));
}

// A copy carries rows 0..rows of every race, the first and last included, and
// leaves the target's later rows as they were.
TEST(SharedDataDefaults, RowTableCopyCarriesTheRowsItIsGiven)
{
    // rows is the count given to copyFrom; targetRows is how far the target was filled with old
    // values beforehand.
    struct Case {
        const char* what;
        int rows;
        int targetRows;
    };
    const Case cases[] = {
        {"into a fresh table", 3000, 0},
        {"over a table that had more rows", 700, 4100},
        {"no rows but the spare one", 0, 5000},
        {"up to the last row", 5000, 10},
        {"a count past the capacity", 5001, 10},
    };
    // With 10007 above the 5000-row capacity, every (race, row) pair gets its own value, so a cell
    // copied from the wrong place cannot match. The old values are negated and so never equal a
    // source value.
    const auto source = [](int r, int i) { return 10007 * r + i + 1; };
    const auto old = [](int r, int i) { return -(10007 * r + i + 1); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowTable from(5000), to(5000);
        // Row 0 is written too: it is a spare slot, but a slot.
        for (int r = 0; r <= Races; ++r) {
            for (int i = 0; i <= from.capacity(); ++i)
                from[r][i] = source(r, i);
            for (int i = 0; i <= c.targetRows; ++i)
                to[r][i] = old(r, i);
        }
        to.copyFrom(from, c.rows);
        int wrong = 0;
        for (int r = 0; r <= Races; ++r)
            for (int i = 0; i <= to.capacity(); ++i)
                wrong += to[r][i] != (i <= c.rows ? source(r, i) : i <= c.targetRows ? old(r, i) : 0);
        EXPECT_EQ(wrong, 0);
    }
}

// Two generators given the same seed must give the same sequence of draws, and every draw from
// below(15) must be under 15.
TEST(SharedDataDefaults, SameSeedSameDraws)
{
    Random a, b;
    a.seed(765);
    b.seed(765);
    for (int i = 0; i < 100; ++i) {
        const auto x = a.below(15);
        EXPECT_EQ(x, b.below(15));
        EXPECT_LT(x, 15u);
    }
}
