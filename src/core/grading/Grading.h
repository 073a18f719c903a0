#pragma once
// Grading a system: every coupon's rows by number of correct picks, counted in
// closed form from the coupon's horses and the winners, and the wins from the
// payouts per row. No widgets here.

#include <QString>

#include "core/SharedData.h"

// Rows of one coupon by correct picks: counts[c] := rows with exactly c correct
// (c 0..8). marks[r][1..15] are the coupon's horses, correct[r] the winner of
// race r (0 = none, a miss on every coupon).
void CountCouponRowsByCorrect(const byte (&marks)[9][16], const byte (&correct)[9], int64 (&counts)[9]);

// Decodes every coupon 1..CouponCount and sums its counts into RowsByCorrect
// ([0] = 8 correct .. [8] = 0 correct). CurrentCoupon is the last coupon after.
void GradeAllCoupons(SharedData& d);

// A payout text as a whole number: optional blanks around, an optional sign,
// digits only, within 32 bits.
bool ParseWholeNumber(const QString& text, int32& value);

// The wins for 8, 7, 6 and 5 correct ([0]..[3]) and their sum, from the
// payouts per row in the same order.
struct GradingWins {
    int64 win[4] = {};
    int64 sum = 0;
};
GradingWins ComputeWins(const int64 (&rowsByCorrect)[9], const int32 (&payout)[4]);

// The message for a payout text that is not a whole number.
QString NotWholeNumberMessage(const QString& text);

// Payout field validation on leaving it: the text as a whole number within
// 0..100,000,000, else the previous value.
int32 AcceptPayout(const QString& text, int32 previous);
