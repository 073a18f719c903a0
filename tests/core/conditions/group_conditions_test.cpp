/*
 * Tests for the group-condition tables. ToggleConditionCell flips one race/group cell of a
 * condition and keeps that condition's race count K in ConditionCells[0][0][c]. It also keeps
 * ConditionCountDisabled so that exactly the counts 0..K are possible, and none while K is 0. It
 * reports which counts changed and never touches the forbidden flags in ConditionCounts.
 * ToggleConditionCount, RecountUsedConditions and ClearGroupConditions work on those same tables.
 * Every test shares one SharedData, and each depends on SetUp re-initialising it.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "conditions/GroupConditions.h"
#include "core/Random.h"
#include "core/SharedData.h"

namespace {

struct GroupConditionsTest : ::testing::Test {
    // A function-local static, built once with 4, so every fixture instance refers to the same
    // object and nothing survives between tests except through it.
    static SharedData& D()
    {
        static SharedData d(4);
        return d;
    }
    SharedData& d = D();
    // Runs before each test, so each starts from what InitGlobalData(d, 1) leaves: the neighbour
    // checks below show every count disabled there.
    void SetUp() override { InitGlobalData(d, 1); }

    // Index k of the result is count k, so one vector comparison checks condition c's whole column
    // of disabled flags for counts 0..8.
    std::vector<int> Disabled(int c) const
    {
        std::vector<int> v;
        for (int k = 0; k <= 8; ++k)
            v.push_back(d.ConditionCountDisabled[k][c]);
        return v;
    }
};

}  // namespace

TEST_F(GroupConditionsTest, FirstCellMakesCountsZeroAndOnePossibleAndKeepsTheirForbiddenFlags)
{
    // Set beforehand to show that marking a cell leaves a forbidden flag as it is.
    d.ConditionCounts[1][7] = 1;  // kept from an earlier use of the condition
    const GroupCellToggle t = ToggleConditionCell(d, 7, 3, 2);
    EXPECT_TRUE(t.marked);
    EXPECT_EQ(d.ConditionCells[3][2][7], 1);
    EXPECT_EQ(d.ConditionCells[0][0][7], 1);
    // K goes from 0 to 1, so counts 0 and 1 become possible together, while 2..8 stay disabled
    // because they exceed K.
    EXPECT_EQ(t.countsChanged, (std::vector<int>{0, 1}));
    EXPECT_EQ(Disabled(7), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(d.ConditionCounts[1][7], 1);
    // True because the number of used conditions changed, from 0 to 1.
    EXPECT_TRUE(RecountUsedConditions(d));
    EXPECT_EQ(d.ConditionUsedCount, 1);
    // The neighbours are untouched.
    EXPECT_EQ(Disabled(6), (std::vector<int>(9, 1)));
    EXPECT_EQ(Disabled(8), (std::vector<int>(9, 1)));
}

TEST_F(GroupConditionsTest, SecondGroupInARaceChangesNoCount)
{
    ToggleConditionCell(d, 1, 5, 1);
    RecountUsedConditions(d);
    // Race 5 already holds group 1, so K stays 1 and no disabled flag moves.
    const GroupCellToggle t = ToggleConditionCell(d, 1, 5, 4);
    EXPECT_TRUE(t.marked);
    EXPECT_TRUE(t.countsChanged.empty());
    EXPECT_EQ(d.ConditionCells[0][0][1], 1);
    // Nothing changed in the used total, so the recount reports false.
    EXPECT_FALSE(RecountUsedConditions(d));

    // Taking one of the two away still leaves the race in the condition.
    const GroupCellToggle back = ToggleConditionCell(d, 1, 5, 1);
    EXPECT_FALSE(back.marked);
    EXPECT_TRUE(back.countsChanged.empty());
    EXPECT_EQ(d.ConditionCells[0][0][1], 1);
}

TEST_F(GroupConditionsTest, CountEightNeedsAllRacesAndLosingOneRaceDisablesItAgain)
{
    d.ConditionCounts[8][100] = 1;
    // One cell in each of races 1..7, in group 1 + r % 4: race 3 gets group 4, race 4 gets group
    // 1, so K ends at 7.
    for (int r = 1; r <= 7; ++r)
        ToggleConditionCell(d, 100, r, 1 + r % 4);
    EXPECT_EQ(Disabled(100), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Race 8 raises K from 7 to 8, so count 8 is the only one newly possible.
    GroupCellToggle t = ToggleConditionCell(d, 100, 8, 4);
    EXPECT_EQ(t.countsChanged, (std::vector<int>{8}));
    EXPECT_EQ(d.ConditionCells[0][0][100], 8);
    EXPECT_EQ(Disabled(100), std::vector<int>(9, 0));

    // 3 % 4 is 3, so race 3 was marked only in group 4; removing it drops K from 8 to 7 and count
    // 8 is disabled again.
    t = ToggleConditionCell(d, 100, 3, 4);  // the only cell of race 3
    EXPECT_EQ(t.countsChanged, (std::vector<int>{8}));
    EXPECT_EQ(d.ConditionCells[0][0][100], 7);
    EXPECT_EQ(d.ConditionCountDisabled[8][100], 1);
    EXPECT_EQ(d.ConditionCounts[8][100], 1);  // ignored while impossible, not forgotten
}

TEST_F(GroupConditionsTest, LastCellRemovedDisablesCountsZeroAndOneButKeepsForbiddenFlags)
{
    ToggleConditionCell(d, 50, 2, 3);
    RecountUsedConditions(d);
    // Each call sets a flag that was 0, so each returns true.
    EXPECT_TRUE(ToggleConditionCount(d, 50, 0));
    EXPECT_TRUE(ToggleConditionCount(d, 50, 1));
    // Removing the only cell makes K 0, and with K at 0 every count is disabled, count 0 included;
    // only 0 and 1 flip, since 2..8 already were.
    const GroupCellToggle t = ToggleConditionCell(d, 50, 2, 3);
    EXPECT_FALSE(t.marked);
    EXPECT_EQ(t.countsChanged, (std::vector<int>{0, 1}));
    EXPECT_EQ(Disabled(50), std::vector<int>(9, 1));
    EXPECT_EQ(d.ConditionCells[0][0][50], 0);
    EXPECT_EQ(d.ConditionCounts[0][50], 1);
    EXPECT_EQ(d.ConditionCounts[1][50], 1);
    EXPECT_TRUE(RecountUsedConditions(d));
    EXPECT_EQ(d.ConditionUsedCount, 0);

    // Marked again, the counts come back forbidden as they were.
    ToggleConditionCell(d, 50, 6, 1);
    EXPECT_EQ(d.ConditionCountDisabled[1][50], 0);
    EXPECT_EQ(d.ConditionCounts[1][50], 1);
}

TEST_F(GroupConditionsTest, CellTogglesKeepTheResultFlagsAndCountTogglesOnlyTheirFlag)
{
    // Set to show that a cell toggle clears none of these result flags.
    d.SystemCurrent = d.SystemExists = d.HorseSharesShown = 1;
    ToggleConditionCell(d, 4, 1, 1);
    EXPECT_EQ(d.SystemCurrent, 1);
    EXPECT_EQ(d.SystemExists, 1);
    EXPECT_EQ(d.HorseSharesShown, 1);

    EXPECT_TRUE(ToggleConditionCount(d, 4, 1));
    // The return value is the flag's new state, so pressing twice gives true, then false.
    EXPECT_FALSE(ToggleConditionCount(d, 4, 1));
    EXPECT_EQ(d.ConditionCounts[1][4], 0);
    EXPECT_EQ(d.ConditionCounts[1][3], 0);
}

// Whatever the order of presses, K counts the races with a marked cell and exactly
// the counts 0..K are possible (none while K is 0), as a full recount gives them.
// The presses alternate between phases that mostly add and mostly remove cells,
// so K sweeps through 0..8 again and again.
TEST_F(GroupConditionsTest, RandomPressesKeepKAndTheDisabledCountsInStep)
{
    // A fixed seed makes every run press the same cells.
    Random rng;
    rng.seed(2024);
    const int conditions[] = {1, 2, 100};
    bool seenK[9] = {};
    for (int step = 0; step < 6000; ++step) {
        const int c = conditions[rng.below(3)];
        // Each block of 300 steps switches phase: steps 0..299 mostly add, 300..599 mostly remove,
        // and so on.
        const bool removing = (step / 300) % 2 == 1;
        int race = 1 + static_cast<int>(rng.below(8));
        int group = 1 + static_cast<int>(rng.below(4));
        // In a removing phase, 8 presses in 10 pick a marked cell; the rest, and every press in an
        // adding phase, go to a random cell and may mark it.
        if (removing && rng.below(10) < 8) {
            // Press a marked cell when there is one.
            std::vector<std::pair<int, int>> marked;
            for (int r = 1; r <= Races; ++r)
                for (int g = 1; g <= Groups; ++g)
                    if (d.ConditionCells[r][g][c] == 1)
                        marked.emplace_back(r, g);
            if (!marked.empty())
                std::tie(race, group) = marked[rng.below(static_cast<std::uint32_t>(marked.size()))];
        }
        const byte before = d.ConditionCells[race][group][c];
        ToggleConditionCell(d, c, race, group);
        ASSERT_NE(d.ConditionCells[race][group][c], before);

        // K is recomputed independently: a race counts once if any of its groups 1..4 is marked.
        int k = 0;
        for (int r = 1; r <= Races; ++r)
            k += (d.ConditionCells[r][1][c] | d.ConditionCells[r][2][c] | d.ConditionCells[r][3][c] |
                  d.ConditionCells[r][4][c]) != 0;
        seenK[k] = true;
        ASSERT_EQ(d.ConditionCells[0][0][c], k) << "step " << step;
        for (int j = 0; j <= 8; ++j) {
            // For example K = 3 leaves counts 0..3 possible and 4..8 disabled; K = 0 disables all
            // nine.
            ASSERT_EQ(d.ConditionCountDisabled[j][c], (j > k || k == 0) ? 1 : 0)
                << "step " << step << " count " << j;
        }
    }
    // Every K from 0 to 8 must have come up, so that each count was checked both possible and
    // disabled.
    for (int k = 0; k <= 8; ++k)
        EXPECT_TRUE(seenK[k]) << "K never reached " << k;
    RecountUsedConditions(d);
    int used = 0;
    for (int c = 1; c <= MaxConditions; ++c)
        used += d.ConditionCells[0][0][c] != 0;
    EXPECT_EQ(d.ConditionUsedCount, used);
}

TEST_F(GroupConditionsTest, ClearingResetsEveryTableAndSlot)
{
    ToggleConditionCell(d, 9, 1, 1);
    ToggleConditionCount(d, 9, 0);
    RecountUsedConditions(d);
    // Row 0 group 2 belongs to no race, and clearing must zero it too.
    d.ConditionCells[0][2][0] = 5;  // even a spare slot
    ClearGroupConditions(d);
    for (int r = 0; r <= Races; ++r)
        for (int g = 0; g <= Groups; ++g)
            for (int c = 0; c <= MaxConditions; ++c)
                ASSERT_EQ(d.ConditionCells[r][g][c], 0);
    for (int k = 0; k <= 8; ++k)
        for (int c = 0; c <= MaxConditions; ++c) {
            ASSERT_EQ(d.ConditionCounts[k][c], 0);
            // Only condition 0 is exempt from the disabled check; after clearing, every other
            // condition has K at 0 and so all nine of its counts disabled.
            if (c > 0) {
                ASSERT_EQ(d.ConditionCountDisabled[k][c], 1);
            }
        }
    EXPECT_EQ(d.ConditionUsedCount, 0);
}
