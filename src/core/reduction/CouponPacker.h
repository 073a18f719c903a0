#pragma once
// Packs the single rows of RowStore into coupons: one pass per race, from the
// race with the most marked horses to the one with the fewest, uniting the
// coupons that differ in that race only. Works on whatever single rows
// RowStore holds, after any construction.

#include <array>
#include <chrono>

#include "core/SharedData.h"

class ReductionObserver;

// The races in work order: fewest marked horses first, the lower race on ties.
// Entry k (1..8) is the k-th race; entry 0 is unused.
std::array<int, 9> CouponWorkOrder(const SharedData& d);

struct PackOptions {
    // How often the observer hears that the packing goes on.
    std::chrono::milliseconds pollInterval{15};
    // Bits of the hash that finds entries to unite; fewer make unequal entries
    // meet in the table, which only tests want.
    int hashBits = 64;
};

// Rewrites RowStore[1..8][1..RowCount] from single rows into coupon-cell codes
// of CouponCount coupons; the single rows are kept in SingleRowCopy. Entries
// beyond CouponCount keep their start numbers. The observer's packing() is
// called now and then; the packing cannot be stopped.
void MergeRowsToCoupons(SharedData& d, ReductionObserver* observer = nullptr, const PackOptions& options = {});

// The end of a construction: kept rows are backed up and packed and make the
// system exist and current; with none kept no coupon of an old system stays.
void PackKeptRows(SharedData& d, ReductionObserver* observer = nullptr);

// Moves the alive entries 1..n of CouponMergeTable forward over the dead ones,
// filling each hole from the end. Returns the new entry count (L or L + 1 for
// L alive entries).
int CompactMergeTable(SharedData& d, int n);
