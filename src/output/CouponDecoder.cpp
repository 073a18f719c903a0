#include "output/CouponDecoder.h"

#include <cstring>

namespace {

// Horses 1..5 of each subset code as bits 0..4: size first, then lexicographic.
constexpr byte SubsetBits[32] = {
    0x00,
    0x01, 0x02, 0x04, 0x08, 0x10,                                // {1} .. {5}
    0x03, 0x05, 0x09, 0x11, 0x06, 0x0A, 0x12, 0x0C, 0x14, 0x18,  // pairs
    0x07, 0x0B, 0x13, 0x0D, 0x15, 0x19, 0x0E, 0x16, 0x1A, 0x1C,  // triples
    0x0F, 0x17, 0x1B, 0x1D, 0x1E,                                // fours
    0x1F};

void MarkGroup(int32 subset, int firstNr, byte (&marks)[16])
{
    if (subset < 0 || subset > 31)
        return;
    for (int k = 0; k < 5; ++k)
        if (SubsetBits[subset] & (1 << k))
            marks[firstNr + k] = 1;
}

// Orders and marks come from the tables or a loaded file; an entry outside
// 1..15 counts as not marked rather than reading past the race's row.
bool IsMarked(const byte (&marks)[16], byte nr) { return nr >= 1 && nr <= MaxStartNr && marks[nr]; }

}  // namespace

void ApplyReserveRule(byte mode, const byte (&order)[16], const byte (&fixed)[3], const byte (&marks)[16],
                      byte (&reserves)[3])
{
    reserves[0] = reserves[1] = reserves[2] = 0;
    switch (mode) {
    case OwnOrderReserves: {
        int found = 0;
        for (int p = 1; p <= MaxStartNr; ++p) {
            if (IsMarked(marks, order[p]))
                continue;
            ++found;
            if (found <= 2)
                reserves[found] = order[p];
        }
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
        for (int p = 1; p <= MaxStartNr; ++p)
            if (IsMarked(marks, order[p]))
                last = p;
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
        const int32 code = d.RowStore[r][d.CurrentCoupon];
        const int32 b = code / 10000;
        const int32 c = (code - b * 10000) / 100;
        const int32 e = code - b * 10000 - c * 100;
        MarkGroup(b, 1, d.CouponMarks[r]);
        MarkGroup(c, 6, d.CouponMarks[r]);
        MarkGroup(e, 11, d.CouponMarks[r]);
        ApplyReserveRule(d.ReserveMode, d.OwnReserveOrder[r], d.FixedReserves[r], d.CouponMarks[r],
                         d.CouponReserves[r]);
    }
}
