/*
 * Tests the smart reduction: per-race points over marked horses, their normalisation to weights,
 * the fills that write points from other sources, weighted drawing of rows under a row test and a
 * minimum row difference, seeding by a code, and packing drawn rows into coupons. Each test builds
 * fresh shared data, marks horses, sets SmartPoints and calls NormalizeSmartPoints before
 * BuildDrawLists, since the lists are built from the normalised weights. DrawSmartRows then fills
 * RowStore from row 1, and KeptRows reads the rows back. The abort flag and the generator live in
 * the shared data, so tests that draw again reset or reseed them between calls.
 */
#include <gtest/gtest.h>

#include <array>

#include <deque>
#include <vector>

#include "core/CouponCell.h"
#include "reduction/SmartReduction.h"
#include "reduction/SmartReference.h"

namespace {

// Builds shared data whose row store holds capacity rows and runs InitGlobalData on it; the
// capacity test passes 50 so that the store limit is reached quickly.
std::unique_ptr<SharedData> Fresh(int capacity = 4000)
{
    auto d = std::make_unique<SharedData>(capacity);
    InitGlobalData(*d, 7);
    return d;
}

// Draws taken from a list, then from a seeded generator.
class ScriptedDraws : public SmartDrawSource {
public:
    // Returns the queued values in order, then below(100) from a generator seeded with seed. Two
    // instances built with the same seed and an empty list therefore yield the same sequence,
    // which the comparison with the literal scan relies on.
    explicit ScriptedDraws(std::deque<int> xs, std::uint32_t seed = 1) : xs_(std::move(xs)) { rng_.seed(seed); }
    int next() override
    {
        ++taken;
        if (xs_.empty())
            return static_cast<int>(rng_.below(100));
        const int x = xs_.front();
        xs_.pop_front();
        return x;
    }
    // Counts every call, including those answered by the generator, so tests can check exactly how
    // many draws a run consumed.
    long long taken = 0;

private:
    std::deque<int> xs_;
    Random rng_;
};

// Row test that accepts every row, so only the row difference, the budget or the store capacity
// can limit the kept rows.
const SmartRowTest PassAll = [](const int*) { return true; };

// Copies rows 1..n of RowStore into arrays indexed by race 1..Races; slot 0 stays 0, so two arrays
// compare equal exactly when their rows agree in every race.
std::vector<std::array<int, 9>> KeptRows(const SharedData& d, int n)
{
    std::vector<std::array<int, 9>> rows;
    for (int k = 1; k <= n; ++k) {
        std::array<int, 9> row{};
        for (int r = 1; r <= Races; ++r)
            row[r] = d.RowStore[r][k];
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Each expected list sums to 100 unless every point is zero, in which case all stay 0. For
// example, {1, 7} gives 12.5 and 87.5, expected as 12 and 88, and three equal points give 34, 33,
// 33.
TEST(SmartPoints, NormalisationMatchesTheWorkedExamples)
{
    struct Case {
        std::vector<int> points;  // of the marked horses 1..n
        std::vector<int> weights;
    };
    const Case cases[] = {
        {{1, 1, 1}, {34, 33, 33}},
        {{2, 1}, {67, 33}},
        {{1, 7}, {12, 88}},
        {{1, 1, 1, 1, 1, 1}, {16, 16, 17, 17, 17, 17}},
        {{1, 1, 1, 1, 1, 1, 1, 1}, {13, 13, 13, 13, 12, 12, 12, 12}},
        {{1, 1, 1, 0}, {33, 33, 33, 1}},
        {{5, 0, 0}, {100, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{42}, {100}},
        {{3, 3, 3, 3, 3, 3, 3}, {15, 15, 14, 14, 14, 14, 14}},
    };
    for (const Case& c : cases) {
        auto d = Fresh();
        for (size_t i = 0; i < c.points.size(); ++i) {
            // The fourth argument cycles 1..4 so that the marks are not all alike.
            MarkHorse(*d, 4, int(i) + 1, 1 + int(i) % 4);
            d->SmartPoints[4][i + 1] = static_cast<byte>(c.points[i]);
        }
        d->SmartPoints[4][15] = 60;  // unmarked: its points take no part
        NormalizeSmartPoints(*d);
        std::vector<int> got;
        for (size_t i = 0; i < c.points.size(); ++i)
            got.push_back(d->SmartPointsNormalized[4][i + 1]);
        EXPECT_EQ(got, c.weights) << "first points " << c.points[0] << ", horses " << c.points.size();
        EXPECT_EQ(d->SmartPointsNormalized[4][15], 0);
        EXPECT_EQ(d->SmartPointsNormalized[3][1], 0);  // a race without marks stays at 0
    }
}

// Points of an unmarked horse stay in SmartPoints and are ignored. Once it is marked they count
// again: 30 and 70 over a total of 100 give 30 and 70.
TEST(SmartPoints, MarkingAHorseLaterBringsItsPointsBack)
{
    auto d = Fresh();
    MarkHorse(*d, 1, 1, 1);
    d->SmartPoints[1][1] = 30;
    d->SmartPoints[1][9] = 70;
    NormalizeSmartPoints(*d);
    EXPECT_EQ(d->SmartPointsNormalized[1][1], 100);
    EXPECT_EQ(d->SmartPointsNormalized[1][9], 0);
    MarkHorse(*d, 1, 9, 3);
    NormalizeSmartPoints(*d);
    EXPECT_EQ(d->SmartPointsNormalized[1][1], 30);
    EXPECT_EQ(d->SmartPointsNormalized[1][9], 70);
}

TEST(SmartPoints, AnEditAcceptsWholeNumbersZeroToHundredAndShowsThemPadded)
{
    auto d = Fresh();
    d->SmartPoints[3][12] = 40;
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // The cases run in order on the same cell, so each rejected entry ("101", "-3", "ab", empty,
    // "4x") is expected to leave the 7 stored by the case before and to show it again. Leading
    // spaces are accepted.
    const Case cases[] = {
        {"100", "100", 100}, {"50", " 50", 50}, {"5", "   5", 5}, {"0", "   0", 0}, {"   7", "   7", 7},
        {"101", "   7", 7},  {"-3", "   7", 7}, {"ab", "   7", 7}, {"", "   7", 7},  {"4x", "   7", 7},
        {" 44", " 44", 44},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptSmartPointsEdit(*d, 312, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(d->SmartPoints[3][12], c.stored) << c.typed;
    }
    EXPECT_EQ(d->SmartPoints[3][1], 0);  // code 312 is race 3, start number 12, not 1
}

// On fresh data the call is expected to fail and leave the array untouched. Once RowCount is set,
// each share is count * 100 / RowCount rounded: 1/7 gives 14.3, so 14; 7/7 gives 100; 1/8 gives
// 12.5, so 12 (half to even); 25/80 gives 31.25, so 31.
TEST(SmartPoints, ReducedSharesRoundHalvesToEvenAndNeedRows)
{
    auto d = Fresh();
    int shares[9][16] = {};
    shares[1][1] = -1;
    EXPECT_FALSE(ReducedShares(*d, shares));
    EXPECT_EQ(shares[1][1], -1);

    d->RowCount = 7;
    d->SmartHorseCounts[1][1] = 1;
    d->SmartHorseCounts[2][4] = 7;
    ASSERT_TRUE(ReducedShares(*d, shares));
    EXPECT_EQ(shares[1][1], 14);
    EXPECT_EQ(shares[2][4], 100);
    d->RowCount = 8;
    ASSERT_TRUE(ReducedShares(*d, shares));
    EXPECT_EQ(shares[1][1], 12);
    d->RowCount = 80;
    d->SmartHorseCounts[2][4] = 25;
    ASSERT_TRUE(ReducedShares(*d, shares));
    EXPECT_EQ(shares[2][4], 31);
}

TEST(SmartPoints, FillsWriteEveryHorseFromTheirSource)
{
    auto d = Fresh();
    for (int h : {2, 5, 11})
        MarkHorse(*d, 1, h, 2);
    for (int h = 1; h <= 8; ++h)
        MarkHorse(*d, 2, h, 1 + h % 4);
    for (int h = 1; h <= 6; ++h)
        MarkHorse(*d, 3, h, 1);
    MarkHorse(*d, 4, 9, 4);
    for (int h = 1; h <= 15; ++h)
        MarkHorse(*d, 5, h, 3);
    d->SmartPoints[6][3] = 55;  // race 6 has no marks: neutral clears it

    // The neutral fill splits 100 evenly over each race's marked horses, rounding each share and
    // not topping up the total. Three horses get 33 each, eight get 12 (12.5), six get 17, one
    // gets 100, fifteen get 7, and unmarked horses and races without marks get 0.
    FillPointsNeutral(*d);
    for (int h = 1; h <= 15; ++h)
        EXPECT_EQ(d->SmartPoints[1][h], (h == 2 || h == 5 || h == 11) ? 33 : 0) << h;
    EXPECT_EQ(d->SmartPoints[2][1], 12);
    EXPECT_EQ(d->SmartPoints[2][9], 0);
    EXPECT_EQ(d->SmartPoints[3][6], 17);
    EXPECT_EQ(d->SmartPoints[4][9], 100);
    EXPECT_EQ(d->SmartPoints[5][15], 7);
    EXPECT_EQ(d->SmartPoints[6][3], 0);

    d->BetPercent[1][1] = 45;
    d->BetPercent[1][2] = 30;
    d->BetPercent[1][3] = 25;
    // Horses 1 and 3 of race 1 take their percentages although they are unmarked. Race 1 horse 4
    // and race 4 horse 9 get 0 because their BetPercent is 0.
    FillPointsFromBetPercent(*d);
    EXPECT_EQ(d->SmartPoints[1][1], 45);
    EXPECT_EQ(d->SmartPoints[1][3], 25);
    EXPECT_EQ(d->SmartPoints[1][4], 0);
    EXPECT_EQ(d->SmartPoints[4][9], 0);  // marked, but without a percentage
    d->BetPercent[1][4] = -5;            // beyond 0..100: held to the points range, never wrapped
    d->BetPercent[1][5] = 300;
    FillPointsFromBetPercent(*d);
    EXPECT_EQ(d->SmartPoints[1][4], 0);
    EXPECT_EQ(d->SmartPoints[1][5], 100);

    // The indices are race, start number, then condition. Filling from condition 7 reads only the
    // third index 7, so the 90 stored under condition 8 is ignored. Every race is rewritten, which
    // is why race 1 horse 1 drops from 45 to 0.
    d->PointsConditionValues[7][15][7] = 100;
    d->PointsConditionValues[7][14][7] = 40;
    d->PointsConditionValues[7][14][8] = 90;
    FillPointsFromCondition(*d, 7);
    EXPECT_EQ(d->SmartPoints[7][15], 100);
    EXPECT_EQ(d->SmartPoints[7][14], 40);
    EXPECT_EQ(d->SmartPoints[1][1], 0);
}

TEST(SmartPoints, BettingColumnRescalesToHundredPerRaceAndTheFillFollowsItsMode)
{
    auto d = Fresh();
    // Every race gets a percentage at horse 1 so that CheckBetPercentLoaded can report 1; races 1
    // to 3 then get uneven totals of 100, 250 and 200.
    for (int r = 1; r <= Races; ++r)
        d->BetPercent[r][1] = 100;
    d->BetPercent[1][1] = 1;
    d->BetPercent[1][2] = 1;
    d->BetPercent[1][3] = 98;
    d->BetPercent[2][1] = 1;
    d->BetPercent[2][2] = 249;
    d->BetPercent[3][1] = 5;
    d->BetPercent[3][2] = 3;
    d->BetPercent[3][3] = 192;
    CheckBetPercentLoaded(*d);
    ASSERT_EQ(d->BetPercentLoaded, 1);
    // Each share is the percentage scaled so that its race sums to 100. Race 3 sums to 200, so 5,
    // 3 and 192 become 2.5, 1.5 and 96; the halves round to even. In race 2, 1 of 250 gives 0.4,
    // which is expected to become 1, not 0.
    ComputeScaledBetShares(*d);
    EXPECT_EQ(d->ScaledBetShare[1][1], 1);
    EXPECT_EQ(d->ScaledBetShare[1][3], 98);
    EXPECT_EQ(d->ScaledBetShare[2][1], 1);  // 0.4 would round to 0
    EXPECT_EQ(d->ScaledBetShare[3][1], 2);  // 2.5 goes to 2
    EXPECT_EQ(d->ScaledBetShare[3][2], 2);  // 1.5 goes to 2
    EXPECT_EQ(d->ScaledBetShare[3][4], 0);

    // In mode 0 the fill takes the raw BetPercent (5); in mode 1 it takes the scaled share (2).
    FillPointsFromBetColumn(*d);
    EXPECT_EQ(d->SmartPoints[3][1], 5);
    d->ScaledBetShareMode = 1;
    FillPointsFromBetColumn(*d);
    EXPECT_EQ(d->SmartPoints[3][1], 2);
    d->BetPercent[4][2] = -50;  // race 4 sums to 50: its shares 200 and -100
    ComputeScaledBetShares(*d);
    // The scaled shares 200 and -100 are held to 100 and 0 in the points.
    FillPointsFromBetColumn(*d);
    EXPECT_EQ(d->SmartPoints[4][1], 100);
    EXPECT_EQ(d->SmartPoints[4][2], 0);
    d->BetPercent[4][2] = 0;

    // With a single race lacking percentages the loaded flag drops to 0, and the scaling must then
    // leave the earlier shares alone.
    d->BetPercent[8][1] = 0;  // one race without percentages
    d->BetPercent[1][1] = 50;
    CheckBetPercentLoaded(*d);
    EXPECT_EQ(d->BetPercentLoaded, 0);
    ComputeScaledBetShares(*d);
    EXPECT_EQ(d->ScaledBetShare[1][1], 1);  // untouched without percentages
}

TEST(SmartDrawing, ADrawPicksTheFirstHorseWhoseRunningWeightExceedsIt)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r)
        MarkHorse(*d, r, 1, 1);
    MarkHorse(*d, 5, 2, 2);
    MarkHorse(*d, 5, 9, 3);
    for (int r = 1; r <= Races; ++r)
        d->SmartPoints[r][1] = 10;
    d->SmartPoints[5][1] = 0;
    d->SmartPoints[5][2] = 30;
    d->SmartPoints[5][9] = 70;
    NormalizeSmartPoints(*d);
    // Horse 1 of race 5 has 0 points, so its list is expected to hold only horses 2 and 9, with
    // running weights 30 and 100.
    const SmartDrawLists lists = BuildDrawLists(*d);
    ASSERT_EQ(lists[5].count, 2);
    EXPECT_EQ(PickStartNumber(lists[5], 0), 2);
    EXPECT_EQ(PickStartNumber(lists[5], 29), 2);
    EXPECT_EQ(PickStartNumber(lists[5], 30), 9);
    EXPECT_EQ(PickStartNumber(lists[5], 99), 9);
    EXPECT_EQ(PickStartNumber(lists[1], 99), 1);

    // Eight draws a row, race 1 first; the fifth of each row decides race 5.
    std::deque<int> xs;
    // Race 5 draws 29, 30, 0 and 99 pick horses 2, 9, 2 and 9, and the 50s pick the only horse
    // elsewhere. Rows 3 and 4 repeat rows 1 and 2, so a difference of 1 rejects them.
    for (int x5 : {29, 30, 0, 99}) {
        for (int r = 1; r <= Races; ++r)
            xs.push_back(r == 5 ? x5 : 50);
    }
    ScriptedDraws draws(xs);
    // A budget of 4 is expected to end drawing after four rows, well before the wanted 100, hence
    // exactly 32 draws.
    DrawBudget budget(*d, 4);
    int tested = 0;
    // Counts row test calls and passes every row. The expected 4 shows the test runs on all four
    // drawn rows, duplicates included.
    const SmartRowTest countTests = [&](const int*) { return ++tested > 0; };
    const std::int32_t n = DrawSmartRows(*d, lists, 1, 100, draws, countTests, budget);
    EXPECT_EQ(draws.taken, 32);
    ASSERT_EQ(n, 2);  // rows 3 and 4 repeat rows 1 and 2
    EXPECT_EQ(d->RowStore[5][1], 2);
    EXPECT_EQ(d->RowStore[5][2], 9);
    EXPECT_EQ(d->RowStore[1][2], 1);
    EXPECT_EQ(tested, 4);
}

TEST(SmartDrawing, RacesWithoutWeightsAreFoundHighestFirst)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r) {
        MarkHorse(*d, r, 4, 1);
        d->SmartPoints[r][4] = 9;
    }
    d->SmartPoints[3][4] = 0;
    d->SmartPoints[6][4] = 0;
    NormalizeSmartPoints(*d);
    // The highest race whose marked horses all have zero points is expected back, here 6 rather
    // than 3, and 0 once every race has weight.
    EXPECT_EQ(HighestRaceWithoutWeights(*d), 6);
    d->SmartPoints[3][4] = 1;
    d->SmartPoints[6][4] = 1;
    NormalizeSmartPoints(*d);
    EXPECT_EQ(HighestRaceWithoutWeights(*d), 0);
}

// With one horse in every race only one distinct row exists. The second wanted row can never be
// kept, so the budget of 500 is expected to stop the run and set AbortRequested.
TEST(SmartDrawing, OneHorseEverywhereKeepsOneRowUntilStopped)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r) {
        MarkHorse(*d, r, r, 1);
        d->SmartPoints[r][r] = 100;
    }
    NormalizeSmartPoints(*d);
    GeneratorDraws draws(d->Rng);
    DrawBudget budget(*d, 500);
    EXPECT_EQ(DrawSmartRows(*d, BuildDrawLists(*d), 1, 2, draws, PassAll, budget), 1);
    EXPECT_EQ(d->AbortRequested, 1);
}

