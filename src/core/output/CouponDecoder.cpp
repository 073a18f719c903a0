#include "output/CouponDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/CouponCell.h"

namespace {

// Orders and marks come from the tables or a loaded file; an entry outside
// 1..15 counts as not marked rather than reading past the race's row. Without
// branches: the marks of a coupon follow no pattern a branch could learn, and
// every coupon of a file or a printout passes here eight times.
bool IsMarked(const byte (&marks)[16], byte nr) { return (nr - 1u < unsigned(MaxStartNr)) & (marks[nr & 15] != 0); }

// "Närmast lägre": the two positions after the last marked one (0: none marked).
void NearestLower(const byte (&order)[16], int last, byte (&reserves)[3])
{
    if (last <= 13) {
        reserves[1] = order[last + 1];
        reserves[2] = order[last + 2];
    } else if (last == 14) {
        reserves[1] = order[15];
        reserves[2] = order[14];
    } else {
        reserves[1] = order[14];
        reserves[2] = order[15];
    }
    reserves[0] = 2;
}

}  // namespace

void ApplyReserveRule(byte mode, const byte (&order)[16], const byte (&fixed)[3], const byte (&marks)[16],
                      byte (&reserves)[3])
{
    reserves[0] = reserves[1] = reserves[2] = 0;
    switch (mode) {
    case OwnOrderReserves: {
        // The unmarked start numbers in order: each entry is written where the
        // next unmarked one goes, and stays once it is unmarked.
        byte unmarked[MaxStartNr + 1];
        int found = 0;
        for (int p = 1; p <= MaxStartNr; ++p) {
            unmarked[found] = order[p];
            found += !IsMarked(marks, order[p]);
        }
        reserves[1] = found >= 1 ? unmarked[0] : order[14];
        reserves[2] = found >= 2 ? unmarked[1] : order[15];
        reserves[0] = 2;
        break;
    }
    case FixedPairReserves: {
        int filled = 0;
        for (int i = 1; i <= 2; ++i)
            if (fixed[i] != 0)
                reserves[++filled] = fixed[i];
        reserves[0] = static_cast<byte>(filled);
        break;
    }
    case NearestLowerReserves: {
        int last = 0;
        for (int p = 1; p <= MaxStartNr; ++p)
            last = IsMarked(marks, order[p]) ? p : last;
        NearestLower(order, last, reserves);
        break;
    }
    default:
        break;
    }
}

void DecodeCoupon(SharedData& d)
{
    std::memset(d.CouponMarks, 0, sizeof d.CouponMarks);
    std::memset(d.CouponReserves, 0, sizeof d.CouponReserves);
    for (int r = 1; r <= Races; ++r) {
        const std::uint16_t horses = CouponCell::Decode(d.RowStore[r][d.CurrentCoupon]);
        for (int h = 1; h <= MaxStartNr; ++h)
            d.CouponMarks[r][h] = (horses >> h) & 1u;
        ApplyReserveRule(d.ReserveMode, d.OwnReserveOrder[r], d.FixedReserves[r], d.CouponMarks[r],
                         d.CouponReserves[r]);
    }
}

RaceReserves::RaceReserves(byte mode, const byte (&order)[16], const byte (&fixed)[3])
    : mode_(mode), positionsLow_{}, positionsHigh_{}
{
    std::memcpy(order_, order, sizeof order_);
    const byte none[16] = {};
    ApplyReserveRule(mode, order, fixed, none, unchanging_);
    for (int p = 1; p <= MaxStartNr; ++p) {
        const int h = order[p];
        if (h < 1 || h > MaxStartNr)
            continue;  // never marked
        std::uint16_t* table = h < 8 ? positionsLow_ : positionsHigh_;
        const int bit = h & 7;
        for (int v = 0; v < 256; ++v)
            if (v & (1 << bit))
                table[v] |= static_cast<std::uint16_t>(1u << p);
    }
}

void RaceReserves::apply(std::uint16_t horses, byte (&reserves)[3]) const
{
    const unsigned marked = positionsLow_[horses & 0xFF] | positionsHigh_[horses >> 8];
    switch (mode_) {
    case OwnOrderReserves: {
        unsigned unmarked = ~marked & 0xFFFEu;
        const int found = std::popcount(unmarked);
        reserves[1] = found >= 1 ? order_[std::countr_zero(unmarked)] : order_[14];
        unmarked &= unmarked - 1;
        reserves[2] = found >= 2 ? order_[std::countr_zero(unmarked)] : order_[15];
        reserves[0] = 2;
        break;
    }
    case NearestLowerReserves:
        NearestLower(order_, std::max(0, static_cast<int>(std::bit_width(marked)) - 1), reserves);
        break;
    default:
        std::memcpy(reserves, unchanging_, sizeof unchanging_);
        break;
    }
}
