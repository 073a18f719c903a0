/*
 * Drops and restores coupons in the CouponKept table (1 kept, anything else dropped) and calls
 * AnnounceSystemChanged after each change. DropCoupons records what it drops in CouponDropUndo,
 * which UndoLastDrop reads back, so only the latest drop can be undone. Loops over coupons stop at
 * DropOutCouponCount clamped to the table size.
 */
#include "reduction/CouponDropOut.h"

#include <algorithm>
#include <cstring>

#include "core/SystemModel.h"

namespace {

bool InCouponRange(int32 n) { return n >= 1 && n <= DropOutMaxCoupon; }

// Coupons 1..DropOutCouponCount, kept within the tables whatever the count holds.
int32 LastCoveredCoupon(const SharedData& d) { return std::clamp<int32>(d.DropOutCouponCount, 0, DropOutMaxCoupon); }

bool CurrentCouponInTable(const SharedData& d)
{
    // sizeof counts bytes, which equals the number of entries because CouponKept holds bytes.
    return d.DropOutCurrentCoupon >= 0 && d.DropOutCurrentCoupon < int32(sizeof d.CouponKept);
}

}  // namespace

bool DropCoupons(SharedData& d, int32 fromPosition, int32 toPosition, int step)
{
    // Cleared before the checks, so after a refused drop an undo restores nothing.
    std::memset(d.CouponDropUndo, 0, sizeof d.CouponDropUndo);
    if (!InCouponRange(fromPosition) || !InCouponRange(toPosition))
        return false;
    // Positions are mapped to coupon numbers, and the coupon range between the two mapped numbers
    // is what gets thinned.
    const int32 first = d.CouponByPosition[fromPosition];
    const int32 last = d.CouponByPosition[toPosition];
    if (!InCouponRange(first) || !InCouponRange(last) || first > last)
        return false;

    d.CouponKept[first] = 0;
    d.CouponDropUndo[first] = 1;
    int counted = 0;
    for (int32 c = first + 1; c <= last; ++c) {
        if (d.CouponKept[c] != 1)
            continue;
        // The first coupon is always dropped, then every step-th still-kept coupon after it: with
        // step 3 and coupons 10..20 all kept, 10, 13, 16 and 19 go. A step of 0 or less is never
        // reached, so only the first is dropped.
        if (++counted == step) {
            counted = 0;
            d.CouponKept[c] = 0;
            d.CouponDropUndo[c] = 1;
        }
    }
    AnnounceSystemChanged();
    return true;
}

void UndoLastDrop(SharedData& d)
{
    // Any coupon marked in the undo table is kept again, even one kept again by hand since the
    // drop.
    for (int32 c = 1; c <= LastCoveredCoupon(d); ++c)
        if (d.CouponDropUndo[c] == 1)
            d.CouponKept[c] = 1;
    AnnounceSystemChanged();
}

void KeepAllCoupons(SharedData& d)
{
    for (int32 c = 1; c <= LastCoveredCoupon(d); ++c)
        d.CouponKept[c] = 1;
    AnnounceSystemChanged();
}

void ToggleCurrentCoupon(SharedData& d)
{
    if (!CurrentCouponInTable(d))
        return;
    byte& kept = d.CouponKept[d.DropOutCurrentCoupon];
    // Any value other than 1 becomes 1.
    kept = kept == 1 ? 0 : 1;
    AnnounceSystemChanged();
}

QString CouponToggleCaption(const SharedData& d)
{
    return CurrentCouponInTable(d) && d.CouponKept[d.DropOutCurrentCoupon] == 1 ? QStringLiteral("Ta bort kupongen")
                                                                               : QStringLiteral("Lägg till kupongen");
}
