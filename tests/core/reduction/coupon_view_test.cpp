/*
 * Tests stepping between coupons and the texts of the coupon viewer. StepCoupon moves by a signed
 * step and clamps the result to 1..count, and the text helpers format numbers, marks, reserves and
 * row counts.
 */
#include <gtest/gtest.h>

#include "reduction/CouponView.h"

namespace {

TEST(CouponViewer, StepsStopAtBothEnds)
{
    struct Case {
        int32 current;
        int step;
        int32 count;
        int32 expected;
    };
    // For example, 14 + 10 of 25 gives 24, 15 + 10 is clamped to 25, and 12 - 10 gives 2.
    const Case cases[] = {
        {1, 1, 1, 1},        {1, -1, 1, 1},       {1, 10, 1, 1},      {1, -1000, 1, 1},
        {20, 10, 25, 25},    {5, -10, 25, 1},     {25, 1, 25, 25},    {24, 1, 25, 25},
        {2, -1, 25, 1},      {11, -10, 25, 1},    {12, -10, 25, 2},   {15, 10, 25, 25},
        {14, 10, 25, 24},    {100, -100, 3000, 1}, {1, 1000, 3000, 1001}, {2500, 1000, 3000, 3000},
        {1, 100, 25, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCoupon(c.current, c.step, c.count), c.expected)
            << c.current << " " << c.step << " of " << c.count;
}

TEST(CouponViewer, NumberAndReserveTexts)
{
    EXPECT_EQ(CouponNumberText(1, 1), "Kupong nr 1 av 1");
    EXPECT_EQ(CouponNumberText(12, 3456), "Kupong nr 12 av 3456");

    byte marks[16] = {};
    EXPECT_EQ(MarkedNumbersText(marks), "");
    // The numbers are listed in ascending order, whatever order they were marked in.
    marks[12] = marks[3] = marks[7] = 1;
    EXPECT_EQ(MarkedNumbersText(marks), "3, 7, 12");

    // The first byte is the number of reserves that follow; a count of 0 ignores the rest, and the
    // reserves keep their given order.
    const byte none[3] = {0, 4, 5}, one[3] = {1, 7, 0}, two[3] = {2, 15, 14};
    EXPECT_EQ(ReservesText(none), "");
    EXPECT_EQ(ReservesText(one), "7");
    EXPECT_EQ(ReservesText(two), "15, 14");
}

TEST(CouponViewer, RowLineMultipliesTheRaces)
{
    byte marks[9][16] = {};
    for (int r = 1; r <= 8; ++r)
        marks[r][r] = 1;
    // A single row takes "rad" and more rows take "rader".
    EXPECT_EQ(CouponRowsText(marks), "1 x 1 x 1 x 1 x 1 x 1 x 1 x 1 = 1 rad");
    marks[1][9] = 1;
    EXPECT_EQ(CouponRowsText(marks), "2 x 1 x 1 x 1 x 1 x 1 x 1 x 1 = 2 rader");
    // All fifteen everywhere passes 32 bits.
    for (int r = 1; r <= 8; ++r)
        for (int h = 1; h <= 15; ++h)
            marks[r][h] = 1;
    // 15^8 = 2562890625.
    EXPECT_EQ(CouponRowsText(marks), "15 x 15 x 15 x 15 x 15 x 15 x 15 x 15 = 2562890625 rader");
}

}  // namespace