TEST(SmartDrawing, StopsAtTheWantedCountOrAtAvbrytOrAtTheStoreCapacity)
{
    auto d = Fresh(50);
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 15; ++h) {
            MarkHorse(*d, r, h, 1);
            d->SmartPoints[r][h] = 1;
        }
    NormalizeSmartPoints(*d);
    const SmartDrawLists lists = BuildDrawLists(*d);

    // kept receives the running number of kept rows and records every tenth; afterDraw raises the
    // shared abort flag when the count reaches abortAt.
    struct Progress : SmartDrawObserver {
        SharedData* d;
        std::vector<std::int32_t> shown;
        std::int32_t abortAt = -1;
        void kept(std::int32_t n) override
        {
            if (n % 10 == 0)
                shown.push_back(n);
        }
        void afterDraw(std::int32_t n) override
        {
            if (n == abortAt)
                d->AbortRequested = 1;
        }
    } progress;
    progress.d = d.get();

    GeneratorDraws draws(d->Rng);
    // Only 25 rows are wanted, so progress is reported at 10 and 20 and never at 25.
    EXPECT_EQ(DrawSmartRows(*d, lists, 2, 25, draws, PassAll, progress), 25);
    EXPECT_EQ(progress.shown, (std::vector<std::int32_t>{10, 20}));

    progress.abortAt = 37;
    // The abort flag stays in the shared data, so it is cleared before each new run. Each run
    // counts its rows from 1 again, which is why 37 is returned rather than 62.
    d->AbortRequested = 0;
    EXPECT_EQ(DrawSmartRows(*d, lists, 2, 45, draws, PassAll, progress), 37);

    progress.abortAt = -1;
    d->AbortRequested = 0;
    // Wanting 99999 rows is held to the store capacity of 50 given to Fresh.
    EXPECT_EQ(DrawSmartRows(*d, lists, 1, 99999, draws, PassAll, progress), 50);
    d->RowCount = 50;
    // With RowCount set to 50, every race's per-horse counts are expected to sum to the 50 kept
    // rows.
    CountSmartHorses(*d);
    for (int r = 1; r <= Races; ++r) {
        int sum = 0;
        for (int h = 1; h <= 15; ++h)
            sum += d->SmartHorseCounts[r][h];
        EXPECT_EQ(sum, 50);
    }
}

