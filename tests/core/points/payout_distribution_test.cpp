/*
 * Checks how a row of eight per-race percentages is sorted into a payout class. PayoutR scales the
 * row's product to R, PayoutClass maps R to a class from 1 to PayoutClassCount or to 0 for none,
 * and PayoutClassOfProduct must give the same class straight from the product. On top of these,
 * the system column counts stored rows per class and the public column sums the probability of
 * each horse combination per class. Each test starts from Fresh data, fills BetPercent and
 * sometimes SingleRowBackup, and compares production results with plain enumerations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/SharedData.h"
#include "points/PayoutDistribution.h"
#include "points/PayoutReference.h"

namespace {

// Gives every test its own initialised SharedData, so values written by one test never reach
// another.
std::unique_ptr<SharedData> Fresh()
{
    auto d = std::make_unique<SharedData>(64);
    InitGlobalData(*d, 1);
    return d;
}

}  // namespace

TEST(PayoutDistribution, EveryRowFallsInExactlyOneClass)
{
    struct Case {
        double r;
        int k;
    };
    // Each case pairs an R with the one class it must land in. R is rounded to a whole number,
    // with halves going to the even neighbour, before it meets the edges: 1137500.5 stays at
    // 1137500 in class 2, and 631.5 rises to 632 in class 14. An R of 0 gets class 0.
    const Case cases[] = {
        {1137500.0, 2},  {1137501.0, 1},  {1137500.4, 2}, {1137500.5, 2},  // half to even
        {631944.0, 3},   {631945.0, 2},   {113750.0, 6},  {113751.0, 5},
        {6320.0, 10},    {6319.0, 11},    {632.0, 14},    {631.0, 15},
        // Rounded 632 is class 14's, so not class 15's as well.
        {631.7, 14},     {631.5, 14},     {631.49, 15},   {632.5, 14},
        {0.3, 15},       {0.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PayoutClass(c.r), c.k) << c.r;
}

TEST(PayoutDistribution, ClassFromTheProductAgreesWithClassFromR)
{
    // Around every class edge, to the last bit, and over products of percentages.
    std::vector<double> products = {0.0, -5.0, 1.0, 1.0e16};
    // R values half a unit off each class edge, plus 632 itself, each turned into the product that
    // yields it; R is the product divided by 10^6, as RowEstimates shows.
    for (double r : {1137500.5, 631944.5, 355469.5, 199561.5, 113750.5, 63194.5, 35547.5, 19956.5, 11375.5, 6319.5,
                     3555.5, 1996.5, 1137.5, 631.5, 632.0, 0.5}) {
        double p = r * 1e6;
        // Steps 40 representable doubles down, then collects 80 consecutive ones, so each edge is
        // crossed one bit at a time.
        for (int i = 0; i < 40; ++i)
            p = std::nextafter(p, 0.0);
        for (int i = 0; i < 80; ++i) {
            products.push_back(p);
            p = std::nextafter(p, 1e300);
        }
    }
    // A 64-bit linear congruential generator with a fixed seed keeps the random products the same
    // on every run. The high bits left after the shift give a percentage from 1 to 99.
    std::uint64_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        double p = 1.0;
        for (int r = 0; r < 8; ++r) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            p *= static_cast<double>(1 + (x >> 33) % 99);
        }
        products.push_back(p);
    }
    // hexfloat prints the exact bits of a product that fails.
    for (double p : products)
        ASSERT_EQ(PayoutClassOfProduct(p), PayoutClass(PayoutR(p))) << std::hexfloat << p;
}

TEST(PayoutDistribution, RowEstimates)
{
    // 50 % in every race: P = 3.90625e13, R = 39,062,500, class 1.
    double p = 1.0;
    for (int r = 0; r < 8; ++r)
        p *= 50;
    EXPECT_EQ(p, 3.90625e13);
    EXPECT_EQ(PayoutR(p), 39062500.0);
    EXPECT_EQ(PayoutClass(PayoutR(p)), 1);
    // 10 % everywhere: R = 100, class 15.
    EXPECT_EQ(PayoutR(1.0e8), 100.0);
    EXPECT_EQ(PayoutClass(PayoutR(1.0e8)), 15);
}

TEST(PayoutDistribution, SystemColumnCountsRowsAndSkipsZeroPercent)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r) {
        d->BetPercent[r][1] = 50;
        d->BetPercent[r][2] = 10;
        d->BetPercent[r][3] = 0;
    }
    // Column 0 is padding, so rows[i][r] is indexed by race 1 to 8; row i is stored as
    // SingleRowBackup row i + 1.
    const int rows[][9] = {
        {0, 1, 1, 1, 1, 1, 1, 1, 1},  // class 1
        {0, 2, 2, 2, 2, 2, 2, 2, 2},  // class 15
        {0, 1, 1, 1, 1, 1, 1, 1, 3},  // a 0 % horse: no class
        {0, 1, 1, 1, 1, 1, 1, 1, 0},  // an empty entry after a load: no class
        {0, 1, 1, 1, 1, 1, 1, 1, 0x7FF01},  // only the low byte names the horse
    };
    d->RowCount = 5;
    for (int i = 0; i < 5; ++i)
        for (int r = 1; r <= Races; ++r)
            d->SingleRowBackup[r][i + 1] = rows[i][r];
    // Row 4 had 0 in race 8. It now names horse 255, outside the percentages set above.
    d->SingleRowBackup[8][4] = 0xFF;  // beyond the table: no class, no crash
    const SystemPayoutDistribution s = ComputeSystemPayoutDistribution(*d);
    // Rows 1 and 5 land in class 1, because 0x7FF01 reads as horse 1. Row 2 lands in class 15, and
    // rows 3 and 4 in none, so three rows are counted in all.
    EXPECT_EQ(s.count[1], 2);
    EXPECT_EQ(s.count[15], 1);
    int all = 0;
    for (int k = 1; k <= PayoutClassCount; ++k)
        all += s.count[k];
    EXPECT_EQ(all, 3);
}

namespace {

// Every combination of one horse per race, horse by horse, as the public's column is defined.
PublicPayoutDistribution PublicByHorses(const SharedData& d)
{
    PublicPayoutDistribution out;
    int h[9] = {};
    // Fixes h[r] race by race, skipping horses below 1 %, and classes the full product once all
    // eight races are set.
    const std::function<void(int)> walk = [&](int r) {
        if (r > Races) {
            double p = 1.0;
            for (int q = 1; q <= Races; ++q)
                p *= d.BetPercent[q][h[q]];
            // 100^8 = 10^16, so this turns the product of eight percentages into the row's
            // probability as a fraction.
            const double w = p * 1e-16;
            if (const int k = PayoutClass(PayoutR(p)))
                out.share[k] += w;
            return;
        }
        for (h[r] = 1; h[r] <= MaxStartNr; ++h[r])
            if (d.BetPercent[r][h[r]] >= 1)
                walk(r + 1);
    };
    walk(1);
    return out;
}

}  // namespace

TEST(PayoutDistribution, PublicColumnMergesOnePercentHorsesAndAddsUpToTheWhole)
{
    auto d = Fresh();
    // Race 1: 97 % and three 1 % horses; the other races varied, each summing to 100.
    d->BetPercent[1][1] = 1;
    d->BetPercent[1][2] = 97;
    d->BetPercent[1][3] = 1;
    d->BetPercent[1][4] = 1;
    const int spread[][5] = {{40, 30, 20, 9, 1}, {60, 25, 13, 1, 1}, {35, 35, 20, 10, 0}, {90, 5, 3, 1, 1},
                             {25, 25, 25, 24, 1}, {50, 30, 18, 1, 1}, {70, 20, 8, 1, 1}};
    for (int r = 2; r <= Races; ++r)
        for (int h = 0; h < 5; ++h)
            d->BetPercent[r][h + 1] = spread[r - 2][h];
    // The production column is expected to merge the three equal 1 % horses of race 1. Its shares
    // must match the horse-by-horse walk both closely and after rounding to whole percents.
    const PublicPayoutDistribution merged = ComputePublicPayoutDistribution(*d);
    const PublicPayoutDistribution plain = PublicByHorses(*d);
    EXPECT_TRUE(merged.racesWithoutHorses.empty());
    double total = 0.0;
    for (int k = 1; k <= PayoutClassCount; ++k) {
        EXPECT_NEAR(merged.share[k], plain.share[k], 1e-12) << k;
        EXPECT_EQ(SharePercentOf(merged.share[k]), SharePercentOf(plain.share[k])) << k;
        total += merged.share[k];
    }
    // Every race sums to 100 and every row is in one class.
    EXPECT_NEAR(total, 1.0, 1e-12);
}

namespace {

void ExpectSameShares(const PublicPayoutDistribution& fast, const PublicPayoutDistribution& plain,
                      const std::string& field)
{
    // The list of races without horses must match too, not just the shares.
    EXPECT_EQ(fast.racesWithoutHorses, plain.racesWithoutHorses) << field;
    for (int k = 1; k <= PayoutClassCount; ++k) {
        // A row on a class edge weighs over 6 x 10^-8: one in another class shows.
        EXPECT_NEAR(fast.share[k], plain.share[k], 1e-13 + 1e-12 * plain.share[k]) << field << " class " << k;
        EXPECT_EQ(SharePercentOf(fast.share[k]), SharePercentOf(plain.share[k])) << field << " class " << k;
    }
}

// Writes each race's non-zero percentages after a "|", so a failing comparison names the field
// that caused it.
std::string FieldText(const SharedData& d)
{
    std::string text;
    for (int r = 1; r <= Races; ++r) {
        text += "|";
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d.BetPercent[r][h] != 0)
                text += " " + std::to_string(d.BetPercent[r][h]);
    }
    return text;
}

}  // namespace

TEST(PayoutDistribution, PublicColumnMatchesThePlainEnumeration)
{
    // Rows whose product lies on a class edge, one below it, or a half above or
    // below it (R 1137500, 355470, 113750, 35547, 11375, 11376, 6319, 6320,
    // 3555, 1996.5, 1997.5, 1137.5, 1138.5, 632, 632.5).
    const int edgeRows[][Races] = {
        {100, 100, 100, 100, 91, 5, 5, 5}, {100, 100, 100, 85, 41, 17, 3, 2}, {100, 100, 100, 91, 25, 5, 5, 2},
        {100, 100, 85, 85, 41, 3, 2, 2},   {100, 100, 100, 13, 7, 5, 5, 5},   {100, 100, 100, 79, 18, 2, 2, 2},
        {100, 100, 89, 71, 5, 5, 2, 2},    {100, 100, 100, 79, 10, 2, 2, 2},  {100, 100, 79, 75, 5, 3, 2, 2},
        {100, 100, 55, 11, 11, 5, 3, 2},   {100, 100, 47, 17, 5, 5, 5, 2},    {100, 100, 91, 5, 5, 5, 5, 2},
        {100, 100, 69, 11, 5, 5, 3, 2},    {100, 100, 79, 50, 2, 2, 2, 2},    {100, 100, 23, 11, 5, 5, 5, 2},
    };
    int n = 0;
    for (const auto& row : edgeRows) {
        auto d = Fresh();
        // The edge row, in turned race orders too, beside a 1 % horse and one more.
        for (int r = 1; r <= Races; ++r) {
            // Shifting by n puts the edge row's percentages in a different race order for each
            // row. Horse 3 gets 2 to 61 %, so races no longer sum to 100, which the comparison
            // does not need.
            d->BetPercent[r][1] = row[(r - 1 + n) % Races];
            d->BetPercent[r][2] = 1;
            d->BetPercent[r][3] = 2 + (7 * r + n) % 60;
        }
        ++n;
        ExpectSameShares(ComputePublicPayoutDistribution(*d), PublicPayoutByEnumeration(*d), FieldText(*d));
    }
    // Random small fields with 0 % and 1 % horses among them.
    std::uint64_t x = 99;
    const auto next = [&x](int below) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((x >> 33) % static_cast<std::uint64_t>(below));
    };
    // Each race gets 1 to 5 draws at random horse numbers, and a later draw can overwrite an
    // earlier one. About one draw in ten is 0 %, one in ten is 1 %, and the rest are 2 to 100 %.
    // Some races can end up with no horse above 1 %, which exercises racesWithoutHorses as well.
    for (int field = 0; field < 150; ++field) {
        auto d = Fresh();
        for (int r = 1; r <= Races; ++r) {
            const int horses = 1 + next(5);
            for (int h = 1; h <= horses; ++h) {
                const int kind = next(10);
                d->BetPercent[r][1 + next(MaxStartNr)] = kind == 0 ? 0 : kind == 1 ? 1 : 2 + next(99);
            }
        }
        ExpectSameShares(ComputePublicPayoutDistribution(*d), PublicPayoutByEnumeration(*d), FieldText(*d));
    }
}

TEST(PayoutDistribution, RaceWithoutHorsesAboveOnePercentGivesNothing)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r) {
        d->BetPercent[r][1] = 60;
        d->BetPercent[r][2] = 40;
    }
    // Race 3 is left with only 1 % horses and race 6 with only 0 % ones. Both are reported, in
    // race order, and with such a race present every share stays zero.
    d->BetPercent[3][1] = 1;
    d->BetPercent[3][2] = 1;
    d->BetPercent[6][1] = 0;
    d->BetPercent[6][2] = 0;
    const PublicPayoutDistribution p = ComputePublicPayoutDistribution(*d);
    EXPECT_EQ(p.racesWithoutHorses, (std::vector<int>{3, 6}));
    for (int k = 1; k <= PayoutClassCount; ++k)
        EXPECT_EQ(p.share[k], 0.0) << k;
}

TEST(PayoutDistribution, SharePercentRoundsHalvesToEven)
{
    // 12.5 goes down to 12 and 13.5 up to 14, each to its even neighbour, while 0.49 falls to 0.
    EXPECT_EQ(SharePercentOf(0.125), 12);
    EXPECT_EQ(SharePercentOf(0.135), 14);
    EXPECT_EQ(SharePercentOf(0.0049), 0);
    EXPECT_EQ(SharePercentOf(1.0), 100);
}
