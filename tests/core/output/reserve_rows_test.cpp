#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/SharedData.h"
#include "output/ReserveRows.h"

namespace {

std::vector<int> SlotsOf(const byte (&labelSlot)[16])
{
    return std::vector<int>(std::begin(labelSlot) + 1, std::end(labelSlot));
}

TEST(ReserveSlots, FifteenLabelsCentredInTheRowAtElevenEighthsOfALabel)
{
    const ReserveSlotGeometry g = ComputeReserveSlots(81, 340, 16);
    EXPECT_EQ(g.dragOffset, 73);
    const std::vector<int> expected = {89,  111, 133, 155, 177, 199, 221, 243,
                                       265, 287, 309, 331, 353, 375, 397, 419};
    EXPECT_EQ(std::vector<int>(std::begin(g.x) + 1, std::end(g.x)), expected);
}

class ReserveRowOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = std::make_unique<SharedData>(1);
        InitGlobalData(*d, 1);
    }
    void Mark(int race, int nr, int group) { d->HorseGroups[race][0][nr] = static_cast<byte>(group); }
    std::unique_ptr<SharedData> d;
};

TEST_F(ReserveRowOrder, GroupsAThenBThenCThenDThenTheUnmarked)
{
    Mark(4, 3, 1);
    Mark(4, 7, 1);
    Mark(4, 1, 2);
    Mark(4, 12, 4);
    d->ReserveLabelSlot[4][1] = 9;
    d->ReserveLabelSlot[4][9] = 1;
    BuildReserveRowInGroupOrder(*d, 4);
    EXPECT_EQ(SlotsOf(d->ReserveLabelHorse[4]),
              (std::vector<int>{3, 7, 1, 12, 2, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15}));
    EXPECT_EQ(SlotsOf(d->ReserveLabelSlot[4]),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));

    Mark(4, 15, 3);
    Mark(4, 2, 3);
    BuildReserveRowInGroupOrder(*d, 4);
    EXPECT_EQ(SlotsOf(d->ReserveLabelHorse[4]),
              (std::vector<int>{3, 7, 1, 2, 15, 12, 4, 5, 6, 8, 9, 10, 11, 13, 14}));
    // Other races are untouched.
    EXPECT_EQ(SlotsOf(d->ReserveLabelHorse[5]),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(ReserveRowOrder, RowIsWholeOnlyWhenHorsesAndSlotsAreEachOnce)
{
    EXPECT_TRUE(ReserveRowIsWhole(*d, 1));
    d->ReserveLabelHorse[1][3] = 4;  // 4 twice, 3 missing
    EXPECT_FALSE(ReserveRowIsWhole(*d, 1));
    d->ReserveLabelHorse[1][3] = 3;
    d->ReserveLabelSlot[1][15] = 0;
    EXPECT_FALSE(ReserveRowIsWhole(*d, 1));
    d->ReserveLabelSlot[1][15] = 16;
    EXPECT_FALSE(ReserveRowIsWhole(*d, 1));
    d->ReserveLabelSlot[1][15] = 15;
    std::swap(d->ReserveLabelSlot[1][2], d->ReserveLabelSlot[1][11]);
    EXPECT_TRUE(ReserveRowIsWhole(*d, 1));
}

struct DropCase {
    int fromSlot;
    int dropLeft;
    int dropSlot;
    std::vector<int> slotsAfter;  // slot of labels 1..15, label n starting at slot n
};

class ReserveDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(ReserveDrop, TakesTheSlotTowardsItsStartAndShiftsTheOnesBetween)
{
    const DropCase& c = GetParam();
    const ReserveSlotGeometry g = ComputeReserveSlots(81, 340, 16);
    const int slot = ReserveDropSlot(g.x, c.dropLeft, c.fromSlot);
    EXPECT_EQ(slot, c.dropSlot);
    byte labelSlot[16] = {};
    for (int n = 1; n <= 15; ++n)
        labelSlot[n] = static_cast<byte>(n);
    MoveReserveLabel(labelSlot, c.fromSlot, slot);
    EXPECT_EQ(SlotsOf(labelSlot), c.slotsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ReserveDrop,
    ::testing::Values(
        // Left between slots 3 and 4: slot 4; the label there moves up one.
        DropCase{5, 150, 4, {1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Right to 160: slot 4; slots 3 and 4 move down one.
        DropCase{2, 160, 4, {1, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Exactly on the centre of slot 4 moving right: the slot before it.
        DropCase{2, 155, 3, {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Exactly on a centre moving left: that slot.
        DropCase{6, 155, 4, {1, 2, 3, 5, 6, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Past either end of the row.
        DropCase{3, 412, 15, {1, 2, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        DropCase{13, 73, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 14, 15}},
        DropCase{15, 412, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Released where it started.
        DropCase{7, 221, 7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        DropCase{7, 215, 7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}));

TEST(ReserveOrderStore, ReadsEveryRowBySlots)
{
    auto d = std::make_unique<SharedData>(1);
    InitGlobalData(*d, 1);
    d->ReserveLabelHorse[3][1] = 9;
    d->ReserveLabelHorse[3][9] = 1;
    d->ReserveLabelSlot[3][1] = 15;
    d->ReserveLabelSlot[3][15] = 1;
    for (int p = 1; p <= 15; ++p)
        d->OwnReserveOrder[6][p] = 0;
    StoreOwnReserveOrder(*d);
    EXPECT_EQ(SlotsOf(d->OwnReserveOrder[3]), (std::vector<int>{15, 2, 3, 4, 5, 6, 7, 8, 1, 10, 11, 12, 13, 14, 9}));
    EXPECT_EQ(SlotsOf(d->OwnReserveOrder[6]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

}  // namespace
