#include "core/CouponCell.h"

#include <algorithm>
#include <array>
#include <utility>

namespace CouponCell {

namespace {

struct Tables {
    std::array<std::uint8_t, 32> bitsOfCode{};
    std::array<std::uint8_t, 32> codeOfBits{};
};

// Numbers the non-empty subsets of five positions by size and, within a size,
// in lexicographic order of their positions.
Tables Build()
{
    std::array<std::uint8_t, 31> sets{};
    for (int i = 0; i < 31; ++i)
        sets[i] = static_cast<std::uint8_t>(i + 1);
    const auto positions = [](std::uint8_t bits) {
        std::array<int, 5> p{6, 6, 6, 6, 6};
        int n = 0;
        for (int i = 0; i < 5; ++i)
            if (bits & (1u << i))
                p[n++] = i + 1;
        return std::make_pair(n, p);
    };
    std::sort(sets.begin(), sets.end(),
              [&](std::uint8_t a, std::uint8_t b) { return positions(a) < positions(b); });
    Tables t;
    for (int i = 0; i < 31; ++i) {
        t.bitsOfCode[i + 1] = sets[i];
        t.codeOfBits[sets[i]] = static_cast<std::uint8_t>(i + 1);
    }
    return t;
}

const Tables& T()
{
    static const Tables t = Build();
    return t;
}

}  // namespace

std::uint8_t SubsetBits(int subsetCode)
{
    if (subsetCode < 0 || subsetCode > 31)
        return 0;
    return T().bitsOfCode[subsetCode];
}

int SubsetCode(std::uint8_t bits) { return T().codeOfBits[bits & 31]; }

std::int32_t OfStartNumber(std::int32_t h)
{
    if (h >= 1 && h <= 5)
        return h * 10000;
    if (h >= 6 && h <= 10)
        return (h - 5) * 100;
    if (h >= 11 && h <= 15)
        return h - 10;
    return h;
}

std::uint16_t Decode(std::int32_t code)
{
    // Truncating division, as the stored codes have always been split.
    const std::int32_t b = code / 10000;
    const std::int32_t rest = code - b * 10000;
    const std::int32_t c = rest / 100;
    const std::int32_t d = rest - c * 100;
    const auto part = [](std::int32_t x) { return (x >= 1 && x <= 31) ? SubsetBits(x) : std::uint8_t(0); };
    return static_cast<std::uint16_t>((part(b) << 1) | (part(c) << 6) | (part(d) << 11));
}

std::int32_t Encode(std::uint16_t horses)
{
    const int b = SubsetCode(static_cast<std::uint8_t>((horses >> 1) & 31));
    const int c = SubsetCode(static_cast<std::uint8_t>((horses >> 6) & 31));
    const int d = SubsetCode(static_cast<std::uint8_t>((horses >> 11) & 31));
    return b * 10000 + c * 100 + d;
}

}  // namespace CouponCell

std::int32_t UniteCouponCells(std::int32_t first, std::int32_t second)
{
    return CouponCell::Encode(static_cast<std::uint16_t>(CouponCell::Decode(first) | CouponCell::Decode(second)));
}