TEST(SmartDrawing, IndexedRowDifferenceKeepsExactlyTheRowsOfTheLiteralScan)
{
    Random gen;
    gen.seed(2024);
    long long droppedByDifference = 0;
    for (int trial = 0; trial < 200; ++trial) {
        auto a = Fresh();
        auto b = Fresh();
        // Few horses with uneven points, so that rows collide often.
        for (int r = 1; r <= Races; ++r) {
            // Races divisible by 3 get one or two marks, the others up to four. Points from 0 to
            // 19 can leave a race with no weight, and such trials are skipped.
            const int horses = 1 + int(gen.below(r % 3 == 0 ? 2 : 4));
            for (int i = 0; i < horses; ++i) {
                const int h = 1 + int(gen.below(15));
                const int pts = int(gen.below(20));
                for (SharedData* d : {a.get(), b.get()}) {
                    MarkHorse(*d, r, h, 1 + int(i % 4));
                    d->SmartPoints[r][h] = static_cast<byte>(pts);
                }
            }
        }
        NormalizeSmartPoints(*a);
        NormalizeSmartPoints(*b);
        if (HighestRaceWithoutWeights(*a) != 0)
            continue;
        const int difference = 1 + trial % 5;
        const std::int32_t wanted = 1 + std::int32_t(gen.below(300));
        // One raw value seeds both draw sources, so both runs see the same sequence and must
        // consume the same number of draws.
        const std::uint32_t seed = gen.raw();
        // Drop rows with exactly two odd start numbers: a restriction that depends on the row.
        long long passed = 0;
        // passed counts rows accepted by the restriction across both runs, which is why it is
        // halved below.
        const SmartRowTest restriction = [&passed](const int* h) {
            int odd = 0;
            for (int r = 1; r <= Races; ++r)
                odd += h[r] % 2;
            passed += odd != 2;
            return odd != 2;
        };
        ScriptedDraws drawsA({}, seed), drawsB({}, seed);
        DrawBudget budgetA(*a, 3000), budgetB(*b, 3000);
        const auto lists = BuildDrawLists(*a);
        const std::int32_t n = DrawSmartRows(*a, lists, difference, wanted, drawsA, restriction, budgetA);
        const std::int32_t literal = DrawSmartRowsLiterally(*b, lists, difference, wanted, drawsB, restriction, budgetB);
        ASSERT_EQ(n, literal) << "trial " << trial;
        ASSERT_EQ(drawsA.taken, drawsB.taken) << "trial " << trial;
        // passed / 2 - n counts rows that passed the restriction in one run but were dropped by
        // the row difference, totalled over the trials.
        droppedByDifference += passed / 2 - n;
        const auto rows = KeptRows(*a, n);
        ASSERT_EQ(rows, KeptRows(*b, literal)) << "trial " << trial;
        // Every pair of kept rows must differ in at least difference races.
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = i + 1; j < rows.size(); ++j) {
                int differ = 0;
                for (int r = 1; r <= Races; ++r)
                    differ += rows[i][r] != rows[j][r];
                ASSERT_GE(differ, difference) << "trial " << trial;
            }
    }
    EXPECT_GT(droppedByDifference, 1000);  // the cases do exercise the row difference
}

