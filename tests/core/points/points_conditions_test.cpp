/*
 * Tests the points-condition functions by writing SharedData arrays directly and checking what the
 * functions leave behind. The areas covered are active counts and clearing, product limits,
 * attainable sums, payout text, number formatting and parsing, fills from percentages, rank or
 * start numbers, scaling with undo, copy and paste, and per-race ordering. Arrays are indexed
 * [race][start number][condition], and race and start number count from 1. Each test starts from
 * its own Fresh data, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/SharedData.h"
#include "points/PointsConditions.h"

namespace {

// Every test gets its own heap-allocated SharedData, built with 16 and reset by InitGlobalData(…,
// 1). The defaults the tests rely on come from this reset: sum max 800, sum require 1 and a
// product upper limit of 1e14.
std::unique_ptr<SharedData> Fresh()
{
    auto d = std::make_unique<SharedData>(16);
    InitGlobalData(*d, 1);
    return d;
}

// Only the group byte in slot 0 of HorseGroups[race] is written, and the per-group flags and
// counts are left alone. A horse therefore counts as marked here only to code that reads that
// slot.
void Mark(SharedData& d, int race, int nr, int group = 1) { d.HorseGroups[race][0][nr] = static_cast<byte>(group); }

// The condition comes before the race in the arguments, while the array is indexed [race][h][c].
// Values go to start numbers 1, 2, … in list order, and later start numbers keep what they had.
void SetRace(SharedData& d, int c, int race, std::initializer_list<int> points)
{
    int h = 1;
    for (int v : points)
        d.PointsConditionValues[race][h++][c] = static_cast<byte>(v);
}

}  // namespace

TEST(PointsConditions, ActiveCountCountsAConditionOnceAndClearingKeepsTheProductLimits)
{
    auto d = Fresh();
    d->PointsProductActive[3] = 1;
    d->PointsSumActive[3] = 1;
    d->PointsSumActive[100] = 1;
    // Condition 3 has both the sum and the product switched on, yet it counts once. Condition 100
    // counts through its sum alone, which gives 2.
    RecountActivePointsConditions(*d);
    EXPECT_EQ(d->ActivePointsConditionCount, 2);
    EXPECT_EQ(d->PointsConditionActive[3], 1);
    EXPECT_EQ(d->PointsConditionActive[100], 1);

    d->PointsConditionValues[2][7][3] = 40;
    d->PointsSumMax[3] = 500;
    d->PointsSumRequire[3] = 0;
    d->PointsProductHighValue[3] = 5;
    d->PointsProductMaxMantissa[3] = 7;
    d->PointsProductMinExponent[3] = 9;
    d->PointsConditionComment[3] = "x";
    d->PointsConditionComment[4] = "kvar";
    // The clear resets points, sum max, sum require, product high value and comment. The mantissa
    // and exponent fields survive, and condition 4's comment is untouched.
    ClearPointsCondition(*d, 3);
    RecountActivePointsConditions(*d);
    EXPECT_EQ(d->ActivePointsConditionCount, 1);
    EXPECT_EQ(d->PointsConditionValues[2][7][3], 0);
    EXPECT_EQ(d->PointsSumMax[3], 800);
    EXPECT_EQ(d->PointsSumRequire[3], 1);
    EXPECT_EQ(d->PointsProductHighValue[3], 1.0e14);
    EXPECT_EQ(d->PointsProductMaxMantissa[3], 7);
    EXPECT_EQ(d->PointsProductMinExponent[3], 9);
    EXPECT_TRUE(d->PointsConditionComment[3].isEmpty());
    EXPECT_EQ(d->PointsConditionComment[4], "kvar");

    // Clearing all drops the count and the derived active flag, and also the sum switch underneath
    // it.
    ClearAllPointsConditions(*d);
    EXPECT_EQ(d->ActivePointsConditionCount, 0);
    EXPECT_EQ(d->PointsConditionActive[100], 0);
    EXPECT_EQ(d->PointsSumActive[100], 0);
}

TEST(PointsConditions, ProductLimitsFromMantissaAndExponent)
{
    auto d = Fresh();
    // With the defaults the upper limit is 1e14 and the lower limit is 1.
    EXPECT_EQ(PointsProductUpperLimit(*d, 1), 1.0e14);
    EXPECT_EQ(PointsProductLowerLimit(*d, 1), 1.0);
    d->PointsProductMaxMantissa[1] = 99999;
    d->PointsProductMaxExponent[1] = 3;
    d->PointsProductMinMantissa[1] = -12;
    d->PointsProductMinExponent[1] = 15;
    // A limit is mantissa × 10^exponent. Upper: 99999 × 10^3 = 99,999,000. Lower: −12 × 10^15 =
    // −1.2e16, and a negative mantissa keeps its sign.
    EXPECT_EQ(PointsProductUpperLimit(*d, 1), 99999000.0);
    EXPECT_EQ(PointsProductLowerLimit(*d, 1), -1.2e16);
}

TEST(PointsConditions, AttainableSumsOverTheMarkedHorses)
{
    auto d = Fresh();
    Mark(*d, 1, 1);
    Mark(*d, 1, 2, 2);
    Mark(*d, 2, 5);
    Mark(*d, 3, 1);
    SetRace(*d, 4, 1, {10, 40, 99});  // the 99 is not marked
    SetRace(*d, 4, 2, {0, 0, 0, 0, 20});
    // Only marked horses count. Race 1: low 10, high 40. Race 2: 20. Race 3: 0. Unmarked races add
    // nothing. That gives low 30 and high 60.
    const AttainableSums s = ComputeAttainableSums(*d, 4);
    EXPECT_EQ(s.low, 30);
    EXPECT_EQ(s.high, 60);
    EXPECT_TRUE(s.carries[1]);
    EXPECT_TRUE(s.carries[2]);
    EXPECT_FALSE(s.carries[3]);  // marked, but with 0 points
    // RacePointsTotal ignores marks, so the unmarked 99 is included: 10 + 40 + 99 = 149.
    EXPECT_EQ(RacePointsTotal(*d, 1, 4), 149);
}

TEST(PointsConditions, PayoutIntervalLineOfTheProductLimits)
{
    auto d = Fresh();
    // 1.3e16 / 1e14 = 130 and 1.3e16 / 1 in scientific form.
    EXPECT_EQ(PayoutIntervalText(*d, 1, ','), "130  -  1,3E16 kr");
    d->PointsProductMaxMantissa[1] = 8;
    d->PointsProductMaxExponent[1] = 0;  // 1.3e16 / 8 = 1.625e15, 16 digits
    d->PointsProductMinMantissa[1] = 0;
    // A min mantissa of 0 makes the lower limit 0, and the right-hand payout is then left blank. A
    // 16-digit quotient comes out in E form, while 130 prints plainly.
    EXPECT_EQ(PayoutIntervalText(*d, 1, ','), "1,625E15  -   kr");
    d->PointsProductMaxMantissa[1] = 3;
    d->PointsProductMaxExponent[1] = 12;  // 4333.33.. rounds to 4333
    d->PointsProductMinMantissa[1] = 4;
    d->PointsProductMinExponent[1] = 15;  // 3.25 rounds to 3
    // The decimal separator is an argument, and here '.' is passed. Both quotients round to whole
    // numbers.
    EXPECT_EQ(PayoutIntervalText(*d, 1, '.'), "4333  -  3 kr");
}

TEST(PointsConditions, GeneralNumberFormatAndItsReading)
{
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {1.0e14, "100000000000000"}, {0.0, "0"}, {1.5, "1,5"}, {1.3e16, "1,3E16"}, {-2.5e-7, "-2,5E-7"},
        {123456789012345.0, "123456789012345"},
    };
    for (const Case& c : cases) {
        // Formatting and parsing must round-trip exactly. 123456789012345 keeps all 15 digits in
        // plain form, while 1.3e16 switches to E form.
        EXPECT_EQ(FormatGeneral(c.v, ','), QString::fromLatin1(c.text)) << c.text;
        double back = -1;
        ASSERT_TRUE(ParseDecimal(QString::fromLatin1(c.text), ',', back)) << c.text;
        EXPECT_EQ(back, c.v) << c.text;
    }
    double v = 0;
    // Rejected inputs: empty text, the wrong separator, trailing junk, inf and nan, an exponent
    // with no mantissa, and a lone sign.
    for (const char* bad : {"", "1.5", "abc", "1,5x", "inf", "nan", "E5", "-"})
        EXPECT_FALSE(ParseDecimal(QString::fromLatin1(bad), ',', v)) << bad;
    // Spaces around the number are accepted.
    EXPECT_TRUE(ParseDecimal(" 2.5 ", '.', v));
    EXPECT_EQ(v, 2.5);
}

TEST(PointsConditions, PayoutLimitTexts)
{
    struct Case {
        const char* text;
        int32 current, expected;
    };
    const Case cases[] = {
        {"", 0, 0},  // deleting the digit puts 0 back
        {"-", 7, 7},
        {"12x", 7, 7},
        {"-5", 7, 0},
        {"0050000", 7, 50000},
        {"100000001", 7, 100000000},
        {"99999999999", 7, 7},  // beyond 32 bits: the previous value
        {"2147483647", 7, 100000000},
    };
    // Empty text gives 0. Unreadable text and values beyond 32 bits keep the current value.
    // Negatives become 0. Leading zeros are read as decimal. Anything above 100000000 is clamped
    // to 100000000.
    for (const Case& c : cases)
        EXPECT_EQ(AcceptPayoutLimit(QString::fromLatin1(c.text), c.current), c.expected) << c.text;
}

TEST(PointsFills, Streck100ScalesPerRaceWithHalvesToEvenAndAtLeastOne)
{
    auto d = Fresh();
    // When race 1 has no percentages, the fill refuses and leaves the existing 9 in place.
    EXPECT_FALSE(FillConditionStreck100(*d, 2));  // no percentages in race 1
    d->PointsConditionValues[1][1][2] = 9;
    EXPECT_EQ(d->PointsConditionValues[1][1][2], 9);

    const int race1[] = {50, 30, 19, 1};
    const int race2[] = {12, 86};      // sum 98: 12.24 gives 12
    const int race3[] = {12, 36, 48};  // sum 96: 12.5 gives 12, 37.5 gives 38
    const int race4[] = {300, 1};      // 1/301 rounds to 0 but has a percentage
    for (int h = 0; h < 4; ++h)
        d->BetPercent[1][h + 1] = race1[h];
    for (int h = 0; h < 2; ++h)
        d->BetPercent[2][h + 1] = race2[h];
    for (int h = 0; h < 3; ++h)
        d->BetPercent[3][h + 1] = race3[h];
    for (int h = 0; h < 2; ++h)
        d->BetPercent[4][h + 1] = race4[h];
    ASSERT_TRUE(FillConditionStreck100(*d, 2));
    // Each race is scaled to sum 100, halves round to even, and a non-zero percentage never drops
    // below 1. Race 4: 300/301 → 99.67 → 100, and 1/301 → 0.33 is raised to 1.
    const int expected[5][4] = {{}, {50, 30, 19, 1}, {12, 88, 0, 0}, {12, 38, 50, 0}, {100, 1, 0, 0}};
    for (int r = 1; r <= 4; ++r)
        for (int h = 1; h <= 4; ++h)
            EXPECT_EQ(d->PointsConditionValues[r][h][2], expected[r][h - 1]) << r << "/" << h;
    // Race 5 has no percentages, so it stays at 0.
    EXPECT_EQ(d->PointsConditionValues[5][1][2], 0);  // a race without percentages
    EXPECT_EQ(d->PointsConditionComment[2], "Streck - 100");
}

TEST(PointsFills, BetPercentRankAndStartNumbers)
{
    auto d = Fresh();
    d->PointsConditionComment[6] = "gammal";
    d->BetPercent[3][4] = 27;
    // Percentages are copied unchanged into the condition, and the old comment is cleared.
    FillConditionFromBetPercent(*d, 6);
    EXPECT_EQ(d->PointsConditionValues[3][4][6], 27);
    EXPECT_EQ(d->PointsConditionValues[3][5][6], 0);
    EXPECT_TRUE(d->PointsConditionComment[6].isEmpty());

    // Rank is indexed [race][start number] and sized to cover races 1..8 and start numbers 1..16.
    int32 rank[9][17] = {};
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            rank[r][h] = 16 - h;
    d->HorsePresent[2][3] = 0;
    // A horse with HorsePresent 0 gets 0 points whatever its rank.
    FillConditionFromRank(*d, 6, rank);
    EXPECT_EQ(d->PointsConditionValues[1][1][6], 15);
    EXPECT_EQ(d->PointsConditionValues[2][3][6], 0);
    EXPECT_EQ(d->PointsConditionComment[6], "Rank");

    FillConditionWithStartNumbers(*d, 6);
    // Each horse's points equal its start number, so every race totals 1 + 2 + … + 15 = 120.
    for (int r = 1; r <= Races; ++r)
        EXPECT_EQ(RacePointsTotal(*d, r, 6), 120);
    EXPECT_EQ(d->PointsConditionComment[6], "Startnummer");
}

// Percentages beyond 0..100 (from an old system file, say) fill no points
// beyond 0..100: a negative one gives 0 and never wraps round to 251.
TEST(PointsFills, PercentagesOutsideTheWholeStayWithinThePointsRange)
{
    auto d = Fresh();
    const int race1[] = {-5, 300, 40};
    for (int h = 0; h < 3; ++h)
        d->BetPercent[1][h + 1] = race1[h];
    // The −5 clamps to 0 and the 300 clamps to 100.
    FillConditionFromBetPercent(*d, 3);
    EXPECT_EQ(d->PointsConditionValues[1][1][3], 0);
    EXPECT_EQ(d->PointsConditionValues[1][2][3], 100);
    EXPECT_EQ(d->PointsConditionValues[1][3][3], 40);

    ASSERT_TRUE(FillConditionStreck100(*d, 3));  // 335 in all: -1.5, 89.6, 11.9
    EXPECT_EQ(d->PointsConditionValues[1][1][3], 0);
    EXPECT_EQ(d->PointsConditionValues[1][2][3], 90);
    EXPECT_EQ(d->PointsConditionValues[1][3][3], 12);

    // Sum −200. The −300 horse ends at 0, and the 100 horse ends at 1, its minimum for a non-zero
    // percentage.
    d->BetPercent[2][1] = -300;  // a race whose sum is negative scales nothing
    d->BetPercent[2][2] = 100;
    ASSERT_TRUE(FillConditionStreck100(*d, 3));
    EXPECT_EQ(d->PointsConditionValues[2][1][3], 0);
    EXPECT_EQ(d->PointsConditionValues[2][2][3], 1);
}

TEST(PointsFills, ScaleTo100AndUndo)
{
    auto d = Fresh();
    for (int h : {1, 2, 3})
        Mark(*d, 1, h);
    // Start numbers 1..3 are the marked ones in race 1, so the 30 on start number 4 takes no part
    // in the scaling.
    SetRace(*d, 5, 1, {10, 10, 20, 30});  // horse 4 unmarked
    SetRace(*d, 5, 2, {7, 8});            // race 2: nobody marked
    Mark(*d, 3, 1);                       // race 3: marked, 0 points
    SetRace(*d, 5, 3, {0, 9});
    Mark(*d, 4, 1);
    Mark(*d, 4, 2);
    SetRace(*d, 5, 4, {1, 300 - 256});  // 1 of 45 rounds to 2, 44 of 45 to 98
    d->PointsConditionComment[5] = "före";
    // Only marked horses share the 100, and every unmarked horse is set to 0. Race 1: 10, 10, 20
    // of 40 give 25, 25, 50. A race whose marked points sum to 0 (race 3), or that has no marks
    // (race 2), is zeroed entirely. Race 4: 1/45 → 2.2 → 2, and 44/45 → 97.8 → 98.
    ScaleConditionTo100(*d, 5);
    const int expected[5][4] = {{}, {25, 25, 50, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 98, 0, 0}};
    for (int r = 1; r <= 4; ++r)
        for (int h = 1; h <= 4; ++h)
            EXPECT_EQ(d->PointsConditionValues[r][h][5], expected[r][h - 1]) << r << "/" << h;
    EXPECT_EQ(d->PointsConditionComment[5], "Summa 100");

    // Undo restores every race of the condition and its comment, including the unmarked 30: 10 +
    // 10 + 20 + 30 = 70.
    RestorePointsUndo(*d, 5);
    EXPECT_EQ(d->PointsConditionValues[1][4][5], 30);
    EXPECT_EQ(d->PointsConditionValues[2][2][5], 8);
    EXPECT_EQ(d->PointsConditionValues[3][2][5], 9);
    EXPECT_EQ(RacePointsTotal(*d, 1, 5), 70);
    EXPECT_EQ(d->PointsConditionComment[5], QString::fromUtf8("före"));
}

TEST(PointsFills, CopyAndPasteKeepTheTargetsProductLimits)
{
    auto d = Fresh();
    // Pasting fails before any copy has been made.
    EXPECT_FALSE(PastePointsCondition(*d, 7));  // nothing copied yet
    d->PointsConditionValues[8][15][2] = 77;
    d->PointsSumMax[2] = 444;
    d->PointsSumMin[2] = 111;
    d->PointsSumActive[2] = 1;
    d->PointsProductRequire[2] = 0;
    d->PointsProductLowValue[2] = 3.5;
    d->PointsProductMaxMantissa[2] = 5;
    d->PointsConditionComment[2] = "två";
    d->PointsProductMaxMantissa[7] = 42;
    d->PointsProductMinExponent[7] = 6;
    // The copy is a snapshot, so later edits to condition 2 do not reach the pastes.
    CopyPointsCondition(*d, 2);
    d->PointsConditionValues[8][15][2] = 1;  // the copy does not follow
    ASSERT_TRUE(PastePointsCondition(*d, 7));
    ASSERT_TRUE(PastePointsCondition(*d, 9));  // one copy, many pastes
    // Points, sum limits, switches, product values and comment come from the copy. The target's
    // own mantissa and exponent fields stay as they were.
    EXPECT_EQ(d->PointsConditionValues[8][15][7], 77);
    EXPECT_EQ(d->PointsSumMax[7], 444);
    EXPECT_EQ(d->PointsSumMin[7], 111);
    EXPECT_EQ(d->PointsProductRequire[7], 0);
    EXPECT_EQ(d->PointsProductLowValue[7], 3.5);
    EXPECT_EQ(d->PointsConditionComment[7], QString::fromUtf8("två"));
    EXPECT_EQ(d->PointsProductMaxMantissa[7], 42);
    EXPECT_EQ(d->PointsProductMinExponent[7], 6);
    // The paste marks the target active and updates the active count.
    EXPECT_EQ(d->PointsConditionActive[7], 1);
    EXPECT_EQ(d->ActivePointsConditionCount, 3);  // 2, 7 and 9 have the sum switched on
}

TEST(PointsOrder, DescendingByPointsWithPercentages)
{
    auto d = Fresh();
    SetRace(*d, 3, 2, {40, 0, 40, 20});
    // Start numbers are ordered by points, highest first, with ties broken by the lower start
    // number. Horses with 0 points follow in start-number order.
    PointsOrder o = OrderRaceByPoints(*d, 2, 3);
    const int order[] = {1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(o.startNr[k], order[k - 1]) << k;
    EXPECT_EQ(o.total, 100);
    EXPECT_EQ(o.percent[1], 40);
    EXPECT_EQ(o.percent[3], 20);
    // percent is indexed by position in the order, and positions whose horse has 0 points hold −1.
    EXPECT_EQ(o.percent[4], -1);

    SetRace(*d, 3, 1, {0, 1, 0, 3, 4});  // 1/8 = 12.5 gives 12, 3/8 = 37.5 gives 38
    o = OrderRaceByPoints(*d, 1, 3);
    EXPECT_EQ(o.startNr[1], 5);
    EXPECT_EQ(o.percent[1], 50);
    EXPECT_EQ(o.percent[2], 38);
    // Total 8: 4/8 = 50, 3/8 = 37.5 → 38, and 1/8 = 12.5 → 12 because halves round to even.
    EXPECT_EQ(o.percent[3], 12);

    o = OrderRaceByPoints(*d, 8, 3);  // nothing: 1..15 and no percentages
    EXPECT_EQ(o.total, 0);
    EXPECT_EQ(o.startNr[15], 15);
    EXPECT_EQ(o.percent[1], -1);
}
