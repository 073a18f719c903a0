#pragma once
// Coupon-cell code: the set of start numbers one coupon plays in one race, held
// in one integer b x 10000 + c x 100 + d. b, c and d are subset codes (0..31) of
// the start numbers 1-5, 6-10 and 11-15: 0 none, 1..5 single horses, 6..15
// pairs, 16..25 triples, 26..30 four horses, 31 all five, each size in
// lexicographic order. Rows and coupons compare by plain integer equality.

#include <cstdint>

namespace CouponCell {

// The five positions of a subset code as bits 0..4 (position p at bit p - 1);
// codes outside 0..31 give the empty set.
std::uint8_t SubsetBits(int subsetCode);
// The subset code of a set of positions (bits 0..4).
int SubsetCode(std::uint8_t bits);

// The cell of one start number: 1..5 give h x 10000, 6..10 (h - 5) x 100,
// 11..15 h - 10; any other value is returned unchanged.
std::int32_t OfStartNumber(std::int32_t h);

// Whether code is a cell code: not negative, and each of its three parts 0..31.
constexpr bool IsCode(std::int32_t code)
{
    return code >= 0 && code / 10000 <= 31 && code / 100 % 100 <= 31 && code % 100 <= 31;
}

// The horses of a cell as bits 1..15 (bit h for start number h). A part of the
// code outside 1..31 sets nothing in its group of five.
std::uint16_t Decode(std::int32_t code);
// The cell of a set of horses (bits 1..15; other bits are ignored).
std::int32_t Encode(std::uint16_t horses);

}  // namespace CouponCell

// Decodes both cells and returns the cell of every horse set in either.
std::int32_t UniteCouponCells(std::int32_t first, std::int32_t second);
