#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "core/SharedData.h"
#include "output/CouponDecoder.h"

namespace {

using Horses = std::set<int>;

// Reference numbering of the subsets of five: by size, then lexicographically.
std::vector<Horses> SubsetsBySizeThenLex()
{
    std::vector<Horses> all;
    for (int size = 0; size <= 5; ++size) {
        std::vector<Horses> ofSize;
        for (int mask = 0; mask < 32; ++mask) {
            Horses s;
            for (int k = 0; k < 5; ++k)
                if (mask & (1 << k))
                    s.insert(k + 1);
            if (static_cast<int>(s.size()) == size)
                ofSize.push_back(s);
        }
        std::sort(ofSize.begin(), ofSize.end(), [](const Horses& a, const Horses& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
        });
        all.insert(all.end(), ofSize.begin(), ofSize.end());
    }
    return all;
}

class CouponDecoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = std::make_unique<SharedData>(8);
        InitGlobalData(*d, 1);
    }

    Horses Marked(int race) const
    {
        Horses s;
        for (int h = 1; h <= MaxStartNr; ++h)
            if (d->CouponMarks[race][h])
                s.insert(h);
        return s;
    }

    std::vector<int> Reserves(int race) const
    {
        return {d->CouponReserves[race][0], d->CouponReserves[race][1], d->CouponReserves[race][2]};
    }

    std::unique_ptr<SharedData> d;
};

TEST_F(CouponDecoding, EverySubsetCodeOfEachGroupMarksItsHorses)
{
    const std::vector<Horses> subsets = SubsetsBySizeThenLex();
    ASSERT_EQ(subsets.size(), 32u);
    d->CurrentCoupon = 1;
    for (int code = 0; code < 32; ++code) {
        for (int group = 0; group < 3; ++group) {
            const int factor = group == 0 ? 10000 : group == 1 ? 100 : 1;
            d->RowStore[3][1] = code * factor;
            DecodeCoupon(*d);
            Horses expected;
            for (int k : subsets[code])
                expected.insert(k + 5 * group);
            EXPECT_EQ(Marked(3), expected) << "code " << code << " in group " << group;
        }
    }
}

TEST_F(CouponDecoding, SplitsTheCellCodeIntoItsThreeGroups)
{
    struct Case {
        int32 code;
        Horses horses;
    };
    const Case cases[] = {
        {310000, {1, 2, 3, 4, 5}},
        {60504, {1, 2, 10, 14}},
        {70223, {1, 3, 7, 12, 13, 15}},
        {313131, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // A group value above 31 marks nothing in its group, the others still count.
        {323201, {11}},
        {10099, {1}},
        {0, {}},
    };
    d->CurrentCoupon = 2;
    for (const Case& c : cases) {
        d->RowStore[1][2] = c.code;
        DecodeCoupon(*d);
        EXPECT_EQ(Marked(1), c.horses) << c.code;
    }
}

struct RuleCase {
    const char* what;
    byte mode;
    std::vector<int> order;  // empty: 1..15
    byte fixed1, fixed2;
    Horses marks;
    std::vector<int> expected;  // count, first, second
};

class ReserveRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReserveRules, GiveTheReservesOfOneRace)
{
    const RuleCase& c = GetParam();
    byte order[16] = {}, fixed[3] = {0, c.fixed1, c.fixed2}, marks[16] = {}, reserves[3] = {9, 9, 9};
    for (int p = 1; p <= 15; ++p)
        order[p] = static_cast<byte>(c.order.empty() ? p : c.order[p - 1]);
    for (int h : c.marks)
        marks[h] = 1;
    ApplyReserveRule(c.mode, order, fixed, marks, reserves);
    EXPECT_EQ((std::vector<int>{reserves[0], reserves[1], reserves[2]}), c.expected);
}

const std::vector<int> Reversed = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
const Horses AllFifteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

