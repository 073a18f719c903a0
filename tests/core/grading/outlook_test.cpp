/*
 * Checks the outlook calculations on a system's single rows. ComputeOutlook gives the best hit
 * count over the first races and the spread of next-race picks among the rows reaching it.
 * CountRowsOneMoreRight is checked with scratched picks substituted, and PrepareSingleRows is
 * checked rebuilding rows from the coupons. The fixture fills SingleRowCopy[race][row] for rows
 * 1..RowCount with numbers 1..4, so many rows share picks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "grading/Outlook.h"

namespace {

class Outlook : public ::testing::Test {
protected:
    Outlook() : d(300) { InitGlobalData(d, 1); }
    void Generate(std::mt19937& rng, int rows)
    {
        d.RowCount = rows;
        for (int k = 1; k <= rows; ++k)
            for (int r = 1; r <= Races; ++r)
                d.SingleRowCopy[r][k] = 1 + int(rng() % 4);  // few numbers, so rows share picks
    }
    SharedData d;
};

TEST_F(Outlook, BestRowsAndTheirNextPicksMatchARowByRowCount)
{
    std::mt19937 rng(11);
    for (int trial = 0; trial < 60; ++trial) {
        Generate(rng, 1 + int(rng() % 300));
        for (int r = 1; r <= Races; ++r)
            d.CorrectRow[r] = static_cast<byte>(rng() % 5);  // 0: no winner yet
        // n runs over 1..7, so race n + 1 is always a real race whose picks can be tallied.
        const int n = 1 + trial % 7;
        const OutlookResult out = ComputeOutlook(d, n);

        int best = 0;
        std::vector<int> hits(d.RowCount + 1);
        for (int k = 1; k <= d.RowCount; ++k) {
            for (int j = 1; j <= n; ++j)
                hits[k] += d.CorrectRow[j] != 0 && d.SingleRowCopy[j][k] == d.CorrectRow[j];
            best = std::max(best, hits[k]);
            // ComputeOutlook leaves each row's hit count over races 1..n in row 0 of
            // SingleRowCopy; a winner of 0 never counts as a hit.
            ASSERT_EQ(d.SingleRowCopy[0][k], hits[k]);
        }
        // The tally is indexed by the pick in race n + 1, counting only rows that reach best.
        int32 tally[16] = {};
        for (int k = 1; k <= d.RowCount; ++k)
            if (hits[k] == best)
                ++tally[d.SingleRowCopy[n + 1][k]];
        ASSERT_EQ(out.best, best) << trial;
        for (int h = 1; h <= MaxStartNr; ++h)
            ASSERT_EQ(out.tally[h], tally[h]) << trial << " nr " << h;
    }
}

TEST_F(Outlook, NoWinnersCountEveryRowAndAllHitsGiveN)
{
    std::mt19937 rng(5);
    Generate(rng, 50);
    OutlookResult out = ComputeOutlook(d, 7);
    EXPECT_EQ(out.best, 0);
    int32 all = 0;
    for (int h = 1; h <= MaxStartNr; ++h)
        all += out.tally[h];
    // With no winners best is 0, every row reaches it, and the tally covers all 50 rows.
    EXPECT_EQ(all, 50);

    for (int k = 1; k <= 50; ++k)
        for (int j = 1; j <= 3; ++j)
            d.SingleRowCopy[j][k] = 2;
    d.CorrectRow[1] = d.CorrectRow[2] = d.CorrectRow[3] = 2;
    out = ComputeOutlook(d, 3);
    // Every row hits races 1..3, so all reach 3 and the tally equals the race-4 picks of all fifty
    // rows; &SingleRowCopy[4][51] ends the range of rows 1..50.
    EXPECT_EQ(out.best, 3);
    for (int h = 1; h <= 4; ++h)
        EXPECT_EQ(out.tally[h], std::count_if(&d.SingleRowCopy[4][1], &d.SingleRowCopy[4][51],
                                              [h](int32 v) { return v == h; }));
}

TEST_F(Outlook, OneMoreRightCountsSubstitutesForScratchedPicks)
{
    std::mt19937 rng(9);
    Generate(rng, 200);
    for (int r = 1; r <= Races; ++r)
        d.CorrectRow[r] = static_cast<byte>(1 + rng() % 4);
    d.ScratchedFlags[2][1] = 1;
    d.ScratchedFlags[5][3] = 1;
    d.ReserveMode = 3;
    d.FixedReserves[5][1] = 3;  // scratched too: the second reserve stands in
    d.FixedReserves[5][2] = 4;
    // The reference count turns race 2's pick 1 into 2 and race 5's pick 3 into 4, and takes race
    // 6's winner as the tried number. It then counts rows with exactly rights + 1 correct over all
    // eight races.
    for (int tried = 1; tried <= 4; ++tried) {
        for (int rights = 0; rights <= 7; ++rights) {
            int32 expected = 0;
            for (int k = 1; k <= d.RowCount; ++k) {
                int correct = 0;
                for (int r = 1; r <= Races; ++r) {
                    int pick = d.SingleRowCopy[r][k];
                    if (r == 2 && pick == 1)
                        pick = 2;  // fixed reserves 1 (scratched) and 2
                    if (r == 5 && pick == 3)
                        pick = 4;
                    correct += pick == (r == 6 ? tried : d.CorrectRow[r]);
                }
                expected += correct == rights + 1;
            }
            EXPECT_EQ(CountRowsOneMoreRight(d, 6, rights, tried), expected) << tried << " " << rights;
        }
    }
}

TEST_F(Outlook, SingleRowsComeFromTheCouponsWhenTheyAreNotTheSystemsOwn)
{
    // Two coupons: 1,2 / 3 / 4 ... and 5 / 6,7 / 8 ..., races 3..8 one horse each.
    auto cell = [](std::initializer_list<int> horses) {
        std::uint16_t bits = 0;
        for (int h : horses)
            bits |= std::uint16_t(1u << h);
        return CouponCell::Encode(bits);
    };
    d.CouponCount = 2;
    d.RowStore[1][1] = cell({1, 2});
    d.RowStore[2][1] = cell({3});
    d.RowStore[1][2] = cell({5});
    d.RowStore[2][2] = cell({6, 7});
    for (int r = 3; r <= Races; ++r)
        d.RowStore[r][1] = d.RowStore[r][2] = cell({r});
    d.RowCount = 4;
    // The constructed rows in their own order: kept as they are.
    const int first[5] = {0, 5, 2, 1, 5};
    const int second[5] = {0, 7, 3, 3, 6};
    for (int k = 1; k <= 4; ++k) {
        d.SingleRowCopy[1][k] = first[k];
        d.SingleRowCopy[2][k] = second[k];
        for (int r = 3; r <= Races; ++r)
            d.SingleRowCopy[r][k] = r;
    }
    EXPECT_EQ(PrepareSingleRows(d), 4);
    EXPECT_EQ(d.SingleRowCopy[1][1], 5);
    EXPECT_EQ(d.SingleRowCopy[2][1], 7);

    // Rows of another system: the coupons' rows replace them.
    d.SingleRowCopy[2][4] = 9;
    EXPECT_EQ(PrepareSingleRows(d), 4);
    // Race 2 of row 4 now holds 9, which no coupon marks, so the rows are rebuilt from coupon 1
    // then coupon 2; races 3..8 keep their single horse r.
    const int expected[5][3] = {{}, {0, 1, 3}, {0, 2, 3}, {0, 5, 6}, {0, 5, 7}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(d.SingleRowCopy[1][k], expected[k][1]) << k;
        EXPECT_EQ(d.SingleRowCopy[2][k], expected[k][2]) << k;
        EXPECT_EQ(d.SingleRowCopy[8][k], 8) << k;
    }
}

}  // namespace
