#include <gtest/gtest.h>

#include <vector>

#include "core/SharedData.h"
#include "startlists/StartListOrder.h"

using namespace StartListOrder;

namespace {

std::vector<int> Rows(const RowOrder& o) { return std::vector<int>(o.begin() + 1, o.end()); }

// 1..15 with the given numbers first, the rest following as listed.
std::vector<int> Seq(std::initializer_list<int> l) { return std::vector<int>(l); }

struct RowTops {
    int32 top[16] = {};
    RowTops()
    {
        for (int i = 1; i <= MaxStartNr; ++i)
            top[i] = 31 * i - 8;
    }
};

}  // namespace

TEST(StartListOrders, BettingPercentageOddsAndStartNumber)
{
    struct Case {
        const char* what;
        std::vector<int> values;  // horses 1.. ; the rest 0
        bool odds;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"percent ties", {1, 1, 2}, false, Seq({3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
        {"percent", {12, 30, 7, 30}, false, Seq({2, 4, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
        {"no percentages", {}, false, Seq({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
        {"odds", {250, 410, 180}, true, Seq({3, 1, 2, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4})},
        {"odds with unreadable and equal",
         {400, 1210, 275, 99999, 1830, 660, 915, 275},
         true,
         Seq({3, 8, 1, 6, 7, 2, 5, 4, 15, 14, 13, 12, 11, 10, 9})},
        {"no odds", {}, true, Seq({15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
    };
    for (const Case& c : cases) {
        int32 v[17] = {};
        for (std::size_t i = 0; i < c.values.size(); ++i)
            v[i + 1] = c.values[i];
        EXPECT_EQ(Rows(c.odds ? ByOdds(v) : Descending(v)), c.order) << c.what;
    }
    EXPECT_EQ(Rows(ByStartNumber()), Seq({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(StartListOrders, FirstBettingOrderSeedsTheOwnOrderOnce)
{
    static SharedData d(10);
    InitGlobalData(d, 1);
    // "Streck" before any import: every race in start-number order.
    for (int r = 1; r <= Races; ++r)
        BetPercentOrder(d, r);
    FinishBetPercentOrdering(d);
    EXPECT_EQ(d.OwnOrderSeeded, 1);
    d.BetPercent[4][9] = 40;
    EXPECT_EQ(BetPercentOrder(d, 4)[1], 9);
    for (int p = 1; p <= MaxStartNr; ++p)
        EXPECT_EQ(d.OwnOrder[4][p], p);

    InitGlobalData(d, 1);
    d.BetPercent[4][9] = 40;
    BetPercentOrder(d, 4);
    EXPECT_EQ(d.OwnOrder[4][1], 9);
    EXPECT_EQ(d.OwnOrder[4][9], 1);
}

// A drop on row k at depth d inside the part hit (always 0 in races 1-5), of
// the row dragged from row s, through the drop rule into the own order.
TEST(StartListOrders, DroppingARowMovesItInTheOwnOrder)
{
    const RowTops rt;
    struct Case {
        int from, onto, depth;
        std::vector<int> order;
        int direction;
    };
    const Case cases[] = {
        // On the top line of the part hit: the row lands above the row dropped on.
        {2, 7, 0, Seq({1, 3, 4, 5, 6, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 2},
        {9, 4, 0, Seq({1, 2, 3, 9, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}), 1},
        // Deeper inside it: below the row dropped on.
        {2, 7, 6, Seq({1, 3, 4, 5, 6, 7, 2, 8, 9, 10, 11, 12, 13, 14, 15}), 2},
        {9, 4, 6, Seq({1, 2, 3, 4, 9, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}), 1},
        // Onto the row just below it / just above it: nothing moves.
        {5, 6, 0, Seq({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 2},
        {5, 4, 11, Seq({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 1},
        // Onto the last row: position 14 on its top line, 15 below it.
        {3, 15, 0, Seq({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3, 15}), 2},
        {3, 15, 20, Seq({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 3}), 2},
        // Onto the first row: position 1 on its top line, 2 below it.
        {6, 1, 0, Seq({6, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 1},
        {6, 1, 3, Seq({1, 6, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 1},
        // Onto itself.
        {8, 8, 0, Seq({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 0},
    };
    for (const Case& c : cases) {
        int32 own[16];
        for (int i = 0; i <= MaxStartNr; ++i)
            own[i] = i;
        const int sourceTop = rt.top[c.from];
        ASSERT_EQ(DragSourceRow(rt.top, sourceTop, 0), c.from);
        const Drop drop = DropAt(rt.top, rt.top[c.onto] + c.depth, sourceTop);
        EXPECT_EQ(drop.direction, c.direction) << c.from << "->" << c.onto;
        MoveInOwnOrder(own, c.from, drop.targetRow, drop.direction);
        EXPECT_EQ(std::vector<int>(own + 1, own + 16), c.order) << c.from << "->" << c.onto << " d " << c.depth;
    }
}

TEST(StartListOrders, PanelCodesRacesAndRowsUnderAPoint)
{
    EXPECT_EQ(RaceOfPanelCode(11), 1);
    EXPECT_EQ(RaceOfPanelCode(19), 1);
    EXPECT_EQ(RaceOfPanelCode(110), 1);
    EXPECT_EQ(RaceOfPanelCode(815), 8);
    EXPECT_EQ(RaceOfPanelCode(75), 7);

    const int left[9] = {0, 9, 123, 237, 351, 465, 579, 693, 807};
    struct RaceCase {
        int x, race;
    };
    for (const RaceCase c : {RaceCase{-50, 1}, {123, 1}, {124, 2}, {807, 7}, {808, 8}, {5000, 8}})
        EXPECT_EQ(RaceUnder(left, c.x), c.race) << c.x;

    const RowTops rt;
    struct RowCase {
        int y, row;
    };
    for (const RowCase c : {RowCase{-10, 1}, {54, 1}, {55, 2}, {84, 2}, {457, 14}, {458, 15}, {900, 15}})
        EXPECT_EQ(RowUnder(rt.top, c.y), c.row) << c.y;
    EXPECT_EQ(RowAtTop(rt.top, 85), 3);
    EXPECT_EQ(RowAtTop(rt.top, 86), 0);
}
