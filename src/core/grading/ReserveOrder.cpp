/*
 * Edits and reads each race's reserve order. ClickReserveOrder moves one position to the next
 * start number not held by an earlier position, and it swaps that number with any later position
 * holding it. SubstitutePick finds the runner for a scratched pick, first from its reserves and
 * then from the order.
 */
#include "grading/ReserveOrder.h"

#include "output/CouponDecoder.h"

std::vector<int> ClickReserveOrder(SharedData& d, int race, int position)
{
    byte* order = d.ReserveOrder[race];
    const int old = order[position];
    int v = old;
    for (;;) {
        ++v;
        if (v > d.ReserveOrderLength[race]) {
            // Positions 10 and up become empty when they run past the end, instead of wrapping to
            // 1.
            if (position >= 10) {
                order[position] = 0;
                return {position};
            }
            v = 1;
        }
        bool taken = false;
        for (int q = 1; q < position; ++q)
            taken = taken || order[q] == v;
        if (!taken)
            break;
    }
    std::vector<int> changed{position};
    order[position] = static_cast<byte>(v);
    // The later position that held v takes the old value, so each number stays in the order once.
    // Old 3 and new 5 at position 2, with 5 at position 4, gives position 4 the 3.
    for (int q = position + 1; q <= MaxStartNr; ++q) {
        if (order[q] == v) {
            order[q] = static_cast<byte>(old);
            changed.push_back(q);
        }
    }
    return changed;
}

namespace {
bool Runs(const SharedData& d, int race, int h)
{
    return h >= 1 && h <= MaxStartNr && d.ScratchedFlags[race][h] == 0;
}
}  // namespace

int SubstitutePick(const SharedData& d, int race, int pick, int lastPosition)
{
    if (pick < 1 || pick > MaxStartNr)
        return 0;
    if (d.ScratchedFlags[race][pick] == 0)
        return pick;
    // The reserve rule sees a race where pick is the only marked horse, so it yields the reserves
    // that lone horse would get.
    byte alone[16] = {};
    alone[pick] = 1;
    byte reserves[3] = {};
    ApplyReserveRule(d.ReserveMode, d.OwnReserveOrder[race], d.FixedReserves[race], alone, reserves);
    for (int i = 1; i <= 2; ++i)
        if (Runs(d, race, reserves[i]))
            return reserves[i];
    for (int p = 1; p <= lastPosition && p <= MaxStartNr; ++p)
        if (Runs(d, race, d.ReserveOrder[race][p]))
            return d.ReserveOrder[race][p];
    return 0;
}
