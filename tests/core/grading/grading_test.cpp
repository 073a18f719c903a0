/*
 * Checks coupon grading. CountCouponRowsByCorrect is compared with a row-by-row enumeration, and
 * GradeAllCoupons is run over a whole system held in SharedData. ComputeWins is checked against
 * hand-worked payouts, and the payout text parsing is tested. A coupon is a mark table indexed by
 * race 1..Races and start number 1..MaxStartNr, with index 0 unused, and a correct row in which 0
 * means no winner yet.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/CouponCell.h"
#include "core/SharedData.h"
#include "grading/Grading.h"

namespace {

using Marks = byte[9][16];

// Straightforward count: walk every row of the coupon and count its hits.
void BruteForce(const Marks& marks, const byte (&correct)[9], int64 (&counts)[9])
{
    // Every class is zeroed first, so a coupon with an empty race leaves all nine counts at zero.
    for (int64& c : counts)
        c = 0;
    std::vector<int> horses[9];
    for (int r = 1; r <= Races; ++r)
        for (int n = 1; n <= MaxStartNr; ++n)
            if (marks[r][n])
                horses[r].push_back(n);
    for (int r = 1; r <= Races; ++r)
        if (horses[r].empty())
            return;
    // at[r] works as an odometer over each race's marked horses: the last race turns fastest and a
    // carry moves left, so r reaching 0 means every combination was counted exactly once.
    int at[9] = {};
    for (;;) {
        int hits = 0;
        for (int r = 1; r <= Races; ++r)
            hits += horses[r][at[r]] == correct[r] ? 1 : 0;
        ++counts[hits];
        int r = Races;
        while (r >= 1 && ++at[r] == static_cast<int>(horses[r].size())) {
            at[r] = 0;
            --r;
        }
        if (r == 0)
            return;
    }
}

void Set(Marks& m, int race, std::initializer_list<int> horses)
{
    for (int h : horses)
        m[race][h] = 1;
}

TEST(GradingCount, WorkedExampleAndElementarySums)
{
    // Horses 1, 2, 3 / 4 / 5, 6 / one each in races 4..8; winners 2, 7, 5 and the coupon's own.
    Marks m = {};
    Set(m, 1, {1, 2, 3});
    Set(m, 2, {4});
    Set(m, 3, {5, 6});
    for (int r = 4; r <= 8; ++r)
        Set(m, r, {r + 5});
    // Race 1 gives one hit and two misses, race 2 always misses, race 3 gives one hit and one
    // miss, and races 4..8 always hit. That makes 7 correct in 1 row, 6 correct in 1 + 2 = 3 rows
    // and 5 correct in 2 rows.
    byte correct[9] = {0, 2, 7, 5, 9, 10, 11, 12, 13};
    int64 counts[9];
    CountCouponRowsByCorrect(m, correct, counts);
    const int64 expected[9] = {0, 0, 0, 0, 0, 2, 3, 1, 0};
    for (int c = 0; c <= 8; ++c)
        EXPECT_EQ(counts[c], expected[c]) << c;

    // Four hit races with misses 1, 2, 3, 4 and one horse elsewhere, all hits.
    Marks e = {};
    byte all[9] = {0, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int r = 1; r <= 4; ++r)
        for (int h = 1; h <= r + 1; ++h)
            e[r][h] = 1;
    for (int r = 5; r <= 8; ++r)
        e[r][1] = 1;
    CountCouponRowsByCorrect(e, all, counts);
    // Count a hit as x: race r offers r misses, so the classes are the coefficients of
    // (x+1)(x+2)(x+3)(x+4) = x^4 + 10x^3 + 35x^2 + 50x + 24, raised by the four sure hits of races
    // 5..8.
    const int64 sums[9] = {0, 0, 0, 0, 24, 50, 35, 10, 1};
    for (int c = 0; c <= 8; ++c)
        EXPECT_EQ(counts[c], sums[c]) << c;
}

TEST(GradingCount, ClosedFormMatchesEveryRowOnGeneratedCoupons)
{
    std::mt19937 rng(20261214);
    for (int trial = 0; trial < 400; ++trial) {
        Marks m = {};
        byte correct[9] = {};
        for (int r = 1; r <= Races; ++r) {
            // Every fifth trial allows one to six horses a race and the rest one to three, so
            // larger products are covered as well.
            const int size = 1 + int(rng() % (trial % 5 == 0 ? 6 : 3));
            while (true) {
                int count = 0;
                for (int n = 1; n <= MaxStartNr; ++n)
                    count += m[r][n];
                if (count == size)
                    break;
                // Only numbers 1..15 are marked, so a winner of 0 can never match.
                m[r][1 + rng() % 15] = 1;
            }
            correct[r] = static_cast<byte>(rng() % 16);  // 0 = no winner marked
        }
        int64 closed[9], brute[9];
        CountCouponRowsByCorrect(m, correct, closed);
        BruteForce(m, correct, brute);
        for (int c = 0; c <= 8; ++c)
            ASSERT_EQ(closed[c], brute[c]) << "trial " << trial << " class " << c;
    }
}

TEST(GradingCount, WholeSystemSumsEveryCouponAndLeavesTheLastOneCurrent)
{
    SharedData d(64);
    InitGlobalData(d, 3);
    std::mt19937 rng(7);
    int64 expected[9] = {}, totalRows = 0;
    d.CouponCount = 40;
    for (int k = 1; k <= d.CouponCount; ++k) {
        Marks m = {};
        for (int r = 1; r <= Races; ++r) {
            const int size = 1 + int(rng() % 3);
            std::uint16_t bits = 0;
            while (__builtin_popcount(bits) < size)
                bits |= std::uint16_t(1u << (1 + rng() % 15));
            // The same bits go encoded into RowStore for grading and unpacked into a mark table
            // for the brute-force count.
            d.RowStore[r][k] = CouponCell::Encode(bits);
            for (int n = 1; n <= MaxStartNr; ++n)
                m[r][n] = (bits >> n) & 1;
        }
        int64 counts[9];
        BruteForce(m, d.CorrectRow, counts);  // no winners yet: every row 0 correct
        totalRows += counts[0];
    }
    GradeAllCoupons(d);
    // RowsByCorrect is indexed by races missed: with no winners, every row misses all eight and
    // lands in index 8.
    EXPECT_EQ(d.RowsByCorrect[8], totalRows);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(d.RowsByCorrect[i], 0);

    for (int r = 1; r <= Races; ++r)
        d.CorrectRow[r] = static_cast<byte>(1 + rng() % 15);
    for (int k = 1; k <= d.CouponCount; ++k) {
        Marks m = {};
        for (int r = 1; r <= Races; ++r)
            for (int n = 1; n <= MaxStartNr; ++n)
                m[r][n] = (CouponCell::Decode(d.RowStore[r][k]) >> n) & 1;
        int64 counts[9];
        BruteForce(m, d.CorrectRow, counts);
        for (int c = 0; c <= 8; ++c)
            expected[8 - c] += counts[c];
    }
    GradeAllCoupons(d);
    int64 sum = 0;
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(d.RowsByCorrect[i], expected[i]) << i;
        sum += d.RowsByCorrect[i];
    }
    EXPECT_EQ(sum, totalRows);
    // After grading, CurrentCoupon is left at the last coupon, 40.
    EXPECT_EQ(d.CurrentCoupon, d.CouponCount);
}

TEST(GradingWins, PayoutsTimesRowsInSixtyFourBits)
{
    const int64 rows[9] = {3, 50, 0, 7, 1, 1, 1, 1, 1};
    const int32 payout[4] = {100000000, 100000000, 5, 12};
    // win[i] is rows[i] times payout[i] for the four paid classes only; the ones in rows 4..8 do
    // not reach the sum.
    const GradingWins w = ComputeWins(rows, payout);
    EXPECT_EQ(w.win[0], 300000000);
    // 50 × 100,000,000 = 5,000,000,000 is beyond the 32-bit range, so the product must be formed
    // in 64 bits.
    EXPECT_EQ(w.win[1], 5000000000LL);
    EXPECT_EQ(w.win[2], 0);
    EXPECT_EQ(w.win[3], 84);
    EXPECT_EQ(w.sum, 5300000084LL);
}

TEST(GradingWins, PayoutTexts)
{
    struct Case {
        const char* text;
        bool whole;
        int32 value;
        int32 accepted;  // as a payout field takes it, previous value 7
    };
    // ParseWholeNumber accepts leading zeros, surrounding spaces and a minus sign, and rejects
    // decimals, trailing letters, empty text and values beyond 32 bits. AcceptPayout keeps only
    // whole values from 0 to 100,000,000 and otherwise returns the previous value.
    const Case cases[] = {
        {"0", true, 0, 0},          {"00250", true, 250, 250},        {"100000000", true, 100000000, 100000000},
        {"100000001", true, 100000001, 7}, {"1.500", false, 0, 7}, {"12a", false, 0, 7},
        {"", false, 0, 7},          {"-3", true, -3, 7},              {"  42 ", true, 42, 42},
        {"99999999999", false, 0, 7},
    };
    for (const Case& c : cases) {
        int32 v = -1;
        EXPECT_EQ(ParseWholeNumber(QString::fromLatin1(c.text), v), c.whole) << c.text;
        if (c.whole) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(AcceptPayout(QString::fromLatin1(c.text), 7), c.accepted) << c.text;
    }
    // The message quotes the rejected text in single quotes.
    EXPECT_TRUE(NotWholeNumberMessage(QStringLiteral("12a")).contains(QStringLiteral("'12a'")));
}

}  // namespace
