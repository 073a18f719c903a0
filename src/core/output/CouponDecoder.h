#pragma once
// Turns one packed coupon into the horses it plays and the reserves it carries.
// Every consumer of coupons (viewer, ATG file, printing, paper coupons, grading)
// sets CurrentCoupon, calls DecodeCoupon and reads CouponMarks / CouponReserves.

#include <cstdint>

#include "core/SharedData.h"

// Reserve rules as ReserveMode holds them; any other value means no reserves.
enum ReserveRule : byte {
    NoReserves = 1,
    OwnOrderReserves = 2,    // "Vald ordning"
    FixedPairReserves = 3,   // "Fasta reserver"
    NearestLowerReserves = 4 // "Närmast lägre"
};

// Decodes coupon d.CurrentCoupon of d.RowStore into d.CouponMarks and
// d.CouponReserves (both overwritten whole) by the rule in d.ReserveMode.
void DecodeCoupon(SharedData& d);

// The reserves of one race: marks[1..15] are the horses played, order[1..15]
// the own reserve order by position, fixed[1..2] the fixed reserves. Writes
// reserves[0] = count, reserves[1] and [2] = first and second (0 = none).
void ApplyReserveRule(byte mode, const byte (&order)[16], const byte (&fixed)[3], const byte (&marks)[16],
                      byte (&reserves)[3]);

// The reserves ApplyReserveRule gives one race, looked up from the set of
// horses played (bit h for start number h) rather than walked along the
// order: for writers that pass every coupon of a system.
class RaceReserves {
public:
    RaceReserves(byte mode, const byte (&order)[16], const byte (&fixed)[3]);
    void apply(std::uint16_t horses, byte (&reserves)[3]) const;

private:
    byte mode_;
    byte order_[16];
    byte unchanging_[3];  // the rules that do not look at the marks
    // The positions of the order (bit p) whose start number is in the set,
    // from the set's start numbers 0..7 and 8..15.
    std::uint16_t positionsLow_[256];
    std::uint16_t positionsHigh_[256];
};