TEST(SmartDrawing, RowDifferenceIndexAnswersLikeTheScanForEveryAgreement)
{
    // A kept row and candidates that agree with it in exactly k races, for every k and difference.
    const int kept[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int difference = 1; difference <= 5; ++difference) {
        RowDifferenceIndex index(difference);
        index.add(kept);
        for (unsigned same = 0; same < 256; ++same) {
            int row[9] = {};
            int agree = 0;
            for (int r = 1; r <= Races; ++r) {
                // Where bit r - 1 of same is clear the race takes 15 - r, which never equals r, so
                // agree is exactly the number of set bits. With difference 3, for example, rows
                // agreeing in 6, 7 or 8 races are too close.
                row[r] = (same & (1u << (r - 1))) ? kept[r] : 15 - r;
                agree += row[r] == kept[r];
            }
            EXPECT_EQ(index.tooClose(row), agree > Races - difference) << difference << " " << same;
        }
    }
}

TEST(SmartDrawing, RowDifferenceIndexAnswersLikeTheScanAsItFills)
{
    // Sized for no rows and for a few, then filled far beyond: its hash table
    // grows and its bit tables fill, and every answer stays the scan's.
    Random gen;
    gen.seed(77);
    // Fewer horses for small differences keep near rows frequent; slot 0 is never read because
    // difference starts at 1.
    const unsigned horses[6] = {0, 3, 4, 6, 10, 15};  // so that rows come close often
    for (int difference = 1; difference <= 5; ++difference)
        for (std::size_t expected : {std::size_t(0), std::size_t(50)}) {
            // expected presizes the index for 0 or 50 rows; the loop keeps far more, so its tables
            // must grow as rows are added.
            RowDifferenceIndex index(difference, expected);
            std::vector<std::array<int, 9>> kept;
            int answeredClose = 0;
            for (int draw = 0; draw < 4000; ++draw) {
                std::array<int, 9> row = {};
                for (int r = 1; r <= Races; ++r)
                    row[r] = 1 + int(gen.below(horses[difference]));
                bool close = false;
                for (const auto& k : kept) {
                    int same = 0;
                    for (int r = 1; r <= Races; ++r)
                        same += k[r] == row[r];
                    close = close || same > Races - difference;
                }
                ASSERT_EQ(index.tooClose(row.data()), close) << difference << " " << expected << " " << draw;
                answeredClose += close;
                if (!close) {
                    // Only rows the scan finds far enough are added, as the drawing does, so the
                    // index and the list of kept rows stay in step.
                    index.add(row.data());
                    kept.push_back(row);
                }
            }
            EXPECT_EQ(index.size(), kept.size());
            EXPECT_GT(answeredClose, 500) << difference;
            EXPECT_GT(kept.size(), 100u) << difference;
        }
}

