#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/SharedData.h"
#include "points/PayoutDistribution.h"

namespace {

std::unique_ptr<SharedData> Fresh()
{
    auto d = std::make_unique<SharedData>(64);
    InitGlobalData(*d, 1);
    return d;
}

unsigned Only(int k) { return 1u << k; }

}  // namespace

TEST(PayoutDistribution, ClassEdges)
{
    struct Case {
        double r;
        unsigned classes;
    };
    const Case cases[] = {
        {1137500.0, Only(2)},  {1137501.0, Only(1)},  {1137500.4, Only(2)}, {1137500.5, Only(2)},  // half to even
        {631944.0, Only(3)},   {631945.0, Only(2)},   {113750.0, Only(6)},  {113751.0, Only(5)},
        {6320.0, Only(10)},    {6319.0, Only(11)},    {632.0, Only(14)},    {631.0, Only(15)},
        {631.7, Only(14) | Only(15)}, {631.5, Only(14) | Only(15)}, {632.5, Only(14)},
        {0.3, Only(15)},       {0.0, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PayoutClasses(c.r), c.classes) << c.r;
}

TEST(PayoutDistribution, ClassesFromTheProductAgreeWithClassesFromR)
{
    // Around every class edge, to the last bit, and over products of percentages.
    std::vector<double> products = {0.0, 1.0, 1.0e16};
    for (double r : {1137500.5, 631944.5, 355469.5, 199561.5, 113750.5, 63194.5, 35547.5, 19956.5, 11375.5, 6319.5,
                     3555.5, 1996.5, 1137.5, 631.5, 632.0, 0.5}) {
        double p = r * 1e6;
        for (int i = 0; i < 40; ++i)
            p = std::nextafter(p, 0.0);
        for (int i = 0; i < 80; ++i) {
            products.push_back(p);
            p = std::nextafter(p, 1e300);
        }
    }
    std::uint64_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        double p = 1.0;
        for (int r = 0; r < 8; ++r) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            p *= static_cast<double>(1 + (x >> 33) % 99);
        }
        products.push_back(p);
    }
    for (double p : products)
        ASSERT_EQ(PayoutClassesOfProduct(p), PayoutClasses(PayoutR(p))) << std::hexfloat << p;
}

TEST(PayoutDistribution, RowEstimates)
{
    // 50 % in every race: P = 3.90625e13, R = 39,062,500, class 1.
    double p = 1.0;
    for (int r = 0; r < 8; ++r)
        p *= 50;
    EXPECT_EQ(p, 3.90625e13);
    EXPECT_EQ(PayoutR(p), 39062500.0);
    EXPECT_EQ(PayoutClasses(PayoutR(p)), Only(1));
    // 10 % everywhere: R = 100, class 15.
    EXPECT_EQ(PayoutR(1.0e8), 100.0);
    EXPECT_EQ(PayoutClasses(PayoutR(1.0e8)), Only(15));
}

TEST(PayoutDistribution, SystemColumnCountsRowsAndSkipsZeroPercent)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r) {
        d->BetPercent[r][1] = 50;
        d->BetPercent[r][2] = 10;
        d->BetPercent[r][3] = 0;
    }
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
    d->SingleRowBackup[8][4] = 0xFF;  // beyond the table: no class, no crash
    const SystemPayoutDistribution s = ComputeSystemPayoutDistribution(*d);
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
    const std::function<void(int)> walk = [&](int r) {
        if (r > Races) {
            double p = 1.0;
            for (int q = 1; q <= Races; ++q)
                p *= d.BetPercent[q][h[q]];
            const double w = p * 1e-16;
            const unsigned classes = PayoutClasses(PayoutR(p));
            for (int k = 1; k <= PayoutClassCount; ++k)
                if (classes & (1u << k))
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
    const PublicPayoutDistribution merged = ComputePublicPayoutDistribution(*d);
    const PublicPayoutDistribution plain = PublicByHorses(*d);
    EXPECT_TRUE(merged.racesWithoutHorses.empty());
    double total = 0.0;
    for (int k = 1; k <= PayoutClassCount; ++k) {
        EXPECT_NEAR(merged.share[k], plain.share[k], 1e-12) << k;
        EXPECT_EQ(SharePercentOf(merged.share[k]), SharePercentOf(plain.share[k])) << k;
        total += merged.share[k];
    }
    // Every race sums to 100; only the few rows in both 14 and 15 count twice.
    EXPECT_GE(total, 1.0 - 1e-12);
    EXPECT_LT(total, 1.0 + 1e-5);
}

TEST(PayoutDistribution, RaceWithoutHorsesAboveOnePercentGivesNothing)
{
    auto d = Fresh();
    for (int r = 1; r <= Races; ++r) {
        d->BetPercent[r][1] = 60;
        d->BetPercent[r][2] = 40;
    }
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
    EXPECT_EQ(SharePercentOf(0.125), 12);
    EXPECT_EQ(SharePercentOf(0.135), 14);
    EXPECT_EQ(SharePercentOf(0.0049), 0);
    EXPECT_EQ(SharePercentOf(1.0), 100);
}
