/*
 * Turns one stored coupon cell per race into a marks table, then picks the reserves by one of
 * three rules. DecodeCoupon reads the coupon numbered CurrentCoupon and clears both result tables
 * first. Each race's cell decodes to a bit set in which bit h marks start number h.
 */
#include "output/CouponDecoder.h"

#include <cstring>

#include "core/CouponCell.h"

namespace {

// Orders and marks come from the tables or a loaded file; an entry outside
// 1..15 counts as not marked rather than reading past the race's row.
bool IsMarked(const byte (&marks)[16], byte nr) { return nr >= 1 && nr <= MaxStartNr && marks[nr]; }

}  // namespace

void ApplyReserveRule(byte mode, const byte (&order)[16], const byte (&fixed)[3], const byte (&marks)[16],
                      byte (&reserves)[3])
{
    // All three entries are reset first, so an unknown mode leaves a count of 0 and no reserves.
    reserves[0] = reserves[1] = reserves[2] = 0;
    switch (mode) {
    case OwnOrderReserves: {
        int found = 0;
        // Takes the first two entries in the own order that are not marked. An entry outside 1..15
        // counts as unmarked, so it can be taken.
        for (int p = 1; p <= MaxStartNr; ++p) {
            if (IsMarked(marks, order[p]))
                continue;
            ++found;
            if (found <= 2)
                reserves[found] = order[p];
        }
        // With no unmarked entry found, order[14] and order[15] fill in; with one found, order[15]
        // fills the second place.
        if (found == 0) {
            reserves[1] = order[14];
            reserves[2] = order[15];
        } else if (found == 1) {
            reserves[2] = order[15];
        }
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
        // Finds the last order position holding a marked horse; 0 when none is marked.
        for (int p = 1; p <= MaxStartNr; ++p)
            if (IsMarked(marks, order[p]))
                last = p;
        // The reserves are the next two positions. Last marked at 5 gives order[6] and order[7],
        // none marked gives order[1] and order[2], and at 15 it falls back to order[14] and
        // order[15].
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
        // The count is 2 here even when an order entry is 0.
        reserves[0] = 2;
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
