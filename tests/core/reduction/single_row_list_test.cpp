/*
 * Tests the helpers behind the single-row list: reserve captions chosen by reserve mode, the
 * scroll range and page step for a row count, the per-race share of each start number among the
 * rows, and blanking the rows past the row count. Each test gets its own fixture, and SetUp runs
 * InitGlobalData on it, so every test starts from the same state of a 40-row SharedData.
 */
#include <gtest/gtest.h>

#include "reduction/SingleRowList.h"

namespace {

class SingleRowList : public ::testing::Test {
protected:
    void SetUp() override { InitGlobalData(d, 1); }

    // Every case goes through race 1, so only FixedReserves[1] and OwnReserveOrder[1] decide the
    // caption that SingleRowReserveText builds from the three reserve bytes.
    QString Reserves(int32 entry)
    {
        byte reserves[3];
        SingleRowReserves(d, 1, entry, reserves);
        return SingleRowReserveText(reserves);
    }

    SharedData d{40};
};

TEST_F(SingleRowList, ReserveCaptionsByRule)
{
    struct Case {
        byte mode;
        byte fixed1, fixed2;
        int32 entry;
        const char* caption;
    };
    // Mode 4 gives the next two start numbers, turning back below at the top (14 gives "15,14" and
    // 15 gives "14,15"). Mode 3 gives the fixed reserves with zeros left out, and "0" when both
    // are zero. Modes 1 and 9 give "0".
    const Case cases[] = {
        {1, 1, 2, 5, "0"},      {2, 1, 2, 1, "2,3"},    {2, 1, 2, 5, "1,2"},     {4, 1, 2, 3, "4,5"},
        {4, 1, 2, 14, "15,14"}, {4, 1, 2, 15, "14,15"}, {4, 1, 2, 0, "1,2"},     {3, 7, 9, 7, "7,9"},
        {3, 7, 9, 2, "7,9"},    {3, 0, 9, 2, "9"},      {3, 6, 0, 2, "6"},       {3, 0, 0, 2, "0"},
        {9, 1, 2, 3, "0"},
    };
    for (const Case& c : cases) {
        d.ReserveMode = c.mode;
        d.FixedReserves[1][1] = c.fixed1;
        d.FixedReserves[1][2] = c.fixed2;
        EXPECT_EQ(Reserves(c.entry), c.caption) << "mode " << int(c.mode) << " horse " << c.entry;
    }

    // An own order whose every entry is the row's horse falls back to its last two entries.
    d.ReserveMode = 2;
    for (int p = 1; p <= MaxStartNr; ++p)
        d.OwnReserveOrder[1][p] = 4;
    EXPECT_EQ(Reserves(4), "4,4");
    // A single entry other than the row's horse is enough for it to lead the caption.
    d.OwnReserveOrder[1][3] = 8;
    EXPECT_EQ(Reserves(4), "8,4");
}

TEST_F(SingleRowList, ScrollRangeAndPageStep)
{
    struct Case {
        int32 rows;
        int max;
        int step;
    };
    // The scroll maximum is rows minus 9, but never below 1 (29 gives 20, 3 gives 1). The page
    // step is the given 7 below 30 rows and 10 up to 999. From 1000 rows it is rows / 50, at least
    // 50 and at most 1000: 5000 gives 100, and both 50000 and 1000000 give 1000.
    const Case cases[] = {
        {3, 1, 7},        {10, 1, 7},       {11, 2, 7},        {29, 20, 7},       {30, 21, 10},
        {999, 990, 10},   {1000, 991, 50},  {5000, 4991, 100}, {10000, 9991, 200}, {20000, 19991, 400},
        {50000, 49991, 1000}, {1000000, 999991, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingleRowScrollMax(c.rows), c.max) << c.rows;
        EXPECT_EQ(SingleRowPageStep(c.rows, 7), c.step) << c.rows;
    }
}

TEST_F(SingleRowList, SharesRoundHalvesToEvenAndRowsPastTheEndAreBlanked)
{
    d.RowCount = 8;
    for (int row = 1; row <= 16; ++row)
        for (int r = 1; r <= 8; ++r)
            d.RowStore[r][row] = 2;
    d.RowStore[1][1] = 4;                         // 1 of 8: 12.5 gives 12
    d.RowStore[2][1] = d.RowStore[2][2] = 1;      // 2 of 8: 25
    d.RowStore[2][3] = d.RowStore[2][4] = d.RowStore[2][5] = 3;  // 3 of 8: 37.5 gives 38
    // Indexed by race up to SingleRowRaces and by start number, in whole percent of RowCount.
    int32 shares[SingleRowRaces + 1][MaxStartNr + 1];
    SingleRowShares(d, shares);
    EXPECT_EQ(shares[1][4], 12);
    EXPECT_EQ(shares[1][2], 88);
    EXPECT_EQ(shares[2][1], 25);
    EXPECT_EQ(shares[2][3], 38);
    EXPECT_EQ(shares[2][2], 38);
    // Race 7 holds start number 2 in all eight rows, which gives 100.
    EXPECT_EQ(shares[7][2], 100);

    d.RowCount = 3;
    d.RowStore[1][2] = 4;
    // Only the first RowCount rows are counted. Race 1 now holds 4, 4, 2, which gives 2 of 3
    // (66.7, so 67) and 1 of 3 (33).
    SingleRowShares(d, shares);
    EXPECT_EQ(shares[1][4], 67);
    EXPECT_EQ(shares[1][2], 33);

    // With RowCount 3, rows 4 to 13 are cleared in the listed races, ten rows past the end. Row 14
    // and race 8 keep their 2.
    BlankRowsPastEnd(d);
    for (int row = 1; row <= 14; ++row) {
        EXPECT_EQ(d.RowStore[1][row] == 0, row >= 4 && row <= 13) << row;
        EXPECT_EQ(d.RowStore[8][row], 2) << "race 8 is not listed, row " << row;
    }

    // Near the end of the table only the rows that exist are blanked.
    d.RowCount = 35;
    d.RowStore[7][36] = d.RowStore[7][40] = 9;
    BlankRowsPastEnd(d);
    EXPECT_EQ(d.RowStore[7][36], 0);
    EXPECT_EQ(d.RowStore[7][40], 0);

    // With no rows, every share comes out 0 and no percentage is taken of a zero count.
    d.RowCount = 0;
    SingleRowShares(d, shares);
    EXPECT_EQ(shares[1][4], 0);
}

}  // namespace
