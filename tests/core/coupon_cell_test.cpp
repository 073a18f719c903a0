/*
 * Tests the coupon cell code. A set of horses is a 16-bit mask with bit h for start number h.
 * Encode writes horses 1..5, 6..10 and 11..15 as two-digit parts, in the ten-thousands, hundreds
 * and units. Each part is a subset code 1..31 of its five horses, so the full field is 313131.
 * Decode, SubsetBits and SubsetCode reverse these steps, and UniteCouponCells joins two cells as
 * the union of their horses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "core/CouponCell.h"

namespace {

// Bit 0 is never used for a horse, since start numbers begin at 1.
std::uint16_t Horses(std::initializer_list<int> numbers)
{
    std::uint16_t bits = 0;
    for (int h : numbers)
        bits |= static_cast<std::uint16_t>(1u << h);
    return bits;
}

}  // namespace

TEST(CouponCell, SingleStartNumbers)
{
    // Index 0 is unused; horse 6 is 100 and horse 11 is 1, the first member of each later group.
    const int expected[16] = {0, 10000, 20000, 30000, 40000, 50000, 100, 200, 300, 400, 500, 1, 2, 3, 4, 5};
    for (int h = 1; h <= 15; ++h) {
        EXPECT_EQ(CouponCell::OfStartNumber(h), expected[h]) << h;
        EXPECT_EQ(CouponCell::Encode(Horses({h})), expected[h]) << h;
        EXPECT_EQ(CouponCell::Decode(expected[h]), Horses({h})) << h;
    }
    // Numbers outside 1..15 come back unchanged instead of encoded.
    for (int outside : {0, 16, -3, 10000})
        EXPECT_EQ(CouponCell::OfStartNumber(outside), outside);
}

TEST(CouponCell, SubsetCodesBySizeThenLexicographically)
{
    // Ordered by size, then lexicographically: code 6 is {1,2}, code 16 is {1,2,3}, code 31 is all
    // five.
    const std::vector<std::vector<int>> sets = {
        {1}, {2}, {3}, {4}, {5},
        {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5},
        {1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5}, {1, 4, 5}, {2, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5},
        {1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 4, 5}, {1, 3, 4, 5}, {2, 3, 4, 5},
        {1, 2, 3, 4, 5}};
    EXPECT_EQ(CouponCell::SubsetBits(0), 0);
    EXPECT_EQ(CouponCell::SubsetCode(0), 0);
    for (int code = 1; code <= 31; ++code) {
        std::uint8_t bits = 0;
        for (int p : sets[code - 1])
            bits |= static_cast<std::uint8_t>(1u << (p - 1));
        EXPECT_EQ(CouponCell::SubsetBits(code), bits) << code;
        EXPECT_EQ(CouponCell::SubsetCode(bits), code) << code;
    }
}

TEST(CouponCell, DecodesAndEncodesWholeCells)
{
    // The parts 07, 02 and 23 give {1,3} → horses 1 and 3, then {2} → horse 7, then {2,3,5} →
    // horses 12, 13 and 15.
    EXPECT_EQ(CouponCell::Decode(70223), Horses({1, 3, 7, 12, 13, 15}));
    EXPECT_EQ(CouponCell::Encode(Horses({1, 3, 7, 12, 13, 15})), 70223);
    EXPECT_EQ(CouponCell::Encode(0xFFFE), 313131);
    // Every set of horses survives the round trip.
    for (std::uint32_t bits = 0; bits < (1u << 15); ++bits) {
        // Shifted left so bit 0 stays clear, covering all 32768 sets of horses 1..15.
        const auto horses = static_cast<std::uint16_t>(bits << 1);
        ASSERT_EQ(CouponCell::Decode(CouponCell::Encode(horses)), horses) << bits;
    }
    // A part outside 1..31 sets nothing in its group of five.
    EXPECT_EQ(CouponCell::Decode(320000 + 203), Horses({7, 13}));
    EXPECT_EQ(CouponCell::Decode(10000 + 3200 + 5), Horses({1, 15}));
    EXPECT_EQ(CouponCell::Decode(-10000), 0);
}

TEST(CouponCell, UnitesCells)
{
    // Code 1 {1} united with code 2 {2} is code 6 {1,2}, hence 60000.
    EXPECT_EQ(UniteCouponCells(10000, 20000), 60000);
    // {1,2} with {3} is code 16, hence 160000.
    EXPECT_EQ(UniteCouponCells(60000, 30000), 160000);
    EXPECT_EQ(UniteCouponCells(160000, 100), 160100);
    std::vector<int> numbers(15);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::mt19937 gen(5);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(numbers.begin(), numbers.end(), gen);
        // Whatever the order of the horses, uniting all fifteen single cells must end at 313131.
        std::int32_t cell = CouponCell::OfStartNumber(numbers[0]);
        for (std::size_t i = 1; i < numbers.size(); ++i)
            cell = UniteCouponCells(cell, CouponCell::OfStartNumber(numbers[i]));
        EXPECT_EQ(cell, 313131);
    }
}
