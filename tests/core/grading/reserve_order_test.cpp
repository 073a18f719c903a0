#include <gtest/gtest.h>

#include <vector>

#include "core/SharedData.h"
#include "grading/ReserveOrder.h"
#include "output/CouponDecoder.h"

namespace {

class ReserveOrderClicks : public ::testing::Test {
protected:
    ReserveOrderClicks() : d(4) { InitGlobalData(d, 1); }
    std::vector<int> Order(int race = 3)
    {
        // Position 0 is skipped, so the vector holds positions 1 onward.
        return std::vector<int>(std::begin(d.ReserveOrder[race]) + 1, std::end(d.ReserveOrder[race]));
    }
    void Click(int position, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            ClickReserveOrder(d, 3, position);
    }
    SharedData d;
};

TEST_F(ReserveOrderClicks, StepsSwapAndEmptyAsTheRuleSays)
{
    struct Case {
        int position, clicks;
        std::vector<int> order;
    };
    // A click moves the next number into the position and puts the old number where that one
    // stood. Five clicks on 10 bring 15 there with 10..14 behind it, and a sixth empties it. On
    // position 1, fifteen clicks wrap back to 1 instead of emptying.
    const std::vector<Case> cases = {
        {1, 1, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {2, 1, {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {15, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}},
        {15, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {14, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14}},
        {14, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14}},
        {14, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}},
        {10, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 10, 11, 12, 13, 14}},
        {10, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14}},
        {1, 15, {1, 15, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        InitGlobalData(d, 1);
        Click(c.position, c.clicks);
        EXPECT_EQ(Order(), c.order) << "position " << c.position << " x" << c.clicks;
        EXPECT_EQ(Order(2), Order(4)) << "other races stay";
    }
}

TEST_F(ReserveOrderClicks, ReportsEveryChangedPositionAndNeverTouchesEarlierOnes)
{
    EXPECT_EQ(ClickReserveOrder(d, 3, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(ClickReserveOrder(d, 3, 15), (std::vector<int>{15}));
    // A later click handing an empty old entry on empties that position.
    d.ReserveOrder[3][12] = 0;
    d.ReserveOrder[3][13] = 12;  // two later positions holding the number it takes
    d.ReserveOrder[3][14] = 12;
    // Position 12 is empty, so the click fills it with 12 and hands the empty value to both later
    // positions that held 12.
    const std::vector<int> changed = ClickReserveOrder(d, 3, 12);
    EXPECT_EQ(d.ReserveOrder[3][12], 12);
    EXPECT_EQ(changed, (std::vector<int>{12, 13, 14}));
    EXPECT_EQ(d.ReserveOrder[3][13], 0);
    EXPECT_EQ(d.ReserveOrder[3][14], 0);
    EXPECT_EQ(d.ReserveOrder[3][1], 1);
}

TEST(ScratchedSubstitute, ReservesFirstThenTheReserveOrder)
{
    SharedData d(4);
    InitGlobalData(d, 1);
    d.ScratchedFlags[2][5] = 1;
    // A running pick is its own horse; no reserves: the order's first runner.
    EXPECT_EQ(SubstitutePick(d, 2, 4, 15), 4);
    EXPECT_EQ(SubstitutePick(d, 2, 5, 15), 1);

    d.ReserveMode = FixedPairReserves;
    d.FixedReserves[2][1] = 9;
    d.FixedReserves[2][2] = 10;
    EXPECT_EQ(SubstitutePick(d, 2, 5, 15), 9);
    d.ScratchedFlags[2][9] = 1;
    // With the first fixed reserve, 9, scratched, the second, 10, stands in.
    EXPECT_EQ(SubstitutePick(d, 2, 5, 15), 10);

    d.ReserveMode = NearestLowerReserves;  // own order 1..15: the horses after 5
    EXPECT_EQ(SubstitutePick(d, 2, 5, 15), 6);
    d.ScratchedFlags[2][6] = d.ScratchedFlags[2][7] = 1;
    // With 6 and 7 scratched as well, the pick falls back to the order's first runner, 1, and does
    // not go on to 8.
    EXPECT_EQ(SubstitutePick(d, 2, 5, 15), 1);

    // Only the reader's positions count; none running gives no horse.
    d.ReserveMode = NoReserves;
    for (int h = 1; h <= 8; ++h)
        d.ScratchedFlags[2][h] = 1;
    // Horses 1..8 are all out, so a last argument of 8 yields no horse, while 15 reaches horse 10,
    // the first one running since 9 is scratched.
    EXPECT_EQ(SubstitutePick(d, 2, 5, 8), 0);
    EXPECT_EQ(SubstitutePick(d, 2, 5, 15), 10);
    d.ReserveOrder[2][1] = 0;
    EXPECT_EQ(SubstitutePick(d, 2, 0, 15), 0);
}

}  // namespace