TEST(SmartDrawing, TheSameCodeDrawsTheSameSystem)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 6; ++h) {
            MarkHorse(*d, r, h, 1 + h % 4);
            d->SmartPoints[r][h] = static_cast<byte>(h * 3);
        }
    NormalizeSmartPoints(*d);
    const auto lists = BuildDrawLists(*d);
    auto draw = [&](bool withCode) {
        // With withCode the generator is seeded from RandomCode, so the same code repeats the same
        // 40 rows. Without it the generator continues from its current state, and another code
        // gives other rows.
        SeedForConstruction(*d, withCode);
        GeneratorDraws draws(d->Rng);
        DrawBudget budget(*d, 100000);
        d->AbortRequested = 0;
        const std::int32_t n = DrawSmartRows(*d, lists, 3, 40, draws, PassAll, budget);
        return KeptRows(*d, n);
    };
    d->RandomCode = 765;
    const auto first = draw(true);
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(draw(true), first);
    EXPECT_NE(draw(false), first);  // "Normal" draws on from where the generator stands
    d->RandomCode = 766;
    EXPECT_NE(draw(true), first);
}

TEST(SmartDrawing, RandomCodeFieldTakesWholeNumbersAndShowsTheCode)
{
    auto d = Fresh();
    struct Case {
        const char* typed;
        const char* shown;
        int code;
    };
    // The cases run in order. Non-digits are dropped ("12a4" becomes 1234), input with no digits
    // keeps the previous code, and a leading zero is not shown.
    const Case cases[] = {
        {"1234", "1234", 1234}, {"12a4", "1234", 1234}, {"", "1234", 1234},
        {"0765", "765", 765},   {"-", "765", 765},      {"7", "7", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptRandomCodeText(*d, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(d->RandomCode, c.code) << c.typed;
    }
}

TEST(SmartDrawing, StoppedAfter37RowsTheSystemIsThose37RowsPacked)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= 4; ++h) {
            MarkHorse(*d, r, h, 1 + (h - 1) % 4);
            d->SmartPoints[r][h] = static_cast<byte>(h);
        }
    NormalizeSmartPoints(*d);
    struct AbortAt37 : SmartDrawObserver {
        SharedData* d;
        void afterDraw(std::int32_t n) override
        {
            if (n == 37)
                d->AbortRequested = 1;
        }
    } avbryt;
    avbryt.d = d.get();
    GeneratorDraws draws(d->Rng);
    const std::int32_t n = DrawSmartRows(*d, BuildDrawLists(*d), 1, 500, draws, PassAll, avbryt);
    ASSERT_EQ(n, 37);
    const auto drawn = KeptRows(*d, n);
    // Packing moves the drawn rows into SingleRowBackup and replaces RowStore with CouponCount
    // coupons of CouponCell values.
    FinishSmartConstruction(*d, n);
    EXPECT_EQ(d->RowCount, 37);
    EXPECT_EQ(d->SystemExists, 1);
    EXPECT_EQ(d->SystemCurrent, 1);
    // The backup holds the drawn rows; the coupons hold each of them once.
    std::vector<std::array<int, 9>> backup;
    for (int k = 1; k <= 37; ++k) {
        std::array<int, 9> row{};
        for (int r = 1; r <= Races; ++r)
            row[r] = d->SingleRowBackup[r][k];
        backup.push_back(row);
    }
    EXPECT_EQ(backup, drawn);
    ASSERT_GE(d->CouponCount, 1);
    std::int64_t couponRows = 0;
    for (int k = 1; k <= d->CouponCount; ++k) {
        std::int64_t product = 1;
        for (int r = 1; r <= Races; ++r)
            product *= __builtin_popcount(CouponCell::Decode(d->RowStore[r][k]));
        couponRows += product;
    }
    EXPECT_EQ(couponRows, 37);
    for (int r = 1; r <= Races; ++r) {
        int sum = 0;
        for (int h = 1; h <= MaxStartNr; ++h)
            sum += d->SmartHorseCounts[r][h];
        EXPECT_EQ(sum, 37);
    }
    // The horse counts are rebuilt from the drawn rows: in race 3 each horse's count must match
    // how many drawn rows hold it.
    for (int h = 1; h <= 4; ++h) {
        int holding = 0;
        for (const auto& row : drawn)
            holding += row[3] == h;
        EXPECT_EQ(d->SmartHorseCounts[3][h], holding);
    }

    // Stopped before any row: no coupon of the system before is left.
    FinishSmartConstruction(*d, 0);
    EXPECT_EQ(d->RowCount, 0);
    EXPECT_EQ(d->CouponCount, 0);
    EXPECT_EQ(d->SystemExists, 0);
    EXPECT_EQ(d->SmartHorseCounts[3][1], 0);
}
