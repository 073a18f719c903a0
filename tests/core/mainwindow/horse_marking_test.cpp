/*
 * Checks how horses are pressed into groups and what is worked out from those marks. Each press
 * goes through ApplyGroupPress, which keeps one race's block of HorseGroups in three views at
 * once, and ViewsAgree confirms after a press that the views still match. From the marks the tests
 * read back the one-coupon row count and its text, the grouped horse count, and the winner counts
 * that WinnerCountLocksFor locks. A long random run compares all of these with a plain model that
 * holds one group per horse. The last tests cover toggling allowed winner counts and clearing the
 * marks and the start-number condition tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "core/SharedData.h"
#include "mainwindow/HorseMarking.h"

namespace {

// Each test builds its own Marks, so every case starts from freshly initialised data in which no
// horse is in a group.
struct Marks {
    SharedData d{16};
    Marks() { InitGlobalData(d, 7); }
};

// The three views of a race's block agree: the group row, the membership rows
// and the counts; the spare slots stay 0.
::testing::AssertionResult ViewsAgree(const SharedData& d)
{
    // Row 0 of a race block holds each start number's group, or 0 when the horse is unmarked. Row
    // k holds a 1 for each member of group k and keeps the member count in its element 0. Element
    // 0 of row 0 and element 16 of every row belong to no horse, so they must stay 0.
    for (int r = 1; r <= Races; ++r) {
        const auto& hg = d.HorseGroups[r];
        if (hg[0][0] != 0)
            return ::testing::AssertionFailure() << "race " << r << ": row 0 element 0 is used";
        for (int row = 0; row <= Groups; ++row)
            if (hg[row][16] != 0)
                return ::testing::AssertionFailure() << "race " << r << ": element 16 of row " << row << " is used";
        // counts[0] collects the unmarked horses and is never compared. The range check on g comes
        // first, so counts[g] is never indexed past Groups.
        int counts[5] = {};
        for (int h = 1; h <= MaxStartNr; ++h) {
            const int g = hg[0][h];
            if (g > Groups)
                return ::testing::AssertionFailure() << "race " << r << " nr " << h << ": group " << g;
            // A horse in group g must have a 1 in row g and a 0 in every other group row. An
            // unmarked horse must have a 0 in all of them.
            for (int k = 1; k <= Groups; ++k)
                if (hg[k][h] != (k == g ? 1 : 0))
                    return ::testing::AssertionFailure()
                           << "race " << r << " nr " << h << ": group " << g << " but row " << k << " holds "
                           << int(hg[k][h]);
            ++counts[g];
        }
        for (int k = 1; k <= Groups; ++k)
            if (hg[k][0] != counts[k])
                return ::testing::AssertionFailure() << "race " << r << " group " << k << ": count " << int(hg[k][0])
                                                     << ", members " << counts[k];
    }
    return ::testing::AssertionSuccess();
}

// Marks n horses in a race, spread over the groups.
void MarkCount(SharedData& d, int race, int n)
{
    // Horse h goes to group 1 + (h - 1) % Groups, so with groups A..D horses 1..5 land in A, B, C,
    // D, A. Each horse is pressed once, which marks it only if it was unmarked; n = 0 presses
    // nothing.
    for (int h = 1; h <= n; ++h)
        ApplyGroupPress(d, race, 1 + (h - 1) % Groups, h);
}

}  // namespace

TEST(HorseMarking, PressMarksMovesAndUnmarks)
{
    Marks m;
    SharedData& d = m.d;
    struct Step {
        int group;       // square pressed
        int before;      // returned
        int after;       // row 0 afterwards
        int counts[5];   // counts of A..D afterwards (index 1..4)
    };
    // Race 1, start number 7: A, again A (removal), A, then D (move), then B, then B.
    const Step steps[] = {
        {1, 0, 1, {0, 1, 0, 0, 0}}, {1, 1, 0, {0, 0, 0, 0, 0}}, {1, 0, 1, {0, 1, 0, 0, 0}},
        {4, 1, 4, {0, 0, 0, 0, 1}}, {2, 4, 2, {0, 0, 1, 0, 0}}, {2, 2, 0, {0, 0, 0, 0, 0}},
    };
    // ApplyGroupPress returns the horse's group as it was before the press. Pressing its own group
    // unmarks it and pressing another group moves it, so the counts show the horse in at most one
    // group.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.group);
        EXPECT_EQ(ApplyGroupPress(d, 1, s.group, 7), s.before);
        EXPECT_EQ(d.HorseGroups[1][0][7], s.after);
        for (int g = 1; g <= Groups; ++g)
            EXPECT_EQ(d.HorseGroups[1][g][0], s.counts[g]) << "group " << g;
        EXPECT_TRUE(ViewsAgree(d));
    }
    // No other race or horse changed along the way.
    MarkCount(d, 3, 0);
    // The last step pressed B on horse 7 while it was already in B, so nothing is marked anywhere.
    // The MarkCount call just above, with 0, adds nothing.
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h)
            EXPECT_EQ(d.HorseGroups[r][0][h], 0);

    // All fifteen horses of a race in group B.
    for (int h = 1; h <= MaxStartNr; ++h)
        ApplyGroupPress(d, 5, 2, h);
    // Fifteen presses on unmarked horses fill group B to its full count, and MarkedHorses reports
    // the same number for the race.
    EXPECT_EQ(d.HorseGroups[5][2][0], 15);
    EXPECT_EQ(MarkedHorses(d, 5), 15);
    EXPECT_TRUE(ViewsAgree(d));
}

TEST(HorseMarking, LongRandomSequenceKeepsTheViewsCountsAndLocksInStep)
{
    Marks m;
    SharedData& d = m.d;
    // Indexed by race 1..8 and then start number 1..15; index 0 in both stays 0, as in the data.
    std::array<std::array<int, 16>, 9> model{};  // the group of every horse
    std::mt19937 rng(20240611);
    for (int i = 0; i < 50000; ++i) {
        const int race = 1 + int(rng() % 8), group = 1 + int(rng() % 4), nr = 1 + int(rng() % 15);
        const int before = model[race][nr];
        // The returned group must equal the model's value before the model is updated. The update
        // uses the same toggle rule: pressing the same group unmarks, any other group sets.
        ASSERT_EQ(ApplyGroupPress(d, race, group, nr), before) << "press " << i;
        model[race][nr] = before == group ? 0 : group;
        // The full comparison runs on every 97th press, starting with press 0, which keeps 50000
        // presses quick.
        if (i % 97 != 0)
            continue;
        ASSERT_TRUE(ViewsAgree(d)) << "press " << i;
        // The row count is the product of the marked horses in each race, so one empty race makes
        // it 0. Fifteen in every race gives 15^8 = 2562890625, which needs more than 32 bits.
        int64 rows = 1;
        int horses = 0;
        for (int r = 1; r <= Races; ++r) {
            int n = 0;
            for (int h = 1; h <= MaxStartNr; ++h) {
                ASSERT_EQ(d.HorseGroups[r][0][h], model[r][h]);
                n += model[r][h] != 0;
            }
            rows *= n;
            horses += n;
        }
        ASSERT_EQ(SingleCouponRowCount(d), rows);
        ASSERT_EQ(GroupedHorseCount(d), horses);
        // A group's count k is locked when it needs more winners than there are races holding that
        // group. Every count of a group held in no race is locked, 0 included.
        const WinnerTable locks = WinnerCountLocksFor(d);
        for (int g = 1; g <= Groups; ++g) {
            int races = 0;
            for (int r = 1; r <= Races; ++r) {
                bool has = false;
                for (int h = 1; h <= MaxStartNr; ++h)
                    has |= model[r][h] == g;
                races += has;
            }
            for (int k = 0; k <= 8; ++k)
                ASSERT_EQ(locks[k][g], (k > races || races == 0) ? 1 : 0) << "group " << g << " count " << k;
        }
    }
}

TEST(HorseMarking, OneCouponSizeAndItsText)
{
    struct Case {
        // Index 0 is unused, so the index is the race number.
        std::array<int, 9> perRace;  // marked horses in races 1..8
        int64 rows;
        const char* text;
    };
    const Case cases[] = {
        // 2, 3, 1, 4, 5, 2, 1, 10 multiply to 2400, not 4800; race 3 at 2 gives 4800.
        {{0, 2, 3, 1, 4, 5, 2, 1, 10}, 2400, "Enkupongsystemet: 2400 rader"},
        {{0, 2, 3, 2, 4, 5, 2, 1, 10}, 4800, "Enkupongsystemet: 4800 rader"},
        {{0, 13, 12, 10, 8, 8, 1, 1, 1}, 99840, "Enkupongsystemet: 99840 rader"},
        {{0, 13, 11, 10, 10, 7, 1, 1, 1}, 100100, "Enkupongsystemet: 100100 r"},
        {{0, 15, 15, 15, 15, 15, 15, 15, 15}, 2562890625LL, "Enkupongsystemet: 2562890625 r"},
        {{0, 15, 15, 15, 15, 14, 15, 15, 15}, 2392031250LL, "Enkupongsystemet: 2392031250 r"},
        {{0, 1, 1, 1, 1, 1, 1, 1, 1}, 1, "Enkupongsystemet: 1 rad"},
        {{0, 2, 1, 1, 1, 1, 1, 1, 1}, 2, "Enkupongsystemet: 2 rader"},
        {{0, 15, 15, 15, 0, 15, 15, 15, 15}, 0, "Enkupongsystemet: 0 rader"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, "Enkupongsystemet: 0 rader"},
    };
    // Every race gets its count from MarkCount on a fresh Marks. The text uses the singular form
    // for exactly 1 row. Somewhere between 99840 and 100100 rows it switches to a shorter ending.
    for (const Case& c : cases) {
        Marks m;
        for (int r = 1; r <= Races; ++r)
            MarkCount(m.d, r, c.perRace[r]);
        EXPECT_EQ(SingleCouponRowCount(m.d), c.rows);
        EXPECT_EQ(SingleCouponText(SingleCouponRowCount(m.d)), QString::fromUtf8(c.text));
    }
    // Only 1 takes the singular; 0 takes the plural like any other count.
    EXPECT_EQ(HorseCountText(0), QStringLiteral("0 hästar"));
    EXPECT_EQ(HorseCountText(1), QStringLiteral("1 häst"));
    EXPECT_EQ(HorseCountText(17), QStringLiteral("17 hästar"));
    EXPECT_EQ(HorseCountText(120), QStringLiteral("120 hästar"));
}

TEST(HorseMarking, WinnerCountLocksFollowTheRacesThatHoldAGroup)
{
    Marks m;
    SharedData& d = m.d;
    // Group B in races 1, 4 and 6, several horses in race 4; group A in race 3 only.
    ApplyGroupPress(d, 1, 2, 3);
    ApplyGroupPress(d, 4, 2, 1);
    ApplyGroupPress(d, 4, 2, 2);
    ApplyGroupPress(d, 6, 2, 15);
    ApplyGroupPress(d, 3, 1, 9);
    // B is held by races 1, 4 and 6. That is three races, because race 4's two horses count once,
    // so counts 0..3 are open and 4..8 are locked. A is held by one race, so only 0 and 1 are
    // open. C and D are in no race, so all their counts are locked.
    const WinnerTable locks = WinnerCountLocksFor(d);
    for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(locks[k][2], k > 3 ? 1 : 0) << "B count " << k;
        EXPECT_EQ(locks[k][1], k > 1 ? 1 : 0) << "A count " << k;
        EXPECT_EQ(locks[k][3], 1) << "C count " << k;
        EXPECT_EQ(locks[k][4], 1) << "D count " << k;
    }
}

TEST(HorseMarking, ToggleOnlyUnlockedCountsInRange)
{
    Marks m;
    SharedData& d = m.d;
    // The tables are indexed by count and then group, while ToggleWinnerCountAllowed takes the
    // group before the count. Unlocking count 2 of group 2 lets its allowed value flip from 1 to 0
    // and back.
    d.WinnerCountLocked[2][2] = 0;
    EXPECT_TRUE(ToggleWinnerCountAllowed(d, 2, 2));
    EXPECT_EQ(d.WinnerCountAllowed[2][2], 0);
    EXPECT_TRUE(ToggleWinnerCountAllowed(d, 2, 2));
    EXPECT_EQ(d.WinnerCountAllowed[2][2], 1);
    // Locked, or a count outside 0..8: nothing changes.
    EXPECT_FALSE(ToggleWinnerCountAllowed(d, 2, 3));
    // The toggle of group 2, count 3 is refused because that count is still locked after
    // initialisation, so its allowed value stays at 1.
    EXPECT_EQ(d.WinnerCountAllowed[3][2], 1);
    // Counts outside 0..8 are refused without touching the tables.
    for (int count : {-1, 9})
        EXPECT_FALSE(ToggleWinnerCountAllowed(d, 2, count));
}

TEST(HorseMarking, ClearingMarksAndStartNumberConditionMarks)
{
    Marks m;
    SharedData& d = m.d;
    MarkCount(d, 2, 9);
    d.StartNrCondMarks[2][5][40] = 1;
    d.StartNrCondForbidden[3][40] = 1;
    d.StartNrCondDisabled[3][40] = 0;
    d.StartNrCondUsed[40] = 1;
    d.StartNrCondUsedCount = 1;
    d.StartNrCondActive[40] = 1;
    // ClearStartNrConditionMarks zeroes the marks, the forbidden flags, the used flags and the
    // used count. It sets the disabled flags to 1, and the untouched entry [0][1] is 1 afterwards
    // too. It leaves the active flags as they were.
    ClearHorseGroups(d);
    ClearStartNrConditionMarks(d);
    EXPECT_EQ(GroupedHorseCount(d), 0);
    EXPECT_TRUE(ViewsAgree(d));
    EXPECT_EQ(d.StartNrCondMarks[2][5][40], 0);
    EXPECT_EQ(d.StartNrCondForbidden[3][40], 0);
    EXPECT_EQ(d.StartNrCondDisabled[3][40], 1);
    EXPECT_EQ(d.StartNrCondDisabled[0][1], 1);
    EXPECT_EQ(d.StartNrCondUsed[40], 0);
    EXPECT_EQ(d.StartNrCondUsedCount, 0);
    EXPECT_EQ(d.StartNrCondActive[40], 1);
}