INSTANTIATE_TEST_SUITE_P(
    AllRules, ReserveRules,
    ::testing::Values(
        RuleCase{"none", 1, {}, 1, 2, {1}, {0, 0, 0}},
        RuleCase{"unknown 0", 0, {}, 1, 2, {1}, {0, 0, 0}},
        RuleCase{"unknown 5", 5, {}, 1, 2, {1}, {0, 0, 0}},
        RuleCase{"own order, first two free", 2, {}, 1, 2, {1, 2}, {2, 3, 4}},
        RuleCase{"own order, walks the order not the numbers", 2, Reversed, 1, 2, {15, 13}, {2, 14, 12}},
        RuleCase{"own order, all marked", 2, Reversed, 1, 2, AllFifteen, {2, 2, 1}},
        RuleCase{"own order, only the last free", 2, {}, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                 {2, 15, 15}},
        RuleCase{"own order, one free, last position marked", 2, {}, 1, 2,
                 {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}, {2, 7, 15}},
        RuleCase{"fixed, marked fixed reserve kept", 3, {}, 3, 7, {3}, {2, 3, 7}},
        RuleCase{"fixed, first zero", 3, {}, 0, 7, {1}, {1, 7, 0}},
        RuleCase{"fixed, second zero", 3, {}, 4, 0, {1}, {1, 4, 0}},
        RuleCase{"fixed, both zero", 3, {}, 0, 0, {1}, {0, 0, 0}},
        RuleCase{"fixed, same horse twice", 3, {}, 5, 5, {1}, {2, 5, 5}},
        RuleCase{"nearest lower", 4, {}, 1, 2, {2, 5}, {2, 6, 7}},
        RuleCase{"nearest lower, by position", 4, Reversed, 1, 2, {9, 3}, {2, 2, 1}},
        RuleCase{"nearest lower, last at 13", 4, {}, 1, 2, {13}, {2, 14, 15}},
        RuleCase{"nearest lower, last at 14", 4, {}, 1, 2, {14}, {2, 15, 14}},
        RuleCase{"nearest lower, last at 15", 4, {}, 1, 2, {15}, {2, 14, 15}},
        RuleCase{"nearest lower, all marked", 4, Reversed, 1, 2, AllFifteen, {2, 2, 1}},
        RuleCase{"nearest lower, nothing marked", 4, Reversed, 1, 2, {}, {2, 15, 14}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(CouponDecoding, AppliesTheRuleToEveryRaceWithItsOwnSettings)
{
    d->ReserveMode = OwnOrderReserves;
    d->CurrentCoupon = 1;
    for (int r = 1; r <= Races; ++r)
        d->RowStore[r][1] = 10000;  // horse 1 everywhere
    d->RowStore[8][1] = 313131;     // all fifteen in race 8
    for (int p = 1; p <= 15; ++p)
        d->OwnReserveOrder[5][p] = static_cast<byte>(16 - p);
    DecodeCoupon(*d);
    EXPECT_EQ(Reserves(1), (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(Reserves(5), (std::vector<int>{2, 15, 14}));
    EXPECT_EQ(Reserves(8), (std::vector<int>{2, 14, 15}));

    d->ReserveMode = FixedPairReserves;
    d->FixedReserves[2][1] = 0;
    d->FixedReserves[2][2] = 9;
    DecodeCoupon(*d);
    EXPECT_EQ(Reserves(1), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(Reserves(2), (std::vector<int>{1, 9, 0}));
}

TEST_F(CouponDecoding, SecondCouponLeavesNoTraceOfTheFirst)
{
    d->ReserveMode = FixedPairReserves;
    for (int r = 1; r <= Races; ++r) {
        d->RowStore[r][1] = 313131;
        d->RowStore[r][2] = 4;  // horse 14
    }
    d->CurrentCoupon = 1;
    DecodeCoupon(*d);
    d->ReserveMode = NoReserves;
    d->CurrentCoupon = 2;
    DecodeCoupon(*d);
    for (int r = 1; r <= Races; ++r) {
        EXPECT_EQ(Marked(r), Horses{14}) << r;
        EXPECT_EQ(Reserves(r), (std::vector<int>{0, 0, 0})) << r;
    }
    EXPECT_EQ(d->CouponMarks[0][0], 0);
}

// The table lookup gives what the walk along the order gives, for every set of
// horses, every rule and orders that are permutations or hold numbers outside 1..15.
TEST(RaceReservesLookup, GivesTheReservesOfTheRuleForEverySetOfHorses)
{
    std::mt19937 rng(3);
    std::vector<std::vector<int>> orders = {{}, Reversed};
    for (int i = 0; i < 3; ++i) {
        std::vector<int> o = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        std::shuffle(o.begin(), o.end(), rng);
        orders.push_back(o);
    }
    orders.push_back({0, 16, 3, 3, 255, 1, 2, 15, 14, 0, 7, 9, 8, 200, 4});
    const byte fixedPairs[][3] = {{0, 0, 0}, {0, 4, 0}, {0, 0, 9}, {0, 5, 5}};
    for (const std::vector<int>& o : orders)
        for (const auto& fixed : fixedPairs)
            for (byte mode = 0; mode <= 5; ++mode) {
                byte order[16] = {};
                for (int p = 1; p <= 15; ++p)
                    order[p] = static_cast<byte>(o.empty() ? p : o[p - 1]);
                const RaceReserves lookup(mode, order, fixed);
                for (unsigned set = 0; set < (1u << 16); set += 2) {
                    byte marks[16] = {}, walked[3] = {9, 9, 9}, looked[3] = {7, 7, 7};
                    for (int h = 1; h <= 15; ++h)
                        marks[h] = (set >> h) & 1;
                    ApplyReserveRule(mode, order, fixed, marks, walked);
                    lookup.apply(static_cast<std::uint16_t>(set), looked);
                    ASSERT_TRUE(std::equal(walked, walked + 3, looked))
                        << "rule " << int(mode) << ", set " << set << ": " << int(walked[0]) << " " << int(walked[1])
                        << " " << int(walked[2]) << " against " << int(looked[0]) << " " << int(looked[1]) << " "
                        << int(looked[2]);
                }
            }
}

}  // namespace
