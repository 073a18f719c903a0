/*
 * Tests dropping, restoring and toggling coupons by position. The fixture maps positions 1..10 to
 * coupons 1..10 and restores all ten, so ranges of positions equal coupon numbers; coupons 11 and
 * 12 are mapped by no position and appear in every expected list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reduction/CouponDropOut.h"

namespace {

class CouponDropOut : public ::testing::Test {
protected:
    // The table test calls SetUp again, so every case starts from the same ten kept coupons.
    void SetUp() override
    {
        InitGlobalData(d, 1);
        for (int p = 1; p <= 10; ++p)
            d.CouponByPosition[p] = p;
        d.DropOutCouponCount = 10;
        KeepAllCoupons(d);
    }

    std::vector<int> Dropped() const
    {
        // Any CouponKept value other than 1 counts as dropped, across 12 coupons, two more than
        // the fixture maps.
        std::vector<int> out;
        for (int c = 1; c <= 12; ++c)
            if (d.CouponKept[c] != 1)
                out.push_back(c);
        return out;
    }

    SharedData d{16};
};

TEST_F(CouponDropOut, DropsAllEverySecondOrEveryThirdKeptCoupon)
{
    struct Case {
        int from, to, step;
        std::vector<int> dropped;
    };
    // The step counts over the range, so 1..10 with step 3 drops 1, 4, 7 and 10.
    const Case cases[] = {
        {1, 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1, 10, 2, {1, 3, 5, 7, 9, 11, 12}},
        {1, 10, 3, {1, 4, 7, 10, 11, 12}},
        {4, 6, 1, {4, 5, 6, 11, 12}},
        {6, 6, 3, {6, 11, 12}},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_TRUE(DropCoupons(d, c.from, c.to, c.step));
        EXPECT_EQ(Dropped(), c.dropped) << c.from << ".." << c.to << " step " << c.step;
        // The undo restores exactly what this drop removed, leaving only the two unmapped coupons.
        UndoLastDrop(d);
        EXPECT_EQ(Dropped(), std::vector<int>({11, 12})) << "undo of " << c.from << ".." << c.to;
    }
}

TEST_F(CouponDropOut, AlreadyDroppedCouponsAreSkippedButTheFirstIsRecorded)
{
    d.CouponKept[2] = 0;
    // With coupon 2 already dropped, the coupons still kept in 1..6 are 1, 3, 4, 5 and 6; step 2
    // drops 1, 4 and 6.
    ASSERT_TRUE(DropCoupons(d, 1, 6, 2));
    EXPECT_EQ(Dropped(), std::vector<int>({1, 2, 4, 6, 11, 12}));

    // A range starting on a dropped coupon still records it, so the undo keeps it.
    KeepAllCoupons(d);
    d.CouponKept[3] = 0;
    ASSERT_TRUE(DropCoupons(d, 3, 5, 1));
    UndoLastDrop(d);
    EXPECT_EQ(Dropped(), std::vector<int>({11, 12}));

    // The undo goes only over coupons 1..DropOutCouponCount.
    ASSERT_TRUE(DropCoupons(d, 1, 10, 1));
    // An undo over zero coupons restores nothing, and KeepAllCoupons then keeps nothing, so all 12
    // stay dropped.
    d.DropOutCouponCount = 0;
    UndoLastDrop(d);
    KeepAllCoupons(d);
    EXPECT_EQ(Dropped().size(), 12u);
    d.DropOutCouponCount = 4;
    // The record of the 1..10 drop is still there after the empty undo, and this undo restores
    // only coupons 1..4.
    UndoLastDrop(d);
    EXPECT_EQ(Dropped(), std::vector<int>({5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(CouponDropOut, RangesThatHoldNoCouponsChangeNothing)
{
    // A drop first forgets the previous one, also when it then changes nothing.
    ASSERT_TRUE(DropCoupons(d, 2, 2, 1));
    d.CouponByPosition[9] = 0;
    d.CouponByPosition[10] = DropOutMaxCoupon + 1;
    // Each range is refused: one is reversed, two start at 0 or below, one ends past
    // DropOutMaxCoupon, and two end on a position holding 0 or DropOutMaxCoupon + 1.
    const int ranges[][2] = {{5, 4}, {0, 3}, {3, DropOutMaxCoupon + 1}, {-7, 2}, {1, 9}, {1, 10}};
    for (const auto& r : ranges) {
        EXPECT_FALSE(DropCoupons(d, r[0], r[1], 1)) << r[0] << ".." << r[1];
        EXPECT_EQ(Dropped(), std::vector<int>({2, 11, 12}));
    }
    // The refused drops left nothing to undo, so coupon 2 stays dropped.
    UndoLastDrop(d);
    EXPECT_EQ(Dropped(), std::vector<int>({2, 11, 12}));

    // The last position of the table is a valid end.
    d.CouponByPosition[DropOutMaxCoupon] = DropOutMaxCoupon;
    EXPECT_TRUE(DropCoupons(d, 1, DropOutMaxCoupon, 1));
    EXPECT_NE(d.CouponKept[DropOutMaxCoupon], 1);
}

TEST_F(CouponDropOut, ToggleAndItsCaption)
{
    InitGlobalData(d, 1);  // every coupon dropped at start-up
    d.DropOutCurrentCoupon = 1;
    EXPECT_EQ(CouponToggleCaption(d), "Lägg till kupongen");
    ToggleCurrentCoupon(d);
    EXPECT_EQ(d.CouponKept[1], 1);
    EXPECT_EQ(CouponToggleCaption(d), "Ta bort kupongen");
    ToggleCurrentCoupon(d);
    EXPECT_EQ(d.CouponKept[1], 0);
    EXPECT_EQ(CouponToggleCaption(d), "Lägg till kupongen");

    // Any value but 1 counts as dropped.
    d.CouponKept[1] = 7;
    ToggleCurrentCoupon(d);
    EXPECT_EQ(d.CouponKept[1], 1);

    // With no valid current coupon, the caption offers to add.
    d.DropOutCurrentCoupon = -1;
    ToggleCurrentCoupon(d);
    EXPECT_EQ(CouponToggleCaption(d), "Lägg till kupongen");
}

}  // namespace
